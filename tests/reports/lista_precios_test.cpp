// The price list, on the shared sales data set.
#include "foundation/database/cls_ado.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "reports/rep_lista_precios.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture for the price list tests. It uses the shared sales data set and helpers such as `db`,
// `boxes`, `imprime` and `tablasTemporales`, which these tests use without defining.
class ListaPrecios : public ReportesDb {
protected:
    // Opens the report through its menu item and window name. Each test checks the pointer against
    // null before it uses it.
    RepListadePrecios* abreLista()
    {
        return abre<RepListadePrecios>(QStringLiteral("mnuProRepLista"), QStringLiteral("RepListadePrecios"));
    }

    // Chooses the category and presses "Buscar registros"; the rows as "name price tax sale".
    QStringList busca(RepListadePrecios* w, const QString& categoria)
    {
        // If the category is not in the combo, findText gives -1 and setCurrentIndex(-1) leaves
        // nothing selected, so a misspelled category silently searches with no selection.
        w->cmbCategoria->setCurrentIndex(w->cmbCategoria->findText(categoria));
        // The grid is read right after the click, so callers rely on the search having finished
        // inside the click.
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        QStringList out;
        const grid::Grid* g = w->rejilla();
        // Row 0 of the grid holds the column titles, so data rows start at 1. Column 2 is the
        // name, 3 the price, 4 the tax and 5 the sale price. Each number is printed with two
        // decimals, so 20 reads "20.00" and 3.2 reads "3.20".
        for (int r = 1; r <= g->rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(g->text(r, 2))
                       .arg(g->value(r, 3).toDouble(), 0, 'f', 2)
                       .arg(g->value(r, 4).toDouble(), 0, 'f', 2)
                       .arg(g->value(r, 5).toDouble(), 0, 'f', 2);
        return out;
    }
};

// At the fixture's clock, 15 March 2024 12:00:00 as the printed footer shows, the list holds CAFE,
// HAMBURGUESA twice, PASTEL and REFRESCO.
TEST_F(ListaPrecios, ListsEachRateInForceTodayWithItsTaxAndRoundedPrice)
{
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    // The window opens on menu GENERAL and category TODAS, and its combo holds three categories.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lista de precios"));
    EXPECT_EQ(w->CmbMenu->currentText(), QStringLiteral("GENERAL"));
    EXPECT_EQ(w->cmbCategoria->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(w->cmbCategoria->count(), 3);
    EXPECT_EQ(w->botonBuscar()->text(), QStringLiteral("Buscar registros"));

    // No TE (inactive); HAMBURGUESA once per rate: the IEPS rate ends today and today counts whole,
    // the IVA rate has no end.
    QStringList todas = busca(w, QStringLiteral("TODAS"));
    // On failure the streamed join prints every row, so an unexpected list can be read in the test
    // output.
    ASSERT_EQ(todas.size(), 5) << todas.join(QLatin1Char('\n')).toStdString();
    // CAFE sorts first, and its 16% tax is added on top: 20.00 × 0.16 = 3.20, and 20.00 + 3.20 =
    // 23.20.
    EXPECT_EQ(todas.at(0), QStringLiteral("CAFE 20.00 3.20 23.20"));
    // The two HAMBURGUESA rows may come in either order, so rows 1 and 2 are checked as a set
    // rather than by position.
    EXPECT_EQ(QStringList(todas.mid(1, 2)).join(QLatin1Char(';')).count(QStringLiteral("HAMBURGUESA")), 2);
    // The 16% rate: 100.00 × 0.16 = 16.00, for a sale price of 116.00.
    EXPECT_TRUE(todas.mid(1, 2).contains(QStringLiteral("HAMBURGUESA 100.00 16.00 116.00")));
    // The 8% rate, the one that ends today: 100.00 × 0.08 = 8.00, for a sale price of 108.00.
    EXPECT_TRUE(todas.mid(1, 2).contains(QStringLiteral("HAMBURGUESA 100.00 8.00 108.00")));
    // PASTEL and REFRESCO carry no tax, so their sale price equals their price.
    EXPECT_EQ(todas.at(3), QStringLiteral("PASTEL 30.00 0.00 30.00"));
    EXPECT_EQ(todas.at(4), QStringLiteral("REFRESCO 25.00 0.00 25.00"));
    const grid::Grid* g = w->rejilla();
    // The header row is read straight from the grid, not through busca.
    EXPECT_EQ(g->text(0, 1), QStringLiteral("Artículo"));
    EXPECT_EQ(g->text(0, 2), QStringLiteral("Nombre Artículo"));
    EXPECT_EQ(g->text(0, 5), QStringLiteral("Precio Venta"));
    // Column 1 holds the article id; CAFE is article 10.
    EXPECT_EQ(g->text(1, 1), QStringLiteral("10"));

    // COMIDA keeps both HAMBURGUESA rows and PASTEL. CAFE and REFRESCO fall outside it.
    const QStringList comida = busca(w, QStringLiteral("COMIDA"));
    ASSERT_EQ(comida.size(), 3);
    EXPECT_TRUE(comida.at(0).startsWith(QStringLiteral("HAMBURGUESA")) && comida.at(1).startsWith(QStringLiteral("HAMBURGUESA")));
    EXPECT_EQ(comida.at(2), QStringLiteral("PASTEL 30.00 0.00 30.00"));
    // Neither search raised a message box or left a temporary table behind.
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(tablasTemporales().isEmpty());
}

TEST_F(ListaPrecios, RatesCountByDayFromTheirStartAndAnEmptyEndNeverEnds)
{
    // The day after the IEPS change: the new rate, which has no end, replaces the old one.
    appclock::setNow(QDateTime(QDate(2024, 3, 16), QTime(0, 0, 1)));
    // The window is opened only after the clock moves, so every step of the report sees 16 March.
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    const QStringList comida = busca(w, QStringLiteral("COMIDA"));
    // On this day only the new 9% rate is in force: 100.00 × 0.09 = 9.00, for a sale price of
    // 109.00.
    EXPECT_TRUE(comida.contains(QStringLiteral("HAMBURGUESA 100.00 9.00 109.00"))) << comida.join(QLatin1Char('\n')).toStdString();
    // The spaces around 8.00 stop it from matching inside another number, such as 108.00.
    EXPECT_FALSE(comida.join(QLatin1Char('\n')).contains(QStringLiteral(" 8.00 ")));
    // An inactive tax type is left out; an end stored as an empty text is no end either.
    db.execute(QStringLiteral("UPDATE Tipos_Impuesto SET Tipo_Imp_Activo=0 WHERE ID_Tipo_Impuesto=1"));
    // The 9% rate now ends on an empty text. It must still count as open-ended, so its row stays.
    db.execute(QStringLiteral("UPDATE PorcentajeXTipo_Impuesto SET Fecha_Fin_Impuesto='' WHERE Porcentaje=0.09"));
    EXPECT_EQ(busca(w, QStringLiteral("COMIDA")),
              QStringList({QStringLiteral("HAMBURGUESA 100.00 9.00 109.00"), QStringLiteral("PASTEL 30.00 0.00 30.00")}));
}

TEST_F(ListaPrecios, ATaxIncludedInThePriceIsThePartOfThePriceItHolds)
{
    // HAMBURGUESA at 89.50 with IVA included and IEPS added on top; CAFE's IVA stays added.
    db.execute(QStringLiteral("UPDATE PreciosXMenu SET Precio=89.50 WHERE ID_Producto=20"));
    // Product 20 is HAMBURGUESA, and tax type 1 is its 16% tax, now marked as included in the
    // price.
    db.execute(QStringLiteral("UPDATE ImpuestosXProducto SET Incluir_en_precio=1 WHERE ID_Producto=20 AND ID_Tipo_Impuesto=1"));
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    const QStringList todas = busca(w, QStringLiteral("TODAS"));
    // CAFE's tax is not marked included, so its row is unchanged from the first test.
    EXPECT_EQ(todas.at(0), QStringLiteral("CAFE 20.00 3.20 23.20"));
    // The included tax is the part of 89.50 it holds: 89.50 − 89.50 / 1.16 = 12.34 (rounded from
    // 12.345). The sale price stays 89.50.
    EXPECT_TRUE(todas.contains(QStringLiteral("HAMBURGUESA 89.50 12.34 89.50"))) << todas.join(QLatin1Char('\n')).toStdString();
    // The 8% tax is still added on the full price: 89.50 × 0.08 = 7.16, and 89.50 + 7.16 = 96.66.
    EXPECT_TRUE(todas.contains(QStringLiteral("HAMBURGUESA 89.50 7.16 96.66")));
    EXPECT_TRUE(tablasTemporales().isEmpty());
}

// A tax of half a cent: the list rounds the exact product (12.50 x 1.15 = 14.375), not the binary
// one just below it, so that price and tax add up to the sale price on screen and on paper.
TEST_F(ListaPrecios, TheSalePriceIsRoundedFromTheExactProduct)
{
    // Tax type 1 becomes 15%, CAFE and REFRESCO are repriced, and REFRESCO gains tax type 1. Both
    // rows then fall on half a cent.
    db.execute(QStringLiteral("UPDATE PorcentajeXTipo_Impuesto SET Porcentaje=0.15 WHERE ID_Tipo_Impuesto=1;"
                              "UPDATE PreciosXMenu SET Precio=12.50 WHERE ID_Producto=10;"
                              "UPDATE PreciosXMenu SET Precio=22.50 WHERE ID_Producto=30;"
                              "INSERT INTO ImpuestosXProducto (ID_Tipo_Impuesto, ID_Producto) VALUES (1, 30);"));
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    busca(w, QStringLiteral("TODAS"));
    // filasRejilla gives each row with its columns joined by " | ", starting with the article id.
    const QStringList filas = filasRejilla(w->rejilla());
    // REFRESCO rounds the same way as CAFE: 22.50 × 0.15 = 3.375, shown as 3.38, and 22.50 × 1.15
    // = 25.875, shown as 25.88.
    for (const char* fila : {"10 | CAFE | 12.50 | 1.88 | 14.38", "30 | REFRESCO | 22.50 | 3.38 | 25.88"})
        EXPECT_TRUE(filas.contains(QLatin1String(fila))) << fila << "\n" << filas.join(QLatin1Char('\n')).toStdString();
    const QStringList paginas = imprime(w, QStringLiteral("medio.pdf"));
    ASSERT_EQ(paginas.size(), 1);
    // The printed text is matched with \s+, because the spacing that pdftotext gives between
    // columns varies.
    for (const char* fila : {"CAFE\\s+12\\.50\\s+1\\.88\\s+14\\.38", "REFRESCO\\s+22\\.50\\s+3\\.38\\s+25\\.88"})
        EXPECT_TRUE(paginas.first().contains(QRegularExpression(QLatin1String(fila)))) << fila << paginas.first().toStdString();
}

TEST_F(ListaPrecios, PrintsTheTitledHeaderOnceWithTheStandardFooter)
{
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    busca(w, QStringLiteral("TODAS"));
    // The page is printed once before the preview round trip, so the second print checks that the
    // header was not added twice.
    QStringList paginas = imprime(w, QStringLiteral("primera.pdf"));
    ASSERT_EQ(paginas.size(), 1) << "pdftotext (poppler-utils) read nothing";
    // Each click(21) toggles the preview, as the two assertions that follow show.
    ASSERT_TRUE(click(21));
    EXPECT_TRUE(w->pila()->isPreviewShown());
    ASSERT_TRUE(click(21));
    EXPECT_FALSE(w->pila()->isPreviewShown());
    paginas = imprime(w, QStringLiteral("segunda.pdf"));
    ASSERT_EQ(paginas.size(), 1);
    const QString& pagina = paginas.first();
    // The company line must appear exactly once on the second printed page.
    EXPECT_EQ(pagina.count(QStringLiteral("ZORVA VEREDUDA")), 1) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("LISTA DE PRECIOS")));
    // The footer carries the fixture's clock and the page count.
    EXPECT_TRUE(pagina.contains(QStringLiteral("15/marzo/2024 12:00:00 página 1 de 1"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("HAMBURGUESA")));
}

// A list long enough to widen the row numbers' column paints nothing outside its window: around
// it, the document area reads as it did before the search.
TEST_F(ListaPrecios, ALongListPaintsNothingOutsideItsWindow)
{
    db.execute(QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1000 UNION ALL SELECT I+1 FROM N WHERE I<1999)"
        " INSERT INTO Producto (ID_Producto, Nombre_Completo, Estado, ID_Categoria) SELECT I, 'P'||I, 'A', 1 FROM N;"
        "INSERT INTO PreciosXMenu (ID_Menu, ID_Producto, Precio) SELECT 1, ID_Producto, 12.5 FROM Producto WHERE ID_Producto>=1000"));
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    // The report lives inside an MDI subwindow, whose area is compared before and after the
    // search.
    auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(marco, nullptr);
    QMdiArea* area = marco->mdiArea();
    // A fixed window size and subwindow position make both captures cover the same geometry.
    area->window()->resize(1200, 800);
    marco->move(20, 20);
    QApplication::processEvents();
    // The capture grabs the whole top-level window from the screen. Paint that spills over
    // neighbouring widgets shows up, which a grab of the widget alone would miss.
    const auto captura = [area] { return area->screen()->grabWindow(area->window()->winId()).toImage(); };
    const QImage antes = captura();
    // `ventana` is the subwindow's rectangle and `documentos` the MDI viewport's, both in
    // top-level window coordinates.
    const QRect ventana(marco->mapTo(area->window(), QPoint(0, 0)), marco->size());
    const QRect documentos(area->viewport()->mapTo(area->window(), QPoint(0, 0)), area->viewport()->size());

    // The search must return the 1000 added rows plus the five from the data set.
    ASSERT_EQ(busca(w, QStringLiteral("TODAS")).size(), 1005);
    QApplication::processEvents();
    const QImage despues = captura();
    ASSERT_EQ(despues.size(), antes.size());
    // The subwindow must not have moved, or the excluded rectangle would no longer match it.
    ASSERT_EQ(QRect(marco->mapTo(area->window(), QPoint(0, 0)), marco->size()), ventana);
    QRect cambiada;
    // Every pixel of the document area outside the subwindow is compared, and `cambiada` grows to
    // the bounding box of all pixels that changed.
    for (int y = documentos.top(); y <= documentos.bottom(); ++y)
        for (int x = documentos.left(); x <= documentos.right(); ++x)
            if (!ventana.contains(x, y) && despues.pixel(x, y) != antes.pixel(x, y))
                cambiada |= QRect(x, y, 1, 1);
    EXPECT_TRUE(cambiada.isEmpty()) << "painted at " << cambiada.x() << "," << cambiada.y() << " " << cambiada.width()
                                    << "x" << cambiada.height() << ", the window at " << ventana.x() << "," << ventana.y()
                                    << " " << ventana.width() << "x" << ventana.height();
    // The column titles are still painted in place.
    QHeaderView* titulos = w->rejilla()->table()->horizontalHeader();
    // This point lies near the right end of the header, at half its height. It must match the
    // header's own rendering, which proves the titles were repainted in place.
    const QPoint enTitulos = titulos->mapTo(area->window(), QPoint(titulos->width() - 2, titulos->height() / 2));
    EXPECT_EQ(despues.pixelColor(enTitulos), titulos->grab().toImage().pixelColor(titulos->width() - 2, titulos->height() / 2));
}

TEST_F(ListaPrecios, WithoutAMenuTheGridEmpties)
{
    // With no menu rows, the menu combo opens with no selection.
    db.execute(QStringLiteral("DELETE FROM Menu"));
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CmbMenu->currentIndex(), -1);
    // Three rows are put in first, so the empty result shows that the search cleared the grid.
    w->rejilla()->setRowCount(3);
    busca(w, QStringLiteral("TODAS"));
    EXPECT_EQ(w->rejilla()->rowCount(), 0);
    // An empty menu list is not reported as an error.
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ListaPrecios, AFailedSearchIsReportedLeavesNoTableAndTheNextOneRuns)
{
    RepListadePrecios* w = abreLista();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(busca(w, QStringLiteral("TODAS")).isEmpty());
    // Renaming the table makes the report's query fail.
    db.execute(QStringLiteral("ALTER TABLE PreciosXMenu RENAME TO PreciosGuardados"));
    // The rows of the last search go with the failed one.
    EXPECT_TRUE(busca(w, QStringLiteral("TODAS")).isEmpty());
    // The failure is reported in exactly one critical box, whose text starts with the report's
    // error sentence.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_TRUE(boxes.boxes().first().text.startsWith(QStringLiteral("No fue posible generar el informe.")));
    // After the failure, no temporary table is left, the button is enabled again and no override
    // cursor remains.
    EXPECT_TRUE(tablasTemporales().isEmpty());
    EXPECT_TRUE(w->botonBuscar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The table is restored so the next search can succeed.
    db.execute(QStringLiteral("ALTER TABLE PreciosGuardados RENAME TO PreciosXMenu"));
    // A table of the same name left on the connection does not stop the search either.
    g_ClsAdo().conexion().execute(QStringLiteral("CREATE TEMP TABLE \"#Tmp_Precios\" (x)"));
    boxes.clear();
    // The search still returns the five rows, and afterwards not even the table created here
    // remains.
    EXPECT_EQ(busca(w, QStringLiteral("TODAS")).size(), 5);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(tablasTemporales().isEmpty());
}

} // namespace
