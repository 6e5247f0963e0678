/*
 * Builds the "Borrar Día" form: a labelled date box that starts on the application clock's date,
 * then a stretch, then two icon buttons pushed to the bottom right. Only the second button is
 * connected.
 */
#include "mainwindow/utilities/frm_borrar_dia.h"

#include "foundation/forms/date_box.h"
#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Builds an icon-only button from a standard icon of the parent's style, so `parent` must not be
// null. The minimum size of 56×40 keeps a 24-pixel icon easy to click.
QPushButton* botonConImagen(QWidget* parent, const QString& name, QStyle::StandardPixmap imagen)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    b->setMinimumSize(QSize(56, 40));
    return b;
}

} // namespace

frmBorrarDia::frmBorrarDia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBorrarDia"));
    setWindowTitle(QStringLiteral("Borrar Día"));

    auto* Label1 = new QLabel(QStringLiteral("Fecha Inicio:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The date comes from appclock, not the system clock, so it follows whatever time the
    // application clock gives.
    Fecha = new DateBox(appclock::now().date(), this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Label1->setBuddy(Fecha);
    Command1 = botonConImagen(this, QStringLiteral("Command1"), QStyle::SP_DialogApplyButton);
    Command2 = botonConImagen(this, QStringLiteral("Command2"), QStyle::SP_DialogCloseButton);

    auto* fecha = new QHBoxLayout;
    fecha->addWidget(Label1);
    // Stretch factor 1 gives all spare width to the date box and leaves the label at its natural
    // size.
    fecha->addWidget(Fecha, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* ventana = new QVBoxLayout(this);
    ventana->addLayout(fecha);
    // This stretch pushes the button row to the bottom of the window as it grows.
    ventana->addStretch();
    ventana->addLayout(botones);

    setTabOrder(Fecha, Command1);
    setTabOrder(Command1, Command2);

    connect(Command2, &QPushButton::clicked, this, &frmBorrarDia::Command2_Click);
}

void frmBorrarDia::Command2_Click()
{
    // As an MDI child, the sub-window frame is closed, and the form goes with it. Otherwise the
    // form closes itself.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        marco->close();
    else
        close();
}
