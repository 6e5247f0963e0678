#include "mainwindow/espera_base.h"

#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace {

// A lock given back within this time is not worth a window.
constexpr int kMuestraTrasMs = 500;
constexpr int kAnchoMinimo = 460;

} // namespace

EsperaBase::EsperaBase(adodb::Connection conexion)
    : m_conexion(std::move(conexion))
{
    m_conexion.setLockWait([this](int esperadoMs) { return espera(esperadoMs); });
}

EsperaBase::~EsperaBase()
{
    m_conexion.setLockWait({});
    delete m_ventana;
}

void EsperaBase::muestra()
{
    m_ventana = new QProgressDialog;
    m_ventana->setObjectName(QStringLiteral("frmEsperaBase"));
    m_ventana->setWindowTitle(ui::applicationTitle());
    m_ventana->setWindowModality(Qt::ApplicationModal);
    m_ventana->setCancelButtonText(QStringLiteral("Cancelar"));
    // The label counts the seconds; a percentage of a time-out says nothing.
    auto* barra = new QProgressBar(m_ventana);
    barra->setTextVisible(false);
    m_ventana->setBar(barra);
    m_ventana->setRange(0, m_conexion.commandTimeout());
    m_ventana->setAutoReset(false);
    m_ventana->setAutoClose(false);
    m_ventana->setMinimumDuration(0);
    QObject::connect(m_ventana, &QProgressDialog::canceled, [this] { m_cancelada = true; });
}

bool EsperaBase::espera(int esperadoMs)
{
    if (m_cancelada)
        return false;
    if (esperadoMs < kMuestraTrasMs)
        return true;
    if (!m_ventana)
        muestra();
    const int segundos = esperadoMs / 1000;
    m_ventana->setLabelText(QStringLiteral("La base de datos %1 está en uso por otro proceso.\n"
                                           "Esperando a que quede libre (%2 de %3 segundos)...")
                                .arg(m_conexion.filePath())
                                .arg(segundos)
                                .arg(m_conexion.commandTimeout()));
    m_ventana->setValue(segundos);
    // Of a fixed size, fitted to its text: a resizable window gets the window manager's resize
    // handle, an empty strip under "Cancelar".
    m_ventana->setFixedSize(m_ventana->sizeHint().expandedTo(QSize(kAnchoMinimo, 0)));
    if (!m_ventana->isVisible())
        m_ventana->show();
    // Only this window takes input meanwhile: nothing else may use the connection that waits.
    QCoreApplication::processEvents();
    return !m_cancelada;
}
