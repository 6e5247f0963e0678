/*
 * Shows every row of Funciones in a grid whose description and Estado check box can be edited. The
 * id and name columns stay locked, and new, delete, search, filter and navigation only report the
 * function as unavailable. The constructor builds the grid, then Form_Load and llenaGrid fill it
 * from Consulta(). Modify turns on edit mode. Accept runs guarda, which compares each grid row
 * with the recordset row of the same Id_Funcion and writes only the fields that differ, inside one
 * Guardado. After that the recordset is requeried, so the next save compares against what was
 * stored.
 */
#include "mainwindow/admin/frm_funciones.h"

#include "foundation/database/cls_ado.h"
#include "foundation/routines/zorva_funciones.h"
#include "mainwindow/admin/catalogo_fijo.h"
#include "foundation/database/guardado.h"
#include "platform/grid/grid.h"
#include "platform/ui/wait_cursor.h"

#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid columns are counted from 1 and row 0 holds the captions, so data rows run from 1.
constexpr int kColId = 1, kColNombre = 2, kColDescripcion = 3, kColEstado = 4;
constexpr int kLargoDescripcion = 90;

} // namespace

FrmFunciones::FrmFunciones(QWidget* parent) : DataEntryWindow(parent)
{
    setObjectName(QStringLiteral("FrmFunciones"));
    setWindowTitle(QStringLiteral("Funciones"));
    setTabla(QStringLiteral("Funciones"), QStringLiteral("Id_Funcion"), QString());

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* Label2 = new QLabel(QStringLiteral("Funciones disponibles"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    sprFunciones = new grid::Grid(Frame1);
    sprFunciones->setObjectName(QStringLiteral("sprFunciones"));
    sprFunciones->setColumnCount(4);
    const QStringList encabezados{QStringLiteral("Funcion ID"), QStringLiteral("Funcion"), QStringLiteral("Descripción"),
                                  QStringLiteral("Estado")};
    // The widths are indexed as c - 1, in the same order as encabezados.
    const double anchos[] = {8, 28, 42, 17};
    for (int c = kColId; c <= kColEstado; ++c) {
        sprFunciones->setText(0, c, encabezados.at(c - 1));
        sprFunciones->setColumnWidth(c, anchos[c - 1]);
    }
    sprFunciones->setColumnFormat(kColDescripcion, grid::CellFormat::text(kLargoDescripcion));
    sprFunciones->setColumnFormat(kColEstado, grid::CellFormat::checkBox(QStringLiteral("Activar Función")));
    sprFunciones->setColumnLocked(kColId, true);
    sprFunciones->setColumnLocked(kColNombre, true);
    // The underlying table counts columns from 0, so grid column c is table column c - 1.
    sprFunciones->table()->horizontalHeader()->setSectionResizeMode(kColDescripcion - 1, QHeaderView::Stretch);
    catalogo_fijo::TamanoMinimo(sprFunciones, 6);
    Label2->setBuddy(sprFunciones);

    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(Label2);
    marco->addWidget(sprFunciones, 1);
    (new QVBoxLayout(this))->addWidget(Frame1);

    // With the grid disabled the frame holds the focus, so that the window's keys reach it.
    Frame1->setFocusPolicy(Qt::StrongFocus);
    setPrimerCampo(Frame1);
    // On each activation, new and delete are disabled instead of the record count being shown.
    disconnect(&Formas(), &ClsFormas::activada, this, &FrmFunciones::muestraCuenta);
    connect(&Formas(), &ClsFormas::activada, this, &FrmFunciones::Form_Activate);

    // llenaGrid reads whatever Consulta() holds after Form_Load; a closed recordset leaves the
    // grid with no rows.
    Form_Load();
    llenaGrid();
}

// The rows in the order the database gives them; a null value shows as an empty cell.
void FrmFunciones::llenaGrid()
{
    // The grid is emptied first, so a closed query leaves no earlier rows behind.
    sprFunciones->setRowCount(0);
    const adodb::Recordset& funciones = Consulta();
    if (!funciones.isOpen())
        return;
    const int filas = funciones.recordCount();
    sprFunciones->setRowCount(filas);
    // Fields are found by name, so the grid's column order does not depend on the query's column
    // order; columnas[c - 1] feeds grid column c.
    const int columnas[] = {funciones.field(QStringLiteral("Id_Funcion")).index(),
                            funciones.field(QStringLiteral("Nombre")).index(),
                            funciones.field(QStringLiteral("Descripcion")).index(),
                            funciones.field(QStringLiteral("Estado")).index()};
    for (int r = 0; r < filas; ++r)
        for (int c = kColId; c <= kColEstado; ++c)
            sprFunciones->setValue(r + 1, c, funciones.cell(r, columnas[c - 1]));
}

void FrmFunciones::Form_Activate()
{
    catalogo_fijo::DeshabilitaNuevoYBorrar();
}

void FrmFunciones::BotonNuevoModificar(bool PbNuevo)
{
    ui::WaitCursor espera;
    if (PbNuevo) {
        catalogo_fijo::FuncionNoDisponible();
        return;
    }
    // A second Modify while already editing changes nothing.
    if (!Formas().Edicion())
        Formas().ModoEdicion(true);
}

void FrmFunciones::BotonBorrar() { catalogo_fijo::FuncionNoDisponible(); }
void FrmFunciones::BotonBuscar() { catalogo_fijo::FuncionNoDisponible(); }
void FrmFunciones::BotonFiltro() { catalogo_fijo::FuncionNoDisponible(); }
void FrmFunciones::BotonPrimerRegistro() { catalogo_fijo::FuncionNoDisponible(); }
void FrmFunciones::BotonRegistroAnterior() { catalogo_fijo::FuncionNoDisponible(); }
void FrmFunciones::BotonRegistroSiguiente() { catalogo_fijo::FuncionNoDisponible(); }
void FrmFunciones::BotonUltimoRegistro() { catalogo_fijo::FuncionNoDisponible(); }

void FrmFunciones::BotonAceptar()
{
    if (!Formas().Edicion())
        return;
    ui::WaitCursor espera;
    // A refused save keeps edit mode on, so the user can correct the rows or cancel.
    if (!guarda())
        return;
    Formas().ModoEdicion(false);
    catalogo_fijo::DeshabilitaNuevoYBorrar();
    // The grid is not refilled here; it already holds what was just written, and the requeried
    // recordset is what the next guarda compares with.
    Consulta().requery();
    sprFunciones->setEnabled(false);
    Frame1->setEnabled(true);
    Frame1->setFocus();
}

// Only what the user changed is written, in the grid's order, in one transaction; the first
// refused update undoes the others. A switch stored as something else than 0 or 1 shows ticked and
// stays as stored until it is switched.
bool FrmFunciones::guarda()
{
    // What is stored, by key, as the grid was filled from it.
    const adodb::Recordset& funciones = Consulta();
    // Maps each stored id to its recordset row. A repeated id keeps its last row, because insert
    // replaces the earlier one.
    QHash<qlonglong, int> filaGuardada;
    const int colEstado = funciones.field(QStringLiteral("Estado")).index();
    const int colDescripcion = funciones.field(QStringLiteral("Descripcion")).index();
    const int colId = funciones.field(QStringLiteral("Id_Funcion")).index();
    for (int r = 0; r < funciones.recordCount(); ++r)
        filaGuardada.insert(funciones.cell(r, colId).toLongLong(), r);

    Guardado guardado;
    const int ultima = sprFunciones->lastDataRow();
    for (int i = 1; i <= ultima; ++i) {
        bool esNumero = false;
        // A row whose id cell is not a number is skipped.
        const qlonglong id = sprFunciones->text(i, kColId).toLongLong(&esNumero);
        if (!esNumero)
            continue;
        // An id missing from the recordset gives -1, and then both Estado and Descripcion are
        // written for it.
        const int guardada = filaGuardada.value(id, -1);
        // A cleared or empty state cell is stored as 0.
        const qlonglong estado = sprFunciones->value(i, kColEstado).toLongLong() != 0 ? 1 : 0;
        const QString descripcion = sprFunciones->text(i, kColDescripcion);
        QStringList cambios;
        // Both sides are reduced to 0 or 1 before comparing. For example, a stored 5 with the box
        // ticked gives 1 against 1, so nothing is written; unticking it gives "Estado=0".
        if (guardada < 0 || (funciones.cell(guardada, colEstado).toLongLong() != 0 ? 1 : 0) != estado)
            cambios << QStringLiteral("Estado=") + QString::number(estado);
        // The description is quoted with its apostrophes doubled; "O'Brien" becomes 'O''Brien'.
        if (guardada < 0 || adodb::valueText(funciones.cell(guardada, colDescripcion)) != descripcion)
            cambios << QStringLiteral("Descripcion='") + DuplicaComillas(descripcion) + QLatin1Char('\'');
        if (cambios.isEmpty())
            continue;
        if (!g_ClsAdo().Modificar(Consulta(), QStringLiteral("Funciones"), cambios.join(QLatin1Char(',')),
                                  QStringLiteral("Id_Funcion=") + QString::number(id), false)) {
            guardado.cancela(false);
            return false;
        }
    }
    // The result of termina is what the accept sees as success or failure.
    return guardado.termina();
}

// The grid shows the stored switches again; it stays usable in browse mode, and nothing changed
// there is stored until a modify and an accept.
void FrmFunciones::BotonCancelar()
{
    if (!Formas().Edicion())
        return;
    Formas().ModoEdicion(false);
    catalogo_fijo::DeshabilitaNuevoYBorrar();
    // The requery must come before llenaGrid, so the refill shows what the database holds now.
    Consulta().requery();
    llenaGrid();
    sprFunciones->setEnabled(true);
    Frame1->setEnabled(true);
}
