#pragma once

#include "core/catalogue.h"
#include "core/profiles.h"
#include "ui/shared/toplevel.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varnholt {

class AboutWindow;
class ResultField;
class SheetWindow;
struct CalculationFailure;
struct Sheet;

// The main window "qarn": the building-kind options, the 31 fixture rows and the result line.
// It moves texts and ticks between its controls and the core; the controls are the only store.
class MainWindow : public QWidget, private FixtureRows {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setMessagePresenter(MessagePresenter presenter);

    const RatedFlowTable& ratedFlows() const { return liuliang; }

    // After a successful calculation, until the next one, once an input has changed.
    bool isResultOutOfDate() const { return m_resultOutOfDate; }

signals:
    void calculated();
    void resultOutOfDate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();
    void createFixtureRow(int row);
    void orderTabs();
    void createShortcuts();
    void load();

    void onFixtureClicked();
    void markOutOfDate();
    std::optional<Sheet> calculate();
    void copyResult();
    bool canCopyResult() const;
    void showSheet();
    void reportFailure(const CalculationFailure& failure);
    void returnAndQuit();
    void showAbout();

    // What applying a building kind's profile does to the rows.
    void setQuantityText(int row, std::string_view text) override;
    void setCoefficientText(int row, std::string_view text) override;
    void setRowEnabled(int row, bool enabled) override;
    void tickRow(int row) override;
    void disableCalculate() override;

    template <typename Control> using PerRow = std::array<Control*, fixtureCount>;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QButtonGroup* buildingKindOptions = nullptr;
    std::array<QRadioButton*, buildingKindCount> Option{};
    PerRow<QCheckBox> Check1{};
    PerRow<QLabel> Label1{};
    PerRow<QLabel> Label2{};
    PerRow<QLineEdit> xishu{};
    PerRow<QLabel> Label3{};
    PerRow<QLineEdit> shulih{};
    QLabel* Label4 = nullptr;
    ResultField* qresult = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    RatedFlowTable liuliang{};
    MessagePresenter m_presentMessage;
    std::unique_ptr<AboutWindow> m_about; // created on the first press of 关于...
    SheetWindow* m_sheet = nullptr;       // owned by the window; created on the first Ctrl+P
    bool m_resultOutOfDate = false;
};

} // namespace varnholt
