# Registers the GoogleTest tests of a Windows test program with ctest, one ctest test per
# TEST/TEST_F found in its sources, each run through the Wine bench (tool/wine-exec).
#
# A name read from the source that the program lacks would run nothing and exit 0, so a run
# that says it ran 0 tests fails. A GTEST_SKIP is reported as skipped when its message begins
# with "not on this build: " (the test cannot apply to the build it runs in); any other skip
# fails, since under the bench every test that can apply must run.
#
#   mavo_add_wine_tests(TARGET
#       [RUN_IN_A_CHILD SUITE...]        suites that only run in a child the program starts
#                                        itself: not registered
#       [SERVE_THE_SITE_PORT REGEX])     tests that serve on the site's fixed port: where the
#                                        bench's slots share one network they run one at a time
#
# wine-exec ends a program at MAVO_WINE_TEST_LIMIT seconds, shows its output and resets its slot;
# ctest's own limit is well above that (a slot may first have to be waited for), so it never
# cuts wine-exec short.
set(MAVO_WINE_TEST_LIMIT 120)
set(MAVO_CTEST_LIMIT 300)

# The limits and the verdict rules above, for the given ctest tests.
function(mavo_wine_test_properties)
    set_tests_properties(${ARGN} PROPERTIES
        TIMEOUT ${MAVO_CTEST_LIMIT}
        ENVIRONMENT MAVO_TEST_TIMEOUT=${MAVO_WINE_TEST_LIMIT}
        FAIL_REGULAR_EXPRESSION "Running 0 tests;\\[  SKIPPED \\]"
        SKIP_REGULAR_EXPRESSION "Skipped\r?\nnot on this build: ")
endfunction()

function(mavo_add_wine_tests target)
    cmake_parse_arguments(ARG "" "SERVE_THE_SITE_PORT" "RUN_IN_A_CHILD" ${ARGN})
    get_property(sources TARGET ${target} PROPERTY SOURCES)
    set(tests "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(READ ${source} text)
        string(REGEX MATCHALL "TEST_?F? *\\( *[A-Za-z_0-9]+ *, *[A-Za-z_0-9]+ *\\)" found "${text}")
        foreach(hit IN LISTS found)
            string(REGEX REPLACE ".*\\( *([A-Za-z_0-9]+) *, *([A-Za-z_0-9]+) *\\)" "\\1;\\2" parts ${hit})
            list(GET parts 0 suite)
            list(GET parts 1 name)
            if(suite IN_LIST ARG_RUN_IN_A_CHILD)
                continue()
            endif()
            add_test(NAME ${suite}.${name} COMMAND ${target} --gtest_filter=${suite}.${name})
            list(APPEND tests ${suite}.${name})
        endforeach()
    endforeach()
    if(NOT tests)
        message(FATAL_ERROR "no tests found in the sources of ${target}")
    endif()
    mavo_wine_test_properties(${tests})
    if(ARG_SERVE_THE_SITE_PORT)
        foreach(test IN LISTS tests)
            if(test MATCHES "${ARG_SERVE_THE_SITE_PORT}")
                set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT MAVO_SERVES_SITE_PORT=1)
            endif()
        endforeach()
    endif()
endfunction()
