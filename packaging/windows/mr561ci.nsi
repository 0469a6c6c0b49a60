; The Windows installer of the MR561Ci downloader, made by
; scripts/package-windows with Debian's makensis:
;   makensis -DVERSION=<version> -DSTAGE=<staged program folder> -DOUTFILE=<setup.exe> mr561ci.nsi
; STAGE holds mr561ci.exe, mr561ci-cli.exe, the Qt libraries and plugins the
; program needs, the MinGW runtime, translations\, the shipped files in
; share\mr561ci (deployment.ini, dealers.ini, SVT\default.svt: the program
; copies them into a user's folder, %APPDATA%\mr561ci, on the first start),
; the user guide in guide\ (F1 and "Help" open guide\<language>\index.html),
; the shipped libraries' licence texts in licences\ (named by "About"),
; and the PL2303 driver installer when one was given: the program starts it
; from its folder.
; Per machine, into Program Files; /S installs silently. It speaks the
; Windows display language when it is one of the program's six (English,
; German, Spanish, French, Italian, Dutch), else English; the uninstaller
; too. The uninstaller leaves the users' own folders (%APPDATA%\mr561ci:
; history, backups, settings) alone and says so.
; Signing (not done on this machine), with the code-signing certificate:
;   osslsigncode sign -pkcs12 /path/to/code-signing.p12 -askpass -n "MR561Ci downloader" \
;     -t http://timestamp.example/ -in mr561ci-setup-<version>.exe -out mr561ci-setup-<version>-signed.exe

; A 64-bit installer: the program is 64-bit, and Wine here runs 64-bit programs only.
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

!ifndef VERSION
  !error "VERSION is not set"
!endif
!ifndef STAGE
  !error "STAGE is not set"
!endif
!ifndef OUTFILE
  !define OUTFILE "mr561ci-setup-${VERSION}.exe"
!endif

!define NAME "MR561Ci downloader"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\mr561ci"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\MR561Ci"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} setup"
VIAddVersionKey "LegalCopyright" "MR561Ci"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The finish page starts the program (ticked) and offers a desktop shortcut.
!define MUI_FINISHPAGE_RUN "$INSTDIR\mr561ci.exe"
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(DesktopShortcut)"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION MakeDesktopShortcut
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KeptUserFiles)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one taken when Windows speaks none of these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Dutch"

LangString DesktopShortcut ${LANG_ENGLISH} "Put a shortcut on the desktop"
LangString DesktopShortcut ${LANG_GERMAN} "Verknüpfung auf dem Desktop anlegen"
LangString DesktopShortcut ${LANG_SPANISH} "Crear un acceso directo en el escritorio"
LangString DesktopShortcut ${LANG_FRENCH} "Créer un raccourci sur le bureau"
LangString DesktopShortcut ${LANG_ITALIAN} "Creare un collegamento sul desktop"
LangString DesktopShortcut ${LANG_DUTCH} "Een snelkoppeling op het bureaublad maken"
LangString KeptUserFiles ${LANG_ENGLISH} "The program is removed. Each user's history, backups and settings stay in %APPDATA%\mr561ci; delete that folder yourself when they are no longer needed."
LangString KeptUserFiles ${LANG_GERMAN} "Das Programm wird entfernt. Verlauf, Sicherungen und Einstellungen jedes Benutzers bleiben in %APPDATA%\mr561ci; löschen Sie diesen Ordner selbst, wenn sie nicht mehr gebraucht werden."
LangString KeptUserFiles ${LANG_SPANISH} "Se elimina el programa. El historial, las copias de seguridad y los ajustes de cada usuario quedan en %APPDATA%\mr561ci; borre usted esa carpeta cuando ya no los necesite."
LangString KeptUserFiles ${LANG_FRENCH} "Le programme est supprimé. L'historique, les sauvegardes et les réglages de chaque utilisateur restent dans %APPDATA%\mr561ci ; supprimez vous-même ce dossier quand vous n'en avez plus besoin."
LangString KeptUserFiles ${LANG_ITALIAN} "Il programma viene rimosso. Cronologia, backup e impostazioni di ogni utente restano in %APPDATA%\mr561ci; eliminare la cartella quando non servono più."
LangString KeptUserFiles ${LANG_DUTCH} "Het programma wordt verwijderd. De geschiedenis, back-ups en instellingen van elke gebruiker blijven in %APPDATA%\mr561ci; verwijder die map zelf als u ze niet meer nodig hebt."

Function MakeDesktopShortcut
  CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\mr561ci.exe"
FunctionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${NAME} needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Program" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\MR561Ci"
  CreateShortcut "$SMPROGRAMS\MR561Ci\${NAME}.lnk" "$INSTDIR\mr561ci.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "MR561Ci"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mr561ci.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there; the install folder goes only when
; nothing else is left in it.
Section "Uninstall"
  Delete "$SMPROGRAMS\MR561Ci\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  RMDir "$SMPROGRAMS\MR561Ci"
  !include "${STAGE}.uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
