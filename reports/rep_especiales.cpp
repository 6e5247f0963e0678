/*
 * Builds the weekly specials report. A search heads columns 3 to 9 with the seven dates starting
 * at the chosen date and creates #Tmp_Reporte. It then runs Rep_Especiales for that date, reads
 * the table back summed per product, and drops it. Finally it appends a bold TOTAL row of SUM
 * formulas. The main window's close menu item is shown by activaExtras and hidden again when the
 * window deactivates or unloads.
 */
#include "reports/rep_especiales.h"

#include "foundation/forms/date_box.h"
#include "foundation/forms/main_window_services.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_fill.h"

#include <QAction>
#include <QFrame>

namespace {

// Grid columns: ID, Producto, seven day columns (3 to 9) and Total (10).
constexpr int kColumnas = 10;

RepVentana::Ajustes ajustesEspeciales()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Reporte de especiales");
    a.disenoTwips = QSize(8052, 3840);
    a.tituloImpresion = QStringLiteral("REPORTE DE ESPECIALES");
    a.margenSuperior = 100;
    a.margenInferior = 100;
    a.margenIzquierdo = 350;
    a.orientacion = grid::Orientation::Landscape;
    return a;
}

// "SUM(C1:C12)" for the grid column, over the data rows.
QString sumaColumna(int columna, int ultimoRenglon)
{
    // The column number becomes a letter by offset from 'A'. For example, sumaColumna(3, 12) gives
    // 'C' and "SUM(C1:C12)". This holds only up to column 26, and kColumnas stays well below that.
    const QChar letra(u'A' + columna - 1);
    return QStringLiteral("SUM(") + letra + QStringLiteral("1:") + letra + QString::number(ultimoRenglon)
        + QLatin1Char(')');
}

} // namespace

RepEspeciales::RepEspeciales(QWidget* parent) : RepVentana(QStringLiteral("RepEspeciales"), ajustesEspeciales(), parent)
{
    FraSeleccion->setObjectName(QStringLiteral("Frame1"));
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha:"));
    agregaBuscar(QStringLiteral("cmdBuscar"), QStringLiteral("Buscar registros"));

    grid::Grid* sprDatos = creaRejilla(QStringLiteral("sprDatos"), QStringLiteral("PrvVista"));
    sprDatos->setColumnCount(kColumnas);
    sprDatos->setText(0, 1, QStringLiteral("ID"));
    sprDatos->setText(0, 2, QStringLiteral("Producto"));
    // The days are headed by their dates once a week is searched; blank until then.
    for (int c = 3; c < kColumnas; ++c)
        sprDatos->setText(0, c, QString());
    sprDatos->setText(0, kColumnas, QStringLiteral("Total"));
    sprDatos->setColumnWidth(1, 8);
    sprDatos->setColumnFormat(1, grid::CellFormat::integer());
    for (int c = 3; c <= kColumnas; ++c)
        sprDatos->setColumnFormat(c, grid::CellFormat::integer());
    sprDatos->setAllLocked(true);
    setTablasTemporales({QStringLiteral("#Tmp_Reporte")});
}

void RepEspeciales::buscar()
{
    grid::Grid* sprDatos = rejilla();
    const QDate fecha = dtpFecha->date();
    sprDatos->setRowCount(0);
    // Column dia + 2 is headed by the date dia - 1 days after the chosen one. So dia 1 heads
    // column 3 with the chosen date itself, and dia 7 heads column 9 with the date six days later.
    for (int dia = 1; dia <= 7; ++dia)
        sprDatos->setText(0, dia + 2, fecha.addDays(dia - 1).toString(QStringLiteral("dd/MM/yyyy")));

    // The table computes Total from the seven day columns. It is created on every search and
    // dropped after the read, so the next search can create it again.
    ejecuta(QStringLiteral("CREATE TEMP TABLE \"#Tmp_Reporte\" (IDProducto INTEGER,Nombre VARCHAR(75),"
                           "Dia1 INTEGER,Dia2 INTEGER,Dia3 INTEGER,Dia4 INTEGER,Dia5 INTEGER,Dia6 INTEGER,Dia7 INTEGER,"
                           "Total AS (Dia1+Dia2+Dia3+Dia4+Dia5+Dia6+Dia7))"));
    ejecutaProcedimiento(QStringLiteral("EXEC Rep_Especiales '") + fecha.toString(QStringLiteral("dd/MM/yyyy"))
                         + QLatin1Char('\''));
    grid::FillOptions opciones;
    opciones.keepDesignColumns = true;
    // Grouping by IDProducto and Nombre merges several table rows of the same product into one
    // grid row, with every day and the total summed; rows are ordered by name.
    grid::fillFromRecordset(*sprDatos,
                            consulta(QStringLiteral("SELECT IDProducto,Nombre,SUM(Dia1),SUM(Dia2),SUM(Dia3),SUM(Dia4),"
                                                    "SUM(Dia5),SUM(Dia6),SUM(Dia7),SUM(Total) FROM \"#Tmp_Reporte\" "
                                                    "GROUP BY IDProducto,Nombre ORDER BY Nombre")),
                            opciones);
    ejecuta(QStringLiteral("DROP TABLE \"#Tmp_Reporte\""));

    // The total row is one past the last data row, and its formulas sum rows 1 to total - 1. For
    // example, 12 products put the total on row 13, with SUM(C1:C12) in column 3.
    const int total = sprDatos->rowCount() + 1;
    sprDatos->setRowCount(total);
    sprDatos->setText(total, 2, QStringLiteral("TOTAL:"));
    for (int c = 3; c <= kColumnas; ++c)
        sprDatos->setFormula(total, c, sumaColumna(c, total - 1));
    sprDatos->setRangeBold({total, 1, total, kColumnas}, true);
}

void RepEspeciales::muestraCerrar(bool visible)
{
    // Nothing happens when there is no main window or it has no "mnuArCerrar" action.
    if (MainWindowServices* principal = mainWindow())
        if (QAction* cerrar = principal->menuItem(QStringLiteral("mnuArCerrar")))
            cerrar->setVisible(visible);
}

void RepEspeciales::activaExtras()
{
    muestraCerrar(true);
}

void RepEspeciales::Form_Deactivate()
{
    // The base class handles deactivation first; only then is the close item hidden.
    RepVentana::Form_Deactivate();
    muestraCerrar(false);
}

void RepEspeciales::Form_Unload()
{
    RepVentana::Form_Unload();
    muestraCerrar(false);
}
