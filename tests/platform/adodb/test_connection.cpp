/*
 * Exercises the adodb Connection against SQLite files in the SampleDb fixture's data root. It
 * covers opening by connection string or by file path, the error list with provider numbers,
 * native numbers and SQL states, transactions, multi-statement scripts, the Redondear and Cociente
 * SQL functions, bounded result keeping, prepared statements and the content stamp. Most tests use
 * the fixture's open connection db, its root directory and its scalar helper. After catching
 * ComError, they inspect db.errors() to see how each failure was classified. The planted helpers
 * create links, hard links and foreign-owned files, and those cases check which files a connection
 * refuses to write through.
 */
#include "sample_db.h"

#include "../../support/planted.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace adodb;

// Both server and database names resolve to <database>.db in the root. Opening also turns
// foreign-key enforcement on, and the refused-delete and missing-parent tests below rely on that.
TEST_F(SampleDb, OpensTheCentralDatabaseByServerAndName)
{
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.filePath(), root.filePath(QStringLiteral("central.db")));
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_keys")), 1);
}

TEST_F(SampleDb, MissingDatabaseIsAFailedOpenAndNoFileIsCreated)
{
    Connection other;
    try {
        // database=nada names a file that does not exist. Open must throw ProviderGeneric and
        // record exactly one error with a nonzero native number, rather than creating an empty
        // nada.db.
        other.open(QStringLiteral("server=(local);driver={SQL Server};database=nada"));
        FAIL() << "opened a missing database";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), err::ProviderGeneric);
        ASSERT_EQ(other.errors().size(), 1);
        EXPECT_NE(other.errors().first().NativeError, 0);
    }
    // These checks sit after the try block, so they still run if the open wrongly succeeded.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("nada.db"))));
    EXPECT_FALSE(other.isOpen());
}

TEST_F(SampleDb, TerminalDatabaseOpensByItsFilePathWithoutWal)
{
    Connection make;
    // The file is built through openFile first so the connection string below has something to
    // find. The test expects that string to reach this file in the root even though its Dbq points
    // elsewhere.
    make.openFile(root.filePath(QStringLiteral("Zorva_Terminal.mdb")), true, false);
    make.execute(QStringLiteral("CREATE TABLE Parametros (ID_Parametro VARCHAR(20))"));
    make.close();
    Connection term;
    term.open(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=C:\\Zorva_Terminal.mdb;Uid=u;Pwd=p"));
    // An opening of this kind must leave the rollback journal mode, delete, rather than wal.
    EXPECT_EQ(term.execute(QStringLiteral("PRAGMA journal_mode")).field(0).text(), QStringLiteral("delete"));
}

// Run as root in a data root another user can write: a database there, or a journal file SQLite
// keeps beside it, that is a link, another user's or a second name of a file elsewhere is never
// opened, so no sale or password is written (or read) through it; a database the installation
// keeps outside the data root may be reached through a link, as before.
TEST_F(SampleDb, ADatabaseInTheDataRootOpensOnlyWhenItAndItsJournalsAreItsOwn)
{
    using planted::Kind;
    // The fixture's connection is closed so no open handle holds central.db while it is renamed
    // and replaced.
    db.close();
    QTemporaryDir outside;
    const QString central = root.filePath(QStringLiteral("central.db"));
    const QString aside = outside.filePath(QStringLiteral("central.db"));
    // aside is a real copy outside the root, and database-level plants point at it. journal is an
    // unrelated file that journal-level plants point at. A write through either would change the
    // snapshot of outside.
    ASSERT_TRUE(QFile::copy(central, aside));
    const QString journal = outside.filePath(QStringLiteral("diario"));
    {
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de otro");
    }
    // Each case plants one kind of file either at central.db itself or at a name SQLite uses
    // beside it. Link appears only for the database and -wal.
    const struct {
        Kind kind;
        const char* suffix;
    } cases[] = {
        {Kind::Link, ""},    {Kind::HardLink, ""},         {Kind::Foreign, ""},
        {Kind::Link, "-wal"}, {Kind::HardLink, "-wal"},    {Kind::Foreign, "-wal"},
        {Kind::HardLink, "-shm"}, {Kind::Foreign, "-shm"}, {Kind::HardLink, "-journal"},
        {Kind::Foreign, "-journal"},
    };
    for (const auto& c : cases) {
        // Kinds that cannot be created here are skipped rather than failed.
        if (!planted::canPlant(c.kind))
            continue;
        SCOPED_TRACE(std::string(planted::name(c.kind)) + " at central.db" + c.suffix);
        const QString at = central + QLatin1String(c.suffix);
        const QString moved = central + QStringLiteral(".aparte");
        // An empty suffix means the database itself is replaced, so the real file is moved aside
        // first and restored at the end of the iteration. For journal suffixes the real central.db
        // stays in place next to the plant.
        if (*c.suffix == '\0') {
            ASSERT_TRUE(QFile::rename(central, moved));
        }
        ASSERT_TRUE(planted::plant(c.kind, at, *c.suffix == '\0' ? aside : journal));
        // before lets the check after both openings show that nothing outside was written,
        // whichever step threw.
        const QStringList before = planted::snapshot(outside.path());
        // Both ways in are tried: openFile with the path, and the connection string whose
        // database=central resolves to the same file.
        for (const bool bySetUp : {false, true}) {
            Connection other;
            try {
                if (bySetUp)
                    other.openFile(central, false, true);
                else
                    other.open(QStringLiteral("server=.;driver={SQL Server};database=central"));
                // Either the open or this insert may throw. Whichever does, its description must
                // name the planted path.
                other.execute(QStringLiteral("INSERT INTO Terminal VALUES (7, 'AJENA')"));
                ADD_FAILURE() << "written";
            } catch (const ComError& e) {
                EXPECT_TRUE(e.description().contains(at)) << e.description().toStdString();
            }
        }
        EXPECT_EQ(planted::snapshot(outside.path()), before);
        // Removing the plant keeps each case independent of the one before.
        QFile::remove(at);
        if (*c.suffix == '\0') {
            ASSERT_TRUE(QFile::rename(moved, central));
        }
    }

    // The installation's own choice outside the root.
    ASSERT_TRUE(QFile::link(aside, outside.filePath(QStringLiteral("elegida.db"))));
    // Opening through a link that points outside the root must still allow writes, so the refusals
    // above apply only to files in the data root.
    Connection chosen;
    chosen.openFile(outside.filePath(QStringLiteral("elegida.db")), false, true);
    EXPECT_NO_THROW(chosen.execute(QStringLiteral("INSERT INTO Terminal VALUES (8, 'ELEGIDA')")));
}

TEST_F(SampleDb, ScriptRunsEveryStatementAndTheFirstRowsMakeTheRecordset)
{
    long affected = 0;
    // The statements run in order. The first insert runs before the trigger exists, so 'a;b' keeps
    // its case. The second insert fires the trigger and comes out upper-cased. The quoted
    // semicolon does not split the script.
    Recordset rs = db.execute(QStringLiteral(
        "INSERT INTO Terminal VALUES (1, 'a;b'); CREATE TRIGGER t AFTER INSERT ON Terminal BEGIN "
        "UPDATE Terminal SET Nombre = upper(Nombre) WHERE ID_Terminal = new.ID_Terminal; END; "
        "INSERT INTO Terminal VALUES (2, 'ñandú'); SELECT Nombre FROM Terminal ORDER BY 1; SELECT 5"), &affected);
    ASSERT_FALSE(rs.isNull());
    // The recordset comes from the first SELECT, with two rows. The later SELECT 5 does not
    // replace it.
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("a;b"));
    rs.moveNext();
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("ÑANDÚ"));  // upper() folds beyond ASCII
    // Only the two inserts count. The row the trigger updates is not added.
    EXPECT_EQ(affected, 2);
    // A statement that returns no rows gives a null recordset, not an empty one.
    EXPECT_TRUE(db.execute(QStringLiteral("UPDATE Terminal SET Nombre = Nombre")).isNull());
}

TEST_F(SampleDb, DuplicateKeysCarryTheServersNativeNumbers)
{
    // One department and one terminal are seeded so that each case below collides with an existing
    // row.
    db.execute(QStringLiteral("INSERT INTO Departamentos (Nombre) VALUES ('COCINA')"));
    db.execute(QStringLiteral("INSERT INTO Terminal VALUES (1, 'CAJA')"));
    struct Case { const char* sql; long native; };
    const Case cases[] = {
        {"INSERT INTO Departamentos (Nombre) VALUES ('cocina')", native::DuplicateKey},      // UNIQUE, NOCASE
        {"INSERT INTO Grupo_Impresoras VALUES (1, 'X')", native::DuplicateKey},               // primary key
        {"INSERT INTO Terminal VALUES (2, 'CAJA')", native::DuplicateIndex},                   // named index
    };
    for (const Case& c : cases) {
        // Clearing first lets the size check show that one failed statement records exactly one
        // error.
        db.errors().clear();
        try {
            db.execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql;
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), err::ProviderIntegrity) << c.sql;
            ASSERT_EQ(db.errors().size(), 1);
            EXPECT_EQ(db.errors().first().NativeError, c.native) << c.sql;
            // All three cases share ProviderIntegrity and state 23000. Only the native number
            // separates a key constraint from a named unique index.
            EXPECT_EQ(db.errors().first().SQLState, QStringLiteral("23000"));
        }
    }
}

TEST_F(SampleDb, RefusedDeleteNamesTheReferencingTableBetweenCommas)
{
    // The delete runs inside an open transaction, so the test can see whether a refused statement
    // ends it.
    db.beginTrans();
    try {
        db.execute(QStringLiteral("DELETE FROM Grupo_Impresoras WHERE ID_Grupo_Impresora = 1"));
        FAIL();
    } catch (const ComError&) {
        const Error& e = db.errors().first();
        EXPECT_EQ(e.NativeError, native::ReferenceConflict);
        // The gateway cuts the table out from 8 characters after the first comma to the next one.
        const QString tail = e.Description.mid(e.Description.indexOf(QLatin1Char(',')) + 8);
        // With a description shaped like the insert case's ", tabla 'X',", the offset skips the
        // comma and the seven characters " tabla ". The cut then stops at the next comma, leaving
        // the quoted name.
        EXPECT_EQ(tail.left(tail.indexOf(QLatin1Char(','))), QStringLiteral("'Producto'"));
    }
    // The probe left the caller's transaction as it was, and nothing was deleted.
    EXPECT_TRUE(db.inTransaction());
    db.rollbackTrans();
    // Two groups remain, so the refused delete removed nothing even before the rollback.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Grupo_Impresoras")), 2);
    // Unreferenced rows still go.
    db.execute(QStringLiteral("DELETE FROM Grupo_Impresoras WHERE ID_Grupo_Impresora = 2"));
    // Group 2 has no Producto rows referencing it, so deleting it succeeds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Grupo_Impresoras")), 1);
}

TEST_F(SampleDb, InsertWithAMissingParentNamesTheParent)
{
    try {
        // Group 9 must not exist, so the foreign key rejects the row and the message names the
        // parent table.
        db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, ID_Grupo_Impresora) VALUES (20, 9)"));
        FAIL();
    } catch (const ComError&) {
        EXPECT_EQ(db.errors().first().NativeError, native::ReferenceConflict);
        EXPECT_TRUE(db.errors().first().Description.contains(QStringLiteral("tabla 'Grupo_Impresoras'")));
    }
}

TEST_F(SampleDb, OpeningTheCentralDatabaseWritesNothingToTheFile)
{
    // bytesOf returns an empty array for a file it cannot open, so a missing file compares equal
    // to an empty one.
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Nothing is read on opening: an empty file opens (it is checked by whoever opened it), a copy
    // put back from a backup keeps the rollback journal, and a file that is no database fails at
    // its first read.
    write(root.filePath(QStringLiteral("vacia.db")), QByteArray());
    {
        Connection restored;
        // copia.db is created with the same openFile flags as the terminal database and given one
        // table. That makes it the non-empty real database among the three cases.
        restored.openFile(root.filePath(QStringLiteral("copia.db")), true, false);
        restored.execute(QStringLiteral("CREATE TABLE t (x)"));
    }
    write(root.filePath(QStringLiteral("texto.db")), QByteArray("esto no es una base de datos, ni lo parece\n").repeated(20));
    struct Case {
        const char* name;
        bool isDatabase;
    };
    for (const Case c : {Case{"vacia", true}, Case{"copia", true}, Case{"texto", false}}) {
        SCOPED_TRACE(c.name);
        const QString path = root.filePath(QString::fromLatin1(c.name) + QStringLiteral(".db"));
        const QByteArray before = bytesOf(path);
        Connection other;
        if (c.isDatabase) {
            other.open(QStringLiteral("server=.;driver={SQL Server};database=") + QString::fromLatin1(c.name));
            // sqlite_master has one entry only for copia, from its table t. The empty file reads
            // as a database with none.
            EXPECT_EQ(other.execute(QStringLiteral("SELECT count(*) FROM sqlite_master")).field(0).value().toInt(),
                      c.name == QByteArray("copia") ? 1 : 0);
            other.close();
        } else {
            other.open(QStringLiteral("server=.;driver={SQL Server};database=texto"));
            // Opening the text file succeeds. Only its first statement fails, with the Damaged
            // state.
            EXPECT_THROW(other.execute(QStringLiteral("SELECT count(*) FROM sqlite_master")), ComError);
            ASSERT_FALSE(other.errors().isEmpty());
            EXPECT_EQ(other.errors().first().SQLState, sqlstate::Damaged);
            other.close();
        }
        // Equal bytes after close show that neither opening, reading nor closing wrote anything
        // into the file.
        EXPECT_EQ(bytesOf(path), before);
    }
}

TEST_F(SampleDb, ALockHeldByAnotherProcessPastTheTimeOutIsInUseAndNothingIsWritten)
{
    Connection holder;
    holder.openFile(root.filePath(QStringLiteral("central.db")));
    // BEGIN IMMEDIATE takes the write lock on a second connection and keeps it until rollbackTrans
    // below.
    holder.execute(QStringLiteral("BEGIN IMMEDIATE"));
    // A timeout of 1 keeps the wait for that lock short.
    db.setCommandTimeout(1);
    try {
        db.execute(QStringLiteral("INSERT INTO Terminal VALUES (5, 'T5')"));
        FAIL() << "wrote past another writer's lock";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), err::ProviderTimeout);
        EXPECT_EQ(e.description(), busyDescription());
        ASSERT_EQ(db.errors().size(), 1);
        EXPECT_EQ(db.errors().first().SQLState, sqlstate::Busy);
        // A lock held past the timeout is reported as ProviderTimeout, with the Busy state, native
        // LostConnection and busyDescription's text.
        EXPECT_EQ(db.errors().first().NativeError, native::LostConnection);
    }
    // The failed insert must not leave db inside a transaction.
    EXPECT_FALSE(db.inTransaction());
    holder.rollbackTrans();
    // Zero rows after the holder rolls back shows the insert never reached the file.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Terminal")), 0);
}

TEST_F(SampleDb, TransactionsCommitAndRollBack)
{
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO Terminal VALUES (5, 'T5')"));
    db.rollbackTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Terminal")), 0);
    db.beginTrans();
    // Transactions do not nest. The second beginTrans throws, and the first stays open for the
    // insert and commit.
    EXPECT_THROW(db.beginTrans(), ComError);
    db.execute(QStringLiteral("INSERT INTO Terminal VALUES (5, 'T5')"));
    db.commitTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Terminal")), 1);
    // Committing with no transaction open throws too.
    EXPECT_THROW(db.commitTrans(), ComError);
}

TEST_F(SampleDb, ErrorsOfBadStatements)
{
    struct Case { const char* sql; long native; };
    const Case cases[] = {
        {"SELECT * FROM NoExiste", native::InvalidObject},
        {"SELECT Nada FROM Terminal", native::InvalidColumn},
        {"SELEC 1", native::SyntaxError},
    };
    for (const Case& c : cases) {
        // Each bad statement throws with the same ProviderSyntax number. Only the native number
        // tells the cases apart.
        EXPECT_THROW(db.execute(QString::fromUtf8(c.sql)), ComError);
        EXPECT_EQ(db.errors().first().NativeError, c.native) << c.sql;
        EXPECT_EQ(db.errors().first().Number, err::ProviderSyntax);
    }
}

// Redondear rounds the amount as it is written, exactly, at any size: a tie to the cent only where
// the decimal amount is one, to the even cent. Checked against whole-number arithmetic on the
// numeral, from half a cent to a billion (10^12).
TEST_F(SampleDb, RedondearRoundsTheWrittenAmountExactlyAtAnySize)
{
    // Whole parts reach 10^12. The thousandths include ties such as 5, 125, 505 and 995, where
    // rounding carries into the units.
    const qint64 enteros[] = {0, 1, 2, 9, 10, 99, 1234, 4999999, 5000000, 999999999, 123456789012, 999999999999, 1000000000000};
    const int milesimas[] = {0, 1, 4, 5, 6, 10, 15, 25, 125, 495, 500, 505, 665, 675, 990, 994, 995, 996, 999};
    for (const qint64 entero : enteros)
        for (const int milesima : milesimas)
            for (const bool negativo : {false, true}) {
                const QString signo = negativo ? QStringLiteral("-") : QString();
                const QString numeral = signo + QString::number(entero) + QLatin1Char('.') + QString::number(milesima).rightJustified(3, QLatin1Char('0'));
                // For 2.675, (2·1000 + 675) / 10 = 267 and resto is 5. 267 is odd, so it becomes
                // 268, giving 2.68. For 2.665, 266 is even and stays, giving 2.66.
                qint64 centavos = (entero * 1000 + milesima) / 10;
                const int resto = milesima % 10;
                // A remainder above 5 rounds up, and exactly 5 goes to the even cent. The sign is
                // added to the text afterwards, so negatives round the same way as positives.
                if (resto > 5 || (resto == 5 && centavos % 2 != 0))
                    ++centavos;
                const QString esperado = signo + QString::number(centavos / 100) + QLatin1Char('.')
                    + QString::number(centavos % 100).rightJustified(2, QLatin1Char('0'));
                // The numeral goes into the SQL unquoted, so Redondear receives the literal
                // exactly as written.
                const QVariant r = db.execute(QStringLiteral("SELECT Redondear(%1, 2)").arg(numeral)).field(0).value();
                // ASSERT stops every loop at the first mismatch, and the message shows the numeral
                // and its expected text.
                ASSERT_EQ(r.toDouble(), esperado.toDouble()) << numeral.toStdString() << " -> " << esperado.toStdString();
            }
}

TEST_F(SampleDb, RedondearTiesToEvenAndLikeFoldsSpanishLetters)
{
    Recordset rs = db.execute(QStringLiteral(
        "SELECT Redondear(2.675, 2), Redondear(2.665, 2), Redondear(-1.005, 2), Redondear(1.2349, 2), "
        "'Ñandú' LIKE 'ñan%', 'CAFÉ' LIKE '%é', 'abc' LIKE 'a_c', 'a%c' LIKE 'a\\%c' ESCAPE '\\', "
        "Redondear(10.5, 0), Redondear(1234.56785, 4), Redondear('2.675', 2), Redondear(125, -1), Redondear(2.675), Redondear(NULL)"));
    EXPECT_DOUBLE_EQ(rs.field(0).value().toDouble(), 2.68);
    EXPECT_DOUBLE_EQ(rs.field(1).value().toDouble(), 2.66);
    // -1.005 is a tie at 100 cents. 100 is even, so it stays at -1.00.
    EXPECT_DOUBLE_EQ(rs.field(2).value().toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(rs.field(3).value().toDouble(), 1.23);
    // Columns 4 to 7 are the LIKE tests, and each must be true. Ñ/ñ and É/é fold together, _
    // matches one character, and ESCAPE makes % literal.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(rs.field(i).value().toInt(), 1) << i;
    // Any number of places, a numeral stored as text, two places by default, NULL as NULL.
    EXPECT_EQ(rs.field(8).value().toDouble(), 10.0);
    EXPECT_EQ(rs.field(9).value().toDouble(), 1234.5678);
    EXPECT_EQ(rs.field(10).value().toDouble(), 2.68);
    // -1 places rounds to tens. 125 is a tie between 120 and 130 and goes to the even 120.
    EXPECT_EQ(rs.field(11).value().toDouble(), 120.0);
    EXPECT_EQ(rs.field(12).value().toDouble(), 2.68);
    EXPECT_TRUE(rs.field(13).value().isNull());
}

// Cociente divides exactly and rounds once: the half cent of 50.01 / 6 and of a 2.875 % share is a
// tie, to the even cent; NULL where SQL's own division gives NULL.
TEST_F(SampleDb, CocienteDividesExactlyAndRoundsOnce)
{
    Recordset rs = db.execute(QStringLiteral(
        "SELECT Cociente(50.01, 6, 2), Cociente(2.30, 80, 2, 100), Cociente(1.10+0.165+0.25, 1, 2), Cociente(-50.01, 6, 2), "
        "Cociente(1, 0, 2), Cociente(NULL, 2, 2), Cociente(10, 3, 4)"));
    // 50.01 / 6 is exactly 8.335, a tie. 833 is odd, so the result is 8.34.
    EXPECT_EQ(rs.field(0).value().toDouble(), 8.34);
    // The fourth argument scales the quotient. 2.30 / 80 × 100 = 2.875, a tie, and 287 is odd, so
    // the result is 2.88.
    EXPECT_EQ(rs.field(1).value().toDouble(), 2.88);
    // The sum is 1.515, a tie. 151 is odd, so the result is 1.52.
    EXPECT_EQ(rs.field(2).value().toDouble(), 1.52);
    EXPECT_EQ(rs.field(3).value().toDouble(), -8.34);
    // Dividing by zero gives NULL, as SQLite's own division does.
    EXPECT_TRUE(rs.field(4).value().isNull());
    EXPECT_TRUE(rs.field(5).value().isNull());
    // 10 / 3 = 3.33333… is not a tie, so it truncates at four places.
    EXPECT_EQ(rs.field(6).value().toDouble(), 3.3333);
}

// A result kept for a person to look at keeps no more than its bound, whatever returns it; the
// statement still runs to its end, and every row is counted.
TEST_F(SampleDb, ExecuteKeepingKeepsWhatTheBoundAllowsAndCountsEveryRow)
{
    db.execute(QStringLiteral("CREATE TABLE Numeros (x)"));
    // Registers a procedure that EXEC calls. It returns every row of Numeros, so the bounds are
    // also checked on rows a procedure returns.
    Procedures::add(QStringLiteral("Prueba_Filas"), [](Connection& c, const QVariantList&) {
        return c.execute(QStringLiteral("SELECT x, 'fila ' || x FROM Numeros ORDER BY x"));
    });
    // alta inserts 1 to 500 and its RETURNING clause yields each x, so the INSERT itself returns
    // 500 rows.
    const QString alta = QStringLiteral(
        "INSERT INTO Numeros WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<500) SELECT x FROM c "
        "RETURNING x");
    // A row of an integer and a short text: 32 + 32 + 2 x its UTF-8 bytes.
    const qint64 filaDe8 = 32 + 32 + 2 * 8;  // 'fila 100'
    // 'fila 100' is 8 bytes, so each row in the bytes case weighs 80. The bound is 3·80 + 40 =
    // 280, room for three rows but not four. In the procedure's bytes case, 'fila 1' is 6 bytes,
    // so the first row weighs exactly 76 and fits alone.
    const struct {
        const char* caso;
        QString sentencia;
        RowBound cota;
        int guardadas;
        qint64 devueltas;
        int numeros;  // rows of Numeros afterwards
    } casos[] = {
        {"rows past the bound", alta, {.rows = 10}, 10, 500, 500},
        {"no row kept", alta, {.rows = 0, .bytes = 0}, 0, 500, 500},
        {"unbounded", QStringLiteral("SELECT x FROM Numeros"), {}, 500, 500, 500},
        {"bytes", QStringLiteral("SELECT x, 'fila ' || x FROM Numeros WHERE x BETWEEN 100 AND 199"),
         {.bytes = 3 * filaDe8 + filaDe8 / 2}, 3, 100, 500},
        {"a procedure's rows", QStringLiteral("EXEC Prueba_Filas"), {.rows = 7}, 7, 500, 500},
        {"a procedure's bytes", QStringLiteral("EXEC Prueba_Filas"), {.bytes = 32 * 2 + 2 * 6}, 1, 500, 500},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.execute(QStringLiteral("DELETE FROM Numeros"));
        // Cases other than the INSERT need Numeros filled first. The INSERT cases fill it
        // themselves, so every case ends with 500 rows.
        if (!c.sentencia.startsWith(QLatin1String("INSERT")))
            db.execute(alta);
        qint64 devueltas = -1;
        Recordset rs = db.executeKeeping(c.sentencia, c.cota, &devueltas);
        ASSERT_FALSE(rs.isNull());
        EXPECT_EQ(rs.recordCount(), c.guardadas);
        // devueltas counts every returned row, even past the bound. For example, the BETWEEN query
        // counts 100 rows while keeping three.
        EXPECT_EQ(devueltas, c.devueltas);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Numeros")), c.numeros);
        if (c.guardadas > 0) {
            // Reading the last kept row checks that it was kept whole.
            rs.moveLast();
            EXPECT_FALSE(rs.field(0).isNull());
        }
    }
    qint64 devueltas = -1;
    // A statement that returns no rows gives a null recordset and a count of zero.
    EXPECT_TRUE(db.executeKeeping(QStringLiteral("UPDATE Numeros SET x = x"), {}, &devueltas).isNull());
    EXPECT_EQ(devueltas, 0);
}

TEST(SplitStatements, KeepsQuotedSemicolonsAndTriggerBodies)
{
    // The comment line hides a semicolon, and the trigger body has inner semicolons. Neither may
    // end a statement before END;.
    const QStringList parts = splitStatements(QStringLiteral(
        "SELECT 'a;b';\n-- comentario; con punto y coma\nCREATE TRIGGER x AFTER INSERT ON t BEGIN SELECT 1; SELECT 2; END;\nSELECT 3"));
    ASSERT_EQ(parts.size(), 3);
    // Each part keeps its own semicolon. The final unterminated statement is returned as written,
    // and the comment forms no part of its own.
    EXPECT_EQ(parts.at(0), QStringLiteral("SELECT 'a;b';"));
    EXPECT_TRUE(parts.at(1).endsWith(QStringLiteral("END;")));
    EXPECT_EQ(parts.at(2), QStringLiteral("SELECT 3"));
}

// A statement prepared once takes new values on every run; a refused run says why as any other
// statement does and leaves the statement ready for the next one.
TEST_F(SampleDb, APreparedStatementRunsWithNewValuesAndSurvivesARefusal)
{
    // Prepared once against db. Each run binds its list in order to the ? placeholders and returns
    // the number of rows changed.
    adodb::PreparedStatement alta(db, QStringLiteral("INSERT INTO Terminal (ID_Terminal, Nombre) VALUES (?, ?)"));
    EXPECT_EQ(alta.run({1, QStringLiteral("CAJA1")}), 1);
    EXPECT_EQ(alta.run({2, QStringLiteral("CAJA2")}), 1);
    try {
        alta.run({3, QStringLiteral("CAJA1")});
        FAIL() << "the repeated name was stored";
    } catch (const adodb::ComError&) {
        ASSERT_FALSE(db.errors().isEmpty());
        EXPECT_EQ(db.errors().first().NativeError, adodb::native::DuplicateIndex);
    }
    // A NULL name passes the unique index, and the same statement runs again after its refusal.
    EXPECT_EQ(alta.run({3, QVariant()}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Terminal")), 3);

    // A refused run inside a transaction leaves it to be committed.
    db.beginTrans();
    // ID 1 already exists, so this run is refused. The transaction stays open, and the next run
    // goes into it.
    EXPECT_THROW(alta.run({1, QStringLiteral("OTRA")}), adodb::ComError);
    EXPECT_EQ(alta.run({4, QStringLiteral("CAJA4")}), 1);
    db.commitTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Terminal")), 4);

    adodb::PreparedStatement lee(db, QStringLiteral("SELECT Nombre, Precio, Alta FROM Producto WHERE ID_Producto=?"));
    // firstRow returns the first row's columns in order: a real as a double and the timestamp as
    // text.
    EXPECT_EQ(lee.firstRow({10}), (QVariantList{QStringLiteral("Café"), 12.5, QStringLiteral("2021-07-05 14:03:22")}));
    // A NULL column comes back as an invalid QVariant.
    EXPECT_EQ(lee.firstRow({11}).value(2), QVariant());
    // A query that finds no row gives an empty list.
    EXPECT_TRUE(lee.firstRow({99}).isEmpty());
}

// A window trusts what it read while the stamp stays the same: any commit, here or by another
// connection, must change it, and reading or a rolled-back nothing must not.
TEST_F(SampleDb, TheContentStampChangesWithEveryCommitAndOnlyThen)
{
    Connection other;
    other.open(QStringLiteral("server=(local);driver={SQL Server};database=central"));
    ContentStamp stamp = db.contentStamp();
    EXPECT_TRUE(stamp == db.contentStamp());
    db.execute(QStringLiteral("SELECT * FROM Terminal"));
    other.execute(QStringLiteral("SELECT * FROM Terminal"));
    EXPECT_TRUE(stamp == db.contentStamp()) << "reading changed the stamp";

    db.execute(QStringLiteral("INSERT INTO Terminal VALUES (1, 'CAJA')"));
    EXPECT_FALSE(stamp == db.contentStamp()) << "its own commit";
    stamp = db.contentStamp();
    // other's autocommit update must change the stamp db reports, even though db itself did
    // nothing.
    other.execute(QStringLiteral("UPDATE Terminal SET Nombre = 'BARRA'"));
    EXPECT_FALSE(stamp == db.contentStamp()) << "another connection's commit";
    stamp = db.contentStamp();

    // The same counts from another opening say nothing about what it saw.
    Connection reopened;
    reopened.open(QStringLiteral("server=(local);driver={SQL Server};database=central"));
    // A fresh opening's stamp differs from db's with no commit in between, so stamps compare only
    // within one opening.
    EXPECT_FALSE(reopened.contentStamp() == stamp);
    // Stamps of two closed connections compare unequal, so a stamp taken from an unopened
    // connection never vouches for what was read.
    EXPECT_FALSE(Connection().contentStamp() == Connection().contentStamp()) << "a closed connection";
}
