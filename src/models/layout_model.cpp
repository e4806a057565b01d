#include "models/layout_model.h"

#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/win1252.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace pres {
namespace {

constexpr FieldSpec kFields[] = {
    {"IdPres", 0, 3},
    {"NomModeleFich", 4, 5},
    {"Orientation", 10, 4},
    {"NbCartesImpr", 15, 2},
    {"NbImagesImpr", 18, 2},
    {"CarteOuImageCI", 21, 1},
    {"CarteOuImageVisibleYN", 23, 1},
    {"CarteOuImageVisibleYNB", 25, 1},
    {"CarteOuImageVisibleYNI", 27, 1},
    {"SensCartCase1CaseCart2", 29, 1},
    {"FormatPageA4A3", 31, 2},
    {"ValidePourImpressYN", 34, 1},
    {"PublicYN", 36, 1},
    {"NomFichierImage", 38, 25},
    {"ExtensionImg", 64, 4},
    {"PourReducImg", 69, 3},
    {"CarteNumerotationYN", 73, 1},
    {"CarteNumerotationTailleStyle", 75, 5},
    {"CarteNumerotationPos", 81, 2},
    {"CarteLeftDmr", 84, 5},
    {"CarteTopDmr", 90, 5},
    {"CarteLong", 96, 5},
    {"CarteLarg", 102, 5},
    {"CasesCsCtLong", 108, 5},
    {"CasesCsCtLarg", 114, 5},
    {"CarteLeftDmrB", 120, 5},
    {"CarteTopDmrB", 126, 5},
    {"CarteLongB", 132, 5},
    {"CarteLargB", 138, 5},
    {"CasesCsCtLongB", 144, 5},
    {"CasesCsCtLargB", 150, 5},
    {"ImageLeftDmr", 156, 5},
    {"ImageTopDmr", 162, 5},
    {"ImageLong", 168, 5},
    {"ImageLarg", 174, 5},
    {"ImageLongPix", 180, 6},
    {"ImageLargPix", 187, 6},
    {"TailleKO", 194, 6},
    {"CartHrzIntervDmr", 201, 5},
    {"CartHrzInterv", 207, 5},
    {"CartHrzIntervFin", 213, 5},
    {"CartVrtIntervDmr", 219, 5},
    {"CartVrtInterv", 225, 5},
    {"CartVrtIntervFin", 231, 5},
    {"CartHrzIntervDmrB", 237, 5},
    {"CartHrzIntervB", 243, 5},
    {"CartHrzIntervFinB", 249, 5},
    {"CartVrtIntervDmrB", 255, 5},
    {"CartVrtIntervB", 261, 5},
    {"CartVrtIntervFinB", 267, 5},
    {"TxtComtTxTaille", 273, 3},
    {"TxtComtTxPolice", 277, 25},
    {"TxtComtTxCouleur", 303, 10},
    {"TxtComtTxGrasYN", 314, 1},
    {"TxtCasesNmTaille", 316, 3},
    {"TxtCasesNmPolice", 320, 25},
    {"TxtCasesNmCouleur", 346, 10},
    {"TxtCasesNmGrasYN", 357, 1},
    {"FondClrCasesVides", 359, 10},
    {"FondClrCasesNumer", 370, 10},
    {"FondClrCarteSeule", 381, 10},
    {"TraitsCasesClr", 392, 10},
    {"TraitsCarteClr", 403, 10},
    {"TraitsImageClr", 414, 10},
    {"TraitsCasesTaille", 425, 3},
    {"TraitsCarteTaille", 429, 3},
    {"TraitsImageTaille", 433, 3},
    {"TraitsCasesStyle", 437, 3},
    {"TraitsCarteStyle", 441, 3},
    {"TraitsImageStyle", 445, 3},
    {"CasesFondNoClrYN", 449, 1},
    {"CarteFondNoClrYN", 451, 1},
    {"SpeTxtComtYN", 453, 1},
    {"TxtSpeLgn1", 455, 75},
    {"TxtSpeLgn2", 531, 75},
    {"TypeLtBng", 607, 3},
    {"TxtCpnYN", 611, 1},
    {"TxtCpnLgn1", 613, 35},
    {"TxtCpnLgn2", 649, 35},
    {"SpecialOYH", 685, 12},
    {"CartModeEcoImprYN", 698, 3},
};
constexpr RecordLayout kLayout{"TPresPers", kRecordSize, kFields};
static_assert(kLayout.isConsistent());
static_assert(std::size(kFields) == FieldCount);
// Every field is a text whose length byte can hold its width: in a whole
// record a length is clamped to the width alone.
static_assert(std::all_of(std::begin(kFields), std::end(kFields), [](const FieldSpec &f) {
    return f.kind == FieldKind::Text && f.width <= 255;
}));

constexpr Field kNumbers[] = {IdPres,           CarteLeftDmr,      CarteTopDmr,
                              CarteLong,        CarteLarg,         CasesCsCtLong,
                              CasesCsCtLarg,    CarteLeftDmrB,     CarteTopDmrB,
                              CarteLongB,       CarteLargB,        CasesCsCtLongB,
                              CasesCsCtLargB,   ImageLeftDmr,      ImageTopDmr,
                              ImageLong,        ImageLarg,         ImageLongPix,
                              ImageLargPix,     TailleKO,          CartHrzIntervDmr,
                              CartHrzInterv,    CartHrzIntervFin,  CartVrtIntervDmr,
                              CartVrtInterv,    CartVrtIntervFin,  CartHrzIntervDmrB,
                              CartHrzIntervB,   CartHrzIntervFinB, CartVrtIntervDmrB,
                              CartVrtIntervB,   CartVrtIntervFinB, TxtComtTxTaille,
                              TxtCasesNmTaille, TraitsCasesTaille, TraitsCarteTaille,
                              TraitsImageTaille};

} // namespace

const RecordLayout &layout()
{
    return kLayout;
}

bool isNumber(Field field)
{
    // A table: the readers ask for every field of every slot.
    static constexpr auto numbers = [] {
        std::array<bool, FieldCount> table{};
        for (Field f : kNumbers)
            table[std::size_t(f)] = true;
        return table;
    }();
    const auto i = std::size_t(field);
    return i < numbers.size() && numbers[i];
}

} // namespace pres

namespace {

// A number field's value as QString::toInt() reads its text, or nothing when
// the text is no number; the text is decoded on the stack.
std::optional<int> numberValue(QByteArrayView bytes)
{
    // What the program writes, read at once: one to nine digits, maybe a
    // minus sign first.
    const char *c = bytes.data();
    const char *end = c + bytes.size();
    const bool negative = c != end && *c == '-';
    c += negative ? 1 : 0;
    if (end - c >= 1 && end - c <= 9) {
        int value = 0;
        while (c != end && unsigned(*c - '0') <= 9u)
            value = value * 10 + (*c++ - '0');
        if (c == end)
            return negative ? -value : value;
    }
    std::array<QChar, 256> text;
    const qsizetype n = std::min<qsizetype>(bytes.size(), qsizetype(text.size()));
    win1252::decodeInto(bytes.first(n), text.data());
    bool ok = false;
    const int value = QStringView(text.data(), n).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Where each field lies and whether it holds a number, at hand: a model is
// 2,900 fields, read at every opening and preview, so they are copied as
// Windows-1252 bytes (what Record::text() decodes and setText() writes back),
// never made texts. Each field is reached once from the record's start, with
// unsigned offsets: under the fuzzer's sanitizers every step of a pointer is
// checked, and these loops are most of what a model costs there.
struct FieldPlan {
    std::size_t offset;
    std::size_t width;
    bool number;
};
constexpr auto kPlan = [] {
    std::array<FieldPlan, pres::FieldCount> plan{};
    for (std::size_t f = 0; f < plan.size(); ++f)
        plan[f] = {std::size_t(pres::kFields[f].offset), std::size_t(pres::kFields[f].width),
                   false};
    for (pres::Field f : pres::kNumbers)
        plan[std::size_t(f)].number = true;
    return plan;
}();

// The length of a field of a whole record, from its length byte at `field`,
// clamped to its width.
std::size_t fieldLength(const char *field, const FieldPlan &f)
{
    return std::min<std::size_t>(static_cast<unsigned char>(field[0]), f.width);
}

// Copies a field's length byte and its `length` bytes of text; what follows
// the text in `to` is left as it is.
void copyField(char *to, const char *from, std::size_t length)
{
    std::memcpy(to, from, length + 1);
    to[0] = static_cast<char>(length);
}

// True when a number field's text is the one QString::number() gives for
// its value, "0" or up to nine digits not starting with 0, maybe after a
// minus sign: what the program writes, kept as it is.
bool isPlainNumber(QByteArrayView text)
{
    const qsizetype first = !text.isEmpty() && text.front() == '-' ? 1 : 0;
    const qsizetype digits = text.size() - first;
    if (digits < 1 || digits > 9)
        return false;
    if (text[first] == '0')
        return digits == 1 && first == 0;
    for (qsizetype i = first; i < text.size(); ++i)
        if (unsigned(text[i] - '0') > 9u)
            return false;
    return true;
}

// QString::number(value) as bytes, without a text.
struct Decimal {
    std::array<char, 12> digits;
    qsizetype size = 0;
};
Decimal decimal(int value)
{
    Decimal d;
    d.size = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), value).ptr
             - d.digits.data();
    return d;
}

} // namespace

// --- LayoutModel --------------------------------------------------------------

LayoutModel::LayoutModel()
{
    // Every new model starts as the same cleared slots: shared with one made
    // once, each slot copied only when written (a model is made for every
    // reading and preview).
    static const QList<Record> cleared = [] {
        LayoutModel model(nullptr);
        model.m_slots.reserve(pres::kSlotCount);
        for (int s = 0; s < pres::kSlotCount; ++s) {
            model.m_slots.append(Record(pres::layout()));
            model.clearSlot(s);
        }
        return model.m_slots;
    }();
    m_slots = cleared;
}

bool LayoutModel::readRecord(int slot, const char *record)
{
    // Byte for byte what setText() of each field's text gives: every byte
    // survives the code page.
    QByteArray bytes = m_slots[slot].bytes();
    char *out = bytes.data();
    for (const FieldPlan &f : kPlan) {
        const char *field = record + f.offset;
        const std::size_t length = fieldLength(field, f);
        if (f.number && length != 0 && !numberValue(QByteArrayView(field + 1, qsizetype(length)))) {
            m_slots[slot] = Record(pres::layout(), bytes);
            return false;
        }
        copyField(out + f.offset, field, length);
    }
    m_slots[slot] = Record(pres::layout(), bytes);
    return true;
}

QString LayoutModel::text(int slot, pres::Field field) const
{
    return m_slots.at(slot).text(field);
}

void LayoutModel::setText(int slot, pres::Field field, const QString &value)
{
    m_slots[slot].setText(field, value);
}

int LayoutModel::number(int slot, pres::Field field) const
{
    return text(slot, field).toInt();
}

void LayoutModel::setNumber(int slot, pres::Field field, int value)
{
    setText(slot, field, QString::number(value));
}

void LayoutModel::clearSlot(int slot)
{
    // Shared until the slot's number is set: one copy per slot, not one
    // write per field.
    static const Record blank = [] {
        Record r(pres::layout());
        for (int f = 0; f < pres::FieldCount; ++f)
            if (pres::isNumber(pres::Field(f)))
                r.setText(f, QStringLiteral("0"));
        return r;
    }();
    m_slots[slot] = blank;
    m_slots[slot].setText(pres::IdPres, QString::number(slot));
}

int LayoutModel::elementCount() const
{
    int n = 0;
    for (int s = 1; s < pres::kSlotCount; ++s)
        if (flag(s, pres::ValidePourImpressYN))
            ++n;
    return n;
}

void LayoutModel::setModelWide(pres::Field field, const QString &value)
{
    for (int s = 1; s < pres::kSlotCount; ++s)
        setText(s, field, value);
}

QByteArray LayoutModel::toFileBytes() const
{
    QByteArray out(pres::kFileSize, '\0');
    // The placeholder: its own number and nothing else.
    static constexpr char kPlaceholderNumber[] = {1, '0'};
    copyField(out.data() + kPlan[pres::IdPres].offset, kPlaceholderNumber, 1);
    for (int s = 1; s < pres::kSlotCount; ++s) {
        const char *slot = m_slots[s].bytes().constData();
        char *clean = out.data() + qsizetype(s) * pres::kRecordSize;
        for (const FieldPlan &f : kPlan) {
            const char *field = slot + f.offset;
            const std::size_t length = fieldLength(field, f);
            if (f.number) {
                const QByteArrayView text(field + 1, qsizetype(length));
                if (!isPlainNumber(text)) {
                    // Written as QString::number() writes what toInt() reads.
                    Decimal d = decimal(numberValue(text).value_or(0));
                    d.size = std::min(d.size, qsizetype(f.width));
                    std::memcpy(clean + f.offset + 1, d.digits.data(), std::size_t(d.size));
                    clean[f.offset] = static_cast<char>(d.size);
                    continue;
                }
            }
            copyField(clean + f.offset, field, length);
        }
    }
    return out;
}

// --- Reading and writing --------------------------------------------------------

ModelReadStatus parseModelBytes(const QByteArray &bytes, LayoutModel &model, int *badRecord)
{
    const int records = std::min<qsizetype>(bytes.size() / pres::kRecordSize, pres::kSlotCount);
    for (int r = 1; r < records; ++r) {
        if (!model.readRecord(r, bytes.constData() + qsizetype(r) * pres::kRecordSize)) {
            if (badRecord)
                *badRecord = r;
            return ModelReadStatus::BadNumber;
        }
    }
    return ModelReadStatus::Read;
}

QString modelKindCode(ModelKind kind)
{
    return kind == ModelKind::Lotto ? QStringLiteral("LT") : QStringLiteral("BNG");
}

QString modelFolder(ModelKind kind)
{
    const SharedValues &v = sharedValues();
    return SharedValues::absolute(kind == ModelKind::Lotto ? v.STR_CHEM_PRES_SL
                                                           : v.STR_CHEM_PRES_SL_BNG);
}

bool CreaFichPresentation(const LayoutModel &model, const QString &NomFich, ModelKind kind,
                          QString *error)
{
    const QString path = modelFolder(kind) + NomFich + QStringLiteral(".dat");
    return writeWholeFile(path, model.toFileBytes(), error);
}

ModelReadResult LectFichPresentation(const QString &NomFich, LayoutModel &model)
{
    ModelReadResult result;
    const QString lotto = modelFolder(ModelKind::Lotto) + NomFich;
    const QString bingo = modelFolder(ModelKind::Bingo) + NomFich;
    if (QFileInfo::exists(lotto)) {
        result.kind = QStringLiteral("LT");
        result.path = lotto;
    }
    if (QFileInfo::exists(bingo)) {
        result.kind = QStringLiteral("BNG");
        result.path = bingo;
    }
    if (result.path.isEmpty())
        return result;
    QFile f(result.path);
    if (!f.open(QIODevice::ReadOnly)) {
        result.status = ModelReadStatus::IoError;
        return result;
    }
    const QByteArray bytes = f.read(pres::kFileSize);
    if (f.error() != QFileDevice::NoError) {
        result.status = ModelReadStatus::IoError;
        return result;
    }
    result.status = parseModelBytes(bytes, model, &result.badRecord);
    return result;
}

const QStringList &builtinLottoModelNames()
{
    static const QStringList names{
        QStringLiteral("3 Cartes par page"), QStringLiteral("3 Cartes par page - coupons"),
        QStringLiteral("4 Cartes par page"), QStringLiteral("4 Cartes par page - coupons"),
        QStringLiteral("2 Cartes par page"), QStringLiteral("6 Cartes par page")};
    return names;
}

const QStringList &builtinBingoModelNames()
{
    static const QStringList names{
        QStringLiteral("2 Grilles par page"), QStringLiteral("2 Grilles par page - coupons"),
        QStringLiteral("3 Grilles par page"), QStringLiteral("4 Grilles par page"),
        QStringLiteral("6 Grilles par page"), QStringLiteral("3 Grilles par page - Textes")};
    return names;
}

namespace {
QString isBuiltin(const QString &fileName, int perKind)
{
    for (const QStringList *names : {&builtinLottoModelNames(), &builtinBingoModelNames()})
        for (int i = 0; i < perKind && i < names->size(); ++i)
            if (fileName.compare(names->at(i) + QStringLiteral(".dat"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Y");
    return QStringLiteral("N");
}
} // namespace

QString FichierBaseYN(const QString &NomFichierCtrl)
{
    return isBuiltin(NomFichierCtrl, 6);
}

QString FichierBaseCrYN(const QString &NomFichierCtrl)
{
    return isBuiltin(NomFichierCtrl, 5);
}

QStringList modelNamesIn(const QString &folder)
{
    QStringList names;
    for (const QString &f : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted))
        if (f.endsWith(QStringLiteral(".dat")))
            names << f.chopped(4);
    // One fixed order on every machine, by the names the lists show: with
    // the extension, "Hors Limites C" would come before "Hors Limites".
    names.sort(Qt::CaseSensitive);
    return names;
}

QStringList CreationListeCbxPresentation(ModelKind kind, bool *folderMissing)
{
    if (folderMissing)
        *folderMissing = false;
    if (!QFileInfo(SharedValues::absolute(sharedValues().STR_CHEM_PRES)).isDir()) {
        if (folderMissing)
            *folderMissing = true;
        return {Lgn(329)};
    }
    QStringList out = modelNamesIn(modelFolder(kind));
    out.removeIf([](const QString &name) {
        return FichierBaseYN(name + QStringLiteral(".dat")) == QLatin1String("Y");
    });
    return out;
}

// --- Colours --------------------------------------------------------------------

namespace {
struct NamedColour {
    const char *name;
    quint32 bgr; // 00BBGGRR
};
constexpr NamedColour kNamedColours[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    // The system colours that model files may name, at fixed values so that
    // a model looks the same whatever the desktop's own colours.
    {"clScrollBar", 0xC8C8C8},
    {"clBackground", 0x000000},
    {"clActiveCaption", 0xD1B499},
    {"clInactiveCaption", 0xDBCDBF},
    {"clMenu", 0xF0F0F0},
    {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x646464},
    {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},
    {"clCaptionText", 0x000000},
    {"clActiveBorder", 0xB4B4B4},
    {"clInactiveBorder", 0xFCF7F4},
    {"clAppWorkSpace", 0xABABAB},
    {"clHighlight", 0xD77800},
    {"clHighlightText", 0xFFFFFF},
    {"clBtnFace", 0xF0F0F0},
    {"clBtnShadow", 0xA0A0A0},
    {"clGrayText", 0x6D6D6D},
    {"clBtnText", 0x000000},
    {"clInactiveCaptionText", 0x000000},
    {"clBtnHighlight", 0xFFFFFF},
    {"cl3DDkShadow", 0x696969},
    {"cl3DLight", 0xE3E3E3},
    {"clInfoText", 0x000000},
    {"clInfoBk", 0xE1FFFF},
    {"clHotLight", 0xCC6600},
    {"clGradientActiveCaption", 0xEAD1B9},
    {"clGradientInactiveCaption", 0xF2E4D7},
    {"clMenuHighlight", 0xD77800},
    {"clMenuBar", 0xF0F0F0},
    // "No colour" paints as its low bytes, white.
    {"clNone", 0xFFFFFF},
};

QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
} // namespace

QStringList standardModelColourNames()
{
    QStringList names;
    for (const NamedColour &c : kNamedColours)
        names.append(QLatin1String(c.name));
    return names;
}

std::optional<QColor> parseModelColour(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(u'$')) {
        bool ok = false;
        const quint32 v = t.mid(1).toUInt(&ok, 16);
        if (!ok || t.size() < 2 || t.size() > 9)
            return std::nullopt;
        return fromBgr(v & 0xFFFFFF);
    }
    for (const NamedColour &c : kNamedColours)
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return fromBgr(c.bgr);
    return std::nullopt;
}

QString formatModelColour(const QColor &colour)
{
    const quint32 bgr =
        quint32(colour.blue()) << 16 | quint32(colour.green()) << 8 | quint32(colour.red());
    return QStringLiteral("$00") + QStringLiteral("%1").arg(bgr, 6, 16, QLatin1Char('0')).toUpper();
}
