#pragma once

#include <QtGlobal>

#include <bit>

namespace draw {

// A set of numbers from 1 to 127 held in two words, so that the questions the
// winner detection asks of a card ("how many of this row are drawn", "is every
// cell of the pattern drawn") are a few bit operations.
struct NumberSet {
    quint64 low = 0;  // numbers 0 to 63
    quint64 high = 0; // numbers 64 to 127

    void insert(int n)
    {
        if (n < 64)
            low |= quint64(1) << n;
        else
            high |= quint64(1) << (n - 64);
    }
    void erase(int n)
    {
        if (n < 64)
            low &= ~(quint64(1) << n);
        else
            high &= ~(quint64(1) << (n - 64));
    }
    bool contains(int n) const { return n < 64 ? (low >> n) & 1 : (high >> (n - 64)) & 1; }
    int size() const { return std::popcount(low) + std::popcount(high); }
    bool isEmpty() const { return (low | high) == 0; }
    // How many numbers of this set are in `other`.
    int countIn(const NumberSet &other) const
    {
        return std::popcount(low & other.low) + std::popcount(high & other.high);
    }
    bool isSubsetOf(const NumberSet &other) const
    {
        return ((low & ~other.low) | (high & ~other.high)) == 0;
    }
    friend bool operator==(const NumberSet &, const NumberSet &) = default;
};

} // namespace draw
