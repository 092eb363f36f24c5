# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The Windows packages: an NSIS installer (Start-menu entry with the icon, an
# entry in the list of installed programs, an uninstaller) and a portable
# zip. Both hold the program, Qt's DLLs and plugins and the MinGW runtime,
# stripped, and Qt's translations (cmake/WindowsRuntime.cmake); Qt 6.4 has no
# windeployqt, so they are named here. The tests in ui/tests/windows find the packages by name.
sarvelo_windows_runtime_files(runtime)
foreach(entry IN LISTS runtime)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 folder)
    list(GET entry 1 file)
    install(FILES ${file} DESTINATION ${folder})
endforeach()

set(CPACK_GENERATOR NSIS ZIP)
# CPack writes these values into its configuration file as they are, so that
# the backslashes of registry keys stay backslashes.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_FILE_NAME sarvelo-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Sarvelo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Sarvelo)
set(CPACK_PACKAGE_EXECUTABLES sarvelo Sarvelo)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)

set(CPACK_NSIS_PACKAGE_NAME Sarvelo)
set(CPACK_NSIS_DISPLAY_NAME Sarvelo)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME sarvelo.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/ui/MAINICON.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/ui/MAINICON.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The uninstaller removes the program's own key, then the vendor's, now empty.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\${CPACK_PACKAGE_VENDOR}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX 'Software\\${CPACK_PACKAGE_VENDOR}'")
# CPack's template writes NoModify and NoRepair as strings, where Windows
# reads numbers, and no size: the entry in the list of installed programs
# gets them again as numbers, with the size of what was installed, in KiB.
set(uninstall_entry
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "WriteRegDWORD SHCTX '${uninstall_entry}' 'NoModify' 1
  WriteRegDWORD SHCTX '${uninstall_entry}' 'NoRepair' 1
  !include FileFunc.nsh
  \${GetSize} '$INSTDIR' '/S=0K' $0 $1 $2
  WriteRegDWORD SHCTX '${uninstall_entry}' 'EstimatedSize' $0")
# Debian's makensis builds a 32-bit installer by default, which a 64-bit
# Windows without its 32-bit layer (and wine64) cannot start.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
