#include "draw/big_screen_message_window.h"

#include "platform/notices.h"
#include "shell/font_faces.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

TFrmMsgEcr::TFrmMsgEcr(QWidget *parent) : QDialog(parent)
{
    registerWindowsFaces();
    setWindowTitle(QStringLiteral("Loto - Quine"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(kDesignSize);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(0);
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(kFontPixels);
    for (int i = 0; i < kLines; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(big);
        label->setFixedHeight(kLineHeight);
        label->setAlignment(Qt::AlignCenter);
        // What is typed shows as typed, markup included; a long line is
        // cut at the window's edges, never wrapped or shrunk.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        root->addWidget(label);
        Labels[size_t(i)] = label;
    }
    root->addStretch(1);

    Button2 = new QPushButton(this);
    Button2->hide(); // shown only while the edit zone is hidden
    root->addWidget(Button2);

    sPanel1 = new QWidget(this);
    sPanel1->setFixedHeight(kEditZoneHeight);
    auto *grid = new QGridLayout(sPanel1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    Button1 = new QPushButton(sPanel1);
    grid->addWidget(Button1, 0, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    for (int i = 0; i < kLines; ++i) {
        const int column = 1 + (i / 2) * 2;
        const int row = i % 2;
        auto *caption = new QLabel(QStringLiteral("Lg.%1").arg(i + 1), sPanel1);
        auto *edit = new QLineEdit(sPanel1);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMaxLength(kFieldLength);
        edit->setFixedWidth(225);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, column);
        grid->addWidget(edit, row, column + 1);
        // Every change shows at once, a paste from the mouse menu included.
        connect(edit, &QLineEdit::textChanged, this, [this] { MajLbl(); });
        Edits[size_t(i)] = edit;
    }
    grid->setColumnStretch(7, 1);
    root->addWidget(sPanel1);

    for (QPushButton *b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TFrmMsgEcr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore from minimised is no new opening: the texts stay.
    if (event->spontaneous())
        return;
    if (const QRect available = availableScreenArea(this); !available.isEmpty())
        fitToScreen(available);
    FormShow();
}

void TFrmMsgEcr::fitToScreen(const QRect &available)
{
    const QSize client = kDesignSize.boundedTo(clientRoom(this, available));
    const QMargins margins = layout()->contentsMargins();
    const int forLines = client.height() - kEditZoneHeight - margins.top() - margins.bottom();
    const int lineHeight = std::clamp(forLines / kLines, 1, kLineHeight);
    for (QLabel *l : Labels) {
        QFont f = l->font();
        f.setPixelSize(std::max(1, kFontPixels * lineHeight / kLineHeight));
        l->setFont(f);
        l->setFixedHeight(lineHeight);
    }
    layout()->activate(); // the smaller minimum before the resize
    resize(client);
    centreFrameIn(this, client, available);
}

bool TFrmMsgEcr::hasTypedText() const
{
    return std::any_of(Edits.begin(), Edits.end(),
                       [](const QLineEdit *e) { return !e->text().isEmpty(); });
}

void TFrmMsgEcr::keyPressEvent(QKeyEvent *event)
{
    // Escape closes an empty window at once; typed lines are dropped only
    // when the organiser says so.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && hasTypedText()) {
        event->accept();
        if (notices::askYesNo(
                QStringLiteral("Loto - Quine"),
                frEn(QStringLiteral("Fermer le message ? Les lignes tapées seront perdues."),
                     QStringLiteral("Close the message? The typed lines will be lost.")),
                this, No))
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmMsgEcr::FormShow()
{
    Button2->hide();
    sPanel1->show();
    for (QLineEdit *e : Edits)
        e->clear();
    for (QLabel *l : Labels)
        l->clear();
    Button1->setText(frEn(QStringLiteral("Masquer cette zone"), QStringLiteral("Hide this area")));
    Button2->setText(frEn(QStringLiteral("Afficher Textes"), QStringLiteral("Show Texts")));
    Edits[0]->setFocus();
}

void TFrmMsgEcr::MajLbl()
{
    for (int i = 0; i < kLines; ++i)
        Labels[size_t(i)]->setText(Edits[size_t(i)]->text());
}

// One of the zone and its button at a time, the one going first: while both
// show, the window is too short for them and grows for good.
void TFrmMsgEcr::Button1Click()
{
    sPanel1->hide();
    Button2->show();
    // The keyboard was on the hidden zone's button.
    Button2->setFocus();
}

void TFrmMsgEcr::Button2Click()
{
    Button2->hide();
    sPanel1->show();
    Edits[0]->setFocus();
}
