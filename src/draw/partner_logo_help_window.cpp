/*
 * Builds the partner-logo help dialog: a fixed-size modal window with a white panel of
 * word-wrapped rich-text lines, an OK button that accepts the dialog, and a status bar. The help
 * lines are written in a small bracket markup and converted to HTML, one label per line. The first
 * dialog built registers itself in a guarded static pointer that Frext() returns, and that pointer
 * reads null once the dialog is deleted. The same class paints the four icons of the logo
 * overlay's edit buttons, and it centres itself every time it is shown.
 */
#include "draw/partner_logo_help_window.h"

#include "shell/window_placement.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

namespace draw {

namespace frext_detail {

QPointer<TFrext> &instance()
{
    // The pointer is a function-local static, so it exists before any dialog is made, and QPointer
    // clears it when that dialog is destroyed.
    static QPointer<TFrext> frext;
    return frext;
}

// The dialog is made without a parent at start-up: it is centred on the
// program's main window, or on the window it was opened from.
QWidget *mainWindow()
{
    // Falls back to the active window when there is no main window, and gives nullptr if there is
    // neither.
    if (QWidget *main = programMainWindow())
        return main;
    return QApplication::activeWindow();
}

} // namespace frext_detail

TFrext::TFrext(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frext"));
    setWindowTitle(QStringLiteral("Logos Partenaires"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The child geometries below are worked out from these 512x405 figures, so a size change has
    // to be carried into them.
    setFixedSize(512, 405);
    setModal(true);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    // The panel sits 30 px in from the left and top, 452 wide and 325 tall (405 - 30 - 50),
    // leaving space below for the button row and the 19 px status bar.
    panel->setGeometry(30, 30, 512 - 60, 405 - 30 - 50);

    auto *lines = new QVBoxLayout(panel);
    lines->setContentsMargins(14, 12, 14, 12);
    lines->setSpacing(8);
    int n = 0;
    for (const QString &line : helpLines()) {
        auto *label = new QLabel(markupToHtml(line), panel);
        // Labels are named Label1, Label2 and so on, in helpLines order.
        label->setObjectName(QStringLiteral("Label%1").arg(++n));
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        lines->addWidget(label);
    }
    lines->addStretch();

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    // Centred horizontally: x = 256 - 40 = 216 and y = 355 + 4 = 359, inside the 50 px strip below
    // the panel.
    ok->setGeometry(512 / 2 - 40, 405 - 50 + 4, 80, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Placed along the bottom edge, at y = 405 - 19 = 386.
    status->setGeometry(0, 405 - 19, 512, 19);

    // Only the first dialog made registers itself; any later one leaves the existing instance in
    // place.
    if (!frext_detail::instance())
        frext_detail::instance() = this;
}

QStringList TFrext::helpLines()
{
    return {
        QStringLiteral(" [COLOR=Gray]LOGOS[/COLOR][COLOR=Orange] PARTENAIRES[/COLOR]"),
        QStringLiteral("Jusqu'à [B]6 images[/B] peuvent être insérées par écran, les images sont "
                       "liées au jeu en cours de sélection."),
        QStringLiteral("Les images peuvent être déplacées. Elles peuvent être redimensionnées en "
                       "gardant la meilleure qualité possible avec le fichier d'origine.\n"
                       "[ Formats: jpg, jpeg, bmp, png et gif ]"),
        QStringLiteral("[I][COLOR=#000080]Si nécessaire, [U]redimensionner plusieurs fois[/U] "
                       "pour retrouver les proportions de l[U]'image complète[/U] "
                       "(intégrale).[/COLOR][/I]"),
        QStringLiteral("Lors d'un ajout d'image, une copie de celle-ci est réalisée. Le fichier "
                       "d'origine peut donc être déplacé, supprimé ... "),
        QStringLiteral("Vous avez la possibilité de supprimer les images une pas une ou alors la "
                       "série complète."),
    };
}

QString TFrext::markupToHtml(const QString &line)
{
    // Tags of the label markup; everything else is text, escaped. A text
    // "[ Formats: ... ]" is no tag and stays as it is.
    static const QRegularExpression tag(
        QStringLiteral(R"(\[(/?)(B|I|U|COLOR)(?:=([#A-Za-z0-9]+))?\])"),
        QRegularExpression::CaseInsensitiveOption);
    // A colour is accepted only as '#' followed by exactly six hex digits, or as a name made of
    // letters alone.
    static const QRegularExpression colourValue(QStringLiteral("^(#[0-9A-Fa-f]{6}|[A-Za-z]+)$"));
    QString html;
    QStringList open; // closing tags of what is open, innermost last
    qsizetype from = 0;
    auto text = [&html](QStringView part) {
        html += part.toString().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    for (auto it = tag.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Capture 1 holds the optional slash, so a non-empty capture marks a closing tag.
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toUpper();
        const QString value = m.captured(3);
        QString opening;
        QString closingTag;
        if (name == QLatin1String("COLOR")) {
            // The check runs only on opening COLOR tags. A value that fails it is skipped before
            // `from` moves, so its brackets become part of the next escaped text run.
            if (!closing && !colourValue.match(value).hasMatch())
                continue; // not a tag after all: left as text
            // The colour value is written in lower case.
            opening = QStringLiteral("<span style=\"color:%1\">").arg(value.toLower());
            closingTag = QStringLiteral("</span>");
        } else {
            if (!value.isEmpty())
                continue;
            opening = QLatin1Char('<') + name.toLower() + QLatin1Char('>');
            closingTag = QStringLiteral("</") + name.toLower() + QLatin1Char('>');
        }
        text(QStringView(line).mid(from, m.capturedStart() - from));
        from = m.capturedEnd();
        // A closing tag with none of its kind open is dropped: its brackets are consumed and
        // produce no HTML.
        if (!closing) {
            html += opening;
            open.append(closingTag);
        } else if (open.contains(closingTag)) {
            // Close up to the matching tag, so the result stays well formed.
            while (!open.isEmpty()) {
                const QString last = open.takeLast();
                html += last;
                if (last == closingTag)
                    break;
            }
        }
    }
    // Whatever follows the last accepted tag is escaped; with no tags at all, this is the whole
    // line.
    text(QStringView(line).mid(from));
    while (!open.isEmpty())
        html += open.takeLast();
    return html;
}

void TFrext::Button1Click()
{
    accept();
}

// Each icon is drawn on a transparent 16x16 pixmap; the .5 coordinates put the one-pixel lines on
// pixel centres. An index outside 0 to 3 returns a null icon.
QIcon TFrext::editButtonIcon(int index)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: { // delete: a bin
        p.setPen(QPen(QColor(90, 90, 90), 1.2));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4.5, 5.5, 7, 9));
        p.drawLine(QPointF(2.5, 3.5), QPointF(13.5, 3.5));
        p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
        p.drawLine(QPointF(6.5, 7), QPointF(6.5, 13));
        p.drawLine(QPointF(9.5, 7), QPointF(9.5, 13));
        break;
    }
    case 1: { // delete all: a cross
        p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
    case 2: { // grid: a small chart
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
        p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 200));
        p.drawRect(QRectF(3.5, 8, 3, 6));
        p.setBrush(QColor(40, 160, 80));
        p.drawRect(QRectF(7.5, 4, 3, 10));
        p.setBrush(QColor(230, 150, 30));
        p.drawRect(QRectF(11.5, 6, 3, 8));
        break;
    }
    case 3: { // information: an "i" in a disc
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 200));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.7, 2.8, 2.6, 2.6));
        p.drawRect(QRectF(6.8, 6.5, 2.4, 6.5));
        break;
    }
    default:
        // The painter is ended before the function returns, so it is never left active on the
        // pixmap.
        p.end();
        return {};
    }
    p.end();
    return QIcon(pix);
}

void TFrext::showEvent(QShowEvent *event)
{
    // With a parent, centring is left to centreOnMainWindow. Without one, the frame is centred on
    // the main or active window, unless that window is this dialog itself.
    if (parentWidget()) {
        centreOnMainWindow(this);
    } else if (QWidget *main = frext_detail::mainWindow(); main && main != this) {
        QRect frame = frameGeometry();
        frame.moveCenter(main->frameGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

TFrext *Frext()
{
    // Gives nullptr until the first TFrext is built, and again after it is deleted.
    return frext_detail::instance();
}

} // namespace draw
