/*
 * Puts pasted text into the shape that typing could have produced in a one-line or multi-line box,
 * by replacing every line-break character and tab. It counts characters as code points and finds
 * the first character that shows nothing or is not a plain blank. readText chains these steps: it
 * cleans the text, refuses it if such a character remains, and otherwise returns it in NFC form,
 * each time inside an Entry.
 */
#include "platform/ui/pasted_text.h"


namespace ui {

namespace {

// LF, CR, VT, FF, NEL and the Unicode line and paragraph separators all count as line breaks.
bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// A CR directly followed by an LF gives a single break: "a\r\nb\rc" cleaned for one line is "a b
// c".
QString cleaned(const QString& pasted, QChar lineBreak, QChar tab)
{
    QString out;
    out.reserve(pasted.size());
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        const QChar c = pasted.at(i);
        if (breaksLine(c)) {
            if (c == u'\r' && i + 1 < pasted.size() && pasted.at(i + 1) == u'\n')
                ++i;
            out.append(lineBreak);
        } else if (c == u'\t') {
            out.append(tab);
        } else {
            out.append(c);
        }
    }
    return out;
}

// Pads to at least four hex digits in upper case: 0xA0 gives "U+00A0", and 0x1F600 gives
// "U+1F600".
QString codePoint(char32_t c)
{
    return QStringLiteral("U+") + QString::number(uint(c), 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

} // namespace

QString oneLine(const QString& pasted)
{
    return cleaned(pasted, QLatin1Char(' '), QLatin1Char(' '));
}

QString multiLine(const QString& pasted, bool keepTabs)
{
    return cleaned(pasted, QLatin1Char('\n'), keepTabs ? QLatin1Char('\t') : QLatin1Char(' '));
}

// Only a high half followed by a low half counts as one; a lone half counts as one character, so
// "a😀" (3 UTF-16 units) counts 2.
qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --count;
            ++i;
        }
    return count;
}

// Returns the first offence found: a half character comes first, then any control, format or
// separator character, blank or noncharacter; the plain space always passes.
QString unseenCharacter(QStringView text, bool keepsLines, bool keepsTabs)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isSurrogate(c)) {
            if (!QChar::isHighSurrogate(c) || i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return QStringLiteral(" lleva medio carácter");
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if ((c == u'\n' && keepsLines) || (c == u'\t' && keepsTabs) || c == u' ')
            continue;
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return QStringLiteral(" lleva un carácter invisible (%1)").arg(codePoint(c));
        case QChar::Separator_Space:
            return QStringLiteral(" lleva un espacio distinto del común (%1)").arg(codePoint(c));
        default:
            if (QChar::isNonCharacter(c))
                return QStringLiteral(" lleva un carácter invisible (%1)").arg(codePoint(c));
        }
    }
    return QString();
}

// The check runs on the cleaned text, so a one-line box never refuses its line breaks; they have
// already become blanks.
Entry readText(const QString& entered, bool multiLineBox, bool keepTabs)
{
    const QString text = multiLineBox ? multiLine(entered, keepTabs) : oneLine(entered);
    const QString unseen = unseenCharacter(text, multiLineBox, multiLineBox && keepTabs);
    if (!unseen.isEmpty())
        return {std::nullopt, QStringLiteral("El texto"), unseen};
    return {text.normalized(QString::NormalizationForm_C), QStringLiteral("El texto"), QString()};
}

QString doesNotFit(int limit)
{
    return QStringLiteral(" no cabe: admite hasta %1 caracteres").arg(limit);
}

} // namespace ui
