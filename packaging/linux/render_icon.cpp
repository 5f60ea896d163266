// Renders the program's own 32 × 32 icon at the sizes of the hicolor icon theme, at build time.
// Usage: render_icon SIZE OUTPUT.png
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {
#include "ui/about/images/varnholt.xpm"
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: render_icon SIZE OUTPUT.png\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const QImage icon(varnholt_icon);
    // Whole multiples keep the pixel drawing crisp; other sizes are smoothed.
    const Qt::TransformationMode mode =
        size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    const QImage scaled =
        icon.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::IgnoreAspectRatio, mode);
    return scaled.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
