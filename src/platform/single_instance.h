#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

// One running copy per data folder. The fixed GUID text names the lock, which
// lies beside the data folder: two copies started with different runtime
// folders still share their data. Only a copy that runs on this computer
// stops a start: a lock left by a run that ended badly (a kill, a power cut,
// a sandbox that gives this start the same process number), one written on
// another computer or installation (a data home restored or carried over),
// or a link in the lock's place, is taken over; when it cannot be (a full
// disk), the program starts unguarded.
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

    // True when this process now holds the lock; false when another copy runs
    // on this computer. A lock that cannot be created at all, whose owner is
    // gone but that cannot be taken over, or that a copy on another computer
    // holds through a shared folder, lets the program start (true, isHeld()
    // false).
    bool tryAcquire();
    bool isHeld() const;
    QString lockPath() const { return m_path; }

    // Test seam: one attempt at making and holding the lock file, in place of
    // QLockFile::tryLock(0), giving the error it ends with (NoError when
    // held). A test refuses it as a full disk does. Empty: QLockFile's own.
    using LockAttempt = std::function<QLockFile::LockError(QLockFile &lock)>;
    static void setLockAttempt(LockAttempt attempt);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
