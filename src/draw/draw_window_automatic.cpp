// The draw window's cancel of a drawn number and its automatic draws.
#include "draw/draw_window.h"

#include "draw/automatic_draw_options_window.h"
#include "draw/typed_number_keeper.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/page_document.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace draw {

void DrawWindow::wireAutomaticDraws()
{
    AutomaticDraws::Hooks hooks;
    hooks.drawNumber = [this] {
        const int before = m_engine.drawnCount();
        // The random draw behind "TIRER UN NUMERO", with its whole display.
        Button1->setEnabled(true);
        Button1Click();
        MajTiragepanel();
        return m_engine.drawnCount() > before;
    };
    hooks.readyToDraw = [this] { return displayIdle(); };
    hooks.status = [this](AutoStatus status) { showAutomaticStatus(status); };
    hooks.stopped = [this] { restoreCounterAnimation(); };
    m_auto = std::make_unique<AutomaticDraws>(m_engine, std::move(hooks));

    // The status of the main page, in its picture strip.
    Label17 = new QLabel(Panel21);
    Label17->setObjectName(QStringLiteral("Label17"));
    QFont status = Label17->font();
    status.setBold(true);
    Label17->setFont(status);
    // The text takes the room the strip has, on two lines where one is too
    // short; it never widens the column, which would take the grid's width
    // and move the buttons under the mouse.
    Label17->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label17->setWordWrap(true);
    if (auto *strip = qobject_cast<QHBoxLayout *>(Panel21->layout()))
        strip->insertWidget(1, Label17, 1);

    Image1 = findChild<QToolButton *>(QStringLiteral("Image1"));
    Image2 = findChild<QToolButton *>(QStringLiteral("Image2"));
    Image1->setIcon(automaticStopIcon());
    Image2->setIcon(automaticStartIcon());
    for (QToolButton *image : {Image1, Image2}) {
        image->setText(QString());
        image->setIconSize(QSize(28, 28));
        image->setEnabled(true);
    }
    // A double click on the stop picture is two stop requests: the same.
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    connect(Image2, &QToolButton::clicked, this, [this] { Image2Click(); });

    Intervalle->parentWidget()->setEnabled(true);
    connect(Intervalle, &QPushButton::clicked, this, [this] { IntervalleClick(); });
    connect(Edit4, &QLineEdit::returnPressed, this, [this] { IntervalleClick(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(BtnButton8, &QPushButton::clicked, this, [this] { BtnButton8Click(); });
    // A click on the row already current selects its entry again (the list
    // is refilled after every number).
    connect(StringGridTIRS, &QTableWidget::cellClicked, this,
            [this](int row) { ListBox1->setCurrentRow(row); });
}

void DrawWindow::setAutomationDialogHook(std::function<void(TfrmAutom &)> hook)
{
    m_autoDialogHook = std::move(hook);
}

bool DrawWindow::displayIdle() const
{
    // The spoken number is part of the display: the next wait starts after it.
    if (m_inProgress || m_holdEntries || m_voicePending || !m_steps.isIdle() || m_question)
        return false;
    // A box of the window (or any modal one over it) holds the next number.
    QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == this;
}

void DrawWindow::showAutomaticStatus(AutoStatus status)
{
    const QString text = automaticStatusText(status);
    Label17->setText(text);
    Label18->setText(text);
}

void DrawWindow::setRunControls(bool running)
{
    for (QWidget *w : {static_cast<QWidget *>(BtnButton8), static_cast<QWidget *>(GroupAnimCpt),
                       static_cast<QWidget *>(Permanent)})
        w->setEnabled(!running);
    QFont f = Button12->font();
    f.setBold(running);
    Button12->setFont(f);
    // The entry controls follow TAA and the number in progress.
    setEntryEnabled(!running);
    // A stop gives the interval draws back at once, also while the number
    // drawn last still shows.
    Intervalle->setEnabled(!running);
    Edit4->setEnabled(!running);
    Button12->setEnabled(true);
}

void DrawWindow::restoreCounterAnimation()
{
    // The run never stored its "Désactiver": the stored choice comes back.
    const std::optional<bool> on = counterAnimationFromStored(option(DrawOption::AnimCpt));
    if (on)
        (*on ? RadioButton5 : RadioButton6)->setChecked(true);
}

void DrawWindow::LanctAuto(int DelayTT)
{
    if (!m_auto->start(DelayTT))
        return;
    {
        // Shown off, never stored: the stop gives the stored choice back.
        const QSignalBlocker on(RadioButton5), off(RadioButton6);
        RadioButton6->setChecked(true);
    }
    setRunControls(true);
}

// --- Starts and stops -------------------------------------------------------------

void DrawWindow::IntervalleClick()
{
    if (m_closing || !Intervalle->isEnabled())
        return;
    // The interval is mended where the organiser typed it; a click on the
    // button leaves the keyboard to the typed number, so that a number
    // typed next never starts draws every so many seconds.
    const bool typedThere = focusWidget() == Edit4;
    const QString text = Edit4->text().trimmed();
    Edit4->setText(text);
    if (const auto refusal = intervalRefusal(text)) {
        notices::information(QApplication::applicationDisplayName(), *refusal, this);
        if (typedThere)
            m_keys->handTo(Edit4);
        return;
    }
    EcritureRegistre(QStringLiteral("IntC"), text);
    if (m_engine.allDrawn()) {
        notices::information(QApplication::applicationDisplayName(),
                             automaticDrawsOverText(kind(), false), this);
        return;
    }
    LanctAuto(text.toInt() * 1000);
}

void DrawWindow::Image2Click()
{
    if (m_closing || m_engine.TAA == QLatin1String("OK"))
        return;
    if (m_engine.allDrawn()) {
        notices::information(QApplication::applicationDisplayName(),
                             automaticDrawsOverText(kind(), true), this);
        return;
    }
    int delayMs = 0;
    {
        TfrmAutom dialog(this);
        dialog.TypT = kind() == GameKind::Bingo ? QStringLiteral("BG") : QStringLiteral("FR");
        dialog.Nb = m_engine.drawnCount();
        if (m_autoDialogHook)
            m_autoDialogHook(dialog);
        else
            dialog.exec();
        if (!dialog.armed())
            return; // "SORTIR": nothing starts
        DelayEE = dialog.displaySeconds() * 1000;
        delayMs = dialog.intervalSeconds() * 1000;
    }
    if (kind() == GameKind::Lotto)
        Label18->clear();
    LanctAuto(delayMs);
}

void DrawWindow::Image1Click()
{
    if (!m_auto->running()) {
        m_engine.TAA.clear();
        return;
    }
    m_auto->requestStop();
    setRunControls(false);
    restoreCounterAnimation();
    if (kind() == GameKind::Bingo)
        Btn1->setEnabled(!m_inProgress && !m_holdEntries);
}

void DrawWindow::Button12Click()
{
    // Also after a run that ended by itself, or never started: the manual
    // controls come back.
    m_auto->requestStop();
    setRunControls(false);
    restoreCounterAnimation();
}

// --- Cancelling a number ------------------------------------------------------------

void DrawWindow::BtnButton8Click()
{
    if (m_closing || m_inProgress || m_holdEntries || m_engine.TAA == QLatin1String("OK"))
        return;
    const QString title = QApplication::applicationDisplayName();
    if (ListBox1->count() == 0) {
        notices::information(title, cancelRefusalText(DrawEngine::CancelStatus::NoNumber), this);
        return;
    }
    if (ListBox1->count() == 1) {
        notices::information(title, cancelRefusalText(DrawEngine::CancelStatus::OnlyOneNumber),
                             this);
        return;
    }
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected()) {
        notices::information(title, cancelChooseNumberText(), this);
        return;
    }
    const QString number = item->text();
    if (notices::box(title, cancelQuestionText(number), NoticeIcon::None, Yes | No, No, this)
        != Yes)
        return;
    // The rebuild is one step on the engine, silent: no sound, voice,
    // animation, page or announcement replays the other numbers.
    if (m_engine.cancelNumber(number.toInt()) != DrawEngine::CancelStatus::Done) {
        notices::information(title, cancelChooseNumberText(), this);
        return;
    }
    refreshAfterCancel();
}

void DrawWindow::refreshAfterCancel()
{
    const int last = m_engine.resultrdm();
    LblCompte->setText(countCaption() + u' ' + QString::number(m_engine.drawnCount()));
    Label10->setText(labelText(last));
    Label10->show();
    m_places.showNumber(last);
    refreshLists();
    refreshPictures();
    fillDrawnColumn();
    majStrGrdTir(numberText(last));
    MajTiragepanel();
    majStrGrdTir2();
    m_second->refreshDrawnNumbers();
    m_second->repaintScreen();
    // The card shown was marked with the draw before: the view starts empty.
    Panel12->clear();
    if (kind() == GameKind::Lotto) {
        PnlFondComResize();
        TestDonneesVide();
    } else if (cardPage()) {
        cardPage()->clear();
    }
    // The next first winner of a kind whose list is empty is announced again.
    if (itemCount(9) == 0)
        m_announcer.rearm(WinnerKind::FullCard);
    if (kind() == GameKind::Lotto) {
        if (itemCount(5) == 0)
            m_announcer.rearm(WinnerKind::OneLine);
        if (itemCount(7) == 0)
            m_announcer.rearm(WinnerKind::TwoLines);
    }
    setEntryEnabled(true);
}

} // namespace draw
