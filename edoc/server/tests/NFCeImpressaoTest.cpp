/*
 * Checks what printing, PDF preview, XML recovery and e-mailing of a coupon ask of the scripted
 * manager, hand to the desktop and write on the tape. A recorder stands in for the shell, so a
 * print or an open is just an entry to compare. For a local PDF the manager first answers with an
 * address on its own port, and the form then downloads the file from there. Print form and printer
 * are set before abre(), and requests are compared from the count taken after it.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioNFCe.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using test::chaveNFCe;
using Verbo = sys::RecordingShellHost::Verb;

class ImpressaoNFCe : public ::testing::Test, public test::CenarioNFCe {
protected:
    // Each test's files in a temporary folder of its own: the tests run at once, and each removes
    // its files at the end.
    QTemporaryDir temporaria;
    // Initialised before the constructor body replaces the variable, so it holds the value from
    // outside the test; it is null when the variable was not set.
    const QByteArray tmpdirAntes = qgetenv("TMPDIR");
    ui::ScriptedHost hostUi;
    sys::RecordingShellHost shell;
    // Declared after the recorder it refers to, and so destroyed before it.
    sys::ScopedShellHost shellInstalado { shell };
    ui::RichEdit* fita = nullptr;

    ImpressaoNFCe()
    {
        // This changes the environment of the whole process, which is why the destructor has to
        // put the old value back.
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // Serves any download below "/pdf/", so a test has to script just the answer that names
        // the address.
        manager.responde("/pdf/", "%PDF-1.4 cupom");
    }
    ~ImpressaoNFCe() override
    {
        // Done while TMPDIR still names this test's folder: arquivo() works out its path anew on
        // each call, and after the restore below it could name another one.
        for (const char* sufixo : { ".pdf", ".xml" })
            QFile::remove(arquivo(sufixo));
        ui::application().freeOwned();
        // A variable that was not set is removed again; setting it to the null value would leave
        // it present but empty.
        if (tmpdirAntes.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAntes);
    }

    // Opens the form and gives it a new, empty tape, so a loop can call this once per case and
    // compare the tape from its first line.
    void abre()
    {
        abreForm();
        fita = new ui::RichEdit(f, QStringLiteral("mmFita"));
    }
    // The path depends on the key and the suffix alone, so the cases of one test share the same
    // file.
    static QString arquivo(const char* sufixo)
    {
        return CaminhoArquivoChave(RetornaDiretorioTemp(), chaveNFCe(), QString::fromLatin1(sufixo));
    }
    // The port is known at run time only, so the address cannot be a constant in the case tables.
    std::string enderecoPdf() const
    {
        return "http://127.0.0.1:" + std::to_string(manager.porta()) + "/pdf/cupom.pdf";
    }
    // The requests made after the form opened (the settings' own are left out).
    std::vector<std::string> pedidosImpressao() const
    {
        std::vector<std::string> r;
        // Keeps a request as "METHOD target body", the body left out when empty, as in "GET
        // /pdf/cupom.pdf". The rfind with position 0 tests for a leading "/pdf/".
        for (const auto& p : manager.pedidos())
            if (p.alvo.find("imprime") != std::string::npos
                || p.alvo.find("printmanager") != std::string::npos || p.alvo.rfind("/pdf/", 0) == 0)
                r.push_back(p.method + ' ' + p.alvo + (p.body.empty() ? "" : ' ' + p.body));
        return r;
    }
    QStringList linhasFita() const
    {
        QStringList r;
        for (int i = 0; i < fita->LineCount(); ++i)
            r << fita->Line(i);
        return r;
    }
};

// The dispatcher by print form and print type: what reaches the manager and the desktop.
TEST_F(ImpressaoNFCe, TheDispatcherFollowsThePrintFormAndType)
{
    const std::string chave = chaveNFCe().toStdString();
    struct Caso {
        const char* forma;
        const char* tipo;
        const char* impressora;
        // The exact requests in their order; an empty list means the manager must not be asked at
        // all.
        std::vector<std::string> pedidos;
        std::vector<sys::RecordingShellHost::Request> shell;
    };
    const std::string pdf = enderecoPdf();
    // Type "I" is the first copy and "R" the reprint. For "E" and "P" the first copy asks nothing.
    // A reprint under "E" adds the second-copy text and names the printer when there is one; under
    // "P" it goes to the print manager. "L" downloads the PDF and prints it here for both types,
    // and the text marks its reprint.
    const std::vector<Caso> casos {
        { "E", "I", "Bematech Caixa 1", {}, {} },
        { "P", "I", "", {}, {} },
        { "E", "R", "Bematech Caixa 1",
            { "GET /ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave
                + "&Url=0&ModoImpressao=impressora&Impressora=Bematech+Caixa+1&quantidade=1"
                  "&TextoLivre=SEGUNDA%20VIA" },
            {} },
        { "E", "R", "",
            { "GET /ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave
                + "&Url=0&ModoImpressao=impressora&quantidade=1&TextoLivre=SEGUNDA%20VIA" },
            {} },
        { "P", "R", "",
            { "POST /ManagerAPIWeb/printmanager chave=" + chave
                + "&Visao=TfcNFCe&sincronizadopm=0&cnpj=11222333000181&grupo=LOJA+1" },
            {} },
        { "L", "I", "",
            { "GET /ManagerAPIWeb/nfce/imprime?chavenota=" + chave + "&url=1", "GET /pdf/cupom.pdf" },
            { { Verbo::Print, arquivo(".pdf") } } },
        { "L", "R", "",
            { "GET /ManagerAPIWeb/nfce/imprime?chavenota=" + chave + "&url=1&TextoLivre=SEGUNDA%20VIA",
                "GET /pdf/cupom.pdf" },
            { { Verbo::Print, arquivo(".pdf") } } },
    };
    // The spelling of the key's field tells the two uses apart: "chavenota=" asks for a PDF and
    // gets its address, while "ChaveNota=" on the next line prints at the manager and gets a plain
    // confirmation.
    manager.responde("/ManagerAPIWeb/nfce/imprime?chavenota=", pdf);
    manager.responde("/ManagerAPIWeb/nfce/imprime?ChaveNota=", "OK|Impresso|");
    manager.responde("/ManagerAPIWeb/printmanager", "OK|Na fila|");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + ' ' + c.tipo + " [" + c.impressora + ']');
        // Set before abre(), so that the opened form already works with this case's settings.
        formaImpressao = QString::fromLatin1(c.forma);
        impressora = QString::fromLatin1(c.impressora);
        abre();
        const auto antes = pedidosImpressao().size();
        shell.requests.clear();
        const QString resposta = f->ImprimirNFe_NFCeManagerEdoc(
            QStringLiteral("900"), chaveNFCe(), teNFCE, QString::fromLatin1(c.tipo));
        const auto todos = pedidosImpressao();
        // Cuts off the requests of earlier cases, which the manager still lists.
        EXPECT_EQ(std::vector<std::string>(todos.begin() + static_cast<long>(antes), todos.end()), c.pedidos);
        EXPECT_EQ(shell.requests, c.shell);
        // The manager's text comes back just for the reprints under "E" and "P"; a local print and
        // a first copy return an empty string.
        EXPECT_EQ(resposta.isEmpty(), std::string(c.forma) == "L" || std::string(c.tipo) == "I");
    }
}

// After an authorisation the send prints the first copy: nothing for "E" (the manager printed it),
// the local PDF without the second-copy text for "L". A key that is not 44 digits prints nothing.
TEST_F(ImpressaoNFCe, TheSendPrintsTheFirstCopyAndABadKeyIsRefused)
{
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta(QStringLiteral("AUTORIZADA")));
    manager.responde("/ManagerAPIWeb/nfce/imprime?chavenota=", enderecoPdf());
    for (const char* forma : { "E", "L" }) {
        SCOPED_TRACE(forma);
        formaImpressao = QString::fromLatin1(forma);
        // The send of the previous round has authorised the coupon, so it is put back to "D" or
        // the next send would be refused.
        cupom.situacao = QStringLiteral("D");
        abre();
        const auto antes = pedidosImpressao().size();
        shell.requests.clear();
        EXPECT_TRUE(f->EnviarNFCe(cupom.id, fita, { 1, QStringLiteral("Normal"), QString() }, teNFCE));
        const auto todos = pedidosImpressao();
        const std::vector<std::string> novos(todos.begin() + static_cast<long>(antes), todos.end());
        if (std::string(forma) == "E") {
            EXPECT_TRUE(novos.empty());
            EXPECT_TRUE(shell.requests.empty());
        } else {
            // Two requests, the address and then the download. This has to be an ASSERT because
            // the elements are indexed next.
            ASSERT_EQ(novos.size(), 2u);
            EXPECT_EQ(novos[0],
                "GET /ManagerAPIWeb/nfce/imprime?chavenota=" + chaveNFCe().toStdString() + "&url=1");
            ASSERT_EQ(shell.requests.size(), 1u);
            EXPECT_EQ(
                shell.requests[0], (sys::RecordingShellHost::Request { Verbo::Print, arquivo(".pdf") }));
        }
    }
    formaImpressao = QStringLiteral("L");
    abre();
    const auto antes = pedidosImpressao().size();
    // The key becomes part of a file name through CaminhoArquivoChave, so one that is no key must
    // raise before any request or file; the unchanged count below shows that nothing was asked.
    EXPECT_THROW(f->ImprimirNFe_NFCeManagerEdoc(
                     QString(), QStringLiteral("../../etc/passwd"), teNFCE, QStringLiteral("R")),
        core::ModuleError);
    EXPECT_EQ(pedidosImpressao().size(), antes);
    // An empty key does nothing.
    EXPECT_EQ(f->ImprimirNFe_NFCeManagerEdoc(QString(), QStringLiteral("  "), teNFCE, QStringLiteral("R")),
        QString());
}

// The PDF view downloads through the NF-e path and opens the file once.
TEST_F(ImpressaoNFCe, ThePreviewOpensTheNFePdfOnce)
{
    manager.responde("/ManagerAPIWeb/nfe/imprime?chavenota=", enderecoPdf());
    abre();
    f->PreviewNFCe(chaveNFCe(), fita);
    const auto pedidos = pedidosImpressao();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos[0],
        "GET /ManagerAPIWeb/nfe/imprime?chavenota=" + chaveNFCe().toStdString() + "&url=1&ModoImpressao=PDF");
    // Comparing the whole list shows both that the file is opened a single time and that nothing
    // is printed.
    EXPECT_EQ(
        shell.requests, (std::vector<sys::RecordingShellHost::Request> { { Verbo::Open, arquivo(".pdf") } }));
    // The complete tape of a good preview: a heading between two rules of 40 dashes, and no
    // further line on success.
    EXPECT_EQ(linhasFita(),
        (QStringList { QStringLiteral("   ") + QString(40, u'-'), QStringLiteral("     Gerando PDF..."),
            QStringLiteral("   ") + QString(40, u'-') }));
}

TEST_F(ImpressaoNFCe, TheXmlIsSavedCleanAndShownOnRequest)
{
    struct Caso {
        const char* resposta;
        // What the operator answers when asked to view the file. The last case saves no file, so
        // its mrNone is not used.
        ui::ModalResult resposta_pergunta;
        QString gravado; // empty: no file
    };
    // The first answer loses its CDATA wrapping. The second also carries a delimiter tail and a
    // doubled "]]>", and must still end right after "<nfeProc/>". The third is blank and counts as
    // no XML.
    const Caso casos[] {
        { "<![CDATA[<nfeProc versao=\"4.00\"><NFe/></nfeProc>]]>", ui::mrYes,
            QStringLiteral("<nfeProc versao=\"4.00\"><NFe/></nfeProc>") },
        { "<![CDATA[<nfeProc/>\\\\linedelimiter]]>]]>", ui::mrNo, QStringLiteral("<nfeProc/>") },
        { "  ", ui::mrNone, QString() },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // All cases write to the same path, so a file left by the one before would make the check
        // for "no file" meaningless.
        QFile::remove(arquivo(".xml"));
        manager.responde("/ManagerAPIWeb/nfce/consulta?&Campos=xmldestinatario", c.resposta);
        abre();
        shell.requests.clear();
        if (!c.gravado.isEmpty())
            hostUi.expectMessage(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº 901?"),
                c.resposta_pergunta, ui::mtConfirmation);
        f->RecuperarXMLNFCe(chaveNFCe(), fita, 901, teNFCE);
        hostUi.verify();
        QFile gravado(arquivo(".xml"));
        if (c.gravado.isEmpty()) {
            EXPECT_FALSE(gravado.exists());
            EXPECT_TRUE(linhasFita().contains(QStringLiteral("     Não foi possível recuperar o xml.")))
                << linhasFita().join(u'\n').toStdString();
            continue;
        }
        ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(gravado.readAll()), c.gravado);
        EXPECT_TRUE(linhasFita().contains(QStringLiteral("      Arquivo xml gerado em: ") + arquivo(".xml")));
        // "Yes" hands one request to the shell, "No" none; the file is saved in both cases.
        EXPECT_EQ(shell.requests.size(), c.resposta_pergunta == ui::mrYes ? 1u : 0u);
    }
    // The full target is pinned once for the loop: the filter joins key and situation with
    // "+and+", so the XML of a coupon in another situation is not asked for.
    const auto alvos = manager.alvos();
    EXPECT_NE(std::find(alvos.begin(), alvos.end(),
                  "/ManagerAPIWeb/nfce/consulta?&Campos=xmldestinatario&Visao=TfcNFCe&Filtro=chave="
                      + chaveNFCe().toStdString()
                      + "+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc"),
        alvos.end());
    // A new form and tape, so the single line about the missing key can be compared as the whole
    // content.
    abre();
    f->RecuperarXMLNFCe(QStringLiteral(" "), fita, 901, teNFCE);
    EXPECT_EQ(
        linhasFita(), QStringList { QStringLiteral("   Não existe chave gerada para recuperar o xml.") });
}

// The e-mail posts its two lines as one encoded text and logs the answer and the addresses also
// when the manager refuses it; no addresses, no request.
TEST_F(ImpressaoNFCe, TheEmailLogsItsAnswerAlsoWhenRefused)
{
    abre();
    // With an empty address the call returns without a request and without raising.
    f->EnviarEmailNFCe(901, QString(), chaveNFCe(), fita, teNFCE);
    EXPECT_TRUE(postados("/ManagerAPIWeb/nfce/email").empty());

    manager.responde("/ManagerAPIWeb/nfce/email", "OK|E-mail enfileirado|");
    f->EnviarEmailNFCe(901, QStringLiteral("cliente@exemplo.com.br"), chaveNFCe(), fita, teNFCE);
    const auto corpos = postados("/ManagerAPIWeb/nfce/email");
    ASSERT_EQ(corpos.size(), 1u);
    // Both lines are encoded as one piece, their "=" and line break included, so the expected body
    // is built from the joined text and not field by field.
    EXPECT_EQ(corpos[0],
        net::urlEncoded(
            QStringLiteral("EmailDestinatario=cliente@exemplo.com.br\r\nChaveNota=") + chaveNFCe())
            .toStdString());
    EXPECT_TRUE(linhasFita().contains(QStringLiteral("      OK|E-mail enfileirado|")));

    manager.responde("/ManagerAPIWeb/nfce/email", "EXCEPTION|EfcManException|Sem servidor de e-mail|");
    // Removes the lines of the first e-mail, so the positions compared below count from this one.
    fita->Clear();
    // The refusal is raised after the tape has been written, which is why the lines below can
    // still be checked.
    EXPECT_THROW(f->EnviarEmailNFCe(901, QStringLiteral("cliente@exemplo.com.br"), chaveNFCe(), fita, teNFCE),
        core::ModuleError);
    // The two lines in front are skipped; the rest must match to the end, closing rule included.
    EXPECT_EQ(linhasFita().mid(2),
        (QStringList { QStringLiteral("      EXCEPTION|EfcManException|Sem servidor de e-mail|"),
            QStringLiteral("      E-mail enviado para: cliente@exemplo.com.br"),
            QStringLiteral("   ") + QString(40, u'-') }));
}

TEST_F(ImpressaoNFCe, ContingencyMotivesAddOnlyTheNonBlankPieces)
{
    // Split at ";" this gives five pieces, two of them blank. Three are left, and their outer
    // blanks are trimmed.
    motivosContingencia = QStringLiteral("  Sem internet ; ;Queda de energia;;  Manager parado");
    abre();
    // A local object owned by the form: it is destroyed at the end of the test body, before the
    // fixture's destructor frees the form.
    ui::ComboBox combo(f, QStringLiteral("combo"));
    // One entry, already selected, shows that loading adds to the list instead of replacing it and
    // that the selection goes from 0 to -1.
    combo.SetItems({ QStringLiteral("Já havia") });
    combo.SetItemIndex(0);
    f->CarregarMotivosContingenciaNFCe(combo);
    EXPECT_EQ(combo.Items(),
        (QStringList { QStringLiteral("Já havia"), QStringLiteral("Sem internet"),
            QStringLiteral("Queda de energia"), QStringLiteral("Manager parado") }));
    EXPECT_EQ(combo.ItemIndex(), -1);
}

} // namespace
