#pragma once

#include "games/file_copy_window.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

// Export of one game into a folder of the user's choice and import of a game
// file into the games folder. The sequences are in game_exchange.h; the
// window holds the choices and refreshes the main window's list at close.
class TfrmExpVx : public QDialog {
public:
    explicit TfrmExpVx(QWidget *parent = nullptr);

    // The folder and file choosers (tests replace them); they give an empty
    // text when cancelled.
    std::function<QString(QWidget *parent, const QString &current)> chooseFolder;
    std::function<QString(QWidget *parent)> chooseFile;

    void MajCaption();
    void MajCaptionNv();
    void CreationListeCarteCbx();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    QGroupBox *GroupBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *Label1 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QPushButton *Button3 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button4 = nullptr;
    QStatusBar *sStatusBar1 = nullptr;
    TFileCopy FileCopy1;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    bool m_shown = false;
};
