#include <QJsonArray>
#include <QJsonObject>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExemplo = QStringLiteral("gerenciador-nativo-operacoes.json");

QString chave(int numero)
{
    return QStringLiteral("3524051122233300034357001%1%2")
        .arg(numero, 9, 10, QChar(u'0'))
        .arg(numero, 10, 10, QChar(u'0'));
}

// Company 3's CT-e tab in process: 410 and 411 e-mailed by hand (410's XML and DACTE to both of its
// recipient's invoicing addresses through the CT-e component, 411's taker role naming nobody), 412
// and 413 cancelled through TF_eDocNFeCancelamento (412 registered and committed, 413's event failing
// with its error box), both endorsed afterwards, and the disablement refused with the technical
// note's text. No password shows.
TEST(GerenciadorNativoOperacoesHost, CTeMailedCancelledEndorsedAndTheDisablementRefused)
{
    const HostRun run = runNativeScenario(kExemplo);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString k = QStringLiteral("FISCAL CTe#1.");
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)",
            "DIALOG confirmation \"Confirmação\": Deseja reenviar o email da CTe? -> Yes",
            "SQL: SELECT /*PRG #2765*/", k + "ExportarDACTEParaPDF key=" + chave(410),
            "SQL: SELECT /*PRG #2766*/", k + "EnviarConhecimentoTomadorAnexos to=fretes@santarita.com.br",
            k + "EnviarConhecimentoTomadorAnexos to=financeiro@santarita.com.br", "SQL: SELECT /*PRG #2765*/",
            k + "ExportarDACTEParaPDF key=" + chave(411), "SQL: SELECT /*PRG #2766*/",
            "DIALOG confirmation \"Confirmação\": Deseja realmente Cancelar esta(s) CTe(s)? -> Yes",
            "FORM TF_eDocNFeCancelamento (modal)", k + "CancelarCTEvento key=" + chave(412) + " → 135",
            "SQL: UPDATE /*PRG #2675*/", "COMMIT", "SQL: BEGIN /*PRG #2678*/",
            k + "CancelarCTEvento key=" + chave(413) + " → error",
            "DIALOG error \"Erro\": Ocorreu um erro durante o cancelamento da CTe.", "ROLLBACK",
            "SQL: SELECT S.UTILIZA_WEB_SERVICE", "SQL: SELECT S.UTILIZA_WEB_SERVICE",
            "SQL: SELECT /*PRG #2781*/",
            "DIALOG error \"Erro\": A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para "
            "ambientes de produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme "
            "Norma "
            "Técnica 2023.001 -> OK",
            "FORM TF_eDoc_Nativo closed: Cancel", "called LibExit" });
    ASSERT_EQ(found.size(), 25) << run.out.toStdString();
    // 411's recipient is nobody: its e-mail asks for the addresses of no entity and sends nothing.
    EXPECT_TRUE(found[9].contains("ID_ENTIDADE=Float 0")) << found[9].toStdString();
    EXPECT_EQ(lines(run.out).filter("EnviarConhecimentoTomadorAnexos").size(), 2);
    EXPECT_TRUE(found[13].contains("JUSTIFICATIVA=String 'Frete lançado em duplicidade'"))
        << found[13].toStdString();
    // The endorsement follows on a fresh selection of both, the failed one too, with no status query.
    EXPECT_TRUE(found[19].contains("ID_CTE=Float 8303")) << found[19].toStdString();
    EXPECT_TRUE(found[20].contains("ID_CTE=Float 8304")) << found[20].toStdString();
    EXPECT_EQ(lines(run.out).filter("StatusDoServico").size(), 1);
    EXPECT_EQ(lines(run.out).filter("TF_Inutilizacao").size(), 0);
    EXPECT_FALSE(run.out.contains("m41l-s3nh4"));
    EXPECT_FALSE(run.out.contains("c3rt-s3nh4"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

} // namespace
