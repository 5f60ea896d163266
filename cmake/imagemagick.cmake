# VARNHOLT_MAGICK: ImageMagick's magick, or the convert of its older versions. A program of
# either name that is not ImageMagick is passed over: on Windows, convert.exe is the system's
# tool that converts a disk's file system.
function(varnholt_is_imagemagick result candidate)
    execute_process(COMMAND ${candidate} -version RESULT_VARIABLE status
                    OUTPUT_VARIABLE version ERROR_QUIET TIMEOUT 20)
    if(NOT status EQUAL 0 OR NOT version MATCHES "ImageMagick")
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

find_program(VARNHOLT_MAGICK NAMES magick convert VALIDATOR varnholt_is_imagemagick REQUIRED)
