#include "platform/grid/grid.h"
#include "platform/grid/grid_preview.h"
#include "platform/grid/grid_stack.h"
#include "platform/grid/print_job.h"
#include "platform/grid/queue_print.h"
#include "platform/printsystem/cups_print_system.h"
#include "platform/ui/msgbox.h"
#include "tests/support/private_cups.h"
#include "tests/support/scripted_print_system.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using grid::PrintResult;
using printsystem::Fate;

namespace {

// A small grid in a window captioned "Reporte de ventas", whose print settings say portrait,
// printed through a scripted queue "OFICINA" set up landscape, as a print dialog may leave it.
class GridQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window.setWindowTitle(QStringLiteral("Reporte de ventas"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(holder = new QWidget);
        g = new grid::Grid(holder);
        g->setColumnCount(2);
        g->setRowCount(3);
        g->setText(0, 1, QStringLiteral("Producto"));
        for (int r = 1; r <= 3; ++r)
            g->setText(r, 1, QStringLiteral("P-%1").arg(r));
        grid::PrintSettings settings = grid::standardPrintSettings();
        settings.orientation = grid::Orientation::Portrait;
        settings.abortText.clear();
        g->setPrintSettings(settings);
        impresion.addQueue(QStringLiteral("OFICINA"));
        grid::setPrintFailureLog([this](const QString& text) { log << text; });
    }
    void TearDown() override { grid::setPrintFailureLog({}); }

    grid::QueueJob job() const
    {
        grid::QueueJob j;
        j.queue = QStringLiteral("OFICINA");
        j.title = grid::windowCaption(*g);
        j.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
        j.options = {qMakePair(QByteArray("landscape"), QByteArray())};
        return j;
    }
    QString pdfInfo(const QByteArray& pdf)
    {
        QFile file(dir.filePath(QStringLiteral("job.pdf")));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(pdf);
        file.close();
        QProcess tool;
        tool.start(QStringLiteral("pdfinfo"), {file.fileName()});
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    QTemporaryDir dir;
    QWidget window;
    QWidget* holder = nullptr;
    grid::Grid* g = nullptr;
    ScriptedPrintSystem impresion;
    ui::ScriptedAnswerer boxes;
    QStringList log;
};

TEST_F(GridQueue, TheJobIsTitledWithTheCaptionAndKeepsTheChosenOrientation)
{
    ASSERT_EQ(grid::printToQueue(*g, job()), PrintResult::Printed);
    ASSERT_EQ(impresion.jobs.size(), 1);
    const ScriptedPrintSystem::Job& sent = impresion.jobs.first();
    EXPECT_EQ(sent.queue, QStringLiteral("OFICINA"));
    EXPECT_EQ(sent.title, QStringLiteral("Reporte de ventas"));
    EXPECT_EQ(sent.options, job().options);
    const QString info = pdfInfo(sent.pdf);
    EXPECT_TRUE(info.contains(QStringLiteral("792 x 612 pts"))) << info.toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Printed to a file the same way, the document carries the caption too.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("archivo.pdf")));
    ASSERT_EQ(g->print(&pdf), PrintResult::Printed);
    QFile file(pdf.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = pdfInfo(file.readAll());
    EXPECT_TRUE(written.contains(QRegularExpression(QStringLiteral("Title: +Reporte de ventas\\n")))) << written.toStdString();
}

TEST_F(GridQueue, ARefusedOrUnansweredJobFailsAndAHeldOneIsSaid)
{
    struct Case {
        const char* name;
        printsystem::JobFate fate;
        PrintResult result;
        int icon;
        QString text;
    };
    const QList<Case> cases{
        {"refused", {Fate::Refused, 0, QStringLiteral("sin papel")}, PrintResult::Failed, ui::Critical,
         QStringLiteral("La impresora OFICINA no aceptó el trabajo: sin papel")},
        {"no answer", {Fate::NoAnswer, 0, QString()}, PrintResult::Failed, ui::Critical,
         QStringLiteral("El sistema de impresión no respondió en 5 segundos: no se pudo imprimir en la impresora OFICINA")},
        {"held", {Fate::Held, 0, QStringLiteral("sin papel")}, PrintResult::Printed, ui::Exclamation,
         QStringLiteral("La impresora OFICINA está detenida: sin papel. El trabajo espera en su cola y se imprimirá cuando la impresora se reanude.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        log.clear();
        impresion.fate = c.fate;
        EXPECT_EQ(grid::printToQueue(*g, job()), c.result);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().text, c.text);
        EXPECT_EQ(boxes.boxes().first().icon(), c.icon);
        EXPECT_EQ(log, c.result == PrintResult::Failed ? QStringList{c.text} : QStringList());
    }
}

// Answers the modal dialogs a print opens, as a user would: a print dialog is accepted with the
// printer it offers, or cancelled; a file dialog is given the file. Each dialog met is recorded.
class DialogAnswerer : public QObject {
public:
    DialogAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::look);
        m_timer.start(20);
    }
    bool active = true;
    bool acceptPrintDialog = false;
    QString pdfFile;
    QStringList met;

private:
    void look()
    {
        if (!active)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            met << QStringLiteral("impresion");
            acceptPrintDialog ? print->accept() : print->reject();
        } else if (auto* file = qobject_cast<QFileDialog*>(modal)) {
            met << file->objectName();
            file->selectFile(pdfFile);
            QMetaObject::invokeMethod(file, "accept");
        }
    }
    QTimer m_timer;
};

// The grid printed and previewed with this machine's print system being a cupsd of the test's own,
// asked with a wait of one second.
class GridOnRealCups : public GridQueue {
protected:
    void SetUp() override
    {
        GridQueue::SetUp();
        SKIP_WITHOUT_CUPS(cups);
        ASSERT_TRUE(cups.addQueue(QStringLiteral("OFICINA"), PrivateCups::Queue::Accepting, true))
            << cups.unavailable().toStdString();
    }
    QString text(const QString& pdf)
    {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    PrivateCups cups;
    printsystem::CupsPrintSystem quick{QString(), 1000};
    printsystem::ScopedPrintSystem real{quick};
    DialogAnswerer dialogs;
};

// Qt's printers and print dialog ask the print system for its printers, each question waiting a
// minute: a hung print system must never be asked, and the print-out can still go to a PDF file.
TEST_F(GridOnRealCups, AHungPrintSystemIsSaidAndThePrintOutCanGoToAPdfFile)
{
    cups.hang();
    boxes.answer(ui::No);
    EXPECT_EQ(g->print(), PrintResult::Cancelled);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text,
              QStringLiteral("El sistema de impresión no respondió en 5 segundos: sus impresoras no están disponibles "
                             "ahora.\n\n¿Desea guardar la impresión en un archivo PDF?"));
    EXPECT_EQ(boxes.boxes().first().style, ui::YesNo | ui::Exclamation);
    EXPECT_TRUE(dialogs.met.isEmpty());

    boxes.answer(ui::Yes);
    dialogs.pdfFile = dir.filePath(QStringLiteral("ventas.pdf"));
    EXPECT_EQ(g->print(), PrintResult::Printed);
    EXPECT_EQ(dialogs.met, QStringList{QStringLiteral("dlgGuardarPdf")});
    EXPECT_TRUE(text(dialogs.pdfFile).contains(QStringLiteral("P-3")));
    QFile written(dialogs.pdfFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The grid's own page set-up: portrait.
    const QString info = pdfInfo(written.readAll());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +[0-9.]+ x [0-9.]+ pts \\((A4|letter)\\)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Reporte de ventas\\n")))) << info.toStdString();

    // The preview needs no printer of the print system at all.
    grid::GridStack stack;
    stack.grid()->setColumnCount(1);
    stack.grid()->setRowCount(80);
    stack.grid()->setText(80, 1, QStringLiteral("fin"));
    stack.togglePreview();
    EXPECT_GT(stack.preview()->pageCount(), 1);
}

// The print system stops answering while the print dialog is open: the user's Enter, or his
// choosing another printer, closes the dialog within the wait instead of freezing the program.
TEST_F(GridOnRealCups, APrintSystemThatHangsWhileThePrintDialogIsOpenIsSaid)
{
    ASSERT_TRUE(cups.addQueue(QStringLiteral("BARRA"), PrivateCups::Queue::Accepting));
    dialogs.active = false;
    struct Case {
        const char* name;
        std::function<void(QPrintDialog*)> act;
    };
    const QList<Case> cases{
        {"Enter", [](QPrintDialog* d) { QTest::keyClick(d, Qt::Key_Return); }},
        {"another printer",
         [](QPrintDialog* d) {
             QComboBox* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
             ASSERT_TRUE(printers);
             QTest::keyClick(printers, Qt::Key_Down);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cups.resume();
        boxes.clear();
        boxes.answer(ui::No);
        bool acted = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!print || acted)
                return;
            acted = true;
            cups.hang();
            c.act(print);
        });
        user.start(20);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(g->print(), PrintResult::Cancelled);
        EXPECT_TRUE(acted);
        EXPECT_LT(clock.elapsed(), 10000);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.boxes().first().text.startsWith(QStringLiteral("El sistema de impresión no respondió")))
            << boxes.boxes().first().text.toStdString();
    }
    cups.resume();
}

TEST_F(GridOnRealCups, WithThePrintSystemGoneThePrintDialogOpensAtOnce)
{
    cups.end();
    EXPECT_EQ(g->print(), PrintResult::Cancelled);
    EXPECT_EQ(dialogs.met, QStringList{QStringLiteral("impresion")});
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The printer the print dialog offers first (the print system's default) takes the job; what
// became of it is said.
TEST_F(GridOnRealCups, AQueueChosenInThePrintDialogTakesTheJobAndItsFateIsSaid)
{
    struct Case {
        QString queue;
        PrivateCups::Queue kind;
        PrintResult result;
        QString box;
    };
    const QList<Case> cases{
        {QStringLiteral("OFICINA"), PrivateCups::Queue::Accepting, PrintResult::Printed, QString()},
        {QStringLiteral("CAJA"), PrivateCups::Queue::Stopped, PrintResult::Printed,
         QStringLiteral("La impresora CAJA está detenida: sin papel. El trabajo espera en su cola y se imprimirá "
                        "cuando la impresora se reanude.")},
        {QStringLiteral("BARRA"), PrivateCups::Queue::Refusing, PrintResult::Failed,
         QStringLiteral("La impresora BARRA no aceptó el trabajo")},
    };
    dialogs.acceptPrintDialog = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        boxes.clear();
        dialogs.met.clear();
        if (c.kind != PrivateCups::Queue::Accepting) {
            ASSERT_TRUE(cups.addQueue(c.queue, c.kind, true)) << cups.unavailable().toStdString();
        }
        EXPECT_EQ(g->print(), c.result);
        EXPECT_EQ(dialogs.met, QStringList{QStringLiteral("impresion")});
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_TRUE(boxes.boxes().first().text.startsWith(c.box)) << boxes.boxes().first().text.toStdString();
        }
    }
}

} // namespace
