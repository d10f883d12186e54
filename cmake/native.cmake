# Native build: the headless backend and the unit tests against it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DUKTAPE REQUIRED IMPORTED_TARGET duktape)

file(GLOB MAVO_HEADLESS_SOURCES CONFIGURE_DEPENDS src/runtime/headless/*.cpp)
add_library(mavo_headless STATIC ${MAVO_HEADLESS_SOURCES})
mavo_target(mavo_headless)
target_link_libraries(mavo_headless PUBLIC mavo_runtime PkgConfig::DUKTAPE)

file(GLOB MAVO_UNIT_TESTS CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${MAVO_UNIT_TESTS})
mavo_target(unit_tests)
target_link_libraries(unit_tests PRIVATE mavo_program mavo_headless GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 60)
