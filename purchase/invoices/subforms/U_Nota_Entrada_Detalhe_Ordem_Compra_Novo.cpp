/*
 * Links a purchase order to the open invoice and carries its effects into the items and header
 * totals. A number, typed or looked up, goes through DBEdit1Exit, which resolves it to the year
 * and number pair that generation and totals work with. Saving or asking for a new row may then
 * have the server generate the items, after which atualizaDados sums all links again. The link
 * rows, the items and the invoice header belong to the detail form, so every step here changes
 * data that form also shows.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Ordem_Compra_Novo.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/OrdemCompraNota.h"
#include "purchase/invoices/subforms/SubformularioNota.h"

using namespace subformulario;

TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(
    ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe, db::DataSource& registro)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Novo"))
    , m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Ordem_Novo"));
    SetCaption(QStringLiteral("Detalhes Ordem Compra"));
    Panel1.SetAlign(ui::alClient);
    Label1.SetCaption(QStringLiteral("Ordem Compra"));
    Label2.SetCaption(QStringLiteral("Data"));
    Label3.SetCaption(QStringLiteral("Processo Compra"));
    Label4.SetCaption(QStringLiteral("Valor"));
    DBEdit1.SetDataSource(&registro);
    DBEdit1.SetDataField(QStringLiteral("NUMERO_ORDEM"));
    DBEdit1.SetPopupMenu(&PopupEnter);
    Enter1.SetCaption(QStringLiteral("Enter"));
    Enter1.SetShortCut(QStringLiteral("Enter"));
    Enter1.SetVisible(false);
    nota_entrada::botao(b_pesquisa, QStringLiteral("Pesquisa Ordem Compra"), "pesquisa");
    // Despite their names these are labels with no data source: DBEdit1Exit fills them and
    // limpaRotulos empties them.
    for (ui::Label* l : { &Edit1, &Edit2, &Edit4 }) {
        l->Font().SetStyle(ui::fsBold);
        l->Font().SetColor(ui::clNavy);
    }
    Label1.SetBounds(8, 12, 90, 17);
    DBEdit1.SetBounds(100, 8, 120, 21);
    b_pesquisa.SetBounds(222, 8, 22, 21);
    Label2.SetBounds(8, 40, 90, 17);
    Edit1.SetBounds(100, 40, 120, 17);
    Label3.SetBounds(8, 62, 90, 17);
    Edit2.SetBounds(100, 62, 120, 17);
    Label4.SetBounds(8, 84, 90, 17);
    Edit4.SetBounds(100, 84, 120, 17);
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow);
    DBEdit1.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit);
    Enter1.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit);
    b_pesquisa.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick);
    // Has to run before OnKeyDown is replaced below: the new handler captures the one installed
    // here and passes on every key it does not take itself.
    ligaF3(DBEdit1, b_pesquisa);
    // Enter in the number runs its check through the hidden menu item, whose shortcut the
    // platform's menus keep only while it is shown.
    DBEdit1.OnKeyDown
        = [this, f3 = DBEdit1.OnKeyDown](ui::Component* s, ui::Word& Key, ui::ShiftState Shift) {
              // Plain Enter is consumed by zeroing Key; Shift+Enter, having a non-zero Shift,
              // still goes to the earlier handler.
              if (Key == ui::VK_RETURN && Shift == 0) {
                  Key = 0;
                  Enter1.Click();
                  return;
              }
              f3(s, Key, Shift);
          };
    // Both buttons get this form's own handlers; B_NovoClick calls the base version itself,
    // B_GravaClick does not.
    B_Grava.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick);
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick);
    DoCreate();
}

db::Query& TF_Nota_Entrada_Detalhe_Ordem_Novo::ordens() const
{
    return m_detalhe.Documentos.Q_Ordem_Compra_Entregue;
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::limpaRotulos()
{
    // Nothing refreshes these labels when the row changes, so without this they would go on
    // showing the previous order.
    for (ui::Label* l : { &Edit1, &Edit2, &Edit4 })
        l->SetCaption(QString());
}

QString TF_Nota_Entrada_Detalhe_Ordem_Novo::fornecedor() const
{
    return ordem_compra::cnpjGrupo(m_detalhe.Lista.Q_Nota_Entrada);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit1;
    TF_DetailGridBase::FormShow(Sender);
    limpaRotulos();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(ui::Component*)
{
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    const db::Query& nota = m_detalhe.Lista.Q_Nota_Entrada;
    // The search dialog is a shared global, so the query, result column, word-search mode and
    // width are set again before opening it.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(ordem_compra::sqlPesquisa());
    // The value handed back is stored as NUMERO_ORDEM, so the look-up's SQL must keep the document
    // number in its second column.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->SetWidth(750);
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("fornecedor"))->SetAsString(fornecedor());
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("data_emissao"))
        ->SetValue(valor(nota, "DATA_EMISSAO"));
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("codigo_empresa"))
        ->SetValue(valor(nota, "CODIGO_EMPRESA"));
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    grava(ordens(), "NUMERO_ORDEM", escolha.toString());
    // The choice is checked like a typed number, which also fills the labels and the order's key.
    DBEdit1Exit(&b_pesquisa);
}

// The order typed must be one the look-up would offer: the invoice's supplier group and company,
// items still to receive, and no link to an invoice still open, so that no order is received twice.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(ui::Component*)
{
    db::Query& q = ordens();
    // Enter reaches this through the menu item while the focus is still in the edit, so the text
    // is written to the row first. With an empty edit the row's present value is what gets
    // checked.
    if (!DBEdit1.Text().isEmpty())
        grava(q, "NUMERO_ORDEM", DBEdit1.Text());
    const db::Query& nota = m_detalhe.Lista.Q_Nota_Entrada;
    auto check = NovaQuery();
    check->SQL().Assign(ordem_compra::sqlVerificacao());
    check->ParamByName(QStringLiteral("numero_ordem"))->SetValue(valor(q, "NUMERO_ORDEM"));
    check->ParamByName(QStringLiteral("fornecedor"))->SetAsString(fornecedor());
    check->ParamByName(QStringLiteral("data_emissao"))->SetValue(valor(nota, "DATA_EMISSAO"));
    check->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(valor(nota, "CODIGO_EMPRESA"));
    check->Open();
    if (valor(q, "NUMERO_ORDEM").toString().trimmed().isEmpty() || check->IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Ordem de Compra não cadastrada ou já baixada!"), ui::mtWarning, ui::mbOK);
        // A refused number is cleared without raising anything, so the focus may move on; the null
        // left here is what B_GravaClick later tests for.
        grava(q, "NUMERO_ORDEM", QVariant());
        return;
    }
    Edit1.SetCaption(check->FieldByName(QStringLiteral("DATA"))->DisplayText());
    Edit2.SetCaption(check->FieldByName(QStringLiteral("PROCESSO"))->AsString());
    Edit4.SetCaption(check->FieldByName(QStringLiteral("VALOR"))->AsString());
    // The user works with the document number, but executaGeracao and totaisDaOrdem need this year
    // and number pair.
    grava(q, "ANO_ORDEM_COMPRA", check->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
    grava(q, "NUMERO_ORDEM_COMPRA", check->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::executaGeracao(
    const QVariant& nota, const QVariant& ano, const QVariant& numero)
{
    db::Database& base = ordens().database();
    // The COMMIT is part of the server's block, so once the call succeeds a later Rollback cannot
    // undo the generated items.
    auto bloco = NovaQuery(
        { "BEGIN", "  norva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota, :ano, :ordem);",
            "  COMMIT; ", "END;" });
    bloco->ParamByName(QStringLiteral("sequencial_nota"))->SetValue(nota);
    bloco->ParamByName(QStringLiteral("ano"))->SetValue(ano);
    bloco->ParamByName(QStringLiteral("ordem"))->SetValue(numero);
    try {
        bloco->ExecSQL();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        // Passing the error on keeps GeraItemEntrada from refreshing and B_GravaClick from closing
        // the form.
        throw;
    }
}

// A failed save of the link stops here: no items are generated for an order that was not linked.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada()
{
    // Both conditions must hold: the setting equal to 1 and the items tab visible. Otherwise this
    // returns with nothing saved, generated or summed.
    if (m_detalhe.exibicao.GERAR_ITEM_ENTRADA != 1 || !m_detalhe.TabSheetItens.TabVisible())
        return;
    db::Query& q = ordens();
    // The server gets just the keys, so a link still being edited is saved first; the row then
    // goes back into edit.
    if (detailgrid::EmEdicao(q)) {
        Grava();
        q.Edit();
    }
    db::Database& base = q.database();
    // executaGeracao rolls back only when a transaction is open, so one is started here if there
    // is none.
    if (!base.InTransaction())
        base.StartTransaction();
    executaGeracao(
        valor(q, "SEQUENCIAL_NOTA_ENTRADA"), valor(q, "ANO_ORDEM_COMPRA"), valor(q, "NUMERO_ORDEM_COMPRA"));
    // The rows were created on the server, so the query has to be reopened for the invoice before
    // the grid can show them.
    db::Query& itens = m_detalhe.Itens.Q_Item_Entrada;
    itens.Close();
    itens.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(valor(q, "SEQUENCIAL_NOTA_ENTRADA"));
    itens.Open();
    atualizaDados();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(ui::Component*)
{
    limpaRotulos();
    // The form stays open on a missing or refused number, so that another can be entered.
    if (valor(ordens(), "NUMERO_ORDEM").isNull()) {
        ui::MessageDlg(QStringLiteral("Ordem de Compra inválida!"), ui::mtInformation, ui::mbOK);
        return;
    }
    GeraItemEntrada();
    Close();
}

// The previous order's items are generated under the same switch as "Grava"; a save that fails
// leaves the form on that order.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick(ui::Component* Sender)
{
    limpaRotulos();
    db::Query& q = ordens();
    // Read before the base handler runs: once it has saved and moved to a blank row, the same
    // reads would give null.
    const QVariant nota = valor(q, "SEQUENCIAL_NOTA_ENTRADA");
    const QVariant ano = valor(q, "ANO_ORDEM_COMPRA");
    const QVariant numero = valor(q, "NUMERO_ORDEM_COMPRA");
    TF_DetailGridBase::B_NovoClick(Sender);
    // A row in edit with no number means the base handler did move on to a new one. If the number
    // is still there, or there was no previous order, nothing is generated.
    if (detailgrid::EmEdicao(q) && valor(q, "NUMERO_ORDEM").isNull() && !numero.isNull()
        && m_detalhe.exibicao.GERAR_ITEM_ENTRADA == 1 && m_detalhe.TabSheetItens.TabVisible()) {
        executaGeracao(nota, ano, numero);
        m_detalhe.Itens.reabre();
    }
    // After a save the reopen drops the blank row, so the totals run over stored links. The sum
    // moves the cursor, so the insert for the next order comes last.
    q.Close();
    q.Open();
    atualizaDados();
    q.Insert();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::atualizaDados()
{
    db::Query& q = ordens();
    ordem_compra::TotaisOrdens totais;
    for (int r = 0; r < q.RecordCount(); ++r) {
        // Record numbers start at 1: with three links r runs from 0 to 2 and visits records 1 to
        // 3. The cursor is left on the last one, not where it was.
        q.SetRecNo(r + 1);
        totais += ordem_compra::totaisDaOrdem(valor(q, "ANO_ORDEM_COMPRA"), valor(q, "NUMERO_ORDEM_COMPRA"));
    }
    db::Query& nota = m_detalhe.Lista.Q_Nota_Entrada;
    // The header may already be in edit in the detail form; its pending changes are kept and the
    // totals added to them.
    if (!detailgrid::EmEdicao(nota))
        nota.Edit();
    // These three are replaced on every call, also when the sums are zero.
    nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsDecimal(totais.valorTotal);
    nota.FieldByName(QStringLiteral("VALOR_SERVICO"))->SetAsDecimal(totais.valorServico);
    nota.FieldByName(QStringLiteral("VALOR_IPI"))->SetAsDecimal(totais.valorIpi);
    const bool servico = totais.valorServico > 0;
    const bool produtos = totais.valorTotal > 0;
    // With products of 100 and no discount or services, DESCONTOS keeps its value. With services
    // of 50 it is written even when the discount is 0.
    if ((totais.desconto > 0 && produtos) || servico) {
        nota.FieldByName(QStringLiteral("DESCONTOS"))->SetAsDecimal(totais.desconto);
        // Setting a field in code does not leave the edit, so its exit handler is called by hand
        // to do its follow-up work.
        m_detalhe.Totais.DBEdit8Exit(&m_detalhe.Totais.DBEdit8);
    }
    // Same rule for the surcharge: an amount of 10 with products of 100 is written, but with
    // neither products nor services it is not.
    if ((totais.acrescimo > 0 && produtos) || servico) {
        nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->SetAsDecimal(totais.acrescimo);
        m_detalhe.Totais.DBEdit9Exit(&m_detalhe.Totais.DBEdit9);
    }
}
