// The end-to-end driver: GoogleTest scenarios against MavoHosts.exe beside it; with --bench the
// benchmark (bench.h), with --pose the states for the README's pictures (pose.h).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "e2e/bench.h"
#include "e2e/pose.h"
#include "e2e/prefix.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bench") == 0) return mavo::e2e::RunBench(argc, argv);
        if (std::strcmp(argv[i], "--pose") == 0) return mavo::e2e::RunPose(argc, argv);
    }
    // The scenarios overwrite the prefix's hosts file; it gets its bytes back at the end.
    const std::optional<std::string> hosts = mavo::e2e::ReadBytes(mavo::e2e::HostsPath());
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (hosts) mavo::e2e::WriteBytes(mavo::e2e::HostsPath(), *hosts);
    return result;
}
