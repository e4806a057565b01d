/*
 * Gathers settings writes in a map and saves them together through EcritureRegistre once the clock
 * timer fires after quietMs without a new set. Each set restarts that timer.
 */
#include "shell/coalesced_settings_writer.h"

#include "platform/settings_store.h"

#include <utility>

CoalescedSettingsWriter::CoalescedSettingsWriter(int quietMs, ProgramClock &clock)
    : m_timer(clock.createTimer(quietMs, true, [this] { flush(); }))
{
}

CoalescedSettingsWriter::~CoalescedSettingsWriter()
{
    flush();
}

void CoalescedSettingsWriter::set(const QString &name, const QString &value)
{
    // insert replaces an earlier pending value of the same name, so only the last one reaches the
    // disk.
    m_values.insert(name, value);
    m_timer->start();
}

void CoalescedSettingsWriter::flush()
{
    m_timer->stop();
    // One save for every value pending, none when nothing changed.
    if (!m_values.isEmpty())
        EcritureRegistre(std::exchange(m_values, {}));
}
