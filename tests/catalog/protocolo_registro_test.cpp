// The record protocol as the record windows rely on it: one transaction for the whole save, a
// refusal anywhere (a detail row, a hook, the commit) undoing all of it while the edit stays as
// typed, changes that never land on another record, bound pickers and formatted boxes, keys that
// are never given twice.
#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "foundation/forms/window_registry.h"
#include "platform/grid/grid.h"
#include "tests/catalog/catalog_fixture.h"
#include "tests/catalog/ventanas_prueba.h"
#include "tests/foundation/forms/typing.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <functional>

namespace {

// Drives the record windows as a user would, by keys, typed text and buttons, then checks the
// stored rows, the boxes shown and whether the window's connection still holds a transaction.
// ProtocoloTest opens a window by name and remembers it so editando() can ask whether it is still
// editing. GruposTest seeds groups and members, MensajesTest records each box together with the
// database state at that moment, and EventosTest seeds events with dates, a price and an optional
// menu. Most refusal cases end with a retry that must succeed, so a refused save has to leave the
// window fit to save again.
const QString kBorradoPorOtro = QStringLiteral("El registro fue borrado o modificado por otro usuario");
// Expected when the window's own connection is set query-only, both for a new record and for a
// change.
const QString kSoloLectura = QStringLiteral("La base de datos no se puede escribir: es de solo lectura");

// Base fixture over CatalogDb; it keeps the opened window in the inherited ventanaAbierta, which
// editando() reads.
class ProtocoloTest : public CatalogDb {
protected:
    // Registers the test windows on every call, before the registry is asked by name; the cast
    // yields null if the registry shows a window of another kind, which callers catch with
    // ASSERT_NE.
    template <typename W>
    W* abreVentana(const QString& nombre)
    {
        registraVentanasPrueba();
        // Stored even when the cast to W fails, so editando() still sees any DataEntryWindow that
        // was shown.
        ventanaAbierta = qobject_cast<DataEntryWindow*>(WindowRegistry::show(nombre));
        return qobject_cast<W*>(ventanaAbierta);
    }
    // Grid rows run from 1 to rowCount(), so an empty grid gives an empty list.
    static QStringList columna(grid::Grid* g, int column)
    {
        QStringList out;
        for (int r = 1; r <= g->rowCount(); ++r)
            out << g->text(r, column);
        return out;
    }
    // False when no window was opened, instead of dereferencing null; otherwise the edit flag of
    // the window's Formas().
    bool editando() const { return ventanaAbierta && ventanaAbierta->Formas().Edicion(); }
};

// --- Groups and their members -----------------------------------------------------------------------

class GruposTest : public ProtocoloTest {
protected:
    // Seeds four modifier types, two groups and three memberships: group 1 holds types 5 and 6,
    // group 2 holds 8, which is the "1|5", "1|6", "2|8" the tests compare against.
    void SetUp() override
    {
        ProtocoloTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO Tipo_Modificador (ID_Tipo_Modificador, Nombre_Tipo_Modificador) VALUES "
                                  "(5, 'QUESO'), (6, 'CEBOLLA'), (7, 'CHILE'), (8, 'SAL')"));
        db.execute(QStringLiteral("INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) "
                                  "VALUES (1, 'EXTRAS'), (2, 'SALSAS')"));
        db.execute(QStringLiteral("INSERT INTO TiposXGrupo_Modificadores VALUES (1, 5), (1, 6), (2, 8)"));
    }
    // Keeps the window in w so the helpers below reach its controls.
    PruebaGrupos* abre() { return w = abreVentana<PruebaGrupos>(QStringLiteral("PruebaGrupos")); }
    // Every membership as "group|type", sorted on both columns, so comparisons don't depend on the
    // order of writing.
    QStringList miembros()
    {
        return filas(QStringLiteral("SELECT ID_Grupo_Modificadores, ID_Tipo_Modificador FROM TiposXGrupo_Modificadores "
                                    "ORDER BY 1, 2"));
    }
    // Used to check that a refused save left the stored name as it was.
    QString nombre(int grupo)
    {
        return scalar(QStringLiteral("SELECT Nombre_Grupo_Modificadores FROM Grupo_Modificadores WHERE "
                                     "ID_Grupo_Modificadores=%1").arg(grupo)).toString();
    }
    // Appends a member row and types its key, as the user does.
    void agregaMiembro(const QString& clave)
    {
        grid::Grid* g = w->sprModificadores;
        // Insert in the grid appends a row at the end, so the key goes into the last row, column
        // 1.
        teclaEnGrid(g, Qt::Key_Insert);
        escribeCelda(g, g->rowCount(), 1, clave);
    }
    PruebaGrupos* w = nullptr;
};

// Aborts any insert of type 6 into the memberships with its own message; tests rewrite "=6" to
// "=7" when the member they add must be the one refused.
const QString kSinCebolla = QStringLiteral(
    "CREATE TRIGGER SinCebolla BEFORE INSERT ON TiposXGrupo_Modificadores WHEN NEW.ID_Tipo_Modificador=6 "
    "BEGIN SELECT RAISE(ABORT, 'No se admite la cebolla'); END");

// A change (F6) of group 1 that renames it and adds a refused member: the name, the members and
// the transaction must be as before the save, while the typed name and the three grid rows stay
// for the retry.
TEST_F(GruposTest, ARefusedMemberUndoesTheWholeChangeAndKeepsWhatWasTyped)
{
    // The member added is refused: a save writes only the rows it adds.
    db.execute(QString(kSinCebolla).replace(QLatin1String("=6"), QLatin1String("=7")));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_F6);
    reemplaza(w->TxtNombre, QStringLiteral("EXTRAS FINOS"));
    agregaMiembro(QStringLiteral("7"));
    // Cleared just before F5 so only the boxes raised by the save are compared.
    boxes.clear();
    pulsa(Qt::Key_F5);

    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se admite la cebolla")});
    EXPECT_TRUE(editando());
    EXPECT_EQ(miembros(), (QStringList{"1|5", "1|6", "2|8"}));
    // The rename ran in the same transaction as the member, so it is undone too.
    EXPECT_EQ(nombre(1), QStringLiteral("EXTRAS"));
    EXPECT_EQ(w->TxtNombre->text(), QStringLiteral("EXTRAS FINOS"));
    EXPECT_EQ(columna(w->sprModificadores, 1), (QStringList{"5", "6", "7"}));
    // No transaction may be left open after the refusal, since the retry below starts its own.
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    // Once the database takes the member, the same edit is saved whole.
    db.execute(QStringLiteral("DROP TRIGGER SinCebolla"));
    boxes.clear();
    // Same window and same typed state: the retry needs no new F6.
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(editando());
    EXPECT_EQ(miembros(), (QStringList{"1|5", "1|6", "1|7", "2|8"}));
    EXPECT_EQ(nombre(1), QStringLiteral("EXTRAS FINOS"));
}

// A new group (Insert) whose one member is type 6: nothing is stored and no id is shown; after row
// 1 is corrected, the retry stores the group as id 3.
TEST_F(GruposTest, ARefusedMemberOfANewGroupStoresNoGroupAndTheRetryStoresOne)
{
    db.execute(kSinCebolla);
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    teclea(w->TxtNombre, QStringLiteral("verduras"));
    agregaMiembro(QStringLiteral("6"));
    boxes.clear();
    pulsa(Qt::Key_F5);

    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se admite la cebolla")});
    EXPECT_TRUE(editando());
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Modificadores")), 2);
    EXPECT_EQ(miembros(), (QStringList{"1|5", "1|6", "2|8"}));
    // The id box stays empty, so no key appears for a group that was never stored.
    EXPECT_TRUE(w->txtId->text().isEmpty());

    // Row 1 is overwritten in place, so the retry must not also write the refused 6.
    escribeCelda(w->sprModificadores, 1, 1, QStringLiteral("7"));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(editando());
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Modificadores")), 3);
    // Typed as "verduras", stored upper-case.
    EXPECT_EQ(nombre(3), QStringLiteral("VERDURAS"));
    EXPECT_EQ(miembros(), (QStringList{"1|5", "1|6", "2|8", "3|7"}));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("3"));
    // The status panel's record count includes the new group.
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 3"));
}

// Another connection deletes group 1 and its members between F6 and F5; the save must report
// kBorradoPorOtro and write member 7 under no group.
TEST_F(GruposTest, AGroupDeletedAtAnotherStationMeanwhileGetsNoMemberAnywhere)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_F6);
    reemplaza(w->TxtNombre, QStringLiteral("EXTRAS FINOS"));
    agregaMiembro(QStringLiteral("7"));
    // Another station, on its own connection.
    db.execute(QStringLiteral("DELETE FROM TiposXGrupo_Modificadores WHERE ID_Grupo_Modificadores=1; "
                              "DELETE FROM Grupo_Modificadores WHERE ID_Grupo_Modificadores=1"));
    boxes.clear();
    pulsa(Qt::Key_F5);

    EXPECT_EQ(boxes.texts(), QStringList{kBorradoPorOtro});
    EXPECT_TRUE(editando());
    // No "1|7" is left behind: the member is not written when the group itself can't be saved.
    EXPECT_EQ(miembros(), QStringList{"2|8"});
    EXPECT_EQ(nombre(2), QStringLiteral("SALSAS"));
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Modificadores")), 1);
}

// The commit step itself: after a refused commit the window shows its own save message, keeps
// editing, leaves no transaction open and undoes name and member, and the next F5 with another
// name commits both.
TEST_F(GruposTest, ARefusedCommitIsReportedAndTheNextSaveCommits)
{
    // A deferred reference broken by the change: only the commit can refuse it.
    db.execute(QStringLiteral(
        "CREATE TABLE Vigia (ID_Grupo INTEGER REFERENCES Grupo_Modificadores(ID_Grupo_Modificadores) "
        "DEFERRABLE INITIALLY DEFERRED); "
        "CREATE TRIGGER Vigila AFTER UPDATE ON Grupo_Modificadores WHEN NEW.Nombre_Grupo_Modificadores='MALO' "
        "BEGIN INSERT INTO Vigia VALUES (999); END"));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_F6);
    reemplaza(w->TxtNombre, QStringLiteral("MALO"));
    agregaMiembro(QStringLiteral("7"));
    boxes.clear();
    pulsa(Qt::Key_F5);

    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudo guardar el registro")});
    EXPECT_TRUE(editando());
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    EXPECT_EQ(nombre(1), QStringLiteral("EXTRAS"));
    EXPECT_EQ(miembros(), (QStringList{"1|5", "1|6", "2|8"}));

    // "BUENO" does not fire the trigger, so Vigia gets no row and the deferred check has nothing
    // to refuse.
    reemplaza(w->TxtNombre, QStringLiteral("BUENO"));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(editando());
    EXPECT_EQ(nombre(1), QStringLiteral("BUENO"));
    EXPECT_EQ(miembros(), (QStringList{"1|5", "1|6", "1|7", "2|8"}));
}

// query_only is set on the window's connection, not on db, so only the window's writes are
// refused; F6 and Insert must each report kSoloLectura and leave no transaction open.
TEST_F(GruposTest, AReadOnlyDatabaseSaysSoForANewGroupAndForAChange)
{
    ASSERT_NE(abre(), nullptr);
    g_ClsAdo().conexion().execute(QStringLiteral("PRAGMA query_only=1"));
    for (const Qt::Key tecla : {Qt::Key_F6, Qt::Key_Insert}) {
        SCOPED_TRACE(tecla == Qt::Key_F6 ? "cambio" : "nuevo");
        pulsa(tecla);
        reemplaza(w->TxtNombre, QStringLiteral("OTRO"));
        boxes.clear();
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{kSoloLectura});
        EXPECT_TRUE(editando());
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        // Escape leaves edit mode so the next round starts from browsing.
        pulsa(Qt::Key_Escape);
    }
    // Nothing written in either round: still two groups, group 1 unchanged.
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Modificadores")), 2);
    EXPECT_EQ(nombre(1), QStringLiteral("EXTRAS"));
}

// --- Messages of a save or delete --------------------------------------------------------------------

// Every message a save or a delete shows is read with the database free: the window's transaction
// has ended, and another station writes at once.
class MensajesTest : public GruposTest {
protected:
    // One box as the witness saw it: its text, whether the window's connection was in a
    // transaction, and whether db could insert at that moment.
    struct Visto {
        QString texto;
        bool enTransaccion;
        bool otroEscribe;
    };
    void SetUp() override
    {
        GruposTest::SetUp();
        // Target table only for the witness's probe inserts.
        db.execute(QStringLiteral("CREATE TABLE Testigo (x)"));
        db.setCommandTimeout(0);
        // The witness runs as each box is shown and tries an insert through db; a ComError from
        // that insert marks otroEscribe false.
        boxes.setWitness([this](const ui::Box& box) {
            bool escribe = true;
            try {
                db.execute(QStringLiteral("INSERT INTO Testigo VALUES (1)"));
            } catch (const adodb::ComError&) {
                escribe = false;
            }
            vistos.append({box.text, g_ClsAdo().conexion().inTransaction(), escribe});
        });
    }
    void TearDown() override
    {
        // Removed before the base teardown, since the witness captures this and uses db.
        boxes.setWitness(nullptr);
        GruposTest::TearDown();
    }
    QList<Visto> vistos;
};

// Each case sets up a different refusal and expects exactly one box, shown with no transaction
// open and while db can write, with the window still editing.
TEST_F(MensajesTest, ARefusalIsShownOnlyOnceTheDatabaseIsFree)
{
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString mensaje;
    };
    // Starts a change of the current group with F6 and replaces its name.
    const auto cambiaNombre = [this](const QString& nombre) {
        pulsa(Qt::Key_F6);
        reemplaza(w->TxtNombre, nombre);
    };
    const QList<Caso> casos{
        {"repeated name of a new record",
         [this] {
             pulsa(Qt::Key_Insert);
             teclea(w->TxtNombre, QStringLiteral("salsas"));
         },
         QStringLiteral("Ya existe el nombre del grupo de modificadores")},
        {"repeated name of a change", [&] { cambiaNombre(QStringLiteral("SALSAS")); },
         QStringLiteral("Ya existe el nombre del grupo de modificadores")},
        {"refused detail row",
         [&] {
             // The member added is the row refused.
             db.execute(QString(kSinCebolla).replace(QLatin1String("=6"), QLatin1String("=7")));
             cambiaNombre(QStringLiteral("EXTRAS FINOS"));
             agregaMiembro(QStringLiteral("7"));
         },
         QStringLiteral("No se admite la cebolla")},
        {"record deleted elsewhere",
         [&] {
             cambiaNombre(QStringLiteral("EXTRAS FINOS"));
             agregaMiembro(QStringLiteral("7"));
             db.execute(QStringLiteral("DELETE FROM TiposXGrupo_Modificadores WHERE ID_Grupo_Modificadores=1; "
                                       "DELETE FROM Grupo_Modificadores WHERE ID_Grupo_Modificadores=1"));
         },
         kBorradoPorOtro},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_NE(abre(), nullptr);
        caso.prepara();
        vistos.clear();
        pulsa(Qt::Key_F5);
        // Exactly one box: a second would mean the refusal was shown twice or followed by another
        // message.
        ASSERT_EQ(vistos.size(), 1);
        EXPECT_EQ(vistos[0].texto, caso.mensaje);
        EXPECT_FALSE(vistos[0].enTransaccion);
        EXPECT_TRUE(vistos[0].otroEscribe);
        EXPECT_TRUE(editando());
        pulsa(Qt::Key_Escape);
        w->close();
        // Delivers pending deferred deletions now, so the closed window is gone before the next
        // abre() opens a fresh one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Dropped so the trigger set by one case cannot refuse rows in the next.
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS SinCebolla"));
    }
}

// Deleting the members is refused by the trigger; with the prompt answered Yes the witness sees
// two boxes, and the second, the refusal, must come with the database free.
TEST_F(MensajesTest, ARefusedDeleteIsShownOnlyOnceTheDatabaseIsFree)
{
    db.execute(QStringLiteral("CREATE TRIGGER NoSeBorra BEFORE DELETE ON TiposXGrupo_Modificadores "
                              "BEGIN SELECT RAISE(ABORT, 'Grupo protegido'); END"));
    ASSERT_NE(abre(), nullptr);
    boxes.answer(ui::Yes);
    vistos.clear();
    w->BotonBorrar();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[1].texto, QStringLiteral("Grupo protegido"));
    EXPECT_FALSE(vistos[1].enTransaccion);
    EXPECT_TRUE(vistos[1].otroEscribe);
    // Both groups remain: the refused member delete kept the group too.
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Modificadores")), 2);
}

// --- Events: pickers, formatted box, lookup, own query, hooks, keys ----------------------------------

class EventosTest : public ProtocoloTest {
protected:
    // Creates Evento from PruebaEventos::kTabla and seeds menu 1 and three events: 1 has date and
    // price but no expiry or menu, 2 has its last column set to 1, and 3 has every field, with
    // menu 99 that matches no menu.
    void SetUp() override
    {
        ProtocoloTest::SetUp();
        db.execute(PruebaEventos::kTabla);
        db.execute(QStringLiteral("INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'GENERAL')"));
        db.execute(QStringLiteral(
            "INSERT INTO Evento VALUES (1, 'BODA', '2024-03-05 13:45:00', NULL, 1234.5, NULL, 0), "
            "(2, 'OCULTO', NULL, NULL, NULL, NULL, 1), "
            "(3, 'CENA', '2024-04-01 00:00:00', '2024-05-01 00:00:00', 10, 99, 0)"));
    }
    PruebaEventos* abre() { return w = abreVentana<PruebaEventos>(QStringLiteral("PruebaEventos")); }
    // One event's stored fields; the ||'' concatenation makes dates compare as their stored text.
    QStringList evento(int id)
    {
        return filas(QStringLiteral("SELECT Nombre, Fecha||'', Vence||'', Precio, ID_Menu FROM Evento WHERE ID_Evento=%1")
                         .arg(id));
    }
    // setCurrentIndex alone does not emit activated, so it is emitted by hand to run whatever
    // answers a user's pick; a text not found gives index -1.
    void eligeMenu(const QString& texto)
    {
        const int entrada = w->cmbMenu->findText(texto);
        w->cmbMenu->setCurrentIndex(entrada);
        emit w->cmbMenu->activated(entrada);
    }
    PruebaEventos* w = nullptr;
};

TEST_F(EventosTest, PickersAndTheCurrencyBoxShowTheRowAndWriteOnlyWhatChanged)
{
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));  // the hidden row is not browsed
    EXPECT_EQ(w->dtpFecha->date(), QDate(2024, 3, 5));
    // An empty expiry shows as a null date with empty text, not as a default date.
    EXPECT_TRUE(w->dtpVence->date().isNull());
    EXPECT_EQ(w->dtpVence->text(), QString());
    // The stored 1234.5 shown with sign, thousands separator and two decimals.
    EXPECT_EQ(w->MskPrecio->text(), QStringLiteral("$1,234.50"));
    // A NULL menu shows the NINGUNO entry.
    EXPECT_EQ(w->cmbMenu->currentText(), QStringLiteral("NINGUNO"));

    // A name-only change leaves the dates, the price and the menu as stored.
    pulsa(Qt::Key_F6);
    reemplaza(w->TxtNombre, QStringLiteral("BODA CIVIL"));
    pulsa(Qt::Key_F5);
    ASSERT_FALSE(editando());
    EXPECT_EQ(evento(1), QStringList{"BODA CIVIL|2024-03-05 13:45:00|NULL|1234.5|NULL"});

    pulsa(Qt::Key_F6);
    // Only the date is set, so it is stored at midnight, replacing the 13:45 of the stored value.
    w->dtpFecha->setDate(QDate(2024, 3, 9));
    w->dtpVence->setDate(QDate(2024, 6, 30));
    // Typed in display form; stored as 1099.9 and shown again as "$1,099.90".
    reemplaza(w->MskPrecio, QStringLiteral("$1,099.90"));
    eligeMenu(QStringLiteral("GENERAL"));
    pulsa(Qt::Key_F5);
    ASSERT_FALSE(editando());
    EXPECT_EQ(evento(1), QStringList{"BODA CIVIL|2024-03-09 00:00:00|2024-06-30 00:00:00|1099.9|1"});
    EXPECT_EQ(w->MskPrecio->text(), QStringLiteral("$1,099.90"));

    // Emptied, the optional date and the menu are NULL again.
    pulsa(Qt::Key_F6);
    // A default-constructed QDate is the null date, which empties the picker.
    w->dtpVence->setDate(QDate());
    eligeMenu(QStringLiteral("NINGUNO"));
    pulsa(Qt::Key_F5);
    ASSERT_FALSE(editando());
    EXPECT_EQ(evento(1), QStringList{"BODA CIVIL|2024-03-09 00:00:00|NULL|1099.9|NULL"});

    // The next row shown skips the hidden one; a menu key that matches no menu shows none, never
    // the menu of the row shown before.
    eligeMenu(QStringLiteral("GENERAL"));
    w->BotonRegistroSiguiente();
    EXPECT_EQ(w->TxtNombre->text(), QStringLiteral("CENA"));
    EXPECT_EQ(w->dtpVence->date(), QDate(2024, 5, 1));
    // Row 3's menu 99 matches no entry, so none is current.
    EXPECT_EQ(w->cmbMenu->currentIndex(), -1);
}

// Hook antes inserts menu 7 and despues refuses or throws; either way the menu and the rename must
// be undone, and with despues removed the save stores both.
TEST_F(EventosTest, AHookRefusalOrExceptionUndoesWhatTheHooksWrote)
{
    ASSERT_NE(abre(), nullptr);
    const auto menus = [this] { return cuenta(QStringLiteral("Menu")); };
    w->antes = [](bool) {
        // Written through the window's connection, so the insert is undone with the save.
        g_ClsAdo().conexion().execute(QStringLiteral("INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (7, 'NOCHE')"));
        return true;
    };
    w->despues = [](bool) {
        // The hook's own box is the only one expected: the window adds none for a hook refusal.
        ui::msgBox(QStringLiteral("No por ahora"), ui::Exclamation);
        return false;
    };
    pulsa(Qt::Key_F6);
    reemplaza(w->TxtNombre, QStringLiteral("BODA CIVIL"));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No por ahora")});
    EXPECT_TRUE(editando());
    // Still one menu: the NOCHE row was rolled back.
    EXPECT_EQ(menus(), 1);
    EXPECT_EQ(evento(1).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("BODA"));

    // An error that the window does not handle is shown, written to the daily log and undone.
    w->despues = [](bool) -> bool { throw adodb::ComError(5, QStringLiteral("Falla inesperada")); };
    boxes.clear();
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Falla inesperada")});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_TRUE(editando());
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    EXPECT_EQ(menus(), 1);
    // The log is found by pattern in the plimo folder under the test root, not by an exact name.
    QString bitacora;
    const QDir plimo(QDir(root.path()).filePath(QStringLiteral("plimo")));
    for (const QString& archivo : plimo.entryList({QStringLiteral("ZorvaComTra*.log")})) {
        QFile f(plimo.filePath(archivo));
        if (f.open(QIODevice::ReadOnly))
            bitacora += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(bitacora.contains(QStringLiteral("Falla inesperada"))) << bitacora.toStdString();

    w->despues = nullptr;
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(editando());
    // GENERAL plus the NOCHE written by antes.
    EXPECT_EQ(menus(), 2);
    EXPECT_EQ(evento(1).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("BODA CIVIL"));
}

// After id 4 is given and deleted, the next new event gets 5, not 4.
TEST_F(EventosTest, TheNewestRowDeletedItsKeyIsNotGivenAgain)
{
    ASSERT_NE(abre(), nullptr);
    // Creates an event and returns the id the window shows after the save.
    const auto nuevo = [this](const QString& nombre) {
        pulsa(Qt::Key_Insert);
        teclea(w->TxtNombre, nombre);
        pulsa(Qt::Key_F5);
        return w->txtId->text();
    };
    // Ids 1 to 3 are seeded, so the first new one is 4.
    EXPECT_EQ(nuevo(QStringLiteral("fiesta")), QStringLiteral("4"));
    boxes.answer(ui::Yes);
    w->BotonBorrar();
    ASSERT_EQ(cuenta(QStringLiteral("Evento")), 3);
    EXPECT_EQ(nuevo(QStringLiteral("posada")), QStringLiteral("5"));
    // Only 5 above the seed: 4 stays gone, and the name is stored upper-case.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Evento, Nombre FROM Evento WHERE ID_Evento>3")),
              QStringList{"5|POSADA"});
}

} // namespace
