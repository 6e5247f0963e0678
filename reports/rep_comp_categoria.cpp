#include "reports/rep_comp_categoria.h"

#include "foundation/forms/date_box.h"
#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/moneda.h"
#include "foundation/routines/nombre_desconocido.h"
#include "foundation/routines/zorva_funciones.h"
#include "platform/grid/grid.h"
#include "reports/combos_reporte.h"

#include <QComboBox>
#include <QHash>
#include <QPushButton>

#include <vector>

namespace {

const QString kTodos = QStringLiteral("TODOS");
constexpr int kFilasDiseno = 8;

// The query's columns, by position.
enum Columna { kNombre, kComanda, kArticulo, kNombreArticulo, kPrecio, kModificador, kPrecioModificador, kNombreModificador };

// The report below the heading, planned as the query's rows are read, none of them kept: each
// check's items on rows of their own, the first beside the waiter and the check, each item's
// modifiers below it, the check's amount on its first row, and one empty row after the check. The
// plan takes a few bytes a row (a text repeated on many rows is held once), so that the grid gets
// its rows in one step.
class Plan {
public:
    void renglon(const adodb::RowReader& rs)
    {
        const qint64 comanda = rs.integer(kComanda), articulo = rs.integer(kArticulo);
        const QString nombre = rs.text(kNombre);
        // A check is a run of rows of one check number and one waiter's name.
        const bool nuevoGrupo =
            m_grupos.empty() || comanda != m_grupos.back().comanda || nombre != texto(m_grupos.back().nombre);
        if (nuevoGrupo) {
            if (!m_grupos.empty())
                m_renglones.push_back(kVacio);
            m_grupos.push_back({m_renglones.size(), comanda, guarda(nombre), Moneda()});
        }
        // An item is written once and its price added once, however many modifiers it has.
        if (nuevoGrupo || articulo != m_articulo) {
            m_renglones.push_back(guarda(rs.text(kNombreArticulo)));
            m_grupos.back().monto += Moneda::deDouble(rs.real(kPrecio));
        }
        m_articulo = articulo;
        if (!rs.isNull(kModificador)) {
            m_grupos.back().monto += Moneda::deDouble(rs.real(kPrecioModificador));
            m_renglones.push_back(kDeModificador | guarda(QStringLiteral("   ") + rs.text(kNombreModificador)));
        }
    }

    // Writes the plan into the grid below its first `encabezado` rows.
    void escribe(grid::Grid& g, int encabezado) const
    {
        g.setRowCount(encabezado + int(m_renglones.size()));
        const grid::CellFormat moneda = grid::CellFormat::currency();
        auto grupo = m_grupos.cbegin();
        for (size_t i = 0; i < m_renglones.size(); ++i) {
            const quint32 renglon = m_renglones[i];
            if (renglon == kVacio)
                continue;
            const int fila = encabezado + 1 + int(i);
            g.setText(fila, 4, texto(renglon & ~kDeModificador));
            if (renglon & kDeModificador)
                continue;
            g.setActiveCell(fila, 1);
            if (grupo == m_grupos.cend() || grupo->primero != i)
                continue;
            g.setText(fila, 1, texto(grupo->nombre));
            g.setText(fila, 3, QString::number(grupo->comanda));
            g.setCellFormat(fila, 5, moneda);
            g.setValue(fila, 5, grupo->monto.aDouble());
            ++grupo;
        }
    }

    // The empty row that ends the last check.
    void termina()
    {
        if (!m_grupos.empty())
            m_renglones.push_back(kVacio);
    }

private:
    static constexpr quint32 kVacio = 0;
    static constexpr quint32 kDeModificador = 0x80000000;

    quint32 guarda(const QString& t)
    {
        auto it = m_indices.constFind(t);
        if (it == m_indices.cend()) {
            m_textos.push_back(t);
            it = m_indices.insert(t, quint32(m_textos.size()));
        }
        return *it;
    }
    const QString& texto(quint32 i) const { return m_textos[i - 1]; }

    struct Grupo {
        size_t primero;  // its first row in m_renglones
        qint64 comanda;
        quint32 nombre;
        Moneda monto;
    };
    // Each row's text, marked when the row is a modifier's; kVacio for the empty row after a check.
    std::vector<quint32> m_renglones;
    std::vector<Grupo> m_grupos;
    std::vector<QString> m_textos;
    QHash<QString, quint32> m_indices;
    qint64 m_articulo = 0;
};

RepVentana::Ajustes ajustesCategoria()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Comparción de Ventas por Categoria");
    a.maximizada = true;
    a.escCierra = true;
    a.vistaOcultaAlActivar = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.bordeImpresion = false;
    a.margenSuperior = a.margenInferior = a.margenIzquierdo = a.margenDerecho = 100;
    a.orientacion = grid::Orientation::Portrait;
    return a;
}

} // namespace

RepCompCategoria::RepCompCategoria(QWidget* parent)
    : RepVentana(QStringLiteral("RepCompCategoria"), ajustesCategoria(), parent)
{
    dtpFechaIni = agregaFecha(QStringLiteral("dtpFechaIni"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    cboCategoria = agregaCombo(QStringLiteral("cboCategoria"), QStringLiteral("Categoria:"));
    agregaBuscar(QStringLiteral("cmbBuscar"), QStringLiteral("Buscar registros"))->setToolTip(QStringLiteral("Buscar registros"));
    creaRejilla(QStringLiteral("sprDatos"), QStringLiteral("PrvVista"));
    disenoRejilla();
    LlenaCombo(cboCategoria, QStringLiteral("SELECT Nombre_Categoria,ID_Categoria FROM Categoria ORDER BY Nombre_Categoria"));
    cboCategoria->addItem(kTodos);
    // Chosen once, at opening: the second item, or "TODOS" when there is no category; the user's
    // choice stays from then on.
    cboCategoria->setCurrentIndex(cboCategoria->count() > 1 ? 1 : cboCategoria->count() - 1);
}

void RepCompCategoria::disenoRejilla()
{
    grid::Grid* g = rejilla();
    g->setColumnCount(5);
    g->setRowCount(kFilasDiseno);
    g->setColumnHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setAllLocked(true);
    const double anchos[] = {26.5, 17.75, 12, 21.87, 11.62};
    for (int c = 1; c <= 5; ++c)
        g->setColumnWidth(c, anchos[c - 1]);
    g->setText(1, 2, QStringLiteral("INFORME COMPARACION VENTAS"));
    g->setCellBold(1, 2, true);
    g->setCellFontSize(1, 2, 14);
    g->setRowHeight(1, 24);
    g->setRangeBackground(grid::CellRange{4, 1, 4, 5}, QColor(192, 192, 192));
    const QList<std::pair<int, QString>> titulos{{1, QStringLiteral("Nombre Empleado")},
                                                 {3, QStringLiteral("No. de Cuenta")},
                                                 {4, QStringLiteral("Nombre del Artículo")},
                                                 {5, QStringLiteral("Monto")}};
    for (const auto& [columna, titulo] : titulos) {
        g->setText(7, columna, titulo);
        g->setCellBold(7, columna, true);
    }
    g->setRangeBorder(grid::CellRange{8, 1, 8, 5}, Qt::TopEdge);
}

void RepCompCategoria::buscar()
{
    grid::Grid* g = rejilla();
    g->setRowCount(kFilasDiseno);
    g->setActiveCell(2, 2);
    g->setCellBold(2, 2, true);
    g->setCellFontSize(2, 2, 12);
    g->setCellAlignment(2, 2, Qt::AlignHCenter);
    g->setText(2, 2, dtpFechaIni->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                         + dtpFechaFin->date().toString(QStringLiteral("dd/MM/yyyy")));

    // The period's sold items of the category, each followed by its modifiers in id order; read
    // straight from the sales, so that only the category's items are read and none is copied. A
    // waiter, product or modifier gone is named under its key (TODOS holds the items of a product
    // gone).
    Plan plan;
    recorre(QStringLiteral("SELECT ")
                + desconocido::nombre(QStringLiteral("E.ID_Empleado"),
                                      QStringLiteral("IFNULL(Apellido_Paterno,'') || ' ' || IFNULL(Apellido_Materno,'') || ' ' "
                                                     "|| IFNULL(Nombre_Empleado,'')"),
                                      QStringLiteral("C.ID_Empleado"))
                + QStringLiteral(" AS Nombre,P.ID_Comanda AS ID_Comanda,P.ID_ProductosXCuenta AS ID_ProductosXCuenta,")
                + desconocido::nombre(QStringLiteral("Pr.ID_Producto"), QStringLiteral("Pr.Nombre_Completo"),
                                      QStringLiteral("P.ID_Producto"))
                + QStringLiteral(" AS Nombre_Completo,P.Precio_Venta AS Precio_Venta,"
                           "M.ID_Tipo_Modificador AS ID_Tipo_Modificador,M.Precio_Modificador AS Precio_Modificador,")
                + desconocido::nombre(QStringLiteral("TM.ID_Tipo_Modificador"), QStringLiteral("TM.Nombre_Tipo_Modificador"),
                                      QStringLiteral("M.ID_Tipo_Modificador"))
                + QStringLiteral(" AS Nombre_Tipo_Modificador "
                           "FROM Comanda C LEFT JOIN Empleado E ON E.ID_Empleado=C.ID_Empleado "
                           "JOIN ProductosXCuenta P ON P.ID_Comanda=C.ID_Comanda AND P.Control=C.Control "
                           "LEFT JOIN Producto Pr ON Pr.ID_Producto=P.ID_Producto "
                           "LEFT JOIN Modificador M ON M.ID_ProductosXCuenta=P.ID_ProductosXCuenta "
                           "LEFT JOIN Tipo_Modificador TM ON TM.ID_Tipo_Modificador=M.ID_Tipo_Modificador WHERE")
                + fechatrabajo::periodo(dtpFechaIni->date(), dtpFechaFin->date(), QStringLiteral("C.Fecha_Trabajo"))
                + QStringLiteral(" AND P.ID_Tipo_Anulacion IS NULL")
                + condicionCombo(cboCategoria, kTodos, QStringLiteral(" AND Pr.ID_Categoria="))
                + QStringLiteral(" ORDER BY C.ID_Empleado,P.ID_Comanda,Apellido_Paterno,Apellido_Materno,Nombre_Empleado,"
                                 "P.ID_ProductosXCuenta,M.ID_Tipo_Modificador"),
            [&plan](const adodb::RowReader& rs) { plan.renglon(rs); });
    plan.termina();
    plan.escribe(*g, kFilasDiseno);
}
