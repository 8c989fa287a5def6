#include <functional>

#include <QFile>
#include <QJsonArray>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The steps both forms take over the NFS-e of examples/gerenciador-nfse.json: a batch of four
// (authorised; rejected with the city's code, its key typed into the dialog of that RPS and the
// RPS resolved; already held by the manager and asked by RPS; registered, discarded and back into
// typing), a batch of one whose answer comes after the time-out, its resolve by id, the e-mail
// refused for the invoice in typing and sent to each address of the taker, the authorised one's XML
// exported. The server form asks the manager for the certificate's date at the start; the
// in-process form reads it from the NF-e component.
QStringList passos(const QString& formulario, int base, const QString& cnpj)
{
    const QString h = QStringLiteral("H%1");
    return { "called DBSync",
        formulario == u"TF_eDoc_Nativo"
            ? QStringLiteral("FISCAL NFe#1.LoadConfig")
            : QStringLiteral(
                "HTTP MANAGER: GET /ManagerAPIWeb/nfse/modo?GETVENCIMENTOCERTIFICADO&nomecidade="),
        "FORM " + formulario + " (modal)", "HTTP MANAGER: POST /ManagerAPIWeb/nfse/envia",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfse/consulta?Campos=nprotocolo", "SQL: BEGIN /*PRG #2182*/",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfse/consulta?Campos=nprotocolo",
        "FORM TF_eDocSetaChaveNFSe (modal)", "SQL[EdocNFSe]: UPDATE \"TfcNFSe\"",
        "DIALOG information \"Informação\": Ok, chave aplicada! -> OK",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfse/resolve [",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfse/consulta?Campos=nprotocolo", "SQL: BEGIN /*PRG #2182*/",
        "HTTP MANAGER: GET "
        "/ManagerAPIWeb/nfse/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,"
        "email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc&Visao=TfcNFSe&Filtro=cnpj="
            + cnpj + "+and+nrps=503+and+serie=1",
        "SQL: BEGIN /*PRG #2182*/",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TfcNFSe&Filtro=cnpj="
            + cnpj + "+and+idintegracao=" + QString::number(base + 4),
        "HTTP MANAGER: POST /ManagerAPIWeb/nfse/descarta", "SQL: UPDATE /*PRG #2170*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfse/envia", "HTTP MANAGER: -> (after 4000 ms)",
        "HTTP MANAGER: GET "
        "/ManagerAPIWeb/nfse/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,"
        "email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc&visao=TfcNFSe&Filtro=idintegracao="
            + QString::number(base + 5),
        "SQL: BEGIN /*PRG #2182*/", "DIALOG warning \"Aviso\": Para a(s) NFSe(s) 504 selecionada(s)",
        "DIALOG confirmation \"Confirmação\": Deseja reenviar o email da NFS-e? -> Yes",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfse/email", "HTTP MANAGER: POST /ManagerAPIWeb/nfse/email",
        "DIALOG confirmation \"Confirmação\": Deseja realmente Exportar o XML? -> Yes",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfse/exportaxml", "HTTP MANAGER: GET /ManagerAPIWeb/xml/506.xml",
        "FORM " + formulario + " closed: Cancel", "called LibExit" };
}

// The scenario with the export's folder a private one; the changes of the in-process run on top.
HostRun executa(const QTemporaryDir& pasta, const std::function<void(QJsonObject&)>& muda = {})
{
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nfse.json"));
    QJsonArray dialogs = scenario["dialogs"].toArray();
    for (int i = 0; i < dialogs.size(); ++i)
        if (QJsonObject d = dialogs[i].toObject(); d["kind"] == "folder") {
            d["path"] = pasta.path();
            dialogs[i] = d;
        }
    scenario["dialogs"] = dialogs;
    if (muda)
        muda(scenario);
    QByteArray texto = QJsonDocument(scenario).toJson();
    // Each run its own manager port, so that both runs may go at once.
    if (muda)
        texto.replace("19250", "19251");
    const QString file = writeFile(pasta, "nfse.json", texto);
    return runHost({ "--batch", "--scenario", file, WORKBENCH_MODULE });
}

void confere(const HostRun& run, const QString& formulario, int base, const QString& cnpj)
{
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList p = passos(formulario, base, cnpj);
    const QStringList found = linesInOrder(run, p);
    ASSERT_EQ(found.size(), p.size()) << run.out.toStdString();
    EXPECT_TRUE(found[3].contains("padrao%3DTecnoNFSe")) << found[3].toStdString();
    EXPECT_TRUE(found[8].contains(QStringLiteral("nrps=String '502'"))) << "the key for the rejected RPS";
    EXPECT_TRUE(found[10].contains(QStringLiteral("NomeCidade=CUIABAMT&Handle=H%1").arg(base + 2)))
        << found[10].toStdString();
    EXPECT_TRUE(found[16].contains(QStringLiteral("NomeCidade=CUIABA&handle=H%1").arg(base + 4)));
    EXPECT_TRUE(found[24].contains("EmailTomador%3Dfinanceiro@casapampa.com.br")) << found[24].toStdString();
    EXPECT_TRUE(found[25].contains("EmailTomador%3Dcompras@casapampa.com.br")) << found[25].toStdString();
    // One key dialog only, the one of the rejected RPS, and the manager's password never shows.
    EXPECT_EQ(lines(run.out).filter("FORM TF_eDocSetaChaveNFSe (modal)").size(), 1);
    EXPECT_FALSE(run.out.contains("m4n&ger"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
    EXPECT_TRUE(found[27].contains("Tipo%3DEMISSAO")) << found[27].toStdString();
}

TEST(GerenciadorNFSeHost, TheServerFormSendsResolvesDiscardsAndMailsTheNFSe)
{
    QTemporaryDir pasta;
    const HostRun run = executa(pasta);
    confere(run, QStringLiteral("TF_eDoc"), 9100, QStringLiteral("11222333000181"));
    QFile xml(pasta.filePath(QStringLiteral("506.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().contains("<Numero>506</Numero>"));
}

// Company 3 manages its documents in process; its NFS-e go to the same manager all the same.
TEST(GerenciadorNFSeHost, TheInProcessFormTakesTheSameRoadsOverTheManager)
{
    QTemporaryDir pasta;
    const HostRun run = executa(pasta, [](QJsonObject& scenario) {
        QJsonObject params = scenario["params"].toObject();
        params["EDOC_EMPRESA"] = "3";
        params["EDOC_CHAVES"] = "9301,9302,9303,9304,9305,9306";
        params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
        scenario["params"] = params;
        QJsonArray forms = scenario["forms"].toArray();
        QJsonObject form = forms[0].toObject();
        form["class"] = "TF_eDoc_Nativo";
        forms[0] = form;
        scenario["forms"] = forms;
    });
    confere(run, QStringLiteral("TF_eDoc_Nativo"), 9300, QStringLiteral("11222333000343"));
}

} // namespace
