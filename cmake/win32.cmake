# Windows builds: the real Win32 backend, the executable, and the tests that run under Wine.
# Test programs built for Windows run through the Wine bench.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tool/wine-exec)
file(GLOB MAVO_WIN32_SOURCES CONFIGURE_DEPENDS src/runtime/win32/*.cpp)
add_library(mavo_win32 STATIC ${MAVO_WIN32_SOURCES})
mavo_target(mavo_win32)
target_compile_definitions(mavo_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(mavo_win32 PUBLIC mavo_runtime
    comctl32 ole32 oleaut32 uuid wininet shell32 advapi32 user32 gdi32 kernel32)

# --- HTTP, shell and declared-function tests -----------------------------------------------------
# url_recorder stands in for the browser: the shell tests register it as the http handler of the
# test prefix. It is placed beside internet_tests, where the tests look for it.
add_executable(url_recorder WIN32 tests/win32/url_recorder.cpp)
mavo_target(url_recorder)
target_link_libraries(url_recorder PRIVATE mavo_win32)
target_link_options(url_recorder PRIVATE -municode)

add_executable(internet_tests
    tests/win32/internet_test.cpp
    tests/win32/shell_test.cpp
    tests/win32/dll_call_test.cpp
    tests/win32/support/test_http_server.cpp
    tests/win32/support/shell_open_recorder.cpp)
mavo_target(internet_tests)
target_include_directories(internet_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/win32)
target_link_libraries(internet_tests PRIVATE mavo_program mavo_win32 GTest::gtest_main ws2_32)
add_dependencies(internet_tests url_recorder)
add_test(NAME internet_tests COMMAND internet_tests)
