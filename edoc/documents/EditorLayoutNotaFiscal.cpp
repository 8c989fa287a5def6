/*
 * Edits the stored text of one invoice layout, found by its description, and previews it with data
 * from the database. Abre builds the editor, loads the layout with Carrega and shows the window
 * only if the text can be edited. The preview parses the memo as it stands, saved or not, and
 * feeds the report from three queries bound to the ids typed at the top. The save button and the
 * closing question both store the text through grava. m_gravado holds the text known to be in the
 * table, so it takes the new text only after the commit.
 */
#include "edoc/documents/EditorLayoutNotaFiscal.h"

#include <memory>

#include "edoc/server/U_eDoc.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/ReportXml.h"
#include "platform/ui/Dialogs.h"

namespace {

// Takes over the SQL and the parameter types, but no values or rows. The SQL goes in first,
// because the parameters being typed are the ones it declares.
void copia(db::Query& destino, const TDefinicaoQuery& definicao)
{
    destino.SQL().SetText(definicao.sql);
    for (const auto& [nome, tipo] : definicao.parametros)
        destino.ParamByName(nome)->SetDataType(tipo);
}

} // namespace

TF_EditorLayoutNotaFiscal::TF_EditorLayoutNotaFiscal(
    ui::Component* AOwner, const IManagerCallbacks& gerenciador, QString descricao)
    : ui::Form(AOwner, QStringLiteral("TF_EditorLayoutNotaFiscal"))
    , m_descricao(std::move(descricao))
{
    SetName(QStringLiteral("F_EditorLayoutNotaFiscal"));
    SetCaption(QStringLiteral("Gerador de Relatórios"));
    SetBounds(0, 0, 960, 640);
    SetPosition(ui::poScreenCenter);
    SetWindowState(ui::wsMaximized);
    PnTopo.SetAlign(ui::alTop);
    PnTopo.SetHeight(44);
    LbNotaFiscal.SetCaption(QStringLiteral("Nota fiscal (id) para visualizar"));
    LbNotaFiscal.SetBounds(8, 14, 210, 16);
    LbNotaFiscal.SetFocusControl(&edNotaFiscal);
    edNotaFiscal.SetBounds(220, 10, 100, 22);
    LbRetencao.SetCaption(QStringLiteral("Comprovante de retenção (id)"));
    LbRetencao.SetBounds(336, 14, 190, 16);
    LbRetencao.SetFocusControl(&edRetencao);
    edRetencao.SetBounds(528, 10, 100, 22);
    B_Visualiza.SetCaption(QStringLiteral("&Visualiza"));
    B_Visualiza.SetBounds(640, 8, 96, 28);
    B_Grava.SetCaption(QStringLiteral("&Grava"));
    B_Grava.SetBounds(744, 8, 96, 28);
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    B_Sair.SetBounds(848, 8, 96, 28);
    MemoLayout.SetAlign(ui::alClient);
    MemoLayout.Font().SetName(QStringLiteral("Liberation Mono"));
    // The preview runs copies of the manager's own queries, so a layout finds the same columns
    // here that those queries give.
    copia(Q_NotaFiscal, gerenciador.Q_NotaFiscal());
    copia(Q_ItemNota, gerenciador.Q_ItemNota());
    // Only the supplier must exist. Without an entity, a currency or company parameters the
    // certificate still yields its row, with those columns null, because of the LEFT JOINs.
    Q_Imprime_Comprovante_Retencao.SQL().Assign({
        QStringLiteral("SELECT C.*,"),
        QStringLiteral("       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral("       EF.CPF_CNPJ DOCUMENTO_FORNECEDOR,"),
        QStringLiteral("       EF.ENDERECO ENDERECO_FORNECEDOR,"),
        QStringLiteral("       I.DESCRICAO DESCRICAO_MOEDA,"),
        QStringLiteral("       I.SIMBOLO SIMBOLO_MOEDA,"),
        QStringLiteral("       P.NUMERO_AGENTE_RETENCAO,"),
        QStringLiteral("       P.PERCENTUAL_RETENCAO_IVA"),
        QStringLiteral("  FROM NORVA_FIS.COMPROVANTE_RETENCAO_IVA C"),
        QStringLiteral("  JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_INDICE"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FIS.PARAMETROS_RETENCAO_IVA P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE C.ID_RELACIONAMENTO_RETENCAO_IVA = :ID_RELACIONAMENTO_RETENCAO_IVA"),
    });
    Q_Imprime_Comprovante_Retencao.ParamByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA"))
        ->SetDataType(db::ParamType::Float);
    // DESCRICAO serves as the key of a layout, both here and in the UPDATE of grava.
    ppQ_Reports.SQL().Add("SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT");
    ppQ_Reports.SQL().Add("  FROM NORVA_FIS.LAYOUT_NOTA_FISCAL");
    ppQ_Reports.SQL().Add(" WHERE DESCRICAO = :NOME");
    B_Visualiza.OnClick = ui::bind(this, &TF_EditorLayoutNotaFiscal::B_VisualizaClick);
    B_Grava.OnClick = ui::bind(this, &TF_EditorLayoutNotaFiscal::B_GravaClick);
    B_Sair.OnClick = [this](ui::Component*) { Close(); };
    OnClose = ui::bind(this, &TF_EditorLayoutNotaFiscal::FormClose);
    DoCreate();
}

void TF_EditorLayoutNotaFiscal::Abre(ui::Component* AOwner, const QString& descricao)
{
    // The manager is needed only while the constructor copies its query definitions, so it is
    // destroyed before the window opens.
    auto gerenciador = std::make_unique<TF_eDoc>(AOwner);
    TF_EditorLayoutNotaFiscal editor(AOwner, *gerenciador, descricao);
    gerenciador.reset();
    if (editor.Carrega())
        editor.ShowModal();
}

// Returns false, after telling the user, when the stored text is not in the expected format. A
// missing row, a null LAYOUT and a blank one are treated alike: the memo starts with an empty
// report, whose name is escaped because it stands in an XML attribute.
bool TF_EditorLayoutNotaFiscal::Carrega()
{
    ppQ_Reports.Close();
    ppQ_Reports.ParamByName(QStringLiteral("NOME"))->SetAsString(m_descricao);
    ppQ_Reports.Open();
    const db::Field* layout
        = ppQ_Reports.IsEmpty() ? nullptr : ppQ_Reports.FieldByName(QStringLiteral("LAYOUT"));
    // The bytes are read as UTF-8, the encoding grava writes.
    const QString texto = layout && !layout->IsNull() ? QString::fromUtf8(layout->AsBytes()) : QString();
    ppQ_Reports.Close();
    // Only the first non-blank character is tested here; the XML itself is parsed at preview time.
    if (!texto.trimmed().isEmpty() && !texto.trimmed().startsWith(u'<')) {
        ui::MessageDlg(
            QStringLiteral("O layout \"%1\" não está no formato de relatório deste sistema e não pode ser "
                           "editado.")
                .arg(m_descricao),
            ui::mtError, ui::mbOK);
        return false;
    }
    // A new layout starts as an empty report of its description's name.
    m_gravado = texto.trimmed().isEmpty()
        ? QStringLiteral("<report name=\"%1\" pipeline=\"RBpp_NotaFiscal\">\n</report>")
              .arg(m_descricao.toHtmlEscaped())
        : texto;
    MemoLayout.SetText(m_gravado);
    // The starting report is not in the table yet, so it must not count as saved text.
    if (texto.trimmed().isEmpty())
        m_gravado.clear();
    return true;
}

void TF_EditorLayoutNotaFiscal::B_VisualizaClick(ui::Component*)
{
    std::unique_ptr<report::Report> relatorio;
    try {
        // Parsing comes first, so a malformed layout stops the preview before any query is closed
        // or bound again.
        relatorio = report::reportFromXml(MemoLayout.Text());
    } catch (const report::Error& e) {
        ui::MessageDlg(QStringLiteral("O layout não está no formato de relatório deste sistema: %1")
                           .arg(QString::fromUtf8(e.what())),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    // Blank or non-numeric text converts to 0, so the preview then runs with id 0.
    const double id = edNotaFiscal.Text().trimmed().toDouble();
    for (db::Query* q : { &Q_NotaFiscal, &Q_ItemNota }) {
        // Closing drops the rows of an earlier preview, so the next opening reads with the new id.
        q->Close();
        q->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id);
    }
    Q_Imprime_Comprovante_Retencao.Close();
    Q_Imprime_Comprovante_Retencao.ParamByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA"))
        ->SetAsFloat(edRetencao.Text().trimmed().toDouble());
    // Each pipeline opens its query when the layout first reads it.
    report::PipelineRegistry pipelines;
    // Layouts refer to pipelines by name, as the starting report does with RBpp_NotaFiscal, so a
    // renamed pipeline is no longer found by stored layouts that use it.
    pipelines.add(
        std::make_unique<report::DatasetPipeline>(QStringLiteral("RBpp_NotaFiscal"), DS_NotaFiscal));
    pipelines.add(std::make_unique<report::DatasetPipeline>(QStringLiteral("RBpp_ItemNota"), DS_ItemNota));
    pipelines.add(std::make_unique<report::DatasetPipeline>(
        QStringLiteral("RBpp_Imprime_Comprovante_Retencao"), DS_Imprime_Comprovante_Retencao));
    const auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(*relatorio, pipelines);
}

void TF_EditorLayoutNotaFiscal::B_GravaClick(ui::Component*)
{
    grava();
}

// The layout is written in a transaction of its own, held only for the statement.
void TF_EditorLayoutNotaFiscal::grava()
{
    const QString texto = MemoLayout.Text();
    auto atualiza = NovaQuery(
        { "UPDATE NORVA_FIS.LAYOUT_NOTA_FISCAL", "   SET LAYOUT = :LAYOUT", " WHERE DESCRICAO = :NOME" },
        { { "NOME", m_descricao } });
    atualiza->ParamByName(QStringLiteral("LAYOUT"))->SetAsBlob(texto.toUtf8());
    db::Transaction transacao(atualiza->database());
    atualiza->ExecSQL();
    // Zero rows mean that no layout has this description, and two or more that several share it;
    // both cases throw before the commit is reached.
    if (atualiza->RowsAffected() != 1)
        throw core::ModuleError(
            QStringLiteral("O layout \"%1\" não foi encontrado para gravar.").arg(m_descricao));
    transacao.commit();
    m_gravado = texto;
}

// Asks about unsaved text before the window closes. Leaving Action untouched lets the close go on
// as requested.
void TF_EditorLayoutNotaFiscal::FormClose(ui::Component*, ui::TCloseAction& Action)
{
    if (!Alterado())
        return;
    switch (ui::MessageDlg(
        QStringLiteral("Deseja salvar as alterações?"), ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
        // A failed save keeps the editor open with the text.
        Action = ui::caNone;
        grava();
        Action = ui::caHide;
        break;
    // The changes are dropped and the close goes on.
    case ui::mrNo:
        break;
    default:
        // Cancel, or any other answer, returns to the editor with nothing saved.
        Action = ui::caNone;
        break;
    }
}
