#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace varnholt {

// Whether a process of that id still runs, as the system says.
using ProcessProbe = std::function<bool(qint64 pid)>;
bool processRuns(qint64 pid);

// The recovery copies in one folder: each run writes its own file, named by its process id, so
// that two runs never write the same file; the run that closes last leaves `last.varnholt`.
class RecoveryFolder {
public:
    RecoveryFolder(QString folder, qint64 ownPid);

    QString ownPath() const;
    QString lastPath() const;

    // At start: the copies of runs that ended without closing (a crash) replace last.varnholt
    // where they are newer, the newest last; the others go.
    void adoptLeftovers(const ProcessProbe& runs = processRuns) const;
    // After each successful calculation: this run's copy, written whole or not at all.
    std::optional<QString> write(const QByteArray& design) const;
    // At close: this run's copy becomes last.varnholt.
    std::optional<QString> close(const QByteArray& design) const;

private:
    // The folder made where it is missing, then the file written whole or not at all.
    std::optional<QString> writeFile(const QString& path, const QByteArray& design) const;

    QString m_folder;
    qint64 m_pid;
};

} // namespace varnholt
