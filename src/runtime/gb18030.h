// GB18030, the extension of code page 936 to all of Unicode, for the characters that code page 936
// cannot hold. Such characters are written as Windows' code page 54936 (GB18030-2000) writes
// them, so that the file gets what the box shows and any GB18030 reader sees the same text.
#pragma once

#include <cstddef>
#include <optional>

namespace mavo {

// A four-byte sequence: first and third byte 0x81-0xFE, second and fourth 0x30-0x39.
bool IsFourByteShape(const unsigned char* bytes);

// The code point of a four-byte sequence of that shape; nothing when the standard assigns none.
std::optional<char32_t> DecodeFourBytes(const unsigned char* bytes);

// The bytes GB18030 writes for `codePoint` (U+0080 or above, no surrogate): four bytes, or two
// for the few characters of its two-byte area that code page 936 holds as private-use characters
// instead. Gives the number of bytes put into `out`; 0 for a character that code page 936 itself
// writes as two bytes, a surrogate, or a code point below U+0080 or beyond U+10FFFF.
std::size_t EncodeGb18030(char32_t codePoint, unsigned char out[4]);

}  // namespace mavo
