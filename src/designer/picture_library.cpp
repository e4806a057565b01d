/*
 * Sets the picture library's rules apart from its window: which file names count as pictures (the
 * suffixes of the formats QImageReader supports), how a source file and a typed name are checked
 * against the library folder, and how a picture is flattened onto white and written as JPEG.
 * PictureAddition carries one addition through its steps. open() loads the source into m_image and
 * fills the Pres* fields, confirmName() sets PresNomImg and PresNomImg_CT, and add() needs both
 * names set and writes m_image under PresNomImg with a ".jpg" ending. show() puts any displayed
 * picture into m_image.
 */
#include "designer/picture_library.h"

#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"
#include "shell/shared_values.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

QString pictureLibraryFolder()
{
    return SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG);
}

const QStringList &readablePictureSuffixes()
{
    // Built once, on the first call. Lowering and then removing duplicates keeps one entry for a
    // format reported in several cases.
    static const QStringList suffixes = [] {
        QStringList list;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            list.append(QString::fromLatin1(format).toLower());
        list.removeDuplicates();
        return list;
    }();
    return suffixes;
}

QString readablePictureFilter()
{
    QStringList masks;
    for (const QString &suffix : readablePictureSuffixes())
        masks.append(QStringLiteral("*.") + suffix);
    // With the suffixes "jpg" and "png" this gives "Images (*.jpg *.png)".
    return QStringLiteral("Images (%1)").arg(masks.join(QLatin1Char(' ')));
}

bool isPictureFileName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A name with no dot has no suffix: "Photo.JPG" is checked as "jpg", while "README" is false.
    return dot >= 0 && readablePictureSuffixes().contains(name.mid(dot + 1).toLower());
}

std::optional<QStringList> libraryPictureNames(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return std::nullopt;
    QStringList names;
    // Hidden and system files are listed too, unsorted; only names with a readable picture suffix
    // are kept.
    for (const QString &name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (isPictureFileName(name))
            names.append(name);
    }
    return names;
}

QString withJpegExtension(const QString &name)
{
    // An extension holds no blank: the dot of "Salle St. Jean" is the name's.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // "Plan.png" gives "Plan.jpg", "Plan" gives "Plan.jpg" and "a.b.png" gives "a.b.jpg".
    const bool extension = dot >= 0 && !name.mid(dot + 1).contains(QLatin1Char(' '));
    return (extension ? name.left(dot) : name) + QStringLiteral(".jpg");
}

QString refuseSourcePicture(const QString &sourcePath, const QString &folder)
{
    const QFileInfo source(sourcePath);
    // The check uses the name the file would take in the library, so "Plan.png" is refused when
    // "Plan.jpg" is already there. The size check comes second and is skipped when the path is not
    // a regular file.
    if (QFileInfo(folder + QLatin1Char('/') + withJpegExtension(source.fileName())).isFile())
        return QStringLiteral("Ce fichier image est déjà dans la liste. \n"
                              "Renommer ou choisir un autre fichier");
    if (source.isFile() && source.size() > kMaxPictureSourceBytes)
        return QStringLiteral(
            "Le fichier image doit avoir une taille inférieure à 1 Mo (1024 ko).");
    return {};
}

WantedName checkWantedName(const QString &typed, const QString &folder)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return {{}, QStringLiteral("Indiquer un nom de fichier pour l'image.")};
    // The stored-name limit is measured on the cleaned name with ".jpg" added: 21 characters plus
    // 4 fit the 25, while 22 give 26 and are refused. The typed name, once trimmed, may have at
    // most 30 characters.
    const QString cleaned = TraiteNomFic(name);
    // A model keeps only 25 characters of the file name: a longer one would
    // print nothing.
    if (name.size() > kMaxWantedNameLength
        || withJpegExtension(cleaned).size() > kModelPictureNameWidth)
        return {
            {},
            QStringLiteral("Le nom du fichier souhaité doit contenir au maximum 21 caractères.")};
    // exists(), not isFile(): a folder with that name also blocks the name.
    if (QFileInfo::exists(folder + QLatin1Char('/') + withJpegExtension(cleaned)))
        return {{}, QStringLiteral("Un fichier porte le même nom. Changer le nom.")};
    return {cleaned, {}};
}

std::optional<QImage> readPicture(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so photos come out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool writeJpegPicture(const QImage &image, const QString &path, QString *error)
{
    // JPEG has no transparency: paint onto white so clear parts never turn
    // black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    // Encoded into memory first, so nothing is written to the path unless encoding succeeded.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.write(flat)) {
        if (error)
            *error = systemReasonOfText(writer.errorString());
        return false;
    }
    return writeWholeFile(path, bytes, error);
}

QString PictureAddition::open(const QString &sourcePath)
{
    const QFileInfo source(sourcePath);
    // PresExtensImg keeps the leading dot (".png") or stays empty. PresTailleImg is the size in
    // bytes, "0" when the path is not a regular file.
    PresExtensImg = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    PresNomImg = source.fileName();
    PresTailleImg = QString::number(source.isFile() ? source.size() : 0);
    QString refusal = refuseSourcePicture(sourcePath, m_folder);
    if (refusal.isEmpty()) {
        // Damaged or beyond the image allocation limit: say so rather than
        // stopping without a word.
        const std::optional<QImage> image = readPicture(sourcePath);
        if (image)
            m_image = *image;
        else
            refusal = QStringLiteral("Erreur. Vérifiez le fichier.");
    }
    if (!refusal.isEmpty()) {
        // A refused source clears PresNomImg, so add() cannot write under a name kept from before.
        // m_image keeps the picture it held.
        PresNomImg.clear();
        return refusal;
    }
    // The library path under the source's own name; add() replaces it with the path of the
    // confirmed name.
    FFileName = m_folder + QLatin1Char('/') + withJpegExtension(source.fileName());
    return {};
}

PictureAddition::AddResult PictureAddition::add()
{
    // NothingChosen when no name was confirmed since startNaming or the last add().
    if (PresNomImg_CT.isEmpty())
        return AddResult::NothingChosen;
    AddResult result = AddResult::Cancelled;
    // Cancelled when a name was confirmed but PresNomImg was cleared afterwards by cancelOpening
    // or a refused open.
    if (!PresNomImg.isEmpty()) {
        FFileName = m_folder + QLatin1Char('/') + withJpegExtension(PresNomImg);
        result = AddResult::Failed;
        // Failed covers a missing picture, a folder that cannot be created, and an encoding or
        // write error. The folder is created when needed.
        if (!m_image.isNull() && QDir().mkpath(m_folder) && writeJpegPicture(m_image, FFileName)) {
            result = AddResult::Added;
            // Cleared only on success, so after a failure another add() retries under the same
            // name once it is confirmed again.
            PresNomImg.clear();
        }
    }
    // Cleared whatever the outcome, so each confirmed name serves one add() call.
    PresNomImg_CT.clear();
    return result;
}
