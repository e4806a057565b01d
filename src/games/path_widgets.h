#pragma once

class QGroupBox;
class QLabel;
class QString;
class QWidget;

// Small pieces shared by the windows that choose a folder or a file.

// A flat group box used as a heading line.
QGroupBox *thinHeading(const QString &title, QWidget *parent);
// A framed, selectable label that shows a chosen path.
QLabel *pathDisplayLabel(QWidget *parent);
