#pragma once

#include "search/check_run.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

class QThread;

#include <optional>

// A check run kept on disk, so that a check of hours outlives the program: written after
// every verdict, read at the next start.

QByteArray RunStateToJson(const RunState &state);
// Anything that is not a state this program wrote (another format, a damaged file, counts
// that do not add up, a check with nothing left to search) gives nothing.
std::optional<RunState> RunStateFromJson(const QByteArray &json);

// The file of the user's data folder that holds the unfinished check.
QString DefaultRunStatePath();

// What stands where an unfinished check is kept.
struct KeptCheck
{
    enum class Status {
        None,       // nothing: no check to take up
        Ready,      // a check to take up
        Unreadable, // something that is no check this program can take up
    };
    Status status = Status::None;
    RunState state; // when Ready
    QString keptAs; // when Unreadable and put aside: where it is now
};

// Far more than the text of any check; what is larger was not written by this program.
constexpr qint64 kMaxRunStateBytes = 64 * 1024 * 1024;

// Reads the check kept at path, trusting nothing that stands there: anything but a regular
// file (a link is followed to what it names) or a file of more than kMaxRunStateBytes is
// Unreadable without a byte read, and nothing that could block a reader (a FIFO, a device)
// is ever opened. Safe on any thread.
KeptCheck ReadRunState(const QString &path);

// Moves what stands at path aside, into its folder, as "<name>.damaged-<UTC time>.<suffix>"
// under a name that no earlier one holds (a link is moved, not what it names). Gives the new
// path, or an empty text when it cannot be moved.
QString PutRunStateAside(const QString &path, const QDateTime &when);

// Keeps the run's state in one file: replaced whole after every verdict (a crash leaves the
// old state or the new one, never half of either), removed when the check is finished,
// cleared or replaced by a new text.
class RunJournal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunJournal)

public:
    RunJournal(CheckRun *run, QString path, QObject *parent = nullptr);

    ~RunJournal() override;

    const QString &Path() const { return m_path; }
    // The unfinished check kept in the file, if there is one.
    std::optional<RunState> Load() const;
    // Reads the kept check on a thread of its own, puts it aside when it cannot be read, and
    // emits Loaded on this object's thread. From the call until Loaded's receivers have
    // returned (a question about the check among them), a check begun meanwhile neither
    // writes over the file nor removes it.
    void LoadInBackground();
    // Writes the run as it stands; false (and WriteFailed) when the file cannot be written.
    bool Save();
    void Remove();

signals:
    void WriteFailed(const QString &path, const QString &reason);
    void Loaded(const KeptCheck &kept);

private:
    void Recorded();
    void Dropped();

    CheckRun *m_run;
    QString m_path;
    QThread *m_loader = nullptr; // while the kept check is being read
    bool m_offering = false;     // the kept check is not settled yet: it stays as it is
};
