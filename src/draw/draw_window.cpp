#include "draw/draw_window.h"

#include "draw/card_owner.h"
#include "draw/exit_question.h"
#include "draw/grid_presentation_window.h"
#include "draw/partner_logo_overlay.h"
#include "draw/result_file.h"
#include "draw/result_print.h"
#include "draw/typed_number_keeper.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/font_faces.h"
#include "shell/message_dialog.h"
#include "shell/program_minimise.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace draw {

namespace {

SoundPlayer *g_soundOverride = nullptr;

constexpr int kFirstBox = 4;
constexpr int kAlertTimeMs = 6000;
constexpr int kJingleDelayMs = 800;
constexpr int kJingleCapMs = 15000; // a jingle is a few seconds long

// The first winner's alert: a window of its own that closes by itself.
class WinnerAlert : public QWidget {
public:
    WinnerAlert(const QString &caption, int picture, QWidget *parent)
        : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          m_caption(caption), m_picture(picture)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowOpacity(220.0 / 255.0);
        resize(510, 530);
        m_closer = programClock().createTimer(kAlertTimeMs, true, [this] { close(); });
        m_closer->start();
    }

    const QString &caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        static const QColor colours[3] = {QColor(255, 196, 0), QColor(0, 150, 255),
                                          QColor(230, 40, 90)};
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont title(QStringLiteral("Tahoma"));
        title.setPixelSize(13);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRect(5, 2, width() - 10, 26), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
        const QRect picture(5, 28, 500, 500);
        p.fillRect(picture, colours[m_picture % 3]);
        QFont big(QStringLiteral("Tahoma"));
        big.setPixelSize(160);
        p.setFont(big);
        p.setPen(Qt::white);
        p.drawText(picture, Qt::AlignCenter, QStringLiteral("★"));
    }

private:
    QString m_caption;
    int m_picture;
    std::unique_ptr<ClockTimer> m_closer;
};

// The callout at a winner list, a popup as the design's callout is: its
// cross closes it, and so does any click elsewhere in the program or its
// list going out of sight. A child of the normal page, it never shows over
// the full-screen pages.
class Callout : public QWidget {
public:
    Callout(QWidget *anchor, QWidget *page) : QWidget(page), m_anchor(anchor)
    {
        setObjectName(QStringLiteral("Pnl_Pop"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black); // also under a dark skin
        setPalette(pal);
        resize(129, 53);
        auto *picture = new QLabel(QStringLiteral("★"), this);
        picture->setGeometry(0, 0, 104, 53);
        m_close = new QLabel(QStringLiteral("✕"), this);
        m_close->setObjectName(QStringLiteral("cxImage2"));
        m_close->setGeometry(104, 0, 25, 53);
        for (QLabel *l : {picture, m_close}) {
            l->setAlignment(Qt::AlignCenter);
            l->setPalette(pal);
        }
        place();
        anchor->installEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_anchor) {
            if (event->type() == QEvent::Hide)
                close();
            else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
                place();
        } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto *target = static_cast<QWidget *>(watched);
            if (target != this && !isAncestorOf(target))
                close();
        }
        return false;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept(); // a click on the callout stays with it
        if (childAt(event->position().toPoint()) == m_close)
            close();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    // Centred above its list, pointing down at it.
    void place()
    {
        const QPoint anchor = m_anchor->mapTo(parentWidget(), QPoint(m_anchor->width() / 2, 0));
        move(anchor.x() - width() / 2, qMax(0, anchor.y() - height()));
    }

    QWidget *m_anchor;
    QLabel *m_close = nullptr;
};

} // namespace

// A list box with no items of its own: the window gives its count and the
// text of each row on demand, so 10,000 cards cost nothing.
class WinnerListModel : public QAbstractListModel {
public:
    WinnerListModel(DrawWindow *window, int box)
        : QAbstractListModel(window), m_window(window), m_box(box)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_count;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
            return {};
        return m_window->entryOf(m_box, index.row());
    }
    void setCount(int count)
    {
        beginResetModel();
        m_count = count;
        endResetModel();
    }

private:
    DrawWindow *m_window;
    int m_box;
    int m_count = 0;
};

void setDrawSoundPlayer(SoundPlayer *player)
{
    g_soundOverride = player;
}

DrawWindow::DrawWindow(GameKind kind, QWidget *parent)
    : QDialog(parent), m_engine(kind), m_announcer(kind), m_steps(this), m_places(kind),
      m_wheelRandom(QRandomGenerator::system()->generate()),
      m_alertRandom(QRandomGenerator::system()->generate()), m_sounds(kind, nullptr)
{
    registerWindowsFaces();
    ProgramClock &clock = programClock();
    m_mirrorTimer = clock.createTimer(150, false, [this] { TimerTimer(); });
    m_wheelTimer = clock.createTimer(200, false, [this] { TimerWTimer(); });
    m_arrowTimer = clock.createTimer(1000, false, [this] { Timer2Timer(); });
    m_releaseTimer = clock.createTimer(4000, false, [this] { DelSuppTimer(); });
    m_wheelStep = [this] { return int(m_wheelRandom.bounded(10)); };
    if (g_soundOverride) {
        m_player = g_soundOverride;
    } else {
        m_ownPlayer = std::make_unique<QtSoundPlayer>();
        m_player = m_ownPlayer.get();
    }
    m_sounds.setPlayer(m_player);
    m_clock = clock.createTimer(1000, false, [this] { UpdateTimer(); });
    m_keptTimer = clock.createTimer(0, true, [this] { enterKeptNumber(); });
    buildWindow();
    buildSoundControls();
    m_ownLogos =
        std::make_unique<PartnerLogoOverlay>(PartnerLogoOverlay::Host::DrawWindow, this, PnlCont);
    m_logos = m_ownLogos.get();
    if (kind == GameKind::Lotto)
        m_arrowTimer->start();
    m_keys = new TypedNumberKeeper(this, Edit2);
    m_keys->watchButtons();
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this] {
        // Hidden, the normal page missed the window's changes of size.
        if (PageControl1->currentWidget() == TabSheet1 && m_columnsFollowWindow)
            placeColumns();
        placeTypedNumberField();
    });
}

DrawWindow::~DrawWindow()
{
    m_settingsWriter.flush();
    m_bannerWriter.flush();
    m_steps.cancel();
    for (const auto &w : m_popups)
        if (w)
            w->close();
    if (m_player)
        m_player->stop();
}

QAbstractItemModel *DrawWindow::listModel(int i)
{
    m_models[i] = new WinnerListModel(this, i + kFirstBox);
    return m_models[i];
}

void DrawWindow::FormCreation(QObject *Sender, const QStringList &ITGE, const QString &LocFic)
{
    Q_UNUSED(Sender);
    m_engine.FormCreation(ITGE, LocFic);
}

void DrawWindow::FormCreation(QObject *Sender, const QStringList &ITGE, const QString &LocFic,
                              const QString &PttN, const QString &PttSt, const QString &PttNB,
                              const QString &PttStB)
{
    Q_UNUSED(Sender);
    m_engine.FormCreation(ITGE, LocFic, PttN, PttSt, PttNB, PttStB);
}

void DrawWindow::setGameName(const QString &name)
{
    m_engine.Recup_Nom_Cbx_Tirage = name;
    setWindowTitle(name);
}

void DrawWindow::setGridBlock(const QString &DdeBlocStrGrd)
{
    m_engine.DdeBlocStrGrd = DdeBlocStrGrd;
}

void DrawWindow::setRandomButtonCaption(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    Button1->setText(text);
}

void DrawWindow::setGameTypeBanner(const QString &text)
{
    JvLbl->setText(text);
    JvLbl->setVisible(!text.isEmpty());
}

void DrawWindow::setSecondScreen(SecondScreenLink *link)
{
    m_second = link ? link : &silentSecondScreen();
    m_places.setSecondScreen(m_second);
}

void DrawWindow::setSoundPlayer(SoundPlayer *player)
{
    m_player = player ? player : m_ownPlayer.get();
    if (!m_player) {
        m_ownPlayer = std::make_unique<QtSoundPlayer>();
        m_player = m_ownPlayer.get();
    }
    m_sounds.setPlayer(m_player);
    showSoundNote();
}

void DrawWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        Onshowfrm();
        m_shownOnce = true;
        // Opens maximised; the stored size is the one it takes when restored.
        setWindowState(windowState() | Qt::WindowMaximized);
        RedimStrGrd();
        // The keyboard starts where the numbers are typed.
        m_keys->giveBack();
    }
}

void DrawWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_columnsFollowWindow)
        placeColumns();
    RedimStrGrd();
    m_logos->Update();
}

void DrawWindow::Onshowfrm()
{
    setUpWindow();
    TestDonnees();
    m_announcer.rearm();
    m_engine.TAA.clear();
    if (kind() == GameKind::Bingo) {
        const bool patterns[2] = {m_engine.patternInPlay(0), m_engine.patternInPlay(1)};
        const QString names[2] = {m_engine.NPTA(), m_engine.NPTB()};
        for (int p = 0; p < 2; ++p) {
            const int i = 2 + p; // ListBox6, ListBox7
            if (auto *group =
                    findChild<QGroupBox *>(QStringLiteral("GroupListBox%1").arg(i + kFirstBox)))
                group->setVisible(patterns[p]);
            if (auto *sub = findChild<QLabel *>(QStringLiteral("SubListBox%1").arg(i + kFirstBox)))
                sub->setText(names[p]);
        }
    }
    refreshLists();
    refreshPictures();
    UpdateTimer();
    m_clock->start();
    setEntryEnabled(true);
}

void DrawWindow::fillGrid()
{
    const bool bingo = kind() == GameKind::Bingo;
    const int rows = bingo ? 5 : 9;
    const int columns = bingo ? 16 : 10;
    m_gridSl.clear();
    m_gridLast.clear();
    StringGrid1->clear();
    StringGrid1->setRowCount(rows);
    StringGrid1->setColumnCount(columns);
    static const char *letters[5] = {"B", "I", "N", "G", "O"};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            QString text;
            if (bingo)
                text = c == 0 ? QString::fromLatin1(letters[r]) : numberText(15 * r + c);
            else
                text = numberText(10 * r + c + 1);
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            StringGrid1->setItem(r, c, item);
        }
}

QString DrawWindow::labelText(int number) const
{
    const QString digits = numberText(number);
    return kind() == GameKind::Bingo ? RetourLettre(number) + digits : digits;
}

QString DrawWindow::latestNumberText() const
{
    return m_engine.drawOrder().isEmpty() ? QStringLiteral("x") : Label10->text();
}

void DrawWindow::stopWheelTimer()
{
    m_wheelTimer->stop();
}

bool DrawWindow::entryEnabled() const
{
    return Button1->isEnabled();
}

void DrawWindow::setEntryEnabled(bool on)
{
    const bool automatic = m_engine.TAA == QLatin1String("OK");
    if (on && (m_inProgress || m_holdEntries || automatic))
        on = false;
    // The cancel waits like the entries: it rebuilds the draw under nothing.
    // So do the interval draws, which only their stop may interrupt.
    for (QWidget *w : {static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button11),
                       static_cast<QWidget *>(BtnButton8), static_cast<QWidget *>(Intervalle),
                       static_cast<QWidget *>(Edit4)})
        w->setEnabled(on);
    // While a number shows, the field still takes what is typed: its Enter
    // is kept and entered once the display ends, as a click is.
    Edit2->setEnabled(on || keepsTypedNumbers());
    Button12->setEnabled(on || automatic);
    if (sSpeedButton1) // the sound options wait for the number too
        sSpeedButton1->setEnabled(on);
    for (QWidget *w : {static_cast<QWidget *>(BtnMltEcr), static_cast<QWidget *>(BtnMultiEcr)})
        if (w)
            w->setEnabled(on);
    for (QWidget *w : fullScreenEntryControls())
        w->setEnabled(on);
    if (on && !m_keptNumbers.isEmpty())
        m_keptTimer->start();
    // Disabled, the control that had the keyboard hands it to the next one
    // in the tab chain, which the next Enter would press: the keyboard waits
    // on the window instead, and comes back to the field with the entries.
    if (m_keys)
        m_keys->giveBack();
}

// --- Entries ---------------------------------------------------------------

void DrawWindow::Button1Click()
{
    if (m_closing || !Button1->isEnabled())
        return;
    if (m_engine.allDrawn()) {
        // Every number is out: nothing is drawn, shown or spoken.
        setEntryEnabled(true);
        return;
    }
    if (m_engine.drawnCount() == 0) {
        m_clock->start();
        StartTimerLanct();
    }
    setEntryEnabled(false);
    QElapsedTimer timer;
    timer.start();
    const EntryOutcome outcome = m_engine.randomDraw();
    LblTemps->setText(QStringLiteral("Temps ") + QString::number(timer.elapsed()));
    handleOutcome(outcome, timer.elapsed(), false);
}

bool DrawWindow::keepsTypedNumbers() const
{
    return (m_inProgress || m_holdEntries) && !m_closing && m_engine.TAA != QLatin1String("OK")
           && !(m_auto && m_auto->running());
}

void DrawWindow::typedNumberEntered()
{
    if (m_closing)
        return;
    if (!keepsTypedNumbers() && m_keptNumbers.isEmpty()) {
        Button11Click();
        return;
    }
    // A number on show (or entries kept before this one): this one follows
    // them, and the field is free for the next.
    const QString text = Edit2->text().trimmed();
    if (text.isEmpty())
        return;
    m_keptNumbers.append(
        {typedNumberValue(text, m_engine.profile().maxNumber), EntrySource::Typed, text});
    Edit2->clear();
    if (!m_inProgress && !m_holdEntries)
        m_keptTimer->start();
}

void DrawWindow::Button11Click()
{
    if (m_closing || !Button11->isEnabled())
        return;
    const QString text = Edit2->text().trimmed();
    Edit2->setText(text);
    enterTypedNumber(text, true);
}

void DrawWindow::enterTypedNumber(const QString &text, bool inField)
{
    const int n = typedNumberValue(text, m_engine.profile().maxNumber);
    if (n == 0) {
        notices::information(Lgn(0), typedNumberRangeMessage(m_engine.profile().maxNumber), this);
        // A kept entry comes back to be mended, unless the next is under way.
        if (!inField && Edit2->text().isEmpty())
            Edit2->setText(text);
        Edit2->setFocus();
        return;
    }
    setEntryEnabled(false);
    if (m_engine.TAA == QLatin1String("OK"))
        return;
    QElapsedTimer timer;
    timer.start();
    const EntryOutcome outcome = m_engine.chosenNumber(n, EntrySource::Typed);
    if (outcome.status == EntryOutcome::Status::AlreadyDrawn) {
        MessageDlgTraduit(Lgn(0), Lgn(461), mtInformation, buttonSet({mbOK}), 0);
        setEntryEnabled(true);
    } else {
        handleOutcome(outcome, timer.elapsed(), false);
    }
    // What is typed after a kept entry is the next number: it stays.
    if (inField)
        Edit2->clear();
    m_keys->giveBack();
}

void DrawWindow::StringGrid1Click(int row, int column)
{
    if (m_closing)
        return;
    QTableWidgetItem *item = StringGrid1->item(row, column);
    if (!item)
        return;
    bool ok = false;
    const int n = item->text().toInt(&ok);
    if (!ok || n < 1 || n > m_engine.profile().maxNumber)
        return; // the letters of the bingo grid
    enterClickedNumber(n, EntrySource::Grid);
}

void DrawWindow::enterClickedNumber(int n, EntrySource source)
{
    if (m_closing)
        return;
    if ((m_inProgress || m_holdEntries) && m_engine.DdeBlocStrGrd != QLatin1String("OK")) {
        // A number is on show: this one follows it rather than being lost.
        // Automatic draws take no number of the grid or the board.
        if (m_engine.TAA != QLatin1String("OK")
            && std::none_of(
                m_keptNumbers.cbegin(), m_keptNumbers.cend(),
                [n, source](const KeptEntry &k) { return k.number == n && k.source == source; }))
            m_keptNumbers.append({n, source, {}});
        return;
    }
    if (!enterChosenNumber(n, source) || source != EntrySource::Panel)
        return;
    MajTiragepanel();
    m_second->refreshDrawnNumbers();
}

void DrawWindow::enterKeptNumber()
{
    if (m_keptNumbers.isEmpty() || m_inProgress || m_holdEntries)
        return; // the next end of a display comes back here
    const KeptEntry kept = m_keptNumbers.takeFirst();
    if (kept.source == EntrySource::Typed)
        enterTypedNumber(kept.typed, false);
    else
        enterClickedNumber(kept.number, kept.source);
    // A refused entry leaves the window free: the next one follows.
    if (!m_keptNumbers.isEmpty() && !m_inProgress && !m_holdEntries)
        m_keptTimer->start();
}

bool DrawWindow::enterChosenNumber(int n, EntrySource source)
{
    if (m_engine.DdeBlocStrGrd == QLatin1String("OK")) {
        notices::information(Lgn(302), gridBlockedNoticeText(), this);
        return false;
    }
    if (m_engine.TAA == QLatin1String("OK"))
        return false;
    setEntryEnabled(false);
    QElapsedTimer timer;
    timer.start();
    const EntryOutcome outcome = m_engine.chosenNumber(n, source);
    if (outcome.status == EntryOutcome::Status::AlreadyDrawn) {
        MessageDlgTraduit(Lgn(0), Lgn(461), mtInformation, buttonSet({mbOK}), 0);
        setEntryEnabled(true);
        return false;
    }
    handleOutcome(outcome, timer.elapsed(), source == EntrySource::Grid);
    return true;
}

bool DrawWindow::eventFilter(QObject *watched, QEvent *event)
{
    fullScreenEvent(watched, event);
    if (watched == EdtTitreCdr && event->type() == QEvent::FocusOut)
        m_bannerWriter.flush(); // the banner left: no wait for a pause
    if (event->type() == QEvent::Resize
        && (watched == NumberArea || watched == Panel20 || watched == PnlGaucheNb)) {
        layOutNumberPlaces();
    } else if (watched == Panel4 && event->type() == QEvent::Resize) {
        // The draw clock floats above the picture strip, at the right.
        DxTimer->move(Panel4->width() - DxTimer->width() - 10,
                      Panel21->y() - DxTimer->height() - 10);
        DxTimer->raise();
    } else if (watched == Panel3 && event->type() == QEvent::Resize) {
        RedimStrGrd();
    } else if (watched == StringGrid1 && event->type() == QEvent::Resize) {
        // The two square buttons stay at the grid's bottom-right corner.
        BtnMltEcr->move(StringGrid1->width() - (BtnMltEcr->width() / 3) * 4,
                        StringGrid1->height() - (BtnMltEcr->height() / 3) * 4 - BtnStrg->height());
        BtnStrg->move(BtnMltEcr->x(), BtnMltEcr->y() + BtnMltEcr->height());
        RedimStrGrd();
    }
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress
        && keyOnGrid(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool DrawWindow::keyOnGrid(QKeyEvent *key)
{
    // Enter on the grid, reached by the organiser's Tab, enters the number
    // chosen by the arrows, as a click does; the cell the grid makes current
    // by itself when it takes the focus is no choice, and takes no Enter.
    // Digits never get here: they go into the typed-number field.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const QModelIndex current = StringGrid1->currentIndex();
        if (current.isValid() && StringGrid1->selectionModel()->isSelected(current))
            StringGrid1Click(current.row(), current.column());
        m_keys->giveBack();
        return true;
    }
    const QString text = key->text();
    // Arrows, Tab, Home... move as the grid moves; no key searches it.
    return !text.isEmpty() && text.at(0).isPrint();
}

void DrawWindow::handleOutcome(const EntryOutcome &outcome, qint64 elapsedMs, bool gridCell)
{
    Q_UNUSED(gridCell);
    if (!outcome.accepted()) {
        setEntryEnabled(true);
        return;
    }
    LblCompte->setText(countCaption() + u' ' + QString::number(m_engine.drawnCount()));
    Label10->setText(labelText(outcome.number));
    Label10->hide();
    m_inProgress = true;
    setEntryEnabled(false);
    startNumberTimers();
    AffichageLbRes(outcome.number);
    LblTempsCalc->setText(QStringLiteral("Temps calcul: ") + QString::number(elapsedMs));
}

// --- Display sequence --------------------------------------------------------

void DrawWindow::AffichageLbRes(int Val)
{
    const QString text = labelText(Val);
    showNumberPageForNumber();
    // Automatic draws run without the counter animation, whatever is stored.
    if (option(DrawOption::AnimCpt) == QLatin1String("O") && m_engine.TAA != QLatin1String("OK")) {
        // The counter reveals the number on the label of the page in use;
        // its stop ends the display (MajCtrlTir).
        NumberPage page = NumberPage::Normal;
        if (m_pleinEcr == QLatin1String("O"))
            page = NumberPage::FullScreen;
        else if (m_pleinEcr == QLatin1String("P"))
            page = ChkAffGrlNum->isChecked() ? NumberPage::Grid : NumberPage::FullScreen;
        CounterLabel *label = m_places.place(page).label;
        m_sounds.startCounterSound(); // looped until the number is shown
        // The audience screen, when shown, reveals it: the window follows it.
        if (m_second->startCounter(text, [this] {
                if (m_inProgress)
                    MajCtrlTir();
            }))
            return;
        label->setDecodedText(text);
        label->setActive(true);
        return;
    }
    m_places.showNumber(Val);
    MajCtrlTir();
}

void DrawWindow::MajCtrlTir()
{
    if (m_voicePending)
        return; // the number is being said: its display is already under way
    stopNumberTimers();
    const int number = m_engine.resultrdm();
    m_places.showNumber(number);
    m_second->refreshDrawnNumbers();
    if (m_player)
        m_player->stop();
    // Lotto says the number before its lists appear: the rest waits for the voice.
    if (kind() == GameKind::Lotto && m_sounds.queueVoice(m_steps, number)) {
        m_voicePending = true;
        m_steps.add(0, [this, number] {
            m_voicePending = false;
            showNumberLists(number);
        });
        return;
    }
    showNumberLists(number);
}

void DrawWindow::showNumberLists(int number)
{
    refreshLists();
    fillDrawnColumn();
    majStrGrdTir(numberText(number));
    Label10->show();
    // Bingo says the number once its lists are shown; the entries wait for the voice.
    if (kind() == GameKind::Bingo && m_sounds.queueVoice(m_steps, number)) {
        m_holdEntries = true;
        m_steps.whenIdle([this] {
            m_holdEntries = false;
            setEntryEnabled(true);
        });
    }
    refreshPictures();
    MajTiragepanel();
    majStrGrdTir2();
    // The full-screen pages keep the number a while, then the number ends.
    runAfterNumberPages([this] {
        m_inProgress = false;
        setEntryEnabled(true);
        announce();
        if (RadioButton5->isChecked())
            m_second->repaintScreen();
    });
}

void DrawWindow::majStrGrdTir(const QString &NmTir)
{
    m_gridSl = m_engine.sl();
    m_gridLast = NmTir;
    StringGrid1->viewport()->update();
    StringGridTIRS->viewport()->update();
}

void DrawWindow::refreshLists()
{
    for (int i = 0; i < 6; ++i)
        m_models[i]->setCount(itemCount(i + kFirstBox));
}

void DrawWindow::refreshPictures()
{
    for (int i = 0; i < 6; ++i) {
        const bool winners = m_models[i]->rowCount() > 0;
        ImgWinners[i]->setVisible(winners);
        ImgEmpty[i]->setVisible(!winners);
    }
}

WinnerList DrawWindow::listOf(int box, bool *valid) const
{
    static const WinnerList lotto[6] = {WinnerList::SLU, WinnerList::SLL,  WinnerList::DLU,
                                        WinnerList::DL,  WinnerList::TLGU, WinnerList::TLG};
    static const WinnerList bingo[6] = {WinnerList::TLG,  WinnerList::TLG,  WinnerList::TLPA,
                                        WinnerList::TLPB, WinnerList::TLGU, WinnerList::TLG};
    const int i = box - kFirstBox;
    bool ok = i >= 0 && i < 6;
    if (ok && kind() == GameKind::Bingo && i < 2)
        ok = false; // all cards, and no fifth box
    if (valid)
        *valid = ok;
    if (!ok)
        return WinnerList::TLG;
    return kind() == GameKind::Bingo ? bingo[i] : lotto[i];
}

int DrawWindow::itemCount(int box) const
{
    if (kind() == GameKind::Bingo && box == kFirstBox)
        return int(m_engine.ITGB().size());
    bool valid = false;
    const WinnerList list = listOf(box, &valid);
    return valid ? m_engine.count(list) : 0;
}

QString DrawWindow::entryOf(int box, int row) const
{
    if (kind() == GameKind::Bingo && box == kFirstBox)
        return row >= 0 && row < m_engine.ITGB().size() ? m_engine.ITGB().at(row) : QString();
    bool valid = false;
    const WinnerList list = listOf(box, &valid);
    return valid ? m_engine.entry(list, row) : QString();
}

void DrawWindow::announce()
{
    const SharedValues &values = sharedValues();
    const QList<Announcement> plan = m_announcer.check(
        m_engine.TCalcGG(), m_engine.TCalcLU(), m_engine.TCalcDL(),
        LectureRegistreTexte(values.STR_REG_CP_ECRAN),
        LectureRegistreTexte(values.STR_REG_CP_ECRAN_B),
        LectureRegistreTexte(values.STR_REG_CP_LCSON), QFileInfo::exists(jingleFile()));
    bool jingle = false;
    for (const Announcement &a : plan) {
        if (a.popup) {
            const int box = a.kind == WinnerKind::FullCard  ? 9
                            : a.kind == WinnerKind::OneLine ? 5
                                                            : 7;
            const bool callout = a.callout;
            const QString caption = a.alertCaption;
            m_steps.add(a.popupDelayMs, [this, box, callout, caption] {
                if (callout)
                    showCallout(box);
                showAlert(caption);
            });
        }
        if (a.jingle) {
            jingle = true;
            m_steps.add(kJingleDelayMs, [this] {
                if (m_player)
                    m_player->play(jingleFile()); // a sound that can't play is skipped
            });
            m_steps.addWaitForSound(m_player, kJingleCapMs);
        }
    }
    if (jingle) {
        // The jingle holds the draw until it ends, as the spoken number does.
        m_holdEntries = true;
        setEntryEnabled(false);
        m_steps.whenIdle([this] {
            m_holdEntries = false;
            setEntryEnabled(true);
        });
    }
}

void DrawWindow::showAlert(const QString &caption)
{
    m_alertLog.append(caption);
    auto *alert = new WinnerAlert(caption, int(m_alertRandom.bounded(3)), this);
    const QRect area = geometry();
    alert->move(area.right() - alert->width() - 20, area.bottom() - alert->height() - 20);
    alert->show();
    m_popups.append(alert);
}

void DrawWindow::showCallout(int box)
{
    m_calloutLog.append(box);
    auto *callout = new Callout(ListBoxes[box - kFirstBox], TabSheet1);
    callout->show();
    callout->raise();
    m_popups.append(callout);
}

void DrawWindow::cancelPending()
{
    // A reset or a close ends automatic draws at once: nothing more is drawn.
    if (m_auto && m_auto->running()) {
        m_auto->abort();
        setRunControls(false);
        restoreCounterAnimation();
    }
    m_steps.cancel();
    stopNumberTimers();
    m_releaseTimer->stop();
    for (NumberPage page : {NumberPage::Normal, NumberPage::FullScreen, NumberPage::Grid})
        m_places.place(page).label->setActive(false);
    m_inProgress = false;
    m_holdEntries = false;
    m_voicePending = false;
    m_keptNumbers.clear();
    m_keptTimer->stop();
    if (m_player)
        m_player->stop();
    for (const auto &w : m_popups)
        if (w)
            w->close();
    m_popups.clear();
}

// --- Owner lookup --------------------------------------------------------------

void DrawWindow::listBoxClick(int box, int row)
{
    const QString number = entryOf(box, row);
    if (number.isEmpty())
        return;
    showClickedCard(box, number);
    // The lotto window shows the holder's name.
    if (kind() == GameKind::Lotto)
        Panel12->setText(RechercheNom(m_engine.nomf(), number));
}

// --- Clock ---------------------------------------------------------------------

void DrawWindow::StartTimerLanct()
{
    m_FStartTime = QDateTime::currentDateTime();
    UpdateTimer();
}

void DrawWindow::UpdateTimer()
{
    if (!m_FStartTime.isValid()) {
        LblHorloge->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        return;
    }
    const qint64 seconds = qMax<qint64>(0, m_FStartTime.secsTo(QDateTime::currentDateTime()));
    LblHorloge->setText(QString::asprintf("%.2lld:%.2lld:%.2lld", seconds / 3600,
                                          (seconds / 60) % 60, seconds % 60));
}

bool DrawWindow::clockRunning() const
{
    return m_FStartTime.isValid() && m_clock->isActive();
}

// --- Ending --------------------------------------------------------------------

void DrawWindow::openExitQuestion()
{
    if (m_question)
        return;
    ExitQuestion *question = kind() == GameKind::Bingo
                                 ? static_cast<ExitQuestion *>(new TQFrm(this))
                                 : new TFrmQuestTN(this);
    question->setAttribute(Qt::WA_DeleteOnClose);
    m_question = question;
    connect(question, &QDialog::finished, this, [this, question] {
        switch (question->outcome()) {
        case ExitQuestion::Outcome::Reset:
            LancementReset();
            break;
        case ExitQuestion::Outcome::Quit:
            close();
            break;
        case ExitQuestion::Outcome::Cancel:
        case ExitQuestion::Outcome::None:
            break;
        }
    });
    question->open();
}

void DrawWindow::LancementReset()
{
    const int answer = notices::box(QApplication::applicationDisplayName(), resetQuestionText(),
                                    NoticeIcon::Question, Yes | No, Yes, this);
    if (answer != Yes)
        return;
    // Nothing of the draw stops before its result is safe: a failed write
    // leaves the clock and any pending announcement running.
    const ResultSave save = saveResultAndReset(m_engine);
    if (!save.saved()) {
        reportResultSaveFailure(save, this);
        return;
    }
    m_clock->stop();
    m_FStartTime = QDateTime();
    cancelPending();
    m_second->hideScreen();
    clearDisplay();
    // The draw clock waits for the next draw's first number; until then the
    // gauge tells the time of day, as in a window just opened.
    UpdateTimer();
    m_clock->start();
    m_announcer.rearm();
    notices::box(QApplication::applicationDisplayName(), resetDoneText(), NoticeIcon::Information,
                 Ok, NoButton, this);
}

void DrawWindow::clearDisplay()
{
    m_places.setLabelsText(kind() == GameKind::Bingo ? QStringLiteral("XXX")
                                                     : QStringLiteral("XX"));
    m_places.showNoNumber();
    Label10->setText(QStringLiteral("XX"));
    LblCompte->setText(countCaption() + QStringLiteral(" 0"));
    Panel12->clear();
    TestDonneesVide();
    Edit2->clear();
    fillGrid();
    fillDrawnColumn();
    refreshLists();
    refreshPictures();
    MajTiragepanel();
    majStrGrdTir2();
    setEntryEnabled(true);
}

bool DrawWindow::FormCloseQuery()
{
    m_logos->Reset_Global();
    const QString title = kind() == GameKind::Bingo ? QString() : Lgn(0);
    // "Non" has the keyboard: an Enter meant for the draw never ends it.
    const int answer = MessageDlgTraduit(title, closingQuestionText(kind()), mtCustom,
                                         buttonSet({mbYes, mbNo}), 0, mbNo);
    const CloseAnswer closeAnswer = answer == mrYes  ? CloseAnswer::Yes
                                    : answer == mrNo ? CloseAnswer::No
                                                     : CloseAnswer::Dismissed;
    if (closingStep(closeAnswer) != CloseStep::SaveThenClose)
        return false;
    SortiTirage();
    return m_closing;
}

void DrawWindow::SortiTirage()
{
    const ResultSave save = saveClosingResult(m_engine);
    if (!save.saved()) {
        reportResultSaveFailure(save, this);
        return;
    }
    m_clock->stop();
    cancelPending();
    m_closing = true;
    m_second->hideScreen();
    applyPageCommand(PageCommand::Close);
    m_arrowTimer->stop();
    m_settingsWriter.flush();
    m_bannerWriter.flush();
    done(QDialog::Accepted);
    if (resultPreviewRequested())
        printResult(save.lines, save.title, parentWidget());
}

void DrawWindow::hideEvent(QHideEvent *event)
{
    // Hidden with the program: the audience screen shown again reads the
    // banner stored.
    m_bannerWriter.flush();
    QDialog::hideEvent(event);
}

void DrawWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The draw's results are never lost without the organiser choosing so:
    // only a confirmed closing, with its result file written, closes.
    event->ignore();
    FormCloseQuery();
}

void DrawWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Escape leaves a list or a page, as its "retour" does; it never ends
    // the draw, which only "Quitter" and the close box may.
    event->accept();
    QAbstractButton *back = nullptr;
    const QWidget *page = PageControl1->currentWidget();
    if (page == TabSheet1 && ComboBox1->isVisible())
        back = SpeedButton1;
    else if (page == TabSheet3)
        back = sSpeedButton2;
    else if (page == TabSheet2)
        back = Button9;
    if (back && back->isVisible() && back->isEnabled())
        back->click();
}

void DrawWindow::reject()
{
    if (m_closing)
        QDialog::reject();
    else
        close();
}

} // namespace draw
