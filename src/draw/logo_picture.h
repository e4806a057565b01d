#pragma once

#include <QImage>
#include <QString>

namespace draw {

// Partner-logo pictures: read with a decoding limit and resampled with a
// Lanczos-3 filter (FreeImage), always from the full-size picture, so a logo
// shrunk and enlarged again is as sharp as before.

// Reads a picture file (BMP, JPEG, GIF, PNG); a null image when it is not a
// picture or would decode to more than the allocation limit.
QImage readLogoPicture(const QString &path);

// Redim_Img's rendering: `source` resampled to width x height as a 32-bit
// ARGB image. Blank (transparent) when either size of either image is 0.
QImage lanczosResample(const QImage &source, int width, int height);

} // namespace draw
