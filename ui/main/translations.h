#pragma once

class QCoreApplication;

namespace varnholt {

// Installs Qt's own Simplified Chinese texts (context menus, dialog buttons), shipped inside the
// program, whatever the user's locale.
bool installToolkitTranslations(QCoreApplication& application);

} // namespace varnholt
