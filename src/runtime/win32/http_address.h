// An address for HttpReadFile, split into the parts a WinINet connection and request need.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <optional>
#include <string>
#include <string_view>

namespace mavo {

struct HttpAddress {
    bool secure = false;  // the scheme was https
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring userName, password;
    std::wstring path;  // with its query, never with a fragment
};

// Splits an address exactly as it stands: nothing is escaped or decoded, and everything from the
// first "#" on is left out. Nothing when WinINet cannot split it.
std::optional<HttpAddress> SplitHttpAddress(std::wstring_view address);

}  // namespace mavo
