// The edit locks of the title form: the inputs of the rules read from the title row, the
// parameters and the user's employee row, and the steps applied to the form's controls in order.

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Clock.h"

namespace {

// Collects the facts on which the title's edit locks depend, carries out the resulting steps on
// the form's controls and lifts them again. entradaTravas only reads and fills the input
// structure; aplicaTravas performs a list of steps in the given order and records each in
// m_travasAplicadas. liberaTravas works from that record alone and then empties it, so a lock set
// by other means is not lifted there.
void somenteLeitura(ui::Control* c, bool valor)
{
    if (auto* e = dynamic_cast<ui::Edit*>(c))
        e->SetReadOnly(valor);
    else if (auto* m = dynamic_cast<ui::Memo*>(c))
        m->SetReadOnly(valor);
    else if (auto* r = dynamic_cast<ui::RadioGroup*>(c))
        r->SetReadOnly(valor);
    else if (auto* d = dynamic_cast<ui::DateTimePicker*>(c))
        d->SetReadOnly(valor);
}

} // namespace

titulos::EntradaTravas TF_Titulo_Pagar_Detalhe::entradaTravas()
{
    db::Query& t = titulo();
    const auto texto
        = [&t](const char* c) { return t.FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
    titulos::EntradaTravas e;
    // Any dataset state other than insert or edit counts as viewing.
    e.estado = t.State() == db::DataSetState::Insert ? titulos::EntradaTravas::Insercao
        : t.State() == db::DataSetState::Edit        ? titulos::EntradaTravas::Edicao
                                                     : titulos::EntradaTravas::Consulta;
    e.ativaOuDesativa = AtivaOuDesativa;
    e.notaEntradaFechado = v_nota_entrada_fechado;
    e.alteraDistribuicao = altera_distribuicao;
    e.origem = texto("ORIGEM");
    e.situacaoAprovacao = texto("SITUACAO_APROVACAO");
    // FindField gives null when the query lacks the column, where FieldByName would raise an
    // error. A missing column, a null and 0 all count as no taxation.
    const db::Field* tributacao = t.FindField(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    e.tributacaoEntrada = tributacao && !tributacao->IsNull() && tributacao->AsFloat() != 0;
    e.aprovacaoPagamento = BuscaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt();
    e.replicacaoDados = BuscaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    e.metodoC
        = BuscaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
    // Under other calculation methods these two inputs keep the structure's defaults.
    if (e.metodoC) {
        const db::Field* recno = t.FindField(QStringLiteral("NUMERO_RECNO_DATAFLEX"));
        e.recnoDataflex = recno && !recno->IsNull();
        const QDate vencimento
            = t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDateTime().date();
        // Counts from today to the original due date: due on the 15th, it gives 5 on the 10th and
        // -5 on the 20th. A title without a due date gives 0.
        e.diasVencimento = vencimento.isValid() ? int(ui::Now().date().daysTo(vencimento)) : 0;
    }
    // Only the approved titles under approval read the user's right over the distribution.
    const bool aprovado
        = e.situacaoAprovacao == QLatin1String("A") || e.situacaoAprovacao == QLatin1String("V");
    if (e.estado != titulos::EntradaTravas::Insercao && e.aprovacaoPagamento == 1 && aprovado) {
        // USER is the Oracle session's user, so the employee row is found by database login.
        // Without such a row the structure's default stands.
        auto q = NovaQuery({ "SELECT /*PRG #4044*/ F.PERMITE_EXCLUIR_DISTRIB_FIN, F.ALTERAR_DISTRIBUICAO",
            "  FROM NORVA_RH.FUNCIONARIO F", " WHERE F.USERNAME = USER" });
        q->Open();
        if (!q->IsEmpty())
            e.alterarDistribuicao = q->Fields(1)->AsInteger();
    }
    // What the title has paid stands in its row.
    const db::Field* pago = t.FindField(QStringLiteral("VALOR_PAGO"));
    // Either sign is enough: a title with a settlement date counts as paid even when its
    // VALOR_PAGO is 0 or absent.
    e.comPagamentos = (pago && pago->AsFloat() > 0) || !t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull();
    return e;
}

void TF_Titulo_Pagar_Detalhe::aplicaTravas(const std::vector<titulos::PassoTrava>& passos)
{
    using P = titulos::PassoTrava;
    for (const P& p : passos) {
        // Recorded before the control is looked up, and added to what earlier calls left, so
        // liberaTravas can undo several rounds at once.
        m_travasAplicadas.push_back(p);
        auto* c = find<ui::Control>(p.controle);
        if (!c) {
            // The menu items of the distribution.
            if (auto* item = find<ui::MenuItem>(p.controle); item && p.propriedade == P::Habilitado)
                item->SetEnabled(p.valor);
            continue;
        }
        switch (p.propriedade) {
        case P::Habilitado:
            c->SetEnabled(p.valor);
            break;
        case P::SomenteLeitura:
            somenteLeitura(c, p.valor);
            break;
        case P::Visivel:
            // A tab sheet is shown or hidden through its tab, since its plain visibility belongs
            // to the page control.
            if (auto* aba = dynamic_cast<ui::TabSheet*>(c))
                aba->SetTabVisible(p.valor);
            else
                c->SetVisible(p.valor);
            break;
        case P::Cor:
            c->SetColor(p.cor);
            break;
        case P::CorPorEstado:
            // Reads the enabled state at this moment, so the step must come after the one that
            // enables or disables the same control.
            c->SetColor(c->Enabled() ? ui::clWindow : ui::clBtnFace);
            break;
        case P::ItemHabilitado:
            // A value the group does not offer gives index -1 and is passed over.
            if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c))
                if (const int i = int(r->Values().indexOf(p.item)); i >= 0)
                    r->SetItemEnabled(i, p.valor);
            break;
        case P::TravaContainer:
            HabilitaControles(c, false);
            break;
        }
    }
}

void TF_Titulo_Pagar_Detalhe::liberaTravas()
{
    using P = titulos::PassoTrava;
    // Opens the recorded controls outright; their state before the locks was not kept.
    for (const P& p : m_travasAplicadas) {
        if (auto* item = find<ui::MenuItem>(p.controle)) {
            item->SetEnabled(true);
            continue;
        }
        auto* c = find<ui::Control>(p.controle);
        if (!c)
            continue;
        if (p.propriedade == P::TravaContainer) {
            HabilitaControles(c, true);
        } else if (p.propriedade == P::ItemHabilitado) {
            if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c))
                if (const int i = int(r->Values().indexOf(p.item)); i >= 0)
                    r->SetItemEnabled(i, true);
        } else if (p.propriedade == P::Habilitado || p.propriedade == P::SomenteLeitura) {
            // Both properties are reset whichever of the two was locked.
            c->SetEnabled(true);
            somenteLeitura(c, false);
        }
    }
    m_travasAplicadas.clear();
}
