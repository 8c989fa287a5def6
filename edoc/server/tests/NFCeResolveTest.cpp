/*
 * Checks how a coupon left in doubt is settled by consulting, resolving or resending it. A test
 * puts the stored situation in cupom and scripts what the manager says of the key, then calls the
 * form and compares the stored situation, the returned value and the posts to "resolve",
 * "descarta" and "envia". The situations are single letters, among them "P" for processing, "D"
 * for typing, "A" for authorised and "C" for cancelled. In the loops the coupon is reset first,
 * because the calls change it.
 */
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioNFCe.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using test::chaveNFCe;

class ResolveNFCe : public ::testing::Test, public test::CenarioNFCe {
protected:
    ui::ScriptedHost hostUi;
    ui::RichEdit* fita = nullptr;

    ResolveNFCe()
    {
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    // Frees what the application owns before the host and the scenario's databases are destroyed
    // as members and base.
    ~ResolveNFCe() override { ui::application().freeOwned(); }

    // The tape needs the form as its owner, so the form is opened first. In a loop each case thus
    // starts with an empty tape.
    void abre()
    {
        abreForm();
        fita = new ui::RichEdit(f, QStringLiteral("mmFita"));
    }
    // Compares the whole line, indent included, and reports nothing on a miss, so it can serve for
    // present and for absent lines.
    bool naFita(const QString& texto) const
    {
        for (int i = 0; i < fita->LineCount(); ++i)
            if (fita->Line(i) == texto)
                return true;
        return false;
    }
};

TEST_F(ResolveNFCe, ConsultShowsTheOutOfTimeAuthorisationAndStoresNothing)
{
    // With code 150 the tape does not repeat the manager's sentence: the form writes its own
    // wording for an authorisation out of time.
    consultaResponde(linhaConsulta(QStringLiteral("AUTORIZADA"), QStringLiteral("150"),
        QStringLiteral("Autorizado o uso da NF-e, autorizacao fora de prazo")));
    abre();
    pdv.clearLog();
    const TRetornoManager r = f->ConsultarNFCe(cupom.id, cupom.chave, fita, teNFCE);
    // The manager's word "AUTORIZADA" comes back as the letter used for stored situations.
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_TRUE(naFita(QStringLiteral("      Autorizado o uso da NFCe, Autorização Fora Do Prazo")));
    EXPECT_TRUE(pdv.statements("UPDATE").empty()) << "the consult's lines carry the coupon id 0";
    // The consult is the last request of the call, so the end of the list is the one to look at.
    const auto alvo = manager.alvos().back();
    EXPECT_NE(alvo.find("/ManagerAPIWeb/nfce/consulta?limite=1&Campos=nprotenvio,chave,cstat,xmotivo"),
        std::string::npos);
    EXPECT_NE(alvo.find("Visao=TfcNFCe&Filtro=chave=" + chaveNFCe().toStdString()), std::string::npos);
}

TEST_F(ResolveNFCe, ResolveOutcomes)
{
    struct Caso {
        const char* nome;
        std::string resolve; // the manager's answer to the resolve; empty: HTTP 504 (the last case)
        QString situacaoAntes;
        QString situacaoDepois;
        // Whether the key is discarded at the manager, seen as one more post to "descarta".
        bool descarta;
        bool standBy;
    };
    // The third and fourth cases carry the same exception class and differ in the text alone: the
    // contingency message keeps the key, another refusal discards it. The discard cannot be
    // decided by the class.
    const Caso casos[] = {
        { "resolved, still registered", "OK|Resolvida com êxito|", QStringLiteral("P"), QStringLiteral("D"),
            false, false },
        { "stand-by keeps the key", "EXCEPTION|EfcManNFCeStandByException|Manager em stand-by|",
            QStringLiteral("P"), QStringLiteral("D"), false, true },
        { "the manager's contingency keeps the key",
            "EXCEPTION|EfcManNFCeException|O ManagerEdoc está em modo de contingência|", QStringLiteral("P"),
            QStringLiteral("D"), false, false },
        { "manager refusal discards", "EXCEPTION|EfcManNFCeException|Chave inválida|", QStringLiteral("P"),
            QStringLiteral("D"), true, false },
        { "time-out keeps the coupon", std::string(), QStringLiteral("P"), QStringLiteral("P"), false,
            false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom = {};
        cupom.situacao = c.situacaoAntes;
        consultaResponde(linhaConsulta(QStringLiteral("REGISTRADA"), QString(), QString()));
        if (c.resolve.empty())
            manager.falha("/ManagerAPIWeb/nfce/resolve", 504);
        else
            manager.responde("/ManagerAPIWeb/nfce/resolve", c.resolve);
        pdv.clearLog();
        abre();
        // Posts of earlier cases are still listed, so the discard is measured as the difference
        // from here.
        const auto descartes = postados("/ManagerAPIWeb/nfce/descarta").size();
        const QString resposta = f->ResolverNFCe(cupom.id, cupom.chave, fita, teNFCE);
        EXPECT_EQ(postados("/ManagerAPIWeb/nfce/descarta").size() - descartes, c.descarta ? 1u : 0u);
        EXPECT_EQ(f->exceptionStandBy, c.standBy);
        if (c.resolve.rfind("OK", 0) == 0) {
            EXPECT_EQ(resposta, QStringLiteral("OK|Resolvida com exito|")) << "accents folded";
        }
        // Once the manager has answered, even with an exception, the coupon goes back to "D".
        // After a time-out the outcome is unknown and it has to stay at "P".
        EXPECT_EQ(cupom.situacao, c.situacaoDepois);
    }
}

TEST_F(ResolveNFCe, ARegisteredCouponIsResentTrueOnlyWhenNewlyAuthorised)
{
    for (const bool autoriza : { true, false }) {
        SCOPED_TRACE(autoriza);
        cupom = {};
        cupom.situacao = QStringLiteral("P");
        consultaResponde(linhaConsulta(QStringLiteral("REGISTRADA"), QString(), QString()));
        manager.responde("/ManagerAPIWeb/nfce/resolve", "OK|Resolvida|");
        // The consult answers "REGISTRADA" until the resolve has been posted and "AUTORIZADA"
        // after it, so the true result can come just from a consult made after the resolve.
        if (autoriza)
            manager.respondeDepois("/ManagerAPIWeb/nfce/resolve", "/ManagerAPIWeb/nfce/consulta",
                linhaConsulta(QStringLiteral("AUTORIZADA")));
        abre();
        EXPECT_EQ(
            f->ReenviarNFCe(cupom.id, fita, { 9, QStringLiteral("OFFLINE"), QStringLiteral("Sem rede") },
                QStringLiteral("ANA"), teNFCE, 1),
            autoriza);
        // Without a new authorisation the coupon returns to typing and the call gives false.
        EXPECT_EQ(cupom.situacao, autoriza ? QStringLiteral("A") : QStringLiteral("D"));
        EXPECT_TRUE(postados("/ManagerAPIWeb/nfce/envia").empty()) << "a resolve sends nothing again";
    }
}

TEST_F(ResolveNFCe, AnAuthorisedCouponIsNotResolvedNorTouched)
{
    cupom.situacao = QStringLiteral("A");
    consultaResponde(linhaConsulta(QStringLiteral("AUTORIZADA")));
    abre();
    pdv.clearLog();
    // The refusal is a line on the tape, not a message box or an exception, so no message is
    // expected from the host.
    f->ResolverNFCe(cupom.id, cupom.chave, fita, teNFCE);
    EXPECT_TRUE(
        naFita(QStringLiteral("   Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                              "Recebido podem ser resolvidos!")));
    EXPECT_TRUE(postados("/ManagerAPIWeb/nfce/resolve").empty());
    EXPECT_TRUE(postados("/ManagerAPIWeb/nfce/descarta").empty());
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));
}

TEST_F(ResolveNFCe, ResendByTheManagersSituation)
{
    struct Caso {
        const char* nome;
        std::string consulta;
        QString guardada;
        // The coupon's ignored marker, stored beside its situation; it decides between the last
        // two cases.
        QString marcador;
        bool resposta;
        QString depois;
        // Whether a new batch is posted to the manager.
        bool envia;
    };
    // What the authority says wins over the stored letter, except that an authorisation leaves a
    // coupon cancelled here at "C". The line made of bars alone stands for a key the manager does
    // not know: a coupon in processing is then sent again, and an ignored one goes from "I" to "B"
    // when its marker is "N".
    const Caso casos[] = {
        { "authorised at the authority, processing here", linhaConsulta(QStringLiteral("AUTORIZADA")),
            QStringLiteral("P"), QString(), true, QStringLiteral("A"), false },
        { "authorised at the authority, cancelled here: left as it is",
            linhaConsulta(QStringLiteral("AUTORIZADA")), QStringLiteral("C"), QString(), true,
            QStringLiteral("C"), false },
        { "cancelled at the authority", linhaConsulta(QStringLiteral("CANCELADA"), QStringLiteral("101")),
            QStringLiteral("A"), QString(), false, QStringLiteral("C"), false },
        { "unknown key, processing here: back to typing and sent", std::string("||||||||||||"),
            QStringLiteral("P"), QString(), false, QStringLiteral("D"), true },
        { "unknown key, ignored coupon", std::string("||||||||||||"), QStringLiteral("I"),
            QStringLiteral("N"), false, QStringLiteral("B"), false },
        { "unknown key, ignored situation without the marker", std::string("||||||||||||"),
            QStringLiteral("I"), QStringLiteral("S"), false, QStringLiteral("I"), false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom = {};
        cupom.situacao = c.guardada;
        cupom.ignorado = c.marcador;
        consultaResponde(c.consulta);
        abre();
        const auto envios = postados("/ManagerAPIWeb/nfce/envia").size();
        // This holds for the last case alone: "I" without the marker "N" is treated as a normal
        // send and refused, as it is not in typing.
        if (c.guardada == u"I" && c.marcador != u"N")
            hostUi.expectMessage(
                QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o "
                               "botão resolver caso tenha NFCe em Processamento."),
                ui::mrOk);
        // In the fourth case the batch is posted and the result is still false, as the consult
        // goes on answering with the empty line.
        EXPECT_EQ(f->ReenviarNFCe(cupom.id, fita, { 1, QStringLiteral("Normal"), QString() },
                      QStringLiteral("ANA"), teNFCE, 0),
            c.resposta);
        EXPECT_EQ(cupom.situacao, c.depois);
        EXPECT_EQ(postados("/ManagerAPIWeb/nfce/envia").size() - envios, c.envia ? 1u : 0u);
        if (c.depois == u"C" && c.guardada != u"C") {
            // The cancelled coupon and its receipts are committed together.
            QStringList eventos;
            for (const auto& e : pdv.log())
                if (e.kind != db::scripted::LogEntry::Kind::Statement
                    || e.text.contains(QLatin1String("#2615")))
                    eventos << e.line().left(24);
            // The last three entries are compared, so transactions that ran earlier in the call do
            // not matter.
            EXPECT_EQ(eventos.mid(eventos.size() - 3),
                QStringList({ QStringLiteral("START TRANSACTION"), QStringLiteral("SQL: BEGIN /*PRG #2615*/"),
                    QStringLiteral("COMMIT") }));
        }
    }
    // No key: nothing is asked.
    cupom = {};
    cupom.chave.clear();
    abre();
    // Counted after the form has opened, so requests made while opening do not enter.
    const auto antes = manager.pedidos().size();
    EXPECT_FALSE(
        f->ReenviarNFCe(cupom.id, fita, { 1, QStringLiteral("Normal"), QString() }, QString(), teNFCE, 0));
    EXPECT_EQ(manager.pedidos().size(), antes);
}

TEST_F(ResolveNFCe, LateEmissionOrStandByClearsTheOfflineResolveFlag)
{
    abre();
    f->TratarRejeicaoManagerNFCe(QStringLiteral("Rejeição: Data-Hora de Emissao atrasada"), cupom.id);
    EXPECT_EQ(cupom.resolverOffline, 0);
    // Set to 1 by hand, so that the harmless text in the next call can be seen to leave it alone.
    cupom.resolverOffline = 1;
    f->TratarRejeicaoManagerNFCe(QStringLiteral("Lote processado"), cupom.id);
    EXPECT_EQ(cupom.resolverOffline, 1);
    // Written in lower case on purpose: the exception's name has to be found whatever its case.
    f->TratarRejeicaoManagerNFCe(QStringLiteral("efcmannfcestandbyexception"), cupom.id);
    EXPECT_EQ(cupom.resolverOffline, 0);
}

} // namespace
