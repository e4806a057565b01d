#pragma once

#include "shell/dialog_language.h"

#include <QDialog>

#include <initializer_list>

class QAbstractButton;

// A set of button kinds: bit n for the kind of ordinal n.
using TMsgDlgButtons = quint16;

constexpr TMsgDlgButtons buttonSet(std::initializer_list<TMsgDlgBtn> kinds)
{
    TMsgDlgButtons set = 0;
    for (TMsgDlgBtn k : kinds)
        set = TMsgDlgButtons(set | (1u << k));
    return set;
}

// The result of the button that closed the dialog.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2, // also the close box
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// The result of a button kind; mrNone for Help, which closes nothing.
int buttonResult(TMsgDlgBtn kind);

// The window title: `caption` when given; else the application title for
// mtCustom and the loaded title of the type for the others.
QString messageDialogTitle(const QString &caption, TMsgDlgType type);

// The localised message dialog: the standard icon and text, one button per
// kind of the set, titles and captions from the dialog language. Help does
// not close it. Escape presses Cancel, else No, else OK (else gives
// mrCancel), and the close box gives mrCancel.
class TranslatedMessageDialog : public QDialog {
public:
    TranslatedMessageDialog(const QString &caption, const QString &msg, TMsgDlgType type,
                            TMsgDlgButtons buttons, int helpCtx, QWidget *parent = nullptr);

    // Makes the button of `kind` the default: it has the keyboard when the
    // dialog opens, and Enter presses it.
    void setDefaultButton(TMsgDlgBtn kind);

    // The button of a kind (named by its key, "Close" for Close), or nullptr.
    QAbstractButton *button(TMsgDlgBtn kind) const;
    int helpContext() const { return m_helpCtx; }
    // How many times Help was pressed (it has no help system to open).
    int helpRequests() const { return m_helpRequests; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TMsgDlgButtons m_buttons;
    int m_helpCtx;
    int m_helpRequests = 0;
};

// Shows the dialog modally and gives the result of the button that closed
// it. While a test notifier is installed (platform/notices.h) the dialog is
// passed to it as a notice instead: titles and captions as shown, and its
// answer turned into the result.
int MessageDlgTraduit(const QString &Caption, const QString &Msg, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons, int HelpCtx);
// The same with `DefaultButton` as the default button in place of OK, else
// Yes, else the first: a question that ends work for good defaults to No.
int MessageDlgTraduit(const QString &Caption, const QString &Msg, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton);

// The task-style box: title `TitreMessage`, content `StrTitreFrm`, a carriage
// return and `CorpsMessage` (or `CorpsMessage` alone), information icon, OK.
// `IconeInt`, `StrTitrePpal` and `IntgFlag` have no effect.
void TskMessageBox(int IconeInt, const QString &StrTitreFrm, const QString &StrTitrePpal,
                   const QString &CorpsMessage, const QString &TitreMessage, int IntgFlag);
