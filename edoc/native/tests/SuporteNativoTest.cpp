// The in-process form's NF-e tab support: the EPEC control and its tick, FS-DA's permission and
// mark, the settlement invoice's cancellation guards, the trip-monitoring hand-off.

#include <functional>
#include <stdexcept>

#include "edoc/native/tests/CenarioNativo.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;

const QString kAvisoIntervalo = QStringLiteral("Intervalo para o Controle de Contingência EPEC não "
                                               "configurado nos Parametros da NFe. Por favor Verique!");

// The trip hand-off of each load answered by the test instead of the monitoring form.
class FormMonitorado : public FormNativo {
public:
    // Must be set before the first hand-off: calling an empty std::function throws
    // std::bad_function_call.
    std::function<TEnvioMonitoramento(int, double)> envio;
    TEnvioMonitoramento enviarRomaneioMonitoramento(int empresa, double romaneio) override
    {
        // Whatever envio throws passes straight through to the caller, which is how a test plays a
        // service that fails rather than one that refuses.
        return envio(empresa, romaneio);
    }
};

// Base of the NF-e tab tests: it answers the two counting queries before a test opens the form.
// Other statements that matter to one test are registered in that test.
class SuporteNativo : public ::testing::Test, public CenarioNativo {
protected:
    // Read afresh on each run of the query below, so a test can change the count between two ticks
    // without registering a new answer.
    int pendentesEpec = 0;
    SuporteNativo()
    {
        server.addHandler("FORMA_EMISSAO = 4", [this](db::scripted::Call&) {
            return Answer::result(
                { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { pendentesEpec } });
        });
        server.addResult("PRG #2117", { { "QTD", FieldType::Integer } }, { { 0 } });
    }

    // Gives -1 when the list has no such item. The match is on the whole text, so "FS-DA" is not
    // found once the item reads "FS-DA (Desabilitado)".
    int indiceModo(const QString& modo) const { return static_cast<int>(f->comboModo.Items().indexOf(modo)); }
};

// Each case sets the two parameters, makes the form read them again, and then checks the timer
// against a known starting state.
TEST_F(SuporteNativo, EpecControlFollowsTheParametersAndRefusesAZeroInterval)
{
    abreForm();
    struct Caso {
        int ativa;
        int intervalo;
        bool habilitar;
        bool ligado;
        // Expected timer interval in milliseconds; -1 means the interval is not checked for that
        // case.
        int ms;
        bool aborta;
    };
    // The parameter is in minutes: 15 * 60 * 1000 = 900000 ms. A zero interval is refused only
    // when the control is active, so 0/0 merely switches the timer off while 1/0 warns and aborts.
    // In the fourth case the caller asks for it to be off: the interval is still set, but the
    // timer does not run.
    const Caso casos[] = {
        { 1, 15, true, true, 900000, false },
        { 0, 15, true, false, -1, false },
        { 0, 0, true, false, -1, false },
        { 1, 15, false, false, 900000, false },
        { 1, 0, true, false, -1, true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ativa << "/" << c.intervalo << "/" << c.habilitar);
        ativaEpec = c.ativa;
        intervaloEpec = c.intervalo;
        // The new values reach the form only through this reread, so it has to come after both
        // assignments and before the call under test.
        f->reabreParametros();
        // The timer starts enabled with an interval none of the cases expects. A disabled timer
        // afterwards, or one at 900000, can then only come from the call and not from the previous
        // case.
        f->TimerStandBy.SetInterval(60000);
        f->TimerStandBy.SetEnabled(true);
        if (c.aborta) {
            host.expectMessage(kAvisoIntervalo, ui::mrOk, ui::mtWarning);
            EXPECT_THROW(f->HabilitarControleContingenciaEPEC(c.habilitar), ui::Abort);
        } else {
            f->HabilitarControleContingenciaEPEC(c.habilitar);
        }
        // Checked after the abort too: refusing a zero interval must also leave the timer stopped.
        EXPECT_EQ(f->TimerStandBy.Enabled(), c.ligado);
        if (c.ms > 0) {
            EXPECT_EQ(f->TimerStandBy.Interval(), c.ms);
        }
        // Verified inside the loop so that a warning that never came is reported under its own
        // case.
        host.verify();
    }
}

// The tick refreshes the alert only while Normal is the chosen mode.
TEST_F(SuporteNativo, EpecTickRefreshesTheAlertOnlyInNormalMode)
{
    ativaEpec = 1;
    intervaloEpec = 15;
    abreForm();
    f->reabreParametros();
    pendentesEpec = 2;
    f->comboModo.SetItemIndex(indiceModo(QStringLiteral("Normal")));
    // The handler is called directly, so the test does not wait out the 15 minutes.
    f->TimerStandBy.OnTimer(&f->TimerStandBy);
    EXPECT_EQ(f->lblTextoDocumentosPendentes.Caption(),
        QStringLiteral("Documentos em Contingência não Autorizados: 2 (Transmitir)"));
    EXPECT_TRUE(f->pnlAlerta.Visible());

    // The count goes from 2 to 5 before the second tick. The caption still saying 2 is what shows
    // that the tick did not refresh it.
    pendentesEpec = 5;
    // Without this check a missing item would give index -1, and the caption could stay unchanged
    // for a reason other than EPEC being chosen.
    ASSERT_GE(indiceModo(QStringLiteral("EPEC")), 0);
    f->comboModo.SetItemIndex(indiceModo(QStringLiteral("EPEC")));
    f->TimerStandBy.OnTimer(&f->TimerStandBy);
    EXPECT_EQ(f->lblTextoDocumentosPendentes.Caption(),
        QStringLiteral("Documentos em Contingência não Autorizados: 2 (Transmitir)"));
}

// A company without sales parameters has not permitted FS-DA: its item (of the CT-e list) is marked once, and
// marking the chosen item drops the kept index.
TEST_F(SuporteNativo, FsdaWithoutParametersIsMarkedOnce)
{
    // Null stands for the company without a parameters row value; it must give the same refusal as
    // an explicit 0, and only 1 permits.
    permiteFSDA = QVariant();
    abreForm();
    EXPECT_FALSE(f->verificaPermiteContingenciaFSDA(1));
    permiteFSDA = 0;
    EXPECT_FALSE(f->verificaPermiteContingenciaFSDA(1));
    permiteFSDA = 1;
    EXPECT_TRUE(f->verificaPermiteContingenciaFSDA(1));

    permiteFSDA = QVariant();
    // The list is loaded with the permission on so that the item starts with its plain text, which
    // the search for "FS-DA" below needs.
    f->vPermiteContigenciaFSDA = true;
    f->carregarModosCTe();
    const int fsda = indiceModo(QStringLiteral("FS-DA"));
    ASSERT_GE(fsda, 0);
    f->comboModo.SetItemIndex(fsda);
    // A kept index of 0 is put in Tag so that the -1 expected at the end is seen to come from the
    // marking.
    f->comboModo.SetTag(0);
    // The parameter is null again, so this turns the flag from true to false before the item is
    // marked.
    f->vPermiteContigenciaFSDA = f->permiteContingenciaFSDA(1);
    f->desabilitarItemCombo(&f->comboModo, 1, true);
    // The repeated call must not add the suffix a second time; the exact text compared below would
    // show it.
    f->desabilitarItemCombo(&f->comboModo, 1, true);
    EXPECT_FALSE(f->vPermiteContigenciaFSDA);
    EXPECT_EQ(f->comboModo.Items().at(fsda), QStringLiteral("FS-DA (Desabilitado)"));
    EXPECT_EQ(f->comboModo.ItemObject(fsda), 1);
    EXPECT_EQ(f->comboModo.Tag(), -1);
}

// Choosing the marked item goes back to the item kept in Tag, or to Normal when none is kept.
TEST_F(SuporteNativo, ChoosingTheMarkedItemGoesBackToTheKeptOne)
{
    permiteFSDA = 0;
    abreForm();
    f->vPermiteContigenciaFSDA = false;
    f->carregarModosCTe();
    const int fsda = static_cast<int>(f->comboModo.Items().indexOf(QStringLiteral("FS-DA (Desabilitado)")));
    ASSERT_GE(fsda, 0);
    // Another item to go back to: the one after FS-DA, or the first when FS-DA is last. In a list
    // holding FS-DA alone both indexes would be 0, which the next assertion rules out.
    const int outro = fsda + 1 < f->comboModo.Items().size() ? fsda + 1 : 0;
    ASSERT_NE(outro, fsda);
    struct Caso {
        int guardado;
        int esperado;
    };
    // With an index kept, that same index is expected back. With -1 nothing is kept and the choice
    // falls to index 0.
    for (const Caso& c : { Caso { outro, outro }, Caso { -1, 0 } }) {
        SCOPED_TRACE(c.guardado);
        f->comboModo.SetItemIndex(c.guardado < 0 ? 0 : c.guardado);
        f->comboModo.SetTag(c.guardado);
        host.expectMessage(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."),
            ui::mrOk, ui::mtWarning);
        f->comboModo.Pick(fsda);
        host.verify();
        EXPECT_EQ(f->comboModo.ItemIndex(), c.esperado);
        // Tag follows the restored choice, so in the second case it moves from -1 to 0 and a later
        // return has an item to go to.
        EXPECT_EQ(f->comboModo.Tag(), c.esperado);
    }
}

// A settlement NF-e of a cattle order: the guides' parameter null reads no guides; guides present
// and a closed apuração set both flags for the open form, its cancellation refused, and both clear.
TEST_F(SuporteNativo, SettlementInvoiceGuardsRefuseTheCancellation)
{
    origem = QStringLiteral("FE");
    notas = { { 7101, chave(31), QStringLiteral("A") } };
    // The handlers below hold these three by reference: changing one changes the next answer, and
    // they must outlive every call that reaches those handlers.
    QVariant informar;
    int guias = 1;
    int lotesFechados = 0;
    server.addResult("PRG #2191", { { "ID_ORDEM_COMPRA_GADO", FieldType::Float } }, { { 88.0 } });
    server.addHandler("PRG #2189", [&](db::scripted::Call&) {
        return Answer::result(
            { { "INFORMAR", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { informar } });
    });
    server.addHandler("PRG #2190", [&](db::scripted::Call&) {
        return Answer::result(
            { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { guias } });
    });
    server.addHandler("SIGSIF.FECHAMENTO_DATA IS NOT NULL", [&](db::scripted::Call& c) {
        // Checks that the count is asked for the order which PRG #2191 gives for the invoice, not
        // for the invoice's own id.
        EXPECT_EQ(c.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")).toInt(), 88);
        return Answer::result(
            { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { lotesFechados } });
    });
    abreForm();

    // The parameter is still null here although one guide exists, so false shows that the
    // parameter is consulted first.
    EXPECT_FALSE(f->verificarGuiaRecolhimento(88, 1));
    EXPECT_TRUE(server.statements("PRG #2190").empty()) << "no guide read without the parameter";
    EXPECT_FALSE(f->verificaApuracaoAbateFechada(88));
    // The query gives a count: 0 means the apuração is open, and anything above it, here 2,
    // closed.
    lotesFechados = 2;
    EXPECT_TRUE(f->verificaApuracaoAbateFechada(88));

    informar = 1;
    // Registered before gerenciarNFe because the callback runs while that call has the form open.
    // The flags can be seen set only in here, since both are cleared by the time the call returns.
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [&](ui::Form&) {
        EXPECT_TRUE(f->V_ExistGuiaRecolhimento);
        EXPECT_TRUE(f->V_ValidaSigSifApuracaoFechamentoAbate);
        // The slaughter guard is taken away, both the count and the flag, so that the refusal
        // expected next can come only from the guides.
        lotesFechados = 0;
        f->V_ValidaSigSifApuracaoFechamentoAbate = false;
        host.expectMessage(QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto "
                                          "selecionada(s) possui(em) Guia(s) de Recolhimento de ICMS "
                                          "vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS "
                                          "Antes de prosseguir com o cancelamento."),
            ui::mrOk, ui::mtWarning);
        f->btnCancela.Click();
        // Ends the showing of the form so that gerenciarNFe can return.
        f->Close();
    });
    f->gerenciarNFe(5101);
    host.verify();
    EXPECT_FALSE(f->V_ExistGuiaRecolhimento);
    EXPECT_FALSE(f->V_ValidaSigSifApuracaoFechamentoAbate);
    // The refusal has to stop the cancellation before any event is sent to the service.
    EXPECT_TRUE(operacoes("EnviarEvento").isEmpty());
}

// Loads under key 14: a pending invoice and a status other than "P" or 0 are passed over, a word
// is that load's red line, a failure is logged with its key and the next load still follows.
TEST_F(SuporteNativo, TripHandOffLogsEachLoadAndCarriesOn)
{
    // Six loads, one per outcome: 301 will throw, 302 has a pending invoice, 303 has an unknown
    // status, 304 has a valid status that is not to be sent, 305 will be refused and 306 goes
    // through.
    server.addResult("FROM NORVA_VEN.ROMANEIO R, NORVA_VEN.PARAMETROS PV",
        { { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
            { "POSSUI_ROMANEIO_TRANSBORDO", FieldType::Integer },
            { "POSSUI_NOTA_PENDENTES", FieldType::Integer }, { "POSSUI_NOTA_APROVADAS", FieldType::Integer },
            { "STATUS_MONITORAMENTO", FieldType::String } },
        { { 1, 301.0, 0, 0, 2, QStringLiteral("P") }, { 1, 302.0, 0, 1, 1, QStringLiteral("P") },
            { 1, 303.0, 0, 0, 1, QStringLiteral("X") }, { 1, 304.0, 0, 0, 1, QStringLiteral("2") },
            { 1, 305.0, 0, 0, 1, QStringLiteral("0") }, { 1, 306.0, 0, 0, 1, QStringLiteral("P") } });
    abreForm();
    auto* form = new FormMonitorado();
    std::vector<double> enviados;
    form->envio = [&](int empresa, double romaneio) -> TF_eDoc_Nativo::TEnvioMonitoramento {
        EXPECT_EQ(empresa, 1);
        enviados.push_back(romaneio);
        // An exception stands for a failed call, whereas the false returned for 305 stands for an
        // answered refusal. The form words the two differently: "Falha ao enviar" with the load's
        // number, against a plain "Erro:".
        if (romaneio == 301.0)
            throw std::runtime_error("sem resposta");
        if (romaneio == 305.0)
            return { false, QStringLiteral("Veículo não cadastrado") };
        return { true, QStringLiteral("Viagem 9001 registrada") };
    };
    // This form was made here and not by abreForm, so its invoice query is opened by hand before
    // the hand-off.
    form->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(5101);
    form->Q_NFe.Open();
    f = form;
    f->enviarMonitoramentoViagem();

    // 303 is missing because its status is rejected before the hand-off, while 302 and 304 are
    // skipped without a line in the log.
    EXPECT_EQ(enviados, (std::vector<double> { 301.0, 305.0, 306.0 }));
    EXPECT_EQ(linhas(ui::clBlack), QStringList { "Iniciando Integração" });
    // The red lines come in load order, 301, 303, 305, which shows that neither kind of failure
    // stops the loop.
    EXPECT_EQ(linhas(ui::clRed),
        (QStringList {
            "Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 301. Erro: sem resposta",
            "Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 303. Erro: 'X' não é um "
            "status de "
            "monitoramento válido",
            "Erro: Veículo não cadastrado" }));
    EXPECT_EQ(
        linhas(ui::clGreen), (QStringList { "Envio da Integração Concluída!", "Viagem 9001 registrada" }));
}

// After the NF-e tab's send, only for a company monitored through Trafegus: the loads of the sent
// notes go under key 14 in one transaction, are handed off, and the key is emptied again.
TEST_F(SuporteNativo, TheSendPutsItsLoadsUnderKey14ForTrafegusOnly)
{
    // Both are captured by reference, so each case below changes what the company's parameters
    // answer.
    int utiliza = 1;
    QString layout;
    server.addHandler("PRG #2752", [&](db::scripted::Call& c) {
        EXPECT_EQ(c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble(), 1.0);
        return Answer::result(
            { { "UTILIZA", FieldType::Integer }, { "LAYOUT_INTEGRACAO", FieldType::String } },
            std::vector<std::vector<QVariant>> { { utiliza, layout } });
    });
    server.addAffected("PRG #2753", 2);
    server.addResult("FROM NORVA_VEN.ROMANEIO R, NORVA_VEN.PARAMETROS PV",
        { { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
            { "POSSUI_ROMANEIO_TRANSBORDO", FieldType::Integer },
            { "POSSUI_NOTA_PENDENTES", FieldType::Integer }, { "POSSUI_NOTA_APROVADAS", FieldType::Integer },
            { "STATUS_MONITORAMENTO", FieldType::String } },
        { { 1, 401.0, 0, 0, 1, QStringLiteral("P") } });
    abreForm();
    auto* form = new FormMonitorado();
    std::vector<double> enviados;
    form->envio = [&](int, double romaneio) -> TF_eDoc_Nativo::TEnvioMonitoramento {
        enviados.push_back(romaneio);
        return { true, QStringLiteral("Viagem 9101 registrada") };
    };
    form->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(5101);
    form->Q_NFe.Open();
    f = form;

    struct Caso {
        int utiliza;
        const char* layout;
        bool entrega;
    };
    // The first case is monitored but under another layout, the second has layout "T" with
    // monitoring off. Only the two together lead to a hand-off.
    for (const Caso& c : { Caso { 1, "A", false }, Caso { 0, "T", false }, Caso { 1, "T", true } }) {
        SCOPED_TRACE(c.layout);
        utiliza = c.utiliza;
        layout = QString::fromLatin1(c.layout);
        enviados.clear();
        // Drops the statements of opening the form and of the previous case, so that the checks
        // below see this call alone.
        server.clearLog();
        f->integrarMonitoramentoViagemEnvio();
        if (!c.entrega) {
            EXPECT_TRUE(enviados.empty());
            // Without a hand-off, key 14 is not even cleared.
            EXPECT_TRUE(server.statements("CLAUSULA_IN").empty());
            continue;
        }
        EXPECT_EQ(enviados, std::vector<double> { 401.0 });
        // Reduces the server's log to the steps whose order matters; entries that match no branch
        // are left out, so other statements may run in between.
        QStringList passos;
        for (const auto& e : server.log()) {
            if (e.kind == db::scripted::LogEntry::Kind::StartTransaction)
                passos << QStringLiteral("START");
            else if (e.kind == db::scripted::LogEntry::Kind::Commit)
                passos << QStringLiteral("COMMIT");
            else if (e.text.startsWith(u"DELETE NORVA.CLAUSULA_IN"))
                passos << QStringLiteral("DELETE %1").arg(e.params.at(0).value.toInt());
            else if (e.text.contains(u"PRG #2753"))
                passos << QStringLiteral("INSERT");
            else if (e.text.contains(u"NORVA_VEN.ROMANEIO R"))
                passos << QStringLiteral("LOADS");
        }
        // The first DELETE clears what an earlier run may have left under the key, in the same
        // transaction as the INSERT. The loads are read only after the COMMIT, and the key is
        // emptied last because that read depends on it.
        EXPECT_EQ(passos, (QStringList { "START", "DELETE 14", "INSERT", "COMMIT", "LOADS", "DELETE 14" }));
        EXPECT_EQ(linhas(ui::clGreen),
            (QStringList { "Envio da Integração Concluída!", "Viagem 9101 registrada" }));
    }
}

// The installed road reaches the monitoring form itself: its show and send handlers run for the
// load, and its refusal comes back as the load's red line.
TEST_F(SuporteNativo, TheInstalledRoadHandsTheLoadToTheMonitoringForm)
{
    // The road is held by the class and not by a form, so the test starts from an empty one;
    // whatever the form uses below was put there by the installer.
    core::ScopedValue<TF_eDoc_Nativo::EnvioMonitoramentoViagem> estrada {
        TF_eDoc_Nativo::envioMonitoramentoViagem(), TF_eDoc_Nativo::EnvioMonitoramentoViagem()
    };
    InstalaEnvioMonitoramentoViagem();
    server.addResult("FROM NORVA_VEN.ROMANEIO R, NORVA_VEN.PARAMETROS PV",
        { { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
            { "POSSUI_ROMANEIO_TRANSBORDO", FieldType::Integer },
            { "POSSUI_NOTA_PENDENTES", FieldType::Integer }, { "POSSUI_NOTA_APROVADAS", FieldType::Integer },
            { "STATUS_MONITORAMENTO", FieldType::String } },
        { { 1, 402.0, 0, 0, 1, QStringLiteral("P") } });
    // The company's Trafegus parameters without the API: the form refuses before any call.
    server.addResult("ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO",
        { { "LAYOUT_INTEGRACAO", FieldType::String }, { "ID_API_CARGA_PATHFIND", FieldType::Float },
            { "ID_API_CARGA_TRAFEGUS", FieldType::Float }, { "CODIGO_PGR_PADRAO", FieldType::Float },
            { "ID_API_RAVEX", FieldType::Float }, { "ID_EMPRESA_RAVEX", FieldType::Float },
            { "ID_EMBARCADOR_RAVEX", FieldType::Float }, { "ID_API_APISUL", FieldType::Float },
            { "CNPJ_EMBARCADOR_APISULLOG", FieldType::String } },
        { { QStringLiteral("T"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
            QVariant(), QVariant() } });
    server.addHandler("SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", [](db::scripted::Call& c) {
        // Checks that the load handed over is the one the monitoring form asks about; the answer
        // has the column but no rows.
        EXPECT_EQ(c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble(), 402.0);
        return Answer::result({ { "STATUS_MONITORAMENTO", FieldType::Integer } });
    });
    // The form stays the one abreForm made, not FormMonitorado, so the hand-off takes the
    // installed road instead of a test's answer.
    abreForm();
    f->enviarMonitoramentoViagem();
    EXPECT_FALSE(server.statements("ID_API_CARGA_TRAFEGUS").empty()) << "the form's show handler ran";
    // The "Erro:" prefix shows that the refusal came back as a result; an exception would have
    // been logged as "Falha ao enviar".
    EXPECT_EQ(linhas(ui::clRed),
        QStringList { "Erro: Atenção, API para comunicação com sistema de monitoramento não parametrizada. "
                      "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento" });
}

} // namespace
