# Windows builds: the real Win32 backend, the executable, and the tests that run under Wine.
# Test programs built for Windows run through the Wine bench.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tool/wine-exec)
file(GLOB MAVO_WIN32_SOURCES CONFIGURE_DEPENDS src/runtime/win32/*.cpp)
add_library(mavo_win32 STATIC ${MAVO_WIN32_SOURCES})
mavo_target(mavo_win32)
target_compile_definitions(mavo_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(mavo_win32 PUBLIC mavo_runtime
    comctl32 ole32 oleaut32 uuid wininet shell32 advapi32 user32 gdi32 kernel32)

# Tests of the real backend, run under Wine.
file(GLOB MAVO_WIN32_TESTS CONFIGURE_DEPENDS tests/win32/*.cpp)
if(MAVO_WIN32_TESTS)
    add_executable(win32_tests ${MAVO_WIN32_TESTS})
    mavo_target(win32_tests)
    target_link_libraries(win32_tests PRIVATE mavo_program mavo_win32 GTest::gtest_main)
    add_test(NAME win32_tests COMMAND win32_tests)
endif()
