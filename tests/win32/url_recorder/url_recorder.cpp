// Stands in for the browser in the tests: registered as the http handler of the test prefix, it
// writes the command line the shell gave it, as GBK bytes, to the file named by
// MAVO_URL_RECORD, so a test can see exactly which address was opened.
#include <windows.h>

#include <string>

#include "runtime/win32/gbk.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t target[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"MAVO_URL_RECORD", target, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::string line = mavo::WideToGbk(GetCommandLineW());

    // Written beside the target and then renamed, so the test never reads half a record.
    const std::wstring partial = std::wstring(target) + L".partial";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return MoveFileExW(partial.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
