// The financial distribution of the mapped lines: the cost rows a direct-application line takes
// over from its purchase orders. The linked orders' keys are bound one by one.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/RateioOrdemMapeamento.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/import/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"

namespace {

using text::Decimal;

// Both places where a zero sum is refused use this text: the lookup for one line and the generator
// run by the save.
QString ordensSemValor()
{
    return QStringLiteral(
        "Os itens das ordens de compra deste material somam zero: informe a distribuição financeira.");
}

// Values are read as Decimal, not as double, so sums such as 0.10 + 0.20 stay exact when shares
// and totals are worked out.
Decimal decimal(const db::Dataset& d, const char* campo)
{
    return d.FieldByName(QString::fromLatin1(campo))->AsDecimal();
}

} // namespace

// True when at least one purchase request has a process year and number equal to a linked order's
// key, compared as one text such as "2023/145". buscaRateioOrdemCompra uses the answer to choose
// where accounts and values are read from.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioPorSolicitacao()
{
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG 1766*/ COUNT(*) QTDE FROM NORVA_MAT.SOLICITACAO_COMPRA S"));
    q->SQL().Add(QStringLiteral(" WHERE S.ANO_PROCESSO || '/' || S.NUMERO_PROCESSO IN (") + chavesOrdens()
        + QLatin1Char(')'));
    // chavesOrdens() only puts the key list into the SQL text. The keys get their values here, so
    // this call must come after the text is complete and before Open.
    ligaOrdens(*q);
    q->Open();
    // A COUNT without GROUP BY returns exactly one row even when nothing matches, so the field can
    // be read without testing for an empty result.
    return q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// Builds the query from the origin and returns it already open and owned by the caller. Custo
// gives one row per cost row; the other origins give one summed row per account and cost object.
// The order list must not be empty, because its keys fill the IN clause; both callers check
// Memo_OrdemCompra first.
std::unique_ptr<db::Query> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::consultaRateioOrdens(
    double material, OrigemRateio origem)
{
    // The account and cost object of each row: the cost row's, the purchase request's, or (by
    // request) the cost row's for an item of direct application.
    QString conta = QStringLiteral("C.CODIGO_EMPENHO");
    QString objeto = QStringLiteral("C.CODIGO_OBJETO_CUSTO");
    if (origem == OrigemRateio::SolicitacaoAgrupada) {
        conta = QStringLiteral("S.CODIGO_EMPENHO");
        objeto = QStringLiteral("S.CODIGO_OBJETO_CUSTO");
    } else if (origem == OrigemRateio::Solicitacao) {
        // The choice is made item by item inside the query: an item flagged 1 takes the cost row's
        // account, any other the request's. One result can therefore mix both sources.
        conta = QStringLiteral("DECODE(I.APLICACAO_DIRETA, 1, C.CODIGO_EMPENHO, S.CODIGO_EMPENHO)");
        objeto
            = QStringLiteral("DECODE(I.APLICACAO_DIRETA, 1, C.CODIGO_OBJETO_CUSTO, S.CODIGO_OBJETO_CUSTO)");
    }
    // The cost origins weigh each row by the cost row's own value, the request origins by the
    // item's total.
    const bool porCusto = origem == OrigemRateio::Custo || origem == OrigemRateio::CustoAgrupado;
    const bool agrupa = origem != OrigemRateio::Custo;
    const QString valor = porCusto ? QStringLiteral("C.VALOR") : QStringLiteral("I.VALOR_TOTAL");
    auto q = NovaQuery();
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG 1766*/ %1 CODIGO_EMPENHO, %2 CODIGO_OBJETO_CUSTO,").arg(conta, objeto));
    q->SQL().Add(
        QStringLiteral("       E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,"));
    q->SQL().Add(agrupa ? QStringLiteral("       SUM(%1) VALOR_TOTAL").arg(valor)
                        : valor + QStringLiteral(" VALOR_TOTAL"));
    q->SQL().Add(QStringLiteral(
        "  FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.ITEM_COMPRA_CUSTO C, NORVA_MAT.SOLICITACAO_COMPRA S,"));
    q->SQL().Add(QStringLiteral("       NORVA_GER.EMPENHO E, NORVA_GER.OBJETO_CUSTO OC"));
    // The request origins need the outer join: an item without cost rows still counts there, while
    // under the cost origins it has no value to give and drops out.
    q->SQL().Add(porCusto ? QStringLiteral(" WHERE C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA")
                          : QStringLiteral(" WHERE C.ID_ITEM_COMPRA(+) = I.ID_ITEM_COMPRA"));
    q->SQL().Add(QStringLiteral("   AND S.ID_ITEM_COMPRA(+) = I.ID_ITEM_COMPRA"));
    // The descriptions are joined as optional, so a row whose account or cost object is not
    // registered still comes back, with an empty description, and its value is not lost from the
    // sum.
    q->SQL().Add(QStringLiteral("   AND E.CODIGO_EMPENHO(+) = %1 AND OC.CODIGO_OBJETO_CUSTO(+) = %2")
                     .arg(conta, objeto));
    q->SQL().Add(QStringLiteral("   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q->SQL().Add(QStringLiteral("   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (")
        + chavesOrdens() + QLatin1Char(')'));
    // GROUP BY repeats the same expressions that the select list received, so both must change
    // together. Ungrouped rows come in the order of the cost rows' keys; grouped rows have no
    // fixed order.
    q->SQL().Add(agrupa ? QStringLiteral(" GROUP BY %1, %2, E.DESCRICAO, OC.DESCRICAO").arg(conta, objeto)
                        : QStringLiteral(" ORDER BY C.ID_ITEM_COMPRA_CUSTO"));
    ligaOrdens(*q);
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(material);
    q->Open();
    return q;
}

// Reads the query twice: first to collect the order values, then to insert one distribution row
// for each with its share. The line's amounts come from the current row of RxMemoryData, so the
// caller must be standing on the line concerned. False means that no shares could be worked out.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereRateioOrdens(
    db::Query& q, double material, bool doProduto)
{
    // A material with no rows in the orders is not a failure: nothing is inserted and the callers
    // give no warning.
    if (q.IsEmpty())
        return true;
    std::vector<Decimal> valoresOrdens;
    for (q.First(); !q.Eof(); q.Next())
        valoresOrdens.push_back(decimal(q, "VALOR_TOTAL"));
    const mapeamento::ValoresLinhaRateio linha { decimal(RxMemoryData, "ProdutoValor"),
        decimal(RxMemoryData, "DescontoItem"), decimal(RxMemoryData, "DespesasAcessorias"),
        decimal(RxMemoryData, "ValorFrete"), decimal(RxMemoryData, "ValorIPI"),
        decimal(RxMemoryData, "VALOR_ICMS_ST_RETIDO") };
    // The shares are worked out before the first insertion, so a refusal leaves the distribution
    // table as it was.
    const auto valores = mapeamento::ValoresRateioOrdens(linha, valoresOrdens, doProduto);
    if (!valores)
        return false;
    std::size_t i = 0;
    // This pass visits the rows in the same order as the first, and i advances with the query;
    // that is what pairs each row with its own share.
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        NovaLinhaDistribuicao();
        const auto campo = [this](const char* nome) {
            return RxMDistribuicaoCusto.FieldByName(QString::fromLatin1(nome));
        };
        // Fifteen digits keep a long code whole: 1234567 is written "1234567", where the default
        // of six digits would give "1.23457e+06".
        campo("ProdutoPara")->SetAsString(QString::number(material, 'g', 15));
        // The account's change rule writes ContaContabil itself, so the description from the
        // orders has to be assigned after the code, not before.
        campo("CodigoContaContabil")->SetValue(q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
        campo("ContaContabil")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->Value());
        // A zero or missing cost object is left unset. The change rule skips only an empty code,
        // so a written 0 would be looked up as if it were a real one.
        if (q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat() > 0)
            campo("CodigoObjetoCusto")
                ->SetAsString(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString());
        campo("ObjetoCusto")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Value());
        campo("Valor")->SetAsDecimal((*valores)[i]);
        RxMDistribuicaoCusto.Post();
    }
    return true;
}

// Opens a new row with value zero and the keys of the current mapped line, and leaves it in
// insertion. The caller fills in the rest and must call Post; RxMemoryData must already be on the
// right line.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NovaLinhaDistribuicao()
{
    RxMDistribuicaoCusto.Append();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(0);
    for (const char* campo : { "id_item", "ProdutoPara", "CodigoAlmoxarifado" })
        RxMDistribuicaoCusto.FieldByName(QString::fromLatin1(campo))
            ->SetValue(RxMemoryData.FieldByName(QString::fromLatin1(campo))->Value());
}

// Fills the distribution of one material from the linked orders, unless it already has rows. The
// filter on the material stays on afterwards, which is why the generators and the copy made by the
// save switch it off before they read the table.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaRateioOrdemCompra(double material)
{
    if (Memo_OrdemCompra.isEmpty())
        return;
    const bool porSolicitacao = rateioPorSolicitacao();
    RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") + QString::number(material, 'g', 15));
    RxMDistribuicaoCusto.SetFiltered(true);
    // With the filter on, this asks about the one material only. Rows already there, typed or
    // generated, are kept, so calling the method again does not double them.
    if (!RxMDistribuicaoCusto.IsEmpty())
        return;
    auto q = consultaRateioOrdens(material, porSolicitacao ? OrigemRateio::Solicitacao : OrigemRateio::Custo);
    if (insereRateioOrdens(*q, material, porSolicitacao))
        return;
    // In a multi CT-e import the refusal goes up as an exception; otherwise the clerk gets a
    // warning and goes on with no rows for the material.
    if (vImportacaoMultiCTe)
        throw core::ModuleError(ordensSemValor());
    ui::MessageDlg(ordensSemValor(), ui::mtWarning, ui::mbOK);
}

// Applies the lookup to the current mapped line, and only when it is marked as direct application.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioOrdensLinha()
{
    if (Memo_OrdemCompra.isEmpty() || RxMemoryData.IsEmpty()
        || RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() != 1)
        return;
    // A material that is still empty or is not a plain number yields no value, and the line is
    // passed over without a message.
    if (const auto codigo = text::Decimal::fromPlainText(
            RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed()))
        buscaRateioOrdemCompra(codigo->toDouble());
}

// ---- The distribution box: field rules, add and remove

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::defineRegrasDistribuicao()
{
    // Connects the field rules and the two buttons. The rules live on the tables, so they also
    // apply to rows written by the generators, not only to those the clerk types.
    db::MemoryDataset& d = RxMDistribuicaoCusto;
    d.FieldByName(QStringLiteral("CodigoContaContabil"))->OnChange
        = [this](db::Field& f) { RxMDistribuicaoCustoCodigoContaContabilChange(f); };
    const auto objeto = [this](db::Field&) { RxMDistribuicaoCustoCodigoObjetoCustoChange(); };
    d.FieldByName(QStringLiteral("CodigoObjetoCusto"))->OnChange = objeto;
    RxMDistribuicaoCustoAux.FieldByName(QStringLiteral("CodigoObjetoCusto"))->OnChange = objeto;
    // A zero value is refused only once an account is given. The add button depends on this:
    // outside the travel-expense case it posts a row with value zero and no account for the clerk
    // to complete.
    d.BeforePost = [](db::Dataset& linha) {
        if (linha.FieldByName(QStringLiteral("Valor"))->AsDecimal().isZero()
            && linha.FieldByName(QStringLiteral("CodigoContaContabil"))->AsFloat() > 0)
            throw core::ModuleError(QStringLiteral("É necessário informar o Valor! "));
    };
    // The two travel flags start at 0, so a row whose flags nobody touched is saved as deducting
    // neither the advance nor the commission.
    d.OnNewRecord = [](db::Dataset& linha) {
        for (const char* campo : { "VIAGEM_DESCONTAR_ADIANTAMENTO", "VIAGEM_DESCONTAR_COMISSAO" })
            linha.FieldByName(QString::fromLatin1(campo))->SetAsFloat(0);
    };
    for (const char* campo :
        { "Valor", "VALOR_DISTRIBUIDO", "A_DISTRIBUIR", "VALOR_DESPESA", "QUANTIDADE_OS_MANUTENCAO" })
        d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    pDistribuicao.SetAlign(ui::alTop);
    pDistribuicao.SetHeight(28);
    // Each button is 24 wide: the first runs from 4 to 28 and the second starts at 30, leaving a
    // gap of 2. With the top at 2, they fit the panel height of 28 with 2 to spare below.
    for (auto [botao, legenda, dica, x] :
        { std::tuple { &BIncluirDistribuicao, "+", "Inclui Distribuição Financeira", 4 },
            std::tuple { &BExcluirDistribuicao, "-", "Exclui Distribuição Financeira", 30 } }) {
        botao->SetBounds(x, 2, 24, 24);
        botao->SetCaption(QString::fromUtf8(legenda));
        botao->SetHint(QString::fromUtf8(dica));
    }
    BIncluirDistribuicao.OnClick
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick);
    BExcluirDistribuicao.OnClick
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick);
}

// Checks a changed account and copies its description into the same row. The account may belong to
// the current company or to a company that has the current one registered as its branch.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoContaContabilChange(db::Field& f)
{
    const QString conta = f.AsString().trimmed();
    if (conta.isEmpty() || conta == QLatin1String("0"))
        return;
    auto q = NovaQuery({ "SELECT /*PRG 1766*/ DESCRICAO FROM NORVA_FIS.CONTA_CONTABIL",
                           " WHERE CONTA = :CONTA AND (CODIGO_EMPRESA = :CODIGO_EMPRESA",
                           "       OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NORVA_FIS.FILIAL",
                           "                              WHERE CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))" },
        { { "CONTA", f.AsFloat() }, { "CODIGO_EMPRESA", CodigoEmpresa } });
    q->Open();
    // recusaRegraValor ends in an exception on both of its paths, so the code below can count on a
    // found row.
    if (q->IsEmpty())
        recusaRegraValor(RegraValor::ContaContabil, QStringLiteral("Conta Contábil não existe!"));
    // A row being inserted or edited keeps its state; only a row at rest has to be opened for
    // editing before a second field is written.
    if (f.DataSet()->State() == db::DataSetState::Browse)
        f.DataSet()->Edit();
    f.DataSet()
        ->FieldByName(QStringLiteral("ContaContabil"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// Never returns normally. An account refused outside a multi CT-e import is told in a dialog and
// then aborts silently; the other refusals carry their text in the exception. During a save this
// matters, since B_GravaClick passes an Abort on untouched but adds its prefix to other errors.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::recusaRegraValor(RegraValor regra, const QString& texto)
{
    if (regra != RegraValor::ContaContabil || vImportacaoMultiCTe)
        throw core::ModuleError(texto);
    ui::application().MessageBox(
        texto, QStringLiteral(".:: Informação ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
    throw ui::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoObjetoCustoChange()
{
    // The main table's row is checked, also when the working copy's field changed.
    db::MemoryDataset& d = RxMDistribuicaoCusto;
    const QString objeto = d.FieldByName(QStringLiteral("CodigoObjetoCusto"))->AsString().trimmed();
    if (objeto.isEmpty())
        return;
    auto q = NovaQuery({ "SELECT /*PRG 1766*/ DESCRICAO FROM NORVA_GER.OBJETO_CUSTO",
                           " WHERE CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO" },
        { { "CODIGO_OBJETO_CUSTO", ConverteTextoNumero(objeto, 0) } });
    q->Open();
    if (q->IsEmpty())
        recusaRegraValor(RegraValor::ObjetoCusto, QStringLiteral("Objeto de Custo não existe!"));
    if (d.State() == db::DataSetState::Browse)
        d.Edit();
    d.FieldByName(QStringLiteral("ObjetoCusto"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// Adds up the expense values already distributed for the current mapped line and puts the table
// back on the row where it stood.
text::Decimal TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValorTotalDistribuicaoDespesa()
{
    db::MemoryDataset& d = RxMDistribuicaoCusto;
    Decimal total;
    // The walk moves the cursor, so it is made only with no row in insertion or edition; in those
    // states the answer is zero, not a partial sum.
    if (!d.Active() || d.IsEmpty() || d.State() != db::DataSetState::Browse)
        return total;
    const QVariant item = RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value();
    const QString material = RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString();
    const db::Bookmark atual = d.GetBookmark();
    // Both keys are compared because the same material can be on several lines of the document;
    // id_item keeps their sums apart.
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName(QStringLiteral("id_item"))->Value() == item
            && d.FieldByName(QStringLiteral("ProdutoPara"))->AsString() == material)
            total += decimal(d, "VALOR_DESPESA");
    d.GotoBookmark(atual);
    return total;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(ui::Component*)
{
    if (RxMemoryData.IsEmpty())
        return;
    // The sum must be taken before Append: once a row is in insertion,
    // ValorTotalDistribuicaoDespesa returns zero.
    const Decimal distribuido = ValorTotalDistribuicaoDespesa();
    db::MemoryDataset& d = RxMDistribuicaoCusto;
    d.Append();
    d.FieldByName(QStringLiteral("Valor"))->SetAsFloat(0);
    for (const char* campo : { "id_item", "ProdutoPara", "CodigoAlmoxarifado" })
        d.FieldByName(QString::fromLatin1(campo))
            ->SetValue(RxMemoryData.FieldByName(QString::fromLatin1(campo))->Value());
    if (q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty()
        && q_CategoriaEntrada.FieldByName(QStringLiteral("UTILIZA_DESPESA_VIAGEM"))->AsInteger() == 1) {
        // The dialog is given what is already distributed and what is left: a line with a net
        // value of 1000.00 and 300.00 distributed shows 700.00 still to go.
        d.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->SetAsDecimal(distribuido);
        d.FieldByName(QStringLiteral("A_DISTRIBUIR"))
            ->SetAsDecimal(decimal(RxMemoryData, "ProdutoValorLiquido") - distribuido);
        // On false there is no pending row left to post, so the click ends here.
        if (!completaDespesaViagem())
            return;
    }
    if (d.State() != db::DataSetState::Browse) {
        d.Post();
        if (cxGrid5.CanFocus())
            cxGrid5.SetFocus();
    }
}

// The new row is completed in the dialog. However the dialog ends other than by its acceptance
// (leaving, closing the window, an error), the insertion is cancelled: no half-filled row is kept.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::completaDespesaViagem()
{
    db::MemoryDataset& d = RxMDistribuicaoCusto;
    bool aceito = false;
    try {
        TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3 dialogo(nullptr, *this);
        dialogo.ShowModal();
        aceito = dialogo.Aceito();
    } catch (...) {
        // The dialog works on this same table and may have closed the row itself, so Cancel is
        // called only while a row is still pending.
        if (d.State() != db::DataSetState::Browse)
            d.Cancel();
        throw;
    }
    if (!aceito && d.State() != db::DataSetState::Browse)
        d.Cancel();
    // True means accepted and still pending, which leaves the Post to the caller. If the row is
    // already back at rest, the answer is false and the caller does not post it again.
    return aceito && d.State() != db::DataSetState::Browse;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(ui::Component*)
{
    if (!RxMDistribuicaoCusto.IsEmpty())
        RxMDistribuicaoCusto.Delete();
}

// ---- The generators the save runs, in this order

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraRateioOrdemCompra()
{
    // The filter comes off first: a leftover material filter could make a filled table look empty.
    // A single existing row, of whatever material, then stops this generator for the whole
    // document.
    RxMDistribuicaoCusto.SetFiltered(false);
    if (!RxMDistribuicaoCusto.IsEmpty() || Memo_OrdemCompra.isEmpty() || RxMemoryData.IsEmpty())
        return;
    // Walking RxMemoryData itself is what places insereRateioOrdens and NovaLinhaDistribuicao on
    // the line whose amounts and keys they read.
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) {
        if (RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() != 1)
            continue;
        const auto material = Decimal::fromPlainText(
            RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed());
        if (!material)
            continue;
        // The save uses the grouped origins, giving one row per account and cost object, while the
        // lookup for a single line can list the cost rows one by one.
        auto q = consultaRateioOrdens(material->toDouble(),
            ordemCompraDireta ? OrigemRateio::CustoAgrupado : OrigemRateio::SolicitacaoAgrupada);
        // Orders whose items add up to nothing give no share: the save stops and says so.
        if (!insereRateioOrdens(*q, material->toDouble(), true))
            throw core::ModuleError(ordensSemValor());
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraRateioMultiCte()
{
    if (!vImportacaoMultiCTe || RxMemoryData.IsEmpty())
        return;
    // Only the first line is treated: the check below, the keys of the new row and its value are
    // all taken from it.
    RxMemoryData.First();
    RxMDistribuicaoCusto.SetFiltered(false);
    // A line that already has rows keeps them.
    if (!RxMDistribuicaoCusto.IsEmpty()
        && RxMDistribuicaoCusto.Locate(QStringLiteral("ProdutoPara"),
            RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString()))
        return;
    NovaLinhaDistribuicao();
    const auto campo
        = [this](const char* nome) { return RxMDistribuicaoCusto.FieldByName(QString::fromLatin1(nome)); };
    campo("CodigoContaContabil")->SetAsFloat(MultiCte_CONTA);
    campo("ContaContabil")->SetAsString(MultiCte_DESCR_CONTA_CONTABIL_MC);
    if (MultiCte_OBJETO_CUSTO > 0)
        campo("CodigoObjetoCusto")->SetAsString(QString::number(MultiCte_OBJETO_CUSTO, 'g', 15));
    campo("ObjetoCusto")->SetAsString(MultiCte_DESCR_OBJETO_CUSTO_MC);
    // Rounds to cents with ties going to the even digit: 10.125 becomes 10.12 and 10.135 becomes
    // 10.14.
    campo("Valor")->SetAsDecimal(decimal(RxMemoryData, "ProdutoValor").roundHalfEven(2));
    RxMDistribuicaoCusto.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraRateioFrete()
{
    const db::Query& categoria = q_CategoriaEntrada;
    if (!categoria.Active() || categoria.IsEmpty() || RxMemoryData.IsEmpty()
        || categoria.FieldByName(QStringLiteral("FRETE"))->AsInteger() != 1)
        return;
    Decimal total;
    // The freight to distribute is the net value of all the lines together, not of one line.
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next())
        total += decimal(RxMemoryData, "ProdutoValorLiquido");
    RxMDistribuicaoCusto.SetFiltered(false);
    // The walk above ended past the last line. Returning to the first gives the new rows its item,
    // material and warehouse, which NovaLinhaDistribuicao copies.
    RxMemoryData.First();
    // This generator runs last and fills only an empty table, so rows typed or generated earlier
    // take precedence over the freight rule.
    if (!RxMDistribuicaoCusto.IsEmpty())
        return;
    const double objetoFrete = categoria.FieldByName(QStringLiteral("OBJETO_CUSTO_FRETE"))->AsFloat();
    const auto insere = [&](const QVariant& conta, const Decimal& valor) {
        NovaLinhaDistribuicao();
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetValue(conta);
        if (objetoFrete > 0)
            RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))
                ->SetAsString(QString::number(objetoFrete, 'g', 15));
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsDecimal(valor);
        RxMDistribuicaoCusto.Post();
    };
    if (categoria.FieldByName(QStringLiteral("OBTER_CONTA_DOC_REFERENCIADO"))->AsInteger() != 0) {
        // The stock accounts of the items of every related incoming invoice, the freight shared by
        // the items' values.
        std::vector<QVariant> contas;
        std::vector<Decimal> pesos;
        db::MemoryDataset& docs = RxMemoryDocRelacionados;
        for (docs.First(); !docs.Eof(); docs.Next()) {
            if (!docs.FieldByName(QStringLiteral("tipo_doc"))->AsString().startsWith(QLatin1Char('E')))
                continue;
            auto q = NovaQuery(
                { "SELECT /*PRG 1766*/ CC.CONTA, I.VALOR_TOTAL",
                    "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.MATERIAL M,",
                    "       NORVA_MAT.GRUPO_CONTA_CONTABIL G, NORVA_FIS.CONTA_CONTABIL CC",
                    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = "
                    ":CODIGO_EMPRESA",
                    "   AND I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND M.CODIGO_MATERIAL = "
                    "I.CODIGO_MATERIAL",
                    "   AND G.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
                    "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO AND CC.CODIGO_CONTA_CONTABIL = G.CONTA_ESTOQUE",
                    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA" },
                { { "SEQUENCIAL_NOTA_ENTRADA",
                      docs.FieldByName(QStringLiteral("sequencial_nota"))->AsFloat() },
                    { "CODIGO_EMPRESA", CodigoEmpresa } });
            q->Open();
            // The two lists grow together, one entry per invoice item, so equal positions belong
            // together. Accounts are not merged: two items on the same account give two rows.
            for (; !q->Eof(); q->Next()) {
                contas.push_back(q->FieldByName(QStringLiteral("CONTA"))->Value());
                pesos.push_back(decimal(*q, "VALOR_TOTAL"));
            }
        }
        // Without shares no row is created, and the fixed freight account further down is not
        // tried in its place.
        const auto valores = mapeamento::RateiaCentavos(total, pesos);
        if (!valores)
            return;
        for (std::size_t i = 0; i < contas.size(); ++i)
            insere(contas[i], (*valores)[i]);
        return;
    }
    // A category without a freight account, null or blank, produces no row and no message.
    const QVariant empenho = categoria.FieldByName(QStringLiteral("EMPENHO_FRETE"))->Value();
    if (!empenho.isNull() && !empenho.toString().trimmed().isEmpty())
        insere(empenho, total.roundHalfEven(2));
}
