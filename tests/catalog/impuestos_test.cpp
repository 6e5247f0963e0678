// Tax types and their dated percentages, driven through the real main window.
#include "catalog/catalog_window.h"
#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/frm_cat_filtro.h"
#include "foundation/forms/controls.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "tests/catalog/catalog_fixture.h"
#include "tests/foundation/dialogs/filtro_abierto.h"
#include "tests/foundation/forms/typing.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Expected when a rate row lacks its start or its percentage, as in the NoStart and NoPercentage
// cases below.
const QString kIncompletos = QStringLiteral("Datos de porcentajes incompletos");
// Raised both by the row check before saving and by the refusal after another station's end day is
// merged with a start typed here.
const QString kFechas = QStringLiteral("La fecha final no puede ser anterior a la fecha inicial");
const QString kMismoInicio = QStringLiteral("Hay dos porcentajes con la misma fecha de inicio");

// Fixture for the tax-type window: it opens the window through the main window's menu and reaches
// its controls and its rates grid by object name.
class ImpuestosTest : public CatalogDb {
protected:
    // Returns false when the window could not be opened, so every test wraps it in ASSERT_TRUE
    // before touching controls.
    bool abreVentana() { return abre(QStringLiteral("mnuOpTipoImpuesto"), QStringLiteral("OpTipoImpuestos")); }
    // qobject_cast yields null if the open window is not a CatalogWindow; estado() dereferences it
    // without checking.
    CatalogWindow* w() const { return qobject_cast<CatalogWindow*>(ventanaAbierta); }
    QLineEdit* TxtNombre() const { return control<QLineEdit>(QStringLiteral("TxtNombre")); }
    grid::Grid* g() const { return control<grid::Grid>(QStringLiteral("sprPorcentajes")); }
    // Reads the row state kept by the window's first detail: the tests expect "N" for an inserted
    // row, "M" for an edited stored row and "B" for a stored row marked for deletion.
    QString estado(int row) const { return w()->detalles().first()->rowState(row); }
    // Appends a row and types its start, end and percentage ("" leaves a cell empty).
    void tasa(const QString& inicio, const QString& final_, const QString& porcentaje)
    {
        // Insert in the grid appends a row, and grid rows count from 1 (row 0 holds the headers),
        // so the new row's index equals rowCount().
        teclaEnGrid(g(), Qt::Key_Insert);
        const int row = g()->rowCount();
        // Index c maps to grid column c + 2: start is column 2, end 3 and percentage 4, matching
        // the header order checked in the first test.
        const QString textos[] = {inicio, final_, porcentaje};
        for (int c = 0; c < 3; ++c)
            if (!textos[c].isEmpty())
                escribeCelda(g(), row, c + 2, textos[c]);
    }
        // The dates as the table holds them.
    QStringList tasas()
    {
        // CAST to TEXT makes dates come back exactly as stored, and ORDER BY 1, 2 sorts by type
        // then start text, so expected lists read in date order.
        return filas(QStringLiteral("SELECT ID_Tipo_Impuesto, CAST(Fecha_Inicio_Impuesto AS TEXT), "
                                    "CAST(Fecha_Fin_Impuesto AS TEXT), Porcentaje FROM PorcentajeXTipo_Impuesto "
                                    "ORDER BY 1, 2"));
    }
    // Skips hidden rows, so a stored rate marked for deletion drops out of the list until the edit
    // is cancelled.
    QStringList visibles(int column) const
    {
        QStringList out;
        for (int r = 1; r <= g()->rowCount(); ++r)
            if (!g()->isRowHidden(r))
                out << g()->text(r, column);
        return out;
    }
    // Seeds type 1 with two open-ended rates stored as fractions (0.15 from 2005 and 0.16 from
    // 2006); most tests tell the two rates apart by percentage.
    void ivaConDosTasas()
    {
        db.execute(QStringLiteral("INSERT INTO Tipos_Impuesto VALUES (1, 'IVA', 1)"));
        db.execute(QStringLiteral("INSERT INTO PorcentajeXTipo_Impuesto VALUES "
                                  "(1, '2005-01-01 00:00:00', NULL, 0.15), (1, '2006-01-01 00:00:00', NULL, 0.16)"));
    }
};

TEST_F(ImpuestosTest, TheWindowShowsItsCaptionsAndOnlyTheDatesAndPercentageOfEachRate)
{
    ASSERT_TRUE(abreVentana());
    EXPECT_EQ(ventanaAbierta->windowTitle(), QStringLiteral("Tipo de Impuestos"));
    QStringList etiquetas;
    for (QLabel* l : ventanaAbierta->findChildren<QLabel*>())
        etiquetas << l->text();
    EXPECT_TRUE(etiquetas.contains(QStringLiteral("Id Tipo:")));
    EXPECT_TRUE(etiquetas.contains(QStringLiteral("Nombre:")));
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkActivo"))->text(), QStringLiteral("Activo:"));
    EXPECT_EQ(forms::textLimit(TxtNombre()), 25);
    QStringList titulos;
    QStringList vistas;
    // Collects every header text and, separately, only the headers of visible columns, so hidden
    // bookkeeping columns show up in the first list but not in the second.
    for (int c = 1; c <= g()->columnCount(); ++c) {
        titulos << g()->text(0, c);
        if (!g()->isColumnHidden(c))
            vistas << g()->text(0, c);
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("ID"), QStringLiteral("Inicio"), QStringLiteral("Final"),
                                    QStringLiteral("Porcentaje"), QStringLiteral("Modificación"),
                                    QStringLiteral("Iniciocve")}));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Inicio"), QStringLiteral("Final"), QStringLiteral("Porcentaje")}));
}

TEST_F(ImpuestosTest, ANewTypeStoresItsRatesAsFractionsAndNoEndAsNull)
{
    ASSERT_TRUE(abreVentana());
    // Insert on the form starts a new type; the active check starts ticked.
    pulsa(Qt::Key_Insert);
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkActivo"))->isChecked());
    teclea(TxtNombre(), QStringLiteral("iva"));
    teclaEnGrid(g(), Qt::Key_Insert);
    // The grid's own Insert adds the first rate row and puts the cursor on its start cell, column
    // 2.
    ASSERT_EQ(g()->rowCount(), 1);
    EXPECT_EQ(g()->activeRow(), 1);
    EXPECT_EQ(g()->activeColumn(), 2);
    EXPECT_EQ(estado(1), QStringLiteral("N"));
    // The end cell is left empty, and the test requires it to be stored as NULL.
    escribeCelda(g(), 1, 2, QStringLiteral("01/01/2005"));
    escribeCelda(g(), 1, 4, QStringLiteral("15"));
    tasa(QStringLiteral("01/01/2006"), QStringLiteral("31/12/2006"), QStringLiteral("16.5"));
    pulsa(Qt::Key_F5);
    // The joined box texts are printed only if the check fails, to show what refused the save.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    // The typed "iva" is stored uppercased, with key 1 and active flag 1.
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Tipos_Impuesto")), QStringList{QStringLiteral("1|IVA|1")});
    // Typed percentages are divided by 100 (15 becomes 0.15, 16.5 becomes 0.165) and dd/MM/yyyy
    // dates become yyyy-MM-dd 00:00:00.
    EXPECT_EQ(tasas(), (QStringList{QStringLiteral("1|2005-01-01 00:00:00|NULL|0.15"),
                                    QStringLiteral("1|2006-01-01 00:00:00|2006-12-31 00:00:00|0.165")}));
    EXPECT_EQ(visibles(2), (QStringList{QStringLiteral("01/01/2005"), QStringLiteral("01/01/2006")}));
    EXPECT_EQ(visibles(3), (QStringList{QString(), QStringLiteral("31/12/2006")}));
    // After the save the grid shows percentages with two decimals, 15 as "15.00", and an empty end
    // as an empty cell.
    EXPECT_EQ(visibles(4), (QStringList{QStringLiteral("15.00"), QStringLiteral("16.50")}));
    // Once saved the window leaves edit mode and the grid is locked against typing.
    EXPECT_TRUE(g()->isProtected());
}

TEST_F(ImpuestosTest, TheRowCheckRefusesTheSaveBeforeAnythingIsWritten)
{
    struct Fila {
        const char* inicio;
        const char* final_;
        const char* porcentaje;
    };
    const struct {
        const char* caso;
        QList<Fila> filas;
        QString mensaje;  // empty: stored
    } casos[] = {
        {"EndBeforeStart", {{"01/01/2005", "31/12/2004", "15"}}, kFechas},
        {"NoStart", {{"", "31/12/2005", "15"}}, kIncompletos},
        {"NoPercentage", {{"01/01/2005", "", ""}}, kIncompletos},
        {"OneStartTwice", {{"01/01/2005", "", "15"}, {"01/01/2006", "", "16"}, {"01/01/2005", "", "10"}}, kMismoInicio},
        {"EndOnTheStartDay", {{"01/01/2005", "01/01/2005", "15"}, {"01/01/2004", "31/12/2006", "0"}}, QString()},
    };
    ASSERT_TRUE(abreVentana());
    for (const auto& c : casos) {
        // Box texts are compared exactly, so messages left over from the previous case are dropped
        // first.
        boxes.clear();
        // The previous case can leave focus in the grid, where Insert adds a rate row; moving
        // focus to the name lets Insert start a new type instead.
        TxtNombre()->setFocus();
        pulsa(Qt::Key_Insert);
        teclea(TxtNombre(), QLatin1String(c.caso));
        for (const Fila& f : c.filas)
            tasa(QLatin1String(f.inicio), QLatin1String(f.final_), QLatin1String(f.porcentaje));
        pulsa(Qt::Key_F5);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << c.caso;
            // The earlier cases write nothing, so the two rows of this case are the whole rate
            // table.
            EXPECT_EQ(cuenta(QStringLiteral("PorcentajeXTipo_Impuesto")), 2) << c.caso;
            continue;
        }
        EXPECT_EQ(boxes.texts(), QStringList{c.mensaje}) << c.caso;
        EXPECT_TRUE(ventanaAbierta->Formas().Edicion()) << c.caso;
        // A refusal keeps every typed row in the grid; none is dropped.
        EXPECT_EQ(g()->rowCount(), c.filas.size()) << c.caso;
        // Neither table has a row, so the check runs before any write: a type is never stored
        // without its rates.
        EXPECT_EQ(cuenta(QStringLiteral("Tipos_Impuesto")), 0) << c.caso;
        EXPECT_EQ(cuenta(QStringLiteral("PorcentajeXTipo_Impuesto")), 0) << c.caso;
        TxtNombre()->setFocus();
        // Escape abandons the refused type so the next case starts from a window that is not in
        // edit mode.
        pulsa(Qt::Key_Escape);
    }
}

TEST_F(ImpuestosTest, StoredRatesAfterAChangeAreTheVisibleRowsWhateverTheirStartDays)
{
    ivaConDosTasas();
    // Each insert, update or delete on the rate table adds one row to Escrituras through these
    // triggers, so counting Escrituras shows whether a save touched any rate at all.
    db.execute(QStringLiteral("CREATE TABLE Escrituras (n INTEGER)"));
    for (const char* que : {"INSERT", "UPDATE", "DELETE"})
        db.execute(QStringLiteral("CREATE TRIGGER anota_%1 AFTER %1 ON PorcentajeXTipo_Impuesto BEGIN "
                                  "INSERT INTO Escrituras VALUES (1); END")
                       .arg(QLatin1String(que)));
    ASSERT_TRUE(abreVentana());
    ASSERT_EQ(visibles(4), (QStringList{QStringLiteral("15.00"), QStringLiteral("16.00")}));

    // A name-only change writes no rate.
    pulsa(Qt::Key_F6);
    reemplaza(TxtNombre(), QStringLiteral("iva general"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nombre_Tipo_Impuesto FROM Tipos_Impuesto")).toString(),
              QStringLiteral("IVA GENERAL"));
    // Zero writes: saving a name-only change leaves the rate table untouched.
    EXPECT_EQ(cuenta(QStringLiteral("Escrituras")), 0);

    // The start days swapped.
    TxtNombre()->setFocus();
    pulsa(Qt::Key_F6);
    // Row 1 (0.15) takes 2006 and row 2 (0.16) takes 2005, so each stored rate's start day moves
    // onto the day the other one held.
    escribeCelda(g(), 1, 2, QStringLiteral("01/01/2006"));
    escribeCelda(g(), 2, 2, QStringLiteral("01/01/2005"));
    // Editing a loaded row changes its state from stored to "M".
    EXPECT_EQ(estado(1), QStringLiteral("M"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The percentages trade start days: 0.16 now starts in 2005 and 0.15 in 2006, and the table
    // still holds exactly two rates.
    EXPECT_EQ(tasas(), (QStringList{QStringLiteral("1|2005-01-01 00:00:00|NULL|0.16"),
                                    QStringLiteral("1|2006-01-01 00:00:00|NULL|0.15")}));

    // A stored rate deleted and its day given again to a new one.
    TxtNombre()->setFocus();
    pulsa(Qt::Key_F6);
    // The grid lists rates by start day after the save, so row 2 is the 2006 rate, now 0.15.
    g()->setActiveCell(2, 2);
    teclaEnGrid(g(), Qt::Key_Delete);
    // The new rate starts on the same day as the rate just deleted.
    tasa(QStringLiteral("01/01/2006"), QString(), QStringLiteral("20"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // One rate for 2006 is left, the new 0.2, so the deleted rate is gone and its day is free for
    // the new one.
    EXPECT_EQ(tasas(), (QStringList{QStringLiteral("1|2005-01-01 00:00:00|NULL|0.16"),
                                    QStringLiteral("1|2006-01-01 00:00:00|NULL|0.2")}));
    EXPECT_EQ(visibles(4), (QStringList{QStringLiteral("16.00"), QStringLiteral("20.00")}));
}

// Another station (the test's own connection) changes a rate while this window shows it.
TEST_F(ImpuestosTest, ARateChangedElsewhereIsNotWrittenOverButOtherCellsMerge)
{
    // Each case applies one change from the other station to the 2006 rate; rechazado says whether
    // this window's save is refused, and tasas is what the table must hold afterwards.
    const struct {
        const char* nombre;
        const char* otraEstacion;
        bool rechazado;
        QStringList tasas;
    } casos[] = {
        {"the same percentage", "UPDATE PorcentajeXTipo_Impuesto SET Porcentaje=0.17 WHERE Porcentaje=0.16", true,
         {QStringLiteral("1|2005-01-01 00:00:00|NULL|0.15"), QStringLiteral("1|2006-01-01 00:00:00|NULL|0.17")}},
        {"the rate deleted", "DELETE FROM PorcentajeXTipo_Impuesto WHERE Porcentaje=0.16", true,
         {QStringLiteral("1|2005-01-01 00:00:00|NULL|0.15")}},
        {"its end day",
         "UPDATE PorcentajeXTipo_Impuesto SET Fecha_Fin_Impuesto='2006-12-31 00:00:00' WHERE Porcentaje=0.16", false,
         {QStringLiteral("1|2005-01-01 00:00:00|NULL|0.15"),
          QStringLiteral("1|2006-01-01 00:00:00|2006-12-31 00:00:00|0.2")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case rebuilds the same two rates, since the previous case changed or deleted one of
        // them.
        db.execute(QStringLiteral("DELETE FROM PorcentajeXTipo_Impuesto; DELETE FROM Tipos_Impuesto"));
        ivaConDosTasas();
        ASSERT_TRUE(abreVentana());
        // Edit mode is entered before the outside change, so the window holds the values it read
        // before that change.
        pulsa(Qt::Key_F6);
        db.execute(QString::fromUtf8(caso.otraEstacion));
        // This window changes the percentage of row 2, the 0.16 rate starting in 2006.
        escribeCelda(g(), 2, 4, QStringLiteral("20"));
        boxes.clear();
        pulsa(Qt::Key_F5);
        if (caso.rechazado) {
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El registro fue borrado o modificado por otro usuario")});
            EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
            // After the refusal the typed 20 is still in the grid and the window stays in edit
            // mode.
            EXPECT_EQ(visibles(4), (QStringList{QStringLiteral("15.00"), QStringLiteral("20.00")}));
            pulsa(Qt::Key_Escape);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        }
        // In the refused cases the table keeps only the other station's change; in the merged case
        // it holds the other station's end and this window's 0.2.
        EXPECT_EQ(tasas(), caso.tasas);
        // Refused or not, the save leaves no transaction open on the shared connection.
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        ventanaAbierta->close();
        // Deferred deletes are run so the closed window is destroyed before the next case opens
        // its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Two stations on one rate's dates: this window moves its start, valid against the end it read,
// while another station gives it an end. Stored together the rate would end before it starts: the
// save is refused with the window's own message once its transaction has been rolled back, and keeps
// its edit; dates merged in order are stored.
TEST_F(ImpuestosTest, DatesMergedFromTwoStationsNeverEndBeforeTheyStart)
{
    // Row 2's start is moved here to 01/09/2006, while the other station gives the same rate an
    // end day that lies either before or after that start.
    const struct {
        const char* nombre;
        const char* finOtraEstacion;
        bool rechazado;
        QStringList tasas;
    } casos[] = {
        {"an end before the start typed here", "2006-06-30 00:00:00", true,
         {QStringLiteral("1|2005-01-01 00:00:00|NULL|0.15"), QStringLiteral("1|2006-01-01 00:00:00|2006-06-30 00:00:00|0.16")}},
        {"an end after it", "2006-12-31 00:00:00", false,
         {QStringLiteral("1|2005-01-01 00:00:00|NULL|0.15"), QStringLiteral("1|2006-09-01 00:00:00|2006-12-31 00:00:00|0.16")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db.execute(QStringLiteral("DELETE FROM PorcentajeXTipo_Impuesto; DELETE FROM Tipos_Impuesto"));
        ivaConDosTasas();
        ASSERT_TRUE(abreVentana());
        pulsa(Qt::Key_F6);
        // 01/09/2006 is still valid against the rate's stored end, which was NULL when the window
        // read it.
        escribeCelda(g(), 2, 2, QStringLiteral("01/09/2006"));
        db.execute(QStringLiteral("UPDATE PorcentajeXTipo_Impuesto SET Fecha_Fin_Impuesto='%1' WHERE Porcentaje=0.16")
                       .arg(QLatin1String(caso.finOtraEstacion)));
        boxes.clear();
        QList<bool> enTransaccion;
        // The witness runs as each box is shown and records whether a transaction was open at that
        // moment.
        boxes.setWitness([&](const ui::Box&) { enTransaccion << g_ClsAdo().conexion().inTransaction(); });
        pulsa(Qt::Key_F5);
        // Refused: the table keeps the old 2006 start and the other station's 30 June end. Merged:
        // it holds the 1 September start with the 31 December end.
        EXPECT_EQ(tasas(), caso.tasas);
        if (caso.rechazado) {
            EXPECT_EQ(boxes.texts(), QStringList{kFechas});
            // A single box was shown, and only after the rollback had ended the transaction.
            EXPECT_EQ(enTransaccion, QList<bool>{false});
            EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
            // The refused edit keeps the start typed here.
            EXPECT_EQ(visibles(2), (QStringList{QStringLiteral("01/01/2005"), QStringLiteral("01/09/2006")}));
            pulsa(Qt::Key_Escape);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        // The witness captures enTransaccion, a local of this loop pass, by reference, so it is
        // removed before that local goes out of scope.
        boxes.setWitness(nullptr);
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ImpuestosTest, DeleteDropsANewRateAtOnceAndHidesAStoredOneUntilCancel)
{
    ivaConDosTasas();
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_F6);
    // The grid's pop-up menu acts as Insert: a new row with the cursor on its start.
    main->menuItem(QStringLiteral("mnuSprNuevo"))->trigger();
    // Two stored rates plus the one just added.
    ASSERT_EQ(g()->rowCount(), 3);
    EXPECT_EQ(g()->activeColumn(), 2);
    // Delete on a row that was never stored removes it from the grid at once.
    teclaEnGrid(g(), Qt::Key_Delete);
    EXPECT_EQ(g()->rowCount(), 2);
    // Delete on a stored row only marks it "B" and hides it, and nothing is written until a save.
    g()->setActiveCell(1, 4);
    teclaEnGrid(g(), Qt::Key_Delete);
    EXPECT_EQ(estado(1), QStringLiteral("B"));
    EXPECT_EQ(visibles(2), QStringList{QStringLiteral("01/01/2006")});
    // Escape cancels the edit and brings back the hidden row, and the table still holds both
    // rates.
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(visibles(2), (QStringList{QStringLiteral("01/01/2005"), QStringLiteral("01/01/2006")}));
    EXPECT_EQ(cuenta(QStringLiteral("PorcentajeXTipo_Impuesto")), 2);
}

TEST_F(ImpuestosTest, ATypeThatProductsCarryIsNotDeletedAndOneNoProductCarriesGoesWithItsRates)
{
    ivaConDosTasas();
    // Type 2 has one rate of its own and no product uses it; type 1 is used by product 1 through
    // ImpuestosXProducto.
    db.execute(QStringLiteral("INSERT INTO Tipos_Impuesto VALUES (2, 'IEPS', 1)"));
    db.execute(QStringLiteral("INSERT INTO PorcentajeXTipo_Impuesto VALUES (2, '2005-01-01 00:00:00', NULL, 0.08)"));
    db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (1, 'TACOS')"));
    db.execute(QStringLiteral("INSERT INTO ImpuestosXProducto VALUES (1, 1, 1)"));
    ASSERT_TRUE(abreVentana());
    QList<bool> enTransaccion;
    boxes.setWitness([&](const ui::Box&) { enTransaccion << g_ClsAdo().conexion().inTransaction(); });
    // Delete acts on the record shown on opening; the checks below show that type 1 and all three
    // rates survive.
    pulsa(Qt::Key_Delete);
    boxes.setWitness(nullptr);
    // Two boxes are shown; the last one says the type is in use.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("No se puede borrar este registro por estar en uso en la tabla ImpuestosXProducto"));
    // No box holds the database.
    EXPECT_EQ(enTransaccion, (QList<bool>{false, false}));
    EXPECT_EQ(cuenta(QStringLiteral("Tipos_Impuesto")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("PorcentajeXTipo_Impuesto")), 3);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM ImpuestosXProducto")), QStringList{QStringLiteral("1|1|1")});
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    // End moves to the last type, IEPS, which no product uses; deleting it removes the type and
    // its rate, while IVA, its two rates and the product link stay.
    pulsa(Qt::Key_End);
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Tipos_Impuesto")), QStringList{QStringLiteral("1|IVA|1")});
    EXPECT_EQ(tasas(), (QStringList{QStringLiteral("1|2005-01-01 00:00:00|NULL|0.15"),
                                    QStringLiteral("1|2006-01-01 00:00:00|NULL|0.16")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM ImpuestosXProducto")), QStringList{QStringLiteral("1|1|1")});
}

TEST_F(ImpuestosTest, TheFilterListsEachTypeOncePerRateAndNoTypeWithoutRates)
{
    // EXENTO has no rates, so the filter's join leaves it out, while IVA appears once for each of
    // its two rates.
    ivaConDosTasas();
    db.execute(QStringLiteral("INSERT INTO Tipos_Impuesto VALUES (2, 'EXENTO', 1)"));
    ASSERT_TRUE(abreVentana());
    QStringList columnas;
    QStringList nombres;
    // The callback runs while the filter dialog is open; it records the field list, selects every
    // field, runs the query and reads the result's names.
    alAbrirFiltro([&](FrmCatFiltro* filtro) {
        columnas = textos(filtro->LstCampos);
        filtro->CmdSelecciionarTodos->click();
        filtro->CmdEjecutar->click();
        adodb::Recordset r = filtro->resultado();
        // isOpen() guards the loop in case the query did not produce an open recordset.
        for (; r.isOpen() && !r.eof(); r.moveNext())
            nombres << r.value(QStringLiteral("Nombre_Tipo_Impuesto")).toString();
    });
    ASSERT_TRUE(click(18));
    // The field list offers the rate dates next to the type's own fields.
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("Id Tipo"), QStringLiteral("Nombre"), QStringLiteral("Activo"),
                                     QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Fin")}));
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("IVA"), QStringLiteral("IVA")}));
}

TEST_F(ImpuestosTest, RatesThatCannotBeReadLeaveTheGridEmpty)
{
    ivaConDosTasas();
    // Renaming the rate table makes the rates query fail while the type itself still loads.
    db.execute(QStringLiteral("ALTER TABLE PorcentajeXTipo_Impuesto RENAME TO Otra"));
    ASSERT_TRUE(abreVentana());
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("IVA"));
    EXPECT_EQ(g()->rowCount(), 0);
    // Entering and leaving edit mode leaves the grid empty as well.
    pulsa(Qt::Key_F6);
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(g()->rowCount(), 0);
}

} // namespace
