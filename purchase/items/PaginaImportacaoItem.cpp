/*
 * Runs the import tab of an invoice item: lays out its controls, binds them to the item's dataset
 * and keeps the descriptions in step with the codes. A code is either typed, and looked up when
 * the person leaves its field, or picked through a button, where pesquisa stores it and then calls
 * the same exit handler. Clicks on two radio groups show or hide the controls that depend on them
 * and empty what they hide. The exit handlers write only while the dataset is in Edit or Insert;
 * clicks and picks put it into edit first. MostraFalha takes the person from a refused column to
 * its control.
 */
#include "purchase/items/PaginaImportacaoItem.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

// Compared with ItemIndex() + 1, so it holds only while "Marítima" is the first item of
// rgViaTransporte.
constexpr int kViaMaritima = 1;

// Both ends are included: numerados(1, 3) gives "1", "2", "3". The list is empty when ate is below
// de.
QStringList numerados(int de, int ate)
{
    QStringList valores;
    for (int i = de; i <= ate; ++i)
        valores << QString::number(i);
    return valores;
}

} // namespace

PaginaImportacaoItem::PaginaImportacaoItem(ui::Form& dono, db::DataSource& item)
    : m_dono(dono)
    , m_item(item)
{
    montaTela();
    ligaCampos();
    using P = PaginaImportacaoItem;
    // Handlers are assigned after the layout and the binding, so nothing set up above can run one
    // of them and write to the item.
    rgViaTransporte.OnClick = ui::bind(this, &P::rgViaTransporteClick);
    rgTipoIntermediador.OnClick = ui::bind(this, &P::rgTipoIntermediadorClick);
    DBEdit66.OnExit = ui::bind(this, &P::DBEdit66Exit);
    DBEdtExportador.OnExit = ui::bind(this, &P::DBEdtExportadorExit);
    DBEditIntermediador.OnExit = ui::bind(this, &P::DBEditIntermediadorExit);
    b_uf_desembaraco.OnClick = ui::bind(this, &P::b_uf_desembaracoClick);
    b_exportador.OnClick = ui::bind(this, &P::b_exportadorClick);
    b_intermediador.OnClick = ui::bind(this, &P::b_intermediadorClick);
    // F3 in a coded field clicks its look-up button while the button is enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> teclas[] = { { &DBEdit66, &b_uf_desembaraco },
        { &DBEdtExportador, &b_exportador }, { &DBEditIntermediador, &b_intermediador } };
    // The button goes into the lambda as a copied pointer under a new name, because C++17 cannot
    // capture a structured binding directly. The table may die with the constructor; the buttons
    // are members and remain.
    for (const auto& [edit, botao] : teclas)
        edit->OnKeyDown = [b = botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
            if (Key == ui::VK_F3 && b->Enabled())
                b->Click();
        };
}

// The cast is unchecked: the page must be created with an item form of exactly this type as its
// owner.
TF_Nota_Entrada_Detalhe_Item_Novo& PaginaImportacaoItem::form() const
{
    return static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(m_dono);
}

// Dereferenced without a test, so the source must have its dataset attached before a handler or
// Apresenta runs.
db::Dataset& PaginaImportacaoItem::item() const
{
    return *m_item.DataSet();
}

bool PaginaImportacaoItem::emEdicao() const
{
    return item().State() == db::DataSetState::Edit || item().State() == db::DataSetState::Insert;
}

void PaginaImportacaoItem::montaTela()
{
    PageControl2.SetParent(&form().TabImportacao);
    PageControl2.SetAlign(ui::alClient);
    TabSheet3.SetCaption(QStringLiteral("Declaração de Importação"));
    TabSheet11.SetCaption(QStringLiteral("Valores"));
    TabIntermediador.SetCaption(QStringLiteral("Intermediador"));
    cxDBRadioGroup2.SetCaption(QStringLiteral("Tipo DI"));
    cxDBRadioGroup2.SetItems({ QStringLiteral("Declaração de Importação"),
        QStringLiteral("Declaração Simplificada de Importação") });
    // These values start at 0, while those of the other two groups start at 1; the ItemIndex() + 1
    // rule used for those does not fit here.
    cxDBRadioGroup2.SetValues({ QStringLiteral("0"), QStringLiteral("1") });
    rgViaTransporte.SetCaption(QStringLiteral("Via Transporte Intermediador"));
    rgViaTransporte.SetItems(
        { QStringLiteral("Marítima"), QStringLiteral("Fluvial"), QStringLiteral("Lacustre"),
            QStringLiteral("Aérea"), QStringLiteral("Postar"), QStringLiteral("Ferroviária"),
            QStringLiteral("Rodoviária"), QStringLiteral("Conduto / Rede Transmissão"),
            QStringLiteral("Meios Próprios"), QStringLiteral("Entrada / Saída Ficta"),
            QStringLiteral("Courier"), QStringLiteral("Em mãos"), QStringLiteral("Por reboque") });
    // Values pair with the items above by position: "Aérea" is fourth and is stored as 4.
    // Inserting or moving an item would change the meaning of values already stored, so a new one
    // belongs at the end, with the upper bound raised.
    rgViaTransporte.SetValues(numerados(1, 13));
    LabelAFRMM.SetCaption(QStringLiteral("Valor Adicional Renovação M. Mercante"));
    rgTipoIntermediador.SetCaption(QStringLiteral("Tipo Intermediador"));
    rgTipoIntermediador.SetItems({ QStringLiteral("Importação por conta própria"),
        QStringLiteral("Importação por conta e ordem"), QStringLiteral("Importação por encomenda") });
    rgTipoIntermediador.SetValues(numerados(1, 3));
    // Each row is control, left, top, width, height. A look-up button starts 2 pixels after its
    // edit: DBEdit66 ends at 8 + 40 = 48 and its button begins at 50.
    const std::tuple<ui::Control*, int, int, int, int> posicoes[]
        = { { &cxDBRadioGroup2, 8, 4, 300, 56 }, { &DBEdit62, 8, 80, 120, 21 },
              { &DBEditAcDraw, 136, 80, 120, 21 }, { &cxDBDateEdit1, 264, 80, 100, 21 },
              { &DBEdit66, 8, 124, 40, 21 }, { &b_uf_desembaraco, 50, 124, 22, 22 },
              { &DBTextUFDesembaraco, 76, 128, 180, 13 }, { &DBEdit67, 264, 124, 200, 21 },
              { &cxDBDateEdit2, 472, 124, 100, 21 }, { &DBEdtExportador, 8, 168, 80, 21 },
              { &b_exportador, 90, 168, 22, 22 }, { &DBTextExportador, 116, 172, 300, 13 },
              { &DBEdit26, 8, 20, 110, 21 }, { &DBEdit36, 126, 20, 110, 21 }, { &DBEdit63, 244, 20, 110, 21 },
              { &DBEdit64, 362, 20, 110, 21 }, { &rgViaTransporte, 8, 4, 300, 180 },
              { &LabelAFRMM, 316, 4, 220, 13 }, { &DBEditAFRMM, 316, 20, 110, 21 },
              { &rgTipoIntermediador, 316, 48, 240, 76 }, { &DBEditIntermediador, 316, 132, 80, 21 },
              { &b_intermediador, 398, 132, 22, 22 }, { &DBTextIntermediador, 424, 136, 200, 13 } };
    for (const auto& [controle, left, top, width, height] : posicoes)
        controle->SetBounds(left, top, width, height);
}

void PaginaImportacaoItem::ligaCampos()
{
    // The description texts are bound to columns of the same dataset, so the exit handlers only
    // write the field and never touch the control. ID_ENTIDADE_EXPORTADOR has no control here;
    // DBEdtExportadorExit fills it.
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &cxDBRadioGroup2, "TIPO_DI" }, { &DBEdit62, "NUMERO_DI" }, { &DBEditAcDraw, "NUMERO_ACDRAW" },
              { &cxDBDateEdit1, "DATA_REGISTRO_DI" }, { &DBEdit66, "UF_DESEMBARACO" },
              { &DBTextUFDesembaraco, "UF_DESEMBARACO_DESCRICAO" }, { &DBEdit67, "LOCAL_DESEMBARACO" },
              { &cxDBDateEdit2, "DATA_DESEMBARACO" }, { &DBEdtExportador, "CODIGO_FORNECEDOR_EXPORTADOR" },
              { &DBTextExportador, "RAZAO_FORNECEDOR_EXPORTADOR" }, { &DBEdit26, "BASE_CALCULO_IMPORTACAO" },
              { &DBEdit36, "DESPESAS_ADUANEIRAS" }, { &DBEdit63, "VALOR_IMPOSTO_IMPORTACAO" },
              { &DBEdit64, "IOF" }, { &rgViaTransporte, "TPVIA_TRANSPORTE_INTERMEDIARIO" },
              { &DBEditAFRMM, "IMPORT_VALOR_ADICIONAL_RENOV" },
              { &rgTipoIntermediador, "IMPORT_TIPO_INTERMEDIADOR" },
              { &DBEditIntermediador, "IMPORT_ID_ENTIDADE_INTER" },
              { &DBTextIntermediador, "NOME_INTERMEDIADOR" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
}

void PaginaImportacaoItem::mostraAFRMM(bool mostra)
{
    LabelAFRMM.SetVisible(mostra);
    DBEditAFRMM.SetVisible(mostra);
}

// The radio group itself is not hidden, so the person can still change the choice back.
void PaginaImportacaoItem::mostraIntermediador(bool mostra)
{
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &DBEditIntermediador, &b_intermediador, &DBTextIntermediador })
        c->SetVisible(mostra);
}

// Sets visibility from the current choices and writes nothing, so showing an item does not put it
// into edit as the click handlers may. The groups must already hold the item's values when it
// runs.
void PaginaImportacaoItem::Apresenta()
{
    mostraAFRMM(rgViaTransporte.ItemIndex() + 1 == kViaMaritima);
    const int tipo = rgTipoIntermediador.ItemIndex() + 1;
    // Types 2 (conta e ordem) and 3 (encomenda) involve an intermediary; 1 (conta própria) does
    // not. An ItemIndex of -1 gives 0 and hides the controls too.
    mostraIntermediador(tipo == 2 || tipo == 3);
}

void PaginaImportacaoItem::rgViaTransporteClick(ui::Component*)
{
    const bool maritima = rgViaTransporte.ItemIndex() + 1 == kViaMaritima;
    mostraAFRMM(maritima);
    // The amount is kept for sea transport; for another choice it is set to zero below, so that no
    // hidden amount stays in the record.
    if (maritima)
        return;
    if (!emEdicao())
        item().Edit();
    item().FieldByName(QStringLiteral("IMPORT_VALOR_ADICIONAL_RENOV"))->SetAsFloat(0);
}

void PaginaImportacaoItem::rgTipoIntermediadorClick(ui::Component*)
{
    const int tipo = rgTipoIntermediador.ItemIndex() + 1;
    const bool mostra = tipo == 2 || tipo == 3;
    mostraIntermediador(mostra);
    // Changing between 2 and 3 keeps the intermediary already entered; changing to 1 clears both
    // its key and its name.
    if (mostra)
        return;
    if (!emEdicao())
        item().Edit();
    preenche("NOME_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER", QVariant(), QVariant());
}

// Writes a name and its key together, so one is not left describing the other's old value. A null
// value clears its column. The state is not checked here: callers make sure the dataset is in Edit
// or Insert.
void PaginaImportacaoItem::preenche(
    const char* nome, const char* chave, const QVariant& valorNome, const QVariant& valorChave)
{
    for (const auto& [coluna, valor] : { std::pair { nome, valorNome }, std::pair { chave, valorChave } }) {
        db::Field* f = item().FieldByName(QString::fromLatin1(coluna));
        if (valor.isNull())
            f->Clear();
        else
            f->SetValue(valor);
    }
}

void PaginaImportacaoItem::DBEdit66Exit(ui::Component*)
{
    // Merely leaving the field while browsing must not change the item.
    if (!emEdicao())
        return;
    db::Field* descricao = item().FieldByName(QStringLiteral("UF_DESEMBARACO_DESCRICAO"));
    // Trimmed for the search only; the column keeps the text as typed.
    const QString uf = item().FieldByName(QStringLiteral("UF_DESEMBARACO"))->AsString().trimmed();
    if (uf.isEmpty()) {
        descricao->Clear();
        return;
    }
    // "EX" (abroad) is no state of clearance: it finds no name, and the save refuses it.
    const QVariant nome = BuscaValorCampo(QStringLiteral("NORVA_MAT.ESTADO"), QStringLiteral("NOME"),
        QStringLiteral("UF"), QStringLiteral("UF <> 'EX'"), uf);
    // An unknown code loses its description but stays in its own column, where the person can
    // correct it.
    if (nome.isNull())
        descricao->Clear();
    else
        descricao->SetValue(nome);
}

void PaginaImportacaoItem::DBEdtExportadorExit(ui::Component*)
{
    if (!emEdicao())
        return;
    auto q = NovaQuery({ "SELECT /*PRG #1757*/ F.RAZAO_SOCIAL, F.ID_ENTIDADE FROM NORVA_MAT.FORNECEDOR F",
                           " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND F.SITUACAO = 'A'" },
        { { "CODIGO_FORNECEDOR",
            item().FieldByName(QStringLiteral("CODIGO_FORNECEDOR_EXPORTADOR"))->Value() } });
    q->Open();
    // Also reached for a supplier whose SITUACAO is not 'A'. The typed supplier code stays, while
    // the name and the entity id are cleared, so an old id cannot remain behind a new code.
    if (q->IsEmpty())
        preenche("RAZAO_FORNECEDOR_EXPORTADOR", "ID_ENTIDADE_EXPORTADOR", QVariant(), QVariant());
    else
        preenche("RAZAO_FORNECEDOR_EXPORTADOR", "ID_ENTIDADE_EXPORTADOR", q->Fields(0)->Value(),
            q->Fields(1)->Value());
}

void PaginaImportacaoItem::DBEditIntermediadorExit(ui::Component*)
{
    if (!emEdicao())
        return;
    auto q = NovaQuery({ "SELECT /*PRG #1757*/ E.NOME, E.ID_ENTIDADE FROM NORVA_VEN.ENTIDADE E",
                           " WHERE E.ID_ENTIDADE = :ID_ENTIDADE" },
        { { "ID_ENTIDADE", item().FieldByName(QStringLiteral("IMPORT_ID_ENTIDADE_INTER"))->Value() } });
    q->Open();
    // Here the key column is the very one the person typed into, so an unknown code is erased
    // along with the name, unlike the state and the exporter.
    if (q->IsEmpty())
        preenche("NOME_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER", QVariant(), QVariant());
    else
        preenche(
            "NOME_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER", q->Fields(0)->Value(), q->Fields(1)->Value());
}

// Shared by the three look-up buttons. saida is the exit handler of the same edit, called directly
// so that the description follows the picked code at once.
void PaginaImportacaoItem::pesquisa(ui::DBEdit& controle, const QString& sql, int coluna, int padrao,
    void (PaginaImportacaoItem::*saida)(ui::Component*))
{
    if (controle.CanFocus())
        controle.SetFocus();
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, coluna, padrao, 1, pgWordSearch);
    db::Field* f = controle.Field();
    // Tested before Edit(), so a search closed without a choice leaves the dataset's state as it
    // was.
    if (escolhido.isNull() || !f)
        return;
    // Must come before saida as well as before the write: the exit handlers return at once outside
    // Edit and Insert, and the description would stay old.
    if (!emEdicao())
        item().Edit();
    f->SetValue(escolhido);
    (this->*saida)(&controle);
}

void PaginaImportacaoItem::b_uf_desembaracoClick(ui::Component*)
{
    // Leaves out 'EX' just as DBEdit66Exit does. The two filters must agree, or a state could be
    // picked whose name is then not found.
    pesquisa(DBEdit66,
        QStringLiteral("SELECT /*PRG #1757*/ E.UF \"UF\", E.NOME \"Descrição\"\n  FROM NORVA_MAT.ESTADO E\n"
                       " WHERE E.UF <> 'EX'\n ORDER BY E.UF"),
        1, 2, &PaginaImportacaoItem::DBEdit66Exit);
}

void PaginaImportacaoItem::b_exportadorClick(ui::Component*)
{
    // Offers only suppliers with SITUACAO 'A', the same condition DBEdtExportadorExit applies to
    // the picked code.
    pesquisa(DBEdtExportador,
        QStringLiteral(
            "SELECT /*PRG #1757*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
            "       F.CGC \"CGC\", F.FANTASIA \"Fantasia\"\n  FROM NORVA_MAT.FORNECEDOR F\n"
            " WHERE F.SITUACAO = 'A'\n ORDER BY F.RAZAO_SOCIAL"),
        1, 2, &PaginaImportacaoItem::DBEdtExportadorExit);
}

void PaginaImportacaoItem::b_intermediadorClick(ui::Component*)
{
    pesquisa(DBEditIntermediador,
        QStringLiteral("SELECT /*PRG #1757*/ E.ID_ENTIDADE \"Código\", E.NOME \"Nome\"\n"
                       "  FROM NORVA_VEN.ENTIDADE E\n ORDER BY E.NOME"),
        1, 2, &PaginaImportacaoItem::DBEditIntermediadorExit);
}

void PaginaImportacaoItem::MostraFalha(const FalhaImportacao& falha)
{
    // Without a visible form there is nothing to lead the person to, so neither pages nor focus
    // are touched.
    if (!form().Showing())
        return;
    // ID_ENTIDADE_EXPORTADOR leads to the supplier code, the field from which that id is derived.
    // A column not listed here still opens its sub-tab but moves no focus.
    const std::pair<const char*, ui::Control*> controles[] = { { "TIPO_DI", &cxDBRadioGroup2 },
        { "NUMERO_DI", &DBEdit62 }, { "DATA_REGISTRO_DI", &cxDBDateEdit1 },
        { "ID_ENTIDADE_EXPORTADOR", &DBEdtExportador }, { "UF_DESEMBARACO", &DBEdit66 },
        { "LOCAL_DESEMBARACO", &DBEdit67 }, { "DATA_DESEMBARACO", &cxDBDateEdit2 },
        { "BASE_CALCULO_IMPORTACAO", &DBEdit26 }, { "DESPESAS_ADUANEIRAS", &DBEdit36 }, { "IOF", &DBEdit64 },
        { "IMPORT_ID_ENTIDADE_INTER", &DBEditIntermediador } };
    // The order is bound to the index SubAbaDaColuna returns: 0 for TabSheet3, 1 for TabSheet11, 2
    // for TabIntermediador.
    ui::TabSheet* subAbas[] = { &TabSheet3, &TabSheet11, &TabIntermediador };
    // The outer page and then the sub-tab are opened before the loop, because a control on a page
    // that is not showing cannot take the focus.
    form().PageControl1.SetActivePage(&form().TabImportacao);
    PageControl2.SetActivePage(subAbas[RegrasImportacaoItem::SubAbaDaColuna(falha.coluna)]);
    for (const auto& [coluna, controle] : controles)
        if (falha.coluna == QLatin1String(coluna) && controle->CanFocus())
            controle->SetFocus();
}
