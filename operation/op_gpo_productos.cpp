/*
 * One catalog window serves both kinds of product group. GrupoProductos supplies the table, key,
 * name and member-table names, and the two subclasses only fill it in. The constructor binds the
 * group's fields, sets the member grid up as a DetailGrid over `miembros` keyed by
 * `llaveMiembros`, and registers that table so that a delete takes the members along; Form_Load
 * comes last. Guarda_Detalle looks for a repeated product before the normal detail save and
 * reports it only if that save succeeds.
 */
#include "operation/op_gpo_productos.h"
#include "foundation/database/cls_ado.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/design.h"
#include "operation/disenos_operacion.h"
#include "platform/grid/grid.h"
#include "platform/ui/msgbox.h"

#include <QFormLayout>
#include <QSet>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

OpGpoProductos::OpGpoProductos(const GrupoProductos& grupo, QWidget* parent) : CatalogWindow(parent), m_grupo(grupo)
{
    setObjectName(grupo.objeto);
    setWindowTitle(grupo.titulo);
    setCatalogo(grupo.tabla, grupo.llave, KeyForm::C, grupo.llaveRepetida);

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtId = forms::textBox(Frame1, QStringLiteral("txtId"), grupo.llave);
    forms::keyBoxStyle(txtId);
    TxtNombre = forms::textBox(Frame1, QStringLiteral("TxtNombre"), grupo.nombre, QStringLiteral("NoVacioMayusculas"), 25);
    // Parented to the window itself rather than a tab; it takes all extra height, stretch 1.
    sprProductos = disenos::rejillaProductos(this);

    auto* filas = new QFormLayout(Frame1);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label1"), QStringLiteral("Id Grupo:"), txtId), txtId);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label2"), QStringLiteral("Nombre:"), TxtNombre), TxtNombre);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(Frame1);
    columna->addWidget(sprProductos, 1);

    setTabOrder(TxtNombre, sprProductos);
    setTabOrder(sprProductos, txtId);
    setPrimerCampo(TxtNombre);
    // The required-field check names this field "Nombre".
    agregaRequerido(TxtNombre, QStringLiteral("Nombre"));

    // The grid shows and edits the products, and writes those added and removed with the group.
    DetailGrid* productos = agregaDetalle(sprProductos);
    // %1 is the member table and %2 its group column. For promotional groups the query reads
    // "...FROM Detalle_Gpo_Promocional,Producto WHERE
    // Detalle_Gpo_Promocional.ID_Producto=Producto.ID_Producto AND ID_Grupo_Promocional=", and the
    // group's key is appended.
    disenos::configuraProductos(productos, QStringLiteral("SELECT %1.ID_Producto,Nombre_Completo,' ' FROM %1,Producto "
                                                          "WHERE %1.ID_Producto=Producto.ID_Producto AND %2=")
                                               .arg(grupo.miembros, grupo.llaveMiembros));
    productos->setTable(grupo.miembros, grupo.llaveMiembros);
    productos->addField({.name = QStringLiteral("ID_Producto"), .column = 1, .key = true});
    // A refused row is reported with the same words as a repeated product.
    productos->setRefusalMessage(QStringLiteral("ERROR TRANSACCIÓN TERMINADA"));
    // A deleted group's products go with it, in the delete's transaction.
    agregaTablaDetalle(grupo.miembros, grupo.llaveMiembros);

    agregaColumnaFiltro(QStringLiteral("Id Grupo"), grupo.llave, grupo.llave);
    agregaColumnaFiltro(QStringLiteral("Nombre"), grupo.nombre, grupo.nombre);

    Form_Load();
}

bool OpGpoProductos::Guarda_Detalle()
{
    QSet<qlonglong> vistos;
    bool repetido = false;
    // Data rows start at 1, and the scan stops at the first repeat.
    for (int row = 1; row <= sprProductos->rowCount() && !repetido; ++row) {
        const QString producto = sprProductos->text(row, 1).trimmed();
        // Rows whose column 1 text isKey rejects are left out of the check.
        if (!DetailGrid::isKey(producto))
            continue;
        // Ids are compared as numbers, so "007" and "7" count as the same product.
        const qlonglong id = producto.toLongLong();
        repetido = vistos.contains(id);
        vistos.insert(id);
    }
    // A failed save returns false at once, without the repeat warning.
    if (!CatalogWindow::Guarda_Detalle())
        return false;
    // Said once the save is over: the repeated row was stored once.
    if (repetido)
        ui::msgBox(QStringLiteral("ERROR TRANSACCIÓN TERMINADA"), ui::Exclamation);
    return true;
}

// The values follow the struct's order: objeto, titulo, tabla, llave, nombre, miembros,
// llaveMiembros, llaveRepetida. Here the member table's group column has the same name as the
// group's key.
OpGpoPromocional::OpGpoPromocional(QWidget* parent)
    : OpGpoProductos({QStringLiteral("OpGpoPromocional"), QStringLiteral("Grupos Promocionales"),
                      QStringLiteral("Grupo_Promocional"), QStringLiteral("ID_Grupo_Promocional"),
                      QStringLiteral("Nombre_Gpo_Promocional"), QStringLiteral("Detalle_Gpo_Promocional"),
                      QStringLiteral("ID_Grupo_Promocional"), QStringLiteral("Ya existe el nombre del grupo promocional")},
                     parent)
{
}

// The same layout of fields as above, on the gift-group tables.
OpGpoObsequios::OpGpoObsequios(QWidget* parent)
    : OpGpoProductos({QStringLiteral("OpGpoObsequios"), QStringLiteral("Grupo Obsequios"),
                      QStringLiteral("Grupo_Obsequios"), QStringLiteral("ID_Grupo_Obsequio"),
                      QStringLiteral("Nombre_Gpo_Obsequio"), QStringLiteral("Detalle_Gpo_Obsequios"),
                      QStringLiteral("ID_Grupo_Obsequio"), QStringLiteral("Ya existe el nombre del grupo obsequios")},
                     parent)
{
}
