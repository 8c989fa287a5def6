/*
 * The form edits one payment modality of a title, on the record and data source that belong to the
 * detail form. The bank and leiaute_pagfor pick the tab: FormShow and DBEdit2Exit lead to
 * MostraTabBanco, which shows it and runs ConfiguraModalidade. An update of the supplier's bank
 * details is merely requested by its button, held in m_atualizaFornecedor and written during the
 * save, through OnCommit or, for a returned payment, through gravaDevolucao. Showing the form
 * again, cancelling or saving drops that request, so it does not pass to another record.
 */
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "framework/DetailGridComum.h"
#include "payables/banks/U_Banco.h"
#include "payables/modality/BancoModalidade.h"
#include "payables/modality/CodigosGps.h"
#include "payables/modality/RegistroModalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

constexpr int kF3 = 114;

// Together with tipoPix this decides what the supplier's update carries: the PIX key when both
// hold, the bank account otherwise.
bool bancoComPix(int banco)
{
    return banco == 341 || banco == 237 || banco == 41 || banco == 637;
}

// The comparison is exact, so the caller must trim the code first.
bool tipoPix(const QString& tipo)
{
    return tipo == QLatin1String("45") || tipo == QLatin1String("47");
}

// The favoured party's columns that a title with a favoured party does not let the clerk change.
constexpr auto kColunasFavorecido = { "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO",
    "CONTA_CORRENTE_FORNECEDOR", "CNPJ_CPF_FAVORECIDO" };

// A database failure of the supplier's update, told apart from the modality's own.
struct FalhaFornecedor : db::Error {
    using db::Error::Error;
};

} // namespace

// The detail form is kept by reference and its data source is bound to the controls, so it must
// outlive this form.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(
    ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"))
    , m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    SetBounds(0, 0, 940, 770);
    montaTela();
    montaLeiautes();
    ligaLeitor();
    SQL_TipoDocUnb = modalidade::sqlTipoDocUnb();
    SQL_FilialCitiBank = modalidade::sqlFilialCitiBank();
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    OnShow = ui::bind(this, &Self::FormShow);
    B_Grava.OnClick = ui::bind(this, &Self::B_GravaClick);
    DBEdit2.OnExit = ui::bind(this, &Self::DBEdit2Exit);
    DBEdit2.OnKeyDown = ui::bind(this, &Self::DBEdit2KeyDown);
    B_AtualizaCadForn.OnClick = ui::bind(this, &Self::B_AtualizaCadFornClick);
    SpeedButton7.OnClick = ui::bind(this, &Self::SpeedButton7Click);
    FirstTabField = &DBEdit2;
    preparaGrade();
    DoCreate();
    // The supplier's update is written inside the modality's save transaction.
    OnCommit = [this](bool exclusao) {
        if (!exclusao)
            atualizaFornecedor();
    };
    // Without this, a request made before the cancel would still be written by the next save in
    // the same form.
    OnCancel = [this] { m_atualizaFornecedor.reset(); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::montaTela()
{
    B_AtualizaCadForn.SetCaption(QStringLiteral("&Atualizar Fornecedor"));
    B_AtualizaCadForn.SetHint(QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_AtualizaCadForn.SetShowHint(true);
    B_AtualizaCadForn.SetWidth(140);
    B_Leitor.SetCaption(QStringLiteral("&Leitor"));
    B_Leitor.SetWidth(76);

    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(64);
    Label1.SetCaption(QStringLiteral("Banco"));
    Label1.SetBounds(8, 11, 60, 15);
    DBEdit2.SetBounds(70, 8, 60, 21);
    SpeedButton6.SetCaption(QStringLiteral("..."));
    SpeedButton6.SetHint(QStringLiteral("Pesquisa Banco"));
    SpeedButton6.SetShowHint(true);
    SpeedButton6.SetBounds(132, 8, 23, 22);
    SpeedButton7.SetCaption(QStringLiteral("Cadastrar Bancos"));
    SpeedButton7.SetBounds(158, 8, 110, 22);
    DBText1.SetBounds(276, 11, 640, 17);
    Label2.SetCaption(QStringLiteral("Valor"));
    Label2.SetBounds(8, 37, 60, 15);
    DBEdit1.SetBounds(70, 34, 120, 21);

    PageControl1.SetAlign(ui::alClient);
    // The tabs are looked up by name, and an entry whose tab the form does not have is passed
    // over.
    for (const modalidade::AbaBanco& a : modalidade::abasBanco())
        if (auto* aba = find<ui::TabSheet>(QString::fromLatin1(a.aba)))
            aba->SetCaption(QString::fromUtf8(a.caption));
    escondeAbas();

    db::DataSource* fonte = &m_detalhe.DS_Titulo_Modalidade;
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEdit2, "CODIGO_BANCO_MODALIDADE" },
        { &DBText1, "BANCO_MODALIDADE" }, { &DBEdit1, "VALOR" } };
    for (const auto& [controle, campo] : campos) {
        controle->SetDataSource(fonte);
        controle->SetDataField(QString::fromLatin1(campo));
    }
}

db::Query& TF_Titulo_Pagar_Detalhe_Modalidade::modalidade() const
{
    return m_detalhe.Q_Titulo_Modalidade;
}

// A column the query does not have reads as null, just like an empty one. Callers rely on the
// conversions that follow: a null becomes 0 as a number and an empty text as a string.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::valor(const char* coluna) const
{
    const db::Field* f = modalidade().FindField(QString::fromLatin1(coluna));
    return f ? f->Value() : QVariant();
}

// An equal value is not written again, so that setting a default does not touch a field that
// already holds it. A missing column is ignored. The record's state is not tested here:
// DBEdit2Exit checks it first, and FormShow's defaults run only for a new record.
void TF_Titulo_Pagar_Detalhe_Modalidade::poe(const char* coluna, const QVariant& v)
{
    if (db::Field* f = modalidade().FindField(QString::fromLatin1(coluna)); f && f->Value() != v)
        f->SetValue(v);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::escondeAbas()
{
    for (int i = 0; i < PageControl1.PageCount(); ++i)
        PageControl1.Pages(i)->SetTabVisible(false);
}

// MostraTabBanco hides all the tabs before it shows one, so the first visible tab is the bank's;
// null means that the bank has no tab or was refused.
ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::abaVisivel() const
{
    for (int i = 0; i < PageControl1.PageCount(); ++i)
        if (PageControl1.Pages(i)->TabVisible())
            return PageControl1.Pages(i);
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit2;
    MainTable = &modalidade();
    TF_Titulo_Pagar& lista = m_detalhe.lista();
    B_Novo.SetEnabled(lista.utiliza_devolucao == 0);
    db::Query& m = modalidade();
    // Taken once, before the set-up and the base form's own FormShow run, and used again
    // afterwards to decide on the defaults.
    const bool insercao = m.State() == db::DataSetState::Insert;
    // This must come before MostraTabBanco, which picks the tab by this name as well as by the
    // bank. On insert the member is left alone, and DBEdit2Exit fills it when a bank is entered.
    if (!insercao)
        leiaute_pagfor = valor("LEIAUTE_PAGFOR").toString();
    m_atualizaFornecedor.reset();
    // Itaú's payer is filled by the set-up, not typed.
    find<ui::Control>(QStringLiteral("pnlPagadorItau"))->SetVisible(false);
    DefineModalidadeBB(false);
    MostraTabBanco();
    mostraTipoGuardado();
    TF_DetailGridBase::FormShow(Sender);
    // The defaults of a new modality; a stored one is shown as it is.
    if (insercao) {
        // The order matters: the supplier's account is filled in first, so that limpaContaPix can
        // take it out again when the new modality is of a PIX kind.
        padroesDoFornecedor();
        limpaContaPix();
    }
    const QVariant favorecido = lista.Q_TituloPagar.FieldValues(QStringLiteral("CODIGO_FAVORECIDO"));
    // A null code converts to 0, so a title without a favoured party allows the update. With one,
    // the account shown need not be the supplier's, and the button is off.
    B_AtualizaCadForn.SetEnabled(favorecido.toDouble() == 0);
    // A closed invoice's title is only shown; the next title of the same form may take changes.
    const bool fechado = m_detalhe.v_nota_entrada_fechado;
    HabilitaControles(&PageControl1, !fechado);
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &DBEdit2, &SpeedButton6, &SpeedButton7, &B_Leitor, &B_Grava })
        c->SetEnabled(!fechado);
    // These two are switched off but not back on, because their state for an open invoice was
    // settled above by other conditions.
    if (fechado)
        for (ui::Control* c : std::initializer_list<ui::Control*> { &B_Novo, &B_AtualizaCadForn })
            c->SetEnabled(false);
    if (favorecido.toDouble() > 0)
        travaFavorecido();
    // Read after the defaults, so it takes in a bank that they filled in or cleared.
    NovoCodBanco = valor("CODIGO_BANCO_FORNECEDOR");
    AbreConexaoLeitor();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::padroesDoFornecedor()
{
    const QVariant fornecedor
        = m_detalhe.lista().Q_TituloPagar.FieldValues(QStringLiteral("CODIGO_FORNECEDOR"));
    const std::pair<const char*, const char*> colunas[] = { { "CODIGO_BANCO_FORNECEDOR", "codigo_banco" },
        { "CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor" },
        { "DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente" },
        { "CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia" },
        { "DIGITO_AGENCIA_FORNECEDOR", "digito_agencia" } };
    // Each column is decided alone: an agency already present stays while a blank account beside
    // it is filled. The try stands inside the loop so that one failed lookup does not keep the
    // remaining columns from their values.
    for (const auto& [coluna, doFornecedor] : colunas) {
        if (!valor(coluna).toString().trimmed().isEmpty())
            continue;
        // A supplier without the value leaves the column as it is.
        try {
            const QVariant v
                = BuscaValorCampo(QStringLiteral("NORVA_MAT.Fornecedor"), QString::fromLatin1(doFornecedor),
                    QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor);
            if (!v.isNull())
                poe(coluna, v);
        } catch (const std::exception&) {
        }
    }
}

// A PIX kind carries no bank account, so both codes clear the bank, agency and account columns.
// After that 45 keeps TIPO_CHAVE and CHAVE_PIX and clears PIX_QRCODE, while 47 does the reverse.
// For other kinds nothing changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::limpaContaPix()
{
    const QString tipo = valor("MODALIDADE_PAGAMENTO").toString().trimmed();
    if (tipo != QLatin1String("45") && tipo != QLatin1String("47"))
        return;
    for (const char* c : { "CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
             "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR" })
        poe(c, QVariant());
    if (tipo == QLatin1String("45"))
        poe("PIX_QRCODE", QVariant());
    else
        for (const char* c : { "TIPO_CHAVE", "CHAVE_PIX" })
            poe(c, QVariant());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::travaFavorecido()
{
    const auto& todos = components();
    for (auto it = todos.rbegin(); it != todos.rend(); ++it) {
        ui::Component* c = *it;
        auto* edit = dynamic_cast<ui::DBEdit*>(c);
        if (!edit)
            continue;
        // Edits are found by the column they are bound to, not by name, so the copies of a field
        // on the different layouts' tabs are all locked, including tabs that are hidden now.
        for (const char* coluna : kColunasFavorecido)
            if (edit->DataField().compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0)
                edit->SetReadOnly(true);
        // The colour follows the read-only state itself, so an edit locked earlier for another
        // reason turns grey as well.
        if (edit->ReadOnly())
            edit->SetColor(ui::clBtnFace);
    }
    // DBEdit2Exit tests this flag, since a read-only edit would not stop it from writing a
    // proposed bank straight into the record.
    m_favorecidoTravado = true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco(bool pelaEscolha)
{
    escondeAbas();
    // Only a Bradesco PAGFOR kind locks the amount: a bank's tab shown afresh starts with it free,
    // and that layout's set-up locks it again for such a kind.
    DBEdit1.SetReadOnly(false);
    DBEdit1.SetColor(ui::clWindow);
    // MainTable is set in FormShow; with no table, or a closed one, the tabs just stay hidden.
    db::Query* m = MainTable;
    if (m && m->Active()) {
        const auto aba = modalidade::abaDoBanco(valor("CODIGO_BANCO_MODALIDADE").toInt(), leiaute_pagfor);
        if (aba)
            if (auto* tab = find<ui::TabSheet>(QString::fromLatin1(aba->aba))) {
                tab->SetTabVisible(true);
                PageControl1.SetActivePage(tab);
            }
    }
    V_ModalidadePagamento.clear();
    // This remembers the bank the tab was set up for. DBEdit2Exit compares it with the current
    // bank to tell a change by the clerk from merely passing through the field.
    m_bancoConfigurado = valor("CODIGO_BANCO_MODALIDADE");
    // The banks whose kinds, purposes and service types come from the database.
    if (m && m->Active())
        for (int banco : { 41, 422, 637, 748, 756 })
            if (valor("CODIGO_BANCO_MODALIDADE").toInt() == banco)
                AbreConsultasBanco();
    ConfiguraModalidade(pelaEscolha);
}

// The bank is sought in three steps: the one stored in this modality, the supplier's own, then
// that of the supplier's active account with the lowest id. With the first two null and active
// accounts 7 at bank 33 and 9 at bank 341, the result is 33. The ids are compared as text, so the
// empty id of a new modality matches no row and the search goes on to the supplier.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::bancoFavorecido()
{
    auto q = NovaQuery(
        { "SELECT /*PRG #6018*/ NVL((SELECT TO_CHAR(M.CODIGO_BANCO_FORNECEDOR)",
            "              FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE M",
            "             WHERE TO_CHAR(M.ID_TITULO_PAGAR_MODALIDADE) = :ID_TITULO_PAGAR_MODALIDADE),",
            "           NVL(TO_CHAR(F.CODIGO_BANCO),",
            "               (SELECT TO_CHAR(MIN(C.CODIGO_BANCO)) KEEP (DENSE_RANK FIRST ORDER BY "
            "C.ID_CONTA_CORRENTE_ENTIDADE)",
            "                  FROM NORVA_FIN.CONTA_CORRENTE_ENTIDADE C",
            "                 WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1))) CODIGO_BANCO",
            "  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F",
            " WHERE TO_CHAR(T.SEQUENCIAL_TITULO_PAGAR) = :SEQUENCIAL_TITULO_PAGAR",
            "   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR" },
        { { "ID_TITULO_PAGAR_MODALIDADE", valor("ID_TITULO_PAGAR_MODALIDADE").toString() },
            { "SEQUENCIAL_TITULO_PAGAR", valor("SEQUENCIAL_TITULO_PAGAR").toString() } });
    q->Open();
    // No row means that the title or its supplier was not found; the null tells DBEdit2Exit that
    // there is nothing to propose.
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(ui::Component*)
{
    // The comparison below must be made before MostraTabBanco, which overwrites m_bancoConfigurado
    // with the current bank.
    const QVariant banco = valor("CODIGO_BANCO_MODALIDADE");
    // Only a bank the clerk changed lets the set-up write the drawer and payer of a stored modality.
    const bool mudou = !m_bancoConfigurado || *m_bancoConfigurado != banco;
    // Null, blank and zero all count as no bank: the tabs are refreshed without the lookups and
    // without the error message.
    if (banco.isNull() || banco.toString().trimmed().isEmpty() || banco.toDouble() == 0) {
        MostraTabBanco(mudou);
        return;
    }
    db::Query& m = modalidade();
    if (detailgrid::EmEdicao(m)) {
        // The favoured bank is proposed only where the clerk has none: a bank typed stays.
        const QVariant proposto = bancoFavorecido();
        db::Field* campo = m.FindField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        if (!proposto.isNull() && campo && campo->AsString().trimmed().isEmpty() && !m_favorecidoTravado)
            poe("CODIGO_BANCO_FORNECEDOR", proposto);
        // The field is read again after the proposal, so the name written belongs to the bank now
        // in the record, whether typed or just proposed.
        if (campo && !campo->AsString().trimmed().isEmpty())
            poe("BANCO_CREDITO",
                BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
                    QStringLiteral("CODIGO_BANCO"), QString(), campo->Value()));
    }
    // Both lookups carry this condition, so a bank without an electronic payment remittance is
    // treated like one that does not exist.
    const QString comRemessa = QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL");
    const QVariant nome = BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
        QStringLiteral("CODIGO_BANCO"), comRemessa, banco);
    leiaute_pagfor = BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("LEIAUTE_PAGFOR"),
        QStringLiteral("CODIGO_BANCO"), comRemessa, banco)
                         .toString();
    if (detailgrid::EmEdicao(m))
        poe("BANCO_MODALIDADE", nome);
    // A layout name is required of every bank, not just of Bradesco. On this exit
    // m_bancoConfigurado keeps the last bank set up: after 341, a refused 999 and 341 again, the
    // bank counts as unchanged.
    if (leiaute_pagfor.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), ui::mtError, ui::mbOK);
        escondeAbas();
        return;
    }
    MostraTabBanco(mudou);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton7Click(ui::Component*)
{
    // The registry lives while it shows; it is released also when showing fails.
    const auto registro = std::make_unique<TF_Banco>(nullptr);
    registro->ShowModal();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == kF3)
        SpeedButton6.Click();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(ui::Component*)
{
    if (ui::MessageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e "
                                      "conta-corrente no cadastro do fornecedor?"),
            ui::mtInformation, ui::mbYesNo)
        != ui::mrYes)
        return;
    const int banco = valor("CODIGO_BANCO_MODALIDADE").toInt();
    const QString tipo = valor("MODALIDADE_PAGAMENTO").toString().trimmed();
    // Both conditions are needed: kind 45 at bank 341 sends the PIX key, while kind 45 at bank 1
    // sends the account.
    const bool chavePix = bancoComPix(banco) && tipoPix(tipo);
    // The supplier takes a PIX key only once it passes the key's checks.
    if (chavePix)
        if (const auto erro = erroChavePix()) {
            ui::MessageDlg(*erro, ui::mtError, ui::mbOK);
            ui::MessageDlg(
                QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (%1)").arg(*erro),
                ui::mtWarning, ui::mbOK);
            return;
        }
    // Only the choice between key and account is held. The values are read from the record at save
    // time, so changes typed after this click are included.
    m_atualizaFornecedor = AtualizacaoFornecedor { chavePix };
}

// Both callers run this before their transaction is committed, and without a request it does
// nothing. A database error is rethrown as FalhaFornecedor, which lets Grava give it a message of
// its own.
void TF_Titulo_Pagar_Detalhe_Modalidade::atualizaFornecedor()
{
    if (!m_atualizaFornecedor)
        return;
    const QVariant fornecedor
        = m_detalhe.lista().Q_TituloPagar.FieldValues(QStringLiteral("CODIGO_FORNECEDOR"));
    try {
        if (m_atualizaFornecedor->chavePix) {
            auto q = NovaQuery();
            q->SQL().Assign(modalidade::sqlAtualizaChavePixFornecedor());
            q->ParamByName(QStringLiteral("tipo_chave"))->SetAsString(valor("TIPO_CHAVE").toString());
            q->ParamByName(QStringLiteral("chave_pix"))->SetAsString(valor("CHAVE_PIX").toString());
            q->ParamByName(QStringLiteral("fornecedor"))->SetAsFloat(fornecedor.toDouble());
            q->ExecSQL();
        } else {
            AtualizaContaFornecedor();
        }
    } catch (const db::Error& e) {
        throw FalhaFornecedor(QString::fromUtf8(e.what()));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor()
{
    // Agency and account go as text: leading zeros and an "X" digit are part of them.
    auto q = NovaQuery();
    q->SQL().Assign(modalidade::sqlAtualizaContaFornecedor());
    const auto texto = [this](const char* coluna) { return valor(coluna).toString().trimmed(); };
    q->ParamByName(QStringLiteral("banco"))->SetAsFloat(valor("CODIGO_BANCO_FORNECEDOR").toDouble());
    q->ParamByName(QStringLiteral("agencia"))->SetAsString(texto("CODIGO_AGENCIA_FORNECEDOR"));
    q->ParamByName(QStringLiteral("digito_agencia"))->SetAsString(texto("DIGITO_AGENCIA_FORNECEDOR"));
    q->ParamByName(QStringLiteral("conta"))->SetAsString(texto("CONTA_CORRENTE_FORNECEDOR"));
    q->ParamByName(QStringLiteral("digito_conta"))->SetAsString(texto("DIGITO_CONTA_FORNECEDOR"));
    q->ParamByName(QStringLiteral("fornecedor"))
        ->SetAsFloat(
            m_detalhe.lista().Q_TituloPagar.FieldValues(QStringLiteral("CODIGO_FORNECEDOR")).toDouble());
    q->ExecSQL();
    // An update that matches no supplier raises no error by itself, so the row count is checked;
    // anything but one row ends the save through the same path as a database failure.
    if (q->RowsAffected() != 1)
        throw db::Error(QStringLiteral("Fornecedor não localizado."));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    // Taken now because the request is dropped after the save, before the message is shown. A PIX
    // key update gives no such message.
    const bool fornecedor = m_atualizaFornecedor.has_value() && !m_atualizaFornecedor->chavePix;
    // Values typed into the slip's field grid reach the record even when the entry was not left.
    SetaValorCampoBoleto(true);
    // Only the supplier's failure is caught here; errors of the modality itself pass on to the
    // caller unchanged. The abort that follows the message skips the reset below, so the success
    // message cannot appear.
    try {
        TF_DetailGrid2::Grava();
    } catch (const FalhaFornecedor& e) {
        ui::MessageDlg(
            QStringLiteral("Erro ao atualizar os dados do fornecedor. (%1)").arg(QString::fromUtf8(e.what())),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    m_atualizaFornecedor.reset();
    if (fornecedor)
        ui::MessageDlg(QStringLiteral("Dados atualizados!"), ui::mtWarning, ui::mbOK);
}

// A returned payment is saved without going through Grava. The record's changes and the supplier's
// update are sent before the one commit, and the form closes only when all of it has succeeded.
void TF_Titulo_Pagar_Detalhe_Modalidade::gravaDevolucao()
{
    db::Query& m = modalidade();
    try {
        db::Transaction transacao(m.database());
        if (detailgrid::EmEdicao(m))
            m.Post();
        m.ApplyUpdates();
        atualizaFornecedor();
        transacao.commit();
        // The pending changes are confirmed after the database commit, so a failure before it does
        // not reach this call.
        m.CommitUpdates();
    } catch (...) {
        // A successful Post has already ended the editing when a later step fails. The record is
        // put back into edit so that the clerk can correct it and save again; an empty query has
        // no record to edit.
        if (!detailgrid::EmEdicao(m) && !m.IsEmpty())
            m.Edit();
        throw;
    }
    m_atualizaFornecedor.reset();
    Close();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(ui::Component* Sender)
{
    // The PIX transfer's key is checked as on leaving it, whichever tab shows it.
    if (detailgrid::EmEdicao(modalidade())) {
        checaPixBanrisul();
        if (valor("MODALIDADE_PAGAMENTO").toString().trimmed() == QLatin1String("45"))
            ChavePixExit(Sender);
    }
    // The checks come before either way of saving, and only while the record is being edited, as
    // there is nothing typed to check otherwise.
    if (m_detalhe.lista().utiliza_devolucao == 1) {
        // A returned payment checks the key whatever its kind.
        if (detailgrid::EmEdicao(modalidade()))
            ChavePixExit(Sender);
        gravaDevolucao();
        return;
    }
    TF_DetailGridBase::B_GravaClick(Sender);
}
