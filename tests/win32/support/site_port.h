// The port of the version and tutorial site that this build was made with, for the tests and
// the end-to-end driver that serve that site themselves on this machine.
#pragma once

#include <cstdlib>
#include <cstring>

#include "build_settings.h"

namespace mavo::test {

// PORT when the build's site host is 127.0.0.1:PORT; 0 when it points elsewhere.
inline int SitePort() {
    constexpr char kLoopbackPrefix[] = "127.0.0.1:";
    const char* host = MAVO_SITE_HOST;
    if (std::strncmp(host, kLoopbackPrefix, sizeof kLoopbackPrefix - 1) != 0) return 0;
    return std::atoi(host + sizeof kLoopbackPrefix - 1);
}

}  // namespace mavo::test
