#pragma once

// What the load tab records after its invoices are sent or their e-mails re-sent: the customer's
// expedition file by its layout and the carrier's e-mail listing the load's invoices. Both only
// write notifications (sent flag 0) for the sending service outside the modules; they run over the
// manager form, which keeps their state only for the length of one run.

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "edoc/server/ExpedicaoFormato.h"

class TF_eDoc;

namespace db {
class Query;
}

// A form that writes the text layouts by a writer of its own and reads the layout's format letter
// itself (the in-process form).
class EscritorExpedicaoTexto {
public:
    virtual ~EscritorExpedicaoTexto() = default;
    virtual QString formatoLayoutExpedicao(double idLayout) = 0;
    // The data's rows by `colunas` into `arquivo`; false when the letter is refused and no file written.
    virtual bool escreverTextoExpedicao(db::Query& dados, const std::vector<expedicao::Coluna>& colunas,
        const QString& codigo, double idLayout, const QString& arquivo)
        = 0;
};

// A form whose load notifications differ (the in-process form): the expedition file's addresses read
// with the invoice's company, and the carrier's notifications carrying the invoices' documents.
class VarianteNotificacaoRomaneio {
public:
    virtual ~VarianteNotificacaoRomaneio() = default;
    // The recipient's invoicing addresses (EMAIL) for the expedition file of an invoice of the company.
    virtual std::unique_ptr<db::Query> emailsExpedicao(double id_entidade_dest, double codigo_empresa) = 0;
    // Once the carrier's notification `id_notificacao` is recorded: the documents of the group's
    // invoices (their access keys) that are in the selection, as its attachments. A failure is
    // raised; the notification stays.
    virtual void anexarDocumentosTransportadora(
        double id_notificacao, const QStringList& chaves, db::Query& selecao)
        = 0;
};

class TArquivoExpedicao {
public:
    explicit TArquivoExpedicao(TF_eDoc& form);

    // For each invoice of the selection (ID_ENTIDADE_DEST, ID_NOTA_FISCAL, NOME_DEST,
    // CODIGO_EMPRESA, NUMERO_DOCUMENTO), the file its customer asks for.
    void enviarArquivoExpedicao(db::Query& query);
    void gerarArquivoExpedicao(db::Query& Q_LayoutArquivoCampos, const QString& numero_documento,
        double codigo_empresa, const QString& nome_dest, double id_layout, double id_nota_fiscal,
        double id_entidade_dest);
    // The text layouts "F", "P", "T", "I" of the data written into the file.
    void escreverArquivoTextoExpedicao(db::Query& dados, const std::vector<expedicao::Coluna>& colunas,
        expedicao::Formato formato, const QString& arquivo);
    // The file as the attachment of a notification to one address; true when it was recorded.
    bool enviarArquivoExpedicaoEmail(const QString& arquivo, const QString& email, double codigo_empresa,
        const QString& numero_documento, const QString& id_nota_fiscal);

    // 1 while the invoice being treated produced its file, 0 after a refusal.
    int FcontrolaExibicaoMSGExpedicao = 0;
    // Whether the company's expedition auto text was found by the last notification.
    bool vExisteAutoTexto = false;
    // Whether any file of the run was recorded: the closing line is written only then.
    bool arquivoNotificado = false;

private:
    TF_eDoc& f;
    bool m_configurando = false;
};

class TEmailTransportadora {
public:
    explicit TEmailTransportadora(TF_eDoc& form);

    // The authorised invoices of the selection under key 15; per load and carrier address, groups of
    // at most ten of the load's invoices in one notification each.
    void EnviarEmailTransportadora(db::Query& query);

private:
    TF_eDoc& f;
};

// The carrier's e-mail, then the expedition file, for the invoices selected on the load tab.
void notificarEnvioRomaneio(TF_eDoc& form);
