#include "platform/ui/text_gate.h"
#include "platform/ui/msgbox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

// QLineEdit's own "no limit".
constexpr int kNoLimit = 32767;

QString nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

TextGate::TextGate(QLineEdit* box) : QValidator(box), m_box(box)
{
    m_limit = box->maxLength() < kNoLimit ? box->maxLength() : 0;
    // The box would cut a text at its length in halves of characters, before the gate sees it.
    box->setMaxLength(kNoLimit);
    m_current = box->text();
    m_shown = characterCount(m_current);
    connect(box, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_edited)
            m_shown = characterCount(text);
        m_edited = false;
        m_current = text;
    });
    // Where the next change goes in, and what it replaces: by the time the gate sees a change, the
    // box has dropped its selection.
    const auto recuerda = [this] {
        m_start = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        m_replaced = m_box->hasSelectedText() ? m_box->selectionLength() : 0;
    };
    connect(box, &QLineEdit::selectionChanged, this, recuerda);
    connect(box, &QLineEdit::cursorPositionChanged, this, recuerda);
    recuerda();
    box->installEventFilter(this);
    box->setValidator(this);
}

TextGate* TextGate::find(const QLineEdit* box)
{
    return box ? qobject_cast<TextGate*>(const_cast<QValidator*>(box->validator())) : nullptr;
}

TextGate* TextGate::of(QLineEdit* box)
{
    if (TextGate* gate = find(box))
        return gate;
    return new TextGate(box);
}

void TextGate::setLimit(int characters)
{
    m_limit = qMax(0, characters);
}

void TextGate::setReader(EntryReader reader)
{
    m_reader = std::move(reader);
}

void TextGate::setName(std::function<QString()> name)
{
    m_name = std::move(name);
}

bool TextGate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        m_typing = !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
        break;
    case QEvent::InputMethod:
        m_typing = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        m_typing = false;
        break;
    default:
        break;
    }
    return false;
}

bool TextGate::fits(const QString& text) const
{
    return m_limit <= 0 || characterCount(text) <= qMax<qsizetype>(m_limit, m_shown);
}

QValidator::State TextGate::validate(QString& input, int& pos) const
{
    // Without an edit to undo, the program has put the text in (or the gate has rewritten it).
    if (!m_box->isUndoAvailable() || input == m_current)
        return Acceptable;
    // What went in stands where the cursor or the selection stood, in place of the selection.
    qsizetype before = m_start;
    qsizetype after = m_current.size() - m_start - m_replaced;
    if (before < 0 || after < 0 || before + after > input.size()
        || QStringView(input).left(before) != QStringView(m_current).left(before)
        || QStringView(input).right(after) != QStringView(m_current).right(after)) {
        // Else (an undo, a redo) what changed is what differs from the text before.
        after = 0;
        const qsizetype most = qMin(input.size(), m_current.size());
        while (after < most && input.at(input.size() - 1 - after) == m_current.at(m_current.size() - 1 - after))
            ++after;
        before = 0;
        const qsizetype mostBefore = most - after;
        while (before < mostBefore && input.at(before) == m_current.at(before))
            ++before;
    }
    // Never half a character on either side.
    if (before > 0 && before < input.size() && input.at(before).isLowSurrogate())
        --before;
    if (after > 0 && input.at(input.size() - after).isLowSurrogate())
        --after;
    const QString entered = input.mid(before, input.size() - after - before);
    if (entered.isEmpty())
        return Acceptable;  // deleting is never refused

    if (m_typing) {
        const QString whole = nfc(input);
        if (!unseenCharacter(entered).isEmpty() || !fits(whole))
            return Invalid;
        if (whole != input) {
            pos = int(qMin(nfc(input.left(pos)).size(), whole.size()));
            input = whole;
        }
        return Acceptable;
    }

    const Entry read = m_reader ? m_reader(entered) : readText(entered);
    if (!read.text) {
        refuse(read, read.reason);
        return Invalid;
    }
    const QString head = nfc(input.left(before) + *read.text);
    const QString whole = nfc(input.left(before) + *read.text + input.right(after));
    if (!fits(whole)) {
        refuse(read, doesNotFit(m_limit));
        return Invalid;
    }
    pos = int(qMin(head.size(), whole.size()));
    input = whole;
    return Acceptable;
}

// Said once the box is back as it was: the box refuses the change as this returns.
void TextGate::refuse(const Entry& entry, const QString& reason) const
{
    const QString name = m_name ? m_name() : QString();
    const QString text = entry.subject + QStringLiteral(" pegado")
                         + (name.isEmpty() ? QString() : QStringLiteral(" en ") + name) + reason;
    QMetaObject::invokeMethod(const_cast<TextGate*>(this), [text] { msgBox(text, Exclamation); },
                              Qt::QueuedConnection);
}

int textLimit(const QLineEdit* box)
{
    if (const TextGate* gate = TextGate::find(box))
        return gate->limit();
    return box && box->maxLength() < kNoLimit ? box->maxLength() : 0;
}

void setTextLimit(QLineEdit* box, int characters)
{
    TextGate::of(box)->setLimit(characters);
}

} // namespace ui
