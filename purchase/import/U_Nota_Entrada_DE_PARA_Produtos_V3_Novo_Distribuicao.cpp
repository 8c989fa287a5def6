// The financial distribution of the mapped lines: the cost rows a direct-application line takes
// over from its purchase orders. The linked orders' keys are bound one by one.

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/RateioOrdemMapeamento.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

using text::Decimal;

QString ordensSemValor()
{
    return QStringLiteral(
        "Os itens das ordens de compra deste material somam zero: informe a distribuição financeira.");
}

Decimal decimal(const db::Dataset& d, const char* campo)
{
    return d.FieldByName(QString::fromLatin1(campo))->AsDecimal();
}

} // namespace

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioPorSolicitacao()
{
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG 1766*/ COUNT(*) QTDE FROM NORVA_MAT.SOLICITACAO_COMPRA S"));
    q->SQL().Add(QStringLiteral(" WHERE S.ANO_PROCESSO || '/' || S.NUMERO_PROCESSO IN (") + chavesOrdens()
        + QLatin1Char(')'));
    ligaOrdens(*q);
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaRateioOrdemCompra(double material)
{
    if (Memo_OrdemCompra.isEmpty())
        return;
    const bool porSolicitacao = rateioPorSolicitacao();
    RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") + QString::number(material, 'g', 15));
    RxMDistribuicaoCusto.SetFiltered(true);
    if (!RxMDistribuicaoCusto.IsEmpty())
        return;
    auto q = NovaQuery();
    if (porSolicitacao) {
        // One row per account and cost object: the cost row's for an item of direct application,
        // the purchase request's otherwise.
        const QString conta
            = QStringLiteral("DECODE(I.APLICACAO_DIRETA, 1, C.CODIGO_EMPENHO, S.CODIGO_EMPENHO)");
        const QString objeto
            = QStringLiteral("DECODE(I.APLICACAO_DIRETA, 1, C.CODIGO_OBJETO_CUSTO, S.CODIGO_OBJETO_CUSTO)");
        q->SQL().Add(QStringLiteral("SELECT /*PRG 1766*/ %1 CODIGO_EMPENHO, %2 CODIGO_OBJETO_CUSTO,")
                         .arg(conta, objeto));
        q->SQL().Add(
            QStringLiteral("       E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,"));
        q->SQL().Add(QStringLiteral("       SUM(I.VALOR_TOTAL) VALOR_TOTAL"));
        q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.SOLICITACAO_COMPRA S,"));
        q->SQL().Add(QStringLiteral(
            "       NORVA_MAT.ITEM_COMPRA_CUSTO C, NORVA_GER.EMPENHO E, NORVA_GER.OBJETO_CUSTO OC"));
        q->SQL().Add(QStringLiteral(
            " WHERE S.ID_ITEM_COMPRA(+) = I.ID_ITEM_COMPRA AND C.ID_ITEM_COMPRA(+) = I.ID_ITEM_COMPRA"));
        q->SQL().Add(QStringLiteral("   AND E.CODIGO_EMPENHO(+) = %1 AND OC.CODIGO_OBJETO_CUSTO(+) = %2")
                         .arg(conta, objeto));
        q->SQL().Add(QStringLiteral("   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
        q->SQL().Add(QStringLiteral("   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (")
            + chavesOrdens() + QLatin1Char(')'));
        q->SQL().Add(QStringLiteral(" GROUP BY %1, %2, E.DESCRICAO, OC.DESCRICAO").arg(conta, objeto));
    } else {
        q->SQL().Add(QStringLiteral("SELECT /*PRG 1766*/ C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,"));
        q->SQL().Add(
            QStringLiteral("       E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,"));
        q->SQL().Add(QStringLiteral("       C.VALOR VALOR_TOTAL"));
        q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.ITEM_COMPRA_CUSTO C,"));
        q->SQL().Add(QStringLiteral("       NORVA_GER.EMPENHO E, NORVA_GER.OBJETO_CUSTO OC"));
        q->SQL().Add(QStringLiteral(" WHERE C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA"));
        q->SQL().Add(QStringLiteral("   AND E.CODIGO_EMPENHO(+) = C.CODIGO_EMPENHO AND "
                                    "OC.CODIGO_OBJETO_CUSTO(+) = C.CODIGO_OBJETO_CUSTO"));
        q->SQL().Add(QStringLiteral("   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
        q->SQL().Add(QStringLiteral("   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (")
            + chavesOrdens() + QLatin1Char(')'));
        q->SQL().Add(QStringLiteral(" ORDER BY C.ID_ITEM_COMPRA_CUSTO"));
    }
    ligaOrdens(*q);
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(material);
    q->Open();
    if (q->IsEmpty())
        return;
    std::vector<Decimal> valoresOrdens;
    for (q->First(); !q->Eof(); q->Next())
        valoresOrdens.push_back(decimal(*q, "VALOR_TOTAL"));
    const mapeamento::ValoresLinhaRateio linha { decimal(RxMemoryData, "ProdutoValor"),
        decimal(RxMemoryData, "DescontoItem"), decimal(RxMemoryData, "DespesasAcessorias"),
        decimal(RxMemoryData, "ValorFrete"), decimal(RxMemoryData, "ValorIPI"),
        decimal(RxMemoryData, "VALOR_ICMS_ST_RETIDO") };
    const auto valores = mapeamento::ValoresRateioOrdens(linha, valoresOrdens, porSolicitacao);
    if (!valores) {
        if (vImportacaoMultiCTe)
            throw core::ModuleError(ordensSemValor());
        ui::MessageDlg(ordensSemValor(), ui::mtWarning, ui::mbOK);
        return;
    }
    std::size_t i = 0;
    for (q->First(); !q->Eof(); q->Next(), ++i) {
        RxMDistribuicaoCusto.Append();
        const auto campo = [this](const char* nome) {
            return RxMDistribuicaoCusto.FieldByName(QString::fromLatin1(nome));
        };
        campo("Valor")->SetAsDecimal((*valores)[i]);
        campo("id_item")->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
        campo("CodigoAlmoxarifado")
            ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
        campo("ProdutoPara")->SetAsString(QString::number(material, 'g', 15));
        campo("CodigoContaContabil")->SetValue(q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
        campo("ContaContabil")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->Value());
        if (q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat() > 0)
            campo("CodigoObjetoCusto")
                ->SetAsString(q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString());
        campo("ObjetoCusto")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Value());
        RxMDistribuicaoCusto.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioOrdensLinha()
{
    if (Memo_OrdemCompra.isEmpty() || RxMemoryData.IsEmpty()
        || RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() != 1)
        return;
    if (const auto codigo = text::Decimal::fromPlainText(
            RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed()))
        buscaRateioOrdemCompra(codigo->toDouble());
}
