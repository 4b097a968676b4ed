/*
 * Checks the static paper table and every generator it holds. The first test requires each of the
 * three lists to have a fixed length, entries numbered 0 to n-1 in order, findPaper agreeing with
 * paperList and returning nullptr one step outside either end, and list names that round-trip
 * through listFromName. The second test runs each entry's generator in both answer modes with a
 * Random seeded by the entry index, and requires a non-empty paper with clean CR LF lines, at
 * least one status and no messages.
 */
#include "paper_checks.h"

#include "papers/paper.h"

#include <gtest/gtest.h>

namespace kalvora::papers {
namespace {

TEST(PaperTable, ListsAreCompleteNumberedAndLookedUp)
{
    const std::pair<PaperList, int> sizes[] = {
        {PaperList::Common, 20}, {PaperList::Extended, 41}, {PaperList::Word, 8}};
    for (const auto& [list, size] : sizes) {
        const std::vector<PaperEntry> entries = paperList(list);
        ASSERT_EQ(static_cast<int>(entries.size()), size) << listName(list);
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(entries[static_cast<std::size_t>(i)].index, i);
            const PaperEntry* found = findPaper(list, i);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->text, entries[static_cast<std::size_t>(i)].text);
            EXPECT_EQ(found->list, list);
            if (list == PaperList::Extended) {
                // Extended entry texts keep a trailing space, which the window test also expects
                // in its list.
                EXPECT_TRUE(entries[static_cast<std::size_t>(i)].text.ends_with(' ')) << i;
            }
        }
        EXPECT_EQ(findPaper(list, size), nullptr);
        EXPECT_EQ(findPaper(list, -1), nullptr);
        EXPECT_EQ(listFromName(listName(list)), list);
    }
    // The enum spelling is not accepted as a list name, so listFromName returns no value.
    EXPECT_FALSE(listFromName("Common").has_value());
}

// Every entry gives a paper with CR LF line ends and a final status, in both answer modes.
TEST(PaperTable, EveryEntryGeneratesAPaper)
{
    for (const PaperEntry& entry : paperTable()) {
        ASSERT_NE(entry.generate, nullptr) << listName(entry.list) << " " << entry.index;
        for (bool withAnswers : {false, true}) {
            Random random(static_cast<std::uint64_t>(entry.index));
            // Range 100 is used for every entry, high enough that no generator needs to raise it,
            // which is why messages must stay empty.
            const Paper paper = entry.generate({100, withAnswers, true}, random);
            SCOPED_TRACE(std::string(listName(entry.list)) + " " + std::to_string(entry.index));
            EXPECT_FALSE(paper.text.empty());
            // Adding CR LF lets the last line split too; a line still holding '\n' would mean a
            // bare LF line end.
            for (const std::string& line : test::crLfLines(paper.text + "\r\n"))
                EXPECT_EQ(line.find('\n'), std::string::npos);
            EXPECT_FALSE(paper.statuses.empty());
            EXPECT_TRUE(paper.messages.empty());
            // Answers are only required when the paper marks them as ready.
            if (paper.answersReady) {
                EXPECT_FALSE(paper.answers.empty());
            }
        }
    }
}

} // namespace
} // namespace kalvora::papers
