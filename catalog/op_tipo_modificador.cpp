/*
 * Edits the modifier types: a key, a name, a state picked from a combo and a price. The combo
 * shows the words from estados(), and a hidden text box bound to Estado_Modificador holds the
 * one-letter code that is stored. agregaParCodigo ties the two together. Deleting a type also
 * reaches its rows in TiposXGrupo_Modificadores. Before a save, Campos_Completos runs the base
 * checks first and then the checks on the price.
 */
#include "catalog/op_tipo_modificador.h"
#include "catalog/msk_precio.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/design.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

const QList<Codigo>& OpTipoModificador::estados()
{
    // The stored codes are the first letters A, S and D, the same letters the filter's CASE turns
    // back into words. The list is built once on the first call and shared by every window.
    static const QList<Codigo> lista = CodePair::primeraLetra(
        {QStringLiteral("Activo"), QStringLiteral("Suspendido"), QStringLiteral("Descontinuado")});
    return lista;
}

OpTipoModificador::OpTipoModificador(QWidget* parent) : CatalogWindow(parent)
{
    setObjectName(QStringLiteral("OpTipoModificador"));
    setWindowTitle(QStringLiteral("Modificadores"));
    setCatalogo(QStringLiteral("Tipo_Modificador"), QStringLiteral("ID_Tipo_Modificador"), KeyForm::B,
                QStringLiteral("Ya existe el nombre del modificador"));

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtId = forms::textBox(Frame1, QStringLiteral("txtId"), QStringLiteral("ID_Tipo_Modificador"));
    forms::keyBoxStyle(txtId);
    txtId->setToolTip(QStringLiteral("Identificador del modificador"));
    TxtNombre = forms::textBox(Frame1, QStringLiteral("TxtNombre"), QStringLiteral("Nombre_Tipo_Modificador"),
                               QStringLiteral("NoVacioMayusculas"), 25);
    CmbEstado = new QComboBox(Frame1);
    CmbEstado->setObjectName(QStringLiteral("CmbEstado"));
    forms::setTag(CmbEstado, QStringLiteral("NoVacio"));
    // The hidden, disabled box carries the stored letter, so the user only ever sees and changes
    // the combo.
    TxtEstado = forms::textBox(Frame1, QStringLiteral("TxtEstado"), QStringLiteral("Estado_Modificador"));
    TxtEstado->setEnabled(false);
    TxtEstado->hide();
    mskPrecio = new MskPrecio(Frame1);
    mskPrecio->setObjectName(QStringLiteral("MskPrecio"));
    forms::setDataField(mskPrecio, QStringLiteral("Precio_Tipo_Modificador"));

    // The price's caption names no control: find does not search prices.
    auto* Label4 = new QLabel(QStringLiteral("Precio:"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setBuddy(mskPrecio);
    auto* filas = new QFormLayout(Frame1);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label1"), QStringLiteral("Id Tipo:"), txtId), txtId);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label2"), QStringLiteral("Nombre:"), TxtNombre), TxtNombre);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label3"), QStringLiteral("Estado:"), CmbEstado), CmbEstado);
    filas->addRow(Label4, mskPrecio);
    (new QVBoxLayout(this))->addWidget(Frame1);

    setTabOrder(TxtNombre, CmbEstado);
    setTabOrder(CmbEstado, mskPrecio);
    setTabOrder(mskPrecio, txtId);
    setPrimerCampo(TxtNombre);

    agregaParCodigo(CmbEstado, TxtEstado, estados());
    agregaRequerido(TxtNombre, QStringLiteral("Nombre"));
    agregaRequerido(CmbEstado, QStringLiteral("Estado"));
    // Memberships of a deleted modifier would pass to a later modifier given the same key.
    agregaTablaDetalle(QStringLiteral("TiposXGrupo_Modificadores"), QStringLiteral("ID_Tipo_Modificador"));

    agregaColumnaFiltro(QStringLiteral("Id Modificador"), QStringLiteral("ID_Tipo_Modificador"),
                        QStringLiteral("ID_Tipo_Modificador"));
    agregaColumnaFiltro(QStringLiteral("Nombre"), QStringLiteral("Nombre_Tipo_Modificador"),
                        QStringLiteral("Nombre_Tipo_Modificador"));
    // The filter shows the full word instead of the letter, and the alias keeps the result under
    // the column's own name.
    agregaColumnaFiltro(QStringLiteral("Estado"),
                        QStringLiteral("CASE Estado_Modificador WHEN 'A' THEN 'Activo' WHEN 'S' THEN 'Suspendido' "
                                       "WHEN 'D' THEN 'Descontinuado' END AS Estado_Modificador"),
                        QStringLiteral("Estado_Modificador"));
    agregaColumnaFiltro(QStringLiteral("Precio"), QStringLiteral("Precio_Tipo_Modificador"),
                        QStringLiteral("Precio_Tipo_Modificador"));

    Form_Load();
}

// Name and state first, then the price: present, within its length and a number, so that what
// reaches the column is the amount shown.
bool OpTipoModificador::Campos_Completos()
{
    if (!CatalogWindow::Campos_Completos())
        return false;
    // The checks run in order, and only the first failure is reported. An empty price fails first,
    // then an over-long one (rechazaLargo gives its own message), then one with a decimal comma,
    // then anything that is not a number. For example, "1,50" is reported for its comma, not as a
    // non-number.
    if (mskPrecio->plainValue().isEmpty())
        ui::msgBox(QStringLiteral("Falta el campo de Precio"), ui::Exclamation);
    else if (!mskPrecio->largoValido())
        mskPrecio->rechazaLargo();
    else if (mskPrecio->conComaDecimal())
        ui::msgBox(QStringLiteral("El valor ") + mskPrecio->plainValue()
                       + QStringLiteral(" de Precio no es un número: el punto separa los decimales y la coma solo los miles"),
                   ui::Exclamation, windowTitle());
    else if (!mskPrecio->esNumero())
        ui::msgBox(QStringLiteral("El campo de Precio debe ser un número"), ui::Exclamation, windowTitle());
    else
        return true;
    // Every failed check ends here, so the focus goes back to the price.
    mskPrecio->setFocus(Qt::OtherFocusReason);
    return false;
}
