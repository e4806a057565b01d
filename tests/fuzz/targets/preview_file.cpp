// A preview file dropped on the print window: read whole or refused whole;
// what was read saves and reads back the same.
#include "fuzz_support.h"

#include "printing/page_document.h"
#include "printing/preview_file.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    PageDocument doc;
    if (!loadPreviewBytes(doc, bytes, QStringLiteral("fuzz.ppv")))
        return 0;
    const QString path = fuzzing::workDir() + QStringLiteral("/again.ppv");
    FUZZ_CHECK(savePreviewFile(doc, path));
    PageDocument again;
    FUZZ_CHECK(LoadFromFile(again, path));
    FUZZ_CHECK(again.TotalPages() == doc.TotalPages());
    for (int p = 0; p < doc.TotalPages(); ++p)
        FUZZ_CHECK(again.page(p).ops.size() == doc.page(p).ops.size());
    return 0;
}
