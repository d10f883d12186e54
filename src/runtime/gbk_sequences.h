// How a GBK text falls into characters, the one rule that the Win32 codec and the count of edit
// positions share. Bytes below 0x80 stand alone; a lead byte 0x81-0xFE takes a trail byte
// 0x40-0x7E or 0x80-0xFE as a pair, and otherwise can start a GB18030 four-byte sequence; any
// other byte stands alone, and the Win32 codec keeps it as a lone surrogate. A four-byte sequence
// of a private-use character that code page 936 holds at a pair stands as its single bytes too. A
// pair's trail byte is never a digit, a four-byte sequence's second byte always is: the two never
// compete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavo {

enum class GbkSequenceKind { Single, Pair, FourByte };

struct GbkSequence {
    GbkSequenceKind kind;
    std::size_t length;      // bytes: 1, 2 or 4
    char32_t codePoint = 0;  // FourByte only
};

// The character that starts at `at`, which lies inside `text`.
GbkSequence NextGbkSequence(std::string_view text, std::size_t at);

// The UTF-16 units, and so the edit control's positions, that `text` becomes.
std::int32_t Utf16Length(std::string_view text);

}  // namespace mavo
