/*
 * Turns a page document into a self-checking byte image and reads one back under strict
 * validation. Saving builds the payload with Writer: fonts, then PNG pictures, then pages with
 * their drawing operations. It then puts a 50-byte header in front holding the magic, the version,
 * the payload length, a zero reserved word and the payload's SHA-256. Loading checks that header
 * first, then walks the payload with Reader, whose failure flag sticks once cleared, so one check
 * after a run of reads is enough. Everything is built into a separate document and handed over
 * with replaceWith only once the last byte is accounted for.
 */
#include "printing/preview_file.h"

#include "platform/file_writes.h"
#include "platform/system_reasons.h"
#include "printing/page_document.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <limits>

namespace {

const QByteArray kMagic("VQPPV\x1a\r\n", 8);
constexpr int kHashSize = 32;
// The 8 after the version covers the 4-byte payload length and the 4-byte reserved word, so the
// header is 8 + 2 + 4 + 4 + 32 = 50 bytes and the hash occupies bytes 18 to 49.
constexpr int kHeaderSize = 8 + 2 + 8 + kHashSize;
// Checked against a file's reported size before it is read, so a huge file is refused without
// being loaded into memory.
constexpr qint64 kMaxFileSize = qint64(512) * 1024 * 1024;
constexpr quint32 kMaxText = 64 * 1024;
constexpr quint32 kMaxPages = 100000;
constexpr int kMaxPageSide = 100000; // one metre
// Operation coordinates are accepted within plus or minus this bound, ten times the largest page
// side.
constexpr int kMaxCoordinate = 10 * kMaxPageSide;
constexpr int kMaxImageSide = 20000;
// All pictures of a file once decoded: far above a real preview of a few
// hundred pages, far below what exhausts memory.
constexpr qint64 kMaxDecodedPictures = qint64(512) * 1024 * 1024;

// Appends values to `data` in little-endian order; byte arrays and strings go as a 32-bit length
// followed by their bytes, the layout Reader::bytes expects.
class Writer {
public:
    QByteArray data;
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v) { raw(qToLittleEndian(v)); }
    void u32(quint32 v) { raw(qToLittleEndian(v)); }
    void i32(qint32 v) { raw(qToLittleEndian(v)); }
    void bytes(const QByteArray &b)
    {
        u32(quint32(b.size()));
        data.append(b);
    }
    void text(const QString &s) { bytes(s.toUtf8()); }

private:
    template <typename T> void raw(T v)
    {
        data.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
};

// Reads from a byte array it keeps by reference, so the array must outlive the reader. A short
// read or an oversized length clears the ok flag for good; after that every read returns zero or
// an empty array without moving.
class Reader {
public:
    explicit Reader(const QByteArray &d) : m_data(d) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    void fail() { m_ok = false; }

    quint8 u8() { return raw<quint8>(); }
    quint16 u16() { return qFromLittleEndian(raw<quint16>()); }
    quint32 u32() { return qFromLittleEndian(raw<quint32>()); }
    qint32 i32() { return qFromLittleEndian(raw<qint32>()); }
    // Reads a length, then that many bytes: a length of 100 with 60 bytes left, or above `max`,
    // fails the reader.
    QByteArray bytes(quint32 max)
    {
        const quint32 n = u32();
        if (!m_ok || n > max || qsizetype(n) > remaining()) {
            m_ok = false;
            return {};
        }
        const QByteArray b = m_data.mid(m_pos, n);
        m_pos += n;
        return b;
    }
    QString text()
    {
        const QByteArray b = bytes(kMaxText);
        QString s = QString::fromUtf8(b);
        // Refuse bytes that are not UTF-8: the writer never produces them.
        if (m_ok && s.toUtf8() != b)
            m_ok = false;
        return s;
    }

private:
    // Copies into a local with memcpy, since the read position follows no alignment.
    template <typename T> T raw()
    {
        T v{};
        if (!m_ok || remaining() < qsizetype(sizeof v)) {
            m_ok = false;
            return v;
        }
        memcpy(&v, m_data.constData() + m_pos, sizeof v);
        m_pos += sizeof v;
        return v;
    }
    const QByteArray &m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// Only named styles from NoPen through DashDotDotLine pass, so the later cast to Qt::PenStyle
// gives one of them.
bool validPenStyle(int s)
{
    return s >= Qt::NoPen && s <= Qt::DashDotDotLine;
}

// A colour passes only with an alpha byte of 0xff: 0xff336699 passes, 0x80336699 fails.
bool validRgb(quint32 c)
{
    return (c >> 24) == 0xff;
}

} // namespace

bool savePreviewFile(const PageDocument &doc, const QString &fileName, QString *error)
{
    // The payload is written first because the header needs its length and its hash.
    Writer w;
    w.u32(quint32(doc.fonts().size()));
    for (const FontState &f : doc.fonts()) {
        w.text(f.name);
        w.i32(f.size);
        // Bold, italic and underline pack into bits 1, 2 and 4; the loader refuses a style byte
        // with any other bit set.
        w.u8(quint8((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0)));
        w.u32(f.color);
    }
    w.u32(quint32(doc.images().size()));
    for (const QImage &img : doc.images()) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        // Each picture is stored as PNG; a failed encode ends the save before anything is written.
        QImageWriter iw(&buf, "png");
        if (!iw.write(img)) {
            if (error)
                *error = systemReasonOfText(iw.errorString());
            return false;
        }
        w.bytes(png);
    }
    w.u32(quint32(doc.TotalPages()));
    for (const Page &p : doc.pages()) {
        w.i32(p.width);
        w.i32(p.height);
        w.u32(quint32(p.ops.size()));
        for (const DrawOp &op : p.ops) {
            w.u8(op.kind);
            w.u8(op.flags);
            w.i32(op.angle);
            // Every element of op.a is written as a 32-bit integer, so operations differ in size
            // only by their text.
            for (int v : op.a)
                w.i32(v);
            w.u32(op.pen.color);
            w.i32(op.pen.width);
            w.u8(quint8(op.pen.style));
            w.u32(op.brush.color);
            w.u8(op.brush.clear ? 1 : 0);
            w.i32(op.font);
            w.i32(op.image);
            w.text(op.text);
        }
    }

    Writer head;
    head.data = kMagic;
    head.u16(kPreviewFileVersion);
    head.u32(quint32(w.data.size()));
    head.u32(0); // reserved
    // The hash covers the payload alone; the loader checks the header fields separately.
    head.data.append(QCryptographicHash::hash(w.data, QCryptographicHash::Sha256));

    return writeWholeFile(fileName, head.data + w.data, error);
}

namespace {
QString damagedPreviewText(const QString &fileName)
{
    return QStringLiteral(
               "Le fichier d'aperçu « %1 » est endommagé ou n'est pas un fichier d'aperçu.")
        .arg(fileName);
}
} // namespace

bool LoadFromFile(PageDocument &doc, const QString &fileName, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString damaged = damagedPreviewText(fileName);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("%1 : %2").arg(fileName, systemReasonOf(file)));
    // Bounds are checked on the reported size before readAll, so a file too large or shorter than
    // a header is refused unread.
    if (file.size() > kMaxFileSize || file.size() < kHeaderSize)
        return refuse(damaged);
    const QByteArray all = file.readAll();
    // A short read counts as damage unless the device reports an error, in which case the system's
    // reason is given instead.
    if (all.size() != file.size())
        return refuse(file.error() == QFileDevice::NoError
                          ? damaged
                          : QStringLiteral("%1 : %2").arg(fileName, systemReasonOf(file)));
    return loadPreviewBytes(doc, all, fileName, error);
}

bool loadPreviewBytes(PageDocument &doc, const QByteArray &all, const QString &fileName,
                      QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString damaged = damagedPreviewText(fileName);
    // Repeated here because bytes can arrive without going through LoadFromFile.
    if (all.size() > kMaxFileSize || all.size() < kHeaderSize)
        return refuse(damaged);

    Reader head(all);
    for (char c : kMagic)
        if (head.u8() != quint8(c))
            return refuse(damaged);
    const quint16 version = head.u16();
    // A version other than the current one gets its own message rather than the damaged one.
    if (version != kPreviewFileVersion)
        return refuse(QStringLiteral("Le fichier d'aperçu « %1 » est d'une version inconnue (%2).")
                          .arg(fileName)
                          .arg(version));
    const quint32 length = head.u32();
    // The reserved word must be zero and the stored length exact: a 1050-byte file must state
    // 1000.
    if (head.u32() != 0 || qsizetype(length) != all.size() - kHeaderSize)
        return refuse(damaged);
    const QByteArray payload = all.mid(kHeaderSize);
    // The stored hash sits just before the payload, at kHeaderSize - kHashSize.
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256)
        != all.mid(kHeaderSize - kHashSize, kHashSize))
        return refuse(damaged);

    // All parsing fills this separate document, so `doc` stays as it was on every refusal.
    PageDocument loaded;
    Reader r(payload);
    QList<FontState> fonts;
    const quint32 fontCount = r.u32();
    if (!r.ok() || fontCount > 10000)
        return refuse(damaged);
    for (quint32 i = 0; i < fontCount && r.ok(); ++i) {
        FontState f;
        f.name = r.text();
        f.size = r.i32();
        const quint8 style = r.u8();
        f.color = r.u32();
        // A bad field fails the reader instead of returning at once; the failed reader returns
        // zeros for the rest of the loop, and the check below refuses the file.
        if (f.name.isEmpty() || f.size < 1 || f.size > 2000 || (style & ~7) || !validRgb(f.color))
            r.fail();
        f.bold = style & 1;
        f.italic = style & 2;
        f.underline = style & 4;
        fonts.append(f);
    }
    // The size comparison below refuses a file whose fonts, once added to the document, come out
    // fewer than were read, as repeated entries do. op.font is later checked against `fonts`, in
    // the same order.
    for (const FontState &f : fonts)
        loaded.fontIndex(f);
    if (!r.ok() || loaded.fonts().size() != fonts.size()) // duplicates never come from the writer
        return refuse(damaged);

    const quint32 imageCount = r.u32();
    if (!r.ok() || imageCount > 10000)
        return refuse(damaged);
    // Sizes first, from the picture headers: a file whose pictures would not
    // fit in memory is refused before any is decoded.
    QList<QByteArray> pictures;
    // Counts 4 bytes a pixel from the headers alone: a 1000 by 800 picture adds 3,200,000.
    qint64 decodedBytes = 0;
    for (quint32 i = 0; i < imageCount; ++i) {
        QByteArray png = r.bytes(std::numeric_limits<quint32>::max());
        if (!r.ok())
            return refuse(damaged);
        QBuffer buf(&png);
        buf.open(QIODevice::ReadOnly);
        // QImageReader::size reads only the PNG header, so nothing is decoded in this first pass.
        const QSize size = QImageReader(&buf, "png").size();
        if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide)
            return refuse(damaged);
        decodedBytes += qint64(size.width()) * size.height() * 4;
        if (decodedBytes > kMaxDecodedPictures)
            return refuse(damaged);
        pictures.append(png);
    }
    QList<QImage> images;
    for (QByteArray &png : pictures) {
        QBuffer buf(&png);
        buf.open(QIODevice::ReadOnly);
        QImageReader ir(&buf, "png");
        const QSize size = ir.size();
        // The decoded picture must match the header size that was counted, so the memory bound
        // holds for what is actually decoded.
        QImage img = ir.read();
        // The header's size is the size that was counted.
        if (img.isNull() || img.size() != size)
            return refuse(damaged);
        images.append(img);
    }
    for (const QImage &img : images)
        loaded.imageIndex(img);

    const quint32 pageCount = r.u32();
    if (!r.ok() || pageCount > kMaxPages)
        return refuse(damaged);
    for (quint32 p = 0; p < pageCount; ++p) {
        const qint32 w = r.i32();
        const qint32 h = r.i32();
        const quint32 opCount = r.u32();
        // The smallest operation takes 45 bytes: a count the file cannot hold is damage.
        if (!r.ok() || w < 1 || h < 1 || w > kMaxPageSide || h > kMaxPageSide
            || opCount > r.remaining() / 45)
            return refuse(damaged);
        loaded.addPage(w, h);
        for (quint32 o = 0; o < opCount; ++o) {
            DrawOp op;
            const quint8 kind = r.u8();
            op.flags = r.u8();
            const qint32 angle = r.i32();
            for (int &v : op.a)
                v = r.i32();
            op.pen.color = r.u32();
            op.pen.width = r.i32();
            const quint8 penStyle = r.u8();
            op.brush.color = r.u32();
            const quint8 clear = r.u8();
            op.font = r.i32();
            op.image = r.i32();
            op.text = r.text();
            // All fields are read first and judged together; on a failed read they are zeros, and
            // r.ok() makes the result false.
            bool sound = r.ok() && kind < DrawOp::KindCount && !(op.flags & ~DrawOp::kKnownFlags)
                         && angle >= -3600 && angle <= 3600 && validRgb(op.pen.color)
                         && validRgb(op.brush.color) && op.pen.width >= 0
                         && op.pen.width <= kMaxPageSide && validPenStyle(penStyle) && clear <= 1;
            for (int v : op.a)
                sound = sound && v >= -kMaxCoordinate && v <= kMaxCoordinate;
            const bool isText = kind == DrawOp::TextInRect || kind == DrawOp::TextAt;
            // Text operations need a font index among those read and other kinds must carry -1;
            // the next step applies the same rule to pictures.
            sound = sound && (isText ? op.font >= 0 && op.font < fonts.size() : op.font == -1);
            sound = sound
                    && (kind == DrawOp::Picture ? op.image >= 0 && op.image < images.size()
                                                : op.image == -1);
            if (!sound)
                return refuse(damaged);
            op.kind = DrawOp::Kind(kind);
            // The angle was checked within plus or minus 3600, so it fits a qint16.
            op.angle = qint16(angle);
            op.pen.style = Qt::PenStyle(penStyle);
            op.brush.clear = clear;
            loaded.addOp(op);
        }
    }
    // Bytes left after the last page make the file damaged too.
    if (!r.ok() || !r.atEnd())
        return refuse(damaged);

    doc.replaceWith(loaded);
    return true;
}
