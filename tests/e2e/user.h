// What a user does and sees, from outside the program: real mouse and key input through
// SendInput, and texts read back through window messages. The input and the readers are the
// Windows tests' own (send_input.h, window_text.h); what is the driver's alone is the waiting:
// the windows belong to another process, so the driver sleeps and asks instead of pumping.
#pragma once

#include <windows.h>

#include <string>

#include "win32/support/find_window.h"
#include "win32/support/send_input.h"
#include "win32/support/window_text.h"

namespace mavo::e2e {

using test::FindTopLevel;
using test::PressKey;
using test::StatusPaneText;
using test::TextOf;
using test::TypeText;

// Brings the top-level window that holds `window` to the front and clicks the centre of
// `window` with the left mouse button.
void ClickCentre(HWND window);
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

// Conversions at the driver's side: code page 936, as the program keeps its texts.
std::string ToGbk(const std::wstring& text);
std::wstring FromGbk(const std::string& bytes);
std::wstring FromUtf8(const char* text);

}  // namespace mavo::e2e
