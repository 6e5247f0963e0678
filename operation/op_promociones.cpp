/*
 * Builds and runs the catalog window for promotions: a first tab of record fields bound to
 * Promocion columns, and a Detalle tab whose grid holds the promotion's rules from
 * Detalle_Promocion. The constructor registers with the base CatalogWindow the catalog table and
 * key, the required fields, a date-order rule, the detail grid with its fill query, saved fields
 * and group combos, and the filter columns, then calls Form_Load. The overrides act around the
 * base class: BotonNuevoModificar brings the first tab forward, Valores_Nuevos seeds the dates and
 * flag, Campos_Completos adds the date and number checks, and Guarda_Detalle drops blank new rules
 * before the base save.
 */
#include "operation/op_promociones.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/date_box.h"
#include "foundation/forms/design.h"
#include "operation/disenos_operacion.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using grid::CellFormat;

namespace {

// Grid columns start at 1, so Modif (11) is both the last column and the count given to
// setColumnCount; this order must match the select list of the fill query and the titles array,
// which is indexed c - 1.
enum Columna { IdDetalle = 1, IdPromocion, Minimo, Maximo, Obsequios, Descuento, IdGpoProm, GpoProm, IdGpoObseq,
               GpoObseq, Modif };

// Shared by the rule registered with agregaRegla and the check in Campos_Completos, so both report
// the same text.
const QString kFinalAntesDelInicio = QStringLiteral("La fecha final no puede ser menor a la inicial");

} // namespace

// Built once in a static; the filter column's CASE reads the stored codes M, P and R back as these
// three names, so a change to this list needs the same change there.
const QList<Codigo>& OpPromociones::tipos()
{
    static const QList<Codigo> lista =
        CodePair::primeraLetra({QStringLiteral("Minimo"), QStringLiteral("Porcentaje"), QStringLiteral("Rango")});
    return lista;
}

OpPromociones::OpPromociones(QWidget* parent) : CatalogWindow(parent)
{
    setObjectName(QStringLiteral("OpPromociones"));
    setWindowTitle(QStringLiteral("Promociones"));
    setCatalogo(QStringLiteral("Promocion"), QStringLiteral("ID_Promocion"), KeyForm::C,
                QStringLiteral("Ya existe el nombre de la promoción"));

    sstFolder = new QTabWidget(this);
    // The fields go in this frame and the grid is added afterwards as the Detalle tab, so the
    // overrides below take tab 0 as the one holding the record's fields.
    QGroupBox* Frame1 = disenos::datosGenerales(sstFolder);
    // The code and the dates carry no tag: find searches the key, the name and the numbers.
    const auto sinEtiqueta = [Frame1](const QString& nombre, const QString& texto, QWidget* control) {
        return disenos::etiquetaSinTag(Frame1, nombre, texto, control);
    };

    txtId = forms::textBox(Frame1, QStringLiteral("txtId"), QStringLiteral("ID_Promocion"));
    forms::keyBoxStyle(txtId);
    TxtNombre = forms::textBox(Frame1, QStringLiteral("TxtNombre"), QStringLiteral("Nombre_Promocion"),
                               QStringLiteral("NoVacioMayusculas"), 25);
    cmbTipo = new QComboBox(Frame1);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // The hidden TxtTipo carries Tipo_Promocion; agregaParCodigo below pairs it with cmbTipo
    // through tipos(), the combo being what the user sets.
    TxtTipo = forms::textBox(Frame1, QStringLiteral("TxtTipo"), QStringLiteral("Tipo_Promocion"));
    TxtTipo->hide();
    txtCantidadXMesa = forms::textBox(Frame1, QStringLiteral("txtCantidadXMesa"), QStringLiteral("CantMesa"),
                                      QStringLiteral("NumericoNoSignos"), 4);
    dtpInicio = disenos::selectorFecha(Frame1, QStringLiteral("dtpInicio"), QStringLiteral("Fecha_Inicio_Promocion"));
    // The final date is optional: Campos_Completos checks its order only when it holds a valid
    // date.
    dtpFinal = disenos::selectorFechaOpcional(Frame1, QStringLiteral("dtpFinal"), QStringLiteral("Fecha_Fin_Promocion"));
    chkActivo = forms::checkBox(Frame1, QStringLiteral("chkActivo"), QStringLiteral("Activo"), QStringLiteral("Activo"));

        auto* filas = new QFormLayout(Frame1);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label1"), QStringLiteral("Id Promocion:"), txtId), txtId);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label2"), QStringLiteral("Nombre:"), TxtNombre), TxtNombre);
    filas->addRow(sinEtiqueta(QStringLiteral("Label3"), QStringLiteral("Tipo:"), cmbTipo), cmbTipo);
    filas->addRow(
        forms::label(Frame1, QStringLiteral("Label4"), QStringLiteral("Cant. X Mesa:"), txtCantidadXMesa),
        txtCantidadXMesa);
    filas->addRow(sinEtiqueta(QStringLiteral("Label5"), QStringLiteral("Inicio:"), dtpInicio), dtpInicio);
    filas->addRow(sinEtiqueta(QStringLiteral("Label6"), QStringLiteral("Final:"), dtpFinal), dtpFinal);
    filas->addRow(QString(), chkActivo);
    filas->addRow(TxtTipo);

    sprDetalle = new grid::Grid;
    sprDetalle->setObjectName(QStringLiteral("sprDetalle"));
    sprDetalle->setColumnCount(Modif);
    const char* titulos[] = {"ID_Detalle", "ID_Promocion", "Minimo", "Máximo", "Obsequios", "Descuento",
                             "ID_Gpo_Prom", "Gpo Prom", "ID_Gpo_Obsequios", "Gpo Obseq", "Modif"};
    // Row 0 takes the titles; the rules occupy rows 1 to rowCount, which is how Guarda_Detalle
    // walks them.
    for (int c = IdDetalle; c <= Modif; ++c)
        sprDetalle->setText(0, c, QString::fromUtf8(titulos[c - 1]));
    // Keys and group ids are integer columns hidden below; the user sees and edits only the
    // quantities, the discount and the group names.
    for (int c : {IdDetalle, IdPromocion, IdGpoProm, IdGpoObseq})
        sprDetalle->setColumnFormat(c, CellFormat::integer());
    for (int c : {Minimo, Maximo, Obsequios})
        sprDetalle->setColumnFormat(c, CellFormat::integer(0, 99999));
    sprDetalle->setColumnFormat(Descuento, CellFormat::number(2, 0, 9999999));
    for (int c : {IdDetalle, IdPromocion, IdGpoProm, IdGpoObseq, Modif})
        sprDetalle->setColumnHidden(c, true);
    for (int c : {Minimo, Maximo, Obsequios, Descuento})
        sprDetalle->setColumnWidth(c, 10);
    sprDetalle->setColumnWidth(GpoProm, 25);
    sprDetalle->setColumnWidth(GpoObseq, 25);
    sstFolder->addTab(sprDetalle, QStringLiteral("Detalle"));
    (new QVBoxLayout(this))->addWidget(sstFolder);

    // The tab order runs through the record's fields with the key last, and the name is registered
    // as the first field.
    setTabOrder(TxtNombre, cmbTipo);
    setTabOrder(cmbTipo, txtCantidadXMesa);
    setTabOrder(txtCantidadXMesa, dtpInicio);
    setTabOrder(dtpInicio, dtpFinal);
    setTabOrder(dtpFinal, chkActivo);
    setTabOrder(chkActivo, txtId);
    setPrimerCampo(TxtNombre);

    agregaParCodigo(cmbTipo, TxtTipo, tipos());
    agregaRequerido(TxtNombre, QStringLiteral("Nombre"));
    agregaRequerido(cmbTipo, QStringLiteral("Tipo"));
    agregaRegla(QStringLiteral("date(Fecha_Fin_Promocion) < date(Fecha_Inicio_Promocion)"), kFinalAntesDelInicio,
                dtpInicio);

    DetailGrid* reglas = agregaDetalle(sprDetalle);
    // The hidden Modif column carries each row's state, which Guarda_Detalle reads to find the new
    // rows ("N").
    reglas->setStateColumn(Modif);
    // Every rule of the promotion, with or without its groups, in the grid's column order.
    reglas->setFillQuery(QStringLiteral(
        "SELECT D.ID_Detalle_Promocion,D.ID_Promocion,D.CantMinima,D.CantMaxima,D.CantObsequios,D.Descuento,"
        "D.ID_Grupo_Promocional,P.Nombre_Gpo_Promocional,D.ID_Grupo_Obsequios,O.Nombre_Gpo_Obsequio,'' "
        "FROM Detalle_Promocion D "
        "LEFT JOIN Grupo_Promocional P ON P.ID_Grupo_Promocional=D.ID_Grupo_Promocional "
        "LEFT JOIN Grupo_Obsequios O ON O.ID_Grupo_Obsequio=D.ID_Grupo_Obsequios WHERE D.ID_Promocion="));
    // The rules go with their promotion: left behind they would reach the terminals and hold
    // their groups.
    reglas->setTable(QStringLiteral("Detalle_Promocion"), QStringLiteral("ID_Promocion"));
    // ID_Detalle_Promocion is the rule's key; of the groups only their ids are saved, never the
    // names shown beside them.
    reglas->addField({.name = QStringLiteral("ID_Detalle_Promocion"), .column = IdDetalle, .key = true});
    reglas->addField({.name = QStringLiteral("CantMinima"), .column = Minimo});
    reglas->addField({.name = QStringLiteral("CantMaxima"), .column = Maximo});
    reglas->addField({.name = QStringLiteral("CantObsequios"), .column = Obsequios});
    reglas->addField({.name = QStringLiteral("Descuento"), .column = Descuento});
    reglas->addField({.name = QStringLiteral("ID_Grupo_Promocional"), .column = IdGpoProm});
    reglas->addField({.name = QStringLiteral("ID_Grupo_Obsequios"), .column = IdGpoObseq});
    // Pairs the visible name column with its hidden id column, fed by the id and name of every
    // group in name order.
    reglas->addComboColumn(GpoProm, IdGpoProm,
                           QStringLiteral("SELECT ID_Grupo_Promocional,Nombre_Gpo_Promocional FROM Grupo_Promocional "
                                          "ORDER BY Nombre_Gpo_Promocional"));
    reglas->addComboColumn(GpoObseq, IdGpoObseq,
                           QStringLiteral("SELECT ID_Grupo_Obsequio,Nombre_Gpo_Obsequio FROM Grupo_Obsequios "
                                          "ORDER BY Nombre_Gpo_Obsequio"));
    reglas->sizeToColumns(8);

    // Each filter column gives a caption, the expression selected and the field it reads; the type
    // is shown through the CASE as a name rather than its one-letter code.
    agregaColumnaFiltro(QStringLiteral("Id Promocion"), QStringLiteral("ID_Promocion"), QStringLiteral("ID_Promocion"));
    agregaColumnaFiltro(QStringLiteral("Nombre"), QStringLiteral("Nombre_Promocion"),
                        QStringLiteral("Nombre_Promocion"));
    agregaColumnaFiltro(QStringLiteral("Cant X Mesa"), QStringLiteral("CantMesa"), QStringLiteral("CantMesa"));
    agregaColumnaFiltro(QStringLiteral("Tipo"),
                        QStringLiteral("CASE Tipo_Promocion WHEN 'M' THEN 'Minimo' WHEN 'P' THEN 'Porcentaje' WHEN 'R' "
                                       "THEN 'Rango' END AS Tipo"),
                        QStringLiteral("Tipo_Promocion"));

    // Called last, once every field, rule, detail and filter is registered.
    Form_Load();
}

// An edit starts on the record's fields, whatever tab was shown.
void OpPromociones::BotonNuevoModificar(bool PbNuevo)
{
    // Only when no edit is under way; during one, the tab the user is on is left as it is.
    if (!Formas().Edicion())
        sstFolder->setCurrentIndex(0);
    CatalogWindow::BotonNuevoModificar(PbNuevo);
}

// A new promotion runs today only until its dates are set; it is switched on by hand.
void OpPromociones::Valores_Nuevos()
{
    const QDate hoy = appclock::now().date();
    dtpInicio->setDate(hoy);
    // Both dates equal, so the order check passes on an untouched new record.
    dtpFinal->setDate(hoy);
    chkActivo->setChecked(false);
}

bool OpPromociones::Campos_Completos()
{
    // The tab shown is kept to bring it back; the first tab is shown before the checks so a
    // message's focus lands on a visible field.
    const int pestana = sstFolder->currentIndex();
    sstFolder->setCurrentIndex(0);
    if (!CatalogWindow::Campos_Completos())
        return false;
    // An invalid final date is the empty optional date and passes; only a set final date earlier
    // than the start fails.
    if (dtpFinal->date().isValid() && dtpFinal->date() < dtpInicio->date()) {
        ui::msgBox(kFinalAntesDelInicio, ui::Exclamation);
        dtpInicio->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!Numeros_Validos())
        return false;
    // Restored only on success: every failing return above leaves the first tab shown with the
    // offending field.
    sstFolder->setCurrentIndex(pestana);
    return true;
}

// A rule appended with Insert and left with every cell empty is no rule: stored, it would reach the
// terminals as a rule of nothing.
bool OpPromociones::Guarda_Detalle()
{
    // The one detail registered in the constructor.
    DetailGrid* reglas = detalles().at(0);
    // Bottom up, so deleting a row does not shift the rows still to be visited; row 0 holds the
    // titles and is never looked at.
    for (int row = sprDetalle->rowCount(); row >= 1; --row) {
        if (reglas->rowState(row) != QLatin1String("N"))
            continue;
        bool vacia = true;
        // The group name columns are left out because their ids decide. A new row with only
        // Descuento set, say 5, is kept; one with nothing in all six cells is deleted.
        for (int c : {Minimo, Maximo, Obsequios, Descuento, IdGpoProm, IdGpoObseq})
            vacia = vacia && sprDetalle->text(row, c).trimmed().isEmpty();
        if (vacia)
            sprDetalle->deleteRows(row);
    }
    // The base save then sees only the rows that remain.
    return CatalogWindow::Guarda_Detalle();
}
