/*
 * Builds the mapping form and reads the XML it works on. The constructor makes nine in-memory
 * tables, lays the grids over them, places the controls and wires the events; the tables come
 * first because later steps look their fields up by name. RxMemoryData is the centre: the item
 * grid shows it, and its scroll handler adjusts the editable columns to the line reached.
 * ExecutaWS parses the document into m_documento and takes both parties' numbers from it, FormShow
 * starts the loading, and FormClose closes queries and tables once the closing is accepted.
 */
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Keys.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

// Starts null, and neither the constructor nor the destructor here touches it; the code that
// creates and releases the form has to keep it right.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
// The text lives inside the function, so it is constructed on the first call and does not depend
// on the order in which globals are initialised. Callers get a reference and can assign through
// it.
QString& tipoDocumentoXML()
{
    static QString tipo;
    return tipo;
}
// Chooses how errors leave the form: true turns them into exceptions with text for the batch
// import, false shows dialogs. The constructor sets it back to false, so an import has to raise it
// after creating the form.
bool vImportacaoMultiCTe = false;

namespace {

using db::FieldType;

// The party's CNPJ, or its CPF when the CNPJ is empty.
QString documentoParte(const xml::Node& parte)
{
    const QString cnpj = parte.childText(QStringLiteral("CNPJ"));
    // A sender registered as a person has no CNPJ and is identified by the CPF; with neither, the
    // result is empty.
    return cnpj.isEmpty() ? parte.childText(QStringLiteral("CPF")) : cnpj;
}

struct Campo {
    const char* nome;
    FieldType tipo;
    // Used by the text fields; the numeric and date entries leave it at 0.
    int tamanho = 0;
};

// Adds to whatever the table already has, so several calls in a row build one table in order. That
// is how optional fields get into the middle of a list. The calls belong before CreateDataSet.
void defineCampos(db::MemoryDataset& tabela, std::initializer_list<Campo> campos)
{
    for (const Campo& c : campos)
        tabela.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
}

constexpr FieldType T = FieldType::String;
constexpr FieldType R = FieldType::Float;
constexpr FieldType I = FieldType::Integer;

// The line fields; the working copy leaves out AgruparMaterial and NotaRemessa and holds a shorter
// material name.
void defineCamposItens(db::MemoryDataset& tabela, bool copia)
{
    defineCampos(tabela,
        { { "ProdutoDe", T, 20 }, { "ProdutoPara", T, 20 }, { "ProdutoDescricao", T, 40 },
            { "ProdutoQtde", R }, { "ProdutoUnitario", R }, { "ProdutoValor", R }, { "CfopDe", T, 20 } });
    // The list is cut here so that AgruparMaterial falls between CfopDe and CfopPara. From this
    // point the same field has different positions in the two tables, so values have to be carried
    // across by name and not by index.
    if (!copia)
        defineCampos(tabela, { { "AgruparMaterial", T, 20 } });
    defineCampos(tabela,
        { { "CfopPara", T, 20 }, { "IcmsDe", T, 20 }, { "IcmsPara", T, 20 }, { "IpiDe", T, 20 },
            { "IpiPara", T, 20 }, { "CofinsDe", T, 20 }, { "CofinsPara", T, 20 }, { "AliquotaIPI", R },
            { "AliquotaIcms", R }, { "ReducaoIcms", R }, { "AliquotaPis", R }, { "AliquotaCofins", R },
            { "BaseCalculoIcms", R }, { "BaseCalculoIcmsST", R }, { "AliquotaIcmsST", R },
            { "ValorIcmsST", R }, { "BaseCalculoIPI", R }, { "ValorIPI", R }, { "BaseCalculoPIS", R },
            { "BaseCalculoCofins", R }, { "ValorPIS", R }, { "ValorCofins", R }, { "DescontoItem", R },
            { "ValorFrete", R }, { "DespesasAcessorias", R }, { "ValorIcms", R }, { "UnidadeMedida", T, 20 },
            { "DescricaoProdutoPara", T, copia ? 40 : 60 }, { "UnidadeMaterial", T, 20 },
            { "FatorConversao", R }, { "QuantidadeConvertida", R }, { "CodigoAlmoxarifado", R },
            { "AplicacaoDireta", I }, { "id_item", I }, { "ProdutoValorLiquido", R },
            { "QuantidadeCompra", R }, { "UnidadeEstoque", T, 20 } });
    if (!copia)
        defineCampos(tabela, { { "NotaRemessa", I } });
    defineCampos(tabela,
        { { "SequencialNotaSaida", I }, { "QtdeCxPc", I }, { "PctReducaoAliq", I },
            { "id_parametro_imp_ent_ICMS", R }, { "id_parametro_imp_ent_IPI", R },
            { "id_parametro_imp_ent_PISCOFINS", R }, { "FORMATO_ICMS_ST_RETIDO", R },
            { "ALIQUOTA_ICMS_ST_RETIDO", R }, { "BASE_CALCULO_ICMS_ST_RETIDO", R },
            { "ALIQUOTA_RED_ICMS_ST_RETIDO", R }, { "VALOR_ICMS_ST_RETIDO", R }, { "BASE_CALCULO_FCP_ST", R },
            { "ALIQUOTA_CALCULO_FCP_ST", R }, { "VALOR_FCP_ST", R }, { "BASE_CALCULO_FCP_ST_RET", R },
            { "ALIQUOTA_CALCULO_FCP_ST_RET", R }, { "VALOR_FCP_ST_RET", R } });
}

// The fields both distribution tables have. RxMDistribuicaoCusto gets many more in criaTabelas,
// while RxMDistribuicaoCustoAux stays with these eight.
void defineCamposDistribuicao(db::MemoryDataset& tabela)
{
    defineCampos(tabela,
        { { "CodigoContaContabil", R }, { "ContaContabil", T, 100 }, { "CodigoObjetoCusto", T, 7 },
            { "ObjetoCusto", T, 19 }, { "Valor", R }, { "ProdutoPara", T, 20 }, { "CodigoAlmoxarifado", R },
            { "id_item", I } });
}

// A grid column: field, band (lines grid), caption and whether the clerk may type in it.
struct Coluna {
    const char* campo;
    // Index into kBandas, read by the items grid; the other grids that use this type give 0 and
    // ignore it.
    int banda;
    const char* titulo;
    // Just the starting state: for AplicacaoDireta, for example, the scroll handler sets it again
    // on each line.
    bool edita;
};

// The columns are created in this order, and the second value picks the band: CfopPara has 2 and
// so stands under CFOP. The rows of AgruparMaterial and ProdutoValorLiquido cannot be dropped,
// because montaGradeItens uses the columns it gets from them without testing for null.
const Coluna kColunasItens[] = {
    { "ProdutoDe", 0, "Produto", false },
    { "ProdutoDescricao", 0, "Descrição", false },
    { "ProdutoQtde", 0, "Qtde", false },
    { "ProdutoUnitario", 0, "Unitário", false },
    { "ProdutoValor", 0, "Valor", false },
    { "ProdutoValorLiquido", 0, "Valor Líquido", false },
    { "UnidadeMedida", 0, "Unidade", false },
    { "ProdutoPara", 1, "Material", true },
    { "DescricaoProdutoPara", 1, "Descrição Material", false },
    { "NotaRemessa", 1, "Nota Remessa", true },
    { "UnidadeMaterial", 1, "Unidade Material", true },
    { "QtdeCxPc", 1, "Qtde Cx/Pç", true },
    { "QuantidadeCompra", 1, "Qtde Compra", false },
    { "FatorConversao", 1, "Fator Conversão", true },
    { "UnidadeEstoque", 1, "Unidade Estoque", false },
    { "QuantidadeConvertida", 1, "Qtde Estoque", false },
    { "AplicacaoDireta", 1, "Aplicação Direta", false },
    { "CodigoAlmoxarifado", 1, "Almoxarifado", true },
    { "AgruparMaterial", 1, "Agrupar Qtde*", true },
    { "CfopDe", 2, "CFOP DE", false },
    { "CfopPara", 2, "CFOP PARA", true },
    { "IcmsDe", 3, "CST DE", false },
    { "IcmsPara", 3, "CST PARA", true },
    { "AliquotaIcms", 3, "% ICMS", true },
    { "ReducaoIcms", 3, "% Redução", true },
    { "FORMATO_ICMS_ST_RETIDO", 4, "Formato ST", true },
    { "BASE_CALCULO_ICMS_ST_RETIDO", 4, "Base ST Retido", true },
    { "ALIQUOTA_ICMS_ST_RETIDO", 4, "% ST Retido", true },
    { "VALOR_ICMS_ST_RETIDO", 4, "Valor ST Retido", true },
    { "ALIQUOTA_RED_ICMS_ST_RETIDO", 4, "% Red. ST Retido", true },
    { "IpiDe", 5, "CST DE", false },
    { "IpiPara", 5, "CST PARA", true },
    { "AliquotaIPI", 5, "% IPI", true },
    { "CofinsDe", 6, "CST DE", false },
    { "CofinsPara", 6, "CST PARA", true },
    { "AliquotaPis", 6, "% PIS", true },
    { "AliquotaCofins", 6, "% COFINS", true },
    { "BASE_CALCULO_FCP_ST", 7, "Base FCP ST", true },
    { "ALIQUOTA_CALCULO_FCP_ST", 7, "% FCP ST", true },
    { "VALOR_FCP_ST", 7, "Valor FCP ST", true },
    { "BASE_CALCULO_FCP_ST_RET", 7, "Base FCP ST Ret.", true },
    { "ALIQUOTA_CALCULO_FCP_ST_RET", 7, "% FCP ST Ret.", true },
    { "VALOR_FCP_ST_RET", 7, "Valor FCP ST Ret.", true },
};

// The place in this list is the band number written in kColunasItens, 0 to 7. A band put in the
// middle shifts the ones after it, and their columns have to be renumbered.
const char* const kBandas[] = { "Itens", "Material", "CFOP", "ICMS", "ICMS ST", "IPI", "PIS/COFINS",
    "FCP - Fundo de Combate a Pobreza" };

} // namespace

// Hands its own class name to the constructor below, which does the work; another class can call
// that one with its own name.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(
        AOwner, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"))
{
}

// The order of the steps matters. criaTabelas has to precede the grids and the field handlers,
// which call FieldByName on its tables, and DoCreate comes at the end.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(
    ui::Component* AOwner, const QString& nomeClasse)
    : TF_DetailGrid5(AOwner, nomeClasse)
{
    SetCaption(QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00"));
    SetPosition(ui::poScreenCenter);
    criaTabelas();
    defineConsultas();
    montaGradeItens();
    montaGradeTitulos();
    montaGradeDocumentos();
    montaGradesVinculos();
    montaGradeDistribuicao();
    defineRegrasDistribuicao();
    montaEditoresLinhas();
    defineEventosLinhas();
    posiciona();
    OnShow = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow);
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    B_Grava.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick);
    btnPreview.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick);
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick);
    btn_ExportaExcelNotaEntrada.OnClick
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btn_ExportaExcelNotaEntradaClick);
    b_Pesquisa.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick);
    edt_CategoriaEntrada.OnExit
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit);
    edt_CategoriaEntrada.OnKeyDown
        = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { edt_CategoriaEntradaKeyDown(s, k, sh); };
    edt_CategoriaEntrada.OnChange = [this](ui::Component*) { AtualizaDicaPreenchimento(); };
    // A new entry date can change whether the automatic tax rules apply, so it refreshes that as
    // well as the hint; a new category refreshes only the hint.
    edt_Data.OnChange = [this](ui::Component*) {
        AtualizaDicaPreenchimento();
        HabilitaDesabilitaImpostoEntradaAutomatico();
    };
    btnVisualizaRegrasImpostos.OnClick
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick);
    sbInserirTitulo.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick);
    sbExcluirTitulo.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick);
    // Adiciona1 and Exclui1 share the handlers of the two title buttons, so a change to those
    // handlers reaches both ways in.
    Adiciona1.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick);
    Exclui1.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick);
    btnContrato.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnContratoClick);
    edtContrato.OnExit = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoExit);
    btnParcela.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnParcelaClick);
    b_add_ordem.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick);
    b_exclui_ordem.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick);
    btnAdicionaOcAnimais.OnClick
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaOcAnimaisClick);
    btnExcluiOcAnimais.OnClick
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiOcAnimaisClick);
    btnAdicionaBO.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaBOClick);
    btnExcluiBO.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiBOClick);
    edtParcela.OnExit = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaExit);
    edtDataVencimento.OnExit
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtDataVencimentoExit);
    // F3 in the contract and instalment fields opens their searches while the buttons can.
    for (auto [campo, botao] :
        { std::pair { &edtContrato, &btnContrato }, std::pair { &edtParcela, &btnParcela } })
        campo->OnKeyDown = [botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
            // The button is captured as a pointer to a member of the form, so it stays valid after
            // the loop. Testing Enabled here keeps F3 from opening a search that a click could not
            // open, and passing the button as sender makes the key look like a click.
            if (Key == ui::VK_F3 && botao->Enabled() && botao->OnClick)
                botao->OnClick(botao);
        };
    // Works because criaTabelas has already created the field.
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->OnChange
        = [this](db::Field& f) { RxMTitulosfornecedorChange(f); };
    // Clears what an earlier import may have left set, so that a form opened by hand shows its
    // messages.
    vImportacaoMultiCTe = false;
    m_regrasAutomaticas = std::make_unique<RegrasTributacaoAutomatica>();
    // Last, so that whatever it sets off finds the tables, the handlers and the rules object in
    // place.
    DoCreate();
}

// Defined here and not in the header, because the rules object can only be deleted where its type
// is complete, as make_unique above needs too.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() = default;

// Works in three stages: the fields of every table, then the handlers, then CreateDataSet for all
// nine. A field added after the last stage would come too late for the table it belongs to.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaTabelas()
{
    defineCamposItens(RxMemoryData, false);
    defineCamposItens(RxMemoryDataAux, true);
    defineCampos(RxMTitulos,
        { { "Fornecedor", R }, { "RazaoSocial", T, 100 }, { "NumeroDuplicata", T, 7 }, { "Valor", R },
            { "Sequencial", I }, { "DataVencimento", FieldType::DateTime }, { "Aprovado", I },
            { "Adiantamento", I }, { "SequencialTitulo", R }, { "Automatico", I } });
    // Holds no stored value; OnCalcFields below derives it from Adiantamento.
    RxMTitulos.AddCalcField(QStringLiteral("AdiantamentoDescricao"), T, 40);
    defineCampos(RxMemoryDocRelacionados,
        { { "Nota", R }, { "DataEmissao", T, 100 }, { "especie", T, 7 }, { "serie", T, 19 },
            { "chaveacesso", T, 44 }, { "Mod", T, 20 }, { "Valor", T, 20 }, { "NotaNaoEncontrada", I },
            { "sequencial_nota", R }, { "tipo_doc", T, 10 }, { "situacao", T, 30 } });
    defineCamposDistribuicao(RxMDistribuicaoCusto);
    // Second helping for the same table: these follow the eight shared fields and are not in the
    // auxiliary copy.
    defineCampos(RxMDistribuicaoCusto,
        { { "VALOR_DISTRIBUIDO", R }, { "ID_OBJETO_CUSTO_ITEM_ENTRADA", R }, { "CODIGO_MATERIAL", R },
            { "CODIGO_ALMOXARIFADO", R }, { "SEQUENCIAL_NOTA_ENTRADA", R }, { "CODIGO_OBJETO_CUSTO", R },
            { "CODIGO_EMPENHO", R }, { "VALOR_DESPESA", R }, { "ID_BEM", R }, { "QUANTIDADE_COMBUSTIVEL", R },
            { "KM_ATUAL", R }, { "DESCRICAO_BEM", T, 60 }, { "CODIGO_BEM", R },
            { "DESCRICAO_EMPENHO", T, 50 }, { "DESCRICAO_OBJETO_CUSTO", T, 40 },
            { "DESC_ORDEM_SERVICO", T, 255 }, { "NUM_OS_SERVICO", R }, { "NUM_OS_MANUTENCAO_INDUSTRIAL", R },
            { "NUM_OS_FROTAS", R }, { "QUANTIDADE_OS_MANUTENCAO", R }, { "ID_VIAGEM", R },
            { "VIAGEM_DESCONTAR_ADIANTAMENTO", R }, { "VIAGEM_DESCONTAR_COMISSAO", R }, { "CodigoCC", R } });
    RxMDistribuicaoCusto.AddCalcField(QStringLiteral("A_DISTRIBUIR"), R);
    defineCamposDistribuicao(RxMDistribuicaoCustoAux);
    defineCampos(RxMemoryOrdemCompra,
        { { "NUMERO_ORDEM_COMPRA", T, 15 }, { "ANO_ORDEM_COMPRA", R }, { "CODIGO_EMPENHO", R },
            { "PRAZO_PAGAMENTO", T, 40 } });
    defineCampos(RxMemoryBO,
        { { "ID_BOLETIM_OCORRENCIA_DEV", R }, { "DATA", FieldType::DateTime }, { "SEQUENCIAL_PEDIDO", R },
            { "DESC_RECEPCAO_FISICA", T, 3 }, { "NF", R }, { "TIPO_DEVOLUCAO", T, 8 } });
    defineCampos(RxMemoryOcAnimais,
        { { "ID_NOTA_ENTRADA_ORD_COMP_GADO", R }, { "SEQUENCIAL_NOTA_ENTRADA", R },
            { "ID_ORDEM_COMPRA_GADO", R }, { "PECUARISTA", T, 100 }, { "PROPRIEDADE", T, 40 },
            { "VALOR_TOTAL", R } });

    // A new line starts with no rate.
    RxMemoryData.OnNewRecord
        = [taxas = mapeamento::CamposFixos<11>({ "AliquotaIPI", "AliquotaPis", "AliquotaCofins",
               "AliquotaIcms", "AliquotaIcmsST", "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST",
               "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET",
               "VALOR_FCP_ST_RET" })](db::Dataset& d) mutable {
              // Writes 0 instead of leaving the cells empty, for the eleven fields named above.
              // The lambda is mutable because taxas remembers the fields it has found and reuses
              // them for the next record.
              for (db::Field* taxa : taxas.de(d))
                  taxa->SetAsFloat(0);
          };
    // Hung on the opening, so the formats are applied again each time the table is opened and not
    // just once.
    RxMemoryData.AfterOpen = [](db::Dataset& d) {
        for (const char* campo :
            { "AliquotaIcms", "AliquotaIPI", "ALIQUOTA_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST_RET" })
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",00.00"));
        // PIS and COFINS rates show four decimals, where the ICMS, IPI and FCP ones show two.
        for (const char* campo : { "AliquotaPis", "AliquotaCofins" })
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",00.0000"));
        for (const char* campo : { "ProdutoUnitario", "ProdutoValor", "ProdutoValorLiquido" })
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("###,###,###,##0.00"));
        d.FieldByName(QStringLiteral("ProdutoQtde"))->SetDisplayFormat(QStringLiteral("#,###,##0.00"));
        for (const char* campo : { "QuantidadeConvertida", "QuantidadeCompra" })
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("#,0.000"));
    };
    RxMemoryData.AfterScroll = [this](db::Dataset&) { RxMemoryDataAfterScroll(); };
    // A title starts as an ordinary one, not an advance, with number 0 until something else is
    // written.
    RxMTitulos.OnNewRecord = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(0);
        d.FieldByName(QStringLiteral("Sequencial"))->SetAsInteger(0);
    };
    // 1 gives the word Adiantamento; 0, or another number, gives an empty text. The titles grid
    // shows this text as Observação and colours the row by whether it is empty.
    RxMTitulos.OnCalcFields = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("AdiantamentoDescricao"))
            ->SetAsString(d.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() == 1
                    ? QStringLiteral("Adiantamento")
                    : QString());
    };
    // Comes after the handlers, so the opening of RxMemoryData already runs its AfterOpen. Its
    // scroll handler can also run this early, which is why that handler tests for columns that do
    // not exist yet.
    for (db::MemoryDataset* tabela :
        { &RxMemoryData, &RxMemoryDataAux, &RxMTitulos, &RxMemoryDocRelacionados, &RxMDistribuicaoCusto,
            &RxMDistribuicaoCustoAux, &RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais })
        tabela->CreateDataSet();
    RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetDisplayFormat(QStringLiteral("###,###,###,##0.00"));
    RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
}

// Turns kColunasItens into the banded grid over RxMemoryData. The pointers to the two special
// columns are picked up during the loop and used after it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaGradeItens()
{
    ui::GridDBBandedTableView& v = cxGrid1DBBandedTableView1;
    v.SetDataSource(&DS_MemoryData);
    // The view lays its columns out once, when they are all made.
    const ui::GridUpdate montagem(v);
    // The bands go in before the columns, which refer to them by index.
    for (const char* banda : kBandas)
        v.AddBand(QString::fromUtf8(banda));
    // The check-box and the summed column are kept as they are made (a look-up by name would index
    // the columns while they are still being made).
    ui::GridDBColumn* agrupar = nullptr;
    ui::GridDBColumn* valorLiquido = nullptr;
    for (const Coluna& c : kColunasItens) {
        const QString campo = QString::fromLatin1(c.campo);
        // The name is the view's name followed by the field's: ProdutoDe becomes
        // cxGrid1DBBandedTableView1ProdutoDe.
        ui::GridDBColumn* coluna = v.CreateColumn(QStringLiteral("cxGrid1DBBandedTableView1") + campo);
        coluna->SetFieldName(campo);
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetBandIndex(c.banda);
        coluna->SetEditing(c.edita);
        if (campo == QLatin1String("AgruparMaterial"))
            agrupar = coluna;
        else if (campo == QLatin1String("ProdutoValorLiquido"))
            valorLiquido = coluna;
    }
    // The cell holds text, S when ticked and N when not, so code that reads AgruparMaterial
    // compares letters and not a boolean.
    agrupar->SetCheckBox(QStringLiteral("S"), QStringLiteral("N"));
    v.SetFooter(true);
    v.AddFooterSummary(valorLiquido, ui::skSum, QStringLiteral("###,###,###,##0.00"));
    lblAgrupar.SetCaption(QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação"));
}

// Reuses Coluna with the band at 0, since this view has none. Supplier, due date and value can be
// typed in; the company name and the remark cannot.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaGradeTitulos()
{
    ui::GridDBTableView& v = cxGrid2DBTableView1;
    v.SetDataSource(&DS_Titulos);
    const ui::GridUpdate montagem(v);
    const Coluna colunas[] = { { "Fornecedor", 0, "Fornecedor", true },
        { "RazaoSocial", 0, "Razão Social", false }, { "DataVencimento", 0, "Data Vencimento", true },
        { "Valor", 0, "Valor", true }, { "AdiantamentoDescricao", 0, "Observação", false } };
    ui::GridDBColumn* valor = nullptr;
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        ui::GridDBColumn* coluna = v.CreateColumn(QStringLiteral("cxGrid2DBTableView1") + campo);
        coluna->SetFieldName(campo);
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetEditing(c.edita);
        if (campo == QLatin1String("Valor"))
            valor = coluna;
    }
    v.SetFooter(true);
    v.AddFooterSummary(valor, ui::skSum, QStringLiteral("###,###,###,##0.00"));
    // Advance rows read in blue.
    v.OnCustomDrawCell = [this](ui::GridDBTableView*, ui::GridCellDraw& cell) {
        // The calculated text is read and not the Adiantamento number, because the number has no
        // column in this view.
        const QVariant adiantamento
            = cell.Value(cxGrid2DBTableView1.GetColumnByFieldName(QStringLiteral("AdiantamentoDescricao")));
        cell.FontColor = adiantamento.toString().isEmpty() ? ui::clWindowText : ui::clBlue;
        // A selected cell keeps the plain window background, so the blue or black text reads the
        // same as in the other rows.
        if (cell.Selected)
            cell.Color = ui::clWindow;
    };
}

// Lists the related documents, of which only the type can be edited. The two hidden columns still
// have to be created, because the drawing handler needs their values in the view.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaGradeDocumentos()
{
    ui::GridDBTableView& v = cxGrid3DBTableView1;
    v.SetDataSource(&DS_DocRelacionados);
    const ui::GridUpdate montagem(v);
    const Coluna colunas[] = { { "Mod", 0, "Modelo", false }, { "Nota", 0, "Nota", false },
        { "DataEmissao", 0, "Data Emissão", false }, { "especie", 0, "Espécie", false },
        { "serie", 0, "Série", false }, { "chaveacesso", 0, "Chave Acesso", false },
        { "NotaNaoEncontrada", 0, "NotaNaoEncontrada", false }, { "tipo_doc", 0, "Tipo Doc.", true },
        { "situacao", 0, "Situação", false } };
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        ui::GridDBColumn* coluna = v.CreateColumn(QStringLiteral("cxGrid3DBTableView1") + campo);
        coluna->SetFieldName(campo);
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetEditing(c.edita);
        // The marks and the situation only colour the rows.
        if (campo == QLatin1String("NotaNaoEncontrada") || campo == QLatin1String("situacao"))
            coluna->SetVisible(false);
    }
    v.OnCustomDrawCell
        = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid3DBTableView1CustomDrawCell);
}

// Shows five fields of the distribution table, none of them editable. The column names are given
// one by one here, because they do not follow the view-plus-field pattern of the other grids.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaGradeDistribuicao()
{
    ui::GridDBTableView& v = cxGrid5DBTableView1;
    v.SetDataSource(&DS_DistribuicaoCusto);
    const ui::GridUpdate montagem(v);
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
    } colunas[] = { { "cxGrid5DBConta", "CodigoContaContabil", "Conta" },
        { "cxGrid5DBDescricaoConta", "ContaContabil", "Descrição Conta" },
        { "cxGrid5DBCodObjetoCusto", "CodigoObjetoCusto", "Objeto Custo" },
        { "cxGrid5DBDescricaoObjetoCusto", "ObjetoCusto", "Descrição Objeto Custo" },
        { "cxGrid5DBValor", "Valor", "Valor" } };
    for (const auto& c : colunas) {
        ui::GridDBColumn* coluna = v.CreateColumn(QString::fromLatin1(c.nome));
        coluna->SetFieldName(QString::fromLatin1(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetEditing(false);
    }
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))
        ->SetDisplayFormat(QStringLiteral("###,###,###,##0.00"));
}

// Places the controls for a window of 1180 by 760. Several boxes share one spot, and the last loop
// decides which of them are seen at the start.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::posiciona()
{
    SetBounds(0, 0, 1180, 760);
    pnlCabecalho.SetAlign(ui::alTop);
    pnlCabecalho.SetHeight(96);
    struct Rotulo {
        ui::Label* rotulo;
        const char* texto;
        int x, y;
    };
    for (const Rotulo& r : { Rotulo { &lblRemetente, "Remetente:", 8, 8 },
             Rotulo { &lblDocumento, "Documento:", 8, 30 }, Rotulo { &lblValor, "Valor:", 220, 30 },
             Rotulo { &lblDataEmi, "Data Emissão", 8, 52 }, Rotulo { &lblData, "Data Entrada", 144, 52 },
             Rotulo { &lblCategoriaEntrada, "Categoria Entrada", 280, 52 } }) {
        r.rotulo->SetCaption(QString::fromUtf8(r.texto));
        r.rotulo->SetBounds(r.x, r.y, 130, 16);
    }
    L_Remetente.SetBounds(90, 8, 500, 16);
    L_Documento.SetBounds(90, 30, 120, 16);
    L_Valor.SetBounds(270, 30, 160, 16);
    edt_DataEmi.SetBounds(8, 68, 128, 22);
    edt_Data.SetBounds(144, 68, 128, 22);
    // The date begins unticked, so the form opens without a chosen entry date, in line with the
    // red hint that asks for one.
    edt_Data.SetShowCheckbox(true);
    edt_Data.SetChecked(false);
    edt_CategoriaEntrada.SetBounds(280, 68, 80, 22);
    b_Pesquisa.SetBounds(362, 68, 24, 22);
    b_Pesquisa.SetHint(QStringLiteral("Pesquisa Categoria (F3)"));
    lblCategoria.SetBounds(392, 72, 300, 16);
    lbPreenchimento.SetCaption(
        QStringLiteral("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"));
    lbPreenchimento.Font().SetColor(ui::clRed);
    lbPreenchimento.SetBounds(600, 8, 520, 16);
    btnVisualizaRegrasImpostos.SetCaption(QStringLiteral("Regras Impostos"));
    btnVisualizaRegrasImpostos.SetBounds(700, 64, 130, 26);
    B_Novo.SetCaption(QStringLiteral("&Imprimir Divergencias"));
    B_Novo.Hide();
    Novo1.SetVisible(false);
    btnPreview.SetCaption(QStringLiteral("&DANFE"));
    btnPreview.SetBounds(840, 64, 110, 26);
    btn_ExportaExcelNotaEntrada.SetCaption(QStringLiteral("Excel"));
    btn_ExportaExcelNotaEntrada.SetHint(QStringLiteral("Exportar para Excel"));
    btn_ExportaExcelNotaEntrada.SetBounds(960, 64, 80, 26);
    lblEmitenteSemEntidade.Font().SetColor(ui::clRed);
    lblEmitenteSemEntidade.SetBounds(600, 30, 560, 16);
    lblEmitenteSemEntidade.Hide();
    pnlGerandoNota.SetCaption(QStringLiteral("Aguarde, criando nota!"));
    pnlGerandoNota.SetBounds(440, 330, 300, 60);
    pnlGerandoNota.Hide();

    cxGrid1.SetAlign(ui::alTop);
    cxGrid1.SetHeight(262);
    lblAgrupar.SetAlign(ui::alTop);
    // Takes the height left under the 96 of the header, the 262 of the items grid and the line of
    // the note.
    pnlRodape.SetAlign(ui::alClient);
    struct Caixa {
        ui::GroupBox* caixa;
        const char* titulo;
        int x, y, w, h;
    };
    // Purchase order, occurrence report, animal orders and contract all start at 576, 4, so
    // showing one means hiding the others. The contract box is 420 wide and ends at 996, which
    // also covers the start of the two boxes placed at 864.
    for (const Caixa& c : { Caixa { &gbTitulos, "Títulos a Pagar", 8, 4, 560, 200 },
             Caixa { &gbOrdemCompra, "Ordem Compra", 576, 4, 280, 200 },
             Caixa { &gbBoletimOcorrencia, "Boletim Ocorrência", 576, 4, 280, 200 },
             Caixa { &GRB_RegraFinanceira, "Regra Financeira", 864, 4, 300, 90 },
             Caixa { &gbOrdemCompraAnimais, "Ordem Compra Animais", 576, 4, 280, 200 },
             Caixa { &gbContratoDespesas, "Contrato Despesas", 576, 4, 420, 200 },
             Caixa { &gbDocRelacionados, "Documentos Relacionados", 8, 210, 1150, 120 },
             Caixa { &gbDistribuicao, "Distribuição Financeira", 864, 100, 300, 104 } }) {
        c.caixa->SetCaption(QString::fromUtf8(c.titulo));
        c.caixa->SetBounds(c.x, c.y, c.w, c.h);
    }
    // The columns first: the buttons are made once, in their places.
    cxDB_RegraFinanceira.SetColumns(2);
    cxDB_RegraFinanceira.SetItems({ QStringLiteral("Reembolso"), QStringLiteral("Compensação") });
    cxDB_RegraFinanceira.SetAlign(ui::alClient);
    pTituloPagar.SetAlign(ui::alTop);
    pTituloPagar.SetHeight(28);
    sbInserirTitulo.SetBounds(4, 2, 24, 24);
    sbInserirTitulo.SetCaption(QStringLiteral("+"));
    sbInserirTitulo.SetHint(QStringLiteral("Inclui Titulo"));
    sbExcluirTitulo.SetBounds(30, 2, 24, 24);
    sbExcluirTitulo.SetCaption(QStringLiteral("-"));
    sbExcluirTitulo.SetHint(QStringLiteral("Exclui Titulo"));
    struct Botao {
        ui::SpeedButton* botao;
        const char* legenda;
        const char* dica;
        int x;
    };
    // Each pair stands side by side: the plus button covers 8 to 32 and the minus button begins at
    // 34.
    for (const Botao& b : { Botao { &b_add_ordem, "+", "Adiciona registro ", 8 },
             Botao { &b_exclui_ordem, "-", "Exclui registro ", 34 },
             Botao { &btnAdicionaOcAnimais, "+", "Adiciona registro ", 8 },
             Botao { &btnExcluiOcAnimais, "-", "Exclui registro ", 34 },
             Botao { &btnAdicionaBO, "+", "Adiciona registro ", 8 },
             Botao { &btnExcluiBO, "-", "Exclui registro ", 34 } }) {
        b.botao->SetBounds(b.x, 18, 24, 24);
        b.botao->SetCaption(QString::fromUtf8(b.legenda));
        b.botao->SetHint(QString::fromUtf8(b.dica));
    }
    cxGrid2.SetAlign(ui::alClient);
    cxGrid5.SetAlign(ui::alClient);
    cxGrid3.SetAlign(ui::alClient);
    // Two one-line strips at the bottom, with bold text set to the right; red is for a referenced
    // document that was not found, navy for one referenced as an outgoing note.
    for (ui::Panel* p : { &pnlDocRefNaoEncontrado, &pnlDocRefNaoEncontradoSaida }) {
        p->SetAlign(ui::alBottom);
        p->SetHeight(20);
    }
    for (ui::Label* l : { &lbDocRefNaoEncontrado, &lbDocRefNaoEncontradoSaida }) {
        l->SetAlign(ui::alClient);
        l->SetAlignment(ui::taRightJustify);
        l->Font().SetStyle(ui::fsBold);
    }
    lbDocRefNaoEncontrado.Font().SetColor(ui::clRed);
    lbDocRefNaoEncontradoSaida.Font().SetColor(ui::clNavy);
    lbDocRefNaoEncontradoSaida.SetCaption(
        QStringLiteral("Documento referenciado como Nota de Saída não autorizado."));
    struct Campo {
        ui::Control* controle;
        ui::Label* rotulo;
        const char* texto;
        int y;
    };
    // The label stands at y and its field 16 lower: Contrato at 20 puts the field at 36, the same
    // height as btnContrato, and Parcela at 60 puts it at 76, level with btnParcela.
    for (const Campo& c : { Campo { &edtContrato, &lblContrato, "Contrato", 20 },
             Campo { &edtParcela, &lblParcela, "Parcela", 60 },
             Campo { &edtDataVencimento, &lblVencimento, "Vencimento", 140 } }) {
        c.rotulo->SetCaption(QString::fromUtf8(c.texto));
        c.rotulo->SetBounds(8, c.y, 80, 16);
        c.controle->SetBounds(8, c.y + 16, 100, 22);
    }
    // Fills the gap left in the table above between Parcela at 60 and Vencimento at 140; the value
    // is a label, so it can be read but not typed.
    lblValorParcela.SetCaption(QStringLiteral("Valor"));
    lblValorParcela.SetBounds(8, 100, 80, 16);
    txtValor.SetBounds(8, 116, 120, 16);
    btnContrato.SetBounds(110, 36, 24, 22);
    txtContrato.SetBounds(140, 40, 270, 16);
    btnParcela.SetBounds(110, 76, 24, 22);
    edtParcela.SetEnabled(false);
    // Leaves the purchase order box as the visible one of the four that share its place.
    for (ui::GroupBox* g : { &gbOrdemCompraAnimais, &gbContratoDespesas, &gbBoletimOcorrencia,
             &GRB_RegraFinanceira, &gbDistribuicao })
        g->Hide();
}

// Runs on every move to another line. It shows the line's cost distribution and lets
// AplicacaoDireta be edited only where its value is 0; a line that holds 1 finds the column
// closed.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataAfterScroll()
{
    mostraDistribuicao();
    // The grid is built after the tables are first opened.
    if (ui::GridDBColumn* coluna
        = cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("AplicacaoDireta")))
        coluna->SetEditing(RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() == 0);
    // The rate columns follow the situations of the line reached, so that a rate the line's
    // situation forbids cannot be typed after another line unlocked its column.
    if (Confere && RxMemoryData.State() != db::DataSetState::Insert && !RxMemoryData.IsEmpty()
        && cxGrid1DBBandedTableView1.ColumnCount() > 0) {
        // The change handlers of the situation cells pass true to these same methods; a mere move
        // passes false. The condition above skips them while Confere is off, on a record being
        // inserted, on an empty table and before the grid has columns.
        travaAliquotaIcms(false);
        travaAliquotaIpi(false);
        travaAliquotaPisCofins(false);
    }
}

// Takes the XML text from XMLDocument1, parses it and checks that the root fits the kind asked
// for. The parsed tree goes into m_documento, which the building of the lines reads later, so this
// has to run before them.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const QString& sEspecie)
{
    XMLDocument1.SetActive(true);
    // Any text other than NFE, capitals included, is treated as a CT-e.
    m_nfe = sEspecie == QLatin1String("NFE");
    const QString processo = m_nfe ? QStringLiteral("nfeProc") : QStringLiteral("cteProc");
    xml::Document documento;
    try {
        documento = xml::Document::parse(XMLDocument1.texto());
    } catch (const xml::Error& erro) {
        // Turns the parser's error into the type the rest of the form throws, so that callers have
        // one kind to catch.
        throw core::ModuleError(erro.text());
    }
    // For NFE the root must be nfeProc, the note together with its protocol; a file whose root is
    // NFe alone is refused.
    if (documento.rootName() != processo)
        throw core::ModuleError(QStringLiteral("O XML não é um documento ") + processo + QLatin1Char('.'));
    // Moved in only after both checks, so a file that fails them leaves the tree read before in
    // place.
    m_documento = std::move(documento);
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, m_nfe);
    CNPJDestinatario = documentoParte(info.child(QStringLiteral("dest")));
    // The sender of an NF-e may be a person and falls back to the CPF; for a CT-e only the CNPJ is
    // read.
    CNPJEmitente = m_nfe ? documentoParte(info.child(QStringLiteral("emit")))
                         : info.childText(QStringLiteral("emit/CNPJ"));
}

// The automatic-tax setting is settled before the loading, so that data loaded afterwards meets a
// decided mode.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow(ui::Component* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
    // Hidden after the loading, so that the form opens without either warning strip, whatever the
    // loading did to them.
    pnlDocRefNaoEncontrado.Hide();
    pnlDocRefNaoEncontradoSaida.Hide();
    vCategoriaServico = 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    // The caller that created the form releases it.
    TF_DetailGrid5::FormClose(Sender, Action);
    // The base class has just had the chance to refuse the closing. If it did, the form stays in
    // use and its tables must keep their rows.
    if (Action == ui::caNone)
        return;
    // The element type is spelled out because queries and memory tables are different classes, and
    // a bare list of their addresses would have no common type to deduce. Closing comes after the
    // base handler, which may still need the data.
    for (db::Dataset* d : std::initializer_list<db::Dataset*> { &q_CategoriaEntrada, &Q_Titulo_Adiantamento,
             &Q_VerificaTransportadora, &Q_BuscaNotaEntradaSaida, &RxMemoryData, &RxMemoryDataAux,
             &RxMTitulos, &RxMemoryDocRelacionados, &RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux,
             &RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais })
        d->Close();
}
