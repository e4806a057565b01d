/*
 * Moves a game file between machines for a merge. extractForMerge copies a game file out to a
 * chosen folder after FinaliserExtractionFus has tagged it. integrateForMerge checks a file found
 * in a folder before it is offered in the list. Every refusal or failure shows its own box before
 * returning, while Declined and Cancelled show none. Integration requires a header whose num is
 * zero, a game kind matching the one asked for, and a signature recomputed from the identity read
 * from the file that equals the signature stored in it.
 */
#include "games/fusion_exchange.h"

#include "games/card_record.h"
#include "games/file_copy_window.h"
#include "games/fusion_tags.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/manual_game_files.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QFileInfo>

namespace fusion_exchange {
namespace {

const QString kTitle = QStringLiteral("Extraction de fichier...");

void infoBox(const QString &text, QWidget *parent)
{
    notices::information(kTitle, text, parent);
}

bool nothingChosen(const QString &label)
{
    const QString text = label.trimmed();
    // A blank label and the NothingChosen placeholder both count as no folder.
    return text.isEmpty() || text == fusionexchange::NothingChosen;
}

} // namespace
} // namespace fusion_exchange

using namespace fusion_exchange;

namespace fusionexchange {

Extraction extractForMerge(const QString &name, const QString &folder, TFileCopy &copier,
                           QWidget *parent)
{
    if (nothingChosen(folder)) {
        infoBox(QStringLiteral("Pas de répertoire en sélection - Cliquez sur Parcourir ..."),
                parent);
        return Extraction::Refused;
    }
    if (!QFileInfo(folder).isDir()) {
        infoBox(QStringLiteral("Pas de répertoire en sélection ..."), parent);
        return Extraction::Refused;
    }
    // Both ends are checked before the game is tagged: a vanished file is
    // reported, never tagged halfway.
    const QString entry = name.trimmed();
    // Only a plain file name is mapped to a game path; any other name leaves source empty and is
    // refused below.
    const QString source = isPlainFileName(entry) ? gameFilePath(entry) : QString();
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        notices::information(Lgn(302), Lgns({313, 312}), parent);
        return Extraction::Refused;
    }
    const QString target = folder + u'/' + entry;
    // The copy onto its own source is refused before the overwrite question, with the copy's own
    // failure box.
    const CopyResult check = checkCopyTarget(source, target);
    if (!check.done()) {
        reportCopyFailure(check, parent);
        return Extraction::Failed;
    }
    // Any answer but Yes declines, and the file is left untagged.
    if (QFileInfo::exists(target)
        && MessageDlgTraduit(Lgn(0),
                             QStringLiteral("Un fichier d'extraction existe déjà pour ce tirage, "
                                            "Voulez vous réecrire par dessus ?"),
                             mtCustom, buttonSet({mbYes, mbNo}), 0)
               != mrYes)
        return Extraction::Declined;

    QString reason;
    // Tagging comes only after every check and the user's answer; a failure stops before the copy,
    // with its reason under the box's text.
    if (!FinaliserExtractionFus(manualgame::FullPath, source, &reason)) {
        notices::error(kTitle,
                       frEn(QStringLiteral("Le fichier n'a pas pu être préparé pour "
                                           "l'extraction. Rien n'a été copié."),
                            QStringLiteral("The file could not be prepared for the extraction. "
                                           "Nothing was copied."))
                           + u'\n' + reason,
                       parent);
        return Extraction::Failed;
    }
    // copyReportingFailure has already shown the box for Failed; Cancelled returns without one.
    switch (copyReportingFailure(copier, source, target, parent).outcome) {
    case CopyOutcome::Cancelled:
        return Extraction::Cancelled;
    case CopyOutcome::Failed:
        return Extraction::Failed;
    case CopyOutcome::Done:
        break;
    }
    infoBox(QStringLiteral("Fichier extrait et récupérable sur un autre poste."), parent);
    return Extraction::Extracted;
}

std::optional<IntegratedFile> integrateForMerge(const QString &folder, const QString &name,
                                                QStringView kind, QWidget *parent)
{
    if (nothingChosen(folder)) {
        infoBox(QStringLiteral("Pas de répertoire / Fichier en sélection - Cliquez sur "
                               "Parcourir ..."),
                parent);
        return std::nullopt;
    }
    if (!QFileInfo(folder).isDir()) {
        infoBox(QStringLiteral("Pas de répertoire en sélection - Dossier absent..."), parent);
        return std::nullopt;
    }
    const auto unusable = [parent] {
        infoBox(QStringLiteral("Fichier non exploitable ou mise à jour nécessaire."), parent);
        return std::nullopt;
    };
    IntegratedFile file;
    file.name = name.trimmed();
    file.folder = folder.trimmed();
    // The folder gets a single trailing slash, so path joins it to the name without doubling the
    // slash.
    if (!file.folder.endsWith(u'/'))
        file.folder += u'/';
    const QString path = file.folder + file.name;
    const std::optional<TCarte> header =
        isPlainFileName(file.name) ? GameFile::readHeader(path) : std::nullopt;
    if (!header || !header->numIsZero())
        return unusable();
    const QString gameKind = RechercheTypeTirLgChem(path);
    // Lotto requires no recorded kind (an empty string), and Bingo requires gamekind::Bingo; any
    // other requested kind never fits.
    const bool fits = (kind == manualgame::Lotto && gameKind.isEmpty())
                      || (kind == manualgame::Bingo && gameKind == gamekind::Bingo);
    if (!fits) {
        notices::shortNotice(QStringLiteral("Le type de jeu n'est pas correct (confusion Loto et "
                                            "bingo)"),
                             parent);
        return std::nullopt;
    }
    QString signature;
    // Both codes must be read; the signature is read only when the identity was.
    if (!RechercheCode100Fusion(manualgame::FullPath, path, file.identity)
        || !RechercheCode101Fusion(manualgame::FullPath, path, signature))
        return unusable();
    // The signature recomputed from the identity must equal the stored one, or the file is refused
    // with its own box.
    if (fusionSignature(file.identity) != signature) {
        notices::shortNotice(QStringLiteral("Le fichier ne peut pas être intégré. Revoir "
                                            "l'extraction."),
                             parent);
        return std::nullopt;
    }
    notices::shortNotice(QStringLiteral("Ce fichier est maintenant disponible dans la liste."),
                         parent);
    return file;
}

} // namespace fusionexchange
