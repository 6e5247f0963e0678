#pragma once

#include "platform/adodb/adodb.h"

#include <QDialog>

class CorridaScript;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
namespace grid {
class Grid;
}

// "Ejecutar Script": runs any SQL text, typed or loaded from a file, on the central database and
// shows the rows it returns or the errors it raised. Each opening starts empty. A run goes on
// apart from the window, which stays alive meanwhile: "Detener" stops it at once, and so does
// closing the window.
class FrmCatEstandariza : public QDialog {
    Q_OBJECT
public:
    explicit FrmCatEstandariza(QWidget* parent = nullptr);
    ~FrmCatEstandariza() override;

    // Starts a run of the script; the window shows its outcome when it ends.
    void CmdEjecutar_Click();
    void CmdDetener_Click();
    bool corriendo() const { return m_corrida != nullptr; }

    // A window that closes while a script runs stops it first, and closes once it has ended.
    void done(int r) override;

    QGroupBox* Frame1;
    QPlainTextEdit* txtScript;
    QPushButton* CmdEjecutar;
    QPushButton* CmdDetener;
    QPushButton* CmdCerrar;
    QPlainTextEdit* txtResult;
    grid::Grid* sprResultados;

signals:
    // A run ended and its outcome is shown.
    void corridaTerminada();

private:
    void termina();
    void muestraErrores(const QList<adodb::Error>& errores, const QString& fallo);
    void enCurso(bool corre);

    CorridaScript* m_corrida = nullptr;
    bool m_cerrarAlTerminar = false;
    int m_resultadoCierre = Rejected;
    // The rows of the last run, shown in the grid until the next run.
    adodb::Recordset m_resultado;
};
