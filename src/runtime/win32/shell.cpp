#include "runtime/win32/shell.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"

namespace mavo {

void OpenAddressWithShell(std::string_view address) {
    // An open Internet Explorer window, when there is one, owns whatever the shell shows.
    HWND owner = FindWindowW(nullptr, L"Microsoft Internet Explorer");
    const std::wstring wide = GbkToWide(address);
    ShellExecuteW(owner, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Platform::OpenWebPage(std::string_view address) {
    OpenAddressWithShell(address);
}

}  // namespace mavo
