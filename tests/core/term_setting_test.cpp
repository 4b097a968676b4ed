/*
 * Checks where a child's school term and its asked mark are kept. Each is one line added to the
 * profile's profile.txt in the Chinese code page, left out when not set, kept across a rename and
 * held separately for each child. A stored text that is not a known term reads back as not set.
 * With no profile chosen, the term goes to school-term.txt in the data folder. setSchoolTermOf
 * writes to a profile named by id without choosing it, and refuses ids that are not existing
 * profiles.
 */
#include "core/gbk.h"
#include "core/profiles.h"
#include "core/program_folder.h"
#include "profile_fixture.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using test::fileBytes;
using test::freshData;
using test::writeFile;

TEST(TermSetting, AProfileFromBeforeReadsAsNotSetAndGainsOneLineWhenSet)
{
    const fs::path root = freshData("term-old-profile");
    // This profile was written before terms existed and holds only the name and picture lines; its
    // exact bytes are the expected file once the term is cleared again.
    const std::string old = toGbk("名字=小明\r\n图片=3\r\n");
    writeFile(root / "profiles" / "p1" / "profile.txt", old);
    const auto profile = Profiles::find("小明");
    ASSERT_TRUE(profile);
    Profiles::use(*profile);
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);

    ASSERT_TRUE(Profiles::setSchoolTerm(SchoolTerm::Grade2First));
    // The lines an older build reads stay as they were; the term is one readable line after them.
    EXPECT_EQ(fileBytes(root / "profiles" / "p1" / "profile.txt"), old + toGbk("年级学期=二年级上册\r\n"));
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade2First);

    // A new name keeps the term; clearing it gives back the old file.
    ASSERT_TRUE(Profiles::change("p1", "小明明", "3", nullptr));
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade2First);
    // Restoring the name first makes the final bytes comparable with old: clearing the term
    // removes only its line.
    ASSERT_TRUE(Profiles::change("p1", "小明", "3", nullptr));
    ASSERT_TRUE(Profiles::setSchoolTerm(std::nullopt));
    EXPECT_EQ(fileBytes(root / "profiles" / "p1" / "profile.txt"), old);
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);
}

TEST(TermSetting, EachChildKeepsItsOwnTermAndTextNobodyKnowsIsNotSet)
{
    const fs::path root = freshData("term-two-children");
    const auto first = Profiles::add("大宝", "1", nullptr);
    const auto second = Profiles::add("二宝", "2", nullptr);
    ASSERT_TRUE(first && second);
    Profiles::use(*first);
    ASSERT_TRUE(Profiles::setSchoolTerm(SchoolTerm::Grade4Second));
    Profiles::use(*second);
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);
    ASSERT_TRUE(Profiles::setSchoolTerm(SchoolTerm::Preschool));
    Profiles::use(*Profiles::find("大宝"));
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade4Second);

    // 七年级 is a grade without a half, which parseTerm rejects, so schoolTerm gives nullopt for it.
    writeFile(root / "profiles" / second->id / "profile.txt",
              toGbk("名字=二宝\r\n图片=2\r\n年级学期=七年级\r\n"));
    Profiles::use(*Profiles::find("二宝"));
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);
}

TEST(TermSetting, WithoutAProfileTheDataFolderHoldsIt)
{
    const fs::path root = freshData("term-data-folder");
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);
    // With no profile chosen, the full written form of the term goes into school-term.txt in the
    // data folder.
    ASSERT_TRUE(Profiles::setSchoolTerm(SchoolTerm::Grade1Second));
    EXPECT_EQ(fileBytes(root / "school-term.txt"), toGbk("一年级下册\r\n"));
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade1Second);
    ASSERT_TRUE(Profiles::setSchoolTerm(std::nullopt));
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);
}

TEST(TermSetting, AChildIsAskedOnceAndTheMarkIsOneReadableLine)
{
    const fs::path root = freshData("term-asked");
    // Nobody chosen: nobody to ask.
    EXPECT_TRUE(Profiles::termAsked());
    const auto child = Profiles::add("小明", "3", nullptr);
    ASSERT_TRUE(child);
    Profiles::use(*child);
    EXPECT_FALSE(Profiles::termAsked());

    // markTermAsked takes an id rather than using the chosen child, and the mark is its own line
    // that sets no term.
    ASSERT_TRUE(Profiles::markTermAsked(child->id));
    EXPECT_TRUE(Profiles::termAsked());
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);
    EXPECT_EQ(fileBytes(root / "profiles" / child->id / "profile.txt"),
              toGbk("名字=小明\r\n图片=3\r\n问过年级学期=是\r\n"));
    // A new name keeps the mark.
    ASSERT_TRUE(Profiles::change(child->id, "小明明", "3", nullptr));
    Profiles::use(*Profiles::find("小明明"));
    EXPECT_TRUE(Profiles::termAsked());
}

TEST(TermSetting, AChildJustAddedGetsItsTermWithoutBeingChosen)
{
    const fs::path root = freshData("term-of-new-child");
    const auto first = Profiles::add("大宝", "1", nullptr);
    const auto second = Profiles::add("二宝", "2", nullptr);
    ASSERT_TRUE(first && second);
    Profiles::use(*first);
    // Unlike setSchoolTerm, this writes a profile by id without choosing it, as is needed right
    // after a child is added.
    ASSERT_TRUE(Profiles::setSchoolTermOf(second->id, SchoolTerm::Grade3First));
    // The chosen child is untouched and asked nothing yet.
    EXPECT_EQ(Profiles::schoolTerm(), std::nullopt);
    EXPECT_FALSE(Profiles::termAsked());
    Profiles::use(*Profiles::find("二宝"));
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade3First);
    // A term set counts as asked.
    EXPECT_TRUE(Profiles::termAsked());
    // No such profile: nothing written.
    EXPECT_FALSE(Profiles::setSchoolTermOf("p9", SchoolTerm::Grade1First));
    // An id that climbs out of the profiles folder is refused in the same way as an unknown one,
    // so nothing is written outside it.
    EXPECT_FALSE(Profiles::setSchoolTermOf("../p1", SchoolTerm::Grade1First));
    EXPECT_FALSE(fs::exists(root / "profiles" / "p9"));
}

} // namespace
} // namespace kalvora
