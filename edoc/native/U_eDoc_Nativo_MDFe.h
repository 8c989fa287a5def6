#pragma once

// The in-process MDF-e tab: the server form's tab (its list, ticks, selection, checks, setters and
// TX2 group writer) with each manifest handed to the form's MDF-e component (converted, signed and
// sent at once), the situation asked of the component, the component's status and mode, and the
// XML, e-mail and DAMDFE preview made locally from the stored XML.

#include <QString>
#include <QStringList>

#include "edoc/support/EdocTipos.h"
#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"

class TAbaMDFe;
class TF_eDoc_Nativo;

class TAbaMDFeNativo {
public:
    explicit TAbaMDFeNativo(TF_eDoc_Nativo& form);
    TAbaMDFeNativo(const TAbaMDFeNativo&) = delete;
    TAbaMDFeNativo& operator=(const TAbaMDFeNativo&) = delete;

    TF_eDoc_Nativo& f;
    // The tab the form shares with the server variant.
    TAbaMDFe& aba;

    // The invoicing addresses of the manifest's parties and the company's mail settings (the
    // password is read apart, as a secret).
    db::Query Q_MDFeEmail { QString::fromLatin1(kDataBase) };

    // Entry point: the tab alone, the list, the parameters, certificate, modes and status.
    void gerenciarMDFe();

    // Send: the load check of every selected manifest, the selection check, one batch number, one
    // manifest at a time in the grid's order, the authorised ones mailed after the loop.
    void gerenciaEnvioMDFe(db::Query& selecao);
    void enviarMDFe(db::Query& selecao, TRetornoManager& result);
    // The manifest's TX2 into the record (its key set) and stored; a failed store is a red line
    // naming the manifest.
    void gerarTX2MDFe(TMDFe& mdfe, double lote, const QString& numero = {});
    // The text of the component's "<key>-mdfe.xml"; empty when there is none.
    QString lerXMLMDFe(const QString& chave) const;

    // Situations: by the result's letter; a rejection (typing) only when permitted (resolve).
    void setarSituacaoMDFe(const TRetornoManager& retorno, bool permiteDigitacao);
    // Cancelled, in replication mode: an empty XML keeps the stored one, an empty date the stored date.
    void setarSituacaoMDFeCancelado(double id_mdfe, const QString& xml, const QString& dataCancelamento);
    // The XML into ARQUIVO_MDFE when there is any, committed.
    void setarXMLMDFe(double id_mdfe, const QStringList& xml);
    void exibirRetornoMDFe(const TRetornoManager& retorno);
    // The list read again and the processed manifests ticked; a caller's transaction stays open.
    void atualizaGridMDFe(db::Query& selecao);
    void remarcarSelecaoMDFe(db::Query& selecao) { atualizaGridMDFe(selecao); }

    // Resolve (Normal mode only), the consult by key with its markers' fallback.
    void gerenciaResolucaoMDFe(db::Query& selecao);
    void resolverMDFe(int id_mdfe, const QString& chave, TRetornoManager& result);
    void consultarMDFe(const QString& chave, TRetornoManager& result, double id_mdfe);

    // The component's status (the timer only while the certificate is valid) and mode.
    void consultarStatusServicoMDFe();
    void alterarModoMDFe(const QString& modo);

    // XML export of the stored XML, under the key in the chosen folder.
    void exportarXmlFacadeMDFe();
    void salvarXMLArquivo(const QString& nome, const QString& pasta, const QString& xml);
    void exportarXMLMDFe(const QString& nome, const QString& pasta, const QString& xml)
    {
        salvarXMLArquivo(nome, pasta, xml);
    }

    // E-mail of the XML and the DAMDFE: the Reenvia Email flow, the check, the loop and one manifest
    // (each address tried; a failure is a red line).
    void reenviarEmailFacadeMDFe();
    void verificaSelecaoReenviarEmailMDFe(db::Query& selecao, bool aposAutorizacao);
    void gerenciaReenvioEmailsMDFe(db::Query& selecao, bool aposAutorizacao);
    void enviarEmailMDFe(const QString& chave, double id_mdfe, bool comLog, const QStringList& xml,
        double codigo_empresa, const QString& numero);

    // The DAMDFE of the selection merged into one PDF and opened.
    void previewMDFe();

    // The events of an authorised manifest: cancellation and closing through the MDF-e component,
    // a further driver through the manager server; each event's time is the server's clock at the
    // offset of the company's state.
    db::Query Q_CancelamentoMDFe { QString::fromLatin1(kDataBase) };
    db::Query Q_EncerramentoMDFe { QString::fromLatin1(kDataBase) };
    void montaSQLEventos();

    // Cancellation: the selection check (authorised or closed), the question, the dialog, then each
    // selected manifest; the buttons come back in every case.
    void cancelarFacadeMDFe();
    void verificaSelecaoCancelamentoMDFe(db::Query& selecao);
    void gerenciaCancelamentoMDFe(db::Query& selecao);
    void cancelarSelecaoMDFe(db::Query& selecao) { gerenciaCancelamentoMDFe(selecao); }
    void cancelarMDFe(double id_mdfe);
    // The event's status out; 135 or 155 writes the cancellation into the caller's transaction,
    // anything else raises the motive.
    void validaRetornoCancelamentoMDFe(
        const TRetornoManager& lido, QString& status, double id_mdfe, const QString& justificativa);

    // Closing: "E" only when the consult after the event answers it.
    void btnEncerraClick(ui::Component* Sender);
    void encerrarFacade();
    void gerenciaEncerramentoMDFe(db::Query& selecao);
    void encerrarMDFe(double id_mdfe);

    // A further driver of the authorised manifests of the selection, the walk stopped at the first
    // one that is not.
    void btnInserirCondutorClick(ui::Component* Sender);
    void inserirCondutorMDFe();
};
