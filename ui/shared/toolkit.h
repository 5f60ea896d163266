#pragma once

class QApplication;

namespace varnholt {

// What the program asks of the toolkit before any window exists: Qt's own Simplified Chinese
// texts (context menus, dialog buttons), shipped inside the program, whatever the user's locale;
// and the default font. False when the translations could not be loaded.
bool setUpToolkit(QApplication& application);

} // namespace varnholt
