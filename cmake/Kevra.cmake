set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_compile_definitions(QT_NO_KEYWORDS)
if(NOT MSVC)
    # Designated initialisers leave members out on purpose; GCC 12 reports the last three falsely inside std::.
    add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
        $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized$<SEMICOLON>-Wno-restrict$<SEMICOLON>-Wno-array-bounds>)
endif()

find_program(CCACHE ccache)
if(CCACHE AND UNIX)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/cached-compile)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold -Wl,--as-needed)
endif()

# A set of precompiled headers that several libraries share.
function(kevra_headers name)
    cmake_parse_arguments(arg "" "" "USES;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${name}_headers.cpp CONTENT "")
    add_library(${name}_headers OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}_headers.cpp)
    target_include_directories(${name}_headers PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_headers PRIVATE ${arg_USES})
    target_precompile_headers(${name}_headers PRIVATE ${arg_HEADERS})
endfunction()

# The current folder as the library kevra_<name>. It sees what it USES and nothing else.
function(kevra_library name)
    cmake_parse_arguments(arg "MOC" "HEADERS" "USES;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(kevra_${name} STATIC ${sources})
    target_include_directories(kevra_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kevra_${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    set_target_properties(kevra_${name} PROPERTIES AUTOMOC ${arg_MOC} OPTIMIZE_DEPENDENCIES ON)
    if(arg_HEADERS)
        target_precompile_headers(kevra_${name} REUSE_FROM ${arg_HEADERS}_headers)
    endif()
endfunction()
