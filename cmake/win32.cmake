# Windows builds: the real Win32 backend, the executable, and the tests that run under Wine.
# Test programs built for Windows run through the Wine bench.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tool/wine-exec)
file(GLOB MAVO_WIN32_SOURCES CONFIGURE_DEPENDS src/runtime/win32/*.cpp)
add_library(mavo_win32 STATIC ${MAVO_WIN32_SOURCES})
mavo_target(mavo_win32)
target_compile_definitions(mavo_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(mavo_win32 PUBLIC mavo_runtime
    comctl32 ole32 oleaut32 uuid wininet shell32 advapi32 user32 gdi32 kernel32)

# Resources: the icon, the manifest and the version block. The test program carries them too,
# so that its windows get the same icon and common controls.
enable_language(RC)
set(MAVO_RESOURCES ${PROJECT_SOURCE_DIR}/src/app/resources/mavo_hosts.rc)

# mavo_target's flags are for the C++ compiler only; windres gets none of them.
function(mavo_windows_target target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:${MAVO_CHARSET_FLAGS} ${MAVO_WARNINGS}>)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
endfunction()

add_executable(MavoHosts WIN32 src/app/win_main.cpp ${MAVO_RESOURCES})
mavo_windows_target(MavoHosts)
target_link_libraries(MavoHosts PRIVATE mavo_program mavo_win32)

# Tests against the real backend, run under Wine. Other files join by the glob.
file(GLOB MAVO_WIN32_TESTS CONFIGURE_DEPENDS tests/win32/*.cpp tests/win32/support/*.cpp)
add_executable(win32_tests ${MAVO_WIN32_TESTS} ${MAVO_RESOURCES})
mavo_windows_target(win32_tests)
target_include_directories(win32_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(win32_tests PRIVATE mavo_program mavo_win32 GTest::gtest ws2_32)
target_link_options(win32_tests PRIVATE -static)
include(cmake/wine_tests.cmake)
# EnvironmentAtStart runs in a child that Environment.ValuesAtTheStartAsAChildSeesThem starts
# with an environment of its own making; on its own it has nothing to test.
mavo_add_wine_tests(win32_tests
    RUN_IN_A_CHILD EnvironmentAtStart
    SERVE_THE_SITE_PORT "^VersionCheckOnWine\\.|^TutorialWindowTest\\.EveryOpeningRequests|^ProcessTest\\.RealProgram")

# url_recorder stands in for the browser: the shell tests register it as the http handler of the
# test prefix and look for it beside win32_tests. The HTTP tests run their own server (Winsock).
add_executable(url_recorder WIN32 tests/win32/url_recorder/url_recorder.cpp)
mavo_windows_target(url_recorder)
target_link_libraries(url_recorder PRIVATE mavo_win32)
target_link_options(url_recorder PRIVATE -municode)
add_dependencies(win32_tests url_recorder)
target_link_libraries(win32_tests PRIVATE ws2_32)
include(cmake/e2e.cmake)
