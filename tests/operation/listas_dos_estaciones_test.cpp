// Two stations on one record's list of members: the window's station saves over what the other
// (the test's own connection) stored since the window read the list.
#include "catalog/ventanas_catalogo.h"
#include "foundation/database/cls_ado.h"
#include "operation/ventanas_operacion.h"
#include "platform/grid/grid.h"
#include "tests/foundation/forms/typing.h"
#include "tests/operation/operation_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Text of the only box a refused save shows in both tests here; every refused case expects exactly
// this one message.
const QString kCambiado = QStringLiteral("El registro fue borrado o modificado por otro usuario");

// A window whose record (key 1, named UNO) holds the members 1 and 2; 3 and 4 could be added.
struct Lista {
    // The menu item and window name passed to abre, and the object name of the grid that lists the
    // record's members.
    const char* item;
    const char* ventana;
    const char* rejilla;
    const char* registros;  // the record's table, its key column and its name column
    const char* llave;
    const char* nombre;
    const char* miembros;  // the members' table and its member column
    const char* miembro;
    const char* prepara;   // the record, and what its members may be
};

// Five windows, one per row. A prepara text may hold several statements split at ';', and prepara
// runs them one by one as INSERT OR IGNORE. Catalog rows such as Tipo_Modificador, Terminal and
// Impresora are never deleted between cases, so they are inserted once and ignored after that,
// while the record row itself is deleted and recreated every time.
const Lista kListas[] = {
    {"mnuOpGpoModificadores", "OpGpoModificadores", "sprModificadores", "Grupo_Modificadores",
     "ID_Grupo_Modificadores", "Nombre_Grupo_Modificadores", "TiposXGrupo_Modificadores", "ID_Tipo_Modificador",
     "INSERT INTO Tipo_Modificador VALUES (1, 'PAPAS', 'A', 10), (2, 'QUESO', 'A', 5), (3, 'CHILE', 'A', 1),"
     " (4, 'SAL', 'A', 0);"
     "INSERT INTO Grupo_Modificadores VALUES (1, 'UNO', 0, 1)"},
    {"mnuOpCortesias", "OpCortesia", "sprProductos", "Tipo_Cortesia", "ID_Tipo_Cortesia", "Nombre_Tipo_Cortesia",
     "ProductoXTipo_Cortesia", "ID_Producto",
     "INSERT INTO Tipo_Cortesia VALUES (1, 'UNO', 'P', 10, 5, 1, '2024-02-29 00:00:00', '2025-02-28 00:00:00', 1)"},
    {"mnuUtlConfGposImpresoras", "OpGpoImpresoras", "sprImpresoras", "Grupo_Impresoras", "ID_Grupo_Impresoras",
     "Nombre_Grupo_Impresoras", "ImpresorasXGrupo", "ID_Impresora",
     "INSERT INTO Terminal (ID_Terminal, Nombre_Terminal) VALUES (1, 'CAJA1');"
     "INSERT INTO Impresora (ID_Impresora, Nombre_Impresora, ID_Terminal, Redirigido) VALUES"
     " (1, 'COCINA', 1, 1), (2, 'BARRA', 1, 2), (3, 'CAJA', 1, 3), (4, 'PATIO', 1, 4);"
     "INSERT INTO Grupo_Impresoras VALUES (1, 'UNO')"},
    {"mnuOpGpoPromocional", "OpGpoPromocional", "sprProductos", "Grupo_Promocional", "ID_Grupo_Promocional",
     "Nombre_Gpo_Promocional", "Detalle_Gpo_Promocional", "ID_Producto",
     "INSERT INTO Grupo_Promocional VALUES (1, 'UNO')"},
    {"mnuOpGpoObsequios", "OpGpoObsequios", "sprProductos", "Grupo_Obsequios", "ID_Grupo_Obsequio",
     "Nombre_Gpo_Obsequio", "Detalle_Gpo_Obsequios", "ID_Producto", "INSERT INTO Grupo_Obsequios VALUES (1, 'UNO')"},
};

// Google Test finds this overload by argument-dependent lookup and uses it to print a parameter,
// so a failing case names its window instead of dumping the struct's pointers.
void PrintTo(const Lista& l, std::ostream* out)
{
    *out << l.ventana;
}

// One fixture for every window: each helper reads GetParam(), so the same test bodies run against
// each row of kListas with that row's own tables and controls.
class ListasDosEstacionesTest : public OperationDb, public ::testing::WithParamInterface<Lista> {
protected:
    // Adds GRUPOSMODIFICADORES to whatever the base fixture grants.
    QStringList permisos() const override
    {
        return OperationDb::permisos() + QStringList{QStringLiteral("GRUPOSMODIFICADORES")};
    }
    void registraVentanas() override
    {
        registraVentanasCatalogo();
        registraVentanasOperacion();
    }
    // {registros}, {llave}, {nombre}, {miembros}, {miembro} replaced by the window's own.
    QString sql(const char* texto) const
    {
        // Worked example: for the OpGpoImpresoras row, "SELECT {miembro} FROM {miembros} WHERE
        // {llave}=1" becomes "SELECT ID_Impresora FROM ImpresorasXGrupo WHERE
        // ID_Grupo_Impresoras=1".
        const Lista& l = GetParam();
        return QString::fromUtf8(texto)
            .replace(QLatin1String("{registros}"), QLatin1String(l.registros))
            .replace(QLatin1String("{llave}"), QLatin1String(l.llave))
            .replace(QLatin1String("{nombre}"), QLatin1String(l.nombre))
            .replace(QLatin1String("{miembros}"), QLatin1String(l.miembros))
            .replace(QLatin1String("{miembro}"), QLatin1String(l.miembro));
    }
    // Puts the window's record back to key 1, named UNO, with members 1 and 2. It runs at the
    // start of every case, so each case sees the same rows whatever the previous case saved or
    // refused.
    void prepara()
    {
        db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(GetParam().miembros));
        db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(GetParam().registros));
        // Products 1 to 4 back the lists whose members are products; OR IGNORE lets this run again
        // on every case without failing on rows that are already there.
        db.execute(QStringLiteral("INSERT OR IGNORE INTO Producto (ID_Producto, Nombre_Completo) VALUES "
                                  "(1, 'TACO'), (2, 'SOPA'), (3, 'FLAN'), (4, 'CAFE')"));
        for (QString sentencia : QString::fromUtf8(GetParam().prepara).split(QLatin1Char(';')))
            db.execute(sentencia.replace(QLatin1String("INSERT INTO"), QLatin1String("INSERT OR IGNORE INTO")));
        // Keys 1 and 2 under record 1, whatever the window; every case's expected list starts from
        // these.
        db.execute(sql("INSERT INTO {miembros} ({llave}, {miembro}) VALUES (1, 1), (1, 2)"));
    }
    grid::Grid* rejilla() const { return control<grid::Grid>(QString::fromUtf8(GetParam().rejilla)); }
    // Member keys of record 1 as text in ascending order, e.g. {"1", "2"} right after prepara;
    // compared with each case's quedan.
    QStringList miembros() { return filas(sql("SELECT {miembro} FROM {miembros} WHERE {llave}=1 ORDER BY 1")); }
    QStringList nombre() { return filas(sql("SELECT {nombre} FROM {registros} WHERE {llave}=1")); }
    // Removes the first grid row whose column 1, trimmed, equals clave, by making it active and
    // sending Delete as a user would; rows are scanned from 1 to rowCount. If no row matches, a
    // non-fatal failure is recorded and the case goes on.
    void quita(const QString& clave)
    {
        grid::Grid* g = rejilla();
        for (int r = 1; r <= g->rowCount(); ++r) {
            if (g->text(r, 1).trimmed() == clave) {
                g->setActiveCell(r, 1);
                teclaEnGrid(g, Qt::Key_Delete);
                return;
            }
        }
        ADD_FAILURE() << "no row " << clave.toStdString();
    }
};

// Each case starts from prepara and opens the window. The other station writes either before F6 or
// between F6 and F5, this window makes its one change, and F5 saves. The database, the edit mode
// and the transaction state are then checked, whether the save was refused or not.
TEST_P(ListasDosEstacionesTest, ASaveWritesOnlyWhatItChangedAndOnlyOverWhatItRead)
{
    // For example, in "each removes a different row" the other deletes member 1 after F6 and this
    // removes 2: the save is accepted and no member is left. In "both remove the same row" the
    // save is refused instead, and 1 is left.
    const struct {
        const char* nombre;
        bool antesDeModificar;  // the other station writes before F6 (else between F6 and F5)
        const char* otraEstacion;
        const char* agrega;  // member added here, or empty
        const char* quita;   // member removed here, or empty
        const char* renombra;
        // Whether F5 must show kCambiado and keep the edit open.
        bool rechazado;
        // Member keys expected in the database after F5, in ascending order as miembros() returns
        // them.
        QStringList quedan;
    } casos[] = {
        {"both add, different rows", false, "INSERT INTO {miembros} ({llave}, {miembro}) VALUES (1, 3)", "4", "", "",
         true, {"1", "2", "3"}},
        {"both add the same row", false, "INSERT INTO {miembros} ({llave}, {miembro}) VALUES (1, 3)", "3", "", "",
         true, {"1", "2", "3"}},
        {"the other adds, this only renames", false, "INSERT INTO {miembros} ({llave}, {miembro}) VALUES (1, 3)", "",
         "", "DOS", false, {"1", "2", "3"}},
        {"each removes a different row", false, "DELETE FROM {miembros} WHERE {miembro}=1", "", "2", "", false, {}},
        {"both remove the same row", false, "DELETE FROM {miembros} WHERE {miembro}=2", "", "2", "", true, {"1"}},
        {"the other renames, this adds", false, "UPDATE {registros} SET {nombre}='OTRO'", "3", "", "", false,
         {"1", "2", "3"}},
        {"the record deleted meanwhile", false, "DELETE FROM {miembros}; DELETE FROM {registros}", "3", "", "", true,
         {}},
        {"added before the change began: shown, then kept", true,
         "INSERT INTO {miembros} ({llave}, {miembro}) VALUES (1, 3)", "4", "", "", false, {"1", "2", "3", "4"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        prepara();
        ASSERT_TRUE(abre(QLatin1String(GetParam().item), QLatin1String(GetParam().ventana)));
        // Runs the other station's SQL with the window's names filled in; statements split at ';'
        // run one by one, as in the case that deletes the members and then the record.
        const auto otra = [&] {
            for (const QString& s : sql(caso.otraEstacion).split(QLatin1Char(';')))
                db.execute(s);
        };
        // Written before F6, the other's row is already there when the edit begins; this is how,
        // in the last case, 3 is kept beside the 4 added here.
        if (caso.antesDeModificar)
            otra();
        control<QLineEdit>(QStringLiteral("TxtNombre"))->setFocus();
        pulsa(Qt::Key_F6);
        // Without edit mode the steps below would change nothing, so the case stops here.
        ASSERT_TRUE(ventanaAbierta->Formas().Edicion());
        if (!caso.antesDeModificar)
            otra();
        // An empty string means there is no such step: only its first character is tested.
        if (*caso.renombra)
            reemplaza(control<QLineEdit>(QStringLiteral("TxtNombre")), QString::fromUtf8(caso.renombra));
        if (*caso.agrega)
            escribeClaves(rejilla(), {QString::fromUtf8(caso.agrega)});
        if (*caso.quita)
            quita(QString::fromUtf8(caso.quita));
        boxes.clear();
        pulsa(Qt::Key_F5);
        // A refused save shows exactly one box and leaves the window in edit mode with its change.
        if (caso.rechazado) {
            EXPECT_EQ(boxes.texts(), QStringList{kCambiado});
            EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
        }
        // Checked either way: a refused save writes nothing of its own, so "both add the same row"
        // leaves only 1, 2 and the other's 3.
        EXPECT_EQ(miembros(), caso.quedan);
        if (*caso.renombra && !caso.rechazado) {
            EXPECT_EQ(nombre(), QStringList{QString::fromUtf8(caso.renombra)});
        }
        // No transaction may be left open, whatever the outcome.
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        // Escape is pressed only when the window is still editing, so it closes with nothing
        // pending. The posted deferred deletes are flushed next, so the closed window is gone
        // before the next case opens one.
        if (ventanaAbierta->Formas().Edicion())
            pulsa(Qt::Key_Escape);
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What a member added here stands for (a product, a printer) deleted at the other station before the
// save, once the user has left its row: the save says so in the house's words, writes nothing, and
// the edit stays.
class MiembroBorradoTest : public ListasDosEstacionesTest {};

// Members 3 and 4 are added here, then the catalog row behind 3 is deleted through the test's own
// connection before F5.
TEST_P(MiembroBorradoTest, AMemberDeletedAtTheOtherStationAfterItWasAddedHereIsSaidToBeGone)
{
    const Lista& l = GetParam();
    prepara();
    ASSERT_TRUE(abre(QLatin1String(l.item), QLatin1String(l.ventana)));
    control<QLineEdit>(QStringLiteral("TxtNombre"))->setFocus();
    pulsa(Qt::Key_F6);
    // The row of 3 left for another: the save's own look-up of the row it is on does not see it.
    escribeClaves(rejilla(), {QStringLiteral("3"), QStringLiteral("4")});
    // The member column names its catalog: ID_Producto, Producto.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2=3").arg(QString::fromUtf8(l.miembro).mid(3), QLatin1String(l.miembro)));
    boxes.clear();
    pulsa(Qt::Key_F5);
    // The same message as for a changed list, and the edit is kept.
    EXPECT_EQ(boxes.texts(), QStringList{kCambiado});
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
    // Neither 3 nor 4 is written: the refusal covers the whole save, not only the missing member.
    EXPECT_EQ(miembros(), (QStringList{"1", "2"}));
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
}

// The lists whose members refer to their catalog.
INSTANTIATE_TEST_SUITE_P(Referencias, MiembroBorradoTest, ::testing::Values(kListas[1], kListas[2], kListas[3], kListas[4]),
                         [](const ::testing::TestParamInfo<Lista>& info) { return std::string(info.param.ventana); });

// Every window runs the two-station cases. The name generator appends each window's name, e.g.
// Ventanas/ListasDosEstacionesTest.ASaveWritesOnlyWhatItChangedAndOnlyOverWhatItRead/OpCortesia.
INSTANTIATE_TEST_SUITE_P(Ventanas, ListasDosEstacionesTest, ::testing::ValuesIn(kListas),
                         [](const ::testing::TestParamInfo<Lista>& info) { return std::string(info.param.ventana); });

} // namespace
