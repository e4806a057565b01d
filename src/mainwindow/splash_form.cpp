/*
 * Builds the fixed-size start-up splash window, with its widgets at absolute positions: pictures,
 * title, version, two status lines and a progress bar. Setters and getters over those widgets let
 * start-up drive it. SplashBoxGuard makes itself the notifier while it lives. It hides the splash
 * before handing each message box on to the notifier that was current before it, and puts that
 * notifier back on destruction.
 */
#include "mainwindow/splash_form.h"

#include "mainwindow/artwork.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

namespace {
QFont pixelFont(const QString &family, int px, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
} // namespace

Tsplashform::Tsplashform(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splashform"));
    // 732 x 307 inside a 2-pixel border.
    setFixedSize(736, 311);
    setAutoFillBackground(true);
    // The white background is set by object name; labels are transparent so the white shows behind
    // them.
    setStyleSheet(QStringLiteral("#splashform { background: white; border: 2px solid #5a6b7d; }"
                                 "QLabel { background: transparent; }"));

    ImgBalls = new QLabel(this);
    ImgBalls->setPixmap(artwork::splashBalls(QSize(250, 190)));
    ImgBalls->setGeometry(16, 40, 250, 190);

    ImgTitle = new QLabel(this);
    ImgTitle->setPixmap(artwork::splashBanner(QSize(430, 60)));
    ImgTitle->setGeometry(284, 20, 430, 60);

    LblNomAppli = new QLabel(this);
    LblNomAppli->setFont(pixelFont(QStringLiteral("Tahoma"), 27, true));
    LblNomAppli->setAlignment(Qt::AlignCenter);
    LblNomAppli->setStyleSheet(QStringLiteral("color: #1d3557;"));
    LblNomAppli->setGeometry(284, 92, 430, 40);
    // Hidden until setTitle gives it a text.
    LblNomAppli->setVisible(false); // shown by start-up

    LblVersionAppli = new QLabel(QStringLiteral("- Version 3 -"), this);
    LblVersionAppli->setFont(pixelFont(QStringLiteral("Arial"), 16, true, true));
    LblVersionAppli->setAlignment(Qt::AlignCenter);
    LblVersionAppli->setStyleSheet(QStringLiteral("color: #457b9d;"));
    LblVersionAppli->setGeometry(284, 134, 430, 24);

    LblOccupLecture = new QLabel(this);
    LblOccupLecture->setFont(pixelFont(QStringLiteral("Tahoma"), 15, true));
    LblOccupLecture->setStyleSheet(QStringLiteral("color: #333;"));
    LblOccupLecture->setGeometry(296, 200, 420, 22);

    LblInfosProgress = new QLabel(this);
    LblInfosProgress->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    LblInfosProgress->setStyleSheet(QStringLiteral("color: #555;"));
    LblInfosProgress->setGeometry(296, 226, 420, 18);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    // The gauge starts at 5 of 100.
    ProgressBar->setValue(5);
    ProgressBar->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid #b8c4b8; background: #eef2ee; }"
                       "QProgressBar::chunk { background: #2e9d3a; }"));
    // x = 24 and width 688 leave 22 pixels inside the border on each side. y = 277, so the
    // 10-pixel bar ends 22 pixels above the inner bottom edge.
    ProgressBar->setGeometry(2 + 22, 2 + 307 - 10 - 22, 732 - 44, 10);

    // Centred on the primary screen's available area; with no primary screen, the window keeps its
    // default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Gives the window system a moment to map the window.
    QThread::msleep(40);
}

void Tsplashform::setTitle(const QString &title)
{
    LblNomAppli->setText(title);
    LblNomAppli->setVisible(true);
}

void Tsplashform::setGauge(int percent)
{
    ProgressBar->setValue(percent);
}

void Tsplashform::setActivity(const QString &text)
{
    LblOccupLecture->setText(text);
}

void Tsplashform::setStep(const QString &text)
{
    LblInfosProgress->setText(text);
}

int Tsplashform::gauge() const
{
    return ProgressBar->value();
}

QString Tsplashform::activity() const
{
    return LblOccupLecture->text();
}

QString Tsplashform::step() const
{
    return LblInfosProgress->text();
}

QString Tsplashform::title() const
{
    return LblNomAppli->text();
}

void Tsplashform::repaintNow()
{
    // Repaints at once instead of queuing the paint. User input is excluded, so no click is
    // handled during start-up.
    repaint();
    // Let the window system draw it: the message loop is not running yet.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The previous notifier is taken before this guard installs itself, so show() can pass boxes on to
// it.
SplashBoxGuard::SplashBoxGuard(QWidget &splash) : m_splash(&splash), m_previous(&notifier())
{
    setNotifier(this);
}

SplashBoxGuard::~SplashBoxGuard()
{
    // Restores only while this guard is still current, so a notifier installed after it is not
    // overwritten. Nested guards must end in reverse order.
    if (&notifier() == this)
        setNotifier(m_previous);
}

int SplashBoxGuard::show(const Notice &notice, QWidget *parent)
{
    // The splash stays on top, so it is hidden before a box opens, or it could cover the box. It
    // stays hidden afterwards.
    if (m_splash && m_splash->isVisible())
        m_splash->hide();
    // The previous notifier shows the box, and its result is passed back unchanged.
    return m_previous->show(notice, parent);
}
