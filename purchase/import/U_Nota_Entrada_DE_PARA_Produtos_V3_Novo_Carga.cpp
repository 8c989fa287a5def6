// The header load of the mapping form: the document's header, the partner, the advance titles, the
// titles of the charge entries and the documents a CT-e refers to.

#include <algorithm>
#include <numeric>

#include <QDate>

#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/TitulosMapeamento.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

namespace {

// The bounds test runs before the array is indexed, so a code outside 0 to 4 gives an empty label:
// 3 gives "Operador Logístico", 7 gives nothing. A label added to the table needs the 5 raised
// with it.
QString rotuloNatureza(int natureza)
{
    static const char* const rotulos[]
        = { "Nulo", "Distribuidor", "Fabricante", "Operador Logístico", "Importador" };
    // The labels go through fromUtf8 because "Logístico" holds a character outside ASCII.
    return natureza >= 0 && natureza < 5 ? QString::fromUtf8(rotulos[natureza]) : QString();
}

// The codes are the ones the CASE columns of leParceiro produce: 2 is "Simples Nacional", 1 is
// "Consumidor", 0 is "Nulo". Other codes give an empty label.
QString rotuloEnquadramento(int enquadramento)
{
    static const char* const rotulos[] = { "Nulo", "Consumidor", "Simples Nacional" };
    return enquadramento >= 0 && enquadramento < 3 ? QString::fromUtf8(rotulos[enquadramento]) : QString();
}

} // namespace

// The steps depend on one another. The header comes first because the dates, the total and the
// title numbers are read from Cabecalho. The partner follows, because the title rows take
// codFornec and RazaoSocialParceiro from it. The titles come after the advances, since they are
// reduced by what the clerk accepted.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal()
{
    preparaCarga();
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, m_nfe);
    Cabecalho = mapeamento::LeCabecalho(info, m_nfe);
    btnPreview.SetVisible(m_nfe);
    gbDocRelacionados.SetVisible(!m_nfe);
    leParceiro();
    mostraDatas();
    UfDestinatario = BuscaValorCampo(QStringLiteral("NORVA_FIS.EMPRESA"), QStringLiteral("UF"),
        QStringLiteral("CODIGO_EMPRESA"), {}, CodigoEmpresa)
                         .toString();
    L_Documento.SetCaption(Cabecalho.NumeroNota);
    L_Valor.SetCaption(Cabecalho.ValorTotal);

    // The titles are emptied before the advances are offered. ValorTotalAdiantamento sums the rows
    // of this table, so rows left from an earlier document would count as advances of this one.
    RxMTitulos.EmptyTable();
    RxMemoryDocRelacionados.EmptyTable();
    LimpaClausulaIn(1);
    // This has to be set before ofereceAdiantamentos, which passes it on as the amount the
    // advances are taken against.
    nValotTotalNF = mapeamento::valorDoXML(Cabecalho.ValorTotal);
    ofereceAdiantamentos();
    const text::Decimal adiantamentos = ValorTotalAdiantamento();
    // A total of zero never counts as covered. Without that test, 0 >= 0 would hold and the
    // document's charges would be dropped. With a total of 1000, advances of 1000 leave no further
    // title to insert, while advances of 400 are handed on to be deducted from the charges.
    const bool cobertoPorAdiantamentos = !nValotTotalNF.isZero() && adiantamentos >= nValotTotalNF;
    if (!cobertoPorAdiantamentos) {
        if (m_nfe)
            insereTitulosNFe(adiantamentos);
        else
            insereTitulosCTe(adiantamentos, SeqCategoriaEntrada, false);
    }
    // Related documents are read for a CT-e alone, the same case in which their group box is made
    // visible above.
    if (!m_nfe)
        leDocumentosRelacionados();

    RxMemoryData.SortOnFields(QStringLiteral("ProdutoPara"));
    Confere = true;
    AtualizaDicaPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

// Brings the form back to its state before a document: counter, category, layout and the line
// tables. RxMTitulos and the related documents are not emptied here but in CarregaDadosNotaFiscal.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::preparaCarga()
{
    // insereTitulo and insereTitulosNFe both draw Sequencial from this counter, so the rows of
    // each load are numbered from 1 again.
    m_contadorTitulos = 1;
    edt_CategoriaEntrada.SetText(QString());
    categoriaAplicada.clear();
    // The accessor returns a reference, so this line writes through it. Any nEspecie other than
    // "NFE" is labelled as a CT-e.
    tipoDocumentoXML() = nEspecie == QLatin1String("NFE") ? QStringLiteral("NFe") : QStringLiteral("CTe");
    cxGrid1.SetHeight(m_nfe ? 262 : 210);
    pTituloPagar.SetVisible(!m_nfe);
    q_CategoriaEntrada.Close();
    for (db::MemoryDataset* t :
        { &RxMemoryData, &RxMDistribuicaoCusto, &RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais })
        t->EmptyTable();
}

// Finds the issuer as an entity together with its supplier and customer data, and fills the
// partner fields that the titles and the form use later.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leParceiro()
{
    // The (+) joins keep an entity that has no supplier or customer row. SIMPLES_NACIONAL is
    // tested first, so an entity that is both in that regime and a final consumer gets 2 as a
    // customer, not 1. As a supplier it can only get 2 or 0.
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR,",
            "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,",
            "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 WHEN C.CONSUMIDOR_FINAL = 1 THEN 1 ELSE 0 END "
            "ENQUADRAMENTO_CLIENTE,",
            "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR",
            "  FROM NORVA_VEN.ENTIDADE E, NORVA_MAT.FORNECEDOR F, NORVA_FIN.CLIENTE C",
            " WHERE F.ID_ENTIDADE(+) = E.ID_ENTIDADE", "   AND C.ID_ENTIDADE(+) = E.ID_ENTIDADE" });
    // A known supplier code takes precedence over the issuer's CNPJ/CPF. The filter is on the
    // outer-joined table, so in this branch only entities with a supplier row remain.
    if (codigo_fornecedor != 0) {
        q->SQL().Add(QStringLiteral("   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
        q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigo_fornecedor);
    } else {
        q->SQL().Add(QStringLiteral("   AND E.CPF_CNPJ = :CPF_CNPJ"));
        q->ParamByName(QStringLiteral("CPF_CNPJ"))->SetAsString(CNPJEmitente);
    }
    q->Open();
    // An issuer with no entity cannot become an invoice: the form says so and the save refuses.
    lblEmitenteSemEntidade.SetVisible(q->IsEmpty());
    // On an unknown issuer the method ends after setting the warning, and none of the partner
    // assignments below run.
    if (q->IsEmpty()) {
        lblEmitenteSemEntidade.SetCaption(
            QStringLiteral("Emitente CNPJ/CPF %1 não cadastrado como entidade.").arg(CNPJEmitente));
        return;
    }
    const auto campo = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome)); };
    // The code found is also stored in codigo_fornecedor, so when it is not zero a later call
    // searches by supplier code instead of by CNPJ/CPF.
    codFornec = codFornecNf = codigo_fornecedor = campo("CODIGO_FORNECEDOR")->AsFloat();
    IdEntidade = campo("ID_ENTIDADE")->AsFloat();
    UF = campo("UF")->AsString();
    RazaoSocialParceiro = campo("NOME")->AsString();
    L_Remetente.SetCaption(RazaoSocialParceiro);
    NaturezaEstabelecimento = campo("NATUREZA_ESTABELECIMENTO")->AsInteger();
    NaturezaEstabelecimentoDescricao = rotuloNatureza(NaturezaEstabelecimento);
    EnquadramentoCliente = campo("ENQUADRAMENTO_CLIENTE")->AsInteger();
    EnquadramentoClienteDescricao = rotuloEnquadramento(EnquadramentoCliente);
    EnquadramentoFornecedor = campo("ENQUADRAMENTO_FORNECEDOR")->AsInteger();
    EnquadramentoFornecedorDescricao = rotuloEnquadramento(EnquadramentoFornecedor);
}

// Reads the date from Cabecalho, so the header must be loaded first. A valid date is shown and
// locked against editing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::mostraDatas()
{
    const QDate emissao = mapeamento::DataDoTexto(Cabecalho.DataEmissao);
    // Without an issue date in the document the clerk types it.
    edt_DataEmi.SetEnabled(!emissao.isValid());
    if (emissao.isValid())
        edt_DataEmi.SetDate(emissao);
}

// Looks up the open advance titles of the issuer in this company and lets the clerk take them into
// RxMTitulos. It returns nothing: the caller learns what was accepted by summing the table
// afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ofereceAdiantamentos()
{
    db::Query& q = Q_Titulo_Adiantamento;
    q.Close();
    // The statement is assigned on each call, and its two parameters are set after that because
    // they belong to the new text.
    q.SQL().Assign(mapeamento::SqlTitulosAdiantamento(true));
    q.ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetAsString(CNPJEmitente);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    q.Open();
    // A driven import asks nothing and takes no advance: the clerk links advances when reviewing it.
    if (vImportacaoMultiCTe || q.IsEmpty())
        return;
    // A single title needs no selection, so one yes/no question is enough and a yes adds it
    // directly. With two or more, a yes opens the selection dialog instead.
    if (q.RecordCount() == 1) {
        if (ui::MessageDlg(
                QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor. "
                               "Deseja adicionar esse título na Nota Entrada?"),
                ui::mtConfirmation, ui::mbYesNo)
            == ui::mrYes)
            AdicionaTituloAdiantamento(nValotTotalNF, true);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Foram localizados adiantamentos lançados para esse fornecedor. Deseja "
                                      "selecionar os títulos para adicionar na Nota Entrada?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 dialogo(this, *this);
    dialogo.rVALOR_TOTAL = nValotTotalNF;
    // The dialog is modal, so the clerk's choice is finished before control returns to
    // CarregaDadosNotaFiscal, which then totals the advances.
    dialogo.ShowModal();
}

// Appends one title with Automatico set to 1. The CT-e paths use it for both charge entries and
// carrier instalments, while insereTitulosNFe writes its own rows.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereTitulo(const text::Decimal& valor, const QString& numero,
    const QDate& vencimento, const QString& razaoSocial, bool aprovado)
{
    // The flag stays raised from Append to Post and gets its former value back when the scope
    // ends, on an early exit too.
    const core::ScopedValue preenchendo(m_preenchendoTitulos, true);
    RxMTitulos.Append();
    RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetAsDecimal(valor);
    RxMTitulos.FieldByName(QStringLiteral("NumeroDuplicata"))->SetAsString(numero);
    // An invalid date leaves DataVencimento unset instead of storing a made-up day.
    if (vencimento.isValid())
        RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(vencimento.startOfDay());
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(codFornec);
    RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(razaoSocial);
    RxMTitulos.FieldByName(QStringLiteral("Sequencial"))->SetAsInteger(m_contadorTitulos++);
    RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(aprovado ? 1 : 0);
    RxMTitulos.FieldByName(QStringLiteral("Automatico"))->SetAsInteger(1);
    RxMTitulos.Post();
}

// Turns the NF-e's charge entries into titles, less the advances. Sorting, deduction and insertion
// all work by position, so cobrancas and valores must keep the same length and order.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereTitulosNFe(const text::Decimal& adiantamentos)
{
    std::vector<mapeamento::Cobranca> cobrancas
        = mapeamento::CobrancasNFe(mapeamento::InformacoesDocumento(m_documento, true));
    // The advances come off the earliest due dates first.
    std::stable_sort(cobrancas.begin(), cobrancas.end(), [](const auto& a, const auto& b) {
        // Charges with equal dates keep the document's order because the sort is stable. In Qt an
        // invalid date compares lower than a valid one, so a charge without a readable due date
        // comes first and is reduced first.
        return mapeamento::DataDoTexto(a.vencimento) < mapeamento::DataDoTexto(b.vencimento);
    });
    std::vector<text::Decimal> valores;
    // A charge without a value enters as zero, which keeps its index in step with cobrancas.
    for (const mapeamento::Cobranca& c : cobrancas)
        valores.push_back(c.valor.value_or(text::Decimal()));
    valores = mapeamento::DeduzAdiantamentos(valores, adiantamentos);
    // One guard covers the whole loop here, as the rows are not written through insereTitulo.
    const core::ScopedValue preenchendo(m_preenchendoTitulos, true);
    for (std::size_t i = 0; i < cobrancas.size(); ++i) {
        const mapeamento::Cobranca& c = cobrancas[i];
        // A charge fully paid by advances gets no title. If charges of 300, 300 and 400 meet
        // advances of 400, the values become 0, 200 and 400, so the first is skipped and two
        // titles remain. A charge that states no value is kept.
        if (c.valor && valores[i].isZero())
            continue;
        RxMTitulos.Append();
        // A charge that came without a value leaves Valor unset, so it can be told from one whose
        // value is zero.
        if (c.valor)
            RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetAsDecimal(valores[i]);
        RxMTitulos.FieldByName(QStringLiteral("NumeroDuplicata"))->SetAsString(c.numero);
        if (mapeamento::DataDoTexto(c.vencimento).isValid())
            RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))
                ->SetAsDateTime(mapeamento::DataDoTexto(c.vencimento).startOfDay());
        RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(codFornec);
        RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(RazaoSocialParceiro);
        RxMTitulos.FieldByName(QStringLiteral("Sequencial"))->SetAsInteger(m_contadorTitulos++);
        RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(0);
        RxMTitulos.Post();
    }
}

// Builds the titles of a CT-e in one of two ways: from the carrier's instalment rules when the
// category says titles are automatic, else from the document's charge entries. With reconstrucao
// set, grid editing is switched as well and the company name comes from the query instead of the
// loaded partner.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereTitulosCTe(
    const text::Decimal& adiantamentos, const QVariant& categoria, bool reconstrucao)
{
    // This query stays open on purpose: insereParcelasTransportadora reads its rows as the
    // instalment rules, so it must not be closed or reopened in between.
    db::Query& q = Q_VerificaTransportadora;
    q.Close();
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codFornec);
    q.ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetValue(categoria);
    q.Open();
    const bool automaticos = q.FieldByName(QStringLiteral("GERA_TITULO_FRETE_AUTO"))->AsInteger() == 1;
    // Automatic titles follow the rules, so inserting and deleting by hand are enabled only when
    // the titles are not automatic.
    sbInserirTitulo.SetEnabled(!automaticos);
    sbExcluirTitulo.SetEnabled(!automaticos);
    if (reconstrucao)
        cxGrid2DBTableView1.SetEditing(!automaticos);
    if (automaticos) {
        // The advances come off the total before it is divided: 1000 less 250 leaves 750 to split
        // by the rules.
        insereParcelasTransportadora(
            mapeamento::valorDoXML(Cabecalho.ValorTotal) - adiantamentos, reconstrucao);
        return;
    }
    const std::vector<mapeamento::Cobranca> cobrancas
        = mapeamento::CobrancasCTe(mapeamento::InformacoesDocumento(m_documento, false));
    std::vector<text::Decimal> valores;
    for (const mapeamento::Cobranca& c : cobrancas)
        valores.push_back(c.valor.value_or(text::Decimal()));
    valores = mapeamento::DeduzAdiantamentos(valores, adiantamentos);
    const QString razao
        = reconstrucao ? q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString() : RazaoSocialParceiro;
    const QDate emissao = mapeamento::DataDoTexto(Cabecalho.DataEmissao);
    // Each title takes the document's number and its issue date as due date. As for the NF-e, a
    // charge brought to zero by the advances is left out, but one without a stated value still
    // gets a row, with the value from the list.
    for (std::size_t i = 0; i < cobrancas.size(); ++i)
        if (!cobrancas[i].valor || !valores[i].isZero())
            insereTitulo(valores[i], Cabecalho.NumeroNota, emissao, razao, false);
}

// Requires Q_VerificaTransportadora to be open for the right carrier and category, as
// insereTitulosCTe leaves it. Each of its rows is one instalment rule.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereParcelasTransportadora(
    const text::Decimal& total, bool reconstrucao)
{
    db::Query& q = Q_VerificaTransportadora;
    std::vector<mapeamento::RegraParcela> regras;
    for (q.First(); !q.Eof(); q.Next())
        regras.push_back({ q.FieldByName(QStringLiteral("NUMERO"))->AsInteger(),
            q.FieldByName(QStringLiteral("PERCENTUAL"))->AsDecimal(),
            q.FieldByName(QStringLiteral("DIAS_VENCIMENTO"))->AsInteger() });
    // The loop above ends past the last row, so the query goes back to the first one before the
    // criterion and the company name are read.
    q.First();
    // When aprovacaoPeloCriterio is off, the carrier's own criterion is ignored and "S" is passed.
    const QString criterio = aprovacaoPeloCriterio
        ? q.FieldByName(QStringLiteral("CRITERIO_APROVACAO_PARCELAS"))->AsString()
        : QStringLiteral("S");
    const QString razao
        = reconstrucao ? q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString() : RazaoSocialParceiro;
    const QDate emissao = mapeamento::DataDoTexto(Cabecalho.DataEmissao);
    // The due date is the issue date plus the days of the instalment: 10 March and 30 days give 9
    // April. Without a valid issue date there is nothing to count from, and the title is stored
    // with no due date.
    for (const mapeamento::ParcelaFrete& p : mapeamento::ParcelasTransportadora(regras, total, criterio))
        insereTitulo(p.valor, Cabecalho.NumeroNota,
            emissao.isValid() ? emissao.addDays(p.diasVencimento) : QDate(), razao, p.aprovado);
}

// Lists the NF-e keys the CT-e refers to, then the CT-e it complements if there is one, and leaves
// the table on its first row. The species passed along is used only when the key is not found in
// the database.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leDocumentosRelacionados()
{
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, false);
    for (const QString& chave : mapeamento::ChavesNFeRelacionadas(info))
        insereDocumentoRelacionado(chave, QStringLiteral("NFe"));
    const QString complementado = mapeamento::ChaveCTeComplementado(info);
    if (!complementado.isEmpty())
        insereDocumentoRelacionado(complementado, QStringLiteral("CTe"));
    RxMemoryDocRelacionados.First();
}

// Adds one row per key whether or not the document is registered for this company, and
// NotaNaoEncontrada tells the two cases apart.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereDocumentoRelacionado(
    const QString& chave, const QString& especieNaoEncontrado)
{
    db::Query& q = Q_BuscaNotaEntradaSaida;
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    q.Open();
    db::MemoryDataset& d = RxMemoryDocRelacionados;
    const auto campo = [&d](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    d.Append();
    campo("chaveacesso")->SetAsString(chave);
    if (!q.IsEmpty()) {
        // Values are handed over as variants, without a conversion to text or number on the way.
        const auto valor
            = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->Value(); };
        campo("DataEmissao")->SetValue(valor("DATA_EMISSAO"));
        campo("serie")->SetValue(valor("SERIE"));
        campo("Nota")->SetValue(valor("NOTA"));
        campo("Mod")->SetValue(valor("MODELO"));
        campo("Valor")->SetValue(valor("VALOR"));
        campo("especie")->SetValue(valor("ESPECIE"));
        campo("sequencial_nota")->SetValue(valor("SEQUENCIAL_NOTA"));
        campo("tipo_doc")->SetValue(valor("TIPO_DOC"));
        campo("situacao")->SetValue(valor("SITUACAO"));
        campo("NotaNaoEncontrada")->SetAsInteger(0);
    } else {
        // The number, series and model stand in the key itself.
        campo("NotaNaoEncontrada")->SetAsInteger(1);
        // Positions count from 0 in the 44-digit access key: model at 20 and 21, series at 22 to
        // 24, number at 25 to 33. Digits "55", "001" and "000001234" there give model "55", series
        // "001" and number 1234. The series stays text and keeps its zeros, while the number loses
        // them. A key that is too short yields empty text and 0.
        campo("serie")->SetAsString(chave.mid(22, 3));
        campo("Nota")->SetAsFloat(chave.mid(25, 9).toDouble());
        campo("Mod")->SetAsString(chave.mid(20, 2));
        campo("especie")->SetAsString(especieNaoEncontrado);
        campo("tipo_doc")->SetAsString(QStringLiteral("Não Encon."));
        campo("sequencial_nota")->SetAsFloat(0);
    }
    d.Post();
}

// Sums Valor over the rows marked as Adiantamento, and gives zero when there are none. It walks
// the table itself, so the current row is past the end afterwards and a caller that needs a
// position must set it again.
text::Decimal TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValorTotalAdiantamento()
{
    text::Decimal soma;
    db::MemoryDataset& t = RxMTitulos;
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() == 1)
            soma += t.FieldByName(QStringLiteral("Valor"))->AsDecimal();
    return soma;
}
