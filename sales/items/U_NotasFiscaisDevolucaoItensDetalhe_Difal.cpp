// The DIFAL tab of a return: the calculation form from the purchase's entry-tax rules, the
// differential, base and value from the purchase side's database functions, and the shares of the
// two states and the poverty fund.

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

using text::Decimal;

namespace {

const char* const kValoresDifal[]
    = { "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA" };

} // namespace

// The tab is there exactly for a return CFOP starting with 6 or 7; hiding it keeps its amounts.
void TF_NotasFiscaisDevolucaoItensDetalhe::habilitarDIFAL()
{
    const QString cfop = campo("CODIGO_NATUREZA_DEVOLUCAO")->AsString();
    const bool interestadual = !cfop.isEmpty() && QStringLiteral("6,7").contains(cfop.left(1));
    TabDIFAL.SetEnabled(interestadual);
    TabDIFAL.SetTabVisible(interestadual);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::TabDIFALShow(ui::Component*)
{
    if (edtDifaBaseCalcUFTermino.CanFocus())
        edtDifaBaseCalcUFTermino.SetFocus();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnCalculoDifalClick(ui::Component*)
{
    bool semValores = true;
    for (const char* c : kValoresDifal)
        semValores = semValores && decimal(c) <= Decimal();
    if (semValores
        || ui::application().MessageBox(
               QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
               QString(), ui::MB_ICONQUESTION | ui::MB_YESNO)
            == ui::IDYES)
        CalculaDifal();
    if (decimal("VALOR_ICMS_DESTACADO_NFE") > Decimal() && fornecedorLiminar())
        situacaoDoItem();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::edtDifaValorCombatePobrezaExit(ui::Component*)
{
    if (edtDifaValorCombatePobreza.Modified() && emEdicao())
        edtDifaValorCombatePobreza.UpdateRecord();
    if (decimal("VALOR_ICMS_DESTACADO_NFE") > Decimal() && fornecedorLiminar())
        situacaoDoItem();
}

// What the entry-tax rules read of the item that this form can change: its ICMS situation and
// its CFOPs.
QStringList TF_NotasFiscaisDevolucaoItensDetalhe::entradasRegraDifal() const
{
    const db::Field* situacao = item().FindField(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    return { situacao ? situacao->AsString() : QString(), campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(),
        campo("CODIGO_NATUREZA_OPERACAO")->AsString(), campo("CODIGO_NATUREZA_DEVOLUCAO")->AsString() };
}

// The stored form while nothing the rules read has changed since it was stored or worked out;
// else the rules are asked again.
QString TF_NotasFiscaisDevolucaoItensDetalhe::formaCalculoDifal()
{
    const QString guardada = campo("FORMA_CALCULO_DIFAL")->AsString();
    if (!guardada.isEmpty() && entradasRegraDifal() == m_entradasRegraDifal)
        return guardada;
    const db::Field* situacao = item().FindField(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    const auto daNota = [this](const char* nome) {
        const db::Field* f = nota().FindField(QString::fromLatin1(nome));
        return f ? f->Value() : QVariant();
    };
    return RetornaFormaCalculoDifal(
        situacao ? situacao->AsString() : campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(),
        daNota("UF_CLIENTE_FORNECEDOR").toString(), daNota("UF_EMPRESA").toString(),
        daNota("CODIGO_FORNECEDOR").toDouble(), campo("CODIGO_MATERIAL")->AsFloat(),
        double(daNota("SEQUENCIAL_CATEGORIA_ENTRADA").toInt()),
        double(daNota("NATUREZA_ESTABELECIMENTO").toInt()), daNota("ENQUADRAMENTO").toDouble(),
        campo("ID_CLASSIFICACAO_FISCAL")->AsFloat(), campo("CODIGO_NATUREZA_OPERACAO")->AsFloat(),
        dataEntrada().date());
}

// The form is written only after a calculation that ended: a failed one leaves the stored form
// as it was, so that the rules are asked again next time.
void TF_NotasFiscaisDevolucaoItensDetalhe::CalculaDifal()
{
    if (!emEdicao())
        return;
    const QString forma = formaCalculoDifal();
    const QString refusa
        = item_devolucao::RecusaAliquotaDestino(forma, decimal("DIFAL_ALIQUOTA_ICMS_DESTINO"));
    if (!refusa.isEmpty())
        recusa(edtDifaAliquotaUFDestino, refusa);
    item_devolucao::Difal d;
    d.aliquotaDestino = decimal("DIFAL_ALIQUOTA_ICMS_DESTINO");
    d.aliquotaInterestadual = decimal("DIFAL_ALIQUOTA_INTERESTADUAL");
    d.reducaoDestino = decimal("DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    d.partilha = decimal("DIFAL_PERCENTUAL_PARTILHA");
    d.pobreza = decimal("DIFAL_PERCENTUAL_POBREZA");
    d.baseIcms = decimal("BASE_CALCULO_ICMS");
    d.valorMercadoria = decimal("VALOR_MERCADORIA");
    d.baseDestino = decimal("DIFAL_BASE_ICMS_DESTINO");
    d.valorDestino = decimal("DIFAL_VALOR_ICMS_DESTINO");
    d.valorInicio = decimal("DIFAL_VALOR_ICMS_INICIO");
    d.valorPobreza = decimal("DIFAL_VALOR_COMBATE_POBREZA");
    item_devolucao::FuncoesDifal f;
    f.diferencial = [](const Decimal& a, const Decimal& o) { return CalculaDiferencialAliquota(a, o); };
    f.base = [](const QString& forma, const Decimal& m, const Decimal& dif, const Decimal& o,
                 const Decimal& i) { return CalculaBaseDifal(forma, m, dif, o, i, 0, Decimal()); };
    f.valor = [](const QString& forma, const Decimal& m, const Decimal& dif, const Decimal& o,
                  const Decimal& i, const Decimal& b) { return CalculaValorDifal(forma, m, dif, o, i, b); };
    f.arredonda = [this](const Decimal& v, int casas) { return ArredondaValor(v, casas); };
    item_devolucao::CalculaDifal(d, forma, f);
    // An amount the calculation left as it was stays as it was, empty included.
    const auto escreve = [this](const char* nome, const Decimal& valor) {
        if (decimal(nome) != valor)
            poe(nome, valor);
    };
    escreve("DIFAL_PERCENTUAL_PARTILHA", d.partilha);
    escreve("DIFAL_PERCENTUAL_POBREZA", d.pobreza);
    escreve("DIFAL_BASE_ICMS_DESTINO", d.baseDestino);
    escreve("DIFAL_VALOR_ICMS_DESTINO", d.valorDestino);
    escreve("DIFAL_VALOR_ICMS_INICIO", d.valorInicio);
    escreve("DIFAL_VALOR_COMBATE_POBREZA", d.valorPobreza);
    if (campo("FORMA_CALCULO_DIFAL")->AsString() != forma)
        campo("FORMA_CALCULO_DIFAL")->SetAsString(forma);
    m_entradasRegraDifal = entradasRegraDifal();
}
