#pragma once

#include <QDialog>
#include <QSize>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The big-screen message: six lines of very large text, each showing what is
// typed into its small field below. Nothing is kept: every opening starts
// empty.
class TFrmMsgEcr : public QDialog {
public:
    static constexpr int kLines = 6;
    static constexpr int kLineHeight = 112;
    static constexpr int kFontPixels = 93;
    static constexpr int kFieldLength = 120;
    static constexpr QSize kDesignSize{1112, 766};
    static constexpr int kEditZoneHeight = 70;

    explicit TFrmMsgEcr(QWidget *parent = nullptr);

    void FormShow();
    // Every large line takes the text of its field.
    void MajLbl();
    // "Masquer cette zone" / "Afficher Textes".
    void Button1Click();
    void Button2Click();
    // Takes the design size where the screen's free area allows it; on a
    // smaller screen the window and its six lines shrink so that the edit
    // zone stays in sight.
    void fitToScreen(const QRect &available);
    // True when any of the six fields holds text.
    bool hasTypedText() const;

    std::array<QLabel *, kLines> Labels{};   // Label1 ... Label6
    std::array<QLineEdit *, kLines> Edits{}; // Edit1 ... Edit6
    QWidget *sPanel1 = nullptr;              // the text lines being edited and "Masquer cette zone"
    QPushButton *Button1 = nullptr;          // "Masquer cette zone": hides the edit zone
    QPushButton *Button2 = nullptr;          // "Afficher Textes": shows the edit zone again

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
