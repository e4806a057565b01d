#include "vq_test.h"

#include "mainwindow/splash_form.h"
#include "platform/notices.h"

// A box of the start-up takes the splash out of sight first, so that no
// question waits unseen behind a stay-on-top splash.
class TestSplashForm : public QObject {
    Q_OBJECT

private slots:
    void boxesOfTheStartUpAreSeen()
    {
        RecordingNotifier notes;
        Tsplashform splash;
        splash.show();
        bool splashShownAtTheBox = true;
        notes.responder = [&](const Notice &) {
            splashShownAtTheBox = splash.isVisible();
            return NoButton;
        };
        {
            const SplashBoxGuard guard(splash);
            QVERIFY(splash.isVisible());
            notices::information(QStringLiteral("T"), QStringLiteral("Première ouverture"));
            QVERIFY(!splashShownAtTheBox);
            QCOMPARE(notes.texts(), QStringList{QStringLiteral("Première ouverture")});
        }
        // Gone with the guard: boxes go straight to the notifier again.
        QCOMPARE(&notifier(), static_cast<Notifier *>(&notes));
    }
};

VQ_TEST_MAIN(TestSplashForm)
#include "test_splash_form.moc"
