#pragma once

#include "sheetdocument.h"
#include "sheetface.h"
#include "sheetoutput.h"
#include "ui/shared/toplevel.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;

namespace varnholt {

class ResultState;

// The calculation sheet (计算书) of the last calculation: shown, copied, printed and saved as a
// PDF. It follows the result's state: each calculation refreshes it, and while the result is out
// of date it stays readable, greyed, and goes nowhere.
class SheetWindow : public QDialog {
public:
    SheetWindow(ResultState& result, QWidget* owner);

    // Where the window is shown smaller to fit its screen (the scale of its fit, below 1), its
    // text is set smaller alike.
    void setLayoutScale(double scale);
    double layoutScale() const { return m_scale; }

    // Seams for the tests.
    void setMessagePresenter(MessagePresenter presenter);
    void setSaveFileChooser(SaveFileChooser chooser);
    void setPrintChooser(PrintChooser chooser);
    void setPrinterMaker(PrinterMaker maker);
    void setDocumentsFolder(const QString& folder);
    // The design file's text of the inputs, which a saved PDF carries; empty: none.
    void setDesignSource(std::function<QByteArray()> source);

    // The name and folder that 保存为 PDF proposes.
    QString proposedPdfPath() const;

private:
    SheetPage page() const;
    QLayout* makePipeInputs();
    void editPipe(const std::function<void(PipeInputs&)>& change);
    void chooseMaterial(int index);
    void showPipe();
    void follow();
    void render();
    void copy();
    void print();
    void saveAsPdf();
    bool paintSheet(QPagedPaintDevice& device, const PageChoice& choice);

    ResultState& m_result;
    QLineEdit* m_projectName = nullptr;
    QComboBox* m_material = nullptr;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_localPercent = nullptr;
    QComboBox* m_dn = nullptr;
    QLineEdit* m_innerDiameter = nullptr;
    QComboBox* m_chClass = nullptr;
    QCheckBox* m_notSized = nullptr;
    QList<QWidget*> m_customOnly; // the designer's own pipe's inputs and their labels
    // A DN chosen by hand that the last change of material set to 自动, and the material that it
    // was changed to: the page says so while the material stays and the DN is automatic.
    std::optional<std::pair<int, PipeMaterial>> m_resetDn;
    QLabel* m_outOfDateNote = nullptr;
    SheetView* m_text = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_save = nullptr;

    QDateTime m_made;
    double m_scale = 1.0;

    SheetOutput m_output;
    SheetFaceChooser m_faces;
};

} // namespace varnholt
