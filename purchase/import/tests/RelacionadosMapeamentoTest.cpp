// The documents a CT-e refers to (their colours and their relation rows), the CT-e import
// parameters the save writes, the DANFE of an NF-e from a local manager server and the export of
// the lines grid.

#include <chrono>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/support/GerenciadorEdoc.h"
#include "framework/U_Preview.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/report/Document.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Person.h"
#include "purchase/import/tests/MapeamentoServidor.h"
#include "testing/Golden.h"
#include "testing/XlsxReader.h"

namespace {

using namespace mapeamento_teste;
using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// The fixture knows the first key as an incoming invoice and the second as an outgoing one; the
// third is registered nowhere. All three carry model 55 at digits 21 and 22, which makes them NF-e
// keys.
const QString kEntrada = QStringLiteral("43240511111111000191550010000001011000001010");
const QString kSaida = QStringLiteral("43240511111111000191550010000001021000001020");
const QString kAusente = QStringLiteral("43240599999999000199550070000123451000123450");

// Fixture for a CT-e that refers to other invoices. The fake server answers the form's queries
// from the maps held here, so a test sets up its case by changing a map before the call that reads
// it.
class Relacionados : public ::testing::Test {
protected:
    MapeamentoServidor db;
    ui::ScriptedHost host;
    // The incoming invoices of the system by key: (key, TIPO_DOCUMENTO) of NORVA_NFE.NOTA_FISCAL.
    std::map<QString, std::pair<double, int>> notasFiscais;
    // Raised before it is handed out, so the first number given is 501. Any identifier above 500
    // must therefore have come from the sequence.
    double sequencia = 500;

    void SetUp() override
    {
        // Category 30 asks for related documents to be recorded and 31 does not; it serves as the
        // case in which nothing may be written.
        db.categorias = { { 30, { QStringLiteral("FRETES"), { { "relacionar_documentos", 1 } } } },
            { 31, { QStringLiteral("FRETES SEM RELAÇÃO"), {} } } };
        db.relacionados = { { kEntrada, { 1, 101, QStringLiteral("Entrada") } },
            { kSaida, { 2, 102, QStringLiteral("Saida") } } };
        db.server.addHandler(QStringLiteral("NEXTVAL SEQUENCIAL FROM DUAL"), [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { ++sequencia } });
        });
        // Looks in notasFiscais at the time of each call, so tests can fill the map after SetUp. A
        // key that is not in it gets the same columns with no rows, as a search without a match
        // would.
        db.server.addHandler(QStringLiteral("SEQUENCIAL_NOTA, TIPO_DOCUMENTO"), [this](Call& call) {
            const auto n = notasFiscais.find(call.value(QStringLiteral("CHAVE_ACESSO")).toString());
            return Answer::result(
                { { "SEQUENCIAL_NOTA", FieldType::Float }, { "TIPO_DOCUMENTO", FieldType::Float } },
                n == notasFiscais.end() ? std::vector<Row> {}
                                        : std::vector<Row> { { n->second.first, double(n->second.second) } });
        });
        // The inserts and the update report one affected row, as a successful write would.
        db.server.addAffected(QStringLiteral("INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"), 1);
        db.server.addAffected(QStringLiteral("INSERT INTO NORVA_MAT\\.PARAMETRO_IMPORT_XML_CTE"), 1);
        db.server.addAffected(QStringLiteral("^UPDATE NORVA_MAT\\.NOTA_ENTRADA SET"), 1);
    }

    void TearDown() override { host.verify(); }

    // Opens the form on a CT-e with the given invoice keys and brings it to the point where its
    // lines stand: load, entry date, then category. The rows of the related documents follow the
    // order of the keys, which the tests rely on when they address rows by number.
    std::unique_ptr<Form> cteCom(const QStringList& chaves, const QString& categoria = QStringLiteral("30"))
    {
        OpcoesCTe o;
        o.chavesNFe = chaves;
        auto f = criaMapeamento(cte(o), QStringLiteral("CTE"));
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        f->edt_Data.SetChecked(true);
        f->edt_Data.SetDate(QDate(2024, 5, 10));
        f->edt_CategoriaEntrada.SetText(categoria);
        // Setting the text does not stand for leaving the field, so its exit handler is called by
        // hand; it is what takes up the category.
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        return f;
    }
};

TEST_F(Relacionados, RowsAreColouredByTheirOwnValuesAndShowTheirPanels)
{
    auto f = cteCom({ kEntrada, kAusente, kSaida });
    // Both panels are hidden first, so that a panel seen later can only have been shown by drawing
    // a row.
    f->pnlDocRefNaoEncontrado.Hide();
    f->pnlDocRefNaoEncontradoSaida.Hide();
    ui::GridDBTableView& v = f->cxGrid3DBTableView1;
    const ui::GridDBColumn* nota = v.GetColumnByFieldName(QStringLiteral("Nota"));
    // A row without a finding has neither of the two warning colours. The lambda leaves open which
    // colour it has instead, so the check does not depend on the grid's style.
    const auto usual = [&v, nota](int linha) {
        const ui::TColor cor = v.cellDraw(linha, nota).FontColor;
        return cor != ui::clRed && cor != ui::clBlue;
    };
    // The found incoming invoice is closed ("F"); the outgoing one is not authorised.
    EXPECT_TRUE(usual(0));
    EXPECT_FALSE(f->pnlDocRefNaoEncontrado.Visible());
    // Asking for the cell's drawing runs the form's own colouring, and that is also what shows the
    // panel. The order of these checks therefore matters: after row 0 no panel may be visible, and
    // after row 1 only the first.
    EXPECT_EQ(v.cellDraw(1, nota).FontColor, ui::clRed);
    EXPECT_TRUE(f->pnlDocRefNaoEncontrado.Visible());
    EXPECT_EQ(f->lbDocRefNaoEncontrado.Caption(), QStringLiteral("Documento Referenciado não encontrado"));
    EXPECT_FALSE(f->pnlDocRefNaoEncontradoSaida.Visible());
    EXPECT_EQ(v.cellDraw(2, nota).FontColor, ui::clBlue);
    EXPECT_TRUE(f->pnlDocRefNaoEncontradoSaida.Visible());
    EXPECT_EQ(f->lbDocRefNaoEncontradoSaida.Caption(),
        QStringLiteral("Documento referenciado como Nota de Saída não autorizado."));
    // The first row keeps its colour after the others were drawn; an open incoming invoice is red
    // with the second text.
    EXPECT_TRUE(usual(0));
    // The same row is now changed from closed to open ("A"). Its colour has to follow the new
    // value at the next drawing, and the panel changes its text because the invoice does exist.
    f->RxMemoryDocRelacionados.First();
    f->RxMemoryDocRelacionados.Edit();
    f->RxMemoryDocRelacionados.FieldByName(QStringLiteral("situacao"))->SetAsString(QStringLiteral("A"));
    f->RxMemoryDocRelacionados.Post();
    EXPECT_EQ(v.cellDraw(0, nota).FontColor, ui::clRed);
    EXPECT_EQ(f->lbDocRefNaoEncontrado.Caption(),
        QStringLiteral(
            "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada"));
}

// Before anything is written, a CT-e's related document must be in the system: found, an incoming
// invoice closed, an outgoing one authorised; a producer's note, which has no situation, passes.
TEST_F(Relacionados, TheSaveRefusesARelatedDocumentNotLaunchedClosedOrAuthorised)
{
    // The middle of all three refusals, with the key on a line of its own. What differs is the
    // finding before it and the advice after it.
    const QString fim = QStringLiteral("\nChave de acesso: ") + kEntrada + QLatin1Char('\n');
    // An empty text marks a case that must pass, so this one column decides both the expected
    // result and whether a message is queued.
    const struct {
        std::optional<Relacionado> achado;
        QString texto;
    } casos[] = {
        { std::nullopt,
            QStringLiteral(
                "Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a Nota informada "
                "em \"Documentos Referenciados\"!")
                + fim + QStringLiteral("É necessário lança-la primeiro.") },
        { Relacionado { 1, 101, QStringLiteral("Entrada"), QStringLiteral("A") },
            QStringLiteral("Atenção! A Nota de Entrada correspondente a Nota informada em \"Documentos "
                           "Referenciados\" não está \"FECHADA\"!")
                + fim + QStringLiteral("É necessário fechar essa nota primeiro.") },
        { Relacionado { 2, 102, QStringLiteral("Saida"), QStringLiteral("N") },
            QStringLiteral("Atenção! A Nota de Saida correspondente a Nota informada em \"Documentos "
                           "Referenciados\" não está \"AUTORIZADA\"!")
                + fim + QStringLiteral("É necessário verificar a situação da nota primeiro.") },
        { Relacionado { 3, 103, QStringLiteral("Entrada"), QString() }, QString() },
        { Relacionado { 1, 101, QStringLiteral("Entrada"), QStringLiteral("F") }, QString() },
        { Relacionado { 2, 102, QStringLiteral("Saida"), QStringLiteral("I") }, QString() },
    };
    for (const auto& caso : casos) {
        // The map is filled before the form is opened, and each case opens a new form, so that
        // nothing found for an earlier case is still held.
        db.relacionados.clear();
        if (caso.achado)
            db.relacionados[kEntrada] = *caso.achado;
        auto f = cteCom({ kEntrada });
        if (!caso.texto.isEmpty())
            host.expectMessage(caso.texto, ui::mrOk, ui::mtError);
        EXPECT_EQ(f->DocumentosRelacionadosLancados(), caso.texto.isEmpty()) << caso.texto.toStdString();
        // The queue must be empty at the end of each case: a refusal that returned false without
        // telling the user would leave its message there.
        EXPECT_TRUE(host.pending().isEmpty()) << caso.texto.toStdString();
    }
}

TEST_F(Relacionados, RelationRowsCarryTheirKindAndTheLastFoundKeySetsTheInvoiceType)
{
    // The number is the invoice's own and the second value its kind: 0 leads to an "E" relation
    // and 1 to an "S". A key that is not found still gets a row, marked "I".
    notasFiscais = { { kEntrada, { 101, 0 } }, { kSaida, { 102, 1 } } };
    // The invoice's type follows the last key that was found. Incoming then outgoing gives NS and
    // the reverse gives NE; incoming then unknown stays NE, because an unknown key changes
    // nothing. With no key found, or in a category that does not relate documents, the invoice is
    // not updated.
    const struct {
        QStringList chaves;
        const char* categoria;
        std::vector<const char*> tipos; // one per relation row
        const char* tipoNota; // null: the invoice is not updated
    } casos[] = {
        { { kEntrada, kSaida }, "30", { "E", "S" }, "NS" },
        { { kSaida, kEntrada }, "30", { "S", "E" }, "NE" },
        { { kEntrada, kAusente }, "30", { "E", "I" }, "NE" },
        { { kAusente }, "30", { "I" }, nullptr },
        { { kEntrada, kSaida }, "31", {}, nullptr },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chaves.join(QLatin1Char(',')).toStdString() + " " + c.categoria);
        auto f = cteCom(c.chaves, QString::fromLatin1(c.categoria));
        // The load has already sent statements of its own; only those of the call below are to be
        // counted.
        db.server.clearLog();
        f->gravaDocumentosRelacionados(9000);
        const auto linhas = db.enviados(QStringLiteral("INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"));
        // Has to stop the case when it fails, since the loop uses the row's index to read the
        // expected kinds and the keys.
        ASSERT_EQ(linhas.size(), c.tipos.size());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const auto& l = linhas[i];
            const QString tipo = QString::fromLatin1(c.tipos[i]);
            EXPECT_EQ(parametro(l, "TIPO").toString(), tipo);
            EXPECT_EQ(parametro(l, "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9000);
            EXPECT_GT(parametro(l, "ID").toDouble(), 500);
            EXPECT_EQ(parametro(l, "CHAVE_ACESSO").toString(), c.chaves[int(i)]);
            // A key no invoice carries keeps its model too.
            EXPECT_EQ(parametro(l, "MODELO").toString(), QStringLiteral("NFE"));
            // Only the column of the row's own kind gets a number: 101 for the incoming invoice,
            // 102 for the outgoing one. For an unknown key both read as 0.
            EXPECT_EQ(parametro(l, "NOTA_ENTRADA_RELACIONADA").toDouble(), tipo == "E" ? 101 : 0);
            EXPECT_EQ(parametro(l, "NOTA_SAIDA_RELACIONADA").toDouble(), tipo == "S" ? 102 : 0);
            EXPECT_TRUE(parametro(l, "ID_NOTA_FISCAL_PRODUTOR").isNull());
        }
        const auto tipoNota = db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.NOTA_ENTRADA SET"));
        ASSERT_EQ(tipoNota.size(), c.tipoNota ? 1u : 0u);
        if (c.tipoNota) {
            EXPECT_EQ(parametro(tipoNota[0], "TIPO").toString(), QString::fromLatin1(c.tipoNota));
            EXPECT_EQ(parametro(tipoNota[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9000);
        }
        // Looks through every statement sent: the key must travel as a bound value and may not be
        // part of the statement's text.
        for (const auto& e : db.enviados(QStringLiteral(".")))
            EXPECT_FALSE(e.text.contains(kEntrada)) << e.text.toStdString();
    }
}

TEST_F(Relacionados, ACTeParameterIsWrittenForADescriptionTheCategoryLacksAndAgainAfterARollback)
{
    auto f = cteCom({});
    // The values of the line as the save hands them over. Their names are not all those of the
    // target table: CODIGO_SITUACAO_TRIBUTARIA, for example, ends up in CST_ICMS and
    // SITUACAO_TRIBUTARIA_PIS in CST_PIS_COFINS.
    db::Params item;
    const std::pair<const char*, QVariant> valores[]
        = { { "CODIGO_MATERIAL", 10.0 }, { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN") },
              { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("040") }, { "ALIQUOTA_ICMS_NFE", 12.0 },
              { "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("49") }, { "ALIQUOTA_IPI_NFE", 0.0 },
              { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("70") }, { "ALIQUOTA_PIS", 1.65 },
              { "ALIQUOTA_COFINS", 7.6 } };
    for (const auto& [nome, valor] : valores)
        item.Add(QString::fromLatin1(nome))->SetValue(valor);
    // The description is taken from the current line of the grid and not from the parameters. It
    // is given here in mixed case and expected in capitals below.
    f->RxMemoryData.Edit();
    f->RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))
        ->SetAsString(QStringLiteral("Frete peso"));
    f->RxMemoryData.Post();
    // Reads the whole log, which is never cleared in this test, so the counts below are running
    // totals.
    const auto gravados
        = [this] { return db.enviados(QStringLiteral("INSERT INTO NORVA_MAT\\.PARAMETRO_IMPORT_XML_CTE")); };

    f->gravaParametrosCte(item);
    const auto primeira = gravados();
    ASSERT_EQ(primeira.size(), 1u);
    const auto& linha = primeira[0];
    const std::pair<const char*, QVariant> esperados[] = { { "SEQUENCIAL_CATEGORIA_ENTRADA", 30.0 },
        { "MATERIAL_DESCRICAO_DE", QStringLiteral("FRETE PESO") }, { "CODIGO_MATERIAL", 10.0 },
        { "UNIDADE_MEDIDA", QStringLiteral("UN") }, { "CST_ICMS", QStringLiteral("040") },
        { "ALIQUOTA_ICMS", 12.0 }, { "CST_IPI", QStringLiteral("49") }, { "ALIQUOTA_IPI", 0.0 },
        { "CST_PIS_COFINS", QStringLiteral("70") }, { "ALIQUOTA_PIS", 1.65 }, { "ALIQUOTA_COFINS", 7.6 } };
    // Both sides are compared as text, which leaves aside whether a number was bound as a whole or
    // a floating one.
    for (const auto& [nome, valor] : esperados)
        EXPECT_EQ(parametro(linha, nome).toString(), valor.toString()) << nome;

    // That save rolled back: the category still lacks the description, so the next save writes it.
    f->gravaParametrosCte(item);
    // The fake server accepts an insert without adding it to parametroCTe, which is the state
    // after a rollback. A second row proves that the form asks the database again and does not
    // rely on having written the description once.
    EXPECT_EQ(gravados().size(), 2u);
    // Committed: the category has it now.
    db.parametroCTe.push_back({ 10.0, QStringLiteral("UN"), QStringLiteral("FRETE PESO"),
        QStringLiteral("040"), 12.0, QStringLiteral("49"), 0.0, QStringLiteral("70"), 1.65, 7.6, 0.0 });
    f->gravaParametrosCte(item);
    EXPECT_EQ(gravados().size(), 2u);
}

// A manager server on 127.0.0.1: the print path answers with an address, which it also serves.
class Gerenciador {
public:
    std::string endereco; // the reply of the print path; "{base}" stands for this server
    std::string documento = "%PDF-1.4\n%fim\n";
    int statusImpressao = 200;
    // Written on the server's thread. Tests read it through recebidos, which takes the lock.
    std::vector<std::string> pedidos;

    Gerenciador()
    {
        // One handler takes every GET request, so that requests for unexpected paths are logged
        // too before they are answered with 404.
        m_server.Get(".*", [this](const httplib::Request& pedido, httplib::Response& resposta) {
            const std::lock_guard trava(m_mutex);
            pedidos.push_back(pedido.path + (pedido.params.empty() ? "" : "?") + consulta(pedido));
            if (pedido.path == "/ManagerAPIWeb/nfe/imprime") {
                std::string corpo = endereco;
                const auto p = corpo.find("{base}");
                // The marker is replaced when the request arrives and not when the test sets it,
                // because the port is chosen by the system. An address without the marker is sent
                // back as it stands.
                if (p != std::string::npos)
                    corpo.replace(p, 6, "http://127.0.0.1:" + std::to_string(m_porta));
                resposta.status = statusImpressao;
                resposta.set_content(corpo, "text/plain");
            } else if (pedido.path == "/danfe/nota.pdf") {
                resposta.set_content(documento, "application/pdf");
            } else {
                resposta.status = 404;
            }
        });
        // The port is bound in the constructor and before the thread starts, so url() is right as
        // soon as the object exists and the thread never sees m_porta change.
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~Gerenciador()
    {
        // stop() does nothing before the server's loop runs: wait for it (briefly) first.
        for (int i = 0; i < 2000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_server.stop();
        // Joined here and not left to the members: a std::thread that is still joinable when it is
        // destroyed ends the program, and the handler uses the mutex and the log until the loop is
        // over.
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }
    // Returns a copy made under the lock, so a test can go through it while the server is still
    // running.
    std::vector<std::string> recebidos()
    {
        const std::lock_guard trava(m_mutex);
        return pedidos;
    }

private:
    // Rebuilds the query text from the parsed parameters, in the order in which they are held.
    // That order need not be the one on the wire; the expected text in the tests follows it.
    static std::string consulta(const httplib::Request& pedido)
    {
        std::string q;
        for (const auto& [nome, valor] : pedido.params)
            q += (q.empty() ? "" : "&") + nome + "=" + valor;
        return q;
    }
    httplib::Server m_server;
    std::thread m_thread;
    int m_porta = -1;
    std::mutex m_mutex;
};

// The fixture is at the same time the list window that the form belongs to, and it is from there
// that the form gets its client for the manager server. The members depend on each other in the
// order of their declaration: folder first, then server, client and form.
class Danfe : public ::testing::Test, public ListaNotasMapeamento {
protected:
    // A temporary folder of the test's own: tests running side by side write the same key's file.
    struct PastaTemporaria {
        QTemporaryDir base;
        // Initialised before the constructor's body changes the variable, so it holds the value to
        // be put back.
        QByteArray anterior = qgetenv("TMPDIR");
        PastaTemporaria() { qputenv("TMPDIR", base.path().toUtf8()); }
        ~PastaTemporaria()
        {
            // A variable that did not exist has to be removed again; setting it to an empty text
            // would leave it defined.
            if (anterior.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", anterior);
        }
    } pasta;
    MapeamentoServidor db;
    ui::ScriptedHost host;
    Gerenciador servidor;
    // Needs the port of the server declared above it.
    net::Client cliente { servidor.url() };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost shellInstalado { shell };
    std::unique_ptr<Form> f = criaMapeamento(nfe(), QStringLiteral("NFE"));
    // Built after pasta has redirected TMPDIR, so the path lies in the test's own folder. Moved
    // above pasta, it would be worked out with the old setting.
    const QString arquivo = RetornaDiretorioTemp() + kChaveNFe + QStringLiteral(".pdf");

    void DefineNumeroTitulo(const QString&) override { }
    net::Client* ClienteGerenciador() override { return &cliente; }

    void SetUp() override
    {
        // Connects the form to this fixture, and through it to ClienteGerenciador.
        f->ListaNotas = this;
        QFile::remove(arquivo);
    }
    void TearDown() override
    {
        host.verify();
        QFile::remove(arquivo);
    }
};

TEST_F(Danfe, ThePdfAtTheAddressAnsweredIsWrittenUnderTheKeyAndOpened)
{
    // The print request does not return the document but the address where it lies, so two
    // requests are expected: one that carries the key and Url=1, then one for the file.
    servidor.endereco = "{base}/danfe/nota.pdf";
    ui::person::click(f->btnPreview);
    const auto pedidos = servidor.recebidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0], "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + kChaveNFe.toStdString() + "&Url=1");
    EXPECT_EQ(pedidos[1], "/danfe/nota.pdf");
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // The file lies directly in the temporary folder, named by the key alone.
    EXPECT_EQ(QFileInfo(arquivo).dir().path() + QLatin1Char('/'), RetornaDiretorioTemp());
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Open);
    EXPECT_EQ(shell.requests[0].path, arquivo);
}

TEST_F(Danfe, WhatIsNotTheManagersPdfIsRefusedAndNothingIsOpened)
{
    // The number of requests shows at which point each case is stopped: 0 before anything is sent,
    // because of the key; 1 after the address has been answered but not followed; 2 once the file
    // has been asked for and was missing or did not begin like a PDF.
    const struct {
        const char* caso;
        const char* endereco;
        const char* documento;
        const char* chave; // null: the document's
        const char* texto; // the refusal's beginning
        std::size_t pedidos;
    } casos[] = {
        { "short key", "{base}/danfe/nota.pdf", "%PDF", "4324", "Chave de acesso inválida", 0 },
        { "key with a path", "{base}/danfe/nota.pdf", "%PDF", "../../../../../../../../../../tmp/x1234567",
            "Chave de acesso inválida", 0 },
        { "not a pdf", "{base}/danfe/nota.pdf", "<html>erro</html>", nullptr, "O DANFE baixado", 2 },
        { "another host", "http://192.0.2.1/danfe/nota.pdf", "%PDF", nullptr, "O gerenciador", 1 },
        { "not http", "file:///etc/passwd", "%PDF", nullptr, "O gerenciador", 1 },
        { "missing file", "{base}/danfe/outra.pdf", "%PDF", nullptr, "Não foi possível baixar o DANFE", 2 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The server's log goes on growing over all cases, so each case is measured by the
        // difference.
        const std::size_t antes = servidor.recebidos().size();
        servidor.endereco = c.endereco;
        servidor.documento = c.documento;
        f->nChaveAcesso = c.chave ? QString::fromUtf8(c.chave) : kChaveNFe;
        // The handler is called directly and caught by hand, because the beginning of the message
        // tells which check refused; the type of the exception is the same for all of them.
        try {
            f->btnPreviewClick(&f->btnPreview);
            ADD_FAILURE() << "no refusal";
        } catch (const core::ModuleError& erro) {
            EXPECT_TRUE(QString::fromUtf8(erro.what()).startsWith(QString::fromUtf8(c.texto))) << erro.what();
        }
        EXPECT_EQ(servidor.recebidos().size() - antes, c.pedidos);
        EXPECT_FALSE(QFile::exists(arquivo));
    }
    // Checked after the loop and therefore for all cases together.
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(Danfe, AnErrorStatusOfThePrintRequestPassesOn)
{
    // A failed request reaches the caller as the network layer's own exception, unlike the
    // refusals above, which are ModuleErrors raised by the form's side.
    servidor.statusImpressao = 500;
    EXPECT_THROW(f->btnPreviewClick(&f->btnPreview), net::Error);
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(Relacionados, TheLinesGridIsExportedWhenItHasLines)
{
    QTemporaryDir pasta;
    auto f = cteCom({});
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
    const QString arquivo = pasta.filePath(QStringLiteral("linhas.xlsx"));
    // The two dialogs are queued in the order in which they must appear: the file name first, then
    // the notice after writing.
    host.expectSaveFile(arquivo).expectMessage(
        QStringLiteral("Exportação do grid concluída."), ui::mrOk, ui::mtInformation);
    ui::person::click(f->btn_ExportaExcelNotaEntrada);
    host.verify();
    const test::Workbook planilha(arquivo);
    const auto& celulas = planilha.sheets.at(0);
    // The line's text is looked for in any cell of the first sheet, so the test does not depend on
    // the order of the grid's columns.
    bool frete = false;
    for (const auto& [ref, celula] : celulas)
        frete = frete || celula.value == QLatin1String("FRETE");
    EXPECT_TRUE(frete);

    // No lines: no file is asked for.
    f->RxMemoryData.EmptyTable();
    // Nothing is queued for this second click, as an empty grid must return before the file
    // dialog.
    ui::person::click(f->btn_ExportaExcelNotaEntrada);
}

TEST_F(Relacionados, TheDivergenceReportOfTodaysImportsIsPreviewedByTheHiddenNewCommand)
{
    // The report prints the time at which it was made, so its clock is fixed to keep the pages the
    // same from run to run. The previous clock is kept for putting back.
    std::function<QDateTime()> relogio
        = report::setClock([] { return QDateTime(QDate(2024, 5, 20), QTime(10, 15)); });
    db.server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String, 30 } },
        { { QStringLiteral("FISCAL02") } });
    db.server.addResult(QStringLiteral("^SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
        { { "LOGOTIPO", FieldType::Blob } }, { { QVariant() } });
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.DIVERGENCIA_XML D"),
        { { "DATA_IMPORTACAO", FieldType::DateTime }, { "USUARIO_IMPORTACAO", FieldType::String, 30 },
            { "CODIGO_RETORNO_SEFAZ", FieldType::Float }, { "DESCRICAO_SEFAZ", FieldType::String, 100 },
            { "CHAVE_NFE", FieldType::String, 44 }, { "RAZAO_SOCIAL", FieldType::String, 100 } },
        { { QDateTime(QDate(2024, 5, 20), QTime(8, 5)), QStringLiteral("FISCAL02"), 539.0,
              QStringLiteral("Duplicidade de NF-e com diferença na Chave de Acesso"), kEntrada,
              QStringLiteral("FRIGORÍFICO SUL LTDA") },
            { QDateTime(QDate(2024, 5, 20), QTime(9, 40)), QStringLiteral("FISCAL01"), 217.0,
                QStringLiteral("NF-e não consta na base de dados da SEFAZ"), kSaida,
                QStringLiteral("FRIGORÍFICO SUL LTDA") } });
    auto f = criaMapeamento(nfe(), QStringLiteral("NFE"));
    // The command has no visible button or menu entry here. It is started below through the menu
    // item's Click, which works although the item is hidden.
    EXPECT_FALSE(f->B_Novo.Visible());
    EXPECT_FALSE(f->Novo1.Visible());
    EXPECT_EQ(f->B_Novo.Caption(), QStringLiteral("&Imprimir Divergencias"));
    QString paginas;
    // Runs while the preview is open. A fixed size keeps the layout steady, the pages are copied
    // out as text because the form does not outlast the call, and Esc closes it so that Click can
    // return.
    host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
        auto& previa = static_cast<TF_Preview&>(p);
        previa.SetBounds(0, 0, 900, 700);
        previa.layoutAll();
        paginas = previa.ppViewer1.document().dump();
        ui::person::press(previa, "Esc");
    });
    f->Novo1.Click();
    host.verify();
    // Put back before the checks, because the ASSERT below can leave the test early and later
    // tests would then run with the fixed clock.
    report::setClock(relogio);
    EXPECT_TRUE(test::matchesDumpGolden(paginas, NORVA_GOLDEN("divergencias-importacao.txt")));
    const auto consulta = db.enviados(QStringLiteral("FROM NORVA_MAT\\.DIVERGENCIA_XML D"));
    ASSERT_EQ(consulta.size(), 1u);
    EXPECT_EQ(parametro(consulta[0], "CODIGO_EMPRESA").toDouble(), 3);
    // The rows are chosen by the real current date. The fixed clock governs only the report, so 20
    // May 2024 must not turn up here.
    EXPECT_EQ(parametro(consulta[0], "DATA_IMPORTACAO").toDate(), QDate::currentDate());
    // The query is closed again after the preview, so the next run reads the rows anew.
    EXPECT_FALSE(f->Divergencias.Q_Divergencia.Active());
}

} // namespace
