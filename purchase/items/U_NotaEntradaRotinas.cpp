/*
 * Checks the tax codes of an incoming item against the fiscal tables, sets the edits and release
 * boxes that go with them, and computes the ICMS deferral and the DIFAL. A tax check opens a query
 * built by NovaQuery, reports a refusal, and hands the situation's tax type to abreAliquota and
 * configuraCaixa, which set the controls. For the DIFAL, RetornaFormaCalculoDifal picks a
 * calculation form, and CalculaDifal takes such a form and asks the database for the base and then
 * the value. The routines keep no state between calls: results end up in the controls, their
 * fields and the reference arguments.
 */
#include "purchase/items/U_NotaEntradaRotinas.h"

#include <optional>
#include <vector>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Dialogs.h"

namespace {

// Compared as text, so the leading zero counts. On a transfer or under a special regime this
// situation keeps the rate edit open and lets the box be ticked even when the tax type is not 1.
constexpr QStringView kSituacaoAutorizaDiferenca = u"090";

void erro(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
}

// An empty field, or one of a closed dataset, is not above zero.
bool positivo(const ui::DBEdit* edit)
{
    const db::Field* f = edit ? edit->Field() : nullptr;
    return f && !f->IsNull() && f->AsDecimal().sign() > 0;
}

// An edit that is null or has no field is skipped, so callers may pass nullptr for a control they
// do not have.
void zera(ui::DBEdit* edit)
{
    if (db::Field* f = edit ? edit->Field() : nullptr)
        f->SetAsDecimal(text::Decimal());
}

// A rate edit is open (clWindow) or closed (clMenu, and then its rate and value become zero).
void abreAliquota(ui::DBEdit* aliquota, ui::DBEdit* valor, bool aberta)
{
    if (!aliquota)
        return;
    aliquota->SetColor(aberta ? ui::clWindow : ui::clMenu);
    aliquota->SetEnabled(aberta);
    // Closing writes zero into the fields, not just the look of the edits, so a rate typed earlier
    // is lost and does not come back when the edit is opened again.
    if (!aberta) {
        zera(aliquota);
        zera(valor);
    }
}

// A released value is typed by the person; otherwise it is read-only and greyed.
void liberaValor(ui::DBEdit* edit, bool liberado)
{
    if (!edit)
        return;
    edit->SetReadOnly(!liberado);
    edit->SetColor(liberado ? kCorValorLiberado : ui::clBtnFace);
    edit->Font().SetColor(liberado ? ui::clBlack : ui::clGray);
}

// The box may be ticked only when the situation lets the value be typed.
void configuraCaixa(ui::DBCheckBox* box, ui::DBEdit* valor, bool permitida)
{
    // Without a box the value edit is left as it is too, because its state is derived from the
    // tick.
    if (!box)
        return;
    box->SetEnabled(permitida);
    // The tick has to go before the next step reads it. Otherwise a box ticked under an earlier
    // situation would stay ticked while disabled.
    if (!permitida)
        box->SetChecked(false);
    liberaValor(valor, box->Checked() && permitida);
}

// A null column reads as 0, so callers cannot tell the two apart. The column must be in the
// query's select list, since the field is used without a check.
double numero(const db::Query& q, const char* campo)
{
    const db::Field* f = q.FieldByName(QString::fromLatin1(campo));
    return f->IsNull() ? 0 : f->AsFloat();
}

// Goes through Decimal so that a code held as a double is shown in plain digits in a message, not
// in exponent form.
QString numeroSimples(double valor)
{
    return text::Decimal::fromDouble(valor).toPlainString();
}

// Shared end of the two credit checks. It takes over an unopened query whose first column must be
// the description, and any row at all means the pair of code and CFOP is allowed. The label is
// optional: without it, or without a field behind it, the answer and the message are the same.
bool validaCreditoCFOP(
    ui::DBText* descricao, std::unique_ptr<db::Query> q, const QString& mensagem, double cfop)
{
    q->Open();
    db::Field* rotulo = descricao ? descricao->Field() : nullptr;
    if (!q->IsEmpty()) {
        if (rotulo)
            rotulo->SetValue(q->Fields(0)->Value());
        return true;
    }
    // The old description is cleared before the message appears, so the label does not show the
    // text of a previously accepted code beside the refusal.
    if (rotulo)
        rotulo->SetAsString(QString());
    erro(mensagem + numeroSimples(cfop) + QStringLiteral("! "));
    return false;
}

// No row and a null result both become zero, so a caller cannot see from the number that the
// database had no answer.
text::Decimal decimalDe(const db::Query& q)
{
    if (q.IsEmpty() || q.Fields(0)->IsNull())
        return {};
    return q.Fields(0)->AsDecimal();
}

} // namespace

// Reads the tick and passes it to liberaValor; the box itself is not touched.
// ConfiguraLiberacaoCampo differs in that it also decides whether the tick is allowed.
bool HabilitaCampoLiberado(ui::DBEdit* edit, ui::DBCheckBox* box)
{
    if (box)
        liberaValor(edit, box->Checked());
    return true;
}

bool ConfiguraLiberacaoCampo(
    ui::DBEdit* primeiro, ui::DBEdit* segundo, ui::DBEdit* liberado, ui::DBCheckBox* box)
{
    if (!box)
        return true;
    // With 100 in the first edit and 0 in the second, the box is disabled and unticked and the
    // released edit becomes read-only. If the second then rises above zero, the next call enables
    // the box but leaves it unticked, so the release has to be chosen again.
    const bool valores = positivo(primeiro) && positivo(segundo);
    box->SetEnabled(valores);
    if (!valores)
        box->SetChecked(false);
    liberaValor(liberado, box->Checked() && valores);
    return true;
}

// Works in two stages: the checks set the result, then the controls are set from the tax type, the
// transfer and the special regime. A failed rate or value check does not stop the second stage.
// Only an unregistered situation returns before the controls are touched.
bool ValidaTributacaoICMSEntrada(const QString& situacao, bool verifica, ui::DBEdit* aliquota,
    double transferencia, ui::DBEdit* valor, ui::DBCheckBox* box, const QString& categoria,
    double regimeEspecial, bool avisa)
{
    bool resultado = true;
    // The category arrives as text. Text that is not a number is bound as zero, and a category
    // that is not found counts as having no RESSARCIMENTO_ST, so the rate and value checks below
    // stay in force.
    auto cat = NovaQuery({ "SELECT RESSARCIMENTO_ST FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA",
            text::Decimal::fromPlainText(categoria.trimmed()).value_or(text::Decimal()).toVariant() } });
    cat->Open();
    const double ressarcimentoST = cat->IsEmpty() ? 0 : numero(*cat, "RESSARCIMENTO_ST");

    auto q = NovaQuery(
        { "SELECT ST.CODIGO_TIPO_TRIBUTACAO, ST.DIFERIMENTO FROM NORVA_FIS.SITUACAO_TRIBUTARIA ST",
            " WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_SITUACAO_TRIBUTARIA", situacao } });
    q->Open();
    if (q->IsEmpty()) {
        if (avisa)
            erro(QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
        return false;
    }
    const double tipo = numero(*q, "CODIGO_TIPO_TRIBUTACAO");
    const bool difere = numero(*q, "DIFERIMENTO") != 0;
    // A category with RESSARCIMENTO_ST set skips both checks. A situation with DIFERIMENTO set
    // still needs a rate but may have a zero value. The rate is tested first, so the person sees
    // one message at a time.
    if (ressarcimentoST == 0 && verifica && tipo == 1) {
        if (!positivo(aliquota)) {
            erro(QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
            resultado = false;
        } else if (!positivo(valor) && !difere) {
            erro(QStringLiteral("O valor de ICMS deve ser maior que zero. Por favor verifique!"));
            resultado = false;
        }
    }
    const bool transferenciaOuRegime = transferencia == 1 || regimeEspecial == 1;
    const bool situacao090 = situacao == kSituacaoAutorizaDiferenca;
    // Type 1 is not closed here. For another type, with checks, transfer and regime all off, the
    // rate closes. With a transfer of 1 it closes too, unless the situation is 090: then the first
    // half fails because the transfer is not 0, the second because of the situation, and the rate
    // stays open.
    const bool fecha = tipo != 1
        && ((!verifica && transferencia == 0 && regimeEspecial == 0)
            || (transferenciaOuRegime && !situacao090));
    abreAliquota(aliquota, valor, !fecha);
    // Whenever the rate was closed above, this condition is false as well, so a value that was
    // just zeroed cannot remain released for typing.
    configuraCaixa(box, valor, tipo == 1 || (transferenciaOuRegime && situacao090));
    return resultado;
}

// Each refusal returns at once, before the two calls at the end that change controls. The order of
// the tests decides the message: registration, then operation, then rate, then value.
bool ValidaTributacaoIPIEntrada(
    const QString& situacao, bool verifica, ui::DBEdit* aliquota, ui::DBEdit* valor, ui::DBCheckBox* box)
{
    auto q = NovaQuery({ "SELECT SI.OPERACAO, SI.CODIGO_TIPO_TRIBUTACAO, SI.TRIBUTADO_ALIQUOTA_ZERO",
                           "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI",
                           " WHERE SI.CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI" },
        { { "CODIGO_SITUACAO_IPI", situacao } });
    q->Open();
    if (q->IsEmpty()) {
        erro(QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"));
        return false;
    }
    if (q->FieldByName(QStringLiteral("OPERACAO"))->AsString() != QLatin1String("E")) {
        erro(QStringLiteral("Código Situação Tributária de IPI informado não é de operações de entrada. Por "
                            "Favor verifique!"));
        return false;
    }
    const double tipo = numero(*q, "CODIGO_TIPO_TRIBUTACAO");
    const double aliquotaZero = numero(*q, "TRIBUTADO_ALIQUOTA_ZERO");
    // A situation marked as taxed at zero rate skips both checks, as a zero rate and value are
    // what it stands for.
    if (verifica && tipo == 1 && aliquotaZero == 0) {
        if (!positivo(aliquota)) {
            erro(QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
        if (!positivo(valor)) {
            erro(QStringLiteral("O valor de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
    }
    // With checks on, the rate is open whatever the tax type. With checks off, it opens for type 1
    // unless TRIBUTADO_ALIQUOTA_ZERO is 1; type 2, for example, closes it and zeroes the rate and
    // the value.
    abreAliquota(aliquota, valor, (tipo == 1 && aliquotaZero != 1) || verifica);
    configuraCaixa(box, valor, tipo == 1);
    return true;
}

// One chain of conditions picks either a single message or a single setting of the four edits, so
// the order of the branches matters: operation, rates, values, then the tax type. PIS and COFINS
// are checked together, and one of them at zero is enough to refuse both.
bool ValidaTributacaoPISCOFINSEntrada(const QString& situacao, bool verifica, ui::DBEdit* aliquotaPis,
    ui::DBEdit* valorPis, ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins, ui::DBCheckBox* boxPis,
    ui::DBCheckBox* boxCofins)
{
    auto q = NovaQuery({ "SELECT SP.OPERACAO, SP.CODIGO_TIPO_TRIBUTACAO, SP.TRIBUTADO_ALIQUOTA_ZERO",
                           "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP",
                           " WHERE SP.CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS" },
        { { "CODIGO_SITUACAO_PIS_COFINS", situacao } });
    q->Open();
    if (q->IsEmpty()) {
        erro(QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"));
        return false;
    }
    const double tipo = numero(*q, "CODIGO_TIPO_TRIBUTACAO");
    const double aliquotaZero = numero(*q, "TRIBUTADO_ALIQUOTA_ZERO");
    bool resultado = false;
    if (q->FieldByName(QStringLiteral("OPERACAO"))->AsString() != QLatin1String("E")) {
        erro(QStringLiteral(
            "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. "
            "Por Favor verifique!"));
    } else if (verifica && tipo == 1 && aliquotaZero == 0
        && (!positivo(aliquotaPis) || !positivo(aliquotaCofins))) {
        erro(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
    } else if (verifica && tipo == 1 && aliquotaZero == 0
        && (!positivo(valorPis) || !positivo(valorCofins))) {
        erro(QStringLiteral("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
    } else if (tipo == 2 || aliquotaZero == 1) {
        // Each edit, rate or value, is passed as the first argument, so it is greyed, disabled and
        // zeroed itself. That is why no partner edit is given.
        for (ui::DBEdit* edit : { aliquotaPis, valorPis, aliquotaCofins, valorCofins }) {
            abreAliquota(edit, nullptr, false);
        }
        resultado = true;
    } else if (tipo == 1 || tipo == 3) {
        for (ui::DBEdit* edit : { aliquotaPis, valorPis, aliquotaCofins, valorCofins })
            abreAliquota(edit, nullptr, true);
        resultado = true;
    } else {
        // Any other tax type would stop the save with no word; say why.
        erro(
            QStringLiteral("O Tipo de Tributação do Código Situação Tributária de PIS/Cofins não é permitido "
                           "na entrada. Por Favor verifique!"));
    }
    // Runs for every registered situation, including the refused ones, so the boxes follow the tax
    // type in both cases. It has to come after the chain: where there is a box, liberaValor
    // repaints the value edit and its look replaces the colour set by abreAliquota, while the
    // enabled state stays as the chain left it.
    const bool tributada = tipo == 1 || tipo == 3;
    configuraCaixa(boxPis, valorPis, tributada);
    configuraCaixa(boxCofins, valorCofins, tributada);
    return resultado;
}

// The two refusals have their own messages, so the person can tell an unknown CFOP from one whose
// operation is not "E".
bool ValidaCFOPEntrada(double cfop)
{
    auto q = NovaQuery({ "SELECT N.OPERACAO FROM NORVA_MAT.NATUREZA_OPERACAO N",
                           " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO" },
        { { "CODIGO_NATUREZA_OPERACAO", cfop } });
    q->Open();
    if (q->IsEmpty()) {
        erro(QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"));
        return false;
    }
    if (q->Fields(0)->AsString() != QLatin1String("E")) {
        erro(QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! "));
        return false;
    }
    return true;
}

// The link table TIPO_CREDITO_CFOP holds the permitted pairs. A credit type that exists but is not
// paired with this CFOP gives no row, and so is refused like an unknown one.
bool ValidaTipoCreditoCFOP(ui::DBText* descricao, double cfop, double codigo)
{
    return validaCreditoCFOP(descricao,
        NovaQuery(
            { "SELECT T.DESCRICAO FROM NORVA_FIS.TIPO_CREDITO_PIS_COFINS T, NORVA_FIS.TIPO_CREDITO_CFOP C",
                " WHERE T.CODIGO_CREDITO = C.CODIGO_TIPO_CREDITO",
                "   AND C.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO",
                "   AND T.CODIGO_CREDITO = :CODIGO_CREDITO" },
            { { "CODIGO_NATUREZA_OPERACAO", cfop }, { "CODIGO_CREDITO", codigo } }),
        QStringLiteral("Tipo de Crédito não permitido para o CFOP "), cfop);
}

// Same path as ValidaTipoCreditoCFOP, with the credit bases and their own link table
// BASE_CREDITO_CFOP.
bool ValidaBaseCreditoCFOP(ui::DBText* descricao, double cfop, double codigo)
{
    return validaCreditoCFOP(descricao,
        NovaQuery(
            { "SELECT B.DESCRICAO FROM NORVA_FIS.BASE_CREDITO_PIS_COFINS B, NORVA_FIS.BASE_CREDITO_CFOP C",
                " WHERE B.CODIGO_CREDITO = C.CODIGO_BASE_CREDITO",
                "   AND C.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO",
                "   AND B.CODIGO_CREDITO = :CODIGO_CREDITO" },
            { { "CODIGO_NATUREZA_OPERACAO", cfop }, { "CODIGO_CREDITO", codigo } }),
        QStringLiteral("Base de Crédito não permitido para o CFOP "), cfop);
}

bool ValidaSituacaoPISCOFINSPessoaFisica(const QString& situacao, double fornecedor)
{
    // The situation is not joined to the supplier, only filtered by its code, so the result is one
    // combined row when both exist. If either is unknown there is no row and the check passes;
    // whether the situation is registered is tested by ValidaTributacaoPISCOFINSEntrada.
    auto q = NovaQuery(
        { "SELECT E.TIPO_ENTIDADE, S.PERMITE_PESSOA_FISICA",
            "  FROM NORVA_VEN.ENTIDADE E, NORVA_MAT.FORNECEDOR F, NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S",
            " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE", "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
            "   AND S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS" },
        { { "CODIGO_FORNECEDOR", fornecedor }, { "CODIGO_SITUACAO_PIS_COFINS", situacao } });
    q->Open();
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() != QLatin1String("F")
        || numero(*q, "PERMITE_PESSOA_FISICA") != 0)
        return true;
    ui::application().MessageBox(
        QStringLiteral("Situação Tributária %1 de Pis/Cofins não permitida para pessoa física!\r"
                       "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de "
                       "Situação Tributária de Pis/Cofins.")
            .arg(situacao),
        QStringLiteral("..:: Atenção ::.."), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

// With base 1000, rate 18 and percentage 33.33, the deferred base is 333.30, the exact due is
// 666.70 × 18 / 100 = 120.006 and the total is 180. The results are 120.01 due and 59.99 deferred.
// The deferred amount is taken from the unrounded due; both results are written only after the
// inputs have been read for the last time.
void CalculaICMSDiferimento(text::Decimal& devido, text::Decimal& diferido, const text::Decimal& base,
    const text::Decimal& aliquota, const text::Decimal& percentual)
{
    const text::Decimal cem(100);
    // Dividing by 100 just moves the decimal point two places, so the intermediates can be kept
    // whole and rounding is left to the last two lines.
    constexpr int kExato = 30;
    const text::Decimal baseDiferida = (base * percentual).dividedBy(cem, kExato);
    const text::Decimal devidoExato = ((base - baseDiferida) * aliquota).dividedBy(cem, kExato);
    const text::Decimal total = (base * aliquota).dividedBy(cem, kExato);
    devido = devidoExato.roundHalfEven(2);
    diferido = (total - devidoExato).roundHalfEven(2);
}

// Lower is more specific and wins. A rule that sets nature and classification gets 2 and beats one
// that sets nature alone, which gets 4. Among single criteria the order is nature, classification,
// framing. A rule that sets none of them gets 7.
int RankRegraDifal(double natureza, double enquadramento, double classificacao)
{
    const bool n = natureza != 0;
    const bool e = enquadramento != 0;
    const bool c = classificacao != 0;
    if (n && e && c)
        return 0;
    if (n && e)
        return 1;
    if (n && c)
        return 2;
    if (e && c)
        return 3;
    if (n)
        return 4;
    if (c)
        return 5;
    if (e)
        return 6;
    return 7;
}

namespace {

// One possible answer for the DIFAL form. The form may be blank; the choice in
// RetornaFormaCalculoDifal skips such entries, so they can be collected without a test.
struct CandidatoDifal {
    QString forma;
    int rank;
};

// Needs a configuration row, a start that is not blank and the unified entry switched on. The
// start is tested for presence and is not compared with the entry date.
bool impostoEntradaAutomatico()
{
    auto q = NovaQuery({ "SELECT C.INICIO_IMPOSTO_ENTRADA_AUTO, C.ATIVA_NOTA_ENTRADA_UNIFICADA",
        "  FROM NORVA.CONFIG_NORVA C" });
    q->Open();
    return !q->IsEmpty() && !q->Fields(0)->AsString().trimmed().isEmpty()
        && numero(*q, "ATIVA_NOTA_ENTRADA_UNIFICADA") > 0;
}

void regrasAutomaticas(std::vector<CandidatoDifal>& candidatos, const QString& situacaoICMS,
    const QString& ufOrigem, const QString& ufDestino, double categoria, double natureza,
    double enquadramento, double classificacao, double cfop, const QDate& dataEntrada)
{
    // A rule column that is null or 0 fits any item, and an argument of 0 fits any rule. A rule
    // with nature 3 is thus found for nature 3 or 0, but not for 5. Both ends of the date range
    // are included, compared by whole days. A blank situation is bound as '0' because Oracle
    // treats an empty string as null, and neither comparison would then hold.
    auto q = NovaQuery(
        { "SELECT P.DIFAL_FORMA_CALCULO, NVL(P.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,",
            "       NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) ENQUADRAMENTO_ESTABELECIMENTO,",
            "       NVL(P.ID_CLASSIFICACAO_FISCAL, 0) ID_CLASSIFICACAO_FISCAL",
            "  FROM NORVA_FIS.PARAMETRO_IMP_ENT_ICMS P", " WHERE P.UF_ORIGEM = :UF_ORIGEM",
            "   AND P.UF_DESTINO = :UF_DESTINO",
            "   AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND (P.DATA_INICIAL IS NULL OR P.DATA_INICIAL <= TRUNC(:DATA_ENTRADA))",
            "   AND (P.DATA_FINAL IS NULL OR P.DATA_FINAL >= TRUNC(:DATA_ENTRADA))",
            "   AND (NVL(P.NATUREZA_ESTABELECIMENTO, 0) IN (0, :NATUREZA_ESTABELECIMENTO) OR "
            ":NATUREZA_ESTABELECIMENTO = 0)",
            "   AND (NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) IN (0, :ENQUADRAMENTO_ESTABELECIMENTO) OR "
            ":ENQUADRAMENTO_ESTABELECIMENTO = 0)",
            "   AND (NVL(P.ID_CLASSIFICACAO_FISCAL, 0) IN (0, :ID_CLASSIFICACAO_FISCAL) OR "
            ":ID_CLASSIFICACAO_FISCAL = 0)",
            "   AND (NVL(P.CODIGO_NATUREZA_OPERACAO, 0) IN (0, :CODIGO_NATUREZA_OPERACAO) OR "
            ":CODIGO_NATUREZA_OPERACAO = 0)",
            "   AND (NVL(P.CODIGO_SITUACAO_TRIBUTARIA, '0') IN ('0', :CODIGO_SITUACAO_TRIBUTARIA) OR "
            ":CODIGO_SITUACAO_TRIBUTARIA = '0')" },
        { { "UF_ORIGEM", ufOrigem }, { "UF_DESTINO", ufDestino },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "DATA_ENTRADA", dataEntrada },
            { "NATUREZA_ESTABELECIMENTO", natureza }, { "ENQUADRAMENTO_ESTABELECIMENTO", enquadramento },
            { "ID_CLASSIFICACAO_FISCAL", classificacao }, { "CODIGO_NATUREZA_OPERACAO", cfop },
            { "CODIGO_SITUACAO_TRIBUTARIA",
                situacaoICMS.trimmed().isEmpty() ? QStringLiteral("0") : situacaoICMS } });
    q->Open();
    // The CFOP and the tax situation narrow the rows but do not count in the rank, so two rules
    // that differ only in those get the same rank.
    for (; !q->Eof(); q->Next())
        candidatos.push_back({ q->FieldByName(QStringLiteral("DIFAL_FORMA_CALCULO"))->AsString(),
            RankRegraDifal(numero(*q, "NATUREZA_ESTABELECIMENTO"),
                numero(*q, "ENQUADRAMENTO_ESTABELECIMENTO"), numero(*q, "ID_CLASSIFICACAO_FISCAL")) });
}

} // namespace

QString RetornaFormaCalculoDifal(const QString& situacaoICMS, const QString& ufOrigem,
    const QString& ufDestino, double fornecedor, double material, double categoria,
    double naturezaEstabelecimento, double enquadramentoEstabelecimento, double classificacaoFiscal,
    double cfop, const QDate& dataEntrada)
{
    // These must stay above 7, the highest rank RankRegraDifal returns, so that even the most
    // general automatic rule beats the exception, and the exception beats the supplier.
    constexpr int kRankExcecaoMaterial = 9;
    constexpr int kRankFornecedor = 10;
    std::vector<CandidatoDifal> candidatos;
    if (impostoEntradaAutomatico())
        regrasAutomaticas(candidatos, situacaoICMS, ufOrigem, ufDestino, categoria, naturezaEstabelecimento,
            enquadramentoEstabelecimento, classificacaoFiscal, cfop, dataEntrada);

    // The exception is looked up through the classification stored with the material, not through
    // the classificacaoFiscal argument, which serves the automatic rules alone.
    auto excecao = NovaQuery({ "SELECT CF.POSSUI_EXCECAO_REGRA_DIFAL, CF.FORMA_CALCULO_DIFAL",
                                 "  FROM NORVA_MAT.MATERIAL M, NORVA_FIS.CLASSIFICACAO_FISCAL CF",
                                 " WHERE CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL",
                                 "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_MATERIAL", material } });
    excecao->Open();
    if (!excecao->IsEmpty() && numero(*excecao, "POSSUI_EXCECAO_REGRA_DIFAL") == 1)
        candidatos.push_back({ excecao->FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->AsString(),
            kRankExcecaoMaterial });

    auto doFornecedor = NovaQuery({ "SELECT F.FORMA_CALCULO_DIFAL FROM NORVA_MAT.FORNECEDOR F",
                                      " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" },
        { { "CODIGO_FORNECEDOR", fornecedor } });
    doFornecedor->Open();
    if (!doFornecedor->IsEmpty())
        candidatos.push_back({ doFornecedor->Fields(0)->AsString(), kRankFornecedor });

    // A candidate with no form says nothing: the next one decides, and "U" when none is left.
    std::optional<CandidatoDifal> melhor;
    // The strict comparison keeps the first of several candidates with equal rank. With a blank
    // form at rank 0, a filled one at 4 and the supplier's at 10, the one at 4 is chosen.
    for (const CandidatoDifal& c : candidatos)
        if (!c.forma.trimmed().isEmpty() && (!melhor || c.rank < melhor->rank))
            melhor = c;
    return melhor ? melhor->forma : QStringLiteral("U");
}

// The order of the two rates does not matter: 18 against 12 and 12 against 18 both give 6. A null
// rate counts as 0 in the statement.
text::Decimal CalculaDiferencialAliquota(const text::Decimal& aliquota, const text::Decimal& aliquotaOrigem)
{
    auto q = NovaQuery(
        { "SELECT  ABS(NVL(:ALIQUOTA_ICMS,0) - NVL(:ALIQUOTA_ICMS_ORIGEM,0))DIFERENCIAL_ALIQUOTA ",
            "  FROM NORVA.DUAL" },
        { { "ALIQUOTA_ICMS", aliquota.toVariant() },
            { "ALIQUOTA_ICMS_ORIGEM", aliquotaOrigem.toVariant() } });
    q->Open();
    return decimalDe(*q);
}

// The formula is in the database package; this routine just carries the arguments. baseDigitada
// goes along with the informed base so that the function receives both the release mark and the
// amount.
text::Decimal CalculaBaseDifal(const QString& forma, const text::Decimal& valorMercadoria,
    const text::Decimal& diferencial, const text::Decimal& aliquotaOrigem,
    const text::Decimal& aliquotaInterna, int baseDigitada, const text::Decimal& base)
{
    auto q = NovaQuery(
        { "SELECT NORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(:p_forma_calculo_difal,",
            "       :p_valor_mercadoria, :p_diferencial_aliquota, :p_aliquota_estado_origem,",
            "       :p_aliquota_icms_interno, :p_libera_base_dif_aliquota, :p_base_diferencial_aliquota)",
            "       base_diferencial_aliquota", "  FROM norva.dual" },
        { { "p_forma_calculo_difal", forma }, { "p_valor_mercadoria", valorMercadoria.toVariant() },
            { "p_diferencial_aliquota", diferencial.toVariant() },
            { "p_aliquota_estado_origem", aliquotaOrigem.toVariant() },
            { "p_aliquota_icms_interno", aliquotaInterna.toVariant() },
            { "p_libera_base_dif_aliquota", baseDigitada },
            { "p_base_diferencial_aliquota", base.toVariant() } });
    q->Open();
    return decimalDe(*q);
}

// The package function takes its arguments by position, and the order is not that of
// CALCULA_BASE_DIF_ALIQUOTA: here the internal rate comes before the origin rate. The placeholders
// in the SQL text must keep this order, while the order of the bound list below is free.
text::Decimal CalculaValorDifal(const QString& forma, const text::Decimal& valorMercadoria,
    const text::Decimal& diferencial, const text::Decimal& aliquotaOrigem,
    const text::Decimal& aliquotaInterna, const text::Decimal& baseDifal)
{
    auto q = NovaQuery(
        { "SELECT NORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(:p_forma_calculo_difal,",
            "       :p_valor_mercadoria, :p_base_diferencial_aliquota, :p_diferencial_aliquota,",
            "       :p_aliquota_icms_interno, :p_aliquota_estado_origem) Valor_Diferencial_Aliquota",
            "  FROM norva.dual" },
        { { "p_forma_calculo_difal", forma }, { "p_valor_mercadoria", valorMercadoria.toVariant() },
            { "p_base_diferencial_aliquota", baseDifal.toVariant() },
            { "p_diferencial_aliquota", diferencial.toVariant() },
            { "p_aliquota_icms_interno", aliquotaInterna.toVariant() },
            { "p_aliquota_estado_origem", aliquotaOrigem.toVariant() } });
    q->Open();
    return decimalDe(*q);
}

void CalculaDifal(const QString& forma, text::Decimal& valor, text::Decimal& base,
    const text::Decimal& valorMercadoria, const text::Decimal& diferencial,
    const text::Decimal& aliquotaOrigem, const text::Decimal& aliquotaInterna, int baseDigitada,
    const text::Decimal& baseInformada)
{
    // Both outputs are zeroed before the inputs are read, so a query that throws does not leave an
    // old value behind. For the same reason the caller must not pass one variable as both base and
    // baseInformada: it would already be zero when the base is computed.
    valor = text::Decimal();
    base = text::Decimal();
    base = CalculaBaseDifal(
        forma, valorMercadoria, diferencial, aliquotaOrigem, aliquotaInterna, baseDigitada, baseInformada);
    // Must follow the base, which is one of its arguments.
    valor = CalculaValorDifal(forma, valorMercadoria, diferencial, aliquotaOrigem, aliquotaInterna, base);
}

// A tie goes to the even digit: with two decimals, 2.345 becomes 2.34 and 2.355 becomes 2.36.
text::Decimal RedondaValores(const text::Decimal& Vr, int Casas)
{
    return Vr.roundHalfEven(Casas);
}

void focaSePuder(ui::Control& controle)
{
    if (controle.CanFocus())
        controle.SetFocus();
}
