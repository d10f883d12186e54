/*
 * Converts between dotted address text and four numbers, strictly when parsing but accepting blank
 * fields when writing.
 */
#include "runtime/address_text.h"

#include <cstdio>

namespace mavo {

std::optional<AddressFields> ParseAddressText(const char* text) {
    if (text == nullptr) return std::nullopt;
    AddressFields fields{};
    const char* at = text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A fourth digit in an earlier field ends up here and fails as a missing dot, as in
        // 1234.0.0.1.
        if (i > 0 && *at++ != '.') return std::nullopt;
        int value = 0;
        int digits = 0;
        for (; *at >= '0' && *at <= '9' && digits < 3; ++at, ++digits)
            value = value * 10 + *at - '0';
        // Three digits reach at most 999, so value cannot overflow; 256 is refused, while 010
        // reads as 10.
        if (digits == 0 || value > 255) return std::nullopt;
        fields[i] = value;
    }
    if (*at != '\0') return std::nullopt;
    return fields;
}

Text AddressText(const AddressFields& fields) {
    bool blank = true;
    AddressFields values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] >= 0) blank = false;
        // {192, -1, 0, 1} becomes 192.0.0.1.
        values[i] = fields[i] < 0 ? 0 : fields[i];
    }
    if (blank) return nullptr;
    char text[48];  // room for any four ints, not just 0 to 255
    const int length =
        std::snprintf(text, sizeof text, "%d.%d.%d.%d", values[0], values[1], values[2], values[3]);
    return NewText(text, static_cast<std::size_t>(length));
}

}  // namespace mavo
