// Prints the version record of a program, one line each: "fixed" with its file and product
// versions, then the texts ProductName, ProductVersion, FileVersion and FileDescription of its
// first translation, in UTF-8. Usage: versioninfo FILE (exit 1 without a record).
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The first call only measures, and a length of -1 makes it count the closing NUL: "abc" gives 4,
// so the string gets 3 bytes. The second call's NUL then lands on the string's own terminator. A
// failed measurement gives empty text.
std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

int main() {
    int argc = 0;
    // Taking the wide command line keeps file names that the ANSI code page cannot hold.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2)
        return 2;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, data.data()))
        return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
        return 1;
    // Each 32-bit half packs two numbers, the high word first: 0x00010002 with 0x00030004 prints
    // 1.2.3.4.
    std::printf("fixed %d.%d.%d.%d %d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS),
                LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                LOWORD(fixed->dwFileVersionLS), HIWORD(fixed->dwProductVersionMS),
                LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                LOWORD(fixed->dwProductVersionLS));
    WORD* translation = nullptr;
    // The length is in bytes, and one language and code page pair takes two WORDs, so fewer than 4
    // bytes hold no translation.
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < 2 * sizeof(WORD))
        return 1;
    for (const wchar_t* name :
         {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription"}) {
        wchar_t path[128];
        // Language 0x0409 with code page 0x04B0 gives the block name 040904b0.
        swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1],
                 name);
        wchar_t* text = nullptr;
        // A text the record lacks gets no line and leaves the exit code at 0.
        if (VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&text), &length) &&
            length > 0)
            std::printf("%s %s\n", utf8(name).c_str(), utf8(text).c_str());
    }
}
