/*
 * Builds the two panels shown in the side bar: one holds the game list above a row of three
 * command buttons, the other a column of recent-game link buttons with a clear button below. Both
 * use the same palette-based style sheet, so they follow the current skin. Both take their icons
 * from the icon set stored in the setting ChoixIconesEcrPpal. The list panel divides its row's
 * width among its three buttons again whenever the row or the panel is resized.
 */
#include "mainwindow/game_list_frames.h"

#include "mainwindow/artwork.h"
#include "platform/settings_store.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString frameStyle()
{
    // Palette colours, so that the frames follow the skin.
    return QStringLiteral(R"(
#ListBox1 { background: palette(base); border: 1px solid palette(mid); border-radius: 3px;
    padding: 2px; font-size: 10pt; }
#ListBox1::item { padding: 5px 6px; border-bottom: 1px solid palette(alternate-base);
    color: palette(text); }
#ListBox1::item:selected { background: palette(highlight); color: palette(highlighted-text); }
#ListBox1::item:hover:!selected { background: palette(alternate-base); }
#spnl1 { background: transparent; }
#spnl1 QToolButton { background: palette(base); border: 1px solid palette(mid); border-radius: 3px; }
#spnl1 QToolButton:hover { background: palette(alternate-base); border-color: palette(highlight); }
#spnl1 QToolButton:disabled { background: palette(window); }
QPushButton[recentLink="true"] { border: none; background: transparent; text-align: left;
    color: palette(link); padding: 5px 4px; }
QPushButton[recentLink="true"]:hover { text-decoration: underline; }
#SpBtnRemZero { border: 1px solid palette(mid); border-radius: 3px; background: palette(base);
    padding: 5px 10px; color: palette(text); }
#SpBtnRemZero:hover { background: palette(alternate-base); border-color: palette(highlight); }
)");
}

// The icon set the user chose for the main window (0 to 3).
int iconSet()
{
    // A missing or non-numeric setting gives 0 from toInt, and any value outside 0 to 3, such as
    // 7, also falls back to 0.
    const int set = LectureRegistreTexte(QStringLiteral("ChoixIconesEcrPpal")).toInt();
    return set >= 0 && set <= 3 ? set : 0;
}

QToolButton *frameButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    // The 28-pixel icon size matches the size applyIconSet requests for these buttons.
    b->setIconSize(QSize(28, 28));
    b->setToolTip(hint);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(40);
    return b;
}

} // namespace

TBarPanel_Visible::TBarPanel_Visible(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TBarPanel_Visible"));
    setStyleSheet(frameStyle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);

    ListBox1 = new GameListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Liste des jeux actifs"));
    // Sorting stays off so that row numbers keep the order in which the names are added.
    ListBox1->setSortingEnabled(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // CustomContextMenu makes the list emit customContextMenuRequested instead of showing a
    // default menu.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(ListBox1, 1);

    spnl1 = new QWidget(this);
    spnl1->setObjectName(QStringLiteral("spnl1"));
    // Without WA_StyledBackground a plain QWidget ignores the style sheet's background for #spnl1.
    spnl1->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(spnl1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    btn1Frm = frameButton(spnl1, "btn1Frm", QStringLiteral("Jouer - Lancer un tirage"));
    btn2Frm = frameButton(spnl1, "btn2Frm", QStringLiteral("Supprimer le jeu"));
    btn3Frm = frameButton(spnl1, "btn3Frm", QStringLiteral("Renommer le jeu"));
    for (QToolButton *b : {btn1Frm, btn2Frm, btn3Frm})
        row->addWidget(b);
    row->addStretch(1);
    column->addWidget(spnl1);
    // The panel hidden when the frame took its size has none of its own
    // until it is shown: the buttons follow the panel, not only the frame.
    spnl1->installEventFilter(this);
    applyIconSet(iconSet());
}

void TBarPanel_Visible::applyIconSet(int set)
{
    btn1Frm->setIcon(artwork::playIcon(set, 28));
    btn2Frm->setIcon(artwork::commandIcon(QStringLiteral("✖"), set, 28));
    btn3Frm->setIcon(artwork::commandIcon(QStringLiteral("✎"), set, 28));
}

void TBarPanel_Visible::FrameResize()
{
    // The 18 is the three 6-pixel gaps between the buttons and the trailing stretch, so a
    // 300-pixel row gives (300 - 18) / 3 = 94 per button. A zero-width hidden panel gives w <= 0,
    // and the widths stay as they were.
    const int w = (spnl1->width() - 18) / 3;
    if (w <= 0)
        return;
    for (QToolButton *b : {btn1Frm, btn2Frm, btn3Frm})
        b->setFixedWidth(w);
}

bool TBarPanel_Visible::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == spnl1 && event->type() == QEvent::Resize)
        FrameResize();
    // The base result is returned, so the resize still reaches spnl1 itself.
    return QWidget::eventFilter(watched, event);
}

void TBarPanel_Visible::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // The callback runs after the base handling, for presses that reach the panel itself.
    if (onFrameClick)
        onFrameClick();
}

void TBarPanel_Visible::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FrameResize();
}

TBarPanel_AppStyle::TBarPanel_AppStyle(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TBarPanel_AppStyle"));
    setStyleSheet(frameStyle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(0);

    sImage1 = new QLabel(this);
    sImage1->setObjectName(QStringLiteral("sImage1"));
    sImage1->setAlignment(Qt::AlignHCenter);
    column->addWidget(sImage1);
    column->addSpacing(6);

    // One link button is made per entry of SpBtnZlbl, and its recentLink property is what the
    // style sheet's QPushButton[recentLink="true"] rules match.
    for (int slot = 0; slot < int(SpBtnZlbl.size()); ++slot) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("SpBtnZlbl%1").arg(slot));
        b->setProperty("recentLink", true);
        b->setFlat(true);
        b->setIconSize(QSize(16, 16));
        b->setCursor(Qt::PointingHandCursor);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        SpBtnZlbl[slot] = b;
        column->addWidget(b);
    }
    column->addSpacing(10);
    SpBtnRemZero = new QPushButton(QStringLiteral("Effacer la liste / Erase List"), this);
    SpBtnRemZero->setObjectName(QStringLiteral("SpBtnRemZero"));
    SpBtnRemZero->setCursor(Qt::PointingHandCursor);
    // Left alignment keeps the clear button at its own width instead of spanning the column.
    column->addWidget(SpBtnRemZero, 0, Qt::AlignLeft);
    // The final stretch pushes the image and the buttons to the top.
    column->addStretch(1);
    applyIconSet(iconSet());
}

void TBarPanel_AppStyle::applyIconSet(int set)
{
    sImage1->setPixmap(artwork::commandIcon(QStringLiteral("↺"), set, 40).pixmap(40, 40));
    // All link buttons share one icon, built once for the chosen set.
    const QIcon linkIcon = artwork::commandIcon(QStringLiteral("▸"), set, 16);
    for (QPushButton *b : SpBtnZlbl)
        b->setIcon(linkIcon);
}
