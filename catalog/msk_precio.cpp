#include "catalog/msk_precio.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/pasted_number.h"
#include "platform/grid/cell_format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/text_gate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// What the box holds read as every typed number is: its plain figures with the sign a stored
// amount may have; none for a text that is no number ("1.2.3", "12,5", "1e3").
std::optional<QString> cifras(const QString& texto)
{
    return grid::typedFigures(grid::CellFormat::number(99), texto);
}

bool esCaracterDePrecio(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

} // namespace

MskPrecio::MskPrecio(QWidget* parent) : FormattedBox(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) { m_valor = texto; });
    ui::TextGate::of(this)->setReader(&forms::readFigures);
}

QString MskPrecio::Quitar_Formato(const QString& PsValor)
{
    QString limpio;
    for (const QChar c : PsValor)
        if (esCaracterDePrecio(c))
            limpio.append(c);
    return limpio;
}

bool MskPrecio::conComaDecimal() const
{
    return grid::hasDecimalComma(m_valor);
}

QString MskPrecio::conSigno() const
{
    // What is no number is kept as typed, so that the check refuses it rather than read another.
    return cifras(m_valor).value_or(m_valor);
}

QString MskPrecio::plainValue() const
{
    const std::optional<QString> importe = cifras(m_valor);
    if (!importe)
        return m_valor;
    return grid::formatNumber(importe->toDouble(), 2, false);
}

void MskPrecio::setPlainValue(const QString& value)
{
    m_valor = value.trimmed();
    // A stored amount may come written with an exponent ("1e-05"), which has no place in a price.
    bool numero = false;
    const double importe = m_valor.toDouble(&numero);
    if (numero && m_valor.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        m_valor = grid::formatNumber(importe, 2, false);
    m_cargado = m_valor;
    muestra();
}

bool MskPrecio::esNumero() const
{
    return m_valor.trimmed().isEmpty() || cifras(m_valor).has_value();
}

bool MskPrecio::largoValido() const
{
    // A stored amount the user has not touched is no entry of his: it is kept as it is.
    return m_valor == m_cargado || Quitar_Formato(m_valor).size() <= kLargoMaximo;
}

void MskPrecio::rechazaLargo()
{
    ui::msgBox(QStringLiteral("El precio es demasiado grande"), ui::Exclamation);
    setPlainValue(QString());
}

void MskPrecio::muestra()
{
    // Typed into, it shows what is typed; browsing or elsewhere, the amount.
    if ((hasFocus() && !isReadOnly()) || !cifras(m_valor))
        setText(m_valor);
    else
        setText(grid::formatCellValue(grid::CellFormat::currency(2), conSigno().toDouble()));
}

void MskPrecio::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        FormattedBox::keyPressEvent(event);
        return;
    }
    // Letters, signs and backspace do not edit a price; moves, Delete and shortcuts do. A comma is
    // kept as typed: one of thousands ("1,500.50") is read past, any other refused at the save.
    const QString texto = event->text();
    if (event->key() == Qt::Key_Backspace)
        return;
    const auto tecleable = [](QChar c) { return esCaracterDePrecio(c) || c == QLatin1Char(','); };
    if (!texto.isEmpty() && texto.front().isPrint() && !std::all_of(texto.cbegin(), texto.cend(), tecleable))
        return;
    FormattedBox::keyPressEvent(event);
}

void MskPrecio::focusInEvent(QFocusEvent* event)
{
    muestra();
    FormattedBox::focusInEvent(event);
}

void MskPrecio::changeEvent(QEvent* event)
{
    FormattedBox::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        muestra();
}

void MskPrecio::focusOutEvent(QFocusEvent* event)
{
    FormattedBox::focusOutEvent(event);
    muestra();
    // Only a move to another control of the window checks the length; a message box or another
    // window taking the focus does not.
    QWidget* nuevo = QApplication::focusWidget();
    if (!nuevo || nuevo == this || forms::windowOf(nuevo) != forms::windowOf(this))
        return;
    QPointer<MskPrecio> caja = this;
    QTimer::singleShot(0, this, [caja] {
        if (caja && !caja->largoValido()) {
            caja->rechazaLargo();
            caja->setFocus(Qt::OtherFocusReason);
        }
    });
}
