#include "runtime/win32/win32_platform.h"

#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/window_system.h"

namespace mavo {

Win32Platform::Win32Platform(HINSTANCE instance)
    : instance_(instance), windows_(std::make_unique<WindowSystem>(instance)) {}

// The windows (and the OLE controls in them) go first, then OLE itself.
Win32Platform::~Win32Platform() {
    windows_.reset();
    ole_.Reset();
}

void Win32Platform::InitializeOle() {
    ole_.Initialize();
}

void Win32Platform::MakeExecutableFolderCurrent() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // a long path: try again with room for it
    }
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos) return;
    // The backslash stays, so that an executable in a drive's root makes the root current.
    path.resize(slash + 1);
    SetCurrentDirectoryW(path.c_str());
}

BoxButton Win32Platform::RunMessageBox(std::string_view text, std::string_view caption,
                                       std::uint32_t flags) {
    const int answer = MessageBoxW(nullptr, GbkToWide(text).c_str(), GbkToWide(caption).c_str(),
                                   static_cast<UINT>(flags));
    // A box with one OK button that is closed by Esc or its close box answers OK, as Windows
    // documents it; Wine answers IDCANCEL there.
    if (answer == IDCANCEL && (flags & MB_TYPEMASK) == MB_OK) return BoxButton::Ok;
    // IDOK .. IDNO are the values of BoxButton; anything else (a failure included) is no button.
    if (answer >= IDOK && answer <= IDNO) return static_cast<BoxButton>(answer);
    return BoxButton::None;
}

void Win32Platform::ShowFatalErrorBox(std::string_view text) {
    MessageBoxW(nullptr, GbkToWide(text).c_str(), L"错误", MB_ICONERROR | MB_OK);
}

void Win32Platform::ExitProcess(int exitCode) {
    windows_.reset();
    ole_.Reset();
    ::ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace mavo
