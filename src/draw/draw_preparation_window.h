#pragma once

#include "draw/draw_preparation.h"
#include "games/game_header.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class BarcodeKeyFilter;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace draw {
class DrawWindow;
class TFrmPat;
} // namespace draw

// The draw preparation: the organiser picks the game, decides which of its
// cards are in play (by list, range, series or scanner) and starts the lotto
// or bingo draw.
class TfrmEchange : public QDialog {
public:
    explicit TfrmEchange(QWidget *parent = nullptr);
    ~TfrmEchange() override;

    // Opening and game choice.
    void initialFrm();
    void ComboBox1Change();
    void MajPresentation();
    void MajCBXA();
    void MajCBXB();

    // Moves: the selected cards out of play / into play.
    void Button2Click();
    void Button3Click();
    // The draw launch (both "COMMENCER LE TIRAGE").
    void Button1Click();

    // Scanner: one character typed anywhere; a recognised code toggles its card.
    void ProcessBarcodeMessage(QChar typed);
    void OnBarcode(const QString &BarCode);
    void Timer1Timer();

    // Shows the draw window and waits for its end; the default runs it
    // modally. Tests drive the window through it.
    std::function<void(draw::DrawWindow &)> showDrawWindow;
    // "Modèles gagnants": the pattern editor, modally, the scanner paused.
    void Button6Click();
    // Shows the pattern editor; the default runs it modally. Tests answer it.
    std::function<void(draw::TFrmPat &)> showPatternEditor;
    bool scannerPaused() const;

    const preparation::CardLists &lists() const { return m_lists; }
    QString nomf() const { return m_nomf; }
    const QString &RepriseCB() const { return m_RepriseCB; }
    bool TirageEnCoursYN() const { return m_TirageEnCoursYN; }
    const QString &FBarcode() const { return m_scan.text(); }

    // Controls.
    QComboBox *ComboBox1 = nullptr; // games
    QGroupBox *gbl = nullptr, *gblh = nullptr;
    QListView *ListBox1 = nullptr;        // cards in play
    QListView *ListBox2 = nullptr;        // cards out of play
    QLineEdit *Edit1 = nullptr;           // first card of the range to pick among cards in play
    QLineEdit *Edit2 = nullptr;           // last card of the range to pick among cards in play
    QLineEdit *Edit3 = nullptr;           // card series to pick among cards in play
    QLineEdit *Edit4 = nullptr;           // first card of the range to pick among cards out of play
    QLineEdit *Edit5 = nullptr;           // last card of the range to pick among cards out of play
    QLineEdit *Edit6 = nullptr;           // card series to pick among cards out of play
    QPushButton *Button2 = nullptr;       // puts the selected cards out of play
    QPushButton *Button3 = nullptr;       // puts the selected cards back in play
    QPushButton *Button5 = nullptr;       // "Aide"
    QLabel *Label5 = nullptr;             // count of cards in play
    QLabel *Label6 = nullptr;             // count of cards out of play
    QRadioButton *RadioButton1 = nullptr; // "Pour le tirage suivant seulement."
    QRadioButton *RadioButton2 = nullptr; // "Pour tous les tirages suivants (permanent) ."
    QPushButton *BtnBarcode = nullptr;
    QPushButton *Button4 = nullptr; // warning about permanent changes
    QGroupBox *GroupOptions = nullptr;
    QComboBox *ComboBox4 = nullptr; // game type
    QCheckBox *CheckBox1 = nullptr; // grid block
    QPushButton *Button7 = nullptr; // lotto start
    QGroupBox *GroupPatterns = nullptr;
    QComboBox *ComboBox2 = nullptr; // winning pattern of A (bingo)
    QComboBox *ComboBox3 = nullptr; // winning pattern of B (bingo)
    QPushButton *Button6 = nullptr; // pattern editor
    QPushButton *Button1 = nullptr; // bingo start
    QLabel *LblInfosA = nullptr;
    QLabel *LblTp = nullptr;
    QLineEdit *EdtEvacBarcode = nullptr;
    QTimer Timer1; // clears the selection fields once after opening

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    void MajCaptionNv();
    void MajCaptionC();
    void ChargtLB();
    void refreshLists();
    void refreshCounts();
    void VerActSLA();
    void VerActSLB();
    QStringList selectedNumbers(QListView *view) const;
    void moveCards(preparation::Direction direction, const QStringList &selected, bool ask);
    void fillPatternList(QComboBox *box);
    QString chosenEntry() const;
    void launchDraw();

    preparation::CardLists m_lists;
    QStringListModel *m_inPlayModel = nullptr;
    QStringListModel *m_outOfPlayModel = nullptr;
    QString m_nomf;
    QString m_RepriseCB;
    ScanBuffer m_scan;
    bool m_PasDeQuestionYN = false;
    bool m_TirageEnCoursYN = false;
    bool m_shownOnce = false;
    bool m_loading = false;
    std::unique_ptr<BarcodeKeyFilter> m_hook;
};
