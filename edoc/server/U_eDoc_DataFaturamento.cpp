// The billing-date control a caller may ask the manager form for: a document is sent, resolved or
// cancelled only on an open billing date that is its own exit date.

#include <QDate>

#include "edoc/server/U_eDoc.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// Does not return: the exception ends the caller's operation after the message, which is why the
// checks below need no else.
[[noreturn]] void recusa(const QString& mensagem)
{
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    throw ui::Abort();
}

} // namespace

// Formats the exit date for the messages and passes on to the overload that does the checks; the
// text is only shown, never compared.
void TF_eDoc::validarDataFaturamento(const QString& dataFaturamento, const QDate& dataSaida, int empresa)
{
    validarDataFaturamento(
        dataFaturamento, dataSaida, dataSaida.toString(QStringLiteral("dd/MM/yyyy")), empresa);
}

// Passes only when the billing date is neither missing, pending nor closed for the company and
// equals the exit date. The state is checked first, so a closed date is reported as closed even
// when the dates differ too.
void TF_eDoc::validarDataFaturamento(
    const QString& dataFaturamento, const QDate& dataSaida, const QString& saida, int empresa)
{
    const QDate faturamento = QDate::fromString(dataFaturamento, QStringLiteral("dd/MM/yyyy"));
    auto q = NovaQuery(
        { "SELECT /*PRG #2113*/ C.SITUACAO", "  FROM NORVA_FIS.CONTROLE_DATA_FATURAMENTO C",
            " WHERE C.DATA_FATURAMENTO = :DATA_FATURAMENTO", "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "DATA_FATURAMENTO", faturamento }, { "CODIGO_EMPRESA", empresa } });
    q->Open();
    // A date with no control row gives an empty state and is refused like P, as not opened.
    const QString situacao
        = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao.isEmpty() || situacao == u"P")
        recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! "));
    if (situacao == u"F")
        recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! "));
    // With billing date 11/03, an exit on 10/03 stops here and one on 12/03 at the next check;
    // only 11/03 gets through.
    if (dataSaida < faturamento)
        recusa(QStringLiteral(
                   "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                   "escolhida na tela principal! (Data Saída Nota: ")
            + saida + QStringLiteral(" Data de Faturamento: ") + dataFaturamento + u')');
    if (dataSaida > faturamento)
        recusa(QStringLiteral("A Data Movimento ") + saida
            + QStringLiteral(" maior que a Data do Faturamento ") + dataFaturamento);
}

// Checks the load's notes one by one and stops at the first refusal, leaving the dataset on that
// row. Without a refusal it ends past the last row. Rows whose FORMA_EMISSAO is not 1 are skipped,
// and an empty load passes.
void TF_eDoc::validarDataFaturamentoRomaneio(db::Dataset& Q_Romaneio)
{
    if (vParametroDataFaturamento != 1)
        return;
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next()) {
        if (Q_Romaneio.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1)
            continue;
        validarDataFaturamento(vDataFaturamento,
            Q_Romaneio.FieldByName(QStringLiteral("DATA_SAIDA_ENTRADA"))->AsDateTime().date(),
            vCodigoEmpresa);
    }
}
