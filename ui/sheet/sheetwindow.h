#pragma once

#include "sheetdocument.h"
#include "sheetface.h"
#include "ui/shared/toplevel.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTextBrowser;

namespace varnholt {

// Asks where to save, starting from a proposed path; empty when the user cancels.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& proposed)>;
// Lets the user set up the printer; false when the user cancels.
using PrintChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;

// The calculation sheet (计算书) of the main window's last calculation: shown, copied, printed
// and saved as a PDF. The main window hands it every new calculation and tells it when the
// inputs have changed since.
class SheetWindow : public QDialog {
public:
    explicit SheetWindow(QWidget* owner);

    void setSheet(const Sheet& sheet, const QString& shownResult);
    void setOutOfDate();
    bool isOutOfDate() const { return m_outOfDate; }

    // Where the window is shown smaller to fit its screen (the scale of its fit, below 1), its
    // text is set smaller alike.
    void setLayoutScale(double scale);
    double layoutScale() const { return m_scale; }

    // Seams for the tests.
    void setMessagePresenter(MessagePresenter presenter);
    void setSaveFileChooser(SaveFileChooser chooser);
    void setPrintChooser(PrintChooser chooser);
    void setDocumentsFolder(const QString& folder);

    QString proposedPdfPath() const;

private:
    SheetPage page() const;
    void render();
    void copy();
    void print();
    void saveAsPdf();

    QLineEdit* m_projectName = nullptr;
    QLabel* m_outOfDateNote = nullptr;
    QTextBrowser* m_text = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_save = nullptr;

    std::optional<Sheet> m_sheet;
    QString m_shownResult;
    QDateTime m_made;
    bool m_outOfDate = false;
    double m_scale = 1.0;

    MessagePresenter m_presentMessage;
    SaveFileChooser m_chooseSaveFile;
    PrintChooser m_choosePrinter;
    QString m_documentsFolder;
    SheetFaceChooser m_faces{songFaces()};
};

} // namespace varnholt
