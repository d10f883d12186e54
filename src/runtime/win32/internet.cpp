#include "runtime/win32/internet.h"

#include <wininet.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/win32/gbk.h"
#include "runtime/win32/http_address.h"
#include "runtime/win32/scoped_handles.h"
#include "runtime/win32/win32_platform.h"

namespace mavo {

namespace {

constexpr wchar_t kUserAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr DWORD kChunkWithoutLength = 10240;
constexpr DWORD kLargestChunk = 102400;

DWORD g_deadline = kHttpDeadlineMilliseconds;

using ScopedInternet = ScopedHandle<HINTERNET, InternetCloseHandle>;
using ScopedThread = ScopedHandle<HANDLE, CloseHandle>;

// One Internet handle for the whole run, opened at the first request, on the GUI thread only.
// The preconfigured access type makes WinINet apply the system's own proxy settings to every
// request; we set none.
HINTERNET Session() {
    static ScopedInternet session;
    if (!session) {
        session.Reset(InternetOpenW(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    }
    return session.get();
}

// One request as the worker thread and the waiting GUI thread share it. The worker owns every
// WinINet handle of the request and closes them itself, also after the waiter has given up on it:
// closing them from the waiting side could race with the worker's next call on a handle value
// that WinINet has already handed to somebody else. Both hold the exchange, so whichever ends
// last frees it.
struct Exchange {
    HINTERNET session;
    HttpAddress address;
    ULONGLONG deadline;  // GetTickCount64

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;       // the worker has read all it will read
    bool abandoned = false;  // the waiter has taken the body and gone
    std::string body;
};

DWORD Remaining(const Exchange& exchange) {
    const ULONGLONG now = GetTickCount64();
    return now >= exchange.deadline ? 0 : static_cast<DWORD>(exchange.deadline - now);
}

void SetNumberOption(HINTERNET handle, DWORD option, DWORD value) {
    InternetSetOptionW(handle, option, &value, sizeof value);
}

// Each blocking call gets at most what is left of the deadline, so that a worker the waiter gave
// up on does not linger long. Wine applies the time-outs to the socket only when the request
// handle carries them.
void SetTimeouts(HINTERNET handle, DWORD milliseconds) {
    SetNumberOption(handle, INTERNET_OPTION_CONNECT_TIMEOUT, milliseconds);
    SetNumberOption(handle, INTERNET_OPTION_SEND_TIMEOUT, milliseconds);
    SetNumberOption(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, milliseconds);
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

// Appends what a read delivered, unless the waiter is gone; false when reading should stop.
bool Deliver(Exchange& exchange, const char* bytes, std::size_t count) {
    std::lock_guard lock(exchange.mutex);
    if (exchange.abandoned) return false;
    count = std::min(count, kHttpBodyLimit - exchange.body.size());
    exchange.body.append(bytes, count);
    return exchange.body.size() < kHttpBodyLimit;
}

// Waits for data, then reads no more than has arrived, so that every byte is in the body as soon
// as it came and a slow trickle never sits inside one long read. A read that fails ends the body
// there and adds nothing: its count means something only on success.
void ReadBody(Exchange& exchange, HINTERNET request) {
    std::vector<char> chunk(ChunkSize(request));
    for (;;) {
        const DWORD remaining = Remaining(exchange);
        if (remaining == 0) return;
        SetNumberOption(request, INTERNET_OPTION_RECEIVE_TIMEOUT, remaining);
        DWORD available = 0;
        if (!InternetQueryDataAvailable(request, &available, 0, 0) || available == 0) return;
        DWORD received = 0;
        const auto wanted = std::min<DWORD>(available, static_cast<DWORD>(chunk.size()));
        if (!InternetReadFile(request, chunk.data(), wanted, &received) || received == 0) return;
        if (!Deliver(exchange, chunk.data(), std::min<std::size_t>(received, wanted))) return;
    }
}

void Fetch(Exchange& exchange, ScopedInternet& connection, ScopedInternet& request) {
    const HttpAddress& split = exchange.address;
    connection.Reset(InternetConnectW(exchange.session, split.host.c_str(), split.port,
                                      split.userName.empty() ? nullptr : split.userName.c_str(),
                                      split.password.empty() ? nullptr : split.password.c_str(),
                                      INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return;

    const wchar_t* acceptTypes[] = {L"*/*", nullptr};
    DWORD flags =
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
    if (split.secure) flags |= INTERNET_FLAG_SECURE;
    request.Reset(HttpOpenRequestW(connection.get(), L"GET", split.path.c_str(), L"HTTP/1.0",
                                   nullptr, acceptTypes, flags, 0));
    if (!request) return;
    SetTimeouts(request.get(), std::max<DWORD>(Remaining(exchange), 1));
    // We have no proxy account of our own; a preconfigured proxy gets no credentials from us.
    SetEmptyTextOption(request.get(), INTERNET_OPTION_PROXY_USERNAME);
    SetEmptyTextOption(request.get(), INTERNET_OPTION_PROXY_PASSWORD);

    if (!HttpSendRequestW(request.get(), L"Accept: */*", static_cast<DWORD>(-1), nullptr, 0)) {
        return;
    }
    ReadBody(exchange, request.get());
}

DWORD WINAPI RunExchange(void* parameter) {
    const std::shared_ptr<Exchange> exchange(std::move(*std::unique_ptr<std::shared_ptr<Exchange>>(
        static_cast<std::shared_ptr<Exchange>*>(parameter))));
    ScopedInternet connection, request;
    Fetch(*exchange, connection, request);
    // The waiter may go before the handles close: closing a request whose answer is not over can
    // take a while, since WinINet may read the rest of it first.
    {
        std::lock_guard lock(exchange->mutex);
        exchange->done = true;
    }
    exchange->finished.notify_all();
    return 0;
}

// Starts the worker, which keeps its own share of the exchange; false when no thread could be
// had.
bool StartWorker(const std::shared_ptr<Exchange>& exchange) {
    auto share = std::make_unique<std::shared_ptr<Exchange>>(exchange);
    ScopedThread thread(CreateThread(nullptr, 0, RunExchange, share.get(), 0, nullptr));
    if (!thread) return false;
    share.release();  // the thread owns it now
    return true;
}

}  // namespace

void SetHttpDeadlineForTests(DWORD milliseconds) {
    g_deadline = milliseconds;
}

// WinINet's calls block, and a time-out of their own applies to one call at a time, which a
// steady trickle or a slow name lookup defeats. So the request runs on a worker thread while this
// thread waits for it until the deadline at most, and then takes what has arrived.
std::string HttpGetBody(std::string_view address) {
    if (address.empty()) return {};
    std::optional<HttpAddress> split = SplitHttpAddress(GbkToWide(address));
    if (!split) return {};
    const ULONGLONG start = GetTickCount64();
    HINTERNET session = Session();
    if (session == nullptr) return {};
    SetTimeouts(session, g_deadline);

    auto exchange = std::make_shared<Exchange>();
    exchange->session = session;
    exchange->address = std::move(*split);
    exchange->deadline = start + g_deadline;
    if (!StartWorker(exchange)) return {};

    std::unique_lock lock(exchange->mutex);
    exchange->finished.wait_for(lock, std::chrono::milliseconds(Remaining(*exchange)),
                                [&] { return exchange->done; });
    exchange->abandoned = true;
    return std::move(exchange->body);
}

ByteSet* Win32Platform::HttpReadFile(std::string_view address) {
    const std::string body = HttpGetBody(address);
    if (body.empty()) return nullptr;
    return NewByteSet(body.data(), body.size());
}

}  // namespace mavo
