/*
 * Edits one item of an entry invoice in a detail window whose pages and fields depend on the
 * invoice, its category and the company's country. The constructor builds the controls, binds them
 * to the item's columns and chains handlers onto the child datasets; those steps run once. Each
 * show then works out again what is visible and editable, and ends by taking a snapshot of the
 * item's values. Closing compares the item with that snapshot and with the stored row, adds the
 * changes seen in the child lists, and asks about saving only when something really differs. Steps
 * in the show build on earlier ones, above all on the category query being open, so their order
 * matters.
 */
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <algorithm>
#include <initializer_list>

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// AjustaForm picks one of these heights on each show, so the height set in the constructor lasts
// only until then. The upper panel takes 440 of either, which leaves the larger one room for the
// lower pages.
constexpr int kAlturaComPaginas = 742;
constexpr int kAlturaSemPaginas = 515;

constexpr QStringView kPerguntaLocalizacao
    = u"A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual a "
      u"quantidade Compra do Item da Nota! Deseja continuar?";
constexpr QStringView kLoteDivergente = u"Quantidade da Nota divergente da Quantidade do Lote!";
constexpr QStringView kPerguntaGravacao = u"Dados alterados. Deseja gravar o registro?";
constexpr QStringView kTipoImpostoServico = u"Atenção! Esta Nota exige que seja informado o Tipo Imposto e "
                                            u"Tipo Serviço do item da Nota de Entrada!";

// These four codes lock the item's fields. configuraBotoesSituacao treats only F and O as closed,
// so with C or R the fields are limited while the save and new buttons stay enabled. An empty
// status, which is also what a missing column gives, locks nothing.
bool situacaoBloqueada(const QString& s)
{
    return s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("O")
        || s == QLatin1String("R");
}

// Enabled state and colour change together here, so a grey field is one that can't be typed in.
// Calling SetEnabled alone leaves the old colour behind.
void colore(ui::Control& controle, bool editavel)
{
    controle.SetEnabled(editavel);
    controle.SetColor(editavel ? ui::clWindow : ui::clMenu);
}

// Runs the form's move rule whenever its window moves.
class Movimento : public QObject {
public:
    explicit Movimento(TF_Nota_Entrada_Detalhe_Item_Novo& form)
        : m_form(form)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // WMMove may itself move the window, which raises another Move event; m_dentro stops that
        // nested event from running the rule again. Moves made before the window is showing are
        // ignored.
        if (event->type() == QEvent::Move && !m_dentro && m_form.Showing()) {
            m_dentro = true;
            // Qt does not support exceptions leaving an event handler, so they end here. The flag
            // is reset after the catch, so a failure doesn't switch the rule off for good.
            try {
                m_form.WMMove();
            } catch (...) {
            }
            m_dentro = false;
        }
        // The event is only observed: returning false lets the window go on handling its own move.
        return false;
    }

private:
    TF_Nota_Entrada_Detalhe_Item_Novo& m_form;
    bool m_dentro = false;
};

} // namespace

// Gives callers a reference to one size shared by all windows of this kind. Setting it replaces
// the measured screen in mantemNaTela; while it is empty, the primary screen is used.
std::optional<QSize>& TelaItemNotaEntrada()
{
    static std::optional<QSize> tela;
    return tela;
}

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(
    ui::Component* AOwner, ContextoItemNota& nota, db::DataSource& DS_Item_Entrada)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"))
    , m_nota(nota)
    , m_item(DS_Item_Entrada)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo"));
    SetCaption(QStringLiteral("Detalhes Item Entrada"));
    SetBorderStyle(ui::bsSingle);
    SetWidth(1018);
    SetHeight(671);

    montaTela();
    posiciona();
    ligaCampos();
    montaDatasets();
    montaValores();
    montaICMS();
    montaOutrosImpostos();
    rotulaICMS();
    rotulaPaginas();

    // Comes after the controls and pages are built because it moves the existing OnActivate,
    // BeforePost and AfterDelete handlers into wrappers. A handler assigned to one of those events
    // later would replace the wrapper and the change tracking with it.
    acompanhaFilhos();

    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::FormShow);
    OnClose = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::FormClose);
    B_Grava.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick);
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick);
    B_Sair.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick);
    DBEdit1.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit);
    DBEdit1.OnKeyDown = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1KeyDown);
    b_fornecedor.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick);
    Edit1.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit);
    b_almoxarifado.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick);
    DBEdit11.OnKeyDown = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11KeyDown);
    DBEdit11.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit);
    DBEdit13.OnEnter = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Enter);
    DBEdit13.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit);
    // Choosing another unit runs the same handler as leaving the quantity field, on selection as
    // well as on exit, so quantity and unit are handled by one path.
    DBLookupComboBox1.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit);
    DBLookupComboBox1.OnSelect = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit);
    cbTipoAplicacao.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick);
    DBEditAliquotaInterno.OnEnter
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaInternoEnter);
    DBEditAliquotaInterno.OnExit
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaInternoExit);
    DBEdit17.OnEnter = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Enter);
    DBEditSituacaoIPI.OnEnter = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditSituacaoIPIEnter);
    PageControlImpostos.OnChange
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::PageControlImpostosChange);
    FirstTabField = &DBEdit1;

    // Held as a member because installEventFilter doesn't take ownership of the filter object.
    m_movimento = std::make_unique<Movimento>(*this);
    widget()->installEventFilter(m_movimento.get());

    // Kept last so that whatever the creation step triggers finds the controls, bindings and
    // handlers in place.
    DoCreate();
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo()
{
    // The filter refers back to this form, so it is detached before the members start to be
    // destroyed. The test covers a window that no longer has a widget.
    if (widget())
        widget()->removeEventFilter(m_movimento.get());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::montaTela()
{
    PanelSuperior.SetAlign(ui::alTop);
    PanelSuperior.SetHeight(440);
    PageControl1.SetAlign(ui::alClient);
    Label1.SetCaption(QStringLiteral("Código Produto"));
    LabelNotaRemessa.SetCaption(QStringLiteral("Nota Remessa"));
    LabelFabricante.SetCaption(QStringLiteral("Código Fabricante"));
    cbTipoAplicacao.SetCaption(QStringLiteral("Aplicação Direta"));
    // Set here because this box isn't in the loop of ligaCampos that gives the other check boxes
    // their stored values. Without it the column would not be tied to 1 and 0.
    cbTipoAplicacao.SetValueChecked(QStringLiteral("1"));
    cbTipoAplicacao.SetValueUnchecked(QStringLiteral("0"));
    Label2.SetCaption(QStringLiteral("Descrição"));
    Label3.SetCaption(QStringLiteral("Detalhes"));
    Label4.SetCaption(QStringLiteral("Almoxarifado"));
    LabelQuantidadeCaixa.SetCaption(QStringLiteral("Quantidade Caixas / Peças"));
    Label5.SetCaption(QStringLiteral("Quantidade Compra"));
    Label6.SetCaption(QStringLiteral("Quantidade Estoque"));
    Label7.SetCaption(QStringLiteral("Valor Unitário"));
    Label8.SetCaption(QStringLiteral("Desconto"));
    Label9.SetCaption(QStringLiteral("Valor Total"));
    Label10.SetCaption(QStringLiteral("Valor IPI"));
    Label11.SetCaption(QStringLiteral("Frete"));
    Label12.SetCaption(QStringLiteral("Despesas Acessórias"));
    Label13.SetCaption(QStringLiteral("Desconto Nota"));
    GroupEstoque.SetCaption(QStringLiteral("Estoque"));
    LabelCustoMedio.SetCaption(QStringLiteral("Custo Médio Unitário"));
    cbIcms.SetCaption(QStringLiteral("ICMS (-)"));
    cbIpi.SetCaption(QStringLiteral("IPI (-)"));
    cbPis.SetCaption(QStringLiteral("PIS (-)"));
    cbCofins.SetCaption(QStringLiteral("COFINS (-)"));
    CBICMSST.SetCaption(QStringLiteral("ICMS ST (+)"));
    cbxDifAliquota.SetCaption(QStringLiteral("DIF (+)"));
    GroupTributacao.SetCaption(QStringLiteral("Tributação"));
    const std::pair<ui::TabSheet*, const char*> paginas[]
        = { { &TabICMS, "ICMS" }, { &TabMonofasica, "Tributação Monofásica" }, { &TabICMSST, "ICMS ST" },
              { &TabIPI, "IPI" }, { &TabPISCOFINS, "PIS/COFINS" }, { &TabISS, "ISS" }, { &TabIVA, "IVA" },
              { &TabDIFAL, "DIFAL" }, { &TabPrevidencia, "Previdência" }, { &TabFCP, "FCP" },
              { &TabDistribuicao, "Distribuição Financeira" }, { &TabLote, "Lote Validade" },
              { &TabPatrimonio, "Patrimônio" }, { &TabImportacao, "Importação" },
              { &TabSeriePlaca, "Série e Placa (Registro)" }, { &TabDepreciacao, "Depreciação" },
              { &TabLocalizacao, "Localização" }, { &TabCIAP, "CIAP" }, { &TabComplemento, "Complemento" },
              { &TabAgregado, "Agregado" }, { &TabObjetoCusto, "Objeto Custo" }, { &TabGeral, "Geral" } };
    // The titles contain accented letters, so they are read as UTF-8. The column names in
    // ligaCampos are plain ASCII and can go through fromLatin1.
    for (const auto& [pagina, titulo] : paginas)
        pagina->SetCaption(QString::fromUtf8(titulo));
    // The single-phase and DIFAL pages are shown by the rules of their own taxes; the retention and
    // FCP pages are always there.
    for (ui::TabSheet* p : { &TabMonofasica, &TabDIFAL })
        p->SetTabVisible(false);
    chkLiberadaBaseICMS.SetCaption(QStringLiteral("Liberar Base ICMS"));
    chkLiberadoICMS.SetCaption(QStringLiteral("Liberar Valor ICMS"));
    chkLiberadoIPI.SetCaption(QStringLiteral("Liberar Valor IPI"));
    chkLiberadoPIS.SetCaption(QStringLiteral("Liberar Valor PIS"));
    chkLiberadoCOFINS.SetCaption(QStringLiteral("Liberar Valor COFINS"));
    chkLiberadoISS.SetCaption(QStringLiteral("Liberar Valor ISS"));
    DBEditCustoMedio.SetEnabled(false);
    DBEditCustoMedio.SetColor(ui::clMenu);
}

// Calls that leave out the height take the default given in the declaration, so single-line fields
// share one height.
void TF_Nota_Entrada_Detalhe_Item_Novo::posiciona(
    ui::Control& controle, int left, int top, int width, int height)
{
    controle.SetBounds(left, top, width, height);
}

// The left column is three blocks stacked without gaps: 0 to 130, 130 to 350 and 350 to 439,
// inside the 440 of the upper panel. The tax group starts at 504, just right of their 500 width.
// Changing one height means moving the blocks below it.
void TF_Nota_Entrada_Detalhe_Item_Novo::posiciona()
{
    PanelMaterial.SetBounds(0, 0, 500, 130);
    posiciona(Label1, 8, 4, 90, 13);
    posiciona(DBEdit1, 8, 20, 90);
    posiciona(b_fornecedor, 100, 20, 22, 22);
    // This panel and PanelFabricante are both given left 128. PosicionaPaineisCodigo spreads them
    // out on each show, once it is known which ones are visible.
    PanelNotaRemessa.SetBounds(128, 0, 110, 44);
    posiciona(LabelNotaRemessa, 4, 4, 90, 13);
    posiciona(DBEditNotaRemessa, 4, 20, 100);
    PanelFabricante.SetBounds(128, 0, 120, 44);
    posiciona(LabelFabricante, 4, 4, 110, 13);
    posiciona(Edit1, 4, 20, 110);
    PanelAplicacaoDireta.SetBounds(250, 0, 130, 44);
    posiciona(cbTipoAplicacao, 4, 22, 120, 17);
    posiciona(Label2, 8, 46, 60, 13);
    posiciona(DBEditNomeMaterial, 8, 62, 480);
    posiciona(Label3, 8, 86, 60, 13);
    posiciona(DBMemoDetalhes, 8, 100, 480, 26);

    PanelValores.SetBounds(0, 130, 500, 220);
    posiciona(Label4, 8, 4, 90, 13);
    posiciona(DBEdit11, 8, 20, 60);
    posiciona(b_almoxarifado, 70, 20, 22, 22);
    posiciona(DBText3, 96, 24, 300, 13);
    posiciona(LabelQuantidadeCaixa, 8, 46, 150, 13);
    posiciona(DBEditQuantidadeCaixa, 8, 62, 100);
    posiciona(Label5, 120, 46, 110, 13);
    posiciona(DBEdit13, 120, 62, 100);
    posiciona(DBLookupComboBox1, 224, 62, 120);
    posiciona(DBTextUnidadeEntrada, 350, 66, 140, 13);
    posiciona(Label6, 120, 88, 110, 13);
    posiciona(DBTxtQdtEstoque, 120, 104, 100, 17);
    posiciona(Label7, 8, 130, 90, 13);
    posiciona(DBEdit3, 8, 146, 100);
    posiciona(Label8, 112, 130, 90, 13);
    posiciona(DBEdit17, 112, 146, 80);
    posiciona(DBEdit12, 196, 146, 50);
    posiciona(Label9, 252, 130, 90, 13);
    posiciona(DBEdit14, 252, 146, 100);
    posiciona(Label10, 356, 130, 60, 13);
    posiciona(DBEdit15, 356, 146, 70);
    posiciona(Label11, 430, 130, 60, 13);
    posiciona(DBEditFrete, 430, 146, 66);
    posiciona(Label12, 8, 176, 130, 13);
    posiciona(DBTextDespesas, 140, 176, 100, 13);
    posiciona(Label13, 252, 176, 100, 13);
    posiciona(DBTextDescontoNota, 356, 176, 100, 13);

    GroupEstoque.SetBounds(0, 350, 500, 89);
    posiciona(LabelCustoMedio, 8, 68, 120, 13);
    posiciona(DBEditCustoMedio, 130, 64, 100);
    // Each box starts 8 pixels after the end of the previous one. With widths of 72, and 88 for
    // CBICMSST, they start at 8, 88, 168, 248, 328 and 424, and the last ends at 496, inside the
    // group's 500.
    int left = 8;
    for (ui::DBCheckBox* c : { &cbIcms, &cbIpi, &cbPis, &cbCofins, &CBICMSST, &cbxDifAliquota }) {
        const int largura = c == &CBICMSST ? 88 : 72;
        posiciona(*c, left, 20, largura, 17);
        left += largura + 8;
    }

    GroupTributacao.SetBounds(504, 0, 510, 438);
    PageControlImpostos.SetBounds(8, 90, 494, 340);
    posiciona(chkLiberadaBaseICMS, 8, 8, 140, 17);
    posiciona(chkLiberadoICMS, 8, 30, 140, 17);
    posiciona(chkLiberadoIPI, 8, 8, 140, 17);
    posiciona(chkLiberadoPIS, 8, 8, 140, 17);
    posiciona(chkLiberadoCOFINS, 8, 30, 140, 17);
    posiciona(chkLiberadoISS, 8, 8, 140, 17);
    posiciona(DBEditSituacaoICMS, 160, 8, 60);
    posiciona(DBEditAliquotaInterno, 160, 30, 60);
    posiciona(DBEditAliquotaST, 160, 8, 60);
    posiciona(DBEditSituacaoIPI, 160, 8, 60);
    posiciona(DBEditSituacaoPIS, 160, 8, 60);
    posiciona(DBEditBaseISS, 160, 8, 80);
    PageControlBem.SetAlign(ui::alClient);
    PageControlLocalizacao.SetAlign(ui::alClient);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ligaCampos()
{
    // The labels and the columns don't match word for word: the purchase quantity is
    // QUANTIDADE_CONVERSAO and the stock quantity QUANTIDADE_UND. The typed unit value is
    // VALOR_UNITARIO_ITEM, whereas VALOR_UNITARIO feeds the average cost field. The shared
    // DataBinding base lets edits, texts, memos and check boxes go through one loop.
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEdit1, "CODIGO_MATERIAL" },
        { &DBEditNotaRemessa, "NOTA_REMESSA" }, { &cbTipoAplicacao, "APLICACAO_DIRETA" },
        { &DBEditNomeMaterial, "NOME_MATERIAL" }, { &DBMemoDetalhes, "DETALHES" },
        { &DBEdit11, "CODIGO_ALMOXARIFADO" }, { &DBText3, "NOME_ALMOXARIFADO" },
        { &DBEditQuantidadeCaixa, "QUANTIDADE_CAIXA" }, { &DBEdit13, "QUANTIDADE_CONVERSAO" },
        { &DBLookupComboBox1, "CODIGO_UNIDADE_MEDIDA" }, { &DBTextUnidadeEntrada, "DESC_UNIDADE_ENTRADA" },
        { &DBTxtQdtEstoque, "QUANTIDADE_UND" }, { &DBEdit3, "VALOR_UNITARIO_ITEM" },
        { &DBEdit17, "VALOR_DESCONTO_ITEM" }, { &DBEdit12, "PERCENTUAL_DESCONTO_ITEM" },
        { &DBEdit14, "VALOR_MERCADORIA" }, { &DBEdit15, "VALOR_IPI" }, { &DBEditFrete, "VALOR_FRETE" },
        { &DBTextDespesas, "DESPESAS_ACESSORIAS" }, { &DBTextDescontoNota, "DESCONTO_NOTA" },
        { &DBEditCustoMedio, "VALOR_UNITARIO" }, { &cbIcms, "CREDITA_ICMS" }, { &cbIpi, "CREDITA_IPI" },
        { &cbPis, "CREDITA_PIS" }, { &cbCofins, "CREDITA_COFINS" }, { &CBICMSST, "CREDITA_ICMS_ST" },
        { &cbxDifAliquota, "CREDITA_DIFERENCIAL_ALIQUOTA" },
        { &chkLiberadaBaseICMS, "TRIBUTACAO_ALTERADA_MANUAL" },
        { &chkLiberadoICMS, "LIBERADO_VALOR_ICMS_NFE1" }, { &chkLiberadoIPI, "LIBERADO_VALOR_IPI_NFE1" },
        { &chkLiberadoPIS, "LIBERADO_VALOR_PIS_NFE1" }, { &chkLiberadoCOFINS, "LIBERADO_VALOR_COFINS_NFE1" },
        { &chkLiberadoISS, "LIBERADO_VALOR_ISS1" }, { &DBEditSituacaoICMS, "CODIGO_SITUACAO_TRIBUTARIA" },
        { &DBEditAliquotaInterno, "ALIQUOTA_ICMS_INTERNO" }, { &DBEditAliquotaST, "ALIQUOTA_ICMS_ST" },
        { &DBEditSituacaoIPI, "SITUACAO_TRIBUTARIA_IPI" }, { &DBEditSituacaoPIS, "SITUACAO_TRIBUTARIA_PIS" },
        { &DBEditBaseISS, "BASE_CALCULO_ISS" } };
    for (const auto& [controle, nome] : campos) {
        // Every control uses the data source given to the constructor, so typing here changes the
        // caller's current row and not a private copy.
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    for (ui::DBCheckBox* c :
        { &cbIcms, &cbIpi, &cbPis, &cbCofins, &CBICMSST, &cbxDifAliquota, &chkLiberadaBaseICMS,
            &chkLiberadoICMS, &chkLiberadoIPI, &chkLiberadoPIS, &chkLiberadoCOFINS, &chkLiberadoISS }) {
        // The flags are stored as 1 and 0, which is also how the rest of this code tests them.
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
    }
    // The list shows the description, but what goes into the item is the unit's code.
    DBLookupComboBox1.SetListSource(&DS_Unidade);
    DBLookupComboBox1.SetKeyField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    DBLookupComboBox1.SetListField(QStringLiteral("DESCRICAO"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::montaDatasets()
{
    // Only units that have a conversion for the material are offered. EXISTS returns a unit once
    // even when several conversions lead to it, which a plain join would repeat. Only the text is
    // set here; FormShow fills the parameter and opens the query.
    Q_Unidade.SQL().Assign({ QStringLiteral("SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO"),
        QStringLiteral("  FROM NORVA_MAT.UNIDADE_MEDIDA U"),
        QStringLiteral(" WHERE EXISTS (SELECT 1 FROM NORVA_MAT.CONVERSAO_UNIDADE C"),
        QStringLiteral("                WHERE C.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
        QStringLiteral("                  AND C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA)"),
        QStringLiteral(" ORDER BY U.CODIGO_UNIDADE_MEDIDA") });
    Q_Categoria.SQL().Assign({ QStringLiteral("SELECT C.* FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C"),
        QStringLiteral(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA") });
    // Uses the lot page's own sum text, so the check at closing and that page add up the lots in
    // the same way.
    Q_TotalLote.SQL().Assign(PaginaLoteValidade::SomaLotes());
}

RegrasItemEntrada TF_Nota_Entrada_Detalhe_Item_Novo::Regras()
{
    // Built anew on each call from the dataset in use at that moment, so it is never left pointing
    // at an earlier one.
    return RegrasItemEntrada(item(), m_nota);
}

db::Dataset& TF_Nota_Entrada_Detalhe_Item_Novo::item() const
{
    // MainTable wins when it is set; otherwise the row comes from the data source passed by the
    // caller. Reading through here keeps all the rules on the same dataset.
    return MainTable ? static_cast<db::Dataset&>(*MainTable) : *m_item.DataSet();
}

db::Dataset& TF_Nota_Entrada_Detalhe_Item_Novo::cabecalho() const
{
    return m_nota.Cabecalho();
}

db::Field* TF_Nota_Entrada_Detalhe_Item_Novo::campo(const QString& nome) const
{
    return item().FindField(nome);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::numero(const QString& nome) const
{
    // A missing column, a null and a real zero all come back as 0. Code that has to tell them
    // apart must look at the field itself, as confirmaLocalizacaoBens does.
    const db::Field* f = campo(nome);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::texto(const QString& nome) const
{
    const db::Field* f = campo(nome);
    return f ? f->AsString() : QString();
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::situacao() const
{
    // A header without this column yields an empty status, which none of the status tests match.
    const db::Field* f = cabecalho().FindField(QStringLiteral("SITUACAO"));
    return f ? f->AsString() : QString();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::novoItem() const
{
    // True only while the row is being inserted. An existing row opened for editing is in the Edit
    // state and counts as old.
    return item().State() == db::DataSetState::Insert;
}

double TF_Nota_Entrada_Detalhe_Item_Novo::categoria(const char* coluna) const
{
    // A closed query, an absent column and a null all give 0, so a category option that can't be
    // read counts as switched off. That makes it possible to call this before abreCategoria
    // without failing, but the answer would then be 0 for every option.
    const db::Field* f = Q_Categoria.Active() ? Q_Categoria.FindField(QString::fromLatin1(coluna)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// ---- Show

void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(ui::Component* Sender)
{
    // Posts and deletions noted during an earlier show must not make this item look changed.
    m_filhosAlterados = false;
    preparaEstado();
    aplicaBloqueiosSituacao();
    aplicaModoPais();
    // BuscaCreditoCategoria and the page and asset rules below depend on the category, so it is
    // opened for this invoice before any of them run.
    abreCategoria();
    BuscaCreditoCategoria(V_Categoria_CreditaICMS, V_Categoria_CreditaIPI);
    // aplicaBloqueiosSituacao may have disabled the whole material panel; a new item must still be
    // able to choose direct application.
    if (novoItem())
        cbTipoAplicacao.SetEnabled(true);
    DBEdit1.SetEnabled(true);
    // The stock room can be chosen only while the item is new. When a bulletin is required, the
    // state left by the status rules is kept instead.
    if (m_nota.SolicitaBoletimOcorrencia() == 0) {
        colore(DBEdit11, novoItem());
        b_almoxarifado.SetEnabled(novoItem());
    }
    configuraQuantidades();
    configuraCodigoMaterial();
    // One of the defaults filled by the show itself. The snapshot taken at the end includes it, so
    // it doesn't count as a change made by the clerk.
    if (campo(QStringLiteral("UTILIZACAO")) && texto(QStringLiteral("UTILIZACAO")).isEmpty())
        campo(QStringLiteral("UTILIZACAO"))->SetAsString(QStringLiteral("C"));
    // Closed and reopened because the unit list depends on the material. An item that has no
    // material yet searches with 0.
    Q_Unidade.Close();
    Q_Unidade.ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        ->SetAsFloat(numero(QStringLiteral("CODIGO_MATERIAL")));
    Q_Unidade.Open();
    Qtde_Old = RegrasItemEntrada::Redonda(
        text::Decimal::fromDouble(numero(QStringLiteral("QUANTIDADE_CONVERSAO"))), 4)
                   .toDouble();
    UNIDADE_MEDIDA_OLD = texto(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    Novo = false;
    configuraPaginasInferiores();
    PosicionaPaineisCodigo();
    VerificaAplicacaoDireta();
    // When neither condition holds the whole tax group disappears, whichever of its pages is made
    // active below.
    GroupTributacao.SetVisible(m_nota.CodigoPaisEmpresa() == kPaisIVA
        || cabecalho().FieldByName(QStringLiteral("CODIGO_PAIS"))->AsFloat() == 55);
    configuraPatrimonio();
    // Pages are made active only after the rules above have settled which tabs are visible, so a
    // hidden page isn't brought to the front.
    if (TabObjetoCusto.TabVisible())
        PageControlLocalizacao.SetActivePage(&TabObjetoCusto);
    if (TabDistribuicao.TabVisible())
        PageControl1.SetActivePage(&TabDistribuicao);
    PageControlImpostos.SetActivePage(m_nota.CodigoPaisEmpresa() == kPaisIVA ? &TabIVA : &TabICMS);
    // Runs after the rules that enable single fields, because a closed invoice has to override
    // them all.
    configuraBotoesSituacao();
    // Needs the final visibility of the lower tabs, since the window's height follows from it.
    AjustaForm();
    // An item being inserted contributes nothing yet, so both totals start at 0. An existing one
    // starts from its current merchandise value, for example 150 in both, so their difference is
    // zero until something changes.
    new_total_item = old_total_item = novoItem() ? 0 : numero(QStringLiteral("VALOR_MERCADORIA"));
    configuraQuantidadeEstoque();
    preparaTributacao();
    configuraOutrosImpostos();
    // Cleared in preparaEstado and raised only here, so the flag stays false while the show is
    // filling and arranging fields.
    executaVerificaSituacao = true;
    // Read from the enabled states that the rules above have settled, hence its place near the
    // end: material code first, then stock room, then quantity.
    if (DBEdit1.Enabled())
        FirstTabField = &DBEdit1;
    else if (DBEdit11.Enabled())
        FirstTabField = &DBEdit11;
    else
        FirstTabField = &DBEdit13;
    TF_DetailGrid2::FormShow(Sender);
    // Taken after the base class's show so that values set by it are part of the picture too. The
    // pending flag makes the first activation that follows take the snapshot once more.
    retrataItem();
    m_retratoPendente = true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::preparaEstado()
{
    executaVerificaSituacao = false;
    // A first value taken from the setting alone. configuraQuantidadeEstoque sets the final one,
    // which also considers the shipment bulletin.
    vCalculaQtdeEstoque = m_nota.InformarQtdeAuxMovEstoque() != 1;
    // The old and new quantities start equal, so no difference exists until a handler stores a new
    // one.
    quantidade_Old = quantidade_new = qtd_compra_new = numero(QStringLiteral("QUANTIDADE_CONVERSAO"));
    qtd_estoque_new = numero(QStringLiteral("QUANTIDADE_UND"));
    // The supplier's code belongs to the item being shown, not to the one entered before it.
    Edit1.SetText(QString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::aplicaBloqueiosSituacao()
{
    const bool bloqueada = situacaoBloqueada(situacao());
    const bool importada = cabecalho().FieldByName(QStringLiteral("IMPORTADA"))->AsFloat() == 1;
    // The panels are disabled first and the three exceptions enabled afterwards; the other way
    // round, the sweep over the panels would undo them. These are the unit, the box quantity and
    // the IPI value.
    auto somenteUnidadeEValores = [this] {
        HabilitaControles(&PanelMaterial, false);
        HabilitaControles(&PanelValores, false);
        DBLookupComboBox1.SetEnabled(true);
        HabilitaCampo(&DBEditQuantidadeCaixa, true);
        HabilitaCampo(&DBEdit15, true);
    };
    if (importada && !bloqueada) {
        somenteUnidadeEValores();
    } else if (!bloqueada) {
        // Gives back what an earlier show may have locked, since the same window can show one item
        // after another. The narrower rules that follow in FormShow then restrict single fields
        // again.
        for (ui::Control* c : std::initializer_list<ui::Control*> { &PanelSuperior, &PageControl1 })
            HabilitaControles(c, true);
    }
    if (!importada && bloqueada)
        somenteUnidadeEValores();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::aplicaModoPais()
{
    // In IVA mode the credit boxes are hidden, so the average cost moves up into their place, from
    // 68 to 17, and the group shrinks from 89 to 45. The other values repeat those of posiciona
    // and have to be kept equal to them.
    const bool iva = m_nota.CodigoPaisEmpresa() == kPaisIVA;
    for (ui::DBCheckBox* c : { &cbIcms, &cbIpi, &cbPis, &cbCofins, &CBICMSST, &cbxDifAliquota })
        c->SetVisible(!iva);
    LabelCustoMedio.SetTop(iva ? 17 : 68);
    DBEditCustoMedio.SetTop(iva ? 13 : 64);
    GroupEstoque.SetHeight(iva ? 45 : 89);
    // The single-phase and DIFAL pages are left out because montaTela already hid them and their
    // own rules show them. The pages listed here return when the country isn't the IVA one.
    for (ui::TabSheet* p :
        { &TabICMS, &TabICMSST, &TabIPI, &TabPISCOFINS, &TabISS, &TabFCP, &TabPrevidencia })
        p->SetTabVisible(!iva);
    TabIVA.SetTabVisible(iva);
    PageControlImpostos.SetActivePage(iva ? &TabIVA : &TabICMS);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::abreCategoria()
{
    // The parameter is taken from the header on each show, so the options always belong to the
    // invoice on screen. The query is closed first because an open one would keep the previous
    // category's row.
    Q_Categoria.Close();
    Q_Categoria.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
        ->SetAsFloat(cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsFloat());
    Q_Categoria.Open();
}

// A value-only item (no stock movement, no order, no bulletin) takes no quantities nor unit value.
void TF_Nota_Entrada_Detalhe_Item_Novo::configuraQuantidades()
{
    // All three conditions are needed. With no stock movement but a delivered purchase order, for
    // instance, the quantities stay editable.
    const bool somenteValor
        = m_nota.Estoque() == 0 && !m_nota.PossuiOrdemCompraEntregue() && !m_nota.PossuiBoletimOcorrencia();
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &DBEditQuantidadeCaixa, &DBEdit13, &DBEdit3, &DBEdit12, &DBEdit17 })
        colore(*c, !somenteValor);
    if (!somenteValor)
        return;
    // The amounts are set to zero as well as locked, so a quantity left from before can't remain
    // in a field that nobody can edit. Columns that the dataset lacks are skipped.
    for (const char* nome : { "QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND",
             "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM" })
        if (db::Field* f = campo(QString::fromLatin1(nome)))
            f->SetAsDecimal(text::Decimal());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::configuraCodigoMaterial()
{
    // The rows' dataset takes the item's material, stock room and invoice before it opens.
    Q_Objeto_Custo_Empenho.Close();
    // Reopened so that the test below sees the rows of the item being shown. Once such rows exist
    // the material code is locked, because they were loaded for that material.
    Q_Objeto_Custo_Empenho.Open();
    const bool semObjetos = Q_Objeto_Custo_Empenho.IsEmpty();
    const QVariant grade = BuscaConfiguracao(QStringLiteral("COMPRA_GRADE"));
    const db::Field* material = campo(QStringLiteral("CODIGO_MATERIAL"));
    // An existing item under COMPRA_GRADE equal to 1 locks both the code and its search button. In
    // the other cases the code depends on the rows, while the button is enabled for a new item or
    // when the material field can be written. If that field doesn't exist, an old item gets no
    // button.
    if (novoItem() || grade.toDouble() != 1) {
        colore(DBEdit1, semObjetos);
        b_fornecedor.SetEnabled(novoItem() || (material && !material->ReadOnly()));
    } else {
        colore(DBEdit1, false);
        b_fornecedor.SetEnabled(false);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::configuraPaginasInferiores()
{
    // Either reason is enough: the category asks for cost objects on items, or the item is applied
    // directly.
    TabDistribuicao.SetTabVisible(
        categoria("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0 || numero(QStringLiteral("APLICACAO_DIRETA")) == 1);
    const QString s = situacao();
    // Status F isn't excluded, so the lots of such an invoice can still be seen;
    // configuraBotoesSituacao is what disables the page in that case.
    TabLote.SetTabVisible(texto(QStringLiteral("UTILIZA_LOTE_VALIDADE")) == QLatin1String("S")
        && cabecalho().FieldByName(QStringLiteral("TRANSFERENCIA"))->AsFloat() == 0 && s != QLatin1String("C")
        && s != QLatin1String("R") && s != QLatin1String("O"));
    // configuraQuantidadeEstoque runs later and may hide these two again, so it must stay after
    // this method.
    const bool caixa = categoria("UTILIZA_QUANTIDADE_CAIXA") == 1;
    LabelQuantidadeCaixa.SetVisible(caixa);
    DBEditQuantidadeCaixa.SetVisible(caixa);
    TabImportacao.SetTabVisible(categoria("IMPORTACAO") == 1);
    // On an existing item the details can be typed only when the material type is S. A new item
    // matches neither branch and keeps the state the status rules gave it.
    if (!novoItem() && texto(QStringLiteral("TIPO_MATERIAL")) != QLatin1String("S"))
        colore(DBMemoDetalhes, false);
    else if (!novoItem())
        colore(DBMemoDetalhes, true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::configuraPatrimonio()
{
    controle_patrimonial = static_cast<int>(categoria("CONTROLE_PATRIMONIAL"));
    // Hiding these tabs also turns off the hand-out at closing, because distribuiBens looks at
    // their visibility. The operation becomes 0, which matches none of the letters tested below.
    if (controle_patrimonial != 1) {
        for (ui::TabSheet* p : { &TabPatrimonio, &TabAgregado, &TabObjetoCusto })
            p->SetTabVisible(false);
        vOperacaoControlePatrimonial = QStringLiteral("0");
        return;
    }
    TabPatrimonio.SetTabVisible(true);
    const db::Field* operacao = Q_Categoria.FindField(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"));
    // Only the first character counts, so any value beginning with A is treated as an acquisition.
    // A missing column gives an empty text and leaves the method at the test below.
    vOperacaoControlePatrimonial = operacao ? operacao->AsString().left(1) : QString();
    const bool aquisicao = vOperacaoControlePatrimonial == QLatin1String("A");
    const bool transferencia = vOperacaoControlePatrimonial == QLatin1String("T");
    const bool retorno = vOperacaoControlePatrimonial == QLatin1String("R");
    if (!aquisicao && !transferencia && !retorno)
        return;
    // Acquisitions and transfers show the four pages in the loop, while a return hides them all.
    const bool entrada = aquisicao || transferencia;
    for (ui::TabSheet* p : { &TabDepreciacao, &TabObjetoCusto, &TabSeriePlaca, &TabCIAP })
        p->SetTabVisible(entrada);
    // Requires an acquisition of exactly one unit: with a quantity of 1 the page appears, with 2
    // it doesn't. It is decided from the quantity at the time of the show.
    TabAgregado.SetTabVisible(aquisicao && numero(QStringLiteral("QUANTIDADE_CONVERSAO")) == 1);
    // A return from repair opens on the location of the asset.
    PageControlBem.SetActivePage(entrada ? &TabSeriePlaca : &TabLocalizacao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::configuraBotoesSituacao()
{
    const QString s = situacao();
    const bool fechada = s == QLatin1String("F") || s == QLatin1String("O");
    // Covers both panels even though fields were locked earlier, because the steps in between
    // enable some of them again.
    if (fechada) {
        HabilitaControles(&PanelSuperior, false);
        HabilitaControles(&PageControl1, false);
    } else if (numero(QStringLiteral("APLICACAO_DIRETA")) == 1) {
        // With direct application the lower pages are open for editing unless the invoice is
        // closed.
        HabilitaControles(&PageControl1, true);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*> { &B_Novo, &B_Grava })
        c->SetEnabled(!fechada);
    // The menu entries follow the same test as the buttons, so a closed invoice can't be saved or
    // extended through the menu.
    Novo1.SetEnabled(!fechada);
    Grava1.SetEnabled(!fechada);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::configuraQuantidadeEstoque()
{
    // The stock quantity can be typed only when the setting is 1 and there is no loose shipment
    // bulletin item; either one missing makes it a calculated value.
    const bool calculada = m_nota.InformarQtdeAuxMovEstoque() != 1 || m_nota.PossuiItemBoletimEmbarqueSolto();
    // A calculated quantity is made to look like a label: read-only, out of the tab order, on the
    // button colour and in bold navy. Both looks are set in full, because the window may switch
    // from one to the other between shows.
    DBTxtQdtEstoque.SetReadOnly(calculada);
    DBTxtQdtEstoque.SetTabStop(!calculada);
    DBTxtQdtEstoque.SetColor(calculada ? ui::clBtnFace : ui::clWindow);
    DBTxtQdtEstoque.SetHeight(calculada ? 17 : 21);
    DBTxtQdtEstoque.Font().SetColor(calculada ? ui::clNavy : ui::clWindowText);
    DBTxtQdtEstoque.Font().SetStyle(calculada ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0));
    vCalculaQtdeEstoque = calculada;
    // From here on the quantity is typed by hand, so the box quantity is hidden and set to null,
    // not zero.
    if (calculada)
        return;
    LabelQuantidadeCaixa.SetVisible(false);
    DBEditQuantidadeCaixa.SetVisible(false);
    if (db::Field* caixa = campo(QStringLiteral("QUANTIDADE_CAIXA")))
        caixa->Clear();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PosicionaPaineisCodigo()
{
    PanelNotaRemessa.SetVisible(m_nota.RealizaApontamentoRetornoNotaRemessa() == 1);
    // Visible panels follow each other from 6 pixels after the search button, that is 100 + 22 + 6
    // = 128. With all three shown they stand at 128, 238 and 358; without the first, the other two
    // stand at 128 and 248, leaving no gap.
    int left = b_fornecedor.Left() + b_fornecedor.Width() + 6;
    for (ui::Panel* p : { &PanelNotaRemessa, &PanelFabricante, &PanelAplicacaoDireta }) {
        if (!p->Visible())
            continue;
        p->SetLeft(left);
        left += p->Width();
    }
}

// ---- Placement

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm()
{
    const bool paginas = TabDistribuicao.TabVisible() || TabLote.TabVisible() || TabPatrimonio.TabVisible()
        || TabImportacao.TabVisible();
    // Without a lower page the page control would show a strip of a hidden page under the values.
    PageControl1.SetVisible(paginas);
    SetHeight(paginas ? kAlturaComPaginas : kAlturaSemPaginas);
    // Keeps 30 pixels free at the bottom of the screen when the window is placed. WMMove asks for
    // no margin, so the user can still drag the window down to the edge.
    mantemNaTela(30);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::WMMove()
{
    // Called by the event filter after each move, so the limits also hold while the window is
    // being dragged.
    mantemNaTela(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::mantemNaTela(int margem)
{
    QSize tela = TelaItemNotaEntrada().value_or(QSize());
    // A default QSize is invalid, so both an empty setting and an invalid stored size lead to
    // measuring the primary screen. With no screen at all, 1024 by 768 is assumed.
    if (!tela.isValid()) {
        const QScreen* primaria = QGuiApplication::primaryScreen();
        tela = primaria ? primaria->availableGeometry().size() : QSize(1024, 768);
    }
    if (Left() < 0)
        SetLeft(0);
    if (Top() < 0)
        SetTop(0);
    // The right and bottom edges are checked after the left and top. A window 1018 wide at left
    // 400 on a screen of 1366 would end at 1418, so it is moved to 348.
    if (Left() + Width() > tela.width())
        SetLeft(tela.width() - Width());
    if (Top() + Height() + margem > tela.height())
        SetTop(tela.height() - Height() - margem);
}

// ---- Close

void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(ui::Component*, ui::TCloseAction& Action)
{
    // Without a main table there is no item to check or save, and the window closes with the
    // action it was given.
    if (!MainTable)
        return;
    // The lot check runs only if the location question lets the close go on, so the clerk deals
    // with one problem at a time. caNone keeps the window open.
    if (!confirmaLocalizacaoBens() || !confirmaLoteValidade()) {
        Action = ui::caNone;
        return;
    }
    // The action has to be tested before the result is used, because a failed save also returns
    // false, just like a successful one.
    const bool descartado = perguntaGravacao(Action);
    if (Action == ui::caNone)
        return;
    // The assets take the cost objects of the location rows as the form closes; an item whose
    // changes the clerk discarded, or that had none, hands out nothing.
    if (!descartado && distribuiBens())
        Regras().DistribuiObjetoCustoBens();
    // Reached only when the window really closes; a refused close returns earlier and leaves the
    // queries open for further editing.
    FechaQueries(this);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::distribuiBens() const
{
    // Uses the tabs' visibility as the record of what configuraPatrimonio decided. A return hides
    // the cost object tab, so it hands out nothing.
    return TabPatrimonio.TabVisible() && TabObjetoCusto.TabVisible();
}

// The question only: the assets take their cost objects once the close goes on.
bool TF_Nota_Entrada_Detalhe_Item_Novo::confirmaLocalizacaoBens()
{
    if (!distribuiBens())
        return true;
    const db::Field* compra = campo(QStringLiteral("QUANTIDADE_CONVERSAO"));
    // With no purchase quantity there is nothing to compare. The comparison is made on decimals,
    // so fractions such as 0.1 and 0.2 add up to exactly 0.3, which doubles would miss.
    if (!compra || compra->IsNull() || Regras().QuantidadeLocalizacaoBens() == compra->AsDecimal())
        return true;
    // Only an explicit yes continues; no, or a dismissed dialog, keeps the window open.
    return ui::MessageDlg(kPerguntaLocalizacao.toString(), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::confirmaLoteValidade()
{
    const QString s = situacao();
    // Items without lot control, transfers and statuses C and R aren't checked, so a difference
    // there never holds the window open.
    if (texto(QStringLiteral("UTILIZA_LOTE_VALIDADE")) != QLatin1String("S")
        || cabecalho().FieldByName(QStringLiteral("TRANSFERENCIA"))->AsFloat() != 0 || s == QLatin1String("C")
        || s == QLatin1String("R"))
        return true;
    // Run again at each attempt to close, so the total reflects lots added or corrected since the
    // last one.
    Q_TotalLote.Close();
    Q_TotalLote.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetAsFloat(numero(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
    Q_TotalLote.Open();
    const db::Field* und = campo(QStringLiteral("QUANTIDADE_UND"));
    // An empty stock quantity counts as zero, so it agrees only with a lot total of zero.
    const text::Decimal estoque = und && !und->IsNull() ? und->AsDecimal() : text::Decimal();
    if (Q_TotalLote.Fields(0)->AsDecimal() == estoque) {
        LoteValidade.FechaLotes();
        return true;
    }
    ui::MessageDlg(kLoteDivergente.toString(), ui::mtError, ui::mbOK);
    // Returns the row to editing so that the clerk can correct the quantity straight away; a row
    // already being edited or inserted is left as it is.
    if (item().State() == db::DataSetState::Browse)
        item().Edit();
    return false;
}

// A child row stored with a value really changed, or deleted, is a change of the item even when
// the row is already written; a post that wrote nothing new is not.
void TF_Nota_Entrada_Detalhe_Item_Novo::acompanhaFilhos()
{
    // The same six datasets are listed in dadosAlterados. A new child list has to be added in both
    // places, or some of its changes will close without a question.
    db::Dataset* filhos[]
        = { &Q_Objeto_Custo_Empenho, &LoteValidade.Q_LoteValidade, &PatrimonioItem.Q_SeriePlaca,
              &LocalizacaoBens.Q_Localizacao_Bem, &CiapItem.Q_CiapBem, &Importacao.Q_Adicao };
    // What the window's first activation arranges (the assets' tab) is still part of the show.
    OnActivate = [this, ativa = std::move(OnActivate)](ui::Component* Sender) {
        if (ativa)
            ativa(Sender);
        // Only the first activation after a show takes the snapshot again. Coming back later from
        // another window must not, or values typed in the meantime would be taken as the starting
        // point.
        if (!m_retratoPendente)
            return;
        m_retratoPendente = false;
        m_filhosAlterados = false;
        retrataItem();
    };
    for (db::Dataset* filho : filhos) {
        // The earlier handler is moved into the wrapper and runs first, so values it fills in are
        // part of the comparison. If it throws to refuse the post, the item isn't marked as
        // changed.
        filho->BeforePost = [this, antes = std::move(filho->BeforePost)](db::Dataset& d) {
            if (antes)
                antes(d);
            if (RegistroAlterado(&d))
                m_filhosAlterados = true;
        };
        // The mark is set before the earlier handler runs, because the row is already gone even if
        // that handler fails.
        filho->AfterDelete = [this, depois = std::move(filho->AfterDelete)](db::Dataset& d) {
            m_filhosAlterados = true;
            if (depois)
                depois(d);
        };
    }
}

// The item's row or one of its child lists (lots, assets, their location split, cost distribution,
// CIAP and import additions) really changed: a show or a scroll that wrote nothing new does not count.
bool TF_Nota_Entrada_Detalhe_Item_Novo::dadosAlterados() const
{
    const db::Dataset& linha = item();
    // Three separate signs: a child row written or deleted since the show, item updates not yet
    // applied, and values that differ in the row being edited.
    if (m_filhosAlterados || linha.UpdatesPending() || itemAlterado())
        return true;
    const db::Dataset* filhos[]
        = { &Q_Objeto_Custo_Empenho, &LoteValidade.Q_LoteValidade, &PatrimonioItem.Q_SeriePlaca,
              &LocalizacaoBens.Q_Localizacao_Bem, &CiapItem.Q_CiapBem, &Importacao.Q_Adicao };
    return std::any_of(std::begin(filhos), std::end(filhos), [](const db::Dataset* filho) {
        // Closed lists are skipped. An open one counts when it has unapplied updates or when its
        // current row holds a real change that wasn't posted yet.
        return filho->Active() && (filho->UpdatesPending() || RegistroAlterado(filho));
    });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::retrataItem()
{
    // Emptied first, so a row that isn't being edited leaves no values from the previous item. If
    // editing starts later, itemAlterado finds no entry and compares with the stored row alone.
    m_retrato.clear();
    const db::Dataset& linha = item();
    if (!detailgrid::EmEdicao(linha))
        return;
    for (int i = 0; i < linha.FieldCount(); ++i) {
        const db::Field* c = linha.Fields(i);
        // Values are kept as the field's own text, the same form itemAlterado compares, so
        // differences in number type can't look like changes.
        m_retrato.insert(c->FieldName(), c->TextFor(c->NewValue()));
    }
}

// A value differs both from the stored row and from what the show left in it: the defaults the show
// fills are not the clerk's change, and a value typed back is none either.
bool TF_Nota_Entrada_Detalhe_Item_Novo::itemAlterado() const
{
    const db::Dataset& linha = item();
    if (!detailgrid::EmEdicao(linha))
        return false;
    for (int i = 0; i < linha.FieldCount(); ++i) {
        const db::Field* c = linha.Fields(i);
        const QString atual = c->TextFor(c->NewValue());
        const auto mostrado = m_retrato.constFind(c->FieldName());
        // Suppose 10 is stored and the show put 12 in the field. Leaving 12 is no change because
        // it matches the snapshot, and typing 10 is none because it matches the stored row, but 15
        // differs from both and counts.
        if (atual != c->TextFor(c->OldValue()) && (mostrado == m_retrato.cend() || atual != *mostrado))
            return true;
    }
    return false;
}

// Asks only after a real change; an edit that changed nothing is let go without a word. True when
// nothing was saved: the clerk discarded the changes, or there were none.
bool TF_Nota_Entrada_Detalhe_Item_Novo::perguntaGravacao(ui::TCloseAction& Action)
{
    // Has to come before the comparison, which looks only at field values and would miss anything
    // still held by a control.
    detailgrid::EscrevePendente(*this);
    db::Dataset& linha = item();
    if (!dadosAlterados()) {
        // Ends an edit that holds no real change, so the row isn't left in editing after the
        // window is gone.
        if (detailgrid::EmEdicao(linha))
            linha.Cancel();
        return true;
    }
    switch (ui::MessageDlg(kPerguntaGravacao.toString(), ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
        // A failed save is reported through the application's handler and keeps the window open,
        // so the exception doesn't escape from the close and the clerk's values remain on screen.
        try {
            Grava();
        } catch (...) {
            Action = ui::caNone;
            ui::application().handleException(std::current_exception());
        }
        return false;
    case ui::mrNo:
        // Discarding changes to an existing item still requires its cost distribution to pass
        // VerificaRateioItem when the category or direct application calls for one. If it fails,
        // the row goes back to editing and the window stays open.
        if (linha.UpdatesPending() || linha.State() == db::DataSetState::Edit) {
            if ((categoria("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1
                    || numero(QStringLiteral("APLICACAO_DIRETA")) == 1)
                && !m_nota.VerificaRateioItem()) {
                if (linha.State() == db::DataSetState::Browse)
                    linha.Edit();
                Action = ui::caNone;
                return true;
            }
        } else if (db::Field* material = campo(QStringLiteral("CODIGO_MATERIAL"))) {
            material->Clear();
        }
        // Reached for both old and new rows once nothing blocks the discard; the true result then
        // tells FormClose not to hand out cost objects.
        Cancela();
        return true;
    default:
        // Cancel, or a dialog closed without an answer, means going on with the editing, so
        // nothing is saved or dropped.
        Action = ui::caNone;
        return false;
    }
}

// ---- Buttons

void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(ui::Component* Sender)
{
    // Both codes are required once the item has a contribution. A null reads as 0 through numero,
    // so a field never filled in is caught as well.
    if (numero(QStringLiteral("PREV_POSSUI_CONTRIBUICAO")) == 1
        && (numero(QStringLiteral("CODIGO_TIPO_IMPOSTO")) == 0
            || numero(QStringLiteral("CODIGO_TIPO_SERVICO")) == 0)) {
        ui::MessageDlg(kTipoImpostoServico.toString(), ui::mtWarning, ui::mbOK);
        // Thrown and not just returned, so the code that called this handler stops as well and the
        // base class's save is never reached.
        throw ui::Abort();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(ui::Component* Sender)
{
    // True only while the base class starts the new row, so code that runs during that call can
    // tell it from ordinary editing.
    Novo = true;
    TF_DetailGrid2::B_NovoClick(Sender);
    Novo = false;
    // The item shown before may have locked the stock room, the search button and the material
    // field; the new row needs all three open, and FormShow doesn't run again here.
    colore(DBEdit11, true);
    b_almoxarifado.SetEnabled(true);
    if (db::Field* material = campo(QStringLiteral("CODIGO_MATERIAL")))
        material->SetReadOnly(false);
    b_fornecedor.SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick(ui::Component*)
{
    // When saving is disabled, changes couldn't be kept anyway. They are dropped before closing,
    // so that values pending in the item's row don't lead FormClose to offer a save.
    if (!B_Grava.Enabled() && MainTable) {
        MainTable->CancelUpdates();
        if (detailgrid::EmEdicao(*MainTable))
            MainTable->Cancel();
    }
    Close();
}
