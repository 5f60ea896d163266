#pragma once

#include "core/pipesizing.h"
#include "core/sheet.h"
#include "designfile/designfile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace varnholt {

// The design's state: its sections, the one that the main window edits and the last
// calculation's result of that one, whether its inputs have changed since, the project name, the
// system's inputs and the design's file. One object that every window showing them observes and
// redraws from, so that none keeps a copy of its own or sets another's.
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

    // The design's project name; a change of it is a change of the design.
    const QString& projectName() const { return m_projectName; }
    void setProjectName(const QString& name);
    // The selected section's pipe, which the sheet sizes, as the sheet's fields hold it; a change
    // of it is a change of the design, and needs no new calculation.
    const PipeInputs& pipeInputs() const { return m_sections[m_selected].pipe; }
    void setPipeInputs(const PipeInputs& inputs);

    // The design's sections (at least one), the one that the main window edits, and the system's
    // inputs. The selected section's result text is the one that it had at its open; the result
    // above is its own (design() has both).
    const std::vector<DesignSection>& sections() const { return m_sections; }
    std::size_t selectedSection() const { return m_selected; }
    const SystemInputs& systemInputs() const { return m_system; }
    // At an open: the design's sections, the selected one and the system as the file holds them.
    void setSections(std::vector<DesignSection> sections, std::size_t selected,
                     SystemInputs system);
    // The main window's controls, the selected section's kind and rows, at each change of them.
    // The window marks the change itself, so that a change taken back leaves the mark as it was.
    void setSelectedInputs(int kind, const std::array<DesignRow, fixtureCount>& rows);

    // The whole design as its file keeps it: the selected section's result where it belongs to
    // the inputs, as a check when the design is opened again.
    Design design() const;

    // The network window's edits, each a change of the design. A name is one that the table
    // takes (acceptedName).
    void setSectionName(std::size_t index, const QString& name);
    void setSectionPipe(std::size_t index, const PipeInputs& pipe);
    void setSectionRoute(std::size_t index, bool onRoute);
    void setSystemInputs(const SystemInputs& system);
    // A section inserted after section `after` and selected.
    void addSection(std::size_t after, DesignSection section);
    // The section after the removed one is selected, or the one before where it was the last.
    // Nothing where it is the design's only one.
    void removeSection(std::size_t index);
    // Moved to `to`; the selected section stays selected.
    void moveSection(std::size_t index, std::size_t to);
    // Another section for the main window to edit: the one left keeps its result where it
    // belongs to its inputs. Neither a change of the design nor of its result's state: the main
    // window calculates the section anew (selectedSectionChanged).
    void selectSection(std::size_t index);
    // No result: the selected section is another, not calculated yet.
    void clearResult();

    // The design's own file: empty where it has none (a new design, one opened from a PDF or
    // recovered), so that its first save asks for a name.
    const QString& designPath() const { return m_designPath; }
    // Whether the inputs have changed since the start, the last save or the last open.
    bool isModified() const { return m_modified; }
    void markModified();
    // After a save or an open: the design's file, unchanged since, and the hash of its bytes as
    // read or written then (designFileHash), by which a save sees that another program or run
    // has changed the file since.
    void setDesignFile(const QString& path, const QByteArray& hash = {});
    // After an open, the same with the bytes read, hashed when first asked: a long network's file
    // takes a while to hash, which would hold its windows up.
    void setDesignFileRead(const QString& path, const QByteArray& bytes);
    QByteArray designFileHash() const;

    // The result and the changed mark at one moment, to go back to where a change is taken back.
    struct Moment {
        std::optional<Sheet> sheet;
        QString shownText;
        bool outOfDate = false;
        bool modified = false;
    };
    Moment moment() const { return {m_sheet, m_shownText, m_outOfDate, m_modified}; }
    // Every observer redraws as after a calculation where the moment's result was current, as
    // after a change otherwise (without a result too); the file stays.
    void restore(Moment moment);

signals:
    // After every successful calculation.
    void calculated();
    // When the result becomes out of date, once each time.
    void resultOutOfDate();
    void projectNameChanged();
    void pipeInputsChanged();
    // The sections, the selected one or the system's inputs are others.
    void sectionsChanged();
    // The selected section's kind or rows are others.
    void selectedInputsChanged();
    // Another section is the selected one, which the main window loads.
    void selectedSectionChanged();
    // The design's file, or whether it has changed since, is another.
    void designChanged();

private:
    void keepResultOfSelected();
    void selectedIsAnother(const PipeInputs& pipeLeft);

    std::optional<Sheet> m_sheet;
    QString m_shownText;
    bool m_outOfDate = false;
    QString m_projectName;
    std::vector<DesignSection> m_sections{DesignSection{}};
    std::size_t m_selected = 0;
    SystemInputs m_system;
    QString m_designPath;
    mutable QByteArray m_designHash;
    mutable std::optional<QByteArray> m_bytesToHash; // read at the open, not yet hashed
    bool m_modified = false;
};

} // namespace varnholt
