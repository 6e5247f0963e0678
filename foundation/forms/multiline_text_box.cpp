/*
 * Keeps a plain-text box within its character limit and free of characters that show nothing,
 * checking each way text comes in: typed keys, committed input-method text, and pasted or dropped
 * data. Every check asks fits, which counts the text left once the selection is replaced and
 * compares it with the larger of the maximum length and m_shown. m_shown is the length of the text
 * the program last put in, recorded by the textChanged handler whenever no undo is available. A
 * refused paste is reported in a queued message box that names the box.
 */
#include "foundation/forms/multiline_text_box.h"
#include "foundation/forms/pasted_number.h"
#include "platform/ui/msgbox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab moves focus instead of typing a tab; the checks below are passed the negation of this
    // setting, so they follow it.
    setTabChangesFocus(true);
    // A text put in by the program has no edit to undo.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText clears the undo history, so no undo means the program, not the user, set
        // the text; its length becomes the limit floor that fits uses.
        if (!document()->isUndoAvailable())
            m_shown = ui::characterCount(toPlainText());
    });
}

void MultiLineTextBox::setMaxLength(int length)
{
    // A negative length becomes 0, which fits reads as no limit.
    m_maxLength = qMax(0, length);
}

void MultiLineTextBox::setReader(ui::EntryReader reader)
{
    m_reader = std::move(reader);
}

bool MultiLineTextBox::fits(qsizetype added) const
{
    if (m_maxLength == 0)
        return true;
    // Typed or pasted text replaces the selection, so the selected characters are not counted.
    // Example: limit 10, 10 characters held, 3 selected: kept is 7, so 3 more fit and 4 do not.
    const qsizetype kept = ui::characterCount(toPlainText()) - ui::characterCount(textCursor().selectedText());
    // A stored text longer than the maximum stays editable up to its own length: limit 10 and 15
    // stored characters allow 15.
    return kept + added <= qMax<qsizetype>(m_maxLength, m_shown);
}

// A key that would leave a character that shows nothing, or more than fit, types nothing.
void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter count as typing a line break, so they are checked against the limit too.
    const bool linea = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString texto = linea ? QStringLiteral("\n") : event->text();
    // AltGr may come as Ctrl+Alt, and types.
    const Qt::KeyboardModifiers teclas = event->modifiers();
    // Meta, or Ctrl without Alt, is a shortcut such as copy or undo and passes through unchecked.
    const bool atajo = (teclas & Qt::MetaModifier) || ((teclas & Qt::ControlModifier) && !(teclas & Qt::AltModifier));
    // Only printable text or a line break counts as typing; Backspace, arrows and the like always
    // reach the base class.
    const bool escribe = !isReadOnly() && !atajo && !texto.isEmpty() && (linea || texto.front().isPrint());
    if (escribe && (!ui::unseenCharacter(texto, true, !tabChangesFocus()).isEmpty()
                    || !fits(ui::characterCount(texto)))) {
        // Accepting without calling the base class types nothing and keeps the key from reaching
        // the parent.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString texto = event->commitString();
    if (!isReadOnly() && !texto.isEmpty()
        && (!ui::unseenCharacter(texto, true, !tabChangesFocus()).isEmpty() || !fits(ui::characterCount(texto)))) {
        // The replacement keeps the preedit text and attributes but has no commit string, so the
        // composition still shows while the refused text is dropped.
        QInputMethodEvent sinTexto(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&sinTexto);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

// Every paste ends here: the keys, the menu, a middle click and a drop.
void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    // Data without text, or a read-only box, inserts nothing and says nothing.
    if (isReadOnly() || !source || !source->hasText())
        return;
    // The box's own reader, when one was set, replaces the general one.
    const ui::Entry leido =
        m_reader ? m_reader(source->text()) : ui::readText(source->text(), true, !tabChangesFocus());
    QString motivo = leido.reason;
    // A text the reader accepted but that is too long is refused with the limit's reason;
    // otherwise the reader's own reason stands.
    if (leido.text && !fits(ui::characterCount(*leido.text)))
        motivo = ui::doesNotFit(m_maxLength);
    if (leido.text && motivo.isEmpty()) {
        // Only the text as read is handed to the base class, not the source's other formats.
        QMimeData texto;
        texto.setText(*leido.text);
        QPlainTextEdit::insertFromMimeData(&texto);
        return;
    }
    // Said once the paste (a drop, it may be) is over.
    const QString nombre = forms::boxName(this);
    const QString dicho = leido.subject + QStringLiteral(" pegado")
                          + (nombre.isEmpty() ? QString() : QStringLiteral(" en ") + nombre) + motivo;
    // Queued, so the box opens after this event returns and not in the middle of a drop.
    QMetaObject::invokeMethod(this, [dicho] { ui::msgBox(dicho, ui::Exclamation); }, Qt::QueuedConnection);
}
