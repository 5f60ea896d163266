#pragma once

#include "ui/shared/toplevel.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

namespace varnholt {

// The about window "frmAbout": one object for the whole run. Its window is loaded (created and
// its labels written) when it is shown and not loaded, and unloaded (destroyed) when closed.
class AboutWindow : public QObject {
    Q_OBJECT

public:
    AboutWindow();
    ~AboutWindow() override;

    // Shows the window modeless and without an owner, loading it first if needed.
    void show();
    // The loaded window, or null.
    QDialog* window() const { return m_window; }

    void setMessagePresenter(MessagePresenter presenter);

private:
    void load();
    void startSystemInformation();

    QPointer<QDialog> m_window;
    MessagePresenter m_presentMessage;
};

} // namespace varnholt
