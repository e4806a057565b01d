/*
 * Builds the seven holder line edits, each with a label, in a grid, and moves a HolderDetails to
 * and from them. details() and setDetails() dereference the struct's pointers, so addHolderFields
 * must have filled them first.
 */
#include "sales/holder_fields.h"

#include "games/card_record.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

HolderDetails HolderFieldEdits::details() const
{
    return {nom->text(), prenom->text(), adres1->text(), adres2->text(),
            cp->text(),  ville->text(),  tel->text()};
}

void HolderFieldEdits::setDetails(const HolderDetails &d) const
{
    nom->setText(d.nom);
    prenom->setText(d.prenom);
    adres1->setText(d.adres1);
    adres2->setText(d.adres2);
    cp->setText(d.cp);
    ville->setText(d.ville);
    tel->setText(d.tel);
}

HolderFieldEdits addHolderFields(QWidget *parent, QGridLayout *grid)
{
    HolderFieldEdits f;
    // Slot i and record field i go together: row i's edit gets the width of field i. Both tables
    // must keep the order of HolderDetails.
    QLineEdit **edits[] = {&f.nom, &f.prenom, &f.adres1, &f.adres2, &f.cp, &f.ville, &f.tel};
    const TCarte::Field fields[] = {TCarte::Nom, TCarte::Prenom, TCarte::Adres1, TCarte::Adres2,
                                    TCarte::CP,  TCarte::Ville,  TCarte::Tel};
    for (int row = 0; row < 7; ++row) {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(TCarte::layout().fields[fields[row]].width);
        *edits[row] = edit;
        auto *label = new QLabel(parent);
        // Labels are named by row, so the second address line, on row 3, gets LblInfo3.
        label->setObjectName(QStringLiteral("LblInfo%1").arg(row));
        label->setBuddy(edit);
        f.labels << label;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    }
    return f;
}
