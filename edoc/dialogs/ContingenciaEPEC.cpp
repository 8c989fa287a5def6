/*
 * Lists the electronic documents issued in EPEC contingency that are still pending or rejected,
 * and sends the ticked ones back through the manager that owns the dialog. The two action buttons
 * share one path, which differs just in whether each note is first generated again in the
 * database. That path writes the ticked ids to the CLAUSULA_IN table, reopens the manager's
 * selection, hands over the list's own query and then copies the manager's log. The id lists must
 * be filled before the manager is called, since they are how the selection travels. The list's
 * cursor drives the sent counter while a run is on.
 */
#include "edoc/dialogs/ContingenciaEPEC.h"

#include <algorithm>

#include "edoc/support/ParametrosEdoc.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"

namespace {

// The columns of the list: field, caption.
struct Coluna {
    // Must be a column of the query built in montaSQL, as it becomes both the field name and part
    // of the grid column's name.
    const char* campo;
    // Read as UTF-8 when the column is created, unlike the field name, so accents are fine here.
    const char* titulo;
};

// The order here is the order on screen. SEL and ID_NOTA_FISCAL are more than display: MarcaNotas
// and the run depend on the first, and MarcaNotas finds each row by the second.
constexpr Coluna kColunas[] = {
    { "SEL", "" },
    { "MODELO", "Mod." },
    { "ESPECIE", "Esp." },
    { "SERIE", "Serie" },
    { "NUMERO_DOCUMENTO", "Documento" },
    { "ID_NOTA_FISCAL", "Chave" },
    { "MODO", "Modo" },
    { "SITUACAO_NOTA", "Situação" },
    { "ID_ENTIDADE_DEST", "Destinatário" },
    { "RAZAO", "Razão Social" },
    { "DATA_EMISSAO", "Emissão" },
    { "DATA_SAIDA_ENTRADA", "Saída/Entrada" },
    { "VALOR_TOTAL", "Valor Total" },
    { "CATEGORIA", "Categoria" },
    { "CRIACAO", "Usuário Criação" },
    { "CHAVE_ACESSO", "Chave de Acesso" },
};

// The NF-e generated again, then its items by the note's origin, with the replication mode on
// only while it runs (switched off again on any error, which is raised again).
constexpr const char* kRegeraNota[] = {
    "BEGIN",
    "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;",
    "  FOR NF IN (SELECT N.SEQUENCIAL_NOTA, N.ORIGEM FROM NORVA_NFE.NOTA_FISCAL N",
    "              WHERE N.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL) LOOP",
    "    NORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(NF.SEQUENCIAL_NOTA, NF.ORIGEM, 1);",
    "    FOR I IN (SELECT ID_ITEM_SAIDA_PRODUTO ID_ITEM FROM NORVA_VEN.ITEM_SAIDA_PRODUTO",
    "               WHERE NF.ORIGEM = 'F' AND SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
    "              UNION ALL",
    "              SELECT ID_ITEM_NOTA_SERVICO FROM NORVA_MAT.ITEM_NOTA_SERVICO",
    "               WHERE NF.ORIGEM = 'A' AND SEQUENCIAL_NOTA_SERVICO = NF.SEQUENCIAL_NOTA",
    "              UNION ALL",
    "              SELECT ID_ITEM_ENTRADA FROM NORVA_MAT.ITEM_ENTRADA",
    "               WHERE NF.ORIGEM = 'ES' AND SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA",
    "              UNION ALL",
    "              SELECT ID_ITEM_ESPECIE_NOTA FROM NORVA_PEC.ITEM_ESPECIE_NOTA",
    "               WHERE NF.ORIGEM IN ('FEA', 'FE') AND SEQUENCIAL_NOTA = NF.SEQUENCIAL_NOTA",
    "              UNION ALL",
    "              SELECT ID_ITEM_DESCRICAO_NOTA FROM NORVA_PEC.ITEM_DESCRICAO_NOTA",
    "               WHERE NF.ORIGEM IN ('FEM', 'FE') AND SEQUENCIAL_NOTA = NF.SEQUENCIAL_NOTA",
    "              UNION ALL",
    "              SELECT DCI.ID_DEVOLUCAO_CLIENTE_ITEM FROM NORVA_VEN.DEVOLUCAO_CLIENTE_ITEM DCI,",
    "                     NORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN, NORVA_VEN.DEVOLUCAO_CLIENTE DC",
    "               WHERE NF.ORIGEM = 'DS' AND DCI.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE",
    "                 AND DCN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE",
    "                 AND DCN.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA",
    "              UNION ALL",
    "              SELECT IND.ID_ITEM_NOTA_DEVOLUCAO FROM NORVA_PEC.ITEM_NOTA_DEVOLUCAO IND,",
    "                     NORVA_MAT.ENTRADA_NOTA_DEVOLUCAO END_, NORVA_MAT.NOTA_DEVOLUCAO ND",
    "               WHERE NF.ORIGEM = 'DE' AND IND.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO",
    "                 AND END_.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO",
    "                 AND END_.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA) LOOP",
    "      NORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ID_ITEM, NF.ORIGEM, 1);",
    "    END LOOP;",
    "    COMMIT;",
    "  END LOOP;",
    "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;",
    "EXCEPTION",
    "  WHEN OTHERS THEN",
    "    NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;",
    "    RAISE;",
    "END;",
};

} // namespace

// An owner that is not a manager leaves m_gerenciador null. The dialog still opens and lists; the
// error comes when a document is to be processed.
TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_eDocContingenciaEPEC"))
    , m_gerenciador(dynamic_cast<IManagerCallbacks*>(AOwner))
{
    SetName(QStringLiteral("F_eDocContingenciaEPEC"));
    montaSQL();
    montaTela();
    OnShow = ui::bind(this, &TF_eDocContingenciaEPEC::FormShow);
    B_Grava.OnClick = ui::bind(this, &TF_eDocContingenciaEPEC::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_eDocContingenciaEPEC::B_GravaClick);
    b_Resolver.OnClick = ui::bind(this, &TF_eDocContingenciaEPEC::b_ResolverClick);
    b_localiza.OnClick = ui::bind(this, &TF_eDocContingenciaEPEC::b_localizaClick);
    b_Exportar.OnClick = ui::bind(this, &TF_eDocContingenciaEPEC::b_ExportarClick);
    b_SelecionarTodos.OnClick = [this](ui::Component*) { MarcaNotas(1); };
    b_DesmarcarTodos.OnClick = [this](ui::Component*) { MarcaNotas(0); };
    b_InverterSelecao.OnClick = [this](ui::Component*) { MarcaNotas(2); };
    Q_Nota.AfterOpen = ui::bind(this, &TF_eDocContingenciaEPEC::Q_NotaAfterOpen);
    Q_Nota.AfterScroll = ui::bind(this, &TF_eDocContingenciaEPEC::Q_NotaAfterScroll);
    DoCreate();
    // Key 2 holds the documents handled since the dialog was created. Emptying it makes the first
    // list show just those in situation P or R, with no leftovers in the session's list.
    LimpaClausulaIn(2);
}

void TF_eDocContingenciaEPEC::montaSQL()
{
    // The window sums repeat the totals on each row, so any row can feed the counters. With 2
    // notes in R, 1 in P and 2 in A, each row carries QTD_ERROS 3, QTD_AUTORIZADOS 2 and QTD_TOTAL
    // 5. The notes in A get in through key 2, which keeps a document visible after its situation
    // changes. The outer join keeps notes without a model, which then show as '55'.
    Q_Nota.SetName(QStringLiteral("Q_Nota"));
    for (const char* linha : {
             "SELECT CASE WHEN NF.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL,",
             "       NVL(MD.CODIGO, '55') MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,",
             "       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,",
             "       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
             "       NF.CATEGORIA, NF.ID_ENTIDADE_DEST, ENT.NOME NOME_DEST, NF.DATA_EMISSAO,",
             "       NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL,",
             "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,",
             "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO,",
             "       NF.FORMA_EMISSAO, NF.PESO_BRUTO, ENT.RAZAO_SOCIAL RAZAO, NF.ARQUIVO_NFE,",
             "       NORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.ID_NOTA_FISCAL) LINHA_DIGITAVEL,",
             "       SUM(CASE WHEN NF.SITUACAO IN ('R', 'P') THEN 1 ELSE 0 END) OVER () QTD_ERROS,",
             "       SUM(CASE WHEN NF.SITUACAO = 'A' THEN 1 ELSE 0 END) OVER () QTD_AUTORIZADOS,",
             "       COUNT(*) OVER () QTD_TOTAL",
             "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_VEN.ENTIDADE ENT, NORVA_FIS.MODELO_DOCUMENTO_EFD MD",
             " WHERE NF.FORMA_EMISSAO = 4",
             "   AND (NF.SITUACAO IN ('P', 'R')",
             "        OR NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 2))",
             "   AND ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
             "   AND MD.ID_MODELO_DOCUMENTO_EFD(+) = NF.ID_MODELO_DOCUMENTO_EFD",
             " ORDER BY NF.NUMERO_DOCUMENTO",
         })
        Q_Nota.SQL().Add(QString::fromLatin1(linha));
    // SEL is computed by the query and has no table column behind it. With cached updates, posting
    // a tick stays in the dataset and is not sent to the database.
    Q_Nota.SetCachedUpdates(true);
}

void TF_eDocContingenciaEPEC::montaTela()
{
    SetCaption(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    SetBounds(0, 0, 1000, 600);
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption(QStringLiteral("&Transmitir"));
    b_Resolver.SetCaption(QStringLiteral("&Resolver"));
    b_localiza.SetCaption(QStringLiteral("&Localiza"));
    b_Exportar.SetCaption(QStringLiteral("E&xportar"));
    b_Exportar.SetVisible(false);
    // The added buttons look like the tool bar's own.
    for (ui::SpeedButton* b : { &b_Resolver, &b_localiza, &b_Exportar }) {
        b->SetWidth(B_Grava.Width());
        b->SetLayoutGlyphTop(true);
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clNavy);
    }
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    int tag = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &B_Novo, &B_Grava, &b_Resolver, &b_localiza, &b_Exportar, &Template_Separator2, &B_Sair })
        c->SetTag(tag++);

    pnlSelecao.SetAlign(ui::alTop);
    pnlSelecao.SetHeight(36);
    b_SelecionarTodos.SetCaption(QStringLiteral("Selecionar Todos"));
    b_SelecionarTodos.SetBounds(8, 6, 120, 24);
    b_DesmarcarTodos.SetCaption(QStringLiteral("Desmarcar Todos"));
    b_DesmarcarTodos.SetBounds(134, 6, 120, 24);
    b_InverterSelecao.SetCaption(QStringLiteral("Inverter Seleção"));
    b_InverterSelecao.SetBounds(260, 6, 120, 24);
    lblTransm.SetCaption(QStringLiteral("Documentos Enviados:"));
    lblTransm.SetBounds(410, 10, 130, 16);
    lblTransmQTD.SetBounds(542, 10, 80, 16);
    lblAutorizados.SetCaption(QStringLiteral("Autorizados:"));
    lblAutorizados.SetBounds(640, 10, 80, 16);
    lblAutorizadosQTD.SetBounds(722, 10, 50, 16);
    lblErros.SetCaption(QStringLiteral("Com Erro:"));
    lblErros.SetBounds(790, 10, 64, 16);
    lblErrosQTD.SetBounds(856, 10, 50, 16);
    for (ui::Label* l : { &lblTransmQTD, &lblAutorizadosQTD, &lblErrosQTD })
        l->Font().SetStyle(ui::fsBold);

    gbProgresso.SetCaption(QStringLiteral("Progresso"));
    gbProgresso.SetAlign(ui::alBottom);
    gbProgresso.SetHeight(150);
    RichProgresso.SetAlign(ui::alClient);

    cxGridNFe.SetAlign(ui::alClient);
    cxGridNFeDBTableView1.SetDataSource(&DS_Nota);
    int posicao = 0;
    for (const Coluna& c : kColunas) {
        ui::GridDBColumn* coluna
            = cxGridNFeDBTableView1.CreateColumn(cxGridNFeDBTableView1.Name() + QString::fromLatin1(c.campo));
        coluna->SetFieldName(QString::fromLatin1(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        // Each column starts closed to editing; SEL alone is opened again below.
        coluna->SetEditing(false);
        coluna->SetIndex(posicao++);
    }
    ui::GridDBColumn* sel = cxGridNFeDBTableView1.GetColumnByFieldName(QStringLiteral("SEL"));
    // Matches the 1 and 0 of the query's CASE, which are also the values that MarcaNotas writes
    // and the run tests.
    sel->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    sel->SetEditing(true);
    sel->SetWidth(28);
    cxGridNFeDBTableView1.GetColumnByFieldName(QStringLiteral("VALOR_TOTAL"))
        ->SetDisplayFormat(QStringLiteral(",0.00"));
    // The view has to allow editing for the tick column to work; the other columns stay closed by
    // their own setting.
    cxGridNFeDBTableView1.SetEditing(true);
}

// Turns a missing manager into a message the user can read. The run calls it before anything else,
// so in that case no control has been disabled and no id list touched.
IManagerCallbacks& TF_eDocContingenciaEPEC::gerenciador() const
{
    if (!m_gerenciador)
        throw core::ModuleError(QStringLiteral(
            "Os documentos em contingência EPEC só podem ser resolvidos a partir do gerenciador de "
            "documentos eletrônicos."));
    return *m_gerenciador;
}

// Closing first forces a fresh read. Ticks changed by the user are lost and SEL returns to what
// the query computes from the situation; Q_NotaAfterOpen then refreshes the counters.
void TF_eDocContingenciaEPEC::reabreNotas()
{
    Q_Nota.Close();
    Q_Nota.Open();
}

void TF_eDocContingenciaEPEC::FormShow(ui::Component* Sender)
{
    // The base form's own work comes first, then the list is read, so each showing starts from
    // current data.
    TF_DetailGrid5::FormShow(Sender);
    reabreNotas();
}

void TF_eDocContingenciaEPEC::B_GravaClick(ui::Component*)
{
    // Sends the ticked notes as they stand in the database.
    ProcessaNotasSelecionadas(false);
}

void TF_eDocContingenciaEPEC::b_ResolverClick(ui::Component*)
{
    // Same run, but each ticked note and its items are generated again before being handed over.
    ProcessaNotasSelecionadas(true);
}

void TF_eDocContingenciaEPEC::b_localizaClick(ui::Component*)
{
    reabreNotas();
}

void TF_eDocContingenciaEPEC::b_ExportarClick(ui::Component*)
{
    if (Q_Nota.Active() && !Q_Nota.IsEmpty())
        ExportaGridExcel(&cxGridNFe);
}

void TF_eDocContingenciaEPEC::mostraEnviados()
{
    // On an empty or closed list there is no total, and the caption reads for example "0 / 0";
    // during a run over 5 documents it goes like "2 / 5".
    const QVariant total
        = Q_Nota.Active() ? Q_Nota.FieldByName(QStringLiteral("QTD_TOTAL"))->Value() : QVariant();
    lblTransmQTD.SetCaption(QString::number(qtdEnvio) + QStringLiteral(" / ")
        + (total.isNull() ? QStringLiteral("0") : QString::number(total.toInt())));
}

void TF_eDocContingenciaEPEC::Q_NotaAfterOpen(db::Dataset&)
{
    // The cursor stands on the first row after opening, which is enough because the counts are the
    // same on each row.
    mostraEnviados();
    lblAutorizadosQTD.SetCaption(
        QString::number(Q_Nota.FieldByName(QStringLiteral("QTD_AUTORIZADOS"))->AsInteger()));
    lblErrosQTD.SetCaption(QString::number(Q_Nota.FieldByName(QStringLiteral("QTD_ERROS"))->AsInteger()));
}

// During a run each document the manager passes moves the cursor: the sent counter follows it.
void TF_eDocContingenciaEPEC::Q_NotaAfterScroll(db::Dataset&)
{
    // Outside a run the user and MarcaNotas also move the cursor, and those moves must not count
    // as sent documents.
    if (!vEnviandoSefaz)
        return;
    const int total = Q_Nota.FieldByName(QStringLiteral("QTD_TOTAL"))->AsInteger();
    // Not each cursor move is a sent document, so the cap keeps the counter from passing the
    // total: with 5 documents it stops at "5 / 5".
    qtdEnvio = std::min(qtdEnvio + 1, total);
    mostraEnviados();
}

// Mode 1 ticks, 0 unticks and 2 inverts.
void TF_eDocContingenciaEPEC::MarcaNotas(int modo)
{
    if (Q_Nota.Active())
        reabreNotas();
    Q_Nota.First();
    const ui::GridDBColumn* chave
        = cxGridNFeDBTableView1.GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"));
    // The loop goes by the view's rows and not by the dataset's, so the jumps that Locate makes in
    // the dataset do not disturb it.
    const int linhas = cxGridNFeDBTableView1.RowCount();
    for (int linha = 0; linha < linhas; ++linha) {
        const QVariant id = cxGridNFeDBTableView1.Value(linha, chave);
        // A row whose id is not found is skipped; otherwise the tick would land on whichever
        // record is current.
        if (!Q_Nota.Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
            continue;
        db::Field* sel = Q_Nota.FieldByName(QStringLiteral("SEL"));
        // In mode 2 a SEL of 1 becomes 0 and anything else becomes 1; in the other modes the mode
        // is itself the value to store.
        const int marcado = modo == 2 ? (sel->AsInteger() == 1 ? 0 : 1) : modo;
        Q_Nota.Edit();
        sel->SetAsInteger(marcado);
        Q_Nota.Post();
    }
}

// Turning the controls off also closes the tick column, so the selection cannot change under a
// run. Turning them on reopens SEL and no other column.
void TF_eDocContingenciaEPEC::HabilitaControles(bool habilitar)
{
    B_Grava.SetEnabled(habilitar);
    b_Resolver.SetEnabled(habilitar);
    for (int i = 0; i < cxGridNFeDBTableView1.ColumnCount(); ++i)
        cxGridNFeDBTableView1.Columns(i)->SetEditing(
            habilitar && cxGridNFeDBTableView1.Columns(i)->FieldName() == u"SEL");
}

// The ticked documents go under key 1 (handed to the resolution) and key 2 (kept in the list);
// the manager resolves them and its log is shown here. The controls come back whatever happens.
void TF_eDocContingenciaEPEC::ProcessaNotasSelecionadas(bool regerar)
{
    IManagerCallbacks& manager = gerenciador();
    // The company comes from the current row, so an empty or closed list has none to give and the
    // step is skipped.
    if (Q_Nota.Active() && !Q_Nota.IsEmpty())
        RetornaParametroMensageiro(Q_Nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    HabilitaControles(false);
    vEnviandoSefaz = true;
    // The guard runs on normal return and on an exception alike. Without it a failed note would
    // leave the buttons disabled and the counter still following the user's scrolling.
    const core::ScopeExit restaura([this] {
        HabilitaControles(true);
        vEnviandoSefaz = false;
        // Only the focus is at stake here; a control that refuses to give it up keeps it.
        try {
            // This may run while another exception is being passed on, and a second one escaping
            // from here would end the program.
            if (RichProgresso.CanFocus())
                RichProgresso.SetFocus();
        } catch (...) {
        }
    });

    if (!Q_Nota.Active())
        Q_Nota.Open();
    Q_Nota.First();
    // Ids left by an earlier run would be resolved again, so keys 1 and 10 start empty. Key 2 is
    // left alone, so the documents of earlier runs stay in the list.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    for (; !Q_Nota.Eof(); Q_Nota.Next()) {
        if (Q_Nota.FieldByName(QStringLiteral("SEL"))->AsInteger() != 1)
            continue;
        const double id = Q_Nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // Generation comes before the id is listed. If it fails, the exception ends the run before
        // the manager is called, but notes generated earlier in the loop stay committed.
        if (regerar)
            TransmiteNotaEPEC(id);
        InsereClausulaIn(1, id);
        InsereClausulaIn(2, id);
    }

    // The loop above moved the cursor with the run flag on, so the counter has already gone up; it
    // restarts here to count the manager's pass.
    qtdEnvio = 0;
    RichProgresso.Clear();
    RichProgresso.Append(QStringLiteral("Aguarde o processamento em vermelho"), ui::clRed, true);

    // Reopened after the lists are filled, so the manager does not work on rows read before this
    // selection was made.
    db::Query& selecionadas = manager.Q_NFeSelecionada();
    selecionadas.Close();
    selecionadas.Open();
    // The loop left the cursor at the end; without going back to the start the manager would
    // receive a dataset with nothing left to walk through.
    Q_Nota.First();
    manager.resolverNFeFacade(Q_Nota);

    // The copy clears the progress box, which takes away the red waiting notice, so the closing
    // line has to be added after it. If the manager throws, neither step is reached and the notice
    // stays.
    CopiaLogGerenciador();
    RichProgresso.Append(QStringLiteral("Processo Concluído"), ui::clBlack, false);
}

void TF_eDocContingenciaEPEC::CopiaLogGerenciador()
{
    // The log is taken as one text with one colour and weight, so it looks here as it does in the
    // manager.
    const TLogGerenciador log = gerenciador().logGerenciador();
    RichProgresso.Clear();
    RichProgresso.Append(log.texto, log.cor, log.negrito);
    if (RichProgresso.CanFocus())
        RichProgresso.SetFocus();
}

// The block walks the note by its id and picks the item table by the note's origin: 'F' reads
// ITEM_SAIDA_PRODUTO alone, while 'FE' reads both ITEM_ESPECIE_NOTA and ITEM_DESCRICAO_NOTA. An id
// with no note runs the loop zero times and is not an error. The block commits by itself, so the
// caller cannot roll a generated note back.
void TF_eDocContingenciaEPEC::TransmiteNotaEPEC(double id_nota_fiscal)
{
    auto bloco = NovaQuery();
    for (const char* linha : kRegeraNota)
        bloco->SQL().Add(QString::fromLatin1(linha));
    bloco->ParamByName(QStringLiteral("P_ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    bloco->ExecSQL();
}
