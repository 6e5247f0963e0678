/*
 * Runs a modal dialog that adds a section to a package or changes one: its name, how many articles
 * it allows, and a grid of its products. Without cargaSeccion the key label stays empty and Accept
 * inserts a new section under a freshly computed key. After cargaSeccion the dialog edits the
 * stored row, and the grid changes the products it read. guarda writes the section row and the
 * grid's rows inside one TransactionGuard. It updates only the columns the user changed, and only
 * while they still hold what was read.
 */
#include "catalog/op_modif_paq.h"
#include "catalog/detail_grid.h"
#include "catalog/grid_width.h"
#include "foundation/database/cls_ado.h"
#include "foundation/database/next_key.h"
#include "foundation/database/transaction_guard.h"
#include "foundation/forms/clstxt_valida.h"
#include "foundation/forms/controls.h"
#include "foundation/routines/zorva_funciones.h"
#include "platform/grid/grid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/text_gate.h"
#include "platform/ui/wait_cursor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <limits>

using grid::CellFormat;

namespace {

// One title is shared by the window, the refusal messages and the notice that another station
// changed the section.
const QString kTitulo = QStringLiteral("Alta Sección");

// The button is not auto-default, so a button that takes the focus does not become the one Enter
// presses in the dialog.
QPushButton* boton(QWidget* parent, const QString& nombre, const QString& texto, QStyle::StandardPixmap imagen)
{
    auto* b = new QPushButton(parent->style()->standardIcon(imagen), texto, parent);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

// The number of articles as SQL: a whole number, 0 or more; empty when the text is not one.
QString numeroArticulos(const QString& texto)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString limpio = texto.trimmed();
    bool ok = false;
    const qlonglong numero = limpio.toLongLong(&ok);
    // The pattern refuses signs, decimals and inner blanks, and the int bound refuses overflow.
    // "007" gives "7", while "-1", "2.5" and "3000000000" give an empty string.
    return digitos.match(limpio).hasMatch() && ok && numero <= std::numeric_limits<int>::max()
               ? QString::number(numero)
               : QString();
}

// A stored value written into a condition, as stored.
QString valorSql(const QVariant& valor)
{
    // A null or missing value becomes NULL. guarda compares it with IS, so a stored NULL still
    // matches. Strings are quoted with their quotes doubled, and any other value is written as its
    // text.
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("NULL");
    if (valor.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + DuplicaComillas(valor.toString()) + QLatin1Char('\'');
    return valor.toString();
}

} // namespace

OpModifPaq::OpModifPaq(const QString& paquete, QWidget* parent) : QDialog(parent), m_paquete(paquete)
{
    setObjectName(QStringLiteral("OpModifPaq"));
    setWindowTitle(kTitulo);
    setModal(true);

    lblId = new QLabel(this);
    lblId->setObjectName(QStringLiteral("lblId"));
    // The label is about ten average characters wide and bold, since it only shows the key.
    lblId->setMinimumWidth(fontMetrics().averageCharWidth() * 10);
    QFont negrita = lblId->font();
    negrita.setBold(true);
    lblId->setFont(negrita);
    TxtNombre = new QLineEdit(this);
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    ui::setTextLimit(TxtNombre, 25);
    forms::setWidthInLetters(TxtNombre, 25);
    forms::setTag(TxtNombre, QStringLiteral("Mayusculas"));
    txtOrdenados = new QLineEdit(this);
    txtOrdenados->setObjectName(QStringLiteral("txtOrdenados"));
    forms::setTag(txtOrdenados, QStringLiteral("NumericoNoSignosNoVacio"));
    txtOrdenados->setMaximumWidth(fontMetrics().averageCharWidth() * 6 + 12);
    (new Clstxt_valida(this))->Asigna(TxtNombre);
    (new Clstxt_valida(this))->Asigna(txtOrdenados);

    sprProductos = new grid::Grid(this);
    sprProductos->setObjectName(QStringLiteral("sprProductos"));
    sprProductos->setToolTip(QStringLiteral("Ins=Insertar registro Del=Borrar registro"));
    // Row 0 holds the headers, and the three columns are counted from 1.
    sprProductos->setColumnCount(3);
    sprProductos->setText(0, 1, QStringLiteral("ID"));
    sprProductos->setText(0, 2, QStringLiteral("Producto"));
    sprProductos->setText(0, 3, QStringLiteral(" "));
    sprProductos->setColumnFormat(1, CellFormat::integer(0, 99999999));
    sprProductos->setColumnFormat(2, CellFormat::staticText());
    sprProductos->setColumnFormat(3, CellFormat::button(QStringLiteral("...")));
    sprProductos->setColumnWidth(1, 10);
    sprProductos->setColumnWidth(2, 25);
    sprProductos->setColumnWidth(3, 3);
    anchoParaColumnas(sprProductos);

    m_productos = new DetailGrid(sprProductos, this);
    // The query ends in "ID_Seccion_Paquete=" with no value; the key given to fill completes it
    // (see cargaSeccion).
    m_productos->setFillQuery(QStringLiteral(
        "SELECT ProductosXSeccion.ID_Producto,Nombre_Completo,' ' FROM Producto,ProductosXSeccion "
        "WHERE Producto.ID_Producto=ProductosXSeccion.ID_Producto AND ID_Seccion_Paquete="));
    m_productos->setKeyColumn(1);
    m_productos->setNameColumn(2);
    m_productos->setLookup({QStringLiteral("Producto"), QStringLiteral("Nombre_Completo"),
                            QStringLiteral("ID_Producto"), QStringLiteral("La clave del producto no existe")});
    m_productos->setPicker(3, DetailPicker::Products);
    // Grid rows are saved into ProductosXSeccion under the section's column, and column 1 supplies
    // the key field ID_Producto.
    m_productos->setTable(QStringLiteral("ProductosXSeccion"), QStringLiteral("ID_Seccion_Paquete"));
    m_productos->addField({.name = QStringLiteral("ID_Producto"), .column = 1, .key = true});
    m_productos->setRefusalMessage(QStringLiteral("No se pudieron guardar los cambios del registro"), ui::Critical, kTitulo);
    // The dialog edits nothing but the section: its grid is always open.
    m_productos->setMode(DetailGrid::Mode::New);

    cmdAceptar = boton(this, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStyle::SP_DialogApplyButton);
    cmdCancelar = boton(this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
    connect(cmdAceptar, &QPushButton::clicked, this, &OpModifPaq::cmdAceptar_Click);
    // Cancel only rejects the dialog, so nothing is written.
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* Label1 = new QLabel(QStringLiteral("ID Sección:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* Label2 = new QLabel(QStringLiteral("Nombre:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(TxtNombre);
    auto* Label3 = new QLabel(QStringLiteral("Permitir:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setBuddy(txtOrdenados);
    auto* Label4 = new QLabel(QStringLiteral("arículos de esta sección"), this);
    Label4->setObjectName(QStringLiteral("Label4"));

    auto* permitir = new QHBoxLayout;
    permitir->addWidget(txtOrdenados);
    permitir->addWidget(Label4);
    permitir->addStretch();
    auto* filas = new QFormLayout;
    filas->addRow(Label1, lblId);
    filas->addRow(Label2, TxtNombre);
    filas->addRow(Label3, permitir);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(filas);
    todo->addWidget(sprProductos, 1);
    todo->addLayout(botones);

    // The tab order runs name, number, grid, then the two buttons, and the focus starts on the
    // name.
    setTabOrder(TxtNombre, txtOrdenados);
    setTabOrder(txtOrdenados, sprProductos);
    setTabOrder(sprProductos, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
    TxtNombre->setFocus(Qt::OtherFocusReason);
}

void OpModifPaq::cargaSeccion(const QString& clave, const QString& nombre)
{
    // An invalid key is ignored, which leaves the dialog in add mode with an empty key label.
    if (!DetailGrid::isKey(clave))
        return;
    lblId->setText(clave.trimmed());
    // What a change of the section compares with, as stored.
    adodb::Recordset leida;
    // m_leida is cleared first, so a failed read leaves it empty and the name passed in by the
    // caller is shown instead.
    m_leida.clear();
    if (g_ClsAdo().Establece_consulta(leida, QStringLiteral("SELECT Nombre_Seccion,Numero FROM Secciones_Paquete "
                                                            "WHERE ID_Seccion_Paquete=")
                                                 + lblId->text())
        && leida.recordCount() > 0)
        m_leida = {leida.cell(0, 0), leida.cell(0, 1)};
    // A name stored longer than the box's 25 letters is shown whole, so that a change of the
    // other fields keeps it; the name stored now, when another station renamed the section since
    // the list was read.
    forms::showStored(TxtNombre, m_leida.isEmpty() ? nombre : m_leida.value(0).toString());
    // The number is read on its own through BuscaValor, not from m_leida, so the box shows the
    // stored value as text.
    txtOrdenados->setText(BuscaValor(QStringLiteral("Secciones_Paquete"), QStringLiteral("Numero"),
                                     QStringLiteral("ID_Seccion_Paquete=") + lblId->text()));
    // These snapshots let guarda tell which box the user changed. It compares exact text, so
    // adding blanks around a name counts as a change.
    m_nombreMostrado = TxtNombre->text();
    m_numeroMostrado = txtOrdenados->text();
    // A stored section's products are changed over what was read.
    m_productos->setMode(DetailGrid::Mode::Modify);
    // The mode is set before fill, so the grid saves its changes against the rows it has just
    // read.
    m_productos->fill(lblId->text());
}

void OpModifPaq::cmdAceptar_Click()
{
    // The grid finishes any cell still being edited before the checks. If it refuses, the dialog
    // stays open.
    if (!m_productos->finishEditing())
        return;
    if (TxtNombre->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Falta el campo  de Nombre"), ui::Exclamation);
        TxtNombre->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (numeroArticulos(txtOrdenados->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("Indique el número de artículos de esta sección"), ui::Exclamation);
        txtOrdenados->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui::WaitCursor espera;
    // The dialog closes only when the section and its products were all written.
    if (guarda())
        accept();
}

bool OpModifPaq::guarda()
{
    // An empty key label means a new section, because only cargaSeccion sets it before the save.
    const bool nueva = lblId->text().trimmed().isEmpty();
    // A name typed is stored without blanks around it; a name left alone stays as stored.
    const QString nombre = QLatin1Char('\'') + DuplicaComillas(TxtNombre->text().trimmed()) + QLatin1Char('\'');
    const QString numero = numeroArticulos(txtOrdenados->text());
    QStringList cambios;
    // Each column changed only while it holds what was read.
    QString comoLeida;
    if (TxtNombre->text() != m_nombreMostrado) {
        cambios << QStringLiteral("Nombre_Seccion=") + nombre;
        // IS is used rather than =, so a value read as NULL still matches. Name "SOPA" read for
        // key 12 gives "ID_Seccion_Paquete=12 AND Nombre_Seccion IS 'SOPA'".
        comoLeida += QStringLiteral(" AND Nombre_Seccion IS ") + valorSql(m_leida.value(0));
    }
    if (txtOrdenados->text() != m_numeroMostrado) {
        cambios << QStringLiteral("Numero=") + numero;
        comoLeida += QStringLiteral(" AND Numero IS ") + valorSql(m_leida.value(1));
    }
    // With nothing changed, a no-op assignment keeps the UPDATE valid. It still reports zero rows
    // when the section has been deleted.
    if (cambios.isEmpty())
        cambios << QStringLiteral("ID_Seccion_Paquete=ID_Seccion_Paquete");
    bool avisado = false;
    QString clave;
    {
        TransactionGuard transaccion;
        bool ok = false;
        adodb::Recordset ninguno;
        if (nueva) {
            // The key computed here is the one stored: its products go under no other section.
            clave = nextKey(KeyForm::B, QStringLiteral("Secciones_Paquete"), QStringLiteral("ID_Seccion_Paquete"));
            // The package key is written into the section's ID_Producto column. An invalid section
            // or package key means nothing is inserted.
            ok = DetailGrid::isKey(clave) && DetailGrid::isKey(m_paquete)
                 && g_ClsAdo().Alta(QStringLiteral("Secciones_Paquete"),
                                    QStringLiteral("ID_Seccion_Paquete,Nombre_Seccion,ID_Producto,Numero"),
                                    clave + QLatin1Char(',') + nombre + QLatin1Char(',') + m_paquete.trimmed()
                                        + QLatin1Char(',') + numero);
        } else {
            clave = lblId->text().trimmed();
            const QString condicion = QStringLiteral("ID_Seccion_Paquete=") + clave + comoLeida;
            long filas = 0;
            // A section deleted, or changed in what this save changes, meanwhile by another
            // station is not written over.
            ok = DetailGrid::isKey(clave)
                 && g_ClsAdo().Modificar(ninguno, QStringLiteral("Secciones_Paquete"), cambios.join(QLatin1Char(',')),
                                         condicion, false, &filas);
            // Zero rows means the section was deleted, or a changed column no longer holds what
            // was read. The user is told here, and avisado prevents the generic message from
            // following.
            if (ok && filas == 0) {
                ok = false;
                avisado = true;
                StoredList::sayChangedElsewhere(kTitulo);
            }
        }
        // Only the products added or removed, over what the grid read; the grid says why it refused.
        if (ok) {
            // The grid saves under the section's key and is told whether the section is new. When
            // it refuses, it has already given its own message.
            ok = m_productos->save(clave, nueva);
            avisado = avisado || !ok;
        }
        // The commit is attempted only when every write succeeded. Any failure leaves the block
        // without committing.
        ok = ok && transaccion.commit();
        if (ok) {
            // Writing the key back lets a caller read the key of a section just added from lblId.
            lblId->setText(clave);
            return true;
        }
    }
    // The generic message appears only when no specific one was shown. The connection's errors are
    // cleared before it.
    if (!avisado) {
        g_ClsAdo().conexion().errors().clear();
        ui::msgBox(QStringLiteral("No se pudieron guardar los cambios del registro"), ui::Critical, kTitulo);
    }
    return false;
}
