/*
 * Drives the e-mail and XML export buttons of the eDoc form through a scripted user, database and
 * manager, and checks what reaches each of them. The fixture's constructor installs the database
 * handler and the manager's default answer and then opens the form; a test fills notas and
 * enderecos, queues the dialogs it expects on host and clicks. The outcome is read back from the
 * manager's recorded requests and from the coloured lines of RichProgresso. Requests and lines
 * pile up over the clicks of one test, so later checks compare against the earlier totals.
 */
#include <map>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioEnvio.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using test::chave;

class EmailExportacao : public ::testing::Test, public test::CenarioEnvio {
protected:
    ui::ScriptedHost host;
    // The invoicing addresses by recipient entity.
    std::map<int, QStringList> enderecos;

    EmailExportacao()
    {
        // ADD_FAILURE marks the test as failed and lets it run on, so a problem reported by the
        // host does not hide the checks that follow.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // Reads enderecos when the statement runs, so a test may fill the map after the form is
        // open. For an entity without an entry operator[] inserts an empty list, and the answer
        // then has its columns but no rows.
        server.addHandler("PRG #2193", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> linhas;
            const int entidade = c.value(QStringLiteral("ID_ENTIDADE")).toInt();
            for (const QString& e : enderecos[entidade])
                linhas.push_back({ entidade, e, QStringLiteral("FA"), 1 });
            return Answer::result(
                { { "ID_ENTIDADE", FieldType::Integer }, { "EMAIL", FieldType::String },
                    { "TIPO_MAIL", FieldType::String }, { "ID_CLIENTE_MAIL", FieldType::Integer } },
                linhas);
        });
        manager.responde("/ManagerAPIWeb/nfe/email", "OK,Email enviado com sucesso");
        // Opened last, so that the handler and the answer above are already in place for whatever
        // the form asks while opening.
        abreForm();
    }
    // The body of a destructor runs before members and bases are destroyed, so what freeOwned
    // releases can still reach host, server and manager.
    ~EmailExportacao() override { ui::application().freeOwned(); }

    // rfind from position 0 can match only at the start, which makes this a prefix test. The order
    // of manager.pedidos() is kept, and the tests index into it.
    std::vector<test::ManagerFalso::Pedido> pedidosDe(const std::string& inicio) const
    {
        std::vector<test::ManagerFalso::Pedido> r;
        for (const auto& p : manager.pedidos())
            if (p.alvo.rfind(inicio, 0) == 0)
                r.push_back(p);
        return r;
    }

    // Keeps the order of the display, on which first() and last() in the tests depend; both need
    // at least one line of that colour.
    QStringList linhas(ui::TColor cor) const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor)
                r << f->RichProgresso.Line(i);
        return r;
    }
};

// Only authorised and cancelled notes pass; the others are named in one refusal, an empty
// selection gets its own text; each refusal is a warning and a silent abort.
TEST_F(EmailExportacao, SelectionChecksRefuseNotesNeitherAuthorisedNorCancelled)
{
    const QString email
        = QStringLiteral("Para a(s) nota(s) %1 selecionada(s) não é permitido envio de email! "
                         "Somente é permitido enviar e-mail de notas fiscais Autorizadas ou "
                         "Canceladas! ");
    const QString exporta
        = QStringLiteral("A(s) nota(s) %1 selecionada(s) não podem ser exportadas! Somente é "
                         "permitido exportar XML de notas fiscais Autorizadas ou Canceladas! ");
    const QString vazia = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
    const struct {
        QStringList situacoes;
        QString mensagem; // "%1" the numbers refused; empty: passes
    } casos[] = {
        { { "A", "C" }, {} },
        { { "A", "D", "P" }, QStringLiteral("%1") },
        { {}, vazia },
    };
    for (const auto& c : casos) {
        notas.clear();
        // Situations "A", "D", "P" give the ids 7101, 7102 and 7103. The refusal names the last
        // two by note number, id less 5000, hence "2102,2103" below.
        for (int i = 0; i < c.situacoes.size(); ++i)
            notas.push_back({ 7101 + i, chave(i + 1), 1, 1, c.situacoes[i] });
        // Both checks run over the same selections: they must refuse the same notes and differ
        // only in their text.
        for (const bool eEmail : { true, false }) {
            SCOPED_TRACE(c.situacoes.join(u',').toStdString() + (eEmail ? " e-mail" : " export"));
            db::Query& q = selecao();
            if (c.mensagem.isEmpty()) {
                EXPECT_NO_THROW(
                    eEmail ? f->verificaSelecaoReenviarEmail(q) : f->verificaSelecaoExportaXml(q));
                continue;
            }
            // vazia is used as it stands; any other message in the table only marks a refusal,
            // whose text depends on the operation.
            const QString texto
                = c.mensagem == vazia ? vazia : (eEmail ? email : exporta).arg(QStringLiteral("2102,2103"));
            // Queued before the call, because the dialog has to be answered while the check is
            // still running.
            host.expectMessage(texto, ui::mrOk, ui::mtWarning);
            EXPECT_THROW(
                eEmail ? f->verificaSelecaoReenviarEmail(q) : f->verificaSelecaoExportaXml(q), ui::Abort);
        }
    }
    // An expectation left over would be a refusal that was never shown.
    EXPECT_TRUE(host.pending().isEmpty());
}

// "Reenvia Email": one request per invoicing address, the fields in their order with the empty
// copies left out, the whole text encoded as one piece; a recipient without addresses gets the red
// line and no request, and the next note still goes.
TEST_F(EmailExportacao, ReSendSendsOneRequestPerAddress)
{
    notas = { { 7201, chave(11), 1, 1, QStringLiteral("A") }, { 7202, chave(12), 1, 1, QStringLiteral("C") },
        { 7203, chave(13), 1, 1, QStringLiteral("A") } };
    // Note 7201 goes to entity 8201 and so on. 8202 gets no entry, so the expected requests are 2
    // + 0 + 1 = 3.
    enderecos[8201] = { QStringLiteral("compras@cliente.com"), QStringLiteral("fiscal@cliente.com") };
    enderecos[8203] = { QStringLiteral("nfe@outro.com") };
    host.expectMessage(
        QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrYes, ui::mtConfirmation);
    ui::person::click(f->btnReenvia);

    const auto pedidos = pedidosDe("/ManagerAPIWeb/nfe/email");
    ASSERT_EQ(pedidos.size(), 3u);
    // The separators are encoded along with the values: %3D is the equals sign and %0D%0A the line
    // break between fields. Spaces become plus signs, accents their UTF-8 bytes (Ô is %C3%94), and
    // the at sign stays as it is.
    EXPECT_EQ(pedidos[0].body,
        "EmailDestinatario%3Dcompras@cliente.com%0D%0AChaveNota%3D" + chave(11).toStdString()
            + "%0D%0AAssunto%3DNOTA+FISCAL+ELETR%C3%94NICA+%3A+2201%0D%0ATexto%3DSegue+em+anexo+o+XML+e+o+"
              "PDF+"
              "da+Nota+Fiscal+Eletr%C3%B4nica%0D%0AAnexaPDF%3D1");
    // The full body was compared once above; for the others the address at the start is enough to
    // prove the order.
    EXPECT_EQ(pedidos[1].body.rfind("EmailDestinatario%3Dfiscal@cliente.com%0D%0A", 0), 0u);
    EXPECT_EQ(pedidos[2].body.rfind("EmailDestinatario%3Dnfe@outro.com%0D%0A", 0), 0u);
    EXPECT_EQ(linhas(ui::clRed),
        QStringList {
            QStringLiteral("Não  existe email cadastrado para destinatário: Cliente 7202, nota :2202") });
    EXPECT_EQ(linhas(ui::clGreen).first(),
        QStringLiteral("Email enviado com sucesso! Nota: 2201 ! Destinatário :Cliente 7201"));
    EXPECT_EQ(linhas(ui::clGreen).size(), 3);
    EXPECT_TRUE(f->btnReenvia.Enabled());

    // A company that e-mails its slips is asked about them also after No to the notes.
    enviarEmailBoleto = 1;
    host.expectMessage(
        QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrNo, ui::mtConfirmation);
    host.expectMessage(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"),
        ui::mrNo, ui::mtConfirmation);
    ui::person::click(f->btnReenvia);
    // Still the three requests of the first click, since the record is not cleared in between.
    EXPECT_EQ(pedidosDe("/ManagerAPIWeb/nfe/email").size(), 3u);
    EXPECT_TRUE(host.pending().isEmpty());
}

// "Exporta XML": each note's XML as <key>.xml in the chosen folder and the green closing line; an
// EXCEPTION answer writes no file and stops with the error dialog; a key that is not 44 digits
// writes nothing and asks nothing.
TEST_F(EmailExportacao, ExportWritesOneFilePerKeyIntoTheChosenFolder)
{
    QTemporaryDir pasta;
    notas
        = { { 7301, chave(21), 1, 1, QStringLiteral("A") }, { 7302, chave(22), 1, 1, QStringLiteral("C") } };
    manager.responde("/ManagerAPIWeb/nfe/xml", "<nfeProc versao=\"4.00\">Açúcar</nfeProc>");
    host.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes, ui::mtConfirmation);
    host.expectFolder(pasta.path());
    ui::person::click(f->btnExporta);
    for (int i : { 21, 22 }) {
        QFile arquivo(pasta.filePath(chave(i) + QStringLiteral(".xml")));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
        // Decoded as UTF-8 before comparing, so the accents of "Açúcar" also pin the encoding of
        // the written file.
        EXPECT_EQ(QString::fromUtf8(arquivo.readAll()),
            QStringLiteral("<nfeProc versao=\"4.00\">Açúcar</nfeProc>"));
    }
    EXPECT_EQ(
        linhas(ui::clGreen).last(), QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta.path());
    EXPECT_EQ(pedidosDe("/ManagerAPIWeb/nfe/xml?ChaveNota=" + chave(22).toStdString()).size(), 1u);

    // A folder of its own, still empty, so that isEmpty can prove that neither of the next two
    // exports wrote anything.
    QTemporaryDir outra;
    manager.responde("/ManagerAPIWeb/nfe/xml", "EXCEPTION|EfcManNFeException: nota nao encontrada|");
    host.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes, ui::mtConfirmation);
    host.expectFolder(outra.path());
    // The text after EXCEPTION is shown with its closing bar turned into a space, hence the blank
    // at the end.
    host.expectMessage(QStringLiteral("Problemas ao exportar XML!\rEfcManNFeException: nota nao encontrada "),
        ui::mrOk, ui::mtError);
    ui::person::click(f->btnExporta);
    EXPECT_TRUE(QDir(outra.path()).isEmpty());
    EXPECT_TRUE(linhas(ui::clRed).contains(QStringLiteral("Problemas ao exportar XML!")))
        << linhas(ui::clRed).join(u'|').toStdString();

    // Taken before the click, because the earlier exports are in the record too; an equal count
    // afterwards means the key was refused before any request.
    const auto antes = manager.pedidos().size();
    // The key doubles as the file name, and this one holds separators and ".." that would lead out
    // of the chosen folder.
    notas = { { 7303, QStringLiteral("3524/../../etc/passwd"), 1, 1, QStringLiteral("A") } };
    host.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes, ui::mtConfirmation);
    host.expectFolder(outra.path());
    host.expectMessage(QStringLiteral("Problemas ao exportar XML!\rChave de acesso inválida: "
                                      "\"3524/../../etc/passwd\" (são 44 dígitos)."),
        ui::mrOk, ui::mtError);
    ui::person::click(f->btnExporta);
    EXPECT_TRUE(QDir(outra.path()).isEmpty());
    EXPECT_EQ(manager.pedidos().size(), antes);
    EXPECT_TRUE(f->btnExporta.Enabled());
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
