/*
 * Routes result printing either to a replaceable printer function or, when none is set, to a modal
 * print window.
 */
#include "draw/result_print.h"

#include "printing/listing_painter.h"
#include "printing/print_window.h"

#include <memory>

namespace draw {

namespace {

ResultPrinter &installed()
{
    // A function-local static: one printer for the whole program, empty until setResultPrinter
    // fills it.
    static ResultPrinter printer;
    return printer;
}

void printThroughPrintWindow(const QStringList &lines, const QString &title, QWidget *parent)
{
    auto form = std::make_unique<TMainForm>(parent);
    EnvoiTab(form->engine(), lines, QString::fromLatin1(ListingCode::Result), title);
    form->ShowModal();
}

} // namespace

void printResult(const QStringList &lines, const QString &title, QWidget *parent)
{
    // An empty std::function tests false, so clearing the printer falls back to the print window.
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
