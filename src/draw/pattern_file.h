#pragma once

#include <QByteArray>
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
    QString Desc;
    QString MChaine;
    QString MChaineB;
    bool IHide = false;
    bool IVHide = false;
    QString IDispA;
    QString IDispB;
};

inline constexpr int kRecordSize = 248;
// No pattern is added past this many records: a larger file is damaged.
inline constexpr qint64 kMaxRecords = 100000;

// The folder ("Masques" of the data folder) and the file in it.
QString patternFolder();
QString patternFilePath();

// Every record in file order, or nothing when the file can't be read or
// holds more than kMaxRecords.
std::optional<QList<TMasque>> readPatternFile(const QString &path);

// Name and mask of the pattern whose `NumEnrg` is `InfVal` (the last record
// carrying it counts); empty when there is none or the file is missing.
QString RechercheNomPat(int InfVal);
QString RechercheStrPat(int InfVal);

// The record's bytes: zero fillers, texts cut to their widths.
QByteArray encodeRecord(const TMasque &m);
TMasque decodeRecord(const QByteArray &bytes);
// "P" and the record number on 4 digits ("P0000"), 5 from 10000 on.
QString patternCode(int NumEnrg);

// Writers of the existing file `locaba` (never created here). Each does its
// one write; false with the reason in `error` when the file can't be opened
// or the record was not wholly written.
// Appends record n = file size div 248, numbered and coded n; refused once
// the file holds kMaxRecords.
bool WriteToTable(const QString &FNom, const QString &Desc, const QString &MChaine,
                  const QString &MChaineB, const QString &IDispA, const QString &IDispB,
                  const QString &locaba, bool IHide, bool IVHide, QString *error = nullptr);
// Rewrites record `koi` with a new name and mask, the description emptied.
bool UpdateTableReplace(const QString &locaba, bool FHide, int koi, const QString &Pname,
                        const QString &StrPat, QString *error = nullptr);
// Rewrites record `koi` as deleted: number and code kept, every text empty.
bool UpdateTable(const QString &locaba, bool FHide, int koi, QString *error = nullptr);

// Creates the empty pattern file in an existing folder. True when it exists
// afterwards.
bool CreaBaseMasque();

} // namespace patterns
