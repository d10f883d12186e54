#include "win32/support/input.h"

#include <atomic>
#include <thread>
#include <vector>

#include "runtime/win32/window_system.h"

namespace mavo::test {

namespace {

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT MouseInput(POINT at, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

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

void PressKey(WORD key, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto it = modifiers.end(); it != modifiers.begin();)
        inputs.push_back(KeyInput(*--it, true));
    Send(inputs);
}

void MoveMouse(POINT to) {
    Send({MouseInput(to, 0)});
}

// The input goes in from a second thread while this one pumps: a press on a caption starts the
// system's move loop inside the dispatch, which returns only at the button's release.
void MouseDrag(POINT from, POINT to, int steps) {
    std::atomic<bool> finished{false};
    std::thread sender([&] {
        Send({MouseInput(from, 0)});
        Sleep(50);
        Send({MouseInput(from, MOUSEEVENTF_LEFTDOWN)});
        Sleep(100);
        for (int i = 1; i <= steps; ++i) {
            const POINT at{from.x + (to.x - from.x) * i / steps,
                           from.y + (to.y - from.y) * i / steps};
            Send({MouseInput(at, 0)});
            Sleep(40);
        }
        Send({MouseInput(to, MOUSEEVENTF_LEFTUP)});
        Sleep(50);
        finished = true;
    });
    PumpUntil([&] { return finished.load(); }, 10000);
    sender.join();
    PumpMessages(100);
}

void MouseClick(POINT at) {
    Send({MouseInput(at, 0), MouseInput(at, MOUSEEVENTF_LEFTDOWN),
          MouseInput(at, MOUSEEVENTF_LEFTUP)});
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
