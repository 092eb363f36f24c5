# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The toolkit's defaults that more than the toolkit needs, held once in
# toolkit/defaults.json: the typing limit of every field (UTF-16 units), the
# faces that stand in for a design font on each platform, best first, and the
# Debian package of each face that stands in on Linux. The toolkit compiles
# them in (tdefaults.h.in), the Debian package depends on the fonts, and the
# web page reads the file itself.
set(SARVELO_TOOLKIT_DEFAULTS ${PROJECT_SOURCE_DIR}/toolkit/defaults.json)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${SARVELO_TOOLKIT_DEFAULTS})
file(READ ${SARVELO_TOOLKIT_DEFAULTS} SARVELO_TOOLKIT_DEFAULTS_JSON)

string(JSON SARVELO_TYPING_LIMIT GET "${SARVELO_TOOLKIT_DEFAULTS_JSON}" typingLimit)

# sarvelo_font_stand_ins(<variable> <platform>): the stand-ins of every design
# font on platform (windows or unix) as "family;stand-in" pairs in order.
function(sarvelo_font_stand_ins variable platform)
    set(pairs "")
    string(JSON families LENGTH "${SARVELO_TOOLKIT_DEFAULTS_JSON}" fontStandIns)
    math(EXPR last "${families} - 1")
    foreach(f RANGE ${last})
        string(JSON family MEMBER "${SARVELO_TOOLKIT_DEFAULTS_JSON}" fontStandIns ${f})
        string(JSON count LENGTH "${SARVELO_TOOLKIT_DEFAULTS_JSON}" fontStandIns "${family}" ${platform})
        math(EXPR last_stand_in "${count} - 1")
        foreach(s RANGE ${last_stand_in})
            string(JSON stand_in GET "${SARVELO_TOOLKIT_DEFAULTS_JSON}" fontStandIns "${family}" ${platform} ${s})
            list(APPEND pairs "${family}" "${stand_in}")
        endforeach()
    endforeach()
    set(${variable} "${pairs}" PARENT_SCOPE)
endfunction()

# sarvelo_font_packages(<variable>): the Debian packages of Linux's stand-ins.
function(sarvelo_font_packages variable)
    sarvelo_font_stand_ins(pairs unix)
    set(packages "")
    list(LENGTH pairs length)
    math(EXPR last "${length} - 1")
    foreach(i RANGE 1 ${last} 2)
        list(GET pairs ${i} face)
        string(JSON package ERROR_VARIABLE missing GET "${SARVELO_TOOLKIT_DEFAULTS_JSON}" fontPackages "${face}")
        if(missing)
            message(FATAL_ERROR "toolkit/defaults.json names no Debian package for \"${face}\"")
        endif()
        list(APPEND packages ${package})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    set(${variable} "${packages}" PARENT_SCOPE)
endfunction()
