/*
 * Shows the main window maximised, with a 1366 by 728 size given to VQ_TEST_MAIN_ON_SCREENS. It
 * steps through every skin with the arrow keys on the first skin selector. For each skin it grabs
 * the open group title, the chosen tab button and each tile, and measures the contrast of each
 * picture. Every grab under 4.5:1 is collected with its skin and name, and one final check lists
 * them all.
 */
#include "vq_test.h"

#include "main_window_fixture.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tile_control.h"
#include "shell/skin_manager.h"
#include "shell/skin_table.h"

#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QToolButton>

// Texts on the main window's coloured surfaces read at 4.5:1 in every skin,
// measured on what is drawn.
class TestTextContrast : public QObject {
    Q_OBJECT

    // The contrast of a text on its surface in a picture of both: the
    // surface is the picture's most frequent colour, the text the pixel that
    // stands out most on it.
    static double measuredContrast(const QImage &picture)
    {
        // RGB32 makes each pixel one opaque QRgb, so equal colours count together whatever the
        // grab's alpha.
        const QImage img = picture.convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, int> counts;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ++counts[img.pixel(x, y)];
        // On a tie in count, the colour met first in the hash's order is kept, since only a
        // greater count replaces it.
        QRgb surface = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                surface = it.key();
            }
        // Starts at 1, the ratio of a colour with itself, so a picture of one plain colour
        // measures 1 and fails the 4.5 bound.
        double best = 1;
        // Every colour is compared with the surface, blended edge pixels included, and the highest
        // ratio wins, so a single solid text pixel decides the result.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = std::max(best, skins::contrastRatio(QColor(it.key()), QColor(surface)));
        return best;
    }

    static QImage grabbed(QWidget *widget, const QRect &area = {})
    {
        // The default, invalid rect grabs the whole widget.
        return widget->grab(area.isValid() ? area : widget->rect()).toImage();
    }

private slots:
    void init() { mwfixture::resetSandbox(); }

    void textsReadInEverySkin()
    {
        const auto w = mwfixture::makeWindow();
        w->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *openTitle = w->findChild<QToolButton *>(QStringLiteral("frameBarTitle0"));
        auto *chosenSet = w->findChild<QToolButton *>(QStringLiteral("tbItemTab1"));
        // The grabs measure the checked look of both buttons, so both must start checked.
        QVERIFY(openTitle && openTitle->isChecked());
        QVERIFY(chosenSet && chosenSet->isChecked());

        // The organiser goes through the skins with the arrow keys.
        QComboBox *selector = w->sSkinSelector1;
        selector->setFocus(Qt::TabFocusReason);
        // Home selects the first skin, and each later pass moves one down. The check on skinName
        // then stops the test as soon as the selector and the applied skin fall out of step.
        QTest::keyClick(selector, Qt::Key_Home);
        QStringList faults;
        for (int number = 1; number <= skins::kSkinCount; ++number) {
            if (number > 1)
                QTest::keyClick(selector, Qt::Key_Down);
            const QString skin = skins::skinName(number);
            QCOMPARE(SkinManager::instance().skinName(), skin);
            // Lets the skin change reach the widgets before they are grabbed.
            QCoreApplication::processEvents();
            const auto check = [&](const QString &what, const QImage &picture) {
                const double ratio = measuredContrast(picture);
                // A ratio under 4.5 is recorded, for example as "skin, name: 3.20:1", instead of
                // failing at once, so every skin is measured.
                if (ratio < 4.5)
                    faults << QStringLiteral("%1, %2: %3:1").arg(skin, what).arg(ratio, 0, 'f', 2);
            };
            check(QStringLiteral("\"Liste des jeux\""), grabbed(openTitle));
            // The tab button is grabbed from its parent, using the button's geometry as the area.
            check(QStringLiteral("\"Icn 1\""),
                  grabbed(chosenSet->parentWidget(), chosenSet->geometry()));
            TileControl *tiles = w->dxTileControl1;
            for (const QString &tile : tiles->tileNames())
                check(tile, grabbed(tiles, tiles->tileRect(tile)));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

VQ_TEST_MAIN_ON_SCREENS(TestTextContrast, QSize(1366, 728))
#include "test_text_contrast.moc"
