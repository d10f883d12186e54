// The end-to-end driver: GoogleTest scenarios against MavoHosts.exe beside it, or with --bench
// the benchmark (bench.h).
#include <gtest/gtest.h>

#include <cstring>

#include "e2e/bench.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bench") == 0) return mavo::e2e::RunBench(argc, argv);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
