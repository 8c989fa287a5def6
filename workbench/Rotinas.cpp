/*
 * Builds the table that ties each routine's display name to the manager tabs its caller shows and
 * to the function that runs it. The table is made in two steps on the first call: a fixed list,
 * then a copy of it extended with one row for each card-checkout operation. Roads with the common
 * two-argument signature are stored as plain function pointers, and those needing one more
 * argument are wrapped in a lambda that supplies it. Choosing a row and calling its executa is
 * left to whoever reads the table.
 */
#include "workbench/Rotinas.h"

namespace workbench {

// Every call returns a reference to the same vector, which is not changed once built, so callers
// may keep references to its rows while the program runs.
const std::vector<Rotina>& rotinas()
{
    // Rows are filled by position, so the three flags must stay in the order of Rotina's fields:
    // shipping list, NF-e, NFS-e. For example, true, true, false shows the first two tabs and not
    // the third. Swapping two flags would still compile and only change the tabs.
    static const std::vector<Rotina> lista = {
        { QStringLiteral("ConsultaNotasDestinadas"), false, true, false, &ConsultaNotasDestinadas },
        { QStringLiteral("Post_Reclassificacao FAT"), true, true, false,
            [](const Entradas& e, IManagerCallbacks& g) {
                // With "FAT" the road takes its id from the shipping list number; the "OP" and
                // "EP" rows below make it read the first entry of the documents instead.
                Post_Reclassificacao(e, g, QStringLiteral("FAT"));
            } },
        { QStringLiteral("Post_Reclassificacao OP"), false, false, false,
            [](const Entradas& e, IManagerCallbacks& g) {
                Post_Reclassificacao(e, g, QStringLiteral("OP"));
            } },
        { QStringLiteral("Post_Reclassificacao EP"), false, false, false,
            [](const Entradas& e, IManagerCallbacks& g) {
                Post_Reclassificacao(e, g, QStringLiteral("EP"));
            } },
        { QStringLiteral("TSAT enviarCFESat"), false, false, false, &SatEnviar },
        { QStringLiteral("TSAT ConsultarCFeSAT"), false, false, false, &SatConsultar },
        { QStringLiteral("TSAT CancelarCFESAT"), false, false, false, &SatCancelar },
        { QStringLiteral("TSAT ImprimirCFE"), false, false, false, &SatImprimir },
        { QStringLiteral("TF_Inutilizacao_eDoc NF-e"), false, true, false,
            [](const Entradas& e, IManagerCallbacks& g) { Inutilizacao(e, g, 0); } },
        { QStringLiteral("TF_Inutilizacao_eDoc NFS-e"), false, false, true,
            [](const Entradas& e, IManagerCallbacks& g) { Inutilizacao(e, g, 1); } },
        { QStringLiteral("TF_Inutilizacao_CTe"), false, false, false, &InutilizacaoCTe },
        { QStringLiteral("TF_eDocSetaChaveNFSe"), false, false, true, &SetaChaveNFSe },
        { QStringLiteral("TF_eDocValidaNumeroNota"), false, true, false, &ValidaNumeroNota },
        { QStringLiteral("EnviaAverbacaoCTe"), false, false, false, &EnviaAverbacao },
        { QStringLiteral("TF_eDocObservacao"), false, true, false, &ObservacaoDocumento },
        { QStringLiteral("TF_eDocContingenciaEPEC"), false, true, false, &ContingenciaEPEC },
        { QStringLiteral("TF_eDoc_Impressao_Comprovantes"), true, true, false, &ImpressaoComprovantes },
        { QStringLiteral("TF_eDocNFeCancelamento / TF_eDocCancelamento"), true, true, false, &Cancelamento },
        { QStringLiteral("TF_eDocImpressaoDocumentos"), false, false, false, &ImpressaoDocumentos },
        { QStringLiteral("TF_ImprimeDocumento"), false, false, false, &ImprimeDocumento },
        { QStringLiteral("TF_Rel_Nota_Avulsa_Certificado_Inspecao"), false, true, false,
            &CertificadoNotaAvulsa },
        { QStringLiteral("TF_LayoutNotaFiscal"), false, false, false, &LayoutNotaFiscal },
        { QStringLiteral("SetCustomForm"), false, false, false, &SetCustomForm },
        { QStringLiteral("TF_eDoc_MensagemBoleto"), false, true, false, &MensagemBoleto },
        { QStringLiteral("TF_eDocImpressaoBoleto"), false, true, true, &ImpressaoBoleto },
        { QStringLiteral("VerificaFaixaNossoNumero"), false, false, false, &FaixaNossoNumero },
        { QStringLiteral("PreencheTituloBoleto"), false, true, true, &PreencheTituloBoleto },
        { QStringLiteral("GerenciarGeracaoBoleto"), false, true, true, &GerenciarGeracaoBoleto },
        { QStringLiteral("Pr_ImprimeDivergenciaHomologacao"), false, true, false, &DivergenciaHomologacao },
        { QStringLiteral("Duplicata"), false, true, false, &Duplicata },
        { QStringLiteral("IncluiBoletosPlugBoleto"), false, true, false, &IncluiBoletosPlugBoleto },
        { QStringLiteral("TF_IntegracaoMonitoramentoViagens"), true, true, false,
            &IntegracaoMonitoramentoViagens },
        { QStringLiteral("TF_IntegracaoMonitoramentoViagens (tela)"), true, true, false,
            &IntegracaoMonitoramentoViagensTela },
        { QStringLiteral("OperacaoEnviaPedido"), false, false, false, &RoteirizacaoEnviaPedidos },
        { QStringLiteral("OperacaoEnviaCarga"), false, false, false, &RoteirizacaoEnviaCarga },
        { QStringLiteral("obterRotas"), false, false, false, &RoteirizacaoObterRotas },
        { QStringLiteral("cancelarRota"), false, false, false, &RoteirizacaoCancelarRota },
        { QStringLiteral("EnviaViagemMonitoramento"), true, true, false, &EnviaViagemMonitoramentoRoad },
        { QStringLiteral("CancelaViagemMonitoramento"), true, true, false, &CancelaViagemMonitoramentoRoad },
        { QStringLiteral("EnviaRomaneioSafeTrace"), true, true, false, &EnviaRomaneioSafeTraceRoad },
    };
    // Must come after lista, which its initializer reads. The lambda runs once, and needs no
    // capture to reach lista because that is a static.
    static const std::vector<Rotina> todas = [] {
        std::vector<Rotina> r = lista;
        // The checkout rows follow the fixed ones, in the order the operation names are given. The
        // names are read only during this first build, so a name added to that list later would
        // get no row.
        for (const QString& operacao : OperacoesCieloCheckout())
            r.push_back({ QStringLiteral("TCieloCheckout ") + operacao, false, true, false,
                [operacao](const Entradas& e, IManagerCallbacks& g) { CieloCheckout(e, g, operacao); } });
        return r;
    }();
    return todas;
}

} // namespace workbench
