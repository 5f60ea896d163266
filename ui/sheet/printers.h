#pragma once

#include <QString>

namespace varnholt {

// Why 打印 cannot offer a printer, in the user's words; empty where it can. Windows' print
// dialog, which Qt shows there, opens on no printer at all and offers no file; Qt's own dialog
// elsewhere always offers 打印到文件 (PDF).
QString whyNoPrinter();

} // namespace varnholt
