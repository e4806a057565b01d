#pragma once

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
