/*
 * Keeps the header totals of an incoming invoice in step with what the user types, and spreads the
 * header's discount and accessory expenses over its items. monta binds the edits to fields of
 * Q_Nota_Entrada and hooks their exits: leaving one refreshes VALOR_TOTAL, and the products,
 * discount and expenses edits go on to RecalculaImpostoItens. That method compares the new_ values
 * in m_form.exibicao with the old_ ones kept as a baseline, then stops, restores the old ones or
 * runs RecalculaRateioItens. A refused or failed step throws ui::Abort, so the steps after it do
 * not run. verificaDivergenciaRateioItem is a separate gate over the cost distribution of the
 * items.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Totais.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaRateio.h"
#include "purchase/invoices/rules/NotaEntradaTotais.h"

using namespace detalhenota;

DetalheNotaTotais::DetalheNotaTotais(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::Control* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// The invoice discount may be typed only while no item carries a discount of its own.
void DetalheNotaTotais::configuraDescontoNota()
{
    // With the item query closed, or without the discount field, the sum stays 0 and the edit is
    // left open for typing.
    double descontos = 0;
    if (m_form.Itens.Q_Item_Entrada.Active()) {
        if (const db::Field* f
            = m_form.Itens.Q_Item_Entrada.FindField(QStringLiteral("VALOR_DESCONTO_ITEM"))) {
            // RowValue takes a row and a column number, so the field's index is looked up once
            // before the loop. The field comes from the same query, so a match is expected and the
            // -1 only closes the remaining path.
            const int coluna = [&] {
                for (int i = 0; i < m_form.Itens.Q_Item_Entrada.FieldCount(); ++i)
                    if (m_form.Itens.Q_Item_Entrada.Fields(i) == f)
                        return i;
                return -1;
            }();
            for (int linha = 0; linha < m_form.Itens.Q_Item_Entrada.RecordCount(); ++linha)
                descontos += m_form.Itens.Q_Item_Entrada.RowValue(linha, coluna).toDouble();
        }
    }
    // Item discounts of 0 and 12.50 add up to 12.50, which disables the edit and greys it; a sum
    // of 0 enables it again.
    DBEdit8.SetEnabled(descontos == 0);
    DBEdit8.SetColor(descontos == 0 ? ui::clWindow : ui::clMenu);
}

// A failure shows its error and leaves the total as it was; it never stands in a total of 0.
void DetalheNotaTotais::Valor_Total(ui::Component*)
{
    // Under this category flag the total is left as it stands, and the calling handler carries on
    // normally.
    if (m_form.regrasCategoria.v_nf_importacao_cat108)
        return;
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    db::Field* total = nota.FindField(QStringLiteral("VALOR_TOTAL"));
    // Taken before the computation so that the error handler can put it back. Without a
    // VALOR_TOTAL field the handler's null test skips the restore.
    const QVariant anterior = total ? total->Value() : QVariant();
    try {
        if (!editando(nota))
            nota.Edit();
        nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(NotaEntradaTotais::valorTotal(nota));
    } catch (const ui::Abort&) {
        // An Abort passes on unchanged, without the restore and the error box below.
        throw;
    } catch (const std::exception& erro) {
        // Writes only when the value has really moved and the record is still being edited, so a
        // failure before the assignment does not touch the field.
        if (total && editando(nota) && total->Value() != anterior)
            total->SetValue(anterior);
        ui::MessageDlg(QString::fromUtf8(erro.what()), ui::mtError, ui::mbOK);
        // The user has seen the error by now, so it continues as an Abort. DBEdit7Exit, for one,
        // then never reaches RecalculaImpostoItens after a failed total.
        throw ui::Abort();
    }
}

// The total comes first: if it aborts, new_total_produtos keeps its value and no item is touched.
// A products value of 0 skips the total but still goes to RecalculaImpostoItens, which refuses it
// when there are expenses and no services.
void DetalheNotaTotais::DBEdit7Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    if (valorDe(nota, "TOTAL_PRODUTOS") > 0)
        Valor_Total(&DBEdit7);
    m_form.exibicao.new_total_produtos = valorDe(nota, "TOTAL_PRODUTOS");
    RecalculaImpostoItens();
}

// The baseline for the comparison in RecalculaImpostoItens was stored by DBEdit9Enter when the
// user came into this edit.
void DetalheNotaTotais::DBEdit9Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    m_form.exibicao.new_despesas_acessorias = valorDe(nota, "DESPESAS_ACESSORIAS");
    if (valorDe(nota, "TOTAL_PRODUTOS") > 0)
        Valor_Total(&DBEdit9);
    RecalculaImpostoItens();
}

// Follows the same path as the expenses, but no handler of this class stores old_descontos on
// entry; here that baseline moves only when RecalculaRateioItens finishes.
void DetalheNotaTotais::DBEdit8Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    m_form.exibicao.new_descontos = valorDe(nota, "DESCONTOS");
    if (valorDe(nota, "TOTAL_PRODUTOS") > 0)
        Valor_Total(&DBEdit8);
    RecalculaImpostoItens();
}

// Shared by the edits whose values are not spread over the items, so it refreshes the total and
// stops there.
void DetalheNotaTotais::TotalParcialExit(ui::Component* Sender)
{
    if (editando(m_form.Lista.Q_Nota_Entrada))
        Valor_Total(Sender);
}

// There is no test of the edit state here, so merely entering the total can put the header into
// edit through Valor_Total.
void DetalheNotaTotais::DBEdit10Enter(ui::Component* Sender)
{
    Valor_Total(Sender);
}

// Accessory expenses are apportioned over the items by their share of products and services, so
// they need one of the two. A change of the discount or the expenses is spread over the items again
// in one transaction: a failure on any item leaves all of them as they were.
void DetalheNotaTotais::RecalculaImpostoItens()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    EstadoExibicaoNota& e = m_form.exibicao;
    // The header's own values decide: a products total changed without leaving its edit counts too.
    if (valorDe(nota, "DESPESAS_ACESSORIAS") > 0 && valorDe(nota, "TOTAL_PRODUTOS") == 0
        && valorDe(nota, "VALOR_SERVICO") == 0) {
        ui::MessageDlg(
            QStringLiteral(
                "Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"),
            ui::mtError, ui::mbOK);
        if (DBEdit7.CanFocus())
            DBEdit7.SetFocus();
        throw ui::Abort();
    }
    // Leaving an edit without a change must not rewrite the items or ask about manual taxes.
    const bool inalterado = e.new_total_produtos == e.old_total_produtos
        && e.new_despesas_acessorias == e.old_despesas_acessorias && e.new_descontos == e.old_descontos;
    // Products going from 100 to 150 with no discount or expenses leave nothing to spread. The
    // old_ values count too: a discount cleared from 10 to 0 still passes, because the items carry
    // shares of the 10.
    const bool nadaARatear = e.new_despesas_acessorias <= 0 && e.old_despesas_acessorias <= 0
        && e.new_descontos <= 0 && e.old_descontos <= 0;
    if (inalterado || nadaARatear)
        return;
    // This return leaves the old_ values alone, so the change stays pending and is found again on
    // a later exit.
    const rateio::TributacaoManual manual = rateio::tributacaoManual(m_form.chaveNota());
    if (manual.itens <= 0)
        return;
    // Going on discards taxes edited by hand, so the user has to agree. Any answer but Yes puts
    // the header back and leaves the items alone.
    if (manual.maximo == 1
        && ui::MessageDlg(
               QStringLiteral(
                   "Existem tributações que foram alteradas manualmente, devido a essa alteração as "
                   "tributações serão reprocessadas e as alterações manuais serão perdidas, deseja "
                   "continuar?"),
               ui::mtWarning, ui::mbYesNo)
            != ui::mrYes) {
        restauraTotais();
        return;
    }
    RecalculaRateioItens();
}

// The three header values and their edits go back to the last consolidated ones.
void DetalheNotaTotais::restauraTotais()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    EstadoExibicaoNota& e = m_form.exibicao;
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsFloat(e.old_total_produtos);
    nota.FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(e.old_descontos);
    nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->SetAsFloat(e.old_despesas_acessorias);
    // The new_ copies must go back with the fields. Each exit handler refreshes only its own copy,
    // so a leftover new_descontos would look like a change when the user next leaves the expenses
    // edit.
    e.new_total_produtos = e.old_total_produtos;
    e.new_descontos = e.old_descontos;
    e.new_despesas_acessorias = e.old_despesas_acessorias;
}

// Runs without any check or question of its own; RecalculaImpostoItens makes those before calling
// it.
void DetalheNotaTotais::RecalculaRateioItens()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    {
        // The inner block ends the transaction before the items are reopened, so they are read
        // after the commit. The amounts come from the header fields as they are now, not from the
        // new_ copies.
        db::Transaction transacao(nota.database());
        rateio::recalculaRateioItens(
            { m_form.chaveNota(), valorDe(nota, "TOTAL_PRODUTOS"), valorDe(nota, "VALOR_SERVICO"),
                valorDe(nota, "DESCONTOS"), valorDe(nota, "DESPESAS_ACESSORIAS") });
        transacao.commit();
    }
    m_form.reabreComChave(m_form.Itens.Q_Item_Entrada);
    m_form.Impostos.b_gera_tributacao.Click();
    EstadoExibicaoNota& e = m_form.exibicao;
    // The baseline moves last. If the apportionment, the reopening or the tax generation throws,
    // old_ and new_ still differ and the change is not taken as done.
    e.old_total_produtos = e.new_total_produtos;
    e.old_descontos = e.new_descontos;
    e.old_despesas_acessorias = e.new_despesas_acessorias;
}

// Entering with 50 and leaving with 50 therefore shows no change in the expenses, and a refusal in
// RecalculaImpostoItens goes back to the value found on entry.
void DetalheNotaTotais::DBEdit9Enter(ui::Component*)
{
    m_form.exibicao.old_despesas_acessorias = valorDe(m_form.Lista.Q_Nota_Entrada, "DESPESAS_ACESSORIAS");
}

void DetalheNotaTotais::PesoNota()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const rateio::PesoItens peso = rateio::pesoNota(m_form.chaveNota());
    poeSeDifere(nota, "PESO_BRUTO", peso.bruto);
    poeSeDifere(nota, "PESO_LIQUIDO", peso.liquido);
}

namespace {

// A field that is absent, or whose value does not convert, gives a default Decimal, which the code
// below treats as zero. Decimal keeps the cent comparison free of binary rounding.
text::Decimal valorDecimal(const db::Dataset& dados, const char* nome)
{
    const db::Field* f = dados.FindField(QString::fromLatin1(nome));
    return f ? text::Decimal::fromVariant(f->Value()).value_or(text::Decimal()) : text::Decimal();
}

} // namespace

// An item distributed over cost objects (every item, where the category asks for it, or one applied
// directly) must have its value distributed to the cent before titles are added. Amounts compare in
// cents: an item of value 0 with nothing distributed agrees.
void DetalheNotaTotais::verificaDivergenciaRateioItem()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    db::Query& itens = m_form.Itens.Q_Item_Entrada;
    if (!itens.Active())
        m_form.reabreComChave(itens);
    auto categoria = NovaQuery({ "SELECT /*PRG #1753*/ NVL(C.OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) OBJETO_CUSTO",
                                   "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
                                   " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA",
            nota.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")) } });
    categoria->Open();
    // A category that is not found counts as not asking for it, which leaves only the items with
    // APLICACAO_DIRETA equal to 1 to be checked.
    const bool todos
        = !categoria->IsEmpty() && categoria->FieldByName(QStringLiteral("OBJETO_CUSTO"))->AsFloat() == 1;
    // The item's discount share counts only while the header has a discount over a positive total.
    const bool comDesconto = valorDecimal(nota, "DESCONTOS") > text::Decimal()
        && valorDecimal(nota, "TOTAL_PRODUTOS") + valorDecimal(nota, "VALOR_SERVICO") > text::Decimal();
    QStringList divergentes;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (!todos && valorDe(itens, "APLICACAO_DIRETA") != 1)
            continue;
        // For a total of 100.00, a discount share of 5.00, freight of 8.00 and expenses of 2.00,
        // the item must have 105.00 distributed; 104.99 puts it on the list.
        text::Decimal esperado = valorDecimal(itens, "VALOR_TOTAL");
        if (comDesconto)
            esperado -= valorDecimal(itens, "DESCONTO_NOTA");
        esperado += valorDecimal(itens, "VALOR_FRETE") + valorDecimal(itens, "DESPESAS_ACESSORIAS");
        // SUM without GROUP BY returns one row even when nothing matches, and NVL turns its null
        // into 0, so an item with no distribution compares as 0.
        auto rateado = NovaQuery({ "SELECT /*PRG #1753*/ NVL(SUM(O.VALOR), 0) VALOR",
                                     "  FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
                                     " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                                     "   AND O.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                                     "   AND O.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO" },
            { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() },
                { "CODIGO_MATERIAL", itens.FieldValues(QStringLiteral("CODIGO_MATERIAL")) },
                { "CODIGO_ALMOXARIFADO", itens.FieldValues(QStringLiteral("CODIGO_ALMOXARIFADO")) } });
        rateado->Open();
        // The loop collects the codes of all diverging items instead of stopping at the first, so
        // that one message names them together.
        if (esperado.roundAsText(2) != valorDecimal(*rateado, "VALOR").roundAsText(2))
            divergentes << itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString();
    }
    // The loop has moved the current record to the end, so the items go back to the first one,
    // whatever the result.
    itens.First();
    if (divergentes.isEmpty())
        return;
    ui::MessageDlg(QStringLiteral("Existem os itens (") + divergentes.join(QLatin1Char(','))
            + QStringLiteral(") com divergência de rateio de custo. Necessário ajustar antes de adicionar os "
                             "títulos a pagar!"),
        ui::mtInformation, ui::mbOK);
    throw ui::Abort();
}

void DetalheNotaTotais::monta()
{
    pnBottom.SetAlign(ui::alBottom);
    pnBottom.SetHeight(120);
    grpInformacoesfisco.SetCaption(QStringLiteral("Informações Adicionais de Interesse do Fisco"));
    ligaCampo(DBEdit7, QStringLiteral("TOTAL_PRODUTOS"));
    ligaCampo(DBEdit6, QStringLiteral("FRETE"));
    ligaCampo(DBEdit27, QStringLiteral("VALOR_IPI"));
    ligaCampo(DBEdit29, QStringLiteral("VALOR_SERVICO"));
    ligaCampo(DBEdit8, QStringLiteral("DESCONTOS"));
    ligaCampo(DBEdit9, QStringLiteral("DESPESAS_ACESSORIAS"));
    ligaCampo(DBEdit26, QStringLiteral("SUBSTITUICAO_ICMS"));
    ligaCampo(DBEdit10, QStringLiteral("VALOR_TOTAL"));
    ligaCampo(Edt_VAlorFCPST, QStringLiteral("VALOR_FCP_ST"));
    ligaCampo(DBEdit20, QStringLiteral("PESO_BRUTO"));
    ligaCampo(DBEdit21, QStringLiteral("PESO_LIQUIDO"));
    ligaCampo(DBMemo1, QStringLiteral("OBSERVACOES"));
    ligaCampo(DBMemo3, QStringLiteral("INFORMACOES_ADICIONAIS_FISCO"));
    // These three exits also lead to the apportionment, unlike the five edits in the loop below,
    // which only refresh the total.
    DBEdit7.OnExit = ui::bind(this, &DetalheNotaTotais::DBEdit7Exit);
    DBEdit9.OnExit = ui::bind(this, &DetalheNotaTotais::DBEdit9Exit);
    DBEdit8.OnExit = ui::bind(this, &DetalheNotaTotais::DBEdit8Exit);
    DBEdit10.OnEnter = ui::bind(this, &DetalheNotaTotais::DBEdit10Enter);
    DBEdit9.OnEnter = ui::bind(this, &DetalheNotaTotais::DBEdit9Enter);
    for (ui::DBEdit* e : { &DBEdit6, &DBEdit27, &DBEdit26, &DBEdit29, &Edt_VAlorFCPST })
        e->OnExit = ui::bind(this, &DetalheNotaTotais::TotalParcialExit);
}

void DetalheNotaTotais::posiciona()
{
    struct Total {
        ui::Control* edit;
        const char* texto;
    };
    const Total totais[] = { { &DBEdit7, "Valor Produtos" }, { &DBEdit6, "Frete" },
        { &DBEdit27, "Valor IPI" }, { &DBEdit29, "Valor Serviço" }, { &DBEdit8, "Descontos" },
        { &DBEdit9, "Desp. Acessórias" }, { &DBEdit26, "ICMS Subst." }, { &DBEdit10, "Valor Total" },
        { &Edt_VAlorFCPST, "Valor FCP ST" } };
    // Each column is 100 wide with a gap of 6. The ninth starts at 4 + 8 * 106 = 852 and x ends at
    // 958, where the weight panel goes, so another entry in the table moves that panel by itself.
    int x = 4;
    for (const Total& t : totais) {
        rotulo(pnBottom, QString::fromUtf8(t.texto), x, 2, 100);
        em(*t.edit, x, 20, 100);
        x += 106;
    }
    em(PnlPeso, x, 0, 220, 44);
    // From here the coordinates are relative to PnlPeso, and those of DBMemo3 below to its group
    // box. In pnBottom the lowest edge is 46 + 72 = 118, which fits the height of 120 set in
    // monta.
    rotulo(PnlPeso, QStringLiteral("Peso Bruto"), 4, 2, 100);
    em(DBEdit20, 4, 20, 100);
    rotulo(PnlPeso, QStringLiteral("Peso Líquido"), 110, 2, 100);
    em(DBEdit21, 110, 20, 100);
    rotulo(pnBottom, QStringLiteral("Observações"), 4, 46, 100);
    em(DBMemo1, 4, 64, 520, 52);
    em(grpInformacoesfisco, 530, 46, 500, 72);
    em(DBMemo3, 8, 18, 484, 48);
}
