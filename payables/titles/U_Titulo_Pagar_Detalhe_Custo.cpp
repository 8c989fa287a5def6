/*
 * Edits one line of a title's cost distribution: the value, the cost object, the commitment (or
 * the ledger account, when the chart of accounts is unified), a note and an accounting history.
 * The row belongs to the title detail form, and this form binds its controls to that form's data
 * sources. A code reaches the row by typing or through a search button, and both ways end in the
 * same exit handler, which checks cost objects and commitments and fills in the description. In
 * unified mode the account query has to be open for the current commitment before the cost object
 * look-up is built, since its result decides how far that look-up is restricted.
 */
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DialogosGlobais.h"
#include "payables/titles/ChecagemCustoTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

constexpr int kIniciado = 1;

// A field the dataset lacks and one holding just blanks both come back as empty text, so callers
// need a single isEmpty() test for "not filled in".
QString texto(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// Shows the message, puts the focus back on the offending control if it can take it, and leaves by
// exception. The caller's remaining steps, such as writing a description for a refused code, are
// therefore skipped.
[[noreturn]] void recusa(const QString& mensagem, ui::Control& foco)
{
    ui::MessageDlg(mensagem, ui::mtWarning, ui::mbOK);
    if (foco.CanFocus())
        foco.SetFocus();
    throw ui::Abort();
}

} // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(
    ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"))
    , m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    SetCaption(QStringLiteral("Distribuição Financeira"));
    SetBounds(0, 0, 600, 330);
    montaTela();
    // Finds the ledger account whose number equals the commitment code as text: commitment 3105
    // matches CONTA '3105'. The DECODE yields a cost object code when exactly one is linked to the
    // account, and null for none or several. The outer join to OBJETO_CUSTO then keeps the
    // account's row, with an empty description, in those null cases.
    Q_ContaContabil.SQL().Assign({ QStringLiteral("SELECT /*PRG #4046*/ X.*, O.DESCRICAO"),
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
        QStringLiteral("         WHERE CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"),
        QStringLiteral("           AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
        QStringLiteral("           AND ") + titulos::empresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA"))
            + QStringLiteral(") X,"),
        QStringLiteral("       NORVA_GER.OBJETO_CUSTO O"),
        QStringLiteral(" WHERE O.CODIGO_OBJETO_CUSTO(+) = X.CODIGO_OBJETO_CUSTO") });
    using Self = TF_Titulo_Pagar_Detalhe_Custo;
    OnShow = ui::bind(this, &Self::FormShow);
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    B_Grava.OnClick = ui::bind(this, &Self::B_GravaClick);
    DBEdit2.OnExit = ui::bind(this, &Self::DBEdit2Exit);
    DBEdit3.OnExit = ui::bind(this, &Self::DBEdit3Exit);
    DBEdit4.OnExit = ui::bind(this, &Self::DBEdit4Exit);
    b_objeto.OnClick = ui::bind(this, &Self::b_objetoClick);
    b_empenho.OnClick = ui::bind(this, &Self::b_empenhoClick);
    btn_historico.OnClick = ui::bind(this, &Self::btn_historicoClick);
    for (ui::DBEdit* e : { &DBEdit2, &DBEdit3, &DBEdit4 })
        e->OnKeyDown = ui::bind(this, &Self::EditKeyDown);
    FirstTabField = &DBEdit1;
    DoCreate();
}

void TF_Titulo_Pagar_Detalhe_Custo::montaTela()
{
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(48);
    Label1.SetCaption(QStringLiteral("Valor"));
    Label1.SetBounds(8, 4, 100, 15);
    DBEdit1.SetBounds(8, 20, 120, 21);
    Label5.SetCaption(QStringLiteral("Distribuído"));
    Label5.SetBounds(150, 4, 120, 15);
    DBText5.SetBounds(150, 22, 140, 17);
    DBText5.Font().SetColor(ui::clNavy);
    Label6.SetCaption(QStringLiteral("A Distribuir"));
    Label6.SetBounds(310, 4, 120, 15);
    L_A_Distribuir.SetBounds(310, 22, 140, 17);
    L_A_Distribuir.Font().SetColor(ui::clRed);

    GroupBox1.SetCaption(QStringLiteral("Destino"));
    GroupBox1.SetAlign(ui::alClient);
    // Lays out one code row: label, edit, search button and description. The label and description
    // sit 3 pixels below the edit's top to line up with its text, so a row at 48 puts them at 51.
    // It is used again for the history row in the bottom panel.
    const auto linhaDestino = [](ui::Label& rotulo, ui::DBEdit& edit, ui::SpeedButton& botao,
                                  ui::DBText& descricao, const QString& caption, int topo) {
        rotulo.SetCaption(caption);
        rotulo.SetBounds(8, topo + 3, 96, 15);
        edit.SetBounds(106, topo, 90, 21);
        botao.SetCaption(QStringLiteral("..."));
        botao.SetBounds(198, topo, 23, 22);
        descricao.SetBounds(226, topo + 3, 340, 17);
    };
    linhaDestino(Label2, DBEdit2, b_objeto, DBText1, QStringLiteral("Objeto Custo"), 20);
    linhaDestino(Label3, DBEdit3, b_empenho, DBText2, QStringLiteral("Empenho"), 48);
    L_Conta_Contabil.SetBounds(106, 74, 460, 17);
    Label4.SetCaption(QStringLiteral("Observação"));
    Label4.SetBounds(8, 96, 96, 15);
    DBMemo1.SetBounds(106, 96, 460, 60);
    DBMemo1.SetMaxLength(500);

    Panelhistorico.SetAlign(ui::alBottom);
    Panelhistorico.SetHeight(34);
    linhaDestino(Label7, DBEdit4, btn_historico, DBText4, QStringLiteral("Histórico Contábil"), 6);

    // The bindings go to the detail form's data source, so what is typed here lands in the row
    // that its distribution grid works on.
    db::DataSource* fonte = &m_detalhe.DS_Custo_Titulo_Pagar;
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEdit1, "VALOR" },
        { &DBEdit2, "CODIGO_OBJETO_CUSTO" }, { &DBText1, "DESCRICAO_OBJETO_CUSTO" },
        { &DBEdit3, "CODIGO_EMPENHO" }, { &DBText2, "DESCRICAO_EMPENHO" }, { &DBMemo1, "OBSERVACAO" },
        { &DBEdit4, "CODIGO_HISTORICO" }, { &DBText4, "DESCRICAO_HISTORICO" } };
    for (const auto& [controle, campo] : campos) {
        controle->SetDataSource(fonte);
        controle->SetDataField(QString::fromLatin1(campo));
    }
    // The distributed total comes from a separate query, so it does not follow edits to the row.
    // FormClose has it reopened.
    DBText5.SetDataSource(&m_detalhe.DS_Total_Custo);
    DBText5.SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
}

// The row is owned by the detail form. A change of its state or position made here is seen there
// at once.
db::Dataset& TF_Titulo_Pagar_Detalhe_Custo::linha() const
{
    return m_detalhe.Q_Custo_Titulo_Pagar;
}

double TF_Titulo_Pagar_Detalhe_Custo::empresa() const
{
    return m_detalhe.valorTitulo("CODIGO_EMPRESA").toDouble();
}

// Gives the number of cost objects linked to the account last looked up. A closed query and a
// commitment without an account both count as 0, which sqlObjetos takes as "no restriction by
// account".
int TF_Titulo_Pagar_Detalhe_Custo::objetosConfigurados() const
{
    if (!Q_ContaContabil.Active() || Q_ContaContabil.IsEmpty())
        return 0;
    return Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
}

// Brings buttons, labels and look-up state into line with the current row each time the form is
// shown. The closed invoice test comes last because its disabling has to win over the enabling
// done earlier.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit1;
    TF_DetailGridBase::FormShow(Sender);
    B_Grava.SetEnabled(true);
    B_Novo.SetEnabled(true);
    plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // Drops the account found for an earlier row, so that objetosConfigurados returns 0 until this
    // row's commitment is looked up.
    Q_ContaContabil.Close();
    db::Dataset& l = linha();
    const bool destinoLivre = texto(l, "ORIGEM") != QLatin1String("A");
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit2, &DBEdit3, &b_objeto, &b_empenho })
        c->SetEnabled(destinoLivre);
    // A new row has no commitment to resolve yet, so the posting account is just blanked.
    if (l.State() == db::DataSetState::Insert)
        L_Conta_Contabil.SetCaption(QString());
    else
        contaDePostagem();
    // Limited to a row already in edit, because verifica_conta_contabil puts the row into edit
    // when it is not. Without the state test, merely showing a row being browsed would start a
    // change.
    if (l.State() == db::DataSetState::Edit && unificado() && !texto(l, "CODIGO_EMPENHO").isEmpty())
        verifica_conta_contabil(l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    // In unified mode the commitment code is itself the account number, so the field is labelled
    // as an account and the separate line with the posting account is hidden.
    Label3.SetCaption(unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil.SetVisible(!unificado());
    Panelhistorico.SetVisible(
        BuscaValorCampo(QStringLiteral("NORVA_FIS.PARAMETRO_CONTABIL"), QStringLiteral("VALOR_N"),
            QStringLiteral("NOME"), QString(), QStringLiteral("p$_visualiza_historico_titulo_pagar"))
            .toInt()
        == 1);
    L_A_Distribuir.SetCaption(m_detalhe.textoADistribuir());
    // Once the entry invoice is closed, the line can be looked at but not changed: the value, the
    // destination group and the new and save buttons are all disabled.
    if (m_detalhe.v_nota_entrada_fechado) {
        HabilitaControles(&GroupBox1, false);
        DBEdit1.SetEnabled(false);
        B_Novo.SetEnabled(false);
        B_Grava.SetEnabled(false);
    } else {
        HabilitaControles(&GroupBox1, true);
        DBEdit1.SetEnabled(true);
    }
}

// Looks up the account behind the commitment and lets it decide the cost object. It may write to
// the row, not just read it: the object is filled in, left for the user or cleared, depending on
// the account's cost centre flag and its number of linked objects.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(double codigoEmpenho)
{
    Q_ContaContabil.Close();
    Q_ContaContabil.Prepare();
    Q_ContaContabil.ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(codigoEmpenho);
    Q_ContaContabil.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa());
    Q_ContaContabil.Open();
    db::Dataset& l = linha();
    // Two of the branches below assign or clear fields, which needs the row in edit or insert
    // state.
    if (!detailgrid::EmEdicao(l))
        l.Edit();
    // A commitment with no matching account counts as one without a cost centre, so it ends in the
    // last branch and its cost object is cleared.
    const int centro = Q_ContaContabil.IsEmpty()
        ? 0
        : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    const bool livre = texto(l, "ORIGEM") != QLatin1String("A");
    // With one linked object there is nothing to choose. If the account allows just object 30, the
    // query returns 30, which is written to the row, and both the edit and its button are locked.
    if (centro == 1 && objetosConfigurados() == 1) {
        l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
            ->SetValue(Q_ContaContabil.FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO")));
        l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
            ->SetValue(Q_ContaContabil.FieldValues(QStringLiteral("DESCRICAO")));
        b_objeto.SetEnabled(false);
        DBEdit2.SetReadOnly(true);
    } else if (centro != 0) {
        b_objeto.SetEnabled(livre);
        DBEdit2.SetReadOnly(!livre);
    } else {
        // The account takes no cost object, so one left from an earlier commitment is removed
        // before the field is locked.
        l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        b_objeto.SetEnabled(false);
        DBEdit2.SetReadOnly(true);
    }
}

// Builds the list of active cost objects granted to the database user. The text must end inside
// its WHERE clause, with no ORDER BY, because aceita appends one more condition to it.
QStringList TF_Titulo_Pagar_Detalhe_Custo::sqlObjetos() const
{
    QStringList sql { QStringLiteral(
                          "SELECT /*PRG #4046*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""),
        QStringLiteral("  FROM NORVA_GER.OBJETO_CUSTO O, NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, "
                       "NORVA_RH.FUNCIONARIO F"),
        QStringLiteral(" WHERE O.ATIVO = 1 AND OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND F.USERNAME = USER") };
    if (unificado()) {
        // Several linked objects narrow the list to those of the account. With none linked, the
        // user's own objects are all offered. The count comes from Q_ContaContabil, so callers run
        // verifica_conta_contabil first when there is a commitment.
        if (objetosConfigurados() > 1)
            sql << QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO")
                << QStringLiteral(
                       "         FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, NORVA_FIS.CONTA_CONTABIL CC")
                << QStringLiteral("        WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL")
                << QStringLiteral("          AND CC.CONTA = TO_CHAR(:CODIGO_EMPENHO) AND ")
                    + titulos::empresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")) + QStringLiteral(")");
    } else {
        sql << QStringLiteral(
            "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM NORVA_GER.EMPENHO_CONTA EC")
            << QStringLiteral("        WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = "
                              ":CODIGO_EMPRESA)");
    }
    return sql;
}

// Builds the list of active financial commitments, again left open for the condition that aceita
// adds. Unified mode asks for a matching account for which POSSUI_FILHOS gives 0. Otherwise the
// commitment must be tied, in the title's company, to a cost object granted to the user. EXISTS
// keeps a commitment to one row however many links it has.
QStringList TF_Titulo_Pagar_Detalhe_Custo::sqlEmpenhos() const
{
    QStringList sql {
        QStringLiteral("SELECT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"%1\"")
            .arg(unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Código Empenho")),
        QStringLiteral("  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO G"),
        QStringLiteral(" WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
        QStringLiteral("   AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')")
    };
    if (unificado())
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_FIS.CONTA_CONTABIL CC")
            << QStringLiteral("                WHERE CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO) AND ")
                + titulos::empresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA"))
            << QStringLiteral("                  AND "
                              "NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)");
    else
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_GER.EMPENHO_CONTA EC, "
                              "NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF,")
            << QStringLiteral("                       NORVA_RH.FUNCIONARIO F")
            << QStringLiteral("                WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND "
                              "EC.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            << QStringLiteral("                  AND OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO")
            << QStringLiteral("                  AND F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND "
                              "F.USERNAME = USER)");
    return sql;
}

namespace {

// Whether the look-up's text, restricted to one code, gives a row; every value bound.
bool aceita(QStringList sql, const char* coluna, const QVariant& codigo, const QVariantMap& valores)
{
    // The list is taken by value, so the added condition does not reach the caller's copy. Using
    // the search's own text means a typed code is held to the same rules as a picked one.
    auto q = NovaQuery();
    sql << QStringLiteral("   AND %1 = :CODIGO_PROCURADO").arg(QString::fromLatin1(coluna));
    q->SQL().Assign(sql);
    q->Prepare();
    // The look-up texts differ in the parameters they hold, so a value whose name is not in this
    // one is skipped. sqlObjetos, for instance, has no :CODIGO_EMPENHO in unified mode when fewer
    // than two objects are linked.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (db::Param* p = q->Params().FindParam(it.key()))
            p->SetValue(it.value());
    q->ParamByName(QStringLiteral("CODIGO_PROCURADO"))->SetValue(codigo);
    q->Open();
    return !q->IsEmpty();
}

} // namespace

// The two numbers are column positions in the SELECT: the one whose value is returned, then the
// one searched. With 2 and 1, the cost object search returns the code and searches the
// description.
QVariant TF_Titulo_Pagar_Detalhe_Custo::pesquisa(const QStringList& sql, int resultado, int campo)
{
    const QVariantMap valores { { QStringLiteral("CODIGO_EMPENHO"),
                                    linha().FieldValues(QStringLiteral("CODIGO_EMPENHO")) },
        { QStringLiteral("CODIGO_EMPRESA"), empresa() } };
    return F_PesquisaGlobal2->Open(
        sql.join(QLatin1Char('\n')), resultado, campo, kIniciado, pgWordSearch, valores);
}

// Shows the account that the database function resolves from commitment, company and cost object.
// The caption is blank when there is no commitment or no account is found.
void TF_Titulo_Pagar_Detalhe_Custo::contaDePostagem()
{
    db::Dataset& l = linha();
    if (texto(l, "CODIGO_EMPENHO").isEmpty()) {
        L_Conta_Contabil.SetCaption(QString());
        return;
    }
    auto q
        = NovaQuery({ "SELECT /*PRG #4046*/ CC.CONTA || ' - ' || CC.DESCRICAO CONTA",
                        "  FROM NORVA_FIS.CONTA_CONTABIL CC",
                        " WHERE CC.CODIGO_CONTA_CONTABIL = NORVA_FIN.PROCURA_CONTA_EMPENHO(:CODIGO_EMPENHO, "
                        ":CODIGO_EMPRESA, :CODIGO_OBJETO_CUSTO)" },
            { { "CODIGO_EMPENHO", l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat() },
                { "CODIGO_EMPRESA", empresa() },
                { "CODIGO_OBJETO_CUSTO", l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat() } });
    q->Open();
    L_Conta_Contabil.SetCaption(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(ui::Component*)
{
    db::Dataset& l = linha();
    // A locked or empty cost object has nothing to check, but the posting account is still
    // refreshed.
    if (!DBEdit2.Enabled() || DBEdit2.ReadOnly() || texto(l, "CODIGO_OBJETO_CUSTO").isEmpty()) {
        contaDePostagem();
        return;
    }
    // Must come before sqlObjetos, which reads the number of linked objects, and before the code
    // is read below, since this call can replace it with the account's sole object.
    if (unificado() && !texto(l, "CODIGO_EMPENHO").isEmpty())
        verifica_conta_contabil(l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    const QStringList sql = sqlObjetos();
    const QVariant objeto = l.FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (!aceita(sql, "O.CODIGO_OBJETO_CUSTO", objeto,
            { { QStringLiteral("CODIGO_EMPENHO"), l.FieldValues(QStringLiteral("CODIGO_EMPENHO")) },
                { QStringLiteral("CODIGO_EMPRESA"), empresa() } }))
        recusa(unificado()
                ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para "
                                 "o usuário, pode não estar ativo ou não pertencer a esta conta contábil! "
                                 "Verifique no cadastro de Conta Contábil!")
                : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para "
                                 "o usuário, pode não estar ativo ou não pertencer a este empenho! Verifique "
                                 "no cadastro de empenho!"),
            DBEdit2);
    const QVariant descricao = BuscaValorCampo(QStringLiteral("NORVA_GER.OBJETO_CUSTO"),
        QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto);
    // The description carries its code in front: object 30 named "Frete" is stored as "(30)
    // Frete".
    l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        ->SetAsString(
            QStringLiteral("(") + objeto.toString() + QStringLiteral(") ") + descricao.toString().trimmed());
    contaDePostagem();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(ui::Component*)
{
    db::Dataset& l = linha();
    if (!DBEdit3.Enabled() || texto(l, "CODIGO_EMPENHO").isEmpty())
        return;
    const QVariant empenho = l.FieldValues(QStringLiteral("CODIGO_EMPENHO"));
    if (unificado())
        verifica_conta_contabil(empenho.toDouble());
    // Only the company is passed along with the code, as the commitment look-up has no other
    // parameter of its own.
    if (!aceita(
            sqlEmpenhos(), "E.CODIGO_EMPENHO", empenho, { { QStringLiteral("CODIGO_EMPRESA"), empresa() } }))
        recusa(unificado()
                ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não "
                                 "estar marcada como visível para o módulo financeiro! Verifique o cadastro "
                                 "de Conta Contábil!")
                : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o "
                                 "usuário, pode não estar ativo ou não ser um empenho financeiro! Verifique "
                                 "no cadastro de empenho!"),
            DBEdit3);
    const QVariant descricao = BuscaValorCampo(QStringLiteral("NORVA_GER.EMPENHO"),
        QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(), empenho);
    l.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetAsString(QStringLiteral("(") + empenho.toString().trimmed() + QStringLiteral(") ")
            + descricao.toString().trimmed());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(ui::Component*)
{
    db::Dataset& l = linha();
    // With no code, a null is written so that the previous history's description does not stay
    // beside an empty field.
    l.FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        ->SetValue(texto(l, "CODIGO_HISTORICO").isEmpty()
                ? QVariant()
                : BuscaValorCampo(QStringLiteral("NORVA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("CODIGO_HISTORICO"), QString(),
                    l.FieldValues(QStringLiteral("CODIGO_HISTORICO"))));
}

// Puts a picked code into the row and then runs the matching exit handler, so a picked code goes
// through the same steps as a typed one. The handlers take the code from the row, which is why it
// is set first. They ignore their argument, so nullptr will do.
void TF_Titulo_Pagar_Detalhe_Custo::escolhe(
    const QVariant& escolha, const char* campo, void (TF_Titulo_Pagar_Detalhe_Custo::*saida)(ui::Component*))
{
    // A null means nothing was chosen. Returning here leaves the row untouched and does not start
    // an edit.
    if (escolha.isNull())
        return;
    db::Dataset& l = linha();
    if (!detailgrid::EmEdicao(l))
        l.Edit();
    l.FieldByName(QString::fromLatin1(campo))->SetValue(escolha);
    (this->*saida)(nullptr);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(ui::Component*)
{
    db::Dataset& l = linha();
    // Refreshes the account first, so that the list offered is restricted by the commitment now in
    // the row.
    if (unificado() && !texto(l, "CODIGO_EMPENHO").isEmpty())
        verifica_conta_contabil(l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    escolhe(pesquisa(sqlObjetos(), 2, 1), "CODIGO_OBJETO_CUSTO", &TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(ui::Component*)
{
    escolhe(pesquisa(sqlEmpenhos(), 2, 1), "CODIGO_EMPENHO", &TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit);
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(ui::Component*)
{
    // Here the code is the first column and the description the second, so the positions are the
    // reverse of the other two searches. The ORDER BY is possible because this text never goes
    // through aceita.
    escolhe(
        pesquisa(
            { QStringLiteral("SELECT /*PRG #4046*/ H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\""),
                QStringLiteral("  FROM NORVA_FIS.HISTORICO H"), QStringLiteral(" ORDER BY H.DESCRICAO") },
            1, 2),
        "CODIGO_HISTORICO", &TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit);
}

void TF_Titulo_Pagar_Detalhe_Custo::EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    // F3 in a code field does the same as clicking the search button beside it. Other keys are
    // left alone.
    if (Key != ui::VK_F3)
        return;
    if (Sender == &DBEdit2 && b_objeto.Enabled())
        b_objeto.Click();
    else if (Sender == &DBEdit3)
        b_empenho.Click();
    else if (Sender == &DBEdit4 && btn_historico.Enabled())
        btn_historico.Click();
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(ui::Component* Sender)
{
    // Comes before the check because the check reads the row, not the edit control, and a code
    // still being typed has to be in the row by then.
    detailgrid::EscrevePendente(*this);
    if (texto(linha(), "CODIGO_EMPENHO").isEmpty()) {
        ui::MessageDlg(QStringLiteral("Cadastre um empenho válido!"), ui::mtInformation, ui::mbOK);
        if (DBEdit3.CanFocus())
            DBEdit3.SetFocus();
        // Leaves before the inherited save, so a line without a commitment is not stored and the
        // form stays open for correction.
        throw ui::Abort();
    }
    TF_DetailGridBase::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    TF_DetailGridBase::FormClose(Sender, Action);
    // Runs after the inherited closing steps, so the detail form's distributed total is queried
    // again once they are done.
    m_detalhe.reabreTotalCusto();
}
