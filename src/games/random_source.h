#pragma once

#include <QRandomGenerator>

// The random draws of one operation come from one source, seeded once when
// the operation starts. Tests hand in a seeded or a scripted source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [low, highExcluded).
    virtual int bounded(int low, int highExcluded) = 0;
};

// Qt's generator behind the interface.
class QtRandomSource final : public RandomSource {
public:
    // Seeded from the system's entropy.
    QtRandomSource() : m_generator(QRandomGenerator::global()->generate()) {}
    explicit QtRandomSource(quint32 seed) : m_generator(seed) {}

    int bounded(int low, int highExcluded) override
    {
        return m_generator.bounded(low, highExcluded);
    }

private:
    QRandomGenerator m_generator;
};
