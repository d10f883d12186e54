// HttpReadFile over WinINet against our own server on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>

#include "app/program_start.h"
#include "runtime/value.h"
#include "runtime/win32/http_address.h"
#include "runtime/win32/internet.h"
#include "win32/support/test_http_server.h"
#include "win32/support/win32_app.h"

namespace mavo::test {
namespace {

struct BodyCase {
    const char* name;
    std::string response;
    std::string expected;
};

std::string Bytes(const char* bytes, std::size_t length) {
    return std::string(bytes, length);
}

std::string LargeBody(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + i / 251);
    return body;
}

TEST(HttpReadFile, BodiesArriveByteForByteWhateverTheStatus) {
    const std::string limit = LargeBody(kHttpBodyLimit);
    const std::string large = LargeBody(1024 * 1024 + 17);
    const std::vector<BodyCase> cases = {
        {"one", HttpResponse("1"), "1"},
        {"one with cr lf", HttpResponse("1\r\n"), "1\r\n"},
        {"leading space", HttpResponse(" 1"), " 1"},
        {"leading zero", HttpResponse("01"), "01"},
        {"nul inside", HttpResponse(Bytes("1\0more", 6)), Bytes("1\0more", 6)},
        {"nul first",
         HttpResponse(Bytes("\0"
                            "1",
                            2)),
         Bytes("\0"
               "1",
               2)},
        {"empty body", HttpResponse(""), ""},
        {"error page",
         HttpResponse("<html><body>404 Not Found</body></html>", true, "404 Not Found"),
         "<html><body>404 Not Found</body></html>"},
        {"server error", HttpResponse("oops", true, "500 Internal Server Error"), "oops"},
        {"cut short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\npart of it", "part of it"},
        {"exactly the limit", HttpResponse(limit), limit},
        {"the limit without length", HttpResponse(limit, false), limit},
        {"about a megabyte: its start", HttpResponse(large), large.substr(0, kHttpBodyLimit)},
        {"megabyte without length: its start", HttpResponse(large, false),
         large.substr(0, kHttpBodyLimit)},
        {"no length", HttpResponse("abc", false), "abc"},
        {"length zero", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", ""},
        {"length not a number", "HTTP/1.0 200 OK\r\nContent-Length: x\r\n\r\nabc", "abc"},
    };
    for (const BodyCase& c : cases) {
        TestHttpServer server;
        ASSERT_TRUE(server.listening());
        server.Answer({c.response});
        const std::string body = HttpGetBody(server.Address("/soft/othost/othost.txt"));
        EXPECT_EQ(c.expected.size(), body.size()) << c.name;
        EXPECT_TRUE(c.expected == body) << c.name;
        EXPECT_EQ(1u, server.Requests().size()) << c.name;
    }
}

TEST(HttpReadFile, TheRequestGoesOutAsHttp10GetWithOurAgentAndAccept) {
    TestHttpServer server;
    server.Answer({HttpResponse("1")});
    ASSERT_EQ("1", HttpGetBody(server.Address("/soft/othost/othost.txt")));
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    const std::string& request = requests[0];
    EXPECT_EQ(0u, request.find("GET /soft/othost/othost.txt HTTP/1.0\r\n")) << request;
    EXPECT_NE(
        std::string::npos,
        request.find("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"))
        << request;
    EXPECT_NE(std::string::npos, request.find("\r\nAccept: */*\r\n")) << request;
    EXPECT_EQ(request.find("Accept:"), request.rfind("Accept:")) << "one Accept line\n" << request;
    EXPECT_NE(std::string::npos,
              request.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port())))
        << request;
    EXPECT_NE(std::string::npos, request.find("no-cache")) << request;
    std::printf("%s", request.c_str());
}

TEST(HttpReadFile, AFragmentIsNeverSentAndAQueryIs) {
    TestHttpServer server;
    server.Answer({HttpResponse("x")});
    EXPECT_EQ("x", HttpGetBody(server.Address("/a/b?x=1&y=%41#frag?z")));
    EXPECT_EQ("x", HttpGetBody(server.Address("/c#")));
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(0u, requests[0].find("GET /a/b?x=1&y=%41 HTTP/1.0\r\n")) << requests[0];
    EXPECT_EQ(0u, requests[1].find("GET /c HTTP/1.0\r\n")) << requests[1];
}

TEST(HttpReadFile, NothingListeningGivesNothing) {
    std::uint16_t port = 0;
    {
        TestHttpServer server;
        port = server.port();
    }
    EXPECT_EQ("",
              HttpGetBody("http://127.0.0.1:" + std::to_string(port) + "/soft/othost/othost.txt"));
}

TEST(HttpReadFile, AddressesThatCannotBeFetchedGiveNothing) {
    for (const char* address : {"", "#", "#http://127.0.0.1/", "not an address", "http://"}) {
        EXPECT_EQ("", HttpGetBody(address)) << address;
    }
}

TEST(HttpReadFile, TheSameInternetHandleServesRequestAfterRequest) {
    TestHttpServer server;
    server.Answer({HttpResponse("first")});
    server.Answer({HttpResponse("second")});
    EXPECT_EQ("first", HttpGetBody(server.Address("/one")));
    EXPECT_EQ("second", HttpGetBody(server.Address("/two")));
    EXPECT_EQ(2u, server.Requests().size());
}

// The server keeps silent far longer than the deadline: the request must have given up while the
// server was still stalling, with what came before the stall.
TEST(HttpReadFile, AStalledServerEndsAtTheDeadline) {
    SetHttpDeadlineForTests(1000);
    {
        TestHttpServer server;
        server.Answer({"", 60000});
        EXPECT_EQ("", HttpGetBody(server.Address("/soft/othost/othost.txt")));
        EXPECT_TRUE(server.Stalling());
    }
    {
        TestHttpServer server;
        server.Answer({"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nhalf", 60000});
        EXPECT_EQ("half", HttpGetBody(server.Address("/soft/othost/othost.txt")));
        EXPECT_TRUE(server.Stalling());
    }
    SetHttpDeadlineForTests(kHttpDeadlineMilliseconds);
}

// One byte every 200 ms defeats any time-out of a single call; the one deadline of the whole
// request ends it with the bytes that came until then, and the next request is served as usual.
TEST(HttpReadFile, ATrickleEndsAtTheDeadlineWithTheBytesThatCame) {
    constexpr DWORD kDeadline = 3000;
    SetHttpDeadlineForTests(kDeadline);
    for (const bool withLength : {false, true}) {
        SCOPED_TRACE(withLength ? "with a Content-Length" : "without a Content-Length");
        TestHttpServer server;
        std::string head = "HTTP/1.0 200 OK\r\n";
        if (withLength) head += "Content-Length: 1000000\r\n";
        server.Answer({head + "\r\nv", 0, 200});
        const ULONGLONG start = GetTickCount64();
        const std::string body = HttpGetBody(server.Address("/soft/othost/othost.txt"));
        const ULONGLONG elapsed = GetTickCount64() - start;
        EXPECT_GE(elapsed, kDeadline - 100);
        EXPECT_LT(elapsed, kDeadline + 2000) << "the deadline must end the trickle";
        ASSERT_GE(body.size(), 2u) << "the first byte and some of the trickle";
        EXPECT_EQ('v', body[0]);
        EXPECT_EQ(std::string(body.size() - 1, 'x'), body.substr(1));
        EXPECT_LE(body.size() - 1, server.TailBytesSent());
    }
    SetHttpDeadlineForTests(kHttpDeadlineMilliseconds);
    TestHttpServer server;
    server.Answer({HttpResponse("1")});
    EXPECT_EQ("1", HttpGetBody(server.Address("/soft/othost/othost.txt")));
}

// A body that never ends stops at the limit, whatever its Content-Length says.
TEST(HttpReadFile, AnEndlessBodyStopsAtTheLimit) {
    for (const char* length : {"", "Content-Length: 100000000\r\n", "Content-Length: 70000\r\n"}) {
        SCOPED_TRACE(length);
        TestHttpServer server;
        server.Answer({std::string("HTTP/1.0 200 OK\r\n") + length + "\r\n", 0, 0, true});
        const std::string body = HttpGetBody(server.Address("/soft/othost/othost.txt"));
        EXPECT_EQ(kHttpBodyLimit, body.size());
        EXPECT_EQ(std::string(kHttpBodyLimit, 'x'), body);
    }
}

TEST(HttpReadFile, TheProgramsOwnDeadlineEndsAStall) {
    TestHttpServer server;
    server.Answer({"", 120000});
    EXPECT_EQ("", HttpGetBody(server.Address("/soft/othost/othost.txt")));
    EXPECT_TRUE(server.Stalling());
}

TEST(HttpReadFile, ThePlatformHandsOutANewByteSetOrNothing) {
    Win32App app(kProgramData.forms, kProgramData.declaredFunctions);
    TestHttpServer server;
    server.Answer({HttpResponse(std::string("1\0x", 3))});
    server.Answer({HttpResponse("")});
    const std::size_t liveBefore = LiveValueCount();
    ByteSet* body = app.platform().HttpReadFile(server.Address("/soft/othost/othost.txt"));
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(3, body->size);
    EXPECT_EQ(std::string("1\0x", 3), std::string(reinterpret_cast<const char*>(BytesOf(body)), 3));
    EXPECT_EQ(liveBefore + 1, LiveValueCount());
    FreeValue(body);
    EXPECT_EQ(nullptr, app.platform().HttpReadFile(server.Address("/soft/othost/othost.txt")));
    EXPECT_EQ(nullptr, app.platform().HttpReadFile(""));
    EXPECT_EQ(liveBefore, LiveValueCount());
}

struct SplitCase {
    const wchar_t* address;
    bool secure;
    const wchar_t* host;
    INTERNET_PORT port;
    const wchar_t* user;
    const wchar_t* password;
    const wchar_t* path;
};

TEST(SplitHttpAddress, PartsComeOutAsWrittenWithoutTheFragment) {
    const SplitCase cases[] = {
        {L"http://127.0.0.1:47801/soft/othost/othost.txt", false, L"127.0.0.1", 47801, L"", L"",
         L"/soft/othost/othost.txt"},
        {L"http://example.invalid/", false, L"example.invalid", 80, L"", L"", L"/"},
        {L"https://example.invalid/a", true, L"example.invalid", 443, L"", L"", L"/a"},
        {L"https://example.invalid:8443/a", true, L"example.invalid", 8443, L"", L"", L"/a"},
        {L"http://me:secret@example.invalid/x", false, L"example.invalid", 80, L"me", L"secret",
         L"/x"},
        {L"http://h.invalid/a%20b%41", false, L"h.invalid", 80, L"", L"", L"/a%20b%41"},
        {L"http://h.invalid/a b\"c", false, L"h.invalid", 80, L"", L"", L"/a b\"c"},
        {L"http://h.invalid/p?x=1#y", false, L"h.invalid", 80, L"", L"", L"/p?x=1"},
        {L"http://h.invalid/p#y?x=1", false, L"h.invalid", 80, L"", L"", L"/p"},
    };
    for (const SplitCase& c : cases) {
        const std::optional<HttpAddress> split = SplitHttpAddress(c.address);
        ASSERT_TRUE(split.has_value()) << c.address;
        EXPECT_EQ(c.secure, split->secure) << c.address;
        EXPECT_EQ(std::wstring(c.host), split->host) << c.address;
        EXPECT_EQ(c.port, split->port) << c.address;
        EXPECT_EQ(std::wstring(c.user), split->userName) << c.address;
        EXPECT_EQ(std::wstring(c.password), split->password) << c.address;
        EXPECT_EQ(std::wstring(c.path), split->path) << c.address;
    }
}

TEST(SplitHttpAddress, WhatCannotBeSplitGivesNothing) {
    for (const wchar_t* address : {L"", L"#", L"#http://h.invalid/", L"no scheme here"}) {
        EXPECT_FALSE(SplitHttpAddress(address).has_value()) << address;
    }
}

}  // namespace
}  // namespace mavo::test
