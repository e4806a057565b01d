#pragma once

#include <QString>

// The minimum and maximum that the element editor accepts for each value of
// a model element, by game kind, paper format and orientation.
struct ElementLimits {
    struct Range {
        int min = 0;
        int max = 0;
        // Valid: not zero and inside the range, both ends included.
        bool accepts(int v) const { return v != 0 && v >= min && v <= max; }
    };
    Range CarteLeftDmr, CarteTopDmr, CarteLong, CarteLarg, CasesCsCtLong, CasesCsCtLarg;
    Range ImageLeftDmr, ImageTopDmr, ImageLong, ImageLarg;
    Range CartHrzIntervDmrFin, CartHrzInterv, CartVrtIntervDmrFin, CartVrtInterv;
    Range TxtComtTxTaille, TxtCasesNmTaille, TraitsCasesTaille, TraitsCarteTaille;
};

// Sets `limits` for the format ("A4"/"A3") and orientation ("Port"/"Pays");
// gameKind empty or "LT" is lotto, anything else bingo. An unknown format or
// orientation leaves `limits` as it was.
void RecupLimites(ElementLimits &limits, const QString &gameKind, const QString &StrA3A4,
                  const QString &SensPaysPort);
