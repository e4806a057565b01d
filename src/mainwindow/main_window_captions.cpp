/*
 * Sets the main window's captions in two passes. MajCaption puts the program name on the window
 * and the title bar, and gives two draw actions their texts from the message table. MajCaptionNv
 * walks a fixed table that pairs caption numbers with a control name or a tab or frame-bar index,
 * and routes each caption by its target kind. Captions break lines with carriage returns, so most
 * are converted before they reach a widget. Names with no matching control are skipped without
 * notice. Fixed French texts and tile texts are set after the table, so they win over anything the
 * table gives the same controls.
 */
#include "mainwindow/frame_bar.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tile_control.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// How a caption is applied: Text sets a control's text or title, Tab renames a tab of
// sPageControl1, Note sets a command link's description, and FrameTitle sets a section title of
// sFrameBar1.
enum class Target { Text, Tab, Note, FrameTitle };

// number is the key into LgnC. The same number may appear more than once, as 1428 does for four
// skin-chooser labels.
struct CaptionEntry {
    int number;
    const char *control; // object name, or the tab / frame-bar title index
    // Defaults to Text, so most entries give only the number and the control.
    Target target = Target::Text;
};

// In the order the caption routine sets them.
const CaptionEntry kCaptions[] = {
    {51, "sLabelFX1"},
    {52, "0", Target::Tab},
    {53, "1", Target::Tab},
    {54, "BtnHtReedition"},
    {55, "BtnHtCreationCartes"},
    {56, "BtnHtJouer"},
    {57, "BtnHtDistribution"},
    {58, "BtnHtNouveau"},
    {59, "BtnHtVisualiser"},
    {60, "BtnHtMessageEcr"},
    {61, "2", Target::Tab},
    {62, "btnBtnSvgHaut"},
    {63, "BtnHautSauvegardeGlobale"},
    {64, "sGroupBox11"},
    {65, "RadioCodeBrActifYes"},
    {66, "RadioCodeBrActifNo"},
    {67, "BtnAideBc"},
    {68, "sWebLabel1"},
    {70, "sGroupBox13"},
    {71, "BtnTestEffetsGrille"},
    {72, "ChckBxEffetsEcran"},
    {73, "ChckBxEffetsSon"},
    {74, "3", Target::Tab},
    {75, "sGroupBox"},
    {76, "ChkBxCdeGauche"},
    {77, "ChkBxCdeHaut"},
    {78, "Gbx1"},
    {79, "RbtBtnsAffStandard"},
    {80, "RbtBtnsAffMenus"},
    {81, "RbtnIntermediaire"},
    {82, "sGroupBox7"},
    {83, "LblScreen"},
    {84, "BtnChangerDpiRect"},
    {85, "sGroupBox8"},
    {88, "sGroupBox10"},
    {89, "BtnPersonnalisationCartons"},
    {90, "sCheckBox1"},
    {91, "lblJeuSelection"},
    {92, "Zlbl0"},
    {93, "Zlbl1"},
    {94, "Zlbl2"},
    {95, "Zlbl3"},
    {96, "Zlbl5"},
    {97, "Zlbl4"},
    {98, "Zlbl6"},
    {99, "Zlbl7"},
    {100, "Zlbl8"},
    {101, "Zlbl9"},
    {102, "sGroupBox1"},
    {103, "BtnButton1"},
    {104, "sGroupBox2"},
    {105, "BtnButton2"},
    {106, "sGroupBox3"},
    {107, "BtnButton5"},
    {108, "sButton1"},
    {109, "sGroupBox4"},
    {110, "lblLabel1"},
    {111, "BtnButton4"},
    {112, "sGroupBox5"},
    {113, "BtnButton6"},
    {114, "BtnButton7"},
    {115, "sGroupBox6"},
    {116, "BtnButton3"},
    {117, "BtnButton8"},
    {118, "BtnButton9"},
    {119, "BtnOuvertAjout"},
    {120, "BtnREnommage"},
    {121, "BtnNvFichier"},
    {122, "BtnTestLect"},
    {123, "BtnTestModif"},
    {124, "BtnRecentRemZero"},
    {125, "sButton9"},
    {126, "BtnGrdCreation"},
    {127, "BtnGrdReedition"},
    {128, "BtnGrdVenteDist"},
    {129, "BtnGrdJouer"},
    {130, "BtnGrdManuel"},
    {131, "BtnCreerCartons"},
    {134, "PnlLienHaut2"},
    {135, "PnlLienBas2"},
    {136, "LblPresent2"},
    {137, "PnlTitre2"},
    {138, "PnlLienHaut3"},
    {139, "PnlLienBas3"},
    {140, "LblPresent3"},
    {141, "PnlTitre3"},
    {142, "PnlLienHaut4"},
    {143, "LblPresent4"},
    {144, "PnlTitre4"},
    {145, "PnlTitre1"},
    {146, "PnlLienHaut1"},
    {147, "PnlLienBas1"},
    {148, "LblPresent1"},
    {149, "sButton2"},
    {151, "irageAutomatique1"},
    {152, "iragemanuel1"},
    {153, "CreerPlanche90Num"},
    {154, "Visualiserlescartes1"},
    {155, "Crerunetombola1"},
    {156, "Creruneaffiche1"},
    {157, "PopupMenu2Item5"},
    {158, "Messagegrandcran1"},
    {159, "S2"},
    {160, "MenuImportExport"},
    {161, "Skinned2"},
    {162, "MenuVenteDirecte"},
    {163, "MenuAttribuerCarton"},
    {164, "MenuCartonsHJ"},
    {165, "S1"},
    {166, "MenuImpressListeCarte"},
    {167, "MenuListeRsultats1"},
    {168, "MenuImprAffiche"},
    {169, "MenuTombola"},
    {170, "Person_Carte_Menu"},
    {171, "Edt_Planche_90Num"},
    {172, "MenuSeparVisualMess"},
    {173, "MenuVisualCartes"},
    {174, "MenuMessEcran"},
    {175, "DecAide"},
    {177, "MenuAideMn"},
    {178, "N3"},
    {179, "MenuQuitterProgramme"},
    {180, "PmCreaAutom"},
    {181, "PmCreaAutomEdt"},
    {182, "N1"},
    {183, "PmCreaManuel"},
    {184, "N5"},
    {185, "PmCreaPlanches"},
    {186, "PmReeditCartes"},
    {187, "N2"},
    {188, "CrationPlanchede90Nuniques1"},
    {189, "PmEditionVteDirecte"},
    {190, "N4"},
    {191, "PmGererDist"},
    {192, "PmJouer"},
    {193, "C1"},
    {194, "N6"},
    {195, "V1"},
    {196, "G1"},
    {197, "N7"},
    {198, "R1"},
    {199, "N8"},
    {200, "J1"},
    {1419, "BtnGrdCreation", Target::Note},
    {1420, "BtnCreerCartons", Target::Note},
    {1421, "BtnGrdManuel", Target::Note},
    {1422, "BtnGrdReedition", Target::Note},
    {1423, "BtnGrdVenteDist", Target::Note},
    {1424, "BtnGrdJouer", Target::Note},
    {1425, "0", Target::FrameTitle},
    {1426, "1", Target::FrameTitle},
    {1427, "EdtCorrectifDpiLabel"},
    {1428, "CbxHautSkinsLabel"},
    {1428, "CbxSkinsComboBoxBLabel"},
    {1428, "sSkinSelector2Label"},
    {1428, "sSkinSelector1Label"},
};

// Captions break lines with a carriage return; widgets with a line feed.
QString forWidget(const QString &caption)
{
    // Each CR becomes an LF, so a CRLF pair turns into two line feeds, which shows as an empty
    // line.
    QString text = caption;
    text.replace(u'\r', u'\n');
    return text;
}

// A one-line caption broken at the space nearest its middle.
QString onTwoLines(const QString &text)
{
    // A caption that already has a line break is kept as it is.
    if (text.contains(u'\n'))
        return text;
    // Example: "Personnaliser les cartons" has 25 characters, so middle is 12. The spaces are at
    // 13 (distance 1) and 17 (distance 5), which gives "Personnaliser" and "les cartons". On a tie
    // the earlier space wins, because the test is strictly less.
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ' && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    // With no space at all, the text stays on one line.
    if (best < 0)
        return text;
    // The chosen space is dropped and the line feed takes its place.
    return text.left(best) + u'\n' + text.mid(best + 1);
}

// Only actions, buttons, labels and group boxes take a caption. Any other control found by name is
// left unchanged, and so are separator actions.
void setText(QObject *control, const QString &caption)
{
    const QString text = forWidget(caption);
    if (auto *action = qobject_cast<QAction *>(control)) {
        if (!action->isSeparator())
            action->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
        box->setTitle(text);
    }
}

} // namespace

// Lgn reads the message table, while MajCaptionNv uses LgnC. The two draw actions are looked up by
// name and skipped when absent. MajCaptionNv's entries 151 and 152 name the same two actions.
void TfrmMain::MajCaption()
{
    const SharedValues &v = sharedValues();
    setWindowTitle(v.STR_NOM_PROG);
    sTitleBarCaption->setText(v.STR_NOM_PROG);
    sTitleBarItem5->setText(v.STR_NOM_PROG);
    if (auto *a = findChild<QAction *>(QStringLiteral("irageAutomatique1")))
        a->setText(Lgn(282));
    if (auto *a = findChild<QAction *>(QStringLiteral("iragemanuel1")))
        a->setText(Lgn(283));
}

void TfrmMain::MajCaptionNv()
{
    // Entries are applied in table order, so when two entries reach the same control, the later
    // one wins.
    for (const CaptionEntry &e : kCaptions) {
        const QString caption = LgnC(e.number);
        const QString control = QLatin1String(e.control);
        switch (e.target) {
        case Target::Tab:
            // Tab entries hold the tab index as text, which toInt turns into a number ("0" gives
            // 0).
            sPageControl1->setTabText(control.toInt(), forWidget(caption));
            break;
        case Target::FrameTitle:
            // Frame-bar titles get the raw caption, without the line-break conversion.
            sFrameBar1->setItemCaption(control.toInt(), caption);
            break;
        case Target::Note:
            // A note goes to the link's description line, beneath its main text. Links that are
            // not found are skipped.
            if (auto *link = findChild<QCommandLinkButton *>(control))
                link->setDescription(forWidget(caption));
            break;
        case Target::Text:
            // findChild searches all descendants, so nested controls are reached as well.
            if (QObject *target = findChild<QObject *>(control))
                setText(target, caption);
            break;
        }
    }

    // Texts the caption table does not hold.
    btnBtnRpJouer->setToolTip(QStringLiteral("Jouer - Lancer un tirage"));
    btnBtnRpSuppr->setToolTip(QStringLiteral("Supprimer le jeu"));
    btnBtnRpRenom->setToolTip(QStringLiteral("Renommer le jeu"));
    // Tile texts, keyed by tile name and text index. One tile can carry several texts:
    // Tile_CreerAuto has indexes 1 and 4.
    const struct {
        const char *tile;
        int index;
        const char *text;
    } tiles[] = {
        {"Tile_CreerAuto", 1, "CRÉER UN JEU AUTOMATIQUE"},
        {"Tile_CreerAuto", 4, "Ensuite, Editez des cartes  >>"},
        {"Tile_CreerMan", 1, "CRÉER UN JEU MANUEL"},
        {"Tile_CreerMan", 3, "Vous disposez déjà de cartes ..."},
        {"Tile_EditerCarte", 1, "CRÉER ET ÉDITER DES CARTES"},
        {"Tile_REEditerCarte", 1, "RÉÉDITION DE CARTES"},
        {"Tile_Vente", 1, "VENTES DIRECTES"},
        {"Tile_Distribuer", 1, "DISTRIBUTION - PRÉ VENTES"},
        {"Tile_Jouer", 1, "JOUER - LANCER UN TIRAGE"},
        {"Tile_Jouer", 4, "Tirage numéros et résultats"},
    };
    // fromUtf8 keeps the accented capitals of these literals.
    for (const auto &t : tiles)
        dxTileControl1->setTileText(QLatin1String(t.tile), t.index, QString::fromUtf8(t.text));
    // These texts are set after the table, so a table entry for the same control would be
    // overwritten here.
    ChckBxAutreCartes->setText(QStringLiteral("> Autres grilles"));
    GbxEditResultat->setTitle(QStringLiteral("Édition résultats"));
    LblPrintResults->setText(QStringLiteral(
        "L'enregistrement des résultats est automatique, celui-ci est consultable et "
        "éditable en permanence ..."));
    ChckBxEditRes->setText(QStringLiteral("Aperçu - En fin tirage"));
    RbtnTuiles->setText(QStringLiteral("Tuiles"));
    // The display page holds its groups side by side on a laptop's screen.
    BtnPersonnalisationCartons->setText(onTwoLines(BtnPersonnalisationCartons->text()));
}
