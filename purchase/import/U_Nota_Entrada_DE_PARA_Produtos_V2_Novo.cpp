// The second-generation mapping form: creation, the load of an NF-e 3.10 or CT-e 2.00, the entry
// category. The line build and the PARA cells' rules are in _Linhas, the save in _Gravacao.

#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include <QDate>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/DocumentoMapeamentoLegado.h"

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;

namespace {

// The keys of the selection list the order merge uses: the list's lines, the referenced orders.
constexpr int kChaveListaOrdens = 98;
constexpr int kChaveOrdensReferenciadas = 99;

// The category edit's value: a text that is no whole number counts as 0.
double numeroCategoria(const QString& texto)
{
    bool ok = false;
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    return ok ? static_cast<double>(valor) : 0;
}

} // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(
        AOwner, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"))
{
    SetCaption(QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    SetWindowState(ui::wsMaximized);
    ajustaTela();
    defineRegrasLinhas();
    politicaItens.servicoPeloDocumento = true;
    politicaItens.creditosPelaSituacao = true;
    politicaItens.valoresDoDocumento = true;
    aprovacaoPeloCriterio = false;
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo()
{
    if (F_Nota_Entrada_DE_PARA_Produtos_V2_Novo == this)
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::mensagem(const QString& texto) const
{
    return nNF + QStringLiteral(" - ") + texto;
}

// The controls of the current generation this form has not: the export, the bulletin, financial
// rule, cattle order and contract panels, and the remittance, box and retained-ICMS columns.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ajustaTela()
{
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &btn_ExportaExcelNotaEntrada, &gbBoletimOcorrencia,
            &GRB_RegraFinanceira, &gbOrdemCompraAnimais, &gbContratoDespesas, &lblEmitenteSemEntidade })
        c->SetVisible(false);
    for (const char* campo : { "NotaRemessa", "QtdeCxPc", "ReducaoIcms", "FORMATO_ICMS_ST_RETIDO",
             "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
             "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST",
             "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" })
        if (ui::GridDBColumn* c = cxGrid1DBBandedTableView1.GetColumnByFieldName(QString::fromLatin1(campo)))
            c->SetVisible(false);
    // The fill-in hint and the grouping note read as in the current generation.
    gbDocRelacionados.SetCaption(QStringLiteral("Documentos Referenciados"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShow(ui::Component* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosDocumento();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::CarregaDadosDocumento()
{
    Confere = false;
    m_parceiroEncontrado = false;
    preparaCarga();
    cxGrid1.SetHeight(m_nfe ? 262 : 135);
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, m_nfe);
    carregaCabecalhoLegado(mapeamento::LeCabecalho(info, m_nfe));
    m_parceiroEncontrado = true;

    // An NF-e's duplicates; a CT-e's carrier plan or charge entries (one title per duplicate after
    // the invoice, else the invoice's vOrig), numbered with the document and due on its issue date.
    if (m_nfe) {
        sbInserirTitulo.SetEnabled(false);
        sbExcluirTitulo.SetEnabled(false);
        insereDuplicatasNFe();
    } else {
        insereTitulosCTe(text::Decimal(), SeqCategoriaEntrada, false);
        insereDocumentosLegados(mapeamento::DocumentosInfDoc(info));
    }
    RxMemoryData.SortOnFields(QStringLiteral("ProdutoPara"));
    Confere = true;
    AtualizaDicaPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaExit(ui::Component*)
{
    const double categoria = numeroCategoria(edt_CategoriaEntrada.Text());
    lblCategoria.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), {}, categoria)
                                .toString());
    if (categoria > 0 && old_Categoria == 0) {
        db::Query& q = q_CategoriaEntrada;
        q.Close();
        q.ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
        q.Open();
        if (q.IsEmpty()) {
            if (edt_CategoriaEntrada.CanFocus())
                edt_CategoriaEntrada.SetFocus();
            informaEInterrompe(mensagem(QStringLiteral("Categoria de entrada não cadastrada")),
                QStringLiteral(".:: Informação ::."));
        }
        SeqCategoriaEntrada = categoria;
        categoriaAplicada = edt_CategoriaEntrada.Text().trimmed();
        // The entry date may have been typed after the form was shown.
        HabilitaDesabilitaImpostoEntradaAutomatico();
        buscaDeParaCategoria();
        consolidaOrdensCompra();
        geraTitulosAutomaticos();
    } else if (categoria > 0 && categoria != old_Categoria) {
        // The lines were mapped under the category they were built with: another one would leave
        // them mapped under the old one while the invoice names the new one.
        edt_CategoriaEntrada.SetText(categoriaAplicada);
        if (edt_CategoriaEntrada.CanFocus())
            edt_CategoriaEntrada.SetFocus();
        throw core::ModuleError(mensagem(
            QStringLiteral("A categoria não pode ser alterada depois que os itens foram mapeados.")));
    }
    AtualizaDicaPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::consolidaOrdensCompra()
{
    db::MemoryDataset& ordens = RxMemoryOrdemCompra;
    if (ordens.IsEmpty())
        return;
    const auto campo = [&ordens](const char* nome) { return ordens.FieldByName(QString::fromLatin1(nome)); };
    LimpaClausulaIn(kChaveOrdensReferenciadas);
    LimpaClausulaIn(kChaveListaOrdens);
    for (const QString& linha : std::as_const(Memo_OrdemCompra))
        if (!linha.trimmed().isEmpty())
            InsereClausulaIn(kChaveListaOrdens, linha);
    Memo_OrdemCompra.clear();
    // The rows the line build added carry the document's text alone; the clerk's carry their year.
    for (ordens.First(); !ordens.Eof(); ordens.Next())
        if (campo("ANO_ORDEM_COMPRA")->AsString().trimmed().isEmpty()) {
            const QString documento = buscaNumeroOrdem(campo("NUMERO_ORDEM_COMPRA")->AsString().trimmed());
            if (!documento.isEmpty())
                InsereClausulaIn(kChaveOrdensReferenciadas, documento);
        }
    auto q = NovaQuery(
        { "SELECT /*PRG 1764*/ DISTINCT C.CARACTER FROM NORVA.CLAUSULA_IN C",
            " WHERE C.CHAVE IN (:LISTA, :REFERENCIADAS) AND C.CARACTER IS NOT NULL", " ORDER BY C.CARACTER" },
        { { "LISTA", kChaveListaOrdens }, { "REFERENCIADAS", kChaveOrdensReferenciadas } });
    q->Open();
    // The order grid shows the merged list, so that adding and removing an order keep to it.
    ordens.EmptyTable();
    for (; !q->Eof(); q->Next()) {
        const QString ordem = q->FieldByName(QStringLiteral("CARACTER"))->AsString().trimmed();
        Memo_OrdemCompra.append(ordem);
        ordens.Append();
        campo("ANO_ORDEM_COMPRA")->SetAsString(ordem.section(QLatin1Char('/'), 0, 0));
        campo("NUMERO_ORDEM_COMPRA")->SetAsString(ordem.section(QLatin1Char('/'), 1));
        ordens.Post();
    }
    BuscaDadosMaterialItens();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::recusaRegraValor(RegraValor regra, const QString& texto)
{
    informaEInterrompe(mensagem(texto),
        regra == RegraValor::FornecedorTitulo ? QStringLiteral("Títulos")
                                              : QStringLiteral("Distribuição de Custo"));
}
