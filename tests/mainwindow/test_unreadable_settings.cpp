/*
 * Starts the program with a folder where the settings file belongs, after a first start has made
 * the data folders and the sample game. The window must still show the default skin in all four
 * skin selectors and report the reading failure. A game made through the creation window must be
 * announced and then listed beside the sample. Setup and cleanup both depend on the settings path
 * being a folder.
 */
#include "vq_test.h"

#include "games/automatic_game_window.h"
#include "main_window_fixture.h"
#include "mainwindow/game_list.h"
#include "mainwindow/initialisations.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"
#include "shell/skin_manager.h"
#include "shell/skin_table.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

// A start with a settings file that can't be read (a folder in its place):
// the program runs on its defaults, and shows what it runs on.
class TestUnreadableSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    void init()
    {
        mwfixture::resetSandbox();
        m_notes = std::make_unique<RecordingNotifier>();
        // A first start, which makes the data folders and the sample game.
        mwfixture::makeWindow().reset();
        const QString settings = SettingsStore::defaultPath();
        QVERIFY(QFile::remove(settings));
        // The file that the first start wrote is replaced by a folder at the same path, so reading
        // it fails.
        QVERIFY(QDir().mkpath(settings));
        // Resets the first-call state that the start above used, before the tests make their own
        // window.
        MainInitialisation::resetFirstCall();
    }
    void cleanup()
    {
        // removeRecursively, because the settings path is a folder here and QFile::remove would
        // not take it.
        QDir(SettingsStore::defaultPath()).removeRecursively();
        windowopeners::setModalRunner({});
        m_notes.reset();
    }

    void selectorsShowTheSkinApplied()
    {
        auto w = mwfixture::makeWindow();
        const QString applied = SkinManager::instance().skinName();
        // The skin applied must be the default one, and all four selectors must show it.
        QCOMPARE(applied, skins::skinName(skins::kDefaultSkin));
        for (QComboBox *box :
             {w->sSkinSelector1, w->sSkinSelector2, w->CbxHautSkins, w->CbxSkinsComboBoxB})
            QCOMPARE(box->currentText(), applied);
        // The reading failure was told.
        QVERIFY(!m_notes->seen().isEmpty());
    }

    void gamesAreListedAndAGameMadeJoinsThem()
    {
        auto w = mwfixture::makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QString sample = sharedValues().DemoName + QStringLiteral(".dat");
        QCOMPARE(gamelist::games(*w), QStringList{sample});

        // The runner acts in the creation window: it clicks the name field, types Club, launches,
        // then hides the window.
        windowopeners::setModalRunner([](QWidget &window, const QString &) {
            auto &crea = dynamic_cast<TfrmCreaTir &>(window);
            crea.show();
            QVERIFY(QTest::qWaitForWindowActive(&crea));
            QTest::mouseClick(crea.EdtNomTirage, Qt::LeftButton);
            QVERIFY(crea.EdtNomTirage->hasFocus());
            QTest::keyClicks(crea.EdtNomTirage, QStringLiteral("Club"));
            QTest::mouseClick(crea.BtnLancement, Qt::LeftButton);
            crea.hide();
        });
        m_notes->clear();
        QTest::mouseClick(w->BtnGrdCreation, Qt::LeftButton);
        // Announced, and listed.
        QVERIFY2(m_notes->texts().join(u'|').contains(QStringLiteral("La création du tirage est "
                                                                     "terminée")),
                 qPrintable(m_notes->texts().join(u'|')));
        // The new Club.dat is expected before the sample.
        QCOMPARE(gamelist::games(*w), (QStringList{QStringLiteral("Club.dat"), sample}));
    }
};

VQ_TEST_MAIN(TestUnreadableSettings)
#include "test_unreadable_settings.moc"
