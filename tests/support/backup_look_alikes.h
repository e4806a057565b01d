#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// The organiser's own things beside the backups, each named as libzip names
// a backup it is still writing ("<archive>.zip." and six letters or digits)
// or close to it: copies of a backup set aside under names of their own, a
// file another program is still writing, a folder and a link. Nothing the
// program does may remove or change any of them.
class BackupLookAlikes {
public:
    // Made in `folder`; the copies hold `copyBytes` (a real backup's bytes).
    BackupLookAlikes(const QString &folder, const QByteArray &copyBytes);
    ~BackupLookAlikes();
    BackupLookAlikes(const BackupLookAlikes &) = delete;
    BackupLookAlikes &operator=(const BackupLookAlikes &) = delete;

    // Their names in the folder.
    QStringList names() const;
    // What is gone or changed, one line each; empty when all is as made.
    QString changes() const;

private:
    QString m_folder;
    QByteArray m_copyBytes;
    pid_t m_writer = -1;
    int m_release = -1;
};
