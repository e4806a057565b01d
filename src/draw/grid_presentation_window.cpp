/*
 * A fixed-size dialog edits one game kind's grid look: four ColourSquare widgets for the colours,
 * a font combo, a bold box and a read-only size edit stepped by "+" and "-". The constructor
 * builds and wires the widgets, then calls FormShow to load the stored look and size.
 * BtnValDefClick resets the fields to the GridLook defaults after a confirmation, without storing
 * anything. BtnValidClick reads the fields through look(), writes them with writeGridLook, sets
 * m_validated and closes with accept.
 */
#include "draw/grid_presentation_window.h"

#include "draw/draw_options.h"
#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace draw {

// Paints its colour inset by one pixel inside a frame that takes the highlight colour while
// focused; a mouse release or Space, Return or Enter opens QColorDialog, and a cancelled dialog
// returns an invalid colour so the square keeps its colour.
class ColourSquare : public QWidget {
public:
    explicit ColourSquare(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(40, 40);
        // Strong focus lets Tab reach each square and its key presses open the colour choice.
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setColour(const QColor &c)
    {
        m_colour = c;
        update();
    }
    const QColor &colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(1, 1, -1, -1), m_colour);
        p.setPen(hasFocus() ? palette().highlight().color() : QColor(90, 90, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent *) override { choose(); }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Other keys go to QWidget, so Tab and Escape keep working while a square has focus.
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            choose();
        else
            QWidget::keyPressEvent(e);
    }

private:
    void choose()
    {
        const QColor c = QColorDialog::getColor(m_colour, this);
        if (c.isValid())
            setColour(c);
    }
    QColor m_colour = Qt::white;
};

int dialogDefaultFontSize(GameKind kind)
{
    return kind == GameKind::Bingo ? 30 : 18;
}

TFrmStrL::TFrmStrL(GameKind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("TFrmStrL"));
    setWindowTitle(QStringLiteral("Présentation grille de numéros"));
    // The custom hint with only title and close hints leaves no minimise or maximise box on the
    // fixed-size dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(626, 382);

    auto *help = new QLabel(
        QStringLiteral("v cliquer sur le carré coloré \n    pour changer de couleur "), this);
    help->setGeometry(24, 12, 300, 36);

    struct Row {
        const char *caption;
        ColourSquare **square;
    };
    // Each row pairs a caption with the address of a member, so the loop stores each new square in
    // Color_Base and the rest; they must exist before setTabOrder and FormShow use them. Rows sit
    // 52 pixels apart: 60, 112, 164, 216.
    const Row rows[4] = {{"Fond des cases (base)", &Color_Base},
                         {"Dernier numéro tiré", &Color_Last},
                         {"Numéros tirés", &Color_ResteTires},
                         {"Numéros ( caractères )", &Color_CharNum}};
    int y = 60;
    for (const Row &r : rows) {
        *r.square = new ColourSquare(this);
        (*r.square)->move(24, y);
        // UTF-8 conversion keeps the accented captions intact.
        auto *label = new QLabel(QString::fromUtf8(r.caption), this);
        label->setGeometry(76, y + 10, 220, 22);
        y += 52;
    }

    auto *fontLabel = new QLabel(QStringLiteral("Choix Police"), this);
    fontLabel->setGeometry(330, 60, 260, 20);
    cxFontNameComboBox1 = new QFontComboBox(this);
    cxFontNameComboBox1->setGeometry(330, 82, 270, 28);
    cxFontNameComboBox1->setEditable(true);

    sCheckBox1 = new QCheckBox(QStringLiteral("Numéros en gras."), this);
    sCheckBox1->setGeometry(330, 124, 260, 24);

    auto *sizeLabel = new QLabel(QStringLiteral("Taille Numéros"), this);
    sizeLabel->setGeometry(330, 160, 120, 24);
    sEdit1 = new QLineEdit(this);
    // Read-only, so the size changes only through "+" and "-", or when FormShow loads it.
    sEdit1->setReadOnly(true);
    sEdit1->setGeometry(450, 160, 50, 26);
    Button1 = new QPushButton(QStringLiteral("+"), this);
    Button1->setGeometry(506, 160, 32, 26);
    Button2 = new QPushButton(QStringLiteral("-"), this);
    Button2->setGeometry(542, 160, 32, 26);

    auto *presets = new QGroupBox(QStringLiteral("Préselections"), this);
    presets->setGeometry(330, 206, 270, 64);
    BtnValDef = new QPushButton(QStringLiteral("Reprendre valeurs initiales"), presets);
    BtnValDef->setGeometry(12, 24, 246, 30);

    BtnValid = new QPushButton(QStringLiteral("Valider"), this);
    QFont bold = BtnValid->font();
    bold.setBold(true);
    BtnValid->setFont(bold);
    BtnValid->setGeometry(450, 320, 150, 40);

    // No button fires on Enter by accident: each one acts on its own click.
    for (QPushButton *b : {Button1, Button2, BtnValDef, BtnValid}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BtnValDef, &QPushButton::clicked, this, [this] { BtnValDefClick(); });
    connect(BtnValid, &QPushButton::clicked, this, [this] { BtnValidClick(); });

    // Tab moves through the squares top to bottom, then the right-hand column in screen order.
    setTabOrder(Color_Base, Color_Last);
    setTabOrder(Color_Last, Color_ResteTires);
    setTabOrder(Color_ResteTires, Color_CharNum);
    setTabOrder(Color_CharNum, cxFontNameComboBox1);
    setTabOrder(cxFontNameComboBox1, sCheckBox1);
    setTabOrder(sCheckBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, BtnValDef);
    setTabOrder(BtnValDef, BtnValid);
    // Called last because it writes into every widget created above.
    FormShow();
}

void TFrmStrL::FormShow()
{
    const GridLook look = readGridLook(m_kind);
    // With no valid stored size the edit shows the kind default, 18 or 30 for bingo.
    sEdit1->setText(QString::number(readGridFontSize(m_kind, dialogDefaultFontSize(m_kind))));
    setColours(look.base, look.last, look.rest, look.chars);
    // The edit text is set as well as the font, so currentText, which look() reads, holds exactly
    // the shown name.
    cxFontNameComboBox1->setCurrentFont(QFont(shownFontName(look.fontName)));
    cxFontNameComboBox1->setEditText(shownFontName(look.fontName));
    sCheckBox1->setChecked(look.bold);
}

void TFrmStrL::setColours(const QColor &base, const QColor &last, const QColor &rest,
                          const QColor &chars)
{
    Color_Base->setColour(base);
    Color_Last->setColour(last);
    Color_ResteTires->setColour(rest);
    Color_CharNum->setColour(chars);
}

int TFrmStrL::typedSize() const
{
    // Text that storedWholeNumber cannot read counts as the kind default, so "+" and "-" step from
    // there.
    return storedWholeNumber(sEdit1->text(), dialogDefaultFontSize(m_kind));
}

void TFrmStrL::Button1Click()
{
    // 52 is the ceiling: at 52 "+" leaves the text as it is.
    if (typedSize() < 52)
        sEdit1->setText(QString::number(typedSize() + 1));
}

void TFrmStrL::Button2Click()
{
    // Likewise kGridFontMin is the floor below which "-" does nothing.
    if (typedSize() > kGridFontMin)
        sEdit1->setText(QString::number(typedSize() - 1));
}

void TFrmStrL::BtnValDefClick()
{
    KeyboardBack back(cxFontNameComboBox1);
    // Any answer but Yes leaves every field as it was.
    if (MessageDlgTraduit(Lgn(0), QStringLiteral("Réinitialiser les valeurs ? "), mtCustom,
                          buttonSet({mbYes, mbNo}), 0)
        != mrYes)
        return;
    // A default GridLook supplies the initial values; the size edit is left alone and nothing is
    // stored until "Valider".
    const GridLook initial;
    cxFontNameComboBox1->setCurrentFont(QFont(initial.fontName));
    cxFontNameComboBox1->setEditText(initial.fontName);
    setColours(initial.base, initial.last, initial.rest, initial.chars);
    sCheckBox1->setChecked(false);
}

GridLook TFrmStrL::look() const
{
    GridLook l;
    l.base = Color_Base->colour();
    l.last = Color_Last->colour();
    l.rest = Color_ResteTires->colour();
    l.chars = Color_CharNum->colour();
    // A typed family that is not installed is turned into Tahoma here, so the dialog never hands
    // on an unusable name.
    l.fontName = shownFontName(cxFontNameComboBox1->currentText().trimmed());
    l.bold = sCheckBox1->isChecked();
    return l;
}

void TFrmStrL::BtnValidClick()
{
    // The size goes out as the edit's text; m_validated is set before accept so the caller sees it
    // once the dialog returns.
    writeGridLook(m_kind, look(), sEdit1->text());
    m_validated = true;
    accept();
}

} // namespace draw
