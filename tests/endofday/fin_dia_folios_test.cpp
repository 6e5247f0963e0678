// Two terminals on short item folios, where the keys one goes on making with its short folio lie in
// the other's nine-digit range, across the night the other is first sent a nine-digit folio while
// the first is away, fails to take its database, is inactive or has a sale refused: the unattended
// run over the nights that follow, until both are on nine digits.
#include "fin_dia_fixture.h"
#include "ventas_prueba.h"

#include "endofday/fin_dia_entrada.h"
#include "endofday/punto_falla.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <ostream>

namespace {

struct Pareja {
    const char* nombre;
    qint64 nueva;       // the terminal whose range the other's keys reach
    qint64 vieja;       // the other, and the short folio it sells on
    qint64 folioViejo;
};

const Pareja kParejas[] = {
    {"cero_y_99", 0, 99, 1235557},        // 99 followed by seven digits: nine digits, terminal 0's range
    {"uno_y_12", 1, 12, 12345878},        // 12 followed by eight digits: terminal 1's range
};

void PrintTo(const Pareja& p, std::ostream* os)
{
    *os << p.nombre;
}

qint64 clave(qint64 terminal, qint64 folio)
{
    return (QString::number(terminal) + QString::number(folio)).toLongLong();
}

} // namespace

class FoliosCortos : public FinDiaTest, public ::testing::WithParamInterface<Pareja> {
protected:
    void SetUp() override
    {
        FinDiaTest::SetUp();
        const Pareja& p = GetParam();
        for (const qint64 id : {p.nueva, p.vieja})
            db.executeBound(QStringLiteral("INSERT INTO Terminal (ID_Terminal, Nombre_Terminal, Estado_Terminal) VALUES (?, ?, 'A')"),
                            {id, nombre(id)});
        // Both sell on the databases they always had; the second's keys of earlier nights are central.
        baseVieja(p.nueva, 1234);
        baseVieja(p.vieja, p.folioViejo);
        db.execute(QStringLiteral("INSERT INTO Comanda (ID_Comanda, Fecha_Trabajo) VALUES (1, '14032024')"));
        for (qint64 folio = p.folioViejo - 7; folio < p.folioViejo; ++folio)
            db.executeBound(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta) VALUES (?, 1, 1)"),
                            {clave(p.vieja, folio)});
    }
    void TearDown() override
    {
        puntofalla::quita();
        FinDiaTest::TearDown();
    }

    static QString nombre(qint64 id) { return QStringLiteral("CAJA%1").arg(id); }
    void baseVieja(qint64 id, qint64 folio)
    {
        const QString ruta = shareFile(nombre(id));
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        ASSERT_TRUE(QFile::copy(templateFile(), ruta));
        runIn(ruta, QStringLiteral("UPDATE Parametros SET Valor_Num=%1 WHERE ID_Parametro='FOLIOPRODUCTOSX'").arg(folio));
    }
    // One order of twenty items on the database the terminal holds.
    void vendeEn(qint64 id) { vendidas += vende(shareFile(nombre(id)), id, ++comanda, 20); }
    void vendenAmbas()
    {
        vendeEn(GetParam().nueva);
        vendeEn(GetParam().vieja);
    }
    int corre()
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int estado = CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err);
        errores += readAll(err);
        std::fclose(out);
        std::fclose(err);
        return estado;
    }
    // Central holds every item sold, once, each with its tax, courtesy and modifier, and no
    // refused row waits anywhere.
    void todoCentral()
    {
        QList<qint64> centrales;
        const adodb::Recordset rs = db.execute(
            QStringLiteral("SELECT ID_ProductosXCuenta FROM ProductosXCuenta WHERE ID_Comanda<>1 ORDER BY ID_ProductosXCuenta"));
        for (int f = 0; f < rs.recordCount(); ++f)
            centrales << rs.cell(f, 0).toLongLong();
        std::sort(vendidas.begin(), vendidas.end());
        EXPECT_EQ(centrales, vendidas);
        for (const char* tabla : {"ImpuestosXCuenta", "Cortesia", "Modificador"})
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(), vendidas.size()) << tabla;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Pago")).toInt(), comanda - 100);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(SUM(RowsRefused), 0) FROM EndOfDayTerminal")).toInt(), rechazadasAdrede);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayKeptCopy WHERE State<>'collected'")).toInt(), 0);
        EXPECT_FALSE(errores.contains(QStringLiteral("otra venta"))) << errores.toStdString();
        // Both end on nine-digit folios, each in its own range.
        for (const qint64 id : {GetParam().nueva, GetParam().vieja}) {
            const qint64 folio = valueIn(shareFile(nombre(id)), QStringLiteral("SELECT Valor_Num FROM Parametros "
                                                                               "WHERE ID_Parametro='FOLIOPRODUCTOSX'")).toLongLong();
            EXPECT_GE(folio, 100000000) << id;
        }
    }

    // The share of `falla` does not take its database on the first night: started with the other,
    // it goes on selling on its old database and short folio for a night, and the next night
    // collects those sales too, once.
    void pushFallido(qint64 falla)
    {
        vendenAmbas();
        llenaDisco(shareFile(nombre(falla)));
        EXPECT_EQ(corre(), kCerradoConAvisos);
        EXPECT_TRUE(errores.contains(nombre(falla) + QStringLiteral(" sigue trabajando con la base de datos del día 15/03/2024")))
            << errores.toStdString();
        puntofalla::quita();
        for (int noche = 2; noche <= 3; ++noche) {
            vendenAmbas();
            EXPECT_EQ(corre(), kCerradoLimpio) << noche << errores.toStdString();
        }
        todoCentral();
    }

    QList<qint64> vendidas;
    int comanda = 100;
    QString errores;
    int rechazadasAdrede = 0;   // rows refused on purpose, each collected later
};

TEST_P(FoliosCortos, OneAwayOnTheNightTheOtherIsFirstSentNineDigits)
{
    const Pareja& p = GetParam();
    const QString compartida = QDir(paths::sharesRoot()).filePath(nombre(p.vieja));
    vendenAmbas();
    ASSERT_TRUE(QDir().rename(compartida, compartida + QStringLiteral(".fuera")));
    EXPECT_EQ(corre(), kCerradoConAvisos);
    ASSERT_TRUE(QDir().rename(compartida + QStringLiteral(".fuera"), compartida));
    for (int noche = 2; noche <= 3; ++noche) {
        vendenAmbas();
        EXPECT_EQ(corre(), kCerradoLimpio) << noche << errores.toStdString();
    }
    todoCentral();
}

TEST_P(FoliosCortos, APushThatFailsOnTheNightTheOtherIsFirstSentNineDigits)
{
    pushFallido(GetParam().vieja);
}

TEST_P(FoliosCortos, APushToTheTerminalWhoseRangeTheOtherReachesFailsOnItsFirstNineDigitNight)
{
    pushFallido(GetParam().nueva);
}

TEST_P(FoliosCortos, ASpareInactiveOnTheNightTheOtherIsFirstSentNineDigits)
{
    const Pareja& p = GetParam();
    db.executeBound(QStringLiteral("UPDATE Terminal SET Estado_Terminal='I' WHERE ID_Terminal=?"), {p.vieja});
    vendeEn(p.nueva);
    EXPECT_EQ(corre(), kCerradoLimpio) << errores.toStdString();
    // Put back to work later, it sells on the database it kept.
    db.executeBound(QStringLiteral("UPDATE Terminal SET Estado_Terminal='A' WHERE ID_Terminal=?"), {p.vieja});
    for (int noche = 2; noche <= 3; ++noche) {
        vendenAmbas();
        EXPECT_EQ(corre(), kCerradoLimpio) << noche << errores.toStdString();
    }
    todoCentral();
}

// The other's check of the night the first is sent nine digits is refused (its opening time written
// day first): its items wait in the kept copy with keys of the first's range, and no folio is handed
// over them on the nights they wait. Once the manager mends the copy, it is collected whole, also
// when the run that takes it is killed on the way.
TEST_P(FoliosCortos, ASaleKeptAsideOnTheNightTheOtherIsFirstSentNineDigitsKeepsItsKeys)
{
    const Pareja& p = GetParam();
    vendenAmbas();
    const int refusada = comanda;
    runIn(shareFile(nombre(p.vieja)),
          QStringLiteral("UPDATE Comanda SET Fecha_Apertura='15/03/2024 20:00:00' WHERE ID_Comanda=%1").arg(refusada));
    EXPECT_EQ(corre(), kCerradoConAvisos);
    const QString guardada = QDir(paths::appFolder()).filePath(nombre(p.vieja) + QStringLiteral("/Zorva_Terminal_15032024.mdb"));
    EXPECT_TRUE(errores.contains(nombre(p.vieja) + QStringLiteral(" copia guardada con filas sin recoger: ") + guardada))
        << errores.toStdString();
    // Its order, account and payment, and its twenty items with what hangs on each.
    rechazadasAdrede = 3 + 4 * 20;
    for (int noche = 2; noche <= 3; ++noche) {
        vendenAmbas();
        EXPECT_EQ(corre(), kCerradoConAvisos) << noche << errores.toStdString();
    }
    runIn(guardada, QStringLiteral("UPDATE Comanda SET Fecha_Apertura='2024-03-15 20:00:00' WHERE ID_Comanda=%1").arg(refusada));
    vendenAmbas();
    EXPECT_TRUE(killedAt(QStringLiteral("reintento:registrado")));
    errores.clear();
    EXPECT_EQ(corre(), kCerradoLimpio) << errores.toStdString();
    vendenAmbas();
    EXPECT_EQ(corre(), kCerradoLimpio) << errores.toStdString();
    todoCentral();
}

INSTANTIATE_TEST_SUITE_P(Parejas, FoliosCortos, ::testing::ValuesIn(kParejas),
                         [](const ::testing::TestParamInfo<Pareja>& info) { return std::string(info.param.nombre); });
