#include "win32/support/input.h"

#include <atomic>
#include <thread>

#include "runtime/win32/window_system.h"

namespace mavo::test {

void PumpMessages(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the caller
                return done();
            }
            mavo::RouteMessage(message);
        }
        if (done()) return true;
        if (GetTickCount64() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The input goes in from a second thread while this one pumps: a press on a caption starts the
// system's move loop inside the dispatch, which returns only at the button's release.
void MouseDrag(POINT from, POINT to, int steps) {
    std::atomic<bool> finished{false};
    std::thread sender([&] {
        SendMouse(from);
        Sleep(50);
        SendMouse(from, MOUSEEVENTF_LEFTDOWN);
        Sleep(100);
        for (int i = 1; i <= steps; ++i) {
            const POINT at{from.x + (to.x - from.x) * i / steps,
                           from.y + (to.y - from.y) * i / steps};
            SendMouse(at);
            Sleep(40);
        }
        SendMouse(to, MOUSEEVENTF_LEFTUP);
        Sleep(50);
        finished = true;
    });
    PumpUntil([&] { return finished.load(); }, 10000);
    sender.join();
    PumpMessages(100);
}

void MouseClick(POINT at) {
    SendMouse(at);
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    SendMouse(at, MOUSEEVENTF_LEFTUP);
}

bool BringToFront(HWND window, DWORD timeoutMs) {
    SetForegroundWindow(window);
    return PumpUntil([window] { return GetForegroundWindow() == window; }, timeoutMs);
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

}  // namespace mavo::test
