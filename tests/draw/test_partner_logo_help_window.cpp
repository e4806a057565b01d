/*
 * Tests the partner-logo help dialog TFrext and its static helpers. The case with the live dialog
 * expects draw::Frext() to return the instance that was just built. It then expects a fixed 512 x
 * 405 window with six labels, an OK button and an Escape key that both close it, and a status bar.
 * The data-driven case pins how markupToHtml turns bracket tags into HTML. The last case checks
 * that editButtonIcon draws four visible icons and gives a null icon past them.
 */
#include "vq_test.h"

#include "draw/partner_logo_help_window.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>

using draw::TFrext;

class TestFrext : public QObject {
    Q_OBJECT

private slots:
    void showsTheSixLines()
    {
        TFrext dialog;
        // The accessor must hand back the dialog built on the line above, so the program is
        // expected to have a single instance that registers itself.
        QCOMPARE(draw::Frext(), &dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Logos Partenaires"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(512, 405));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

        QStringList shown;
        for (int i = 1; i <= 6; ++i) {
            auto *label = dialog.findChild<QLabel *>(QStringLiteral("Label%1").arg(i));
            QVERIFY(label);
            QVERIFY(label->isVisible());
            // Each label's rich text goes through a QTextDocument so the comparisons below see
            // plain text, with the markup stripped and line breaks turned into newlines.
            QTextDocument doc;
            doc.setHtml(label->text());
            shown.append(doc.toPlainText());
        }
        QCOMPARE(shown[0], QStringLiteral("LOGOS PARTENAIRES"));
        QCOMPARE(shown[1], QStringLiteral("Jusqu'à 6 images peuvent être insérées par écran, les "
                                          "images sont liées au jeu en cours de sélection."));
        // Only the start and the end of the third label are pinned; its middle may change without
        // failing the test. The fifth label is only checked for being present and visible.
        QVERIFY(shown[2].startsWith(QStringLiteral("Les images peuvent être déplacées.")));
        QVERIFY(shown[2].endsWith(
            QStringLiteral("d'origine.\n[ Formats: jpg, jpeg, bmp, png et gif ]")));
        QCOMPARE(shown[3], QStringLiteral("Si nécessaire, redimensionner plusieurs fois pour "
                                          "retrouver les proportions de l'image complète "
                                          "(intégrale)."));
        QCOMPARE(shown[5], QStringLiteral("Vous avez la possibilité de supprimer les images une "
                                          "pas une ou alors la série complète."));
        QVERIFY(dialog.findChild<QStatusBar *>());
        QCOMPARE(vqtest::undrawableButtonText(&dialog), QString());
        // Saves a picture of the dialog into the sandbox folder so its rendering can be looked at
        // after the run.
        dialog.grab().save(vqtest::sandboxDir() + QStringLiteral("/frext.png"));
    }

    // Each row pairs the bracket markup with the exact HTML expected. Tags match
    // case-insensitively. A newline becomes <br> and existing HTML is escaped. Tags left open are
    // closed at the end in reverse order. A colour value that is not a plain colour leaves its
    // opening tag as literal text and drops the matching close.
    void markupBecomesRichText_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("html");
        QTest::newRow("plain") << "Lors d'un ajout"
                               << "Lors d'un ajout";
        QTest::newRow("bold") << "Jusqu'à [B]6 images[/B] ici"
                              << "Jusqu'à <b>6 images</b> ici";
        QTest::newRow("colours")
            << " [COLOR=Gray]LOGOS[/COLOR][COLOR=Orange] PARTENAIRES[/COLOR]"
            << " <span style=\"color:gray\">LOGOS</span><span style=\"color:orange\"> "
               "PARTENAIRES</span>";
        QTest::newRow("nested") << "[I][COLOR=#000080]a [U]b[/U] c[/COLOR][/I]"
                                << "<i><span style=\"color:#000080\">a <u>b</u> c</span></i>";
        // Square brackets that do not form a known tag are kept as text.
        QTest::newRow("brackets that are no tag") << "x\n[ Formats: jpg ]"
                                                  << "x<br>[ Formats: jpg ]";
        QTest::newRow("html escaped") << "<b>a & b</b>"
                                      << "&lt;b&gt;a &amp; b&lt;/b&gt;";
        QTest::newRow("colour that is no colour") << "[COLOR=red;background:x]a[/COLOR]"
                                                  << "[COLOR=red;background:x]a";
        QTest::newRow("left open") << "[B]a[I]b"
                                   << "<b>a<i>b</i></b>";
        // [/B] closes the inner [I] first and then [B]; the later [/I] has nothing open to close
        // and is dropped.
        QTest::newRow("closed crosswise") << "[B]a[I]b[/B]c[/I]"
                                          << "<b>a<i>b</i></b>c";
        QTest::newRow("lower case") << "[b]a[/b]"
                                    << "<b>a</b>";
    }

    void markupBecomesRichText()
    {
        QFETCH(QString, markup);
        QFETCH(QString, html);
        QCOMPARE(TFrext::markupToHtml(markup), html);
    }

    // Clicking the OK button (named Button1) must hide the dialog with an Accepted result. After
    // the dialog is shown again, Escape must hide it too; the result after Escape is not checked.
    void okAndEscapeClose()
    {
        TFrext dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("Button1"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // Each of the icons 0 to 3, rendered at 16 x 16, must have more than 20 of its 256 pixels with
    // any alpha, so a blank or near-blank icon fails. The failing index is given as the message.
    // Index 4 is out of range and must give a null icon.
    void fourIconsDrawn()
    {
        for (int i = 0; i < 4; ++i) {
            const QImage icon = TFrext::editButtonIcon(i).pixmap(16, 16).toImage();
            QVERIFY(!icon.isNull());
            int inked = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    inked += qAlpha(icon.pixel(x, y)) > 0;
            QVERIFY2(inked > 20, qPrintable(QString::number(i)));
        }
        QVERIFY(TFrext::editButtonIcon(4).isNull());
    }
};

VQ_TEST_MAIN(TestFrext)
#include "test_partner_logo_help_window.moc"
