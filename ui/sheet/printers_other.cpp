#include "printers.h"

namespace varnholt {

QString whyNoPrinter() {
    return {};
}

} // namespace varnholt
