#include "vq_test.h"

#include "draw/logo_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <array>

namespace {

// A picture with sharp detail: stripes, a disc and a transparent corner.
QImage detailedPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int x = 0; x < w; x += 6)
        p.fillRect(x, 0, 3, h / 2, QColor(20, 40, 200));
    p.setBrush(QColor(220, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(w / 4, h / 2, w / 2, h / 2 - 1));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, h - h / 5, w / 5, h / 5, Qt::transparent);
    return img;
}

quint32 pngCrc(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian(pngCrc(body), crc.data());
    return out + crc;
}

// A valid one-bit PNG of side x side blank pixels: its rows compress to
// almost nothing, so the file is small whatever it decodes to.
QByteArray blankPng(int side)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(quint32(side), ihdr.data());
    qToBigEndian(quint32(side), ihdr.data() + 4);
    ihdr[8] = 1; // bit depth
    ihdr[9] = 0; // grey
    const QByteArray rows(qsizetype(side) * (1 + (side + 7) / 8), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4); // qCompress prefixes the length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", zlib)
           + pngChunk("IEND", {});
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = vqtest::sandboxDir() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

} // namespace

class TestLogoPicture : public QObject {
    Q_OBJECT

private slots:
    void readsTheFourFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        const QImage picture = detailedPicture(90, 60);
        QTest::newRow("png") << "logo.png" << encoded(picture, "png") << QSize(90, 60);
        QTest::newRow("jpg") << "logo.JPG" << encoded(picture, "jpg") << QSize(90, 60);
        QTest::newRow("bmp") << "logo.bmp" << encoded(picture, "bmp") << QSize(90, 60);
        // Qt writes no GIF: a one-pixel one.
        QTest::newRow("gif") << "logo.gif"
                             << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff"
                                           "\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                                           "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                           "D"
                                           "\x01\x00;",
                                           43)
                             << QSize(1, 1);
    }

    void readsTheFourFormats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QString path = writeFile(name, bytes);
        QVERIFY(!path.isEmpty());
        QCOMPARE(draw::readLogoPicture(path).size(), size);
    }

    void refusesWhatIsNoLogo()
    {
        QVERIFY(
            draw::readLogoPicture(vqtest::sandboxDir() + QStringLiteral("/missing.png")).isNull());
        QVERIFY(
            draw::readLogoPicture(writeFile(QStringLiteral("notes.png"), "not a picture at all"))
                .isNull());
        // A PNG cut short after its header.
        const QByteArray png = encoded(detailedPicture(90, 60), "png");
        QVERIFY(draw::readLogoPicture(writeFile(QStringLiteral("cut.png"), png.left(60))).isNull());
        // Pictures of formats a logo may not have (an SVG can be made to
        // expand without end).
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
        QVERIFY(draw::readLogoPicture(writeFile(QStringLiteral("logo.svg"), svg)).isNull());
    }

    void refusesASmallFileThatDecodesHuge()
    {
        const int programLimit = QImageReader::allocationLimit();
        // 20000 x 20000 pixels (1.6 GB at 32 bits) in a file of some 50 KB.
        const QByteArray huge = blankPng(20000);
        QVERIFY(huge.size() < 3'100'000);
        QVERIFY(draw::readLogoPicture(writeFile(QStringLiteral("huge.png"), huge)).isNull());
        // The same kind of file at a logo's size is read.
        const QImage small =
            draw::readLogoPicture(writeFile(QStringLiteral("small.png"), blankPng(300)));
        QCOMPARE(small.size(), QSize(300, 300));
        // The limit is the program's: it is as it was.
        QCOMPARE(QImageReader::allocationLimit(), programLimit);
    }

    void resamplesToTheAskedSize_data()
    {
        QTest::addColumn<QSize>("to");
        QTest::newRow("shrink") << QSize(60, 40);
        QTest::newRow("enlarge") << QSize(500, 333);
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("far smaller") << QSize(9, 7);
        QTest::newRow("stretched") << QSize(400, 20);
    }

    void resamplesToTheAskedSize()
    {
        QFETCH(QSize, to);
        const QImage src = detailedPicture(240, 160);
        const QImage out = draw::lanczosResample(src, to.width(), to.height());
        QCOMPARE(out.size(), to);
        QCOMPARE(out.format(), QImage::Format_ARGB32);
        // Not turned upside down, nor its colours swapped: the red disc is
        // at the bottom, the blue stripes at the top, the corner clear.
        if (to.width() >= 60 && to.height() >= 40) {
            const QColor bottom = out.pixelColor(to.width() / 2, to.height() * 3 / 4);
            QVERIFY2(bottom.red() > 180 && bottom.blue() < 80, qPrintable(bottom.name()));
            const QColor top = out.pixelColor(to.width() / 2, to.height() / 8);
            QVERIFY2(top.blue() >= top.red(), qPrintable(top.name()));
            QVERIFY(out.pixelColor(1, to.height() - 2).alpha() < 20);
        }
    }

    void aZeroSizeIsBlank()
    {
        const QImage src = detailedPicture(240, 160);
        QVERIFY(draw::lanczosResample(src, 0, 50).isNull());
        QVERIFY(draw::lanczosResample(src, 50, 0).isNull());
        const QImage fromNothing = draw::lanczosResample(QImage(), 30, 20);
        QCOMPARE(fromNothing.size(), QSize(30, 20));
        QCOMPARE(fromNothing.pixelColor(15, 10).alpha(), 0);
    }

    void shrinkingAndBackLosesNothing()
    {
        // Every rendering comes from the full picture: the logo shrunk to
        // 20 x 20 and enlarged back equals a rendering straight at that size,
        // pixel for pixel, and the same call always gives the same picture.
        const QImage src = detailedPicture(240, 160);
        const QImage direct = draw::lanczosResample(src, 240, 160);
        const QImage small = draw::lanczosResample(src, 20, 20);
        QCOMPARE(small.size(), QSize(20, 20));
        const QImage back = draw::lanczosResample(src, 240, 160);
        QCOMPARE(back, direct);
        QCOMPARE(draw::lanczosResample(src, 20, 20), small);
        // At its own size the picture comes back as it was, near enough.
        int worst = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 240; ++x) {
                const QRgb a = src.pixel(x, y);
                const QRgb b = direct.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
        // Resampling the small rendering again would blur it: that is what
        // the full picture is kept for.
        QVERIFY(draw::lanczosResample(small, 240, 160) != direct);
    }

    void largePicturesShrinkFromTheirHalvings()
    {
        // A big picture shrunk a lot: the same result every time, and the
        // same whether or not the picture was rendered just before.
        const QImage big = detailedPicture(1600, 1200);
        const QImage first = draw::lanczosResample(big, 200, 150);
        draw::lanczosResample(detailedPicture(300, 300), 50, 50);
        QCOMPARE(draw::lanczosResample(big, 200, 150), first);
        QCOMPARE(draw::lanczosResample(big.copy(), 200, 150), first);
        const QColor bottom = first.pixelColor(100, 112);
        QVERIFY2(bottom.red() > 180 && bottom.blue() < 80, qPrintable(bottom.name()));
        // Other formats are taken as 32-bit pictures.
        // An opaque picture takes a shorter road to the same result.
        const QImage rgb = big.convertToFormat(QImage::Format_RGB32);
        const QImage opaque = draw::lanczosResample(rgb, 200, 150);
        QCOMPARE(opaque.size(), QSize(200, 150));
        QCOMPARE(opaque,
                 draw::lanczosResample(rgb.convertToFormat(QImage::Format_ARGB32), 200, 150));
    }
};

VQ_TEST_MAIN(TestLogoPicture)
#include "test_logo_picture.moc"
