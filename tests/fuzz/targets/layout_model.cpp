// A layout-model file: read, written, read again to the same bytes.
#include "fuzz_support.h"

#include "models/layout_model.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LayoutModel model;
    int bad = 0;
    parseModelBytes(bytes, model, &bad);
    const QByteArray written = model.toFileBytes();
    LayoutModel again;
    FUZZ_CHECK(parseModelBytes(written, again) == ModelReadStatus::Read);
    FUZZ_CHECK(again.toFileBytes() == written);
    return 0;
}
