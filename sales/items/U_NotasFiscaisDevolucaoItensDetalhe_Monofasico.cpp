// The returned fuel's single-phase ICMS: the panel shown for a fuel product, the edits each
// single-phase CST opens, the ad rem rate and blend index of the material's fuel table on the
// invoice's entry date, the quantity base and values rounded by the database, and the guard on
// changing the CST.

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/IcmsMonofasico.h"
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

using text::Decimal;

namespace {

// Gives 15 for 015 and 61 for 061. A code of two characters or fewer comes back whole, and an
// empty one stays empty and matches none of the cases.
QString sufixo(const QString& cst)
{
    return cst.right(2);
}

} // namespace

// Queries the database on each call. A material without a product row yields 0, which callers pass
// on as the product number.
double TF_NotasFiscaisDevolucaoItensDetalhe::RetornaSequencialProduto()
{
    auto q = NovaQuery({ "SELECT /*PRG #6752*/ SEQUENCIAL_PRODUTO FROM NORVA_VEN.PRODUTO",
                           " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_MATERIAL", campo("CODIGO_MATERIAL")->Value() } });
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

bool TF_NotasFiscaisDevolucaoItensDetalhe::produtoMonofasico()
{
    return ProdutoTributacaoMonofasica(QStringLiteral("P"), RetornaSequencialProduto()) == 1;
}

// The locals start at zero, so a lookup that sets neither of them leaves a zero rate and index
// instead of those of the previous item.
void TF_NotasFiscaisDevolucaoItensDetalhe::buscaAdRem()
{
    double adRem = 0;
    double mistura = 0;
    BuscaAdRemCombustivel(adRem, mistura, dataEntrada(), campo("CODIGO_MATERIAL")->AsString());
    v_aliquota_adrem_icms = Decimal::fromDouble(adRem);
    v_indice_mistura = Decimal::fromDouble(mistura);
}

// exibe depends on the product while the captions depend on the CST, so a fuel product with an
// ordinary CST shows the panel beside the ordinary captions.
void TF_NotasFiscaisDevolucaoItensDetalhe::ConfiguraTributacaoMonofasica(bool exibe)
{
    // The panel stands beside the ICMS values: the form and its pages widen to hold it.
    SetWidth(exibe ? 781 : 573);
    // Both widths grow by 208, which keeps the pages 24 narrower than the form in either state
    // (573 and 549, 781 and 757).
    PageControl3.SetWidth(exibe ? 757 : 549);
    DBTextSituacaoIcms.SetWidth(exibe ? 187 : 325);
    Pn_TributacaoMonofasica.SetVisible(exibe);
    const bool lista = icms_monofasico::CstDaLista(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString());
    lblBaseIcms.SetCaption(lista ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    lblAliquotaIcms.SetCaption(lista ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    lblValorIcms.SetCaption(lista ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
    lblPercentualIcms.SetVisible(!lista);
    // With the panel hidden the edits are left as they were; their enabling is then not decided
    // here.
    if (exibe)
        HabilitaCamposMonofasicos(sufixo(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString()));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::HabilitaCamposMonofasicos(const QString& final)
{
    // These are results of CalculaIcmsMonofasico, so typing over them would be lost at the next
    // calculation.
    for (ui::DBEdit* e : { &BEdt_qBCMonoReten, &Edt_vICMSMonoReten, &Edt_qBCMonoRet, &Edt_vICMSMonoRet })
        habilita(*e, false);
    // The three flags stand for the rate subject to retention, the destination share with its
    // motive, and the rate already retained.
    const auto panel = [this](bool reten, bool destino, bool ret) {
        habilita(BEdt_adRemICMSReten, reten);
        habilita(Edt_PercentualDestino, destino);
        RdG_MotivoReducaoAdRem.SetEnabled(destino);
        habilita(Edt_adRemICMSRet, ret);
    };
    // An ordinary CST closes the panel's inputs and returns early, leaving DBEdit30, the deferral
    // and the highlighted ICMS untouched.
    if (!SituacaoTributariaMonofasica(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString())) {
        habilita(DBEdit21, true);
        panel(false, false, false);
        return;
    }
    if (final == QLatin1String("61"))
        habilita(DBEdit21, false);
    // From here on the CST is single-phase: 15 opens DBEdit30, the retention rate, the share and
    // the motive, 53 opens the deferral, 61 opens the retained rate, and 02 opens none of these.
    habilita(DBEdit30, final == QLatin1String("15"));
    habilita(DBEditdiferido, final == QLatin1String("53"));
    habilita(Edt_ValorIcmsDestacadoNfe, false);
    const bool quinze = final == QLatin1String("15");
    panel(quinze, quinze, final == QLatin1String("61"));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::CarregaParametrosMonofasicos()
{
    // Has to come first, because the retained rate below falls back on the value it loads.
    buscaAdRem();
    // The item's own values are copied before anything is written, so the writes further down
    // cannot change what they are based on.
    const Decimal reducao = decimal("REDUCAO_BASE_ICMS");
    const Decimal diferido = decimal("ICMS_DIFERIDO");
    const Decimal motivo = decimal("MOTREDADREM");
    const Decimal destino = decimal("PERCENTUAL_DESTINO");
    // A stored rate above zero is kept: with 1.2 stored and 1.4 in the table the result is 1.2,
    // with 0 or nothing stored it is 1.4.
    const Decimal retido
        = decimal("ADREMICMSRET") > Decimal() ? decimal("ADREMICMSRET") : v_aliquota_adrem_icms;
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    if (emEdicao())
        escreveParametrosMonofasicos(reducao, diferido, motivo, destino, retido);
}

// The item's rates by case; the reduction, deferral, motive and destination share are the item's own.
void TF_NotasFiscaisDevolucaoItensDetalhe::escreveParametrosMonofasicos(const Decimal& reducao,
    const Decimal& diferido, const Decimal& motivo, const Decimal& destino, const Decimal& retido)
{
    // The CST ending selects one set of fields to fill, and the fields of the other cases are
    // cleared so that no rate or amount survives a change of CST.
    const QString cst = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    const QString final = sufixo(cst);
    const Decimal& A = v_aliquota_adrem_icms;
    const auto zeraTodos = [this](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            poe(n, Decimal());
    };
    // An ordinary CST loses its single-phase data but keeps the highlighted ICMS, which is cleared
    // only past this return.
    if (!SituacaoTributariaMonofasica(cst)) {
        poe("ALIQUOTA_ICMS_NFE", Decimal());
        poe("MOTREDADREM", Decimal(9));
        zeraTodos({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
            "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
            "PERCENTUAL_DESTINO" });
        return;
    }
    poe("VALOR_ICMS_DESTACADO_NFE", Decimal());
    // Both take the table rate unreduced as the item's rate; 53 also writes back its reduction and
    // deferral.
    if (final == QLatin1String("02") || final == QLatin1String("53")) {
        poe("ALIQUOTA_ICMS_NFE", A);
        poe("MOTREDADREM", Decimal(9));
        zeraTodos({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
            "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
            "PERCENTUAL_DESTINO" });
        if (final == QLatin1String("53")) {
            poe("REDUCAO_BASE_ICMS", reducao);
            poe("ICMS_DIFERIDO", diferido);
        }
    } else if (final == QLatin1String("15")) {
        // The reduction is a percentage applied to the item's own rate: a table rate of 1.5 with a
        // reduction of 10 gives 1.5 - 1.5 * 10 * 0.01 = 1.35. The retention rate on the next line
        // stays at the full 1.5.
        poe("ALIQUOTA_ICMS_NFE", ArredondaValor(A - A * reducao * Decimal::fromCoefficient(1, 2), 4));
        poe("ADREMICMSRETEN", ArredondaValor(A, 4));
        poe("REDUCAO_BASE_ICMS", reducao);
        poe("MOTREDADREM", motivo);
        poe("PERCENTUAL_DESTINO", destino);
        poe("PERCENTUAL_INDICE_MISTURA", v_indice_mistura);
        // The retention base and value are not cleared here, because they belong to this case and
        // CalculaIcmsMonofasico writes them.
        zeraTodos({ "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF" });
    } else if (final == QLatin1String("61")) {
        // The tax was already retained, so the item's own rate is zero and only the retained rate
        // is kept.
        poe("ALIQUOTA_ICMS_NFE", Decimal());
        poe("ADREMICMSRET", retido);
        poe("MOTREDADREM", Decimal(9));
        zeraTodos({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
            "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO" });
    }
}

// Leaves the item untouched for an ordinary CST, an empty material or a dataset not in edit mode,
// so handlers may call it without checking first.
void TF_NotasFiscaisDevolucaoItensDetalhe::CalculaIcmsMonofasico()
{
    const QString cst = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    if (!SituacaoTributariaMonofasica(cst) || campo("CODIGO_MATERIAL")->AsString().isEmpty() || !emEdicao())
        return;
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    // The ad rem rate applies per taxable unit, so the item's quantity is first brought from its
    // own unit to the product's taxable one.
    const Decimal q = item_devolucao::QuantidadeTributavel(decimal("QUANTIDADE"),
        campo("CODIGO_UNIDADE_MEDIDA")->AsString(), RetornaUnidadeTributavel(RetornaSequencialProduto()));
    if (!SituacaoTributariaMonofasica(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString()))
        return;
    // The current results are loaded along with the inputs, so an amount the calculation does not
    // set goes back with the value it had.
    icms_monofasico::Campos c;
    c.baseIcms = decimal("BASE_CALCULO_ICMS");
    c.aliquotaIcms = decimal("ALIQUOTA_ICMS_NFE");
    c.valorIcms = decimal("VALOR_ICMS_NFE");
    c.diferido = decimal("ICMS_DIFERIDO");
    c.indiceMistura = decimal("PERCENTUAL_INDICE_MISTURA");
    c.percentualDestino = decimal("PERCENTUAL_DESTINO");
    c.qBCMonoReten = decimal("QBCMONORETEN");
    c.adRemIcmsReten = decimal("ADREMICMSRETEN");
    c.vIcmsMonoReten = decimal("VICMSMONORETEN");
    c.qBCMonoRet = decimal("QBCMONORET");
    c.adRemIcmsRet = decimal("ADREMICMSRET");
    c.vIcmsMonoRet = decimal("VICMSMONORET");
    c.vIcmsMonoOp = decimal("VICMSMONOOP");
    c.vIcmsMonoDif = decimal("VICMSMONODIF");
    item_devolucao::CalculaMonofasico(c, sufixo(cst), q, campo("CODIGO_PRODUTO_ANP")->AsString(),
        [this](const Decimal& v, int casas) { return ArredondaValor(v, casas); });
    // Only bases and values are written back; the rates, deferral, blend index and destination
    // share served as inputs and stay as stored.
    poe("BASE_CALCULO_ICMS", c.baseIcms);
    poe("VALOR_ICMS_NFE", c.valorIcms);
    poe("QBCMONORETEN", c.qBCMonoReten);
    poe("VICMSMONORETEN", c.vIcmsMonoReten);
    poe("QBCMONORET", c.qBCMonoRet);
    poe("VICMSMONORET", c.vIcmsMonoRet);
    poe("VICMSMONOOP", c.vIcmsMonoOp);
    poe("VICMSMONODIF", c.vIcmsMonoDif);
}

// The guard compares with the form's flag, renewed by every check of the situation.
void TF_NotasFiscaisDevolucaoItensDetalhe::ValidaAlteracaoSituacaoMonofasica()
{
    // For listed codes, 061 to 053 passes, 015 to 061 is refused by the last test, and a move
    // between an ordinary and a listed code is refused in either direction.
    const QString cst = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    const bool S = icms_monofasico::CstDaLista(cst);
    const bool O = V_TributacaoMonofasica;
    QString texto;
    if (O && !S)
        texto = QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
            "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!");
    else if (!O && S)
        texto = QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de "
            "Tributação Monofásica e não pode ser modificada para uma que seja do tipo "
            "Monofásico. A alteração deve ser feita para uma situação tributária do mesmo tipo.");
    else if (S && Old_SituacaoTributariaIcms_015 != (cst == QLatin1String("015")))
        texto = QStringLiteral(
            "Não é permitido alterar a situação Tributária do item quando ela reflete no Valor "
            "Total da Nota!.");
    if (texto.isEmpty())
        return;
    // The message and the return of focus to the CST edit come before the throw, since nothing
    // after it runs.
    ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
    if (DBEdit25.CanFocus())
        DBEdit25.SetFocus();
    throw ui::Abort();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::BEdt_adRemICMSRetenEnter(ui::Component*)
{
    // An empty or negative rate is noted as zero, so typing 0 into an empty edit does not count as
    // a change.
    old_adRemICMSReten = decimal("ADREMICMSRETEN") > Decimal() ? decimal("ADREMICMSRETEN") : Decimal();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_adRemICMSRetEnter(ui::Component*)
{
    old_adRemICMSRet = decimal("ADREMICMSRET") > Decimal() ? decimal("ADREMICMSRET") : Decimal();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_PercentualDestinoEnter(ui::Component*)
{
    // Noted as stored, without the floor at zero that the two rates get.
    PercentualDestino_Old = decimal("PERCENTUAL_DESTINO");
}

// An edit left empty counts as 0; any change recalculates.
void TF_NotasFiscaisDevolucaoItensDetalhe::saiEditMonofasico(
    ui::DBEdit& edit, const char* nome, Decimal& velho, Decimal& novo)
{
    // The typed text must reach the field before it is read below; otherwise the old value would
    // be compared with itself and the change missed.
    if (edit.Modified() && emEdicao())
        edit.UpdateRecord();
    novo = decimal(nome);
    // Going from 1.4 to 1.5 recalculates, while passing through the edit without typing leaves a
    // positive rate equal and the amounts alone. velho is not renewed here; the next Enter does
    // that.
    if (novo != velho)
        CalculaIcmsMonofasico();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::BEdt_adRemICMSRetenExit(ui::Component*)
{
    // Depends on BEdt_adRemICMSRetenEnter having run for this visit, since the old value it
    // compares with comes from there.
    saiEditMonofasico(BEdt_adRemICMSReten, "ADREMICMSRETEN", old_adRemICMSReten, adRemICMSReten_New);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_adRemICMSRetExit(ui::Component*)
{
    saiEditMonofasico(Edt_adRemICMSRet, "ADREMICMSRET", old_adRemICMSRet, adRemICMSRet_New);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_PercentualDestinoExit(ui::Component*)
{
    saiEditMonofasico(
        Edt_PercentualDestino, "PERCENTUAL_DESTINO", PercentualDestino_Old, PercentualDestino_New);
}
