/*
 * Shows the recorded changes of one outgoing invoice in a read-only grid. The caller sets the
 * invoice key and then shows the form; showing it opens the query, and the query's BeforeOpen
 * copies the key into its parameter. A title click hands the column to the shared ordering
 * routine.
 */
#include "sales/invoices/U_HistoricoAlteracaoNFSaida.h"

#include <memory>

#include "framework/ClausulasSQL.h"
#include "platform/db/Param.h"
#include "sales/invoices/U_NotasFiscais.h"

TF_HistoricoAlteracaoNFSaida::TF_HistoricoAlteracaoNFSaida(ui::Component* AOwner)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_HistoricoAlteracaoNFSaida"))
{
    SetCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    SetBounds(0, 0, 900, 460);
    SetPosition(ui::poScreenCenter);
    Q_Historico.SetName(QStringLiteral("Q_Historico"));
    // The ordered query sits inside an outer SELECT that has no WHERE of its own, which agrees
    // with the SemWhere rule passed on a title click.
    for (const char* linha : { "SELECT V.*", "  FROM (SELECT /*PRG #6751*/ H.DATA, H.USUARIO,",
             "               SUBSTR(H.NOME_TABELA, 1, 255) NOME_TABELA, SUBSTR(H.NOME_CAMPO, 1, 255) "
             "NOME_CAMPO,",
             "               SUBSTR(H.VALOR_ANTERIOR, 1, 255) VALOR_ANTERIOR, SUBSTR(H.VALOR_NOVO, 1, 255) "
             "VALOR_NOVO",
             "          FROM NORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA H",
             "         WHERE H.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "         ORDER BY H.DATA, H.NOME_TABELA, H.NOME_CAMPO) V" })
        Q_Historico.SQL().Add(QString::fromUtf8(linha));
    Q_Historico.BeforeOpen = ui::bind(this, &TF_HistoricoAlteracaoNFSaida::Q_HistoricoBeforeOpen);
    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_Historico);
    DBGrid1.SetReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = { { "DATA", "Data" }, { "USUARIO", "Usuário" },
        { "NOME_TABELA", "Tabela" }, { "NOME_CAMPO", "Campo" }, { "VALOR_ANTERIOR", "Valor Anterior" },
        { "VALOR_NOVO", "Valor Novo" } };
    for (const auto& [campo, titulo] : colunas)
        DBGrid1.AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))
            ->SetTitleAlignment(ui::taCenter);
    DBGrid1.OnTitleClick = ui::bind(this, &TF_HistoricoAlteracaoNFSaida::DBGrid1TitleClick);
    DoCreate();
}

void TF_HistoricoAlteracaoNFSaida::FormShow(ui::Component* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Closed first, so that showing the form reads the rows again with the current key.
    Q_Historico.Close();
    Q_Historico.Open();
}

void TF_HistoricoAlteracaoNFSaida::Q_HistoricoBeforeOpen(db::Dataset&)
{
    // Filled at opening time, so a later change of SequencialNota takes effect at the next
    // opening.
    Q_Historico.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(SequencialNota);
}

void TF_HistoricoAlteracaoNFSaida::DBGrid1TitleClick(ui::DBGridColumn* Column)
{
    CliqueTituloDaGrade(Column, TRegraClausulaWhere::SemWhere);
}

void MostraHistoricoNotaSaida(ui::Component* dono, double sequencialNota)
{
    // The key must be set before ShowModal, because FormShow already runs the query. The dialog is
    // freed when this function returns.
    auto historico = std::make_unique<TF_HistoricoAlteracaoNFSaida>(dono);
    historico->SequencialNota = sequencialNota;
    historico->ShowModal();
}
