#pragma once

#include "platform/record_layout.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

// A layout model: one printed page of cards and pictures. The file holds
// exactly 36 records of 702 bytes; record 0 is a placeholder, records 1 to 35
// are the element slots, each repeating the page-wide settings.
namespace pres {

enum Field {
    IdPres,
    NomModeleFich,
    Orientation,
    NbCartesImpr,
    NbImagesImpr,
    CarteOuImageCI,
    CarteOuImageVisibleYN,
    CarteOuImageVisibleYNB,
    CarteOuImageVisibleYNI,
    SensCartCase1CaseCart2,
    FormatPageA4A3,
    ValidePourImpressYN,
    PublicYN,
    NomFichierImage,
    ExtensionImg,
    PourReducImg,
    CarteNumerotationYN,
    CarteNumerotationTailleStyle,
    CarteNumerotationPos,
    CarteLeftDmr,
    CarteTopDmr,
    CarteLong,
    CarteLarg,
    CasesCsCtLong,
    CasesCsCtLarg,
    CarteLeftDmrB,
    CarteTopDmrB,
    CarteLongB,
    CarteLargB,
    CasesCsCtLongB,
    CasesCsCtLargB,
    ImageLeftDmr,
    ImageTopDmr,
    ImageLong,
    ImageLarg,
    ImageLongPix,
    ImageLargPix,
    TailleKO,
    CartHrzIntervDmr,
    CartHrzInterv,
    CartHrzIntervFin,
    CartVrtIntervDmr,
    CartVrtInterv,
    CartVrtIntervFin,
    CartHrzIntervDmrB,
    CartHrzIntervB,
    CartHrzIntervFinB,
    CartVrtIntervDmrB,
    CartVrtIntervB,
    CartVrtIntervFinB,
    TxtComtTxTaille,
    TxtComtTxPolice,
    TxtComtTxCouleur,
    TxtComtTxGrasYN,
    TxtCasesNmTaille,
    TxtCasesNmPolice,
    TxtCasesNmCouleur,
    TxtCasesNmGrasYN,
    FondClrCasesVides,
    FondClrCasesNumer,
    FondClrCarteSeule,
    TraitsCasesClr,
    TraitsCarteClr,
    TraitsImageClr,
    TraitsCasesTaille,
    TraitsCarteTaille,
    TraitsImageTaille,
    TraitsCasesStyle,
    TraitsCarteStyle,
    TraitsImageStyle,
    CasesFondNoClrYN,
    CarteFondNoClrYN,
    SpeTxtComtYN,
    TxtSpeLgn1,
    TxtSpeLgn2,
    TypeLtBng,
    TxtCpnYN,
    TxtCpnLgn1,
    TxtCpnLgn2,
    SpecialOYH,
    CartModeEcoImprYN,
    FieldCount
};

constexpr int kRecordSize = 702;
constexpr int kSlotCount = 36; // placeholder + 35 element slots
constexpr int kFileSize = kRecordSize * kSlotCount;
constexpr int kMaxCards = 24;
constexpr int kMaxPictures = 5;

const RecordLayout &layout();
// True for the fields read back as 32-bit integers.
bool isNumber(Field field);

} // namespace pres

enum class ModelKind { Lotto, Bingo };

// The 36 records of a model, held as raw records so that every field keeps
// exactly what the file held.
class LayoutModel {
public:
    LayoutModel();

    QString text(int slot, pres::Field field) const;
    void setText(int slot, pres::Field field, const QString &value);
    // Sets every field of `slot` from a whole file record, in order, as
    // setText() of its text; false at a number field that is no number,
    // with the fields before it set.
    bool readRecord(int slot, const char *record);
    // Number fields: an empty text reads as 0.
    int number(int slot, pres::Field field) const;
    void setNumber(int slot, pres::Field field, int value);
    bool flag(int slot, pres::Field field) const { return text(slot, field) == QLatin1String("Y"); }

    // Empties one slot: text fields empty, number fields "0".
    void clearSlot(int slot);
    // The slots 1..35 that hold an element.
    int elementCount() const;

    // Writes a page-wide value into every element slot.
    void setModelWide(pres::Field field, const QString &value);

    // The file image: 36 normalised records (numbers as plain decimal text,
    // bytes after each text zeroed, record 0 the placeholder).
    QByteArray toFileBytes() const;

    const Record &record(int slot) const { return m_slots[slot]; }

private:
    explicit LayoutModel(std::nullptr_t) {} // no slots yet
    QList<Record> m_slots;
};

// Why a reading stopped.
enum class ModelReadStatus { Read, NotFound, IoError, BadNumber };

struct ModelReadResult {
    ModelReadStatus status = ModelReadStatus::NotFound;
    QString kind;      // "LT" or "BNG" when found
    QString path;      // the file read
    int badRecord = 0; // with BadNumber: the record that stopped the reading
};

// Parses file bytes into `model`: records 1 to 35 in order; record 0 and
// anything after record 35 are ignored; a short file leaves the later slots
// as they were. A number field that is not decimal stops at that record.
ModelReadStatus parseModelBytes(const QByteArray &bytes, LayoutModel &model,
                                int *badRecord = nullptr);

// Folders of the models of each kind (absolute, with trailing "/").
QString modelFolder(ModelKind kind);
QString modelKindCode(ModelKind kind); // "LT" / "BNG"

// Writes `model` as `NomFich` (name without ".dat") into the folder of
// `kind`; the file is replaced whole only once every byte is written.
bool CreaFichPresentation(const LayoutModel &model, const QString &NomFich, ModelKind kind,
                          QString *error = nullptr);
// Reads the model `NomFich` (name with ".dat"): the lotto folder first, then
// the bingo folder, which wins when the name is in both. Nothing changes when
// the file is in neither.
ModelReadResult LectFichPresentation(const QString &NomFich, LayoutModel &model);

// "Y" when the name equals one of the twelve built-in names + ".dat",
// whatever the case; FichierBaseCrYN tests the first five of each kind.
QString FichierBaseYN(const QString &NomFichierCtrl);
QString FichierBaseCrYN(const QString &NomFichierCtrl);
const QStringList &builtinLottoModelNames();
const QStringList &builtinBingoModelNames();

// The models of `folder`: its ".dat" files, names without the extension,
// sorted by those names.
QStringList modelNamesIn(const QString &folder);

// The user models of a kind, names without ".dat", sorted by name.
// When the lotto folder is missing the list holds message 329 alone, and
// `folderMissing` is set.
QStringList CreationListeCbxPresentation(ModelKind kind, bool *folderMissing = nullptr);

// Colours of the model fields: "$00BBGGRR" or a standard colour name.
std::optional<QColor> parseModelColour(const QString &text);
// The standard colour names a colour field may hold ("clBlack"...).
QStringList standardModelColourNames();
// Always the hexadecimal form, which fits every colour field.
QString formatModelColour(const QColor &colour);
