/*
 * Routes every notice through one process-wide Notifier: notifier() gives the one installed with
 * setNotifier, else a static DialogNotifier, and the shorthands in notices build a Notice and pass
 * it there. Both notifiers first fill in unnamed buttons from the button text source. The dialog
 * one then shows a QMessageBox and maps the clicked standard button back to a NoticeButton bit;
 * the recording one keeps the notice and answers from its responder, then its queue, then the
 * default. A RecordingNotifier installs itself when built and puts back the notifier it replaced
 * when destroyed.
 */
#include "platform/notices.h"

#include "platform/box_scan_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Not owned; null means the static dialog notifier.
Notifier *g_installed = nullptr;

ButtonTextSource &buttonTextSource()
{
    // Shared by setButtonTextSource and nameButtons; empty until set, and then no button is named.
    static ButtonTextSource source;
    return source;
}

// Names every button of the notice that has no name yet.
void nameButtons(Notice &notice)
{
    const ButtonTextSource &source = buttonTextSource();
    if (!source)
        return;
    // Zero buttons stand for OK alone, as in DialogNotifier::show.
    const int buttons = notice.buttons ? notice.buttons : int(Ok);
    // Visits each known bit from Ok (0x1) to Help (0x400) in order; Yes|No (0xC) visits 0x4, then
    // 0x8.
    for (int b = 1; b <= Help; b <<= 1) {
        if (!(buttons & b))
            continue;
        // Only a non-empty given name counts, so an empty one still takes the source's name.
        bool named = false;
        for (const auto &given : notice.buttonTexts)
            if (given.first == b && !given.second.isEmpty())
                named = true;
        if (named)
            continue;
        const QString text = source(b);
        if (!text.isEmpty())
            notice.buttonTexts.append({b, text});
    }
}

// The lowest known bit set, e.g. 0xC gives Yes (0x4); Ok when none is set.
int firstButton(int buttons)
{
    for (int b = 1; b <= Help; b <<= 1)
        if (buttons & b)
            return b;
    return Ok;
}

QMessageBox::StandardButton toStandard(int b)
{
    switch (b) {
    case Ok:
        return QMessageBox::Ok;
    case Cancel:
        return QMessageBox::Cancel;
    case Yes:
        return QMessageBox::Yes;
    case No:
        return QMessageBox::No;
    case Abort:
        return QMessageBox::Abort;
    case Retry:
        return QMessageBox::Retry;
    case Ignore:
        return QMessageBox::Ignore;
    case YesToAll:
        return QMessageBox::YesToAll;
    case NoToAll:
        return QMessageBox::NoToAll;
    case Close:
        return QMessageBox::Close;
    case Help:
        return QMessageBox::Help;
    default:
        return QMessageBox::NoButton;
    }
}

} // namespace

Notifier &notifier()
{
    static DialogNotifier dialogs;
    return g_installed ? *g_installed : dialogs;
}

void setNotifier(Notifier *n)
{
    g_installed = n;
}

void setButtonTextSource(ButtonTextSource source)
{
    buttonTextSource() = std::move(source);
}

int DialogNotifier::show(const Notice &given, QWidget *parent)
{
    // A copy, so naming the buttons leaves the caller's notice unchanged.
    Notice notice = given;
    nameButtons(notice);
    // With no application no dialog can run, so this answers with the button a plain accept would
    // give.
    if (!qApp)
        return notice.defaultButton ? notice.defaultButton : firstButton(notice.buttons);

    QMessageBox box(parent);
    box.setWindowTitle(notice.title);
    // Texts of the tables break lines with "\r" as well as "\n".
    QString text = notice.text;
    // "\r\n" goes first, so that it becomes one line break rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (notice.icon) {
    case NoticeIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case NoticeIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case NoticeIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case NoticeIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case NoticeIcon::None:
        break;
    }
    int buttons = notice.buttons ? notice.buttons : int(Ok);
    for (int b = 1; b <= Help; b <<= 1) {
        if (!(buttons & b))
            continue;
        // Added in bit order; when buttonTexts names a button more than once, the last non-empty
        // name wins.
        QPushButton *pb = box.addButton(toStandard(b));
        for (const auto &named : notice.buttonTexts)
            if (named.first == b && !named.second.isEmpty())
                pb->setText(named.second);
    }
    const int def = notice.defaultButton ? notice.defaultButton : firstButton(buttons);
    box.setDefaultButton(toStandard(def));
    // With no parent, the box blocks every window of the program while it is open.
    if (parent == nullptr)
        box.setWindowModality(Qt::ApplicationModal);
    new BoxScanGuard(&box);
    box.exec();
    // Maps the clicked standard button back to its bit; one that matches no bit falls to the
    // choices below.
    const auto clicked = box.standardButton(box.clickedButton());
    for (int b = 1; b <= Help; b <<= 1)
        if (toStandard(b) == clicked)
            return b;
    // Closed with Escape or the window's close box.
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    return def;
}

RecordingNotifier::RecordingNotifier()
{
    // Kept so the destructor can put it back.
    m_previous = g_installed;
    setNotifier(this);
}

RecordingNotifier::~RecordingNotifier()
{
    // A notifier installed after this one is left in place.
    if (g_installed == this)
        setNotifier(m_previous);
}

int RecordingNotifier::show(const Notice &given, QWidget *)
{
    Notice notice = given;
    nameButtons(notice);
    m_seen.append(notice);
    // The responder is asked first; any answer other than NoButton wins over the queue.
    if (responder) {
        const int r = responder(notice);
        if (r != NoButton)
            return r;
    }
    // Each scripted answer is used once, in the order given.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return notice.defaultButton ? notice.defaultButton : firstButton(notice.buttons);
}

QStringList RecordingNotifier::texts() const
{
    QStringList out;
    for (const Notice &n : m_seen)
        out << n.text;
    return out;
}

namespace notices {

int box(const QString &title, const QString &text, NoticeIcon icon, int buttons, int defaultButton,
        QWidget *parent)
{
    Notice n;
    n.title = title;
    n.text = text;
    n.icon = icon;
    n.buttons = buttons;
    n.defaultButton = defaultButton;
    return notifier().show(n, parent);
}

void error(const QString &title, const QString &text, QWidget *parent)
{
    box(title, text, NoticeIcon::Error, Ok, NoButton, parent);
}

void information(const QString &title, const QString &text, QWidget *parent)
{
    box(title, text, NoticeIcon::Information, Ok, NoButton, parent);
}

void warning(const QString &title, const QString &text, QWidget *parent)
{
    box(title, text, NoticeIcon::Warning, Ok, NoButton, parent);
}

bool askYesNo(const QString &title, const QString &text, QWidget *parent, int defaultButton)
{
    // Any other answer, such as No or a box closed another way, gives false.
    return box(title, text, NoticeIcon::Question, Yes | No, defaultButton, parent) == Yes;
}

void shortNotice(const QString &text, QWidget *parent)
{
    Notice n;
    // Buttons and icon keep the Notice defaults: OK alone and no icon.
    n.kind = Notice::Kind::Short;
    n.title = QApplication::applicationDisplayName();
    n.text = text;
    notifier().show(n, parent);
}

QString withReason(const QString &text, const QString &reason)
{
    // "Cannot save" with reason "Disk full" gives "Cannot save", a blank line, then "Disk full".
    return reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason;
}

} // namespace notices
