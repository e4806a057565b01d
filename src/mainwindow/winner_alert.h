#pragma once

#include <QWidget>

class QToolButton;

// The winner pop-up: a window of 510 x 530 pixels, slightly transparent,
// with a bold caption and one picture button, that closes by itself after
// six seconds (or when its picture is clicked).
class WinnerAlert : public QWidget {
public:
    static constexpr int kShownMs = 6000;

    WinnerAlert(const QString &caption, int pictureIndex, QWidget *parent = nullptr);

    QString caption() const;
    int pictureIndex() const { return m_picture; }

    // Shows it at the bottom right of the screen; it deletes itself on close.
    void popUp();

private:
    int m_picture;
    QString m_caption;
};
