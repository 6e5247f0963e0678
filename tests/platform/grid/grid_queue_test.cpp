/*
 * Tests that printing a grid::Grid sends its page layout, options and window caption to a print
 * queue or a PDF file. It also checks that each outcome from the print system is reported once,
 * through a message box and, for failures, the failure log. GridQueue builds a small grid under a
 * captioned window and pairs it with a scripted print system. GridOnRealCups runs the same grid
 * against a private cupsd. DialogAnswerer polls for the modal dialogs that g->print() opens and
 * answers them, so the blocking print call can return. The resulting PDFs are inspected with
 * pdfinfo, pdftotext and pdftoppm.
 */
#include "platform/grid/grid.h"
#include "platform/grid/grid_preview.h"
#include "platform/grid/grid_stack.h"
#include "platform/grid/print_dialog.h"
#include "platform/grid/print_job.h"
#include "platform/grid/queue_print.h"
#include "platform/printsystem/cups_print_system.h"
#include "platform/ui/msgbox.h"
#include "tests/support/private_cups.h"
#include "tests/support/scripted_print_system.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using grid::PrintResult;
using printsystem::Fate;

namespace {

// A small grid in a window captioned "Reporte de ventas", whose print settings say portrait,
// printed through a scripted queue "OFICINA" set up landscape, as a print dialog may leave it.
class GridQueue : public ::testing::Test {
protected:
    // The grid sits in holder inside window. Its caption therefore comes from window's title,
    // which the tests expect as the job and PDF title.
    void SetUp() override
    {
        // dir receives every PDF that pdfInfo and the tests write, so nothing below works without
        // it.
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
        // Portrait here differs from the landscape layout of job(), so a landscape PDF shows that
        // the queue job's layout won over the grid's own settings.
        grid::PrintSettings settings = grid::standardPrintSettings();
        settings.orientation = grid::Orientation::Portrait;
        settings.abortText.clear();
        g->setPrintSettings(settings);
        impresion.addQueue(QStringLiteral("OFICINA"));
        // The failure log is routed into log so a test can compare what was logged with what a box
        // showed. TearDown resets it to an empty function so the lambda never outlives this
        // fixture.
        grid::setPrintFailureLog([this](const QString& text) { log << text; });
    }
    void TearDown() override { grid::setPrintFailureLog({}); }

    // The job a print dialog would leave: Letter landscape, 10-unit margins and the option
    // landscape=true. It is built afresh on each call, so tests can compare sent.options with
    // job().options.
    grid::QueueJob job() const
    {
        grid::QueueJob j;
        j.queue = QStringLiteral("OFICINA");
        j.title = grid::windowCaption(*g);
        j.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
        j.options = {qMakePair(QByteArray("landscape"), QByteArray("true"))};
        return j;
    }
    // Writes the bytes to job.pdf in dir and returns what pdfinfo printed, waiting up to 30 s. It
    // returns an empty string if the file cannot be written or the tool gives no output. The
    // contains() checks then fail and print that empty text.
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

// Letter landscape is 11 x 8.5 in, which at 72 pt per inch is 792 x 612 pts. That size therefore
// comes from the job, not from the grid's portrait settings.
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
    // A job the queue accepts is expected to show no box at all.
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Printed to a file the same way, the document carries the caption too.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("archivo.pdf")));
    // No dialog answerer runs in this test, so printing to the given QPrinter is expected to
    // finish without opening a modal dialog.
    ASSERT_EQ(g->print(&pdf), PrintResult::Printed);
    QFile file(pdf.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = pdfInfo(file.readAll());
    // The regex requires a newline right after the caption, so a title that merely begins with it
    // does not match.
    EXPECT_TRUE(written.contains(QRegularExpression(QStringLiteral("Title: +Reporte de ventas\\n")))) << written.toStdString();
}

// Each case scripts the fate of the next job. Refused and unanswered jobs are Failed, and their
// box text must also appear in the log. A held job counts as Printed, with an Exclamation box and
// nothing logged.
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
        // Clearing boxes and log before each case makes the single-box and log checks apply to
        // that case alone.
        boxes.clear();
        log.clear();
        impresion.fate = c.fate;
        EXPECT_EQ(grid::printToQueue(*g, job()), c.result);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().text, c.text);
        EXPECT_EQ(boxes.boxes().first().icon(), c.icon);
        // The log must hold exactly the box text when the print failed, and must stay empty
        // otherwise.
        EXPECT_EQ(log, c.result == PrintResult::Failed ? QStringList{c.text} : QStringList());
    }
}

// Answers the modal dialogs a print opens, as a user would: the print dialog is acted on by
// `onPrint` when set, else accepted with the printer it offers, or cancelled; a file dialog is given
// the file. Each dialog met is recorded, and the printers the print dialog offered.
class DialogAnswerer : public QObject {
public:
    // The dialogs are modal and print() does not return until they close. A 20 ms timer, fired
    // from within the dialog's own event loop, is how the answer gets in.
    DialogAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::look);
        m_timer.start(20);
    }
    // While false, look() ignores every dialog.
    bool active = true;
    // Used only when onPrint is unset: true accepts the print dialog with its current choices,
    // false rejects it.
    bool acceptPrintDialog = false;
    std::function<void(grid::PrintDialog*)> onPrint;
    QString pdfFile;
    // One entry per dialog answered: "impresion" for a print dialog, or the file dialog's
    // objectName.
    QStringList met;
    // The printer combo's entries from the most recent print dialog seen; it is cleared on each
    // new one.
    QStringList offered;

private:
    void look()
    {
        if (!active)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* print = qobject_cast<grid::PrintDialog*>(modal)) {
            // onPrint clicks buttons and may open boxes or file dialogs with nested event loops.
            // This timer can fire inside them while the same print dialog is still the active
            // modal widget, and m_busy keeps it from being answered twice.
            if (m_busy)
                return;
            met << QStringLiteral("impresion");
            auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
            offered.clear();
            // If no "printers" combo exists, the null check leaves offered empty.
            for (int i = 0; printers && i < printers->count(); ++i)
                offered << printers->itemText(i);
            if (onPrint) {
                m_busy = true;
                onPrint(print);
                m_busy = false;
            } else {
                acceptPrintDialog ? print->accept() : print->reject();
            }
        } else if (auto* file = qobject_cast<QFileDialog*>(modal)) {
            // The file dialog is given pdfFile and accepted through its accept slot. Its
            // objectName is recorded so a test can tell which file dialog appeared.
            met << file->objectName();
            file->selectFile(pdfFile);
            QMetaObject::invokeMethod(file, "accept");
        }
    }
    QTimer m_timer;
    bool m_busy = false;
};

// Finds a named child widget of type W. It uses EXPECT rather than ASSERT because gtest's ASSERT
// macros only work in functions returning void. A missing widget is therefore reported by name,
// and null is returned.
template <typename W>
W* control(QWidget* dialog, const char* name)
{
    W* found = dialog->findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// What pdfinfo says of the first PDF page, and its pages.
QString pdfPages(const QString& info)
{
    // For "Pages:          2" this returns "2". It returns an empty string when pdfinfo printed no
    // such line.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The PDF's first page drawn at 20 dots to the inch, as a printer would lay ink on it.
QImage renderedPage(const QString& pdf, const QString& folder)
{
    // With -singlefile, pdftoppm writes prefix.png without a page number. The QImage is null if
    // the tool is absent or fails, which the caller asserts against.
    QProcess tool;
    const QString prefix = folder + QStringLiteral("/pagina");
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"),
                                            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                            pdf, prefix});
    tool.waitForFinished(30000);
    return QImage(prefix + QStringLiteral(".png"));
}

// Returns true at the first pixel darker than mid-grey (gray below 128). An all-white page, or a
// null image with no pixels, gives false.
bool hasInk(const QImage& page)
{
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}

// Chosen in the print dialog: the pages, copies, paper and orientation go with the job to a queue,
// and the pages, paper and orientation into a PDF file, which needs no print system at all.
TEST_F(GridQueue, ThePrintDialogsChoicesGoWithTheJobAndIntoTheFile)
{
    // Three hundred rows spread the grid over several pages. That lets the ranges 2–2 and 2–3 pick
    // real pages, while 9–9 falls past the last one.
    g->setRowCount(300);
    for (int r = 1; r <= 300; ++r)
        g->setText(r, 1, QStringLiteral("P-%1").arg(r));
    // With BARRA and OFICINA queued, the dialog lists both queues and then the PDF entry last. So
    // count() - 1 selects file output.
    impresion.addQueue(QStringLiteral("BARRA"));
    impresion.defaultQueue = QStringLiteral("OFICINA");
    DialogAnswerer dialogs;
    int from = 2;
    int to = 2;
    bool toFile = false;
    // The lambda captures from, to and toFile by reference, so the later sections of the test
    // change what the same answer does.
    dialogs.onPrint = [&](grid::PrintDialog* d) {
        auto* printers = control<QComboBox>(d, "printers");
        if (toFile) {
            printers->setCurrentIndex(printers->count() - 1);
            control<QLineEdit>(d, "filename")->setText(dir.filePath(QStringLiteral("salida.pdf")));
        }
        control<QSpinBox>(d, "copies")->setValue(3);
        control<QCheckBox>(d, "collate")->setChecked(true);
        control<QRadioButton>(d, "printRange")->setChecked(true);
        control<QSpinBox>(d, "to")->setValue(to);
        control<QSpinBox>(d, "from")->setValue(from);
        auto* paper = control<QComboBox>(d, "paperSize");
        // "Oficio" is expected to reach the queue as media=Legal and give pages of 1008 x 612 pts,
        // i.e. 14 x 8.5 in landscape.
        paper->setCurrentIndex(paper->findText(QStringLiteral("Oficio")));
        control<QRadioButton>(d, "landscape")->setChecked(true);
        QTest::mouseClick(control<QPushButton>(d, "CmdImprimir"), Qt::LeftButton);
    };

    ASSERT_EQ(g->print(), PrintResult::Printed);
    EXPECT_EQ(dialogs.offered, (QStringList{QStringLiteral("BARRA"), QStringLiteral("OFICINA"),
                                            QStringLiteral("Imprimir a archivo (PDF)")}));
    ASSERT_EQ(impresion.jobs.size(), 1);
    const ScriptedPrintSystem::Job& sent = impresion.jobs.first();
    EXPECT_EQ(sent.queue, QStringLiteral("OFICINA"));
    EXPECT_EQ(sent.title, QStringLiteral("Reporte de ventas"));
    // Each pair must be among the sent options; other options may be present too.
    for (const auto& option : {qMakePair(QByteArray("copies"), QByteArray("3")),
                               qMakePair(QByteArray("Collate"), QByteArray("True")),
                               qMakePair(QByteArray("landscape"), QByteArray("true")),
                               qMakePair(QByteArray("media"), QByteArray("Legal"))})
        EXPECT_TRUE(sent.options.contains(option)) << option.first.constData();
    const QString info = pdfInfo(sent.pdf);
    // A range of 2 to 2 gives a single page.
    EXPECT_EQ(pdfPages(info), QStringLiteral("1")) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("1008 x 612 pts"))) << info.toStdString();

    // To a file the copies are not asked for; pages 2 and 3, landscape on legal paper, and inked.
    impresion.reachAnswer = printsystem::Reach::NoPrintSystem;
    toFile = true;
    to = 3;
    ASSERT_EQ(g->print(), PrintResult::Printed);
    EXPECT_EQ(dialogs.offered, QStringList{QStringLiteral("Imprimir a archivo (PDF)")});
    EXPECT_EQ(impresion.jobs.size(), 1);
    QFile file(dir.filePath(QStringLiteral("salida.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = pdfInfo(file.readAll());
    EXPECT_EQ(pdfPages(written), QStringLiteral("2")) << written.toStdString();
    const QImage page = renderedPage(file.fileName(), dir.path());
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) drew nothing";
    // Legal landscape at 20 dpi: 14 in x 20 = 280 and 8.5 in x 20 = 170 pixels.
    EXPECT_EQ(page.size(), QSize(280, 170));
    EXPECT_TRUE(hasInk(page));

    // A range past the last page prints nothing, and says why.
    from = 9;
    to = 9;
    file.close();
    QFile::remove(file.fileName());
    EXPECT_EQ(g->print(), PrintResult::Cancelled);
    EXPECT_FALSE(QFile::exists(file.fileName()));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes().first().text.contains(QStringLiteral("ninguna está en el rango elegido")));
}

// A PDF file that is already there, typed into the print dialog or picked with "...", is replaced
// only when the user says so; "No" leaves it as it was and the dialog open on its name.
TEST_F(GridQueue, AnExistingPdfFileIsReplacedOnlyWhenTheUserSaysSo)
{
    // keep() writes the old content that a refused replacement must leave in place. It returns
    // false if the write fails, so each pass can assert the file is restored.
    const QString path = dir.filePath(QStringLiteral("ventas.pdf"));
    const auto keep = [&] {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("lo de antes") > 0;
    };
    ASSERT_TRUE(keep());
    // Reads the file back, giving an empty array if it cannot be opened.
    const auto content = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    DialogAnswerer dialogs;
    // The file dialog opens from within the print dialog's answer: a timer of its own answers it.
    QTimer files;
    QObject::connect(&files, &QTimer::timeout, [&] {
        if (auto* file = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            file->selectFile(path);
            QMetaObject::invokeMethod(file, "accept");
        }
    });
    files.start(20);
    bool browse = false;
    bool stillOpen = false;
    // Both modes choose the PDF entry: browse clicks "..." and relies on the files timer to fill
    // in the name. If the dialog stays visible after Imprimir (the user said No), Cancelar closes
    // it so print() can return.
    dialogs.onPrint = [&](grid::PrintDialog* d) {
        auto* printers = control<QComboBox>(d, "printers");
        printers->setCurrentIndex(printers->count() - 1);
        if (browse) {
            QTest::mouseClick(control<QToolButton>(d, "fileBrowser"), Qt::LeftButton);
            EXPECT_EQ(control<QLineEdit>(d, "filename")->text(), path);
        } else {
            control<QLineEdit>(d, "filename")->setText(path);
        }
        QTest::mouseClick(control<QPushButton>(d, "CmdImprimir"), Qt::LeftButton);
        stillOpen = d->isVisible();
        if (stillOpen)
            QTest::mouseClick(control<QPushButton>(d, "CmdCancelar"), Qt::LeftButton);
    };
    // Each pass answers No first: the result is Cancelled, the old content stays and the dialog
    // stays open. It then answers Yes, which replaces the file with a PDF. keep() restores the old
    // content for the next pass.
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked" : "typed");
        browse = picked;
        boxes.clear();
        boxes.answer(ui::No);
        EXPECT_EQ(g->print(), PrintResult::Cancelled);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("El archivo ") + path + QStringLiteral(" ya existe.\n¿Desea reemplazarlo?"));
        // DefaultButton2 makes No the default answer of the replace question.
        EXPECT_EQ(boxes.boxes().first().style, ui::YesNo | ui::Exclamation | ui::DefaultButton2);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(content(), QByteArray("lo de antes"));

        boxes.clear();
        boxes.answer(ui::Yes);
        EXPECT_EQ(g->print(), PrintResult::Printed);
        EXPECT_EQ(boxes.boxes().size(), 1);
        EXPECT_FALSE(stillOpen);
        EXPECT_TRUE(content().startsWith("%PDF"));
        ASSERT_TRUE(keep());
    }
    // Printing to a file never sends a job to a queue.
    EXPECT_TRUE(impresion.jobs.isEmpty());
}

// The grid printed and previewed with this machine's print system being a cupsd of the test's own,
// asked with a wait of one second.
class GridOnRealCups : public GridQueue {
protected:
    // The base set-up runs first so the grid, window and log are ready before OFICINA is added to
    // the private cupsd. The third argument is true for OFICINA here, as for each queue added
    // later in the fate test.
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
    // Members are destroyed in reverse order. dialogs, real and quick therefore go before cups,
    // and the answerer's timer stops first.
    printsystem::CupsPrintSystem quick{QString(), 1000};
    printsystem::ScopedPrintSystem real{quick};
    DialogAnswerer dialogs;
};

// Qt's printers and print dialog ask the print system for its printers, each question waiting a
// minute: a hung print system must never be asked, and the print-out can still go to a PDF file.
TEST_F(GridOnRealCups, AHungPrintSystemIsSaidAndThePrintOutCanGoToAPdfFile)
{
    // With the system hung and the save question answered No, print() returns Cancelled after one
    // box, and no dialog of any kind is opened.
    cups.hang();
    boxes.answer(ui::No);
    EXPECT_EQ(g->print(), PrintResult::Cancelled);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text,
              QStringLiteral("El sistema de impresión no respondió en 5 segundos: sus impresoras no están disponibles "
                             "ahora.\n\n¿Desea guardar la impresión en un archivo PDF?"));
    EXPECT_EQ(boxes.boxes().first().style, ui::YesNo | ui::Exclamation);
    EXPECT_TRUE(dialogs.met.isEmpty());

    // Answering Yes leads to the file dialog named dlgGuardarPdf, which DialogAnswerer fills with
    // pdfFile.
    boxes.answer(ui::Yes);
    dialogs.pdfFile = dir.filePath(QStringLiteral("ventas.pdf"));
    EXPECT_EQ(g->print(), PrintResult::Printed);
    EXPECT_EQ(dialogs.met, QStringList{QStringLiteral("dlgGuardarPdf")});
    // P-3 is the last row, so the whole grid reached the file.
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

// The print system stops answering at any moment while the print dialog is open, its printer list
// open or not: choosing another printer, the keys and Cancelar never wait on it, and a cancel
// offers nothing. Printing on a queue then fails within the wait, said once.
TEST_F(GridOnRealCups, APrintSystemThatHangsWhileThePrintDialogIsOpenNeverHoldsIt)
{
    // The dialog opens on OFICINA, so Key_Up in the open list reaches BARRA, as the first case
    // expects.
    ASSERT_TRUE(cups.addQueue(QStringLiteral("BARRA"), PrivateCups::Queue::Accepting));
    struct Case {
        const char* name;
        std::function<void(grid::PrintDialog*, QComboBox*)> act;
        PrintResult result;
    };
    auto cancel = [](grid::PrintDialog* d) { QTest::mouseClick(control<QPushButton>(d, "CmdCancelar"), Qt::LeftButton); };
    const QList<Case> cases{
        {"list open, another printer picked, Cancelar",
         [&](grid::PrintDialog* d, QComboBox* printers) {
             printers->showPopup();
             cups.hang();
             QTest::keyClick(printers->view(), Qt::Key_Up);
             QTest::keyClick(printers->view(), Qt::Key_Return);
             EXPECT_EQ(printers->currentText(), QStringLiteral("BARRA"));
             cancel(d);
         },
         PrintResult::Cancelled},
        {"keys on the list, then Escape",
         [&](grid::PrintDialog* d, QComboBox* printers) {
             cups.hang();
             printers->setFocus();
             QTest::keyClick(printers, Qt::Key_Down);
             QTest::keyClick(printers, Qt::Key_Up);
             QTest::keyClick(printers, Qt::Key_Up);
             QTest::keyClick(d, Qt::Key_Escape);
         },
         PrintResult::Cancelled},
        {"list open, Cancelar",
         [&](grid::PrintDialog* d, QComboBox* printers) {
             printers->showPopup();
             cups.hang();
             printers->hidePopup();
             cancel(d);
         },
         PrintResult::Cancelled},
        {"Imprimir on a queue",
         [&](grid::PrintDialog* d, QComboBox*) {
             cups.hang();
             QTest::mouseClick(control<QPushButton>(d, "CmdImprimir"), Qt::LeftButton);
         },
         PrintResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // cupsd is resumed before each print so the dialog opens normally. Each case hangs it only
        // from inside the dialog.
        cups.resume();
        boxes.clear();
        dialogs.met.clear();
        QElapsedTimer clock;
        dialogs.onPrint = [&](grid::PrintDialog* d) {
            // The clock starts when the dialog is answered, so only the time spent after the hang
            // is measured.
            clock.start();
            c.act(d, control<QComboBox>(d, "printers"));
        };
        EXPECT_EQ(g->print(), c.result);
        EXPECT_EQ(dialogs.met, QStringList{QStringLiteral("impresion")});
        // A guard against a hang only: the print system's own waits are a minute each.
        EXPECT_LT(clock.elapsed(), 10000);
        if (c.result == PrintResult::Cancelled) {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_TRUE(boxes.boxes().first().text.startsWith(QStringLiteral("El sistema de impresión no respondió")))
                << boxes.boxes().first().text.toStdString();
        }
    }
    // Leaves cupsd answering for the fixture's tear-down.
    cups.resume();
}

TEST_F(GridOnRealCups, WithThePrintSystemGoneThePrintDialogOpensAtOnce)
{
    // With cupsd ended, the dialog still opens and offers only the PDF entry. No onPrint is set
    // and acceptPrintDialog is false, so the answerer rejects it: Cancelled, with no box.
    cups.end();
    EXPECT_EQ(g->print(), PrintResult::Cancelled);
    EXPECT_EQ(dialogs.met, QStringList{QStringLiteral("impresion")});
    EXPECT_EQ(dialogs.offered, QStringList{QStringLiteral("Imprimir a archivo (PDF)")});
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
    // OFICINA comes from SetUp; CAJA (stopped) and BARRA (refusing) are added in their own cases
    // before printing.
    const QList<Case> cases{
        {QStringLiteral("OFICINA"), PrivateCups::Queue::Accepting, PrintResult::Printed, QString()},
        {QStringLiteral("CAJA"), PrivateCups::Queue::Stopped, PrintResult::Printed,
         QStringLiteral("La impresora CAJA está detenida: sin papel. El trabajo espera en su cola y se imprimirá "
                        "cuando la impresora se reanude.")},
        {QStringLiteral("BARRA"), PrivateCups::Queue::Refusing, PrintResult::Failed,
         QStringLiteral("La impresora BARRA no aceptó el trabajo")},
    };
    // The dialog is accepted with whatever printer it shows first.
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
            // Only the start of the text is compared, so the refusal may carry a reason after it.
            EXPECT_TRUE(boxes.boxes().first().text.startsWith(c.box)) << boxes.boxes().first().text.toStdString();
        }
    }
}

} // namespace
