#pragma once

#include <QByteArray>

// The sample lotto game written at the first start: an automatic game whose
// first 400 cards are in play and the next 100 issued, so that every window
// has something to show. Built from a fixed seed and date: the bytes are the
// same on every build and every run.
QByteArray sampleGameBytes();
