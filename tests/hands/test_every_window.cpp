#include "vq_test.h"

#include "designer/element_frame.h"
#include "designer/layout_designer_window.h"
#include "printing/issuing_window.h"

#include "issuing_fixtures.h"
#include "main_window_fixture.h"
#include "mainwindow/main_commands.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/window_openers.h"
#include "mainwindow/window_registry.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <cstdlib>
#include <cxxabi.h>
#include <optional>

// Every window the main window's commands open, through their openers, with
// barcodes on and off: no radio pair is tied to another group's radios,
// typed keys reach each field as its own rules allow,
// Enter in a field never deletes, closes, prints or writes, Escape over typed
// text asks or cancels, and every window fits a 1366x768 screen less a 40-px
// panel without growing as it is used.
namespace {

// What the organiser meets on a laptop: 1366x768 less a 40-px panel. The
// offscreen platform has no panel, so its screen is that area already. Its
// windows get no frame (its own 2-px one is no frame a laptop has): they see
// what they see on X11 before the window manager frames them, and the title
// bar the window manager then puts above them is allowed for here.
const QSize kLaptopScreen(1366, 728);
constexpr int kTitleBar = 24;

// The room a window has on the screen it opens on.
QSize roomOn(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen ? screen->availableGeometry().size().shrunkBy({0, kTitleBar, 0, 0}) : QSize();
}

struct WindowRow {
    MainCommand command;
    const char *name;      // what the organiser clicked
    const char *className; // the window it opens
};

// Commands that open a work window. Deleting, help, web site, quitting and
// the pop-up menus open none.
const QList<WindowRow> &windowRows()
{
    static const QList<WindowRow> rows = {
        {MainCommand::BtnGrdCreationClick, "CRÉER UN JEU AUTOMATIQUE", "TfrmCreaTir"},
        {MainCommand::BtnGrdManuelClick, "CRÉER UN JEU MANUEL", "TFrmCreaTirMan"},
        {MainCommand::BtnCreerCartonsClick, "CRÉER ET ÉDITER DES CARTES", "TfrmCreaCar"},
        {MainCommand::Button5Click, "RÉÉDITION DE CARTES", "TfrmReedit"},
        {MainCommand::Button8Click, "JOUER - LANCER UN TIRAGE", "TfrmEchange"},
        {MainCommand::Button7Click, "VENTES DIRECTES", "TfrmVDir"},
        {MainCommand::Button6Click, "DISTRIBUTION - PRÉ VENTES", "TfrmGestDist"},
        {MainCommand::Button13Click, "Planches 90 numéros", "TfrmGstPlc"},
        {MainCommand::MenuVisualCartesClick, "Visualiser Cartes", "TFrmVisual"},
        {MainCommand::MenuCartonsHJClick, "Cartons hors jeu", "TfrmRetir"},
        {MainCommand::MenuListeRsultats1Click, "Liste résultats", "TfrmEditRes"},
        {MainCommand::MenuImpressListeCarteClick, "Impression liste cartes", "TfrmImpress"},
        {MainCommand::MenuMessEcranClick, "Message Grand Écran", "TFrmMsgEcr"},
        {MainCommand::Button9Click, "Affiches", "TFrmCraff"},
        {MainCommand::MenuTombolaClick, "Tombola", "TFrmTbl"},
        {MainCommand::BtnPersonnalisationCartonsClick, "Personnalisation cartons",
         "TFrmPresntCart"},
        {MainCommand::BtnOptionsPresentationClick, "Options de présentation", "TFrmPres"},
        {MainCommand::MenuImportExportClick, "Import - Export", "TfrmExpVx"},
        {MainCommand::BtnHautSauvegardeGlobaleClick, "Sauvegarde globale", "TfrmExp"},
        {MainCommand::btnBtnRpRenomClick, "Renommer", "TRenom"},
        {MainCommand::Mn_RecupAnc_VersClick, "Récupération anciennes versions", "TFrmRecup"},
        {MainCommand::Mn_ReprisesClick, "Reprises", "TFrmReprt"},
        {MainCommand::sButton2Click, "Schéma de fonctionnement", "TfrmPlan"},
        {MainCommand::Lanct_Util_ZClick, "Utilitaire", "TFormZZ"},
    };
    return rows;
}

// The class of a window, as the program names it.
QString classOf(const QWidget &window)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 ? name : typeid(window).name());
    std::free(name);
    return out;
}

// The first widget of type T in `window`, the window itself included.
template <typename T> T *firstOf(QWidget *window)
{
    if (!window)
        return nullptr;
    if (auto *w = dynamic_cast<T *>(window))
        return w;
    for (QWidget *child : window->findChildren<QWidget *>())
        if (auto *w = dynamic_cast<T *>(child))
            return w;
    return nullptr;
}

// The button the organiser clicks in the window shown at one step, and
// whether it opens the next window or changes the one shown.
struct Step {
    std::function<QAbstractButton *(QWidget &window)> button;
    bool opens = true;
};

template <typename Window, typename Button> Step button(Button *Window::*member, bool opens = true)
{
    return {[member](QWidget &window) -> QAbstractButton * {
                auto *w = dynamic_cast<Window *>(&window);
                return w ? w->*member : nullptr;
            },
            opens};
}

// Windows that open only from another window: the command that opens the
// first, then the button clicked in each window down to the one swept.
struct SubWindowRow {
    MainCommand command;
    const char *name;
    QList<Step> steps;
    const char *className;
};

const QList<SubWindowRow> &subWindowRows()
{
    static const QList<SubWindowRow> rows = {
        {MainCommand::BtnCreerCartonsClick,
         "CRÉER ET ÉDITER DES CARTES > Styles Personnalisés",
         {button(&TfrmCreaCar::BtnCrCartStyleNouveau)},
         "TFrmPresntCart"},
        {MainCommand::BtnPersonnalisationCartonsClick,
         "Personnalisation cartons > Nouveau Modèle",
         {button(&TFrmPresntCart::BtnAjoutModele)},
         "TFrmCreationMdl"},
        {MainCommand::BtnPersonnalisationCartonsClick,
         "Personnalisation cartons > Enregistrer sous",
         {button(&TFrmPresntCart::BtnEnregSous)},
         "TFrmModeleEnrgSous"},
        // A picture element added, then its library.
        {MainCommand::BtnPersonnalisationCartonsClick,
         "Personnalisation cartons > Image > bibliothèque",
         {button(&TFrmPresntCart::BtnAjoutImage, false), {[](QWidget &window) -> QAbstractButton * {
              auto *designer = dynamic_cast<TFrmPresntCart *>(&window);
              auto *frame =
                  designer ? firstOf<TAncestorFrame1>(designer->PgCtrlElements->currentWidget())
                           : nullptr;
              return frame ? frame->BtnAjoutImage : nullptr;
          }}},
         "TFrmChxImage"},
    };
    return rows;
}

// Fields that rightly refuse what is typed, with their rule. Key: window
// class, then the field's place among the window's editable fields.
struct Refusal {
    const char *field;
    bool digits;
    bool letters;
    const char *rule;
};

const QList<Refusal> &refusals()
{
    static const QList<Refusal> list = {
        {"TfrmCreaCar field 1 QLineEdit", false, true, "quantity of cards: digits only"},
        {"TfrmReedit field 1 QLineEdit Edit1", false, true, "card range, from: digits only"},
        {"TfrmReedit field 2 QLineEdit Edit2", false, true, "card range, to: digits only"},
        {"TfrmReedit field 3 QLineEdit Edit11", false, true, "series: digits only"},
        {"TfrmEchange field 1 QLineEdit", false, true, "cards in play, range from: digits"},
        {"TfrmEchange field 2 QLineEdit", false, true, "cards in play, range to: digits"},
        {"TfrmEchange field 3 QLineEdit", false, true, "cards in play, series: digits"},
        {"TfrmEchange field 4 QLineEdit", false, true, "cards out of play, range from: digits"},
        {"TfrmEchange field 5 QLineEdit", false, true, "cards out of play, range to: digits"},
        {"TfrmEchange field 6 QLineEdit", false, true, "cards out of play, series: digits"},
        {"TfrmVDir field 1 QLineEdit", false, true, "quantity sold: digits only"},
        {"TfrmAutom field 1 QLineEdit EdtTpsAffichage", false, true, "display time, seconds"},
        {"TFrmStrL field 1 QFontComboBox", true, true, "completes to an installed font's name"},
        {"TfrmAutom field 2 QLineEdit EdtTpsAffichRetour", false, true, "return time, seconds"},
    };
    return list;
}

// Fields whose own Enter is their action, by design: the name or code typed
// is what the action takes.
const QStringList &enterActions()
{
    static const QStringList list = {
        QStringLiteral("TFrmCraff field 1 QLineEdit ZEdtNomFich"), // creates the poster named
        QStringLiteral("TFrmTbl field 1 QLineEdit Edit13"),        // creates the raffle named
        QStringLiteral("TRenom field 1 QLineEdit EdtNouveauNom"),  // renames to the name typed
        QStringLiteral("TFormZZ field 1 QLineEdit Edit1"),         // runs the code word typed
        QStringLiteral("TfrmGesBAs field 1 QLineEdit"),            // creates the base named
        QStringLiteral("TFrmCreationMdl field 1 QLineEdit"),       // names the new model
        QStringLiteral("TFrmModeleEnrgSous field 1 QLineEdit"),    // saves under the name typed
        QStringLiteral("TAA_AJ_IMG field 1 QLineEdit"),            // names the picture added
    };
    return list;
}

// Fields whose Enter rightly shows a box, by design: the box's text as it
// starts, and the rule it tells. Any other box after Enter is a fault.
struct EnterBox {
    const char *field;
    const char *text;
    const char *rule;
};

const QList<EnterBox> &enterBoxes()
{
    // The designer's sizes: Enter moves on as Tab does, and a size left
    // with no number in it says so.
    static const QList<EnterBox> list = {
        {"TFrmPresntCart field 1 QLineEdit", "Saisir une valeur numérique en millimètres...",
         "a size in millimetres, checked as it is left"},
        {"TFrmPresntCart field 2 QLineEdit", "Saisir une valeur numérique en millimètres...",
         "a size in millimetres, checked as it is left"},
        {"TFrmPresntCart field 3 QLineEdit", "Saisir une valeur numérique en millimètres...",
         "a size in millimetres, checked as it is left"},
        {"TFrmPresntCart field 4 QLineEdit", "Saisir une valeur numérique en millimètres...",
         "a size in millimetres, checked as it is left"},
        {"TFrmPresntCart field 5 QLineEdit", "Saisir une valeur numérique en millimètres...",
         "a size in millimetres, checked as it is left"},
        // The typed number of a draw: Enter draws it, and a number that is
        // no ball of the game is refused with its box.
        {"TfrmTirage field 1 QLineEdit Edit2", "La valeur doit être comprise entre 1 et 90.",
         "a typed number outside the balls is refused"},
        {"TfrmAAETirage field 1 QLineEdit Edit2", "La valeur doit être comprise entre 1 et 75.",
         "a typed number outside the balls is refused"},
    };
    return list;
}

// Faults known today: row and field (or "*") with the fault. A row whose
// fault no longer happens fails the sweep (knownFaultsStillHappen): mend it
// out of this table.
struct KnownFault {
    const char *row;
    const char *what;
    const char *fault;
};

const QList<KnownFault> &knownFaults()
{
    static const QList<KnownFault> list = {};
    return list;
}

using Snapshot = QMap<QString, QPair<qint64, QDateTime>>;

Snapshot snapshot()
{
    Snapshot files;
    QDirIterator it(GetSpecialFolderPath(), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(it.filePath(), {it.fileInfo().size(), it.fileInfo().lastModified()});
    }
    return files;
}

QWidget *editorOf(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return field;
}

QString textOf(QWidget *field)
{
    if (auto *e = qobject_cast<QLineEdit *>(field))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(field))
        return s->text();
    if (auto *t = qobject_cast<QTextEdit *>(field))
        return t->toPlainText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(field))
        return p->toPlainText();
    return {};
}

// Whether the field's own rules (read-only, length, validator) let `c` in.
bool ownRulesAccept(QWidget *field, QChar c)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(editorOf(field));
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        return !spin->isReadOnly() && c.isDigit();
    if (!edit)
        return true;
    QString text = edit->text();
    int at = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        at = edit->selectionStart();
        text.remove(at, edit->selectedText().size());
    }
    if (edit->isReadOnly() || text.size() >= edit->maxLength())
        return false;
    if (const QValidator *v = edit->validator()) {
        text.insert(at, c);
        int pos = 0;
        return v->validate(text, pos) != QValidator::Invalid;
    }
    return true;
}

QList<QWidget *> editableFields(QWidget &window)
{
    QList<QWidget *> fields;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != &window)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The line edit of a combo box or spin box is checked as theirs.
            if (qobject_cast<QComboBox *>(e->parentWidget())
                || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                continue;
            if (!e->isReadOnly())
                fields << w;
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable())
                fields << w;
        } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
            if (!s->isReadOnly())
                fields << w;
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            if (!t->isReadOnly())
                fields << w;
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            if (!p->isReadOnly())
                fields << w;
        }
    }
    return fields;
}

// Radio buttons that Qt ties to radios of another group: an auto-exclusive
// radio without a button group is exclusive with every such radio below its
// parent, nested boxes included. Each pair must be exclusive within its own
// group only: a ticked radio in a nested box keeps the outer pair from
// unticking (two ticked at once).
QStringList radiosTiedAcrossGroups(QWidget &window)
{
    QStringList faults;
    const auto loose = [](const QRadioButton *r) { return r->autoExclusive() && !r->group(); };
    for (QRadioButton *radio : window.findChildren<QRadioButton *>()) {
        QWidget *parent = radio->parentWidget();
        if (!loose(radio) || !parent)
            continue;
        for (QRadioButton *other : parent->findChildren<QRadioButton *>())
            if (loose(other) && other->parentWidget() != parent)
                faults << QStringLiteral("radio \"%1\" is exclusive with \"%2\" of another group")
                              .arg(radio->text(), other->text());
    }
    return faults;
}

// Closes every modal window that opens over the one under test, and says
// which: Enter must open nothing that prints (the print window) or writes.
class ModalWatch : public QObject {
public:
    explicit ModalWatch(QWidget &window) : m_window(window)
    {
        // The windows under the one under test (it opened from them) are
        // the active modal one again once it closes: none of its doing.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                m_before.insert(w);
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = vqtest::openedModal();
            if (modal && modal != &m_window && !m_before.contains(modal)) {
                opened << classOf(*modal);
                modal->close();
            }
        });
        m_timer.start();
    }
    QStringList opened;

private:
    QWidget &m_window;
    QSet<QWidget *> m_before;
    QTimer m_timer;
};

} // namespace

class TestEveryWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<RecordingNotifier> m_notes;
    // For the known faults: every row of the two tables, the rows that ran
    // and the known faults they met.
    QSet<QString> m_rows;
    int m_tables = 0;
    QSet<QString> m_rowsRun;
    QSet<const KnownFault *> m_met;

    static bool refused(const QString &key, bool digit)
    {
        for (const Refusal &r : refusals())
            if (key == QLatin1String(r.field) && (digit ? r.digits : r.letters))
                return true;
        return false;
    }

    static bool enterShowsBox(const QString &key, const QString &text)
    {
        for (const EnterBox &b : enterBoxes())
            if (key == QLatin1String(b.field) && text.startsWith(QString::fromUtf8(b.text)))
                return true;
        return false;
    }

    static const KnownFault *known(const QString &row, const QString &what)
    {
        for (const KnownFault &k : knownFaults())
            if (row == QString::fromUtf8(k.row)
                && (QLatin1String(k.what) == QLatin1String("*")
                    || what.startsWith(QLatin1String(k.what))))
                return &k;
        return nullptr;
    }

    // The tag of a row of the sweep: what is opened, barcodes on or off.
    QString newRowTag(const QString &opened, bool barcodes)
    {
        const QString tag = opened
                            + (barcodes ? QStringLiteral(" | codes-barres activés")
                                        : QStringLiteral(" | codes-barres désactivés"));
        m_rows.insert(tag);
        return tag;
    }

    // Fails the running row on each fault, or expects it when it is known.
    void report(const QString &className, const QStringList &faults)
    {
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        m_rowsRun.insert(row);
        for (const QString &fault : faults)
            qWarning("%s: %s", qPrintable(className), qPrintable(fault));
        for (const QString &fault : faults) {
            if (const KnownFault *k = known(row, fault)) {
                m_met.insert(k);
                QEXPECT_FAIL("", k->fault, Continue);
            }
            QVERIFY2(false, qPrintable(className + QStringLiteral(": ") + fault));
        }
    }

    // Every check on one window; the faults found, one line each.
    QStringList inspect(QWidget &window, const QString &className)
    {
        QStringList faults = radiosTiedAcrossGroups(window);
        window.show();
        QTest::qWait(20);
        const QSize opened = window.size();
        const QSize room = roomOn(window);
        if (window.isMaximized()) {
            // A maximised window takes the whole room the screen leaves, the
            // window manager's title bar included, and its content must fit
            // there: the offscreen platform gives it the screen whatever its
            // content needs, a window manager can't go below that.
            const QSize screen = window.screen()->availableGeometry().size();
            const QSize needs = opened.expandedTo(window.minimumSizeHint());
            if (needs.width() > screen.width() || needs.height() > screen.height())
                faults << QStringLiteral("maximised, needs %1x%2 beyond the screen's %3x%4")
                              .arg(needs.width())
                              .arg(needs.height())
                              .arg(screen.width())
                              .arg(screen.height());
        } else if (opened.width() > room.width() || opened.height() > room.height()) {
            faults << QStringLiteral("size %1x%2 beyond %3x%4")
                          .arg(opened.width())
                          .arg(opened.height())
                          .arg(room.width())
                          .arg(room.height());
        }

        QList<QPointer<QWidget>> fields; // a window may rebuild its fields as it is typed into
        for (QWidget *f : editableFields(window))
            fields << f;
        bool typedSomething = false;
        for (int i = 0; i < fields.size(); ++i) {
            QWidget *field = fields.at(i).data();
            if (!field || !field->isVisible() || !field->isEnabled() || !window.isVisible())
                continue;
            const QString key =
                className + QStringLiteral(" field ") + QString::number(i + 1) + QLatin1Char(' ')
                + field->metaObject()->className()
                + (field->objectName().isEmpty() ? QString()
                                                 : QLatin1Char(' ') + field->objectName());
            field->setFocus();
            QWidget *editor = editorOf(field);
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
                spin->selectAll();
            else if (auto *e = qobject_cast<QLineEdit *>(editor))
                e->selectAll();
            // A digit and a letter, through the focused widget as a keyboard types.
            for (const QChar c : {QChar(u'7'), QChar(u'k')}) {
                if (!field->isVisible() || QApplication::activeModalWidget() != &window)
                    break;
                const bool accepts = ownRulesAccept(field, c);
                const QString before = textOf(field);
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                // The whole text was selected: the key replaces it.
                const bool arrived =
                    textOf(field).contains(c) && (textOf(field) != before || before == QString(c));
                if (arrived)
                    typedSomething = true;
                if (accepts && !arrived && !refused(key, c.isDigit()))
                    faults << key
                                  + QStringLiteral(
                                        ": typed '%1' did not arrive (\"%2\" stayed \"%3\")")
                                        .arg(c)
                                        .arg(before, textOf(field));
            }
            if (!field->isVisible() || QApplication::activeModalWidget() != &window)
                continue;
            // Enter in the field.
            if (enterActions().contains(key))
                continue;
            const Snapshot files = snapshot();
            const int notices = int(m_notes->seen().size());
            ModalWatch watch(window);
            // A person's pause first: an Enter right after digits is a scan's.
            QTest::qWait(vqtest::kPersonPauseMs);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(30);
            if (!window.isVisible())
                faults << key + QStringLiteral(": Enter closed the window");
            if (snapshot() != files)
                faults << key + QStringLiteral(": Enter wrote to the data folder");
            if (!watch.opened.isEmpty())
                faults << key + QStringLiteral(": Enter opened ") + watch.opened.join(u',');
            for (qsizetype n = notices; n < m_notes->seen().size(); ++n) {
                const QString text = m_notes->seen().at(n).text;
                if (!enterShowsBox(key, text))
                    faults << key + QStringLiteral(": Enter showed a box: \"")
                                  + text.left(80).replace(u'\r', u' ').replace(u'\n', u' ') + u'"';
            }
            if (!window.isVisible())
                return faults;
        }
        if (window.size().width() > opened.width() || window.size().height() > opened.height())
            faults << QStringLiteral("grew from %1x%2 to %3x%4 while typed into")
                          .arg(opened.width())
                          .arg(opened.height())
                          .arg(window.width())
                          .arg(window.height());

        // Escape over typed text: the window's cancel, or a question.
        if (typedSomething && window.isVisible()) {
            QStringList texts;
            for (const QPointer<QWidget> &f : fields)
                texts << (f ? textOf(f) : QString());
            const int notices = int(m_notes->seen().size());
            ModalWatch watch(window);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                            Qt::Key_Escape);
            QTest::qWait(30);
            QStringList after;
            for (const QPointer<QWidget> &f : fields)
                after << (f ? textOf(f) : QString());
            const bool asked = m_notes->seen().size() > notices || !watch.opened.isEmpty();
            if (window.isVisible() && !asked && after != texts)
                faults << QStringLiteral("Escape dropped the typed text without asking");
        }
        return faults;
    }

private slots:
    void initTestCase()
    {
        // Sizes are measured on a laptop's screen, not on whatever screen the
        // test happens to run.
        QVERIFY(QGuiApplication::primaryScreen());
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kLaptopScreen);
        m_notes = std::make_unique<RecordingNotifier>();
        issuefix::installModels();
        issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto, 300);
        issuefix::automaticGame(QStringLiteral("B bingo.dat"), GameKind::Bingo, 300);
        installMainWindowParts();
        registerProgramWindows();
        m_main = mwfixture::makeWindow();
        m_main->FormShow();
        // The windows start-up makes, as it makes them.
        for (const windowregistry::Stage &stage : windowregistry::stages())
            windowregistry::createStage(stage);
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    }

    void cleanupTestCase()
    {
        windowopeners::setModalRunner({});
        windowregistry::destroyAll();
        m_main.reset();
    }

    void everyWindow_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("barcodes");
        for (const bool barcodes : {true, false})
            for (const WindowRow &row : windowRows())
                QTest::newRow(qPrintable(newRowTag(QString::fromUtf8(row.name), barcodes)))
                    << int(row.command) << QString::fromLatin1(row.className) << barcodes;
        ++m_tables;
    }

    // The windows start-up creates once, each shown as its own instance.
    void registeredWindow_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("barcodes");
        // The commands open fresh instances of these: everyWindow() sweeps them.
        static const QStringList openedFresh = {
            "TfrmCreaTir",    "TfrmEchange",    "TFrmPres",   "TfrmCreaCar", "TfrmVDir",
            "TFrmPresntCart", "TfrmPlan",       "TFormZZ",    "TRenom",      "TFrmVisual",
            "TfrmExpVx",      "TFrmCreaTirMan", "TfrmReedit", "TfrmImpress", "TfrmExp",
            "TfrmRetir",      "TfrmEditRes",    "TFrmMsgEcr", "TfrmGstPlc",  "TFrmTbl",
            "TFrmCraff",      "TFrmRecup",      "TFrmReprt"};
        // A name of the creation order with no factory is swept too: it fails.
        // The main window is the one the sweep starts from.
        QStringList names;
        for (const QString &name : windowregistry::creationOrder())
            if (!openedFresh.contains(name) && name != QLatin1String("TfrmMain"))
                names << name;
        for (const QString &name : std::as_const(names))
            for (const bool barcodes : {true, false})
                QTest::newRow(qPrintable(newRowTag(name, barcodes))) << name << barcodes;
        ++m_tables;
    }

    void registeredWindow()
    {
        QFETCH(QString, className);
        QFETCH(bool, barcodes);
        sharedValues().Utils_Code_Barre_YN = barcodes ? QStringLiteral("Y") : QStringLiteral("N");
        m_notes->clear();
        if (!windowregistry::isRegistered(className)) {
            report(className, {QStringLiteral("no factory makes it, though start-up names it")});
            return;
        }
        QWidget *window = windowregistry::instance(className);
        QVERIFY(window);
        const Qt::WindowModality modality = window->windowModality();
        window->setWindowModality(Qt::ApplicationModal);
        const QStringList faults = inspect(*window, className);
        window->close(); // as the organiser leaves it
        window->hide();
        window->setWindowModality(modality);
        report(className, faults);
    }

    void everyWindow()
    {
        QFETCH(int, command);
        QFETCH(QString, className);
        QFETCH(bool, barcodes);
        sharedValues().Utils_Code_Barre_YN = barcodes ? QStringLiteral("Y") : QStringLiteral("N");
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        m_notes->clear();

        QStringList faults;
        QString shown;
        QString shownType;
        windowopeners::setModalRunner([&](QWidget &window, const QString &className) {
            if (!shown.isEmpty())
                return; // a window the window under test opened: its own rows sweep it
            shown = className;
            shownType = classOf(window);
            window.setWindowModality(Qt::ApplicationModal);
            faults = inspect(window, className);
            window.hide();
        });
        QVERIFY(m_main->commands().run(MainCommand(command)));
        windowopeners::setModalRunner({});
        QVERIFY2(!shown.isEmpty(), "no window opened");
        QCOMPARE(shown, className);
        QCOMPARE(shownType, className);

        report(shown, faults);
    }

    void subWindow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("barcodes");
        for (const bool barcodes : {true, false})
            for (int i = 0; i < subWindowRows().size(); ++i)
                QTest::newRow(
                    qPrintable(newRowTag(QString::fromUtf8(subWindowRows().at(i).name), barcodes)))
                    << i << barcodes;
        ++m_tables;
    }

    // Each window on the way is shown as the program shows it (through the
    // openers, or its own modal loop); the last one is swept.
    void subWindow()
    {
        QFETCH(int, row);
        QFETCH(bool, barcodes);
        const SubWindowRow &path = subWindowRows().at(row);
        sharedValues().Utils_Code_Barre_YN = barcodes ? QStringLiteral("Y") : QStringLiteral("N");
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        m_notes->clear();

        QStringList faults;
        QString swept;
        QStringList opened; // the class of each window on the way
        // The window shown at `step`: the next button clicked in it, or the
        // sweep once the path has come to its end.
        std::function<void(QWidget &, const QString &, int)> reached;
        // Claims the window a click opens: through the openers, or by its
        // own modal loop, which a timer finds.
        std::function<void(QWidget &, const QString &)> claim;
        reached = [&](QWidget &window, const QString &className, int step) {
            opened << className;
            window.setWindowModality(Qt::ApplicationModal);
            window.show();
            QTest::qWait(20);
            QAbstractButton *next = nullptr;
            // The steps that change the window shown, then the one that opens the next.
            for (; step < path.steps.size(); ++step) {
                next = path.steps.at(step).button(window);
                if (!next || !next->isVisible() || !next->isEnabled()) {
                    faults << QStringLiteral("%1: the button of step %2 can't be clicked")
                                  .arg(className)
                                  .arg(step + 1);
                    return;
                }
                if (path.steps.at(step).opens)
                    break;
                QTest::mouseClick(next, Qt::LeftButton);
                QTest::qWait(20);
            }
            if (step == path.steps.size()) {
                swept = className;
                faults = inspect(window, className);
                return;
            }
            bool claimed = false;
            claim = [&, step](QWidget &child, const QString &childClass) {
                claimed = true;
                reached(child, childClass, step + 1);
            };
            QTimer finder;
            finder.setInterval(20);
            connect(&finder, &QTimer::timeout, &finder, [&] {
                QWidget *modal = vqtest::openedModal();
                if (claimed || !modal || modal == &window)
                    return;
                finder.stop();
                claimed = true;
                reached(*modal, classOf(*modal), step + 1);
                if (modal->isVisible())
                    modal->close();
            });
            finder.start();
            QTest::mouseClick(next, Qt::LeftButton);
            finder.stop();
            if (!claimed)
                faults << QStringLiteral("%1: the button of step %2 opened nothing (boxes: %3)")
                              .arg(className)
                              .arg(step + 1)
                              .arg(m_notes->texts().join(u'|'));
        };
        windowopeners::setModalRunner([&](QWidget &window, const QString &className) {
            if (opened.isEmpty())
                reached(window, className, 0);
            else if (claim)
                claim(window, className);
            window.hide();
        });
        QVERIFY(m_main->commands().run(path.command));
        windowopeners::setModalRunner({});
        QVERIFY2(swept == QLatin1String(path.className),
                 qPrintable(QStringLiteral("opened ") + opened.join(QStringLiteral(" > "))
                            + QStringLiteral("; ") + faults.join(u'|')));
        report(QLatin1String(path.className), faults);
    }

    // Last: a known fault that no longer happens is a stale row, and a row
    // that names no row of the sweep can never happen.
    void knownFaultsStillHappen()
    {
        QStringList stale;
        for (const KnownFault &k : knownFaults()) {
            const QString row = QString::fromUtf8(k.row);
            if (m_tables == 3 && !m_rows.contains(row))
                stale << row + QStringLiteral(": names no row of the sweep");
            else if (m_rowsRun.contains(row) && !m_met.contains(&k))
                stale << row + QStringLiteral(": no longer happens: ") + QString::fromUtf8(k.fault);
        }
        for (const QString &line : std::as_const(stale))
            qWarning("stale known fault: %s", qPrintable(line));
        QVERIFY2(stale.isEmpty(), "known faults that no longer happen (listed above)");
    }
};

VQ_TEST_MAIN_ON_UNFRAMED_SCREENS(TestEveryWindow, kLaptopScreen)
#include "test_every_window.moc"
