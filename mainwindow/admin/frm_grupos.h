#pragma once

#include "foundation/forms/data_entry_window.h"

class QCheckBox;
class QLineEdit;
class MultiLineTextBox;

// "Grupos de trabajo": the groups of employees to which rights are granted.
class FrmGrupos : public DataEntryWindow {
    Q_OBJECT
public:
    explicit FrmGrupos(QWidget* parent = nullptr);

protected:
    void Valores_Nuevos() override;
    bool beforeSave(bool isNew) override;
    bool afterSave(bool isNew) override;
    bool Borra_Detalle() override;
    bool deleteStands() override;

private:
    QLineEdit* txtId;
    QLineEdit* txtGrupos;
    MultiLineTextBox* txtDescripcion;
    QCheckBox* chkActivo;
    // Whether somebody could administer before the save or the delete began.
    bool m_habiaAdministrador = true;
};
