/*
 * Describes the five diagram panels of the branch practice as data and turns one panel into an
 * art::BranchDiagram. Each PanelLayout lists its places in twips with a kind, plus arrows and
 * triangles that name places by their widget names. panelDiagram converts each place to a pixel
 * rectangle and numbers the places in listed order. It then replaces every name in arrows and
 * triangles with that number. Listing order is therefore also painting order, and every name an
 * arrow or triangle uses must belong to a place of the same panel.
 */
#include "branch_panels.h"

#include "ui/twips.h"

#include <QString>
#include <map>

namespace kalvora::branch {

namespace {

using K = PlaceKind;

// Every box in every panel is this tall, and each is wider than its 31 px plus 2, so branchCircle
// makes rings and suns 8 px wider than their box: an 840-twip box, 56 px at this ratio, gets a 64
// px circle.
constexpr int kHeight = 465; // every box: 31 px
// Signs are square, so branchCircle keeps their disc at exactly this size.
constexpr int kSign = 330;   // a sign's disc: 22 px

// clang-format off
const std::vector<PanelLayout> kPanels = {
    {Panel::TwoBranch, "Picture1", "三种类型双分支题形练习", "", 1060,
     {{"Label1", 1365, 1605, 960, kHeight, K::Number},
      {"Text1", 600, 3400, 960, kHeight, K::Answer},
      {"Label2", 2280, 3405, 960, kHeight, K::Number},
      {"TreeSign1", 1755, 3472, kSign, kSign, K::Sign},
      {"Text2", 4800, 1660, 960, kHeight, K::Answer},
      {"Label3", 3915, 3405, 960, kHeight, K::Number},
      {"Label4", 5565, 3405, 960, kHeight, K::Number},
      {"TreeSign2", 5055, 3472, kSign, kSign, K::Sign},
      {"Label5", 8020, 1635, 960, kHeight, K::Number},
      {"Label6", 7200, 3405, 960, kHeight, K::Number},
      {"Text3", 8880, 3440, 960, kHeight, K::Answer},
      {"TreeSign3", 8355, 3472, kSign, kSign, K::Sign}},
     {{"Text1", "Label1"}, {"Label2", "Label1"}, {"Label3", "Text2"}, {"Label4", "Text2"},
      {"Label6", "Label5"}, {"Text3", "Label5"}},
     {}},
    {Panel::ThreeBranch, "Picture2", "两种类型三分支题形练习", "", 1060,
     {{"Label21", 440, 1560, 900, kHeight, K::Number},
      {"Label20", 440, 2400, 900, kHeight, K::Number},
      {"Label19", 440, 3240, 900, kHeight, K::Number},
      {"Label18", 2520, 2565, 840, kHeight, K::Ring},
      {"Label27", 2100, 2632, kSign, kSign, K::Sign},
      {"Text6", 4000, 1560, 900, kHeight, K::Answer},
      {"Text5", 4000, 2430, 900, kHeight, K::Answer},
      {"Text4", 4000, 3250, 900, kHeight, K::Answer},
      {"Label16", 5520, 1560, 900, kHeight, K::Number},
      {"Label17", 5520, 2400, 900, kHeight, K::Number},
      {"Label22", 5520, 3240, 900, kHeight, K::Number},
      {"Text7", 7500, 2560, 840, kHeight, K::RingAnswer},
      {"Label26", 7080, 2632, kSign, kSign, K::Sign},
      {"Label23", 9160, 1560, 900, kHeight, K::Number},
      {"Label24", 9160, 2400, 900, kHeight, K::Number},
      {"Label25", 9160, 3240, 900, kHeight, K::Number}},
     {{"Label21", "Label18"}, {"Label20", "Label18"}, {"Label19", "Label18"},
      {"Label18", "Text6"}, {"Label18", "Text5"}, {"Label18", "Text4"},
      {"Label16", "Text7"}, {"Label17", "Text7"}, {"Label22", "Text7"},
      {"Text7", "Label23"}, {"Text7", "Label24"}, {"Text7", "Label25"}},
     {}},
    {Panel::Triangle, "Picture7", "三角形内连续填空练习", "每条线上的三个数相加均与要求的等数相等", 1060,
     {{"Label37", 1080, 1420, 840, kHeight, K::Goal},
      {"Label38", 2400, 1460, 840, kHeight, K::Number},
      {"Label39", 240, 3680, 840, kHeight, K::Number},
      {"Label40", 3760, 3675, 840, kHeight, K::Number},
      {"Text9", 1110, 2500, 840, kHeight, K::Answer},
      {"Text10", 2070, 3580, 840, kHeight, K::Answer},
      {"Text11", 3130, 2500, 840, kHeight, K::Answer},
      {"Label41", 9200, 1440, 840, kHeight, K::Goal},
      {"Label32", 6240, 2600, 840, kHeight, K::Number},
      {"Label33", 7920, 2600, 840, kHeight, K::Number},
      {"Label34", 7080, 3670, 840, kHeight, K::Number},
      {"Text8", 7210, 1390, 840, kHeight, K::Answer},
      {"Text12", 5480, 3590, 840, kHeight, K::Answer},
      {"Text13", 8930, 3600, 840, kHeight, K::Answer}},
     {},
     {{"Label38", "Label39", "Label40"}, {"Text8", "Text12", "Text13"}}},
    {Panel::Mixed, "Picture9", "四则混合分支练习", "", 1040,
     {{"Label35", 990, 1090, 900, kHeight, K::Number},
      {"MinusSign1", 2257, 1157, kSign, kSign, K::Sign, "-"},
      {"Label36", 2955, 1090, 900, kHeight, K::Number},
      {"Text14", 2160, 2260, 900, kHeight, K::Answer},
      {"Label47", 240, 2380, 900, kHeight, K::Number},
      {"DivideSign1", 1485, 2387, kSign, kSign, K::Sign, "÷"},
      {"Text15", 1380, 3540, 900, kHeight, K::Answer},
      {"Label48", 4420, 1090, 900, kHeight, K::Number},
      {"MinusSign2", 5495, 1167, kSign, kSign, K::Sign, "-"},
      {"Label49", 6000, 1110, 900, kHeight, K::Number},
      {"Text16", 5120, 2320, 900, kHeight, K::Answer},
      {"Label50", 7200, 1110, 900, kHeight, K::Number},
      {"PlusSign2", 8265, 1172, kSign, kSign, K::Sign, "+"},
      {"Label51", 8760, 1120, 900, kHeight, K::Number},
      {"Text17", 7920, 2290, 900, kHeight, K::Answer},
      {"TimesSign2", 6805, 2372, kSign, kSign, K::Sign, "×"},
      {"Text18", 6600, 3540, 900, kHeight, K::Answer}},
     {{"Label35", "Text14"}, {"Label36", "Text14"}, {"Label47", "Text15"}, {"Text14", "Text15"},
      {"Label48", "Text16"}, {"Label49", "Text16"}, {"Label50", "Text17"}, {"Label51", "Text17"},
      {"Text16", "Text18"}, {"Text17", "Text18"}},
     {}},
    {Panel::Enhanced, "Picture11", "四则混合分支练习（增强部分）", "", 1060,
     {{"Label63", 1320, 990, 1500, kHeight, K::Number},
      {"Label64", 720, 1900, 1500, kHeight, K::Number},
      {"Text25", 2760, 1900, 690, kHeight, K::Answer},
      {"Label65", 3480, 1905, 600, kHeight, K::Tail},
      {"Text19", 840, 2760, 1000, kHeight, K::Answer},
      {"PlusSign3", 2130, 2827, kSign, kSign, K::Sign, "+"},
      {"Text20", 2750, 2760, 1000, kHeight, K::Answer},
      {"Text23", 1480, 3700, 1200, kHeight, K::Answer},
      {"Label66", 6360, 960, 1500, kHeight, K::Number},
      {"Label67", 5835, 1905, 1500, kHeight, K::Number},
      {"Label68", 7800, 1905, 1500, kHeight, K::Number},
      {"Text21", 5860, 2780, 1000, kHeight, K::Answer},
      {"PlusSign4", 7165, 2847, kSign, kSign, K::Sign, "+"},
      {"Text22", 7800, 2780, 1000, kHeight, K::Answer},
      {"Text24", 6500, 3720, 1200, kHeight, K::Answer}},
     {{"Label63", "Label64"}, {"Label63", "Text25"}, {"Label64", "Text19"}, {"Text25", "Text20"},
      {"Text19", "Text23"}, {"Text20", "Text23"},
      {"Label66", "Label67"}, {"Label66", "Label68"}, {"Label67", "Text21"}, {"Label68", "Text22"},
      {"Text21", "Text24"}, {"Text22", "Text24"}},
     {}},
};
// clang-format on

art::BranchShape shapeOf(PlaceKind kind)
{
    // Each place kind maps to the shape painted beneath it: RingAnswer shares Ring's picture, and
    // Tail maps to Plain, so nothing is painted under it.
    switch (kind) {
    case K::Number:
        return art::BranchShape::Number;
    case K::Answer:
        return art::BranchShape::Answer;
    case K::Ring:
    case K::RingAnswer:
        return art::BranchShape::Ring;
    case K::Goal:
        return art::BranchShape::Goal;
    case K::Sign:
        return art::BranchShape::Sign;
    case K::Tail:
        return art::BranchShape::Plain;
    }
    // Only a value outside the listed kinds gets here, and it falls back to painting nothing.
    return art::BranchShape::Plain;
}

} // namespace

// The span views the static vector, which lives for the whole program, so callers may keep it.
std::span<const PanelLayout> panelLayouts()
{
    return kPanels;
}

art::BranchDiagram panelDiagram(const PanelLayout& layout)
{
    // Every panel gets the same card size, 10200 by 4245 twips, and the Berry theme; the layout's
    // name becomes the picture's name, and an empty rule string gives an empty rule that is not
    // drawn.
    art::BranchDiagram diagram{
        .name = QString::fromLatin1(layout.name),
        .size = ui::twipsSize(10200, 4245),
        .theme = art::Theme::Berry,
        .title = QString::fromUtf8(layout.title),
        .rule = QString::fromUtf8(layout.rule),
    };
    std::map<std::string, int, std::less<>> index;
    for (const Place& place : layout.places) {
        // A place's index is its position in nodes. If a name appeared twice, only the later index
        // would be kept, while both places would still become nodes.
        index[place.name] = static_cast<int>(diagram.nodes.size());
        diagram.nodes.push_back(
            {ui::twipsRect(place.left, place.top, place.width, place.height), shapeOf(place.kind)});
    }
    for (const Link& link : layout.arrows)
        diagram.arrows.emplace_back(index.at(link.from), index.at(link.to));
    for (const auto& corners : layout.triangles)
        diagram.triangles.push_back({index.at(corners[0]), index.at(corners[1]), index.at(corners[2])});
    return diagram;
}

} // namespace kalvora::branch
