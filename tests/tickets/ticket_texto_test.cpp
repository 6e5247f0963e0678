/*
 * Checks the ticket text layout routines against fixed expected strings. It covers alignment
 * within a width with cutting or wrapping, item lines, courtesy lines, the total in words laid out
 * on the roll, and centred headers. The table tests run each case and print the input text when a
 * case fails. The words test runs every total from 0 to 5000, plus a few long ones, through
 * MontoANombre and ticketlayout::compone. It checks the width of each row and that every word
 * stays whole.
 */
#include "platform/adodb/adodb.h"
#include "platform/printqueue/ticket_layout.h"
#include "tickets/monto_a_nombre.h"
#include "tickets/ticket.h"

#include <gtest/gtest.h>

namespace {

// Builds the padding in the expected strings: n blanks.
QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Lets the cases give amounts as decimal texts; each is turned into a Moneda through
// Moneda::deVariant.
Moneda m(const char* t)
{
    return Moneda::deVariant(QString::fromLatin1(t));
}

// As the cases show, alineacion 1 pads on the left, 0 pads on the right and 2 centres; cortar true
// keeps only the first ancho characters.
TEST(AlinearTexto, FitsCutsAndWraps)
{
    struct Caso {
        QString texto;
        int ancho, alineacion;
        bool cortar;
        QString esperado;
    };
    // Without cutting, "ABCDEFGHIJKLM" at width 11 keeps its first 11 characters, then "<N>", then
    // "LM" aligned again on its own (right-aligned: 9 blanks before it).
    const Caso casos[] = {
        {QStringLiteral("IVA:"), 11, 1, false, b(7) + QStringLiteral("IVA:")},
        {QStringLiteral("IVA:"), 11, 0, false, QStringLiteral("IVA:") + b(7)},
        // Centred: half the free room on each side, ties to even (7 -> 4, 5 -> 2).
        {QStringLiteral("ABCD"), 11, 2, false, b(4) + QStringLiteral("ABCD") + b(4)},
        {QStringLiteral("ABCDEF"), 11, 2, false, b(2) + QStringLiteral("ABCDEF") + b(2)},
        {QStringLiteral("ABCDEFGHIJKLM"), 11, 1, true, QStringLiteral("ABCDEFGHIJK")},
        {QStringLiteral("ABCDEFGHIJKLM"), 11, 0, false, QStringLiteral("ABCDEFGHIJK<N>LM")},
        {QStringLiteral("ABCDEFGHIJKLM"), 11, 1, false, QStringLiteral("ABCDEFGHIJK<N>") + b(9) + QStringLiteral("LM")},
        {QStringLiteral("ABCDEFGHIJKLM"), 11, 2, false, QStringLiteral("ABCDEFGHIJK<N>") + b(4) + QStringLiteral("LM") + b(4)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AlinearTexto(c.texto, c.ancho, c.alineacion, c.cortar), c.esperado) << c.texto.toStdString();
    // A 25-character text at width 11 without cutting needs more than the two pieces the wrapping
    // cases produce, and it is expected to throw adodb::ComError.
    EXPECT_THROW(AlinearTexto(QString(25, QLatin1Char('X')), 11, 1, false), adodb::ComError);
}

// The first case traces the layout: the name cut to 25, two blanks and "10.00" make 32 columns. A
// quantity other than 1 adds "(quantity@unit)" inside the 25-character field, as in REFRESCO(2@29)
// padded by 11.
TEST(LineaArticulo, NameFieldOf25AndAmountOf7WithABlankBetween)
{
    struct Caso {
        QString nombre;
        const char *cantidad, *unitario, *importe;
        QString esperado;
    };
    // Thirty characters, longer than the 25-character name field, so every case using it shows the
    // cut.
    const QString treinta = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    const Caso casos[] = {
        {treinta, "1", "10", "10", treinta.left(25) + b(2) + QStringLiteral("10.00")},
        {QStringLiteral("REFRESCO"), "2", "29", "58", QStringLiteral("REFRESCO(2@29)") + b(11) + b(2) + QStringLiteral("58.00")},
        // 24 characters with an 8-character suffix: the name keeps 17.
        {treinta.left(24), "3", "12.5", "37.5", treinta.left(17) + QStringLiteral("(3@12.5)") + b(2) + QStringLiteral("37.50")},
        // An amount of 7 characters or more takes its room from the name, suffix and all: a blank
        // always stands before it.
        {treinta, "1", "1234.56", "1234.56", treinta.left(24) + QStringLiteral(" 1234.56")},
        {QStringLiteral("PASTEL"), "1", "12345.678", "12345.678", QStringLiteral("PASTEL") + b(18) + QStringLiteral("12345.68")},
        {treinta, "1", "12345.67", "12345.67", treinta.left(23) + QStringLiteral(" 12345.67")},
        {treinta, "2", "6172.835", "12345.67", treinta.left(11) + QStringLiteral("(2@6172.835)") + QStringLiteral(" 12345.67")},
        {QStringLiteral("BANQUETE"), "12", "1234.56", "14814.72", QStringLiteral("BANQUETE(12@1234.56)") + b(4) + QStringLiteral("14814.72")},
        {QStringLiteral("PASTEL"), "1", "1", "1234567.89", QStringLiteral("PASTEL") + b(16) + QStringLiteral("1234567.89")},
        // A suffix longer than the field prints alone, and the line grows; a blank before a wide
        // amount keeps it one word.
        {QStringLiteral("CAFE"), "1000000000", "1234567890.1234", "5",
         QStringLiteral("(1000000000@1234567890.1234)") + b(3) + QStringLiteral("5.00")},
        {QStringLiteral("CAFE"), "1000000000", "1234567890.1234", "12345.67",
         QStringLiteral("(1000000000@1234567890.1234) 12345.67")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LineaArticulo(c.nombre, m(c.cantidad), m(c.unitario), m(c.importe)), c.esperado) << c.nombre.toStdString();
    // Amounts from 5 to 15 printed characters: with quantity 1 the line stays 32 wide, and for
    // quantities 1 and 12 the amount always follows a blank.
    for (const char* importe : {"10", "999.99", "9999.99", "10000", "12345.67", "9999999.99", "999999999999.99"}) {
        // The amount as printed with two decimals, the tail each line must end with.
        const QString cifra = m(importe).dosDecimales();
        EXPECT_EQ(LineaArticulo(treinta, m("1"), m(importe), m(importe)).size(), 32) << importe;
        for (const char* cantidad : {"1", "12"}) {
            const QString l = LineaArticulo(treinta, m(cantidad), m(importe), m(importe));
            EXPECT_TRUE(l.endsWith(QLatin1Char(' ') + cifra)) << l.toStdString();
        }
    }
}

// A courtesy under its item: its type and the amount taken off, laid out as an item.
TEST(LineaCortesia, TheTypeAndTheAmountTakenOff)
{
    // Each line fills 32 columns: 19 + 6 + 7 here, 10 + 17 + 5 for the empty type. With the
    // 9-character amount, the text is cut to 22 characters, which ends in a blank, and a blank
    // follows it.
    EXPECT_EQ(LineaCortesia(QStringLiteral("GERENCIA"), m("232")), QStringLiteral("  CORTESIA GERENCIA") + b(6) + QStringLiteral("-232.00"));
    EXPECT_EQ(LineaCortesia(QString(), m("9.5")), QStringLiteral("  CORTESIA") + b(17) + QStringLiteral("-9.50"));
    EXPECT_EQ(LineaCortesia(QStringLiteral("CUMPLEAÑOS DEL CLIENTE FRECUENTE"), m("12345.67")),
              QStringLiteral("  CORTESIA CUMPLEAÑOS  -12345.67"));
}

// The total in words as the ticket prints it, laid out on the roll: every line within 32 columns and
// every word, the cents' fraction included, whole on one line.
TEST(TotalEnPalabras, NeverBreaksInsideAWord)
{
    // Every total up to 5000 goes through each small number's wording; the extra totals reach the
    // long phrasings with thousands and millions.
    QList<qint64> totales;
    for (qint64 t = 0; t <= 5000; ++t)
        totales << t;
    totales << 17777 << 77777 << 377777 << 1777777 << 7777777 << 9999999;
    for (const qint64 total : totales) {
        // The text is built with " M.N. \r\n" appended, the piece the ticket prints.
        const QString pieza = MontoANombre(Moneda::deVariant(total), QStringLiteral("ESPAÑOL"), QStringLiteral("pesos"))
            + QStringLiteral(" M.N. \r\n");
        QStringList palabras;
        for (const ticketlayout::Renglon& r : ticketlayout::compone({pieza})) {
            // ASSERT stops the test at the first failing total and names it.
            ASSERT_LE(r.texto().size(), ticketlayout::kColumnas) << total;
            palabras << r.texto().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        // Comparing the words of all rows, in order, with the piece's own words shows that no word
        // was split, dropped or joined.
        ASSERT_EQ(palabras, pieza.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts)) << total;
    }
}

// Centrado pads only on the left and leaves texts over 32 unchanged. For "MI RESTAURANTE", 18 free
// columns give 9 blanks. CentradoConCorte breaks every 32 characters with "\r\n" and centres the
// last piece with blanks on both sides: 8 characters leave 24, giving 12 and 12.
TEST(EncabezadoTicket, CentredAndCentredWithWrap)
{
    const QString x40(40, QLatin1Char('X'));
    // Three letters mark the three pieces: two full lines of 32 and a 6-character tail.
    const QString x70 = QString(32, QLatin1Char('A')) + QString(32, QLatin1Char('B')) + QStringLiteral("CCCCCC");
    struct Caso {
        QString texto;
        QString centrado, conCorte;
    };
    const Caso casos[] = {
        {QString(20, QLatin1Char('N')), b(6) + QString(20, QLatin1Char('N')), b(6) + QString(20, QLatin1Char('N'))},
        {QString(19, QLatin1Char('N')), b(6) + QString(19, QLatin1Char('N')), b(6) + QString(19, QLatin1Char('N'))},
        {QString(21, QLatin1Char('N')), b(6) + QString(21, QLatin1Char('N')), b(6) + QString(21, QLatin1Char('N'))},
        {QString(23, QLatin1Char('N')), b(4) + QString(23, QLatin1Char('N')), b(4) + QString(23, QLatin1Char('N'))},
        {QStringLiteral("MI RESTAURANTE"), b(9) + QStringLiteral("MI RESTAURANTE"), b(9) + QStringLiteral("MI RESTAURANTE")},
        {x40, x40, x40.left(32) + QStringLiteral("\r\n") + b(12) + x40.left(8) + b(12)},
        // Past 64 characters the text goes on over a third line.
        {x70, x70,
         QString(32, QLatin1Char('A')) + QStringLiteral("\r\n") + QString(32, QLatin1Char('B')) + QStringLiteral("\r\n") + b(13)
             + QStringLiteral("CCCCCC") + b(13)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Centrado(c.texto), c.centrado) << c.texto.toStdString();
        EXPECT_EQ(CentradoConCorte(c.texto), c.conCorte) << c.texto.toStdString();
    }
}

} // namespace
