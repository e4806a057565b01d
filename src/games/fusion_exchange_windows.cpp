/*
 * Two modal windows for the merge exchange. TAAExtraireFRM lets the user pick a destination folder
 * for the game named in its label, then passes both label texts to
 * fusionexchange::extractForMerge. TZZIntegrerFrm lets the user pick a .dat file, then passes its
 * folder and name, with the merge kind TypeJeuIntgr, to fusionexchange::integrateForMerge. The
 * labels are the only state shared between the browse and finish buttons: each finish reads back
 * what the browse wrote, or the initial text. Each window closes with accept() only when its step
 * succeeds, so any refusal leaves it open for another try.
 */
#include "games/fusion_exchange_windows.h"

#include "games/path_widgets.h"
#include "platform/file_dialogs.h"
#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fusion_exchange_windows {
namespace {

QPushButton *button(const QString &text, QWidget *parent, bool bold = false)
{
    auto *b = new QPushButton(text, parent);
    // Enter never fires a button by accident; a focused button takes Space.
    b->setAutoDefault(false);
    b->setDefault(false);
    // The bold font is derived from the button's own font, so the family and size it already has
    // are kept.
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

// The font is always written back, so bold=false sets a non-bold font explicitly. large scales the
// point size by 1.4, so a 9-point font becomes 12.6.
QLabel *label(const QString &text, QWidget *parent, bool bold = false, bool large = false)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(bold);
    if (large)
        f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    return l;
}

// Only the close button in the title bar, centred on the window beneath.
void prepareWindow(QDialog &w)
{
    // Modal, so the opener's window takes no input while this one is up.
    w.setModal(true);
    w.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                     | Qt::WindowCloseButtonHint);
}

// Centres the whole frame, title bar included, on the top-level window of the parent rather than
// on the parent widget itself. With no parent the window is not moved. The result depends on the
// final frame size, so callers activate the layout first.
void centreOnParent(QDialog &w)
{
    if (QWidget *p = w.parentWidget()) {
        QRect frame = w.frameGeometry();
        frame.moveCenter(p->window()->frameGeometry().center());
        w.move(frame.topLeft());
    }
}

} // namespace
} // namespace fusion_exchange_windows

using namespace fusion_exchange_windows;

// Builds the widget tree. LblNomFichierSelectionLW starts empty and is filled by the opener.
// MajCaptionNv later passes most of these widgets to one CaptionRoutine on the first show.
TAAExtraireFRM::TAAExtraireFRM(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AAExtraireFRM"));
    prepareWindow(*this);
    sGroupBox1 = new QGroupBox(QStringLiteral("DESTINATION DU FICHIER A EXTRAIRE"), this);
    LblInfo = label(QStringLiteral("Fichier à Extraire en sélection:"), sGroupBox1, true);
    LblNomFichierSelectionLW = label(QString(), sGroupBox1, false, true);
    BtnParcourirExtraction = button(QStringLiteral("Parcourir ..."), sGroupBox1);
    sGroupBox2 = thinHeading(QStringLiteral("Localisation du chemin de destination"), sGroupBox1);
    LblLocalDossier = pathDisplayLabel(sGroupBox1);
    sGroupBox3 = new QGroupBox(sGroupBox1);
    BtnTerminerExtraction = button(QStringLiteral("Terminer l'extraction."), sGroupBox3, true);
    LblInfoExtraction = label(QStringLiteral("..."), sGroupBox3);

    auto *finish = new QHBoxLayout(sGroupBox3);
    finish->addWidget(LblInfoExtraction, 1);
    finish->addWidget(BtnTerminerExtraction);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(LblLocalDossier, 1);
    folderRow->addWidget(BtnParcourirExtraction);
    auto *inner = new QVBoxLayout(sGroupBox1);
    inner->addWidget(LblInfo);
    inner->addWidget(LblNomFichierSelectionLW);
    inner->addWidget(sGroupBox2);
    inner->addLayout(folderRow);
    inner->addWidget(sGroupBox3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sGroupBox1);
    // SetFixedSize makes the window exactly its layout's size hint, so the user can't resize it
    // and it grows with longer captions. The 620 minimum keeps the group at least that wide when
    // the texts are short.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sGroupBox1->setMinimumWidth(620);

    connect(BtnParcourirExtraction, &QPushButton::clicked, this,
            [this] { BtnParcourirExtractionClick(); });
    connect(BtnTerminerExtraction, &QPushButton::clicked, this,
            [this] { BtnTerminerExtractionClick(); });
    // Set after the connections. BtnParcourirExtractionClick treats an empty chooser like a
    // cancelled browse.
    chooseFolder = [](QWidget *p) {
        return chooseExistingFolder(
            p, DialogFiles::Games,
            QStringLiteral("Choisissez le dossier de sauvegarde du fichier à extraire."));
    };
}

// The window title is set directly. Every other caption goes through one CaptionRoutine chain that
// is applied once at the end.
void TAAExtraireFRM::MajCaptionNv()
{
    setWindowTitle(QStringLiteral("EXTRACTION D'UN FICHIER [FUSION]"));
    CaptionRoutine()
        .add(399, sGroupBox1)
        .add(400, LblLocalDossier)
        .add(401, LblInfo)
        .add(403, BtnParcourirExtraction)
        .add(404, sGroupBox2)
        .add(405, sGroupBox3)
        .add(406, LblInfoExtraction)
        .add(407, BtnTerminerExtraction)
        .apply();
    // The long instruction is a group title, which never wraps.
    sGroupBox3->setMinimumWidth(sGroupBox3->fontMetrics().horizontalAdvance(sGroupBox3->title())
                                + 40);
}

// Spontaneous shows come from the window system, for example when restoring from minimised.
// Skipping them stops captions, position and focus from being reset each time the window
// reappears.
void TAAExtraireFRM::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    MajCaptionNv();
    // Sized to the captions before it is placed.
    layout()->activate();
    centreOnParent(*this);
    // Focus starts on Parcourir because a folder must be chosen before Terminer can succeed.
    BtnParcourirExtraction->setFocus();
}

// An empty result (cancel or no chooser) keeps the previous folder in the label but still shows
// the notice. A non-empty path that is not a directory is written into the label and also brings
// up the notice.
void TAAExtraireFRM::BtnParcourirExtractionClick()
{
    const QString chosen = chooseFolder ? chooseFolder(this) : QString();
    if (!chosen.isEmpty())
        LblLocalDossier->setText(chosen);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        notices::information(QStringLiteral("Extraction de fichier..."),
                             QStringLiteral("Pas de répertoire en sélection ..."), this);
}

void TAAExtraireFRM::BtnTerminerExtractionClick()
{
    // The KeyboardBack object is given Parcourir and lives until the function returns, so it spans
    // the whole extraction call.
    KeyboardBack back(BtnParcourirExtraction);
    // The copy disables this window while it runs.
    const fusionexchange::Extraction done = fusionexchange::extractForMerge(
        LblNomFichierSelectionLW->text(), LblLocalDossier->text(), FileCopy1, this);
    // Refused, Declined, Failed and Cancelled all leave the dialog open. Any box they needed was
    // already shown inside extractForMerge.
    if (done == fusionexchange::Extraction::Extracted)
        accept();
}

// Built like the extraction window, except that one group box holds every row directly. The name
// label starts as "...", so pressing Terminer before browsing passes "..." to integrateForMerge.
TZZIntegrerFrm::TZZIntegrerFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZZIntegrerFrm"));
    prepareWindow(*this);
    sGroupBox1 = new QGroupBox(QStringLiteral("INTÉGRER UN NOUVEAU FICHIER [FUSION]"), this);
    sGroupBox2 = thinHeading(QStringLiteral("Localisation et nom du fichier à intégrer. Cliquez "
                                            "sur 'Parcourir...' ensuite sur 'Terminer'."),
                             sGroupBox1);
    BtnParcourirIntegrer = button(QStringLiteral("Parcourir..."), sGroupBox1);
    LblCheminDossierIntegration = pathDisplayLabel(sGroupBox1);
    Lbl_InfoX = label(QStringLiteral("Nom du fichier-tirage :"), sGroupBox1, true);
    LblNomFichierIntegration = label(QStringLiteral("..."), sGroupBox1, false, true);
    BtnTerminerIntegration =
        button(QStringLiteral("Terminer l'intégration du fichier."), sGroupBox1, true);
    LblInfoIntegration = label(QStringLiteral("..."), sGroupBox1);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(LblCheminDossierIntegration, 1);
    folderRow->addWidget(BtnParcourirIntegrer);
    auto *finish = new QHBoxLayout;
    finish->addWidget(LblInfoIntegration, 1);
    finish->addWidget(BtnTerminerIntegration);
    auto *inner = new QVBoxLayout(sGroupBox1);
    inner->addWidget(sGroupBox2);
    inner->addLayout(folderRow);
    inner->addWidget(Lbl_InfoX);
    inner->addWidget(LblNomFichierIntegration);
    inner->addLayout(finish);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sGroupBox1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sGroupBox1->setMinimumWidth(620);

    connect(BtnParcourirIntegrer, &QPushButton::clicked, this,
            [this] { BtnParcourirIntegrerClick(); });
    connect(BtnTerminerIntegration, &QPushButton::clicked, this,
            [this] { BtnTerminerIntegrationClick(); });
    // Returns the full path of the chosen file; BtnParcourirIntegrerClick splits it into folder
    // and name.
    chooseFile = [](QWidget *p) {
        // Names are case-sensitive here: both spellings of the extension.
        return chooseFileToOpen(p, DialogFiles::Games, QString(),
                                QStringLiteral("Fichiers DAT (*.dat *.DAT)"));
    };
}

void TZZIntegrerFrm::MajCaptionNv()
{
    setWindowTitle(QStringLiteral("INTÉGRER UN FICHIER A FUSIONNER"));
    CaptionRoutine()
        .add(416, sGroupBox1)
        .add(417, LblCheminDossierIntegration)
        .add(418, Lbl_InfoX)
        .add(419, LblNomFichierIntegration)
        .add(420, LblInfoIntegration)
        .add(421, BtnParcourirIntegrer)
        .add(422, sGroupBox2)
        .add(423, BtnTerminerIntegration)
        .apply();
}

// Same first-show handling as TAAExtraireFRM::showEvent. Focus goes to Parcourir because no file
// has been chosen yet.
void TZZIntegrerFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    MajCaptionNv();
    // Sized to the captions before it is placed.
    layout()->activate();
    centreOnParent(*this);
    BtnParcourirIntegrer->setFocus();
}

// A cancel leaves both labels as they were. Otherwise the name label gets the bare, trimmed file
// name, and the folder label gets the absolute folder with a final "/". For example,
// "D:/exchange/game.dat" gives "game.dat" and "D:/exchange/".
void TZZIntegrerFrm::BtnParcourirIntegrerClick()
{
    const QString chosen = chooseFile ? chooseFile(this) : QString();
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    LblNomFichierIntegration->setText(info.fileName().trimmed());
    LblCheminDossierIntegration->setText(info.absolutePath().trimmed() + u'/');
}

// On refusal the window stays open, since integrateForMerge has already shown why. On success the
// file goes to handOver before accept(), so the opener has it when the dialog returns. With no
// handOver set, the window still closes and the file is dropped.
void TZZIntegrerFrm::BtnTerminerIntegrationClick()
{
    const std::optional<fusionexchange::IntegratedFile> file = fusionexchange::integrateForMerge(
        LblCheminDossierIntegration->text(), LblNomFichierIntegration->text(), TypeJeuIntgr, this);
    if (!file)
        return;
    if (handOver)
        handOver(*file);
    accept();
}
