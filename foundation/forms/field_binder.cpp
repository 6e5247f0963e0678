/*
 * Ties controls to columns of a recordset. add() records each control with the column from its
 * data field, and fill() shows the current row in them and notes what each then holds. writeBack()
 * turns what the user changed into field values, and assignmentList() turns it into SQL
 * assignments. Each binder sits in a static list for its lifetime, so rowMoved() can refill every
 * binder on the recordset that moved. Nothing is filled or written until attach(); detach() stops
 * both without clearing the controls.
 */
#include "foundation/forms/field_binder.h"
#include "foundation/forms/controls.h"

#include "foundation/routines/zorva_funciones.h"

#include "foundation/forms/date_box.h"
#include "foundation/forms/formatted_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

namespace {

const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");

// Every binder alive, in the order made: the constructor adds to this list and the destructor
// removes from it.
QList<FieldBinder*>& liveBinders()
{
    static QList<FieldBinder*> binders;
    return binders;
}

bool isNumeric(adodb::DataType type)
{
    return FieldBinder::numberKind(type) != FieldBinder::Numero::Ninguno;
}

// The date part of a column's value: a date-time, or ISO text.
QDate dateOf(const QVariant& value)
{
    if (value.isNull())
        return QDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    // Text is read by its first ten characters, so "2027-06-15 10:30:00" gives 15/06/2027; text
    // that is no ISO date gives a null date.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QVariant dateValue(const QDate& date)
{
    // A null date is stored as a null string variant, not as an empty text.
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return date.toString(kFormatoFecha) + QStringLiteral(" 00:00:00");
}

void showDate(DateBox* picker, const QVariant& value)
{
    const QDate date = dateOf(value);
    // A column with no date shows today's date in a box that may not be empty, so such a box never
    // opens blank where readShown would refuse blank.
    picker->setDate(date.isValid() || picker->isOptional() ? date : QDate::currentDate());
}

void showCombo(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchFixedString);
    // No match gives index -1, which clears the selection; an editable combo then shows the stored
    // text as typed.
    combo->setCurrentIndex(index);
    if (index < 0 && combo->isEditable())
        combo->setEditText(text);
}

// Numbers show in plain decimal, as stored: "1e+06" would be refused as no number by the next save.
void show(QWidget* control, const QVariant& value)
{
    if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(!value.isNull() && value.toLongLong() != 0);
    else if (auto* formatted = qobject_cast<FormattedBox*>(control))
        formatted->setPlainValue(adodb::valueText(value));
    else if (auto* picker = qobject_cast<DateBox*>(control))
        showDate(picker, value);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        showCombo(combo, adodb::valueText(value));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(adodb::valueText(value));
    else
        forms::showStored(control, adodb::valueText(value));
}

} // namespace

FieldBinder::FieldBinder(QObject* parent) : QObject(parent)
{
    liveBinders().append(this);
}

FieldBinder::~FieldBinder()
{
    liveBinders().removeOne(this);
}

QString FieldBinder::valueText(const QWidget* control)
{
    if (auto* formatted = qobject_cast<const FormattedBox*>(control))
        return formatted->plainValue();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return forms::text(control);
}

bool FieldBinder::canBind(const QWidget* control)
{
    return qobject_cast<const QCheckBox*>(control) || qobject_cast<const DateBox*>(control)
           || qobject_cast<const QComboBox*>(control) || qobject_cast<const QLabel*>(control)
           || forms::isTextBox(control);
}

void FieldBinder::add(QWidget* control)
{
    // A control the binder cannot show would have its column written as ''.
    if (!canBind(control))
        qFatal("FieldBinder: %s (%s) cannot be bound to a column", qPrintable(control->objectName()),
               control->metaObject()->className());
    m_bindings.append({control, forms::dataField(control), QString()});
}

QList<QWidget*> FieldBinder::controls() const
{
    QList<QWidget*> out;
    for (const Binding& b : m_bindings)
        if (b.control)
            out.append(b.control);
    return out;
}

QWidget* FieldBinder::controlFor(const QString& column) const
{
    for (const Binding& b : m_bindings)
        if (b.control && b.column.compare(column, Qt::CaseInsensitive) == 0)
            return b.control;
    return nullptr;
}

void FieldBinder::attach()
{
    m_attached = true;
    fill();
}

void FieldBinder::detach()
{
    m_attached = false;
}

bool FieldBinder::onRow() const
{
    // A closed recordset, or one before its first row or past its last, has no row to show or
    // write.
    return m_recordset.isOpen() && !m_recordset.bof() && !m_recordset.eof();
}

void FieldBinder::fill()
{
    if (!m_attached)
        return;
    const bool row = onRow();
    for (const Binding& b : m_bindings) {
        if (!b.control)
            continue;
        // Off a row, or for a column the recordset lacks, the control is shown a null value, which
        // clears it.
        const bool known = row && m_recordset.hasField(b.column);
        show(b.control, known ? m_recordset.value(b.column) : QVariant());
    }
    // Once every control is shown: a control that follows another (a combo's key box) holds its
    // final value now.
    for (Binding& b : m_bindings)
        if (b.control)
            b.shown = held(b.control);
    emit rowShown();
}

void FieldBinder::writeBack()
{
    if (!m_attached || !onRow())
        return;
    for (const Binding& b : m_bindings) {
        if (!b.control || !m_recordset.hasField(b.column))
            continue;
        adodb::Field field = m_recordset.field(b.column);
        if (auto* check = qobject_cast<QCheckBox*>(b.control.data())) {
            // A check box always writes 1 or 0, whether or not it changed.
            field.setValue(check->isChecked() ? 1 : 0);
            continue;
        }
        if (qobject_cast<QLabel*>(b.control.data()))
            continue;  // shows the column only
        if (auto* picker = qobject_cast<DateBox*>(b.control.data())) {
            const QDate date = picker->date();
            // Only the dates are compared, so a stored value with a time of day keeps that time
            // while the box's date is unchanged.
            if (date != dateOf(field.value()))
                field.setValue(dateValue(date));
            continue;
        }
        const QString text = valueText(b.control);
        if (text == field.text())
            continue;  // untouched: a new row keeps the column's default
        // Text columns take the text untrimmed; numeric ones take it trimmed, so " 12 " is written
        // as "12".
        if (!isNumeric(field.type()))
            field.setValue(text);
        else if (text.trimmed().isEmpty())
            field.setValue(QVariant(QMetaType::fromType<QString>()));  // an empty number is NULL
        else
            field.setValue(text.trimmed());
    }
}

QString FieldBinder::held(const QWidget* control)
{
    if (auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* picker = qobject_cast<const DateBox*>(control))
        return picker->date().isValid() || picker->isEmpty() ? picker->date().toString(Qt::ISODate) : picker->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return valueText(control);
}

bool FieldBinder::changed(const QWidget* control) const
{
    for (const Binding& b : m_bindings)
        if (b.control == control)
            return held(control) != b.shown;
    return false;
}

QList<std::pair<QString, QString>> FieldBinder::assignmentList(const QString& except) const
{
    QList<std::pair<QString, QString>> out;
    for (const Binding& b : m_bindings) {
        if (!b.control || b.column.compare(except, Qt::CaseInsensitive) == 0 || !m_recordset.hasField(b.column))
            continue;
        // Only controls whose held value differs from what fill noted are assigned, so an
        // untouched row yields an empty list.
        if (held(b.control) == b.shown)
            continue;
        if (qobject_cast<QLabel*>(b.control.data()))
            continue;
        QString value;
        if (auto* check = qobject_cast<QCheckBox*>(b.control.data())) {
            value = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (auto* picker = qobject_cast<DateBox*>(b.control.data())) {
            // An unchanged date keeps the column as stored, its time of day included.
            const QDate date = picker->date();
            if (onRow() && date == dateOf(m_recordset.value(b.column)))
                continue;
            value = date.isValid() ? QLatin1Char('\'') + dateValue(date).toString() + QLatin1Char('\'')
                                   : QStringLiteral("NULL");
        } else {
            // Other controls go through sqlValue with the column's type; a numeric column given
            // "12,5" fails the decimal test and is quoted as text.
            value = sqlValue(valueText(b.control), m_recordset.field(b.column).type());
        }
        out.append({b.column, value});
    }
    return out;
}

QString FieldBinder::assignments(const QString& except) const
{
    QStringList out;
    for (const auto& [column, value] : assignmentList(except))
        out << column + QLatin1Char('=') + value;
    return out.join(QLatin1Char(','));
}

QStringList FieldBinder::assignedColumns(const QString& except) const
{
    QStringList out;
    for (const auto& assignment : assignmentList(except))
        out << assignment.first;
    return out;
}

QString FieldBinder::sqlValue(const QString& text, adodb::DataType type)
{
    const Numero numero = numberKind(type);
    if (numero != Numero::Ninguno) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return QStringLiteral("NULL");
        // Integer and decimal columns are both tested as decimal here, so "3.5" goes unquoted even
        // to an Integer column.
        if (isNumber(trimmed, Numero::Decimal))
            return trimmed;
    }
    // Anything else, including numeric text that is no number, is wrapped in single quotes.
    return QLatin1Char('\'') + DuplicaComillas(text) + QLatin1Char('\'');
}

FieldBinder::Numero FieldBinder::numberKind(adodb::DataType type)
{
    switch (type) {
    case adodb::DataType::Integer:
    case adodb::DataType::BigInt:
    case adodb::DataType::Boolean:
        return Numero::Entero;
    case adodb::DataType::Double:
    case adodb::DataType::Currency:
        return Numero::Decimal;
    default:
        return Numero::Ninguno;
    }
}

bool FieldBinder::isNumber(const QString& text, Numero kind)
{
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    const QString trimmed = text.trimmed();
    // Empty text, or any text for the kind Ninguno, counts as a number. For Decimal, "+.5" and
    // "5." match, but "1e3" does not.
    if (trimmed.isEmpty() || kind == Numero::Ninguno)
        return true;
    return (kind == Numero::Entero ? entero : decimal).match(trimmed).hasMatch();
}

void FieldBinder::rowMoved(const adodb::Recordset& recordset)
{
    // A copy of the list is walked, so the list itself may change while each fill emits rowShown.
    const QList<FieldBinder*> binders = liveBinders();
    for (FieldBinder* binder : binders)
        if (binder->m_recordset == recordset)
            binder->fill();
}
