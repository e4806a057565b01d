#pragma once

#include "platform/notices.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// While it lives, every sync the file layer asks of the system is recorded
// in `events` as "sync <path>", the path the descriptor is open on, and
// passed on to the system, unless the path was made to fail. A test adds its
// own events (the boxes shown, with logBoxesOf()) to see what came first: a
// write is on the disk only once its sync came back, and nothing may be told
// done before.
//
// Each sync also notes what it was asked to put on the disk: a file's size
// and the checksum of its content, a folder's names with the file each one
// names. A sync moved before the last record, or before the rename of a
// whole-file write, then shows as one that saw less than the final content.
class DiskSyncs {
public:
    DiskSyncs();
    ~DiskSyncs();
    DiskSyncs(const DiskSyncs &) = delete;
    DiskSyncs &operator=(const DiskSyncs &) = delete;

    // Syncs of the file or folder at `path` fail with `code` (EIO: the disk
    // refused; ENOSPC: space the system promised ran out at the writeback),
    // from its `fromSync`th sync since this call on: the earlier ones pass
    // (a game's first sync is its issue's, the next its barcode's).
    void failSyncsOf(const QString &path, int code, int fromSync = 1);
    // The same for the temporary file of a whole-file write of `path`, whose
    // name is made at each write.
    void failSyncsOfTemporaryOf(const QString &path, int code);
    // Every sync passes again, as a disk that takes writes again.
    void stopFailingSyncs();
    // Every box `notes` records is logged as "box <text>" when it shows.
    void logBoxesOf(RecordingNotifier &notes);
    // `action` runs once, just before the first sync of `path` is noted and
    // passed on: a test makes its race there (a file put under a name the
    // program is about to sync).
    void beforeFirstSyncOf(const QString &path, std::function<void()> action);

    // The index in `events` of the first sync of `path`, or -1.
    int firstSyncOf(const QString &path) const;
    // The index of the first sync of a temporary file of a whole-file write
    // of `path`, or -1.
    int firstSyncOfTemporaryOf(const QString &path) const;
    // The index of the first box whose text holds `text`, or -1.
    int firstBoxWith(const QString &text) const;
    // How many syncs of `path` were made.
    int syncsOf(const QString &path) const;
    // The syncs of `folder` and of everything in it, in their order.
    QStringList syncsWithin(const QString &folder) const;

    // What the file held at the sync recorded at `events` index `index`,
    // as contentOf() words it; empty for an event that is no file's sync.
    QString seenAtSync(int index) const;
    // What the last sync of the file at `path` saw, or "no sync".
    QString seenAtLastSyncOf(const QString &path) const;
    // The size of the file at `path` at its last sync, or -1.
    qint64 sizeSeenAtLastSyncOf(const QString &path) const;
    // The file at `path` as it stands: "<size> bytes, sha1 <hex>".
    static QString contentOf(const QString &path);
    // The same words for the bytes a test wrote.
    static QString contentOfBytes(const QByteArray &bytes);
    // True when the last sync of the file at `path` saw what it holds now:
    // nothing was written to it after its sync.
    bool syncSawFinalContentOf(const QString &path) const;
    // True when the last sync of the folder that holds `path` saw its name
    // naming the file now there: the name was in place before its folder's
    // sync.
    bool folderSyncSawNameOf(const QString &path) const;

    QStringList events;

private:
    struct Seen {
        QString content; // a file's
        qint64 size = -1;
        QHash<QString, quint64> names; // a folder's: name -> inode
        bool folder = false;
    };
    int lastSyncOf(const QString &path) const;

    QString m_failing;
    bool m_failingTemporary = false; // m_failing names the target of the temporaries that fail
    int m_code = 0;
    int m_failFrom = 1;
    int m_failingSeen = 0; // the syncs of m_failing since it was set
    QString m_racePath;
    std::function<void()> m_race;
    QHash<int, Seen> m_seen;
};

// While it lives, in-place record writes to the file at `path` fail with
// `code` once `passing` of them went through: a disk that took a write into
// the system's memory, then refuses its sync (DiskSyncs) and every write
// after it, as an ext4 journal aborted does.
class RefusedWrites {
public:
    RefusedWrites(const QString &path, int code, int passing = 0);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites &) = delete;
    RefusedWrites &operator=(const RefusedWrites &) = delete;

    // Writes to the file asked for, refused or not.
    int writes = 0;

private:
    QString m_path;
};

// The path `path` as the system names an open descriptor of it: links and
// "." resolved, so that it compares with what DiskSyncs records.
QString systemPathOf(const QString &path);
