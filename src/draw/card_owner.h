#pragma once

#include <QString>

class TCarte;

// What a click on a card number of the winner lists shows: the card text for
// the card view and the name of the card's holder.
namespace draw {

// `Num`, `EtatCarte` and `LgnCarte` joined without separator.
QString AfficheCarteB(const TCarte &Cart);
// "         >> Carte appartenant à: " + `Nom` + " " + `Prenom`; empty when
// the card has no holder name.
QString AfficheCarteNN(const TCarte &Cart);

// The card `InfVal` (5 digits) of the game file `gameFile`, formatted as
// above; empty when the file or the card is missing or can't be read.
QString RechercheVal(const QString &gameFile, const QString &InfVal);
QString RechercheNom(const QString &gameFile, const QString &InfVal);

} // namespace draw
