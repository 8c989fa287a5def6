// Small look-ups of the manager form that several operations share: the checks that refuse a
// cancellation, the numbering a send brings back into the grids, and the category and layout
// look-ups of the TX2 and export files. Each opens its own query.

#include "edoc/server/ConsultasNFe.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

bool TF_eDoc::verificarMDFeVinculado(double id_cte, double id_nota_fiscal)
{
    Q_MDFeDocumentos.Close();
    Q_MDFeDocumentos.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    Q_MDFeDocumentos.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    Q_MDFeDocumentos.Open();
    // Any manifest that is still live holds the document, not only the first one listed; the
    // dataset stays on it so that the caller's message names its situation.
    for (Q_MDFeDocumentos.First(); !Q_MDFeDocumentos.Eof(); Q_MDFeDocumentos.Next()) {
        const QString situacao = Q_MDFeDocumentos.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
        if (situacao != u"D" && situacao != u"C")
            return true;
    }
    return false;
}

bool TF_eDoc::verificarTituloRecebidoCTe(double id_cte)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2116*/ COUNT(*) QTD", "  FROM NORVA_FIS.CTE_TITULO_RECEBER T",
            " WHERE T.ID_CTE = :ID_CTE",
            "   AND NORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0" },
        { { "ID_CTE", id_cte } });
    q->Open();
    return q->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0;
}

bool TF_eDoc::VerificaBO(int AID_NFe)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2117*/ COUNT(*) QTD",
            "  FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.PEDIDO_NOTA_SAIDA PNS,",
            "       NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI", " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
            "   AND PNS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
            "   AND BI.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO" },
        { { "ID_NOTA_FISCAL", AID_NFe } });
    q->Open();
    return q->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0;
}

void TF_eDoc::atualizarNumeracaoDocumento(db::Query& selecao)
{
    const QVariant id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
    auto q = NovaQuery({ "SELECT /*PRG #2118*/ NF.NUMERO_DOCUMENTO, NF.SERIE, NF.CHAVE_ACESSO",
                           "  FROM NORVA_NFE.NOTA_FISCAL NF", " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL" },
        { { "ID_NOTA_FISCAL", id.toDouble() } });
    q->Open();
    if (!q->IsEmpty()) {
        // Each into the row that shows it: a tab's list need not carry all three.
        const auto copia = [&q](db::Dataset& d) {
            d.Edit();
            for (const char* nome : { "NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO" })
                if (db::Field* campo = d.FindField(QString::fromLatin1(nome)))
                    campo->SetValue(q->FieldByName(QString::fromLatin1(nome))->Value());
            d.Post();
        };
        db::Query* documento = obterDataSetDocumento();
        if (documento && documento != &selecao && documento->CachedUpdates()
            && documento->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
            copia(*documento);
        copia(selecao);
    }
    ui::application().ProcessMessages();
}

QString TF_eDoc::buscarPerfilCategoriaNFe(double id_nota_fiscal)
{
    return consultas_nfe::buscarPerfilCategoriaNFe(id_nota_fiscal);
}

void TF_eDoc::buscarFormatoLayout(double id_layout, QString& formato)
{
    auto q = NovaQuery({ "SELECT /*PRG #2120*/ L.FORMATO", "  FROM NORVA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
                           " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT" },
        { { "ID_LAYOUT", id_layout } });
    q->Open();
    formato = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("FORMATO"))->AsString();
}

bool TF_eDoc::verificarGuiaRecolhimento(double id_ordem_compra_gado, double codigo_empresa)
{
    auto parametro = NovaQuery(
        { "SELECT /*PRG #2189*/ NVL(P.INFORMAR_GUIA_RECOLHIMENTO, 0) INFORMAR",
            "  FROM NORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", codigo_empresa } });
    parametro->Open();
    if (parametro->IsEmpty() || parametro->FieldByName(QStringLiteral("INFORMAR"))->AsInteger() != 1)
        return false;
    auto guias = NovaQuery(
        { "SELECT /*PRG #2190*/ COUNT(G.NUMERO_GUIA) QTD", "  FROM NORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS G",
            " WHERE G.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO" },
        { { "ID_ORDEM_COMPRA_GADO", id_ordem_compra_gado } });
    guias->Open();
    return guias->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0;
}

QVariant TF_eDoc::buscarOrdemCompraGadoNFe(double id_nota_fiscal)
{
    // The note's incoming invoice is read from the note itself: the record view may not carry it.
    auto q = NovaQuery(
        { "SELECT /*PRG #2191*/ MAX(A.ID_ORDEM_COMPRA_GADO) ID_ORDEM_COMPRA_GADO",
            "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_NOTA_FISCAL AN, NORVA_NFE.NOTA_FISCAL NF",
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
            "   AND AN.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA", "   AND A.ID_ACERTO = AN.ID_ACERTO" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    return q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->Value();
}
