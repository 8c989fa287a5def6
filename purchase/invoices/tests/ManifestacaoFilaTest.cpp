// The queue's recipient-manifestation events and the import of a queued document into an invoice,
// over the scripted queue tables and the scripted fiscal components.

#include "purchase/invoices/rules/ManifestacaoFila.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include "platform/sys/Shell.h"
#include "platform/ui/Clock.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/invoices/list/U_Notas_Destinadas_Mde.h"
#include "purchase/invoices/tests/FilaDocumentosFixture.h"
#include "testing/PdfReader.h"
#include "testing/ZipReader.h"
#include "testing/import/RegrasCargaMapeamento.h"

namespace {

using namespace manifestacao_fila;
using fiscal::DocumentKind;
using fiscal::replies::docZip;
using fiscal::replies::EventResult;
using fiscal::replies::motiveFor;
using Log = QList<std::pair<QString, ui::TColor>>;

// The event documents built below carry this namespace on their root, so a parser that honours
// namespaces finds their elements only under it.
const QString kNfeNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// An event document as the distribution hands it out.
QString procEvento(const QString& chaveDoc, const QString& tipo, int status)
{
    // The three strings go in through one call and the status through a second one, which fills
    // the lowest marker left, %4. procEvento(k, "110111", 135) therefore gives tpEvento 110111 and
    // cStat 135. Putting all values in separate calls would let a percent sign followed by a digit
    // in one value be taken for a marker.
    return QStringLiteral(
        "<procEventoNFe xmlns=\"%1\" versao=\"1.00\"><evento><infEvento><chNFe>%2</chNFe>"
        "<tpEvento>%3</tpEvento></infEvento></evento><retEvento><infEvento><cStat>%4</cStat>"
        "</infEvento></retEvento></procEventoNFe>")
        .arg(kNfeNs, chaveDoc, tipo)
        .arg(status);
}

// Takes the fixture's summary, which states situation 1, and swaps that one element. The search
// text must match the fixture's markup exactly: if the fixture wrote it differently, nothing would
// be replaced and every case would silently test situation 1.
QString resumoSituacao(const QString& chaveDoc, int situacao)
{
    return resumo(chaveDoc).replace(
        QStringLiteral("<cSitNFe>1</cSitNFe>"), QStringLiteral("<cSitNFe>%1</cSitNFe>").arg(situacao));
}

// Same technique as resumoSituacao, on the full invoice: the protocol's status 100 becomes the one
// asked for and the rest of the document stays as the fixture wrote it. It depends on the
// fixture's literal cStat element.
QString nfeProtocolo(const QString& chaveDoc, int status)
{
    return nfe(chaveDoc).replace(
        QStringLiteral("<cStat>100</cStat>"), QStringLiteral("<cStat>%1</cStat>").arg(status));
}

// Pins how a reply is turned into a situation. The NF-e rule weighs the reply, the unpacked
// documents and the key together, while the CT-e rule has the reply alone to go by. Whatever
// proves nothing must end as Desconhecida and not as Autorizada.
TEST(RegrasManifestacao, SituationIsAuthorisedOnlyOnEvidence)
{
    fiscal::replies::Builder r;
    const QString k = chave(1);
    // An ordinary reply that packs an authorised invoice for k, shared by the rows that bring
    // documents. The verdict must come from the separate document list: the row "another document"
    // uses this same reply and still expects Desconhecida.
    const QString com
        = r.distribution(DocumentKind::Nfe, { docZip(QStringLiteral("1"), QStringLiteral("x"), nfe(k)) });
    // Each row is a name printed on failure, the raw reply, the documents taken out of it and the
    // verdict. The rows for 653 and 654 have no documents, so there the status of the reply itself
    // decides. Where a document and its cancellation are both present, the cancellation wins.
    const struct {
        const char* caso;
        QString retorno;
        QStringList documentos;
        Situacao esperada;
    } casos[] = {
        { "protocol 100", com, { nfe(k) }, Situacao::Autorizada },
        { "protocol 150", com, { nfeProtocolo(k, 150) }, Situacao::Autorizada },
        { "protocol 101", com, { nfeProtocolo(k, 101) }, Situacao::Cancelada },
        { "protocol 155", com, { nfeProtocolo(k, 155) }, Situacao::Cancelada },
        { "protocol 110", com, { nfeProtocolo(k, 110) }, Situacao::Denegada },
        { "summary 1", com, { resumoSituacao(k, 1) }, Situacao::Autorizada },
        { "summary 2 is a denial", com, { resumoSituacao(k, 2) }, Situacao::Denegada },
        { "summary 3", com, { resumoSituacao(k, 3) }, Situacao::Cancelada },
        { "cancellation after the document", com, { nfe(k), procEvento(k, QStringLiteral("110111"), 135) },
            Situacao::Cancelada },
        // 135 is any registered event: an awareness says nothing of the document.
        { "awareness event only", com, { procEvento(k, QStringLiteral("210210"), 135) },
            Situacao::Desconhecida },
        { "awareness beside the document", com, { procEvento(k, QStringLiteral("210210"), 135), nfe(k) },
            Situacao::Autorizada },
        { "653 without documents", r.distribution(DocumentKind::Nfe, {}, 653), {}, Situacao::Cancelada },
        { "654 without documents", r.distribution(DocumentKind::Nfe, {}, 654), {}, Situacao::Denegada },
        { "656 improper use", r.distribution(DocumentKind::Nfe, {}, 656), {}, Situacao::Desconhecida },
        { "137 nothing found", r.distribution(DocumentKind::Nfe, {}), {}, Situacao::Desconhecida },
        // Another key's documents say nothing of this one.
        { "another document", com, { nfe(chave(9)) }, Situacao::Desconhecida },
        { "another key's protocol", com, { nfe(k, kCnpjFilial, chave(9)) }, Situacao::Desconhecida },
        { "another key's summary", com, { resumoSituacao(chave(9), 3) }, Situacao::Desconhecida },
        { "another key's cancellation", com, { nfe(k), procEvento(chave(9), QStringLiteral("110111"), 135) },
            Situacao::Autorizada },
        { "no XML", QStringLiteral("Erro interno"), {}, Situacao::Desconhecida },
    };
    for (const auto& c : casos)
        EXPECT_EQ(situacaoNFe(c.retorno, c.documentos, k).situacao, c.esperada) << c.caso;
    // An undecided answer still hands on the reason given by the reply, here the text for 656. The
    // import shows that text to the user, as the "improper use" case further down checks.
    EXPECT_EQ(situacaoNFe(r.distribution(DocumentKind::Nfe, {}, 656), {}, k).motivo, motiveFor(656));

    const QString t = chave(2, QStringLiteral("57"));
    // For a CT-e the status of the consultation decides, unless a cancellation event comes with
    // it: 100 alone is Autorizada, 100 with event 110111 is Cancelada. A reply of the NF-e service
    // with status 100 must not count, so the kind of reply is checked as well as the number.
    const struct {
        const char* caso;
        QString retorno;
        Situacao esperada;
    } ctes[] = {
        { "100", r.situation(DocumentKind::Cte, t, 100), Situacao::Autorizada },
        { "101", r.situation(DocumentKind::Cte, t, 101), Situacao::Cancelada },
        { "100 with a cancellation event",
            r.situation(DocumentKind::Cte, t, 100, { EventResult { t, QStringLiteral("110111"), 135 } }),
            Situacao::Cancelada },
        { "110", r.situation(DocumentKind::Cte, t, 110), Situacao::Denegada },
        { "135 is no situation", r.situation(DocumentKind::Cte, t, 135), Situacao::Desconhecida },
        { "217 not found", r.situation(DocumentKind::Cte, t, 217), Situacao::Desconhecida },
        { "an NF-e's reply", r.situation(DocumentKind::Nfe, k, 100), Situacao::Desconhecida },
        { "no XML", QStringLiteral("<retConsSitCTe"), Situacao::Desconhecida },
    };
    for (const auto& c : ctes)
        EXPECT_EQ(situacaoCTe(c.retorno).situacao, c.esperada) << c.caso;
}

// Covers the small pure rules that the screens below build on: what each choice of the dialog
// sends and stores, which statuses count as registered, how the event time is written, how the
// layout version is read and when a selection is mixed.
TEST(RegrasManifestacao, EventChoicesTimesVersionsAndSelections)
{
    // The table below walks the indexes 0 to 5, so a seventh choice has to fail here until it gets
    // its own row.
    EXPECT_EQ(textosEscolha().size(), 6);
    // The position in the list is not the number that is sent: choice 0 is event 2 and choice 1 is
    // event 1. Reordering the texts without changing tipoEventoNFe and codigoHistorico would send
    // the wrong event. Choice 4 has no NF-e event, hence type 0, but it does have the history code
    // X and a justification; choice 5 has neither number nor code.
    const struct {
        int escolha, tipo;
        const char* codigo;
        bool justificativa;
    } escolhas[] = { { 0, 2, "2", false }, { 1, 1, "1", false }, { 2, 3, "3", true }, { 3, 4, "4", true },
        { 4, 0, "X", true }, { 5, 0, "", false } };
    for (const auto& e : escolhas) {
        EXPECT_EQ(tipoEventoNFe(e.escolha), e.tipo) << e.escolha;
        EXPECT_EQ(codigoHistorico(e.escolha), QString::fromLatin1(e.codigo)) << e.escolha;
        EXPECT_EQ(levaJustificativa(e.escolha), e.justificativa) << e.escolha;
    }
    // The same status is judged by the kind of document. 573 counts as registered for an NF-e and
    // not for a CT-e, and 631 the other way round, so a single shared list of accepted codes would
    // break one of the two.
    for (const auto& [especie, status, registrado] :
        { std::tuple { "NFE", "135", true }, { "NFE", "573", true }, { "NFE", "631", false },
            { "CTE", "631", true }, { "CTE", "573", false }, { "NFE", "128", false } })
        EXPECT_EQ(eventoRegistrado(QString::fromLatin1(especie), QString::fromLatin1(status)), registrado)
            << especie << " " << status;

    // Half past one at night is picked so that the offset also moves the date: 01:30 on 10 May
    // minus three hours is 22:30 on 9 May. A conversion that shifted the time and kept the date
    // would fail here.
    const QDateTime utc(QDate(2024, 5, 10), QTime(1, 30), QTimeZone::utc());
    EXPECT_EQ(dataHoraEvento(utc, QStringLiteral("-03:00")), QStringLiteral("2024-05-09T22:30:00"));
    EXPECT_EQ(dataHoraEvento(utc, QStringLiteral("-04:00")), QStringLiteral("2024-05-09T21:30:00"));
    // Without an offset the UTC time is written unchanged. None of the three results carries an
    // offset in its text; the NF-e call hands it over in a field of its own.
    EXPECT_EQ(dataHoraEvento(utc, QString()), QStringLiteral("2024-05-10T01:30:00"));

    // The document's own attribute decides, whatever the text quotes elsewhere.
    const QString k = chave(3);
    // Plants a second versao inside the text of an element, quotes included. That is legal XML, so
    // versaoNFe has to read the attribute from the parsed document and cannot search the raw text.
    QString com200 = nfe(k);
    com200.replace(QStringLiteral("<serie>"), QStringLiteral("<xPed>versao=\"2.00\"</xPed><serie>"));
    EXPECT_EQ(versaoNFe(com200), QStringLiteral("4.00"));
    // Replaces every occurrence in the document, so no 4.00 is left for the function to pick up
    // and the answer has to be 3.10.
    EXPECT_EQ(versaoNFe(QString(nfe(k)).replace(
                  QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"3.10\""))),
        QStringLiteral("3.10"));
    // The attribute text alone is not a document, so the version comes back empty. A null and an
    // empty QString compare equal, so either one passes.
    EXPECT_EQ(versaoNFe(QStringLiteral("versao=\"4.00\"")), QString());

    // Mixing a disagreement with any other state is refused in either order.
    const struct {
        // The descriptions are those of the marked rows in the order they are added, and an empty
        // one stands for a row without an event.
        QStringList descricoes;
        // A selection is mixed when a disagreement meets anything else. Upper and lower case do
        // not matter, as "Desacordo" with "DESACORDO" shows, and other states may be combined
        // freely: an awareness beside an empty one is accepted.
        bool misto;
    } selecoes[] = { { { "", "Desacordo" }, true }, { { "Desacordo", "" }, true },
        { { "Desacordo", "DESACORDO" }, false }, { { "", "" }, false },
        { { "Ciência da Operação", "" }, false } };
    for (const auto& s : selecoes) {
        // The object gathers state with each adiciona, so each selection needs a new one; reused,
        // the disagreement of the first row would leak into the later ones.
        ReferenciaMDe r;
        for (const QString& d : s.descricoes)
            r.adiciona(d);
        EXPECT_EQ(r.misto(), s.misto) << s.descricoes.join(u',').toStdString();
    }
}

// Adds to the queue fixture what the manifestation tests share: marking a row by its key, playing
// the dialog and reading the history that was written. The import tests inherit it too.
class ManifestacaoFila : public FilaDocumentos {
protected:
    // A person ticks the mark of the row of a key.
    void marcaChave(const QString& k)
    {
        // Moves the dataset to the key first, because the mark below goes to whichever row has the
        // focus. An ASSERT in a helper leaves only the helper: a missing key fails the test, but
        // the test body goes on with that row unmarked.
        ASSERT_TRUE(lista->Q_ImportaXML.Locate(QStringLiteral("CHAVE"), k)) << k.toStdString();
        // A second call for the same key takes the mark off again. Several tests depend on this to
        // reduce or change a selection, so the number of calls per key matters.
        marca(lista->ImportacaoXML.view_ImportacaoXml.FocusedRowIndex());
    }

    // The manifestation dialog: the event chosen, the justification typed, then "Envia".
    ui::ScriptedHost::Play envia(
        const QString& evento, const QString& justificativa, QStringList* eventos = nullptr)
    {
        // Everything is captured by value because the play runs later, when the dialog opens and
        // envia has long returned. Only the pointer in eventos is copied, so the list it points to
        // must live until the button has been clicked.
        return [=](ui::Form& form) {
            auto& d = dynamic_cast<TF_Notas_Destinadas_Mde&>(form);
            // The list is copied before anything is chosen, so it shows what the dialog offered on
            // opening.
            if (eventos)
                *eventos = d.ComboBox1.Items();
            // For a CT-e the box is disabled, so a person could not choose. The check of the text
            // after this runs in both cases and so also proves that the dialog set the event
            // itself.
            if (d.ComboBox1.Enabled())
                ui::person::choose(d.ComboBox1, evento);
            EXPECT_EQ(d.ComboBox1.Text(), evento);
            ui::person::type(d.Memo2, justificativa);
            ui::person::click(d.SpeedButton2);
        };
    }

    // Reads one column of the first history row of a key.
    QString historico(const QString& k, const char* coluna)
    {
        const std::vector<int> r = db.historico().find(QStringLiteral("CHAVE_ACESSO"), k);
        // A visible marker stands for a missing row, so that it cannot be confused with a row
        // whose column is empty. A NULL column also reads as an empty text here; a test that cares
        // about NULL has to look at the table directly.
        return r.empty() ? QStringLiteral("<sem histórico>")
                         : db.historico().value(r[0], QString::fromLatin1(coluna)).toString();
    }

    fiscal::replies::Builder& r() { return fiscalServer.replies(); }
};

// Sends one event for three keys that meet three fates: registered (135), already registered (573)
// and rejected (596). The first two must leave a history row and the third must leave none.
TEST_F(ManifestacaoFila, RegisteredAndDuplicateEventsWriteTheHistoryWithTheirJustification)
{
    const QString registrada = chave(1), duplicada = chave(2), recusada = chave(3);
    db.anuncia(1, registrada, QStringLiteral("NFE"));
    db.anuncia(2, duplicada, QStringLiteral("NFE"));
    db.anuncia(3, recusada, QStringLiteral("NFE"));
    const QString tipo = QStringLiteral("210220");
    // The replies are kept in variables because the history must store the web service's answer
    // unchanged, and they are compared with it below.
    const QString r1 = r().eventBatch(DocumentKind::Nfe, { { registrada, tipo, 135 } });
    const QString r2 = r().eventBatch(DocumentKind::Nfe, { { duplicada, tipo, 573 } });
    // The answers are tied to keys and not to the order of sending, since the screen works through
    // the rows in an order of its own.
    fiscalServer.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
        .where(QStringLiteral("key"), registrada)
        .reply(r1);
    fiscalServer.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
        .where(QStringLiteral("key"), duplicada)
        .reply(r2);
    fiscalServer.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
        .where(QStringLiteral("key"), recusada)
        .reply(r().eventBatch(
            DocumentKind::Nfe, { { recusada, tipo, 596, QStringLiteral("Rejeição: prazo excedido") } }));
    auto& f = fila();
    for (const QString& k : { registrada, duplicada, recusada })
        marcaChave(k);
    QStringList eventos;
    // The play must be registered before the click, because the modal dialog opens and closes
    // inside it.
    host.expectForm(QStringLiteral("TF_Notas_Destinadas_Mde"),
        envia(QStringLiteral("Desconhecimento da Operação"), QStringLiteral("Mercadoria não encomendada"),
            &eventos));
    ui::person::click(f.Fila.b_mde);
    fiscalServer.verifyConsumed();

    // For an NF-e the dialog offers the first four of the six texts, indexes 0 to 3. The
    // disagreement at index 4 belongs to the CT-e.
    EXPECT_EQ(eventos, textosEscolha().mid(0, 4));
    const auto motivo = [&](const QString& k, const QString& texto) {
        return "Manifesto da Chave " + k + " - " + texto + "!";
    };
    const QString enviando = QStringLiteral("Enviando MDe a Sefaz...");
    // Keys were marked as 1, 2, 3 and are handled as 3, 2, 1, while the three lines of one key
    // stay in order of time: key, sending, result. The result is green for a duplicate as well as
    // for a new registration, and red for the rejection with the text of the reply.
    const Log esperado = {
        { "Chave: " + recusada, ui::clBlack },
        { enviando, ui::clBlue },
        { motivo(recusada, QStringLiteral("Rejeição: prazo excedido")), ui::clRed },
        { "Chave: " + duplicada, ui::clBlack },
        { enviando, ui::clBlue },
        { motivo(duplicada, motiveFor(573)), ui::clGreen },
        { "Chave: " + registrada, ui::clBlack },
        { enviando, ui::clBlue },
        { motivo(registrada, motiveFor(135)), ui::clGreen },
    };
    EXPECT_EQ(log(), esperado);
    // Two rows for three sent keys: the rejected event must not be recorded, or the queue would
    // show a manifestation that does not exist.
    EXPECT_EQ(db.historico().rowCount(), 2);
    EXPECT_EQ(historico(registrada, "EVENTO"), QStringLiteral("3"));
    EXPECT_EQ(historico(registrada, "WEBSERVICE_RETORNO"), r1);
    EXPECT_EQ(historico(duplicada, "WEBSERVICE_RETORNO"), r2);
    EXPECT_EQ(historico(duplicada, "JUSTIFICATIVA"), QStringLiteral("Mercadoria não encomendada"));
    EXPECT_EQ(historico(recusada, "EVENTO"), QStringLiteral("<sem histórico>"));

    // The server's UTC clock in the state's offset; the component's CNPJ; the national authority.
    const fiscal::scripted::Call& chamada = *std::find_if(
        fiscalServer.log().begin(), fiscalServer.log().end(), [](const fiscal::scripted::Call& c) {
            // The log holds the operation without the "NFe." prefix used when scripting it. The
            // search result is dereferenced unchecked, which holds because verifyConsumed has
            // already required the three sendings. Any of them would do: the fields read below are
            // the same for all three keys.
            return c.operation == QLatin1String("EnviarManifestacaoDestinatario");
        });
    EXPECT_EQ(chamada.field(QStringLiteral("kind")), QStringLiteral("3"));
    EXPECT_EQ(chamada.field(QStringLiteral("cnpj")), kCnpjFilial);
    // The scripted server stands at 12:10 UTC, and minus three hours that is 09:10. The offset
    // travels separately in timeZone, so a time left in UTC would be wrong by three hours.
    EXPECT_EQ(chamada.field(QStringLiteral("eventTime")), QStringLiteral("2024-05-10T09:10:00"));
    EXPECT_EQ(chamada.field(QStringLiteral("timeZone")), QStringLiteral("-03:00"));
    EXPECT_EQ(chamada.field(QStringLiteral("authority")), QStringLiteral("91"));
    EXPECT_EQ(chamada.field(QStringLiteral("justification")), QStringLiteral("Mercadoria não encomendada"));
    EXPECT_FALSE(f.Fila.ProgressBar1.Visible());
    // The global pointer to the dialog must be null again after it closes, since a leftover value
    // would refer to a released form.
    EXPECT_EQ(F_Notas_Destinadas_Mde, nullptr);
}

// The person types a text although a confirmation takes none. It must be dropped on both ways out,
// in the request and in the history, as levaJustificativa says for choice 1.
TEST_F(ManifestacaoFila, AConfirmationSendsNoJustificationAndStoresNone)
{
    const QString k = chave(1);
    db.anuncia(1, k, QStringLiteral("NFE"));
    // The empty justification is part of the match: if the typed text were sent, this expectation
    // would not be met and verifyConsumed would report it.
    fiscalServer.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
        .where(QStringLiteral("justification"), QString())
        .where(QStringLiteral("kind"), QStringLiteral("1"))
        .reply(r().eventBatch(DocumentKind::Nfe, { { k, QStringLiteral("210200"), 135 } }));
    auto& f = fila();
    marcaChave(k);
    host.expectForm(QStringLiteral("TF_Notas_Destinadas_Mde"),
        envia(QStringLiteral("Confirmação da Operação"), QStringLiteral("texto")));
    ui::person::click(f.Fila.b_mde);
    fiscalServer.verifyConsumed();
    EXPECT_EQ(historico(k, "EVENTO"), QStringLiteral("1"));
    // Read straight from the table, because the helper turns NULL into an empty text and could not
    // tell the two apart.
    EXPECT_TRUE(db.historico().value(0, QStringLiteral("JUSTIFICATIVA")).isNull());
}

// Checks both sides of the upper limit with one set of rows: 51 marked keys send nothing, and
// taking one mark off lets the other 50 through.
TEST_F(ManifestacaoFila, FiftyKeysAreSentFiftyOneAreRefused)
{
    for (int i = 1; i <= 51; ++i)
        db.anuncia(i, chave(i), QStringLiteral("NFE"));
    // One standing rule answers all fifty calls and builds each reply from the key it was asked
    // about, so each event matches its own key.
    fiscalServer.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
        .always()
        .handle([this](const fiscal::scripted::Call& c) {
            return r().eventBatch(
                DocumentKind::Nfe, { { c.field(QStringLiteral("key")), QStringLiteral("210210"), 135 } });
        });
    auto& f = fila();
    ui::person::click(f.Fila.b_SelecionarTodos);
    ui::person::click(f.Fila.b_mde);
    EXPECT_EQ(
        log(), (Log { { QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves."), ui::clRed } }));
    EXPECT_TRUE(fiscalServer.operations().isEmpty());

    // Select-all has marked this row already, so this call takes its mark off and leaves keys 1 to
    // 50.
    marcaChave(chave(51));
    host.expectForm(
        QStringLiteral("TF_Notas_Destinadas_Mde"), envia(QStringLiteral("Conhecimento da Operação"), {}));
    ui::person::click(f.Fila.b_mde);
    EXPECT_EQ(db.historico().rowCount(), 50);
    EXPECT_EQ(historico(chave(1), "EVENTO"), QStringLiteral("2"));
}

// Follows a series of selections on one screen. Each marcaChave flips a mark left by the step
// before, so the steps depend on their order and none can be moved or removed alone.
TEST_F(ManifestacaoFila, CteDisagreementGoesToTheKeysStateAndMixedOrCancelledSelectionsAreRefused)
{
    KeyParts mt;
    // Gives one key the state code 51 while the others keep the fixture's state. A component that
    // took its state or its offset from the company instead of the key would fail for this one.
    mt.ufCode = QStringLiteral("51");
    mt.cnpj = kCnpjFornecedor;
    mt.model = QStringLiteral("57");
    const QString semEvento = chave(1, QStringLiteral("57"));
    mt.number = 2;
    const QString deMatoGrosso = accessKey(mt);
    const QString emDesacordo = chave(3, QStringLiteral("57"));
    db.anuncia(1, semEvento, QStringLiteral("CTE"));
    db.anuncia(2, deMatoGrosso, QStringLiteral("CTE"));
    db.anuncia(3, emDesacordo, QStringLiteral("CTE"));
    // Registers a disagreement for this key before the screen is opened, so that its row arrives
    // with that state.
    db.eventos[emDesacordo] = QStringLiteral("X");
    auto& f = fila();

    marcaChave(semEvento);
    marcaChave(emDesacordo);
    ui::person::click(f.Fila.b_mde);
    EXPECT_EQ(log().value(0).first,
        QStringLiteral("As chaves selecionadas estão com situação MDe Diferentes. Por favor verifique!"));

    // A disagreement already registered: its cancellation is refused before anything is typed.
    marcaChave(semEvento);
    // The mark of semEvento has just been taken off, so the disagreement stands alone: the
    // selection is no longer mixed and the refusal comes from the next rule.
    ui::person::click(f.Fila.b_mde);
    EXPECT_EQ(log().value(0),
        std::make_pair(
            QStringLiteral(
                "O cancelamento do Desacordo não é enviado por esta tela: nenhum evento foi enviado "
                "nem registrado."),
            ui::clRed));
    EXPECT_TRUE(fiscalServer.operations().isEmpty());

    // Takes off the mark of the disagreement and sets the two keys without an event, which makes
    // the selection uniform again.
    marcaChave(emDesacordo);
    marcaChave(semEvento);
    marcaChave(deMatoGrosso);
    const QString observacao = QStringLiteral("Serviço não contratado");
    // Uses 631, which counts as registered for a CT-e, so this key must get its history row just
    // like the one answered with 135.
    const QString resposta
        = r().eventBatch(DocumentKind::Cte, { { deMatoGrosso, QStringLiteral("610110"), 631 } });
    // For a CT-e the offset is part of the time itself. Both expected times are the same moment,
    // 12:10 UTC: 08:10 at -04:00 and 09:10 at -03:00.
    fiscalServer.expect(QStringLiteral("CTe.EnviarDesacordo"))
        .where(QStringLiteral("key"), deMatoGrosso)
        .where(QStringLiteral("eventTime"), QStringLiteral("2024-05-10T08:10:00-04:00"))
        .where(QStringLiteral("observation"), observacao)
        .where(QStringLiteral("batch"), QStringLiteral("01"))
        .reply(resposta);
    fiscalServer.expect(QStringLiteral("CTe.EnviarDesacordo"))
        .where(QStringLiteral("key"), semEvento)
        .where(QStringLiteral("eventTime"), QStringLiteral("2024-05-10T09:10:00-03:00"))
        .reply(r().eventBatch(DocumentKind::Cte, { { semEvento, QStringLiteral("610110"), 135 } }));
    // Checks the state of the dialog first and then hands the form to the play of envia, which
    // closes it; the order cannot be turned round. Capturing by reference is fine here because the
    // dialog runs inside the click below, while the locals still exist.
    host.expectForm(QStringLiteral("TF_Notas_Destinadas_Mde"), [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Notas_Destinadas_Mde&>(form);
        EXPECT_FALSE(d.ComboBox1.Enabled());
        // The dialog lists the keys in the order they will be handled, the higher row first,
        // although semEvento was marked before.
        EXPECT_EQ(d.Memo1.Lines(), (QStringList { deMatoGrosso, semEvento }));
        envia(QStringLiteral("Desacordo"), observacao)(form);
    });
    ui::person::click(f.Fila.b_mde);
    fiscalServer.verifyConsumed();
    // Each component was pointed at the key's state before sending.
    QStringList estados;
    for (const fiscal::scripted::Call& c : fiscalServer.log())
        if (c.type == fiscal::scripted::Call::Type::Set && c.operation == QLatin1String("UF")
            && c.kind == QLatin1String("CTe"))
            estados << c.fields.value(0).value;
    // Collects the state settings of the CT-e component over the whole test, in order. MT appears
    // once, for the key with code 51, and RS follows it, so the state of one key does not stay
    // behind for the next.
    EXPECT_EQ(estados, (QStringList { "RS", "MT", "RS", "RS" }));
    EXPECT_EQ(historico(deMatoGrosso, "EVENTO"), QStringLiteral("X"));
    EXPECT_EQ(historico(deMatoGrosso, "JUSTIFICATIVA"), observacao);
    EXPECT_EQ(historico(deMatoGrosso, "WEBSERVICE_RETORNO"), resposta);
    EXPECT_EQ(historico(semEvento, "EVENTO"), QStringLiteral("X"));
}

// The connection settings are checked before the dialog opens. All missing ones are reported
// together, so the person need not discover them one by one.
TEST_F(ManifestacaoFila, EachMissingManagerSettingIsNamedAndTheDialogStaysClosed)
{
    db.anuncia(1, chave(1), QStringLiteral("NFE"));
    db.parametrosEDoc[QStringLiteral("XML_PORTA")] = QVariant();
    db.parametrosEDoc[QStringLiteral("XML_SENHA")] = QVariant();
    auto& f = fila();
    marcaChave(chave(1));
    // One message box names every missing setting with the CNPJ, a line each, while the panel gets
    // a separate red line per setting without it.
    host.expectMessage(QStringLiteral("Atenção! Porta não configurada para CNPJ 11222333000343\n"
                                      "Atenção! Senha não configurada para CNPJ 11222333000343"),
        ui::mrOk);
    ui::person::click(f.Fila.b_mde);
    EXPECT_EQ(log(),
        (Log { { QStringLiteral("Atenção! Porta não configurada!"), ui::clRed },
            { QStringLiteral("Atenção! Senha não configurada!"), ui::clRed } }));

    // The settings are stored while the screen stays open, and the next click must find them: they
    // are read at each attempt and not just when the screen opens. The row is still marked from
    // before, so it is not marked again.
    db.parametrosEDoc[QStringLiteral("XML_PORTA")] = QStringLiteral("8443");
    db.parametrosEDoc[QStringLiteral("XML_SENHA")] = QStringLiteral("s3nha");
    db.parametrosEDoc[QStringLiteral("XML_HOST")] = QStringLiteral("https://edoc.local");
    host.expectForm(QStringLiteral("TF_Notas_Destinadas_Mde"), ui::mrCancel);
    ui::person::click(f.Fila.b_mde);
    EXPECT_EQ(f.Fila.ServerURL, QStringLiteral("https://edoc.local:8443"));
    // The printable form of a request may end up in a log or a message, so the password must not
    // appear in it.
    EXPECT_FALSE(
        f.Fila.IdHTTP1.printable(net::Request::get(QStringLiteral("/"))).contains(QStringLiteral("s3nha")));
    EXPECT_TRUE(fiscalServer.operations().isEmpty());
}

// Adds what an import needs beyond the queue row: a known supplier, the stored XML, the answer of
// the fiscal service and the tables the mapping form loads.
class ImportacaoFila : public ManifestacaoFila {
protected:
    // The supplier code 880 is what the mapping form is later expected to receive. A test that
    // needs an unknown supplier has to clear the map itself.
    ImportacaoFila()
    {
        db.fornecedores[kCnpjFornecedor] = 880;
        mapeamento_teste::regrasCargaMapeamento(db.server);
    }

    // A queued NF-e or CT-e (by the key's model) with its XML stored.
    void enfileira(double id, const QString& k, const QString& xml, QVariantMap outros = {})
    {
        // The map is taken by value, so this changes the copy alone. It is set last and so
        // overrides a value of the same name given by the caller.
        outros.insert(QStringLiteral("XML_DOWNLOAD"), QStringLiteral("S"));
        // In the 44-digit key the model follows state (2), year and month (4) and CNPJ (14), which
        // puts it at index 20 with two digits. 57 gives CTE and any other model is queued as NFE.
        const QString especie
            = k.mid(20, 2) == QLatin1String("57") ? QStringLiteral("CTE") : QStringLiteral("NFE");
        db.anuncia(id, k, especie, outros);
        // The queue row and its XML live in two tables joined by the key. Adding 100 keeps the id
        // of the XML apart from the id of the queue row, so mixing them up would show.
        db.xmls().insert(QVariantMap { { "ID_XMLNFE", 100 + id }, { "CHAVE", k },
            { "TIPO_CONSULTA", especie }, { "ARQUIVO_XML", xml } });
    }
    // The distribution's answer for an NF-e key.
    void distribui(const QString& k, const QString& documento,
        const QString& schema = QStringLiteral("procNFe_v4.00.xsd"))
    {
        // Ties one answer to one key. The schema names the kind of document inside, so a caller
        // that sends a summary or an event has to pass the matching schema with it.
        fiscalServer.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
            .where(QStringLiteral("key"), k)
            .reply(r().distribution(
                DocumentKind::Nfe, { docZip(QStringLiteral("000000000004711"), schema, documento) }));
    }
    void importa(const QString& k)
    {
        marcaChave(k);
        ui::person::click(lista->Fila.b_importa_nota);
    }
};

// Walks the complete successful import. The checks sit inside the play because the mapping form
// exists only while it is shown; after the click it must be gone.
TEST_F(ImportacaoFila, TheMappingFormOpensWithItsMembersSetAndIsReleased)
{
    const QString k = chave(1);
    enfileira(1, k, nfe(k), { { "NNF", QStringLiteral("4711") } });
    distribui(k, nfe(k));
    auto& f = fila();
    // Proves that the play ran at all: without the flag, checks inside a form that never opened
    // would pass unnoticed.
    bool mostrado = false;
    host.expectForm(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& form) {
        auto& m = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        mostrado = true;
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, &m);
        EXPECT_EQ(m.Caption(), QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00"));
        EXPECT_EQ(m.CodigoEmpresa, 3);
        EXPECT_EQ(m.UfEmpresa, QStringLiteral("RS"));
        EXPECT_EQ(m.nChaveAcesso, k);
        EXPECT_EQ(m.nEspecie, QStringLiteral("NFE"));
        EXPECT_EQ(m.codigo_fornecedor, 880);
        EXPECT_EQ(m.CNPJEmitente, kCnpjFornecedor);
        EXPECT_EQ(m.CNPJDestinatario, kCnpjFilial);
        EXPECT_TRUE(m.XMLDocument1.Active);
        EXPECT_EQ(m.XMLDocument1.texto(), nfe(k));
        // Closing with mrOk is what makes this a completed import; the CT-e test closes with
        // mrCancel instead.
        m.SetModalResult(ui::mrOk);
    });
    importa(k);
    fiscalServer.verifyConsumed();
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
    // A completed import reloads the queue with a clear log.
    EXPECT_TRUE(log().isEmpty());
    EXPECT_FALSE(f.Fila.vAborta);
    EXPECT_EQ(db.campo(k, "SITUACAO_NFE").toString(), QStringLiteral("AUTORIZADA"));
}

// Each document is refused with its red line; only a cancelled one is marked so in the queue.
TEST_F(ImportacaoFila, RefusedDocumentsAreNotImported)
{
    // The key is fixed when the row is built, but prepara runs just before its own import, so one
    // case can change the tables without disturbing the cases before it.
    struct Caso {
        const char* caso;
        QString chave;
        std::function<void(const QString&)> prepara;
        QString linha;
        QString situacao;
    };
    int numero = 0;
    // Hands out keys 1, 2, 3 in the order of the rows, since a braced list is evaluated from left
    // to right. Each key thus has the same number as the queue id given to it below.
    const auto proxima = [&] { return chave(++numero); };
    const QString r1 = QStringLiteral("Essa NFe foi cancelada na SEFAZ! Chave de acesso: ");
    const QString versao = QStringLiteral(
        "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: ");
    std::vector<Caso> casos = {
        { "protocol 101", proxima(), [&](const QString& k) { distribui(k, nfeProtocolo(k, 101)); }, r1,
            "CANCELADA" },
        { "summary cancelled", proxima(),
            [&](const QString& k) { distribui(k, resumoSituacao(k, 3), QStringLiteral("resNFe_v1.01.xsd")); },
            r1, "CANCELADA" },
        { "summary denied", proxima(),
            [&](const QString& k) { distribui(k, resumoSituacao(k, 2), QStringLiteral("resNFe_v1.01.xsd")); },
            QStringLiteral("Essa NFe foi denegada na SEFAZ! Chave de acesso: "), "AUTORIZADA" },
        { "an awareness event is no cancellation", proxima(),
            [&](const QString& k) {
                // The distribution finds a document, but an awareness event settles nothing, so
                // the refusal shows the reply's own reason, the text for 138, and the queue keeps
                // its situation.
                distribui(k, procEvento(k, QStringLiteral("210210"), 135),
                    QStringLiteral("procEventoNFe_v1.00.xsd"));
            },
            motiveFor(138) + QStringLiteral(" Chave de acesso: "), "AUTORIZADA" },
        { "improper use", proxima(),
            [&](const QString& k) {
                fiscalServer.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
                    .where(QStringLiteral("key"), k)
                    .reply(r().distribution(DocumentKind::Nfe, {}, 656));
            },
            motiveFor(656) + QStringLiteral(" Chave de acesso: "), "AUTORIZADA" },
        { "layout 3.10", proxima(),
            [&](const QString& k) {
                // The old layout goes into both the stored XML and the distributed one, so the
                // refusal does not depend on which copy is read.
                const QString xml = QString(nfe(k)).replace(
                    QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"3.10\""));
                db.xmls().update(QStringLiteral("CHAVE"), k, { { QStringLiteral("ARQUIVO_XML"), xml } });
                distribui(k, xml);
            },
            versao, "AUTORIZADA" },
        { "unknown supplier", proxima(),
            [&](const QString& k) {
                // Empties the whole map; the loop below puts the supplier back before the next
                // case.
                db.fornecedores.clear();
                distribui(k, nfe(k));
            },
            QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: "), "AUTORIZADA" },
        { "disagreement", proxima(),
            [&](const QString& k) {
                // Event 3 is already in the history while the document itself is authorised, so
                // the refusal can come from the manifestation alone.
                db.eventos[k] = QStringLiteral("3");
                distribui(k, nfe(k));
            },
            QStringLiteral(
                "Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da "
                "Operação\", \"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: "),
            "AUTORIZADA" },
    };
    for (std::size_t i = 0; i < casos.size(); ++i)
        enfileira(double(i + 1), casos[i].chave, nfe(casos[i].chave));
    auto& f = fila();
    for (const Caso& c : casos) {
        // The order inside the loop matters: restore the supplier, apply the case, reload the
        // queue so that the grid sees the change, and then import. Preparing after the reload
        // would test the state of the case before.
        db.fornecedores[kCnpjFornecedor] = 880;
        c.prepara(c.chave);
        f.btnLocalizaClick(nullptr);
        importa(c.chave);
        // The newest line is the last of the log. With an empty log, value() gives a default pair,
        // so the comparison fails cleanly instead of reading past the list.
        EXPECT_EQ(log().value(log().size() - 1), std::make_pair(c.linha + c.chave, ui::clRed)) << c.caso;
        EXPECT_EQ(db.campo(c.chave, "SITUACAO_NFE").toString(), c.situacao) << c.caso;
    }
    fiscalServer.verifyConsumed();
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
}

// Two refusals that have nothing to do with the document itself, which is authorised in both: the
// key already has an invoice, or more than one row is marked.
TEST_F(ImportacaoFila, AnInvoiceOfTheSameKeyOrTwoMarkedRowsRefuseTheImport)
{
    const QString k = chave(1), outra = chave(2);
    enfileira(1, k, nfe(k));
    enfileira(2, outra, nfe(outra));
    distribui(k, nfe(k));
    auto& f = fila();
    // The number and the date given here must come back in the message, the date as 09/05/2024.
    db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 70.0 }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 4711.0 },
        { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 9), QTime()) }, { "CHAVE_ACESSO_NFE", k } });
    importa(k);
    // The panel shows the message's lines one under the other.
    QStringList linhas;
    // The message fills the last five lines: the heading, an empty line, then document, date and
    // key. Taking the tail leaves out whatever the import logged before it.
    for (const auto& [texto, cor] : log().mid(log().size() - 5))
        linhas << texto;
    EXPECT_EQ(linhas,
        (QStringList {
            QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"),
            "", "Documento: 4711", "Data de Entrada: 09/05/2024", "Chave de Acesso: " + k }));

    marcaChave(outra);
    const QString duas = QStringLiteral("Não é permitido selecionar mais que 1 nota simultaneamente!");
    // Removes the invoice so that the number of marked rows is the only reason left to refuse.
    db.notas().remove(QStringLiteral("CHAVE_ACESSO_NFE"), k);
    // The reload drops the marks set so far, which is why both keys are marked again after it;
    // without it, marking outra a second time would clear it.
    f.btnLocalizaClick(nullptr);
    marcaChave(k);
    marcaChave(outra);
    host.expectMessage(duas, ui::mrOk, ui::mtWarning);
    ui::person::click(f.Fila.b_importa_nota);
    EXPECT_EQ(log().value(log().size() - 1), std::make_pair(duas, ui::clRed));
    fiscalServer.verifyConsumed();
}

// Contrasts two documents with CT-e keys and the same authorised reply. The first opens the
// mapping form, and the second is recognised by its root element and taken out of the queue.
TEST_F(ImportacaoFila, ACteOfLayout300IsImportedAndATransportGuideIsSetAside)
{
    const QString t = chave(1, QStringLiteral("57"));
    const QString guia = chave(2, QStringLiteral("57"));
    enfileira(1, t, cte(t, 0, kCnpjFornecedor, kCnpjFilial));
    enfileira(2, guia,
        QStringLiteral(
            "<GTVeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><GTVe/></GTVeProc>"));
    fiscalServer.expect(QStringLiteral("CTe.ConsultarCT"))
        .where(QStringLiteral("key"), t)
        .reply(r().situation(DocumentKind::Cte, t));
    fiscalServer.expect(QStringLiteral("CTe.ConsultarCT"))
        .where(QStringLiteral("key"), guia)
        .reply(r().situation(DocumentKind::Cte, guia));
    fila();
    host.expectForm(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& form) {
        auto& m = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        EXPECT_EQ(m.nEspecie, QStringLiteral("CTE"));
        EXPECT_EQ(m.nChaveAcesso, t);
        // The company's state is left empty for a CT-e, whereas the NF-e import fills it with RS.
        EXPECT_EQ(m.UfEmpresa, QString());
        EXPECT_EQ(m.CNPJEmitente, kCnpjFornecedor);
        m.SetModalResult(ui::mrCancel);
    });
    importa(t);

    // The situation is asked for first and the document type looked at afterwards, which is why
    // this key needs a scripted reply too. The log below holds just the lines of this import, so
    // it starts again with each one.
    importa(guia);
    fiscalServer.verifyConsumed();
    EXPECT_EQ(log(),
        (Log { { QStringLiteral("Consultando situação do CTe na Sefaz."), ui::clBlack },
            { QStringLiteral("Erro ao importar XML - Tipo GTVe!"), ui::clRed },
            { QStringLiteral(
                  "Chave de Acesso Removida da Listagem, Clique no botão Localizar para atualizar!"),
                ui::clBlack },
            { QStringLiteral("Erro ao importar XML: Operation aborted - Chave de Acesso: ") + guia,
                ui::clRed } }));
    // Three columns record the outcome together: the type as situation, the flag that keeps the
    // row out of imports and the mark of an unusable XML.
    EXPECT_EQ(db.campo(guia, "SITUACAO_NFE").toString(), QStringLiteral("GTVe"));
    EXPECT_EQ(db.campo(guia, "IGNORAR_IMPORTACAO").toDouble(), 1);
    EXPECT_EQ(db.campo(guia, "ARQUIVO_XML_INVALIDO").toString(), QStringLiteral("S"));
}

// Replaces the surroundings an export touches, namely the shell, the target folder and the clock,
// so that files are opened nowhere and their names can be foretold.
class ExportacaoDanfe : public ImportacaoFila {
protected:
    sys::RecordingShellHost shell;
    // Declared after the recorder it refers to. Members are destroyed in reverse order, so the
    // recorder is uninstalled before it goes; swapping the two lines would leave the installed
    // host referring to a destroyed object.
    sys::ScopedShellHost shellInstalado { shell };
    QTemporaryDir destino;
    // The fixed time appears in the file names as day, month, year, hour, minute and second:
    // 09:10:00 on 10 May 2024 gives 10052024091000.
    ui::FixedClock relogio { QDateTime(QDate(2024, 5, 10), QTime(9, 10)) };

    QString exportado(const fiscal::scripted::Call& c) const { return c.field(QStringLiteral("outputFile")); }
    // Filters the server's log for the export calls and returns copies, so the order is that of
    // the exports and the situation queries do not count.
    QList<fiscal::scripted::Call> extratos() const
    {
        QList<fiscal::scripted::Call> c;
        for (const fiscal::scripted::Call& call : fiscalServer.log())
            if (call.operation.startsWith(QLatin1String("Exportar")))
                c << call;
        return c;
    }
};

// The key as the extract prints it, whatever the spacing of its groups.
bool textoTemChave(const QString& texto, const QString& k)
{
    // Works on a copy with all white space removed, so a key printed in groups, such as "4324
    // 0511", is found as "43240511".
    return QString(texto).remove(QRegularExpression(QStringLiteral("\\s"))).contains(k);
}

// Marks two rows of which one has no stored XML. That one is passed over without a message, and
// the remaining one is treated as a single document: no archive, but a merged file that is opened.
TEST_F(ExportacaoDanfe, OneExportedDocumentIsWrittenMergedAndOpenedOnce)
{
    const QString autorizada = chave(1), semXml = chave(2);
    enfileira(1, autorizada, nfe(autorizada));
    db.anuncia(2, semXml, QStringLiteral("NFE"));
    fila();
    marcaChave(autorizada);
    marcaChave(semXml);
    host.expectFolder(destino.path());
    ui::person::click(lista->Fila.btnArquivoRTM);

    const QString pdf = destino.filePath(autorizada + QStringLiteral("-NFE.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Must stop the test if it fails, since the checks below index the first entry.
    ASSERT_EQ(extratos().size(), 1);
    EXPECT_EQ(exportado(extratos()[0]), pdf);
    // With no template configured, the bundled portrait layout is used. The next test sets one and
    // expects that path instead.
    EXPECT_TRUE(
        extratos()[0].field(QStringLiteral("template")).endsWith(QStringLiteral("Danfe/retrato.rtm")));
    // The merged file, named after the export's time, is opened once.
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Open);
    const QString junto = shell.requests[0].path;
    EXPECT_TRUE(junto.endsWith(QStringLiteral("/Danfe10052024091000.pdf"))) << junto.toStdString();
    EXPECT_TRUE(textoTemChave(test::pdfText(junto), autorizada));
    // Deleted by hand, because the check above fixes the name of the merged file and not its
    // folder, so the cleaning up of destino may not reach it.
    QFile::remove(junto);
    // The table that held the selected keys must be empty again after the export.
    EXPECT_TRUE(db.clausula25.isEmpty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ExportacaoDanfe, SeveralDocumentsGoIntoOneArchiveOfItsOwnName)
{
    // Marked rows are all of one kind.
    const QString nota = chave(1), outra = chave(2);
    enfileira(1, nota, nfe(nota));
    enfileira(2, outra, nfe(outra));
    db.arquivoRtm = QStringLiteral("/srv/modelos/danfe.rtm");
    fila();
    const QString sucesso = QStringLiteral("Danfe/Dactes(s) exportado(s) com sucesso!");
    // The clock stands still, so both rounds ask for the same archive name and the second has to
    // evade to "(2)".
    for (int vez = 0; vez < 2; ++vez) {
        marcaChave(nota);
        marcaChave(outra);
        host.expectFolder(destino.path());
        host.expectMessage(sucesso, ui::mrOk, ui::mtInformation);
        ui::person::click(lista->Fila.btnArquivoRTM);
        // Clears the marks between the rounds; otherwise marking the same keys again would take
        // their marks off.
        if (vez == 0)
            lista->btnLocalizaClick(nullptr);
    }
    // A second export in the same second keeps the first archive.
    const QString primeiro = destino.filePath(QStringLiteral("ArquivosCompactados - 10052024091000.zip"));
    ASSERT_TRUE(QFileInfo::exists(primeiro));
    EXPECT_TRUE(
        QFileInfo::exists(destino.filePath(QStringLiteral("ArquivosCompactados - 10052024091000 (2).zip"))));
    const std::map<QString, test::ZipEntry> entradas = test::readZip(primeiro);
    ASSERT_EQ(entradas.size(), 2u);
    for (const QString& k : { nota, outra }) {
        const QString nome = k + QStringLiteral("-NFE.pdf");
        ASSERT_EQ(entradas.count(nome), 1u) << nome.toStdString();
        // pdfText reads from a path, so each entry of the archive is written out first. The same
        // scratch file serves both, as opening it for writing empties it.
        const QString copia = destino.filePath(QStringLiteral("lido.pdf"));
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(entradas.at(nome).data);
        // Closing writes out the buffered bytes; the file is read again by its path straight
        // after.
        f.close();
        EXPECT_TRUE(textoTemChave(test::pdfText(copia), k)) << nome.toStdString();
    }
    EXPECT_EQ(extratos()[0].field(QStringLiteral("template")), QStringLiteral("/srv/modelos/danfe.rtm"));
    // With several documents the archive is the result, and nothing is opened.
    EXPECT_TRUE(shell.requests.empty());
}

// Two ways to end without an export: no authorised row among the marked ones, and a folder dialog
// left without a choice.
TEST_F(ExportacaoDanfe, NothingIsExportedWithoutAnAuthorisedMarkOrAFolder)
{
    const QString cancelada = chave(1), autorizada = chave(2);
    enfileira(1, cancelada, nfe(cancelada), { { "SITUACAO_NFE", QStringLiteral("CANCELADA") } });
    enfileira(2, autorizada, nfe(autorizada));
    fila();
    marcaChave(cancelada);
    ui::person::click(lista->Fila.btnArquivoRTM);
    EXPECT_EQ(
        log(), (Log { { QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"), ui::clRed } }));
    marcaChave(autorizada);
    // An empty path stands for a folder dialog that was cancelled. At this point both rows are
    // marked, since the cancelled one kept its mark.
    host.expectFolder(QString());
    ui::person::click(lista->Fila.btnArquivoRTM);
    EXPECT_TRUE(extratos().isEmpty());
    // The selection list is emptied even when the person gives up at the folder, so no keys stay
    // behind for the next export.
    EXPECT_TRUE(db.clausula25.isEmpty());
    // The selection list held both marked keys, of any situation, while the folder was asked for.
    EXPECT_EQ(db.enviados(QStringLiteral("^INSERT INTO NORVA.CLAUSULA_IN")).size(), 2u);
}

} // namespace
