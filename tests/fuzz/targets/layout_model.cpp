// A layout-model file, through the reader alone (no page is painted): a
// reading that stops names a record of the file, and what is read is
// written and read back byte for byte.
#include "fuzz_support.h"

#include "models/layout_model.h"

int fuzz(const uint8_t *data, size_t size)
{
    // The fuzzer's own buffer, not a copy: it ends where the input ends, so a
    // read past the end is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    LayoutModel model;
    int bad = 0;
    if (parseModelBytes(bytes, model, &bad) == ModelReadStatus::BadNumber)
        FUZZ_CHECK(bad >= 1 && bad < pres::kSlotCount && bad < qsizetype(size) / pres::kRecordSize);
    const QByteArray written = model.toFileBytes();
    FUZZ_CHECK(written.size() == pres::kFileSize);
    LayoutModel again;
    FUZZ_CHECK(parseModelBytes(written, again) == ModelReadStatus::Read);
    // Saved again, it is the same file.
    FUZZ_CHECK(again.toFileBytes() == written);
    return 0;
}
