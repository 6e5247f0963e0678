/*
 * Parameterised tests drive two windows that share one design, departments and work groups,
 * through the real main window: opening from the menu, captions and tab order, the filter and
 * search dialogs, new rows, edits, duplicate and empty names, moving between rows, and deletes.
 * Each Ventana value carries what differs between the two (menu item, caption, table, key and
 * column names, key label, tooltip), and CatalogoTest splices those into raw SQL to seed rows and
 * read back what was stored. SetUp logs in an administrator first and only then empties the
 * tables, so every test starts on an empty table and inserts its own rows. A second fixture,
 * GruposAdministradores, checks that the only administrators' group cannot be made inactive while
 * nobody else could administer.
 */
#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/filtro_catalogos.h"
#include "foundation/dialogs/frm_cat_filtro.h"
#include "tests/foundation/dialogs/filtro_abierto.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/data_entry_window.h"
#include "foundation/forms/frm_busqueda.h"
#include "foundation/forms/multiline_text_box.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/admin/ventanas_administracion.h"
#include "mainwindow/administradores.h"
#include "mainwindow/mdi_principal.h"
#include "tests/foundation/forms/typing.h"
#include "tests/mainwindow/mainwindow_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// What tells the two twin windows apart.
struct Ventana {
    // Object name the window is registered under, looked up with WindowRegistry::find after the
    // menu item fires; it also names each instantiated test and picks the expected filter columns.
    const char* nombre;
    // Object name of the main window's menu action that opens the window.
    const char* menu;
    // Expected caption of the window, of its MDI subwindow and of the message boxes the window
    // raises.
    const char* titulo;
    // Table, key and column names are pasted unquoted into SQL text by inserta, valor and
    // nombreDe.
    const char* tabla;
    const char* llave;
    const char* columnaNombre;
    const char* columnaDescripcion;
    // Caption of the key label, colon included; the filter list and the search dialog show it with
    // the colon chopped, so "Id Grupo:" becomes "Id Grupo".
    const char* etiquetaLlave;
    // Expected tooltip of the name box, read as UTF-8.
    const char* ayudaNombre;
};

// Lets gtest print a parameter by its window name rather than as raw bytes.
void PrintTo(const Ventana& ventana, std::ostream* out)
{
    *out << ventana.nombre;
}

// Both windows caption their name and description boxes alike; only the fields tied to the table
// and the key label differ.
const Ventana kDepartamentos{"FrmDepartamentos", "mnuDepartamentos", "Departamentos", "Departamentos",
                             "ID_Departamento", "Nombre", "Descripcion", "Id Departamento:", ""};
const Ventana kGrupos{"FrmGrupos", "mnuUtlAdGrupos", "Grupos de trabajo", "Grupo_Trabajo", "ID_Grupo_Trabajo",
                      "Nombre_Grupo_Trabajo", "Descripcion_Grupo_Trabajo", "Id Grupo:", "Nombre del grupo"};

// Both windows give this same message for a repeated name, the departments window included.
const QString kDuplicado = QStringLiteral("Ya existe el nombre del grupo");

// The window opened from the real main window's menu by an administrator, on an empty table.
class CatalogoTest : public MainWindowDb, public ::testing::WithParamInterface<Ventana> {
protected:
    // The rights are read when the main window loads, so the employee and his group with ADMIN and
    // GRUPOSTRABAJO must exist before openMain, and the windows and the filter must be registered
    // before any menu item is used.
    void SetUp() override
    {
        MainWindowDb::SetUp();
        addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
        join(1, addGroup(QStringLiteral("ADMINISTRACION"), true, {QStringLiteral("ADMIN"), QStringLiteral("GRUPOSTRABAJO")}));
        registraVentanasAdministracion();
        registraFiltroCatalogos();
        openMain(1);
        ASSERT_TRUE(muestraActiva(main));
        // The rights are read once, at load: the tables can be emptied now.
        for (const char* t : {"EmpleadosXGrupo", "PermisosXGrupo_Trabajo", "Grupo_Trabajo", "Departamentos"})
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    // Closes a search dialog that F3 may have left open, since FrmBusqueda keeps one instance
    // across tests, and drops the filter hook set by alAbrirFiltro so the next test does not run
    // it.
    void TearDown() override
    {
        if (FrmBusqueda* abierta = FrmBusqueda::instancia())
            abierta->Cierra();
        setAbridorFiltro({});
        MainWindowDb::TearDown();
    }

    const Ventana& v() const { return GetParam(); }
    QString tabla() const { return QLatin1String(v().tabla); }

    // Values are pasted into the SQL literal as they are, so the caller doubles any quote, as the
    // F3 test does with O''BRIEN; the key is left for the table to assign and each row is stored
    // active.
    void inserta(const QString& nombre, const QString& descripcion = QString())
    {
        db.execute(QStringLiteral("INSERT INTO %1 (%2, %3, Activo) VALUES ('%4', '%5', 1)")
                       .arg(tabla(), QLatin1String(v().columnaNombre), QLatin1String(v().columnaDescripcion), nombre,
                            descripcion));
    }

    // Chooses the window's menu item.
    DataEntryWindow* abre()
    {
        // Returns null when the item is missing or hidden, as it is for a user without the right;
        // it also sets ventana, which every caja helper needs.
        QAction* item = main->menuItem(QLatin1String(v().menu));
        if (!item || !item->isVisible())
            return nullptr;
        item->trigger();
        ventana = qobject_cast<DataEntryWindow*>(WindowRegistry::find(QLatin1String(v().nombre)));
        return ventana;
    }

    // Clicks a toolbar button, as the user can: only while it is shown and enabled.
    bool click(int boton)
    {
        // Returns false instead of firing a hidden or disabled button, so a test can assert the
        // user really had it.
        QAction* action = main->toolbarButton(boton);
        if (!action->isVisible() || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    QString panel(int i) const { return main->statusPanel(i); }

    // Searches only the window opened by abre; calling it before abre dereferences a null ventana.
    template <typename T = QLineEdit>
    T* caja(const QString& nombre) const { return ventana->findChild<T*>(nombre); }
    QLineEdit* txtId() const { return caja(QStringLiteral("txtId")); }
    QLineEdit* txtGrupos() const { return caja(QStringLiteral("txtGrupos")); }
    MultiLineTextBox* txtDescripcion() const { return caja<MultiLineTextBox>(QStringLiteral("txtDescripcion")); }
    QCheckBox* chkActivo() const { return caja<QCheckBox>(QStringLiteral("chkActivo")); }

    // Types over whatever the box holds.
    static void reemplaza(QWidget* box, const QString& text)
    {
        // Selecting, deleting and typing sends the new text through the same key handling a user
        // gets, such as the capitals on the name box.
        box->setFocus();
        forms::selectAll(box);
        QTest::keyClick(box, Qt::Key_Delete);
        teclea(box, text);
    }

    QVariant valor(const QString& columna, const QString& condicion)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columna, tabla(), condicion));
    }
    int cuenta() { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla()).toInt(); }
    // For key "5" in departments this reads SELECT Nombre FROM Departamentos WHERE
    // ID_Departamento=5.
    QString nombreDe(const QString& id)
    {
        return valor(QLatin1String(v().columnaNombre), QLatin1String(v().llave) + QLatin1Char('=') + id).toString();
    }

    DataEntryWindow* ventana = nullptr;
};

TEST_P(CatalogoTest, DesignCaptionsNamesAndTabOrder)
{
    inserta(QStringLiteral("COCINA"));
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(ventana->windowTitle(), QLatin1String(v().titulo));
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->windowTitle(), QLatin1String(v().titulo));
    // etiquetas and cajas run in parallel: label i must carry as tag the object name of box i.
    const QList<std::pair<const char*, QString>> etiquetas{
        {"Label1", QLatin1String(v().etiquetaLlave)}, {"Label2", QStringLiteral("Nombre:")},
        {"Label3", QStringLiteral("Descripción:")}};
    const char* cajas[] = {"txtId", "txtGrupos", "txtDescripcion"};
    for (int i = 0; i < 3; ++i) {
        auto* label = caja<QLabel>(QLatin1String(etiquetas[i].first));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), etiquetas[i].second);
        EXPECT_EQ(forms::tag(label), QLatin1String(cajas[i]));
    }
    ASSERT_NE(ventana->findChild<QWidget*>(QStringLiteral("Frame1")), nullptr);
    EXPECT_EQ(chkActivo()->text(), QStringLiteral("Activo"));
    EXPECT_EQ(forms::tag(txtGrupos()), QStringLiteral("NoVacioMayusculas"));
    EXPECT_EQ(forms::textLimit(txtGrupos()), 25);
    EXPECT_EQ(forms::textLimit(txtDescripcion()), 100);
    EXPECT_EQ(txtGrupos()->toolTip(), QString::fromUtf8(v().ayudaNombre));
    // The key box is shown in bold and carries no tag, unlike the name box.
    EXPECT_TRUE(txtId()->font().bold());
    EXPECT_TRUE(forms::tag(txtId()).isEmpty());


    // Browse mode, showing the first row, the focus on the name.
    EXPECT_EQ(QApplication::focusWidget(), txtGrupos());
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("COCINA"));
    EXPECT_TRUE(txtId()->isReadOnly());
    EXPECT_TRUE(txtGrupos()->isReadOnly());
    EXPECT_TRUE(txtDescripcion()->isReadOnly());
    EXPECT_FALSE(chkActivo()->isEnabled());
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
    EXPECT_EQ(panel(2), QStringLiteral("INS=Nuevo,F6=Modificar,DEL=Borrar"));

    // Tab order in edit mode: name, description, active, key.
    pulsa(Qt::Key_F6);
    // Four Tabs from the name box walk the whole order and wrap, leaving the key box last.
    QStringList orden;
    for (int i = 0; i < 4; ++i) {
        orden << QApplication::focusWidget()->objectName();
        pulsa(Qt::Key_Tab);
    }
    EXPECT_EQ(orden, (QStringList{QStringLiteral("txtGrupos"), QStringLiteral("txtDescripcion"),
                                  QStringLiteral("chkActivo"), QStringLiteral("txtId")}));
}

TEST_P(CatalogoTest, FilterColumns)
{
    ASSERT_NE(abre(), nullptr);
    // The filter table ends in " WHERE" so the dialog can append its conditions.
    EXPECT_EQ(ventana->tablaFiltro(), tabla() + QStringLiteral(" WHERE"));
    QStringList columnas;
    for (const ColumnaFiltro& c : ventana->columnasFiltro())
        columnas << c.titulo + QLatin1Char('|') + c.columnaLista + QLatin1Char('|') + c.columnaCondicion;
    // Each entry is title, list column and condition column joined by bars.
    const QStringList esperadas = v().nombre == kDepartamentos.nombre
        ? QStringList{QStringLiteral("Id Departamento|ID_Departamento|ID_Departamento"),
                      QStringLiteral("Nombre|Nombre|Nombre"), QStringLiteral("Descripción|Descripcion|Descripcion"),
                      QStringLiteral("Activo|Activo|Activo")}
        : QStringList{QStringLiteral("Id Grupo|ID_Grupo_Trabajo|ID_Grupo_Trabajo"),
                      QStringLiteral("Nombre|Nombre_Grupo_trabajo|Nombre_Grupo_Trabajo"),
                      QStringLiteral("Descripción|Descripcion_Grupo_Trabajo|Descripcion_Grupo_Trabajo"),
                      QStringLiteral("Activo|Activo|Activo")};
    EXPECT_EQ(columnas, esperadas);
}

TEST_P(CatalogoTest, TheFilterOpensOnTheTableWithItsColumnsAndRuns)
{
    inserta(QStringLiteral("COCINA"));
    inserta(QStringLiteral("BARRA"));
    ASSERT_NE(abre(), nullptr);
    QStringList columnas;
    QString sentencia;
    int filas = -1;
    // The hook runs while the filter dialog is open: it records the offered columns, selects them
    // all and runs Nombre "Parecido" "coc*"; only COCINA matches, so filas becomes 1, and -1 means
    // the result never opened.
    alAbrirFiltro([&](FrmCatFiltro* filtro) {
        columnas = textos(filtro->LstCampos);
        filtro->CmdSelecciionarTodos->click();
        filtro->CmbCampos->setCurrentText(QStringLiteral("Nombre"));
        filtro->CmbCondicion->setCurrentText(QStringLiteral("Parecido"));
        filtro->TxtCondicion->setText(QStringLiteral("coc*"));
        filtro->CmdEjecutar->click();
        sentencia = filtro->resultado().source();
        filas = filtro->resultado().isOpen() ? filtro->resultado().recordCount() : -1;
    });
    // The toolbar button asserted here opens the filter dialog that the hook above drives.
    ASSERT_TRUE(click(18));
    EXPECT_EQ(columnas, (QStringList{QString::fromUtf8(v().etiquetaLlave).chopped(1), QStringLiteral("Nombre"),
                                     QStringLiteral("Descripción"), QStringLiteral("Activo")}));
    EXPECT_TRUE(sentencia.contains(QStringLiteral(" FROM ") + tabla() + QStringLiteral(" WHERE ")))
        << sentencia.toStdString();
    EXPECT_EQ(filas, 1);
    // Running the filter must raise no message box.
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_P(CatalogoTest, NewRowIsStoredInCapitalsActiveAndShowsItsKeyAtOnce)
{
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 0"));
    // Insert enters edit mode with the key read-only and Activo already ticked.
    pulsa(Qt::Key_Insert);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(panel(2), QStringLiteral("F5=Aceptar ESC=Cancelar"));
    EXPECT_TRUE(txtGrupos()->hasFocus());
    EXPECT_TRUE(txtId()->isReadOnly());
    EXPECT_FALSE(txtGrupos()->isReadOnly());
    EXPECT_TRUE(chkActivo()->isEnabled());
    EXPECT_TRUE(chkActivo()->isChecked());

    // Lowercase typing shows in capitals while it is typed, before any save.
    teclea(txtGrupos(), QStringLiteral("cocina"));
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("COCINA"));
    // An accent and an apostrophe must be stored and read back unchanged, so the save quotes the
    // text.
    teclea(txtDescripcion(), QStringLiteral("Área de O'Brien"));
    pulsa(Qt::Key_F5);

    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventana->Formas().Edicion());
    // The new key is shown as soon as the save ends, without moving to another row.
    const QString id = txtId()->text();
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(nombreDe(id), QStringLiteral("COCINA"));
    EXPECT_EQ(valor(QStringLiteral("Activo"), QLatin1String(v().llave) + QLatin1Char('=') + id).toInt(), 1);
    EXPECT_EQ(valor(QLatin1String(v().columnaDescripcion), QLatin1String(v().llave) + QLatin1Char('=') + id).toString(),
              QStringLiteral("Área de O'Brien"));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
    EXPECT_EQ(panel(2), QStringLiteral("INS=Nuevo,F6=Modificar,DEL=Borrar"));

    // The row just added can be changed and deleted at once.
    pulsa(Qt::Key_F6);
    // Renaming to a name with an apostrophe stores it in capitals, O'BRIEN.
    reemplaza(txtGrupos(), QStringLiteral("o'brien"));
    chkActivo()->setChecked(false);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(nombreDe(id), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(valor(QStringLiteral("Activo"), QLatin1String(v().llave) + QLatin1Char('=') + id).toInt(), 0);
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("O'BRIEN"));
    pulsa(Qt::Key_Delete);
    // With no answer queued, the confirmation lets the delete through, leaving an empty table and
    // a blank key box.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("¿Esta seguro de borrar el registro?")});
    EXPECT_EQ(cuenta(), 0);
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 0"));
    EXPECT_TRUE(txtId()->text().isEmpty());
}

// Blanks typed around the name do not make it another one.
TEST_P(CatalogoTest, ARepeatedNameAsANewRowIsRefusedAndTheEditStays)
{
    inserta(QStringLiteral("COCINA"));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    // The trailing blank is dropped, so "cocina " is taken as COCINA and clashes with the stored
    // row.
    teclea(txtGrupos(), QStringLiteral("cocina "));
    teclea(txtDescripcion(), QStringLiteral("otra"));
    pulsa(Qt::Key_F5);
    // The refusal carries the window's caption, and the edit stays with the typed description, no
    // row having been added.
    ASSERT_EQ(boxes.texts(), QStringList{kDuplicado});
    EXPECT_EQ(boxes.boxes().first().caption, QLatin1String(v().titulo));
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("COCINA"));
    EXPECT_EQ(txtDescripcion()->toPlainText(), QStringLiteral("otra"));
    EXPECT_EQ(cuenta(), 1);

    // Corrected, the same edit saves.
    reemplaza(txtGrupos(), QStringLiteral(" barra "));
    pulsa(Qt::Key_F5);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(nombreDe(txtId()->text()), QStringLiteral("BARRA"));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));
}

TEST_P(CatalogoTest, ARefusedChangeShowsWhyAndKeepsWhatWasTyped)
{
    inserta(QStringLiteral("COCINA"));
    inserta(QStringLiteral("BARRA"));
    ASSERT_NE(abre(), nullptr);
    // Rows go in insertion order, so Up moves from COCINA to BARRA.
    pulsa(Qt::Key_Up);
    ASSERT_EQ(txtGrupos()->text(), QStringLiteral("BARRA"));
    pulsa(Qt::Key_F6);
    reemplaza(txtGrupos(), QStringLiteral("cocina"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{kDuplicado});
    EXPECT_EQ(boxes.boxes().first().caption, QLatin1String(v().titulo));
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("COCINA"));
    EXPECT_EQ(nombreDe(txtId()->text()), QStringLiteral("BARRA"));

    // Any other refusal says that nothing was saved.
    db.execute(QStringLiteral("CREATE TRIGGER bloquea BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'bloqueada'); END")
                   .arg(tabla()));
    boxes.clear();
    reemplaza(txtGrupos(), QStringLiteral("terraza"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudieron guardar los cambios del registro")});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("TERRAZA"));

    // Esc drops the edit and shows the stored row.
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("BARRA"));
    EXPECT_TRUE(g_ClsAdo().conexion().errors().isEmpty());
}

TEST_P(CatalogoTest, AnEmptyNameIsReportedAndNothingIsWritten)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    // Focus is moved off the name box so the test can see the empty-name check put it back there.
    txtDescripcion()->setFocus();
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Falta el campo de Nombre")});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    EXPECT_TRUE(txtGrupos()->hasFocus());
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(cuenta(), 0);
}

TEST_P(CatalogoTest, EscCancelsANewRowAndThenClosesTheWindow)
{
    inserta(QStringLiteral("COCINA"));
    inserta(QStringLiteral("BARRA"));
    ASSERT_NE(abre(), nullptr);
    // Moving to BARRA first shows that a cancelled new row returns to the row shown before Insert,
    // not to the first one.
    pulsa(Qt::Key_Up);
    pulsa(Qt::Key_Insert);
    teclea(txtGrupos(), QStringLiteral("a medias"));
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("BARRA"));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));
    EXPECT_EQ(cuenta(), 2);

    // The second Escape closes the window through a deferred delete, so posted DeferredDelete
    // events are flushed before the QPointer is checked for null.
    QPointer<DataEntryWindow> abierta = ventana;
    pulsa(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abierta.isNull());
    EXPECT_TRUE(panel(1).isEmpty());
    EXPECT_EQ(cuenta(), 2);
}

TEST_P(CatalogoTest, UpGoesToTheNextRowDownToThePreviousAndTheEndsSayNoMore)
{
    for (const char* nombre : {"A", "B", "C"})
        inserta(QLatin1String(nombre));
    ASSERT_NE(abre(), nullptr);
    const auto en = [this] { return txtGrupos()->text(); };
    // With A, B, C: Up gives B, PageUp the last row C, Up at C says no more, Down gives B, Home A,
    // PageDown at A says no more again, End C; hence two identical information boxes.
    pulsa(Qt::Key_Up);
    EXPECT_EQ(en(), QStringLiteral("B"));
    pulsa(Qt::Key_PageUp);
    EXPECT_EQ(en(), QStringLiteral("C"));
    pulsa(Qt::Key_Up);
    EXPECT_EQ(en(), QStringLiteral("C"));
    pulsa(Qt::Key_Down);
    EXPECT_EQ(en(), QStringLiteral("B"));
    pulsa(Qt::Key_Home);
    EXPECT_EQ(en(), QStringLiteral("A"));
    pulsa(Qt::Key_PageDown);
    EXPECT_EQ(en(), QStringLiteral("A"));
    pulsa(Qt::Key_End);
    EXPECT_EQ(en(), QStringLiteral("C"));
    EXPECT_EQ(boxes.texts(), QStringList(2, QStringLiteral("No hay mas registros")));
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Information);

    // The toolbar reaches the same commands.
    EXPECT_TRUE(click(13));
    EXPECT_EQ(en(), QStringLiteral("A"));
    EXPECT_TRUE(click(15));
    EXPECT_EQ(en(), QStringLiteral("B"));
}

TEST_P(CatalogoTest, F5InBrowseModeAndCommandsOnAnEmptyTableDoNothing)
{
    ASSERT_NE(abre(), nullptr);
    // With no rows F5, F6 and Delete do nothing and ask nothing, while Home reports that there are
    // no rows.
    pulsa(Qt::Key_F5);
    pulsa(Qt::Key_F6);
    pulsa(Qt::Key_Delete);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    pulsa(Qt::Key_Home);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("no hay registros")});
}

TEST_P(CatalogoTest, F3FindsByTheFocusedBox)
{
    inserta(QStringLiteral("COCINA"));
    // The doubled quote in the SQL literal stores O'BRIEN.
    inserta(QStringLiteral("O''BRIEN"));
    inserta(QStringLiteral("COCINA FRIA"));
    ASSERT_NE(abre(), nullptr);

    // The checkbox is enabled only to give it focus; F3 on a box that cannot be searched opens no
    // dialog.
    chkActivo()->setEnabled(true);
    chkActivo()->setFocus();
    pulsa(Qt::Key_F3);
    EXPECT_EQ(FrmBusqueda::instancia(), nullptr);

    // On the key box F3 searches by the key column, the dialog's label showing the key caption
    // without its colon.
    txtId()->setFocus();
    pulsa(Qt::Key_F3);
    ASSERT_NE(FrmBusqueda::instancia(), nullptr);
    EXPECT_EQ(FrmBusqueda::instancia()->psCampo, QLatin1String(v().llave));
    EXPECT_EQ(FrmBusqueda::instancia()->lblCampo()->text(), QString::fromUtf8(v().etiquetaLlave).chopped(1));

    // The catalogue window is made active again before the toolbar button searches by the focused
    // name box.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ventana->parentWidget()));
    txtGrupos()->setFocus();
    EXPECT_TRUE(click(8));
    FrmBusqueda* dialogo = FrmBusqueda::instancia();
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral(" Buscar ..."));
    EXPECT_EQ(dialogo->psCampo, QLatin1String(v().columnaNombre));
    EXPECT_EQ(dialogo->lblCampo()->text(), QStringLiteral("Nombre"));

    // The search ignores case and handles the apostrophe, so "o'brien" finds O'BRIEN.
    dialogo->TxtCondicion()->setText(QStringLiteral("o'brien"));
    dialogo->CmdBuscarPrimero()->click();
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("O'BRIEN"));
    dialogo->CmbCondicion()->setCurrentText(QStringLiteral("Parecido a:"));
    dialogo->TxtCondicion()->setText(QStringLiteral("cocina"));
    // From O'BRIEN, "Parecido a:" cocina moves on to COCINA FRIA; a further search finds nothing
    // after it, reports so and stays on that row.
    dialogo->CmdBuscarSiguiente()->click();
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("COCINA FRIA"));
    dialogo->CmdBuscarSiguiente()->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se encontro el registro")});
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("COCINA FRIA"));
}

TEST_P(CatalogoTest, DeleteAsksFirstAndMovesToTheRowBefore)
{
    for (const char* nombre : {"A", "B", "C"})
        inserta(QLatin1String(nombre));
    ASSERT_NE(abre(), nullptr);
    // At C, answering No keeps all three rows; the next Delete goes through, C goes and B, the row
    // before it, is shown.
    pulsa(Qt::Key_End);
    boxes.answer(ui::No);
    pulsa(Qt::Key_Delete);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("¿Esta seguro de borrar el registro?"));
    EXPECT_EQ(boxes.boxes().first().style, ui::YesNo | ui::Question);
    EXPECT_EQ(cuenta(), 3);

    pulsa(Qt::Key_Delete);  // Yes
    EXPECT_EQ(cuenta(), 2);
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("B"));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));
    // A has no row before it, so deleting it shows B, the only one left.
    pulsa(Qt::Key_Home);
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("B"));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
}

TEST_P(CatalogoTest, ARowInUseIsNotDeleted)
{
    inserta(QStringLiteral("COCINA"));
    // A referencing row makes the delete fail: the confirmation is the first box and the refusal
    // the second.
    db.execute(QStringLiteral("CREATE TABLE Referencia (Id INTEGER REFERENCES %1 (%2))").arg(tabla(), QLatin1String(v().llave)));
    db.execute(QStringLiteral("INSERT INTO Referencia SELECT %1 FROM %2").arg(QLatin1String(v().llave), tabla()));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Delete);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts().at(1).startsWith(QStringLiteral("No se puede borrar este registro por estar en uso")))
        << boxes.texts().at(1).toStdString();
    EXPECT_EQ(cuenta(), 1);
    EXPECT_EQ(txtGrupos()->text(), QStringLiteral("COCINA"));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
}

// Every CatalogoTest test runs once per window, named after the window.
INSTANTIATE_TEST_SUITE_P(Ventanas, CatalogoTest, ::testing::Values(kDepartamentos, kGrupos),
                         [](const ::testing::TestParamInfo<Ventana>& info) { return std::string(info.param.nombre); });

} // namespace

// The only administrators' group made inactive would leave nobody able to administer: refused,
// the group still active and the edit kept; with another administrators' group, it saves.
class GruposAdministradores : public MainWindowDb {
protected:
    // ADMIN belongs only to group 1, so that group's Activo decides whether anybody can still
    // administer.
    void SetUp() override
    {
        MainWindowDb::SetUp();
        addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
        join(1, 1);
        registraVentanasAdministracion();
        openMain(1);
        ASSERT_TRUE(muestraActiva(main));
        main->menuItem(QStringLiteral("mnuUtlAdGrupos"))->trigger();
        ventana = qobject_cast<DataEntryWindow*>(WindowRegistry::find(QStringLiteral("FrmGrupos")));
        ASSERT_NE(ventana, nullptr);
    }
    int activo(int grupo)
    {
        return scalar(QStringLiteral("SELECT Activo FROM Grupo_Trabajo WHERE ID_Grupo_Trabajo=%1").arg(grupo)).toInt();
    }
    // Makes group 1 inactive through the window.
    void desactivaAdministradores()
    {
        boxes.clear();
        pulsa(Qt::Key_Home);
        ASSERT_EQ(ventana->findChild<QLineEdit*>(QStringLiteral("txtId"))->text(), QStringLiteral("1"));
        pulsa(Qt::Key_F6);
        ventana->findChild<QCheckBox*>(QStringLiteral("chkActivo"))->setChecked(false);
        pulsa(Qt::Key_F5);
    }

    DataEntryWindow* ventana = nullptr;
};

TEST_F(GruposAdministradores, TheLastAdministratorsGroupStaysActive)
{
    // The witness runs while the refusal is shown; reading 1 then means the group had not been
    // stored inactive even for a moment.
    int mientras = -1;
    boxes.setWitness([&](const ui::Box&) { mientras = activo(1); });
    desactivaAdministradores();
    boxes.setWitness({});
    EXPECT_EQ(boxes.texts(), QStringList{administradores::SinAdministrador()});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_EQ(mientras, 1);
    EXPECT_EQ(activo(1), 1);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    // Escape drops the refused edit so the next attempt starts from browse mode.
    pulsa(Qt::Key_Escape);

    // A suspended member of another administrators' group is nobody to administer; an active one is.
    const int otro = addGroup(QStringLiteral("GERENCIA"), true,
                              {QStringLiteral("ADMIN"), QStringLiteral("EMPLEADOS"), QStringLiteral("GRUPOSTRABAJO"),
                               QStringLiteral("PERMISOSXGRUPO")});
    // A suspended member of a group holding the four rights does not count, so the refusal stands.
    addEmployee(2, QStringLiteral("GERENTE"), QStringLiteral("GERENTE"), QStringLiteral("S"), 0, true);
    join(2, otro);
    desactivaAdministradores();
    EXPECT_EQ(boxes.texts(), QStringList{administradores::SinAdministrador()});
    EXPECT_EQ(activo(1), 1);
    pulsa(Qt::Key_Escape);

    // Once GERENTE is active again the same change saves and group 1 is stored inactive.
    db.execute(QStringLiteral("UPDATE Empleado SET Estado_Empleado='A' WHERE ID_Empleado=2"));
    desactivaAdministradores();
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    EXPECT_EQ(activo(1), 0);
}
