// Small routines of the incoming-invoice detail form used by the closing, the payable titles and
// the category: the inventory block, advances of purchase orders, the first due date, the SEFAZ
// state codes and the card-payment return bulletin. What they read comes from NotaEntradaConsultas.

#include <initializer_list>
#include <memory>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"

using namespace detalhenota;

// True means the action is blocked and the user has already been told why, so the caller only has
// to stop. An action other than "Fechar" or "Reabrir" gives false without running a query.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaInventarioFinalizado(const QString& acao)
{
    const bool fechar = acao == QLatin1String("Fechar");
    if (!fechar && acao != QLatin1String("Reabrir"))
        return false;
    // The same query serves both actions; fechar tells it which one is meant. An empty inventory
    // number means that nothing stands in the way.
    const QString inventario = NotaEntradaConsultas::inventarioFinalizado(
        Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")), fechar);
    if (inventario.isEmpty())
        return false;
    ui::MessageDlg(QStringLiteral("Atenção! Não é possível ") + acao
            + QStringLiteral(" a Nota pois existe o Inventário ") + inventario
            + QStringLiteral(" finalizado com data posterior a data de Entrada da Nota."),
        ui::mtError, ui::mbOK);
    return true;
}

// Walks the purchase orders and links the settled advance of an order to the invoice while the
// amount paid through its due dates is below valorTotal. The caller hands adiantamentos over open;
// after at least one order it comes back reloaded, open and without a filter.
void TF_Nota_Entrada_Detalhe_Novo::IncluiAdiantamentoOrdemCompra(
    db::Dataset& adiantamentos, db::Dataset& ordens, double valorTotal, double sequencialNotaEntrada)
{
    // A null titulo sums what all due dates of the invoice paid; a title key narrows the sum to
    // that title. NVL makes the sum 0 when no row matches.
    auto soma = [sequencialNotaEntrada](const QVariant& titulo) {
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(SUM(VN.VALOR_PAGO), 0) valor_adiantamento",
            "  FROM NORVA_MAT.VENCIMENTOS_NOTA VN",
            " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" });
        if (!titulo.isNull()) {
            q->SQL().Add(QStringLiteral("   AND VN.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
            q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo);
        }
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
        q->Open();
        return q->Fields(0)->AsFloat();
    };
    for (ordens.First(); !ordens.Eof(); ordens.Next()) {
        // The sum is read again for each order. With valorTotal 1000 and 600 paid the next advance
        // is linked; once the sum is 1000 the remaining orders are passed over.
        if (soma(QVariant()) < valorTotal) {
            const QString ano = ordens.FieldByName(QStringLiteral("ano_ordem_compra"))->AsString();
            const QString numero = ordens.FieldByName(QStringLiteral("numero_ordem_compra"))->AsString();
            adiantamentos.SetFilter(QStringLiteral("ano_ordem_compra = ") + ano
                + QStringLiteral(" and numero_ordem_compra = ") + numero);
            adiantamentos.SetFiltered(true);
            // An advance without a settlement date is left unlinked.
            if (!adiantamentos.IsEmpty()
                && !adiantamentos.FieldByName(QStringLiteral("data_baixa"))->IsNull()) {
                const QVariant titulo = adiantamentos.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
                auto liga = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_FIN.TITULO_PAGAR",
                    "   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" });
                liga->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                    ->SetAsFloat(sequencialNotaEntrada);
                liga->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo);
                liga->ExecSQL();
                // Read after the UPDATE, so the message shows what the due dates of this title
                // hold for the invoice once the link is made.
                const double compensado = soma(titulo);
                ui::MessageDlg(QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra ")
                        + ano + QLatin1Char('/') + numero + QStringLiteral(" incluído automaticamente.")
                        + QLatin1Char('\r') + QStringLiteral("Título: ")
                        + adiantamentos.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()
                        + QStringLiteral(" Valor Compensado: ")
                        + text::formatFloat(QStringLiteral("0.00"), compensado),
                    ui::mtInformation, ui::mbOK);
            }
        }
        // Done for every order, linked or not: the next order starts from a fresh list without
        // this order's filter, and ofereceAdiantamentos tests IsEmpty on the whole list
        // afterwards.
        adiantamentos.SetFiltered(false);
        adiantamentos.SetFilter(QString());
        adiantamentos.Close();
        adiantamentos.Open();
    }
}

// The date goes out twice, as the result and through vencimento. In adicionaTituloManual, mode 0
// follows the filling of list 70 from the return bulletins, and mode 1 is used when the invoice
// has purchase orders but no bulletins.
QString TF_Nota_Entrada_Detalhe_Novo::BuscaVencimentoCondicaoPagamento(int modo, QString& vencimento)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    vencimento = NotaEntradaConsultas::vencimentoCondicaoPagamento(modo,
        nota.FieldValues(QStringLiteral("DATA_EMISSAO")).toDateTime(),
        nota.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")),
        nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    return vencimento;
}

QString TF_Nota_Entrada_Detalhe_Novo::RetornaCodigoOrgaoSefaz(const QString& uf)
{
    return NotaEntradaConsultas::codigoOrgaoSefaz(uf);
}

QString TF_Nota_Entrada_Detalhe_Novo::RetornaUFOrgaoSefaz(int codigo)
{
    return NotaEntradaConsultas::ufOrgaoSefaz(codigo);
}

bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimPedidoCartao(double sequencialNotaEntrada)
{
    return NotaEntradaConsultas::possuiBoletimPedidoCartao(sequencialNotaEntrada);
}
