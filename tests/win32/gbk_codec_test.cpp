// The GBK codec of the Win32 backend on the system's own code page 936, with GB18030 for what
// that code page cannot hold.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "runtime/gb18030.h"
#include "runtime/gbk_sequences.h"
#include "runtime/win32/gbk.h"

namespace mavo::test {
namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        text += digits[static_cast<unsigned char>(c) >> 4];
        text += digits[static_cast<unsigned char>(c) & 15];
    }
    return text;
}

std::string Units(const std::wstring& wide) {
    std::string text;
    for (const wchar_t w : wide) {
        char unit[8];
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(w));
        text += unit;
    }
    return text;
}

// What code page 936 itself writes for a character, empty when it cannot write it so that it
// reads back (a best fit, such as U+00A2 for U+FFE0, does not count).
std::string SystemGbk(wchar_t w) {
    char bytes[4];
    BOOL lossy = FALSE;
    const int n =
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &w, 1, bytes, sizeof bytes, nullptr, &lossy);
    if (n <= 0 || lossy) return {};
    wchar_t back[2];
    if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, n, back, 2) != 1 || back[0] != w) {
        return {};
    }
    return std::string(bytes, static_cast<std::size_t>(n));
}

struct TypedCase {
    const char* name;
    std::wstring typed;
    std::string bytes;
};

TEST(GbkCodec, TypedTextBecomesBytesAndComesBack) {
    const TypedCase cases[] = {
        {"Hangul in a comment", L"# \xD55C x", "# \x83\x36\x84\x33 x"},
        {"emoji", L"\xD83D\xDE00", "\x94\x39\xFC\x36"},
        {"first of the first run", L"\x0080", "\x81\x30\x81\x30"},
        {"last of the plane", L"\xFFFF", "\x84\x31\xA4\x39"},
        {"first beyond the plane", L"\xD800\xDC00", "\x90\x30\x81\x30"},
        {"last code point", L"\xDBFF\xDFFF", "\xE3\x32\x9A\x35"},
        {"beyond the plane with a low half that looks like an escape", L"\xD800\xDC80",
         "\x90\x30\x8D\x38"},
        {"code page 936 unchanged", L"\x4E2D\x6587 \x20AC", "\xD6\xD0\xCE\xC4 \x80"},
        {"private use of code page 936", L"\xE000\xE76C", "\xAA\xA1\xA2\xE3"},
        {"mixed", L"a\x4E2D\xD55C\x6587", "a\xD6\xD0\x83\x36\x84\x33\xCE\xC4"},
    };
    for (const TypedCase& c : cases) {
        const std::string bytes = WideToGbk(c.typed);
        EXPECT_EQ(Hex(c.bytes), Hex(bytes)) << c.name;
        EXPECT_EQ(Units(c.typed), Units(GbkToWide(bytes))) << c.name;
    }
}

// Bytes that are neither code page 936 nor a four-byte sequence with a character come back
// byte for byte, as they did before four-byte sequences were read.
TEST(GbkCodec, BytesThatAreNoCharacterStayAsTheyAre) {
    const char* const cases[] = {
        "\x84\x31\xA5\x30",  // four-byte shape after U+FFFF: no character
        "\xE3\x32\x9A\x36",  // beyond U+10FFFF
        "\x81\x30\x81",      // cut off
        "\x81\x30",          // lead and digit
        "\x81\x7F",          // no trail byte
        "\xFF\x30\x81\x30",  // 0xFF leads nothing
        "\xD6\xD0"
        "12",                    // a pair before digits stays a pair
        "\x83\x36\x84\x33\x81",  // a character, then a lone lead byte
    };
    for (const char* bytes : cases) {
        EXPECT_EQ(Hex(bytes), Hex(WideToGbk(GbkToWide(bytes)))) << Hex(bytes);
    }
}

// The private-use characters that code page 936 holds at pairs are written with those pairs, as
// before. GB18030 gives them four bytes as well; a file that holds those four bytes keeps them at
// every save, so they are not read as the characters, and they count as the positions they show.
TEST(GbkCodec, FourBytesOfACharacterThatCodePage936HoldsStayAsTheyAre) {
    EXPECT_EQ(Hex("\xA2\xE3"), Hex(WideToGbk(L"\xE76C")));
    int held = 0;
    for (unsigned code = 0xE000; code <= 0xF8FF; ++code) {
        unsigned char four[4];
        if (EncodeGb18030(code, four) != 4) continue;
        const std::string bytes(reinterpret_cast<const char*>(four), 4);
        const std::wstring read = GbkToWide(bytes);
        ASSERT_EQ(Hex(bytes), Hex(WideToGbk(read))) << std::hex << code;
        ASSERT_EQ(Utf16Length(bytes), static_cast<std::int32_t>(read.size())) << std::hex << code;
        if (!SystemGbk(static_cast<wchar_t>(code)).empty()) ++held;
    }
    EXPECT_EQ(81, held) << "private-use characters with four bytes that code page 936 holds";
}

// Every character of the plane: what code page 936 holds keeps the system's bytes; the rest
// takes GB18030's bytes and reads back as itself, but for the few that GB18030 writes at a pair
// which code page 936 reads as a private-use character.
TEST(GbkCodec, EveryCharacterOfThePlaneRoundTrips) {
    int fourByte = 0, twoByteOnly = 0;
    for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const auto w = static_cast<wchar_t>(code);
        const std::string bytes = WideToGbk(std::wstring(1, w));
        const std::wstring back = GbkToWide(bytes);
        const std::string system = SystemGbk(w);
        if (!system.empty()) {
            ASSERT_EQ(Hex(system), Hex(bytes)) << std::hex << code;
            ASSERT_EQ(Units(std::wstring(1, w)), Units(back)) << std::hex << code;
        } else if (bytes.size() == 4) {
            ++fourByte;
            ASSERT_EQ(Units(std::wstring(1, w)), Units(back)) << std::hex << code;
        } else {
            ++twoByteOnly;
            ASSERT_EQ(2u, bytes.size()) << std::hex << code;
            ASSERT_EQ(bytes, WideToGbk(back)) << std::hex << code;
        }
    }
    EXPECT_EQ(80, twoByteOnly);
    EXPECT_GT(fourByte, 39000);
}

// The count of edit positions that the headless backend uses is the number of units this codec
// gives, for every pair and for the uneven cases.
TEST(GbkCodec, Utf16LengthIsTheLengthOfTheDecodedText) {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[] = {static_cast<char>(lead), static_cast<char>(trail), 0};
            ASSERT_EQ(static_cast<std::size_t>(Utf16Length(pair)), GbkToWide(pair).size())
                << std::hex << lead << " " << trail;
        }
    }
    const char* const texts[] = {
        "",
        "abc",
        "\x81\x20",
        "a\x81",
        "\x80\xFF",
        "\x83\x36\x84\x33",
        "\x94\x39\xFC\x36",
        "\x84\x31\xA5\x30",
        "\x83\x36\x84",
        "\xD6\xD0"
        "12",
        "\x83\x36\xC7\x39",
        "\xB0\xFF\x81\x7F",
    };
    for (const char* text : texts) {
        EXPECT_EQ(static_cast<std::size_t>(Utf16Length(text)), GbkToWide(text).size()) << Hex(text);
    }
}

}  // namespace
}  // namespace mavo::test
