#include "toplevel.h"

#include <QCoreApplication>
#include <QScreen>

namespace varnholt {

void showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

void centreOnScreen(QWidget& window) {
    QRect client(QPoint(), window.size());
    client.moveCenter(window.screen()->availableGeometry().center());
    window.setGeometry(client);
}

} // namespace varnholt
