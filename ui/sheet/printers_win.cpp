/*
 * Queries the installed printers on each call and explains an empty list.
 */
#include "printers.h"

#include <QPrinterInfo>

namespace varnholt {

QString whyNoPrinter() {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return {};
    return QStringLiteral(
        "这台计算机上没有安装打印机。可以用“保存为 PDF”保存计算书，再打印该文件。");
}

} // namespace varnholt
