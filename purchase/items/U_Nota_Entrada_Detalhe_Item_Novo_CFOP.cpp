// The CFOP and the ICMS situation (CST) of the item: their look-ups, their checks against the
// invoice's states and the fiscal tables, the DIFAL tab by CFOP class, and the engine run that
// follows a new situation.

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/items/ImpostosItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

// Refusal texts of validaEstadosCFOP, shown through recusaCFOP: the first is for a code not found
// in NATUREZA_OPERACAO, the other three for a TIPO_NATUREZA that does not fit the company's state
// and the other party's.
constexpr QStringView kCfopInexistente = u"CFOP inexistente !";
constexpr QStringView kCfopDentroEstado = u"Não pode utilizar este CFOP, pois não é de Dentro do Estado!";
constexpr QStringView kCfopExportacao = u"Não pode utilizar esta CFOP, pois não é Exportação/Importação !";
constexpr QStringView kCfopForaEstado = u"Não pode utilizar este CFOP, pois não é Fora do Estado!";

// A field the header dataset does not have reads as an empty text, so the callers can compare
// states without testing for a null pointer.
QString doCabecalho(db::Dataset& cabecalho, const char* nome)
{
    const db::Field* f = cabecalho.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

// An absent field and a null one both read as 0, so a header without EH_FRETE is handled as not
// being freight.
double numeroCabecalho(db::Dataset& cabecalho, const char* nome)
{
    const db::Field* f = cabecalho.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

// ---- CFOP

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Enter(ui::Component*)
{
    // The code held on entry is the baseline: validaCreditoCFOP compares it with CFOP_new to
    // decide whether credit codes already on the item may be overwritten.
    Cfop_Old = numero(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    // F3 goes through the button, so the look-up stays closed to the keyboard while the button is
    // disabled.
    if (Key == ui::VK_F3 && b_cfop.Enabled())
        b_cfop.Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cfopClick(ui::Component* Sender)
{
    focaSePuder(DBEdit18);
    db::Dataset& nota = cabecalho();
    const QString ufEmpresa = doCabecalho(nota, "UF_EMPRESA");
    const QString ufOutro = doCabecalho(nota, "UF_CLIENTE_FORNECEDOR");
    QString tipo;
    // The search offers only the class that validaEstadosCFOP will accept: SP with SP gives DE, SP
    // with EX gives EI, and SP with MG gives FE. A freight invoice leaves the class empty and
    // lists the codes of every class.
    if (numeroCabecalho(nota, "EH_FRETE") != 1)
        tipo = ufEmpresa == ufOutro          ? QStringLiteral("DE")
            : ufOutro == QLatin1String("EX") ? QStringLiteral("EI")
                                             : QStringLiteral("FE");
    QStringList sql { QStringLiteral(
                          "SELECT /*PRG #1757*/ NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\""),
        QStringLiteral("  FROM NORVA_MAT.NATUREZA_OPERACAO"), QStringLiteral(" WHERE OPERACAO = 'E'") };
    if (!tipo.isEmpty())
        sql << QStringLiteral("   AND TIPO_NATUREZA = :pTipo");
    sql << QStringLiteral(" ORDER BY NOME");
    // The value is bound under the same condition that added :pTipo to the text; the two must
    // change together.
    ValoresPesquisa valores;
    if (!tipo.isEmpty())
        valores.insert(QStringLiteral("pTipo"), tipo);
    const QVariant escolhido
        = F_PesquisaGlobal2->Open(sql.join(QLatin1Char('\n')), 2, 1, 1, pgWordSearch, valores);
    // A search closed without a choice leaves the item's code as it was and runs none of the
    // checks.
    if (escolhido.isNull())
        return;
    campo(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(escolhido);
    // The code was written to the field and not typed, so the exit routine is called directly to
    // run the same checks and recalculation. It throws Abort when the code is refused.
    DBEdit18Exit(Sender);
}

// The result is always false, which lets a check end with a return of this call. It does not stop
// the exit by itself: DBEdit18Exit turns the false into an Abort.
bool TF_Nota_Entrada_Detalhe_Item_Novo::recusaCFOP(const QString& mensagem)
{
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    focaSePuder(DBEdit18);
    return false;
}

// The PIS/COFINS credit base and type the CFOP allows, the smallest of each.
bool TF_Nota_Entrada_Detalhe_Item_Novo::validaCreditoCFOP(double cfop)
{
    // MIN with GROUP BY gives one base and one type per CFOP, so a code with bases 1 and 3 yields
    // 1 and the row is not multiplied. The outer joins keep a CFOP that has only one of the two,
    // and the last condition drops one that has neither.
    auto q = NovaQuery(
        { "SELECT /*PRG# 6775*/ B.CODIGO_BASE_CREDITO, BC.DESCRICAO DESCRICAO_BASE_CREDITO,",
            "       T.CODIGO_TIPO_CREDITO, TC.DESCRICAO DESCRICAO_TIPO_CREDITO",
            "  FROM NORVA_MAT.NATUREZA_OPERACAO N,",
            "       (SELECT CODIGO_NATUREZA_OPERACAO, MIN(CODIGO_BASE_CREDITO) CODIGO_BASE_CREDITO",
            "          FROM NORVA_FIS.BASE_CREDITO_CFOP GROUP BY CODIGO_NATUREZA_OPERACAO) B,",
            "       (SELECT CODIGO_NATUREZA_OPERACAO, MIN(CODIGO_TIPO_CREDITO) CODIGO_TIPO_CREDITO",
            "          FROM NORVA_FIS.TIPO_CREDITO_CFOP GROUP BY CODIGO_NATUREZA_OPERACAO) T,",
            "       NORVA_FIS.BASE_CREDITO_PIS_COFINS BC, NORVA_FIS.TIPO_CREDITO_PIS_COFINS TC",
            " WHERE B.CODIGO_NATUREZA_OPERACAO(+) = N.CODIGO_NATUREZA_OPERACAO",
            "   AND T.CODIGO_NATUREZA_OPERACAO(+) = N.CODIGO_NATUREZA_OPERACAO",
            "   AND BC.CODIGO_CREDITO(+) = B.CODIGO_BASE_CREDITO",
            "   AND TC.CODIGO_CREDITO(+) = T.CODIGO_TIPO_CREDITO",
            "   AND N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO",
            "   AND (B.CODIGO_BASE_CREDITO IS NOT NULL OR T.CODIGO_TIPO_CREDITO IS NOT NULL)" },
        { { "CODIGO_NATUREZA_OPERACAO", cfop } });
    q->Open();
    const char* credito[] = { "CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO",
        "DESCRICAO_TIPO_CREDITO" };
    // Both credits are required: no row at all, or a row with only the base or only the type, is
    // refused alike.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("CODIGO_BASE_CREDITO"))->IsNull()
        || q->FieldByName(QStringLiteral("CODIGO_TIPO_CREDITO"))->IsNull()) {
        // The four fields are emptied before the refusal so that the item does not keep the credit
        // of the previous CFOP.
        for (const char* n : credito)
            if (db::Field* f = campo(QString::fromLatin1(n)))
                f->Clear();
        return recusaCFOP(
            QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no "
                           "cadastro de Natureza de Operação, para o CFOP %1! Por favor, verifique!")
                .arg(text::Decimal::fromDouble(cfop).toPlainString()));
    }
    // The copies below write to the item, so it is put in edit first when it is only being
    // browsed.
    if (!detailgrid::EmEdicao(item()))
        item().Edit();
    // A changed CFOP replaces the credit codes, while an unchanged one only fills those that are
    // null. With a smallest base of 1 and a base of 2 on the item, leaving the edit unchanged
    // keeps 2 and a new CFOP makes it 1.
    const bool mudou = Cfop_Old != CFOP_new;
    auto copia = [&](const char* codigo, const char* descricao) {
        db::Field* f = campo(QString::fromLatin1(codigo));
        if (!f || (!mudou && !f->IsNull()))
            return;
        f->SetValue(q->FieldByName(QString::fromLatin1(codigo))->Value());
        // The description is written only together with its code, so a code that was kept also
        // keeps its own description.
        if (db::Field* d = campo(QString::fromLatin1(descricao)))
            d->SetValue(q->FieldByName(QString::fromLatin1(descricao))->Value());
    };
    copia("CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO");
    copia("CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO");
    return true;
}

// The CFOP exists and its class fits the invoice's pair of states; its name is the item's.
bool TF_Nota_Entrada_Detalhe_Item_Novo::validaEstadosCFOP(double cfop)
{
    auto q = NovaQuery({ "SELECT /*PRG #1757*/ TIPO_NATUREZA, NOME FROM NORVA_MAT.NATUREZA_OPERACAO",
                           " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO" },
        { { "CODIGO_NATUREZA_OPERACAO", cfop } });
    q->Open();
    // This test comes before the freight one, so even a freight invoice needs a code that exists.
    if (q->IsEmpty())
        return recusaCFOP(kCfopInexistente.toString());
    db::Dataset& nota = cabecalho();
    // Freight is not tied to the invoice's pair of states, so the class is not compared for it.
    if (numeroCabecalho(nota, "EH_FRETE") != 0)
        return true;
    const QString tipo = q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
    const QString ufEmpresa = doCabecalho(nota, "UF_EMPRESA");
    const QString ufOutro = doCabecalho(nota, "UF_CLIENTE_FORNECEDOR");
    // The classes are compared only outside kPaisIVA. The last test must leave out EX: an import
    // with class EI also has two different states and would otherwise be refused as not being FE.
    if (m_nota.CodigoPaisEmpresa() != kPaisIVA) {
        if (ufEmpresa == ufOutro && tipo != QLatin1String("DE"))
            return recusaCFOP(kCfopDentroEstado.toString());
        if (ufOutro == QLatin1String("EX") && tipo != QLatin1String("EI"))
            return recusaCFOP(kCfopExportacao.toString());
        if (ufEmpresa != ufOutro && tipo != QLatin1String("FE") && ufOutro != QLatin1String("EX"))
            return recusaCFOP(kCfopForaEstado.toString());
    }
    if (db::Field* f = campo(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")))
        f->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(ui::Component* Sender)
{
    // The guard runs on every way out, the Aborts included, so the DIFAL tab follows the code left
    // in the field even when that code is refused.
    const core::ScopeExit aba([this] { ConfiguraAbaDifal(); });
    CFOP_new = numero(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    // An emptied edit clears the field and aborts without a message, before any look-up or
    // recalculation.
    if (DBEdit18.Text().trimmed().isEmpty()) {
        if (db::Field* f = campo(QStringLiteral("CODIGO_NATUREZA_OPERACAO")))
            f->Clear();
        throw ui::Abort();
    }
    // Both checks are skipped for kPaisIVA. The focus is set here only for ValidaCFOPEntrada,
    // because validaCreditoCFOP already sets it through recusaCFOP.
    if (m_nota.CodigoPaisEmpresa() != kPaisIVA) {
        if (!ValidaCFOPEntrada(CFOP_new)) {
            focaSePuder(DBEdit18);
            throw ui::Abort();
        }
        if (!validaCreditoCFOP(CFOP_new))
            throw ui::Abort();
    }
    if (!texto(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).isEmpty() && !validaEstadosCFOP(CFOP_new))
        throw ui::Abort();
    // The item's values are recalculated only once every check has let the code through.
    Valor_Unitario(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraAbaDifal()
{
    // The class is read from the text of the code: 2102 shows the tab and 1102 hides it, unless
    // V_CteDifal is 1, which shows it for any code.
    const QString cfop = texto(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    // The first character is looked for in "2,3", as the original does: a comma counts too.
    const bool difal = (!cfop.isEmpty() && QStringLiteral("2,3").contains(cfop.at(0))) || V_CteDifal == 1;
    tbDifal.SetEnabled(difal);
    tbDifal.SetTabVisible(difal);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaObservacaoImposto(
    double empresa, double cfop, double tipoImposto)
{
    return ImpostosItemEntrada::BuscaAliquotaObservacaoImposto(empresa, cfop, tipoImposto);
}

// ---- CST

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Enter(ui::Component*)
{
    // DBEdit20Exit compares this with the new situation; an empty value here means the item had
    // none yet, which it handles as a case of its own.
    sit_trib_Old = texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && b_STributaria.Enabled())
        b_STributaria.Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyPress(ui::Component*, QChar& Key)
{
    // Digits and backspace (character 8) pass; any other key is replaced by a null character and
    // so is dropped.
    if (!(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) && Key != QChar(8))
        Key = QChar();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_STributariaClick(ui::Component* Sender)
{
    focaSePuder(DBEdit20);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
                       "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA\n ORDER BY DESCRICAO"),
        2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    campo(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->SetValue(escolhido);
    // As with the CFOP, a situation written by the look-up needs the exit routine called directly
    // for its checks and recalculation.
    DBEdit20Exit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit(ui::Component* Sender)
{
    // Unlike an empty CFOP, an empty situation does not abort: the description is cleared and the
    // user may leave, with no engine run.
    if (DBEdit20.Text().trimmed().isEmpty()) {
        if (db::Field* f = campo(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")))
            f->Clear();
        return;
    }
    ValidaAlteracaoSituacaoMonofasica();
    sit_trib_New = texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    // This must be set before the calls below: ConfiguraCamposDesoneracao and
    // HabilitaValorIcmsDestacado return at once while it is true.
    V_TributacaoMonofasica = MotorICMSEntrada::Monofasica(sit_trib_New);
    const bool mudou = sit_trib_New != sit_trib_Old;
    if (mudou)
        reiniciaLiberados({ &chkLiberadoICMS });

    // The invoice's entry category decides whether 090 is accepted without validation, and its
    // special regime is also what can open the relief fields.
    const MotorICMSEntrada::Categoria cat
        = motor().categoria(numeroCabecalho(cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Situation 090 under a transfer or special regime category skips ValidaTributacaoICMSEntrada.
    // The two edits are opened for typing unless the entry taxes are automatic.
    if ((cat.transferencia || cat.regime) && sit_trib_New == QLatin1String("090")) {
        if (!vImpostoEntradaAutomatico) {
            vHabilitaCheck = true;
            for (ui::DBEdit* e : { &DBEdit4, &DBEdit43 }) {
                e->SetEnabled(true);
                e->SetColor(ui::clWindow);
            }
        }
    } else if (!ValidaTributacaoICMSEntrada(sit_trib_New, false, &DBEdit4, cat.transferencia ? 1 : 0,
                   &DBEdit44, &chkLiberadoICMS, doCabecalho(cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA"),
                   cat.regime ? 1 : 0)) {
        vHabilitaCheck = false;
        // Outside kPaisIVA a refusal ends the routine here, so the description, the tax type and
        // the values stay as they were. For kPaisIVA the work goes on with vHabilitaCheck false.
        if (m_nota.CodigoPaisEmpresa() != kPaisIVA) {
            PageControl4.SetActivePage(&TabICMS);
            focaSePuder(DBEdit20);
            return;
        }
    }
    ConfiguraCamposDesoneracao(
        &Edt_AliquotaDesoneracao, &Edt_ValorDesoneracao, &chkLiberadaValorDesoneracao, cat.regime ? 1 : 0);

    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ DESCRICAO, CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA",
            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_SITUACAO_TRIBUTARIA", sit_trib_New } });
    q->Open();
    if (db::Field* f = campo(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")))
        f->SetAsString(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    // A situation missing from the table gives an empty type, which becomes 0 in
    // V_CodigoTipoTributacao and differs from type 1 in the comparisons below.
    const QString tipoNovo
        = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsString();
    bool numeroValido = false;
    V_CodigoTipoTributacao = tipoNovo.toInt(&numeroValido);
    if (!numeroValido)
        V_CodigoTipoTributacao = 0;

    if (situacao() == QLatin1String("F")) {
        dbCheckImprimeObsLivros.SetEnabled(false);
    } else {
        dbCheckImprimeObsLivros.SetEnabled(!vHabilitaCheck);
        if (mudou && sit_trib_Old.isEmpty()) {
            dbCheckImprimeObsLivrosClick(&dbCheckImprimeObsLivros);
        } else if (mudou && !V_TributacaoMonofasica) {
            // The previous situation's type tells a move into type 1 from a move out of it. From 2
            // to 1 ticks the box if vHabilitaCheck is false, from 1 to 2 runs the handler with the
            // tick as it stands, and from 2 to 3 does nothing.
            auto antigo = NovaQuery(
                { "SELECT /*PRG #1757*/ DESCRICAO, CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA",
                    " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
                { { "CODIGO_SITUACAO_TRIBUTARIA", sit_trib_Old } });
            antigo->Open();
            const QString tipoAntigo = antigo->IsEmpty()
                ? QString()
                : antigo->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsString();
            // Ticking the box runs its click handler.
            if (tipoAntigo != QLatin1String("1") && tipoNovo == QLatin1String("1") && !vHabilitaCheck)
                dbCheckImprimeObsLivros.SetChecked(true);
            else if (tipoAntigo == QLatin1String("1") && tipoNovo != QLatin1String("1"))
                dbCheckImprimeObsLivrosClick(&dbCheckImprimeObsLivros);
        }
    }

    if (mudou) {
        // The ICMS shown on the NF-e was entered for the previous situation, so a change starts it
        // again from 0.
        if (db::Field* f = campo(QStringLiteral("VALOR_ICMS_DESTACADO_NFE")))
            f->SetAsFloat(0);
        const char* const liberacoes[]
            = { "LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET" };
        const char* const valores[] = { "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET",
            "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF" };
        // A single-phase situation refreshes its values and then drops the release flags; any
        // other one zeroes the values themselves, so none of them outlives the change.
        if (V_TributacaoMonofasica) {
            AtualizaValoresAdRem();
            for (const char* n : liberacoes)
                if (db::Field* f = campo(QString::fromLatin1(n)))
                    f->SetAsFloat(0);
        } else {
            for (const char* n : valores)
                if (db::Field* f = campo(QString::fromLatin1(n)))
                    f->SetAsFloat(0);
            if (db::Field* f = campo(QStringLiteral("MOTREDADREM")))
                f->SetAsFloat(9);
            ConfiguraRotulosMonofasico(false);
        }
    }

    ChavesSituacao c;
    // A ticked release box means the ICMS value is the user's, so the engine is told not to
    // recompute it.
    c.atualiza_valor_imposto = !chkLiberadoICMS.Checked();
    verificaSituacaoItem(c);
    Valor_Unitario(Sender);
    CalculaDifalItem();
    // This needs the tax type read above, since type 1 locks the edit.
    HabilitaValorIcmsDestacado(V_CodigoTipoTributacao);
    // With the supplier's injunction a new ICMS situation also changes the PIS/COFINS base, hence
    // a second run. Each value is recomputed only while its own release box is unticked.
    if (mudou && liminarFornecedor()) {
        ChavesSituacao pisCofins;
        pisCofins.atualiza_base_pis_cofins = true;
        pisCofins.atualiza_valor_pis = !chkLiberadoPIS.Checked();
        pisCofins.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
        verificaSituacaoItem(pisCofins);
    }
    // The relief comes last because it works from the item as the engine runs left it and from the
    // new V_CodigoTipoTributacao.
    if (mudou)
        CalculaDesoneracaoICMS();
}
