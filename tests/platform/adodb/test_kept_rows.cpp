#include "platform/adodb/kept_rows.h"
#include "sample_db.h"

// Kept rows give every value as the recordset of the same query gives it: by the declared type (a
// money column as a real, a date text as a date, a bit as true or false), an expression column by
// its first value that is not null, nulls and bytes as they are.
TEST_F(SampleDb, KeptRowsGiveEachValueAsTheRecordsetDoes)
{
    db.execute(QStringLiteral("INSERT INTO Producto VALUES (12, '', 7, '2021-07-06', 2)"));
    db.execute(QStringLiteral("INSERT INTO Departamentos (Nombre, Descripcion, Activo) VALUES ('COCINA', NULL, 0)"));
    const QStringList consultas{
        QStringLiteral("SELECT ID_Producto, Nombre, Precio, Alta, ID_Grupo_Impresora FROM Producto ORDER BY 1"),
        QStringLiteral("SELECT CASE WHEN ID_Producto=10 THEN NULL ELSE ID_Producto * 3000000000 END, "
                       "CASE WHEN ID_Producto=11 THEN NULL ELSE Precio / 4 END, NULL, ' ', X'00FF41', "
                       "CAST(Alta AS TEXT) FROM Producto ORDER BY ID_Producto"),
        QStringLiteral("SELECT Nombre, Activo, Descripcion FROM Departamentos"),
        QStringLiteral("SELECT * FROM Producto WHERE ID_Producto < 0"),
    };
    for (const QString& consulta : consultas) {
        SCOPED_TRACE(consulta.toStdString());
        const adodb::Recordset esperado = db.execute(consulta);
        const adodb::KeptRows filas = adodb::KeptRows::read(db, consulta);
        ASSERT_EQ(filas.rowCount(), esperado.recordCount());
        ASSERT_EQ(filas.columnCount(), esperado.fieldCount());
        for (int r = 0; r < filas.rowCount(); ++r)
            for (int c = 0; c < filas.columnCount(); ++c) {
                const QVariant valor = filas.value(r, c);
                EXPECT_EQ(valor, esperado.cell(r, c)) << r << "," << c;
                EXPECT_EQ(valor.metaType(), esperado.cell(r, c).metaType()) << r << "," << c;
            }
    }
}

TEST_F(SampleDb, KeptRowsOfAFailedQueryRaiseAsExecuteDoes)
{
    EXPECT_THROW(adodb::KeptRows::read(db, QStringLiteral("SELECT Nada FROM Producto")), adodb::ComError);
    ASSERT_FALSE(db.errors().isEmpty());
    EXPECT_EQ(db.errors().first().Number, adodb::err::ProviderSyntax);
    EXPECT_EQ(db.errors().first().NativeError, adodb::native::InvalidColumn);
}

// The query stays prepared from one run to the next with new values; between runs it holds no read
// open, so a checkpoint can empty the journal. Opened again, on another file, the connection reads
// that file.
TEST_F(SampleDb, KeptRowsRunAgainWithNewValuesAndAfterTheConnectionOpensAgain)
{
    const QString consulta = QStringLiteral("SELECT Nombre FROM Producto WHERE ID_Producto=?");
    EXPECT_EQ(adodb::KeptRows::read(db, consulta, {10}).value(0, 0), QVariant(QStringLiteral("Café")));
    EXPECT_EQ(adodb::KeptRows::read(db, consulta, {11}).value(0, 0), QVariant(QStringLiteral("Té")));
    EXPECT_EQ(adodb::KeptRows::read(db, consulta, {99}).rowCount(), 0);

    adodb::Connection otra = db.openAnother();
    otra.execute(QStringLiteral("UPDATE Producto SET Nombre='Té verde' WHERE ID_Producto=11"));
    const adodb::Recordset punto = otra.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    EXPECT_EQ(punto.cell(0, 0).toInt(), 0) << "a read left open keeps the checkpoint busy";
    EXPECT_EQ(adodb::KeptRows::read(db, consulta, {11}).value(0, 0), QVariant(QStringLiteral("Té verde")));

    db.close();
    db.openFile(root.filePath(QStringLiteral("otra.db")), true);
    db.execute(QStringLiteral("CREATE TABLE Producto (ID_Producto INTEGER PRIMARY KEY, Nombre VARCHAR(40));"
                              "INSERT INTO Producto VALUES (10, 'Agua')"));
    EXPECT_EQ(adodb::KeptRows::read(db, consulta, {10}).value(0, 0), QVariant(QStringLiteral("Agua")));
}
