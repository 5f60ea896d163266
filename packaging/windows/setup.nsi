; The Varnholt setup and its uninstaller, for every user of the computer or for the current user
; alone. NSIS.template.in, which CPack fills in, defines the version and the lists of files.
;
; Switches: /S silent; /AllUsers or /CurrentUser the mode (silent without either: for all users
; with administrator rights, for the current user without); /Desktop a desktop shortcut;
; /D=FOLDER the folder. Exit codes: 0 done; 2 not done or not complete; 32 Varnholt runs;
; 740 for all users without administrator rights in a silent run.

Unicode true
Target amd64-unicode
SetCompressor ${COMPRESSOR}
ManifestDPIAware true
; A standard user can start it. An install for all users asks Windows for administrator rights
; only when it begins, by running a silent copy of itself with them (RunElevated).
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnholt"
!define ERROR_NOT_DONE 2
!define ERROR_RUNNING 32
!define ERROR_ELEVATION_REQUIRED 740
!define ERROR_CANCELLED 1223

Name "Varnholt"
OutFile "${OUT_FILE}"
BrandingText "Varnholt ${VERSION}"
; No InstallDir: an empty $INSTDIR in .onInit tells that /D= named no folder.
; A file that cannot be written is retried or ends the setup, never skipped.
AllowSkipFiles off
; What was done is listed on the page: for all users, the elevated copy's work shows as two lines
; and a bar that counts this process's own steps alone.
ShowInstDetails show
ShowUninstDetails show
FileErrorText "无法写入文件：$\r$\n$\r$\n$0$\r$\n$\r$\n请关闭 Varnholt 和其他可能在使用这个文件的程序，然后点击“重试”；点击“忽略”跳过这个文件，点击“中止”停止安装。" \
    "无法写入文件：$\r$\n$\r$\n$0$\r$\n$\r$\n请关闭 Varnholt 和其他可能在使用这个文件的程序，然后点击“重试”；点击“取消”停止安装。"

Var Mode ; AllUsers or CurrentUser
Var FolderGiven
Var WantDesktop
Var HasAdminRights
Var PreviousUninstaller
Var PreviousFolder
Var ModePage.AllUsers
Var ModePage.CurrentUser
Var ModePage.Desktop

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The details of what was done stay until the user goes on.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE

!define MUI_WELCOMEPAGE_TEXT "此程序将在这台电脑上安装 Varnholt ${VERSION}：计算建筑给水设计秒流量的程序。$\r$\n$\r$\n如果 Varnholt 正在运行，请先关闭它。$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "使用条款"
!define MUI_PAGE_HEADER_SUBTEXT "在安装 Varnholt 之前，请阅读以下条款。"
!define MUI_LICENSEPAGE_TEXT_TOP "按 [PgDn] 键可以向下翻页。"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "如果您接受以上条款，请点击 [我接受(I)] 继续安装。"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Varnholt.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"

; Shared by the setup and the uninstaller, which NSIS keeps apart by the prefix "un.".
!macro SharedFunctions UN

; Sets $HasAdminRights: 1 when this process may write for all users now.
Function ${UN}FindAdminRights
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $HasAdminRights 1
    ${Else}
        StrCpy $HasAdminRights 0
    ${EndIf}
FunctionEnd

; Returns while Varnholt does not run. Windows keeps a running program's files from being replaced
; or deleted, so the user is asked to close it (重试 / 取消); a silent run ends instead.
Function ${UN}WaitUntilVarnholtCloses
    ${Do}
        ; A mutex that another user's Varnholt holds cannot be opened, but it exists.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0 ?e'
        Pop $1
        ${If} $0 P<> 0
            System::Call 'kernel32::CloseHandle(p r0)'
        ${ElseIf} $1 <> 5
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Varnholt 正在运行。$\r$\n$\r$\n请关闭所有 Varnholt 窗口，然后点击“重试”；点击“取消”退出。" \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel ${ERROR_RUNNING}
        Quit
        retry:
    ${Loop}
FunctionEnd

; Runs this program again with administrator rights (Windows asks the user for them) with the
; parameters on the stack, and waits for it: its exit code in $0, or "" and Windows' error in $1
; when it did not start (the user refused, say).
Function ${UN}RunElevated
    Exch $2
    ; SHELLEXECUTEINFOW of 64-bit Windows, 112 bytes; the System plug-in does not align members,
    ; hence the padding after nShow and dwHotKey. Mask: SEE_MASK_NOCLOSEPROCESS | NOASYNC.
    System::Call '*(i 112, i 0x140, p $HWNDPARENT, w "runas", w "$EXEPATH", w r2, p 0, i 1, i 0, \
        p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r3'
    System::Call 'shell32::ShellExecuteExW(p r3) i .r4 ?e'
    Pop $1
    ${If} $4 = 0
        StrCpy $0 ""
    ${Else}
        System::Call '*$3(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r4)'
        System::Call 'kernel32::WaitForSingleObject(p r4, i -1)'
        System::Call 'kernel32::GetExitCodeProcess(p r4, *i .r0)'
        System::Call 'kernel32::CloseHandle(p r4)'
    ${EndIf}
    System::Free $3
    Pop $2
FunctionEnd

; Tells why an elevated copy (RunElevated's $0 and $1) did not finish, and ends with its code.
Function ${UN}FailElevated
    ${If} $0 == ""
    ${AndIf} $1 = ${ERROR_CANCELLED}
        StrCpy $0 ${ERROR_ELEVATION_REQUIRED}
    ${EndIf}
    ${If} $0 = ${ERROR_ELEVATION_REQUIRED}
        MessageBox MB_OK|MB_ICONSTOP \
            "没有获得管理员权限，什么也没有改变。$\r$\n$\r$\n为所有用户安装或卸载 Varnholt 需要管理员权限；没有管理员权限时，可以选择“仅为我安装”。"
    ${ElseIf} $0 = ${ERROR_RUNNING}
        MessageBox MB_OK|MB_ICONSTOP "Varnholt 正在运行，什么也没有改变。请关闭 Varnholt 后再试一次。"
    ${ElseIf} $0 == ""
        MessageBox MB_OK|MB_ICONSTOP "无法以管理员权限运行（Windows 错误 $1）。"
        StrCpy $0 ${ERROR_NOT_DONE}
    ${Else}
        MessageBox MB_OK|MB_ICONSTOP "没有完成（错误代码 $0）。"
    ${EndIf}
    SetErrorLevel $0
    Abort
FunctionEnd

!macroend
!insertmacro SharedFunctions ""
!insertmacro SharedFunctions "un."

; In an interactive run the message; for a silent one the exit code alone.
!macro Fail CODE TEXT
    MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
    SetErrorLevel ${CODE}
    Abort
!macroend

; ---- The setup ----

Function .onInit
    StrCpy $FolderGiven 0
    ${If} $INSTDIR != ""
        StrCpy $FolderGiven 1
    ${EndIf}
    Call FindAdminRights
    ${GetParameters} $R0
    StrCpy $Mode ""
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $R1
    ${IfNot} ${Errors}
        StrCpy $Mode AllUsers
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
        ${If} $Mode != ""
            MessageBox MB_OK|MB_ICONSTOP "/AllUsers 和 /CurrentUser 只能选一个。" /SD IDOK
            SetErrorLevel ${ERROR_NOT_DONE}
            Quit
        ${EndIf}
        StrCpy $Mode CurrentUser
    ${EndIf}
    StrCpy $WantDesktop 0
    ClearErrors
    ${GetOptions} $R0 "/Desktop" $R1
    ${IfNot} ${Errors}
        StrCpy $WantDesktop 1
    ${EndIf}

    ${If} $Mode == ""
        Call DefaultMode
    ${EndIf}
    ${If} $Mode == AllUsers
    ${AndIf} ${Silent}
    ${AndIf} $HasAdminRights = 0
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
    ${EndIf}
    Call ApplyMode
FunctionEnd

; A silent run: for all users when it has the rights. Shown pages: the mode of the install there
; is, else for all users where Windows needs no more than a yes from this user.
Function DefaultMode
    ${If} ${Silent}
        ${If} $HasAdminRights = 1
            StrCpy $Mode AllUsers
        ${Else}
            StrCpy $Mode CurrentUser
        ${EndIf}
        Return
    ${EndIf}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" UninstallString
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" UninstallString
    ${If} $0 != ""
        StrCpy $Mode AllUsers
    ${ElseIf} $1 != ""
        StrCpy $Mode CurrentUser
    ${ElseIf} $HasAdminRights = 1
        StrCpy $Mode AllUsers
    ${Else}
        ; An administrator whose rights User Account Control holds back (TokenElevationType 3).
        System::Call 'kernel32::GetCurrentProcess() p .r0'
        System::Call 'advapi32::OpenProcessToken(p r0, i 8, *p .r1) i .r2'
        StrCpy $3 0
        ${If} $2 <> 0
            System::Call 'advapi32::GetTokenInformation(p r1, i 18, *i .r3, i 4, *i .r4)'
            System::Call 'kernel32::CloseHandle(p r1)'
        ${EndIf}
        ${If} $3 = 3
            StrCpy $Mode AllUsers
        ${Else}
            StrCpy $Mode CurrentUser
        ${EndIf}
    ${EndIf}
FunctionEnd

; The shell folders, the registry root and the folder of the mode; an install already there in
; this mode keeps its folder.
Function ApplyMode
    ${If} $Mode == AllUsers
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    Call FindPrevious
    ${If} $FolderGiven = 1
        Return
    ${EndIf}
    ${If} $PreviousFolder != ""
        StrCpy $INSTDIR $PreviousFolder
    ${ElseIf} $Mode == AllUsers
        StrCpy $INSTDIR "$PROGRAMFILES64\Varnholt"
    ${Else}
        GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; UserProgramFiles
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $INSTDIR "$INSTDIR\Varnholt"
    ${EndIf}
FunctionEnd

; Sets $PreviousUninstaller and $PreviousFolder from the entry of this mode, "" without one. The
; setups of 1.0.0 and before wrote no InstallLocation: their uninstaller's folder is the one.
Function FindPrevious
    StrCpy $PreviousUninstaller ""
    StrCpy $PreviousFolder ""
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" UninstallString
    ${If} $0 == ""
        Return
    ${EndIf}
    StrCpy $1 $0 1
    ${If} $1 == '"'
        StrCpy $0 $0 -1 1
    ${EndIf}
    StrCpy $PreviousUninstaller $0
    ReadRegStr $PreviousFolder SHCTX "${UNINSTALL_KEY}" InstallLocation
    ${If} $PreviousFolder == ""
        ${GetParent} $0 $PreviousFolder
    ${EndIf}
FunctionEnd

Function ModePageShow
    !insertmacro MUI_HEADER_TEXT "选择安装方式" "选择为哪些用户安装 Varnholt。"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 16u "Varnholt 可以为这台电脑的所有用户安装，也可以只为您自己安装。"
    Pop $0
    ${NSD_CreateRadioButton} 0 22u 100% 12u "为所有用户安装(&A)"
    Pop $ModePage.AllUsers
    ${NSD_CreateLabel} 12u 36u -12u 26u "安装到 Program Files，这台电脑的每个用户都可以使用。需要管理员权限：开始安装时，Windows 会请您确认或输入管理员密码。"
    Pop $0
    ${NSD_CreateRadioButton} 0 68u 100% 12u "仅为我安装(&M)"
    Pop $ModePage.CurrentUser
    ${NSD_CreateLabel} 12u 82u -12u 26u "安装到您自己的用户文件夹，只有您可以使用。不需要管理员权限。"
    Pop $0
    ${NSD_CreateCheckBox} 0 116u 100% 12u "在桌面上创建快捷方式(&D)"
    Pop $ModePage.Desktop
    ${If} $Mode == AllUsers
        ${NSD_Check} $ModePage.AllUsers
    ${Else}
        ${NSD_Check} $ModePage.CurrentUser
    ${EndIf}
    ${If} $WantDesktop = 1
        ${NSD_Check} $ModePage.Desktop
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $ModePage.AllUsers $0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $Mode AllUsers
    ${Else}
        StrCpy $Mode CurrentUser
    ${EndIf}
    ${NSD_GetState} $ModePage.Desktop $WantDesktop
    Call ApplyMode
FunctionEnd

Section
    Call WaitUntilVarnholtCloses
    ${If} $Mode == AllUsers
    ${AndIfNot} ${Silent}
        ; The pages stay with the user's own rights (运行 Varnholt starts it as the user); the
        ; files are written by an elevated, silent copy of the setup.
        DetailPrint "正在为所有用户安装 Varnholt……"
        StrCpy $0 "/S /AllUsers"
        ${If} $WantDesktop = 1
            StrCpy $0 "$0 /Desktop"
        ${EndIf}
        Push "$0 /D=$INSTDIR"
        Call RunElevated
        ${If} $0 != 0
            Call FailElevated
        ${EndIf}
        DetailPrint "已安装到 $INSTDIR。"
        Return
    ${EndIf}

    Call RemovePrevious
    ; The uninstaller and the entry first: a setup that stops half-way leaves something that
    ; removes what it wrote, and that a new setup replaces.
    SetOutPath $INSTDIR
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    Call WriteEntry
    !insertmacro InstallFiles
    CreateShortCut "$SMPROGRAMS\Varnholt.lnk" "$INSTDIR\Varnholt.exe"
    ${If} $WantDesktop = 1
        CreateShortCut "$DESKTOP\Varnholt.lnk" "$INSTDIR\Varnholt.exe"
    ${EndIf}
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; The entry among the installed programs, under HKLM or HKCU by the mode.
Function WriteEntry
    WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "Varnholt"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "Varnholt"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\Varnholt.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
FunctionEnd

; An older or the same version in this mode is uninstalled first, with its own uninstaller, so
; that no file of it that this version no longer has stays behind, and one entry remains.
Function RemovePrevious
    ${If} $PreviousUninstaller == ""
    ${OrIfNot} ${FileExists} $PreviousUninstaller
        Return
    ${EndIf}
    DetailPrint "正在卸载已安装的 Varnholt……"
    ClearErrors
    ExecWait '"$PreviousUninstaller" /S _?=$PreviousFolder' $0
    ${If} ${Errors}
        StrCpy $0 "无法启动"
    ${EndIf}
    ${If} $0 != 0
        !insertmacro Fail ${ERROR_NOT_DONE} \
            "已安装的 Varnholt 没有卸载（$0），新版本没有安装。请关闭 Varnholt 后再试一次。"
    ${EndIf}
    ; Run where it lies, it cannot remove itself.
    Delete $PreviousUninstaller
    RMDir $PreviousFolder
FunctionEnd

; ---- The uninstaller ----

Function un.onInit
    Call un.FindAdminRights
    ; The install whose entry names this folder; when the folder is written otherwise there (a
    ; short name, another drive letter), the one install there is.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" InstallLocation
    ${If} $0 == $INSTDIR
        StrCpy $Mode AllUsers
    ${ElseIf} $1 == $INSTDIR
        StrCpy $Mode CurrentUser
    ${ElseIf} $0 != ""
    ${AndIf} $1 == ""
        StrCpy $Mode AllUsers
    ${Else}
        StrCpy $Mode CurrentUser
    ${EndIf}
    ${If} $Mode == AllUsers
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    ${If} $Mode == AllUsers
    ${AndIf} ${Silent}
    ${AndIf} $HasAdminRights = 0
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
    ${EndIf}
FunctionEnd

Section Uninstall
    Call un.WaitUntilVarnholtCloses
    ${If} $Mode == AllUsers
    ${AndIfNot} ${Silent}
        ; As for the setup: an elevated, silent copy of this uninstaller removes the files.
        Push "/S _?=$INSTDIR"
        Call un.RunElevated
        ${If} $0 != 0
            Call un.FailElevated
        ${EndIf}
        DetailPrint "已从 $INSTDIR 卸载。"
        Return
    ${EndIf}

    ; Success only when every file of Varnholt is gone: one that Windows keeps (a running
    ; program's) leaves the uninstaller and the entry in place, for another try.
    ClearErrors
    !insertmacro DeleteFiles
    ${If} ${Errors}
        !insertmacro Fail ${ERROR_NOT_DONE} \
            "有些文件无法删除，Varnholt 没有卸载完。请关闭 Varnholt 后再卸载一次。"
    ${EndIf}
    !insertmacro DeleteFolders
    Delete "$INSTDIR\Uninstall.exe"
    RMDir $INSTDIR
    Delete "$SMPROGRAMS\Varnholt.lnk"
    Delete "$DESKTOP\Varnholt.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
