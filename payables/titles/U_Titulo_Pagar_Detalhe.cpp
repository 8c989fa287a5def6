#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include <exception>

#include "framework/DetailGridComum.h"

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(ui::Component* AOwner, db::DataSource& registro)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Titulo_Pagar_Detalhe"))
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título a Pagar"));
    Label1.SetCaption(QStringLiteral("Título"));
    Label2.SetCaption(QStringLiteral("Vencimento"));
    Label3.SetCaption(QStringLiteral("Valor"));
    DBEdit1.SetDataSource(&registro);
    DBEdit1.SetDataField(QStringLiteral("NUMERO_TITULO"));
    DBDateEdit1.SetDataSource(&registro);
    DBDateEdit1.SetDataField(QStringLiteral("DATA_VENCIMENTO"));
    DBEdit2.SetDataSource(&registro);
    DBEdit2.SetDataField(QStringLiteral("VALOR"));
    RG_Origem.SetCaption(QStringLiteral(" Origem "));
    RG_Origem.SetItems({ QStringLiteral("Materiais"), QStringLiteral("Contratos"),
        QStringLiteral("Adiantamento"), QStringLiteral("Diversos"), QStringLiteral("Previsões") });
    RG_Origem.SetValues({ QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
        QStringLiteral("P") });
    RG_Origem.SetDataSource(&registro);
    RG_Origem.SetDataField(QStringLiteral("ORIGEM"));
    Label1.SetBounds(8, 40, 80, 17);
    DBEdit1.SetBounds(90, 36, 160, 21);
    Label2.SetBounds(8, 66, 80, 17);
    DBDateEdit1.SetBounds(90, 62, 110, 21);
    Label3.SetBounds(8, 92, 80, 17);
    DBEdit2.SetBounds(90, 88, 120, 21);
    RG_Origem.SetBounds(8, 116, 420, 44);
    RG_Origem.SetColumns(5);
    FirstTabField = &DBEdit1;
    OnShow = ui::bind(this, &TF_Titulo_Pagar_Detalhe::FormShow);
    OnClose = ui::bind(this, &TF_Titulo_Pagar_Detalhe::FormClose);
    DoCreate();
}

void TF_Titulo_Pagar_Detalhe::FormShow(ui::Component* Sender)
{
    nao_gravou = false;
    TF_DetailGridBase::FormShow(Sender);
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit1, &DBDateEdit1, &DBEdit2 })
        c->SetEnabled(!v_nota_entrada_fechado);
}

void TF_Titulo_Pagar_Detalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    // The save question's No is the one way out that leaves changes unsaved: a Yes saves through
    // the commit hook, a Cancel keeps the form open.
    // What is typed in the focused edit counts as a change; a text the field refuses is left to the
    // base form's close, which reports it and keeps the form open.
    try {
        detailgrid::EscrevePendente(*this);
    } catch (const std::exception&) {
    }
    const bool alterado = MainTable && detailgrid::DadosAlterados(*MainTable);
    bool gravou = false;
    const auto hook = OnCommit;
    OnCommit = [&gravou, hook](bool exclusao) {
        if (hook)
            hook(exclusao);
        gravou = true;
    };
    try {
        TF_DetailGridBase::FormClose(Sender, Action);
    } catch (...) {
        OnCommit = hook;
        throw;
    }
    OnCommit = hook;
    nao_gravou = alterado && !gravou && Action != ui::caNone;
}
