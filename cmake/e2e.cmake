# The end-to-end driver: a Windows program that starts MavoHosts.exe beside it under Wine and
# works it from outside (tests/e2e/run), and its benchmark mode (tool/bench). It is not a ctest
# test: it needs a build whose site host is the driver's own 127.0.0.1 server (win64-test,
# win32-test).
# It shares the Wine tests' message-box reader and their url_recorder, which stands in for the
# browser.
file(GLOB MAVO_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
add_executable(e2e_tests ${MAVO_E2E_SOURCES} tests/win32/support/message_box_watcher.cpp
    tests/win32/support/shell_open_recorder.cpp tests/win32/support/send_input.cpp
    tests/win32/support/window_text.cpp tests/win32/support/find_window.cpp)
mavo_windows_target(e2e_tests)
target_compile_definitions(e2e_tests PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_include_directories(e2e_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(e2e_tests PRIVATE mavo_program mavo_win32 GTest::gtest ws2_32 psapi)
target_link_options(e2e_tests PRIVATE -static)
add_dependencies(e2e_tests MavoHosts url_recorder)

