#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running copy per data folder. The fixed GUID text names the lock, which
// lies beside the data folder: two copies started with different runtime
// folders still share their data. A lock left by a crashed run is recognised
// as stale (its process is gone) and taken over.
class SingleInstance {
public:
    static const QString &guid();

    // `lockDir` empty: the local application-data folder, which holds the
    // data folder (the temp folder when there is none).
    explicit SingleInstance(const QString &lockDir = QString());

    // The folder of the lock of `dataFolder`: the one that holds it once
    // every link on its way is resolved, so that two data homes reaching one
    // data folder through a link share one lock. The data folder need not
    // exist yet.
    static QString lockFolderFor(const QString &dataFolder);
    ~SingleInstance();

    // True when this process now holds the lock; false when another copy runs.
    // A lock that cannot be created at all lets the program start (true).
    bool tryAcquire();
    bool isHeld() const;
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
