// The title form's "Ocorrências": the title's occurrences with their add and delete, the defaults
// and checks of a new occurrence, the rules that keep an occurrence from being deleted, and the
// title read again afterwards, since an occurrence may change the stored title.

#include <memory>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/titles/OcorrenciasTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

db::Field& campo(const db::Dataset& d, const char* nome)
{
    return *d.FieldByName(QString::fromLatin1(nome));
}

// Ends an operation by exception: thrown from a dataset event such as BeforeDelete, Abort keeps
// the pending action from going on. Being noreturn, it lets callers carry on below without an
// else.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    throw ui::Abort();
}

} // namespace

void TF_Titulo_Pagar_Detalhe::montaOcorrencias()
{
    // The outer joins keep an occurrence in the list when its type is not in the catalogue or it
    // has no logistics row. H.* also brings ORIGEM and SEQUENCIAL_NOTA_ENTRADA, which the check
    // before a delete reads, so narrowing the column list would break that check.
    Q_HistoricoOcorrencia.SQL().Assign({ QStringLiteral("SELECT /*PRG #4044*/ H.*, O.DESCRICAO "
                                                        "DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO,"),
        QStringLiteral("       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA"),
        QStringLiteral("  FROM NORVA_FIN.HISTORICO_OCORRENCIA H, NORVA_FIN.OCORRENCIA_PAGAR O,"),
        QStringLiteral("       NORVA_FIN.OCORRENCIA_LOGISTICA L"),
        QStringLiteral(" WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND O.ID_OCORRENCIA_PAGAR(+) = H.ID_OCORRENCIA_PAGAR"),
        QStringLiteral("   AND L.ID_HISTORICO_OCORRENCIA(+) = H.ID_HISTORICO_OCORRENCIA"),
        QStringLiteral(" ORDER BY H.DATA_CRIACAO") });
    Upd_HistoricoOcorrencia.SetName(QStringLiteral("Upd_HistoricoOcorrencia"));
    // Lists the columns of HISTORICO_OCORRENCIA alone; the description, the logistics id and the
    // shortened observation come from the joins or an expression and are not stored.
    Upd_HistoricoOcorrencia.InsertSQL().Assign(
        { QStringLiteral("INSERT /*PRG #4044*/ INTO NORVA_FIN.HISTORICO_OCORRENCIA"),
            QStringLiteral("  (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA, "
                           "USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)"),
            QStringLiteral(
                "VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, "
                ":DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)") });
    // DATA_CRIACAO is left out, so an edit keeps the creation time, on which both the list's order
    // and the order of deletion depend.
    Upd_HistoricoOcorrencia.ModifySQL().Assign(
        { QStringLiteral("UPDATE /*PRG #4044*/ NORVA_FIN.HISTORICO_OCORRENCIA"),
            QStringLiteral("   SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR = "
                           ":SEQUENCIAL_TITULO_PAGAR, DATA = :DATA,"),
            QStringLiteral("       USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO"),
            QStringLiteral(" WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA") });
    Upd_HistoricoOcorrencia.DeleteSQL().Assign(
        { QStringLiteral("DELETE /*PRG #4044*/ FROM NORVA_FIN.HISTORICO_OCORRENCIA"),
            QStringLiteral(" WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA") });
    Q_HistoricoOcorrencia.SetUpdateObject(&Upd_HistoricoOcorrencia);
    // Posts and deletes stay in the dataset's cache until they are applied, and are then written
    // with the three statements above.
    Q_HistoricoOcorrencia.SetCachedUpdates(true);
    Q_HistoricoOcorrencia.AfterInsert = [this](db::Dataset& d) { Q_HistoricoOcorrenciaAfterInsert(d); };
    Q_HistoricoOcorrencia.BeforePost = [this](db::Dataset& d) { Q_HistoricoOcorrenciaBeforePost(d); };
    Q_HistoricoOcorrencia.AfterPost = [this](db::Dataset& d) { Q_HistoricoOcorrenciaAfterPost(d); };
    Q_HistoricoOcorrencia.BeforeDelete = [this](db::Dataset& d) { Q_HistoricoOcorrenciaBeforeDelete(d); };

    using Self = TF_Titulo_Pagar_Detalhe;
    Panel16.SetAlign(ui::alTop);
    Panel16.SetHeight(30);
    b_add_ocorrencia.SetCaption(QStringLiteral("Adiciona"));
    b_add_ocorrencia.SetBounds(4, 3, 90, 24);
    b_del_ocorrencia.SetCaption(QStringLiteral("Exclui"));
    b_del_ocorrencia.SetBounds(98, 3, 90, 24);
    b_add_ocorrencia.OnClick = ui::bind(this, &Self::b_add_ocorrenciaClick);
    b_del_ocorrencia.OnClick = ui::bind(this, &Self::b_del_ocorrenciaClick);
    Adiciona4.SetCaption(QStringLiteral("Adiciona"));
    Adiciona4.SetShortCut(QStringLiteral("Ins"));
    Exclui4.SetCaption(QStringLiteral("Exclui"));
    Exclui4.SetShortCut(QStringLiteral("Ctrl+Del"));
    // The menu items, and so their shortcuts, go through the buttons: disabling a button also
    // blocks Ins or Ctrl+Del.
    Adiciona4.OnClick = [this](ui::Component*) {
        if (b_add_ocorrencia.Enabled())
            b_add_ocorrencia.Click();
    };
    Exclui4.OnClick = [this](ui::Component*) {
        if (b_del_ocorrencia.Enabled())
            b_del_ocorrencia.Click();
    };
    DBGrid4.SetAlign(ui::alClient);
    DBGrid4.SetDataSource(&DS_HistoricoOcorrencia);
    DBGrid4.SetReadOnly(true);
    DBGrid4.SetPopupMenu(&PopupMenu4);
    const std::tuple<const char*, const char*, int> colunas[]
        = { { "ID_HISTORICO_OCORRENCIA", "Id", 60 }, { "DATA", "Data", 80 }, { "USUARIO", "Usuário", 90 },
              { "ID_OCORRENCIA_PAGAR", "Ocorrência", 70 }, { "DESCRICAO_OCORRENCIA", "Descrição", 200 },
              { "COMPLEMENTO", "Complemento", 110 }, { "OBSERVACAO_MOSTRAR", "Observação", 300 } };
    for (const auto& [nome, caption, largura] : colunas)
        DBGrid4.AddColumn(QString::fromLatin1(nome), QString::fromUtf8(caption), largura);
    DBGrid4.OnClick = ui::bind(this, &Self::DBGrid4Click);
    // Has to exist before the first post, because Q_HistoricoOcorrenciaBeforePost moves the focus
    // to its type edit.
    F_Titulo_Pagar_Detalhe_Ocorrencia = std::make_unique<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this, *this);
}

// The parameter is read from the current title each time, so this has to run again whenever the
// title's key or its stored occurrences change.
void TF_Titulo_Pagar_Detalhe::reabreOcorrencias()
{
    Q_HistoricoOcorrencia.Close();
    Q_HistoricoOcorrencia.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
    Q_HistoricoOcorrencia.Open();
}

// Saves the title's pending edits before its occurrences are touched, since the title is read
// again afterwards. A title with no DATA_BAIXA is saved when in Edit. One still in Insert is saved
// just for an added occurrence, whatever its DATA_BAIXA. A title in Edit with DATA_BAIXA filled is
// not saved here.
void TF_Titulo_Pagar_Detalhe::gravaAntesOcorrencia(bool inclusao)
{
    db::Query& t = titulo();
    const bool aberto = campo(t, "DATA_BAIXA").IsNull();
    if ((aberto && t.State() == db::DataSetState::Edit)
        || (inclusao && t.State() == db::DataSetState::Insert)) {
        gravaTitulo();
        // The save may take the title out of editing; the form goes on working on it, so it is put
        // back.
        if (!emEdicao())
            t.Edit();
    }
}

// Saves the title, lets the dialog add the row, then reads title and occurrences again. The save
// has to come first, or the reload would replace the user's unsaved changes with the stored title.
void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(ui::Component*)
{
    gravaAntesOcorrencia(true);
    // Whatever the occurrence changed in the stored title shows once it is read again.
    const auto recarrega = [this] {
        RecarregaTituloPagar();
        if (!emEdicao())
            titulo().Edit();
        reabreOcorrencias();
    };
    try {
        F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
    } catch (...) {
        // The reload also runs when the dialog ends in an exception, Abort included, because the
        // title was already saved and may differ from what is shown. The exception then goes on to
        // the caller.
        recarrega();
        throw;
    }
    recarrega();
}

// Deleting needs two rights, the employee's own flag and the permission on the occurrence's type.
// Both are tested before the title is saved, so a user without them changes nothing. The rules
// about the occurrence itself follow, here for logistics and in Q_HistoricoOcorrenciaBeforeDelete
// for the rest.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(ui::Component*)
{
    if (!Q_HistoricoOcorrencia.Active() || Q_HistoricoOcorrencia.IsEmpty())
        return;
    const QString usuario = RetornaUsuario().trimmed();
    auto direitos
        = NovaQuery({ "SELECT /*PRG #4044*/ (SELECT NVL(F.PERMITE_EXCLUIR_OCORRENCIA, 0)",
                        "          FROM NORVA_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO) PERMITE,",
                        "       NORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:ID_OCORRENCIA_PAGAR) "
                        "PERMISSAO",
                        "  FROM DUAL" },
            { { "USUARIO", usuario },
                { "ID_OCORRENCIA_PAGAR", campo(Q_HistoricoOcorrencia, "ID_OCORRENCIA_PAGAR").AsFloat() } });
    direitos->Open();
    const db::Field& permite = campo(*direitos, "PERMITE");
    // The employee's flag is a subquery on DUAL, so a user name with no employee still gives one
    // row, with PERMITE null. That is why null is refused like 0; the NVL inside covers just an
    // employee whose flag is empty.
    if (direitos->IsEmpty() || permite.IsNull() || permite.AsInteger() == 0)
        recusa(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), ui::mtInformation);
    if (campo(*direitos, "PERMISSAO").AsInteger() == 0)
        recusa(ocorrencias::textoSemPermissaoExclusao(RetornaUsuario()), ui::mtError);
    // With false, a title still in Insert is not stored merely to delete an occurrence.
    gravaAntesOcorrencia(false);
    const double logistica = campo(Q_HistoricoOcorrencia, "ID_OCORRENCIA_LOGISTICA").AsFloat();
    // An id above zero means that a logistics occurrence points at this row, and such a row is not
    // deleted from here.
    if (logistica > 0)
        recusa(ocorrencias::textoOcorrenciaLogistica(logistica), ui::mtInformation);
    // Read again whatever the answer: a deleted occurrence may have restored the stored title.
    const auto recarrega = [this] {
        RecarregaTituloPagar();
        if (!emEdicao())
            titulo().Edit();
    };
    try {
        F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_HistoricoOcorrencia);
    } catch (...) {
        // A refusal raised before the delete also arrives here as an exception, so the title is
        // read again and put in Edit before the exception is passed on.
        recarrega();
        throw;
    }
    recarrega();
}

// Fills what the user doesn't type. The key comes from the sequence at once, so a row that is then
// abandoned leaves a gap in the numbers.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(db::Dataset& DataSet)
{
    campo(DataSet, "ID_HISTORICO_OCORRENCIA")
        .SetAsFloat(ProximoSequencial(QStringLiteral("norva_fin.sq_historico_ocorrencia")));
    campo(DataSet, "SEQUENCIAL_TITULO_PAGAR").SetValue(valorTitulo("SEQUENCIAL_TITULO_PAGAR"));
    campo(DataSet, "USUARIO").SetAsString(RetornaUsuario());
    // The clock is read once, so both fields agree on the day even around midnight. An occurrence
    // added at 15:42 gets DATA at 00:00 and DATA_CRIACAO at 15:42, and the latter tells apart two
    // occurrences of the same day.
    const QDateTime agora = RetornaDataHoraServidor();
    campo(DataSet, "DATA").SetAsDateTime(QDateTime(agora.date(), QTime()));
    campo(DataSet, "DATA_CRIACAO").SetAsDateTime(agora);
}

// Repeats the permission test of DBEdit1Exit, because a post can come without the focus having
// left the type edit. Each refusal throws Abort, which leaves the row unposted and still open to
// correction.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(db::Dataset& DataSet)
{
    ui::Control& tipo = F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1;
    const auto foca = [&tipo] {
        if (tipo.CanFocus())
            tipo.SetFocus();
    };
    const db::Field& codigo = campo(DataSet, "ID_OCORRENCIA_PAGAR");
    if (!codigo.IsNull()) {
        const auto lido = TF_Titulo_Pagar_Detalhe_Ocorrencia::leTipo(codigo.AsFloat());
        if (lido && !lido->permitido) {
            ui::MessageDlg(
                ocorrencias::textoSemPermissaoTipo(RetornaUsuario(), lido->descricao), ui::mtError, ui::mbOK);
            foca();
            throw ui::Abort();
        }
    }
    // Required for every type, including those whose rules fill it in. Focus goes to the type code
    // and not to the complement, since leaving the code is what sets the complement edit up.
    if (campo(DataSet, "COMPLEMENTO").AsString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Por Favor informe o Complemento!"), ui::mtWarning, ui::mbOK);
        foca();
        throw ui::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost(db::Dataset&)
{
    m_lista.DefineLogAlteracao();
}

// Holds the rules on the occurrence itself, so they apply to any delete on this dataset and not
// just to the button's. The automatic ones are refused first, whatever their type.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(db::Dataset& DataSet)
{
    if (ocorrencias::geradaPorVencimentoFixo(!campo(DataSet, "SEQUENCIAL_NOTA_ENTRADA").IsNull(),
            campo(DataSet, "ORIGEM").AsString(), campo(DataSet, "OBSERVACAO").AsString()))
        recusa(
            QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra "
                           "de Vencimento em dias Fixo. Por favor verifique."),
            ui::mtError);
    const auto tipo
        = TF_Titulo_Pagar_Detalhe_Ocorrencia::leTipo(campo(DataSet, "ID_OCORRENCIA_PAGAR").AsFloat());
    // A type that doesn't update the title, or is not in the catalogue, has nothing to undo in
    // order, so its occurrences can go in any sequence.
    if (!tipo || !tipo->atualizaTitulo)
        return;
    // Considers just the title's occurrences whose type updates it; a later one of another type
    // does not block the delete. MAX without a GROUP BY gives one row even when nothing matches,
    // with a null date.
    auto ultima = NovaQuery(
        { "SELECT /*PRG #4044*/ MAX(H.DATA_CRIACAO) DATA_CRIACAO",
            "  FROM NORVA_FIN.HISTORICO_OCORRENCIA H, NORVA_FIN.OCORRENCIA_PAGAR O",
            " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR", "   AND O.ATUALIZA_TITULO = 1" },
        { { "SEQUENCIAL_TITULO_PAGAR", campo(DataSet, "SEQUENCIAL_TITULO_PAGAR").AsFloat() } });
    ultima->Open();
    const QDateTime ultimaCriacao
        = ultima->IsEmpty() ? QDateTime() : campo(*ultima, "DATA_CRIACAO").AsDateTime();
    // Updates are undone last first. With updating occurrences created at 10:00 and 11:00, the one
    // of 10:00 is refused while the one of 11:00 exists, as the message tells the user.
    if (!ocorrencias::podeExcluirAtualizacao(campo(DataSet, "DATA_CRIACAO").AsDateTime(), ultimaCriacao))
        recusa(QStringLiteral(
                   "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados "
                   "do titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a "
                   "última criada deverá ser a primeira a ser excluída."),
            ui::mtError);
}

void TF_Titulo_Pagar_Detalhe::DBGrid4Click(ui::Component*)
{
    if (!Q_HistoricoOcorrencia.Active() || Q_HistoricoOcorrencia.IsEmpty())
        return;
    auto viewer = std::make_unique<TF_Titulo_Pagar_Ocorrencia>(this);
    // Takes the column the query cuts to 250 characters, the same text as in the grid.
    viewer->mObservacao.AddLine(campo(Q_HistoricoOcorrencia, "OBSERVACAO_MOSTRAR").AsString());
    viewer->ShowModal();
}
