#pragma once

#include "games/player_record.h"

#include <QList>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The seven holder fields of a card as the distribution windows type them:
// name, first name, two address lines, postcode, town and telephone.
struct HolderFieldEdits {
    QLineEdit *nom = nullptr, *prenom = nullptr, *adres1 = nullptr, *adres2 = nullptr,
              *cp = nullptr, *ville = nullptr, *tel = nullptr;
    // One label before each field, "LblInfo0" to "LblInfo6"; the second
    // address line's stays empty.
    QList<QLabel *> labels;

    QList<QLineEdit *> edits() const { return {nom, prenom, adres1, adres2, cp, ville, tel}; }
    HolderDetails details() const;
    void setDetails(const HolderDetails &d) const;
};

// Adds the fields to rows 0 to 6 of `grid`, each taking no more than its
// field of the card record holds.
HolderFieldEdits addHolderFields(QWidget *parent, QGridLayout *grid);
