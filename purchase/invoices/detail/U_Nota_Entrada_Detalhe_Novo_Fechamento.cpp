// Closing and reopening an incoming invoice from the detail form, its divergence check and the
// settlement of its warnings.
//
// A close first runs every check that may refuse it (the tax authority, the purchasing console,
// the returned goods' reception, the invoice's own rules, inventories and approvals), then opens
// one transaction in which all its changes run (occurrence links, return lots, the server's
// validation, the titles' observations, the reception reset) and which its final save commits: a
// refusal changes nothing, and a failure of any late step rolls the whole close back.

#include <memory>
#include <optional>

#include "frame/U_NORVA.h"
#include "framework/U_Login_Confirmacao.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaFechamento.h"
#include "purchase/invoices/rules/NotaEntradaSefazFechamento.h"
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Baixar.h"
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Detalhe_Novo.h"

using namespace detalhenota;

namespace {

// A lone carriage return, used as the line break between the sentences of the longer refusal
// messages.
constexpr QLatin1StringView kCR { "\r" };

// Shows the message and leaves by exception, so no statement after a call to it runs. The callers
// rely on this: they test, call it and go on without an else or a return. Anything that must be
// recorded about a refusal, such as encontrouDivergencia, has to be set before the call.
[[noreturn]] void recusa(const QString& mensagem, ui::MsgDlgType tipo = ui::mtError)
{
    ui::MessageDlg(mensagem, tipo, ui::mbOK);
    throw ui::Abort();
}

// The advances' reimbursement follows the divergences, unless the company reimburses none.
void atualizaRessarcimento(TF_Nota_Entrada_Detalhe_Novo& nota)
{
    // Just the exact text "N" switches the update off; an empty or unexpected setting still runs
    // it.
    if (nota.exibicao.V_Ressarcimento_Automatico != QLatin1String("N"))
        nota.Financeiro.AtualizaValorRessarcimento();
}

} // namespace

// The five values the close puts back when its save fails.
struct TF_Nota_Entrada_Detalhe_Novo::SituacaoLembrada {
    // All five members share one type and lembraSituacao fills them by position, so a changed
    // order here would still compile and put values back into the wrong columns. QVariant also
    // keeps a null as a null, which matters for an invoice whose warnings were never settled.
    QVariant situacao;
    QVariant descricao;
    QVariant usuario;
    QVariant data;
    QVariant justificativa;
};

// Handles both directions of the same button. The checks come first, then the transaction, the
// changes, the save and the refresh of the screen. A refusal in the first half leaves by exception
// before the transaction exists; the pending edits saved by gravaPendente stay saved in that case.
void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(ui::Component*)
{
    // Both settings start at "N" and are raised further on, by classificaDivergencias or
    // desfazFechamento, so nothing left from an earlier click reaches this save.
    exibicao.Tipo_Operacao = QStringLiteral("N");
    exibicao.EnviaWebHooks = QStringLiteral("N");
    // The direction is taken from the caption once and kept, since the later steps refresh the
    // buttons and the situation. Changing the caption text without kFecharNota would turn each
    // close into a reopening.
    const bool fechar = b_conferir_nota.Caption() == kFecharNota;
    // During an import the key comes from exibicao instead of from the record.
    const double chave = NotaGeradaPorImportacao ? exibicao.SequenceNotaEntradaImportacao : chaveNota();

    std::optional<double> vinculo;
    if (fechar) {
        // The console's answer is only remembered here. Linking or unlinking occurrences is a
        // change, so it waits for aplicaConsoleDivergencia inside the transaction.
        verificaSefazFechamento();
        vinculo = verificaConsoleDivergencia();
        if (Documentos.GroupBox6.Visible())
            verificaRecepcaoDevolucao(chave);
    }
    verificaOrigemDocumento();
    // Must precede the checks that follow, because they query the server by the invoice's key and
    // would otherwise judge the values stored before the clerk's edits.
    gravaPendente();
    if (valorNota("IMPORTADA").toInt() == 1)
        Impostos.b_gera_tributacao.Click();
    if (textoNota("ORIGEM") == QLatin1String("A"))
        recusa(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser "
                              "reaberta. Por favor Verifique."),
            ui::mtWarning);
    verificaNotaDevolucao(chave);
    // Taken after the pending edits are saved and before either branch writes a new situation; any
    // later and gravaFechamento would put back the new values instead of the former ones.
    const SituacaoLembrada anterior = lembraSituacao();
    if (fechar) {
        if (VerificaInventarioFinalizado(QStringLiteral("Fechar")))
            throw ui::Abort();
    } else {
        verificaReabertura();
    }

    // Opened after the last check that can refuse, so no question or refusal dialog of this method
    // holds it open.
    db::Transaction transacao(Lista.Q_Nota_Entrada.database());
    if (fechar)
        aplicaConsoleDivergencia(vinculo);
    // Both directions set the mark here; on a reopening desfazFechamento sets it to false for the
    // same lots, within the same transaction.
    fechamento::marcaFimLotesDevolucao(fechamento::lotesDevolucao(chave), true);
    if (fechar) {
        // With false the divergence list stays closed for now. It is modal and would keep the
        // transaction open while the clerk reads it; atualizaAposFechamento shows it after the
        // save.
        classificaDivergencias(false);
        exibicao.Tipo_Operacao = QStringLiteral("I");
    } else {
        desfazFechamento(chave);
    }
    // The record form's save commits the transaction the close opened; on failure it has rolled
    // it back.
    gravaFechamento(anterior);
    // Reached only when the save succeeded, since gravaFechamento rethrows every failure.
    atualizaAposFechamento(fechar);
}

void TF_Nota_Entrada_Detalhe_Novo::verificaSefazFechamento()
{
    const QString especie = textoNota("ESPECIE").toUpper();
    const QString chaveAcesso = textoNota("CHAVE_ACESSO_NFE").trimmed();
    // The check needs a manual entry, the setting at 1, an access key and one of the two kinds.
    // The kind was put in upper case above, so "nfe" counts as "NFE"; a key made of blanks was
    // trimmed and counts as none.
    if (NotaGeradaPorImportacao
        || BuscaConfiguracao(QStringLiteral("valida_situacao_ne_fechamento")).toInt() != 1
        || chaveAcesso.isEmpty() || (especie != QLatin1String("NFE") && especie != QLatin1String("CTE")))
        return;
    sefaz_fechamento::verifica(
        { valorNota("CODIGO_EMPRESA").toInt(), chaveAcesso, especie, textoNota("NOTA_ENTRADA") });
}

// The purchasing console: no pending occurrence, and a complementing invoice only once the
// occurrence of its origin is approved. Returns the invoice to link the occurrences to (0 to
// unlink them), or nothing when the console leaves the links alone.
std::optional<double> TF_Nota_Entrada_Detalhe_Novo::verificaConsoleDivergencia()
{
    const db::Query& parametros = Lista.Q_NotaEntradaParametro;
    const db::Field* console
        = parametros.Active() ? parametros.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA")) : nullptr;
    // A closed parameter query, a missing column and a value other than 1 all mean that the
    // console is not in use, and the links are left alone.
    if (!console || console->AsInteger() != 1)
        return std::nullopt;
    const QString pendencias = fechamento::ocorrenciaPendente(
        Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble());
    // The rule answers with the text "NENHUMA" when nothing is pending; any other text lists the
    // pending occurrences and is shown as it is.
    if (pendencias != QLatin1String("NENHUMA"))
        recusa(QStringLiteral("Operação não Permitida!") + kCR
                + QStringLiteral(
                    "Falta a finalização da ocorrência Resolvida pelo Console de Divergência de Compras:")
                + kCR + pendencias,
            ui::mtWarning);
    if (fechamento::categoriaComplemento(valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")).toInt() != 1)
        return std::nullopt;
    // A complementing invoice that does not name its origin gives 0, which later removes the
    // links. This differs from the empty result above, which leaves them untouched.
    if (textoNota("NOTA_COMPLEMENTO").isEmpty() || textoNota("SERIE_COMPLEMENTO").isEmpty())
        return 0.0;
    const std::optional<fechamento::OrigemComplemento> origem = fechamento::origemComplemento(
        valorNota("NOTA_COMPLEMENTO"), valorNota("SERIE_COMPLEMENTO"), valorNota("CODIGO_EMPRESA"),
        textoNota("CODIGO_FORNECEDOR").trimmed(), textoNota("CODIGO_CLIENTE").trimmed());
    // An origin with one or more divergences still counted blocks the close. For an import the
    // flag has to be set first, because recusa does not return.
    if (origem && origem->divergencias >= 1) {
        if (NotaGeradaPorImportacao)
            exibicao.encontrouDivergencia = true;
        recusa(QStringLiteral("Operação não Permitida!") + kCR
                + QStringLiteral(
                    "Empresas que utilizam o Console de Divergências de Compras de Suprimentos deverão "
                    "possuir uma Ocorrência ")
                + kCR
                + QStringLiteral(
                    "do Tipo \"Nota Entrada x Físico\", e Operação igual a \"ACEITAR E SOLICITAR NF "
                    "COMPLEMENTO\" Resolvida pelo Console ")
                + kCR + QStringLiteral("de Divergência de Compras de Suprimento e que esteja Aprovada!"),
            ui::mtWarning);
    }
    // An origin that was found gives its own key, say 812, and the occurrences are linked to it;
    // one that was not found gives 0 and they are unlinked.
    return origem ? origem->sequencial : 0.0;
}

void TF_Nota_Entrada_Detalhe_Novo::aplicaConsoleDivergencia(const std::optional<double>& vinculo)
{
    // Three cases arrive here: no value does nothing, 812 links the occurrences to invoice 812,
    // and 0 unlinks them. Testing just for a positive number would mix the first case with the
    // last.
    if (!vinculo)
        return;
    if (*vinculo > 0)
        fechamento::vinculaOcorrencia(chaveNota(), *vinculo);
    else
        fechamento::desvinculaOcorrencia(chaveNota());
}

// Refuses a close when the physical reception of returned goods diverges. The comparison is made
// only if the bulletin asks for the weight check and the company has a limit above 0; a missing,
// null or zero limit switches it off.
void TF_Nota_Entrada_Detalhe_Novo::verificaRecepcaoDevolucao(double chave)
{
    // The limit belongs to the invoice's company, so the parameters are read again before the
    // field is looked up.
    reabreParametrosEmpresa();
    const db::Field* limite = Q_Parametros.FindField(QStringLiteral("LIMITE_QUEBRA_PESO"));
    if (!fechamento::boletimVerificaQuebraPeso(chave) || !limite || limite->AsFloat() <= 0
        || !fechamento::divergenciaRecepcaoFisica(chave))
        return;
    // An import has no clerk to answer a message: the divergence is flagged and the close goes on.
    if (NotaGeradaPorImportacao) {
        exibicao.encontrouDivergencia = true;
        return;
    }
    recusa(QStringLiteral(
        "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física "
        "(Diferença)!"));
}

void TF_Nota_Entrada_Detalhe_Novo::reabreParametrosEmpresa()
{
    // Closed before the parameter changes, so that Open runs the query again for the new company
    // instead of keeping the rows of the former one.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
    Q_Parametros.Open();
}

// Rules of the document itself that hold for closing and reopening alike.
void TF_Nota_Entrada_Detalhe_Novo::verificaOrigemDocumento()
{
    // Any value in this column blocks the document, whatever it holds; only null lets it through.
    if (!valorNota("IMPORTACAO_VELMARTO_API").isNull())
        recusa(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para "
                              "manutenção utilizar o cadastro de Manutenção Nota Entrada! "));
    Identificacao.VerificaRegraFinanceira();
    // Imports may arrive without an issue date, so only other entries must have one.
    if (valorNota("DATA_EMISSAO").isNull() && !NotaGeradaPorImportacao)
        recusa(QStringLiteral("Data de Emissão deve ser preenchida! "));
}

// Looks at the return invoice tied to this entry. With none there is nothing to check. One in a
// situation other than "C" keeps a closed entry from being reopened, while an entry in another
// situation passes.
void TF_Nota_Entrada_Detalhe_Novo::verificaNotaDevolucao(double chave)
{
    const std::optional<QString> devolucao = fechamento::situacaoNotaDevolucao(chave);
    if (!devolucao)
        return;
    if (*devolucao != QLatin1String("C") && situacao() == QLatin1String("F"))
        recusa(QStringLiteral(
            "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de "
            "Devolução. \r\nPor favor, verifique!"));
    // Clearing IMPORTADA makes classificaDivergencias skip the average cost update, which runs
    // only at 1. The tax generation in the click handler has already read the field by then.
    if (*devolucao == QLatin1String("C"))
        gravaEscolha(*MainTable, QStringLiteral("IMPORTADA"), 0);
}

// The order of the values must match the members of SituacaoLembrada.
TF_Nota_Entrada_Detalhe_Novo::SituacaoLembrada TF_Nota_Entrada_Detalhe_Novo::lembraSituacao() const
{
    return { valorNota("SITUACAO"), valorNota("DESCRICAO_SITUACAO"), valorNota("USUARIO_BAIXA_DIVERGENCIA"),
        valorNota("DATA_BAIXA_DIVERGENCIA"), valorNota("JUSTIFICATIVA_BAIXA_DIVERGEN") };
}

// Inventories closed after the entry, and titles already approved by finance.
void TF_Nota_Entrada_Detalhe_Novo::verificaReabertura()
{
    // Both functions answer true when reopening is barred. VerificaApuracaoFechada has shown its
    // own message by then, so only the exception is thrown. If the inventory already bars it, the
    // tax periods are not queried.
    if (VerificaInventarioFinalizado(QStringLiteral("Reabrir")) || VerificaApuracaoFechada(chaveNota()))
        throw ui::Abort();
    const QString origem = textoNota("ORIGEM");
    // Approval by finance matters only with the setting at 1 and for entries of origin M, D or R;
    // others may be reopened whatever their titles' state.
    if (BuscaConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 1
        || !umDe(origem, { "M", "D", "R" }))
        return;
    // The rule returns the refusal as text, and an empty text means that the titles allow the
    // reopening.
    const QString erro = fechamento::recusaAprovacaoTitulos(
        fechamento::parametrosFinanceiro(valorNota("CODIGO_EMPRESA")), fechamento::titulosNota(chaveNota()));
    if (!erro.isEmpty())
        recusa(erro);
}

// Undoes on the server what a close left behind, then writes the open situation into the record.
// It does not save: the caller's gravaFechamento stores the record and commits all of it together,
// so it must be called inside the caller's transaction.
void TF_Nota_Entrada_Detalhe_Novo::desfazFechamento(double chave)
{
    fechamento::apagaObservacaoTitulos(chave);
    fechamento::marcaFimLotesDevolucao(fechamento::lotesDevolucao(chave), false);
    fechamento::reabreRecepcaoProduto(valorNota("NOTA_ENTRADA"), valorNota("SERIE"));
    db::Dataset& nota = *MainTable;
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("A"));
    nota.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->SetAsString(QStringLiteral("Aberta"));
    // An open invoice carries no settlement, so user, date and justification are cleared to null
    // instead of being kept from the last close.
    for (const char* campo :
        { "USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN" })
        nota.FieldByName(QString::fromLatin1(campo))->Clear();
    nota.FieldByName(QStringLiteral("VALOR_RESSARCIMENTO"))->SetAsFloat(0);
    exibicao.Tipo_Operacao = QStringLiteral("D");
    // Reopening always asks for the webhook. It is set here, after gravaPendente, so that the
    // earlier save sends nothing.
    exibicao.EnviaWebHooks = QStringLiteral("S");
}

// A failed save (a refused webhook post, a database error) leaves the invoice saved in its former
// situation, without a second webhook attempt, and the failure reaches the clerk.
void TF_Nota_Entrada_Detalhe_Novo::gravaFechamento(const SituacaoLembrada& anterior)
{
    try {
        Grava();
        // Grava is followed by Edit at each save in these methods, so the form goes on working on
        // a record in edit mode.
        MainTable->Edit();
        return;
    } catch (...) {
        // The save may have failed before or after the record left edit mode; the fields below can
        // be written only in it.
        if (!editando(*MainTable))
            MainTable->Edit();
        if (NotaGeradaPorImportacao)
            exibicao.encontrouDivergencia = true;
        // With no former situation, there is nothing to go back to and the fields stay as they
        // are.
        if (!anterior.situacao.toString().isEmpty()) {
            db::Dataset& nota = *MainTable;
            nota.FieldByName(QStringLiteral("SITUACAO"))->SetValue(anterior.situacao);
            nota.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->SetValue(anterior.descricao);
            nota.FieldByName(QStringLiteral("USUARIO_BAIXA_DIVERGENCIA"))->SetValue(anterior.usuario);
            nota.FieldByName(QStringLiteral("DATA_BAIXA_DIVERGENCIA"))->SetValue(anterior.data);
            nota.FieldByName(QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"))
                ->SetValue(anterior.justificativa);
        }
        // Must come before the second save, which would otherwise ask for the webhook whose
        // refusal may have caused the failure.
        exibicao.EnviaWebHooks = QStringLiteral("N");
        Grava();
        MainTable->Edit();
        // Passes on the original exception, so the click handler stops before the refresh.
        throw;
    }
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaAposFechamento(bool fechou)
{
    Conferencia.abre();
    const QString sit = situacao();
    // The situation is read after the save, so the screen is locked or released by what was really
    // stored.
    ativaDesativaTela(!situacaoBloqueada(sit));
    if (!situacaoBloqueada(sit))
        Identificacao.VerificaPropriedadeRural();
    // Only the page in view is reloaded. On the financial page the titles are reopened before the
    // buttons are set, because controlaBotoesTitulosPagar asks whether the query has rows.
    if (PageControl1.ActivePage() == &Financeiro.TabSheetCusto) {
        Financeiro.Q_Titulo_Pagar.Close();
        Financeiro.Q_Titulo_Pagar.Open();
        if (Financeiro.tbsTituloReceber.TabVisible())
            reabreComChave(Financeiro.Q_Titulo_Compensacao);
        Financeiro.controlaBotoesTitulosPagar();
        PageControl1Change(&PageControl1);
    } else if (PageControl1.ActivePage() == &Conferencia.TabSheetConferencia) {
        Conferencia.pgcConferenciaChange(&Conferencia.pgcConferencia);
    }
    Conferencia.b_baixar.SetEnabled(umDe(sit, { "D", "V" }));
    Identificacao.ExibeConsultaChaveAcesso();
    Transporte.ConfiguraPainelTransporte();
    if (fechou)
        mostraDivergencias();
}

// Runs the close's classification on its own. The server steps then commit in their own
// transaction, while the new situation stays in the record being edited until something saves it.
void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia()
{
    gravaPendente();
    classificaDivergencias(true);
}

// The clerk's pending changes saved before the checks read the invoice from the server. A notice
// still due waits for the save that stores the invoice's new situation, so that it goes out once.
void TF_Nota_Entrada_Detalhe_Novo::gravaPendente()
{
    // A new record is always saved, as the checks need it on the server. An existing one is saved
    // only if it has changes, so an untouched invoice costs no save.
    if (!emInsercao() && !(emEdicao() && (MainTable->Modified() || MainTable->UpdatesPending())))
        return;
    const QString envia = exibicao.EnviaWebHooks;
    exibicao.EnviaWebHooks = QStringLiteral("N");
    try {
        Grava();
    } catch (...) {
        exibicao.EnviaWebHooks = envia;
        throw;
    }
    exibicao.EnviaWebHooks = envia;
    MainTable->Edit();
}

// The server validates the invoice and its divergences are counted; the situation follows in
// memory, for the caller's save. Inside a close the server steps run in the close's transaction.
void TF_Nota_Entrada_Detalhe_Novo::classificaDivergencias(bool mostraLista)
{
    const double chave = chaveNota();
    // Counting comes last of the three steps, so that it sees the divergences as the validation
    // left them.
    db::Transaction transacao(Lista.Q_Nota_Entrada.database());
    fechamento::validaNota(chave);
    fechamento::concatenaObservacaoTitulos(chave);
    const fechamento::ContagemDivergencias contagem = fechamento::contaDivergencias(chave);
    transacao.commit();
    bool advertencias = contagem.advertencias > 0;
    if (valorNota("IMPORTADA").toInt() == 1) {
        // A failed cost update does not stop the close; it counts as a warning. With no divergence
        // counted at all, the invoice then ends in "V" instead of "F".
        try {
            Itens.atualizaDadosCustoMedioUnitario();
        } catch (...) {
            exibicao.encontrouDivergencia = true;
            advertencias = true;
        }
    }
    db::Dataset& nota = *MainTable;
    // Read before SITUACAO is overwritten below; afterwards every clean result would look like an
    // invoice that was closed already.
    const bool jaFechada = situacao() == QLatin1String("F");
    if (!emEdicao())
        nota.Edit();
    const bool divergente = contagem.obrigatorias > 0 || advertencias;
    // Mandatory divergences outrank warnings: 2 mandatory and 5 warnings give "D", 0 and 5 give
    // "V", 0 and 0 give "F".
    if (contagem.obrigatorias > 0) {
        nota.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("D"));
        nota.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->SetAsString(QStringLiteral("DIVERGÊNCIAS"));
    } else if (advertencias) {
        nota.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("V"));
        nota.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->SetAsString(QStringLiteral("ADVERTÊNCIAS"));
    } else {
        nota.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("F"));
        nota.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->SetAsString(QStringLiteral("FECHADA"));
        // The reclassification is posted when the invoice comes to be closed, not on every later
        // save of a closed invoice.
        if (!jaFechada)
            exibicao.EnviaWebHooks = QStringLiteral("S");
    }
    if (divergente && NotaGeradaPorImportacao)
        exibicao.encontrouDivergencia = true;
    atualizaRessarcimento(*this);
    Conferencia.abre();
    if (divergente && mostraLista)
        mostraDivergencias();
    botoesSituacao();
    // Stands after botoesSituacao, so that whatever that method decides for the button cannot
    // enable it again here.
    Conferencia.b_reabrir.SetEnabled(false);
}

// The divergence list, for a clerk of a company that does not use the console, when it has rows.
void TF_Nota_Entrada_Detalhe_Novo::mostraDivergencias()
{
    if (NotaGeradaPorImportacao || !umDe(situacao(), { "D", "V" }))
        return;
    const db::Query& parametros = Lista.Q_NotaEntradaParametro;
    const db::Field* console
        = parametros.Active() ? parametros.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA")) : nullptr;
    // Asks for an explicit 0. If the parameter cannot be read, neither this list nor the console's
    // check applies.
    if (!console || console->AsInteger() != 0)
        return;
    // The window is created at first use and kept for the next ones. The form owns it; the global
    // pointer only refers to it.
    if (!divergenciasDetalhe) {
        divergenciasDetalhe = std::make_unique<TF_Consulta_Divergencia_Detalhe_Novo>(this);
        F_Consulta_Divergencia_Detalhe_Novo = divergenciasDetalhe.get();
    }
    db::Query& lista = divergenciasDetalhe->Q_Compra;
    lista.Close();
    lista.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chaveNota());
    lista.Open();
    if (!lista.IsEmpty())
        divergenciasDetalhe->ShowModal();
}

// Settles an invoice's warnings in one of two ways. With the workflow, a request is filed and the
// invoice is not closed here; without it, the justification closes the invoice at once. The
// refusal, the password and the right come before either.
void TF_Nota_Entrada_Detalhe_Novo::b_baixarClick(ui::Component*)
{
    exibicao.EnviaWebHooks = QStringLiteral("N");
    if (fechamento::possuiDivergenciaRecepcao(chaveNota())
        && BuscaConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() == 2)
        recusa(QStringLiteral("Não é possível baixar divergências do tipo Recepção Física."), ui::mtWarning);
    const QVariant empresa = valorNota("CODIGO_EMPRESA");
    if (fechamento::exigeConfirmacaoBaixa(empresa))
        confirmaUsuarioBaixa(empresa);
    if (fechamento::baixaPorWorkflow(empresa)) {
        verificaAdvertencia();
        Conferencia.verificaWorkflow();
        return;
    }
    verificaAdvertenciaObrigatoria();
    baixaComJustificativa();
    // Also runs when the justification was cancelled; the situation is then unchanged and the
    // screen is set by it again.
    ativaDesativaTela(!situacaoFinal(situacao()));
}

// The settling user confirms with a password, and must hold the right for the invoice's company.
void TF_Nota_Entrada_Detalhe_Novo::confirmaUsuarioBaixa(const QVariant& empresa)
{
    const auto login = std::make_unique<TF_Login_Confirmacao>(this);
    login->ShowModal();
    if (!login->conectou)
        throw ui::Abort();
    if (!fechamento::usuarioPodeBaixar(empresa, login->Usuario.Text()))
        recusa(QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!") + kCR
                + QStringLiteral("Verifique em Parâmetros de Materiais, aba Compras, sub-aba Usuários!"),
            ui::mtWarning);
}

// The justification typed, the warnings are settled under the session's user and the invoice closes.
void TF_Nota_Entrada_Detalhe_Novo::baixaComJustificativa()
{
    const auto justificativa = std::make_unique<TF_Consulta_Divergencia_Baixar>(this);
    // Cancelling leaves before the record is touched, so nothing has to be undone.
    if (justificativa->ShowModal() != ui::mrOk)
        return;
    const fechamento::Carimbo carimbo = fechamento::carimboServidor();
    db::Dataset& nota = *MainTable;
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("USUARIO_BAIXA_DIVERGENCIA"))->SetAsString(carimbo.usuario);
    nota.FieldByName(QStringLiteral("DATA_BAIXA_DIVERGENCIA"))->SetValue(carimbo.data);
    nota.FieldByName(QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"))
        ->SetAsString(justificativa->Memo1.Text());
    nota.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->SetAsString(QStringLiteral("FECHADA"));
    nota.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("F"));
    exibicao.EnviaWebHooks = QStringLiteral("S");
    exibicao.Tipo_Operacao = QStringLiteral("I");
    // Follows the new situation and precedes the save, so the recalculated reimbursement is stored
    // with the closing.
    atualizaRessarcimento(*this);
    Grava();
    MainTable->Edit();
}

// Tells whether a closed tax period bars the reopening, and shows the reason itself. The case with
// both kinds closed is tested first: counts of 1 and 2 give the joint message, 1 and 0 the
// ICMS/IPI one, 0 and 0 no message and false.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaApuracaoFechada(double sequencialNota)
{
    const fechamento::ApuracoesFechadas a = fechamento::apuracoesFechadas(sequencialNota);
    QString mensagem;
    if (a.icmsIpi > 0 && a.pisCofins > 0)
        mensagem = QStringLiteral(
            "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já "
            "estão fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da Nota!");
    else if (a.icmsIpi > 0)
        mensagem = QStringLiteral(
            "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. "
            "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!");
    else if (a.pisCofins > 0)
        mensagem = QStringLiteral(
            "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está "
            "fechada. Por favor, reabra a apuração para prosseguir com a reabertura da Nota!");
    if (mensagem.isEmpty())
        return false;
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    return true;
}

void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertenciaObrigatoria()
{
    // Validated again first, so that a mandatory divergence solved since the last check no longer
    // blocks the settlement.
    Conferencia.validaNota();
    if (fechamento::possuiDivergencia(chaveNota(), QStringLiteral("O")))
        recusa(QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""),
            ui::mtInformation);
}

// In workflow mode the justification files an approval request, saved with the invoice in one
// transaction.
void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertencia()
{
    Conferencia.validaNota();
    if (fechamento::possuiDivergencia(chaveNota(), QStringLiteral("O")))
        recusa(
            QStringLiteral(
                "Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo "
                "\"Obrigatório!\""),
            ui::mtInformation);
    // Without warnings there is nothing to justify and no request is filed; the caller still goes
    // on to verificaWorkflow.
    if (!fechamento::possuiDivergencia(chaveNota(), QStringLiteral("A")))
        return;
    const auto justificativa = std::make_unique<TF_Consulta_Divergencia_Baixar>(this);
    if (justificativa->ShowModal() != ui::mrOk)
        return;
    db::Dataset& nota = *MainTable;
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"))
        ->SetAsString(justificativa->Memo1.Text());
    // Opened after the justification window has closed, so the transaction does not wait for the
    // clerk's typing.
    db::Transaction transacao(Lista.Q_Nota_Entrada.database());
    fechamento::solicitaAprovacao(chaveNota());
    // The save commits the request with the invoice.
    Grava();
    MainTable->Edit();
}
