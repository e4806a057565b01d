/*
 * Plays sound files through Qt Multimedia and provides a fake with the same play, loop, stop and
 * end-handler behaviour for tests. Each start stops the sound before it and drops that sound's
 * handler. A one-shot play keeps a handler that ended() calls once, whether the end comes from the
 * player's status, its error signal, or a single-shot timer set from the WAV length that
 * wavDurationMs reads. The fake records the files played and looped and counts stops, and calls
 * the handler when a test calls end().
 */
#include "platform/sound_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <QtEndian>

#include <cstring>

namespace {

// A back end that never reports the end can't hold a caller: the sound is
// taken as ended this long after its own length.
constexpr int kEndMarginMs = 500;
// A sound whose length can't be read from its header is cut off after this, plus the margin.
constexpr qint64 kUnknownLengthMs = 10000;

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(p));
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(p));
}

} // namespace

// Length in milliseconds from the RIFF header: the data chunk's byte count over the fmt chunk's
// byte rate, e.g. 352800 bytes at 176400 bytes/s gives 2000; -1 when the file can't be read or the
// chunks don't fit.
qint64 wavDurationMs(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    char head[12];
    if (f.read(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0
        || std::memcmp(head + 8, "WAVE", 4) != 0)
        return -1;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    // Chunks one after the other; a size that runs past the file ends the walk.
    while (!f.atEnd()) {
        char chunk[8];
        if (f.read(chunk, 8) != 8)
            return -1;
        const quint32 size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                return -1;
            char fmt[16];
            if (f.read(fmt, 16) != 16)
                return -1;
            byteRate = le32(fmt + 8);
            blockAlign = le16(fmt + 12);
            // Skips what follows the 16 bytes read, plus the pad byte that follows a chunk of odd
            // size.
            if (!f.seek(f.pos() + (size - 16) + (size & 1)))
                return -1;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0 || blockAlign == 0)
                return -1;
            const qint64 available = f.size() - f.pos();
            // A data size larger than the bytes left, as in a cut-short file, counts only the
            // bytes present.
            const qint64 bytes = qMin<qint64>(size, available);
            return bytes * 1000 / byteRate;
        } else {
            // Unknown chunks are skipped whole, pad byte included.
            const qint64 next = f.pos() + qint64(size) + (size & 1);
            if (next > f.size() || !f.seek(next))
                return -1;
        }
    }
    return -1;
}

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer()
{
    if (m_player)
        m_player->stop();
}

bool QtSoundPlayer::hasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void QtSoundPlayer::alertSound()
{
    QApplication::beep();
}

bool QtSoundPlayer::play(const QString &file, std::function<void()> onEnd)
{
    if (!start(file, false))
        return false;
    // Set only after start(), whose stop() clears any handler.
    m_onEnd = std::move(onEnd);
    return true;
}

bool QtSoundPlayer::playLooped(const QString &file)
{
    return start(file, true);
}

bool QtSoundPlayer::start(const QString &file, bool looped)
{
    // The previous sound's handler is dropped here and never called.
    stop();
    m_problem.clear();
    if (!QFileInfo(file).isFile()) {
        m_problem = QStringLiteral("Fichier son introuvable : ") + file;
        return false;
    }
    // Creating a player with no output device can hang or crash some back ends.
    if (!hasAudioOutput()) {
        m_problem = QStringLiteral("Aucune sortie audio : le son n'est pas joué.");
        return false;
    }
    // The player, its output and the end timer are made on the first start and reused by each
    // later one.
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia
                                 || status == QMediaPlayer::InvalidMedia)
                                 ended();
                         });
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                         [this] { ended(); });
        m_endCap = std::make_unique<QTimer>();
        m_endCap->setSingleShot(true);
        QObject::connect(m_endCap.get(), &QTimer::timeout, m_endCap.get(), [this] {
            if (m_player)
                m_player->stop();
            ended();
        });
    }
    m_player->setLoops(looped ? QMediaPlayer::Infinite : 1);
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    m_player->play();
    if (m_player->error() != QMediaPlayer::NoError) {
        m_problem = m_player->errorString();
        m_player->stop();
        return false;
    }
    m_playing = true;
    // A looped sound gets no cap: it plays until stop().
    if (!looped) {
        const qint64 length = wavDurationMs(file);
        // A 2000 ms sound is taken as ended at 2500 ms; one whose length is unknown at 10500 ms.
        m_endCap->start(int((length < 0 ? kUnknownLengthMs : length) + kEndMarginMs));
    }
    return true;
}

void QtSoundPlayer::ended()
{
    // The end status, an error and the timer may all arrive for one sound; only the first calls
    // the handler.
    if (!m_playing)
        return;
    m_playing = false;
    if (m_endCap)
        m_endCap->stop();
    // The handler may start the next sound.
    const std::function<void()> onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    if (onEnd)
        onEnd();
}

void QtSoundPlayer::stop()
{
    m_playing = false;
    m_onEnd = nullptr;
    if (m_endCap)
        m_endCap->stop();
    if (m_player)
        m_player->stop();
}

// Every file is recorded in played, even one refused; failNext refuses one play only.
bool FakeSoundPlayer::play(const QString &file, std::function<void()> onEnd)
{
    // A new play replaces the last one; only stop() counts as a stop.
    m_playing = false;
    m_onEnd = nullptr;
    played << file;
    if (failNext || !audioOutput) {
        failNext = false;
        m_problem = QStringLiteral("fake: not played");
        return false;
    }
    m_problem.clear();
    m_playing = true;
    m_onEnd = std::move(onEnd);
    return true;
}

bool FakeSoundPlayer::playLooped(const QString &file)
{
    if (!play(file))
        return false;
    looped << file;
    return true;
}

void FakeSoundPlayer::stop()
{
    ++stops;
    m_playing = false;
    m_onEnd = nullptr;
}

// Stands in for the back end reporting the end; does nothing unless a sound is playing.
void FakeSoundPlayer::end()
{
    if (!m_playing)
        return;
    m_playing = false;
    const std::function<void()> onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    if (onEnd)
        onEnd();
}
