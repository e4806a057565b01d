#pragma once

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSize>

// The pictures of the shell, drawn by code so that they are the same on every
// build and need no files: lotto balls for the splash, its title banner, the
// three winner pictures and the program icon.
namespace artwork {

QPixmap splashBalls(QSize size);
QPixmap splashBanner(QSize size);
// Winner pictures 0 to 2.
QPixmap winnerPicture(int index, QSize size);
QIcon programIcon();
// A round badge with a symbol, for buttons (icon sets 0 to 3 tint it).
QIcon commandIcon(const QString &symbol, int iconSet, int size);
// A skin's thumbnail for the skin selectors: its window and tile colours.
QPixmap skinThumbnail(const QPalette &palette, const QColor &tiles, int size);
// The play buttons' picture of an icon set (0 to 3; sets 2 and 3 share one).
QIcon playIcon(int iconSet, int size);

} // namespace artwork
