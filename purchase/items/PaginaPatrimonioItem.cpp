/*
 * Runs the asset part of the item form: it lays out the controls, binds them to the item's dataset
 * and shows or hides them by the asset operation of the entry. Arranja sets the page for the
 * current item; after that the work is done by the exit handlers, which turn a typed code into the
 * key, description and other values stored in the item. The look-up buttons write the chosen value
 * and then call the same exit handlers. The grid of units is read from the database, so the item
 * is saved before the units are read again. m_gravando marks a save in progress, so that events
 * fired meanwhile do not start another.
 */
#include "purchase/items/PaginaPatrimonioItem.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/items/BensItemEntrada.h"
#include "purchase/items/PaginaLocalizacaoBens.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr QStringView kCodigoExistente = u"O Código do Bem informado já existe! Por favor verifique";
// The key of the selection list that carries the values a look-up of the tab filters by.
constexpr int kClausulaPesquisaBem = 32;

// Enabled state and colour change together, so a locked field also looks locked.
void colore(ui::Control& controle, bool editavel)
{
    controle.SetEnabled(editavel);
    controle.SetColor(editavel ? ui::clWindow : ui::clMenu);
}

// A field the dataset does not have counts as empty, as do null and a text of blanks only. Callers
// can therefore test campo(...) without checking the pointer first.
bool vazio(const db::Field* f)
{
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// The asset columns copied into the item when it points to an existing asset.
constexpr std::pair<const char*, const char*> kCopiaBem[] = { { "DESCRICAO", "DESCRICAO_BEM" },
    { "ID_BEM", "ID_BEM" }, { "COMPLEMENTO", "COMPLEMENTO_BEM" }, { "ID_CATEGORIA", "ID_CATEGORIA_BEM" },
    { "ID_MARCA_BEM", "ID_MARCA_BEM" }, { "ID_MODELO_BEM", "ID_MODELO_BEM" },
    { "NUMERO_SERIE", "NUMERO_SERIE_BEM" }, { "VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM" },
    { "VIDA_UTIL", "VIDA_UTIL_BEM" }, { "TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM" },
    { "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA" },
    { "CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM" }, { "ID_LOCAL", "ID_LOCAL_BEM" },
    { "RESPONSAVEL", "RESPONSAVEL_BEM" }, { "DESC_CATEGORIA", "DESC_CATEGORIA" },
    { "CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM" }, { "DESC_MARCA_BEM", "DESC_MARCA_BEM" },
    { "CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM" }, { "DESC_MODELO_BEM", "DESC_MODELO_BEM" },
    { "DESC_OBJETO_CUSTO", "DESC_OBJETO_CUSTO" }, { "DESC_LOCAL", "DESC_LOCAL" } };

// What the item takes from its category. The defaults stand for a category that was not found: no
// depreciation to calculate, no rate and no description.
struct CategoriaBem {
    bool existe = false;
    double calcularDepreciacao = 0;
    text::Decimal taxa;
    QString descricao;
};

CategoriaBem leCategoria(const QVariant& id)
{
    auto q = NovaQuery(
        { "SELECT C.CALCULAR_DEPRECIACAO, C.TAXA_DEPRECIACAO, C.DESCRICAO FROM NORVA_FIS.CATEGORIA C",
            " WHERE C.ID_CATEGORIA = :ID_CATEGORIA" },
        { { "ID_CATEGORIA", id.toDouble() } });
    q->Open();
    if (q->IsEmpty())
        return {};
    const db::Field* taxa = q->FieldByName(QStringLiteral("TAXA_DEPRECIACAO"));
    // A null rate is replaced by a default Decimal here, so callers test the rate only with isZero
    // and never see a null.
    return { true, q->FieldByName(QStringLiteral("CALCULAR_DEPRECIACAO"))->AsFloat(),
        taxa->IsNull() ? text::Decimal() : taxa->AsDecimal(),
        q->FieldByName(QStringLiteral("DESCRICAO"))->AsString() };
}

} // namespace

// The three references are kept, not owned, so the form, the note context and the data source must
// outlive the page. The form's tabs and its PageControlBem must already be constructed, because
// the steps below put controls on them and set their events.
PaginaPatrimonioItem::PaginaPatrimonioItem(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item)
    : m_dono(dono)
    , m_nota(nota)
    , m_item(item)
{
    montaTela();
    ligaCampos();
    montaDatasets();
    ligaHandlers();
}

TF_Nota_Entrada_Detalhe_Item_Novo& PaginaPatrimonioItem::form() const
{
    // The cast is unchecked: the form given to the constructor must be a
    // TF_Nota_Entrada_Detalhe_Item_Novo.
    return static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(m_dono);
}

db::Dataset& PaginaPatrimonioItem::item() const
{
    // The dataset is asked of the data source at each call, not kept, and is dereferenced at once:
    // the source must have one whenever the page is used.
    return *m_item.DataSet();
}

bool PaginaPatrimonioItem::emEdicao() const
{
    return item().State() == db::DataSetState::Edit || item().State() == db::DataSetState::Insert;
}

db::Field* PaginaPatrimonioItem::campo(const char* nome) const
{
    // FindField gives null for a name the dataset lacks, where FieldByName would raise. Code that
    // uses the result without a test relies on the field being there.
    return item().FindField(QString::fromLatin1(nome));
}

// The field as trimmed text, empty for a missing or null field. The asset codes are compared in
// this form, so a code that was never filled equals an empty string.
QString PaginaPatrimonioItem::texto(const char* nome) const
{
    const db::Field* f = campo(nome);
    return vazio(f) ? QString() : f->AsString().trimmed();
}

// A note is closed when its header has SITUACAO equal to F. A header without that field counts as
// open.
bool PaginaPatrimonioItem::fechada() const
{
    const db::Field* s = m_nota.Cabecalho().FindField(QStringLiteral("SITUACAO"));
    return s && s->AsString() == QLatin1String("F");
}

void PaginaPatrimonioItem::montaTela()
{
    TF_Nota_Entrada_Detalhe_Item_Novo& f = form();
    PanelBem.SetParent(&f.TabPatrimonio);
    PanelBem.SetAlign(ui::alTop);
    PanelBem.SetHeight(96);
    PanelDepreciacao.SetParent(&f.TabDepreciacao);
    PanelGeral.SetParent(&f.TabGeral);
    DBMemoComplementoBem.SetParent(&f.TabComplemento);
    PanelAgregado.SetParent(&f.TabAgregado);
    DBGridSeriePlaca.SetParent(&f.TabSeriePlaca);
    // These five fill their tabs, while PanelBem keeps a fixed height at the top of its own tab.
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &PanelDepreciacao, &PanelGeral, &DBMemoComplementoBem, &PanelAgregado, &DBGridSeriePlaca })
        c->SetAlign(ui::alClient);
    const std::pair<ui::Control*, const char*> titulos[]
        = { { &LabelCodigoBem, "Código do Bem" }, { &LabelDescricaoBem, "Descrição" },
              { &LabelAcumulada, "Acumulada" }, { &LabelCategoriaBem, "Categoria do Bem" },
              { &LabelMarcaBem, "Marca" }, { &LabelModeloBem, "Modelo" },
              { &LabelBaseDepreciacao, "Valor Base Depreciação" }, { &LabelTaxaDepreciacao, "Taxa Anual %" },
              { &LabelVidaUtil, "Vida Útil ano(s)" }, { &LabelObjetoCustoBem, "Objeto Custo" },
              { &LabelLocalBem, "Local" }, { &LabelResponsavelBem, "Responsável" },
              { &LabelObservacaoLocal, "Observações" }, { &LabelAgregado, "Bem a ser Agregado" } };
    for (const auto& [controle, titulo] : titulos)
        controle->SetCaption(QString::fromUtf8(titulo));
    // The asset's own code and the initial code share a place: only a return shows the former.
    DBEditCodigoBem.SetVisible(false);
    b_bem.SetVisible(false);
    // Left, top, width and height, counted from the control's own parent, which is why several
    // labels start at 8, 4. The two code edits have the same bounds, so no more than one of them
    // may be visible at a time.
    const std::tuple<ui::Control*, int, int, int, int> posicoes[]
        = { { &LabelCodigoBem, 8, 4, 90, 13 }, { &DBEditCodigoBemInicial, 8, 20, 80, 21 },
              { &DBEditCodigoBem, 8, 20, 80, 21 }, { &b_bem, 90, 20, 22, 22 },
              { &LabelDescricaoBem, 120, 4, 60, 13 }, { &DBEditDescricaoBem, 120, 20, 360, 21 },
              { &LabelAcumulada, 490, 4, 80, 13 }, { &DBEditDepreciacaoAcumulada, 490, 20, 90, 21 },
              { &PanelCategoriaBem, 0, 44, 760, 50 }, { &LabelCategoriaBem, 8, 4, 100, 13 },
              { &DBEditCategoriaBem, 8, 20, 50, 21 }, { &b_categoria_bem, 60, 20, 22, 22 },
              { &DBTextDescCategoria, 86, 24, 150, 13 }, { &LabelMarcaBem, 250, 4, 60, 13 },
              { &DBEditMarcaBem, 250, 20, 50, 21 }, { &b_marca_bem, 302, 20, 22, 22 },
              { &DBTextDescMarca, 328, 24, 150, 13 }, { &LabelModeloBem, 490, 4, 60, 13 },
              { &DBEditModeloBem, 490, 20, 50, 21 }, { &b_modelo_bem, 542, 20, 22, 22 },
              { &DBTextDescModelo, 568, 24, 150, 13 }, { &PanelBaseDepreciacao, 760, 44, 200, 50 },
              { &LabelBaseDepreciacao, 8, 4, 150, 13 }, { &DBEditBaseDepreciacao, 8, 20, 100, 21 },
              { &LabelTaxaDepreciacao, 8, 4, 90, 13 }, { &DBEditTaxaDepreciacao, 8, 20, 60, 21 },
              { &LabelVidaUtil, 100, 4, 90, 13 }, { &DBEditVidaUtil, 100, 20, 60, 21 },
              { &PanelObjetoCustoBem, 0, 0, 600, 44 }, { &LabelObjetoCustoBem, 8, 4, 90, 13 },
              { &DBEditObjetoCustoBem, 8, 20, 80, 21 }, { &b_objeto_custo_bem, 90, 20, 22, 22 },
              { &DBTextDescObjetoCusto, 116, 24, 300, 13 }, { &LabelLocalBem, 8, 48, 90, 13 },
              { &DBEditLocalBem, 8, 64, 80, 21 }, { &b_local_bem, 90, 64, 22, 22 },
              { &DBTextDescLocal, 116, 68, 300, 13 }, { &LabelResponsavelBem, 8, 92, 90, 13 },
              { &DBEditResponsavelBem, 8, 108, 300, 21 }, { &b_responsavel_bem, 310, 108, 22, 22 },
              { &LabelObservacaoLocal, 8, 136, 90, 13 }, { &DBMemoObservacaoLocal, 8, 152, 600, 40 },
              { &LabelAgregado, 8, 4, 120, 13 }, { &DBEditAgregado, 8, 20, 80, 21 },
              { &b_agregado, 90, 20, 22, 22 }, { &DBTextDescAgregado, 116, 24, 300, 13 } };
    for (const auto& [controle, left, top, width, height] : posicoes)
        controle->SetBounds(left, top, width, height);
}

void PaginaPatrimonioItem::ligaCampos()
{
    // Controls are tied to fields by name only. A renamed item field must be changed here, in
    // kCopiaBem and in the handlers that call campo with it.
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEditCodigoBemInicial,
                                                                    "CODIGO_BEM_INICIAL" },
        { &DBEditCodigoBem, "CODIGO_BEM" }, { &DBEditDescricaoBem, "DESCRICAO_BEM" },
        { &DBEditDepreciacaoAcumulada, "VALOR_DEPRECIACAO_ACUMULADA" },
        { &DBEditCategoriaBem, "ID_CATEGORIA_BEM" }, { &DBTextDescCategoria, "DESC_CATEGORIA" },
        { &DBEditMarcaBem, "CODIGO_MARCA_BEM" }, { &DBTextDescMarca, "DESC_MARCA_BEM" },
        { &DBEditModeloBem, "CODIGO_MODELO_BEM" }, { &DBTextDescModelo, "DESC_MODELO_BEM" },
        { &DBEditBaseDepreciacao, "VALOR_BASE_DEPRECIACAO_BEM" },
        { &DBEditTaxaDepreciacao, "TAXA_DEPRECIACAO_BEM" }, { &DBEditVidaUtil, "VIDA_UTIL_BEM" },
        { &DBEditObjetoCustoBem, "CODIGO_OBJETO_CUSTO_BEM" }, { &DBTextDescObjetoCusto, "DESC_OBJETO_CUSTO" },
        { &DBEditLocalBem, "ID_LOCAL_BEM" }, { &DBTextDescLocal, "DESC_LOCAL" },
        { &DBEditResponsavelBem, "RESPONSAVEL_BEM" }, { &DBMemoObservacaoLocal, "OBSERVACAO_LOCAL_BEM" },
        { &DBMemoComplementoBem, "COMPLEMENTO_BEM" }, { &DBEditAgregado, "CODIGO_AGREGADO" },
        { &DBTextDescAgregado, "DESC_AGREGADO" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    DBGridSeriePlaca.SetDataSource(&DS_SeriePlaca);
    // The order matters: the read-only settings below address the columns by position.
    const std::pair<const char*, const char*> colunas[] = { { "SEQ", "Seq" }, { "CODIGO_BEM", "Código Bem" },
        { "NUMERO_SERIE", "Número de Série" }, { "NUMERO_PLACA_REGISTRO", "Número Placa (Registro)" } };
    for (const auto& [nome, titulo] : colunas)
        DBGridSeriePlaca.AddColumn(QString::fromLatin1(nome), QString::fromUtf8(titulo), 120);
    // The sequence is computed by the query and the asset code comes from the joined asset table.
    // UPD_SeriePlaca writes neither, so only the serial number and the plate number are open to
    // entry.
    DBGridSeriePlaca.Columns(0)->SetReadOnly(true);
    DBGridSeriePlaca.Columns(1)->SetReadOnly(true);
}

void PaginaPatrimonioItem::ligaHandlers()
{
    using P = PaginaPatrimonioItem;
    // Adapts a member function to the event type. The stored lambda keeps this, so the page must
    // stay at the same address and live as long as the controls can fire events.
    auto liga = [this](ui::NotifyEvent& evento, void (P::*metodo)(ui::Component*)) {
        evento = [this, metodo](ui::Component* s) { (this->*metodo)(s); };
    };
    liga(DBEditCodigoBemInicial.OnEnter, &P::DBEditCodigoBemInicialEnter);
    liga(DBEditCodigoBemInicial.OnExit, &P::DBEditCodigoBemInicialExit);
    liga(DBEditCodigoBem.OnExit, &P::DBEditCodigoBemExit);
    liga(DBEditCategoriaBem.OnExit, &P::DBEditCategoriaBemExit);
    liga(DBEditTaxaDepreciacao.OnExit, &P::DBEditTaxaDepreciacaoExit);
    liga(DBEditMarcaBem.OnExit, &P::DBEditMarcaBemExit);
    liga(DBEditModeloBem.OnExit, &P::DBEditModeloBemExit);
    liga(DBEditObjetoCustoBem.OnExit, &P::DBEditObjetoCustoBemExit);
    liga(DBEditLocalBem.OnExit, &P::DBEditLocalBemExit);
    liga(DBEditAgregado.OnExit, &P::DBEditAgregadoExit);
    // Each edit is paired with its look-up button and the button's handler, so that a click and F3
    // in the edit take the same path.
    const std::tuple<ui::DBEdit*, ui::SpeedButton*, void (P::*)(ui::Component*)> pesquisas[]
        = { { &DBEditCodigoBem, &b_bem, &P::b_bemClick },
              { &DBEditCategoriaBem, &b_categoria_bem, &P::b_categoria_bemClick },
              { &DBEditMarcaBem, &b_marca_bem, &P::b_marca_bemClick },
              { &DBEditModeloBem, &b_modelo_bem, &P::b_modelo_bemClick },
              { &DBEditObjetoCustoBem, &b_objeto_custo_bem, &P::b_objeto_custo_bemClick },
              { &DBEditLocalBem, &b_local_bem, &P::b_local_bemClick },
              { &DBEditResponsavelBem, &b_responsavel_bem, &P::b_responsavel_bemClick },
              { &DBEditAgregado, &b_agregado, &P::b_agregadoClick } };
    for (const auto& [campo, botao, clique] : pesquisas) {
        liga(botao->OnClick, clique);
        campo->OnKeyDown = [botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
            // F3 obeys the button's state: when arranjaPorOperacao disables b_bem because an asset
            // is already set, the key opens nothing either.
            if (Key == ui::VK_F3 && botao->Enabled())
                botao->Click();
        };
    }
    liga(form().PageControlBem.OnChange, &P::PageControlBemChange);
    liga(form().TabPatrimonio.OnEnter, &P::EntraPatrimonio);
}

void PaginaPatrimonioItem::montaDatasets()
{
    // The first name of each pair in kCopiaBem must be a column of this select, since the copy
    // reads it with FieldByName. The outer joins keep an asset that has no category, brand, model,
    // cost object or location; with plain joins leBem would report such an asset as not found.
    Q_Bem.SQL().Assign({ QStringLiteral("SELECT /*PRG #1757*/ B.ID_BEM, B.DESCRICAO, B.COMPLEMENTO, "
                                        "B.ID_CATEGORIA, B.ID_MARCA_BEM,"),
        QStringLiteral("       B.ID_MODELO_BEM, B.NUMERO_SERIE, B.VALOR_BASE_DEPRECIACAO, B.VIDA_UTIL,"),
        QStringLiteral(
            "       B.TAXA_DEPRECIACAO, B.VALOR_DEPRECIACAO_ACUMULADA, B.CODIGO_OBJETO_CUSTO, B.ID_LOCAL,"),
        QStringLiteral("       B.RESPONSAVEL, C.DESCRICAO DESC_CATEGORIA, M.CODIGO_MARCA_BEM, M.DESCRICAO "
                       "DESC_MARCA_BEM,"),
        QStringLiteral(
            "       MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESC_MODELO_BEM, O.DESCRICAO DESC_OBJETO_CUSTO,"),
        QStringLiteral("       L.DESCRICAO DESC_LOCAL"),
        QStringLiteral(
            "  FROM NORVA_FIS.BEM B, NORVA_FIS.CATEGORIA C, NORVA_FIS.MARCA_BEM M, NORVA_FIS.MODELO_BEM MO,"),
        QStringLiteral("       NORVA_GER.OBJETO_CUSTO O, NORVA_FIS.LOCAL L"),
        QStringLiteral(" WHERE C.ID_CATEGORIA(+) = B.ID_CATEGORIA"),
        QStringLiteral("   AND M.ID_MARCA_BEM(+) = B.ID_MARCA_BEM"),
        QStringLiteral("   AND MO.ID_MODELO_BEM(+) = B.ID_MODELO_BEM"),
        QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO(+) = B.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND L.ID_LOCAL(+) = B.ID_LOCAL"),
        QStringLiteral("   AND B.CODIGO_BEM = :CODIGO_BEM") });
    // The sequence is numbered by the same key that orders the rows, so three units show as 1, 2,
    // 3 whatever their key values are. The asset is outer joined, so a unit not yet tied to an
    // asset is still listed.
    Q_SeriePlaca.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1757*/ S.ID_ITEM_ENTRADA_BEM, S.SEQUENCIAL_ITEM_ENTRADA, "
                         "S.ID_BEM, S.NUMERO_SERIE,"),
            QStringLiteral("       S.NUMERO_PLACA_REGISTRO, ROW_NUMBER() OVER (ORDER BY "
                           "S.ID_ITEM_ENTRADA_BEM) SEQ, B.CODIGO_BEM"),
            QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA_BEM S, NORVA_FIS.BEM B"),
            QStringLiteral(" WHERE B.ID_BEM(+) = S.ID_BEM"),
            QStringLiteral("   AND S.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
            QStringLiteral(" ORDER BY S.ID_ITEM_ENTRADA_BEM") });
    // The row is found by the key it had when read (the OLD_ parameter), because the SET list
    // assigns the key column as well.
    UPD_SeriePlaca.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.ITEM_ENTRADA_BEM"),
        QStringLiteral("   SET ID_ITEM_ENTRADA_BEM = :ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA = "
                       ":SEQUENCIAL_ITEM_ENTRADA,"),
        QStringLiteral("       ID_BEM = :ID_BEM, NUMERO_SERIE = :NUMERO_SERIE, NUMERO_PLACA_REGISTRO = "
                       ":NUMERO_PLACA_REGISTRO"),
        QStringLiteral(" WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM") });
    Q_SeriePlaca.SetUpdateObject(&UPD_SeriePlaca);
    // A posted row stays in the cache until ApplyUpdates sends it, which the AfterPost handler
    // below does for each post. Without that handler an edit in the grid would not reach the
    // database.
    Q_SeriePlaca.SetCachedUpdates(true);
    // The units come from the asset package: the grid neither adds nor removes any.
    Q_SeriePlaca.BeforeInsert = [](db::Dataset&) { throw ui::Abort(); };
    Q_SeriePlaca.BeforeDelete = [](db::Dataset&) { throw ui::Abort(); };
    // Each posted unit gets the key of the item now on the form, so a row cannot be written under
    // another item.
    Q_SeriePlaca.BeforePost = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
            ->SetValue(item().FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
    };
    Q_SeriePlaca.AfterPost = [](db::Dataset& d) {
        // Applying comes first: CommitUpdates only drops changes from the cache, so the row must
        // have been sent by then.
        d.ApplyUpdates();
        d.CommitUpdates();
    };
}

// Reads the units of the current item again. It is called after each save that may have changed
// them, since the open dataset does not follow changes made in the database.
void PaginaPatrimonioItem::AbreSeriePlaca()
{
    // The dataset is closed before the parameter changes so that Open runs the query with the new
    // key instead of keeping the old rows.
    Q_SeriePlaca.Close();
    const db::Field* chave = campo("SEQUENCIAL_ITEM_ENTRADA");
    // An item that has no key yet is queried with 0 instead of a null.
    Q_SeriePlaca.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetAsFloat(vazio(chave) ? 0 : chave->AsFloat());
    Q_SeriePlaca.Open();
}

// ---- Arrangement

void PaginaPatrimonioItem::Arranja()
{
    // Both codes start from the stored one. The exit of the initial code later compares them to
    // tell whether the user changed it. This happens before the return below, so the pair is also
    // set for an item without asset control.
    codBemOld = codBemNew = texto("CODIGO_BEM_INICIAL");
    if (form().controle_patrimonial != 1)
        return;
    // A is an acquisition, T a transfer and R a return. With another value all three flags are
    // false, which hides both code edits, the category panel and the depreciation tab.
    const QString operacao = form().vOperacaoControlePatrimonial;
    const bool aquisicao = operacao == QLatin1String("A");
    const bool transferencia = operacao == QLatin1String("T");
    arranjaPorOperacao(aquisicao, transferencia, operacao == QLatin1String("R"));
    // Only acquisitions and transfers load the grid here; for a return the units are not read
    // until their tab is shown.
    if (aquisicao || transferencia)
        AbreSeriePlaca();
    DBGridSeriePlaca.SetReadOnly(fechada());
}

// Sets visibility and locks for one operation. Acquisition and transfer describe new assets and
// show the initial code and the category; a return points to an existing asset, so it shows the
// asset code and its look-up instead.
void PaginaPatrimonioItem::arranjaPorOperacao(bool aquisicao, bool transferencia, bool retorno)
{
    const bool entrada = aquisicao || transferencia;
    DBEditCodigoBemInicial.SetVisible(entrada);
    // The initial code can be typed only while the item has none. Once it is stored, the next
    // arrangement locks it.
    colore(DBEditCodigoBemInicial, vazio(campo("CODIGO_BEM_INICIAL")));
    DBEditCodigoBem.SetVisible(retorno);
    b_bem.SetVisible(retorno);
    // The same rule for a return: when an asset is already set, both the code and its look-up are
    // locked.
    const bool semBem = vazio(campo("CODIGO_BEM"));
    colore(DBEditCodigoBem, semBem);
    b_bem.SetEnabled(semBem);
    // In a return the description is copied from the asset by DBEditCodigoBemExit, so it is shown
    // but not typed.
    DBEditDescricaoBem.SetReadOnly(retorno);
    DBEditDescricaoBem.SetColor(retorno ? ui::clMenu : ui::clWindow);
    PanelCategoriaBem.SetVisible(entrada);
    LabelAcumulada.SetVisible(transferencia || retorno);
    DBEditDepreciacaoAcumulada.SetVisible(transferencia || retorno);
    // A return from repair keeps the asset's single cost object; new assets take theirs from the split.
    PanelObjetoCustoBem.SetVisible(retorno);
    // This enabled state is more than appearance: b_local_bemClick reads it to choose between the
    // single cost object and the split. Changing it here also changes which locations are offered.
    DBEditObjetoCustoBem.SetEnabled(retorno);
    b_objeto_custo_bem.SetEnabled(retorno);
    arranjaDepreciacao(entrada);
}

// Shows the depreciation tab and the base value only when the category is shown and the item's
// CALCULAR_DEPRECIACAO is 1. An empty or missing flag hides them, as 0 does; the emptiness test
// must come first because campo may return null.
void PaginaPatrimonioItem::arranjaDepreciacao(bool mostraCategoria)
{
    const bool calcula = mostraCategoria && !vazio(campo("CALCULAR_DEPRECIACAO"))
        && campo("CALCULAR_DEPRECIACAO")->AsFloat() == 1;
    form().TabDepreciacao.SetTabVisible(calcula);
    PanelBaseDepreciacao.SetVisible(calcula);
    if (!calcula)
        return;
    // A category with its own rate dictates it, so rate and useful life are locked. For example, a
    // category rate of 10 locks both fields, while a rate of 0 or null leaves them to the user.
    const bool taxaLivre = leCategoria(campo("ID_CATEGORIA_BEM")->Value()).taxa.isZero();
    colore(DBEditTaxaDepreciacao, taxaLivre);
    colore(DBEditVidaUtil, taxaLivre);
}

// ---- Handlers

void PaginaPatrimonioItem::EntraPatrimonio(ui::Component*)
{
    if (m_gravando || item().State() != db::DataSetState::Insert)
        return;
    // One filled field is enough to show that the entry has begun; returning to the tab then does
    // not save again.
    for (const char* nome : { "CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM",
             "CODIGO_MODELO_BEM" })
        if (!vazio(campo(nome)))
            return;
    // The flag is put back when the scope ends, also when Grava throws. Otherwise a refused save
    // would leave the page ignoring every later entry and code check.
    const core::ScopedValue gravando(m_gravando, true);
    form().Grava();
    // A completed save leaves the dataset browsing. It is put back into edit so that the user can
    // go on typing; in another state it is left as it is.
    if (item().State() == db::DataSetState::Browse)
        item().Edit();
}

// Proposes the next asset code when the edit is entered empty during an edit. Only codBemNew
// follows the proposal. With codBemOld empty and a proposal of 1200, leaving the edit finds 1200
// different from the empty text and, in the Edit state, saves the item.
void PaginaPatrimonioItem::DBEditCodigoBemInicialEnter(ui::Component*)
{
    if (vazio(campo("CODIGO_BEM_INICIAL")) && emEdicao()) {
        campo("CODIGO_BEM_INICIAL")->SetAsFloat(BensItemEntrada::ProximoCodigoBem());
        codBemNew = texto("CODIGO_BEM_INICIAL");
    }
}

void PaginaPatrimonioItem::DBEditCodigoBemInicialExit(ui::Component*)
{
    // While a save of this page runs, an exit it causes is ignored, so the check and the save
    // below are not nested inside it.
    if (m_gravando)
        return;
    codBemNew = texto("CODIGO_BEM_INICIAL");
    // The item's own company comes first; the note's company is used only when the item has none.
    const QVariant empresa = vazio(campo("CODIGO_EMPRESA"))
        ? m_nota.Cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
        : campo("CODIGO_EMPRESA")->Value();
    if (BensItemEntrada::CodigoBemEmUso(codBemNew, empresa, campo("SEQUENCIAL_ITEM_ENTRADA")->AsFloat())) {
        ui::MessageDlg(kCodigoExistente.toString(), ui::mtInformation, ui::mbOK);
        // The message has already been shown, so the stop is a quiet one. It also keeps a code in
        // use from reaching the save below.
        throw ui::Abort();
    }
    // Only a changed code in an item being edited saves at once. An item still in Insert is not
    // saved from here.
    if (codBemNew != codBemOld && item().State() == db::DataSetState::Edit) {
        const core::ScopedValue gravando(m_gravando, true);
        // The item is saved before the grid is read, so the grid shows the units as they stand in
        // the database after the save.
        form().GravaItemPatrimonio(true);
        AbreSeriePlaca();
    }
}

// Loads an asset by its code into Q_Bem and tells whether it exists. The asset code and the
// aggregate share this one dataset, so a caller must take its values before the next call replaces
// them.
bool PaginaPatrimonioItem::leBem(const QVariant& codigo)
{
    Q_Bem.Close();
    Q_Bem.ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsFloat(codigo.toDouble());
    Q_Bem.Open();
    return !Q_Bem.IsEmpty();
}

// Fills the item from the existing asset named by the code. With an empty or unknown code, or
// outside an edit, nothing is copied.
void PaginaPatrimonioItem::DBEditCodigoBemExit(ui::Component*)
{
    if (vazio(campo("CODIGO_BEM")) || !leBem(campo("CODIGO_BEM")->Value()) || !emEdicao())
        return;
    for (const auto& [origem, destino] : kCopiaBem)
        if (db::Field* f = campo(destino))
            f->SetValue(Q_Bem.FieldByName(QString::fromLatin1(origem))->Value());
}

// Takes the category's description and depreciation flag into the item and shows or hides the
// depreciation controls to match. The flag is stored in the item because arranjaDepreciacao reads
// it from there when the page is arranged again.
void PaginaPatrimonioItem::DBEditCategoriaBemExit(ui::Component*)
{
    if (!emEdicao())
        return;
    const CategoriaBem categoria = leCategoria(campo("ID_CATEGORIA_BEM")->Value());
    // An empty or unknown category passes through here too: it stores an empty description and a
    // flag of 0, which hides the depreciation tab.
    campo("DESC_CATEGORIA")->SetAsString(categoria.descricao);
    campo("CALCULAR_DEPRECIACAO")->SetAsFloat(categoria.calcularDepreciacao);
    const bool calcula = categoria.calcularDepreciacao == 1;
    form().TabDepreciacao.SetTabVisible(calcula);
    PanelBaseDepreciacao.SetVisible(calcula);
    if (!calcula)
        return;
    const bool taxaLivre = categoria.taxa.isZero();
    // A category rate replaces whatever rate the item had, and the useful life is derived from it.
    // With a zero rate the item's own values stay and can be edited.
    if (!taxaLivre) {
        campo("TAXA_DEPRECIACAO_BEM")->SetAsDecimal(categoria.taxa);
        campo("VIDA_UTIL_BEM")->SetAsDecimal(BensItemEntrada::VidaUtil(categoria.taxa));
    }
    colore(DBEditTaxaDepreciacao, taxaLivre);
    colore(DBEditVidaUtil, taxaLivre);
}

// Keeps the useful life in step with a rate typed by hand, the case where the category has no rate
// of its own. An emptied rate is passed on as a default Decimal, not as a null.
void PaginaPatrimonioItem::DBEditTaxaDepreciacaoExit(ui::Component*)
{
    if (!emEdicao())
        return;
    const db::Field* taxa = campo("TAXA_DEPRECIACAO_BEM");
    campo("VIDA_UTIL_BEM")
        ->SetAsDecimal(BensItemEntrada::VidaUtil(vazio(taxa) ? text::Decimal() : taxa->AsDecimal()));
}

// The user types the brand's code, while the item refers to the brand by ID_MARCA_BEM. This exit
// finds the key, which the model's exit and look-up need, so the brand has to be settled before
// the model.
void PaginaPatrimonioItem::DBEditMarcaBemExit(ui::Component*)
{
    if (vazio(campo("CODIGO_MARCA_BEM")))
        return;
    auto q = NovaQuery({ "SELECT M.ID_MARCA_BEM, M.DESCRICAO FROM NORVA_FIS.MARCA_BEM M",
                           " WHERE M.CODIGO_MARCA_BEM = :CODIGO_MARCA_BEM" },
        { { "CODIGO_MARCA_BEM", campo("CODIGO_MARCA_BEM")->AsFloat() } });
    q->Open();
    // An unknown code clears key and description together, so the previous brand's key does not
    // remain under the new code. Positions 0 and 1 follow the order of the select.
    campo("ID_MARCA_BEM")->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    campo("DESC_MARCA_BEM")->SetValue(q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

// Finds the model's key by code and brand together, so a model with the same code under another
// brand is not taken. Without a brand key the code cannot be resolved and the fields stay as they
// are.
void PaginaPatrimonioItem::DBEditModeloBemExit(ui::Component*)
{
    if (vazio(campo("CODIGO_MODELO_BEM")) || vazio(campo("ID_MARCA_BEM")))
        return;
    auto q = NovaQuery(
        { "SELECT MO.ID_MODELO_BEM, MO.DESCRICAO FROM NORVA_FIS.MODELO_BEM MO",
            " WHERE MO.CODIGO_MODELO_BEM = :CODIGO_MODELO_BEM AND MO.ID_MARCA_BEM = :ID_MARCA_BEM" },
        { { "CODIGO_MODELO_BEM", campo("CODIGO_MODELO_BEM")->AsFloat() },
            { "ID_MARCA_BEM", campo("ID_MARCA_BEM")->AsFloat() } });
    q->Open();
    campo("ID_MODELO_BEM")->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    campo("DESC_MODELO_BEM")->SetValue(q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

void PaginaPatrimonioItem::DBEditObjetoCustoBemExit(ui::Component*)
{
    if (!vazio(campo("CODIGO_OBJETO_CUSTO_BEM")))
        campo("DESC_OBJETO_CUSTO")
            ->SetAsString(
                PaginaLocalizacaoBens::DescricaoObjetoCusto(campo("CODIGO_OBJETO_CUSTO_BEM")->Value()));
}

void PaginaPatrimonioItem::DBEditLocalBemExit(ui::Component*)
{
    if (!vazio(campo("ID_LOCAL_BEM")))
        campo("DESC_LOCAL")
            ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIS.LOCAL"), QStringLiteral("DESCRICAO"),
                QStringLiteral("ID_LOCAL"), QString(), campo("ID_LOCAL_BEM")->AsFloat()));
}

// Resolves the aggregate's code into its key and description. Emptying the code removes the link
// by clearing both; an unknown code changes neither.
void PaginaPatrimonioItem::DBEditAgregadoExit(ui::Component*)
{
    if (!emEdicao())
        return;
    if (vazio(campo("CODIGO_AGREGADO"))) {
        campo("DESC_AGREGADO")->Clear();
        campo("ID_AGREGADO")->Clear();
        return;
    }
    if (!leBem(campo("CODIGO_AGREGADO")->Value()))
        return;
    campo("DESC_AGREGADO")->SetValue(Q_Bem.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    campo("ID_AGREGADO")->SetValue(Q_Bem.FieldByName(QStringLiteral("ID_BEM"))->Value());
}

// ---- Look-ups

void PaginaPatrimonioItem::pesquisa(ui::DBEdit& controle, const QString& sql, int coluna, int padrao,
    void (PaginaPatrimonioItem::*saida)(ui::Component*))
{
    // Focusing a hidden or disabled control would raise an error, hence the test.
    if (controle.CanFocus())
        controle.SetFocus();
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, coluna, padrao, 1, pgWordSearch);
    db::Field* f = controle.Field();
    // A null result means that nothing was chosen; the item is then not even put into edit.
    if (escolhido.isNull() || !f)
        return;
    // The edit state must come before SetValue, and also before the exit handler, since some of
    // those do nothing outside an edit.
    if (!emEdicao())
        item().Edit();
    f->SetValue(escolhido);
    // Setting a field from code does not fire OnExit, so the handler is called here. It runs again
    // when the user leaves the edit, so an exit handler must bear being repeated with the same
    // value.
    if (saida)
        (this->*saida)(&controle);
}

namespace {

// Shared by the asset and the aggregate look-ups: assets with no DATA_BAIXA. The code is the
// second column, which is why both callers pass 2 as the column to store.
QString bensEmUso()
{
    return QStringLiteral("SELECT B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\"\n"
                          "  FROM NORVA_FIS.BEM B\n WHERE B.DATA_BAIXA IS NULL");
}

} // namespace

void PaginaPatrimonioItem::b_bemClick(ui::Component*)
{
    pesquisa(DBEditCodigoBem, bensEmUso(), 2, 1, &PaginaPatrimonioItem::DBEditCodigoBemExit);
}

void PaginaPatrimonioItem::b_agregadoClick(ui::Component*)
{
    pesquisa(DBEditAgregado, bensEmUso(), 2, 1, &PaginaPatrimonioItem::DBEditAgregadoExit);
}

void PaginaPatrimonioItem::b_categoria_bemClick(ui::Component*)
{
    pesquisa(DBEditCategoriaBem,
        QStringLiteral(
            "SELECT C.ID_CATEGORIA \"Categoria\", C.DESCRICAO \"Descrição\"\n  FROM NORVA_FIS.CATEGORIA C"),
        1, 2, &PaginaPatrimonioItem::DBEditCategoriaBemExit);
}

void PaginaPatrimonioItem::b_marca_bemClick(ui::Component*)
{
    pesquisa(DBEditMarcaBem,
        QStringLiteral(
            "SELECT M.CODIGO_MARCA_BEM \"Código\", M.DESCRICAO \"Marca\"\n  FROM NORVA_FIS.MARCA_BEM M"),
        1, 2, &PaginaPatrimonioItem::DBEditMarcaBemExit);
}

// The models of the item's brand; none while the item has no brand.
void PaginaPatrimonioItem::b_modelo_bemClick(ui::Component*)
{
    // The list is emptied first because this look-up and the one for locations use the same key;
    // values left by one would widen the other's filter.
    LimpaClausulaIn(kClausulaPesquisaBem);
    // With no brand nothing is inserted, the IN subselect returns no rows and the list of models
    // is empty.
    if (!vazio(campo("ID_MARCA_BEM")))
        InsereClausulaIn(kClausulaPesquisaBem, campo("ID_MARCA_BEM")->AsFloat());
    pesquisa(DBEditModeloBem,
        QStringLiteral(
            "SELECT MO.CODIGO_MODELO_BEM \"Código\", MO.DESCRICAO \"Modelo\"\n  FROM NORVA_FIS.MODELO_BEM "
            "MO\n"
            " WHERE MO.ID_MARCA_BEM IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = %1)")
            .arg(kClausulaPesquisaBem),
        1, 2, &PaginaPatrimonioItem::DBEditModeloBemExit);
}

void PaginaPatrimonioItem::b_objeto_custo_bemClick(ui::Component*)
{
    pesquisa(DBEditObjetoCustoBem,
        QStringLiteral("SELECT O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                       "  FROM NORVA_GER.OBJETO_CUSTO O\n WHERE O.ATIVO = 1"),
        2, 1, &PaginaPatrimonioItem::DBEditObjetoCustoBemExit);
}

// The locations of the item's cost object, or of the cost objects of its split, or of none; the
// values travel in the session's selection list, bound.
void PaginaPatrimonioItem::b_local_bemClick(ui::Component*)
{
    LimpaClausulaIn(kClausulaPesquisaBem);
    QString filtro;
    // Enabled means a return, where the item has a single cost object. Otherwise the cost objects
    // are taken from the item's rows in LOCALIZACAO_BEM, so only a split already written there has
    // an effect.
    if (DBEditObjetoCustoBem.Enabled()) {
        // The cost object code is text and is read back from CARACTER, while the item key in the
        // other branch is a number read from NUMERO. The column in each subselect must match the
        // type inserted.
        InsereClausulaIn(kClausulaPesquisaBem, texto("CODIGO_OBJETO_CUSTO_BEM"));
        filtro = QStringLiteral(
            "L.CODIGO_OBJETO_CUSTO IN (SELECT C.CARACTER FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = %1)");
    } else {
        InsereClausulaIn(kClausulaPesquisaBem, campo("SEQUENCIAL_ITEM_ENTRADA")->AsFloat());
        filtro = QStringLiteral(
            "L.CODIGO_OBJETO_CUSTO IN (SELECT LB.CODIGO_OBJETO_CUSTO FROM NORVA_FIS.LOCALIZACAO_BEM LB\n"
            "   WHERE LB.SEQUENCIAL_ITEM_ENTRADA IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C "
            "WHERE C.CHAVE = %1))");
    }
    // The filter is put in parentheses with the OR, so locations tied to no cost object are
    // offered in both cases.
    pesquisa(DBEditLocalBem,
        QStringLiteral(
            "SELECT L.DESCRICAO \"Local\", L.ID_LOCAL \"Código\"\n  FROM NORVA_FIS.LOCAL L\n WHERE (")
            + filtro.arg(kClausulaPesquisaBem) + QStringLiteral(" OR L.CODIGO_OBJETO_CUSTO IS NULL)"),
        2, 1, &PaginaPatrimonioItem::DBEditLocalBemExit);
}

void PaginaPatrimonioItem::b_responsavel_bemClick(ui::Component*)
{
    // Column 2 stores the employee's name, not the code, in RESPONSAVEL_BEM. No other field is
    // derived from it, so there is no exit handler to run.
    pesquisa(DBEditResponsavelBem,
        QStringLiteral(
            "SELECT F.CODIGO_FUNCIONARIO \"Código\", F.NOME \"Nome\"\n  FROM NORVA_RH.FUNCIONARIO F"),
        2, 2, nullptr);
}

// Loads a tab's data when it is shown. The CIAP tab is handed to its own page object, and tabs
// other than that and the units need nothing here.
void PaginaPatrimonioItem::PageControlBemChange(ui::Component*)
{
    if (form().PageControlBem.ActivePage() == &form().TabCIAP) {
        form().CiapItem.PaginaCiapMostrada();
        return;
    }
    if (form().PageControlBem.ActivePage() != &form().TabSeriePlaca)
        return;
    AbreSeriePlaca();
    // An item with no units yet is saved through GravaItemPatrimonio and the grid is read once
    // more to show what the save produced. Outside an edit nothing is saved, so viewing the tab
    // does not write and the grid stays empty.
    if (Q_SeriePlaca.IsEmpty() && emEdicao()) {
        form().GravaItemPatrimonio(true);
        AbreSeriePlaca();
    }
}
