/*
 * Lets the clerk type or look up the invoice's commitment and cost object, and keeps their
 * descriptions and the lock on the cost object in step with them. Typed and looked-up codes meet
 * in the same exit handlers: a look-up stores the chosen code in the invoice's record and then
 * calls the exit handler, which reads the description and tests the code. The handlers do nothing
 * unless the invoice is being edited, so a look-up puts it in edit first. In the unified chart a
 * commitment also goes through the ledger account rule, whose result stays open in
 * m_form.Q_ContaContabil for later readers.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Contabil.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaContabil::DetalheNotaContabil(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// The ledger account's cost-object rule: an account with a cost centre and a single active cost
// object fills and locks the cost object; with a cost centre otherwise the clerk chooses it (unless
// the invoice is closed); an account without a cost centre takes none.
void DetalheNotaContabil::verifica_conta_contabil(const QVariant& codigoEmpenho)
{
    // The commitment code is compared with the account's CONTA, so in this rule the two share one
    // number: commitment 4110 finds the account whose CONTA is 4110. The account may belong to the
    // invoice's company or to a head office that company is a branch of.
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    m_form.Q_ContaContabil.Close();
    m_form.Q_ContaContabil.SQL().Clear();
    m_form.Q_ContaContabil.SQL().Add(QStringLiteral(
        "SELECT /*PRG #1753*/ C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_OBJETO_CUSTO, 0) POSSUI_OBJETO_CUSTO,"));
    m_form.Q_ContaContabil.SQL().Add(
        QStringLiteral("       NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO"));
    m_form.Q_ContaContabil.SQL().Add(QStringLiteral("  FROM NORVA_FIS.CONTA_CONTABIL C"));
    m_form.Q_ContaContabil.SQL().Add(QStringLiteral(" WHERE C.CONTA = :CODIGO_EMPENHO"));
    m_form.Q_ContaContabil.SQL().Add(QStringLiteral("   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    m_form.Q_ContaContabil.SQL().Add(QStringLiteral(
        "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_MATRIZ FROM NORVA_FIS.FILIAL F"));
    m_form.Q_ContaContabil.SQL().Add(
        QStringLiteral("                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"));
    m_form.Q_ContaContabil.ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(codigoEmpenho);
    m_form.Q_ContaContabil.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    m_form.Q_ContaContabil.Open();

    // The fields below can only be written while the invoice is being edited or inserted. Edit is
    // called before the rule is known, so the invoice enters edit even when no field turns out to
    // need a change.
    if (nota.State() != db::DataSetState::Edit && nota.State() != db::DataSetState::Insert)
        nota.Edit();
    const bool temConta = !m_form.Q_ContaContabil.IsEmpty();
    // An account that was not found reads as 0 for both flags. It therefore follows the path of an
    // account without a cost centre: the cost object is cleared and locked.
    auto daConta = [&](const char* nome) {
        return temConta ? m_form.Q_ContaContabil.FieldByName(QString::fromLatin1(nome))->AsInteger() : 0;
    };
    // The argument means free, not locked: true opens the field and its search button, false greys
    // and disables both.
    auto trava = [this](bool livre) {
        DBEdit24.SetEnabled(livre);
        DBEdit24.SetColor(livre ? ui::clWindow : ui::clMenu);
        b_objeto_custo.SetEnabled(livre);
    };
    db::Field* objeto = nota.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    db::Field* descricao = nota.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    const bool centroCusto = daConta("POSSUI_CENTRO_CUSTO") == 1;
    // The flag of 1 is not enough by itself, because the linked cost object may be inactive. The
    // active ones are counted again, and only a count of exactly one fills the field. With none or
    // several, control falls to the next test, where the clerk chooses.
    if (centroCusto && daConta("POSSUI_OBJETO_CUSTO") == 1) {
        auto q = NovaQuery();
        q->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ O.CODIGO_OBJETO_CUSTO, O.DESCRICAO"));
        q->SQL().Add(
            QStringLiteral("  FROM NORVA_GER.OBJETO_CUSTO O, NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"));
        q->SQL().Add(QStringLiteral(" WHERE CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"));
        q->SQL().Add(QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO"));
        q->SQL().Add(QStringLiteral("   AND O.ATIVO = 1"));
        q->ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
            ->SetValue(m_form.Q_ContaContabil.FieldValues(QStringLiteral("CODIGO_CONTA_CONTABIL")));
        q->Open();
        if (q->RecordCount() == 1) {
            // Code and description are compared as text and written only when they differ, so
            // running the rule again on an invoice already filled in leaves both fields untouched.
            if (objeto->AsString() != q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString())
                objeto->SetValue(q->FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO")));
            if (descricao->AsString() != q->FieldByName(QStringLiteral("DESCRICAO"))->AsString())
                descricao->SetValue(q->FieldValues(QStringLiteral("DESCRICAO")));
            trava(false);
            return;
        }
    }
    if (centroCusto) {
        trava(m_form.situacao() != QLatin1String("F"));
        return;
    }
    // Reached when the account has no cost centre or was not found. A cost object left from an
    // earlier commitment is removed together with its description, so the two never disagree.
    if (!objeto->IsNull())
        objeto->Clear();
    if (!descricao->IsNull())
        descricao->Clear();
    trava(false);
}

void DetalheNotaContabil::DBEdit23Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    db::Field* codigo = nota.FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    // The description is refreshed before any test of the code, and a blank code leaves it null.
    // The order matters to a maintainer: when a refusal follows further down, the new description
    // and the effects of the ledger account rule are already in the record.
    nota.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetValue(vazio(codigo)
                ? QVariant()
                : BuscaValorCampo(QStringLiteral("NORVA_GER.Empenho"), QStringLiteral("Descricao"),
                    QStringLiteral("codigo_empenho"), QString(), codigo->Value()));
    if (vazio(codigo))
        return;
    const bool unificado = m_form.exibicao.plano_contas_unificado == 1;
    if (unificado)
        m_form.verifica_conta_contabil(codigo->Value());
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(E.ATIVO, 0) ATIVO, NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) "
                         "TIPO_EMPENHO_FINANCEIRO",
        "  FROM norva_ger.empenho E", " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO" });
    q->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(codigo->Value());
    q->Open();
    // A code without a row in the commitment table ends the handler here, without either of the
    // two messages below.
    if (q->IsEmpty())
        return;
    // NVL turns a null flag into 0, so a commitment whose ATIVO or TIPO_EMPENHO_FINANCEIRO was
    // never filled in counts as inactive or as not financial. The wording follows the chart in
    // use, as the clerk sees a ledger account in the unified one.
    if (q->FieldByName(QStringLiteral("ATIVO"))->AsFloat() == 0)
        recusa(DBEdit23,
            unificado ? QStringLiteral("Conta Contábil Desativada!!")
                      : QStringLiteral("Empenho Desativado!!"),
            ui::mtWarning);
    if (q->FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsFloat() == 0)
        recusa(DBEdit23,
            unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                      : QStringLiteral("Empenho não ativado para Financeiro!!"),
            ui::mtWarning);
}

// A blank cost object only loses its description. Otherwise the description is taken from the
// table, becoming null for an unknown code, and the active flag is tested after that, so an
// inactive object still shows its name beside the refusal.
void DetalheNotaContabil::DBEdit24Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    db::Field* codigo = nota.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (vazio(codigo)) {
        nota.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        return;
    }
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ O.DESCRICAO, NVL(O.ATIVO, 0) ATIVO",
        "  FROM NORVA_GER.Objeto_Custo O", " WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO" });
    q->ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(codigo->Value());
    q->Open();
    nota.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldValues(QStringLiteral("DESCRICAO")));
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("ATIVO"))->AsFloat() == 0)
        recusa(DBEdit24, QStringLiteral("Objeto de Custo não esta Ativo!!"), ui::mtWarning);
}

void DetalheNotaContabil::b_empenhoClick(ui::Component*)
{
    // A field that cannot take the focus, for instance because it is disabled, gives no search
    // either.
    if (!DBEdit23.CanFocus())
        return;
    DBEdit23.SetFocus();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    db::Query& q = F_PesquisaGlobal->Query;
    // The search form and its query are shared between look-ups, so the query is closed and its
    // whole text replaced before use. Conditions added by the previous search would otherwise
    // remain.
    q.Close();
    q.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\""),
            QStringLiteral("  FROM NORVA_GER.EMPENHO E"), QStringLiteral(" WHERE E.ATIVO = 1"),
            QStringLiteral("   AND E.TIPO_EMPENHO_FINANCEIRO = 1") });
    const bool unificado = m_form.exibicao.plano_contas_unificado == 1;
    if (unificado) {
        q.SQL().Add(
            QStringLiteral("   AND E.CODIGO_EMPENHO IN (SELECT C.CONTA FROM NORVA_FIS.CONTA_CONTABIL C"));
        q.SQL().Add(QStringLiteral(
            "        WHERE NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"));
        q.SQL().Add(QStringLiteral("          AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.SQL().Add(QStringLiteral(
            "               OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_MATRIZ FROM NORVA_FIS.FILIAL F"));
        q.SQL().Add(
            QStringLiteral("                        WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    }
    // Column 2 of the select is the code, and that is the value handed back. Reordering the
    // selected columns means changing this number too. A null result leaves the commitment as it
    // was.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(escolha);
    // The code was set by the program and not typed, so the exit handler is called directly to
    // bring in the description and run the checks. It needs the edit state ensured just above.
    DBEdit23Exit(&b_empenho);
}

void DetalheNotaContabil::b_objeto_custoClick(ui::Component*)
{
    if (!DBEdit24.CanFocus())
        return;
    DBEdit24.SetFocus();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const bool unificado = m_form.exibicao.plano_contas_unificado == 1;
    // The rule is run again so that the account read below belongs to the commitment now in the
    // record, and not to one looked at earlier.
    if (unificado)
        m_form.verifica_conta_contabil(nota.FieldValues(QStringLiteral("CODIGO_EMPENHO")));
    db::Query& conta = m_form.Q_ContaContabil;
    // Only a value above 1 narrows the list: with 2, just the objects linked to the account are
    // offered, while 0 or 1 leaves the whole list of active objects. The parameter for the account
    // exists only in the narrowed text, so it is set inside that branch.
    const bool restrito = unificado && conta.Active() && !conta.IsEmpty()
        && conta.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1;
    db::Query& q = F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""),
            QStringLiteral("  FROM NORVA_GER.OBJETO_CUSTO O"), QStringLiteral(" WHERE O.ATIVO = 1") });
    if (restrito) {
        q.SQL().Add(QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO"));
        q.SQL().Add(QStringLiteral("        FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"));
        q.SQL().Add(QStringLiteral("       WHERE CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)"));
        q.ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
            ->SetValue(conta.FieldValues(QStringLiteral("CODIGO_CONTA_CONTABIL")));
    }
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(escolha);
    DBEdit24Exit(&b_objeto_custo);
}

void DetalheNotaContabil::monta()
{
    tbsContabil.SetCaption(QStringLiteral("Contábil"));
    L_Empenho.SetCaption(QStringLiteral("Empenho"));
    Label18.SetCaption(QStringLiteral("Objeto de Custo"));
    ligaCampo(DBEdit23, QStringLiteral("CODIGO_EMPENHO"));
    ligaCampo(DBText4, QStringLiteral("DESCRICAO_EMPENHO"));
    ligaCampo(DBEdit24, QStringLiteral("CODIGO_OBJETO_CUSTO"));
    ligaCampo(DBText5, QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    DBEdit23.OnExit = ui::bind(this, &DetalheNotaContabil::DBEdit23Exit);
    DBEdit24.OnExit = ui::bind(this, &DetalheNotaContabil::DBEdit24Exit);
    botao(b_empenho, QString(), "pesquisa");
    botao(b_objeto_custo, QString(), "pesquisa");
    b_empenho.OnClick = ui::bind(this, &DetalheNotaContabil::b_empenhoClick);
    b_objeto_custo.OnClick = ui::bind(this, &DetalheNotaContabil::b_objeto_custoClick);
}

void DetalheNotaContabil::posiciona()
{
    // Two rows 28 pixels apart, at 4 and 32. In a row the label runs from 4 to 104, the field from
    // 108 to 198, the search button from 200 to 222 and the description from 226 to 502. Labels
    // and descriptions sit 3 pixels lower than the fields to line up with their text.
    em(PnlOBjCustoEmpenho, 0, 0, 1000, 64);
    em(L_Empenho, 4, 7, 100, kAltura - 4);
    em(DBEdit23, 108, 4, 90);
    em(b_empenho, 200, 4, 22);
    em(DBText4, 226, 7, 276, kAltura - 4);
    em(Label18, 4, 35, 100, kAltura - 4);
    em(DBEdit24, 108, 32, 90);
    em(b_objeto_custo, 200, 32, 22);
    em(DBText5, 226, 35, 276, kAltura - 4);
}
