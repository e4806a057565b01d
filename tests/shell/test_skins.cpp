/*
 * Checks the skin table and the skin manager. Names map to numbers, and each skin's panel look and
 * palette must reach the contrast thresholds. The custom style must draw check indicators that
 * stand out, and every change made through SkinManager must be written to the settings store under
 * AppliPresNv and AppliPresNom. SkinManager is a single instance and sharedValues() is shared by
 * every test, so init() clears the settings file and the flags before each test, and a test that
 * installs a callback removes it again. At start, Grey Oscuro (14) is applied when nothing valid
 * is stored, while an unknown name looks up as 1.
 */
#include "vq_test.h"

#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"
#include "shell/skin_manager.h"
#include "shell/skin_style.h"
#include "shell/skin_table.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QSignalSpy>

using namespace skins;

class TestSkins : public QObject {
    Q_OBJECT

    static QString setting(const char *name) { return LectureRegistreTexte(QLatin1String(name)); }

private slots:
    // Each test starts with nothing stored; the flags and the lock callback are reset because
    // sharedValues() keeps them from one test to the next.
    void init()
    {
        QFile::remove(SettingsStore::defaultPath());
        SharedValues &v = sharedValues();
        v.BLC_SKS_IMP = v.BLC_SKS_DES = false;
        v.lockSkinSelectors = nullptr;
    }

    void namesAndNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("first") << "Agate" << 1;
        QTest::newRow("default") << "Grey Oscuro" << 14;
        QTest::newRow("last") << "Zodiac_F" << 39;
        QTest::newRow("blanks around") << "  Pierre Bleue " << 28;
        // Matching is case-sensitive: a name that differs only in case falls back to 1, like an
        // unknown or empty name, while blanks around a known name are trimmed (the row above gives
        // 28).
        QTest::newRow("case differs") << "pierre bleue" << 1;
        QTest::newRow("unknown") << "Aqua" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void namesAndNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        // names() must hold exactly kSkinCount entries, so the name list and the number lookup
        // stay in step.
        QCOMPARE(names().size(), kSkinCount);
        QCOMPARE(RetourIndexSkn(name), number);
    }

    void everyPresetReadsOnItsBackgrounds()
    {
        // Skins are numbered from 1 to kSkinCount inclusive; 0 and 40 are checked as out of range
        // after the loop.
        for (int n = 1; n <= kSkinCount; ++n) {
            const PanelLook look = *panelLook(n);
            const Preset p = *preset(n);
            const QByteArray row = QByteArray::number(n);
            QCOMPARE(look.panel, p.panel);
            // Titles and links need only 2:1 against their own backgrounds, but body text on the
            // link background needs 4.5:1; row names the skin number that fails.
            QVERIFY2(contrastRatio(look.titleText, look.titleBackground) >= 2.0, row);
            QVERIFY2(contrastRatio(look.linkText, look.linkBackground) >= 2.0, row);
            QVERIFY2(contrastRatio(look.bodyText, look.linkBackground) >= 4.5, row);
            // The table's text colours stay as given wherever the theme picks
            // the background.
            QCOMPARE(look.linkText, p.linkFont);
            // Only when the preset leaves the title background unset must the title text keep the
            // preset's colour; otherwise the look may swap it for black or white, as the zodiac
            // case below shows.
            if (!p.titleBackground.isValid())
                QCOMPARE(look.titleText, p.titleFont);
            // Every checked palette role pair must reach 4.5:1, the same threshold as body text.
            const QPalette pal = palette(n);
            QVERIFY2(contrastRatio(pal.color(QPalette::WindowText), pal.color(QPalette::Window))
                         >= 4.5,
                     row);
            QVERIFY2(contrastRatio(pal.color(QPalette::ButtonText), pal.color(QPalette::Button))
                         >= 4.5,
                     row);
            QVERIFY2(
                contrastRatio(pal.color(QPalette::HighlightedText), pal.color(QPalette::Highlight))
                    >= 4.5,
                row);
            QVERIFY2(contrastRatio(pal.color(QPalette::Link), pal.color(QPalette::Base)) >= 4.5,
                     row);
        }
        // Out-of-range numbers give null pointers and an invalid colour rather than a table entry.
        QVERIFY(!preset(0) && !preset(40) && !panelLook(40));
        QVERIFY(!tileColour(0).isValid());
    }

    // A selected line and the boxes to tick read on every skin: the selection
    // turns the text round at 4.5:1 (no black on strong blue), and a box,
    // ticked or not, has an edge at 3:1 on the window ("Black" included).
    void selectionAndIndicatorsStandOut()
    {
        // The style is declared before the buttons so it outlives them, since QWidget::setStyle
        // does not take ownership of it.
        SkinStyle style;
        for (int n = 1; n <= kSkinCount; ++n) {
            const QPalette pal = palette(n);
            const QByteArray row = skinName(n).toUtf8();
            // Both the Active and Inactive groups are checked, so an unfocused view must keep the
            // same rule.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QColor text = pal.color(group, QPalette::Text);
                const QColor selected = pal.color(group, QPalette::HighlightedText);
                const QColor highlight = pal.color(group, QPalette::Highlight);
                QVERIFY2(contrastRatio(selected, highlight) >= 4.5, row);
                // One luminance must be below 0.5 and the other not: with black text (luminance
                // 0), the selected text needs a luminance of at least 0.5.
                QVERIFY2((relativeLuminance(selected) < 0.5) != (relativeLuminance(text) < 0.5),
                         row);
            }
            const QColor window = pal.color(QPalette::Window);
            QCheckBox box;
            QRadioButton radio;
            for (QAbstractButton *b :
                 {static_cast<QAbstractButton *>(&box), static_cast<QAbstractButton *>(&radio)}) {
                b->setStyle(&style);
                b->setPalette(pal);
                // Auto-fill paints a background from the palette into the grab instead of leaving
                // it transparent.
                b->setAutoFillBackground(true);
                b->resize(b->sizeHint());
                for (bool ticked : {false, true}) {
                    b->setChecked(ticked);
                    const QImage image = b->grab().toImage();
                    // Starts at 1.0, the lowest possible ratio; only the best pixel counts, so one
                    // clear edge of the indicator is enough, and background pixels equal to the
                    // window cannot fail the check.
                    double best = 1.0;
                    for (int y = 0; y < image.height(); ++y)
                        for (int x = 0; x < image.width(); ++x)
                            best = std::max(best, contrastRatio(image.pixelColor(x, y), window));
                    QVERIFY2(best >= 3.0, row + ' ' + b->metaObject()->className() + ' '
                                              + QByteArray::number(best));
                }
            }
        }
    }

    void presetsThatNeededABackground()
    {
        // The default skin: titles in the table's grey, on a light panel.
        const PanelLook grey = *panelLook(14);
        // Panel and title text share 0x474747, so the title can only read because its background
        // is light.
        QCOMPARE(grey.panel, QColor(0x474747));
        QCOMPARE(grey.titleText, QColor(0x474747));
        QVERIFY(relativeLuminance(grey.titleBackground) > 0.5);
        // White text of "Black" goes on a dark panel.
        QVERIFY(relativeLuminance(panelLook(3)->linkBackground) < 0.1);
        // The table's title background stays; black titles read on it.
        const PanelLook stone = *panelLook(28);
        QCOMPARE(stone.titleBackground, QColor(0x0000FF));
        QCOMPARE(stone.titleText, QColor(Qt::black));
        QCOMPARE(stone.linkText, QColor(0x0000FF));
        // Title colour equal to its background: drawn black or white instead.
        const PanelLook zodiac = *panelLook(35);
        // 0x6396D9 is both the title colour and its background, so the title is drawn black, the
        // same choice textColourOn makes for that colour in the test below.
        QCOMPARE(zodiac.titleBackground, QColor(0x6396D9));
        QCOMPARE(zodiac.titleText, QColor(Qt::black));
        QCOMPARE(zodiac.linkText, QColor(0x6396D9));
        // The dark skin is dark.
        QVERIFY(relativeLuminance(palette(3).color(QPalette::Window)) < 0.1);
        QVERIFY(relativeLuminance(palette(14).color(QPalette::Window)) > 0.5);
    }

    void contrastRatioFollowsTheWebFormula()
    {
        // The ratio is (lighter luminance + 0.05) / (darker + 0.05): black and white give 1.05 /
        // 0.05 = 21, equal colours give 1, and pure blue, with luminance 0.0722, gives 0.1222 /
        // 0.05 ≈ 2.444.
        QCOMPARE(contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrastRatio(QColor(0x777777), QColor(0x777777)), 1.0);
        QVERIFY(qAbs(contrastRatio(Qt::black, QColor(0x0000FF)) - 2.444) < 0.01);
        QCOMPARE(textColourOn(QColor(0x6396D9)), QColor(Qt::black));
        QCOMPARE(textColourOn(QColor(0x003667)), QColor(Qt::white));
    }

    void startAppliesTheStoredSkin_data()
    {
        QTest::addColumn<QString>("stored"); // "-" absent
        QTest::addColumn<QString>("applies");
        QTest::addColumn<QString>("appliPres");
        // With nothing stored, Grey Oscuro is applied and AppliPres stays empty; every other row,
        // valid or not, ends with AppliPres at -1.
        QTest::newRow("first start") << "-"
                                     << "Grey Oscuro"
                                     << "";
        QTest::newRow("stored 28") << "28"
                                   << "Pierre Bleue"
                                   << "-1";
        // A stored value that is not a number, is past the table or is zero falls back to Grey
        // Oscuro like a missing one, and the fallback number is what gets written back.
        QTest::newRow("not a number") << "abc"
                                      << "Grey Oscuro"
                                      << "-1";
        QTest::newRow("past the table") << "40"
                                        << "Grey Oscuro"
                                        << "-1";
        QTest::newRow("zero") << "0"
                              << "Grey Oscuro"
                              << "-1";
    }
    void startAppliesTheStoredSkin()
    {
        QFETCH(QString, stored);
        QFETCH(QString, applies);
        QFETCH(QString, appliPres);
        // Another skin shown before (its change is stored too).
        SkinManager::instance().setSkin(QStringLiteral("Agate"));
        // Removing the file after the switch drops what setSkin stored, so the only stored value
        // is the row's own.
        QFile::remove(SettingsStore::defaultPath());
        if (stored != QLatin1String("-"))
            EcritureRegistre(QStringLiteral("AppliPresNv"), stored);
        // The returned number must match the name shown and both stored settings.
        const int number = ActivSkinsRegistre();
        QCOMPARE(SkinManager::instance().skinName(), applies);
        QCOMPARE(number, RetourIndexSkn(applies));
        QCOMPARE(setting("AppliPresNv"), QString::number(number));
        QCOMPARE(setting("AppliPresNom"), applies);
        QCOMPARE(setting("AppliPres"), appliPres);
        // Comparing the application palette shows that the skin was applied to the application and
        // not only recorded.
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 palette(number).color(QPalette::Window));
    }

    void everyChangeIsStoredWhoeverMakesIt()
    {
        SkinManager &m = SkinManager::instance();
        // Starting from Agate means both later calls are real changes, so each spy sees exactly
        // two signals.
        m.setSkin(QStringLiteral("Agate"));
        QSignalSpy before(&m, &SkinManager::beforeChange);
        QSignalSpy after(&m, &SkinManager::skinChanged);
        QVERIFY(m.setSkin(QStringLiteral("Black")));
        QVERIFY(m.setSkin(QStringLiteral("Kodama")));
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("17"));
        QCOMPARE(setting("AppliPresNom"), QStringLiteral("Kodama"));
        QCOMPARE(before.size(), 2);
        // beforeChange carries the name of the skin being left, so the second change, from Black
        // to Kodama, reports Black.
        QCOMPARE(before.at(1).at(0).toString(), QStringLiteral("Black"));
        QCOMPARE(presetBeforeLeaving(before.at(1).at(0).toString()), kBlackSkin);
        QCOMPARE(presetBeforeLeaving(QStringLiteral("Kodama")), 0);
        QCOMPARE(after.size(), 2);
        // skinChanged carries the new number, 17 for Kodama, the same value stored in AppliPresNv.
        QCOMPARE(after.at(1).at(0).toInt(), 17);
        // No such skin: nothing happens.
        QVERIFY(!m.setSkin(QStringLiteral("Aqua")));
        QCOMPARE(m.skinName(), QStringLiteral("Kodama"));
        QCOMPARE(after.size(), 2);
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("17"));
    }

    void switchOffComesBackOnAgate_data()
    {
        QTest::addColumn<bool>("printWindowShown");
        QTest::newRow("print window shown") << true;
        QTest::newRow("print window not shown") << false;
    }
    void switchOffComesBackOnAgate()
    {
        QFETCH(bool, printWindowShown);
        SharedValues &v = sharedValues();
        int locks = 0;
        // The callback captures locks by reference, so it is cleared again before locks goes out
        // of scope.
        v.lockSkinSelectors = [&] { ++locks; };
        v.BLC_SKS_IMP = printWindowShown;
        SkinManager &m = SkinManager::instance();
        m.setSkin(QStringLiteral("Zodiac_B"));
        // A switch-off leaves the manager active: it raises BLC_SKS_DES and moves to Agate, which
        // is stored as number 1.
        m.setActive(false);
        QVERIFY(m.isActive());
        QVERIFY(v.BLC_SKS_DES);
        QCOMPARE(m.skinName(), QStringLiteral("Agate"));
        QCOMPARE(setting("AppliPresNv"), QStringLiteral("1"));
        QCOMPARE(setting("AppliPresNom"), QStringLiteral("Agate"));
        // The lock callback runs once, and only when BLC_SKS_IMP was set beforehand.
        QCOMPARE(locks, printWindowShown ? 1 : 0);
        // Switching on is no switch-off.
        v.BLC_SKS_DES = false;
        // The flag is lowered first, so the check shows that setActive(true) does not raise it.
        m.setActive(true);
        QVERIFY(!v.BLC_SKS_DES);
        v.lockSkinSelectors = nullptr;
    }
};

VQ_TEST_MAIN(TestSkins)
#include "test_skins.moc"
