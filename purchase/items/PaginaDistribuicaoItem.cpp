/*
 * Manages the split of an invoice item's value over cost objects and accounts, as rows kept in a
 * query that belongs to the form. Adding or changing a row first saves the item through GravaItem,
 * then opens the travel dialog or the cost-object dialog, depending on UtilizaDespesaViagem. The
 * query's events do the rest: they take the item's keys when it opens, fill a new row with the
 * remaining balance, check a row before it is posted and release travel expenses after a delete.
 * Balances are read from the stored rows each time, so changes not yet in the database don't
 * count. Abre must run when the item or category changes, since it sets the travel flag and
 * reopens the queries.
 */
#include "purchase/items/PaginaDistribuicaoItem.h"

#include <algorithm>
#include <tuple>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/ContasDistribuicao.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"

namespace {

constexpr QStringView kSemSaldo = u"Não há mais Saldo a ser Distribuído!!!";
constexpr QStringView kAcimaDoSaldo = u"Valor maior que saldo a ser Distribuído!";
constexpr QStringView kContaObrigatoria = u"É obrigatório a escolha de uma Conta Contábil!";
constexpr QStringView kBemObrigatorio = u"É obrigatório a escolha de um patrimônio!";
constexpr QStringView kBemBaixado
    = u"OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.";
constexpr QStringView kObjetoBemBaixado
    = u"OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a "
      u"um Bem que já foi baixado. Por favor verifique.";
constexpr QStringView kObjetoNaoPermitido
    = u"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
constexpr QStringView kContaInvalida
    = u"Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
      u"necessário configurá-la no cadastro de Plano de Contas! ";
constexpr QStringView kCombustivel = u"O Material pertence a um Grupo da Família combustível.\r"
                                     u"Os campos Quantidade e KM Atual são obrigatórios!";
constexpr QStringView kOrdemServico
    = u"Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!";
constexpr QStringView kQuantidadeOrdem
    = u"Atenção! A categoria exige que seja informada a quantidade executada "
      u"da ordem de serviço na distribuição financeira do item!";
constexpr QStringView kOrdemDaCompra
    = u"Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item "
      u"que esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!";
constexpr QStringView kNaoDesabilita = u"Não é possível desabilitar esta opção, pois existe uma ou mais "
                                       u"distribuições financeiras relacionadas !";

// A missing or null field gives 0, so a flag that isn't there reads as off and a key as "none".
double numero(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Trimming makes a field of blanks count as empty in the required-field checks.
QString texto(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString().trimmed() : QString();
}

// Shows the message, moves the focus if it can and ends by throwing, so callers need no return
// after it. Thrown from BeforePost, the exception keeps the row from being posted.
[[noreturn]] void recusa(QStringView mensagem, ui::MsgDlgType tipo, ui::Control* foco = nullptr)
{
    ui::MessageDlg(mensagem.toString(), tipo, ui::mbOK);
    if (foco && foco->CanFocus())
        foco->SetFocus();
    throw ui::Abort();
}

} // namespace

PaginaDistribuicaoItem::PaginaDistribuicaoItem(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item)
    : m_dono(dono)
    , m_nota(nota)
    , m_item(item)
{
    montaTela();
    montaDatasets();
}

// Defined here, where the headers of both dialogs are included, because the unique_ptr members
// need the complete types to delete them.
PaginaDistribuicaoItem::~PaginaDistribuicaoItem() = default;

TF_Nota_Entrada_Detalhe_Item_Novo& PaginaDistribuicaoItem::form() const
{
    return static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(m_dono);
}

ui::PopupMenu& PaginaDistribuicaoItem::menu() const
{
    return form().PopupMenu2;
}

// The form's MainTable is used once it is set; until then the item comes from the data source
// given to the constructor.
db::Dataset& PaginaDistribuicaoItem::item() const
{
    TF_Nota_Entrada_Detalhe_Item_Novo& f = form();
    return f.MainTable ? static_cast<db::Dataset&>(*f.MainTable) : *m_item.DataSet();
}

// The query is the form's, but this class gives it its SQL and its handlers. They capture this, so
// the query must not fire them after this object is gone.
db::Query& PaginaDistribuicaoItem::rows() const
{
    return form().Q_Objeto_Custo_Empenho;
}

// While the category query is closed each column reads 0, which turns the rules that depend on it
// off.
double PaginaDistribuicaoItem::categoria(const char* coluna) const
{
    const db::Query& c = form().Q_Categoria;
    return c.Active() ? numero(c, coluna) : 0;
}

double PaginaDistribuicaoItem::cabecalho(const char* coluna) const
{
    return numero(m_nota.Cabecalho(), coluna);
}

void PaginaDistribuicaoItem::montaTela()
{
    TF_Nota_Entrada_Detalhe_Item_Novo& f = form();
    PanelDistribuicao.SetParent(&f.TabDistribuicao);
    PanelDistribuicao.SetAlign(ui::alTop);
    PanelDistribuicao.SetHeight(30);
    cxGridDistribuicao.SetParent(&f.TabDistribuicao);
    cxGridDistribuicao.SetAlign(ui::alClient);
    b_add_obj_custo_empenho.SetCaption(QStringLiteral("Adiciona"));
    b_modify_obj_custo_empenho.SetCaption(QStringLiteral("Modifica"));
    b_exc_obj_custo_empenho.SetCaption(QStringLiteral("Exclui"));
    btnDespesa.SetCaption(QStringLiteral("Despesa"));
    btnDespesa.SetHint(QStringLiteral("Incluir despesas de viagem"));
    Label28.SetCaption(QStringLiteral("Tabela"));
    // Each button is 75 wide with a gap of 2, so they start at 4, 81, 158 and 235. The loop ends
    // with left at 312, and the controls for the table follow from there: the label at 320, the
    // edit at 362.
    int left = 4;
    for (ui::SpeedButton* c :
        { &b_add_obj_custo_empenho, &b_modify_obj_custo_empenho, &b_exc_obj_custo_empenho, &btnDespesa }) {
        c->SetBounds(left, 4, 75, 22);
        left += 77;
    }
    Label28.SetBounds(left + 8, 8, 40, 13);
    Edit2.SetBounds(left + 50, 4, 60, 21);
    SpeedButton1.SetBounds(left + 112, 4, 22, 22);
    Label29.SetBounds(left + 138, 8, 200, 13);
    SpeedButton2.SetBounds(left + 340, 4, 22, 22);

    const std::tuple<ui::GridDBColumn*, const char*, const char*> colunas[]
        = { { &colObjetoCusto, "Objeto Custo", "CODIGO_OBJETO_CUSTO" },
              { &colDescricaoObjetoCusto, "Descrição", "DESCRICAO_OBJETO_CUSTO" },
              { &colEmpenho, "Empenho", "CODIGO_EMPENHO" },
              { &colDescricaoEmpenho, "Descrição", "DESCRICAO_EMPENHO" }, { &colBem, "Bem", "CODIGO_BEM" },
              { &colValor, "Valor", "VALOR" },
              { &colQtdeCombustivel, "Qtde. Comb", "QUANTIDADE_COMBUSTIVEL" },
              { &colKmAtual, "Km Atual", "KM_ATUAL" }, { &colOS, "OS", "NUM_OS_SERVICO" },
              { &colQtdeOS, "Qtde. OS", "QUANTIDADE_OS_MANUTENCAO" } };
    for (const auto& [coluna, titulo, campo] : colunas) {
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetFieldName(QString::fromLatin1(campo));
    }
    // These four start hidden; TabSheet2Show shows them when the item's category asks for them.
    for (ui::GridDBColumn* c : { &colQtdeCombustivel, &colKmAtual, &colOS, &colQtdeOS })
        c->SetVisible(false);
    cxGridDistribuicaoDBTableView1.SetDataSource(&DS_Objeto_Custo_Empenho);
    cxGridDistribuicaoDBTableView1.SetFooter(true);
    cxGridDistribuicaoDBTableView1.AddFooterSummary(&colValor, ui::skSum, QStringLiteral(",0.00"));

    b_add_obj_custo_empenho.OnClick = ui::bind(this, &PaginaDistribuicaoItem::b_add_obj_custo_empenhoClick);
    b_modify_obj_custo_empenho.OnClick
        = ui::bind(this, &PaginaDistribuicaoItem::b_modify_obj_custo_empenhoClick);
    b_exc_obj_custo_empenho.OnClick = ui::bind(this, &PaginaDistribuicaoItem::b_exc_obj_custo_empenhoClick);
    btnDespesa.OnClick = ui::bind(this, &PaginaDistribuicaoItem::btnDespesaClick);
    // The grid's menu does what its buttons do.
    f.Adiciona1.SetShortCut(QStringLiteral("Ins"));
    // The menu items copy the buttons' handlers, so the buttons must get theirs first. A shortcut
    // can therefore run a handler while its button is disabled, which is why the add, modify and
    // delete handlers test Enabled themselves.
    f.Adiciona1.OnClick = b_add_obj_custo_empenho.OnClick;
    f.Modifica1.SetShortCut(QStringLiteral("Alt+Enter"));
    f.Modifica1.OnClick = b_modify_obj_custo_empenho.OnClick;
    f.Exclui1.SetShortCut(QStringLiteral("Ctrl+Del"));
    f.Exclui1.OnClick = b_exc_obj_custo_empenho.OnClick;
    Despesa1.SetCaption(QStringLiteral("Despesa"));
    Despesa1.OnClick = btnDespesa.OnClick;
    cxGridDistribuicaoDBTableView1.OnDblClick
        = [this](ui::Component* Sender) { b_modify_obj_custo_empenhoClick(Sender); };
    cxGridDistribuicao.SetPopupMenu(&f.PopupMenu2);
    Edit2.OnExit = ui::bind(this, &PaginaDistribuicaoItem::Edit2Exit);
    Edit2.OnKeyDown = ui::bind(this, &PaginaDistribuicaoItem::Edit2KeyDown);
    SpeedButton1.OnClick = ui::bind(this, &PaginaDistribuicaoItem::SpeedButton1Click);
    SpeedButton2.OnClick = ui::bind(this, &PaginaDistribuicaoItem::SpeedButton2Click);
}

// EMPENHO is an inner join, so a row whose CODIGO_EMPENHO has no match isn't listed. The asset,
// the cost object and both kinds of service order are outer joins and may be absent.
// NUM_OS_SERVICO shows the fleet order when there is one, otherwise the maintenance order.
void PaginaDistribuicaoItem::montaDatasets()
{
    db::Query& q = rows();
    q.SQL().Assign({ QStringLiteral(
                         "SELECT O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.CODIGO_MATERIAL, O.CODIGO_ALMOXARIFADO,"),
        QStringLiteral(
            "       O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_OBJETO_CUSTO, O.CODIGO_EMPENHO, O.VALOR, O.ID_BEM,"),
        QStringLiteral("       O.QUANTIDADE_COMBUSTIVEL, O.KM_ATUAL, O.NUM_OS_MANUTENCAO_INDUSTRIAL,"),
        QStringLiteral("       O.QUANTIDADE_OS_MANUTENCAO, O.NUM_OS_FROTAS, O.ID_VIAGEM,"),
        QStringLiteral("       O.VIAGEM_DESCONTAR_ADIANTAMENTO, O.VIAGEM_DESCONTAR_COMISSAO,"),
        QStringLiteral("       B.DESCRICAO DESCRICAO_BEM, B.CODIGO_BEM, E.DESCRICAO DESCRICAO_EMPENHO,"),
        QStringLiteral("       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,"),
        QStringLiteral(
            "       SUBSTR(NVL(TO_CHAR(OSF.DATA_ABERTURA, 'DD/MM/YYYY'), OSM.DESCRICAO_ORDEM_SERVICO),"),
        QStringLiteral("              1, 255) DESC_ORDEM_SERVICO,"),
        QStringLiteral("       NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO"),
        QStringLiteral("  FROM NORVA_GER.EMPENHO E, NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O, NORVA_FIS.BEM B,"),
        QStringLiteral(
            "       NORVA_GER.OBJETO_CUSTO OC, NORVA_FRO.ORDEM_SERVICO OSF, NORVA_MAN.ORDEM_SERVICO OSM"),
        QStringLiteral(" WHERE E.CODIGO_EMPENHO = O.CODIGO_EMPENHO"),
        QStringLiteral("   AND B.ID_BEM(+) = O.ID_BEM"),
        QStringLiteral("   AND OC.CODIGO_OBJETO_CUSTO(+) = O.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND OSF.SEQUENCIAL_ORDEM_SERVICO(+) = O.NUM_OS_FROTAS"),
        QStringLiteral("   AND OSM.SEQUENCIAL_ORDEM_SERVICO(+) = O.NUM_OS_MANUTENCAO_INDUSTRIAL"),
        QStringLiteral("   AND O.CODIGO_MATERIAL = :MATERIAL"),
        QStringLiteral("   AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO"),
        QStringLiteral("   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA") });
    // Holds the table's own columns; the joined descriptions and CODIGO_BEM can't be written and
    // stay out. The three statements below are built from this list, so a new column goes here and
    // in the SELECT. The separator must stay a comma and one space, because the replace and the
    // split look for exactly that.
    const QString colunas = QStringLiteral(
        "ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL, KM_ATUAL, "
        "NUM_OS_MANUTENCAO_INDUSTRIAL, QUANTIDADE_OS_MANUTENCAO, NUM_OS_FROTAS, ID_VIAGEM, "
        "VIAGEM_DESCONTAR_ADIANTAMENTO, VIAGEM_DESCONTAR_COMISSAO");
    QString valores = QStringLiteral(":") + colunas;
    // "VALOR, ID_BEM" becomes ":VALOR, :ID_BEM"; the colon put in front above covers the first
    // name.
    valores.replace(QStringLiteral(", "), QStringLiteral(", :"));
    UPD_Objeto_Custo_Empenho.SetName(QStringLiteral("UPD_Objeto_Custo_Empenho"));
    UPD_Objeto_Custo_Empenho.InsertSQL().Assign(
        { QStringLiteral("INSERT INTO NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (") + colunas + QStringLiteral(")"),
            QStringLiteral("VALUES (") + valores + QStringLiteral(")") });
    QStringList atribuicoes;
    // Each name becomes a pair such as "VALOR = :VALOR". The key is among them, so the WHERE uses
    // the OLD_ parameter, which carries the value the row had before the change.
    for (const QString& c : colunas.split(QStringLiteral(", ")))
        atribuicoes << c + QStringLiteral(" = :") + c;
    UPD_Objeto_Custo_Empenho.ModifySQL().Assign(
        { QStringLiteral("UPDATE NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET"),
            QStringLiteral("       ") + atribuicoes.join(QStringLiteral(", ")),
            QStringLiteral(" WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA") });
    UPD_Objeto_Custo_Empenho.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"),
            QStringLiteral(" WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA") });
    q.SetUpdateObject(&UPD_Objeto_Custo_Empenho);
    q.SetCachedUpdates(true);
    DS_Objeto_Custo_Empenho.SetDataSet(&q);

    // Reading the keys at each opening means that a Close and an Open are enough to follow the
    // current item. A missing key goes in as 0.
    q.BeforeOpen = [this](db::Dataset&) {
        db::Query& r = rows();
        r.ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(numero(item(), "CODIGO_MATERIAL"));
        r.ParamByName(QStringLiteral("ALMOXARIFADO"))->SetAsFloat(numero(item(), "CODIGO_ALMOXARIFADO"));
        r.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsFloat(cabecalho("SEQUENCIAL_NOTA_ENTRADA"));
    };
    q.AfterOpen = [](db::Dataset& d) {
        const std::pair<const char*, const char*> formatos[]
            = { { "VALOR", ",0.00" }, { "QUANTIDADE_COMBUSTIVEL", "##,###,##0.00" },
                  { "KM_ATUAL", "##,###,##0" }, { "QUANTIDADE_OS_MANUTENCAO", "###,###,##0.00" } };
        for (const auto& [campo, formato] : formatos)
            if (db::Field* f = d.FindField(QString::fromLatin1(campo)))
                f->SetDisplayFormat(QString::fromLatin1(formato));
    };
    q.AfterInsert = [this](db::Dataset& d) { novaLinha(d); };
    q.BeforePost = [this](db::Dataset& d) { VerificaLinha(d); };
    // The expense keys are collected before the delete, because afterwards the row they hang from
    // is gone and the detail query can no longer find them. The list is cleared first, so keys
    // left by a delete that failed aren't released with the next one.
    q.BeforeDelete = [this](db::Dataset&) {
        m_despesasExcluidas.clear();
        if (!Q_Viagem_Despesa.Active())
            return;
        for (Q_Viagem_Despesa.First(); !Q_Viagem_Despesa.Eof(); Q_Viagem_Despesa.Next())
            m_despesasExcluidas.push_back(numero(Q_Viagem_Despesa, "id_cte_viagem_despesa"));
    };
    q.AfterDelete = [this](db::Dataset&) { liberaDespesas(); };

    Q_Viagem_Despesa.SQL().Assign({ QStringLiteral("SELECT D.id_cte_viagem, D.id_cte_viagem_despesa"),
        QStringLiteral("  FROM norva_fis.cte_viagem_despesa D"),
        QStringLiteral(" WHERE D.ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA") });
    // The detail query takes its parameter from the current distribution row through a field of
    // the same name, so that name must stay in the main SELECT.
    Q_Viagem_Despesa.SetDataSource(&DS_Objeto_Custo_Empenho);

    Q_Total_Custo.AddField(QStringLiteral("VALOR_DISTRIBUIDO"), db::FieldType::Float)
        ->SetDisplayFormat(QStringLiteral(",0.00"));
    Q_Total_Custo.AddField(QStringLiteral("A_DISTRIBUIR"), db::FieldType::Float)
        ->SetDisplayFormat(QStringLiteral(",0.00"));
    // The totals live in a table in memory, which has to have its fields before it is created.
    Q_Total_Custo.CreateDataSet();
}

void PaginaDistribuicaoItem::Abre()
{
    // Read first because the other handlers choose their dialog and checks by it. The form's
    // category query must be open by now, or the flag comes out false.
    UtilizaDespesaViagem = categoria("UTILIZA_DESPESA_VIAGEM") == 1;
    rows().Close();
    rows().Open();
    // Reopened after the rows, since its parameter comes from the row they stand on.
    Q_Viagem_Despesa.Close();
    Q_Viagem_Despesa.Open();
    AbreTotalCusto();
    if (form().TabDistribuicao.TabVisible())
        TabSheet2Show();
}

// The stored rows of the item: its material, stock room and invoice.
text::Decimal PaginaDistribuicaoItem::somaOutrasLinhas(double chave) const
{
    // Adds up what is in the database, leaving out the row with the given key. NVL makes the sum 0
    // when there is no row. No join is used, so each stored row of the item counts, whether or not
    // the list shows it.
    auto q = NovaQuery({ "SELECT NVL(SUM(X.VALOR), 0) VALOR", "  FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA X",
                           " WHERE X.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                           "   AND X.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO",
                           "   AND X.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND X.ID_OBJETO_CUSTO_ITEM_ENTRADA <> :ID_OBJETO_CUSTO_ITEM_ENTRADA" },
        { { "CODIGO_MATERIAL", numero(item(), "CODIGO_MATERIAL") },
            { "CODIGO_ALMOXARIFADO", numero(item(), "CODIGO_ALMOXARIFADO") },
            { "SEQUENCIAL_NOTA_ENTRADA", cabecalho("SEQUENCIAL_NOTA_ENTRADA") },
            { "ID_OBJETO_CUSTO_ITEM_ENTRADA", chave } });
    q->Open();
    return q->Fields(0)->AsDecimal();
}

SaldoDistribuicaoItem PaginaDistribuicaoItem::Saldo() const
{
    // No row has the key -1: every stored row of the item counts.
    return SaldoDistribuicaoItem(SaldoDistribuicaoItem::ValorItem(item()), somaOutrasLinhas(-1));
}

db::Dataset& PaginaDistribuicaoItem::LinhasViagem() const
{
    return rows();
}

// Queries the stored rows at each call, so the answer follows what was saved since the last one.
bool PaginaDistribuicaoItem::SaldoViagemEsgotado() const
{
    return Saldo().Esgotado();
}

void PaginaDistribuicaoItem::AbreTotalCusto()
{
    const SaldoDistribuicaoItem saldo = Saldo();
    // Emptied before the append so that the table holds a single row with the current totals. They
    // are a snapshot: code that changes rows must call this again to renew them.
    Q_Total_Custo.EmptyTable();
    Q_Total_Custo.Append();
    Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->SetAsDecimal(saldo.ValorDistribuido());
    Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->SetAsDecimal(saldo.ADistribuir());
    Q_Total_Custo.Post();
}

// The material counts as fuel when both its group and its family match those in the company's
// fleet parameters. A company without such parameters gives a count of 0, so false.
bool PaginaDistribuicaoItem::MaterialFamiliaCombustivel()
{
    auto q = NovaQuery(
        { "SELECT COUNT(1) COMBUSTIVEL", "  FROM NORVA_MAT.MATERIAL M, NORVA_FRO.PARAMETRO_EMPRESA P",
            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL", "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL",
            "   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL" },
        { { "CODIGO_MATERIAL", numero(item(), "CODIGO_MATERIAL") },
            { "CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA") } });
    q->Open();
    return q->Fields(0)->AsFloat() > 0;
}

void PaginaDistribuicaoItem::TabSheet2Show()
{
    // The category flag is tested first, which spares the material query when the flag is off.
    const bool frotas = categoria("INFORMAR_EQUIPAMENTO_ITEM") == 1 && MaterialFamiliaCombustivel();
    colQtdeCombustivel.SetVisible(frotas);
    colKmAtual.SetVisible(frotas);
    const bool ordens = categoria("EXIGE_OS_MNT_APLICACAO_DIRETA") == 1;
    colOS.SetVisible(ordens);
    colQtdeOS.SetVisible(ordens);
}

// Built at first use and kept for the later ones, so whatever the dialog holds carries over from
// one row to the next.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& PaginaDistribuicaoItem::DialogoObjetoCusto()
{
    if (!m_objetoCusto)
        m_objetoCusto
            = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo>(nullptr, *this);
    return *m_objetoCusto;
}

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem& PaginaDistribuicaoItem::DialogoViagem()
{
    // The same instance serves both adding and changing, so callers set ModoConsulta before each
    // use instead of relying on its last value.
    if (!m_viagem)
        m_viagem = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem>(nullptr, *this);
    return *m_viagem;
}

// Saves the item and leaves it in edit, so that the person can go on working on it. Callers run
// this before touching distribution rows, because the rows and the balance depend on the item's
// stored keys and value. A failed check or save leaves through the exception, and the caller stops
// there.
void PaginaDistribuicaoItem::GravaItem()
{
    db::Dataset& i = item();
    if (!detailgrid::EmEdicao(i))
        i.Edit();
    // The item's own checks run once, here, and not again from the post inside the save.
    const db::Dataset::Notify verificacoes = i.BeforePost;
    // The handler is taken off while the item is saved and called by hand below. It must come back
    // on both ways out, or later posts of the item would go unchecked.
    i.BeforePost = nullptr;
    auto restaura = [&] {
        i.BeforePost = verificacoes;
        // A successful save leaves the dataset browsing, so it is put back in edit. After a
        // failure it may still be in edit, and then it is left alone.
        if (i.State() == db::DataSetState::Browse)
            i.Edit();
    };
    try {
        if (verificacoes)
            verificacoes(i);
        form().Grava();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

// The rows carry the item's material code in a column of their own and are found by it. If that
// code changed while rows exist, they would no longer be found for the item, so both controls are
// enabled only while the list is empty.
void PaginaDistribuicaoItem::habilitaMaterial()
{
    const bool semLinhas = rows().IsEmpty();
    form().DBEdit1.SetEnabled(semLinhas);
    form().b_fornecedor.SetEnabled(semLinhas);
}

void PaginaDistribuicaoItem::b_add_obj_custo_empenhoClick(ui::Component*)
{
    if (!b_add_obj_custo_empenho.Enabled())
        return;
    // An item without a stock room skips this test. With one, an empty answer from
    // ValidaAlmoxarifado ends the addition: the focus goes to DBEdit1 and APLICACAO_DIRETA returns
    // to 0 before the abort.
    if (numero(item(), "CODIGO_ALMOXARIFADO") > 0
        && RegrasItemEntrada::ValidaAlmoxarifado(numero(item(), "CODIGO_ALMOXARIFADO"),
            cabecalho("CODIGO_EMPRESA"), numero(item(), "CODIGO_MATERIAL"))
               .isEmpty()) {
        if (form().DBEdit1.CanFocus())
            form().DBEdit1.SetFocus();
        if (db::Field* f = item().FindField(QStringLiteral("APLICACAO_DIRETA")))
            f->SetAsFloat(0);
        throw ui::Abort();
    }
    // The item is saved before the balance is read, so that a value just typed counts. The totals
    // are renewed before the test, so the person sees them even when the addition is refused.
    GravaItem();
    AbreTotalCusto();
    if (Saldo().Esgotado())
        recusa(kSemSaldo, ui::mtWarning);
    form().ValidaNotaAlmoxarifado();
    if (UtilizaDespesaViagem) {
        // Must be set before the dialog opens, since a change made earlier leaves it true.
        DialogoViagem().ModoConsulta = false;
        DialogoViagem().NovoRegistro(rows());
    } else {
        DialogoObjetoCusto().NovoRegistro(rows());
    }
    habilitaMaterial();
}

void PaginaDistribuicaoItem::b_modify_obj_custo_empenhoClick(ui::Component*)
{
    if (!b_modify_obj_custo_empenho.Enabled())
        return;
    GravaItem();
    // Tested a second time because the save runs code of the form, which may have disabled the
    // button meanwhile.
    if (!b_modify_obj_custo_empenho.Enabled())
        return;
    if (UtilizaDespesaViagem) {
        DialogoViagem().ModoConsulta = true;
        DialogoViagem().AlteraRegistro(rows());
    } else {
        DialogoObjetoCusto().AlteraRegistro(rows());
    }
}

void PaginaDistribuicaoItem::b_exc_obj_custo_empenhoClick(ui::Component*)
{
    if (!b_exc_obj_custo_empenho.Enabled())
        return;
    // Rows with travel expenses are deleted through this dialog too. A delete on the query fires
    // its BeforeDelete and AfterDelete, which take care of the expenses.
    DialogoObjetoCusto().ExcluiRegistro(rows());
    habilitaMaterial();
}

// Cuts each collected expense loose from the deleted row, so that it no longer counts as
// distributed to it. With an empty list nothing runs. The list is emptied after the last update.
void PaginaDistribuicaoItem::liberaDespesas()
{
    for (const double despesa : m_despesasExcluidas) {
        auto q = NovaQuery({ "BEGIN", "  UPDATE norva_fis.cte_viagem_despesa",
                               "     SET ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL",
                               "   WHERE id_cte_viagem_despesa = :id_cte_viagem_despesa;", "END;" },
            { { "id_cte_viagem_despesa", despesa } });
        q->ExecSQL();
    }
    m_despesasExcluidas.clear();
}

// Runs on each insert. The key comes from the sequence right away, so VerificaLinha already has
// one to leave out of the sum.
void PaginaDistribuicaoItem::novaLinha(db::Dataset& linha)
{
    auto escreve = [&linha](const char* campo, const QVariant& valor) {
        linha.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    };
    escreve("ID_OBJETO_CUSTO_ITEM_ENTRADA",
        ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA")));
    // The suggestion is the whole balance left. The new row isn't stored yet, so it doesn't reduce
    // its own suggestion.
    linha.FieldByName(QStringLiteral("VALOR"))->SetAsDecimal(Saldo().ADistribuir());
    // These three are the columns the query filters by; without them the row would not come back
    // when the list is reopened.
    escreve("CODIGO_MATERIAL", numero(item(), "CODIGO_MATERIAL"));
    escreve("CODIGO_ALMOXARIFADO", numero(item(), "CODIGO_ALMOXARIFADO"));
    escreve("SEQUENCIAL_NOTA_ENTRADA", cabecalho("SEQUENCIAL_NOTA_ENTRADA"));
    escreve("VIAGEM_DESCONTAR_ADIANTAMENTO", 0.0);
    escreve("VIAGEM_DESCONTAR_COMISSAO", 0.0);
}

// Checks a row before it is posted, and the first failed rule stops it. The value comes first and
// applies to each row. Travel rows need an account and skip the fleet and maintenance checks at
// the end.
void PaginaDistribuicaoItem::VerificaLinha(db::Dataset& linha)
{
    const db::Field* valor = linha.FindField(QStringLiteral("VALOR"));
    const text::Decimal v = valor && !valor->IsNull() ? valor->AsDecimal() : text::Decimal();
    const db::Field* chave = linha.FindField(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    // The row's own stored value is left out, or a change would count it twice. For an item of
    // 1000 with rows of 400 and 250, changing the 250 leaves 400 as the sum of the others, so the
    // new value is measured against 1000 and 400. A row without a key uses -1, which leaves
    // nothing out.
    const SaldoDistribuicaoItem semEstaLinha(SaldoDistribuicaoItem::ValorItem(item()),
        somaOutrasLinhas(chave && !chave->IsNull() ? chave->AsFloat() : -1));
    if (!semEstaLinha.Cabe(v))
        recusa(kAcimaDoSaldo, ui::mtWarning);
    if (UtilizaDespesaViagem && texto(linha, "CODIGO_EMPENHO").isEmpty())
        recusa(kContaObrigatoria, ui::mtWarning, &DialogoViagem().DBEditConta);
    if (categoria("INFORMAR_EQUIPAMENTO_ITEM") == 1)
        verificaBem(linha);
    verificaPlanoUnificado(linha);
    if (UtilizaDespesaViagem)
        return;
    verificaFrotas(linha);
    verificaManutencao(linha);
}

// The person enters CODIGO_BEM, but the table stores ID_BEM, so the code is turned into the key
// here. An empty code clears the key, so that the asset chosen earlier doesn't stay behind.
void PaginaDistribuicaoItem::verificaBem(db::Dataset& linha)
{
    db::Field* idBem = linha.FieldByName(QStringLiteral("ID_BEM"));
    const QString codigo = texto(linha, "CODIGO_BEM");
    if (codigo.isEmpty())
        idBem->Clear();
    else
        idBem->SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIS.BEM"), QStringLiteral("ID_BEM"),
            QStringLiteral("CODIGO_BEM"), QString(), codigo));
    // The asset is required, and must not be written off, only outside travel; a travel row may go
    // without one.
    if (!UtilizaDespesaViagem) {
        if (idBem->IsNull() || idBem->AsString().isEmpty())
            recusa(kBemObrigatorio, ui::mtWarning, &DialogoObjetoCusto().DBEdit4);
        if (!BuscaValorCampo(QStringLiteral("NORVA_FIS.BEM"), QStringLiteral("DATA_BAIXA"),
                QStringLiteral("ID_BEM"), QString(), idBem->Value())
                 .isNull())
            recusa(kBemBaixado, ui::mtError);
    }
    // The cost object may itself be tied to an asset, and this is checked for travel rows as well.
    // The answer rests on the first asset by ID_BEM: no asset, or one with no DATA_BAIXA, lets the
    // row pass.
    const QString objeto = texto(linha, "CODIGO_OBJETO_CUSTO");
    if (objeto.isEmpty())
        return;
    auto q = NovaQuery({ "SELECT B.DATA_BAIXA FROM NORVA_FIS.BEM B",
                           " WHERE B.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO", " ORDER BY B.ID_BEM" },
        { { "CODIGO_OBJETO_CUSTO", objeto.toDouble() } });
    q->Open();
    if (!q->IsEmpty() && !q->Fields(0)->IsNull())
        recusa(kObjetoBemBaixado, ui::mtError);
}

void PaginaDistribuicaoItem::verificaPlanoUnificado(db::Dataset& linha)
{
    // Text that isn't a number, or is empty, converts to 0, so the checks run only when the
    // setting is exactly 1.
    if (BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toDouble() != 1)
        return;
    const QString conta = texto(linha, "CODIGO_EMPENHO");
    const double empresa = cabecalho("CODIGO_EMPRESA");
    const contas_distribuicao::ContaContabil c = contas_distribuicao::LeContaContabil(conta, empresa);
    // Each dialog has its own check of the account; the one in use for this kind of row is called.
    if (UtilizaDespesaViagem)
        DialogoViagem().verifica_conta_contabil(conta);
    else
        DialogoObjetoCusto().verifica_conta_contabil(conta);
    // This has to come before the cost object is cleared below, so that the check sees what the
    // person entered.
    if (c.possuiObjetoCusto >= 1
        && !contas_distribuicao::ObjetoCustoDaConta(
            c.codigoContaContabil, texto(linha, "CODIGO_OBJETO_CUSTO")))
        recusa(kObjetoNaoPermitido, ui::mtError);
    // An account with no cost centre stores no cost object: one that was entered is removed and
    // the row can still be posted.
    if (c.possuiCentroCusto == 0)
        linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
    // An empty account isn't looked up. For travel rows VerificaLinha has already refused it.
    if (!conta.isEmpty() && !contas_distribuicao::ContaPlanoUnificado(conta, empresa))
        recusa(kContaInvalida, ui::mtError);
}

void PaginaDistribuicaoItem::verificaFrotas(db::Dataset& linha)
{
    if (categoria("INFORMAR_EQUIPAMENTO_ITEM") != 1 || !MaterialFamiliaCombustivel())
        return;
    // Both values are needed: a quantity of 40 with a KM of 0 is refused, while 0.5 with a KM of 1
    // passes. Null reads as 0 and is refused too.
    if (numero(linha, "QUANTIDADE_COMBUSTIVEL") <= 0 || numero(linha, "KM_ATUAL") < 1)
        recusa(kCombustivel, ui::mtWarning);
}

void PaginaDistribuicaoItem::verificaManutencao(db::Dataset& linha)
{
    // Applies when the category demands an order, its type is "M" and the invoice isn't closed.
    // TabSheet2Show looks at the first of these alone, so the columns may be visible while this
    // check doesn't apply.
    if (categoria("EXIGE_OS_MNT_APLICACAO_DIRETA") != 1
        || texto(form().Q_Categoria, "TIPO_OS_APLICACAO_DIRETA") != QLatin1String("M")
        || texto(m_nota.Cabecalho(), "SITUACAO") == QLatin1String("F"))
        return;
    const double ordem = numero(linha, "NUM_OS_MANUTENCAO_INDUSTRIAL");
    if (ordem == 0)
        recusa(kOrdemServico, ui::mtWarning);
    if (numero(linha, "QUANTIDADE_OS_MANUTENCAO") == 0)
        recusa(kQuantidadeOrdem, ui::mtWarning);
    const std::vector<double> ordens
        = contas_distribuicao::OrdensServicoDaNota(cabecalho("SEQUENCIAL_NOTA_ENTRADA"));
    // The order must be among those found for the invoice. With orders 10 and 12, order 11 is
    // refused; when none is found, any order is accepted.
    if (!ordens.empty() && std::find(ordens.begin(), ordens.end(), ordem) == ordens.end())
        recusa(kOrdemDaCompra, ui::mtWarning);
}

void PaginaDistribuicaoItem::cbTipoAplicacaoClick()
{
    TF_Nota_Entrada_Detalhe_Item_Novo& f = form();
    db::Field* aplicacao = item().FindField(QStringLiteral("APLICACAO_DIRETA"));
    // An existing item with rows can't give up direct application, so the flag is put back to 1
    // before the refusal. A new item doesn't stop here even if it has rows; they are deleted below
    // when the box is cleared.
    if (rows().Active() && !rows().IsEmpty() && f.Visible() && !f.Novo) {
        if (aplicacao)
            aplicacao->SetAsFloat(1);
        recusa(kNaoDesabilita, ui::mtError);
    }
    if (!f.Showing())
        return;
    f.VerificaAplicacaoDireta();
    // Read after VerificaAplicacaoDireta, so a change it makes to the flag is taken into account.
    const bool marcado = aplicacao && !aplicacao->IsNull() && aplicacao->AsFloat() == 1;
    // This category setting keeps the tab visible whatever the flag says, and no rows are deleted.
    if (categoria("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0) {
        f.TabDistribuicao.SetTabVisible(true);
        TabSheet2Show();
    } else if (marcado) {
        f.TabDistribuicao.SetTabVisible(true);
        TabSheet2Show();
        f.DBMemoDetalhes.SetEnabled(true);
        f.DBMemoDetalhes.SetColor(ui::clWindow);
        HabilitaControles(&f.PageControl1, true);
    } else {
        f.TabDistribuicao.SetTabVisible(false);
        f.DBMemoDetalhes.SetEnabled(false);
        f.DBMemoDetalhes.SetColor(ui::clMenu);
        // Clearing the box deletes the item's stored rows. The COMMIT makes this final together
        // with the session's other pending work, so cancelling the item afterwards doesn't bring
        // them back.
        auto q = NovaQuery({ "BEGIN", "  DELETE FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
                               "   WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                               "     AND CODIGO_MATERIAL = :CODIGO_MATERIAL",
                               "     AND CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO;", "  COMMIT;", "END;" },
            { { "SEQUENCIAL_NOTA_ENTRADA", cabecalho("SEQUENCIAL_NOTA_ENTRADA") },
                { "CODIGO_MATERIAL", numero(item(), "CODIGO_MATERIAL") },
                { "CODIGO_ALMOXARIFADO", numero(item(), "CODIGO_ALMOXARIFADO") } });
        q->ExecSQL();
        // The block ran outside the query, so the query is reopened to drop the deleted rows from
        // the list.
        rows().Close();
        rows().Open();
    }
    f.AjustaForm();
}

void PaginaDistribuicaoItem::Edit2Exit(ui::Component*)
{
    // An empty code leaves the last description in place; SpeedButton2Click gives up on an empty
    // code before it uses the description.
    if (Edit2.Text().trimmed().isEmpty())
        return;
    Label29.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("ID_TABELA_RATEIO"), QString(), Edit2.Text().trimmed())
                           .toString());
}

void PaginaDistribuicaoItem::SpeedButton1Click(ui::Component* Sender)
{
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\" FROM NORVA_GER.TABELA_RATEIO T"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit2.SetText(escolhido.toString());
    // Setting the text in code isn't leaving the field, so the exit handler is called by hand to
    // show the description.
    Edit2Exit(Sender);
}

void PaginaDistribuicaoItem::Edit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3)
        SpeedButton1Click(Sender);
}

void PaginaDistribuicaoItem::SpeedButton2Click(ui::Component*)
{
    // The item is saved first because the package receives nothing but keys and must find the item
    // under them. This happens even when no table was entered.
    GravaItem();
    const QString tabela = Edit2.Text().trimmed();
    if (tabela.isEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ")
                + Label29.Caption() + QStringLiteral("?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    bool numeroValido = false;
    // The code is typed freely, so it is checked before the call: "12" passes, while "12a" and
    // "1,5" raise the error below.
    const double id = tabela.toDouble(&numeroValido);
    if (!numeroValido)
        throw core::ModuleError(
            QStringLiteral("'") + tabela + QStringLiteral("' is not a valid floating point value"));
    // The package creates the rows and the block commits them, so they stay even if the item's
    // edit is cancelled later. The list is reopened below to show them.
    auto q = NovaQuery(
        { "BEGIN", "  norva_ger.pkg_tabela_rateio_item.incluir_distribuicao_entrada(",
            "    p_id_tabela_rateio => :p_id_tabela_rateio,",
            "    p_codigo_almoxarifado => :p_codigo_almoxarifado,",
            "    p_codigo_material => :p_codigo_material,",
            "    p_sequencial_nota_entrada => :p_sequencial_nota_entrada);", "  COMMIT;", "END;" },
        { { "p_id_tabela_rateio", id }, { "p_codigo_almoxarifado", numero(item(), "CODIGO_ALMOXARIFADO") },
            { "p_codigo_material", numero(item(), "CODIGO_MATERIAL") },
            { "p_sequencial_nota_entrada", cabecalho("SEQUENCIAL_NOTA_ENTRADA") } });
    q->ExecSQL();
    rows().Close();
    rows().Open();
}

void PaginaDistribuicaoItem::btnDespesaClick(ui::Component*)
{
    GravaItem();
    // Reads both lists again, the rows before the expenses that depend on the current row.
    auto releia = [this] {
        rows().Close();
        rows().Open();
        Q_Viagem_Despesa.Close();
        Q_Viagem_Despesa.Open();
    };
    try {
        // The picker is a local of the try block, so it is already destroyed when the lists are
        // read again, on either way out. An error after it has changed something still leaves the
        // screen showing what is stored.
        TF_Nota_Entrada_Detalhe_Item_Despesa_Novo picker(&form(), *this);
        // The company and supplier of the invoice limit the expenses on offer, and must be set
        // before the query opens.
        picker.Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_empresa"))
            ->SetAsFloat(cabecalho("CODIGO_EMPRESA"));
        picker.Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_fornecedor"))
            ->SetAsFloat(cabecalho("CODIGO_FORNECEDOR"));
        picker.Q_ViagemDespesa.Open();
        picker.ShowModal();
    } catch (...) {
        releia();
        throw;
    }
    releia();
}
