/*
 * Fills a folder with entries whose names begin with one backup file name without being that file:
 * six copies with given bytes, a file still held open for writing by another process, a folder,
 * and a symbolic link to a notes file. names() lists the entries, and changes() reports each one
 * that was removed or altered, so a test can check they were left alone. The constructor starts
 * the writer process and the destructor ends it.
 */
#include "backup_look_alikes.h"

#include "vq_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString base = QStringLiteral("Loto_Sauvegarde_A2026M03J05_Hr09Mn06Sec59.zip");
const QStringList copies = {QStringLiteral(".backup"), QStringLiteral(".ANCIEN"),
                            QStringLiteral(".copie1"), QStringLiteral(".sauve2"),
                            QStringLiteral(".old123"), QStringLiteral(".bak")};
const QString beingWritten = QStringLiteral(".aB3xY9");
const QString folderName = QStringLiteral(".k2Lm9Q");
const QString linkName = QStringLiteral(".zz9Xq1");
const QString linkTarget = QStringLiteral("notes de la soirée.txt");
const QByteArray written = "written by another program, still open";

} // namespace

BackupLookAlikes::BackupLookAlikes(const QString &folder, const QByteArray &copyBytes)
    : m_folder(folder), m_copyBytes(copyBytes)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    for (const QString &suffix : copies)
        vqtest::putFile(dir.filePath(base + suffix), copyBytes);
    QDir().mkpath(dir.filePath(base + folderName));
    vqtest::putFile(dir.filePath(base + folderName + QStringLiteral("/inside.txt")), "inside");
    vqtest::putFile(dir.filePath(linkTarget), "notes");
    // The link target is relative, so the link resolves to the notes file in the same folder.
    QFile::link(linkTarget, dir.filePath(base + linkName));

    // Another process holds the file open for writing until the fixture goes.
    const QByteArray path = QFile::encodeName(dir.filePath(base + beingWritten));
    // The child keeps the file open for writing: it inherits fd through fork, then blocks reading
    // the pipe until the parent's write end is closed.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, written.constData(), size_t(written.size())) != written.size())
        return;
    m_writer = ::fork();
    // The child closes its own copy of the write end; otherwise its read would never see end of
    // file.
    if (m_writer == 0) {
        ::close(pipeFds[1]);
        char c;
        while (::read(pipeFds[0], &c, 1) > 0) {
        }
        // _exit leaves the child without running the exit handlers it inherited from the parent.
        _exit(0);
    }
    ::close(pipeFds[0]);
    if (fd >= 0)
        ::close(fd);
    m_release = pipeFds[1];
}

BackupLookAlikes::~BackupLookAlikes()
{
    // The write end is closed first so the child's read returns 0; waiting before that would block
    // forever.
    if (m_release >= 0)
        ::close(m_release);
    if (m_writer > 0)
        ::waitpid(m_writer, nullptr, 0);
}

QStringList BackupLookAlikes::names() const
{
    QStringList out;
    // Ten names in all: the six copies, the file being written, the folder and the link, then the
    // link's target.
    for (const QString &suffix : copies + QStringList{beingWritten, folderName, linkName})
        out << base + suffix;
    return out << linkTarget;
}

QString BackupLookAlikes::changes() const
{
    const QDir dir(m_folder);
    QStringList lines;
    for (const QString &suffix : copies)
        if (vqtest::fileBytes(dir.filePath(base + suffix)) != m_copyBytes)
            lines << base + suffix + QStringLiteral(": gone or changed");
    if (vqtest::fileBytes(dir.filePath(base + beingWritten)) != written)
        lines << base + beingWritten + QStringLiteral(" (being written): gone or changed");
    if (vqtest::fileBytes(dir.filePath(base + folderName + QStringLiteral("/inside.txt")))
        != "inside")
        lines << base + folderName + QStringLiteral(" (a folder): gone or changed");
    const QFileInfo link(dir.filePath(base + linkName));
    // The entry must still be a symbolic link, and the notes must still be readable through it.
    if (!link.isSymLink() || vqtest::fileBytes(link.filePath()) != "notes")
        lines << base + linkName + QStringLiteral(" (a link): gone or changed");
    if (vqtest::fileBytes(dir.filePath(linkTarget)) != "notes")
        lines << linkTarget + QStringLiteral(": gone or changed");
    return lines.join(QLatin1Char('\n'));
}
