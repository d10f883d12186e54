// Top-level windows of one process. A test looks only at the windows of the process it started
// (or of its own): a window that an earlier test's program left on the same display, with the
// same class and title, is never taken for the one the test waits for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mavo::test {

// The top-level windows of process `processId` with this class (null: any) and title.
std::vector<HWND> TopLevelsOf(DWORD processId, const wchar_t* className, const std::wstring& title);
// The first of them, or null.
HWND FindTopLevel(DWORD processId, const wchar_t* className, const std::wstring& title);

}  // namespace mavo::test
