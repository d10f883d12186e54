/*
 * Builds INPUT records for keys, characters and the mouse, and hands them to SendInput through one
 * helper. The calls return once the input is queued, not when a window has handled it.
 */
#include "win32/support/send_input.h"

#include <vector>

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

INPUT CharInput(wchar_t c, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // For KEYEVENTF_UNICODE the UTF-16 unit travels in wScan, and wVk must stay 0.
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void PressKey(WORD key, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    // Modifiers come up in reverse order: Ctrl, Shift pressed gives Shift, Ctrl released.
    for (auto it = modifiers.end(); it != modifiers.begin();)
        inputs.push_back(KeyInput(*--it, true));
    Send(inputs);
}

void TypeText(const std::wstring& text) {
    for (wchar_t c : text) {
        Send({CharInput(c, false), CharInput(c, true)});
        Sleep(5);
    }
}

void SendMouse(POINT at, DWORD buttons) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    // The added 32768 is half a pixel, aiming at the pixel's middle: y = 540 on a screen 1080 high
    // gives 32798.
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = buttons | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    Send({input});
}

}  // namespace mavo::test
