# The end-to-end driver: a Windows program that starts MavoHosts.exe beside it under Wine and
# works it from outside (tests/e2e/run), and its benchmark mode (tool/bench). It is not a ctest
# test: it needs the build whose site host is the driver's own 127.0.0.1 server (win64-test).
file(GLOB MAVO_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
list(FILTER MAVO_E2E_SOURCES EXCLUDE REGEX "/url_recorder\\.cpp$")
add_executable(e2e_tests ${MAVO_E2E_SOURCES} tests/win32/support/message_box_watcher.cpp)
mavo_windows_target(e2e_tests)
target_compile_definitions(e2e_tests PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_include_directories(e2e_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(e2e_tests PRIVATE mavo_program GTest::gtest ws2_32 psapi comctl32)
target_link_options(e2e_tests PRIVATE -static)
add_dependencies(e2e_tests MavoHosts e2e_url_recorder)

# Stands in for the browser: the driver registers it as the prefix's http handler.
add_executable(e2e_url_recorder WIN32 tests/e2e/url_recorder.cpp)
mavo_windows_target(e2e_url_recorder)
target_compile_definitions(e2e_url_recorder PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
target_link_options(e2e_url_recorder PRIVATE -municode -static)
target_link_libraries(e2e_url_recorder PRIVATE shell32)
