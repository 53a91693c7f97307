#pragma once

#include "search/check_run.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// A check run kept on disk, so that a check of hours outlives the program: written after
// every verdict, read at the next start.

QByteArray RunStateToJson(const RunState &state);
// Anything that is not a state this program wrote (another format, a damaged file, counts
// that do not add up, a check with nothing left to search) gives nothing.
std::optional<RunState> RunStateFromJson(const QByteArray &json);

// The file of the user's data folder that holds the unfinished check.
QString DefaultRunStatePath();

// Keeps the run's state in one file: replaced whole after every verdict (a crash leaves the
// old state or the new one, never half of either), removed when the check is finished,
// cleared or replaced by a new text.
class RunJournal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunJournal)

public:
    RunJournal(CheckRun *run, QString path, QObject *parent = nullptr);

    const QString &Path() const { return m_path; }
    // The unfinished check kept in the file, if there is one.
    std::optional<RunState> Load() const;
    // Writes the run as it stands; false (and WriteFailed) when the file cannot be written.
    bool Save();
    void Remove();

signals:
    void WriteFailed(const QString &path, const QString &reason);

private:
    void Recorded();

    CheckRun *m_run;
    QString m_path;
};
