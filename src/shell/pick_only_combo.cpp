/*
 * Makes a combo box ignore typed text. An event filter swallows key presses that produce printable
 * characters other than Space.
 */
#include "shell/pick_only_combo.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace {

class TypedKeyEater : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            if (!typed.isEmpty() && typed.at(0).isPrint() && key->key() != Qt::Key_Space)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ignoreTypedKeys(QComboBox *box)
{
    // The filter is parented to the box, so it is deleted with it.
    box->installEventFilter(new TypedKeyEater(box));
}
