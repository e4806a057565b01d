/*
 * Exercises reading, writing and listing of layout model files, and the built-in models held as
 * resources. init wipes the shared data folder and recreates the data folders before each test, so
 * every test starts from empty lotto and bingo model folders. Files are either built with
 * LayoutModel::toFileBytes and patched at byte offsets, or produced by the write calls under test;
 * they are then read back and compared byte for byte. The later tests check that each built-in
 * model fits its page and limits. They also check that the startup steps write missing built-ins
 * without overwriting files the user changed.
 */
#include "vq_test.h"

#include "models/builtin_models.h"
#include "models/element_limits.h"
#include "models/layout_model.h"
#include "platform/notices.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pres;

namespace {
// A failed QVERIFY here returns only from this helper, so the calling test records the failure but
// goes on running.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
QString lottoFolder()
{
    return modelFolder(ModelKind::Lotto);
}
QString bingoFolder()
{
    return modelFolder(ModelKind::Bingo);
}
} // namespace

class TestLayoutModel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function, so files from one test never reach the next
    // one, and createDataFolders must rebuild the folder tree from nothing.
    void init()
    {
        QDir(SharedValues::absolute(sharedValues().STR_CHEM_DOSS)).removeRecursively();
        QString failure;
        QVERIFY(createDataFolders(&failure));
    }

    void writtenFileIsAlways36Records()
    {
        LayoutModel m;
        m.setModelWide(TypeLtBng, QStringLiteral("LT"));
        m.setText(1, ValidePourImpressYN, QStringLiteral("Y"));
        m.setText(1, TxtSpeLgn1, QString(100, u'x'));
        m.setNumber(1, CarteLong, 145);
        QVERIFY(CreaFichPresentation(m, QStringLiteral("Essai"), ModelKind::Lotto));
        const QByteArray bytes = vqtest::fileBytes(lottoFolder() + QStringLiteral("Essai.dat"));
        // 25272 is 36 × 702, and the zero run checked at the end of this test stops at offset 702,
        // so the file has a fixed size however little the model holds.
        QCOMPARE(bytes.size(), 25272);

        LayoutModel back;
        const ModelReadResult r = LectFichPresentation(QStringLiteral("Essai.dat"), back);
        QCOMPARE(r.status, ModelReadStatus::Read);
        QCOMPARE(r.kind, QStringLiteral("LT"));
        // The 100-character text comes back as 75 characters, so the written field is cut to that
        // length.
        QCOMPARE(back.text(1, TxtSpeLgn1), QString(75, u'x'));
        QCOMPARE(back.number(1, CarteLong), 145);
        // Slots that were never set come back with zero numbers, but each carries its own slot
        // number as its identifier.
        QCOMPARE(back.number(2, CarteLong), 0);
        QCOMPARE(back.text(2, IdPres), QStringLiteral("2"));
        // Writing the model again gives exactly the bytes that were read, so loading and saving a
        // file leaves it unchanged.
        QCOMPARE(back.toFileBytes(), bytes);
        // The placeholder holds its number and nothing else.
        QCOMPARE(bytes.left(2), QByteArray("\x01"
                                           "0"));
        // Record 0 starts with a length byte of 1 followed by the text 0; the literal is split
        // because a hex escape would otherwise take the 0 as a further digit. From offset 4 up to
        // offset 702, every byte is zero.
        QCOMPARE(bytes.mid(4, 698), QByteArray(698, '\0'));
    }

    void placeholderLeftoversAndKindOfFolder()
    {
        LayoutModel m;
        m.setText(3, TxtSpeLgn2, QStringLiteral("lotto"));
        // Bytes 12 to 14 of record 0 are then overwritten with a length byte of 2 and the text XY;
        // this literal needs no split because X is not a hex digit.
        QByteArray lotto = m.toFileBytes();
        // Leftovers in record 0 change nothing.
        lotto.replace(12, 3, "\x02XY");
        writeAll(lottoFolder() + QStringLiteral("Both.dat"), lotto);
        m.setText(3, TxtSpeLgn2, QStringLiteral("bingo"));
        // The same file name now exists in both folders, each copy with a different text in slot
        // 3.
        writeAll(bingoFolder() + QStringLiteral("Both.dat"), m.toFileBytes());

        LayoutModel back;
        const ModelReadResult r = LectFichPresentation(QStringLiteral("Both.dat"), back);
        // The bingo copy is the one read, and its kind is reported as BNG even though neither
        // model sets TypeLtBng, so the kind comes from the folder the file was found in.
        QCOMPARE(r.kind, QStringLiteral("BNG"));
        QCOMPARE(back.text(3, TxtSpeLgn2), QStringLiteral("bingo"));

        LayoutModel untouched;
        untouched.setText(5, TxtCpnLgn1, QStringLiteral("keep"));
        // A missing file gives NotFound and leaves the target model's contents as they were.
        QCOMPARE(LectFichPresentation(QStringLiteral("Absent.dat"), untouched).status,
                 ModelReadStatus::NotFound);
        QCOMPARE(untouched.text(5, TxtCpnLgn1), QStringLiteral("keep"));
    }

    void badNumberStopsAtItsRecord()
    {
        LayoutModel m;
        m.setText(1, TxtSpeLgn1, QStringLiteral("first"));
        m.setText(2, TxtSpeLgn1, QStringLiteral("second"));
        QByteArray bytes = m.toFileBytes();
        // At offset 84 of record 2, a length byte of 2 and the text 1x are written, which is not a
        // number. The literal is split so that the hex escape ends after 02 instead of taking the
        // 1.
        bytes.replace(2 * kRecordSize + 84, 3,
                      "\x02"
                      "1x"); // CarteLeftDmr of record 2
        LayoutModel back;
        int bad = 0;
        // Parsing stops with BadNumber and reports the failing record through the optional
        // out-parameter; the call at the next test omits that parameter.
        QCOMPARE(parseModelBytes(bytes, back, &bad), ModelReadStatus::BadNumber);
        QCOMPARE(bad, 2);
        // Records before the bad one are kept, while record 2's text stays empty.
        QCOMPARE(back.text(1, TxtSpeLgn1), QStringLiteral("first"));
        QCOMPARE(back.text(2, TxtSpeLgn1), QString());
    }

    // A number field is written as the program writes its value, whatever
    // form it was read in; a text the program writes is kept as it is.
    void numbersWrittenAsTheProgramWritesThem_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("written");
        const int lon = int(CarteLong), pix = int(ImageLongPix);
        QTest::newRow("zero") << lon << QByteArray("0") << QByteArray("0");
        QTest::newRow("plain") << lon << QByteArray("145") << QByteArray("145");
        QTest::newRow("widest") << lon << QByteArray("99999") << QByteArray("99999");
        QTest::newRow("negative") << lon << QByteArray("-12") << QByteArray("-12");
        QTest::newRow("negative, widest") << pix << QByteArray("-99999") << QByteArray("-99999");
        // Whatever form was read, the written digits have no leading zeros, no plus sign and no
        // minus on zero, and an empty field is written as 0.
        QTest::newRow("empty") << lon << QByteArray() << QByteArray("0");
        QTest::newRow("leading zeros") << lon << QByteArray("00145") << QByteArray("145");
        QTest::newRow("zeros only") << pix << QByteArray("000000") << QByteArray("0");
        QTest::newRow("minus zero") << lon << QByteArray("-0") << QByteArray("0");
        QTest::newRow("negative, leading zero") << lon << QByteArray("-012") << QByteArray("-12");
        QTest::newRow("plus sign") << lon << QByteArray("+7") << QByteArray("7");
    }
    void numbersWrittenAsTheProgramWritesThem()
    {
        QFETCH(int, field);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, written);
        const FieldSpec &spec = layout().fields[std::size_t(field)];
        QByteArray bytes = LayoutModel().toFileBytes();
        const qsizetype at = kRecordSize + spec.offset; // record 1
        // A field takes width + 1 bytes: a length byte, then the characters. The whole field in
        // record 1 is zeroed before the length and the test text are put in, so no old digits
        // remain.
        bytes.replace(at, spec.width + 1, QByteArray(spec.width + 1, '\0'));
        bytes[at] = char(read.size());
        bytes.replace(at + 1, read.size(), read);
        LayoutModel model;
        QCOMPARE(parseModelBytes(bytes, model), ModelReadStatus::Read);
        // The text view returns the field exactly as it was read, leading zeros and signs
        // included; the form only changes when the model is written.
        QCOMPARE(model.text(1, Field(field)), QString::fromLatin1(read));
        const QByteArray out = model.toFileBytes();
        // The written field must hold the length byte, the digits in the program's form, and then
        // zeros up to the field width.
        QCOMPARE(out.mid(at, spec.width + 1),
                 char(written.size()) + written + QByteArray(spec.width - written.size(), '\0'));
    }

    void builtinNamesAndListing()
    {
        // The built-in name check ignores letter case, so the upper-case name still counts, while
        // a name with an extra word such as bis does not.
        QCOMPARE(FichierBaseYN(QStringLiteral("3 CARTES PAR PAGE.DAT")), QStringLiteral("Y"));
        QCOMPARE(FichierBaseYN(QStringLiteral("3 Grilles par page - Textes.dat")),
                 QStringLiteral("Y"));
        QCOMPARE(FichierBaseYN(QStringLiteral("3 Cartes par page bis.dat")), QStringLiteral("N"));
        // FichierBaseCrYN is a separate check, which answers N for the six-card name and Y for the
        // two-card one.
        QCOMPARE(FichierBaseCrYN(QStringLiteral("6 Cartes par page.dat")), QStringLiteral("N"));
        QCOMPARE(FichierBaseCrYN(QStringLiteral("2 cartes par page.dat")), QStringLiteral("Y"));

        // The folder gets a built-in name, ordinary models, an upper-case extension, a non-model
        // file, and two names where one extends the other. Only Mien, Zèbre and the two Hors
        // Limites entries are listed, without their extensions. Sorting by file name would put
        // Hors Limites C.dat first, because a space sorts before a dot; sorting by shown name puts
        // the shorter Hors Limites first.
        for (const QString &name :
             {QStringLiteral("3 Cartes par page.dat"), QStringLiteral("Mien.dat"),
              QStringLiteral("Autre.DAT"), QStringLiteral("Zèbre.dat"), QStringLiteral("notes.txt"),
              QStringLiteral("Hors Limites C.dat"), QStringLiteral("Hors Limites.dat")})
            writeAll(lottoFolder() + name, LayoutModel().toFileBytes());
        // Sorted by the names shown, not by the file names.
        QCOMPARE(CreationListeCbxPresentation(ModelKind::Lotto),
                 (QStringList{QStringLiteral("Hors Limites"), QStringLiteral("Hors Limites C"),
                              QStringLiteral("Mien"), QStringLiteral("Zèbre")}));
        // Nothing was written to the bingo folder, so its list is empty.
        QCOMPARE(CreationListeCbxPresentation(ModelKind::Bingo), QStringList());

        QDir(SharedValues::absolute(sharedValues().STR_CHEM_PRES)).removeRecursively();
        bool missing = false;
        // With the STR_CHEM_PRES folder gone, the listing holds only the text Lgn(329) and sets
        // the optional missing flag.
        QCOMPARE(CreationListeCbxPresentation(ModelKind::Bingo, &missing), QStringList{Lgn(329)});
        QVERIFY(missing);
    }

    void coloursInBothForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("hex") << "$00FCFCFC" << QColor(0xFC, 0xFC, 0xFC);
        // In the $ form, the two digits after $ come first, then the blue, green and red bytes, so
        // $00FF0000 reads as pure blue.
        QTest::newRow("hex is BGR") << "$00FF0000" << QColor(0, 0, 0xFF);
        QTest::newRow("blue") << "clBlue" << QColor(0, 0, 0xFF);
        QTest::newRow("navy") << "clNavy" << QColor(0, 0, 0x80);
        QTest::newRow("red") << "clRed" << QColor(0xFF, 0, 0);
        QTest::newRow("teal") << "clTeal" << QColor(0, 0x80, 0x80);
        QTest::newRow("silver") << "clSilver" << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("white") << "clWhite" << QColor(0xFF, 0xFF, 0xFF);
        QTest::newRow("purple") << "clPurple" << QColor(0x80, 0, 0x80);
        QTest::newRow("cream") << "clCream" << QColor(0xFF, 0xFB, 0xF0);
        QTest::newRow("button face") << "clBtnFace" << QColor(0xF0, 0xF0, 0xF0);
        // Colour names are matched whatever their letter case.
        QTest::newRow("any case") << "CLBTNFACE" << QColor(0xF0, 0xF0, 0xF0);
        QTest::newRow("window") << "clWindow" << QColor(0xFF, 0xFF, 0xFF);
        QTest::newRow("window text") << "clWindowText" << QColor(0, 0, 0);
        QTest::newRow("highlight") << "clHighlight" << QColor(0, 0x78, 0xD7);
        QTest::newRow("info background") << "clInfoBk" << QColor(0xFF, 0xFF, 0xE1);
        QTest::newRow("gray text") << "clGrayText" << QColor(0x6D, 0x6D, 0x6D);
        // clNone reads as white.
        QTest::newRow("none") << "clNone" << QColor(0xFF, 0xFF, 0xFF);
    }
    void coloursInBothForms()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(parseModelColour(text), std::optional<QColor>(colour));
        // Each colour must be written in at most 10 characters and read back to the same colour,
        // whichever form the writer chooses.
        const QString written = formatModelColour(colour);
        QVERIFY(written.size() <= 10);
        QCOMPARE(parseModelColour(written), std::optional<QColor>(colour));
    }
    void unknownColour()
    {
        // An unknown name, a $ form with non-hex characters and an empty text all give no colour.
        QVERIFY(!parseModelColour(QStringLiteral("clMauve")).has_value());
        QVERIFY(!parseModelColour(QStringLiteral("$zz")).has_value());
        QVERIFY(!parseModelColour(QString()).has_value());
    }

    void builtinModelsFitTheirPageAndLimits()
    {
        const auto &entries = builtin_models::entries();
        // There are 20 entries: the first 12 are base models, whose cells are listed further down,
        // and the other 8 are customisable models, whose card counts are in customCards.
        QCOMPARE(entries.size(), 20);
        // These are the card counts of the non-base entries, in the order the entries appear;
        // custom indexes into this list.
        const QList<int> customCards{2, 3, 2, 1, 16, 2, 3, 3};
        int custom = 0;
        for (const builtin_models::Entry &e : entries) {
            const LayoutModel m = builtin_models::model(e.resource);
            QCOMPARE(builtin_models::resourceBytes(e.resource).size(), kFileSize);
            const bool landscape = m.text(1, Orientation) == QLatin1String("Pays");
            // The page is taken as 210 by 297, swapped when Orientation is Pays; FormatPageA4A3 is
            // used here only to fetch the limits.
            const int pageW = landscape ? 297 : 210, pageH = landscape ? 210 : 297;
            ElementLimits lim;
            RecupLimites(lim, m.text(1, TypeLtBng), m.text(1, FormatPageA4A3),
                         m.text(1, Orientation));
            // When SensCartCase1CaseCart2 is 2, the slot's entry B fields are checked; otherwise
            // its entry A fields are.
            const bool entry2 = m.text(1, SensCartCase1CaseCart2) == QLatin1String("2");
            const bool lotto = e.kind == ModelKind::Lotto;
            for (int s = 1; s <= m.elementCount(); ++s) {
                const QByteArray what =
                    (e.name + QStringLiteral(" slot ") + QString::number(s)).toUtf8();
                const Field left = entry2 ? CarteLeftDmrB : CarteLeftDmr;
                const Field top = entry2 ? CarteTopDmrB : CarteTopDmr;
                const int w = m.number(s, entry2 ? CarteLongB : CarteLong);
                const int h = m.number(s, entry2 ? CarteLargB : CarteLarg);
                // A coupon adds 50 to the room a card takes across the page, so a left edge of 10,
                // a coupon and a width of 145 need 205 ≤ the page width.
                const int coupon = m.text(s, TxtCpnYN) == QLatin1String("Y") ? 50 : 0;
                QVERIFY2(lim.CarteLeftDmr.accepts(m.number(s, left)), what);
                QVERIFY2(lim.CarteTopDmr.accepts(m.number(s, top)), what);
                QVERIFY2(m.number(s, left) + coupon + w <= pageW, what);
                QVERIFY2(m.number(s, top) + h <= pageH, what);
                QVERIFY2(lim.TxtComtTxTaille.accepts(m.number(s, TxtComtTxTaille)), what);
                QVERIFY2(lim.TxtCasesNmTaille.accepts(m.number(s, TxtCasesNmTaille)), what);
                QVERIFY2(lim.TraitsCasesTaille.accepts(m.number(s, TraitsCasesTaille)), what);
                QVERIFY2(lim.TraitsCarteTaille.accepts(m.number(s, TraitsCarteTaille)), what);
                QVERIFY2(parseModelColour(m.text(s, TxtCasesNmCouleur)).has_value(), what);
                const int cols = lotto ? 9 : 5, rows = lotto ? 3 : 6;
                if (entry2) {
                    QVERIFY2(lim.CasesCsCtLong.accepts(m.number(s, CasesCsCtLongB)), what);
                    QVERIFY2(lim.CasesCsCtLarg.accepts(m.number(s, CasesCsCtLargB)), what);
                    QVERIFY2(lim.CartHrzIntervDmrFin.accepts(m.number(s, CartHrzIntervDmrB)), what);
                    QVERIFY2(lim.CartHrzInterv.accepts(m.number(s, CartHrzIntervB)), what);
                    QVERIFY2(lim.CartVrtIntervDmrFin.accepts(m.number(s, CartVrtIntervDmrB)), what);
                    QVERIFY2(lim.CartVrtInterv.accepts(m.number(s, CartVrtIntervB)), what);
                    // In entry B the card width must equal the exact sum of edges, cells and
                    // spaces, as cellsToCard computes it.
                    QCOMPARE(w, m.number(s, CartHrzIntervDmrB) + cols * m.number(s, CasesCsCtLongB)
                                    + (cols - 1) * m.number(s, CartHrzIntervB)
                                    + m.number(s, CartHrzIntervFinB));
                } else {
                    QVERIFY2(lim.CarteLong.accepts(w), what);
                    QVERIFY2(lim.CarteLarg.accepts(h), what);
                    // The designer's proportions: the cells and the spaces
                    // fit the card, the same space on both sides.
                    QVERIFY2(m.number(s, CartHrzIntervDmr) + cols * m.number(s, CasesCsCtLong)
                                     + (cols - 1) * m.number(s, CartHrzInterv)
                                 <= w,
                             what);
                    QVERIFY2(m.number(s, CartVrtIntervDmr) + rows * m.number(s, CasesCsCtLarg)
                                     + (rows - 1) * m.number(s, CartVrtInterv)
                                 <= h,
                             what);
                    QCOMPARE(m.number(s, CartHrzIntervFin), m.number(s, CartHrzIntervDmr));
                    QCOMPARE(m.number(s, CartVrtIntervFin), m.number(s, CartVrtIntervDmr));
                    // Each edge of an entry A slot must also be at least 2.
                    QVERIFY2(m.number(s, CartHrzIntervDmr) >= 2
                                 && m.number(s, CartVrtIntervDmr) >= 2,
                             what);
                }
            }
            // Only non-base entries move custom forward, so their card counts are matched in
            // order.
            if (!e.base)
                QCOMPARE(m.elementCount(), customCards.at(custom++));
        }
        // The cells of the base models, as published.
        const QList<QPair<int, int>> baseCells{{13, 16}, {11, 15}, {13, 15}, {12, 15},
                                               {15, 19}, {11, 14}, {17, 14}, {17, 14},
                                               {15, 12}, {15, 12}, {15, 12}, {15, 12}};
        // The first 12 entries must all be base models, and every slot of each must have the
        // listed cell width and height.
        for (int i = 0; i < baseCells.size(); ++i) {
            const LayoutModel m = builtin_models::model(entries.at(i).resource);
            QVERIFY(entries.at(i).base);
            for (int s = 1; s <= m.elementCount(); ++s)
                QCOMPARE(qMakePair(m.number(s, CasesCsCtLong), m.number(s, CasesCsCtLarg)),
                         baseCells.at(i));
        }
        // Spot checks against the published layouts.
        const LayoutModel six = builtin_models::model(QStringLiteral("mdresourcelt_6"));
        // The six-card model is landscape, and two of its slots are checked at known positions.
        QCOMPARE(six.text(1, Orientation), QStringLiteral("Pays"));
        QCOMPARE(six.elementCount(), 6);
        QCOMPARE(six.number(2, CarteLeftDmr), 158);
        QCOMPARE(six.number(6, CarteTopDmr), 132);
        const LayoutModel two = builtin_models::model(QStringLiteral("MDRESOURCELT_5"));
        QCOMPARE(two.number(1, TraitsCarteTaille), 7);
        QCOMPARE(two.text(1, TxtCpnYN), QStringLiteral("N"));
        QCOMPARE(two.number(2, TxtCasesNmTaille), 27);
        QCOMPARE(two.text(1, FondClrCarteSeule), QStringLiteral("$00FCFCFC"));
        // Model-wide values stand in every slot, used or not.
        QCOMPARE(two.text(35, TypeLtBng), QStringLiteral("LT"));
        // Two calls for the same resource return equal bytes.
        QCOMPARE(builtin_models::resourceBytes(QStringLiteral("MDRESOURCEBNG_3")),
                 builtin_models::resourceBytes(QStringLiteral("MDRESOURCEBNG_3")));
    }

    void builtinModelsWrittenWhenMissing()
    {
        // notes holds the notices raised during the test; its lists are checked after each step.
        RecordingNotifier notes;
        // Starting from empty folders, the two steps write 11 lotto and 9 bingo files, which add
        // up to the 20 built-in entries.
        QVERIFY(OuvertureMajFichBase());
        QVERIFY(OuvertureMajFichModele());
        QCOMPARE(QDir(lottoFolder()).entryList(QDir::Files).size(), 11);
        QCOMPARE(QDir(bingoFolder()).entryList(QDir::Files).size(), 9);

        const QString four = lottoFolder() + QStringLiteral("4 Cartes par page.dat");
        const QString three = lottoFolder() + QStringLiteral("3 Cartes par page.dat");
        const QString custom2 =
            lottoFolder() + QStringLiteral("Personnalisation Loto - Modèle 2.dat");
        // One base model and one customisable model are deleted, and another base model is
        // overwritten with user bytes, before the base step runs again.
        QFile::remove(four);
        QFile::remove(custom2);
        writeAll(three, "changed by the user");
        QVERIFY(OuvertureMajFichBase());
        // The missing base model is written again, while the file the user changed is left as it
        // is.
        QVERIFY(QFileInfo::exists(four));
        QCOMPARE(vqtest::fileBytes(three), QByteArray("changed by the user"));
        QVERIFY(!QFileInfo::exists(custom2)); // customisable models come once only
        // A run that succeeds raises no notice.
        QCOMPARE(notes.seen().size(), 0);

        // A folder that can't be written: the step's own message, once.
        QDir(bingoFolder()).removeRecursively();
        QFile::remove(four);
        QFile::remove(three);
        // A plain file now stands where the bingo folder should be, so writing the bingo models
        // fails.
        writeAll(SharedValues::absolute(sharedValues().STR_CHEM_PRES_BNG), "a file, not a folder");
        QVERIFY(!OuvertureMajFichBase());
        // The step returns false and reports the failure once, with its own message.
        QCOMPARE(notes.texts(), QStringList{QStringLiteral("Erreur Ouverture Maj FichBase")});
        QVERIFY(QFileInfo::exists(four)); // lotto models come first
    }
};

VQ_TEST_MAIN(TestLayoutModel)
#include "test_layout_model.moc"
