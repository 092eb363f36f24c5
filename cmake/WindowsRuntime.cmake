# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Windows: a program finds its DLLs beside itself, and Qt its plugins and
# translations in folders beside the program. Every executable of the build
# is written to bin/, and the DLLs and plugins the program and its tests load
# are copied there, stripped, and Qt's translations with them, so that the
# tests run the program as it is installed.
#
# sarvelo_windows_runtime_files(<variable>) gives the copies that the program
# itself needs (not the test-only ones), for the install rules.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Tests run through Wine, in the build's own Wine prefix (testing/wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/testing/wine-run.sh ${CMAKE_BINARY_DIR}/wine)

# The GCC runtime that MinGW programs and Qt's DLLs link against.
set(mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND mingw_runtime "${path}")
endforeach()

# <folder>|<target or file>: the folder under bin/ and what goes there.
set(program_runtime
    ".|Qt6::Core" ".|Qt6::Gui" ".|Qt6::Widgets"
    "platforms|Qt6::QWindowsIntegrationPlugin"
    "styles|Qt6::QWindowsVistaStylePlugin")
foreach(path IN LISTS mingw_runtime)
    list(APPEND program_runtime ".|${path}")
endforeach()
set(test_runtime ".|Qt6::Test" "platforms|Qt6::QOffscreenIntegrationPlugin")

set(sarvelo_program_runtime)
set(copies)
foreach(entry IN LISTS program_runtime test_runtime)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 folder)
    list(GET entry 1 item)
    if(TARGET ${item})
        get_target_property(source ${item} IMPORTED_LOCATION_RELEASE)
        if(NOT source)
            get_target_property(source ${item} IMPORTED_LOCATION)
        endif()
    else()
        set(source ${item})
    endif()
    get_filename_component(name "${source}" NAME)
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}/${name})
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}
        COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${copy} ${source}
        DEPENDS ${source}
        COMMENT "Copying ${name}, stripped, beside the executables")
    list(APPEND copies ${copy})
    if("${folder}|${item}" IN_LIST program_runtime)
        list(APPEND sarvelo_program_runtime "${folder}|${copy}")
    endif()
endforeach()

# Qt's own translations (qtbase_<language>.qm; the qt_<language>.qm files are
# only catalogues that name them), in translations/ beside the program: with
# Qt's DLLs beside the program, Qt takes the program's folder for its prefix,
# as windeployqt lays a program out. The files are the same on every
# platform, so they come from Debian's qt6-translations-l10n.
find_path(SARVELO_QT_TRANSLATIONS qtbase_de.qm PATHS /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT SARVELO_QT_TRANSLATIONS)
    message(FATAL_ERROR "Qt's translations are missing; scripts/install-deps.sh windows installs them")
endif()
file(GLOB qt_translations ${SARVELO_QT_TRANSLATIONS}/qtbase_*.qm)
foreach(source IN LISTS qt_translations)
    get_filename_component(name "${source}" NAME)
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations/${name})
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        DEPENDS ${source}
        COMMENT "Copying Qt's translation ${name} beside the executables")
    list(APPEND copies ${copy})
    list(APPEND sarvelo_program_runtime "translations|${copy}")
endforeach()
add_custom_target(windows_runtime ALL DEPENDS ${copies})

function(sarvelo_windows_runtime_files variable)
    set(${variable} ${sarvelo_program_runtime} PARENT_SCOPE)
endfunction()
