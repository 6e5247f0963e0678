#include "foundation/database/cls_ado.h"
#include "foundation/forms/frm_busqueda.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/admin/frm_funciones.h"
#include "mainwindow/admin/ventanas_administracion.h"
#include "mainwindow/mdi_principal.h"
#include "tests/foundation/forms/typing.h"
#include "tests/mainwindow/grid_user.h"
#include "tests/mainwindow/mainwindow_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

const QString kNoDisponible = QStringLiteral("Función no disponible en este catálogo");

// The feature switches window opened from the real main window's menu by an administrator. The
// database comes with switches 10, 13 and 16, all off.
class Funciones : public MainWindowDb {
protected:
    void SetUp() override
    {
        MainWindowDb::SetUp();
        addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
        join(1, 1);
        registraVentanasAdministracion();
        openMain(1);
        ASSERT_TRUE(muestraActiva(main));
    }

    // Opens the window through the main window's menu, looks it up in the window registry by class
    // name and finds its grid by object name. It returns null unless both are found, so one
    // ASSERT_NE in a test covers a missing window and a missing grid alike. The fields stay set
    // for the test body.
    FrmFunciones* abre()
    {
        main->menuItem(QStringLiteral("mnuFunciones"))->trigger();
        ventana = qobject_cast<FrmFunciones*>(WindowRegistry::find(QStringLiteral("FrmFunciones")));
        rejilla = ventana ? ventana->findChild<grid::Grid*>(QStringLiteral("sprFunciones")) : nullptr;
        return rejilla ? ventana : nullptr;
    }
    // Closes the active child and then delivers pending deferred deletions, so the old window is
    // destroyed before a test opens the window again.
    void cierra()
    {
        main->CierraHijaActiva();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A NULL state comes back as a null QVariant, which tests check with isNull; toInt on it would
    // give 0.
    QVariant estado(int id) { return scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=%1").arg(id)); }
    // The state as stored, whatever number it is.
    QString estadoGuardado(int id)
    {
        // Casting in SQL gives exact text such as "2" or "0", whatever type the driver reports for
        // the column.
        return scalar(QStringLiteral("SELECT CAST(Estado AS TEXT) FROM Funciones WHERE Id_Funcion=%1").arg(id)).toString();
    }
    QVariant descripcion(int id)
    {
        // Returns a null QVariant for a NULL description.
        return scalar(QStringLiteral("SELECT Descripcion FROM Funciones WHERE Id_Funcion=%1").arg(id));
    }
    // Ticks or clears a state cell as the user does, with the space bar.
    void alterna(int fila)
    {
        // Focus goes to the grid first so the space key reaches its table; column 4 is the check
        // box column.
        rejilla->setFocus();
        rejilla->setActiveCell(fila, 4);
        QTest::keyClick(rejilla->table(), Qt::Key_Space);
    }
    // Types a new description into a cell through its editor.
    void escribe(int fila, const QString& texto)
    {
        // setActiveCell counts rows and columns from 1, while the model index counts from 0. So
        // row fila, column 3 becomes index(fila - 1, 2).
        rejilla->setActiveCell(fila, 3);
        rejilla->table()->edit(rejilla->table()->model()->index(fila - 1, 2));
        // An ASSERT failing here returns only from this helper, and the calling test goes on to
        // its own checks.
        auto* editor = rejilla->table()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Selecting all makes the typed text replace the old description. Return commits it, and
        // processEvents lets the commit reach the grid.
        editor->selectAll();
        teclea(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A null action counts as disabled.
    bool habilitado(QAction* a) const { return a && a->isEnabled(); }
    bool nuevoOBorrarHabilitados() const
    {
        // Any of toolbar buttons 1 and 3 or edit items 8 and 10 being enabled makes this true;
        // every test expects false.
        return habilitado(main->toolbarButton(1)) || habilitado(main->toolbarButton(3))
               || habilitado(main->editRecordItem(8)) || habilitado(main->editRecordItem(10));
    }

    // Set by abre and left pointing at the last window opened.
    FrmFunciones* ventana = nullptr;
    grid::Grid* rejilla = nullptr;
};

TEST_F(Funciones, DesignAndTheOpeningState)
{
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Funciones"));
    ASSERT_NE(ventana->findChild<QLabel*>(QStringLiteral("Label2")), nullptr);
    EXPECT_EQ(ventana->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Funciones disponibles"));
    EXPECT_NE(ventana->findChild<QWidget*>(QStringLiteral("Frame1")), nullptr);
    // Row 0 holds the headers and columns count from 1, so the four data columns are read as 1 to
    // 4.
    EXPECT_EQ(rejilla->columnCount(), 4);
    EXPECT_EQ((QStringList{rejilla->text(0, 1), rejilla->text(0, 2), rejilla->text(0, 3), rejilla->text(0, 4)}),
              (QStringList{"Funcion ID", "Funcion", "Descripción", "Estado"}));
    EXPECT_EQ(rejilla->cellFormat(1, 4).type, grid::CellType::CheckBox);
    EXPECT_EQ(rejilla->cellFormat(1, 4).caption, QStringLiteral("Activar Función"));
    EXPECT_EQ(rejilla->cellFormat(1, 3).maxLength, 90);
    EXPECT_TRUE(rejilla->isCellLocked(1, 1) && rejilla->isCellLocked(1, 2));
    EXPECT_FALSE(rejilla->isCellLocked(1, 3) || rejilla->isCellLocked(1, 4));

    // Rows follow the seeded ids in order: row 1 is switch 10, row 2 is 13 and row 3 is 16.
    EXPECT_EQ(columnTexts(rejilla, 1), (QStringList{"10", "13", "16"}));
    EXPECT_EQ(rejilla->text(1, 2), QStringLiteral("TOTAL EN DOLARES"));
    EXPECT_EQ(rejilla->text(1, 3), descripcion(10).toString());
    EXPECT_EQ(columnTexts(rejilla, 4), (QStringList{"0", "0", "0"}));
    // In browse mode the grid opens disabled; F6 enables it.
    EXPECT_FALSE(rejilla->isEnabled());
    EXPECT_TRUE(main->statusPanel(1).isEmpty());
    EXPECT_FALSE(nuevoOBorrarHabilitados());
    EXPECT_TRUE(main->toolbarButton(2)->isEnabled());
}

TEST_F(Funciones, SwitchTenTickedIsStoredOnAndWhatTheWindowDidNotChangeStaysAsStored)
{
    // A state the window shows as a tick without holding it (2), and an empty description.
    db.execute(QStringLiteral("UPDATE Funciones SET Descripcion=NULL, Estado=2 WHERE Id_Funcion=16"));
    ASSERT_NE(abre(), nullptr);
    // Row 3 is switch 16: its NULL description shows as empty text and its stored 2 shows as a
    // tick.
    EXPECT_EQ(rejilla->text(3, 3), QString());
    EXPECT_EQ(rejilla->value(3, 4), QVariant(1));
    pulsa(Qt::Key_F6);
    ASSERT_TRUE(ventana->Formas().Edicion());
    EXPECT_TRUE(rejilla->isEnabled());
    alterna(1);
    EXPECT_EQ(rejilla->value(1, 4), QVariant(1));
    // The apostrophes check that quoted text is stored unchanged.
    escribe(2, QStringLiteral("Sin serie del 'folio'"));
    pulsa(Qt::Key_F5);

    // If a box appeared, its texts, joined with "|", are printed to explain the failure.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventana->Formas().Edicion());
    // Only what was changed is written. Switch 13 keeps state 0 though its description changed,
    // and switch 16 keeps its NULL description and its 2.
    EXPECT_EQ(estado(10).toInt(), 1);
    EXPECT_EQ(estado(13).toInt(), 0);
    EXPECT_EQ(descripcion(13).toString(), QStringLiteral("Sin serie del 'folio'"));
    EXPECT_TRUE(descripcion(16).isNull());
    EXPECT_EQ(estadoGuardado(16), QStringLiteral("2"));
    EXPECT_FALSE(rejilla->isEnabled());
    EXPECT_EQ(rejilla->value(1, 4), QVariant(1));

    // Switched off and on again in one change, it holds what was stored; switched off, it is off.
    pulsa(Qt::Key_F6);
    EXPECT_TRUE(ventana->Formas().Edicion());
    // Two toggles bring row 3 back to its starting tick, and the save keeps the stored 2 rather
    // than writing 1. A single toggle afterwards writes 0.
    alterna(3);
    alterna(3);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(estadoGuardado(16), QStringLiteral("2"));
    pulsa(Qt::Key_F6);
    alterna(3);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(estadoGuardado(16), QStringLiteral("0"));
}

// A description cell takes 90 characters, counted as the column counts them: a paste that does
// not fit, or that holds a character that shows nothing, is refused naming the column and the cell
// keeps its text; an emoji in the last place is stored whole; typing past the limit types nothing.
TEST_F(Funciones, ADescriptionCellRefusesAPasteThatDoesNotFitAndNeverCutsACharacter)
{
    db.execute(QStringLiteral("UPDATE Funciones SET Descripcion='ANTES' WHERE Id_Funcion=13"));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_F6);
    // Pastes over the cell's text, then types "x" at the end.
    const auto pega = [&](const QString& texto) {
        rejilla->setActiveCell(2, 3);
        const QModelIndex celda = rejilla->table()->model()->index(1, 2);
        rejilla->table()->edit(celda);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(rejilla->table()->indexWidget(celda));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        editor->end(false);
        teclea(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    // 91 characters is one over the limit, so the paste is refused and only the "x" typed after it
    // reaches the cell.
    pega(QString(91, QLatin1Char('a')));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El texto pegado en Descripción no cabe: admite hasta 90 caracteres")});
    boxes.clear();
    pega(QStringLiteral("DOS\u200BPALABRAS"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El texto pegado en Descripción lleva un carácter invisible (U+200B)")});
    // Each of the two refused pastes left "ANTES" and then added one "x", giving "ANTESxx".
    EXPECT_EQ(rejilla->text(2, 3), QStringLiteral("ANTESxx"));
    // Full, the cell types nothing more.
    boxes.clear();
    // The emoji is two UTF-16 units, so the QString is 91 long, while the column counts 90
    // characters. The "x" typed after it finds the cell full.
    const QString lleno = QString(89, QLatin1Char('a')) + QStringLiteral("😀");
    pega(lleno);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(descripcion(13).toString(), lleno);
    // SQLite's length counts characters, so 90 shows the emoji was stored as one character and the
    // "x" was not stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(Descripcion) FROM Funciones WHERE Id_Funcion=13")).toInt(), 90);
}

TEST_F(Funciones, ACancelledChangeShowsTheStoredStateAgain)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_F6);
    alterna(1);
    escribe(3, QStringLiteral("otra"));
    ASSERT_EQ(rejilla->value(1, 4), QVariant(1));
    // Escape drops both the tick on row 1 and the description typed into row 3, and nothing
    // reaches the database.
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(rejilla->value(1, 4), QVariant(0));
    EXPECT_EQ(rejilla->text(3, 3), descripcion(16).toString());
    EXPECT_EQ(estado(10).toInt(), 0);
    EXPECT_FALSE(nuevoOBorrarHabilitados());
    // The grid stays usable in browse mode; what is changed there is stored by a modify and accept.
    EXPECT_TRUE(rejilla->isEnabled());
    // A toggle made in browse mode stays in the grid unsaved until F6 and F5 write it.
    alterna(2);
    EXPECT_EQ(estado(13).toInt(), 0);
    pulsa(Qt::Key_F6);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(estado(13).toInt(), 1);

    // Reopened, the window shows what is stored.
    db.execute(QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=16"));
    cierra();
    ASSERT_NE(abre(), nullptr);
    // 10 stayed off after the cancel, 13 was switched on by the accept, and 16 was set directly.
    EXPECT_EQ(columnTexts(rejilla, 4), (QStringList{"0", "1", "1"}));
}

TEST_F(Funciones, AnEmptyStateIsStoredAsOffOnceSwitchedAndARefusedUpdateUndoesTheSave)
{
    db.execute(QStringLiteral("UPDATE Funciones SET Estado=NULL WHERE Id_Funcion=13"));
    // The trigger aborts any update of row 16, so saving a tick on rows 1 and 3 fails at switch
    // 16.
    db.execute(QStringLiteral("CREATE TRIGGER sin_16 BEFORE UPDATE ON Funciones WHEN NEW.Id_Funcion=16 "
                              "BEGIN SELECT RAISE(ABORT, 'no se cambia'); END"));
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(rejilla->text(2, 4), QString());
    pulsa(Qt::Key_F6);
    alterna(1);
    alterna(3);
    pulsa(Qt::Key_F5);
    // The box shows the provider's integrity error code followed directly by the trigger's
    // message.
    ASSERT_EQ(boxes.texts(), QStringList{QString::number(adodb::err::ProviderIntegrity) + QStringLiteral("no se cambia")});
    EXPECT_EQ(boxes.boxes().first().style, ui::OkOnly);
    // After the failed save the window stays in edit mode with its ticks, and no transaction is
    // left open. Switch 10 is also unchanged, so the save is undone as a whole.
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(estado(10).toInt(), 0);
    // Row 2 was never toggled, so its NULL state is not written.
    EXPECT_TRUE(estado(13).isNull());
    EXPECT_EQ(rejilla->value(1, 4), QVariant(1));
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    db.execute(QStringLiteral("DROP TRIGGER sin_16"));
    boxes.clear();
    // A second F5 retries the same pending changes once the trigger is gone.
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(estado(10).toInt(), 1);
    EXPECT_EQ(estado(16).toInt(), 1);
    // Left alone, the empty state stays empty; ticked, it is on.
    EXPECT_TRUE(estado(13).isNull());
    pulsa(Qt::Key_F6);
    alterna(2);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(estadoGuardado(13), QStringLiteral("1"));
}

TEST_F(Funciones, EveryCommandButModifyAcceptAndCancelIsRefused)
{
    ASSERT_NE(abre(), nullptr);
    // None of these keys, the two toolbar buttons or edit item 10 does anything in browse mode
    // other than show an information box.
    for (Qt::Key tecla : {Qt::Key_Insert, Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                          Qt::Key_PageDown, Qt::Key_F3})
        pulsa(tecla);
    for (int boton : {8, 18})
        main->toolbarButton(boton)->trigger();
    main->mnuEdReg_Click(10);
    EXPECT_EQ(boxes.texts(), QStringList(10, kNoDisponible));
    EXPECT_EQ(boxes.boxes().first().style, ui::Information);
    // F3 opens no search window.
    EXPECT_EQ(FrmBusqueda::instancia(), nullptr);
    EXPECT_FALSE(nuevoOBorrarHabilitados());
    EXPECT_FALSE(ventana->Formas().Edicion());

    // In edit mode the arrows move inside the grid.
    pulsa(Qt::Key_F6);
    rejilla->setFocus();
    rejilla->setActiveCell(1, 3);
    boxes.clear();
    // From row 1, Down moves the active cell to row 2 without any box.
    pulsa(Qt::Key_Down);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(rejilla->activeRow(), 2);
}

TEST_F(Funciones, AnEmptyTableGivesAnEmptyGridAndASaveOfNothing)
{
    // With every row deleted, the grid opens empty, and saving an empty grid shows no box and
    // returns the window to browse mode.
    db.execute(QStringLiteral("DELETE FROM Funciones"));
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(rejilla->rowCount(), 0);
    pulsa(Qt::Key_F6);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(ventana->Formas().Edicion());
}

} // namespace
