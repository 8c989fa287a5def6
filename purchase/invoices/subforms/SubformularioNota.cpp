/*
 * Stateless helpers that read and write dataset columns, convert typed numbers and set up controls
 * for the small record forms.
 */
#include "purchase/invoices/subforms/SubformularioNota.h"

#include "platform/db/Field.h"
#include "platform/ui/Graphics.h"

namespace subformulario {

void ligaF3(ui::Control& edit, ui::Control& botao)
{
    // The handler holds a reference to the button, so the button must live as long as the edit can
    // receive keys.
    edit.OnKeyDown = [&botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
        if (Key == ui::VK_F3 && botao.Enabled())
            botao.Click();
    };
}

QString numero(double valor)
{
    // Format 'f' without decimals keeps 1234567 as it is; the default format would give
    // 1.23457e+06.
    return QString::number(valor, 'f', 0);
}

QVariant valor(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->Value() : QVariant();
}

double numeroDe(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

void grava(db::Dataset& d, const char* campo, const QVariant& v)
{
    if (d.State() != db::DataSetState::Edit && d.State() != db::DataSetState::Insert)
        d.Edit();
    d.FieldByName(QString::fromLatin1(campo))->SetValue(v);
}

bool temValor(const QVariant& v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

std::optional<double> numeroDigitado(const QString& texto)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 42 " gives 42, while "12,5" and an empty text
    // give nothing.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return double(n);
}

void habilita(ui::Control& c, bool sim)
{
    c.SetEnabled(sim);
    c.SetColor(sim ? ui::clWindow : ui::clMenu);
}

} // namespace subformulario
