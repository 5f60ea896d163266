#pragma once

#include "core/network.h"
#include "networkdocument.h"
#include "ui/sheet/sheetface.h"
#include "ui/sheet/sheetoutput.h"

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QShowEvent;

namespace varnholt {

// The network's calculation sheet (水力计算书): shown, copied, printed and saved as a PDF. It
// holds no state of the design's: it is made from the inputs that it is given, calculated at
// once, so it is never out of date; the design's owner gives it every change by setNetwork.
class NetworkSheetWindow : public QDialog {
public:
    // `designSource` gives the design file's text, which a saved PDF carries; empty: none.
    NetworkSheetWindow(const QString& projectName, std::vector<Section> sections,
                       SystemInputs system, std::function<QByteArray()> designSource,
                       QWidget* owner = nullptr);

    // The design as it is now: the sheet is calculated, and shown again when the window is.
    void setNetwork(const QString& projectName, std::vector<Section> sections, SystemInputs system);

    // Where the window is shown smaller to fit its screen (the scale of its fit, below 1), its
    // text is set smaller alike.
    void setLayoutScale(double scale);

    // Seams for the tests.
    void setMessagePresenter(MessagePresenter presenter);
    void setSaveFileChooser(SaveFileChooser chooser);
    void setPrintChooser(PrintChooser chooser);
    void setPrinterMaker(PrinterMaker maker);
    void setDocumentsFolder(const QString& folder);

    // The name and folder that 保存为 PDF proposes.
    QString proposedPdfPath() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The text of the sheet in the view, set again where the sheet, the scale or the view's
    // width has changed since, and only while the window is shown: a long network's text takes
    // a while to set.
    void render();
    void copy();
    bool paintSheet(QPagedPaintDevice& device, const PageChoice& choice);

    NetworkPage m_page;
    // What the view's text was set for: the sheet's change, the scale and the view's width.
    struct Rendered {
        unsigned change = 0;
        double scale = 0;
        int width = -1;
        bool operator==(const Rendered&) const = default;
    };
    unsigned m_change = 0;
    Rendered m_rendered;
    QTimer m_widthSettled;
    SheetView* m_text = nullptr;
    double m_scale = 1.0;
    SheetOutput m_output;
    SheetFaceChooser m_faces;
};

} // namespace varnholt
