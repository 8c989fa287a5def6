#pragma once

// The bank-slip web API: its addresses, its HTTP client, the slip inclusion of a query's receivable
// titles with its per-title log, and the readers of its replies.

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/net/Client.h"
#include "platform/ui/Graphics.h"

namespace db {
class Dataset;
}
namespace ui {
class Component;
class RichEdit;
} // namespace ui

// A slip as the API knows it.
struct tplugBoleto {
    QString id_integracao;
    QString situacao;
};

// One entry of a title's history of calls.
struct tLogBoleto {
    double sequencial_ttulo_receber = 0;
    QString json_envio;
    QString json_retorno;
    QString resultado;
    QString mensagem;
};

// The address of each operation. Producao "1" chooses the production hosts, anything else the
// homologation hosts; the hosts, with their scheme, are the installation settings PlugBoletoUrl,
// PlugBoletoHomologacaoUrl, PlugBoletoPdfUrl and PlugBoletoPdfHomologacaoUrl.
class TServicosPlugBoleto {
public:
    QString Producao;

    QString IncluiServicoBoleto() const;
    QString ConsultaBoleto() const;
    QString DescartaServicoBoleto() const;
    QString SolicitandoPDF() const;
    QString ProtocoloPDF() const;
    // Answered at the homologation hosts whatever Producao holds.
    QString ConsultaRemessaAlteracao() const;
    QString ConsultaRemessaBaixa() const;
    QString GeraArquivoRemessa() const;
    QString GeraArquivoRemessaAlteracao() const;
    QString GeraArquivoRemessaBaixa() const;
    QString IncluiContaCorrente() const;
    QString AlteraContaCorrente() const;
    QString IncluiConvenioConta() const;
    QString AlteraConvenioConta() const;
    QString UploadArquivoRetornoRemessa() const;
    QString ConsultaArquivoRetornoRemessa() const;

private:
    QString api(bool producao) const;
    QString pdf(bool producao) const;
};

// The client of the API: JSON, and the software house's tax number and token and the beneficiary's
// tax number (the query's CNPJ, else the installation's default) on every request. The three values
// are the client's secrets: no transcript or error text shows them.
class ClientePlugBoleto : public net::Client {
public:
    QStringList segredos;
};
std::unique_ptr<ClientePlugBoleto> CriaHTTPPlugBoleto(const db::Dataset& titulos);
void DefineAmbientePlugBoleto(const db::Dataset& titulos, TServicosPlugBoleto& servicos);

// A call of the API at a whole address. The token travels only over https or to this machine: any
// other address is refused before anything is sent. HTTP errors are raised as net::Error.
struct RespostaPlugBoleto {
    int status = 0;
    QString texto;
    QByteArray corpo;
};
RespostaPlugBoleto ChamaPlugBoleto(
    ClientePlugBoleto& http, const QByteArray& metodo, const QString& endereco, const QByteArray& corpo = {});

tplugBoleto ConsultaSituacaoBoleto(
    ClientePlugBoleto& http, const TServicosPlugBoleto& servicos, const db::Dataset& titulos);
void GravaIntegracaoTitulo(const QString& id, double titulo, const QString& tipoRemessa);
QString BuscaTipoRemessa(double conta);
// Written through the financial package; a failure is ignored.
void GravaLogPlugBoleto(const QString& envio, const QString& retorno, const QString& mensagem,
    const QString& resultado, double titulo);

QString RetornaStatusInclusaoBoleto(const QString& resposta);
QString RetornaIdIntegracaoSucesso(const QString& resposta);
QString RetornaIdIntegracaoFalha(const QString& resposta);
QString RetornaErrosFalha(const QString& resposta);

void AdicionaLinhaLogBoleto(ui::RichEdit* painel, const QString& texto, ui::TColor cor);

// The slips of every row of the title query as a JSON array, each with its observation lines.
QString MontaJSONListaBoletos(db::Dataset& titulos, db::Dataset& cobranca);
// The observation text with the title's placeholders replaced, and its lines as the slip carries
// them: at most eight of 70 characters, each ending at a full stop followed by a blank or at the
// end of the text.
QString SubstituiMarcadoresObservacao(const QString& observacao, const db::Dataset& titulos);
QStringList LinhasObservacao(const QString& observacao);

// Stops the inclusion on a missing certificate column or an expired certificate; warns when the
// certificate expires within the warning days.
void VerificaCertificadoBoleto(const db::Dataset& titulos);

// The slip to store: the PDF's bytes go straight into the row.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

QString MontaJSONBoleto(const db::Dataset& titulos, const QStringList& ids);
QString RetornaProtocoloPDF(const QString& resposta);
void DescartaBoletoPlugBoleto(
    ClientePlugBoleto& http, const TServicosPlugBoleto& servicos, const QString& id);
void ExcluiTituloReceberBoleto(double titulo);
// Inserts the slip's row; `substitui` then deletes the title's older rows in the same transaction,
// so that a failed insert leaves the stored slip in place. A failure is raised.
void GravaTituloReceberBoleto(const TDadosBoleto& dados, bool substitui);

// Fetches and stores the PDF of every title of the query that has an id at the API ("E-DOC"
// replaces the title's stored slips, "TITULOS_RECEBER" adds one), discarding the slips the API
// reports as failed. Each title is logged; nothing is raised to the caller.
void ProcessaBoletosPlugBoleto(ui::Component* formulario, db::Dataset& titulos, const QString& origem,
    ui::RichEdit* painel, const QString& justificativa, const QString& tipoChamada);

// Includes at the API every title of the query that has no slip there yet. With a log panel the
// failures and successes are shown in it; without one the failures are raised as one error.
void IncluiBoletosPlugBoleto(
    ui::Component* formulario, db::Dataset& titulos, db::Dataset& cobranca, ui::RichEdit* painel);
