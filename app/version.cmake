# The Windows version record, written from the project's version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${CMAKE_BINARY_DIR}/generated/version.rc @ONLY)
set(VARNHOLT_VERSION_RC ${CMAKE_BINARY_DIR}/generated/version.rc)
