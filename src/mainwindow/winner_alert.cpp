/*
 * Builds a frameless, always-on-top tool window holding a bold caption above a 500 by 500 picture
 * button. A click on the picture, or the single-shot timer after kShownMs, closes it, and the
 * delete-on-close attribute then frees it. popUp places it near the bottom-right corner of the
 * primary screen's free area before showing it.
 */
#include "mainwindow/winner_alert.h"

#include "mainwindow/artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

WinnerAlert::WinnerAlert(const QString &caption, int pictureIndex, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(pictureIndex), m_caption(caption)
{
    setObjectName(QStringLiteral("winnerAlert"));
    // Closing destroys the widget, so no caller may use its pointer after the alert has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(510, 530);
    // 220 of 255, so the window is about 86 percent opaque.
    setWindowOpacity(220.0 / 255.0);
    setStyleSheet(QStringLiteral("#winnerAlert { background: #1f2933; }"
                                 "QLabel { color: white; }"
                                 "QToolButton { border: none; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 5);
    layout->setSpacing(2);
    auto *title = new QLabel(caption, this);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);

    auto *picture = new QToolButton(this);
    picture->setFixedSize(500, 500);
    picture->setIconSize(QSize(500, 500));
    picture->setIcon(QIcon(artwork::winnerPicture(pictureIndex, QSize(500, 500))));
    connect(picture, &QToolButton::clicked, this, &QWidget::close);
    layout->addWidget(picture);

    // The alert is the timer's context object, so if a click has already closed and deleted it,
    // the pending close goes with it.
    QTimer::singleShot(kShownMs, this, &QWidget::close);
}

QString WinnerAlert::caption() const
{
    return m_caption;
}

void WinnerAlert::popUp()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Keeps a 12-pixel gap from the right and bottom of the free area; for an area ending at x
        // 1919 the left edge is 1919 - 510 - 12 = 1397. Without a primary screen the window shows
        // wherever the system puts it.
        move(area.right() - width() - 12, area.bottom() - height() - 12);
    }
    show();
}
