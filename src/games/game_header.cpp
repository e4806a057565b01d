#include "games/game_header.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "games/shared_routines.h"
#include "platform/file_identity.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>

namespace {

constexpr int kCodeDigits = 12;
constexpr int kIdDigits = 7;
constexpr int kCardDigits = 5;
constexpr int kStoredIdWidth = 17;
constexpr int kFirstId = 1;
constexpr int kIdEnd = 9989999; // excluded

QString headerField(const QString &path, TCarte::Field field)
{
    if (path.isEmpty())
        return {};
    const std::optional<TCarte> header = GameFile::readHeader(path);
    if (!header || !header->numIsZero())
        return {};
    return header->text(field);
}

// A code the disk refused, and the game file it was written to. The system
// keeps a refused write in its memory, where every read takes it for the
// file's, and a disk that refuses the sync may refuse the take-back too:
// the code is then read back from the header all the same, and only this
// note says that the disk never held it.
struct RefusedCode {
    FileStamp file;
    QString code; // trimmed
};

std::vector<RefusedCode> &refusedCodes()
{
    static std::vector<RefusedCode> codes;
    return codes;
}

bool wasRefused(const QString &path, const QString &code)
{
    const QString trimmed = code.trimmed();
    for (const RefusedCode &r : refusedCodes())
        if (r.code == trimmed && r.file.isNamedBy(path))
            return true;
    return false;
}

// A header synced whole is what the disk holds: no earlier refusal of its
// file matters any more.
void forgetRefusalsOf(const QString &path)
{
    auto &codes = refusedCodes();
    std::erase_if(codes, [&path](const RefusedCode &r) { return r.file.isNamedBy(path); });
}

QString refusedCodeKeptText(const QString &game, const QString &reason)
{
    return frEn(QStringLiteral("Le code refusé n'a pas pu être retiré du jeu « %1 » (%2) : il "
                               "ne sera utilisé pour aucune carte."),
                QStringLiteral("The refused code could not be taken out of the game « %1 » "
                               "(%2): it will be used for no card."))
        .arg(game, reason);
}

} // namespace

QString gamesFolder()
{
    if (GetSpecialFolderPath().isEmpty())
        return {};
    return SharedValues::absolute(sharedValues().STR_CHEM_CART);
}

QString gameFilePath(const QString &NmFl)
{
    const QString folder = gamesFolder();
    if (folder.isEmpty())
        return {};
    return folder + u'/' + NmFl;
}

QString RechercheTypeTir(const QString &NmFl)
{
    return headerField(gameFilePath(NmFl), TCarte::DispC);
}

QString RechercheTypeTirLg(const QString &NmFl)
{
    return headerField(gameFilePath(NmFl), TCarte::DispA);
}

QString RechercheTypeTirLgChem(const QString &ChemEtNmFl)
{
    return headerField(ChemEtNmFl, TCarte::DispC);
}

QString RechercheCapMan(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).exists())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Z");
    const QByteArray bytes = file.read(TCarte::Size);
    if (bytes.size() != TCarte::Size)
        return QStringLiteral("Z");
    const TCarte header(bytes);
    bool ok = false;
    const int num = header.text(TCarte::Num).trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Z");
    return num == 0 ? header.text(TCarte::Tel) : QString();
}

QString RechercheCodeBarre(const QString &NmFl)
{
    const QString path = gameFilePath(NmFl);
    if (path.isEmpty())
        return {};
    const std::optional<TCarte> header = GameFile::readHeader(path);
    if (!header || !header->lineIsHeader())
        return {};
    const QString id = header->text(TCarte::InfMB);
    // Read from the system's memory, not from the disk that refused it.
    if (!refusedCodes().empty() && wasRefused(path, id))
        return {};
    return id;
}

bool CreaEnrgCodeBarre(const QString &NomFich, QRandomGenerator *rng, QString *error)
{
    const QString path = gameFilePath(NomFich);
    if (path.isEmpty())
        return false;
    GameFile file(path);
    if (!file.open(GameFile::Mode::ReadWrite)) {
        // A game that can't take its code (a disk gone read-only) gets none.
        if (error)
            *error = writeFailureText(path, file.errorString());
        return false;
    }
    const std::optional<TCarte> header = file.read(0);
    if (!header || !header->lineIsHeader())
        return false;
    TCarte coded = *header;
    const QString code = RandomIdCarte(rng).trimmed();
    coded.setText(TCarte::InfMB, storedBarcodeId(code));
    // Cards are printed with this code next: a power cut must not give the
    // game another one.
    const bool written = file.write(0, coded);
    if (written && file.sync()) {
        forgetRefusalsOf(path);
        return true;
    }
    if (error)
        *error = written ? file.errorString() // names the file
                         : writeFailureText(path, file.errorString());
    // No card was printed with it, and none ever is in this run, whatever
    // the header is read to hold.
    refusedCodes().push_back({FileStamp(path), code});
    // The refused code stays in the system's memory, where the next reader
    // would take it for the game's: it goes, so that the next print makes
    // one anew and puts it on the disk first.
    if (!file.write(0, *header) && written && error)
        *error += u'\n' + refusedCodeKeptText(NomFich, file.errorString());
    return false;
}

QString CreationEnregistrementCodeBarre(const QString &NmFl, QRandomGenerator *rng, QString *error)
{
    const QString id = RechercheCodeBarre(NmFl);
    if (!id.isEmpty())
        return id;
    const QString path = gameFilePath(NmFl);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    if (!CreaEnrgCodeBarre(NmFl, rng, error))
        return {};
    return RechercheCodeBarre(NmFl);
}

QString barcodeNotWrittenText(const QString &error)
{
    return frEn(QStringLiteral("Le code-barres du jeu n'a pas pu être enregistré : %1"),
                QStringLiteral("The game's barcode could not be saved: %1"))
        .arg(error);
}

QString RandomIdCarte(QRandomGenerator *rng)
{
    QRandomGenerator &g = rng ? *rng : *QRandomGenerator::global();
    return barcodeIdText(static_cast<int>(g.bounded(kFirstId, kIdEnd)));
}

QString barcodeIdText(int id)
{
    return AddLeadingZeros(QString::number(id), kIdDigits);
}

QString storedBarcodeId(QStringView id)
{
    return id.left(kStoredIdWidth).toString().leftJustified(kStoredIdWidth, u' ');
}

QString cardBarcode(QStringView barcodeId, int card)
{
    return barcodeId.trimmed().toString() + AddLeadingZeros(QString::number(card), kCardDigits);
}

std::optional<int> cardFromScan(QStringView typed, QStringView barcodeId)
{
    if (typed.size() < kCodeDigits)
        return std::nullopt;
    const QStringView code = typed.right(kCodeDigits);
    for (QChar c : code)
        if (c.unicode() < '0' || c.unicode() > '9')
            return std::nullopt;
    if (code.left(kIdDigits) != barcodeId.trimmed())
        return std::nullopt;
    const int card = code.right(kCardDigits).toInt();
    if (card <= 0)
        return std::nullopt;
    return card;
}

std::optional<int> ScanBuffer::add(QChar typed, QStringView barcodeId)
{
    m_text.append(typed);
    if (m_text.size() > kCodeDigits)
        m_text.remove(0, m_text.size() - kCodeDigits);
    const std::optional<int> card = cardFromScan(m_text, barcodeId);
    if (card)
        m_text.clear();
    return card;
}
