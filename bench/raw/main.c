/*
 * The floor: a window of the main window's size with one button, made with the Windows API
 * alone. What starting any window costs on this system, with no toolkit.
 */
#include <windows.h>

static LRESULT CALLBACK handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = handle;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"VarnholtRaw";
    if (!RegisterClassW(&windowClass))
        return 1;

    /* The main window's client area, 537 x 652, in a fixed dialog frame with a close box. */
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
    RECT frame = {0, 0, 537, 652};
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, L"VarnholtRaw", L"VarnholtRaw", style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, NULL, NULL, instance, NULL);
    if (!window)
        return 1;
    CreateWindowExW(0, L"BUTTON", L"\x8FD4\x56DE", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 336, 624,
                    73, 25, window, NULL, instance, NULL);
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
