// The packages window and its section dialog, driven through the real main window.
#include "catalog/op_modif_paq.h"
#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/frm_cat_filtro.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/frm_busqueda.h"
#include "tests/catalog/paquetes_fixture.h"
#include "tests/foundation/dialogs/filtro_abierto.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// Drives the packages window end to end through the main window. Each test opens the window from
// its menu item, then opens the modal section dialog with Insert or F6. It acts inside that dialog
// from a zero-delay timer, then checks what reached Secciones_Paquete and ProductosXSeccion, the
// boxes recorded in boxes, and the section list and product grid the window shows. PaqueteTest
// keeps pointers to the window's controls that abreVentana fills, so abreVentana must succeed
// before any helper reads them. kRechazo is the text expected when the database refuses a save.
const QString kRechazo = QStringLiteral("No se pudieron guardar los cambios del registro");

class PaqueteTest : public SubmenusPaquetesDb {
protected:
    // Opens the window through the mnuOpPaquete item and looks up its three controls by object
    // name. It returns false if the window did not open or any control is missing, so every test
    // ASSERTs on it before touching lblId, lstSecciones or productos.
    bool abreVentana()
    {
        if (!abre(QStringLiteral("mnuOpPaquete"), QStringLiteral("OpPaquete")))
            return false;
        lblId = control<QLineEdit>(QStringLiteral("lblId"));
        lstSecciones = control<QListWidget>(QStringLiteral("lstSecciones"));
        productos = control<grid::Grid>(QStringLiteral("sprProductos"));
        return lblId && lstSecciones && productos;
    }
    // Section 1 of 12 (BEBIDAS, 2 articles) with 10 and 11; section 2 of 13 (POSTRE) with 10.
    void secciones()
    {
        // Columns run key, name, package, article count, matching the '1|BEBIDAS|12|2' rows that
        // guardadas returns.
        db.execute(QStringLiteral("INSERT INTO Secciones_Paquete VALUES (1, 'BEBIDAS', 12, 2), (2, 'POSTRE', 13, 1)"));
        db.execute(QStringLiteral("INSERT INTO ProductosXSeccion VALUES (1, 10), (1, 11), (2, 10)"));
        // As the dialog leaves them: the keys given so far.
        db.execute(QStringLiteral("INSERT INTO Ultima_Clave VALUES ('Secciones_Paquete', 2)"));
    }
    // The section dialog is modal: the steps run inside its loop; it is cancelled if still open.
    void alAbrirSeccion(std::function<void(OpModifPaq*)> pasos)
    {
        // Reset first, so a dialog that never appears leaves abierto false after enSeccion rather
        // than a true left over from an earlier call.
        abierto = false;
        // The key press that opens the modal dialog does not return until the dialog closes, so
        // the steps must run from a timer that fires inside the dialog's own event loop. They are
        // moved into the lambda so they outlive this call.
        QTimer::singleShot(0, [this, pasos = std::move(pasos)] {
            // Takes whatever modal widget is active when the timer fires; a failed cast means no
            // section dialog was up.
            auto* d = qobject_cast<OpModifPaq*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no section dialog";
                return;
            }
            abierto = true;
            // Typing needs the dialog active, as on screen.
            QApplication::setActiveWindow(d);
            pasos(d);
            // Steps may already have closed the dialog with Aceptar or reject; only a dialog still
            // visible is cancelled, which ends its loop so the key press returns.
            if (d->isVisible())
                d->cmdCancelar->click();
        });
    }
    // Opens the section dialog with a key of the window (Insert new, F6 change) and runs the steps in
    // it; the main window is active again afterwards.
    void enSeccion(Qt::Key tecla, std::function<void(OpModifPaq*)> pasos)
    {
        // The timer is queued before the key because pulsa blocks while the dialog is open.
        // Activation is set before the key so it reaches the main window, and again after so later
        // keys do too.
        alAbrirSeccion(std::move(pasos));
        activaPrincipal();
        pulsa(tecla);
        activaPrincipal();
    }
    // The offscreen platform gives no activation back when a modal dialog closes.
    void activaPrincipal()
    {
        QApplication::setActiveWindow(main);
        // Focus goes back to the id field, where the tests send their window keys.
        lblId->setFocus();
    }
    // Types a product key into a new row of the dialog's grid and leaves the cell.
    static void agregaProducto(OpModifPaq* d, const QString& clave)
    {
        // Insert appends a row and the new row's number is read back as the row count, so rows are
        // 1-based here. Typing in column 1 and leaving with Right fills the product name in column
        // 2, as the SOPA and ARROZ checks show.
        teclaEnGrid(d->sprProductos, Qt::Key_Insert);
        const int fila = d->sprProductos->rowCount();
        escribeCelda(d->sprProductos, fila, 1, clave);
        teclaEnGrid(d->sprProductos, Qt::Key_Right);
    }
    // Each row is joined with '|' in column order, e.g. '1|BEBIDAS|12|2' for key, name, package
    // and article count.
    QStringList guardadas() { return filas(QStringLiteral("SELECT * FROM Secciones_Paquete ORDER BY 1")); }
    QStringList ofrecidos() { return filas(QStringLiteral("SELECT * FROM ProductosXSeccion ORDER BY 1, 2")); }
    // Texts of the window's section list, top to bottom.
    QStringList lista() const
    {
        QStringList out;
        for (int i = 0; i < lstSecciones->count(); ++i)
            out << lstSecciones->item(i)->text();
        return out;
    }
    // Asks the application's own connection rather than db, because a SQLite temporary table is
    // seen only by the connection that made it. Returns true while #Tmp_Paquetes still exists
    // there.
    bool temporalQueda()
    {
        adodb::Recordset rs = g_ClsAdo().conexion().execute(
            QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name='#Tmp_Paquetes'"));
        return rs.field(0).value().toInt() > 0;
    }

    QLineEdit* lblId = nullptr;
    QListWidget* lstSecciones = nullptr;
    grid::Grid* productos = nullptr;
    // Set by the timer once the section dialog was found; tests ASSERT it after enSeccion so a
    // missing dialog stops the test.
    bool abierto = false;
};

TEST_F(PaqueteTest, BrowsesThePackagesAndANewSectionIsStoredUnderTheKeyItWasGiven)
{
    ASSERT_TRUE(abreVentana());
    EXPECT_EQ(ventanaAbierta->windowTitle(), QStringLiteral("Paquetes"));
    // The count is of packages (12 and 13), not sections; the first record shown is 12.
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));
    EXPECT_EQ(lblId->text(), QStringLiteral("12"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("lblproducto"))->text(), QStringLiteral("COMBO"));
    // No sections are inserted in this test, so the list starts empty.
    EXPECT_TRUE(lista().isEmpty());
    // Each label becomes 'text>tag', so a check binds a caption to the tag of the control it
    // labels.
    const auto etiquetas = [](QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>())
            out << l->text() + QLatin1Char('>') + forms::tag(l);
        return out;
    };
    EXPECT_TRUE(etiquetas(ventanaAbierta).contains(QStringLiteral("ID Paquete:>lblid")));
    EXPECT_TRUE(etiquetas(ventanaAbierta).contains(QStringLiteral("Nombre:>lblproducto")));
    // Neither Aceptar nor Cancelar is ever offered.
    EXPECT_FALSE(main->toolbarButton(5)->isEnabled());
    EXPECT_FALSE(main->toolbarButton(6)->isEnabled());

    enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Alta Sección"));
        EXPECT_TRUE(d->lblId->text().isEmpty());
        EXPECT_EQ(forms::tag(d->txtOrdenados), QStringLiteral("NumericoNoSignosNoVacio"));
        EXPECT_EQ(forms::textLimit(d->TxtNombre), 25);
        EXPECT_EQ(d->sprProductos->toolTip(), QStringLiteral("Ins=Insertar registro Del=Borrar registro"));
        for (const char* texto : {"ID Sección:>", "Nombre:>", "Permitir:>", "arículos de esta sección>"})
            EXPECT_TRUE(etiquetas(d).contains(QString::fromUtf8(texto))) << texto;
        // Typed in lower case with an apostrophe; it is stored as BEBIDA'S, upper-cased with the
        // quote kept.
        teclea(d->TxtNombre, QStringLiteral("bebida's"));
        teclea(d->txtOrdenados, QStringLiteral("2"));
        agregaProducto(d, QStringLiteral("10"));
        agregaProducto(d, QStringLiteral("11"));
        EXPECT_EQ(columna(d->sprProductos, 2), (QStringList{QStringLiteral("SOPA"), QStringLiteral("ARROZ")}));
        d->cmdAceptar->click();
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Saving a section does not leave the window in edit mode.
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    // The section takes key 1 and the package shown when Insert was pressed, 12; the count typed,
    // 2, is the fourth column.
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("1|BEBIDA'S|12|2")});
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("1|10"), QStringLiteral("1|11")}));
    EXPECT_EQ(lista(), QStringList{QStringLiteral("BEBIDA'S")});
    // The new section is selected and its products fill the window's grid.
    EXPECT_EQ(lstSecciones->currentRow(), 0);
    EXPECT_EQ(columna(productos, 2), (QStringList{QStringLiteral("SOPA"), QStringLiteral("ARROZ")}));
    EXPECT_FALSE(main->toolbarButton(5)->isEnabled());

    // The next package, found by name; its first section takes the next key.
    control<QLineEdit>(QStringLiteral("lblproducto"))->setFocus();
    // F3 opens the search dialog, reached through the static instancia(); searching 'fiesta' in
    // the name field moves the window to package 13.
    pulsa(Qt::Key_F3);
    ASSERT_NE(FrmBusqueda::instancia(), nullptr);
    FrmBusqueda::instancia()->TxtCondicion()->setText(QStringLiteral("fiesta"));
    FrmBusqueda::instancia()->CmdBuscarPrimero()->click();
    FrmBusqueda::instancia()->Cierra();
    EXPECT_EQ(lblId->text(), QStringLiteral("13"));
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_EQ(productos->rowCount(), 0);
    // This section gets key 2, following the key 1 given above, though package 13 had no sections
    // of its own.
    enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
        teclea(d->TxtNombre, QStringLiteral("postre"));
        teclea(d->txtOrdenados, QStringLiteral("1"));
        agregaProducto(d, QStringLiteral("10"));
        d->cmdAceptar->click();
    });
    ASSERT_TRUE(abierto);
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("1|BEBIDA'S|12|2"), QStringLiteral("2|POSTRE|13|1")}));
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("1|10"), QStringLiteral("1|11"), QStringLiteral("2|10")}));

    // Moving back shows the first package's sections again.
    pulsa(Qt::Key_Home);
    // Sections are loaded per package, so returning to package 12 brings back BEBIDA'S and its two
    // products.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("BEBIDA'S")});
    EXPECT_EQ(productos->rowCount(), 2);
}

// The number of articles pasted is read whole: "2E1" is refused aloud naming the box, never 21.
TEST_F(PaqueteTest, APastedNumberOfArticlesIsReadWholeOrRefused)
{
    ASSERT_TRUE(abreVentana());
    enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
        teclea(d->TxtNombre, QStringLiteral("bebidas"));
        teclea(d->txtOrdenados, QStringLiteral("2"));
        const struct {
            const char* pegado;
            const char* dicho;
        } casos[] = {
            {"2E1", "El valor 2E1 pegado en Permitir debe ser un número"},
            {"-3", "El valor -3 pegado en Permitir no puede ser menor que 0"},
            {"1 5", "El valor 1 5 pegado en Permitir debe ser un número"},
        };
        for (const auto& c : casos) {
            // Each paste replaces the whole selected text. A refused paste raises exactly one box
            // naming the Permitir field and leaves the earlier 2 in place.
            SCOPED_TRACE(c.pegado);
            boxes.clear();
            d->txtOrdenados->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
            QTest::keyClick(d->txtOrdenados, Qt::Key_V, Qt::ControlModifier);
            // Runs pending events so the paste's effects are in place before the checks.
            QApplication::processEvents();
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.dicho)});
            EXPECT_EQ(d->txtOrdenados->text(), QStringLiteral("2"));
        }
        boxes.clear();
        d->txtOrdenados->selectAll();
        // Blanks around the number are accepted and dropped: ' 3\t' is stored as 3.
        QApplication::clipboard()->setText(QStringLiteral(" 3\t"));
        QTest::keyClick(d->txtOrdenados, Qt::Key_V, Qt::ControlModifier);
        agregaProducto(d, QStringLiteral("10"));
        d->cmdAceptar->click();
    });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("1|BEBIDAS|12|3")});
}

// In the section dialog too, Tab after a typed key goes on along the row instead of to Aceptar,
// so that the next Insert and key add a product.
TEST_F(PaqueteTest, TabAfterATypedKeyStaysInTheSectionsGrid)
{
    ASSERT_TRUE(abreVentana());
    enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
        teclea(d->TxtNombre, QStringLiteral("bebidas"));
        teclea(d->txtOrdenados, QStringLiteral("2"));
        // The click puts focus in the grid, so the window-level pulsa keys reach it.
        QTest::mouseClick(d->sprProductos->table()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        for (const char* clave : {"10", "11"}) {
            pulsa(Qt::Key_Insert);
            // The key is typed one character at a time into whatever editor Insert opened.
            for (const QChar c : QLatin1String(clave))
                teclea(QApplication::focusWidget(), QString(c));
            pulsa(Qt::Key_Tab);
            // Tab after the key keeps focus in the grid instead of moving to Aceptar.
            EXPECT_TRUE(d->sprProductos->table()->hasFocus()) << clave;
        }
        EXPECT_EQ(columna(d->sprProductos, 2), (QStringList{QStringLiteral("SOPA"), QStringLiteral("ARROZ")}));
        d->cmdAceptar->click();
    });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("1|10"), QStringLiteral("1|11")}));
}

TEST_F(PaqueteTest, TheDialogRefusesAMissingNameOrNumberAndCancelWritesNothing)
{
    ASSERT_TRUE(abreVentana());
    struct Caso {
        QString nombre;
        QString numero;
        QString mensaje;
        const char* foco;
    };
    // An empty or blank name, and an empty, fractional or lone-dot count, are each refused with an
    // exclamation box, and focus moves to the field at fault.
    const Caso casos[] = {
        {QString(), QStringLiteral("2"), QStringLiteral("Falta el campo  de Nombre"), "TxtNombre"},
        {QStringLiteral("  "), QStringLiteral("2"), QStringLiteral("Falta el campo  de Nombre"), "TxtNombre"},
        {QStringLiteral("sopas"), QString(), QStringLiteral("Indique el número de artículos de esta sección"),
         "txtOrdenados"},
        {QStringLiteral("sopas"), QStringLiteral("1.5"), QStringLiteral("Indique el número de artículos de esta sección"),
         "txtOrdenados"},
        {QStringLiteral("sopas"), QStringLiteral("."), QStringLiteral("Indique el número de artículos de esta sección"),
         "txtOrdenados"},
    };
    for (const Caso& c : casos) {
        boxes.clear();
        enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
            // setText bypasses typing, so values such as '1.5' reach the check on Aceptar.
            d->TxtNombre->setText(c.nombre);
            d->txtOrdenados->setText(c.numero);
            agregaProducto(d, QStringLiteral("10"));
            d->cmdAceptar->click();
            // Still open after Aceptar; the timer then cancels it, and nothing may be stored.
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), d->findChild<QWidget*>(QLatin1String(c.foco)));
        });
        ASSERT_TRUE(abierto);
        ASSERT_EQ(boxes.texts(), QStringList{c.mensaje}) << c.numero.toStdString();
        EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
        EXPECT_TRUE(guardadas().isEmpty());
        EXPECT_TRUE(ofrecidos().isEmpty());
    }

    // A section cancelled after everything was filled in is not written either.
    boxes.clear();
    // No Aceptar is pressed here; the timer's Cancelar closes the filled dialog.
    enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
        teclea(d->TxtNombre, QStringLiteral("sopas"));
        teclea(d->txtOrdenados, QStringLiteral("1"));
        agregaProducto(d, QStringLiteral("11"));
    });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(guardadas().isEmpty());
    EXPECT_TRUE(ofrecidos().isEmpty());
}

// Another station (the test's own connection) changes the section while the dialog shows it.
TEST_F(PaqueteTest, ASectionChangedMeanwhileIsNotWrittenOverAndOtherChangesMerge)
{
    const struct {
        const char* nombre;
        const char* otraEstacion;
        const char* renombra;
        const char* agrega;
        const char* quita;
        bool rechazado;
        QStringList secciones;
        QStringList productos;
    } casos[] = {
        {"both rename, this also adds a product",
         "UPDATE Secciones_Paquete SET Nombre_Seccion='PLATO B' WHERE ID_Seccion_Paquete=1", "PLATO A", "13", "", true,
         {"1|PLATO B|12|2", "2|POSTRE|13|1"}, {"1|10", "1|11", "2|10"}},
        {"the other adds a product, this renames", "INSERT INTO ProductosXSeccion VALUES (1, 13)", "PLATO A", "", "",
         false, {"1|PLATO A|12|2", "2|POSTRE|13|1"}, {"1|10", "1|11", "1|13", "2|10"}},
        {"both add the same product", "INSERT INTO ProductosXSeccion VALUES (1, 13)", "", "13", "", true,
         {"1|BEBIDAS|12|2", "2|POSTRE|13|1"}, {"1|10", "1|11", "1|13", "2|10"}},
        {"each removes another product",
         "DELETE FROM ProductosXSeccion WHERE ID_Seccion_Paquete=1 AND ID_Producto=10", "", "", "11", false,
         {"1|BEBIDAS|12|2", "2|POSTRE|13|1"}, {"2|10"}},
        {"the section deleted meanwhile", "DELETE FROM Secciones_Paquete WHERE ID_Seccion_Paquete=1", "", "13", "",
         true, {"2|POSTRE|13|1"}, {"2|10"}},
    };
    // Every case starts from the same two sections, an empty key table and a fresh window, so
    // outcomes do not depend on earlier cases.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db.execute(QStringLiteral("DELETE FROM ProductosXSeccion; DELETE FROM Secciones_Paquete; DELETE FROM Ultima_Clave"));
        secciones();
        ASSERT_TRUE(abreVentana());
        boxes.clear();
        enSeccion(Qt::Key_F6, [&](OpModifPaq* d) {
            // The other change is made through db after the dialog has loaded section 1 and before
            // Aceptar, so the dialog's copy is stale.
            db.execute(QString::fromUtf8(caso.otraEstacion));
            // Outcomes per case: a rename on both sides is refused; a product added elsewhere is
            // kept alongside this rename; both adding 13 is refused; removals on both sides merge,
            // leaving section 1 with no products; a deleted section is refused.
            if (*caso.renombra)
                d->TxtNombre->setText(QString::fromUtf8(caso.renombra));
            if (*caso.agrega)
                agregaProducto(d, QString::fromUtf8(caso.agrega));
            if (*caso.quita) {
                // Finds the product key's row in column 1; the +1 turns the 0-based list index
                // into the grid's 1-based row.
                d->sprProductos->setActiveCell(int(columna(d->sprProductos, 1).indexOf(QString::fromUtf8(caso.quita))) + 1, 1);
                teclaEnGrid(d->sprProductos, Qt::Key_Delete);
            }
            d->cmdAceptar->click();
            EXPECT_EQ(d->isVisible(), caso.rechazado);
            // A refused dialog is closed here, and the timer then finds nothing to cancel.
            if (d->isVisible())
                d->reject();
        });
        ASSERT_TRUE(abierto);
        EXPECT_EQ(boxes.texts(), caso.rechazado ? QStringList{QStringLiteral("El registro fue borrado o modificado por otro usuario")}
                                                : QStringList());
        EXPECT_EQ(guardadas(), caso.secciones);
        EXPECT_EQ(ofrecidos(), caso.productos);
        // No transaction is left open, whether the save went through or was refused.
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        // The window is closed and deferred deletions are run before the next case opens the
        // window again.
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PaqueteTest, AChangeReplacesTheProductsOfTheChosenSection)
{
    secciones();
    ASSERT_TRUE(abreVentana());
    ASSERT_EQ(lista(), QStringList{QStringLiteral("BEBIDAS")});
    enSeccion(Qt::Key_F6, [&](OpModifPaq* d) {
        EXPECT_EQ(d->lblId->text(), QStringLiteral("1"));
        EXPECT_EQ(d->TxtNombre->text(), QStringLiteral("BEBIDAS"));
        EXPECT_EQ(d->txtOrdenados->text(), QStringLiteral("2"));
        // The dialog loads section 1 with its two products, keys in column 1.
        ASSERT_EQ(columna(d->sprProductos, 1), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
        // Row 1 holds product 10, which is removed. 11 is then added again though already listed,
        // and the stored products hold it once.
        d->sprProductos->setActiveCell(1, 1);
        teclaEnGrid(d->sprProductos, Qt::Key_Delete);
        agregaProducto(d, QStringLiteral("13"));
        agregaProducto(d, QStringLiteral("11"));
        d->TxtNombre->setText(QStringLiteral("REFRESCO'S"));
        d->txtOrdenados->setText(QStringLiteral("3"));
        d->cmdAceptar->click();
    });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("1|REFRESCO'S|12|3"), QStringLiteral("2|POSTRE|13|1")}));
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("1|11"), QStringLiteral("1|13"), QStringLiteral("2|10")}));
    EXPECT_EQ(lista(), QStringList{QStringLiteral("REFRESCO'S")});

    // A change refused by the database leaves the section and its products as they were.
    db.execute(QStringLiteral("CREATE TRIGGER niega BEFORE INSERT ON ProductosXSeccion BEGIN "
                              "SELECT RAISE(ABORT, 'no'); END"));
    enSeccion(Qt::Key_F6, [&](OpModifPaq* d) {
        d->TxtNombre->setText(QStringLiteral("JUGOS"));
        agregaProducto(d, QStringLiteral("10"));
        d->cmdAceptar->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->lblId->text(), QStringLiteral("1"));
    });
    ASSERT_TRUE(abierto);
    // The box carries the caption Alta Sección, even for a change opened with F6.
    ASSERT_EQ(boxes.texts(), QStringList{kRechazo});
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Alta Sección"));
    // The rename to JUGOS is not kept either: the section row and its products stay together as
    // they were.
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("1|REFRESCO'S|12|3"), QStringLiteral("2|POSTRE|13|1")}));
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("1|11"), QStringLiteral("1|13"), QStringLiteral("2|10")}));
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
}

// A name stored by another tool, longer than the dialog's 25 letters, is shown whole and kept by a
// change of the rest; a name typed is stored in capitals without the blanks around it.
TEST_F(PaqueteTest, AChangeKeepsAStoredNameItDidNotTouchAndTrimsATypedOne)
{
    secciones();
    const QString largo = QStringLiteral("BEBIDAS NACIONALES E IMPORTADAS DEL BAR1");
    // The length is 40, longer than the 25 the name box accepts when typed.
    ASSERT_EQ(largo.size(), 40);
    db.execute(QStringLiteral("UPDATE Secciones_Paquete SET Nombre_Seccion='%1' WHERE ID_Seccion_Paquete=1").arg(largo));
    ASSERT_TRUE(abreVentana());
    enSeccion(Qt::Key_F6, [&](OpModifPaq* d) {
        // The stored name is shown whole, not cut to 25.
        EXPECT_EQ(d->TxtNombre->text(), largo);
        d->txtOrdenados->setFocus();
        d->txtOrdenados->selectAll();
        teclea(d->txtOrdenados, QStringLiteral("3"));
        // Insert, then the product typed where the cursor stands.
        clickCelda(d->sprProductos, 1, 1);
        teclaEnGrid(d->sprProductos, Qt::Key_Insert);
        for (const QChar c : QStringLiteral("13"))
            teclea(QApplication::focusWidget(), QString(c));
        // Tab sent straight to the cell editor commits the typed key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        d->cmdAceptar->click();
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The untouched 40-letter name is written back whole, with only the count changed.
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("1|") + largo + QStringLiteral("|12|3"),
                                        QStringLiteral("2|POSTRE|13|1")}));
    EXPECT_EQ(ofrecidos(), (QStringList{"1|10", "1|11", "1|13", "2|10"}));

    enSeccion(Qt::Key_F6, [&](OpModifPaq* d) {
        d->TxtNombre->setFocus();
        d->TxtNombre->selectAll();
        // The blanks around the name are dropped and the name upper-cased on save.
        teclea(d->TxtNombre, QStringLiteral(" bebida's "));
        d->cmdAceptar->click();
    });
    EXPECT_EQ(guardadas().first(), QStringLiteral("1|BEBIDA'S|12|3"));
}

TEST_F(PaqueteTest, ARefusedNewSectionWritesNothingAndStaysOpen)
{
    secciones();
    // Only inserting product 11 aborts, so a section listing 10 and 11 fails while one listing
    // only 10 goes through.
    db.execute(QStringLiteral("CREATE TRIGGER niega BEFORE INSERT ON ProductosXSeccion WHEN NEW.ID_Producto=11 BEGIN "
                              "SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(abreVentana());
    enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
        teclea(d->TxtNombre, QStringLiteral("extra"));
        teclea(d->txtOrdenados, QStringLiteral("1"));
        agregaProducto(d, QStringLiteral("10"));
        agregaProducto(d, QStringLiteral("11"));
        d->cmdAceptar->click();
        EXPECT_TRUE(d->isVisible());
        // The refused attempt leaves the id empty: no key was kept for it.
        EXPECT_TRUE(d->lblId->text().isEmpty());
        // Corrected, the same dialog stores the section.
        d->sprProductos->setActiveCell(2, 1);
        teclaEnGrid(d->sprProductos, Qt::Key_Delete);
        d->cmdAceptar->click();
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_TRUE(abierto);
    ASSERT_EQ(boxes.texts(), QStringList{kRechazo});
    // Refused saves show a critical icon, while missing fields show an exclamation.
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Alta Sección"));
    // The saved section takes key 3, after the 2 recorded in Ultima_Clave; the refused attempt did
    // not use up a key or leave a row.
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("1|BEBIDAS|12|2"), QStringLiteral("2|POSTRE|13|1"),
                                        QStringLiteral("3|EXTRA|12|1")}));
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("1|10"), QStringLiteral("1|11"), QStringLiteral("2|10"),
                                        QStringLiteral("3|10")}));
}

TEST_F(PaqueteTest, DeletingASectionTakesItsProductsAndItsKeyIsNeverGivenAgain)
{
    secciones();
    ASSERT_TRUE(abreVentana());
    lblId->setFocus();
    // End moves to the last package, 13, whose only section is POSTRE.
    pulsa(Qt::Key_End);
    ASSERT_EQ(lblId->text(), QStringLiteral("13"));
    ASSERT_EQ(lista(), QStringList{QStringLiteral("POSTRE")});
    // Delete asks for confirmation and the deletion goes ahead. Only the shown section (key 2) and
    // its product row go.
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("¿Esta seguro de borrar el registro?")});
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("1|BEBIDAS|12|2")});
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("1|10"), QStringLiteral("1|11")}));
    EXPECT_TRUE(lista().isEmpty());
    // The package itself stays: still two records, and four rows in Producto.
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));
    EXPECT_EQ(cuenta(QStringLiteral("Producto")), 4);

    // Without sections: modify opens nothing, delete asks and deletes nothing.
    boxes.clear();
    // With no section left, F6 opens no dialog.
    pulsa(Qt::Key_F6);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("¿Esta seguro de borrar el registro?")});
    EXPECT_EQ(guardadas().size(), 1);

    // The new section takes key 3, never the 2 freed above.
    enSeccion(Qt::Key_Insert, [&](OpModifPaq* d) {
        EXPECT_EQ(d->sprProductos->rowCount(), 0);
        teclea(d->TxtNombre, QStringLiteral("helado"));
        // Zero articles and no products are accepted.
        teclea(d->txtOrdenados, QStringLiteral("0"));
        d->cmdAceptar->click();
    });
    ASSERT_TRUE(abierto);
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("1|BEBIDAS|12|2"), QStringLiteral("3|HELADO|13|0")}));
    EXPECT_EQ(lista(), QStringList{QStringLiteral("HELADO")});
    EXPECT_EQ(productos->rowCount(), 0);
}

TEST_F(PaqueteTest, TheFilterListsEveryPackageOnceAndLeavesNoTemporaryTable)
{
    secciones();
    // Package 14 has no sections at all.
    db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo, Paquete) VALUES (14, 'BODA', 1)"));
    // A section of no package must not hide the packages without sections.
    db.execute(QStringLiteral("INSERT INTO Secciones_Paquete VALUES (3, 'VINOS', 13, 1), (4, 'SUELTA', NULL, 1)"));
    ASSERT_TRUE(abreVentana());
    QStringList columnas;
    QStringList resultado;
    // Selects every field, runs the filter and collects each row as '|'-joined values, with '-'
    // for NULL. The rows are sorted so the check does not depend on their order.
    const auto consulta = [&](FrmCatFiltro* filtro) {
        columnas = textos(filtro->LstCampos);
        filtro->CmdSelecciionarTodos->click();
        filtro->CmdEjecutar->click();
        resultado.clear();
        for (adodb::Recordset r = filtro->resultado(); !r.eof(); r.moveNext()) {
            QStringList valores;
            for (int i = 0; i < r.fieldCount(); ++i)
                valores << (r.field(i).isNull() ? QStringLiteral("-") : r.field(i).text());
            resultado << valores.join(QLatin1Char('|'));
        }
        resultado.sort();
    };
    alAbrirFiltro(consulta);
    // The steps queued by alAbrirFiltro run during this click, as the filled columnas show.
    click(18);
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("Id Paquete"), QStringLiteral("Nombre"), QStringLiteral("ID Seccion"),
                                     QStringLiteral("Nombre seccion"), QStringLiteral("ID Producto"),
                                     QStringLiteral("Producto")}));
    // There is one row per section product. A section without products shows '-' in the product
    // columns, and package 14 shows '-' from the section on. Section 4, which has no package,
    // matches no row.
    EXPECT_EQ(resultado, (QStringList{QStringLiteral("12|COMBO|1|BEBIDAS|10|SOPA"),
                                      QStringLiteral("12|COMBO|1|BEBIDAS|11|ARROZ"),
                                      QStringLiteral("13|FIESTA|2|POSTRE|10|SOPA"),
                                      QStringLiteral("13|FIESTA|3|VINOS|-|-"), QStringLiteral("14|BODA|-|-|-|-")}));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The temporary table is gone once the filter has run.
    EXPECT_FALSE(temporalQueda());

    // A condition on a section's product.
    alAbrirFiltro([&](FrmCatFiltro* filtro) {
        filtro->CmdSelecciionarTodos->click();
        filtro->CmbCampos->setCurrentText(QStringLiteral("ID Producto"));
        filtro->TxtCondicion->setText(QStringLiteral("11"));
        filtro->CmdEjecutar->click();
        // Only section 1's product 11 matches.
        EXPECT_EQ(filtro->resultado().recordCount(), 1);
    });
    click(18);
    EXPECT_FALSE(temporalQueda());

    // A step that fails says what the database said and leaves nothing behind.
    db.execute(QStringLiteral("ALTER TABLE ProductosXSeccion RENAME TO Otra"));
    click(18);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("ProductosXSeccion"))) << boxes.texts().first().toStdString();
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_FALSE(temporalQueda());
    // With the table restored, the same filter gives its five rows again, so the failure left
    // nothing behind.
    db.execute(QStringLiteral("ALTER TABLE Otra RENAME TO ProductosXSeccion"));
    resultado.clear();
    alAbrirFiltro(consulta);
    click(18);
    EXPECT_EQ(resultado.size(), 5);
    EXPECT_FALSE(temporalQueda());
}

} // namespace
