#pragma once

// What the NF-e send of the manager's NF-e and load tabs does around the transmission for the
// company's outside integrations: the credit-analysis service's pre-authorisations, invoicing, slip
// request and cancellation (the database package norva_ven.pkg_supplier_pay), the card payments'
// check and capture at the checkout, the bank slips of the sent invoices (own generation or the
// slip web API), the pallet voucher, and the loads reported to trip monitoring and traceability.
// Plain steps over the manager form, so that the in-process form runs the same ones.

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "edoc/server/VarianteEnvioNFe.h"
#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_eDoc;
class TF_eDocImpressaoBoleto;
enum class TOperacaoBoleto;
namespace db {
class Dataset;
}

// The outside services the steps call, replaceable in tests; by default the integrations' own
// routines and forms.
struct TServicosEnvioNFe {
    // A checkout session (one per loop of invoices) answering "OK" or the failure's text for the
    // order: its capture, or (false) the consultation of its payment by order number.
    using SessaoCheckout = std::function<QString(const QString& pedido, bool captura)>;
    std::function<SessaoCheckout()> checkout;
    // The trip XML of a load (company, load; the result code and message out) and its cancellation
    // (protocol, load, company).
    std::function<void(double empresa, double romaneio, qint32& protocolo, QString& mensagem)> enviaViagem;
    std::function<void(
        qint32 idViagem, const QString& romaneio, double empresa, qint32& protocolo, QString& mensagem)>
        cancelaViagem;
    std::function<void(double empresa, double romaneio)> safeTrace;
    // The trip-monitoring form run for one load: its vViagemFaturada and the text of memoRetorno.
    struct Monitoramento {
        bool faturada = false;
        QString retorno;
    };
    std::function<Monitoramento(ui::Component* dono, int empresa, double romaneio)> monitoramento;
    // The slip web API: the titles included (titles, observations, log panel), their PDFs fetched.
    std::function<void(db::Dataset& titulos, db::Dataset& observacoes, ui::RichEdit* log)> incluiBoletos;
    std::function<void(ui::Component* form, db::Dataset& titulos, ui::RichEdit* log)> processaBoletos;
    // The slip dialog's run, and a generated slip opened on the screen.
    std::function<bool(TF_eDocImpressaoBoleto& dialogo, TOperacaoBoleto operacao)> geraBoletos;
    std::function<bool(TF_eDocImpressaoBoleto& dialogo, double titulo)> visualizaBoleto;
    // The pallet voucher's preview.
    std::function<void(TF_eDoc& form)> previewValePallet;
};

// The services as the integrations offer them.
TServicosEnvioNFe ServicosEnvioNFePadrao();

class TIntegracoesEnvioNFe {
public:
    explicit TIntegracoesEnvioNFe(TF_eDoc& form);
    ~TIntegracoesEnvioNFe();
    TIntegracoesEnvioNFe(const TIntegracoesEnvioNFe&) = delete;
    TIntegracoesEnvioNFe& operator=(const TIntegracoesEnvioNFe&) = delete;

    TF_eDoc& f;
    TServicosEnvioNFe servicos;
    // The web-API slip run of a variant of the form (the in-process form's); empty: the one of
    // incluirBoletosPlugBoleto below.
    std::function<void()> boletosWebApiVariante;

    // Credit analysis and card sales.
    db::Query Q_SupplierPayClientes { QString::fromLatin1(kDataBase) };
    db::Query Q_SupplierNotaCancelamento { QString::fromLatin1(kDataBase) };
    db::Query Q_VendasCartao { QString::fromLatin1(kDataBase) };
    db::Query Q_HistoricoTransacaoCartao { QString::fromLatin1(kDataBase) };
    db::Query Q_ValidaMonitoramentoInegracao { QString::fromLatin1(kDataBase) };
    // Slips.
    db::Query Q_ParametrosPlugBoleto { QString::fromLatin1(kDataBase) };
    db::Query Q_NotasPlugBoleto { QString::fromLatin1(kDataBase) };
    db::Query Q_NotaSaidaPlugBoleto { QString::fromLatin1(kDataBase) };
    db::Query Q_SolicitaPlugBoleto { QString::fromLatin1(kDataBase) };
    db::Query Q_Obs_Bancos { QString::fromLatin1(kDataBase) };
    QString FSQLPlugBoleto;
    // Monitoring and traceability.
    db::Query Q_RomaneioEnvioXMLMonitoramento { QString::fromLatin1(kDataBase) };
    db::Query Q_RomaneioEnvioMonitoramentoViagem { QString::fromLatin1(kDataBase) };
    db::Query Q_RomaneioXMLSafeTrace { QString::fromLatin1(kDataBase) };

    // The send of the NF-e and load tabs: the selection check, the checks before the transmission
    // (load tab), the transmission, the invoicing and capture (load tab), the slips of a fresh
    // selection, the pallet voucher, the list ticked again, monitoring and traceability. An error
    // ticks the selection again and is logged red.
    void processarEnvioNFe(db::Query& selecao);
    // What the form's variant changes in these steps.
    TVarianteEnvioNFe variante;

    // Credit analysis: the pre-authorisations revalidated (a failure is raised, translated), each
    // authorised invoice invoiced and its slips asked for (failures logged; a failed invoicing
    // leaves its invoice in processing), and a cancelled invoice's invoicing cancelled in one
    // transaction (a refusal leaves it in processing and is raised).
    void validarPreAutorizacaoSupplierPay();
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    void cancelarFaturamentoSupplierPay(double id_nota_fiscal);

    // Card sales: the payment of each typed invoice of the selection checked against its
    // pre-authorisation before the transmission, the ids of those that failed returned (each put in
    // processing and logged red); the authorised invoices' transactions captured after it.
    std::vector<double> consultarPagamentoCartao();
    void capturarPagamentoCartao();

    // Slips after a send (NF-e, load and NFS-e tabs) by the remittance type of the titles' account:
    // "SM" the own generation, "PM", "PA" and "PG" the web API.
    void gerarBoletosPosEnvio(db::Query& selecao);
    void gerarBoletosFaturamento(db::Query& selecao, TOperacaoBoleto operacao);
    // "PG" for an account bound to the web API, else its remittance type; "SM" with no title.
    // Read from the titles of the invoices in key 1 (the selection), leaving every other key as it is.
    QString obterTipoRemessaBoleto();
    void incluirBoletosPlugBoleto();
    void imprimirBoletosPlugBoleto();
    // False, with a red line, when the database could not give the title its bank number.
    bool gerarNossoNumeroTitulo(double titulo);
    void reabrirNotasPlugBoleto();
    // Q_ParametrosPlugBoleto put back on its design text, its list and criteria set for the visible
    // tab, and opened.
    void abrirParametrosPlugBoleto();
    // The list, criteria, order clause and parameters of the visible tab, on the text in place.
    void prepararParametrosPlugBoleto();

    // Trip monitoring and traceability of the selection's loads.
    void enviarXMLViagemMonitoramento();
    void cancelarXMLViagemMonitoramento();
    void integrarMonitoramentoViagem();
    void enviarXMLSafeTrace();
    void BtnMonitoramentoClick(ui::Component* Sender);

private:
    void montaSupplierPay();
    void montaBoletos();
    void montaMonitoramento();
    // Each invoice Supplier Pay invoices, through one routine of the package, its lines logged; a
    // failure is a red line (and, for the invoicing, the invoice left in processing).
    struct TPassoSupplierPay {
        const char* inicio;
        const char* fim;
        const char* bloco;
        const char* chamada;
        bool processamentoNaFalha;
    };
    void faturaSupplierPay(const TPassoSupplierPay& passo);
    // The loads of the selection whose carrier uses monitoring and that have no pending invoice,
    // those `trata` takes each run by `executa`; a load's failure is its red line (`falha` + load).
    void viagensMonitoramento(const std::function<bool(db::Query&)>& trata,
        const std::function<void(db::Query&, const QString&)>& executa, const QString& falha);
    void logResultadoViagem(qint32 protocolo, const QString& mensagem, const QString& sucesso);
    // One Supplier Pay call of the package for the invoice.
    void executaSupplierPay(const char* inicio, const char* chamada, double id_nota_fiscal);
    // The selection (key 1 and the query) without the invoices given.
    void retirarDaSelecao(db::Query& selecao, const std::vector<double>& ids);
    void previewValePallet(db::Query& selecao);
};
