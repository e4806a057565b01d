/*
 * Builds the sound dialog of a draw window and stores each choice the moment it is made. FormShow
 * reads the stored voice and counter sound back, with m_settingUp set so that restoring the list
 * writes nothing. A try plays the chosen file, marks the dialog busy and starts a cap timer.
 * Whichever comes first, the player's end callback or the timer, runs endTry, which ends the busy
 * state. While a try runs, closing and Escape are refused.
 */
#include "draw/sound_options_window.h"

#include "draw/draw_sounds.h"
#include "platform/folders.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/pick_only_combo.h"
#include "shell/program_minimise.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace draw {

namespace frm_son {

// The try waits at most this long beyond the sound's own length.
constexpr int kTryMarginMs = 1000;
// Used when wavDurationMs gives a negative length, so a file of unknown length is capped at 10000
// + 1000 = 11000 ms.
constexpr int kTryUnknownMs = 10000;

} // namespace frm_son

// With no player given, the dialog makes its own and keeps it in m_ownPlayer, so m_player is set
// from here on; the cap timer runs endTry when it fires and is started only by a try.
TFrmSon::TFrmSon(QWidget *parent, SoundPlayer *player) : QDialog(parent), m_player(player)
{
    if (!m_player) {
        m_ownPlayer = std::make_unique<QtSoundPlayer>();
        m_player = m_ownPlayer.get();
    }
    m_tryCap = programClock().createTimer(0, true, [this] { endTry(); });
    setWindowTitle(QStringLiteral("Effets sons - Type de voix ..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(519, 232);
    new ProgramMinimiser(this);

    auto *v = new QVBoxLayout(this);
    sGroupBox1 = new QGroupBox(this);
    auto *g1 = new QHBoxLayout(sGroupBox1);
    CbxChoixEffSon = new QComboBox(sGroupBox1);
    // Chosen from, never typed into.
    ignoreTypedKeys(CbxChoixEffSon);
    BtnDemoSon = new QPushButton(sGroupBox1);
    BtnDemoSon->setAutoDefault(false);
    g1->addWidget(CbxChoixEffSon, 1);
    g1->addWidget(BtnDemoSon);
    v->addWidget(sGroupBox1);

    sGroupBox2 = new QGroupBox(this);
    auto *g2 = new QHBoxLayout(sGroupBox2);
    RbtnVoixMasculine = new QRadioButton(sGroupBox2);
    RbtnVoixFeminine = new QRadioButton(sGroupBox2);
    RbtnVoixAlterne = new QRadioButton(sGroupBox2);
    for (QRadioButton *r : {RbtnVoixMasculine, RbtnVoixFeminine, RbtnVoixAlterne})
        g2->addWidget(r);
    v->addWidget(sGroupBox2);

    auto *bottom = new QHBoxLayout;
    sImgLabel1 = new QLabel(this);
    auto *speaker = new QLabel(this);
    speaker->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(24, 24));
    sImgLabel1->setText(QStringLiteral("Augmenter le volume de l'appareil si nécessaire ... "));
    BtnOk = new QPushButton(this);
    BtnOk->setDefault(true);
    bottom->addWidget(speaker);
    bottom->addWidget(sImgLabel1, 1);
    bottom->addWidget(BtnOk);
    v->addLayout(bottom);

    connect(CbxChoixEffSon, &QComboBox::activated, this, [this] { CbxChoixEffSonChange(); });
    connect(BtnDemoSon, &QPushButton::clicked, this, [this] { BtnDemoSonClick(); });
    connect(RbtnVoixMasculine, &QRadioButton::clicked, this, [this] { RbtnVoixMasculineClick(); });
    connect(RbtnVoixFeminine, &QRadioButton::clicked, this, [this] { RbtnVoixFeminineClick(); });
    connect(RbtnVoixAlterne, &QRadioButton::clicked, this, [this] { RbtnVoixAlterneClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    MajCaptionNv();
}

TFrmSon::~TFrmSon()
{
    // A try still playing is stopped when the dialog is destroyed.
    if (m_trying && m_player)
        m_player->stop();
}

void TFrmSon::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // back from minimised: the choices stand
    // Runs on every show that is not spontaneous, so a dialog shown again rereads the stored
    // choices.
    FormShow();
    centreOnMainWindow(this);
}

void TFrmSon::MajCaptionNv()
{
    sGroupBox1->setTitle(LgnC(630));
    BtnDemoSon->setText(LgnC(631));
    sGroupBox2->setTitle(LgnC(632));
    RbtnVoixMasculine->setText(LgnC(633));
    RbtnVoixFeminine->setText(LgnC(634));
    RbtnVoixAlterne->setText(LgnC(635));
    BtnOk->setText(LgnC(636));
}

void TFrmSon::CreationListeSonB()
{
    // When listing is not allowed, the list keeps the items it had.
    if (!soundListingAllowed())
        return;
    CbxChoixEffSon->clear();
    CbxChoixEffSon->addItems(counterSoundFiles(programDir() + QStringLiteral("/Sons")));
}

void TFrmSon::FormShow()
{
    // CbxChoixEffSonChange writes nothing while this is set, so restoring the stored choice never
    // stores it again.
    m_settingUp = true;
    MajCaptionNv();
    CreationListeSonB();
    // Only the exact origin "BNG" picks the bingo value names; any other value, "LT" included,
    // picks the others.
    const bool bingo = OrigineDde == QLatin1String("BNG");
    StrRegistreTypeVoixMFA = voiceValueName(bingo ? QStringLiteral("BNG") : QStringLiteral("LT"));
    StrRegistreTypeInfoSon = bingo ? QStringLiteral("UInfoSon") : QStringLiteral("InfoSon");

    const QString voice = LectureRegistreTexte(StrRegistreTypeVoixMFA);
    if (voice.isEmpty() || voice == QLatin1String("Masc"))
        RbtnVoixMasculine->setChecked(true);
    else if (voice == QLatin1String("Fem"))
        RbtnVoixFeminine->setChecked(true);
    else if (voice == QLatin1String("Alterne"))
        RbtnVoixAlterne->setChecked(true);
    else {
        // A value the program never writes: no button stands for it.
        for (QRadioButton *r : {RbtnVoixMasculine, RbtnVoixFeminine, RbtnVoixAlterne}) {
            // A checked auto-exclusive button cannot be unchecked directly, so exclusivity is
            // lifted for the uncheck and restored after.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    }

    // The list's texts are copied so selectedSoundIndex can pick the index from the stored name,
    // with the default counter sound for "Frc" also given.
    const QStringList items = [this] {
        QStringList list;
        for (int i = 0; i < CbxChoixEffSon->count(); ++i)
            list << CbxChoixEffSon->itemText(i);
        return list;
    }();
    CbxChoixEffSon->setCurrentIndex(selectedSoundIndex(items,
                                                       LectureRegistreTexte(StrRegistreTypeInfoSon),
                                                       defaultCounterSound(QStringLiteral("Frc"))));
    m_settingUp = false;
}

void TFrmSon::CbxChoixEffSonChange()
{
    // A negative index means nothing is chosen, and nothing is written.
    if (m_settingUp || CbxChoixEffSon->currentIndex() < 0)
        return;
    EcritureRegistre(StrRegistreTypeInfoSon, CbxChoixEffSon->currentText());
}

void TFrmSon::BtnDemoSonClick()
{
    // A second try while one plays is ignored, as is an empty choice.
    if (m_trying || CbxChoixEffSon->currentText().isEmpty())
        return;
    const QString file = programDir() + QStringLiteral("/Sons/") + CbxChoixEffSon->currentText();
    if (!QFileInfo(file).isFile()) {
        m_player->alertSound();
        return;
    }
    // The dialog waits for the end of the try; what did not start is not waited for.
    if (!m_player->play(file, [this] { endTry(); }))
        return;
    // The busy state and the cap start only once play has accepted the file.
    m_trying = true;
    m_tryBusy.emplace(this);
    const qint64 length = wavDurationMs(file);
    // A 2500 ms file caps the try at 3500 ms.
    m_tryCap->start(int(length < 0 ? frm_son::kTryUnknownMs : length) + frm_son::kTryMarginMs);
}

void TFrmSon::endTry()
{
    // Both the player's end and the timer may call this; the m_trying test makes the later call do
    // nothing.
    if (!m_trying)
        return;
    m_trying = false;
    m_tryCap->stop();
    // When the cap fires first, the sound may still be playing, so it is stopped here.
    if (m_player->isPlaying())
        m_player->stop();
    m_tryBusy.reset();
}

void TFrmSon::RbtnVoixMasculineClick()
{
    // Each voice button writes at once one of the three values FormShow recognises.
    EcritureRegistre(StrRegistreTypeVoixMFA, QStringLiteral("Masc"));
}

void TFrmSon::RbtnVoixFeminineClick()
{
    EcritureRegistre(StrRegistreTypeVoixMFA, QStringLiteral("Fem"));
}

void TFrmSon::RbtnVoixAlterneClick()
{
    EcritureRegistre(StrRegistreTypeVoixMFA, QStringLiteral("Alterne"));
}

void TFrmSon::BtnOkClick()
{
    accept();
}

void TFrmSon::closeEvent(QCloseEvent *event)
{
    // Not while the try plays: the dialog takes no input until its end.
    if (m_trying) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmSon::reject()
{
    // Escape during a try is ignored, as closing is.
    if (!m_trying)
        QDialog::reject();
}

} // namespace draw
