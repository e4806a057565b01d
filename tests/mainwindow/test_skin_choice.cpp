/*
 * Tests how skin choices reach the main window: the stored skin number and name, the four skin
 * combo boxes, panel, title, link and tile colours, the application palette and the icon set
 * picked from the title bar. Skins are numbered from one and sit at combo index number minus one.
 * Colours are read from widget palettes after polishing, so whatever the style sets on polish is
 * counted. init clears the two sharedValues locks and resets the sandbox, and cleanup fails any
 * test that raised a notice.
 */
#include "vq_test.h"

#include "main_window_fixture.h"

#include "mainwindow/artwork.h"
#include "mainwindow/frame_bar.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tile_control.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "sales/direct_sale_window.h"
#include "shell/shared_values.h"
#include "shell/skin_manager.h"
#include "shell/skin_table.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace skins;

namespace {

// Reads a stored setting by its plain name.
QString setting(const char *name)
{
    return LectureRegistreTexte(QLatin1String(name));
}

// Polishes first so the style has set the palette; the const_cast is needed only because
// ensurePolished is not const. Gives the active colour of the role the widget fills its background
// with.
QColor background(const QWidget *w)
{
    const_cast<QWidget *>(w)->ensurePolished();
    return w->palette().color(QPalette::Active, w->backgroundRole());
}

// The text counterpart of background, read from the widget's foreground role.
QColor foreground(const QWidget *w)
{
    const_cast<QWidget *>(w)->ensurePolished();
    // The links of commands without a game are disabled: their enabled colour.
    return w->palette().color(QPalette::Active, w->foregroundRole());
}

// Renders the icon at one square size to an image, so two icons compare pixel by pixel.
QImage picture(const QIcon &icon, int size)
{
    return icon.pixmap(size, size).toImage();
}

} // namespace

class TestSkinChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    void init()
    {
        mwfixture::resetSandbox();
        // Both flags start false; one test sets BLC_SKS_IMP to lock the selectors.
        sharedValues().BLC_SKS_IMP = sharedValues().BLC_SKS_DES = false;
        m_notes = std::make_unique<RecordingNotifier>();
    }
    void cleanup()
    {
        // A notice from any test fails it, with every notice text joined by | in the message.
        QVERIFY2(m_notes->seen().isEmpty(), qPrintable(m_notes->texts().join(u'|')));
        m_notes.reset();
    }

    void firstStartShowsGreyOscuro()
    {
        auto w = mwfixture::makeWindow();
        // With nothing stored, start-up writes skin 14 under the name Grey Oscuro.
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("14"));
        QCOMPARE(setting("AppliPresNom"), QStringLiteral("Grey Oscuro"));
        for (QComboBox *box : {w->sSkinSelector1, w->sSkinSelector2})
            QCOMPARE(box->currentText(), QStringLiteral("Grey Oscuro"));
        QCOMPARE(background(w->PnlGlobOuv), QColor(0x474747));
        QCOMPARE(foreground(w->PnlTitre1), QColor(0x474747));
        QCOMPARE(foreground(w->PnlLienHaut1), QColor(0x474747));
        w->PresTilesColor();
        QCOMPARE(w->dxTileControl1->tileStartColour(QStringLiteral("Tile_Jouer")),
                 QColor(0x2D2D2D));
    }

    // Every skin, chosen in one selector or the other: stored, the other
    // lists follow, the four-step panel and the tiles take the preset and
    // every title and link stays readable.
    void everySkinRecoloursTheWindow()
    {
        auto w = mwfixture::makeWindow();
        const QList<QLabel *> titles = {w->PnlTitre1, w->PnlTitre2, w->PnlTitre3, w->PnlTitre4};
        const QList<QPushButton *> links = {w->PnlLienHaut1, w->PnlLienHaut2, w->PnlLienHaut3,
                                            w->PnlLienHaut4, w->PnlLienBas1,  w->PnlLienBas2,
                                            w->PnlLienBas3};
        // Odd skins are chosen through sSkinSelector1 and even ones through sSkinSelector2, so
        // both paths are exercised; row tags each failure with the skin's number and name.
        for (int n = 1; n <= kSkinCount; ++n) {
            const QByteArray row = QByteArray::number(n) + ' ' + names().at(n - 1).toUtf8();
            QComboBox *chooser = n % 2 ? w->sSkinSelector1 : w->sSkinSelector2;
            chooser->setCurrentIndex(n - 1);
            QVERIFY2(setting("AppliPresNv") == QString::number(n), row);
            QVERIFY2(setting("AppliPresNom") == names().at(n - 1), row);
            // Every skin combo box, looked up by object name, must follow to the same index.
            for (const char *name :
                 {"sSkinSelector1", "sSkinSelector2", "CbxHautSkins", "CbxSkinsComboBoxB"})
                QVERIFY2(w->findChild<QComboBox *>(QLatin1String(name))->currentIndex() == n - 1,
                         row);

            const Preset p = *preset(n);
            QVERIFY2(background(w->PnlGlobOuv) == p.panel, row);
            for (QLabel *title : titles) {
                // A preset with a valid title background paints the title panel; one without it
                // only sets the title's text colour.
                if (p.titleBackground.isValid())
                    QVERIFY2(background(title) == p.titleBackground, row);
                else
                    QVERIFY2(foreground(title) == p.titleFont, row);
                // Titles and links must reach a contrast ratio of at least 2.0; each link is
                // measured against its grandparent panel's background.
                QVERIFY2(contrastRatio(foreground(title), background(title)) >= 2.0, row);
            }
            for (QPushButton *link : links) {
                QVERIFY2(foreground(link) == p.linkFont, row);
                const QWidget *panel = link->parentWidget()->parentWidget();
                QVERIFY2(contrastRatio(foreground(link), background(panel)) >= 2.0, row);
            }
            for (const QString &tile : w->dxTileControl1->tileNames())
                QVERIFY2(w->dxTileControl1->tileStartColour(tile) == p.tiles, row);
            // The application-wide palette must match the skin's own palette in its Window colour.
            QVERIFY2(QApplication::palette().color(QPalette::Window)
                         == palette(n).color(QPalette::Window),
                     row);
        }
    }

    void pierreBleueColoursTheTitlePanels()
    {
        auto w = mwfixture::makeWindow();
        // Index 27 is skin 28, Pierre Bleue, whose preset paints the title panels.
        w->sSkinSelector1->setCurrentIndex(27);
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("28"));
        QCOMPARE(w->sSkinSelector2->currentText(), QStringLiteral("Pierre Bleue"));
        for (QLabel *title : {w->PnlTitre1, w->PnlTitre4}) {
            QCOMPARE(background(title), QColor(0x0000FF));
            QCOMPARE(foreground(title), QColor(Qt::black));
        }
        QCOMPARE(foreground(w->PnlLienBas3), QColor(0x0000FF));
        QCOMPARE(w->dxTileControl1->tileStartColour(QStringLiteral("Tile_Vente")),
                 QColor(0x565656));
    }

    void leavingBlackAppliesItsPresetFirst()
    {
        auto w = mwfixture::makeWindow();
        SkinManager &m = SkinManager::instance();
        // Another window (the draw window) switches the program to "Black".
        QVERIFY(m.setSkin(QStringLiteral("Black")));
        QCOMPARE(w->sSkinSelector1->currentText(), QStringLiteral("Black"));
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("3"));
        w->sSkinSelector1->setCurrentIndex(13); // a stray panel colour would show here
        // Filled only when beforeChange fires, by the handler connected below.
        QColor panelWhenLeaving;
        // The window's own handler runs first; this one sees what it left.
        const auto seen = connect(&m, &SkinManager::beforeChange, this,
                                  [&] { panelWhenLeaving = background(w->PnlGlobOuv); });
        // Index 13 left the program on Grey Oscuro, so this switch leaves Grey Oscuro.
        m.setSkin(QStringLiteral("Black"));
        QCOMPARE(panelWhenLeaving, QColor(0x474747)); // leaving Grey Oscuro: nothing first
        m.setSkin(QStringLiteral("Kodama"));
        QCOMPARE(panelWhenLeaving, QColor(0xB3BBC2)); // preset 3 before the new one
        disconnect(seen);
        // Kodama is stored as skin 17, and its panel colour shows once the switch ends.
        QCOMPARE(background(w->PnlGlobOuv), QColor(0x008000));
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("17"));
    }

    void switchOffLocksTheSelectorsOnlyAfterThePrintWindow()
    {
        auto w = mwfixture::makeWindow();
        w->sSkinSelector1->setCurrentIndex(20);
        // Switching off alone keeps the chosen skin, Agate at index 20, and leaves the selectors
        // enabled.
        SkinManager::instance().setActive(false);
        QCOMPARE(w->sSkinSelector2->currentText(), QStringLiteral("Agate"));
        QCOMPARE(background(w->PnlGlobOuv), QColor(0x7388C5));
        QVERIFY(w->sSkinSelector1->isEnabled());
        sharedValues().BLC_SKS_IMP = true;
        // Only with BLC_SKS_IMP set does switching off disable both selectors.
        SkinManager::instance().setActive(false);
        QVERIFY(!w->sSkinSelector1->isEnabled());
        QVERIFY(!w->sSkinSelector2->isEnabled());
    }

    // Fields that fix their own light background keep dark text on the dark
    // skin.
    void lightFieldsStayReadableOnBlack()
    {
        QVERIFY(SkinManager::instance().setSkin(QStringLiteral("Black")));
        TfrmVDir sale;
        sale.Edit1->ensurePolished();
        const QPalette pal = sale.Edit1->palette();
        // A stricter threshold, 4.5, applies to the edit's text against its base colour.
        QVERIFY(contrastRatio(pal.color(QPalette::Text), pal.color(QPalette::Base)) >= 4.5);
        // Sets Grey Oscuro back, because the SkinManager instance is shared with the tests after
        // this one.
        SkinManager::instance().setSkin(QStringLiteral("Grey Oscuro"));
    }

    void storedIconSetReachesEveryButton()
    {
        // Icon set 3 is stored before the window is built, so start-up must apply it.
        EcritureRegistre(QStringLiteral("ChoixIconesEcrPpal"), QStringLiteral("3"));
        auto w = mwfixture::makeWindow();
        QCOMPARE(setting("ChoixIconesEcrPpal"), QStringLiteral("3"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->sTitleBarItems[i]->isChecked(), i == 3);
        auto *list = dynamic_cast<TBarPanel_Visible *>(w->sFrameBar1->frame(0));
        QVERIFY(list);
        const QImage play3 = picture(artwork::playIcon(3, 28), 28);
        QCOMPARE(picture(list->btn1Frm->icon(), 28), play3);
        QCOMPARE(picture(list->btn2Frm->icon(), 28),
                 picture(artwork::commandIcon(QStringLiteral("✖"), 3, 28), 28));
        QCOMPARE(picture(w->BtnGrdJouer->icon(), 24),
                 picture(artwork::commandIcon(QStringLiteral("▶"), 3, 24), 24));

        // A tab changes every icon, the frames built before included.
        w->sFrameBar1->openItem(1);
        auto *recent = dynamic_cast<TBarPanel_AppStyle *>(w->sFrameBar1->frame(1));
        QVERIFY(recent);
        // Title bar item 1 picks icon set 1 and stores it as "1".
        w->sTitleBarItems[1]->click();
        QCOMPARE(setting("ChoixIconesEcrPpal"), QStringLiteral("1"));
        QCOMPARE(picture(list->btn1Frm->icon(), 28), picture(artwork::playIcon(1, 28), 28));
        QCOMPARE(picture(list->btn3Frm->icon(), 28),
                 picture(artwork::commandIcon(QStringLiteral("✎"), 1, 28), 28));
        QCOMPARE(picture(recent->SpBtnZlbl[4]->icon(), 16),
                 picture(artwork::commandIcon(QStringLiteral("▸"), 1, 16), 16));
        QCOMPARE(picture(w->btnBtnRpJouer->icon(), 32), picture(artwork::playIcon(1, 32), 32));
        QCOMPARE(picture(w->BtnHtNouveau->icon(), 32),
                 picture(artwork::commandIcon(QStringLiteral("✚"), 1, 32), 32));
        // Exactly one title bar item stays checked after the switch.
        QVERIFY(w->sTitleBarItems[1]->isChecked() && !w->sTitleBarItems[3]->isChecked());
        // Sets 3 and 4 share the play picture.
        QCOMPARE(picture(artwork::playIcon(2, 28), 28), play3);
        QVERIFY(picture(artwork::playIcon(1, 28), 28) != play3);
    }
};

VQ_TEST_MAIN(TestSkinChoice)
#include "test_skin_choice.moc"
