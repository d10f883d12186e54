/*
 * Drives another process's windows with real input and converts texts between UTF-16 and the code
 * pages in use. A click first raises the window's root, since mouse input lands on whatever is on
 * top at that point.
 */
#include "e2e/user.h"

namespace mavo::e2e {

namespace {
constexpr DWORD kMessageTimeoutMs = 60000;
}

bool BringToFront(HWND top, DWORD timeoutMs) {
    if (GetForegroundWindow() == top) return true;
    SetForegroundWindow(top);
    return WaitFor([top] { return GetForegroundWindow() == top; }, timeoutMs);
}

void ClickCentre(HWND window) {
    BringToFront(GetAncestor(window, GA_ROOT));
    RECT rect;
    GetWindowRect(window, &rect);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    test::SendMouse(centre);
    // The pauses keep move, press and release apart as separate events.
    Sleep(30);
    test::SendMouse(centre, MOUSEEVENTF_LEFTDOWN);
    Sleep(30);
    test::SendMouse(centre, MOUSEEVENTF_LEFTUP);
}

void Settle(HWND window, DWORD quietMs) {
    Sleep(quietMs);
    DWORD_PTR ignored = 0;
    // A sent message returns only once the target thread has handled it, so the reply shows that
    // the thread is taking messages again; the time limit keeps a hung program from blocking the
    // driver.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &ignored);
}

std::string ToGbk(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring FromGbk(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size =
        MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

std::wstring FromUtf8(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    // With length -1 the size includes the final null: "ab" gives 3, so the string gets 2
    // characters. A failed conversion gives 0 and an empty string.
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    if (size > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    return wide;
}

}  // namespace mavo::e2e
