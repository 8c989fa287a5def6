// The financial distribution of the detail form's financial page: the rows that split the
// invoice's value over commitments, cost objects and ledger accounts, their totals, the rights that
// guard them and the checks before a row is stored. Rows the items generated (ORIGEM "A") are
// neither changed nor deleted here.

#include <algorithm>
#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Financeiro.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/items/ContasDistribuicao.h"

using namespace detalhenota;

namespace {

constexpr QStringView kDataSistemaCusto = u"Data de Entrada menor que a Data do Sistema de Custo!!!";
constexpr QStringView kSemSaldo = u"Não há mais Saldo a ser Distribuído!!!";
// Two refusals for rows that come from the items: this one when the commitment also occurs in the
// items' own distributions, kOrigemItem when the row itself carries ORIGEM "A".
constexpr QStringView kDoItem
    = u"Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da "
      u"distribuição do item. Por favor, altere a distribuição pelo item !";
constexpr QStringView kOrigemItem
    = u"Não é permitido alterar esta Distribuição Financeira pois ela é proveniente "
      u"da distribuição do item.\rCaso deseje alterá-lo, verifique as configurações "
      u"de Conta Contábil e Objeto de Custo do Material!";
constexpr QStringView kSemDireitoAlterar
    = u"Usuário não possui permissão para alterar a Distribuição Financeira !";
constexpr QStringView kSemDireitoAlterarAprovados
    = u"Usuário não possui permissão para alterar a Distribuição "
      u"Financeira de Títulos Aprovados ou Vistados !";
constexpr QStringView kSemDireitoExcluir
    = u"Usuário não possui permissão para excluir a Distribuição Financeira !";
constexpr QStringView kSemDireitoExcluirAprovados
    = u"Usuário não possui permissão para excluir a Distribuição "
      u"Financeira de Títulos Aprovados ou Vistados !";
constexpr QStringView kObjetoEmpenho
    = u"Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!";
constexpr QStringView kObjetoConta
    = u"Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!";
constexpr QStringView kGrupoEmpenho
    = u"O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !";
constexpr QStringView kContaInvalida = u"Conta Contábil inválida !";
constexpr QStringView kContaComFilhos = u"Conta Contábil não é do último nível !";
constexpr QStringView kObjetoDaConta
    = u"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
constexpr QStringView kContaNaoVisivel
    = u"Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
      u"configurá-la no cadastro de Plano de Contas! ";

// The grid's heights of a title row, the group-by row and a data row, for the height of the group.
constexpr int kAlturaTitulos = 19;
constexpr int kAlturaAgrupamento = 19;
constexpr int kAlturaLinha = 19;
// The group grows with its rows up to this many; further rows no longer add height.
constexpr int kLinhasVisiveis = 10;
constexpr int kAlturaMinima = 115;

// Never returns: it shows the message, moves the focus if a control was given and can take it, and
// throws ui::Abort. The code after a call therefore runs only when the check passed, and a refusal
// raised before a post keeps the row from being stored.
[[noreturn]] void recusa(QStringView mensagem, ui::MsgDlgType tipo, ui::Control* foco = nullptr)
{
    ui::MessageDlg(mensagem.toString(), tipo, ui::mbOK);
    if (foco && foco->CanFocus())
        foco->SetFocus();
    throw ui::Abort();
}

// A field the dataset does not have gives an empty text, as does one holding only blanks, so
// callers can test isEmpty() for "nothing typed".
QString texto(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// A missing or null field gives 0 and cannot be told from a real 0. Callers for whom the
// difference matters test texto() first.
double numero(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

bool existe(db::Query& q)
{
    q.Open();
    return !q.IsEmpty();
}

} // namespace

// Sets up the row query, its write statements, the totals query and the handlers. The query and
// update object need their SQL before the first opening, and the entry form created at the end
// must exist before a row is added, changed, deleted or posted, since those handlers use it.
void DetalheNotaFinanceiro::montaDistribuicao()
{
    Q_DistribuicaoCusto.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ C.*,"),
        QStringLiteral("       (SELECT E.DESCRICAO FROM NORVA_GER.EMPENHO E"),
        QStringLiteral("         WHERE E.CODIGO_EMPENHO = C.CODIGO_EMPENHO) DESCRICAO_EMPENHO,"),
        QStringLiteral("       (SELECT O.DESCRICAO FROM NORVA_GER.OBJETO_CUSTO O"),
        QStringLiteral(
            "         WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO) DESCRICAO_OBJETO_CUSTO,"),
        QStringLiteral("       (SELECT CC.DESCRICAO FROM NORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral(
            "         WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) DESCRICAO_CONTA_CONTABIL,"),
        QStringLiteral("       (SELECT CC.CONTA FROM NORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("         WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CONTA"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_CUSTO C"),
        QStringLiteral(" WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY C.ID_NOTA_ENTRADA_CUSTO") });
    Upd_DistribuicaoCusto.SetName(QStringLiteral("Upd_DistribuicaoCusto"));
    // The select adds descriptions and the account number through subqueries, so the statements
    // that write are given by hand and name only columns of the table itself. A new column must be
    // added to the insert and, if it may change, to the update.
    Upd_DistribuicaoCusto.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.NOTA_ENTRADA_CUSTO"),
        QStringLiteral(
            "  (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO,"),
        QStringLiteral("   CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)"),
        QStringLiteral("VALUES (:ID_NOTA_ENTRADA_CUSTO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, "
                       ":CODIGO_EMPENHO,"),
        QStringLiteral("   :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)") });
    // ORIGEM and the invoice key are left out: a stored row keeps its origin and its invoice for
    // life. The row is found by the old value of its key.
    Upd_DistribuicaoCusto.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.NOTA_ENTRADA_CUSTO"),
        QStringLiteral("   SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("       CODIGO_EMPENHO = :CODIGO_EMPENHO,"),
        QStringLiteral("       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL,"),
        QStringLiteral("       VALOR = :VALOR"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO") });
    Upd_DistribuicaoCusto.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.NOTA_ENTRADA_CUSTO"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO") });
    Q_DistribuicaoCusto.SetUpdateObject(&Upd_DistribuicaoCusto);
    // With cached updates a posted row waits in the dataset until its updates are applied. The
    // totals are summed by the server, so they count the rows that have reached the table.
    Q_DistribuicaoCusto.SetCachedUpdates(true);
    Q_DistribuicaoCusto.AfterOpen = [this](db::Dataset& d) { Q_DistribuicaoCustoAfterOpen(d); };
    Q_DistribuicaoCusto.AfterInsert = [this](db::Dataset& d) { Q_DistribuicaoCustoAfterInsert(d); };
    Q_DistribuicaoCusto.BeforePost = [this](db::Dataset& d) { Q_DistribuicaoCustoBeforePost(d); };
    Q_DistribuicaoCusto.AfterScroll = [this](db::Dataset& d) { Q_DistribuicaoCustoAfterScroll(d); };

    // The base to distribute is the invoice's value; an ICMS-transfer invoice of value 0 distributes
    // the ICMS its tax lines credit.
    Q_Total_Custo.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ X.VALOR_DISTRIBUIDO, X.VALOR_BASE - "
                                                "X.VALOR_DISTRIBUIDO "
                                                "A_DISTRIBUIR"),
        QStringLiteral("  FROM (SELECT (SELECT NVL(SUM(NC.VALOR), 0) FROM NORVA_MAT.NOTA_ENTRADA_CUSTO NC"),
        QStringLiteral("                 WHERE NC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
                       "VALOR_DISTRIBUIDO,"),
        QStringLiteral(
            "               CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(CN.NOTA_TRANSFERENCIA_ICMS, 0) = 1"),
        QStringLiteral("                    THEN (SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM "
                       "NORVA_MAT.TRIBUTACAO_ENTRADA T"),
        QStringLiteral(
            "                           WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("                             AND T.CODIGO_TIPO_IMPOSTO = 1"),
        QStringLiteral("                             AND T.CODIGO_TIPO_TRIBUTACAO <> 2"),
        QStringLiteral("                             AND T.IMPOSTO_CREDITADO > 0)"),
        QStringLiteral("                    ELSE NVL(N.VALOR_TOTAL, 0) END VALOR_BASE"),
        QStringLiteral("          FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA CN"),
        QStringLiteral("         WHERE CN.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA"),
        QStringLiteral("           AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X") });
    // Opening the totals also decides which payable title buttons are usable, so every new reading
    // of them brings those buttons up to date.
    Q_Total_Custo.AfterOpen = [this](db::Dataset& d) { Q_Total_CustoAfterOpen(d); };

    // The buttons' faces, beside their hints.
    b_AdicionaCusto.SetCaption(QStringLiteral("Adiciona"));
    b_ModificaCusto.SetCaption(QStringLiteral("Modifica"));
    b_ExcluiCusto.SetCaption(QStringLiteral("Exclui"));
    MenuItem2.SetCaption(QStringLiteral("Adiciona"));
    MenuItem2.SetShortCut(QStringLiteral("Ins"));
    MenuItem4.SetCaption(QStringLiteral("Modifica"));
    MenuItem4.SetShortCut(QStringLiteral("Enter"));
    MenuItem5.SetShortCut(QStringLiteral("Ctrl+Del"));
    b_AdicionaCusto.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_AdicionaCustoClick);
    b_ModificaCusto.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_ModificaCustoClick);
    b_ExcluiCusto.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_ExcluiCustoClick);
    // Menu items and the double click go through the buttons, which keeps one path for each
    // action. The handlers test the button's Enabled themselves, so disabling the button also
    // stops the action when it comes from the menu.
    MenuItem2.OnClick = [this](ui::Component*) { b_AdicionaCusto.Click(); };
    MenuItem4.OnClick = [this](ui::Component*) { b_ModificaCusto.Click(); };
    MenuItem5.OnClick = [this](ui::Component*) { b_ExcluiCusto.Click(); };
    view_DistribuicaoCusto.OnDblClick = [this](ui::Component*) { b_ModificaCusto.Click(); };
    SpeedButton2.OnClick = ui::bind(this, &DetalheNotaFinanceiro::SpeedButton2Click);

    F_Nota_Entrada_Detalhe_Custo_Novo = std::make_unique<TF_Nota_Entrada_Detalhe_Custo_Novo>(m_dono, m_form);
}

void DetalheNotaFinanceiro::posicionaTotaisDistribuicao()
{
    lblValorNota.SetCaption(QStringLiteral("Valor Nota"));
    lblDistribuido.SetCaption(QStringLiteral("Distribuído"));
    lblADistribuir.SetCaption(QStringLiteral("A Distribuir"));
    ligaCampo(DBTextValorNota, QStringLiteral("VALOR_TOTAL"));
    DBTextDistribuido.Font().SetColor(ui::clNavy);
    DBTextADistribuir.Font().SetColor(ui::clRed);
    // Three pairs of label and value, 180 pixels apart, starting at 270, 450 and 630. In the first
    // the label covers 270 to 336 and the value 338 to 438, leaving 12 pixels before the next
    // pair.
    int left = 270;
    for (const auto& [rotulo, valor] :
        { std::pair<ui::Label*, ui::DBText*> { &lblValorNota, &DBTextValorNota },
            { &lblDistribuido, &DBTextDistribuido }, { &lblADistribuir, &DBTextADistribuir } }) {
        em(*rotulo, left, 7, 66, kAltura - 4);
        em(*valor, left + 68, 7, 100, kAltura - 4);
        left += 180;
    }
}

// Built from the current contents of Q_Total_Custo without reading the database, so abreTotalCusto
// must run first whenever rows or the invoice's value may have changed. An invoice of 1000.00 with
// rows of 600.00 and 150.00 has 750.00 distributed and 250.00 to distribute.
SaldoDistribuicaoNota DetalheNotaFinanceiro::Saldo() const
{
    return SaldoDistribuicaoNota::De(Q_Total_Custo);
}

void DetalheNotaFinanceiro::verificaDataSistemaCusto()
{
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const QVariant entrada = m_form.valorNota("DATA_ENTRADA");
    // Only the days are compared: with a start on 1 March, an entry on 28 February is refused and
    // one on 1 March passes at whatever hour. Without a configured start or an entry date there is
    // nothing to compare and the check passes.
    if (!inicio.isNull() && !entrada.isNull() && inicio.toDateTime().date() > entrada.toDateTime().date())
        recusa(kDataSistemaCusto, ui::mtWarning);
}

void DetalheNotaFinanceiro::b_AdicionaCustoClick(ui::Component*)
{
    if (!b_AdicionaCusto.Enabled())
        return;
    // The date is tested before the header is saved, so an invoice that is refused here is not
    // written as a side effect.
    verificaDataSistemaCusto();
    if (editando(m_form.Lista.Q_Nota_Entrada))
        m_form.gravaCabecalho();
    // The header just saved may have changed the invoice's value.
    abreTotalCusto();
    // Tested on the totals just read: an invoice already distributed in full takes no further row,
    // and the entry form does not open.
    if (Saldo().Esgotado())
        recusa(kSemSaldo, ui::mtWarning);
    F_Nota_Entrada_Detalhe_Custo_Novo->NovoRegistro(Q_DistribuicaoCusto);
    // Read again after the entry form closes, so the totals shown and the title buttons reflect
    // the new row.
    abreTotalCusto();
}

void DetalheNotaFinanceiro::verificaTitulosAprovados(
    const DireitosDistribuicao& direitos, const QString& mensagem)
{
    // The rule applies only where the configuration is 1; a value that is absent converts to 0 and
    // skips it.
    if (BuscaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return;
    // The titles are examined only for a user without the right over approved ones, because the
    // right is tested first.
    if (!direitos.PodeMexerEmAprovados() && PossuiTituloAprovado(Q_Titulo_Pagar))
        recusa(mensagem, ui::mtInformation);
}

void DetalheNotaFinanceiro::b_ModificaCustoClick(ui::Component*)
{
    // The tests run from the row to the user: where the row comes from, whether the button is
    // enabled, the right to alter, and then approved titles. Only after them is the header saved
    // and the entry form opened, so a refusal by one of these tests leaves the header as it was.
    if (Q_DistribuicaoCusto.IsEmpty())
        return;
    // Q_validaAlteracaoDistribuicao: the invoice's rows of the commitment that also occur in the
    // items' cost-object distributions.
    auto doItem = NovaQuery(
        { "SELECT /*PRG #1753*/ NC.ID_NOTA_ENTRADA_CUSTO", "  FROM NORVA_MAT.NOTA_ENTRADA_CUSTO NC",
            " WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND NC.CODIGO_EMPENHO = :CODIGO_EMPENHO",
            "   AND EXISTS (SELECT 1 FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA OI",
            "                WHERE OI.SEQUENCIAL_NOTA_ENTRADA = NC.SEQUENCIAL_NOTA_ENTRADA",
            "                  AND OI.CODIGO_EMPENHO = NC.CODIGO_EMPENHO)" },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() },
            { "CODIGO_EMPENHO", numero(Q_DistribuicaoCusto, "CODIGO_EMPENHO") } });
    // The query looks at the commitment and not at the single row, so two rows of the invoice with
    // the same commitment are both refused once an item distributes to it.
    if (existe(*doItem))
        recusa(kDoItem, ui::mtInformation);
    if (texto(Q_DistribuicaoCusto, "ORIGEM") == QLatin1String("A"))
        recusa(kOrigemItem, ui::mtInformation);
    if (!b_ModificaCusto.Enabled())
        return;
    NotaGeradaPorImportacao = false;
    // Changing a row is the alter right's, for every title of the invoice.
    const DireitosDistribuicao direitos = DireitosDistribuicao::Le();
    // This right is asked for first; the approved titles need a further one, tested next.
    if (!direitos.PodeAlterar())
        recusa(kSemDireitoAlterar, ui::mtInformation);
    verificaTitulosAprovados(direitos, kSemDireitoAlterarAprovados.toString());

    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // The header is saved only while an open invoice is being edited. A closed one, in situation
    // "F", skips the saving and goes straight to the row.
    if (editando(nota) && m_form.situacao() != QLatin1String("F")) {
        try {
            m_form.gravaCabecalho();
        } catch (const ui::Abort&) {
            // The refusal told its reason; the header stays as typed.
            throw;
        } catch (const std::exception& erro) {
            // A header that could not be saved opens no row: its changes are given up.
            ui::application().MessageBox(
                QString::fromUtf8(erro.what()), QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
            // Cancel gives up the record being edited and CancelUpdates the changes still held in
            // the cache. Edit then puts the invoice back in edit, so the user can go on typing
            // from the stored values.
            nota.Cancel();
            nota.CancelUpdates();
            nota.Edit();
            // Abort ends the action quietly, as the message was already shown, and the entry form
            // below is not reached.
            throw ui::Abort();
        }
    }
    F_Nota_Entrada_Detalhe_Custo_Novo->vchecaFormShow = false;
    F_Nota_Entrada_Detalhe_Custo_Novo->AlteraRegistro(Q_DistribuicaoCusto);
    abreTotalCusto();
}

void DetalheNotaFinanceiro::b_ExcluiCustoClick(ui::Component*)
{
    // The row count is tested together with the button because the menu and its shortcut can ask
    // for a deletion on an empty grid.
    if (!b_ExcluiCusto.Enabled() || Q_DistribuicaoCusto.IsEmpty())
        return;
    const DireitosDistribuicao direitos = DireitosDistribuicao::Le();
    if (!direitos.PodeExcluir())
        recusa(kSemDireitoExcluir, ui::mtInformation);
    // The same check as for changing a row, with the text for deletion. It comes after the plain
    // right to delete, so a user without that right is told so first.
    verificaTitulosAprovados(direitos, kSemDireitoExcluirAprovados.toString());
    F_Nota_Entrada_Detalhe_Custo_Novo->ExcluiRegistro(Q_DistribuicaoCusto);
    abreTotalCusto();
}

void DetalheNotaFinanceiro::SpeedButton2Click(ui::Component* Sender)
{
    if (Edit2.CanFocus())
        Edit2.SetFocus();
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1753*/ T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\"\n"
                       "  FROM NORVA_GER.TABELA_RATEIO T"),
        1, 2, 1, pgWordSearch, QString());
    if (escolha.isNull())
        return;
    // The chosen table number is put in the field by the program, so the exit handler is called
    // directly to act on it as if it had been typed. A cancelled search returns before this and
    // keeps the old number.
    Edit2.SetText(escolha.toString());
    Edit2Exit(Sender);
}

void DetalheNotaFinanceiro::Q_DistribuicaoCustoAfterOpen(db::Dataset& DataSet)
{
    if (db::Field* valor = DataSet.FindField(QStringLiteral("VALOR")))
        valor->SetDisplayFormat(QStringLiteral(",0.00"));
    // An empty distribution takes half of the page. Otherwise the height follows the rows: with
    // panels of 30 and 25 pixels, three rows give 19 + 30 + 25 + 19 + 57 - 2 = 148. One row would
    // give 110 and is raised to the minimum of 115; from ten rows on, the row part stays at 190.
    int altura = TabSheetCusto.Height() / 2;
    if (!DataSet.IsEmpty())
        altura = kAlturaTitulos + Panel16.Height() + pnDistribuicaoFinanceiraTopo.Height()
            + kAlturaAgrupamento + std::min(DataSet.RecordCount(), kLinhasVisiveis) * kAlturaLinha - 2;
    GrCusto.SetHeight(std::max(altura, kAlturaMinima));
}

void DetalheNotaFinanceiro::Q_DistribuicaoCustoAfterInsert(db::Dataset& DataSet)
{
    // The key is drawn from the sequence at insertion, so the row already has its identity before
    // it is posted. Abandoning the row leaves a gap in the numbering.
    DataSet.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA_CUSTO")));
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    // Marks the row as entered here, in contrast to the "A" that b_ModificaCustoClick refuses. The
    // update statement leaves this column alone, so the mark set now is the one that stays.
    DataSet.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    // The totals must be read before the value is proposed, since Saldo() only looks at the open
    // query. With 750.00 of 1000.00 already distributed, the new row starts at 250.00, and the
    // user may lower it to split the rest further.
    abreTotalCusto();
    DataSet.FieldByName(QStringLiteral("VALOR"))->SetAsDecimal(Saldo().ADistribuir());
}

void DetalheNotaFinanceiro::Q_DistribuicaoCustoAfterScroll(db::Dataset&)
{
    // On a closed invoice moving between rows refreshes neither the totals nor the origin shown.
    if (m_form.situacao() == QLatin1String("F"))
        return;
    abreTotalCusto();
    exibeOrigemCusto();
}

void DetalheNotaFinanceiro::Q_Total_CustoAfterOpen(db::Dataset& DataSet)
{
    for (const char* campo : { "VALOR_DISTRIBUIDO", "A_DISTRIBUIR" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    // When the cost date is not valid the method stops after the number formats and leaves the
    // grid and the title controls as they are.
    if (!m_form.dataCustoValida())
        return;
    // True when the category's flag is 0; it is the condition under which the title buttons may be
    // enabled in the branches below.
    const bool semCredito = m_form.regrasCategoria.v_credito_icms_ativo_permanente == 0;
    grd_Titulo_Pagar.SetEnabled(true);
    // Titles wait for the distribution: while it is incomplete, adding, changing and deleting them
    // are all off, in the buttons and in the menu. With 750.00 of 1000.00 distributed this branch
    // applies.
    if (!Saldo().Distribuida()) {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento })
            c->SetEnabled(false);
        for (ui::MenuItem* m : { &Adiciona2, &Modifica2, &Exclui2 })
            m->SetEnabled(false);
    } else if (m_form.situacao() != QLatin1String("F")
        && m_form.regrasCategoria.vObrigatorioTituloPagar != 2) {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento })
            c->SetEnabled(semCredito);
    } else {
        b_add_vencimento.SetEnabled(false);
        b_exclui_vencimento.SetEnabled(false);
        b_modifica_vencimento.SetEnabled(semCredito);
    }
}

void DetalheNotaFinanceiro::Q_DistribuicaoCustoBeforePost(db::Dataset& DataSet)
{
    // Each check refuses by throwing, so the first failure hides the later ones and stops the
    // post. The order matters in one more way: verificaContaContabil also writes the account key
    // into the row, so it is more than a test.
    verificaObjetoCustoPermitido(DataSet);
    verificaGrupoEmpenho(DataSet);
    verificaContaContabil(DataSet);
    verificaPlanoUnificado(DataSet);
}

// A cost object beside a commitment must be the user's and fit the commitment (separate mode) or
// an account of the commitment (unified chart).
void DetalheNotaFinanceiro::verificaObjetoCustoPermitido(db::Dataset& linha)
{
    // A row with only one of the two codes has no pair to test and passes.
    if (texto(linha, "CODIGO_EMPENHO").isEmpty() || texto(linha, "CODIGO_OBJETO_CUSTO").isEmpty())
        return;
    // The common part demands that the cost object is linked to the employee whose USERNAME is the
    // user of the database session. The commitment or the account is added to this condition
    // below, according to the chart.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ O.CODIGO_OBJETO_CUSTO",
        "  FROM NORVA_GER.OBJETO_CUSTO O, NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, NORVA_RH.FUNCIONARIO F",
        " WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO",
        "   AND OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO",
        "   AND OCF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO", "   AND F.USERNAME = USER" });
    const bool unificado = m_form.exibicao.plano_contas_unificado == 1;
    // In separate mode the pair of cost object and commitment must be registered for the invoice's
    // own company; the head office is not considered here, unlike in the unified chart.
    if (!unificado) {
        q->SQL().Add(QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_GER.EMPENHO_CONTA EC"));
        q->SQL().Add(QStringLiteral("                WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"));
        q->SQL().Add(QStringLiteral("                  AND EC.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
        q->SQL().Add(QStringLiteral("                  AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
    } else {
        // In the unified chart the object must be active and linked to an account that bears the
        // commitment's number, has no accounts below it, belongs to the company or its head
        // office, and meets the restriction for referenced invoices.
        q->SQL().Add(QStringLiteral("   AND O.ATIVO = 1"));
        q->SQL().Add(QStringLiteral("   AND EXISTS (SELECT 1"));
        q->SQL().Add(QStringLiteral(
            "         FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, NORVA_FIS.CONTA_CONTABIL CC,"));
        q->SQL().Add(QStringLiteral("              NORVA_GER.EMPENHO E"));
        q->SQL().Add(QStringLiteral("        WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"));
        q->SQL().Add(QStringLiteral("          AND CC.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL"));
        q->SQL().Add(QStringLiteral("          AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
        q->SQL().Add(QStringLiteral("          AND CC.CONTA = E.CODIGO_EMPENHO"));
        q->SQL().Add(QStringLiteral("          AND ") + EmpresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")));
        q->SQL().Add(QStringLiteral(
            "          AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"));
        for (const QString& l :
            RestricaoReferencia(F_Nota_Entrada_Detalhe_Custo_Novo->referenciada(), QStringLiteral("CC")))
            q->SQL().Add(l);
        q->SQL().Add(QStringLiteral("       )"));
    }
    const std::pair<const char*, QVariant> valores[]
        = { { "CODIGO_OBJETO_CUSTO", numero(linha, "CODIGO_OBJETO_CUSTO") },
              { "CODIGO_EMPENHO", numero(linha, "CODIGO_EMPENHO") },
              { "CODIGO_EMPRESA", m_form.numeroNota("CODIGO_EMPRESA") },
              { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } };
    // The two forms of the SQL do not use the same parameters, and the restriction lines may bring
    // in the invoice key. Each value is therefore set only if its name occurs in the text that was
    // built.
    for (const auto& [nome, valor] : valores)
        if (q->Params().FindParam(QString::fromLatin1(nome)))
            q->ParamByName(QString::fromLatin1(nome))->SetValue(valor);
    if (existe(*q))
        return;
    ui::Control* foco = &F_Nota_Entrada_Detalhe_Custo_Novo->DBEdit1;
    if (!unificado)
        recusa(kObjetoEmpenho, ui::mtWarning, foco);
    // In the unified chart a failed search is not always a refusal. It is one only if the
    // invoice's own account, as last read by the form, shows more than 1 in POSSUI_OBJETO_CUSTO;
    // with 0 or 1, or with no account read, the row goes on to verificaPlanoUnificado, which
    // judges the row's account.
    const db::Query& contaNota = m_form.Q_ContaContabil;
    if (contaNota.Active() && !contaNota.IsEmpty() && numero(contaNota, "POSSUI_OBJETO_CUSTO") > 1)
        recusa(kObjetoConta, ui::mtWarning, foco);
}

void DetalheNotaFinanceiro::verificaGrupoEmpenho(db::Dataset& linha)
{
    if (texto(linha, "CODIGO_EMPENHO").isEmpty())
        return;
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ G.TIPO", "  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO G",
                        " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO",
                        "   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO" },
            { { "CODIGO_EMPENHO", numero(linha, "CODIGO_EMPENHO") } });
    q->Open();
    // A commitment without a group, or one that does not exist, gives an empty type and is refused
    // like a wrong one. Only "D" and "I" pass.
    const QString tipo = q->IsEmpty() ? QString() : texto(*q, "TIPO");
    if (tipo != QLatin1String("D") && tipo != QLatin1String("I"))
        recusa(kGrupoEmpenho, ui::mtError);
}

// The account typed must exist for the company and be of the last level; the row keeps its key.
void DetalheNotaFinanceiro::verificaContaContabil(db::Dataset& linha)
{
    // CONTA comes from a subquery of the select, so it holds the number the user sees and not the
    // stored key. A blank account skips the check, as the account is optional here.
    const QString conta = texto(linha, "CONTA");
    if (conta.isEmpty())
        return;
    auto q = NovaQuery();
    q->SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ C.CODIGO_CONTA_CONTABIL,"),
        QStringLiteral(
            "       NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) POSSUI_FILHOS"),
        QStringLiteral("  FROM NORVA_FIS.CONTA_CONTABIL C"), QStringLiteral(" WHERE C.CONTA = :CONTA"),
        QStringLiteral("   AND ") + EmpresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA")) });
    q->ParamByName(QStringLiteral("CONTA"))->SetAsString(conta);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(m_form.numeroNota("CODIGO_EMPRESA"));
    q->Open();
    ui::Control* foco = &F_Nota_Entrada_Detalhe_Custo_Novo->DBEdit3;
    // An unknown number and an account of another company look the same to this query, so both get
    // the same message.
    if (q->IsEmpty())
        recusa(kContaInvalida, ui::mtError, foco);
    if (numero(*q, "POSSUI_FILHOS") == 1)
        recusa(kContaComFilhos, ui::mtError, foco);
    // The write statements know only CODIGO_CONTA_CONTABIL. Without this line the row would be
    // stored with the key it had before, whatever number was typed in CONTA.
    linha.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
        ->SetValue(q->FieldValues(QStringLiteral("CODIGO_CONTA_CONTABIL")));
}

void DetalheNotaFinanceiro::verificaPlanoUnificado(db::Dataset& linha)
{
    TF_Nota_Entrada_Detalhe_Custo_Novo& registro = *F_Nota_Entrada_Detalhe_Custo_Novo;
    if (registro.plano_contas_unificado != 1)
        return;
    const double empenho = numero(linha, "CODIGO_EMPENHO");
    // Fills the entry form's own Q_ContaContabil with the account of this row's commitment, which
    // may differ from the invoice's. The tests below read that query, so the call has to come
    // first.
    registro.verifica_conta_contabil(empenho);
    const db::Query& conta = registro.Q_ContaContabil;
    const bool temConta = !conta.IsEmpty();
    const QString objeto = texto(linha, "CODIGO_OBJETO_CUSTO");
    // An account with linked cost objects accepts only one of those. The value is compared with 1
    // or more, so this covers the account with a single object as well as the one with several.
    if (temConta && numero(conta, "POSSUI_OBJETO_CUSTO") >= 1
        && !contas_distribuicao::ObjetoCustoDaConta(numero(conta, "CODIGO_CONTA_CONTABIL"), objeto))
        recusa(kObjetoDaConta, ui::mtError);
    // The reverse case: an account not found, or one without a cost centre, must have no cost
    // object. With POSSUI_CENTRO_CUSTO at 0, a row with object 25 is refused and the same row
    // without an object goes on.
    if ((!temConta || numero(conta, "POSSUI_CENTRO_CUSTO") == 0) && !objeto.isEmpty())
        recusa(QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil ")
                + texto(linha, "CODIGO_EMPENHO")
                + QStringLiteral(" não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !"),
            ui::mtError);
    // Without a commitment there is no account to look for, so the last test does not apply.
    if (texto(linha, "CODIGO_EMPENHO").isEmpty())
        return;
    // The last test asks for everything at once: commitment active and financial, an account with
    // its number in the company or the head office, no accounts below it, and the restriction for
    // referenced invoices. Failing any one of them gives the same message.
    auto q = NovaQuery();
    q->SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ E.CODIGO_EMPENHO"),
        QStringLiteral("  FROM NORVA_GER.EMPENHO E, NORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral(" WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"), QStringLiteral("   AND E.ATIVO = 1"),
        QStringLiteral("   AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
        QStringLiteral("   AND CC.CONTA = E.CODIGO_EMPENHO"),
        QStringLiteral("   AND ") + EmpresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")),
        QStringLiteral("   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") });
    for (const QString& l : RestricaoReferencia(registro.referenciada(), QStringLiteral("CC")))
        q->SQL().Add(l);
    q->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(empenho);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(m_form.numeroNota("CODIGO_EMPRESA"));
    // The invoice key is part of the text only when the restriction lines bring it in, so its
    // presence is tested before it is set.
    if (q->Params().FindParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")))
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    if (!existe(*q))
        recusa(kContaNaoVisivel, ui::mtError);
}
