#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/win32/files_testing.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/win32_platform.h"

namespace mavo {

namespace {

files_testing::AfterTemporaryWritten afterTemporaryWritten = nullptr;

class ScopedFile {
  public:
    explicit ScopedFile(HANDLE handle) : handle_(handle) {}
    ~ScopedFile() { Close(); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closing can fail (a delayed write error surfaces here), so it is a result of its own.
    bool Close() {
        if (!valid()) return true;
        const bool closed = CloseHandle(handle_) != FALSE;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_;
};

// A temporary file that goes away unless it was moved into place.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    ~TemporaryFile() {
        if (!path_.empty()) DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates a new, empty file in `folder` (ending with a separator) that nobody else may open.
    HANDLE Create(const std::wstring& folder) {
        const std::wstring stem = folder + L"~mavo-hosts-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetTickCount64());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::wstring path = stem + L"-" + std::to_wstring(attempt) + L".tmp";
            HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle != INVALID_HANDLE_VALUE) {
                path_ = std::move(path);
                return handle;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) break;
        }
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring& path() const { return path_; }
    void Keep() { path_.clear(); }

  private:
    std::wstring path_;
};

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return {};
    full.resize(length);
    return full;
}

bool WriteAll(HANDLE file, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(
            std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max() / 2));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

// Whether we may replace the target: it is no folder, not read-only, we may write it, and nobody
// holds it open. The exclusive open is what an in-place write would have needed, so a file that
// such a write could not have touched stays untouched here as well.
bool TargetCanBeReplaced(const std::wstring& target, DWORD attributes) {
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
    ScopedFile probe(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    return probe.valid();
}

// Puts `replacement` in the place of the existing `target`, whose `attributes` it takes.
// ReplaceFile gives the new file the old one's security, so a hosts file that was set up with
// special rights keeps them; the attributes we set ourselves, since Wine's ReplaceFile does not
// carry them over. The old file is moved aside under a name of our own rather than dropped: when
// the last rename fails, ReplaceFile leaves it under that name, and we can put it back.
bool ReplaceExisting(const std::wstring& target, const std::wstring& replacement,
                     DWORD attributes) {
    constexpr DWORD kCarried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD carried = attributes & kCarried;
    if (!SetFileAttributesW(replacement.c_str(), carried != 0 ? carried : FILE_ATTRIBUTE_NORMAL)) {
        return false;
    }
    const std::wstring aside = replacement + L".old";
    if (ReplaceFileW(target.c_str(), replacement.c_str(), aside.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr)) {
        DeleteFileW(aside.c_str());
        return true;
    }
    if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    return false;
}

}  // namespace

namespace files_testing {

void SetAfterTemporaryWritten(AfterTemporaryWritten hook) {
    afterTemporaryWritten = hook;
}

}  // namespace files_testing

ByteSet* Win32Platform::ReadFileBytes(std::string_view path) {
    if (path.empty()) return nullptr;
    const std::wstring widePath = GbkToWide(path);
    ScopedFile file(CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return nullptr;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0) return nullptr;
    // A byte set counts its bytes in 32 bits; a longer file cannot be held.
    if (size.QuadPart > std::numeric_limits<std::int32_t>::max()) return nullptr;
    const auto length = static_cast<DWORD>(size.QuadPart);

    // The bytes go straight into the byte set, so a large file needs its memory once. A file that
    // finds no memory for its bytes reads as absent, as a file that cannot be read does, rather
    // than end the program.
    ByteSet* bytes = TryNewByteSet(length);
    if (bytes == nullptr) return nullptr;
    DWORD read = 0;
    if (!ReadFile(file.get(), BytesOf(bytes), length, &read, nullptr) || read != length) {
        FreeValue(bytes);
        return nullptr;
    }
    file.Close();
    return bytes;
}

bool Win32Platform::WriteFileBytes(std::string_view path, std::span<const unsigned char> bytes) {
    if (path.empty()) return false;
    const std::wstring target = FullPath(GbkToWide(path));
    const std::size_t separator = target.find_last_of(L"\\/");
    if (target.empty() || separator == std::wstring::npos || separator + 1 == target.size()) {
        return false;
    }

    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool targetExists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!targetExists && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    if (targetExists && !TargetCanBeReplaced(target, attributes)) return false;

    // The new content goes to a file of its own beside the target, which takes the target's name
    // in one step only once every byte is on the disk: a failure at any point before that leaves
    // the old file as it was, where writing in place would leave it cut short.
    TemporaryFile temporary;
    ScopedFile file(temporary.Create(target.substr(0, separator + 1)));
    if (!file.valid()) return false;
    if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get()) || !file.Close()) {
        return false;
    }
    if (afterTemporaryWritten != nullptr && !afterTemporaryWritten(temporary.path())) return false;

    if (targetExists) {
        if (!ReplaceExisting(target, temporary.path(), attributes)) return false;
    } else if (!MoveFileExW(temporary.path().c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return false;
    }
    temporary.Keep();
    return true;
}

}  // namespace mavo
