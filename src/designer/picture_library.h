#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// The picture library: one folder of picture files that layout models place
// on printed pages. These are the rules of the library window, apart from
// any widget.

// A layout model keeps this many characters of a picture's file name.
constexpr int kModelPictureNameWidth = 25;
// Largest source file the library takes, in bytes.
constexpr qint64 kMaxPictureSourceBytes = 1099999;
// Longest name typed in the naming dialog.
constexpr int kMaxWantedNameLength = 30;

// The library folder, absolute, without trailing "/".
QString pictureLibraryFolder();

// The lower-case suffixes of the readable picture formats ("jpg", "png"...).
const QStringList &readablePictureSuffixes();
// The open dialog's filter over those formats.
QString readablePictureFilter();
// True when the name ends with a readable picture suffix, whatever its case.
bool isPictureFileName(const QString &name);

// The picture files of the folder, in the file system's order; nothing when
// the folder does not exist.
std::optional<QStringList> libraryPictureNames(const QString &folder);

// The name with the text after its last "." replaced by "jpg", or ".jpg"
// appended when it has no extension (no ".", or a blank after the last one).
QString withJpegExtension(const QString &name);

// Why a source file is refused at opening; empty when it is taken.
QString refuseSourcePicture(const QString &sourcePath, const QString &folder);

// The naming dialog's check of a typed name: the cleaned name, or the
// message that keeps the dialog open.
struct WantedName {
    QString cleaned;
    QString refusal;
};
WantedName checkWantedName(const QString &typed, const QString &folder);

// Reads a picture file; nothing when it cannot be decoded.
std::optional<QImage> readPicture(const QString &path);
// Writes the picture as JPEG (transparent parts onto white); the file is
// replaced whole or not at all.
bool writeJpegPicture(const QImage &image, const QString &path, QString *error = nullptr);

// The three steps of adding a picture, which must come in order: open a
// source, confirm a name, add. The window wires its buttons to these.
class PictureAddition {
public:
    explicit PictureAddition(QString folder) : m_folder(std::move(folder)) {}

    const QString &folder() const { return m_folder; }

    // The open dialog was cancelled.
    void cancelOpening() { PresNomImg.clear(); }
    // A source file was chosen: the refusal message, or empty and the picture
    // is loaded (FFileName then names its future library file).
    QString open(const QString &sourcePath);
    // The naming dialog starts a fresh name.
    void startNaming() { PresNomImg_CT.clear(); }
    // A name confirmed in the naming dialog (already checked).
    void confirmName(const QString &cleaned)
    {
        PresNomImg = cleaned;
        PresNomImg_CT = cleaned;
    }

    enum class AddResult { NothingChosen, Cancelled, Added, Failed };
    // Writes the opened picture into the library under the confirmed name.
    AddResult add();

    bool hasPicture() const { return !m_image.isNull(); }
    const QImage &picture() const { return m_image; }
    // Another picture is shown (a library entry): it is not the one to add.
    void show(const QImage &image) { m_image = image; }

    QString PresNomImg;
    QString PresNomImg_CT;
    QString PresExtensImg;
    QString PresTailleImg;
    QString FFileName;

private:
    QString m_folder;
    QImage m_image;
};
