/*
 * Helpers for opening a detail window from a report: reading a key from a cell text, showing the
 * window in the main window's MDI area or on its own, and reporting a failure in a critical
 * message box.
 */
#include "tickets/drill_down.h"

#include "foundation/forms/main_window_services.h"
#include "platform/ui/msgbox.h"
#include "reports/rep_ventana.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace drilldown {

// Surrounding blanks are trimmed; an empty or non-numeric text gives nullopt.
std::optional<qint32> entero(const QString& texto)
{
    bool ok = false;
    const qint32 n = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

void abre(QWidget* ventana)
{
    // The window deletes itself on close, whether it is shown in a frame or alone.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    MainWindowServices* principal = mainWindow();
    if (principal && principal->mdiArea()) {
        QMdiSubWindow* marco = principal->mdiArea()->addSubWindow(ventana);
        // The frame is deleted on close too, so closing the window leaves no empty frame behind.
        marco->setAttribute(Qt::WA_DeleteOnClose);
        // A fixed border, no minimize or maximize button.
        marco->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        marco->show();
        principal->mdiArea()->setActiveSubWindow(marco);
        // Activated over a maximized window, the area maximizes it: it opens normal, as designed.
        if (auto* reporte = qobject_cast<RepVentana*>(ventana))
            reporte->muestraNormal();
    } else {
        // Without a main window or MDI area, the window opens as a top-level window.
        ventana->show();
    }
}

void fallo(const QString& descripcion)
{
    ui::msgBox(QStringLiteral("No fue posible abrir el detalle.\n\n") + descripcion, ui::Critical);
}

} // namespace drilldown
