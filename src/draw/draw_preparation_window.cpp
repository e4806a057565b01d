/*
 * TfrmEchange is the window where the organiser picks a game, moves cards between the in-play and
 * out-of-play lists, chooses how moves count, and launches a lotto or bingo draw. Cards move by
 * selection, by range, by series or by barcode scan. The card state lives in a
 * preparation::CardLists member. Every change goes through preparation::moveCards, and
 * refreshLists copies both lists into the two list models. Setup runs on the first show only:
 * initialFrm fills the game list and then loads the chosen game through ComboBox1Change, with
 * m_loading keeping index changes made in code from reloading. Scanned keys reach m_scan through a
 * key filter; m_TirageEnCoursYN and pausing that filter keep scans out while a draw or the pattern
 * editor is open.
 */
#include "draw/draw_preparation_window.h"

#include "draw/draw_window.h"
#include "draw/draw_window_links.h"
#include "draw/pattern_editor_window.h"
#include "draw/pattern_file.h"
#include "draw/pattern_masks.h"
#include "games/barcode_filter.h"
#include "games/game_file.h"
#include "games/series_selection_view.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/program_minimise.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using preparation::Direction;

namespace {

// This is the placeholder entry of both pattern lists, with -1 as its data. launchDraw compares
// against this text to mean no pattern.
const QString kVide = QStringLiteral("(Vide)");

QString joinLines(int a, int b)
{
    return Lgn(a) + u'\r' + Lgn(b);
}

QString displayText(QString text)
{
    // "\r\n" is replaced first; otherwise it would turn into two line breaks in a QLabel.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString barcodeNotice()
{
    return frEn(
        QStringLiteral(
            "Lecteur de codes-barres :\r\rUn lecteur USB compatible EAN-13 permet de "
            "sélectionner (mettre en jeu) des cartes avant le tirage et sert aussi à la "
            "distribution.\rLes codes-barres sont imprimés à la création ou à la réédition "
            "des cartes, uniquement avec les présentations personnalisées.\rDouze chiffres "
            "identifient une carte : les sept premiers le jeu, les cinq derniers la carte "
            "dans le jeu.\rUne carte scannée = une sélection ou un déplacement.\rN'utilisez "
            "pas en même temps les cases Plage et Série.\rLes fonctions codes-barres peuvent "
            "être désactivées dans les options de l'écran principal."),
        QStringLiteral(
            "Barcode reader:\r\rA USB reader compatible with EAN-13 can select (put in play) "
            "cards before the draw and also serves the distribution.\rBarcodes are printed "
            "when cards are created or reprinted, only with the customised layouts.\rTwelve "
            "digits identify a card: the first seven the game, the last five the card in the "
            "game.\rOne scanned card = one selection or one move.\rDo not use the range and "
            "series fields at the same time.\rThe barcode functions can be switched off in "
            "the options of the main window."));
}

} // namespace

TfrmEchange::TfrmEchange(QWidget *parent) : QDialog(parent)
{
    // Single-shot at 50 ms. It is started here and after each scan, so Timer1Timer clears the
    // fields once, after the events of the moment have been handled.
    Timer1.setSingleShot(true);
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    buildWindow();
    Timer1.start(); // clears the selection fields once after the opening
}

TfrmEchange::~TfrmEchange() = default;

void TfrmEchange::buildWindow()
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    new ProgramMinimiser(this);
    auto *root = new QVBoxLayout(this);
    // A dialog of fixed size: the window manager hangs no resize handle
    // under it, and the size follows the texts.
    root->setSizeConstraint(QLayout::SetFixedSize);

    auto *gameGroup = new QGroupBox(QStringLiteral("Tirage concerné"), this);
    gameGroup->setObjectName(QStringLiteral("GroupTirage"));
    auto *gameRow = new QHBoxLayout(gameGroup);
    auto *gameLabel = new QLabel(QStringLiteral("Nom du tirage"), gameGroup);
    gameLabel->setObjectName(QStringLiteral("LblNomTirage"));
    ComboBox1 = new QComboBox(gameGroup);
    ComboBox1->setMinimumWidth(320);
    ComboBox1->installEventFilter(this);
    gameRow->addWidget(gameLabel);
    gameRow->addWidget(ComboBox1, 1);
    LblTp = new QLabel(gameGroup);
    LblTp->hide();
    gameRow->addWidget(LblTp);
    root->addWidget(gameGroup);

    auto *listsRow = new QHBoxLayout;
    root->addLayout(listsRow, 1);
    // Builds one side: the list, the range and series fields, the move button and the count box.
    // The "A" or "B" suffix makes object names that MajCaptionNv and MajCaptionC look up with
    // findChild. A suffix or name changed here has to change there too.
    const auto makeSide = [this, listsRow](QGroupBox *&group, QListView *&view, QLineEdit *&from,
                                           QLineEdit *&to, QLineEdit *&series, QPushButton *&move,
                                           QLabel *&count, const QString &name) {
        group = new QGroupBox(this);
        auto *v = new QVBoxLayout(group);
        view = new QListView(group);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setUniformItemSizes(true);
        v->addWidget(view, 1);
        auto *fields = new QGridLayout;
        auto *rangeLabel = new QLabel(QStringLiteral("Plage"), group);
        rangeLabel->setObjectName(QStringLiteral("LblPlage") + name);
        auto *seriesLabel = new QLabel(QStringLiteral("Série"), group);
        seriesLabel->setObjectName(QStringLiteral("LblSerie") + name);
        from = new QLineEdit(group);
        to = new QLineEdit(group);
        series = new QLineEdit(group);
        for (QLineEdit *e : {from, to, series})
            series::installVerNum(e);
        series->setMaxLength(5000);
        fields->addWidget(rangeLabel, 0, 0);
        fields->addWidget(from, 0, 1);
        fields->addWidget(to, 0, 2);
        fields->addWidget(seriesLabel, 1, 0);
        fields->addWidget(series, 1, 1, 1, 2);
        v->addLayout(fields);
        move = new QPushButton(group);
        v->addWidget(move);
        auto *countGroup = new QGroupBox(group);
        countGroup->setObjectName(QStringLiteral("GroupCount") + name);
        auto *cv = new QHBoxLayout(countGroup);
        count = new QLabel(QStringLiteral("0"), countGroup);
        cv->addWidget(count);
        v->addWidget(countGroup);
        listsRow->addWidget(group, 1);
    };
    // Side A is the in-play list, and its button moves cards out of play. Side B is the
    // out-of-play list.
    makeSide(gbl, ListBox1, Edit1, Edit2, Edit3, Button2, Label5, QStringLiteral("A"));
    makeSide(gblh, ListBox2, Edit4, Edit5, Edit6, Button3, Label6, QStringLiteral("B"));
    m_inPlayModel = new QStringListModel(this);
    m_outOfPlayModel = new QStringListModel(this);
    ListBox1->setModel(m_inPlayModel);
    ListBox2->setModel(m_outOfPlayModel);

    // Typing a range or series reselects rows in that side's list through VerActSLA or VerActSLB.
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        connect(e, &QLineEdit::textChanged, this, [this] { VerActSLA(); });
    for (QLineEdit *e : {Edit4, Edit5, Edit6})
        connect(e, &QLineEdit::textChanged, this, [this] { VerActSLB(); });
    // The caption follows every selection change, whether made by mouse or by the range fields.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        gbl->setTitle(preparation::listCaption(
            Direction::OutOfPlay, int(ListBox1->selectionModel()->selectedRows().size())));
    });
    connect(ListBox2->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        gblh->setTitle(preparation::listCaption(
            Direction::IntoPlay, int(ListBox2->selectionModel()->selectedRows().size())));
    });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    auto *bottom = new QHBoxLayout;
    root->addLayout(bottom);
    auto *modeGroup = new QGroupBox(this);
    modeGroup->setObjectName(QStringLiteral("GroupValidation"));
    auto *mv = new QVBoxLayout(modeGroup);
    RadioButton1 = new QRadioButton(modeGroup);
    RadioButton2 = new QRadioButton(modeGroup);
    mv->addWidget(RadioButton1);
    mv->addWidget(RadioButton2);
    auto *infoRow = new QHBoxLayout;
    Button5 = new QPushButton(modeGroup);
    // An icon: no installed font has a circled "i".
    Button4 = new QPushButton(modeGroup);
    Button4->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Button4->setToolTip(Lgn(346));
    BtnBarcode = new QPushButton(QStringLiteral("▮▯▮▮▯▮"), modeGroup);
    infoRow->addWidget(Button5);
    infoRow->addWidget(Button4);
    infoRow->addWidget(BtnBarcode);
    infoRow->addStretch();
    mv->addLayout(infoRow);
    bottom->addWidget(modeGroup, 1);
    // The mode is stored as soon as a button is clicked. Each move reads InfEchange again rather
    // than the buttons.
    connect(RadioButton1, &QRadioButton::clicked, this,
            [] { EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("T")); });
    connect(RadioButton2, &QRadioButton::clicked, this,
            [] { EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("P")); });
    connect(Button5, &QPushButton::clicked, this,
            [this] { notices::information(Lgn(0), Lgn(317), this); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { notices::information(Lgn(302), joinLines(346, 347), this); });
    connect(BtnBarcode, &QPushButton::clicked, this,
            [this] { notices::information(Lgn(0), barcodeNotice(), this); });

    GroupOptions = new QGroupBox(this);
    auto *ov = new QGridLayout(GroupOptions);
    auto *typeLabel = new QLabel(GroupOptions);
    typeLabel->setObjectName(QStringLiteral("LblTypeJeu"));
    ComboBox4 = new QComboBox(GroupOptions);
    ComboBox4->installEventFilter(this);
    CheckBox1 = new QCheckBox(GroupOptions);
    ov->addWidget(typeLabel, 0, 0);
    ov->addWidget(ComboBox4, 0, 1);
    ov->addWidget(CheckBox1, 1, 0, 1, 2);
    bottom->addWidget(GroupOptions, 1);
    // Stored as "O" or "N". initialFrm checks the box only for "O".
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        EcritureRegistre(QStringLiteral("BlqDbleClicSG"),
                         CheckBox1->isChecked() ? QStringLiteral("O") : QStringLiteral("N"));
    });

    GroupPatterns = new QGroupBox(this);
    auto *pv = new QGridLayout(GroupPatterns);
    ComboBox2 = new QComboBox(GroupPatterns);
    ComboBox3 = new QComboBox(GroupPatterns);
    ComboBox2->installEventFilter(this);
    ComboBox3->installEventFilter(this);
    Button6 = new QPushButton(GroupPatterns);
    Button1 = new QPushButton(GroupPatterns);
    pv->addWidget(new QLabel(QStringLiteral("A"), GroupPatterns), 0, 0);
    pv->addWidget(ComboBox2, 0, 1);
    pv->addWidget(new QLabel(QStringLiteral("B"), GroupPatterns), 1, 0);
    pv->addWidget(ComboBox3, 1, 1);
    pv->addWidget(Button6, 2, 0, 1, 2);
    pv->addWidget(Button1, 3, 0, 1, 2);
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    bottom->addWidget(GroupPatterns, 1);
    // The pattern group stays hidden until MajPresentation sees a bingo game.
    GroupPatterns->hide();

    Button7 = new QPushButton(this);
    Button7->setMinimumHeight(48);
    bottom->addWidget(Button7);
    // Button7 (lotto) and Button1 (bingo) both launch through Button1Click, which ignores clicks
    // while a draw is open.
    connect(Button7, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    LblInfosA = new QLabel(this);
    LblInfosA->setAlignment(Qt::AlignCenter);
    LblInfosA->hide();
    root->addWidget(LblInfosA);

    // Takes the focus after a scan; it has no size, so it shows nowhere.
    EdtEvacBarcode = new QLineEdit(this);
    EdtEvacBarcode->setGeometry(0, 0, 0, 0);

    // m_loading is raised around every index set made in code, so only the organiser's choice
    // reloads a game.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            ComboBox1Change();
    });

    // The Enter that ends a scanned code never presses a button; Space does.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

bool TfrmEchange::eventFilter(QObject *watched, QEvent *event)
{
    // The drop-down lists take no typing: entries are picked from the list,
    // and a scanner's digits never change the game or a pattern.
    if (event->type() == QEvent::KeyPress
        && (watched == ComboBox1 || watched == ComboBox2 || watched == ComboBox3
            || watched == ComboBox4)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only printable text is swallowed. Arrows and other navigation keys send no printable
        // text, so they still reach the box.
        if (!key->text().isEmpty() && key->text()[0].isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEchange::keyPressEvent(QKeyEvent *event)
{
    // A scanner ends each code with Enter: it must not press the window's
    // default button (a move or the draw launch). A focused button still
    // takes Enter itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmEchange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs only once: hiding and showing the window again keeps the game, the lists and the
    // scanner filter as they were.
    if (!m_shownOnce) {
        m_shownOnce = true;
        initialFrm();
    }
}

void TfrmEchange::MajCaptionNv()
{
    const auto label = [this](const char *name) {
        return findChild<QLabel *>(QString::fromLatin1(name));
    };
    const auto group = [this](const char *name) {
        return findChild<QGroupBox *>(QString::fromLatin1(name));
    };
    // Pairs message numbers with widgets and applies them all at once. Entry 607 takes a setter
    // rather than a widget so that LblInfosA's text gets the line breaks from displayText.
    CaptionRoutine r;
    r.add(586, gbl)
        .add(587, label("LblPlageA"))
        .add(588, label("LblSerieA"))
        .add(589, Button2)
        .add(590, group("GroupCountA"))
        .add(592, gblh)
        .add(593, label("LblPlageB"))
        .add(594, label("LblSerieB"))
        .add(595, Button3)
        .add(596, group("GroupCountB"))
        .add(598, Button5)
        .add(599, group("GroupValidation"))
        .add(600, RadioButton1)
        .add(601, RadioButton2)
        .add(602, GroupOptions)
        .add(603, label("LblTypeJeu"))
        .add(604, CheckBox1)
        .add(606, label("LblNomTirage"))
        .add(607, [this](const QString &t) { LblInfosA->setText(displayText(t)); })
        .add(608, Button7)
        .add(609, GroupPatterns)
        .add(610, Button6)
        .add(611, Button1)
        .add(612, group("GroupTirage"));
    r.apply();
}

void TfrmEchange::MajCaptionC()
{
    // initialFrm calls this after MajCaptionNv. For the widgets both functions set, such as gbl,
    // Button2 and the radio buttons, these texts are the ones that stay.
    setWindowTitle(Lgn(87));
    findChild<QGroupBox *>(QStringLiteral("GroupTirage"))->setTitle(Lgn(88));
    gbl->setTitle(Lgn(89));
    findChild<QGroupBox *>(QStringLiteral("GroupCountA"))->setTitle(Lgn(90));
    findChild<QLabel *>(QStringLiteral("LblPlageA"))->setText(Lgn(91));
    findChild<QLabel *>(QStringLiteral("LblSerieA"))->setText(Lgn(92));
    Button2->setText(Lgn(93));
    gblh->setTitle(Lgn(94));
    findChild<QGroupBox *>(QStringLiteral("GroupCountB"))->setTitle(Lgn(95));
    Button3->setText(Lgn(96));
    findChild<QGroupBox *>(QStringLiteral("GroupValidation"))->setTitle(Lgn(97));
    RadioButton1->setText(Lgn(98));
    RadioButton2->setText(Lgn(99));
    Button7->setText(Lgn(100));
    Button5->setText(Lgn(101));
}

void TfrmEchange::initialFrm()
{
    MajCaptionNv();
    // The key filter exists only when the shared flag is "Y". Otherwise m_hook stays null, and
    // every later use checks for that.
    if (sharedValues().Utils_Code_Barre_YN == QLatin1String("Y")) {
        m_hook =
            std::make_unique<BarcodeKeyFilter>([this](QChar c) { ProcessBarcodeMessage(c); }, this);
        BtnBarcode->show();
    } else {
        BtnBarcode->hide();
    }
    m_TirageEnCoursYN = false;
    Label5->setText(QStringLiteral("0"));
    Label6->setText(QStringLiteral("0"));
    ComboBox2->clear();
    ComboBox3->clear();
    MajCaptionC();
    ComboBox4->clear();
    ComboBox4->addItems(preparation::gameTypeChoices());
    ComboBox4->setCurrentIndex(-1); // starts empty
    // The lists are emptied before any folder check, so an early return leaves the window with no
    // cards.
    m_lists.clear();
    refreshLists();

    // Non-numeric or negative values become 0. For example "-3" and "" both preselect the first
    // game.
    const int preselect = qMax(0, LectureRegistreTexte(QStringLiteral("ClicLB")).toInt());

    const QString folder = gamesFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        notices::information(Lgn(302), joinLines(313, 312), this);
        return;
    }
    m_loading = true;
    ComboBox1->clear();
    // The folder checked above is gamesFolder, but the entries are listed from the folder stored
    // under LocaAppCart.
    const QString listed = LectureRegistreTexte(QStringLiteral("LocaAppCart"));
    if (listed.isEmpty())
        MessageDlgTraduit(Lgn(0), Lgn(329), mtInformation, buttonSet({mbOK}), 0);
    else
        ComboBox1->addItems(preparation::gameEntries(listed));
    // A preselection beyond the list falls back on the first game.
    ComboBox1->setCurrentIndex(
        ComboBox1->count() == 0 ? -1 : (preselect < ComboBox1->count() ? preselect : 0));
    m_loading = false;

    const QString mode = LectureRegistreTexte(QStringLiteral("InfEchange"));
    if (mode == QLatin1String("P")) {
        RadioButton2->setChecked(true);
    } else {
        // Unset or none of the choices: the default, stored again, so that
        // the moves always have a mode.
        RadioButton1->setChecked(true);
        if (mode != QLatin1String("T"))
            EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("T"));
    }
    const bool block = LectureRegistreTexte(QStringLiteral("BlqDbleClicSG")) == QLatin1String("O");
    CheckBox1->setChecked(block);

    // Called directly, because the index was set while m_loading blocked the change signal.
    ComboBox1Change();
}

QString TfrmEchange::chosenEntry() const
{
    // Index -1 gives an empty text, which every caller takes as no game chosen.
    return ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
}

void TfrmEchange::ComboBox1Change()
{
    m_lists.clear();
    refreshLists();
    const QString entry = chosenEntry();
    m_nomf = entry.isEmpty() ? QString() : gameFilePath(entry);
    QString codeError;
    // An empty prefix makes ProcessBarcodeMessage ignore every scanned key for this game.
    m_RepriseCB = entry.isEmpty()
                      ? QString()
                      : CreationEnregistrementCodeBarre(entry, nullptr, &codeError).trimmed();
    // Clearing m_scan means a code half-scanned for the previous game can't be finished against
    // this one.
    m_scan.clear();
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) {
        e->setEnabled(true);
        e->clear();
    }
    // The lists stay empty here. Moving to index 0 sets m_loading, so the first game is shown but
    // not loaded.
    if (m_nomf.isEmpty() || !QFileInfo::exists(m_nomf)) {
        if (ComboBox1->count() > 0) {
            m_loading = true;
            ComboBox1->setCurrentIndex(0);
            m_loading = false;
        }
        MessageDlgTraduit(Lgn(0), Lgn(348), mtInformation, buttonSet({mbOK}), 0);
        LblInfosA->setVisible(true);
        return;
    }
    ChargtLB();
    LblTp->setText(RechercheTypeTir(entry));
    MajPresentation();
    // The information line shows only when the game has no card in either list.
    LblInfosA->setVisible(m_lists.ITGJ().isEmpty() && m_lists.ITGH().isEmpty());
    // A code the disk refused is never used: after a power cut the game
    // would get another one.
    if (!codeError.isEmpty())
        notices::error(Lgn(302),
                       barcodeNotWrittenText(codeError) + u'\n'
                           + frEn(QStringLiteral("Aucune carte ne peut être lue au scanner."),
                                  QStringLiteral("No card can be scanned.")),
                       this);
}

void TfrmEchange::ChargtLB()
{
    // A missing file shows no box here; the window just keeps empty lists.
    const auto load = m_lists.ChargtLB(m_nomf);
    if (load == preparation::CardLists::Load::ReadFailed)
        notices::error(Lgn(302), preparation::unreadableGameText(m_lists.loadError()), this);
    refreshLists();
}

void TfrmEchange::refreshLists()
{
    // setStringList resets the model, which also empties the view's selection. That is why
    // captions are recomputed after a move.
    m_inPlayModel->setStringList(m_lists.ITGJ());
    m_outOfPlayModel->setStringList(m_lists.ITGH());
    refreshCounts();
}

void TfrmEchange::refreshCounts()
{
    Label5->setText(QString::number(m_lists.ITGJ().size()));
    Label6->setText(QString::number(m_lists.ITGH().size()));
}

void TfrmEchange::MajPresentation()
{
    // The text from RechercheTypeTir decides the layout. Lotto shows Button7 and the options; "US"
    // shows the pattern lists and Button1.
    const bool bingo = LblTp->text() == QLatin1String("US");
    Button7->setVisible(!bingo);
    GroupOptions->setVisible(!bingo);
    GroupPatterns->setVisible(bingo);
    Button1->setVisible(bingo);
    if (!bingo)
        return;
    const QString folder = patterns::patternFolder();
    if (!folder.isEmpty() && QDir(folder).exists()) {
        ComboBox2->setEnabled(true);
        ComboBox3->setEnabled(true);
        // If the pattern file is missing, it is created, but the two lists are not refilled on
        // this call.
        if (QFileInfo::exists(patterns::patternFilePath())) {
            MajCBXA();
            MajCBXB();
        } else {
            patterns::CreaBaseMasque();
        }
    } else {
        // With no pattern folder, both lists hold only the disabled placeholder, so launchDraw
        // uses no pattern.
        for (QComboBox *box : {ComboBox2, ComboBox3}) {
            box->clear();
            box->addItem(kVide, -1);
            box->setEnabled(false);
        }
    }
}

void TfrmEchange::fillPatternList(QComboBox *box)
{
    box->clear();
    box->addItem(kVide, -1);
    const auto records = patterns::readPatternFile(patterns::patternFilePath());
    if (!records) {
        notices::information(Lgn(302), joinLines(411, 312), this);
        return;
    }
    // Each entry carries its pattern's record number as data. launchDraw passes that number to
    // RechercheNomPat and RechercheStrPat.
    for (const patterns::PatternRow &m : patterns::listedPatterns(*records))
        box->addItem(m.Nom, m.NumEnrg);
    box->setCurrentIndex(0);
}

void TfrmEchange::MajCBXA()
{
    fillPatternList(ComboBox2);
}

void TfrmEchange::MajCBXB()
{
    fillPatternList(ComboBox3);
}

void TfrmEchange::Button6Click()
{
    draw::TFrmPat editor(this);
    // The editor calls back with enableFirst to turn the lists on, then both lists are filled
    // again from the file.
    editor.refreshPatternLists = [this](bool enableFirst) {
        if (enableFirst) {
            ComboBox2->setEnabled(true);
            ComboBox3->setEnabled(true);
        }
        MajCBXA();
        MajCBXB();
    };
    // A scan typed into the name box would otherwise move a card.
    if (m_hook)
        m_hook->setPaused(true);
    // showPatternEditor, when set, replaces the modal exec.
    if (showPatternEditor)
        showPatternEditor(editor);
    else
        editor.exec();
    if (m_hook)
        m_hook->setPaused(false);
    // Keys that arrived while the scanner was paused must not start a code.
    m_scan.clear();
}

bool TfrmEchange::scannerPaused() const
{
    return m_hook && m_hook->paused();
}

void TfrmEchange::VerActSLA()
{
    const int n = series::VerActSL(ListBox1, Edit1->text(), Edit2->text(), Edit3->text());
    // A negative count leaves the caption as it is.
    if (n >= 0)
        gbl->setTitle(preparation::listCaption(Direction::OutOfPlay, n));
}

void TfrmEchange::VerActSLB()
{
    const int n = series::VerActSL(ListBox2, Edit4->text(), Edit5->text(), Edit6->text());
    if (n >= 0)
        gblh->setTitle(preparation::listCaption(Direction::IntoPlay, n));
}

QStringList TfrmEchange::selectedNumbers(QListView *view) const
{
    // selectedRows follows the order of selection. Sorting by row gives list order, which
    // moveCards uses for its work and its count.
    QModelIndexList rows = view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList numbers;
    for (const QModelIndex &i : rows)
        numbers.append(i.data().toString());
    return numbers;
}

// A scan moves its card through moveCards with the keyboard kept in the
// scan field; only the buttons hand it back to their list.
void TfrmEchange::Button2Click()
{
    KeyboardBack back(ListBox1);
    // The question is skipped only while m_PasDeQuestionYN is set, which OnBarcode does for the
    // length of one scan.
    moveCards(Direction::OutOfPlay, selectedNumbers(ListBox1), !m_PasDeQuestionYN);
}

void TfrmEchange::Button3Click()
{
    KeyboardBack back(ListBox2);
    moveCards(Direction::IntoPlay, selectedNumbers(ListBox2), !m_PasDeQuestionYN);
}

void TfrmEchange::moveCards(Direction direction, const QStringList &selected, bool ask)
{
    // Recomputed on each move, so a game renamed or removed since it was loaded is seen as
    // missing.
    m_nomf = chosenEntry().isEmpty() ? QString() : gameFilePath(chosenEntry());
    const auto mode = preparation::moveModeFrom(LectureRegistreTexte(QStringLiteral("InfEchange")));
    // An empty Confirm means the move goes ahead without a question.
    preparation::Confirm confirm;
    if (ask)
        confirm = [](const QString &question) {
            return MessageDlgTraduit(Lgn(0), question, mtConfirmation, buttonSet({mbYes, mbNo}), 0)
                   == mrYes;
        };
    const auto result = preparation::moveCards(m_lists, direction, selected, mode, m_nomf, confirm);
    using Status = preparation::MoveResult::Status;
    // Neither early return refreshes the lists or captions.
    if (result.status == Status::GameMissing) {
        notices::information(Lgn(302), joinLines(313, 312), this);
        return;
    }
    if (result.status == Status::NothingSelected) {
        notices::information(Lgn(302), joinLines(314, 315), this);
        return;
    }
    // There is no return after a failure: the cards moved before it are still shown, and the
    // fields are cleared if any card moved.
    if (result.status == Status::Failed)
        notices::error(Lgn(302),
                       frEn(QStringLiteral("Le fichier du jeu n'a pas pu être modifié :"),
                            QStringLiteral("The game file could not be changed:"))
                           + u'\r' + result.error,
                       this);
    if (result.moved > 0) {
        const bool out = direction == Direction::OutOfPlay;
        // Only the source side's range and series fields are cleared, since they named the cards
        // that just moved.
        const std::array<QLineEdit *, 3> fields =
            out ? std::array<QLineEdit *, 3>{Edit1, Edit2, Edit3}
                : std::array<QLineEdit *, 3>{Edit4, Edit5, Edit6};
        for (QLineEdit *e : fields)
            e->clear();
    }
    refreshLists();
    QListView *source = direction == Direction::OutOfPlay ? ListBox1 : ListBox2;
    QGroupBox *caption = direction == Direction::OutOfPlay ? gbl : gblh;
    // Because the model reset dropped the selection, this normally shows a count of 0.
    caption->setTitle(
        preparation::listCaption(direction, int(source->selectionModel()->selectedRows().size())));
    LblInfosA->setVisible(m_lists.ITGJ().isEmpty() && m_lists.ITGH().isEmpty());
    m_scan.clear();
}

// --- Scanner -------------------------------------------------------------------

void TfrmEchange::ProcessBarcodeMessage(QChar typed)
{
    // Keys are ignored during a draw, and for a game whose barcode prefix could not be produced.
    if (m_TirageEnCoursYN || m_RepriseCB.isEmpty())
        return;
    if (const auto card = m_scan.add(typed, m_RepriseCB))
        OnBarcode(m_RepriseCB + QString::number(*card).rightJustified(5, u'0'));
}

void TfrmEchange::OnBarcode(const QString &BarCode)
{
    m_PasDeQuestionYN = true;
    const QString number = BarCode.right(5);
    // Only the scanned card moves: a code that names no card of either list
    // leaves everything as it is, whatever was selected before.
    EdtEvacBarcode->setFocus();
    if (const auto direction = preparation::scanDirection(m_lists, number)) {
        const bool out = *direction == Direction::OutOfPlay;
        QLineEdit *field = out ? Edit3 : Edit6;
        // The number is added to the side's series field, comma-separated, which triggers
        // VerActSLA or VerActSLB. The move itself passes only the scanned number.
        field->setText(field->text().isEmpty() ? number : field->text() + u',' + number);
        bool ask = false;
        if (preparation::moveModeFrom(LectureRegistreTexte(QStringLiteral("InfEchange")))
            == preparation::MoveMode::Permanent) {
            // A permanent move erases the holder's data: never without the
            // question the move buttons ask.
            GameFile f(m_nomf);
            // If the file can't be opened for reading, the question is not asked.
            ask = f.open(GameFile::Mode::Read) && preparation::cardHasHolder(f, number);
        }
        moveCards(*direction, {number}, ask);
        field->clear();
    }
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    m_PasDeQuestionYN = false;
    // The timer clears the fields again, including EdtEvacBarcode, which holds the focus after the
    // scan.
    Timer1.start();
}

void TfrmEchange::Timer1Timer()
{
    Timer1.stop();
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, EdtEvacBarcode})
        e->clear();
}

// --- Draw launch ---------------------------------------------------------------

void TfrmEchange::Button1Click()
{
    if (m_TirageEnCoursYN)
        return;
    launchDraw();
}

void TfrmEchange::launchDraw()
{
    const bool bingo = LblTp->text() == QLatin1String("US");
    // -1 means no pattern. Both stay at -1 for a lotto draw.
    int patternA = -1, patternB = -1;
    if (bingo) {
        // The placeholder is recognised by its text, because it sits at index 0, not -1.
        if (ComboBox2->currentIndex() >= 0 && ComboBox2->currentText() != kVide)
            patternA = ComboBox2->currentData().toInt();
        if (ComboBox3->currentIndex() >= 0 && ComboBox3->currentText() != kVide)
            patternB = ComboBox3->currentData().toInt();
    }
    const QString entry = chosenEntry();
    m_nomf = entry.isEmpty() ? QString() : gameFilePath(entry);

    std::unique_ptr<draw::DrawWindow> window;
    preparation::LaunchCards cards;
    QList<QPair<QString, QString>> chosenPatterns;
    using Status = preparation::LaunchCards::Status;
    {
        // The progress session ends with this block, so it is gone before any box or the draw
        // window appears.
        ProgressSession progress(this, 100);
        Tfrmgauge &gauge = progress.gauge();
        gauge.step(0, frEn(QStringLiteral("Début - Préparation du tirage"),
                           QStringLiteral("Form processing [ 1 / 2 ]")));
        if (m_nomf.isEmpty() || !QFileInfo(m_nomf).isFile()) {
            cards.status = Status::GameMissing;
        } else {
            gauge.step(30, frEn(QStringLiteral("Préparation du tirage"),
                                QStringLiteral("Form processing [ 2 / 2 ]")));
            // The mark compared is the program's version text. Only the in-play list is handed
            // over.
            cards = preparation::collectLaunchCards(m_nomf, m_lists.ITGJ(),
                                                    sharedValues().STR_VERSION_PRG);
        }
        if (cards.status == Status::Ready) {
            if (bingo) {
                window = std::make_unique<draw::TfrmAAETirage>(this);
                const QString nameA =
                    patternA >= 0 ? patterns::RechercheNomPat(patternA) : QString();
                const QString maskA =
                    patternA >= 0 ? patterns::RechercheStrPat(patternA) : QString();
                const QString nameB =
                    patternB >= 0 ? patterns::RechercheNomPat(patternB) : QString();
                const QString maskB =
                    patternB >= 0 ? patterns::RechercheStrPat(patternB) : QString();
                window->FormCreation(nullptr, cards.ITGE, m_nomf, nameA, maskA, nameB, maskB);
                // Kept so the unplayable patterns can be reported after the progress session has
                // closed.
                chosenPatterns = {{nameA, maskA}, {nameB, maskB}};
            } else {
                window = std::make_unique<draw::TfrmTirage>(this);
                window->FormCreation(nullptr, cards.ITGE, m_nomf);
            }
            gauge.step(60, gauge.stepText());
            linkNewDrawWindow(*window);
            window->setGameName(entry);
            if (!bingo) {
                const bool blocked = CheckBox1->isChecked();
                // Also sets the random button's caption to the message matching the block choice.
                window->setGridBlock(blocked ? QStringLiteral("OK") : QStringLiteral("NO"));
                window->setRandomButtonCaption(Lgn(blocked ? 458 : 459));
                const QString type = ComboBox4->currentText();
                window->setGameTypeBanner(preparation::showsGameType(type) ? type : QString());
            }
            gauge.step(65, gauge.stepText());
        }
    }
    // A window is built only in the Ready case. Every other status returns before anything is
    // shown.
    switch (cards.status) {
    case Status::Ready:
        break;
    case Status::GameMissing:
        // The game vanished since it was chosen: say so rather than do nothing.
        notices::information(Lgn(302), joinLines(313, 312), this);
        return;
    case Status::ReadFailed:
        notices::error(Lgn(302), preparation::unreadableGameText(cards.error), this);
        return;
    case Status::WrongMark:
        notices::information(Lgn(302), preparation::wrongMarkText(), this);
        return;
    case Status::NoCards:
        notices::information(Lgn(342), joinLines(340, 341), this);
        return;
    }
    // A pattern that can't be played is left out of the draw: say so.
    for (const QString &name : preparation::unplayablePatterns(chosenPatterns))
        notices::information(Lgn(302), preparation::unplayablePatternText(name), this);
    // The scanner is paused for the whole draw, and Button1Click refuses to launch a second one.
    m_TirageEnCoursYN = true;
    if (m_hook)
        m_hook->setPaused(true);
    // showDrawWindow, when set, replaces the modal exec.
    if (showDrawWindow)
        showDrawWindow(*window);
    else
        window->exec();
    // The window is destroyed before the flags are reset, and m_scan is cleared so keys typed
    // during the draw start no code.
    window.reset();
    m_TirageEnCoursYN = false;
    if (m_hook)
        m_hook->setPaused(false);
    m_scan.clear();
}

// --- Opener --------------------------------------------------------------------
