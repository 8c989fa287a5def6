// The rules every write into a PARA cell of the mapping form's lines runs (by the clerk, a search
// button or the line resolution): the completion from the material, units and factor, the CFOP
// and its direction, the tax situations with their rate columns, the remittance invoice and the
// ICMS reduction; and the checks the save calls.

#include <array>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/TextoAparado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/items/RegrasItemEntrada.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

namespace {

// Binds checks and completions to the PARA cells of the line dataset, so that a write meets the
// same rules whoever makes it. OnValidate refuses a value by throwing, and OnChange then derives
// other cells: the material gives units, factor and stock room, the factor gives quantities, a tax
// situation decides on its rates. The handlers stand down while Confere is off. Look-ups try the
// answers preloaded in m_carga where they exist, then kept rows or a repeated query. editaLinha
// opens the row for writing and postaLinha closes it, except while a line is being assembled, when
// the post is merely noted.
QString materialBloqueadoTexto()
{
    return QStringLiteral("Material não existe ou está bloqueado!");
}

// Shows the refusal and ends what wrote the value; the old value stays in the cell.
[[noreturn]] void recusa(const QString& texto, const QString& titulo)
{
    ui::application().MessageBox(texto, titulo, ui::MB_OK | ui::MB_ICONINFORMATION);
    throw ui::Abort();
}

// A row being inserted counts as editing, so editaLinha does not call Edit on a new row.
bool editando(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// A material code as typed: a whole number, or nothing.
std::optional<double> codigoMaterial(const QString& texto)
{
    const QStringView t = QStringView(texto).trimmed();
    // The usual code, up to 18 digits, is read digit by digit; any other text the general way.
    if (!t.isEmpty() && t.size() <= 18) {
        // Eighteen digits stay below the signed 64-bit limit of about 9.2 quintillion, so the loop
        // cannot overflow. "1027" runs through 1, 10, 102 and 1027.
        qlonglong codigo = 0;
        bool digitos = true;
        for (const QChar c : t) {
            digitos = c >= u'0' && c <= u'9';
            if (!digitos)
                break;
            codigo = codigo * 10 + (c.unicode() - u'0');
        }
        if (digitos)
            return static_cast<double>(codigo);
    }
    bool ok = false;
    // Reached by empty texts, signed numbers, longer ones and texts with other characters. What is
    // no whole number, or does not fit in 64 bits, gives no code.
    const qlonglong codigo = t.toLongLong(&ok);
    return ok ? std::optional<double>(static_cast<double>(codigo)) : std::nullopt;
}

QString texto(const db::Dataset& d, const char* campo)
{
    return mapeamento::campo(d, campo)->AsString();
}

db::Field* campoLinha(db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

// The category is exempt from the state rule of the CFOP for the company's state.
bool excecaoEstadoCategoria(int permite, const QString& uf, double categoria)
{
    // The exception table is asked only when the permission is exactly 1; with another value no
    // category is exempt.
    if (permite != 1)
        return false;
    auto q
        = NovaQuery({ "SELECT /*PRG 1766*/ UF FROM norva_mat.categoria_excecao_uf_cfop",
                        " WHERE UF = :UF AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
            { { "UF", uf }, { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria } });
    q->Open();
    return !q->IsEmpty();
}

// The search of the entry natures whose code starts with the prefix (1 to 3; none for 0): each line
// of a document sets it, so each text is built once.
const QString& pesquisaNaturezasDoPrefixo(int prefixo)
{
    // Built on the first call and shared from then on. Entry 0 stays an empty text, which stands
    // for "no rule", and at() throws for a prefix above 3.
    static const std::array<QString, 4> textos = [] {
        std::array<QString, 4> t;
        for (int p = 1; p < 4; ++p)
            t[std::size_t(p)] = QStringLiteral(
                "SELECT /*PRG 1766*/ CODIGO_NATUREZA_OPERACAO \"Código\", nome \"Descrição\"\n"
                "  FROM NORVA_MAT.NATUREZA_OPERACAO\n WHERE OPERACAO = 'E'\n"
                "   AND SUBSTR(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 1, 1) = '%1'\n"
                " ORDER BY CODIGO_NATUREZA_OPERACAO")
                                    .arg(p);
        return t;
    }();
    return textos.at(std::size_t(prefixo));
}

// The build's answer for a key; none when the build did not look the key up.
template<class Mapa, class Chave>
const typename Mapa::mapped_type* daCarga(const Mapa* mapa, const Chave& chave)
{
    // Callers pass a null map when there is no m_carga, and get the same answer as for a key that
    // was not looked up.
    if (!mapa)
        return nullptr;
    const auto achado = mapa->find(chave);
    // The pointer lets a caller tell "not looked up" from "looked up without a result", which a
    // mapped value can express by itself. It points into the map and lasts as long as the entry
    // does.
    return achado == mapa->end() ? nullptr : &achado->second;
}

} // namespace

// An edit that is already open is left alone, so rules that call one another write into the same
// edit of the line.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::editaLinha()
{
    if (!editando(RxMemoryData))
        RxMemoryData.Edit();
}

// While m_linhaEmMontagem is set the row stays in edit and m_postagemAdiada records that a post
// was asked for. The rules can therefore post at their usual points without closing a line that is
// still being filled.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::postaLinha()
{
    if (m_linhaEmMontagem) {
        m_postagemAdiada = true;
        return;
    }
    if (editando(RxMemoryData))
        RxMemoryData.Post();
}

// The grid is searched once per field name and the pointer is kept in m_colunasLinha, which makes
// the repeated calls for each line cheap. The pointers hold only as long as the grid keeps these
// column objects.
ui::GridDBColumn* TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::colunaLinha(const char* campo)
{
    for (const auto& [nome, coluna] : m_colunasLinha)
        if (nome == campo)
            return coluna;
    ui::GridDBColumn* const coluna
        = cxGrid1DBBandedTableView1.GetColumnByFieldName(QString::fromLatin1(campo));
    m_colunasLinha.emplace_back(campo, coluna);
    return coluna;
}

// Ties the rules to the fields themselves, so a cell typed in the grid and one set by code take
// the same path. With Confere off the handlers do nothing, and cells can then be written without
// look-ups, messages or follow-up writes.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::defineEventosLinhas()
{
    db::MemoryDataset& d = RxMemoryData;
    campoLinha(d, "ProdutoPara")->OnValidate = [this](db::Field& f) {
        if (!Confere)
            return;
        const QString material = f.AsString().trimmed();
        // Emptying the cell is allowed, and the completion needs that: it clears ProdutoPara
        // itself when the material turns out to be unknown.
        if (material.isEmpty())
            return;
        // Just the form of the code is judged here, so "12A" is refused at once. Whether the
        // material exists and may be used is found out by rxmDataProdutoChange.
        const std::optional<double> codigo = codigoMaterial(material);
        if (!codigo)
            recusa(materialBloqueadoTexto(), QStringLiteral("Material"));
        aplicacaoDiretaMaterial(material);
    };
    campoLinha(d, "ProdutoPara")->OnChange = [this](db::Field&) {
        if (Confere)
            rxmDataProdutoChange();
    };
    campoLinha(d, "UnidadeMaterial")->OnValidate = [this](db::Field& f) {
        if (!Confere)
            return;
        // A line without a material asks with code 0 instead of stopping here.
        const double material = codigoMaterial(texto(RxMemoryData, "ProdutoPara")).value_or(0);
        // The preloaded conversions decide only for a load of the current generation that read
        // this material. In that case a missing unit is refused without asking the database.
        if (m_carga && m_carga->geracao == GeracaoCarga::Atual && m_carga->temMaterial(material)) {
            const QString unidade = f.AsString();
            if (unidade.isEmpty() || !m_carga->conversoes.procura(material, unidade))
                recusa(QStringLiteral("Unidade de Medida não cadastrada para este material!"),
                    QStringLiteral("Atenção"));
            return;
        }
        db::Query* const q = &consultaRepetida(QStringLiteral("unidade do material"),
            { "SELECT /*PRG 1766*/ CODIGO_MATERIAL FROM NORVA_MAT.CONVERSAO_UNIDADE",
                " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL",
                "   AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO" },
            { { "CODIGO_MATERIAL", material }, { "UNIDADE_MEDIDA_CONVERSAO", f.AsString() } });
        // Both paths refuse an empty unit, whereas an empty material, CFOP or tax situation passes
        // its check.
        q->Open();
        if (f.AsString().isEmpty() || q->IsEmpty())
            recusa(QStringLiteral("Unidade de Medida não cadastrada para este material!"),
                QStringLiteral("Atenção"));
    };
    // Derives both quantities from the document's quantity, and a null factor leaves them as they
    // are. A factor of 12 on 2.5 gives 30.000. Ties go to the even digit: 0.5 times 0.125 is
    // 0.0625 and is stored as 0.062.
    campoLinha(d, "FatorConversao")->OnChange = [this](db::Field& f) {
        if (!Confere || f.IsNull())
            return;
        editaLinha();
        // The quantity is read once: writing the purchase quantity leaves it as it is.
        const text::Decimal qtde = campoLinha(RxMemoryData, "ProdutoQtde")->AsDecimal();
        campoLinha(RxMemoryData, "QuantidadeCompra")->SetAsDecimal(qtde);
        campoLinha(RxMemoryData, "QuantidadeConvertida")
            ->SetAsDecimal((f.AsDecimal() * qtde).roundHalfEven(3));
        postaLinha();
    };
    campoLinha(d, "CfopPara")->OnValidate = [this](db::Field& f) {
        if (Confere)
            validaCfopPara(f.AsString());
    };
    campoLinha(d, "IcmsPara")->OnValidate = [this](db::Field& f) {
        if (!Confere)
            return;
        const QString situacao = f.AsString();
        if (situacao.isEmpty())
            return;
        // The row is kept under the situation code, so many lines with the same code need one
        // look-up.
        auto q = consultaReferencia("situacao icms", situacao, [&] {
            return NovaQuery(
                { "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA",
                    " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
                { { "CODIGO_SITUACAO_TRIBUTARIA", situacao } });
        });
        if (q->IsEmpty())
            recusa(QStringLiteral("ICMS inválido."), QStringLiteral("ICMS"));
    };
    campoLinha(d, "IpiPara")->OnValidate = [this](db::Field& f) {
        if (!Confere)
            return;
        const QString situacao = f.AsString();
        if (situacao.isEmpty())
            return;
        // Only situations registered for entries, with OPERACAO 'E', are accepted; a code that
        // exists just for other operations is refused.
        auto q = consultaReferencia("situacao ipi", situacao, [&] {
            return NovaQuery(
                { "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI",
                    " WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI AND OPERACAO = 'E'" },
                { { "CODIGO_SITUACAO_IPI", situacao } });
        });
        if (q->IsEmpty())
            recusa(QStringLiteral("IPI inválido."), QStringLiteral("IPI"));
    };
    campoLinha(d, "CofinsPara")->OnValidate = [this](db::Field& f) {
        if (Confere)
            validaCofinsPara(f.AsString());
    };
    // The rules are applied again after the cell has changed. Passing true allows a CT-e rate to
    // be zeroed when the new situation is not taxed.
    campoLinha(d, "IcmsPara")->OnChange = [this](db::Field&) {
        if (Confere)
            travaAliquotaIcms(true);
    };
    campoLinha(d, "IpiPara")->OnChange = [this](db::Field&) {
        if (Confere)
            travaAliquotaIpi(true);
    };
    campoLinha(d, "CofinsPara")->OnChange = [this](db::Field&) {
        if (Confere)
            travaAliquotaPisCofins(true);
    };
    // The raw value is passed on, because the check has to tell a null cell from a typed number.
    campoLinha(d, "NotaRemessa")->OnValidate = [this](db::Field& f) {
        if (Confere)
            validaNotaRemessa(f.Value());
    };
}

// ---- Material

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::mostraDistribuicao()
{
    const bool direta = campoLinha(RxMemoryData, "AplicacaoDireta")->AsInteger() == 1;
    if (direta) {
        // The dataset then shows only the cost rows of the line's material: for material 1027 the
        // filter reads "ProdutoPara = 1027".
        RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") + texto(RxMemoryData, "ProdutoPara"));
        RxMDistribuicaoCusto.SetFiltered(true);
    }
    gbDistribuicao.SetVisible(direta);
}

// Sets the line's direct-use flag from the material's registration, taking the preloaded flag
// first and the database otherwise. A material without a row counts as 0.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::aplicacaoDiretaMaterial(const QString& material)
{
    const double codigo = codigoMaterial(material).value_or(0);
    int direta = 0;
    if (const int* lote = daCarga(m_carga ? &m_carga->aplicacaoDireta : nullptr, codigo)) {
        direta = *lote;
    } else {
        db::Query* const q = &consultaRepetida(QStringLiteral("aplicacao direta"),
            { "SELECT /*PRG 1766*/ NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA FROM NORVA_MAT.MATERIAL",
                " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL" },
            { { "CODIGO_MATERIAL", codigo } });
        q->Open();
        direta = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger();
    }
    campoLinha(RxMemoryData, "AplicacaoDireta")->SetAsInteger(direta);
    // The clerk may mark a line as direct use but cannot unmark one whose material is registered
    // that way, so the column opens only for a flag of 0.
    colunaLinha("AplicacaoDireta")->SetEditing(direta == 0);
    mostraDistribuicao();
}

// Reports an unknown or blocked material in one of three ways. With vImportacaoMultiCTe set it
// throws the text; during a completion it shows the message and aborts; otherwise it shows the
// message and returns, which lets BuscaDadosMaterialItens go on with the next line.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::materialBloqueado(bool completando)
{
    if (vImportacaoMultiCTe)
        throw core::ModuleError(materialBloqueadoTexto());
    if (completando)
        recusa(materialBloqueadoTexto(), QStringLiteral("Material"));
    ui::application().MessageBox(
        materialBloqueadoTexto(), QStringLiteral("Material"), ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Completes the line after its material changed: name and units, then the conversion factor, the
// stock room and direct-use flag, and the sharing among linked orders. The steps write into the
// same row, so their order decides which value remains.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rxmDataProdutoChange()
{
    const QString material = texto(RxMemoryData, "ProdutoPara").trimmed();
    if (material.isEmpty())
        return;
    const double codigo = codigoMaterial(material).value_or(0);
    // The unit is compared exactly in the look-up, so "cx" has to become "CX" to match.
    const QString unidadeFornecedor = mapeamento::maiusculo(texto(RxMemoryData, "UnidadeMedida"));
    std::optional<DadosMaterialCarga> dados;
    if (const auto* lote = m_carga ? m_carga->dados.procura(codigo, unidadeFornecedor) : nullptr) {
        dados = *lote;
    } else {
        // UNIDADE_USO is the supplier's unit when the material has a conversion for it, and the
        // material's own unit otherwise. A document in CX therefore keeps CX if that conversion
        // exists; a material kept in UN without it gives UN. ROWNUM = 1 holds the inner select to
        // a single row, as a column expression requires.
        db::Query* const q = &consultaRepetida(QStringLiteral("dados do material"),
            { "SELECT /*PRG 1766*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA,",
                "       NVL((SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM NORVA_MAT.CONVERSAO_UNIDADE C, "
                "NORVA_MAT.UNIDADE_MEDIDA U",
                "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND U.CODIGO_UNIDADE_MEDIDA = "
                "C.UNIDADE_MEDIDA_CONVERSAO",
                "               AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_FORNECEDOR AND ROWNUM = 1),",
                "           M.CODIGO_UNIDADE_MEDIDA) UNIDADE_USO", "  FROM NORVA_MAT.V_MATERIAL M",
                " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'" },
            { { "UNIDADE_FORNECEDOR", unidadeFornecedor }, { "CODIGO_MATERIAL", codigo } });
        q->Open();
        if (!q->IsEmpty())
            dados = DadosMaterialCarga { texto(*q, "NOME"), texto(*q, "CODIGO_UNIDADE_MEDIDA"),
                texto(*q, "UNIDADE_USO") };
    }
    if (!dados) {
        // An unknown or blocked material leaves the cell, and the clerk is told why.
        campoLinha(RxMemoryData, "ProdutoPara")->Clear();
        campoLinha(RxMemoryData, "DescricaoProdutoPara")->Clear();
        // The cleared cells are posted before the refusal, which leaves this method through an
        // exception.
        postaLinha();
        materialBloqueado(true);
        return;
    }
    editaLinha();
    campoLinha(RxMemoryData, "DescricaoProdutoPara")->SetAsString(dados->nome);
    campoLinha(RxMemoryData, "UnidadeEstoque")->SetAsString(dados->unidade);
    campoLinha(RxMemoryData, "UnidadeMaterial")->SetAsString(dados->uso);
    const QString unidadeMaterial = texto(RxMemoryData, "UnidadeMaterial");
    // Writing the factor also sets off the quantity calculation bound to FatorConversao.
    if (!unidadeMaterial.isEmpty())
        AtualizaFatorConversao(material, unidadeMaterial);
    defineAlmoxarifadoAplicacao(material, false);
    rateioOrdensLinha();
    postaLinha();
    // The document's unit gives the factor again unless it is the unit just applied: the same
    // material and unit would write the same factor and quantities a second time.
    const QString unidadeDocumento = texto(RxMemoryData, "UnidadeMedida");
    // Suppose the document says PCT and the material, kept in UN, has no conversion for it. The
    // first call used UN; this one looks up PCT, finds no factor and leaves the cells as the first
    // call wrote them.
    if (unidadeMaterial.isEmpty()
        || mapeamento::maiusculo(unidadeDocumento) != mapeamento::maiusculo(unidadeMaterial))
        AtualizaFatorConversao(material, unidadeDocumento);
}

// Chooses the stock room and the direct-use flag for a material. Linked purchase orders are asked
// first, then the preloaded answers, then the material's own registration. soDaEmpresa restricts
// the stock room written to one that belongs to the current company.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::defineAlmoxarifadoAplicacao(
    const QString& material, bool soDaEmpresa)
{
    const double codigo = codigoMaterial(material).value_or(0);
    std::unique_ptr<db::Query> q;
    if (!Memo_OrdemCompra.isEmpty()) {
        // Has to come first: it sets ordemCompraDireta, which chooses between the two statements
        // and decides whether the company is bound.
        verificaOrdemCompraDireta();
        // The linked orders' keys, bound one by one.
        const QString em = chavesOrdens();
        q = NovaQuery();
        if (ordemCompraDireta) {
            q->SQL().Add(QStringLiteral("SELECT /*PRG 1766*/ NVL(I.CODIGO_ALMOXARIFADO, "
                                        "M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,"));
            // On a direct order the item's application type wins: 'A' gives 1 and 'E' gives 0.
            // Another type, or none, takes the flag of the material.
            q->SQL().Add(
                QStringLiteral("       DECODE(I.TIPO_APLICACAO, 'A', 1, 'E', 0, NVL(M.APLICACAO_DIRETA, 0)) "
                               "APLICACAO_DIRETA, A.CODIGO_EMPRESA"));
            q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.MATERIAL M, "
                                        "NORVA_MAT.ALMOXARIFADO A, NORVA_MAT.ORDEM_COMPRA O"));
            q->SQL().Add(QStringLiteral(
                " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
            q->SQL().Add(QStringLiteral("   AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND "
                                        "A.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
            q->SQL().Add(QStringLiteral("   AND O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND "
                                        "O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA"));
            q->SQL().Add(QStringLiteral("   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        } else {
            q->SQL().Add(QStringLiteral("SELECT /*PRG 1766*/ NVL(S.CODIGO_ALMOXARIFADO, "
                                        "M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,"));
            q->SQL().Add(QStringLiteral("       DECODE(S.TIPO, 2, 1, 0) APLICACAO_DIRETA, O.CODIGO_EMPRESA"));
            q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.SOLICITACAO_COMPRA S, "
                                        "NORVA_MAT.MATERIAL M, NORVA_MAT.ORDEM_COMPRA O"));
            // The outer join keeps order items that have no purchase request. Their S columns are
            // null, so the stock room falls to the material's and the direct-use flag to 0.
            q->SQL().Add(QStringLiteral(
                " WHERE S.ID_ITEM_COMPRA (+) = I.ID_ITEM_COMPRA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"));
            q->SQL().Add(QStringLiteral("   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
            q->SQL().Add(QStringLiteral("   AND O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND "
                                        "O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA"));
        }
        // The orders are compared as one text of year, slash and number, such as 2020/371, so the
        // entries of Memo_OrdemCompra have to be written in that form.
        q->SQL().Add(
            QStringLiteral("   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (") + em + ')');
        ligaOrdens(*q);
        q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(codigo);
        // Only the direct statement contains this parameter, so it is bound under the same
        // condition that added it.
        if (ordemCompraDireta)
            q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q->Open();
        // A material on none of the listed orders takes its own data.
        if (q->IsEmpty() && !ordemCompraDireta && !soDaEmpresa)
            q.reset();
    }
    // The answer: the orders' row, the build's, or the material's own look-up.
    bool vazio = true;
    QVariant almoxarifado(0.0);
    int direta = 0;
    QVariant empresa;
    // A row from the orders outranks the preload, which is asked only when q is null. An entry
    // that is there but empty means the look-up was made and found nothing, so vazio stays true
    // and no further query runs.
    if (const auto* lote = daCarga(m_carga && !q ? &m_carga->almoxarifado : nullptr, codigo)) {
        if (*lote) {
            vazio = false;
            almoxarifado = (*lote)->almoxarifado;
            direta = (*lote)->direta;
            empresa = (*lote)->empresa;
        }
    } else {
        db::Query* consulta = q.get();
        if (!consulta) {
            // The outer join returns the material even when its stock room is not found in the
            // view; the company is then null and counts as not being the current one.
            consulta = &consultaRepetida(QStringLiteral("almoxarifado do material"),
                { "SELECT /*PRG 1766*/ M.CODIGO_ALMOXARIFADO, NVL(M.APLICACAO_DIRETA, 0) APLICACAO_DIRETA,",
                    "       A.CODIGO_EMPRESA", "  FROM NORVA_MAT.MATERIAL M, norva_mat.v_almoxarifado A",
                    " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                    "   AND A.CODIGO_ALMOXARIFADO (+) = M.CODIGO_ALMOXARIFADO" },
                { { "CODIGO_MATERIAL", codigo } });
            consulta->Open();
        }
        if (!consulta->IsEmpty()) {
            vazio = false;
            almoxarifado = consulta->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value();
            direta = consulta->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger();
            empresa = consulta->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
        }
    }
    bool daEmpresa = !empresa.isNull() && empresa.toDouble() == CodigoEmpresa;
    if (Memo_OrdemCompra.isEmpty() && !vazio && !daEmpresa) {
        // The material's own stock room is another company's: the lowest one of the company (or
        // of no company) that stocks it.
        const QVariant padrao = RegrasItemEntrada::AlmoxarifadoPadrao(codigo, CodigoEmpresa);
        if (!padrao.isNull())
            almoxarifado = padrao;
        daEmpresa = true;
    }
    editaLinha();
    // With soDaEmpresa, a stock room of another company leaves the cell as it was. The direct-use
    // flag and the column's lock are updated in either case.
    if (!soDaEmpresa || daEmpresa)
        campoLinha(RxMemoryData, "CodigoAlmoxarifado")->SetValue(almoxarifado);
    campoLinha(RxMemoryData, "AplicacaoDireta")->SetAsInteger(direta);
    colunaLinha("AplicacaoDireta")->SetEditing(direta == 0);
}

// Builds the parameter list for an IN clause: three linked orders give ":ORDEM0, :ORDEM1,
// :ORDEM2". ligaOrdens fills the same names by the same index, so the two have to change together.
// An empty list would leave the clause without content, and the callers test Memo_OrdemCompra
// beforehand.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::chavesOrdens() const
{
    QStringList lista;
    for (int i = 0; i < Memo_OrdemCompra.size(); ++i)
        lista.append(QStringLiteral(":ORDEM%1").arg(i));
    return lista.join(QStringLiteral(", "));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaOrdens(db::Query& q) const
{
    for (int i = 0; i < Memo_OrdemCompra.size(); ++i)
        q.ParamByName(QStringLiteral("ORDEM%1").arg(i))->SetAsString(Memo_OrdemCompra.at(i));
}

// The flag is reset before anything else, so with no linked order the answer is "not direct",
// whatever an earlier call had found.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaOrdemCompraDireta()
{
    ordemCompraDireta = false;
    if (Memo_OrdemCompra.isEmpty())
        return;
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG 1766*/ NVL(DIRETA, 0) DIRETA FROM NORVA_MAT.ORDEM_COMPRA"));
    q->SQL().Add(QStringLiteral(" WHERE ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA IN (") + chavesOrdens()
        + QLatin1Char(')'));
    ligaOrdens(*q);
    q->Open();
    ordemCompraDireta = !q->IsEmpty() && q->FieldByName(QStringLiteral("DIRETA"))->AsInteger() == 1;
}

// Writes the factor that converts the given unit for a material, and does nothing when there is
// none. A successful write goes on to recalculate the quantities through the field's OnChange.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaFatorConversao(
    const QString& CodigoMaterial, const QString& UnidadeDANFE)
{
    const double material = codigoMaterial(CodigoMaterial).value_or(0);
    const QString unidade = mapeamento::maiusculo(UnidadeDANFE);
    // Each material has its own factors: one prepared statement serves them all, and while the
    // lines are resolved or saved the factor found for a material and unit is kept.
    const auto busca = [&]() -> std::optional<QVariant> {
        // For a material read by the preload its factors are the complete answer: a unit missing
        // there means no factor, and the database is not asked.
        if (m_carga && m_carga->temMaterial(material)) {
            const QVariant* f = m_carga->fatores.procura(material, unidade);
            return f ? std::optional<QVariant>(*f) : std::nullopt;
        }
        db::Query& q = consultaRepetida(QStringLiteral("fator de conversao"),
            { "SELECT /*PRG 1766*/ FATOR_CONVERSAO FROM NORVA_MAT.V_CONVERSAO_UNIDADE",
                " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL",
                "   AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO" },
            { { "CODIGO_MATERIAL", material }, { "UNIDADE_MEDIDA_CONVERSAO", unidade } });
        q.Open();
        if (q.IsEmpty())
            return std::nullopt;
        return q.FieldByName(QStringLiteral("FATOR_CONVERSAO"))->Value();
    };
    std::optional<QVariant> fator;
    // The build's factors of a material it read need no keeping of their own.
    if (m_referenciasUmaVez && !(m_carga && m_carga->temMaterial(material))) {
        // The unit in the key is already in upper case, so "cx" and "CX" share one entry.
        const auto chave = std::make_pair(material, unidade);
        auto it = m_fatoresConversao.find(chave);
        // A pair without a factor is kept too, as an empty answer, so it is looked up once however
        // many lines repeat it.
        if (it == m_fatoresConversao.end())
            it = m_fatoresConversao.emplace(chave, busca()).first;
        fator = it->second;
    } else {
        fator = busca();
    }
    if (!fator)
        return;
    editaLinha();
    campoLinha(RxMemoryData, "FatorConversao")->SetValue(*fator);
    postaLinha();
}

// Checks and completes the material of the whole document, line by line. It starts only when the
// current line has a material, and lines without one are passed over.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BuscaDadosMaterialItens()
{
    if (RxMemoryData.IsEmpty() || texto(RxMemoryData, "ProdutoPara").isEmpty())
        return;
    // The open edit is closed here, before the walk moves to other rows.
    postaLinha();
    // A named object, so it lives until the method ends and also covers the return to the
    // bookmarked row.
    const mapeamento::RolagemSuspensa rolagem(RxMemoryData);
    const db::Bookmark atual = RxMemoryData.GetBookmark();
    // An identifier of 0 switches the occurrence condition off in the query below. With identifier
    // 88, a material passes only if one of its products is on occurrence 88.
    const double boletim = solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty()
        ? RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat()
        : 0;
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) {
        const QString material = texto(RxMemoryData, "ProdutoPara");
        if (material.isEmpty())
            continue;
        auto q = NovaQuery({ "SELECT /*PRG 1766*/ M.NOME FROM NORVA_MAT.V_MATERIAL M",
                               " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'",
                               "   AND (:ID_BOLETIM <= 0 OR EXISTS (SELECT 1",
                               "          FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B, NORVA_VEN.PRODUTO P",
                               "         WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM",
                               "           AND P.SEQUENCIAL_PRODUTO = B.SEQUENCIAL_PRODUTO",
                               "           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL))" },
            { { "CODIGO_MATERIAL", codigoMaterial(material).value_or(0) }, { "ID_BOLETIM", boletim } });
        q->Open();
        if (q->IsEmpty()) {
            // This form of the call shows the message and returns, so the line can be cleared and
            // the walk goes on. With vImportacaoMultiCTe set it throws instead, and the line keeps
            // its cells.
            materialBloqueado(false);
            editaLinha();
            campoLinha(RxMemoryData, "ProdutoPara")->Clear();
            campoLinha(RxMemoryData, "DescricaoProdutoPara")->Clear();
            postaLinha();
            continue;
        }
        editaLinha();
        campoLinha(RxMemoryData, "DescricaoProdutoPara")->SetAsString(texto(*q, "NOME"));
        // Passing true keeps a stock room of another company out of the cell during this mass
        // update.
        defineAlmoxarifadoAplicacao(material, true);
        rateioOrdensLinha();
        postaLinha();
        AtualizaFatorConversao(material, texto(RxMemoryData, "UnidadeMedida"));
    }
    RxMemoryData.GotoBookmark(atual);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(
    const QString& valor)
{
    if (!valor.isEmpty())
        BuscaDadosMaterialItens();
    editaLinha();
    campoLinha(RxMemoryData, "ProdutoPara")->SetAsString(valor);
}

// ---- CFOP

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineRegraCFOP()
{
    // The prefix is reset on each call, but the early return leaves ExisteRegraNFE and
    // SQLRegraCFOPNFE as an earlier line set them. validaCfopPara tells the two cases apart by a
    // prefix of 0.
    m_prefixoRegraNFE = 0;
    if (tipoDocumentoXML() != QLatin1String("NFe") || RxMemoryData.IsEmpty())
        return;
    const int prefixo = mapeamento::PrefixoNaturezaEntrada(texto(RxMemoryData, "CfopDe"));
    // Prefix 0 means the document's CFOP gives no rule; the search text chosen below is then the
    // empty one.
    ExisteRegraNFE = prefixo != 0;
    m_prefixoRegraNFE = prefixo;
    SQLRegraCFOPNFE = pesquisaNaturezasDoPrefixo(prefixo);
}

// Collects the facts about the document and the line, lets ErroDirecaoCFOP judge them and throws
// the text it returns; an empty text means there is no objection.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaCFOPParaOperacao()
{
    mapeamento::OperacaoCFOP op;
    op.nfe = tipoDocumentoXML() == QLatin1String("NFe");
    op.cfopDe = texto(RxMemoryData, "CfopDe");
    // States matter only for documents that are not an NF-e, so an NF-e is spared the look-up of
    // the category's exemption.
    if (!op.nfe) {
        op.excecaoUF = excecaoEstadoCategoria(vPermiteTrasporteInterestadual, UfDestinatario,
            ConverteTextoNumero(edt_CategoriaEntrada.Text(), 0));
        op.mesmaUF = UF == UfDestinatario;
    }
    const QString erro = mapeamento::ErroDirecaoCFOP(op, texto(RxMemoryData, "CfopPara"), nNF);
    if (!erro.isEmpty())
        throw core::ModuleError(erro);
}

// Accepts an entry nature in one of two ways. Under an NF-e rule its code must start with the
// rule's prefix; without a rule the category must be exempt for the recipient's state, or the
// nature's type must equal tipoNaturezaEntrada. An empty value passes, though the CFOP rule has
// been refreshed by then.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaCfopPara(const QString& valor)
{
    DefineRegraCFOP();
    bool permitido = false;
    if (!valor.isEmpty()) {
        auto n = consultaReferencia("natureza", valor, [&] {
            return NovaQuery(
                { "SELECT /*PRG 1766*/ CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA FROM "
                  "NORVA_MAT.NATUREZA_OPERACAO",
                    " WHERE OPERACAO = 'E' AND CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO" },
                { { "CODIGO_NATUREZA_OPERACAO", ConverteTextoNumero(valor, -1) } });
        });
        if (!n->IsEmpty() && ExisteRegraNFE) {
            // The prefix the rule was just set from, unless the rule was kept from an earlier line.
            const int prefixo = m_prefixoRegraNFE != 0
                ? m_prefixoRegraNFE
                : mapeamento::PrefixoNaturezaEntrada(texto(RxMemoryData, "CfopDe"));
            // Prefix 1 becomes the character '1', so "1102" is allowed and "2102" is not.
            permitido = valor.trimmed().startsWith(QChar(u'0' + prefixo));
        } else if (!n->IsEmpty()) {
            // The exemption is tested first; when it holds, the states of supplier and company
            // need not be compared.
            permitido = excecaoEstadoCategoria(vPermiteTrasporteInterestadual, UfDestinatario,
                            ConverteTextoNumero(edt_CategoriaEntrada.Text(), 0))
                || texto(*n, "TIPO_NATUREZA") == tipoNaturezaEntrada();
        }
    }
    if (permitido || valor.isEmpty())
        return;
    // If this finds an error of direction, its more precise text is thrown and the general warning
    // below is not shown.
    ValidaCFOPParaOperacao();
    ui::MessageDlg(QStringLiteral("CFOP Inválido, ou não cadastrado!"), ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

// Gives "DE" when supplier and company are in the same state and "FE" when they are not: SP with
// SP gives DE, SP with MG gives FE. A missing row counts as an empty state, so one missing side
// gives FE. The answer is kept while m_referenciasUmaVez is set.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::tipoNaturezaEntrada()
{
    if (m_referenciasUmaVez && m_tipoNaturezaEntrada)
        return *m_tipoNaturezaEntrada;
    auto f = consultaReferencia("fornecedor por cnpj", CNPJEmitente, [&] {
        return NovaQuery(
            { "SELECT /*PRG 1766*/ CODIGO_FORNECEDOR, UF FROM NORVA_MAT.FORNECEDOR WHERE CGC = :CGC" },
            { { "CGC", CNPJEmitente } });
    });
    auto e = consultaReferencia("uf da empresa", CodigoEmpresa, QString(), [&] {
        return NovaQuery({ "SELECT UF FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", CodigoEmpresa } });
    });
    const QString ufFornecedor = f->IsEmpty() ? QString() : texto(*f, "UF");
    const QString ufEmpresa = e->IsEmpty() ? QString() : texto(*e, "UF");
    QString tipo = ufFornecedor == ufEmpresa ? QStringLiteral("DE") : QStringLiteral("FE");
    if (m_referenciasUmaVez)
        m_tipoNaturezaEntrada = tipo;
    return tipo;
}

// ---- Tax situations and their rates

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::naoCumulativo()
{
    // Read on first use and then kept by the form. A company without a row or without an incidence
    // counts as non-cumulative, because both cases are taken as 1.
    if (!m_naoCumulativo) {
        auto q = NovaQuery({ "SELECT /*PRG 1766*/ NVL(INCIDENCIA_TRIB_PIS_COFINS, 1) INCIDENCIA",
                               "  FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", CodigoEmpresa } });
        q->Open();
        m_naoCumulativo = q->IsEmpty() || q->FieldByName(QStringLiteral("INCIDENCIA"))->AsInteger() == 1;
    }
    return *m_naoCumulativo;
}

// Has two levels of "nothing". An empty result means the situation does not exist for entries, and
// the caller refuses it; an empty rate inside a result means the situation is taxed but has no
// rate registered.
std::optional<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AliquotasPisCofins>
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::aliquotasPisCofins(const QString& valor)
{
    const auto le = [&]() -> std::optional<AliquotasPisCofins> {
        auto q = consultaReferencia("situacao pis/cofins", valor, [&] {
            return NovaQuery(
                { "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, "
                  "ALIQ_PIS_CUMULATIVO,",
                    "       ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_COFINS_CUMULATIVO",
                    "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                    " WHERE OPERACAO = 'E' AND CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS" },
                { { "CODIGO_SITUACAO_PIS_COFINS", valor } });
        });
        if (q->IsEmpty())
            return std::nullopt;
        const bool tributada = texto(*q, "CODIGO_TIPO_TRIBUTACAO") == QLatin1String("1");
        // The company's regime picks the rate; the other regime's stands in when it is not set.
        const bool regimeNaoCumulativo = naoCumulativo();
        // For a non-cumulative company whose own rate is null, a cumulative rate of 0.65 is used.
        // PIS and Cofins are settled separately, so one may come from the company's regime and the
        // other from the opposite one.
        const auto aliquota
            = [&](const char* naoCumulativa, const char* cumulativa) -> std::optional<text::Decimal> {
            const db::Field* regime = mapeamento::campo(*q, regimeNaoCumulativo ? naoCumulativa : cumulativa);
            const db::Field* outra = mapeamento::campo(*q, regimeNaoCumulativo ? cumulativa : naoCumulativa);
            if (!regime->IsNull())
                return regime->AsDecimal();
            if (!outra->IsNull())
                return outra->AsDecimal();
            // A taxed situation without a registered rate gives no answer, which leaves the rate
            // of the line standing. An untaxed one gives zero, which replaces it.
            if (tributada)
                return std::nullopt;
            return text::Decimal();
        };
        return AliquotasPisCofins { aliquota("ALIQ_PIS_NAO_CUMULATIVO", "ALIQ_PIS_CUMULATIVO"),
            aliquota("ALIQ_COFINS_NAO_CUMULATIVO", "ALIQ_COFINS_CUMULATIVO") };
    };
    // The rates of a situation are read once while its row is kept.
    if (!m_referenciasUmaVez)
        return le();
    // A situation that was found is answered from here afterwards; one without a row stays empty
    // and goes through the look-up again.
    std::optional<AliquotasPisCofins>& conhecida = m_aliquotasPisCofins[valor];
    if (!conhecida)
        conhecida = le();
    return conhecida;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaCofinsPara(const QString& valor)
{
    // An empty situation has no row: it sets no rate.
    if (valor.isEmpty())
        return;
    const std::optional<AliquotasPisCofins> lidas = aliquotasPisCofins(valor);
    if (!lidas)
        recusa(QStringLiteral("PIS/Cofins inválido."), QStringLiteral("PIS/Cofins"));
    const AliquotasPisCofins& aliquotas = *lidas;
    thread_local mapeamento::CamposFixos<7> camposContribuicao({ "ProdutoValorLiquido", "AliquotaPis",
        "BaseCalculoPIS", "ValorPIS", "AliquotaCofins", "BaseCalculoCofins", "ValorCofins" });
    // The positions carry meaning: 0 is the net value, 1 to 3 are rate, base and value of PIS, and
    // 4 to 6 the same for Cofins. aplica reaches base and value as offsets from the rate, so the
    // list of names cannot be reordered freely.
    const std::array<db::Field*, 7>& f = camposContribuicao.de(RxMemoryData);
    // A rate set here gives its value again from the base, so that rate and value agree. The base
    // is read again only where the net value was written into it.
    const auto aplica = [&](const std::optional<text::Decimal>& taxa, std::size_t primeiro) {
        // No registered rate: rate, base and value of the line all stay as they are.
        if (!taxa)
            return;
        f[primeiro]->SetAsDecimal(*taxa);
        db::Field* base = f[primeiro + 1];
        text::Decimal valorBase = base->AsDecimal();
        // A positive rate on an empty base takes the line's net value as base: net 200, base 0 and
        // rate 7.6 give a base of 200. A rate of 0 leaves the base at 0, and a base that is
        // already filled is kept.
        if (*taxa > text::Decimal() && valorBase == text::Decimal()) {
            base->SetAsDecimal(f[0]->AsDecimal());
            valorBase = base->AsDecimal();
        }
        f[primeiro + 2]->SetAsDecimal(mapeamento::ValorContribuicao(valorBase, *taxa));
    };
    aplica(aliquotas.pis, 1);
    aplica(aliquotas.cofins, 4);
}

namespace {

// The tax type of a situation in its table; empty when there is none (an empty situation has none).
QString tipoTributacao(const char* sql, const QString& situacao)
{
    if (situacao.isEmpty())
        return {};
    auto q = NovaQuery();
    // The statement handed in has to name its parameter :SITUACAO and return
    // CODIGO_TIPO_TRIBUTACAO, as both names are fixed below.
    q->SQL().Add(QString::fromLatin1(sql));
    q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsString();
}

} // namespace

// Decides whether the clerk may edit a rate column. Outside a CT-e it is locked and the rate is
// kept. On a CT-e it opens for a situation of tax type "1", unless taxes are set automatically.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::travaAliquota(
    const char* aliquota, const char* situacao, const char* sql, bool zera)
{
    ui::GridDBColumn* coluna = colunaLinha(aliquota);
    if (tipoDocumentoXML() != QLatin1String("CTe")) {
        coluna->SetEditing(false);
        return;
    }
    const bool livre = tipoTributacao(sql, texto(RxMemoryData, situacao)) == QLatin1String("1");
    // Reached by CT-e lines alone, so an NF-e keeps the rate of its document even when zera is
    // true.
    if (!livre && zera)
        campoLinha(RxMemoryData, aliquota)->SetAsFloat(0);
    coluna->SetEditing(livre && !vImpostoEntradaAutomatico);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::travaAliquotaIcms(bool zera)
{
    travaAliquota("AliquotaIcms", "IcmsPara",
        "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA "
        "WHERE CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO",
        zera);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::travaAliquotaIpi(bool zera)
{
    travaAliquota("AliquotaIPI", "IpiPara",
        "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI "
        "WHERE CODIGO_SITUACAO_IPI = :SITUACAO AND OPERACAO = 'E'",
        zera);
}

// One PIS/Cofins situation governs two rate columns, so both are zeroed and locked together here
// instead of through travaAliquota.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::travaAliquotaPisCofins(bool zera)
{
    bool livre = false;
    if (tipoDocumentoXML() == QLatin1String("CTe")) {
        livre
            = tipoTributacao(
                  "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                  "WHERE CODIGO_SITUACAO_PIS_COFINS = :SITUACAO AND ROWNUM = 1",
                  texto(RxMemoryData, "CofinsPara"))
            == QLatin1String("1");
        if (!livre && zera) {
            campoLinha(RxMemoryData, "AliquotaCofins")->SetAsFloat(0);
            campoLinha(RxMemoryData, "AliquotaPis")->SetAsFloat(0);
        }
    }
    // permiteAlterarAliqPISCOFINS opens both columns by itself, whatever the document type, the
    // situation or the automatic taxes say.
    livre = (livre && !vImpostoEntradaAutomatico) || permiteAlterarAliqPISCOFINS;
    for (const char* campo : { "AliquotaPis", "AliquotaCofins" })
        colunaLinha(campo)->SetEditing(livre);
}

// ---- Remittance invoice and ICMS reduction

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaNotaRemessa(const QVariant& valor)
{
    // The check does more than accept or refuse: it stores the key of the matching invoice in
    // SequencialNotaSaida. An emptied cell passes and clears that key, so number and key stay in
    // step.
    db::Field* sequencial = campoLinha(RxMemoryData, "SequencialNotaSaida");
    if (valor.isNull() || valor.toString().trimmed().isEmpty()) {
        sequencial->Clear();
        return;
    }
    const std::optional<double> material = codigoMaterial(texto(RxMemoryData, "ProdutoPara"));
    std::unique_ptr<db::Query> q;
    // A line without a material matches no remittance invoice.
    if (material) {
        // The invoice must have situation 'I' and a category marked for storage remittance, its
        // customer must be the same entity as the supplier, and one of its products must belong to
        // the line's material.
        q = NovaQuery(
            { "SELECT /*PRG 1766*/ S.SEQUENCIAL_NOTA_SAIDA",
                "  FROM NORVA_MAT.NOTA_SAIDA S, NORVA_VEN.CATEGORIA_PEDIDO CP, NORVA_FIN.CLIENTE C,",
                "       NORVA_MAT.FORNECEDOR F", " WHERE S.SITUACAO = 'I' AND S.NOTA_SAIDA = :NOTA_SAIDA",
                "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO",
                "   AND CP.REMESSA_ARMAZENAGEM = 1",
                "   AND C.CODIGO_CLIENTE = S.CODIGO_CLIENTE AND C.ID_ENTIDADE = F.ID_ENTIDADE",
                "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                "   AND EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I, NORVA_VEN.PRODUTO P",
                "                WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
                "                  AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                "                  AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)" },
            { { "NOTA_SAIDA", ConverteTextoNumero(valor.toString(), -1) },
                { "CODIGO_FORNECEDOR", codigo_fornecedor }, { "CODIGO_MATERIAL", *material } });
        q->Open();
    }
    if (!q || q->IsEmpty()) {
        // Cleared before the refusal, which throws, so the line does not hold on to the key of an
        // invoice accepted earlier.
        sequencial->Clear();
        recusa(QStringLiteral("Nota Remessa inválido ou não localizada."), QStringLiteral("Nota Remessa"));
    }
    sequencial->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(
    const QVariant& valor)
{
    // A reduction is allowed only with ICMS "020" or "070"; a blank one passes with any situation.
    // On a refusal with vImportacaoMultiCTe the line is not touched, while the clerk gets the cell
    // cleared and the focus moved to the ICMS cell, where the cause lies.
    const QString icms = texto(RxMemoryData, "IcmsPara");
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty() && icms != QLatin1String("020")
        && icms != QLatin1String("070")) {
        const QString erro = QStringLiteral(
            "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");
        if (vImportacaoMultiCTe)
            throw core::ModuleError(erro);
        ui::MessageDlg(erro, ui::mtError, ui::mbOK);
        editaLinha();
        campoLinha(RxMemoryData, "ReducaoIcms")->Clear();
        cxGrid1DBBandedTableView1.SetFocusedColumn(
            cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("IcmsPara")));
        throw ui::Abort();
    }
    editaLinha();
    campoLinha(RxMemoryData, "ReducaoIcms")->SetValue(valor);
}

// ---- Search buttons, F3 and the rules viewer

namespace {

// Describes one searchable column. tipo is the number PesquisaPorTipo expects, and imposto marks
// the columns whose search is barred while taxes are set automatically.
struct BotaoLinha {
    const char* campo;
    int tipo;
    bool imposto;
};

// Drives both the creation of the buttons and what a click does, so a new searchable column starts
// with a row here. The types 0, 1, 5 and 7 have steps of their own in BotaoPesquisaLinha.
const BotaoLinha kBotoesLinha[] = { { "ProdutoPara", 0, false }, { "CfopPara", 1, true },
    { "IcmsPara", 2, true }, { "IpiPara", 3, true }, { "CofinsPara", 4, true }, { "NotaRemessa", 10, false },
    { "UnidadeMaterial", 7, false }, { "CodigoAlmoxarifado", 5, false } };

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaEditoresLinhas()
{
    for (const BotaoLinha& b : kBotoesLinha) {
        const QString campo = QString::fromLatin1(b.campo);
        auto editor = std::make_unique<ui::ButtonEditProperties>();
        // The field name is captured by value, because the handler runs long after the loop
        // variable is gone.
        editor->OnButtonClick = [this, campo](ui::Component*, int) { BotaoPesquisaLinha(campo); };
        cxGrid1DBBandedTableView1.GetColumnByFieldName(campo)->SetProperties(editor.get());
        // The column received a plain pointer and m_editoresLinhas becomes the owner. Moving the
        // unique_ptr does not change the object's address, but dropping the entry while the grid
        // is in use would leave the column without its editor.
        m_editoresLinhas[campo] = std::move(editor);
    }
    cxGrid1DBBandedTableView1.OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        cxGrid1DBBandedTableView1EditKeyDown(s, k, sh);
    };
}

// Runs the search that belongs to a column and puts the choice into the line. An unknown field, an
// empty document or a cancelled search changes no cell. The write passes through the field's
// checks, so a chosen value can still be refused.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BotaoPesquisaLinha(const QString& campo)
{
    const auto b = std::find_if(std::begin(kBotoesLinha), std::end(kBotoesLinha),
        [&campo](const BotaoLinha& x) { return campo == QLatin1String(x.campo); });
    if (b == std::end(kBotoesLinha) || RxMemoryData.IsEmpty())
        return;
    if (b->imposto && vImpostoEntradaAutomatico)
        throw ui::Abort();
    // The CFOP search depends on the rule of the current line, which has to be refreshed before
    // the window opens.
    if (b->tipo == 1)
        DefineRegraCFOP();
    const QString escolha = PesquisaPorTipo(b->tipo);
    if (escolha.isEmpty())
        return;
    editaLinha();
    campoLinha(RxMemoryData, b->campo)->SetAsString(escolha);
    if (b->tipo == 0) {
        aplicacaoDiretaMaterial(escolha);
        // A material not registered for direct use still becomes direct when one of the linked
        // orders of this supplier comes from a request of type 2 for it. The order table and the
        // list of keys must both be filled, as the IN clause needs at least one key.
        if (campoLinha(RxMemoryData, "AplicacaoDireta")->AsInteger() == 0 && !RxMemoryOrdemCompra.IsEmpty()
            && !Memo_OrdemCompra.isEmpty()) {
            auto q = NovaQuery();
            q->SQL().Add(QStringLiteral(
                "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.ORDEM_COMPRA O, NORVA_MAT.SOLICITACAO_COMPRA S"));
            q->SQL().Add(QStringLiteral(" WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
            q->SQL().Add(QStringLiteral(
                "   AND S.ANO_PROCESSO = O.ANO_PROCESSO AND S.NUMERO_PROCESSO = O.NUMERO_PROCESSO"));
            q->SQL().Add(QStringLiteral("   AND S.TIPO = 2 AND S.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
            q->SQL().Add(QStringLiteral("   AND O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA IN (")
                + chavesOrdens() + ')');
            ligaOrdens(*q);
            q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codFornec);
            q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(ConverteTextoNumero(escolha, 0));
            q->Open();
            if (!q->IsEmpty())
                campoLinha(RxMemoryData, "AplicacaoDireta")->SetAsInteger(1);
        }
        // Sharing and panel come last because the query above may just have changed the direct-use
        // flag. This branch returns without reaching the post at the end.
        rateioOrdensLinha();
        mostraDistribuicao();
        return;
    }
    // A newly chosen unit brings its own factor, and through it new quantities; without a material
    // there is nothing to convert.
    if (b->tipo == 7 && !texto(RxMemoryData, "ProdutoPara").isEmpty()
        && !texto(RxMemoryData, "UnidadeMaterial").isEmpty())
        AtualizaFatorConversao(texto(RxMemoryData, "ProdutoPara"), texto(RxMemoryData, "UnidadeMaterial"));
    // The choice of a stock room is the one that leaves the row in edit at this point.
    if (b->tipo != 5)
        postaLinha();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1EditKeyDown(
    ui::Component*, ui::Word& Key, ui::ShiftState)
{
    // F3 stands in for the button on NF-e lines alone, and not while taxes are set automatically.
    if (Key != ui::VK_F3 || tipoDocumentoXML() != QLatin1String("NFe") || vImpostoEntradaAutomatico)
        return;
    const ui::GridDBColumn* coluna = cxGrid1DBBandedTableView1.FocusedColumn();
    if (coluna && m_editoresLinhas.count(coluna->FieldName()) != 0) {
        // The key is marked as used before the search opens, so the grid does not handle it again
        // afterwards.
        Key = 0;
        BotaoPesquisaLinha(coluna->FieldName());
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(ui::Component*)
{
    if (!RxMemoryData.Active() || RxMemoryData.IsEmpty())
        return;
    // Passes the identifiers of the ICMS, IPI and PIS/Cofins rules stored in the current line, so
    // the viewer shows what applied to that line.
    m_regrasImposto->ChamaTela(campoLinha(RxMemoryData, "id_parametro_imp_ent_ICMS")->AsFloat(),
        campoLinha(RxMemoryData, "id_parametro_imp_ent_IPI")->AsFloat(),
        campoLinha(RxMemoryData, "id_parametro_imp_ent_PISCOFINS")->AsFloat());
}

// ---- Checks of the save

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaAlmoxarifadoMaterial(
    double almoxarifado, double material)
{
    // The save has asked for its items' pairs at once; a pair it did not is asked for alone.
    const std::pair chave { almoxarifado, material };
    // Allowed and forbidden pairs are both kept, which is why finding an entry is not yet a
    // permission. conheceEstoques has to leave an entry for the pair it is given, since the result
    // is read right after the second search.
    auto conhecido = m_estoquesPermitidos.find(chave);
    if (conhecido == m_estoquesPermitidos.end()) {
        conheceEstoques({ chave });
        conhecido = m_estoquesPermitidos.find(chave);
    }
    if (conhecido->second)
        return true;
    // Fifteen significant digits print codes in full: 1027 appears as "1027", and a code of up to
    // fifteen digits is not turned into exponent form.
    const QString erro = QStringLiteral("ATENÇÃO: O almoxarifado ") + QString::number(almoxarifado, 'g', 15)
        + QStringLiteral(" não está permitido para o material/produto ") + QString::number(material, 'g', 15)
        + QStringLiteral(
            "!\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    // With vImportacaoMultiCTe the refusal is an exception; otherwise the clerk sees the message
    // and the caller has to act on the false that is returned.
    if (vImportacaoMultiCTe)
        throw core::ModuleError(erro);
    ui::MessageDlg(erro, ui::mtInformation, ui::mbOK);
    return false;
}

// The unit is put in upper case both for the kept row and for the query, so "cx" and "CX" are
// checked once. A unit that is not registered raises a ModuleError in interactive use too, without
// a dialog from here.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaUnidadeMedida(const QString& unidade_medida)
{
    auto q = consultaReferencia(QStringLiteral("unidade ") + unidade_medida.toUpper(), [&] {
        return NovaQuery({ "SELECT /*PRG 1766*/ codigo_unidade_medida FROM NORVA_MAT.UNIDADE_MEDIDA",
                             " WHERE codigo_unidade_medida = :codigo_unidade_medida" },
            { { "codigo_unidade_medida", unidade_medida.toUpper() } });
    });
    if (q->IsEmpty())
        throw core::ModuleError(
            QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"));
}
