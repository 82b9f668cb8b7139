# add_folder(<name> SHARED|OBJECT|MODULE <folder> [WITHOUT <regex>] [USES <target>...] [HIDES <target>...])
#
# Makes a library of every source below <folder>. What it USES is passed on to its users; what it HIDES is not, which
# is how Qt, SQLite and ODBC stay out of the folders above.
function(add_folder name kind folder)
    cmake_parse_arguments(ARG "" "WITHOUT" "USES;HIDES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
    if(ARG_WITHOUT)
        list(FILTER sources EXCLUDE REGEX ${ARG_WITHOUT})
    endif()
    add_library(${name} ${kind} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_HIDES})
endfunction()

# Puts a run-time module beside the host, as <file_name>.kvx.
function(make_host_module name file_name)
    set_target_properties(${name} PROPERTIES
        OUTPUT_NAME ${file_name} PREFIX "" SUFFIX .kvx LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endfunction()
