#include "endofday/valores_terminal.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <vector>

namespace findia {

namespace {

// Keys and the folios that follow them are kept in Parametros.Valor_Num, a double: past 2^53 the
// next folio would not be exact.
constexpr qint64 kMayorEntero = (qint64(1) << 53) - 1;
// The range of money: 922,337,203,685,477.5807.
constexpr double kMayorMonto = 922337203685477.5807;

QByteArrayView textoDe(sqlite3_value* v)
{
    const auto* datos = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(datos, sqlite3_value_bytes(v));
}

bool sonDigitos(QByteArrayView t)
{
    if (t.isEmpty())
        return false;
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A numeral as the terminal may have written one in text: an optional sign, digits, and for an
// amount a point followed by digits.
bool esNumeral(QByteArrayView t, bool conDecimales)
{
    if (!t.isEmpty() && (t.front() == '+' || t.front() == '-'))
        t = t.sliced(1);
    const qsizetype punto = conDecimales ? t.indexOf('.') : -1;
    if (punto < 0)
        return sonDigitos(t);
    return sonDigitos(t.first(punto)) && sonDigitos(t.sliced(punto + 1));
}

std::optional<qint64> entero(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        return i >= -kMayorEntero && i <= kMayorEntero ? std::optional<qint64>(i) : std::nullopt;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > double(kMayorEntero))
            return std::nullopt;
        return qint64(d);
    }
    case SQLITE_TEXT: {
        const QByteArrayView t = textoDe(v);
        if (t.size() > 17 || !esNumeral(t, false))
            return std::nullopt;
        bool ok = false;
        const qint64 i = t.toByteArray().toLongLong(&ok);
        return ok && i >= -kMayorEntero && i <= kMayorEntero ? std::optional<qint64>(i) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString leeEntero(sqlite3_value* v, const Columna& c, ValorCentral* valor)
{
    const std::optional<qint64> i = entero(v);
    const QString nombre = QLatin1String(c.nombre);
    if (!i || (c.clase == Clase::Clave && *i < 0))
        return nombre + (c.clase == Clase::Clave ? QStringLiteral(" no es una clave válida") : QStringLiteral(" no es un número entero"));
    if (sqlite3_value_type(v) != SQLITE_INTEGER)
        *valor = {ValorCentral::Tipo::Entero, *i, 0, {}};
    return QString();
}

QString leeMonto(sqlite3_value* v, const Columna& c, ValorCentral* valor)
{
    double d = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        const QByteArrayView t = textoDe(v);
        bool ok = t.size() <= 40 && esNumeral(t, true);
        d = ok ? t.toByteArray().toDouble(&ok) : 0;
        if (!ok)
            d = NAN;
        *valor = {ValorCentral::Tipo::Real, 0, d, {}};
        break;
    }
    default:
        d = NAN;
    }
    if (!std::isfinite(d) || std::fabs(d) > kMayorMonto)
        return QLatin1String(c.nombre) + QStringLiteral(" no es un importe");
    return QString();
}

// A flag is stored as 1 or 0 by its truth as a number: a word such as 'True' or 'si' would read as 0
// and turn a yes into a no.
QString leeBandera(sqlite3_value* v, const Columna& c)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString();
    case SQLITE_FLOAT: return std::isfinite(sqlite3_value_double(v)) ? QString() : QLatin1String(c.nombre) + QStringLiteral(" no es sí o no");
    case SQLITE_TEXT: {
        const QByteArrayView t = textoDe(v);
        if (t.size() <= 40 && esNumeral(t, true))
            return QString();
        break;
    }
    default: break;
    }
    return QLatin1String(c.nombre) + QStringLiteral(" no es sí o no");
}

QString leeTexto(sqlite3_value* v, const Columna& c, ValorCentral*)
{
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_BLOB)
        return QLatin1String(c.nombre) + QStringLiteral(" no es texto");
    // Only text can be long; a number becomes its short text in the central column.
    if (tipo == SQLITE_TEXT && (sqlite3_value_bytes(v) > c.largo && QString::fromUtf8(textoDe(v)).size() > c.largo))
        return QLatin1String(c.nombre) + QStringLiteral(" tiene más de ") + QString::number(c.largo) + QStringLiteral(" caracteres");
    return QString();
}

// "yyyy-mm-dd", optionally followed by a blank or "T" and "hh:mm", ":ss" and a fraction. A date and
// a time, not a QDateTime: no time zone is looked up for each of thousands of values.
struct FechaHora {
    QDate dia;
    QTime hora;
};

// The number written by the digits t[desde, desde + largo), -1 when they are not all digits.
int numero(QByteArrayView t, qsizetype desde, qsizetype largo)
{
    if (t.size() < desde + largo)
        return -1;
    int n = 0;
    for (qsizetype i = desde; i < desde + largo; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return -1;
        n = n * 10 + (t[i] - '0');
    }
    return n;
}

std::optional<FechaHora> fechaIso(QByteArrayView t)
{
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    const QDate dia(numero(t, 0, 4), numero(t, 5, 2), numero(t, 8, 2));
    if (!dia.isValid())
        return std::nullopt;
    if (t.size() == 10)
        return FechaHora{dia, QTime(0, 0)};
    if ((t[10] != ' ' && t[10] != 'T') || t.size() < 16 || t[13] != ':')
        return std::nullopt;
    int segundos = 0;
    if (t.size() > 16) {
        if (t[16] != ':' || t.size() < 19)
            return std::nullopt;
        segundos = numero(t, 17, 2);
        if (t.size() > 19 && (t[19] != '.' || !sonDigitos(t.sliced(20))))
            return std::nullopt;
    }
    const QTime hora(numero(t, 11, 2), numero(t, 14, 2), segundos);
    if (!hora.isValid())
        return std::nullopt;
    return FechaHora{dia, hora};
}

bool esBisiesto(int anio)
{
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

// A valid date of day, month and year (from the year 1).
bool esDia(int anio, int mes, int dia)
{
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return anio >= 1 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= kDias[mes - 1] + (mes == 2 && esBisiesto(anio) ? 1 : 0);
}

// A date and time exactly as the central tables store them, "yyyy-mm-dd hh:mm:ss": the form of
// nearly every date, told without building one.
bool esFechaGuardada(QByteArrayView t)
{
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    const int hora = numero(t, 11, 2), minuto = numero(t, 14, 2), segundo = numero(t, 17, 2);
    return esDia(numero(t, 0, 4), numero(t, 5, 2), numero(t, 8, 2)) && hora >= 0 && hora < 24 && minuto >= 0 && minuto < 60
           && segundo >= 0 && segundo < 60;
}

QString leeFecha(sqlite3_value* v, const Columna& c, ValorCentral* valor)
{
    const QByteArrayView t = sqlite3_value_type(v) == SQLITE_TEXT ? textoDe(v) : QByteArrayView();
    const std::optional<FechaHora> fecha = t.size() <= 40 ? fechaIso(t) : std::nullopt;
    if (!fecha)
        return QLatin1String(c.nombre) + QStringLiteral(" no es una fecha");
    // Stored as the central tables store dates.
    if (t.size() != 19 || t[10] != ' ')
        *valor = {ValorCentral::Tipo::Texto, 0, 0,
                  (fecha->dia.toString(QStringLiteral("yyyy-MM-dd ")) + fecha->hora.toString(QStringLiteral("HH:mm:ss"))).toLatin1()};
    return QString();
}

bool esFechaTrabajo(QByteArrayView t)
{
    return t.size() == 8 && esDia(numero(t, 4, 4), numero(t, 2, 2), numero(t, 0, 2));
}

QString leeFechaTrabajo(sqlite3_value* v, const Columna& c, ValorCentral*)
{
    if (!esFechaTrabajo(sqlite3_value_type(v) == SQLITE_TEXT ? textoDe(v) : QByteArrayView()))
        return QLatin1String(c.nombre) + QStringLiteral(" no es una fecha de trabajo");
    return QString();
}

} // namespace

QString LeeValorTerminal(sqlite3_value* v, const Columna& columna, ValorCentral* valor)
{
    *valor = ValorCentral();
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return columna.clase == Clase::Clave ? QLatin1String(columna.nombre) + QStringLiteral(" no tiene valor") : QString();
    switch (columna.clase) {
    case Clase::Clave:
    case Clase::Entero: return leeEntero(v, columna, valor);
    case Clase::Monto: return leeMonto(v, columna, valor);
    case Clase::Texto: return leeTexto(v, columna, valor);
    case Clase::Fecha: return leeFecha(v, columna, valor);
    case Clase::FechaTrabajo: return leeFechaTrabajo(v, columna, valor);
    case Clase::Bandera: return leeBandera(v, columna);
    }
    return QString();
}

void EnlazaValor(sqlite3_stmt* s, int i, sqlite3_value* v, const ValorCentral& valor)
{
    switch (valor.tipo) {
    case ValorCentral::Tipo::Original: sqlite3_bind_value(s, i, v); break;
    case ValorCentral::Tipo::Entero: sqlite3_bind_int64(s, i, valor.entero); break;
    case ValorCentral::Tipo::Real: sqlite3_bind_double(s, i, valor.real); break;
    case ValorCentral::Tipo::Texto:
        sqlite3_bind_text(s, i, valor.texto.constData(), int(valor.texto.size()), SQLITE_TRANSIENT);
        break;
    }
}

namespace {

// Whether v can be stored as it stands in a column of its kind: LeeValorTerminal takes it and
// keeps it unchanged. The kinds and values of most rows are answered here at once; the others
// (dates, numbers written as text) by LeeValorTerminal itself.
bool valorTalCual(sqlite3_value* v, const Columna& c)
{
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL)
        return c.clase != Clase::Clave;
    if (tipo == SQLITE_INTEGER) {
        const qint64 i = sqlite3_value_int64(v);
        switch (c.clase) {
        case Clase::Clave: return i >= 0 && i <= kMayorEntero;
        case Clase::Entero: return i >= -kMayorEntero && i <= kMayorEntero;
        case Clase::Monto: return std::fabs(double(i)) <= kMayorMonto;
        case Clase::Bandera:
        case Clase::Texto: return true;
        case Clase::Fecha:
        case Clase::FechaTrabajo: return false;
        }
    }
    if (tipo == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(v);
        switch (c.clase) {
        case Clase::Monto: return std::isfinite(d) && std::fabs(d) <= kMayorMonto;
        case Clase::Bandera: return std::isfinite(d);
        case Clase::Texto: return true;
        // A whole number written as a real is stored as an integer: not as it stands.
        case Clase::Clave:
        case Clase::Entero:
        case Clase::Fecha:
        case Clase::FechaTrabajo: return false;
        }
    }
    if (tipo == SQLITE_TEXT) {
        if (c.clase == Clase::Texto && sqlite3_value_bytes(v) <= c.largo)
            return true;
        // Any other form of a date is stored rewritten, not as it stands.
        if (c.clase == Clase::Fecha)
            return esFechaGuardada(textoDe(v));
        if (c.clase == Clase::FechaTrabajo)
            return esFechaTrabajo(textoDe(v));
    }
    ValorCentral valor;
    return LeeValorTerminal(v, c, &valor).isEmpty() && valor.tipo == ValorCentral::Tipo::Original;
}

// The kinds of the columns named by the first argument of datos_terminal ("clase:largo,..."),
// read once per statement.
std::vector<Columna>* columnasDeLaFirma(sqlite3_context* contexto, sqlite3_value* firma)
{
    if (auto* columnas = static_cast<std::vector<Columna>*>(sqlite3_get_auxdata(contexto, 0)))
        return columnas;
    auto* columnas = new std::vector<Columna>;
    const QByteArrayView texto = textoDe(firma);
    for (const QByteArrayView parte : QByteArray(texto.toByteArray()).split(',')) {
        const qsizetype dos = parte.indexOf(':');
        columnas->push_back(Columna{"", Clase(parte.first(dos).toInt()), int(parte.sliced(dos + 1).toInt())});
    }
    sqlite3_set_auxdata(contexto, 0, columnas, [](void* p) { delete static_cast<std::vector<Columna>*>(p); });
    return static_cast<std::vector<Columna>*>(sqlite3_get_auxdata(contexto, 0));
}

// One call per row, not per value: the calls are what costs on thousands of rows.
void datosTerminal(sqlite3_context* contexto, int cuantos, sqlite3_value** argumentos)
{
    const std::optional<bool> tal = FilaTalCual(contexto, argumentos[0], argumentos + 1, cuantos - 1);
    if (!tal)
        sqlite3_result_error(contexto, "datos_terminal: la firma no corresponde a los valores", -1);
    else
        sqlite3_result_int(contexto, *tal);
}

} // namespace

std::optional<bool> FilaTalCual(sqlite3_context* contexto, sqlite3_value* firma, sqlite3_value** valores, int cuantos)
{
    const std::vector<Columna>* columnas = columnasDeLaFirma(contexto, firma);
    if (!columnas || int(columnas->size()) != cuantos)
        return std::nullopt;
    for (int i = 0; i < cuantos; ++i)
        if (!valorTalCual(valores[i], (*columnas)[i]))
            return false;
    return true;
}

void RegistraDatosTerminal(sqlite3* db)
{
    sqlite3_create_function_v2(db, "datos_terminal", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                               datosTerminal, nullptr, nullptr, nullptr);
}

void QuitaDatosTerminal(sqlite3* db)
{
    sqlite3_create_function_v2(db, "datos_terminal", -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

QString FirmaDatosTerminal(const QList<Columna>& columnas)
{
    QStringList firma;
    for (const Columna& c : columnas)
        firma << QStringLiteral("%1:%2").arg(int(c.clase)).arg(c.largo);
    return QLatin1Char('\'') + firma.join(QLatin1Char(',')) + QLatin1Char('\'');
}

QString DatosTerminal(const QList<Columna>& columnas, const QString& prefijo)
{
    QString llamada = QStringLiteral("datos_terminal(") + FirmaDatosTerminal(columnas);
    for (const Columna& c : columnas)
        llamada += QLatin1Char(',') + prefijo + QLatin1String(c.nombre);
    return llamada + QLatin1Char(')');
}

QString TextoValorTerminal(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QStringLiteral("NULL");
    case SQLITE_BLOB: return QStringLiteral("(datos binarios)");
    default: break;
    }
    constexpr int kLargo = 40;
    const QByteArrayView t = textoDe(v);
    const QString texto = QString::fromUtf8(t.first(std::min<qsizetype>(t.size(), kLargo * 4)));
    return texto.size() > kLargo ? texto.left(kLargo) + QStringLiteral("...") : texto;
}

} // namespace findia
