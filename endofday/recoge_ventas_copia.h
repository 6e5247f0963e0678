#pragma once

#include <QList>
#include <QString>
#include <QStringList>


namespace findia {

// A sales row of a terminal copy that the central database did not take.
struct FilaRechazada {
    QString tabla;
    QString clave;   // the key's values joined by "/"
    QString motivo;
};

struct CuentaTablaRecogida {
    QString tabla;
    int insertadas = 0;
    int actualizadas = 0;
    int rechazadas = 0;
    int yaCentrales = 0;   // left as they are: the same sale already central (a kept copy tried again)
};

struct RecogidaTerminal {
    QString terminal;
    QList<CuentaTablaRecogida> tablas;   // the seven sales tables, in the order collected
    QList<FilaRechazada> rechazadas;
    // The central accounts ("order/account") that some refused item of the copy belongs to: their
    // totals count items that the reports lack.
    QStringList cuentasPendientes;
    QString copiaGuardada;               // the fetched copy kept aside when rows were refused

    // "CAJA1 filas rechazadas: ProductosXCuenta 3125, ImpuestosXCuenta 3125/1"; empty when none.
    QString textoRechazos() const;
    // The refused rows grouped by table and reason, in the order first met, each with its count and
    // first keys: "ProductosXCuenta 121, 122, 123, 124, 125 y 223 más (228 filas: la clave es de otra venta)".
    QStringList gruposRechazos() const;
};

enum class ModoRecogida {
    // The terminal's fetched copy: a key that the same sale holds centrally takes the copy's values.
    Terminal,
    // A copy kept aside on an earlier day, tried again: only what is not central yet is taken; a
    // sale already central is left as it is (what came later, from the terminal or the reports,
    // is never undone by an older copy).
    Reintento,
};

struct OpcionesRecogida {
    ModoRecogida modo = ModoRecogida::Terminal;
    qint64 idCorrida = 0;   // the run that keeps the copy aside, for the record of kept copies
};

// Brings every row of the seven sales tables of a terminal's fetched copy (rutaCopia, only read)
// into the central database on the gateway's connection, all or nothing (a savepoint inside the
// caller's transaction, or a transaction of its own): a new key is inserted, a key that the same
// sale holds centrally is updated, and a key that another sale holds is refused together with the
// rows that hang on it (an order is the same sale when its working date and opening time match
// and it came from the same terminal, idTerminal, which each order collected records; an item or
// payment when it belongs to that order; an account, courtesy, tax or modifier when its order or
// item was taken). A row whose key, amount, date, flag or text cannot be read as its central
// column takes it (valores_terminal.h) is refused too, and so is one that the central database
// refuses. No row is read before the copy is known whole (copia_ventas.h): a copy that is not
// writes nothing. Refused rows are logged one by one; in the Terminal mode the copy is then kept
// aside under the closing date's name (fechaCierre, "ddmmyyyy") and recorded as waiting
// (copias_guardadas.h), in the same unit of work.
// A failure undoes every row and raises: FallaPaso for the copy (it cannot be read, also where a
// statement of the central connection read it, or kept aside), adodb::ComError for the central
// database, or what a failure point threw.
RecogidaTerminal RecogeVentasCopia(const QString& nombreTerminal, qint64 idTerminal, const QString& rutaCopia,
                                   const QString& fechaCierre, const OpcionesRecogida& opciones = {});

} // namespace findia
