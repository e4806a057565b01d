/*
 * Tests of the main window. Each test builds a fresh window whose applied-DPI reader reports 96,
 * so results do not depend on the machine's display. The tests drive its buttons, boxes and
 * handlers, then check widget state and the settings read back by name. init deletes the settings
 * file and the special folder and resets the first-call state, so every test starts from defaults.
 * cleanup fails any test during which a notice was recorded.
 */
#include "vq_test.h"

#include "mainwindow/frame_bar.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tile_control.h"
#include "mainwindow/winner_alert.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;

    std::unique_ptr<TfrmMain> makeWindow()
    {
        auto w = std::make_unique<TfrmMain>();
        w->setAppliedDpiReader([] { return std::optional<int>(96); });
        return w;
    }

    // Reads a stored setting back as text, by its name.
    static QString setting(const char *name) { return LectureRegistreTexte(QLatin1String(name)); }

private slots:
    void init()
    {
        QFile::remove(SettingsStore::defaultPath());
        QDir(GetSpecialFolderPath()).removeRecursively();
        // Without this reset, only the first test would run the first-call path of initialisation.
        MainInitialisation::resetFirstCall();
        m_notes = std::make_unique<RecordingNotifier>();
    }
    void cleanup()
    {
        // A shown notice fails the test, and the message lists the notice texts joined by '|'.
        QVERIFY2(m_notes->seen().isEmpty(), qPrintable(m_notes->texts().join(u'|')));
        m_notes.reset();
    }

    // With no stored settings, the first show picks the tiles layout and writes "T". It also
    // writes the left bar as "O" and ticks its box.
    void firstShowRestoresTilesAndTheLeftBar()
    {
        auto w = makeWindow();
        w->FormShow();
        QCOMPARE(w->shownLayout(), QChar(u'T'));
        QVERIFY(w->RbtnTuiles->isChecked());
        QCOMPARE(setting("AffBtnStdMen"), QStringLiteral("T"));
        QCOMPARE(setting("BarreCdeGauche"), QStringLiteral("O"));
        QVERIFY(w->ChkBxCdeGauche->isChecked());
        // An absent top bar stays absent and hidden.
        QVERIFY(!ExisteValeurRegistre(QStringLiteral("BarreCdeHaut")));
        QVERIFY(w->spnlPanelCentreHt->isHidden());
        QVERIFY(w->GbxEditResultat->isHidden());
        // An applied DPI of 96 gives 100. dpiCorrection shows 144 giving 150, so the value is the
        // applied DPI as a percentage of 96.
        QCOMPARE(sharedValues().DPI_INT, 100);
        QCOMPARE(w->LblScreen->text(), Lgn(645) + QStringLiteral("100"));
        QVERIFY(w->EdtCorrectifDpi->isEnabled());
        QCOMPARE(w->sFrameBar1->openIndex(), 0);
    }

    void storedLayoutAndBarsAreShown_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("top");
        // Each row pairs a layout letter with a top-bar value, covering all four layouts and both
        // "O" and "F".
        QTest::newRow("standard") << "S"
                                  << "O";
        QTest::newRow("menus") << "M"
                               << "F";
        QTest::newRow("intermediate") << "I"
                                      << "O";
        QTest::newRow("tiles") << "T"
                               << "F";
    }
    void storedLayoutAndBarsAreShown()
    {
        QFETCH(QString, layout);
        QFETCH(QString, top);
        EcritureRegistre(QStringLiteral("AffBtnStdMen"), layout);
        EcritureRegistre(QStringLiteral("BarreCdeHaut"), top);
        auto w = makeWindow();
        w->FormShow();
        QCOMPARE(QString(w->shownLayout()), layout);
        // The top panel is hidden only for "F", and the box is ticked only for "O".
        QCOMPARE(w->spnlPanelCentreHt->isHidden(), top == QLatin1String("F"));
        QCOMPARE(w->ChkBxCdeHaut->isChecked(), top == QLatin1String("O"));
        // Showing writes the stored value back unchanged.
        QCOMPARE(setting("BarreCdeHaut"), top);
    }

    // An unknown letter keeps the layout the window had before the show, and the stored "Z" is not
    // overwritten.
    void unknownStoredLayoutChangesNothing()
    {
        EcritureRegistre(QStringLiteral("AffBtnStdMen"), QStringLiteral("Z"));
        auto w = makeWindow();
        const QChar before = w->shownLayout();
        w->FormShow();
        QCOMPARE(w->shownLayout(), before);
        QCOMPARE(setting("AffBtnStdMen"), QStringLiteral("Z"));
    }

    void optionHandlersStoreTheirSettings()
    {
        auto w = makeWindow();
        w->FormShow();

        // Each layout radio stores its letter at once, and the shown layout follows without
        // another show.
        w->RbtBtnsAffMenus->click();
        QCOMPARE(setting("AffBtnStdMen"), QStringLiteral("M"));
        QCOMPARE(w->shownLayout(), QChar(u'M'));
        w->RbtnIntermediaire->click();
        QCOMPARE(setting("AffBtnStdMen"), QStringLiteral("I"));
        w->RbtBtnsAffStandard->click();
        QCOMPARE(setting("AffBtnStdMen"), QStringLiteral("S"));
        QCOMPARE(w->shownLayout(), QChar(u'S'));

        // The first show stored the left bar as "O", so this click turns it off. The top bar was
        // absent, so its click turns it on and shows its panel.
        w->ChkBxCdeGauche->click();
        QCOMPARE(setting("BarreCdeGauche"), QStringLiteral("F"));
        w->ChkBxCdeHaut->click();
        QCOMPARE(setting("BarreCdeHaut"), QStringLiteral("O"));
        QVERIFY(!w->spnlPanelCentreHt->isHidden());

        // The barcode radios exclude each other, and the choice goes to both the setting and the
        // shared value.
        w->RadioCodeBrActifNo->click();
        QCOMPARE(setting("RgUtilsCodeBarreYN"), QStringLiteral("N"));
        QCOMPARE(sharedValues().Utils_Code_Barre_YN, QStringLiteral("N"));
        QVERIFY(!w->RadioCodeBrActifYes->isChecked());
        w->RadioCodeBrActifYes->click();
        QCOMPARE(setting("RgUtilsCodeBarreYN"), QStringLiteral("Y"));
        QVERIFY(!w->RadioCodeBrActifNo->isChecked());

        const std::pair<QCheckBox *, const char *> boxes[] = {
            {w->ChckBxEffetsEcran, "StrRegAnimCPEcran"},
            {w->ChckBxAutreCartes, "StrRegAnimCPEcran_B"},
            {w->ChckBxEffetsSon, "StrRegAnimCPLcSon"},
            {w->ChckBxEditRes, "StrRegLancApercuResultat"},
        };
        // Each click must change the stored value, and the new value must match the tick as "Y" or
        // "N", whatever the starting state.
        for (const auto &[box, name] : boxes) {
            const QString before = setting(name);
            box->click();
            QVERIFY2(setting(name) != before, name);
            QCOMPARE(setting(name), box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        }
    }

    void dpiCorrection()
    {
        auto w = makeWindow();
        // Set before FormShow so the show reads 144, which gives 150 (144 / 96 = 1.5).
        w->setAppliedDpiReader([] { return std::optional<int>(144); });
        w->FormShow();
        QCOMPARE(sharedValues().DPI_INT, 150);
        QCOMPARE(w->EdtCorrectifDpi->text(), QStringLiteral("150"));
        // Text that is not a number falls back to 100 when applied.
        w->EdtCorrectifDpi->setText(QStringLiteral("abc"));
        w->BtnChangerDpiRect->click();
        QCOMPARE(sharedValues().DPI_INT, 100);
        w->EdtCorrectifDpi->setText(QStringLiteral("175"));
        w->BtnChangerDpiRect->click();
        QCOMPARE(sharedValues().DPI_INT, 175);
        // The edit is limited to three characters, so 175 fits.
        QCOMPARE(w->EdtCorrectifDpi->maxLength(), 3);

        // A scaling that can't be read.
        w->setAppliedDpiReader([] { return std::optional<int>(); });
        // With no readable scaling, DPI falls back to 100, the label gives a fixed recommendation
        // and the edit is disabled.
        w->FormShow();
        QCOMPARE(sharedValues().DPI_INT, 100);
        QCOMPARE(w->LblScreen->text(), QStringLiteral("Valeur recommandée : 100"));
        QVERIFY(!w->EdtCorrectifDpi->isEnabled());
    }

    void testAlertShowsAWinnerPicture()
    {
        auto w = makeWindow();
        // The chooser is fixed so the picture index can be checked.
        w->setPictureChooser([] { return 2; });
        w->BtnTestEffetsGrille->click();
        auto *alert = dynamic_cast<WinnerAlert *>(w->lastAlert());
        QVERIFY(alert);
        QCOMPARE(alert->caption(), QStringLiteral("CARTE GAGNANTE - GRILLE COMPLÈTE"));
        QCOMPARE(alert->pictureIndex(), 2);
        QCOMPARE(alert->size(), QSize(510, 530));
        // The opacity is 220 out of 255, compared with a tolerance for the float conversion.
        QVERIFY(qAbs(alert->windowOpacity() - 220.0 / 255.0) < 0.01);
        alert->close();
    }

    void captions()
    {
        auto w = makeWindow();
        QCOMPARE(w->windowTitle(), Lgn(0));
        QCOMPARE(w->sPageControl1->tabText(0), LgnC(52));
        // The radio caption has its carriage returns turned into line breaks.
        QCOMPARE(w->RbtBtnsAffStandard->text(), LgnC(79).replace(u'\r', u'\n'));
        QCOMPARE(w->BtnGrdJouer->description(), LgnC(1424));
        QCOMPARE(w->sFrameBar1->itemCaption(1), LgnC(1426));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Zlbl4"))->text(), LgnC(97));
        // The four skin labels share one caption.
        for (const char *label : {"CbxHautSkinsLabel", "CbxSkinsComboBoxBLabel",
                                  "sSkinSelector1Label", "sSkinSelector2Label"})
            QCOMPARE(w->findChild<QLabel *>(QLatin1String(label))->text(), LgnC(1428));
        QCOMPARE(w->findChild<QAction *>(QStringLiteral("irageAutomatique1"))->text(), LgnC(151));
        QCOMPARE(w->dxTileControl1->tileText(QStringLiteral("Tile_CreerMan"), 1),
                 QStringLiteral("CRÉER UN JEU MANUEL"));
        QCOMPARE(w->dxTileControl1->tileText(QStringLiteral("Tile_CreerMan"), 3),
                 QStringLiteral("Vous disposez déjà de cartes ..."));
        QCOMPARE(w->sLabelFX1->text(), sharedValues().STR_NM_SITE);
        // The message-table part alone.
        w->MajCaption();
        QCOMPARE(w->findChild<QAction *>(QStringLiteral("iragemanuel1"))->text(), Lgn(283));
    }

    // Until an opener is set for Button8Click, the play controls and the play tile are disabled.
    void commandsWithoutAWindowAreDisabled()
    {
        auto w = makeWindow();
        QVERIFY(!w->BtnButton2->isEnabled());
        QVERIFY(!w->dxTileControl1->isTileEnabled(QStringLiteral("Tile_Jouer")));
        QVERIFY(!w->findChild<QAction *>(QStringLiteral("PmJouer"))->isEnabled());
        // The menus under the buttons need no window.
        QVERIFY(w->BtnHtNouveau->isEnabled());

        int runs = 0;
        // Setting the opener must enable every control bound to the command.
        w->commands().setOpener(MainCommand::Button8Click, [&runs] { ++runs; });
        for (QObject *c : w->commands().controls(MainCommand::Button8Click))
            if (auto *b = qobject_cast<QAbstractButton *>(c))
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        w->BtnButton2->click();
        w->BtnGrdJouer->click();
        w->PnlLienHaut4->click();
        w->findChild<QAction *>(QStringLiteral("J1"))->trigger();
        // A button, a command link, a link panel and a menu action each run the opener once,
        // giving 4.
        QCOMPARE(runs, 4);
        QVERIFY(w->dxTileControl1->isTileEnabled(QStringLiteral("Tile_Jouer")));
        // Bound everywhere the layouts offer it: buttons, link, tile, menus.
        QCOMPARE(w->commands().controls(MainCommand::Button8Click).size(), 9);
    }

    // The intermediate layout sizes its block from the container. A width of 1000 gives a block
    // 899 wide and tiles (900 - 60) / 4 = 210 wide. The second tile then starts at 12 + 210 + 12 =
    // 234.
    void intermediateBlockFollowsItsContainer()
    {
        auto w = makeWindow();
        w->RbtnIntermediaire->click();
        w->PnlContOuv->resize(1000, 700);
        w->PnlContOuvResize();
        QCOMPARE(w->PnlGlobOuv->width(), 899);
        QCOMPARE(w->PnlGlobOuv->height(), w->ZpnlTg01->height() + 24);
        QCOMPARE(w->ZpnlTg01->width(), (900 - 60) / 4);
        QCOMPARE(w->ZpnlTg02->x(), 12 + 210 + 12);
        QVERIFY(sharedValues().Haut_Fixe_LiensEcrPal > 0);
        QCOMPARE(w->PnlLienHaut2->y(), w->PnlLienHaut1->y());
        QCOMPARE(w->PnlLienBas3->y(), w->PnlLienBas1->y());
    }

    // The default skin is stored as "14" and sets the sale tile's colour. Picking index 27 stores
    // "28", one above the index, with its name. It also moves the second selector and recolours
    // the tile.
    void skinChoiceIsStoredAndColoursTheTiles()
    {
        auto w = makeWindow();
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("14"));
        w->PresTilesColor();
        QCOMPARE(w->dxTileControl1->tileStartColour(QStringLiteral("Tile_Vente")),
                 QColor(0x2D, 0x2D, 0x2D));
        w->sSkinSelector1->setCurrentIndex(27); // "Pierre Bleue"
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("28"));
        QCOMPARE(setting("AppliPresNom"), QStringLiteral("Pierre Bleue"));
        QCOMPARE(w->sSkinSelector2->currentIndex(), 27);
        QCOMPARE(w->dxTileControl1->tileStartColour(QStringLiteral("Tile_Vente")),
                 QColor(0x56, 0x56, 0x56));
    }
};

VQ_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
