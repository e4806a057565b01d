#include "disk_syncs.h"

#include "platform/file_writes.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace {

QString pathOfDescriptor(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QStringLiteral("?");
}

} // namespace

QString systemPathOf(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

DiskSyncs::DiskSyncs()
{
    const auto record = [this](int fd, int (*system)(int)) {
        const QString path = pathOfDescriptor(fd);
        events << QStringLiteral("sync ") + path;
        if (!m_failing.isEmpty() && path == m_failing) {
            errno = m_code;
            return -1;
        }
        return system(fd);
    };
    setDiskSyncCalls({[record](int fd) { return record(fd, ::fsync); },
                      [record](int fd) { return record(fd, ::syncfs); }});
}

DiskSyncs::~DiskSyncs()
{
    setDiskSyncCalls({});
}

void DiskSyncs::failSyncsOf(const QString &path, int code)
{
    m_failing = systemPathOf(path);
    m_code = code;
}

void DiskSyncs::logBoxesOf(RecordingNotifier &notes)
{
    notes.responder = [this](const Notice &notice) {
        events << QStringLiteral("box ") + notice.text;
        return int(NoButton);
    };
}

int DiskSyncs::firstSyncOf(const QString &path) const
{
    return int(events.indexOf(QStringLiteral("sync ") + systemPathOf(path)));
}

int DiskSyncs::firstBoxWith(const QString &text) const
{
    for (qsizetype i = 0; i < events.size(); ++i)
        if (events.at(i).startsWith(QStringLiteral("box ")) && events.at(i).contains(text))
            return int(i);
    return -1;
}

int DiskSyncs::syncsOf(const QString &path) const
{
    return int(events.count(QStringLiteral("sync ") + systemPathOf(path)));
}
