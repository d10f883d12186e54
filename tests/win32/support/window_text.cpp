/*
 * Fetches text by asking for its length, making a buffer one character larger for the terminator,
 * and then asking for the text itself. Each message has a time limit, so a hung window cannot
 * block the caller for good. For a status bar the buffer lies in the bar's process and is copied
 * back.
 */
#include "win32/support/window_text.h"

#include <commctrl.h>

namespace mavo::test {

namespace {
constexpr DWORD kMessageTimeoutMs = 60000;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kMessageTimeoutMs,
                             &length)) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_NORMAL, kMessageTimeoutMs, &got);
    // `got` leaves out the terminator: for "abc" the buffer holds 4 characters and 3 are kept.
    // After a timeout it is still 0 and the text is empty.
    text.resize(got);
    return text;
}

// The status bar answers into a buffer of its own process: we lend it one there and read it
// back, as accessibility tools do.
std::wstring StatusPaneText(HWND statusBar, int pane) {
    DWORD processId = 0;
    GetWindowThreadProcessId(statusBar, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) return L"<no access>";
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(statusBar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(pane), 0, SMTO_NORMAL,
                        kMessageTimeoutMs, &answer);
    // The low word is the length; the high word tells how the pane is drawn.
    const std::size_t length = LOWORD(answer);
    const std::size_t bytes = (length + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
    std::wstring text(length + 1, L'\0');
    if (remote != nullptr) {
        SendMessageTimeoutW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(pane),
                            reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, kMessageTimeoutMs,
                            &answer);
        SIZE_T read = 0;
        ReadProcessMemory(process, remote, text.data(), bytes, &read);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    // Drops the place kept for the terminator.
    text.resize(length);
    return text;
}

}  // namespace mavo::test
