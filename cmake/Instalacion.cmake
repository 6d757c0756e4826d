# Install rules for the game, and on Windows the resource script that gives
# sodoku.exe its icon and version information.
# Included from the top-level CMakeLists.txt after add_subdirectory(src).

include(GNUInstallDirs)

# The AppStream component id; the desktop file and the metainfo file are
# named after it, as desktop environments and software centres expect.
set(SODOKU_ID "io.github.sodoku.Sodoku")
set(SODOKU_RECURSOS "${PROJECT_SOURCE_DIR}/resources")
# The licence, as the metainfo's project_license names it; its text is COPYING.
set(SODOKU_LICENCIA "GPL-3.0-or-later")

install(TARGETS sodoku
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The Wayland title bar and buffer integration, in the plugin folder the
# game looks in, relative to its executable (src/CMakeLists.txt): a prefix
# given to "cmake --install" moves them alike.
if(TARGET sodoku_decoracion)
    install(TARGETS sodoku_decoracion
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/sodoku/wayland-decoration-client)
    install(TARGETS sodoku_memoria
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/sodoku/wayland-graphics-integration-client)
endif()
install(FILES "${PROJECT_SOURCE_DIR}/COPYING"
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The one resource script of sodoku.exe, resources/sodoku.rc.in: its icon,
# its application manifest and its version information. The script is
# written on every platform, so that the install test can read the licence
# it gives; only Windows compiles it.
set(SODOKU_EMPRESA "Sodoku")
set(SODOKU_COPYRIGHT "Copyright (C) 2026 los autores de Sodoku. Licencia: ${SODOKU_LICENCIA} (GNU GPL 3 o posterior)")
set(SODOKU_ICONO_WINDOWS "${PROJECT_BINARY_DIR}/sodoku.ico")
set(SODOKU_MANIFIESTO "${PROJECT_BINARY_DIR}/sodoku.manifest")
set(SODOKU_RC "${PROJECT_BINARY_DIR}/sodoku.rc")
configure_file("${SODOKU_RECURSOS}/sodoku.rc.in" "${SODOKU_RC}" @ONLY)

if(WIN32)
    # The resource compiler is normally enabled by CMake on Windows; asking
    # again is harmless and covers toolchains that do not.
    enable_language(RC)
    # The icon, made from the artwork of the Linux icons: their 16, 32 and
    # 48 px images and a 24 px one drawn for its size as the 16 and 32 are
    # (Windows' small icons at 150 %), each as a 32-bit image, and the 256 px
    # PNG as it is, which Explorer's large icons and high-DPI taskbars use
    # (icotool, from icoutils).
    find_program(SODOKU_ICOTOOL icotool REQUIRED)
    set(iconos "${SODOKU_RECURSOS}/iconos")
    add_custom_command(OUTPUT "${SODOKU_ICONO_WINDOWS}"
        COMMAND "${SODOKU_ICOTOOL}" --create --bit-depth=32 --output=sodoku.ico
            "${iconos}/16x16/sodoku.png" "${iconos}/24x24/sodoku.png" "${iconos}/32x32/sodoku.png"
            "${iconos}/48x48/sodoku.png" "--raw=${iconos}/256x256/sodoku.png"
        DEPENDS "${iconos}/16x16/sodoku.png" "${iconos}/24x24/sodoku.png" "${iconos}/32x32/sodoku.png"
            "${iconos}/48x48/sodoku.png" "${iconos}/256x256/sodoku.png"
        WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
        COMMENT "The Windows icon of sodoku.exe"
        VERBATIM)
    add_custom_target(sodoku_icono DEPENDS "${SODOKU_ICONO_WINDOWS}")
    add_dependencies(sodoku sodoku_icono)
    set(SODOKU_VERSION_WINDOWS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
    configure_file("${SODOKU_RECURSOS}/sodoku.manifest" "${SODOKU_MANIFIESTO}" @ONLY)
    # The resource compiler does not say which files a script reads.
    set_source_files_properties("${SODOKU_RC}" TARGET_DIRECTORY sodoku PROPERTIES
        OBJECT_DEPENDS "${SODOKU_ICONO_WINDOWS};${SODOKU_MANIFIESTO}")
    target_sources(sodoku PRIVATE "${SODOKU_RC}")
else()
    # The desktop entry is written when it is installed, because only then is
    # the prefix known: "cmake --install --prefix" overrides the configured
    # one. Installed where bin is on every PATH (/usr/bin, /usr/local/bin) it
    # says Exec=sodoku; anywhere else it names the installed executable by
    # its full path, so that a menu can start it whatever the PATH.
    set(SODOKU_ESCRITORIO "${SODOKU_RECURSOS}/${SODOKU_ID}.desktop")
    set(SODOKU_ESCRITORIO_PREPARADO "${PROJECT_BINARY_DIR}/instalacion/${SODOKU_ID}.desktop")
    set(SODOKU_INSTALAR_ESCRITORIO [=[
        # An install directory from GNUInstallDirs, relative to the prefix
        # unless absolute, as a normalised absolute path without a trailing /.
        function(sodoku_carpeta_instalada relativa variable)
            set(carpeta "${relativa}")
            if(NOT IS_ABSOLUTE "${carpeta}")
                set(carpeta "${CMAKE_INSTALL_PREFIX}/${carpeta}")
            endif()
            cmake_path(ABSOLUTE_PATH carpeta NORMALIZE)
            string(REGEX REPLACE "(.)/+$" "\\1" carpeta "${carpeta}")
            set(${variable} "${carpeta}" PARENT_SCOPE)
        endfunction()

        sodoku_carpeta_instalada("@CMAKE_INSTALL_BINDIR@" sodoku_bin)
        sodoku_carpeta_instalada("@CMAKE_INSTALL_DATADIR@/applications" sodoku_aplicaciones)
        if(sodoku_bin STREQUAL "/usr/bin" OR sodoku_bin STREQUAL "/usr/local/bin")
            set(sodoku_exec "sodoku")
        else()
            set(sodoku_exec "${sodoku_bin}/sodoku")
            # The Exec key's rules: an argument with a reserved character is
            # quoted, and inside the quotes " ` $ \ take a backslash; then the
            # rules of every string value escape \ and the control characters;
            # a literal % is written %%.
            if(sodoku_exec MATCHES "[ \t\r\n\"'\\<>~|&;$*?#()`]")
                foreach(caracter IN ITEMS "\\" "\"" "`" "$")
                    string(REPLACE "${caracter}" "\\${caracter}" sodoku_exec "${sodoku_exec}")
                endforeach()
                set(sodoku_exec "\"${sodoku_exec}\"")
                string(REPLACE "\\" "\\\\" sodoku_exec "${sodoku_exec}")
                string(REPLACE "\n" "\\n" sodoku_exec "${sodoku_exec}")
                string(REPLACE "\t" "\\t" sodoku_exec "${sodoku_exec}")
                string(REPLACE "\r" "\\r" sodoku_exec "${sodoku_exec}")
            endif()
            string(REPLACE "%" "%%" sodoku_exec "${sodoku_exec}")
        endif()

        file(READ "@SODOKU_ESCRITORIO@" sodoku_entrada)
        string(FIND "${sodoku_entrada}" "\nExec=sodoku\n" sodoku_posicion)
        if(sodoku_posicion EQUAL -1)
            message(FATAL_ERROR "@SODOKU_ESCRITORIO@ has no line Exec=sodoku")
        endif()
        string(REPLACE "\nExec=sodoku\n" "\nExec=${sodoku_exec}\n" sodoku_entrada "${sodoku_entrada}")
        file(WRITE "@SODOKU_ESCRITORIO_PREPARADO@" "${sodoku_entrada}")
        file(INSTALL DESTINATION "${sodoku_aplicaciones}" TYPE FILE FILES "@SODOKU_ESCRITORIO_PREPARADO@")
    ]=])
    string(CONFIGURE "${SODOKU_INSTALAR_ESCRITORIO}" SODOKU_INSTALAR_ESCRITORIO @ONLY)
    install(CODE "${SODOKU_INSTALAR_ESCRITORIO}")

    install(FILES "${SODOKU_RECURSOS}/${SODOKU_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(lado IN ITEMS 16 32 48 64 128 256)
        install(FILES "${SODOKU_RECURSOS}/iconos/${lado}x${lado}/sodoku.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps)
    endforeach()
endif()
