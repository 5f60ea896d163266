// What Windows itself shows of the two windows, read from their native style words: a title bar
// with a close box and its system menu, no minimize or maximize box, a frame that cannot be
// resized, and no icon in the title bar. The dialog type of both windows must keep all of it.
#include "ui/about/aboutwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/shared/tests/widgettest.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <windows.h>

class NativeFrameTest : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsHaveACloseBoxAlone();
};

namespace {

void checkFrame(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    const QByteArray name = window.objectName().toUtf8();
    QVERIFY2((style & WS_CAPTION) == WS_CAPTION, name);
    QVERIFY2(style & WS_SYSMENU, name + ": no close box");
    QVERIFY2(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)), name + ": a minimize or maximize box");
    QVERIFY2(!(style & WS_THICKFRAME), name + ": a frame that resizes");
    QVERIFY2(extended & WS_EX_DLGMODALFRAME, name + ": an icon in the title bar");
    QVERIFY2(!(extended & WS_EX_TOOLWINDOW), name + ": a tool window's thin title bar");
}

} // namespace

void NativeFrameTest::bothWindowsHaveACloseBoxAlone() {
    varnholt::MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    checkFrame(main);

    varnholt::AboutWindow about;
    about.show(main);
    QVERIFY(QTest::qWaitForWindowExposed(about.window()));
    checkFrame(*about.window());
}

int main(int argc, char* argv[]) {
    return varnholt::testsupport::runWidgetTest<NativeFrameTest>(argc, argv);
}

#include "nativeframe_test.moc"
