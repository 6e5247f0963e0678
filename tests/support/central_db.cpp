/*
 * Builds central SQLite databases for tests, either from the current schema or from a frozen
 * first-version script, and gives a fixture that opens one through the program's connection
 * string. executeIgnoringUse sets aside the in-use triggers and the foreign keys around one
 * statement, then puts both back whether the statement succeeds or throws. The fixture's helpers
 * read one value, or the native error, of a statement run on db.
 */
#include "central_db.h"

#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace testsupport {

QString createCentralDb(const QString& folder, const QString& name, const QDate& workingDate)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".db"));
    adodb::Connection setup;
    setup.openFile(path, true, true);
    schema::createCentral(setup, workingDate);
    setup.close();
    return path;
}

QString createLandedCentralDb(const QString& folder, const QString& name)
{
    // The script is read from the Qt resources before the file is created, so a missing script
    // throws and leaves no file behind.
    QFile script(QStringLiteral(":/pruebas/baseline_v1.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw adodb::ComError(adodb::err::ProviderGeneric, QStringLiteral("baseline_v1.sql missing from the resources"));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".db"));
    adodb::Connection setup;
    setup.openFile(path, true, true);
    setup.execute(QString::fromUtf8(script.readAll()));
    setup.close();
    return path;
}

QString centralConnectionString(const QString& name)
{
    return QStringLiteral("server=.;driver={SQL Server};database=") + name;
}

void executeIgnoringUse(adodb::Connection& db, const QString& sql)
{
    // Each dropped trigger's CREATE text is kept from sqlite_master so that restore can run it
    // again unchanged.
    QStringList triggers;
    for (adodb::Recordset rs = db.execute(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='trigger'"
                                                         " AND name GLOB 'TR_*_En_Uso'"));
         !rs.eof(); rs.moveNext()) {
        db.execute(QStringLiteral("DROP TRIGGER \"%1\"").arg(rs.field(0).text()));
        triggers << rs.field(1).text();
    }
    db.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    const auto restore = [&] {
        db.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        for (const QString& trigger : std::as_const(triggers))
            db.execute(trigger);
    };
    try {
        db.execute(sql);
    } catch (...) {
        // The triggers and keys are restored on both paths, and the bare throw passes the
        // statement's own exception on.
        restore();
        throw;
    }
    restore();
}

} // namespace testsupport

void CentralDbFixture::SetUp()
{
    testsupport::createCentralDb(root.path());
    db.open(testsupport::centralConnectionString());
}

QVariant CentralDbFixture::scalar(const QString& sql)
{
    adodb::Recordset rs = db.execute(sql);
    return rs.isNull() || rs.eof() ? QVariant() : rs.field(0).value();
}

long CentralDbFixture::nativeErrorOf(const QString& sql)
{
    // The list is cleared first so that first() is this statement's error; -1 means the statement
    // threw with no error recorded.
    db.errors().clear();
    try {
        db.execute(sql);
    } catch (const adodb::ComError&) {
        return db.errors().isEmpty() ? -1 : db.errors().first().NativeError;
    }
    return 0;
}
