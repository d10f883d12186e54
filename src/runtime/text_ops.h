// The text operations and conversions handlers use. Lent arguments are never kept or released.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/value.h"

namespace mavo {

// -1, 0 or +1 from an unsigned byte comparison that includes the terminating NUL.
int CompareText(const char* a, const char* b);

// Bytes before the NUL; 0 for an absent text.
std::int32_t TextLength(const char* text);

// The parts joined in order into a new text, always present (the empty text when all are empty).
Text ConcatTexts(std::initializer_list<const char*> parts);

// The bytes up to the first NUL as a new text; absent when that is empty.
Text ToText(const ByteSet* bytes);

// The text's bytes without its NUL as a new byte set; absent for the empty text.
ByteSet* ToBytes(const char* text);

// A new text of n spaces; absent for n of 0 or less.
Text BlankText(std::int32_t count);

}  // namespace mavo
