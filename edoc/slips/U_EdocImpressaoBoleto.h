#pragma once

// The worker behind the bank slips of invoiced documents. The electronic-document manager forms
// create it, set a few fields, call its operations and free it; it is never shown. It owns the
// selection of the receivable titles to bill, the parameter queries, the slip component, and the
// operations that store, reload, print and merge the generated slip PDFs.
//
// Callers fill NORVA.CLAUSULA_IN first (key 9: the invoices whose titles get slips; key 10: title
// keys of a run of origin "M"; key 8: the invoices that get duplicates), create the form owned by
// the application, set Empresa (and EnviaBoletoApenasSeNaoExistir, NotaDevolucao), call the
// operations, and then clear the keys, close the queries and free the form, also after a failure.

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "framework/TFilter.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/fiscal/Slip.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"

class IManagerCallbacks;

enum class TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// A stored slip's instruction lines, message and PIX data, as the generation run hands them over.
struct BoletoGerado {
    QString caminho; // the PDF written by the slip component
    QString origem;
    QString chavePix;
    QString idTxPix;
    QString locationPix;
    QString idLocationPix;
    QString copiaColaPix;
    QStringList mensagens; // the lines printed on the slip
    QString localPagamento;
    QStringList linhasInstrucao; // up to 8
    QString linhaDigitavel;
    QString justificativa;
    text::Decimal valor;
    double titulo = 0;
};

class TF_eDocImpressaoBoleto : public TFilter {
public:
    // Set by the callers; no operation of this form reads them.
    double Empresa = 0;
    int NotaDevolucao = 0;
    // 0 opens the merged slips instead of printing them.
    int Imprimir = 1;
    // Not 0: the generation run skips its final batch print.
    int Faturamento = 0;
    // Not 0: a generated slip is stored on this credit-bureau item instead of on the title.
    double ID_SERASA_PEFIN_ITEM = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;
    // The manager form that started the run; none when the run has no manager (its messages then
    // show as warnings).
    IManagerCallbacks* Gerenciador = nullptr;
    QString Metodo_Faturamento; // system parameter calculo_faturamento
    QString Calculo_Mora;
    QString Calculo_Multa;
    // The title being generated.
    QString NumeroBoletoTitulo;
    double Seq_Titulo = 0;
    double Codigo_Banco = 0;
    QVariant Banco_Correspondente;
    QVariant conta_correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
    QString V_PostoAgencia;
    QString V_DadosAgenciaBoleto;
    QString V_ObservacaoBoleto;
    // The run's value option: 0 the title's value, 1 the open value, 2 the value updated to a base date.
    int OpcaoValor = 0;
    int TipoImpressaoBoleto = 0; // IMPRIME_BOLETO of the title's collection parameters
    // The slip of the title being generated, as PreencheTituloBoleto filled it; the number is set by
    // NumeraTituloBoleto.
    fiscal::SlipTitle BoletoTitulo;
    // The texts stored with the slip.
    QString ObservacaoTitulo; // the observation after its tags
    QString LinhaDigitavelTitulo;
    QString LocalPagamentoTitulo; // cut to 70 characters
    QStringList LinhasInstrucaoTitulo; // eight lines of at most 70 characters
    // The account prints through the outside slip object: its image folder's banner is the logo and
    // its slip number rules apply.
    bool UtilizaCobreBemX = false;
    // The two selection texts, copied at creation.
    QString sql_boleto_laser;
    QString sql_boleto_avulso;

    db::Query Q_Impressao_Boleto_Laser;
    db::Query Q_Impressao_Boleto_Avulsa_Laser;
    db::Query Q_Parametros;
    db::Query Q_ParametrosFinanceiro;
    db::Query Q_DadosCedente;
    db::Query Q_Observacao_Banco;
    db::Query Q_AgenciaBoleto;
    db::Query Q_ParametrosCobranca;
    // The commercial duplicates of the invoices in key 8, previewed by the caller when there are rows.
    db::Query Q_Duplicata;
    db::DataSource DS_Duplicata { &Q_Duplicata };
    report::Report ppRpDuplicata { QStringLiteral("ppRpDuplicata") };
    report::PipelineRegistry pipelines; // ppBDEPpDuplicata over DS_Duplicata
    ui::SpeedButton B_ImpressaoLaser { this, QStringLiteral("B_ImpressaoLaser"), &ToolBar1 };
    ui::SpeedButton b_Sair { this, QStringLiteral("b_Sair"), &ToolBar1 };

    explicit TF_eDocImpressaoBoleto(ui::Component* AOwner);
    ~TF_eDocImpressaoBoleto() override;

    void SetEnviaBoletoApenasSeNaoExistir(int valor) { FEnviaBoletoApenasSeNaoExistir = valor; }
    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }

    // The slip component with its design-time settings, made at first use.
    fiscal::SlipComponent& gbBoleto();
    // The slip's settings the form starts every title from.
    static fiscal::SlipTitle ConfiguracaoBoleto();

    // Puts the selection text in place for a run: the standalone text or the general one; origin
    // "A" selects the invoices of key 9 ordered by invoice, any other the titles of key 10.
    void PreparaSelecao(const QString& origem, bool avulsa);

    // The title's current slip (its newest stored PDF) written into the user's private temporary
    // folder; its full path, empty when the title has none or anything fails.
    QString carregarBoleto(double SequencialTitulo);
    // Opens (Visualizar) or prints the title's current slip; true when a file went to the shell.
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    // Prints the slips as one merged file, or opens it for an employee who views documents ("V")
    // or when Imprimir is 0. False on any error, without a message.
    bool ImprimeBoletosGerados(const QStringList& Boletos);

    // Opens the sales and financial parameter rows of a company and the issuer's row of the local
    // company that bills for it.
    void AbreParametrosEmpresa(double empresa, double empresaLocal);
    // Fills BoletoTitulo from the current selection row by its bank's rules, after the checks that
    // can refuse the title (an exhausted slip-number range, a slip-object account without its image
    // folder); no slip number is drawn here, so a refused title uses none. Refusals show an error and
    // abort (ui::Abort), or raise core::ModuleError with the text when the title screen prints.
    void PreencheTituloBoleto();
    // Draws the title's slip number, sets it last and fills the slip component; the number stays
    // used when anything after this fails. Reads the typed line back.
    void NumeraTituloBoleto();
    // The PIX settings of the title's slip when its collection parameters ask for a QR code.
    std::optional<fiscal::PixRequest> ConfiguracaoPix(const QDateTime& agoraServidor) const;
    // Shows the refusal and ends the run, as every refusal of a title does.
    [[noreturn]] void RecusaTitulo(const QString& mensagem);

    // The generation run over the titles of the invoices in key 9 (origin "A") or the titles in key
    // 10: stored slips reused (and e-mailed again for "N"), missing ones generated, stored and
    // e-mailed, and the run's slips printed merged at the end. Refusals show their error and abort.
    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValorRun, const QDate& DataBase,
        const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel,
        bool SomenteGerado);
    // The run as the manager forms start it for a send, a resend or a view.
    bool GerenciarGeracaoBoleto(
        TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel, bool SomenteGerado);
    // Queues the e-mail of the title's slip (the file given, else its stored slip) to the client's
    // financial addresses. False when the addresses are missing (told for every such title).
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    // The entity's financial addresses joined with ";".
    static QString BuscaEmailsFinanceiroEntidade(double entidade);

    // True when the title has a stored slip.
    bool BoletoJaGerado(double titulo);
    // Has the database give the current selection row's title its slip number and answers it.
    QString GeraNossoNumero();
    // Stores the generated slip on the title (with the title's typed line and PIX data) or on the
    // credit-bureau item; one transaction. Database errors propagate.
    bool GravaBoletoGerado(const BoletoGerado& boleto);
    // "Tit" + title key + the digits of the workstation's date and time + ".pdf".
    static QString NomeArquivoBoletoPadrao(double titulo);
    // A stored name as a plain file name in the folder: no folder part, no characters a file name
    // cannot hold, never "." or ".."; the default name when nothing is left.
    static QString NomeArquivoSeguro(const QString& nomeArmazenado, double titulo);

    void FormShow(ui::Component* Sender);

private:
    void montaConsultas();
    // A red line in the manager's log, or a warning when there is no manager.
    void LogGerenciador(const QString& texto) const;
    void ReportaEnderecosAusentes(double titulo, bool semRemetente, bool semDestinatario);
    // The slip of the current selection row made and stored; false when the title gets none.
    bool GeraBoletoTitulo(const QString& Origem, const QString& Justificativa, QString& caminho);
    // Runs the homologation check of the current title; true when its homologated configuration
    // changed, after the refusal and the title's divergence report.
    bool RecusaPorHomologacao();
    void leConfiguracao();

    int FEnviaBoletoApenasSeNaoExistir = 0;
    std::unique_ptr<fiscal::SlipComponent> m_gbBoleto;
};

// The form the caller works with; cleared when that form goes.
extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
