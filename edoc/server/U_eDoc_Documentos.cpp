// "Documentos", "Certificados" and "Termo Compromisso": the commercial documents that go with the
// invoiced goods. For CT-e the transport documents dialog; for NF-e the duplicates, the bank slips,
// the return voucher, the pending delivery stubs and the pallet voucher.

#include <map>

#include "edoc/server/DialogosDocumentos.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "frame/U_NORVA_Fiscal.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/ui/Dialogs.h"

namespace {

// Prints the commercial documents of the selected invoices, chosen by slip remittance type and
// active tab. The main path gathers NF-e ids in a key list, opens the financial documents, splits
// them into duplicates and bank slips, and then previews the vouchers and pending stubs. Data
// passes between these steps through numbered key lists and the form's shared queries, so a list
// has to be filled before the query or dialog that relies on it runs. Dialogs kept outside this
// code come through a registered set, and each is tested before it is called.
constexpr int kChaveSelecao = 1;
// Each number picks a separate key list. Two uses sharing a number would clear each other's keys.
constexpr int kChaveDocumentos = 7;
constexpr int kChaveDuplicatas = 8;
constexpr int kChaveBoletos = 9;
constexpr int kChaveCTe = 16;

// The customer duplicate routines this module has, by their name in `imprime_duplicata`. The names
// a configuration may hold are looked up here and never resolved as symbols.
using RotinaDuplicata = void (*)(TF_eDoc& gerenciador);
const std::map<QString, RotinaDuplicata>& rotinasDuplicata()
{
    static const std::map<QString, RotinaDuplicata> rotinas;
    return rotinas;
}

// Separates a known customer layout from an unknown one, which imprimeDuplicatas treats more
// strictly. The comparison is exact, so the caller passes the value in upper case.
bool nomeRotinaDuplicata(const QString& valor)
{
    return valor == u"EX_EDOC_IMPRESSAO_DUPLICATA_OSTRAVEL"
        || valor == u"EX_EDOC_IMPRESSAO_DUPLICATA_DITREVIA" || valor == u"EX_IMPRESSAO_DUPLICATA_OSTRAVEL";
}

// Returns the pointer by reference so that registration can set it. It stays null until then, and
// being local to the function it is ready even if registration runs during static initialization.
const TDialogosDocumentos*& dialogosRegistrados()
{
    static const TDialogosDocumentos* dialogos = nullptr;
    return dialogos;
}

} // namespace

// The set is moved into a static object, so the stored pointer stays valid for the rest of the
// run. A later registration replaces the contents of the earlier one.
void RegistraDialogosDocumentos(TDialogosDocumentos dialogos)
{
    static TDialogosDocumentos guardados;
    guardados = std::move(dialogos);
    dialogosRegistrados() = &guardados;
}

// Before registration this gives an empty set instead of failing, so callers test the one dialog
// they need, not the set.
const TDialogosDocumentos& DialogosDocumentos()
{
    static const TDialogosDocumentos nenhum;
    return dialogosRegistrados() ? *dialogosRegistrados() : nenhum;
}

void TF_eDoc::montaBotoesDocumentos()
{
    // Default slip generation, kept as a replaceable function. documentosNFe calls it without
    // testing it, so it must be set before the button is used.
    boletosDocumentos.gerar = [](TF_eDocImpressaoBoleto& boleto, bool somenteGerados) {
        boleto.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, true, false, somenteGerados);
    };
    btnDocumentos.OnClick = ui::bind(this, &TF_eDoc::btnDocumentosClick);
    btnDocumentosImpressao.OnClick = ui::bind(this, &TF_eDoc::btnDocumentosClick);
    BtnCertificados.OnClick = ui::bind(this, &TF_eDoc::BtnCertificadosClick);
    btnTermoCompromisso.OnClick = ui::bind(this, &TF_eDoc::btnTermoCompromissoClick);
}

// The second flag keeps the document and receipt buttons usable while cancelling stays blocked:
// (false, true) leaves both cancel buttons off and the other two on.
void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException)
{
    btnCancelaIntegral.SetEnabled(habilitar);
    // A spoiled form is cancelled for printing again only from the load tab.
    btnCancelaFormulario.SetEnabled(habilitar && PageControl1.ActivePage() == &TabSheetRomaneio);
    const bool extras = habilitar || habilitarCasoException;
    btnDocumentosImpressao.SetEnabled(extras);
    btnComprovanteImpressao.SetEnabled(extras);
}

// Shows a report over a dataset the caller has already opened and found not empty. The registry is
// declared before the preview, so it outlives the window that reads from it.
void TF_eDoc::previewDocumento(report::Report& relatorio, db::Query& dados, const QString& pipeline)
{
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(pipeline, dados));
    TF_Preview preview(this);
    preview.Execute(relatorio, pipelines);
}

// Remittance types PM, PA and PG hand the whole job to the integration, SM continues with the
// local documents, and any other type does nothing.
void TF_eDoc::btnDocumentosClick(ui::Component*)
{
    const QString remessa = obterTipoRemessaBoleto();
    if (remessa == u"PM" || remessa == u"PA" || remessa == u"PG") {
        integracoes.incluirBoletosPlugBoleto();
        return;
    }
    if (remessa != u"SM")
        return;

    // Decided once, so the same group of buttons is switched off before the work and on again
    // after it.
    const bool painelImpressao = paisEmpresa() == 5860;
    const auto habilita = [this, painelImpressao](bool h) {
        if (painelImpressao)
            habilitaControlesImpressao(h, false);
        else
            habilitarBotoes(h, false);
    };
    habilita(false);
    // Runs on exceptions too. Without it, an Abort from a refused selection or an unknown layout
    // would leave the buttons disabled.
    const core::ScopeExit reabilita([&habilita] { habilita(true); });

    ui::TabSheet* ativa = PageControl1.ActivePage();
    if (ativa == &TabSheetCTe || ativa == &TabSheetViagem || ativa == &TabSheetMDFe)
        documentosCTe();
    else
        documentosNFe();
}

void TF_eDoc::documentosCTe()
{
    // Emptied first so that CT-e keys from an earlier click do not reach the dialog.
    LimpaClausulaIn(kChaveCTe);
    try {
        db::Query& ctes = *selecionarCTe();
        for (ctes.First(); !ctes.Eof(); ctes.Next())
            InsereClausulaIn(kChaveCTe, ctes.FieldByName(QStringLiteral("ID_CTE"))->Value());
    } catch (const std::exception&) {
        // The dialog opens over what the key list holds.
    }
    const TDialogosDocumentos& dialogos = DialogosDocumentos();
    // The dialog is called right after this test without another check, so operacaoIndisponivel
    // must not return here.
    if (!dialogos.impressaoDocumentos)
        operacaoIndisponivel(btnDocumentos.Caption());
    dialogos.impressaoDocumentos(*this);
    // The letters the dialog printed get their incoming invoices once it is closed.
    geraNotaEntradaCartaFrete();
}

// Checks the selection, collects its NF-e ids, sorts their financial documents into duplicates and
// slips, and previews whatever each group holds. An exception in the duplicates, slips or voucher
// step stops the later ones, while the last two reports handle their own failures.
void TF_eDoc::documentosNFe()
{
    // Checked before anything prints: a selection that may not be printed prints nothing.
    verificaSelecaoAutorizada(*selecionarNFe());

    LimpaClausulaIn(kChaveDocumentos);
    db::Query& selecao = *selecionarNFe();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        // A row with ORIGEM "DE" is filtered only when the parameter rule is on, and then stays if
        // its company allows slips for such returns. With the rule off, every row goes in.
        const bool devolucaoEntrada = boletosDocumentos.devolucaoPorParametro
            && selecao.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"DE";
        if (!devolucaoEntrada
            || permiteBoletoDevolucaoEntrada(
                selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()))
            InsereClausulaIn(
                kChaveDocumentos, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    }
    // The voucher and the pallet voucher are of the selection's last NF-e.
    selecao.Last();
    // An empty selection gives 0 as the id for both voucher queries.
    const double ultimaNFe
        = selecao.IsEmpty() ? 0 : selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();

    // Reopened only after the id list is filled, so that it reflects this selection and not the
    // previous one.
    Q_Documentos_Financeiros.Close();
    Q_Documentos_Financeiros.Open();
    // Has to come before the loop below, because it reads the current row, which is the first one
    // just after opening.
    sql_impressao_duplicata = escolheTextoDuplicata();

    LimpaClausulaIn(kChaveDuplicatas);
    LimpaClausulaIn(kChaveBoletos);
    bool duplicatas = false;
    bool boletos = false;
    for (Q_Documentos_Financeiros.First(); !Q_Documentos_Financeiros.Eof(); Q_Documentos_Financeiros.Next()) {
        const bool duplicata
            = Q_Documentos_Financeiros.FieldByName(QStringLiteral("DUPLICATA"))->AsString() == u"S";
        // Each row goes to exactly one list. DUPLICATA values S, N, S put two keys in the
        // duplicates list and one in the slips list, and both flags end up true.
        InsereClausulaIn(duplicata ? kChaveDuplicatas : kChaveBoletos,
            Q_Documentos_Financeiros.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        (duplicata ? duplicatas : boletos) = true;
    }
    // The loop left the query at its end. The company and ORIGEM used below are taken from the
    // first document.
    Q_Documentos_Financeiros.First();

    {
        // The slip dialog, its duplicates and the three key lists go on every way out.
        const auto boleto = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
        // Declared after the slip object, so it runs while that object still exists. The enclosing
        // braces end its scope before the stubs and the pallet voucher are handled.
        const core::ScopeExit limpa([this, &boleto] {
            boleto->Q_Duplicata.Close();
            FechaQueries(boleto.get());
            for (const int chave : { kChaveDocumentos, kChaveDuplicatas, kChaveBoletos })
                LimpaClausulaIn(chave);
        });
        const bool vazio = Q_Documentos_Financeiros.IsEmpty();
        const double empresa
            = vazio ? 0 : Q_Documentos_Financeiros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        boleto->Empresa = empresa;
        boleto->SetEnviaBoletoApenasSeNaoExistir(0);
        // Becomes 1 only when there is a document, the parameter rule is on, the first document
        // has ORIGEM "DE" and its company allows it.
        boleto->NotaDevolucao = !vazio && boletosDocumentos.devolucaoPorParametro
                && Q_Documentos_Financeiros.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"DE"
                && permiteBoletoDevolucaoEntrada(empresa)
            ? 1
            : 0;
        boleto->Gerenciador = this;

        // An unknown duplicate layout aborts here, before any slip or voucher, and the cleanup
        // above still runs.
        if (duplicatas)
            imprimeDuplicatas(*boleto);
        if (boletos) {
            if (verificarTitulosBaixados())
                ui::MessageDlg(
                    QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos "
                                   "precisa ser feito direto no programa de Títulos a Receber."),
                    ui::mtWarning, ui::mbOK);
            else {
                // Stays false when no confirmation function is set, and the slips then go ahead
                // without asking. Otherwise the function can change it and its answer decides
                // whether they go ahead.
                bool somenteGerados = false;
                const bool mostra
                    = !boletosDocumentos.confirmar || boletosDocumentos.confirmar(somenteGerados);
                // The accounts are checked only after a positive answer. If one fails, the slips
                // are skipped and the voucher still follows.
                if (mostra && verificarBoletosHomologados())
                    boletosDocumentos.gerar(*boleto, somenteGerados);
            }
        }

        QVoucher.Close();
        QVoucher.ParamByName(QStringLiteral("ID_NOTAFISCAL"))->SetAsFloat(ultimaNFe);
        QVoucher.Open();
        if (!QVoucher.IsEmpty())
            previewDocumento(*ppVoucher, QVoucher, QStringLiteral("ppQVoucher"));
        QVoucher.Close();
    }

    // The pending stubs and the pallet voucher do not hold back the other documents: a failure is
    // told in the log.
    try {
        Q_Relatorio.Close();
        Q_Relatorio.Open();
        if (!Q_Relatorio.IsEmpty())
            previewDocumento(*ppRelatorio, Q_Relatorio, QStringLiteral("ppQRelatorio"));
        Q_Relatorio.Close();
    } catch (const std::exception& e) {
        // The failure may have come after the query was opened, so it is closed here as well.
        Q_Relatorio.Close();
        exibirLog(QStringLiteral("Falha na impressão dos canhotos pendentes: ") + QString::fromUtf8(e.what()),
            ui::clRed);
    }
    try {
        Q_ValePallet.Close();
        Q_ValePallet.ParamByName(QStringLiteral("P_ID_NOTA_FISCAL"))->SetAsFloat(ultimaNFe);
        Q_ValePallet.Open();
        if (!Q_ValePallet.IsEmpty())
            previewDocumento(*ValePallet, Q_ValePallet, QStringLiteral("ppValePallet"));
        Q_ValePallet.Close();
    } catch (const std::exception& e) {
        Q_ValePallet.Close();
        exibirLog(
            QStringLiteral("Falha na impressão do vale palete: ") + QString::fromUtf8(e.what()), ui::clRed);
    }
}

// Picks the SQL text for the duplicates from the current financial document, which the caller must
// leave on the first row. Without documents, or for a business line other than FRIG and SOAP, the
// standard text is used.
QString TF_eDoc::escolheTextoDuplicata()
{
    if (Q_Documentos_Financeiros.IsEmpty())
        return Q_Impressao_Duplicata;
    const QString ramo = RetornaRamoAtividade(
        Q_Documentos_Financeiros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    if (ramo != u"FRIG" && ramo != u"SOAP")
        return Q_Impressao_Duplicata;
    // Either condition is enough and settles the choice without the extra query on the load.
    if (Q_Documentos_Financeiros.FieldByName(QStringLiteral("MARCHANT"))->AsInteger() > 0
        || Q_Documentos_Financeiros.FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == u"C")
        return Q_Duplicata_Marchant;
    Q_VerificaMarchant.Close();
    Q_VerificaMarchant.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(Q_Documentos_Financeiros.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    Q_VerificaMarchant.Open();
    // Any count above zero selects the text without title: QUANTIDADE 2 gives
    // Q_DuplicataSemTitulo, and 0 gives Q_Impressao_Duplicata_MetodoC.
    const bool semTitulo = Q_VerificaMarchant.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0;
    Q_VerificaMarchant.Close();
    return semTitulo ? Q_DuplicataSemTitulo : Q_Impressao_Duplicata_MetodoC;
}

// The setting decides the outcome. PADRAO previews the built-in report, a recognised name is
// looked up in the routine table, a blank value prints nothing, and any other name warns and
// aborts.
void TF_eDoc::imprimeDuplicatas(TF_eDocImpressaoBoleto& boleto)
{
    const QString valor = BuscaConfiguracao(QStringLiteral("imprime_duplicata")).toString().toUpper();
    const QString nome = valor.trimmed();
    if (valor == u"PADRAO") {
        boleto.Q_Duplicata.Close();
        boleto.Q_Duplicata.Open();
        if (!boleto.Q_Duplicata.IsEmpty()) {
            TF_Preview preview(this);
            preview.Execute(boleto.ppRpDuplicata, boleto.pipelines);
        }
        boleto.Q_Duplicata.Close();
    } else if (nomeRotinaDuplicata(valor)) {
        const auto rotina = rotinasDuplicata().find(nome);
        // A recognised name missing from the table is reported without an abort, so the slips and
        // vouchers still follow.
        if (rotina == rotinasDuplicata().end())
            ui::MessageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"),
                ui::mtError, ui::mbOK);
        else
            rotina->second(*this);
    } else if (!nome.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Layout de Duplicata (") + valor
                + QStringLiteral(
                    ") não homologado para o eDoc! Verifique os parametros de configuração do sistema."),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
}

// True when every account passes, which includes the case of no accounts. The first one refused
// ends the check, and the query is closed on either way out.
bool TF_eDoc::verificarBoletosHomologados()
{
    Q_ContasBoleto.Close();
    Q_ContasBoleto.Open();
    const core::ScopeExit fecha([this] { Q_ContasBoleto.Close(); });
    for (; !Q_ContasBoleto.Eof(); Q_ContasBoleto.Next()) {
        // An account that already has an authorization code passes without the BoletoHomologado
        // check.
        if (!Q_ContasBoleto.FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO"))->AsString().isEmpty())
            continue;
        if (!BoletoHomologado(Q_ContasBoleto.FieldByName(QStringLiteral("CONTA"))->AsString(), true,
                Q_ContasBoleto.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat(),
                Q_ContasBoleto.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat()))
            return false;
    }
    return true;
}

// True when the count of open titles is zero. documentosNFe then shows a warning in place of the
// slips.
bool TF_eDoc::verificarTitulosBaixados()
{
    Q_TitulosAbertos.Close();
    Q_TitulosAbertos.Open();
    const bool baixados = Q_TitulosAbertos.FieldByName(QStringLiteral("ABERTOS"))->AsInteger() == 0;
    Q_TitulosAbertos.Close();
    return baixados;
}

QString TF_eDoc::obterTipoRemessaBoleto()
{
    // Called for its effect on the selection, and the returned query is not needed. It must come
    // before the integration is asked for the type.
    selecionarNFe();
    return integracoes.obterTipoRemessaBoleto();
}

// Only the value 1 allows it. A value that cannot be read as a number converts to 0 and so
// refuses.
bool TF_eDoc::permiteBoletoDevolucaoEntrada(double empresa)
{
    return BuscaValorCampo(QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS"),
               QStringLiteral("DEVOLUCAO_ENTRADA_BOLETO"), QStringLiteral("CODIGO_EMPRESA"), QString(),
               empresa)
               .toInt()
        == 1;
}

// The whole selection is checked before the first dialog opens, so a refused row prevents all
// certificates and not just its own. After that, one dialog is opened per row.
void TF_eDoc::BtnCertificadosClick(ui::Component*)
{
    db::Query& selecao = *selecionarNFe();
    verificaSelecaoAutorizada(selecao);
    const TDialogosDocumentos& dialogos = DialogosDocumentos();
    if (!dialogos.certificado)
        operacaoIndisponivel(BtnCertificados.Caption());
    // The dialog reads the company's name and city from the current row of the selection.
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        dialogos.certificado({ selecao.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat(),
            selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat(),
            selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() });
}

// Finds the company's document template, collects the selected loads and prints a single document
// for all of them. The template is checked first, so a missing parameter is reported before any
// selection work.
void TF_eDoc::btnTermoCompromissoClick(ui::Component*)
{
    Q_TermoCompromisso.Close();
    Q_TermoCompromisso.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaDocumento());
    Q_TermoCompromisso.Open();
    // A company without a parameter row and a row with an empty column both become a null value,
    // so one test covers them. The value is copied out before the query closes.
    const QVariant modelo = Q_TermoCompromisso.IsEmpty()
        ? QVariant()
        : Q_TermoCompromisso.FieldByName(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"))->Value();
    Q_TermoCompromisso.Close();
    if (modelo.isNull()) {
        ui::MessageDlg(
            QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso "
                           "nos Parâmetros Comerciais aba Faturamento. Verifique!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // Cleared before selecionarRomaneio so that keys from an earlier selection do not add loads to
    // the document.
    LimpaClausulaIn(kChaveSelecao);
    selecionarRomaneio();
    QStringList romaneios;
    Q_RomaneiosTermo.Close();
    Q_RomaneiosTermo.Open();
    for (; !Q_RomaneiosTermo.Eof(); Q_RomaneiosTermo.Next())
        romaneios << Q_RomaneiosTermo.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
    Q_RomaneiosTermo.Close();
    // All loads travel in one parameter, one per line: loads 101 and 102 become "101", a line
    // break and "102". With no loads the text is empty and the method ends without a message.
    const QString texto = romaneios.join(QStringLiteral("\r\n"));
    if (texto.isEmpty())
        return;
    const TDialogosDocumentos& dialogos = DialogosDocumentos();
    if (!dialogos.imprimeDocumento)
        operacaoIndisponivel(btnTermoCompromisso.Caption());
    dialogos.imprimeDocumento(modelo.toDouble(), { { QStringLiteral("SEQUENCIAL_ROMANEIO"), texto } });
}
