#pragma once

#include "models/layout_model.h"

#include <QString>

// The designer's operations on model files, apart from its window.

// A typed model name, trimmed and cleaned of the characters a file name
// can't hold.
QString cleanModelName(const QString &typed);

// " Un modèle porte déjà ce nom. ..." in the current language.
QString nameTakenMessage();

// The new-model dialog refuses a built-in name and any name a model of
// either kind already has.
bool nameTakenForNewModel(const QString &cleanName);

// What saving under another name would do.
enum class SaveAsTarget {
    NewFile,  // no model of that name yet
    Refused,  // a built-in model, or a model of the other kind (which the
              // readers would take instead of the one saved)
    Replaces, // a model of the same kind: replaced only once confirmed
};
SaveAsTarget saveAsTarget(const QString &cleanName, ModelKind kind);

// The name of the model of `kind` called `name` whatever the case, as it is
// spelt on disk; empty when there is none.
QString existingModelName(const QString &name, ModelKind kind);

// The file of model `name` (without ".dat"): the lotto folder, then the
// bingo folder; empty when neither holds it. `kind` gets the folder's kind.
QString findModelFile(const QString &name, ModelKind *kind = nullptr);

// Reads model `name` into a fresh model for editing. A model whose reading
// stopped half way is not given: `error` names the model and the record.
struct ModelLoad {
    ModelReadStatus status = ModelReadStatus::NotFound;
    ModelKind kind = ModelKind::Lotto;
    QString error;
};
ModelLoad readModelForEditing(const QString &name, LayoutModel &out);

// Moves model `name` of `kind` to the trash; false with `error` when the
// trash refused it (the file stays).
bool trashModel(const QString &name, ModelKind kind, QString *error = nullptr);
