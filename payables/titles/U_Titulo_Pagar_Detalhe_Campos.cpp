// The rules of the payable title form's fields: what leaving each field checks and derives, the
// companies' and exchange-closing set-up, and the net value of the title.

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/titles/RegrasCampoTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/ValoresTituloLidos.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

using text::Decimal;

namespace {

// Shows the refusal, gives the field back its focus and aborts the exit.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, ui::Control* foco)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    // A null foco leaves the focus where it is, for refusals that have no single field to return
    // to.
    if (foco && foco->CanFocus())
        foco->SetFocus();
    // The throw comes after the message and the focus change. Since this function never returns,
    // callers need no return of their own, and the code after a failed check does not run.
    throw ui::Abort();
}

} // namespace

void TF_Titulo_Pagar_Detalhe::ligaHandlers()
{
    OnShow = ui::bind(this, &TF_Titulo_Pagar_Detalhe::FormShow);
    OnClose = ui::bind(this, &TF_Titulo_Pagar_Detalhe::FormClose);
    B_Grava.OnClick = ui::bind(this, &TF_Titulo_Pagar_Detalhe::B_GravaClick);
    PageControl1.OnChange = ui::bind(this, &TF_Titulo_Pagar_Detalhe::PageControl1Change);
    // The handlers share one signature, which lets a single table pair controls with member
    // functions. Two handlers appear twice: DBEdit3 shares DBEdit7Exit, and DBDateEdit4 shares
    // DBEdit8Exit, so a change to either affects both of its fields.
    const std::pair<ui::Control*, void (TF_Titulo_Pagar_Detalhe::*)(ui::Component*)> saidas[] = {
        { &DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit },
        { &DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit },
        { &DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit },
        { &DBEdit1, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit },
        { &DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit },
        { &DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit },
        { &DBEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit },
        { &DBEdit7, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit },
        { &DBEdit3, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit },
        { &dbMultaPerc, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit },
        { &dbMoraPerc, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit },
        { &DBEdit12, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit },
        { &DBEdit9, &TF_Titulo_Pagar_Detalhe::DBEdit9Exit },
        { &DBEdit8, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit },
        { &DBDateEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit },
        { &AdrockDBCalcEdit4, &TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit },
        { &DBComboBox1, &TF_Titulo_Pagar_Detalhe::DBComboBox1Exit },
        { &DBEdit16, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit },
        { &dbEdtTaxaBoleto, &TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit },
        { &DBEdit10, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit },
        { &DBDateEdit2, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit },
        { &DBDateEdit3, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit },
        { &edtFavorecido, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit },
    };
    for (const auto& [controle, handler] : saidas)
        controle->OnExit = ui::bind(this, handler);
    ligaPesquisas();
}

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const QVariant& empresa, ui::Control* Sender)
{
    auto q = NovaQuery({ "SELECT /*PRG #4044*/ P.CODIGO_EMPRESA", "  FROM NORVA.EMPRESAS_PERMITIDAS P",
                           " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresa.toDouble() } });
    q->Open();
    if (q->IsEmpty())
        recusa(QStringLiteral("Empresa não permitida!"), ui::mtError, Sender);
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(ui::Component*)
{
    if (DBEdit13.Text().trimmed().isEmpty())
        return;
    db::Query& t = titulo();
    // The check comes before the name lookup: a refused company throws here, so RAZAO_SOCIAL_LOCAL
    // is not filled for it.
    VerificaEmpresaPermitida(t.FieldValues(QStringLiteral("CODIGO_EMPRESA_LOCAL")), &DBEdit13);
    if (emEdicao())
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))
            ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                QStringLiteral("CODIGO_EMPRESA"), QString(),
                t.FieldValues(QStringLiteral("CODIGO_EMPRESA_LOCAL"))));
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(ui::Component*)
{
    if (DBEdit20.Text().trimmed().isEmpty())
        return;
    db::Query& t = titulo();
    VerificaEmpresaPermitida(t.FieldValues(QStringLiteral("CODIGO_EMPRESA")), &DBEdit20);
    // This runs after the company is accepted because it looks up the collection place by the
    // title's CODIGO_EMPRESA. It may also fill and lock the local company field.
    ConfiguraLocalCobranca();
    if (emEdicao())
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
            ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                QStringLiteral("CODIGO_EMPRESA"), QString(),
                t.FieldValues(QStringLiteral("CODIGO_EMPRESA"))));
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(ui::Component*)
{
    db::Query& t = titulo();
    QString descricao;
    // An empty code skips the query and leaves descricao empty, so it reaches the same refusal as
    // a code the user may not use. A permitted row whose description is empty is refused too,
    // since the description is what gets tested.
    if (!DBEdit15.Text().trimmed().isEmpty()) {
        auto q = NovaQuery({ "SELECT /*PRG #4044*/ E.DESCRICAO", "  FROM NORVA_FIN.ESPECIE_TITULO E",
                               " WHERE E.CODIGO_ESPECIE = :CODIGO_ESPECIE",
                               "   AND EXISTS (SELECT 1 FROM NORVA_FIN.ESPECIE_TITULO_USUARIO U",
                               "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO",
                               "                  AND U.USUARIO = :USUARIO)" },
            { { "CODIGO_ESPECIE", DBEdit15.Text().trimmed() },
                { "USUARIO", RetornaUsuario().trimmed().toUpper() } });
        q->Open();
        descricao = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    }
    if (descricao.isEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
            ui::mtInformation, ui::mbOK);
        // The record's code and description are cleared together, so a refused code leaves no
        // description behind. Outside edit mode the record is not touched and just the control is
        // emptied.
        if (emEdicao()) {
            t.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Clear();
            t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->Clear();
        }
        DBEdit15.Clear();
        if (DBEdit15.CanFocus())
            DBEdit15.SetFocus();
        throw ui::Abort();
    }
    if (emEdicao())
        t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->SetAsString(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(ui::Component*)
{
    const QString dobrado = titulos::dobraNumeroTitulo(DBEdit1.Text());
    db::Field* numero = titulo().FieldByName(QStringLiteral("NUMERO_TITULO"));
    // The number is written only when dobraNumeroTitulo gives something different from the stored
    // text, so leaving an unchanged field does not write to the record.
    if (emEdicao() && numero->AsString() != dobrado)
        numero->SetAsString(dobrado);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(ui::Component*)
{
    if (DBEdit2.Text().trimmed().isEmpty() || !emEdicao())
        return;
    db::Query& t = titulo();
    // Two different situations are involved: the column F.SITUACAO must be 'A' for the row to be
    // found, while the result of the SITUACAO_FORNECEDOR function is tested further down for a
    // block.
    auto q = NovaQuery({ "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, F.ID_ENTIDADE,",
                           "       NORVA_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) SITUACAO",
                           "  FROM NORVA_MAT.FORNECEDOR F", " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                           "   AND F.SITUACAO = 'A'" },
        { { "CODIGO_FORNECEDOR", t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() } });
    q->Open();
    // A supplier not found among the active ones does not stop the exit: the name is cleared and
    // the user can move on.
    if (q->IsEmpty()) {
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->Clear();
        return;
    }
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
        ->SetValue(q->FieldValues(QStringLiteral("RAZAO_SOCIAL")));
    t.FieldByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(q->FieldValues(QStringLiteral("CGC")));
    t.FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR"))
        ->SetValue(q->FieldValues(QStringLiteral("TIPO_PESSOA")));
    // A supplier without an entity skips this test. EntidadeAtiva returning 0 refuses the
    // supplier, and because the focus argument is null, the focus is not moved by the refusal.
    const QVariant entidade = q->FieldValues(QStringLiteral("ID_ENTIDADE"));
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
        recusa(QStringLiteral(
                   "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                   "Entidades! "),
            ui::mtError, nullptr);
    // 'B' is the blocked state. This message has a title of its own, so it goes through dialogHost
    // instead of recusa, and the focus and abort steps are repeated here by hand.
    if (q->FieldValues(QStringLiteral("SITUACAO")).toString() == QLatin1String("B")) {
        ui::dialogHost().message(ui::mtWarning, QStringLiteral("Fornecedor bloqueado"),
            QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
            ui::dialogResults(ui::mbOK));
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        throw ui::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(ui::Component*)
{
    // The contract is checked only for titles whose origin is "T"; for other origins, or with no
    // contract typed, the exit passes.
    if (RG_Origem.Value() != QLatin1String("T") || DBEdit18.Text().trimmed().isEmpty())
        return;
    db::Query& t = titulo();
    // NVL makes a contract without a supplier fit whichever supplier the title has: with supplier
    // 7 on the title and null on the contract, the test becomes 7 = 7. A contract that names
    // supplier 9 returns no row and is refused.
    auto q = NovaQuery(
        { "SELECT /*PRG #4044*/ 1", "  FROM NORVA_FIN.CONTRATO C, NORVA_FIN.TIPO_CONTRATO T",
            " WHERE C.ID_CONTRATO = :ID_CONTRATO", "   AND T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO",
            "   AND T.TIPO IN ('FO', 'DP', 'CG')",
            "   AND NVL(C.CODIGO_FORNECEDOR, :CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR" },
        { { "ID_CONTRATO", t.FieldByName(QStringLiteral("ID_CONTRATO"))->AsFloat() },
            { "CODIGO_FORNECEDOR", t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() } });
    q->Open();
    if (q->IsEmpty())
        recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::mtWarning, &DBEdit18);
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(ui::Component*)
{
    db::Query& t = titulo();
    if (!emEdicao())
        return;
    if (!DBEdit4.Text().trimmed().isEmpty()) {
        t.FieldByName(QStringLiteral("DESCRICAO_INDICE"))
            ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                QStringLiteral("CODIGO_INDICE"), QString(), t.FieldValues(QStringLiteral("CODIGO_INDICE"))));
    } else {
        // An empty currency gives a warning and gets the focus back, but nothing is thrown, so the
        // formats and the exchange panel below are still brought up to date.
        ui::MessageDlg(QStringLiteral("Moeda Inválida"), ui::mtWarning, ui::mbOK);
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
    }
    // The charge fields take over the display format of VALOR, so these amounts are shown in the
    // same way as the title's value.
    const QString formato = t.FieldByName(QStringLiteral("VALOR"))->DisplayFormat();
    for (const char* nome : { "MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO" })
        t.FieldByName(QString::fromLatin1(nome))->SetDisplayFormat(formato);
    const QVariant moeda = t.FieldValues(QStringLiteral("CODIGO_INDICE"));
    // mostraCotacaoDia has to run first, because the label's visibility afterwards decides whether
    // the day's rate is queried at all.
    mostraCotacaoDia();
    if (lblCotacaoDia.Visible()) {
        // The text joins today's date on the database server and the index value with three
        // decimals. The 0 before the D keeps a leading zero, so a half is shown as 0.500, with the
        // decimal sign taken from the session's settings.
        auto q = NovaQuery({ "SELECT /*PRG #4044*/ TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||",
                               "       TO_CHAR(NORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)), "
                               "'FM9990D000') COTACAO_DIA",
                               "  FROM DUAL" },
            { { "CODIGO_INDICE", moeda.toDouble() } });
        q->Open();
        t.FieldByName(QStringLiteral("COTACAO_DIA"))
            ->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    }
    ConfiguraFechamentoCambio();
}

double TF_Titulo_Pagar_Detalhe::RetornaValorIndice(const QVariant& moeda)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #4044*/ NORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)) VALOR FROM DUAL" },
        { { "CODIGO_INDICE", moeda.toDouble() } });
    q->Open();
    // When there is no index value for today the rate counts as 1, so a conversion leaves the
    // amount unchanged instead of turning it into zero.
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 1.0 : q->Fields(0)->AsFloat();
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(ui::Component*)
{
    db::Query& t = titulo();
    // The penalty and the daily interest are percentages of VALOR, so they are worked out again as
    // soon as the value changes. Both calls also recalculate the net value, which writes
    // VALOR_ATUALIZADO; on an insert the converted amount below then replaces it.
    dbMultaPercExit(&dbMultaPerc);
    dbMoraPercExit(&dbMoraPerc);
    // The derived amounts are set only while the title is being inserted; on an existing title,
    // leaving the value changes just the penalty, the interest and the net value.
    if (t.State() != db::DataSetState::Insert)
        return;
    const QVariant moeda = t.FieldValues(QStringLiteral("CODIGO_INDICE"));
    const Decimal valor = t.FieldByName(QStringLiteral("VALOR"))->AsDecimal();
    const Decimal convertido = valor * Decimal::fromDouble(RetornaValorIndice(moeda));
    // The national currency's amount is the value; a foreign title's is the converted value.
    const bool nacional = moeda.toDouble() == BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toDouble();
    // For a foreign title of 100 with an index of 5.2, VALOR_TOTAL and VALOR_ATUALIZADO become
    // 520, while VALOR_TITULO and VALOR_ABERTO stay at 100. For a title in the national currency,
    // VALOR_TOTAL takes the typed value and VALOR_TITULO the converted one; the two are equal when
    // the index is 1.
    t.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsDecimal(nacional ? valor : convertido);
    t.FieldByName(QStringLiteral("VALOR_TITULO"))->SetAsDecimal(nacional ? convertido : valor);
    t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->SetAsDecimal(convertido);
    t.FieldByName(QStringLiteral("VALOR_ABERTO"))->SetAsDecimal(valor);
    reabreCotacao();
    // The rates are copied only when the quotation query has a row, and FindField lets a title
    // dataset without one of these fields pass.
    if (!Q_Cotacao.IsEmpty())
        for (const char* nome : { "VALOR_CAMBIO", "COTACAO_HOJE" })
            if (db::Field* f = t.FindField(QString::fromLatin1(nome)))
                f->SetValue(Q_Cotacao.FieldByName(QString::fromLatin1(nome))->Value());
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(ui::Component*)
{
    db::Query& t = titulo();
    const Decimal perc = t.FieldByName(QStringLiteral("JUROS_MULTA"))->AsDecimal();
    // A percentage above zero sets the penalty, rounded to two decimals: 2 percent of 1500 gives
    // 30.00. With no percentage, an amount typed directly in MULTA is kept.
    if (perc > Decimal() && emEdicao())
        t.FieldByName(QStringLiteral("MULTA"))
            ->SetAsDecimal(
                (t.FieldByName(QStringLiteral("VALOR"))->AsDecimal() * perc).dividedBy(Decimal(100), 2));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(ui::Component*)
{
    if (!emEdicao())
        return;
    db::Query& t = titulo();
    const Decimal perc = t.FieldByName(QStringLiteral("JUROS_MORA"))->AsDecimal();
    if (perc > Decimal())
        t.FieldByName(QStringLiteral("MORA_DIARIA"))
            ->SetAsDecimal(
                (t.FieldByName(QStringLiteral("VALOR"))->AsDecimal() * perc).dividedBy(Decimal(100), 2));
    // Daily interest and a fixed interest amount exclude each other, and here the daily one wins:
    // VALOR_JUROS is zeroed. DBEdit12Exit settles the same conflict the other way round, so the
    // field left last decides.
    if (!t.FieldByName(QStringLiteral("MORA_DIARIA"))->AsDecimal().isZero()
        && !t.FieldByName(QStringLiteral("VALOR_JUROS"))->AsDecimal().isZero())
        t.FieldByName(QStringLiteral("VALOR_JUROS"))->SetAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    db::Query& t = titulo();
    if (!t.FieldByName(QStringLiteral("MORA_DIARIA"))->AsDecimal().isZero()
        && !t.FieldByName(QStringLiteral("VALOR_JUROS"))->AsDecimal().isZero()) {
        // The percentage has to go along with the daily amount. If JUROS_MORA stayed at 1 on a
        // value of 1000, the next run of dbMoraPercExit would set MORA_DIARIA to 10.00 again and
        // then zero the interest kept here.
        t.FieldByName(QStringLiteral("MORA_DIARIA"))->SetAsFloat(0);
        t.FieldByName(QStringLiteral("JUROS_MORA"))->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(ui::Component*)
{
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::verificaDataDesconto()
{
    const QDate vencimento = DBDateEdit3.date();
    const QDate desconto = DBDateEdit4.date();
    // A discount date equal to the due date is accepted. The null tests are needed because a null
    // QDate sorts before valid dates, so a missing due date would otherwise look earlier than the
    // discount date.
    if (desconto.isNull() || vencimento.isNull() || !(vencimento < desconto))
        return;
    ui::MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de "
                                  "Vencimento do Título!"),
        ui::mtInformation, ui::mbOK);
    // Nothing is thrown after the warning: the date is cleared, the focus goes back to it, and the
    // caller carries on, so DBEdit8Exit still recalculates the net value.
    if (emEdicao())
        titulo().FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
    if (DBDateEdit4.CanFocus())
        DBDateEdit4.SetFocus();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(ui::Component*)
{
    verificaDataDesconto();
    Calcula_Valor_Liquido();
}

// A discount takes its date (and, leaving the discount itself, its sign) and clears the daily
// discount; no discount clears and locks its date.
void TF_Titulo_Pagar_Detalhe::saidaDesconto(bool doValor)
{
    if (!emEdicao())
        return;
    db::Query& t = titulo();
    const bool desconto = !t.FieldByName(QStringLiteral("DESCONTO"))->AsDecimal().isZero();
    // The date is enabled or disabled before the focus is moved below, since it may be the next
    // field and CanFocus is asked about it there.
    DBDateEdit4.SetEnabled(desconto);
    if (desconto) {
        // A discount and a daily discount exclude each other. Leaving the discount keeps the
        // discount; DBEdit16Exit does the opposite and keeps the daily one.
        if (!t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))->AsDecimal().isZero())
            t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))->SetAsFloat(0);
    } else {
        t.FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
    }
    // doValor is true when the discount amount itself is left and false when DBComboBox1 is left,
    // so the combo does not change its own state while the user is leaving it.
    if (doValor) {
        DBComboBox1.SetEnabled(desconto);
        DBComboBox1.SetColor(desconto ? ui::clWindow : ui::clMenu);
    }
    // With a discount the focus goes from the amount to the combo and from the combo to the date;
    // without one it skips both and goes to the daily discount. The casts give the three different
    // control types one common type for the conditional.
    ui::Control& proximo = !desconto ? static_cast<ui::Control&>(DBEdit16)
        : doValor                    ? static_cast<ui::Control&>(DBComboBox1)
                                     : static_cast<ui::Control&>(DBDateEdit4);
    if (proximo.CanFocus())
        proximo.SetFocus();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit(ui::Component*)
{
    saidaDesconto(true);
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(ui::Component*)
{
    saidaDesconto(false);
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    db::Query& t = titulo();
    // Both amounts have to be above zero for the daily discount to replace the other one. The
    // discount date is cleared along with it, because it belongs to the discount being removed.
    if (t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))->AsDecimal() > Decimal()
        && t.FieldByName(QStringLiteral("DESCONTO"))->AsDecimal() > Decimal()) {
        t.FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(0);
        t.FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(ui::Component*)
{
    if (emEdicao() && !titulo().FieldByName(QStringLiteral("TAXA_BOLETO"))->AsDecimal().isZero())
        Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(ui::Component*)
{
    if (DBEdit10.Text().trimmed().isEmpty() || !emEdicao())
        return;
    db::Query& t = titulo();
    t.FieldByName(QStringLiteral("NOME_BANCO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
            QStringLiteral("CODIGO_BANCO"), QString(), t.FieldValues(QStringLiteral("CODIGO_BANCO"))));
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(ui::Component*)
{
    db::Query& t = titulo();
    // The date is proposed only for a due date that is still empty and can be reached by the user,
    // so a due date already entered is not overwritten.
    if (!DBDateEdit3.CanFocus() || !t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull() || !emEdicao())
        return;
    const QDate original = DBDateEdit2.date();
    // The field holds a date and time, so the day goes in as its first moment.
    if (original.isValid())
        t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDateTime(original.startOfDay());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(ui::Component*)
{
    // A missing due date throws here, so the comparison with the discount date is made only when
    // the title has one.
    if (titulo().FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull())
        recusa(QStringLiteral("Atenção! Informe a data de vencimento! "), ui::mtInformation, &DBDateEdit3);
    verificaDataDesconto();
}

void TF_Titulo_Pagar_Detalhe::configuraDocumentoFavorecido(const QString& tipoPessoa)
{
    // Only "J" selects the company document; other values, including an empty type, get the CPF
    // label and mask.
    const bool juridica = tipoPessoa == QLatin1String("J");
    lblCNPJ.SetCaption(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    const QString mascara
        = BuscaConfiguracao(juridica ? QStringLiteral("MASCARA_CNPJ") : QStringLiteral("MASCARA_CPF"))
              .toString();
    titulo().FieldByName(QStringLiteral("CGC_FAVORECIDO"))->SetEditMask(mascara);
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(ui::Component*)
{
    db::Query& t = titulo();
    const double favorecido = t.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat();
    // An empty payee reads as 0 and is not checked, which keeps the payee optional on this exit.
    if (favorecido == 0 || !emEdicao())
        return;
    // F is the payee and F2 the title's own supplier. The account row has to link the two
    // entities, so a payee is valid only if it is registered on an account of this supplier; the
    // bank comes from that same row. If several accounts match, the first row returned is used.
    auto q = NovaQuery(
        { "SELECT /*PRG #4044*/ TO_CHAR(F.ID_ENTIDADE) ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA,",
            "       TO_CHAR(CCE.CODIGO_BANCO) CODIGO_BANCO, CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA,",
            "       CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA_FAVORECIDO",
            "  FROM NORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, NORVA_MAT.FORNECEDOR F, NORVA_MAT.FORNECEDOR F2,",
            "       NORVA_FIN.BANCO B", " WHERE CCE.CODIGO_BANCO = B.CODIGO_BANCO",
            "   AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE", "   AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE",
            "   AND F.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO",
            "   AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" },
        { { "CODIGO_FAVORECIDO", favorecido },
            { "CODIGO_FORNECEDOR", t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() } });
    q->Open();
    const auto col = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->AsString(); };
    const auto poe = [&t](const char* nome, const QVariant& v) {
        t.FieldByName(QString::fromLatin1(nome))->SetValue(v);
    };
    // The fields shown for the payee are emptied before the refusal, because recusa throws and
    // nothing after it would run.
    if (q->IsEmpty()) {
        for (const char* nome :
            { "RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV" })
            poe(nome, QVariant());
        recusa(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), ui::mtWarning, nullptr);
    }
    poe("RAZAO_FAVORECIDO", col("RAZAO_SOCIAL"));
    poe("CGC_FAVORECIDO", col("CGC"));
    // These three fields join two columns for display, so agency 1234 with digit 5 reads 1234-5.
    // The same parts are also stored separately in the CCE fields below.
    poe("BANCO_FAV", col("CODIGO_BANCO") + QLatin1Char('-') + col("NOME_BANCO"));
    poe("CODIGO_AGENCIA_FAV", col("AGENCIA") + QLatin1Char('-') + col("DIGITO_AGENCIA"));
    poe("CONTA_CORRENTE_FAV", col("CONTA") + QLatin1Char('-') + col("DIGITO_CONTA"));
    poe("CODIGO_BANCO_FAVORECIDO_CCE", col("CODIGO_BANCO"));
    poe("TIPO_PESSOA_FAVORECIDO_CCE", col("TIPO_PESSOA_FAVORECIDO"));
    poe("CONTA_FAVORECIDO_CCE", col("CONTA"));
    poe("DIGITO_CONTA_FAVORECIDO_CCE", col("DIGITO_CONTA"));
    poe("AGENCIA_FAVORECIDO_CCE", col("AGENCIA"));
    poe("DIGITO_AGENCIA_CCE", col("DIGITO_AGENCIA"));
    // The person type comes from the account row, not from the supplier record, and it is the
    // value just stored in TIPO_PESSOA_FAVORECIDO_CCE, which the page change reads again.
    configuraDocumentoFavorecido(col("TIPO_PESSOA_FAVORECIDO"));
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(ui::Component*)
{
    // The page's list is reloaded only when the key it was loaded for differs from the current
    // title, so going back to the page does not repeat the query.
    if (PageControl1.ActivePage() == &TabSheet4
        && m_chaveModalidades != valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble())
        reabreModalidades();
    desabilita_origem_avulso();
    if (PageControl1.ActivePage() == &TabSheet3) {
        const bool estrangeira = valorTitulo("CODIGO_INDICE").toDouble()
            != BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toDouble();
        if (estrangeira)
            pMoedaEstrangeira.SetCaption(RetornaCifraMoeda(valorTitulo("CODIGO_INDICE")));
        ExibeMoedaEstrangeira(estrangeira);
        db::Query& t = titulo();
        // A settled title shows no rate for today; a rate already 0 (or none) is left alone, so that
        // looking at the page changes nothing.
        const db::Field* aberto = t.FindField(QStringLiteral("VALOR_ABERTO"));
        db::Field* cotacao = t.FindField(QStringLiteral("COTACAO_HOJE"));
        if (aberto && !aberto->IsNull() && aberto->AsFloat() == 0 && cotacao && !cotacao->IsNull()
            && cotacao->AsFloat() != 0 && emEdicao())
            cotacao->SetAsFloat(0);
    }
    if (PageControl1.ActivePage() == &tbFavorecido) {
        const db::Field* tipo = titulo().FindField(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE"));
        // A dataset without this field passes an empty type, which gives the CPF label and mask.
        configuraDocumentoFavorecido(tipo ? tipo->AsString() : QString());
    }
}

void TF_Titulo_Pagar_Detalhe::ConfiguraLocalCobranca()
{
    db::Query& t = titulo();
    // The collection place is configured only for titles with origin "M"; the local company field
    // of other titles is left as it is.
    if (t.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("M"))
        return;
    // The row is chosen by company and by the user connected to the database, compared without
    // regard to case. The columns are read by position further down, so their order in the SELECT
    // matters.
    auto q = NovaQuery(
        { "SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL",
            "  FROM NORVA_FIN.PARAMETRO_LOCAL_COBRANCA P, NORVA_FIS.EMPRESA E",
            " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL", "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND UPPER(P.USUARIO) = UPPER(USER)" },
        { { "CODIGO_EMPRESA", t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() } });
    q->Open();
    if (q->IsEmpty()) {
        // With no place configured the user may choose one, as long as the form is enabled and
        // v_nota_entrada_fechado is not set.
        HabilitaCampo(&DBEdit13, AtivaOuDesativa && !v_nota_entrada_fechado);
        B_Local.SetEnabled(AtivaOuDesativa && !v_nota_entrada_fechado);
        return;
    }
    // An insert always takes the configured company. An existing title takes it only while its
    // local company is empty or 0, so a saved choice is kept, although the field is locked in both
    // cases.
    if (t.State() == db::DataSetState::Insert
        || (emEdicao() && t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsFloat() == 0)) {
        t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetValue(q->Fields(0)->Value());
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))->SetValue(q->Fields(1)->Value());
    }
    HabilitaCampo(&DBEdit13, false);
    B_Local.SetEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::ConfiguraFechamentoCambio()
{
    // Only the panel follows the currency: showing a title never changes its data, so a title merely
    // viewed is never taken for a changed one.
    const QVariant nacional = BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    // Without a configured national currency there is nothing to compare with, so the panel keeps
    // its current visibility.
    if (nacional.isNull())
        return;
    const QVariant moeda = titulo().FieldValues(QStringLiteral("CODIGO_INDICE"));
    // A title that has no currency yet shows the panel too, just like one in a foreign currency.
    pnlFechamentoCambio.SetVisible(moeda.isNull() || moeda.toDouble() != nacional.toDouble());
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    db::Query& t = titulo();
    Q_ValorAtualizado.Close();
    Q_ValorAtualizado.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
    // The query is reopened before the edit test, so it follows the current title even when the
    // title is merely being viewed and its fields must not change.
    Q_ValorAtualizado.Open();
    if (!emEdicao())
        return;
    // The updated value goes into the title before RetornaValorLiquido is called, because that
    // method reads the title's own dataset. When the query has no row, the updated value becomes
    // zero.
    t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))
        ->SetAsDecimal(Q_ValorAtualizado.IsEmpty() ? Decimal() : Q_ValorAtualizado.Fields(0)->AsDecimal());
    t.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->SetAsFloat(RetornaValorLiquido());
}

double TF_Titulo_Pagar_Detalhe::RetornaValorLiquido()
{
    // The net value is calculated for the server's date, so a wrong clock on the workstation does
    // not alter it. The amount becomes a double only at the end, after the decimal calculation.
    return titulos::valorLiquido(titulos::valoresTitulo(titulo()), RetornaDataHoraServidor().date())
        .toDouble();
}
