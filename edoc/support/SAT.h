#pragma once

// The CF-e client: a coupon's TX2 text built from the point-of-sale tables, sent to the local
// fiscal-device manager (the SAT's HTTP service), queried, cancelled and its extract printed; the
// outcome is recorded on the coupon row. Each TSAT has its own datasets and HTTP client, so two
// alive at once never share or free each other's.

#include <memory>

#include <QString>
#include <QStringList>

#include "edoc/support/EdocTipos.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Query.h"
#include "platform/net/Client.h"

namespace ui {
class Component;
}

// The manager knows no coupon for the id: callers re-sending a coupon send it again.
class TRegistroNaoEncontrado : public core::ModuleError {
public:
    using core::ModuleError::ModuleError;
};

// The datasets and HTTP client one TSAT works with, and the text helpers the manager forms share.
class TF_SAT {
public:
    db::Query Q_PDV_CUPOM { QString::fromLatin1(kDataBase) };
    db::Query Q_PARAMETRO_PDV { QString::fromLatin1(kDataBase) };
    db::Query Q_TagsSAT { QString::fromLatin1(kDataBase) };
    db::Query Q_TagsSatItem { QString::fromLatin1(kDataBase) };
    db::Query Q_TagsRecebCupom { QString::fromLatin1(kDataBase) };
    net::Client IdHTTP1;

    TF_SAT();

    // Appends one "COLUMN=value" line per column of the current row up to the column FIM; nulls are
    // skipped, values folded by ReplaceCaracteres and joined into one trimmed line.
    static void GerarTags(QStringList& arquivo, const db::Dataset& Q_Tags);
    // Accented letters folded to plain ones, "º" and "ª" to ".".
    static QString ReplaceCaracteres(const QString& valor);
};

namespace sat {

// The manager's body encoding (net::urlEncoded): the whole text percent-encoded from its UTF-8
// bytes, letters, digits and ! $ ' ( ) * - . @ _ kept, a blank as "+".
QByteArray CodificaCorpo(const QString& texto);

// The fields of a manager's reply, as the three calls read them.
struct RetornoEnvio {
    QString protocolo, chave, stat, descricao;
};
struct RetornoCancelamento {
    QString protocolo, stat, descricao;
};
struct RetornoConsulta {
    QString chave, stat, dataEmissao /* dd/mm/yyyy */, horaEmissao, numeroCupom, descricao;
};

// An upper-cased "EXCEPTION" anywhere is a failure: raises " " + the text after the second
// delimiter.
void VerificaFalha(const QString& retorno, const QString& delimitador);
// Each raises the delimiter message for a reply without the delimiter.
RetornoEnvio LeRetornoEnvio(const QString& retorno, const QString& delimitador);
RetornoCancelamento LeRetornoCancelamento(const QString& retorno, const QString& delimitador);
RetornoConsulta LeRetornoConsulta(const QString& retorno, const QString& delimitador);

// The login line of every request; each value percent-encoded so that none can end the line or
// start another cookie.
QString LinhaCookie(const QString& cnpj, const QString& grupo, const QString& usuario, const QString& senha);

} // namespace sat

class TSAT {
private:
    std::unique_ptr<TF_SAT> m_form;
    QString m_base; // the database of every statement
    QString FPortaSat;
    QString FIpSat;
    QString FSerie;
    double FSequencialPDV = 0;
    QString FIdCupom;
    QString FDelimitador;
    QString FDescricao;
    QString FChave;
    QString FNumeroCupom;
    QString FProtocolo;
    QString FStat;
    QString FNumeroCupomConsulta;
    QString FNomeImpressora;
    QString FFormaImpressao;
    QString FDataEmissao;
    QString FHoraEmissao;

public:
    // The coupon's settings and checks. tcDBE works on the point of sale's shared connection
    // (kConexaoPDV) when the host registered one, as the manager form's coupon statements do, so
    // that a cancellation's writes share that connection's transaction; else, and for tcBDE, on
    // the module's database.
    TSAT(double id_cupom, TTipoConexao tipoConexao);
    static constexpr auto kConexaoPDV = "Global_Library";
    // Only the point of sale's communication and print settings.
    explicit TSAT(double sequencialPDV);
    ~TSAT();
    TSAT(const TSAT&) = delete;
    TSAT& operator=(const TSAT&) = delete;

    const QString& descricao() const { return FDescricao; }
    const QString& chave() const { return FChave; }
    const QString& numeroCupom() const { return FNumeroCupom; }
    const QString& protocolo() const { return FProtocolo; }
    const QString& delimitador() const { return FDelimitador; }
    const QString& Stat() const { return FStat; }
    const QString& NomeImpressora() const { return FNomeImpressora; }
    const QString& Serie() const { return FSerie; }
    TF_SAT& F_SAT() { return *m_form; }

    // Builds, sends, queries and prints the coupon rCFe.id_NFCe; rCFe.NFCe receives the TX2 lines.
    // q_Parametros is the caller's NFC-e parameter row (FORMA_IMPRESSAO, NFCE_IMPRESSORA);
    // vExisteCST900 and mmFita are not used.
    TRetornoManager enviarCFESat(
        int vExisteCST900, TNFCe& rCFe, const db::Dataset& q_Parametros, ui::Component* mmFita = nullptr);
    QStringList GerarTX2Sat(int vExisteCST900, const TNFCe& rCFe, const db::Dataset& q_Parametros,
        ui::Component* mmFita = nullptr);
    // Asks the manager for the coupon and records its situation when it changed.
    TRetornoManager ConsultarCFeSAT();
    // Cancels by access key (the manager's request has no field for the justification) and marks
    // the coupon of that key cancelled on "07000".
    TRetornoManager CancelarCFESAT(const QString& Chave_Acesso, const QString& justificativa);
    // Print mode "E": the manager prints on its printer. Otherwise the extract's PDF, fetched only
    // from the configured manager, is saved in the user's private folder and printed here.
    QString ImprimirCFE(const QString& chaveAcesso);

private:
    QString base() const;
    void usaBase(const QString& base);
    std::unique_ptr<db::Query> comando(std::initializer_list<const char*> linhas,
        std::initializer_list<ParametroConsulta> parametros = {}) const;
    void configuraCliente();
    net::Response envia(const net::Request& pedido);
    void verificaComunicacao() const;
    void gravaTX2(const QString& texto);
    void atualizaCupom(const QString& situacao);
    void imprimePdf(const QString& chaveAcesso, const QString& endereco);
};
