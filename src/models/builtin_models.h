#pragma once

#include "models/layout_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The layout models that come with the program: twelve base models behind
// the predefined styles and eight customisable starting points. They are
// built by code from one declarative table, so their bytes are the same on
// every build.
namespace builtin_models {

struct Entry {
    QString resource; // "MDRESOURCELT_1" ...
    QString name;     // file name without ".dat"
    ModelKind kind;
    bool base; // base model (rewritten when missing) or customisable
};

// In the order they are written: lotto base 1-6, bingo base 1-6, lotto
// customisable 1-5, bingo customisable 1-3.
const QList<Entry> &entries();

// The model of a resource name (case-insensitive); an empty model is never
// given: `found` tells whether the name exists.
LayoutModel model(const QString &resource, bool *found = nullptr);
// Its 25,272-byte file image, empty when the name is unknown.
QByteArray resourceBytes(const QString &resource);

} // namespace builtin_models

// Writes each base model whose file is missing (lotto 1 to 6, then bingo 1 to
// 6). A failure shows "Erreur Ouverture Maj FichBase" and ends the step.
bool OuvertureMajFichBase();
// The same for the eight customisable models ("Erreur OuvertureMajFichModele AC").
bool OuvertureMajFichModele();
