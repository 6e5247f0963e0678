/*
 * Builds the print dialog's widgets from a printer list, a starting page layout and a suggested
 * PDF path, and turns their state back into a PrintChoice. The last entry of the printer combo is
 * the PDF entry, so toFile compares the current index with the last one, and showPrinterChoice
 * enables the file or the copies controls to match. accept checks the file name and asks before
 * replacing an existing file, while browse only fills the name in. choice starts from the layout
 * it was given and overrides only the paper size and the orientation.
 */
#include "platform/grid/print_dialog.h"

#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace grid {

namespace {

// This entry is added after every listed printer, and toFile relies on it being last.
QString pdfEntry()
{
    return QStringLiteral("Imprimir a archivo (PDF)");
}

// Sets the object name and returns the same widget, so that creating and naming fit in one
// expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* labelFor(const QString& text, QWidget* buddy)
{
    // The label's mnemonic moves focus to the buddy widget.
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

PrintDialog::PrintDialog(const printsystem::PrinterList& printers, const QPageLayout& layout, const QString& pdfFile,
                         QWidget* parent)
    : QDialog(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("dlgImprimir"));
    setWindowTitle(QStringLiteral("Imprimir"));

    m_printers = named(new QComboBox, "printers");
    m_printers->addItems(printers.names);
    m_printers->addItem(pdfEntry());
    // indexOf gives -1 when the default printer is not listed, and then the first entry is picked;
    // with no printers at all, index 0 is the PDF entry.
    const qsizetype preferred = printers.names.indexOf(printers.defaultName);
    m_printers->setCurrentIndex(preferred >= 0 ? int(preferred) : 0);
    m_file = named(new QLineEdit(pdfFile), "filename");
    m_browse = named(new QToolButton, "fileBrowser");
    m_browse->setText(QStringLiteral("..."));
    auto* printerBox = named(new QGroupBox(QStringLiteral("Impresora")), "printerGroup");
    auto* printerGrid = new QGridLayout(printerBox);
    printerGrid->addWidget(labelFor(QStringLiteral("Nombre:"), m_printers), 0, 0);
    printerGrid->addWidget(m_printers, 0, 1, 1, 2);
    printerGrid->addWidget(labelFor(QStringLiteral("Fichero de salida:"), m_file), 1, 0);
    printerGrid->addWidget(m_file, 1, 1);
    printerGrid->addWidget(m_browse, 1, 2);
    printerGrid->setColumnStretch(1, 1);

    m_copies = named(new QSpinBox, "copies");
    m_copies->setRange(1, 999);
    m_collate = named(new QCheckBox(QStringLiteral("&Intercalar")), "collate");
    m_copiesBox = named(new QGroupBox(QStringLiteral("Copias")), "copiesGroup");
    auto* copiesGrid = new QGridLayout(m_copiesBox);
    copiesGrid->addWidget(labelFor(QStringLiteral("&Número de copias:"), m_copies), 0, 0);
    copiesGrid->addWidget(m_copies, 0, 1);
    copiesGrid->addWidget(m_collate, 1, 0, 1, 2);

    m_all = named(new QRadioButton(QStringLiteral("&Todas")), "printAll");
    m_all->setChecked(true);
    m_range = named(new QRadioButton(QStringLiteral("&Páginas desde")), "printRange");
    m_from = named(new QSpinBox, "from");
    m_to = named(new QSpinBox, "to");
    // Both ends stay disabled until "Páginas desde" is checked, through the toggled connections
    // below.
    for (QSpinBox* page : {m_from, m_to}) {
        page->setRange(1, 99999);
        page->setEnabled(false);
    }
    auto* rangeBox = named(new QGroupBox(QStringLiteral("Rango de impresión")), "rangeGroup");
    auto* rangeGrid = new QGridLayout(rangeBox);
    rangeGrid->addWidget(m_all, 0, 0, 1, 4);
    rangeGrid->addWidget(m_range, 1, 0);
    rangeGrid->addWidget(m_from, 1, 1);
    rangeGrid->addWidget(labelFor(QStringLiteral("&hasta"), m_to), 1, 2);
    rangeGrid->addWidget(m_to, 1, 3);

    m_paper = named(new QComboBox, "paperSize");
    const QList<QPair<QPageSize::PageSizeId, QString>> papers{{QPageSize::Letter, QStringLiteral("Carta")},
                                                               {QPageSize::Legal, QStringLiteral("Oficio")},
                                                               {QPageSize::A4, QStringLiteral("A4")}};
    for (const auto& [id, name] : papers)
        m_paper->addItem(name, int(id));
    const QPageSize::PageSizeId current = layout.pageSize().id();
    // A size missing from the list is added under its own name so that the combo can select it.
    if (m_paper->findData(int(current)) < 0)
        m_paper->addItem(layout.pageSize().name(), int(current));
    // After the line above, findData always finds the current size.
    m_paper->setCurrentIndex(m_paper->findData(int(current)));
    m_portrait = named(new QRadioButton(QStringLiteral("&Vertical")), "portrait");
    m_landscape = named(new QRadioButton(QStringLiteral("&Horizontal")), "landscape");
    (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto* pageBox = named(new QGroupBox(QStringLiteral("Página")), "pageGroup");
    auto* pageGrid = new QGridLayout(pageBox);
    pageGrid->addWidget(labelFor(QStringLiteral("P&apel:"), m_paper), 0, 0);
    pageGrid->addWidget(m_paper, 0, 1, 1, 2);
    pageGrid->addWidget(new QLabel(QStringLiteral("Orientación:")), 1, 0);
    pageGrid->addWidget(m_portrait, 1, 1);
    pageGrid->addWidget(m_landscape, 1, 2);

    auto* buttons = named(new QDialogButtonBox, "buttonBox");
    QPushButton* print = named(buttons->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::AcceptRole), "CmdImprimir");
    named(buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole), "CmdCancelar");
    print->setDefault(true);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_copiesBox);
    middle->addWidget(rangeBox);
    auto* main = new QVBoxLayout(this);
    main->addWidget(printerBox);
    main->addLayout(middle);
    main->addWidget(pageBox);
    main->addWidget(buttons);

    // This connects to the override, so the file checks run before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintDialog::reject);
    connect(m_printers, &QComboBox::currentIndexChanged, this, &PrintDialog::showPrinterChoice);
    connect(m_browse, &QToolButton::clicked, this, &PrintDialog::browse);
    connect(m_range, &QRadioButton::toggled, m_from, &QWidget::setEnabled);
    connect(m_range, &QRadioButton::toggled, m_to, &QWidget::setEnabled);
    // The range never runs backwards: each end pushes the other.
    connect(m_from, &QSpinBox::valueChanged, this, [this](int page) { m_to->setValue(qMax(page, m_to->value())); });
    connect(m_to, &QSpinBox::valueChanged, this, [this](int page) { m_from->setValue(qMin(page, m_from->value())); });
    // Applied once for the starting selection, since no index change has been signalled yet.
    showPrinterChoice();
}

bool PrintDialog::toFile() const
{
    return m_printers->currentIndex() == m_printers->count() - 1;
}

PrintChoice PrintDialog::choice() const
{
    PrintChoice chosen;
    if (toFile())
        chosen.file = QFileInfo(m_file->text().trimmed()).absoluteFilePath();
    else
        chosen.queue = m_printers->currentText();
    chosen.copies = m_copies->value();
    chosen.collate = m_collate->isChecked();
    // With "Todas" checked, both ends stay 0, which means every page.
    if (m_range->isChecked()) {
        chosen.fromPage = m_from->value();
        chosen.toPage = m_to->value();
    }
    chosen.layout = m_layout;
    // The size is rebuilt from the id stored as combo data; the rest of the starting layout, such
    // as its margins, is kept.
    chosen.layout.setPageSize(QPageSize(QPageSize::PageSizeId(m_paper->currentData().toInt())));
    chosen.layout.setOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return chosen;
}

void PrintDialog::accept()
{
    if (toFile()) {
        if (m_file->text().trimmed().isEmpty()) {
            ui::msgBox(QStringLiteral("Escriba el nombre del fichero de salida."), ui::Exclamation);
            m_file->setFocus();
            return;
        }
        // A file already there is replaced only when the user says so, typed or picked alike.
        const QString path = choice().file;
        if (QFileInfo::exists(path)
            && ui::msgBox(QStringLiteral("El archivo ") + path + QStringLiteral(" ya existe.\n¿Desea reemplazarlo?"),
                          ui::YesNo | ui::Exclamation | ui::DefaultButton2)
                != ui::Yes) {
            m_file->setFocus();
            m_file->selectAll();
            return;
        }
    }
    QDialog::accept();
}

// A file has no copies: only the printers make them.
void PrintDialog::showPrinterChoice()
{
    const bool file = toFile();
    m_file->setEnabled(file);
    m_browse->setEnabled(file);
    // The copies group is disabled while the PDF entry is chosen.
    m_copiesBox->setEnabled(!file);
}

void PrintDialog::browse()
{
    QFileDialog dialog(this, QStringLiteral("Guardar la impresión en PDF"), m_file->text(),
                       QStringLiteral("Documentos PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgGuardarPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // "Imprimir" asks before a file is replaced, whichever way its name came.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Only the first selected file is used; a cancelled dialog leaves the name as it was.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_file->setText(dialog.selectedFiles().constFirst());
}

} // namespace grid
