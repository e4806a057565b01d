#pragma once

#include <QIODevice>

#include <sys/resource.h>

// Stands between a writer and its file and fails like a full disk. With
// `AfterBytes` it hands on `limit` bytes and refuses the rest; with
// `OnFlush` it accepts every byte yet hands on only `limit` of them, as a
// buffered file whose last flush failed unseen.
class FailingDevice : public QIODevice {
public:
    enum class Failure { AfterBytes, OnFlush };
    FailingDevice(QIODevice &target, Failure failure, qint64 limit);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    QIODevice &m_target;
    Failure m_failure;
    qint64 m_limit;
    qint64 m_handed = 0;
};

// While it lives, every whole-file write of the program goes through a
// FailingDevice.
class FullDisk {
public:
    explicit FullDisk(FailingDevice::Failure failure, qint64 limit = 0);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};

// While it lives, no file of the process may grow past `bytes`: a write
// that reaches the limit is cut there and the next one fails (EFBIG), as on
// a disk that fills up in the middle of a write; no signal is raised.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

// While it lives, the process can open no more files: the next open fails
// with EMFILE ("trop de fichiers ouverts"), as root too, where a file without
// read rights opens all the same.
class NoFreeDescriptor {
public:
    NoFreeDescriptor();
    ~NoFreeDescriptor();
    NoFreeDescriptor(const NoFreeDescriptor &) = delete;
    NoFreeDescriptor &operator=(const NoFreeDescriptor &) = delete;

private:
    rlimit m_before{};
};
