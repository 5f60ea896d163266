# Toolchain of the Windows program: MinGW-w64 with the Qt for Windows that scripts/windows-qt
# builds from Debian's sources (built here first if it is not there yet).
set(VARNHOLT_QT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-qt)
execute_process(COMMAND ${VARNHOLT_QT_SCRIPT} --prefix OUTPUT_VARIABLE VARNHOLT_WINDOWS_QT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS ${VARNHOLT_WINDOWS_QT}/.complete)
    message(STATUS "Building Qt for Windows into ${VARNHOLT_WINDOWS_QT}")
    execute_process(COMMAND ${VARNHOLT_QT_SCRIPT} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()

# A build folder configured with an older recipe's Qt forgets where that Qt was. The folder is
# compared as text: as a pattern, a "+" or "(" in the user's home would break or fool the test.
get_cmake_property(cached_variables CACHE_VARIABLES)
foreach(variable IN LISTS cached_variables)
    if(variable MATCHES "^(Qt6|WrapAtomic|WrapVulkanHeaders).*_DIR$")
        string(FIND "${${variable}}" "${VARNHOLT_WINDOWS_QT}/" position)
        if(NOT position EQUAL 0)
            unset(${variable} CACHE)
        endif()
    endif()
endforeach()

set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
include(${VARNHOLT_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake)
