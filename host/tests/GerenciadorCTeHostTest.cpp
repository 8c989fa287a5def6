#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The CT-e tab over company 1's CT-e (typing, processing, authorised, authorised on paper): the
// e-mail refused for the two not yet authorised, sent to the takers of the two authorised ones after
// the inversion of the ticks, the export refused with nothing ticked, the CT-e service status.
TEST(GerenciadorCTeHost, TheTabTicksChecksMailsAndRefreshesTheCTeStatus)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/gerenciador-cte.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "called DBSync", "SQL: SELECT /*PRG #2601*/",
            "HTTP MANAGER: GET /ManagerAPIWeb/cte/modo?GETVENCIMENTOCERTIFICADO", "FORM TF_eDoc (modal)",
            "DIALOG warning \"Aviso\": Para a(s) cte(s) 300,301 selecionada(s) não é permitido envio de "
            "email!",
            "DIALOG confirmation \"Confirmação\": Deseja reenviar o email da CTe? -> Yes",
            "HTTP MANAGER: POST /ManagerAPIWeb/cte/email", "HTTP MANAGER: POST /ManagerAPIWeb/cte/email",
            "DIALOG warning \"Aviso\": Atenção! Selecione uma CTe para prosseguir!",
            "HTTP MANAGER: GET /ManagerAPIWeb/cte/status", "SQL: INSERT INTO NORVA.USUARIO_PREFERENCIAS",
            "FORM TF_eDoc closed: Cancel", "called LibExit" });
    ASSERT_EQ(found.size(), 13) << run.out.toStdString();
    EXPECT_TRUE(found[6].contains("EmailDestinatario%3Dfretes@santarita.com.br")) << found[6].toStdString();
    EXPECT_TRUE(found[7].contains("EmailDestinatario%3Dfinanceiro@santarita.com.br"))
        << found[7].toStdString();
    // The login is the first CT-e's emitter, and the password never shows.
    EXPECT_FALSE(run.out.contains("m4n&ger"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

} // namespace
