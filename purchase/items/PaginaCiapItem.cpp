/*
 * Ties the CIAP fields of an invoice item to a panel and lists the item's stored instalments in a
 * grid. Arranja fits the panel to the row shown by running the check box's handler with
 * TagGerarCiap at 0; later clicks run it at 1 and may clear the item's CIAP values. The credit and
 * instalment handlers keep the count, the original value and the instalment value in step, and the
 * button saves the item, has the instalments generated and reads them back. The item's dataset is
 * shared with the form, and its fields are written here only while it is in edit or insert.
 */
#include "purchase/items/PaginaCiapItem.h"

#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/BensItemEntrada.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr int kParcelasAquisicao = 48;
constexpr QStringView kSemNumeroParcelas
    = u"O número de parcelas do CIAP deve ser informado. Por favor verifique!";
constexpr QStringView kCreditoNaoPositivo
    = u"O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!";
constexpr QStringView kFormatoValor = u"R$ ,0.000;-R$ ,0.000";

void colore(ui::Control& controle, bool editavel)
{
    controle.SetEnabled(editavel);
    controle.SetColor(editavel ? ui::clWindow : ui::clMenu);
}

} // namespace

// The owner must be a TF_Nota_Entrada_Detalhe_Item_Novo whose TabPatrimonio and TabCIAP already
// exist, because montaTela places the panel and grid on them. Handlers are attached last, so the
// set-up can't trigger them. They capture this, so the object must stay at one address while its
// controls live.
PaginaCiapItem::PaginaCiapItem(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item)
    : m_dono(dono)
    , m_nota(nota)
    , m_item(item)
{
    montaTela();
    montaDatasets();
    cbGerarCiap.OnClick = [this](ui::Component* s) { cbGerarCiapClick(s); };
    DBEditValorBaseCiap.OnEnter = [this](ui::Component* s) { DBEditValorBaseCiapEnter(s); };
    DBEditValorBaseCiap.OnExit = [this](ui::Component* s) { DBEditValorBaseCiapExit(s); };
    cbNumeroParcela.OnChange = [this](ui::Component* s) { cbNumeroParcelaChange(s); };
    cbNumeroParcela.OnExit = [this](ui::Component* s) { cbNumeroParcelaExit(s); };
    B_GerarParcelas.OnClick = [this](ui::Component* s) { B_GerarParcelasClick(s); };
}

TF_Nota_Entrada_Detalhe_Item_Novo& PaginaCiapItem::form() const
{
    return static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(m_dono);
}

db::Dataset& PaginaCiapItem::item() const
{
    return *m_item.DataSet();
}

bool PaginaCiapItem::emEdicao() const
{
    return item().State() == db::DataSetState::Edit || item().State() == db::DataSetState::Insert;
}

db::Field* PaginaCiapItem::campo(const char* nome) const
{
    return item().FindField(QString::fromLatin1(nome));
}

// A missing field and a null one both read as zero, so callers can compare and test the sign
// without checking first. Code that must tell null from zero has to go through campo.
text::Decimal PaginaCiapItem::decimal(const char* nome) const
{
    const db::Field* f = campo(nome);
    return f && !f->IsNull() ? f->AsDecimal() : text::Decimal();
}

int PaginaCiapItem::numeroParcelas() const
{
    return decimal("NUMERO_PARCELA_CIAP_BEM").toInt();
}

bool PaginaCiapItem::transferencia() const
{
    return form().vOperacaoControlePatrimonial == QLatin1String("T");
}

// A header without the field SITUACAO counts as open.
bool PaginaCiapItem::fechada() const
{
    const db::Field* s = m_nota.Cabecalho().FindField(QStringLiteral("SITUACAO"));
    return s && s->AsString() == QLatin1String("F");
}

void PaginaCiapItem::montaTela()
{
    PanelCiap.SetParent(&form().TabPatrimonio);
    PanelCiap.SetAlign(ui::alTop);
    PanelCiap.SetHeight(48);
    GridCiap.SetParent(&form().TabCIAP);
    GridCiap.SetAlign(ui::alClient);
    cbGerarCiap.SetCaption(QStringLiteral("Gerar CIAP"));
    cbGerarCiap.SetValueChecked(QStringLiteral("1"));
    cbGerarCiap.SetValueUnchecked(QStringLiteral("0"));
    cbGerarCiap.SetDataSource(&m_item);
    cbGerarCiap.SetDataField(QStringLiteral("GERAR_CIAP_BEM"));
    DBEditValorBaseCiap.SetDataSource(&m_item);
    DBEditValorBaseCiap.SetDataField(QStringLiteral("VALOR_BASE_CIAP_BEM"));
    DBEditValorOriginalCiap.SetDataSource(&m_item);
    DBEditValorOriginalCiap.SetDataField(QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"));
    LabelValorBaseCiap.SetCaption(QStringLiteral("Valor ICMS Unitário"));
    LabelNumeroParcela.SetCaption(QStringLiteral("Número Parcela(s)"));
    LabelValorParcela.SetCaption(QStringLiteral("Valor Parcela"));
    LabelValorOriginalCiap.SetCaption(QStringLiteral("Valor Original CIAP"));
    B_GerarParcelas.SetCaption(QStringLiteral("Gerar Parcelas"));
    // The blank first entry makes each index equal its number of instalments: index 0 is "none",
    // index 12 is 12, index 48 is 48. mostraNumeroParcelas and cbNumeroParcelaChange rely on this
    // and do no conversion.
    QStringList numeros { QString() };
    for (int n = 1; n <= kParcelasAquisicao; ++n)
        numeros << QString::number(n);
    cbNumeroParcela.SetStyle(ui::csDropDownList);
    cbNumeroParcela.SetItems(numeros);
    cbNumeroParcela.SetDropDownCount(13);
    EditValorParcela.SetDecimals(3);
    EditValorParcela.SetShowSeparator(true);
    const std::tuple<ui::Control*, int, int, int, int> posicoes[]
        = { { &cbGerarCiap, 8, 20, 90, 17 }, { &LabelValorBaseCiap, 104, 4, 110, 13 },
              { &DBEditValorBaseCiap, 104, 20, 100, 21 }, { &LabelNumeroParcela, 214, 4, 100, 13 },
              { &cbNumeroParcela, 214, 20, 60, 21 }, { &LabelValorParcela, 284, 4, 90, 13 },
              { &EditValorParcela, 284, 20, 100, 21 }, { &LabelValorOriginalCiap, 394, 4, 110, 13 },
              { &DBEditValorOriginalCiap, 394, 20, 100, 21 }, { &B_GerarParcelas, 504, 18, 100, 25 } };
    for (const auto& [controle, left, top, width, height] : posicoes)
        controle->SetBounds(left, top, width, height);

    view_Ciap.SetDataSource(&DS_CiapBem);
    const std::tuple<ui::GridDBColumn*, const char*, const char*> colunas[]
        = { { &view_CiapNUMERO_PARCELA, "NUMERO_PARCELA", "Parcela" }, { &view_CiapANO, "ANO", "Ano" },
              { &view_CiapMES, "MES", "Mês" }, { &view_CiapVALOR, "VALOR", "Valor" } };
    for (const auto& [coluna, nome, titulo] : colunas) {
        // Field names are plain ASCII, but the captions hold accents such as in "Mês" and must be
        // read as UTF-8.
        coluna->SetFieldName(QString::fromLatin1(nome));
        coluna->SetCaption(QString::fromUtf8(titulo));
        if (coluna != &view_CiapVALOR) {
            coluna->SetEditing(false);
            coluna->SetFocusing(false);
        }
    }
    view_CiapVALOR.SetDisplayFormat(kFormatoValor.toString());
    view_Ciap.SetFooter(true);
    view_Ciap.AddFooterSummary(&view_CiapVALOR, ui::skSum, kFormatoValor.toString());
    view_Ciap.SetColumnSorting(false);
}

// The month comes from the row's position, not from NUMERO_PARCELA itself. With an entry date in
// November 2023 the first row gets 11/2023, the second 12/2023 and the third 01/2024, and a gap in
// the numbers leaves no gap in the months.
void PaginaCiapItem::montaDatasets()
{
    // Each instalment falls in a month counted from the acquisition, in the instalments' order.
    Q_CiapBem.SQL().Assign({ QStringLiteral("SELECT /*PRG #1757*/ C.ID_ITEM_ENTRADA_BEM_CIAP, "
                                            "C.SEQUENCIAL_ITEM_ENTRADA, C.NUMERO_PARCELA,"),
        QStringLiteral("       C.VALOR,"),
        QStringLiteral(
            "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, ROW_NUMBER() OVER (ORDER BY C.NUMERO_PARCELA) - 1),"
            " 'YYYY') ANO,"),
        QStringLiteral(
            "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, ROW_NUMBER() OVER (ORDER BY C.NUMERO_PARCELA) - 1),"
            " 'MM') MES,"),
        QStringLiteral("       SUM(C.VALOR) OVER () TOTAL_PARCELAS"),
        QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA_BEM_CIAP C"),
        QStringLiteral(" WHERE C.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
        QStringLiteral(" ORDER BY C.NUMERO_PARCELA") });
    upd_CiapBem.ModifySQL().Assign(
        { QStringLiteral("UPDATE NORVA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = :VALOR"),
            QStringLiteral(" WHERE ID_ITEM_ENTRADA_BEM_CIAP = :OLD_ID_ITEM_ENTRADA_BEM_CIAP") });
    Q_CiapBem.SetUpdateObject(&upd_CiapBem);
    Q_CiapBem.SetCachedUpdates(true);
    // The package makes the instalments; the list only changes their values.
    Q_CiapBem.BeforeInsert = [](db::Dataset&) { throw ui::Abort(); };
    Q_CiapBem.BeforeDelete = [](db::Dataset&) { throw ui::Abort(); };
    // Updates are cached, so a posted value would stay in memory without this. ApplyUpdates sends
    // it through upd_CiapBem, and CommitUpdates then clears the cache; the order matters.
    Q_CiapBem.AfterPost = [](db::Dataset& d) {
        d.ApplyUpdates();
        d.CommitUpdates();
    };
}

void PaginaCiapItem::AbreParcelas()
{
    // The query is closed first so that the new parameters take effect when it opens, also when it
    // was already open for another item.
    Q_CiapBem.Close();
    Q_CiapBem.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetAsDecimal(decimal("SEQUENCIAL_ITEM_ENTRADA"));
    Q_CiapBem.ParamByName(QStringLiteral("DATA_AQUISICAO"))
        ->SetAsDateTime(m_nota.Cabecalho().FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime());
    Q_CiapBem.Open();
}

text::Decimal PaginaCiapItem::ValorParcela() const
{
    // Rounding to three decimals drops the binary noise of the edit's floating-point value:
    // 2.0829999 becomes 2.083.
    return text::Decimal::roundAsText(static_cast<double>(EditValorParcela.Value()), 3);
}

void PaginaCiapItem::Arranja()
{
    PanelCiap.SetVisible(
        ControlePatrimonialItem { form().controle_patrimonial, form().vOperacaoControlePatrimonial }
            .geraBens());
    // With the tag at 0 the handler arranges the controls but skips what it keeps for a person's
    // click, such as zeroing the credit and deleting the CIAP. It must be back at 1 afterwards, or
    // real clicks would be taken for the show's.
    TagGerarCiap = 0;
    cbGerarCiapClick(&cbGerarCiap);
    TagGerarCiap = 1;
    mostraNumeroParcelas();
}

void PaginaCiapItem::mostraCampos(bool mostra)
{
    for (ui::Control* c : std::initializer_list<ui::Control*> { &LabelValorBaseCiap, &DBEditValorBaseCiap,
             &LabelValorOriginalCiap, &DBEditValorOriginalCiap, &B_GerarParcelas, &LabelNumeroParcela,
             &cbNumeroParcela, &LabelValorParcela, &EditValorParcela })
        c->SetVisible(mostra);
}

void PaginaCiapItem::mostraNumeroParcelas()
{
    const int numero = numeroParcelas();
    m_mostrando = true;
    // Null, 0 and numbers above 48 select the blank entry. The flag around the assignment keeps
    // cbNumeroParcelaChange from writing the field again and recalculating the instalment value.
    cbNumeroParcela.SetItemIndex(numero >= 1 && numero <= kParcelasAquisicao ? numero : 0);
    m_mostrando = false;
}

// The combo isn't bound to the field, so each write must be followed by showing it. Null and 0
// look the same on screen, but the item stores them differently.
void PaginaCiapItem::defineNumeroParcelas(const QVariant& numero)
{
    if (db::Field* f = campo("NUMERO_PARCELA_CIAP_BEM"))
        f->SetValue(numero);
    mostraNumeroParcelas();
}

void PaginaCiapItem::valoresEditaveis()
{
    view_CiapVALOR.SetEditing(transferencia() && !fechada());
}

void PaginaCiapItem::cbGerarCiapClick(ui::Component*)
{
    // Only the person's click changes the item: the box also follows the row when it is shown.
    const bool pessoa = TagGerarCiap == 1 && cbGerarCiap.Focused();
    // The box must be ticked and the item in edit. A ticked item that is merely being browsed
    // takes the other branch, which hides the fields and closes the list without changing the
    // item.
    if (cbGerarCiap.Checked() && emEdicao()) {
        mostraCampos(true);
        GridCiap.SetEnabled(true);
        if (transferencia()) {
            valoresEditaveis();
            // A newly ticked transfer starts without a count, so the person has to choose one
            // before B_GerarParcelasClick accepts it.
            if (pessoa)
                defineNumeroParcelas(QVariant());
        } else {
            for (ui::Control* c : std::initializer_list<ui::Control*> { &LabelNumeroParcela, &cbNumeroParcela,
                     &LabelValorParcela, &EditValorParcela, &LabelValorOriginalCiap,
                     &DBEditValorOriginalCiap })
                c->SetVisible(false);
            view_CiapVALOR.SetEditing(false);
            // This doesn't depend on a click: an item in edit that isn't a transfer gets 48 as
            // soon as it is shown ticked. The comparison avoids rewriting a field that already
            // holds it.
            if (numeroParcelas() != kParcelasAquisicao)
                defineNumeroParcelas(double(kParcelasAquisicao));
        }
        AbreParcelas();
    } else {
        mostraCampos(false);
        // This edit has no data field behind it, so moving to another row doesn't clear it.
        EditValorParcela.SetValue(0);
        if (pessoa && emEdicao()) {
            campo("GERAR_CIAP_BEM")->SetAsFloat(0);
            // The old credit has to be read before the next line zeroes the field.
            valorBaseCiapOld = decimal("VALOR_BASE_CIAP_BEM");
            campo("VALOR_BASE_CIAP_BEM")->SetAsFloat(0);
            valorBaseCiapNew = text::Decimal();
            campo("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
            defineNumeroParcelas(0.0);
            // The zeroed values are saved before the item's CIAP is excluded.
            form().GravaItemPatrimonio(true);
            form().excluirCiapItem(decimal("SEQUENCIAL_ITEM_ENTRADA").toDouble());
        }
        Q_CiapBem.Close();
        GridCiap.SetEnabled(false);
    }
    if (emEdicao())
        form().Base_Depreciacao_Bem();
}

void PaginaCiapItem::DBEditValorBaseCiapEnter(ui::Component*)
{
    valorBaseCiapOld = decimal("VALOR_BASE_CIAP_BEM");
}

void PaginaCiapItem::DBEditValorBaseCiapExit(ui::Component*)
{
    if (!emEdicao())
        return;
    const text::Decimal credito = decimal("VALOR_BASE_CIAP_BEM");
    // A credit with no count gets 48, while a zero credit clears the count. A credit of 1200 with
    // 36 instalments already chosen keeps its 36.
    if (!credito.isZero() && numeroParcelas() == 0)
        defineNumeroParcelas(double(kParcelasAquisicao));
    else if (credito.isZero())
        defineNumeroParcelas(QVariant());
    valorBaseCiapNew = credito;
    // With all 48 instalments the original value is the credit itself; with fewer it is left alone
    // here.
    if (numeroParcelas() == kParcelasAquisicao)
        campo("VALOR_ORIGINAL_CIAP_BEM")->SetAsDecimal(credito);
    // Leaving the field unchanged keeps an instalment value the person typed; only a different
    // credit resets it and recalculates the depreciation base.
    if (valorBaseCiapOld == valorBaseCiapNew)
        return;
    EditValorParcela.SetValue(0);
    form().Base_Depreciacao_Bem();
    if (transferencia())
        EditValorParcela.SetValue(BensItemEntrada::ValorParcelaCiap(credito, numeroParcelas()).toDouble());
}

void PaginaCiapItem::cbNumeroParcelaChange(ui::Component*)
{
    if (m_mostrando)
        return;
    const int numero = cbNumeroParcela.ItemIndex();
    if (emEdicao())
        campo("NUMERO_PARCELA_CIAP_BEM")->SetValue(numero > 0 ? QVariant(double(numero)) : QVariant());
    // The index can be -1 when nothing is selected, so it is raised to 0 before the calculation.
    EditValorParcela.SetValue(
        BensItemEntrada::ValorParcelaCiap(decimal("VALOR_BASE_CIAP_BEM"), std::max(numero, 0)).toDouble());
}

void PaginaCiapItem::cbNumeroParcelaExit(ui::Component*)
{
    const bool todas = numeroParcelas() == kParcelasAquisicao;
    // The original value is locked and greyed at 48 instalments, because it then follows the
    // credit.
    colore(DBEditValorOriginalCiap, !todas);
    if (!emEdicao())
        return;
    const text::Decimal credito = decimal("VALOR_BASE_CIAP_BEM");
    if (todas)
        campo("VALOR_ORIGINAL_CIAP_BEM")->SetAsDecimal(credito);
    else if (decimal("VALOR_ORIGINAL_CIAP_BEM") == credito)
        campo("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
}

void PaginaCiapItem::B_GerarParcelasClick(ui::Component*)
{
    BensItemEntrada bens = form().Bens();
    if (!bens.controle().geraBens())
        return;
    if (numeroParcelas() <= 0) {
        ui::MessageDlg(kSemNumeroParcelas.toString(), ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    if (decimal("VALOR_BASE_CIAP_BEM").sign() <= 0) {
        ui::MessageDlg(kCreditoNaoPositivo.toString(), ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    form().GravaItemPatrimonio(true);
    // A typed value is kept only if it isn't zero and its field is visible. For an item that isn't
    // a transfer the field is hidden, so whatever it holds is replaced by the calculated value.
    if (ValorParcela().isZero() || !EditValorParcela.Visible())
        EditValorParcela.SetValue(
            BensItemEntrada::ValorParcelaCiap(decimal("VALOR_BASE_CIAP_BEM"), numeroParcelas()).toDouble());
    bens.GerarParcelasCiap(ValorParcela());
    form().GravaItemPatrimonio(true);
    AbreParcelas();
    // Where values may be changed, the current row opens for editing at once. An empty list is
    // left alone, since there is no row to edit.
    if (!Q_CiapBem.IsEmpty() && view_CiapVALOR.Editing())
        Q_CiapBem.Edit();
}

void PaginaCiapItem::PaginaCiapMostrada()
{
    valoresEditaveis();
}
