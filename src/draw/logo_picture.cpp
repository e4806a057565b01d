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

// Halves a 32-bit picture by averaging 2 x 2 blocks (an odd last row or
// column is averaged with itself).
QImage halveImage(const QImage &src)
{
    const int w = std::max(1, src.width() / 2);
    const int h = std::max(1, src.height() / 2);
    QImage out(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, src.height() - 1);
        const int y1 = std::min(2 * y + 1, src.height() - 1);
        const uchar *r0 = src.constScanLine(y0);
        const uchar *r1 = src.constScanLine(y1);
        uchar *o = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, src.width() - 1) * 4;
            const int x1 = std::min(2 * x + 1, src.width() - 1) * 4;
            for (int c = 0; c < 4; ++c)
                o[x * 4 + c] = uchar((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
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
// a smaller copy of.
QImage workingSource(const QImage &full, qint64 key, int width, int height)
{
    if (full.width() < 2 * width || full.height() < 2 * height)
        return full;
    QMutexLocker lock(&pyramidMutex());
    Pyramid &p = pyramid();
    if (p.key != key || p.size != full.size()) {
        p.key = key;
        p.size = full.size();
        p.levels.clear();
    }
    QImage level = full;
    for (std::size_t i = 0;; ++i) {
        if (level.width() < 2 * width || level.height() < 2 * height)
            return level;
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
    reader.setAllocationLimit(kAllocationLimitMb);
    // The formats a logo may have; anything else (an SVG, say) is no logo.
    static const QList<QByteArray> formats = {"bmp", "jpeg", "jpg", "gif", "png"};
    if (!formats.contains(reader.format().toLower()))
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image;
}

QImage lanczosResample(const QImage &source, int width, int height)
{
    using namespace logo_picture_detail;
    if (width <= 0 || height <= 0)
        return {};
    QImage blank(width, height, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    if (source.isNull() || source.width() == 0 || source.height() == 0)
        return blank;

    initialiseFreeImageOnce();
    const QImage full = source.format() == QImage::Format_ARGB32
                            ? source
                            : source.convertToFormat(QImage::Format_ARGB32);
    const QImage from = workingSource(full, source.cacheKey(), width, height);

    // Qt's ARGB32 rows are FreeImage's BGRA pixels on a little-endian machine.
    // FreeImage counts rows from the bottom; the filter is symmetric, so the
    // picture is handed over as it lies and read back the same way.
    FiBitmap in(FreeImage_ConvertFromRawBitsEx(FALSE, const_cast<BYTE *>(from.constBits()),
                                               FIT_BITMAP, from.width(), from.height(),
                                               int(from.bytesPerLine()), 32, FI_RGBA_RED_MASK,
                                               FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE));
    if (!in)
        return blank;
    FiBitmap out(FreeImage_Rescale(in.get(), width, height, FILTER_LANCZOS3));
    if (!out || FreeImage_GetBPP(out.get()) != 32)
        return blank;
    QImage result(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(result.scanLine(y), FreeImage_GetScanLine(out.get(), y),
                    std::size_t(width) * 4);
    return result;
}

} // namespace draw
