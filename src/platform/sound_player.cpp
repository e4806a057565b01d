#include "platform/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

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

bool QtSoundPlayer::play(const QString &file)
{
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
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    m_player->play();
    if (m_player->error() != QMediaPlayer::NoError) {
        m_problem = m_player->errorString();
        return false;
    }
    return true;
}

void QtSoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

bool QtSoundPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool FakeSoundPlayer::play(const QString &file)
{
    played << file;
    if (failNext) {
        failNext = false;
        m_playing = false;
        return false;
    }
    m_playing = true;
    return true;
}
