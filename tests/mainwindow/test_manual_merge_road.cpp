/*
 * An end-to-end test of a manual lotto game typed on two PCs and merged. A modal runner replaces
 * each window's modal run and drives it by class name, so one click on the main window's manual
 * button plays the whole road. Two games are created and cards typed, Salle B is extracted to a
 * temporary folder under another station identity, and it is integrated back. Both games are
 * merged into a new one. The test then checks which windows opened and in what order, the reported
 * conflict, the origin column, and that the merged game is listed and holds the typed cards.
 */
#include "vq_test.h"

#include "draw/draw_preparation.h"
#include "games/card_record.h"
#include "games/fusion_exchange_windows.h"
#include "games/game_file.h"
#include "games/manual_card_rules.h"
#include "games/manual_games_window.h"
#include "games/manual_merge_window.h"
#include "main_window_fixture.h"
#include "mainwindow/game_list.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "shell/shared_values.h"

#include <QCommandLinkButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Cards typed into a manual lotto game at their own slots.
void typeCards(const QString &path, std::initializer_list<int> numbers)
{
    // Every card number in `numbers` is written with the same cells. The fourteen even slots of
    // the 27 are filled with i / 3 * 10 + 1 + i % 3: slot 0 gives 1, slot 4 gives 12 and slot 26
    // gives 83.
    const ManualCardProfile &lotto = ManualCardProfile::forLotto();
    GameFile file(path);
    QVERIFY(file.open(GameFile::Mode::ReadWrite));
    QStringList cells(27, QString());
    for (int i : {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26})
        cells[i] = QString::number(i / 3 * 10 + 1 + i % 3);
    CardEntryTexts texts;
    texts.date = QStringLiteral("01/12/2026 20:00:00");
    for (int n : numbers)
        QCOMPARE(ChargFinCreaUnitMod(lotto, file, n, cellsText(lotto, cells), texts),
                 CardWrite::Written);
}

// Returns the first top-level row at or after `from` whose column 1 equals `name`, or -1. `from`
// finds a second row with the same name.
int rowOf(const QTreeWidget *list, const QString &name, int from = 0)
{
    for (int i = from; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == name)
            return i;
    return -1;
}

} // namespace

// The road of a manual game typed on two PCs: typed, extracted, brought back
// in, merged, then offered to the draw.
class TestManualMergeRoad : public QObject {
    Q_OBJECT

private slots:
    void typedOnTwoPcsMergedAndDrawn()
    {
        mwfixture::resetSandbox();
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        RecordingNotifier notes;
        QTemporaryDir usb;
        const QString games = mwfixture::gamesFolder() + u'/';
        // Kept so the station identity can be restored after the extraction is faked as another
        // PC's.
        const QString ownId = stationIdentity();
        QStringList opened;
        QStringList errors;
        QStringList origins;

        // Windows open inside one another here: the hub opens the merge window, which opens the
        // extraction and integration windows. The recorded class names give the order.
        windowopeners::setModalRunner([&](QWidget &window, const QString &className) {
            opened << className;
            if (className == u"TFrmCreaTirMan") {
                auto &hub = dynamic_cast<TFrmCreaTirMan &>(window);
                hub.show();
                for (const char *name : {"Salle A", "Salle B"}) {
                    hub.EdtNomTirageManuel->setText(QString::fromUtf8(name));
                    hub.Button1->click();
                }
                // Card 125 is typed in both games, so the merge has one conflict to report.
                typeCards(games + "Salle A.dat", {1, 2, 125});
                typeCards(games + "Salle B.dat", {125, 300});
                hub.BtnLancementFusion->click();
            } else if (className == u"TFrmFusionTirage") {
                auto &merge = dynamic_cast<TFrmFusionTirage &>(window);
                merge.show();
                QVERIFY(merge.RadB_Loto->isChecked());
                QTreeWidget *list = merge.sListView1;
                const int b = rowOf(list, "Salle B.dat");
                merge.sListview1Click(list->topLevelItem(b));
                merge.BtnLanctExtraction->click();
                // Salle B is selected again before integrating, since the extraction acts on the
                // selection.
                merge.sListview1Click(list->topLevelItem(b));
                merge.BtnLanctIntegration->click();
                // After integration a second "Salle B.dat" row lies below the local one, and it is
                // the external copy that is merged.
                const int external = rowOf(list, "Salle B.dat", b + 1);
                QVERIFY(external > b);
                merge.sListview1Click(list->topLevelItem(rowOf(list, "Salle A.dat")));
                merge.sListview1Click(list->topLevelItem(external));
                merge.EdtNomNouveauTirage->setText(QStringLiteral("Salle complète"));
                merge.BtnLanctFusion->click();
                errors = merge.errorLines();
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    origins << list->topLevelItem(i)->text(0);
            } else if (className == u"TAAExtraireFRM") {
                auto &out = dynamic_cast<TAAExtraireFRM &>(window);
                out.show();
                QCOMPARE(out.LblNomFichierSelectionLW->text(), QStringLiteral("Salle B.dat"));
                out.chooseFolder = [&usb](QWidget *) { return usb.path(); };
                out.BtnParcourirExtraction->click();
                // Extracted as the other PC would have done it.
                sharedValues().STR_ID_POSTE =
                    QStringLiteral("ffffffff-0000-4000-8000-00000000000b");
                out.BtnTerminerExtraction->click();
                sharedValues().STR_ID_POSTE = ownId;
                QVERIFY(!out.isVisible());
            } else if (className == u"TZZIntegrerFrm") {
                auto &in = dynamic_cast<TZZIntegrerFrm &>(window);
                in.show();
                in.chooseFile = [&usb](QWidget *) { return usb.filePath("Salle B.dat"); };
                in.BtnParcourirIntegrer->click();
                in.BtnTerminerIntegration->click();
                QVERIFY(!in.isVisible());
            }
        });
        w->BtnGrdManuel->click();
        // The runner is cleared so that later modal windows run normally.
        windowopeners::setModalRunner({});

        QCOMPARE(opened, (QStringList{"TFrmCreaTirMan", "TFrmFusionTirage", "TAAExtraireFRM",
                                      "TZZIntegrerFrm"}));
        // Salle A was chosen first, so its card 125 is kept and Salle B's copy is blocked.
        QCOMPARE(errors, QStringList{QStringLiteral("Carte: 125 - Déjà renseignée - Bloquée "
                                                    "pour: Salle B.dat")});
        // The two local games and the integrated copy, numbered as the first external PC.
        QCOMPARE(origins, (QStringList{"Sur ce Pc", "Sur ce Pc", "Pc Externe N°: 1 "}));
        QVERIFY(notes.seen().last().text.startsWith(u"Traitement terminé."));
        // The merged game is offered to the draw and listed by the main window.
        QVERIFY(preparation::gameEntries(mwfixture::gamesFolder())
                    .contains(QStringLiteral("Salle complète.dat")));
        QVERIFY(gamelist::games(*w).contains(QStringLiteral("Salle complète.dat")));
        GameFile merged(games + QStringLiteral("Salle complète.dat"));
        QVERIFY(merged.open());
        // Every typed card in the merged file has state "E". Card 3 was typed in neither game and
        // has "Z".
        for (int n : {1, 2, 125, 300})
            QCOMPARE(merged.read(n)->text(TCarte::EtatCarte), QStringLiteral("E"));
        QCOMPARE(merged.read(3)->text(TCarte::EtatCarte), QStringLiteral("Z"));
    }
};

VQ_TEST_MAIN(TestManualMergeRoad)
#include "test_manual_merge_road.moc"
