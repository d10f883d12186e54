/*
 * Splits an address by letting WinINet find the parts inside a local copy, then copying each part
 * into the result before that copy goes away. The fragment is cut first, and an address with
 * nothing left is refused.
 */
#include "runtime/win32/http_address.h"

namespace mavo {

namespace {

std::wstring_view CutAtFragment(std::wstring_view text) {
    // Without a "#", find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(L'#'));
}

std::wstring Part(const wchar_t* start, DWORD length) {
    // The length is needed because a part runs straight on into the rest of the address with no
    // NUL.
    return start != nullptr ? std::wstring(start, length) : std::wstring();
}

}  // namespace

std::optional<HttpAddress> SplitHttpAddress(std::wstring_view address) {
    const std::wstring whole(CutAtFragment(address));
    if (whole.empty()) return std::nullopt;

    // A non-zero length with a null buffer asks WinINet to point into `whole` instead of copying,
    // which also means it neither escapes nor decodes anything.
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = 1;
    parts.dwHostNameLength = 1;
    parts.dwUserNameLength = 1;
    parts.dwPasswordLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(whole.c_str(), static_cast<DWORD>(whole.size()), 0, &parts)) {
        return std::nullopt;
    }

    HttpAddress split;
    split.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    split.host = Part(parts.lpszHostName, parts.dwHostNameLength);
    split.port = parts.nPort;
    split.userName = Part(parts.lpszUserName, parts.dwUserNameLength);
    split.password = Part(parts.lpszPassword, parts.dwPasswordLength);
    // The extra info is the query with its "?": "/a" and "?b=1" make "/a?b=1".
    const std::wstring path = Part(parts.lpszUrlPath, parts.dwUrlPathLength) +
                              Part(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    split.path = CutAtFragment(path);
    return split;
}

}  // namespace mavo
