/*
 * Shows the correction letters of one authorised invoice under its header, and leads to the dialog
 * for a new letter. The constructor prepares the queries, then the screen, then the detail dialog.
 * gerenciarCCE is the way in: it stores the invoice id, opens the header and the letters, runs the
 * window modally and hands back the number of letters. The id is shared through m_idNotaFiscal,
 * which the BeforeOpen handlers read, so it must be set before either query opens. linhaComCarta
 * decides which actions are enabled, because an invoice without letters still yields a row.
 */
#include "sales/cce/CartaCorrecaoLista.h"

#include "frame/U_NORVA_Controles.h"
#include "framework/BarraFerramentas.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/cce/CamposNota.h"
#include "sales/cce/U_CartaCorrecaoEletronicaDetalhe.h"

namespace {

// The selected row's colours of the list (RGB 10, 36, 106).
constexpr ui::TColor kFundoSelecionado = 6956042;

// Replaces the whole text of the query, one entry per line, so lines added afterwards continue the
// statement. montaConsultas relies on this to append optional columns to Q_NFe.
void sql(db::Query& q, std::initializer_list<const char*> linhas)
{
    q.SQL().Clear();
    for (const char* linha : linhas)
        q.SQL().Add(QString::fromUtf8(linha));
}

} // namespace

TF_CartaCorrecaoEletronicaBase::TF_CartaCorrecaoEletronicaBase(
    ui::Component* AOwner, const QString& className, bool comXmlCce)
    : TF_EntryGrid5(AOwner, className)
{
    montaConsultas(comXmlCce);
    montaTela();
    cxGridTV = &cxGrid1DBTableView1;
    // The dialog belongs to this window, while the global is only a plain pointer to it.
    // Constructing another window points the global at that window's dialog.
    m_detalhe = std::make_unique<TF_CartaCorrecaoEletronicaDetalhe>(this);
    m_detalhe->Lista = this;
    F_CartaCorrecaoEletronicaDetalhe = m_detalhe.get();
    B_Novo.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaBase::B_NovoClick);
    Novo1.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaBase::B_NovoClick);
    B_Pesquisa_Principal.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaBase::B_Pesquisa_PrincipalClick);
    ReenviarEmail1.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaBase::B_Pesquisa_PrincipalClick);
    Filtro1.OnClick = [this](ui::Component* s) { B_FiltroClick(s); };
    Imprime1.OnClick = [this](ui::Component* s) { B_PrintClick(s); };
}

TF_CartaCorrecaoEletronicaBase::~TF_CartaCorrecaoEletronicaBase()
{
    // Cleared only if it still points to this window's dialog, as a window built later may have
    // taken it over. The members are destroyed after this body, so the global is empty before the
    // dialog goes.
    if (F_CartaCorrecaoEletronicaDetalhe == m_detalhe.get())
        F_CartaCorrecaoEletronicaDetalhe = nullptr;
}

// Sets the text and handlers of the queries without opening any of them. comXmlCce adds the XML of
// the latest letter to the header query.
void TF_CartaCorrecaoEletronicaBase::montaConsultas(bool comXmlCce)
{
    MainTable.SetName(QStringLiteral("MainTable"));
    // The invoice is outer-joined to its letters: an invoice without letters gives one row whose
    // letter columns are empty.
    sql(MainTable,
        { "SELECT /*PRG# 8994*/ C.ID_NOTA_FISCAL_CCE, C.TEXTO_CORRECAO, C.SEQUENCIAL_EVENTO,",
            "       C.DATA_REGISTRO_EVENTO, C.XML, C.NUMERO_PROTOCOLO, C.DATA_CRIACAO, C.USUARIO_CRIACAO,",
            "       C.DATA_ULTIMO_EMAIL, C.USUARIO_ULTIMO_EMAIL,",
            "       N.ID_NOTA_FISCAL CODIGO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO,",
            "       N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.ID_ENTIDADE_DEST CODIGO_ENTIDADE,",
            "       N.CNPJ_CPF_DEST, N.NOME_DEST, N.VALOR_TOTAL, N.SITUACAO, N.CODIGO_EMPRESA, N.UF,",
            "       UF.CODIGO_ORGAO_SEFAZ, UF.FUSO_HORARIO, N.SEQUENCIAL_TRANSPORTADORA,",
            "       E.MAIL_FATURAMENTO_SAIDA, E.SMTP, E.UTILIZA_AUTENTICACAO_SERVIDOR,",
            "       TO_CHAR(C.DATA_CRIACAO, 'DD/MM/YYYY')||'  '||C.USUARIO_CRIACAO CRIACAO,",
            "       TO_CHAR(C.DATA_ULTIMO_EMAIL, 'DD/MM/YYYY HH24:MI:SS')||'  '||C.USUARIO_ULTIMO_EMAIL "
            "EMAIL",
            "  FROM NORVA_NFE.NOTA_FISCAL N, NORVA_NFE.NOTA_FISCAL_CCE C, NORVA_MAT.ESTADO UF,",
            "       NORVA_FIS.EMPRESA E", " WHERE C.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL",
            "   AND UF.CODIGO_ORGAO_SEFAZ(+) = N.UF", "   AND E.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA",
            "   AND N.ID_NOTA_FISCAL = :id_nota_fiscal", " ORDER BY C.SEQUENCIAL_EVENTO" });
    // The rows come from a join, so edits are held in the cache and written by the UPDATE below.
    // It stores only the two last e-mail columns; a change to another column of the row does not
    // reach the database through it.
    MainTable.SetCachedUpdates(true);
    UPD_MainTable.ModifySQL().Assign({
        QStringLiteral("UPDATE /*PRG# 8994*/ NORVA_NFE.NOTA_FISCAL_CCE"),
        QStringLiteral("   SET DATA_ULTIMO_EMAIL = :DATA_ULTIMO_EMAIL,"),
        QStringLiteral("       USUARIO_ULTIMO_EMAIL = :USUARIO_ULTIMO_EMAIL"),
        QStringLiteral(" WHERE ID_NOTA_FISCAL_CCE = :OLD_ID_NOTA_FISCAL_CCE"),
    });
    MainTable.SetUpdateObject(&UPD_MainTable);
    // The id is taken at each open, so changing m_idNotaFiscal has no effect on the list until
    // MainTable is closed and opened again.
    MainTable.BeforeOpen = [this](db::Dataset&) {
        MainTable.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(m_idNotaFiscal);
    };

    Q_NFe.SetName(QStringLiteral("Q_NFe"));
    sql(Q_NFe,
        { "SELECT /*PRG# 8994*/ N.ID_NOTA_FISCAL, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO,",
            "       N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.ID_ENTIDADE_DEST CODIGO_ENTIDADE, "
            "N.CNPJ_CPF_DEST,",
            "       N.NOME_DEST, N.VALOR_TOTAL, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.UF,",
            "       UF.CODIGO_ORGAO_SEFAZ, UF.FUSO_HORARIO, N.SEQUENCIAL_TRANSPORTADORA,",
            "       E.MAIL_FATURAMENTO_SAIDA, E.SMTP, E.UTILIZA_AUTENTICACAO_SERVIDOR, E.PORTA,",
            "       NORVA.SO_NUMERO(E.CNPJ) CNPJ_EMITENTE_NFE, E.RAZAO_SOCIAL,",
            "       E.POSSUI_CONEXAO_SEGURA_SSL, E.POSSUI_CONEXAO_SEGURA_TLS" });
    // Adds a column between the select list and the FROM, hence the leading comma. Oracle numbers
    // rows before it sorts them, so the sort sits in the inner query and ROWNUM = 1 outside it:
    // with events 1, 2 and 3, XML_CCE is the XML of event 3. Without letters it is null, and the
    // invoice row is still returned.
    if (comXmlCce) {
        Q_NFe.SQL().Add(
            QStringLiteral("     , (SELECT X.XML FROM (SELECT C.XML FROM NORVA_NFE.NOTA_FISCAL_CCE C"));
        Q_NFe.SQL().Add(
            QStringLiteral("                            WHERE C.ID_NOTA_FISCAL = :id_nota_fiscal"));
        Q_NFe.SQL().Add(QStringLiteral("                            ORDER BY C.SEQUENCIAL_EVENTO DESC) X"));
        Q_NFe.SQL().Add(QStringLiteral("         WHERE ROWNUM = 1) XML_CCE"));
    }
    // The FROM and WHERE must come last, after the optional column, and are the same with or
    // without it.
    for (const char* linha : { "  FROM NORVA_NFE.NOTA_FISCAL N, NORVA_MAT.ESTADO UF, NORVA_FIS.EMPRESA E",
             " WHERE UF.CODIGO_ORGAO_SEFAZ(+) = N.UF", "   AND E.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA",
             "   AND N.ID_NOTA_FISCAL = :id_nota_fiscal" })
        Q_NFe.SQL().Add(QString::fromUtf8(linha));
    Q_NFe.BeforeOpen = [this](db::Dataset&) {
        Q_NFe.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(m_idNotaFiscal);
    };
    // The format is set again after each open, on the field found in that result. It shows 1234.5
    // with a thousands separator and two decimals.
    Q_NFe.AfterOpen = [this](db::Dataset&) {
        if (db::Field* valor = Q_NFe.FindField(QStringLiteral("VALOR_TOTAL")))
            valor->SetDisplayFormat(QStringLiteral(",0.00"));
        // The value shown before the format was set is shown again in it.
        edtValorTotal.SetDataField(QStringLiteral("VALOR_TOTAL"));
    };

    Q_buscaEvento.SetName(QStringLiteral("Q_buscaEvento"));
    // The next number follows the highest one, not the count: events 1, 2 and 4 give 5, and no
    // letters give 1. An aggregate without GROUP BY returns one row even when nothing matches,
    // which leProximoEvento relies on when it reads EVENTO without an empty check.
    sql(Q_buscaEvento,
        { "SELECT /*PRG# 8994*/ NVL(MAX(C.SEQUENCIAL_EVENTO), 0) + 1 EVENTO",
            "  FROM NORVA_NFE.NOTA_FISCAL_CCE C", " WHERE C.ID_NOTA_FISCAL = :id_nota_fiscal" });
    Q_Parametros.SetName(QStringLiteral("Q_Parametros"));
    sql(Q_Parametros,
        { "SELECT /*PRG# 8994*/ P.*", "  FROM NORVA_NFE.PARAMETROS P",
            " WHERE P.CODIGO_EMPRESA = :codigo_empresa" });
    Q_UsuarioPreferencias.SetName(QStringLiteral("Q_UsuarioPreferencias"));
    // Needs no parameter: USER is the account of the database session, matched to the employee's
    // user name without regard to case or outer blanks.
    sql(Q_UsuarioPreferencias,
        { "SELECT /*PRG# 8994*/ UP.ID_USUARIO_PREFERENCIAS, UP.UTILIZA_IMPRESSAO_EDOC, UP.IMPRESSORA,",
            "       UP.ID_ENTIDADE", "  FROM NORVA.USUARIO_PREFERENCIAS UP, NORVA_RH.FUNCIONARIO F",
            " WHERE F.ID_ENTIDADE = UP.ID_ENTIDADE", "   AND UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(USER))" });
    Q_DadosEmail.SetName(QStringLiteral("Q_DadosEmail"));
}

void TF_CartaCorrecaoEletronicaBase::montaTela()
{
    SetCaption(QStringLiteral("Carta de Correção Eletrônica "));
    SetBounds(0, 0, 980, 560);
    SetPosition(ui::poScreenCenter);
    // Letters are not changed, deleted or searched for from this list, so the inherited buttons
    // are hidden, and the menu entries for change and delete with them.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &B_Altera, &B_Exclui, &B_Localiza })
        c->SetVisible(false);
    for (ui::MenuItem* m : { &Altera1, &Exclui1 })
        m->SetVisible(false);
    configuraBotao(B_Novo, QStringLiteral("&Novo"));
    // Inherited buttons take on new roles here: the main search button resends the e-mail and the
    // filter button opens the preview. Their handlers keep the old names.
    configuraBotao(B_Pesquisa_Principal, QStringLiteral("&Reenviar Email"));
    configuraBotao(B_Filtro, QStringLiteral("Pre&view"), QStringLiteral("Preview CCe"));
    configuraBotao(B_Print, QStringLiteral("Im&prime"), QStringLiteral("Imprimir CCe"));
    B_Pesquisa_Principal.SetVisible(true);
    B_Pesquisa_Principal.SetWidth(96);
    ReenviarEmail1.SetCaption(QStringLiteral("Reenviar Email"));
    ReenviarEmail1.SetShortCut(QStringLiteral("Ctrl+R"));
    Filtro1.SetCaption(QStringLiteral("Pre&view"));
    Filtro1.SetShortCut(QStringLiteral("Ctrl+V"));
    Imprime1.SetCaption(QStringLiteral("&Imprime"));
    ReposicionaBotoesToolBar(&ToolBar1);
    AcomodaBotoesGlifoAcima(Template_Panel1, Panel_TopToolBar, ToolBar1, B_Novo);

    pnlCabecalho.SetAlign(ui::alTop);
    pnlCabecalho.SetHeight(104);
    // Two rows inside the 104 high panel: captions at 4 with edits from 22 to 46, and captions at
    // 52 with edits from 70 to 94. The array can be local because dispoeCamposNota uses its
    // entries only during the call.
    const cce::CampoNota campos[] = {
        { &lblCodigo, "Código", &edtCodigo, "ID_NOTA_FISCAL", 8, 4, 80 },
        { &lblEspecie, "Espécie", &edtEspecie, "ESPECIE", 94, 4, 60 },
        { &lblSerie, "Série", &edtSerie, "SERIE", 160, 4, 50 },
        { &lblNumero, "Número", &edtNumero, "NUMERO_DOCUMENTO", 216, 4, 90 },
        { &lblChaveAcesso, "Chave de Acesso", &edtChaveAcesso, "CHAVE_ACESSO", 312, 4, 360 },
        { &lblDataEmissao, "Data Emissão", &edtDataEmissao, "DATA_EMISSAO", 678, 4, 130 },
        { &lblDataEntradaSaida, "Data Saída/Entrada", &edtDataSaidaEntrada, "DATA_SAIDA_ENTRADA", 814, 4,
            140 },
        { &lblCodigoClienteFornecedor, "Código Entidade", &edtCodigoEntidade, "CODIGO_ENTIDADE", 8, 52, 110 },
        { &lblCnpjCpf, "CNPJ/CPF", &edtCnpjCpf, "CNPJ_CPF_DEST", 124, 52, 150 },
        { &lblRazaoSocial, "Razão Social", &edtNome, "NOME_DEST", 280, 52, 520 },
        { &lblValorTotal, "Valor Total", &edtValorTotal, "VALOR_TOTAL", 806, 52, 148 },
    };
    cce::dispoeCamposNota(campos, DS_NFe);

    cxGrid1.SetAlign(ui::alClient);
    cxGrid1DBTableView1.SetDataSource(&DS_MainTable);
    // CRIACAO and EMAIL are not table columns but aliases in MainTable that join a date and a user
    // name into one text. Renaming them there breaks these columns, and for EMAIL the row
    // colouring too.
    const std::pair<const char*, const char*> colunas[] = { { "SEQUENCIAL_EVENTO", "Id Evento" },
        { "NUMERO_PROTOCOLO", "Protocolo" }, { "DATA_REGISTRO_EVENTO", "Registrado em" },
        { "CRIACAO", "Criado em" }, { "TEXTO_CORRECAO", "Texto Correção" }, { "EMAIL", "Último Email" } };
    for (const auto& [campo, titulo] : colunas) {
        ui::GridDBColumn* coluna = cxGrid1DBTableView1.CreateColumn(
            QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(campo));
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    cxGrid1DBTableView1.OnCustomDrawCell
        = [this](ui::GridDBTableView* v, ui::GridCellDraw& c) { cxGrid1DBTableView1CustomDrawCell(v, c); };
}

void TF_CartaCorrecaoEletronicaBase::cxGrid1DBTableView1CustomDrawCell(
    ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    // The colour of every cell depends on the row's EMAIL text, not on the cell's own. For a
    // letter never mailed Oracle still joins the two separating blanks to the nulls, so the text
    // must be trimmed before the empty test.
    const ui::GridDBColumn* email = cxGrid1DBTableView1.GetColumnByFieldName(QStringLiteral("EMAIL"));
    // A letter never e-mailed stands out in red.
    Cell.FontColor = Cell.DisplayText(email).trimmed().isEmpty() ? ui::clRed : ui::clBlack;
    // Comes after the red or black choice and overrides it: a selected row is white on dark blue
    // even when its letter was never mailed.
    if (Cell.Selected) {
        Cell.Color = kFundoSelecionado;
        Cell.FontColor = ui::clWhite;
    }
}

// Tells a real letter from the row the outer join gives an invoice without letters: that row makes
// the table non-empty, but its ID_NOTA_FISCAL_CCE is null. A closed or empty table also gives
// false.
bool TF_CartaCorrecaoEletronicaBase::linhaComCarta() const
{
    const db::Field* id
        = MainTable.Active() ? MainTable.FindField(QStringLiteral("ID_NOTA_FISCAL_CCE")) : nullptr;
    return id && !MainTable.IsEmpty() && !id->IsNull();
}

// Printing, preview and resending need a letter on the current row. The button for a new letter is
// left out on purpose, as it must work for an invoice that has none.
void TF_CartaCorrecaoEletronicaBase::Atualiza_Tela()
{
    const bool carta = linhaComCarta();
    for (ui::SpeedButton* b : { &B_Print, &B_Pesquisa_Principal, &B_Filtro })
        b->SetEnabled(carta);
    for (ui::MenuItem* m : { &ReenviarEmail1, &Filtro1, &Imprime1 })
        m->SetEnabled(carta);
}

// Q_buscaEvento has no BeforeOpen handler, so the invoice id is set here. The number is a
// snapshot: idEvento keeps it until this method runs again.
void TF_CartaCorrecaoEletronicaBase::leProximoEvento()
{
    Q_buscaEvento.Close();
    Q_buscaEvento.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(m_idNotaFiscal);
    Q_buscaEvento.Open();
    idEvento = static_cast<qint16>(Q_buscaEvento.FieldByName(QStringLiteral("EVENTO"))->AsInteger());
}

// Runs the whole visit for one invoice. qtdeCCe is written only at the end, so it keeps the
// caller's value when the invoice is refused.
void TF_CartaCorrecaoEletronicaBase::gerenciarCCE(int id_nota_fiscal, qint16& qtdeCCe)
{
    m_idNotaFiscal = id_nota_fiscal;
    Q_NFe.Close();
    Q_NFe.Open();
    // An unknown id and a situation other than "A" are refused alike. The user is told here, then
    // the exception leaves before the letters are read or the window is shown.
    if (Q_NFe.IsEmpty() || Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        ui::application().MessageBox(
            QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"),
            QStringLiteral("Atenção"), ui::MB_ICONWARNING);
        throw ui::Abort();
    }
    // Type 1 is an outgoing invoice, whose other party is a customer; any other type is labelled
    // as incoming, from a supplier.
    const bool saida = Q_NFe.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1;
    lblCodigoClienteFornecedor.SetCaption(
        saida ? QStringLiteral("Código Cliente") : QStringLiteral("Código Fornecedor"));
    lblDataEntradaSaida.SetCaption(saida ? QStringLiteral("Data Saída") : QStringLiteral("Data Entrada"));
    MainTable.Close();
    MainTable.Open();
    leProximoEvento();
    ShowModal();
    // RecordCount alone would give 1 for an invoice without letters, so only rows with a letter id
    // count: that invoice gives 0, and one with three letters gives 3. The rows are those
    // MainTable holds once the window has closed.
    qint16 cartas = 0;
    const db::Field* id = MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE"));
    for (int i = 0; i < MainTable.RecordCount(); ++i)
        if (!MainTable.RowValue(i, id->Index()).isNull())
            ++cartas;
    qtdeCCe = cartas;
}

void TF_CartaCorrecaoEletronicaBase::FormShow(ui::Component* Sender)
{
    TF_EntryGrid5::FormShow(Sender);
    // The same window can be shown again for another invoice, so the results of the previous visit
    // are cleared first.
    m_emailEnviado = false;
    m_retorno.protocolo.clear();
    Q_UsuarioPreferencias.Close();
    Q_UsuarioPreferencias.Open();
    // The company comes from the header row, so Q_NFe must already be open; gerenciarCCE opens it
    // before ShowModal.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsInteger(Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    Q_Parametros.Open();
    Atualiza_Tela();
}

// With cached updates a post only changes the local row; ApplyUpdates sends it to the database.
// CommitUpdates comes second, so if sending throws, the change is not marked as applied.
void TF_CartaCorrecaoEletronicaBase::MainTableAfterPost(db::Dataset& DataSet)
{
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    MainTable.ApplyUpdates();
    MainTable.CommitUpdates();
}

void TF_CartaCorrecaoEletronicaBase::B_NovoClick(ui::Component*)
{
    // The form is cleared before the company is set, so that clearing cannot undo it. The refresh
    // after the dialog closes lets the actions follow the row then current.
    m_detalhe->limparFormulario();
    m_detalhe->vEmpresa = Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    m_detalhe->ShowModal();
    Atualiza_Tela();
}

void TF_CartaCorrecaoEletronicaBase::exibirLog(const QString& texto, ui::TColor cor)
{
    m_detalhe->logProgresso.Append(texto, cor, cor == ui::clRed);
    // A line may be logged while the detail dialog is hidden; it is then appended without asking
    // for the focus.
    if (m_detalhe->Visible())
        m_detalhe->logProgresso.SetFocus();
    // Lets the new line be painted while a long operation holds the interface thread. Other
    // waiting events, clicks included, may also run inside this call, so callers must expect their
    // state to change across it.
    ui::application().ProcessMessages();
}

QString TF_CartaCorrecaoEletronicaBase::descricaoSituacao(const QString& situacao)
{
    // The database function supplies the wording, cut to 100 characters. DUAL has one row, so an
    // unknown situation yields whatever text the function returns for it, not an empty result.
    auto q = NovaQuery(
        { "SELECT /*PRG# 8994*/ SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(:situacao), 1, 100) DESCRICAO",
            "  FROM DUAL" },
        { { "situacao", situacao } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
}
