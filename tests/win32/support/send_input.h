// Real key and mouse input through SendInput, as a user gives it: it goes to the foreground
// window, of this process or of another. The Windows tests (input.h) and the end-to-end driver
// (e2e/user.h) both send their input through these; how they wait for it to be handled differs,
// and stays with each: the tests pump their own thread's windows, the driver waits for the
// program under test.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace mavo::test {

// A key press and release with the modifiers held around it (VK_CONTROL, VK_SHIFT, VK_MENU).
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
// Types `text` character by character (KEYEVENTF_UNICODE) into the focus.
void TypeText(const std::wstring& text);
// Moves the mouse to `at` (screen coordinates) and there does what `buttons` says: nothing (0),
// MOUSEEVENTF_LEFTDOWN or MOUSEEVENTF_LEFTUP.
void SendMouse(POINT at, DWORD buttons = 0);

}  // namespace mavo::test
