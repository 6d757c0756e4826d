; instalador.nsi - the Windows installer of Sodoku (NSIS 3), in Spanish.
;
; scripts/windows.sh makes it in the folder that also goes into the zip:
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DVERSION_WINDOWS=1.0.0.0
;            -DTAMANO_KB=... -DARCHIVOS=archivos.nsh -DBORRAR=borrar.nsh
;            -DCARPETAS=carpetas.nsh -DCOMPROBAR=comprobar.nsh
;            -DICONO=sodoku.ico -DLICENCIA=COPYING.txt -DSALIDA=setup.exe
;            resources/instalador.nsi
;
; ARCHIVOS lists the files to install, BORRAR the same files to remove,
; COMPROBAR the same files to check and CARPETAS their folders, all written
; from that folder, so the uninstaller
; removes exactly what the installer put there and nothing the player may
; have added.
;
; It installs for the current user only, without administrator rights, into
; %LOCALAPPDATA%\Programs\Sodoku, puts a shortcut with the game's icon in the
; user's Start menu and registers the uninstaller in "Aplicaciones y
; características" (HKCU). "/S" installs and uninstalls without questions.
;
; Neither replaces nor removes the files of a running game, which Windows
; keeps locked: both look for the mutex the game holds while it runs from
; the install's folder (a copy from the zip elsewhere is no matter) and ask
; the player to close it; with "/S" they end at once with exit code 2,
; having changed nothing. Nor do they begin while another program (a virus
; scanner, a backup tool, Explorer's preview) holds a file of the install
; open: before changing anything both make sure every file can be replaced
; or removed; if one cannot, they name it and ask the player to try again,
; and with "/S" end at once with exit code 3, having changed nothing. The
; uninstaller removes its entry, the shortcut and itself only once every
; file of the game is gone. The registered quiet uninstall runs it in place,
; so that it ends with the code of what happened; it then leaves removing
; itself and its folder to a copy of itself that waits for it to end.

; A 64-bit installer for a 64-bit game: it also runs where only 64-bit
; Windows programs can (Wine without its 32-bit part).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define CLAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sodoku"
!define DESINSTALADOR "Desinstalar Sodoku.exe"
; The mutex sodoku.exe holds while it runs: this and its folder with forward
; slashes (src/app/ComprobacionWindows.h).
!define MUTEX_DEL_JUEGO "Local\io.github.sodoku.Sodoku:"
; Exit code of an installer or uninstaller that changed nothing because the
; game was open, or that could not remove every file.
!define CODIGO_JUEGO_ABIERTO 2
; Exit code of one that changed nothing because another program held a file.
!define CODIGO_ARCHIVO_RETENIDO 3
; The option that makes an uninstaller the copy that removes, once the
; uninstaller run in place has ended, that uninstaller and its folder.
!define OPCION_QUITAR "/QUITAR_ORIGINAL"

Name "Sodoku"
OutFile "${SALIDA}"
InstallDir "$LOCALAPPDATA\Programs\Sodoku"
; An earlier installation is updated where it is.
InstallDirRegKey HKCU "${CLAVE_DESINSTALAR}" "InstallLocation"
BrandingText "Sodoku ${VERSION}"
; A file that cannot be written stops the install (Reintentar or Cancelar):
; skipping one would leave an old file with the new program.
AllowSkipFiles off

!define MUI_ICON "${ICONO}"
!define MUI_UNICON "${ICONO}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\sodoku.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Jugar ahora a Sodoku"

; The pages speak to the player as the game does, with "tú" (NSIS's own
; Spanish says "usted"). The licence's official text exists in English
; only: the page says so, in Spanish, above it.
!define MUI_ABORTWARNING_TEXT "¿Seguro que quieres dejar la instalación de Sodoku?"
!define MUI_UNABORTWARNING_TEXT "¿Seguro que quieres dejar la desinstalación de Sodoku?"
!define MUI_WELCOMEPAGE_TITLE "Instalación de Sodoku ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Este asistente instala Sodoku en tu ordenador, solo para tu usuario; no hacen falta permisos de administrador.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "Licencia"
!define MUI_PAGE_HEADER_SUBTEXT "Lee las condiciones de Sodoku antes de instalarlo."
!define MUI_LICENSEPAGE_TEXT_TOP "Sodoku es software libre: la Licencia Pública General de GNU, versión 3 o posterior, cuyo texto oficial, en inglés, sigue."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Te deja usar, estudiar, compartir y cambiar Sodoku; quien lo comparta, cambiado o no, debe dar las mismas libertades. Si aceptas estas condiciones, pulsa Acepto."
!insertmacro MUI_PAGE_LICENSE "${LICENCIA}"
!define MUI_PAGE_HEADER_TEXT "Carpeta"
!define MUI_PAGE_HEADER_SUBTEXT "Elige dónde instalar Sodoku."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Sodoku se instalará en esta carpeta. Para instalarlo en otra, pulsa Examinar y elígela. $_CLICK"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Carpeta de Sodoku"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "Instalando"
!define MUI_PAGE_HEADER_SUBTEXT "Espera mientras se instala Sodoku."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Instalación terminada"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Sodoku está instalado."
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Sodoku está instalado"
!define MUI_FINISHPAGE_TEXT "Lo encontrarás en el menú Inicio.$\r$\n$\r$\nPulsa Terminar para cerrar este asistente."
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_TEXT "Desinstalar Sodoku"
!define MUI_PAGE_HEADER_SUBTEXT "Quita Sodoku de tu ordenador."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Sodoku se desinstalará de esta carpeta; lo que hayas guardado tú en ella se queda. $_CLICK"
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Carpeta:"
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_TEXT "Desinstalando"
!define MUI_PAGE_HEADER_SUBTEXT "Espera mientras se desinstala Sodoku."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Desinstalación terminada"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Sodoku se ha desinstalado."
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"
LangString ^ClickNext ${LANG_SPANISH} "Pulsa Siguiente para continuar."
LangString ^ClickInstall ${LANG_SPANISH} "Pulsa Instalar para empezar."
LangString ^ClickUninstall ${LANG_SPANISH} "Pulsa Desinstalar para empezar."
LangString ^DirBrowseText ${LANG_SPANISH} "Elige la carpeta en la que se instalará Sodoku:"
; A file that cannot be written: the box's buttons are Windows' own, in
; Windows' language, so the text names none.
LangString ^FileError_NoIgnore ${LANG_SPANISH} "No se ha podido escribir$\r$\n$\t$\"$0$\"$\r$\nPuede que otro programa lo tenga abierto: ciérralo y vuelve a intentarlo, o cancela la instalación."

; The installer's own version information, as the game's.
VIProductVersion "${VERSION_WINDOWS}"
VIFileVersion "${VERSION_WINDOWS}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductName" "Sodoku"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileDescription" "Instalador de Sodoku"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "CompanyName" "Sodoku"
VIAddVersionKey /LANG=${LANG_SPANISH} "LegalCopyright" "Licencia: GPL-3.0-or-later (GNU GPL 3 o posterior)"

; Functions EsperarAlJuego and un.EsperarAlJuego: return once no Sodoku is
; running. While one is, the player is asked to close it and try again or to
; give up; with /S, or on giving up, the program ends with
; CODIGO_JUEGO_ABIERTO.
!macro FUNCION_ESPERAR_AL_JUEGO PREFIJO TEXTO
Function ${PREFIJO}EsperarAlJuego
    ; $1: $INSTDIR with forward slashes, as the game names its folder.
    StrCpy $1 ""
    StrCpy $2 0
    ${Do}
        StrCpy $3 $INSTDIR 1 $2
        ${IfThen} $3 == "" ${|} ${ExitDo} ${|}
        ${IfThen} $3 == "\" ${|} StrCpy $3 "/" ${|}
        StrCpy $1 "$1$3"
        IntOp $2 $2 + 1
    ${Loop}
    ${Do}
        ; SYNCHRONIZE is the least access that tells whether the mutex exists.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX_DEL_JUEGO}$1") p .r0'
        ${IfThen} $0 = 0 ${|} ${Break} ${|}
        System::Call 'kernel32::CloseHandle(p r0)'
        ${If} ${Silent}
            SetErrorLevel ${CODIGO_JUEGO_ABIERTO}
            Quit
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${TEXTO}" IDCANCEL`
            SetErrorLevel ${CODIGO_JUEGO_ABIERTO}
            Quit
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro FUNCION_ESPERAR_AL_JUEGO "" \
    "Sodoku está abierto desde $\"$INSTDIR$\". Ciérralo para poder instalar esta versión y vuelve a intentarlo."
!insertmacro FUNCION_ESPERAR_AL_JUEGO "un." \
    "Sodoku está abierto desde $\"$INSTDIR$\". Ciérralo para poder desinstalarlo y vuelve a intentarlo."

; LIBRE file: unless $R9 already names one, names in $R9 the file if it is
; there and another program holds it open. Opening it for writing and
; deleting, shared with nobody, fails exactly while some other handle to it
; is open.
!macro LIBRE ARCHIVO
    ${If} $R9 == ""
    ${AndIf} ${FileExists} "${ARCHIVO}"
        System::Call 'kernel32::CreateFileW(w "${ARCHIVO}", i 0x40010000, i 0, p 0, i 3, i 0x80, p 0) p .r0'
        ${If} $0 P= -1
            StrCpy $R9 "${ARCHIVO}"
        ${Else}
            System::Call 'kernel32::CloseHandle(p r0)'
        ${EndIf}
    ${EndIf}
!macroend

; Functions EsperarArchivosLibres and un.EsperarArchivosLibres: return once
; no file of the install (and, installing, the uninstaller) is held by
; another program; otherwise as EsperarAlJuego, with
; CODIGO_ARCHIVO_RETENIDO.
!macro FUNCION_ARCHIVOS_LIBRES PREFIJO TEXTO
Function ${PREFIJO}EsperarArchivosLibres
    ${Do}
        StrCpy $R9 ""
        !include "${COMPROBAR}"
        !if "${PREFIJO}" == ""
            !insertmacro LIBRE "$INSTDIR\${DESINSTALADOR}"
        !endif
        ${IfThen} $R9 == "" ${|} ${Break} ${|}
        ${If} ${Silent}
            SetErrorLevel ${CODIGO_ARCHIVO_RETENIDO}
            Quit
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${TEXTO}" IDCANCEL`
            SetErrorLevel ${CODIGO_ARCHIVO_RETENIDO}
            Quit
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro FUNCION_ARCHIVOS_LIBRES "" \
    "No se ha instalado nada: otro programa tiene abierto $\"$R9$\". Ciérralo o espera a que termine con él y vuelve a intentarlo."
!insertmacro FUNCION_ARCHIVOS_LIBRES "un." \
    "No se ha quitado nada: otro programa tiene abierto $\"$R9$\". Ciérralo o espera a que termine con él y vuelve a intentarlo."

Function .onInit
    Call EsperarAlJuego
    Call EsperarArchivosLibres
FunctionEnd

Function un.onInit
    ; NSIS has already cut "_?=" and the folder off the parameters.
    ${GetParameters} $0
    ${GetOptions} $0 "${OPCION_QUITAR}" $1
    ${IfNot} ${Errors}
        Call un.QuitarAlOriginal
        SetErrorLevel 0
        Quit
    ${EndIf}
    Call un.EsperarAlJuego
    Call un.EsperarArchivosLibres
FunctionEnd

Section "Sodoku"
    SetShellVarContext current
    ; Again: the game may have been opened, or a file taken, while the pages
    ; were shown (and the folder may have changed).
    Call EsperarAlJuego
    Call EsperarArchivosLibres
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
    ; Run in place ("_?=", the rest of the line, unquoted), the silent
    ; uninstaller ends when it has finished, with the code of what happened;
    ; plain "/S" would hand the work to a copy of itself in the temporary
    ; folder and end at once with 0.
    WriteRegStr HKCU "${CLAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\${DESINSTALADOR}" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "NoModify" 1
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "NoRepair" 1
    WriteRegDWORD HKCU "${CLAVE_DESINSTALAR}" "EstimatedSize" ${TAMANO_KB}
SectionEnd

; Function un.QuitarseAlTerminar: once this uninstaller, run in place, has
; ended, a copy of it in the temporary folder removes it and then its folder
; if nothing else is left there (NSIS's own way, which a plain /S takes from
; the start). The copy gets the folder as NSIS's "_?=", the rest of the
; line taken as it is: no shell reads the path, so no character of a
; folder's name ("&", "%", "^", "!", brackets) can change what is removed.
; It starts outside the folder, so as not to hold it.
Function un.QuitarseAlTerminar
    GetTempFileName $0
    System::Call 'kernel32::CopyFileW(w "$EXEPATH", w "$0", i 0) i .r1'
    ${If} $1 <> 0
        SetOutPath "$TEMP"
        Exec '"$0" /S ${OPCION_QUITAR} _?=$INSTDIR'
    ${EndIf}
FunctionEnd

; Function un.QuitarAlOriginal: the copy's work. Waits for the uninstaller
; it was started by to end (Windows keeps a running program's file) and
; deletes it, then the folder if it is empty; gives up after a minute.
Function un.QuitarAlOriginal
    StrCpy $0 0
    ${Do}
        ClearErrors
        Delete "$INSTDIR\${DESINSTALADOR}"
        ${IfNot} ${Errors}
        ${AndIfNot} ${FileExists} "$INSTDIR\${DESINSTALADOR}"
            ${Break}
        ${EndIf}
        IntOp $0 $0 + 1
        ${IfThen} $0 >= 120 ${|} ${Break} ${|}
        Sleep 500
    ${Loop}
    RMDir "$INSTDIR"
FunctionEnd

!define TEXTO_EN_USO "No se han podido quitar todos los archivos de Sodoku de $\"$INSTDIR$\": otro programa tiene abierto alguno. Ciérralo y vuelve a desinstalar Sodoku."

Section "Uninstall"
    SetShellVarContext current
    Call un.EsperarAlJuego
    Call un.EsperarArchivosLibres
    ; Delete sets the error flag for a file that is there and cannot go (one
    ; in use); the entry, the shortcut and the uninstaller then stay, for the
    ; player to uninstall again.
    ClearErrors
    !include "${BORRAR}"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "${TEXTO_EN_USO}" /SD IDOK
        SetErrorLevel ${CODIGO_JUEGO_ABIERTO}
        Quit
    ${EndIf}
    ; Only if empty: what the player put there stays.
    !include "${CARPETAS}"
    Delete "$SMPROGRAMS\Sodoku.lnk"
    DeleteRegKey HKCU "${CLAVE_DESINSTALAR}"
    ; Started by hand the uninstaller runs from a copy in the temporary
    ; folder and removes the original; run in place, it cannot remove the
    ; program that is running, so it leaves that to a step of its own.
    ${If} $EXEDIR == $INSTDIR
        Call un.QuitarseAlTerminar
    ${Else}
        Delete "$INSTDIR\${DESINSTALADOR}"
        RMDir "$INSTDIR"
    ${EndIf}
SectionEnd
