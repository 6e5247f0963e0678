/*
 * Drives the catalog windows through the real main window against a test database. SetUp builds on
 * MainWindowDb: it adds an ADMIN employee, joins that employee to a group holding the names from
 * permisos, registers the catalog windows and their filter, then opens the main window for
 * employee 1. A test calls abre to trigger a menu action, and the window found is kept in
 * ventanaAbierta, which revisaDiseno, ordenTab and the control lookups then read. The key, cell
 * and combo helpers simulate what a user types or picks. cuenta and filas read the database back
 * as plain strings for comparison.
 */
#include "tests/catalog/catalog_fixture.h"
#include "catalog/ventanas_catalogo.h"
#include "foundation/dialogs/filtro_catalogos.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/data_entry_window.h"
#include "foundation/forms/filtro.h"
#include "foundation/forms/frm_busqueda.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "foundation/forms/multiline_text_box.h"
#include "tests/catalog/diseno.h"
#include "tests/foundation/forms/typing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

void CatalogDb::SetUp()
{
    MainWindowDb::SetUp();
    addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
    // The group is created with the names permisos returns and joined before openMain(1), so
    // employee 1 already belongs to it when the main window opens.
    join(1, addGroup(QStringLiteral("CATALOGOS"), true, permisos()));
    registraVentanas();
    registraFiltroCatalogos();
    openMain(1);
    ASSERT_TRUE(muestraActiva(main));
}

QStringList CatalogDb::permisos() const
{
    return {QStringLiteral("OPERACION"), QStringLiteral("CATEGORIAS"), QStringLiteral("MENU"),
            QStringLiteral("MODIFICADORES"), QStringLiteral("GRUPOSMODIFICADORES")};
}

void CatalogDb::registraVentanas()
{
    registraVentanasCatalogo();
}

void CatalogDb::TearDown()
{
    // A search form that a test left open is closed here, before the base teardown runs.
    if (FrmBusqueda* abierta = FrmBusqueda::instancia())
        abierta->Cierra();
    // Resets the filter-opening hook to empty so that a callback set by one test does not run in
    // the next.
    setAbridorFiltro({});
    MainWindowDb::TearDown();
}

DataEntryWindow* CatalogDb::abre(const QString& item, const QString& ventana)
{
    QAction* accion = main->menuItem(item);
    // A missing or hidden menu item returns nullptr without triggering anything, so callers can
    // ASSERT on the result.
    if (!accion || !accion->isVisible())
        return nullptr;
    accion->trigger();
    // The window is looked up by name after the trigger; ventanaAbierta is overwritten even when
    // the lookup or the cast gives nullptr.
    ventanaAbierta = qobject_cast<DataEntryWindow*>(WindowRegistry::find(ventana));
    return ventanaAbierta;
}

namespace {

// A long name of the catalogs, in the capitals they are typed in.
const QString kNombreLargo = QStringLiteral("OSTRES D'ANTAÑO Y CAFÉ");

// The width in which a one-line box shows its text without scrolling it.
int anchoVisible(QLineEdit* caja)
{
    QStyleOptionFrame opcion;
    // Fills the style option the way the box itself would, so subElementRect gives the same
    // contents rectangle the box draws its text in.
    opcion.initFrom(caja);
    opcion.rect = caja->rect();
    opcion.lineWidth = caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja) : 0;
    const QRect texto = caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, caja)
                            .marginsRemoved(caja->textMargins());
    return texto.width() - 4;  // the box's own margin of two pixels on each side
}

} // namespace

void CatalogDb::revisaDiseno(const Diseno& d)
{
    ASSERT_NE(abre(QLatin1String(d.item), QLatin1String(d.ventana)), nullptr);
    EXPECT_EQ(ventanaAbierta->windowTitle(), QString::fromUtf8(d.titulo));
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->windowTitle(), QString::fromUtf8(d.titulo));

    QStringList etiquetas;
    for (QLabel* l : ventanaAbierta->findChildren<QLabel*>())
        etiquetas << l->text() + QLatin1Char('>') + forms::tag(l);
    for (const auto& [caption, tag] : d.etiquetas)
        EXPECT_TRUE(etiquetas.contains(QString::fromUtf8(caption) + QLatin1Char('>') + QLatin1String(tag)))
            << caption << " in " << etiquetas.join(QLatin1Char(',')).toStdString();
    // Every expected pair must be present, and the counts must match as well, so an extra label on
    // the window also fails.
    EXPECT_EQ(etiquetas.size(), d.etiquetas.size()) << etiquetas.join(QLatin1Char(',')).toStdString();
    for (const auto& [nombre, ayuda] : d.ayudas) {
        ASSERT_NE(control(QLatin1String(nombre)), nullptr) << nombre;
        EXPECT_EQ(control(QLatin1String(nombre))->toolTip(), QString::fromUtf8(ayuda)) << nombre;
    }
    for (const auto& [nombre, largo] : d.largos) {
        QWidget* c = control(QLatin1String(nombre));
        ASSERT_NE(c, nullptr) << nombre;
        const int maximo = forms::textLimit(c);
        EXPECT_EQ(maximo, largo) << nombre;
        // Only one-line boxes holding 22 or more characters are checked; kNombreLargo has exactly
        // 22, so a box of that limit must show all of them without scrolling.
        if (auto* caja = qobject_cast<QLineEdit*>(c); caja && largo >= 22) {
            EXPECT_GE(anchoVisible(caja), caja->fontMetrics().horizontalAdvance(kNombreLargo)) << nombre;
        }
    }
    for (const auto& [nombre, regla] : d.reglas)
        EXPECT_EQ(forms::tag(control(QLatin1String(nombre))), QLatin1String(regla)) << nombre;
    for (const QString& oculto : d.ocultos) {
        ASSERT_NE(control(oculto), nullptr) << oculto.toStdString();
        EXPECT_FALSE(control(oculto)->isVisible()) << oculto.toStdString();
    }
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("txtId"))->font().bold());

    // Browse state: nothing can be typed, the count in panel 1.
    EXPECT_TRUE(forms::isLocked(control(d.tabulador.first())));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 0"));

    // Insert switches to edit mode, where the tab order and the read-only key are checked.
    pulsa(Qt::Key_Insert);
    ASSERT_TRUE(ventanaAbierta->Formas().Edicion());
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("txtId"))->isReadOnly());
    EXPECT_EQ(ordenTab(d.tabulador.size()), d.tabulador);

    QStringList filtro;
    for (const ColumnaFiltro& c : ventanaAbierta->columnasFiltro())
        filtro << c.titulo + QLatin1Char('|') + c.columnaLista + QLatin1Char('|') + c.columnaCondicion;
    EXPECT_EQ(filtro, d.filtro);
    // The filter table must be the window's table followed by " WHERE".
    EXPECT_EQ(ventanaAbierta->tablaFiltro(), ventanaAbierta->tabla() + QStringLiteral(" WHERE"));
}

bool CatalogDb::click(int boton)
{
    QAction* accion = main->toolbarButton(boton);
    // A hidden or disabled button is not triggered, and the caller gets false.
    if (!accion->isVisible() || !accion->isEnabled())
        return false;
    accion->trigger();
    return true;
}

QString CatalogDb::panel(int i) const
{
    return main->statusPanel(i);
}

void CatalogDb::reemplaza(QWidget* box, const QString& text)
{
    box->setFocus();
    forms::selectAll(box);
    QTest::keyClick(box, Qt::Key_Delete);
    teclea(box, text);
}

QStringList CatalogDb::ordenTab(int n)
{
    QStringList orden;
    for (int i = 0; i < n; ++i) {
        // The control that holds the focus: an editable combo or a grid gives it to a part of its own.
        QWidget* foco = QApplication::focusWidget();
        const QWidgetList controles = forms::controls(forms::windowOf(foco));
        // Climbs from the focused part up to the ancestor that is in the window's own control
        // list, so the name recorded is the control's name.
        while (foco->parentWidget() && !controles.contains(foco))
            foco = foco->parentWidget();
        orden << foco->objectName();
        // Each Tab moves the focus on, so n presses record the first n stops, starting from
        // wherever the focus is now.
        pulsa(Qt::Key_Tab);
    }
    return orden;
}

void CatalogDb::escribeCelda(grid::Grid* g, int row, int column, const QString& text)
{
    g->table()->setFocus();
    g->setActiveCell(row, column);
    // Rows and columns are 1-based for the grid and 0-based for the model: row 1, column 2 becomes
    // index(0, 1).
    const QModelIndex celda = g->table()->model()->index(row - 1, column - 1);
    g->table()->edit(celda);
    // The editor of this cell; a closed one may still be waiting for its deletion.
    auto* editor = qobject_cast<QLineEdit*>(g->table()->indexWidget(celda));
    // If no line editor opens on the cell, nothing is typed and the call returns quietly.
    if (!editor)
        return;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the queued events from Return run, so the committed value has reached the grid before
    // the caller checks it.
    QApplication::processEvents();
}

void CatalogDb::eligeCombo(grid::Grid* g, int row, int column, int entry)
{
    g->table()->setFocus();
    g->setActiveCell(row, column);
    const QModelIndex celda = g->table()->model()->index(row - 1, column - 1);
    g->table()->edit(celda);
    auto* combo = qobject_cast<QComboBox*>(g->table()->indexWidget(celda));
    if (!combo)
        return;
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as it would
    // be when a user picks the entry.
    combo->hidePopup();
    combo->setCurrentIndex(entry);
    emit combo->activated(entry);
    QApplication::processEvents();
}

void CatalogDb::teclaEnGrid(grid::Grid* g, Qt::Key key)
{
    g->table()->setFocus();
    QTest::keyClick(g->table(), key);
}

int CatalogDb::cuenta(const QString& tabla)
{
    // The table name is joined straight into the SQL text.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

QStringList CatalogDb::filas(const QString& sql)
{
    QStringList out;
    adodb::Recordset rs = db.execute(sql);
    // A null recordset gives an empty list.
    for (; !rs.isNull() && !rs.eof(); rs.moveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.fieldCount(); ++i)
            valores << (rs.field(i).isNull()                                      ? QStringLiteral("NULL")
                        : rs.field(i).value().typeId() == QMetaType::Bool ? QString::number(rs.field(i).value().toInt())
                                                                            : rs.field(i).text());
        out << valores.join(QLatin1Char('|'));
    }
    return out;
}
