// The message loops. Keys do not go through IsDialogMessage: its Tab order runs the other way
// from ours and it would press default buttons on Enter. The runtime sees every key press in a
// form window first, then the control gets it as usual.
#include <cwchar>

#include "runtime/runtime.h"
#include "runtime/win32/win32_platform.h"
#include "runtime/win32/window_system.h"

namespace mavo {

namespace {

FormWindow* FormOf(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    if (root == nullptr) return nullptr;
    wchar_t name[64];
    if (GetClassNameW(root, name, 64) == 0 || std::wcscmp(name, kFormWindowClass) != 0) {
        return nullptr;
    }
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

// The modifiers held at this moment; a modifier key's own press does not count itself.
int Modifiers(WPARAM key) {
    int modifiers = 0;
    if (key != VK_CONTROL && GetKeyState(VK_CONTROL) < 0) modifiers |= kModCtrl;
    if (key != VK_SHIFT && GetKeyState(VK_SHIFT) < 0) modifiers |= kModShift;
    if (key != VK_MENU && GetKeyState(VK_MENU) < 0) modifiers |= kModAlt;
    return modifiers;
}

// True when the runtime (or the browser) has taken the key.
bool TakeKey(MSG& message) {
    FormWindow* form = FormOf(message.hwnd);
    if (form == nullptr || !form->takesKeys) return false;
    const WindowId window = form->id;
    const int unit = form->UnitOf(message.hwnd);
    const bool inBrowser = unit >= 0 && unit == form->browserUnit;
    const int key = NormalizeKeyCode(static_cast<int>(message.wParam));
    if (CurrentRuntime().PreTranslateKey(window, unit, key, Modifiers(message.wParam)) ==
        KeyVerdict::Handled) {
        return true;
    }
    if (!inBrowser) return false;
    form = FormOf(message.hwnd);  // the runtime may have closed the window meanwhile
    return form != nullptr && form->browser && form->browser->TranslateAccelerator(message);
}

}  // namespace

void RouteMessage(MSG& message) {
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (keyDown && message.hwnd != nullptr && TakeKey(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void WindowSystem::RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) RouteMessage(message);
}

void WindowSystem::RunModalLoop(WindowId id) {
    MSG message;
    while (Exists(id)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // stays queued for the main loop
            return;
        }
        if (got < 0) return;
        RouteMessage(message);
    }
}

void Win32Platform::RunMessageLoop() {
    windows_->RunMessageLoop();
}

void Win32Platform::RunModalLoop(WindowId window) {
    windows_->RunModalLoop(window);
}

void Win32Platform::PostQuit(int exitCode) {
    PostQuitMessage(exitCode);
}

}  // namespace mavo
