#pragma once

// The NF-e of one or more notes, by the company's issuer: the registry keys for the NF-e web
// application (issuer 1), or the import text file of the issuing program with each note's text
// kept in the database (issuer 2). Created and shown by its caller, which releases it after.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace nfe_tipos {
struct TipoNota;
}

class TF_NFe : public ui::Form {
public:
    ui::Label lblBuscandoNFs { this, QStringLiteral("lblBuscandoNFs") };
    ui::Label lblMontandoNFe { this, QStringLiteral("lblMontandoNFe") };
    ui::Label lblGravandoNFe { this, QStringLiteral("lblGravandoNFe") };
    ui::ProgressBar GaugeProgressao { this, QStringLiteral("GaugeProgressao") };

    db::Query Q_NF;
    db::Query Q_NFItem;
    db::Query Q_NF_Referenciadas;
    db::Query Q_infCpl;
    db::Query Q_TotalNFP;
    db::Query Q_NPR;
    db::Query Q_Titulo;

    // The conference print: the NF-e registry rows of the notes under key 2, one group a page, with
    // each note's invoices and items.
    db::Query Q_Relatorio;
    db::Query Q_RelatorioItens;
    db::Query Q_RelatorioFatura;
    report::Report Relatorio { QStringLiteral("Relatorio") };
    report::Element* ppImage2 = nullptr;

    // A requested note: its key as text, then NOTA, SERIE and DESTINATARIO of the list statement.
    struct NotaSolicitada {
        QString chave;
        QString nota;
        QString serie;
        QString destinatario;
    };

    void RelatorioBeforePrint(report::Report& Sender);
    void ppGroupHeaderBand2BeforePrint(report::Band& Sender);
    void ppDetailBand2BeforePrint(report::Band& Sender);
    // Previews the conference print; true when it found a note.
    bool ImprimeConferencia();
    // The conference print laid out as the preview lays it out, without showing it.
    report::Document Conferencia();

    // The notes the header did not find, shown in the message grid; true once it was shown.
    std::function<void(const std::vector<QStringList>& linhas)> MostraNaoGeradas;
    // The conference print of the notes under key 2; true when it found a note.
    std::function<bool()> MostraConferencia;

    explicit TF_NFe(ui::Component* owner);
    ~TF_NFe() override;

    // Entries 0 to count-1 of `nronf` are the note keys; funcaoEmissor 1 is interactive; nfini is the
    // first test number of kind "F" (-1 none); tpnf the note kind. Throws on failure.
    void gerarNFe(std::vector<int>& nronf, int count, int funcaoEmissor, double nfini, const QString& tpnf);

private:
    struct Parametros {
        QString pastaDestino;
        int ambiente = 0;
        QString ip;
        QString porta;
        int tipoEmissor = 0;
        int imprimeConferencia = 0;
    };

    void iniciaProgresso(int count);
    void leParametros();
    void leNotasSolicitadas(const std::vector<int>& nronf, int count, const nfe_tipos::TipoNota& tipo);
    void preparaConjuntos(const nfe_tipos::TipoNota& tipo);
    void reabreCabecalho();
    void montaNotas(const nfe_tipos::TipoNota& tipo, double nfini);
    void abreItens();
    QString complementoNota(const nfe_tipos::TipoNota& tipo);
    QString complementoReferencias(const nfe_tipos::TipoNota& tipo, const QString& complemento);
    void abreTitulos(qint64 numero);
    void gravaTextoNota(const nfe_tipos::TipoNota& tipo, const QString& chave, const QString& bloco);
    void gravaArquivo();
    void mostraNaoGeradas();
    void ofereceTransmissao();
    // A label shown in bold while its stage runs; the screen is repainted without user input, so
    // that no second generation starts from the list meanwhile.
    void destacaEtapa(ui::Label& etapa, bool destaque);
    void repinta();
    void montaRelatorio();
    void montaCabecalhoPagina();
    void montaGrupo();
    void montaItens();

    report::PipelineRegistry m_pipelines;

    Parametros m_parametros;
    std::vector<NotaSolicitada> m_solicitadas;
    QStringList m_processadas;
    qint64 m_menorNumero = 999999999;
    qint64 m_maiorNumero = 0;
    QString m_corpo;
    QString m_textoCarga;
};

// The web application's address, or an empty URL when the host or port is not fit for one.
QUrl enderecoAplicacaoNFe(const QString& ip, const QString& porta);
// The file name's part from a text: \ / : * ? " < > | removed.
QString semCaracteresProibidos(const QString& texto);
