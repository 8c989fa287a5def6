#include <QDate>

#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "integrations/sdm/U_SDM.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Clock.h"
#include "purchase/invoices/rules/ConsultaChaveSefaz.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

struct ParametrosSdm {
    QString grupo;
    QString cnpj;
};

// The company's group at the document service and its tax number, as the invoice's key check reads
// them.
ParametrosSdm LeParametrosSdm(double empresa)
{
    auto q = NovaQuery(
        {
            "SELECT P.XML_GRUPO, NORVA.SO_NUMERO(E.CGC) CNPJ",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E",
            " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        },
        { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    if (q->IsEmpty())
        throw core::ModuleError(
            QStringLiteral("A empresa %1 não tem parâmetros de documentos eletrônicos.").arg(empresa));
    return { q->FieldByName("XML_GRUPO")->AsString(), q->FieldByName("CNPJ")->AsString() };
}

} // namespace

// Asks the service for the key as the invoice's key check does: from 15 days before today to
// today, at most 50 documents, the key as the service's filter; every document listed is logged.
void ConsultaNotasDestinadas(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const QString chave = entradas.documentos.value(0).trimmed();
    if (!ConsultaChaveSefaz::chaveValida(chave))
        throw core::ModuleError(QStringLiteral("Chave de acesso inválida! Informe os 44 dígitos da chave."));
    const ParametrosSdm parametros = LeParametrosSdm(entradas.empresa);
    const QDate hoje = ui::Now().date();
    const QString inicio = ConsultaChaveSefaz::dataInicial(hoje, QDate());
    const QString fim = ConsultaChaveSefaz::dataFinal(hoje);
    gerenciador.exibirLog(
        QStringLiteral("Consultando documentos destinados: grupo %1, CNPJ %2, de %3 a %4, chave %5")
            .arg(parametros.grupo, parametros.cnpj, inicio, fim, chave),
        ui::clBlack);

    const NFeStructArray lista = GetISDM()->ConsultaNotasDestinadas(parametros.grupo, parametros.cnpj, inicio,
        fim, ConsultaChaveSefaz::kLimite, ConsultaChaveSefaz::filtro(chave));

    if (lista.empty()) {
        gerenciador.exibirLog(QStringLiteral("Nenhum documento destinado encontrado."), ui::clBlack);
        return;
    }
    for (const NFeStruct& nota : lista)
        gerenciador.exibirLog(
            QStringLiteral("Documento %1 nº %2 série %3 de %4: %5")
                .arg(nota.chave, QString::number(nota.nnf), nota.serie, nota.cnpj, nota.situacao),
            nota.situacao == u"AUTORIZADA" ? ui::clGreen : ui::clRed);
}

} // namespace workbench
