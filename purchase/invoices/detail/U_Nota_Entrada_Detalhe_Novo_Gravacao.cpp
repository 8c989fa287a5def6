// Saving an incoming invoice from the detail form (under its own number when the category gave it
// one), starting a new one on the same form, and the header's parts copied from its items.

#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaNumeracao.h"
#include "purchase/invoices/rules/NotaEntradaTotais.h"
using namespace detalhenota;

void TF_Nota_Entrada_Detalhe_Novo::Grava()
{
    Sincronizacao.gravaNotificando([this] { gravaComNumeracao(); });
}

// A new return numbered by the company's own rule takes its number again inside the saving
// transaction, once both invoice tables are locked: a second clerk saving at the same moment waits
// at the lock until this save ends, and then reads the number this one stored.
void TF_Nota_Entrada_Detalhe_Novo::gravaComNumeracao()
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    if (Identificacao.DBEdit4.Modified())
        Identificacao.DBEdit4.UpdateRecord();
    const bool renumera = nota.State() == db::DataSetState::Insert
        && !exibicao.numeroProprioProvisorio.isNull()
        && nota.FieldValues(QStringLiteral("NOTA_ENTRADA")).toDouble()
            == exibicao.numeroProprioProvisorio.toDouble();
    if (!renumera) {
        TF_DetailGrid2::Grava();
        exibicao.numeroProprioProvisorio.clear();
        return;
    }
    NotaEntradaNumeracao::gravaComNumeroProprio(nota, [this](double numero) {
        exibicao.numeroProprioProvisorio = numero;
        const core::ScopedValue sobBloqueio(exibicao.numeroTomadoSobBloqueio, true);
        TF_DetailGrid2::Grava();
    });
    exibicao.numeroProprioProvisorio.clear();
}

void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(ui::Component* Sender)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    // Before the divergence check, which would write the situation of a locked invoice.
    verificaNotaEditavel();
    Verifica_Divergencia();
    if (!situacaoFinal(nota.FieldValues(QStringLiteral("SITUACAO")).toString())) {
        if (Documentos.GroupBox1.Visible() && Documentos.panel_Solicitante.Visible()
            && Documentos.Q_Ordem_Compra_Entregue.IsEmpty()
            && nota.FieldValues(QStringLiteral("CODIGO_FUNCIONARIO")).toString().trimmed().isEmpty()) {
            PageControl1.SetActivePageIndex(0);
            if (Documentos.DBEdit11.CanFocus())
                Documentos.DBEdit11.SetFocus();
            ui::MessageDlg(
                QStringLiteral("Informe o solicitante da ordem de compra!"), ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
        if (DBEdit1.Enabled() && DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        if (nota.FieldValues(QStringLiteral("DATA_BAIXA_DIVERGENCIA")).isNull() && b_conferir_nota.Enabled())
            b_conferir_nota.Click();
    }
    auditaNumeroAlterado();
    TF_DetailGrid2::B_GravaClick(Sender);
}

// A number changed on an invoice already saved is audited with the old one, also when the
// divergence check has just closed the invoice.
void TF_Nota_Entrada_Detalhe_Novo::auditaNumeroAlterado()
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    const double numero = valorDe(nota, "NOTA_ENTRADA");
    if (exibicao.auxT == 1 && numero != exibicao.numero_antigo) {
        auto usuario = NovaQuery({ "select /*PRG #1754*/ user from dual" });
        usuario->Open();
        exibicao.Usuario = usuario->Fields(0)->AsString();
        exibicao.Log_Norva = QStringLiteral("(Alteração) Numero Antigo da Nota: ")
            + text::floatToStr(exibicao.numero_antigo) + QStringLiteral(" - ")
            + QStringLiteral("Numero Novo da Nota: ") + text::floatToStr(numero)
            + QStringLiteral(" - Usuário: ") + exibicao.Usuario + QStringLiteral(" - Data: ")
            + text::formatDateTime(text::formatSettings().shortDateFormat, RetornaDataHoraServidor());
        GravaLogAuditoria(
            exibicao.Log_Norva, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
    }
}

void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(ui::Component* Sender)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    if (!situacaoFinal(nota.FieldValues(QStringLiteral("SITUACAO")).toString())) {
        DBEdit1.SetEnabled(true);
        Identificacao.DBEdtCNPJPessoa.SetEnabled(true);
        if (Identificacao.DBEdtCNPJPessoa.CanFocus())
            Identificacao.DBEdtCNPJPessoa.SetFocus();
        Impostos.Edit1.SetText(QString());
        if (nota.FieldValues(QStringLiteral("DATA_BAIXA_DIVERGENCIA")).isNull() && b_conferir_nota.Enabled())
            b_conferir_nota.Click();
        if (nota.FieldValues(QStringLiteral("SITUACAO")).toString() == QLatin1String("D")) {
            if (!editando(nota))
                nota.Edit();
            throw ui::Abort();
        }
    }
    ativaDesativaTela(true);
    TF_DetailGrid2::B_NovoClick(Sender);
    DBEdit5.SetColor(ui::clWindow);
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota()
{
    NotaEntradaTotais::copiaSomasItens(Lista.Q_Nota_Entrada);
    gravaCabecalho();
}

double TF_Nota_Entrada_Detalhe_Novo::ValorNotaTransferenciaICMS(double SequencialNotaEntrada)
{
    return NotaEntradaTotais::valorTransferenciaICMS(SequencialNotaEntrada);
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaDataSetNota()
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    nota.DisableControls();
    try {
        const QVariant chave = nota.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
        nota.Close();
        nota.Open();
        nota.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave);
    } catch (...) {
        nota.EnableControls();
        throw;
    }
    nota.EnableControls();
}
