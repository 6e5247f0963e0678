#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace ui {

// Pasted text as typing could have put it into a one-line box: a tab or a line break (CR LF
// counts as one) becomes a blank. Other control characters stay, for the reader to refuse.
QString oneLine(const QString& pasted);

// Pasted text as typing could have put it into a multi-line box: line breaks become "\n", tabs
// stay where Tab types one (keepTabs) and become blanks where it moves the focus.
QString multiLine(const QString& pasted, bool keepTabs);

// A text's length as a database column counts it: in characters (code points), an emoji being
// one however many halves it is written in.
qsizetype characterCount(QStringView text);

// What a box reads of a text pasted, dropped or composed into it: the text it puts in, or why it
// refuses it. A refusal is said as subject + " pegado en " + the box + reason
// ("El valor -7" ... " no puede ser menor que 0").
struct Entry {
    std::optional<QString> text;
    QString subject;
    QString reason;
};
using EntryReader = std::function<Entry(const QString& entered)>;

// Why a text holds a character no box stores: a control character, a mark that shows nothing
// (U+200B, U+2060, U+FEFF, U+00AD), a blank other than the plain one (U+00A0), half a character.
// Such a character makes two names that look alike differ, so it is refused, never dropped.
// Line breaks and tabs count only where the box keeps them. Empty when the text holds none.
QString unseenCharacter(QStringView text, bool keepsLines = false, bool keepsTabs = false);

// The one reader of text: line breaks and tabs as typing could have put them (oneLine, or
// multiLine), any other unseen character refused, and the text in one form (NFC: "E" followed
// by a combining accent is "É"), so that two names that look alike are alike.
Entry readText(const QString& entered, bool multiLineBox = false, bool keepTabs = false);

// The end of the refusal of what does not fit a box of `limit` characters.
QString doesNotFit(int limit);

} // namespace ui
