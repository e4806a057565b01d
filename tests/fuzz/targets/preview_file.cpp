// A preview file dropped on the print window: read whole or refused whole;
// what was read saves and reads back the same.
#include "fuzz_support.h"

#include "printing/page_document.h"
#include "printing/preview_file.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

// Most inputs are taken as a payload and given a sound header and digest,
// so that mutations reach the fonts, pictures and pages behind the digest.
QByteArray withSoundHeader(const QByteArray &payload)
{
    QByteArray out("VQPPV\x1a\r\n", 8);
    const quint16 version = qToLittleEndian(kPreviewFileVersion);
    out.append(reinterpret_cast<const char *>(&version), 2);
    const quint32 length = qToLittleEndian(quint32(payload.size()));
    out.append(reinterpret_cast<const char *>(&length), 4);
    out.append(QByteArray(4, '\0'));
    out.append(QCryptographicHash::hash(payload, QCryptographicHash::Sha256));
    return out + payload;
}

} // namespace

int fuzz(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.startsWith("VQPPV"))
        bytes = withSoundHeader(bytes);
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
