/*
 * Connects the single-phase rules to the item row and the edits of a form. The ad rem parameters
 * are read from the database, kept in the form's variables and written to the row by CST case; the
 * calculation then works on a Campos loaded from the row and stored back into it. The control
 * functions open and close edits for the same cases, and the guard stops a CST change by throwing.
 * The row carries the state between these steps, so the parameters must be in it before the fields
 * are loaded.
 */
#include "sales/items/MonofasicoItemSaida.h"

#include <QStringList>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "framework/DetailGridComum.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/RotinasItemSaida.h"

namespace item_saida {

void HabilitaCamposMonofasicos(const QString& cst, const QString& final, const ControlesMonofasicos& c)
{
    // Opens the one edit given and closes the rest of the group; a null pointer closes them all.
    const auto monofasicos = [&c](ui::DBEdit* aberto) {
        for (ui::DBEdit* e : c.monofasicos)
            Habilita(*e, e == aberto, ui::clMenu);
    };
    // The reduction and deferral edits are left as they are on this path.
    if (!SituacaoTributariaMonofasica(cst)) {
        Habilita(*c.aliquota, true, ui::clMenu);
        Habilita(*c.aliquotaDesoneracao, true, ui::clMenu);
        Habilita(*c.valorDesoneracao, true, ui::clMenu);
        monofasicos(nullptr);
        return;
    }
    static const QStringList casos
        = { QStringLiteral("02"), QStringLiteral("15"), QStringLiteral("53"), QStringLiteral("61") };
    // A single-phase CST passed with a suffix outside the four cases leaves every edit untouched.
    if (!casos.contains(final))
        return;
    if (final == QLatin1String("61"))
        Habilita(*c.aliquota, false, ui::clMenu);
    Habilita(*c.reducao, false, ui::clMenu);
    Habilita(*c.diferido, final == QLatin1String("53"), ui::clMenu);
    Habilita(*c.aliquotaDesoneracao, false, ui::clMenu);
    Habilita(*c.valorDesoneracao, false, ui::clMenu);
    // The positions follow the order documented on the vector: 1 is ADREMICMSRETEN and 4 is
    // ADREMICMSRET, the rates a person may type. The vector must hold at least five edits in that
    // order, since the indexes are not checked.
    monofasicos(final == QLatin1String("15") ? c.monofasicos[1]
            : final == QLatin1String("61")   ? c.monofasicos[4]
                                             : nullptr);
}

void LegendasIcms(bool mono, const ControlesMonofasicos& c)
{
    // All four captions are set on every call, so switching either way leaves no text from the
    // other mode. The label pointers must be filled in beforehand.
    c.legendaAliquota->SetCaption(mono ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    c.legendaPercentual->SetCaption(mono ? QString() : QStringLiteral("%"));
    c.legendaBase->SetCaption(mono ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    c.legendaValor->SetCaption(mono ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
}

void SaiMonofasico(db::Dataset& item, const Decimal& baseExibida, const ControlesMonofasicos& c)
{
    // The base goes back to the one the caller kept from opening, because a single-phase
    // calculation may have replaced it with a quantity.
    Poe(item, "BASE_CALCULO_ICMS", baseExibida);
    Zera(item,
        { "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
            "VICMSMONOOP", "VICMSMONODIF" });
    Poe(item, "MOTREDADREM", Decimal(9));
    Habilita(*c.aliquotaDesoneracao, true, ui::clMenu);
    Habilita(*c.valorDesoneracao, true, ui::clMenu);
    for (ui::DBEdit* e : c.monofasicos)
        Habilita(*e, false, ui::clMenu);
}

void ValidaAlteracaoSituacaoMonofasica(const QString& cstAtual, const QString& cstExibido, ui::DBEdit& edit)
{
    const QString recusa = icms_monofasico::RecusaAlteracao(cstAtual, cstExibido);
    if (recusa.isEmpty())
        return;
    ui::MessageDlg(recusa, ui::mtInformation, ui::mbOK);
    // Focus is moved only if the edit can take it, and the abort follows either way, so code after
    // this call runs only for an accepted change.
    if (edit.CanFocus())
        edit.SetFocus();
    throw ui::Abort();
}

ParametrosMonofasicos LeParametrosMonofasicos(
    const QString& codigoProduto, double codigoCliente, const QString& cst)
{
    ParametrosMonofasicos p;
    QString destino;
    RetornaRegiaoUFCliente(destino, codigoCliente);
    // The ICMS group and the mixture index come from PG, joined through the material code, and not
    // directly from the row of the product asked for. The group item must match both the
    // customer's region and the CST.
    auto q = NovaQuery(
        { "SELECT /*PRG #6754*/ IG.ADREMICMSRETEN, IG.ADREMICMSRET, NVL(IG.REDUCAO, 0) REDUCAO, IG.ALIQUOTA,",
            "       NVL(IG.MOTREDADREM, 9) MOTREDADREM, NVL(IG.ICMS_DIFERIDO, 0) ICMS_DIFERIDO,",
            "       NVL(IG.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO, NVL(PG.INDICE_MISTURA, 0) INDICE_MISTURA",
            "  FROM NORVA_VEN.PRODUTO P, NORVA_VEN.PRODUTO PG, NORVA_VEN.ITEM_GRUPO_ICMS IG",
            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO", "   AND PG.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
            "   AND IG.SEQUENCIAL_GRUPO_ICMS = PG.SEQUENCIAL_GRUPO_ICMS", "   AND IG.DESTINO = :DESTINO",
            "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_PRODUTO", codigoProduto }, { "DESTINO", destino },
            { "CODIGO_SITUACAO_TRIBUTARIA", cst } });
    q->Open();
    // With no matching group item the caller gets the defaults: zero rates and motive 9. Otherwise
    // only the row the query opens on is read.
    if (q->IsEmpty())
        return p;
    const auto v = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c))->AsDecimal(); };
    p.adRemRetencao = v("ADREMICMSRETEN");
    p.adRemRetidoAnteriormente = v("ADREMICMSRET");
    p.reducaoAdRem = v("REDUCAO");
    p.motivoReducaoAdRem = q->FieldByName(QStringLiteral("MOTREDADREM"))->AsInteger();
    p.diferido = v("ICMS_DIFERIDO");
    p.adRemIcms = v("ALIQUOTA");
    p.destino = v("ALIQUOTA_DESTINO");
    p.indiceMistura = v("INDICE_MISTURA");
    return p;
}

void VariaveisMonofasicas::GuardaParametrosMonofasicos(const ParametrosMonofasicos& p)
{
    // Until this runs the kept motive is 0, unlike the default of 9 in ParametrosMonofasicos, so
    // it must come before any step that uses these variables.
    V_AliquotaAdRemICMSRetencao = p.adRemRetencao;
    V_AliquotaAdRemICMSRetidoAnteriormente = p.adRemRetidoAnteriormente;
    V_AliquotaReducaoAdRemICMS = p.reducaoAdRem;
    V_MotivoReducaoAdRem = p.motivoReducaoAdRem;
    V_AliquotaICMSDiferido = p.diferido;
    V_AliquotaAdRemICMS = p.adRemIcms;
    V_AliquotaDestino = p.destino;
    V_IndiceMistura = p.indiceMistura;
}

// r4 halves to the even neighbour.
void EscreveParametrosMonofasicos(db::Dataset& item, const QString& cst, const ParametrosMonofasicos& p,
    const char* campoReducao, const char* espelho)
{
    // Each case writes its own rates and zeroes the fields belonging to the others, so a CST
    // change leaves no stale amounts behind. A single-phase CST with another suffix writes
    // nothing.
    const QString final = cst.right(2);
    const auto aliquota = [&item, espelho](const Decimal& a) {
        Poe(item, "ALIQUOTA_ICMS_NFE", a);
        // The mirror field is optional and may be null; campoReducao is used without a test in
        // cases 15 and 53 and must name a field.
        if (espelho)
            Poe(item, espelho, a);
    };
    const auto zeraOutros = [&item](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            Poe(item, n, Decimal());
    };
    if (!SituacaoTributariaMonofasica(cst)) {
        aliquota(Decimal());
        Poe(item, "MOTREDADREM", Decimal(9));
        zeraOutros({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
            "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
            "PERCENTUAL_DESTINO" });
    } else if (final == QLatin1String("02")) {
        aliquota(p.adRemIcms);
        Poe(item, "MOTREDADREM", Decimal(9));
        zeraOutros({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
            "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
            "PERCENTUAL_DESTINO" });
    } else if (final == QLatin1String("15")) {
        // Only the item's own rate takes the reduction; the retention rate below stays whole. An
        // ad rem of 1.5 with a reduction of 10 gives 1.35 here and 1.5 in ADREMICMSRETEN.
        aliquota(
            (p.adRemIcms - p.adRemIcms * p.reducaoAdRem * Decimal::fromCoefficient(1, 2)).roundHalfEven(4));
        Poe(item, "ADREMICMSRETEN", p.adRemIcms.roundHalfEven(4));
        Poe(item, campoReducao, p.reducaoAdRem);
        Poe(item, "MOTREDADREM", Decimal(p.motivoReducaoAdRem));
        Poe(item, "PERCENTUAL_INDICE_MISTURA", p.indiceMistura);
        Poe(item, "PERCENTUAL_DESTINO", p.destino);
        zeraOutros({ "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF" });
    } else if (final == QLatin1String("53")) {
        aliquota(p.adRemIcms);
        Poe(item, campoReducao, p.reducaoAdRem);
        // Calcula reads this percentage back from the row to split the operation value into
        // deferred and due parts.
        Poe(item, "ICMS_DIFERIDO", p.diferido);
        Poe(item, "MOTREDADREM", Decimal(9));
        zeraOutros({ "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
            "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF" });
    } else if (final == QLatin1String("61")) {
        // The own rate is zero in this case; the calculation multiplies the quantity by
        // ADREMICMSRET instead.
        aliquota(Decimal());
        Poe(item, "ADREMICMSRET", p.adRemRetidoAnteriormente);
        Poe(item, "MOTREDADREM", Decimal(9));
        zeraOutros({ "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
            "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF" });
    }
}

Decimal AdRemNaEntrada(const Decimal& valor)
{
    return valor > Decimal() ? valor : Decimal();
}

bool AdRemAlterado(const Decimal& valor, Decimal& guardado)
{
    if (valor == guardado)
        return false;
    // The kept rate is updated even when the answer is false. With 1.5 kept and 0 typed, it
    // becomes 0 and no calculation is called for; typing 1.5 again then counts as a change.
    guardado = AdRemNaEntrada(valor);
    return valor > Decimal();
}

void SaiAdRem(db::Dataset& item, const char* campo, Decimal& guardado, Decimal& parametro,
    const std::function<void()>& calcula)
{
    // The edit test comes first, so a row that is only being browsed leaves the kept rate alone.
    if (!detailgrid::EmEdicao(item) || !AdRemAlterado(Campo(item, campo)->AsDecimal(), guardado))
        return;
    // Set before the callback runs, so that a calculation using the form's parameter finds the new
    // rate.
    parametro = guardado;
    calcula();
}

icms_monofasico::Campos LeCamposMonofasicos(db::Dataset& item)
{
    const auto d = [&item](const char* nome) { return Campo(item, nome)->AsDecimal(); };
    // baseManual has no field in the row and stays false here; a caller with a typed base must set
    // it before Calcula, or the base is worked out again from the quantity.
    icms_monofasico::Campos c;
    c.baseIcms = d("BASE_CALCULO_ICMS");
    c.aliquotaIcms = d("ALIQUOTA_ICMS_NFE");
    c.valorIcms = d("VALOR_ICMS_NFE");
    c.diferido = d("ICMS_DIFERIDO");
    c.indiceMistura = d("PERCENTUAL_INDICE_MISTURA");
    c.percentualDestino = d("PERCENTUAL_DESTINO");
    c.qBCMonoReten = d("QBCMONORETEN");
    c.adRemIcmsReten = d("ADREMICMSRETEN");
    c.vIcmsMonoReten = d("VICMSMONORETEN");
    c.qBCMonoRet = d("QBCMONORET");
    c.adRemIcmsRet = d("ADREMICMSRET");
    c.vIcmsMonoRet = d("VICMSMONORET");
    c.vIcmsMonoOp = d("VICMSMONOOP");
    c.vIcmsMonoDif = d("VICMSMONODIF");
    return c;
}

void EscreveCamposMonofasicos(db::Dataset& item, const icms_monofasico::Campos& c)
{
    // Only the eight values Calcula can change are stored. Rates and percentages are inputs and
    // are not written back.
    Poe(item, "BASE_CALCULO_ICMS", c.baseIcms);
    Poe(item, "VALOR_ICMS_NFE", c.valorIcms);
    Poe(item, "QBCMONORETEN", c.qBCMonoReten);
    Poe(item, "VICMSMONORETEN", c.vIcmsMonoReten);
    Poe(item, "QBCMONORET", c.qBCMonoRet);
    Poe(item, "VICMSMONORET", c.vIcmsMonoRet);
    Poe(item, "VICMSMONOOP", c.vIcmsMonoOp);
    Poe(item, "VICMSMONODIF", c.vIcmsMonoDif);
}

} // namespace item_saida
