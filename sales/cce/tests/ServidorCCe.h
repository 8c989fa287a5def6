/*
 * Registers three tables and a set of regular-expression rules on a scripted server, so code that
 * sends the matching SQL gets answers without a real database. The tables start empty: a test adds
 * invoices built by linhaNota, and the query rules read whatever the tables hold when each call
 * arrives. A letter inserted through the insert rule therefore shows up in the later joined query,
 * the latest-XML query and the next-event query. Some rules return fixed rows instead. All times
 * come from the one clock value passed in, which does not advance.
 */
#pragma once

// A scripted module database holding NF-e invoices with their correction letters, the recipients'
// e-mail addresses and the company's parameters, answering the letters' forms as Oracle would: the
// letters are kept in the table NOTA_FISCAL_CCE, inserts and e-mail stamps change it.

#include <QDateTime>
#include <QVariantMap>

#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Component.h"
#include "platform/fiscal/Replies.h"
#include "platform/sys/TextFile.h"

namespace cce_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// A whole access key of the FRIG company, number n.
inline QString chave(int n)
{
    // Fields not set here keep the defaults of KeyParts. For n = 1 the document number is 7001 and
    // the numeric code 10000001, so different values of n give different keys while the code keeps
    // its eight digits.
    fiscal::replies::KeyParts partes;
    partes.cnpj = QStringLiteral("11222333000181");
    partes.number = 7000 + n;
    partes.code = 10000000 + n;
    return fiscal::replies::accessKey(partes);
}

// The few values a test varies per invoice; linhaNota fills the remaining columns with constants.
// The id also drives the document number and the access key, so two notes need different ids to
// stay distinct.
struct NotaCCe {
    int id;
    QString situacao; // "A" authorised
    int tipoDocumento = 1;
    double entidade = 500;
    // The e-mail rule in instalaRegrasCCe answers only when company 1 is bound; with any other
    // number it returns no rows.
    int empresa = 1;
};

// The order is a contract: linhaNota fills its row by position, 21 values for 21 columns. A column
// added, removed or moved here needs the same change there, or values land under the wrong name.
inline const std::vector<db::Column>& colunasNota()
{
    // Built once on the first call, so the returned reference stays valid and repeated calls are
    // cheap.
    static const std::vector<db::Column> c
        = { { "ID_NOTA_FISCAL", FieldType::Float }, { "ESPECIE", FieldType::String, 5 },
              { "SERIE", FieldType::String, 3 }, { "NUMERO_DOCUMENTO", FieldType::Float },
              { "CHAVE_ACESSO", FieldType::String, 44 }, { "DATA_EMISSAO", FieldType::DateTime },
              { "DATA_SAIDA_ENTRADA", FieldType::DateTime }, { "CODIGO_ENTIDADE", FieldType::Float },
              { "CNPJ_CPF_DEST", FieldType::String, 14 }, { "NOME_DEST", FieldType::String, 60 },
              { "VALOR_TOTAL", FieldType::Float }, { "SITUACAO", FieldType::String, 1 },
              { "CODIGO_EMPRESA", FieldType::Float }, { "TIPO_DOCUMENTO", FieldType::Float },
              { "UF", FieldType::String, 2 }, { "CODIGO_ORGAO_SEFAZ", FieldType::String, 2 },
              { "FUSO_HORARIO", FieldType::String, 6 }, { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float },
              { "MAIL_FATURAMENTO_SAIDA", FieldType::String, 80 }, { "SMTP", FieldType::String, 80 },
              { "UTILIZA_AUTENTICACAO_SERVIDOR", FieldType::String, 1 } };
    return c;
}

// Serves both as the layout of the letters table and as the leading part of the joined query's
// result. It shares the name ID_NOTA_FISCAL with colunasNota, which is why that query renames the
// invoice's copy.
inline const std::vector<db::Column>& colunasCarta()
{
    static const std::vector<db::Column> c = { { "ID_NOTA_FISCAL_CCE", FieldType::Float },
        { "ID_NOTA_FISCAL", FieldType::Float }, { "TEXTO_CORRECAO", FieldType::String, 1000 },
        { "SEQUENCIAL_EVENTO", FieldType::Float }, { "DATA_REGISTRO_EVENTO", FieldType::DateTime },
        { "XML", FieldType::String }, { "NUMERO_PROTOCOLO", FieldType::String, 20 },
        { "DATA_CRIACAO", FieldType::DateTime }, { "USUARIO_CRIACAO", FieldType::String, 30 },
        { "DATA_ULTIMO_EMAIL", FieldType::DateTime }, { "USUARIO_ULTIMO_EMAIL", FieldType::String, 30 } };
    return c;
}

// Gives the values in the exact order of colunasNota. Id 3, for instance, yields document number
// 7003 and the key chave(3).
inline Row linhaNota(const NotaCCe& n)
{
    // Numbers are converted to double because their columns are declared Float. The empty QVariant
    // stands under SEQUENCIAL_TRANSPORTADORA and has to stay there to hold that position.
    return Row { double(n.id), QStringLiteral("NFE"), QStringLiteral("1"), double(7000 + n.id), chave(n.id),
        QDateTime(QDate(2024, 5, 9), QTime(8, 0)), QDateTime(QDate(2024, 5, 9), QTime(9, 0)), n.entidade,
        QStringLiteral("11222333000181"), QStringLiteral("Açougue Bom Corte"), 1234.5, n.situacao,
        double(n.empresa), double(n.tipoDocumento), QStringLiteral("35"), QStringLiteral("35"),
        QStringLiteral("-03:00"), QVariant(), QStringLiteral("fat@frig.example"),
        QStringLiteral("smtp.frig.example"), QStringLiteral("S") };
}

// Every statement of the letters' forms; `relogio` is the database server's clock.
inline void instalaRegrasCCe(
    db::scripted::Server& server, const QDateTime& relogio, bool comParametros = true)
{
    // The tables are named without a schema, although the statements matched below write NORVA_NFE
    // and similar prefixes; the handlers look them up by these bare names.
    server.addTable({ QStringLiteral("NOTA_FISCAL"), colunasNota(), {} });
    server.addTable({ QStringLiteral("NOTA_FISCAL_CCE"), colunasCarta(), {} });
    server.addTable({ QStringLiteral("ENTIDADE_EMAIL"),
        { { "ID_ENTIDADE", FieldType::Float }, { "EMAIL", FieldType::String, 80 },
            { "TIPO_MAIL", FieldType::String, 2 } },
        {} });
    server.addResult(QStringLiteral("norva\\.pkg_norva\\.get_NO_INSERT"),
        { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
            { "NO_DELETE", FieldType::Float } },
        { { 0.0, 0.0, 0.0 } });
    // Describes the columns but has no rows, so the query succeeds with an empty result.
    server.addResult(QStringLiteral("CAST\\(NULL AS VARCHAR2\\(2\\)\\) CONECTOR"),
        { { "CONECTOR", FieldType::String, 2 }, { "CAMPO", FieldType::String, 30 },
            { "OPERADOR", FieldType::String, 15 }, { "VALOR1", FieldType::String, 40 },
            { "VALOR2", FieldType::String, 40 } },
        {});
    // The clock is captured by value because the handler runs long after this function has
    // returned.
    server.addHandler(QStringLiteral("^SELECT SYSDATE FROM DUAL"), [relogio](Call&) {
        return Answer::result({ { "SYSDATE", FieldType::DateTime } }, { { relogio } });
    });
    server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String, 30 } },
        { { QStringLiteral("ANA") } });
    // Converts the same instant to UTC and returns it as text without a zone suffix. A clock of
    // 10:00 at -03:00 comes back as 13:00:00 of that day.
    server.addHandler(QStringLiteral("SYS_EXTRACT_UTC\\(SYSTIMESTAMP\\)"), [relogio](Call&) {
        return Answer::result({ { "DATA_HORA_UTC", FieldType::String, 19 } },
            { { relogio.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) } });
    });
    // Imitates the sequence by looking at the stored letters: an empty table gives 901, a highest
    // id of 950 gives 951. Nothing is reserved, so two calls without an insert between them return
    // the same number.
    server.addHandler(QStringLiteral("NORVA_NFE\\.SQ_NOTA_FISCAL_CCE\\.NEXTVAL SEQUENCIAL"), [](Call& call) {
        const auto& cartas = call.table(QStringLiteral("NOTA_FISCAL_CCE"));
        double maior = 900;
        for (int i = 0; i < cartas.rowCount(); ++i)
            maior = std::max(maior, cartas.value(i, QStringLiteral("ID_NOTA_FISCAL_CCE")).toDouble());
        return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { maior + 1 } });
    });
    // The components' settings of the company (the in-process components unless a test says "M").
    server.addResult(
        QStringLiteral("FROM NORVA_NFE\\.PARAMETROS P, NORVA_FIS\\.EMPRESA E, NORVA_MAT\\.ESTADO ES"),
        { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
            { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
            { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
        { { QStringLiteral("SP"), QStringLiteral("11222333000181"), QStringLiteral("/srv/cert.pfx"),
            QStringLiteral("certificado-segredo"), QStringLiteral("C"), QString() } });
    // Holds its own copy of the MENSAGEIRO value given by the rule above. The two are separate
    // results, so changing one leaves the other at "C".
    server.addResult(QStringLiteral("^SELECT /\\*PRG# 8994\\*/ P\\.\\* FROM NORVA_NFE\\.PARAMETROS P"),
        { { "CODIGO_EMPRESA", FieldType::Float }, { "MENSAGEIRO", FieldType::String, 1 } },
        { { 1.0, QStringLiteral("C") } });
    server.addResult(QStringLiteral("FROM NORVA\\.USUARIO_PREFERENCIAS UP, NORVA_RH\\.FUNCIONARIO F"),
        { { "ID_USUARIO_PREFERENCIAS", FieldType::Float }, { "UTILIZA_IMPRESSAO_EDOC", FieldType::String, 1 },
            { "IMPRESSORA", FieldType::String, 80 }, { "ID_ENTIDADE", FieldType::Float } },
        {});
    // The password has a query of its own; the rule below supplies the server, port and user but
    // not this value.
    server.addResult(QStringLiteral("^SELECT /\\*PRG# 8994\\*/ P\\.SENHA_EMAIL"),
        { { "SENHA_EMAIL", FieldType::String } }, { { QStringLiteral("smtp-segredo") } });
    // Gives one row per matching address, each repeating the same sender settings. A recipient
    // with two "FA" addresses and one of another type gets two rows.
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.ENTIDADE_EMAIL EE, NORVA_NFE\\.PARAMETROS P"),
        [comParametros](Call& call) {
            std::vector<Row> linhas;
            const auto& emails = call.table(QStringLiteral("ENTIDADE_EMAIL"));
            // With comParametros false, or a company other than 1, the loop is skipped and the
            // result is empty even if addresses exist, as a join without a parameter row would be.
            if (comParametros && call.value(QStringLiteral("codigo_empresa")).toInt() == 1)
                for (int i :
                    emails.find(QStringLiteral("ID_ENTIDADE"), call.value(QStringLiteral("id_entidade"))))
                    if (emails.value(i, QStringLiteral("TIPO_MAIL")) == QStringLiteral("FA"))
                        linhas.push_back(Row { emails.value(i, QStringLiteral("EMAIL")),
                            QStringLiteral("smtp.frig.example"), QStringLiteral("nfe@frig.example"), 587.0,
                            QStringLiteral("nfe@frig.example") });
            // The columns are returned even when no row was collected, so the caller can still
            // find the fields by name.
            return Answer::result(
                { { "EMAIL", FieldType::String, 80 }, { "SERVIDOR_SMTP", FieldType::String, 80 },
                    { "EMAIL_REMETENTE", FieldType::String, 80 }, { "PORTA_SMTP", FieldType::Float },
                    { "USUARIO_AUT_SMTP", FieldType::String, 80 } },
                linhas);
        });
    // A code outside the map, such as "X" or an empty one, falls back to "Indefinida" rather than
    // to an empty text.
    server.addHandler(QStringLiteral("NORVA_NFE\\.DESCRICAO_SITUACAO\\(:situacao\\)"), [](Call& call) {
        static const QVariantMap textos { { "A", "Autorizada" }, { "C", "Cancelada" }, { "G", "Denegada" },
            { "P", "Em Processamento" } };
        return Answer::result({ { "DESCRICAO", FieldType::String, 100 } },
            { { textos.value(
                call.value(QStringLiteral("situacao")).toString(), QStringLiteral("Indefinida")) } });
    });
    // The invoice's letters, newest last; an invoice without letters gives one row without them.
    server.addHandler(
        QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL N, NORVA_NFE\\.NOTA_FISCAL_CCE C"), [](Call& call) {
            const auto& notas = call.table(QStringLiteral("NOTA_FISCAL"));
            const auto& cartas = call.table(QStringLiteral("NOTA_FISCAL_CCE"));
            // The column order set up here must match the order in which linha pushes its values:
            // letter columns, invoice columns, then the two composed texts.
            std::vector<db::Column> colunas = colunasCarta();
            // Both lists contain ID_NOTA_FISCAL. The letter's copy keeps the name and is null when
            // there is no letter; the invoice's copy becomes CODIGO and is filled in either case.
            for (const db::Column& c : colunasNota())
                colunas.push_back(
                    c.name == u"ID_NOTA_FISCAL" ? db::Column { QStringLiteral("CODIGO"), c.type } : c);
            colunas.push_back({ QStringLiteral("CRIACAO"), FieldType::String, 60 });
            colunas.push_back({ QStringLiteral("EMAIL"), FieldType::String, 60 });
            std::vector<Row> linhas;
            // The values returned by find are row positions in the table, not invoice ids.
            for (int n :
                notas.find(QStringLiteral("ID_NOTA_FISCAL"), call.value(QStringLiteral("id_nota_fiscal")))) {
                std::vector<int> dela
                    = cartas.find(QStringLiteral("ID_NOTA_FISCAL"), notas.value(n, "ID_NOTA_FISCAL"));
                // Sorting by event number makes the result independent of the order in which a
                // test stored the letters.
                std::sort(dela.begin(), dela.end(), [&](int a, int b) {
                    return cartas.value(a, "SEQUENCIAL_EVENTO").toInt()
                        < cartas.value(b, "SEQUENCIAL_EVENTO").toInt();
                });
                // Builds one joined row for letter position c. A negative c means no letter: the
                // letter columns become null while the invoice columns are still filled, as in an
                // outer join.
                const auto linha = [&](int c) {
                    Row r;
                    for (const db::Column& col : colunasCarta())
                        r.push_back(c < 0 ? QVariant() : cartas.value(c, col.name));
                    for (const db::Column& col : colunasNota())
                        r.push_back(notas.value(n, col.name));
                    // Joins a date and a user with two blanks, for example "09/05/2024  ANA". The
                    // blanks are added in every case, so a letter never e-mailed, with no user
                    // stamped, gives two blanks and not an empty string.
                    const auto texto = [&](const char* data, const char* usuario, const char* formato) {
                        return (c < 0 || cartas.value(c, data).isNull()
                                       ? QString()
                                       : cartas.value(c, data).toDateTime().toString(
                                           QString::fromLatin1(formato)))
                            + QStringLiteral("  ")
                            + (c < 0 ? QString() : cartas.value(c, usuario).toString());
                    };
                    r.push_back(texto("DATA_CRIACAO", "USUARIO_CRIACAO", "dd/MM/yyyy"));
                    r.push_back(texto("DATA_ULTIMO_EMAIL", "USUARIO_ULTIMO_EMAIL", "dd/MM/yyyy HH:mm:ss"));
                    return r;
                };
                // Keeps an invoice without letters in the result; the loop below then has nothing
                // to add.
                if (dela.empty())
                    linhas.push_back(linha(-1));
                for (int c : dela)
                    linhas.push_back(linha(c));
            }
            return Answer::result(colunas, linhas);
        });
    // Returns one row per invoice, unlike the joined query above, and appends only the XML of the
    // letter with the highest event number.
    server.addHandler(
        QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL N, NORVA_MAT\\.ESTADO UF"), [](Call& call) {
            const auto& notas = call.table(QStringLiteral("NOTA_FISCAL"));
            const auto& cartas = call.table(QStringLiteral("NOTA_FISCAL_CCE"));
            const QVariant id = call.value(QStringLiteral("id_nota_fiscal"));
            std::vector<db::Column> colunas = colunasNota();
            colunas.push_back({ QStringLiteral("XML_CCE"), FieldType::String });
            std::vector<Row> linhas;
            for (int n : notas.find(QStringLiteral("ID_NOTA_FISCAL"), id)) {
                Row r;
                for (const db::Column& col : colunasNota())
                    r.push_back(notas.value(n, col.name));
                // Stays null when the invoice has no letters, so XML_CCE is then null as well.
                QVariant xml;
                // Starting below zero lets a letter with event number 0 count too. For events 1, 3
                // and 2 the XML of 3 is kept; between equal numbers the first one found stays.
                int maior = -1;
                for (int c : cartas.find(QStringLiteral("ID_NOTA_FISCAL"), id))
                    if (cartas.value(c, "SEQUENCIAL_EVENTO").toInt() > maior) {
                        maior = cartas.value(c, "SEQUENCIAL_EVENTO").toInt();
                        xml = cartas.value(c, "XML");
                    }
                r.push_back(xml);
                linhas.push_back(r);
            }
            return Answer::result(colunas, linhas);
        });
    // Gives the event number for the next letter of the bound invoice: 1 when it has none, 3 when
    // events 1 and 2 are stored. Letters of other invoices do not count.
    server.addHandler(
        QStringLiteral("NVL\\(MAX\\(C\\.SEQUENCIAL_EVENTO\\), 0\\) \\+ 1 EVENTO"), [](Call& call) {
            const auto& cartas = call.table(QStringLiteral("NOTA_FISCAL_CCE"));
            int maior = 0;
            for (int c :
                cartas.find(QStringLiteral("ID_NOTA_FISCAL"), call.value(QStringLiteral("id_nota_fiscal"))))
                maior = std::max(maior, cartas.value(c, "SEQUENCIAL_EVENTO").toInt());
            return Answer::result({ { "EVENTO", FieldType::Float } }, { { double(maior + 1) } });
        });
    server.addHandler(QStringLiteral("^begin /\\*PRG# 8994\\*/ insert into NORVA_NFE\\.NOTA_FISCAL_CCE"),
        [relogio](Call& call) {
            QVariantMap linha;
            // Each bind is named like its column in lower case, so one list serves both. A new
            // bound column has to be added here to reach the table.
            for (const char* c : { "ID_NOTA_FISCAL_CCE", "ID_NOTA_FISCAL", "TEXTO_CORRECAO",
                     "SEQUENCIAL_EVENTO", "DATA_REGISTRO_EVENTO", "XML", "NUMERO_PROTOCOLO" })
                linha.insert(QString::fromLatin1(c), call.value(QString::fromLatin1(c).toLower()));
            // Creation time and user are set here rather than read from the binds. The user
            // matches the answer to SELECT USER, and the e-mail stamps are left to the update rule
            // below.
            linha.insert(QStringLiteral("DATA_CRIACAO"), relogio);
            linha.insert(QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("ANA"));
            call.table(QStringLiteral("NOTA_FISCAL_CCE")).insert(linha);
            return Answer::affected(1);
        });
    // Finds the letter by its old id and changes only the two e-mail stamps. The count reported to
    // the caller is whatever the table's update returns.
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG# 8994\\*/ NORVA_NFE\\.NOTA_FISCAL_CCE"), [](Call& call) {
            return Answer::affected(call.table(QStringLiteral("NOTA_FISCAL_CCE"))
                                        .update(QStringLiteral("ID_NOTA_FISCAL_CCE"),
                                            call.value(QStringLiteral("OLD_ID_NOTA_FISCAL_CCE")),
                                            { { QStringLiteral("DATA_ULTIMO_EMAIL"),
                                                  call.value(QStringLiteral("DATA_ULTIMO_EMAIL")) },
                                                { QStringLiteral("USUARIO_ULTIMO_EMAIL"),
                                                    call.value(QStringLiteral("USUARIO_ULTIMO_EMAIL")) } }));
        });
}

// Writes a small PDF for every exported letter and keeps the XML it was given.
class RenderizadorCarta : public fiscal::ExtractRenderer {
public:
    // Holds one entry per exported letter, in call order, and is public so a test can compare it
    // with what it expects.
    QStringList xmls;
    // Other document kinds are accepted but leave no file and no entry in xmls.
    void render(fiscal::DocumentKind, const QString&, const QString&) override { }
    void renderCorrectionLetter(const QString& xml, const QString& pdfFile) override
    {
        // Recorded before the file is written, so the XML is kept whatever happens to the write.
        xmls << xml;
        // The text begins with the PDF signature but is no displayable document; it serves to show
        // that a file was produced at the requested path.
        sys::writeTextFile(pdfFile, QStringLiteral("%PDF-1.4 carta"));
    }
};

} // namespace cce_teste
