// How GBK texts fall into characters, and the GB18030 four-byte sequences, checked against
// values from the standard's mapping.
#include <gtest/gtest.h>

#include <string>

#include "runtime/gb18030.h"
#include "runtime/gbk_sequences.h"

namespace mavo {
namespace {

// Writes the high nibble before the low one in upper case, so 0x81 becomes "81" and the result
// compares directly with the digit strings in the tables. A length of 0 gives an empty text, which
// the cases without an encoding rely on.
std::string Hex(const unsigned char* bytes, std::size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

const unsigned char* Bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// One code point and its sequence. The bytes are written as the digits Hex produces, not as raw
// bytes.
struct CodeCase {
    const char* name;
    char32_t codePoint;
    const char* bytes;  // as hex digits
};

// Every one of these encodes and decodes to the other.
const CodeCase kFourByteCases[] = {
    {"first of the first run", 0x0080, "81308130"},
    {"last of the first run", 0x00A3, "81308435"},
    {"first of the second run", 0x00A5, "81308436"},
    {"Hangul syllable", 0xD55C, "83368433"},
    {"last before the surrogates", 0xD7FF, "8336C738"},
    {"private use that code page 936 writes as A2E3", 0xE76C, "8336C739"},
    {"last of the plane", 0xFFFF, "8431A439"},
    {"first beyond the plane", 0x10000, "90308130"},
    {"emoji", 0x1F600, "9439FC36"},
    {"last code point", 0x10FFFF, "E3329A35"},
};

// The sequence that EncodeGb18030 writes is itself fed to DecodeFourBytes, so a case passes only
// if both directions agree with the table and with each other.
TEST(Gb18030, FourByteSequencesBothWays) {
    for (const CodeCase& c : kFourByteCases) {
        unsigned char out[4] = {};
        ASSERT_EQ(4u, EncodeGb18030(c.codePoint, out)) << c.name;
        EXPECT_EQ(std::string(c.bytes), Hex(out, 4)) << c.name;
        const auto back = DecodeFourBytes(out);
        // Stops before the optional is dereferenced on the next line.
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(c.codePoint), static_cast<std::uint32_t>(*back))
            << c.name;
    }
}

// The return value is the number of bytes written. 0 means that the code point gets no sequence
// here, as for 0x4E2D and the surrogates; 2 marks the characters given a two-byte code instead of
// a four-byte one.
TEST(Gb18030, CharactersOfTheTwoByteAreaGetNoFourBytes) {
    struct Case {
        const char* name;
        char32_t codePoint;
        std::size_t length;
        const char* bytes;
    };
    const Case cases[] = {
        {"a character of code page 936", 0x4E2D, 0, ""},
        {"the euro, a single byte of code page 936", 0x20AC, 0, ""},
        {"first of those code page 936 holds as private use", 0x01F9, 2, "A8BF"},
        {"a radical code page 936 holds as private use", 0x2E81, 2, "FE50"},
        {"last of them", 0x4DAE, 2, "FE9F"},
        {"below 0x80", 0x7F, 0, ""},
        {"high surrogate", 0xD800, 0, ""},
        {"low surrogate", 0xDC80, 0, ""},
        {"beyond Unicode", 0x110000, 0, ""},
    };
    for (const Case& c : cases) {
        unsigned char out[4] = {};
        const std::size_t length = EncodeGb18030(c.codePoint, out);
        EXPECT_EQ(c.length, length) << c.name;
        // Only the bytes reported as written are compared, so a length of 0 must go with the empty
        // string.
        EXPECT_EQ(std::string(c.bytes), Hex(out, length)) << c.name;
    }
}

// A sequence's index is ((b1-0x81)*10 + b2-0x30)*1260 + (b3-0x81)*10 + b4-0x30. For E3 32 9A 36
// that is 1237576; less 189000, the index of 90 30 81 30 (U+10000), it leaves 0x100000, which
// would be U+110000. The last three cases break the byte ranges themselves.
TEST(Gb18030, SequencesWithoutACodePointDecodeToNothing) {
    const char* const cases[] = {
        "\x84\x31\xA5\x30",  // the first index after U+FFFF
        "\x8F\x39\xFE\x39",  // the last index before U+10000
        "\xE3\x32\x9A\x36",  // one beyond U+10FFFF
        "\xFE\x39\xFE\x39",  // the last of the shape
        "\x81\x30\x7F\x30",  // third byte out of range
        "\x81\x30\x81\x3A",  // fourth byte not a digit
        "\x80\x30\x81\x30",  // first byte out of range
        "\xD6\xD0\x31\x32",  // a pair of code page 936 followed by digits
    };
    // DecodeFourBytes gets no length, so each literal must hold at least four bytes.
    for (const char* bytes : cases) {
        EXPECT_FALSE(DecodeFourBytes(Bytes(bytes)).has_value()) << Hex(Bytes(bytes), 4);
    }
}

// The runs must cover the plane outside the two-byte area exactly once, in order: every index
// up to U+FFFF's gives a new code point, and that code point encodes back to the index.
TEST(Gb18030, TheRunsMapTheirIndicesOneToOne) {
    unsigned char bytes[4] = {0x81, 0x30, 0x81, 0x30};
    // One below the first expected code point, so that 0x80 passes the strictly-greater check.
    char32_t previous = 0x7F;
    int sequences = 0;
    for (;;) {
        const auto codePoint = DecodeFourBytes(bytes);
        // Ends at the first index without a code point, or at one beyond the plane. The empty
        // result has to be tested first, before the dereference.
        if (!codePoint || *codePoint >= 0x10000) break;
        ++sequences;
        // Strict growth rules out both a repeated code point and a swapped run, without keeping a
        // set of those seen.
        ASSERT_GT(*codePoint, previous) << Hex(bytes, 4);
        previous = *codePoint;
        unsigned char back[4];
        ASSERT_EQ(4u, EncodeGb18030(*codePoint, back));
        ASSERT_EQ(Hex(bytes, 4), Hex(back, 4));
        // Next in the standard's order: the last byte turns fastest.
        if (++bytes[3] > 0x39) {
            bytes[3] = 0x30;
            if (++bytes[2] > 0xFE) {
                bytes[2] = 0x81;
                if (++bytes[1] > 0x39) {
                    bytes[1] = 0x30;
                    ++bytes[0];
                }
            }
        }
    }
    // The last index, that of 84 31 A4 39, is 3*12600 + 1*1260 + 35*10 + 9 = 39419, hence 39420
    // sequences counted from 0. Without this check a loop that broke off early would still pass.
    EXPECT_EQ(39420, sequences);
    EXPECT_EQ(0xFFFFu, static_cast<std::uint32_t>(previous));
}

struct TextCase {
    const char* name;
    std::string text;
    std::int32_t units;
};

// Units are UTF-16 code units, so the emoji counts 2 and a Hangul syllable 1. A lead byte without
// a valid trail counts as one unit and the byte after it is looked at afresh: 83 36 84 gives 3.
// The sequence 83 36 C7 39 counts 4 although DecodeFourBytes has a code point for it, because code
// page 936 already holds that character at a pair.
TEST(GbkSequences, Utf16LengthCountsCharactersAsTheCodecDecodesThem) {
    const TextCase cases[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"two pairs", "\xD6\xD0\xCE\xC4", 2},
        {"lowest and highest pair", "\x81\x40\xFE\xFE", 2},
        {"lead before a byte that is no trail", "\x81\x20", 2},
        {"lead before 0x7F", "\x81\x7F", 2},
        {"lead before 0xFF", "\xB0\xFF", 2},
        {"lead at the end", "a\x81", 2},
        {"0x80 and 0xFF alone", "\x80\xFF", 2},
        {"Hangul as four bytes", "\x83\x36\x84\x33", 1},
        {"emoji as four bytes", "\x94\x39\xFC\x36", 2},
        {"four bytes between pairs", "\xD6\xD0\x83\x36\x84\x33\xCE\xC4", 3},
        {"pair followed by digits",
         "\xD6\xD0"
         "12",
         3},
        {"four-byte shape without a code point", "\x84\x31\xA5\x30", 4},
        {"cut-off four bytes", "\x83\x36\x84", 3},
        {"lead and digit at the end", "\x83\x36", 2},
        {"four bytes of a character that code page 936 holds at a pair", "\x83\x36\xC7\x39", 4},
        {"four bytes of private use that code page 936 lacks", "\x84\x30\x81\x30", 1},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.units, Utf16Length(c.text)) << c.name;
}

TEST(GbkSequences, KindsAndLengths) {
    // The literal is split before the digit because a hex escape takes in as many hex digits as
    // follow; "\x811" would be one oversized escape.
    const std::string text =
        "a\xD6\xD0\x94\x39\xFC\x36\x81"
        "1";
    // Entries that name no code point keep the member's default, and the result is compared with
    // it too. So a Single or a Pair must leave codePoint unset.
    const GbkSequence expected[] = {{GbkSequenceKind::Single, 1},
                                    {GbkSequenceKind::Pair, 2},
                                    {GbkSequenceKind::FourByte, 4, 0x1F600},
                                    {GbkSequenceKind::Single, 1},
                                    {GbkSequenceKind::Single, 1}};
    std::size_t at = 0;
    for (const GbkSequence& e : expected) {
        // Keeps NextGbkSequence from being asked for a position past the end if an earlier length
        // came out too large.
        ASSERT_LT(at, text.size());
        const GbkSequence got = NextGbkSequence(text, at);
        EXPECT_EQ(e.kind, got.kind) << "at " << at;
        EXPECT_EQ(e.length, got.length) << "at " << at;
        EXPECT_EQ(static_cast<std::uint32_t>(e.codePoint),
                  static_cast<std::uint32_t>(got.codePoint))
            << "at " << at;
        // Advances by the length returned, not the one expected. The steps 1+2+4+1+1 must land
        // exactly on the text's 9 bytes, which the final check confirms.
        at += got.length;
    }
    EXPECT_EQ(text.size(), at);
}

}  // namespace
}  // namespace mavo
