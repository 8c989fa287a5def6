#pragma once

// An amount of money written out in Portuguese words, as printed on invoices.

#include <QString>

namespace dotmatrix {

// valorPorExtenso(1234.5) == "mil duzentos e trinta e quatro reais e cinquenta centavos".
// Lower case; rounded to the cent (half away from zero); "menos " in front of a negative amount;
// "zero reais" for zero. Amounts from one quadrillion on throw std::out_of_range.
QString valorPorExtenso(double value);

// The component the layouts use: set Value, read Text.
class TExtenso {
public:
    void SetValue(double value)
    {
        value_ = value;
        text_ = valorPorExtenso(value);
    }
    double Value() const { return value_; }
    const QString& Text() const { return text_; }

private:
    double value_ = 0;
    QString text_ = valorPorExtenso(0);
};

} // namespace dotmatrix
