/*
 * A dialog that recovers elements from older editions. The radio group picks a kind, the combo
 * lists the files of that kind, and the button recovers the chosen one. A kind's number is its
 * button id, its index in takeoverKinds(), and the argument passed to listKind. Cards go through
 * LancementRecup_Cartes, and the list is rebuilt only when that returns Done; every other kind
 * goes through LancementRecup_Global. Every close, whatever its result, calls
 * notifyGameListChanged.
 */
#include "games/takeover_window.h"

#include "games/game_list_hooks.h"
#include "games/older_editions.h"
#include "shell/button_keys.h"
#include "shell/pick_only_combo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace oldereditions;

TFrmRecup::TFrmRecup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRecup"));
    setModal(true);
    setWindowTitle(QStringLiteral("Récupération de tirage - anciennes versions"));
    resize(1012, 398);

    Heading =
        new QLabel(QStringLiteral("RECUPERATIONS / RESTAURATIONS\nVERSIONS PRÉCÉDENTES"), this);
    Heading->setObjectName(QStringLiteral("Heading"));
    Heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = Heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    Heading->setFont(headingFont);
    Heading->setFrameShape(QFrame::StyledPanel);
    Heading->setMinimumHeight(60);

    GroupKinds = new QGroupBox(QStringLiteral("Éléments à récupérer."), this);
    m_kinds = new QButtonGroup(this);
    // Holds the addresses of the member pointers so the loop can fill each member. Its order must
    // match `names` and takeoverKinds(), since index k is used as both the button id and the kind.
    QRadioButton **buttons[KindCount] = {&Rbt_Cartes,        &Rbt_PersoPres,      &Rbt_Adresses,
                                         &Rbt_Images,        &Rbt_Affiches,       &Rbt_Resultat,
                                         &Rbt_Tombola_Bases, &Rbt_Tombola_Modele, &Rbt_MasquesBNG};
    const char *names[KindCount] = {"Rbt_Cartes",        "Rbt_PersoPres",      "Rbt_Adresses",
                                    "Rbt_Images",        "Rbt_Affiches",       "Rbt_Resultat",
                                    "Rbt_Tombola_Bases", "Rbt_Tombola_Modele", "Rbt_MasquesBNG"};
    auto *kindsLayout = new QGridLayout(GroupKinds);
    for (int k = 0; k < KindCount; ++k) {
        auto *b = new QRadioButton(takeoverKinds()[k].caption, GroupKinds);
        b->setObjectName(QLatin1String(names[k]));
        *buttons[k] = b;
        m_kinds->addButton(b, k);
        // Five rows per column: kinds 0–4 fill the first column and kinds 5–8 the second.
        kindsLayout->addWidget(b, k % 5, k / 5);
    }
    Rbt_Cartes->setChecked(true);
    // idClicked passes the button id, which is the kind to list.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int kind) { CreationListeKind(kind); });

    GroupFiles = new QGroupBox(QStringLiteral("Fichiers disponibles :"), this);
    ComboBox1 = new QComboBox(GroupFiles);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ignoreTypedKeys(ComboBox1);
    Btn_Recuperer = new QPushButton(QStringLiteral("Récupérer cet élément"), GroupFiles);
    Btn_Recuperer->setObjectName(QStringLiteral("Btn_Recuperer"));
    // Neither default nor auto-default, so pressing Enter in the dialog does not start a recovery.
    Btn_Recuperer->setAutoDefault(false);
    Btn_Recuperer->setDefault(false);
    auto *filesLayout = new QHBoxLayout(GroupFiles);
    filesLayout->addWidget(ComboBox1, 1);
    filesLayout->addWidget(Btn_Recuperer);
    connect(Btn_Recuperer, &QPushButton::clicked, this, [this] { Btn_RecupererClick(); });

    sStatusBar1 = new QStatusBar(this);
    sStatusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(GroupKinds);
    layout->addWidget(GroupFiles);
    layout->addStretch();
    layout->addWidget(sStatusBar1);
    layout->setContentsMargins(10, 10, 10, 0);
}

int TFrmRecup::checkedKind() const
{
    // checkedId() is -1 when no button is checked; the cards kind is used then.
    return m_kinds->checkedId() < 0 ? Cartes : m_kinds->checkedId();
}

void TFrmRecup::CreationListeKind(int kind)
{
    ComboBox1->clear();
    for (const OlderEntry &e : listKind(kind))
        ComboBox1->addItem(e.name, e.tag);
    // Leaves no file chosen, so currentText() stays empty until the user picks one.
    ComboBox1->setCurrentIndex(-1);
}

void TFrmRecup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per showing: a box closing over the window must not reset it.
    if (m_shown)
        return;
    m_shown = true;
    MajCaptionNv();
    CreationListeKind(Cartes);
    ComboBox1->setFocus();
}

void TFrmRecup::Btn_RecupererClick()
{
    KeyboardBack back(ComboBox1);
    const QString name = ComboBox1->currentText();
    // The tag was stored as item data by CreationListeKind, next to the name shown.
    const int tag = ComboBox1->currentData().toInt();
    if (checkedKind() == Cartes) {
        if (LancementRecup_Cartes(name, tag, this) == Outcome::Done)
            CreationListeKind(Cartes);
    } else {
        LancementRecup_Global(name, tag, FileCopy1, this);
    }
}

void TFrmRecup::done(int result)
{
    // The base class ends the dialog first; the notification follows for every result, accepted or
    // rejected.
    QDialog::done(result);
    notifyGameListChanged();
}
