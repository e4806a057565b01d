#pragma once

#include <QDialog>

class QLabel;

// The program diagram (`TfrmPlan`): one picture explaining how a game's cards
// are issued and put into play, in the language of the texts.
class TfrmPlan : public QDialog {
public:
    explicit TfrmPlan(QWidget *parent = nullptr);

    // Title and picture by the language code.
    void FormShow();

    QWidget *Panel1; // holds the two diagram pictures
    QLabel *Image1;  // French
    QLabel *Image2;  // English

protected:
    void showEvent(QShowEvent *event) override;
};
