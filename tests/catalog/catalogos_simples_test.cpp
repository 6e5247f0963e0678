// Categories, preparation modes and menus, driven through the real main window.
#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/frm_cat_filtro.h"
#include "tests/foundation/dialogs/filtro_abierto.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/data_entry_window.h"
#include "foundation/forms/frm_busqueda.h"
#include "foundation/forms/multiline_text_box.h"
#include "mainwindow/mdi_principal.h"
#include "tests/catalog/catalog_fixture.h"
#include "tests/catalog/diseno.h"
#include "tests/foundation/forms/typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// The in-use refusal, with the table's name appended at the end, e.g. "...en la tabla Producto".
const QString kEnUso = QStringLiteral("No se puede borrar este registro por estar en uso en la tabla ");

// The Tipo filter column lists a CASE expression that turns each code into its word, while
// conditions compare the stored Tipo_Categoria code; the "Tipo:" label carries an empty tag.
const Diseno kCategorias{
    "mnuOpCategorias", "OpCategoria", "Categorías",
    {{"Id Categoria:", "txtId"}, {"Nombre:", "txtNombre"}, {"Tipo:", ""}},
    {{"txtId", "Identificador de la categoría"}, {"cmbTipo", "Tipo de la categoría"}},
    {{"TxtNombre", 25}},
    {{"TxtNombre", "NoVacioMayusculas"}},
    {"TxtNombre", "cmbTipo", "txtId"},
    {"Id Categoria|ID_Categoria|ID_Categoria", "Nombre|Nombre_Categoria|Nombre_Categoria",
     "Tipo|CASE Tipo_Categoria WHEN 'V' THEN 'Ventas' WHEN 'S' THEN 'Sugestivo' WHEN 'R' THEN 'Retail' WHEN 'N' THEN "
     "'Sin Ventas' END AS Tipo|Tipo_Categoria"}};

// The name has the capitals rule but the indicator only has NoVacio, which matches the indicator
// keeping its small letters when saved.
const Diseno kModos{
    "mnuOpModosDePreparacion", "OpModoPreparacion", "Modos de Preparación",
    {{"Id Modo:", "txtId"}, {"Nombre:", "txtNombre"}, {"Indicador:", "txtIndicador"}},
    {{"txtId", "Identificador del modo de preparación"}, {"TxtNombre", "Nombre del modo de preparación"},
     {"txtIndicador", "Indicador en la impresión de cocina para saber el modo de preparación"}},
    {{"TxtNombre", 25}, {"txtIndicador", 20}},
    {{"TxtNombre", "NoVacioMayusculas"}, {"txtIndicador", "NoVacio"}},
    {"TxtNombre", "txtIndicador", "txtId"},
    {"Id Modo|ID_Modo_Preparacion|ID_Modo_Preparacion", "Nombre|Nombre_Modo_Preparacion|Nombre_Modo_Preparacion",
     "Indicador|Indicador|Indicador"}};

// No tooltips are checked here; the description allows 150 characters, and chkActivo sits in the
// tab order between the description and the key.
const Diseno kMenus{
    "mnuOpMenu", "OpMenu", "Menus",
    {{"Id Menu:", "txtId"}, {"Nombre:", "txtNombre"}, {"Descripción;", ""}},
    {},
    {{"TxtNombre", 25}, {"txtDescripcion", 150}},
    {{"TxtNombre", "NoVacioMayusculas"}},
    {"TxtNombre", "txtDescripcion", "chkActivo", "txtId"},
    {"Id Menu|ID_Menu|ID_Menu", "Nombre|Nombre_Menu|Nombre_Menu", "Descripción|Descripcion|Descripcion",
     "Activo|Menu_Activo|Menu_Activo"}};

// The Estado filter column shows words for the codes A, S and D, while conditions compare the raw
// code.
const Diseno kModificadores{
    "mnuOpModificadores", "OpTipoModificador", "Modificadores",
    {{"Id Tipo:", "txtId"}, {"Nombre:", "TxtNombre"}, {"Estado:", "CmbEstado"}, {"Precio:", ""}},
    {{"txtId", "Identificador del modificador"}},
    {{"TxtNombre", 25}},
    {{"TxtNombre", "NoVacioMayusculas"}, {"CmbEstado", "NoVacio"}},
    {"TxtNombre", "CmbEstado", "MskPrecio", "txtId"},
    {"Id Modificador|ID_Tipo_Modificador|ID_Tipo_Modificador",
     "Nombre|Nombre_Tipo_Modificador|Nombre_Tipo_Modificador",
     "Estado|CASE Estado_Modificador WHEN 'A' THEN 'Activo' WHEN 'S' THEN 'Suspendido' WHEN 'D' THEN 'Descontinuado' "
     "END AS Estado_Modificador|Estado_Modificador",
     "Precio|Precio_Tipo_Modificador|Precio_Tipo_Modificador"}};

// The tab order checked has three stops and does not include txtId.
const Diseno kGrupos{
    "mnuOpGpoModificadores", "OpGpoModificadores", "Grupos de Modificadores",
    {{"Id Grupo:", "txtId"}, {"Nombre:", "txtNombre"}},
    {{"txtId", "Identificador del grupo de modificadores"}, {"TxtNombre", "Nombre del grupo de modificadores"},
     {"chkFluir", "Indica si se debe pasar a la pantalla de selección de modificadores en automático"},
     {"chkActivo", "Indica si el modificador esta activo"}},
    {{"TxtNombre", 25}},
    {{"TxtNombre", "NoVacioMayusculas"}},
    {"TxtNombre", "chkFluir", "chkActivo"},
    {"Id Grupo|ID_Grupo_Modificadores|ID_Grupo_Modificadores",
     "Nombre|Nombre_Grupo_Modificadores|Nombre_Grupo_Modificadores", "Fluir Aut.|Fluir_automatico|Fluir_automatico",
     "Activo|Grupo_Mod_Activo|Grupo_Mod_Activo"}};

// Runs revisaDiseno once for each Diseno value listed in the instantiation below.
class DisenoTest : public CatalogDb, public ::testing::WithParamInterface<Diseno> {};

TEST_P(DisenoTest, CaptionsNamesRulesTabOrderAndFilterColumns)
{
    revisaDiseno(GetParam());
}

// Each case is named after its ventana, e.g.
// Ventanas/DisenoTest.CaptionsNamesRulesTabOrderAndFilterColumns/OpCategoria.
INSTANTIATE_TEST_SUITE_P(Ventanas, DisenoTest, ::testing::Values(kCategorias, kModos, kMenus, kModificadores, kGrupos),
                         [](const ::testing::TestParamInfo<Diseno>& info) { return std::string(info.param.ventana); });

// --- Categories ---------------------------------------------------------------------------------

class CategoriasTest : public CatalogDb {
protected:
    // The window sees the rows stored when it opens.
    bool abreVentana() { return abre(QStringLiteral("mnuOpCategorias"), QStringLiteral("OpCategoria")) != nullptr; }
    // Each accessor looks its control up by object name on every call.
    QLineEdit* txtId() const { return control<QLineEdit>(QStringLiteral("txtId")); }
    QLineEdit* TxtNombre() const { return control<QLineEdit>(QStringLiteral("TxtNombre")); }
    QComboBox* cmbTipo() const { return control<QComboBox>(QStringLiteral("cmbTipo")); }
    QLineEdit* TxtTipo() const { return control<QLineEdit>(QStringLiteral("TxtTipo")); }
    // Picks a word as the user does.
    void elige(const QString& palabra)
    {
        // findText gives -1 for a word that is not in the list, which leaves no type selected.
        const int i = cmbTipo()->findText(palabra);
        cmbTipo()->setCurrentIndex(i);
        // The window's handling of a user's choice is reached through activated, which
        // setCurrentIndex does not emit.
        emit cmbTipo()->activated(i);
    }
    // Insert, type the name, optionally pick a type, then save with F5; an empty tipo leaves no
    // type chosen.
    void nueva(const QString& nombre, const QString& tipo)
    {
        pulsa(Qt::Key_Insert);
        teclea(TxtNombre(), nombre);
        if (!tipo.isEmpty())
            elige(tipo);
        pulsa(Qt::Key_F5);
    }
    // Each row comes back as "key|NAME|code", ordered by key.
    QStringList categorias() { return filas(QStringLiteral("SELECT * FROM Categoria ORDER BY ID_Categoria")); }
};

TEST_F(CategoriasTest, ANewCategoryGetsTheNextKeyItsNameInCapitalsAndItsTypesCode)
{
    ASSERT_TRUE(abreVentana());
    EXPECT_FALSE(cmbTipo()->isEnabled());
    EXPECT_FALSE(TxtTipo()->isVisible());
    pulsa(Qt::Key_Insert);
    EXPECT_TRUE(cmbTipo()->isEnabled());
    // A new category starts with no type chosen: saving it so says "Falta el campo de Tipo".
    EXPECT_EQ(cmbTipo()->currentIndex(), -1);
    EXPECT_EQ(cmbTipo()->count(), 4);
    teclea(TxtNombre(), QStringLiteral("pollo"));
    elige(QStringLiteral("Sin Ventas"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The name typed in small letters is stored in capitals, and "Sin Ventas" is stored as the
    // code N.
    EXPECT_EQ(categorias(), QStringList{QStringLiteral("1|POLLO|N")});
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
    EXPECT_EQ(txtId()->text(), QStringLiteral("1"));
    EXPECT_EQ(cmbTipo()->currentText(), QStringLiteral("Sin Ventas"));
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());

    // Every word stores its own code, whatever keys exist already.
    db.execute(QStringLiteral("INSERT INTO Categoria VALUES (7, 'SIETE', 'V')"));
    nueva(QStringLiteral("res"), QStringLiteral("Retail"));
    nueva(QStringLiteral("sug"), QStringLiteral("Sugestivo"));
    nueva(QStringLiteral("ven"), QStringLiteral("Ventas"));
    // With 7 already stored, the next keys are 8, 9 and 10, each one more than the highest key
    // present.
    EXPECT_EQ(categorias(), (QStringList{QStringLiteral("1|POLLO|N"), QStringLiteral("7|SIETE|V"),
                                         QStringLiteral("8|RES|R"), QStringLiteral("9|SUG|S"),
                                         QStringLiteral("10|VEN|V")}));
}

// Typed keys pick the first type, in the list's order, that begins with them all; a key typed
// again steps through the types it begins; Down from no type picks the first.
TEST_F(CategoriasTest, TypingOnTheTypePicksTheFirstWordThatBeginsSo)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    struct Case {
        const char* typed;
        const char* word;
        const char* code;
    };
    // "ss" moves from Sugestivo on to the next type beginning with s, and "rx" keeps Retail
    // because no type begins with "rx".
    const Case cases[] = {
        {"s", "Sugestivo", "S"}, {"si", "Sin Ventas", "N"}, {"SU", "Sugestivo", "S"}, {"ss", "Sin Ventas", "N"},
        {"r", "Retail", "R"},    {"rx", "Retail", "R"},     {"v", "Ventas", "V"},
    };
    for (const Case& c : cases) {
        cmbTipo()->setFocus();
        teclea(cmbTipo(), QLatin1String(c.typed));
        EXPECT_EQ(cmbTipo()->currentText(), QLatin1String(c.word)) << c.typed;
        EXPECT_EQ(TxtTipo()->text(), QLatin1String(c.code)) << c.typed;
        // Past the pause that starts a new search.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
    }
    // Both the combo and the code box are cleared, so that Down starts from no type at all.
    cmbTipo()->setCurrentIndex(-1);
    TxtTipo()->clear();
    QTest::keyClick(cmbTipo(), Qt::Key_Down);
    EXPECT_EQ(cmbTipo()->currentText(), QStringLiteral("Ventas"));
    EXPECT_EQ(TxtTipo()->text(), QStringLiteral("V"));

    teclea(TxtNombre(), QStringLiteral("postres"));
    cmbTipo()->setFocus();
    // The typed "si" picks Sin Ventas, so the saved row holds code N.
    teclea(cmbTipo(), QStringLiteral("si"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(categorias(), QStringList{QStringLiteral("1|POSTRES|N")});
}

TEST_F(CategoriasTest, MissingNameThenMissingTypeAreReportedAndNothingIsWritten)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    elige(QStringLiteral("Ventas"));
    pulsa(Qt::Key_F5);
    // Only the name is reported even though a type is chosen: the name is checked first.
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Falta el campo de Nombre")});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    EXPECT_TRUE(TxtNombre()->hasFocus());

    // A name of blanks is no name either; without a name and a type the name is asked for first.
    cmbTipo()->setCurrentIndex(-1);
    TxtTipo()->clear();
    teclea(TxtNombre(), QStringLiteral("  "));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Falta el campo de Nombre"));

    teclea(TxtNombre(), QStringLiteral("pollo"));
    pulsa(Qt::Key_F5);
    // Once the name is filled in, the missing type is reported next and the focus moves to the
    // combo.
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Falta el campo de Tipo"));
    EXPECT_TRUE(cmbTipo()->hasFocus());
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
    // No row was written by any of the refused saves.
    EXPECT_EQ(cuenta(QStringLiteral("Categoria")), 0);
}

TEST_F(CategoriasTest, ARepeatedNameIsRefusedInTheWindowsWordsAndACorrectedOneSaves)
{
    db.execute(QStringLiteral("INSERT INTO Categoria VALUES (1, 'POLLO', 'V')"));
    ASSERT_TRUE(abreVentana());
    nueva(QStringLiteral("pollo"), QStringLiteral("Retail"));
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el nombre de la categoría")});
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Categorías"));
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
    // The refused name stays on screen in capitals, and the chosen type stays too.
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("POLLO"));
    EXPECT_EQ(cmbTipo()->currentText(), QStringLiteral("Retail"));

    reemplaza(TxtNombre(), QStringLiteral("pescado"));
    pulsa(Qt::Key_F5);
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    // The corrected record gets key 2, one more than the 1 already stored.
    EXPECT_EQ(categorias(), (QStringList{QStringLiteral("1|POLLO|V"), QStringLiteral("2|PESCADO|R")}));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));
}

TEST_F(CategoriasTest, AChangeStoresNameAndCodeAndARefusedOneKeepsTheEdit)
{
    db.execute(QStringLiteral("INSERT INTO Categoria VALUES (1, 'POLLO', 'V'), (2, 'CARNE', 'X')"));
    ASSERT_TRUE(abreVentana());
    // The second row holds code X, which none of the list's words stands for.
    ventanaAbierta->BotonRegistroSiguiente();
    // A code outside the list shows no word.
    EXPECT_EQ(TxtTipo()->text(), QStringLiteral("X"));
    EXPECT_EQ(cmbTipo()->currentIndex(), -1);
    ventanaAbierta->BotonPrimerRegistro();
    EXPECT_EQ(cmbTipo()->currentText(), QStringLiteral("Ventas"));

    pulsa(Qt::Key_F6);
    reemplaza(TxtNombre(), QStringLiteral("pollo d'oro"));
    elige(QStringLiteral("Sugestivo"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(categorias().first(), QStringLiteral("1|POLLO D'ORO|S"));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 2"));

    pulsa(Qt::Key_F6);
    reemplaza(TxtNombre(), QStringLiteral("carne"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el nombre de la categoría")});
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("CARNE"));
    // Escape cancels the edit and shows the stored record again, which is the change saved just
    // before.
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("POLLO D'ORO"));
    EXPECT_EQ(cmbTipo()->currentText(), QStringLiteral("Sugestivo"));
}

TEST_F(CategoriasTest, ACategoryThatAProductUsesIsNotDeleted)
{
    db.execute(QStringLiteral("INSERT INTO Categoria VALUES (1, 'POLLO', 'V'), (2, 'CARNE', 'V')"));
    db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo, ID_Categoria) VALUES (1, 'ALAS', 1)"));
    ASSERT_TRUE(abreVentana());
    ventanaAbierta->BotonPrimerRegistro();
    pulsa(Qt::Key_Delete);
    // The second box is the refusal; the record and the counts stay unchanged.
    ASSERT_EQ(boxes.texts().size(), 2);
    // The gateway quotes the table's name as the database's message does.
    EXPECT_EQ(boxes.texts().at(1), kEnUso + QStringLiteral("Producto"));
    EXPECT_EQ(boxes.boxes().at(1).icon(), ui::Critical);
    EXPECT_EQ(cuenta(QStringLiteral("Categoria")), 2);
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("POLLO"));

    // CARNE is not used by any product, so deleting it goes through and the count drops to 1.
    ventanaAbierta->BotonUltimoRegistro();
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(categorias(), QStringList{QStringLiteral("1|POLLO|V")});
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
}

TEST_F(CategoriasTest, FilteringOnTheTypeComparesTheCodeAndShowsTheWord)
{
    db.execute(QStringLiteral("INSERT INTO Categoria VALUES (1, 'POLLO', 'V'), (2, 'BOLSAS', 'R'), (3, 'CAFE', 'V')"));
    ASSERT_TRUE(abreVentana());
    QStringList columnas;
    QStringList tipos;
    // The callback runs inside the filter dialog when it opens; the assertions after click check
    // what it collected.
    alAbrirFiltro([&](FrmCatFiltro* filtro) {
        columnas = textos(filtro->LstCampos);
        filtro->CmdSelecciionarTodos->click();
        filtro->CmbCampos->setCurrentText(QStringLiteral("Tipo"));
        filtro->TxtCondicion->setText(QStringLiteral("V"));
        filtro->CmdEjecutar->click();
        adodb::Recordset r = filtro->resultado();
        for (; r.isOpen() && !r.eof(); r.moveNext())
            tipos << r.value(QStringLiteral("Tipo")).toString();
    });
    ASSERT_TRUE(click(18));
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("Id Categoria"), QStringLiteral("Nombre"), QStringLiteral("Tipo")}));
    // The condition V matches the codes of POLLO and CAFE, and both rows show the word Ventas.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("Ventas"), QStringLiteral("Ventas")}));
}

TEST_F(CategoriasTest, FindSearchesTheKeyAndTheNameButNotTheType)
{
    db.execute(QStringLiteral("INSERT INTO Categoria VALUES (1, 'POLLO', 'V'), (2, 'CARNE', 'V')"));
    ASSERT_TRUE(abreVentana());
    ventanaAbierta->BotonPrimerRegistro();
    cmbTipo()->setEnabled(true);
    cmbTipo()->setFocus();
    // F3 with the focus on the type opens no search window.
    pulsa(Qt::Key_F3);
    EXPECT_EQ(FrmBusqueda::instancia(), nullptr);
    TxtNombre()->setFocus();
    pulsa(Qt::Key_F3);
    ASSERT_NE(FrmBusqueda::instancia(), nullptr);
    EXPECT_EQ(FrmBusqueda::instancia()->psCampo, QStringLiteral("Nombre_Categoria"));
    EXPECT_EQ(FrmBusqueda::instancia()->lblCampo()->text(), QStringLiteral("Nombre"));
    FrmBusqueda::instancia()->TxtCondicion()->setText(QStringLiteral("carne"));
    // The lowercase "carne" finds CARNE, so the window moves to key 2.
    FrmBusqueda::instancia()->CmdBuscarPrimero()->click();
    EXPECT_EQ(txtId()->text(), QStringLiteral("2"));
}

// --- Preparation modes ----------------------------------------------------------------------------

class ModosTest : public CatalogDb {
protected:
    // The window sees the rows stored when it opens.
    bool abreVentana() { return abre(QStringLiteral("mnuOpModosDePreparacion"), QStringLiteral("OpModoPreparacion")) != nullptr; }
    QLineEdit* TxtNombre() const { return control<QLineEdit>(QStringLiteral("TxtNombre")); }
    QLineEdit* txtIndicador() const { return control<QLineEdit>(QStringLiteral("txtIndicador")); }
    // Rows are ordered by the first column, the key.
    QStringList modos() { return filas(QStringLiteral("SELECT * FROM Modo_Preparacion ORDER BY 1")); }
};

TEST_F(ModosTest, TheIndicatorKeepsItsSmallLettersAndTheKeyComesFromTheDatabase)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    teclea(TxtNombre(), QStringLiteral("bien cocido"));
    pulsa(Qt::Key_F5);
    // With no indicator, the save is refused, the focus goes to the indicator, and nothing is
    // stored.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Falta el campo de Indicador")});
    EXPECT_TRUE(txtIndicador()->hasFocus());
    EXPECT_EQ(cuenta(QStringLiteral("Modo_Preparacion")), 0);

    teclea(txtIndicador(), QStringLiteral("b/c d'la casa"));
    pulsa(Qt::Key_F5);
    // The name is stored in capitals, while the indicator keeps its small letters and quotes
    // exactly as typed.
    EXPECT_EQ(modos(), QStringList{QStringLiteral("1|BIEN COCIDO|b/c d'la casa")});
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtId"))->text(), QStringLiteral("1"));

    // A deleted key is never handed out again.
    pulsa(Qt::Key_Delete);
    pulsa(Qt::Key_Insert);
    teclea(TxtNombre(), QStringLiteral("term'o medio"));
    teclea(txtIndicador(), QStringLiteral("t/m"));
    pulsa(Qt::Key_F5);
    // Key 2 follows the deleted key 1 rather than reusing it.
    EXPECT_EQ(modos(), QStringList{QStringLiteral("2|TERM'O MEDIO|t/m")});
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtId"))->text(), QStringLiteral("2"));

    pulsa(Qt::Key_F6);
    // Both boxes are replaced in edit mode before one save, and both changes are stored together.
    reemplaza(txtIndicador(), QStringLiteral("o'k"));
    reemplaza(TxtNombre(), QStringLiteral("rojo"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(modos(), QStringList{QStringLiteral("2|ROJO|o'k")});
}

// After a save the focus is on the first field; the next Insert empties the boxes without checking
// them, so that what is typed at once goes into the name.
TEST_F(ModosTest, TypingRightAfterInsertFollowingASaveGoesIntoTheName)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    teclea(TxtNombre(), QStringLiteral("rojo"));
    QTest::keyClick(TxtNombre(), Qt::Key_Tab);
    teclea(txtIndicador(), QStringLiteral("r"));
    ASSERT_TRUE(txtIndicador()->hasFocus());
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(TxtNombre()->hasFocus());

    // The focus is put on the indicator on purpose, so the test shows that Insert itself moves the
    // focus to the name.
    txtIndicador()->setFocus(Qt::MouseFocusReason);
    pulsa(Qt::Key_Insert);
    // Types each character into whichever widget holds the focus at that moment, so any shift of
    // focus would split the text.
    const auto escribe = [](const QString& texto) {
        for (const QChar c : texto)
            teclea(QApplication::focusWidget(), QString(c));
    };
    escribe(QStringLiteral("bien cocido"));
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    escribe(QStringLiteral("b/c"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // "bien cocido" lands in the name and "b/c" in the indicator, giving key 2.
    EXPECT_EQ(modos(), (QStringList{QStringLiteral("1|ROJO|r"), QStringLiteral("2|BIEN COCIDO|b/c")}));
}

TEST_F(ModosTest, ARepeatedNameIsRefusedWithTheModesMessage)
{
    // The row is inserted without a key, so its key comes from the database.
    db.execute(QStringLiteral("INSERT INTO Modo_Preparacion (Nombre_Modo_Preparacion, Indicador) VALUES ('ROJO', 'r')"));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    teclea(TxtNombre(), QStringLiteral("rojo"));
    teclea(txtIndicador(), QStringLiteral("x"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el modo de preparación")});
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Modos de Preparación"));
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
}

// --- Menus ------------------------------------------------------------------------------------------

class MenusTest : public CatalogDb {
protected:
    // The window sees the rows stored when it opens.
    bool abreVentana() { return abre(QStringLiteral("mnuOpMenu"), QStringLiteral("OpMenu")) != nullptr; }
    QLineEdit* TxtNombre() const { return control<QLineEdit>(QStringLiteral("TxtNombre")); }
    MultiLineTextBox* txtDescripcion() const { return control<MultiLineTextBox>(QStringLiteral("txtDescripcion")); }
    QCheckBox* chkActivo() const { return control<QCheckBox>(QStringLiteral("chkActivo")); }
    // Rows read as "key|NAME|description|active", ordered by key.
    QStringList menus() { return filas(QStringLiteral("SELECT * FROM Menu ORDER BY 1")); }
};

TEST_F(MenusTest, ANewMenuStartsActiveAndStoresZeroWhenCleared)
{
    // Keys of other tables play no part.
    db.execute(QStringLiteral("INSERT INTO Categoria VALUES (5, 'POLLO', 'V')"));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    EXPECT_TRUE(chkActivo()->isChecked());
    EXPECT_TRUE(chkActivo()->isEnabled());
    teclea(TxtNombre(), QStringLiteral("comida"));
    pulsa(Qt::Key_F5);
    pulsa(Qt::Key_Insert);
    teclea(TxtNombre(), QStringLiteral("cena"));
    teclea(txtDescripcion(), QStringLiteral("de 6 a 11"));
    chkActivo()->setChecked(false);
    pulsa(Qt::Key_F5);
    // The category key 5 does not affect menu keys, which start at 1; an empty description is
    // stored as NULL, and a cleared box as 0.
    EXPECT_EQ(menus(), (QStringList{QStringLiteral("1|COMIDA|NULL|1"), QStringLiteral("2|CENA|de 6 a 11|0")}));
    // After a save the window is back in browse mode, where the check box is disabled.
    EXPECT_FALSE(chkActivo()->isEnabled());

    pulsa(Qt::Key_F6);
    reemplaza(txtDescripcion(), QStringLiteral("la de O'Hara"));
    chkActivo()->setChecked(true);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(menus().last(), QStringLiteral("2|CENA|la de O'Hara|1"));
}

TEST_F(MenusTest, ARefusedChangeSaysSoAndKeepsWhatWasTyped)
{
    db.execute(QStringLiteral("INSERT INTO Menu VALUES (1, 'COMIDA', 'del dia', 1)"));
    // The trigger aborts every update of Menu, so any change saved from the window fails.
    db.execute(QStringLiteral("CREATE TRIGGER bloquea BEFORE UPDATE ON Menu BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(abreVentana());
    ventanaAbierta->BotonPrimerRegistro();
    pulsa(Qt::Key_F6);
    reemplaza(TxtNombre(), QStringLiteral("almuerzo"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudieron guardar los cambios del registro")});
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Menus"));
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
    // The typed name stays on screen in capitals and edit mode continues, while the stored row is
    // untouched.
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("ALMUERZO"));
    EXPECT_EQ(menus(), QStringList{QStringLiteral("1|COMIDA|del dia|1")});
}

// After another station's change refused this one, Esc shows what is stored, so that the next
// change starts from it and saves; moving to another record shows that one as it is stored too.
TEST_F(MenusTest, AfterARefusedChangeCancelAndMovesShowWhatIsStored)
{
    db.execute(QStringLiteral("INSERT INTO Menu VALUES (1, 'COMIDA', 'del dia', 1), (2, 'CENA', 'noche', 1)"));
    ASSERT_TRUE(abreVentana());
    ventanaAbierta->BotonUltimoRegistro();
    ASSERT_EQ(TxtNombre()->text(), QStringLiteral("CENA"));
    pulsa(Qt::Key_F6);
    // The stored row changes after editing has started, so the window's save now meets a row that
    // differs from what it read.
    db.execute(QStringLiteral("UPDATE Menu SET Nombre_Menu='CENA UNO' WHERE ID_Menu=2"));
    reemplaza(TxtNombre(), QStringLiteral("cena dos"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("El registro fue borrado o modificado por otro usuario")});
    pulsa(Qt::Key_Escape);
    // Escape shows the stored name, not the one the window read earlier.
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("CENA UNO"));

    boxes.clear();
    pulsa(Qt::Key_F6);
    reemplaza(txtDescripcion(), QStringLiteral("de 6 a 11"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    // The next change starts from "CENA UNO" and saves without a conflict.
    EXPECT_EQ(menus(), (QStringList{QStringLiteral("1|COMIDA|del dia|1"), QStringLiteral("2|CENA UNO|de 6 a 11|1")}));

    // Both rows change behind the window; moving back and then forward shows each row as it is now
    // stored.
    db.execute(QStringLiteral("UPDATE Menu SET Nombre_Menu='ALMUERZO' WHERE ID_Menu=1;"
                              "UPDATE Menu SET Descripcion='tarde' WHERE ID_Menu=2"));
    ventanaAbierta->BotonRegistroAnterior();
    EXPECT_EQ(TxtNombre()->text(), QStringLiteral("ALMUERZO"));
    ventanaAbierta->BotonRegistroSiguiente();
    EXPECT_EQ(txtDescripcion()->toPlainText(), QStringLiteral("tarde"));
}

} // namespace
