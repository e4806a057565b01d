#pragma once

#include <QString>

#include <optional>

// The options of the main window as settings, apart from the widgets: each
// handler of the window calls one of these, which stores the setting at once.
namespace mainoptions {

// Barcodes on cards: `Utils_Code_Barre_YN` and the setting `RgUtilsCodeBarreYN`.
void setBarcodes(bool active);

// One of the winner-effect boxes: the setting named `settingName` gets "Y"
// when ticked, "N" when not.
void setWinnerEffect(const QString &settingName, bool ticked);

// The command layouts: 'S' standard buttons, 'M' menu buttons, 'I'
// intermediate, 'T' tiles (setting `AffBtnStdMen`).
void setCommandLayout(QChar layout);
// The layout to show from the setting; an absent value stores "T" and gives
// tiles; an unknown text gives nothing (the window keeps what it shows).
std::optional<QChar> storedCommandLayout();

// The two bars ("O" shown, "F" hidden).
void setLeftBar(bool shown);
void setTopBar(bool shown);
// The left bar from `BarreCdeGauche`: "O" or absent shown, "F" hidden, any
// other text nothing. Nothing is written here: ticking the box stores it.
std::optional<bool> storedLeftBar();
// The top bar from `BarreCdeHaut`: "O" shown, "F" or absent hidden (absent
// stays absent), any other text nothing.
std::optional<bool> storedTopBar();

// A yes/no option read at start: "Y" ticks, "N" unticks, any other text
// nothing; an absent value stores `absentDefault` and gives it.
std::optional<bool> storedYesNo(const QString &settingName, bool absentDefault);

} // namespace mainoptions
