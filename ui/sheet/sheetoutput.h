#pragma once

#include "sheetdocument.h"
#include "sheetface.h"
#include "sheetprint.h"
#include "ui/shared/toplevel.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QTextBrowser>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QResizeEvent;

namespace varnholt {

// Lets the user set up the printer; false when the user cancels.
using PrintChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;
// Makes the printer that 打印 sets up and prints on.
using PrinterMaker = std::function<std::unique_ptr<QPrinter>()>;
// Lays a sheet out for the device's page rectangle, as it is set up, and paints the pages chosen;
// false where painting fails.
using SheetPainter = std::function<bool(QPagedPaintDevice& device, const PageChoice& choice)>;

// How a sheet window's sheet leaves it: 打印 and 保存为 PDF, with the dialogs and messages that
// both sheets' windows share, and the seams of their tests.
class SheetOutput {
public:
    SheetOutput();

    void setMessagePresenter(MessagePresenter presenter);
    void setSaveFileChooser(SaveFileChooser chooser);
    void setPrintChooser(PrintChooser chooser);
    void setPrinterMaker(PrinterMaker maker);
    void setDocumentsFolder(const QString& folder);
    // The design file's text, which a saved PDF carries; empty: none.
    void setDesignSource(std::function<QByteArray()> source);

    // The file that 保存为 PDF proposes: the parts of its name joined, in the folder of the last
    // PDF saved, else the documents folder.
    QString proposedPdfPath(const QStringList& nameParts) const;

    // The print dialog, then the sheet on the printer chosen; a failure is told, naming the
    // printer or the file.
    void print(QWidget* window, const QString& title, const QPageLayout& layout,
               const SheetPainter& paint);
    // The save dialog, then the sheet as a PDF written whole or not at all.
    void saveAsPdf(QWidget* window, const QString& proposedPath, const QString& title,
                   const QPageLayout& layout, const SheetPainter& paint);

private:
    MessagePresenter m_presentMessage;
    SaveFileChooser m_chooseSaveFile;
    PrintChooser m_choosePrinter;
    PrinterMaker m_makePrinter;
    QString m_documentsFolder;
    std::function<QByteArray()> m_designSource;
};

// A sheet's HTML for a layout, and its tables' column shares in their face, on a device, at a
// width (columnPercents).
using SheetHtml = std::function<QString(const SheetLayout& layout)>;
using SheetColumns =
    std::function<std::vector<double>(const QFont& face, const QPaintDevice* device, double width)>;

class SheetView;

// Where the lines of a sheet in its window keep their units whole: a short sheet's all at once;
// a long one's as they are shown, so that it shows at once and is laid out as it is read.
enum class UnitsKept { atOnce, asShown };

// A sheet in its window's view, at the window's scale (below 1 where it is shown smaller): set
// once, in the face that keeps its text, with its columns measured in that face; the reader's
// place kept.
void showSheetText(SheetView& view, SheetFaceChooser& faces, double scale, const SheetHtml& html,
                   const SheetColumns& columns, UnitsKept units = UnitsKept::atOnce);
// 复制: the sheet as a table that a spreadsheet takes, and as text.
void copySheet(const SheetClipboard& texts);

// A button of a sheet window's row, which Enter elsewhere never presses.
QPushButton* sheetButton(const QString& caption, const char* name, QWidget* parent);

// A sheet's view, which lays its text out again for a new width: where a line breaks depends
// on it.
class SheetView : public QTextBrowser {
public:
    SheetView(QWidget* parent, std::function<void()> widthChanged);

    // The text in `face`, its units kept whole as `units` says.
    void setSheet(const QString& html, const QFont& face, UnitsKept units);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Keeps the units whole in the lines of the blocks that start above `bottom`.
    void keepUnitsWholeTo(double bottom);

    std::function<void()> m_widthChanged;
    int m_blocksKept = 0; // the blocks from the first whose lines keep their units whole
};

} // namespace varnholt
