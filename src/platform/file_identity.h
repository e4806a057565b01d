#pragma once

#include <QString>

// Whether two paths name one file: the same path once links and ".." are
// resolved, or the same file on disk (a hard link). False when either file
// does not exist.
bool isSameFile(const QString &a, const QString &b);

// The file a name holds at one moment, the name itself not followed if it is
// a link: its device and inode. Noted before an operation, it proves
// afterwards that a name still holds the very file the program wrote or
// moved, and nothing another program put there since.
class FileStamp {
public:
    explicit FileStamp(const QString &path);
    // False when nothing was under the name: no later name can match it.
    bool isKnown() const { return m_known; }
    // True while `path` names the file noted.
    bool isNamedBy(const QString &path) const;

private:
    bool m_known = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

// Removes the name `path` only while it still names the file `stamp` noted;
// true when it was removed. Nothing is removed by the likeness of a name.
bool removeIfStill(const QString &path, const FileStamp &stamp);
