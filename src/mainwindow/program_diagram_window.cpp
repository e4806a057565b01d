/*
 * Builds the program-diagram dialog with a French and an English picture in one panel. Each time
 * the program shows the dialog, it picks the picture matching the language setting and centres the
 * dialog on the main window.
 */
#include "mainwindow/program_diagram_window.h"

#include "mainwindow/main_window.h"
#include "mainwindow/program_diagram.h"
#include "shell/shared_values.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// The pixmap is drawn once, here, so each label keeps its picture for the dialog's whole life.
QLabel *diagramImage(QWidget *parent, const char *name, bool english)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setPixmap(programdiagram::picture(english));
    // Natural size from the top-left corner, never stretched.
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(false);
    return image;
}
} // namespace

TfrmPlan::TfrmPlan(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmPlan"));
    setWindowTitle(QStringLiteral("Schéma de fonctionnement du programme ..."));
    resize(728, 546);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1);
    auto *stack = new QVBoxLayout(Panel1);
    stack->setContentsMargins(2, 0, 2, 1);
    Image1 = diagramImage(Panel1, "Image1", false);
    Image2 = diagramImage(Panel1, "Image2", true);
    stack->addWidget(Image1);
    stack->addWidget(Image2);
    // Only the French picture shows until FormShow runs; FormShow also replaces the constructor's
    // title ending in "...".
    Image2->setVisible(false);
}

void TfrmPlan::FormShow()
{
    // Only the exact code "Eng" selects English; any other value, an empty one included, gives
    // French.
    const bool english = sharedValues().Langue == QLatin1String("Eng");
    setWindowTitle(english ? QStringLiteral("Program functionality.")
                           : QStringLiteral("Schéma de fonctionnement du programme."));
    Image1->setVisible(!english);
    Image2->setVisible(english);
}

void TfrmPlan::showEvent(QShowEvent *event)
{
    // Spontaneous shows, which come from the window system, change neither the picture nor the
    // position. A program show centres the dialog: the main frame's centre minus the dialog's own
    // rect centre.
    if (!event->spontaneous()) {
        FormShow();
        if (const QWidget *main = frmMain(); main && main->isVisible())
            move(main->frameGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}
