#include "resultstate.h"

namespace varnholt {

void ResultState::setResult(Sheet sheet, QString shownText) {
    m_sheet = std::move(sheet);
    m_shownText = std::move(shownText);
    m_outOfDate = false;
    emit calculated();
}

void ResultState::markOutOfDate() {
    if (!m_sheet || m_outOfDate)
        return;
    m_outOfDate = true;
    emit resultOutOfDate();
}

QString ResultState::resultText() const {
    return m_sheet ? QString::fromStdString(m_sheet->totalText) : QString();
}

} // namespace varnholt
