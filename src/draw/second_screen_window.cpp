#include "draw/second_screen_window.h"

#include "draw/ball_painter.h"
#include "draw/draw_window.h"
#include "draw/number_widgets.h"
#include "draw/partner_logo_overlay.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/message_dialog.h"
#include "shell/program_minimise.h"
#include "shell/skin_table.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace draw {

namespace second_screen_window {

// The design sizes of the strip and the banners, below the grid's size rule.
constexpr int kStripPoints = 20;
constexpr int kBannerPoints = 28;

QLabel *banner(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(QFont(QStringLiteral("Tahoma"), kBannerPoints));
    label->setFixedHeight(115);
    // A long text never makes the window wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

bool isEnglish()
{
    return languageCode() != QLatin1String("Frc");
}

} // namespace second_screen_window

using namespace second_screen_window;

SecondScreenWindow::SecondScreenWindow(GameKind kind, QWidget *parent)
    : QMainWindow(parent), m_profile(SecondScreenProfile::of(kind)), m_steps(this),
      m_layoutSteps(this)
{
    setObjectName(m_profile.className);
    setWindowTitle(m_profile.caption);
    setWindowFlag(Qt::Tool, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(m_profile.designSize);
    // Every box, dialog and pop-up of the program comes out from under it.
    qApp->installEventFilter(this);
    // Its minimise command minimises the whole program.
    new ProgramMinimiser(this);
    build();
    captions();
    m_logos =
        std::make_unique<PartnerLogoOverlay>(PartnerLogoOverlay::Host::SecondScreen, this, PnlCont);
}

SecondScreenWindow::~SecondScreenWindow() = default;

void SecondScreenWindow::build()
{
    const bool bingo = m_profile.kind == GameKind::Bingo;
    m_pages = new QStackedWidget(this);
    setCentralWidget(m_pages);
    statusBar();

    // The label and the ball fill the place; the gauge and the wheel are
    // placed by hand (layoutDisplays).
    auto makeDisplays = [this](int i, QWidget *parent, QBoxLayout *layout, int interval) {
        m_labels[i] = new CounterLabel(parent);
        m_labels[i]->setInterval(interval);
        m_labels[i]->setAlignment(Qt::AlignCenter);
        m_labels[i]->setStyleSheet(QStringLiteral("color: lime; background: black;"));
        m_labels[i]->setFont(QFont(QStringLiteral("Courier New"), 72, QFont::Bold));
        m_balls[i] = new AudienceBall(parent);
        m_gauges[i] = new SegmentGauge(parent);
        m_wheels[i] = new WheelPicker(parent);
        connect(m_labels[i], &CounterLabel::stopped, this, [this] {
            if (auto stopped = std::exchange(m_counterStopped, {}))
                stopped();
        });
        layout->addWidget(m_labels[i], 1);
        layout->addWidget(m_balls[i], 1);
        parent->installEventFilter(this);
    };

    TabSheet1 = new QWidget;
    auto *numberLayout = new QVBoxLayout(TabSheet1);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    if (m_profile.numberBanner) {
        PnlTextePE_B = banner(TabSheet1);
        PnlTextePE_B->installEventFilter(this);
        numberLayout->addWidget(PnlTextePE_B);
    }
    makeDisplays(0, TabSheet1, numberLayout, 5);
    // With the label and the ball hidden (the gauge and the wheel are placed
    // by hand), the banner stays at the top instead of sliding to the middle.
    numberLayout->addStretch(0);
    m_pages->addWidget(TabSheet1);

    TabSheet2 = new QWidget;
    auto *gridLayout = new QVBoxLayout(TabSheet2);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    PnlTextePE = banner(TabSheet2);
    PnlTextePE->installEventFilter(this);
    gridLayout->addWidget(PnlTextePE);
    m_splitter = new QSplitter(bingo ? Qt::Vertical : Qt::Horizontal, TabSheet2);
    m_splitter->setChildrenCollapsible(false);
    PnlGaucheNb = new QWidget;
    auto *leftLayout = new QVBoxLayout(PnlGaucheNb);
    makeDisplays(1, PnlGaucheNb, leftLayout, 15);
    PnlCont = new QWidget;
    auto *contLayout = new QVBoxLayout(PnlCont);
    contLayout->setContentsMargins(0, 0, 0, 0);
    PnlGlob = new QWidget(PnlCont);
    PnlGlob->setAutoFillBackground(true);
    // The grid is placed by hand (layoutGrid), centred over the strip.
    contLayout->addStretch(1);
    LblNumTirePE = new QLabel(PnlCont);
    LblNumTirePE->setFont(QFont(QStringLiteral("Tahoma"), kStripPoints));
    // Its text follows the width, never the other way round.
    LblNumTirePE->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    contLayout->addWidget(LblNumTirePE);
    PnlCont->installEventFilter(this);
    if (bingo) {
        m_splitter->addWidget(PnlCont);
        m_splitter->addWidget(PnlGaucheNb);
    } else {
        m_splitter->addWidget(PnlGaucheNb);
        m_splitter->addWidget(PnlCont);
    }
    gridLayout->addWidget(m_splitter, 1);
    m_pages->addWidget(TabSheet2);

    m_cellInfo = audienceCells(m_profile.kind);
    for (const AudienceCell &cell : m_cellInfo) {
        auto *label = new QLabel(cell.caption, PnlGlob);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setFont(m_cellFont);
        label->setProperty("tag", cell.tag);
        if (!cell.letter) {
            label->setCursor(Qt::PointingHandCursor);
            label->installEventFilter(this);
        }
        m_cells.append(label);
    }

    // Menus.
    m_displayMenu = menuBar()->addMenu(QString());
    m_screensMenu = m_displayMenu->addMenu(QString());
    auto *modes = new QActionGroup(this);
    for (AudienceMode mode :
         {AudienceMode::Associated, AudienceMode::Alternated, AudienceMode::NumberOnly}) {
        QAction *a = m_screensMenu->addAction(QString(), this, [this, mode] { chooseMode(mode); });
        a->setCheckable(true);
        modes->addAction(a);
        m_modeActions[int(mode)] = a;
    }
    m_numbersMenu = m_displayMenu->addMenu(QString());
    auto *styles = new QActionGroup(this);
    auto addStyle = [&](DisplayStyle style) {
        QAction *a =
            m_numbersMenu->addAction(QString(), this, [this, style] { chooseStyle(style); });
        a->setCheckable(true);
        styles->addAction(a);
        m_styleActions[int(style)] = a;
    };
    addStyle(DisplayStyle::Counter);
    m_decoratedMenu = m_numbersMenu->addMenu(QStringLiteral("Digits Decoration"));
    addStyle(DisplayStyle::Plain);
    addStyle(DisplayStyle::Balls);
    addStyle(DisplayStyle::Wheel);
    m_styleActions[int(DisplayStyle::Wheel)]->setText(QStringLiteral("Roulette Numérotée"));
    m_styleActions[int(DisplayStyle::Decorated)] = m_decoratedMenu->menuAction();
    auto *items = new QActionGroup(this);
    for (int i = 0; i < kDecoratedStyleCount; ++i) {
        QAction *a =
            m_decoratedMenu->addAction(QStringLiteral("Style %1").arg(i + 1), this,
                                       [this, i] { chooseStyle(DisplayStyle::Decorated, i); });
        a->setCheckable(true);
        items->addAction(a);
        mis.append(a);
    }
    m_displayMenu->addSeparator();
    m_closeAction = m_displayMenu->addAction(QString(), this, [this] { closeScreenClick(); });
    m_drawAction = menuBar()->addAction(QString(), this, [this] { drawNumberClick(); });
    m_helpAction = menuBar()->addAction(QString(), this, [this] { helpClick(); });
    m_logoMenu = menuBar()->addMenu(QStringLiteral("Logos Partenaires"));
    m_logoAdd = m_logoMenu->addAction(bingo ? QStringLiteral("Ajouter un logo")
                                            : QStringLiteral("Ajouter une image / logo"),
                                      this, [this] { LogPartClick(); });
    m_quitMenu = menuBar()->addMenu(QString());
    m_quitClose = m_quitMenu->addAction(QString(), this, [this] { closeScreenClick(); });
}

void SecondScreenWindow::captions()
{
    const bool bingo = m_profile.kind == GameKind::Bingo;
    auto c = [bingo](int lotto, int bingoId) { return LgnC(bingo ? bingoId : lotto); };
    m_displayMenu->setTitle(c(1255, 1374));
    m_screensMenu->setTitle(c(1256, 1375));
    m_modeActions[0]->setText(c(1257, 1376));
    m_modeActions[1]->setText(c(1258, 1377));
    m_modeActions[2]->setText(c(1259, 1378));
    m_numbersMenu->setTitle(c(1260, 1379));
    m_styleActions[int(DisplayStyle::Counter)]->setText(c(1261, 1380));
    m_styleActions[int(DisplayStyle::Plain)]->setText(c(1262, 1381));
    m_styleActions[int(DisplayStyle::Balls)]->setText(c(1263, 1382));
    m_closeAction->setText(c(1264, 1383));
    m_drawAction->setText(c(1265, 1384));
    m_helpAction->setText(c(1266, 1385));
    m_quitMenu->setTitle(bingo ? QStringLiteral("&Quitter") : LgnC(1267));
    m_quitClose->setText(bingo ? QStringLiteral("Fermer cet écran") : LgnC(1268));
    for (CounterLabel *label : m_labels)
        label->setText(QStringLiteral("00"));
}

void SecondScreenWindow::setDrawWindow(DrawWindow *window)
{
    m_draw = window;
}

QString SecondScreenWindow::stored(const char *lottoName) const
{
    return LectureRegistreTexte(m_profile.valueName(lottoName));
}

QString SecondScreenWindow::latestText() const
{
    return m_draw ? m_draw->latestNumberText() : QString();
}

// --- The link ------------------------------------------------------------------------

bool SecondScreenWindow::isShown() const
{
    return isVisible();
}

void SecondScreenWindow::showBall(const QImage &picture, int number)
{
    for (AudienceBall *ball : m_balls)
        ball->setBall(picture, number);
}

void SecondScreenWindow::showNumber(const QString &labelText, const QString &digits)
{
    m_counterStopped = nullptr;
    for (CounterLabel *label : m_labels) {
        label->setActive(false);
        label->setText(labelText);
    }
    setGaugeValue(digits);
    if (m_profile.kind == GameKind::Lotto && allDigits(digits.right(2)) && digits.size() >= 2) {
        for (WheelPicker *wheel : m_wheels) {
            wheel->setItemIndex(0, digits.right(2)[0].digitValue());
            wheel->setItemIndex(1, digits.right(2)[1].digitValue());
        }
    }
    if (isVisible()) {
        m_steps.cancel();
        int waited = 0;
        if (m_mode == AudienceMode::Alternated) {
            // The number first, the grid after the profile's pause.
            Button1Click();
            m_steps.add(m_profile.gridPageDelayMs, [this] { Button2Click(); });
            waited = m_profile.gridPageDelayMs;
        }
        // Bingo: "Tirer un numéro" comes back 4 s after the number.
        if (m_profile.kind == GameKind::Bingo)
            m_steps.add(qMax(0, 4000 - waited), [this] { m_drawAction->setEnabled(true); });
    }
    MajTiragepanel();
}

bool SecondScreenWindow::startCounter(const QString &text, std::function<void()> stopped)
{
    if (!isVisible())
        return false;
    m_steps.cancel();
    if (m_mode == AudienceMode::Alternated)
        Button1Click();
    // The label of the page the audience sees.
    CounterLabel *label = m_labels[onNumberPage() ? 0 : 1];
    m_labels[onNumberPage() ? 1 : 0]->setActive(false);
    m_counterStopped = std::move(stopped);
    label->setDecodedText(text);
    label->setActive(true);
    return true;
}

QString SecondScreenWindow::counterText() const
{
    for (CounterLabel *label : m_labels)
        if (label->isActive())
            return label->text();
    return {};
}

void SecondScreenWindow::setGaugeValue(const QString &value)
{
    for (SegmentGauge *gauge : m_gauges)
        gauge->setValue(value);
}

void SecondScreenWindow::spinWheels()
{
    for (WheelPicker *wheel : m_wheels) {
        wheel->setItemIndex(0, nextWheelIndex(wheel->itemIndex(0), 0));
        wheel->setItemIndex(1, nextWheelIndex(wheel->itemIndex(1), 9));
    }
}

void SecondScreenWindow::setBanner(const QString &text)
{
    PnlTextePE->setText(text);
    if (PnlTextePE_B)
        PnlTextePE_B->setText(text);
}

void SecondScreenWindow::openScreen(bool toCorner)
{
    if (m_draw && m_draw->BtnStrg)
        m_draw->BtnStrg->setEnabled(false);
    if (m_profile.kind == GameKind::Bingo)
        m_drawAction->setEnabled(true);
    if (isVisible()) {
        if (toCorner)
            move(100, 30);
        return;
    }
    // The grid panel takes the draw window's segment colour.
    if (m_draw && m_draw->numberPlaces().RecupColorFond.isValid()) {
        QPalette p = PnlGlob->palette();
        p.setColor(QPalette::Window, m_draw->numberPlaces().RecupColorFond);
        PnlGlob->setPalette(p);
    }
    QScreen *screen = m_draw ? m_draw->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        resize(audienceFirstSize(screen->geometry()));
        move(area.topLeft());
    }
    show();
}

void SecondScreenWindow::hideScreen()
{
    if (isVisible())
        hide();
}

void SecondScreenWindow::setStaysOnTop(bool on)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    QWindow *native = windowHandle();
    if (!native || !isVisible()) {
        setWindowFlags(flags);
        return;
    }
    // Told to the window as it stands: a widget's flag change re-creates the
    // native window, which then reads its frame's corner as its own place
    // (and a closing saves it there, a title bar higher each time).
    overrideWindowFlags(flags);
    native->setFlags(flags);
    m_flagsToldNatively = true;
}

void SecondScreenWindow::setVisible(bool visible)
{
    // After such a change the platform makes a new native window at the next
    // show, placed from the old one's frame: a title bar lower each time.
    // A fresh one from the widget opens where its placement says.
    if (visible && !isVisible() && std::exchange(m_flagsToldNatively, false))
        destroy();
    QMainWindow::setVisible(visible);
}

void SecondScreenWindow::lowerForBox()
{
    if (m_boxDepth++ == 0 && isVisible())
        setStaysOnTop(false);
}

void SecondScreenWindow::raiseAfterBox()
{
    if (m_boxDepth > 0 && --m_boxDepth == 0 && isVisible())
        setStaysOnTop(true);
}

// --- Pages, modes, styles ------------------------------------------------------------

void SecondScreenWindow::Button1Click()
{
    m_pages->setCurrentWidget(TabSheet1);
}

void SecondScreenWindow::Button2Click()
{
    m_pages->setCurrentWidget(TabSheet2);
}

bool SecondScreenWindow::onNumberPage() const
{
    return m_pages->currentWidget() == TabSheet1;
}

void SecondScreenWindow::applyMode(bool chosen)
{
    m_modeActions[int(m_mode)]->setChecked(true);
    switch (m_mode) {
    case AudienceMode::Associated:
        PnlGaucheNb->show();
        Button2Click();
        break;
    case AudienceMode::Alternated:
        PnlGaucheNb->hide();
        if (chosen)
            Button2Click();
        else
            Button1Click();
        break;
    case AudienceMode::NumberOnly:
        Button1Click();
        break;
    }
    PnlCont->show();
    layoutHalves();
    relayout();
    showLogos();
}

void SecondScreenWindow::showLogos()
{
    if (!isVisible())
        return; // the next show loads them
    const QString game = m_draw ? m_draw->Fich_INI : QString();
    if (m_mode == AudienceMode::Associated) {
        m_logos->ChargementGlobal_Serie(m_profile.logoAssociated, game, this);
        PnlCont->setVisible(
            m_logos->LectureIniFileL(QStringLiteral("Global"), m_profile.logoGridKey, game)
            != QLatin1String("N"));
    } else {
        m_logos->ChargementGlobal_Serie(m_profile.logoNumber, game, this);
    }
}

void SecondScreenWindow::LogPartClick()
{
    // One display is shown at a time: the associated one has its own screen.
    const QString screen =
        m_mode == AudienceMode::Associated ? m_profile.logoAssociated : m_profile.logoNumber;
    m_logos->Creation_Nouv_Img(screen, m_draw ? m_draw->Fich_INI : QString(), this);
}

void SecondScreenWindow::chooseMode(AudienceMode mode)
{
    m_mode = mode;
    EcritureRegistre(m_profile.valueName("AffEcran2"), audienceModeCode(mode));
    applyMode(true);
    if (m_profile.kind == GameKind::Bingo)
        m_drawAction->setEnabled(true);
}

void SecondScreenWindow::applyStyle(bool store)
{
    const DisplayStyle s = m_style.style;
    for (int i = 0; i < 2; ++i) {
        m_labels[i]->setVisible(s == DisplayStyle::Counter);
        m_balls[i]->setVisible(s == DisplayStyle::Balls);
        m_gauges[i]->setVisible(s == DisplayStyle::Plain || s == DisplayStyle::Decorated);
        m_wheels[i]->setVisible(s == DisplayStyle::Wheel);
    }
    if (s == DisplayStyle::Plain) {
        applyTheme();
        for (SegmentGauge *gauge : m_gauges)
            gauge->setBackgroundShown(false);
    }
    if (s == DisplayStyle::Decorated) {
        for (SegmentGauge *gauge : m_gauges) {
            // The style's own segment colours, not the theme's.
            gauge->setLitColour(QColor());
            gauge->setUnlitColour(QColor());
            gauge->setBackgroundShown(true);
            gauge->setStyleName(decoratedStyleName(m_style.decorated));
        }
        mis[m_style.decorated]->setChecked(true);
        m_styleActions[int(DisplayStyle::Decorated)]->setCheckable(true);
    }
    for (QAction *a : m_styleActions)
        if (a != m_styleActions[int(DisplayStyle::Decorated)])
            a->setChecked(false);
    if (s != DisplayStyle::Decorated)
        m_styleActions[int(s)]->setChecked(true);
    if (s == DisplayStyle::Wheel && m_draw)
        m_draw->stopWheelTimer();
    if (store) {
        EcritureRegistre(m_profile.valueName("AffDigits2"), styleLetter(s));
        if (s == DisplayStyle::Decorated)
            EcritureRegistre(m_profile.valueName("AffDigits_Stag2"),
                             QString::number(m_style.decorated));
    }
    update();
}

void SecondScreenWindow::chooseStyle(DisplayStyle style, int decorated)
{
    m_style = {style, qBound(0, decorated, kDecoratedStyleCount - 1)};
    applyStyle(true);
    if (m_profile.kind == GameKind::Bingo && style != DisplayStyle::Decorated
        && style != DisplayStyle::Wheel)
        m_drawAction->setEnabled(true);
}

void SecondScreenWindow::applyTheme()
{
    const std::optional<int> theme =
        themeFromStored(LectureRegistreTexte(QStringLiteral("AppliPresNv")));
    if (!theme)
        return;
    const std::optional<ThemeColours> colours = themeColours(*theme);
    if (!colours)
        return;
    for (SegmentGauge *gauge : m_gauges) {
        gauge->setBackgroundShown(false);
        gauge->setTransparent(true);
        gauge->setLitColour(colours->lit);
        gauge->setUnlitColour(colours->unlit);
    }
    for (CounterLabel *label : m_labels)
        label->setStyleSheet(QStringLiteral("color: %1; background: black;")
                                 .arg(audienceLabelColour(colours->lit).name()));
}

// --- Refresh and layout --------------------------------------------------------------

void SecondScreenWindow::MajTiragepanel()
{
    const QString latest = latestText();
    if (isVisible() && m_draw) {
        const AudienceColours colours =
            audienceColours(m_profile.kind, LectureRegistreTexte(QStringLiteral("AppliPresNv")));
        QStringList drawn;
        for (int n : m_draw->engine().drawOrder())
            drawn << QString::number(n).rightJustified(2, u'0');
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            QPalette p = m_cells[i]->palette();
            p.setColor(QPalette::Window, audienceCellColour(colours, m_cellInfo[i], drawn, latest));
            // White captions on the slate cells, dark ones on the light cells.
            p.setColor(QPalette::WindowText, skins::textColourOn(p.color(QPalette::Window)));
            m_cells[i]->setPalette(p);
        }
        m_strip = audienceStrip(drawn);
        fitStrip();
    }
    if (m_profile.kind == GameKind::Bingo) {
        if (!latest.isEmpty())
            setGaugeValue(latest);
        return;
    }
    if (latest.isEmpty() || latest == QLatin1String("x"))
        return;
    const AudienceLatest a = audienceLatestAtShow(m_profile.kind, latest);
    if (latest != QLatin1String("XX"))
        setGaugeValue(a.gauges);
    for (WheelPicker *wheel : m_wheels) {
        wheel->setItemIndex(0, a.tens);
        wheel->setItemIndex(1, a.units);
    }
}

void SecondScreenWindow::layoutGrid()
{
    const bool bingo = m_profile.kind == GameKind::Bingo;
    const int areaHeight = PnlCont->height() - LblNumTirePE->sizeHint().height();
    // The lotto grid follows the height, 1.25 times as wide; in a narrow
    // window it follows the width instead, so that its ten columns fit.
    m_grid = bingo ? bingoAudienceGrid(PnlCont->width(), areaHeight)
                   : lottoAudienceGrid(qMin(areaHeight, PnlCont->width() * 10000 / 9625));
    if (m_grid.fontPoints > 0) {
        m_cellFont.setPointSize(m_grid.fontPoints);
        m_cellFont.setBold(m_grid.bold);
    }
    // Below the size rule the cells keep their font, but never wider or
    // taller than a cell once the window has shrunk.
    const QFont shown =
        fontFittingCell(m_cellFont, QStringLiteral("00"), QSize(m_grid.W, m_grid.H));
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        QLabel *cell = m_cells[i];
        cell->setGeometry(audienceCellRect(m_profile.kind, m_grid, m_cellInfo[i].tag));
        cell->setFont(shown);
    }
    // Below the size rule the strip and the banners go back to their own
    // sizes: a font grown on a large window would fill a small one.
    for (QLabel *label : {LblNumTirePE, PnlTextePE, PnlTextePE_B}) {
        if (!label)
            continue;
        QFont f = label->font();
        f.setPointSize(m_grid.fontPoints > 0   ? m_grid.bannerPoints
                       : label == LblNumTirePE ? kStripPoints
                                               : kBannerPoints);
        label->setFont(f);
    }
    fitStrip();
    const QSize panel = m_grid.panel.expandedTo(QSize(1, 1));
    if (bingo)
        PnlGlob->setGeometry((PnlCont->width() - panel.width()) / 2, 0, panel.width(),
                             panel.height());
    else
        PnlGlob->setGeometry((PnlCont->width() - panel.width()) / 2,
                             (areaHeight - panel.height()) / 2, panel.width(), panel.height());
}

void SecondScreenWindow::fitStrip()
{
    // The strip spans the grid area (its layout has no margins); the area
    // may be resized before the strip is.
    const QFontMetrics metrics(LblNumTirePE->font());
    LblNumTirePE->setText(audienceStripThatFits(
        m_strip, PnlCont->width(), [&](const QString &t) { return metrics.horizontalAdvance(t); }));
}

void SecondScreenWindow::layoutDisplays()
{
    const int banner = PnlTextePE_B ? PnlTextePE_B->height() : 0;
    const AudienceDisplayPlaces page =
        audienceNumberPagePlaces(m_profile.kind, TabSheet1->size(), banner);
    const AudienceDisplayPlaces panel =
        audienceNumberPanelPlaces(m_profile.kind, PnlGaucheNb->size());
    const std::array<const AudienceDisplayPlaces *, 2> places{&page, &panel};
    for (std::size_t i = 0; i < 2; ++i) {
        m_gauges[i]->setGeometry(places[i]->gauge);
        m_wheels[i]->setGeometry(places[i]->wheel);
        if (places[i]->wheelLineHeight > 0)
            m_wheels[i]->setLineHeight(places[i]->wheelLineHeight);
    }
    const AudienceWheelPictures pictures =
        audienceWheelPictures(m_profile.kind, m_wheels[0]->height(), m_wheels[1]->height());
    if (pictures.page > 0)
        m_wheels[0]->setPictureSize(pictures.page);
    if (pictures.panel > 0)
        m_wheels[1]->setPictureSize(pictures.panel);
    // A wheel whose line height the layout leaves alone shows its pictures
    // at their own size.
    for (std::size_t i = 0; i < 2; ++i)
        if (places[i]->wheelLineHeight == 0)
            m_wheels[i]->setLineHeight(m_wheels[i]->pictureSize());
}

void SecondScreenWindow::relayout()
{
    // Lotto lays out the grid first, bingo the numbers first.
    if (m_profile.kind == GameKind::Bingo) {
        layoutDisplays();
        layoutGrid();
    } else {
        layoutGrid();
        layoutDisplays();
    }
}

QColor SecondScreenWindow::gridPanelColour() const
{
    return PnlGlob->palette().color(QPalette::Window);
}

void SecondScreenWindow::layoutHalves()
{
    // The number panel takes half the grid page (a minimum width would stop
    // the window from shrinking). Shares, not pixels: the grid page is not
    // resized while the number page is shown, so its size may be stale.
    if (m_profile.kind == GameKind::Lotto)
        m_splitter->setSizes({50000, 50000});
    else // the grid on top, the number below
        m_splitter->setSizes({60000, 40000});
}

void SecondScreenWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_logos)
        m_logos->Update();
    layoutHalves();
}

bool SecondScreenWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager's own shows and hides (the program minimised and
    // given back) open and close no box: the draw window, modal, would be
    // taken for one as it comes back and the screen left under it.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous()
        && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // Its own menus open over it as they are: a flag change would hide
        // the window and close them at once.
        bool own = false;
        for (QWidget *p = w; p && !own; p = p->parentWidget())
            own = p == this;
        // Boxes, menus, and the pop-ups that stay on top (the winner alert).
        const bool box = !own && w->isWindow()
                         && (w->isModal() || w->windowType() == Qt::Popup
                             || (w->windowType() == Qt::Tool
                                 && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)));
        if (box && event->type() == QEvent::Show && isVisible() && !m_boxesOpen.contains(w)) {
            m_boxesOpen.append(w);
            lowerForBox();
            // The flag change maps this window afresh, which can put it over
            // the box: with no window manager (or one that stacks by mapping
            // order) the box stayed hidden, its modal loop waiting on it.
            QTimer::singleShot(0, w, [w] {
                if (w->isVisible())
                    w->raise();
            });
        } else if (event->type() == QEvent::Hide && m_boxesOpen.removeAll(w) > 0) {
            // Back on top once the event loop is back: a popup may hide while
            // its dialog, one of this window's children, is being destroyed,
            // and showing the window again would walk that half-gone child.
            QTimer::singleShot(0, this, [this] { raiseAfterBox(); });
        }
    }
    if (event->type() == QEvent::Resize) {
        if (watched == PnlCont)
            layoutGrid();
        else if (watched == TabSheet1 || watched == PnlGaucheNb)
            layoutDisplays();
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == PnlTextePE || (PnlTextePE_B && watched == PnlTextePE_B)) {
            bannerClick();
            return true;
        }
        // Its own cells only: the other audience screen watches the same events.
        const QVariant tag = watched->parent() == PnlGlob ? watched->property("tag") : QVariant();
        if (tag.isValid()) {
            cellClick(tag.toInt());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QColor SecondScreenWindow::cellColour(int number) const
{
    const QString caption = QString::number(number).rightJustified(2, u'0');
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        if (!m_cellInfo[i].letter && m_cellInfo[i].caption == caption)
            return m_cells[i]->palette().color(QPalette::Window);
    return {};
}

QString SecondScreenWindow::stripText() const
{
    return LblNumTirePE->text();
}

QString SecondScreenWindow::gaugeText() const
{
    return m_gauges[0]->value();
}

QString SecondScreenWindow::labelText() const
{
    return m_labels[0]->text();
}

int SecondScreenWindow::wheelIndex(int wheel) const
{
    return m_wheels[0]->itemIndex(wheel);
}

// --- Commands ------------------------------------------------------------------------

void SecondScreenWindow::drawNumberClick()
{
    // Nothing starts while a number is processed or automatic draws run.
    if (!m_draw || !m_draw->entryEnabled() || m_draw->automaticDraws().running())
        return;
    m_drawAction->setEnabled(false);
    m_draw->Button1Click();
    if (m_profile.kind == GameKind::Lotto)
        m_drawAction->setEnabled(true);
}

void SecondScreenWindow::cellClick(int tag)
{
    if (!m_draw || !m_draw->entryEnabled() || m_draw->automaticDraws().running())
        return;
    for (const AudienceCell &cell : m_cellInfo)
        if (cell.tag == tag && !cell.letter)
            m_draw->ZpnlTg01DblClick(cell.caption.toInt());
}

void SecondScreenWindow::closeScreenClick()
{
    if (m_draw && m_draw->BtnStrg)
        m_draw->BtnStrg->setEnabled(true);
    hide();
}

void SecondScreenWindow::helpClick()
{
    lowerForBox();
    if (isEnglish()) {
        TskMessageBox(
            0, QString(), QString(),
            QStringLiteral(
                " Using several screens during a draw\r\n"
                "                   [Multi-Screen Mode]\r\n"
                "----------------------------------------------------------------\r\n"
                "Beforehand, connect the screens and set them up.\r\n"
                "When starting a draw - Click the Multi Screens icon. A new window appears.\r\n"
                "Then move this new window to the right or the left to show it on the other "
                "screen.\r\n"
                "Drag the new floating window to one side or the other to see it appear on the 2nd "
                "screen ...\r\n"
                "-----------------------------------------------------------------\r\n"
                "To draw a number, click it on the grid\r\n"
                "Or through the menu, choose >> 'Draw a number."),
            QStringLiteral("The other options are organized near the main draw window."), 64);
    } else {
        TskMessageBox(
            0, QString(), QString(),
            QStringLiteral(" Utilisation de plusieurs écrans lors d'un tirage\r\n"
                           "                   [Mode Multi-Écrans]\r\n"
                           "----------------------------------------------------------------\r\n"
                           "Au préalable, brancher les écrans et faire les paramétrages.\r\n"
                           "Lors du lancement d'un tirage - Cliquer sur l'icone Multi Écrans. Une "
                           "nouvelle fenêtre apparait.\r\n"
                           "Puis décaler cette nouvelle fenêtre vers la droite ou la gauche pour "
                           "la faire apparaitre sur l'autre écran.\r\n"
                           "Il faut faire glisser la nouvelle fenêtre flottante d'un côté ou de "
                           "l'autre pour la voir apparaitre sur le 2eme écran ...\r\n"
                           "-----------------------------------------------------------------\r\n"
                           "Pour tirer un numéro, cliquer celui-ci sur la grille\r\n"
                           "Ou par le menu et choisir >> 'Tirer un numéro."),
            QStringLiteral(
                "Les autres options s'organisent auprès de la fenêtre principale du tirage."),
            64);
    }
    raiseAfterBox();
}

void SecondScreenWindow::bannerClick()
{
    lowerForBox();
    if (isEnglish())
        notices::information(
            QStringLiteral("Change text"),
            QStringLiteral("To change this text:\rReturn to the previous screen (Draw "
                           "screen)\rClick on the Permanent button and Permanent with grid"),
            this);
    else
        notices::information(
            QStringLiteral("Changer de texte"),
            QStringLiteral("Pour changer ce texte:\rRevenir sur l'écran précedent ( "
                           "Ecran du Tirage )\rCliquer sur le bouton Permanent et "
                           "Permanent avec grille"),
            this);
    raiseAfterBox();
}

// --- Show, hide, placement -----------------------------------------------------------

void SecondScreenWindow::followDrawWindow()
{
    // The draw window runs modal: tied to it, this window still takes the
    // operator's clicks (an untied one would be blocked like the rest).
    QWindow *own = windowHandle();
    QWindow *draw = m_draw ? m_draw->window()->windowHandle() : nullptr;
    if (own && own->transientParent() != draw)
        own->setTransientParent(draw);
}

void SecondScreenWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    followDrawWindow();
    m_logos->useDefaultFolders();
    captions();
    applyTheme();
    m_mode = audienceModeFromStored(stored("AffEcran2"));
    applyMode(false);
    m_labels[1]->setDesignPointSize(m_profile.leftLabelPoints);
    m_labels[0]->setDesignPointSize(m_profile.numberLabelPoints);
    m_style = audienceStyleFromStored(stored("AffDigits2"), stored("AffDigits_Stag2"));
    applyStyle(false);
    setBanner(stored("TxtHtPE"));

    const AudienceLatest a = audienceLatestAtShow(m_profile.kind, latestText());
    for (CounterLabel *label : m_labels)
        label->setText(a.labels);
    setGaugeValue(a.gauges);
    if (a.setWheels)
        for (WheelPicker *wheel : m_wheels) {
            wheel->setItemIndex(0, a.tens);
            wheel->setItemIndex(1, a.units);
        }
    // Bingo with no number yet leaves the ball and the wheels to its draw
    // window, which cleared them when it opened this window.
    if (m_draw && (a.present || m_profile.kind == GameKind::Lotto)) {
        if (!a.present)
            m_draw->stopWheelTimer();
        m_draw->AnimBalls(a.ball);
    }
    MajTiragepanel();
    restorePlacement();
    // The grid again once the window has settled: a few passes on the draw
    // clock, none of them waiting inside this handler.
    m_layoutSteps.cancel();
    m_layoutPasses = 0;
    for (int pause : audienceLayoutPauses(m_profile.kind)) {
        auto pass = [this] {
            ++m_layoutPasses;
            relayout();
        };
        if (pause == 0 && m_layoutSteps.isIdle())
            pass();
        else
            m_layoutSteps.add(pause, pass);
    }
}

void SecondScreenWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    m_steps.cancel();
    m_layoutSteps.cancel();
    // A reveal under way ends with the window: the draw window shows the number.
    for (CounterLabel *label : m_labels)
        label->setActive(false);
    if (auto stopped = std::exchange(m_counterStopped, {}))
        stopped();
    // The lotto screen takes its logos off when it is hidden (not minimised);
    // the bingo screen keeps them until it is shown again.
    if (m_profile.kind == GameKind::Lotto && !event->spontaneous())
        m_logos->Reset_Global();
    if (m_profile.saveOnHide && !event->spontaneous())
        savePlacement();
}

void SecondScreenWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void SecondScreenWindow::closeEvent(QCloseEvent *event)
{
    // Closing only hides: the window lives as long as the program.
    event->ignore();
    savePlacement();
    closeScreenClick();
}

QList<QRect> SecondScreenWindow::screenRects() const
{
    QList<QRect> rects;
    for (QScreen *screen : QGuiApplication::screens())
        rects << screen->availableGeometry();
    return rects;
}

void SecondScreenWindow::savePlacement()
{
    SettingsStore &store = SettingsStore::instance();
    const QRect r = (isMinimized() || isMaximized()) && normalGeometry().isValid()
                        ? normalGeometry()
                        : geometry();
    int state = 0;
    if (isMinimized())
        state = 1;
    else if (isMaximized())
        state = 2;
    store.writeInteger(m_profile.subKey, QStringLiteral("Width"), r.width());
    store.writeInteger(m_profile.subKey, QStringLiteral("Height"), r.height());
    store.writeInteger(m_profile.subKey, QStringLiteral("Left"), r.left());
    store.writeInteger(m_profile.subKey, QStringLiteral("Top"), r.top());
    store.writeInteger(m_profile.subKey, QStringLiteral("State"), state);
}

void SecondScreenWindow::restorePlacement()
{
    SettingsStore &store = SettingsStore::instance();
    QRect r = geometry();
    bool anyStored = false;
    auto read = [&](const char *name, int current) {
        qint32 value = current;
        // A value of another type or absent keeps the current one.
        if (store.readInteger(m_profile.subKey, QString::fromLatin1(name), value)
            != SettingsStore::Status::Ok)
            return current;
        anyStored = true;
        return int(value);
    };
    const QRect wanted(read("Left", r.left()), read("Top", r.top()), read("Width", r.width()),
                       read("Height", r.height()));
    if (!anyStored) {
        // Never placed yet: its size where the screen has room, and wholly on it.
        fitWindowToScreen(this);
    } else if (const std::optional<QRect> fitted =
                   fittedPlacement(wanted, screenRects(), windowFrameMargins(this))) {
        // A monitor unplugged since: the design place on the draw window's screen.
        setGeometry(*fitted);
    }
    const int state = read("State", 0);
    // State 1 opens normally: minimising the program hid the audience screen.
    if (state == 2)
        setWindowState(Qt::WindowMaximized);
    else
        setWindowState(Qt::WindowNoState);
}

// --- The ball ------------------------------------------------------------------------

void AudienceBall::setBall(const QImage &picture, int number)
{
    m_picture = picture;
    m_number = number;
    m_painted = QImage();
    update();
}

QImage AudienceBall::shown() const
{
    if (m_picture.isNull())
        return {};
    const int side = audienceBallSide(size());
    if (side <= 0)
        return {};
    if (m_painted.isNull() || qMax(m_painted.width(), m_painted.height()) != side) {
        const bool paintable = m_number == -1 || (m_number >= 1 && m_number <= 90);
        // Larger than the file: the same ball painted at this size, sharp.
        m_painted =
            paintable && side > qMax(m_picture.width(), m_picture.height())
                ? balls::paintBall(m_number, side)
                : m_picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return m_painted;
}

void AudienceBall::paintEvent(QPaintEvent *)
{
    const QImage image = shown();
    if (image.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2), image);
}

} // namespace draw
