#pragma once

#include "platform/ui/pasted_text.h"

#include <QPlainTextEdit>

// The multi-line text box of the window designs: Tab moves on to the next control, as in every
// other box, and the text never grows past the box's maximum length, counted in characters. What
// is pasted, dropped or pasted with a middle click is read whole by the one reader of text (or the
// reader the box is given): put in as read, or refused aloud naming the box, never cut or cleaned.
// A text the program puts in (a stored one) is shown whole, however long.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    void setReader(ui::EntryReader reader);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether `added` characters fit in place of the selection.
    bool fits(qsizetype added) const;

    int m_maxLength = 0;  // 0: no limit
    qsizetype m_shown = 0;  // characters of the text the program last put in
    ui::EntryReader m_reader;
};
