/*
 * Builds the about dialog from its layout table and runs its buttons. Showing it either raises the
 * dialog that is still alive or loads a new one: fit to the screen first, then controls at the
 * resulting scale, then the version and title texts and the connections. Closing schedules the
 * dialog's deletion, which empties the guarded m_window, so the next showing builds it afresh. The
 * system information button runs the launcher on a layer from a replaceable factory, and any
 * failure message goes through a replaceable presenter.
 */
#include "aboutwindow.h"

#include "aboutlayout.h"
#include "abouttexts.h"
#include "images.h"
#include "ui/about/sysinfo/sysinfo.h"
#include "ui/shared/appidentity.h"
#include "ui/shared/place.h"
#include "ui/shared/qtext.h"
#include "ui/shared/taskbar.h"
#include "ui/shared/toplevel.h"
#include "ui/shared/wrappinglabel.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace varnholt {
namespace {

// The dialog paints its 10 × 10 background picture unscaled at its top-left corner.
class AboutDialog : public QDialog {
public:
    AboutDialog() {
        setObjectName(QStringLiteral("frmAbout"));
        setWindowTitle(QStringLiteral("关于Varnholt"));
        makeFixedDialog(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_background); }

private:
    // Loaded once for each dialog, so repainting only draws it.
    QPixmap m_background = backgroundPicture();
};

// Takes the box from the layout table by a name checked while compiling, then hands over to the
// shared place(), which the qualified call selects.
template <typename Control> Control* place(QWidget* parent, aboutlayout::Name name, double scale) {
    return varnholt::place<Control>(parent, fromUtf8(name->name), aboutlayout::box(name), scale);
}

QWidget* placeLine(QWidget* parent, const aboutlayout::Line& line, double scale) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(fromUtf8(line.name));
    // The width is the difference of the two converted ends, so the right end lies exactly where
    // toX converts to. The thickness is in pixels already and does not scale.
    widget->setGeometry(toPixels(line.fromX, scale), toPixels(line.y, scale),
                        toPixels(line.toX, scale) - toPixels(line.fromX, scale), line.widthPixels);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(line.rgb));
    widget->setPalette(palette);
    // A plain child widget shows its parent through it unless this is set, and the line's colour
    // would then not appear.
    widget->setAutoFillBackground(true);
    return widget;
}

// With `black` false the label keeps the text colour of its inherited palette.
WrappingLabel* placeText(QWidget* parent, aboutlayout::Name name, std::string_view text, bool black,
                         double scale) {
    auto* label = place<WrappingLabel>(parent, name, scale);
    label->setText(fromUtf8(text));
    label->setAutoFillBackground(true); // opaque on the dialog's colour
    if (black) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

void createControls(QDialog* dialog, double scale) {
    auto* picIcon = place<QLabel>(dialog, "picIcon", scale);
    picIcon->setFrameShape(QFrame::Panel);
    picIcon->setFrameShadow(QFrame::Sunken);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(applicationIcon());
    QPalette silver = picIcon->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    picIcon->setPalette(silver);
    picIcon->setAutoFillBackground(true);

    // Siblings created later lie on top, so the table's order matters: the grey line, 1 pixel
    // high, covers the upper row of the white one, 2 pixels high, and leaves the lower row white.
    for (const aboutlayout::Line& line : aboutlayout::separator)
        placeLine(dialog, line, scale);

    auto* cmdOK = place<QPushButton>(dialog, "cmdOK", scale);
    cmdOK->setText(QStringLiteral("确定"));
    cmdOK->setDefault(true);
    QObject::connect(cmdOK, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* cmdSysInfo = place<QPushButton>(dialog, "cmdSysInfo", scale);
    cmdSysInfo->setText(QStringLiteral("系统信息(&S)..."));
    // While it has the focus, Enter presses it, as on every Windows dialog; 确定 is the default
    // again when the focus leaves it.
    cmdSysInfo->setAutoDefault(true);
    QWidget::setTabOrder(cmdOK, cmdSysInfo);

    placeText(dialog, "lblDisclaimer", abouttexts::disclaimer, true, scale);
    // The version and title start empty; load() finds both labels by object name and writes them.
    placeText(dialog, "lblVersion", "", false, scale);
    placeText(dialog, "lblTitle", "", true, scale);
    placeText(dialog, "lblDescription", abouttexts::description, true, scale);
    placeText(dialog, "Label1", abouttexts::notice, false, scale);
    cmdOK->setFocus();
}

} // namespace

// The factory is only stored here and first called when the button is pressed, so a replacement
// set before then keeps the real layer from being made.
AboutWindow::AboutWindow()
    : m_presentMessage([](QWidget* parent, const QString& text) {
        showMessage(parent, text, QMessageBox::NoIcon);
    })
    , m_makeNativeSystem(makeNativeSystem) {}

// The dialog is created without a parent, so it is deleted here if still loaded; after a close has
// destroyed it the pointer is null and this does nothing.
AboutWindow::~AboutWindow() {
    delete m_window;
}

void AboutWindow::setMessagePresenter(MessagePresenter presenter) {
    m_presentMessage = std::move(presenter);
}

void AboutWindow::setNativeSystem(NativeSystemFactory factory) {
    m_makeNativeSystem = std::move(factory);
}

void AboutWindow::show(const QWidget& centreOn) {
    if (m_window) {
        m_window->raise(); // shown again: the same window comes to the front
        m_window->activateWindow();
    } else {
        load(centreOn);
    }
    m_window->show();
}

void AboutWindow::load(const QWidget& centreOn) {
    auto* dialog = new AboutDialog;
    // This must come before createControls(), because the scale it returns places every control.
    const double scale = fitOnWindow(
        *dialog,
        QSize(toPixels(aboutlayout::clientWidthTwips), toPixels(aboutlayout::clientHeightTwips)),
        centreOn);
    createControls(dialog, scale);
    // Closing by any means (OK, Enter, Esc, the close box) unloads the window.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // The lookups by object name here and below need the controls to exist already.
    connect(dialog->findChild<QPushButton*>(QStringLiteral("cmdSysInfo")), &QPushButton::clicked,
            this, &AboutWindow::startSystemInformation);

    dialog->findChild<QLabel*>(QStringLiteral("lblVersion"))
        ->setText(QStringLiteral("版本 %1.%2.%3")
                      .arg(identity::major)
                      .arg(identity::minor)
                      .arg(identity::revision));
    dialog->findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(fromUtf8(identity::title));

    keepOffTaskBar(*dialog);
    m_window = dialog;
}

void AboutWindow::startSystemInformation() {
    // The launcher's prompt, shown over the about window, which stays open.
    class Prompt : public MessagePrompt {
    public:
        explicit Prompt(AboutWindow& about)
            : m_about(about) {}
        void showMessage(const std::string& text) override {
            m_about.m_presentMessage(m_about.m_window, QString::fromStdString(text));
        }

    private:
        AboutWindow& m_about;
    } prompt(*this);
    // The layer is a temporary that lives until this call returns, so each press gets a new one.
    // The prompt is on the stack, which suffices because the launcher uses it only during the
    // call.
    StartSysInfo(*m_makeNativeSystem(), prompt);
}

} // namespace varnholt
