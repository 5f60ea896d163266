#include "ui/about/appidentity.h"
#include "ui/main/mainwindow.h"
#include "ui/main/translations.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(varnholt::identity::title.data(), varnholt::identity::title.size()));
    QApplication::setApplicationVersion(
        QString::fromUtf8(varnholt::identity::version.data(), varnholt::identity::version.size()));
    varnholt::installToolkitTranslations(application);

    varnholt::MainWindow qarn;
    qarn.move(QGuiApplication::primaryScreen()->availableGeometry().center() -
              qarn.rect().center());
    qarn.show();
    return QApplication::exec();
}
