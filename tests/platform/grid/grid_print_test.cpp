/*
 * Tests how a grid prints: to PDF files read back with pdftotext and pdfinfo, in the preview that
 * takes the grid's place, and in header and footer texts laid out by the page composer. The
 * fixture fills one 200-row grid and fixes the application clock, so the footer date of every
 * print is known in advance. Each print test first applies settings the way the dialog does, then
 * prints with GridPrinter to a letter-size PDF in a temporary directory and checks the text of
 * each page. The preview tests build a GridStack, toggle its preview and drive its PageView with
 * scrolls, wheel events and keys.
 */
#include "platform/clock/clock.h"
#include "platform/grid/abort_box.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_preview.h"
#include "platform/grid/grid_printer.h"
#include "platform/grid/grid_stack.h"
#include "platform/grid/page_composer.h"
#include "platform/grid/page_view.h"
#include "tests/support/text_recorder.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using grid::Grid;
using grid::PrintResult;

namespace {

// The fixed clock's date and time as the footer prints them; each page is expected to add " N de
// M" after it.
const QString kFooterDate = QString::fromUtf8("05/julio/2021 14:03:22 página");

// A 200-row grid of products, printed to PDF files with the clock fixed at 5 July 2021 14:03:22.
class GridPrint : public ::testing::Test {
protected:
    // Row 0 takes the column headings; rows 1 to 200 get a key, a zero-padded name such as P-007,
    // and a price of r * 1.5, so row 200 prints as $300.00.
    void SetUp() override
    {
        // Set before any print so that every footer carries the date in kFooterDate.
        appclock::setNow(QDateTime(QDate(2021, 7, 5), QTime(14, 3, 22)));
        ASSERT_TRUE(dir.isValid());
        g.setColumnCount(3);
        g.setRowCount(200);
        g.setText(0, 1, QStringLiteral("Clave"));
        g.setText(0, 2, QStringLiteral("Nombre"));
        g.setText(0, 3, QStringLiteral("Precio"));
        g.setColumnFormat(1, grid::CellFormat::integer());
        g.setColumnFormat(3, grid::CellFormat::currency());
        g.setColumnWidth(2, 24);
        for (int r = 1; r <= 200; ++r) {
            g.setValue(r, 1, r);
            g.setText(r, 2, QStringLiteral("P-%1").arg(r, 3, 10, QLatin1Char('0')));
            g.setValue(r, 3, r * 1.5);
        }
    }
    // Without the reset, later tests would still read the fixed clock.
    void TearDown() override { appclock::reset(); }

    // The settings as the filter dialog applies them before every print and preview.
    void applyDialogSettings(grid::Orientation orientation = grid::Orientation::Portrait)
    {
        // Applied again before each print or preview, because the tests check that repeating it
        // adds no second title line.
        grid::PrintSettings settings = grid::standardPrintSettings();
        settings.setMargins(100);
        settings.orientation = orientation;
        g.setPrintSettings(settings);
    }

    QString pdfPath(const QString& name) const { return dir.filePath(name); }

    // A high-resolution letter-size PDF printer that writes into the temporary directory; the
    // caller owns it.
    std::unique_ptr<QPrinter> pdfPrinter(const QString& name) const
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setOutputFileName(pdfPath(name));
        return printer;
    }

    static QString runTool(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        // A 30-second timeout or a non-zero exit both give an empty string, so a missing tool
        // shows up as empty text rather than as a crash.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The text of each page, as pdftotext reads it.
    QStringList pages(const QString& name) const
    {
        const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath(name),
                                                                    QStringLiteral("-")});
        // pdftotext ends each page with a form feed, so the split leaves one empty piece after the
        // last page; it is dropped. An empty output becomes an empty list, which the ASSERT below
        // reports.
        QStringList out = text.split(QLatin1Char('\f'));
        if (!out.isEmpty() && out.last().trimmed().isEmpty())
            out.removeLast();
        return out;
    }

    QTemporaryDir dir;
    Grid g;
};

TEST_F(GridPrint, EveryPageCarriesTitleColumnHeadersAndFooter)
{
    // Printing twice, and previewing in between, must not add a second title line.
    applyDialogSettings();
    auto first = pdfPrinter(QStringLiteral("first.pdf"));
    // A first print and a preview come before the print that is checked, so any title line they
    // added would show as a count of 2.
    ASSERT_EQ(grid::GridPrinter(g).print(*first), PrintResult::Printed);
    grid::GridPreview preview;
    applyDialogSettings();
    preview.attach(&g);
    applyDialogSettings();
    auto printer = pdfPrinter(QStringLiteral("grid.pdf"));
    grid::GridPrinter gridPrinter(g);
    ASSERT_EQ(gridPrinter.print(*printer), PrintResult::Printed);

    const QStringList text = pages(QStringLiteral("grid.pdf"));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    const int count = int(text.size());
    EXPECT_GT(count, 1);
    // The number of pages pdftotext finds must match what GridPrinter says it printed.
    EXPECT_EQ(count, gridPrinter.pageCount());
    for (int p = 0; p < count; ++p) {
        const QString& page = text.at(p);
        EXPECT_EQ(page.count(QStringLiteral("ZORVA VEREDUDA")), 1) << "page " << p + 1;
        // For example, page 2 of 7 must contain the footer prefix followed by " 2 de 7".
        EXPECT_TRUE(page.contains(kFooterDate + QStringLiteral(" %1 de %2").arg(p + 1).arg(count)))
            << "page " << p + 1 << ":\n" << page.toStdString();
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Clave\\s+Nombre\\s+Precio"))))
            << "page " << p + 1;
    }
    // Every row once, in order.
    const QString all = text.join(QString());
    // at is the position of the last name found; each name must be found at or after it. If P-005
    // is at 900, then P-006 found at 400 fails, and a name not found gives -1, which also fails.
    int at = 0;
    for (int r = 1; r <= 200; ++r) {
        const QString name = QStringLiteral("P-%1").arg(r, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(name), 1) << name.toStdString();
        const int found = int(all.indexOf(name, at));
        EXPECT_GT(found, at - 1) << name.toStdString();
        at = qMax(at, found);
    }
    EXPECT_TRUE(all.contains(QStringLiteral("$300.00")));
}

TEST_F(GridPrint, HiddenRowsAndColumnsAreNotPrinted)
{
    applyDialogSettings();
    // Cutting the grid to 3 rows leaves P-001 and P-003 visible once row 2 is hidden.
    g.setRowCount(3);
    g.setRowHidden(2, true);
    g.setColumnHidden(3, true);
    auto printer = pdfPrinter(QStringLiteral("hidden.pdf"));
    ASSERT_EQ(grid::GridPrinter(g).print(*printer), PrintResult::Printed);
    const QString page = pages(QStringLiteral("hidden.pdf")).join(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("P-001")));
    EXPECT_FALSE(page.contains(QStringLiteral("P-002")));
    EXPECT_FALSE(page.contains(QStringLiteral("Precio")));
    EXPECT_TRUE(page.contains(kFooterDate + QStringLiteral(" 1 de 1")));
}

TEST_F(GridPrint, AnEmptyGridPrintsOnePage)
{
    applyDialogSettings();
    // With no rows at all, the page still carries the column headings and the footer.
    g.setRowCount(0);
    auto printer = pdfPrinter(QStringLiteral("empty.pdf"));
    ASSERT_EQ(grid::GridPrinter(g).print(*printer), PrintResult::Printed);
    const QStringList text = pages(QStringLiteral("empty.pdf"));
    ASSERT_EQ(text.size(), 1);
    EXPECT_TRUE(text.first().contains(kFooterDate + QStringLiteral(" 1 de 1")));
    EXPECT_TRUE(text.first().contains(QStringLiteral("Clave")));
}

TEST_F(GridPrint, HorizontalIsLandscapeAndMarginsAreTwips)
{
    grid::PrintSettings settings = grid::standardPrintSettings();
    settings.orientation = grid::Orientation::Landscape;
    // Margins are given in twips, 20 per point: 1440 twips is 72 points (one inch) and 720 twips
    // is 36 points, as the checks against the printer's page layout show.
    settings.marginLeft = 1440;
    settings.marginTop = 720;
    g.setPrintSettings(settings);
    auto printer = pdfPrinter(QStringLiteral("landscape.pdf"));
    ASSERT_EQ(grid::GridPrinter(g).print(*printer), PrintResult::Printed);
    const QMarginsF margins = printer->pageLayout().margins(QPageLayout::Point);
    EXPECT_DOUBLE_EQ(margins.left(), 72.0);
    EXPECT_DOUBLE_EQ(margins.top(), 36.0);
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdfPath(QStringLiteral("landscape.pdf"))});
    // Letter is 612 by 792 points, so a landscape page reports width and height swapped.
    EXPECT_TRUE(info.contains(QStringLiteral("792 x 612 pts"))) << info.toStdString();
}

TEST_F(GridPrint, CancelInTheAbortBoxStopsThePrint)
{
    applyDialogSettings();
    auto printer = pdfPrinter(QStringLiteral("cancelled.pdf"));
    grid::GridPrinter gridPrinter(g);
    QString shownText;
    int lastPage = 0;
    // Runs after each printed page while the abort box is showing; clicking Cancel on page 2 must
    // end the print before page 3 and make print return Cancelled.
    QObject::connect(&gridPrinter, &grid::GridPrinter::pagePrinted, [&](int page, int) {
        lastPage = page;
        grid::AbortBox* box = gridPrinter.abortBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        shownText = box->findChild<QLabel*>()->text();
        if (page == 2)
            QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(gridPrinter.print(*printer), PrintResult::Cancelled);
    EXPECT_EQ(shownText, QStringLiteral("Imprimiendo - Presionar Cancel para salir"));
    EXPECT_EQ(lastPage, 2);
    EXPECT_GT(gridPrinter.pageCount(), 2);
    // A cancelled print leaves no partial file, and the abort box is gone afterwards.
    EXPECT_FALSE(QFile::exists(pdfPath(QStringLiteral("cancelled.pdf"))));
    EXPECT_EQ(gridPrinter.abortBox(), nullptr);
}

TEST_F(GridPrint, PreviewStandsInThePlaceOfTheGrid)
{
    grid::GridStack stack;
    Grid* shown = stack.grid();
    shown->setColumnCount(1);
    shown->setRowCount(150);
    for (int r = 1; r <= 150; ++r)
        shown->setValue(r, 1, r);
    shown->setPrintSettings(grid::standardPrintSettings());
    stack.show();
    // No printer is made (and no print system asked) until the preview is wanted.
    EXPECT_EQ(stack.preview()->view(), nullptr);
    EXPECT_TRUE(stack.togglePreview());
    EXPECT_EQ(stack.currentWidget(), stack.preview());
    EXPECT_GT(stack.preview()->pageCount(), 1);
    // The second toggle returns false and puts the grid back as the current widget.
    EXPECT_FALSE(stack.togglePreview());
    EXPECT_EQ(stack.currentWidget(), shown);
}

// The preview paints its pages from the grid as they come into sight: it has as many as the
// print-out, shows the page it is scrolled to, and follows the grid when rows go while it shows.
TEST_F(GridPrint, ThePreviewShowsThePrintOutsPagesAndFollowsTheGrid)
{
    grid::GridStack stack;
    Grid* g = stack.grid();
    g->setColumnCount(2);
    g->setRowCount(600);
    for (int r = 1; r <= 600; ++r)
        g->setText(r, 1, QStringLiteral("Renglon %1").arg(r));
    g->setPrintSettings(grid::standardPrintSettings());
    stack.resize(600, 500);
    stack.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
    stack.togglePreview();
    // The view is created by the toggle above, so it can only be read after it.
    grid::PageView* view = stack.preview()->view();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath(QStringLiteral("preview.pdf")));
    grid::GridPrinter gridPrinter(*g);
    ASSERT_EQ(gridPrinter.print(printer), grid::PrintResult::Printed);
    // 600 rows give more than five pages, and the preview must have exactly as many as the printed
    // copy.
    EXPECT_GT(view->pageCount(), 5);
    EXPECT_EQ(view->pageCount(), gridPrinter.pageCount());

    // The last page shows: white paper with dark print on it.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_EQ(view->currentPage(), view->pageCount());
    const QImage shown = view->viewport()->grab().toImage();
    int paper = 0, ink = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            paper += c == Qt::white;
            ink += c.lightness() < 100;
        }
    }
    // More than a tenth of the viewport must be pure white paper, and more than 50 pixels must
    // have a lightness below 100, i.e. printed text.
    EXPECT_GT(paper, shown.width() * shown.height() / 10);
    EXPECT_GT(ink, 50);

    // Cutting the grid to 10 rows while the preview shows must shrink it to one page once events
    // are processed.
    g->setRowCount(10);
    QApplication::processEvents();
    EXPECT_EQ(view->pageCount(), 1);
}

TEST_F(GridPrint, ThePreviewFitsTheWidthAndZoomsWithCtrlAndTheWheelOrPlusAndMinus)
{
    grid::GridStack stack;
    stack.grid()->setColumnCount(1);
    stack.grid()->setRowCount(3);
    stack.grid()->setPrintSettings(grid::standardPrintSettings());
    stack.resize(700, 500);
    stack.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
    stack.togglePreview();
    grid::PageView* view = stack.preview()->view();
    // The preview opens fitted to the width of its viewport; the zoom factor read next is the
    // fitted one.
    EXPECT_EQ(view->zoomMode(), grid::PageView::ZoomMode::FitToWidth);
    QWidget* pages = view->viewport();

    const qreal fitted = view->zoomFactor();
    // Sends one wheel notch (an angle delta of 120, negative to scroll down) straight to the
    // viewport at (50, 50), with the given modifiers.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(50, 50);
        QWheelEvent event(at, pages->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pages, &event);
    };
    wheel(120, Qt::ControlModifier);
    const qreal larger = view->zoomFactor();
    EXPECT_GT(larger, fitted);
    // Without Ctrl the wheel only scrolls, so the zoom stays at the enlarged value.
    wheel(-120, Qt::NoModifier);  // a plain wheel scrolls
    EXPECT_EQ(view->zoomFactor(), larger);
    wheel(-120, Qt::ControlModifier);
    EXPECT_LT(view->zoomFactor(), larger);

    // Key clicks go to the focused viewport, so focus must be set before Ctrl+Plus and Ctrl+Minus.
    pages->setFocus();
    const qreal before = view->zoomFactor();
    QTest::keyClick(pages, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(view->zoomFactor(), before);
    QTest::keyClick(pages, Qt::Key_Minus, Qt::ControlModifier);
    // Minus twice after one plus, so the zoom must end below where it started.
    QTest::keyClick(pages, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(view->zoomFactor(), before);
}

// A header line's left, centred and right parts print apart on a portrait A4 page; parts that would
// meet take lines of their own, in that order, and the table starts below them all.
TEST(PrintHeaderLines, PartsThatWouldMeetTakeLinesOfTheirOwn)
{
    struct Case {
        QString header;
        QString first;
        QString second;
        bool apart;
    };
    // The doubled slashes in the header are expected to print as single slashes, as the expected
    // first texts show.
    const QString periodo = QStringLiteral(" Periodo 01//03//2024 - 02//03//2024");
    // Each case gives a header, the two texts it should print, and whether they must sit on
    // separate lines. The first two cases are a short and a long name before the same period and
    // title; the last two split their text with /r into a first and a second part.
    const QList<Case> cases{
        {QStringLiteral("Ana") + periodo + grid::titleCode(), QStringLiteral("Ana Periodo 01/03/2024 - 02/03/2024"),
         QStringLiteral("ZORVA VEREDUDA"), false},
        {QStringLiteral("Hernández Ruiz Ana María") + periodo + grid::titleCode(),
         QStringLiteral("Hernández Ruiz Ana María Periodo 01/03/2024 - 02/03/2024"), QStringLiteral("ZORVA VEREDUDA"), true},
        {QStringLiteral("Sucursal Centro/rImpreso por ADMIN"), QStringLiteral("Sucursal Centro"),
         QStringLiteral("Impreso por ADMIN"), false},
        {QStringLiteral("Sucursal Centro Histórico de la Ciudad de Guadalajara, Jalisco, México/rImpreso por el ADMINISTRADOR GENERAL DE LA CASA MATRIZ"),
         QStringLiteral("Sucursal Centro Histórico de la Ciudad de Guadalajara, Jalisco, México"),
         QStringLiteral("Impreso por el ADMINISTRADOR GENERAL DE LA CASA MATRIZ"), true},
    };
    // An A4 page at 1200 dots per inch, less 300 pixels (a quarter inch) in each dimension.
    const QSize hoja = QPageSize(QPageSize::A4).sizePixels(1200) - QSize(300, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        Grid g;
        g.setColumnCount(1);
        g.setRowCount(1);
        g.setText(1, 1, QStringLiteral("tabla"));
        // Default settings except for the header under test.
        grid::PrintSettings settings;
        settings.header = c.header;
        grid::PageComposer composer(g, settings);
        TextRecorder pagina(hoja, 1200);
        // The layout must be computed for the page size before paintPage can place anything on
        // page 1.
        composer.layout(pagina, hoja);
        QPainter painter(&pagina);
        composer.paintPage(painter, 1);
        painter.end();
        EXPECT_TRUE(pagina.faults().isEmpty()) << pagina.faults().join(QLatin1Char('\n')).toStdString();
        const QList<TextRecorder::Text> first = pagina.find(c.first);
        const QList<TextRecorder::Text> second = pagina.find(c.second);
        const QList<TextRecorder::Text> tabla = pagina.find(QStringLiteral("tabla"));
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(second.size(), 1);
        ASSERT_EQ(tabla.size(), 1);
        // Parts printed apart must have the first part's bottom at or above the second's top.
        // Parts that fit must share a line, with centres within a quarter of the first text's
        // height.
        if (c.apart)
            EXPECT_LE(first.first().bounds.bottom(), second.first().bounds.top());
        else
            EXPECT_NEAR(first.first().bounds.center().y(), second.first().bounds.center().y(), first.first().bounds.height() / 4);
        // The table's text must start below whichever header part ends lower.
        EXPECT_GE(tabla.first().bounds.top(), qMax(first.first().bounds.bottom(), second.first().bounds.bottom()));
    }
}

TEST(PrintSettings, StandardTextsAndHeaders)
{
    // The footer puts the date and time in front of the page markers, with the slashes of the date
    // doubled.
    EXPECT_EQ(grid::standardFooter(QDateTime(QDate(2021, 7, 5), QTime(14, 3, 22))),
              QString::fromUtf8("/r05//julio//2021 14:03:22 página /p de /pc"));
    EXPECT_EQ(grid::companyLineHeader(), "/c/fb1ZORVA VEREDUDA/fb0");
    EXPECT_EQ(grid::companyLineHeader(QStringLiteral("/lDiseño")), QString::fromUtf8("/lDiseño/c/fb1ZORVA VEREDUDA/fb0"));
    EXPECT_EQ(grid::titledHeader(QStringLiteral("Ventas")),
              "/c/fb1ZORVA VEREDUDA/fb0/n/n/c/fz\"18\"/fb1Ventas/fb0/n");
    // standardPrintSettings reads the clock when it is called, so its footer starts with the time
    // set just before the call, and the reset right after does not change it.
    appclock::setNow(QDateTime(QDate(2022, 12, 31), QTime(23, 59, 1)));
    const grid::PrintSettings settings = grid::standardPrintSettings(QStringLiteral("X"));
    appclock::reset();
    EXPECT_EQ(settings.abortText, "Imprimiendo - Presionar Cancel para salir");
    EXPECT_EQ(settings.header, "X/c/fb1ZORVA VEREDUDA/fb0");
    EXPECT_TRUE(settings.footer.startsWith(QStringLiteral("/r31//diciembre//2022 23:59:01")));
}

} // namespace
