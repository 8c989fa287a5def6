/*
 * Edits one line of the invoice's financial distribution: a value and its commitment, cost object
 * and account. The controls are bound to the row held by the detail form, and leaving a code field
 * checks the code in the database and fills in its description. Choices cascade: the commitment
 * brings the account, and in the separate mode the cost object does so too. The setting
 * plano_contas_unificado picks the mode, and the first FormShow must run before the exit handlers
 * act. A refused code ends in an Abort that stops the rest of the operation.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/DistribuicaoCustoNota.h"
#include "purchase/invoices/subforms/GradeNota.h"

namespace {

// DBEdit2 holds an account in the unified mode and a commitment in the separate one, so its
// refusal has two texts, this one and the next.
constexpr QStringView kContaNaoCadastrada
    = u"Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
      u"visível "
      u"para o módulo financeiro! Verifique o cadastro de Conta Contábil!";
constexpr QStringView kEmpenhoNaoPermitido
    = u"Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo "
      u"ou "
      u"não ser um empenho financeiro! Verifique no cadastro de empenho!";
constexpr QStringView kObjetoNaoPermitido = u"Objeto Custo não cadastrado ou não permitido para o usuário!";
constexpr QStringView kObjetoInativo = u"Objeto de Custo não esta Ativo!!";
constexpr QStringView kContaInativa = u"Conta contábil não cadastrada ou inativa!";
constexpr QStringView kSemSaldo = u"Não há mais Saldo a ser Distribuído!!!";

// Does not return: the Abort leaves the calling handler too, so callers can read the query's first
// row straight after their empty test without an else. Focus is moved before the throw, since
// nothing after it would run.
[[noreturn]] void recusa(QStringView mensagem, ui::Control& foco)
{
    ui::MessageDlg(mensagem.toString(), ui::mtWarning, ui::mbOK);
    if (foco.CanFocus())
        foco.SetFocus();
    throw ui::Abort();
}

// A field the dataset lacks reads as empty text, the same as a blank value, so callers need only
// test for empty.
QString texto(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// A missing field, a null and a real zero all give 0. Callers therefore treat 0 as "no code" or
// "no", and cannot tell the three apart.
double numero(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Unlike the two readers above, this one uses the field without testing it, so the name must exist
// in the dataset.
void grava(db::Dataset& d, const char* campo, const QVariant& valor)
{
    d.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

// In these three situations verifica_conta_contabil writes nothing to the row and FormShow does
// not enable the panels. FormShow disables them for F alone.
bool situacaoFinal(const QString& s)
{
    return s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("R");
}

// Binds only the parameters that the query's text names. The texts change with the mode, so one
// generous map can serve them all and its surplus entries are skipped. A parameter that the map
// lacks keeps whatever value it had.
void vincula(db::Query& q, const QVariantMap& parametros)
{
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        if (q.Params().FindParam(it.key()))
            q.ParamByName(it.key())->SetValue(it.value());
}

} // namespace

// The detail form is kept by reference, and its datasets are used throughout, so it must outlive
// this form.
TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(
    ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Novo"))
    , m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Custo_Novo"));
    SetCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    SetWidth(540);
    SetHeight(260);
    montaTela();
    montaConsultas();
    using Self = TF_Nota_Entrada_Detalhe_Custo_Novo;
    OnShow = ui::bind(this, &Self::FormShow);
    B_Novo.OnClick = ui::bind(this, &Self::B_NovoClick);
    b_empenho.OnClick = ui::bind(this, &Self::b_empenhoClick);
    b_ObjetoCusto.OnClick = ui::bind(this, &Self::b_ObjetoCustoClick);
    b_ContaContabil.OnClick = ui::bind(this, &Self::b_ContaContabilClick);
    DBEdit2.OnEnter = ui::bind(this, &Self::DBEdit2Enter);
    DBEdit2.OnExit = ui::bind(this, &Self::DBEdit2Exit);
    DBEdit1.OnExit = ui::bind(this, &Self::DBEdit1Exit);
    DBEdit3.OnExit = ui::bind(this, &Self::DBEdit3Exit);
    // One handler serves the three code fields; it finds the matching search button from the
    // sender.
    for (ui::DBEdit* e : { &DBEdit2, &DBEdit1, &DBEdit3 })
        e->OnKeyDown = ui::bind(this, &Self::EditKeyDown);
    FirstTabField = &DBEdit4;
    DoCreate();
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::montaTela()
{
    Panel2.SetAlign(ui::alTop);
    Panel2.SetHeight(48);
    Label4.SetCaption(QStringLiteral("Valor"));
    Label5.SetCaption(QStringLiteral("Distribuído R$ "));
    Label6.SetCaption(QStringLiteral("A Distribuir R$ "));
    DBText4.Font().SetColor(ui::clNavy);
    DBText5.Font().SetColor(ui::clRed);
    Label4.SetBounds(8, 4, 60, 13);
    DBEdit4.SetBounds(8, 20, 110, 21);
    Label5.SetBounds(140, 4, 100, 13);
    DBText4.SetBounds(140, 22, 110, 13);
    Label6.SetBounds(270, 4, 100, 13);
    DBText5.SetBounds(270, 22, 110, 13);

    GroupBox1.SetCaption(QStringLiteral("Destino"));
    GroupBox1.SetAlign(ui::alClient);
    // Places one row of label, field, search button and description from its top. With topo 20 the
    // field is at 20, the label at 24 and the description at 23, which lines the text up with the
    // field. The button starts at 192, just past the field's right edge at 100 + 90 = 190.
    auto linha
        = [](ui::Control& rotulo, ui::Control& edit, ui::Control& botao, ui::Control& descricao, int topo) {
              rotulo.SetBounds(8, topo + 4, 90, 13);
              edit.SetBounds(100, topo, 90, 21);
              botao.SetBounds(192, topo, 22, 22);
              descricao.SetBounds(218, topo + 3, 290, 13);
          };
    linha(Label2, DBEdit2, b_empenho, DBText2, 20);
    linha(Label1, DBEdit1, b_ObjetoCusto, DBText1, 48);
    // The account row has a panel of its own so that FormShow can hide it whole. Its top is
    // counted from that panel: 74 + 4 gives 78, which is 30 below the cost object's row at 48.
    Panel1.SetBounds(2, 74, 520, 30);
    linha(Label3, DBEdit3, b_ContaContabil, DBText3, 4);
    Label2.SetCaption(QStringLiteral("Empenho"));
    Label1.SetCaption(QStringLiteral("Objeto Custo"));
    Label3.SetCaption(QStringLiteral("Conta Contábil"));
    for (ui::SpeedButton* b : { &b_empenho, &b_ObjetoCusto, &b_ContaContabil })
        nota_entrada::botao(*b, QString(), "pesquisa");

    // Codes and descriptions share one data source, so a value the handlers write to the row
    // appears in the controls without being copied to them.
    db::DataSource* linhas = &m_detalhe.Financeiro.DS_DistribuicaoCusto;
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &DBEdit2, "CODIGO_EMPENHO" }, { &DBText2, "DESCRICAO_EMPENHO" },
              { &DBEdit1, "CODIGO_OBJETO_CUSTO" }, { &DBText1, "DESCRICAO_OBJETO_CUSTO" },
              { &DBEdit3, "CONTA" }, { &DBText3, "DESCRICAO_CONTA_CONTABIL" }, { &DBEdit4, "VALOR" } };
    for (const auto& [controle, campo] : campos) {
        controle->SetDataSource(linhas);
        controle->SetDataField(QString::fromLatin1(campo));
    }
    // These two totals come from a separate query over the distribution, not from the row being
    // edited; B_NovoClick reopens it after saving.
    DBText4.SetDataSource(&m_detalhe.Financeiro.DS_Total_Custo);
    DBText4.SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
    DBText5.SetDataSource(&m_detalhe.Financeiro.DS_Total_Custo);
    DBText5.SetDataField(QStringLiteral("A_DISTRIBUIR"));
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::montaConsultas()
{
    // Finds the account whose number equals the commitment's code, for the unified mode. The
    // DECODE gives a cost object only when exactly one is linked: a single link to 12 gives 12,
    // while none or three give null. The outer join on OBJETO_CUSTO keeps the account's row in
    // those null cases; without it such an account would look as if it did not exist.
    Q_ContaContabil.SQL().Assign({ QStringLiteral("SELECT /*PRG# 7093*/ X.*, O.DESCRICAO"),
        QStringLiteral(
            "  FROM (SELECT E.CODIGO_EMPENHO, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"),
        QStringLiteral("               (SELECT COUNT(*) FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
        QStringLiteral("                 WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) "
                       "POSSUI_OBJETO_CUSTO,"),
        QStringLiteral("               (SELECT DECODE(COUNT(*), 1, MIN(CO.CODIGO_OBJETO_CUSTO))"),
        QStringLiteral("                  FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
        QStringLiteral("                 WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) "
                       "CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("               CC.CODIGO_CONTA_CONTABIL, CC.CONTA"),
        QStringLiteral("          FROM NORVA_GER.EMPENHO E, NORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("         WHERE CC.CONTA = E.CODIGO_EMPENHO"),
        QStringLiteral("           AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
        QStringLiteral("           AND ") + EmpresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA"))
            + QStringLiteral(") X,"),
        QStringLiteral("       NORVA_GER.OBJETO_CUSTO O"),
        QStringLiteral(" WHERE O.CODIGO_OBJETO_CUSTO(+) = X.CODIGO_OBJETO_CUSTO") });

    // The account the commitment names; when it names none, the accounts of its cost object for the
    // company; and the account whose number is the commitment's code.
    const QStringList uniao { QStringLiteral(
                                  "  FROM (SELECT CC.CONTA, CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO"),
        QStringLiteral("          FROM NORVA_GER.EMPENHO E, NORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("         WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
        QStringLiteral("           AND CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL"),
        QStringLiteral("        UNION"),
        QStringLiteral("        SELECT CC.CONTA, CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO"),
        QStringLiteral(
            "          FROM NORVA_GER.EMPENHO E, NORVA_GER.EMPENHO_CONTA EC, NORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("         WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
        QStringLiteral("           AND E.CODIGO_CONTA_CONTABIL IS NULL"),
        QStringLiteral("           AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO"),
        QStringLiteral("           AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("           AND EC.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"),
        QStringLiteral("           AND CC.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL"),
        QStringLiteral("        UNION"),
        QStringLiteral("        SELECT CC.CONTA, CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO"),
        QStringLiteral("          FROM NORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("         WHERE CC.CONTA = TO_CHAR(:CODIGO_EMPENHO)) X") };
    // The plain text is also kept in a member because consultaConta replaces the query's SQL and
    // has to be able to put it back.
    v_ConsultaConta = QStringList {
        QStringLiteral("SELECT /*PRG# 7093*/ DISTINCT X.CONTA, X.CODIGO_CONTA_CONTABIL, X.DESCRICAO")
    } + uniao;
    Q_ConsultaConta.SQL().Assign(v_ConsultaConta);
    // The same union, filtered by what the package function returns for the invoice. The
    // parentheses tie each restriction to its own result: with 1 only the first arm can match,
    // with 2 only the second, and with any other result the query returns no account.
    QStringList referenciada { QStringLiteral(
        "SELECT /*PRG# 7093*/ DISTINCT X.CONTA, X.CODIGO_CONTA_CONTABIL, X.DESCRICAO") };
    referenciada
        << uniao
        << QStringLiteral(
               " WHERE (NORVA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:SEQUENCIAL_NOTA_ENTRADA) = 1")
        << RestricaoReferencia(1, QStringLiteral("X")) << QStringLiteral("       ) OR (")
        << QStringLiteral(
               "       NORVA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:SEQUENCIAL_NOTA_ENTRADA) = 2")
        << RestricaoReferencia(2, QStringLiteral("X")) << QStringLiteral("       )");
    Q_ConsultaContaReferenciada.SQL().Assign(referenciada);
}

// The row belongs to the detail form's dataset, so what is written through this reference is seen
// there at once. The method is const only with regard to this form.
db::Dataset& TF_Nota_Entrada_Detalhe_Custo_Novo::linha() const
{
    return m_detalhe.Financeiro.Q_DistribuicaoCusto;
}

double TF_Nota_Entrada_Detalhe_Custo_Novo::codigoEmpenho() const
{
    return numero(linha(), "CODIGO_EMPENHO");
}

QString TF_Nota_Entrada_Detalhe_Custo_Novo::situacaoNota() const
{
    return m_detalhe.situacao();
}

double TF_Nota_Entrada_Detalhe_Custo_Novo::empresa() const
{
    return m_detalhe.numeroNota("CODIGO_EMPRESA");
}

double TF_Nota_Entrada_Detalhe_Custo_Novo::chaveNota() const
{
    return m_detalhe.chaveNota();
}

// Gives 0 while the check query is closed or empty, so RestricaoReferencia can be called without
// testing the query first.
int TF_Nota_Entrada_Detalhe_Custo_Novo::referenciada() const
{
    const db::Query& q = m_detalhe.Q_VerificaNotasReferenciadas;
    return q.Active() && !q.IsEmpty() ? static_cast<int>(numero(q, "REFERENCIADA")) : 0;
}

// The two values that nearly every query here may name; callers add the codes of the current row
// to the returned map.
QVariantMap TF_Nota_Entrada_Detalhe_Custo_Novo::parametrosNota() const
{
    return { { QStringLiteral("CODIGO_EMPRESA"), empresa() },
        { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chaveNota() } };
}

// Runs on each showing and again from B_NovoClick for every new line, so it has to reset what the
// previous row left behind.
void TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit4;
    // Equal values mean "not changed yet". A saved row with commitment 300 starts with 300 in
    // both, so the check below does not overwrite its account and cost object.
    new_conta = old_conta = codigoEmpenho();
    const QString sit = situacaoNota();
    // Enabling comes first because an earlier showing for an invoice in situation F may have left
    // the panels disabled.
    if (!situacaoFinal(sit)) {
        HabilitaControles(&Panel2, true);
        HabilitaControles(&GroupBox1, true);
    }
    // Only on the first showing. Until the flag is set, the exit handlers return at once, so focus
    // changes before that do not trigger lookups or warnings.
    if (!vchecaFormShow) {
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        vchecaFormShow = true;
    }
    TF_DetailGrid2::FormShow(Sender);
    // An empty or non-numeric setting converts to 0, which is the separate mode.
    plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // For a saved row this sets whether the cost object may be edited. A new row has no commitment
    // yet, and gets the same check when the field is left.
    if (linha().State() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(codigoEmpenho());
    Label2.SetCaption(unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Panel1.SetVisible(!unificado());
    // The lock comes last so that it overrides the enabling done above.
    const bool fechada = sit == QLatin1String("F");
    if (fechada) {
        HabilitaControles(&Panel2, false);
        HabilitaControles(&GroupBox1, false);
    }
    B_Novo.SetEnabled(!fechada);
    B_Grava.SetEnabled(!fechada);
    Novo1.SetEnabled(!fechada);
    Grava1.SetEnabled(!fechada);
}

// Applies the rules of the unified plan to the row: reloads the account for the code, then decides
// whether the cost object is filled in, left to the user or cleared. The query stays open
// afterwards, because restringePelaConta and the cost object lookups read it.
void TF_Nota_Entrada_Detalhe_Custo_Novo::verifica_conta_contabil(double codigo)
{
    Q_ContaContabil.Close();
    vincula(Q_ContaContabil,
        { { QStringLiteral("CODIGO_EMPENHO"), codigo }, { QStringLiteral("CODIGO_EMPRESA"), empresa() } });
    Q_ContaContabil.Open();
    // Returns only after the query is open, so a finished invoice still has its account data for
    // the lookups but its row is not touched.
    if (situacaoFinal(situacaoNota()))
        return;
    db::Dataset& r = linha();
    // Values are rewritten only on a new row or after a real change. Entering the field with 300
    // and leaving with 300 keeps the saved cost object; leaving with 310 replaces it.
    const bool permitido = r.State() == db::DataSetState::Insert
        || (r.State() == db::DataSetState::Edit && new_conta != old_conta);
    // In the unified plan the commitment's code is also the account number, as the join in
    // Q_ContaContabil shows.
    if (permitido)
        grava(r, "CONTA", texto(r, "CODIGO_EMPENHO"));
    // With no account found both figures are 0, which leads to the last case below: cost object
    // cleared and locked.
    const bool temConta = !Q_ContaContabil.IsEmpty();
    const double centroCusto = temConta ? numero(Q_ContaContabil, "POSSUI_CENTRO_CUSTO") : 0;
    const double objetos = temConta ? numero(Q_ContaContabil, "POSSUI_OBJETO_CUSTO") : 0;
    // Disabling the button also stops F3, since EditKeyDown clicks only an enabled button.
    auto livre = [this](bool sim) {
        b_ObjetoCusto.SetEnabled(sim);
        DBEdit1.SetReadOnly(!sim);
    };
    // Three cases by cost centre flag and number of linked cost objects. With 1 and 1 there is
    // nothing to choose, so the single one is filled in and locked. With 1 and 0, or 1 and 3, the
    // user chooses. With flag 0 the account takes no cost object.
    if (centroCusto == 1 && objetos == 1) {
        if (permitido) {
            grava(
                r, "CODIGO_OBJETO_CUSTO", Q_ContaContabil.FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO")));
            grava(r, "DESCRICAO_OBJETO_CUSTO", Q_ContaContabil.FieldValues(QStringLiteral("DESCRICAO")));
        }
        livre(false);
    } else if (centroCusto != 0) {
        livre(true);
    } else {
        if (permitido) {
            r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
            r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        }
        livre(false);
    }
}

// Serves both the search dialog and the check in DBEdit2Exit. Two things must hold in either mode:
// the description is the first column and the code the second, and the text ends inside the WHERE
// clause so that one more condition can be appended.
QStringList TF_Nota_Entrada_Detalhe_Custo_Novo::sqlEmpenhos() const
{
    if (unificado()) {
        QStringList sql { QStringLiteral("SELECT /*PRG# 7093*/ DISTINCT P.DESCRICAO \"Descrição\", "
                                         "P.CODIGO_EMPENHO \"Conta Contábil\""),
            QStringLiteral("  FROM NORVA_GER.EMPENHO P, NORVA_GER.GRUPO_EMPENHO G"),
            QStringLiteral(" WHERE G.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"),
            QStringLiteral("   AND G.TIPO IN ('D', 'I')"), QStringLiteral("   AND P.ATIVO = 1"),
            QStringLiteral("   AND P.TIPO_EMPENHO_FINANCEIRO = 1"),
            QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_FIS.CONTA_CONTABIL CC"),
            QStringLiteral("                WHERE CC.CONTA = P.CODIGO_EMPENHO"),
            QStringLiteral("                  AND ") + EmpresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")),
            QStringLiteral("                  AND "
                           "NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") };
        // The restriction is about the account alias CC, so it has to go in before the parenthesis
        // that closes the EXISTS.
        sql << RestricaoReferencia(referenciada(), QStringLiteral("CC"))
            << QStringLiteral("               )");
        return sql;
    }
    // The separate mode offers commitments through the cost objects granted to the logged-in
    // database user. A commitment reached through several of them would repeat, hence the
    // DISTINCT.
    return {
        QStringLiteral(
            "SELECT /*PRG# 7093*/ DISTINCT P.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\""),
        QStringLiteral("  FROM NORVA_GER.EMPENHO_CONTA E, NORVA_GER.EMPENHO P, NORVA_GER.GRUPO_EMPENHO G,"),
        QStringLiteral("       NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, NORVA_RH.FUNCIONARIO F"),
        QStringLiteral(" WHERE P.CODIGO_EMPENHO = E.CODIGO_EMPENHO"),
        QStringLiteral("   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND OCF.CODIGO_OBJETO_CUSTO = E.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND OCF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO"),
        QStringLiteral("   AND F.USERNAME = USER"),
        QStringLiteral("   AND G.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"),
        QStringLiteral("   AND G.TIPO IN ('D', 'I')"), QStringLiteral("   AND P.ATIVO = 1"),
        QStringLiteral("   AND P.TIPO_EMPENHO_FINANCEIRO = 1")
    };
}

// True only with two or more linked cost objects. With one, verifica_conta_contabil has already
// filled it in; with none there is no list to narrow by, and the user's own cost objects all
// remain available.
bool TF_Nota_Entrada_Detalhe_Custo_Novo::restringePelaConta() const
{
    return plano_contas_unificado == 1 && Q_ContaContabil.Active() && !Q_ContaContabil.IsEmpty()
        && numero(Q_ContaContabil, "POSSUI_OBJETO_CUSTO") > 1;
}

// The dialog passes true and hides inactive cost objects. The exit check passes false so that an
// inactive one is still found, and the ATIVO column then lets it give a different message from an
// unknown code.
QStringList TF_Nota_Entrada_Detalhe_Custo_Novo::sqlObjetosCusto(bool ativos) const
{
    QStringList sql {
        QStringLiteral(
            "SELECT /*PRG# 7093*/ O.DESCRICAO \"Descrição\", C.CODIGO_OBJETO_CUSTO \"Código\", O.ATIVO"),
        QStringLiteral(
            "  FROM NORVA_GER.OBJETO_CUSTO_FUNCIONARIO C, NORVA_GER.OBJETO_CUSTO O, NORVA_RH.FUNCIONARIO F"),
        QStringLiteral(" WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND C.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO"),
        QStringLiteral("   AND F.USERNAME = USER")
    };
    if (ativos)
        sql << QStringLiteral("   AND O.ATIVO = 1");
    // The separate mode narrows by commitment and company. The unified mode narrows by account,
    // and only when the account links several cost objects; otherwise no condition is added and
    // the account parameter is not in the text.
    if (!unificado())
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_GER.EMPENHO_CONTA EC")
            << QStringLiteral("                WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO")
            << QStringLiteral("                  AND EC.CODIGO_EMPENHO = :CODIGO_EMPENHO")
            << QStringLiteral("                  AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    else if (restringePelaConta())
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X")
            << QStringLiteral("                WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO")
            << QStringLiteral("                  AND X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)");
    return sql;
}

QVariant TF_Nota_Entrada_Detalhe_Custo_Novo::pesquisa(
    const QStringList& sql, int resultado, int campo, const QVariantMap& parametros)
{
    // The dialog keeps the values of parameters of the same name when it takes the text.
    TF_PesquisaGlobal2& p = *F_PesquisaGlobal2;
    // The dialog's query is shared, so it is closed and given this text before the values are
    // bound; vincula finds only parameters that the current text names.
    p.Query.Close();
    p.Query.SQL().Assign(sql);
    vincula(p.Query, parametros);
    return p.Open(sql.join(QLatin1Char('\n')), resultado, campo, 1, pgWordSearch);
}

// Writes a value picked in a search to the row, then runs the exit handler of its field, so a
// picked code passes the same checks and fills the same descriptions as a typed one.
void TF_Nota_Entrada_Detalhe_Custo_Novo::escolhe(const QVariant& valor, const char* campo,
    void (TF_Nota_Entrada_Detalhe_Custo_Novo::*saida)(ui::Component*))
{
    // A null means nothing was picked; the row is not even put into edit mode.
    if (valor.isNull())
        return;
    db::Dataset& r = linha();
    if (!detailgrid::EmEdicao(r))
        r.Edit();
    grava(r, campo, valor);
    (this->*saida)(this);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick(ui::Component*)
{
    // Entering the field runs DBEdit2Enter, which records the current code before the search can
    // change it.
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    QVariantMap parametros = parametrosNota();
    // The 2 names the result column, the code, and the 1 the column searched, the description, in
    // the order sqlEmpenhos selects them.
    escolhe(pesquisa(sqlEmpenhos(), 2, 1, parametros), "CODIGO_EMPENHO",
        &TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Enter(ui::Component*)
{
    // The code on entry is what DBEdit2Exit's new value is compared with to detect a change.
    old_conta = codigoEmpenho();
}

// The account of the commitment in the separate mode: narrowed for an invoice with related
// documents, the plain text otherwise.
void TF_Nota_Entrada_Detalhe_Custo_Novo::consultaConta()
{
    // Three tests, because the tab may be hidden or its query closed, and either counts as having
    // no related documents.
    const bool relacionados = m_detalhe.Relacionados.tsDocumentosRelacionados.TabVisible()
        && m_detalhe.Relacionados.q_DocumentosRelacionados.Active()
        && !m_detalhe.Relacionados.q_DocumentosRelacionados.IsEmpty();
    Q_ConsultaConta.Close();
    // The text is set on every call, since the previous row or invoice may have needed the other
    // one. It must precede the binding, which works on the parameters of the new text. Opening is
    // left to the caller.
    Q_ConsultaConta.SQL().Assign(relacionados ? Q_ConsultaContaReferenciada.SQL().List() : v_ConsultaConta);
    QVariantMap parametros = parametrosNota();
    parametros.insert(QStringLiteral("CODIGO_EMPENHO"), codigoEmpenho());
    parametros.insert(QStringLiteral("CODIGO_OBJETO_CUSTO"), numero(linha(), "CODIGO_OBJETO_CUSTO"));
    vincula(Q_ConsultaConta, parametros);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit(ui::Component*)
{
    if (!vchecaFormShow)
        return;
    // Updated before the check below, which compares it with old_conta, and before the empty test,
    // so that clearing the field also registers.
    new_conta = codigoEmpenho();
    if (DBEdit2.Text().trimmed().isEmpty())
        return;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(codigoEmpenho());
    } else {
        consultaConta();
        Q_ConsultaConta.Open();
        // When no account is found the row keeps the one it has. When one is found, the account's
        // own exit handler is called directly to check it and fill in its key and description, as
        // if it had been typed.
        if (!Q_ConsultaConta.IsEmpty()) {
            grava(linha(), "CONTA", Q_ConsultaConta.FieldValues(QStringLiteral("CONTA")));
            DBEdit3Exit(this);
        }
    }
    // Reusing the search's text with one more condition means a typed code is accepted only if the
    // search would have offered it.
    QStringList sql = sqlEmpenhos();
    sql << QStringLiteral("   AND P.CODIGO_EMPENHO = :CODIGO_EMPENHO");
    auto q = NovaQuery();
    q->SQL().Assign(sql);
    QVariantMap parametros = parametrosNota();
    parametros.insert(QStringLiteral("CODIGO_EMPENHO"), codigoEmpenho());
    vincula(*q, parametros);
    q->Open();
    if (q->IsEmpty())
        recusa(unificado() ? kContaNaoCadastrada : kEmpenhoNaoPermitido, DBEdit2);
    // Column 0 is the description in both forms of the text; its name differs from the row's
    // field, so it is read by position.
    grava(linha(), "DESCRICAO_EMPENHO", q->Fields(0)->Value());
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ObjetoCustoClick(ui::Component*)
{
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    // Must come before sqlObjetosCusto, which looks at the account query to decide whether to
    // narrow the list.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigoEmpenho());
    QVariantMap parametros = parametrosNota();
    parametros.insert(QStringLiteral("CODIGO_EMPENHO"), codigoEmpenho());
    // Without an account the text does not ask for this parameter, so leaving it out is enough.
    if (Q_ContaContabil.Active() && !Q_ContaContabil.IsEmpty())
        parametros.insert(
            QStringLiteral("CODIGO_CONTA_CONTABIL"), numero(Q_ContaContabil, "CODIGO_CONTA_CONTABIL"));
    QStringList sql = sqlObjetosCusto(true);
    escolhe(pesquisa(sql, 2, 1, parametros), "CODIGO_OBJETO_CUSTO",
        &TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit(ui::Component*)
{
    // An empty cost object is not refused here; it simply goes unchecked.
    if (!vchecaFormShow || DBEdit1.Text().trimmed().isEmpty())
        return;
    // The account is reloaded because the text built next depends on how many cost objects it
    // links. In the unified mode this can also rewrite the field on a new row, so the code is read
    // from the row only afterwards.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigoEmpenho());
    QStringList sql = sqlObjetosCusto(false);
    sql << QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO");
    auto q = NovaQuery();
    q->SQL().Assign(sql);
    QVariantMap parametros = parametrosNota();
    parametros.insert(QStringLiteral("CODIGO_EMPENHO"), codigoEmpenho());
    parametros.insert(QStringLiteral("CODIGO_OBJETO_CUSTO"), numero(linha(), "CODIGO_OBJETO_CUSTO"));
    if (Q_ContaContabil.Active() && !Q_ContaContabil.IsEmpty())
        parametros.insert(
            QStringLiteral("CODIGO_CONTA_CONTABIL"), numero(Q_ContaContabil, "CODIGO_CONTA_CONTABIL"));
    vincula(*q, parametros);
    q->Open();
    if (q->IsEmpty())
        recusa(kObjetoNaoPermitido, DBEdit1);
    // Tested only once a row is known to exist, since an empty result would also read as 0 and
    // give the wrong message.
    if (numero(*q, "ATIVO") == 0)
        recusa(kObjetoInativo, DBEdit1);
    grava(linha(), "DESCRICAO_OBJETO_CUSTO", q->Fields(0)->Value());
    // In the unified mode the account already came from the commitment, so the cost object does
    // not affect it.
    if (plano_contas_unificado != 0)
        return;
    // The account follows the cost object, through the text the commitment's exit prepared.
    Q_ConsultaConta.Close();
    // Only the values are renewed here. If consultaConta has not run yet, the text is the plain
    // one that montaConsultas assigned.
    vincula(Q_ConsultaConta,
        { { QStringLiteral("CODIGO_EMPENHO"), codigoEmpenho() },
            { QStringLiteral("CODIGO_EMPRESA"), empresa() },
            { QStringLiteral("CODIGO_OBJETO_CUSTO"), numero(linha(), "CODIGO_OBJETO_CUSTO") },
            { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chaveNota() } });
    Q_ConsultaConta.Open();
    if (!Q_ConsultaConta.IsEmpty()) {
        grava(linha(), "CONTA", Q_ConsultaConta.FieldValues(QStringLiteral("CONTA")));
        DBEdit3Exit(this);
    }
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ContaContabilClick(ui::Component*)
{
    if (DBEdit3.CanFocus())
        DBEdit3.SetFocus();
    // Offers active accounts of the company or its parent for which POSSUI_FILHOS returns 0, that
    // is, the ones with no accounts below them.
    QStringList sql { QStringLiteral(
                          "SELECT /*PRG# 7093*/ C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", "
                          "C.DESCRICAO \"Descrição\""),
        QStringLiteral("  FROM NORVA_FIS.CONTA_CONTABIL C"), QStringLiteral(" WHERE C.ATIVA = 1"),
        QStringLiteral("   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
        QStringLiteral("   AND ") + EmpresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA")) };
    // The ordering is added last because the restriction extends the WHERE clause.
    sql << RestricaoReferencia(referenciada(), QStringLiteral("C"), true)
        << QStringLiteral(" ORDER BY C.CLASSIFICACAO");
    // Here the result is column 1, the account number, and the search runs over column 3, the
    // description.
    escolhe(pesquisa(sql, 1, 3, parametrosNota()), "CONTA", &TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit(ui::Component*)
{
    // Tests the row and not the edit's text, because the commitment and cost object handlers call
    // this right after writing CONTA to the row.
    if (!vchecaFormShow || texto(linha(), "CONTA").isEmpty())
        return;
    // The account must be active, have no children and fit the company, the same base conditions
    // as in the search.
    QStringList sql { QStringLiteral("SELECT /*PRG# 7093*/ C.CODIGO_CONTA_CONTABIL, C.DESCRICAO"),
        QStringLiteral("  FROM NORVA_FIS.CONTA_CONTABIL C"), QStringLiteral(" WHERE C.CONTA = :CONTA"),
        QStringLiteral("   AND C.ATIVA = 1"),
        QStringLiteral("   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
        QStringLiteral("   AND ") + EmpresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA")) };
    auto q = NovaQuery();
    q->SQL().Assign(sql);
    vincula(*q,
        { { QStringLiteral("CONTA"), texto(linha(), "CONTA") },
            { QStringLiteral("CODIGO_EMPRESA"), empresa() } });
    q->Open();
    if (q->IsEmpty())
        recusa(kContaInativa, DBEdit3);
    // The number in CONTA is what the user sees; the key is stored beside it, taken from the same
    // query row so that the two agree.
    grava(linha(), "CODIGO_CONTA_CONTABIL", q->FieldValues(QStringLiteral("CODIGO_CONTA_CONTABIL")));
    grava(linha(), "DESCRICAO_CONTA_CONTABIL", q->FieldValues(QStringLiteral("DESCRICAO")));
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_F3)
        return;
    const std::pair<ui::Component*, ui::SpeedButton*> botoes[]
        = { { &DBEdit2, &b_empenho }, { &DBEdit1, &b_ObjetoCusto }, { &DBEdit3, &b_ContaContabil } };
    // The cost object's button is disabled when the account dictates the value, and then F3 does
    // nothing in that field.
    for (const auto& [edit, botao] : botoes)
        if (edit == Sender && botao->Enabled())
            botao->Click();
}

// Saves the current line and starts another only while some balance remains. Saving comes first
// and the totals are reopened next, so that the balance includes this line: with 100 to distribute
// and 60 already saved, a line of 40 leaves nothing and the next one is refused.
void TF_Nota_Entrada_Detalhe_Custo_Novo::B_NovoClick(ui::Component* Sender)
{
    Grava();
    m_detalhe.Financeiro.abreTotalCusto();
    if (m_detalhe.Financeiro.Saldo().Esgotado()) {
        ui::MessageDlg(kSemSaldo.toString(), ui::mtWarning, ui::mbOK);
        // Aborting before Novo keeps a blank line from being added when nothing is left to
        // distribute.
        throw ui::Abort();
    }
    Novo();
    // Runs FormShow for the new row, which resets the old and new codes and sets the enabled state
    // again.
    if (OnShow)
        OnShow(Sender);
}
