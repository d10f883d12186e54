/*
 * Collects top-level windows by class and exact title, then keeps those owned by one process.
 */
#include "win32/support/find_window.h"

namespace mavo::test {

std::vector<HWND> TopLevelsOf(DWORD processId, const wchar_t* className,
                              const std::wstring& title) {
    std::vector<HWND> found;
    // Each search resumes behind the window found last, so a match from another process is passed
    // over and does not end the walk.
    for (HWND window = FindWindowExW(nullptr, nullptr, className, title.c_str()); window != nullptr;
         window = FindWindowExW(nullptr, window, className, title.c_str())) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) found.push_back(window);
    }
    return found;
}

HWND FindTopLevel(DWORD processId, const wchar_t* className, const std::wstring& title) {
    const std::vector<HWND> found = TopLevelsOf(processId, className, title);
    return found.empty() ? nullptr : found.front();
}

}  // namespace mavo::test
