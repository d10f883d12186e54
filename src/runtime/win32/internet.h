// HTTP GET over WinINet for HttpReadFile.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace mavo {

// The connect, send and receive time-out of every request: a dead or stalled site must not hold
// the start of the program, which waits for the version text before its window appears.
constexpr DWORD kHttpTimeoutMilliseconds = 10000;

// One GET of `address` (GBK) and every byte of the body that arrived, whatever the status; empty
// when nothing arrived or the request could not be made.
std::string HttpGetBody(std::string_view address);

// Tests that wait for a time-out shorten it; the program never calls this.
void SetHttpTimeoutForTests(DWORD milliseconds);

}  // namespace mavo
