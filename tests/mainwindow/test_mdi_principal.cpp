/*
 * Checks the main MDI window end to end: toolbar and menu layout, status panels, the
 * single-instance opening of registered child windows, how toolbar and record-menu commands reach
 * the active child, closing and exiting, window arrangement and placement, and the wallpaper kept
 * in settings. The fixture registers two recording child windows by name, and both append the
 * commands they receive to one shared list that the tests compare. Each test opens the window with
 * `openMain` first, because every helper goes through `main`. The last test covers the about box
 * alone, without the database fixture.
 */
#include "mainwindow_fixture.h"

#include "foundation/forms/child_commands.h"
#include "foundation/forms/menu_commands.h"
#include "foundation/forms/window_registry.h"
#include "foundation/log/cls_bitacora.h"
#include "mainwindow/area_tapiz.h"
#include "mainwindow/dlg_bar_sve.h"
#include "mainwindow/frm_acerca.h"
#include "mainwindow/mdi_principal.h"
#include "mainwindow/tapiz.h"
#include "platform/clock/clock.h"
#include "zorva_version.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A child window that records the commands it receives; it has no print, preview or grid commands.
class RecordingChild : public QWidget, public ChildCommands {
public:
    // The default caption is the one the window menu later lists as "&1 Categorías", and the named
    // line edit gives the Ctrl+X test a text box with a selection to cut.
    explicit RecordingChild(QStringList* calls, const QString& caption = QStringLiteral("Categorías"))
        : calls(calls)
    {
        setWindowTitle(caption);
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtNombre"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
    }
    // A single override serves both the "new" and "modify" commands, so toolbar buttons 1 and 2
    // and record items 8 and 9 are told apart only by the flag they pass.
    void BotonNuevoModificar(bool PbNuevo) override { *calls << (PbNuevo ? "Nuevo" : "Modificar"); }
    void BotonBorrar() override { *calls << "Borrar"; }
    // The call is recorded before the throw, so the list still shows that the command reached the
    // child when the main window catches and logs the error.
    void BotonAceptar() override
    {
        *calls << "Aceptar";
        if (failAccept)
            throw std::runtime_error("la tabla no existe");
    }
    void BotonCancelar() override { *calls << "Cancelar"; }
    void BotonBuscar() override { *calls << "Buscar"; }
    void BotonFiltro() override { *calls << "Filtro"; }
    void BotonPrimerRegistro() override { *calls << "Primero"; }
    void BotonRegistroAnterior() override { *calls << "Anterior"; }
    void BotonRegistroSiguiente() override { *calls << "Siguiente"; }
    void BotonUltimoRegistro() override { *calls << "Ultimo"; }
    // There is no override for the grid's modify command, which is why "mnuSprMod" adds nothing to
    // the list.
    void SpreadNuevo() override { *calls << "SpreadNuevo"; }
    void SpreadBorrar() override { *calls << "SpreadBorrar"; }

    // Points at the fixture's list, which outlives every window the fixture creates.
    QStringList* calls;
    QLineEdit* box;
    bool failAccept = false;
};

// A report window: print and preview only.
class RecordingReport : public QWidget, public ChildCommands {
public:
    // Only print and preview are overridden, so "Aceptar" sent to this window records nothing, as
    // the routing test expects.
    explicit RecordingReport(QStringList* calls) : calls(calls) { setWindowTitle(QStringLiteral("Reporte de ventas")); }
    void BotonImprimir() override { *calls << "Imprimir"; }
    void BotonPreview() override { *calls << "Preview"; }
    QStringList* calls;
};

} // namespace

class MainWindow : public MainWindowDb {
protected:
    void SetUp() override
    {
        // The base setup runs first; employee 7 then joins group 1 so that every menu item is
        // enabled for the tests.
        MainWindowDb::SetUp();
        addEmployee(7, QStringLiteral("ADMIN"), QStringLiteral("X"));
        join(7, 1);  // the administrators' group of a new database: every right
        // The factory counts its calls and keeps the new window in a QPointer, so tests can tell a
        // reactivated window from a new one and see it become null once deleted.
        WindowRegistry::add(QStringLiteral("OpCategoria"), [this] {
            ++created;
            return child = new RecordingChild(&calls);
        });
        WindowRegistry::add(QStringLiteral("RepVentas"), [this] { return new RecordingReport(&calls); });
    }
    // Triggers the menu action found by object name, the same path a user click takes.
    void click(const char* item) { main->menuItem(QString::fromUtf8(item))->trigger(); }
    QMdiSubWindow* current() { return main->mdiArea()->currentSubWindow(); }

    // The one list that both recording window types append to.
    QStringList calls;
    // Counts the "OpCategoria" factory calls.
    int created = 0;
    // A QPointer, so it becomes null when the window is deleted.
    QPointer<RecordingChild> child;
};

TEST_F(MainWindow, ToolbarHasItsTwentyOneIndexedButtonsAllHiddenAtStart)
{
    openMain(7);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Vereduda Zorva"));
    // Empty tips mark separators, which fall at indices 4, 7, 9, 12, 17 and 19 of the 21 one-based
    // positions.
    const QStringList tips = {"Nuevo registro", "Modificar registro", "Borrar registro", "", "Aceptar", "Cancelar", "",
                              "Buscar", "", "Cerrar", "Ayuda", "", "Primer registro", "Registro anterior",
                              "Registro siguiente", "Último registro", "", "Generar consulta", "", "Imprimir",
                              "Vista previa"};
    ASSERT_EQ(main->TlbHerramientas()->actions().size(), 21);
    for (int index = 1; index <= 21; ++index) {
        QAction* button = main->toolbarButton(index);
        ASSERT_NE(button, nullptr) << index;
        // Index n maps to element n-1 of the toolbar's action list.
        EXPECT_EQ(button, main->TlbHerramientas()->actions().at(index - 1));
        EXPECT_EQ(button->isSeparator(), tips.at(index - 1).isEmpty()) << index;
        if (!button->isSeparator()) {
            EXPECT_EQ(button->toolTip(), tips.at(index - 1)) << index;
            EXPECT_FALSE(button->icon().isNull()) << index;
        }
        // Every button starts hidden; a child window decides which ones to show.
        EXPECT_FALSE(button->isVisible()) << index;
    }
    // Indices outside 1..21 give null instead of failing.
    EXPECT_EQ(main->toolbarButton(0), nullptr);
    EXPECT_EQ(main->toolbarButton(22), nullptr);
    // The global `mainWindow()` returns this window seen through its services interface.
    EXPECT_EQ(mainWindow(), static_cast<MainWindowServices*>(main.data()));
}

TEST_F(MainWindow, TheToolbarKeepsItsHeightWithAndWithoutButtonsShown)
{
    openMain(7);
    main->resize(900, 600);
    main->show();
    // Processing events lets the layout settle before the height is measured, both empty and with
    // five buttons shown.
    QCoreApplication::processEvents();
    const int vacia = main->TlbHerramientas()->height();
    for (int index : {1, 2, 3, 5, 6})
        main->toolbarButton(index)->setVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->TlbHerramientas()->height(), vacia);
    EXPECT_GE(vacia, main->TlbHerramientas()->iconSize().height());
}

TEST_F(MainWindow, MenusCarryTheirShortcutsAndTheRecordItems)
{
    openMain(7);
    EXPECT_EQ(main->menuItem(QStringLiteral("mnuArCerrar"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(main->menuItem(QStringLiteral("mnuArSalir"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(main->menuItem(QStringLiteral("mnuNoExiste")), nullptr);
    // The 14 record-menu entries keep separators at positions 4, 7 and 11.
    const QStringList captions = {"&Primero", "&Anterior", "&Siguiente", "&Ultimo", "", "&Buscar", "&Consulta", "",
                                  "&Nuevo", "&Modificar", "&Borrar", "", "&Aceptar", "&Cancelar"};
    for (int i = 0; i < 14; ++i) {
        QAction* item = main->editRecordItem(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isSeparator(), captions.at(i).isEmpty()) << i;
        if (!item->isSeparator()) {
            EXPECT_EQ(item->text(), captions.at(i));
        }
    }
    EXPECT_EQ(main->menuItem(QStringLiteral("mnuEdRegistro"))->menu()->actions().size(), 14);
}

TEST_F(MainWindow, StatusBarShowsTheWorkingDateAndToday)
{
    // The working date is stored as ddMMyyyy, so '01022021' is shown as 01/02/2021 in panel 3.
    db.execute(QStringLiteral("UPDATE Parametros SET Valor_Cad = '01022021' WHERE ID_Parametro = 'FECHA_TRABAJO'"));
    // Panel 4 shows today's date as given by the application clock, which is fixed here to
    // 2024-12-31.
    appclock::setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 0)));
    openMain(7);
    EXPECT_EQ(main->statusPanel(3), QStringLiteral("01/02/2021"));
    EXPECT_EQ(main->statusPanel(4), QStringLiteral("31/12/2024"));
    EXPECT_EQ(main->statusPanel(1), QString());
    main->setStatusPanel(1, QStringLiteral("Registros: 4"));
    EXPECT_EQ(main->statusPanel(1), QStringLiteral("Registros: 4"));
}

TEST_F(MainWindow, TheWorkingDateIsReadAgainAfterACommandSuchAsTheEndOfDay)
{
    openMain(7);
    // 15/03/2024 is the working date the fixture's database starts with.
    ASSERT_EQ(main->statusPanel(3), QStringLiteral("15/03/2024"));
    MenuCommands::add(QStringLiteral("mnuUtlProcFin"), [this] {
        db.execute(QStringLiteral("UPDATE Parametros SET Valor_Cad = '16032024' WHERE ID_Parametro = 'FECHA_TRABAJO'"));
    });
    // After any menu command the main window reads the working date again, so the update made
    // inside the command shows at once.
    click("mnuUtlProcFin");
    EXPECT_EQ(main->statusPanel(3), QStringLiteral("16/03/2024"));
}

TEST_F(MainWindow, AWorkingDateThatCannotBeReadLeavesPanelThreeEmpty)
{
    // A malformed value, NULL, a missing row and a missing table all leave panel 3 empty without
    // any message box.
    for (const QString& fix : {QStringLiteral("UPDATE Parametros SET Valor_Cad = '2021' WHERE ID_Parametro = 'FECHA_TRABAJO'"),
                               QStringLiteral("UPDATE Parametros SET Valor_Cad = NULL WHERE ID_Parametro = 'FECHA_TRABAJO'"),
                               QStringLiteral("DELETE FROM Parametros WHERE ID_Parametro = 'FECHA_TRABAJO'"),
                               QStringLiteral("DROP TABLE Parametros")}) {
        SCOPED_TRACE(fix.toStdString());
        db.execute(fix);
        openMain(7);
        EXPECT_EQ(main->statusPanel(3), QString());
        EXPECT_TRUE(boxes.boxes().isEmpty());
        // The window is deleted on each pass so that the next `openMain` builds a new one that
        // reads the date again.
        delete main.data();
    }
}

TEST_F(MainWindow, AMenuItemClickedTwiceGivesOneWindow)
{
    openMain(7);
    click("mnuOpCategorias");
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    click("mnuRepVentas");
    EXPECT_EQ(current()->widget()->windowTitle(), QStringLiteral("Reporte de ventas"));
    click("mnuOpCategorias");
    // The second click on the same item brings back the existing window instead of calling the
    // factory again.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(current()->widget(), child.data());

    // A window that nobody registered: the item is there and does nothing.
    click("mnuOpCortesias");
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);

    // Closed, it is created again on the next click.
    current()->close();
    // `close` only schedules the deletion; processing the DeferredDelete events removes the
    // window, so the next click finds none and creates it anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click("mnuOpCategorias");
    EXPECT_EQ(created, 2);
}

TEST_F(MainWindow, ItemsThatRunACommandRunTheOneRegisteredUnderTheirName)
{
    openMain(7);
    int ran = 0;
    MenuCommands::add(QStringLiteral("mnuDesfirmar"), [&ran] { ++ran; });
    click("mnuDesfirmar");
    // Items with nothing registered under their name do nothing and show no message.
    click("mnuBorrarDatos");  // nothing registered
    click("mnuEmpresas");
    click("mnuParametros");
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(MainWindow, ToolbarAndRecordMenuSendTheirCommandsToTheActiveChild)
{
    openMain(7);
    click("mnuOpCategorias");
    const QList<QPair<int, QString>> toolbar = {{1, "Nuevo"}, {2, "Modificar"}, {3, "Borrar"}, {5, "Aceptar"},
                                                {6, "Cancelar"}, {8, "Buscar"}, {13, "Primero"}, {14, "Anterior"},
                                                {15, "Siguiente"}, {16, "Ultimo"}, {18, "Filtro"}};
    // Each toolbar index is triggered on its own after clearing the list, so exactly one recorded
    // command proves the mapping.
    for (const auto& [index, command] : toolbar) {
        calls.clear();
        main->toolbarButton(index)->trigger();
        EXPECT_EQ(calls, QStringList({command})) << index;
    }
    const QList<QPair<int, QString>> record = {{0, "Primero"}, {1, "Anterior"}, {2, "Siguiente"}, {3, "Ultimo"},
                                               {5, "Buscar"}, {6, "Filtro"}, {8, "Nuevo"}, {9, "Modificar"},
                                               {10, "Borrar"}, {12, "Aceptar"}, {13, "Cancelar"}};
    for (const auto& [index, command] : record) {
        calls.clear();
        main->editRecordItem(index)->trigger();
        EXPECT_EQ(calls, QStringList({command})) << index;
    }
    // Separators, "Ayuda", and print and preview that a catalog window lacks: nothing at all.
    calls.clear();
    // The handler is also called directly with separator indices, "Ayuda" (11), consulta (18), and
    // print and preview (20, 21), none of which the catalog window implements.
    for (int index : {4, 7, 9, 11, 12, 17, 19, 20, 21})
        main->TlbHerramientas_ButtonClick(index);
    for (int index : {4, 7, 11})
        main->mnuEdReg_Click(index);
    click("mnuArImprimir");
    click("mnuArcPreview");
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    // The grid pop-up.
    click("mnuSprNuevo");
    click("mnuSprMod");
    click("mnuSprBorrar");
    // The modify entry has no override in the recording child, so only new and delete appear.
    EXPECT_EQ(calls, QStringList({"SpreadNuevo", "SpreadBorrar"}));

    // The report window gets print and preview, from the toolbar and from "&Archivo".
    click("mnuRepVentas");
    calls.clear();
    main->toolbarButton(20)->trigger();
    main->toolbarButton(21)->trigger();
    click("mnuArImprimir");
    click("mnuArcPreview");
    // Aceptar sent to the report records nothing, so the list holds only the four print and
    // preview calls.
    main->toolbarButton(5)->trigger();
    EXPECT_EQ(calls, QStringList({"Imprimir", "Preview", "Imprimir", "Preview"}));
}

TEST_F(MainWindow, CommandsWithoutAChildOrToAPlainWindowDoNothing)
{
    openMain(7);
    // With no child open, all 21 indices, separators included, must be harmless.
    for (int index = 1; index <= 21; ++index)
        main->toolbarButton(index)->trigger();
    // This window is a plain QWidget that does not implement ChildCommands.
    WindowRegistry::add(QStringLiteral("OpMenu"), [] { return new QWidget; });
    click("mnuOpMenu");
    for (int index = 1; index <= 21; ++index) {
        // Button 10 (Cerrar) is skipped because it would close the only window, and the count
        // below expects it still open.
        if (index != 10)
            main->toolbarButton(index)->trigger();
    }
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(MainWindow, AnErrorInAChildsCommandEndsThatCommandOnlyAndIsLogged)
{
    QTemporaryDir logDir;
    // Sends the log to a file in a temporary directory with no message box, so the logged error
    // can be read back afterwards.
    g_ClsBitacora().inciar_log({.PArchivoLog = logDir.filePath(QStringLiteral("actividad.log")), .PCrearArchivo = false,
                                .Parchivo = true, .PMsgBox = false});
    openMain(7);
    click("mnuOpCategorias");
    child->failAccept = true;
    // Button, record-menu item and direct handler are three separate paths, and each must catch
    // the child's exception.
    EXPECT_NO_THROW(main->toolbarButton(5)->trigger());
    EXPECT_NO_THROW(main->editRecordItem(12)->trigger());
    EXPECT_NO_THROW(main->TlbHerramientas_ButtonClick(5));
    EXPECT_EQ(calls, QStringList({"Aceptar", "Aceptar", "Aceptar"}));

    // The window and the program go on.
    main->toolbarButton(6)->trigger();
    EXPECT_EQ(calls.last(), QStringLiteral("Cancelar"));
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    // `endings` collects requests to end the program; it stays empty, so the error did not end it.
    EXPECT_TRUE(endings.isEmpty());

    QFile log(logDir.filePath(QStringLiteral("actividad.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("BotonAceptar"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("la tabla no existe"))) << text.toStdString();
    // File logging is turned off again before `logDir` and its file are removed at the end of
    // scope.
    g_ClsBitacora().inciar_log({.PCrearArchivo = false, .Parchivo = false, .PMsgBox = false});
}

TEST_F(MainWindow, CloseCommandsCloseTheActiveChildOnly)
{
    openMain(7);
    click("mnuRepVentas");
    click("mnuOpCategorias");
    main->toolbarButton(10)->trigger();
    // Button 10 closes the active child, Categorías, and the report stays open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(child.isNull());
    main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().first());
    click("mnuArCerrar");
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // Closing again with no child left is harmless, from the menu and from the toolbar alike.
    click("mnuArCerrar");
    main->toolbarButton(10)->trigger();
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(MainWindow, CtrlXClosesTheChildFromATextBoxOnlyWhileCerrarIsShown)
{
    openMain(7);
    main->show();
    main->activateWindow();
    // Ctrl+X reaches the menu shortcut only in an active window, so the test is skipped where the
    // platform won't activate one.
    if (!QTest::qWaitForWindowActive(main))
        GTEST_SKIP() << "the platform does not activate windows";
    click("mnuOpCategorias");
    child->box->setText(QStringLiteral("CARNES"));
    child->box->selectAll();
    child->box->setFocus();

    QTest::keyClick(child->box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(child.isNull());
    // While "&Cerrar" is hidden, its Ctrl+X shortcut goes to the line edit, which cuts the
    // selected text.
    EXPECT_EQ(child->box->text(), QString()) << "hidden \"&Cerrar\": the box cuts";

    // Once the item is visible, the same key closes the child instead.
    main->menuItem(QStringLiteral("mnuArCerrar"))->setVisible(true);
    child->box->setText(QStringLiteral("CARNES"));
    child->box->selectAll();
    QTest::keyClick(child->box, Qt::Key_X, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
}

TEST_F(MainWindow, SalirClosesTheChildrenAndEndsTheProgram)
{
    openMain(7);
    click("mnuOpCategorias");
    click("mnuRepVentas");
    QPointer<MDIPrincipal> window = main;
    click("mnuArSalir");
    // A single ending with code 0 is requested, and the children are closed and deleted.
    EXPECT_EQ(endings, QList<int>({0}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
}

TEST_F(MainWindow, WindowArrangementsAndTheWindowList)
{
    openMain(7);
    main->resize(800, 600);
    main->show();
    click("mnuOpCategorias");
    click("mnuRepVentas");
    // Creation order fixes which window is Categorías (0) and which is the report (1), whatever
    // the activation order.
    const QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    const QRect area = main->mdiArea()->viewport()->rect();

    // Horizontal tiling stacks the windows at full viewport width; vertical tiling puts them side
    // by side at full height.
    click("mnuVehorizontal");
    EXPECT_EQ(subs.at(0)->width(), area.width());
    EXPECT_EQ(subs.at(1)->width(), area.width());
    EXPECT_LT(subs.at(0)->y(), subs.at(1)->y());

    click("mnuVeVertical");
    EXPECT_EQ(subs.at(0)->height(), area.height());
    EXPECT_LT(subs.at(0)->x(), subs.at(1)->x());

    QMenu* ventana = main->menu(QStringLiteral("MnuVentana"));
    // The window list is rebuilt when the menu is about to show, so the signal is emitted by hand;
    // the checkable entries are the listed windows.
    emit ventana->aboutToShow();
    QStringList listed;
    for (QAction* action : ventana->actions())
        if (action->isCheckable())
            listed << action->text();
    EXPECT_EQ(listed, QStringList({"&1 Categorías", "&2 Reporte de ventas"}));
    // The second-to-last action is the entry for the first listed window, Categorías, and
    // triggering it makes that window current.
    ventana->actions().at(ventana->actions().size() - 2)->trigger();
    EXPECT_EQ(current(), subs.at(0));
}

// However the code that opens a child window sizes and places it, the window opens inside the
// document area, shrunk when it is larger (as far as it lets itself be); so it comes back from
// maximized. Where the user moves it later is the user's business.
TEST_F(MainWindow, EveryChildWindowOpensInsideTheArea)
{
    openMain(7);
    main->resize(800, 600);
    main->show();
    QMdiArea* area = main->mdiArea();
    const QRect dentro = area->viewport()->rect();
    // Adds a bare subwindow with the given geometry and minimum size, then processes events so
    // that the area's placement correction runs before the checks.
    const auto abre = [area](const QRect& donde, const QSize& minimo = QSize()) {
        QMdiSubWindow* marco = area->addSubWindow(new QWidget);
        marco->setMinimumSize(minimo);
        marco->setGeometry(donde);
        marco->show();
        QApplication::processEvents();
        return marco;
    };
    const QMdiSubWindow* derecha = abre(QRect(dentro.width() - 100, 20, 300, 200));
    // Example: with the left edge at width-100 and a width of 300, the window is moved left to
    // width-300 and keeps its size.
    EXPECT_EQ(derecha->geometry(), QRect(dentro.width() - 300, 20, 300, 200));
    const QMdiSubWindow* abajoIzquierda = abre(QRect(-50, dentro.height() - 50, 300, 200));
    // x -50 is moved to 0, and y height-50 is moved up to height-200 so the 200-pixel window fits.
    EXPECT_EQ(abajoIzquierda->geometry(), QRect(0, dentro.height() - 200, 300, 200));
    const QMdiSubWindow* grande = abre(QRect(40, 40, dentro.width() + 200, dentro.height() + 200));
    // A window larger than the area is shrunk to exactly the viewport rectangle.
    EXPECT_EQ(grande->geometry(), dentro);
    // A window that cannot shrink that far keeps its top left corner in view.
    const QMdiSubWindow* rigida = abre(QRect(40, 40, dentro.width() + 100, 200), QSize(dentro.width() + 100, 100));
    // The minimum width is larger than the area, so the window is moved to x 0 and keeps y 40.
    EXPECT_EQ(rigida->pos(), QPoint(0, 40));

    QMdiSubWindow* movida = abre(QRect(10, 10, 300, 200));
    // A move by hand after opening is left alone, even one that puts part of the window outside.
    movida->move(dentro.width() - 50, 10);  // by hand: stays
    QApplication::processEvents();
    EXPECT_EQ(movida->x(), dentro.width() - 50);
    movida->showMaximized();
    QApplication::processEvents();
    movida->showNormal();
    QApplication::processEvents();
    // Leaving the maximized state applies the placement rule again, which brings the moved window
    // back inside.
    EXPECT_TRUE(dentro.contains(movida->geometry())) << movida->x() << "," << movida->y();
}

TEST_F(MainWindow, TheWallpaperIsKeptAcrossRestartsAndCleared)
{
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("fondo.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    const QString notAPicture = pictures.filePath(QStringLiteral("nota.jpg"));
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no soy una imagen");
    text.close();

    QString answer;
    DlgBarSve asked;
    // The chooser stands in for the file dialog: it records the dialog settings it was given and
    // returns whatever `answer` holds at that moment.
    DlgBarSve::setChooser([&](const DlgBarSve& dialog) {
        asked = dialog;
        return answer;
    });

    openMain(7);
    EXPECT_TRUE(main->area()->tapiz().isNull());
    answer = picture;
    click("mnuVeTapiz");
    EXPECT_EQ(asked.DialogTitle, QStringLiteral("Cambiar tapiz"));
    EXPECT_EQ(asked.DefaultExt, QStringLiteral("jpg"));
    EXPECT_EQ(asked.Filter, QStringLiteral("*.jpg|*.jpg|*.gif|*.gif|*.bmp|*.bmp|*.*|*.*"));
    // The pipe-separated description/pattern pairs become Qt's "desc (pattern)" entries joined by
    // ";;", with "*.*" mapped to "*".
    EXPECT_EQ(asked.qtFilter(), QStringLiteral("*.jpg (*.jpg);;*.gif (*.gif);;*.bmp (*.bmp);;*.* (*)"));
    EXPECT_EQ(main->area()->tapiz().size(), QSize(40, 30));
    EXPECT_EQ(tapiz::lee(), picture);

    // A cancel and a file that is no picture change nothing.
    answer.clear();
    click("mnuVeTapiz");
    answer = notAPicture;
    click("mnuVeTapiz");
    EXPECT_EQ(tapiz::lee(), picture);
    EXPECT_FALSE(main->area()->tapiz().isNull());
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // The next start shows it again, from the settings kept under ZORVA/TAPIZ/TAPIZ.
    delete main.data();
    // The stored path survives the window's deletion, under organization "Vereduda", application
    // "ZORVA", key TAPIZ/TAPIZ.
    EXPECT_EQ(QSettings(QStringLiteral("Vereduda"), QStringLiteral("ZORVA")).value(QStringLiteral("TAPIZ/TAPIZ")).toString(),
              picture);
    openMain(7);
    EXPECT_EQ(main->area()->tapiz().size(), QSize(40, 30));

    // Clearing removes both the shown image and the stored path, so the next start shows no
    // wallpaper.
    click("mnuLimTapiz");
    EXPECT_TRUE(main->area()->tapiz().isNull());
    EXPECT_EQ(tapiz::lee(), QString());
    delete main.data();
    openMain(7);
    EXPECT_TRUE(main->area()->tapiz().isNull());

    // A picture gone since: the window opens without it.
    tapiz::guarda(pictures.filePath(QStringLiteral("borrada.png")));
    delete main.data();
    openMain(7);
    EXPECT_TRUE(main->area()->tapiz().isNull());
}

TEST(Acerca, ShowsTheProgramsTitleVersionAndNoSystemInformation)
{
    // This test has no fixture, so it creates its own scripted answerer to catch the message box.
    ui::ScriptedAnswerer boxes;
    FrmAcerca about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Acerca de ZORVA_Servidor"));
    EXPECT_EQ(about.lblversion->text(), QStringLiteral("Version " ZORVA_VERSION_TEXT));
    EXPECT_EQ(about.lblDescription->text(), QStringLiteral("Programa servidor del proceso de punto de venta"));
    EXPECT_EQ(about.lblMarca->text(), QStringLiteral("VEREDUDA"));
    EXPECT_EQ(about.cmdOK->text(), QStringLiteral("Aceptar"));
    EXPECT_TRUE(about.cmdOK->isDefault());
    EXPECT_EQ(about.cmdSysInfo->text(), QStringLiteral("&Información del sist...."));

    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
    // "Información del sistema" only shows this message, with icon 0.
    ASSERT_EQ(boxes.texts(), QStringList({QStringLiteral("System Information Is Unavailable At This Time")}));
    EXPECT_EQ(boxes.boxes().first().icon(), 0);

    about.show();
    // Escape closes the about box.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}
