// Two stations on the staff windows' lists (an employee's groups and costs, a group's rights): the
// window's station saves over what the other (the test's own connection) stored since it read them.
#include "foundation/database/cls_ado.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "tests/foundation/forms/typing.h"
#include "tests/mainwindow/admin/empleados_fixture.h"
#include "tests/mainwindow/grid_user.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

namespace {

const QString kCambiado = QStringLiteral("El registro fue borrado o modificado por otro usuario");

// A list of the last record of a window: its members named A and B stored, C and D not.
struct Lista {
    const char* nombre;
    const char* item;
    const char* ventana;
    const char* disponibles;
    const char* asignadas;
    const char* agregar;
    const char* quitar;
    const char* miembros[4];
    // {id} of the record, {m} a member's name.
    const char* inserta;
    const char* borra;
    const char* lee;  // the members' names, in order
    // What another station deletes that the member {m} added here needs: the group or department
    // it names, or the group whose rights these are.
    const char* borraNombrado;
};

const Lista kListas[] = {
    {"EmployeeGroups", "mnuUtlAdUsr", "FrmUsuarios", "sprGrupos", "sprGruposXUsuario", "cmdAgregar", "cmdQuitar",
     {"BARRA", "CAJA", "PATIO", "JEFES"},
     "INSERT INTO EmpleadosXGrupo (ID_Empleado, ID_Grupo_Trabajo) SELECT {id}, ID_Grupo_Trabajo FROM Grupo_Trabajo "
     "WHERE Nombre_Grupo_Trabajo='{m}'",
     "DELETE FROM EmpleadosXGrupo WHERE ID_Empleado={id} AND ID_Grupo_Trabajo IN (SELECT ID_Grupo_Trabajo FROM "
     "Grupo_Trabajo WHERE Nombre_Grupo_Trabajo='{m}')",
     "SELECT Nombre_Grupo_Trabajo FROM EmpleadosXGrupo JOIN Grupo_Trabajo USING (ID_Grupo_Trabajo) "
     "WHERE ID_Empleado={id} AND Nombre_Grupo_Trabajo<>'MESEROS' ORDER BY 1",
     "DELETE FROM Grupo_Trabajo WHERE Nombre_Grupo_Trabajo='{m}'"},
    {"EmployeeCosts", "mnuUtlAdUsr", "FrmUsuarios", "sprDepartamentos", "sprDepartamentosXUsuario", "cmdAgregarDep",
     "cmdRetDep", {"BARRA", "COCINA", "BODEGA", "PATIO"},
     "INSERT INTO CostosXEmpleado (ID_Empleado, ID_Departamento, Costo_Hora) SELECT {id}, ID_Departamento, 7 FROM "
     "Departamentos WHERE Nombre='{m}'",
     "DELETE FROM CostosXEmpleado WHERE ID_Empleado={id} AND ID_Departamento IN (SELECT ID_Departamento FROM "
     "Departamentos WHERE Nombre='{m}')",
     "SELECT Nombre FROM CostosXEmpleado JOIN Departamentos USING (ID_Departamento) WHERE ID_Empleado={id} ORDER BY 1",
     "DELETE FROM Departamentos WHERE Nombre='{m}'"},
    {"GroupRights", "mnuUtlAdFunxgrp", "FrmFunXGrupo", "sprFunciones", "sprFuncionesXGrupo", "cmdAgregar",
     "cmdQuitar", {"MENU", "REPORTES", "CORTESIAS", "SUBMENU"},
     "INSERT INTO PermisosXGrupo_Trabajo (ID_Grupo_Trabajo, ID_Permiso) SELECT {id}, ID_Permiso FROM Permisos "
     "WHERE Nombre_Permiso='{m}'",
     "DELETE FROM PermisosXGrupo_Trabajo WHERE ID_Grupo_Trabajo={id} AND ID_Permiso IN (SELECT ID_Permiso FROM "
     "Permisos WHERE Nombre_Permiso='{m}')",
     "SELECT Nombre_Permiso FROM PermisosXGrupo_Trabajo JOIN Permisos USING (ID_Permiso) WHERE ID_Grupo_Trabajo={id} "
     "ORDER BY 1",
     "DELETE FROM Grupo_Trabajo WHERE ID_Grupo_Trabajo={id}"},
};

void PrintTo(const Lista& l, std::ostream* out)
{
    *out << l.nombre;
}

class ListasEmpleadosTest : public EmpleadosDb, public ::testing::WithParamInterface<Lista> {
protected:
    void SetUp() override
    {
        EmpleadosDb::SetUp();
        for (const char* grupo : {"BARRA", "CAJA", "PATIO"})
            addGroup(QLatin1String(grupo), true, {});
        db.execute(QStringLiteral("INSERT INTO Departamentos (Nombre, Activo) VALUES ('BODEGA', 1), ('PATIO', 1)"));
        addEmployee(3, QStringLiteral("MESERO1"), QStringLiteral("MESERO1"));
        db.execute(QStringLiteral("UPDATE Empleado SET Apellido_Paterno='Soto', Apellido_Materno='Gil' WHERE ID_Empleado=3"));
        // The last group, and the last employee, are the records the windows show at End.
        turno = addGroup(QStringLiteral("TURNO"), true, {});
    }
    bool esGrupo() const { return QLatin1String(GetParam().ventana) == QLatin1String("FrmFunXGrupo"); }
    QString sql(const char* texto, const char* miembro = "") const
    {
        return QString::fromUtf8(texto)
            .replace(QLatin1String("{id}"), QString::number(esGrupo() ? turno : 3))
            .replace(QLatin1String("{m}"), QLatin1String(miembro));
    }
    // A and B stored, nothing else; employee 3 stays a waiter, since a save needs a group.
    void prepara()
    {
        db.execute(QStringLiteral("DELETE FROM EmpleadosXGrupo WHERE ID_Empleado=3; "
                                  "DELETE FROM CostosXEmpleado WHERE ID_Empleado=3; "
                                  "DELETE FROM PermisosXGrupo_Trabajo WHERE ID_Grupo_Trabajo=%1")
                       .arg(turno));
        join(3, grupoMeseros);
        for (int i = 0; i < 2; ++i)
            db.execute(sql(GetParam().inserta, GetParam().miembros[i]));
    }
    void abreVentana()
    {
        if (!main) {
            openMain(1);
            ASSERT_TRUE(muestraActiva(main));
        }
        main->menuItem(QLatin1String(GetParam().item))->trigger();
        auto* abierta = qobject_cast<DataEntryWindow*>(WindowRegistry::find(QLatin1String(GetParam().ventana)));
        ASSERT_NE(abierta, nullptr);
        abierta->findChild<grid::Grid*>(QLatin1String(GetParam().disponibles))->setFocus();
        abierta->activateWindow();
        // The last record.
        pulsa(Qt::Key_End);
        abiertaAhora = abierta;
    }
    void mueveMiembro(const char* grid, const char* nombre, const char* boton)
    {
        grid::Grid* g = abiertaAhora->findChild<grid::Grid*>(QLatin1String(grid));
        const int fila = int(columna(g, 2).indexOf(QLatin1String(nombre))) + 1;
        ASSERT_GT(fila, 0) << nombre;
        clickCell(g, fila, 2);
        abiertaAhora->findChild<QPushButton*>(QLatin1String(boton))->click();
    }
    QStringList guardados() { return columnaSql(sql(GetParam().lee)); }
    QStringList columnaSql(const QString& consulta)
    {
        QStringList out;
        const adodb::Recordset rs = db.execute(consulta);
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.cell(r, 0).toString();
        return out;
    }

    int turno = 0;
    DataEntryWindow* abiertaAhora = nullptr;
};

TEST_P(ListasEmpleadosTest, ASaveWritesOnlyWhatItChangedAndOnlyOverWhatItRead)
{
    const Lista& l = GetParam();
    // By index into the list's members: A=0, B=1, C=2, D=3; -1 for none.
    const struct {
        const char* nombre;
        bool antesDeModificar;
        int otraAgrega;
        int otraQuita;
        int agrega;
        int quita;
        bool rechazado;
        QList<int> quedan;
    } casos[] = {
        {"both add, different rows", false, 2, -1, 3, -1, true, {0, 1, 2}},
        {"both add the same row", false, 2, -1, 2, -1, true, {0, 1, 2}},
        {"each removes a different row", false, -1, 0, -1, 1, false, {}},
        {"both remove the same row", false, -1, 1, -1, 1, true, {0}},
        {"the other adds, this removes", false, 2, -1, -1, 0, false, {1, 2}},
        {"the other removes, this adds", false, -1, 0, 3, -1, true, {1}},
        {"added before the change began: shown, then kept", true, 2, -1, 3, -1, false, {0, 1, 2, 3}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (abiertaAhora) {
            abiertaAhora->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        prepara();
        abreVentana();
        ASSERT_NE(abiertaAhora, nullptr);
        const auto otra = [&] {
            if (caso.otraAgrega >= 0)
                db.execute(sql(l.inserta, l.miembros[caso.otraAgrega]));
            if (caso.otraQuita >= 0)
                db.execute(sql(l.borra, l.miembros[caso.otraQuita]));
        };
        if (caso.antesDeModificar)
            otra();
        pulsa(Qt::Key_F6);
        ASSERT_TRUE(abiertaAhora->Formas().Edicion());
        if (!caso.antesDeModificar)
            otra();
        if (caso.agrega >= 0)
            mueveMiembro(l.disponibles, l.miembros[caso.agrega], l.agregar);
        if (caso.quita >= 0)
            mueveMiembro(l.asignadas, l.miembros[caso.quita], l.quitar);
        boxes.clear();
        pulsa(Qt::Key_F5);
        if (caso.rechazado) {
            EXPECT_EQ(boxes.texts(), QStringList{kCambiado});
            EXPECT_TRUE(abiertaAhora->Formas().Edicion());
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(abiertaAhora->Formas().Edicion());
        }
        QStringList quedan;
        for (int i : caso.quedan)
            quedan << QLatin1String(l.miembros[i]);
        quedan.sort();
        EXPECT_EQ(guardados(), quedan);
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        if (abiertaAhora->Formas().Edicion())
            pulsa(Qt::Key_Escape);
    }
}

// The list read empty, so only the insert can find out: what the member added here needs is
// deleted at the other station before the save. Said in the house's words; the edit stays.
TEST_P(ListasEmpleadosTest, AddingWhatAnotherStationDeletedMeanwhileIsSaidAndTheEditStays)
{
    const Lista& l = GetParam();
    prepara();
    for (int i = 0; i < 2; ++i)
        db.execute(sql(l.borra, l.miembros[i]));
    abreVentana();
    ASSERT_NE(abiertaAhora, nullptr);
    pulsa(Qt::Key_F6);
    ASSERT_TRUE(abiertaAhora->Formas().Edicion());
    mueveMiembro(l.disponibles, l.miembros[2], l.agregar);
    db.execute(sql(l.borraNombrado, l.miembros[2]));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{kCambiado});
    EXPECT_TRUE(abiertaAhora->Formas().Edicion());
    EXPECT_EQ(columna(abiertaAhora->findChild<grid::Grid*>(QLatin1String(l.asignadas)), 2).filter(QLatin1String(l.miembros[2])),
              QStringList{QLatin1String(l.miembros[2])});
    EXPECT_TRUE(guardados().isEmpty());
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Listas, ListasEmpleadosTest, ::testing::ValuesIn(kListas),
                         [](const ::testing::TestParamInfo<Lista>& info) { return std::string(info.param.nombre); });

// An employee's groups, from two stations that each take away one of his last two: each removal
// holds against what its station read, but together they would leave him no group. The save that
// would leave him none is refused with the window's own message once its transaction has been
// rolled back, and keeps its edit.
class UltimoGrupoTest : public ListasEmpleadosTest {};

TEST_P(UltimoGrupoTest, TwoStationsNeverLeaveAnEmployeeWithoutAGroup)
{
    const Lista& l = GetParam();
    prepara();
    db.execute(sql(l.borra, "BARRA"));
    abreVentana();
    ASSERT_NE(abiertaAhora, nullptr);
    pulsa(Qt::Key_F6);
    db.execute(QStringLiteral("DELETE FROM EmpleadosXGrupo WHERE ID_Empleado=3 AND ID_Grupo_Trabajo=%1").arg(grupoMeseros));
    mueveMiembro(l.asignadas, "CAJA", l.quitar);
    boxes.clear();
    QList<bool> enTransaccion;
    boxes.setWitness([&](const ui::Box&) { enTransaccion << g_ClsAdo().conexion().inTransaction(); });
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El usuario debe de tener al menos un grupo asociado.")});
    EXPECT_EQ(enTransaccion, QList<bool>{false});
    EXPECT_TRUE(abiertaAhora->Formas().Edicion());
    EXPECT_EQ(columnaSql(QStringLiteral("SELECT Nombre_Grupo_Trabajo FROM EmpleadosXGrupo JOIN Grupo_Trabajo "
                                        "USING (ID_Grupo_Trabajo) WHERE ID_Empleado=3")),
              QStringList{QStringLiteral("CAJA")});
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    boxes.setWitness(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Grupos, UltimoGrupoTest, ::testing::Values(kListas[0]),
                         [](const ::testing::TestParamInfo<Lista>& info) { return std::string(info.param.nombre); });

} // namespace
