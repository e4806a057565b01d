/*
 * Dialog that lists the player-base files found by playerbase::folder(). It creates an empty base
 * from the typed name, deletes the selected base after a yes/no question, and hands the selected
 * name to onBaseChosen. Texts come from Lgn and LgnC and are set again on every show. A show that
 * isn't spontaneous also clears the name field and reloads the list. frmGesBAs() creates the
 * single instance on its first call. A Qt post routine deletes it when the application object
 * goes.
 */
#include "sales/player_bases_window.h"

#include "games/player_base.h"
#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Two translated lines joined by a newline, for the two-line remarks below.
QString gesBasLines(int first, int second)
{
    return Lgn(first) + u'\n' + Lgn(second);
}

// Each remark is an information notice titled Lgn(302), the same title the error notices here use.
void gesBasRemark(const QString &text, QWidget *parent)
{
    notices::information(Lgn(302), text, parent);
}

} // namespace

TfrmGesBAs::TfrmGesBAs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGesBAs"));
    auto *layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    auto *nameRow = new QHBoxLayout(GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Button1 = new QPushButton(GroupBox1);
    nameRow->addWidget(Edit1, 1);
    nameRow->addWidget(Button1);
    layout->addWidget(GroupBox1);

    ListBox1 = new QListWidget(this);
    layout->addWidget(ListBox1, 1);
    auto *buttons = new QHBoxLayout;
    Button2 = new QPushButton(this);
    Button3 = new QPushButton(this);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    sStatusBar = new QStatusBar(this);
    sStatusBar->setSizeGripEnabled(false);
    layout->addWidget(sStatusBar);

    // Enter in the name field creates the base, never the selection.
    for (QPushButton *b : {Button1, Button2, Button3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // A double click on a base selects it, the same as pressing Button3.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button3Click(); });
    // Tab runs from the name to creating, then to the list, to selecting, and only last to
    // deleting.
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, ListBox1);
    setTabOrder(ListBox1, Button3);
    setTabOrder(Button3, Button2);
    resize(360, 320);
    // The list is filled here once, and again every time the window is shown.
    CreationListeAdress();
}

void TfrmGesBAs::showEvent(QShowEvent *event)
{
    setWindowTitle(Lgn(118));
    GroupBox1->setTitle(LgnC(682));
    Button1->setText(LgnC(679));
    Button2->setText(LgnC(681));
    Button3->setText(LgnC(680));
    // Not when the window comes back from being minimised: what was typed stays.
    if (!event->spontaneous())
        FormInitial();
    QDialog::showEvent(event);
}

void TfrmGesBAs::FormInitial()
{
    Edit1->clear();
    CreationListeAdress();
}

void TfrmGesBAs::CreationListeAdress()
{
    // No value means the bases could not be listed. The hint is then added without clearing the
    // list.
    const std::optional<QStringList> bases = playerbase::list(playerbase::folder());
    if (!bases) {
        ListBox1->addItem(QStringLiteral("Créez un répertoire ..."));
        return;
    }
    ListBox1->clear();
    ListBox1->addItems(*bases);
}

void TfrmGesBAs::Button1Click()
{
    // c.result says how creation went. On Created, c.name is the name the base got, used to select
    // the new entry after the reload.
    const playerbase::Creation c = playerbase::create(playerbase::folder(), Edit1->text());
    switch (c.result) {
    case playerbase::CreateResult::Created:
        CreationListeAdress();
        if (const QList<QListWidgetItem *> made = ListBox1->findItems(c.name, Qt::MatchExactly);
            !made.isEmpty())
            ListBox1->setCurrentItem(made.first());
        break;
    case playerbase::CreateResult::NoText:
        gesBasRemark(Lgn(382), this);
        return; // the field is left as it was: there is nothing in it
    case playerbase::CreateResult::BlankName:
        gesBasRemark(Lgn(388), this);
        break;
    case playerbase::CreateResult::NoFolder:
        gesBasRemark(gesBasLines(389, 312), this);
        break;
    case playerbase::CreateResult::Exists:
        gesBasRemark(gesBasLines(390, 312), this);
        break;
    case playerbase::CreateResult::Failed:
        notices::error(Lgn(302), c.name + u'\n' + c.error, this);
        break;
    }
    // Every outcome except NoText empties the name field, failures included.
    Edit1->clear();
}

void TfrmGesBAs::Button2Click()
{
    KeyboardBack back(ListBox1);
    QListWidgetItem *item = ListBox1->currentItem();
    // A current item may exist while nothing is selected, so both are checked before deleting.
    if (!item || !item->isSelected()) {
        gesBasRemark(gesBasLines(383, 384), this);
        return;
    }
    const QString folder = playerbase::folder();
    const QString name = item->text();
    // The file is checked before asking, so a base gone from the disk gets a remark and no
    // question. The list is reloaded in every case past this point.
    if (!playerbase::File(folder + u'/' + name).exists()) {
        gesBasRemark(gesBasLines(385, 312), this);
    } else if (MessageDlgTraduit(Lgn(0), Lgn(386), mtCustom, buttonSet({mbYes, mbNo}), 0)
               == mrYes) {
        if (!playerbase::remove(folder, name))
            notices::error(Lgn(302), gesBasLines(385, 312), this);
    }
    CreationListeAdress();
}

void TfrmGesBAs::Button3Click()
{
    QListWidgetItem *item = ListBox1->currentItem();
    // Unlike deleting, selecting with nothing chosen, or with an empty entry, does nothing and
    // shows nothing.
    if (!item || !item->isSelected() || item->text().isEmpty())
        return;
    const QString name = item->text();
    if (!playerbase::File(playerbase::folder() + u'/' + name).exists()) {
        gesBasRemark(gesBasLines(387, 312), this);
        return;
    }
    // The dialog is closed before the callback runs, so the opener receives the name with this
    // window already hidden.
    accept();
    if (onBaseChosen)
        onBaseChosen(name);
}

TfrmGesBAs &frmGesBAs()
{
    // Runs once, on the first call. The instance has no parent, so the post routine is what
    // deletes it.
    static TfrmGesBAs *instance = [] {
        auto *w = new TfrmGesBAs;
        qAddPostRoutine([] { delete &frmGesBAs(); });
        return w;
    }();
    return *instance;
}
