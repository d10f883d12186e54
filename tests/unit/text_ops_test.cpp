/*
 * Pins down how the text and byte-set helpers treat null, empty and NUL-containing input, and
 * which results must be freed. Absent is a null pointer; most conversions give it for empty input,
 * while ConcatTexts gives an allocated empty text. LiveValueCount before and after shows that
 * allocations and frees balance.
 */
#include "runtime/text_ops.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo {
namespace {

struct CompareCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(CompareText, ComparesUnsignedBytesWithPrefixesSmaller) {
    // Bytes compare unsigned: 0xB0 is 176 and beats 0x41, which is 65, whereas as a signed char it
    // would be -80 and lose. Null and empty compare equal.
    const CompareCase cases[] = {
        {nullptr, "", 0},     {"", nullptr, 0},       {"abc", "abc", 0},
        {"ab", "abc", -1},    {"abc", "ab", 1},       {"\xB0", "\x41", 1},
        {"\x41", "\xB0", -1}, {"Hosts", "hosts", -1}, {nullptr, "a", -1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(c.expected, CompareText(c.a, c.b))
            << "a=" << (c.a ? c.a : "(absent)") << " b=" << (c.b ? c.b : "(absent)");
    }
}

TEST(ConcatTexts, JoinsPartsAndIsAlwaysPresent) {
    const std::size_t live = LiveValueCount();
    Text empty = ConcatTexts({nullptr, "", nullptr});
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ('\0', empty[0]);
    Text joined = ConcatTexts({"a", nullptr, "bc", "", "d"});
    EXPECT_STREQ("abcd", joined);
    // The empty result counts too, so it needs a FreeValue just like the joined one.
    EXPECT_EQ(live + 2, LiveValueCount());
    FreeValue(empty);
    FreeValue(joined);
    EXPECT_EQ(live, LiveValueCount());
}

TEST(ToText, StopsAtTheFirstNul) {
    // The size is passed because the data holds a NUL; strlen would stop at 2.
    ByteSet* split = NewByteSet("ab\0cd", 5);
    Text text = ToText(split);
    EXPECT_STREQ("ab", text);
    ByteSet* leadingNul = NewByteSet("\0ab", 3);
    // Nothing stands before the first NUL, so the result is absent rather than an empty text.
    EXPECT_EQ(nullptr, ToText(leadingNul));
    EXPECT_EQ(nullptr, ToText(&kEmptyBytes));
    ByteSet* noNul = NewByteSet("xyz", 3);
    Text whole = ToText(noNul);
    EXPECT_STREQ("xyz", whole);
    for (const void* v : {static_cast<const void*>(split), static_cast<const void*>(text),
                          static_cast<const void*>(leadingNul), static_cast<const void*>(noNul),
                          static_cast<const void*>(whole)}) {
        FreeValue(v);
    }
}

TEST(ToBytes, DropsTheNulAndGivesAbsentForEmpty) {
    ByteSet* bytes = ToBytes("abc");
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(3, bytes->size);
    // The set holds no terminator, so the string is built with an explicit length of 3.
    EXPECT_EQ(std::string("abc"), std::string(reinterpret_cast<const char*>(BytesOf(bytes)), 3));
    FreeValue(bytes);
    EXPECT_EQ(nullptr, ToBytes(kEmptyText));
}

TEST(BlankText, MakesSpacesOrNothing) {
    Text seven = BlankText(7);
    EXPECT_STREQ("       ", seven);
    FreeValue(seven);
    EXPECT_EQ(nullptr, BlankText(0));
    EXPECT_EQ(nullptr, BlankText(-3));
}

TEST(FreeValue, LeavesConstantsAndAbsentValuesAlone) {
    const std::size_t live = LiveValueCount();
    // A static array was never allocated as a value, so FreeValue must tell it from one by itself
    // and leave both its bytes and the live count unchanged.
    static const char kStatus[] = "文件保存成功";
    FreeValue(kStatus);
    FreeValue(kEmptyText);
    FreeValue(&kEmptyBytes);
    FreeValue(nullptr);
    EXPECT_STREQ("文件保存成功", kStatus);
    EXPECT_EQ(live, LiveValueCount());
}

}  // namespace
}  // namespace mavo
