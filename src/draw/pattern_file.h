#pragma once

#include <QList>
#include <QString>

#include <optional>

// The winning-pattern file "LstPtrn.dat": 248-byte `TMasque` records, record
// n describing pattern n. The draw preparation reads the number, the name,
// the mask and the deleted flag of each; nothing else.
namespace patterns {

struct TMasque {
    int NumEnrg = 0;
    QString IdMasque;
    QString Nom;
    QString MChaine;
    bool IHide = false;
};

inline constexpr int kRecordSize = 248;

// The folder ("Masques" of the data folder) and the file in it.
QString patternFolder();
QString patternFilePath();

// Every record in file order, or nothing when the file can't be read.
std::optional<QList<TMasque>> readPatternFile(const QString &path);

// Name and mask of the pattern whose `NumEnrg` is `InfVal` (the last record
// carrying it counts); empty when there is none or the file is missing.
QString RechercheNomPat(int InfVal);
QString RechercheStrPat(int InfVal);

// Creates the empty pattern file in an existing folder. True when it exists
// afterwards.
bool CreaBaseMasque();

} // namespace patterns
