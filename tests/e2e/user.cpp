#include "e2e/user.h"

#include <commctrl.h>

#include <vector>

namespace mavo::e2e {

namespace {

constexpr DWORD kMessageTimeoutMs = 60000;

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
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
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
    Send({MouseInput(centre, 0)});
    Sleep(30);
    Send({MouseInput(centre, MOUSEEVENTF_LEFTDOWN)});
    Sleep(30);
    Send({MouseInput(centre, MOUSEEVENTF_LEFTUP)});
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

void TypeText(const std::wstring& text) {
    for (wchar_t c : text) {
        Send({CharInput(c, false), CharInput(c, true)});
        Sleep(5);
    }
}

void Settle(HWND window, DWORD quietMs) {
    Sleep(quietMs);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &ignored);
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
    text.resize(got);
    return text;
}

// The status bar answers into a buffer of its own process: we lend it one there and read it
// back, as accessibility tools do.
std::wstring StatusPaneText(HWND statusBar) {
    DWORD processId = 0;
    GetWindowThreadProcessId(statusBar, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) return L"<no access>";
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(statusBar, SB_GETTEXTLENGTHW, 0, 0, SMTO_NORMAL, kMessageTimeoutMs,
                        &answer);
    const std::size_t length = LOWORD(answer);
    const std::size_t bytes = (length + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
    std::wstring text(length + 1, L'\0');
    if (remote != nullptr) {
        SendMessageTimeoutW(statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote),
                            SMTO_NORMAL, kMessageTimeoutMs, &answer);
        SIZE_T read = 0;
        ReadProcessMemory(process, remote, text.data(), bytes, &read);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    text.resize(length);
    return text;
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
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    if (size > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    return wide;
}

HWND FindTopLevel(DWORD processId, const wchar_t* className, const std::wstring& title) {
    for (HWND window = FindWindowExW(nullptr, nullptr, className, title.c_str()); window != nullptr;
         window = FindWindowExW(nullptr, window, className, title.c_str())) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) return window;
    }
    return nullptr;
}

}  // namespace mavo::e2e
