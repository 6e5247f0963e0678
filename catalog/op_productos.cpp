/*
 * Runs the product catalog window, built on CatalogWindow, with a tab of general fields and a tab
 * of tax and price grids. Each combo is paired with a hidden bound box that carries its code or
 * key into the row. The button name is stored in Nombre_Boton as two lines joined by the two
 * characters backslash and "n". When a row is shown it is split into two ten-character boxes, and
 * beforeSave joins them back. m_partiendo stops that split and join from feeding back into each
 * other through the change signals.
 */
#include "catalog/op_productos.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/design.h"
#include "foundation/forms/filtro.h"
#include "platform/ui/text_gate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These are two characters, a backslash and "n", not a newline. A stored "CAFE\nCHICO" with a
// literal backslash splits into "CAFE" and "CHICO".
const QString kSeparador = QStringLiteral("\\n");

// Every combo is tagged "NoVacio" and sized for at least 25 characters of content.
QComboBox* combo(QWidget* parent, const QString& nombre)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nombre);
    forms::setTag(c, QStringLiteral("NoVacio"));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setMinimumContentsLength(25);
    return c;
}

// The box that carries a combo's code or key into the row: bound, never seen.
QLineEdit* cajaOculta(QWidget* parent, const QString& nombre, const QString& columna)
{
    // The box is bound to its column but hidden; only its paired combo is seen.
    QLineEdit* caja = forms::textBox(parent, nombre, columna);
    caja->hide();
    return caja;
}

} // namespace

const QList<Codigo>& OpProductos::estados()
{
    // The filter's CASE in declaraFiltro names these same four states by the letters A, S, B and
    // D.
    static const QList<Codigo> lista = CodePair::primeraLetra({QStringLiteral("Activo"), QStringLiteral("Sin existencia"),
                                                               QStringLiteral("Bloqueado"), QStringLiteral("Descontinuado")});
    return lista;
}

std::pair<QString, QString> OpProductos::partesBoton(const QString& nombre)
{
    // Only the first separator splits, and the search ignores case, so "\N" splits too. "A\nB\nC"
    // gives "A" and "B\nC".
    const qsizetype corte = nombre.indexOf(kSeparador, 0, Qt::CaseInsensitive);
    if (corte < 0)
        return {nombre, QString()};
    return {nombre.left(corte), nombre.mid(corte + kSeparador.size())};
}

QString OpProductos::nombreBoton(const QString& linea1, const QString& linea2)
{
    // An empty second line adds no separator, so "ABC" and "" give "ABC". This is why beforeSave
    // leaves untouched lines alone.
    return linea2.isEmpty() ? linea1 : linea1 + kSeparador + linea2;
}

OpProductos::OpProductos(QWidget* parent) : CatalogWindow(parent)
{
    setObjectName(QStringLiteral("OpProductos"));
    setWindowTitle(QStringLiteral("Productos"));
    // The window edits the Producto table by ID_Producto with keys of form A, and gives this
    // message for a duplicate.
    setCatalogo(QStringLiteral("Producto"), QStringLiteral("ID_Producto"), KeyForm::A,
                QStringLiteral("Ya existe el producto"));

    TabProductos = new QTabWidget(this);
    TabProductos->setObjectName(QStringLiteral("TabProductos"));
    // The pages are created without a parent because addTab reparents them to the tab widget.
    auto* generales = new QWidget;
    generales->setObjectName(QStringLiteral("Generales"));
    auto* precios = new QWidget;
    precios->setObjectName(QStringLiteral("ImpuestosPrecios"));
    TabProductos->addTab(generales, QStringLiteral("Generales"));
    TabProductos->addTab(precios, QStringLiteral("&Impuestos y Precios"));
    (new QVBoxLayout(this))->addWidget(TabProductos);

    // Both pages must exist before the tab order, the pairs and the required fields below refer to
    // their widgets.
    construyeGenerales(generales);
    construyeRejillas(precios);

    setTabOrder(TxtCompleto, txtBotonU[0]);
    setTabOrder(txtBotonU[0], txtBotonU[1]);
    setTabOrder(txtBotonU[1], txtCuenta);
    setTabOrder(txtCuenta, txtExistencia);
    setTabOrder(txtExistencia, chkAbierto);
    setTabOrder(chkAbierto, chkEspecial);
    setTabOrder(chkEspecial, chkPaquete);
    setTabOrder(chkPaquete, CmbEstado);
    setTabOrder(CmbEstado, cmbCategoria);
    setTabOrder(cmbCategoria, cmbImpresoras);
    setTabOrder(cmbImpresoras, cmbModificadores);
    setTabOrder(cmbModificadores, txtId);
    setPrimerCampo(TxtCompleto);

    // Each combo shows names while its hidden box holds the code or key. Printer and modifier
    // groups get a "none" entry; categories do not.
    agregaParCodigo(CmbEstado, TxtEstado, estados());
    agregaParBusqueda(cmbCategoria, txtCategoria,
                      QStringLiteral("SELECT Nombre_Categoria,ID_Categoria FROM Categoria ORDER BY Nombre_Categoria"));
    agregaParBusqueda(cmbImpresoras, txtImpresoras,
                      QStringLiteral("SELECT Nombre_Grupo_Impresoras,ID_Grupo_Impresoras FROM Grupo_Impresoras "
                                     "ORDER BY Nombre_Grupo_Impresoras"),
                      QStringLiteral("NINGUNO"));
    agregaParBusqueda(cmbModificadores, txtModificador,
                      QStringLiteral("SELECT Nombre_Grupo_Modificadores,ID_Grupo_Modificadores FROM Grupo_Modificadores "
                                     "ORDER BY Nombre_Grupo_Modificadores"),
                      QStringLiteral("NINGUNA"));

    // In the order of the design; "NINGUNO" and "NINGUNA" count as chosen.
    agregaRequerido(TxtCompleto, QStringLiteral("Nombre Completo"));
    // Only the first button line is required; the second may stay empty.
    agregaRequerido(txtBotonU[0], QStringLiteral("Nombre Botón"));
    agregaRequerido(txtCuenta, QStringLiteral("Nombre Comanda"));
    agregaRequerido(txtExistencia, QStringLiteral("Existencia"));
    agregaRequerido(CmbEstado, QStringLiteral("Estado"));
    agregaRequerido(cmbCategoria, QStringLiteral("Categoría"));
    agregaRequerido(cmbImpresoras, QStringLiteral("Gpo. Impresoras"));
    agregaRequerido(cmbModificadores, QStringLiteral("Gpo. Modificadores"));

    // Taxes first: they are written before the prices.
    configuraImpuestos();
    configuraPrecios();
    // Detail tables are saved in the order they are added, taxes before prices.
    agregaTablaDetalle(QStringLiteral("ImpuestosXProducto"));
    agregaTablaDetalle(QStringLiteral("PreciosXMenu"));

    declaraFiltro();

    // A change to the bound name is split into the two visible lines.
    connect(txtBoton, &QLineEdit::textChanged, this, &OpProductos::txtBoton_Change);
    // A row shown again with the same stored name (a cancel) still replaces the lines typed.
    connect(&Enlace(), &FieldBinder::rowShown, this, &OpProductos::txtBoton_Change);
    // Each line's change refreshes the preview button.
    for (QLineEdit* linea : txtBotonU)
        connect(linea, &QLineEdit::textChanged, this, &OpProductos::txtBotonU_Change);

    // Form_Load runs last, once every field, pair, required field and detail table is declared.
    Form_Load();
}

void OpProductos::construyeGenerales(QWidget* pagina)
{
    txtId = forms::textBox(pagina, QStringLiteral("txtId"), QStringLiteral("ID_Producto"));
    forms::keyBoxStyle(txtId);
    TxtCompleto = forms::textBox(pagina, QStringLiteral("TxtCompleto"), QStringLiteral("Nombre_Completo"),
                                 QStringLiteral("NoVacio"), 25);
    txtBoton = cajaOculta(pagina, QStringLiteral("txtBoton"), QStringLiteral("Nombre_Boton"));
    // A limit of 22 is room for two lines of 10 characters plus the two-character separator: 10 +
    // 2 + 10.
    ui::setTextLimit(txtBoton, 22);
    // Both line boxes share one object name and are told apart by their "Index" property. They are
    // bound to no column, because beforeSave writes their joined text into txtBoton.
    for (int i = 0; i < 2; ++i) {
        txtBotonU[i] = forms::textBox(pagina, QStringLiteral("txtBotonU"), QString(),
                                      i == 0 ? QStringLiteral("NoVacio") : QString(), 10);
        txtBotonU[i]->setProperty("Index", i);
    }
    cmdBoton = new QPushButton(QStringLiteral("Boton"), pagina);
    cmdBoton->setObjectName(QStringLiteral("cmdBoton"));
    cmdBoton->setFont(QFont(QStringLiteral("Tahoma")));
    cmdBoton->setFocusPolicy(Qt::NoFocus);
    // Room for two lines of ten characters, as the terminal's button shows them.
    const QFontMetrics medida(cmdBoton->font());
    // The size is ten widths of "W" plus 16 pixels across, and two line heights plus 16 down.
    cmdBoton->setFixedSize(medida.horizontalAdvance(QLatin1Char('W')) * 10 + 16, medida.lineSpacing() * 2 + 16);
    txtCuenta = forms::textBox(pagina, QStringLiteral("txtCuenta"), QStringLiteral("Nombre_Cuenta"),
                               QStringLiteral("NoVacio"), 20);
    txtExistencia = forms::textBox(pagina, QStringLiteral("txtExistencia"), QStringLiteral("Existencia"),
                                   QStringLiteral("NumericoNoVacio"), 4);
    chkAbierto = forms::checkBox(pagina, QStringLiteral("chkAbierto"), QStringLiteral("Precio Abierto"),
                                 QStringLiteral("Abierto"));
    chkEspecial = forms::checkBox(pagina, QStringLiteral("chkEspecial"), QStringLiteral("Especial"),
                                  QStringLiteral("Especial"));
    chkPaquete = forms::checkBox(pagina, QStringLiteral("chkPaquete"), QStringLiteral("Paquete:"),
                                 QStringLiteral("Paquete"));
    CmbEstado = combo(pagina, QStringLiteral("CmbEstado"));
    TxtEstado = cajaOculta(pagina, QStringLiteral("TxtEstado"), QStringLiteral("Estado"));
    cmbCategoria = combo(pagina, QStringLiteral("cmbCategoria"));
    txtCategoria = cajaOculta(pagina, QStringLiteral("txtCategoria"), QStringLiteral("ID_Categoria"));
    cmbImpresoras = combo(pagina, QStringLiteral("cmbImpresoras"));
    txtImpresoras = cajaOculta(pagina, QStringLiteral("txtImpresoras"), QStringLiteral("ID_Grupo_Impresoras"));
    cmbModificadores = combo(pagina, QStringLiteral("cmbModificadores"));
    txtModificador = cajaOculta(pagina, QStringLiteral("txtModificador"), QStringLiteral("ID_Grupo_Modificadores"));

    auto* lineas = new QVBoxLayout;
    lineas->addWidget(txtBotonU[0]);
    lineas->addWidget(txtBotonU[1]);
    auto* boton = new QHBoxLayout;
    boton->addLayout(lineas);
    boton->addWidget(cmdBoton);
    boton->addStretch();
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkAbierto);
    marcas->addWidget(chkEspecial);
    marcas->addWidget(chkPaquete);
    marcas->addStretch();

    auto* etiquetaBoton = forms::label(pagina, QStringLiteral("Label3"), QStringLiteral("Nombre Botón:"), txtBotonU[0]);
    forms::setTag(etiquetaBoton, QStringLiteral("txtBoton"));
    auto* filas = new QFormLayout(pagina);
    filas->addRow(forms::label(pagina, QStringLiteral("Label1"), QStringLiteral("Id Producto:"), txtId), txtId);
    filas->addRow(forms::label(pagina, QStringLiteral("Label2"), QStringLiteral("Nombre Completo:"), TxtCompleto),
                  TxtCompleto);
    filas->addRow(etiquetaBoton, boton);
    filas->addRow(forms::label(pagina, QStringLiteral("Label4"), QStringLiteral("Nombre Comanda:"), txtCuenta), txtCuenta);
    filas->addRow(forms::label(pagina, QStringLiteral("Label5"), QStringLiteral("Existencia:"), txtExistencia),
                  txtExistencia);
    filas->addRow(QString(), marcas);
    filas->addRow(forms::label(pagina, QStringLiteral("Label6"), QStringLiteral("Estado:"), CmbEstado), CmbEstado);
    filas->addRow(forms::label(pagina, QStringLiteral("Label7"), QStringLiteral("Categoría:"), cmbCategoria),
                  cmbCategoria);
    filas->addRow(forms::label(pagina, QStringLiteral("Label8"), QStringLiteral("Gpo. Impresoras:"), cmbImpresoras),
                  cmbImpresoras);
    filas->addRow(forms::label(pagina, QStringLiteral("Label9"), QStringLiteral("Gpo. Modificadores:"), cmbModificadores),
                  cmbModificadores);
}

void OpProductos::declaraFiltro()
{
    // The filter shows the state's name in place of its stored letter.
    const QString estado = QStringLiteral("CASE Estado WHEN 'A' THEN 'Activo' WHEN 'S' THEN 'Sin existencia' "
                                          "WHEN 'B' THEN 'Bloqueado' WHEN 'D' THEN 'Descontinuado' END AS Estado");
    const std::pair<const char*, QString> columnas[] = {
        {"Id Producto", QStringLiteral("ID_Producto")},
        {"Nombre Completo", QStringLiteral("Nombre_Completo")},
        {"Nombre Botón", QStringLiteral("Nombre_Boton")},
        {"Nombre Cuenta", QStringLiteral("Nombre_Cuenta")},
        {"Existencia", QStringLiteral("Existencia")},
        {"Abierto", QStringLiteral("Abierto")},
        {"Especial", QStringLiteral("Especial")},
        {"Grupo Impresora", QStringLiteral("Nombre_Grupo_Impresoras")},
        {"Grupo Modificador", QStringLiteral("Nombre_Grupo_Modificadores")},
        {"Estado", estado},
        {"Paquete", QStringLiteral("Paquete")},
    };
    // Each column is both displayed and filtered by the same expression, including the CASE for
    // Estado.
    for (const auto& [titulo, columna] : columnas)
        agregaColumnaFiltro(QString::fromUtf8(titulo), columna, columna);
}

// A new product is active and sold at its menu prices, with nothing chosen yet for its category
// and groups: the required check asks for each.
void OpProductos::Valores_Nuevos()
{
    // The code "A" is the first of the state codes, which the paired combo shows as "Activo".
    chkAbierto->setChecked(false);
    chkEspecial->setChecked(false);
    chkPaquete->setChecked(false);
    TxtEstado->setText(QStringLiteral("A"));
    // An index of -1 leaves each combo unchosen.
    for (QComboBox* c : {cmbCategoria, cmbImpresoras, cmbModificadores})
        c->setCurrentIndex(-1);
    TabProductos->setCurrentIndex(0);
}

// The record's fields lie on the first tab: it is shown while they are checked, so that the focus
// can reach the field that a message names.
bool OpProductos::Campos_Completos()
{
    // The tab shown before is restored only when every check passes. On a failure the first tab
    // stays up, where the focus went.
    const int pestana = TabProductos->currentIndex();
    TabProductos->setCurrentIndex(0);
    if (!CatalogWindow::Campos_Completos() || !Numeros_Validos())
        return false;
    TabProductos->setCurrentIndex(pestana);
    return true;
}

bool OpProductos::beforeSave(bool)
{
    // Lines left as they were shown keep the stored name as it is ("ABC\\n" is not cut to "ABC").
    if (txtBotonU[0]->text() == m_lineasMostradas[0] && txtBotonU[1]->text() == m_lineasMostradas[1])
        return true;
    // The flag keeps the write to txtBoton from coming back through txtBoton_Change and replacing
    // the lines just joined.
    m_partiendo = true;
    forms::showStored(txtBoton, nombreBoton(txtBotonU[0]->text(), txtBotonU[1]->text()));
    m_partiendo = false;
    return true;
}

void OpProductos::txtBoton_Change()
{
    // Ignored while beforeSave writes the joined name, or while this method fills the lines.
    if (m_partiendo)
        return;
    const auto [linea1, linea2] = partesBoton(txtBoton->text());
    // A stored line longer than the ten characters typed here is shown whole, so that a save
    // that does not touch it keeps it.
    m_partiendo = true;
    forms::showStored(txtBotonU[0], linea1);
    forms::showStored(txtBotonU[1], linea2);
    // These snapshots are what beforeSave compares with to decide whether the stored name is
    // rebuilt.
    m_lineasMostradas[0] = txtBotonU[0]->text();
    m_lineasMostradas[1] = txtBotonU[1]->text();
    m_partiendo = false;
    // Called directly because a line that already held the same text emits no change signal.
    txtBotonU_Change();
}

void OpProductos::txtBotonU_Change()
{
    const QString linea2 = txtBotonU[1]->text();
    // The preview splits at a real newline, unlike the stored separator.
    cmdBoton->setText(linea2.isEmpty() ? txtBotonU[0]->text() : txtBotonU[0]->text() + QLatin1Char('\n') + linea2);
}

// Find searches the column of the text box that has the focus; from any other control it does nothing.
void OpProductos::BotonBuscar()
{
    // Only a line edit has a column to search; the check runs on whatever widget holds the focus.
    if (qobject_cast<QLineEdit*>(focusWidget()))
        CatalogWindow::BotonBuscar();
}

// The groups' names come with each product; a product without a group ("NINGUNO", "NINGUNA") is
// listed all the same, with the name empty.
void OpProductos::BotonFiltro()
{
    // The query text ends in WHERE, which the filter completes with its conditions.
    AbreFiltro(this,
               QStringLiteral("Producto LEFT JOIN Grupo_Modificadores ON "
                              "Producto.ID_Grupo_Modificadores=Grupo_Modificadores.ID_Grupo_Modificadores "
                              "LEFT JOIN Grupo_Impresoras ON "
                              "Producto.ID_Grupo_Impresoras=Grupo_Impresoras.ID_Grupo_Impresoras WHERE"),
               columnasFiltro());
}
