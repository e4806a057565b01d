/*
 * Builds a fixed-size borderless dialog that holds a card panel and a close button pinned to its
 * top-right corner. It fills the panel with the card's cells marked against the drawn numbers, and
 * when shown it centres itself over the outermost window of its opener. showCardView is the entry
 * point: it refuses a blank card with a notice; otherwise it fills the dialog and runs it modally
 * or hands it to the supplied runner.
 */
#include "draw/card_view_window.h"

#include "draw/card_panel.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QScreen>

namespace draw {

TZCartePnl::TZCartePnl(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1053, 561);
    setObjectName(QStringLiteral("TZCartePnl"));
    PnlFondCom = new CardPanel(CardHost::CardView, this);
    PnlFondCom->setGeometry(rect());
    BtnClose = new QPushButton(QStringLiteral("✕"), this);
    BtnClose->setFixedSize(50, 50);
    QFont big = BtnClose->font();
    big.setPointSize(18);
    BtnClose->setFont(big);
    BtnClose->setAutoDefault(false);
    BtnClose->setToolTip(frEn(QStringLiteral("Fermer"), QStringLiteral("Close")));
    // Closing through reject makes exec() return QDialog::Rejected.
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    placeCloseButton();
}

void TZCartePnl::placeCloseButton()
{
    BtnClose->move(width() - BtnClose->width(), 0);
    // raise keeps the button above the panel, which is created first and covers the whole dialog.
    BtnClose->raise();
}

void TZCartePnl::ReceptionAffichage(const QString &CsvChaineNumCarte,
                                    const QStringList &TslNumTires)
{
    PnlFondCom->PnlFondComResize();
    RetranscrireNum(CsvChaineNumCarte, TslNumTires);
}

void TZCartePnl::RetranscrireNum(const QString &MaCarte, const QStringList &NumTires)
{
    PnlFondCom->showCells(markedCells(MaCarte, NumTires, darkCardTheme()));
}

void TZCartePnl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the main window (the top-level window of the opener).
    QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    // Climbs through each parent's window so that a dialog opened from another dialog centres on
    // the outermost window, not on its direct opener.
    while (over && over->parentWidget())
        over = over->parentWidget()->window();
    const QRect around =
        over ? over->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    // An invalid rectangle (no opener and no screen) leaves the position to the window system.
    if (around.isValid())
        move(around.center() - rect().center());
}

void TZCartePnl::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The panel is laid out again each time the dialog becomes the active window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        PnlFondCom->PnlFondComResize();
}

void TZCartePnl::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PnlFondCom->setGeometry(rect());
    placeCloseButton();
}

void showCardView(QWidget *parent, const QString &card, const QStringList &drawn,
                  const std::function<void(TZCartePnl &)> &show)
{
    // A card of only whitespace counts as no card selected.
    if (card.trimmed().isEmpty()) {
        notices::box(
            QApplication::applicationDisplayName(),
            frEn(QStringLiteral("Pas de carte en sélection."), QStringLiteral("No card selected.")),
            NoticeIcon::None, Ok, NoButton, parent);
        return;
    }
    TZCartePnl view(parent);
    view.ReceptionAffichage(card, drawn);
    if (show)
        show(view);
    else
        view.exec();
}

} // namespace draw
