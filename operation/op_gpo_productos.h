#pragma once

#include "catalog/catalog_window.h"

class QLineEdit;

namespace grid {
class Grid;
}

// What tells the promotional groups from the gift groups: their tables, columns and words.
struct GrupoProductos {
    QString objeto;
    QString titulo;
    QString tabla;
    QString llave;
    QString nombre;
    QString miembros;
    QString llaveMiembros;
    QString llaveRepetida;
};

// A named list of products that promotion rules refer to; the promotional and the gift groups are
// this one window on their own tables.
//
// A save writes the products added and removed, over what the grid read. A product listed twice is
// stored once and "ERROR TRANSACCIÓN TERMINADA" said once, the rest stored with the group; a row the
// database refuses refuses the save with the same words.
class OpGpoProductos : public CatalogWindow {
    Q_OBJECT
public:
    explicit OpGpoProductos(const GrupoProductos& grupo, QWidget* parent = nullptr);

protected:
    bool Guarda_Detalle() override;

private:
    GrupoProductos m_grupo;
    QLineEdit* txtId;
    QLineEdit* TxtNombre;
    grid::Grid* sprProductos;
};

// "Grupos Promocionales": the products a promotion rule counts.
class OpGpoPromocional : public OpGpoProductos {
    Q_OBJECT
public:
    explicit OpGpoPromocional(QWidget* parent = nullptr);
};

// "Grupo Obsequios": the products a promotion rule gives away.
class OpGpoObsequios : public OpGpoProductos {
    Q_OBJECT
public:
    explicit OpGpoObsequios(QWidget* parent = nullptr);
};
