#pragma once

#include <QRandomGenerator>

#include <random>

// The random draws of one operation come from one source, seeded once when
// the operation starts. Tests hand in a seeded or a scripted source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [low, highExcluded).
    virtual int bounded(int low, int highExcluded) = 0;
};

// A Mersenne Twister behind the interface, used directly (not through
// QRandomGenerator) because a creation makes millions of small draws; each
// 64-bit output serves two draws.
class SeededRandomSource final : public RandomSource {
public:
    // Seeded from the system's entropy.
    SeededRandomSource() : m_engine(QRandomGenerator::system()->generate()) {}
    explicit SeededRandomSource(quint32 seed) : m_engine(seed) {}

    int bounded(int low, int highExcluded) override
    {
        // Multiply-shift: uniform enough for ranges this small (bias < 2^-24).
        const quint64 range = quint64(highExcluded - low);
        return low + static_cast<int>((quint64(next32()) * range) >> 32);
    }

private:
    quint32 next32()
    {
        if (m_spareLeft) {
            m_spareLeft = false;
            return m_spare;
        }
        const quint64 both = m_engine();
        m_spare = static_cast<quint32>(both >> 32);
        m_spareLeft = true;
        return static_cast<quint32>(both);
    }

    std::mt19937_64 m_engine;
    quint32 m_spare = 0;
    bool m_spareLeft = false;
};
