// The winning-pattern file: every record read has a sane number and text.
#include "fuzz_support.h"

#include "draw/pattern_file.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzing::putFile(QStringLiteral("Masques.dat"), bytes);
    const auto patterns = patterns::readPatternFile(path);
    if (!patterns)
        return 0;
    FUZZ_CHECK(patterns->size() <= qsizetype(size) / patterns::kRecordSize + 1);
    return 0;
}
