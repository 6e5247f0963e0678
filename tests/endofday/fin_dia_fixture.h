#pragma once

#include "../support/central_db.h"
#include "endofday/fin_dia.h"
#include "foundation/database/cls_ado.h"
#include "platform/ui/msgbox.h"

#include <QByteArray>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <cstdio>

// A central database on the gateway, the key file, the terminal template in the program's folder
// and DIRTERMBD "Datos"; file waits shortened. Terminal databases on the shares are real files made
// from the template.
class FinDiaTest : public CentralDbFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    qint64 addTerminal(const QString& name, const QString& estado = QStringLiteral("A"), const QVariant& menu = QVariant());
    // The terminal's database on its share, under DIRTERMBD.
    QString shareFile(const QString& name, const QString& dir = QStringLiteral("Datos")) const;
    QString localCopy(const QString& name) const;
    // Puts a terminal database on the share, with one order so that it differs from the template
    // (by default numbered as the terminal, so that two terminals' orders differ).
    void giveShare(const QString& name, int order = 0, const QString& dir = QStringLiteral("Datos"));
    // The terminal's database on its share holding one sale of the closing day.
    void sellOnShare(const QString& name, int order, qint64 item, int payment);
    // The single value of a query on a database file, and a script run on one.
    static QVariant valueIn(const QString& path, const QString& sql);
    static void runIn(const QString& path, const QString& sql);
    static QByteArray bytes(const QString& path);
    // The share holds a database built by the run for this terminal: its own number, no sales.
    bool holdsNewDatabase(const QString& name, const QString& dir = QStringLiteral("Datos"));
    QString templateFile() const;

    void setParam(const QString& key, const QVariant& text, const QString& column = QStringLiteral("Valor_Cad"));
    QString param(const QString& key, const QString& column = QStringLiteral("Valor_Cad"));

    // The unattended run, as cron starts it: its exit status and what it wrote on stderr.
    struct Salida {
        int estado = -1;
        QString salida;
        QString errores;
    };
    static Salida corre();
    // The run without its confirmation (headless options unless told otherwise).
    findia::ResultadoFinDia run(bool confirm = false, bool pointer = false);
    // Each command posted with its addressees: "!OFF :2,3".
    QStringList commands();
    QString terminalState(const QString& name);
    // Temporary tables left on the gateway's connection.
    int tempTables();

    // What was written to a temporary file, from its start.
    static QString readAll(std::FILE* file);
    // Damages the first row of a small table (one page) of a database file as a bad sector or a
    // torn write would: the size its header gives that column is changed, so that the table's
    // count and keys read but the row's columns from that one on say the file is malformed.
    static void danaFila(const QString& ruta, const QString& tabla, const QString& columna);
    // The damage a lost or stale page write leaves in a table that spans several pages: SELECT reads
    // it without an error, and only the check of the file's pages (quick_check) sees it.
    // apuntaAlSiguiente: the first pointer of the table's root (an interior page) sent to the leaf
    // after the one it named, so that one leaf is read twice and the other never.
    static void apuntaAlSiguiente(const QString& ruta, const QString& tabla);
    // pierdeEscritura: the table's root page put back to what it held in antes (the file's bytes
    // before the table grew), so that the pages written since are never read.
    static void pierdeEscritura(const QString& ruta, const QByteArray& antes, const QString& tabla);
    // The disk is full for those files alone: writing one fails as a full disk would (a file-size
    // limit), while the central database and the log go on.
    static void llenaDisco(const QStringList& rutas);
    static void llenaDisco(const QString& ruta) { llenaDisco(QStringList{ruta}); }
    // Sets or clears the file's immutable flag, which stops root too from replacing it; false when
    // the file system or the process cannot.
    static bool inmutable(const QString& ruta, bool si);
    // The unattended run in a helper process, with the failure points the test set, killed
    // outright when it reaches the point; whether it was killed there (it did not reach the point
    // when it was not).
    bool killedAt(const QString& point);

    ui::ScriptedAnswerer answers;

private:
    // Where the root page of a table lies in the file's bytes, and how long a page is.
    static QPair<qint64, qint64> paginaRaiz(const QString& ruta, const QString& tabla);
};

// Two terminals that sold on the closing day: CAJA1 order 418 (item 1001, payment 77) and CAJA2
// order 419 (item 2001, payment 78); no failure point set afterwards.
class SoldTerminalsTest : public FinDiaTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
