// Writes the ball pictures beside the program at build time:
//   make_ball_pictures <output folder>
// creates balls400/, balls550/ and balls650/ in it.
#include "draw/ball_painter.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_ball_pictures <output folder>\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (const char *folder : {"balls400", "balls550", "balls650"}) {
        const QString name = QString::fromLatin1(folder);
        QString error;
        if (!balls::writeBallFolder(out + u'/' + name, balls::folderPictureSize(name), &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
    }
    return 0;
}
