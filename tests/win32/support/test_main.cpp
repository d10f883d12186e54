// The test program's entry. With --child=NAME it is not a test run but one of the small
// programs that the process tests start (child_programs.h).
#include <gtest/gtest.h>

#include "win32/support/child_programs.h"

int main(int argc, char** argv) {
    if (const int code = mavo::test::RunChildProgramIfAsked(argc, argv);
        code != mavo::test::kNoChild) {
        return code;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
