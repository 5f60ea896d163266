#include "resultstate.h"

#include <algorithm>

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

void ResultState::setProjectName(const QString& name) {
    if (name == m_projectName)
        return;
    m_projectName = name;
    emit projectNameChanged();
    markModified();
}

void ResultState::setPipeInputs(const PipeInputs& inputs) {
    if (inputs == pipeInputs())
        return;
    m_sections[m_selected].pipe = inputs;
    emit pipeInputsChanged();
    markModified();
}

void ResultState::setSections(std::vector<DesignSection> sections, std::size_t selected,
                              SystemInputs system) {
    if (sections.empty() || selected >= sections.size())
        return;
    const bool samePipe = sections[selected].pipe == pipeInputs();
    m_sections = std::move(sections);
    m_selected = selected;
    m_system = std::move(system);
    emit sectionsChanged();
    if (!samePipe)
        emit pipeInputsChanged();
    markModified();
}

void ResultState::setSelectedInputs(int kind, const std::array<DesignRow, fixtureCount>& rows) {
    DesignSection& section = m_sections[m_selected];
    if (section.kind == kind && section.rows == rows)
        return;
    section.kind = kind;
    section.rows = rows;
    emit selectedInputsChanged();
}

Design ResultState::design() const {
    Design design{m_projectName, m_sections, m_system, m_selected};
    std::optional<QString>& result = design.sections[m_selected].resultText;
    result.reset();
    if (hasResult() && !m_outOfDate)
        result = resultText();
    return design;
}

void ResultState::setSectionName(std::size_t index, const QString& name) {
    if (m_sections[index].name == name)
        return;
    m_sections[index].name = name;
    emit sectionsChanged();
    markModified();
}

void ResultState::setSectionPipe(std::size_t index, const PipeInputs& pipe) {
    if (index == m_selected) {
        setPipeInputs(pipe);
        return;
    }
    if (m_sections[index].pipe == pipe)
        return;
    m_sections[index].pipe = pipe;
    emit sectionsChanged();
    markModified();
}

void ResultState::setSectionRoute(std::size_t index, bool onRoute) {
    if (m_sections[index].onRoute == onRoute)
        return;
    m_sections[index].onRoute = onRoute;
    emit sectionsChanged();
    markModified();
}

void ResultState::setSystemInputs(const SystemInputs& system) {
    if (m_system == system)
        return;
    m_system = system;
    emit sectionsChanged();
    markModified();
}

void ResultState::addSection(std::size_t after, DesignSection section) {
    if (m_sections.size() >= sectionLimit)
        return;
    section.resultText.reset();
    keepResultOfSelected();
    const PipeInputs left = pipeInputs();
    m_sections.insert(m_sections.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                      std::move(section));
    m_selected = after + 1;
    emit sectionsChanged();
    markModified();
    selectedIsAnother(left);
}

void ResultState::removeSection(std::size_t index) {
    if (m_sections.size() < 2 || index >= m_sections.size())
        return;
    const bool wasSelected = index == m_selected;
    const PipeInputs left = pipeInputs();
    m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(index));
    if (wasSelected)
        m_selected = std::min(index, m_sections.size() - 1);
    else if (m_selected > index)
        --m_selected;
    emit sectionsChanged();
    markModified();
    if (wasSelected)
        selectedIsAnother(left);
}

void ResultState::moveSection(std::size_t index, std::size_t to) {
    if (index == to || index >= m_sections.size() || to >= m_sections.size())
        return;
    DesignSection moved = std::move(m_sections[index]);
    m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(index));
    m_sections.insert(m_sections.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    if (m_selected == index)
        m_selected = to;
    else if (index < m_selected && to >= m_selected)
        --m_selected;
    else if (index > m_selected && to <= m_selected)
        ++m_selected;
    emit sectionsChanged();
    markModified();
}

void ResultState::selectSection(std::size_t index) {
    if (index == m_selected || index >= m_sections.size())
        return;
    keepResultOfSelected();
    const PipeInputs left = pipeInputs();
    m_selected = index;
    emit sectionsChanged();
    selectedIsAnother(left);
}

// The sheet's pipe fields show the selected section's, and the main window loads it.
void ResultState::selectedIsAnother(const PipeInputs& pipeLeft) {
    if (pipeInputs() != pipeLeft)
        emit pipeInputsChanged();
    emit selectedSectionChanged();
}

void ResultState::keepResultOfSelected() {
    m_sections[m_selected].resultText =
        hasResult() && !m_outOfDate ? std::optional(resultText()) : std::nullopt;
}

void ResultState::clearResult() {
    m_sheet.reset();
    m_shownText.clear();
    m_outOfDate = false;
    emit resultOutOfDate();
}

void ResultState::markModified() {
    if (m_modified)
        return;
    m_modified = true;
    emit designChanged();
}

void ResultState::restore(Moment moment) {
    const bool wasModified = m_modified;
    m_sheet = std::move(moment.sheet);
    m_shownText = std::move(moment.shownText);
    m_outOfDate = moment.outOfDate;
    m_modified = moment.modified;
    if (m_sheet && !m_outOfDate)
        emit calculated();
    else
        emit resultOutOfDate();
    if (m_modified != wasModified)
        emit designChanged();
}

void ResultState::setDesignFile(const QString& path, const QByteArray& hash) {
    m_designPath = path;
    m_designHash = hash;
    m_bytesToHash.reset();
    m_modified = false;
    emit designChanged();
}

void ResultState::setDesignFileRead(const QString& path, const QByteArray& bytes) {
    setDesignFile(path);
    m_bytesToHash = bytes;
}

QByteArray ResultState::designFileHash() const {
    if (m_bytesToHash) {
        m_designHash = fileHash(*m_bytesToHash);
        m_bytesToHash.reset();
    }
    return m_designHash;
}

} // namespace varnholt
