#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExample = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo.json");

QJsonObject acao(const char* acao, const char* controle, const char* valor = nullptr)
{
    QJsonObject a { { "action", acao }, { "control", controle } };
    if (valor)
        a["value"] = QString::fromUtf8(valor);
    return a;
}

QJsonObject dialogo(const char* texto, const char* resposta, const char* tipo)
{
    return { { "text", QString::fromUtf8(texto) }, { "answer", resposta }, { "kind", tipo } };
}

// The example on another note, with the form's actions, the dialogs and more fiscal replies.
HostRun abre(const QString& exemplo, const char* id, const QJsonArray& acoes = {},
    const QJsonArray& dialogos = {}, const QJsonArray& respostas = {})
{
    QJsonObject scenario = readJsonObject(exemplo);
    QJsonObject params = scenario["params"].toObject();
    if (id)
        params["EDOC_ID"] = id;
    // The components' settings folder beside the example, wherever the test runs.
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = params;
    if (!acoes.isEmpty()) {
        QJsonArray forms = scenario["forms"].toArray();
        QJsonObject form = forms[0].toObject();
        form["actions"] = acoes;
        forms[0] = form;
        scenario["forms"] = forms;
    }
    if (!dialogos.isEmpty())
        scenario["dialogs"] = dialogos;
    QJsonObject fiscal = scenario["fiscal"].toObject();
    QJsonArray replies = fiscal["replies"].toArray();
    for (const QJsonValue& r : respostas)
        replies.append(r);
    fiscal["replies"] = replies;
    scenario["fiscal"] = fiscal;
    QTemporaryDir dir;
    return runHost({ "--batch", "--scenario", writeFile(dir, "s.json", QJsonDocument(scenario).toJson()),
        WORKBENCH_MODULE });
}

void semSegredo(const HostRun& run)
{
    EXPECT_FALSE(run.out.contains("c3rt-s3nh4")) << "the certificate password reached the transcript";
    EXPECT_FALSE(run.out.contains("TF_Erro")) << run.out.toStdString();
}

// The example: company 3's note in typing opens the in-process manager; the status comes from the
// component, and "Envia" converts, signs and sends the batch, waits for its receipt and authorises it.
TEST(GerenciadorNativoHost, ExampleSendsTheNoteThroughTheComponents)
{
    const HostRun run = abre(kExample, nullptr);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "called DBSync", "SQL: SELECT /*PRG #2101*/", "FISCAL NFe#1.StatusDoServico",
            "FORM TF_eDoc_Nativo (modal)", "SQL: BEGIN /*PRG #2181*/", "FISCAL NFe#1.ConverterLoteParaXml",
            "FISCAL NFe#1.AssinarNota", "FISCAL NFe#1.EnviarNF ", "FISCAL NFe#1.ConsultarRecibo",
            "SQL: BEGIN /*PRG #2601*/", "SQL: UPDATE /*PRG #2186*/", "SQL: BEGIN /*PRG #2182*/",
            "called LibExit" });
    ASSERT_EQ(found.size(), 13);
    EXPECT_TRUE(found[2].contains("107")) << found[2].toStdString();
    EXPECT_TRUE(found[8].contains("→ 100")) << found[8].toStdString();
    EXPECT_FALSE(run.out.contains("HTTP MANAGER")) << "the in-process manager asks no manager server";
    semSegredo(run);
}

// The text the component is handed is the in-process form's: every taxpayer observation as its
// own part (with the RCDC row), the authorised party with a CPF, the referenced keys' list cleared
// around the references.
TEST(GerenciadorNativoHost, TheStoredTextCarriesTheInProcessParts)
{
    const HostRun run = abre(kExample, nullptr);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: SELECT /*PRG #2873*/", "SQL: DELETE /*PRG #2872*/", "SQL: SELECT /*PRG #2141*/",
            "SQL: DELETE /*PRG #2872*/", "SQL: UPDATE /*PRG #2169*/", "FISCAL NFe#1.ConverterLoteParaXml" });
    ASSERT_EQ(found.size(), 6) << run.out.toStdString();
    const QString& texto = found[4];
    for (const char* parte : { "INCLUIRPARTE=OBSCONT", "xCampo_Z05=Filial", "xCampo_Z05=RCDC",
             "INCLUIRPARTE=AUTXML", "CPF_GA03=12345678909" })
        EXPECT_TRUE(texto.contains(QLatin1String(parte))) << parte << '\n' << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("CNPJ_GA02"))) << texto.toStdString();
    semSegredo(run);
}

// One note per outcome: rejected, denied, and the authority out of reach until "Resolve".
TEST(GerenciadorNativoHost, EachOutcomeOfTheSend)
{
    const struct {
        const char* id;
        QStringList passos;
    } casos[] = {
        { "5302",
            { "FISCAL NFe#1.ConsultarRecibo", "SQL: UPDATE /*PRG #2170*/", "SQL: BEGIN /*PRG #2110*/" } },
        { "5303", { "FISCAL NFe#1.ConsultarRecibo", "SQL: BEGIN /*PRG #2183*/" } },
        { "5304", { "FISCAL NFe#1.EnviarNF ", "FISCAL NFe#1.ConsultarNF ", "SQL: BEGIN /*PRG #2182*/" } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        const HostRun run = abre(kExample, c.id, { acao("click", "btnEnvia"), acao("click", "btnResolve") });
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        EXPECT_EQ(linesInOrder(run, c.passos).size(), c.passos.size());
        semSegredo(run);
    }
}

// A contingency send: SVC-AN chosen with a motive goes through the contingency authoriser; EPEC
// registers the event and the note waits in processing.
TEST(GerenciadorNativoHost, ContingencySends)
{
    for (const char* modo : { "SVC-AN", "EPEC" }) {
        SCOPED_TRACE(modo);
        const bool epec = QLatin1String(modo) == u"EPEC";
        const QString aviso
            = QStringLiteral("Modo de Emissão alterado com sucesso para Contingência %1\nInforme o "
                             "Motivo da Contingência.")
                  .arg(QLatin1String(modo));
        const HostRun run = abre(kExample, epec ? "5306" : "5305",
            { acao("set", "comboModo", modo), acao("set", "ComboBoxMotivoContingencia", "Falha na SEFAZ"),
                acao("click", "btnEnvia") },
            { dialogo("Deseja realmente mudar o Modo de Transmissão?", "Yes", "confirmation"),
                dialogo(aviso.toUtf8().constData(), "OK", "information") });
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        const QStringList found = linesInOrder(run,
            { "SQL: BEGIN /*PRG #2110*/", epec ? "FISCAL NFe#1.EnviarEPEC" : "FISCAL NFe#1.EnviarNF ",
                epec ? "SQL: BEGIN /*PRG #2110*/" : "SQL: BEGIN /*PRG #2182*/" });
        ASSERT_EQ(found.size(), 3);
        EXPECT_TRUE(found[0].contains(epec ? "P_FORMA_EMISSAO=Integer 4" : "P_FORMA_EMISSAO=Integer 6"))
            << found[0].toStdString();
        EXPECT_TRUE(found[0].contains("Falha na SEFAZ")) << found[0].toStdString();
        if (epec) {
            EXPECT_TRUE(found[1].contains("135")) << found[1].toStdString();
            EXPECT_FALSE(run.out.contains("FISCAL NFe#1.EnviarNF ")) << "EPEC ends with the event";
        }
        semSegredo(run);
    }
}

// The service status per authoriser: out of operation at the state, the contingency authoriser asked.
TEST(GerenciadorNativoHost, StatusAsksTheContingencyAuthoriserWhenTheStateIsDown)
{
    const HostRun run = abre(kExample, nullptr, { acao("click", "btnAtualizaStatus") }, {},
        { QJsonObject { { "operation", "StatusDoServico" }, { "status", 108 },
            { "motive", "Servico Paralisado Momentaneamente" } } });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    EXPECT_EQ(
        linesInOrder(run,
            { "FISCAL NFe#1.StatusDoServico", "FISCAL NFe#1.StatusDoServico", "FORM TF_eDoc_Nativo (modal)" })
            .size(),
        3);
}

TEST(GerenciadorNativoHost, ConsumerInvoiceRefusesTheSend)
{
    const HostRun run = abre(kExample, "5310", { acao("click", "btnEnvia") },
        { dialogo("Atenção! Operação não permitida. O envio de documento NFC-e deve ser feito pelo PDV!",
            "OK", "warning") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    EXPECT_EQ(
        linesInOrder(run, { "FISCAL NFCe#1.StatusDoServico", "FORM TF_eDoc_Nativo (modal)" }).size(), 2);
    EXPECT_FALSE(run.out.contains("FISCAL NFe#1.EnviarNF"));
}

// Three notes left in processing under one receipt: the question once, then the three from the receipt.
TEST(GerenciadorNativoHost, ABatchIsResolvedFromItsReceipt)
{
    const HostRun run = abre(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-recibo.json"), nullptr);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    EXPECT_EQ(linesInOrder(run,
                  { "SQL: SELECT /*PRG #2602*/", "FISCAL NFe#1.ConsultarRecibo", "SQL: BEGIN /*PRG #2182*/",
                      "SQL: BEGIN /*PRG #2182*/", "SQL: BEGIN /*PRG #2182*/" })
                  .size(),
        5);
    EXPECT_FALSE(run.out.contains("FISCAL NFe#1.ConsultarNF ")) << "no note consulted by key";
    semSegredo(run);
}

} // namespace
