/*
 * Turns a set of button kinds into a localised message dialog and into result codes.
 * MessageDlgTraduit either runs a TranslatedMessageDialog modally or, when the notifier is not a
 * DialogNotifier, describes the same dialog as a Notice and maps the answer back to a result. Both
 * paths share the default rule (OK, else Yes, else the first non-Help kind), the Escape rule
 * (Cancel, else No, else OK) and the title rule, so a test sees the choices a user would.
 * TskMessageBox sends a fixed OK-only information notice through the notifier.
 */
#include "shell/message_dialog.h"

#include "platform/box_scan_guard.h"
#include "platform/notices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// No notice button stands for All: it takes a bit of its own.
constexpr int kNoticeAll = 0x800;

// The order in which buttons are laid out and in which the first present kind is searched.
constexpr TMsgDlgBtn kAllKinds[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                    mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

bool has(TMsgDlgButtons set, TMsgDlgBtn kind)
{
    // Bit n stands for the kind of ordinal n, as buttonSet builds it: a kind of ordinal 2 tests
    // mask 0x4.
    return set & (1u << kind);
}

// All has no notice flag of its own and gets kNoticeAll. A value outside the enumerators gives
// NoButton.
int noticeButton(TMsgDlgBtn kind)
{
    switch (kind) {
    case mbYes:
        return Yes;
    case mbNo:
        return No;
    case mbOK:
        return Ok;
    case mbCancel:
        return Cancel;
    case mbAbort:
        return Abort;
    case mbRetry:
        return Retry;
    case mbIgnore:
        return Ignore;
    case mbAll:
        return kNoticeAll;
    case mbNoToAll:
        return NoToAll;
    case mbYesToAll:
        return YesToAll;
    case mbHelp:
        return Help;
    case mbClose:
        return Close;
    }
    return NoButton;
}

// mtCustom and any other value get no icon.
NoticeIcon noticeIcon(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return NoticeIcon::Warning;
    case mtError:
        return NoticeIcon::Error;
    case mtInformation:
        return NoticeIcon::Information;
    case mtConfirmation:
        return NoticeIcon::Question;
    case mtCustom:
        break;
    }
    return NoticeIcon::None;
}

// The default button: OK, else Yes, else the first one.
int defaultKind(TMsgDlgButtons set)
{
    // Example: {Yes, No, Cancel} gives Yes; {No, Cancel} falls through to the loop and gives
    // whichever comes first in kAllKinds. An empty set, or Help alone, gives -1.
    if (has(set, mbOK))
        return mbOK;
    if (has(set, mbYes))
        return mbYes;
    for (TMsgDlgBtn k : kAllKinds)
        if (has(set, k) && k != mbHelp)
            return k;
    return -1;
}

// What Escape gives: Cancel, else No, else OK, else as the close box.
int escapeResult(TMsgDlgButtons set)
{
    for (TMsgDlgBtn k : {mbCancel, mbNo, mbOK})
        if (has(set, k))
            return buttonResult(k);
    // A set with none of the three, such as {Yes, Abort}, answers like the close box.
    return mrCancel;
}

// Messages break lines with CR, CR LF or LF; the label wants LF.
QString displayText(QString text)
{
    // CR LF goes first; if lone CRs were replaced first, each CR LF pair would become two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

bool showsRealDialogs()
{
    // Real dialogs are shown only while the installed notifier is a DialogNotifier. Any other
    // notifier receives notices.
    return dynamic_cast<DialogNotifier *>(&notifier()) != nullptr;
}

} // namespace

int buttonResult(TMsgDlgBtn kind)
{
    switch (kind) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        // Help gets mrNone because the dialog never closes with it; its button only counts
        // presses.
        return mrNone;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

QString messageDialogTitle(const QString &caption, TMsgDlgType type)
{
    if (!caption.isEmpty())
        return caption;
    if (type == mtCustom)
        return applicationTitle();
    // Every type except mtCustom takes its title from the dialog language.
    return DialogLanguage::instance().title(type);
}

TranslatedMessageDialog::TranslatedMessageDialog(const QString &caption, const QString &msg,
                                                 TMsgDlgType type, TMsgDlgButtons buttons,
                                                 int helpCtx, QWidget *parent)
    : QDialog(parent), m_buttons(buttons), m_helpCtx(helpCtx)
{
    setWindowTitle(messageDialogTitle(caption, type));
    // Removes the title-bar context-help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *top = new QHBoxLayout;
    // SP_CustomBase marks "no icon", so mtCustom ends up without an icon label.
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (type) {
    case mtWarning:
        pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case mtError:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case mtInformation:
        pixmap = QStyle::SP_MessageBoxInformation;
        break;
    case mtConfirmation:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    case mtCustom:
        break;
    }
    if (pixmap != QStyle::SP_CustomBase) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Image"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon);
    }
    auto *text = new QLabel(displayText(msg), this);
    text->setObjectName(QStringLiteral("Message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // As wide as its longest line up to the limit: word wrap alone breaks a
    // short question before its last word once the text has a second line.
    int widest = 0;
    for (const QString &line : text->text().split(u'\n'))
        widest = std::max(widest, text->fontMetrics().horizontalAdvance(line) + 2);
    text->setMinimumWidth(std::clamp(widest, 260, 600));
    text->setMaximumWidth(600);
    top->addWidget(text, 1);

    auto *row = new QHBoxLayout;
    row->addStretch();
    const DialogLanguage &language = DialogLanguage::instance();
    const int def = defaultKind(buttons);
    for (TMsgDlgBtn kind : kAllKinds) {
        if (!has(buttons, kind))
            continue;
        auto *b = new QPushButton(this);
        if (kind == mbClose) {
            b->setObjectName(QStringLiteral("Close"));
            // Close gets a fixed caption and the name "Close", which button() looks it up by.
            b->setText(QStringLiteral("&Fermer"));
        } else {
            // The object name is the kind's key, so button() can find the button later.
            b->setObjectName(DialogLanguage::buttonKey(kind));
            b->setText(language.caption(kind));
        }
        // Enter presses the button that has the keyboard, as in the system's
        // own boxes: Tab to "Non" and Enter answers No. The default button
        // has it when the box opens.
        b->setAutoDefault(true);
        b->setDefault(kind == def);
        if (kind == def)
            b->setFocus();
        if (kind == mbHelp) {
            // Help leaves the dialog open and only counts the press.
            connect(b, &QPushButton::clicked, this, [this] { ++m_helpRequests; });
        } else {
            const int result = buttonResult(kind);
            // Each button captures its own result by value, and done() makes exec() return it.
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        row->addWidget(b);
    }
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(row);
    // Fixes the dialog at its laid-out size so it cannot be resized.
    setFixedSize(sizeHint());
    new BoxScanGuard(this);
}

void TranslatedMessageDialog::setDefaultButton(TMsgDlgBtn kind)
{
    QAbstractButton *chosen = button(kind);
    // An absent kind or Help leaves the current default unchanged.
    if (!chosen || kind == mbHelp)
        return;
    for (TMsgDlgBtn k : kAllKinds)
        if (auto *b = qobject_cast<QPushButton *>(button(k)))
            b->setDefault(k == kind);
    chosen->setFocus();
}

QAbstractButton *TranslatedMessageDialog::button(TMsgDlgBtn kind) const
{
    if (!has(m_buttons, kind))
        return nullptr;
    const QString name =
        kind == mbClose ? QStringLiteral("Close") : DialogLanguage::buttonKey(kind);
    // Searches direct children only, by the object names set in the constructor.
    return findChild<QAbstractButton *>(name, Qt::FindDirectChildrenOnly);
}

void TranslatedMessageDialog::reject()
{
    // Escape reaches here, so it follows the Escape rule rather than always giving mrCancel.
    done(escapeResult(m_buttons));
}

void TranslatedMessageDialog::closeEvent(QCloseEvent *event)
{
    // The close box gives mrCancel even when the set has no Cancel button.
    done(mrCancel);
    event->accept();
}

int MessageDlgTraduit(const QString &Caption, const QString &Msg, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons, int HelpCtx)
{
    // A -1 from defaultKind is clamped to ordinal 0. The other overload checks that kind against
    // the set before using it.
    return MessageDlgTraduit(Caption, Msg, DlgType, Buttons, HelpCtx,
                             TMsgDlgBtn(std::max(0, defaultKind(Buttons))));
}

int MessageDlgTraduit(const QString &Caption, const QString &Msg, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton)
{
    if (showsRealDialogs()) {
        // Without a widget application there is no one to ask.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return escapeResult(Buttons);
        TranslatedMessageDialog dialog(Caption, Msg, DlgType, Buttons, HelpCtx);
        dialog.setDefaultButton(DefaultButton);
        return dialog.exec();
    }

    Notice notice;
    notice.title = messageDialogTitle(Caption, DlgType);
    notice.text = Msg;
    notice.icon = noticeIcon(DlgType);
    // Starts with no flags; each kind present ORs in its own flag.
    notice.buttons = 0;
    const DialogLanguage &language = DialogLanguage::instance();
    for (TMsgDlgBtn kind : kAllKinds) {
        if (!has(Buttons, kind))
            continue;
        notice.buttons |= noticeButton(kind);
        // Close gets no caption entry, so the notifier keeps its own text for it.
        if (kind != mbClose)
            notice.buttonTexts.append({noticeButton(kind), language.caption(kind)});
    }
    // The requested default counts only when it is in the set and is not Help; otherwise the usual
    // rule applies.
    const int def = has(Buttons, DefaultButton) && DefaultButton != mbHelp ? int(DefaultButton)
                                                                           : defaultKind(Buttons);
    notice.defaultButton = def < 0 ? NoButton : noticeButton(TMsgDlgBtn(def));
    const int answer = notifier().show(notice, nullptr);
    // Maps the notifier's answer back to a kind in the set. Help is skipped, and an answer
    // matching no kind follows the Escape rule.
    for (TMsgDlgBtn kind : kAllKinds)
        if (kind != mbHelp && has(Buttons, kind) && noticeButton(kind) == answer)
            return buttonResult(kind);
    return escapeResult(Buttons);
}

void TskMessageBox(int IconeInt, const QString &StrTitreFrm, const QString &StrTitrePpal,
                   const QString &CorpsMessage, const QString &TitreMessage, int IntgFlag)
{
    Q_UNUSED(IconeInt);
    Q_UNUSED(StrTitrePpal);
    Q_UNUSED(IntgFlag);
    try {
        const QString content =
            StrTitreFrm.isEmpty() ? CorpsMessage : StrTitreFrm + u'\r' + CorpsMessage;
        Notice notice;
        notice.title = TitreMessage;
        notice.text = content;
        notice.icon = NoticeIcon::Information;
        notice.buttons = Ok;
        notice.defaultButton = Ok;
        notifier().show(notice, nullptr);
    } catch (const std::exception &) {
        // If building or showing the notice throws, a plain error box is shown instead.
        notices::box(applicationTitle(), QStringLiteral("Erreur TaskMsgBx"), NoticeIcon::None, Ok);
    }
}
