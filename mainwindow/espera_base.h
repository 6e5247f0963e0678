#pragma once

#include "platform/adodb/adodb.h"

class QProgressDialog;

// While the start waits for a database that another process holds (another copy of the program
// saving, the end of day, a backup), a window says so with the seconds waited and "Cancelar", and
// the event loop keeps running. It serves the connection for as long as the object lives.
class EsperaBase {
public:
    explicit EsperaBase(adodb::Connection conexion);
    ~EsperaBase();
    EsperaBase(const EsperaBase&) = delete;
    EsperaBase& operator=(const EsperaBase&) = delete;

    // The user gave the wait up: the statement that waited failed as busy, and so does any later one.
    bool cancelada() const { return m_cancelada; }

private:
    bool espera(int esperadoMs);
    void muestra();

    adodb::Connection m_conexion;
    QProgressDialog* m_ventana = nullptr;
    bool m_cancelada = false;
};
