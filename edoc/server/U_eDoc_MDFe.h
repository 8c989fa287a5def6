#pragma once

// The MDF-e tab of the manager form: the company's own cargo manifests handed over under key 16,
// the working selection of key 1, the tab's modes and service status, the batch send and the
// resolve, the situation setters, and the operations on manifests already sent (cancellation,
// closing, a new driver, e-mail, observations, preview, XML export). A page of TF_eDoc: it owns
// the tab's datasets and controls and works through the form's manager connection and log panel.

#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "edoc/support/EdocTipos.h"
#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"

class TF_eDoc;

class TAbaMDFe {
public:
    explicit TAbaMDFe(TF_eDoc& form);
    ~TAbaMDFe();
    TAbaMDFe(const TAbaMDFe&) = delete;
    TAbaMDFe& operator=(const TAbaMDFe&) = delete;

    TF_eDoc& f;

    // Datasets: Q_MDFe (the list) is the form's; the selection and the events' look-ups are here.
    db::UpdateSQL UpdMDFe;
    db::Query Q_MDFeSelecionado { QString::fromLatin1(kDataBase) };
    db::Query Q_CancelamentoMDFe { QString::fromLatin1(kDataBase) };
    db::Query Q_EncerramentoMDFe { QString::fromLatin1(kDataBase) };
    db::Query Q_DadosCondutorMDFe { QString::fromLatin1(kDataBase) };
    db::Query Q_MDFeEmail { QString::fromLatin1(kDataBase) };

    // Controls of the tab.
    ui::Panel pnlMDFe;
    ui::Button btnObservacaoMDFe;
    ui::Button btnInserirCondutor;
    ui::Grid cxGridMDFe;
    ui::GridDBTableView cxGridDBTVMDFe;

    // Entry point and list.
    void gerenciarMDFe();
    void Q_MDFeAfterOpen(db::Dataset& DataSet);
    void marcarTodosMDFe(int valor);
    void inverterSelecaoMDFe();
    db::Query& selecionarMDFe();

    // Modes and status.
    void carregarModosMDFe();
    TFormaEmissao retornaFormaEmissaoMDFe() const;
    void atualizarStatusMDFe();
    void validarStatusMDFe(const QString& retorno);
    void alterarModoMDFe(const QString& modo);

    // Send.
    void transmitirMDFe(db::Query& selecao);
    // Refuses, naming each, the selected manifests whose load has an invoice not yet authorised,
    // cancelled or typed in contingency.
    void verificaNotasRomaneioMDFe(db::Query& selecao);
    bool verificaSelecaoEnvioMDFe(const QString& operacao);
    TRetornoManager enviarLoteMDFe(db::Query& selecao);
    double gerarNumeroLoteMDFe();
    void gerarTX2MDFe(TMDFe& mdfe, double lote);
    void setarFormaEmissaoMDFe(TMDFe& mdfe);

    // Situations and outcomes (each setter is one committed block).
    void setarSituacaoMDFeProcessamento(double id_mdfe);
    void setarSituacaoMDFeDigitacao(double id_mdfe);
    void setarSituacaoMDFeDenegado(double id_mdfe);
    void setarSituacaoMDFeAutorizada(const TRetornoManager& retorno);
    void gravarXMLMDFe(const TRetornoManager& retorno);
    void aplicarSituacaoMDFe(const TRetornoManager& retorno, bool descartarRejeitada);
    void consultarMDFePorChave(const QString& chave, TRetornoManager& result, double id_mdfe);
    void exibirLogRetornoMDFe(const TRetornoManager& retorno);

    // Resolve and discard.
    void resolverSelecaoMDFe(db::Query& selecao);
    void resolverMDFe(int id_mdfe, const QString& chave, TRetornoManager& result);
    void descartarMDFe(const QString& chave);
    void remarcarSelecaoMDFe(db::Query& processados);

    // Cancellation.
    void cancelarFacadeMDFe();
    void verificaSelecaoCancelamentoMDFe(db::Query& selecao);
    void cancelarSelecaoMDFe(db::Query& selecao);
    void cancelarMDFe(double id_mdfe);
    QString validaRetornoCancelamentoMDFe(const QString& retorno, double id_mdfe);
    void setarSituacaoMDFeCancelado(double id_mdfe, const QString& chave_acesso);
    QString buscarXMLCancelamentoMDFe(const QString& chave_acesso);
    QString vJustificativaCancelamento;
    bool vCancelamentoConfirmado = false;

    // Closing.
    void btnEncerraClick(ui::Component* Sender);
    void encerrarFacade();
    void encerrarSelecaoMDFe(db::Query& selecao);
    void encerrarMDFe(double id_mdfe);
    void setarSituacaoMDFeEncerrada(const TRetornoManager& retorno);

    // A new driver.
    void btnInserirCondutorClick(ui::Component* Sender);
    QVariant pesquisarCondutor();
    void inserirCondutorMDFe();
    void gravarCondutorMDFe(db::Query& condutor, double id_mdfe);

    // E-mail, observations, preview, export.
    void reenviarEmailFacadeMDFe();
    void verificaSelecaoReenviarEmailMDFe(db::Query& query);
    void gerenciaReenvioEmailsMDFe(db::Query& query);
    void enviarEmailMDFe(const QString& chave, double id_mdfe, const QString& numero);
    // The condition of the e-mail rows: the entities of the manifest's CT-e, NF-e and other
    // documents' recipients and its issuer (the manifest's id bound as ID_MDFE).
    static QStringList destinatariosEmailMDFe();
    void verificaSelecaoObservacaoMDFe(db::Query& selecao);
    void btnObservacaoMDFeClick(ui::Component* Sender);
    void previewMDFe();
    // "Imprime": the manager prints each authorised, cancelled or closed manifest and each one in
    // contingency on its printer.
    void imprimeMDFe();
    // The export flow (the check, the question, the folder); each selected manifest written by
    // `exporta` (the selection at the manifest, the folder), by default asked of the manager.
    void exportarXmlFacadeMDFe(const std::function<void(db::Query&, const QString&)>& exporta = {});
    // The warning naming the manifests left out of a preview or print; false when there was
    // nothing to say.
    static bool avisaNaoImpressosMDFe(const QStringList& naoImpressos, bool algumImpresso);
    void verificaSelecaoExportaXMLMDFe(db::Query& query);
    void exportarXMLMDFe(const QString& chave, const QString& pasta);

private:
    void montaSQL();
    void montaGrade();
    QString consultaManager(const QString& caminho, const QString& query);
    QString postaManager(const QString& caminho, const QStringList& linhas);
    void logPreto(const QString& texto);
};

// The status reply of the MDF-e service: the environment, the mode word (the first ten
// characters after "MODOATUAL=" decide: six kept when they hold "NORMAL", else twelve) and the
// authority's state.
struct StatusMDFe {
    QString ambiente;
    QString modo;
    QString sefaz;
};
StatusMDFe LeStatusMDFe(const QString& retorno);

// The access key of a send-reply line: the field after the first delimiter (empty when none).
QString ChaveLinhaEnvioMDFe(const QString& linha, const QString& delimitador);
