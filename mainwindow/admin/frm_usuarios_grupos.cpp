// The lower half of the employees window: the work groups and the departments with their hourly
// cost, and the two buttons that act at once on the shown employee.
#include "mainwindow/admin/frm_usuarios.h"
#include "foundation/cipher/contrasena.h"
#include "foundation/database/cls_ado.h"
#include "foundation/routines/zorva_funciones.h"
#include "mainwindow/admin/frm_contrasena.h"
#include "mainwindow/login_state.h"
#include "platform/decimal/decimal.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_fill.h"
#include "platform/keys/key_file_error.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Grid columns count from 1, with row 0 holding the titles; the cost column exists only in
// sprDepartamentosXUsuario.
constexpr int kColumnaId = 1;
constexpr int kColumnaNombre = 2;
constexpr int kColumnaCosto = 3;

grid::Grid* creaGrid(QWidget* parent, const QString& nombre, const QStringList& titulos)
{
    auto* spr = new grid::Grid(parent);
    spr->setObjectName(nombre);
    spr->setColumnCount(titulos.size());
    // Each title goes into row 0 and its column is locked; CreaGrids unlocks only the cost column.
    for (int c = 1; c <= titulos.size(); ++c) {
        spr->setText(0, c, titulos[c - 1]);
        spr->setColumnLocked(c, true);
    }
    spr->setColumnWidth(kColumnaId, 7);
    spr->setColumnWidth(kColumnaNombre, 16);
    spr->setRowHeaderVisible(false);
    spr->setSelectionMode(grid::SelectionMode::SingleRow);
    // The name takes whatever width the grid has.
    spr->table()->horizontalHeader()->setSectionResizeMode(kColumnaNombre - 1, QHeaderView::Stretch);
    spr->table()->verticalHeader()->setDefaultSectionSize(spr->fontMetrics().height() + 8);
    spr->setMinimumSize(spr->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24, 150);
    return spr;
}

QPushButton* flecha(QWidget* parent, const QString& nombre, const QString& texto, const QString& ayuda = QString())
{
    auto* boton = new QPushButton(texto, parent);
    boton->setObjectName(nombre);
    boton->setToolTip(ayuda);
    // Fixed to the width of "MMM", so every arrow button has the same narrow size; the department
    // arrows get no tooltip.
    boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("MMM")));
    return boton;
}

// True only when the whole text parses as a 64-bit integer: "12" passes, while "", "1.5" and "12a"
// do not. Ids are checked with it before they are spliced into SQL or converted.
bool esEntero(const QString& texto)
{
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

} // namespace

void FrmUsuarios::CreaGrids()
{
    const char* titulos[] = {"Permisos disponibles", "Permisos asignados", "Departamentos disponibles",
                             "Departamentos asignados"};
    for (int i = 0; i < 4; ++i) {
        // Label14 to Label17 follow the 13 captions; Acomoda puts lblGrupos 0 and 1 over the
        // groups and 2 and 3 over the departments.
        lblGrupos[i] = new QLabel(QString::fromUtf8(titulos[i]), this);
        lblGrupos[i]->setObjectName(QStringLiteral("Label%1").arg(14 + i));
    }
    const QStringList grupo{QStringLiteral("Grupo ID"), QStringLiteral("Grupo")};
    sprGrupos = creaGrid(this, QStringLiteral("sprGrupos"), grupo);
    cmdAgregar = flecha(this, QStringLiteral("cmdAgregar"), QStringLiteral(">"), QStringLiteral("Adignar un grupo al usuario"));
    cmdQuitar = flecha(this, QStringLiteral("cmdQuitar"), QStringLiteral("<"), QStringLiteral("Quitar un grupo al usuario"));
    sprGruposXUsuario = creaGrid(this, QStringLiteral("sprGruposXUsuario"), grupo);

    sprDepartamentos = creaGrid(this, QStringLiteral("sprDepartamentos"),
                                {QStringLiteral("Dep. ID"), QStringLiteral("Departamento")});
    cmdAgregarDep = flecha(this, QStringLiteral("cmdAgregarDep"), QStringLiteral(">"));
    cmdRetDep = flecha(this, QStringLiteral("cmdRetDep"), QStringLiteral("<"));
    sprDepartamentosXUsuario = creaGrid(this, QStringLiteral("sprDepartamentosXUsuario"),
                                        {QStringLiteral("Dep. ID"), QStringLiteral("Departamento"), QStringLiteral("Costo")});
    // The hourly cost is typed here.
    sprDepartamentosXUsuario->setColumnFormat(kColumnaCosto, grid::CellFormat::number(2, -9999999.99, 9999999.99));
    // The cost is the one unlocked column of the four grids, two decimals between -9999999.99 and
    // 9999999.99; the grid grows by half again to fit it, 24 zero widths becoming 36.
    sprDepartamentosXUsuario->setColumnLocked(kColumnaCosto, false);
    sprDepartamentosXUsuario->setColumnWidth(kColumnaCosto, 11);
    sprDepartamentosXUsuario->setMinimumWidth(sprDepartamentosXUsuario->minimumWidth() * 3 / 2);

    cmdBorrarTarjeta = new QPushButton(QStringLiteral("Borrar Tarjeta"), this);
    cmdBorrarTarjeta->setObjectName(QStringLiteral("cmdBorrarTarjeta"));

    connect(cmdAgregar, &QPushButton::clicked, this, &FrmUsuarios::cmdAgregar_Click);
    connect(cmdQuitar, &QPushButton::clicked, this, &FrmUsuarios::cmdQuitar_Click);
    connect(cmdAgregarDep, &QPushButton::clicked, this, &FrmUsuarios::cmdAgregarDep_Click);
    connect(cmdRetDep, &QPushButton::clicked, this, &FrmUsuarios::cmdRetDep_Click);
    connect(cmdBorrarTarjeta, &QPushButton::clicked, this, &FrmUsuarios::cmdBorrarTarjeta_Click);
}

// Groups whose name holds "ADMIN" exist only for the administrators of users.
QString FrmUsuarios::FiltroAdmin() const
{
    // It begins with AND because lblId_Change appends it after a WHERE; PreparaGridsNuevo writes
    // its own WHERE instead, since its query has none.
    return g_bAdminUsuarios ? QString() : QStringLiteral(" AND Nombre_Grupo_Trabajo NOT LIKE '%ADMIN%' ");
}

QString FrmUsuarios::GruposAdmin()
{
    // The subquery that ListaGrupos excludes for a non-administrator.
    return QStringLiteral("SELECT ID_Grupo_Trabajo FROM Grupo_Trabajo WHERE Nombre_Grupo_Trabajo LIKE '%ADMIN%'");
}

void FrmUsuarios::LlenaGrid(grid::Grid* spr, const QString& consulta)
{
    adodb::Recordset filas;
    // Emptied first, so a query that fails leaves the grid empty rather than still showing the
    // previous employee.
    spr->setRowCount(0);
    if (g_ClsAdo().Establece_consulta(filas, consulta, 3, 3, 1))
        grid::fillFromRecordset(*spr, filas, {.keepDesignColumns = true});
}

void FrmUsuarios::lblId_Change()
{
    const QString id = lblId->text();
    if (!esEntero(id)) {
        // No employee left to show: nothing may still show the one that was deleted.
        for (grid::Grid* spr : {sprGrupos, sprGruposXUsuario, sprDepartamentos, sprDepartamentosXUsuario})
            spr->setRowCount(0);
        m_gruposLeidos = StoredList();
        m_costosLeidos = StoredList();
        return;
    }
    // Read before the rows shown: a row stored between the two reads is then refused as changed,
    // never deleted unseen.
    m_gruposLeidos = ListaGrupos(id);
    m_gruposLeidos.read();
    m_costosLeidos = ListaCostos(id);
    m_costosLeidos.read();
    // The assigned and available group queries apply FiltroAdmin, the same rule ListaGrupos
    // applies, so hidden ADMIN memberships appear neither in the grid nor in the read list.
    LlenaGrid(sprGruposXUsuario,
              QStringLiteral("SELECT Grupo_Trabajo.ID_Grupo_Trabajo,Nombre_Grupo_Trabajo FROM Grupo_Trabajo,EmpleadosXGrupo ")
                  + QStringLiteral("WHERE Grupo_Trabajo.ID_Grupo_Trabajo=EmpleadosXGrupo.ID_Grupo_Trabajo ")
                  + QStringLiteral("AND ID_Empleado=") + id + FiltroAdmin());
    LlenaGrid(sprDepartamentosXUsuario,
              QStringLiteral("SELECT Id_Departamento,Nombre,Costo_Hora FROM Vw_DepartamentosXEmpleado ")
                  + QStringLiteral("WHERE ID_Empleado=") + id);
    // Available means not assigned to this employee, so each group shown appears in only one of
    // the two grids.
    LlenaGrid(sprGrupos, QStringLiteral("SELECT ID_Grupo_Trabajo, Nombre_Grupo_Trabajo FROM Grupo_Trabajo ")
                             + QStringLiteral("WHERE ID_Grupo_Trabajo NOT IN (SELECT ID_Grupo_Trabajo FROM EmpleadosXGrupo WHERE ID_Empleado=")
                             + id + QStringLiteral(")") + FiltroAdmin());
    LlenaGrid(sprDepartamentos, QStringLiteral("SELECT ID_Departamento, Nombre FROM Departamentos ")
                                    + QStringLiteral("WHERE ID_Departamento NOT IN (SELECT ID_Departamento FROM Vw_DepartamentosxEmpleado WHERE ID_Empleado=")
                                    + id + QStringLiteral(")"));
}

void FrmUsuarios::PreparaGridsNuevo()
{
    // A new employee has no id yet, so nothing is excluded except the ADMIN groups for a
    // non-administrator; the read lists are left alone, and EscribeGrupos and EscribeCostos
    // replace them once the id exists.
    QString grupos = QStringLiteral("SELECT ID_Grupo_Trabajo, Nombre_Grupo_Trabajo FROM Grupo_Trabajo ");
    if (!g_bAdminUsuarios)
        grupos += QStringLiteral("WHERE Nombre_Grupo_Trabajo NOT LIKE '%ADMIN%' ");
    LlenaGrid(sprGrupos, grupos);
    sprGruposXUsuario->setRowCount(0);
    LlenaGrid(sprDepartamentos, QStringLiteral("SELECT ID_Departamento, Nombre FROM Departamentos "));
    sprDepartamentosXUsuario->setRowCount(0);
}

// Moves the active row of one grid to the bottom of the other; a department arrives costing 0.
void FrmUsuarios::Mueve(grid::Grid* origen, grid::Grid* destino, bool conCosto)
{
    if (origen->rowCount() < 1)
        return;
    // The active row is clamped to 1..rowCount: an active row of 0 takes row 1, and 9 in a grid of
    // 5 takes row 5.
    const int r = qBound(1, origen->activeRow(), origen->rowCount());
    const QString id = origen->text(r, kColumnaId);
    const QString nombre = origen->text(r, kColumnaNombre);
    origen->deleteRows(r);
    // After row 3 of 5 is deleted, the former row 4 becomes the active row 3; when the last row is
    // deleted, the active cell is left as the grid sets it.
    if (origen->rowCount() >= r)
        origen->setActiveCell(r, kColumnaNombre);
    // A row with a blank id or name is dropped from the origin, not copied.
    if (id.isEmpty() || nombre.isEmpty())
        return;
    const int nueva = destino->rowCount() + 1;
    destino->setRowCount(nueva);
    destino->setText(nueva, kColumnaId, id);
    destino->setText(nueva, kColumnaNombre, nombre);
    // Only cmdAgregarDep passes conCosto, so a department taken back loses its cost and starts at
    // 0 when assigned again.
    if (conCosto)
        destino->setValue(nueva, kColumnaCosto, 0);
}

void FrmUsuarios::cmdAgregar_Click()
{
    Mueve(sprGrupos, sprGruposXUsuario, false);
}

void FrmUsuarios::cmdQuitar_Click()
{
    Mueve(sprGruposXUsuario, sprGrupos, false);
}

void FrmUsuarios::cmdAgregarDep_Click()
{
    Mueve(sprDepartamentos, sprDepartamentosXUsuario, true);
}

void FrmUsuarios::cmdRetDep_Click()
{
    Mueve(sprDepartamentosXUsuario, sprDepartamentos, false);
}

// A cost still being typed counts: the open cell's text is written into the grid first. The editor
// stays open, since the key that saves may still be on its way to it.
void FrmUsuarios::ConfirmaCeldas()
{
    sprDepartamentosXUsuario->commitEdit(false);
}

bool FrmUsuarios::CostosValidos()
{
    ConfirmaCeldas();
    grid::Grid* spr = sprDepartamentosXUsuario;
    for (int r = 1; r <= spr->lastDataRow(); ++r) {
        // The first row whose cost reads as null stops the save, with a message naming its
        // department.
        if (spr->value(r, kColumnaCosto).isNull()) {
            ui::msgBox(QStringLiteral("El costo por hora del departamento ") + spr->text(r, kColumnaNombre)
                           + QStringLiteral(" no es válido"),
                       ui::Exclamation, windowTitle());
            // Once the key that saves has been delivered: moving the focus into the grid now would
            // hand the same key to the grid as a new one.
            QTimer::singleShot(0, spr, [spr, r] {
                spr->setFocus(Qt::OtherFocusReason);
                // The cell to retype is the cost of that same row.
                spr->setActiveCell(r, kColumnaCosto);
            });
            return false;
        }
    }
    return true;
}

// A user without the right to administer users keeps the employee's "ADMIN" memberships, which he
// never saw.
StoredList FrmUsuarios::ListaGrupos(const QString& id) const
{
    // The employee's id fixes the rows, ID_Grupo_Trabajo keys each one, and there is no value
    // column; for a non-administrator the extra condition leaves ADMIN groups out of the list.
    return StoredList(QStringLiteral("EmpleadosXGrupo"), {{QStringLiteral("ID_Empleado"), id.toLongLong()}},
                      {QStringLiteral("ID_Grupo_Trabajo")}, {},
                      g_bAdminUsuarios ? QString() : QStringLiteral("ID_Grupo_Trabajo NOT IN (") + GruposAdmin() + QLatin1Char(')'));
}

StoredList FrmUsuarios::ListaCostos(const QString& id) const
{
    // Keyed by ID_Departamento, with Costo_Hora as the value column that EscribeCostos reads back
    // through readValue.
    return StoredList(QStringLiteral("CostosXEmpleado"), {{QStringLiteral("ID_Empleado"), id.toLongLong()}},
                      {QStringLiteral("ID_Departamento")}, {QStringLiteral("Costo_Hora")});
}

// Only the groups and costs added, changed or removed are written, over what the grids read.
bool FrmUsuarios::Escribe(StoredList& lista, const QList<QVariantList>& filas)
{
    // Done means saved; Missed gets StoredList's changed-elsewhere message; Refused, or any other
    // result, falls through to clear the connection's errors and report a failure.
    switch (lista.write(filas)) {
    case StoredList::Write::Done:
        return true;
    case StoredList::Write::Missed:
        StoredList::sayChangedElsewhere(windowTitle());
        return false;
    case StoredList::Write::Refused:
        break;
    }
    g_ClsAdo().conexion().errors().clear();
    ui::msgBox(QStringLiteral("No se pudieron guardar los cambios del registro"), ui::Critical, windowTitle());
    return false;
}

bool FrmUsuarios::EscribeGrupos(const QString& id)
{
    QList<QVariantList> filas;
    for (int r = 1; r <= sprGruposXUsuario->lastDataRow(); ++r) {
        const QString grupo = sprGruposXUsuario->text(r, kColumnaId);
        // Rows whose id is not an integer are skipped; each group becomes a one-value row.
        if (esEntero(grupo))
            filas.append(QVariantList{grupo.toLongLong()});
    }
    // A new employee's list is empty: nothing was read of it.
    if (bNuevo())
        m_gruposLeidos = ListaGrupos(id);
    // For an existing employee, the list compared with is the one lblId_Change read when he was
    // shown.
    return Escribe(m_gruposLeidos, filas);
}

// A cost left alone stays as stored; one typed is stored to the cent.
bool FrmUsuarios::EscribeCostos(const QString& id)
{
    // Built before the loop, since readValue below consults it.
    if (bNuevo())
        m_costosLeidos = ListaCostos(id);
    QList<QVariantList> filas;
    for (int r = 1; r <= sprDepartamentosXUsuario->lastDataRow(); ++r) {
        const QString departamento = sprDepartamentosXUsuario->text(r, kColumnaId);
        if (!esEntero(departamento))
            continue;
        const qlonglong clave = departamento.toLongLong();
        const QVariant costo = sprDepartamentosXUsuario->value(r, kColumnaCosto);
        const QVariant leido = m_costosLeidos.readValue({clave}, 0);
        // A cost equal to the stored one is written back as the stored QVariant, so the list sees
        // no change; any other is rounded to two decimals through text, so 12.3456 is written as
        // 12.35. A row with no stored cost is always written rounded.
        const bool igual = leido.isValid() && !leido.isNull() && leido.toDouble() == costo.toDouble();
        filas.append(QVariantList{clave, igual ? leido
                                   : QVariant(QString::fromStdString(decimal::roundedText(costo.toDouble(), 2)).toDouble())});
    }
    return Escribe(m_costosLeidos, filas);
}

void FrmUsuarios::cmdCambiar_Click()
{
    // Acts at once on the stored employee, outside any save; with no numeric id it does nothing.
    const QString id = lblId->text();
    if (!esEntero(id))
        return;
    QString contrasena;
    if (!PideContrasena(contrasena))
        return;
    QString cifrada;
    try {
        // A KeyFileError from enciphering shows its message, and nothing is stored.
        cifrada = CifraContrasena(contrasena);
    } catch (const KeyFileError& e) {
        ui::msgBox(e.message(), ui::Critical, windowTitle());
        return;
    }
    QString otro;
    try {
        // Looks for another employee with the same enciphered password; a found id refuses the
        // password, and a ComError during the lookup ends with the failure message.
        otro = BuscaValor(QStringLiteral("Empleado"), QStringLiteral("id_Empleado"),
                          QStringLiteral("Contraseña='") + DuplicaComillas(cifrada) + QStringLiteral("' AND ID_Empleado<>") + id);
    } catch (const adodb::ComError&) {
        ui::msgBox(QStringLiteral("Imposible cambiar la contraseña!"), ui::Critical);
        return;
    }
    if (!otro.isEmpty()) {
        ui::msgBox(QStringLiteral("Contraseña en uso por otro usuario, pruebe con otra contraseña"), ui::Information);
        return;
    }
    // The result of GuardaContrasenaEmpleado chooses between the success and failure messages.
    if (GuardaContrasenaEmpleado(id, cifrada))
        ui::msgBox(QStringLiteral("Contraseña cambiada"), ui::Information);
    else
        ui::msgBox(QStringLiteral("Imposible cambiar la contraseña!"), ui::Critical);
}

void FrmUsuarios::cmdBorrarTarjeta_Click()
{
    const QString id = lblId->text();
    adodb::Recordset ninguno;
    // An employee deleted by another station meanwhile has no card to clear.
    long filas = 0;
    // Short-circuits: a non-numeric id runs no update, and an update that changes no row, as for
    // an employee deleted elsewhere, counts as a failure just like an error.
    const bool borrada = esEntero(id)
        && g_ClsAdo().Modificar(ninguno, QStringLiteral("Empleado"), QStringLiteral("Num_Tarjeta=''"),
                                QStringLiteral("ID_Empleado=") + id, false, &filas)
        && filas > 0;
    // Errors are cleared on every path, so none from this update stay on the connection.
    g_ClsAdo().conexion().errors().clear();
    ui::msgBox(borrada ? QStringLiteral("Se ha borrado con exito!") : QStringLiteral("Imposible borrar tarjeta!"),
               ui::Information);
}
