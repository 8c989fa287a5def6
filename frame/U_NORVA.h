#pragma once

// Shared database routines of both modules. Each call creates its own query on kDataBase, runs
// it and frees it; nothing is kept between calls. Oracle NUMBER values travel as doubles and a
// database null as a null QVariant.

#include <initializer_list>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Param.h"
#include "platform/db/Query.h"

// Result of an electronic-document operation.
struct TRetornoManager {
    double id_documento = 0;
    QString recibo;
    QString protocolo;
    QString chaveAcesso;
    QString digitoChaveAcesso;
    QString formaEmissao;
    QString modeloDocumento;
    QString codigoRetorno;
    QString descricaoRetorno;
    QString situacao;
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao;
    QString dataCancelamento;
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;
    QString dataEncerramento;
    QString protocoloEncerramento;
    QString retorno_completo;
    bool EPEC = false;
    QStringList XML;
};

using TArrayRetornoSefaz = std::vector<TRetornoManager>;

struct TRetornoRecibo {
    QString nRec;
    QString cStat;
    QString xMotivo;
    QString cUF;
    QString dhRecbto;
    TArrayRetornoSefaz protNFe;
};

// The database every routine and form of the module runs on.
inline constexpr auto kDataBase = "Data_Base";

// A named parameter value for NovaQuery; its type follows the value (double Float, int Integer,
// QString String, QDate/QDateTime DateTime).
struct ParametroConsulta {
    const char* nome;
    QVariant valor;
};

// A query on the module's database with its SQL given line by line and its parameters bound: the
// one way the module's routines and forms make a query of their own.
std::unique_ptr<db::Query> NovaQuery(
    std::initializer_list<const char*> linhas = {}, std::initializer_list<ParametroConsulta> parametros = {});

// Lookups. Table, column and key column are fixed names from the code: anything that is not a plain
// Oracle identifier (optionally with one schema prefix) is refused before a statement is sent.
// The extra condition names its values as parameters, bound from `valoresCondicao`.
QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
    const QString& condicaoExtra, const QVariant& valorChave, const QVariantMap& valoresCondicao = {});
// One input-output parameter per column of the first row, named after the column, holding its
// value as text (empty for null); none when there is no row.
std::unique_ptr<db::Params> BuscaCamposRegistro(const QString& tabela, const QString& campo,
    const QString& campoChave, const QString& condicaoExtra, const QVariant& valorChave);
QVariant BuscaConfiguracao(const QString& campo);

// Session and company facts.
QString RetornaUsuario();
int RetornaCodigoUsuario();
QVariant RetornaEmpresaAtual();
QString RetornaNomeEmpresa(double codigoEmpresa);
QString RetornaRamoAtividade(double codigoEmpresa);
// The session company's logo; a null image when there is none or anything fails.
QImage RetornaLogotipoEmpresa();
QString RetornaNomeInstalacao();
QDateTime RetornaDataHoraServidor();

// Keys and selection lists.
double ProximoSequencial(const QString& sequencia);
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);

// Query text and audit.
db::Query* AbreQuery(std::unique_ptr<db::Query>& query, const QString& sql);
void SubstituiTextoSQL(db::Query& query, const QString& textoAntigo, const QString& textoNovo);
void AtivaBlocosSQL(db::Query& query, const QStringList& blocos, bool ativar);
void GravaLogAuditoria(QString& log, const QString& acao, const QString& form);
QString RetornaMensagemErro(const QString& mensagem);
bool PossuiPermissao(const QString& acao, const QString& form);
// Warns and stops the operation silently (ui::Abort) when the session's employee may not invoice a
// CT-e; a user without an employee record is refused too.
void VerificaPermissaoFaturarCTe();
int EntidadeAtiva(double idEntidade);
bool ExisteIntegracaoRecurso(const QString& nomeApi, const QString& nomeRecurso);

// Reads and consumes the host's hand-over rows of norva.norva_session: one "name=value" line per
// row, the "*BDE*" marker removed from the name.
void LeParametrosSessaoBDE(QString& parametros);

// The audit routine writes only once a list form has been created since the module was loaded.
void MarcaFormularioListaCriado();
bool FormularioListaCriado();
