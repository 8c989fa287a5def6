/*
 * Lets the user tick a customer's open receivable titles and records them as compensation of an
 * incoming invoice. The ticks live in a made-up column of the query, held as cached updates, and
 * the mark, unmark and invert buttons change them through one shared routine. Confirming copies
 * the ticked keys into a numbered key list in the database, and a single insert reads that list.
 * InseriuCompensacao tells the opener whether titles were taken. The invoice key must be set
 * before the query is opened, because it is passed on at that moment.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/subforms/GradeNota.h"

namespace {

// The title's key identifies a row both in the grid and in the query, so the code can go from one
// to the other without relying on row positions.
constexpr QLatin1StringView kChave { "SEQUENCIAL_TITULO_RECEBER" };
constexpr QLatin1StringView kSelecionado { "SELECIONADO" };

} // namespace

TF_Nota_Entrada_Detalhe_Titulos_Compensacao::TF_Nota_Entrada_Detalhe_Titulos_Compensacao(
    ui::Component* AOwner)
    : TF_Single_Form(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Titulos_Compensacao"),
        QStringLiteral("F_Nota_Entrada_Detalhe_Titulos_Compensacao"))
{
    SetBounds(0, 0, 900, 420);
    // The tool bar's buttons in the record forms' bold navy.
    for (ui::SpeedButton* b : { &btnAdiciona, &B_Sair }) {
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clNavy);
    }
    btnAdiciona.SetCaption(QStringLiteral("&OK"));
    btnAdiciona.SetWidth(75);
    B_Sair.SetWidth(75);
    btnAdiciona.SetHint(QStringLiteral("Adiciona à Compensação"));
    btnAdiciona.SetShowHint(true);
    btnAdiciona.SetTag(1);
    B_Sair.SetCaption(QStringLiteral("&Cancela"));
    B_Sair.SetTag(2);
    GroupBox1.SetCaption(QStringLiteral(" Selecionar Títulos "));
    GroupBox1.SetAlign(ui::alClient);
    Panel1.SetAlign(ui::alBottom);
    Panel1.SetHeight(30);
    nota_entrada::botao(b_MarcarTodos, QStringLiteral("Selecionar Todos"), "novo");
    nota_entrada::botao(b_DesmarcarTodos, QStringLiteral("Desmarcar Todos"), "exclui");
    nota_entrada::botao(b_InverterSelecao, QStringLiteral("Inverter Seleção"), "altera");
    b_MarcarTodos.SetBounds(4, 4, 24, 22);
    b_DesmarcarTodos.SetBounds(30, 4, 24, 22);
    b_InverterSelecao.SetBounds(56, 4, 24, 22);
    grd_Titulo.SetAlign(ui::alClient);
    view_Titulo.SetDataSource(&DS_Titulo_Compensacao);
    view_TituloSELECIONADO.SetFieldName(kSelecionado);
    // The check box uses the same 1 and 0 that marca writes and selecionados counts.
    view_TituloSELECIONADO.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    view_TituloSELECIONADO.SetCaption(QStringLiteral(" "));
    view_TituloSELECIONADO.SetWidth(24);
    nota_entrada::montaColunas(view_Titulo,
        { { "CODIGO_EMPRESA", "Empresa" }, { "CODIGO_EMPRESA_LOCAL", "Empresa Local" },
            { "CODIGO_ESPECIE", "Espécie" }, { "SEQUENCIAL_TITULO_RECEBER", "Chave" },
            { "NUMERO_TITULO", "Título" }, { "DATA_EMISSAO", "Emissão" }, { "DATA_VENCIMENTO", "Vencimento" },
            { "FAVORECIDO", "Favorecido" }, { "CIFRA", "Moeda" },
            { "VALOR_ABERTO", "Valor", "###,###,##0.00" } });
    // The check box comes first and is the one column a person may change.
    view_TituloSELECIONADO.SetIndex(0);
    view_TituloSELECIONADO.SetEditing(true);
    view_Titulo.SetEditing(true);
    view_Titulo.SetFooter(true);
    view_Titulo.AddFooterSummary(&view_TituloVALOR_ABERTO, ui::skSum, QStringLiteral(",0.00"));
    // SELECIONADO is a constant 0, so each opening starts with nothing ticked. Only unsettled
    // titles with an open value and not yet compensated on this invoice are listed. A null or zero
    // MOEDA or CODIGO_EMPRESA switches its filter off: MOEDA 0 lists titles in every currency,
    // MOEDA 2 only those with index 2.
    Q_Titulo_Compensacao.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ 0 SELECIONADO, "
                                                       "T.CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER,"),
        QStringLiteral("       T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"),
        QStringLiteral("       SUBSTR(NVL(C.RAZAO_SOCIAL, E.DESCRICAO), 1, 40) FAVORECIDO,"),
        QStringLiteral(
            "       NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,"),
        QStringLiteral("       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_RECEBER T, NORVA_FIN.CLIENTE C, NORVA_FIN.EMPENHO E, "
                       "NORVA_FIN.INDICE I"),
        QStringLiteral(" WHERE C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE"),
        QStringLiteral("   AND E.CODIGO_EMPENHO(+) = T.CODIGO_EMPENHO"),
        QStringLiteral("   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE"),
        QStringLiteral("   AND T.DATA_BAIXA IS NULL"),
        QStringLiteral("   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
        QStringLiteral("   AND (NVL(:MOEDA, 0) = 0 OR T.CODIGO_INDICE = :MOEDA)"),
        QStringLiteral("   AND (NVL(:CODIGO_EMPRESA, 0) = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_COMPENSACAO NC"),
        QStringLiteral(
            "                    WHERE NC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"),
        QStringLiteral("                      AND NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"),
        QStringLiteral("   AND NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) > 0"),
        QStringLiteral(" ORDER BY T.DATA_VENCIMENTO") });
    // SELECIONADO is no column of the titles table. With cached updates, posting a tick changes
    // only the rows held in memory.
    Q_Titulo_Compensacao.SetCachedUpdates(true);
    Up_Titulo_Compensacao.SetName(QStringLiteral("Up_Titulo_Compensacao"));
    Q_Titulo_Compensacao.SetUpdateObject(&Up_Titulo_Compensacao);
    Q_Titulo_Compensacao.BeforeOpen = [this](db::Dataset& d) { Q_Titulo_CompensacaoBeforeOpen(d); };
    Q_Titulo_Compensacao.AfterOpen = [this](db::Dataset& d) { Q_Titulo_CompensacaoAfterOpen(d); };
    btnAdiciona.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick);
    b_MarcarTodos.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_MarcarTodosClick);
    b_DesmarcarTodos.OnClick
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_InverterSelecaoClick);
    DoCreate();
}

// The query and grid are members, so they are still there for FormDestroy and are destroyed only
// after this body.
TF_Nota_Entrada_Detalhe_Titulos_Compensacao::~TF_Nota_Entrada_Detalhe_Titulos_Compensacao()
{
    FormDestroy(this);
}

// The result flag is cleared on each showing, so a confirmation from an earlier use cannot be
// taken for a new one.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    ReposicionaBotoesToolBar(&ToolBar1);
    InseriuCompensacao = 0;
}

// The key is read at each opening, so a change to vSequencialNotaEntrada takes effect only when
// the query is opened again. The query's other parameters are not touched here.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Q_Titulo_CompensacaoBeforeOpen(db::Dataset&)
{
    Q_Titulo_Compensacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(vSequencialNotaEntrada);
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Q_Titulo_CompensacaoAfterOpen(db::Dataset& DataSet)
{
    if (db::Field* f = DataSet.FindField(QStringLiteral("VALOR_ABERTO")))
        f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// Gives each row of the grid a new tick, worked out by novo from the present one. It posts row by
// row through the query and then returns to the row the user was on. A closed or empty query is
// left alone.
template<class Novo> void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::marca(Novo novo)
{
    db::Query& q = Q_Titulo_Compensacao;
    if (!q.Active() || q.IsEmpty())
        return;
    const db::Bookmark atual = q.GetBookmark();
    const ui::GridDBColumn* chave = view_Titulo.GetColumnByFieldName(kChave);
    // The keys are gathered before anything is edited. Locate and Post move the query's current
    // row while the grid is bound to it, so the second loop goes by key and not by row number.
    std::vector<QVariant> chaves;
    for (int row = 0; row < view_Titulo.RowCount(); ++row)
        chaves.push_back(view_Titulo.Value(row, chave));
    for (const QVariant& c : chaves) {
        // A key the query cannot find is passed over, and the remaining rows are still marked.
        if (!q.Locate(kChave, c))
            continue;
        db::Field* marca = q.FieldByName(kSelecionado);
        const int valor = novo(marca->AsInteger());
        // A row that already has the wanted tick is not edited, so marking all with three of ten
        // already ticked posts only seven rows.
        if (valor == marca->AsInteger())
            continue;
        q.Edit();
        marca->SetAsInteger(valor);
        q.Post();
    }
    // The bookmark is tested first, since going back to a row that is no longer valid would fail.
    if (q.BookmarkValid(atual))
        q.GotoBookmark(atual);
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_MarcarTodosClick(ui::Component*)
{
    marca([](int) { return 1; });
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_DesmarcarTodosClick(ui::Component*)
{
    marca([](int) { return 0; });
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_InverterSelecaoClick(ui::Component*)
{
    // Anything other than 1 counts as unticked and becomes 1.
    marca([](int v) { return v == 1 ? 0 : 1; });
}

// Counts from the grid's values and not through the query, so the current row does not move. A
// value that does not convert to a number reads as 0 and is not counted.
int TF_Nota_Entrada_Detalhe_Titulos_Compensacao::selecionados() const
{
    const ui::GridDBColumn* marca = &view_TituloSELECIONADO;
    int n = 0;
    for (int row = 0; row < view_Titulo.RowCount(); ++row)
        n += view_Titulo.Value(row, marca).toInt() == 1 ? 1 : 0;
    return n;
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick(ui::Component*)
{
    // The Abort comes before the key list and the invoice are touched, and the form stays open for
    // a choice.
    if (selecionados() == 0) {
        ui::MessageDlg(QStringLiteral("Não há Títulos selecionados!"), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    db::Query& q = Q_Titulo_Compensacao;
    const db::Bookmark atual = q.GetBookmark();
    // List 3 is emptied first. Keys left in it from an earlier use would otherwise be inserted for
    // this invoice too.
    LimpaClausulaIn(3);
    for (int row = 0; row < view_Titulo.RowCount(); ++row) {
        if (view_Titulo.Value(row, &view_TituloSELECIONADO).toInt() != 1)
            continue;
        // Only the key of a ticked row goes into the list; the other data of the title is read
        // from its table by the insert below.
        InsereClausulaIn(3, view_Titulo.Value(row, view_Titulo.GetColumnByFieldName(kChave)));
        InseriuCompensacao = 1;
    }
    if (q.BookmarkValid(atual))
        q.GotoBookmark(atual);
    // One statement adds a compensation row for each title whose key is in list 3, so three ticked
    // titles give three rows. The list number in the SQL must stay the same as the one given to
    // LimpaClausulaIn and InsereClausulaIn. The payable title is left null, as these rows refer to
    // receivables.
    auto insere = NovaQuery(
        { "INSERT /*PRG #1753*/ INTO norva_mat.nota_entrada_compensacao",
            "  (id_nota_entrada_compensacao, sequencial_nota_entrada,",
            "   sequencial_titulo_receber, sequencial_titulo_pagar)",
            "SELECT NULL, :SEQUENCIAL_NOTA_ENTRADA, T.SEQUENCIAL_TITULO_RECEBER, NULL",
            "  FROM NORVA_FIN.TITULO_RECEBER T",
            " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN",
            "                                        WHERE CHAVE = 3)", " ORDER BY T.DATA_VENCIMENTO" },
        { { "SEQUENCIAL_NOTA_ENTRADA", vSequencialNotaEntrada } });
    insere->ExecSQL();
    Close();
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::B_SairClick(ui::Component*)
{
    Close();
    InseriuCompensacao = 0;
}
