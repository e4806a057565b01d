#pragma once

#include <QDialog>
#include <QIcon>

class QLabel;

namespace draw {

// The partner-logo help dialog: made once at start-up and kept, shown
// modally from the logos' information button.
class TFrext : public QDialog {
public:
    explicit TFrext(QWidget *parent = nullptr);

    // The six help lines, in the label markup of the design
    // ("[B]", "[I]", "[U]", "[COLOR=Gray]"…), and that markup as rich text.
    static QStringList helpLines();
    static QString markupToHtml(const QString &line);

    void Button1Click();

    // The four icons of the logos' edit buttons (0 delete, 1 delete all,
    // 2 grid, 3 information), drawn by code.
    static QIcon editButtonIcon(int index);

protected:
    // Centred on the main window at every showing.
    void showEvent(QShowEvent *event) override;
};

// The one instance, made by the window registry at start-up ("TFrext");
// nullptr until then.
TFrext *Frext();

} // namespace draw
