// Holds a file open without letting anyone delete or replace it, as Windows holds the files of a
// running program, until it is ended: under Wine, which locks no running program's files, this
// stands in for that lock. Usage: holdfile FILE (it prints "held" once it holds it).
#include <cstdio>
#include <windows.h>

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::puts("held");
    std::fflush(stdout);
    Sleep(INFINITE);
}
