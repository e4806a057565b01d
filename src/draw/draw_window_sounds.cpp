// The sound controls of the draw window's group "Tirage numéro": the
// sound-options dialog and the lotto quick chooser of the counter sound.
#include "draw/draw_window.h"

#include "draw/sound_options_window.h"
#include "draw/typed_number_keeper.h"
#include "platform/folders.h"
#include "platform/settings_store.h"
#include "shell/pick_only_combo.h"
#include "shell/texts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace draw {

void DrawWindow::buildSoundControls()
{
    const bool lotto = kind() == GameKind::Lotto;
    // When the group's layout is not a horizontal box, nothing is inserted and the new widgets
    // stay in the group outside any layout.
    auto *row = qobject_cast<QHBoxLayout *>(GroupTirageNumero->layout());
    // Before the row's closing stretch.
    int at = row ? row->count() - 1 : 0;
    auto place = [&](QWidget *w) {
        if (row)
            row->insertWidget(at++, w);
    };
    sSpeedButton1 = new QToolButton(GroupTirageNumero);
    sSpeedButton1->setText(lotto ? QStringLiteral("<))") : QStringLiteral("<)"));
    sSpeedButton1->setToolTip(QStringLiteral("Modifier sons voix et/ou compteur"));
    // The sound dialog button shows only when the language code is "Frc"; SpeedButton1Click
    // applies the same rule.
    sSpeedButton1->setVisible(languageCode() == QLatin1String("Frc"));
    connect(sSpeedButton1, &QToolButton::clicked, this, [this] { sSpeedButton1Click(); });
    place(sSpeedButton1);

    ComboBox1 = new QComboBox(GroupTirageNumero);
    ignoreTypedKeys(ComboBox1); // chosen from, never typed into
    ComboBox1->setMinimumContentsLength(10);
    // The chooser and "retour" start hidden and only sSpeedButton3 shows them; for bingo neither
    // is placed in the row and sSpeedButton3 stays null.
    ComboBox1->hide();
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    SpeedButton1 = new QPushButton(QStringLiteral("retour"), GroupTirageNumero);
    SpeedButton1->setAutoDefault(false);
    // The group is one row of radio buttons high: the list and "retour" keep to it.
    const int rowHeight = RadioButton1->sizeHint().height() + 4;
    ComboBox1->setFixedHeight(rowHeight);
    // The "retour" button is as wide as its text plus 16 pixels.
    SpeedButton1->setFixedWidth(SpeedButton1->fontMetrics().horizontalAdvance(SpeedButton1->text())
                                + 16);
    SpeedButton1->hide();
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    if (lotto) {
        sSpeedButton3 = new QToolButton(GroupTirageNumero);
        sSpeedButton3->setText(QStringLiteral("v)"));
        sSpeedButton3->setToolTip(QStringLiteral("Modifier compteur seulement"));
        connect(sSpeedButton3, &QToolButton::clicked, this, [this] { sSpeedButton3Click(); });
        place(sSpeedButton3);
        place(ComboBox1);
        place(SpeedButton1);
    }

    // Under the group, across the panel: inside the group's row of choices
    // the note had no room and was cut.
    QWidget *panel = GroupAnimationSon->parentWidget();
    LblNoAudio = new QLabel(panel);
    LblNoAudio->setWordWrap(true);
    LblNoAudio->hide();
    // The note goes right after GroupAnimationSon in the panel's box layout, or, without one, at
    // the end of the group's own layout.
    if (auto *box = panel ? qobject_cast<QBoxLayout *>(panel->layout()) : nullptr)
        box->insertWidget(box->indexOf(GroupAnimationSon) + 1, LblNoAudio);
    else if (GroupAnimationSon->layout())
        GroupAnimationSon->layout()->addWidget(LblNoAudio);
    showSoundNote();
}

void DrawWindow::showSoundNote()
{
    if (!LblNoAudio)
        return;
    // An empty note hides the label.
    const QString note = m_sounds.noOutputNote();
    LblNoAudio->setText(note);
    LblNoAudio->setVisible(!note.isEmpty());
}

void DrawWindow::setSoundDialogHook(std::function<void(TFrmSon &)> hook)
{
    m_soundDialogHook = std::move(hook);
}

void DrawWindow::sSpeedButton1Click()
{
    {
        // The dialog lives only in this block; a hook, when set, runs in place of the modal exec.
        TFrmSon dialog(this, m_player);
        dialog.OrigineDde =
            kind() == GameKind::Bingo ? QStringLiteral("BNG") : QStringLiteral("LT");
        if (m_soundDialogHook)
            m_soundDialogHook(dialog);
        else
            dialog.exec();
    }
    // The window's own list shows the choice just made.
    CreationListeSon();
}

void DrawWindow::CreationListeSon()
{
    // The default sound is set even when listing is not allowed, and then the chooser keeps its
    // old items.
    SndFile_Def = defaultCounterSound(languageCode());
    if (!soundListingAllowed())
        return;
    ComboBox1->clear();
    const QStringList items =
        counterSoundFiles(programDir() + u'/' + counterSoundFolder(languageCode()));
    ComboBox1->addItems(items);
    // The current item comes from the stored InfoSon choice, with SndFile_Def handed in for when
    // that choice does not settle it.
    ComboBox1->setCurrentIndex(
        selectedSoundIndex(items, readOption(kind(), DrawOption::InfoSon), SndFile_Def));
}

void DrawWindow::ComboBox1Change()
{
    // Only a real selection is stored; index -1 stores nothing.
    if (ComboBox1->currentIndex() >= 0)
        writeOption(kind(), DrawOption::InfoSon, ComboBox1->currentText());
}

void DrawWindow::sSpeedButton3Click()
{
    // Only lotto has this button.
    if (!sSpeedButton3)
        return;
    for (QWidget *w :
         {static_cast<QWidget *>(RadioButton1), static_cast<QWidget *>(RadioButton2),
          static_cast<QWidget *>(sSpeedButton1), static_cast<QWidget *>(sSpeedButton3)})
        w->hide();
    ComboBox1->show();
    SpeedButton1->show();
    GroupTirageNumero->setTitle(Lgn(465));
    RadioButton1->setChecked(true); // the counter sound is switched on
    CreationListeSon();
    // Typed keys go to the chooser while it is showing.
    m_keys->handTo(ComboBox1);
}

void DrawWindow::SpeedButton1Click()
{
    ComboBox1->hide();
    SpeedButton1->hide();
    RadioButton1->show();
    RadioButton2->show();
    if (sSpeedButton3)
        sSpeedButton3->show();
    sSpeedButton1->setVisible(languageCode() == QLatin1String("Frc"));
    // Restores the group title the chooser replaced.
    GroupTirageNumero->setTitle(Lgn(464));
}

} // namespace draw
