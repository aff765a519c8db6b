# How the test programs are compiled: the programs of tests/, tests/window and tests/web, their
# fixtures, and GoogleTest where the build compiles it. Included by the top CMakeLists.txt once
# every test target is defined. The code they test keeps the build's own flags.
#
# CATENA_TEST_COMPILE_OPTIONS: the options of the test programs' own sources only (the presets
# "testing" and "windows" give -O1: their sources are two fifths of what the tree compiles, and
# take a quarter less time at -O1 than at -O2).
#
# CATENA_PRECOMPILED_HEADERS: the headers every test program includes (GoogleTest's, the standard
# library's, Qt's for the window's tests) compiled once a tree rather than in each source. Off by
# default when a compiler launcher such as ccache is set: ccache does not cache a source that
# uses a precompiled header unless its sloppiness allows it, and caches the whole compile itself.

set(CATENA_TEST_COMPILE_OPTIONS "" CACHE STRING
    "Compile options of the test programs' own sources, after the build's")
if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(catena_pch_default OFF)
else()
    set(catena_pch_default ON)
endif()
option(CATENA_PRECOMPILED_HEADERS "Precompiled headers for the test programs" ${catena_pch_default})

# The compiled targets of tests/ and of the folders it adds.
set(catena_test_targets "")
set(folders ${PROJECT_SOURCE_DIR}/tests)
get_property(subfolders DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY SUBDIRECTORIES)
foreach(folder IN LISTS folders subfolders)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${folder} ours)
    if(NOT ours) # GoogleTest's sources, below
        continue()
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            list(APPEND catena_test_targets ${target})
        endif()
    endforeach()
endforeach()

set(catena_compiled_tests ${catena_test_targets})
# GoogleTest built from its sources (the cross builds).
foreach(target gtest gtest_main)
    if(TARGET ${target})
        get_target_property(imported ${target} IMPORTED)
        if(NOT imported)
            list(APPEND catena_compiled_tests ${target})
        endif()
    endif()
endforeach()
if(CATENA_TEST_COMPILE_OPTIONS)
    foreach(target IN LISTS catena_compiled_tests)
        target_compile_options(${target} PRIVATE ${CATENA_TEST_COMPILE_OPTIONS})
    endforeach()
endif()

if(NOT CATENA_PRECOMPILED_HEADERS)
    return()
endif()

# One precompiled header a group, made by the group's fixture library and reused by every
# program of the group: they share its compile options, so the compiler can use it (GCC says so
# when it cannot, and warnings are errors).
function(catena_share_precompiled_headers holder link_pattern)
    cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
    target_precompile_headers(${holder} PRIVATE ${ARG_HEADERS})
    set(group ${holder})
    foreach(target IN LISTS catena_test_targets)
        get_target_property(type ${target} TYPE)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(type STREQUAL EXECUTABLE AND libraries MATCHES "${link_pattern}")
            target_precompile_headers(${target} REUSE_FROM ${holder})
            list(APPEND group ${target})
        endif()
    endforeach()
    # AUTOMOC's mocs_compilation.cpp is empty when a test includes its own .moc, as the window's
    # do; loading the header would be all its compile (a second under ASan).
    foreach(target IN LISTS group)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            get_target_property(folder ${target} BINARY_DIR)
            set_source_files_properties(${folder}/${target}_autogen/mocs_compilation.cpp
                                        TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# GoogleTest and the standard headers most tests include.
if(TARGET catena_test_fixture)
    catena_share_precompiled_headers(catena_test_fixture "GTest::|catena_test_fixture"
        HEADERS <gtest/gtest.h> <algorithm> <filesystem> <fstream> <functional> <map> <memory>
                <optional> <random> <set> <sstream> <string> <string_view> <vector>)
endif()
# Qt Test and the Qt classes most window tests include.
if(TARGET catena_window_fixture)
    catena_share_precompiled_headers(catena_window_fixture "catena_window_fixture"
        HEADERS <QTest> <QAction> <QApplication> <QDir> <QFile> <QLabel> <QMenu> <QMenuBar>
                <QPushButton> <QStandardPaths> <QTemporaryDir> <QTimer> <QUrl> <QWidget>)
endif()
