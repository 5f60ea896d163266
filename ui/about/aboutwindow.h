#pragma once

#include "ui/shared/toplevel.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace varnholt {

class NativeSystem;
// Gives the registry, file test and launcher layer for one press of the system-information button.
using NativeSystemFactory = std::function<std::unique_ptr<NativeSystem>()>;

// The about window "frmAbout": one object for the whole run. Its window is loaded (created and
// its labels written) when it is shown and not loaded, and unloaded (destroyed) when closed.
class AboutWindow : public QObject {
    Q_OBJECT

public:
    AboutWindow();
    ~AboutWindow() override;

    // Shows the window modeless and without an owner, loading it first if needed; a window
    // loaded anew is centred on `centreOn`, the main window.
    void show(const QWidget& centreOn);
    // The loaded window, or null.
    QDialog* window() const { return m_window; }

    void setMessagePresenter(MessagePresenter presenter);
    // The platform's own layer unless replaced, as tests do so as not to read the machine's
    // registry or start its tools.
    void setNativeSystem(NativeSystemFactory factory);

private:
    void load(const QWidget& centreOn);
    void startSystemInformation();

    QPointer<QDialog> m_window;
    MessagePresenter m_presentMessage;
    NativeSystemFactory m_makeNativeSystem;
};

} // namespace varnholt
