#pragma once

#include "platform/notices.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The window shown while start-up creates the program's windows: the title,
// an activity line, a step line and a gauge. The message loop does not run
// yet, so every change repaints at once.
class Tsplashform : public QWidget {
public:
    explicit Tsplashform(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setGauge(int percent);
    void setActivity(const QString &text);
    void setStep(const QString &text);
    int gauge() const;
    QString activity() const;
    QString step() const;
    QString title() const;

    // Draws the pending changes now.
    void repaintNow();

private:
    QLabel *LblNomAppli;
    QLabel *LblVersionAppli;
    QLabel *LblOccupLecture;
    QLabel *LblInfosProgress;
    QLabel *ImgBalls;
    QLabel *ImgTitle;
    QProgressBar *ProgressBar;
};

// While it lives, every box of the program first takes the splash out of
// sight: the splash stays on top, and a start-up question behind it would
// wait unseen. The boxes themselves go to the notifier in use before.
class SplashBoxGuard : public Notifier {
public:
    explicit SplashBoxGuard(QWidget &splash);
    ~SplashBoxGuard() override;
    SplashBoxGuard(const SplashBoxGuard &) = delete;
    SplashBoxGuard &operator=(const SplashBoxGuard &) = delete;

    int show(const Notice &notice, QWidget *parent) override;

private:
    QPointer<QWidget> m_splash;
    Notifier *m_previous;
};
