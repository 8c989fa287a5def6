// The first-generation mapping form's lines: built once, on the first valid entry category, from
// the document's items (NF-e) or freight components (CT-e), each PARA cell resolved from the
// category's DE/PARA tables; and the rules every write into a PARA cell runs.

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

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
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"

namespace {

// The refusal of a PARA value: an information box, then a silent stop that keeps the old value.
[[noreturn]] void recusa(const char* texto, const char* titulo)
{
    ui::application().MessageBox(
        QString::fromUtf8(texto), QString::fromUtf8(titulo), ui::MB_OK | ui::MB_ICONINFORMATION);
    // Callers rely on this throw to end their work: validaCfopPara reads the query's row straight
    // after its check, with no test of its own that the value was accepted.
    throw ui::Abort();
}

db::Field* campoLinha(db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

QString texto(const db::Dataset& d, const char* campo)
{
    return mapeamento::campo(d, campo)->AsString();
}

// A material code as typed; 0 for anything that is not a whole number.
double codigoMaterial(const QString& codigo)
{
    // "00123" and " 123 " both give 123, while "12,5", "ABC" and an empty text fail the conversion
    // and give 0. The result serves as a look-up key, so such texts are all searched as material
    // 0.
    bool ok = false;
    const qlonglong valor = codigo.trimmed().toLongLong(&ok);
    return ok ? static_cast<double>(valor) : 0;
}

// The fields an NF-e line writes, found once for each list of fields the table keeps; a name is
// turned into its place in the list when the code is compiled.
constexpr std::array kCamposNFe {
    "ProdutoDe",
    "ProdutoDescricao",
    "UnidadeMedida",
    "CfopDe",
    "CfopPara",
    "IcmsDe",
    "IpiDe",
    "IpiPara",
    "CofinsDe",
    "CofinsPara",
    "ProdutoQtde",
    "ProdutoUnitario",
    "ProdutoValor",
    "AliquotaCofins",
    "BaseCalculoCofins",
    "ValorCofins",
    "AliquotaPis",
    "BaseCalculoPIS",
    "ValorPIS",
    "ValorFrete",
    "DescontoItem",
    "DespesasAcessorias",
};

consteval std::size_t campoNFe(std::string_view nome)
{
    return mapeamento::lugarNaLista(kCamposNFe, nome);
}

// The children of a line's `prod` that it reads.
constexpr std::array kNomesProd { "cProd", "xProd", "qCom", "uCom", "vUnCom", "vProd", "CFOP", "vFrete",
    "vDesc", "vOutro" };
constexpr xml::ElementNames kProd(kNomesProd);

consteval std::size_t prod(std::string_view nome)
{
    return mapeamento::lugarNaLista(kNomesProd, nome);
}

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos::defineRegrasLinhas()
{
    db::MemoryDataset& d = RxMemoryData;
    // The later generations' rules on these cells do not apply here.
    for (const char* nome : { "UnidadeMaterial", "NotaRemessa", "ProdutoPara" })
        campoLinha(d, nome)->OnValidate = nullptr;
    // Only OnChange is emptied for these three cells; their OnValidate is replaced further down by
    // this form's own checks.
    for (const char* nome : { "IcmsPara", "IpiPara", "CofinsPara" })
        campoLinha(d, nome)->OnChange = nullptr;
    d.AfterScroll = nullptr;

    // This runs when the new code is already in the cell, which is where BuscaDadosMaterial reads
    // it. A bad material is therefore emptied afterwards, not kept out as the OnValidate rules
    // below do with a bad code.
    campoLinha(d, "ProdutoPara")->OnChange = [this](db::Field&) { BuscaDadosMaterial(); };
    // The converted quantity is the document's quantity times the factor, to three decimals, with
    // ties going to the even digit: 10 x 0.12345 = 1.2345 gives 1.234, and 3 x 0.4505 = 1.3515
    // gives 1.352. With Confere off or a null factor the quantity already in the line stays.
    campoLinha(d, "FatorConversao")->OnChange = [this](db::Field& f) {
        if (!Confere || f.IsNull())
            return;
        editaLinha();
        campoLinha(RxMemoryData, "QuantidadeConvertida")
            ->SetAsDecimal(
                (campoLinha(RxMemoryData, "ProdutoQtde")->AsDecimal() * f.AsDecimal()).roundHalfEven(3));
        postaLinha();
    };
    campoLinha(d, "CfopPara")->OnValidate = [this](db::Field& f) { validaCfopPara(f.AsString()); };
    campoLinha(d, "IcmsPara")->OnValidate = [this](db::Field& f) {
        validaSituacaoPara(
            "SELECT /*PRG 1765*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA WHERE "
            "CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA",
            "CODIGO_SITUACAO_TRIBUTARIA", f.AsString(), [] { return QString::fromUtf8("ICMS inválido."); },
            QStringLiteral("ICMS"));
    };
    // This query and the PIS/COFINS one also ask for OPERACAO = 'E', which the ICMS query does
    // not: a code that exists only under another operation finds no row here.
    campoLinha(d, "IpiPara")->OnValidate = [this](db::Field& f) {
        validaSituacaoPara(
            "SELECT /*PRG 1765*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE "
            "CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI AND OPERACAO = 'E'",
            "CODIGO_SITUACAO_IPI", f.AsString(), [] { return QString::fromUtf8("IPI inválido."); },
            QStringLiteral("IPI"));
    };
    campoLinha(d, "CofinsPara")->OnValidate = [this](db::Field& f) {
        validaSituacaoPara(
            "SELECT /*PRG 1765*/ CODIGO_SITUACAO_PIS_COFINS FROM "
            "NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE "
            "CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS AND OPERACAO = 'E'",
            "CODIGO_SITUACAO_PIS_COFINS", f.AsString(),
            [] { return QString::fromUtf8("PIS/Cofins inválido."); }, QStringLiteral("PIS/Cofins"));
    };
}

// An entry nature of the issuer's state kind ('DE' in the company's state, else 'FE'); its default
// IPI situation, when it has one, goes to the IPI PARA cell.
void TF_Nota_Entrada_DE_PARA_Produtos::validaCfopPara(const QString& valor)
{
    // While Confere is off every value passes. An empty value passes too, so a cell can be cleared
    // during editing; the save's confereCamposPara is what insists on a filled cell.
    if (!Confere || valor.isEmpty())
        return;
    const QString tipo = tipoNaturezaEntrada();
    // The query filters by code and operation alone and leaves the state kind to the comparison
    // below, so the rows found for a code do not depend on the issuer. The conversion is given -1
    // as its fallback.
    auto q = consultaReferencia("natureza de entrada legada", valor, [&] {
        return NovaQuery(
            { "SELECT /*PRG 1765*/ CST_PADRAO_IPI, CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA FROM "
              "NORVA_MAT.NATUREZA_OPERACAO",
                " WHERE OPERACAO = 'E' AND CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO" },
            { { "CODIGO_NATUREZA_OPERACAO", ConverteTextoNumero(valor, -1) } });
    });
    // The row must exist before its kind is read. For an issuer in the company's state tipo is
    // 'DE', so a nature stored as 'FE' is refused although its code exists.
    if (q->IsEmpty() || texto(*q, "TIPO_NATUREZA") != tipo)
        recusa("CFOP inválido.", "CFOP");
    const db::Field* padrao = mapeamento::campoSeHouver(*q, "CST_PADRAO_IPI");
    // A missing column and an empty default both leave the IPI cell as it is. A filled default
    // overwrites whatever the cell held, and the write runs the IpiPara rule as well, so an
    // exception raised there also ends this validation of the CFOP.
    if (padrao)
        if (const QString ipi = padrao->AsString(); !ipi.isEmpty())
            campoLinha(RxMemoryData, "IpiPara")->SetAsString(ipi);
}

void TF_Nota_Entrada_DE_PARA_Produtos::buscaDeParaCategoria()
{
    const ReferenciasUmaVez referencias(*this);
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, m_nfe);
    if (m_nfe) {
        // A named local on purpose: it has to live until the last det is built. It belongs to the
        // NF-e branch only, so CT-e lines are built without it.
        const CargaDaMontagem carga(*this, info, GeracaoCarga::Primeira);
        for (const xml::Node& det : info.children(QStringLiteral("det")))
            linhaNFe(det);
    } else {
        const QList<xml::Node> componentes
            = info.child(QStringLiteral("vPrest")).children(QStringLiteral("Comp"));
        if (componentes.isEmpty())
            linhaCTe({});
        for (const xml::Node& c : componentes)
            linhaCTe(c);
        // A component with parameters returns with its line still in editing. The next Append
        // takes care of the earlier ones; the last has no successor, so it is posted here.
        postaLinha();
    }
    RxMemoryData.First();
}

void TF_Nota_Entrada_DE_PARA_Produtos::linhaNFe(const xml::Node& det)
{
    const auto [prodXml, imposto] = mapeamento::PrimeirosFilhos(det, mapeamento::kFilhosDet);
    // The names are bound by position and must follow the order of kGruposImposto: ICMS, IPI,
    // COFINS, PIS. Swapping two of them would read one tax's figures as another's.
    const auto [icmsXml, ipiXml, cofinsXml, pisXml]
        = mapeamento::PrimeirosFilhos(imposto, mapeamento::kGruposImposto);
    // The product's texts that the line reads, in one walk over its elements.
    const mapeamento::TextosDoElemento p(prodXml, kProd);
    RxMemoryData.Append();
    LinhaEmMontagem montagem(*this);
    thread_local mapeamento::CamposFixos<kCamposNFe.size()> camposNFe(kCamposNFe);
    const std::array<db::Field*, kCamposNFe.size()>& f = camposNFe.de(RxMemoryData);
    // Texts read more than once are read once.
    QString cProd, uCom;
    textosDoItem(p.elemento(prod("cProd")), p.elemento(prod("uCom")), cProd, uCom);
    const QString cfop = mapeamento::CodigoDoElemento(p.elemento(prod("CFOP")));
    mapeamento::escreveTexto(f[campoNFe("ProdutoDe")], cProd);
    mapeamento::escreveTexto(f[campoNFe("ProdutoDescricao")], p.texto(prod("xProd")));
    mapeamento::escreveNumero(f[campoNFe("ProdutoQtde")], p.numero(prod("qCom")));
    mapeamento::escreveTexto(f[campoNFe("UnidadeMedida")], uCom);
    mapeamento::escreveNumero(f[campoNFe("ProdutoUnitario")], p.numero(prod("vUnCom")));
    mapeamento::escreveNumero(f[campoNFe("ProdutoValor")], p.numero(prod("vProd")));
    mapeamento::escreveTexto(f[campoNFe("CfopDe")], cfop);

    // The quantity and unit must already be in the line at this point: a write into ProdutoPara
    // runs BuscaDadosMaterial, which reads UnidadeMedida to find the factor, and a new factor
    // multiplies ProdutoQtde.
    materialDoFornecedor(cProd);
    // If the category has no mapping and the cell ends up empty, the line is still built; the
    // clerk has to fill the cell before the save accepts it. The same goes for the other PARA
    // cells below.
    mapeamento::escreveTexto(f[campoNFe("CfopPara")],
        dePara("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA",
            cfop));

    const mapeamento::ICMSDocumento icms = mapeamento::LeICMSNFe(icmsXml);
    // The DE cell shows the situation after SemMenosUm, while dePara receives it as read from the
    // document; keep the two apart when changing either.
    mapeamento::escreveTexto(f[campoNFe("IcmsDe")], mapeamento::SemMenosUm(icms.situacao));
    escreve(
        "IcmsPara", dePara("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", icms.situacao));
    const mapeamento::IPIDocumento ipi = mapeamento::LeIPINFe(ipiXml);
    mapeamento::escreveTexto(f[campoNFe("IpiDe")], mapeamento::SemMenosUm(ipi.situacao));
    // Written after CfopPara, whose rule can put the nature's default IPI situation into this same
    // cell, so that a mapped situation has the last word.
    mapeamento::escreveTexto(f[campoNFe("IpiPara")],
        dePara("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA",
            chaveIPI(ipi.situacao)));
    const mapeamento::ContribuicaoDocumento cofins = mapeamento::LeCOFINSNFe(cofinsXml);
    mapeamento::escreveNumero(f[campoNFe("AliquotaCofins")], cofins.aliquota);
    mapeamento::escreveNumero(f[campoNFe("BaseCalculoCofins")], cofins.base);
    mapeamento::escreveNumero(f[campoNFe("ValorCofins")], cofins.valor);
    // One DE column holds both situations: the PIS one is shown, the COFINS one is mapped.
    const mapeamento::ContribuicaoDocumento pis = mapeamento::LePISNFe(pisXml);
    mapeamento::escreveTexto(f[campoNFe("CofinsDe")], mapeamento::SemMenosUm(pis.situacao));
    mapeamento::escreveNumero(f[campoNFe("AliquotaPis")], pis.aliquota);
    mapeamento::escreveNumero(f[campoNFe("BaseCalculoPIS")], pis.base);
    mapeamento::escreveNumero(f[campoNFe("ValorPIS")], pis.valor);
    // With PIS situation 50 and COFINS situation 70 in the document, CofinsDe shows 50 and
    // CofinsPara receives the mapping of 70.
    mapeamento::escreveTexto(f[campoNFe("CofinsPara")],
        dePara(
            "DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", cofins.situacao));

    valoresICMSeIPI(icms, ipi);
    mapeamento::escreveNumero(f[campoNFe("ValorFrete")], p.numero(prod("vFrete")));
    mapeamento::escreveNumero(f[campoNFe("DescontoItem")], p.numero(prod("vDesc")));
    mapeamento::escreveNumero(f[campoNFe("DespesasAcessorias")], p.numero(prod("vOutro")));
    // The unit is written a second time so that the finished line carries the document's unit,
    // whatever the calls in between did to the cell.
    mapeamento::escreveTexto(f[campoNFe("UnidadeMedida")], uCom);
    // Reached only when every cell has been written; an exception on the way leaves the method
    // without it and montagem is destroyed unfinished.
    montagem.termina();
}

// One freight component (a null node: the CT-e has none, and its total is the one line "FRETE").
void TF_Nota_Entrada_DE_PARA_Produtos::linhaCTe(const xml::Node& componente)
{
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, false);
    const bool comComponente = !componente.isNull();
    const QString descricao
        = comComponente ? componente.childText(QStringLiteral("xNome")) : QStringLiteral("FRETE");
    const QString valor = comComponente ? componente.childText(QStringLiteral("vComp"))
                                        : info.childText(QStringLiteral("vPrest/vTPrest"));
    RxMemoryData.Append();
    // A freight component has a name and a value but no item code, so the supplier's code stays
    // null.
    campoLinha(RxMemoryData, "ProdutoDe")->Clear();
    escreve("ProdutoDescricao", descricao);
    escreveNumero("ProdutoUnitario", valor);
    escreveNumero("ProdutoValor", valor);
    // The quantity is fixed at 1 because the same amount serves as unit price and total: a
    // component of 35.00 becomes 1 x 35.00 = 35.00.
    campoLinha(RxMemoryData, "ProdutoQtde")->SetAsFloat(1);
    const QString cfop = info.childText(QStringLiteral("ide/CFOP"));
    const auto cfopPara = [&] {
        return dePara(
            "DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", cfop);
    };
    const mapeamento::ICMSDocumento icms = mapeamento::LeICMSCTe(info.child(QStringLiteral("imp")));
    const QString icmsPara
        = dePara("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", icms.situacao);

    // The parameters are searched by category and by the component's name in capitals, so "Frete
    // Peso" is looked up as "FRETE PESO"; the line keeps the name as the document spells it.
    const std::unique_ptr<db::Query> parametro = Q_parametros_cte(SeqCategoriaEntrada, descricao.toUpper());
    if (!parametro->IsEmpty()) {
        const auto par = [&parametro](const char* nome) { return texto(*parametro, nome); };
        // The unit goes in before the material, because the write into ProdutoPara runs
        // BuscaDadosMaterial, which works out the factor from this unit.
        escreve("UnidadeMedida", par("UNIDADE_MEDIDA"));
        escreve("ProdutoPara", par("CODIGO_MATERIAL"));
        // BuscaDadosMaterial posts the line once it has completed it, so the line is put back into
        // editing before the remaining cells are written.
        editaLinha();
        // Replaces the material's own name, which BuscaDadosMaterial has just put in this cell,
        // with the parameter's description.
        escreve("DescricaoProdutoPara", par("MATERIAL_DESCRICAO_DE"));
        escreve("IcmsPara", par("CST_ICMS"));
        escreve("IpiPara", par("CST_IPI"));
        escreve("CofinsPara", par("CST_PIS_COFINS"));
        for (auto [campo, coluna] :
            { std::pair { "AliquotaIPI", "ALIQUOTA_IPI" }, std::pair { "AliquotaPis", "ALIQUOTA_PIS" },
                std::pair { "AliquotaCofins", "ALIQUOTA_COFINS" },
                std::pair { "AliquotaIcms", "ALIQUOTA_ICMS" } })
            campoLinha(RxMemoryData, campo)
                ->SetValue(parametro->FieldByName(QString::fromLatin1(coluna))->Value());
        escreve("CfopDe", cfop);
        // Here the CFOP comes after IpiPara, the reverse of what the parameter order suggests:
        // when the CFOP rule is active and the nature has a default IPI situation, that default
        // replaces the parameter's CST_IPI.
        escreve("CfopPara", cfopPara());
        escreve("IcmsDe", mapeamento::SemMenosUm(icms.situacao));
        // The category's mapping wins over the parameter: with CST_ICMS 00 and a mapping to 90 the
        // cell ends as 90, and with no mapping it stays 00.
        if (!icmsPara.isEmpty())
            escreve("IcmsPara", icmsPara);
        // The line stays in editing: the next line or the grid posts it.
        return;
    }
    // Clearing ProdutoPara fires its handler, which returns at once on an empty code. The line
    // then waits for the clerk to choose a material, since the save refuses an empty one.
    for (const char* campo : { "UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta" })
        campoLinha(RxMemoryData, campo)->Clear();
    escreve("CfopDe", cfop);
    escreve("IcmsDe", mapeamento::SemMenosUm(icms.situacao));
    linhaCTeSemParametro(cfopPara(), icmsPara, icms);
    postaLinha();
}

// The line's PARA material completes it: name, unit, stock room and direct application, and the
// factor of the document's unit. An unknown or blocked material is emptied, with a word.
void TF_Nota_Entrada_DE_PARA_Produtos::BuscaDadosMaterial()
{
    const QString material = texto(RxMemoryData, "ProdutoPara").trimmed();
    // This also ends the second call that the Clear of an unknown material causes further down, so
    // the handler does not go round again.
    if (material.isEmpty())
        return;
    std::optional<std::pair<QString, QString>> dados;
    // Without a load there is no map to search, and the iterator is only a placeholder; the test
    // of m_carga in the next condition keeps it from being compared.
    const auto lote = m_carga ? m_carga->nomeUnidade.find(codigoMaterial(material))
                              : decltype(m_carga->nomeUnidade.end()) {};
    if (m_carga && lote != m_carga->nomeUnidade.end()) {
        dados = lote->second;
    } else {
        // Reached without a load, or for a material the load does not hold. A row comes back only
        // for a material in situation 'D'; a code that is not a whole number is searched as 0.
        auto q
            = NovaQuery({ "SELECT /*PRG 1765*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT.V_MATERIAL M",
                            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'" },
                { { "CODIGO_MATERIAL", codigoMaterial(material) } });
        q->Open();
        if (!q->IsEmpty())
            dados = std::pair { texto(*q, "NOME"), texto(*q, "CODIGO_UNIDADE_MEDIDA") };
    }
    if (!dados) {
        const QString aviso = QStringLiteral("Material não existe ou está bloqueado!");
        // In this mode the refusal travels as an error to whoever wrote the cell, instead of a
        // box, and the cells are not emptied here.
        if (vImportacaoMultiCTe)
            throw core::ModuleError(aviso);
        ui::application().MessageBox(aviso, QStringLiteral("Material"), ui::MB_OK | ui::MB_ICONINFORMATION);
        editaLinha();
        campoLinha(RxMemoryData, "ProdutoPara")->Clear();
        campoLinha(RxMemoryData, "DescricaoProdutoPara")->Clear();
        return;
    }
    editaLinha();
    campoLinha(RxMemoryData, "DescricaoProdutoPara")->SetAsString(dados->first);
    campoLinha(RxMemoryData, "UnidadeMaterial")->SetAsString(dados->second);
    verificaOrdemCompraDireta();
    defineAlmoxarifadoAplicacao(material, false);
    postaLinha();
    // Done after the post, with the document's unit. A factor written to the line fires the
    // FatorConversao rule, which recalculates QuantidadeConvertida when Confere is on, so callers
    // should not count on the line's state afterwards and must call editaLinha before writing
    // more.
    AtualizaFatorConversao(material, texto(RxMemoryData, "UnidadeMedida"));
}

void TF_Nota_Entrada_DE_PARA_Produtos::validaUnidadeMedida(const QString& unidade_medida)
{
    auto q = NovaQuery({ "SELECT /*PRG 1765*/ CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT.UNIDADE_MEDIDA",
                           " WHERE CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA" },
        { { "CODIGO_UNIDADE_MEDIDA", unidade_medida } });
    // The unit is bound exactly as passed, without trimming: " KG" is searched with its leading
    // blank.
    q->Open();
    if (q->IsEmpty())
        recusa("Unidade de Medida informada não existe! Por Favor verifique!", "Nota Entrada");
}

void TF_Nota_Entrada_DE_PARA_Produtos::BotaoPesquisaLinha(const QString& campo)
{
    // The number is the look-up kind handed to PesquisaPorTipo, not the position of the column; 6
    // has no column in this table.
    static const std::pair<const char*, int> botoes[]
        = { { "ProdutoPara", 0 }, { "CfopPara", 1 }, { "IcmsPara", 2 }, { "IpiPara", 3 }, { "CofinsPara", 4 },
              { "CodigoAlmoxarifado", 5 }, { "UnidadeMaterial", 7 } };
    const auto b = std::find_if(std::begin(botoes), std::end(botoes),
        [&campo](const auto& x) { return campo == QLatin1String(x.first); });
    if (b == std::end(botoes) || !RxMemoryData.Active() || RxMemoryData.IsEmpty())
        return;
    const QString escolha = PesquisaPorTipo(b->second);
    // An empty answer leaves the cell and the line's state untouched.
    if (escolha.isEmpty())
        return;
    editaLinha();
    // The write runs the column's own rule, so a chosen value can still be refused; the exception
    // then skips the post below.
    campoLinha(RxMemoryData, b->first)->SetAsString(escolha);
    // Kind 0 is left out because BuscaDadosMaterial already posts a line whose material it finds,
    // and leaves one it has emptied in editing for another choice. A stock room, kind 5, also
    // stays in editing, while a CFOP, kind 1, is posted at once.
    if (b->second != 0 && b->second != 5)
        postaLinha();
}
