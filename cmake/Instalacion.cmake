# Install rules for the game, and on Windows the resource script that gives
# sodoku.exe its icon and version information.
# Included from the top-level CMakeLists.txt after add_subdirectory(src).

include(GNUInstallDirs)

# The AppStream component id; the desktop file and the metainfo file are
# named after it, as desktop environments and software centres expect.
set(SODOKU_ID "io.github.sodoku.Sodoku")
set(SODOKU_RECURSOS "${PROJECT_SOURCE_DIR}/resources")

install(TARGETS sodoku
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
    # The resource compiler is normally enabled by CMake on Windows; asking
    # again is harmless and covers toolchains that do not.
    enable_language(RC)

    # Values for the VERSIONINFO block of resources/sodoku.rc.in.
    set(SODOKU_ICONO "${SODOKU_RECURSOS}/sodoku.ico")
    set(SODOKU_EMPRESA "Sodoku")
    set(SODOKU_COPYRIGHT "Copyright (C) 2026 los autores de Sodoku")
    set(SODOKU_RC "${PROJECT_BINARY_DIR}/sodoku.rc")
    configure_file("${SODOKU_RECURSOS}/sodoku.rc.in" "${SODOKU_RC}" @ONLY)
    target_sources(sodoku PRIVATE "${SODOKU_RC}")
else()
    install(FILES "${SODOKU_RECURSOS}/${SODOKU_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES "${SODOKU_RECURSOS}/${SODOKU_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(lado IN ITEMS 16 32 48 64 128 256)
        install(FILES "${SODOKU_RECURSOS}/iconos/${lado}x${lado}/sodoku.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps)
    endforeach()
endif()
