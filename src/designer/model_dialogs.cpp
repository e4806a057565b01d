/*
 * Builds the two modal dialogs that name a model: one creates a new model from four two-way
 * choices plus a name, the other asks for a new name for a copy of the current model. Both clean
 * the typed name and refuse an empty result with a notice, leaving the dialog open. On success
 * each writes the name under the setting "NomFichModele" and then accepts; the creation dialog
 * first writes its choices through NewModelChoices. Captions of the creation dialog come from
 * CaptionRoutine by numeric id, while the save-as dialog sets its texts directly through frEn.
 */
#include "designer/model_dialogs.h"

#include "designer/model_files.h"
#include "models/element_defaults.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/caption_routine.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Maximum length for both name edits, so a typed name never exceeds 30 characters.
constexpr int kNameLength = 30;

// Captions hold "\r" where the line breaks.
QString lines(const QString &caption)
{
    QString out = caption;
    // "\r\n" is replaced before lone '\r' so a CR-LF pair becomes one break: "A\r\nB" gives
    // "A\nB", whereas the reverse order would give "A\n\nB".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// The QButtonGroup, owned by the box, makes the pair exclusive, and checking the first button
// means each pair always has exactly one answer.
QGroupBox *choiceBox(QWidget *parent, QRadioButton *a, QRadioButton *b)
{
    auto *box = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(a);
    layout->addWidget(b);
    auto *group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    a->setChecked(true);
    return box;
}

// Default and auto-default are turned off so that Enter in a name box reaches only the
// returnPressed connection, rather than also pressing this button and running the click handler a
// second time.
QPushButton *mainButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

// Shared by both dialogs for the empty-name notice.
QString enterModelNameMessage()
{
    return frEn(QStringLiteral("Saisir un nom de modèle"), QStringLiteral("Enter a model name"));
}

TFrmCreationMdl::TFrmCreationMdl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCreationMdl"));
    setWindowTitle(frEn(QStringLiteral("Création Nouveau Modèle"), QStringLiteral("New model")));
    setModal(true);
    RbtLoto = new QRadioButton(this);
    RbtBingo = new QRadioButton(this);
    RbtA4 = new QRadioButton(this);
    RbtA3 = new QRadioButton(this);
    RbtPortrait = new QRadioButton(this);
    RbtPaysage = new QRadioButton(this);
    RbtCarteCases = new QRadioButton(this);
    RbtCasesCarte = new QRadioButton(this);
    QGroupBox *game = choiceBox(this, RbtLoto, RbtBingo);
    QGroupBox *format = choiceBox(this, RbtA4, RbtA3);
    QGroupBox *orientation = choiceBox(this, RbtPortrait, RbtPaysage);
    QGroupBox *type = choiceBox(this, RbtCarteCases, RbtCasesCarte);
    // Models print on A4 only.
    RbtA3->setEnabled(false);

    auto *nameBox = new QGroupBox(
        frEn(QStringLiteral("Nom - Nouveau Modèle"), QStringLiteral("Name - New Model")), this);
    EdtNomModele = new QLineEdit(nameBox);
    EdtNomModele->setMaxLength(kNameLength);
    EdtNomModele->setMinimumWidth(280);
    (new QVBoxLayout(nameBox))->addWidget(EdtNomModele);
    // The button starts with no text; CaptionRoutine fills it from id 381.
    BtnValider = mainButton(QString(), this);

    auto *grid = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(game);
    left->addWidget(format);
    auto *right = new QVBoxLayout;
    right->addWidget(orientation);
    right->addWidget(type);
    grid->addLayout(left);
    grid->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(nameBox);
    layout->addWidget(BtnValider, 0, Qt::AlignRight);

    // Each id maps to one caption. The two card-type captions go through lines() because they hold
    // "\r" line breaks.
    CaptionRoutine()
        .add(381, BtnValider)
        .add(382, orientation)
        .add(383, RbtPortrait)
        .add(384, RbtPaysage)
        .add(385, format)
        .add(386, RbtA3)
        .add(387, RbtA4)
        .add(388, type)
        .add(389, [this](const QString &t) { RbtCarteCases->setText(lines(t)); })
        .add(390, [this](const QString &t) { RbtCasesCarte->setText(lines(t)); })
        .add(391, game)
        .add(392, RbtLoto)
        .add(393, RbtBingo)
        .apply();

    connect(BtnValider, &QPushButton::clicked, this, [this] { BtnValiderClick(); });
    // Enter in the name box creates the model, as the button would.
    connect(EdtNomModele, &QLineEdit::returnPressed, this, [this] { BtnValiderClick(); });
    EdtNomModele->setFocus();
}

void TFrmCreationMdl::BtnValiderClick()
{
    // Checks run on the cleaned name, so input that cleans down to nothing gets the "enter a name"
    // prompt.
    const QString name = cleanModelName(EdtNomModele->text());
    const QString title = sharedValues().STR_NOM_PROG;
    if (name.isEmpty()) {
        notices::information(title, enterModelNameMessage(), this);
        return;
    }
    // A taken name keeps the dialog open, so nothing is written to the settings.
    if (nameTakenForNewModel(name)) {
        notices::information(title, nameTakenMessage(), this);
        return;
    }
    // Each ternary reads only the first button of its pair, which is valid because choiceBox keeps
    // one of the two checked. Since A3 is disabled and A4 starts checked, the user can only end up
    // with "A4".
    NewModelChoices c;
    c.orientation = RbtPortrait->isChecked() ? QStringLiteral("Port") : QStringLiteral("Pays");
    c.format = RbtA4->isChecked() ? QStringLiteral("A4") : QStringLiteral("A3");
    c.cardKind = RbtCarteCases->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    c.gameKind = RbtLoto->isChecked() ? QStringLiteral("LT") : QStringLiteral("BNG");
    // The choices are stored before the name, and accept() comes last, so the dialog closes only
    // after both are written.
    c.writeSettings();
    EcritureRegistre(QStringLiteral("NomFichModele"), name);
    accept();
}

TFrmModeleEnrgSous::TFrmModeleEnrgSous(const QString &currentName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmModeleEnrgSous"));
    setWindowTitle(frEn(QStringLiteral("Nom du modèle"), QStringLiteral("Template / Model name")));
    setModal(true);
    // The current name is shown read-only and takes no focus, leaving Tab and typing on the
    // new-name box.
    EdtAncienNom = new QLineEdit(currentName, this);
    EdtAncienNom->setReadOnly(true);
    EdtAncienNom->setFocusPolicy(Qt::NoFocus);
    EdtNouveauNom = new QLineEdit(this);
    EdtNouveauNom->setMaxLength(kNameLength);
    EdtNouveauNom->setMinimumWidth(280);
    EdtNouveauNom->setPlaceholderText(
        frEn(QStringLiteral("< Saisir le nom du nouveau modèle ici >"),
             QStringLiteral("< New template name >")));
    BtnCreer = mainButton(frEn(QStringLiteral("Créer le modèle"), QStringLiteral("Create")), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        frEn(QStringLiteral("Nom du modèle de base ..."), QStringLiteral("Initial model name ...")),
        this));
    layout->addWidget(EdtAncienNom);
    layout->addWidget(new QLabel(
        frEn(QStringLiteral("Nom du nouveau Modèle"), QStringLiteral("New model name")), this));
    layout->addWidget(EdtNouveauNom);
    layout->addWidget(BtnCreer, 0, Qt::AlignRight);
    connect(BtnCreer, &QPushButton::clicked, this, [this] { BtnCreerClick(); });
    connect(EdtNouveauNom, &QLineEdit::returnPressed, this, [this] { BtnCreerClick(); });
    EdtNouveauNom->setFocus();
}

void TFrmModeleEnrgSous::BtnCreerClick()
{
    // Only emptiness is checked here before the name is stored.
    const QString name = cleanModelName(EdtNouveauNom->text());
    if (name.isEmpty()) {
        notices::information(sharedValues().STR_NOM_PROG, enterModelNameMessage(), this);
        return;
    }
    EcritureRegistre(QStringLiteral("NomFichModele"), name);
    accept();
}
