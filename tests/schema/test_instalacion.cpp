/*
 * Tests creaInstalacion, which sets up a new installation under a temporary data root: the central
 * database, the key file, the terminal template and one administrator. The fixture pins the
 * application clock so the working-date parameter is predictable. It also hashes every file under
 * the root, so a test can prove that a refused or failed run wrote, changed and removed nothing.
 * Each test calls creaInstalacion with a server, a database name, a user and a password. It then
 * reopens the results the way the login does, or checks that the error text names the cause.
 */
#include "schema/instalacion.h"
#include "schema/key_file_check.h"

#include "foundation/cipher/contrasena.h"
#include "platform/adodb/adodb.h"
#include "platform/clock/clock.h"
#include "platform/keys/clsclaves.h"
#include "schema/schema.h"
#include "schema/upgrade.h"
#include "tests/support/planted.h"
#include "tests/support/temp_data_root.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

using schema::creaInstalacion;

namespace {

// Each test gets its own data root through the root member. SetUp and TearDown bracket the test
// with a fixed clock.
class Instalacion : public ::testing::Test {
protected:
    // The pinned clock fixes the FECHA_TRABAJO parameter that creaInstalacion writes. TearDown
    // resets the clock so later tests see real time again.
    void SetUp() override { appclock::setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30))); }
    void TearDown() override { appclock::reset(); }

    // Every file under the data root with a hash of its bytes.
    QMap<QString, QByteArray> files() const
    {
        // Keys are full paths and values are SHA-256 digests of the contents. Two snapshots
        // compare equal only if no file was added, removed or changed in a single byte.
        QMap<QString, QByteArray> out;
        // Hidden is included so dot-named work files count. Subdirectories is included so files
        // inside server folders created under the root count too.
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            out[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        }
        return out;
    }

    // Returns the first column of the first row, or an invalid QVariant when the query yields no
    // rows. A comparison against an expected value then fails instead of reading past the end.
    QVariant scalar(adodb::Connection& db, const QString& sql)
    {
        adodb::Recordset rs = db.execute(sql);
        return rs.eof() ? QVariant() : rs.field(0).value();
    }

    // The filePath calls below resolve names against this root, so server "." and base "zorva" are
    // expected at filePath("zorva.db").
    TempDataRoot root;
};

} // namespace

// The user and password are given in lower case and are expected back upper-cased: "admin" becomes
// ADMIN and "secreto" becomes SECRETO.
TEST_F(Instalacion, OnAnEmptyFolderWritesTheDatabaseTheKeysTheTemplateAndTheAdministrator)
{
    QString error;
    ASSERT_TRUE(creaInstalacion(QStringLiteral("."), QStringLiteral("zorva"), QStringLiteral("admin"),
                                QStringLiteral("secreto"), &error)) << qPrintable(error);
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("zorva.db"))));
    EXPECT_TRUE(ClsClaves::ExisteArchivo());
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("Plantilla.mdb"))));
    // A ".nuevo" file beside the database would mean a work copy was left behind.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("zorva.db.nuevo"))));

    // Opened as the program opens it, with another word for the same server.
    adodb::Connection db;
    // Here "(local)" names the server that creaInstalacion was given as ".", so the connection
    // must reach the same zorva.db.
    db.open(QStringLiteral("server=(local);driver={SQL Server};database=zorva"));
    // The Permisos count is 28, which the rights query below must match exactly.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM Permisos")), 28);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM Funciones WHERE Id_Funcion IN (10,13,16) AND Estado=0")), 3);
    // The pinned clock's day is written as day, month and four-digit year, with no separators.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'")).toString(),
              QStringLiteral("15032024"));
    // The new database carries the current schema version in user_version, and the key file on
    // disk is the one that matches it.
    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA user_version")), schema::schemaVersion());
    EXPECT_EQ(schema::matchKeyFile(db), schema::KeyFileMatch::Matches);

    // Exactly one employee exists: the administrator. The account is active, may administer users
    // and has no failed attempts.
    adodb::Recordset admin = db.execute(QStringLiteral("SELECT * FROM Empleado"));
    ASSERT_EQ(admin.recordCount(), 1);
    EXPECT_EQ(admin.field(QStringLiteral("Usuario")).text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(admin.field(QStringLiteral("Estado_Empleado")).text(), QStringLiteral("A"));
    EXPECT_EQ(admin.field(QStringLiteral("Admin_Usuarios")).value().toBool(), true);
    EXPECT_EQ(admin.field(QStringLiteral("Intentos")).value().toInt(), 0);
    // The stored password deciphers with the cipher key from the key file just written, which ties
    // the database to that key file.
    EXPECT_EQ(DescifraContrasena(admin.field(QStringLiteral("Contraseña")).text(), g_ClsClaves.ClaveCifrado()),
              QStringLiteral("SECRETO"));

    // The login's rights query grants the administrator every permission.
    adodb::Recordset rights = db.execute(QStringLiteral(
        "SELECT Nombre_Permiso FROM EmpleadosXGrupo,Grupo_Trabajo,PermisosXGrupo_Trabajo,Permisos "
        "WHERE EmpleadosXGrupo.ID_Grupo_Trabajo=Grupo_Trabajo.ID_Grupo_Trabajo "
        "AND EmpleadosXGrupo.ID_Grupo_Trabajo=PermisosXGrupo_Trabajo.ID_Grupo_Trabajo "
        "AND PermisosXGrupo_Trabajo.ID_Permiso=Permisos.ID_Permiso AND Activo=1 AND ID_Empleado=1"));
    // The join goes from employee 1 through the group to its permissions. Getting 28 rows, the
    // full Permisos count, means the administrator's group holds every permission.
    EXPECT_EQ(rights.recordCount(), 28);

    adodb::Connection plantilla;
    // The terminal-style Access connection string, with its drive path, is expected to open the
    // template written into the data root.
    plantilla.open(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=C:\\Plantilla.mdb;"));
    EXPECT_EQ(scalar(plantilla, QStringLiteral("SELECT ID_Parametro FROM Parametros")).toString(),
              QStringLiteral("FOLIOPRODUCTOSX"));
    EXPECT_EQ(scalar(plantilla, QStringLiteral("PRAGMA user_version")), schema::terminalTemplateVersion());
}

// The second call names the same server through "localhost" and a different user and password. It
// must still fail with "ya existe", and every file must keep its exact bytes.
TEST_F(Instalacion, RunAgainRefusesAndChangesNothing)
{
    ASSERT_TRUE(creaInstalacion(QStringLiteral("."), QStringLiteral("zorva"), QStringLiteral("ADMIN"), QStringLiteral("UNO")));
    const auto before = files();
    QString error;
    EXPECT_FALSE(creaInstalacion(QStringLiteral("localhost"), QStringLiteral("zorva"), QStringLiteral("OTRO"),
                                 QStringLiteral("DOS"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ya existe"))) << qPrintable(error);
    EXPECT_EQ(files(), before);
}

// The key file and a template of arbitrary bytes exist before the call. Installing into a
// different server folder must reuse the key and leave the template's bytes untouched.
TEST_F(Instalacion, ASecondDatabaseKeepsTheKeysAndTheTemplateItFinds)
{
    ASSERT_TRUE(ClsClaves::CreaArchivo());
    const QString clave = g_ClsClaves.ClaveCifrado();
    const QString plantilla = root.filePath(QStringLiteral("Plantilla.mdb"));
    QFile propia(plantilla);
    ASSERT_TRUE(propia.open(QIODevice::WriteOnly));
    propia.write("plantilla propia");
    propia.close();

    const QString otra = root.filePath(QStringLiteral("sucursal"));
    // The server is an absolute folder under the root. The user "d'arcy" carries a quote, which
    // must reach the table intact as D'ARCY.
    ASSERT_TRUE(creaInstalacion(otra, QStringLiteral("centro"), QStringLiteral("d'arcy"), QStringLiteral("clave")));
    EXPECT_EQ(g_ClsClaves.ClaveCifrado(), clave);
    ASSERT_TRUE(propia.open(QIODevice::ReadOnly));
    EXPECT_EQ(propia.readAll(), QByteArray("plantilla propia"));

    adodb::Connection db;
    db.open(QStringLiteral("server=%1;database=centro").arg(otra));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Usuario FROM Empleado")).toString(), QStringLiteral("D'ARCY"));
    EXPECT_EQ(DescifraContrasena(scalar(db, QStringLiteral("SELECT Contraseña FROM Empleado")).toString(), clave),
              QStringLiteral("CLAVE"));
}

TEST_F(Instalacion, InputItCannotUseIsRefusedBeforeAnythingIsWritten)
{
    // servidor defaults to "." so most cases vary only the base, user or password.
    struct Case { const char* base; const char* usuario; const char* contrasena; const char* servidor = "."; };
    // The cases are: an empty base; a base with a slash; an empty user; a user with a space; a
    // 26-letter user; an empty password; a password with a non-Latin character; and semicolons or
    // braces in the base or server.
    const Case cases[] = {
        {"", "ADMIN", "X"},
        {"datos/zorva", "ADMIN", "X"},
        {"zorva", "", "X"},
        {"zorva", "JUAN PEREZ", "X"},
        {"zorva", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "X"},
        {"zorva", "ADMIN", ""},
        {"zorva", "ADMIN", "contraseña✓"},
        // What would break the connection string that the login composes.
        {"zor;va", "ADMIN", "X"},
        {"{zorva}", "ADMIN", "X"},
        {"zorva", "ADMIN", "X", "sucursal;norte"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(creaInstalacion(QString::fromUtf8(c.servidor), QString::fromUtf8(c.base), QString::fromUtf8(c.usuario),
                                     QString::fromUtf8(c.contrasena), &error)) << c.base << " " << c.usuario;
        EXPECT_FALSE(error.isEmpty());
    }
    // The empty files() map shows no file was written. The directory listing below also catches
    // empty folders, which files() does not see.
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Names with inner and outer blanks, ñ, '=' and '.' are accepted. Each must open through the plain
// string concatenation the login uses and land on the path rutaBaseCentral computes.
TEST_F(Instalacion, EveryNameItAcceptsOpensAsTheLoginOpensIt)
{
    const QStringList nombres = {QStringLiteral("mi base"), QStringLiteral("  dos  blancos "), QStringLiteral("ñandú"),
                                 QStringLiteral("a=b"), QStringLiteral("sucursal.norte")};
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        QString error;
        // Each name is a different database in the same root, so none of them trips the "ya
        // existe" refusal.
        ASSERT_TRUE(creaInstalacion(QStringLiteral("."), nombre, QStringLiteral("ADMIN"), QStringLiteral("X"), &error))
            << qPrintable(error);
        adodb::Connection db;
        // The login's own composition, with the words as given.
        EXPECT_NO_THROW(db.open(QStringLiteral("server=.;driver={SQL Server};database=") + nombre));
        EXPECT_EQ(db.filePath(), schema::rutaBaseCentral(QStringLiteral("."), nombre));
    }
}

TEST_F(Instalacion, AFailureHalfWayLeavesNothingBehind)
{
    const auto before = files();
    // A drive path stays under the data root, and the folders it needed go with the failure.
    const QString servidores[] = {QStringLiteral("."), QStringLiteral("C:\\..\\..\\..\\sucursal\\norte")};
    for (const QString& servidor : servidores) {
        SCOPED_TRACE(servidor.toStdString());
        QString error;
        // The disk fills up once the key file is written, while the database is.
        struct rlimit antes {};
        // RLIMIT_FSIZE caps the size of any file this process writes at 64 KiB. Writing past that
        // fails with EFBIG, and SIGXFSZ is ignored so the process is not killed. The small key
        // file fits, but the database does not.
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
        const auto previo = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lleno = antes;
        lleno.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lleno), 0);
        const bool creada = creaInstalacion(servidor, QStringLiteral("zorva"), QStringLiteral("ADMIN"), QStringLiteral("X"), &error);
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, previo);
        EXPECT_FALSE(creada);
        EXPECT_FALSE(error.isEmpty());
        // An unchanged snapshot means the key file, which was written before the failure, was
        // removed again.
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("zorva.db"))));
        EXPECT_FALSE(ClsClaves::ExisteArchivo());
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("sucursal"))));
        // This checks the path three levels above the root, where the server string would lead if
        // its ".." were followed literally.
        EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(root.path() + QStringLiteral("/../../../sucursal"))));
    }
    EXPECT_EQ(schema::rutaBaseCentral(servidores[1], QStringLiteral("zorva")),
              root.filePath(QStringLiteral("sucursal/norte/zorva.db")));
}

// Run as root in a data root another user can write: a key file he left there (his own, or a link
// or a second name of one he keeps elsewhere) is never adopted, since he knows the key of every
// password it would encipher; nor is a template of his, nor a server folder that leads out of the
// root. The set-up says why and writes nothing.
TEST_F(Instalacion, WhatAnotherUserLeftInTheDataRootIsNeverAdopted)
{
    using planted::Kind;
    // A key file with a known key, a template and a sucursal folder are placed outside the root.
    // The planted entries link to them or are copies of them.
    QTemporaryDir outside;
    const QString claves = outside.filePath(QStringLiteral("claves.ini"));
    {
        QFile f(claves);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Claves]\nClaveCifrado=LaConoceElQueLaDejo0123456789abc\nUsuarioTerminal=zorva_x\nContrasenaTerminal=y\n");
    }
    schema::createTerminalTemplate(outside.filePath(QStringLiteral("Plantilla.mdb")));
    ASSERT_TRUE(QDir().mkpath(outside.filePath(QStringLiteral("sucursal"))));
    // Each case gives the kind of plant, its name in the root, its target outside, the server to
    // install into, whether the plant is a folder, and the reason text the error must contain.
    const struct {
        Kind kind;
        const char* at;
        const char* outside;
        const char* server;
        bool folder;
        const char* reason;
    } cases[] = {
        {Kind::Foreign, "claves.ini", "", ".", false, "es de otro usuario"},
        {Kind::Link, "claves.ini", "claves.ini", ".", false, "es un enlace simbólico"},
        {Kind::HardLink, "claves.ini", "claves.ini", ".", false, "tiene otro nombre"},
        {Kind::Link, "Plantilla.mdb", "Plantilla.mdb", ".", false, "es un enlace simbólico"},
        {Kind::Foreign, "Plantilla.mdb", "", ".", false, "es de otro usuario"},
        {Kind::Link, "sucursal", "sucursal", "C:\\sucursal", true, "es un enlace simbólico"},
        {Kind::Foreign, "sucursal", "", "C:\\sucursal", true, "es de otro usuario"},
    };
    for (const auto& c : cases) {
        // Kinds that planted::canPlant rejects are skipped rather than failed.
        if (!planted::canPlant(c.kind))
            continue;
        SCOPED_TRACE(std::string(planted::name(c.kind)) + " at " + c.at);
        const QString at = root.filePath(QLatin1String(c.at));
        // A foreign file is a copy from outside. chown then gives it the owner and group 65534
        // instead of the user the test runs as.
        if (c.kind == Kind::Foreign && !c.folder) {
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(c.at) == QLatin1String("claves.ini") ? claves
                                                                                          : outside.filePath(QStringLiteral("Plantilla.mdb")),
                                    at));
            ASSERT_EQ(::chown(QFile::encodeName(at).constData(), 65534, 65534), 0);
        } else {
            ASSERT_TRUE(planted::plant(c.kind, at, outside.filePath(QLatin1String(c.outside)), c.folder));
        }
        // The snapshot of the outside folder proves nothing was written through a link. The root's
        // hashes prove nothing was written beside the plant.
        const QStringList before = planted::snapshot(outside.path());
        const auto inRoot = files();
        QString error;
        EXPECT_FALSE(creaInstalacion(QLatin1String(c.server), QStringLiteral("zorva"), QStringLiteral("admin"),
                                     QStringLiteral("secreto"), &error));
        // The error must name both the planted path and why it was refused.
        EXPECT_TRUE(error.contains(at) && error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_EQ(planted::snapshot(outside.path()), before);
        EXPECT_EQ(files(), inRoot);
        // No database may exist at the path the server would lead to.
        EXPECT_FALSE(QFileInfo::exists(schema::rutaBaseCentral(QLatin1String(c.server), QStringLiteral("zorva"))));
        // Only one of the two calls applies: remove clears a file or link, and rmdir clears a
        // planted folder. Either way the root is clear for the next case.
        QFile::remove(at);
        QDir().rmdir(at);
    }
}
