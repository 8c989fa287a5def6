// The INSS payment code of the tax sub-tabs: its parameter and description looked up when the entry
// is left, its lookup and F3.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "payables/modality/CodigosInss.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Abort.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

// Can be called for each sub-tab in turn: rows whose entry is missing or sits directly on another
// parent are skipped. The buttons must exist before ligaCodigosInss runs, because it uses them
// without a null check.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaCodigoInss(ui::Control* subAba)
{
    for (const modalidade::CodigoInss& c : modalidade::codigosInss()) {
        auto* entrada = find<ui::Control>(QLatin1String(c.entrada));
        if (!entrada || entrada->Parent() != subAba)
            continue;
        // An entry at left 100 with width 200 shrinks to 175, and the button takes 277 to 300,
        // ending where the entry used to end.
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
        // The lambda keeps a reference to the table row, so codigosInss() must refer to storage
        // that outlives the entries, never to a temporary list.
        entrada->OnExit = [this, &c](ui::Component*) { buscaCodigoInss(c); };
        entrada->OnKeyDown = ui::bind(this, &Self::CodigoInssKeyDown);
        find<ui::Control>(QLatin1String(c.pesquisa))->OnClick
            = ui::bind(this, &Self::PesquisaCodigoPagamentoINSS);
    }
}

// Runs the search under the rules of the TabSicredi row, whichever control asked for it, so that
// row's flags decide on messages and errors. The row must exist, as it is dereferenced directly.
void TF_Titulo_Pagar_Detalhe_Modalidade::BuscaCodigoPagamentoINSS()
{
    buscaCodigoInss(*modalidade::codigoInssDaAba("TabSicredi"));
}

// Keeps the parameter's ID and description in step with the code: both are filled, or both are
// cleared. Only a swallowed database error leaves them as they were. Nothing happens unless the
// modality is being edited, since the results are written to its fields.
void TF_Titulo_Pagar_Detalhe_Modalidade::buscaCodigoInss(const modalidade::CodigoInss& c)
{
    if (!detailgrid::EmEdicao(modalidade()))
        return;
    const QVariant codigo = valor("CODIGO_PARAMETRO_PAG_INSS");
    bool numero = false;
    // Only a whole number passes: " 2100 " becomes 2100, while "21A0" or an empty text leaves
    // numero false and is treated as no code.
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
    try {
        q->Open();
    } catch (const db::Error&) {
        // Most tabs go on with the fields as they were; Sicredi's reaches the clerk.
        if (c.mostraErro)
            throw;
        // Stops before the result is read, because the query did not open.
        return;
    }
    // semMensagem silences only the message; the two fields are cleared either way.
    if (q->IsEmpty()) {
        // A parameter of another code is never kept beside this one.
        if (!c.semMensagem)
            ui::MessageDlg(
                QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), ui::mtError, ui::mbOK);
        poe("ID_PARAMETRO_PAGAMENTO_INSS", QVariant());
        poe("DESCRICAO_PARAMETRO_PAG_INSS", QVariant());
        return;
    }
    poe("ID_PARAMETRO_PAGAMENTO_INSS",
        q->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->Value());
    // Only the first 250 characters are kept, so a description of 300 loses its last 50. The
    // lookup's SUBSTR shows the same length.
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
    // The code is the first column here, unlike in the bank lookups, where it is the second.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull() || !detailgrid::EmEdicao(modalidade()))
        return;
    modalidade().FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetValue(escolha);
    // The picked code goes through the same search as a typed one, so the ID and description are
    // filled by one route only.
    buscaCodigoInss(*c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoInssKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    const modalidade::CodigoInss* c = modalidade::codigoInssDoComponente(Sender->Name());
    if (Key != ui::VK_F3 || !c)
        return;
    // F3 clicks the lookup button instead of opening the search itself, so key and mouse share one
    // path.
    auto* botao = find<ui::Control>(QLatin1String(c->pesquisa));
    if (permiteF3(c->f3, static_cast<ui::Control*>(Sender), botao))
        botao->Click();
}

// Shared by the F3 handlers of the slip, INSS and supplier's bank entries. The entry is the
// control that received the key, and the button is the one about to be clicked. For a button that
// is visible but disabled, BotaoVisivel answers true and BotaoAtivo false.
bool TF_Titulo_Pagar_Detalhe_Modalidade::permiteF3(
    modalidade::CondicaoF3 condicao, const ui::Control* entrada, const ui::Control* botao) const
{
    using modalidade::CondicaoF3;
    switch (condicao) {
    case CondicaoF3::Nenhuma:
        return false;
    case CondicaoF3::Sempre:
        return true;
    case CondicaoF3::EntradaHabilitada:
        return entrada->Enabled();
    case CondicaoF3::BotaoHabilitado:
        return botao->Enabled();
    case CondicaoF3::BotaoVisivel:
        return botao->Visible();
    case CondicaoF3::BotaoAtivo:
        return botao->Enabled() && botao->Visible();
    }
    // Reached only by a value outside the cases above, which allows no F3.
    return false;
}

// ---- The supplier's bank of the credit sub-tabs

void TF_Titulo_Pagar_Detalhe_Modalidade::montaBancoFornecedor(ui::Control* subAba)
{
    // The parent test picks out the rows of this sub-tab, so the method can be called once for
    // each. It must come before ligaBancosFornecedor, which uses the buttons unchecked.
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
        // An entry with no form of its own keeps the exit handler it had, but still gets F3 and
        // the lookup button.
        if (b.forma != modalidade::FormaBancoFornecedor::Nenhuma)
            entrada->OnExit = ui::bind(this, &Self::BancoFornecedorExit);
        entrada->OnKeyDown = ui::bind(this, &Self::BancoFornecedorKeyDown);
        find<ui::Control>(QLatin1String(b.pesquisa))->OnClick
            = ui::bind(this, &Self::PesquisaBancoFornecedorClick);
    }
    // This button belongs to the paying bank and is not in the table, so it is wired once, outside
    // the loop.
    SpeedButton6.OnClick = ui::bind(this, &Self::SpeedButton6Click);
}

// Copies the name of the supplier's bank into BANCO_CREDITO. The row's form decides what an
// unknown bank does: Estrita refuses it and aborts, Aviso stores the empty name and warns, and
// other forms store it silently. It does nothing outside editing.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(ui::Component* Sender)
{
    using modalidade::FormaBancoFornecedor;
    const modalidade::BancoFornecedor* b = modalidade::bancoFornecedorDoComponente(Sender->Name());
    if (!b || b->forma == FormaBancoFornecedor::Nenhuma || !detailgrid::EmEdicao(modalidade()))
        return;
    auto* entrada = find<ui::Control>(QLatin1String(b->entrada));
    const QString codigo = valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed();
    // Called on each way out below except a rethrown error or the strict refusal, so the panel
    // also follows a blank code or an ignored error.
    const auto painel = [&] {
        if (b->painelDda)
            mostraPainelDda();
    };
    // With somenteComBanco a code of "0" or "000" counts as blank too; on other rows it is looked
    // up like any other code.
    if (codigo.isEmpty() || (b->somenteComBanco && codigo.toDouble() == 0)) {
        // Banco do Brasil and HSBC keep the name; a strict tab does nothing.
        if (b->forma != FormaBancoFornecedor::Estrita && !b->bancoDoBrasil && !b->somenteComBanco)
            poe("BANCO_CREDITO", QVariant());
        painel();
        return;
    }
    QVariant nome;
    try {
        nome = BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
            QStringLiteral("CODIGO_BANCO"), QString(), codigo);
    } catch (const db::Error&) {
        // When the error is ignored, BANCO_CREDITO keeps its earlier value.
        if (!b->ignoraErro)
            throw;
        painel();
        return;
    }
    // True both when no bank was found and when the bank found has an empty name.
    const bool desconhecido = nome.toString().isEmpty();
    // Must come before the name is stored: the strict form clears the field, returns the focus and
    // throws, so nothing after it runs.
    if (b->forma == FormaBancoFornecedor::Estrita && desconhecido) {
        ui::MessageDlg(QString::fromUtf8(b->mensagem), ui::mtError, ui::mbOK);
        poe("BANCO_CREDITO", QVariant());
        if (entrada->CanFocus())
            entrada->SetFocus();
        throw ui::Abort();
    }
    poe("BANCO_CREDITO", nome.isNull() ? QVariant(QString()) : nome);
    // Compared as a number, so "1" and "001" both clear the compensation code.
    if (b->bancoDoBrasil && codigo.toInt() == 1)
        poe("CODIGO_COMPENSACAO", QVariant());
    painel();
    // Comes last, with the name stored and the panel up to date; the focus goes back to the entry
    // but the exit is not aborted.
    if (b->forma == FormaBancoFornecedor::Aviso && desconhecido) {
        ui::MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::mtError, ui::mbOK);
        if (entrada->CanFocus())
            entrada->SetFocus();
    }
}

// Returns a null value both when nothing is chosen and when the modality is not being edited, so a
// caller needs only the null test before writing to the dataset.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBanco(ui::Control* entrada, bool soComRemessa)
{
    if (entrada->CanFocus())
        entrada->SetFocus();
    F_PesquisaGlobal->Query.Close();
    QStringList sql { QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.BANCO"), QStringLiteral(" WHERE NOME LIKE :WordSearch") };
    // The paying bank is one set up for the electronic payment's remittance.
    if (soComRemessa)
        sql << QStringLiteral("   AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL");
    // Added last because the optional AND above has to come before ORDER BY.
    sql << QStringLiteral(" ORDER BY NOME");
    F_PesquisaGlobal->Query.SQL().Assign(sql);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull() || !detailgrid::EmEdicao(modalidade()))
        return {};
    return escolha;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedorClick(ui::Component* Sender)
{
    const modalidade::BancoFornecedor* b = modalidade::bancoFornecedorDoComponente(Sender->Name());
    if (!b)
        return;
    auto* entrada = find<ui::Control>(QLatin1String(b->entrada));
    const QVariant escolha = pesquisaBanco(entrada, false);
    if (escolha.isNull())
        return;
    poe("CODIGO_BANCO_FORNECEDOR", escolha.toString());
    // The DOC entry has no exit of its own: the credit entry's names the bank.
    if (b->saidaDe) {
        // Leaving the credit entry is simulated with that entry as sender, so its row's rules
        // apply. If the code is blank the call is skipped, and the name is left alone.
        if (!valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed().isEmpty())
            BancoFornecedorExit(find<ui::Control>(QLatin1String(b->saidaDe)));
        return;
    }
    // For a row whose form is Nenhuma this returns at once, and only the code has been written.
    BancoFornecedorExit(entrada);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(ui::Component*)
{
    const QVariant escolha = pesquisaBanco(&DBEdit2, true);
    if (escolha.isNull())
        return;
    poe("CODIGO_BANCO_MODALIDADE", escolha);
    // Runs the entry's exit by hand, so whatever depends on the paying bank follows the picked
    // one.
    DBEdit2Exit(&DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    const modalidade::BancoFornecedor* b = modalidade::bancoFornecedorDoComponente(Sender->Name());
    if (Key != ui::VK_F3 || !b)
        return;
    auto* botao = find<ui::Control>(QLatin1String(b->pesquisa));
    if (permiteF3(b->f3, static_cast<ui::Control*>(Sender), botao))
        botao->Click();
}
