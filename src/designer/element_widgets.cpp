/*
 * Builds the shared widgets of the element editor: cached colour swatches, one process-wide
 * font-family list model, the colour list and the four-page help dialog. ColourSelector keeps the
 * model's colour text in m_text. showCurrent maps that text to the standard entry whose item data
 * equals its hex form, or else writes the hex into the custom entry, the one before last. chosen
 * runs only on a user's pick: it takes an entry's data or asks pickCustom, stores the result, then
 * calls onChosen. setColourText goes through showCurrent alone, so showing a model value never
 * calls onChosen.
 */
#include "designer/element_widgets.h"

#include "shell/font_faces.h"

#include "models/layout_model.h"
#include "shell/texts.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QIcon swatchIcon(const QColor &colour)
{
    // Every colour list of every frame shows the same swatches: draw each once.
    static QHash<QRgb, QIcon> drawn;
    // The cache is static and keyed by the colour's rgb() value, so it lives for the whole process
    // and grows by one icon per distinct colour.
    const auto it = drawn.constFind(colour.rgb());
    if (it != drawn.constEnd())
        return *it;
    QPixmap pix(16, 12);
    pix.fill(colour);
    QPainter p(&pix);
    p.setPen(Qt::gray);
    // A 16 by 12 pixmap with a 15 by 11 rectangle: the one-pixel pen lands on the outermost
    // pixels, giving a grey border around the fill.
    p.drawRect(0, 0, 15, 11);
    p.end();
    return *drawn.insert(colour.rgb(), QIcon(pix));
}

QColor elementColour(const QString &text)
{
    // Unreadable text gives black, so even a bad model value shows a swatch and has a hex form to
    // compare.
    return parseModelColour(text).value_or(QColor(Qt::black));
}

} // namespace

QStringListModel *installedFontFamilies()
{
    // The model is built on the first call and then kept for the process. Its font names are read
    // only then, so fonts installed afterwards do not appear.
    static QStringListModel *model = new QStringListModel(installedFontNames());
    return model;
}

std::function<QColor(const QColor &, QWidget *)> &ColourSelector::pickCustom()
{
    // A static function returned by reference, so assigning to it replaces the picker for every
    // selector. QColorDialog::getColor returns an invalid colour on cancel, which chosen treats as
    // no choice.
    static std::function<QColor(const QColor &, QWidget *)> pick = [](const QColor &initial,
                                                                      QWidget *parent) {
        return QColorDialog::getColor(initial, parent);
    };
    return pick;
}

ColourSelector::ColourSelector(QWidget *parent) : QComboBox(parent)
{
    // The shown text drops the name's first two characters. The item data is the hex form, which
    // showCurrent and chosen compare and hand back.
    for (const QString &name : standardModelColourNames())
        addItem(swatchIcon(elementColour(name)), name.mid(2),
                formatModelColour(elementColour(name)));
    // The last two entries: the current custom colour, then the choice of one.
    addItem(QString(), QString());
    addItem(frEn(QStringLiteral("Autre couleur..."), QStringLiteral("Other colour...")));
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex, so showCurrent's
    // own index changes never reach chosen.
    connect(this, &QComboBox::activated, this, [this](int index) { chosen(index); });
}

void ColourSelector::setColourText(const QString &text)
{
    m_text = text;
    showCurrent();
}

void ColourSelector::showCurrent()
{
    const QColor colour = elementColour(m_text);
    const QString hex = formatModelColour(colour);
    // With N standard colours, indices 0 to N-1 are the standard entries, N is the custom entry
    // and N+1 is "Other colour...". Only the first N are searched.
    const int custom = count() - 2;
    for (int i = 0; i < custom; ++i) {
        if (itemData(i).toString() == hex) {
            setItemText(custom, QString());
            setItemIcon(custom, QIcon());
            setCurrentIndex(i);
            return;
        }
    }
    // No standard entry matches, so the custom entry takes this hex, with a swatch, and becomes
    // the current one.
    setItemText(custom, hex);
    setItemIcon(custom, swatchIcon(colour));
    setItemData(custom, hex);
    setCurrentIndex(custom);
}

void ColourSelector::chosen(int index)
{
    QString text;
    if (index == count() - 1) {
        // The dialog opens on the current colour. On cancel, showCurrent moves the list back from
        // "Other colour..." to the entry for m_text.
        const QColor colour = pickCustom()(elementColour(m_text), this);
        if (!colour.isValid()) {
            showCurrent();
            return;
        }
        text = formatModelColour(colour);
    } else {
        text = itemData(index).toString();
        if (text.isEmpty()) {
            showCurrent();
            return;
        }
    }
    // m_text is set before onChosen runs, so a handler that reads colourText() already sees the
    // new value.
    m_text = text;
    showCurrent();
    if (onChosen)
        onChosen(text);
}

namespace {

// A small drawing of a card: its margins, cells and spaces, with a caption.
QPixmap helpDrawing(int page)
{
    QPixmap pix(520, 300);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    const QRect card(60, 60, 360, 170);
    // Page 3 draws a framed picture with a zigzag line and a circle. Every other page draws a card
    // of 3 rows of 9 cells, 36 by 46 each, with gaps of 2 and 6. The last column ends at 12 + 9 *
    // 38 = 354 pixels, inside the card's 360.
    if (page == 3) {
        p.setPen(QPen(Qt::darkGray, 2));
        p.setBrush(QColor(230, 240, 255));
        p.drawRect(QRect(140, 70, 200, 150));
        p.drawLine(140, 220, 210, 140);
        p.drawLine(210, 140, 260, 190);
        p.drawLine(260, 190, 340, 110);
        p.drawEllipse(QPoint(300, 100), 14, 14);
    } else {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(252, 252, 252));
        p.drawRect(card);
        p.setPen(QPen(Qt::black, 1));
        const int cw = 36, ch = 46;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 9; ++c)
                p.drawRect(card.left() + 12 + c * (cw + 2), card.top() + 14 + r * (ch + 6), cw, ch);
    }
    p.setPen(Qt::darkBlue);
    const QStringList captions = {
        frEn(QStringLiteral("Créer un modèle, ajouter des cartes et des images, puis enregistrer."),
             QStringLiteral("Create a model, add cards and pictures, then save.")),
        frEn(QStringLiteral("Carte > Cases : la taille de la carte donne celle des cases."),
             QStringLiteral("Card > Boxes: the card's size gives the boxes' size.")),
        frEn(QStringLiteral(
                 "Cases > Carte : la taille des cases et des intervalles donne la carte."),
             QStringLiteral("Boxes > Card: the boxes and spaces give the card's size.")),
        frEn(QStringLiteral("Images : choisir une image de la bibliothèque et sa place (mm)."),
             QStringLiteral("Pictures: choose a library picture and its place (mm).")),
    };
    // captions.value(page) gives an empty caption for a page outside 0 to 3.
    p.drawText(QRect(10, 250, 500, 40), Qt::AlignCenter | Qt::TextWordWrap, captions.value(page));
    if (page == 1 || page == 2) {
        p.setPen(QPen(Qt::red, 2));
        const int y = page == 1 ? card.top() - 20 : card.top() + 14 + 46 + 3;
        p.drawLine(card.left(), y, card.right(), y);
        p.drawText(QRect(card.left(), y - 18, card.width(), 16), Qt::AlignCenter,
                   page == 1 ? frEn(QStringLiteral("Longueur"), QStringLiteral("Length"))
                             : frEn(QStringLiteral("Intervalles"), QStringLiteral("Spaces")));
    }
    return pix;
}

} // namespace

TFrmAidePerson::TFrmAidePerson(QWidget *parent) : QDialog(parent), tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Aide Personnalisation"));
    const QStringList names = {QStringLiteral("Conseil Création"), QStringLiteral("Cartes > Cases"),
                               QStringLiteral("Cases > Cartes"), QStringLiteral("Images")};
    // Tab i shows helpDrawing(i), so the tab names line up with the captions in order. The tab
    // names and the window title are French in both languages.
    for (int i = 0; i < names.size(); ++i) {
        auto *label = new QLabel(tabs);
        label->setPixmap(helpDrawing(i));
        label->setAlignment(Qt::AlignCenter);
        tabs->addTab(label, names[i]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
}
