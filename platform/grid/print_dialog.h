#pragma once

#include "platform/printsystem/print_system.h"

#include <QDialog>
#include <QPageLayout>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace grid {

// What the print dialog chose: a queue of the print system, or a PDF file.
struct PrintChoice {
    QString queue;  // empty when the print-out goes to `file`
    QString file;
    int copies = 1;
    bool collate = false;
    int fromPage = 0;  // 0: every page
    int toPage = 0;
    QPageLayout layout;
};

// The print dialog. Its printers come already listed (read off the interface thread before it
// opens) and nothing in it asks the print system, so that a print system that stops answering
// while it is open never freezes the program: only printing on a queue asks it, within its wait.
// "Imprimir a archivo (PDF)", the last printer, writes "Fichero de salida:" with no print system.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    PrintDialog(const printsystem::PrinterList& printers, const QPageLayout& layout, const QString& pdfFile,
                QWidget* parent = nullptr);

    PrintChoice choice() const;
    bool toFile() const;

    void accept() override;

private:
    void showPrinterChoice();
    void browse();

    QComboBox* m_printers;
    QLineEdit* m_file;
    QToolButton* m_browse;
    QGroupBox* m_copiesBox;
    QSpinBox* m_copies;
    QCheckBox* m_collate;
    QRadioButton* m_all;
    QRadioButton* m_range;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QPageLayout m_layout;
};

} // namespace grid
