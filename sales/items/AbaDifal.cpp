/*
 * Lays out the DIFAL fields on a tab bound to the current item row and works out their amounts on
 * request. The button asks before overwriting amounts, then CalcularDIFAL looks up the method
 * letter, copies the row into a plain calculo_difal::Item, has Calcula work on that copy and
 * writes the results back. Nothing is written to the row before the calculation has succeeded. The
 * tab page, data source, invoice context and customer query are held by reference, so their owner
 * must keep them alive as long as this object.
 */
#include "sales/items/AbaDifal.h"

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/CalculoDifal.h"
#include "sales/items/TelaItemSaida.h"

namespace {

using namespace tela_item_saida;
using text::Decimal;

// Keeps an empty field apart from a zero. It matters for the share: Calcula takes an empty one as
// 100%, while a typed 0 leads to no DIFAL at all.
std::optional<Decimal> opcional(const db::Field* f)
{
    if (f->IsNull())
        return std::nullopt;
    return f->AsDecimal();
}

// Touches the field only when its content would change, so recalculating with the same result
// assigns nothing. An empty value clears the field.
void poe(db::Field* f, const std::optional<Decimal>& v)
{
    if (!v) {
        if (!f->IsNull())
            f->Clear();
        return;
    }
    // The null test comes first, so an empty field given 0 is still written and becomes a real
    // zero.
    if (f->IsNull() || f->AsDecimal() != *v)
        f->SetAsDecimal(*v);
}

} // namespace

AbaDifal::AbaDifal(ui::Component* dono, ui::TabSheet& aba, db::DataSource& fonte, ContextoNotaSaida& nota,
    db::Query& entidade)
    : edtAliquotaDestino(dono, QStringLiteral("edtAliquotaDestino"), &aba)
    , edtReducaoDestino(dono, QStringLiteral("edtReducaoDestino"), &aba)
    , edtPercentualPartilha(dono, QStringLiteral("edtPercentualPartilha"), &aba)
    , edtPercentualPobreza(dono, QStringLiteral("edtPercentualPobreza"), &aba)
    , edtAliquotaInterestadual(dono, QStringLiteral("edtAliquotaInterestadual"), &aba)
    , edtBaseDestino(dono, QStringLiteral("edtBaseDestino"), &aba)
    , edtValorDestino(dono, QStringLiteral("edtValorDestino"), &aba)
    , edtValorRemetente(dono, QStringLiteral("edtValorRemetente"), &aba)
    , edtValorPobreza(dono, QStringLiteral("edtValorPobreza"), &aba)
    , btnCalculoDifal1(dono, QStringLiteral("btnCalculoDifal1"), &aba)
    , m_aba(aba)
    , m_fonte(fonte)
    , m_nota(nota)
    , m_entidade(entidade)
{
    monta(dono, fonte);
    // The handler captures this, so the object must stay at the address where it was built.
    btnCalculoDifal1.OnClick = [this](ui::Component* s) { btnCalculoDifal1Click(s); };
}

void AbaDifal::monta(ui::Component* dono, db::DataSource& fonte)
{
    m_aba.SetCaption(QStringLiteral("DIFAL"));
    // One row per visible field: control, caption, bound column, then its place in a grid of two
    // columns, with tops 28 apart.
    const struct {
        ui::DBEdit* edit;
        const char* titulo;
        const char* campo;
        int coluna;
        int top;
    } campos[] = {
        { &edtAliquotaDestino, "Aliquota UF Término", "ALIQ_ICMS_INTERNA_UF_DESTINO", 0, 8 },
        { &edtReducaoDestino, "Aliquota Redução UF Término", "ALIQ_INT_REDUCAO_DEST_DIFAL", 1, 8 },
        { &edtPercentualPartilha, "Percentual Partilha", "PERCENTUAL_ICMS_INTER_PART", 0, 36 },
        { &edtPercentualPobreza, "Percentual Combate Pobreza", "PERCENTUAL_COMBATE_POBREZA", 1, 36 },
        { &edtBaseDestino, "Base Calc. UF Término", "BASE_CALCULO_ICMS_UF_DESTINO", 0, 64 },
        { &edtValorDestino, "Valor ICMS Término", "VALOR_ICMS_INTER_UF_DESTINO", 1, 64 },
        { &edtValorRemetente, "Valor ICMS Início", "VALOR_ICMS_INTER_UF_REM", 0, 92 },
        { &edtValorPobreza, "Valor Combate Pobreza", "VALOR_COMBATE_POBREZA", 1, 92 },
    };
    for (const auto& c : campos) {
        // Column 0 starts at 8 with its edit at 200; column 1 starts at 368 with its edit at 560.
        const int left = 8 + c.coluna * 360;
        rotulo(dono, m_aba, c.titulo, left, c.top, 190);
        c.edit->SetBounds(left + 192, c.top, 120, kAltura);
        liga(*c.edit, fonte, c.campo);
    }
    edtAliquotaInterestadual.SetBounds(200, 120, 120, kAltura);
    liga(edtAliquotaInterestadual, fonte, "ALIQUOTA_ICMS_INTER");
    // The interstate rate is bound but not offered for typing: CalcularDIFAL fills it from the
    // item's ICMS rate.
    edtAliquotaInterestadual.SetVisible(false);
    edtAliquotaInterestadual.SetEnabled(false);
    btnCalculoDifal1.SetCaption(QStringLiteral("Calcular"));
    btnCalculoDifal1.SetBounds(8, 124, 100, 26);
}

// Asks the data source each time instead of keeping the dataset, so a source pointed at another
// one is followed. The source must have a dataset, as the pointer is not checked.
db::Dataset& AbaDifal::item() const
{
    return *m_fonte.DataSet();
}

// Nothing in the class calls this, so the owning form has to do so whenever the row or its CFOP
// changes. A CFOP of 6102 shows the tab; 5102 or an empty one hides it.
void AbaDifal::habilitarDIFAL()
{
    const QString cfop = item().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString();
    const bool interestadual = cfop.startsWith(u'6') || cfop.startsWith(u'7');
    m_aba.SetEnabled(interestadual);
    m_aba.SetTabVisible(interestadual);
}

void AbaDifal::btnCalculoDifal1Click(ui::Component*)
{
    const auto valor
        = [this](const char* c) { return item().FieldByName(QString::fromLatin1(c))->AsDecimal(); };
    // Only a positive amount counts as present. With all three zero or negative the calculation
    // runs without the question.
    const bool semValores = valor("VALOR_ICMS_INTER_UF_REM") <= Decimal()
        && valor("VALOR_ICMS_INTER_UF_DESTINO") <= Decimal() && valor("VALOR_COMBATE_POBREZA") <= Decimal();
    // The question is skipped when there is nothing to overwrite; any answer other than yes leaves
    // the row alone.
    if (!semValores
        && ui::application().MessageBox(
               QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
               QString(), ui::MB_ICONQUESTION | ui::MB_YESNO)
            != ui::IDYES)
        return;
    CalcularDIFAL();
}

// Finds the customer's state, then the ICMS group row that matches the product's group, the region
// of that state and the invoice's order category.
QString AbaDifal::buscarFormaDIFAL()
{
    db::Dataset& nota = m_nota.NotaSaida();
    const QVariant uf = BuscaValorCampo(QStringLiteral("NORVA_FIN.CLIENTE"), QStringLiteral("UF"),
        QStringLiteral("CODIGO_CLIENTE"), QString(),
        nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    // NVL covers a group row with no letter; the IsEmpty test below covers a missing row. Both
    // come out as "N".
    auto q = NovaQuery(
        { "SELECT /*PRG# 4489*/ NVL(IG.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N') FORMA_DIFAL",
            "  FROM NORVA_VEN.ITEM_GRUPO_ICMS IG, NORVA_VEN.PRODUTO P",
            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
            "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
            "   AND IG.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM NORVA_MAT.ESTADO E WHERE E.UF = :UF)",
            "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO" },
        { { "CODIGO_PRODUTO", item().FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() },
            { "UF", uf.isNull() ? QString() : uf.toString() },
            { "SEQUENCIAL_CATEGORIA_PEDIDO",
                nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat() } });
    q->Open();
    return q->IsEmpty() ? QStringLiteral("N") : q->Fields(0)->AsString();
}

// The method is stored only with the amounts of a calculation that completed: a refused rate or a
// failed look-up leaves the row as it was.
void AbaDifal::CalcularDIFAL()
{
    // Looked up first, so a query that fails throws before the row is put in edit.
    const QString forma = buscarFormaDIFAL();
    // A query that is already open is used as it stands, not read again.
    if (!m_entidade.Active())
        m_entidade.Open();
    calculo_difal::Cliente cliente;
    // With no customer row the three values stay 0, so Calcula can choose neither method and ends
    // with "N" and zero amounts.
    if (!m_entidade.IsEmpty()) {
        cliente.indicador = m_entidade.FieldByName(QStringLiteral("INDICADOR"))->AsInteger();
        cliente.naoContribuinte
            = m_entidade.FieldByName(QStringLiteral("NAO_CONTRIBUINTE_ICMS"))->AsInteger();
        cliente.consumidorFinal = m_entidade.FieldByName(QStringLiteral("CONSUMIDOR_FINAL"))->AsInteger();
    }
    db::Dataset& d = item();
    const auto f = [&d](const char* c) { return d.FieldByName(QString::fromLatin1(c)); };
    calculo_difal::Item i;
    // These six may be empty and keep that state; the amounts further down are read as plain
    // decimals.
    i.aliquotaInternaDestino = opcional(f("ALIQ_ICMS_INTERNA_UF_DESTINO"));
    i.reducaoDestino = opcional(f("ALIQ_INT_REDUCAO_DEST_DIFAL"));
    i.percentualPartilha = opcional(f("PERCENTUAL_ICMS_INTER_PART"));
    i.percentualPobreza = opcional(f("PERCENTUAL_COMBATE_POBREZA"));
    i.aliquotaInter = opcional(f("ALIQUOTA_ICMS_INTER"));
    i.baseDestino = opcional(f("BASE_CALCULO_ICMS_UF_DESTINO"));
    i.valorDestino = f("VALOR_ICMS_INTER_UF_DESTINO")->AsDecimal();
    i.valorRemetente = f("VALOR_ICMS_INTER_UF_REM")->AsDecimal();
    i.valorPobreza = f("VALOR_COMBATE_POBREZA")->AsDecimal();
    i.aliquotaIcms = f("ALIQUOTA_ICMS_NFE")->AsDecimal();
    i.valorIcms = f("VALOR_ICMS_NFE")->AsDecimal();
    i.baseIcms = f("BASE_CALCULO_ICMS")->AsDecimal();
    i.valorTotal = f("VALOR_TOTAL")->AsDecimal();
    i.forma = f("FORMA_CALCULO_DIFAL")->AsString();
    const calculo_difal::Desfecho desfecho = calculo_difal::Calcula(i, forma, cliente);
    // Leaves before Edit() and the writes, so the row keeps its old values. The exception also
    // stops whatever called the calculation.
    if (desfecho == calculo_difal::Desfecho::AliquotaDestinoInvalida) {
        ui::MessageDlg(
            QStringLiteral("A alíquota da UF de término deve ser menor que 100% para o cálculo do DIFAL "
                           "por base dupla!"),
            ui::mtError, ui::mbOK);
        // Focus is given only if the edit can take it, since the calculation may run while the tab
        // is hidden.
        if (edtAliquotaDestino.CanFocus())
            edtAliquotaDestino.SetFocus();
        throw ui::Abort();
    }
    // A row already being inserted or edited stays in that state.
    if (!detailgrid::EmEdicao(d))
        d.Edit();
    // The destination rate and its reduction are not written back, because Calcula only reads
    // them.
    poe(f("PERCENTUAL_ICMS_INTER_PART"), i.percentualPartilha);
    poe(f("PERCENTUAL_COMBATE_POBREZA"), i.percentualPobreza);
    poe(f("ALIQUOTA_ICMS_INTER"), i.aliquotaInter);
    poe(f("BASE_CALCULO_ICMS_UF_DESTINO"), i.baseDestino);
    poe(f("VALOR_ICMS_INTER_UF_DESTINO"), i.valorDestino);
    poe(f("VALOR_ICMS_INTER_UF_REM"), i.valorRemetente);
    poe(f("VALOR_COMBATE_POBREZA"), i.valorPobreza);
    // The zeroed amounts are already in the row when this message shows; the method letter follows
    // below.
    if (desfecho == calculo_difal::Desfecho::GrupoNaoCalcula)
        ui::MessageDlg(
            QStringLiteral("Não é possível realizar esta operação porque o Grupo de ICMS está configurado "
                           "para não calcular DIFAL para cliente Consumidor Final Contribuinte de ICMS!"),
            ui::mtInformation, ui::mbOK);
    if (f("FORMA_CALCULO_DIFAL")->AsString() != i.forma)
        f("FORMA_CALCULO_DIFAL")->SetAsString(i.forma);
}
