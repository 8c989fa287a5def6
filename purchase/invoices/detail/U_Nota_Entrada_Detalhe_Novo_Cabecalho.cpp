// F3 on the coded fields of the incoming-invoice detail form opens their look-ups; the wiring of
// the form's own handlers.

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

// Finds the look-up button by comparing the address of the sender with each coded edit, then
// clicks it, so F3 and the mouse run the same search. F3 in DBEdit5, for example, clicks
// b_empresa. A sender missing from the chain leaves the pointer null and nothing happens.
void TF_Nota_Entrada_Detalhe_Novo::HeaderKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_F3)
        return;
    ui::SpeedButton* botao = nullptr;
    if (Sender == &DBEdit1 || Sender == &Identificacao.DBEdtCNPJPessoa)
        botao = &Identificacao.b_fornecedor;
    else if (Sender == &DBEdit5)
        botao = &b_empresa;
    else if (Sender == &Identificacao.DBEdit31)
        botao = &Identificacao.b_moeda;
    else if (Sender == &Financeiro.Edit2)
        botao = &Financeiro.SpeedButton2;
    else if (Sender == &Identificacao.DBEdit32)
        botao = &Identificacao.b_propriedade;
    else if (Sender == &DBEdit28)
        botao = &b_categoria;
    else if (Sender == &Documentos.DBEdit11)
        botao = &Documentos.b_solicitante;
    else if (Sender == &Identificacao.dbNFOrigem)
        botao = &Identificacao.b_NF_Origem;
    else if (Sender == &Contabil.DBEdit23)
        botao = &Contabil.b_empenho;
    else if (Sender == &Contabil.DBEdit24)
        botao = &Contabil.b_objeto_custo;
    else if (Sender == &Impostos.Edit1)
        botao = &Impostos.SpeedButton1;
    // The button's state is respected: where the form has disabled a look-up, F3 does not open it
    // either.
    if (botao && botao->Enabled())
        botao->Click();
}

void TF_Nota_Entrada_Detalhe_Novo::ligaCabecalhoNota()
{
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // These are the edits that HeaderKeyDown recognises. A new coded field needs an entry both
    // here and in that chain; with one of the two missing, F3 does nothing in it. The element type
    // is spelled out so that pointers to different control classes can share one list.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit1, &Identificacao.DBEdtCNPJPessoa,
             &DBEdit5, &Identificacao.DBEdit31, &Financeiro.Edit2, &Identificacao.DBEdit32, &DBEdit28,
             &Documentos.DBEdit11, &Identificacao.dbNFOrigem, &Contabil.DBEdit23, &Contabil.DBEdit24,
             &Impostos.Edit1 })
        c->OnKeyDown = ui::bind(this, &Self::HeaderKeyDown);
    b_categoria.OnClick = ui::bind(this, &Self::b_categoriaClick);
    B_Grava.OnClick = ui::bind(this, &Self::B_GravaClick);
    B_Novo.OnClick = ui::bind(this, &Self::B_NovoClick);
}
