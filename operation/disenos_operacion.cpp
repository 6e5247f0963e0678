/*
 * Builders shared by the operation windows. Each creates a widget, names it and, where it holds
 * data, binds it to its column through forms::setDataField, then returns it for the caller to lay
 * out. rejillaProductos gives the grid its columns and look, and configuraProductos sets the
 * behaviour on the DetailGrid that wraps it, so a window uses both on the same grid.
 */
#include "operation/disenos_operacion.h"
#include "catalog/detail_grid.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/date_box.h"
#include "platform/grid/grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace disenos {

QGroupBox* datosGenerales(QTabWidget* sstFolder)
{
    sstFolder->setObjectName(QStringLiteral("sstFolder"));
    // The frame is created without a parent; addTab reparents it to the tab widget.
    auto* Frame1 = new QGroupBox;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    sstFolder->addTab(Frame1, QStringLiteral("Datos Generales"));
    return Frame1;
}

QLabel* etiquetaSinTag(QWidget* parent, const QString& nombre, const QString& texto, QWidget* control)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    l->setBuddy(control);
    return l;
}

DateBox* selectorFecha(QWidget* parent, const QString& nombre, const QString& columna)
{
    auto* fecha = new DateBox(QDate(2000, 1, 1), parent);
    fecha->setObjectName(nombre);
    forms::setDataField(fecha, columna);
    return fecha;
}

DateBox* selectorFechaOpcional(QWidget* parent, const QString& nombre, const QString& columna)
{
    DateBox* fecha = selectorFecha(parent, nombre, columna);
    fecha->setOptional(true);
    return fecha;
}

grid::Grid* rejillaProductos(QWidget* parent)
{
    auto* productos = new grid::Grid(parent);
    productos->setObjectName(QStringLiteral("sprProductos"));
    productos->setToolTip(QStringLiteral("Ins=Insertar registro Del=Borrar registro"));
    productos->setColumnCount(3);
    // Row 0 holds the headers and columns are counted from 1. A space as the third header leaves
    // the button column blank.
    productos->setText(0, 1, QStringLiteral("ID"));
    productos->setText(0, 2, QStringLiteral("Producto"));
    productos->setText(0, 3, QStringLiteral(" "));
    // Accepts 0 to 99999999, at most eight digits, which fits the width of 9 set below.
    productos->setColumnFormat(1, grid::CellFormat::integer(0, 99999999));
    productos->setColumnFormat(2, grid::CellFormat::staticText());
    productos->setColumnFormat(3, grid::CellFormat::button(QStringLiteral("...")));
    productos->setRowHeaderVisible(false);
    // A key of eight digits, a product's full name and the picker's button.
    productos->setColumnWidth(1, 9);
    productos->setColumnWidth(2, 30);
    productos->setColumnWidth(3, 3);
    return productos;
}

void configuraProductos(DetailGrid* productos, const QString& fillQuery)
{
    productos->setFillQuery(fillQuery);
    // Columns 1 and 2 match the ID and Producto columns laid out by rejillaProductos, and 3 is the
    // button column.
    productos->setKeyColumn(1);
    productos->setNameColumn(2);
    productos->setLookup({QStringLiteral("Producto"), QStringLiteral("Nombre_Completo"), QStringLiteral("ID_Producto"),
                          QStringLiteral("La clave del producto no existe")});
    productos->setPicker(3, DetailPicker::Products);
    productos->sizeToColumns(8);
}

} // namespace disenos
