// The title form's "Distribuição Financeira": the cost lines with their actions, permissions and
// totals, the rules of a line's post and delete, the regeneration of an invoice's lines and the
// check that the lines add up to the title.

#include <exception>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "framework/DetailGridComum.h"
#include "payables/titles/ChecagemCustoTitulo.h"
#include "payables/titles/RateioTituloPagar.h"
#include "payables/titles/U_GerarParcelasContasPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {

// Fallback for amounts when the title's VALOR field carries no mask of its own; two decimals and
// at least one integer digit, so zero reads 0.00 rather than blank.
constexpr auto kFormatoValor = "##,###,##0.00";

// A column the dataset lacks reads as an empty string, the same as one holding only blanks, so
// callers need a single isEmpty test.
QString texto(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// For columns the query is certain to select, since the result is dereferenced at once; texto is
// the variant that tolerates an absent column.
db::Field& campo(const db::Dataset& d, const char* nome)
{
    return *d.FieldByName(QString::fromLatin1(nome));
}

// Null and anything that does not convert to a valid date both become nullopt. The time of day is
// dropped, so later comparisons work on whole days.
std::optional<QDate> data(const QVariant& v)
{
    if (v.isNull() || !v.toDateTime().isValid())
        return std::nullopt;
    return v.toDateTime().date();
}

// Ends the current action: the message is shown first, then Abort unwinds through the dataset
// event or click handler that called it. Being noreturn, it lets callers treat the code below as
// reached only when the rule passed.
[[noreturn]] void recusa(const QString& mensagem, ui::MsgDlgType tipo)
{
    ui::MessageDlg(mensagem, tipo, ui::mbOK);
    throw ui::Abort();
}

} // namespace

// Has to run before either cost query is opened: the events wired here reach into
// F_Titulo_Pagar_Detalhe_Custo, which is only created near the end of this method.
void TF_Titulo_Pagar_Detalhe::montaDistribuicao()
{
    // The account is an inner join, so a line whose account is not in EMPENHO would not be listed;
    // object and history are outer joins because a line may lack them. The DECODE keeps the object
    // description null for such a line instead of showing empty parentheses.
    Q_Custo_Titulo_Pagar.SQL().Assign({ QStringLiteral("SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, "
                                                       "C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO,"),
        QStringLiteral("       C.CODIGO_OBJETO_CUSTO, C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,"),
        QStringLiteral(
            "       DECODE(C.CODIGO_OBJETO_CUSTO, NULL, NULL, '(' || TRIM(O.CODIGO_OBJETO_CUSTO) || ') ' "
            "|| TRIM(O.DESCRICAO)) DESCRICAO_OBJETO_CUSTO,"),
        QStringLiteral(
            "       '(' || TRIM(E.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,"),
        QStringLiteral("       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO"),
        QStringLiteral(
            "  FROM NORVA_FIN.CUSTO_TITULO_PAGAR C, NORVA_GER.EMPENHO E, NORVA_GER.OBJETO_CUSTO O,"),
        QStringLiteral("       NORVA_FIS.HISTORICO H"),
        QStringLiteral(" WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND E.CODIGO_EMPENHO = C.CODIGO_EMPENHO"),
        QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO(+) = C.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND H.ID_HISTORICO(+) = C.ID_HISTORICO"),
        QStringLiteral(" ORDER BY C.CODIGO_OBJETO_CUSTO") });
    // The query joins four tables, so its edits are written by these explicit statements, which
    // touch only CUSTO_TITULO_PAGAR. ORIGEM is selected but neither inserted nor updated here, and
    // a blank value is stored as 0.
    Upd_Custo_Titulo_Pagar.SetName(QStringLiteral("Upd_Custo_Titulo_Pagar"));
    Upd_Custo_Titulo_Pagar.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_FIN.CUSTO_TITULO_PAGAR"),
        QStringLiteral("  (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,"),
        QStringLiteral("   ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO)"),
        QStringLiteral(
            "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, NVL(:VALOR, 0),"),
        QStringLiteral("   :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)") });
    // The row is found by the OLD_ value of its key, the one it was loaded with.
    Upd_Custo_Titulo_Pagar.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_FIN.CUSTO_TITULO_PAGAR"),
        QStringLiteral("   SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,"),
        QStringLiteral("       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("       CODIGO_EMPENHO = :CODIGO_EMPENHO,"),
        QStringLiteral("       VALOR = NVL(:VALOR, 0),"), QStringLiteral("       OBSERVACAO = :OBSERVACAO,"),
        QStringLiteral("       ID_HISTORICO = :ID_HISTORICO"),
        QStringLiteral(" WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR") });
    Upd_Custo_Titulo_Pagar.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_FIN.CUSTO_TITULO_PAGAR"),
        QStringLiteral(" WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR") });
    Q_Custo_Titulo_Pagar.SetUpdateObject(&Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
    using Self = TF_Titulo_Pagar_Detalhe;
    // The mask is set after each opening, when the VALOR field can be found in the dataset.
    Q_Custo_Titulo_Pagar.AfterOpen = [](db::Dataset& d) {
        if (db::Field* v = d.FindField(QStringLiteral("VALOR")))
            v->SetDisplayFormat(QString::fromLatin1(kFormatoValor));
    };
    Q_Custo_Titulo_Pagar.AfterInsert = [this](db::Dataset& d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    Q_Custo_Titulo_Pagar.BeforePost = [this](db::Dataset& d) { Q_Custo_Titulo_PagarBeforePost(d); };
    Q_Custo_Titulo_Pagar.AfterPost = [this](db::Dataset& d) { Q_Custo_Titulo_PagarAfterPost(d); };
    Q_Custo_Titulo_Pagar.BeforeDelete = [this](db::Dataset& d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    Q_Custo_Titulo_Pagar.AfterScroll = [this](db::Dataset& d) { Q_Custo_Titulo_PagarAfterScroll(d); };

    // The join repeats the title's value on each line, so MAX takes it once while SUM adds the
    // lines: a title of 1000 with lines of 300 and 200 gives 500 distributed and 500 left. Both
    // figures come from stored rows, so unsaved edits do not count. Because of the GROUP BY, a
    // title with no lines returns no row at all.
    Q_Total_Custo.SQL().Assign({ QStringLiteral("SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO,"),
        QStringLiteral("       MAX(T.VALOR) - SUM(C.VALOR) A_DISTRIBUIR"),
        QStringLiteral("  FROM NORVA_FIN.CUSTO_TITULO_PAGAR C, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral(" GROUP BY C.SEQUENCIAL_TITULO_PAGAR") });
    Q_Total_Custo.AfterOpen = [this](db::Dataset& d) { Q_Total_CustoAfterOpen(d); };

    Panel13.SetAlign(ui::alTop);
    Panel13.SetHeight(30);
    // Each button is 90 wide and the step is 94, which puts them at 4, 98 and 192 with a gap of 4.
    const std::pair<ui::SpeedButton*, const char*> botoes[]
        = { { &b_adiciona, "A&diciona" }, { &b_modifica, "M&odifica" }, { &b_exclui, "E&xclui" } };
    int x = 4;
    for (const auto& [b, caption] : botoes) {
        b->SetCaption(QString::fromUtf8(caption));
        b->SetBounds(x, 3, 90, 24);
        x += 94;
    }
    b_adiciona.OnClick = ui::bind(this, &Self::b_adicionaClick);
    b_modifica.OnClick = ui::bind(this, &Self::b_modificaClick);
    b_exclui.OnClick = ui::bind(this, &Self::b_excluiClick);
    Adiciona2.SetCaption(QStringLiteral("Adiciona"));
    Modifica2.SetCaption(QStringLiteral("Modifica"));
    Exclui2.SetCaption(QStringLiteral("Exclui"));
    // The menu entries go through the buttons' Click, so the permission checks in the button
    // handlers cover both routes.
    Adiciona2.OnClick = [this](ui::Component*) { b_adiciona.Click(); };
    Modifica2.OnClick = [this](ui::Component*) { b_modifica.Click(); };
    Exclui2.OnClick = [this](ui::Component*) { b_exclui.Click(); };

    Panel14.SetAlign(ui::alBottom);
    Panel14.SetHeight(28);
    DBGrid2.SetAlign(ui::alClient);
    DBGrid2.SetDataSource(&DS_Custo_Titulo_Pagar);
    // The grid only displays; lines are changed through the record form, opened by the buttons,
    // the menu or a double click.
    DBGrid2.SetReadOnly(true);
    DBGrid2.SetPopupMenu(&PopupMenu3);
    DBGrid2.AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 110);
    DBGrid2.AddColumn(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 300);
    DBGrid2.AddColumn(QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho"), 360);
    DBGrid2.OnDblClick = [this](ui::Component*) { b_modifica.Click(); };
    // Captions land at 8, 228 and 448, 80 wide; the values below are placed by hand at 90, 310 and
    // 530, just right of each one. Changing the step of 220 means moving those too.
    const std::pair<ui::Label*, const char*> totais[]
        = { { &Label40, "Valor Título" }, { &Label41, "Distribuído" }, { &Label42, "A Distribuir" } };
    x = 8;
    for (const auto& [l, caption] : totais) {
        l->SetCaption(QString::fromUtf8(caption));
        l->SetBounds(x, 6, 80, 17);
        x += 220;
    }
    DBText40.SetBounds(90, 6, 120, 17);
    DBText40.SetDataSource(&m_lista.DS_TituloPagar);
    DBText40.SetDataField(QStringLiteral("VALOR"));
    DBText41.SetBounds(310, 6, 120, 17);
    DBText41.SetDataSource(&DS_Total_Custo);
    DBText41.SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
    DBText41.Font().SetColor(ui::clNavy);
    L_A_Distribuir.SetBounds(530, 6, 120, 17);
    L_A_Distribuir.Font().SetColor(ui::clRed);

    // Both dialogs are owned by unique_ptr and keep a reference to this form, whose title and
    // queries they work on.
    F_Titulo_Pagar_Detalhe_Custo = std::make_unique<TF_Titulo_Pagar_Detalhe_Custo>(this, *this);
    F_GerarParcelasContasPagar = std::make_unique<TF_GerarParcelasContasPagar>(this, *this);
    b_parcela.OnClick = ui::bind(this, &Self::b_parcelaClick);
}

QVariant TF_Titulo_Pagar_Detalhe::valorTitulo(const char* coluna) const
{
    const db::Field* f = titulo().FindField(QString::fromLatin1(coluna));
    return f ? f->Value() : QVariant();
}

// The lines are read for chave, but the total binds the key of the title's current row, so the
// title must already stand on chave when this is called.
void TF_Titulo_Pagar_Detalhe::reabreCustos(double chave)
{
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.Prepare();
    Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(chave);
    Q_Custo_Titulo_Pagar.Open();
    reabreTotalCusto();
}

// Closed and run again rather than refreshed in place, because the key is bound anew from the
// title's current row. Its AfterOpen then rewrites the remaining amount on both forms.
void TF_Titulo_Pagar_Detalhe::reabreTotalCusto()
{
    Q_Total_Custo.Close();
    Q_Total_Custo.Prepare();
    Q_Total_Custo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
    Q_Total_Custo.Open();
}

static std::optional<text::Decimal> aDistribuirDe(const db::Query& total)
{
    // No row means the title has no stored line yet; nullopt keeps that apart from a remaining
    // amount of 0, which means fully distributed.
    if (!total.Active() || total.IsEmpty())
        return std::nullopt;
    return total.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsDecimal();
}

// Uses the same valorPropostoLinha that fills a new line's value, so the amount shown as left and
// the amount proposed agree.
QString TF_Titulo_Pagar_Detalhe::textoADistribuir() const
{
    const QString mascara = titulo().FieldByName(QStringLiteral("VALOR"))->DisplayFormat();
    const text::Decimal valor = titulo().FieldByName(QStringLiteral("VALOR"))->AsDecimal();
    return titulos::valorPropostoLinha(valor, aDistribuirDe(Q_Total_Custo))
        .format(mascara.isEmpty() ? QString::fromLatin1(kFormatoValor) : mascara);
}

// Gives both totals the title's own mask so the three amounts look alike, then sets the caption
// here and on the line's record form, which has its own L_A_Distribuir.
void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(db::Dataset& DataSet)
{
    const QString mascara = titulo().FieldByName(QStringLiteral("VALOR"))->DisplayFormat();
    for (const char* nome : { "VALOR_DISTRIBUIDO", "A_DISTRIBUIR" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(mascara.isEmpty() ? QString::fromLatin1(kFormatoValor) : mascara);
    L_A_Distribuir.SetCaption(textoADistribuir());
    F_Titulo_Pagar_Detalhe_Custo->L_A_Distribuir.SetCaption(textoADistribuir());
}

// Moving between lines runs the total query again, so each scroll costs a round trip to the
// database.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterScroll(db::Dataset&)
{
    reabreTotalCusto();
}

// Either returns true or throws Abort through recusa, which is why the click handlers ignore the
// result. They pass 0 to add, 1 to modify and 2 to delete; the number is cast straight to
// OperacaoDistribuicao, so it has to match that enum's order.
bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int operacao)
{
    auto q = NovaQuery({ "SELECT /*PRG #4044*/ F.PERMITE_EXCLUIR_DISTRIB_FIN, F.ALTERAR_DISTRIBUICAO",
        "  FROM NORVA_RH.FUNCIONARIO F", " WHERE F.USERNAME = USER" });
    q->Open();
    // Three cases reach the rule separately: no employee row for the session's database user
    // (outer nullopt), a row with a null permission (inner nullopt), and a permission with a
    // number.
    std::optional<titulos::FuncionarioDistribuicao> funcionario;
    if (!q->IsEmpty()) {
        const auto inteiro = [&q](int i) -> std::optional<int> {
            return q->Fields(i)->IsNull() ? std::nullopt : std::optional<int>(q->Fields(i)->AsInteger());
        };
        // The fields are read by position, so the order of the two columns in the SELECT matters:
        // delete permission first, change permission second.
        funcionario = titulos::FuncionarioDistribuicao { inteiro(0), inteiro(1) };
    }
    titulos::TituloDistribuicao t;
    t.aprovacaoPagamento = BuscaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    t.situacaoAprovacao = valorTitulo("SITUACAO_APROVACAO").toString();
    t.origem = valorTitulo("ORIGEM").toString();
    if (const auto motivo
        = titulos::recusaDistribuicao(static_cast<titulos::OperacaoDistribuicao>(operacao), funcionario, t))
        recusa(*motivo, ui::mtInformation);
    return true;
}

// Compares the current value with the one last loaded, so typing a new value and then restoring
// the old one counts as unchanged.
bool TF_Titulo_Pagar_Detalhe::valorAlterado() const
{
    const db::Field& v = campo(titulo(), "VALOR");
    return v.Value() != v.OldValue();
}

// Unlinking the pending notes and saving the title share one transaction. The pending flag is
// cleared only after the commit, so an exception on the way leaves it set for the next save.
void TF_Titulo_Pagar_Detalhe::gravaTitulo()
{
    db::Query& t = titulo();
    db::Transaction transacao(t.database());
    desvinculaNotasPendentes();
    Gravar(t);
    transacao.commit();
    m_desvinculaNotas = false;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(ui::Component*)
{
    VerificaPermissaoDistribuicao(0);
    db::Query& t = titulo();
    if (emEdicao()) {
        // The title is stored before the line form opens, because the new line refers to the
        // title's key and the total query reads the title's value from the table. Saving may end
        // the editing state, hence the Edit that follows.
        gravaTitulo();
        if (!emEdicao())
            t.Edit();
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
    }
    if (!emEdicao())
        t.Edit();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(ui::Component*)
{
    VerificaPermissaoDistribuicao(1);
    // Tested here as well because the grid's double click and the menu call Click in code, and an
    // empty list has no line to open.
    if (!b_modifica.Enabled() || Q_Custo_Titulo_Pagar.IsEmpty())
        return;
    // Saves only when the stored title would mislead the totals: it is new, or its value was
    // changed. With 1000 stored, 1200 typed and lines adding to 1000, the remaining amount would
    // read 0 without this save and 200 with it.
    if (titulo().State() == db::DataSetState::Insert || (emEdicao() && valorAlterado()))
        gravaTitulo();
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(ui::Component*)
{
    VerificaPermissaoDistribuicao(2);
    // A refused delete leaves by exception, for example the Abort thrown in BeforeDelete. The
    // total is refreshed on that route too before the exception goes on to the caller.
    try {
        if (!Q_Custo_Titulo_Pagar.IsEmpty())
            F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    } catch (...) {
        reabreTotalCusto();
        throw;
    }
    // Must come before the warning below, which reads the remaining amount from this query.
    reabreTotalCusto();
    const QString mascara = campo(titulo(), "VALOR").DisplayFormat();
    if (const auto aviso = titulos::avisoFaltaDistribuir(campo(titulo(), "VALOR").AsDecimal(),
            aDistribuirDe(Q_Total_Custo), mascara.isEmpty() ? QString::fromLatin1(kFormatoValor) : mascara))
        ui::MessageDlg(*aviso, ui::mtWarning, ui::mbOK);
}

// Prepares the new line: key from the sequence, link to the current title, then the value to
// propose.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::Dataset& DataSet)
{
    campo(DataSet, "ID_CUSTO_TITULO_PAGAR")
        .SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    campo(DataSet, "SEQUENCIAL_TITULO_PAGAR").SetValue(valorTitulo("SEQUENCIAL_TITULO_PAGAR"));
    // Reopened right before the proposal so that it rests on the lines stored by now: a title of
    // 1000 with 600 distributed hands over 400 as the remaining amount.
    reabreTotalCusto();
    campo(DataSet, "VALOR")
        .SetAsDecimal(
            titulos::valorPropostoLinha(campo(titulo(), "VALOR").AsDecimal(), aDistribuirDe(Q_Total_Custo)));
}

// Gathers the facts about the entry note the title came from and leaves the verdict to
// rateioTravadoPelaNota. Post and delete both ask it.
bool TF_Titulo_Pagar_Detalhe::rateioDaNota() const
{
    titulos::NotaDoTitulo n;
    const QVariant nota = valorTitulo("SEQUENCIAL_NOTA_ENTRADA");
    // Null and 0 both count as no note; such a title is never locked and the queries below are
    // skipped.
    n.temNota = !nota.isNull() && nota.toDouble() != 0;
    if (!n.temNota)
        return false;
    n.origemTitulo = valorTitulo("ORIGEM").toString();
    n.dataSistemaCusto = data(BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")));
    auto q = NovaQuery({ "SELECT /*PRG #4044*/ N.ORIGEM, N.DATA_ENTRADA FROM NORVA_MAT.NOTA_ENTRADA N",
                           " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", nota.toDouble() } });
    q->Open();
    // If the note row is not found, its origin and entry date keep their defaults and the rule
    // decides on the rest.
    if (!q->IsEmpty()) {
        n.origemNota = q->Fields(0)->AsString();
        n.dataEntrada = data(q->Fields(1)->Value());
    }
    return titulos::rateioTravadoPelaNota(n);
}

// Runs the checks in order and leaves by Abort at the first refusal, so the line is not posted.
// Only a line that passes them all gets its history id resolved at the end.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::Dataset& DataSet)
{
    TF_Titulo_Pagar_Detalhe_Custo& sub = *F_Titulo_Pagar_Detalhe_Custo;
    titulos::LinhaCustoTitulo l;
    l.empenho = campo(DataSet, "CODIGO_EMPENHO").AsFloat();
    // The object stays unset when the column is null, so the rule can tell a line without an
    // object from one whose code is 0.
    if (!campo(DataSet, "CODIGO_OBJETO_CUSTO").IsNull())
        l.objeto = campo(DataSet, "CODIGO_OBJETO_CUSTO").AsFloat();
    l.empresa = valorTitulo("CODIGO_EMPRESA").toDouble();
    l.unificado = plano_contas_unificado == 1;
    l.objetosConfigurados = sub.objetosConfigurados();
    // True for every setting other than METODO_C, including a blank one.
    l.porUsuario
        = BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C");
    if (const auto r = titulos::recusaLinhaCusto(l))
        recusa(r->mensagem, r->tipo);

    titulos::PrazoLinha prazo;
    auto p = NovaQuery({ "SELECT /*PRG #4044*/ P.DIAS_MINIMO_VENCIMENTO FROM NORVA_FIN.PARAMETROS P",
                           " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", valorTitulo("CODIGO_EMPRESA_LOCAL").toDouble() } });
    p->Open();
    if (!p->IsEmpty())
        prazo.diasMinimoEmpresa = p->Fields(0)->AsInteger();
    auto pe = NovaQuery(
        { "SELECT /*PRG #4044*/ MIN(PE.DIAS_MINIMO_VENCIMENTO) DIAS",
            "  FROM NORVA_FIN.PARAMETROS_EMPENHO PE, NORVA_FIN.PARAMETROS P",
            " WHERE PE.ID_PARAMETRO = P.ID_PARAMETRO", "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND PE.CODIGO_EMPENHO = :CODIGO_EMPENHO" },
        { { "CODIGO_EMPRESA", valorTitulo("CODIGO_EMPRESA").toDouble() }, { "CODIGO_EMPENHO", l.empenho } });
    pe->Open();
    // MIN without GROUP BY returns one row even when nothing matches, so the null test is what
    // shows that the account has no minimum of its own.
    if (!pe->IsEmpty() && !pe->Fields(0)->IsNull())
        prazo.diasMinimoEmpenho = pe->Fields(0)->AsInteger();
    prazo.baixado = !valorTitulo("DATA_BAIXA").isNull();
    prazo.emissao = data(valorTitulo("DATA_EMISSAO")).value_or(QDate());
    prazo.vencimento = data(valorTitulo("DATA_VENCIMENTO")).value_or(QDate());
    // The release is looked up only if the deadline rule asks for one; a result of 0 then refuses
    // the post and names the minimum number of days.
    if (titulos::pedeLiberacaoVencimento(prazo)
        && VerificaLiberacaoVencimento(valorTitulo("NUMERO_TITULO").toString(),
               RetornaUsuario().trimmed().toUpper(), l.empresa, valorTitulo("CODIGO_FORNECEDOR").toDouble(),
               valorTitulo("DATA_VENCIMENTO").toDateTime())
            == 0)
        recusa(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!")
                   .arg(titulos::diasMinimoVencimento(prazo)),
            ui::mtInformation);

    if (sub.plano_contas_unificado == 1) {
        // Reads the configuration for the account on this line, as the last one read may belong to
        // another account. The object count in l was taken before this call, so it is copied again
        // before the rule runs.
        sub.verifica_conta_contabil(l.empenho);
        l.objetosConfigurados = sub.objetosConfigurados();
        if (const auto r = titulos::recusaContaContabil(l))
            recusa(r->mensagem, r->tipo);
        // An account without cost centres keeps no object on the line. When no ledger account was
        // found the object is left as it is.
        if (!sub.Q_ContaContabil.IsEmpty()
            && sub.Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0)
            campo(DataSet, "CODIGO_OBJETO_CUSTO").Clear();
    }

    // The lock by the note covers where the cost goes, so changing only the value, history or
    // observation passes. This comes after the block above because clearing the object there also
    // counts as a change of destination.
    const bool destinoMudou = DataSet.State() == db::DataSetState::Insert
        || campo(DataSet, "CODIGO_EMPENHO").Value() != campo(DataSet, "CODIGO_EMPENHO").OldValue()
        || campo(DataSet, "CODIGO_OBJETO_CUSTO").Value() != campo(DataSet, "CODIGO_OBJETO_CUSTO").OldValue();
    if (destinoMudou && rateioDaNota())
        recusa(titulos::mensagemRateioDaNota(), ui::mtError);

    // The user types the history's code, but only ID_HISTORICO is written to the table. A blank
    // code stores null, which removes a history chosen earlier.
    const QString historico = texto(DataSet, "CODIGO_HISTORICO");
    campo(DataSet, "ID_HISTORICO")
        .SetValue(historico.isEmpty() ? QVariant()
                                      : BuscaValorCampo(QStringLiteral("NORVA_FIS.HISTORICO"),
                                          QStringLiteral("ID_HISTORICO"), QStringLiteral("CODIGO_HISTORICO"),
                                          QString(), campo(DataSet, "CODIGO_HISTORICO").Value()));
}

// Unlike a post, which is let through when account and object are unchanged, a delete is refused
// whenever the note locks the distribution.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(db::Dataset&)
{
    if (rateioDaNota())
        recusa(titulos::mensagemRateioDaNota(), ui::mtError);
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterPost(db::Dataset&)
{
    // The list holds at least the line just posted, so the regeneration goes ahead only if the
    // title is being edited with a changed value.
    GeraCustoTituloPagar();
}

// Has the database package rebuild the lines of a title that came from an entry note. It returns
// without touching anything unless the title has a note, its list is empty or its value was
// changed, and it was issued on or after the configured start date. On failure it throws Abort,
// which stops the caller too.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    // Focus leaves DBEdit7 before the title's value is examined, so that an amount still being
    // typed there can reach the field first.
    if (DBEdit7.Focused() && dbMultaPerc.CanFocus())
        dbMultaPerc.SetFocus();
    const QVariant nota = valorTitulo("SEQUENCIAL_NOTA_ENTRADA");
    if (nota.isNull() || nota.toDouble() == 0)
        return;
    db::Query& t = titulo();
    if (!(Q_Custo_Titulo_Pagar.IsEmpty() || (emEdicao() && valorAlterado())))
        return;
    const auto inicio = data(BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")));
    const auto emissao = data(valorTitulo("DATA_EMISSAO"));
    // Either date missing means no regeneration. A title issued on the start day itself qualifies.
    if (!inicio || !emissao || *inicio > *emissao)
        return;
    const double chave = valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble();
    // The title's save and the rebuilt lines commit together: a failure of either leaves both.
    db::Transaction transacao(t.database());
    // Remembered now because Post ends the editing state, and the steps after the commit depend on
    // it.
    const bool editando = t.State() == db::DataSetState::Edit;
    try {
        if (editando) {
            // Sends the edited title to the database inside the transaction, so the package called
            // next works with the new value. CommitUpdates waits until after the commit, which
            // keeps the change pending in the cache if anything fails.
            t.Post();
            t.ApplyUpdates();
        }
        auto gera = NovaQuery(
            { "BEGIN /*PRG #4044*/",
                "  NORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,",
                "    :SEQUENCIAL_TITULO_PAGAR, :DATA_VENCIMENTO);", "END;" },
            { { "SEQUENCIAL_NOTA_ENTRADA", nota.toDouble() }, { "SEQUENCIAL_TITULO_PAGAR", chave },
                { "DATA_VENCIMENTO", data(valorTitulo("DATA_VENCIMENTO")).value_or(QDate()) } });
        gera->ExecSQL();
        transacao.commit();
    } catch (const std::exception& erro) {
        // The rollback comes before the message so the transaction is not held open while the
        // dialog waits. The title goes back to editing so the user can correct it and try again.
        transacao.rollback();
        if (!emEdicao())
            t.Edit();
        ui::MessageDlg(QStringLiteral("Erro ao atualizar a Distribuição Financeira. (")
                + QString::fromUtf8(erro.what()) + QStringLiteral(")"),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    if (editando) {
        t.CommitUpdates();
        t.Edit();
    }
    // The package wrote the lines directly in the database, so the list and total must be read
    // again to show them.
    reabreCustos(chave);
}

// Lets the title through when the form is not active, the value is zero or its species does not
// demand a distribution. Otherwise the stored lines are compared with the title's value.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio()
{
    const text::Decimal valor = campo(titulo(), "VALOR").AsDecimal();
    if (!AtivaOuDesativa || valor == text::Decimal())
        return;
    if (BuscaValorCampo(QStringLiteral("NORVA_FIN.ESPECIE_TITULO"),
            QStringLiteral("OBRIGATORIO_RATEIO_CUSTO_PAGAR"), QStringLiteral("CODIGO_ESPECIE"), QString(),
            valorTitulo("CODIGO_ESPECIE"))
            .toInt()
        != 1)
        return;
    // Summed from the table instead of the list on screen; NVL makes a title with no lines count
    // as 0 rather than null.
    auto soma
        = NovaQuery({ "SELECT /*PRG #4044*/ NVL(SUM(C.VALOR), 0) VALOR FROM NORVA_FIN.CUSTO_TITULO_PAGAR C",
                        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" },
            { { "SEQUENCIAL_TITULO_PAGAR", valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble() } });
    soma->Open();
    const text::Decimal linhas = soma->IsEmpty() ? text::Decimal() : soma->Fields(0)->AsDecimal();
    if (const auto motivo = titulos::recusaRateio(valor, linhas)) {
        // b_parcelaClick takes a nonzero v_new_sequencial as the title to open next, so a refusal
        // resets it. The title returns to editing before recusa throws.
        F_GerarParcelasContasPagar->v_new_sequencial = 0;
        if (!emEdicao())
            titulo().Edit();
        recusa(*motivo, ui::mtError);
    }
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(ui::Component*)
{
    if (DBEdit7.Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Valor deve ser digitado !"), ui::mtError, ui::mbOK);
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        return;
    }
    // Comes before the save and the dialog, so a title from a note has its lines rebuilt for the
    // current value first; a failure there aborts the whole click.
    GeraCustoTituloPagar();
    db::Query& t = titulo();
    // Only an open title still being edited is saved, so the dialog works from stored data.
    if (AtivaOuDesativa && valorTitulo("DATA_BAIXA").isNull() && emEdicao())
        gravaTitulo();
    TF_GerarParcelasContasPagar& dialogo = *F_GerarParcelasContasPagar;
    const text::Decimal valor = campo(t, "VALOR").AsDecimal();
    dialogo.contrato = m_lista.v_CadastroContrato;
    dialogo.Label7.SetCaption(valor.format(QString::fromLatin1(kFormatoValor)));
    dialogo.cxDateEdit1.SetDate(data(valorTitulo("DATA_VENCIMENTO_ORIGINAL")).value_or(QDate()));
    if (dialogo.contrato) {
        dialogo.v_ValorContrato = m_lista.v_ValorContrato;
        dialogo.DBText1.SetCaption(valor.format(QString::fromLatin1(kFormatoValor)));
        const double v = valor.toDouble();
        // The contract's value divided by the title's: 12000 over 1000 proposes 12. A title value
        // of 0 leaves the box blank instead of dividing by zero. QString::number keeps six
        // significant digits, so 10000 over 3000 appears as 3.33333.
        dialogo.Edit1.SetText(v != 0 ? QString::number(dialogo.v_ValorContrato / v) : QString());
        dialogo.AdrockRadioGroup1.SetItemIndex(0);
    } else {
        dialogo.Edit1.SetText(QStringLiteral("1"));
        dialogo.AdrockRadioGroup1.SetItemIndex(2);
    }
    dialogo.ShowModal();
    // For a contract the form closes here, so the title is not reloaded and gerou_parcela is not
    // set.
    if (dialogo.contrato) {
        Close();
        return;
    }
    // Taken before the title is cancelled and closed, since the fallback is the key of its current
    // row.
    const double chave = dialogo.v_new_sequencial != 0 ? dialogo.v_new_sequencial
                                                       : valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble();
    if (emEdicao())
        t.Cancel();
    t.Close();
    // The text is replaced before the parameters are bound, because they belong to the statement
    // in place when it opens.
    if (!m_lista.SQL_INICIAL_Filtro.isEmpty())
        t.SQL().SetText(m_lista.SQL_INICIAL_Filtro);
    t.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
    t.ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario());
    t.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
    for (const char* p : { "ABERTO", "LIQUIDADO", "VENCIDO" })
        t.ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
    t.Open();
    if (!t.IsEmpty())
        t.Edit();
    // Follows the title's reopening because the total binds the key of the row now current.
    reabreCustos(chave);
    PageControl1.SetActivePage(&TabSheet1);
    if (DBDateEdit3.Enabled() && DBDateEdit3.CanFocus())
        DBDateEdit3.SetFocus();
    gerou_parcela = 1;
}
