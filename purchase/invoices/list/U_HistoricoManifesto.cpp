/*
 * Lists the manifestation events recorded for one invoice access key in a modal window.
 * MostraHistoricoManifesto builds the form, decides whether the synchronise command is visible,
 * runs the query through AbreHistorico and only then shows the window. The key stays in the CHAVE
 * parameter of Q_Historico, so the button can repeat the query without being told the key. Grid
 * and reply memo share one data source, so the memo follows the grid's current row.
 */
#include "purchase/invoices/list/U_HistoricoManifesto.h"

#include <memory>
#include <utility>

#include "frame/U_NORVA_Controles.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"
#include "purchase/invoices/subforms/GradeNota.h"

TF_HistoricoManifesto* F_HistoricoManifesto = nullptr;

TF_HistoricoManifesto::TF_HistoricoManifesto(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_HistoricoManifesto"))
{
    SetName(QStringLiteral("F_HistoricoManifesto"));
    Q_Historico.SetName(QStringLiteral("Q_Historico"));
    // EVENTO may hold a digit or a letter code for the same event, and DECODE folds both into one
    // text: '2' and 'CC' both read Ciência da Operação. A code outside the list gives NULL, so the
    // description cell stays empty.
    nota_entrada::escreveSQL(Q_Historico.SQL(),
        {
            "SELECT /*PRG #1753*/ H.*,",
            "       DECODE(H.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
            "                        '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
            "                        '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
            "                        '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
            "                        'X', 'Desacordo') DESCR_EVENTO",
            "  FROM NORVA_NFE.HISTORICO_MANIFESTO H",
            " WHERE H.CHAVE_ACESSO = :CHAVE",
            " ORDER BY H.DATA_EVENTO DESC",
        });
    Q_Historico.SetCachedUpdates(true);
    montaTela();
    B_Grava.OnClick = ui::bind(this, &TF_HistoricoManifesto::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_HistoricoManifesto::B_GravaClick);
    DoCreate();
}

void TF_HistoricoManifesto::montaTela()
{
    SetCaption(QStringLiteral("Histórico de Manifestação do Destinatário"));
    SetBounds(0, 0, 900, 480);
    SetPosition(ui::poScreenCenter);
    const std::pair<ui::Control*, int> ordem[] = { { &Template_Separator1, 0 }, { &B_Novo, 1 },
        { &B_Grava, 2 }, { &Template_Separator2, 3 }, { &B_Sair, 4 } };
    for (const auto& [botao, tag] : ordem)
        botao->SetTag(tag);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption(QStringLiteral("&Sincronizar"));
    B_Grava.SetHint(QStringLiteral("Envia Ciencia da Operação para verificar situação da nota"));
    B_Grava.SetShowHint(true);
    B_Grava.SetVisible(false);
    Grava1.SetVisible(false);

    pnlRetorno.SetAlign(ui::alBottom);
    pnlRetorno.SetHeight(20);
    pnlRetorno.SetCaption(QStringLiteral("   Retorno Web Service"));
    DBMemo1.SetAlign(ui::alBottom);
    DBMemo1.SetHeight(100);
    DBMemo1.SetDataSource(&DS_Historico);
    DBMemo1.SetDataField(QStringLiteral("WEBSERVICE_RETORNO"));
    DBMemo1.SetMaxLength(512);
    DBMemo1.Font().SetName(QStringLiteral("Courier New"));
    DBMemo1.SetReadOnly(true);

    grd_Historico.SetAlign(ui::alClient);
    view_Historico.SetDataSource(&DS_Historico);
    nota_entrada::montaColunas(view_Historico,
        { { "ID_HISTORICO_MANIFESTO", "Id", nullptr, -1 }, { "CHAVE_ACESSO", "Chave" },
            { "DESCR_EVENTO", "Evento" }, { "DATA_EVENTO", "Data Evento" },
            { "EVENTO", "Evento", nullptr, -1 }, { "USUARIO", "Usuário" },
            { "JUSTIFICATIVA", "Justificativa" } });
    ui::GridDBColumn* justificativa = view_Historico.GetColumnByFieldName(QStringLiteral("JUSTIFICATIVA"));
    justificativa->SetProperties(&memoJustificativa);
    justificativa->SetEditing(true);
    view_Historico.SetEditing(true);
}

void TF_HistoricoManifesto::AbreHistorico(const QString& chaveAcesso)
{
    chave = chaveAcesso;
    // The query is closed before the parameter changes and then opened again, so a second call
    // with the same key still reads the rows afresh.
    Q_Historico.Close();
    Q_Historico.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chaveAcesso);
    Q_Historico.Open();
}

void TF_HistoricoManifesto::B_GravaClick(ui::Component*)
{
    // Takes the key from the parameter that AbreHistorico set on its last run, so the window must
    // have been filled once before this can repeat the query.
    AbreHistorico(Q_Historico.ParamByName(QStringLiteral("CHAVE"))->AsString());
}

void MostraHistoricoManifesto(ui::Component* dono, const QString& chave, const QString& especie,
    const QString& empresa, bool sincroniza)
{
    auto historico = std::make_unique<TF_HistoricoManifesto>(dono);
    // Declared after the form and therefore destroyed first: the global stops pointing at the form
    // before the unique_ptr frees it.
    core::ScopedValue<TF_HistoricoManifesto*> global(F_HistoricoManifesto, historico.get());
    historico->sEspecie = especie;
    historico->empresa = empresa;
    historico->B_Grava.SetVisible(sincroniza);
    historico->Grava1.SetVisible(sincroniza);
    // Comes after both visibility calls, so the toolbar is arranged with the synchronise button
    // already shown or hidden.
    ReposicionaBotoesToolBar(&historico->ToolBar1);
    historico->AbreHistorico(chave);
    historico->ShowModal();
}
