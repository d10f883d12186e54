/*
 * Runs a polling thread that finds a dialog by process and caption, copies what it shows into
 * seen_, and then answers it with posted messages. The reading comes before the answer because the
 * answer may destroy the box. Wait joins the thread before it copies seen_, so the caller gets the
 * finished result, or found == false after a time-out.
 */
#include "win32/support/message_box_watcher.h"

#include <cwchar>

#include "win32/support/find_window.h"

namespace mavo::test {

namespace {

std::wstring TextOf(HWND window) {
    wchar_t buffer[4096];
    const int length = GetWindowTextW(window, buffer, 4096);
    return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64];
    const int length = GetClassNameW(window, name, 64);
    return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Gives 0 for the answers that are not a button press; Answer relies on that to fall through to
// its Escape and CloseBox branches, and does nothing for None.
int ButtonId(BoxAnswer answer) {
    switch (answer) {
        case BoxAnswer::Ok:
            return IDOK;
        case BoxAnswer::Cancel:
            return IDCANCEL;
        case BoxAnswer::Yes:
            return IDYES;
        case BoxAnswer::No:
            return IDNO;
        default:
            return 0;
    }
}

void Answer(HWND box, BoxAnswer answer) {
    if (const int id = ButtonId(answer)) {
        // Posted rather than sent, so this thread does not wait while the box handles the click
        // and closes.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
    } else if (answer == BoxAnswer::Escape) {
        GUITHREADINFO info{};
        // GetGUIThreadInfo fails unless cbSize is set; the zeroed hwndFocus then stays null and
        // the key goes to the box itself.
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
        HWND target = info.hwndFocus != nullptr ? info.hwndFocus : box;
        PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        // Both values carry repeat count 1 and scan code 1 (Esc); the key-up adds the top two
        // bits, for "was down" and "being released".
        PostMessageW(target, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
    } else if (answer == BoxAnswer::CloseBox) {
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

}  // namespace

HWND FindMessageBox(DWORD processId, const std::wstring& caption) {
    return FindTopLevel(processId, L"#32770", caption);
}

SeenBox ReadMessageBox(HWND box) {
    SeenBox seen;
    if (box == nullptr) return seen;
    seen.found = true;
    seen.caption = TextOf(box);
    seen.style = GetWindowLongPtrW(box, GWL_STYLE);
    seen.owner = GetWindow(box, GW_OWNER);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = ClassOf(child);
        if (_wcsicmp(kind.c_str(), L"Button") == 0) {
            seen.buttons.push_back(TextOf(child));
        } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            // The static's type is a number in the low bits, not a flag: SS_ICON is 3, so a bare
            // bit test would also match SS_CENTER, which is 1.
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.hasErrorIcon = true;
            } else {
                // The message is the static with the longest text.
                const std::wstring text = TextOf(child);
                if (text.size() > seen.text.size()) seen.text = text;
            }
        }
    }
    return seen;
}

MessageBoxWatcher::MessageBoxWatcher(DWORD processId, std::wstring caption, BoxAnswer answer,
                                     DWORD timeoutMs)
    : thread_(&MessageBoxWatcher::Run, this, processId, std::move(caption), answer, timeoutMs) {}

MessageBoxWatcher::~MessageBoxWatcher() {
    if (thread_.joinable()) thread_.join();
}

SeenBox MessageBoxWatcher::Wait() {
    // A joined thread is no longer joinable, so a second Wait, or the destructor after it, skips
    // the join.
    if (thread_.joinable()) thread_.join();
    return seen_;
}

void MessageBoxWatcher::Run(DWORD processId, std::wstring caption, BoxAnswer answer,
                            DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < deadline) {
        if (HWND box = FindMessageBox(processId, caption)) {
            Sleep(100);  // let the box finish its set-up (focus, default button)
            seen_ = ReadMessageBox(box);
            Answer(box, answer);
            return;
        }
        Sleep(20);
    }
}

}  // namespace mavo::test
