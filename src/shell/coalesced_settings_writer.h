#pragma once

#include "shell/program_clock.h"

#include <QMap>
#include <QString>

#include <memory>

// Values rewritten on every resize, splitter move or key, where each write
// rewrites the settings file with two syncs: values set within `quietMs` of
// each other are written once, after the last, all in one save. The owner
// flushes what is pending where it must be on the disk at once (its field
// left, its window closed, another routine about to read the value);
// destroying the writer flushes too.
class CoalescedSettingsWriter {
public:
    // For a text typed key by key: a person types a key every half second or
    // so, and a second without one is a pause.
    static constexpr int kTypingPauseMs = 1000;

    explicit CoalescedSettingsWriter(int quietMs = 300, ProgramClock &clock = programClock());
    ~CoalescedSettingsWriter();
    CoalescedSettingsWriter(const CoalescedSettingsWriter &) = delete;
    CoalescedSettingsWriter &operator=(const CoalescedSettingsWriter &) = delete;

    void set(const QString &name, const QString &value);
    void flush();
    bool pending() const { return !m_values.isEmpty(); }

private:
    std::unique_ptr<ClockTimer> m_timer;
    QMap<QString, QString> m_values;
};
