// Terminal databases damaged where SQLite reads them without an error (what a lost or stale page
// write leaves), in each sales table, on the share or in a copy kept aside, with the run killed on
// the way: no row of a damaged file is collected and its share is never replaced; once a sound file
// is back, the central sales are the terminals' sales, each once.
#include "fin_dia_fixture.h"
#include "ventas_prueba.h"

#include "endofday/copia_terminal.h"
#include "endofday/falla_paso.h"
#include "endofday/fin_dia_entrada.h"
#include "endofday/medidas_ventas.h"
#include "endofday/miembros_ventas.h"
#include "endofday/punto_falla.h"
#include "endofday/recoge_ventas_copia.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Each door that reads a copy checks it first: the measures and the collection (of a fetched copy
// or of one kept aside), so that no row of a damaged copy is measured or written, whichever reads
// it first.
TEST_F(FinDiaTest, NeitherTheMeasuresNorTheCollectionReadACopyThatSelectReadsWithoutAnError)
{
    const QString copia = QDir(paths::appFolder()).filePath(QStringLiteral("CAJA1/Zorva_Terminal.mdb"));
    QDir().mkpath(QFileInfo(copia).absolutePath());
    ASSERT_TRUE(QFile::copy(templateFile(), copia));
    vendeDia(copia, 1, 1, 401);
    // Found whole once, then damaged in place: the change is seen, not taken for the copy checked.
    EXPECT_NO_THROW(findia::MideCopia(findia::CopiaTerminal(copia)));
    apuntaAlSiguiente(copia, QStringLiteral("ProductosXCuenta"));
    try {
        findia::MideCopia(findia::CopiaTerminal(copia));
        ADD_FAILURE() << "measured";
    } catch (const FallaPaso& f) {
        EXPECT_TRUE(f.esDanada());
        EXPECT_EQ(f.descripcion(), QStringLiteral("La copia de la terminal está dañada: ") + copia);
    }
    for (const findia::ModoRecogida modo : {findia::ModoRecogida::Terminal, findia::ModoRecogida::Reintento}) {
        EXPECT_THROW(findia::RecogeVentasCopia(QStringLiteral("CAJA1"), 1, copia, QStringLiteral("15032024"), {modo, 0}),
                     FallaPaso);
        for (const findia::Miembro& m : findia::MiembrosVentas())
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(m.tabla)).toInt(), 0) << m.tabla;
    }
}

namespace {

enum class Dano { Puntero, EscrituraPerdida };

struct CasoDano {
    const char* nombre;
    const char* tabla;
    Dano dano;
    bool guardada;       // in the copy kept aside for its refused rows, not on the share
    const char* punto;   // where a run is killed first; "" none
};

const CasoDano kCasos[] = {
    {"puntero_comanda", "Comanda", Dano::Puntero, false, ""},
    {"puntero_cuenta", "Cuenta", Dano::Puntero, false, "paso:apagado"},
    {"puntero_articulos", "ProductosXCuenta", Dano::Puntero, false, "recogida:empieza"},
    {"puntero_cortesias", "Cortesia", Dano::Puntero, false, "recogida:Comanda"},
    {"puntero_impuestos", "ImpuestosXCuenta", Dano::Puntero, false, "recogida:ProductosXCuenta"},
    {"puntero_modificadores", "Modificador", Dano::Puntero, false, "recogida:Pago"},
    {"puntero_pagos", "Pago", Dano::Puntero, false, "paso:recoleccion"},
    {"escritura_perdida_comanda", "Comanda", Dano::EscrituraPerdida, false, "paso:fecha"},
    {"escritura_perdida_cuenta", "Cuenta", Dano::EscrituraPerdida, false, "envio:temporal"},
    {"escritura_perdida_articulos", "ProductosXCuenta", Dano::EscrituraPerdida, false, ""},
    {"escritura_perdida_cortesias", "Cortesia", Dano::EscrituraPerdida, false, "envio:renombrado"},
    {"escritura_perdida_impuestos", "ImpuestosXCuenta", Dano::EscrituraPerdida, false, "paso:envio"},
    {"escritura_perdida_modificadores", "Modificador", Dano::EscrituraPerdida, false, "recogida:Modificador"},
    {"escritura_perdida_pagos", "Pago", Dano::EscrituraPerdida, false, "paso:encendido"},
    {"guardada_puntero_articulos", "ProductosXCuenta", Dano::Puntero, true, ""},
    {"guardada_escritura_perdida_comanda", "Comanda", Dano::EscrituraPerdida, true, "paso:recoleccion"},
    {"guardada_puntero_pagos", "Pago", Dano::Puntero, true, "envio:renombrado"},
};

} // namespace

class VentasDanadas : public FinDiaTest, public ::testing::WithParamInterface<const CasoDano*> {
protected:
    void TearDown() override
    {
        puntofalla::quita();
        FinDiaTest::TearDown();
    }

    // Every sales row of a database, over the terminal's columns, one line each, in order.
    static QStringList ventas(adodb::Connection& c)
    {
        QStringList filas;
        for (const findia::Miembro& m : findia::MiembrosVentas()) {
            QStringList valores;
            for (const findia::Columna& col : m.inserta)
                valores << QStringLiteral("quote(%1)").arg(QLatin1String(col.nombre));
            for (adodb::Recordset rs = c.execute(QStringLiteral("SELECT '%1|' || %2 FROM %1").arg(QLatin1String(m.tabla),
                                                                                                  valores.join(QStringLiteral(" || '|' || "))));
                 !rs.eof(); rs.moveNext())
                filas << rs.field(0).text();
        }
        filas.sort();
        return filas;
    }
    QStringList ventasDe(const QByteArray& base)
    {
        const QString ruta = QDir(fuera.path()).filePath(QStringLiteral("ventas.mdb"));
        QFile archivo(ruta);
        archivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        archivo.write(base);
        archivo.close();
        adodb::Connection c;
        c.openFile(ruta, false, false);
        return ventas(c);
    }
    QStringList centrales() { return ventas(db); }

    QTemporaryDir fuera;
};

TEST_P(VentasDanadas, NothingOfItIsCollectedOrReplacedAndOnceSoundEverySaleIsCentralOnce)
{
    const CasoDano& caso = *GetParam();
    addTerminal(QStringLiteral("CAJA1"));
    addTerminal(QStringLiteral("CAJA2"));
    const QString caja1 = shareFile(QStringLiteral("CAJA1"));
    const QString caja2 = shareFile(QStringLiteral("CAJA2"));
    for (const QString& ruta : {caja1, caja2}) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        ASSERT_TRUE(QFile::copy(templateFile(), ruta));
    }
    vendeDia(caja1, 1, 1, 301);
    vendeDia(caja2, 2, 1001, 1003);
    const QByteArray temprano = bytes(caja2);
    vendeDia(caja2, 2, 1003, 1401);
    const QByteArray sana = bytes(caja2);
    const QStringList ventasCaja1 = ventasDe(bytes(caja1));
    QStringList todas = ventasCaja1 + ventasDe(sana);
    todas.sort();

    QString danada = caja2;
    if (caso.guardada) {
        // Another sale holds every order number of CAJA2's day: the whole of it is refused and kept
        // aside, and the next close tries it again once that sale is gone.
        db.execute(QStringLiteral("WITH RECURSIVE n(o) AS (SELECT 1001 UNION ALL SELECT o+1 FROM n WHERE o<1400) "
                                  "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo) "
                                  "SELECT o, '2024-03-14 13:00:00', '14032024' FROM n"));
        EXPECT_EQ(corre().estado, kCerradoConAvisos);
        danada = QDir(paths::appFolder()).filePath(QStringLiteral("CAJA2/Zorva_Terminal_15032024.mdb"));
        ASSERT_EQ(bytes(danada), sana);
        db.execute(QStringLiteral("DELETE FROM Comanda WHERE Fecha_Trabajo='14032024'"));
        ASSERT_EQ(centrales(), ventasCaja1);
    }
    if (caso.dano == Dano::Puntero)
        apuntaAlSiguiente(danada, QLatin1String(caso.tabla));
    else
        pierdeEscritura(danada, temprano, QLatin1String(caso.tabla));
    const QByteArray danados = bytes(danada);
    if (*caso.punto) {
        ASSERT_TRUE(killedAt(QLatin1String(caso.punto))) << "the run did not reach " << caso.punto;
    }

    const Salida s = corre();
    EXPECT_EQ(s.estado, kCerradoConAvisos) << s.errores.toStdString();
    EXPECT_EQ(centrales(), ventasCaja1) << "nothing of the damaged file is central";
    EXPECT_EQ(bytes(danada), danados) << "the damaged file is left as it was";
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QLatin1String(caso.guardada ? "17032024" : "16032024"));
    if (caso.guardada) {
        EXPECT_TRUE(s.errores.contains(QStringLiteral("CAJA2 copia guardada con filas sin recoger: ") + danada
                                       + QStringLiteral(" (La copia de la terminal está dañada: ")))
            << s.errores.toStdString();
    } else {
        EXPECT_EQ(terminalState(QStringLiteral("CAJA2")), QStringLiteral("skipped"));
        EXPECT_TRUE(s.errores.contains(QStringLiteral("\nCAJA2 La copia de la terminal está dañada: "))) << s.errores.toStdString();
        EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    }
    if (!*caso.punto && !caso.guardada) {
        EXPECT_TRUE(s.errores.contains(QStringLiteral("La base de datos de CAJA2 está dañada y no se puede recoger: ")));
        EXPECT_TRUE(s.errores.contains(QStringLiteral("¿Desea seguir con el fin de día sin esta terminal?")));
    }

    // The sound file put back: the next close takes its sales, once.
    QFile sano(danada);
    ASSERT_TRUE(sano.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sano.write(sana);
    sano.close();
    const Salida otra = corre();
    EXPECT_NE(otra.estado, kNoCerrado) << otra.errores.toStdString();
    EXPECT_EQ(centrales(), todas);
    if (!caso.guardada) {
        EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, VentasDanadas, ::testing::ValuesIn([] {
                             std::vector<const CasoDano*> lista;
                             for (const CasoDano& c : kCasos)
                                 lista.push_back(&c);
                             return lista;
                         }()),
                         [](const ::testing::TestParamInfo<const CasoDano*>& info) { return std::string(info.param->nombre); });
