// Products with their button name, lookups, prices per menu and taxes, driven through the real
// main window.
#include "catalog/catalog_window.h"
#include "catalog/op_productos.h"
#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/frm_cat_filtro.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/frm_busqueda.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "tests/catalog/catalog_fixture.h"
#include "tests/catalog/diseno.h"
#include "tests/foundation/dialogs/filtro_abierto.h"
#include "tests/foundation/forms/typing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kEnUso = QStringLiteral("No se puede borrar este registro por estar en uso en la tabla ");

// Fixture for the products window. Each test seeds the lookup tables, opens the window through the
// main menu and drives it with keys, clicks and typing. It then checks the message boxes raised
// and the rows left in the database.
class ProductosTest : public CatalogDb {
protected:
    // The base SetUp must run first so that db is ready before the lookups are inserted. The fixed
    // keys seeded here (category 1, menus 1 and 2, tax 1, printer group 3, modifier group 4) are
    // the numbers the expected rows below compare against.
    void SetUp() override
    {
        CatalogDb::SetUp();
        // Listed by name: menus CENA (2), COMIDA (1).
        db.execute(QStringLiteral(
            "INSERT INTO Categoria VALUES (1, 'POLLO', 'A');"
            "INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'COMIDA'), (2, 'CENA');"
            "INSERT INTO Tipos_Impuesto VALUES (1, 'IVA', 1);"
            "INSERT INTO Grupo_Impresoras VALUES (3, 'COCINA');"
            "INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) VALUES (4, 'SALSAS')"));
    }
    // Opens the window through its menu entry and checks the form's name. The result feeds
    // ASSERT_TRUE, so a window that fails to open stops the test before any control lookup.
    bool abreVentana() { return abre(QStringLiteral("mnuOpProductos"), QStringLiteral("OpProductos")); }
    // Null when the open window is not a CatalogWindow; estado() depends on this cast to reach the
    // detail grids.
    CatalogWindow* w() const { return qobject_cast<CatalogWindow*>(ventanaAbierta); }
    QLineEdit* caja(const char* nombre) const { return control<QLineEdit>(QLatin1String(nombre)); }
    QComboBox* combo(const char* nombre) const { return control<QComboBox>(QLatin1String(nombre)); }
    // Both button-name boxes share the object name txtBotonU and differ only by their "Index"
    // property. A lookup by name alone could return either one, so this searches all matches and
    // returns nullptr when no box carries index i.
    QLineEdit* linea(int i) const
    {
        for (QLineEdit* l : ventanaAbierta->findChildren<QLineEdit*>(QStringLiteral("txtBotonU")))
            if (l->property("Index").toInt() == i)
                return l;
        return nullptr;
    }
    // Columns 3 and 4 of both grids are the visible ones (Menu/Precio and Impuesto/Incluir). The
    // tests address cells by these numbers.
    grid::Grid* menus() const { return control<grid::Grid>(QStringLiteral("sprMenus")); }
    grid::Grid* impuestos() const { return control<grid::Grid>(QStringLiteral("sprImpuestos")); }
    QTabWidget* pestanas() const { return control<QTabWidget>(QStringLiteral("TabProductos")); }
    // The tab clicked, as the user does before working in its controls.
    void pestana(int i) const { pestanas()->setCurrentIndex(i); }
    // setCurrentIndex alone emits only currentIndexChanged, so activated is emitted by hand,
    // making the window react as if the user had picked the entry. Returns false when the text is
    // not in the list, which lets callers ASSERT instead of silently keeping the previous choice.
    static bool elige(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        if (i < 0)
            return false;
        c->setCurrentIndex(i);
        emit c->activated(i);
        return true;
    }
    // The record half of a new product, every required field filled.
    void llenaRegistro(const QString& nombre = QStringLiteral("Pollo asado"))
    {
        // The record fields sit on the first tab, which is shown before typing as a user would do.
        pestana(0);
        teclea(caja("TxtCompleto"), nombre);
        // The two button lines; the window joins them for the button preview, as "POLLO\nASADO" in
        // the store test.
        teclea(linea(0), QStringLiteral("POLLO"));
        teclea(linea(1), QStringLiteral("ASADO"));
        teclea(caja("txtCuenta"), QStringLiteral("Pollo"));
        teclea(caja("txtExistencia"), QStringLiteral("50"));
        ASSERT_TRUE(elige(combo("cmbCategoria"), QStringLiteral("POLLO")));
        // NINGUNO and NINGUNA are the lists' last entries; saving with them leaves the group keys
        // NULL, as the group tests show.
        ASSERT_TRUE(elige(combo("cmbImpresoras"), QStringLiteral("NINGUNO")));
        ASSERT_TRUE(elige(combo("cmbModificadores"), QStringLiteral("NINGUNA")));
    }
    // A row appended to a grid, its entry picked and its value typed ("" leaves it).
    void agregaFila(grid::Grid* g, int entrada, const QString& valor)
    {
        // Insert sent to the grid appends a row. Rows count from 1, since row 0 holds the headers,
        // so rowCount() afterwards is the new row's number. Column 3 takes the list index and
        // column 4 the value. On the menu grid the list is by name, so index 0 is CENA (menu 2)
        // and index 1 is COMIDA (menu 1); agregaFila(menus(), 1, "85.50") therefore prices menu 1
        // at 85.5.
        teclaEnGrid(g, Qt::Key_Insert);
        const int row = g->rowCount();
        eligeCombo(g, row, 3, entrada);
        if (!valor.isEmpty())
            escribeCelda(g, row, 4, valor);
    }
    // Space on column 4 toggles the row's "Incluir" check. In the store test this turns the IVA
    // row's stored flag from 0 to 1.
    void marca(grid::Grid* g, int row)
    {
        g->setActiveCell(row, 4);
        teclaEnGrid(g, Qt::Key_Space);
    }
    // Delete on a row hides it rather than removing it from the grid at once. The tests then see
    // it drop out of visibles(), and estado() reports "B" for it.
    void borraFila(grid::Grid* g, int row)
    {
        g->setActiveCell(row, 4);
        teclaEnGrid(g, Qt::Key_Delete);
    }
    // Walks rows 1 to rowCount() and skips hidden ones, so rows deleted but not yet saved are left
    // out. An empty grid yields an empty list.
    static QStringList visibles(grid::Grid* g, int column)
    {
        QStringList out;
        for (int r = 1; r <= g->rowCount(); ++r)
            if (!g->isRowHidden(r))
                out << g->text(r, column);
        return out;
    }
    // Finds the window's detail grid that wraps g and returns that row's state. The tests expect
    // "M" after a value changes and "B" after a Delete. An empty string is returned when g belongs
    // to no detail grid.
    QString estado(grid::Grid* g, int row) const
    {
        for (DetailGrid* d : w()->detalles())
            if (d->grid() == g)
                return d->rowState(row);
        return QString();
    }
    // filas returns each row as one string with its columns joined by '|', and NULL shown as
    // "NULL". Comparisons are made against those strings.
    QStringList producto(int id = 1)
    {
        return filas(QStringLiteral("SELECT * FROM Producto WHERE ID_Producto=%1").arg(id));
    }
    // Ordered by product then menu, so the expected lists do not depend on insertion order.
    QStringList precios()
    {
        return filas(QStringLiteral("SELECT ID_Producto, ID_Menu, Precio FROM PreciosXMenu ORDER BY 1, 2"));
    }
    QStringList tasas()
    {
        return filas(QStringLiteral("SELECT ID_Producto, ID_Tipo_Impuesto, Incluir_en_precio FROM ImpuestosXProducto "
                                    "ORDER BY 1, 2"));
    }
    // Product 1, "POLLO\nASADO", with COCINA and SALSAS, priced on both menus and taxed by IVA.
    void polloGuardado()
    {
        // The C++ '\\n' reaches SQLite as a backslash followed by n, which SQLite keeps as two
        // characters; the window splits the button name at that pair. Producto's last three values
        // are category 1, printer group 3 and modifier group 4. PreciosXMenu and
        // ImpuestosXProducto take the menu or tax key before the product key. So (1, 1, 85.5) is
        // menu 1 for product 1, and precios() reads it back as "1|1|85.5".
        db.execute(QStringLiteral(
            "INSERT INTO Producto VALUES (1, 'POLLO ASADO', 'POLLO\\nASADO', 'POLLO', 50, 0, 0, 0, 'A', 1, 3, 4);"
            "INSERT INTO PreciosXMenu VALUES (1, 1, 85.5), (2, 1, 95);"
            "INSERT INTO ImpuestosXProducto VALUES (1, 1, 0)"));
    }
    // True while a record is being added or changed. The tests use it to see whether a save was
    // refused or completed.
    bool editando() const { return ventanaAbierta->Formas().Edicion(); }
};

TEST_F(ProductosTest, TheWindowShowsTheDesignAndANewProductStartsActiveWithNothingChosen)
{
    // The expected layout that revisaDiseno compares against: captions to controls, character
    // limits, required tags, tab order, filter columns as "caption|field|expression", and hidden
    // boxes. txtBotonU appears twice in the tab order because both button lines share that name.
    const Diseno d{
        "mnuOpProductos", "OpProductos", "Productos",
        {{"Id Producto:", "txtId"}, {"Nombre Completo:", "TxtCompleto"}, {"Nombre Botón:", "txtBoton"},
         {"Nombre Comanda:", "txtCuenta"}, {"Existencia:", "txtExistencia"}, {"Estado:", "CmbEstado"},
         {"Categoría:", "cmbCategoria"}, {"Gpo. Impresoras:", "cmbImpresoras"},
         {"Gpo. Modificadores:", "cmbModificadores"}},
        {},
        {{"TxtCompleto", 25}, {"txtBoton", 22}, {"txtBotonU", 10}, {"txtCuenta", 20}, {"txtExistencia", 4}},
        {{"TxtCompleto", "NoVacio"}, {"txtCuenta", "NoVacio"}, {"txtExistencia", "NumericoNoVacio"},
         {"CmbEstado", "NoVacio"}, {"cmbCategoria", "NoVacio"}, {"cmbImpresoras", "NoVacio"},
         {"cmbModificadores", "NoVacio"}},
        {"TxtCompleto", "txtBotonU", "txtBotonU", "txtCuenta", "txtExistencia", "chkAbierto", "chkEspecial",
         "chkPaquete", "CmbEstado", "cmbCategoria", "cmbImpresoras", "cmbModificadores"},
        {"Id Producto|ID_Producto|ID_Producto", "Nombre Completo|Nombre_Completo|Nombre_Completo",
         "Nombre Botón|Nombre_Boton|Nombre_Boton", "Nombre Cuenta|Nombre_Cuenta|Nombre_Cuenta",
         "Existencia|Existencia|Existencia", "Abierto|Abierto|Abierto", "Especial|Especial|Especial",
         "Grupo Impresora|Nombre_Grupo_Impresoras|Nombre_Grupo_Impresoras",
         "Grupo Modificador|Nombre_Grupo_Modificadores|Nombre_Grupo_Modificadores",
         "Estado|CASE Estado WHEN 'A' THEN 'Activo' WHEN 'S' THEN 'Sin existencia' WHEN 'B' THEN 'Bloqueado' WHEN 'D' "
         "THEN 'Descontinuado' END AS Estado|CASE Estado WHEN 'A' THEN 'Activo' WHEN 'S' THEN 'Sin existencia' WHEN "
         "'B' THEN 'Bloqueado' WHEN 'D' THEN 'Descontinuado' END AS Estado",
         "Paquete|Paquete|Paquete"},
        {"txtBoton", "TxtEstado", "txtCategoria", "txtImpresoras", "txtModificador"}};
    revisaDiseno(d);
    // The first button line is required through its own Tag, since the design entries name the
    // shared object name rather than a single box.
    EXPECT_EQ(linea(0)->property("Tag").toString(), QStringLiteral("NoVacio"));

    // revisaDiseno has started a new product.
    EXPECT_EQ(combo("CmbEstado")->currentText(), QStringLiteral("Activo"));
    // TxtEstado, one of the hidden boxes, carries the stored code behind the shown state. The
    // filter's CASE maps 'A' to Activo, 'S' to Sin existencia, 'B' to Bloqueado and 'D' to
    // Descontinuado.
    EXPECT_EQ(caja("TxtEstado")->text(), QStringLiteral("A"));
    for (const char* c : {"chkAbierto", "chkEspecial", "chkPaquete"})
        EXPECT_FALSE(control<QCheckBox>(QLatin1String(c))->isChecked()) << c;
    for (const char* c : {"cmbCategoria", "cmbImpresoras", "cmbModificadores"})
        EXPECT_EQ(combo(c)->currentIndex(), -1) << c;
    EXPECT_EQ(pestanas()->currentIndex(), 0);
    EXPECT_EQ(pestanas()->tabText(0), QStringLiteral("Generales"));
    EXPECT_EQ(pestanas()->tabText(1), QStringLiteral("&Impuestos y Precios"));
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkAbierto"))->text(), QStringLiteral("Precio Abierto"));
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkPaquete"))->text(), QStringLiteral("Paquete:"));
    QStringList estados;
    for (int i = 0; i < combo("CmbEstado")->count(); ++i)
        estados << combo("CmbEstado")->itemText(i);
    EXPECT_EQ(estados, (QStringList{"Activo", "Sin existencia", "Bloqueado", "Descontinuado"}));
    // "None" ends each group list, after the groups by name.
    const auto lista = [this](const char* nombre) {
        QStringList textos;
        for (int i = 0; i < combo(nombre)->count(); ++i)
            textos << combo(nombre)->itemText(i);
        return textos;
    };
    // COCINA and SALSAS are the only seeded groups, so each list holds one group followed by its
    // "none" entry.
    EXPECT_EQ(lista("cmbImpresoras"), (QStringList{"COCINA", "NINGUNO"}));
    EXPECT_EQ(lista("cmbModificadores"), (QStringList{"SALSAS", "NINGUNA"}));

    // Header texts sit in row 0. Only the visible columns are gathered, but column 5 is checked
    // directly because it keeps its header whether or not it is shown.
    for (grid::Grid* g : {menus(), impuestos()}) {
        QStringList vistas;
        for (int c = 1; c <= g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                vistas << g->text(0, c);
        EXPECT_EQ(vistas, g == menus() ? QStringList({"Menu", "Precio"}) : QStringList({"Impuesto", "Incluir"}));
        EXPECT_EQ(g->text(0, 5), QStringLiteral("Modificacion"));
    }
}

TEST_F(ProductosTest, ANewProductStoresItsRowItsTaxesFirstAndItsPrices)
{
    // Two triggers log each insert into Orden, so the test can see that the tax row is written
    // before either price row.
    db.execute(QStringLiteral("CREATE TABLE Orden (Tabla TEXT)"));
    for (const char* t : {"ImpuestosXProducto", "PreciosXMenu"})
        db.execute(QStringLiteral("CREATE TRIGGER anota_%1 AFTER INSERT ON %1 BEGIN INSERT INTO Orden VALUES ('%1'); END")
                       .arg(QLatin1String(t)));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    llenaRegistro();
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdBoton"))->text(), QStringLiteral("POLLO\nASADO"));
    pestana(1);
    // IVA is the only tax, so index 0 picks it. The value is left empty and the check is toggled
    // by marca instead.
    agregaFila(impuestos(), 0, QString());
    marca(impuestos(), 1);
    agregaFila(menus(), 1, QStringLiteral("85.50"));
    agregaFila(menus(), 0, QStringLiteral("95"));
    pulsa(Qt::Key_F5);

    // boxes collects every message box raised; an empty list means the save went through without a
    // prompt or error.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(editando());
    // The groups stay NULL because NINGUNO and NINGUNA were chosen, and the category is 1. The
    // button name is stored with the two-character separator, not a real newline.
    EXPECT_EQ(producto(), QStringList{QStringLiteral("1|Pollo asado|POLLO\\nASADO|Pollo|50|0|0|0|A|1|NULL|NULL")});
    EXPECT_EQ(tasas(), QStringList{QStringLiteral("1|1|1")});
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|85.5"), QStringLiteral("1|2|95")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Tabla FROM Orden")),
              (QStringList{QStringLiteral("ImpuestosXProducto"), QStringLiteral("PreciosXMenu"),
                           QStringLiteral("PreciosXMenu")}));
    EXPECT_EQ(combo("cmbImpresoras")->currentText(), QStringLiteral("NINGUNO"));
    EXPECT_EQ(combo("cmbModificadores")->currentText(), QStringLiteral("NINGUNA"));
    // After the save the price rows appear in the order they were added (COMIDA, then CENA), not
    // in the list's name order.
    EXPECT_EQ(visibles(menus(), 3), (QStringList{QStringLiteral("COMIDA"), QStringLiteral("CENA")}));
}

TEST_F(ProductosTest, EachRequiredFieldIsAskedForByItsCaptionAndNothingIsWritten)
{
    // Each required field's message caption and the control that should get the focus. The button
    // line is named by its shared object name.
    const struct {
        const char* campo;
        const char* control;
    } casos[] = {
        {"Nombre Completo", "TxtCompleto"}, {"Nombre Botón", "txtBotonU"},   {"Nombre Comanda", "txtCuenta"},
        {"Existencia", "txtExistencia"},    {"Estado", "CmbEstado"},         {"Categoría", "cmbCategoria"},
        {"Gpo. Impresoras", "cmbImpresoras"}, {"Gpo. Modificadores", "cmbModificadores"},
    };
    ASSERT_TRUE(abreVentana());
    // Each case starts a fresh new product, empties one field, and expects exactly one message
    // naming that field.
    for (const auto& c : casos) {
        boxes.clear();
        // Focus is put back on a record box so the Insert key starts a new product rather than
        // adding a grid row.
        caja("TxtCompleto")->setFocus();
        pulsa(Qt::Key_Insert);
        llenaRegistro();
        // Emptied, or for a combo nothing chosen.
        if (QComboBox* elegido = combo(c.control))
            elegido->setCurrentIndex(-1);
        else
            reemplaza(QLatin1String(c.control) == QLatin1String("txtBotonU") ? linea(0) : caja(c.control), QString());
        // Checked from the grids' tab too: the message's field is shown.
        pestana(1);
        // A price row exists so the refusal is not caused by the grids. The save is started from
        // the grids' tab to prove the check switches back to tab 0.
        agregaFila(menus(), 0, QStringLiteral("10"));
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Falta el campo de ") + QString::fromUtf8(c.campo)}) << c.campo;
        EXPECT_TRUE(editando()) << c.campo;
        EXPECT_EQ(pestanas()->currentIndex(), 0) << c.campo;
        // For a combo the focus may land on its inner line edit, so the control's name is also
        // accepted on the focus widget's parent.
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && (foco->objectName() == QLatin1String(c.control)
                             || foco->parentWidget()->objectName() == QLatin1String(c.control)))
            << c.campo;
        // Neither the product nor its price row may be written when a required field is missing.
        EXPECT_EQ(cuenta(QStringLiteral("Producto")), 0) << c.campo;
        EXPECT_EQ(cuenta(QStringLiteral("PreciosXMenu")), 0) << c.campo;
        caja("TxtCompleto")->setFocus();
        // Escape cancels the new product so the next case starts from a clean state.
        pulsa(Qt::Key_Escape);
    }

    // A stock that is not a whole number: the framework's number check, on a new product and a change.
    boxes.clear();
    pulsa(Qt::Key_Insert);
    llenaRegistro();
    reemplaza(caja("txtExistencia"), QStringLiteral("1.5"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El campo de Existencia debe ser un número entero")});
    EXPECT_EQ(cuenta(QStringLiteral("Producto")), 0);
    // Once the stock is fixed to 7 the same new product saves, giving a stored row for the change
    // case below.
    reemplaza(caja("txtExistencia"), QStringLiteral("7"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(cuenta(QStringLiteral("Producto")), 1);
    boxes.clear();
    // F6 starts a change of that row; the refused 3.5 must leave the stored 7 untouched and put
    // the focus back on the stock box.
    pulsa(Qt::Key_F6);
    reemplaza(caja("txtExistencia"), QStringLiteral("3.5"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El campo de Existencia debe ser un número entero")});
    EXPECT_TRUE(caja("txtExistencia")->hasFocus());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Existencia FROM Producto")).toInt(), 7);
}

// A stock pasted is read whole: an exponent, a sign or a decimal comma is refused aloud naming the
// box, which keeps the stock typed before; never the digits that are left of it.
TEST_F(ProductosTest, APastedStockIsReadWholeOrRefused)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    llenaRegistro();
    // Shared tail of the decimal-comma message: the point is the decimal separator and the comma
    // only groups thousands.
    const QString coma = QStringLiteral(" debe ser un número: el punto separa los decimales y la coma solo los miles");
    const struct {
        const char* pegado;
        QString dicho;
    } casos[] = {
        {"2E3", QStringLiteral("El valor 2E3 pegado en Existencia debe ser un número")},
        {"-7", QStringLiteral("El valor -7 pegado en Existencia no puede ser menor que 0")},
        {"1,5", QStringLiteral("El valor 1,5 pegado en Existencia") + coma},
    };
    // Every case pastes over a fully selected box holding 50, so a refused paste must leave
    // exactly "50".
    QLineEdit* existencia = caja("txtExistencia");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pegado);
        boxes.clear();
        existencia->setFocus();
        existencia->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
        QTest::keyClick(existencia, Qt::Key_V, Qt::ControlModifier);
        // Lets the refusal's message box be raised and recorded before the checks run.
        QApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{c.dicho});
        EXPECT_EQ(existencia->text(), QStringLiteral("50"));
    }
    boxes.clear();
    existencia->selectAll();
    // A comma as thousands separator and a trailing newline are accepted: "1,200\n" is stored as
    // 1200.
    QApplication::clipboard()->setText(QStringLiteral("1,200\n"));
    QTest::keyClick(existencia, Qt::Key_V, Qt::ControlModifier);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT Existencia FROM Producto")), QStringList{QStringLiteral("1200")});
}

TEST_F(ProductosTest, TheButtonNameIsSplitAtTheFirstSeparatorAndJoinedAgainWhenChanged)
{
    // Each case pairs a stored button name with the two lines expected and the preview text.
    // Either \N or \n splits, only at its first occurrence; a later separator stays literally in
    // the second line, as "B\nC" in the fourth case.
    const struct {
        const char* guardado;
        const char* linea1;
        const char* linea2;
        const char* vista;
    } casos[] = {
        {"PAPAS\\NGRANDES", "PAPAS", "GRANDES", "PAPAS\nGRANDES"},
        {"PAPAS\\nGRANDES", "PAPAS", "GRANDES", "PAPAS\nGRANDES"},
        {"PAPAS", "PAPAS", "", "PAPAS"},
        {"A\\nB\\nC", "A", "B\\nC", "A\nB\\nC"},
        // A stored line longer than the ten characters typed here is shown whole.
        {"HAMBURGUESAS\\nDOBLES", "HAMBURGUESAS", "DOBLES", "HAMBURGUESAS\nDOBLES"},
    };
    // Ids 1 to 5 follow the order of the cases, which is the order the loop below walks them with
    // Key_Up.
    int id = 0;
    for (const auto& c : casos)
        db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo, Nombre_Boton) VALUES (%1, 'P', '%2')")
                       .arg(++id)
                       .arg(QLatin1String(c.guardado)));
    ASSERT_TRUE(abreVentana());
    for (const auto& c : casos) {
        EXPECT_EQ(linea(0)->text(), QLatin1String(c.linea1)) << c.guardado;
        EXPECT_EQ(linea(1)->text(), QLatin1String(c.linea2)) << c.guardado;
        EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdBoton"))->text(), QLatin1String(c.vista)) << c.guardado;
        pulsa(Qt::Key_Up);  // the next product
    }
}

TEST_F(ProductosTest, AChangeStoresTheButtonLinesAndNamesAsTypedAndCancelShowsTheStoredOnes)
{
    // The stored separator is the uppercase \N. After the change below it is written back as \n,
    // or dropped when the second line is empty.
    db.execute(QStringLiteral("INSERT INTO Producto VALUES (1, 'PAPAS', 'PAPAS\\NGRANDES', 'PAPAS', 5, 1, 1, 0, 'A', "
                              "1, 3, 4)"));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_F6);
    // Clearing the second line makes the preview and the stored name a single line, with no
    // separator left.
    reemplaza(linea(1), QString());
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdBoton"))->text(), QStringLiteral("PAPAS"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(producto(), QStringList{QStringLiteral("1|PAPAS|PAPAS|PAPAS|5|1|1|0|A|1|3|4")});

    // Apostrophes in every name, and a second line again.
    caja("TxtCompleto")->setFocus();
    pulsa(Qt::Key_F6);
    // Every name carries an apostrophe; the expected row shows each one stored as typed, with
    // nothing doubled or cut.
    reemplaza(caja("TxtCompleto"), QStringLiteral("Papa's fritas"));
    reemplaza(linea(0), QStringLiteral("PAPA'S"));
    reemplaza(linea(1), QStringLiteral("O'NEIL"));
    reemplaza(caja("txtCuenta"), QStringLiteral("Papa's"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(producto(), QStringList{QStringLiteral("1|Papa's fritas|PAPA'S\\nO'NEIL|Papa's|5|1|1|0|A|1|3|4")});

    // Lines typed and cancelled: the stored name comes back, though the stored text did not change.
    caja("TxtCompleto")->setFocus();
    pulsa(Qt::Key_F6);
    reemplaza(linea(0), QStringLiteral("OTRA"));
    reemplaza(linea(1), QString());
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(linea(0)->text(), QStringLiteral("PAPA'S"));
    EXPECT_EQ(linea(1)->text(), QStringLiteral("O'NEIL"));
}

TEST_F(ProductosTest, GroupsAreStoredFromTheHiddenKeysAndNoneIsNull)
{
    // Product 1 starts with printer group 3 (COCINA) and modifier group 4 (SALSAS), so both combos
    // open with them chosen.
    polloGuardado();
    ASSERT_TRUE(abreVentana());
    EXPECT_EQ(combo("cmbImpresoras")->currentText(), QStringLiteral("COCINA"));
    EXPECT_EQ(combo("cmbModificadores")->currentText(), QStringLiteral("SALSAS"));
    pulsa(Qt::Key_F6);
    ASSERT_TRUE(elige(combo("cmbImpresoras"), QStringLiteral("NINGUNO")));
    ASSERT_TRUE(elige(combo("cmbModificadores"), QStringLiteral("NINGUNA")));
    pulsa(Qt::Key_F5);
    // IFNULL turns a NULL key into the text 'NULL', so the expectation tells a NULL apart from an
    // empty or zero key.
    EXPECT_EQ(filas(QStringLiteral("SELECT IFNULL(ID_Grupo_Impresoras, 'NULL'), IFNULL(ID_Grupo_Modificadores, 'NULL') "
                                   "FROM Producto")),
              QStringList{QStringLiteral("NULL|NULL")});
    EXPECT_EQ(combo("cmbImpresoras")->currentText(), QStringLiteral("NINGUNO"));
    EXPECT_EQ(combo("cmbModificadores")->currentText(), QStringLiteral("NINGUNA"));

    caja("TxtCompleto")->setFocus();
    pulsa(Qt::Key_F6);
    ASSERT_TRUE(elige(combo("cmbImpresoras"), QStringLiteral("COCINA")));
    ASSERT_TRUE(elige(combo("cmbModificadores"), QStringLiteral("SALSAS")));
    pulsa(Qt::Key_F5);
    // Picking the groups again stores their hidden keys 3 and 4, not the shown names.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Grupo_Impresoras, ID_Grupo_Modificadores FROM Producto")),
              QStringList{QStringLiteral("3|4")});
}

TEST_F(ProductosTest, AGroupOrCategoryTheListsLackShowsNoneChosenAndIsAskedFor)
{
    polloGuardado();
    ASSERT_TRUE(abreVentana());
    // Added after the window opened: its lists do not hold it.
    db.execute(QStringLiteral("INSERT INTO Grupo_Impresoras VALUES (9, 'BARRA');"
                              "INSERT INTO Producto VALUES (2, 'CAFE', 'CAFE', 'CAFE', 1, 0, 0, 0, 'A', NULL, 9, 4)"));
    pulsa(Qt::Key_F6);
    pulsa(Qt::Key_F5);  // the change's requery brings product 2 in
    pulsa(Qt::Key_End);
    ASSERT_EQ(caja("txtId")->text(), QStringLiteral("2"));
    // A key missing from the list shows no choice (-1) rather than another entry, while the listed
    // modifier group 4 still shows SALSAS.
    EXPECT_EQ(combo("cmbImpresoras")->currentIndex(), -1);
    EXPECT_EQ(combo("cmbCategoria")->currentIndex(), -1);
    EXPECT_EQ(combo("cmbModificadores")->currentText(), QStringLiteral("SALSAS"));

    pulsa(Qt::Key_F6);
    // Only the category is fixed, so the save stops at the printer group. Product 2's stored row
    // keeps its NULL category and its group 9.
    ASSERT_TRUE(elige(combo("cmbCategoria"), QStringLiteral("POLLO")));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Falta el campo de Gpo. Impresoras")});
    EXPECT_TRUE(editando());
    EXPECT_EQ(filas(QStringLiteral("SELECT IFNULL(ID_Categoria, 'NULL'), ID_Grupo_Impresoras FROM Producto WHERE "
                                   "ID_Producto=2")),
              QStringList{QStringLiteral("NULL|9")});
}

TEST_F(ProductosTest, AChangeWritesOnlyTheRowsThatChangedAndStoredMenusStayLocked)
{
    polloGuardado();
    db.execute(QStringLiteral("CREATE TABLE Cambios (Que TEXT)"));
    // Update triggers log 'P' or 'I' plus the key of each price or tax row actually rewritten. The
    // test can then see that untouched rows are not updated.
    db.execute(QStringLiteral("CREATE TRIGGER precio AFTER UPDATE ON PreciosXMenu BEGIN "
                              "INSERT INTO Cambios VALUES ('P' || NEW.ID_Menu); END"));
    db.execute(QStringLiteral("CREATE TRIGGER tasa AFTER UPDATE ON ImpuestosXProducto BEGIN "
                              "INSERT INTO Cambios VALUES ('I' || NEW.ID_Tipo_Impuesto); END"));
    ASSERT_TRUE(abreVentana());
    ASSERT_EQ(visibles(menus(), 3), (QStringList{QStringLiteral("COMIDA"), QStringLiteral("CENA")}));
    pulsa(Qt::Key_F6);
    pestana(1);
    // On stored rows the menu or tax cell (column 3) is locked; only the value in column 4 can
    // change.
    EXPECT_FALSE(menus()->isCellEditable(1, 3));
    EXPECT_TRUE(menus()->isCellEditable(1, 4));
    EXPECT_FALSE(impuestos()->isCellEditable(1, 3));
    EXPECT_TRUE(impuestos()->isCellEditable(1, 4));
    escribeCelda(menus(), 1, 4, QStringLiteral("88"));
    marca(impuestos(), 1);
    EXPECT_EQ(estado(impuestos(), 1), QStringLiteral("M"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Only the changed tax row and menu 1's price are rewritten, taxes first; CENA's unchanged
    // price produces no update.
    EXPECT_EQ(filas(QStringLiteral("SELECT Que FROM Cambios")), (QStringList{QStringLiteral("I1"), QStringLiteral("P1")}));
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|88"), QStringLiteral("1|2|95")}));
    EXPECT_EQ(tasas(), QStringList{QStringLiteral("1|1|1")});

    // A stored row hidden by Delete comes back locked with Esc; deleted again, the save removes it.
    menus()->setFocus();
    pulsa(Qt::Key_F6);
    // Row 2 is the stored CENA price; deleting it hides the row until the save.
    borraFila(menus(), 2);
    EXPECT_EQ(visibles(menus(), 3), QStringList{QStringLiteral("COMIDA")});
    // Escape cancels the change, so the hidden stored row is shown again with its menu cell still
    // locked.
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(visibles(menus(), 3), (QStringList{QStringLiteral("COMIDA"), QStringLiteral("CENA")}));
    EXPECT_FALSE(menus()->isCellEditable(2, 4));
    menus()->setFocus();
    pulsa(Qt::Key_F6);
    borraFila(menus(), 2);
    // A row added for a stored menu and deleted leaves that menu's price alone.
    agregaFila(menus(), 1, QStringLiteral("1"));
    EXPECT_TRUE(menus()->isCellEditable(3, 3));
    // Deleting an unsaved row removes it outright, so rowCount drops back to 2. Menu 1's stored
    // price of 88 is left untouched, while the hidden CENA row is removed by the save.
    borraFila(menus(), 3);
    EXPECT_EQ(menus()->rowCount(), 2);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(precios(), QStringList{QStringLiteral("1|1|88")});

    // A row added in one save is a stored row at the next.
    menus()->setFocus();
    pulsa(Qt::Key_F6);
    // Index 0 is CENA; the row saved here is treated as stored at the next change, so editing it
    // updates the existing row to 105 instead of adding another.
    agregaFila(menus(), 0, QStringLiteral("100"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|88"), QStringLiteral("1|2|100")}));
    menus()->setFocus();
    pulsa(Qt::Key_F6);
    escribeCelda(menus(), 2, 4, QStringLiteral("105"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|88"), QStringLiteral("1|2|105")}));
}

// Tab from the last price stays in the price grid: the next Insert and what is typed after it make
// the next price row, never a blank tax row with the keys lost.
TEST_F(ProductosTest, TabFromTheLastPriceStaysInThePricesForTheNextRow)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    llenaRegistro();
    pestana(1);
    // Insert sent to the price grid adds row 1, and the active cell is moved to its menu cell
    // before typing.
    teclaEnGrid(menus(), Qt::Key_Insert);
    menus()->setActiveCell(1, 3);
    // Each key where the focus is: the first opens the cell's editor, the rest go into it.
    const auto teclea = [](const char* teclas) {
        for (const char* c = teclas; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    };
    teclea("co");
    pulsa(Qt::Key_Tab);
    // Tab from the menu cell moves to the price cell of the same row.
    EXPECT_EQ(menus()->activeRow(), 1);
    EXPECT_EQ(menus()->activeColumn(), 4);
    ASSERT_TRUE(menus()->isAncestorOf(QApplication::focusWidget()));
    teclea("20");
    // Tab from the last row's price keeps the focus and the active cell inside the price grid, so
    // the next Insert adds a price row.
    pulsa(Qt::Key_Tab);
    ASSERT_TRUE(menus()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(menus()->activeRow(), 1);
    EXPECT_EQ(menus()->activeColumn(), 4);
    pulsa(Qt::Key_Insert);
    ASSERT_EQ(menus()->rowCount(), 2);
    menus()->setActiveCell(2, 3);
    teclea("ce");
    pulsa(Qt::Key_Tab);
    teclea("22");
    pulsa(Qt::Key_Tab);
    EXPECT_TRUE(menus()->isAncestorOf(QApplication::focusWidget()));
    // No tax row may appear: the Insert and the keys typed after it must all have gone to the
    // price grid.
    EXPECT_EQ(impuestos()->rowCount(), 0);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|20"), QStringLiteral("1|2|22")}));
}

// Keys typed on a price row's menu cell pick the first menu, in the list's order, that begins
// with them all, the cell staying in its list meanwhile: "co" is COMIDA, not CENA.
TEST_F(ProductosTest, TypingOnAMenuCellPicksTheFirstMenuThatBeginsWithEveryKey)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    llenaRegistro();
    pestana(1);
    teclaEnGrid(menus(), Qt::Key_Insert);
    menus()->setActiveCell(1, 3);
    // "c" alone would match both CENA and COMIDA; "co" matches only COMIDA, which also comes after
    // CENA in the list.
    for (const QChar c : QStringLiteral("co"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    EXPECT_EQ(qobject_cast<QComboBox*>(QApplication::focusWidget())->currentText(), QStringLiteral("COMIDA"));
    pulsa(Qt::Key_Tab);
    EXPECT_EQ(menus()->activeColumn(), 4);
    for (const QChar c : QStringLiteral("12.5"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    pulsa(Qt::Key_Tab);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(precios(), QStringList{QStringLiteral("1|1|12.5")});
}

TEST_F(ProductosTest, ARepeatedMenuOrTaxIsNamedAndNothingIsStored)
{
    polloGuardado();
    ASSERT_TRUE(abreVentana());
    // A new product with a menu twice, then with a tax twice; a change adding a stored menu again.
    const struct {
        bool nuevo;
        bool enPrecios;
        int entrada;
        const char* mensaje;
    } casos[] = {
        {true, true, 1, "Hay dos renglones de COMIDA"},
        {true, false, 0, "Hay dos renglones de IVA"},
        {false, true, 0, "Hay dos renglones de CENA"},
    };
    // Snapshot of all stored rows for product 1, compared after each refused save to prove nothing
    // was written.
    const QStringList antes = precios() + tasas() + producto(1);
    for (const auto& c : casos) {
        boxes.clear();
        pestana(0);
        caja("TxtCompleto")->setFocus();
        // A change left open by the previous case is cancelled before the next one starts.
        if (editando())
            pulsa(Qt::Key_Escape);
        pulsa(c.nuevo ? Qt::Key_Insert : Qt::Key_F6);
        if (c.nuevo)
            llenaRegistro(QStringLiteral("Pollo frito"));
        pestana(1);
        grid::Grid* g = c.enPrecios ? menus() : impuestos();
        // A new product gets the same entry twice. A change adds CENA (index 0) once, which
        // duplicates product 1's stored CENA price.
        for (int vez = 0; vez < (c.nuevo ? 2 : 1); ++vez)
            agregaFila(g, c.entrada, QString());
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.mensaje;
        // The message is raised with the window's caption "Productos".
        EXPECT_EQ(boxes.boxes().value(0).caption, QStringLiteral("Productos")) << c.mensaje;
        EXPECT_TRUE(editando()) << c.mensaje;
        EXPECT_EQ(precios() + tasas() + producto(1), antes) << c.mensaje;
        EXPECT_EQ(cuenta(QStringLiteral("Producto")), 1) << c.mensaje;
    }
}

TEST_F(ProductosTest, APriceRowThatAnotherStationAddedMeanwhileIsNamed)
{
    polloGuardado();
    // Product 1 starts with no CENA price, so the new CENA row is not a duplicate inside the grid.
    db.execute(QStringLiteral("DELETE FROM PreciosXMenu WHERE ID_Menu=2"));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_F6);
    pestana(1);
    agregaFila(menus(), 0, QStringLiteral("100"));
    // Another station prices the product on the same menu first.
    db.execute(QStringLiteral("INSERT INTO PreciosXMenu VALUES (2, 1, 95)"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el renglón de CENA")});
    EXPECT_EQ(boxes.boxes().value(0).caption, QStringLiteral("Productos"));
    EXPECT_TRUE(editando());
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|85.5"), QStringLiteral("1|2|95")}));
    // The typed 100 stays in the grid, so the user can adjust the row and save again.
    EXPECT_EQ(menus()->value(2, 4).toDouble(), 100.0);
}

TEST_F(ProductosTest, ARefusedChangeIsReportedKeepsTheEditAndWritesNoRow)
{
    polloGuardado();
    // The trigger aborts every update of Producto, making the record write fail after the grids
    // hold pending changes.
    db.execute(QStringLiteral("CREATE TRIGGER bloquea BEFORE UPDATE ON Producto BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_F6);
    reemplaza(caja("TxtCompleto"), QStringLiteral("POLLO FRITO"));
    pestana(1);
    escribeCelda(menus(), 1, 4, QStringLiteral("99"));
    borraFila(impuestos(), 1);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudieron guardar los cambios del registro")});
    EXPECT_TRUE(editando());
    EXPECT_EQ(caja("TxtCompleto")->text(), QStringLiteral("POLLO FRITO"));
    // Neither the price change nor the tax delete reaches the database; the failed record write
    // leaves every detail row as it was.
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|85.5"), QStringLiteral("1|2|95")}));
    EXPECT_EQ(tasas(), QStringList{QStringLiteral("1|1|0")});
    EXPECT_EQ(menus()->value(1, 4).toDouble(), 99.0);
    // The grids keep the pending edit (99) and the row marked "B", so the change can be retried.
    EXPECT_EQ(estado(impuestos(), 1), QStringLiteral("B"));
    // No transaction is left open after the failure.
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
}

TEST_F(ProductosTest, DeletingAProductTakesItsPricesAndTaxesOrNothing)
{
    polloGuardado();
    // Product 2 has its own price on menu 1 and its own tax, so a refused or completed delete can
    // be seen in both detail tables.
    db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (2, 'CAFE');"
                              "INSERT INTO PreciosXMenu VALUES (1, 2, 20);"
                              "INSERT INTO ImpuestosXProducto VALUES (1, 2, 1);"
                              "INSERT INTO SubMenu (ID_SubMenu, Nombre_SubMenu) VALUES (1, 'BEBIDAS');"
                              "INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia) VALUES (1, 'GERENTE');"
                              "INSERT INTO Grupo_Promocional VALUES (1, 'CAFES');"
                              "INSERT INTO Grupo_Obsequios VALUES (1, 'POSTRES')"));
    // Every table that holds a product refuses its delete, naming itself.
    const struct {
        const char* tabla;
        const char* fila;
    } casos[] = {
        {"ProductosXSubmenu", "INSERT INTO ProductosXSubmenu VALUES (2, 1, 0)"},
        {"Secciones_Paquete", "INSERT INTO Secciones_Paquete VALUES (1, 'BEBIDA', 2, 1)"},
        {"ProductosXSeccion", "INSERT INTO Secciones_Paquete VALUES (2, 'BEBIDA', 1, 1);"
                              "INSERT INTO ProductosXSeccion VALUES (2, 2)"},
        {"ProductoXTipo_Cortesia", "INSERT INTO ProductoXTipo_Cortesia VALUES (1, 2)"},
        {"Detalle_Gpo_Promocional", "INSERT INTO Detalle_Gpo_Promocional VALUES (1, 2)"},
        {"Detalle_Gpo_Obsequios", "INSERT INTO Detalle_Gpo_Obsequios VALUES (1, 2)"},
    };
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_End);
    ASSERT_EQ(caja("txtId")->text(), QStringLiteral("2"));
    for (const auto& c : casos) {
        db.execute(QLatin1String(c.fila));
        boxes.clear();
        pulsa(Qt::Key_Delete);
        // The first box is the delete confirmation seen in the final case, so the refusal naming
        // the table is the second message.
        EXPECT_EQ(boxes.texts().value(1), kEnUso + QLatin1String(c.tabla))
            << c.tabla;
        EXPECT_EQ(cuenta(QStringLiteral("Producto")), 2) << c.tabla;
        EXPECT_EQ(precios(), (QStringList{"1|1|85.5", "1|2|95", "2|1|20"})) << c.tabla;
        EXPECT_EQ(tasas(), (QStringList{"1|1|0", "2|1|1"})) << c.tabla;
        EXPECT_EQ(caja("txtId")->text(), QStringLiteral("2")) << c.tabla;
        // Product 2 stays current with its one price row still shown.
        EXPECT_EQ(visibles(menus(), 4).size(), 1) << c.tabla;
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction()) << c.tabla;
        // All referencing rows are cleared so each case holds only its own blocking row.
        db.execute(QStringLiteral("DELETE FROM ProductosXSubmenu; DELETE FROM ProductosXSeccion; "
                                  "DELETE FROM Secciones_Paquete; DELETE FROM ProductoXTipo_Cortesia; "
                                  "DELETE FROM Detalle_Gpo_Promocional; DELETE FROM Detalle_Gpo_Obsequios"));
    }

    boxes.clear();
    pulsa(Qt::Key_Delete);
    // With nothing referencing product 2, the confirmation is the only message and the product
    // goes with its price and tax.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("¿Esta seguro de borrar el registro?")});
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Producto FROM Producto")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(precios(), (QStringList{"1|1|85.5", "1|2|95"}));
    EXPECT_EQ(tasas(), QStringList{"1|1|0"});
    // The grids follow the product left current.
    EXPECT_EQ(caja("txtId")->text(), QStringLiteral("1"));
    EXPECT_EQ(visibles(menus(), 3), (QStringList{QStringLiteral("COMIDA"), QStringLiteral("CENA")}));
    EXPECT_EQ(visibles(impuestos(), 3), QStringList{QStringLiteral("IVA")});

    // Product 2 was made outside the windows: its key is not given again all the same.
    boxes.clear();
    pulsa(Qt::Key_Insert);
    llenaRegistro(QStringLiteral("Pollo frito"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The new product gets key 3, not the freed 2.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Producto FROM Producto")), (QStringList{"1", "3"}));
}

TEST_F(ProductosTest, MovingOrFindingAProductRefillsBothGrids)
{
    polloGuardado();
    db.execute(QStringLiteral("INSERT INTO Producto VALUES (2, 'CAFE', 'CAFE', 'CAFE', 1, 0, 0, 0, 'A', 1, 3, 4);"
                              "INSERT INTO PreciosXMenu VALUES (2, 2, 20)"));
    ASSERT_TRUE(abreVentana());
    EXPECT_EQ(menus()->rowCount(), 2);
    EXPECT_EQ(impuestos()->rowCount(), 1);
    // Product 2's only price is on CENA and it has no tax, so both grids must be refilled on the
    // move.
    pulsa(Qt::Key_Up);  // the next product
    EXPECT_EQ(visibles(menus(), 3), QStringList{QStringLiteral("CENA")});
    EXPECT_EQ(impuestos()->rowCount(), 0);

    caja("TxtCompleto")->setFocus();
    // Opens the search form; a lowercase condition still finds "POLLO ASADO".
    ASSERT_TRUE(click(8));
    ASSERT_NE(FrmBusqueda::instancia(), nullptr);
    FrmBusqueda::instancia()->TxtCondicion()->setText(QStringLiteral("pollo asado"));
    FrmBusqueda::instancia()->CmdBuscarPrimero()->click();
    EXPECT_EQ(caja("txtId")->text(), QStringLiteral("1"));
    EXPECT_EQ(menus()->rowCount(), 2);
    EXPECT_EQ(impuestos()->rowCount(), 1);
    // The search also refills the button lines and both grids for the product found.
    EXPECT_EQ(linea(1)->text(), QStringLiteral("ASADO"));
}

TEST_F(ProductosTest, TheFilterListsEveryProductWithItsGroupsAndComparesTheStoredState)
{
    polloGuardado();
    // The products cover states B, A and D and NULL printer or modifier groups, so the filter's
    // joins and state text are both exercised.
    db.execute(QStringLiteral("INSERT INTO Producto VALUES (2, 'CAFE', 'CAFE', 'CAFE', 1, 0, 0, 0, 'B', 1, 3, 4),"
                              " (3, 'TE', 'TE', 'TE', 1, 0, 0, 0, 'A', 1, NULL, 4),"
                              " (4, 'PAN', 'PAN', 'PAN', 1, 0, 0, 0, 'A', 1, 3, NULL),"
                              " (5, 'AGUA', 'AGUA', 'AGUA', 1, 0, 0, 0, 'D', 1, NULL, NULL)"));
    ASSERT_TRUE(abreVentana());
    // alAbrirFiltro registers a callback that runs once the filter dialog is open. click(18) opens
    // it, and the callback selects every column, sets an optional condition, runs the query and
    // collects one line per result row.
    const auto filtra = [this](const QString& campo, const QString& valor) {
        QStringList nombres;
        alAbrirFiltro([&](FrmCatFiltro* filtro) {
            filtro->CmdSelecciionarTodos->click();
            if (!campo.isEmpty()) {
                filtro->CmbCampos->setCurrentText(campo);
                filtro->TxtCondicion->setText(valor);
            }
            filtro->CmdEjecutar->click();
            adodb::Recordset r = filtro->resultado();
            for (; r.isOpen() && !r.eof(); r.moveNext())
                nombres << QStringList{r.value(QStringLiteral("Nombre_Completo")).toString(),
                                       r.value(QStringLiteral("Estado")).toString(),
                                       r.value(QStringLiteral("Nombre_Grupo_Impresoras")).toString(),
                                       r.value(QStringLiteral("Nombre_Grupo_Modificadores")).toString()}
                                  .join(QLatin1Char('|'));
        });
        click(18);
        return nombres;
    };
    // Products with a NULL group are still listed, with that group blank, so the groups are joined
    // without dropping rows.
    EXPECT_EQ(filtra(QString(), QString()),
              (QStringList{"POLLO ASADO|Activo|COCINA|SALSAS", "CAFE|Bloqueado|COCINA|SALSAS", "TE|Activo||SALSAS",
                           "PAN|Activo|COCINA|", "AGUA|Descontinuado||"}));
    // The condition "A" matches the stored code while the list shows "Activo"; the comparison is
    // made on the stored state.
    EXPECT_EQ(filtra(QStringLiteral("Estado"), QStringLiteral("A")),
              (QStringList{"POLLO ASADO|Activo|COCINA|SALSAS", "TE|Activo||SALSAS", "PAN|Activo|COCINA|"}));
    EXPECT_EQ(filtra(QStringLiteral("Grupo Impresora"), QStringLiteral("COCINA")),
              (QStringList{"POLLO ASADO|Activo|COCINA|SALSAS", "CAFE|Bloqueado|COCINA|SALSAS", "PAN|Activo|COCINA|"}));
}

TEST_F(ProductosTest, ListsAndRowsThatCannotBeReadLeaveTheWindowWorking)
{
    polloGuardado();
    // Renaming these tables makes their lists, and the stored prices, unreadable while Producto
    // itself stays readable.
    for (const char* t : {"Menu", "Tipos_Impuesto", "Grupo_Impresoras", "Categoria", "PreciosXMenu"})
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_Otra").arg(QLatin1String(t)));
    ASSERT_TRUE(abreVentana());
    EXPECT_EQ(caja("TxtCompleto")->text(), QStringLiteral("POLLO ASADO"));
    // The category list reads nothing, while the printer list still holds its one fixed "none"
    // entry.
    EXPECT_EQ(combo("cmbCategoria")->count(), 0);
    EXPECT_EQ(combo("cmbImpresoras")->count(), 1);
    EXPECT_EQ(menus()->rowCount(), 0);
    EXPECT_EQ(impuestos()->rowCount(), 0);
    pulsa(Qt::Key_F6);
    pestana(1);
    agregaFila(menus(), 0, QStringLiteral("5"));
    // With no menu list read, the new row gets nothing in column 1.
    EXPECT_EQ(menus()->text(1, 1), QString());
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(editando());
    // Escape ends the change and drops the unsaved row, so the window stays usable after the
    // failed reads.
    EXPECT_EQ(menus()->rowCount(), 0);
}

} // namespace
