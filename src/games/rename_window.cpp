/*
 * TRenom renames one game chosen in a combo box. On its first showing, FormShow clears the new
 * name, checks the games folder, lists the games and selects the index stored under "ClicLB".
 * Validating, by the button or by Enter in the name field, hands both names to
 * gamerename::renameGame and turns each outcome into a notice. On success it keeps the new path,
 * lists the games again and accepts. done then tells the rest of the program that the list
 * changed, and gives the new path when a rename happened.
 */
#include "games/rename_window.h"

#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/game_listing.h"
#include "games/game_rename.h"
#include "games/partner_logo_file.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/message_dialog.h"
#include "shell/pick_only_combo.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Both the first showing and the refresh after a rename stop with a notice unless this holds: a
// non-empty path that names an existing folder.
bool gamesFolderExists()
{
    const QString folder = gamesFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

void reportNoGamesFolder(QWidget *parent)
{
    notices::information(Lgn(302), Lgn(313) + u'\n' + Lgn(312), parent);
}

} // namespace

TRenom::TRenom(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Renom"));
    setModal(true);
    resize(468, 240);

    LblAncienNom = new QLabel(this);
    CbxAncienNom = new QComboBox(this);
    CbxAncienNom->setObjectName(QStringLiteral("CbxAncienNom"));
    ignoreTypedKeys(CbxAncienNom);
    LblAncienNom->setBuddy(CbxAncienNom);
    LblNouveauNom = new QLabel(this);
    EdtNouveauNom = new QLineEdit(this);
    EdtNouveauNom->setObjectName(QStringLiteral("EdtNouveauNom"));
    EdtNouveauNom->setMaxLength(60);
    LblNouveauNom->setBuddy(EdtNouveauNom);
    BtnValidNom = new QPushButton(this);
    BtnValidNom->setObjectName(QStringLiteral("BtnValidNom"));
    // Neither default nor auto-default, so the dialog's own Enter handling never clicks it while
    // returnPressed also fires: one Enter validates the name only once.
    BtnValidNom->setAutoDefault(false);
    BtnValidNom->setDefault(false);
    StatBar1 = new QStatusBar(this);
    StatBar1->setSizeGripEnabled(false);

    auto *fields = new QGridLayout;
    fields->addWidget(LblAncienNom, 0, 0);
    fields->addWidget(CbxAncienNom, 1, 0);
    fields->addWidget(LblNouveauNom, 2, 0);
    fields->addWidget(EdtNouveauNom, 3, 0);
    fields->setRowMinimumHeight(2, 30);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(BtnValidNom, 0, Qt::AlignRight);
    layout->addWidget(StatBar1);
    layout->setContentsMargins(16, 16, 16, 0);
    // Sets the texts before any showing; FormShow sets them again each time it runs.
    MajCaptionNv();

    connect(BtnValidNom, &QPushButton::clicked, this, [this] { BtnValidNomClick(); });
    // Enter in the name field validates that name, once.
    connect(EdtNouveauNom, &QLineEdit::returnPressed, this, [this] { BtnValidNomClick(); });
}

QString TRenom::TraiteNomFic(const QString &nomFic) const
{
    return ::TraiteNomFic(nomFic);
}

void TRenom::MajCaptionNv()
{
    setWindowTitle(QStringLiteral("Renommer un jeu"));
    LblAncienNom->setText(QStringLiteral("Choix du jeu à renommer"));
    LblNouveauNom->setText(QStringLiteral("Nouveau nom"));
    const QString valider = LgnC(678);
    // LgnC(678) may come back empty, hence the fallback text.
    BtnValidNom->setText(valider.isEmpty() ? QStringLiteral("Valider") : valider);
}

void TRenom::CreationListeCarteCbx()
{
    // With no games folder setting the combo keeps its previous items.
    if (gamesFolderSetting().isEmpty()) {
        MessageDlgTraduit(Lgn(0), Lgn(329), mtInformation, buttonSet({mbOK}), 0);
        return;
    }
    CbxAncienNom->clear();
    for (const QString &name : listGames())
        CbxAncienNom->addItem(name.left(name.size() - 4));
}

void TRenom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per showing: a box closing over the window must not empty the
    // name being typed.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TRenom::selectStoredGame()
{
    // Unparsable stored text reads as 0. A negative index selects the first game, or nothing if
    // the list is empty. An index past the end selects nothing: "5" with three games gives -1.
    const int index = LectureRegistreTexte(QStringLiteral("ClicLB")).trimmed().toInt();
    if (index < 0)
        CbxAncienNom->setCurrentIndex(CbxAncienNom->count() > 0 ? 0 : -1);
    else
        CbxAncienNom->setCurrentIndex(index < CbxAncienNom->count() ? index : -1);
}

void TRenom::FormShow()
{
    MajCaptionNv();
    EdtNouveauNom->clear();
    EdtNouveauNom->setFocus();
    if (!gamesFolderExists()) {
        reportNoGamesFolder(this);
        return;
    }
    CreationListeCarteCbx();
    selectStoredGame();
}

void TRenom::BtnValidNomClick()
{
    using gamerename::Outcome;
    const gamerename::Result r = gamerename::renameGame(
        gamesFolder(), partnerLogoIniFolder(), CbxAncienNom->currentText(), EdtNouveauNom->text());
    switch (r.outcome) {
    case Outcome::EmptyName:
        notices::information(Lgn(302), Lgn(330), this);
        return;
    case Outcome::NoGamesFolder:
        reportNoGamesFolder(this);
        return;
    case Outcome::OldMissing:
        notices::shortNotice(QStringLiteral("Fichier à renommer inexistant"), this);
        return;
    case Outcome::NameTaken:
    case Outcome::BadName:
        // A taken name and a bad name get the same three-line message.
        notices::information(Lgn(302), Lgn(331) + u'\n' + Lgn(332) + u'\n' + Lgn(333), this);
        return;
    case Outcome::MoveFailed:
        notices::error(sharedValues().STR_NOM_PROG,
                       QStringLiteral("Le jeu n'a pas pu être renommé :\n%1").arg(r.reason), this);
        return;
    case Outcome::Renamed:
        break;
    }
    // Kept before the logo warning and the folder check, so done() still reports the rename even
    // if the dialog stays open below.
    m_renamedPath = r.newPath;
    if (r.logoStayed)
        notices::warning(Lgn(302),
                         QStringLiteral("Le jeu est renommé, mais le fichier de ses logos "
                                        "partenaires n'a pas pu suivre :\n%1")
                             .arg(r.logoReason),
                         this);
    // If the games folder vanished after the rename, the dialog stays open without accepting.
    if (!gamesFolderExists()) {
        reportNoGamesFolder(this);
        return;
    }
    CreationListeCarteCbx();
    selectStoredGame();
    accept();
}

void TRenom::done(int result)
{
    QDialog::done(result);
    // Runs at every close, accepted or rejected, after the base class has closed the dialog.
    notifyGameListChanged();
    if (!m_renamedPath.isEmpty())
        notifyGameRenamed(m_renamedPath);
}
