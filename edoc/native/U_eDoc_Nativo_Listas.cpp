// What the in-process form's lists add to the server form's: the purchase order's reversed settlement
// invoices, the recipient's address complement in the DANFE conference, the purchase-order tab
// through the NF-e component, and the undo a closed buyer's remittance holds back.

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc_AbasEntrada.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

void TF_eDoc_Nativo::montaListasNativas()
{
    // The settlement's reversed invoices, entry and exit, before the list's closing line.
    QStringList ordem = Q_OrdemCompra.SQL().List();
    const QString fim = ordem.takeLast();
    ordem
        << QStringLiteral("UNION ALL")
        << abas_edoc::fonteOrdemCompra("E",
               { "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_NOTAS_ESTORNADAS ANE, NORVA_NFE.NOTA_FISCAL NF",
                   " WHERE ANE.ID_ACERTO = A.ID_ACERTO",
                   "   AND NF.SEQUENCIAL_NOTA = ANE.SEQUENCIAL_NOTA_ENTRADA AND NF.TIPO_DOCUMENTO = 0" })
        << QStringLiteral("UNION ALL")
        << abas_edoc::fonteOrdemCompra("S",
               { "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_NOTAS_ESTORNADAS ANE, NORVA_NFE.NOTA_FISCAL NF",
                   " WHERE ANE.ID_ACERTO = A.ID_ACERTO",
                   "   AND NF.SEQUENCIAL_NOTA = ANE.SEQUENCIAL_NOTA_SAIDA AND NF.TIPO_DOCUMENTO = 1" })
        << fim;
    Q_OrdemCompra.SQL().Assign(ordem);
    Q_OrdemCompra.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetDataType(db::ParamType::Integer);

    Q_DanfeConferencia.SQL().Insert(1,
        QStringLiteral("       NF.ENDERECO_DEST || ',' || NF.NUMERO_DEST || ' ' || NF.COMPLEMENTO_DEST"
                       " ENDERECO_DEST,"));
}

void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra)
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        TF_eDoc_Nativo& f;
        ~Libera() { f.Release(); }
    } libera { *this };
    // The order's refusals hold only while its tab is shown.
    const core::ScopeExit limpa([this] {
        V_ValidaSigSifApuracaoFechamentoAbate = false;
        V_ExistGuiaRecolhimento = false;
    });

    if (!abas_edoc::abreListaOrdemCompra(*this, id_ordem_compra))
        return;
    reabrirParametrosEdoc();
    prepararModosComponente(fiscal::DocumentKind::Nfe);
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    carregarMotivosContingencia(
        Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    abas_edoc::verificaOrdemCompra(*this, id_ordem_compra);
    ShowModal();
    carregarModosNFe();
}

bool TF_eDoc_Nativo::remessaContaOrdemFechada(db::Dataset& linha)
{
    return linha.FieldByName(QStringLiteral("EXIGIR_CHAVE_ADIQUIRENTE_ROMAN"))->AsInteger() > 0
        && !linha.FieldByName(QStringLiteral("DATA_FECHAMENTO_REMESSA"))->IsNull()
        && linha.FieldByName(QStringLiteral("NOTA_REMESSA_REFERENCIADA"))->AsInteger() > 0;
}

void TF_eDoc_Nativo::desfazerFaturamentoPedido(db::Dataset& linha)
{
    // Checked before the order's transaction writes anything; the undo's failure path follows, and
    // the orders undone before this one stay undone.
    if (remessaContaOrdemFechada(linha)) {
        ui::MessageDlg(QStringLiteral("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\r"
                                      "É necessário \"desfazer o fechamento\" da Remessa por Conta e Ordem "
                                      "desse romaneio para cancelar o faturamento."),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    TF_eDoc::desfazerFaturamentoPedido(linha);
}
