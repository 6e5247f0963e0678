#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>

class DetailGrid;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

// "Alta Sección": adds a section to a package, or changes one, with the products it offers. The
// section and its products are written together or not at all.
class OpModifPaq : public QDialog {
    Q_OBJECT
public:
    // paquete: the key of the package the section belongs to.
    explicit OpModifPaq(const QString& paquete, QWidget* parent = nullptr);

    // Shows a stored section, to change it.
    void cargaSeccion(const QString& clave, const QString& nombre);

    QLabel* lblId;
    QLineEdit* TxtNombre;
    QLineEdit* txtOrdenados;
    grid::Grid* sprProductos;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void cmdAceptar_Click();
    bool guarda();

    QString m_paquete;
    DetailGrid* m_productos;
    // What the section's boxes showed when it was loaded.
    QString m_nombreMostrado;
    QString m_numeroMostrado;
    // The section's name and number as stored when it was shown.
    QVariantList m_leida;
};
