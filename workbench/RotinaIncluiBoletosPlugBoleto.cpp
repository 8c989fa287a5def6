#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "integrations/api/U_PlugBoleto.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

// The receivable titles of the outgoing invoice with the columns the slip API reads, as the manager
// forms' query after invoicing offers them.
void preparaTitulos(db::Query& titulos, double nota)
{
    titulos.SQL().Assign({
        QStringLiteral("SELECT T.* FROM NORVA_FIN.V_TITULO_RECEBER_PLUGBOLETO T"),
        QStringLiteral(" WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(" ORDER BY T.SEQUENCIAL_TITULO_RECEBER"),
    });
    titulos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
}

// The company's slip observation.
void preparaCobranca(db::Query& cobranca, double empresa)
{
    cobranca.SQL().Assign({
        QStringLiteral("SELECT P.OBSERVACAO_BOLETO FROM NORVA_FIN.PARAMETROS_COBRANCA P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    cobranca.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
}

} // namespace

// As the manager forms do after invoicing: the invoice's titles are included at the slip API, then,
// read again with the ids stored, their PDFs are fetched and stored. "E-DOC" (the managers' kind,
// origin "GESTAO_VENDAS") replaces a title's stored slips, "TITULOS_RECEBER" (origin "FINANCEIRO")
// adds one. The lines the two routines write in their log panel go to the manager's log.
void IncluiBoletosPlugBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    bool numero = false;
    const double nota = entradas.documentos.value(0).trimmed().toDouble(&numero);
    if (!numero || nota <= 0)
        throw core::ModuleError(QStringLiteral("Informe a nota de saída em Documentos."));
    const QString tipo
        = entradas.operacao.trimmed().isEmpty() ? QStringLiteral("E-DOC") : entradas.operacao.trimmed();
    if (tipo != u"E-DOC" && tipo != u"TITULOS_RECEBER")
        throw core::ModuleError(QStringLiteral("Informe em Operação o chamador: E-DOC ou TITULOS_RECEBER."));
    const QString origem = tipo == u"E-DOC" ? QStringLiteral("GESTAO_VENDAS") : QStringLiteral("FINANCEIRO");

    db::Query titulos(QString::fromLatin1(kDataBase));
    db::Query cobranca(QString::fromLatin1(kDataBase));
    preparaTitulos(titulos, nota);
    preparaCobranca(cobranca, entradas.empresa);
    ui::Form bastidor(nullptr);
    ui::RichEdit painel(&bastidor, QStringLiteral("RichLogBoletos"));
    const auto repassa = [&] {
        for (int i = 0; i < painel.LineCount(); ++i)
            gerenciador.exibirLog(painel.Line(i), painel.LineColor(i));
        painel.Clear();
    };

    titulos.Open();
    if (titulos.IsEmpty()) {
        gerenciador.exibirLog(QStringLiteral("A nota não tem títulos a receber."), ui::clBlack);
        return;
    }
    gerenciador.exibirLog(
        QStringLiteral("Incluindo os boletos da nota %1").arg(nota, 0, 'f', 0), ui::clBlack);
    try {
        ::IncluiBoletosPlugBoleto(nullptr, titulos, cobranca, &painel);
    } catch (...) {
        repassa();
        throw;
    }
    repassa();
    titulos.Close();
    titulos.Open();
    gerenciador.exibirLog(QStringLiteral("Processando os boletos (%1, %2)").arg(origem, tipo), ui::clBlack);
    ProcessaBoletosPlugBoleto(nullptr, titulos, origem, &painel, QString(), tipo);
    repassa();
}

} // namespace workbench
