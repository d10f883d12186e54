/*
 * Writes the edit box's content, selection start and selection length as unit properties and
 * checks the resulting start and end positions. The box keeps a stored length: a length write
 * applies and stores it, and a later start write uses it again. A content write puts the caret at
 * 0 but keeps that length, so the order of writes decides each result.
 */
#include <gtest/gtest.h>

#include <string>

#include "headless_app.h"
#include "runtime/unit.h"

namespace mavo::test {
namespace {

using main_window::编辑框1;

class EditSelection : public HeadlessApp {
  protected:
    void SetUp() override { LoadMain(); }
    void SetText(std::size_t length) {
        WriteUnitProperty(编辑框1, Property::Content, std::string(length, 'x').c_str());
    }
    void Start(int value) { WriteUnitProperty(编辑框1, Property::SelectionStart, value); }
    void Length(int value) { WriteUnitProperty(编辑框1, Property::SelectionLength, value); }
};

TEST_F(EditSelection, StartBeyondTheEndPutsTheCaretAtTheEnd) {
    SetText(100);
    Start(9999);
    EXPECT_EQ(std::make_pair(100, 100), HostsSelection());
}

TEST_F(EditSelection, StartInsideALongTextIsABareCaret) {
    SetText(12000);
    Start(9999);
    EXPECT_EQ(std::make_pair(9999, 9999), HostsSelection());
}

TEST_F(EditSelection, LengthMinusOneSelectsAllAndIsKeptForLaterStarts) {
    SetText(10500);
    Length(-1);
    EXPECT_EQ(std::make_pair(0, 10500), HostsSelection());
    SetText(11000);  // a content write leaves the stored length alone
    // The stored 10500 would reach 9999 + 10500 = 20499, so the end is cut to the text length,
    // 11000.
    Start(9999);
    EXPECT_EQ(std::make_pair(9999, 11000), HostsSelection());
}

TEST_F(EditSelection, StoredLengthSelectsFromALaterStart) {
    SetText(300);
    Length(-1);
    SetText(100500);
    // The -1 became 300 when it was written, not "all" for good: 99999 + 300 = 100299, short of
    // the end at 100500.
    Start(99999);
    EXPECT_EQ(std::make_pair(99999, 100299), HostsSelection());
}

TEST_F(EditSelection, StartMinusOneGoesToTheEndAndClearsTheStoredLength) {
    SetText(12000);
    Length(-1);
    Start(-1);
    EXPECT_EQ(std::make_pair(12000, 12000), HostsSelection());
    // Had the length 12000 survived, this start would select up to 12000.
    Start(9999);
    EXPECT_EQ(std::make_pair(9999, 9999), HostsSelection());
}

TEST_F(EditSelection, NegativeValuesCountAsZero) {
    SetText(50);
    Length(10);
    // Only -1 has a special meaning; -5 counts as 0, and the stored length 10 gives 0 to 10.
    Start(-5);
    EXPECT_EQ(std::make_pair(0, 10), HostsSelection());
    Length(-7);
    EXPECT_EQ(std::make_pair(0, 0), HostsSelection());
}

TEST_F(EditSelection, PositionsCountDoubleByteCharactersOnce) {
    // Two double-byte characters and one single-byte letter are five bytes but three positions.
    WriteUnitProperty(编辑框1, Property::Content, "主机a");
    Start(-1);
    EXPECT_EQ(std::make_pair(3, 3), HostsSelection());
}

TEST_F(EditSelection, ContentWriteLeavesTheCaretAtTheStart) {
    SetText(20);
    Start(-1);
    SetText(30);
    EXPECT_EQ(std::make_pair(0, 0), HostsSelection());
}

TEST_F(EditSelection, ReadingTwiceGivesSeparateCopies) {
    WriteUnitProperty(编辑框1, Property::Content, "abc");
    Text one = ReadUnitProperty(编辑框1, Property::Content);
    Text two = ReadUnitProperty(编辑框1, Property::Content);
    ASSERT_NE(one, two);
    // Each read hands its caller a value to free, and freeing one must leave the other readable.
    FreeValue(one);
    EXPECT_STREQ("abc", two);
    FreeValue(two);
    WriteUnitProperty(编辑框1, Property::Content, nullptr);
    EXPECT_EQ(nullptr, ReadUnitProperty(编辑框1, Property::Content));
    EXPECT_EQ(liveAtStart, LiveValueCount());
}

}  // namespace
}  // namespace mavo::test
