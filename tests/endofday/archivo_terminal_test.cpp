#include "fin_dia_fixture.h"

#include "endofday/archivo_terminal.h"
#include "endofday/falla_paso.h"
#include "endofday/punto_falla.h"
#include "platform/paths/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDateTime>
#include <QFile>

#include <sqlite3.h>
#include <unistd.h>

using namespace findia;

namespace {

int failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const FallaPaso& f) {
        return f.numero();
    }
    return 0;
}

// A terminal's own program in the middle of a change: it holds the writer's lock.
class Writer {
public:
    explicit Writer(const QString& path)
    {
        m_db.openFile(path, false, false);
        m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        m_db.execute(QStringLiteral("INSERT INTO Comanda (ID_Comanda) VALUES (99)"));
    }
    ~Writer()
    {
        m_db.execute(QStringLiteral("ROLLBACK"));
        m_db.close();
    }

private:
    adodb::Connection m_db;
};

} // namespace

TEST(NombresTerminal, RefuseNamesAndFoldersThatLeaveTheirPlace)
{
    for (const char* good : {"CAJA1", "Caja 2", "barra-3"})
        EXPECT_TRUE(MotivoNombreTerminal(QString::fromUtf8(good)).isEmpty()) << good;
    for (const char* bad : {"", " ", ".", "..", "..\\x", "a/b", "C:", "\\\\srv"})
        EXPECT_FALSE(MotivoNombreTerminal(QString::fromUtf8(bad)).isEmpty()) << bad;

    for (const char* good : {"", "Datos", "zorva\\datos"})
        EXPECT_TRUE(MotivoDirTermBD(QString::fromUtf8(good)).isEmpty()) << good;
    for (const char* bad : {".", "..", "Datos\\..\\x", "a/b", "C:\\x", "\\Datos", "Datos\\", "a\\\\b", "a\\.\\b"})
        EXPECT_FALSE(MotivoDirTermBD(QString::fromUtf8(bad)).isEmpty()) << bad;
}

TEST_F(FinDiaTest, SharePathsAsTheSystemComposesThem)
{
    EXPECT_EQ(RutaCompartida(QStringLiteral("CAJA1"), QStringLiteral("Datos")), shareFile(QStringLiteral("CAJA1")));
    EXPECT_EQ(RutaCompartida(QStringLiteral("CAJA1"), QString()), shareFile(QStringLiteral("CAJA1"), QString()));
    EXPECT_EQ(RutaCompartida(QStringLiteral("CAJA1"), QStringLiteral("zorva\\datos")),
              shareFile(QStringLiteral("CAJA1"), QStringLiteral("zorva/datos")));
    EXPECT_EQ(CarpetaLocalTerminal(QStringLiteral("CAJA1")), root.filePath(QStringLiteral("CAJA1")));
}

TEST_F(FinDiaTest, AFetchCopiesTheWholeFileAndGivesItsDigest)
{
    giveShare(QStringLiteral("CAJA1"));
    const QString share = shareFile(QStringLiteral("CAJA1"));
    const QString local = root.filePath(QStringLiteral("CAJA1"));
    const QString digest = TraeBaseTerminal(share, local);
    EXPECT_EQ(bytes(localCopy(QStringLiteral("CAJA1"))), bytes(share));
    EXPECT_EQ(digest, QString::fromLatin1(QCryptographicHash::hash(bytes(share), QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(QDir(local).entryList(QDir::Files | QDir::Hidden), QStringList({"Zorva_Terminal.mdb"}))
        << "no temporary file left";

    // No database on the share: nothing to copy, but the terminal's folder is made.
    QDir().mkpath(QFileInfo(shareFile(QStringLiteral("CAJA2"))).absolutePath());
    EXPECT_EQ(TraeBaseTerminal(shareFile(QStringLiteral("CAJA2")), root.filePath(QStringLiteral("CAJA2"))), QString());
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("CAJA2"))).exists());
}

TEST_F(FinDiaTest, FetchFailuresCarryTheFileErrorNumbers)
{
    const QString share = shareFile(QStringLiteral("CAJA1"));
    const QString local = root.filePath(QStringLiteral("CAJA1"));
    EXPECT_EQ(failureOf([&] { TraeBaseTerminal(share, local); }), FallaPaso::RutaNoEncontrada) << "no such share";

    giveShare(QStringLiteral("CAJA1"));
    const QByteArray before = bytes(share);
    {
        Writer writer(share);
        EXPECT_EQ(failureOf([&] { TraeBaseTerminal(share, local); }), FallaPaso::PermisoDenegado) << "a writer holds it";
    }
    QFile journal(share + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(512, 'x'));
    journal.close();
    EXPECT_EQ(failureOf([&] { TraeBaseTerminal(share, local); }), FallaPaso::PermisoDenegado) << "a hot journal";
    journal.remove();
    EXPECT_EQ(bytes(share), before);
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA1"))));

    QFile blocker(root.filePath(QStringLiteral("CAJA2")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    giveShare(QStringLiteral("CAJA2"));
    EXPECT_EQ(failureOf([&] { TraeBaseTerminal(shareFile(QStringLiteral("CAJA2")), blocker.fileName()); }),
              FallaPaso::ErrorAcceso) << "the local folder cannot be made";

    // A file of absurd size (3 GB, sparse) is neither copied nor read: it is taken for damaged.
    {
        QFile huge(share);
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
        ASSERT_TRUE(huge.resize(qint64(3) << 30));
    }
    try {
        TraeBaseTerminal(share, local);
        ADD_FAILURE() << "a 3 GB database was fetched";
    } catch (const FallaPaso& f) {
        EXPECT_TRUE(f.esDanada());
        EXPECT_TRUE(f.descripcion().contains(QStringLiteral("más de 1 GiB"))) << f.descripcion().toStdString();
    }
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA1"))));
    EXPECT_EQ(HuellaEnCompartida(share), std::nullopt);
}

// The terminal writes on its database in that journal mode (run on a connection of its own, with
// extra, before it closes) and closes it, leaving beside it what the mode leaves.
void escribeComoTerminal(const QString& ruta, const char* modo, bool sinVolcar = false)
{
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &c), SQLITE_OK);
    // A terminal stopped before its WAL went into the database file.
    if (sinVolcar)
        sqlite3_db_config(c, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const QByteArray sql = QStringLiteral("PRAGMA journal_mode=%1; INSERT INTO Comanda (ID_Comanda) VALUES (500)").arg(QLatin1String(modo)).toUtf8();
    EXPECT_EQ(sqlite3_exec(c, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << modo;
    sqlite3_close(c);
}

// Whatever journal mode the terminal closed its database in, what it leaves beside it is no write
// pending (a journal PERSIST zeroed, one TRUNCATE emptied): the fetch takes the database at once,
// with the sale. What SQLite would still write into the database is pending, and waited for.
TEST_F(FinDiaTest, AFetchJudgesPendingWritesAsSQLiteDoes)
{
    const QString share = shareFile(QStringLiteral("CAJA1"));
    const QString local = root.filePath(QStringLiteral("CAJA1"));
    const auto nueva = [&] {
        for (const char* junto : {"-journal", "-wal", "-shm"})
            QFile::remove(share + QLatin1String(junto));
        giveShare(QStringLiteral("CAJA1"));
        QFile::remove(localCopy(QStringLiteral("CAJA1")));
    };
    for (const char* modo : {"DELETE", "TRUNCATE", "PERSIST", "MEMORY", "OFF", "WAL"}) {
        nueva();
        escribeComoTerminal(share, modo);
        const QFileInfo diario(share + QStringLiteral("-journal"));
        if (qstrcmp(modo, "PERSIST") == 0 || qstrcmp(modo, "TRUNCATE") == 0) {
            EXPECT_TRUE(diario.exists() && (diario.size() > 0) == (qstrcmp(modo, "PERSIST") == 0)) << modo << " leaves its journal";
        }
        EXPECT_EQ(failureOf([&] { TraeBaseTerminal(share, local); }), 0) << modo;
        EXPECT_EQ(valueIn(localCopy(QStringLiteral("CAJA1")), QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda=500")).toInt(), 1)
            << modo;
    }

    // The sale committed in the WAL, not in the database file: the file alone would lose it.
    nueva();
    escribeComoTerminal(share, "WAL", true);
    ASSERT_GT(QFileInfo(share + QStringLiteral("-wal")).size(), 0);
    EXPECT_EQ(failureOf([&] { TraeBaseTerminal(share, local); }), FallaPaso::PermisoDenegado);
    EXPECT_FALSE(QFile::exists(localCopy(QStringLiteral("CAJA1"))));
    // A WAL whose header SQLite does not take holds nothing for it.
    {
        QFile wal(share + QStringLiteral("-wal"));
        ASSERT_TRUE(wal.open(QIODevice::ReadWrite));
        wal.write("\x37\x7f\x06\x82\x5a", 5);
    }
    EXPECT_EQ(failureOf([&] { TraeBaseTerminal(share, local); }), 0);
}

// A header that SQLite would not read as it stands, or would rewrite at its next write, is damage
// said at once: no retry mends it, and nothing is written into or beside the terminal's database.
TEST_F(FinDiaTest, ADamagedHeaderIsSaidAtOnceAndTheShareIsLeftAsItWas)
{
    struct Cabecera {
        const char* que;
        int donde;
        QByteArray bytes;
        bool danada;
    };
    const Cabecera casos[] = {
        {"firma", 0, "SQLitE", true},
        {"tamano_de_pagina", 16, QByteArray("\x03\x00", 2), true},
        {"version_de_formato", 18, "\x03", true},
        {"fracciones", 21, "\x41", true},
        {"contador_y_tamano", 24, QByteArray(5, '\x5a'), true},
        {"tamano_mayor_que_el_archivo", 28, QByteArray("\x00\x01\x00\x00", 4), true},
        // What a writer of before 2010 leaves: SQLite takes the file's size, as recorded.
        {"version_valida_antigua", 92, QByteArray(4, '\x5a'), false},
    };
    const QString share = shareFile(QStringLiteral("CAJA1"));
    const QString local = root.filePath(QStringLiteral("CAJA1"));
    for (const Cabecera& c : casos) {
        giveShare(QStringLiteral("CAJA1"));
        QFile::remove(localCopy(QStringLiteral("CAJA1")));
        {
            QFile base(share);
            ASSERT_TRUE(base.open(QIODevice::ReadWrite));
            ASSERT_TRUE(base.seek(c.donde));
            base.write(c.bytes);
        }
        const QByteArray antes = bytes(share);
        try {
            TraeBaseTerminal(share, local);
            EXPECT_FALSE(c.danada) << c.que << ": fetched";
        } catch (const FallaPaso& f) {
            EXPECT_TRUE(c.danada) << c.que << ": " << f.descripcion().toStdString();
            EXPECT_TRUE(f.esDanada()) << c.que;
            EXPECT_TRUE(f.descripcion().startsWith(QStringLiteral("La cabecera de la base de la terminal está dañada, "))) << c.que;
        }
        EXPECT_EQ(bytes(share), antes) << c.que;
        EXPECT_EQ(QDir(QFileInfo(share).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList({"Zorva_Terminal.mdb"}))
            << c.que << ": nothing beside it";
        EXPECT_EQ(QFile::exists(localCopy(QStringLiteral("CAJA1"))), !c.danada) << c.que;
    }
}

TEST_F(FinDiaTest, APushReplacesOnlyTheDatabaseThatWasFetched)
{
    const QString copy = CopiaPlantilla();
    const QString templateCopy = QDir(copy).filePath(QStringLiteral("Zorva_Terminal.mdb"));
    EXPECT_EQ(bytes(templateCopy), bytes(templateFile()));

    giveShare(QStringLiteral("CAJA1"));
    const QString share = shareFile(QStringLiteral("CAJA1"));
    const QString digest = TraeBaseTerminal(share, root.filePath(QStringLiteral("CAJA1")));
    {
        Writer writer(share);
        EXPECT_EQ(failureOf([&] { EnviaArchivoTerminal(templateCopy, share, digest); }), FallaPaso::PermisoDenegado);
    }
    EXPECT_NE(bytes(share), bytes(templateCopy));

    // A sale recorded after the fetch would be lost by the push.
    giveShare(QStringLiteral("CAJA1"), 2);
    EXPECT_EQ(failureOf([&] { EnviaArchivoTerminal(templateCopy, share, digest); }), FallaPaso::ErrorAcceso);
    EXPECT_NE(bytes(share), bytes(templateCopy));

    const QString again = TraeBaseTerminal(share, root.filePath(QStringLiteral("CAJA1")));
    EnviaArchivoTerminal(templateCopy, share, again);
    EXPECT_EQ(bytes(share), bytes(templateCopy));
    EXPECT_EQ(QDir(QFileInfo(share).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Zorva_Terminal.mdb"}));

    // A share without a database receives one; a share that is not there, nothing.
    QDir().mkpath(QFileInfo(shareFile(QStringLiteral("CAJA2"))).absolutePath());
    EnviaArchivoTerminal(templateCopy, shareFile(QStringLiteral("CAJA2")), QString());
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA2"))), bytes(templateCopy));
    EXPECT_EQ(failureOf([&] { EnviaArchivoTerminal(templateCopy, shareFile(QStringLiteral("CAJA3")), QString()); }),
              FallaPaso::RutaNoEncontrada);

    QFile::remove(templateFile());
    EXPECT_EQ(failureOf([] { CopiaPlantilla(); }), FallaPaso::ArchivoNoEncontrado);
}

TEST_F(FinDiaTest, ACopyWritesUnderANameOfItsOwnAndClearsLeftoversNoOneWrites)
{
    const QString copy = CopiaPlantilla();
    const QString templateCopy = QDir(copy).filePath(QStringLiteral("Zorva_Terminal.mdb"));
    QDir().mkpath(QFileInfo(shareFile(QStringLiteral("CAJA1"))).absolutePath());
    const QDir share(QFileInfo(shareFile(QStringLiteral("CAJA1"))).absolutePath());
    // What a copy killed an hour ago left, what a process that is gone left, and what one at work
    // now (this one's parent, say) is writing.
    const QString old = share.filePath(QStringLiteral(".Zorva_Terminal.mdb.%1-dead.tmp").arg(::getppid()));
    const QString gone = share.filePath(QStringLiteral(".Zorva_Terminal.mdb.999999999-cafe.tmp"));
    const QString fresh = share.filePath(QStringLiteral(".Zorva_Terminal.mdb.%1-beef.tmp").arg(::getppid()));
    for (const QString& path : {old, gone, fresh}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    f.close();

    QStringList seen;
    puntofalla::fija([&](const QString& point) {
        if (point == QLatin1String("envio:temporal"))
            seen = share.entryList({QStringLiteral(".Zorva_Terminal.mdb.*.tmp")}, QDir::Files | QDir::Hidden);
    });
    EnviaArchivoTerminal(templateCopy, shareFile(QStringLiteral("CAJA1")), QString());
    puntofalla::quita();
    ASSERT_EQ(seen.size(), 2) << seen.join(' ').toStdString();
    EXPECT_TRUE(seen.contains(QFileInfo(fresh).fileName()));
    EXPECT_TRUE(seen.filter(QStringLiteral(".%1-").arg(::getpid())).size() == 1) << "named by the writing process";
    EXPECT_EQ(share.entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(fresh).fileName(), "Zorva_Terminal.mdb"}));
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA1"))), bytes(templateCopy));
}
