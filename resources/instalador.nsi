; instalador.nsi - the Windows installer of Sodoku (NSIS 3), in Spanish.
;
; scripts/windows.sh makes it in the folder that also goes into the zip:
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DVERSION_WINDOWS=1.0.0.0
;            -DTAMANO_KB=... -DARCHIVOS=archivos.nsh -DBORRAR=borrar.nsh
;            -DICONO=sodoku.ico -DLICENCIA=COPYING.txt -DSALIDA=setup.exe
;            resources/instalador.nsi
;
; ARCHIVOS lists the files to install and BORRAR the same files to remove,
; both written from that folder, so the uninstaller removes exactly what the
; installer put there and nothing the player may have added.
;
; It installs for the current user only, without administrator rights, into
; %LOCALAPPDATA%\Programs\Sodoku, puts a shortcut with the game's icon in the
; user's Start menu and registers the uninstaller in "Aplicaciones y
; características" (HKCU). "/S" installs and uninstalls without questions.

; A 64-bit installer for a 64-bit game: it also runs where only 64-bit
; Windows programs can (Wine without its 32-bit part).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh

!define CLAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sodoku"
!define DESINSTALADOR "Desinstalar Sodoku.exe"

Name "Sodoku"
OutFile "${SALIDA}"
InstallDir "$LOCALAPPDATA\Programs\Sodoku"
; An earlier installation is updated where it is.
InstallDirRegKey HKCU "${CLAVE_DESINSTALAR}" "InstallLocation"
BrandingText "Sodoku ${VERSION}"

!define MUI_ICON "${ICONO}"
!define MUI_UNICON "${ICONO}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\sodoku.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Jugar ahora a Sodoku"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCIA}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

; The installer's own version information, as the game's.
VIProductVersion "${VERSION_WINDOWS}"
VIFileVersion "${VERSION_WINDOWS}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductName" "Sodoku"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileDescription" "Instalador de Sodoku"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "CompanyName" "Sodoku"
VIAddVersionKey /LANG=${LANG_SPANISH} "LegalCopyright" "Licencia: GPL-3.0-or-later (GNU GPL 3 o posterior)"

Section "Sodoku"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !include "${ARCHIVOS}"
    WriteUninstaller "$INSTDIR\${DESINSTALADOR}"

    CreateShortcut "$SMPROGRAMS\Sodoku.lnk" "$INSTDIR\sodoku.exe" "" "$INSTDIR\sodoku.exe" 0 \
        SW_SHOWNORMAL "" "Sudoku: rellena el tablero de 9 × 9"

    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "DisplayName" "Sodoku"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "Publisher" "Sodoku"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\sodoku.exe,0"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\${DESINSTALADOR}"'
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\${DESINSTALADOR}" /S'
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "NoModify" 1
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "NoRepair" 1
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "EstimatedSize" ${TAMANO_KB}
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Sodoku.lnk"
    !include "${BORRAR}"
    Delete "$INSTDIR\${DESINSTALADOR}"
    ; Only if empty: what the player put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${CLAVE_DESINSTALAR}"
SectionEnd
