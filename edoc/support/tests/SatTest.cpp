#include "edoc/support/SAT.h"

#include <QFile>

#include "Fixture.h"
#include "SatFalso.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/db/Field.h"
#include "platform/net/Error.h"
#include "platform/sys/Shell.h"
#include "testing/Golden.h"

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// This id comes back as IdIntegracao=501 in the sent body, as idintegracao=501 in the query, and
// as the first parameter of the tag statements.
constexpr double kCupom = 501;
const QString kChave = QStringLiteral("35261211222333000181590000123450000012345678");

// Keeps an environment variable set for as long as the object lives. The destructor removes the
// variable and does not bring back a value it had before.
class VariavelAmbiente {
public:
    VariavelAmbiente(const char* nome, const QByteArray& valor)
        : m_nome(nome)
    {
        qputenv(nome, valor);
    }
    ~VariavelAmbiente() { qunsetenv(m_nome); }

private:
    // Only the pointer is kept, so the name must outlive the object; the fixture passes string
    // literals.
    const char* m_nome;
};

// A coupon of company 1 at point of sale 7 on the fake manager, with the SAT login in the settings.
class Sat : public EdocFixture {
protected:
    // Declared ahead of the members and the constructor body that need it: the port must be known
    // when the coupon row is filled in.
    test::SatFalso sat;
    VariavelAmbiente cnpj { "NORVA_SAT_CNPJ", "11222333000181" };
    VariavelAmbiente grupo { "NORVA_SAT_GRUPO", "loja" };
    VariavelAmbiente usuario { "NORVA_SAT_USUARIO", "caixa" };
    // The password holds the characters that separate fields in the login line, so a missing
    // escape shows up in the cookie the manager receives.
    VariavelAmbiente senha { "NORVA_SAT_SENHA", "s&gr=do;" };
    // The coupon row by column name. The handler reads it at each query, so a test that changes an
    // entry affects the next TSAT it constructs, without registering anything again.
    std::map<QString, QVariant> cupom;
    sys::RecordingShellHost shell;
    // Must follow shell, which it refers to: members are destroyed in reverse order, so the host
    // is uninstalled before the recorder goes away.
    sys::ScopedShellHost shellInstalado { shell };

    Sat()
    {
        ui::ensureQt(); // the HTTP client runs in Qt's event loop
        cupom = { { "SEQUENCIAL_PDV", 7.0 }, { "SAT_PORTA", sat.porta_texto() },
            { "SAT_IP", QStringLiteral("127.0.0.1") }, { "SAT_SERIE", QStringLiteral("900123") },
            { "NFCE_IMPRESSORA", QStringLiteral("Bematech Caixa 1") },
            { "FORMA_IMPRESSAO", QStringLiteral("E") }, { "SAT_DELIMITADOR", QStringLiteral("|") },
            { "CNPJ_SOFTWARE_HOUSE", QStringLiteral("16716114000172") },
            { "SAT_VERSAO", QStringLiteral("0.08") }, { "SAT_ID_MODELO_DOCUMENTO", QStringLiteral("59") },
            { "SAT_SIGN_AC", QStringLiteral("SGR-SAT") }, { "INFORMADO_CLIENTE", 1.0 },
            { "CLI_END", QStringLiteral("Rua A") }, { "CLI_BAIRRO", QStringLiteral("Centro") },
            { "CLI_MUNI", QStringLiteral("Marília") }, { "CLI_UF", QStringLiteral("SP") } };
        server.addHandler("INFORMADO_CLIENTE", [this](Call&) {
            std::vector<db::Column> colunas;
            db::scripted::Row linha;
            for (const auto& [nome, valor] : cupom) {
                // The column type follows the value held: 7.0 gives a Float column, and a QString,
                // even a null one, gives a String column. A numeric column must therefore be
                // entered as a double, as INFORMADO_CLIENTE is.
                colunas.push_back(
                    { nome, valor.typeId() == QMetaType::Double ? FieldType::Float : FieldType::String });
                linha.push_back(valor);
            }
            return Answer::result(colunas, { linha });
        });
        // Answers the lookup by point of sale. It differs from the coupon row in having print mode
        // "P" and no printer name, which leads to the local printing that the extract test
        // follows.
        server.addHandler("FROM NORVA_PDV.PDV P WHERE", [this](Call&) {
            return Answer::result(
                { { "SAT_PORTA", FieldType::String }, { "SAT_IP", FieldType::String },
                    { "SEQUENCIAL_PDV", FieldType::Float }, { "NFCE_IMPRESSORA", FieldType::String },
                    { "SAT_SERIE", FieldType::String }, { "FORMA_IMPRESSAO", FieldType::String } },
                { { sat.porta_texto(), QStringLiteral("127.0.0.1"), 7.0, QString(), QStringLiteral("900123"),
                    QStringLiteral("P") } });
        });
        // Both updates report one affected row. The later, more specific checks tell them apart by
        // the statement text.
        server.addAffected("SET TXT2", 1);
        server.addAffected("SET SITUACAO", 1);
    }

    // The tag rows of the fixture coupon: a customer with a CPF, two items of tax codes 000 and
    // 102, and a card, a manual and a cash payment.
    void tags()
    {
        const auto texto = [](const char* n) {
            return db::Column { QString::fromLatin1(n), FieldType::String };
        };
        // Null variants stand for tags without a value, such as the customer's CNPJ beside a
        // filled CPF. APOS_FIM comes after the end marker, so the golden comparison also covers a
        // column placed past it. The accented names and the decimal comma in "1,23" are there to
        // be compared in their final form too.
        server.addResult("versaoDadosEnt_A03",
            { texto("versaoDadosEnt_A03"), texto("CNPJ_B11"), texto("signAC_B12"), texto("numeroCaixa_B14"),
                texto("CNPJ_C02"), texto("IE_C12"), texto("CNPJ_E02"), texto("CPF_E03"), texto("XNOME_E04"),
                texto("xLgr_G02"), texto("nro_G03"), texto("xCpl_G04"), texto("xMun_G06"),
                texto("vCFeLei12741_W22"), texto("FIM"), texto("APOS_FIM") },
            { { QStringLiteral("0.08"), QStringLiteral("16716114000172"), QStringLiteral("SGR-SAT"),
                QStringLiteral("007"), QStringLiteral("11222333000181"), QStringLiteral("111222333444"),
                QVariant(), QStringLiteral("12345678909"), QStringLiteral("José da Conceição"),
                QStringLiteral("Rua São João, nº 10"), QStringLiteral("S/N"), QVariant(),
                QStringLiteral("Marília"), QStringLiteral("1,23"), QStringLiteral("#FIM TAGS#"),
                QStringLiteral("nunca") } });
        // The two items complement each other: the first has CST_N07 and a rate but no CSOSN_N10
        // or discount, the second has CSOSN_N10 and a discount but no CST_N07 or rate. The line
        // break inside the second name matters because the output is a text of lines.
        server.addResult("nItem_H02",
            { texto("nItem_H02"), texto("cProd_I02"), texto("xProd_I04"), texto("NCM_I05"), texto("CFOP_I06"),
                texto("qCom_I08"), texto("vUnCom_I09"), texto("vDesc_I12"), texto("Orig_N06"),
                texto("CST_N07"), texto("pICMS_N08"), texto("CSOSN_N10"), texto("CST_Q07"), texto("FIM") },
            { { QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("Linguiça Toscana"),
                  QStringLiteral("16010000"), QStringLiteral("5102"), QStringLiteral("2,5000"),
                  QStringLiteral("19,90"), QVariant(), QStringLiteral("0"), QStringLiteral("00"),
                  QStringLiteral("18,00"), QVariant(), QStringLiteral("01"), QStringLiteral("#FIM TAGS#") },
                { QStringLiteral("2"), QStringLiteral("200"), QStringLiteral("Picanha\nmaturada"),
                    QStringLiteral("02013000"), QStringLiteral("5405"), QStringLiteral("1,0000"),
                    QStringLiteral("89,90"), QStringLiteral("5,00"), QStringLiteral("0"), QVariant(),
                    QVariant(), QStringLiteral("02"), QStringLiteral("06"), QStringLiteral("#FIM TAGS#") } });
        // Three rows give three payments, 50,00 and 20,00 and 100,00, in the order in which they
        // are to be read.
        server.addResult("cMP_WA03",
            { texto("cMP_WA03"), texto("vMP_WA04"), texto("cAdmC_WA05"), texto("FIM") },
            { { QStringLiteral("03"), QStringLiteral("50,00"), QVariant(), QStringLiteral("#FIM TAGS#") },
                { QStringLiteral("05"), QStringLiteral("20,00"), QVariant(), QStringLiteral("#FIM TAGS#") },
                { QStringLiteral("01"), QStringLiteral("100,00"), QVariant(),
                    QStringLiteral("#FIM TAGS#") } });
    }

    // The caller's NFC-e parameter row.
    std::unique_ptr<db::Query> parametros(const QString& forma, const QString& impressora)
    {
        // The answer has to be registered before Open runs the statement that asks for it.
        server.addResult("FROM NORVA_PDV.PARAMETROS_NFCE",
            { { "FORMA_IMPRESSAO", FieldType::String }, { "NFCE_IMPRESSORA", FieldType::String } },
            { { forma, impressora } }, 1);
        auto q = NovaQuery({ "SELECT * FROM NORVA_PDV.PARAMETROS_NFCE" });
        // The query is handed over already open, and the caller owns it. It must stay alive during
        // enviarCFESat, which receives it by reference.
        q->Open();
        return q;
    }

    // Matches on the start of the assignment, so it finds the updates that bind the situation as
    // well as the cancellation that writes 'C' as a literal.
    std::vector<db::scripted::LogEntry> atualizacoes() const { return server.statements("SET SITUACAO"); }
};

// Accented vowels and the cedilla lose their marks in both cases, and the ordinal signs become a
// full stop, so "nº 1ª" gives "n. 1.". The folding is not general: "ñ" comes out unchanged.
TEST(SatTexto, FoldsAccentsAndOrdinals)
{
    const std::pair<QString, QString> casos[] = {
        { QStringLiteral("Ação"), QStringLiteral("Acao") },
        { QStringLiteral("ÜNICA"), QStringLiteral("UNICA") },
        { QStringLiteral("nº 1ª"), QStringLiteral("n. 1.") },
        { QStringLiteral("ëü àèìòù ÂÊÎÔÛ ç Ç ñ"), QStringLiteral("eu aeiou AEIOU c C ñ") },
    };
    for (const auto& [de, para] : casos)
        EXPECT_EQ(TF_SAT::ReplaceCaracteres(de), para) << de.toStdString();
}

// The whole body is encoded as one value, including the "=" and the line ends that structure it:
// "Formato=tx2" gives "Formato%3Dtx2". A space becomes "+", and a letter outside ASCII gives one
// escape per UTF-8 byte, so "ç" is %C3%A7. The third case fixes which punctuation passes as it is;
// "~" does not.
TEST(SatTexto, EncodesTheWholeBodyFromItsUtf8Bytes)
{
    const std::pair<QString, QByteArray> casos[] = {
        { QStringLiteral("Formato=tx2\r\n"), "Formato%3Dtx2%0D%0A" },
        { QStringLiteral("a b&c"), "a+b%26c" },
        { QStringLiteral("!$'()*-.@_~"), "!$'()*-.@_%7E" },
        { QStringLiteral("Ação+/"), "A%C3%A7%C3%A3o%2B%2F" },
        { QStringLiteral("%#;,:"), "%25%23%3B%2C%3A" },
    };
    for (const auto& [texto, codificado] : casos)
        EXPECT_EQ(sat::CodificaCorpo(texto), codificado) << texto.toStdString();
}

// Separators inside a value are escaped, so "a;b" becomes "a%3Bb" and cannot end the field early.
// The CR and LF in the last value matter most: left raw, they would start a new header line. Here
// a space is %20, not the "+" used in the body.
TEST(SatTexto, TheLoginLineKeepsEachValueOneValue)
{
    EXPECT_EQ(sat::LinhaCookie(QStringLiteral("1"), QStringLiteral("FRIGO SUL"), QStringLiteral("a;b"),
                  QStringLiteral("s&gr=do;\r\nX: y")),
        QStringLiteral(
            "Cookie: "
            "ManagerAPIWeb=cnpj=1&grupo=FRIGO%20SUL&usuario=a%3Bb&senha=s%26gr%3Ddo%3B%0D%0AX%3A%20y;"));
}

// Fields are taken by position. Where the description comes last, it takes the rest of the reply
// with its delimiters, so text after it is not lost.
TEST(SatTexto, ReadsEachReplyFieldByField)
{
    const sat::RetornoEnvio envio = sat::LeRetornoEnvio(
        QStringLiteral("123|3526|06000|Emitido com sucesso|extra"), QStringLiteral("|"));
    EXPECT_EQ(envio.protocolo, u"123");
    EXPECT_EQ(envio.chave, u"3526");
    EXPECT_EQ(envio.stat, u"06000");
    EXPECT_EQ(envio.descricao, u"Emitido com sucesso|extra");

    // A cancellation reply has no key, so the status is the second field here and not the third.
    // The delimiter is an argument, and ";" works as well as "|".
    const sat::RetornoCancelamento cancela
        = sat::LeRetornoCancelamento(QStringLiteral("77;07000;Cupom cancelado;ok"), QStringLiteral(";"));
    EXPECT_EQ(cancela.protocolo, u"77");
    EXPECT_EQ(cancela.stat, u"07000");
    EXPECT_EQ(cancela.descricao, u"Cupom cancelado;ok");

    // Counting from zero, the fields used are 0, 2, 4, 5, 6 and 9; the others, including the one
    // after the description, are ignored. The date is turned round from 2026-12-28 to 28/12/2026,
    // while the time stays six digits.
    const sat::RetornoConsulta consulta = sat::LeRetornoConsulta(
        QStringLiteral("3526|x|06000|y|2026-12-28|101500|12345|a|b|Autorizado|z"), QStringLiteral("|"));
    EXPECT_EQ(consulta.chave, u"3526");
    EXPECT_EQ(consulta.stat, u"06000");
    EXPECT_EQ(consulta.dataEmissao, u"28/12/2026");
    EXPECT_EQ(consulta.horaEmissao, u"101500");
    EXPECT_EQ(consulta.numeroCupom, u"12345");
    EXPECT_EQ(consulta.descricao, u"Autorizado");

    // Compared letter for letter with the error text, so a change of wording on either side breaks
    // the test.
    const QString semDelimitador = QStringLiteral(
        "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do "
        "Delimitador configurado no NeverStop, por favor verifique.");
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not stand in one braced list.
    for (const auto& leitor : { +[](const QString& r) { sat::LeRetornoEnvio(r, QStringLiteral("|")); },
             +[](const QString& r) { sat::LeRetornoCancelamento(r, QStringLiteral("|")); },
             +[](const QString& r) { sat::LeRetornoConsulta(r, QStringLiteral("|")); } }) {
        try {
            leitor(QStringLiteral("123;3526;06000"));
            ADD_FAILURE() << "a reply without the delimiter was read";
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(), semDelimitador);
        }
    }

    // "EXCEPTION" in any letter case fails, also beside a 06000 status.
    for (const QString& r : { QStringLiteral("EXCEPTION|auth|Falha no SAT|06000"),
             QStringLiteral("Exception|auth|Falha no SAT|06000"),
             QStringLiteral("x|exception: y|Falha no SAT|06000") }) {
        try {
            sat::VerificaFalha(r, QStringLiteral("|"));
            ADD_FAILURE() << r.toStdString();
        } catch (const core::ModuleError& e) {
            // The first two fields are dropped and the rest is kept whole, delimiter included,
            // behind a leading space. The third input shows that the word may stand in the second
            // field and inside a longer text.
            EXPECT_EQ(e.text(), u" Falha no SAT|06000");
        }
    }
    // The counterpart: an ordinary reply must pass without throwing.
    EXPECT_NO_THROW(sat::VerificaFalha(QStringLiteral("1|2|06000|ok"), QStringLiteral("|")));
}

// Several cases blank two settings at once, and the message then shows which check comes first.
// With SAT_IP and SAT_DELIMITADOR both empty, the expected text is the one about communication, so
// the delimiter is checked later. An empty expected message means that construction must succeed.
TEST_F(Sat, TheCouponConstructorChecksItsSettingsInOrder)
{
    const std::vector<std::pair<std::vector<std::pair<QString, QVariant>>, QString>> casos = {
        { { { "SAT_IP", QString() }, { "SAT_DELIMITADOR", QString() } },
            QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de "
                           "PDV, aba SAT.") },
        { { { "SAT_DELIMITADOR", QString() }, { "SAT_VERSAO", QString() } },
            QStringLiteral(
                "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
                "norva_pdv.parametros campo sat_delimitador.") },
        { { { "CNPJ_SOFTWARE_HOUSE", QString() } },
            QStringLiteral("O CNPJ da Software House não está parametrizado.") },
        { { { "SAT_VERSAO", QString() } },
            QStringLiteral("A versão do SAT utilizado não está parametrizada.") },
        { { { "SAT_ID_MODELO_DOCUMENTO", QString() } },
            QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado.") },
        { { { "SAT_SIGN_AC", QString() }, { "CLI_UF", QString() } },
            QStringLiteral("A assinatura do SAT não está parametrizada.") },
        { { { "CLI_UF", QString() }, { "CLI_END", QString() } },
            QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está "
                           "cadastrado.") },
        { { { "CLI_MUNI", QString() } },
            QStringLiteral(
                "O município do cliente não foi informado. Por favor verifique se o município está informado "
                "no cadastro do cliente.") },
        { { { "CLI_BAIRRO", QString() } },
            QStringLiteral(
                "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no "
                "cadastro do cliente.") },
        { { { "CLI_END", QString() } },
            QStringLiteral(
                "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado "
                "no cadastro do cliente.") },
        // A coupon without a customer (CPF all zeros) skips the address checks.
        { { { "INFORMADO_CLIENTE", 0.0 }, { "CLI_UF", QString() }, { "CLI_END", QString() } }, QString() },
    };
    const auto original = cupom;
    for (const auto& [mudancas, mensagem] : casos) {
        // Each case starts from the full row, so the settings blanked by the one before do not
        // carry over.
        cupom = original;
        for (const auto& [coluna, valor] : mudancas)
            cupom[coluna] = valor;
        try {
            TSAT s(kCupom, tcDBE);
            // Reached only if the constructor did not throw, so this fails a case that expected a
            // message.
            EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(), mensagem);
        }
    }
}

// Compares the complete text generated for the rows of tags() with the stored golden file. A
// deliberate change in the output needs that file updated as well.
TEST_F(Sat, BuildsTheTx2OfACouponAsTheGoldenHasIt)
{
    tags();
    TSAT s(kCupom, tcDBE);
    TNFCe cfe;
    cfe.id_NFCe = kCupom;
    const auto p = parametros(QStringLiteral("E"), QStringLiteral("Bematech Caixa 1"));
    const QStringList tx2 = s.GerarTX2Sat(0, cfe, *p);
    QByteArray golden;
    ASSERT_TRUE(test::readGoldenFile(NORVA_GOLDEN("cupom-sat.tx2"), golden));
    // join puts line ends only between lines, so the last one is added to match a file that ends
    // in a newline.
    EXPECT_EQ(tx2.join(u'\n') + u'\n', QString::fromUtf8(golden));
    // The rows are scripted and would come back for another id too; only the bound parameter shows
    // that the statements asked for this coupon.
    for (const auto& entrada : server.statements("nItem_H02|versaoDadosEnt_A03|cMP_WA03"))
        EXPECT_EQ(entrada.params.at(0).value.toDouble(), kCupom) << entrada.line().toStdString();
}

// One call to enviarCFESat makes three requests in a fixed order: send, query, print. The send
// reply supplies the protocol and the key, and the query reply the coupon number and the issue
// date. Status 06000 becomes situation "A" with code 100.
TEST_F(Sat, SendsQueriesAndPrintsOnTheManagerRecordingTheCoupon)
{
    tags();
    sat.responde(
        "/ManagerAPIWeb/nfce/envia", "000123|" + kChave.toStdString() + "|06000|Emitido com sucesso");
    sat.responde("/ManagerAPIWeb/nfce/consultaoffline",
        kChave.toStdString() + "|x|06000|y|2026-12-28|101500|12345|a|b|Autorizado o uso");
    sat.responde("/ManagerAPIWeb/nfce/imprime", "Impresso");
    TSAT s(kCupom, tcDBE);
    TNFCe cfe;
    cfe.id_NFCe = kCupom;
    const auto p = parametros(QStringLiteral("E"), QStringLiteral("Bematech Caixa 1"));

    const TRetornoManager r = s.enviarCFESat(0, cfe, *p, nullptr);

    EXPECT_EQ(r.situacao, u"A");
    EXPECT_EQ(r.codigoRetorno, u"100");
    EXPECT_EQ(r.descricaoRetorno, u"Autorizado o uso da CFe pelo SAT.");
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.numero_documento, u"12345");
    EXPECT_EQ(s.protocolo(), u"000123");
    EXPECT_FALSE(cfe.NFCe.isEmpty());

    const auto pedidos = sat.recebidos();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].path, "/ManagerAPIWeb/nfce/envia");
    // rfind with start position 0 can match only at the beginning, so this tests a prefix without
    // searching the whole body.
    EXPECT_EQ(pedidos[0].body.rfind("Formato%3Dtx2%0D%0AIdIntegracao%3D501%0D%0AINCLUIR%0D%0A", 0), 0u);
    // Seen here after the server has undone the escapes. Of the two semicolons at the end, the
    // first belongs to the password and the second closes the line.
    EXPECT_EQ(
        pedidos[0].cookie, "ManagerAPIWeb=cnpj=11222333000181&grupo=loja&usuario=caixa&senha=s&gr=do;;");
    EXPECT_EQ(pedidos[1].path, "/ManagerAPIWeb/nfce/consultaoffline");
    // Compared in full, with the inner "=" of the filter unescaped, because the query is logged as
    // it was sent.
    EXPECT_EQ(pedidos[1].query, "consulta=sat&filtro=idintegracao=501");
    EXPECT_EQ(pedidos[2].path, "/ManagerAPIWeb/nfce/imprime");
    EXPECT_NE(pedidos[2].query.find("ChaveNota=" + kChave.toStdString()), std::string::npos);
    // The space in the printer name must travel as %20 in the query.
    EXPECT_NE(pedidos[2].query.find("Impressora=Bematech%20Caixa%201"), std::string::npos);
    EXPECT_NE(pedidos[2].query.find("ModoImpressao=impressora"), std::string::npos);

    const auto tx2 = server.statements("SET TXT2");
    ASSERT_EQ(tx2.size(), 1u);
    // The stored text is the readable form with real line ends, while the request above carries
    // the same lines percent-encoded.
    EXPECT_TRUE(tx2[0].params.at(0).value.toString().startsWith(u"Formato=tx2\r\nIdIntegracao=501\r\n"));
    const auto cupons = atualizacoes();
    ASSERT_EQ(cupons.size(), 1u);
    EXPECT_EQ(cupons[0].params.at(0).value.toString(), u"A");
    // The issue time is put together from two reply fields: 2026-12-28 and 101500 give 10:15:00 on
    // that day.
    EXPECT_EQ(cupons[0].params.at(4).value.toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(10, 15)));
    // In mode "E" the manager does the printing, so the local shell must receive nothing.
    EXPECT_TRUE(shell.requests.empty());
}

// Each reply fails at a different point, yet all reach the caller as a ModuleError behind the same
// opening sentence.
TEST_F(Sat, ASendRefusedOrUnreadableIsWrappedAndRecordsNoSituation)
{
    tags();
    const QString envolve
        = QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r");
    // In order: a status other than 06000, an exception that carries 06000 all the same, a reply
    // with another delimiter, and an empty reply. In the second case the exception has to win over
    // the status, or a failed send would count as authorised.
    const std::pair<std::string, QString> casos[] = {
        { "1|k|06001|Rejeitado",
            envolve + QStringLiteral("Problema ao Enviar CFe ao SAT: 1|k|06001|Rejeitado") },
        { "EXCEPTION|auth|Sessao invalida|06000", envolve + QStringLiteral(" Sessao invalida|06000") },
        { "1;k;06000",
            envolve
                + QStringLiteral(
                    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no "
                    "sitema está diferente do Delimitador configurado no NeverStop, por favor verifique.") },
        { "",
            envolve
                + QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT") },
    };
    for (const auto& [resposta, mensagem] : casos) {
        sat.responde("/ManagerAPIWeb/nfce/envia", resposta);
        TSAT s(kCupom, tcDBE);
        TNFCe cfe;
        cfe.id_NFCe = kCupom;
        // Each turn opens a new query, with its answer registered again.
        const auto p = parametros(QStringLiteral("P"), QString());
        try {
            s.enviarCFESat(0, cfe, *p, nullptr);
            ADD_FAILURE() << resposta;
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(), mensagem);
        }
    }
    // Checked after all four sends: a coupon whose send failed must keep the situation it had.
    EXPECT_TRUE(atualizacoes().empty());
}

// An HTTP 500 and a refused connection both surface as net::Error, and neither may change the
// coupon.
TEST_F(Sat, TransportFailuresGiveAClearMessageWithoutTheLogin)
{
    sat.responde("/ManagerAPIWeb/nfce/consultaoffline", "erro interno", 500);
    TSAT s(kCupom, tcDBE);
    try {
        s.ConsultarCFeSAT();
        ADD_FAILURE();
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::HttpStatus);
        // The password is looked for raw and then percent-encoded, since the request carries it in
        // escaped form and an error text that quoted the request would show that one.
        EXPECT_FALSE(e.text().contains(u"s&gr=do")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(u"s%26gr")) << e.text().toStdString();
    }
    cupom["SAT_PORTA"] = QStringLiteral("1"); // nothing listens there
    // A second client is needed because the changed port is read from the coupon row on
    // construction.
    TSAT fechado(kCupom, tcDBE);
    EXPECT_THROW(fechado.ConsultarCFeSAT(), net::Error);
    EXPECT_TRUE(atualizacoes().empty());
}

// The same client asks three times and gets an unknown coupon, a cancelled one and an unrecognised
// status, and the number of updates is followed throughout.
TEST_F(Sat, AQueryRecordsOnlyAChangedSituationAndAnUnknownCouponIsNotFound)
{
    sat.responde("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
    TSAT s(kCupom, tcDBE);
    // The reply has no delimiter either, but it must be reported as a missing record and not as a
    // delimiter mismatch, so that callers can tell the two apart.
    EXPECT_THROW(s.ConsultarCFeSAT(), TRegistroNaoEncontrado);
    EXPECT_TRUE(atualizacoes().empty());

    sat.responde("/ManagerAPIWeb/nfce/consultaoffline",
        kChave.toStdString() + "|x|07000|y|2026-12-28|101500|12345|a|b|Cancelado");
    const TRetornoManager r = s.ConsultarCFeSAT();
    EXPECT_EQ(r.situacao, u"C");
    EXPECT_EQ(r.codigoRetorno, u"101");
    const auto cupons = atualizacoes();
    ASSERT_EQ(cupons.size(), 1u);
    // The condition leaves the row alone when it already has the new situation. NVL is needed for
    // a coupon without one: in SQL, NULL <> 'C' is not true, so such a row would never be updated,
    // whereas ' ' <> 'C' is true.
    EXPECT_TRUE(cupons[0].text.contains(u"AND NVL(SITUACAO, ' ') <> :SITUACAO"))
        << cupons[0].text.toStdString();
    EXPECT_EQ(cupons[0].params.at(0).value.toString(), u"C");

    sat.responde("/ManagerAPIWeb/nfce/consultaoffline",
        kChave.toStdString() + "|x|08000|y|2026-12-28|101500|12345|a|b|Outro");
    // Status 08000 maps to no situation, so the result is empty and the count of updates stays at
    // the one made for the cancellation.
    EXPECT_TRUE(s.ConsultarCFeSAT().situacao.isEmpty());
    EXPECT_EQ(atualizacoes().size(), 1u);
}

// Destroying one client must not take away anything the other still needs. The two are also
// constructed with different connection arguments.
TEST_F(Sat, TwoClientsAliveAtOnceKeepTheirOwnResources)
{
    sat.responde("/ManagerAPIWeb/nfce/consultaoffline",
        kChave.toStdString() + "|x|06000|y|2026-12-28|101500|12345|a|b|ok");
    // Held by pointer so that it can be destroyed before the second client is used; as a local
    // object it would live to the end of the test.
    auto primeiro = std::make_unique<TSAT>(kCupom, tcDBE);
    TSAT segundo(kCupom, tcBDE);
    primeiro.reset();
    sat.responde("/ManagerAPIWeb/nfce/cancela", "88|07000|Cupom cancelado");
    EXPECT_EQ(segundo.CancelarCFESAT(kChave, QStringLiteral("Cliente desistiu")).situacao, u"C");
}

// The cancelled coupon is found by its access key and not by the id the client was constructed
// with. An accepted and a refused cancellation run one after the other on the same client.
TEST_F(Sat, ACancellationMarksTheCouponOfItsKeyCancelled)
{
    TSAT s(kCupom, tcDBE);
    sat.responde("/ManagerAPIWeb/nfce/cancela", "88|07000|Cupom cancelado");
    const TRetornoManager r = s.CancelarCFESAT(kChave, QStringLiteral("Cliente desistiu"));
    EXPECT_EQ(r.situacao, u"C");
    EXPECT_EQ(r.descricaoRetorno, u"Cupom cancelado");
    // The "=" is escaped here too, because the whole body goes through the same encoding as a
    // send.
    EXPECT_EQ(sat.recebidos().back().body, "chavenota%3D" + kChave.toStdString());
    // The literal 'C' singles out the cancellation's own update from those that bind the situation
    // as a parameter.
    const auto cancelados = server.statements("SET SITUACAO = 'C'");
    ASSERT_EQ(cancelados.size(), 1u);
    EXPECT_EQ(cancelados[0].params.at(0).value.toString(), kChave);

    sat.responde("/ManagerAPIWeb/nfce/cancela", "89|07001|Prazo esgotado");
    // A refusal does not throw. The caller has to look at the empty situation, and the description
    // joins status and text: 07001 and "Prazo esgotado" give "07001: Prazo esgotado".
    const TRetornoManager recusado = s.CancelarCFESAT(kChave, QString());
    EXPECT_TRUE(recusado.situacao.isEmpty());
    EXPECT_EQ(recusado.descricaoRetorno, u"\r Problema ao Cancelar CFe pelo SAT. \r07001: Prazo esgotado");
    // Still the single update of the accepted cancellation, so the refusal recorded nothing.
    EXPECT_EQ(server.statements("SET SITUACAO = 'C'").size(), 1u);
}

// The manager answers a print request with the address of the extract, which the client then
// downloads and prints. The address comes from a reply, so it is checked before the download and
// the content before printing.
TEST_F(Sat, TheExtractIsPrintedOnlyWhenItIsAPdfOfTheConfiguredManager)
{
    TSAT s(7.0); // print mode "P": the extract is printed here
    const std::string base = "http://127.0.0.1:" + sat.porta_texto().toStdString();
    sat.responde("/extratos/cupom.pdf", "%PDF-1.4 extrato", 200, "application/pdf");

    sat.responde("/ManagerAPIWeb/nfce/imprime", base + "/extratos/cupom.pdf");
    EXPECT_EQ(s.ImprimirCFE(kChave).toStdString(), base + "/extratos/cupom.pdf");
    // The download is stored in the temporary directory under the coupon's key, and that same path
    // must be the one given to the shell.
    const QString arquivo = RetornaDiretorioTemp() + kChave + QStringLiteral(".pdf");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Print);
    EXPECT_EQ(shell.requests[0].path, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "%PDF-1.4 extrato");
    f.close();
    // Removed once its bytes have been compared, so that no copy stays behind in the temporary
    // directory.
    f.remove();

    // Three ways to fail: another host on the right port, a scheme that names no host, and the
    // right host and port with content that is not a PDF. One arg call fills both %1 marks, as
    // QString replaces every occurrence of the lowest-numbered mark.
    const std::pair<std::string, QString> recusas[] = {
        { "http://10.0.0.9:" + sat.porta_texto().toStdString() + "/extratos/cupom.pdf",
            QStringLiteral("O endereço do extrato do CF-e (http://10.0.0.9:%1/extratos/cupom.pdf) não é do "
                           "gerenciador do SAT (127.0.0.1:%1).")
                .arg(sat.porta_texto()) },
        { "file:///etc/passwd",
            QStringLiteral("O endereço do extrato do CF-e (file:///etc/passwd) não é do "
                           "gerenciador do SAT (127.0.0.1:%1).")
                .arg(sat.porta_texto()) },
        { base + "/ManagerAPIWeb/nfce/envia",
            QStringLiteral("O extrato do CF-e devolvido pelo gerenciador do SAT não é um PDF.") },
    };
    // The fake answers GET and POST alike, so the send path can also serve the HTML page that the
    // third address leads to.
    sat.responde("/ManagerAPIWeb/nfce/envia", "<html>nada</html>");
    for (const auto& [endereco, mensagem] : recusas) {
        sat.responde("/ManagerAPIWeb/nfce/imprime", endereco);
        try {
            s.ImprimirCFE(kChave);
            ADD_FAILURE() << endereco;
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(), mensagem);
        }
    }
    // An https address on the manager's own port meets no TLS peer there: a clear transport error.
    sat.responde("/ManagerAPIWeb/nfce/imprime",
        "https://127.0.0.1:" + sat.porta_texto().toStdString() + "/extratos/cupom.pdf");
    try {
        s.ImprimirCFE(kChave);
        ADD_FAILURE() << "an https extract was fetched from a plain peer";
    } catch (const core::ModuleError& e) {
        // The wording depends on the transport, so only its presence is checked, and that it does
        // not contain the password.
        EXPECT_FALSE(e.text().isEmpty());
        EXPECT_FALSE(e.text().contains(u"s&gr=do")) << e.text().toStdString();
    }
    // The one request is the successful print at the start; none of the four rejected addresses
    // reached the shell.
    EXPECT_EQ(shell.requests.size(), 1u);
}

} // namespace
