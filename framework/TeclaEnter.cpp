#include "framework/TeclaEnter.h"

#include <exception>

#include "platform/ui/Controls.h"
#include "platform/ui/GridDB.h"

namespace {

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
    if (auto* grade = dynamic_cast<ui::DBGrid*>(ativo)) {
        grade->SelectNextColumn();
        Key = QChar();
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
