#pragma once

#include "foundation/forms/formatted_box.h"

#include <QString>

// The price box: shows the amount as currency ("$1,234.50", a stored negative "-$5.00") while the
// focus is elsewhere, and the plain number while it is typed into. Only digits, "." and "," can be typed
// (backspace is refused too; Delete and a selection still edit). Leaving it with more than 15
// digits and points typed says "El precio es demasiado grande", empties it and keeps the focus
// there; a stored amount left as it was is never refused. Its bound value is the plain number.
// An amount pasted, dropped or pasted with a middle click is read as every typed number is
// ("$1,234.50" gives "1234.50"); a sign, an exponent, a blank among the figures or a comma that
// does not separate thousands ("1,5") is refused aloud and the box kept as it was.
class MskPrecio : public FormattedBox {
    Q_OBJECT
public:
    explicit MskPrecio(QWidget* parent = nullptr);

    // The characters of PsValor that are digits or ".", in their order.
    static QString Quitar_Formato(const QString& PsValor);
    // The most digits and points a price may have.
    static constexpr int kLargoMaximo = 15;

    // The amount as shown, rounded to two decimals ("12.50"); what is typed as it stands when it is
    // no number ("1.2.3"), so that a check refuses it; empty for an empty box.
    QString plainValue() const override;
    void setPlainValue(const QString& value) override;
    // Whether the box holds a number (or nothing), read as every typed number is: a comma that
    // separates no thousands ("12,5") or an exponent makes it none.
    bool esNumero() const;
    bool conComaDecimal() const;
    // Whether what is typed is within the 15 digits and points (an untouched stored amount is).
    bool largoValido() const;
    // Says the price is too large and empties the box.
    void rechazaLargo();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void muestra();
    // The amount with its sign, as a stored one may have it.
    QString conSigno() const;

    QString m_valor;  // what was typed or bound, without the currency format
    QString m_cargado;  // what was bound, to tell it from an entry
};
