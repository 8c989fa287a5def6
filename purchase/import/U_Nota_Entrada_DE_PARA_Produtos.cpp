// The first-generation mapping form: creation, the load of an NF-e 2.00 or CT-e 1.04 and the entry
// category. The line build and the PARA cells' rules are in _Linhas, the save in _Gravacao.

#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos = nullptr;

TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(
    ui::Component* AOwner, bool nfe, double empresa)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(AOwner, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"))
    , m_nfeCriado(nfe)
{
    m_nfe = nfe;
    CodigoEmpresa = empresa;
    nEspecie = nfe ? QStringLiteral("NFE") : QStringLiteral("CTE");
    SetCaption(QStringLiteral("Importação de XML"));
    SetWindowState(ui::wsMaximized);
    ajustaTela();
    montaOrdens();
    defineRegrasLinhas();
    aprovacaoPeloCriterio = false;
    // As the second generation: a CT-e's service value and an NF-e's products, credits by each
    // item's situations, the document's tax values and bases; the material's unit as entry unit.
    politicaItens.servicoPeloDocumento = true;
    politicaItens.creditosPelaSituacao = true;
    politicaItens.valoresDoDocumento = true;
    politicaItens.unidadeEntradaDoMaterial = true;
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

TF_Nota_Entrada_DE_PARA_Produtos::~TF_Nota_Entrada_DE_PARA_Produtos()
{
    if (F_Nota_Entrada_DE_PARA_Produtos == this)
        F_Nota_Entrada_DE_PARA_Produtos = nullptr;
}

// The controls of the later generations this form has not: the automatic tax rules, the export,
// the fill-in hint, the order, bulletin, contract and distribution panels, and their line columns.
void TF_Nota_Entrada_DE_PARA_Produtos::ajustaTela()
{
    for (ui::Control* c : std::initializer_list<ui::Control*> { &btnVisualizaRegrasImpostos,
             &btn_ExportaExcelNotaEntrada, &lbPreenchimento, &lblAgrupar, &gbBoletimOcorrencia,
             &GRB_RegraFinanceira, &gbOrdemCompraAnimais, &gbContratoDespesas, &gbDistribuicao })
        c->SetVisible(false);
    for (const char* campo : { "ProdutoValorLiquido", "NotaRemessa", "QtdeCxPc", "QuantidadeCompra",
             "UnidadeEstoque", "AgruparMaterial", "ReducaoIcms", "FORMATO_ICMS_ST_RETIDO",
             "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
             "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST",
             "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" })
        if (ui::GridDBColumn* c = cxGrid1DBBandedTableView1.GetColumnByFieldName(QString::fromLatin1(campo)))
            c->SetVisible(false);
    struct Titulo {
        const char* campo;
        const char* texto;
    };
    for (const Titulo& t : { Titulo { "ProdutoDe", "Código" }, Titulo { "ProdutoDescricao", "Descrição" },
             Titulo { "UnidadeMedida", "Und" }, Titulo { "ProdutoQtde", "Qtde" },
             Titulo { "ProdutoUnitario", "Unitário" }, Titulo { "ProdutoValor", "Valor" },
             Titulo { "ProdutoPara", "Código" }, Titulo { "DescricaoProdutoPara", "Descrição" },
             Titulo { "UnidadeMaterial", "Und" }, Titulo { "FatorConversao", "Fator" },
             Titulo { "QuantidadeConvertida", "Quantidade" }, Titulo { "AplicacaoDireta", "Ap.D" },
             Titulo { "CodigoAlmoxarifado", "Almox" }, Titulo { "CfopDe", "DE" },
             Titulo { "CfopPara", "PARA" }, Titulo { "IcmsDe", "DE" }, Titulo { "IcmsPara", "PARA" },
             Titulo { "IpiDe", "DE" }, Titulo { "IpiPara", "PARA" }, Titulo { "CofinsDe", "DE" },
             Titulo { "CofinsPara", "PARA" } })
        if (ui::GridDBColumn* c
            = cxGrid1DBBandedTableView1.GetColumnByFieldName(QString::fromLatin1(t.campo)))
            c->SetCaption(QString::fromUtf8(t.texto));
    gbDocRelacionados.SetCaption(QStringLiteral("Documentos Referenciados"));
}

void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS()
{
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(nEspecie);
    if (m_nfeCriado)
        return;
    const mapeamento::TomadorCTe tomador
        = mapeamento::LeTomadorCTe(mapeamento::InformacoesDocumento(m_documento, false));
    CNPJEmitenteCTe = tomador.cnpj;
    CNPJTipoCTe = tomador.papel;
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormShow(ui::Component* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos::CarregaDadosNotaFiscal()
{
    Confere = false;
    m_parceiroEncontrado = false;
    preparaCarga();
    carregaCabecalhoLegado(
        mapeamento::LeCabecalhoLegado(mapeamento::InformacoesDocumento(m_documento, m_nfe), m_nfe));
    m_parceiroEncontrado = true;
    // An NF-e's orders and their items.
    gbItensCompra.SetVisible(m_nfe);
    insereTitulos();
    if (!m_nfe)
        insereDocumentosLegados(
            mapeamento::DocumentosRemetente(mapeamento::InformacoesDocumento(m_documento, false)));
    RxMemoryData.SortOnFields(QStringLiteral("ProdutoPara"));
    Confere = true;
    if (edt_DataEmi.CanFocus())
        edt_DataEmi.SetFocus();
    else if (edt_Data.CanFocus())
        edt_Data.SetFocus();
}

// An NF-e's duplicates; a CT-e's charge entries (one title per duplicate after the invoice, else the
// invoice's vOrig), numbered with the document and due on its issue date.
void TF_Nota_Entrada_DE_PARA_Produtos::insereTitulos()
{
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, m_nfe);
    sbInserirTitulo.SetEnabled(!m_nfe);
    sbExcluirTitulo.SetEnabled(!m_nfe);
    if (m_nfe) {
        insereDuplicatasNFe();
        return;
    }
    for (const mapeamento::Cobranca& c : mapeamento::CobrancasCTe(info))
        insereTitulo(c.valor.value_or(text::Decimal()), Cabecalho.NumeroNota,
            mapeamento::DataDoTexto(Cabecalho.DataEmissao), RazaoSocialParceiro, false);
}

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaExit(ui::Component*)
{
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0);
    lblCategoria.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), {}, categoria)
                                .toString());
    if (categoria <= 0 || old_Categoria != 0)
        return;
    db::Query& q = q_CategoriaEntrada;
    q.Close();
    q.ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
    q.Open();
    if (q.IsEmpty()) {
        if (edt_CategoriaEntrada.CanFocus())
            edt_CategoriaEntrada.SetFocus();
        informaEInterrompe(
            QStringLiteral("Categoria de entrada não cadastrada"), QStringLiteral(".:: Informação ::."));
    }
    SeqCategoriaEntrada = categoria;
    old_Categoria = categoria;
    buscaDeParaCategoria();
    // A CT-e's titles from the carrier's plan for this category, or from its charge entries.
    geraTitulosAutomaticos();
}

void TF_Nota_Entrada_DE_PARA_Produtos::recusaRegraValor(RegraValor, const QString& texto)
{
    informaEInterrompe(texto, QStringLiteral("Títulos"));
}
