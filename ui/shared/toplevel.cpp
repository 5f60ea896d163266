#include "toplevel.h"

#include "windowframe.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace varnholt {

void showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

void makeFixedDialog(QWidget& window) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

QRect placedFrame(QSize frame, QPoint centre, const QRect& area) {
    QRect placed(QPoint(), frame);
    placed.moveCenter(centre);
    const auto keptInside = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    placed.moveTopLeft({keptInside(placed.left(), frame.width(), area.left(), area.width()),
                        keptInside(placed.top(), frame.height(), area.top(), area.height())});
    return placed;
}

namespace {

QSize scaled(QSize size, double scale) {
    return {int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale))};
}

double fitAndPlace(QWidget& window, QSize client, QPoint centre, const QScreen& screen) {
    // Fixed first: a window manager frames a window that can be resized with handles.
    window.setFixedSize(client);
    const QMargins frame = expectedFrameMargins(window);
    const WindowFit fit = fitWindow(client, frame, centre, screen.availableGeometry());
    window.setFixedSize(scaled(client, fit.scale));
    if (fit.scale < 1)
        window.setFont(scaledFont(QApplication::font(&window), fit.scale));
    // The client area is placed, as the window system asks, with the frame where it belongs.
    window.setGeometry(fit.frame.marginsRemoved(frame));
    return fit.scale;
}

} // namespace

QFont scaledFont(QFont font, double scale) {
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(int(std::floor(pixels * scale)));
    return font;
}

WindowFit fitWindow(QSize client, const QMargins& frame, QPoint centre, const QRect& area) {
    const QSize room = area.size().shrunkBy(frame);
    if (client.width() <= room.width() && client.height() <= room.height())
        return {1.0, placedFrame(client.grownBy(frame), centre, area)};
    // Shown smaller, a pixel is kept to spare: at a fractional system scale the frame, in whole
    // pixels of Qt's, can be most of a screen pixel larger than it says.
    const double fits = std::min(double(room.width() - 1) / client.width(),
                                 double(room.height() - 1) / client.height());
    const double scale = std::clamp(fits, smallestWindowScale, 1.0);
    return {scale, placedFrame(scaled(client, scale).grownBy(frame), centre, area)};
}

double fitOnScreen(QWidget& window, QSize client) {
    const QScreen& screen = *window.screen();
    return fitAndPlace(window, client, screen.availableGeometry().center(), screen);
}

double fitOnWindow(QWidget& window, QSize client, const QWidget& owner) {
    return fitAndPlace(window, client, owner.frameGeometry().center(), *owner.screen());
}

double fitResizableOnWindow(QWidget& window, QSize client, const QWidget& owner) {
    const double scale = fitOnWindow(window, client, owner);
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRect area = owner.screen()->availableGeometry();
    const QMargins frame = expectedFrameMargins(window);
    const QSize size = window.size().boundedTo(area.size().shrunkBy(frame));
    window.setGeometry(placedFrame(size.grownBy(frame), owner.frameGeometry().center(), area)
                           .marginsRemoved(frame));
    return scale;
}

} // namespace varnholt
