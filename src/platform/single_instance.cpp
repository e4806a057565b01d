#include "platform/single_instance.h"

#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

const QString &SingleInstance::guid()
{
    static const QString text = QStringLiteral("{7E3A91C4-5B2D-4F60-9A8E-C1D2B3F40A57}");
    return text;
}

SingleInstance::SingleInstance(const QString &lockDir)
{
    QString dir = lockDir;
    if (dir.isEmpty())
        dir = GetSpecialFolderPath(SpecialFolder::LocalAppData);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_path = dir + u'/' + guid() + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFolderFor(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return {};
    QString path = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    // A link to a folder not made yet counts as the folder it names.
    for (int hops = 0; hops < 40 && QFileInfo(path).isSymLink() && !QFileInfo(path).exists();
         ++hops)
        path = QDir::cleanPath(QFileInfo(path).symLinkTarget());
    // The nearest part that exists, resolved, and the rest as written.
    QString rest;
    QString part = path;
    while (!QFileInfo::exists(part)) {
        const QFileInfo info(part);
        if (info.path() == part)
            break;
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
        part = info.path();
    }
    QString resolved = QFileInfo(part).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = part;
    if (!rest.isEmpty())
        resolved = QDir::cleanPath(resolved + u'/' + rest);
    return QFileInfo(resolved).path();
}

bool SingleInstance::tryAcquire()
{
    if (m_held)
        return true;
    if (m_lock->tryLock(0)) {
        m_held = true;
        return true;
    }
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        return false;
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
    case QLockFile::NoError:
        break;
    }
    // The lock cannot be made at all: start normally, unguarded.
    return true;
}

bool SingleInstance::isHeld() const
{
    return m_held;
}
