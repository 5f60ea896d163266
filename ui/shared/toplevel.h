#pragma once

#include <QMessageBox>
#include <QRect>

#include <functional>

class QString;
class QWidget;

namespace varnholt {

// Shows a modal message to the user; replaceable in the windows so that tests can answer it.
using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;

// A modal message titled with the application's name, its OK button "确定" alone.
void showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon);

// The program places its windows itself rather than leave it to the window manager.
//
// Where a window's frame (title bar included) of this size goes: centred on `centre`, and moved
// into `area` where it would stick out; where it is taller or wider than the area, its top or
// left edge lies on the area's, so that the title bar can still be grabbed.
QRect placedFrame(QSize frame, QPoint centre, const QRect& area);
// Centres the window with its frame on the available area of its screen.
void centreOnScreen(QWidget& window);
// Centres the window with its frame on another window's frame, on that window's screen.
void centreOnWindow(QWidget& window, const QWidget& owner);

} // namespace varnholt
