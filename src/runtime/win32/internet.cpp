#include "runtime/win32/internet.h"

#include <wininet.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/win32/gbk.h"
#include "runtime/win32/http_address.h"
#include "runtime/win32/win32_platform.h"

namespace mavo {

namespace {

constexpr wchar_t kUserAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr DWORD kChunkWithoutLength = 10240;
constexpr DWORD kLargestChunk = 102400;

DWORD g_timeout = kHttpTimeoutMilliseconds;

class InternetHandle {
  public:
    explicit InternetHandle(HINTERNET handle = nullptr) : handle_(handle) {}
    ~InternetHandle() {
        if (handle_ != nullptr) InternetCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;

    void reset(HINTERNET handle) {
        if (handle_ != nullptr) InternetCloseHandle(handle_);
        handle_ = handle;
    }
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    HINTERNET handle_;
};

// One Internet handle for the whole run, opened at the first request. The preconfigured access
// type makes WinINet apply the system's own proxy settings to every request; we set none.
HINTERNET Session() {
    static InternetHandle session;
    if (!session) {
        session.reset(InternetOpenW(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    }
    return session.get();
}

void SetNumberOption(HINTERNET handle, DWORD option, DWORD value) {
    InternetSetOptionW(handle, option, &value, sizeof value);
}

// On the Internet handle they reach the connection that WinINet makes; Wine only applies them to
// the socket when the request handle carries them as well.
void SetTimeouts(HINTERNET handle) {
    SetNumberOption(handle, INTERNET_OPTION_CONNECT_TIMEOUT, g_timeout);
    SetNumberOption(handle, INTERNET_OPTION_SEND_TIMEOUT, g_timeout);
    SetNumberOption(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, g_timeout);
}

void SetEmptyTextOption(HINTERNET handle, DWORD option) {
    wchar_t empty[] = L"";
    InternetSetOptionW(handle, option, empty, 0);
}

// Content-Length plus one, so that the read that finds the end comes right after the body; a
// missing or unusable length reads in small steps.
DWORD ChunkSize(HINTERNET request) {
    DWORD length = 0;
    DWORD size = sizeof length;
    if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size,
                        nullptr) ||
        static_cast<std::int32_t>(length) <= 0) {
        return kChunkWithoutLength;
    }
    return std::min<DWORD>(length, kLargestChunk - 1) + 1;
}

// A read that fails midway ends the body there, and what arrived until then is kept: that
// includes what the failing read itself delivered, since a time-out in the middle of a chunk
// reports the bytes it had already put into the buffer.
std::string ReadBody(HINTERNET request) {
    std::string body;
    std::vector<char> chunk(ChunkSize(request));
    for (;;) {
        DWORD received = 0;
        const BOOL read =
            InternetReadFile(request, chunk.data(), static_cast<DWORD>(chunk.size()), &received);
        body.append(chunk.data(), std::min<std::size_t>(received, chunk.size()));
        if (!read || received == 0) break;
    }
    return body;
}

}  // namespace

void SetHttpTimeoutForTests(DWORD milliseconds) {
    g_timeout = milliseconds;
}

std::string HttpGetBody(std::string_view address) {
    if (address.empty()) return {};
    const std::optional<HttpAddress> split = SplitHttpAddress(GbkToWide(address));
    if (!split) return {};
    HINTERNET session = Session();
    if (session == nullptr) return {};
    SetTimeouts(session);

    InternetHandle connection(InternetConnectW(
        session, split->host.c_str(), split->port,
        split->userName.empty() ? nullptr : split->userName.c_str(),
        split->password.empty() ? nullptr : split->password.c_str(), INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return {};

    const wchar_t* acceptTypes[] = {L"*/*", nullptr};
    DWORD flags =
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
    if (split->secure) flags |= INTERNET_FLAG_SECURE;
    InternetHandle request(HttpOpenRequestW(connection.get(), L"GET", split->path.c_str(),
                                            L"HTTP/1.0", nullptr, acceptTypes, flags, 0));
    if (!request) return {};
    SetTimeouts(request.get());
    // We have no proxy account of our own; a preconfigured proxy gets no credentials from us.
    SetEmptyTextOption(request.get(), INTERNET_OPTION_PROXY_USERNAME);
    SetEmptyTextOption(request.get(), INTERNET_OPTION_PROXY_PASSWORD);

    if (!HttpSendRequestW(request.get(), L"Accept: */*", static_cast<DWORD>(-1), nullptr, 0)) {
        return {};
    }
    return ReadBody(request.get());
}

ByteSet* Win32Platform::HttpReadFile(std::string_view address) {
    const std::string body = HttpGetBody(address);
    if (body.empty()) return nullptr;
    return NewByteSet(body.data(), body.size());
}

}  // namespace mavo
