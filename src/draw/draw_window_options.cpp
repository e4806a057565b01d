// The draw window's set-up, its option controls, display styles, animation
// timers and grids.
#include "draw/draw_window.h"

#include "draw/grid_presentation_window.h"
#include "games/partner_logo_file.h"
#include "platform/settings_store.h"
#include "shell/progress_dialog.h"
#include "shell/skin_table.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>

namespace draw {

// Values are kept per game kind, so a lotto window and a bingo window read and write separate
// stored options.
QString DrawWindow::option(DrawOption o) const
{
    return readOption(kind(), o);
}

void DrawWindow::setOption(DrawOption o, const QString &value)
{
    writeOption(kind(), o, value);
}

// --- Set-up ----------------------------------------------------------------------

void DrawWindow::setUpWindow()
{
    // While this flag is up, RedimStrGrd resizes the grid but stores no window or panel sizes, so
    // the resizes set-up makes are never saved; it drops again at the end.
    m_settingUp = true;
    const bool bingo = kind() == GameKind::Bingo;
    Tfrmgauge &gauge = frmgauge();
    // The progress gauge is stepped only for lotto, and only when it is already showing; it is
    // hidden again at the end of set-up.
    const bool progress = !bingo && gauge.isVisible();

    // Starts from the default look; lotto reads its stored look just below, while bingo reads it
    // only after the stored display style is applied.
    m_look = GridLook{};
    m_wheelTimer->stop();

    // The decorated-style menu items are made only on the first set-up, so setting up again adds
    // no duplicate "Style" entries; each item carries its index and calls TestClick with it.
    if (mis.isEmpty()) {
        for (int i = 0; i < kDecoratedStyleCount; ++i) {
            QAction *item = D1->addAction(QStringLiteral("Style ") + QString::number(i + 1));
            item->setData(i);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, i] { TestClick(i); });
            mis.append(item);
        }
    }
    m_announcer.rearm();
    MajCaptionNv();
    MajCaptionB();
    if (progress)
        gauge.setStepText(frEn(QStringLiteral("Préparation Écran - Tirage"),
                               QStringLiteral("Screen Preparation - Draw")));

    m_places.showNoNumber();
    m_engine.TAA.clear();

    fillGrid();

    m_gridFontSize = readGridFontSize(kind(), defaultGridFontSize(kind()));
    if (!bingo) {
        m_look = readGridLook(kind());
        applyGridFont();
    }
    // The window is resized only when restoredSize yields a size; the panel width it gives is the
    // grid column width placeColumns aims for.
    const RestoredSize restored =
        restoredSize(kind(), option(DrawOption::Pnl3W), option(DrawOption::FrmTirW),
                     option(DrawOption::FrmTirH), width());
    if (restored.window)
        resize(*restored.window);
    m_panel3Width = restored.panel3Width;
    m_columnsFollowWindow = true;
    placeColumns();

    m_pleinEcr = option(DrawOption::PleinEcr);
    // Panel6 gets its minimum height and the top pane the rest, but never under 200: at a height
    // of 700 with a minimum of 150 the sizes are 550 and 150, at 250 they are 200 and 150.
    sSplitter4->setSizes(
        {qMax(200, sSplitter4->height() - Panel6->minimumHeight()), Panel6->minimumHeight()});
    applyFlagPairs();

    PageControl1->setCurrentWidget(TabSheet1);
    // The window opens on the normal page, so the screen state is "N" whatever PleinEcr holds.
    EtEcrNGPE = QStringLiteral("N");

    // The number places before the first number.
    struct LabelStart {
        NumberPage page;
        int lotto, bingo;
    };
    // Design point sizes per page, lotto then bingo: for example, the grid page uses 350 for lotto
    // and 300 for bingo.
    for (const LabelStart &s :
         {LabelStart{NumberPage::Normal, 200, 140}, LabelStart{NumberPage::Grid, 350, 300},
          LabelStart{NumberPage::FullScreen, 450, 450}}) {
        CounterLabel *label = m_places.place(s.page).label;
        label->setDesignPointSize(bingo ? s.bingo : s.lotto);
        // The full-screen label keeps whatever text it has; the other two show a placeholder until
        // a number is drawn.
        if (s.page != NumberPage::FullScreen)
            label->setCurrentText(bingo ? QStringLiteral("XXX") : QStringLiteral("XX"));
        // Lotto resets the gauge on all three pages, bingo only on the normal page.
        if (!bingo || s.page == NumberPage::Normal)
            m_places.place(s.page).gauge->setValue(QStringLiteral("00"));
    }
    refreshPictures();

    SevenSegColor();
    if (progress)
        gauge.setPosition(80);

    // The stored display style is applied before the drawn column's style and, for bingo, before
    // the grid look is read.
    applyStoredStyle();
    applyDrawnColumnStyle(option(DrawOption::LbTirageAnime));
    if (bingo) {
        m_look = readGridLook(kind());
        applyGridFont();
    }
    if (progress)
        gauge.setStepText(
            frEn(QStringLiteral("Fin de la préparation"), QStringLiteral("End of preparation")));

    const QString chrono = option(DrawOption::Lt_Aff_TimerChrono);
    // An empty value or "Y" shows the chronometer; any other stored value hides it, matching what
    // Image3Click writes.
    DxTimer->setVisible(chrono.isEmpty() || chrono == QLatin1String("Y"));

    // The logo folders as every other window names them; none without a
    // data home (never folders at the filesystem's root).
    const QString iniFolder = partnerLogoIniFolder();
    const QString pictureFolder = partnerLogoPictureFolder();
    Chem_INI = iniFolder.isEmpty() ? QString() : iniFolder + u'/';
    Fich_INI = IniLogoJeuName(m_engine.Recup_Nom_Cbx_Tirage);
    Chem_PICP = pictureFolder.isEmpty() ? QString() : pictureFolder + u'/';
    m_logos->setFolders(Chem_INI, Chem_PICP);
    // Set after the logo folders and before the banner, so setUpBanner already sees them.
    m_listAlignment = drawnListAlignment(option(DrawOption::CentrageColTir));
    setUpBanner();
    if (progress)
        gauge.hide();
    m_settingUp = false;
}

void DrawWindow::applyFlagPairs()
{
    struct Pair {
        DrawOption option;
        QRadioButton *first, *second;
        bool firstIsDefault;
    };
    // Each stored flag checks one button of its pair; the click handlers store "O" for the first
    // button and "N" for the second, and firstIsDefault is handed to flagPairState for it to
    // choose by.
    const Pair pairs[4] = {{DrawOption::SonTirNm, RadioButton1, RadioButton2, true},
                           {DrawOption::LectNm, RadioButton3, RadioButton4, false},
                           {DrawOption::AnimCpt, RadioButton5, RadioButton6, true},
                           {DrawOption::PleinEcr, RadioButton7, RadioButton8, false}};
    for (const Pair &p : pairs) {
        switch (flagPairState(option(p.option), p.firstIsDefault)) {
        case FlagPair::First:
            p.first->setChecked(true);
            break;
        case FlagPair::Second:
            p.second->setChecked(true);
            break;
        // Leaves both buttons as they are.
        case FlagPair::Neither:
            break;
        }
    }
}

// The style comes from AffDigits, and the decorated variant's index from AffDigits_Stag; for a
// decorated style the matching menu item is checked again after setStyleChecks cleared them all.
void DrawWindow::applyStoredStyle()
{
    const QString stored = option(DrawOption::AffDigits);
    const DisplayStyle style = displayStyleFromStored(stored);
    const int decorated = decoratedStyleIndex(option(DrawOption::AffDigits_Stag));
    m_places.applyStyle(style, decorated);
    setStyleChecks(style);
    if (style == DisplayStyle::Decorated)
        mis[decorated]->setChecked(true);
    if (style == DisplayStyle::Plain && kind() == GameKind::Bingo)
        SevenSegColor();
    if (style == DisplayStyle::Balls) {
        AnimBalls(-1);
        // For bingo an empty stored value that yields Balls is written back as "B", so the choice
        // is stored explicitly from then on.
        if (kind() == GameKind::Bingo && stored.isEmpty())
            setOption(DrawOption::AffDigits, QStringLiteral("B"));
    }
}

// "N" shows the plain list, empty or "O" shows the animated grid, and any other value changes
// neither the widgets nor the menu checks.
void DrawWindow::applyDrawnColumnStyle(const QString &stored)
{
    if (stored == QLatin1String("N")) {
        ListBox1->show();
        StringGridTIRS->hide();
        PmLBNormal->setChecked(true);
        PmLBAnim->setChecked(false);
    } else if (stored.isEmpty() || stored == QLatin1String("O")) {
        ListBox1->hide();
        StringGridTIRS->show();
        PmLBNormal->setChecked(false);
        PmLBAnim->setChecked(true);
    }
}

// --- Option controls ---------------------------------------------------------------

void DrawWindow::RadioButton1Click()
{
    setOption(DrawOption::SonTirNm, QStringLiteral("O"));
}

void DrawWindow::RadioButton2Click()
{
    setOption(DrawOption::SonTirNm, QStringLiteral("N"));
}

void DrawWindow::RadioButton3Click()
{
    setOption(DrawOption::LectNm, QStringLiteral("O"));
}

void DrawWindow::RadioButton4Click()
{
    setOption(DrawOption::LectNm, QStringLiteral("N"));
}

void DrawWindow::RadioButton5Click()
{
    setOption(DrawOption::AnimCpt, QStringLiteral("O"));
    // Starts the mirror timer; RadioButton6 does not stop it, but TimerTimer does nothing while
    // RadioButton5 is unchecked.
    m_mirrorTimer->start();
}

void DrawWindow::RadioButton6Click()
{
    setOption(DrawOption::AnimCpt, QStringLiteral("N"));
}

void DrawWindow::RadioButton7Click()
{
    setOption(DrawOption::PleinEcr, QStringLiteral("O"));
    // The remembered value and screen state "PE" let TimerTimer and the number places follow the
    // full-screen page without reading the store again.
    m_pleinEcr = QStringLiteral("O");
    EtEcrNGPE = QStringLiteral("PE");
}

void DrawWindow::RadioButton8Click()
{
    setOption(DrawOption::PleinEcr, QStringLiteral("N"));
    m_pleinEcr = QStringLiteral("N");
    EtEcrNGPE = QStringLiteral("N");
}

void DrawWindow::PmLBAnimClick()
{
    ListBox1->hide();
    StringGridTIRS->show();
    setOption(DrawOption::LbTirageAnime, QStringLiteral("O"));
    PmLBNormal->setChecked(false);
    PmLBAnim->setChecked(true);
}

void DrawWindow::PmLBNormalClick()
{
    ListBox1->show();
    StringGridTIRS->hide();
    setOption(DrawOption::LbTirageAnime, QStringLiteral("N"));
    PmLBNormal->setChecked(true);
    PmLBAnim->setChecked(false);
}

void DrawWindow::Image3Click()
{
    // Stores "N" when the chronometer is being hidden and "Y" when shown, the two values set-up
    // reads.
    const bool shown = !DxTimer->isHidden();
    DxTimer->setVisible(!shown);
    setOption(DrawOption::Lt_Aff_TimerChrono, shown ? QStringLiteral("N") : QStringLiteral("Y"));
}

void DrawWindow::Button3Click()
{
    const int size = steppedGridFontSize(kind(), m_gridFontSize, false);
    // When the step gives back the same size, nothing is stored or redrawn.
    if (size == m_gridFontSize)
        return;
    m_gridFontSize = size;
    writeGridFontSize(kind(), size);
    applyGridFont();
}

void DrawWindow::Button4Click()
{
    const int size = steppedGridFontSize(kind(), m_gridFontSize, true);
    if (size == m_gridFontSize)
        return;
    m_gridFontSize = size;
    writeGridFontSize(kind(), size);
    applyGridFont();
}

// --- Display styles ------------------------------------------------------------------

void DrawWindow::setStyleChecks(DisplayStyle style)
{
    // Kept in the order styleMenuPosition counts from; exactly one of the five is checked, and all
    // decorated items are unchecked, so callers showing a decorated style must check its item
    // afterwards.
    const QAction *items[5] = {TxtNumTirNormal, D1->menuAction(), TxtNumTirDigits, TxtAffBalls,
                               Txt_Wheel_Pick};
    for (int i = 0; i < 5; ++i)
        const_cast<QAction *>(items[i])->setChecked(i == styleMenuPosition(style));
    for (QAction *item : std::as_const(mis))
        item->setChecked(false);
}

void DrawWindow::TxtNumTirNormalClick()
{
    m_places.applyStyle(DisplayStyle::Counter);
    setStyleChecks(DisplayStyle::Counter);
    setOption(DrawOption::AffDigits, QStringLiteral("N"));
}

void DrawWindow::TxtNumTirDigitsClick()
{
    m_places.applyStyle(DisplayStyle::Plain);
    SevenSegColor();
    setStyleChecks(DisplayStyle::Plain);
    setOption(DrawOption::AffDigits, QStringLiteral("O"));
}

// Stored codes per style: "N" counter, "O" plain, "S" decorated with its index in AffDigits_Stag,
// "B" balls, "W" wheel.
void DrawWindow::TestClick(int tag)
{
    // Out-of-range tags are ignored, so nothing is applied or stored for them.
    if (tag < 0 || tag >= kDecoratedStyleCount)
        return;
    m_places.applyStyle(DisplayStyle::Decorated, tag);
    setStyleChecks(DisplayStyle::Decorated);
    if (tag < mis.size())
        mis[tag]->setChecked(true);
    setOption(DrawOption::AffDigits, QStringLiteral("S"));
    setOption(DrawOption::AffDigits_Stag, QString::number(tag));
}

void DrawWindow::TxtAffBallsClick()
{
    m_places.applyStyle(DisplayStyle::Balls);
    setStyleChecks(DisplayStyle::Balls);
    setOption(DrawOption::AffDigits, QStringLiteral("B"));
}

void DrawWindow::Txt_Wheel_PickClick()
{
    m_places.applyStyle(DisplayStyle::Wheel);
    setStyleChecks(DisplayStyle::Wheel);
    setOption(DrawOption::AffDigits, QStringLiteral("W"));
}

void DrawWindow::AnimBalls(int NumAff)
{
    m_places.AnimBalls(NumAff, EtEcrNGPE);
}

void DrawWindow::SevenSegColor()
{
    m_places.SevenSegColor(skins::storedSkinNumber());
}

// --- Animation timers ------------------------------------------------------------------

void DrawWindow::startNumberTimers()
{
    m_mirrorTimer->start();
    // The audience screen keeps a style of its own, which may be the roulette.
    const QString second = LectureRegistreTexte(
        kind() == GameKind::Bingo ? QStringLiteral("UAffDigits2") : QStringLiteral("AffDigits2"));
    // The wheel timer runs when either this window or the audience screen shows the wheel.
    if (m_places.style() == DisplayStyle::Wheel || second == QLatin1String("W"))
        m_wheelTimer->start();
}

void DrawWindow::stopNumberTimers()
{
    m_mirrorTimer->stop();
    m_wheelTimer->stop();
}

void DrawWindow::TimerTimer()
{
    // Mirrors only while RadioButton5 is checked.
    if (!RadioButton5->isChecked())
        return;
    // The number is copied from the full-screen page when "Oui" is checked, else from the normal
    // page; with PleinEcr "P" it comes from the grid page if ChkAffGrlNum is checked, otherwise
    // from the full-screen page.
    NumberPage source = RadioButton7->isChecked() ? NumberPage::FullScreen : NumberPage::Normal;
    if (m_pleinEcr == QLatin1String("P"))
        source = ChkAffGrlNum->isChecked() ? NumberPage::Grid : NumberPage::FullScreen;
    m_places.mirror(m_places.place(source).label->currentText(), EtEcrNGPE);
}

void DrawWindow::TimerWTimer()
{
    m_places.spinWheels(EtEcrNGPE, m_wheelStep);
}

void DrawWindow::Timer2Timer()
{
    Label11->setText(nextArrowCaption(Label11->text()));
}

void DrawWindow::DelSuppTimer()
{
    // Stops itself, so entry is re-enabled once per start of the timer.
    m_releaseTimer->stop();
    setEntryEnabled(true);
}

// --- Grids ---------------------------------------------------------------------------

QColor DrawWindow::gridCellColour(int row, int column) const
{
    const QTableWidgetItem *item = StringGrid1->item(row, column);
    // Cell text is padded to two digits to match the drawn list's keys: "7" becomes "07"; an empty
    // cell gives an empty key.
    const QString key = item ? item->text().rightJustified(2, u'0') : QString();
    // For bingo, column 0 is passed as fixed, whatever its text.
    const bool fixed = kind() == GameKind::Bingo && column == 0;
    return numberCellColour(kind(), !m_gridSl.isEmpty(), fixed,
                            cellState(key, m_gridSl, m_gridLast), m_look);
}

QColor DrawWindow::drawnColumnRowColour(int row) const
{
    const QTableWidgetItem *item = StringGridTIRS->item(row, 0);
    // Only the last two characters count, then padded: "x12" gives "12", "5" gives "05".
    const QString key = item ? item->text().right(2).rightJustified(2, u'0') : QString();
    return drawnColumnColour(!m_gridSl.isEmpty(), cellState(key, m_gridSl, m_gridLast));
}

void DrawWindow::fillDrawnColumn()
{
    // Both the plain list and the animated grid get the same drawn numbers, so switching between
    // them needs no refill; the table owns the items it is given.
    const QStringList &sl = m_engine.sl();
    ListBox1->clear();
    ListBox1->addItems(sl);
    StringGridTIRS->setRowCount(int(sl.size()));
    for (int i = 0; i < sl.size(); ++i) {
        auto *item = new QTableWidgetItem(sl.at(i));
        StringGridTIRS->setItem(i, 0, item);
    }
}

void DrawWindow::applyGridFont()
{
    QFont f(shownFontName(m_look.fontName));
    f.setPointSize(m_gridFontSize);
    f.setBold(m_look.bold);
    StringGrid1->setFont(f);
    // Repaints the cells with the new font at once.
    StringGrid1->viewport()->update();
}

void DrawWindow::setGridDialogHook(std::function<void(TFrmStrL &)> hook)
{
    m_gridDialogHook = std::move(hook);
}

void DrawWindow::BtnStrgClick()
{
    {
        TFrmStrL dialog(kind(), this);
        if (m_gridDialogHook)
            m_gridDialogHook(dialog);
        else
            dialog.exec();
        // The look changes only when the dialog was validated.
        if (dialog.validated())
            m_look = dialog.look();
    }
    // Redraws the grid around the last drawn number, when there is one.
    if (m_engine.resultrdm() > 0)
        majStrGrdTir(numberText(m_engine.resultrdm()));
    // The font size is read back even when the dialog was not validated, with the dialog's own
    // default.
    m_gridFontSize = readGridFontSize(kind(), dialogDefaultFontSize(kind()));
    applyGridFont();
}

void DrawWindow::placeColumns()
{
    QList<int> widths = sSplitter1->sizes();
    if (widths.size() != 3)
        return;
    // From the same widths at each size the window takes while it opens (and
    // whenever it comes back to the normal page): the splitter would share
    // out each change of size by itself, and each opening would end elsewhere.
    const int total = widths[0] + widths[1] + widths[2];
    widths[0] = kind() == GameKind::Bingo ? 175 : 178; // the list column's design width
    // The grid column gives way to the number column's least width, so that
    // the splitter never shrinks the list column to make room.
    const QWidget *numbers = sSplitter1->widget(2);
    const int numbersLeast =
        qMax(100, qMax(numbers->minimumWidth(), numbers->minimumSizeHint().width()));
    // Example: total 1000, bingo list 175, number column's least width 100 and m_panel3Width 500
    // give 175, 500 and 325; with a total of 250 the grid width would be negative and becomes 0.
    widths[1] = qMax(0, qMin(m_panel3Width, total - widths[0] - numbersLeast));
    widths[2] = total - widths[0] - widths[1];
    sSplitter1->setSizes(widths);
}

void DrawWindow::RedimStrGrd()
{
    if (!StringGrid1 || StringGrid1->rowCount() == 0)
        return;
    const int rows = StringGrid1->rowCount(), columns = StringGrid1->columnCount();
    QSize cell = numberGridCellSize(kind(), Panel3->size(), rows, columns);
    // Never past the grid's own area, and clear of the two buttons floating over its right-hand
    // edge.
    const QSize room = StringGrid1->maximumViewportSize();
    // Four thirds of the button width, in whole pixels: a button 30 wide keeps 40 free.
    const int buttons = (BtnMltEcr->width() / 3) * 4;
    // Example: a viewport of 640 by 400 with 40 kept free, 10 columns and 9 rows caps the cells at
    // 60 by 44.
    cell = cell.boundedTo(QSize((room.width() - buttons) / columns, room.height() / rows));
    for (int r = 0; r < rows; ++r)
        StringGrid1->setRowHeight(r, qMax(8, cell.height()));
    for (int c = 0; c < columns; ++c)
        StringGrid1->setColumnWidth(c, qMax(8, cell.width()));

    // Sizes are stored only after the window was first shown and outside set-up; a maximized
    // window stores its normal size, so it reopens unmaximized at that size.
    if (m_shownOnce && !m_settingUp) {
        const QSize window =
            isMaximized() && normalGeometry().isValid() ? normalGeometry().size() : size();
        m_settingsWriter.set(optionName(kind(), DrawOption::FrmTirW),
                             QString::number(window.width()));
        m_settingsWriter.set(optionName(kind(), DrawOption::FrmTirH),
                             QString::number(window.height()));
        m_settingsWriter.set(optionName(kind(), DrawOption::Pnl3W),
                             QString::number(Panel3->width()));
    }

    if (kind() == GameKind::Lotto)
        PnlGaucheNb->setMinimumWidth(TabSheet3->width() / 2);
    layOutNumberPlaces();
}

void DrawWindow::layOutNumberPlaces()
{
    const std::pair<NumberPage, QWidget *> areas[3] = {{NumberPage::Normal, NumberArea},
                                                       {NumberPage::FullScreen, Panel20},
                                                       {NumberPage::Grid, PnlGaucheNb}};
    for (const auto &[page, area] : areas) {
        const NumberPlace &p = m_places.place(page);
        const PlaceGeometry g = numberPlaceGeometry(kind(), page, area->size(), area->width(), 0);
        // The label fills the whole area when the computed geometry gives it no rectangle.
        p.label->setGeometry(g.label.isEmpty() ? area->rect() : g.label);
        p.gauge->setGeometry(g.gauge);
        p.wheel->setGeometry(g.wheel);
        if (g.wheelLineHeight)
            p.wheel->setLineHeight(g.wheel.height() / 3);
        // The ball view always covers the whole area of its page.
        p.ball->setGeometry(area->rect());
    }
    // Wheel pictures are picked only after every wheel has its new size.
    m_places.pickWheelPictures();
}

} // namespace draw
