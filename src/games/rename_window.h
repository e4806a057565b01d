#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// Renames a game picked from the list (game_rename.h does the moves). At
// every close the main window refreshes its game list, and its recent games
// learn the new path of a game renamed during this showing.
class TRenom : public QDialog {
public:
    explicit TRenom(QWidget *parent = nullptr);

    void MajCaptionNv();
    void CreationListeCarteCbx();
    void BtnValidNomClick();
    QString TraiteNomFic(const QString &nomFic) const;

    QLabel *LblAncienNom = nullptr;
    QComboBox *CbxAncienNom = nullptr;
    QLabel *LblNouveauNom = nullptr;
    QLineEdit *EdtNouveauNom = nullptr;
    QPushButton *BtnValidNom = nullptr;
    QStatusBar *StatBar1 = nullptr; // bottom status bar

    // The game file renamed during this showing; empty when none.
    const QString &renamedPath() const { return m_renamedPath; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void selectStoredGame();

    QString m_renamedPath;
    bool m_shown = false;
};
