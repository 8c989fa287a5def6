/*
 * Decides whether a saved invoice has to be announced to the reclassification webhook and, if so,
 * sends the notice. The post is reached only after all conditions hold, with the composite-item
 * query tested last. EnviaWebHooks is shared with the caller: it is read as a condition and
 * cleared after acceptance, so an exception leaves the notice pending.
 */
#include "purchase/invoices/rules/NotificacaoReclassificacao.h"

#include "frame/U_NORVA.h"
#include "integrations/api/U_Reclassificacao.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Query.h"

bool NotificacaoReclassificacao::envia(
    bool exclusao, const QString& Tipo_Operacao, QString& EnviaWebHooks, double sequencialNotaEntrada)
{
    if (exclusao || (Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("D"))
        || EnviaWebHooks != QLatin1String("S")
        || !ExisteIntegracaoRecurso(QString(TReclassificacao::kApi), QString(TReclassificacao::kRecurso))
        || !PossuiItemComposto(sequencialNotaEntrada))
        return false;
    TReclassificacao reclassificacao;
    const QString resultado
        = reclassificacao.Post_Reclassificacao(QString::number(sequencialNotaEntrada, 'f', 0), Tipo_Operacao,
            QStringLiteral("NF"), QStringLiteral("N"));
    // Only the exact text "OK" counts as acceptance. Anything else ends up in the exception, which
    // has to reach the saving code for the save to be undone.
    if (resultado != QLatin1String("OK"))
        throw core::ModuleError(QStringLiteral("Erro ao comunicar com o WebHooks ") + resultado);
    EnviaWebHooks = QStringLiteral("N");
    return true;
}

bool NotificacaoReclassificacao::PossuiItemComposto(double sequencialNotaEntrada)
{
    // ROWNUM = 1 stops at the first match, since only existence matters. The joins are inner ones,
    // so a component without a stock account, a tax item kind or a product for either material
    // does not count.
    auto q = NovaQuery(
        {
            "SELECT /*PRG #1753*/ 1 EXISTE",
            "  FROM NORVA_MAT.ITEM_ENTRADA_COMPOSTO C, NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.MATERIAL M,",
            "       NORVA_MAT.MATERIAL MC, NORVA_MAT.CONTA_CORRENTE_ESTOQUE E, NORVA_FIS.TIPO_ITEM_EFD T,",
            "       NORVA_VEN.PRODUTO P, NORVA_VEN.PRODUTO PC",
            " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND I.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA",
            "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "   AND MC.CODIGO_MATERIAL = C.CODIGO_MATERIAL",
            "   AND E.SEQUENCIAL_ESTOQUE = C.SEQUENCIAL_ESTOQUE",
            "   AND T.ID_TIPO_ITEM_EFD = MC.ID_TIPO_ITEM_EFD",
            "   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
            "   AND PC.CODIGO_MATERIAL = MC.CODIGO_MATERIAL",
            "   AND ROWNUM = 1",
        },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada } });
    q->Open();
    return !q->IsEmpty();
}

QString NotificacaoReclassificacao::falhaAposNotificacao(const QString& erro)
{
    return QStringLiteral(
               "A reclassificação da nota foi enviada ao WebHooks, que a aceitou, mas a nota não foi "
               "gravada: ")
        + erro
        + QStringLiteral(
            "\nAo gravar a nota novamente, a reclassificação será enviada outra vez ao WebHooks.");
}
