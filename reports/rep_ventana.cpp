/*
 * Base window for the reports. The constructor lays out a selection frame; the subclass
 * constructor then adds its controls with the agrega… methods and its grid with creaRejilla. The
 * search button runs ejecutaBusqueda, which wraps the subclass's buscar with a guard, error
 * handling and a scroll reset. The Ajustes given at construction set the window's size, the print
 * header, margins and border, and how the preview behaves. The window watches its own parent
 * changes and close events: as an MDI subwindow it follows activation to show or hide the shared
 * toolbar buttons and menu items, and it drops its temporary tables when closed.
 */
#include "reports/rep_ventana.h"

#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/frm_busca_emp.h"
#include "foundation/forms/date_box.h"
#include "foundation/forms/main_window_services.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_preview.h"
#include "platform/grid/grid_printer.h"
#include "platform/grid/grid_stack.h"
#include "platform/ui/combo_typing.h"
#include "platform/ui/msgbox.h"
#include "reports/caja_empleados.h"
#include "reports/guarda_busqueda.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// The toolbar buttons of a report window: Cerrar, Vista previa, Imprimir.
constexpr int kBotones[] = {10, 21, 20};
// These menu items are shown and hidden with the toolbar buttons only when Ajustes::itemsArchivo
// is set.
const char* const kItemsArchivo[] = {"mnuArCerrar", "mnuArImprimir", "mnuArcPreview"};

// Design sizes are given in twips: 9156 by 5280 twips become 610 by 352 pixels.
constexpr int kTwipsPorPixel = 15;

} // namespace

RepVentana::RepVentana(const QString& nombre, const Ajustes& ajustes, QWidget* parent)
    : QWidget(parent), m_ajustes(ajustes)
{
    setObjectName(nombre);
    setWindowTitle(ajustes.titulo);
    auto* layout = new QVBoxLayout(this);
    FraSeleccion = new QFrame(this);
    FraSeleccion->setObjectName(QStringLiteral("FraSeleccion"));
    FraSeleccion->setFrameShape(QFrame::StyledPanel);
    m_seleccion = new QGridLayout(FraSeleccion);
    // Column 99 takes all the spare width, so the controls stay packed at the left of the frame.
    m_seleccion->setColumnStretch(99, 1);
    layout->addWidget(FraSeleccion);
    if (ajustes.disenoTwips.isValid())
        resize(ajustes.disenoTwips / kTwipsPorPixel);
    if (ajustes.escCierra) {
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        // The shortcut fires only while the focus is inside this window, so Esc closes the report
        // being used. Inside an MDI frame it closes the frame; otherwise it closes the widget
        // itself.
        esc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(esc, &QShortcut::activated, this, [this] {
            if (m_marco)
                m_marco->close();
            else
                close();
        });
    }
    // The window filters its own events to catch ParentChange and Close; see eventFilter.
    installEventFilter(this);
}

RepVentana::~RepVentana() = default;

// --- Building ------------------------------------------------------------------------------------

void RepVentana::agregaControl(QWidget* control, const QString& etiqueta, int fila)
{
    int columna = 0;
    // Each control goes into the first free column of its row, so controls appear left to right in
    // the order they are added, and a label takes the column just before its control.
    while (m_seleccion->itemAtPosition(fila, columna))
        ++columna;
    if (!etiqueta.isEmpty()) {
        auto* label = new QLabel(etiqueta, FraSeleccion);
        label->setBuddy(control);
        m_seleccion->addWidget(label, fila, columna++);
    }
    control->setParent(FraSeleccion);
    // Dates, buttons and check boxes are never squeezed below what shows their whole text, nor a
    // text box below a list of a few ids.
    if (qobject_cast<DateBox*>(control) || qobject_cast<QCheckBox*>(control))
        control->setMinimumWidth(control->sizeHint().width());
    else if (qobject_cast<QLineEdit*>(control))
        control->setMinimumWidth(control->fontMetrics().horizontalAdvance(QStringLiteral("0000,0000,0000,0000")) + 12);
    else if (auto* boton = qobject_cast<QPushButton*>(control))
        boton->setMinimumWidth(boton->fontMetrics().horizontalAdvance(boton->text()) + 16);
    m_seleccion->addWidget(control, fila, columna);
}

DateBox* RepVentana::agregaFecha(const QString& nombre, const QString& etiqueta, int fila)
{
    // Dates start on today's date. The first date added is the one that gets focus at the first
    // activation.
    auto* fecha = new DateBox(appclock::now().date(), FraSeleccion);
    fecha->setObjectName(nombre);
    agregaControl(fecha, etiqueta, fila);
    if (!m_primeraFecha)
        m_primeraFecha = fecha;
    return fecha;
}

QComboBox* RepVentana::agregaCombo(const QString& nombre, const QString& etiqueta, int fila)
{
    auto* combo = new QComboBox(FraSeleccion);
    combo->setObjectName(nombre);
    combo->setEditable(false);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui::typeToPick(combo);
    agregaControl(combo, etiqueta, fila);
    return combo;
}

CajaEmpleados* RepVentana::agregaEmpleados(const QString& caja, const QString& boton, const QString& etiqueta,
                                           int fila)
{
    auto* texto = new CajaEmpleados(FraSeleccion);
    texto->setObjectName(caja);
    agregaControl(texto, etiqueta, fila);
    auto* puntos = new QPushButton(QStringLiteral("..."), FraSeleccion);
    puntos->setObjectName(boton);
    puntos->setFixedWidth(puntos->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    agregaControl(puntos, QString(), fila);
    // The text box takes whatever the search dialog leaves in sCadena once it closes.
    connect(puntos, &QPushButton::clicked, this, [this, texto] { cmdBuscarEmpleado_Click(texto); });
    return texto;
}

QPushButton* RepVentana::agregaBuscar(const QString& nombre, const QString& texto, int fila)
{
    m_buscar = new QPushButton(texto, FraSeleccion);
    m_buscar->setObjectName(nombre);
    agregaControl(m_buscar, QString(), fila);
    connect(m_buscar, &QPushButton::clicked, this, &RepVentana::ejecutaBusqueda);
    return m_buscar;
}

grid::Grid* RepVentana::creaRejilla(const QString& nombreRejilla, const QString& nombreVista)
{
    // The stack holds the grid and its preview. Added with stretch 1, it takes all the height left
    // under the selection frame.
    m_pila = new grid::GridStack(this);
    m_rejilla = m_pila->grid();
    m_rejilla->setObjectName(nombreRejilla);
    m_pila->preview()->setObjectName(nombreVista);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_pila, 1);
    return m_rejilla;
}

void RepVentana::cmdBuscarEmpleado_Click(CajaEmpleados* caja)
{
    frmBusca_Emp busca(this);
    busca.exec();
    caja->setText(busca.sCadena);
}

// --- The search ----------------------------------------------------------------------------------

void RepVentana::ejecutaBusqueda()
{
    // The report is of the dates its boxes show, read whole, or of none.
    if (m_buscando || !DateBox::readAll(FraSeleccion))
        return;
    // m_buscando keeps a second click from starting a search while one is still running.
    m_buscando = true;
    QString fallo;
    bool fallida = false;
    {
        // The guard and the quiet cell writes live only in this block, so both end before the
        // scroll reset and the error message below.
        GuardaBusqueda guarda(m_buscar, m_tablas);
        // However a report writes its rows, the grid takes them in one step.
        std::optional<grid::QuietCellWrites> llenado;
        if (m_rejilla)
            llenado.emplace(*m_rejilla);
        try {
            buscar();
        } catch (const BusquedaInterrumpida&) {
        } catch (const adodb::ComError& e) {
            // A search stopped by BusquedaInterrumpida ends without a message. A database or
            // standard error is kept, and shown once the grid is released; other exceptions are
            // not caught here.
            fallida = true;
            fallo = e.description();
        } catch (const std::exception& e) {
            fallida = true;
            fallo = QString::fromLocal8Bit(e.what());
        }
    }
    m_buscando = false;
    // A report reads from its title down and from its left: the rows and cells written last must
    // not leave it scrolled to its end.
    if (m_rejilla) {
        m_rejilla->table()->verticalScrollBar()->setValue(0);
        m_rejilla->table()->horizontalScrollBar()->setValue(0);
    }
    // The connection's errors are cleared so that the next failure in consulta reports its own
    // error, since consulta reads the last one in the list.
    if (!g_ClsAdo().conexion().isNull())
        g_ClsAdo().conexion().errors().clear();
    if (fallida)
        ui::msgBox(QStringLiteral("No fue posible generar el informe.\n\n") + fallo, ui::Critical);
}

void RepVentana::ejecuta(const QString& sql)
{
    g_ClsAdo().conexion().execute(sql);
}

adodb::Recordset RepVentana::consulta(const QString& sql)
{
    adodb::Recordset rs;
    // When the query cannot be opened, the connection's last error becomes a ComError, which
    // ejecutaBusqueda catches and shows as a failed report. If no error is recorded, a fixed
    // message is used instead.
    if (!g_ClsAdo().Establece_consulta(rs, sql, 3, 3, 1)) {
        const QList<adodb::Error>& errores = g_ClsAdo().conexion().errors();
        throw adodb::ComError(adodb::err::ProviderSyntax,
                              errores.isEmpty() ? QStringLiteral("La consulta no pudo abrirse.") : errores.last().Description);
    }
    return rs;
}

void RepVentana::recorre(const QString& sql, const std::function<void(const adodb::RowReader&)>& fila)
{
    // Runs the statement with no bound values and calls fila once for each row.
    adodb::PreparedStatement(g_ClsAdo().conexion(), sql).forEachRow({}, fila);
}

void RepVentana::ejecutaProcedimiento(const QString& texto)
{
    // Any result other than 1 ends the search through BusquedaInterrumpida, which ejecutaBusqueda
    // swallows without a message.
    if (g_ClsAdo().dbExecStored(texto).toInt() != 1)
        throw BusquedaInterrumpida();
}

// --- Print-out -----------------------------------------------------------------------------------

QString RepVentana::encabezadoImpresion() const
{
    // Titulado prints tituloImpresion as the header; any other encabezado uses the company line
    // built from encabezadoDiseno.
    return m_ajustes.encabezado == Encabezado::Titulado ? grid::titledHeader(m_ajustes.tituloImpresion)
                                                        : grid::companyLineHeader(m_ajustes.encabezadoDiseno);
}

void RepVentana::preparaImpresion(bool paraVista)
{
    grid::PrintSettings s = m_rejilla->printSettings();
    // For a preview with vistaSoloMargenes, only the left and right margins and the border are
    // set. The header, footer and other settings stay as the grid already had them.
    if (paraVista && m_ajustes.vistaSoloMargenes) {
        s.marginLeft = m_ajustes.vistaSoloMargenes->izquierdo;
        s.marginRight = m_ajustes.vistaSoloMargenes->derecho;
        s.printBorder = m_ajustes.vistaSoloMargenes->borde;
        m_rejilla->setPrintSettings(s);
        return;
    }
    // The abort text is added only for a real print, never for the preview.
    if (m_ajustes.textoAborto && !paraVista)
        s.abortText = grid::abortText();
    s.header = encabezadoImpresion();
    s.footer = grid::standardFooter(appclock::now());
    // Each optional setting changes the grid's value only when it is set. Unset ones keep what the
    // grid already holds, including values left by an earlier print.
    if (m_ajustes.bordeImpresion)
        s.printBorder = *m_ajustes.bordeImpresion;
    if (m_ajustes.margenSuperior)
        s.marginTop = *m_ajustes.margenSuperior;
    if (m_ajustes.margenInferior)
        s.marginBottom = *m_ajustes.margenInferior;
    if (m_ajustes.margenIzquierdo)
        s.marginLeft = *m_ajustes.margenIzquierdo;
    if (m_ajustes.margenDerecho)
        s.marginRight = *m_ajustes.margenDerecho;
    if (m_ajustes.orientacion)
        s.orientation = *m_ajustes.orientacion;
    m_rejilla->setPrintSettings(s);
}

void RepVentana::BotonPreview()
{
    // The same action toggles: when the preview is shown, it returns to the grid.
    if (m_pila->isPreviewShown()) {
        m_pila->showGrid();
        return;
    }
    if (m_ajustes.vistaConAjustes)
        preparaImpresion(true);
    m_pila->togglePreview();
}

void RepVentana::BotonImprimir()
{
    preparaImpresion(false);
    m_rejilla->print(m_printer);
}

// --- Activation ----------------------------------------------------------------------------------

void RepVentana::muestraBotones(bool visible)
{
    MainWindowServices* principal = mainWindow();
    if (!principal)
        return;
    for (const int indice : kBotones)
        if (QAction* boton = principal->toolbarButton(indice))
            boton->setVisible(visible);
    if (m_ajustes.itemsArchivo)
        for (const char* nombre : kItemsArchivo)
            if (QAction* item = principal->menuItem(QLatin1String(nombre)))
                item->setVisible(visible);
}

void RepVentana::Form_Activate()
{
    m_activa = true;
    // A period is typed from its start: the first activation puts the cursor in the first date,
    // wherever the area's own focus handling (a window opened over a maximized one) left it.
    if (!m_enfocada && m_primeraFecha) {
        m_enfocada = true;
        m_primeraFecha->setFocus(Qt::OtherFocusReason);
    }
    muestraBotones(true);
    // With vistaOcultaAlActivar set, coming back to the window always shows the grid, even if a
    // preview was left open.
    if (m_ajustes.vistaOcultaAlActivar && m_pila)
        m_pila->showGrid();
    activaExtras();
}

void RepVentana::Form_Deactivate()
{
    m_activa = false;
    muestraBotones(false);
}

void RepVentana::Form_Unload()
{
    // The buttons are shared by every report window, and only the active window hides them, so
    // closing a report in the background leaves the active report's buttons shown.
    if (m_activa || (m_marco && m_marco->isActiveWindow()))
        muestraBotones(false);
    m_activa = false;
    // The temporary tables named through setTablasTemporales are dropped when the window closes.
    GuardaBusqueda::borraTablas(m_tablas);
}

void RepVentana::siguePadre()
{
    auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Nothing changes while the parent is the same frame. For a new frame, the old frame's
    // connection is removed before the new one is made.
    if (marco == m_marco)
        return;
    if (m_marco)
        disconnect(m_marco, nullptr, this, nullptr);
    m_marco = marco;
    if (!marco)
        return;
    // Activation is read from the frame's state changes: gaining the WindowActive flag calls
    // Form_Activate, losing it calls Form_Deactivate, and any other change calls neither.
    connect(marco, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
        const bool estaba = antes.testFlag(Qt::WindowActive);
        const bool esta = ahora.testFlag(Qt::WindowActive);
        if (!estaba && esta)
            Form_Activate();
        else if (estaba && !esta)
            Form_Deactivate();
    });
}

bool RepVentana::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::ParentChange:
            siguePadre();
            break;
        case QEvent::Close:
            Form_Unload();
            break;
        default:
            break;
        }
    }
    // Returns the base result, so the events still reach the window.
    return QWidget::eventFilter(watched, event);
}

void RepVentana::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show sizes the frame; later shows keep whatever size the user has given it.
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (!m_marco)
        return;
    if (m_ajustes.maximizada) {
        // Restored later (by hand, or because a normal window opened over it), the window comes back
        // at a size worth having, not at the few pixels it was made with.
        if (m_marco->isMaximized())
            m_marco->showNormal();
        // The frame is made normal, sized and only then maximized, so this size is what a later
        // restore comes back to.
        m_marco->resize(tamanoMarcoNormal());
        m_marco->showMaximized();
    } else if (m_ajustes.disenoTwips.isValid()) {
        muestraNormal();
    }
}

void RepVentana::muestraNormal()
{
    if (!m_marco)
        return;
    // The area maximizes a window opened over a maximized one: this one opens normal.
    if (m_marco->isMaximized())
        m_marco->showNormal();
    m_marco->resize(tamanoMarcoNormal());
}

QSize RepVentana::tamanoMarcoNormal() const
{
    // The frame around the window keeps its own title bar and borders.
    const QSize bordes = m_marco->size() - size();
    // Example: with no design size and a viewport of 1200 by 800, three quarters is 900 by 600.
    // With borders of 10 by 30, the content is 890 by 570 and the frame is 900 by 600, unless the
    // layout's minimum is larger.
    QSize contenido = m_ajustes.disenoTwips / kTwipsPorPixel;
    if (!m_ajustes.disenoTwips.isValid()) {
        const QMdiArea* area = m_marco->mdiArea();
        contenido = area ? area->viewport()->size() * 3 / 4 - bordes : sizeHint();
    }
    // The content is never smaller than the layout's minimum, so no selection control is cut off.
    return contenido.expandedTo(layout()->minimumSize()) + bordes;
}
