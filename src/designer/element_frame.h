#pragma once

#include "models/element_defaults.h"

#include <QString>
#include <QWidget>

#include <functional>

class EditedModel;
class QFormLayout;
class QLabel;

// What an element frame needs of the designer: the model being edited and
// the redraw of the preview.
class ElementHost {
public:
    virtual ~ElementHost() = default;
    virtual EditedModel &editedModel() = 0;
    // Asks for a redraw from the model; many calls in one event-loop turn
    // give one redraw.
    virtual void EnvoiInfosImpression() = 0;
};

// The operations the designer calls on the frame of an element tab.
class IMyInterface1 {
public:
    virtual ~IMyInterface1() = default;
    // Sets the frame's captions in the current language.
    virtual void TraitementUn() = 0;
    // A picture or a card of a model that was opened: shows its values.
    virtual void TraitementImg(int IntAPorter, const QString &StrInfo) = 0;
    virtual void TraitementCart(int IntAPorter, const QString &StrInfo) = 0;
    // A new picture or card: fills the slot with defaults, then recomputes.
    virtual void TraitementImgInit(int IntAPorter, const QString &StrInfo) = 0;
    virtual void TraitementCartInit(int IntAPorter, const QString &StrInfo) = 0;
};

// The frame of one element. For now it shows its element's main values,
// read-only; editing them belongs to the element editor.
class TAncestorFrame1 : public QWidget, public IMyInterface1 {
public:
    TAncestorFrame1(ElementHost &host, QWidget *parent = nullptr);

    void TraitementUn() override;
    void TraitementImg(int IntAPorter, const QString &StrInfo) override;
    void TraitementCart(int IntAPorter, const QString &StrInfo) override;
    void TraitementImgInit(int IntAPorter, const QString &StrInfo) override;
    void TraitementCartInit(int IntAPorter, const QString &StrInfo) override;

    int IdBddPosition = 0;
    QString TYPE_JEU_BN_LT;
    ElementLimits limits;
    QChar elementType() const { return m_type; }
    // The values as shown, one line per value ("Longueur: 120"...).
    QStringList shownValues() const;

private:
    void showValues();
    void recompute();

    ElementHost &m_host;
    QChar m_type;
    QString m_cardKind;
    QLabel *m_heading;
    QLabel *m_values;
};

// Frames are made by class name, as the designer asks for them.
using ElementFrameMaker = std::function<QWidget *(ElementHost &host, QWidget *parent)>;
void registerElementFrame(const QString &className, ElementFrameMaker maker);
// The frame of that class, nullptr when no class has that name.
QWidget *createElementFrame(const QString &className, ElementHost &host, QWidget *parent);
IMyInterface1 *elementInterface(QWidget *frame);
