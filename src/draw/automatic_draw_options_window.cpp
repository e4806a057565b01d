/*
 * Builds the automation dialog, which collects a display time and an interval between automatic
 * draws, stores them under "IntA" and "IntB", and reports through armed(), displaySeconds() and
 * intervalSeconds() whether the start button accepted them. The constructor creates labels named
 * only by object name; MajCaptionNv then finds each child by that name and hands it to a
 * CaptionRoutine, so the names and the caption table must stay in step. On the first show FormShow
 * loads the stored times, the event filter checks a field as the focus leaves it, and btn1Click
 * runs the full check before accepting.
 */
#include "draw/automatic_draw_options_window.h"

#include "draw/automatic_draws.h"
#include "games/series_selection_view.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace draw {

namespace frm_autom {

// Each label gets an object name so MajCaptionNv can find it and give it its text, and wraps so
// long captions fit the dialog's width.
QLabel *wrapped(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// Draws a 32 by 32 picture: a red disc with a white square when `stop`, else a green disc with a
// white triangle pointing right.
QIcon paintedIcon(bool stop)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(stop ? QColor(200, 30, 30) : QColor(30, 150, 50));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (stop) {
        p.drawRect(QRectF(10, 10, 12, 12));
    } else {
        const QPointF triangle[3] = {QPointF(12, 8), QPointF(24, 16), QPointF(12, 24)};
        p.drawPolygon(triangle, 3);
    }
    return QIcon(pixmap);
}

} // namespace frm_autom

QIcon automaticStartIcon()
{
    return frm_autom::paintedIcon(false);
}

QIcon automaticStopIcon()
{
    return frm_autom::paintedIcon(true);
}

TfrmAutom::TfrmAutom(QWidget *parent) : QDialog(parent)
{
    using frm_autom::wrapped;
    setObjectName(QStringLiteral("TfrmAutom"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(wrapped(this, "Label1"));
    v->addWidget(wrapped(this, "Label2"));

    auto *times = new QGridLayout;
    EdtTpsAffichage = new QLineEdit(this);
    EdtTpsAffichage->setObjectName(QStringLiteral("EdtTpsAffichage"));
    EdtTpsAffichRetour = new QLineEdit(this);
    EdtTpsAffichRetour->setObjectName(QStringLiteral("EdtTpsAffichRetour"));
    int row = 0;
    // Each tuple holds a field and the names of its caption, note and unit labels; each field
    // takes two grid rows, with caption, field and unit on the first and the note across all three
    // columns on the second, so the two fields fill rows 0 to 3.
    for (auto [edit, label, note, unit] :
         {std::tuple{EdtTpsAffichage, "Label3", "Label4", "Label5"},
          std::tuple{EdtTpsAffichRetour, "Label6", "Label7", "Label8"}}) {
        // Three characters hold any value up to the 200 seconds the start check accepts.
        edit->setMaxLength(3);
        edit->setMaximumWidth(50);
        series::installVerNum(edit);
        // The filter lets eventFilter check the field when it loses the focus.
        edit->installEventFilter(this);
        times->addWidget(wrapped(this, label), row, 0);
        times->addWidget(edit, row, 1);
        times->addWidget(wrapped(this, unit), row, 2);
        times->addWidget(wrapped(this, note), row + 1, 0, 1, 3);
        row += 2;
    }
    times->setColumnStretch(0, 1);
    v->addLayout(times);

    auto *remarks = new QGroupBox(this);
    remarks->setObjectName(QStringLiteral("GroupBox1"));
    auto *r = new QVBoxLayout(remarks);
    r->addWidget(wrapped(remarks, "Label9"));
    auto *stopLine = new QHBoxLayout;
    stopLine->addWidget(wrapped(remarks, "Label10"), 1);
    auto *stopPicture = new QLabel(remarks);
    stopPicture->setPixmap(automaticStopIcon().pixmap(32, 32));
    stopLine->addWidget(stopPicture);
    r->addLayout(stopLine);
    v->addWidget(remarks);

    auto *buttons = new QHBoxLayout;
    btn1 = new QPushButton(this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(this);
    btn2->setObjectName(QStringLiteral("btn2"));
    for (QPushButton *b : {btn1, btn2}) {
        // Enter in a field moves on; it never starts the run by accident.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(); });
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(620, 420);
    MajCaptionNv();
}

void TfrmAutom::MajCaptionNv()
{
    setWindowTitle(
        frEn(QStringLiteral("Automatisation des tirages - Lancement - reprise des tirs."),
             QStringLiteral("Auto Draw - Number selection")));
    // Each caption number goes with an object name given in the constructor; a name with no
    // matching child, or a child that is not a QLabel, QPushButton or QGroupBox, is skipped
    // without a message.
    static const std::pair<int, const char *> captions[] = {
        {479, "Label1"},  {480, "Label2"}, {481, "Label3"}, {482, "Label4"},    {483, "Label5"},
        {484, "Label6"},  {485, "Label7"}, {486, "Label8"}, {487, "GroupBox1"}, {488, "Label9"},
        {489, "Label10"}, {490, "btn1"},   {491, "btn2"}};
    CaptionRoutine routine;
    for (const auto &[number, name] : captions) {
        QObject *target = findChild<QObject *>(QString::fromLatin1(name));
        if (auto *label = qobject_cast<QLabel *>(target))
            routine.add(number, label);
        else if (auto *button = qobject_cast<QPushButton *>(target))
            routine.add(number, button);
        else if (auto *group = qobject_cast<QGroupBox *>(target))
            routine.add(number, group);
    }
    // The texts are set here, once every widget has been registered.
    routine.apply();
}

void TfrmAutom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The stored times are loaded only on the first show, so showing the dialog again keeps what
    // was typed.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmAutom::FormShow()
{
    MajCaptionNv();
    for (auto [edit, name] :
         {std::pair{EdtTpsAffichage, "IntA"}, std::pair{EdtTpsAffichRetour, "IntB"}}) {
        QString stored;
        // A missing or empty stored value falls back to three seconds.
        if (!LectureRegistre(QString::fromLatin1(name), stored) || stored.isEmpty())
            stored = QStringLiteral("3");
        edit->setText(stored);
    }
    EdtTpsAffichage->setFocus();
}

bool TfrmAutom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut
        && (watched == EdtTpsAffichage || watched == EdtTpsAffichRetour)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A box or another window taking the focus is not leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveField(static_cast<QLineEdit *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmAutom::EdtTpsAffichageExit()
{
    return leaveField(EdtTpsAffichage);
}

bool TfrmAutom::EdtTpsAffichRetourExit()
{
    return leaveField(EdtTpsAffichRetour);
}

// An empty text, or one that reads as a decimal number ("2,5" as 2.5), passes; anything else shows
// the error, empties the field and brings the focus back. The 1 to 200 range is checked only by
// btn1Click.
bool TfrmAutom::leaveField(QLineEdit *edit)
{
    if (automationTimeReadable(edit->text().trimmed()))
        return true;
    MessageDlgTraduit(Lgn(0), Lgn(328), mtError, buttonSet({mbOK}), 0);
    edit->clear();
    // Queued so the focus comes back after the current focus change has finished rather than
    // during it.
    QMetaObject::invokeMethod(
        edit, [edit] { edit->setFocus(); }, Qt::QueuedConnection);
    return false;
}

void TfrmAutom::btn1Click()
{
    // The fields are trimmed in place first, so the text checked, stored and converted is the
    // same.
    QLineEdit *edits[2] = {EdtTpsAffichage, EdtTpsAffichRetour};
    for (QLineEdit *e : edits)
        e->setText(e->text().trimmed());
    const auto refusal = automationRefusal(EdtTpsAffichage->text(), EdtTpsAffichRetour->text());
    // The display time is kept even when the interval is refused.
    if (!refusal || (refusal->field == 1 && !EdtTpsAffichRetour->text().isEmpty()))
        EcritureRegistre(QStringLiteral("IntA"), EdtTpsAffichage->text());
    if (refusal) {
        notices::box(QApplication::applicationDisplayName(), refusal->message, NoticeIcon::Warning,
                     Ok, NoButton, this);
        // `field` indexes this array: 0 the display time, 1 the interval.
        edits[refusal->field]->setFocus();
        return;
    }
    EcritureRegistre(QStringLiteral("IntB"), EdtTpsAffichRetour->text());
    // Both texts passed automationRefusal, so toInt reads whole numbers from 1 to 200.
    m_displaySeconds = EdtTpsAffichage->text().toInt();
    m_intervalSeconds = EdtTpsAffichRetour->text().toInt();
    m_armed = true;
    accept();
}

void TfrmAutom::btn2Click()
{
    // Cleared so the opener sees no run to arm after the dialog is left this way.
    m_armed = false;
    reject();
}

} // namespace draw
