#pragma once

#include "platform/adodb/adodb.h"

#include <QMutex>
#include <QThread>

#include <atomic>

struct sqlite3;

// One run of the script window, off the interface thread, on a database connection of its own that
// only this thread uses and that is closed before the run ends. It can be stopped at once from the
// interface thread; whatever way it ends, nothing it began outlasts it: the transaction it left open
// is rolled back, the journal mode it changed is put back, its connection is closed. Deleting the
// object stops the run and waits for that.
class CorridaScript : public QThread {
    Q_OBJECT
public:
    // The rows a run keeps to show; the rest are read and counted.
    static constexpr qint64 kFilasMostradas = 10000;
    static constexpr qint64 kBytesMostrados = 32 * 1024 * 1024;

    struct Resultado {
        bool corrio = true;              // every statement ran
        bool detenida = false;           // the user stopped it
        QString fallo;                   // why it did not run whole, when no error of the list says it
        QList<adodb::Error> errores;     // the failing statement's errors
        bool deshecha = false;           // a transaction it left open was rolled back
        adodb::Recordset filas;          // the kept rows of the first statement that returned columns
        qint64 filasDevueltas = 0;       // every row that statement returned
    };

    // Opens the run's connection beside `compartida`; raises ComError when it cannot be opened.
    CorridaScript(const adodb::Connection& compartida, const QString& texto, QObject* parent = nullptr);
    ~CorridaScript() override;

    // From any thread: the statement running is interrupted and no other one starts.
    void detener();
    // Once the thread has finished.
    const Resultado& resultado() const { return m_resultado; }

protected:
    void run() override;

private:
    void corre();
    void termina();
    static int progreso(void* corrida);

    adodb::Connection m_propia;
    QString m_texto;
    QString m_modo;  // the journal mode the file is kept in, put back at the end
    Resultado m_resultado;
    std::atomic_bool m_detener{false};
    QMutex m_interrupcion;
    // The connection while its statements may run; sqlite3_interrupt reaches it only then.
    ::sqlite3* m_enCurso = nullptr;
};
