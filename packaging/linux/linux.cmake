# Installed like any Linux desktop program, and its Debian package.
include(GNUInstallDirs)

install(TARGETS varnholt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The file type of a design, *.varnholt, which the desktop entry opens; shared-mime-info's trigger
# updates the database when the package is installed.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME varnholt.xml)
# The metainfo's releases are the changelog's entries, whose newest must be this version's.
include(${CMAKE_CURRENT_LIST_DIR}/releases.cmake)
if(VARNHOLT_VERSION_OVERRIDE)
    varnholt_releases(${CMAKE_CURRENT_LIST_DIR}/changelog "" VARNHOLT_RELEASES)
else()
    varnholt_releases(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_VERSION} VARNHOLT_RELEASES)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/invalid.varnholt.varnholt.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/invalid.varnholt.varnholt.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# What a Debian package documents: a manual page, the changelog and the copyright, the first two
# compressed as Debian's policy wants them (gzip -9, without name or time, so reproducibly).
find_program(VARNHOLT_GZIP gzip REQUIRED)
# The manual page is dated by the newest release, as the version it describes.
string(REGEX MATCH "date=\"([0-9-]+)\"" release_date "${VARNHOLT_RELEASES}")
set(VARNHOLT_RELEASE_DATE ${CMAKE_MATCH_1})
configure_file(${CMAKE_CURRENT_LIST_DIR}/varnholt.1.in ${CMAKE_CURRENT_BINARY_DIR}/varnholt.1 @ONLY)
set(documents)
foreach(document varnholt.1 changelog)
    if(document STREQUAL varnholt.1)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/varnholt.1)
    else()
        set(source ${CMAKE_CURRENT_LIST_DIR}/${document})
    endif()
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${document}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${VARNHOLT_GZIP} -9nc ${source} > ${compressed}
        DEPENDS ${source}
        COMMENT "Compressing ${document}")
    list(APPEND documents ${compressed})
endforeach()
add_custom_target(documents ALL DEPENDS ${documents})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/varnholt.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnholt)

# The icon theme's sizes, rendered from the program's own icon.
add_executable(render_icon ${CMAKE_CURRENT_LIST_DIR}/render_icon.cpp)
target_include_directories(render_icon PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(render_icon PRIVATE Qt6::Gui)
set(icon_files)
foreach(size 16 22 24 32 48 64 128 256)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/varnholt.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
        COMMAND render_icon ${size} ${icon}
        DEPENDS render_icon
        COMMENT "Rendering the ${size} × ${size} icon")
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_files ${icon})
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

set(CPACK_PACKAGE_NAME varnholt)
# The project has no domain of its own: the reserved top-level name "invalid" says so.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Varnholt developers <developers@varnholt.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries it links come from dpkg-shlibdeps; a CJK font is what makes its texts readable,
# AR PL UMing the Song face whose PDF text reads back as typed, and Liberation Serif the face of
# its digits and Latin letters (the calculation sheet).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-arphic-uming, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
