#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QTimer;

// Playback of the program's WAV files. One sound at a time: a new play stops
// what plays. The real player plays nothing, and says why, when there is no
// audio output; it never blocks.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing `file` once (stopping what plays); false when it can't,
    // and then `onEnd` is never called. `onEnd` runs when the sound ends by
    // itself, not after stop().
    virtual bool play(const QString &file, std::function<void()> onEnd = {}) = 0;
    // Starts playing `file` over and over until stop().
    virtual bool playLooped(const QString &file) = 0;
    // Stops every sound at once.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Why the last play did nothing, empty after a successful start.
    virtual QString lastProblem() const = 0;
    // False when the machine has no audio output: nothing can be heard.
    virtual bool hasOutput() const = 0;
    // The platform's alert sound, in place of a sound file that is missing.
    virtual void alertSound() = 0;
};

// How long a WAV file plays, from its header (PCM "fmt " and "data"
// chunks); -1 when the file is missing or is no WAV file this can read.
qint64 wavDurationMs(const QString &file);

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    bool play(const QString &file, std::function<void()> onEnd = {}) override;
    bool playLooped(const QString &file) override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    QString lastProblem() const override { return m_problem; }
    bool hasOutput() const override { return hasAudioOutput(); }
    void alertSound() override;

    static bool hasAudioOutput();

private:
    bool start(const QString &file, bool looped);
    void ended();

    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QTimer> m_endCap;
    std::function<void()> m_onEnd;
    QString m_problem;
    bool m_playing = false;
};

// For tests: remembers what it was asked to do; a sound plays until end()
// (or stop()) is called.
class FakeSoundPlayer : public SoundPlayer {
public:
    bool play(const QString &file, std::function<void()> onEnd = {}) override;
    bool playLooped(const QString &file) override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    QString lastProblem() const override { return m_problem; }
    bool hasOutput() const override { return audioOutput; }
    void alertSound() override { ++alerts; }

    // The sound playing ends by itself.
    void end();

    QStringList played; // every file asked for, looped or not
    QStringList looped; // the looped ones
    int stops = 0;
    int alerts = 0;
    bool failNext = false;
    bool audioOutput = true;

private:
    bool m_playing = false;
    std::function<void()> m_onEnd;
    QString m_problem;
};
