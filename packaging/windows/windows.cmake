# Installed as a Windows program: Varnholt.exe with the Qt DLLs beside it and Qt's plugins in
# folders of their own, as Qt's deployment tool lays them out (that tool is not part of a cross
# build, so the files come from the imported targets), and Qt's licence texts.
install(TARGETS varnholt RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/Qt)

set(CPACK_PACKAGE_NAME Varnholt)
set(CPACK_PACKAGE_VENDOR Varnholt)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Varnholt)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Varnholt)
set(CPACK_PACKAGE_EXECUTABLES Varnholt Varnholt)
set(CPACK_STRIP_FILES ON)

# The setup: 64-bit like the program (Qt 6 runs on 64-bit Windows alone), per machine under
# Program Files, with a Start-menu shortcut and an entry among the installed programs.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME Varnholt)
set(CPACK_NSIS_DISPLAY_NAME Varnholt)
set(CPACK_NSIS_INSTALLED_ICON_NAME Varnholt.exe)
set(CPACK_NSIS_MUI_ICON ${VARNHOLT_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${VARNHOLT_ICON_FILE})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# CPack's uninstaller leaves the vendor's registry key behind, empty.
# (CPack copies the text into its own configuration unquoted, so it doubles its backslashes here
# and quotes NSIS strings with ' rather than ".)
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\\\Varnholt\\\\Varnholt'\n  DeleteRegKey /ifempty SHCTX 'Software\\\\Varnholt'")

# The setup speaks Simplified Chinese alone: CPack's own template, with its list of languages
# (of which the first that matches the system wins, English else) cut down to that one.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
       "  !insertmacro MUI_LANGUAGE \"SimpChinese\"\n" nsis_template "${nsis_template}")
if(NOT nsis_template MATCHES "MUI_LANGUAGE \"SimpChinese\"")
    message(FATAL_ERROR "CPack's NSIS template has no list of languages to replace")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in "${nsis_template}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
