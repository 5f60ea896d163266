# The ImageMagick lookup passes over a program named convert that is not ImageMagick, as
# Windows' own convert.exe is, even where it comes first on the path.
# Usage: cmake -DSCRATCH=<folder of its own> -P imagemagick_test.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(stand_in ${SCRATCH}/convert)
file(WRITE ${stand_in} "#!/bin/sh\necho 'Invalid Parameter - -version'\nexit 4\n")
file(CHMOD ${stand_in} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${SCRATCH}:$ENV{PATH}")

include(${CMAKE_CURRENT_LIST_DIR}/../imagemagick.cmake)
if(VARNHOLT_MAGICK STREQUAL stand_in)
    message(FATAL_ERROR "took the stand-in ${VARNHOLT_MAGICK} for ImageMagick")
endif()
execute_process(COMMAND ${VARNHOLT_MAGICK} -version OUTPUT_VARIABLE version)
if(NOT version MATCHES "ImageMagick")
    message(FATAL_ERROR "${VARNHOLT_MAGICK} is not ImageMagick: ${version}")
endif()
message(STATUS "ImageMagick: ${VARNHOLT_MAGICK}")
file(REMOVE_RECURSE ${SCRATCH})
