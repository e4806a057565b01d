#pragma once

#include "games/game_creation.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;
class RandomSource;

// The window that creates an automatic lotto or bingo game. It only wires its
// widgets to the creation engine (game_creation.h): checks the name, shows
// the progress, reports the end and tells the main window through the game
// list hooks.
class TfrmCreaTir : public QDialog {
public:
    explicit TfrmCreaTir(QWidget *parent = nullptr);
    ~TfrmCreaTir() override;

    // Tests: the games folder (default: the data folder's "Cartes") and the
    // source of the next creation (default: a fresh generator per creation).
    void setGamesFolder(const QString &folder) { m_gamesFolder = folder; }
    void setRandomSource(std::unique_ptr<RandomSource> source);

    void InitialFrm();
    void CreationJeuLoto() { create(GameKind::Lotto); }
    void CreationJeuBingo() { create(GameKind::Bingo); }

    // True while a creation runs (the window refuses to close).
    bool isCreating() const;

    QGroupBox *GbxCreation = nullptr;
    QLineEdit *EdtNomTirage = nullptr;
    QGroupBox *GbxChoix = nullptr;
    QRadioButton *RbtChoixLoto = nullptr;
    QRadioButton *RbtChoixBingo = nullptr;
    QGroupBox *GbxGauge = nullptr;
    QProgressBar *PrgsBar = nullptr;
    QProgressBar *ProgressBar1 = nullptr; // creation progress in percent
    QLabel *Label1 = nullptr;             // what the creation is doing
    QPushButton *BtnLancement = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void MajCaptionNv();
    void RbtChoixLotoClick();
    void RbtChoixBingoClick();
    void BtnLancementClick();
    void create(GameKind kind);
    void showProgress(CreationPhase phase, int value, int maximum);
    void setCreating(bool creating);

    QString m_gamesFolder;
    std::unique_ptr<RandomSource> m_random;
    QWidget *m_track = nullptr; // the strip along which ProgressBar1 travels
    int PB1W = 0;               // width of the travelling gauge
    QElapsedTimer m_sincePump;
    GameKind m_kind = GameKind::Lotto;
};
