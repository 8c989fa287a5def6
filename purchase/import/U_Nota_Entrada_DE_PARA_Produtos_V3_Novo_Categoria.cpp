// The entry category of the mapping form: its look-up and exit, the panels its flags show, and the
// switch of the automatic entry-tax rules.

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Keys.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/items/RegrasTributacaoAutomatica.h"

namespace {

// The category edit's value: a text that is no whole number counts as 0.
double numeroCategoria(const QString& texto)
{
    // Blanks around the digits are dropped, so " 12 " gives 12, while "12.5", "abc" and an empty
    // edit give 0. Callers read 0 as no category entered.
    bool ok = false;
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    return ok ? static_cast<double>(valor) : 0;
}

// Reads the dataset's current row, so callers check for an empty result first or run where a row
// is known to exist.
int inteiro(const db::Dataset& d, const char* campo)
{
    return d.FieldByName(QString::fromLatin1(campo))->AsInteger();
}

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick(ui::Component* Sender)
{
    // Only the search button itself gets past this test. Other callers have to pass &b_Pesquisa as
    // sender, as the F3 handler does.
    if (Sender != &b_Pesquisa)
        return;
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("Select sequencial_categoria_entrada \"Código\", descricao \"Descrição\" From "
                       "NORVA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY descricao"),
        1, 2, 3, pgWordSearch, QString());
    // A null choice leaves the edit, and everything derived from it, as it was.
    if (escolha.isNull())
        return;
    edt_CategoriaEntrada.SetText(escolha.toString());
    // The exit is run by hand so that a picked code passes the same checks as a typed one, at once
    // and without waiting for the focus to move. It ignores its argument.
    edt_CategoriaEntradaExit(this);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaKeyDown(
    ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3)
        b_PesquisaClick(&b_Pesquisa);
}

// Depends on the flag the category exit has just set, so it has to run after the category row is
// read; with the flag back at 0 the column is hidden.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::exibeColunaNotaRemessa()
{
    cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("NotaRemessa"))
        ->SetVisible(vRealizaApontamentoRetornoNotaRemessa == 1);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(ui::Component*)
{
    // Reset first because an empty category skips the block that reads both flags; without this
    // they would keep the previous category's values.
    vRealizaApontamentoRetornoNotaRemessa = 0;
    vIdModalidadeTransporte = 0;
    const double categoria = numeroCategoria(edt_CategoriaEntrada.Text());
    lblCategoria.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), {}, categoria)
                                .toString());
    const bool comItens = !RxMemoryData.IsEmpty();
    // Compares with the text of the last exit that ran to its end. It is taken here, before a
    // refusal can put the old text back, and decides further down whether titles are generated and
    // links cleared.
    const bool mudou = edt_CategoriaEntrada.Text().trimmed() != categoriaAplicada;
    if (categoria > 0) {
        // The lines were mapped under the category they were built with: another one would leave
        // them mapped under the old one while the invoice names the new one.
        if (comItens && old_Categoria != 0 && categoria != old_Categoria) {
            edt_CategoriaEntrada.SetText(categoriaAplicada);
            if (edt_CategoriaEntrada.CanFocus())
                edt_CategoriaEntrada.SetFocus();
            throw core::ModuleError(
                QStringLiteral("A categoria não pode ser alterada depois que os itens foram mapeados."));
        }
        // The permission to change the PIS/COFINS rates does not carry over to a category other
        // than old_Categoria.
        if (categoria != old_Categoria)
            permiteAlterarAliqPISCOFINS = false;
        // This query is a member and stays open after the exit: the panel set-up and the
        // distribution columns below read the same row, so it must not be closed in between.
        db::Query& q = q_CategoriaEntrada;
        q.Close();
        q.ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
        q.Open();
        // Set before the check for an unknown category, so an unknown one hides the column too;
        // the IsEmpty test keeps the flag from being read without a row.
        cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("QtdeCxPc"))
            ->SetVisible(!q.IsEmpty() && inteiro(q, "UTILIZA_QUANTIDADE_CAIXA") == 1);
        if (q.IsEmpty()) {
            if (edt_CategoriaEntrada.CanFocus())
                edt_CategoriaEntrada.SetFocus();
            throw core::ModuleError(QStringLiteral("Categoria de entrada não cadastrada"));
        }
        // Assigned only once the category is known to exist. A refused or unknown code leaves the
        // previous key in place.
        SeqCategoriaEntrada = categoria;
        vPermiteTrasporteInterestadual = inteiro(q, "PERMITIR_TRANSP_INTERESTADUAL");
        if (old_Categoria == 0) {
            buscaDeParaCategoria();
            // Orders linked before the lines existed: their keys consolidated, every line's
            // material data again.
            consolidaOrdensCompra();
        }
        // These flags are read only now, after the unknown-category check, and replace the zeros
        // set at the start.
        vRealizaApontamentoRetornoNotaRemessa = inteiro(q, "REALIZAR_APONTAMENTO_RET_REM");
        vCategoriaServico = inteiro(q, "SERVICOS");
        vIdModalidadeTransporte = inteiro(q, "ID_MODALIDADE_TRANSPORTE");
        // Either flag opens both quantity columns. With neither they are closed again, which
        // matters when the category before had opened them.
        const bool editaQuantidades = inteiro(q, "DEVOLUCAO") == 1 || inteiro(q, "NOTA_COMPLEMENTO") == 1;
        for (const char* campo : { "QuantidadeConvertida", "QuantidadeCompra" })
            cxGrid1DBBandedTableView1.GetColumnByFieldName(QString::fromLatin1(campo))
                ->SetEditing(editaQuantidades);
        auto credito = NovaQuery(
            { "SELECT /*PRG 1766*/ nvl(credita_icms,0) credita_icms, nvl(credita_ipi,0) credita_ipi",
                "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                " WHERE sequencial_categoria_entrada = :sequencial_categoria_entrada" },
            { { "sequencial_categoria_entrada", categoria } });
        credito->Open();
        // A category without a row counts as giving no credit, and nvl turns a null flag into the
        // same 0.
        V_Categoria_CreditaICMS = credito->IsEmpty() ? 0 : inteiro(*credito, "credita_icms");
        V_Categoria_CreditaIPI = credito->IsEmpty() ? 0 : inteiro(*credito, "credita_ipi");
        // Leaving the edit again with the same category keeps the titles as they are.
        if (mudou)
            geraTitulosAutomaticos();
    }
    // Outside the category block on purpose: with the edit empty the flag is 0 and the column has
    // to disappear as well.
    exibeColunaNotaRemessa();
    if (comItens)
        mostraReducaoIcms();
    // What was linked under a category is cleared only when the category really changes.
    if (mudou) {
        if (comItens)
            LimpaDadosCategoria();
        // Needs q_CategoriaEntrada on the new category's row. An unknown category has already
        // thrown above, so a row exists here. It comes after the clearing, so the panels open on
        // emptied links.
        if (categoria > 0)
            ConfiguraPaineisCategoria();
        // Recorded last: an exit that threw on the way is not taken as applied, and the next one
        // still sees the change.
        categoriaAplicada = edt_CategoriaEntrada.Text().trimmed();
    }
    AtualizaDicaPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
    // The distribution's account, cost object and value follow the category row last read: a
    // travel-expense category fills them from the trip.
    if (q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty()) {
        // A flag of 1 locks all three columns; any other value opens them again.
        const bool edita = inteiro(q_CategoriaEntrada, "UTILIZA_DESPESA_VIAGEM") != 1;
        for (const char* campo : { "CodigoContaContabil", "CodigoObjetoCusto", "Valor" })
            cxGrid5DBTableView1.GetColumnByFieldName(QString::fromLatin1(campo))->SetEditing(edita);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::mostraReducaoIcms()
{
    // An IcmsDe that is not a number is looked up as situation 0.
    bool ok = false;
    const double cst = RxMemoryData.FieldByName(QStringLiteral("IcmsDe"))->AsString().toDouble(&ok);
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO TIPO_TRIBUTACAO_ICMS, SUBSTITUICAO_TRIBUTARIA,",
            "       CODIGO_TIPO_REDUCAO TIPO_REDUCAO_ICMS", "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA",
            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_SITUACAO_TRIBUTARIA", ok ? cst : 0.0 } });
    q->Open();
    // Without a row, or with a tax type other than 1, the reduction column is hidden and no stored
    // value is touched.
    const bool tributada = !q->IsEmpty() && inteiro(*q, "TIPO_TRIBUTACAO_ICMS") == 1;
    const bool reduz = tributada && inteiro(*q, "TIPO_REDUCAO_ICMS") != 0;
    cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("ReducaoIcms"))->SetVisible(reduz);
    // Stored reductions are zeroed only for a taxed situation without reduction, and only while
    // the auxiliary table is being edited or inserted; merely leaving the category edit does not
    // start an edit.
    if (tributada && !reduz && RxMemoryDataAux.Active()
        && (RxMemoryDataAux.State() == db::DataSetState::Edit
            || RxMemoryDataAux.State() == db::DataSetState::Insert)) {
        for (db::MemoryDataset* t : { &RxMemoryData, &RxMemoryDataAux }) {
            // The auxiliary table is already in one of these states, so this in effect opens the
            // main table, whose field could not be written in browse state.
            if (t->State() != db::DataSetState::Edit && t->State() != db::DataSetState::Insert)
                t->Edit();
            t->FieldByName(QStringLiteral("ReducaoIcms"))->SetAsFloat(0);
        }
    }
}

// Drops the title, contract, due date and order or occurrence links gathered under the former
// category. The exit calls it only with lines present and a changed category.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LimpaDadosCategoria()
{
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &edtContrato, &txtContrato, &edtParcela, &txtValor })
        c->SetText(QString());
    edtDataVencimento.SetChecked(false);
    for (db::MemoryDataset* t : { &RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais })
        t->EmptyTable();
    Memo_OrdemCompra.clear();
    // Repeated in the panel set-up, but that one is skipped when the category was emptied, so the
    // flags must fall here too.
    solicita_boletim_ocorrencia = contrato_despesa = ordem_compra_animais = 0;
}

// Starts from everything hidden and all flags at 0, then opens what the current category row asks
// for, so nothing of the former category's panels remains.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfiguraPaineisCategoria()
{
    solicita_boletim_ocorrencia = contrato_despesa = ordem_compra_animais = 0;
    for (ui::GroupBox* g : { &gbOrdemCompraAnimais, &gbContratoDespesas, &gbBoletimOcorrencia,
             &GRB_RegraFinanceira, &gbOrdemCompra })
        g->Hide();
    const db::Query& q = q_CategoriaEntrada;
    // The first match wins: with both the occurrence and the contract flag at 1, only the
    // occurrence panel opens and contrato_despesa stays 0. With neither, the ordinary purchase
    // order panel is shown.
    if (inteiro(q, "SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
        solicita_boletim_ocorrencia = 1;
        gbBoletimOcorrencia.Show();
        GRB_RegraFinanceira.SetVisible(NovaDevolucaoFinanceiraAtiva());
    } else if (inteiro(q, "CONTRATO_DESPESA") == 1) {
        gbContratoDespesas.Show();
        contrato_despesa = 1;
    } else {
        gbOrdemCompra.Show();
    }
    // Tested last because it overrides the choice above: the cattle order panel replaces whichever
    // panel was just opened.
    if (inteiro(q, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
        for (ui::GroupBox* g :
            { &gbBoletimOcorrencia, &gbContratoDespesas, &gbOrdemCompra, &GRB_RegraFinanceira })
            g->Hide();
        gbOrdemCompraAnimais.Show();
        solicita_boletim_ocorrencia = 0;
        ordem_compra_animais = 1;
    } else {
        gbOrdemCompraAnimais.Hide();
        ordem_compra_animais = 0;
    }
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NovaDevolucaoFinanceiraAtiva()
{
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    // No configured start means the new rule is off, and so does an unchecked entry date. The
    // start itself is included: an entry exactly at that moment already counts.
    return !inicio.isNull() && edt_Data.Checked() && edt_Data.DateTime() >= inicio.toDateTime();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaDicaPreenchimento()
{
    // The hint stays until both the entry date and a category are filled in.
    lbPreenchimento.SetVisible(!edt_Data.Checked() || numeroCategoria(edt_CategoriaEntrada.Text()) == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico()
{
    vImpostoEntradaAutomatico = RegrasTributacaoAutomatica::ImpostoEntradaAutomaticoAtivo();
    if (vImpostoEntradaAutomatico) {
        // Compared by whole days: with a start on the 10th, an entry on the 10th is automatic and
        // one on the 9th is not.
        vDataImpostoEntradaAutomatico = RegrasTributacaoAutomatica::RetornaInicioImpostoEntradaAutomatico();
        // An empty entry date comes before any start.
        if (!edt_Data.Checked() || edt_Data.Date() < vDataImpostoEntradaAutomatico.toDate())
            vImpostoEntradaAutomatico = false;
    }
    // The flag is final only here, after the date test; the button and the column locks both
    // depend on it.
    btnVisualizaRegrasImpostos.SetVisible(vImpostoEntradaAutomatico);
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto()
{
    // The automatic rules fill these columns: while they apply the clerk does not type in them.
    for (const char* campo : { "CfopPara", "IcmsPara", "IpiPara", "CofinsPara", "AliquotaIcms", "AliquotaIPI",
             "AliquotaPis", "AliquotaCofins" })
        cxGrid1DBBandedTableView1.GetColumnByFieldName(QString::fromLatin1(campo))
            ->SetEditing(!vImpostoEntradaAutomatico);
    // With lines, the rate columns follow the current line's situations.
    if (Confere && RxMemoryData.Active() && !RxMemoryData.IsEmpty()) {
        // Run after the loop, which sets the rate columns for the whole grid and would otherwise
        // overwrite what these decide for the current line.
        travaAliquotaIcms(false);
        travaAliquotaIpi(false);
        travaAliquotaPisCofins(false);
    }
}
