#include "platform/ui/pasted_text.h"

namespace ui {

namespace {

bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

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
        } else if (c.category() != QChar::Other_Control) {
            out.append(c);
        }
    }
    return out;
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

} // namespace ui
