/*
 * Escapes the version text into a temporary buffer, joins that between two fixed parts and frees
 * it.
 */
#include "update/download_address.h"

#include <cstring>

#include "build_settings.h"
#include "runtime/text_ops.h"

namespace mavo {

namespace {

constexpr char kSiteRoot[] = "http://" MAVO_SITE_HOST "/";

bool IsSafePathByte(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || std::strchr("-._~/", byte) != nullptr;
}

Text EscapeForAddressPath(const char* text) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::size_t length = std::strlen(text);
    // Worst case, each byte becomes three characters, plus the terminator: 4 bytes need up to 13.
    Text escaped = static_cast<Text>(AllocValue(length * 3 + 1));
    char* out = escaped;
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, so bytes from 0x80 up still give hex digit indexes from 0 to 15.
        const auto byte = static_cast<unsigned char>(text[i]);
        // strchr also matches the terminator, so 0 is ruled out first. A space (0x20) fails the
        // test and becomes %20.
        if (byte != 0 && IsSafePathByte(byte)) {
            *out++ = static_cast<char>(byte);
        } else {
            *out++ = '%';
            *out++ = kHex[byte >> 4];
            *out++ = kHex[byte & 0x0F];
        }
    }
    *out = '\0';
    return escaped;
}

}  // namespace

Text DownloadAddress(const char* versionText) {
    Text escaped = EscapeForAddressPath(versionText != nullptr ? versionText : kEmptyText);
    Text address = ConcatTexts({kSiteRoot, escaped, ".zip"});
    FreeValue(escaped);
    return address;
}

}  // namespace mavo
