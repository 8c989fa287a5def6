/*
 * Builds and runs the divergence and approval part of the invoice detail form. monta sets the SQL,
 * the columns and the handlers, posiciona places the controls, and ativa opens the data for the
 * current invoice and moves the physical reception group to the page in use. verificaWorkflow then
 * reads the latest approval request and either frees or locks the controls of the whole form. The
 * parts share the Q_Compra filter, the flag m_travadaPorPedido and some button captions, which
 * also serve as state. The queries depend on the SQL and the handlers that monta assigns, so monta
 * must have run before anything is opened.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Conferencia.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaFechamento.h"

using namespace detalhenota;

namespace {

// This text and the one in desfazerEnvio are also the state of b_EnviarAnalise: its click handler
// compares the caption with them to choose between sending and undoing. Both come from these
// functions so that the text shown and the text compared cannot drift apart.
QString enviarAnalise()
{
    return QStringLiteral("Enviar para Análise");
}

QString desfazerEnvio()
{
    return QStringLiteral("Desfazer Envio");
}

// TDBDateEdit is left out on purpose of the callers: liberaNota and travaNota each test it
// separately, because liberaNota reopens dates under a different rule from the other fields.
bool ehEdicao(const QString& classe)
{
    return umDe(classe, { "TDBEdit", "TDBLookupComboBox", "TDBMemo", "TDBComboBox", "TComboBox", "TEdit" });
}

bool ehGrupoOpcoes(const QString& classe)
{
    return umDe(classe, { "TDBRadioGroup", "TRadioGroup" });
}

// A TSpeedButton does not match here. travaNota handles that class by component name, and
// liberaNota leaves it as it is.
bool ehBotao(const QString& classe)
{
    return umDe(classe, { "TButton", "TBitBtn" });
}

void habilita(ui::Control& c, bool habilitado, ui::TColor cor)
{
    c.SetEnabled(habilitado);
    c.SetColor(cor);
}

} // namespace

DetalheNotaConferencia::DetalheNotaConferencia(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// Reloads just the page in view, so the other pages keep older data until they are chosen. Without
// the console it stops after clearing the filter, and the rows loaded by abre stay in place.
void DetalheNotaConferencia::pgcConferenciaChange(ui::Component*)
{
    Q_Compra.SetFiltered(false);
    if (!m_form.Recepcao.usaConsole())
        return;
    const ui::TabSheet* ativa = pgcConferencia.ActivePage();
    if (ativa == &tbsDivergenciaNota) {
        m_form.reabreComChave(Q_Compra);
    } else if (ativa == &tbsDivergenciaCompra) {
        m_form.reabreComChave(Q_DivergenciaCompra);
        // Must follow the reopening, since the test looks at the rows just read: with no
        // divergence at the console there is nothing to send or undo.
        b_EnviarAnalise.SetEnabled(!Q_DivergenciaCompra.IsEmpty());
        // The caption is worked out again from the invoice's situation, so an invoice loaded with
        // situation O offers the undo even though nobody clicked the button in this session.
        b_EnviarAnalise.SetCaption(
            m_form.situacao() == QLatin1String("O") ? desfazerEnvio() : enviarAnalise());
    } else if (ativa == &tbsDivergenciaResolvida) {
        m_form.reabreComChave(Q_ItensOcorencias);
        view_ItensOcorrencias.ApplyBestFit();
        view_ItensOcorrencias.FullExpand();
    }
}

// The page's show handler runs before the reload, so the reload has the last word. For
// b_EnviarAnalise this means that with the console the row test decides whether it is enabled,
// while without it the value set by tbsDivergenciaCompraShow stands.
void DetalheNotaConferencia::pgcConferenciaSelecionada(ui::Component* Sender)
{
    const ui::TabSheet* ativa = pgcConferencia.ActivePage();
    if (ativa == &tbsDivergenciaNota)
        tbsDivergenciaNotaShow(&tbsDivergenciaNota);
    else if (ativa == &tbsDivergenciaCompra)
        tbsDivergenciaCompraShow(&tbsDivergenciaCompra);
    pgcConferenciaChange(Sender);
}

void DetalheNotaConferencia::tbsDivergenciaNotaShow(ui::Component*)
{
    Q_Compra.SetFiltered(false);
}

void DetalheNotaConferencia::tbsDivergenciaCompraShow(ui::Component*)
{
    // SITUACAO is not a stored column: the DECODE in Q_Compra derives it from the invoice's
    // situation. All rows of one invoice therefore share the value, and the filter keeps all or
    // none of them. Situation D gives P and the rows stay; F, C or R gives R and the list is
    // empty.
    Q_Compra.SetFilter(QStringLiteral("SITUACAO = 'P'"));
    Q_Compra.SetFiltered(true);
    b_EnviarAnalise.SetEnabled(true);
}

void DetalheNotaConferencia::Q_CompraBeforeOpen(db::Dataset&)
{
    // With 0 the first half of the SQL condition holds and each divergence of the invoice is
    // listed. With 1 the NOT EXISTS decides, which drops those that already have an item at the
    // console.
    Q_Compra.ParamByName(QStringLiteral("console"))->SetAsInteger(m_form.Recepcao.usaConsole() ? 1 : 0);
}

// Decides between direct settlement, a free invoice and a locked one. The flag is cleared first,
// so that of all the ways out just the one through travaNota leaves it set, and an old lock is not
// applied again to another invoice.
void DetalheNotaConferencia::verificaWorkflow()
{
    m_travadaPorPedido = false;
    if (!fechamento::baixaPorWorkflow(m_form.valorNota("CODIGO_EMPRESA"))) {
        mostraBaixaDireta();
        return;
    }
    mostraWorkflow();
    // The caption of the form's button is used as state here too. While it differs from
    // kFecharNota the request is not examined, and the fields keep whatever state they had.
    if (m_form.b_conferir_nota.Caption() != kFecharNota) {
        b_reabrir.SetEnabled(false);
        return;
    }
    // mostraWorkflow has just reopened qryWorkflow, so the answer belongs to the current invoice.
    // Moving this call above it would read the previous rows.
    const QString estado = estadoWorkflow();
    // The words compared are those produced by the DECODE of qryWorkflow and must be changed
    // together with it. Its default is Pendente, so a null or unknown situation code locks the
    // invoice. Aprovado matches neither branch: the controls are left untouched.
    if (estado.isEmpty() || estado == QLatin1String("Reprovado"))
        liberaNota();
    else if (estado == QLatin1String("Pendente") || estado == QLatin1String("Vistado"))
        travaNota();
}

// Counterpart of mostraWorkflow: Panel36 and pnlWorkflow are shown one at a time, and each method
// sets both, so either can be called after the other. btnProtocolo changes its left edge between
// 510 and 646 along with them.
void DetalheNotaConferencia::mostraBaixaDireta()
{
    b_reabrir.SetEnabled(false);
    b_reabrir.SetVisible(false);
    m_form.btnProtocolo.SetLeft(510);
    m_form.ReabrirDivergncias1.SetEnabled(false);
    Panel36.SetVisible(true);
    pnlWorkflow.SetVisible(false);
}

void DetalheNotaConferencia::mostraWorkflow()
{
    m_form.btnProtocolo.SetLeft(646);
    b_reabrir.SetVisible(true);
    Panel36.SetVisible(false);
    pnlWorkflow.SetVisible(true);
    m_form.reabreComChave(qryWorkflow);
}

// The situation of the latest request (the query lists it first); empty without a request.
QString DetalheNotaConferencia::estadoWorkflow()
{
    if (qryWorkflow.IsEmpty())
        return {};
    // Puts the cursor back on the top row, so the result does not depend on where an earlier
    // reading or the user left it.
    qryWorkflow.First();
    return qryWorkflow.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString().trimmed();
}

// The request rejected or not yet filed: the invoice can be corrected and settled again, but the
// fields that identify it stay closed.
void DetalheNotaConferencia::liberaNota()
{
    m_form.FecharNota1.SetEnabled(true);
    m_form.BaixarDivergncias1.SetEnabled(true);
    m_form.ReabrirDivergncias1.SetEnabled(false);
    // Read once before the loop, as the identifying fields and the dates below depend on whether
    // the invoice is still being inserted.
    const bool inserindo = m_form.emInsercao();
    // Works over the components of the whole form, not just those of this part, and tells them
    // apart by class name and then by component name. Renaming a field in the form silently
    // changes the rule applied to it here.
    for (ui::Component* componente : m_form.components()) {
        auto* c = dynamic_cast<ui::Control*>(componente);
        if (!c)
            continue;
        const QString& classe = c->ClassName();
        const QString& nome = c->Name();
        // There are three outcomes for a TDBEdit. DBEdit2 is disabled in any case. DBEdit1 is
        // enabled during insertion, but on a saved invoice it falls into the last list and keeps
        // its state, so after travaNota it stays disabled and grey. A name in none of the lists,
        // such as DBEdit7, is enabled.
        if (classe == QLatin1String("TDBEdit")) {
            if (umDe(nome, { "DBEdit4", "DBEdit25", "DBEdit30", "DBEdit32", "DBEdit2", "DBEdit3" }))
                habilita(*c, false, ui::clWindow);
            else if (inserindo && umDe(nome, { "DBEdit1", "DBEdtCNPJPessoa" }))
                habilita(*c, true, ui::clWindow);
            else if (!umDe(nome,
                         { "DBEdit5", "DBEdit28", "DBEdit6", "DBEdit31", "DBEdit1", "DBEdtCNPJPessoa",
                             "DBEdit26" }))
                habilita(*c, true, ui::clWindow);
        } else if (ehEdicao(classe)) {
            // TDBEdit was dealt with above, so this branch receives the other edit and combo
            // classes, which have no exceptions by name.
            habilita(*c, true, ui::clWindow);
        } else if (ehGrupoOpcoes(classe)) {
            c->SetEnabled(true);
        } else if (classe == QLatin1String("TDBDateEdit")) {
            // Just these two dates are touched: they open during insertion and close, in grey, on
            // a saved invoice. Any other date field keeps the state it had, including a lock left
            // by travaNota.
            if (umDe(nome, { "DBDateEdit1", "dbDataEmissao" }))
                habilita(*c, inserindo, inserindo ? ui::clWindow : ui::clMenu);
        } else if (ehBotao(classe)) {
            c->SetEnabled(c != &b_reabrir);
        }
    }
    const QString sit = m_form.situacao();
    // Has to come after the loop, which enables buttons without looking at the situation.
    // Situation D allows the settlement in any case; V allows it once the invoice is saved, so V
    // during insertion leaves the button disabled.
    b_baixar.SetEnabled(sit == QLatin1String("D") || (sit == QLatin1String("V") && !inserindo));
    m_form.Identificacao.ExibeChaveAcesso();
}

// A request awaiting its approvers: only a new invoice, the save, the exit and the reopening of the
// divergences stay usable.
void DetalheNotaConferencia::reaplicaTravaPedido()
{
    // Goes by the flag left by the last verificaWorkflow and does not query the requests again.
    // When the flag is false nothing is touched, so it can be called without knowing whether the
    // invoice is locked.
    if (m_travadaPorPedido)
        travaNota();
}

// Sets the flag that reaplicaTravaPedido reads, so the lock can be repeated after other code has
// changed the controls. It is undone through verificaWorkflow, which clears the flag and, where
// the request permits, calls liberaNota.
void DetalheNotaConferencia::travaNota()
{
    m_travadaPorPedido = true;
    m_form.FecharNota1.SetEnabled(false);
    m_form.BaixarDivergncias1.SetEnabled(false);
    m_form.ReabrirDivergncias1.SetEnabled(true);
    for (ui::Component* componente : m_form.components()) {
        auto* c = dynamic_cast<ui::Control*>(componente);
        if (!c)
            continue;
        const QString& classe = c->ClassName();
        // Unlike liberaNota, there are no exceptions by field name here: each edit, combo, memo
        // and date is closed, even during insertion. Classes not tested in this chain, such as
        // labels and pages, keep their state.
        if (ehEdicao(classe) || classe == QLatin1String("TDBDateEdit"))
            habilita(*c, false, ui::clMenu);
        else if (ehGrupoOpcoes(classe))
            c->SetEnabled(false);
        else if (classe == QLatin1String("TSpeedButton"))
            c->SetEnabled(umDe(c->Name(), { "B_Novo", "B_Grava", "B_Sair" }));
        else if (ehBotao(classe))
            c->SetEnabled(c == &b_reabrir);
    }
}

// The change is committed before the workflow is read again, so the controls reflect what the
// database now holds. If validaNota throws, the second call is not reached and the lock stays as
// it was.
void DetalheNotaConferencia::b_reabrirClick(ui::Component*)
{
    validaNota();
    verificaWorkflow();
}

// The commit is reached only when the rule returns normally; an exception leaves the method before
// it. The transaction is opened on the same database as the invoice query.
void DetalheNotaConferencia::validaNota()
{
    db::Transaction transacao(m_form.Lista.Q_Nota_Entrada.database());
    fechamento::validaNota(m_form.chaveNota());
    transacao.commit();
}

// A refused confirmation throws ui::Abort inside either branch, which leaves this method before
// the lines after them, so a cancelled click changes no caption.
void DetalheNotaConferencia::b_EnviarAnaliseClick(ui::Component*)
{
    const QString legenda = b_EnviarAnalise.Caption();
    if (legenda == enviarAnalise())
        enviaAnalise();
    else if (legenda == desfazerEnvio())
        desfazEnvioAnalise();
    // This caption is what verificaWorkflow tests before it looks at the request, so setting it
    // also lets the next check free or lock the invoice.
    m_form.b_conferir_nota.SetCaption(kFecharNota);
    m_form.FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
}

// The updates run on the server outside the record's cached updates; the record is read again.
void DetalheNotaConferencia::enviaAnalise()
{
    if (ui::MessageDlg(
            QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?"),
            ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        throw ui::Abort();
    {
        // The inner block ends the transaction before the screen is refreshed, so the rereading
        // further down sees committed data and runs outside it.
        db::Transaction transacao(m_form.Lista.Q_Nota_Entrada.database());
        fechamento::enviaAnalise(m_form.chaveNota());
        transacao.commit();
    }
    // The caption changes after the commit. If the sending fails, the button still says it will
    // send, and the next click tries again instead of undoing something that did not happen.
    b_EnviarAnalise.SetCaption(desfazerEnvio());
    m_form.AtualizaDataSetNota();
    m_form.HabilitaTelaNota(false);
    m_form.ativaDesativaTela(false);
    // The lock of the screen covers this button too; the sending must stay undoable.
    b_EnviarAnalise.SetEnabled(true);
}

void DetalheNotaConferencia::desfazEnvioAnalise()
{
    if (ui::MessageDlg(QStringLiteral("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de "
                                      "Entrada para Análise?"),
            ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        throw ui::Abort();
    // Checked before any transaction is opened: once the console has resolved a divergence, the
    // undo stops here with a message and neither the database nor the caption is changed.
    if (fechamento::divergenciaResolvidaPeloConsole(m_form.chaveNota())) {
        ui::MessageDlg(QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras "
                                      "Suprimentos antes de Desfazer o Envio!"),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    {
        db::Transaction transacao(m_form.Lista.Q_Nota_Entrada.database());
        fechamento::desfazEnvioAnalise(m_form.chaveNota());
        transacao.commit();
    }
    // From here on this is the reverse of enviaAnalise: the caption goes back to sending, the
    // record is read again and the screen is opened rather than closed.
    b_EnviarAnalise.SetCaption(enviarAnalise());
    m_form.AtualizaDataSetNota();
    m_form.HabilitaTelaNota(true);
    m_form.ativaDesativaTela(true);
}

// Whether an item of the invoice is of a composition product: one whose packing list is by
// composition, or one with a composition of its own.
bool DetalheNotaConferencia::existemItensCompostos()
{
    // Only the presence of a row matters, so ROWNUM = 1 lets the search end at the first match. A
    // product whose ROMANEIO_COMPOSICAO is null satisfies neither comparison and does not count,
    // even if it has a composition.
    auto q = NovaQuery(
        {
            "SELECT /*PRG #1753*/ 1 EXISTE",
            "  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_VEN.PRODUTO P",
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "   AND (P.ROMANEIO_COMPOSICAO = 1",
            "        OR (P.ROMANEIO_COMPOSICAO = 0",
            "            AND EXISTS (SELECT 1 FROM NORVA_VEN.COMPOSICAO C",
            "                         WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)))",
            "   AND ROWNUM = 1",
        },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
    q->Open();
    return !q->IsEmpty();
}

// Prepares captions, handlers, columns and SQL without opening any query; the opening is left to
// abre, mostraWorkflow and the page change, which supply the invoice key.
void DetalheNotaConferencia::monta()
{
    TabSheetConferencia.SetCaption(QStringLiteral("Conferência"));
    tbsDivergenciaNota.SetCaption(QStringLiteral("Divergências Nota"));
    tbsDivergenciaCompra.SetCaption(QStringLiteral("Divergências Ordem Compra x Nota"));
    tbsDivergenciaResolvida.SetCaption(QStringLiteral("Divergências Resolvidas pelo Console"));
    b_baixar.SetCaption(QStringLiteral("&Baixar Divergências da Nota"));
    b_reabrir.SetCaption(QStringLiteral("Rea&brir Divergências da Nota"));
    b_reabrir.SetHint(QStringLiteral("Liberar alteração nota"));
    b_EnviarAnalise.SetCaption(enviarAnalise());
    b_EnviarAnalise.SetHint(QStringLiteral("Baixa as divergências da nota"));
    for (ui::Button* b : { &b_baixar, &b_reabrir, &b_EnviarAnalise })
        b->SetShowHint(true);
    // Starts disabled and is enabled by travaNota, since there is nothing to reopen until a
    // request holds the invoice.
    b_reabrir.SetEnabled(false);
    b_reabrir.OnClick = ui::bind(this, &DetalheNotaConferencia::b_reabrirClick);
    b_EnviarAnalise.OnClick = ui::bind(this, &DetalheNotaConferencia::b_EnviarAnaliseClick);
    pnlWorkflow.SetVisible(false);
    view_Workflow.SetDataSource(&DS_Workflow);
    montaColunas(view_Workflow,
        { { "DATA", "Data" }, { "USUARIO", "Usuário" }, { "DESCRICAO_SITUACAO", "Situação" },
            { "JUSTIFICATIVA", "Justificativa" } });
    view_Conferencia.SetDataSource(&DS_Compra);
    montaColunas(view_Conferencia,
        { { "OCORRENCIA", "Ocorrência" }, { "VALOR_A", "Valor A" }, { "VALOR_B", "Valor B" },
            { "TIPO", "Tipo" }, { "ID_NOTA_ENTRADA_DIVERGENCIA", "Divergência", nullptr, -1 },
            { "SITUACAO", "Situação", nullptr, -1 }, { "SITUACAO_NOTA", "Situação Nota", nullptr, -1 } });
    montaRecepcaoFisica();
    mmResolucaoDivergecia.SetReadOnly(true);
    mmResolucaoDivergecia.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    mmResolucaoDivergecia.SetDataField(QStringLiteral("COMO_RESOLVER"));
    ligaCampo(DBText8, QStringLiteral("DATA_BAIXA_DIVERGENCIA"));
    ligaCampo(DBText9, QStringLiteral("USUARIO_BAIXA_DIVERGENCIA"));
    ligaCampo(DBMemo2, QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"));
    // With the console, a divergence sent to it leaves this list for the console's own pages.
    Q_Compra.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ D.ID_NOTA_ENTRADA_DIVERGENCIA, "
                                           "D.SEQUENCIAL_NOTA_ENTRADA, D.DESCRICAO OCORRENCIA,"),
        QStringLiteral("       D.VALOR_A, D.VALOR_B, D.TIPO, N.SITUACAO SITUACAO_NOTA,"),
        QStringLiteral("       DECODE(N.SITUACAO, 'F', 'R', 'C', 'R', 'R', 'R', 'P') SITUACAO"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D, NORVA_MAT.NOTA_ENTRADA N"),
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND (:console = 0"),
        QStringLiteral("        OR NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I"),
        QStringLiteral(
            "                        WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA))"),
        QStringLiteral(" ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA") });
    // Bound to the opening itself, so each reopening of Q_Compra picks up the current console
    // setting and callers need to supply only the invoice key.
    Q_Compra.BeforeOpen = ui::bind(this, &DetalheNotaConferencia::Q_CompraBeforeOpen);
    // The two table functions take parameters with names of their own, different from each other
    // and from the other queries. abre passes these names, so a change here must be repeated
    // there.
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
        QStringLiteral(" WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        // The latest request comes first: it is the one that decides the invoice's lock.
        QStringLiteral(" ORDER BY W.DATA DESC, W.ID_APROVACAO_DIVERG_WORKFLOW DESC") });
    pgcConferencia.OnChange = ui::bind(this, &DetalheNotaConferencia::pgcConferenciaSelecionada);
    montaConsole();
}

void DetalheNotaConferencia::montaConsole()
{
    cxGridDBTableView1.SetDataSource(&DS_DivergenciaCompra);
    montaColunas(cxGridDBTableView1,
        { { "OCORRENCIA", "Ocorrência" }, { "VALOR_A", "Valor A" }, { "VALOR_B", "Valor B" },
            { "TIPO", "Tipo" }, { "ID_NOTA_ENTRADA_DIVERGENCIA", "Divergência", nullptr, -1 },
            { "SITUACAO", "Situação", nullptr, -1 }, { "SITUACAO_NOTA", "Situação Nota", nullptr, -1 } });
    rotulo(pnlOcorrencia, QStringLiteral("ID Ocorrência:"), 4, 7, 80);
    rotulo(pnlOcorrencia, QStringLiteral("Situação"), 200, 7, 60);
    for (ui::DBText* texto : { &DBTextOcorrencia, &DBTextSituacaoOcorrencia })
        texto->SetDataSource(&DS_DivergenciaCompra);
    DBTextOcorrencia.SetDataField(QStringLiteral("ID_NOTA_ENTRADA_OCORRENCIA"));
    DBTextSituacaoOcorrencia.SetDataField(QStringLiteral("SITUACAO_OCORRENCIA"));
    // Complement of Q_Compra with the console on: the inner join to the items keeps the
    // divergences sent there, one row per item. An item without an occurrence survives the outer
    // join with a null situation, which NVL turns into P, shown as Pendente. Without NVL in the
    // condition, null <> 'R' would not be true and the row would vanish.
    Q_DivergenciaCompra.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ D.ID_NOTA_ENTRADA_DIVERGENCIA, "
                                                      "D.SEQUENCIAL_NOTA_ENTRADA, D.DESCRICAO OCORRENCIA,"),
        QStringLiteral("       D.VALOR_A, D.VALOR_B, D.TIPO, N.SITUACAO SITUACAO_NOTA,"),
        QStringLiteral("       DECODE(N.SITUACAO, 'F', 'R', 'C', 'R', 'R', 'R', 'P') SITUACAO,"),
        QStringLiteral("       I.ID_NOTA_ENTRADA_OCORRENCIA,"),
        QStringLiteral("       DECODE(NVL(O.SITUACAO, 'P'), 'P', 'Pendente', 'A', 'Aguardando Aprovação',"),
        QStringLiteral("              'R', 'Resolvida', 'Pendente') SITUACAO_OCORRENCIA"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D, NORVA_MAT.NOTA_ENTRADA N,"),
        QStringLiteral("       NORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I, NORVA_MAT.NOTA_ENTRADA_OCORRENCIA O"),
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA"),
        QStringLiteral("   AND O.ID_NOTA_ENTRADA_OCORRENCIA(+) = I.ID_NOTA_ENTRADA_OCORRENCIA"),
        QStringLiteral("   AND NVL(O.SITUACAO, 'P') <> 'R'"),
        QStringLiteral("   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA") });

    view_ItensOcorrencias.SetDataSource(&DS_ItensOcorencias);
    montaColunas(view_ItensOcorrencias,
        { { "ID_NOTA_ENTRADA_OCORRENCIA", "Ocorrência" }, { "SITUACAO_OCORRENCIA", "Situação da Ocorrência" },
            { "JUSTIFICATIVA", "Justificativa" }, { "USUARIO_JUSTIFICATIVA", "Usuário" },
            { "DATA_JUSTIFICATIVA", "Data" }, { "USUARIO_APROVACAO", "Usuário" },
            { "DATA_APROVACAO", "Data" }, { "DIVERGENCIA", "Divergência" }, { "TIPO_DIVERGENCIA", "Tipo" },
            { "DESCRICAO_OCORRENCIA", "Descrição" }, { "SITUACAO_ITEM", "Situação" } });
    // The columns must already exist, so this follows montaColunas. Rows are grouped by occurrence
    // and, inside it, by situation; pgcConferenciaChange expands these groups after each load.
    view_ItensOcorrencias.GetColumnByFieldName(QStringLiteral("ID_NOTA_ENTRADA_OCORRENCIA"))
        ->SetGroupIndex(0);
    view_ItensOcorrencias.GetColumnByFieldName(QStringLiteral("SITUACAO_OCORRENCIA"))->SetGroupIndex(1);
    // Takes the occurrences that Q_DivergenciaCompra excludes, those with situation R, so an
    // occurrence moves from one page to the other when resolved. The outer join keeps items with
    // no matching entry in OCORRENCIAS_COMPRAS, with the type and description empty.
    Q_ItensOcorencias.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ I.ID_NOTA_ENTRADA_OCORRENCIA,"),
        QStringLiteral("       DECODE(O.SITUACAO, 'R', 'Resolvida', O.SITUACAO) SITUACAO_OCORRENCIA,"),
        QStringLiteral("       I.JUSTIFICATIVA, I.USUARIO_JUSTIFICATIVA, I.DATA_JUSTIFICATIVA,"),
        QStringLiteral("       I.USUARIO_APROVACAO, I.DATA_APROVACAO, D.DESCRICAO DIVERGENCIA,"),
        QStringLiteral("       DECODE(OC.TIPO_DIVERGENCIA, 'NO', 'Nota Entrada x Ordem Compra',"),
        QStringLiteral("              'NF', 'Nota Entrada x Físico') TIPO_DIVERGENCIA,"),
        QStringLiteral("       OC.DESCRICAO DESCRICAO_OCORRENCIA, OC.NECESSITA_JUSTIFICATIVA,"),
        QStringLiteral("       OC.NECESSITA_APROVACAO, OC.TIPO_OPERACAO,"),
        QStringLiteral(
            "       DECODE(I.SITUACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovada',"),
        QStringLiteral("              'R', 'Reprovada') SITUACAO_ITEM"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I, NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D,"),
        QStringLiteral("       NORVA_MAT.NOTA_ENTRADA_OCORRENCIA O, NORVA_MAT.OCORRENCIAS_COMPRAS OC"),
        QStringLiteral(" WHERE D.ID_NOTA_ENTRADA_DIVERGENCIA = I.ID_NOTA_ENTRADA_DIVERGENCIA"),
        QStringLiteral("   AND O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA"),
        QStringLiteral("   AND OC.ID_OCORRENCIA_COMPRA(+) = I.ID_OCORRENCIA_COMPRA"),
        QStringLiteral("   AND O.SITUACAO = 'R'"),
        QStringLiteral("   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY I.ID_NOTA_ENTRADA_OCORRENCIA") });
}

void DetalheNotaConferencia::montaRecepcaoFisica()
{
    // The position in this array is the band number used in the column table below and, as fixed
    // numbers, in aplicaLayoutRecepcao. Inserting a band in the middle shifts the later ones: NF
    // Saída is 6, NF Compl. 7 and NF Dev. 8.
    static constexpr const char* bandas[] = { "Produto", "Nota Fiscal", "Recepção", "Refaturamento",
        "Ajus.Entrada(-)", "Ajus.Saída(+)", "NF Saída", "NF Compl.", "NF Dev.", "Diferença" };
    for (const char* banda : bandas)
        view_RecepcaoFisica.AddBand(QString::fromUtf8(banda));
    view_RecepcaoFisica.Bands(0)->SetFixedKind(ui::fkLeft);
    view_RecepcaoFisica.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    view_RecepcaoFisica.SetEditing(false);
    // Column, field, caption and band; each band after the product's shows pieces and weight.
    const std::tuple<ui::GridDBColumn*, const char*, const char*, int> colunas[] = {
        { &RecepcaoFisicaDBProduto, "PRODUTO", "Produto", 0 },
        { &RecepcaoFisicaDBTolerancia, "TOLERANCIA_DESC", "Tolerância", 0 },
        { &RecepcaoFisicaDBQtdeNota, "QTDE_NOTA", "Pç", 1 },
        { &RecepcaoFisicaDBPesoNota, "PESO_NOTA", "Kg", 1 },
        { &RecepcaoFisicaDBQtdeRecepcao, "QTDE_RECEPCAO", "Pç", 2 },
        { &RecepcaoFisicaDBPesoRecepcao, "PESO_RECEPCAO", "Kg", 2 },
        { &RecepcaoFisicaDBQtdeRefat, "QTDE_REFATURAMENTO", "Pç", 3 },
        { &RecepcaoFisicaDBPesoRefat, "PESO_REFATURAMENTO", "Kg", 3 },
        { &RecepcaoFisicaDBQtdeAjusteEntrada, "AJUSTE_ENTRADA_PC", "Pç", 4 },
        { &RecepcaoFisicaDBPesoAjusteEntrada, "AJUSTE_ENTRADA", "Kg", 4 },
        { &RecepcaoFisicaDBQtdeAjusteSaida, "AJUSTE_SAIDA_PC", "Pç", 5 },
        { &RecepcaoFisicaDBPesoAjusteSaida, "AJUSTE_SAIDA", "Kg", 5 },
        { &RecepcaoFisicaDBQtdeSaida, "QUANTIDADE_SAIDA", "Pç", 6 },
        { &RecepcaoFisicaDBPesoSaida, "PESO_SAIDA", "Kg", 6 },
        { &RecepcaoFisicaDBQtdeCompl, "QTDE_NF_COMPLEMENTO", "Pç", 7 },
        { &RecepcaoFisicaDBPesoCompl, "PESO_NF_COMPLEMENTO", "Kg", 7 },
        { &RecepcaoFisicaDBQtdeDev, "QTDE_NF_DEVOLUCAO", "Pç", 8 },
        { &RecepcaoFisicaDBPesoDev, "PESO_NF_DEVOLUCAO", "Kg", 8 },
        { &RecepcaoFisicaDBDifQtde, "DIFERENCA_QTDE", "Pç", 9 },
        { &RecepcaoFisicaDBDifPeso, "DIFERENCA_PESO", "Kg", 9 },
        { &RecepcaoFisicaDBDesconsiderar, "DESCONSIDERAR", "Desconsiderar", -1 },
        { &RecepcaoFisicaDBMaterial, "CODIGO_MATERIAL", "Material", -1 },
    };
    // A band of -1 means the column belongs to no band and is hidden. Field names are plain ASCII,
    // while the captions carry accents and so must be read as UTF-8.
    for (const auto& [coluna, campo, titulo, banda] : colunas) {
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetBandIndex(banda);
        coluna->SetVisible(banda >= 0);
    }
    RecepcaoFisicaDBTolerancia.SetWidth(70);
    // Must come after the loop, which makes each column with a band visible: this call then hides
    // the NF Saída band and its columns for the initial layout.
    aplicaLayoutRecepcao(false, 193);

    view_RecepcaoFisicaDet.SetDataSource(&DS_DivergenciaRecepcaoFisicaDet);
    view_RecepcaoFisicaDet.SetEditing(false);
    // A detail row appears under the product whose CODIGO_MATERIAL equals its CODIGO_MATERIAL_PAI.
    // Whether this view is used at all is decided by ativa for each invoice.
    view_RecepcaoFisicaDet.SetMasterKeyFieldNames(QStringLiteral("CODIGO_MATERIAL"));
    view_RecepcaoFisicaDet.SetDetailKeyFieldNames(QStringLiteral("CODIGO_MATERIAL_PAI"));
    const std::pair<const char*, const char*> detalhes[] = { { "PRODUTO", "Produto" },
        { "DESCRICAO_PRODUTO", "Descrição" }, { "UNIDADE", "Und" }, { "QTDE_NOTA", "Pç Nota" },
        { "PESO_NOTA", "Kg Nota" }, { "QTDE_RECEPCAO", "Pç Recepção" }, { "PESO_RECEPCAO", "Kg Recepção" },
        { "QTDE_REFATURAMENTO", "Pç Refat." }, { "PESO_REFATURAMENTO", "Kg Refat." },
        { "QTDE_COMPLEMENTO", "Pç Compl." }, { "PESO_COMPLEMENTO", "Kg Compl." },
        { "QTDE_DEVOLUCAO", "Pç Dev." }, { "PESO_DEVOLUCAO", "Kg Dev." },
        { "QTDE_AJUSTE_ENTRADA", "Ajus.Entrada(-)" }, { "QTDE_AJUSTE_SAIDA", "Ajus.Saída(+)" } };
    // The component name is the view's name plus the field, such as view_RecepcaoFisicaDetUNIDADE,
    // so a field may appear just once in the list if the names are to stay distinct.
    for (const auto& [campo, titulo] : detalhes) {
        ui::GridDBColumn* coluna = view_RecepcaoFisicaDet.CreateColumn(
            QStringLiteral("view_RecepcaoFisicaDet") + QString::fromLatin1(campo));
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetCaption(QString::fromUtf8(titulo));
    }
}

// For material there is a single measure: the piece columns of bands 1, 2, 7, 8 and 9 are hidden
// and the weight columns take the title Quantidade. aplicaLayoutRecepcao also sets the visibility
// of the columns in bands 7 and 8, so for those the method called last prevails.
void DetalheNotaConferencia::aplicaRecepcaoMaterial(bool recepcaoMaterial)
{
    for (ui::GridDBColumn* pecas : { &RecepcaoFisicaDBQtdeNota, &RecepcaoFisicaDBQtdeRecepcao,
             &RecepcaoFisicaDBQtdeCompl, &RecepcaoFisicaDBQtdeDev, &RecepcaoFisicaDBDifQtde })
        pecas->SetVisible(!recepcaoMaterial);
    for (ui::GridDBColumn* peso : { &RecepcaoFisicaDBPesoNota, &RecepcaoFisicaDBPesoRecepcao,
             &RecepcaoFisicaDBPesoCompl, &RecepcaoFisicaDBPesoDev, &RecepcaoFisicaDBDifPeso })
        peso->SetCaption(recepcaoMaterial ? QStringLiteral("Quantidade") : QStringLiteral("Kg"));
}

// Switches between two sets of bands: with boletim the outgoing invoice (6) is shown, otherwise
// the complement and the return (7 and 8). Each property is set in both directions, so the layout
// can be switched back and forth.
void DetalheNotaConferencia::aplicaLayoutRecepcao(bool boletim, int larguraProduto)
{
    view_RecepcaoFisica.Bands(6)->SetVisible(boletim);
    view_RecepcaoFisica.Bands(7)->SetVisible(!boletim);
    view_RecepcaoFisica.Bands(8)->SetVisible(!boletim);
    RecepcaoFisicaDBQtdeSaida.SetVisible(boletim);
    RecepcaoFisicaDBPesoSaida.SetVisible(boletim);
    // The product column absorbs the width of the tolerance column that is about to be hidden,
    // keeping the fixed band equally wide. With a tolerance of 70 and larguraProduto of 193, it is
    // 263 with boletim and 193 without.
    RecepcaoFisicaDBProduto.SetWidth(
        boletim ? RecepcaoFisicaDBTolerancia.Width() + larguraProduto : larguraProduto);
    RecepcaoFisicaDBTolerancia.SetBandIndex(boletim ? -1 : 0);
    RecepcaoFisicaDBTolerancia.SetVisible(!boletim);
    for (ui::GridDBColumn* c : { &RecepcaoFisicaDBQtdeCompl, &RecepcaoFisicaDBPesoCompl,
             &RecepcaoFisicaDBQtdeDev, &RecepcaoFisicaDBPesoDev })
        c->SetVisible(!boletim);
}

void DetalheNotaConferencia::posiciona()
{
    pnlConferencia.SetAlign(ui::alTop);
    pnlConferencia.SetHeight(56);
    // Each control starts 4 after the end of the previous one: 4 + 200 + 4 = 208, 208 + 150 + 4 =
    // 362 and 362 + 150 + 4 = 516. Widening one means moving those to its right.
    em(b_baixar, 4, 4, 200);
    em(b_reabrir, 208, 4, 150);
    em(b_EnviarAnalise, 362, 4, 150);
    em(Panel36, 516, 0, 250, 56);
    em(DBText8, 4, 7, 120, kAltura - 4);
    em(DBText9, 128, 7, 120, kAltura - 4);
    em(DBMemo2, 4, 28, 242, 24);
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
    pnlOcorrencia.SetAlign(ui::alBottom);
    pnlOcorrencia.SetHeight(28);
    // The left positions follow the labels created in montaConsole: 4 + 80 + 4 = 88 and 200 + 60 +
    // 4 = 264.
    em(DBTextOcorrencia, 88, 7, 100, kAltura - 4);
    em(DBTextSituacaoOcorrencia, 264, 7, 160, kAltura - 4);
    grd_DivergenciaCompra.SetAlign(ui::alClient);
    grd_ItensOcorrencias.SetAlign(ui::alClient);
}

void DetalheNotaConferencia::abre()
{
    // Q_Compra takes the key under the default parameter name, while the two table functions need
    // theirs spelled out. All three are opened with or without the console, as the reception grids
    // serve both cases.
    m_form.reabreComChave(Q_Compra);
    m_form.reabreComChave(Q_DivergenciaRecepcaoFisica, QStringLiteral("p_sequencial_nota_entrada"));
    m_form.reabreComChave(Q_DivergenciaRecepcaoFisicaDet, QStringLiteral("p_sequencial_nota"));
}

void DetalheNotaConferencia::ativa()
{
    m_form.Recepcao.TabSheetConferenciaShow(&TabSheetConferencia);
    abre();
    // The detail level gets a view just when the invoice has a composition product; with nullptr
    // the grid has no detail to expand. This is decided at each activation because it depends on
    // the invoice.
    lvl_RecepcaoFisica2.SetGridView(existemItensCompostos() ? &view_RecepcaoFisicaDet : nullptr);
    ui::TabSheet* destino = m_form.Recepcao.usaConsole() ? &tbsDivergenciaCompra : &tbsDivergenciaNota;
    // There is a single reception group for both pages, so it moves to the one that applies. The
    // splitter goes with it, since it has to share a parent with the panel it resizes.
    grpRecepcaoFisica.SetParent(destino);
    Splitter3.SetParent(destino);
    // Called directly rather than through pgcConferenciaSelecionada, so the show handlers do not
    // run. With the console it loads the page already in view; without it, it just makes sure that
    // Q_Compra is unfiltered.
    pgcConferenciaChange(&pgcConferencia);
}
