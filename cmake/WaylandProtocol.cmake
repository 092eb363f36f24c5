# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# A Wayland protocol's client code, which libwayland's scanner writes in C
# from the protocol's XML, built into a target of the calling folder; the
# folder of its header goes to the target and to those that link it.
#   sarvelo_wayland_protocol(TARGET NAME XML)   header NAME-client-protocol.h
find_program(WAYLAND_SCANNER wayland-scanner)

function(sarvelo_wayland_protocol target name xml)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(
        OUTPUT ${generated}-client-protocol.h ${generated}-protocol.c
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${generated}-client-protocol.h
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${generated}-protocol.c
        DEPENDS ${xml})
    target_sources(${target} PRIVATE ${generated}-client-protocol.h ${generated}-protocol.c)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
