// The INSS payment code of the tax sub-tabs: its parameter and description looked up when the entry
// is left, its lookup and F3.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "payables/modality/CodigosInss.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::montaCodigoInss(ui::Control* subAba)
{
    for (const modalidade::CodigoInss& c : modalidade::codigosInss()) {
        auto* entrada = find<ui::Control>(QLatin1String(c.entrada));
        if (!entrada || entrada->Parent() != subAba)
            continue;
        entrada->SetWidth(entrada->Width() - 25);
        auto* botao = new ui::SpeedButton(this, QLatin1String(c.pesquisa), subAba);
        botao->SetCaption(QStringLiteral("..."));
        botao->SetHint(QStringLiteral("Pesquisa Código de Pagamento"));
        botao->SetShowHint(true);
        botao->SetBounds(entrada->Left() + entrada->Width() + 2, entrada->Top(), 23, 21);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaCodigosInss()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    for (const modalidade::CodigoInss& c : modalidade::codigosInss()) {
        auto* entrada = find<ui::Control>(QLatin1String(c.entrada));
        entrada->OnExit = [this](ui::Component*) { BuscaCodigoPagamentoINSS(); };
        entrada->OnKeyDown = ui::bind(this, &Self::CodigoInssKeyDown);
        find<ui::Control>(QLatin1String(c.pesquisa))->OnClick
            = ui::bind(this, &Self::PesquisaCodigoPagamentoINSS);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BuscaCodigoPagamentoINSS()
{
    if (!detailgrid::EmEdicao(modalidade()))
        return;
    const QVariant codigo = valor("CODIGO_PARAMETRO_PAG_INSS");
    bool numero = false;
    const int inteiro = codigo.toString().trimmed().toInt(&numero);
    // No code is no parameter: an emptied code does not leave the old one to be stored.
    if (codigo.isNull() || !numero || inteiro == 0) {
        poe("ID_PARAMETRO_PAGAMENTO_INSS", QVariant());
        poe("DESCRICAO_PARAMETRO_PAG_INSS", QVariant());
        return;
    }
    auto q
        = NovaQuery({ "SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM NORVA_RH.PARAMETRO_PAGAMENTO_INSS",
                        " WHERE CODIGO = :codigo" },
            { { "codigo", inteiro } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), ui::mtError, ui::mbOK);
        poe("ID_PARAMETRO_PAGAMENTO_INSS", QVariant());
        poe("DESCRICAO_PARAMETRO_PAG_INSS", QVariant());
        return;
    }
    poe("ID_PARAMETRO_PAGAMENTO_INSS",
        q->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->Value());
    poe("DESCRICAO_PARAMETRO_PAG_INSS", q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(250));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoINSS(ui::Component* Sender)
{
    const modalidade::CodigoInss* c = modalidade::codigoInssDoComponente(Sender->Name());
    if (!c)
        return;
    if (auto* entrada = find<ui::Control>(QLatin1String(c->entrada)); entrada->CanFocus())
        entrada->SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\""),
            QStringLiteral("  FROM NORVA_RH.PARAMETRO_PAGAMENTO_INSS"),
            QStringLiteral(" WHERE DESCRICAO LIKE :WordSearch"), QStringLiteral(" ORDER BY CODIGO") });
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull() || !detailgrid::EmEdicao(modalidade()))
        return;
    modalidade().FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetValue(escolha);
    BuscaCodigoPagamentoINSS();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoInssKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    const modalidade::CodigoInss* c = modalidade::codigoInssDoComponente(Sender->Name());
    if (Key != ui::VK_F3 || !c)
        return;
    auto* botao = find<ui::Control>(QLatin1String(c->pesquisa));
    if (botao->Enabled() && botao->Visible())
        botao->Click();
}

// ---- The supplier's bank of the credit sub-tabs

void TF_Titulo_Pagar_Detalhe_Modalidade::montaBancoFornecedor(ui::Control* subAba)
{
    for (const modalidade::BancoFornecedor& b : modalidade::bancosFornecedor()) {
        auto* entrada = find<ui::Control>(QLatin1String(b.entrada));
        if (!entrada || entrada->Parent() != subAba)
            continue;
        entrada->SetWidth(entrada->Width() - 25);
        auto* botao = new ui::SpeedButton(this, QLatin1String(b.pesquisa), subAba);
        botao->SetCaption(QStringLiteral("..."));
        botao->SetHint(QStringLiteral("Pesquisa Banco"));
        botao->SetShowHint(true);
        botao->SetBounds(entrada->Left() + entrada->Width() + 2, entrada->Top(), 23, 21);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBancosFornecedor()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    for (const modalidade::BancoFornecedor& b : modalidade::bancosFornecedor()) {
        auto* entrada = find<ui::Control>(QLatin1String(b.entrada));
        entrada->OnExit = ui::bind(this, &Self::BancoFornecedorExit);
        entrada->OnKeyDown = ui::bind(this, &Self::BancoFornecedorKeyDown);
        find<ui::Control>(QLatin1String(b.pesquisa))->OnClick
            = ui::bind(this, &Self::PesquisaBancoFornecedorClick);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(ui::Component* Sender)
{
    const modalidade::BancoFornecedor* b = modalidade::bancoFornecedorDoComponente(Sender->Name());
    if (!b || !detailgrid::EmEdicao(modalidade()))
        return;
    const QString codigo = valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed();
    if (codigo.isEmpty()) {
        if (!b->bancoDoBrasil)
            poe("BANCO_CREDITO", QVariant());
        return;
    }
    const QVariant nome = BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
        QStringLiteral("CODIGO_BANCO"), QString(), codigo);
    poe("BANCO_CREDITO", nome.isNull() ? QVariant(QString()) : nome);
    if (b->bancoDoBrasil && codigo.toInt() == 1)
        poe("CODIGO_COMPENSACAO", QVariant());
    if (b->forma == modalidade::FormaBancoFornecedor::Aviso && nome.toString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::mtError, ui::mbOK);
        if (auto* entrada = static_cast<ui::Control*>(Sender); entrada->CanFocus())
            entrada->SetFocus();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedorClick(ui::Component* Sender)
{
    const modalidade::BancoFornecedor* b = modalidade::bancoFornecedorDoComponente(Sender->Name());
    if (!b)
        return;
    auto* entrada = find<ui::Control>(QLatin1String(b->entrada));
    if (entrada->CanFocus())
        entrada->SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.BANCO"), QStringLiteral(" WHERE NOME LIKE :WordSearch"),
        QStringLiteral(" ORDER BY NOME") });
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull() || !detailgrid::EmEdicao(modalidade()))
        return;
    poe("CODIGO_BANCO_FORNECEDOR", escolha.toString());
    BancoFornecedorExit(entrada);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    const modalidade::BancoFornecedor* b = modalidade::bancoFornecedorDoComponente(Sender->Name());
    if (Key != ui::VK_F3 || !b)
        return;
    auto* botao = find<ui::Control>(QLatin1String(b->pesquisa));
    if (!b->f3BotaoHabilitado || botao->Enabled())
        botao->Click();
}
