#pragma once

#include "games/file_copy_window.h"
#include "games/older_editions.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

// "Reprises": the files of the two older editions whose records are narrower
// than today's, converted (games, player bases) or copied (raffles, posters,
// patterns) under a new name. The steps are in older_editions.h.
class TFrmReprt : public QDialog {
public:
    explicit TFrmReprt(QWidget *parent = nullptr);

    void MajCaptionNv();
    void RemplissageLW();
    void sListView1Click();
    void BtnValiderRepriseClick();

    QLabel *LabelList = nullptr;
    QTableWidget *sListView1 = nullptr; // the older games that can be taken over
    QLabel *LabelAncNom = nullptr;
    QLineEdit *EdtAncNom = nullptr;
    QLabel *LabelNouvNom = nullptr;
    QLineEdit *EdtNouvNom = nullptr;
    QPushButton *BtnValiderReprise = nullptr;
    QStatusBar *sStatusBar = nullptr;
    TFileCopy FileCopy1; // copies the chosen older game file, with progress

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<oldereditions::ConversionLine> m_lines;
    bool m_shown = false;
};
