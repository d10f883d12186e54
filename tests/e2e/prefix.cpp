#include "e2e/prefix.h"

#include "e2e/program_under_test.h"
#include "e2e/user.h"

namespace mavo::e2e {

namespace {

std::wstring CommandKey(const wchar_t* scheme) {
    return std::wstring(scheme) + L"\\shell\\open\\command";
}

std::optional<std::wstring> ReadCommand(const wchar_t* scheme) {
    wchar_t value[2048];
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
    const LONG set =
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

}  // namespace

std::wstring HostsPath() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(windows, length) + L"\\system32\\drivers\\etc\\hosts";
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    return CloseHandle(file) && ok;
}

std::optional<std::string> ReadBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

std::optional<FILETIME> LastWrite(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return data.ftLastWriteTime;
}

UrlRecorder::UrlRecorder() : log_(BesideDriver(L"e2e_opened_urls.log")) {
    const std::wstring recorder = BesideDriver(L"e2e_url_recorder.exe");
    oldHttp_ = ReadCommand(L"http");
    oldHttps_ = ReadCommand(L"https");
    DeleteFileW(log_.c_str());
    const std::wstring command = L"\"" + recorder + L"\" \"" + log_ + L"\" %1";
    ready_ = GetFileAttributesW(recorder.c_str()) != INVALID_FILE_ATTRIBUTES &&
             WriteCommand(L"http", command) && WriteCommand(L"https", command);
}

UrlRecorder::~UrlRecorder() {
    if (oldHttp_) WriteCommand(L"http", *oldHttp_);
    if (oldHttps_) WriteCommand(L"https", *oldHttps_);
    DeleteFileW(log_.c_str());
}

std::vector<std::string> UrlRecorder::Opened() const {
    std::vector<std::string> lines;
    const std::optional<std::string> log = ReadBytes(log_);
    if (!log) return lines;
    std::size_t start = 0;
    for (std::size_t end; (end = log->find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(log->substr(start, end - start));
    return lines;
}

std::vector<std::string> UrlRecorder::WaitForOpened(std::size_t count, DWORD timeoutMs) const {
    std::vector<std::string> opened;
    WaitFor(
        [&] {
            opened = Opened();
            return opened.size() >= count;
        },
        timeoutMs);
    return opened;
}

}  // namespace mavo::e2e
