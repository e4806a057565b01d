#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The windows the hub opens on a chosen manual game; each is set by the code
// that provides it. A button whose window is not set stays disabled.
struct ManualGameWindows {
    // The entry window of a lotto (`TfrmCreaMan`) or bingo (`TFrmBmc`) game,
    // given the game's file name with its ".dat"; shown modally.
    std::function<void(const QString &game)> openLottoEntry;
    std::function<void(const QString &game)> openBingoEntry;
    // The merge of manual games (`TFrmFusionTirage`), with its kind chosen;
    // its listing reports to `listingProgress` (files seen, their number).
    std::function<void(bool bingo, const std::function<void(int seen, int total)> &listingProgress)>
        openMerge;
    // Shows a window that one of these opens in turn (the merge opens the
    // extraction and the integration); a plain modal run when empty.
    std::function<void(QDialog &window, const QString &className)> showModal;
};
ManualGameWindows &manualGameWindows();

// The manual-game hub: creates blank manual games under a typed name, lists
// the manual games to complete one, and starts the merge. The file work is
// in manual_game_files.h; this window wires the widgets to it.
class TFrmCreaTirMan : public QDialog {
public:
    explicit TFrmCreaTirMan(QWidget *parent = nullptr);

    // Empties the name, fills the list of manual games and follows the kind
    // of its first game. Runs when the window is shown and after a creation
    // that wrote a file, never on a mere activation: a refused creation must
    // keep the typed name.
    void InitialFrm();
    void CreationListeCarteCbxMan();
    void MajPresentation();

    void Button1Click(); // "Créer Loto"
    void Button3Click(); // "Créer Bingo"
    void Button2Click(); // lotto "Compléter"
    void Button4Click(); // bingo "Compléter"
    void BtnLancementFusionClick();
    void BtnAideClick();

    // True while a creation runs: the window takes no input and stays open.
    bool isCreating() const { return m_creating; }

    QGroupBox *GroupBox1 = nullptr; // "Créer un nouveau tirage (ou jeu) manuel."
    QGroupBox *GroupBox3 = nullptr; // "Nom du tirage :"
    QLineEdit *EdtNomTirageManuel = nullptr;
    QPushButton *Button1 = nullptr;  // "Créer Loto"
    QPushButton *Button3 = nullptr;  // "Créer Bingo"
    QGroupBox *GroupBox2 = nullptr;  // "Ajouter des cartons à un tirage manuel existant."
    QComboBox *ComboBox1 = nullptr;  // the manual game to complete
    QLabel *LblTp = nullptr;         // never shown: the kind of the chosen game
    QPushButton *Button2 = nullptr;  // "Compléter" a lotto game
    QPushButton *Button4 = nullptr;  // "Compléter" a bingo game
    QGroupBox *sGroupBox1 = nullptr; // "Fusionner des tirages manuels en un seul"
    QPushButton *BtnLancementFusion = nullptr;
    QPushButton *BtnAide = nullptr;
    QRadioButton *RD_LOTO = nullptr;
    QRadioButton *RAD_BNG = nullptr;
    QProgressBar *sGauge1 = nullptr; // driven by the merge window's listing

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void MajCaptionNv();
    void ComboBox1Change();
    void create(QStringView kind);
    // The chosen game, trimmed; empty when the list shows no game.
    QString chosenGame() const;
    // The file of the chosen game when it still exists; otherwise says so.
    bool chosenGameExists(std::initializer_list<int> missingMessages);
    void updateButtons();

    bool m_creating = false;
    bool m_filling = false;
};
