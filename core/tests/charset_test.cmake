# The core builds only where its literals keep their UTF-8 bytes. GCC stands in for cl.exe on a
# Chinese Windows: -fexec-charset=GB18030 writes the literals in code page 936's superset, as
# cl.exe without /utf-8 does, and the build must then stop at the core's own check, not go on to
# a full-width input table that matches nothing. The same scratch build without the flag builds.
# Usage: cmake -DCOMPILER=<the project's C++ compiler> -DSCRATCH=<folder of its own>
#              -P charset_test.cmake
function(build_core name flags result output)
    set(folder ${SCRATCH}/${name})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/alone -B ${folder}
                            -G Ninja -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_CXX_FLAGS=${flags}
                    RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "the scratch build ${name} did not configure:\n${log}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${folder}
                    RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(${result} ${built} PARENT_SCOPE)
    set(${output} "${log}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
build_core(utf8 "" built log)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "the core alone did not build:\n${log}")
endif()
build_core(gb18030 -fexec-charset=GB18030 built log)
if(built EQUAL 0)
    message(FATAL_ERROR "the core built with its literals in GB18030")
endif()
if(NOT log MATCHES "sources are UTF-8 and must be compiled as such")
    message(FATAL_ERROR "the GB18030 build failed, but not at the core's check:\n${log}")
endif()
message(STATUS "the core builds as UTF-8 and stops at its check in GB18030")
file(REMOVE_RECURSE ${SCRATCH})
