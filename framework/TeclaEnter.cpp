#include "framework/TeclaEnter.h"

#include <exception>

#include "platform/ui/Controls.h"

namespace {

bool ehGradeDados(const ui::Control* controle)
{
    return controle && controle->ClassName() == QLatin1String("TDBGrid");
}

bool ehCelulaGradeVisao(const ui::Control* controle)
{
    for (const ui::Control* c = controle; c; c = c->Parent())
        if (c->ClassName() == QLatin1String("TcxGrid"))
            return true;
    return false;
}

} // namespace

void TrataTeclaEnter(ui::Form& form, QChar& Key, TRegraEnter regra)
{
    if (Key != QChar(u'\r'))
        return;
    ui::Control* ativo = form.ActiveControl();
    if (ehGradeDados(ativo)) {
        // Next column, wrapping to the first: done by the grid's own handling of Enter.
        return;
    }
    switch (regra) {
    case TRegraEnter::Single_Form:
        break;
    case TRegraEnter::Single_Form5:
        if (dynamic_cast<ui::Memo*>(ativo) || ehCelulaGradeVisao(ativo))
            return;
        break;
    case TRegraEnter::Filter:
        if (dynamic_cast<ui::Memo*>(ativo))
            return;
        break;
    case TRegraEnter::Filter5:
        if (!ativo)
            return;
        Key = QChar();
        try {
            form.SelectNext(true);
        } catch (const std::exception&) {
        }
        return;
    }
    Key = QChar();
    form.SelectNext(true);
}
