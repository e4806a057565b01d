/*
 * Connects the series rules to Qt widgets: a key filter for the three fields, and the selection of
 * a list view's rows from a Wanted. VerActSL evaluates the fields before it touches the view, so
 * invalid or empty input leaves the selection and the caption count unchanged.
 */
#include "games/series_selection_view.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>

namespace series {

namespace {

// Parented to its field by installVerNum, so it is deleted along with the field.
class VerNumFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter is turned into a Tab press sent to the same field, then consumed, so the field
        // never receives Enter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // As a Tab would: on to the next control.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
        const QString text = key->text();
        // Only characters the field would insert go through the filter;
        // editing keys and Ctrl shortcuts keep their usual meaning.
        if (text.size() != 1 || text[0].unicode() < 32
            || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        // Returning true swallows the event, so only characters VerNum accepts reach the field.
        return VerNum(text[0]) != KeyAction::Accept;
    }
};

} // namespace

int selectRows(QAbstractItemView *view, const Wanted &wanted)
{
    QAbstractItemModel *model = view->model();
    QItemSelectionModel *selection = view->selectionModel();
    if (!model || !selection)
        return 0;
    QItemSelection rows;
    int selected = 0;
    int runStart = -1;
    const int count = model->rowCount(view->rootIndex());
    // Adds rows runStart..end as one range, so consecutive wanted rows form one selection range.
    // For example, if rows 2, 3 and 4 are wanted and row 5 is not, reaching row 5 calls
    // closeRun(4) and adds 2–4.
    const auto closeRun = [&](int end) {
        if (runStart >= 0)
            rows.select(model->index(runStart, 0, view->rootIndex()),
                        model->index(end, 0, view->rootIndex()));
        runStart = -1;
    };
    for (int row = 0; row < count; ++row) {
        const QString text = model->index(row, 0, view->rootIndex()).data().toString();
        if (wanted.contains(text)) {
            ++selected;
            if (runStart < 0)
                runStart = row;
        } else {
            closeRun(row - 1);
        }
    }
    // Closes a run that reaches the last row, which the loop's else branch never sees.
    closeRun(count - 1);
    // ClearAndSelect drops the previous selection, so an empty `rows` clears it; Rows widens each
    // column-0 range to whole rows.
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return selected;
}

int VerActSL(QAbstractItemView *view, const QString &from, const QString &to, const QString &series,
             Variant variant)
{
    const auto wanted = VerActSL(from, to, series, variant);
    // -1 is kept apart from 0, which means valid input that matched no row.
    if (!wanted)
        return -1;
    return selectRows(view, *wanted);
}

void installVerNum(QLineEdit *edit)
{
    edit->installEventFilter(new VerNumFilter(edit));
}

} // namespace series
