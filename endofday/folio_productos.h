#pragma once

#include <QString>

#include <optional>

// An item key (ProductosXCuenta.ID_ProductosXCuenta) is made on the terminal: the digits of its
// ID_Terminal followed by those of its item folio (Parametros FOLIOPRODUCTOSX, which the end of day
// sends it). Every folio has kDigitosFolio digits, so a key is ID_Terminal * 10^9 + folio: the digits
// before the last nine name the terminal, and no two terminals' keys meet however much they sell.
// Keys made with shorter folios all lie below a terminal's first nine-digit one, and stay as they are.
namespace findia {

inline constexpr int kDigitosFolio = 9;
inline constexpr qint64 kEscalaFolio = 1000000000;   // 10^kDigitosFolio
inline constexpr qint64 kPrimerFolio = 100000000;    // the template's, and a new terminal's
inline constexpr qint64 kUltimoFolio = 999999999;
// Keys go through Parametros.Valor_Num, a double: a terminal above this number would make keys past
// 2^53, which no folio follows exactly.
inline constexpr qint64 kMayorTerminal = ((qint64(1) << 53) - 1 - kUltimoFolio) / kEscalaFolio;

// Why a terminal number cannot make item keys of nine-digit folios ("" when it can).
QString MotivoNumeroTerminal(qint64 idTerminal, const QString& nombre);

// The largest folio among the item keys of a terminal database that begin with the terminal's
// digits (the key is those digits followed by the folio); none when it holds no such key.
std::optional<qint64> MayorFolioEnCopia(qint64 idTerminal, const QString& rutaCopia);

// The next item folio of a terminal, never below kPrimerFolio, above the keys of its fetched copy
// (when given: rows refused centrally keep theirs) and never below folioEnviado (the folio the end
// of day last sent it). Terminals still on short folios (no push has left them a nine-digit one:
// away, failed or inactive on that night) go on making keys of their digits followed by their folio,
// and some of those lie in this terminal's range; so do the keys of such sales that wait in a kept
// copy, after a terminal's first nine-digit push: the folio is handed where none of them can reach,
// with room for a million items when there is, and above the central keys of that stretch of the
// range (one look at the key's index, whoever's old keys lie there). Raises FallaPaso when the
// terminal number cannot make such keys or its folios are used up.
qint64 FolioProductosX(qint64 idTerminal, const QString& rutaCopia, std::optional<qint64> folioEnviado);

} // namespace findia
