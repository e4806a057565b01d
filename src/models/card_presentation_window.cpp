/*
 * Builds the card presentation dialog, one tab with a colour list and three radio groups, and
 * wires each control straight to the settings store. The captions arrive on the first show, then
 * the stored choices are selected, and the radio selections made at that moment are written back
 * too. The reset button restores the defaults through the presentation module and closes the
 * dialog.
 */
#include "models/card_presentation_window.h"

#include "models/colour_list.h"
#include "models/colour_table.h"
#include "models/presentation_options.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/caption_routine.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Falls back to the built-in French text when the caption table gives an empty string.
QString captionOr(const QString &text, const char *fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace

TFrmPres::TFrmPres(QWidget *parent) : QDialog(parent)
{
    // Removes the help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *outer = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    outer->addWidget(PageControl);
    auto *page = new QWidget(PageControl);
    PageControl->addTab(page, QString());
    auto *grid = new QGridLayout(page);

    GbxCouleur = new QGroupBox(page);
    auto *colourBox = new QVBoxLayout(GbxCouleur);
    ColorSmallCombo = new QComboBox(GbxCouleur);
    ColorSmallCombo->setMinimumWidth(180);
    // Pick-only: the list takes no typed text.
    fillColourList(ColorSmallCombo);
    colourBox->addWidget(ColorSmallCombo);
    grid->addWidget(GbxCouleur, 0, 0);

    GbxGras = new QGroupBox(page);
    auto *boldBox = new QHBoxLayout(GbxGras);
    RbGrasOui = new QRadioButton(GbxGras);
    RbGrasNon = new QRadioButton(GbxGras);
    boldBox->addWidget(RbGrasOui);
    boldBox->addWidget(RbGrasNon);
    grid->addWidget(GbxGras, 0, 1);

    GbxTaille = new QGroupBox(page);
    auto *sizeBox = new QHBoxLayout(GbxTaille);
    // Each size button uses a larger pixel height, from 29 to 40, so its own text previews the
    // size.
    const int pixelHeights[5] = {29, 32, 35, 37, 40};
    for (int i = 0; i < 5; ++i) {
        RbTaille[i] = new QRadioButton(GbxTaille);
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(pixelHeights[i]);
        RbTaille[i]->setFont(f);
        sizeBox->addWidget(RbTaille[i]);
    }
    // Spans both columns, under the colour and bold groups.
    grid->addWidget(GbxTaille, 1, 0, 1, 2);

    GbxAppliquer = new QGroupBox(page);
    auto *keepBox = new QHBoxLayout(GbxAppliquer);
    RbApplOui = new QRadioButton(GbxAppliquer);
    RbApplNon = new QRadioButton(GbxAppliquer);
    BtnReinit = new QPushButton(GbxAppliquer);
    // Keeps the Enter key from pressing the reset button.
    BtnReinit->setAutoDefault(false);
    keepBox->addWidget(RbApplOui);
    keepBox->addWidget(RbApplNon);
    keepBox->addStretch();
    keepBox->addWidget(BtnReinit);
    grid->addWidget(GbxAppliquer, 2, 0, 1, 2);

    // Each group is exclusive on its own; a button writes its value the
    // moment it becomes selected, by the user or by the window's opening.
    const auto store = [this](QRadioButton *button, const char *name, const QString &value) {
        // Only the button that becomes checked writes; the one unchecked in the same group emits
        // false and writes nothing, so each change of selection gives one write.
        connect(button, &QRadioButton::toggled, this, [name, value](bool on) {
            if (on)
                EcritureRegistre(QLatin1String(name), value);
        });
    };
    store(RbGrasOui, presentation::kBold, QStringLiteral("O"));
    store(RbGrasNon, presentation::kBold, QStringLiteral("N"));
    for (int i = 0; i < 5; ++i)
        store(RbTaille[i], presentation::kSize, QString::number(presentation::kSizes[i]));
    store(RbApplOui, presentation::kKeep, QStringLiteral("O"));
    store(RbApplNon, presentation::kKeep, QStringLiteral("N"));
    // Only the user's change of the list writes the colour.
    connect(ColorSmallCombo, &QComboBox::activated, this, [](int index) {
        // An index of -1, meaning no entry, is not written.
        if (index >= 0)
            EcritureRegistre(QLatin1String(presentation::kColour), QString::number(index));
    });
    connect(BtnReinit, &QPushButton::clicked, this, &TFrmPres::BtnReinitClick);
}

void TFrmPres::MajCaptionNv()
{
    setWindowTitle(captionOr(Lgn(580), "Options de présentation"));
    PageControl->setTabText(0, captionOr(Lgn(581), "Présentation des cartes."));
    GbxCouleur->setTitle(captionOr(Lgn(582), "Couleur des cartes"));
    GbxTaille->setTitle(captionOr(Lgn(586), "Taille des nombres sur la carte"));
    GbxGras->setTitle(captionOr(Lgn(583), "Nombres en gras"));
    RbGrasOui->setText(captionOr(Lgn(584), "Oui"));
    RbGrasNon->setText(captionOr(Lgn(585), "Non"));
    CaptionRoutine routine;
    for (int i = 0; i < 5; ++i)
        routine.add(741 + i, RbTaille[i]);
    // Caption ids 741 to 745 go to the five sizes in order, and 749 to 752 to the keep group, its
    // two buttons and the reset button.
    routine.add(749, GbxAppliquer).add(750, RbApplOui).add(751, RbApplNon).add(752, BtnReinit);
    routine.apply();
    // Before the caption table is filled in, the sizes still need their text.
    for (int i = 0; i < 5; ++i)
        if (RbTaille[i]->text().isEmpty())
            RbTaille[i]->setText(QString::number(presentation::kSizes[i]));
}

void TFrmPres::FormShow()
{
    MajCaptionNv();
    const presentation::InitialSelection s = presentation::initialSelection();
    // Selecting the colour entry here writes nothing.
    ColorSmallCombo->setCurrentIndex(s.colourIndex);
    // bold is optional; when nothing is stored, neither button is checked and nothing is written
    // for it.
    if (s.bold)
        (*s.bold ? RbGrasOui : RbGrasNon)->setChecked(true);
    // A stored size that is not in kSizes leaves all five size buttons unchecked.
    for (int i = 0; i < 5; ++i)
        if (presentation::kSizes[i] == s.size)
            RbTaille[i]->setChecked(true);
    // keep follows the same rule as bold.
    if (s.keep)
        (*s.keep ? RbApplOui : RbApplNon)->setChecked(true);
}

void TFrmPres::BtnReinitClick()
{
    presentation::resetValues();
    notices::box(Lgn(0), QStringLiteral("La réinitialisation est terminée"), NoticeIcon::None, Ok,
                 NoButton, this);
    // The radio buttons are not brought up to date, because the dialog closes right after the
    // reset.
    close();
}

void TFrmPres::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only; later shows of the same dialog keep whatever its
    // controls already hold.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}
