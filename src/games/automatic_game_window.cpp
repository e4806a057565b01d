/*
 * A modal dialog that names a new Loto or Bingo game, creates it automatically and shows the
 * progress. The constructor puts a naming group and a gauge group in the same grid cell, and
 * setCreating shows one or the other. Hiding the naming group is the creating state that
 * closeEvent and reject consult. create checks the name, switches to the gauge, runs
 * createAutomaticGame with showProgress as its callback, then reports and closes the dialog with
 * accept or reject. A random source can be injected before a creation; otherwise each creation
 * seeds its own.
 */
#include "games/automatic_game_window.h"

#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/random_source.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Minimum gap, in milliseconds, between two event passes while a creation runs.
constexpr int kPumpEveryMs = 30;

// The text comes from LgnC; an empty text leaves the widget unchanged. Group boxes get a title,
// labels and buttons get text, and any other widget is left as it is.
void setCaption(QWidget *w, int number)
{
    const QString text = LgnC(number);
    if (text.isEmpty())
        return; // keep the form's own caption
    if (auto *box = qobject_cast<QGroupBox *>(w))
        box->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
}

} // namespace

TfrmCreaTir::TfrmCreaTir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCreaTir"));
    setModal(true);

    GbxCreation = new QGroupBox(QStringLiteral("Nouveau Jeu - [Tirage]"), this);
    EdtNomTirage = new QLineEdit(GbxCreation);
    EdtNomTirage->setMaxLength(60);
    EdtNomTirage->setToolTip(QStringLiteral("Ex: Loto de samedi soir"));
    EdtNomTirage->setPlaceholderText(QStringLiteral("Ex: Loto de samedi soir"));
    auto *nameLabel = new QLabel(QStringLiteral("Nom du jeu:"), GbxCreation);
    nameLabel->setBuddy(EdtNomTirage);
    GbxChoix = new QGroupBox(GbxCreation);
    RbtChoixLoto = new QRadioButton(QStringLiteral("Loto"), GbxChoix);
    RbtChoixBingo = new QRadioButton(QStringLiteral("Bingo"), GbxChoix);
    RbtChoixLoto->setChecked(true);
    auto *choiceLayout = new QHBoxLayout(GbxChoix);
    choiceLayout->addWidget(RbtChoixLoto);
    choiceLayout->addWidget(RbtChoixBingo);
    auto *creationLayout = new QFormLayout(GbxCreation);
    creationLayout->addRow(nameLabel, EdtNomTirage);
    creationLayout->addRow(GbxChoix);

    GbxGauge = new QGroupBox(QStringLiteral("Nouveau Loto"), this);
    PrgsBar = new QProgressBar(GbxGauge);
    PrgsBar->setTextVisible(false);
    // A bare widget with no layout, inside which the 56-pixel ProgressBar1 slides; its height is
    // fixed to the bar's so the bar fits.
    m_track = new QWidget(GbxGauge);
    ProgressBar1 = new QProgressBar(m_track);
    ProgressBar1->setFormat(QStringLiteral("%p%"));
    ProgressBar1->setFixedWidth(56);
    m_track->setFixedHeight(ProgressBar1->sizeHint().height());
    Label1 = new QLabel(QStringLiteral("Création des cartes..."), GbxGauge);
    auto *gaugeLayout = new QVBoxLayout(GbxGauge);
    gaugeLayout->addWidget(PrgsBar);
    gaugeLayout->addWidget(m_track);
    gaugeLayout->addStretch();
    gaugeLayout->addWidget(Label1);

    BtnLancement = new QPushButton(QStringLiteral("Créer Jeu de Loto"), this);
    // Enter in the name never starts a 10,000-card creation by surprise.
    BtnLancement->setAutoDefault(false);

    // The two groups share one place: one shows while the other hides.
    auto *groups = new QGridLayout;
    groups->addWidget(GbxCreation, 0, 0);
    // The same cell as GbxCreation; only one of the two is visible at a time.
    groups->addWidget(GbxGauge, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(BtnLancement, 0, Qt::AlignRight);
    GbxGauge->hide();
    // A dialog of fixed size (the window manager hangs no resize handle
    // under it), 420 pixels wide at least.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    // Each group's minimum is 420 minus the layout's side margins, so with 9-pixel margins each
    // group is at least 402 wide.
    for (QWidget *group : {static_cast<QWidget *>(GbxCreation), static_cast<QWidget *>(GbxGauge)})
        group->setMinimumWidth(420 - margins.left() - margins.right());

    connect(RbtChoixLoto, &QRadioButton::clicked, this, [this] { RbtChoixLotoClick(); });
    connect(RbtChoixBingo, &QRadioButton::clicked, this, [this] { RbtChoixBingoClick(); });
    connect(BtnLancement, &QPushButton::clicked, this, [this] { BtnLancementClick(); });

    // The games folder is read once, at construction; create checks new names against it.
    m_gamesFolder = gamesFolder();
}

TfrmCreaTir::~TfrmCreaTir() = default;

void TfrmCreaTir::setRandomSource(std::unique_ptr<RandomSource> source)
{
    // create moves this source out, so it serves a single creation; later ones seed a fresh
    // SeededRandomSource.
    m_random = std::move(source);
}

void TfrmCreaTir::MajCaptionNv()
{
    setCaption(BtnLancement, 569);
    setCaption(GbxGauge, 570);
    setCaption(Label1, 571);
    setCaption(GbxCreation, 572);
    setCaption(RbtChoixBingo, 573);
    setCaption(RbtChoixLoto, 574);
}

void TfrmCreaTir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set up when opened, not when restored from minimised: the typed name stays.
    if (isCreating() || event->spontaneous())
        return;
    // The bar's width, subtracted from the track's width when showProgress works out how far the
    // bar slides.
    PB1W = ProgressBar1->width();
    MajCaptionNv();
    setWindowTitle(Lgn(77));
    BtnLancement->show();
    Label1->setText(QStringLiteral("Merci de patienter pendant la création du jeu."));
    GbxGauge->hide();
    // The captions follow the choice made before the window was shown.
    if (RbtChoixBingo->isChecked())
        RbtChoixBingoClick();
    InitialFrm();
    EdtNomTirage->setFocus();
}

void TfrmCreaTir::InitialFrm()
{
    EdtNomTirage->clear();
}

bool TfrmCreaTir::isCreating() const
{
    // The creating state has no flag of its own: it is the naming group being hidden, which
    // setCreating keeps in step.
    return GbxCreation->isHidden();
}

void TfrmCreaTir::closeEvent(QCloseEvent *event)
{
    // The window cannot be closed while a creation runs.
    if (isCreating())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfrmCreaTir::reject()
{
    // Escape is ignored while a creation runs; create calls setCreating(false) before it calls
    // reject itself.
    if (!isCreating())
        QDialog::reject();
}

void TfrmCreaTir::RbtChoixLotoClick()
{
    BtnLancement->setText(QStringLiteral("Créer Jeu de Loto"));
    GbxGauge->setTitle(QStringLiteral("Nouveau Loto"));
}

void TfrmCreaTir::RbtChoixBingoClick()
{
    BtnLancement->setText(QStringLiteral("Créer Jeu de Bingo"));
    GbxGauge->setTitle(QStringLiteral("Nouveau Bingo"));
}

void TfrmCreaTir::BtnLancementClick()
{
    if (RbtChoixLoto->isChecked())
        CreationJeuLoto();
    else
        CreationJeuBingo();
}

void TfrmCreaTir::setCreating(bool creating)
{
    GbxCreation->setVisible(!creating);
    BtnLancement->setVisible(!creating);
    BtnLancement->setEnabled(!creating);
    GbxGauge->setVisible(creating);
    Label1->setVisible(creating);
}

void TfrmCreaTir::showProgress(CreationPhase phase, int value, int maximum)
{
    // The maxima change once per phase; ProgressBar1 follows only the Cards and Sheets phases, so
    // other phases move only PrgsBar.
    if (PrgsBar->maximum() != maximum) {
        PrgsBar->setMaximum(maximum);
        if (phase == CreationPhase::Cards || phase == CreationPhase::Sheets)
            ProgressBar1->setMaximum(maximum);
    }
    PrgsBar->setValue(value);
    if (phase == CreationPhase::Cards) {
        ProgressBar1->setValue(value);
        const int travel = m_track->width() - PB1W;
        // The bar slides across the track in proportion to progress: with a 400-pixel track and a
        // 56-pixel bar, travel is 344, so at 500 of 1000 the bar sits at x = 172. A negative
        // travel is treated as 0.
        ProgressBar1->move(qRound(double(value) * std::max(0, travel) / maximum), 0);
    } else if (phase == CreationPhase::Sheets) {
        ProgressBar1->setValue(value);
    }
    // Keep the window painted without paying for an event pass per record.
    if (!m_sincePump.isValid() || m_sincePump.elapsed() >= kPumpEveryMs || value == maximum) {
        // User input is excluded, so clicks and typing are not handled during the creation.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sincePump.restart();
    }
}

void TfrmCreaTir::create(GameKind kind)
{
    const QString title = Lgn(302);
    // The name is checked against the folder read at construction; each refusal tells the
    // organiser and leaves the dialog open.
    const NameCheckResult check = checkNewGameName(EdtNomTirage->text(), m_gamesFolder);
    switch (check.check) {
    case NameCheck::EmptyName:
        notices::information(title, Lgn(330), this);
        return;
    case NameCheck::NoGamesFolder:
        notices::information(title, Lgns({313, 312}), this);
        return;
    case NameCheck::NameTaken:
        notices::information(title, Lgns({331, 332, 333}), this);
        return;
    case NameCheck::Ok:
        break;
    }

    m_kind = kind;
    // The gauge is shown before generation starts; the event pass below paints it, since the
    // creation runs on this thread.
    setCreating(true);
    if (kind == GameKind::Bingo)
        Label1->setText(Lgn(339));
    PrgsBar->setValue(0);
    ProgressBar1->setValue(0);
    ProgressBar1->move(0, 0);
    // Re-read after the bar is moved back to the start, for this run's slide.
    PB1W = ProgressBar1->width();
    // Invalidating the timer makes the first progress call paint.
    m_sincePump.invalidate();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // One generator for the whole creation, seeded once.
    std::unique_ptr<RandomSource> random = std::move(m_random);
    if (!random)
        random = std::make_unique<SeededRandomSource>();
    const CreationOutcome outcome =
        createAutomaticGame(check.path, CreationSettings::forKind(kind), *random,
                            [this](CreationPhase phase, int value, int maximum) {
                                showProgress(phase, value, maximum);
                            });

    // The success notice appears while the gauge is still shown.
    if (outcome.ok)
        notices::information(Lgn(305), Lgns({335, 336, 337}), this);
    setCreating(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Label1->hide();
    if (!outcome.ok) {
        // Nothing was written under the game's name: no list to refresh.
        if (outcome.nameTaken)
            notices::information(title, Lgns({331, 332, 333}), this);
        else
            notices::error(Lgn(319), notices::withReason(Lgns({338, 327}), outcome.writeError),
                           this);
        // rejects only now that setCreating(false) has ended the creating state, which would
        // otherwise block reject.
        reject();
        return;
    }
    // The game list is notified only after a success; notifyGameCreated is sent for a Loto game
    // only.
    accept();
    notifyGameListChanged();
    if (kind == GameKind::Lotto)
        notifyGameCreated(check.path);
}
