// What a user does and sees, from outside the program: real mouse and key input through
// SendInput, and texts read back through window messages.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace mavo::e2e {

// Brings the top-level window that holds `window` to the front and clicks the centre of
// `window` with the left mouse button.
void ClickCentre(HWND window);
// A key press and release with the modifiers held around it (VK_CONTROL, VK_SHIFT, VK_MENU),
// to the foreground window's focus.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
// Types `text` character by character (KEYEVENTF_UNICODE) into the focus.
void TypeText(const std::wstring& text);
// Makes `top` the foreground window; false when it did not become one within `timeoutMs`.
bool BringToFront(HWND top, DWORD timeoutMs = 3000);

// Waits until the thread of `window` has handled everything sent before and is idle in a
// message loop again: input that was queued a moment ago has then been handled too.
void Settle(HWND window, DWORD quietMs = 150);
// Polls `done` every few milliseconds; true once it held, false after `timeoutMs`.
template <typename Done>
bool WaitFor(Done done, DWORD timeoutMs = 10000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(5);
    }
    return true;
}

// The window's text through WM_GETTEXT, as a user's screen reader would get it.
std::wstring TextOf(HWND window);
// Pane 0 of a status bar of another process (SB_GETTEXTW into memory of that process).
std::wstring StatusPaneText(HWND statusBar);
// Conversions at the driver's side: code page 936, as the program keeps its texts.
std::string ToGbk(const std::wstring& text);
std::wstring FromGbk(const std::string& bytes);
std::wstring FromUtf8(const char* text);

// The top-level window of process `processId` with this class and title, or null.
HWND FindTopLevel(DWORD processId, const wchar_t* className, const std::wstring& title);

}  // namespace mavo::e2e
