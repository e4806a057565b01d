#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Every fuzz target defines this: it reads the bytes as outside input and
// checks what it can; it returns 0 (libFuzzer's convention).
int fuzz(const uint8_t *data, size_t size);

namespace fuzzing {

// Once per process, before the first input: a private home, an
// application on the offscreen platform, and boxes that answer themselves.
void setUp(int &argc, char **argv);

// A private folder for files the readers need to open.
QString workDir();
// Writes `bytes` to `name` in the private folder and gives its path.
QString putFile(const QString &name, const QByteArray &bytes);

// A broken promise of a reader: says which and stops, so that the input is
// kept as a failure by libFuzzer and fails the replay test.
[[noreturn]] void failed(const char *what, const char *file, int line);

} // namespace fuzzing

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzing::failed(#condition, __FILE__, __LINE__);                                       \
    } while (false)
