/*
 * Reads and writes the "Tag" and "DataField" properties of controls, and gives one-line boxes,
 * multi-line boxes and sometimes labels one shared set of text, lock and selection operations. It
 * also walks a window's widget tree to list its designed controls, and uses that list to find the
 * label that captions a control. To show a control, it climbs from the control through its
 * parents, bringing each enclosing tab page forward, and finds the owning window as the widget
 * directly inside an MDI subwindow or the top-level window.
 */
#include "foundation/forms/controls.h"
#include "foundation/forms/multiline_text_box.h"
#include "platform/ui/text_gate.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QtMath>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

namespace forms {

namespace {

const char* const kTag = "Tag";
const char* const kDataField = "DataField";

// Depth-first: each widget is appended before the widgets it holds. Separate windows parented here
// are skipped, and only containers are descended into, so the inner widgets of composite controls
// never appear.
void collect(QWidget* parent, QWidgetList& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // A tab widget owns its tab bar as a direct child; its pages are reached through its
        // stacked widget, which counts as a container.
        if (qobject_cast<QTabBar*>(w) && qobject_cast<QTabWidget*>(parent))
            continue;  // part of its tab control

        out.append(w);
        if (isContainer(w))
            collect(w, out);
    }
}

} // namespace

void setWidthInLetters(QLineEdit* box, int letters)
{
    static const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QFontMetricsF metrics(box->font());
    // The average width of a capital. For example, if the 26 letters measure 260 px, letter is 10,
    // and 20 letters need 200 px plus the text margins and 12.
    const qreal letter = metrics.horizontalAdvance(capitals) / capitals.size();
    const QMargins text = box->textMargins();
    // 12: the frame and the inner margins that the style draws around the text.
    box->setMinimumWidth(qCeil(letter * letters) + text.left() + text.right() + 12);
}

bool isContainer(const QWidget* w)
{
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w))
        return true;
    const QMetaObject* meta = w->metaObject();
    // The meta objects are compared exactly, so subclasses such as QLabel (a QFrame) are controls,
    // not containers.
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject;
}

QString tag(const QObject* control)
{
    // A null control, or one without the property, reads as empty.
    return control ? control->property(kTag).toString() : QString();
}

void setTag(QObject* control, const QString& tag)
{
    control->setProperty(kTag, tag);
}

QString dataField(const QObject* control)
{
    return control ? control->property(kDataField).toString() : QString();
}

void setDataField(QObject* control, const QString& column)
{
    control->setProperty(kDataField, column);
}

bool isTextBox(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

QString text(const QWidget* textBox)
{
    if (auto* line = qobject_cast<const QLineEdit*>(textBox))
        return line->text();
    if (auto* multi = qobject_cast<const QPlainTextEdit*>(textBox))
        return multi->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(textBox))
        return label->text();
    return QString();
}

void setText(QWidget* textBox, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(textBox))
        line->setText(text);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(textBox))
        multi->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(textBox))
        label->setText(text);
}

void showStored(QWidget* textBox, const QString& text)
{
    // Neither box cuts what the program puts in: their limits hold for what the user adds.
    if (auto* line = qobject_cast<QLineEdit*>(textBox))
        ui::TextGate::of(line);
    setText(textBox, text);
}

int textLimit(const QWidget* textBox)
{
    if (auto* line = qobject_cast<const QLineEdit*>(textBox))
        return ui::textLimit(line);
    if (auto* multi = qobject_cast<const MultiLineTextBox*>(textBox))
        return multi->maxLength();
    return 0;
}

void setLocked(QWidget* textBox, bool locked)
{
    if (auto* line = qobject_cast<QLineEdit*>(textBox))
        line->setReadOnly(locked);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(textBox))
        multi->setReadOnly(locked);
}

bool isLocked(const QWidget* textBox)
{
    if (auto* line = qobject_cast<const QLineEdit*>(textBox))
        return line->isReadOnly();
    if (auto* multi = qobject_cast<const QPlainTextEdit*>(textBox))
        return multi->isReadOnly();
    return false;
}

void selectAll(QWidget* textBox)
{
    if (auto* line = qobject_cast<QLineEdit*>(textBox))
        line->selectAll();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(textBox))
        multi->selectAll();
}

void deselect(QWidget* textBox)
{
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        line->deselect();
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(textBox)) {
        // A plain text edit keeps its selection in its cursor. The cursor is copied, cleared and
        // set back, or the selection would stay.
        QTextCursor cursor = multi->textCursor();
        cursor.clearSelection();
        multi->setTextCursor(cursor);
    }
}

void revealField(QWidget* control)
{
    // A tab widget holds its pages in a stacked widget: from the outermost page in, each is shown.
    QList<std::pair<QTabWidget*, QWidget*>> paginas;
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget()) {
        auto* pila = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* pestanas = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
        // This checks that w is one of the tab widget's pages, not some other widget that happens
        // to sit under a stacked widget.
        if (pestanas && pestanas->indexOf(w) >= 0)
            paginas.prepend({pestanas, w});
    }
    for (const auto& [pestanas, pagina] : paginas)
        pestanas->setCurrentWidget(pagina);
}

void focusField(QWidget* control)
{
    if (!control)
        return;
    // Revealing comes first, so the control is visible on its page when it takes the focus.
    revealField(control);
    control->setFocus(Qt::OtherFocusReason);
}

QWidgetList controls(QWidget* window)
{
    QWidgetList out;
    // A null window gives an empty list.
    if (window)
        collect(window, out);
    return out;
}

QString captionOf(QWidget* control)
{
    if (!control)
        return QString();
    // The first label whose tag matches wins; "Nombre:" yields "Nombre".
    for (QWidget* other : controls(windowOf(control))) {
        auto* etiqueta = qobject_cast<QLabel*>(other);
        if (etiqueta && tag(etiqueta).compare(control->objectName(), Qt::CaseInsensitive) == 0) {
            const QString caption = etiqueta->text();
            return caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption;
        }
    }
    return QString();
}

QWidget* windowOf(QWidget* control)
{
    QWidget* w = control;
    // The loop stops at the widget directly inside an MDI subwindow, not at the subwindow frame.
    // Otherwise it climbs to the top-level window; a null control gives null.
    while (w && !w->isWindow()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        w = w->parentWidget();
    }
    return w;
}

} // namespace forms
