/*
 * Reads an entry category by its bound key and turns the row into plain structs, so that callers
 * work with members instead of columns. The two flag readers look at the row through Linha, which
 * gives 0, empty or null for whatever is missing; the name reader checks the row itself and adds
 * the permission condition. That condition is one shared text, also handed out for category lists,
 * so a list and a name lookup agree on what the user may use. Each reader opens its own query and
 * keeps nothing between calls.
 */
#include "purchase/invoices/rules/NotaEntradaCategoria.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"

namespace {

// Active categories, of no user permission or listing the session's user.
const char* const kCategoriaPermitida
    = "   AND C.ATIVA = 1"
      "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM "
      "NORVA_MAT.CATEGORIA_ENTRADA_USUARIO U"
      " WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA AND U.USUARIO = USER))";

// The columns of the first row; 0, empty or null for a column the row lacks or when there is none.
class Linha {
public:
    // Whether there is a row is taken once, here, so the query must already be open when the Linha
    // is built.
    explicit Linha(const db::Query& q)
        : m_q(q)
        , m_existe(!q.IsEmpty())
    {
    }

    // Lets a caller tell a missing category from one whose flags are all 0.
    bool existe() const { return m_existe; }
    // A name that FindField does not find gives 0 without an error, so a misspelt column shows
    // only as a flag that is never set.
    int n(const char* nome) const
    {
        const db::Field* f = campo(nome);
        return f ? f->AsInteger() : 0;
    }
    QString t(const char* nome) const
    {
        const db::Field* f = campo(nome);
        return f ? f->AsString() : QString();
    }
    // Keeps null apart from 0, which n() cannot do.
    QVariant v(const char* nome) const
    {
        const db::Field* f = campo(nome);
        return f ? f->Value() : QVariant();
    }

private:
    // Without a row no field is looked up at all, so the three readers need only the one pointer
    // check for both cases.
    const db::Field* campo(const char* nome) const
    {
        return m_existe ? m_q.FindField(QString::fromLatin1(nome)) : nullptr;
    }

    // Held by reference and not owned: the query must outlive the Linha.
    const db::Query& m_q;
    bool m_existe;
};

} // namespace

// No permission condition here: an inactive category, or one barred to the user, is read like any
// other.
CategoriaNotaEntrada LeitorCategoriaNota::le(const QVariant& sequencial)
{
    // The (+) is an outer join: a category without a document model still gives its row, with the
    // M columns null. A plain join would drop the row, and the category would read as not
    // existing. For example, DEVOLUCAO 1 with no model gives existe true, devolucao 1 and a null
    // codigoModelo.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ C.DEVOLUCAO, C.EXIGE_ORDEM_COMPRA_ANIMAIS, C.IMPRIME_NOTA_DEVOLUCAO,",
            "       C.NOTA_TRANSFERENCIA_ICMS, C.NFE_ESTORNO, C.SERVICOS, C.FRETE, C.ESTOQUE, "
            "C.LIVRO_FISCAL,",
            "       C.CONTA_DEBITO, C.INCLUIR_ESC_PIS_COFINS, C.SOLICITA_NUMERO_RECEPCAO, "
            "C.EFD_REGISTROC100,",
            "       C.OBRIGATORIO_TITULO_PAGAR, C.REALIZAR_APONTAMENTO_RET_REM, C.UTILIZA_QUANTIDADE_CAIXA,",
            "       C.NFE_PRODUTOR_RURAL, C.INFORMAR_QTDE_AUX_MOV_ESTOQUE, C.VALIDA_COMISSAO, "
            "C.VALIDA_COMISSAO_COMPRA,",
            "       C.VALIDA_FECHAMENTO_FRETE_COMPRA, C.SOLICITAR_BOLETIM_OCORRENCIA, "
            "C.EXIGE_ORDEM_ABASTECIMENTO,",
            "       C.CONTRATO_DESPESA, C.OBRIGATORIO_ORDEM_COMPRA, C.INFORMAR_EQUIPAMENTO_ITEM, "
            "C.UTILIZA_INVOICE,",
            "       C.RELACIONAR_DOCUMENTOS, C.REGISTRO_88_GRF, C.IMPORTACAO, C.PORTARIA_CAT108_2013,",
            "       C.CREDITO_ICMS_ATIVO_PERMANENTE, C.CREDITO_CIAP, C.EXIGE_OS_MNT_APLICACAO_DIRETA,",
            "       C.POSSUI_RECEPCAO_FISICA, C.POSSUI_RECEPCAO_MATERIAL, C.ID_MODELO_DOCUMENTO_EFD,",
            "       M.CODIGO CODIGO_MODELO, M.DESCRICAO DESCRICAO_MODELO, M.SERIE_PADRAO, M.FORMATO_SERIE",
            "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_FIS.MODELO_DOCUMENTO_EFD M",
            " WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = C.ID_MODELO_DOCUMENTO_EFD",
            "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", sequencial } });
    q->Open();
    const Linha l(*q);
    CategoriaNotaEntrada c;
    c.existe = l.existe();
    // The names below must match the select's columns or aliases. A new flag needs its struct
    // member, its column in the select and its line here; if the column is left out of the select,
    // the flag reads as 0.
    c.devolucao = l.n("DEVOLUCAO");
    c.exigeOrdemCompraAnimais = l.n("EXIGE_ORDEM_COMPRA_ANIMAIS");
    c.imprimeNotaDevolucao = l.n("IMPRIME_NOTA_DEVOLUCAO");
    c.notaTransferenciaIcms = l.n("NOTA_TRANSFERENCIA_ICMS");
    c.nfeEstorno = l.n("NFE_ESTORNO");
    c.frete = l.n("FRETE");
    c.estoque = l.n("ESTOQUE");
    c.livroFiscal = l.n("LIVRO_FISCAL");
    c.contaDebito = l.n("CONTA_DEBITO");
    c.incluirEscPisCofins = l.n("INCLUIR_ESC_PIS_COFINS");
    c.solicitaNumeroRecepcao = l.n("SOLICITA_NUMERO_RECEPCAO");
    c.efdRegistroC100 = l.n("EFD_REGISTROC100");
    c.obrigatorioTituloPagar = l.n("OBRIGATORIO_TITULO_PAGAR");
    c.realizarApontamentoRetRem = l.n("REALIZAR_APONTAMENTO_RET_REM");
    c.utilizaQuantidadeCaixa = l.n("UTILIZA_QUANTIDADE_CAIXA");
    c.nfeProdutorRural = l.n("NFE_PRODUTOR_RURAL");
    c.informarQtdeAuxMovEstoque = l.n("INFORMAR_QTDE_AUX_MOV_ESTOQUE");
    c.validaComissao = l.n("VALIDA_COMISSAO");
    c.validaComissaoCompra = l.n("VALIDA_COMISSAO_COMPRA");
    c.validaFechamentoFreteCompra = l.n("VALIDA_FECHAMENTO_FRETE_COMPRA");
    c.solicitarBoletimOcorrencia = l.n("SOLICITAR_BOLETIM_OCORRENCIA");
    c.exigeOrdemAbastecimento = l.n("EXIGE_ORDEM_ABASTECIMENTO");
    c.contratoDespesa = l.n("CONTRATO_DESPESA");
    c.informarEquipamentoItem = l.n("INFORMAR_EQUIPAMENTO_ITEM");
    c.utilizaInvoice = l.n("UTILIZA_INVOICE");
    c.relacionarDocumentos = l.n("RELACIONAR_DOCUMENTOS");
    c.registro88Grf = l.n("REGISTRO_88_GRF");
    c.importacao = l.n("IMPORTACAO");
    c.portariaCat108 = l.n("PORTARIA_CAT108_2013");
    c.creditoIcmsAtivoPermanente = l.n("CREDITO_ICMS_ATIVO_PERMANENTE");
    c.creditoCiap = l.n("CREDITO_CIAP");
    c.exigeOsMntAplicacaoDireta = l.n("EXIGE_OS_MNT_APLICACAO_DIRETA");
    c.possuiRecepcaoFisica = l.n("POSSUI_RECEPCAO_FISICA");
    c.possuiRecepcaoMaterial = l.n("POSSUI_RECEPCAO_MATERIAL");
    // Read as a variant because null (unset) and 0 are different answers for the caller.
    c.obrigatorioOrdemCompra = l.v("OBRIGATORIO_ORDEM_COMPRA");
    c.idModeloDocumentoEfd = l.v("ID_MODELO_DOCUMENTO_EFD");
    // CODIGO_MODELO and DESCRICAO_MODELO are aliases given in the select, not the column names of
    // the model table.
    c.codigoModelo = l.v("CODIGO_MODELO");
    c.descricaoModelo = l.v("DESCRICAO_MODELO");
    c.seriePadrao = l.v("SERIE_PADRAO");
    c.formatoSerie = l.t("FORMATO_SERIE");
    return c;
}

// Reads a subset of the flags that le() reads, without the join to the document model. It applies
// no permission condition either.
FluxoCategoriaNota LeitorCategoriaNota::leFluxo(const QVariant& sequencial)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ C.OBRIGATORIO_ORDEM_COMPRA, C.SOLICITAR_BOLETIM_OCORRENCIA,",
            "       C.VALIDA_COMISSAO, C.VALIDA_COMISSAO_COMPRA, C.VALIDA_FECHAMENTO_FRETE_COMPRA,",
            "       C.OBRIGATORIO_TITULO_PAGAR, C.EFD_REGISTROC100, C.EXIGE_ORDEM_ABASTECIMENTO,",
            "       NVL(C.CONTRATO_DESPESA, 0) CONTRATO_DESPESA,",
            "       NVL(C.REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM",
            "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", sequencial } });
    q->Open();
    const Linha l(*q);
    FluxoCategoriaNota f;
    f.existe = l.existe();
    // Left without NVL in the select, unlike CONTRATO_DESPESA, so that an unset value reaches the
    // caller as null.
    f.obrigatorioOrdemCompra = l.v("OBRIGATORIO_ORDEM_COMPRA");
    f.contratoDespesa = l.n("CONTRATO_DESPESA");
    f.solicitarBoletimOcorrencia = l.n("SOLICITAR_BOLETIM_OCORRENCIA");
    f.exigeOrdemAbastecimento = l.n("EXIGE_ORDEM_ABASTECIMENTO");
    f.efdRegistroC100 = l.n("EFD_REGISTROC100");
    f.obrigatorioTituloPagar = l.n("OBRIGATORIO_TITULO_PAGAR");
    f.realizarApontamentoRetRem = l.n("REALIZAR_APONTAMENTO_RET_REM");
    f.validaComissao = l.n("VALIDA_COMISSAO");
    f.validaComissaoCompra = l.n("VALIDA_COMISSAO_COMPRA");
    f.validaFechamentoFreteCompra = l.n("VALIDA_FECHAMENTO_FRETE_COMPRA");
    return f;
}

// Unlike the other two readers, this one applies the permission condition. A key that does not
// exist and a category the user may not use give the same result: permitida false and both values
// null.
NomeCategoriaNota LeitorCategoriaNota::leNome(const QVariant& sequencial)
{
    // The condition goes last because its text starts with AND and needs the WHERE before it.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ C.DESCRICAO, C.NOTA_COMPLEMENTO", "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA", kCategoriaPermitida },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", sequencial } });
    q->Open();
    NomeCategoriaNota nome;
    nome.permitida = !q->IsEmpty();
    if (nome.permitida) {
        nome.descricao = q->FieldValues(QStringLiteral("DESCRICAO"));
        nome.notaComplemento = q->FieldValues(QStringLiteral("NOTA_COMPLEMENTO"));
    }
    return nome;
}

// The text starts with AND and names the alias C, so it fits only after a WHERE in a select that
// gives the category table that alias. It has no parameters to bind: USER is the database
// session's user. A category whose UTILIZA_PERMISSAO_USUARIO is null or 0 is open to all users;
// with 1 it needs a row for the user in CATEGORIA_ENTRADA_USUARIO.
QString LeitorCategoriaNota::condicaoPermitida()
{
    return QString::fromUtf8(kCategoriaPermitida);
}
