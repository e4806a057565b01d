// The card view of the draw window: the lotto card panel under the grid with
// its large view, and the bingo card and pattern page.
#include "draw/bingo_card_page.h"
#include "draw/card_owner.h"
#include "draw/card_panel.h"
#include "draw/card_view_window.h"
#include "draw/draw_window.h"
#include "platform/notices.h"
#include "printing/page_document.h"
#include "printing/preview_pane.h"
#include "shell/texts.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace draw {

// Bingo gets a page document in a preview pane and returns early. For bingo, PnlFondCom and AGR
// therefore stay null, and for lotto m_cardPage stays null; the null checks in the methods below
// rely on this.
void DrawWindow::buildCardView()
{
    Panel6->setEnabled(true);
    auto *v = new QVBoxLayout(Panel6);
    v->setContentsMargins(0, 0, 0, 0);
    if (kind() == GameKind::Bingo) {
        m_cardPage = new PageDocument(this);
        setUpBingoPage(*m_cardPage);
        PrintPreview1 = new PreviewPane(Panel6);
        PrintPreview1->setThumbnailsVisible(false);
        PrintPreview1->setPageTabsVisible(false);
        PrintPreview1->setDocument(m_cardPage);
        PrintPreview1->setZoomState(ZoomState::WholePage);
        v->addWidget(PrintPreview1);
        connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
        return;
    }
    // Lotto branch: the card panel fills Panel6, and AGR is placed on it as its side button.
    PnlFondCom = new CardPanel(CardHost::DrawWindow, Panel6);
    v->addWidget(PnlFondCom);
    AGR = new QPushButton(QStringLiteral("⤢"), PnlFondCom);
    AGR->setAutoDefault(false);
    AGR->setFixedSize(24, 24);
    // Its hint comes with the window's captions.
    AGR->setObjectName(QStringLiteral("AGR"));
    // AGR's object name has to match the AGR entry of kLottoCaptionHints, or the button gets no
    // tool tip.
    PnlFondCom->setSideButton(AGR);
    connect(AGR, &QPushButton::clicked, this, [this] { AGRClick(); });
    connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
    // After a splitter drag the panel is resized, and the card kept in
    // Str_VoirClickB2_AffichagePE, or the placeholder, is drawn again.
    connect(sSplitter4, &QSplitter::splitterMoved, this, [this] {
        PnlFondComResize();
        TestDonnees();
    });
}

void DrawWindow::showClickedCard(int box, const QString &number)
{
    // This check runs before RechercheVal reads the game file named by m_engine.nomf().
    if (!QFileInfo(m_engine.nomf()).isFile()) {
        // The game file went away during the draw: say so rather than show
        // nothing for the card clicked.
        notices::information(Lgn(302), Lgn(313) + u'\r' + Lgn(312), this);
        return;
    }
    const QString card = RechercheVal(m_engine.nomf(), number);
    // An empty result leaves the current view as it is.
    if (card.isEmpty())
        return;
    if (kind() == GameKind::Lotto)
        VoirClickB2(card);
    else if (box != 5) // the bingo window has no fifth box
        VoirClick(card);
}

// --- Lotto ------------------------------------------------------------------------

void DrawWindow::VoirClickB2(const QString &MaCarte)
{
    if (!PnlFondCom || MaCarte.isEmpty())
        return;
    // The card is kept here so that TestDonnees can draw the same card again after a resize.
    Str_VoirClickB2_AffichagePE = MaCarte;
    PnlFondCom->showCells(markedCells(MaCarte, m_engine.sl(), darkCardTheme()));
}

void DrawWindow::RetranscrireNumVide(const QString &MaCarte)
{
    if (PnlFondCom)
        PnlFondCom->showCells(plainCells(MaCarte));
}

void DrawWindow::TestDonnees()
{
    // This draws either the last card shown or, when none is kept, kPlaceholderCard without marks.
    if (!Str_VoirClickB2_AffichagePE.isEmpty())
        VoirClickB2(Str_VoirClickB2_AffichagePE);
    else
        RetranscrireNumVide(QString::fromLatin1(kPlaceholderCard));
}

void DrawWindow::TestDonneesVide()
{
    // Clearing the kept card means a later TestDonnees draws the placeholder, and AGRClick passes
    // an empty card.
    Str_VoirClickB2_AffichagePE.clear();
    RetranscrireNumVide(QString::fromLatin1(kPlaceholderCard));
}

void DrawWindow::PnlFondComResize()
{
    if (PnlFondCom)
        PnlFondCom->PnlFondComResize();
}

// Resets the lotto view: the panel size, the kept card and Panel12.
void DrawWindow::Button13Click()
{
    PnlFondComResize();
    TestDonneesVide();
    Panel12->clear();
}

void DrawWindow::Button14Click()
{
    Button13Click();
}

// Opens the large view on the kept card, which is empty after TestDonneesVide. m_cardViewHook is
// passed on to showCardView along with it.
void DrawWindow::AGRClick()
{
    showCardView(this, Str_VoirClickB2_AffichagePE, m_engine.sl(), m_cardViewHook);
}

// --- Bingo ------------------------------------------------------------------------

void DrawWindow::VoirClick(const QString &MaCarte)
{
    if (m_cardPage)
        draw::VoirClick(*m_cardPage, MaCarte, m_engine.sl());
}

void DrawWindow::VoirClickPP()
{
    if (!m_cardPage)
        return;
    // A false result from the page helper gives the "no winning model selected" message.
    if (!draw::VoirClickPP(*m_cardPage, {m_engine.NPTA(), m_engine.StPTA()},
                           {m_engine.NPTB(), m_engine.StPTB()}))
        notices::box(QApplication::applicationDisplayName(),
                     frEn(QStringLiteral("Pas de modèle gagnant en sélection."),
                          QStringLiteral("No winning model selected.")),
                     NoticeIcon::None, Ok, NoButton, this);
}

// Button8 is connected only in the bingo branch of buildCardView.
void DrawWindow::Button8Click()
{
    VoirClickPP();
}

} // namespace draw
