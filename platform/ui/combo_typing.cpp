/*
 * Lets a non-editable combo box pick entries from the keys typed on it. typeToPick makes a filter
 * object parented to the combo, so it lives and dies with it. The filter gathers keys typed within
 * the application's keyboard input interval and picks the first entry that begins with them;
 * failing that, it steps through entries beginning with a key typed repeatedly, then tries the
 * last key alone. The chosen index goes to the caller's callback, or else becomes current and is
 * emitted as activated.
 */
#include "platform/ui/combo_typing.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>

namespace ui {

namespace {

class TypeToPick : public QObject {
public:
    TypeToPick(QComboBox* combo, std::function<void(int)> pick)
        : QObject(combo), m_combo(combo), m_pick(std::move(pick))
    {
        combo->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_combo || event->type() != QEvent::KeyPress || m_combo->isEditable())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down with no current entry is consumed even on an empty list, so the combo's own
        // handling never runs.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && m_combo->currentIndex() < 0) {
            if (m_combo->count() > 0)
                choose(0);
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // Typing "c" then "o" within the interval searches "co"; a slower "o" searches "o" alone.
        const bool continued = m_typedAt.isValid() && m_typedAt.elapsed() <= QApplication::keyboardInputInterval();
        m_typedAt.start();
        m_typed = continued ? m_typed + text : text;
        int found = firstBeginning(m_typed);
        // The same key again and again steps through the entries it begins.
        if (found < 0 && m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size())
            found = nextBeginning(QString(m_typed.back()));
        // A text no entry begins starts afresh from the key just typed.
        if (found < 0 && m_typed != text) {
            m_typed = text;
            found = firstBeginning(m_typed);
        }
        if (found >= 0 && found != m_combo->currentIndex())
            choose(found);
        // Every printable key is consumed, even when nothing matches, so the combo's own key
        // search never runs.
        return true;
    }

private:
    int firstBeginning(const QString& typed) const
    {
        for (int i = 0; i < m_combo->count(); ++i)
            if (m_combo->itemText(i).startsWith(typed, Qt::CaseInsensitive))
                return i;
        return -1;
    }

    int nextBeginning(const QString& typed) const
    {
        const int count = m_combo->count();
        for (int k = 1; k <= count; ++k) {
            // Starts after the current entry and wraps: with three entries and the second current,
            // it checks 2, 0, then 1; with none current, 0 comes first.
            const int i = (qMax(m_combo->currentIndex(), -1) + k + count) % count;
            if (m_combo->itemText(i).startsWith(typed, Qt::CaseInsensitive))
                return i;
        }
        return -1;
    }

    void choose(int index)
    {
        if (m_pick) {
            m_pick(index);
            return;
        }
        m_combo->setCurrentIndex(index);
        emit m_combo->activated(index);
    }

    QComboBox* m_combo;
    std::function<void(int)> m_pick;
    QString m_typed;
    QElapsedTimer m_typedAt;
};

} // namespace

void typeToPick(QComboBox* combo, std::function<void(int)> pick)
{
    new TypeToPick(combo, std::move(pick));
}

} // namespace ui
