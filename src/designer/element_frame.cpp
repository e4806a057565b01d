#include "designer/element_frame.h"

#include "designer/edited_model.h"
#include "models/element_sizes.h"
#include "shell/texts.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

using namespace pres;

namespace {

QHash<QString, ElementFrameMaker> &frameMakers()
{
    static QHash<QString, ElementFrameMaker> makers{
        {QStringLiteral("TAncestorFrame1"),
         [](ElementHost &host, QWidget *parent) -> QWidget * {
             return new TAncestorFrame1(host, parent);
         }},
    };
    return makers;
}

QString yesNo(const QString &flag)
{
    return flag == QLatin1String("N") || flag.isEmpty()
               ? frEn(QStringLiteral("non"), QStringLiteral("no"))
               : frEn(QStringLiteral("oui"), QStringLiteral("yes"));
}

} // namespace

void registerElementFrame(const QString &className, ElementFrameMaker maker)
{
    frameMakers().insert(className, std::move(maker));
}

QWidget *createElementFrame(const QString &className, ElementHost &host, QWidget *parent)
{
    const auto it = frameMakers().constFind(className);
    return it == frameMakers().constEnd() ? nullptr : (*it)(host, parent);
}

IMyInterface1 *elementInterface(QWidget *frame)
{
    return dynamic_cast<IMyInterface1 *>(frame);
}

TAncestorFrame1::TAncestorFrame1(ElementHost &host, QWidget *parent)
    : QWidget(parent), m_host(host), m_heading(new QLabel(this)), m_values(new QLabel(this))
{
    setObjectName(QStringLiteral("TAncestorFrame1"));
    m_heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_values->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_values->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_values, 1);
}

void TAncestorFrame1::TraitementUn()
{
    if (m_type == u'I')
        m_heading->setText(frEn(QStringLiteral("Image"), QStringLiteral("Picture")));
    else if (m_cardKind == QLatin1String("2"))
        m_heading->setText(frEn(QStringLiteral("Cases > Carte"), QStringLiteral("Boxes > Card")));
    else
        m_heading->setText(frEn(QStringLiteral("Carte > Cases"), QStringLiteral("Card > Boxes")));
    showValues();
}

void TAncestorFrame1::TraitementCart(int IntAPorter, const QString &StrInfo)
{
    const ElementContext c =
        cardContext(m_host.editedModel().model, NewModelChoices::fromSettings());
    TYPE_JEU_BN_LT = c.gameKind;
    limits = c.limits;
    m_cardKind = c.cardKind;
    m_type = u'C';
    IdBddPosition = IntAPorter;
    m_host.editedModel().model.setText(IntAPorter, SpecialOYH, StrInfo);
    TraitementUn();
}

void TAncestorFrame1::TraitementCartInit(int IntAPorter, const QString &StrInfo)
{
    const ElementContext c =
        cardContext(m_host.editedModel().model, NewModelChoices::fromSettings());
    TYPE_JEU_BN_LT = c.gameKind;
    limits = c.limits;
    m_cardKind = c.cardKind == QLatin1String("2") ? c.cardKind : QStringLiteral("1");
    m_type = u'C';
    IdBddPosition = IntAPorter;
    writeNewCardDefaults(m_host.editedModel().model, IntAPorter, c, StrInfo);
    recompute();
    TraitementUn();
}

void TAncestorFrame1::TraitementImg(int IntAPorter, const QString &StrInfo)
{
    limits = pictureContext(m_host.editedModel().model).limits;
    m_type = u'I';
    IdBddPosition = IntAPorter;
    m_host.editedModel().model.setText(IntAPorter, SpecialOYH, StrInfo);
    TraitementUn();
}

void TAncestorFrame1::TraitementImgInit(int IntAPorter, const QString &StrInfo)
{
    limits = pictureContext(m_host.editedModel().model).limits;
    m_type = u'I';
    IdBddPosition = IntAPorter;
    writeNewPictureDefaults(m_host.editedModel().model, IntAPorter, StrInfo);
    recompute();
    TraitementUn();
}

QStringList TAncestorFrame1::shownValues() const
{
    const LayoutModel &m = m_host.editedModel().model;
    const int s = IdBddPosition;
    const auto n = [&](Field f) { return QString::number(m.number(s, f)); };
    const auto line = [](const QString &fr, const QString &en, const QString &value) {
        return frEn(fr, en) + QStringLiteral(": ") + value;
    };
    const auto mm = [](const QString &a, const QString &b) {
        return a + QStringLiteral(" × ") + b;
    };
    QStringList out;
    if (m_type == u'I') {
        out << line(QStringLiteral("Image"), QStringLiteral("Picture"), m.text(s, NomFichierImage))
            << line(QStringLiteral("Gauche, Haut"), QStringLiteral("Left, Top"),
                    n(ImageLeftDmr) + QStringLiteral(", ") + n(ImageTopDmr))
            << line(QStringLiteral("Longueur × Largeur"), QStringLiteral("Length × Width"),
                    mm(n(ImageLong), n(ImageLarg)))
            << line(QStringLiteral("Visible"), QStringLiteral("Visible"),
                    yesNo(m.text(s, CarteOuImageVisibleYNI)));
        return out;
    }
    const bool cells = m_cardKind == QLatin1String("2");
    const auto v = [&](Field plain, Field b) { return n(cells ? b : plain); };
    out << line(QStringLiteral("Gauche, Haut"), QStringLiteral("Left, Top"),
                v(CarteLeftDmr, CarteLeftDmrB) + QStringLiteral(", ")
                    + v(CarteTopDmr, CarteTopDmrB))
        << line(QStringLiteral("Carte"), QStringLiteral("Card"),
                mm(v(CarteLong, CarteLongB), v(CarteLarg, CarteLargB)))
        << line(QStringLiteral("Cases"), QStringLiteral("Boxes"),
                mm(v(CasesCsCtLong, CasesCsCtLongB), v(CasesCsCtLarg, CasesCsCtLargB)))
        << line(QStringLiteral("Intervalles horizontaux"), QStringLiteral("Horizontal intervals"),
                v(CartHrzIntervDmr, CartHrzIntervDmrB) + QStringLiteral(" / ")
                    + v(CartHrzInterv, CartHrzIntervB) + QStringLiteral(" / ")
                    + v(CartHrzIntervFin, CartHrzIntervFinB))
        << line(QStringLiteral("Intervalles verticaux"), QStringLiteral("Vertical intervals"),
                v(CartVrtIntervDmr, CartVrtIntervDmrB) + QStringLiteral(" / ")
                    + v(CartVrtInterv, CartVrtIntervB) + QStringLiteral(" / ")
                    + v(CartVrtIntervFin, CartVrtIntervFinB))
        << line(QStringLiteral("Numéros"), QStringLiteral("Numbers"),
                m.text(s, TxtCasesNmPolice) + QStringLiteral(" ") + n(TxtCasesNmTaille))
        << line(QStringLiteral("Commentaires"), QStringLiteral("Comments"),
                m.text(s, TxtComtTxPolice) + QStringLiteral(" ") + n(TxtComtTxTaille))
        << line(QStringLiteral("Traits carte / cases"), QStringLiteral("Borders card / boxes"),
                n(TraitsCarteTaille) + QStringLiteral(" / ") + n(TraitsCasesTaille))
        << line(QStringLiteral("Carte visible"), QStringLiteral("Card visible"),
                yesNo(m.text(s, cells ? CarteOuImageVisibleYNB : CarteOuImageVisibleYN)))
        << line(QStringLiteral("Coupon"), QStringLiteral("Coupon"), yesNo(m.text(s, TxtCpnYN)));
    return out;
}

void TAncestorFrame1::showValues()
{
    m_values->setText(shownValues().join(u'\n'));
}

void TAncestorFrame1::recompute()
{
    LayoutModel &m = m_host.editedModel().model;
    const int s = IdBddPosition;
    bool redraw = false;
    if (m_type == u'I')
        redraw = ControleCalculMajArrImageCarte(m, s, limits);
    else if (m.text(s, SensCartCase1CaseCart2) == QLatin1String("2"))
        redraw = ControleCalculMajArrImpressB(m, s, limits, TYPE_JEU_BN_LT);
    else
        redraw = ControleCalculMajArrImpressA(m, s, limits, TYPE_JEU_BN_LT);
    if (redraw)
        m_host.EnvoiInfosImpression();
}
