/*
 * Replays the supplier-document queue in memory, so that the list form can be driven by tests
 * without a database or a fiscal service. Statements are matched by regular expression to handlers
 * that read and write scripted tables, maps and counters, so what one statement stores is seen by
 * the next. The XML builders and the key builder share one supplier, which lets a document, its
 * queue row and its stored XML be tied together by access key. A test normally fills the server,
 * opens the form through the fixture, then reads the grid or log or ticks rows; those last helpers
 * need the form to exist. On teardown the form goes first, and then the host is checked for
 * leftovers.
 */
#pragma once

// The queue tables of the supplier-document queue beside the invoices, answered as the server would,
// and the list form shown on its queue page over them with the scripted fiscal components.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Replies.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/FilaDocumentosFornecedor.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;
using namespace fila_documentos;
using fiscal::replies::accessKey;
using fiscal::replies::KeyParts;

// The same digits stand as literals in the CNPJ setting and in the handler that looks up a company
// by CGC, so all three have to change together or the branch no longer resolves to company 3.
const QString kCnpjFilial = QStringLiteral("11222333000343"); // company 3
const QString kCnpjFornecedor = QStringLiteral("12345678000190");

// Equal number and model give an equal key, so a test can call this again instead of keeping the
// key. The number also feeds the code part: 12 gives 10000012, so two documents differ in both
// parts. State code 43 is the one the estados map turns into RS.
inline QString chave(qint64 numero, const QString& modelo = QStringLiteral("55"))
{
    KeyParts p;
    p.ufCode = QStringLiteral("43");
    p.cnpj = kCnpjFornecedor;
    p.model = modelo;
    p.number = numero;
    p.code = 10000000 + numero;
    return accessKey(p);
}

// A supplier's authorised NF-e as its file holds it; the protocol may name another key.
inline QString nfe(
    const QString& chaveId, const QString& destinatario = kCnpjFilial, QString chaveProtocolo = {})
{
    // The test is for null, not empty: leaving the argument out copies the Id's key into the
    // protocol, while an empty but non-null string stays and produces an empty chNFe.
    if (chaveProtocolo.isNull())
        chaveProtocolo = chaveId;
    // The markers are numbered by argument, not by place in the text: %3 (the issuer) comes before
    // %2 (the protocol's key). The multi-argument arg() replaces them in one pass, so a percent
    // sign inside a value is not taken for a marker.
    return QStringLiteral(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" "
        "versao=\"4.00\"><ide><serie>1</serie><nNF>4711</nNF><dhEmi>2024-05-09T14:30:00-03:00</dhEmi></ide>"
        "<emit><CNPJ>%3</CNPJ><xNome>Fazenda Boa Vista Ltda</xNome></emit><dest><CNPJ>%4</CNPJ></dest>"
        "<total><ICMSTot><vNF>82500.50</vNF></ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\">"
        "<infProt><chNFe>%2</chNFe><cStat>100</cStat></infProt></protNFe></nfeProc>")
        .arg(chaveId, chaveProtocolo, kCnpjFornecedor, destinatario);
}

// A transport document with its parties; toma < 0 leaves toma3 out.
inline QString cte(const QString& chaveCte, int toma, const QString& remetente, const QString& destinatario)
{
    // The value goes in as given, so toma 0 still writes a toma3 element. A negative value gives
    // an empty string, and %2 then vanishes from the ide block.
    const QString toma3 = toma < 0 ? QString() : QStringLiteral("<toma3><toma>%1</toma></toma3>").arg(toma);
    return QStringLiteral(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><CTe><infCte Id=\"CTe%1\" "
        "versao=\"3.00\"><ide><serie>2</serie><nCT>880</nCT><dhEmi>2024-05-08T08:00:00-03:00</dhEmi>%2</ide>"
        "<emit><CNPJ>%3</CNPJ><xNome>Transportes Rio Grande</xNome></emit><rem><CNPJ>%4</CNPJ></rem>"
        "<dest><CNPJ>%5</CNPJ></dest><vPrest><vTPrest>1200.00</vTPrest></vPrest></infCte></CTe>"
        "<protCTe><infProt><chCTe>%1</chCTe></infProt></protCTe></cteProc>")
        .arg(chaveCte, toma3, kCnpjFornecedor, remetente, destinatario);
}

inline QString resumo(const QString& chaveNfe)
{
    // Carries just the key and the situation, with no issuer, total or protocol, so it stands for
    // a document whose full XML has not arrived.
    return QStringLiteral(
        "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>%1</chNFe>"
        "<cSitNFe>1</cSitNFe></resNFe>")
        .arg(chaveNfe);
}

// The description the queue query gives a manifest event.
inline QString descricaoEvento(const QString& evento)
{
    // The accented texts are narrow literals that QString decodes as UTF-8, so the source has to
    // be saved in that encoding. A code outside the map gives a null string.
    static const QMap<QString, QString> descricoes { { "1", "Confirmação da Operação" },
        { "2", "Ciência da Operação" }, { "3", "Desconhecimento" }, { "4", "Operação não Realizada" },
        { "X", "Desacordo" } };
    return descricoes.value(evento);
}

// Rows are filled by column name, so the grouping by type here has no effect on the handlers. A
// column that a statement newly binds or selects has to be added to the group of its type.
inline std::vector<db::Column> colunasFila()
{
    std::vector<db::Column> c;
    for (const char* n :
        { "ID_MDECONSULTARETORNO", "CODIGO_EMPRESA", "NSU", "VALOR_TOTAL", "IGNORAR_IMPORTACAO" })
        c.push_back({ n, FieldType::Float });
    for (const char* n : { "CHAVE", "HANDLE", "TIPO_CONSULTA", "SERIE", "NNF", "SITUACAO_NFE",
             "CNPJ_EMITENTE", "NOME_EMITENTE", "CIENCIAOPERACAO_CONFIRMADA", "XML_DOWNLOAD", "XML_EXPORTADO",
             "ARQUIVO_XML_INVALIDO", "CHAVE_IMPORTADAMANUAL", "WEBSERVICE_RETORNO", "ORIGEM_XML" })
        c.push_back({ n, FieldType::String, 255 });
    for (const char* n : { "DHEMI", "DATA_HORA_CRIACAO" })
        c.push_back({ n, FieldType::DateTime });
    return c;
}

// The queue tables beside the invoices, answered as the server would.
class ServidorFila : public ServidorNotaEntrada {
public:
    // The last manifest event of a key.
    QMap<QString, QString> eventos;
    // The first read gives 500, the next 501; the counter moves on after the value is taken.
    double proximaFila = 500;
    // Shared by the sequence handler and by XML inserts that bind no ID_XMLNFE, so ids from the
    // two routes do not collide.
    double proximoXml = 900;
    // Sequence reads that still succeed; negative: all of them.
    int sequenciasAteFalha = -1;
    // The company's electronic-document settings, by column.
    QVariantMap parametrosEDoc { { "XML_USUARIO", QStringLiteral("edoc") },
        { "XML_HOST", QStringLiteral("edoc.local") }, { "XML_PORTA", QStringLiteral("8080") },
        { "XML_GRUPO", QStringLiteral("FRIGO") }, { "XML_SENHA", QStringLiteral("s3nha") },
        { "EDOC_DELIMITADOR", QStringLiteral("|") }, { "CNPJ", QStringLiteral("11222333000343") },
        { "FUSO_HORARIO", QStringLiteral("-03:00") }, { "UF", QStringLiteral("RS") } };
    // The server's clock in UTC.
    QString utcServidor = QStringLiteral("2024-05-10T12:10:00");
    // A state that is not listed here gives an answer without rows, which is how a test plays a
    // missing time zone.
    QMap<QString, QString> fusos { { "RS", "-03:00" }, { "SP", "-03:00" }, { "MT", "-04:00" } };
    // Unlike the time zones, an unlisted code still gives one row, with a null UF in it.
    QMap<QString, QString> estados { { "43", "RS" }, { "35", "SP" }, { "51", "MT" } };
    // Suppliers by their entity's CNPJ.
    QMap<QString, double> fornecedores;
    // The selection list's texts under key 25, and the company's DANFE template.
    QStringList clausula25;
    // While unset, the settings answer still has its row for company 3, with a null ARQUIVO_RTM.
    QVariant arquivoRtm;

    // The tables start empty and the handlers are registered last. The handlers hold this object's
    // pointer and read its members when a statement arrives, so a test can change a map, a counter
    // or a setting at any time after construction.
    ServidorFila()
        : ServidorNotaEntrada(QString::fromLatin1(kDataBase))
    {
        server.addTable({ QStringLiteral("MDE_CONSULTARETORNO"), colunasFila(), {} });
        server.addTable({ QStringLiteral("HISTORICO_MANIFESTO"),
            { { "CHAVE_ACESSO", FieldType::String, 44 }, { "EVENTO", FieldType::String, 2 },
                { "JUSTIFICATIVA", FieldType::String }, { "WEBSERVICE_RETORNO", FieldType::String } },
            {} });
        server.addTable({ QStringLiteral("MDE_XMLNFE"),
            { { "ID_XMLNFE", FieldType::Float }, { "CHAVE", FieldType::String, 44 },
                { "ID_MDECONSULTARETORNO", FieldType::Float }, { "TIPO_CONSULTA", FieldType::String, 3 },
                { "ARQUIVO_XML", FieldType::String } },
            {} });
        regras();
    }

    // These hand out references to the live tables, so rows a test adds or changes through them
    // are what the statement handlers work on next.
    db::scripted::Table& fila() { return server.table(QStringLiteral("MDE_CONSULTARETORNO")); }
    db::scripted::Table& historico() { return server.table(QStringLiteral("HISTORICO_MANIFESTO")); }
    db::scripted::Table& xmls() { return server.table(QStringLiteral("MDE_XMLNFE")); }

    // A queue row downloaded automatically, without its XML unless told.
    void anuncia(double id, const QString& chaveDoc, const QString& especie, QVariantMap outros = {})
    {
        // The values follow from the id: 7 gives NSU 4707, number "7" and a total of 700. Only the
        // queue table is written, so a stored XML has to be put into xmls() separately, even when
        // the row says XML_DOWNLOAD is "S".
        QVariantMap v { { "ID_MDECONSULTARETORNO", id }, { "CODIGO_EMPRESA", 3.0 }, { "NSU", 4700 + id },
            { "CHAVE", chaveDoc }, { "TIPO_CONSULTA", especie }, { "SERIE", QStringLiteral("1") },
            { "NNF", QString::number(int(id)) }, { "SITUACAO_NFE", QStringLiteral("AUTORIZADA") },
            { "VALOR_TOTAL", 100.0 * id }, { "DHEMI", QDateTime(QDate(2024, 5, 9), QTime(10, 0)) },
            { "CIENCIAOPERACAO_CONFIRMADA", QStringLiteral("N") }, { "XML_DOWNLOAD", QStringLiteral("N") },
            { "ORIGEM_XML", QStringLiteral("A") } };
        // Overrides replace defaults because they are inserted later under the same key. The map
        // is case-sensitive, so a column has to be spelled in capitals to replace its default.
        for (auto i = outros.cbegin(); i != outros.cend(); ++i)
            v.insert(i.key(), i.value());
        fila().insert(v);
    }

    QVariant campo(const QString& chaveDoc, const char* coluna)
    {
        // A missing row gives the marker text instead of a null, so a test can tell it from a row
        // whose column is empty. With duplicate keys only the first row found is read.
        const std::vector<int> r = fila().find(QStringLiteral("CHAVE"), chaveDoc);
        return r.empty() ? QVariant(QStringLiteral("<sem linha>"))
                         : fila().value(r[0], QString::fromLatin1(coluna));
    }
    QString xmlDe(const QString& chaveDoc)
    {
        // Works like campo: no row gives the marker, while a row with a null text gives an empty
        // string.
        const std::vector<int> r = xmls().find(QStringLiteral("CHAVE"), chaveDoc);
        return r.empty() ? QStringLiteral("<sem xml>")
                         : xmls().value(r[0], QStringLiteral("ARQUIVO_XML")).toString();
    }

private:
    static QString texto(const QVariant& v) { return v.toString(); }

    void regras()
    {
        regrasManifesto();
        server.addHandler(QStringLiteral("FROM NORVA_FIS.MDE_CONSULTARETORNO MDE JOIN NORVA_FIS.EMPRESA"),
            [this](Call& call) { return consultaFila(call); });
        // Group 1 of the pattern is the sequence name, which decides the counter to use.
        server.addHandler(
            QStringLiteral("^SELECT (norva_fis\\.sq_\\w+)\\.nextval ID FROM DUAL"), [this](Call& call) {
                // Zero is not counted down further, so once the limit is reached all later reads
                // fail too. With 2, two reads succeed and the third gives the error; with -1
                // neither branch applies and reads go on.
                if (sequenciasAteFalha == 0)
                    return Answer::failure(QStringLiteral("ORA-02289: sequence does not exist"));
                if (sequenciasAteFalha > 0)
                    --sequenciasAteFalha;
                // This flag hides the method of the same name inside the lambda. The comparison is
                // in lower case, and a name with any other ending draws from the XML counter.
                const bool fila = call.match().captured(1).endsWith(QLatin1String("mdeconsultaretorno"));
                return Answer::result(
                    { { "ID", FieldType::Float } }, { { fila ? proximaFila++ : proximoXml++ } });
            });
        // An invoice already entered under the key is found through the invoice table of the base
        // server, the same one that consultaFila checks before it lists a row.
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :CHAVE_ACESSO"),
            [this](Call& call) {
                return notas().select(QStringLiteral("CHAVE_ACESSO_NFE"),
                    call.value(QStringLiteral("CHAVE_ACESSO")),
                    { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA") });
            });
        server.addHandler(
            QStringLiteral("MIN\\(CODIGO_EMPRESA\\) CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA"), [](Call& call) {
                const QString cgc = call.value(QStringLiteral("CGC")).toString();
                std::vector<Row> linhas;
                // Any CNPJ but the branch's gives no row at all, rather than a row with a null
                // company.
                if (cgc == QLatin1String("11222333000343"))
                    linhas.push_back({ 3.0 });
                return Answer::result({ { "CODIGO_EMPRESA", FieldType::Float } }, linhas);
            });
        server.addHandler(
            QStringLiteral(
                "^SELECT /\\*PRG #1753\\*/ ID_MDECONSULTARETORNO FROM NORVA_FIS.MDE_CONSULTARETORNO"),
            [this](Call& call) {
                return fila().select(QStringLiteral("CHAVE"), call.value(QStringLiteral("CHAVE")),
                    { QStringLiteral("ID_MDECONSULTARETORNO") });
            });
        // The optional group lets one handler serve both forms of the query; the TEM_ARQUIVO
        // column is returned in either case. A text of blanks only counts as no file and gives
        // "N".
        server.addHandler(
            QStringLiteral(
                "^SELECT /\\*PRG #1753\\*/ ID_XMLNFE(, CASE .* TEM_ARQUIVO)? FROM NORVA_FIS.MDE_XMLNFE"),
            [this](Call& call) {
                std::vector<Row> linhas;
                for (int r : xmls().find(QStringLiteral("CHAVE"), call.value(QStringLiteral("CHAVE"))))
                    linhas.push_back({ xmls().value(r, QStringLiteral("ID_XMLNFE")),
                        xmls().value(r, QStringLiteral("ARQUIVO_XML")).toString().trimmed().isEmpty()
                            ? QStringLiteral("N")
                            : QStringLiteral("S") });
                return Answer::result(
                    { { "ID_XMLNFE", FieldType::Float }, { "TEM_ARQUIVO", FieldType::String, 1 } }, linhas);
            });
        server.addHandler(QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_FIS.MDE_CONSULTARETORNO"),
            [this](Call& call) {
                QVariantMap v;
                // The stored row is built from the bound parameters, whose names must equal the
                // column names apart from case. A value written as a literal in the statement does
                // not reach the table.
                for (const db::BoundParam& p : call.params())
                    v.insert(p.name.toUpper(), p.value);
                // Set after the loop, so the scripted clock wins over a bound creation date.
                v.insert(QStringLiteral("DATA_HORA_CRIACAO"), agora);
                fila().insert(v);
                return Answer::affected(1);
            });
        server.addHandler(
            QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_FIS.MDE_XMLNFE"), [this](Call& call) {
                QVariantMap v;
                for (const db::BoundParam& p : call.params())
                    v.insert(p.name.toUpper(), p.value);
                // A statement that binds no id takes the next one from the counter; a bound id is
                // kept as given.
                if (!v.contains(QStringLiteral("ID_XMLNFE")))
                    v.insert(QStringLiteral("ID_XMLNFE"), proximoXml++);
                xmls().insert(v);
                return Answer::affected(1);
            });
        // Group 2 is the SET list that atualizaFila takes apart. Group 1 is only the optional
        // program mark, so adding a group before it would shift the number used there.
        server.addHandler(
            QStringLiteral("^UPDATE (/\\*PRG #1753\\*/ )?NORVA_FIS.MDE_CONSULTARETORNO SET (.*) WHERE"),
            [this](Call& call) { return atualizaFila(call); });
        server.addHandler(
            QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_FIS.MDE_XMLNFE WHERE ID_XMLNFE"),
            [this](Call& call) {
                // The number of rows removed is reported as affected, so deleting an unknown id
                // reports zero.
                return Answer::affected(
                    xmls().remove(QStringLiteral("ID_XMLNFE"), call.value(QStringLiteral("ID_XMLNFE"))));
            });
        // Told apart from the electronic-document settings query by the last alias alone, ES here
        // and UF there. The row is fixed, so changes to parametrosEDoc do not show in it.
        server.addResult(
            QStringLiteral("FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES"),
            { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
            { { QStringLiteral("RS"), kCnpjFilial, QStringLiteral("/srv/cert.pfx"), QStringLiteral("c3rt"),
                QStringLiteral("N"), QVariant() } });
        server.addHandler(
            QStringLiteral("^SELECT codigo_orgao_sefaz FROM norva_mat.estado WHERE uf = :1"), [](Call& call) {
                // Parameter :1 is at index 0. A state other than RS still gives one row, with a
                // null code in it.
                return Answer::result({ { "CODIGO_ORGAO_SEFAZ", FieldType::String } },
                    { { call.param(0).value.toString() == QLatin1String("RS") ? QStringLiteral("43")
                                                                              : QString() } });
            });
    }

    // The manifestation's and the import's statements.
    void regrasManifesto()
    {
        server.addHandler(
            QStringLiteral("FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO UF"),
            [this](Call&) {
                std::vector<db::Column> colunas;
                Row linha;
                // Columns and values are built in one pass so they stay paired, in the map's key
                // order. Removing an entry from parametrosEDoc removes the column itself, while
                // setting a null value keeps the column with no content.
                for (auto i = parametrosEDoc.cbegin(); i != parametrosEDoc.cend(); ++i) {
                    colunas.push_back({ i.key(), FieldType::String, 60 });
                    linha.push_back(i.value());
                }
                return Answer::result(colunas, { linha });
            });
        // Text of 19 characters without an offset. The default 12:10 in UTC is 09:10 at -03:00 and
        // 08:10 at -04:00.
        server.addHandler(QStringLiteral("sys_extract_utc\\(systimestamp\\)"), [this](Call&) {
            return Answer::result({ { "DATA_HORA_EVENTO", FieldType::String, 19 } }, { { utcServidor } });
        });
        server.addHandler(
            QStringLiteral("^SELECT FUSO_HORARIO FROM NORVA_MAT.ESTADO WHERE UF = :pUF"), [this](Call& call) {
                std::vector<Row> linhas;
                const QString uf = call.value(QStringLiteral("pUF")).toString();
                if (fusos.contains(uf))
                    linhas.push_back({ fusos.value(uf) });
                return Answer::result({ { "FUSO_HORARIO", FieldType::String, 6 } }, linhas);
            });
        server.addHandler(QStringLiteral("^SELECT uf FROM norva_mat.estado WHERE codigo_orgao_sefaz = :1"),
            [this](Call& call) {
                return Answer::result({ { "UF", FieldType::String, 2 } },
                    { { estados.value(call.param(0).value.toString()) } });
            });
        server.addHandler(
            QStringLiteral("^BEGIN INSERT /\\*PRG #1753\\*/ INTO norva_nfe.historico_manifesto"),
            [this](Call& call) {
                const QString chaveDoc = call.value(QStringLiteral("pv_chave")).toString();
                const QString evento = call.value(QStringLiteral("pv_manifesto_tipo")).toString();
                // The history gains a row per call, while eventos keeps only the latest code:
                // event 2 followed by event 1 leaves two rows here and "1" there. The queue query
                // reads eventos, so a row put straight into historico() does not change what the
                // grid shows.
                historico().insert(QVariantMap { { "CHAVE_ACESSO", chaveDoc }, { "EVENTO", evento },
                    { "JUSTIFICATIVA", call.value(QStringLiteral("pv_justificativa")) },
                    { "WEBSERVICE_RETORNO", call.value(QStringLiteral("vv_webservice_retorno")) } });
                eventos[chaveDoc] = evento;
                return Answer::affected(1);
            });
        server.addHandler(
            QStringLiteral(
                "^SELECT /\\*PRG #1753\\*/ ARQUIVO_XML FROM NORVA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE"),
            [this](Call& call) {
                return xmls().select(QStringLiteral("CHAVE"), call.value(QStringLiteral("CHAVE")),
                    { QStringLiteral("ARQUIVO_XML") });
            });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ \\* FROM NORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA"),
            [this](Call& call) {
                // The lookup is by access key alone; the company named in the statement's
                // condition is not compared.
                return notas().select(QStringLiteral("CHAVE_ACESSO_NFE"),
                    call.value(QStringLiteral("CHAVE_ACESSO")),
                    { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("NOTA_ENTRADA"),
                        QStringLiteral("DATA_ENTRADA") });
            });
        server.addHandler(
            QStringLiteral("^DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"), [this](Call& call) {
                // The selection works in three steps: this delete empties the list, the inserts
                // below fill it, and the XML query then filters by it. Other keys of the table are
                // acknowledged but not kept. The count reported is zero even when texts were
                // cleared.
                if (call.value(QStringLiteral("Chave")).toInt() == 25)
                    clausula25.clear();
                return Answer::affected(0);
            });
        server.addHandler(
            QStringLiteral("^INSERT INTO NORVA.CLAUSULA_IN \\( CHAVE , CARACTER \\)"), [this](Call& call) {
                if (call.value(QStringLiteral("CHAVE")).toInt() == 25)
                    clausula25 << call.value(QStringLiteral("DADOS")).toString();
                return Answer::affected(1);
            });
        server.addHandler(
            QStringLiteral("ARQUIVO_XML, CHAVE, TIPO_CONSULTA FROM NORVA_FIS.MDE_XMLNFE WHERE CHAVE IN"),
            [this](Call&) {
                std::vector<Row> linhas;
                // Rows come in the order of the XML table, not in the order of selection. With an
                // empty selection nothing matches, and a selected key without a stored XML is
                // simply absent.
                for (int r = 0; r < xmls().rowCount(); ++r)
                    if (clausula25.contains(xmls().value(r, QStringLiteral("CHAVE")).toString()))
                        linhas.push_back({ xmls().value(r, QStringLiteral("ARQUIVO_XML")),
                            xmls().value(r, QStringLiteral("CHAVE")),
                            xmls().value(r, QStringLiteral("TIPO_CONSULTA")) });
                return Answer::result(
                    { { "ARQUIVO_XML", FieldType::String }, { "CHAVE", FieldType::String, 44 },
                        { "TIPO_CONSULTA", FieldType::String, 3 } },
                    linhas);
            });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ CODIGO_EMPRESA, ARQUIVO_RTM FROM NORVA_NFE.PARAMETROS"),
            [this](Call&) {
                return Answer::result(
                    { { "CODIGO_EMPRESA", FieldType::Float }, { "ARQUIVO_RTM", FieldType::String } },
                    { { 3.0, arquivoRtm } });
            });
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT.FORNECEDOR F, NORVA_VEN.ENTIDADE E"), [this](Call& call) {
                std::vector<Row> linhas;
                const QString cnpj = call.value(QStringLiteral("CPF_CNPJ")).toString();
                // The map decides only whether a supplier exists and its code; the name and the
                // state are the same for all of them.
                if (fornecedores.contains(cnpj))
                    linhas.push_back({ fornecedores.value(cnpj), QStringLiteral("Fazenda Boa Vista Ltda"),
                        QStringLiteral("RS") });
                return Answer::result(
                    { { "CODIGO_FORNECEDOR", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 },
                        { "UF", FieldType::String, 2 } },
                    linhas);
            });
    }

    // SET COLUMN = 'TEXT' | number | :PARAM, ... WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO
    Answer atualizaFila(Call& call)
    {
        QVariantMap mudancas;
        // Group 1 is the column, 2 the whole value, 3 quoted text, 4 digits and 5 a parameter
        // name. From "XML_DOWNLOAD = 'S', IGNORAR_IMPORTACAO = 1, HANDLE = :HANDLE" come the text
        // S, the number 1 and the bound value. An assignment in another form, such as NULL or a
        // function call, matches nothing, so that column keeps its value.
        static const QRegularExpression par(QStringLiteral("(\\w+) = ('([^']*)'|(\\d+)|:(\\w+))"));
        for (const QRegularExpressionMatch& m : par.globalMatch(call.match().captured(2))) {
            QVariant valor = m.captured(3);
            // A group that took no part in the match captures an empty string, so the first
            // non-empty one tells which form was used. Digits become a double to suit the Float
            // columns.
            if (!m.captured(4).isEmpty())
                valor = m.captured(4).toDouble();
            else if (!m.captured(5).isEmpty())
                valor = call.value(m.captured(5));
            else if (m.captured(2).startsWith(u'\''))
                valor = m.captured(3);
            mudancas.insert(m.captured(1).toUpper(), valor);
        }
        // The row is chosen by the bound id alone, whatever else the condition says. The affected
        // count is the number of rows changed.
        return Answer::affected(fila().update(QStringLiteral("ID_MDECONSULTARETORNO"),
            call.value(QStringLiteral("ID_MDECONSULTARETORNO")), mudancas));
    }

    // Plays the queue page's query: rows of the company with the wanted ignore flag and no invoice
    // entered yet, newest id first. The manifest columns are joined in from eventos by key.
    Answer consultaFila(Call& call)
    {
        // The rows below are filled by position, so this list and the push_back must keep the same
        // order and the same 25 entries.
        const std::vector<db::Column> colunas { { "CHECK", FieldType::Float },
            { "ID_MDECONSULTARETORNO", FieldType::Float }, { "CHAVE", FieldType::String, 44 },
            { "SITUACAO", FieldType::String, 20 }, { "SERIE", FieldType::String, 3 },
            { "NNF", FieldType::String, 9 }, { "CNPJ", FieldType::String, 14 },
            { "NOMEEMITENTE", FieldType::String, 60 }, { "VALORTOTAL", FieldType::Float },
            { "DTEMISSAO", FieldType::DateTime }, { "HANDLE", FieldType::String, 10 },
            { "ESPECIE", FieldType::String, 3 }, { "XML", FieldType::String, 3 },
            { "CADASTRADO", FieldType::String, 3 }, { "ARQUIVO_XML_INVALIDO", FieldType::String, 1 },
            { "CIENCIAOPERACAO_CONFIRMADA", FieldType::String, 1 },
            { "IGNORAR_IMPORTACAO", FieldType::Float }, { "NSU", FieldType::Float },
            { "NSU_COMPLETO", FieldType::String, 15 }, { "CODIGO_EMPRESA", FieldType::Float },
            { "ORIGEM_XML", FieldType::String, 1 }, { "EVENTO", FieldType::String, 2 },
            { "MDEDESCRICAO", FieldType::String, 40 }, { "MDE", FieldType::String, 20 },
            { "MULTICTE", FieldType::String, 3 } };
        // An unknown CNPJ becomes company -1, which matches none of the rows announced for company
        // 3, so the grid comes up empty.
        const double empresa = call.value(QStringLiteral("CNPJ")).toString() == kCnpjFilial ? 3 : -1;
        const double ignorados = call.value(QStringLiteral("IGNORAR_IMPORTACAO")).toDouble();
        std::vector<Row> linhas;
        for (int r = fila().rowCount() - 1; r >= 0; --r) {
            const auto v = [&](const char* c) { return fila().value(r, QString::fromLatin1(c)); };
            const QString chaveDoc = texto(v("CHAVE"));
            // An unset ignore flag converts to 0, so plain announced rows appear when 0 is asked
            // for. Entering an invoice with the same key takes the row off the list, which is why
            // CADASTRADO can be a constant "Não" below.
            if (v("CODIGO_EMPRESA").toDouble() != empresa || v("IGNORAR_IMPORTACAO").toDouble() != ignorados
                || !notas().find(QStringLiteral("CHAVE_ACESSO_NFE"), chaveDoc).empty())
                continue;
            // No event gives "Não" with null event columns. Event 1 gives "Sim/Confirmado", and
            // the others, such as 2, give a plain "Sim" with their own description.
            const QString evento = eventos.value(chaveDoc);
            const QString mde = evento.isEmpty()
                ? QStringLiteral("Não")
                : (evento == QLatin1String("1") ? QStringLiteral("Sim/Confirmado") : QStringLiteral("Sim"));
            // The leading 0.0 is the unticked mark. NSU_COMPLETO is the NSU padded to 15 digits,
            // so 4707 becomes 000000000004707.
            linhas.push_back({ 0.0, v("ID_MDECONSULTARETORNO"), chaveDoc, v("SITUACAO_NFE"), v("SERIE"),
                v("NNF"), v("CNPJ_EMITENTE"), v("NOME_EMITENTE"), v("VALOR_TOTAL"), v("DHEMI"), v("HANDLE"),
                v("TIPO_CONSULTA"),
                texto(v("XML_DOWNLOAD")) == QLatin1String("S") ? QStringLiteral("Sim")
                                                               : QStringLiteral("Não"),
                QStringLiteral("Não"), v("ARQUIVO_XML_INVALIDO"), v("CIENCIAOPERACAO_CONFIRMADA"),
                v("IGNORAR_IMPORTACAO").toDouble(), v("NSU"),
                QString::number(v("NSU").toLongLong()).rightJustified(15, u'0'), v("CODIGO_EMPRESA"),
                v("ORIGEM_XML"), evento.isEmpty() ? QVariant() : QVariant(evento),
                evento.isEmpty() ? QVariant() : QVariant(descricaoEvento(evento)), mde,
                QStringLiteral("Não") });
        }
        // Index 1 is ID_MDECONSULTARETORNO, so it has to follow if the columns are reordered. Ids
        // 7 and 9 come out as 9, then 7; tests that address rows by index rely on this order.
        std::sort(linhas.begin(), linhas.end(),
            [](const Row& a, const Row& b) { return a[1].toDouble() > b[1].toDouble(); });
        return Answer::result(colunas, linhas);
    }
};

// Holds the server, the scripted host and fiscal components, a temporary folder and the form. A
// test fills db, calls fila() to build the form, then acts on it. Note that fila() here returns
// the form, while db.fila() returns the queue table.
class FilaDocumentos : public ::testing::Test {
protected:
    FilaDocumentos()
    {
        // A failure reported by the host is recorded without stopping the test, so later checks
        // still run.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        fiscalServer.state.xmlOutputFolder = pasta.path();
        // The components take the company's issuer only with their settings files in place.
        for (const char* ini : { "nfeConfig.ini", "cteConfig.ini" })
            sys::writeTextFile(pasta.filePath(QString::fromLatin1(ini)), QStringLiteral("[Geral]\n"));
    }

    ~FilaDocumentos() override
    {
        // The form is closed by hand while the database, the host and the components are still
        // alive, and before the check below, so anything its closing leaves in the host is counted
        // too.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // The list shown with its queue page open on company 3.
    TF_Nota_Entrada_Novo& fila()
    {
        // The global is set before Show, so code run by showing the form already finds this one
        // there. On a second call the earlier form is destroyed here, and emplace drops the
        // earlier holder before making the new one.
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        global.emplace(F_Nota_Entrada_Novo, lista.get());
        lista->Show();
        ui::person::choose(lista->pgPrincipal, lista->tsImportacaoXML);
        return *lista;
    }

    // Texts come from the top row down, as the grid displays them. The form must have been opened
    // with fila(), because lista is null until then.
    QStringList coluna(const ui::GridDBColumn& c) const
    {
        QStringList textos;
        const ui::GridDBTableView& v = lista->ImportacaoXML.view_ImportacaoXml;
        // The keys as stored: the grid shows them masked.
        const bool chave = c.FieldName().compare(QLatin1String("chave"), Qt::CaseInsensitive) == 0;
        for (int i = 0; i < v.RowCount(); ++i)
            textos << (chave ? v.Value(i, &c).toString() : v.DisplayText(i, &c));
        return textos;
    }

    // The log panel's lines, each with its colour.
    QList<std::pair<QString, ui::TColor>> log() const
    {
        QList<std::pair<QString, ui::TColor>> linhas;
        const ui::RichEdit& r = lista->ImportacaoXML.redtResultado;
        for (int i = 0; i < r.LineCount(); ++i)
            linhas.append({ r.Line(i), r.LineColor(i) });
        return linhas;
    }

    // The file shares the temporary folder with the two component settings files, so their names
    // should not be reused. It is deleted with the fixture.
    QString arquivo(const QString& nome, const QString& texto) const
    {
        const QString caminho = pasta.filePath(nome);
        sys::writeTextFile(caminho, texto);
        return caminho;
    }

    // A person ticks the mark of a row of the grid.
    void marca(int linha)
    {
        auto& p = lista->Fila;
        ui::GridDBTableView& v = lista->ImportacaoXML.view_ImportacaoXml;
        // The key press goes to the focused cell, so both row and mark column have to be set
        // first. The index counts from 0 in the grid's order, where 0 is the highest queue id
        // while the default order stands.
        v.SetFocusedRowIndex(linha);
        v.SetFocusedColumn(&p.view_ImportacaoXmlCheck);
        ui::person::press(lista->ImportacaoXML.grd_ImportacaoXml, QStringLiteral("Space"));
    }

    ServidorFila db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    // Must stay above pastaComponentes, whose initialiser reads its path; members are built in the
    // order they are declared.
    QTemporaryDir pasta;
    // Points the components' settings folder at the temporary one for the life of the fixture.
    // path() has no slash at the end, so one is added.
    core::ScopedValue<QString> pastaComponentes { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    fiscal::scripted::Server fiscalServer;
    // Takes its factory from fiscalServer, which therefore has to be declared before it and is
    // destroyed after it.
    fiscal::ScopedFactory instalada { fiscalServer.factory() };
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    // Optional because there is no form to point at until fila() has run.
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> global;
};

} // namespace
