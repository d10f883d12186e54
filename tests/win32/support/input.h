// Real input and message pumping for tests of the real backend.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

namespace mavo::test {

// Pumps this thread's messages for `ms` milliseconds the way the runtime's loop does (keys go
// through the runtime first: mavo::RouteMessage).
void PumpMessages(DWORD ms);
// Pumps until `done` returns true or `timeoutMs` passed; gives what `done` last returned.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// A key press and release through SendInput, with modifiers held around it (VK_CONTROL,
// VK_SHIFT, VK_MENU). Goes to the foreground window's focus; pump afterwards.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});

// The mouse, in screen coordinates, through SendInput. A drag presses the left button at
// `from`, moves in `steps` steps to `to` and releases there; the input comes from a second
// thread while this one pumps, since a press on a caption runs the system move loop.
void MoveMouse(POINT to);
void MouseDrag(POINT from, POINT to, int steps = 8);
void MouseClick(POINT at);

// Makes `window` the foreground window, pumping until it is (or the time-out passed).
bool BringToFront(HWND window, DWORD timeoutMs = 3000);

// Screen position of a point given in a window's client coordinates.
POINT ClientToScreenPoint(HWND window, int x, int y);

}  // namespace mavo::test
