/*
 * Compares, measures, joins and converts texts, treating an absent text as empty except in
 * ToBytes, which needs a real one. New values come from the runtime heap, where a failed
 * allocation ends the program, so results are not tested for null.
 */
#include "runtime/text_ops.h"

#include <cstring>

namespace mavo {

int CompareText(const char* a, const char* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a != nullptr ? a : kEmptyText);
    const auto* y = reinterpret_cast<const unsigned char*>(b != nullptr ? b : kEmptyText);
    // Unsigned bytes put GBK lead bytes above ASCII: 0xC4 against 0x41 gives 1. A prefix sorts
    // first: "ab" against "abc" ends with 0 against 'c' and gives -1.
    for (;; ++x, ++y) {
        if (*x != *y) return *x < *y ? -1 : 1;
        if (*x == 0) return 0;
    }
}

std::int32_t TextLength(const char* text) {
    return text == nullptr ? 0 : static_cast<std::int32_t>(std::strlen(text));
}

Text ConcatTexts(std::initializer_list<const char*> parts) {
    // Measured first so that one block suffices: "ab", null and "c" total 3 and take 4 bytes with
    // the NUL.
    std::size_t total = 0;
    for (const char* part : parts) total += static_cast<std::size_t>(TextLength(part));
    Text joined = static_cast<Text>(AllocValue(total + 1));
    char* end = joined;
    for (const char* part : parts) {
        const std::size_t length = static_cast<std::size_t>(TextLength(part));
        if (length != 0) std::memcpy(end, part, length);
        end += length;
    }
    *end = '\0';
    return joined;
}

Text ToText(const ByteSet* bytes) {
    const auto* data = reinterpret_cast<const char*>(BytesOf(bytes));
    // The search is bounded by the size because a byte set need not hold a NUL. Bytes 41 42 00 43
    // give "AB".
    const void* nul = std::memchr(data, 0, static_cast<std::size_t>(bytes->size));
    const std::size_t length = nul != nullptr ? static_cast<const char*>(nul) - data
                                              : static_cast<std::size_t>(bytes->size);
    return TextOrAbsent(std::string_view(data, length));
}

ByteSet* ToBytes(const char* text) {
    const std::size_t length = std::strlen(text);
    return length == 0 ? nullptr : NewByteSet(text, length);
}

Text BlankText(std::int32_t count) {
    if (count <= 0) return nullptr;
    Text text = static_cast<Text>(AllocValue(static_cast<std::size_t>(count) + 1));
    std::memset(text, ' ', static_cast<std::size_t>(count));
    text[count] = '\0';
    return text;
}

}  // namespace mavo
