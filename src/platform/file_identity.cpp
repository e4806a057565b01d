/*
 * Compares and pins files by device and inode. isSameFile() follows links through stat();
 * FileStamp and removeIfStill() use lstat(), so a link name is judged by the link itself, not its
 * target.
 */
#include "platform/file_identity.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

bool isSameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return false;
    // Equal canonical paths settle it without another stat; otherwise hard links are caught by
    // device and inode.
    if (first.canonicalFilePath() == second.canonicalFilePath())
        return true;
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0
        || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

FileStamp::FileStamp(const QString &path)
{
    struct stat st {};
    m_known = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
    if (m_known) {
        m_device = quint64(st.st_dev);
        m_inode = quint64(st.st_ino);
    }
}

bool FileStamp::isNamedBy(const QString &path) const
{
    struct stat st {};
    // An unknown stamp never matches, so removeIfStill() removes nothing for it.
    return m_known && ::lstat(QFile::encodeName(path).constData(), &st) == 0
           && quint64(st.st_dev) == m_device && quint64(st.st_ino) == m_inode;
}

bool removeIfStill(const QString &path, const FileStamp &stamp)
{
    return stamp.isNamedBy(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}
