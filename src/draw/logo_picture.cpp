#include "draw/logo_picture.h"

#include <QByteArray>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QSize>

#include <FreeImage.h>

#include <cstring>
#include <memory>
#include <vector>

namespace draw {

namespace logo_picture_detail {

// A logo file is under 3.1 MB; what it decodes to is capped here, so a small
// file that claims a huge picture is refused before any memory is taken.
constexpr qint64 kMaxPixels = 64LL * 1000 * 1000;
constexpr int kAllocationLimitMb = 256;

void initialiseFreeImageOnce()
{
    static const bool done = [] {
        FreeImage_Initialise(TRUE);
        return true;
    }();
    Q_UNUSED(done);
}

// Halves a 32-bit picture by averaging 2 x 2 blocks, rounded (an odd last
// row or column is averaged with itself). Two channels are summed at once in
// each 32-bit word: four bytes add up to at most 1020, which fits in 16 bits.
QImage halveImage(const QImage &src)
{
    const int w = std::max(1, src.width() / 2);
    const int h = std::max(1, src.height() / 2);
    QImage out(w, h, QImage::Format_ARGB32);
    const int lastX = src.width() - 1;
    for (int y = 0; y < h; ++y) {
        const auto *r0 =
            reinterpret_cast<const quint32 *>(src.constScanLine(std::min(2 * y, src.height() - 1)));
        const auto *r1 = reinterpret_cast<const quint32 *>(
            src.constScanLine(std::min(2 * y + 1, src.height() - 1)));
        auto *o = reinterpret_cast<quint32 *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = 2 * x;
            const int x1 = std::min(x0 + 1, lastX);
            const quint32 a = r0[x0], b = r0[x1], c = r1[x0], e = r1[x1];
            constexpr quint32 mask = 0x00FF00FFu;
            const quint32 low =
                ((a & mask) + (b & mask) + (c & mask) + (e & mask) + 0x00020002u) >> 2;
            const quint32 high = (((a >> 8) & mask) + ((b >> 8) & mask) + ((c >> 8) & mask)
                                  + ((e >> 8) & mask) + 0x00020002u)
                                 >> 2;
            o[x] = (low & mask) | ((high & mask) << 8);
        }
    }
    return out;
}

// The halved copies of the last picture rendered: a drag re-renders the same
// full-size picture at every step, and a Lanczos-3 pass over 12 megapixels
// takes far longer than a step may. Each copy is made from the one before,
// all from the full picture, never from an earlier rendering.
struct Pyramid {
    qint64 key = 0;
    QSize size;
    std::vector<QImage> levels; // levels[0] is half the full size
    std::vector<QImage> opaque; // the same as 24-bit pictures, once asked for
};

QMutex &pyramidMutex()
{
    static QMutex m;
    return m;
}

Pyramid &pyramid()
{
    static Pyramid p;
    return p;
}

// The smallest of the full picture and its halvings that is still at least
// as large as width x height, so the filter never enlarges what it was given
// a smaller copy of. A halving of a picture with no transparency comes as a
// 24-bit picture: its alpha is 255 throughout and the filter, which keeps a
// flat channel flat, would only spend a quarter more time on it.
QImage workingSource(const QImage &full, qint64 key, bool opaque, int width, int height)
{
    if (full.width() < 2 * width || full.height() < 2 * height)
        return full;
    QMutexLocker lock(&pyramidMutex());
    Pyramid &p = pyramid();
    if (p.key != key || p.size != full.size()) {
        p.key = key;
        p.size = full.size();
        p.levels.clear();
        p.opaque.clear();
    }
    QImage level = full;
    for (std::size_t i = 0;; ++i) {
        if (i > 0 && (level.width() < 2 * width || level.height() < 2 * height)) {
            if (!opaque)
                return level;
            p.opaque.resize(p.levels.size());
            QImage &bgr = p.opaque[i - 1];
            if (bgr.isNull())
                bgr = level.convertToFormat(QImage::Format_BGR888);
            return bgr;
        }
        if (i == p.levels.size())
            p.levels.push_back(halveImage(level));
        level = p.levels[i];
    }
}

struct FiBitmapDeleter {
    void operator()(FIBITMAP *b) const
    {
        if (b)
            FreeImage_Unload(b);
    }
};
using FiBitmap = std::unique_ptr<FIBITMAP, FiBitmapDeleter>;

} // namespace logo_picture_detail

QImage readLogoPicture(const QString &path)
{
    using namespace logo_picture_detail;
    QImageReader reader(path);
    // The formats a logo may have; anything else (an SVG, say) is no logo.
    static const QList<QByteArray> formats = {"bmp", "jpeg", "jpg", "gif", "png"};
    if (!formats.contains(reader.format().toLower()))
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    // The allocation limit is the whole program's: put it back afterwards.
    const int previous = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImage image;
    const bool read = reader.read(&image);
    QImageReader::setAllocationLimit(previous);
    return read ? image : QImage();
}

QImage lanczosResample(const QImage &source, int width, int height)
{
    using namespace logo_picture_detail;
    if (width <= 0 || height <= 0)
        return {};
    const auto blank = [width, height] {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    };
    if (source.isNull() || source.width() == 0 || source.height() == 0)
        return blank();

    initialiseFreeImageOnce();
    // An opaque 32-bit picture has the same bytes as its ARGB32 form: it is
    // read in place rather than copied at every step.
    QImage full;
    if (source.format() == QImage::Format_ARGB32)
        full = source;
    else if (source.format() == QImage::Format_RGB32)
        full = QImage(source.constBits(), source.width(), source.height(), source.bytesPerLine(),
                      QImage::Format_ARGB32);
    else
        full = source.convertToFormat(QImage::Format_ARGB32);
    const bool opaque = !source.hasAlphaChannel();
    const QImage from = workingSource(full, source.cacheKey(), opaque, width, height);
    const int bpp = from.format() == QImage::Format_BGR888 ? 24 : 32;

    // Qt's ARGB32 rows are FreeImage's BGRA pixels on a little-endian machine
    // (BGR888 its BGR ones). FreeImage counts rows from the bottom; the filter
    // is symmetric, so the picture is handed over as it lies and read back
    // the same way.
    FiBitmap in(FreeImage_ConvertFromRawBitsEx(FALSE, const_cast<BYTE *>(from.constBits()),
                                               FIT_BITMAP, from.width(), from.height(),
                                               int(from.bytesPerLine()), bpp, FI_RGBA_RED_MASK,
                                               FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE));
    if (!in)
        return blank();
    FiBitmap out(FreeImage_Rescale(in.get(), width, height, FILTER_LANCZOS3));
    if (!out || int(FreeImage_GetBPP(out.get())) != bpp)
        return blank();
    QImage result(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const BYTE *line = FreeImage_GetScanLine(out.get(), y);
        if (bpp == 32) {
            std::memcpy(result.scanLine(y), line, std::size_t(width) * 4);
            continue;
        }
        auto *row = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x, line += 3)
            row[x] = qRgb(line[2], line[1], line[0]);
    }
    return result;
}

} // namespace draw
