# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# sarvelo_add_gtest(<name> SOURCES <files...> LIBRARIES <targets...>
#                   [LABEL <label>])
# Builds a GoogleTest executable that links the libraries it tests and
# registers each of its tests with CTest under the label "core" ("web" when
# built for the web edition), or the label given. Give every parameterised suite a name
# generator, so that its names are stable.
function(sarvelo_add_gtest name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "SOURCES;LIBRARIES")
    include(GoogleTest)
    if(CMAKE_CROSSCOMPILING)
        # Debian's GoogleTest libraries are for the host; build its sources
        # for the target. The tests are listed when they run, through the
        # emulator, since the build cannot run them; the first listing may
        # wait for the emulator's set-up (a new Wine prefix).
        if(NOT TARGET gtest_main)
            # The browser's WebAssembly has no threads.
            if(EMSCRIPTEN)
                set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
            endif()
            add_subdirectory(/usr/src/googletest/googletest
                ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
        endif()
        set(gtest_main gtest_main)
        set(discovery PRE_TEST DISCOVERY_TIMEOUT 120)
    else()
        find_package(GTest REQUIRED)
        set_package_properties(GTest PROPERTIES PURPOSE "runs the core's tests")
        set(gtest_main GTest::gtest_main)
        set(discovery POST_BUILD)
    endif()
    add_executable(${name} ${arg_SOURCES})
    sarvelo_without_qt_codegen(${name})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} ${gtest_main})
    # Parameterised cases are named by their suite's name generator alone; the
    # printed parameter would put raw bytes into the name, new at each build.
    # The core's tests built for the web edition run with its other tests.
    set(label core)
    if(EMSCRIPTEN)
        set(label web)
    endif()
    if(arg_LABEL)
        set(label ${arg_LABEL})
    endif()
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_MODE ${discovery}
        PROPERTIES LABELS ${label})
endfunction()

# sarvelo_add_qtest(<name> SOURCES <files...> LIBRARIES <targets...>
#                   [ENVIRONMENT <VAR=value...>])
# Builds a QtTest executable and registers it with CTest under the label "ui",
# on Qt's offscreen platform unless the environment given says otherwise.
function(sarvelo_add_qtest name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;ENVIRONMENT")
    qt_add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set(environment QT_QPA_PLATFORM=offscreen ${arg_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES LABELS ui ENVIRONMENT "${environment}")
endfunction()
