/*
 * Shows a message box described by a style bitmask, which picks the buttons, the default button
 * and the icon, and returns the button chosen as an Answer. msgBox fills in the caption and hands
 * the box to show, which gives it to the installed answerer if there is one and otherwise to
 * showReal. showReal uses a QMessageBox, or showLong's scrolling dialog when the text has many
 * lines. While any MessageHold is alive, boxes with only an Ok button are queued and answered Ok
 * at once, and the last release shows them in order. ScriptedAnswerer installs itself as the
 * answerer, records every box and replays queued answers.
 */
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>

#include <utility>

namespace ui {

namespace {

// A function-local static: one answerer is shared by every call, and while it is empty, show puts
// up real boxes.
Answerer& currentAnswerer()
{
    static Answerer answerer;
    return answerer;
}

// depth counts the holds that have not been released yet; waiting keeps the Ok-only boxes asked
// meanwhile, in the order they were asked.
struct Holds {
    int depth = 0;
    QList<Box> waiting;
};

Holds& holds()
{
    static Holds h;
    return h;
}

// Any value under kButtonsMask that is not listed, OkOnly included, gives a lone Ok.
QList<Answer> buttonsOf(int style)
{
    switch (style & kButtonsMask) {
    case OkCancel: return {Ok, Cancel};
    case AbortRetryIgnore: return {Abort, Retry, Ignore};
    case YesNoCancel: return {Yes, No, Cancel};
    case YesNo: return {Yes, No};
    case RetryCancel: return {Retry, Cancel};
    default: return {Ok};
    }
}

// The return after the switch covers a value outside the enum, which gets an empty caption.
QString buttonText(Answer a)
{
    switch (a) {
    case Ok: return QStringLiteral("Aceptar");
    case Cancel: return QStringLiteral("Cancelar");
    case Abort: return QStringLiteral("Anular");
    case Retry: return QStringLiteral("Reintentar");
    case Ignore: return QStringLiteral("Omitir");
    case Yes: return QStringLiteral("Sí");
    case No: return QStringLiteral("No");
    }
    return QString();
}

QMessageBox::ButtonRole roleOf(Answer a)
{
    switch (a) {
    // Affirmative answers take the accept role and Cancel or Abort the reject role, so the
    // platform's button order places them as usual.
    case Ok: case Yes: case Retry: return QMessageBox::AcceptRole;
    case Cancel: case Abort: return QMessageBox::RejectRole;
    case No: return QMessageBox::NoRole;
    case Ignore: return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & kIconMask) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The window manager cuts a caption wider than the box ("ZORV...vidor" over a short text): the box
// is made wide enough for the caption in a bold title font beside the title bar's icon and buttons.
void leaveRoomForCaption(QMessageBox& mb, const QString& caption)
{
    QFont titulo = mb.font();
    titulo.setBold(true);
    const QFontMetrics fm(titulo);
    // The spacer goes only into a grid layout, in a new row below everything, across all columns;
    // for example, a 200 px caption at a 16 px line height asks for at least 200 + 96 = 296 px.
    auto* grid = qobject_cast<QGridLayout*>(mb.layout());
    if (grid)
        grid->addItem(new QSpacerItem(fm.horizontalAdvance(caption) + 6 * fm.height(), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// A box of more lines than this would outgrow a screen: its list scrolls instead.
constexpr int kLongBoxLines = 20;

// Only '\n' is counted, so a "\r\n" counts once; 20 breaks (21 lines) already make a box long.
bool isLong(const QString& text)
{
    return text.count(QLatin1Char('\n')) >= kLongBoxLines;
}

// Unlike iconOf, this has no "none" case; showLong calls it only when an icon bit is set.
QStyle::StandardPixmap pixmapOf(int style)
{
    switch (style & kIconMask) {
    case Critical: return QStyle::SP_MessageBoxCritical;
    case Question: return QStyle::SP_MessageBoxQuestion;
    case Exclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// The first line as the box's message, the rest in a scrolling list below it, and the buttons
// under the list, always in sight whatever its length.
Answer showLong(const Box& box)
{
    // May be null when no window of the application is active; the dialog then has no parent.
    QWidget* parent = QApplication::activeWindow();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("msgBoxLista"));
    dialog.setWindowTitle(box.caption);
    QString text = box.text;
    // Without this, splitting on '\n' would leave a '\r' at the end of the message line and at the
    // start of each list line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    auto* layout = new QGridLayout(&dialog);
    if ((box.style & kIconMask) != 0) {
        auto* icon = new QLabel(&dialog);
        const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
        icon->setPixmap(dialog.style()->standardIcon(pixmapOf(box.style), nullptr, &dialog).pixmap(side, side));
        layout->addWidget(icon, 0, 0, Qt::AlignTop);
    }
    // Section 0 is the text up to the first '\n'; section 1 onward, read below, is everything
    // after it.
    auto* message = new QLabel(text.section(QLatin1Char('\n'), 0, 0), &dialog);
    message->setObjectName(QStringLiteral("lblMensaje"));
    message->setWordWrap(true);
    layout->addWidget(message, 0, 1);
    auto* list = new QPlainTextEdit(text.section(QLatin1Char('\n'), 1), &dialog);
    list->setObjectName(QStringLiteral("txtLista"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(list, 1, 0, 1, 2);
    // The list's row and the message's column take all spare space, so the icon and the buttons
    // keep their natural size.
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);

    auto* buttonBox = new QDialogButtonBox(&dialog);
    const QList<Answer> answers = buttonsOf(box.style);
    const Answer def = defaultAnswer(box.style);
    QList<QPushButton*> buttons;
    // Same Esc rule as showReal; chosen starts as the escape answer, so a box closed with Esc or
    // the title bar returns it.
    Answer escape = answers.size() == 1 ? answers.first() : def;
    if (answers.contains(Cancel)) escape = Cancel;
    else if (answers.contains(No)) escape = No;
    Answer chosen = escape;
    for (Answer a : answers) {
        QPushButton* b = buttonBox->addButton(buttonText(a), QDialogButtonBox::ButtonRole(roleOf(a)));
        buttons.append(b);
        if (a == def) {
            b->setDefault(true);
            b->setFocus();
        }
        // The lambda holds dialog and chosen by reference, which stays valid because exec below
        // blocks inside this frame.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &chosen, a] {
            chosen = a;
            dialog.done(QDialog::Accepted);
        });
    }
    layout->addWidget(buttonBox, 2, 0, 1, 2);

    // Wide enough for a line of the list, as tall as its lines need up to most of the screen.
    const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
    // Falls back to a fixed 1024×768 area when there is no screen to ask.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(list->font());
    const int lines = int(text.count(QLatin1Char('\n')));
    // A 1920 px wide area caps the width at 1440; an average character of 7 px asks for max(480,
    // 700) = 700, so the width is 700.
    const int width = qMin(room.width() * 3 / 4, qMax(480, metrics.averageCharWidth() * 100));
    // With 30 line breaks, 16 px line spacing and a 1 px frame: 16 × 31 + 2 + 8 = 506 px.
    const int listHeight = metrics.lineSpacing() * (lines + 1) + 2 * list->frameWidth() + 8;
    // The height of everything but the list: the message, the buttons and the layout's margins and
    // spacing.
    const int rest = dialog.sizeHint().height() - list->sizeHint().height();
    // Of a fixed size, as every message box is: a resizable window gets the window manager's
    // resize handle, an empty strip under the buttons. The list scrolls instead.
    dialog.setFixedSize(width, qMin(room.height() * 3 / 4, rest + listHeight));
    dialog.exec();
    return chosen;
}

Answer showReal(const Box& box)
{
    if (isLong(box.text))
        return showLong(box);
    // Created with no buttons, so only the answers of the style are added below, each with its own
    // caption and role.
    QMessageBox mb(iconOf(box.style), box.caption, box.text, QMessageBox::NoButton,
                   QApplication::activeWindow());
    const QList<Answer> answers = buttonsOf(box.style);
    const Answer def = defaultAnswer(box.style);
    QList<QPushButton*> buttons;
    for (Answer a : answers) {
        QPushButton* b = mb.addButton(buttonText(a), roleOf(a));
        buttons.append(b);
        if (a == def)
            mb.setDefaultButton(b);
    }
    // Esc: Cancel, else No, else the only button.
    Answer escape = answers.size() == 1 ? answers.first() : def;
    if (answers.contains(Cancel)) escape = Cancel;
    else if (answers.contains(No)) escape = No;
    // escape is always one of answers (the only one, the default, Cancel or No), so indexOf never
    // gives -1 here.
    mb.setEscapeButton(buttons.at(answers.indexOf(escape)));
    leaveRoomForCaption(mb, box.caption);
    mb.exec();
    // A click on no button of the list gives -1, which falls back to the escape answer.
    const int index = buttons.indexOf(static_cast<QPushButton*>(mb.clickedButton()));
    return index >= 0 ? answers.at(index) : escape;
}

} // namespace

// The caption msgBox uses when it is given an empty one.
QString applicationTitle()
{
    return QStringLiteral("ZORVA_Servidor");
}

// DefaultButton2 picks index 1 and DefaultButton3 index 2, clamped to the last button: YesNo with
// DefaultButton3 gives No, and OkOnly always gives Ok.
Answer defaultAnswer(int style)
{
    const QList<Answer> answers = buttonsOf(style);
    int index = 0;
    if ((style & kDefaultMask) == DefaultButton2) index = 1;
    if ((style & kDefaultMask) == DefaultButton3) index = 2;
    return answers.at(qMin(index, int(answers.size()) - 1));
}

namespace {

// An installed answerer replaces every real box, including the boxes a hold has queued.
Answer show(const Box& box)
{
    if (currentAnswerer())
        return currentAnswerer()(box);
    return showReal(box);
}

} // namespace

// During a hold, only Ok-only boxes wait; any box that asks a question is still shown at once,
// after a warning, because its answer is needed now.
Answer msgBox(const QString& text, int style, const QString& caption)
{
    Box box{text, style, caption.isEmpty() ? applicationTitle() : caption};
    if (holds().depth > 0) {
        if (box.buttons() == OkOnly) {
            holds().waiting.append(box);
            return Ok;
        }
        qWarning("ui::msgBox: a question asked while the database is held: %s", qPrintable(text));
    }
    return show(box);
}

// Holds nest: each one raises the shared depth, and only the last release shows the queued boxes.
MessageHold::MessageHold()
{
    ++holds().depth;
}

MessageHold::~MessageHold()
{
    release();
}

// m_held makes a second call, including the one from the destructor, do nothing, so the depth
// drops once per hold.
void MessageHold::release()
{
    if (!m_held)
        return;
    m_held = false;
    if (--holds().depth > 0)
        return;
    // A box shown here may start another hold; what it holds waits for that one.
    const QList<Box> waiting = std::exchange(holds().waiting, {});
    // Through show rather than msgBox, so a queued box is not checked against the depth again
    // here.
    for (const Box& box : waiting)
        show(box);
}

void setAnswerer(Answerer answerer)
{
    currentAnswerer() = std::move(answerer);
}

void clearAnswerer()
{
    currentAnswerer() = nullptr;
}

// The installed lambda points at this object; the destructor clears the answerer, whichever one is
// current by then.
ScriptedAnswerer::ScriptedAnswerer()
{
    setAnswerer([this](const Box& box) { return respond(box); });
}

ScriptedAnswerer::~ScriptedAnswerer()
{
    clearAnswerer();
}

QStringList ScriptedAnswerer::texts() const
{
    QStringList out;
    for (const Box& b : m_boxes)
        out << b.text;
    return out;
}

// Each box is recorded and passed to the witness; queued answers are used first in first out, and
// once they run out, the style's default answer is given.
Answer ScriptedAnswerer::respond(const Box& box)
{
    m_boxes.append(box);
    if (m_witness)
        m_witness(box);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return defaultAnswer(box.style);
}

} // namespace ui
