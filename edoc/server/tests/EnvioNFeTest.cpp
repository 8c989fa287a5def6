/*
 * Runs the form's NF-e sending, answer handling and resolve against a scripted database, a
 * scripted manager and scripted dialogs, and checks what leaves on each side. A test fills the
 * shared scenario (notes, e-mail rows, delimiter, refusals), opens the form, scripts the manager's
 * answers and then calls the form with a fresh selecao(). The evidence is read back from three
 * places: SQL statements found by their PRG tag, the manager's recorded requests, and the dialogs
 * still pending in the host. Answers and scenario values stay in force until the test changes
 * them, so the order of steps inside a test matters.
 */
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioEnvio.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// The scenario's state, such as notas, emails and foraDeDigitacao, is inherited, so a test changes
// it by plain assignment. GoogleTest builds a new fixture for each test, so these changes last
// only to the end of the test that made them.
class EnvioNFe : public ::testing::Test, public test::CenarioEnvio {
protected:
    ui::ScriptedHost host;

    EnvioNFe()
    {
        // Turns what the host reports into a non-fatal test failure: the test is marked as failed
        // but runs on, so the later expectations still report.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    // The destructor body runs before the host member and the scenario base are destroyed, so
    // whatever the application frees here can still reach both.
    ~EnvioNFe() override { ui::application().freeOwned(); }
};

using test::chave;
using test::Nota;

TEST_F(EnvioNFe, SelectionCheckLimitsAndMessages)
{
    abreForm();
    // Builds ids 6000 to 6050, which is 51 notes; the pop_back() then leaves 50, the largest batch
    // accepted. Adding 6050 again further down crosses the limit by exactly one.
    for (int i = 0; i < 51; ++i)
        notas.push_back({ 6000 + i, chave(i) });
    notas.pop_back();
    // Called again after each change to notas, here only for its effect on the selection the form
    // sees; the sending tests also pass its result on.
    selecao();
    EXPECT_TRUE(f->verificaSelecaoEnvio(QStringLiteral("E"))) << "50 notes go";
    notas.push_back({ 6050, chave(50) });
    selecao();
    // The expected dialog and its answer are queued before the call that raises it, because the
    // form needs the answer while the call is running.
    host.expectMessage(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"), ui::mrOk,
        ui::mtWarning);
    EXPECT_FALSE(f->verificaSelecaoEnvio(QStringLiteral("E")));
    // A resolve has no size limit, but only notes in processing.
    foraDeDigitacao = 0;
    EXPECT_TRUE(f->verificaSelecaoEnvio(QStringLiteral("R")));
    // The statement log still holds the checks made for "E", so back() picks the one from the
    // resolve call; its last parameter is the situation the notes are checked against.
    EXPECT_EQ(server.statements("PRG #2180").back().params.back().value.toString(), QStringLiteral("P"));

    // An empty selection in contingency without a motive: every message that applies.
    notas.clear();
    // Together with the empty list and the contingency mode this breaks three rules at once, so
    // the check must go on after the first message.
    foraDeDigitacao = 1;
    f->comboModo.SetItemIndex(3);
    selecao();
    host.expectMessage(
            QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mrOk, ui::mtWarning)
        .expectMessage(
            QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                           "resolver caso tenha NFe em Processamento."),
            ui::mrOk, ui::mtWarning)
        .expectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "),
            ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(f->verificaSelecaoEnvio(QStringLiteral("E")));
    // The false result alone would also come from a check that stops at the first problem; an
    // empty queue shows that the three dialogs were really raised.
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/envia"), 0);
}

// One batch with every outcome; a line of a note not selected changes nothing.
TEST_F(EnvioNFe, EachOutcomeIsAppliedToItsNote)
{
    abreForm();
    notas = { { 7001, chave(1) }, { 7002, chave(2) }, { 7003, chave(3) }, { 7004, chave(4) },
        { 7005, chave(5) } };
    // With both kinds present, the "D" address becomes EmailDestinatario and the "T" address
    // EmailCCo in the posted text.
    emails = { { QStringLiteral("D"), QStringLiteral("compras@cliente.com"), 2001 },
        { QStringLiteral("T"), QStringLiteral("frete@transp.com"), 2001 } };
    // The order of the lines matters: the fifth is the last one that belongs to a selected note,
    // and the sixth carries chave(9), which no note here has. The result record must therefore end
    // on note 7005.
    respondeLote({ linha(chave(1), "100", QStringLiteral("Autorizado o uso da NF-e"), "AUTORIZADA"),
        linha(chave(2), "302", QStringLiteral("Uso Denegado"), "DENEGADA"),
        linha(chave(3), "101", QStringLiteral("Cancelamento homologado"), "CANCELADA"),
        linha(chave(4), "225", QStringLiteral("Rejeicao: Falha no Schema XML"), "REJEITADA"),
        linha(chave(5), "103", QStringLiteral("Lote em processamento"), "ENVIADA"),
        linha(chave(9), "100", QStringLiteral("Autorizado o uso da NF-e"), "AUTORIZADA") });
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);

    // The number of mode requests serves as an index: if n of them come first, position n is the
    // send and n + 1 the result query. With one mode request these are positions 1 and 2.
    const auto envio = manager.pedidos().at(static_cast<std::size_t>(pedidos("/ManagerAPIWeb/nfe/modo")));
    ASSERT_EQ(envio.alvo, "/ManagerAPIWeb/nfe/envia");
    // The body is form-encoded, %3D for "=" and %0D%0A for a line break, so it starts with
    // NumLote=3001. Searching with rfind from position 0 and expecting 0 is a "starts with" test.
    EXPECT_EQ(
        envio.body.rfind("arquivo=NumLote%3D3001%0D%0AFormato%3Dtx2%0D%0AINCLUIR%0D%0AId_nota%3D7001", 0), 0u)
        << envio.body;
    EXPECT_NE(envio.body.find("EmailDestinatario%3Dcompras@cliente.com%0D%0AEmailCCo%3Dfrete@transp.com"),
        std::string::npos);
    EXPECT_NE(envio.body.find("Texto%3DSegue+em+anexo+o+XML+e+o+PDF+da+Nota+Fiscal+Eletr%C3%B4nica+%0D%0A"
                              "AnexaPDF%3D1%0D%0ASALVAR"),
        std::string::npos);
    // The filter uses the batch number that was sent as NumLote, so one query brings back the
    // lines of the whole batch.
    EXPECT_EQ(manager.alvos().at(static_cast<std::size_t>(pedidos("/ManagerAPIWeb/nfe/modo")) + 1),
        "/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,"
        "dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TfcNFe&Filtro=lote=3001");
    EXPECT_EQ(f->tx2, 5);

    // Every note "P" before it left, the Normal mode recorded on it; then each outcome.
    EXPECT_EQ(ids("PRG #2181"), (std::vector<double> { 7001, 7002, 7003, 7004, 7005, 7005 }));
    const auto autorizada = server.statements("PRG #2182");
    // The scripted answer has two "AUTORIZADA" lines, but just one belongs to a selected note, so
    // a second statement would mean the foreign line was applied. ASSERT also stops the test
    // before an empty list is indexed.
    ASSERT_EQ(autorizada.size(), 1u);
    EXPECT_EQ(autorizada[0].params[0].value.toString(), QStringLiteral("20/12/2024 09:31:02"));
    EXPECT_EQ(autorizada[0].params[1].value.toString(), QStringLiteral("135240000012345"));
    const auto xml = server.statements("PRG #2186");
    ASSERT_EQ(xml.size(), 1u);
    // The text "lote" marks the XML that comes with the batch; a separate fetch by gravarXMLNFe()
    // would give "buscado". The denied and cancelled notes add no statement of this kind.
    EXPECT_EQ(xml[0].params[0].value.toString(), QStringLiteral("<nfeProc>lote</nfeProc>"));
    EXPECT_EQ(ids("PRG #2183"), std::vector<double> { 7002 });
    const auto cancelada = server.statements("PRG #2184");
    ASSERT_EQ(cancelada.size(), 1u);
    EXPECT_EQ(cancelada[0].params[0].value.toString(),
        QStringLiteral("<procCancNFe versao=\"4.00\"><retCancNFe/></procCancNFe>"));
    EXPECT_EQ(cancelada[0].params[1].value.toString(), QStringLiteral("135241112223"));
    // A note found cancelled gets its business posting once, with the fallback justification.
    const auto postagem = server.statements("PRG #2194");
    ASSERT_EQ(postagem.size(), 1u);
    EXPECT_EQ(postagem[0].params[2].value.toString(), QStringLiteral("Erro na Digitação da Nota Fiscal"));
    // The rejected note is discarded at the manager, back in typing and Normal mode without motive.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/descarta"), 1);
    EXPECT_EQ(manager.pedidos().back().body, "chaveNota=" + chave(4).toStdString());
    EXPECT_EQ(ids("PRG #2170"), std::vector<double> { 7004 });
    const auto modo = server.statements("PRG #2110");
    // Five statements record the Normal mode before the send, one per note, and the sixth resets
    // the rejected note, so back() is that reset: mode 1 with an empty motive.
    ASSERT_EQ(modo.size(), 6u);
    EXPECT_EQ(modo.back().params[1].value.toInt(), 1);
    EXPECT_TRUE(modo.back().params[2].value.toString().isEmpty());
    // The record keeps the last line that was applied, the fifth note in processing, and not the
    // unmatched authorised line that follows it.
    EXPECT_EQ(r.situacao, QStringLiteral("P"));
    EXPECT_EQ(r.id_documento, 7005);

    const TLogGerenciador log = f->logGerenciador();
    EXPECT_TRUE(log.texto.contains(QStringLiteral("NFe 2001 adicionado ao lote.")));
    EXPECT_TRUE(log.texto.contains(QStringLiteral("NFe: 1 : Código 225  Rejeicao: Falha no Schema XML")));
}

TEST_F(EnvioNFe, EpecRegisteredNoteIsDiscardedAndSentOnceMore)
{
    abreForm(3);
    // The 4 in the key and in the note's third field makes this a note already in contingency,
    // which is why no mode statement is expected at the end.
    notas = { { 7101, chave(11, u'4'), 4 } };
    respondeLote({ linha(chave(11, u'4'), "124", QStringLiteral("EPEC ENVIADO"), "RECEBIDA") });
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    // The code is still 124 after the second send. A re-send decided by the code alone would
    // therefore repeat, and the request counts below pin it to one.
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("124"));
    EXPECT_EQ(r.situacao, QStringLiteral("P"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Processamento"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("NFe emitida em Contingência EPEC"));
    // One discard, one re-send ignoring the mode, never a third send.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/descarta"), 1);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/envia"), 2);
    const auto pedidosManager = manager.pedidos();
    std::string reenvio;
    // Each match overwrites the previous one, so reenvio ends up as the body of the last send, the
    // only one where the extra ignorarmodo line is looked for.
    for (const auto& p : pedidosManager)
        if (p.alvo == "/ManagerAPIWeb/nfe/envia")
            reenvio = p.body;
    EXPECT_NE(reenvio.find("SALVAR%0D%0Aignorarmodo%3Dtrue"), std::string::npos) << reenvio;
    // A note already in contingency keeps its mode.
    EXPECT_TRUE(server.statements("PRG #2110").empty());
}

TEST_F(EnvioNFe, ContingencyWordsAndTheWaitingText)
{
    abreForm(1);
    // Each row feeds one answer line straight into the handler, without a send. The last two rows
    // share code 468 and "REJEITADA" and differ in the mode and key: under EPEC the note stays "P"
    // with the waiting text, under Normal it goes to "D".
    const struct {
        const char* modo;
        QString linha;
        const char* codigo;
        const char* situacao;
        bool aguarde;
    } casos[] = {
        { "FS-DA", linha(chave(1), "100", QStringLiteral("REGISTRADA"), "AUTORIZADA"), "100", "A", false },
        { "FS-DA", linha(chave(1), "999", QStringLiteral("REGISTRADA"), "ENVIADA"), "999", "P", false },
        { "EPEC", linha(chave(1, u'4'), "468", QStringLiteral("Rejeicao: aguarde"), "REJEITADA"), "468", "P",
            true },
        { "Normal", linha(chave(1), "468", QStringLiteral("Rejeicao: aguarde"), "REJEITADA"), "468", "D",
            false },
    };
    for (const auto& c : casos) {
        TRetornoManager r;
        f->tratarRetornoContingencia(7201, chave(1), r, false, QString::fromLatin1(c.modo), c.linha);
        EXPECT_EQ(r.id_documento, 7201);
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo)) << c.modo;
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.situacao)) << c.modo;
        // Compares the presence of the text with the flag, so the three rows with false also prove
        // that the waiting text is absent.
        EXPECT_EQ(
            r.descricaoRetorno.contains(QStringLiteral("\rPor Favor Aguarde o Compartilhamento")), c.aguarde)
            << c.modo;
        // The cancellation protocol is copied from the line whatever the situation is, here for
        // authorised, sent and rejected answers alike.
        EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("135241112223"));
    }
}

// With any other delimiter of the company the key is still found and the line applied.
TEST_F(EnvioNFe, TheCompanysDelimiterFindsTheKey)
{
    // Changed before the form opens and before the answer line is built, so that both sides work
    // with the same delimiter.
    delimitador = QStringLiteral("#");
    abreForm();
    notas = { { 7301, chave(21) } };
    respondeLote({ linha(chave(21), "100", QStringLiteral("Autorizado o uso da NF-e"), "AUTORIZADA") });
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(ids("PRG #2182").size(), 1u);
}

TEST_F(EnvioNFe, RefusalsBeforeThePostLeaveNoNoteInProcessing)
{
    abreForm();
    notas = { { 7401, chave(31) }, { 7402, chave(32) }, { 7403, chave(33) } };

    // Automatic numbering at the manager: nothing changes.
    manager.responde("/ManagerAPIWeb/nfe/modo?GetConfig=1", "NumeroAutomatico=1\r\n");
    TRetornoManager r;
    try {
        f->enviarLoteNFe(selecao(), r);
        // Reached only if nothing was thrown. A try block is used instead of EXPECT_THROW because
        // the message text is checked too.
        ADD_FAILURE() << "sent";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(),
            QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com "
                           "numeração\r      automática ativa no ManagerEdoc."));
    }
    manager.responde("/ManagerAPIWeb/nfe/modo?GetConfig=1", "NumeroAutomatico=0\r\n");

    // Entry and return notes on the purchase-order tab: refused before any note changes.
    notas[1].tipo = 0;
    f->TabSheetOrdemCompra.SetTabVisible(true);
    host.expectMessage(
        QStringLiteral(
            "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"),
        ui::mrOk, ui::mtError);
    // This refusal is a dialog and a normal return, unlike the other refusals in this test, which
    // throw.
    f->enviarLoteNFe(selecao(), r);
    EXPECT_TRUE(server.statements("PRG #2181").empty());
    f->TabSheetOrdemCompra.SetTabVisible(false);

    // The carrier rule refuses the second note: the notes this batch set to "P" go back to typing.
    recusaTransportadora = 7402;
    EXPECT_THROW(f->enviarLoteNFe(selecao(), r), core::ModuleError);
    // Notes are marked one at a time: 7401 and the refused 7402 were already "P", while 7403 was
    // not reached. The undo list must hold exactly those two, including the refused one.
    EXPECT_EQ(ids("PRG #2181"), (std::vector<double> { 7401, 7402 }));
    EXPECT_EQ(ids("PRG #2170"), (std::vector<double> { 7401, 7402 }));
    recusaTransportadora = 0;
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/envia"), 0);

    // After the POST a failed result query leaves them in processing for the resolve.
    server.clearLog();
    manager.responde("/ManagerAPIWeb/nfe/consulta?Campos=", "ERRO|EfcException: servico parado|");
    EXPECT_THROW(f->enviarLoteNFe(selecao(), r), core::ModuleError);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/envia"), 1);
    // The batch has been posted, so the manager may already be working on it. Putting the three
    // notes back into typing would allow a second send, hence no PRG #2170 here.
    EXPECT_EQ(ids("PRG #2181").size(), 3u);
    EXPECT_TRUE(server.statements("PRG #2170").empty());
    EXPECT_TRUE(host.pending().isEmpty());
}

TEST_F(EnvioNFe, NaturalPersonSeriesAndEmailLines)
{
    abreForm();
    // The rows sit on both sides of each limit: 919 and 970 are refused, 920 and 969 accepted.
    // Series 1 passes because the range applies to natural persons only.
    const struct {
        int serie;
        bool pessoaFisica;
        bool aceita;
    } series[] = { { 919, true, false }, { 920, true, true }, { 969, true, true }, { 970, true, false },
        { 1, false, true } };
    for (const auto& c : series) {
        if (c.aceita) {
            EXPECT_NO_THROW(f->validarSeriePessoaFisica(c.serie, c.pessoaFisica)) << c.serie;
            continue;
        }
        try {
            f->validarSeriePessoaFisica(c.serie, c.pessoaFisica);
            ADD_FAILURE() << c.serie;
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(),
                QStringLiteral(
                    "Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de "
                    "emitente utilize série entre 920 e 969")
                    .arg(c.serie));
        }
    }

    // Replaces the scenario's e-mail rows and returns the lines written into a new, empty note, so
    // the calls below don't add to each other.
    const auto linhas = [this](std::vector<std::vector<QVariant>> e) {
        emails = std::move(e);
        TNFe nfe;
        nfe.id_nota = 7501;
        f->adicionarEmailTX2NFe(nfe);
        return nfe.NFe;
    };
    // Without any address the whole block is left out, including the subject, text and PDF lines.
    EXPECT_TRUE(linhas({}).isEmpty());
    // A lone "T" address is promoted to EmailDestinatario instead of going to EmailCCo as it does
    // beside a "D" address. The third column of the row supplies the number in the subject.
    EXPECT_EQ(linhas({ { QStringLiteral("T"), QStringLiteral("frete@transp.com"), 2501 } }),
        QStringList({ QStringLiteral("EmailDestinatario=frete@transp.com"),
            QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 2501"),
            QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "),
            QStringLiteral("AnexaPDF=1") }));
    // Several "D" addresses share one line, joined by commas.
    EXPECT_EQ(linhas({ { QStringLiteral("D"), QStringLiteral("a@b.com"), 2501 },
                         { QStringLiteral("D"), QStringLiteral("c@d.com"), 2501 } })
                  .first(),
        QStringLiteral("EmailDestinatario=a@b.com,c@d.com"));
}

// An EXCEPTION answer to the XML fetch keeps the stored XML; a key that is no 44 digits never
// reaches a request.
TEST_F(EnvioNFe, XmlFetchAndKeysInRequests)
{
    abreForm();
    TRetornoManager r;
    // The record is filled by hand as an authorised result, so the XML has to be fetched by its
    // key and no batch answer is involved.
    r.id_documento = 7601;
    r.situacao = QStringLiteral("A");
    r.chaveAcesso = chave(41);
    f->gravarXMLNFe(r);
    ASSERT_EQ(server.statements("PRG #2186").size(), 1u);
    EXPECT_EQ(server.statements("PRG #2186")[0].params[0].value.toString(),
        QStringLiteral("<nfeProc>buscado</nfeProc>"));
    manager.responde("/ManagerAPIWeb/nfe/xml", "ERRO|EfcManNFeException: nota nao encontrada|");
    f->gravarXMLNFe(r);
    // The count is still 1, so the error answer led to no second store. The call doesn't throw
    // either; the problem shows up only in the log and its colour.
    EXPECT_EQ(server.statements("PRG #2186").size(), 1u);
    EXPECT_TRUE(f->logGerenciador().texto.contains(QStringLiteral("nota nao encontrada")));
    EXPECT_EQ(f->logGerenciador().cor, ui::clRed);

    // Both calls must throw before any request goes out, one for a discard and one for a query, so
    // the request count has to stay as it is.
    const int antes = static_cast<int>(manager.pedidos().size());
    EXPECT_THROW(f->descartarNFe(chave(41) + QStringLiteral("&x=1"), 7601), core::ModuleError);
    EXPECT_THROW(f->consultarNFePorChave(QStringLiteral("123"), r, 7601), core::ModuleError);
    EXPECT_EQ(static_cast<int>(manager.pedidos().size()), antes);
}

// The resolve: a note without key is put back into typing without asking the manager; an
// authorised answer is stored without the manager's resolve; the manager's refusals and a
// transport failure each end as decided.
TEST_F(EnvioNFe, ResolveOutcomes)
{
    abreForm();
    // Only the beginning of the target; the full one, with its field list and key filter, is
    // checked further down.
    const std::string porChave = "/ManagerAPIWeb/nfe/consulta?limite=1";
    notas = { { 7701, QString() } };
    f->resolverNFeFacade(selecao());
    EXPECT_EQ(ids("PRG #2170"), std::vector<double> { 7701 });
    EXPECT_EQ(pedidos(porChave), 0);
    EXPECT_TRUE(f->logGerenciador().texto.contains(QStringLiteral("NFe Resolvida!!")));

    notas = { { 7702, chave(51) } };
    manager.responde(porChave,
        linha(chave(51), "100", QStringLiteral("Autorizado o uso da NF-e"), "AUTORIZADA").toStdString());
    // Removes the PRG #2170 of note 7701 and the other earlier statements, so the counts below
    // belong to this resolve alone.
    server.clearLog();
    f->resolverNFeFacade(selecao());
    EXPECT_EQ(ids("PRG #2182").size(), 1u);
    EXPECT_EQ(server.statements("PRG #2186").size(), 1u);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/resolve"), 0);
    // Being the last request, it also shows that nothing more was asked of the manager after the
    // key query.
    EXPECT_EQ(manager.alvos().back(),
        porChave
            + "&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
              "numero,"
              "serie,nprotcanc&Filtro=chave="
            + chave(51).toStdString());

    // From here the query reports the note as still being processed, which makes the form go on to
    // the manager's own resolve, where the refusals below are scripted.
    manager.responde(
        porChave, linha(chave(51), "103", QStringLiteral("Lote em processamento"), "ENVIADA").toStdString());
    // The three refusals put the note back into typing. Only the last one, a rejected document,
    // also discards it and resets its mode; an unknown document or an expired certificate gives 0
    // discards and 0 mode statements.
    const struct {
        const char* resposta;
        bool descarta;
    } recusas[] = {
        { "ERRO|EfcManNFeHandleNotFoundException: documento nao encontrado|", false },
        { "ERRO|EfcManNFeException: Certificado Vencido em 01/12/2024|", false },
        { "ERRO|EfcManNFeException: documento rejeitado|", true },
    };
    for (const auto& c : recusas) {
        manager.responde("/ManagerAPIWeb/nfe/resolve", c.resposta);
        server.clearLog();
        // clearLog() doesn't reset the manager's requests, so the discards of each round are
        // measured as a difference.
        const int descartes = pedidos("/ManagerAPIWeb/nfe/descarta");
        f->resolverNFeFacade(selecao());
        EXPECT_EQ(ids("PRG #2170"), std::vector<double> { 7702 }) << c.resposta;
        EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/descarta") - descartes, c.descarta ? 1 : 0) << c.resposta;
        EXPECT_EQ(server.statements("PRG #2110").size(), c.descarta ? 1u : 0u) << c.resposta;
        EXPECT_TRUE(linhaVermelha()) << c.resposta;
    }

    // A transport failure keeps the note in processing: perhaps the authority has it already.
    manager.falha("/ManagerAPIWeb/nfe/resolve", 503);
    server.clearLog();
    f->resolverNFeFacade(selecao());
    // An HTTP failure, unlike an ERRO answer, says nothing about the note, so neither its
    // situation nor its mode may change.
    EXPECT_TRUE(server.statements("PRG #2170").empty());
    EXPECT_TRUE(server.statements("PRG #2110").empty());
    EXPECT_TRUE(linhaVermelha());

    // In a contingency mode the button only warns.
    f->comboModo.SetItemIndex(1);
    // Taken after the mode is switched, so an unchanged count shows that the warning ends the
    // resolve before the manager is asked.
    const int antes = static_cast<int>(manager.pedidos().size());
    host.expectMessage(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
        ui::mrOk, ui::mtWarning);
    f->resolverNFeFacade(selecao());
    EXPECT_EQ(static_cast<int>(manager.pedidos().size()), antes);
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
