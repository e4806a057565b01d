#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// A folder held open whose names are resolved beneath it without following
// links: a name that passes through a link or ".." is refused, so whatever is
// made, moved or removed through it stays inside the folder, however its
// content changes meanwhile (a link put in place of one of its folders).
// Uses openat2 where the kernel has it, else opens one part at a time, each
// refused when it is a link.
//
// Every call gives 0 or the system's error number; `relative` uses "/".
// ELOOP or EXDEV: the name leads through a link or out of the folder.
class FolderBeneath {
public:
    // Opens `path` (refused when its last part is a link).
    explicit FolderBeneath(const QString &path);
    ~FolderBeneath();
    FolderBeneath(const FolderBeneath &) = delete;
    FolderBeneath &operator=(const FolderBeneath &) = delete;

    // 0 once open.
    int openError() const { return m_error; }
    const QString &path() const { return m_path; }

    // What is at `relative`, a link itself rather than what it leads to.
    int status(const QString &relative, struct stat *st) const;
    // 0 when something is at `relative`, ENOENT when nothing is.
    int presence(const QString &relative) const;
    int makeFolder(const QString &relative) const;
    // The folder and every missing folder above it.
    int makeFolders(const QString &relative) const;
    // A file or a link; never a folder (EISDIR).
    int removeFile(const QString &relative) const;
    // An empty folder.
    int removeFolder(const QString &relative) const;
    // Opens the folder `relative` (empty: this folder) for reading, in `fd`.
    int openFolder(const QString &relative, int *fd) const;
    // Moves `fromRelative` of `from` to `toRelative` of `to`; `flags` as
    // renameat2 (RENAME_NOREPLACE: refused with EEXIST when the name is taken).
    static int move(const FolderBeneath &from, const QString &fromRelative, const FolderBeneath &to,
                    const QString &toRelative, unsigned flags = 0);

    // Test seam: resolve as on a kernel without openat2.
    static void setOpenat2Missing(bool missing);

private:
    int placeOf(const QString &relative, int *parent, QByteArray *name) const;

    int m_fd = -1;
    int m_error = 0;
    QString m_path;
    mutable QByteArray m_lastParent;
    mutable int m_lastParentFd = -1;
};
