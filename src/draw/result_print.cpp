#include "draw/result_print.h"

namespace draw {

namespace {

ResultPrinter &installed()
{
    static ResultPrinter printer;
    return printer;
}

void printThroughPrintWindow(const QStringList &lines, const QString &title, QWidget *parent)
{
    // The print window is not part of the program yet.
    Q_UNUSED(lines);
    Q_UNUSED(title);
    Q_UNUSED(parent);
}

} // namespace

void printResult(const QStringList &lines, const QString &title, QWidget *parent)
{
    if (installed())
        installed()(lines, title, parent);
    else
        printThroughPrintWindow(lines, title, parent);
}

void setResultPrinter(ResultPrinter printer)
{
    installed() = std::move(printer);
}

} // namespace draw
