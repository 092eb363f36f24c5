# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Packages of what `cmake --install` installs: on Linux a Debian package
# (`cpack -G DEB`), on Windows an installer and a zip (PackagingWindows.cmake).
set(CPACK_PACKAGE_NAME sarvelo)
set(CPACK_PACKAGE_VENDOR "The Sarvelo developers")
set(CPACK_PACKAGE_CONTACT "The Sarvelo developers <dev@sarvelo.sk>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pythagorean numbers of a first name and a surname")
set(CPACK_PACKAGE_DESCRIPTION
    "Sarvelo turns a first name and a surname into Pythagorean numbers while\nyou type and shows fifteen figures around a cross.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
else()
    # Shared-library dependencies are found by dpkg-shlibdeps; the fonts that
    # stand in for the design font are data, so their packages are named
    # here. Qt's Wayland platform is recommended so that the program runs
    # natively on a Wayland desktop, and Qt's translations so that Qt's own
    # texts (an edit field's menu) speak the user's language.
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    sarvelo_font_packages(font_packages)
    list(JOIN font_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
endif()
include(CPack)
