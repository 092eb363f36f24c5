# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The numerology core is standard C++ only. Fail the configuration if anything
# gives it a Qt dependency; numerology/standalone.cpp checks the headers.
foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libraries numerology ${property})
    if(libraries AND libraries MATCHES "Qt")
        message(FATAL_ERROR "The numerology core must not link Qt (${property}: ${libraries})")
    endif()
endforeach()

# The command on the core is standard C++ only too.
if(TARGET sarvelo-figures)
    foreach(target figures_command sarvelo-figures)
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(libraries ${target} ${property})
            if(libraries AND libraries MATCHES "Qt")
                message(FATAL_ERROR "${target} must not link Qt (${property}: ${libraries})")
            endif()
        endforeach()
    endforeach()
endif()
