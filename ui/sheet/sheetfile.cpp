#include "sheetfile.h"

#include <QSaveFile>

namespace varnholt {
namespace {

QString cause(const QSaveFile& file) {
    switch (file.error()) {
    case QFileDevice::OpenError:
        return QStringLiteral("无法在该文件夹中新建文件，文件夹可能是只读的，或没有写入权限");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("写入失败，磁盘可能已满");
    case QFileDevice::RenameError:
        return QStringLiteral("无法替换同名的文件，它可能正被其他程序（如 PDF 阅读器）打开");
    default:
        return QStringLiteral("保存失败");
    }
}

} // namespace

std::optional<QString> writeWhole(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    const auto failed = [&file](const QString& why) -> std::optional<QString> {
        const QString system = file.errorString();
        file.cancelWriting();
        return system.isEmpty() ? why : QStringLiteral("%1（%2）").arg(why, system);
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(cause(file));
    if (file.write(contents) != contents.size())
        return failed(QStringLiteral("只写入了一部分，磁盘可能已满"));
    if (!file.flush())
        return failed(QStringLiteral("写入失败，磁盘可能已满"));
    if (!file.commit())
        return failed(cause(file));
    return std::nullopt;
}

} // namespace varnholt
