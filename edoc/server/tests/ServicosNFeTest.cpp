/*
 * Runs the e-document form's checks and services against scripted database replies, manager
 * replies and dialogs. The fixture hooks its failure report and then opens the form; a form test
 * then fills the notes or the scripted answers, announces the dialogs it expects, calls the form
 * and compares what was shown, sent or logged. Expectations have to be registered before the call,
 * because the dialogs are answered while it is still running. The state-code rule needs no form
 * and is called directly on the class.
 */
#include "edoc/dialogs/Observacao.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioEnvio.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using test::chave;
using test::Nota;

class ServicosNFe : public ::testing::Test, public test::CenarioEnvio {
protected:
    ui::ScriptedHost host;

    ServicosNFe()
    {
        // Set before abreForm(), so a failure reported while the form opens is caught too.
        // ADD_FAILURE marks the test as failed but lets it run on.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        abreForm();
    }
    // The body runs before host and the CenarioEnvio base are destroyed, so whatever freeOwned()
    // releases can still reach them.
    ~ServicosNFe() override { ui::application().freeOwned(); }
};

TEST(ServicosNFeRegras, StateCodesOfTheListAtOddPositions)
{
    const struct {
        const char* uf;
        bool valida;
    } casos[] = {
        { "SP", true },
        { "fn", true },
        { "RO", true },
        { "", true },
        { "PM", false },
        { "XX", false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(TF_eDoc::validarUF(QString::fromLatin1(c.uf)), c.valida) << c.uf;
}

TEST_F(ServicosNFe, ParalysedServiceReplies)
{
    // Both the code and the word, in either case, are needed: "108|Servico em operacao" is not a
    // stoppage. When 108 and 109 both appear, the line for 108 is the one logged.
    const struct {
        const char* retorno;
        bool paralisado;
        const char* linha;
    } casos[] = {
        { "108|Servico Paralisado Momentaneamente", true, "SEFAZ: Serviço paralizado Momentaneamente" },
        { "cStat=108 servico paralisado", true, "SEFAZ: Serviço paralizado Momentaneamente" },
        { "109|Servico PARALISADO sem previsao", true, "SEFAZ: Serviço paralizado sem Previsão" },
        { "108 109 paralisado", true, "SEFAZ: Serviço paralizado Momentaneamente" },
        { "108|Servico em operacao", false, nullptr },
        { "107|Servico em Operacao", false, nullptr },
    };
    for (const auto& c : casos) {
        // The log is compared whole below, so a line left from the previous case would break the
        // next one.
        f->RichProgresso.Clear();
        EXPECT_EQ(f->verificarServicoParalisado(QString::fromUtf8(c.retorno)), c.paralisado) << c.retorno;
        // A null linha means that nothing may be logged; an empty QString stands for that in the
        // comparison.
        EXPECT_EQ(f->logGerenciador().texto, c.linha ? QString::fromUtf8(c.linha) : QString()) << c.retorno;
    }
}

// Authorised notes pass; notes in typing or processing only when issued in contingency.
TEST_F(ServicosNFe, DocumentsOnlyOfAuthorisedOrContingencyNotes)
{
    const QString recusa
        = QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) %1 pois somente é "
                         "permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                         "Emitidas em Contingência! ");
    // The third value and the situation letter decide together: P passes with 5 and D with 4, but
    // P with 1 and G with 5 are refused. The message lists 2901 to 2903, the note numbers, and not
    // the ids 7901 to 7903. An empty selection has its own message.
    const struct {
        std::vector<Nota> notas;
        QString mensagem;
    } casos[] = {
        { { { 7901, chave(1), 1, 1, QStringLiteral("A") }, { 7902, chave(2), 5, 1, QStringLiteral("P") },
              { 7903, chave(3), 4, 1, QStringLiteral("D") } },
            {} },
        { { { 7901, chave(1), 1, 1, QStringLiteral("P") }, { 7902, chave(2), 1, 1, QStringLiteral("C") },
              { 7903, chave(3), 5, 1, QStringLiteral("G") } },
            recusa.arg(QStringLiteral("2901,2902,2903")) },
        { {}, QStringLiteral("Atenção! Selecione uma nota para prosseguir! ") },
    };
    for (const auto& c : casos) {
        notas = c.notas;
        // An empty message marks the case in which the selection must be accepted.
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(f->verificaSelecaoAutorizada(selecao()));
            continue;
        }
        host.expectMessage(c.mensagem, ui::mrOk, ui::mtWarning);
        EXPECT_THROW(f->verificaSelecaoAutorizada(selecao()), ui::Abort);
    }
    // Catches an announced dialog that never appeared, which the loop alone would not notice.
    EXPECT_TRUE(host.pending().isEmpty());
}

// The observations open for a note in typing or with a cancelled one, with the note's situation,
// and are refused for an authorised note alone.
TEST_F(ServicosNFe, ObservationsOfNotesInTypingOrCancelled)
{
    server.addResult("PRG #2196", { { "TIPO", FieldType::String }, { "OBSERVACOES", FieldType::String } },
        { { QStringLiteral("ns"), QStringLiteral("Entregar na doca 3") } });
    const struct {
        const char* situacao;
        bool abre;
    } casos[] = { { "D", true }, { "C", true }, { "A", false } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        notas = { { 8001, chave(1), 1, 1, QString::fromLatin1(c.situacao) } };
        if (!c.abre) {
            host.expectMessage(
                QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"),
                ui::mrOk, ui::mtWarning);
            EXPECT_THROW(f->observacoes(), ui::Abort);
            continue;
        }
        // Set only inside the callback, so it stays false if observacoes() returns without opening
        // the form.
        bool aberto = false;
        host.expectForm(QStringLiteral("TF_eDocObservacao"), [&](ui::Form& form) {
            // The cast to a reference throws std::bad_cast if another kind of form is opened under
            // this name.
            auto& d = dynamic_cast<TF_eDocObservacao&>(form);
            EXPECT_EQ(d.DBMemo1.Text(), QStringLiteral("Entregar na doca 3"));
            aberto = true;
            form.Close();
        });
        f->observacoes();
        EXPECT_TRUE(aberto);
        // D and C each run this query, so back() takes the statement of the current round; the
        // assertion keeps back() off an empty list.
        const auto consulta = server.statements("PRG #2196");
        ASSERT_FALSE(consulta.empty());
        EXPECT_EQ(consulta.back().params.at(0).value.toInt(), 8001);
    }
    EXPECT_TRUE(host.pending().isEmpty());
}

// The taxable-unit flag goes to the manager's own address; the retained ICMS-ST control is removed
// by the invoice's key and answers 0.
TEST_F(ServicosNFe, TaxableUnitFlagAndRetainedIcmsControl)
{
    int diferentes = 0;
    // The handler holds diferentes by reference, so changing the variable changes the next answer:
    // a count of 0 sends the flag as 0, a count of 2 sends it as 1.
    server.addHandler("PRG #2198", [&diferentes](db::scripted::Call&) {
        return db::scripted::Answer::result(
            { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { diferentes } });
    });
    manager.responde("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=", "OK");
    f->configurarImpressaoUnidadeTributada();
    diferentes = 2;
    f->configurarImpressaoUnidadeTributada();
    std::vector<std::string> alvos;
    // rfind with position 0 is a starts-with test; requests to other addresses are left out of the
    // comparison.
    for (const auto& p : manager.pedidos())
        if (p.alvo.rfind("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=", 0) == 0)
            alvos.push_back(p.alvo);
    EXPECT_EQ(alvos,
        (std::vector<std::string> { "/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=0",
            "/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=1" }));

    // No row affected is an ordinary outcome here: the call returns 0 and still has sent its one
    // statement.
    server.addAffected("PRG #2197", 0);
    EXPECT_EQ(f->excluirControleICMSSTRetido(61001), 0);
    ASSERT_EQ(server.statements("PRG #2197").size(), 1u);
    EXPECT_EQ(server.statements("PRG #2197")[0].params[0].value.toDouble(), 61001.0);
}

// "Inutiliza" opens the NF-e disablement on the NF-e tab, the NFS-e one on the NFS-e tab, and gives
// the buttons back.
TEST_F(ServicosNFe, DisablementOpensTheDialogOfTheActiveKind)
{
    // Collects NOTA_SERVICO from each run of the query below, which tells the two kinds of dialog
    // apart.
    std::vector<int> tipos;
    server.addResult("PKG_NORVA.GET_EMPRESA", { { "EMPRESA", FieldType::Float } }, { { 1.0 } });
    server.addResult("SQ_INUTILIZACAO_NFE.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 77.0 } });
    server.addResult("FROM NORVA_MAT.INUTILIZACAO_NFE I WHERE I.ID_INUTILIZACAO_NFE",
        { { "NUMERO_INICIAL", FieldType::Float }, { "NUMERO_FINAL", FieldType::Float },
            { "MOTIVO", FieldType::String }, { "SERIE", FieldType::String },
            { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO", FieldType::String },
            { "USUARIO_CRIACAO", FieldType::String }, { "ID_INUTILIZACAO_NFE", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float }, { "INDICADOR_OPERACAO", FieldType::Float } },
        {});
    // The pattern is a regular expression, hence the escaped parentheses around the DECODE
    // arguments.
    server.addHandler(
        "DECODE\\(:NOTA_SERVICO, 0, P.MENSAGEIRO, 'M'\\) MENSAGEIRO", [&tipos](db::scripted::Call& c) {
            tipos.push_back(c.value(QStringLiteral("NOTA_SERVICO")).toInt());
            return db::scripted::Answer::result({ { "SERIE", FieldType::String } }, {});
        });
    host.expectForm(QStringLiteral("TF_Inutilizacao_eDoc"), ui::mrCancel);
    ui::person::click(f->btnInutiliza);
    f->TabSheetNFe.SetTabVisible(false);
    f->TabSheetNFSe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetNFSe);
    host.expectForm(QStringLiteral("TF_Inutilizacao_eDoc"), ui::mrCancel);
    ui::person::click(f->btnInutiliza);
    // One query for each click, in click order: 0 from the NF-e tab, 1 from the NFS-e tab.
    EXPECT_EQ(tipos, (std::vector<int> { 0, 1 }));
    EXPECT_TRUE(f->btnInutiliza.Enabled());
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
