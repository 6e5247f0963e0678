/*
 * Extends the data-entry window with what catalog forms share: a key column and the way new keys
 * are made, required fields checked in order, code and lookup pairs of a combo and a box, and
 * detail grids with the tables their rows live in. The grids follow the record. A signal from the
 * field binder refills them, starting an edit switches them to New or Modify, and accepting or
 * cancelling returns them to Browse. Saving a record saves each grid under the record's key;
 * deleting it removes the rows in the declared tables and in the grids' tables.
 */
#include "catalog/catalog_window.h"
#include "catalog/lookup_pair.h"
#include "foundation/database/cls_ado.h"
#include "foundation/forms/controls.h"
#include "platform/ui/text_gate.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

CatalogWindow::CatalogWindow(QWidget* parent) : DataEntryWindow(parent)
{
    // The grids follow every move of the current record: navigation, the find dialog, a new empty
    // row, a cancel, the row left current by a delete; not the rebinding inside a save.
    connect(&Enlace(), &FieldBinder::rowShown, this, [this] {
        // m_guardando is true only while BotonAceptar runs the base save, and BotonAceptar refills
        // the grids itself afterwards.
        if (!m_guardando)
            llenaDetalles();
    });
}

CatalogWindow::~CatalogWindow() = default;

void CatalogWindow::setCatalogo(const QString& tabla, const QString& columnaLlave, KeyForm forma,
                                const QString& mensajeLlaveRepetida)
{
    setTabla(tabla, columnaLlave, mensajeLlaveRepetida);
    // Llave_Nueva reads this form when a new record needs its key.
    m_formaLlave = forma;
}

void CatalogWindow::agregaRequerido(QWidget* control, const QString& palabra)
{
    // Checked in the order added. The word completes the message shown when the field is empty.
    m_requeridos.append({control, palabra});
}

CodePair* CatalogWindow::agregaParCodigo(QComboBox* combo, QLineEdit* caja, const QList<Codigo>& codigos)
{
    // The window is its Qt parent, but it is kept in no list, so refreshLists never reaches it.
    return new CodePair(combo, caja, codigos, this);
}

LookupPair* CatalogWindow::agregaParBusqueda(QComboBox* combo, QLineEdit* caja, const QString& consulta,
                                             const QString& ninguno)
{
    auto* par = new LookupPair(combo, caja, consulta, ninguno, this);
    m_pares.append(par);
    return par;
}

DetailGrid* CatalogWindow::agregaDetalle(grid::Grid* grid)
{
    auto* detalle = new DetailGrid(grid, this);
    m_detalles.append(detalle);
    return detalle;
}

void CatalogWindow::agregaTablaDetalle(const QString& tabla, const QString& columna)
{
    m_tablasDetalle.append({tabla, columna});
}

void CatalogWindow::Form_Load()
{
    // A box is as wide as the longest text it takes, up to 40 characters; longer texts scroll.
    for (QLineEdit* caja : findChildren<QLineEdit*>()) {
        const int largo = ui::textLimit(caja);
        if (largo == 0)
            continue;
        // A box with a limit of 10 gets a width of 10 letters, and one with a limit of 60 gets 40.
        // A box with no limit keeps its width.
        forms::setWidthInLetters(caja, qMin(largo, 40));
    }
    DataEntryWindow::Form_Load();
    modoDetalles(DetailGrid::Mode::Browse);
}

QString CatalogWindow::llave() const
{
    return forms::text(cajaLlave()).trimmed();
}

void CatalogWindow::llenaDetalles()
{
    // With no record the key is empty, which the grids take as having no key, so they show no
    // rows.
    const QString clave = hayRegistro() ? llave() : QString();
    for (DetailGrid* detalle : m_detalles)
        detalle->fill(clave);
}

void CatalogWindow::modoDetalles(DetailGrid::Mode modo)
{
    for (DetailGrid* detalle : m_detalles)
        detalle->setMode(modo);
}

void CatalogWindow::BotonNuevoModificar(bool PbNuevo)
{
    const bool yaEditaba = Formas().Edicion();
    DataEntryWindow::BotonNuevoModificar(PbNuevo);
    // Only the step from browsing into editing switches the grids; a press while already editing
    // leaves them as they are.
    if (!yaEditaba && Formas().Edicion())
        modoDetalles(PbNuevo ? DetailGrid::Mode::New : DetailGrid::Mode::Modify);
}

void CatalogWindow::BotonAceptar()
{
    if (!Formas().Edicion())
        return;
    // A grid whose entry cannot be finished stops the save before the record is written.
    for (DetailGrid* detalle : m_detalles)
        if (!detalle->finishEditing())
            return;
    {
        QScopedValueRollback<bool> guardando(m_guardando, true);
        DataEntryWindow::BotonAceptar();
    }
    // If the window is still editing after the base save, the save did not complete; the grids
    // then stay editable with their rows as typed.
    if (Formas().Edicion())
        return;
    modoDetalles(DetailGrid::Mode::Browse);
    llenaDetalles();
}

void CatalogWindow::BotonCancelar()
{
    if (!Formas().Edicion())
        return;
    // Rebinding the record has filled the grids again.
    DataEntryWindow::BotonCancelar();
    modoDetalles(DetailGrid::Mode::Browse);
}

DetailGrid* CatalogWindow::detalleConMenu() const
{
    // The first grid with a popup menu receives SpreadNuevo and SpreadBorrar; with no such grid,
    // both do nothing.
    for (DetailGrid* detalle : m_detalles)
        if (detalle->hasPopupMenu())
            return detalle;
    return nullptr;
}

void CatalogWindow::SpreadNuevo()
{
    if (DetailGrid* detalle = detalleConMenu())
        detalle->insertRow();
}

void CatalogWindow::SpreadBorrar()
{
    if (DetailGrid* detalle = detalleConMenu())
        detalle->deleteRow();
}

bool CatalogWindow::Campos_Completos()
{
    if (m_requeridos.isEmpty())
        return DataEntryWindow::Campos_Completos();
    for (const Requerido& r : m_requeridos) {
        auto* combo = qobject_cast<QComboBox*>(r.control);
        const QString texto = combo ? combo->currentText() : forms::text(r.control);
        // Whitespace counts as empty. Only the first missing field is reported, revealed and
        // focused.
        if (!texto.trimmed().isEmpty())
            continue;
        forms::revealField(r.control);
        ui::msgBox(QStringLiteral("Falta el campo de ") + r.palabra, ui::Exclamation);
        forms::focusField(r.control);
        return false;
    }
    return true;
}

// The grids' lists are read again only while browsing: an edit keeps the rows as typed.
void CatalogWindow::refreshLists()
{
    for (LookupPair* par : std::as_const(m_pares))
        if (par)
            par->actualiza();
    if (Formas().Edicion())
        return;
    for (DetailGrid* detalle : std::as_const(m_detalles))
        detalle->refreshLists();
}

void CatalogWindow::Llave_Nueva()
{
    // KeyForm::C leaves the key for the user to type; any other form fills the key box from
    // nextKey for this table and key column.
    if (m_formaLlave == KeyForm::C)
        return;
    forms::setText(cajaLlave(), nextKey(m_formaLlave, tabla(), columnaLlave()));
}

bool CatalogWindow::Guarda_Detalle()
{
    const QString clave = llave();
    // Stops at the first grid that fails to save. bNuevo tells each grid whether the record is
    // new.
    for (DetailGrid* detalle : m_detalles)
        if (!detalle->save(clave, bNuevo()))
            return false;
    return true;
}

bool CatalogWindow::Borra_Detalle()
{
    const QString clave = llave();
    // A key that is not a whole number has no detail rows to delete, so the delete carries on.
    if (!DetailGrid::isKey(clave))
        return true;
    // The declared tables, then the tables of the detail grids.
    QList<TablaDetalle> tablas = m_tablasDetalle;
    for (const DetailGrid* detalle : m_detalles) {
        // Matching ignores case and also covers the tables already appended, so a table named by
        // several grids, or declared as PRECIOS and used as Precios, is deleted only once.
        const bool declarada = std::any_of(tablas.cbegin(), tablas.cend(), [detalle](const TablaDetalle& t) {
            return t.tabla.compare(detalle->table(), Qt::CaseInsensitive) == 0;
        });
        if (!detalle->table().isEmpty() && !declarada)
            tablas.append({detalle->table(), detalle->recordKeyField()});
    }
    adodb::Recordset ninguno;
    for (const TablaDetalle& t : tablas) {
        // An empty column means the catalog's own key column. The condition is column=key, with
        // the key already checked above to be a whole number.
        const QString columna = t.columna.isEmpty() ? columnaLlave() : t.columna;
        if (!g_ClsAdo().Borrar(ninguno, t.tabla, QVariant(), columna + QLatin1Char('=') + clave, false))
            return false;
    }
    return true;
}
