#include "toplevel.h"

#include "windowframe.h"

#include <QCoreApplication>
#include <QScreen>

#include <algorithm>

namespace varnholt {

void showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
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

// The client area is placed, as the window system asks, with the frame where it belongs.
void placeCentred(QWidget& window, QPoint centre, const QScreen& screen) {
    const QMargins frame = expectedFrameMargins(window);
    const QRect placed =
        placedFrame(window.size().grownBy(frame), centre, screen.availableGeometry());
    window.setGeometry(placed.marginsRemoved(frame));
}

} // namespace

void centreOnScreen(QWidget& window) {
    const QScreen& screen = *window.screen();
    placeCentred(window, screen.availableGeometry().center(), screen);
}

void centreOnWindow(QWidget& window, const QWidget& owner) {
    placeCentred(window, owner.frameGeometry().center(), *owner.screen());
}

} // namespace varnholt
