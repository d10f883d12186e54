// Stands in for the browser in the end-to-end runs. Registered as the http handler of the
// prefix with the command line `"recorder" "LOG" %1`, it appends the address that the shell
// passed (everything after the log path) as one UTF-8 line to LOG.
#include <windows.h>

#include <shellapi.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 2) return 1;
    const std::wstring log = arguments[1];
    LocalFree(arguments);

    // The address as the shell wrote it: the raw rest of the command line after the log path,
    // so quotes and spaces in it are kept.
    const std::wstring line = GetCommandLineW();
    const std::size_t logAt = line.find(log);
    if (logAt == std::wstring::npos) return 1;
    std::size_t rest = logAt + log.size();
    if (rest < line.size() && line[rest] == L'"') ++rest;
    if (rest < line.size() && line[rest] == L' ') ++rest;
    const std::wstring address = line.substr(rest);

    const int size = WideCharToMultiByte(
        CP_UTF8, 0, address.data(), static_cast<int>(address.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, address.data(), static_cast<int>(address.size()), bytes.data(),
                        size, nullptr, nullptr);
    bytes += '\n';

    HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
