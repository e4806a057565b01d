/*
 * Builds the support utility dialog in a fixed 394 by 198 window: a drawn heading, a command field
 * with its button, and a status bar. Clicking the button and pressing Enter in the field both run
 * sSpeedButton1Click. That method checks the typed word, reads the sizes through m_measure and
 * passes them to the reset. When the program shows the dialog, it centres itself over the main
 * window.
 */
#include "mainwindow/support_window.h"

#include "mainwindow/main_window.h"
#include "mainwindow/support_reset.h"
#include "platform/notices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The font is asked for by family name, with a sans-serif hint so that a near match is used where
// that family is missing.
QFont segoe(int points, bool bold = false)
{
    QFont f(QStringLiteral("Segoe UI"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The heading's picture: a spanner on a round badge.
QPixmap toolPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre sits above and left of the middle, which lights the badge from the top
    // left.
    QRadialGradient g(QPointF(size * 0.35, size * 0.3), size * 0.8);
    g.setColorAt(0, QColor(0x7d, 0x9c, 0xc4));
    g.setColorAt(1, QColor(0x2f, 0x55, 0x8a));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // Moves the origin to the badge centre and tilts by 45 degrees, so the spanner's parts below
    // are drawn upright around (0, 0) and appear on the diagonal.
    p.translate(size / 2.0, size / 2.0);
    p.rotate(-45);
    const qreal s = size;
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-s * 0.07, -s * 0.05, s * 0.14, s * 0.38), s * 0.05, s * 0.05);
    p.drawEllipse(QPointF(0, -s * 0.16), s * 0.17, s * 0.17);
    p.setBrush(QColor(0x2f, 0x55, 0x8a));
    // A bar in the badge colour, cut into the top of the white head, forms the spanner's open jaw.
    p.drawRect(QRectF(-s * 0.05, -s * 0.36, s * 0.1, s * 0.18));
    return pm;
}

} // namespace

TFormZZ::TFormZZ(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormZZ"));
    setWindowTitle(QStringLiteral("Utilitaire"));
    setFont(segoe(9));
    setFixedSize(394, 198);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The heading: picture and title, 10 pixels above and below.
    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(16, 10, 16, 10);
    heading->setSpacing(10);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("sImgLabel1Picture"));
    picture->setPixmap(toolPicture(32));
    sImgLabel1 = new QLabel(QStringLiteral("Utilitaire"), this);
    sImgLabel1->setObjectName(QStringLiteral("sImgLabel1"));
    sImgLabel1->setFont(segoe(11, true));
    heading->addWidget(picture);
    heading->addWidget(sImgLabel1, 1);
    column->addLayout(heading);

    auto *body = new QWidget(this);
    auto *form = new QVBoxLayout(body);
    form->setContentsMargins(16, 4, 16, 8);
    Label1 = new QLabel(QStringLiteral("Nom de la commande"), body);
    Label1->setObjectName(QStringLiteral("Label1"));
    form->addWidget(Label1);
    auto *row = new QHBoxLayout;
    Edit1 = new QLineEdit(body);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Ten characters hold the command word and limit what can be typed.
    Edit1->setMaxLength(10);
    Label1->setBuddy(Edit1);
    sSpeedButton1 = new QPushButton(QStringLiteral("Activer"), body);
    sSpeedButton1->setObjectName(QStringLiteral("sSpeedButton1"));
    sSpeedButton1->setFont(segoe(10, true));
    // Enter in the field already runs the command through returnPressed, so the button is kept
    // from also being the dialog's default for Enter.
    sSpeedButton1->setAutoDefault(false);
    sSpeedButton1->setDefault(false);
    row->addWidget(Edit1, 1);
    row->addWidget(sSpeedButton1);
    form->addLayout(row);
    form->addStretch(1);
    column->addWidget(body, 1);

    sStatusBar1 = new QStatusBar(this);
    sStatusBar1->setObjectName(QStringLiteral("sStatusBar1"));
    sStatusBar1->setSizeGripEnabled(false);
    column->addWidget(sStatusBar1);

    connect(sSpeedButton1, &QPushButton::clicked, this, [this] { sSpeedButton1Click(); });
    // Enter in the edit runs the command, as the button does.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { sSpeedButton1Click(); });

    // The sizes are read when the command runs, not here, so they come from the window as it is
    // laid out and shown; setMeasure can replace this.
    m_measure = [this] { return QSize(sStatusBar1->width(), frameGeometry().height()); };
}

void TFormZZ::sSpeedButton1Click()
{
    // An unknown word shows its notice and closes the utility without writing anything.
    if (!supportreset::isCommandWord(Edit1->text())) {
        notices::shortNotice(QStringLiteral("Commande inconnue."), this);
        close();
        return;
    }
    const QSize m = m_measure();
    // After a failed write the utility stays open, so the user can try again.
    if (!supportreset::LancementReset(m.width(), m.height()))
        return;
    notices::shortNotice(QStringLiteral("Commande terminée."), this);
    close();
}

void TFormZZ::showEvent(QShowEvent *event)
{
    // Only shows that the program asks for are centred, and only over a visible main window; the
    // offset is the main frame's centre minus this window's own centre.
    if (!event->spontaneous())
        if (const QWidget *main = frmMain(); main && main->isVisible())
            move(main->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
