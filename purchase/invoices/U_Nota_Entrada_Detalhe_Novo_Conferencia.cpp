#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Conferencia.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaConferencia::DetalheNotaConferencia(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaConferencia::pgcConferenciaChange(ui::Component*)
{
}

void DetalheNotaConferencia::verificaWorkflow()
{
}

bool DetalheNotaConferencia::existemItensCompostos()
{
    return false;
}

void DetalheNotaConferencia::monta()
{
    TabSheetConferencia.SetCaption(QStringLiteral("Conferência"));
    tbsDivergenciaNota.SetCaption(QStringLiteral("Divergências Nota"));
    tbsDivergenciaCompra.SetCaption(QStringLiteral("Divergências Ordem Compra x Nota"));
    tbsDivergenciaResolvida.SetCaption(QStringLiteral("Divergências Resolvidas pelo Console"));
    b_baixar.SetCaption(QStringLiteral("&Baixar Divergências da Nota"));
    b_reabrir.SetCaption(QStringLiteral("Reabrir Divergências"));
    b_EnviarAnalise.SetCaption(QStringLiteral("Enviar para Análise"));
    pnlWorkflow.SetVisible(false);
    view_Workflow.SetDataSource(&DS_Workflow);
    view_RecepcaoFisica.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    RecepcaoFisicaDBProduto.SetFieldName(QStringLiteral("PRODUTO"));
    RecepcaoFisicaDBProduto.SetCaption(QStringLiteral("Produto"));
    mmResolucaoDivergecia.SetReadOnly(true);
    mmResolucaoDivergecia.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    mmResolucaoDivergecia.SetDataField(QStringLiteral("COMO_RESOLVER"));
    ligaCampo(DBText8, QStringLiteral("DATA_BAIXA_DIVERGENCIA"));
    ligaCampo(DBText9, QStringLiteral("USUARIO_BAIXA_DIVERGENCIA"));
    ligaCampo(DBMemo2, QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"));
    Q_Compra.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ D.*"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D"),
        QStringLiteral(" WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA") });
    Q_DivergenciaRecepcaoFisica.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ R.*"),
        QStringLiteral(
            "  FROM TABLE(NORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:p_sequencial_nota_entrada)) R") });
    Q_DivergenciaRecepcaoFisicaDet.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ R.*"),
        QStringLiteral(
            "  FROM TABLE(NORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA_DET(:p_sequencial_nota)) R") });
    qryWorkflow.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ W.*, DECODE(W.SITUACAO, 'R', "
                                              "'Reprovado', 'A', 'Aprovado', 'V', 'Vistado',"),
        QStringLiteral("       'Pendente') DESCRICAO_SITUACAO"),
        QStringLiteral("  FROM NORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W"),
        QStringLiteral(" WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    pgcConferencia.OnChange = ui::bind(this, &DetalheNotaConferencia::pgcConferenciaChange);
}

void DetalheNotaConferencia::posiciona()
{
    pnlConferencia.SetAlign(ui::alTop);
    pnlConferencia.SetHeight(56);
    em(b_baixar, 4, 4, 200);
    em(b_reabrir, 208, 4, 150);
    em(b_EnviarAnalise, 362, 4, 150);
    em(DBText8, 520, 7, 120, kAltura - 4);
    em(DBText9, 644, 7, 120, kAltura - 4);
    em(DBMemo2, 4, 28, 760, 24);
    pnlWorkflow.SetAlign(ui::alRight);
    pnlWorkflow.SetWidth(300);
    grd_Workflow.SetAlign(ui::alClient);
    pgcConferencia.SetAlign(ui::alClient);
    grd_Divergencias.SetAlign(ui::alClient);
    grpRecepcaoFisica.SetAlign(ui::alBottom);
    grpRecepcaoFisica.SetHeight(160);
    Splitter3.SetAlign(ui::alBottom);
    grd_RecepcaoFisica.SetAlign(ui::alClient);
    mmResolucaoDivergecia.SetAlign(ui::alRight);
    mmResolucaoDivergecia.SetWidth(240);
}

void DetalheNotaConferencia::abre()
{
    m_form.reabreComChave(Q_Compra);
    m_form.reabreComChave(Q_DivergenciaRecepcaoFisica, QStringLiteral("p_sequencial_nota_entrada"));
    m_form.reabreComChave(Q_DivergenciaRecepcaoFisicaDet, QStringLiteral("p_sequencial_nota"));
}

void DetalheNotaConferencia::ativa()
{
    abre();
    existemItensCompostos();
    const db::Query& parametros = m_form.Lista.Q_NotaEntradaParametro;
    const db::Field* console
        = parametros.Active() ? parametros.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA")) : nullptr;
    ui::TabSheet* destino = console && console->AsFloat() == 1 ? &tbsDivergenciaCompra : &tbsDivergenciaNota;
    grpRecepcaoFisica.SetParent(destino);
    Splitter3.SetParent(destino);
    pgcConferenciaChange(&pgcConferencia);
}
