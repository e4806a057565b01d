#pragma once

#include <QIODevice>

// Passes writes on to another device until `limit` bytes have gone through,
// then writes short and fails: a disk that fills up in the middle of a copy.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QIODevice &inner, qint64 limit) : m_inner(inner), m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 room = m_limit - m_written;
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 put = m_inner.write(data, qMin(room, len));
        if (put > 0)
            m_written += put;
        return put;
    }

private:
    QIODevice &m_inner;
    qint64 m_limit;
    qint64 m_written = 0;
};
