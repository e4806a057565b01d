/*
 * Exercises the pattern store and its editor window. It checks the fixed byte layout of one
 * record, the append, hide and replace writers with their all-or-nothing and one-sync rules, and
 * the helpers that turn a 25-cell grid into comma strings and cell tags. It then drives TFrmPat
 * through its button handlers, with a RecordingNotifier that captures each message box and answers
 * the ones queued for it. init wipes the pattern folder before each test, so each test that writes
 * first calls CreaBaseMasque or shows the editor to get an empty file. The last tests open the
 * editor from the preparation window through its showPatternEditor hook.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "draw/draw_preparation_window.h"
#include "draw/pattern_editor_window.h"
#include "draw/pattern_file.h"
#include "draw/pattern_masks.h"
#include "failing_device.h"
#include "game_fixture.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "shell/message_dialog.h"
#include "shell/skin_table.h"
#include "shell/texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>

#include <cerrno>

using namespace patterns;
using draw::TFrmPat;

namespace {

// Cells are numbered down each column, five to a column, so black cells 1, 6, 11, 16 and 21 make
// the top row; 25 letters and 24 commas give the 49 characters the record test expects for a mask.
const QString kTopRow = QStringLiteral("B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W");
// Cells 1 to 5 are black, which is the whole first column.
const QString kColumnB = QStringLiteral("B,B,B,B,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W");

void removePatternFolder()
{
    // Run before every test, so no pattern file or folder is left over from an earlier one.
    QDir(patternFolder()).removeRecursively();
}

// Flattens the editor list into "name|code|number" strings, one per top-level row in display
// order, so a test can compare the whole list in one check.
QStringList listed(const TFrmPat &w)
{
    QStringList rows;
    for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = w.ListView1->topLevelItem(i);
        rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return rows;
}

// Looks up the row by exact text in column 0 and then calls the click handler directly; that call
// is what loads the row's name and grid into the editor. If no row matches, QVERIFY marks the test
// failed and returns from this helper only.
void selectRow(TFrmPat &w, const QString &name)
{
    const auto items = w.ListView1->findItems(name, Qt::MatchExactly, 0);
    QVERIFY(!items.isEmpty());
    w.ListView1->setCurrentItem(items.first());
    w.ListView1Click();
}

// Draws the cells of a mask by double-click toggles.
void drawMask(TFrmPat &w, const QString &mask)
{
    // Clears the grid first because BToW toggles a cell: drawing over a grid that still holds an
    // earlier mask would flip its black cells back to white.
    w.MiseABlancB();
    const QStringList letters = mask.split(u',');
    // Letter k-1 drives cell k, so the mask must hold at least 25 comma-separated letters, or at()
    // goes out of range.
    for (int k = 1; k <= 25; ++k)
        if (letters.at(k - 1) == QLatin1String("B"))
            w.BToW(k);
}

// Returns the combo's item texts in order, so a test can compare the whole list at once.
QStringList comboItems(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The contrast of the text of a row against its background: the background is
// the commonest colour of the row, the text the colour farthest from it.
double rowTextContrast(const QImage &row)
{
    // Counts how many pixels have each colour in the grabbed row.
    QHash<QRgb, int> counts;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            ++counts[row.pixel(x, y)];
    // Starts from key 0, which may be absent and count 0, so the first colour that has pixels
    // takes over. On a tie the colour met first in hash order stays the background.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // The result is never below 1, whatever contrastRatio returns for the colours found.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, skins::contrastRatio(QColor(it.key()), QColor(background)));
    return best;
}

} // namespace

class TestPatternEditor : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with no pattern folder, so the file is made anew by CreaBaseMasque or by
    // showing the editor.
    void init() { removePatternFolder(); }

    // One record: every field where the readers expect it, zero fillers.
    void recordRoundTrip()
    {
        TMasque m;
        m.NumEnrg = 12345;
        // patternCode pads to four digits but keeps a wider number whole, as the P12345 and P0007
        // checks show.
        m.IdMasque = patternCode(12345);
        m.Nom = QStringLiteral("Croix été");
        // This description is 47 characters long, more than the 25 its field holds, so the encoder
        // has to cut it.
        m.Desc = QStringLiteral("Une description bien trop longue pour son champ");
        m.MChaine = kTopRow;
        m.MChaineB = kTopRow;
        m.IHide = true;
        m.IVHide = true;
        // The record must always come out at kRecordSize bytes, whatever the lengths of the
        // strings.
        const QByteArray bytes = encodeRecord(m);
        QCOMPARE(bytes.size(), kRecordSize);
        QCOMPARE(m.IdMasque, QStringLiteral("P12345"));
        QCOMPARE(patternCode(7), QStringLiteral("P0007"));
        // Bytes 0 to 3 hold NumEnrg.
        QCOMPARE(bytes.mid(0, 4), QByteArray::fromHex("39300000"));
        // Each text field is a length byte followed by its characters: the code's length 6 is at
        // byte 4, and its six bytes follow from byte 5.
        QCOMPARE(bytes.at(4), char(6));
        QCOMPARE(bytes.mid(5, 6), QByteArray("P12345"));
        // The name's length 9 is at byte 13 and its Latin-1 bytes start at 14; each é takes a
        // single byte.
        QCOMPARE(bytes.at(13), char(9));
        QCOMPARE(bytes.mid(14, 9), QByteArray("Croix \xe9t\xe9"));
        QCOMPARE(bytes.at(39), char(25)); // cut to its width
        // The first mask's length, 49, is at byte 65, and its characters start at 66; the second
        // mask's length is at byte 126.
        QCOMPARE(bytes.at(65), char(49));
        QCOMPARE(bytes.mid(66, 49), kTopRow.toLatin1());
        QCOMPARE(bytes.at(126), char(49));
        // The two hide flags are one byte each, set to 1 for true.
        QCOMPARE(bytes.at(182), char(1));
        QCOMPARE(bytes.at(183), char(1));
        // The last 64 bytes are filler and must all be zero.
        QCOMPARE(bytes.mid(184, 64), QByteArray(64, '\0'));
        // Decoding and then encoding again must give the same bytes, so no field is lost or moved
        // by the round trip.
        QCOMPARE(encodeRecord(decodeRecord(bytes)), bytes);
    }

    // Append, replace and delete as the invariants of the file want them.
    void writers()
    {
        // Only the folder is made here, so the first append fails because no file exists yet.
        // CreaBaseMasque then creates the file empty.
        QDir().mkpath(patternFolder());
        const QString path = patternFilePath();
        QVERIFY(!WriteToTable(u"A"_qs, u"A"_qs, kTopRow, kTopRow, {}, {}, path, false, false));
        QVERIFY(CreaBaseMasque());
        QCOMPARE(QFileInfo(path).size(), 0);

        QVERIFY(WriteToTable(u"Haut"_qs, u"Haut"_qs, kTopRow, kTopRow, {}, {}, path, false, false));
        QVERIFY(WriteToTable(u"Col"_qs, u"Col"_qs, kColumnB, kColumnB, {}, {}, path, false, false));
        // readPatternFile returns an optional-like value; it is dereferenced here because the file
        // exists at this point.
        auto records = *readPatternFile(path);
        QCOMPARE(records.size(), 2);
        // Codes follow the record number: the first append gets P0000, the second P0001.
        QCOMPARE(records[0].IdMasque, QStringLiteral("P0000"));
        QCOMPARE(records[1].IdMasque, QStringLiteral("P0001"));
        QCOMPARE(records[1].NumEnrg, 1);
        QCOMPARE(records[1].Desc, QStringLiteral("Col"));

        // Hiding record 1 rewrites it in place. The size stays at two records and the code stays,
        // while both flags are set and every text is blanked.
        QVERIFY(UpdateTable(path, true, 1));
        QCOMPARE(QFileInfo(path).size(), 2 * kRecordSize);
        records = *readPatternFile(path);
        QCOMPARE(records[1].IdMasque, QStringLiteral("P0001"));
        QVERIFY(records[1].IHide && records[1].IVHide);
        QVERIFY(records[1].Nom.isEmpty() && records[1].MChaine.isEmpty()
                && records[1].MChaineB.isEmpty() && records[1].Desc.isEmpty());

        // The next append still takes number 2 after the hidden record, so a hidden record keeps
        // its slot and its number.
        QVERIFY(WriteToTable(u"X"_qs, u"X"_qs, kColumnB, kColumnB, {}, {}, path, false, false));
        QCOMPARE(readPatternFile(path)->at(2).IdMasque, QStringLiteral("P0002"));

        // The replace rewrites the name and second mask of record 0 in place. Its number and code
        // are kept, and its description ends up empty.
        QVERIFY(UpdateTableReplace(path, false, 0, u"Ligne du haut"_qs, kColumnB));
        records = *readPatternFile(path);
        QCOMPARE(records[0].NumEnrg, 0);
        QCOMPARE(records[0].IdMasque, QStringLiteral("P0000"));
        QCOMPARE(records[0].Nom, QStringLiteral("Ligne du haut"));
        QCOMPARE(records[0].MChaineB, kColumnB);
        QVERIFY(records[0].Desc.isEmpty());

        // A record past the end is never written in place.
        QString error;
        // With three records, index 3 is one past the last. The call fails, fills error, and the
        // file stays at three records.
        QVERIFY(!UpdateTable(path, true, 3, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QFileInfo(path).size(), 3 * kRecordSize);
    }

    // An append the disk takes only in part leaves the file as it was and
    // says why in French; the next append is whole.
    void appendOnAFullDiskWritesWholeOrNothing()
    {
        QDir().mkpath(patternFolder());
        const QString path = patternFilePath();
        QVERIFY(CreaBaseMasque());
        QVERIFY(WriteToTable(u"Haut"_qs, u"Haut"_qs, kTopRow, kTopRow, {}, {}, path, false, false));
        const QByteArray before = vqtest::fileBytes(path);
        QString error;
        {
            // The limit leaves room for the existing record plus 100 bytes, which is less than a
            // second record, so the append can land only in part. The inner block lifts the limit
            // before the retry.
            const FileSizeLimit full(kRecordSize + 100);
            QVERIFY(!WriteToTable(u"Col"_qs, u"Col"_qs, kColumnB, kColumnB, {}, {}, path, false,
                                  false, &error));
        }
        QCOMPARE(error, QStringLiteral("Le fichier des masques n'a pas pu être écrit : fichier "
                                       "trop volumineux."));
        // The file must be byte-for-byte the same as before the failed append.
        QCOMPARE(vqtest::fileBytes(path), before);
        QVERIFY(WriteToTable(u"Col"_qs, u"Col"_qs, kColumnB, kColumnB, {}, {}, path, false, false));
        // The retry takes P0001, so the failed append used up no number.
        QCOMPARE(readPatternFile(path)->size(), 2);
        QCOMPARE(readPatternFile(path)->at(1).IdMasque, QStringLiteral("P0001"));
    }

    // A pattern is told saved only once it is on the disk: one sync of the
    // file per write. A disk that refuses it fails the write, the file named.
    void writesAreSyncedOnce_data()
    {
        // Three writers times two outcomes make six rows. A refusal of 0 lets the sync succeed;
        // EIO makes DiskSyncs fail it with that errno.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("refusal");
        for (const char *writer : {"append", "replace", "hide"})
            for (int refusal : {0, EIO})
                QTest::addRow("%s, %s", writer, refusal != 0 ? "the disk refuses" : "synced")
                    << QString::fromLatin1(writer) << refusal;
    }
    void writesAreSyncedOnce()
    {
        QFETCH(QString, writer);
        QFETCH(int, refusal);
        QDir().mkpath(patternFolder());
        const QString path = patternFilePath();
        QVERIFY(CreaBaseMasque());
        // One record is present first, so the replace and hide writers have record 0 to work on.
        QVERIFY(WriteToTable(u"Haut"_qs, u"Haut"_qs, kTopRow, kTopRow, {}, {}, path, false, false));
        const qint64 sizeBefore = QFileInfo(path).size();
        // DiskSyncs counts syncs per path while it is in scope. After failSyncsOf, each sync of
        // that path fails with the given errno.
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        QString error;
        bool written = false;
        // The row's writer name picks which call to make; any name other than append or replace
        // runs the hide.
        if (writer == QLatin1String("append"))
            written = WriteToTable(u"Col"_qs, u"Col"_qs, kColumnB, kColumnB, {}, {}, path, false,
                                   false, &error);
        else if (writer == QLatin1String("replace"))
            written = UpdateTableReplace(path, false, 0, u"Colonne"_qs, kColumnB, &error);
        else
            written = UpdateTable(path, true, 0, &error);
        // There is exactly one sync per write, whether the disk takes it or refuses it.
        QCOMPARE(syncs.syncsOf(path), 1);
        // A write reports success only when the sync was not refused.
        QCOMPARE(written, refusal == 0);
        if (refusal != 0) {
            // The error joins a fixed French prefix, the text syncFailureText gives for this path
            // and errno, and a final full stop.
            QCOMPARE(error, QStringLiteral("Le fichier des masques n'a pas pu être écrit : ")
                                + syncFailureText(path, refusal) + u'.');
            // A pattern told not added is not left at the end of the file.
            QCOMPARE(QFileInfo(path).size(), sizeBefore);
        }
    }

    void masks()
    {
        PatternCells cells{};
        // Cells 1, 6, 11, 16 and 21 form the top row, so SortChaine must give kTopRow and
        // maskCells must read it back into the same cells.
        for (int k : {1, 6, 11, 16, 21})
            cells[k - 1] = true;
        QCOMPARE(SortChaine(cells), kTopRow);
        QCOMPARE(*maskCells(kTopRow), cells);
        // A string with too few cells, or with any letter other than B or W, gives no cells at
        // all.
        QVERIFY(!maskCells(QStringLiteral("B,W")));
        QVERIFY(!maskCells(QString(kTopRow).replace(0, 1, u'X')));
        // Tags read as column times ten plus row: 11 is cell 1, 15 is cell 5, 21 is cell 6 and 55
        // is cell 25. A tag of 60 gives 0, and tagOfCell turns the centre cell 13 back into 33.
        QCOMPARE(cellOfTag(11), 1);
        QCOMPARE(cellOfTag(15), 5);
        QCOMPARE(cellOfTag(21), 6);
        QCOMPARE(cellOfTag(55), 25);
        QCOMPARE(cellOfTag(60), 0);
        QCOMPARE(tagOfCell(13), 33);
        // Compte counts overlapping matches, so "aa" is found twice in "aaa".
        QCOMPARE(Compte(u"B"_qs, kTopRow), 5);
        QCOMPARE(Compte(u"aa"_qs, u"aaa"_qs), 2);
        // A pattern needs a black cell other than the free centre, so the centre alone and an
        // empty grid are both refused.
        QVERIFY(makesPattern(cells));
        PatternCells centre{};
        centre[kFreeCentre - 1] = true;
        QVERIFY(!makesPattern(centre));
        QVERIFY(!makesPattern(PatternCells{}));
    }

    // First opening, adds, replace and delete through the editor.
    void editorAddReplaceDelete()
    {
        // The notifier records every message box shown while it lives, and it answers questions
        // with the replies queued through answerNext.
        RecordingNotifier notes;
        int refreshes = 0;
        TFrmPat w;
        // Counts calls to the hook the editor uses to have the pattern lists rebuilt elsewhere.
        w.refreshPatternLists = [&](bool) { ++refreshes; };
        w.show();
        // Showing the editor creates the file empty, since init removed the folder.
        QVERIFY(QFileInfo(patternFilePath()).isFile());
        QCOMPARE(QFileInfo(patternFilePath()).size(), 0);
        QCOMPARE(w.ListView1->topLevelItemCount(), 0);
        QCOMPARE(w.Button2->text(), QStringLiteral("Ajouter"));
        QCOMPARE(w.Button4->text(), QStringLiteral("N > B"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Modèle - combinaisons gagnantes"));
        QCOMPARE(w.size(), QSize(737, 583));

        // Refusals: a name of spaces, no black cell, the centre alone.
        w.Edit2->setText(QStringLiteral("   "));
        // There are three refusals in turn. A name of spaces with a valid mask is refused for the
        // name. Then a blank grid, and then the centre cell alone, each get the drawing prompt.
        drawMask(w, kTopRow);
        w.Button2Click();
        w.Edit2->setText(QStringLiteral("Centre"));
        w.MiseABlancB();
        w.Button2Click();
        w.BToW(kFreeCentre);
        w.Button2Click();
        QCOMPARE(notes.texts(),
                 (QStringList{"Entrer un nom de modèle.",
                              "Double - cliquez sur les carrés blancs pour faire un modèle.",
                              "Double - cliquez sur les carrés blancs pour faire un modèle."}));
        // None of the refusals writes to the file or calls the refresh hook.
        QCOMPARE(QFileInfo(patternFilePath()).size(), 0);
        QCOMPARE(refreshes, 0);
        notes.clear();

        // Two valid adds follow, each with a fresh drawing; each one shows a success notice and
        // calls the refresh hook once.
        w.Edit2->setText(QStringLiteral("Haut"));
        drawMask(w, kTopRow);
        w.Button2Click();
        w.Edit2->setText(QStringLiteral("Colonne B"));
        drawMask(w, kColumnB);
        w.Button2Click();
        QCOMPARE(notes.texts(), (QStringList{"Ajouté avec succès", "Ajouté avec succès"}));
        QCOMPARE(refreshes, 2);
        // After a successful add, the name field and the grid are both cleared.
        QVERIFY(w.Edit2->text().isEmpty());
        QCOMPARE(w.SortChaine(), SortChaine(PatternCells{}));
        // Each row shows the name, the code and the record number.
        QCOMPARE(listed(w), (QStringList{"Colonne B|P0001|1", "Haut|P0000|0"}));
        QCOMPARE(readPatternFile(patternFilePath())->at(1).MChaine, kColumnB);

        // Choosing a row shows it.
        selectRow(w, QStringLiteral("Haut"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("Haut"));
        QCOMPARE(w.SortChaine(), kTopRow);

        // Replace: asked with the stored name; "No" writes nothing.
        notes.clear();
        // The name is changed and cell 2, the second row of the first column, is toggled before
        // the replace. The question still quotes the stored name, not the edited one.
        w.Edit2->setText(QStringLiteral("Haut bis"));
        w.BToW(2);
        // Answering No leaves the stored record untouched.
        notes.answerNext(No);
        w.Button1Click();
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen()[0].title, QStringLiteral("Suppression du modèle"));
        QCOMPARE(notes.seen()[0].text,
                 QStringLiteral("Etes-vous certain de vouloir supprimer le modèle: Haut '?"));
        QCOMPARE(readPatternFile(patternFilePath())->at(0).Nom, QStringLiteral("Haut"));
        // The same click answered Yes rewrites record 0 with the edited name and grid.
        notes.answerNext(Yes);
        w.Button1Click();
        auto records = *readPatternFile(patternFilePath());
        QCOMPARE(records[0].Nom, QStringLiteral("Haut bis"));
        QCOMPARE(records[0].IdMasque, QStringLiteral("P0000"));
        QVERIFY(records[0].Desc.isEmpty());
        // Cell 2 was toggled on over the top row, so the mask now starts B,B,W.
        QVERIFY(records[0].MChaine.startsWith(QStringLiteral("B,B,W")));
        // The test expects four refreshes, two more than after the adds.
        QCOMPARE(refreshes, 4);

        // Delete.
        notes.clear();
        selectRow(w, QStringLiteral("Colonne B"));
        notes.answerNext(Yes);
        w.Button3Click();
        QCOMPARE(notes.seen()[0].text,
                 QStringLiteral("Etes-vous certain de vouloir supprimer le modèle: Colonne B ' ?"));
        QCOMPARE(listed(w), QStringList{"Haut bis|P0000|0"});
        // The file keeps two records after the delete: the row leaves the list, but its slot stays
        // in the file.
        QCOMPARE(QFileInfo(patternFilePath()).size(), 2 * kRecordSize);

        w.Edit2->setText(QStringLiteral("Coins"));
        // The four corners are given as (column, row) pairs. The new record takes P0002, after the
        // deleted P0001, so codes are not reused.
        drawMask(w, fixtures::mask({{0, 0}, {4, 0}, {0, 4}, {4, 4}}));
        w.Button2Click();
        QCOMPARE(readPatternFile(patternFilePath())->at(2).IdMasque, QStringLiteral("P0002"));
    }

    // A file that vanished: the add writes nothing and keeps what was drawn;
    // a failed replace says so and the list is read again.
    // The selected row reads as well as the others, under every skin.
    void selectedRowReadable()
    {
        RecordingNotifier notes;
        TFrmPat w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Adds two patterns, so the list has rows to select.
        for (const char *name : {"Coin", "Ligne"}) {
            w.Edit2->setText(QString::fromLatin1(name));
            drawMask(w, kTopRow);
            w.Button2Click();
        }
        QTreeWidgetItem *item = w.ListView1->topLevelItem(0);
        // The row rectangle is cut by 2 pixels on each side; the click lands at its centre, and
        // each cell is later cut to the same rectangle.
        const QRect rect = w.ListView1->visualItemRect(item).adjusted(2, 2, -2, -2);
        QTest::mouseClick(w.ListView1->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(item->isSelected());
        // The global palette is saved here and restored at the end, so later tests see the one
        // they started with.
        const QPalette before = QApplication::palette();
        // Skins are numbered from 1 up to the number of skin names, and each palette is applied
        // before the list is grabbed.
        for (int skin = 1; skin <= skins::names().size(); ++skin) {
            QApplication::setPalette(skins::palette(skin));
            const QImage view = w.ListView1->viewport()->grab().toImage();
            // Both columns of the selected row must show text at a contrast of at least 3.0
            // against their background. The failure message names the skin and the column.
            for (int column = 0; column < 2; ++column) {
                const QRect cell = w.ListView1->visualRect(w.ListView1->indexFromItem(item, column))
                                       .intersected(rect);
                QVERIFY2(rowTextContrast(view.copy(cell)) >= 3.0,
                         qPrintable(skins::names().at(skin - 1) + QStringLiteral(" column ")
                                    + QString::number(column)));
            }
        }
        QApplication::setPalette(before);
    }

    void missingAndUnwritableFile()
    {
        RecordingNotifier notes;
        TFrmPat w;
        w.show();
        w.Edit2->setText(QStringLiteral("Haut"));
        drawMask(w, kTopRow);
        w.Button2Click();
        notes.clear();

        // The file is removed under the open editor. The add is then refused with two text lines
        // joined by a carriage return, the name and drawing stay in place, and the file is not
        // created again.
        QFile::remove(patternFilePath());
        w.Edit2->setText(QStringLiteral("Bas"));
        drawMask(w, kColumnB);
        w.Button2Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(407) + u'\r' + Lgn(312)});
        QCOMPARE(notes.seen()[0].title, Lgn(302));
        QCOMPARE(w.Edit2->text(), QStringLiteral("Bas"));
        QCOMPARE(w.SortChaine(), kColumnB);
        QVERIFY(!QFileInfo::exists(patternFilePath()));

        // The record vanished under the editor (the file was cut short by
        // another program): the replace says so and the list is read again.
        QVERIFY(CreaBaseMasque());
        // The file is recreated with one record, and MajLWBP reads the list again so that the row
        // can be selected.
        QVERIFY(WriteToTable(u"Haut"_qs, u"Haut"_qs, kTopRow, kTopRow, {}, {}, patternFilePath(),
                             false, false));
        w.MajLWBP();
        notes.clear();
        selectRow(w, QStringLiteral("Haut"));
        // Truncating the file after the row is selected leaves the editor holding a record the
        // file no longer has.
        QFile::resize(patternFilePath(), 0);
        w.BToW(25);
        notes.answerNext(Yes);
        w.Button1Click();
        // Two boxes appear: the confirmation, answered Yes, and then an error. The list is read
        // again and comes out empty.
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(notes.seen()[1].icon, NoticeIcon::Error);
        QCOMPARE(w.ListView1->topLevelItemCount(), 0);
        QCOMPARE(QFileInfo(patternFilePath()).size(), 0);
    }

    // While the editor is open, a scan typed into it moves no card.
    void scannerPausedWhileEditing()
    {
        RecordingNotifier notes;
        // These two settings are stored before the preparation window is built.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("T"));
        // A game file with two entries, so a wrongly moved card would change the ITGJ count.
        fixtures::writeGame(QStringLiteral("B.dat"), {{"J", {}, {}}, {"J", {}, {}}});
        TfrmEchange prep;
        prep.show();
        QVERIFY(QTest::qWaitForWindowActive(&prep));
        // The scanner runs while the preparation window is open on its own.
        QVERIFY(!prep.scannerPaused());
        QCOMPARE(prep.lists().ITGJ().size(), 2);
        bool opened = false;
        // The hook runs while the editor is up. The scanner must be paused, and the typed digits
        // and Return go into the editor's name field.
        prep.showPatternEditor = [&](TFrmPat &editor) {
            opened = true;
            QVERIFY(prep.scannerPaused());
            editor.show();
            editor.Edit2->setFocus();
            QTest::keyClicks(editor.Edit2, QStringLiteral("1234567000024"));
            QTest::keyClick(editor.Edit2, Qt::Key_Return);
            editor.close();
        };
        // Opens the editor through the hook above.
        prep.Button6Click();
        QVERIFY(opened);
        // Once the editor closes, the scanner runs again, the card count is unchanged and no
        // barcode is held.
        QVERIFY(!prep.scannerPaused());
        QCOMPARE(prep.lists().ITGJ().size(), 2);
        QVERIFY(prep.FBarcode().isEmpty());
    }

    // The preparation's two lists follow the editor's changes.
    void preparationListsFollowTheEditor()
    {
        RecordingNotifier notes;
        TfrmEchange prep;
        // The hook adds one pattern named Haut while the editor is open.
        prep.showPatternEditor = [&](TFrmPat &editor) {
            editor.show();
            editor.Edit2->setText(QStringLiteral("Haut"));
            drawMask(editor, kTopRow);
            editor.Button2Click();
        };
        prep.Button6Click();
        // Both combos list the filler entry first and then the new pattern, and the first combo
        // becomes enabled.
        QCOMPARE(comboItems(prep.ComboBox2), (QStringList{"(Vide)", "Haut"}));
        QCOMPARE(comboItems(prep.ComboBox3), (QStringList{"(Vide)", "Haut"}));
        QVERIFY(prep.ComboBox2->isEnabled());
    }
};

VQ_TEST_MAIN(TestPatternEditor)
#include "test_pattern_editor.moc"
