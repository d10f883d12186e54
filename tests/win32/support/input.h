// Real input and message pumping for tests of the real backend: the input of send_input.h,
// with waits that pump this thread's messages, since the windows under test are its own.
#pragma once

#include <windows.h>

#include <functional>

#include "win32/support/send_input.h"

namespace mavo::test {

// Pumps this thread's messages for `ms` milliseconds the way the runtime's loop does (keys go
// through the runtime first: mavo::RouteMessage).
void PumpMessages(DWORD ms);
// Pumps until `done` returns true or `timeoutMs` passed; gives what `done` last returned.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// The mouse, in screen coordinates, through SendInput (pump afterwards). A drag presses the left
// button at `from`, moves in `steps` steps to `to` and releases there; the input comes from a
// second thread while this one pumps, since a press on a caption runs the system move loop.
void MouseDrag(POINT from, POINT to, int steps = 8);
void MouseClick(POINT at);

// Makes `window` the foreground window, pumping until it is (or the time-out passed).
bool BringToFront(HWND window, DWORD timeoutMs = 3000);

// Screen position of a point given in a window's client coordinates.
POINT ClientToScreenPoint(HWND window, int x, int y);

}  // namespace mavo::test
