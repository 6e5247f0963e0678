/*
 * Test fixture for the end-of-day run. It builds a central database plus terminal databases copied
 * from a template onto each terminal's share, then runs end-of-day either in-process or through
 * the unattended entry point, in a forked child or with a failure hook. It can also damage SQLite
 * files at the byte level, fill the disk or lock files. SetUp must run before any helper, because
 * the helpers use the global connection, the template and the DIRTERMBD folder. Failure hooks set
 * through puntofalla stay in force until something calls puntofalla::quita.
 */
#include "fin_dia_fixture.h"
#include "ventas_prueba.h"

#include "endofday/archivo_terminal.h"
#include "endofday/fin_dia_entrada.h"
#include "endofday/punto_falla.h"
#include "foundation/database/cls_ado.h"
#include "platform/keys/clsclaves.h"
#include "platform/paths/paths.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

void FinDiaTest::SetUp()
{
    CentralDbFixture::SetUp();
    // The key file, template and global connection are prepared in that order, so later connects
    // and terminal copies find what they need.
    ASSERT_TRUE(ClsClaves::CreaArchivo());
    schema::createTerminalTemplate(templateFile());
    g_ClsAdo_Reinicia();
    ASSERT_TRUE(g_ClsAdo().Conectar(QStringLiteral("."), QStringLiteral("central"), QStringLiteral("vypjv_ok"),
                                    QStringLiteral("quorma3048")));
    // Shortens the run's file waits; TearDown puts back the defaults for this and for
    // reservaServidor.
    findia::esperaArchivo() = {200, 10};
    // DIRTERMBD matches shareFile's default folder, so the run and the helpers look at the same
    // files.
    setParam(QStringLiteral("DIRTERMBD"), QStringLiteral("Datos"));
}

void FinDiaTest::TearDown()
{
    g_ClsAdo().Cerrar();
    g_ClsAdo_Reinicia();
    findia::esperaArchivo() = {};
    findia::reservaServidor() = {};
}

qint64 FinDiaTest::addTerminal(const QString& name, const QString& estado, const QVariant& menu)
{
    db.executeBound(QStringLiteral("INSERT INTO Terminal (Nombre_Terminal, Estado_Terminal, ID_Menu) VALUES (?, ?, ?)"),
                    {name, estado, menu});
    // Takes the greatest ID as the new terminal's, so it relies on the insert receiving the
    // highest ID.
    return scalar(QStringLiteral("SELECT MAX(ID_Terminal) FROM Terminal")).toLongLong();
}

QString FinDiaTest::shareFile(const QString& name, const QString& dir) const
{
    // For example, CAJA1 with "Datos" gives <shares>/CAJA1/Datos/Zorva_Terminal.mdb; with an empty
    // dir, the file sits directly in <shares>/CAJA1.
    return QDir(paths::sharesRoot()).filePath(dir.isEmpty() ? name + QStringLiteral("/Zorva_Terminal.mdb")
                                                            : name + QLatin1Char('/') + dir + QStringLiteral("/Zorva_Terminal.mdb"));
}

QString FinDiaTest::localCopy(const QString& name) const
{
    return QDir(paths::appFolder()).filePath(name + QStringLiteral("/Zorva_Terminal.mdb"));
}

void FinDiaTest::giveShare(const QString& name, int order, const QString& dir)
{
    const QString path = shareFile(name, dir);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Removes any earlier file first, because QFile::copy does not overwrite an existing target.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(templateFile(), path));
    adodb::Connection terminal;
    terminal.openFile(path, false, false);
    if (order == 0)
        order = qMax(1, scalar(QStringLiteral("SELECT ID_Terminal FROM Terminal WHERE Nombre_Terminal='%1'").arg(name)).toInt());
    terminal.executeBound(QStringLiteral("INSERT INTO Comanda (ID_Comanda, Fecha_Trabajo) VALUES (?, '15032024')"), {order});
    terminal.close();
}

void FinDiaTest::sellOnShare(const QString& name, int order, qint64 item, int payment)
{
    const QString path = shareFile(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(templateFile(), path));
    ventaDePrueba(path, order, item, payment, QStringLiteral("15032024"));
}

QVariant FinDiaTest::valueIn(const QString& path, const QString& sql)
{
    adodb::Connection c;
    c.openFile(path, false, false);
    return c.execute(sql).cell(0, 0);
}

void FinDiaTest::runIn(const QString& path, const QString& sql)
{
    adodb::Connection c;
    c.openFile(path, false, false);
    c.execute(sql);
}

QByteArray FinDiaTest::bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FinDiaTest::holdsNewDatabase(const QString& name, const QString& dir)
{
    const qint64 id = scalar(QStringLiteral("SELECT ID_Terminal FROM Terminal WHERE Nombre_Terminal='%1'").arg(name)).toLongLong();
    adodb::Connection terminal;
    try {
        terminal.openFile(shareFile(name, dir), false, false);
        adodb::Recordset rs = terminal.execute(QStringLiteral(
            "SELECT (SELECT Valor_Num FROM Parametros WHERE ID_Parametro='TERMINAL'), (SELECT COUNT(*) FROM Comanda)"));
        // A database counts as newly built only when its TERMINAL parameter equals the central ID
        // and it holds no orders. A failure to open or query the file counts as not built.
        const bool built = rs.field(0).value().toLongLong() == id && rs.field(1).value().toInt() == 0;
        terminal.close();
        return built;
    } catch (const adodb::ComError&) {
        return false;
    }
}

QString FinDiaTest::templateFile() const
{
    return QDir(paths::appFolder()).filePath(QStringLiteral("Plantilla.mdb"));
}

void FinDiaTest::setParam(const QString& key, const QVariant& text, const QString& column)
{
    // The column name is formatted into the SQL, while the value and key are bound.
    db.executeBound(QStringLiteral("UPDATE Parametros SET %1=? WHERE ID_Parametro=?").arg(column), {text, key});
}

QString FinDiaTest::param(const QString& key, const QString& column)
{
    return scalar(QStringLiteral("SELECT %1 FROM Parametros WHERE ID_Parametro='%2'").arg(column, key)).toString();
}

findia::ResultadoFinDia FinDiaTest::run(bool confirm, bool pointer)
{
    findia::OpcionesFinDia options;
    options.confirma = confirm;
    options.punteroEspera = pointer;
    options.usuario = QStringLiteral("PRUEBA");
    return findia::EjecutaFinDia(options);
}

QStringList FinDiaTest::commands()
{
    QStringList list;
    // Each row becomes "transaction:ids", with the addressee IDs sorted ascending and joined by
    // commas, plus " (escribiendo)" while the row is still being written. For example, a command
    // sent to terminals 3 and 2 reads "X:2,3".
    adodb::Recordset rs = db.execute(QStringLiteral(
        "SELECT t.Transaccion || ':' || IFNULL((SELECT group_concat(ID_Terminal) FROM (SELECT ID_Terminal FROM "
        "TransaccionesXTerminal x WHERE x.ID_Transaccion=t.ID_Transaccion ORDER BY ID_Terminal)), '') || "
        "CASE WHEN t.Escribiendo=0 THEN '' ELSE ' (escribiendo)' END FROM Transacciones t ORDER BY t.ID_Transaccion"));
    for (; !rs.eof(); rs.moveNext())
        list << rs.field(0).text();
    return list;
}

QString FinDiaTest::terminalState(const QString& name)
{
    adodb::Recordset rs = db.execute(QStringLiteral(
        "SELECT State FROM EndOfDayTerminal WHERE TerminalName='%1' ORDER BY RunId DESC LIMIT 1").arg(name));
    // Reads the newest run's state, taken by highest RunId; returns an empty string when the
    // terminal has no run.
    return rs.eof() ? QString() : rs.field(0).text();
}

int FinDiaTest::tempTables()
{
    // Counts temporary tables on the global connection the run uses, not on the fixture's db.
    return g_ClsAdo().conexion().execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table'"))
        .field(0).value().toInt();
}

QString FinDiaTest::readAll(std::FILE* file)
{
    // The writer leaves the position at the end, so the file is rewound before reading.
    std::rewind(file);
    QByteArray text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, qsizetype(n));
    return QString::fromUtf8(text);
}

void FinDiaTest::danaFila(const QString& ruta, const QString& tabla, const QString& columna)
{
    const qint64 raiz = valueIn(ruta, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type='table' AND name='%1'").arg(tabla))
                            .toLongLong();
    const int posicion = valueIn(ruta, QStringLiteral("SELECT cid FROM pragma_table_info('%1') WHERE name='%2'").arg(tabla, columna)).toInt();
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    const QByteArray d = archivo.readAll();
    const auto byte = [&d](qint64 i) { return int(uchar(d.at(i))); };
    // Page size is the big-endian value at offsets 16–17 of the SQLite header; the value 1 there
    // means 65536.
    const int pagina = byte(16) << 8 | byte(17);
    const qint64 inicio = (raiz - 1) * (pagina == 1 ? 65536 : pagina);
    ASSERT_EQ(byte(inicio), 0x0D) << "one leaf page holds the table";
    // The first cell: its payload's size, its row id, then the record's header.
    qint64 i = inicio + (byte(inicio + 8) << 8 | byte(inicio + 9));
    // Skips one varint: every byte with its high bit set is followed by another.
    const auto salta = [&] {
        while (byte(i++) & 0x80) {
        }
    };
    salta();
    salta();
    salta();
    // Steps over the serial types of the columns before the target column, leaving i on that
    // column's type.
    for (int c = 0; c < posicion; ++c)
        salta();
    // Keeps the altered type a single-byte varint. For example, 0x6F plus 0x10 gives 0x7F, which
    // still has no continuation bit.
    ASSERT_LT(byte(i), 0x70) << "a one-byte column type";
    ASSERT_TRUE(archivo.seek(i));
    // Raising the serial type by 16 changes the size the header claims for this column, so every
    // later column of the row is read from the wrong offset.
    ASSERT_TRUE(archivo.putChar(char(byte(i) + 0x10)));
}

QPair<qint64, qint64> FinDiaTest::paginaRaiz(const QString& ruta, const QString& tabla)
{
    const qint64 raiz = valueIn(ruta, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type='table' AND name='%1'").arg(tabla))
                            .toLongLong();
    const qint64 pagina = valueIn(ruta, QStringLiteral("PRAGMA page_size")).toLongLong();
    return {(raiz - 1) * pagina, pagina};
}

void FinDiaTest::apuntaAlSiguiente(const QString& ruta, const QString& tabla)
{
    const auto [inicio, pagina] = paginaRaiz(ruta, tabla);
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    const QByteArray d = archivo.readAll();
    const auto byte = [&d](qint64 i) { return int(uchar(d.at(i))); };
    ASSERT_EQ(byte(inicio), 0x05) << qPrintable(tabla) << ": its root is an interior page";
    // The cell count is the big-endian value at offsets 3–4 of the interior page's header.
    const int celdas = byte(inicio + 3) << 8 | byte(inicio + 4);
    // A cell of an interior page begins with its child's page number; the right-most child is in
    // the page's header.
    const auto celda = [&](int k) { return inicio + (byte(inicio + 12 + 2 * k) << 8 | byte(inicio + 13 + 2 * k)); };
    // Points to where the next child number is stored: cell 1's child, or the right-most pointer
    // at offset 8 when there is only one cell. For example, with children 3, 4 and right-most 5,
    // cell 0 becomes 4, so page 4 is read twice and page 3 never.
    const qint64 siguiente = celdas > 1 ? celda(1) : inicio + 8;
    ASSERT_TRUE(archivo.seek(celda(0)));
    ASSERT_EQ(archivo.write(d.mid(siguiente, 4)), 4);
}

void FinDiaTest::pierdeEscritura(const QString& ruta, const QByteArray& antes, const QString& tabla)
{
    const auto [inicio, pagina] = paginaRaiz(ruta, tabla);
    const QByteArray vieja = antes.mid(inicio, pagina);
    ASSERT_EQ(vieja.size(), pagina);
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    // Asserts the root really changed since antes; otherwise writing the old page back would
    // change nothing.
    ASSERT_NE(archivo.readAll().mid(inicio, pagina), vieja) << qPrintable(tabla) << ": its root changed since";
    ASSERT_TRUE(archivo.seek(inicio));
    ASSERT_EQ(archivo.write(vieja), pagina);
}

FinDiaTest::Salida FinDiaTest::corre()
{
    // Temporary files stand in for stdout and stderr so the run's output can be read back.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Salida s;
    s.estado = CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err);
    s.salida = readAll(out);
    s.errores = readAll(err);
    std::fclose(out);
    std::fclose(err);
    return s;
}

void FinDiaTest::llenaDisco(const QStringList& rutas)
{
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of killing the
    // test process.
    std::signal(SIGXFSZ, SIG_IGN);
    puntofalla::fija([rutas](const QString& punto) {
        if (!punto.startsWith(QLatin1String("escribe:")) && !punto.startsWith(QLatin1String("escrito:")))
            return;
        // Failure points are named "escribe:<path>" and "escrito:<path>"; everything after the
        // first colon must be one of the chosen paths.
        if (!rutas.contains(punto.mid(punto.indexOf(QLatin1Char(':')) + 1)))
            return;
        rlimit limite;
        ::getrlimit(RLIMIT_FSIZE, &limite);
        // Before a write to one of these files, the soft limit drops to 16384 bytes; after the
        // write, it returns to the hard limit, so other files can grow again.
        limite.rlim_cur = punto.startsWith(QLatin1String("escribe:")) ? 16384 : limite.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    });
}

bool FinDiaTest::inmutable(const QString& ruta, bool si)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int banderas = 0;
    // Returns false if opening or either ioctl fails, for example when the file system has no such
    // flag or the process lacks the capability.
    bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
    if (hecho) {
        banderas = si ? banderas | FS_IMMUTABLE_FL : banderas & ~FS_IMMUTABLE_FL;
        hecho = ::ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
    }
    ::close(fd);
    return hecho;
}

bool FinDiaTest::killedAt(const QString& point)
{
    // Runs in a fork so that the SIGKILL ends only the child; the files the child left behind are
    // what the test inspects.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The inherited connections are left alone: this process never closes them.
        new adodb::Connection(g_ClsAdo().conexion());
        new adodb::Connection(db);
        // Chains to any hook the test already set, so points such as llenaDisco's still apply in
        // the child.
        puntofalla::fija([point, antes = puntofalla::actual()](const QString& here) {
            if (here == point)
                ::raise(SIGKILL);
            if (antes)
                antes(here);
        });
        std::FILE* none = std::fopen("/dev/null", "w");
        // If the run returns without reaching the point, _exit(3) ends the child without running
        // destructors or exit handlers, and the parent reports false.
        CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), none, none);
        ::_exit(3);
    }
    int status = 0;
    // Returns true only when that exact child ended by SIGKILL.
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void SoldTerminalsTest::SetUp()
{
    FinDiaTest::SetUp();
    addTerminal(QStringLiteral("CAJA1"));
    // With nothing else inserted, the two terminals get consecutive IDs in this order.
    addTerminal(QStringLiteral("CAJA2"));
    sellOnShare(QStringLiteral("CAJA1"), 418, 1001, 77);
    sellOnShare(QStringLiteral("CAJA2"), 419, 2001, 78);
}

void SoldTerminalsTest::TearDown()
{
    // Removes any failure hook before the base teardown closes the connections.
    puntofalla::quita();
    FinDiaTest::TearDown();
}
