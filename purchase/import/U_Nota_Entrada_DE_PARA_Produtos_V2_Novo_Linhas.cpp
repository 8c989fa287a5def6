// The second-generation mapping form's lines: built once, on the first valid entry category, from
// the document's items (NF-e) or freight components (CT-e), each PARA cell resolved from the
// category's DE/PARA tables or the automatic entry-tax rules; the rules every write into a PARA
// cell runs; and the services the save calls.

#include <array>
#include <string_view>

#include <QDate>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/FilhosMapeamento.h"
#include "purchase/import/ImpostosMapeamento.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/items/RegrasTributacaoAutomatica.h"

namespace {

const QChar kCR(u'\r');

db::Field* campoLinha(db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

QString texto(const db::Dataset& d, const char* campo)
{
    return mapeamento::campo(d, campo)->AsString();
}

// A warning with an OK button, then the end of what wrote the value; the import that drives the
// form gets the text as its error.
[[noreturn]] void avisaEInterrompe(const QString& aviso)
{
    // No dialog may stop the batch import, so there the text travels inside the exception. In the
    // form the clerk has already read it when ui::Abort is thrown. Either way control does not
    // come back, and the callers rely on that instead of testing a result.
    if (vImportacaoMultiCTe)
        throw core::ModuleError(aviso);
    ui::MessageDlg(aviso, ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

QString mensagemDe(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    return QString::fromUtf8(erro.what());
}

// The fields an NF-e line writes, found once for each list of fields the table keeps; a name is
// turned into its place in the list when the code is compiled.
constexpr std::array kCamposNFe {
    "ProdutoDe",
    "ProdutoDescricao",
    "UnidadeMedida",
    "CfopDe",
    "IcmsDe",
    "CfopPara",
    "IcmsPara",
    "IpiDe",
    "IpiPara",
    "CofinsDe",
    "CofinsPara",
    "ProdutoQtde",
    "ProdutoUnitario",
    "ProdutoValor",
    "ValorFrete",
    "DescontoItem",
    "DespesasAcessorias",
    "AliquotaCofins",
    "BaseCalculoCofins",
    "ValorCofins",
    "AliquotaPis",
    "BaseCalculoPIS",
    "ValorPIS",
    "id_item",
    "ProdutoValorLiquido",
};

// Being consteval, it costs no search at run time. The place it gives is right only for arrays
// laid out in the order of kCamposNFe: ProdutoDe is 0, ProdutoDescricao 1, UnidadeMedida 2, CfopDe
// 3. A field that linhaNFe starts to write has to be added to that list first.
consteval std::size_t campoNFe(std::string_view nome)
{
    return mapeamento::lugarNaLista(kCamposNFe, nome);
}

// The children of a line's `prod` that it reads.
constexpr std::array kNomesProd { "cProd", "xProd", "qCom", "uCom", "vUnCom", "vProd", "vFrete", "vDesc",
    "vOutro", "xPed", "CFOP" };
// Made from the same list that prod() searches, so that a place found by prod() points at the same
// element in the texts TextosDoElemento collects.
constexpr xml::ElementNames kProd(kNomesProd);

consteval std::size_t prod(std::string_view nome)
{
    return mapeamento::lugarNaLista(kNomesProd, nome);
}

} // namespace

// OnValidate sees a value before it is stored and can refuse it by throwing; OnChange runs once it
// is in the cell. CfopPara has its own check, while the three tax situations share
// validaSituacaoPara and differ in the table searched, the parameter, the message and the label.
// The handlers capture this, so they must not outlive the form.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::defineRegrasLinhas()
{
    db::MemoryDataset& d = RxMemoryData;
    // The current generation's rules on these cells do not apply here.
    for (const char* nome : { "UnidadeMaterial", "NotaRemessa", "ProdutoPara" })
        campoLinha(d, nome)->OnValidate = nullptr;
    campoLinha(d, "CfopPara")->OnValidate = [this](db::Field& f) { validaCfopPara(f.AsString()); };
    campoLinha(d, "IcmsPara")->OnValidate = [this](db::Field& f) {
        validaSituacaoPara(
            "SELECT /*PRG 1764*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA WHERE "
            "CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA",
            "CODIGO_SITUACAO_TRIBUTARIA", f.AsString(),
            [this] { return mensagem(QStringLiteral("ICMS inválido.")); }, QStringLiteral("ICMS"));
    };
    campoLinha(d, "IpiPara")->OnValidate = [this](db::Field& f) {
        validaSituacaoPara(
            "SELECT /*PRG 1764*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE "
            "CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI AND OPERACAO = 'E'",
            "CODIGO_SITUACAO_IPI", f.AsString(), [this] { return mensagem(QStringLiteral("IPI inválido.")); },
            QStringLiteral("IPI"));
    };
    campoLinha(d, "CofinsPara")->OnValidate = [this](db::Field& f) {
        validaSituacaoPara(
            "SELECT /*PRG 1764*/ CODIGO_SITUACAO_PIS_COFINS FROM "
            "NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE "
            "CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS AND OPERACAO = 'E'",
            "CODIGO_SITUACAO_PIS_COFINS", f.AsString(),
            [this] { return mensagem(QStringLiteral("PIS/Cofins inválido.")); },
            QStringLiteral("PIS/Cofins"));
    };
    // The rate columns follow the situation written; the ICMS and PIS/COFINS ones also while the
    // document loads.
    campoLinha(d, "IcmsPara")->OnChange = [this](db::Field&) { travaAliquotaIcms(true); };
    campoLinha(d, "IpiPara")->OnChange = [this](db::Field&) {
        // While Confere is off, a written IPI situation does not touch the rate column; the ICMS
        // and PIS/COFINS handlers make no such test here.
        if (Confere)
            travaAliquotaIpi(true);
    };
    campoLinha(d, "CofinsPara")->OnChange = [this](db::Field&) { travaAliquotaPisCofins(true); };
}

// The unnamed flag has no influence: both values give the same message. Unlike avisaEInterrompe,
// this returns normally after the dialog and throws only for the import.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::materialBloqueado(bool)
{
    // The completion empties the cell and goes on: the clerk chooses another material.
    const QString aviso = mensagem(QStringLiteral("Material não existe ou está bloqueado!"));
    if (vImportacaoMultiCTe)
        throw core::ModuleError(aviso);
    ui::application().MessageBox(aviso, QStringLiteral("Material"), ui::MB_OK | ui::MB_ICONINFORMATION);
}

// ---- CFOP

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::montaRegraCFOP()
{
    // The three results are cleared first, so that an empty table, or a line whose CFOP gives no
    // direction, does not go on with the rule of the line before.
    ExisteRegraNFE = false;
    m_prefixoRegraNFE = 0;
    SQLRegraCFOPNFE.clear();
    if (!RxMemoryData.Active() || RxMemoryData.IsEmpty())
        return;
    // 0 means that the document's CFOP leads to no direction; ExisteRegraNFE then stays false and
    // validaCfopPara compares the nature's type instead of the first digit.
    const int prefixo = mapeamento::PrefixoNaturezaEntrada(texto(RxMemoryData, "CfopDe"));
    if (prefixo == 0)
        return;
    ExisteRegraNFE = true;
    m_prefixoRegraNFE = prefixo;
    // The digit comes from the fixed table of directions, never from the document's text; every
    // line sets the search, so each prefix's text is built once.
    static const std::array<QString, 4> textos = [] {
        // Slot 0 stays empty because 0 does not get past the test above; slot 2, for example,
        // holds the search for natures whose code starts with 2, such as 2102. The array is filled
        // on the first call that gets here and kept until the program ends.
        std::array<QString, 4> t;
        for (int p = 1; p < 4; ++p)
            t[std::size_t(p)] = QStringLiteral(
                "SELECT /*PRG 1764*/ CODIGO_NATUREZA_OPERACAO \"Código\", nome \"Descrição\"\n"
                "  FROM NORVA_MAT.NATUREZA_OPERACAO\n WHERE OPERACAO = 'E'\n"
                "   AND SUBSTR(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 1, 1) = '%1'\n"
                " ORDER BY CODIGO_NATUREZA_OPERACAO")
                                    .arg(p);
        return t;
    }();
    SQLRegraCFOPNFE = textos.at(std::size_t(prefixo));
}

// Judges the pair as the current line stores it, whereas validaCfopPara has to pass the text being
// written, since the cell still holds the old one.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::validaTransformacaoCFOP()
{
    const QString erro
        = mapeamento::ErroTransformacaoCFOP(texto(RxMemoryData, "CfopDe"), texto(RxMemoryData, "CfopPara"));
    if (!erro.isEmpty())
        avisaEInterrompe(erro);
}

// A code passes when it exists as an entry nature and fits the line: by its first digit if the
// document's CFOP gives a direction, by its TIPO_NATUREZA otherwise. A code that fails gets the
// message about the direction if there is one, and the general message if not.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::validaCfopPara(const QString& valor)
{
    if (!Confere || valor.isEmpty())
        return;
    const QString tipo = tipoNaturezaEntrada();
    // Refreshes ExisteRegraNFE and m_prefixoRegraNFE for the current line; the comparison below
    // would otherwise use whatever line set them last.
    montaRegraCFOP();
    auto q = consultaReferencia("natureza de entrada", valor.trimmed(), [&] {
        return NovaQuery(
            { "SELECT /*PRG 1764*/ CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA FROM "
              "NORVA_MAT.NATUREZA_OPERACAO",
                " WHERE OPERACAO = 'E' AND CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO" },
            { { "CODIGO_NATUREZA_OPERACAO", ConverteTextoNumero(valor, -1) } });
    });
    bool permitido = false;
    // With prefix 1 the character compared is '1', so 1102 passes and 2102 does not. A code
    // without a row stays refused, whatever its first digit.
    if (!q->IsEmpty())
        permitido = ExisteRegraNFE ? valor.trimmed().startsWith(QChar(u'0' + m_prefixoRegraNFE))
                                   : texto(*q, "TIPO_NATUREZA") == tipo;
    if (permitido)
        return;
    // The value is not stored yet: the direction is checked on it.
    const QString erro = mapeamento::ErroTransformacaoCFOP(texto(RxMemoryData, "CfopDe"), valor);
    if (!erro.isEmpty())
        avisaEInterrompe(erro);
    avisaEInterrompe(QStringLiteral("CFOP Inválido, ou não cadastrado!"));
}

// ---- The line build

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::buscaDeParaCategoria()
{
    // 0 is the fallback for text that gives no number; zero and negative codes end the method
    // before anything is built.
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text(), 0);
    if (categoria <= 0)
        return;
    // Has to be set before the lines are built, because the three tax steps pass old_Categoria to
    // their rule searches and not the text of the field.
    old_Categoria = categoria;
    // The reference rows are read once for the whole document.
    const ReferenciasUmaVez referencias(*this);
    m_sairAposMontagem = false;
    m_regrasAutomaticas->Esquece();
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, m_nfe);
    {
        // What the grid sets up for the line reached is set up once, for the line the build leaves current.
        const mapeamento::RolagemSuspensa rolagem(RxMemoryData);
        if (m_nfe) {
            calcula_qtd = BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
                QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"),
                QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), {}, categoria)
                              .toDouble();
            const CargaDaMontagem carga(*this, info, GeracaoCarga::Segunda);
            for (const xml::Node& det : info.children(QStringLiteral("det")))
                linhaNFe(det);
        } else {
            const QList<xml::Node> componentes
                = info.child(QStringLiteral("vPrest")).children(QStringLiteral("Comp"));
            if (componentes.isEmpty())
                linhaCTe({}, 0);
            // The position becomes id_item, counted from 0: three components give 0, 1 and 2.
            for (int i = 0; i < componentes.size(); ++i)
                linhaCTe(componentes[i], i);
            // linhaCTe leaves a line in editing when it finds category parameters, and the last
            // line has no following Append to post it.
            postaLinha();
        }
    }
    // Comes after the inner block, when the RolagemSuspensa object is gone, so that this move is
    // handled as an ordinary scroll.
    RxMemoryData.First();
    // Leaving waits until here because etapaRegra notes a failed rule in the middle of a line; the
    // remaining lines are still built, and the form is not left while the loop runs.
    if (m_sairAposMontagem)
        B_SairClick(this);
}

// Writes one item in a fixed order: the document's own values, the net value, the material, then
// ICMS with CFOP, IPI and PIS/COFINS. For each tax the DE cell takes the document's situation, and
// the PARA cell comes from the automatic rule or from the category's tables, depending on
// vImpostoEntradaAutomatico.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::linhaNFe(const xml::Node& det)
{
    db::MemoryDataset& d = RxMemoryData;
    const auto [prodXml, imposto] = mapeamento::PrimeirosFilhos(det, mapeamento::kFilhosDet);
    const auto [icmsXml, ipiXml, cofinsXml, pisXml]
        = mapeamento::PrimeirosFilhos(imposto, mapeamento::kGruposImposto);
    // The product's texts that the line reads, in one walk over its elements.
    const mapeamento::TextosDoElemento p(prodXml, kProd);
    // The montagem object starts right after the Append and is told of the end by termina(); an
    // exception in between destroys it without that call.
    d.Append();
    LinhaEmMontagem montagem(*this);
    // Kept between calls, so later items can reuse the fields found for the first. The array that
    // de(d) gives follows the order of kCamposNFe, which is what makes f[campoNFe(...)] valid.
    thread_local mapeamento::CamposFixos<kCamposNFe.size()> camposNFe(kCamposNFe);
    const std::array<db::Field*, kCamposNFe.size()>& f = camposNFe.de(d);
    // The codes and units as the document writes them (UTF-8 parsed), accents and all; texts read
    // more than once are read once.
    QString cProd, uCom;
    textosDoItem(p.elemento(prod("cProd")), p.elemento(prod("uCom")), cProd, uCom);
    const QString xPed = p.texto(prod("xPed"));
    const QString cfop = mapeamento::CodigoDoElemento(p.elemento(prod("CFOP")));
    mapeamento::escreveTexto(f[campoNFe("ProdutoDe")], cProd);
    mapeamento::escreveTexto(f[campoNFe("ProdutoDescricao")], p.texto(prod("xProd")));
    f[campoNFe("id_item")]->SetAsInteger(mapeamento::InteiroDoAtributo(det, "nItem"));
    mapeamento::escreveNumero(f[campoNFe("ProdutoQtde")], p.numero(prod("qCom")));
    mapeamento::escreveTexto(f[campoNFe("UnidadeMedida")], uCom);
    mapeamento::escreveNumero(f[campoNFe("ProdutoUnitario")], p.numero(prod("vUnCom")));
    mapeamento::escreveNumero(f[campoNFe("ProdutoValor")], p.numero(prod("vProd")));
    mapeamento::escreveNumero(f[campoNFe("ValorFrete")], p.numero(prod("vFrete")));
    mapeamento::escreveNumero(f[campoNFe("DescontoItem")], p.numero(prod("vDesc")));
    mapeamento::escreveNumero(f[campoNFe("DespesasAcessorias")], p.numero(prod("vOutro")));
    // Freight is not part of the net value.
    text::Decimal liquido = f[campoNFe("ProdutoValor")]->AsDecimal();
    // A product of 100.00 with a discount of 10.00 and other expenses of 5.00 gives 95.00; a
    // freight of 20.00 changes nothing. Amounts of zero or less are passed over, and the sum is
    // done on Decimal values, not on floating point.
    if (f[campoNFe("DescontoItem")]->AsDecimal() > text::Decimal())
        liquido -= f[campoNFe("DescontoItem")]->AsDecimal();
    if (f[campoNFe("DespesasAcessorias")]->AsDecimal() > text::Decimal())
        liquido += f[campoNFe("DespesasAcessorias")]->AsDecimal();
    f[campoNFe("ProdutoValorLiquido")]->SetAsDecimal(liquido);
    // One row for every item that names an order: two items with the same xPed add two rows.
    if (!xPed.isEmpty()) {
        RxMemoryOrdemCompra.Append();
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(xPed);
        RxMemoryOrdemCompra.Post();
    }
    // Stored before any CfopPara, because montaRegraCFOP and the direction check read CfopDe from
    // the current line.
    mapeamento::escreveTexto(f[campoNFe("CfopDe")], cfop);

    materialDoFornecedor(cProd);

    const mapeamento::ICMSDocumento icms = mapeamento::LeICMSNFe(icmsXml);
    mapeamento::escreveTexto(f[campoNFe("IcmsDe")], mapeamento::SemMenosUm(icms.situacao));
    // regraICMS fills CfopPara as well as IcmsPara, so the automatic path has no CFOP step of its
    // own. The tables are searched with the situation as read, while the DE cell gets it through
    // SemMenosUm.
    if (vImpostoEntradaAutomatico) {
        regraICMS(true);
    } else {
        mapeamento::escreveTexto(f[campoNFe("CfopPara")],
            dePara("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA",
                cfop));
        mapeamento::escreveTexto(f[campoNFe("IcmsPara")],
            dePara("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", icms.situacao));
    }
    const mapeamento::IPIDocumento ipi = mapeamento::LeIPINFe(ipiXml);
    mapeamento::escreveTexto(f[campoNFe("IpiDe")], mapeamento::SemMenosUm(ipi.situacao));
    // The IPI search goes by chaveIPI(ipi.situacao), unlike the ICMS and PIS/COFINS searches,
    // which take the situation as read.
    if (vImpostoEntradaAutomatico)
        regraIPI();
    else
        mapeamento::escreveTexto(f[campoNFe("IpiPara")],
            dePara("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA",
                chaveIPI(ipi.situacao)));
    // One DE column holds both situations: the PIS one is shown, the COFINS one is mapped.
    const mapeamento::ContribuicaoDocumento cofins = mapeamento::LeCOFINSNFe(cofinsXml);
    const mapeamento::ContribuicaoDocumento pis = mapeamento::LePISNFe(pisXml);
    mapeamento::escreveTexto(f[campoNFe("CofinsDe")], mapeamento::SemMenosUm(pis.situacao));
    if (vImpostoEntradaAutomatico) {
        regraPISCOFINS();
    } else {
        mapeamento::escreveNumero(f[campoNFe("AliquotaCofins")], cofins.aliquota);
        mapeamento::escreveNumero(f[campoNFe("BaseCalculoCofins")], cofins.base);
        mapeamento::escreveNumero(f[campoNFe("ValorCofins")], cofins.valor);
        mapeamento::escreveNumero(f[campoNFe("AliquotaPis")], pis.aliquota);
        mapeamento::escreveNumero(f[campoNFe("BaseCalculoPIS")], pis.base);
        mapeamento::escreveNumero(f[campoNFe("ValorPIS")], pis.valor);
        mapeamento::escreveTexto(f[campoNFe("CofinsPara")],
            dePara("DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA",
                cofins.situacao));
        // With the automatic rules the document's bases and values are not carried into the line.
        valoresICMSeIPI(icms, ipi);
    }
    btnVisualizaRegrasImpostos.SetVisible(vImpostoEntradaAutomatico);
    montagem.termina();
}

// One freight component (a null node: the CT-e has none, and its total is the one line "FRETE").
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::linhaCTe(const xml::Node& componente, int contador)
{
    db::MemoryDataset& d = RxMemoryData;
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, false);
    const bool comComponente = !componente.isNull();
    const QString descricao
        = comComponente ? componente.childText(QStringLiteral("xNome")) : QStringLiteral("FRETE");
    const QString valor = comComponente ? componente.childText(QStringLiteral("vComp"))
                                        : info.childText(QStringLiteral("vPrest/vTPrest"));
    d.Append();
    campoLinha(d, "ProdutoDe")->Clear();
    campoLinha(d, "id_item")->SetAsInteger(contador);
    escreve("ProdutoDescricao", descricao);
    escreveNumero("ProdutoUnitario", valor);
    escreveNumero("ProdutoValor", valor);
    campoLinha(d, "ProdutoValorLiquido")->SetValue(campoLinha(d, "ProdutoValor")->Value());
    const QString cfop = info.childText(QStringLiteral("ide/CFOP"));
    // Wrapped in a function, like icmsPara, so that the automatic path does not search these
    // tables.
    const auto cfopPara = [&] {
        return dePara(
            "DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", cfop);
    };
    const mapeamento::ICMSDocumento icms = mapeamento::LeICMSCTe(info.child(QStringLiteral("imp")));
    const auto icmsPara = [&] {
        return dePara("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", icms.situacao);
    };

    // The search uses the name in capitals: a component written Frete Peso is looked up as FRETE
    // PESO.
    const std::unique_ptr<db::Query> parametro = Q_parametros_cte(SeqCategoriaEntrada, descricao.toUpper());
    if (!parametro->IsEmpty()) {
        const auto par = [&parametro](const char* nome) { return texto(*parametro, nome); };
        IdClassificacaoFiscal = parametro->FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->AsFloat();
        campoLinha(d, "ProdutoQtde")->SetAsFloat(1);
        escreve("UnidadeMedida", par("UNIDADE_MEDIDA"));
        escreve("ProdutoPara", par("CODIGO_MATERIAL"));
        editaLinha();
        escreve("DescricaoProdutoPara", par("MATERIAL_DESCRICAO_DE"));
        escreve("CfopDe", cfop);
        escreve("IcmsDe", mapeamento::SemMenosUm(icms.situacao));
        escreve("IcmsPara", par("CST_ICMS"));
        escreve("IpiPara", par("CST_IPI"));
        escreve("CofinsPara", par("CST_PIS_COFINS"));
        // The rates follow the situations because writing a situation runs the OnChange handlers
        // that act on the rate columns. The values are copied as they come from the query, with no
        // detour through text.
        for (auto [campo, coluna] :
            { std::pair { "AliquotaIPI", "ALIQUOTA_IPI" }, std::pair { "AliquotaPis", "ALIQUOTA_PIS" },
                std::pair { "AliquotaCofins", "ALIQUOTA_COFINS" },
                std::pair { "AliquotaIcms", "ALIQUOTA_ICMS" } })
            campoLinha(d, campo)->SetValue(parametro->FieldByName(QString::fromLatin1(coluna))->Value());
        if (vImpostoEntradaAutomatico) {
            regraICMS(false);
            regraIPI();
            regraPISCOFINS();
        } else {
            escreve("CfopPara", cfopPara());
            const QString st = icmsPara();
            // An empty mapping keeps the parameter's CST_ICMS: with 90 there, no mapping leaves 90
            // and a mapping to 40 replaces it.
            if (!st.isEmpty())
                escreve("IcmsPara", st);
        }
        btnVisualizaRegrasImpostos.SetVisible(vImpostoEntradaAutomatico);
        // The line stays in editing: the next line or the grid posts it.
        return;
    }
    // Without this the rule searches would use the classification left by the component before.
    IdClassificacaoFiscal = 0;
    // With quantity 1 the unit price and the total agree: a component of 150.00 is 1 x 150.00.
    campoLinha(d, "ProdutoQtde")->SetAsFloat(1);
    for (const char* campo : { "UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta" })
        campoLinha(d, campo)->Clear();
    escreve("CfopDe", cfop);
    escreve("IcmsDe", mapeamento::SemMenosUm(icms.situacao));
    if (vImpostoEntradaAutomatico) {
        regraICMS(false);
        regraIPI();
        regraPISCOFINS();
        for (const char* campo : { "BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS" })
            campoLinha(d, campo)->SetAsFloat(0);
    } else {
        linhaCTeSemParametro(cfopPara(), icmsPara(), icms);
    }
    btnVisualizaRegrasImpostos.SetVisible(vImpostoEntradaAutomatico);
    for (const char* campo : { "ValorFrete", "DescontoItem", "DespesasAcessorias" })
        campoLinha(d, campo)->SetAsFloat(0);
    campoLinha(d, "UnidadeMedida")->Clear();
    postaLinha();
}

// ---- Automatic entry-tax rules

template<class Etapa>
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::etapaRegra(const char* imposto, Etapa&& etapa)
{
    // A std::exception that the step lets out ends here, the missing-rule one included. The import
    // gets it again with the tax named in front; in the form the method returns after the message,
    // so the line's other tax steps still run, and cells written before the failure keep their
    // values.
    try {
        etapa();
    } catch (const std::exception& falha) {
        const QString erro = QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ")
            + QString::fromLatin1(imposto) + QStringLiteral(": ") + kCR + mensagemDe(falha);
        if (vImportacaoMultiCTe)
            throw core::ModuleError(erro);
        ui::MessageDlg(erro, ui::mtError, ui::mbOK);
        m_sairAposMontagem = true;
    }
}

namespace {

// The warning of a missing rule; the step then ends, carrying the warning's text to its trap.
[[noreturn]] void regraNaoEncontrada(const QString& aviso)
{
    if (!vImportacaoMultiCTe)
        ui::MessageDlg(aviso, ui::mtWarning, ui::mbOK);
    // Caught by etapaRegra, which in the form shows the text once more under its own heading.
    throw core::ModuleError(aviso);
}

} // namespace

// The search combines the category, both states, the establishment's nature, enquadramento(), the
// fiscal classification and the entry date. The answer is read by position, so RegraEncontrada has
// to be asked before the first r[...]. The reduction is written for NF-e lines alone.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::regraICMS(bool nfe)
{
    etapaRegra("ICMS", [this, nfe] {
        const TRetornaRegra& r = m_regrasAutomaticas->BuscaRegraImpostoEntradaICMS(int(old_Categoria), UF,
            UfEmpresa, NaturezaEstabelecimento, enquadramento(), int(IdClassificacaoFiscal), edt_Data.Date());
        if (!RegraEncontrada(r))
            regraNaoEncontrada(textoRegraNaoEncontrada(QStringLiteral("ICMS"), false));
        campoLinha(RxMemoryData, "id_parametro_imp_ent_ICMS")->SetValue(r[regra_icms::kId]);
        escreve("CfopPara", r[regra_icms::kCfop].toString());
        escreve("IcmsPara", r[regra_icms::kSituacao].toString());
        campoLinha(RxMemoryData, "AliquotaIcms")->SetValue(r[regra_icms::kAliquota]);
        if (nfe)
            campoLinha(RxMemoryData, "ReducaoIcms")->SetValue(r[regra_icms::kReducao]);
    });
}

// Same course as regraICMS, but the search takes the entity in place of the states, and there is
// no CFOP to write.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::regraIPI()
{
    etapaRegra("IPI", [this] {
        const TRetornaRegra& r = m_regrasAutomaticas->BuscaRegraImpostoEntradaIPI(
            int(old_Categoria), int(IdClassificacaoFiscal), int(IdEntidade), edt_Data.Date());
        if (!RegraEncontrada(r))
            regraNaoEncontrada(textoRegraNaoEncontrada(QStringLiteral("IPI"), true));
        campoLinha(RxMemoryData, "id_parametro_imp_ent_IPI")->SetValue(r[regra_ipi::kId]);
        escreve("IpiPara", r[regra_ipi::kSituacao].toString());
        campoLinha(RxMemoryData, "AliquotaIPI")->SetValue(r[regra_ipi::kAliquota]);
    });
}

// One rule gives a single situation for both contributions but two separate rates.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::regraPISCOFINS()
{
    etapaRegra("PISCOFINS", [this] {
        const TRetornaRegra& r = m_regrasAutomaticas->BuscaRegraImpostoEntradaPISCOFINS(int(old_Categoria),
            int(IdClassificacaoFiscal), enquadramento(), int(IdEntidade), edt_Data.Date());
        if (!RegraEncontrada(r))
            regraNaoEncontrada(textoRegraNaoEncontrada(QStringLiteral("PISCOFINS"), false));
        campoLinha(RxMemoryData, "id_parametro_imp_ent_PISCOFINS")->SetValue(r[regra_piscofins::kId]);
        escreve("CofinsPara", r[regra_piscofins::kSituacao].toString());
        campoLinha(RxMemoryData, "AliquotaPis")->SetValue(r[regra_piscofins::kAliquotaPis]);
        campoLinha(RxMemoryData, "AliquotaCofins")->SetValue(r[regra_piscofins::kAliquotaCofins]);
    });
}

// ---- Services of the save

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::validaUnidadeMedida(const QString& unidade_medida)
{
    // Returns quietly when the unit exists; otherwise the method always leaves by exception, so
    // that the save that calls it does not go on.
    auto q = consultaReferencia("unidade", unidade_medida, [&] {
        return NovaQuery({ "SELECT /*PRG 1764*/ CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT.UNIDADE_MEDIDA",
                             " WHERE CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA" },
            { { "CODIGO_UNIDADE_MEDIDA", unidade_medida } });
    });
    if (!q->IsEmpty())
        return;
    const QString erro
        = mensagem(QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"));
    if (vImportacaoMultiCTe)
        throw core::ModuleError(erro);
    ui::application().MessageBox(erro, QStringLiteral("Nota Entrada"), ui::MB_OK | ui::MB_ICONINFORMATION);
    throw ui::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::posicionaNotaImportada(double nota)
{
    // The save's transaction is committed by the save itself before the hand-back.
    if (ListaNotas)
        ListaNotas->MostraNotaImportada(nota, CodigoEmpresa);
    vNotaImportadaXML = true;
    pnlGerandoNota.Repaint();
}
