#pragma once

#include <QString>

// The partner-logo placement file of a game (`IniLogoJeu`): one INI file per
// game in the partner-logo INI folder, written and read by the draw side. Its
// name is the game file's name in which every ".dat", in any case, becomes
// ".ini": "Loto.dat" gives "Loto.ini", "Loto.data.dat" gives "Loto.inia.ini".
// Everything that looks for the file or moves it names it here.
QString IniLogoJeuName(const QString &gameFileName);

// The partner-logo INI folder, without trailing "/"; empty when the data
// folder is unknown.
QString partnerLogoIniFolder();

// The folder of the partner-logo picture copies, without trailing "/"; empty
// when the data folder is unknown.
QString partnerLogoPictureFolder();

// partnerLogoIniFolder() + "/" + IniLogoJeuName(gameFileName), or empty.
QString partnerLogoIniPath(const QString &gameFileName);
