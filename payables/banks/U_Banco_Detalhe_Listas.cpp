// The lists that hang on a bank in its detail form: the statement mapping and the financial
// products.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/ClausulasSQL.h"
#include "framework/DialogosGlobais.h"
#include "payables/banks/ExtratoBancario.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr int kIniciado = 1;

// Gives a reference, so that a value can be set or read in one expression; nome must be a column
// of the dataset.
db::Field& campo(db::Dataset& d, const char* nome)
{
    return *d.FieldByName(QString::fromLatin1(nome));
}

// Takes the next number of an Oracle sequence. A number once taken is not given back, so an insert
// that is abandoned leaves a gap in the keys. The sequence name goes into the SQL text, as a name
// cannot be a bound parameter; it must be a constant from the code, not typed input.
double proximaChave(const char* sequencia)
{
    auto q = NovaQuery();
    q->SQL().Assign({ QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QLatin1String(sequencia)) });
    q->Open();
    return q->Fields(0)->AsFloat();
}

} // namespace

// Prepares the mapping list: the statements that store it, the buttons with their menu twins, the
// grid and the form that edits one row.
void TF_Banco_Detalhe::montaExtrato()
{
    using Self = TF_Banco_Detalhe;
    TabExtrato.SetCaption(QStringLiteral("Extrato Bancário"));
    Q_HistConcBanco.SQL().Assign(banco::sqlHistoricosConciliacao());
    Upd_HistConcBanco.SetName(QStringLiteral("Upd_HistConcBanco"));
    // The parameters take their values from the fields of the same name, so a column added here
    // must also be in the query. DESC_HIST_CRE and DESC_HIST_DEB are left out because they belong
    // to the histories and are just shown.
    Upd_HistConcBanco.InsertSQL().Assign({ QStringLiteral(
                                               "INSERT INTO NORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
        QStringLiteral("  (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE,"),
        QStringLiteral("   CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,"),
        QStringLiteral("   FORMA_BUSCA_HIST_BANCARIO)"),
        QStringLiteral("VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE,"),
        QStringLiteral("   :CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO,"),
        QStringLiteral("   :FORMA_BUSCA_HIST_BANCARIO)") });
    // The OLD_ parameter carries the key as it was read, so the row is still found if the field
    // has changed.
    Upd_HistConcBanco.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
        QStringLiteral("   SET ID_HISTOR_CONCILIACAO_EXTRATO = :ID_HISTOR_CONCILIACAO_EXTRATO,"),
        QStringLiteral(
            "       CODIGO_BANCO = :CODIGO_BANCO, HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,"),
        QStringLiteral("       CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,"),
        QStringLiteral("       CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB,"),
        QStringLiteral("       ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO,"),
        QStringLiteral("       FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO"),
        QStringLiteral(" WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO") });
    Upd_HistConcBanco.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM NORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
            QStringLiteral(" WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO") });
    Q_HistConcBanco.SetUpdateObject(&Upd_HistConcBanco);
    // With cached updates a Post changes the row in memory; the statements above run when the
    // updates are applied.
    Q_HistConcBanco.SetCachedUpdates(true);
    Q_HistConcBanco.AfterInsert = [this](db::Dataset& d) { Q_HistConcBancoAfterInsert(d); };
    Q_HistConcBanco.BeforePost = [this](db::Dataset& d) { Q_HistConcBancoBeforePost(d); };

    pnlBotoesExtrato.SetAlign(ui::alTop);
    pnlBotoesExtrato.SetHeight(30);
    // Each row joins a button and the menu item that does the same, so the two share a caption;
    // further down they also share a handler. The buttons start at 4, 98 and 192.
    const std::tuple<ui::SpeedButton*, ui::MenuItem*, const char*, const char*> acoes[]
        = { { &b_adiciona, &Adiciona2, "Adiciona", "Ins" },
              { &b_modifica, &Modifica2, "Modifica", "Alt+Enter" },
              { &b_exclui, &Exclui2, "Exclui", "Ctrl+Del" } };
    int x = 4;
    for (const auto& [botao, item, caption, atalho] : acoes) {
        botao->SetCaption(QString::fromLatin1(caption));
        botao->SetBounds(x, 3, 90, 24);
        x += 94;
        item->SetCaption(QString::fromLatin1(caption));
        item->SetShortCut(QString::fromLatin1(atalho));
    }
    DBGrid2.SetAlign(ui::alClient);
    DBGrid2.SetDataSource(&DS_HistConcBanco);
    // Nothing is typed in the grid: a mapping changes through its own form, where the history
    // codes are checked.
    DBGrid2.SetReadOnly(true);
    DBGrid2.SetPopupMenu(&PopupExtrato);
    const std::tuple<const char*, const char*, int> colunas[] = { { "HISTORICO_CORRESPONDENTE",
                                                                      "Descrição Extrato", 200 },
        { "CODIGO_HISTORICO_BANCARIO", "Histórico Crédito", 90 }, { "DESC_HIST_CRE", "Descrição", 160 },
        { "CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Débito", 90 }, { "DESC_HIST_DEB", "Descrição", 160 },
        { "FORMA_BUSCA_HIST_BANCARIO", "Forma Busca", 80 }, { "ATUALIZA_EXTRATO", "Atualiza Extrato", 90 } };
    // The captions have accents and need fromUtf8; the column names are plain ASCII.
    for (const auto& [coluna, caption, largura] : colunas)
        DBGrid2.AddColumn(QString::fromLatin1(coluna), QString::fromUtf8(caption), largura);
    // A double click presses the button instead of calling the edit itself, so the bank is saved
    // first here too.
    DBGrid2.OnDblClick = [this](ui::Component*) { b_modifica.Click(); };
    DBGrid2.OnTitleClick = [](ui::DBGridColumn* c) { OrdenaGridPorColuna(c); };
    b_adiciona.OnClick = ui::bind(this, &Self::b_adicionaClick);
    b_modifica.OnClick = ui::bind(this, &Self::b_modificaClick);
    b_exclui.OnClick = ui::bind(this, &Self::b_excluiClick);
    Adiciona2.OnClick = ui::bind(this, &Self::b_adicionaClick);
    Modifica2.OnClick = ui::bind(this, &Self::b_modificaClick);
    Exclui2.OnClick = ui::bind(this, &Self::b_excluiClick);
    // One editing form is built here and used for each add, change and removal. It keeps the
    // address of DS_HistConcBanco, which is declared before it in the class and so is destroyed
    // after it.
    F_Banco_Detalhe_Extrato_Bancario
        = std::make_unique<TF_Banco_Detalhe_Extrato_Bancario>(this, DS_HistConcBanco);
}

// A link between bank and product is added or removed but not changed, which is why there is an
// insert and a delete statement and no update.
void TF_Banco_Detalhe::montaProdutos()
{
    using Self = TF_Banco_Detalhe;
    TabProdutos.SetCaption(QStringLiteral("Produtos Financeiros"));
    Q_ProdutoFinanceiro.SQL().Assign(banco::sqlProdutosBanco());
    Upd_ProdutoFinanceiro.SetName(QStringLiteral("Upd_ProdutoFinanceiro"));
    Upd_ProdutoFinanceiro.InsertSQL().Assign(
        { QStringLiteral("INSERT INTO NORVA_FIN.BANCO_PRODUTO_FINANCEIRO"),
            QStringLiteral("  (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO)"),
            QStringLiteral("VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)") });
    Upd_ProdutoFinanceiro.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM NORVA_FIN.BANCO_PRODUTO_FINANCEIRO"),
            QStringLiteral(" WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO") });
    Q_ProdutoFinanceiro.SetUpdateObject(&Upd_ProdutoFinanceiro);
    Q_ProdutoFinanceiro.SetCachedUpdates(true);
    // Stores a new link as soon as it is posted; a removal does not pass through this event and is
    // applied in SpeedButton4Click.
    Q_ProdutoFinanceiro.AfterPost = [this](db::Dataset& d) { Q_ProdutoFinanceiroAfterPost(d); };
    pnlBotoesProdutos.SetAlign(ui::alTop);
    pnlBotoesProdutos.SetHeight(30);
    SpeedButton2.SetCaption(QStringLiteral("Adiciona"));
    SpeedButton2.SetBounds(4, 3, 90, 24);
    SpeedButton4.SetCaption(QStringLiteral("Exclui"));
    SpeedButton4.SetBounds(98, 3, 90, 24);
    DBGrid3.SetAlign(ui::alClient);
    DBGrid3.SetDataSource(&DS_ProdutoFinanceiro);
    DBGrid3.SetReadOnly(true);
    DBGrid3.AddColumn(QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("Código"), 80);
    DBGrid3.AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400);
    SpeedButton2.OnClick = ui::bind(this, &Self::SpeedButton2Click);
    SpeedButton4.OnClick = ui::bind(this, &Self::SpeedButton4Click);
}

// Reads both lists again for the current bank. Each query must have the parameter codigo_banco,
// and has to be closed and opened for a new value to take effect.
void TF_Banco_Detalhe::reabreExtratoEProdutos()
{
    // The casts give both queries one pointer type, which the braced list needs.
    for (db::Query* q :
        { static_cast<db::Query*>(&Q_HistConcBanco), static_cast<db::Query*>(&Q_ProdutoFinanceiro) }) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(codigoBanco());
        q->Open();
    }
}

void TF_Banco_Detalhe::b_adicionaClick(ui::Component*)
{
    // The bank comes first because the new row takes its number in Q_HistConcBancoAfterInsert, and
    // a mapping needs a stored bank to point to.
    gravaBancoAntes();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_modificaClick(ui::Component*)
{
    gravaBancoAntes();
    // Tested after the save, so that it sees the list as the save left it; with no current row
    // there is nothing to open.
    if (Q_HistConcBanco.Active() && !Q_HistConcBanco.IsEmpty())
        F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_excluiClick(ui::Component*)
{
    gravaBancoAntes();
    if (Q_HistConcBanco.Active() && !Q_HistConcBanco.IsEmpty())
        F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert(db::Dataset& DataSet)
{
    // The key is set at insert because the update and delete statements find the row by it.
    campo(DataSet, "ID_HISTOR_CONCILIACAO_EXTRATO")
        .SetValue(proximaChave("NORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
    campo(DataSet, "CODIGO_BANCO").SetValue(codigoBanco());
    // 1 ticks "Atualiza Extrato" and the 0 below selects "Texto Exato" in the editing form, the
    // values its controls are set up with.
    campo(DataSet, "ATUALIZA_EXTRATO").SetValue(1);
    campo(DataSet, "FORMA_BUSCA_HIST_BANCARIO").SetValue(0);
}

void TF_Banco_Detalhe::Q_HistConcBancoBeforePost(db::Dataset& DataSet)
{
    // Text of spaces alone counts as missing: "   " trims to an empty string and is refused. The
    // trim is just for the test, so "TARIFA " is stored with its space.
    if (!campo(DataSet, "HISTORICO_CORRESPONDENTE").AsString().trimmed().isEmpty())
        return;
    ui::MessageDlg(QString::fromUtf8(banco::kDescricaoObrigatoria), ui::mtInformation, ui::mbOK);
    // Leaving by exception from BeforePost stops the Post, so the row stays open for the text to
    // be filled in.
    throw ui::Abort();
}

void TF_Banco_Detalhe::SpeedButton2Click(ui::Component*)
{
    gravaBancoAntes();
    // The bank's number goes to the look-up as a parameter, which lets its query leave out the
    // products the bank already has.
    const QVariant produto = F_PesquisaGlobal5->Open(banco::sqlPesquisaProdutos(), 1, 2, kIniciado,
        pgWordSearch, QString(), { { QStringLiteral("codigo_banco"), codigoBanco() } });
    // Checked before the Append, so a look-up closed without a choice leaves no empty row and uses
    // no sequence number.
    if (produto.isNull())
        return;
    Q_ProdutoFinanceiro.Append();
    campo(Q_ProdutoFinanceiro, "ID_BANCO_PRODUTO_FINANCEIRO")
        .SetValue(proximaChave("NORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
    campo(Q_ProdutoFinanceiro, "CODIGO_BANCO").SetValue(codigoBanco());
    campo(Q_ProdutoFinanceiro, "ID_PRODUTO_FINANCEIRO").SetValue(produto);
    // The insert statement does not store the description; it is fetched here so that the grid can
    // show the new row without reading the list again.
    campo(Q_ProdutoFinanceiro, "DESCRICAO")
        .SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIN.PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("ID_PRODUTO_FINANCEIRO"), QString(), produto));
    // This already stores the link: Post runs Q_ProdutoFinanceiroAfterPost, which applies the
    // updates, so all the fields must be set before it.
    Q_ProdutoFinanceiro.Post();
}

void TF_Banco_Detalhe::SpeedButton4Click(ui::Component*)
{
    if (m_lista.Q_Banco.State() == db::DataSetState::Browse)
        m_lista.Q_Banco.Edit();
    if (!Q_ProdutoFinanceiro.Active() || Q_ProdutoFinanceiro.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir o registro ?"), ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // The deletion is first made in the cache and reaches the table with the call below; no Post
    // takes place that would do it.
    Q_ProdutoFinanceiro.Delete();
    aplicaProdutos();
}

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterPost(db::Dataset&)
{
    aplicaProdutos();
}

// Sends the pending link changes to the database in a transaction of their own. Both the add and
// the removal end here.
void TF_Banco_Detalhe::aplicaProdutos()
{
    // A link is stored at once, apart from the bank's own save; one that fails is dropped from the
    // list, which is read again.
    try {
        db::Transaction transacao(Q_ProdutoFinanceiro.database());
        Q_ProdutoFinanceiro.ApplyUpdates();
        transacao.commit();
        // The cache is cleared after the commit and not before: until the commit succeeds the
        // changes are still pending, and CancelUpdates can drop them if it fails.
        Q_ProdutoFinanceiro.CommitUpdates();
    } catch (...) {
        // Without this the failed change would stay in the cache and be sent again with the next
        // link. The list is then read again to show what is really stored.
        Q_ProdutoFinanceiro.CancelUpdates();
        reabreExtratoEProdutos();
        // Passed on, so that the click that began the change ends with the database's error and
        // does not look like a success.
        throw;
    }
}
