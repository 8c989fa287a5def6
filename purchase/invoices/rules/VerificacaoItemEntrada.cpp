/*
 * Checks an incoming invoice item and fills its derived columns just before its row is posted.
 * Q_Item_EntradaBeforePost runs the steps in a fixed order over one shared dataset row, asking the
 * form for rules and state that lie outside the row. A step stops the post by throwing: usually a
 * dialog followed by Abort, but during a multi-document import many refusals throw a ModuleError
 * with one fixed text instead. The running import is found through a file-level pointer that scope
 * objects set and restore. Some steps use what earlier ones left behind, so their order matters.
 */
#include "purchase/invoices/rules/VerificacaoItemEntrada.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/ImpostosItemEntrada.h"

namespace {

// The innermost import scope alive, null outside an import. It is a plain pointer without locking,
// so scopes belong on one thread.
EscopoImportacaoMultiCTe* g_importacao = nullptr;

constexpr int kBrasil = 55;
constexpr QLatin1StringView kFormatoValor { "##,###,###,##0.00" };

// Selects the icon of a refusal's dialog: Aviso gives the warning icon, any other value the error
// icon.
enum Tipo { Erro = 1, Aviso = 2 };

// A value that yields no decimal becomes zero, so an unset field compares and adds as 0.
text::Decimal decimalDe(const QVariant& v)
{
    return text::Decimal::fromVariant(v).value_or(text::Decimal());
}

} // namespace

EscopoImportacaoMultiCTe::EscopoImportacaoMultiCTe(std::function<void(const QString&)> registra)
    : m_registra(std::move(registra))
    , m_anterior(g_importacao)
{
    g_importacao = this;
}

// Puts back the scope found at construction, so scopes must end in the reverse order of their
// creation. If an outer one ended first, the inner one would later restore a pointer to an object
// already gone.
EscopoImportacaoMultiCTe::~EscopoImportacaoMultiCTe()
{
    g_importacao = m_anterior;
}

EscopoImportacaoMultiCTe* EscopoImportacaoMultiCTe::atual()
{
    return g_importacao;
}

void EscopoImportacaoMultiCTe::registra(const QString& texto) const
{
    // The callback may be left empty; calling an empty std::function would throw, so the text is
    // dropped instead.
    if (m_registra)
        m_registra(texto);
}

VerificacaoItemEntrada::VerificacaoItemEntrada(
    db::Dataset& item, const NotaItemVerificado& nota, FormularioItemVerificado& form)
    : m_item(item)
    , m_nota(nota)
    , m_form(form)
{
}

// Does not return: it ends in a ModuleError or in Abort, so the code after a call may assume that
// the check passed. With multi set and an import running, the dialog and the focus are skipped and
// the fixed text is thrown; with multi false the dialog appears even during an import.
void VerificacaoItemEntrada::recusa(
    const QString& mensagem, bool multi, std::optional<Campo> foco, int tipo) const
{
    if (multi && EscopoImportacaoMultiCTe::atual())
        throw core::ModuleError(kMultiCTeInconsistente.toString());
    ui::MessageDlg(mensagem, tipo == Aviso ? ui::mtWarning : ui::mtError, ui::mbOK);
    if (foco)
        m_form.foca(*foco);
    para();
}

// Abort is thrown without a text, so any explanation has to be shown before this is called.
void VerificacaoItemEntrada::para() const
{
    throw ui::Abort();
}

// An absent column and a null both read as 0, so a test for == 0 also catches a field that was not
// filled in. Where null and 0 must differ, the steps ask nulo as well.
double VerificacaoItemEntrada::numero(const char* campo) const
{
    const db::Field* f = m_item.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

QString VerificacaoItemEntrada::texto(const char* campo) const
{
    const db::Field* f = m_item.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

// An absent column counts as null, so a check of a required field also refuses when the dataset
// lacks the column.
bool VerificacaoItemEntrada::nulo(const char* campo) const
{
    const db::Field* f = m_item.FindField(QString::fromLatin1(campo));
    return !f || f->IsNull();
}

// Does nothing when the dataset lacks the column, so a step can fill optional columns without
// testing for each one.
void VerificacaoItemEntrada::define(const char* campo, const QVariant& valor)
{
    if (db::Field* f = m_item.FindField(QString::fromLatin1(campo)))
        f->SetValue(valor);
}

double VerificacaoItemEntrada::cabecalho(const char* campo) const
{
    const db::Field* f = m_nota.cabecalho.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

QVariant VerificacaoItemEntrada::categoriaNota(const char* coluna) const
{
    return BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"), QString::fromLatin1(coluna),
        QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
        m_nota.cabecalho.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
}

// Tells whether the post can skip the checks: the selection mark changed, the invoice is in
// selection mode, or the row has no material.
bool VerificacaoItemEntrada::somenteSelecao() const
{
    if (const db::Field* s = m_item.FindField(QStringLiteral("SELECIONADO")); s && !s->IsNull()) {
        const QVariant antes = s->OldValue();
        // A null old value counts as a change whatever the new one is: null to 0 skips the checks,
        // while 1 to 1 goes on to the other conditions.
        if (antes.isNull() || antes.toDouble() != s->AsFloat())
            return true;
    }
    return m_nota.vSelecao || nulo("CODIGO_MATERIAL");
}

void VerificacaoItemEntrada::Q_Item_EntradaBeforePost()
{
    // Set ahead of the selection test, so a row that skips the checks still gets its default.
    if (db::Field* u = m_item.FindField(QStringLiteral("UTILIZACAO")); u && u->AsString().isEmpty())
        u->SetAsString(QStringLiteral("C"));
    if (somenteSelecao())
        return;
    quantidadeEstoque();
    // Only these fiscal rules depend on the header's country; the steps after them run for every
    // country.
    if (cabecalho("CODIGO_PAIS") == kBrasil)
        fiscalBrasil();
    if (!m_form.validaSomaParcelaCIAPBem())
        para();
    registraBens();
    if (texto("UF_DESEMBARACO") == QLatin1String("EX"))
        recusa(
            QStringLiteral("UF do desembaraço deve ser diferente de EX!"), true, Campo::UfDesembaraco, Aviso);
    // Has to precede rateio and custoNegativo, which read the totals and the unit value from the
    // row after the form has recalculated.
    m_form.recalculaValores();
    rateio();
    agregado();
    importacao();
    custoNegativo();
    BeforePostItemEntrada();
    // Has to precede caixas, which reads the m_quebraPeso set here.
    boletim();
    ciap();
    observacaoLivros();
    caixas();
    almoxarifado();
    intermediador();
    notaRemessa();
    // Has to follow BeforePostItemEntrada, where ressarcimentoST may reset VALOR_ICMS_ST to 0; the
    // amount added up here must be the settled one.
    operacaoST();
    situacaoICMS();
    difalDupla();
}

// Refuses a quantity of zero or less, or an unset one, when at least one of the three category
// flags is 1. A complement or an ICMS transfer is exempt, since such an invoice may carry value
// without quantity.
void VerificacaoItemEntrada::quantidadeEstoque()
{
    const EstadoCategoriaNota& c = m_nota.categoria;
    if (numero("QUANTIDADE_UND") <= 0
        && (c.Estoque == 1 || c.obriga_ordem_compra == 1 || c.contrato_despesa == 1)
        && m_form.categoria("NOTA_COMPLEMENTO") == 0 && m_form.categoria("NOTA_TRANSFERENCIA_ICMS") == 0)
        recusa(
            QStringLiteral("Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra "
                           "ou o fator de conversão(Cadastro do Material) da unidade de medida informada!"),
            true, Campo::QuantidadeConversao);
}

void VerificacaoItemEntrada::fiscalBrasil()
{
    const double cfop = numero("CODIGO_NATUREZA_OPERACAO");
    // The operation code is not put to the form during an import; the other rules below still
    // apply there.
    if (!EscopoImportacaoMultiCTe::atual() && !m_form.ValidaCFOPEntrada(cfop))
        para();
    diferimento();
    if (!m_form.ValidaBaseCreditoCFOP(cfop, numero("CODIGO_BASE_CREDITO"))
        || !m_form.ValidaTipoCreditoCFOP(cfop, numero("CODIGO_TIPO_CREDITO")))
        para();
    const QString pis = texto("SITUACAO_TRIBUTARIA_PIS");
    // The chain stops at the first rule that fails, so later rules are not even asked. The order
    // of the conditions is therefore the order in which problems come up for the user.
    if (!m_form.ValidaTributacaoICMSEntrada(texto("CODIGO_SITUACAO_TRIBUTARIA"),
            m_nota.categoria.NFE_transferenciaICMS,
            m_nota.cabecalho.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toString())
        || !m_form.ValidaTributacaoIPIEntrada(texto("SITUACAO_TRIBUTARIA_IPI"))
        || !m_form.ValidaTributacaoPISCOFINSEntrada(pis)
        || !m_form.ValidaSituacaoPISCOFINSPessoaFisica(pis, cabecalho("CODIGO_FORNECEDOR")))
        para();
}

void VerificacaoItemEntrada::diferimento()
{
    const double diferido = numero("ICMS_DIFERIDO");
    QString mensagem;
    if (diferido > 100)
        mensagem = QStringLiteral(
            "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
    else if (diferido < 0)
        mensagem = QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. "
                                  "Por favor verifique!");
    if (mensagem.isEmpty())
        return;
    if (EscopoImportacaoMultiCTe::atual())
        throw core::ModuleError(kMultiCTeInconsistente.toString());
    ui::application().MessageBox(mensagem, QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR);
    para();
}

// An edited row updates the data of its asset and an inserted one generates the asset; in any
// other state nothing is done.
void VerificacaoItemEntrada::registraBens()
{
    if (m_item.State() == db::DataSetState::Edit)
        m_form.atualizaDadosBemPatrimonio();
    else if (m_item.State() == db::DataSetState::Insert)
        m_form.GerarBem();
}

void VerificacaoItemEntrada::rateio()
{
    // Either condition is enough: the category asks for cost sharing on its items, or this item is
    // for direct application.
    if (categoriaNota("OBJETO_CUSTO_ITEM_NOTA_ENTRADA").toDouble() != 1 && numero("APLICACAO_DIRETA") != 1)
        return;
    if (!Verifica_RateioItem()) {
        // If the row has dropped back to browse by now, it is reopened before the abort so that
        // the user can go on correcting it.
        if (m_item.State() == db::DataSetState::Browse)
            m_item.Edit();
        para();
    }
}

void VerificacaoItemEntrada::agregado()
{
    // The description and the id are copies that follow the code. They have to be cleared with it,
    // or the row would go on pointing at the former asset.
    if (nulo("CODIGO_AGREGADO")) {
        define("DESC_AGREGADO", QString());
        define("ID_AGREGADO", QVariant());
        return;
    }
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ B.DESCRICAO, B.ID_BEM", "  FROM NORVA_FIS.BEM B",
                           " WHERE B.CODIGO_BEM = :CODIGO_BEM" },
        { { "CODIGO_BEM", texto("CODIGO_AGREGADO") } });
    q->Open();
    if (!q->IsEmpty()) {
        define("DESC_AGREGADO", q->FieldValues(QStringLiteral("DESCRICAO")));
        define("ID_AGREGADO", q->FieldValues(QStringLiteral("ID_BEM")));
    }
}

void VerificacaoItemEntrada::importacao()
{
    if (categoriaNota("IMPORTACAO").toDouble() != 1)
        return;
    struct Exigido {
        const char* campo;
        const char* mensagem;
    };
    // Checked from top to bottom, and the first gap refuses, so the user gets one message at a
    // time. A new requirement needs only its column and its text here.
    static const Exigido exigidos[] = {
        { "TIPO_DI", "Para nota de importação é necessário informar o Tipo DI!" },
        { "NUMERO_DI", "Para nota de importação é necessário informar o Número DI!" },
        { "DATA_REGISTRO_DI", "Para nota de importação é necessário informar a Data Registro DI!" },
        { "ID_ENTIDADE_EXPORTADOR", "Código do exportador incorreto ou não informado!" },
        { "UF_DESEMBARACO", "Para nota de importação é necessário informar a UF Desembaraço!" },
        { "LOCAL_DESEMBARACO", "Para nota de importação é necessário informar o Local Desembaraço!" },
        { "DATA_DESEMBARACO", "Para nota de importação é necessário informar a Data Desembaraco!" },
        { "BASE_CALCULO_IMPORTACAO",
            "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!" },
        { "DESPESAS_ADUANEIRAS",
            "Para nota de importação é necessário informar o valor de despesas aduaneiras!" },
        { "IOF",
            "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!" },
    };
    for (const Exigido& e : exigidos) {
        // The import tax base must also differ from 0. Customs expenses and IOF only have to be
        // filled in, so a typed 0 is accepted for them.
        const bool base = qstrcmp(e.campo, "BASE_CALCULO_IMPORTACAO") == 0;
        if (nulo(e.campo) || texto(e.campo).isEmpty() || (base && numero(e.campo) == 0))
            recusa(QString::fromUtf8(e.mensagem), false, Campo::AbaImportacao);
    }
}

void VerificacaoItemEntrada::custoNegativo()
{
    // Only a negative unit value is refused; exactly 0 passes, and so does an unset one.
    if (numero("VALOR_UNITARIO") < 0)
        recusa(QStringLiteral(
                   "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor "
                   "de desconto do item não está maior que o Total de Produtos/Serviços!"),
            true, std::nullopt, Aviso);
}

void VerificacaoItemEntrada::boletim()
{
    // Reset before the early return, so a value left by an earlier run on the same object cannot
    // exempt this item in caixas.
    m_quebraPeso = 0;
    if (m_nota.categoria.solicita_boletim_ocorrencia != 1)
        return;
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ M.QUEBRA_PESO",
            "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,",
            "       NORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M, NORVA_VEN.PRODUTO P",
            " WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
            "   AND M.ID_MOTIVO_DEVOLUCAO_VENDA = BI.ID_MOTIVO_DEVOLUCAO_VENDA",
            "   AND P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO",
            "   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "SEQUENCIAL_NOTA_ENTRADA", cabecalho("SEQUENCIAL_NOTA_ENTRADA") },
            { "CODIGO_MATERIAL", numero("CODIGO_MATERIAL") } });
    q->Open();
    // No row means that the material is not on a bulletin tied to this invoice. Otherwise the
    // first row's setting is kept for caixas, with null counting as 0.
    if (q->IsEmpty())
        recusa(QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! "), true);
    m_quebraPeso = q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// Settles the original CIAP value by the asset operation: "A" and "R" copy the base value, "T"
// keeps the typed one after checking it, and an item that generates no CIAP gets 0.
void VerificacaoItemEntrada::ciap()
{
    if (numero("GERAR_CIAP_BEM") != 1) {
        define("VALOR_ORIGINAL_CIAP_BEM", 0.0);
        return;
    }
    if (m_form.controle_patrimonial() != 1)
        return;
    const QString operacao = m_form.operacaoControlePatrimonial();
    if (operacao == QLatin1String("A") || operacao == QLatin1String("R")) {
        define("VALOR_ORIGINAL_CIAP_BEM", m_item.FieldValues(QStringLiteral("VALOR_BASE_CIAP_BEM")));
    } else if (operacao == QLatin1String("T")) {
        const text::Decimal original
            = decimalDe(m_item.FieldValues(QStringLiteral("VALOR_ORIGINAL_CIAP_BEM")));
        if (original.isZero())
            recusa(QStringLiteral("Por Favor Informe o Valor Original do CIAP!"), true);
        // Below 48 instalments the original value must exceed the base. With 36 instalments and a
        // base of 1,000, an original of 1,000 is refused and 1,200 passes; with 48 instalments the
        // two may be equal.
        if (numero("NUMERO_PARCELA_CIAP_BEM") < 48
            && decimalDe(m_item.FieldValues(QStringLiteral("VALOR_BASE_CIAP_BEM"))) >= original) {
            // Cleared before the refusal because recusa throws. The rejected value does not stay
            // in the row, and the next attempt stops at the zero test above until a new one is
            // typed.
            define("VALOR_ORIGINAL_CIAP_BEM", 0.0);
            recusa(
                QStringLiteral("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a "
                               "Quantidade de Parcelas é menor que 48. Por Favor Verifique!"),
                true);
        }
    }
}

void VerificacaoItemEntrada::observacaoLivros()
{
    if (numero("IMPRIME_OBS_LIVROS") != 1)
        return;
    // Only null refuses: a field typed as 0 counts as filled, which allows a supplier's invoice
    // without ICMS.
    for (const char* c : { "IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS",
             "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS" })
        if (nulo(c))
            recusa(QStringLiteral(
                       "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os "
                       "campos referente ao ICMS da nota do fornecedor!"),
                false);
}

void VerificacaoItemEntrada::caixas()
{
    const EstadoCategoriaNota& c = m_nota.categoria;
    // A return reason marked as weight loss, found by boletim, frees the item from the box count.
    if (m_quebraPeso != 0 || c.utilizaQuantidadeCaixa != 1)
        return;
    // With this flag the count is required only if the invoice's bulletin has an order item
    // shipped in mode 'L'. The query filters by invoice and not by material, so one such item
    // makes the rule apply to the invoice's other items too.
    if (c.vInformarQtdeAuxMovEstoque == 1) {
        auto q
            = NovaQuery({ "SELECT /*PRG #1753*/ 1", "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B,",
                            "       NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, NORVA_VEN.ITEM_PEDIDO IP",
                            " WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
                            "   AND IP.ID_ITEM_PEDIDO = BI.ID_ITEM_PEDIDO", "   AND IP.MODO_EMBARQUE = 'L'",
                            "   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
                { { "SEQUENCIAL_NOTA_ENTRADA", cabecalho("SEQUENCIAL_NOTA_ENTRADA") } });
        q->Open();
        if (q->IsEmpty())
            return;
    }
    if (numero("QUANTIDADE_CAIXA") > 0)
        return;
    // Both branches refuse a count of zero. When a bulletin is in use the text also names the
    // return reason, because a weight loss reason is the other way to satisfy the rule.
    if (c.solicita_boletim_ocorrencia == 1)
        recusa(QStringLiteral(
                   "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da "
                   "Devolução informado neste Item do B.O. não estiver configurado como Quebra de Peso! "),
            false);
    recusa(QStringLiteral("A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"), false);
}

void VerificacaoItemEntrada::almoxarifado()
{
    const QString nome = m_form.ValidaAlmoxarifado(
        numero("CODIGO_ALMOXARIFADO"), cabecalho("CODIGO_EMPRESA"), numero("CODIGO_MATERIAL"));
    // Stored before the test, so a refused warehouse also clears the name of the former one. An
    // empty name is how the form reports the refusal.
    define("NOME_ALMOXARIFADO", nome);
    if (nome.isEmpty())
        para();
}

void VerificacaoItemEntrada::intermediador()
{
    // The kind's radio group is bound to the stored kind: 1 own account (index 0), 2 on account
    // and order, 3 by commission; only the last two name an intermediary.
    const double tipo = numero("IMPORT_TIPO_INTERMEDIADOR");
    // An unset kind reads as 0 and so asks for no intermediary.
    if ((tipo == 2 || tipo == 3) && nulo("IMPORT_ID_ENTIDADE_INTER"))
        recusa(
            QStringLiteral(
                "Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!"),
            false, Campo::Intermediador, Aviso);
}

void VerificacaoItemEntrada::notaRemessa()
{
    // A category that does not track returns must not keep a link to an outgoing invoice, so one
    // left from an earlier choice is removed.
    if (m_nota.categoria.vRealizaApontamentoRetornoNotaRemessa != 1) {
        define("SEQUENCIAL_NOTA_SAIDA", QVariant());
        return;
    }
    if (numero("SEQUENCIAL_NOTA_SAIDA") == 0)
        recusa(
            QStringLiteral("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar "
                           "apontamento de Retorno por Nota de Remessa, portanto, torna-se obrigatório o "
                           "preenchimento da Nota Remessa!"),
            false, Campo::NotaRemessa);
}

void VerificacaoItemEntrada::operacaoST()
{
    db::Field* cfop = m_item.FindField(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    db::Field* dief = m_item.FindField(QStringLiteral("OPERACAO_ST_DIEF"));
    if (!cfop || !dief)
        return;
    const auto n = [](const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); };
    // The operation is looked up again only when the CFOP changed and the operation itself did
    // not, so a choice typed in the same edit wins. Null counts as 0: a CFOP going from null to
    // 1102 with the operation null on both sides triggers the lookup, while an operation changed
    // from null to 3 is kept.
    if (n(cfop->OldValue()) == n(cfop->Value()) || n(dief->OldValue()) != n(dief->Value()))
        return;
    QVariant operacao;
    // Ordinary and retained ST are added together, so either one alone makes the amount non-zero
    // for the lookup.
    BuscaOperacaoSTDief(QStringLiteral("'DE','FE'"), operacao,
        numero("VALOR_ICMS_ST") + numero("VALOR_ICMS_ST_RETIDO"), cfop->Value());
    dief->SetValue(operacao);
}

void VerificacaoItemEntrada::situacaoICMS()
{
    if (nulo("CODIGO_SITUACAO_TRIBUTARIA"))
        return;
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ S.CODIGO_TIPO_REDUCAO", "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA S",
                        " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
            { { "CODIGO_SITUACAO_TRIBUTARIA", texto("CODIGO_SITUACAO_TRIBUTARIA") } });
    q->Open();
    // Tested before the first field is read: a code that is filled in but unknown is refused,
    // whereas an empty one has already returned above.
    if (q->IsEmpty())
        recusa(QStringLiteral("Código Situação Tributária ICMS inválido!"), true);
    // A tax situation with a reduction type above 0 needs a reduction rate; an unset rate reads as
    // 0 and is refused.
    if (q->Fields(0)->AsFloat() > 0 && numero("REDUCAO_ICMS") == 0)
        recusa(
            QStringLiteral("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário "
                           "informar a Aliquota de Redução."),
            true, Campo::ReducaoICMS);
}

void VerificacaoItemEntrada::difalDupla()
{
    const db::Field* forma = m_nota.cabecalho.FindField(QStringLiteral("FORMA_CALCULO_DIFAL"));
    // The internal rate is needed only when there is a differential to calculate: under form "D" a
    // differential of 6 with an internal rate of 0 is refused, a differential of 0 passes. A
    // header without the form column skips the check.
    if (forma && forma->AsString() == QLatin1String("D") && numero("DIFERENCIAL_ALIQUOTA") > 0
        && numero("ALIQUOTA_ICMS_INTERNO") <= 0)
        recusa(QStringLiteral(
                   "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna "
                   "referente ao Diferencial de Alíquota."),
            true, Campo::AliquotaInterna);
}

// These steps mainly fill derived columns, but lotes and ressarcimentoST can still refuse. What
// earlier steps wrote stays in the row then, so each step must give the same result when the post
// is tried again.
void VerificacaoItemEntrada::BeforePostItemEntrada()
{
    quantidadeConvertida();
    lotes();
    marcaModelo();
    patrimonio();
    ressarcimentoST();
    pisCofins();
}

void VerificacaoItemEntrada::quantidadeConvertida()
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(",
            "       :CODIGO_MATERIAL, :QUANTIDADE_UND, :UNIDADE_ENTRADA) QUANTIDADE", "  FROM DUAL" },
        { { "CODIGO_MATERIAL", numero("CODIGO_MATERIAL") }, { "QUANTIDADE_UND", numero("QUANTIDADE_UND") },
            { "UNIDADE_ENTRADA", texto("UNIDADE_ENTRADA") } });
    q->Open();
    const QVariant convertida = q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
    // No row, a null or a result of zero or less all mean that the database could not convert; the
    // item's own QUANTIDADE_CONVERSAO is used then.
    if (convertida.isNull() || convertida.toDouble() <= 0)
        define("QUANTIDADE", m_item.FieldValues(QStringLiteral("QUANTIDADE_CONVERSAO")));
    else
        define("QUANTIDADE", convertida);
}

void VerificacaoItemEntrada::lotes()
{
    // Lots are compared only for an edited row of a lot-controlled item, and not while the form
    // reports ClickAdiciona.
    if (texto("UTILIZA_LOTE_VALIDADE") != QLatin1String("S") || m_item.State() != db::DataSetState::Edit
        || m_form.ClickAdiciona())
        return;
    const QVariant lote = m_form.totalLote(numero("SEQUENCIAL_ITEM_ENTRADA"));
    // Compared as decimals, so 10 equals 10.000 and no binary rounding can cause a false
    // difference. A null lot total counts as 0.
    if (decimalDe(lote) == decimalDe(m_item.FieldValues(QStringLiteral("QUANTIDADE_UND"))))
        return;
    if (const EscopoImportacaoMultiCTe* importacao = EscopoImportacaoMultiCTe::atual()) {
        // Unlike the refusals that throw during an import, this one is only recorded, and the item
        // goes on to be posted.
        importacao->registra(kMultiCTeInconsistente.toString());
        return;
    }
    ui::MessageDlg(
        QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mtError, ui::mbOK);
    if (m_item.State() == db::DataSetState::Browse)
        m_item.Edit();
    para();
}

void VerificacaoItemEntrada::marcaModelo()
{
    if (!nulo("CODIGO_MARCA_BEM"))
        define("ID_MARCA_BEM",
            BuscaValorCampo(QStringLiteral("NORVA_FIS.MARCA_BEM"), QStringLiteral("ID_MARCA_BEM"),
                QStringLiteral("CODIGO_MARCA_BEM"), QString(),
                m_item.FieldValues(QStringLiteral("CODIGO_MARCA_BEM"))));
    // A model code is looked up within its brand, so the brand id has to be resolved first, as is
    // done just above.
    if (!nulo("CODIGO_MODELO_BEM"))
        define("ID_MODELO_BEM",
            BuscaValorCampo(QStringLiteral("NORVA_FIS.MODELO_BEM"), QStringLiteral("ID_MODELO_BEM"),
                QStringLiteral("CODIGO_MODELO_BEM"), QStringLiteral("ID_MARCA_BEM = :ID_MARCA_BEM"),
                m_item.FieldValues(QStringLiteral("CODIGO_MODELO_BEM")),
                { { QStringLiteral("ID_MARCA_BEM"), numero("ID_MARCA_BEM") } }));
}

void VerificacaoItemEntrada::patrimonio()
{
    if (m_form.controle_patrimonial() != 1)
        return;
    // The asset code is open for typing only while it is empty; once set, it is locked.
    m_form.habilitaCodigoBem(nulo("CODIGO_BEM"));
    if (!nulo("ID_CATEGORIA_BEM"))
        define("CALCULAR_DEPRECIACAO",
            BuscaValorCampo(QStringLiteral("NORVA_FIS.CATEGORIA"), QStringLiteral("CALCULAR_DEPRECIACAO"),
                QStringLiteral("ID_CATEGORIA_BEM"), QString(),
                m_item.FieldValues(QStringLiteral("ID_CATEGORIA_BEM"))));
    // An unset flag reads as 0 as well. This clears the base value, and ciap does the same for the
    // original value.
    if (numero("GERAR_CIAP_BEM") == 0)
        define("VALOR_BASE_CIAP_BEM", 0.0);
}

// Keeps one of two sets of ST fields according to the tax situation. With substitution, the
// ordinary base, rate and value are required and the retained format, base and rates are cleared;
// otherwise the ordinary base and rates are cleared and the retained set is checked by its format.
// A category with RESSARCIMENTO_ST other than 0 skips all of this.
void VerificacaoItemEntrada::ressarcimentoST()
{
    if (categoriaNota("RESSARCIMENTO_ST").toDouble() != 0)
        return;
    const QVariant substituicao = BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA"),
        QStringLiteral("SUBSTITUICAO_TRIBUTARIA"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(),
        m_item.FieldValues(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")));
    if (substituicao.toDouble() == 1) {
        if (numero("BASE_CALCULO_ICMS_ST") == 0)
            recusa(QStringLiteral("Informe Base Calculo ICMS ST "), false, Campo::BaseICMSST);
        if (numero("ALIQUOTA_ICMS_ST") == 0)
            recusa(QStringLiteral("Informe Aliquota ICMS ST "), false, Campo::AliquotaICMSST);
        if (numero("VALOR_ICMS_ST") == 0)
            recusa(QStringLiteral("Informe Valor ICMS ST "), false, Campo::ValorICMSST);
        define("FORMATO_ICMS_ST_RETIDO", QVariant());
        for (const char* c :
            { "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO" })
            define(c, 0.0);
        return;
    }
    // VALOR_ICMS_ST is left out of this list on purpose of the test below: a value still present
    // there is what makes the format mandatory.
    for (const char* c : { "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST" })
        define(c, 0.0);
    const double formato = numero("FORMATO_ICMS_ST_RETIDO");
    const bool comFormato = !nulo("FORMATO_ICMS_ST_RETIDO") && (formato == 1 || formato == 2);
    // Format 2 works with the retained fields alone, so the ordinary value is dropped; a null
    // value is also turned into 0.
    if ((!nulo("FORMATO_ICMS_ST_RETIDO") && formato == 2) || nulo("VALOR_ICMS_ST"))
        define("VALOR_ICMS_ST", 0.0);
    // With a value of 150 and no format the item is refused; with format 1 it passes here but
    // still needs a retained value further down.
    if (numero("VALOR_ICMS_ST") > 0 && !comFormato)
        recusa(QStringLiteral(
                   "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é "
                   "Obrigatório Informar o Formato!"),
            false, Campo::FormatoICMSST);
    if (comFormato && formato == 2
        && (numero("BASE_CALCULO_ICMS_ST_RETIDO") == 0 || numero("ALIQUOTA_ICMS_ST_RETIDO") == 0))
        recusa(QStringLiteral(
                   "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da "
                   "Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!"),
            false, Campo::FormatoICMSST);
    // Both formats need the retained value, while the base and the rate are demanded above for
    // format 2 only.
    if (comFormato && numero("VALOR_ICMS_ST_RETIDO") == 0)
        recusa(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é "
                              "Obrigatório Informar o valor de ICMS ST!"),
            false, Campo::FormatoICMSST);
}

void VerificacaoItemEntrada::pisCofins()
{
    // COFINS takes the situation of PIS, so a different one typed for COFINS is overwritten at
    // each checked post.
    define("SITUACAO_TRIBUTARIA_COFINS", m_item.FieldValues(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")));
    // The stored rates are the presumed credit rates, in percent, of an item that takes the credit.
    const auto aliquotaCredito = [this](const char* credita, int imposto) {
        // The lookup gives a fraction, which is stored as a percentage: 0.0165 becomes 1.65. An
        // item that does not take the credit gets 0 without a lookup.
        return numero(credita) == 1
            ? (ImpostosItemEntrada::BuscaAliquotaPisCofins(m_item, imposto) * text::Decimal(100)).toDouble()
            : 0.0;
    };
    define("ALIQUOTA_PIS", aliquotaCredito("CREDITA_PIS", 3));
    define("ALIQUOTA_COFINS", aliquotaCredito("CREDITA_COFINS", 4));
    // With no separately stated ICMS the two taxes share one base; otherwise the COFINS base stays
    // as it is in the row.
    if (numero("VALOR_ICMS_DESTACADO_NFE") == 0)
        define("BASE_CALCULO_COFINS", m_item.FieldValues(QStringLiteral("BASE_CALCULO_PIS")));
}

// Compares the costs shared out for the item with the item's own value, then the service order
// quantity with the item's quantity. It returns false rather than aborting, so that rateio can
// reopen the row first; a value difference during an import may throw instead.
bool VerificacaoItemEntrada::Verifica_RateioItem()
{
    // The form may supply the key under which the shares are stored; without one, the row's
    // current material, warehouse and invoice are used.
    std::optional<FormularioItemVerificado::ChaveRateio> chave = m_form.chaveRateio();
    if (!chave)
        chave = FormularioItemVerificado::ChaveRateio { m_item.FieldValues(QStringLiteral("CODIGO_MATERIAL")),
            m_item.FieldValues(QStringLiteral("CODIGO_ALMOXARIFADO")),
            m_item.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")) };
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(SUM(O.VALOR), 0) VALOR,",
            "       NVL(SUM(NVL(O.QUANTIDADE_OS_MANUTENCAO, 0)), 0) QUANTIDADE_OS",
            "  FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O", " WHERE O.CODIGO_MATERIAL = :CODIGO_MATERIAL",
            "   AND O.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO",
            "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "CODIGO_MATERIAL", chave->material.toDouble() },
            { "CODIGO_ALMOXARIFADO", chave->almoxarifado.toDouble() },
            { "SEQUENCIAL_NOTA_ENTRADA", chave->nota.toDouble() } });
    // A sum without GROUP BY gives one row even when nothing was shared out, and NVL makes it 0,
    // so no empty test is needed.
    q->Open();
    const text::Decimal distribuido = decimalDe(q->FieldValues(QStringLiteral("VALOR")));
    const QString textoDistribuido = distribuido.format(QString(kFormatoValor));
    // Gives false whenever it returns, so the checks can hand its result straight back.
    const auto divergencia = [&](const QString& textoItem) {
        // The old mapping form refuses without a word; a person is told why the item is refused.
        if (m_nota.mapeamentoProdutosVisivel && !m_nota.notaGeradaPorImportacao)
            return false;
        if (EscopoImportacaoMultiCTe::atual())
            throw core::ModuleError(kMultiCTeInconsistente.toString());
        ui::MessageDlg(QStringLiteral("O total do rateio custo ( ") + textoDistribuido
                + QStringLiteral(" ) não confere com o \r\nvalor da nota ( ") + textoItem
                + QStringLiteral(" ) !"),
            ui::mtWarning, ui::mbOK);
        return false;
    };

    // An item without merchandise value has nothing to share, so it fails only if the form has a
    // cost sharing and the stored sum is not 0.
    if (numero("VALOR_MERCADORIA") == 0) {
        if (m_form.possuiRateio() && !distribuido.isZero())
            return divergencia(QStringLiteral("0,00"));
        return true;
    }
    const auto valor
        = [&](const char* campo) { return decimalDe(m_item.FieldValues(QString::fromLatin1(campo))); };
    text::Decimal item = valor("VALOR_TOTAL");
    // The invoice discount counts only when the header has one and its products plus services are
    // above 0. For a total of 1,000, a discount of 50, freight of 30 and expenses of 15, the
    // shares must add up to 995.00; with no ordinary ST and 40 of retained ST, to 1,035.00.
    if (!(cabecalho("DESCONTOS") <= 0 || cabecalho("TOTAL_PRODUTOS") + cabecalho("VALOR_SERVICO") <= 0))
        item = item - valor("DESCONTO_NOTA");
    item = item + valor("VALOR_FRETE") + valor("DESPESAS_ACESSORIAS");
    if (numero("VALOR_ICMS_ST") <= 0)
        item = item + valor("VALOR_ICMS_ST_RETIDO");
    // The two amounts are compared as formatted text, so decimals beyond the cents shown do not
    // count as a difference. An item total of 0 gives an empty text, which matches no formatted
    // sum.
    const QString textoItem = numero("VALOR_TOTAL") != 0 ? item.format(QString(kFormatoValor)) : QString();
    if (textoItem != textoDistribuido)
        return divergencia(textoItem);

    const db::Field* nota = m_nota.cabecalho.FindField(QStringLiteral("SITUACAO"));
    const text::Decimal quantidadeOS = decimalDe(q->FieldValues(QStringLiteral("QUANTIDADE_OS")));
    // The quantity matters only when the header demands service orders for direct application, and
    // not once the invoice's SITUACAO is "F".
    if (quantidadeOS != valor("QUANTIDADE_CONVERSAO") && cabecalho("EXIGE_OS_MNT_APLICACAO_DIRETA") == 1
        && !(nota && nota->AsString() == QLatin1String("F"))) {
        ui::MessageDlg(QStringLiteral("A quantidade ( ") + quantidadeOS.toString()
                + QStringLiteral(
                    " ) da ordem de serviço na distribuição não confere com a \r\nquantidade do item ( ")
                + valor("QUANTIDADE_CONVERSAO").toString() + QStringLiteral(" ) ! Por Favor verifique!"),
            ui::mtError, ui::mbOK);
        return false;
    }
    return true;
}
