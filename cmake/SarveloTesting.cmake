# sarvelo_add_gtest(<name> SOURCES <files...> LIBRARIES <targets...>)
# Builds a GoogleTest executable that links the libraries it tests and
# registers each of its tests with CTest under the label "core".
function(sarvelo_add_gtest name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    find_package(GTest REQUIRED)
    include(GoogleTest)
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    gtest_discover_tests(${name} PROPERTIES LABELS core)
endfunction()
