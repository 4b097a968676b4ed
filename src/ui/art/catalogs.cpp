#include "art.h"

#include <array>
#include <string_view>
#include <utility>

namespace kalvora::art {

namespace {

using Range = std::pair<char32_t, char32_t>; // inclusive

// Things a child can count and recognise: animals, fruit and food, toys and vehicles.
constexpr std::array kObjectRanges = {
    Range{0x1F400, 0x1F43E}, Range{0x1F980, 0x1F9AE}, Range{0x1F330, 0x1F37F}, Range{0x1F950, 0x1F96F},
    Range{0x1F680, 0x1F6A4}, Range{0x1F4BC, 0x1F4DA}, Range{0x1F3B7, 0x1F3BB}, Range{0x1F32D, 0x1F32F},
    Range{0x1FAD0, 0x1FAD9}, Range{0x1F9C0, 0x1F9CB},
};
// Rewards: gifts, party things, medals, trophies, sweets and toys.
constexpr std::array kPrizeRanges = {
    Range{0x1F380, 0x1F393}, Range{0x1F3A0, 0x1F3C6}, Range{0x1F947, 0x1F94F}, Range{0x1FA80, 0x1FA86},
    Range{0x1F366, 0x1F370}, Range{0x1F48D, 0x1F48E}, Range{0x1F451, 0x1F452}, Range{0x1F31F, 0x1F31F},
    Range{0x2B50, 0x2B50},   Range{0x1F308, 0x1F308}, Range{0x1F9F8, 0x1F9F8}, Range{0x1F3F5, 0x1F3F5},
    Range{0x1F4AF, 0x1F4AF}, Range{0x1F48C, 0x1F48C}, Range{0x1F490, 0x1F490}, Range{0x1F33B, 0x1F33B},
    Range{0x1F9C1, 0x1F9C1}, Range{0x1F4F1, 0x1F4F1}, Range{0x1F6F4, 0x1F6F4}, Range{0x1F6F9, 0x1F6F9},
};
// Small pictures: one clear, bright thing each (never a pair or a bunch) and none like another, so that rows
// of them are told apart and counted at a glance (faces that differ only in the mouth would not be). One line
// of pictures per category, kept as written.
// clang-format off
constexpr std::u32string_view kSmallPictures =
    // animals
    U"🐶🐱🐭🐰🦊🐻🐼🐨🐯🦁🐮🐷🐸🐵🐔🐧🐦🐤🦆🦉"
    U"🦇🐴🦄🐝🐛🦋🐌🐞🐜🦂🐢🐍🦖🐙🦐🦀🐡🐠🐬🐳"
    U"🐊🦓🦍🐘🦏🐪🦒🦘🐑🦌🦃🦚🦜🦢🦩🦝🦦🦥🦔🦭"
    U"🦣🦤🪲"
    // fruit and vegetables
    U"🍎🍐🍊🍋🍌🍉🍅🍓🍈🥭🍑🍍🥥🥝🍆🥑🥦🥒🫑🌽"
    U"🥕🧄🥔"
    // food and drink
    U"🥐🍞🥨🧀🥚🍳🧇🥩🍗🌭🍔🥯🍕🥪🌮🥗🍝🍜🥖🍤"
    U"🍙🍥🥟🍘🍨🍦🥧🧁🍰🎂🍮🍭🍬🍫🧃🍩🍪🌰🍠🍯"
    U"🥛🍼☕🥤"
    // vehicles
    U"🚗🚕🚙🚌🚓🚑🚒🛻🚚🚜🛵🚲🛴🚂🚄🚁🚀🛸⛵🚤"
    U"🚢🛶🚠🎠🎡🎢🛹🚦⚓"
    // sports, toys and music
    U"⚽🏀🏈⚾🎾🏐🎱🏓🏸🥊🥅⛳🏹🎣🛷🥌🎯🪀🪁🎮"
    U"🎲🧩🧸🎈🎁🎀🎉🪃🎐🪅🛼🏆🥇🎨🎬🎪🎩👑🎸🎺"
    U"🎷🥁🎹🪗🎤🎧🔔"
    // nature and sky
    U"🌸🌻🌹🌺🌵🌲🌳🌴🍀🍁🍄🌱🌷🪴🌞⭐🌈⛄🔥💧"
    U"🌊⚡🌙☔⛅🌍🪐🌋🪨🐚🪸"
    // things
    U"⏰⌛📱💻⌚📷📺📻💡🔦🧲🔑🔒🔨🔧🪛🧰🪜📌📎"
    U"📏📕🔋📦📮🧹🧺🧻🧼🪣🪥🛁🚪🪑🧥🧳🧣👕👖👗"
    U"👘👙👜🎒👟👠👢🧢👒🎓👓🌂💍💎💰🪙💳🧭🔭🔬"
    U"💊🩹🧪🧯🛒🪄🧿🏮🪔🎃🎄🎋🏺🧧🪩🏠🏰🏯⛺🗼"
    U"🗽⛲🗿🧡💙💌";

// Object pictures that stand in for near-identical neighbours in the ranges above (a mouse beside
// the rat, three chicks in a row, two camels ...) and for pictures that show several things at once
// (cherries, paw prints, a stack of books ...), since a child counts the things, not the pictures;
// every other index keeps its picture.
constexpr std::array<std::pair<int, char32_t>, 47> kObjectStandIns = {{
    {1, U'🎈'}, {3, U'⚽'}, {6, U'🏀'}, {17, U'🧸'}, {20, U'🔔'}, {32, U'🌞'},
    {36, U'🪁'}, {37, U'⏰'}, {43, U'🌂'}, {50, U'⚓'}, {51, U'🎨'}, {57, U'🚲'},
    {58, U'🌈'}, {61, U'⛄'}, {77, U'🧩'}, {84, U'🎃'}, {90, U'🥁'}, {93, U'🔑'},
    {94, U'⭐'}, {98, U'🎀'},
    {62, U'🎁'}, {124, U'🎂'}, {128, U'🪀'}, {129, U'🧲'}, {133, U'🧭'}, {144, U'🔦'},
    {157, U'💡'}, {159, U'📷'}, {160, U'📺'}, {161, U'📻'}, {175, U'📱'}, {178, U'🪑'},
    {180, U'🎩'}, {185, U'👑'}, {187, U'🎒'}, {189, U'👒'}, {193, U'🧢'}, {202, U'🔭'},
    {204, U'🪣'}, {208, U'🧺'}, {280, U'🪃'}, {289, U'🛼'}, {298, U'🧳'}, {300, U'🔋'},
    {306, U'🏺'}, {314, U'🎤'}, {318, U'🔮'},
}};
// clang-format on

template <std::size_t N> std::vector<QString> expand(const std::array<Range, N>& ranges)
{
    std::vector<QString> glyphs;
    for (const auto& [first, last] : ranges)
        for (char32_t c = first; c <= last; ++c)
            glyphs.push_back(QString::fromUcs4(&c, 1));
    return glyphs;
}

std::vector<QString> expand(std::u32string_view pictures)
{
    std::vector<QString> glyphs;
    for (const char32_t c : pictures)
        glyphs.push_back(QString::fromUcs4(&c, 1));
    return glyphs;
}

std::vector<QString> objectGlyphs()
{
    std::vector<QString> glyphs = expand(kObjectRanges);
    for (const auto& [index, c] : kObjectStandIns)
        glyphs[static_cast<std::size_t>(index)] = QString::fromUcs4(&c, 1);
    return glyphs;
}

const std::vector<QString>& glyphs(Catalog catalog)
{
    static const std::vector<QString> objects = objectGlyphs();
    static const std::vector<QString> prizes = expand(kPrizeRanges);
    static const std::vector<QString> small = expand(kSmallPictures);
    switch (catalog) {
    case Catalog::Objects:
        return objects;
    case Catalog::Prizes:
        return prizes;
    case Catalog::Small:
        break;
    }
    return small;
}

} // namespace

int catalogSize(Catalog catalog)
{
    return static_cast<int>(glyphs(catalog).size());
}

QString catalogGlyph(Catalog catalog, int index)
{
    const auto& list = glyphs(catalog);
    if (list.empty())
        return {};
    const int n = static_cast<int>(list.size());
    return list[static_cast<std::size_t>(((index % n) + n) % n)];
}

QPixmap catalogPicture(Catalog catalog, int index, int size)
{
    return emoji(catalogGlyph(catalog, index), size);
}

} // namespace kalvora::art
