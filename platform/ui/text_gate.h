#pragma once

#include "platform/ui/pasted_text.h"

#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace ui {

// The door of a one-line box that every change of its text passes, however it comes: typed,
// composed, pasted with the keys, from the menu or with a middle click, dropped. What is typed has
// passed the box's keys already: a character that shows nothing or does not fit goes in no more
// than a key that types nothing. Anything else is read whole by the box's reader (readText unless
// the box says otherwise): put in as read, or refused aloud naming the box, which keeps what it
// held. A text the program puts in (a stored one) is shown whole, however long: the limit holds
// for what the user adds to it.
class TextGate : public QValidator {
    Q_OBJECT
public:
    // The box's gate, set up on the first call: the box's own maximum length becomes the gate's
    // limit, counted in characters, and the box no longer cuts anything itself.
    static TextGate* of(QLineEdit* box);
    // The box's gate, or null.
    static TextGate* find(const QLineEdit* box);

    // The most characters the user may leave in the box; 0 for no limit.
    int limit() const { return m_limit; }
    void setLimit(int characters);
    void setReader(EntryReader reader);
    // How a refusal names the box; unnamed, it says only what was refused.
    void setName(std::function<QString()> name);

    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TextGate(QLineEdit* box);
    bool fits(const QString& text) const;
    void refuse(const Entry& entry, const QString& reason) const;

    QLineEdit* m_box;
    int m_limit = 0;
    EntryReader m_reader;
    std::function<QString()> m_name;
    QString m_current;       // the text before the change being judged
    qsizetype m_shown = 0;   // characters of the text the program last put in
    qsizetype m_start = 0;   // where the cursor or the selection stood before the change
    qsizetype m_replaced = 0;  // the selection's length then
    bool m_edited = false;
    bool m_typing = false;   // the box's last input was a key or a composed character
};

// A one-line box's limit in characters: its gate's, or else its own maximum length; 0 for none.
int textLimit(const QLineEdit* box);
// Gives the box its gate, with that limit.
void setTextLimit(QLineEdit* box, int characters);

} // namespace ui
