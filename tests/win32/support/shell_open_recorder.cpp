/*
 * Registers a recorder program as the shell's command for http and https, then polls for the file
 * in which an opened address arrives. The constructor saves the existing commands before replacing
 * them, and the destructor writes the saved ones back. NextAddress consumes one record per call,
 * so opens should be made and read one at a time.
 */
#include "shell_open_recorder.h"

#include <fstream>
#include <iterator>

#include "runtime/win32/gbk.h"

namespace mavo::test {

namespace {

std::wstring CommandKey(const wchar_t* scheme) {
    return std::wstring(scheme) + L"\\shell\\open\\command";
}

std::optional<std::wstring> ReadCommand(const wchar_t* scheme) {
    wchar_t value[2048];
    // The size is in bytes, 4096 here, and a value that does not fit makes the call fail, which
    // reads as no command.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, CommandKey(scheme).c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

bool WriteCommand(const wchar_t* scheme, const std::wstring& command) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, CommandKey(scheme).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The byte count includes the terminating null: a command of 10 characters is stored as 22
    // bytes.
    const LONG set =
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // Keeps the last backslash: "C:\t\a.exe" gives "C:\t\" plus the name. Without a backslash,
    // npos + 1 wraps to 0 and the name stands alone.
    return folder.substr(0, folder.rfind(L'\\') + 1) + name;
}

// In the prefix's own temporary folder and named for this process: test programs of other bench
// slots run beside this one and share the build folder.
std::wstring RecordFileOfThisProcess() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"url_record-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
}

}  // namespace

ShellOpenRecorder::ShellOpenRecorder()
    : recorder_(BesideThisProgram(L"url_recorder.exe")), record_(RecordFileOfThisProcess()) {
    oldHttp_ = ReadCommand(L"http");
    oldHttps_ = ReadCommand(L"https");
    // A file left under the same process id would otherwise be taken for the first open.
    DeleteFileW(record_.c_str());
    // Processes started from this one inherit the variable, and with it the record's path.
    SetEnvironmentVariableW(L"MAVO_URL_RECORD", record_.c_str());
    const std::wstring command = L"\"" + recorder_ + L"\" %1";
    // The file check comes first, so without the recorder program neither handler is changed and
    // ready() stays false.
    ready_ = GetFileAttributesW(recorder_.c_str()) != INVALID_FILE_ATTRIBUTES &&
             WriteCommand(L"http", command) && WriteCommand(L"https", command);
}

ShellOpenRecorder::~ShellOpenRecorder() {
    if (oldHttp_) WriteCommand(L"http", *oldHttp_);
    if (oldHttps_) WriteCommand(L"https", *oldHttps_);
    DeleteFileW(record_.c_str());
}

std::optional<std::string> ShellOpenRecorder::NextAddress(DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    std::string line;
    // The record appears whole, by a rename; a read that still comes back empty (the file not yet
    // readable under Wine) is tried again.
    for (;;) {
        if (GetFileAttributesW(record_.c_str()) != INVALID_FILE_ATTRIBUTES) {
            std::ifstream file(record_.c_str(), std::ios::binary);
            line.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            if (!line.empty()) break;
        }
        // Tested after the read attempt, so even a wait of 0 milliseconds looks at the file once.
        if (GetTickCount64() >= deadline) return std::nullopt;
        Sleep(20);
    }
    // Removing the record makes the next call wait for a new open instead of returning this one
    // again.
    DeleteFileW(record_.c_str());
    lastCommandLine_ = line;
    // Rebuilds the start of the registered command, quotes and space included, in GBK to match the
    // bytes in the record.
    std::string prefix = WideToGbk(recorder_);
    prefix.insert(prefix.begin(), '"');
    prefix.append("\" ");
    // A line that starts differently is returned whole, so a test comparing addresses sees what
    // really arrived.
    if (line.compare(0, prefix.size(), prefix) != 0) return line;
    return line.substr(prefix.size());
}

}  // namespace mavo::test
