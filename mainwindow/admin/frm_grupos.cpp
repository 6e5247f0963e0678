/*
 * Record form for Grupo_Trabajo, with its id, name, description and active flag bound by field
 * name and the same fields offered as filter columns. A new record starts with the flag ticked.
 * The save and delete hooks each record, before the change, whether anyone could administer, and
 * check afterwards with QuedaAdministrador against that snapshot. The hooks therefore rely on each
 * before hook running ahead of its after hook for the same change.
 */
#include "mainwindow/admin/frm_grupos.h"
#include "foundation/forms/design.h"
#include "foundation/forms/multiline_text_box.h"
#include "mainwindow/administradores.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FrmGrupos::FrmGrupos(QWidget* parent) : DataEntryWindow(parent)
{
    setObjectName(QStringLiteral("FrmGrupos"));
    setWindowTitle(QStringLiteral("Grupos de trabajo"));
    setTabla(QStringLiteral("Grupo_Trabajo"), QStringLiteral("ID_Grupo_Trabajo"),
             QStringLiteral("Ya existe el nombre del grupo"));

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtId = forms::textBox(Frame1, QStringLiteral("txtId"), QStringLiteral("ID_Grupo_Trabajo"));
    forms::keyBoxStyle(txtId);
    txtGrupos = forms::textBox(Frame1, QStringLiteral("txtGrupos"), QStringLiteral("Nombre_Grupo_Trabajo"),
                               QStringLiteral("NoVacioMayusculas"), 25);
    txtGrupos->setToolTip(QStringLiteral("Nombre del grupo"));
    txtDescripcion = forms::multiLineTextBox(Frame1, QStringLiteral("txtDescripcion"),
                                             QStringLiteral("Descripcion_Grupo_Trabajo"), 100);
    chkActivo = forms::checkBox(Frame1, QStringLiteral("chkActivo"), QStringLiteral("Activo"), QStringLiteral("Activo"));

    auto* filas = new QFormLayout(Frame1);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label1"), QStringLiteral("Id Grupo:"), txtId), txtId);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label2"), QStringLiteral("Nombre:"), txtGrupos), txtGrupos);
    filas->addRow(forms::label(Frame1, QStringLiteral("Label3"), QStringLiteral("Descripción:"), txtDescripcion),
                  txtDescripcion);
    filas->addRow(QString(), chkActivo);
    (new QVBoxLayout(this))->addWidget(Frame1);

    // The name comes first in the tab order and the id box last.
    setTabOrder(txtGrupos, txtDescripcion);
    setTabOrder(txtDescripcion, chkActivo);
    setTabOrder(chkActivo, txtId);
    setPrimerCampo(txtGrupos);

    agregaColumnaFiltro(QStringLiteral("Id Grupo"), QStringLiteral("ID_Grupo_Trabajo"), QStringLiteral("ID_Grupo_Trabajo"));
    agregaColumnaFiltro(QStringLiteral("Nombre"), QStringLiteral("Nombre_Grupo_trabajo"),
                        QStringLiteral("Nombre_Grupo_Trabajo"));
    agregaColumnaFiltro(QStringLiteral("Descripción"), QStringLiteral("Descripcion_Grupo_Trabajo"),
                        QStringLiteral("Descripcion_Grupo_Trabajo"));
    agregaColumnaFiltro(QStringLiteral("Activo"), QStringLiteral("Activo"), QStringLiteral("Activo"));

    Form_Load();
}

// A new group starts active.
void FrmGrupos::Valores_Nuevos()
{
    chkActivo->setChecked(true);
}

bool FrmGrupos::beforeSave(bool)
{
    // The snapshot lives in a member so that afterSave, which runs later, can compare against it.
    m_habiaAdministrador = administradores::HabiaAdministrador();
    return true;
}

// The only administrators' group made inactive would leave nobody able to administer.
bool FrmGrupos::afterSave(bool)
{
    // A false result here is the failure this save reports.
    return administradores::QuedaAdministrador(m_habiaAdministrador);
}

// Whether somebody could administer before the delete: a group deleted takes its rights with it.
bool FrmGrupos::Borra_Detalle()
{
    // The same snapshot as for a save, taken before the group's rows go.
    m_habiaAdministrador = administradores::HabiaAdministrador();
    return true;
}

bool FrmGrupos::deleteStands()
{
    // Compares against the snapshot taken in Borra_Detalle.
    return administradores::QuedaAdministrador(m_habiaAdministrador);
}
