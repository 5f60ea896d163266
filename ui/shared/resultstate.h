#pragma once

#include "core/sheet.h"

#include <QObject>
#include <QString>

#include <optional>

namespace varnholt {

// The last calculation's result and whether the inputs have changed since: one object that every
// window showing the result observes and redraws from, so that none keeps a copy of its own or
// sets another's.
class ResultState : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A successful calculation: its sheet, and its result as the result field paints it.
    void setResult(Sheet sheet, QString shownText);
    // An input has changed: from then on the result no longer belongs to the inputs, until the
    // next successful calculation. Nothing happens without a result, or where it is out of date.
    void markOutOfDate();

    const std::optional<Sheet>& sheet() const { return m_sheet; }
    bool hasResult() const { return m_sheet.has_value(); }
    // The whole result text; empty before the first calculation.
    QString resultText() const;
    const QString& shownText() const { return m_shownText; }
    bool isOutOfDate() const { return m_outOfDate; }

signals:
    // After every successful calculation.
    void calculated();
    // When the result becomes out of date, once each time.
    void resultOutOfDate();

private:
    std::optional<Sheet> m_sheet;
    QString m_shownText;
    bool m_outOfDate = false;
};

} // namespace varnholt
