#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// Playback of the program's WAV files. The real player plays nothing, and
// says why, when there is no audio output; it never blocks.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing `file` (stopping what plays); false when it can't.
    virtual bool play(const QString &file) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Why the last play did nothing, empty after a successful start.
    virtual QString lastProblem() const = 0;
};

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    bool play(const QString &file) override;
    void stop() override;
    bool isPlaying() const override;
    QString lastProblem() const override { return m_problem; }

    static bool hasAudioOutput();

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    QString m_problem;
};

// For tests: remembers what it was asked to play.
class FakeSoundPlayer : public SoundPlayer {
public:
    bool play(const QString &file) override;
    void stop() override { m_playing = false; }
    bool isPlaying() const override { return m_playing; }
    QString lastProblem() const override { return {}; }

    QStringList played;
    bool failNext = false;

private:
    bool m_playing = false;
};
