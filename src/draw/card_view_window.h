#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;

namespace draw {

class CardPanel;

// The large card view (`TZCartePnl`): the selected lotto card alone, with its
// drawn numbers, in a borderless window over the main window.
class TZCartePnl : public QDialog {
public:
    explicit TZCartePnl(QWidget *parent = nullptr);

    // Lays the card out and fills it; called before the window is shown.
    void ReceptionAffichage(const QString &CsvChaineNumCarte, const QStringList &TslNumTires);
    void RetranscrireNum(const QString &MaCarte, const QStringList &NumTires);

    CardPanel *PnlFondCom = nullptr;
    QPushButton *BtnClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCloseButton();
};

// `AffichageCarteSplashBtn`: shows `card` large, modally, or says that no
// card is selected. `show` runs the window (tests answer it; empty: exec).
void showCardView(QWidget *parent, const QString &card, const QStringList &drawn,
                  const std::function<void(TZCartePnl &)> &show = {});

} // namespace draw
