#pragma once

#include <QImage>
#include <QString>

// The numbered balls of the draw windows, painted: a shaded sphere in one
// colour per ten with the number on a white disc. The build writes them to
// balls400/, balls550/ and balls650/; the windows paint the same picture
// when a file is missing or unreadable. Needs only QtGui.
namespace balls {

// The ball of `number` (1 to 90), or the blank ball for any other value, on
// a transparent square of `size` pixels.
QImage paintBall(int number, int size);

// The picture size of a ball folder ("balls400" gives 400 pixels' worth of
// screen; the pictures themselves are a little smaller, see the source).
int folderPictureSize(const QString &folder);

// Writes 1.png to 90.png and XXA.png into `folder` at `size`; false on the
// first file that can't be written.
bool writeBallFolder(const QString &folder, int size, QString *error = nullptr);

} // namespace balls
