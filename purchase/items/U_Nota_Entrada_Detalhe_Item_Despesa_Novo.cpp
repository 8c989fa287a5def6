/*
 * Lists a supplier's trip expenses that are not yet linked to an item, lets the person tick some,
 * and turns the ticked ones into cost rows of the current invoice item. The page passed to the
 * constructor supplies the invoice header, the item and the balance left to distribute. FormShow
 * keeps the base SQL, and pesquisa rebuilds the query from it for each search. Ticks and typed
 * values stay in the dataset's cached updates, and posting a row refreshes the total.
 * btnGravarClick checks the total against the balance, inserts a row per ticked expense and links
 * the expense to it.
 */
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/PaginaDistribuicaoItem.h"

namespace {

constexpr QStringView kValorInvalido = u"Valor Inválido!";
constexpr QStringView kAcimaDoSaldo = u"Valor maior que saldo a ser Distribuído!";

// A column that is missing reads as 0, just like a null one, so a misspelt name here gives zero
// and no error.
double numero(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Blank text counts as null too, so an optional column is stored as NULL and not as a zero or an
// empty code. Other values keep the field's own type.
QVariant nuloSeVazio(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    if (!f || f->IsNull() || f->AsString().trimmed().isEmpty())
        return QVariant();
    return f->Value();
}

// Freezes the list's display until the scope ends.
class Congelado {
public:
    // Besides the display, this silences mostraTotal, which returns while the controls are
    // disabled. The destructor enables them again even when an exception leaves the scope.
    explicit Congelado(db::Dataset& d)
        : m_d(d)
    {
        m_d.DisableControls();
    }
    ~Congelado() { m_d.EnableControls(); }
    // A copy would enable the controls a second time when destroyed, so copying is ruled out.
    Congelado(const Congelado&) = delete;
    Congelado& operator=(const Congelado&) = delete;

private:
    db::Dataset& m_d;
};

} // namespace

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(
    ui::Component* AOwner, PaginaDistribuicaoItem& pagina)
    : TF_EntryGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo"))
    , m_pagina(pagina)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Despesa_Novo"));
    SetCaption(QStringLiteral("Distribuição Financiera de Despesa"));
    SetWidth(900);
    SetHeight(500);
    // The dataset and the grid are set up and the handlers are bound before DoCreate runs, so it
    // finds the form complete.
    montaDataset();
    montaTela();
    MainTable = &Q_ViagemDespesa;
    cxGridBandTV = &grdClientesDBBandedTableView1;
    using Self = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;
    btnLocalizar.OnClick = ui::bind(this, &Self::btnLocalizarClick);
    edPesquisa.OnExit = ui::bind(this, &Self::edPesquisaExit);
    btnMarcarTodosImportar.OnClick = ui::bind(this, &Self::btnMarcarTodosImportarClick);
    btnDesmarcarTodosImportar.OnClick = ui::bind(this, &Self::btnDesmarcarTodosImportarClick);
    btnInverterTodosImportar.OnClick = ui::bind(this, &Self::btnInverterTodosImportarClick);
    btnGravar.OnClick = ui::bind(this, &Self::btnGravarClick);
    DoCreate();
}

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::~TF_Nota_Entrada_Detalhe_Item_Despesa_Novo()
{
    // Called from the destructor body, while the dataset and the controls held as members still
    // exist.
    FormDestroy(this);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::montaDataset()
{
    // The outer SELECT lets a search add its WHERE after the closing bracket and use aliases such
    // as despesa_valor. Vehicle and cost object are outer joins, so an expense without them is
    // still listed; one whose account does not belong to the company is not. The constant 0 for
    // selecionado means that rows arrive unticked.
    Q_ViagemDespesa.SQL().Assign({ QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT D.id_cte_viagem, D.id_cte_viagem_despesa, D.id_objeto_custo_item_entrada,"),
        QStringLiteral("       D.quantidade, D.valor despesa_valor, D.id_bem, B.DESCRICAO descricao_bem,"),
        QStringLiteral(
            "       D.codigo_conta_contabil, CC.CONTA conta_contabil, CC.DESCRICAO descricao_conta,"),
        QStringLiteral("       D.codigo_objeto_custo, OC.DESCRICAO descricao_obj_custo, 0 selecionado"),
        QStringLiteral(
            "  FROM norva_fis.cte_viagem_despesa D, NORVA_FIS.CONTA_CONTABIL CC, NORVA_FIS.BEM B,"),
        QStringLiteral("       NORVA_GER.OBJETO_CUSTO OC"),
        QStringLiteral(" WHERE D.CODIGO_FORNECEDOR = :codigo_fornecedor"),
        QStringLiteral("   AND D.ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"),
        QStringLiteral("   AND CC.CODIGO_CONTA_CONTABIL = D.CODIGO_CONTA_CONTABIL"),
        QStringLiteral("   AND CC.CODIGO_EMPRESA = :codigo_empresa"),
        QStringLiteral("   AND B.ID_BEM(+) = D.ID_BEM"),
        QStringLiteral("   AND OC.CODIGO_OBJETO_CUSTO(+) = D.CODIGO_OBJETO_CUSTO"), QStringLiteral(")") });
    UpdateSQL1.SetName(QStringLiteral("UpdateSQL1"));
    // The link is the one column written back. The tick and a value typed in the grid do not reach
    // the expense table; the typed value goes into the row that lancaDespesa inserts.
    UpdateSQL1.ModifySQL().Assign({ QStringLiteral("UPDATE norva_fis.cte_viagem_despesa"),
        QStringLiteral("   SET id_objeto_custo_item_entrada = :id_objeto_custo_item_entrada"),
        QStringLiteral(" WHERE id_cte_viagem_despesa = :OLD_id_cte_viagem_despesa") });
    Q_ViagemDespesa.SetUpdateObject(&UpdateSQL1);
    // Posting a tick changes just the local cache. The database sees it when btnGravarClick
    // applies the updates.
    Q_ViagemDespesa.SetCachedUpdates(true);
    Q_ViagemDespesa.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("DESPESA_VALOR")))
            f->SetDisplayFormat(QStringLiteral("0.00"));
    };
    Q_ViagemDespesa.AfterPost = [this](db::Dataset&) { mostraTotal(); };
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::montaTela()
{
    // The inherited buttons are hidden because this screen works through its own search, tick and
    // save buttons.
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &B_Novo, &B_Altera, &B_Exclui, &B_Filtro, &B_Print })
        c->SetVisible(false);
    btnGravar.SetCaption(QStringLiteral("&Grava"));
    btnGravar.SetHint(QStringLiteral("Grava as despesas selecionadas na distribuição financeira do item"));
    btnLocalizar.SetCaption(QStringLiteral("&Localizar"));
    btnLocalizar.SetHint(QStringLiteral("Localiza as despesas pelo campo e conteúdo informados"));
    PanelFiltro.SetAlign(ui::alTop);
    PanelFiltro.SetHeight(48);
    LabelCampo.SetCaption(QStringLiteral("Campo"));
    LabelOperador.SetCaption(QStringLiteral("Operador"));
    LabelConteudo.SetCaption(QStringLiteral("Conteúdo"));
    LabelCampo.SetBounds(8, 4, 60, 13);
    ComboCampo.SetBounds(8, 20, 180, 21);
    LabelOperador.SetBounds(196, 4, 60, 13);
    ComboBox2.SetBounds(196, 20, 100, 21);
    LabelConteudo.SetBounds(304, 4, 60, 13);
    edPesquisa.SetBounds(304, 20, 250, 21);
    for (ui::ComboBox* c : { &ComboCampo, &ComboBox2 })
        c->SetStyle(ui::csDropDownList);
    ComboBox2.SetItems(QStringList { QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
        QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") });
    PanelRodape.SetAlign(ui::alBottom);
    PanelRodape.SetHeight(34);
    btnMarcarTodosImportar.SetHint(QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodosImportar.SetHint(QStringLiteral("Desmarcar Todos"));
    btnInverterTodosImportar.SetHint(QStringLiteral("Inverter Seleção"));
    btnMarcarTodosImportar.SetBounds(8, 6, 24, 22);
    btnDesmarcarTodosImportar.SetBounds(34, 6, 24, 22);
    btnInverterTodosImportar.SetBounds(60, 6, 24, 22);
    LabelTotal.SetCaption(QStringLiteral("Total Selecionado:"));
    LabelTotal.SetBounds(100, 10, 100, 13);
    lblTotal.SetBounds(204, 10, 120, 13);
    grdClientes.SetAlign(ui::alClient);

    ui::GridDBBandedTableView& v = grdClientesDBBandedTableView1;
    v.SetDataSource(&ds_ViagemDespesa);
    v.AddBand();
    v.AddBand(QStringLiteral("Veículo"));
    v.AddBand(QStringLiteral("Conta contábil"));
    v.AddBand(QStringLiteral("Objeto de Custo"));
    v.AddBand();
    // The last number is the position of the band in the order of the AddBand calls above, counted
    // from 0: "Valor Despesa" has 4, the fifth and untitled band. Adding a band in the middle
    // means renumbering the columns after it.
    const std::tuple<ui::GridDBBandedColumn*, const char*, const char*, int> colunas[]
        = { { &colSelecionado, "Selecionado", "SELECIONADO", 0 },
              { &colViagem, "Viagem", "ID_CTE_VIAGEM", 0 }, { &colCodVeiculo, "Cód. Veiculo", "ID_BEM", 1 },
              { &colDescricaoVeiculo, "Descrição Veiculo", "DESCRICAO_BEM", 1 },
              { &colConta, "Conta", "CONTA_CONTABIL", 2 },
              { &colDescricaoConta, "Descrição Conta", "DESCRICAO_CONTA", 2 },
              { &colCodObjetoCusto, "Cód. Obj. Custo", "CODIGO_OBJETO_CUSTO", 3 },
              { &colDescricaoObjetoCusto, "Descrição Objeto Custo", "DESCRICAO_OBJ_CUSTO", 3 },
              { &colValorDespesa, "Valor Despesa", "DESPESA_VALOR", 4 } };
    for (const auto& [coluna, titulo, campo, banda] : colunas) {
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetBandIndex(banda);
        // The tick and the value are left editable, since those are what the person decides; the
        // remaining columns describe the expense.
        const bool editavel = coluna == &colSelecionado || coluna == &colValorDespesa;
        if (!editavel && coluna->Properties())
            coluna->Properties()->SetReadOnly(true);
    }
    // The checked value must be 1, because marca, TotalSelecionado and btnGravarClick compare the
    // field with 1.
    colSelecionado.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    v.SetFooter(true);
    // This sums the column over the rows in the grid, ticked or not, while lblTotal shows the
    // ticked ones.
    v.AddFooterSummary(&colValorDespesa, ui::skSum, QStringLiteral(",0.00;- ,0.00"));
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow(ui::Component* Sender)
{
    TF_EntryGrid2::FormShow(Sender);
    // Kept before any search adds a condition. pesquisa starts again from this text, so conditions
    // replace each other and do not pile up.
    m_sqlInicial = Q_ViagemDespesa.SQL().Text();
    QStringList campos;
    // The list offers the captions, and btnLocalizarClick finds the column by the same text, so
    // two columns must not share a caption.
    for (int i = 0; i < grdClientesDBBandedTableView1.ColumnCount(); ++i)
        campos << grdClientesDBBandedTableView1.Columns(i)->Caption();
    ComboCampo.SetItems(campos);
    ComboCampo.SetItemIndex(2);
    ComboBox2.SetItemIndex(0);
    lblTotal.SetCaption(text::formatFloat(QStringLiteral(",0000000000.00"), 0));
}

// Builds the condition as text but leaves the searched value as a parameter. "Iniciado" on
// DESCRICAO_BEM gives UPPER(DESCRICAO_BEM) LIKE :VALOR_PESQUISA || '%'. Because the column is put
// in upper case, the caller has to pass the value in upper case as well.
QString TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Predicado(const QString& operador, const QString& campo)
{
    const QString alvo = QStringLiteral("UPPER(") + campo + QStringLiteral(")");
    if (operador == QLatin1String("Contendo"))
        return alvo + QStringLiteral(" LIKE '%' || :VALOR_PESQUISA || '%'");
    if (operador == QLatin1String("Iniciado"))
        return alvo + QStringLiteral(" LIKE :VALOR_PESQUISA || '%'");
    if (operador == QLatin1String("Finalizado"))
        return alvo + QStringLiteral(" LIKE '%' || :VALOR_PESQUISA");
    // The operator is copied into the SQL only if it is in this list; other text falls back to
    // "=".
    static const QStringList comparacoes { QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") };
    return alvo + QLatin1Char(' ') + (comparacoes.contains(operador) ? operador : QStringLiteral("="))
        + QStringLiteral(" :VALOR_PESQUISA");
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::pesquisa(
    const QString& campo, const QString& operador, const QVariant& valor)
{
    Q_ViagemDespesa.Close();
    Q_ViagemDespesa.SQL().SetText(m_sqlInicial);
    const double empresa = m_pagina.cabecalho("CODIGO_EMPRESA");
    const double fornecedor = m_pagina.cabecalho("CODIGO_FORNECEDOR");
    // The parameter VALOR_PESQUISA exists only when the condition has been added, so it is bound
    // inside this branch. An empty field name means the full list.
    if (!campo.isEmpty()) {
        Q_ViagemDespesa.SQL().Add(QStringLiteral(" WHERE ") + Predicado(operador, campo));
        Q_ViagemDespesa.ParamByName(QStringLiteral("VALOR_PESQUISA"))->SetAsString(valor.toString());
    }
    Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
    Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(fornecedor);
    Q_ViagemDespesa.Open();
    // The reloaded rows come back unticked, so the total must be worked out again; no row has been
    // posted that would do it.
    mostraTotal();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick(ui::Component*)
{
    const ui::GridDBColumn* coluna = nullptr;
    for (int i = 0; i < grdClientesDBBandedTableView1.ColumnCount(); ++i)
        if (grdClientesDBBandedTableView1.Columns(i)->Caption() == ComboCampo.Text())
            coluna = grdClientesDBBandedTableView1.Columns(i);
    const QString busca = edPesquisa.Text().trimmed();
    // Blank text or a caption that matches no column reloads the list without a condition.
    if (busca.isEmpty() || !coluna) {
        pesquisa(QString(), QString(), QVariant());
        return;
    }
    const db::Field* campo = coluna->Field();
    QString valor = busca.toUpper();
    if (campo && campo->DataType() != db::FieldType::String) {
        bool ok = false;
        const double n = QString(busca).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) {
            ui::MessageDlg(kValorInvalido.toString(), ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
        // Formatting the number again drops zeros that do not count, so "10,50" and "10,5" search
        // for the same text.
        valor = text::formatFloat(QStringLiteral("0.##########"), n);
    }
    // The column is one of the grid's own: its field name is a fixed identifier.
    pesquisa(coluna->FieldName(), ComboBox2.Text(), valor);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::edPesquisaExit(ui::Component* Sender)
{
    // Leaving an empty box does not reload the list; the button does that. A box holding only
    // spaces is not empty here, but it is trimmed in btnLocalizarClick and brings the full list.
    if (!edPesquisa.Text().isEmpty())
        btnLocalizarClick(Sender);
}

// Takes 1 to tick, 0 to untick and a negative number to invert, and walks the whole list with it.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::marca(int marca)
{
    // A row still being edited is posted first, so its latest tick is what the loop reads.
    if (detailgrid::EmEdicao(Q_ViagemDespesa))
        Q_ViagemDespesa.Post();
    const db::Bookmark posicao = Q_ViagemDespesa.GetBookmark();
    {
        // The inner block ends the freeze before mostraTotal is called, which would otherwise
        // return without doing anything. During the loop that same guard is useful: without it,
        // ticking 100 rows would add up the list 100 times and move the cursor under the loop.
        Congelado congelado(Q_ViagemDespesa);
        for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next()) {
            const double atual = numero(Q_ViagemDespesa, "SELECIONADO");
            const double nova = marca < 0 ? (atual == 1 ? 0 : 1) : marca;
            // Rows that already have the wanted state are not edited, so they do not enter the
            // cached updates.
            if (nova == atual)
                continue;
            Q_ViagemDespesa.Edit();
            Q_ViagemDespesa.FieldByName(QStringLiteral("SELECIONADO"))->SetAsFloat(nova);
            Q_ViagemDespesa.Post();
        }
        // Returns to the row the person was on, while the display is still frozen, so the walk is
        // not seen.
        if (Q_ViagemDespesa.BookmarkValid(posicao))
            Q_ViagemDespesa.GotoBookmark(posicao);
    }
    mostraTotal();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnMarcarTodosImportarClick(ui::Component*)
{
    marca(1);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnDesmarcarTodosImportarClick(ui::Component*)
{
    marca(0);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnInverterTodosImportarClick(ui::Component*)
{
    marca(-1);
}

// Walks the list and puts the cursor back. Ticked rows of 10.00 and 20.50 beside an unticked one
// of 5.00 give 30.50. The sum stays in Decimal, because btnGravarClick compares it with the
// balance; a closed dataset gives zero and a null value adds nothing.
text::Decimal TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TotalSelecionado()
{
    text::Decimal total;
    if (!Q_ViagemDespesa.Active())
        return total;
    const db::Bookmark posicao = Q_ViagemDespesa.GetBookmark();
    Congelado congelado(Q_ViagemDespesa);
    for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next())
        if (numero(Q_ViagemDespesa, "SELECIONADO") == 1) {
            const db::Field* v = Q_ViagemDespesa.FieldByName(QStringLiteral("DESPESA_VALOR"));
            if (!v->IsNull())
                total = total + v->AsDecimal();
        }
    if (Q_ViagemDespesa.BookmarkValid(posicao))
        Q_ViagemDespesa.GotoBookmark(posicao);
    return total;
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::mostraTotal()
{
    if (Q_ViagemDespesa.ControlsDisabled())
        return;
    lblTotal.SetCaption(text::formatFloat(QStringLiteral(",00000000.00"), TotalSelecionado().toDouble()));
}

// Works on the row the dataset stands on, so the caller must position it. The key comes from the
// caller because the same number is then written to the expense as its link.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::lancaDespesa(double chave)
{
    db::Query& d = Q_ViagemDespesa;
    const QVariant conta = d.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value();
    // The commitment code is not in the list; it is looked up by the expense's account. Without an
    // account there is no lookup and the column is stored as null.
    const QVariant empenho = conta.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("NORVA_GER.EMPENHO"), QStringLiteral("CODIGO_EMPENHO"),
            QStringLiteral("CODIGO_CONTA_CONTABIL"), QString(), conta);
    db::Dataset& item = m_pagina.item();
    auto q = NovaQuery(
        { "INSERT INTO NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
            "  (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO,",
            "   CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL)",
            "VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, "
            ":CODIGO_ALMOXARIFADO,",
            "   :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR, :ID_BEM, :QUANTIDADE_COMBUSTIVEL)" },
        { { "ID_OBJETO_CUSTO_ITEM_ENTRADA", chave },
            { "SEQUENCIAL_NOTA_ENTRADA", m_pagina.cabecalho("SEQUENCIAL_NOTA_ENTRADA") },
            { "CODIGO_MATERIAL", numero(item, "CODIGO_MATERIAL") },
            { "CODIGO_ALMOXARIFADO", numero(item, "CODIGO_ALMOXARIFADO") } });
    // These five may be null and are bound one by one, so that a missing value clears its
    // parameter.
    const std::pair<const char*, QVariant> valores[]
        = { { "CODIGO_OBJETO_CUSTO", nuloSeVazio(d, "CODIGO_OBJETO_CUSTO") },
              { "CODIGO_EMPENHO", empenho.toString().trimmed().isEmpty() ? QVariant() : empenho },
              { "VALOR", nuloSeVazio(d, "DESPESA_VALOR") }, { "ID_BEM", nuloSeVazio(d, "ID_BEM") },
              { "QUANTIDADE_COMBUSTIVEL", nuloSeVazio(d, "QUANTIDADE") } };
    for (const auto& [nome, valor] : valores) {
        db::Param* p = q->ParamByName(QString::fromLatin1(nome));
        if (valor.isNull())
            p->Clear();
        else
            p->SetValue(valor);
    }
    q->ExecSQL();
    // An insert that did not add exactly one row becomes an exception, which takes btnGravarClick
    // to its catch block and stops the remaining expenses.
    if (q->RowsAffected() != 1)
        throw core::ModuleError(QStringLiteral("A distribuição da despesa não foi gravada."));
}

// One transaction: every ticked expense becomes a row and is linked, or nothing is written.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick(ui::Component*)
{
    db::Query& d = Q_ViagemDespesa;
    if (detailgrid::EmEdicao(d))
        d.Post();
    // Tested before anything is written and outside the try, so after the warning the form stays
    // open with the ticks in place and the person can change them.
    if (!m_pagina.Saldo().Cabe(TotalSelecionado())) {
        ui::MessageDlg(kAcimaDoSaldo.toString(), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    try {
        Congelado congelado(d);
        db::Transaction transacao(d.database());
        for (d.First(); !d.Eof(); d.Next()) {
            if (numero(d, "SELECIONADO") != 1)
                continue;
            // The key is drawn before the insert so that the new row and the link on the expense
            // carry the same number.
            const double chave = ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
            lancaDespesa(chave);
            d.Edit();
            d.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->SetAsFloat(chave);
            d.Post();
        }
        // The links are sent before the commit so that they belong to the same transaction.
        // CommitUpdates comes after it: if the commit throws, the cached changes are still pending
        // and the catch block can cancel them.
        d.ApplyUpdates();
        transacao.commit();
        d.CommitUpdates();
    } catch (...) {
        // By now the transaction object and the freeze have been destroyed by the unwinding. The
        // cached changes, ticks included, are dropped, the form closes, and the same exception
        // goes on to the caller.
        d.CancelUpdates();
        Close();
        throw;
    }
    Close();
}
