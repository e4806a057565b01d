#include "shell/coalesced_settings_writer.h"

#include "platform/settings_store.h"

#include <utility>

CoalescedSettingsWriter::CoalescedSettingsWriter(int quietMs, draw::DrawClock &clock)
    : m_timer(clock.createTimer(quietMs, true, [this] { flush(); }))
{
}

CoalescedSettingsWriter::~CoalescedSettingsWriter()
{
    flush();
}

void CoalescedSettingsWriter::set(const QString &name, const QString &value)
{
    m_values.insert(name, value);
    m_timer->start();
}

void CoalescedSettingsWriter::flush()
{
    m_timer->stop();
    const auto values = std::exchange(m_values, {});
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        EcritureRegistre(it.key(), it.value());
}
