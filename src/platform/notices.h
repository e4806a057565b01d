#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Every message box, question and short notice of the program passes through
// one Notifier. The real one shows dialogs; tests install a RecordingNotifier
// that keeps what was said and answers from a script, so no test ever blocks
// on a modal box.

enum class NoticeIcon { None, Information, Warning, Error, Question };

enum NoticeButton : int {
    NoButton = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    YesToAll = 0x80,
    NoToAll = 0x100,
    Close = 0x200,
    Help = 0x400,
};

struct Notice {
    enum class Kind { Box, Short };

    Kind kind = Kind::Box;
    QString title;
    QString text;
    NoticeIcon icon = NoticeIcon::None;
    int buttons = Ok;
    int defaultButton = NoButton; // NoButton: the first of `buttons`
    // Optional names for the buttons (localised dialogs), keyed by button.
    QList<QPair<int, QString>> buttonTexts;
};

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows the notice and gives the button that closed it.
    virtual int show(const Notice &notice, QWidget *parent) = 0;
};

// The program's names for the standard buttons (its dialog language), given
// to every notice that names none itself; an empty name keeps the default.
// Set at start-up by the layer that holds the texts; nullptr: none.
using ButtonTextSource = std::function<QString(int button)>;
void setButtonTextSource(ButtonTextSource source);

// The notifier in use: the dialog one unless another was installed.
Notifier &notifier();
// Installs a notifier (not owned); nullptr goes back to the dialog one.
void setNotifier(Notifier *n);

// Shorthands used across the program.
namespace notices {
int box(const QString &title, const QString &text, NoticeIcon icon, int buttons = Ok,
        int defaultButton = NoButton, QWidget *parent = nullptr);
void error(const QString &title, const QString &text, QWidget *parent = nullptr);
void information(const QString &title, const QString &text, QWidget *parent = nullptr);
void warning(const QString &title, const QString &text, QWidget *parent = nullptr);
bool askYesNo(const QString &title, const QString &text, QWidget *parent = nullptr,
              int defaultButton = Yes);
// A plain notice with one OK button, titled with the program's name.
void shortNotice(const QString &text, QWidget *parent = nullptr);
// The text of a box with the system's reason below it, after a blank line;
// the text alone when there is no reason.
QString withReason(const QString &text, const QString &reason);
} // namespace notices

// Shows real dialogs.
class DialogNotifier : public Notifier {
public:
    int show(const Notice &notice, QWidget *parent) override;
};

// Records every notice; answers from a queue, then with the default button.
class RecordingNotifier : public Notifier {
public:
    RecordingNotifier();
    ~RecordingNotifier() override;

    int show(const Notice &notice, QWidget *parent) override;

    void answerNext(int button) { m_answers.append(button); }
    // Called for each notice before the scripted answer; may return NoButton
    // to fall through to the queue.
    std::function<int(const Notice &)> responder;

    const QList<Notice> &seen() const { return m_seen; }
    QStringList texts() const;
    void clear()
    {
        m_seen.clear();
        m_answers.clear();
    }

private:
    QList<Notice> m_seen;
    QList<int> m_answers;
    Notifier *m_previous = nullptr;
};
