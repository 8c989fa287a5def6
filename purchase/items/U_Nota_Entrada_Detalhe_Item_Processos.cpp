/*
 * Keeps the processes attached to one invoice item, with the value typed for each. The rows come
 * from a join, so the query works with cached updates and an update object that writes
 * ITEM_ENTRADA_PROCESSO alone. The constructor prepares SQL and events, and FormShow binds the
 * item, company and kind and opens the query. A new row gets its keys on insert and its process
 * from the look-up; its value is checked before the post, and each post or delete is then sent to
 * the database.
 */
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr QStringView kValorNaoInformado = u"O valor retido não foi informado";

// Guards the calls to Post, Cancel and Edit: an appended row is in Insert, a changed existing one
// in Edit.
bool emEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(
    ui::Component* AOwner, double pCodigoEmpresa, const QString& pTipo, double pSequencialItemEntrada)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Processos"))
    , FSequencialItemEntrada(pSequencialItemEntrada)
    , FCodigoEmpresa(pCodigoEmpresa)
    , FTipo(pTipo)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Processos"));
    SetCaption(QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
    SetWidth(760);
    SetHeight(360);
    B_Adiciona.SetCaption(QStringLiteral("&Adiciona"));
    B_Adiciona.SetHint(QStringLiteral("Adiciona um novo registro"));
    B_Exclui.SetCaption(QStringLiteral("&Exclui"));
    B_Exclui.SetHint(QStringLiteral("Exclui o registro corrente"));
    B_Processo.SetCaption(QStringLiteral("Processo..."));
    DBGrid1.SetBounds(8, 50, 740, 240);
    LabelTotal.SetBounds(560, 300, 180, 13);
    montaConsulta();
    DBGrid1.SetDataSource(&dsItemProcesso);
    DBGrid1.SetOptions(ui::dgEditing | ui::dgTitles);
    // The last member is the read-only flag. VALOR alone can be typed in the grid; the other
    // columns describe the process and change through the look-up.
    const std::tuple<const char*, const char*, int, bool> colunas[] = {
        { "NUMERO_PROCESSO", "Processo", 150, true },
        { "DESCRICAO_TIPO_PROCESSO", "Tipo", 100, true },
        { "CODIGO_SUSPENSAO", "Código Indicativo", 100, true },
        { "DESCRICAO_INDICATIVO_SUSPENSAO", "Indicativo de Suspensão", 180, true },
        { "DATA_DECISAO", "Data Decisão", 90, true },
        { "VALOR", "Valor Retido", 100, false },
    };
    for (const auto& [campo, titulo, largura, somenteLeitura] : colunas)
        DBGrid1.AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura)
            ->SetReadOnly(somenteLeitura);

    using F = TF_Nota_Entrada_Detalhe_Item_Processos;
    B_Adiciona.OnClick = ui::bind(this, &F::B_AdicionaClick);
    B_Exclui.OnClick = ui::bind(this, &F::B_ExcluiClick);
    B_Processo.OnClick = ui::bind(this, &F::B_ProcessoClick);
    DBGrid1.OnDblClick = [this](ui::Component* s) { B_ProcessoClick(s); };
    DoCreate();
}

// The subquery decides whose processes count. If company 12 is listed in FILIAL under company 10
// with COLIGADA null or 0, the filter uses 10; with COLIGADA 1, or no entry at all, NVL falls back
// to 12. The outer join on TP keeps a process whose type has no description, while the other joins
// are inner and drop a row without its match.
void TF_Nota_Entrada_Detalhe_Item_Processos::montaConsulta()
{
    // Only the processes of the company's head office: a branch that is not an affiliate takes its
    // head office's, any other company its own.
    qryItemProcesso.SQL().Assign(
        { QStringLiteral(
              "SELECT P.NUMERO_PROCESSO, P.CODIGO_TIPO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO,"),
            QStringLiteral("       S.CODIGO_SUSPENSAO, S.CODIGO_INDICATIVO_SUSPENSAO,"),
            QStringLiteral("       IS_.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO, IP.VALOR,"),
            QStringLiteral("       IP.ID_ITEM_ENTRADA_PROCESSO, IP.ID_REINF_PROCESSO_SUSPENSAO, IP.TIPO,"),
            QStringLiteral("       IP.SEQUENCIAL_ITEM_ENTRADA"),
            QStringLiteral(
                "  FROM NORVA_MAT.ITEM_ENTRADA_PROCESSO IP, NORVA_FIS.REINF_PROCESSO_SUSPENSAO S,"),
            QStringLiteral("       NORVA_FIS.REINF_PROCESSO P, NORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO IS_,"),
            QStringLiteral("       NORVA_FIS.V_REINF_TIPO_PROCESSO TP"),
            QStringLiteral(" WHERE S.ID_REINF_PROCESSO_SUSPENSAO = IP.ID_REINF_PROCESSO_SUSPENSAO"),
            QStringLiteral("   AND P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO"),
            QStringLiteral("   AND IS_.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO"),
            QStringLiteral("   AND TP.CODIGO(+) = P.CODIGO_TIPO_PROCESSO"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = NVL((SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F"),
            QStringLiteral("                                WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA"),
            QStringLiteral("                                  AND NVL(F.COLIGADA, 0) = 0"),
            QStringLiteral("                                  AND ROWNUM = 1), :CODIGO_EMPRESA)"),
            QStringLiteral("   AND IP.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
            QStringLiteral("   AND IP.TIPO = :TIPO") });
    // Only the table's own five columns are written. The number, descriptions and date also sit in
    // the dataset, but they belong to the joined tables.
    updItemProcesso.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.ITEM_ENTRADA_PROCESSO"),
        QStringLiteral("  (VALOR, ID_ITEM_ENTRADA_PROCESSO, ID_REINF_PROCESSO_SUSPENSAO, TIPO, "
                       "SEQUENCIAL_ITEM_ENTRADA)"),
        QStringLiteral("VALUES (:VALOR, :ID_ITEM_ENTRADA_PROCESSO, :ID_REINF_PROCESSO_SUSPENSAO, :TIPO,"),
        QStringLiteral("   :SEQUENCIAL_ITEM_ENTRADA)") });
    // The OLD_ prefix asks for the key as it was before the edit, so the statement finds the
    // stored row.
    updItemProcesso.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.ITEM_ENTRADA_PROCESSO"),
        QStringLiteral("   SET VALOR = :VALOR, ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO,"),
        QStringLiteral("       TIPO = :TIPO, SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
        QStringLiteral(" WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO") });
    updItemProcesso.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.ITEM_ENTRADA_PROCESSO"),
        QStringLiteral(" WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO") });
    qryItemProcesso.SetUpdateObject(&updItemProcesso);
    qryItemProcesso.SetCachedUpdates(true);
    qryItemProcesso.AfterInsert = [this](db::Dataset& d) { qryItemProcessoAfterInsert(d); };
    qryItemProcesso.BeforePost = [this](db::Dataset& d) { qryItemProcessoBeforePost(d); };
    qryItemProcesso.AfterPost = [this](db::Dataset&) { aplica(); };
    qryItemProcesso.AfterDelete = [this](db::Dataset&) { aplica(); };
}

// Closes first so that a second showing reads again with the current parameters.
void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow(ui::Component* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    qryItemProcesso.Close();
    qryItemProcesso.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(FCodigoEmpresa);
    qryItemProcesso.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetAsFloat(FSequencialItemEntrada);
    qryItemProcesso.ParamByName(QStringLiteral("TIPO"))->SetAsString(FTipo);
    qryItemProcesso.Open();
    // The mask takes up to 20 digits in groups of 7, 2, 4, 1, 2 and 4. Its 0 part keeps the dots
    // out of the field's text, and the underscore marks the blanks. It is set after Open, once the
    // query's fields can be found.
    if (db::Field* numero = qryItemProcesso.FindField(QStringLiteral("NUMERO_PROCESSO")))
        numero->SetEditMask(QStringLiteral("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_"));
    mostraTotal();
}

// Walks the dataset itself, so the current row moves to the end. Null values are skipped: 100.50,
// null and 20.25 give 120.75. The sum stays decimal until the return, which keeps binary rounding
// from building up row by row. A query not yet open counts as 0.
double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos()
{
    text::Decimal total;
    if (!qryItemProcesso.Active())
        return 0;
    for (qryItemProcesso.First(); !qryItemProcesso.Eof(); qryItemProcesso.Next()) {
        const db::Field* v = qryItemProcesso.FieldByName(QStringLiteral("VALOR"));
        if (!v->IsNull())
            total += v->AsDecimal();
    }
    return total.toDouble();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::mostraTotal()
{
    LabelTotal.SetCaption(text::formatFloat(QStringLiteral("R$ ,0.00"), valorTotalDosProcessos()));
}

// The order matters: ApplyUpdates sends the pending change through the update SQL, and
// CommitUpdates then clears the cache so that the next post does not send it again.
void TF_Nota_Entrada_Detalhe_Item_Processos::aplica()
{
    qryItemProcesso.ApplyUpdates();
    qryItemProcesso.CommitUpdates();
}

// The key is drawn when the row is created, not when it is stored, so a cancelled row leaves its
// number unused. The item and kind are the columns the query filters on; without them the stored
// row would not come back on the next opening.
void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterInsert(db::Dataset& d)
{
    d.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_PROCESSO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(FSequencialItemEntrada);
    d.FieldByName(QStringLiteral("TIPO"))->SetAsString(FTipo);
}

// A value is demanded once a process has been chosen: null, 0 or -5 beside a process number shows
// the error and aborts. The exception also stops the caller of Post, so adding another row or
// leaving the form goes no further.
void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoBeforePost(db::Dataset& d)
{
    const db::Field* valor = d.FieldByName(QStringLiteral("VALOR"));
    if ((valor->IsNull() || valor->AsFloat() <= 0)
        && !d.FieldByName(QStringLiteral("NUMERO_PROCESSO"))->IsNull()) {
        ui::MessageDlg(kValorNaoInformado.toString(), ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
}

// Posts the row being edited first, which runs its value check and stores it. The new row then
// goes straight to the look-up, and cancelling there removes it again.
void TF_Nota_Entrada_Detalhe_Item_Processos::B_AdicionaClick(ui::Component* Sender)
{
    if (emEdicao(qryItemProcesso))
        qryItemProcesso.Post();
    qryItemProcesso.Append();
    B_ProcessoClick(Sender);
}

// A process without a start or end date counts as open on that side, because NVL puts today in its
// place. Dates are compared without their time, so a process ending today can still be chosen.
void TF_Nota_Entrada_Detalhe_Item_Processos::B_ProcessoClick(ui::Component*)
{
    // Only processes of the company's head office valid today may be chosen.
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT S.ID_REINF_PROCESSO_SUSPENSAO \"ID\", P.NUMERO_PROCESSO \"Numero Processo\",\n"
            "       I.DESCRICAO \"Indicativo Suspensão\",\n"
            "       DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') \"Tipo Processo\",\n"
            "       P.INICIO_VALIDADE \"Inicio Validade\", P.FIM_VALIDADE \"Fim Validade\"\n"
            "  FROM NORVA_FIS.REINF_PROCESSO_SUSPENSAO S, NORVA_FIS.REINF_PROCESSO P,\n"
            "       NORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO I\n"
            " WHERE P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO\n"
            "   AND I.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO\n"
            "   AND P.CODIGO_EMPRESA = NVL((SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F\n"
            "                                WHERE F.CODIGO_EMPRESA_FILIAL = :pEmpresa\n"
            "                                  AND NVL(F.COLIGADA, 0) = 0 AND ROWNUM = 1), :pEmpresa)\n"
            "   AND TRUNC(SYSDATE) BETWEEN NVL(TRUNC(P.INICIO_VALIDADE), TRUNC(SYSDATE))\n"
            "                          AND NVL(TRUNC(P.FIM_VALIDADE), TRUNC(SYSDATE))"),
        1, 2, 1, pgWordSearch, QString(), { { QStringLiteral("pEmpresa"), FCodigoEmpresa } });
    if (escolhido.isNull()) {
        // Cancel drops an appended row, or restores an existing one along with any value typed but
        // not posted. In browse state there is nothing to undo.
        if (emEdicao(qryItemProcesso))
            qryItemProcesso.Cancel();
        return;
    }
    // The look-up hands back only the suspension's id, so the texts the grid shows are read here
    // and copied into the row without reopening the main query.
    auto q = NovaQuery(
        { "SELECT P.NUMERO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO, S.CODIGO_SUSPENSAO,",
            "       I.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO",
            "  FROM NORVA_FIS.REINF_PROCESSO_SUSPENSAO S, NORVA_FIS.REINF_PROCESSO P,",
            "       NORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO I, NORVA_FIS.V_REINF_TIPO_PROCESSO TP",
            " WHERE P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO",
            "   AND I.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO", "   AND TP.CODIGO(+) = P.CODIGO_TIPO_PROCESSO",
            "   AND S.ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO" },
        { { "ID_REINF_PROCESSO_SUSPENSAO", escolhido.toDouble() } });
    q->Open();
    if (!emEdicao(qryItemProcesso))
        qryItemProcesso.Edit();
    qryItemProcesso.FieldByName(QStringLiteral("ID_REINF_PROCESSO_SUSPENSAO"))->SetValue(escolhido);
    // If the id finds nothing, the columns are cleared so that the previous process's texts do not
    // stay beside the new id. NUMERO_PROCESSO is also what the check before posting looks at. The
    // row is left in edit state for the value to be typed.
    for (const char* c : { "NUMERO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO",
             "DESCRICAO_INDICATIVO_SUSPENSAO", "DATA_DECISAO" })
        qryItemProcesso.FieldByName(QString::fromLatin1(c))
            ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QString::fromLatin1(c))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_ExcluiClick(ui::Component*)
{
    // The delete reaches the database through AfterDelete, so the total below is taken from the
    // remaining rows.
    if (qryItemProcesso.Active() && !qryItemProcesso.IsEmpty())
        qryItemProcesso.Delete();
    if (DBGrid1.CanFocus())
        DBGrid1.SetFocus();
    mostraTotal();
}

// A value still being edited is stored only by a post, so it is posted before the base class
// closes the form.
void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(ui::Component* Sender)
{
    if (emEdicao(qryItemProcesso) && qryItemProcesso.Modified())
        qryItemProcesso.Post();
    TF_Single_Form5::B_SairClick(Sender);
}
