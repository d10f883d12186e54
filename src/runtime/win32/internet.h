// HTTP GET over WinINet for HttpReadFile.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace mavo {

// The whole request, name lookup, connect, send and every read together, ends this long after it
// began: the start of the program waits for the version text before its window appears, and a
// site that trickles its answer must not hold it.
constexpr DWORD kHttpDeadlineMilliseconds = 15000;

// The most of a body that is kept. The version text is a few bytes; an endless answer stops here.
constexpr std::size_t kHttpBodyLimit = 64 * 1024;

// One GET of `address` (GBK) and the bytes of the body that arrived, whatever the status, up to
// the deadline and the limit; empty when nothing arrived or the request could not be made.
std::string HttpGetBody(std::string_view address);

// Tests that wait for the deadline shorten it; the program never calls this.
void SetHttpDeadlineForTests(DWORD milliseconds);

}  // namespace mavo
