#include "ui/about/appidentity.h"
#include "ui/about/images.h"
#include "ui/main/mainwindow.h"
#include "ui/shared/toolkit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(varnholt::identity::title.data(), varnholt::identity::title.size()));
    QApplication::setApplicationVersion(
        QString::fromUtf8(varnholt::identity::version.data(), varnholt::identity::version.size()));
    varnholt::setUpToolkit(application);
    QApplication::setWindowIcon(varnholt::applicationIcon());

    varnholt::MainWindow qarn;
    qarn.show();
    return QApplication::exec();
}
