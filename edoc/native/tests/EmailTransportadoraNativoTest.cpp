/*
 * Sends the carrier's e-mail of a load through the form against a scripted database and NF-e
 * component, then judges the run by what those two recorded. The fixture's constructor registers
 * the database answers; they read the fixture's fields when a query arrives, so a test may still
 * choose keys and failures after construction. A test fills notas first, then opens the form and
 * sends, and finally compares the captured attachment rows, the statement order, the progress
 * lines and the temporary folder. The last test uses the same scenario for the address query of
 * the expedition file alone.
 */
#include <QDirIterator>

#include "edoc/native/tests/CenarioNativo.h"
#include "edoc/native/tests/PastaTemporaria.h"
#include "edoc/server/U_eDoc_Expedicao.h"
#include "platform/sys/Paths.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;

// One attachment insert as the database received it, kept so that names, bytes and the owning
// notification can be compared after the send.
struct Anexo {
    double notificacao;
    QString nome;
    QByteArray bytes;
};

// The carrier's e-mail of load 900 on the in-process form: three invoices of the load, 7001 and
// 7003 selected and authorised, 7002 of the load but not selected; one carrier address. The
// temporary folder is the test's own, so that what the test finds there it left itself.
class EmailTransportadoraNativo : public ::testing::Test, public PastaTemporaria, public CenarioNativo {
public:
    // Holds accepted inserts in order of arrival. A rollback does not remove entries, so an empty
    // list means that no insert got through, not merely that none was committed.
    std::vector<Anexo> anexos;
    // While this is not empty, the attachment insert fails with this text.
    QString falhaAnexo;
    // Value the next sequence query returns; it then grows by one. The first notification of a
    // test is therefore 41, the second 42.
    double proximaNotificacao = 41;

    EmailTransportadoraNativo()
    {
        // A handler and not a fixed result, because the keys come from notas, which the tests fill
        // after this constructor has run. The order number is derived from the invoice number:
        // 2001 gives 8001.
        server.addHandler("PRG #3977\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const auto& [id, numero] : { std::pair { 7001, 2001 }, { 7002, 2002 }, { 7003, 2003 } })
                r.push_back({ 900, 55, 31, numero + 6000, numero, QDateTime(QDate(2025, 6, 2), QTime(9, 0)),
                    chaveDe(id), 1530.25, 2480.5, QStringLiteral("ABC1D23"),
                    QStringLiteral("Transportes Rápidos"), id, 3.0 });
            return Answer::result(
                { { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                    { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float }, { "ID_AUTO_TEXTO", FieldType::Float },
                    { "SEQUENCIAL_PEDIDO", FieldType::Float }, { "NOTA_SAIDA", FieldType::Float },
                    { "DATA_EMISSAO", FieldType::DateTime }, { "CHAVE_ACESSO", FieldType::String },
                    { "PESO_BRUTO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
                    { "PLACA_VEICULO", FieldType::String }, { "RAZAO_SOCIAL", FieldType::String },
                    { "ID_NOTA_FISCAL", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float } },
                r);
        });
        // The subject and the body are templates whose marks the form replaces; the list of notes
        // in the body is what later lets a test look for the key of 7002.
        server.addResult("PRG #3978\\*",
            { { "ASSUNTO", FieldType::String }, { "MENSAGEM", FieldType::String },
                { "ID_PROCESSO_NOTIFICACAO", FieldType::Float } },
            { { QStringLiteral("Romaneio <sequencial_romaneio>"), QStringLiteral("<lista_dados_notas>"),
                21 } });
        server.addResult("PRG #3979\\*",
            { { "DESTINO", FieldType::String }, { "REMETENTE", FieldType::String },
                { "RAZAO_SOCIAL", FieldType::String } },
            { { QStringLiteral("logistica@rapidos.com.br"), QStringLiteral("faturamento@frigo.com.br"),
                QStringLiteral("Frigorífico") } });
        server.addHandler("NORVA.SQ_NOTIFICACAO.NEXTVAL", [this](db::scripted::Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { proximaNotificacao++ } });
        });
        server.addAffected("PRG #3980\\*", 1);
        server.addHandler("PRG #2961\\*", [this](db::scripted::Call& c) {
            // A refused insert returns before the capture below, so it leaves no entry in anexos.
            if (!falhaAnexo.isEmpty())
                return Answer::failure(falhaAnexo);
            anexos.push_back({ c.value(QStringLiteral("ID_NOTIFICACAO")).toDouble(),
                c.value(QStringLiteral("NOME_ARQUIVO")).toString(),
                c.value(QStringLiteral("ANEXO")).toByteArray() });
            return Answer::affected(1);
        });
    }

    // Key of a note of the load. A note outside the selection is not in notas and gets a computed
    // key: 7002 gives chave(2002), in line with its invoice number.
    QString chaveDe(int id) const
    {
        for (const Nota& n : notas)
            if (n.id == id)
                return n.chave;
        return chave(id - 5000);
    }

    QString xml(const QString& k)
    {
        return fiscal.replies().nfeProc(
            fiscal::scripted::tx2ToXml(fiscal::DocumentKind::Nfe, QStringLiteral("ID_A03=NFe") + k));
    }

    // Selects 7001 and 7003. The argument changes just the key of 7003; its XML is still built
    // from chave(2003), so a malformed key is the one thing wrong with that note.
    void selecionadas(const QString& chave7003)
    {
        notas = { { 7001, chave(2001), QStringLiteral("A"), 1, {}, xml(chave(2001)) },
            { 7003, chave7003, QStringLiteral("A"), 1, {}, xml(chave(2003)) } };
    }

    // Needs notas filled beforehand: the load query takes its keys from there. Opens a new form at
    // each call.
    void envia()
    {
        abreForm();
        TEmailTransportadora(*f).EnviarEmailTransportadora(selecao());
    }

    // The files under the (test's own) private temporary folder named after a key of the selection.
    QStringList arquivosDasChaves() const
    {
        QStringList r;
        QDirIterator it(sys::privateTempFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // next() gives the whole path, so a key in a folder name counts as well as one in the
            // file name.
            const QString nome = it.next();
            for (const Nota& n : notas)
                if (nome.contains(n.chave))
                    r << nome;
        }
        return r;
    }
};

// The send that succeeds: rows, names, contents, transactions and clean-up are checked in one run.
TEST_F(EmailTransportadoraNativo, EachSelectedInvoiceOfTheGroupGetsItsXmlAndDanfeAttached)
{
    selecionadas(chave(2003));
    envia();
    ASSERT_EQ(server.statements("PRG #3980").size(), 1u);
    // The unselected 7002 is listed in the message, without documents.
    EXPECT_TRUE(server.statements("PRG #3980")[0].line().contains(chave(2002)));
    // Two selected notes with two documents each. The assertion also guards the fixed indexes used
    // below.
    ASSERT_EQ(anexos.size(), 4u);
    // The order is part of the expectation: notes as selected, and for each the XML before the
    // PDF.
    const QStringList esperados { chave(2001) + QStringLiteral(".xml"), chave(2001) + QStringLiteral(".pdf"),
        chave(2003) + QStringLiteral(".xml"), chave(2003) + QStringLiteral(".pdf") };
    for (std::size_t i = 0; i < anexos.size(); ++i) {
        // The rows must carry the number drawn from the sequence for this notification, the first
        // one, 41.
        EXPECT_EQ(anexos[i].notificacao, 41.0);
        EXPECT_EQ(anexos[i].nome, esperados[static_cast<qsizetype>(i)]);
    }
    EXPECT_EQ(anexos[0].bytes, notas[0].xml.toUtf8());
    EXPECT_TRUE(anexos[1].bytes.startsWith("%PDF")) << anexos[1].bytes.left(20).toStdString();
    EXPECT_EQ(anexos[2].bytes, notas[1].xml.toUtf8());
    // The DANFE by the NF-e component on the form's template, batch "1", format 1.
    const QStringList danfes = operacoes(QStringLiteral("ExportarDanfe"));
    ASSERT_EQ(danfes.size(), 2) << danfes.join(u'\n').toStdString();
    EXPECT_TRUE(danfes[0].contains(QStringLiteral("retrato.rtm"))) << danfes[0].toStdString();
    // The attachments are one transaction after the notification's own.
    QStringList eventos;
    // Reduces the transcript to transaction limits, notification and attachments, so that
    // unrelated queries between them do not disturb the comparison.
    for (const QString& l : server.transcript())
        if (l.contains(QLatin1String("PRG #3980")))
            eventos << QStringLiteral("notificação");
        else if (l.contains(QLatin1String("PRG #2961")))
            eventos << QStringLiteral("anexo");
        else if (l == u"START TRANSACTION" || l.startsWith(QLatin1String("COMMIT"))
            || l.startsWith(QLatin1String("ROLLBACK")))
            eventos << l;
    // Steps back one event to take in the transaction start before the notification. The nine
    // events compared are three for the notification and six for the attachments: start, four
    // inserts, commit.
    const qsizetype inicio = eventos.indexOf(QStringLiteral("notificação")) - 1;
    EXPECT_EQ(eventos.mid(inicio, 9),
        QStringList({ "START TRANSACTION", "notificação", "COMMIT", "START TRANSACTION", "anexo", "anexo",
            "anexo", "anexo", "COMMIT" }))
        << eventos.join(u'\n').toStdString();
    // The documents pass through temporary files, which have to be gone once the send returns.
    EXPECT_TRUE(arquivosDasChaves().isEmpty()) << arquivosDasChaves().join(u'\n').toStdString();
    EXPECT_TRUE(linhas(ui::clBlack)
                    .contains(QStringLiteral("E-mail do Romaneio (900) enviado para Transportadora (55).")));
}

// A failure of the documents keeps the notification and says so with the insert's line; no
// attachment row is left and no file stays behind.
TEST_F(EmailTransportadoraNativo, AFailedAttachmentKeepsTheNotificationWithTheErrorLine)
{
    struct Caso {
        const char* nome;
        QString chave7003;
        // Receives the fixture through its base type, which needs the fixture's members to be
        // public: a test body belongs to a derived class and could not reach protected members
        // this way.
        std::function<void(EmailTransportadoraNativo&)> prepara;
    };
    const std::vector<Caso> casos {
        { "the attachment insert fails", chave(2003),
            [](EmailTransportadoraNativo& t) { t.falhaAnexo = QStringLiteral("ORA-01691: sem espaço"); } },
        { "the DANFE export fails", chave(2003),
            [](EmailTransportadoraNativo& t) {
                t.fiscal.expect("NFe.ExportarDanfe").fail(QStringLiteral("modelo inexistente"));
            } },
        // A key from the database that is no access key names no file.
        { "a key that is not 44 digits",
            QStringLiteral("../../../../../../../../tmp/norva-transportadora-chave"),
            [](EmailTransportadoraNativo&) {} },
    };
    // The cases share one fixture, so what a pass recorded or set is cleared before the next is
    // prepared. The failure is armed after the clearing, since falhaAnexo.clear() would otherwise
    // undo it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        server.clearLog();
        anexos.clear();
        falhaAnexo.clear();
        selecionadas(c.chave7003);
        c.prepara(*this);
        envia();
        EXPECT_EQ(server.statements("PRG #3980").size(), 1u);
        // In the last two cases this also fixes the order of work: a document that cannot be made,
        // even that of the second note, stops the send before the first insert.
        EXPECT_TRUE(anexos.empty());
        EXPECT_TRUE(linhas(ui::clBlack)
                        .contains(QStringLiteral(
                            "Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário")));
        EXPECT_TRUE(arquivosDasChaves().isEmpty()) << arquivosDasChaves().join(u'\n').toStdString();
        // The folder search above cannot see this one. Eight steps up from a folder no deeper than
        // that end at the root, so the key used as a file name would have written here.
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/norva-transportadora-chave.xml")));
        // Releases the form of this pass before the next one opens another.
        ui::application().freeOwned();
    }
}

// The expedition file's addresses are read with the invoice's company and its mail settings.
TEST_F(EmailTransportadoraNativo, TheExpeditionAddressesAreReadWithTheInvoicesCompany)
{
    server.addResult("PRG #2960\\*", { { "EMAIL", FieldType::String } },
        { { QStringLiteral("recebimento@cliente.com.br") } });
    abreForm();
    const auto q = f->emailsExpedicao(8123, 3);
    ASSERT_EQ(server.statements("PRG #2960").size(), 1u);
    const QString linha = server.statements("PRG #2960")[0].line();
    // The logged line shows each parameter with its type and value, so these checks also fix that
    // both numbers are bound as Float.
    EXPECT_TRUE(linha.contains(QStringLiteral("ID_ENTIDADE=Float 8123"))) << linha.toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("CODIGO_EMPRESA=Float 3"))) << linha.toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("NORVA_NFE.PARAMETROS")));
    EXPECT_EQ(
        q->FieldByName(QStringLiteral("EMAIL"))->AsString(), QStringLiteral("recebimento@cliente.com.br"));
}

} // namespace
