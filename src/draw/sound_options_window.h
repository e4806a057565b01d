#pragma once

#include "shell/button_keys.h"
#include "shell/program_clock.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SoundPlayer;

namespace draw {

// "Effets sons - Type de voix ...": the counter sound (with a try) and the
// voice of the spoken numbers of one draw window. Every choice is stored the
// moment it is made; closing confirms nothing.
class TFrmSon : public QDialog {
public:
    // `player`: not owned; nullptr: the dialog plays through its own.
    explicit TFrmSon(QWidget *parent = nullptr, SoundPlayer *player = nullptr);
    ~TFrmSon() override;

    // "LT" or "BNG", set before the dialog shows.
    QString OrigineDde = QStringLiteral("LT");

    void FormShow();
    void MajCaptionNv();
    void CreationListeSonB();
    void CbxChoixEffSonChange();
    void BtnDemoSonClick();
    void RbtnVoixMasculineClick();
    void RbtnVoixFeminineClick();
    void RbtnVoixAlterneClick();
    void BtnOkClick();

    // The try sound is playing: the dialog takes no input until it ends.
    bool trying() const { return m_trying; }

    QString StrRegistreTypeVoixMFA;
    QString StrRegistreTypeInfoSon;

    QGroupBox *sGroupBox1 = nullptr; // "Effet son du compteur ..."
    QComboBox *CbxChoixEffSon = nullptr;
    QPushButton *BtnDemoSon = nullptr;
    QGroupBox *sGroupBox2 = nullptr; // "Option voix lecture des numéros ..."
    QRadioButton *RbtnVoixMasculine = nullptr;
    QRadioButton *RbtnVoixFeminine = nullptr;
    QRadioButton *RbtnVoixAlterne = nullptr;
    QPushButton *BtnOk = nullptr;
    QLabel *sImgLabel1 = nullptr; // advice to raise the device volume

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void endTry();

    std::unique_ptr<SoundPlayer> m_ownPlayer;
    SoundPlayer *m_player;
    std::unique_ptr<ClockTimer> m_tryCap;
    bool m_trying = false;
    std::optional<DisabledWhileWorking> m_tryBusy;
    bool m_settingUp = false;
};

} // namespace draw
