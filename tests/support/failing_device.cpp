/*
 * Makes writes fail like a full disk in three ways. FullDisk has the interposer put a
 * FailingDevice in front of each whole-file write. FileSizeLimit and NoFreeDescriptor lower a
 * process rlimit and restore the saved one in their destructors.
 */
#include "failing_device.h"

#include "platform/file_writes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

FailingDevice::FailingDevice(QIODevice &target, Failure failure, qint64 limit)
    : m_target(target), m_failure(failure), m_limit(limit)
{
    // The device is opened on itself so that write() reaches writeData. The error string is preset
    // to ENOSPC, the words a failed write then reports.
    open(QIODevice::WriteOnly);
    setErrorString(QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

qint64 FailingDevice::writeData(const char *data, qint64 len)
{
    // Example: limit 10, 8 bytes handed, len 5 gives room 2 and hands 2. AfterBytes returns 2, and
    // its next call finds room 0 and returns -1.
    const qint64 room = std::max<qint64>(0, m_limit - m_handed);
    const qint64 handed = std::min(room, len);
    if (handed > 0 && m_target.write(data, handed) != handed)
        return -1;
    m_handed += handed;
    if (m_failure == Failure::OnFlush)
        return len; // the rest sits in a buffer that will never reach the disk
    if (handed == 0)
        return -1;
    return handed;
}

FullDisk::FullDisk(FailingDevice::Failure failure, qint64 limit)
{
    setWholeFileInterposer([failure, limit](QIODevice &file) {
        return std::make_unique<FailingDevice>(file, failure, limit);
    });
}

FullDisk::~FullDisk()
{
    setWholeFileInterposer({});
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_before);
    // Ignoring SIGXFSZ makes an oversized write fail with EFBIG instead of ending the process; the
    // old handler is saved for the destructor.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_before;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signal);
}

NoFreeDescriptor::NoFreeDescriptor()
{
    getrlimit(RLIMIT_NOFILE, &m_before);
    // A new descriptor takes the lowest free number: a limit at that number
    // refuses it.
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit none = m_before;
    none.rlim_cur = rlim_t(lowestFree);
    setrlimit(RLIMIT_NOFILE, &none);
}

NoFreeDescriptor::~NoFreeDescriptor()
{
    setrlimit(RLIMIT_NOFILE, &m_before);
}
