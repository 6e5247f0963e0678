/*
 * Simulates a text drag from outside onto a widget by sending enter, move and drop events, each
 * synchronously, at one point near the right edge and halfway down. For example, a 200×30 viewport
 * gets the point (198, 15). processEvents then lets any queued work from the drop run.
 */
#include "tests/support/drop_text.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>

void dropText(QWidget* box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    auto* plain = qobject_cast<QPlainTextEdit*>(box);
    QWidget* target = plain ? plain->viewport() : box;
    const QPoint end(target->width() - 2, target->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
}
