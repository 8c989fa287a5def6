/*
 * Runs the part of the invoice detail form that ties an entry invoice to other documents: expense
 * contract and instalment, purchase, animal and fuel orders, occurrence bulletins, freight letter
 * and requester. The handlers work on the shared dataset m_form.Lista.Q_Nota_Entrada: a search
 * button stores the chosen key there and then calls the field's exit handler, which reads it back,
 * checks it and fills the dependent fields. monta binds controls, handlers and queries, and
 * posiciona sets the layout. aplicaCategoria then decides which groups show and records the
 * matching flags in m_form.regrasCategoria, which later checks read. The abre methods and
 * exibeCartaFrete load the linked rows of the current invoice.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Documentos.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/ContratoDespesaNota.h"

using namespace detalhenota;

// The body is empty: captions, field bindings, event handlers and SQL are set by monta, and sizes
// and positions by posiciona.
DetalheNotaDocumentos::DetalheNotaDocumentos(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::Panel* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

namespace {

// Shared by the contract button and the contract field's exit, so both refuse a missing supplier
// with the same words.
constexpr QStringView kInformeFornecedor { u"É necessário informar o fornecedor!" };

// Passes a null QVariant to poeSeDifere for each named field, so clearing goes through the same
// helper as the writes of looked-up values further down.
void limpa(db::Dataset& nota, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        poeSeDifere(nota, c, QVariant());
}

// The contract and its instalment, cleared when the supplier is missing.
void limpaContrato(db::Dataset& nota)
{
    limpa(
        nota, { "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA" });
}

// The exit handlers of contract and instalment do their work in situations A and D; in any other,
// leaving the field neither changes the invoice nor shows a message.
bool contratoAberto(const QString& situacao)
{
    return situacao == QLatin1String("A") || situacao == QLatin1String("D");
}

// Focus is requested only if the control can take it at that moment, because the groups holding
// these fields are shown and hidden according to the invoice category.
void foca(ui::Control& c)
{
    if (c.CanFocus())
        c.SetFocus();
}

} // namespace

// Searches the contracts of the invoice's supplier and hands the choice to edtContratoExit, so a
// picked contract passes the same checks as a typed one.
void DetalheNotaDocumentos::btnContratoClick(ui::Component*)
{
    m_form.verificaNotaEditavel();
    foca(edtContrato);
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QVariant fornecedor = nota.FieldValues(QStringLiteral("CODIGO_FORNECEDOR"));
    // The supplier is a parameter of the search, so without one the contract fields are emptied
    // and the user is told. The steps below count on recusa not coming back here.
    if (fornecedor.isNull()) {
        limpaContrato(nota);
        recusa(edtContrato, kInformeFornecedor.toString(), ui::mtWarning);
    }
    // F_PesquisaGlobal5 is shared with the instalment search, so the query left from an earlier
    // use is closed before new SQL and parameters are handed over.
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha
        = F_PesquisaGlobal5->Open(contratodespesa::sqlPesquisaContratos(), 1, 1, 1, pgWordSearch, QString(),
            { { QStringLiteral("CODIGO_FORNECEDOR"), fornecedor },
                { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), m_form.chaveNota() } });
    // A null choice means nothing was picked; the invoice keeps the contract it had.
    if (escolha.isNull())
        return;
    // The key has to be stored before the exit handler is called, since that handler takes the
    // contract from the dataset and not from an argument.
    gravaEscolha(nota, QStringLiteral("ID_CONTRATO"), escolha);
    edtContratoExit(&btnContrato);
}

// Only the supplier's own contracts with a pending value are taken; any other is named as not found.
void DetalheNotaDocumentos::edtContratoExit(ui::Component*)
{
    if (!contratoAberto(m_form.situacao()))
        return;
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QVariant contrato = nota.FieldValues(QStringLiteral("ID_CONTRATO"));
    // An emptied contract takes everything derived from it along, including
    // SEQUENCIAL_TITULO_PAGAR, so the invoice does not stay linked to a title of a contract it no
    // longer has.
    if (contrato.isNull()) {
        limpa(nota,
            { "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA",
                "SEQUENCIAL_TITULO_PAGAR" });
        return;
    }
    const QVariant fornecedor = nota.FieldValues(QStringLiteral("CODIGO_FORNECEDOR"));
    if (fornecedor.isNull()) {
        limpaContrato(nota);
        recusa(edtContrato, kInformeFornecedor.toString(), ui::mtWarning);
    }
    m_form.verificaNotaEditavel();
    // The lookup takes supplier and invoice key besides the contract, so a contract number that
    // exists but belongs to another supplier yields a null description.
    const QVariant descricao = contratodespesa::descricaoContrato(contrato, fornecedor, m_form.chaveNota());
    // The description is written before it is tested. When the lookup finds nothing, the text of
    // the previous contract is therefore gone by the time the refusal appears.
    poeSeDifere(nota, "DESCRICAO_CONTRATO", descricao);
    if (descricao.isNull())
        recusa(edtContrato,
            QStringLiteral("Contrato %1 não encontrado para o fornecedor da nota ou sem parcelas em aberto!")
                .arg(contrato.toString()),
            ui::mtWarning);
    // Reached once the contract has been accepted; the instalment is the next thing to fill in.
    foca(edtParcela);
}

// F3 in the contract field acts as a click on its search button, and does nothing while that
// button is disabled.
void DetalheNotaDocumentos::edtContratoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && btnContrato.Enabled())
        btnContrato.Click();
}

// Same pattern as the contract search, one level down: the list is limited to the instalments of
// the contract already on the invoice, so that contract must be filled in first.
void DetalheNotaDocumentos::btnParcelaClick(ui::Component*)
{
    m_form.verificaNotaEditavel();
    foca(edtParcela);
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QVariant contrato = nota.FieldValues(QStringLiteral("ID_CONTRATO"));
    // A typed instalment number means nothing without a contract, so it is removed before the user
    // is told what to fill in.
    if (contrato.isNull()) {
        limpa(nota, { "NUMERO_TITULO" });
        recusa(edtParcela, QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"),
            ui::mtWarning);
    }
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha
        = F_PesquisaGlobal5->Open(contratodespesa::sqlPesquisaParcelas(), 1, 2, 1, pgWordSearch, QString(),
            { { QStringLiteral("ID_CONTRATO"), contrato },
                { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), m_form.chaveNota() } });
    if (escolha.isNull())
        return;
    // Both the title key and its number must be in the dataset before edtParcelaExit runs. With
    // the key alone, that handler would find NUMERO_TITULO empty, take its clearing path and drop
    // the title just chosen.
    gravaEscolha(nota, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), escolha);
    poeSeDifere(nota, "NUMERO_TITULO", contratodespesa::numeroTitulo(escolha));
    edtParcelaExit(&btnParcela);
}

// The instalment's number, due date and value are copied into the invoice; a chosen title keeps
// its own number whatever was typed over it.
void DetalheNotaDocumentos::edtParcelaExit(ui::Component*)
{
    if (!contratoAberto(m_form.situacao()))
        return;
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QVariant numero = nota.FieldValues(QStringLiteral("NUMERO_TITULO"));
    // Erasing the number is how the user unlinks an instalment: the title key and the value go
    // with it. Null and an empty string are treated alike, as an edited field can hold either.
    if (numero.isNull() || numero.toString().isEmpty()) {
        limpa(nota, { "SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO" });
        return;
    }
    const QVariant contrato = nota.FieldValues(QStringLiteral("ID_CONTRATO"));
    // A number without a contract cannot be looked up, so the title fields are cleared before the
    // refusal and no half-filled link remains.
    if (contrato.isNull()) {
        limpa(nota, { "SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO" });
        recusa(edtParcela, QStringLiteral("É necessário informar o contrato!"), ui::mtWarning);
    }
    m_form.verificaNotaEditavel();
    // The stored title key goes along with the typed number. After a search both are present;
    // after plain typing the key may be null, and contract and number have to identify the
    // instalment.
    const auto parcela = contratodespesa::buscaParcela(
        nota.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")), contrato, numero, m_form.chaveNota());
    // When no instalment comes back the handler ends quietly, and the fields keep what they held.
    if (!parcela)
        return;
    // The key is stored too, so a number typed by hand ends up linked to its title just as one
    // picked from the list.
    poeSeDifere(nota, "SEQUENCIAL_TITULO_PAGAR", parcela->sequencialTitulo);
    poeSeDifere(nota, "VENCIMENTO_PARCELA", parcela->vencimento);
    poeSeDifere(nota, "NUMERO_TITULO", parcela->numeroTitulo);
    poeSeDifere(nota, "VALOR_TITULO", parcela->valor);
}

// F3 opens the instalment search, under the same condition as in the contract field.
void DetalheNotaDocumentos::edtParcelaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && btnParcela.Enabled())
        btnParcela.Click();
}

// Applies when aplicaCategoria has set contrato_despesa to 1. It refuses an instalment that falls
// due before the invoice's entry date, for example due on the 10th with entry on the 12th.
void DetalheNotaDocumentos::edtDataVencimentoExit(ui::Component*)
{
    if (m_form.regrasCategoria.contrato_despesa != 1)
        return;
    const db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (contratodespesa::vencimentoAntesDaEntrada(nota.FieldValues(QStringLiteral("VENCIMENTO_PARCELA")),
            nota.FieldValues(QStringLiteral("DATA_ENTRADA"))))
        recusa(edtDataVencimento,
            QStringLiteral(
                "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
                "parcela do título do contrato!"));
}

// Needs aplicaCategoria to have run first, as that sets whether the group is visible; a hidden
// group is left alone. The choice is locked when PossuiBoletimPedidoCartao answers true for this
// invoice.
void DetalheNotaDocumentos::habilitaRegraFinanceira()
{
    if (GRB_RegraFinanceira.Visible())
        cxDB_RegraFinanceira.SetEnabled(!m_form.PossuiBoletimPedidoCartao(m_form.chaveNota()));
}

void DetalheNotaDocumentos::b_solicitanteClick(ui::Component*)
{
    F_PesquisaGlobal->Query.Close();
    // The filter puts the name column in upper case, so the search pattern has to be upper case as
    // well to match.
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ E.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\""),
            QStringLiteral("  FROM norva_rh.funcionario F, norva_ven.v_entidade E"),
            QStringLiteral(" WHERE E.ID_ENTIDADE = F.ID_ENTIDADE"),
            QStringLiteral("   AND UPPER(E.NOME) LIKE :wordsearch"), QStringLiteral(" ORDER BY E.NOME") });
    // Column 2 of the SELECT is CODIGO_FUNCIONARIO, the value stored on the invoice; column 1, the
    // name, is there for the user to read. Reordering the columns means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    // The code is stored first because DBEdit11Exit reads it from the dataset to find the name and
    // check the entity.
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_FUNCIONARIO"), escolha);
    DBEdit11Exit(&b_solicitante);
}

// Checked in any state: the requester's name is read again whenever the field is left.
void DetalheNotaDocumentos::DBEdit11Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QVariant codigo = nota.FieldValues(QStringLiteral("CODIGO_FUNCIONARIO"));
    // A null code gives a null name without a lookup, so erasing the requester also erases the
    // name shown beside it.
    const QVariant nome = codigo.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("norva_rh.funcionario"), QStringLiteral("nome"),
            QStringLiteral("codigo_funcionario"), QString(), codigo);
    // The invoice is put into edit mode only if the stored name really differs. Tabbing through an
    // unchanged field therefore does not open an edit that would later have to be saved or
    // cancelled.
    if (!editando(nota) && nota.FieldValues(QStringLiteral("NOME")) != nome)
        nota.Edit();
    if (editando(nota))
        nota.FieldByName(QStringLiteral("NOME"))->SetValue(nome);
    // Covers both an empty code and a code with no employee name; neither goes on to the check for
    // an active entity.
    if (nome.toString().isEmpty())
        return;
    const QVariant entidade = BuscaValorCampo(QStringLiteral("norva_rh.funcionario"),
        QStringLiteral("id_entidade"), QStringLiteral("codigo_funcionario"), QString(), codigo);
    // By now the name is already in the dataset, so the refusal appears with the inactive
    // requester's name still on screen.
    if (EntidadeAtiva(entidade.toDouble()) != 1)
        recusa(DBEdit11,
            QStringLiteral(
                "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! "));
}

// Sets up everything that does not depend on a particular invoice. The optional groups start
// hidden; aplicaCategoria, exibeContasCorrentes and exibeCartaFrete later show those that apply.
void DetalheNotaDocumentos::monta()
{
    Panel7.SetAlign(ui::alClient);
    Label13.SetCaption(QStringLiteral("Recepção"));
    grbContratoDespesas.SetCaption(QStringLiteral("Contrato de Despesas"));
    grbContratoDespesas.SetVisible(false);
    Label14.SetCaption(QStringLiteral("Conta Corrente"));
    PnlContaCorrente.SetVisible(false);
    Pnl_FechamentoComissaEntidade.SetVisible(false);
    gbCartaFrete.SetCaption(QStringLiteral("Carta Frete"));
    gbCartaFrete.SetVisible(false);
    GroupBox6.SetCaption(QStringLiteral("Boletim de Ocorrência"));
    GroupBox6.SetVisible(false);
    GRB_RegraFinanceira.SetCaption(QStringLiteral("Regra Financeira"));
    GRB_RegraFinanceira.SetVisible(false);
    // Items and values are paired by position: Reembolso stores R and Compensação stores C in
    // REGRA_FINANCEIRA_DEVOLUCAO. A new option must be added at the same place in both lists.
    cxDB_RegraFinanceira.SetItems({ QStringLiteral("Reembolso"), QStringLiteral("Compensação") });
    cxDB_RegraFinanceira.SetValues({ QStringLiteral("R"), QStringLiteral("C") });
    groupOrdemCompraAnimais.SetCaption(QStringLiteral("Ordem Compra Animais"));
    groupOrdemCompraAnimais.SetVisible(false);
    Label15.SetCaption(QStringLiteral("Solicitante"));
    panel_Solicitante.SetVisible(false);
    gbOrdemAbastecimento.SetCaption(QStringLiteral("Ordem Abastecimento"));
    gbOrdemAbastecimento.SetVisible(false);
    Label16.SetCaption(QStringLiteral("Situação"));
    Label17.SetCaption(QStringLiteral("Senha"));
    GroupBox1.SetCaption(QStringLiteral("Ordem Compra"));
    montaGrades();
    ligaCampo(DBEdit16, QStringLiteral("ID_RECEPCAO_PRODUTO"));
    ligaCampo(edtContrato, QStringLiteral("ID_CONTRATO"));
    ligaCampo(txtContrato, QStringLiteral("DESCRICAO_CONTRATO"));
    ligaCampo(edtParcela, QStringLiteral("NUMERO_TITULO"));
    ligaCampo(txtValor, QStringLiteral("VALOR_TITULO"));
    ligaCampo(edtDataVencimento, QStringLiteral("VENCIMENTO_PARCELA"));
    ligaCampo(DBContaCorrente, QStringLiteral("ID_CONTA_CORRENTE_AGENTE"));
    ligaCampo(DBE_ComissaoEntidade, QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"));
    ligaCampo(DBEdit11, QStringLiteral("CODIGO_FUNCIONARIO"));
    ligaCampo(DBText16, QStringLiteral("NOME"));
    ligaCampo(cxDB_RegraFinanceira, QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));
    ligaCampo(DBText6, QStringLiteral("DESCRICAO_SITUACAO"));
    ligaCampo(DBText7, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // These two texts are bound to DS_CartaFrete directly instead of through ligaCampo, as their
    // columns come from the freight letter query and not from the invoice.
    DBTextCartaFrete.SetDataSource(&DS_CartaFrete);
    DBTextCartaFrete.SetDataField(QStringLiteral("NUMERO_CARTA_FRETE"));
    DBTextCteCartaFrete.SetDataSource(&DS_CartaFrete);
    DBTextCteCartaFrete.SetDataField(QStringLiteral("NUMERO_CTE"));
    btnContrato.OnClick = ui::bind(this, &DetalheNotaDocumentos::btnContratoClick);
    edtContrato.OnExit = ui::bind(this, &DetalheNotaDocumentos::edtContratoExit);
    edtContrato.OnKeyDown = ui::bind(this, &DetalheNotaDocumentos::edtContratoKeyDown);
    btnParcela.OnClick = ui::bind(this, &DetalheNotaDocumentos::btnParcelaClick);
    edtParcela.OnExit = ui::bind(this, &DetalheNotaDocumentos::edtParcelaExit);
    edtParcela.OnKeyDown = ui::bind(this, &DetalheNotaDocumentos::edtParcelaKeyDown);
    edtDataVencimento.OnExit = ui::bind(this, &DetalheNotaDocumentos::edtDataVencimentoExit);
    b_add_ordem.OnClick = ui::bind(this, &DetalheNotaDocumentos::b_add_ordemClick);
    b_exclui_ordem.OnClick = ui::bind(this, &DetalheNotaDocumentos::b_exclui_ordemClick);
    btnAdicionaOc.OnClick = ui::bind(this, &DetalheNotaDocumentos::btnAdicionaOcClick);
    btnExcluiOc.OnClick = ui::bind(this, &DetalheNotaDocumentos::btnExcluiOcClick);
    b_solicitante.OnClick = ui::bind(this, &DetalheNotaDocumentos::b_solicitanteClick);
    DBEdit11.OnExit = ui::bind(this, &DetalheNotaDocumentos::DBEdit11Exit);
    montaConsultas();
    montaVinculos();
}

// Column names here must match the columns or aliases of the queries built in montaConsultas and
// montaOrdens. DATA, NF and TIPO_DEVOLUCAO, for instance, exist only as aliases in the bulletin
// query.
void DetalheNotaDocumentos::montaGrades()
{
    view_BoletimOcorrencia.SetDataSource(&DS_BO);
    montaColunas(view_BoletimOcorrencia,
        { { "ID_BOLETIM_OCORRENCIA_DEV", "B.O." }, { "DATA", "Data" }, { "SEQUENCIAL_PEDIDO", "Pedido" },
            { "DESC_RECEPCAO_FISICA", "Recepção Física", nullptr, -1 }, { "NF", "N.F." },
            { "TIPO_DEVOLUCAO", "Tipo Devolução" } });
    view_OrdCompAnimais.SetDataSource(&DS_OrdCompAnimais);
    montaColunas(view_OrdCompAnimais,
        { { "ID_ORDEM_COMPRA_GADO", "Núumero" }, { "PECUARISTA", "Pecuarista" },
            { "PROPRIEDADE", "Propriedade" }, { "VALOR_TOTAL", "Valor Total", kValor } });
    view_OC.AddBand();
    view_OC.SetDataSource(&DS_Ordem_Compra_Entregue);
    montaColunas(view_OC,
        { { "ANO_ORDEM_COMPRA", "Ano" }, { "NUMERO_ORDEM_COMPRA", "Número" },
            { "CODIGO_EMPENHO", "Conta Contábil" }, { "PRAZO_PAGAMENTO", "Prazo Pagamento" } });
    grd_OrdemCompra.SetPopupMenu(&PopupMenu2);
    Adiciona1.SetCaption(QStringLiteral("Adiciona"));
    Modifica1.SetCaption(QStringLiteral("Modifica"));
    Modifica1.SetVisible(false);
    Modifica1.SetEnabled(false);
    Exclui1.SetCaption(QStringLiteral("Exclui"));
    // The menu entries click the buttons instead of calling the handlers, so menu and button
    // always run the same action.
    Adiciona1.OnClick = [this](ui::Component*) { b_add_ordem.Click(); };
    Exclui1.OnClick = [this](ui::Component*) { b_exclui_ordem.Click(); };
    view_OrdemAbastecimento.SetDataSource(&DS_OrdemAbastecimento);
    montaColunas(view_OrdemAbastecimento,
        { { "CODIGO_ORDEM_ABASTECIMENTO", "Abastecimento" }, { "ID_CTE_VIAGEM", "Viagem" },
            { "DATA_EMISSAO", "Data Emissão" } });
    for (ui::SpeedButton* b : { &SpeedButton8, &btnAdicionaOc, &b_add_ordem, &btnAdicionaOrdemAbastecimento })
        botao(*b, QStringLiteral("Adiciona registro "), "novo");
    for (ui::SpeedButton* b : { &SpeedButton9, &btnExcluiOc, &b_exclui_ordem, &btnExcluiOrdemAbastecimento })
        botao(*b, QStringLiteral("Exclui registro "), "exclui");
    for (ui::SpeedButton* b : { &btnContrato, &btnParcela, &b_solicitante })
        botao(*b, QString(), "pesquisa");
}

// Assigns SQL without opening anything here. The three queries by :SEQUENCIAL_NOTA_ENTRADA are
// opened by abreVinculos, and the freight letter query by exibeCartaFrete with its own parameter.
void DetalheNotaDocumentos::montaConsultas()
{
    montaOrdens();
    // The (+) outer joins keep every link row of the invoice in the grid, even if its order,
    // cattle producer or property cannot be found; those columns are then blank.
    qryOrdCompAnimais.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ O.*, E.RAZAO_SOCIAL PECUARISTA, "
                                                    "PR.DESCRICAO PROPRIEDADE, OG.VALOR_TOTAL"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO O, NORVA_PEC.ORDEM_COMPRA_GADO OG,"),
        QStringLiteral("       NORVA_PEC.PECUARISTA P, NORVA_VEN.ENTIDADE E, NORVA_PEC.PROPRIEDADE_RURAL PR"),
        QStringLiteral(" WHERE OG.ID_ORDEM_COMPRA_GADO(+) = O.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND P.ID_PECUARISTA(+) = OG.ID_PECUARISTA"),
        QStringLiteral("   AND E.ID_ENTIDADE(+) = P.ID_ENTIDADE"),
        QStringLiteral("   AND PR.ID_PROPRIEDADE_RURAL(+) = OG.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY O.ID_NOTA_ENTRADA_ORD_COMP_GADO") });
    // With cached updates, changes to the linked animal orders stay pending in the dataset until
    // they are applied.
    qryOrdCompAnimais.SetCachedUpdates(true);
    // The join to NOTA_SAIDA is an inner one, so a bulletin without an outgoing invoice is not
    // listed. The test on OPERACAO leaves out R and also null, since a comparison with null is not
    // true in SQL. For physical reception, any value but 1 reads Não.
    Q_BO.SQL().Assign({ QStringLiteral(
                            "SELECT /*PRG #1753*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA_OCORRENCIA DATA, "
                            "B.SEQUENCIAL_PEDIDO,"),
        QStringLiteral(
            "       DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') DESC_RECEPCAO_FISICA, S.NOTA_SAIDA NF,"),
        QStringLiteral("       DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') TIPO_DEVOLUCAO"),
        QStringLiteral("  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.NOTA_SAIDA S"),
        QStringLiteral(" WHERE S.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND B.OPERACAO <> 'R'"),
        QStringLiteral("   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    // An inner join here too: a fuel order appears only if its trip exists, because the issue date
    // comes from the trip.
    Q_OrdemAbastecimento.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ A.*, V.DATA_EMISSAO"),
        QStringLiteral("  FROM NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A, NORVA_FIS.CTE_VIAGEM V"),
        QStringLiteral(" WHERE V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"),
        QStringLiteral("   AND A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    // The outer joins let the freight letter show even when it has no CTE or the company is not
    // found.
    Q_CartaFrete.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ CF.SEQUENCIAL_CARTA_FRETE, CF.NUMERO_CARTA_FRETE, C.NUMERO_CTE, "
              "E.RAZAO_SOCIAL"),
            QStringLiteral("  FROM norva_fis.cte_carta_frete CF, NORVA_FIS.CTE C, NORVA_FIS.EMPRESA E"),
            QStringLiteral(" WHERE C.ID_CTE(+) = CF.ID_CTE"),
            QStringLiteral("   AND E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"),
            QStringLiteral("   AND CF.sequencial_carta_frete = :sequencial_carta_frete") });
}

// The numbers given to em run left, top, width and, where present, height. In the contract row
// each control starts just past the previous one: edtContrato ends at 8 + 60 = 68, the button
// spans 70 to 92 and the description starts at 96. Widening one means shifting all those to its
// right.
void DetalheNotaDocumentos::posiciona()
{
    // The panels of the document links, one under the other.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &PnRecepcao, &grbContratoDespesas,
             &PnlContaCorrente, &Pnl_FechamentoComissaEntidade, &gbCartaFrete, &GroupBox6,
             &groupOrdemCompraAnimais, &GroupBox1, &gbOrdemAbastecimento })
        c->SetAlign(ui::alTop);
    Panel25.SetAlign(ui::alBottom);
    PnRecepcao.SetHeight(28);
    em(Label13, 4, 7, 70, kAltura - 4);
    em(DBEdit16, 80, 4, 90);
    grbContratoDespesas.SetHeight(48);
    em(edtContrato, 8, 18, 60);
    em(btnContrato, 70, 18, 22);
    em(txtContrato, 96, 21, 150, kAltura - 4);
    em(edtParcela, 250, 18, 50);
    em(btnParcela, 302, 18, 22);
    em(txtValor, 328, 21, 80, kAltura - 4);
    em(edtDataVencimento, 412, 18, 100);
    PnlContaCorrente.SetHeight(28);
    em(Label14, 4, 7, 100, kAltura - 4);
    em(DBContaCorrente, 110, 4, 90);
    em(SbtContaCorrente, 202, 4, 22);
    Pnl_FechamentoComissaEntidade.SetHeight(28);
    em(lblFechamentoComissaoEntidade, 4, 7, 170, kAltura - 4);
    em(DBE_ComissaoEntidade, 180, 4, 90);
    em(b_comissaoentidade, 272, 4, 22);
    gbCartaFrete.SetHeight(44);
    em(DBTextCartaFrete, 8, 20, 120, kAltura - 4);
    em(DBTextCteCartaFrete, 140, 20, 120, kAltura - 4);
    GroupBox6.SetHeight(96);
    GRB_RegraFinanceira.SetAlign(ui::alRight);
    GRB_RegraFinanceira.SetWidth(150);
    em(cxDB_RegraFinanceira, 8, 16, 134, 54);
    groupOrdemCompraAnimais.SetHeight(80);
    GroupBox1.SetHeight(110);
    panel_Solicitante.SetAlign(ui::alBottom);
    panel_Solicitante.SetHeight(26);
    em(Label15, 4, 4, 70, kAltura - 4);
    em(DBEdit11, 78, 1, 70);
    em(b_solicitante, 150, 1, 22);
    em(DBText16, 176, 4, 226, kAltura - 4);
    gbOrdemAbastecimento.SetHeight(80);
    // The strips are 28 wide to hold buttons of width 22 placed at left 3, which end at 25. In
    // each strip the add button sits above the delete button.
    for (ui::Panel* p :
        { &pnlBotoesBoletim, &pnlBotoesOrdemAnimais, &pnlBotoesOrdem, &pnlBotoesAbastecimento }) {
        p->SetAlign(ui::alLeft);
        p->SetWidth(28);
    }
    for (ui::SpeedButton* b : { &SpeedButton8, &btnAdicionaOc, &b_add_ordem, &btnAdicionaOrdemAbastecimento })
        em(*b, 3, 2, 22);
    for (ui::SpeedButton* b : { &SpeedButton9, &btnExcluiOc, &b_exclui_ordem, &btnExcluiOrdemAbastecimento })
        em(*b, 3, 26, 22);
    // The grids take whatever room the button strips leave in their groups.
    for (ui::Grid* g :
        { &grd_BoletimOcorrencia, &grd_OrdCompAnimais, &grd_OrdemCompra, &grd_OrdemAbastecimento })
        g->SetAlign(ui::alClient);
    Panel25.SetHeight(26);
    em(Label16, 4, 5, 60, kAltura - 4);
    em(DBText6, 66, 5, 160, kAltura - 4);
    em(Label17, 236, 5, 46, kAltura - 4);
    em(DBText7, 284, 5, 100, kAltura - 4);
}

// The first matching rule wins, in the order bulletin, fuel order, expense contract, then purchase
// order as the default. With both solicitarBoletimOcorrencia and exigeOrdemAbastecimento at 1, the
// bulletin group shows and exige_ordem_abastecimento becomes 0. Visibility and flags change
// together, so that what is demanded matches what the user can fill in.
void DetalheNotaDocumentos::aplicaCategoria(const CategoriaNotaEntrada& cat)
{
    if (cat.solicitarBoletimOcorrencia == 1) {
        GroupBox6.SetVisible(true);
        GroupBox1.SetVisible(false);
        gbOrdemAbastecimento.SetVisible(false);
        m_form.regrasCategoria.solicita_boletim_ocorrencia = 1;
        m_form.regrasCategoria.exige_ordem_abastecimento = 0;
        // The financial rule belongs to bulletins, and even then it shows only if
        // NovaDevolucaoFinanceira says so.
        GRB_RegraFinanceira.SetVisible(m_form.NovaDevolucaoFinanceira());
    } else if (cat.exigeOrdemAbastecimento == 1) {
        GroupBox6.SetVisible(false);
        GRB_RegraFinanceira.SetVisible(false);
        GroupBox1.SetVisible(false);
        gbOrdemAbastecimento.SetVisible(true);
        m_form.regrasCategoria.solicita_boletim_ocorrencia = 0;
        m_form.regrasCategoria.exige_ordem_abastecimento = 1;
    } else if (cat.contratoDespesa == 1) {
        grbContratoDespesas.SetVisible(true);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &GroupBox1, &GroupBox6,
                 &GRB_RegraFinanceira, &gbOrdemAbastecimento, &gbCartaFrete, &groupOrdemCompraAnimais })
            c->SetVisible(false);
        m_form.regrasCategoria.solicita_boletim_ocorrencia = 0;
        m_form.regrasCategoria.exige_ordem_abastecimento = 0;
        m_form.regrasCategoria.contrato_despesa = 1;
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &grbContratoDespesas, &GroupBox6, &GRB_RegraFinanceira, &gbOrdemAbastecimento })
            c->SetVisible(false);
        GroupBox1.SetVisible(true);
        m_form.regrasCategoria.solicita_boletim_ocorrencia = 0;
        m_form.regrasCategoria.exige_ordem_abastecimento = 0;
        m_form.regrasCategoria.contrato_despesa = 0;
    }
    // Runs after the chain and can override it, so it must stay last. If a category asks for both
    // a bulletin and animal orders, the bulletin group shown above is hidden again and its flag
    // returns to 0.
    if (cat.exigeOrdemCompraAnimais == 1) {
        GroupBox6.SetVisible(false);
        GRB_RegraFinanceira.SetVisible(false);
        GroupBox1.SetVisible(false);
        m_form.regrasCategoria.solicita_boletim_ocorrencia = 0;
        groupOrdemCompraAnimais.SetVisible(true);
    } else {
        groupOrdemCompraAnimais.SetVisible(false);
    }
}

// At most one of the two account panels is visible, and valida_comissao takes precedence.
// alinhaNoTopo matters only for the second panel.
void DetalheNotaDocumentos::exibeContasCorrentes(bool alinhaNoTopo)
{
    const EstadoCategoriaNota& regras = m_form.regrasCategoria;
    if (regras.valida_comissao) {
        PnlContaCorrente.SetVisible(true);
        Pnl_FechamentoComissaEntidade.SetVisible(false);
    } else if (regras.valida_comissao_compra || regras.valida_fechamento_frete_compra) {
        PnlContaCorrente.SetVisible(false);
        Pnl_FechamentoComissaEntidade.SetVisible(true);
        if (alinhaNoTopo)
            Pnl_FechamentoComissaEntidade.SetAlign(ui::alTop);
        // One panel serves two closings and the caption tells them apart. If both flags are set,
        // the purchase commission caption is used.
        lblFechamentoComissaoEntidade.SetCaption(regras.valida_comissao_compra
                ? QStringLiteral("Fechamento Comissão Compra")
                : QStringLiteral("Fechamento Frete Compra"));
    } else {
        PnlContaCorrente.SetVisible(false);
        Pnl_FechamentoComissaEntidade.SetVisible(false);
    }
}

// The order level is linked after the query has been reopened for the current invoice.
void DetalheNotaDocumentos::abreOrdens()
{
    m_form.reabreComChave(Q_Ordem_Compra_Entregue);
    ligaNivelOrdens();
}

// Reloads bulletins, fuel orders and animal orders for the current invoice, whichever groups are
// visible.
void DetalheNotaDocumentos::abreVinculos()
{
    m_form.reabreComChave(Q_BO);
    m_form.reabreComChave(Q_OrdemAbastecimento);
    m_form.reabreComChave(qryOrdCompAnimais);
}

// Shows the freight letter group only when the invoice refers to one.
void DetalheNotaDocumentos::exibeCartaFrete()
{
    if (vazio(m_form.campo(QStringLiteral("SEQUENCIAL_CARTA_FRETE")))) {
        // Closing the query drops the letter of the invoice shown before.
        Q_CartaFrete.Close();
        gbCartaFrete.SetVisible(false);
    } else {
        // The query is closed before its parameter changes, so that Open runs it again for the new
        // letter.
        Q_CartaFrete.Close();
        Q_CartaFrete.ParamByName(QStringLiteral("sequencial_carta_frete"))
            ->SetAsFloat(m_form.numeroNota("SEQUENCIAL_CARTA_FRETE"));
        Q_CartaFrete.Open();
        gbCartaFrete.SetVisible(true);
    }
}
