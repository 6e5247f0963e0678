#include "foundation/forms/clstxt_valida.h"
#include "foundation/cipher/ansi.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/multiline_text_box.h"
#include "foundation/forms/pasted_number.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pasted_text.h"
#include "platform/ui/text_gate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace {

constexpr char16_t kBackspace = 8;

bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool esLetraSimple(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The capital of a letter as the system's code page has it: "ñ" gives "Ñ", "ÿ" gives "Ÿ"; a letter
// whose capital the code page lacks stays as it is.
QChar mayuscula(QChar c)
{
    const QChar upper = c.toUpper();
    if (upper == c || toAnsi(QString(upper)) == QByteArrayLiteral("?"))
        return c;
    return upper;
}

// Keys that move the focus or edit without typing a character never reach the character rules,
// nor do the box's shortcuts (Ctrl+A, Ctrl+C, Ctrl+X...), whose text is a control character. AltGr
// may come as Ctrl+Alt, and types.
bool escribeCaracter(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers teclas = event->modifiers();
    if ((teclas & Qt::MetaModifier) || ((teclas & Qt::ControlModifier) && !(teclas & Qt::AltModifier)))
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return !event->text().isEmpty();
    }
}

} // namespace

Clstxt_valida::Clstxt_valida(QObject* parent) : QObject(parent) {}

void Clstxt_valida::Asigna(QWidget* PtxtCampo)
{
    if (m_txtAny)
        m_txtAny->removeEventFilter(this);
    m_txtAny = PtxtCampo;
    if (!PtxtCampo)
        return;
    const QString tag = forms::tag(PtxtCampo);
    m_noVacio = tag.contains(QLatin1String("NoVacio"));
    m_numerico = tag.contains(QLatin1String("Numerico"));
    m_mayusculas = tag.contains(QLatin1String("Mayusculas"));
    m_noSignos = tag.contains(QLatin1String("NoSignos"));
    m_ip = tag.contains(QLatin1String("IP"));
    PtxtCampo->installEventFilter(this);
    if (auto* linea = qobject_cast<QLineEdit*>(PtxtCampo))
        ui::TextGate::of(linea)->setName([linea] { return forms::boxName(linea); });
    if (!m_numerico && !m_mayusculas && !m_noSignos && !m_ip)
        return;
    // Whatever enters the box other than by its keys is read by the same rules, whole.
    QPointer<Clstxt_valida> reglas = this;
    if (auto* linea = qobject_cast<QLineEdit*>(PtxtCampo)) {
        ui::TextGate::of(linea)->setReader([reglas](const QString& pegado) {
            return reglas ? reglas->lee(pegado, false, false) : ui::readText(pegado);
        });
    } else if (auto* multi = qobject_cast<MultiLineTextBox*>(PtxtCampo)) {
        const bool tabs = !multi->tabChangesFocus();
        multi->setReader([reglas, tabs](const QString& pegado) {
            return reglas ? reglas->lee(pegado, true, tabs) : ui::readText(pegado, true, tabs);
        });
    }
}

QString Clstxt_valida::queAdmite() const
{
    if (m_numerico)
        return QStringLiteral("solo admite números y el punto decimal");
    if (m_ip)
        return QStringLiteral("solo admite números y puntos");
    return QStringLiteral("solo admite letras sin acento, números y espacios");
}

// A number is read whole ("2E3" is no 23, "-7" no 7); a text is taken as typing would have put it
// (capitals where the box asks for them) or refused for the first character the box does not take.
ui::Entry Clstxt_valida::lee(const QString& pegado, bool multiLinea, bool tabs) const
{
    if (m_numerico && !m_ip) {
        ui::Entry cifras = forms::readFigures(pegado);
        if (cifras.text && m_noSignos && cifras.text->contains(QLatin1Char('.')))
            return {std::nullopt, cifras.subject, QStringLiteral(" debe ser un número entero")};
        return cifras;
    }
    ui::Entry texto = ui::readText(pegado, multiLinea, tabs);
    if (!texto.text)
        return texto;
    const QString refusal = rechazo(*texto.text);
    if (!refusal.isEmpty())
        return {std::nullopt, texto.subject, refusal};
    QString permitido;
    for (const QChar c : *texto.text)
        permitido.append(c == QLatin1Char('\n') || c == QLatin1Char('\t') ? c : filtraCaracter(c));
    return {permitido, texto.subject, QString()};
}

QString Clstxt_valida::rechazo(const QString& dado) const
{
    const QString texto = m_numerico && !m_ip ? dado.trimmed() : dado;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || !filtraCaracter(c).isNull())
            continue;
        if (m_numerico && !m_ip) {
            if (c == QLatin1Char('.'))
                return QStringLiteral(" debe ser un número entero");
            if (c == QLatin1Char('-') && i == 0)
                return QStringLiteral(" no puede ser menor que 0");
            return QStringLiteral(" debe ser un número");
        }
        const QString caracter = c.isHighSurrogate() && i + 1 < texto.size() ? texto.mid(i, 2) : QString(c);
        return QStringLiteral(" lleva «") + caracter + QStringLiteral("»: ") + queAdmite();
    }
    return QString();
}

QChar Clstxt_valida::filtraCaracter(QChar typed) const
{
    if (typed.unicode() == kBackspace)
        return typed;
    if (m_ip)
        return esDigito(typed) || typed == QLatin1Char('.') ? typed : QChar();
    QChar c = typed;
    if (m_mayusculas)
        c = mayuscula(c);
    if (m_numerico && !esDigito(c) && c != QLatin1Char('.'))
        return QChar();
    if (m_noSignos && !esLetraSimple(c) && !esDigito(c) && c != QLatin1Char(' '))
        return QChar();
    return c;
}

bool Clstxt_valida::direccionIpValida(const QString& text)
{
    int grupos = 1;
    QString grupo;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (grupo.isEmpty())
                return false;  // "10..0.1": an empty group is no group
            ++grupos;
            grupo.clear();
            continue;
        }
        grupo.append(c);
        // The group's value is the number its leading digits make.
        int valor = 0;
        for (const QChar d : grupo) {
            if (!esDigito(d))
                break;
            valor = valor * 10 + (d.unicode() - '0');
            if (valor > 255)
                return false;
        }
    }
    return !grupo.isEmpty() && grupos == 4;
}

bool Clstxt_valida::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_txtAny)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return txtAny_KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return txtAny_InputMethod(static_cast<QInputMethodEvent*>(event));
    case QEvent::FocusIn:
        txtAny_GotFocus(event);
        return true;
    case QEvent::FocusOut:
        txtAny_LostFocus(static_cast<QFocusEvent*>(event)->reason());
        return false;
    default:
        return false;
    }
}

QString Clstxt_valida::filtraTexto(const QString& typed) const
{
    QString allowed;
    for (const QChar c : typed) {
        const QChar kept = filtraCaracter(c);
        if (!kept.isNull())
            allowed.append(kept);
    }
    return allowed;
}

bool Clstxt_valida::txtAny_KeyPress(QKeyEvent* event)
{
    if (m_resending)
        return false;
    // A paste is the box's own; its gate reads what it puts in.
    if (event->matches(QKeySequence::Paste))
        return false;
    if (!escribeCaracter(event))
        return false;
    const QString allowed = filtraTexto(event->text());
    if (allowed == event->text())
        return false;
    if (!allowed.isEmpty()) {
        // The box receives the changed character instead of the typed one.
        QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), allowed, event->isAutoRepeat(),
                          ushort(event->count()));
        reenvia(&changed);
    }
    return true;
}

// Accented letters typed with a dead key arrive composed, through the input method.
bool Clstxt_valida::txtAny_InputMethod(QInputMethodEvent* event)
{
    if (m_resending || event->commitString().isEmpty())
        return false;
    const QString allowed = filtraTexto(event->commitString());
    if (allowed == event->commitString())
        return false;
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(allowed, event->replacementStart(), event->replacementLength());
    reenvia(&changed);
    return true;
}

void Clstxt_valida::reenvia(QEvent* changed)
{
    m_resending = true;
    QCoreApplication::sendEvent(m_txtAny, changed);
    m_resending = false;
}

void Clstxt_valida::txtAny_GotFocus(QEvent* event)
{
    // The box handles its focus first (a one-line box selects all on Tab); then the rule decides.
    static_cast<QObject*>(m_txtAny.data())->event(event);
    if (forms::text(m_txtAny).trimmed().isEmpty())
        forms::deselect(m_txtAny);
    else
        forms::selectAll(m_txtAny);
}

void Clstxt_valida::txtAny_LostFocus(Qt::FocusReason reason)
{
    // Only the user leaving the box for another control of the same window asks for validation; a
    // message box, a menu or another window taking the focus does not, and neither does the
    // program moving the focus itself (a new record, a cancel) nor a box the user cannot type in.
    const bool usuario = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (!usuario || forms::isLocked(m_txtAny))
        return;
    QWidget* nuevo = QApplication::focusWidget();
    if (!nuevo || nuevo == m_txtAny || forms::windowOf(nuevo) != forms::windowOf(m_txtAny))
        return;
    QPointer<QWidget> caja = m_txtAny;
    QTimer::singleShot(0, this, [this, caja] {
        if (caja && caja == m_txtAny && !forms::isLocked(caja) && !txtAny_Validate())
            caja->setFocus(Qt::OtherFocusReason);
    });
}

bool Clstxt_valida::txtAny_Validate()
{
    const QString texto = forms::text(m_txtAny);
    if (m_noVacio && texto.isEmpty())
        ui::msgBox(QStringLiteral("Este campo no puede estar vacío"), ui::Exclamation);
    if (m_ip && !texto.isEmpty() && !direccionIpValida(texto)) {
        ui::msgBox(QStringLiteral("La direcciòn IP no es válida"), ui::Exclamation);
        return false;
    }
    return true;
}
