/*
 * Drives the e-document managers through the IManagerCallbacks interface, the way dialogs do, and
 * checks what they forward, store, log or refuse. A test first writes the company's parameters and
 * then calls CriaGerenciadorEdoc, since the letter stored there ("N" or "M") decides whether
 * F_eDoc_Nativo or F_eDoc holds the manager. Calls that reach the tax side end up in the log of
 * the fixture's fiscalServer, while log lines and cancellation data are read back through a cast
 * to TGerenciadorSubstituto.
 */
#include "edoc/support/ManagerCallbacks.h"

#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/tests/Fixture.h"
#include "platform/core/ModuleError.h"
#include "platform/fiscal/Autopilot.h"

#include <gtest/gtest.h>

namespace {

// A disablement dialog as the support's dialogs are written: it knows its manager only as
// IManagerCallbacks and reports what the manager answered in its log.
struct DialogoInutilizacao {
    IManagerCallbacks& gerenciador;

    // Takes the range as first, last, but InutilizarNFe wants fim before inicio before serie. All
    // of them are QString, so a swap would still compile; the test catches it by using 150 as
    // first and 152 as last.
    TRetornoManager inutiliza(const QString& serie, const QString& inicio, const QString& fim)
    {
        TRetornoManager retorno;
        gerenciador.InutilizarNFe(QStringLiteral("24"), QStringLiteral("12345678000195"), retorno,
            QStringLiteral("Falha na sequência de numeração"), fim, inicio, serie, QStringLiteral("55"));
        // The colour follows codigoRetorno, not situacao: 102 is logged in green and any other
        // code in red.
        gerenciador.exibirLog(retorno.codigoRetorno + QStringLiteral(" - ") + retorno.descricaoRetorno,
            retorno.codigoRetorno == u"102" ? ui::clGreen : ui::clRed);
        return retorno;
    }
};

// The in-process cancellation dialog hands its values back through the call-back.
struct DialogoCancelamento : ui::Component, IDialogoCancelamento {
    DialogoCancelamento()
        : ui::Component(
            nullptr, QStringLiteral("F_eDocNFeCancelamento"), QStringLiteral("TF_eDocNFeCancelamento"))
    {
    }
    TDadosCancelamento informacoesCancelamento() const override
    {
        // Distinct numbers let the test tell the copied fields apart: 1 must arrive in reprime's
        // field reimprime and 9 in sequencial_pedido_destino.
        return { QStringLiteral("Erro de digitação no pedido"), QStringLiteral("D"), 1, 7, 9, true };
    }
};

class ManagerCallbacks : public EdocFixture {
protected:
    fiscal::scripted::Autopilot autopilot { fiscalServer };
};

TEST_F(ManagerCallbacks, TheInProcessManagerDisablesTheRangeThroughItsNFeComponent)
{
    parametrosEmpresa(1, "N", "12345678000195");
    CriaGerenciadorEdoc(0, 1);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(F_eDoc_Nativo(), nullptr);
    DialogoInutilizacao dialogo { *F_eDoc_Nativo() };

    const TRetornoManager retorno
        = dialogo.inutiliza(QStringLiteral("1"), QStringLiteral("150"), QStringLiteral("152"));

    EXPECT_EQ(retorno.codigoRetorno, "102");
    EXPECT_FALSE(retorno.descricaoRetorno.isEmpty());
    // The log is filtered by operation so that other recorded calls do not disturb the count of
    // exactly one disablement.
    std::vector<fiscal::scripted::Call> inutilizacoes;
    for (const auto& c : fiscalServer.log()) {
        if (c.operation == u"InutilizarNF")
            inutilizacoes.push_back(c);
    }
    ASSERT_EQ(inutilizacoes.size(), 1u);
    const fiscal::scripted::Call& chamada = inutilizacoes.front();
    EXPECT_EQ(chamada.instance, "NFe#1");
    for (const auto& [campo, valor] : std::vector<std::pair<QString, QString>> { { "year", "24" },
             { "cnpj", "12345678000195" }, { "model", "55" }, { "series", "1" }, { "first", "150" },
             { "last", "152" }, { "justification", "Falha na sequência de numeração" } })
        EXPECT_EQ(chamada.field(campo), valor) << campo.toStdString();

    const auto* substituto = dynamic_cast<const TGerenciadorSubstituto*>(F_eDoc_Nativo());
    ASSERT_NE(substituto, nullptr);
    ASSERT_EQ(substituto->linhasLog().size(), 1u);
    EXPECT_TRUE(substituto->linhasLog()[0].texto.startsWith("102 - "));
    EXPECT_EQ(substituto->linhasLog()[0].cor, ui::clGreen);
    // The dialog never asks for bold. The green line comes out bold here, while the black one in
    // the next test does not.
    EXPECT_TRUE(substituto->linhasLog()[0].negrito);
}

TEST_F(ManagerCallbacks, TheStandInsKeepLogAndCancellationAndRefuseWhatTheyCannotDo)
{
    parametrosEmpresa(1, "M", "12345678000195");
    CriaGerenciadorEdoc(0, 1);
    IManagerCallbacks& servidor = *F_eDoc();
    std::vector<TGerenciadorSubstituto::LinhaLog> mostradas;
    // The handler captures a local vector by reference, so lines may be logged through it only
    // while that vector lives.
    dynamic_cast<TGerenciadorSubstituto&>(servidor).OnExibirLog
        = [&](const TGerenciadorSubstituto::LinhaLog& l) { mostradas.push_back(l); };

    servidor.exibirLog(QStringLiteral("Processando"), ui::clBlack);
    servidor.dadosCancelamento(
        QStringLiteral("Cliente desistiu da compra"), QStringLiteral("N"), 0, 3, 4, true);
    ASSERT_EQ(mostradas.size(), 1u);
    EXPECT_FALSE(mostradas[0].negrito);
    const TDadosCancelamento& guardados = dynamic_cast<TGerenciadorSubstituto&>(servidor).cancelamento();
    EXPECT_EQ(guardados.justificativa, "Cliente desistiu da compra");
    EXPECT_EQ(guardados.motivo, "N");
    EXPECT_EQ(guardados.id_recepcao_produto, 3);
    EXPECT_EQ(guardados.sequencial_pedido_destino, 4);
    EXPECT_TRUE(guardados.cancelamento_nota);

    // The server variant has no NF-e component of its own.
    TRetornoManager retorno;
    EXPECT_THROW(servidor.InutilizarNFe("24", "1", retorno, "x", "2", "1", "1", "55"), core::ModuleError);
    EXPECT_THROW(servidor.imprimeCartaFrete(true), core::ModuleError);
    EXPECT_THROW(servidor.Q_NFeSelecionada(), core::ModuleError);
    EXPECT_THROW(servidor.Q_NotaFiscal(), core::ModuleError);
    // The refused calls must stop before the tax server: an empty log shows that nothing was sent
    // ahead of the exception.
    EXPECT_TRUE(fiscalServer.log().empty());

    parametrosEmpresa(2, "N", "98765432000110");
    CriaGerenciadorEdoc(0, 2);
    IManagerCallbacks& nativo = *F_eDoc_Nativo();
    DialogoCancelamento dialogo;
    // A component that is no IDialogoCancelamento must leave the stored data alone. It goes first,
    // because after the real dialog the justification would already be filled and the check for
    // empty would prove nothing.
    ui::Component outro(nullptr, QStringLiteral("Outro"), QStringLiteral("TForm"));
    nativo.InformacoesDoCancelamento(&outro);
    EXPECT_TRUE(dynamic_cast<TGerenciadorSubstituto&>(nativo).cancelamento().justificativa.isEmpty());
    nativo.InformacoesDoCancelamento(&dialogo);
    const TDadosCancelamento& copiados = dynamic_cast<TGerenciadorSubstituto&>(nativo).cancelamento();
    EXPECT_EQ(copiados.justificativa, "Erro de digitação no pedido");
    EXPECT_EQ(copiados.reimprime, 1);
    EXPECT_EQ(copiados.sequencial_pedido_destino, 9);
}

} // namespace
