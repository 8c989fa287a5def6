/*
 * Checks NFS-e behaviour of the form against scripted database answers: when a printer line is
 * added to the note's text, what is logged for a recipient without an address, and what an
 * authorisation sends to the database. Each test opens the form with abreForm, calls its methods
 * directly and then reads the filled text, the progress box or the statements the scripted server
 * recorded.
 */
#include "edoc/native/tests/CenarioNativo.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;

class NFSeNativo : public ::testing::Test, public CenarioNativo {
protected:
    ui::ScriptedHost host;

    NFSeNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
};

// No printer choice of the manager here: only a flag other than 0 and 1 names the printer.
TEST_F(NFSeNativo, ThePrinterLineOnlyForAFlagOtherThanZeroAndOne)
{
    abreForm();
    const struct {
        std::optional<int> flag;
        bool linha;
    } casos[] = { { std::nullopt, false }, { 0, false }, { 1, false }, { 2, true }, { 9, true } };
    for (const auto& c : casos) {
        f->carregarPreferenciasUsuario();
        db::Query& p = f->Q_UsuarioPreferencias;
        if (c.flag) {
            // The printer is filled in for 0 and 1 as well, so an empty list there can only come
            // from the flag.
            p.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(*c.flag);
            p.FieldByName(QStringLiteral("IMPRESSORA"))->SetAsString(QStringLiteral("Expedição"));
        } else {
            // A closed query is the case without a flag; the call must then add no line, and a
            // failure reports it as -1.
            p.Close();
        }
        TNFe r;
        f->adicionarImpressoraTX2NFSe(r);
        EXPECT_EQ(r.NFe, c.linha ? QStringList { QStringLiteral("IMPRESSORA=Expedição") } : QStringList {})
            << (c.flag ? *c.flag : -1);
    }
}

// The addresses come with the company's mail settings: a company without them finds none.
TEST_F(NFSeNativo, TheEmailReadsTheAddressesWithTheCompanysMailSettings)
{
    abreForm();
    // The column is there but no row, so the send must end in the no-address line checked last.
    server.addResult("PRG #2959", { { "EMAIL", FieldType::String } }, {});
    f->enviarEmailNFSe(7002, QStringLiteral("Cliente 7002"), QStringLiteral("2002"), 8002);
    const auto q = server.statements("PRG #2959");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NE(q[0].line().indexOf(QLatin1String("CODIGO_EMPRESA=Float 1")), -1) << q[0].line().toStdString();
    EXPECT_NE(q[0].text.indexOf(QLatin1String("NORVA_NFE.PARAMETROS P")), -1);
    EXPECT_EQ(f->RichProgresso.Line(f->RichProgresso.LineCount() - 1),
        QStringLiteral("Não existe email cadastrado para destinatário: Cliente 7002, nota :2002"));
}

TEST_F(NFSeNativo, AuthorisationGoesThroughTheFormsOwnSetterAndNoStatusComesFirst)
{
    abreForm();
    EXPECT_FALSE(f->statusAntesOperacaoNFSe());
    TRetornoManager r;
    r.id_documento = 7001;
    r.situacao = QStringLiteral("A");
    r.protocolo = QStringLiteral("PROT7001");
    r.dataAutorizacao = QStringLiteral("20/12/2024 10:00:00");
    f->aplicarSituacaoNFSe(r);
    // One statement must carry both the protocol and the authorisation time of the return.
    const auto q = server.statements("PRG #2182");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NE(q[0].line().indexOf(QLatin1String("PROT7001")), -1) << q[0].line().toStdString();
    EXPECT_NE(q[0].line().indexOf(QLatin1String("20/12/2024 10:00:00")), -1);
}

} // namespace
