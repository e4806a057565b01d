#pragma once

#include <QComboBox>
#include <QDialog>

#include <functional>

class QStringListModel;
class QTabWidget;

// One list model of the installed font families, shared by every font list
// of every element frame: a model of 24 cards builds it once.
QStringListModel *installedFontFamilies();

// A colour list: the standard colour names and a custom entry that asks for
// any colour. What it hands back is always the hexadecimal form, which fits
// the model's 10-character colour fields.
class ColourSelector : public QComboBox {
public:
    explicit ColourSelector(QWidget *parent = nullptr);

    // Shows a model value; runs no handler.
    void setColourText(const QString &text);
    QString colourText() const { return m_text; }

    // Called with the chosen colour's text form.
    std::function<void(const QString &)> onChosen;
    // Asks for a custom colour (QColorDialog by default); invalid = cancelled.
    static std::function<QColor(const QColor &initial, QWidget *parent)> &pickCustom();

private:
    void chosen(int index);
    void showCurrent();
    QString m_text;
};

// The help of the element editor: four pages, each a drawing.
class TFrmAidePerson : public QDialog {
public:
    explicit TFrmAidePerson(QWidget *parent = nullptr);
    QTabWidget *tabs;
};
