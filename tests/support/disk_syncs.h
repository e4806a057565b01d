#pragma once

#include "platform/notices.h"

#include <QString>
#include <QStringList>

// While it lives, every sync the file layer asks of the system is recorded
// in `events` as "sync <path>", the path the descriptor is open on, and
// passed on to the system, unless the path was made to fail. A test adds its
// own events (the boxes shown, with logBoxesOf()) to see what came first: a
// write is on the disk only once its sync came back, and nothing may be told
// done before.
class DiskSyncs {
public:
    DiskSyncs();
    ~DiskSyncs();
    DiskSyncs(const DiskSyncs &) = delete;
    DiskSyncs &operator=(const DiskSyncs &) = delete;

    // Syncs of the file or folder at `path` fail with `code` (EIO: the disk
    // refused; ENOSPC: space the system promised ran out at the writeback).
    void failSyncsOf(const QString &path, int code);
    // Every box `notes` records is logged as "box <text>" when it shows.
    void logBoxesOf(RecordingNotifier &notes);

    // The index in `events` of the first sync of `path`, or -1.
    int firstSyncOf(const QString &path) const;
    // The index of the first box whose text holds `text`, or -1.
    int firstBoxWith(const QString &text) const;
    // How many syncs of `path` were made.
    int syncsOf(const QString &path) const;

    QStringList events;

private:
    QString m_failing;
    int m_code = 0;
};

// The path `path` as the system names an open descriptor of it: links and
// "." resolved, so that it compares with what DiskSyncs records.
QString systemPathOf(const QString &path);
