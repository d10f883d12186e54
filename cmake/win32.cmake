# Windows builds: the real Win32 backend, the executable, and the tests that run under Wine.
# Test programs built for Windows run through the Wine bench.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tool/wine-exec)
file(GLOB MAVO_WIN32_SOURCES CONFIGURE_DEPENDS src/runtime/win32/*.cpp)
add_library(mavo_win32 STATIC ${MAVO_WIN32_SOURCES})
mavo_target(mavo_win32)
target_compile_definitions(mavo_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(mavo_win32 PUBLIC mavo_runtime
    comctl32 ole32 oleaut32 uuid wininet shell32 advapi32 user32 gdi32 kernel32)

# One GoogleTest program per tests/win32/*_test.cpp, linked statically so it runs in a bare prefix.
file(GLOB MAVO_WIN32_TESTS CONFIGURE_DEPENDS tests/win32/*_test.cpp)
foreach(test_source ${MAVO_WIN32_TESTS})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(${test_name} ${test_source})
    mavo_target(${test_name})
    target_link_libraries(${test_name} PRIVATE mavo_program mavo_win32 GTest::gtest_main ws2_32)
    target_link_options(${test_name} PRIVATE -static)
    add_test(NAME ${test_name} COMMAND ${test_name})
    set_tests_properties(${test_name} PROPERTIES TIMEOUT 120)
endforeach()
