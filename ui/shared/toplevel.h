#pragma once

#include <QMessageBox>

#include <functional>

class QString;
class QWidget;

namespace varnholt {

// Shows a modal message to the user; replaceable in the windows so that tests can answer it.
using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;

// A modal message titled with the application's name, its OK button "确定" alone.
void showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon);

// The program places its windows itself rather than leave it to the window manager.
void centreOnScreen(QWidget& window);

} // namespace varnholt
