#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace draw {

// Prints the lines of a result file through the print window ("Result":
// eight texts a row), titled with the file's name.
using ResultPrinter =
    std::function<void(const QStringList &lines, const QString &title, QWidget *parent)>;

void printResult(const QStringList &lines, const QString &title, QWidget *parent);

// Replaces the printer (tests); an empty one restores the print window.
void setResultPrinter(ResultPrinter printer);

} // namespace draw
