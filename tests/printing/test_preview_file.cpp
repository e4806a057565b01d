/*
 * Checks the preview file format: savePreviewFile writes a PageDocument, and LoadFromFile reads
 * one back into a document, replacing its contents and emitting changed once on success. A file is
 * a fixed header with a version, the payload length and a SHA-256 digest, followed by the payload.
 * wrap builds such a file around a Payload assembled field by field in little-endian order, so
 * tests can feed well-signed but inconsistent contents. Every damaged file must be refused as a
 * whole, with an error, leaving the target document as it was.
 */
#include "vq_test.h"

#include "printing/page_document.h"
#include "printing/preview_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QtEndian>

namespace {

QString path(const QString &name)
{
    return QDir(vqtest::sandboxDir()).filePath(name);
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// QVERIFY inside a void helper only returns from the helper; the calling test carries on.
void writeAll(const QString &file, const QByteArray &data)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// A file around a hand-made payload, with a correct header and digest, so
// that only the payload's own checks can refuse it.
QByteArray wrap(const QByteArray &payload, quint16 version = kPreviewFileVersion)
{
    // Layout: 8 signature bytes, a 2-byte version, a 4-byte payload length, 4 zero bytes and the
    // 32-byte SHA-256 of the payload, so the payload starts at byte 50.
    QByteArray out("VQPPV\x1a\r\n", 8);
    const quint16 v = qToLittleEndian(version);
    out.append(reinterpret_cast<const char *>(&v), 2);
    const quint32 n = qToLittleEndian(quint32(payload.size()));
    out.append(reinterpret_cast<const char *>(&n), 4);
    out.append(QByteArray(4, '\0'));
    out.append(QCryptographicHash::hash(payload, QCryptographicHash::Sha256));
    return out + payload;
}

// Appends little-endian fields; each call returns the builder so calls chain.
struct Payload {
    QByteArray data;
    Payload &u8(quint8 v)
    {
        data.append(char(v));
        return *this;
    }
    Payload &u32(quint32 v)
    {
        v = qToLittleEndian(v);
        data.append(reinterpret_cast<const char *>(&v), 4);
        return *this;
    }
    // A signed value is written as its two's-complement bits.
    Payload &i32(qint32 v) { return u32(quint32(v)); }
    // One operation with the given kind, font and image indices.
    Payload &op(quint8 kind, qint32 font, qint32 image, const QByteArray &text = {})
    {
        // Fields in order: kind, a zero byte, a zero int, four coordinates 0, 100, 200 and 300,
        // fixed filler values, the font and image indices, then the text's length and bytes.
        u8(kind).u8(0).i32(0);
        for (int i = 0; i < 4; ++i)
            i32(100 * i);
        u32(0xff000000).i32(50).u8(1).u32(0xffffffff).u8(0).i32(font).i32(image);
        // The comma operator writes the length, then the bytes, then yields *this.
        return u32(quint32(text.size())), data.append(text), *this;
    }
};

// Two pages, portrait then landscape, with a coloured dotted pen, a filled brush, a bold coloured
// font, a text with guillemets and a dash, a rotated text and an 8 x 4 picture, so every kind of
// operation passes through the file.
void fillSample(PageDocument &doc)
{
    doc.clear();
    doc.addPage(21000, 29700);
    PageCanvas &c = doc.Canvas();
    c.pen.color = qRgb(0, 0, 128);
    c.pen.style = Qt::DotLine;
    c.brush.color = qRgb(192, 192, 192);
    c.Rectangle(1100, 650, 20500, 7300);
    c.Line(5650, 1650, 5650, 7550);
    c.font.bold = true;
    c.font.size = 22;
    c.font.color = qRgb(200, 0, 0);
    c.TextRect(1600, 950, 3300, 2300, QStringLiteral("Quine « double » — 100%"));
    doc.addPage(29700, 21000);
    RotateText(c, QStringLiteral("Gros lot"), QStringLiteral("Arial"), 14, 342, 300, 5700);
    QImage img(8, 4, QImage::Format_ARGB32);
    img.fill(qRgba(0, 128, 0, 255));
    c.Picture(1000, 1000, 5000, 5000, img);
}

} // namespace

class TestPreviewFile : public QObject {
    Q_OBJECT

private slots:
    void roundTripKeepsEveryPageAndOperation()
    {
        PageDocument doc;
        fillSample(doc);
        QString error;
        QVERIFY2(savePreviewFile(doc, path(QStringLiteral("round.ppv")), &error),
                 qPrintable(error));

        PageDocument back;
        // The spy is attached before loading: a successful load emits changed exactly once.
        QSignalSpy changed(&back, &PageDocument::changed);
        QVERIFY2(LoadFromFile(back, path(QStringLiteral("round.ppv")), &error), qPrintable(error));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(back.TotalPages(), 2);
        QCOMPARE(back.page(1).orientation(), QPageLayout::Landscape);
        // Equal font tables mean each op.font index keeps its meaning.
        QCOMPARE(back.fonts(), doc.fonts());
        QCOMPARE(back.images().size(), 1);
        // Pixel (3, 2) of the 8 x 4 picture comes back the same green.
        QCOMPARE(back.images().at(0).pixel(3, 2), qRgb(0, 128, 0));
        for (int p = 0; p < 2; ++p) {
            const auto &a = doc.page(p).ops;
            const auto &b = back.page(p).ops;
            QCOMPARE(b.size(), a.size());
            for (size_t i = 0; i < a.size(); ++i) {
                QCOMPARE(b[i].kind, a[i].kind);
                QCOMPARE(b[i].flags, a[i].flags);
                QCOMPARE(b[i].angle, a[i].angle);
                QCOMPARE(QList<int>(std::begin(b[i].a), std::end(b[i].a)),
                         QList<int>(std::begin(a[i].a), std::end(a[i].a)));
                QCOMPARE(b[i].pen, a[i].pen);
                QCOMPARE(b[i].brush, a[i].brush);
                QCOMPARE(b[i].font, a[i].font);
                QCOMPARE(b[i].image, a[i].image);
                QCOMPARE(b[i].text, a[i].text);
            }
        }
        // Written again, byte for byte the same file.
        QVERIFY(savePreviewFile(back, path(QStringLiteral("again.ppv"))));
        QCOMPARE(readAll(path(QStringLiteral("again.ppv"))),
                 readAll(path(QStringLiteral("round.ppv"))));
    }

    void damagedFilesAreRefusedWhole_data()
    {
        PageDocument doc;
        fillSample(doc);
        savePreviewFile(doc, path(QStringLiteral("good.ppv")));
        const QByteArray good = readAll(path(QStringLiteral("good.ppv")));

        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        // Seven bytes short of the end.
        QTest::newRow("truncated") << good.left(good.size() - 7);
        QTest::newRow("one byte more") << good + 'x';
        QByteArray flipped = good;
        // Bit 0x40 of the middle byte, which lies inside the payload, is flipped so the digest no
        // longer matches.
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
        QTest::newRow("flipped payload byte") << flipped;
        QByteArray magic = good;
        magic[0] = 'X';
        QTest::newRow("other magic") << magic;
        // good.mid(50) is the payload after the 50-byte header, wrapped again with a version one
        // higher.
        QByteArray payload = good.mid(50);
        QTest::newRow("future version") << wrap(payload, kPreviewFileVersion + 1);

        // Sound digests over payloads that lie.
        QTest::newRow("font index out of range") << wrap(Payload()
                                                             .u32(0)
                                                             .u32(0)
                                                             .u32(1)
                                                             .i32(21000)
                                                             .i32(29700)
                                                             .u32(1)
                                                             .op(DrawOp::TextAt, 5, -1, "x")
                                                             .data);
        // Picture index 0 while there are no pictures.
        QTest::newRow("picture index out of range") << wrap(Payload()
                                                                .u32(0)
                                                                .u32(0)
                                                                .u32(1)
                                                                .i32(21000)
                                                                .i32(29700)
                                                                .u32(1)
                                                                .op(DrawOp::Picture, -1, 0)
                                                                .data);
        // KindCount is one past the last operation kind.
        QTest::newRow("unknown operation") << wrap(Payload()
                                                       .u32(0)
                                                       .u32(0)
                                                       .u32(1)
                                                       .i32(21000)
                                                       .i32(29700)
                                                       .u32(1)
                                                       .op(DrawOp::KindCount, -1, -1)
                                                       .data);
        // 0xffffffff pages with no bytes left to hold them.
        QTest::newRow("page count beyond the file")
            << wrap(Payload().u32(0).u32(0).u32(0xffffffff).data);
        QTest::newRow("operation count beyond the file")
            << wrap(Payload().u32(0).u32(0).u32(1).i32(21000).i32(29700).u32(0x7fffffff).data);
        // Width 0.
        QTest::newRow("page of no size")
            << wrap(Payload().u32(0).u32(0).u32(1).i32(0).i32(29700).u32(0).data);
        QTest::newRow("text longer than the file") << wrap(Payload().u32(1).u32(0x7fffffff).data);
        QTest::newRow("picture that is no picture")
            << wrap(Payload().u32(0).u32(1).u32(4).u8('a').u8('b').u8('c').u8('d').u32(0).data);
        QTest::newRow("trailing bytes in the payload")
            << wrap(Payload().u32(0).u32(0).u32(0).u8(0).data);
    }
    void damagedFilesAreRefusedWhole()
    {
        QFETCH(QByteArray, bytes);
        writeAll(path(QStringLiteral("bad.ppv")), bytes);
        PageDocument doc;
        // One page with one rectangle before the load; it must still be there after the refusal.
        doc.BeginDoc();
        doc.Canvas().Rectangle(0, 0, 10, 10);
        doc.EndDoc();
        QSignalSpy changed(&doc, &PageDocument::changed);
        QString error;
        QVERIFY(!LoadFromFile(doc, path(QStringLiteral("bad.ppv")), &error));
        QVERIFY(!error.isEmpty());
        // Nothing of the damaged file reached the document.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(doc.TotalPages(), 1);
        QCOMPARE(doc.page(0).ops.size(), size_t(1));
    }

    // Small on disk, gigabytes once decoded: refused whole, as damage.
    void pictureBombIsRefused()
    {
        // An all-zero 5000 x 5000 one-bit image compresses to a small PNG; forty copies are a
        // billion pixels once decoded.
        QImage plain(5000, 5000, QImage::Format_Mono);
        plain.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(plain.save(&buffer, "png"));
        Payload bomb;
        bomb.u32(0).u32(40);
        for (int i = 0; i < 40; ++i)
            bomb.u32(quint32(png.size())).data.append(png);
        // No pages, so only the pictures can make the load fail.
        bomb.u32(0);
        const QString file = path(QStringLiteral("bomb.ppv"));
        writeAll(file, wrap(bomb.data));
        PageDocument doc;
        QString error;
        QVERIFY(!LoadFromFile(doc, file, &error));
        // Refused with the same damaged-file message as corrupt data.
        QVERIFY2(error.contains(QStringLiteral("endommagé")), qPrintable(error));
        QCOMPARE(doc.TotalPages(), 0);
    }

    void aDocumentWithoutPagesRoundTrips()
    {
        PageDocument empty;
        QVERIFY(savePreviewFile(empty, path(QStringLiteral("empty.ppv"))));
        PageDocument doc;
        doc.BeginDoc();
        doc.EndDoc();
        // Loaded over a document that went through BeginDoc and EndDoc; afterwards it has no
        // pages, as the file has none.
        QVERIFY(LoadFromFile(doc, path(QStringLiteral("empty.ppv"))));
        QCOMPARE(doc.TotalPages(), 0);
    }

    void missingFileIsReported()
    {
        PageDocument doc;
        QString error;
        QVERIFY(!LoadFromFile(doc, path(QStringLiteral("nowhere.ppv")), &error));
        // The error names the file that could not be opened.
        QVERIFY(error.contains(QStringLiteral("nowhere.ppv")));
    }
};

VQ_TEST_MAIN(TestPreviewFile)
#include "test_preview_file.moc"
