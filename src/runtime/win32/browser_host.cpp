#include "runtime/win32/browser_host.h"

namespace mavo {

std::unique_ptr<BrowserHost> BrowserHost::Create(HWND, const RECT&, std::wstring_view) {
    return nullptr;
}

}  // namespace mavo
