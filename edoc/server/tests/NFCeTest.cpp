/*
 * Covers the way of a coupon from the settings to the end of a send: the manager's address, the
 * log on the tape and in the database, the checks before sending, the batch text and the situation
 * stored afterwards. The form runs against a scripted manager and database; cupom holds the stored
 * row, and the tape holds what the operator reads. A send passes its checks, posts the batch,
 * consults the key and stores the outcome, so a test scripts the consult before calling it. The
 * conversion of the tape to and from RTF is also tested alone.
 */
#include <QUrl>

#include "edoc/server/FitaRtf.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioNFCe.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Encoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using test::chaveNFCe;

class NFCe : public ::testing::Test, public test::CenarioNFCe {
protected:
    ui::ScriptedHost hostUi;
    ui::RichEdit* fita = nullptr;

    NFCe()
    {
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    // Runs before the members and the scenario base go, so the form is freed while the host and
    // the databases it uses still exist.
    ~NFCe() override { ui::application().freeOwned(); }

    // Connection type and origin are passed on to the form. The origin decides where log lines are
    // stored, which is why the log test gives it explicitly. The tape comes second because the
    // form owns it.
    void abre(TTipoConexao tipo = tcDBE, TOrigemEnvio_Log origem = oePDV)
    {
        abreForm(tipo, origem);
        fita = new ui::RichEdit(f, QStringLiteral("mmFita"));
    }

    QStringList linhasFita() const
    {
        QStringList r;
        for (int i = 0; i < fita->LineCount(); ++i)
            r << fita->Line(i);
        return r;
    }
    // Text, colour and weight must all fit on one line; a line with the right text but not in bold
    // counts as missing.
    bool temLinha(const QString& texto, ui::TColor cor) const
    {
        for (int i = 0; i < fita->LineCount(); ++i)
            if (fita->Line(i) == texto && fita->LineColor(i) == cor && fita->LineBold(i))
                return true;
        return false;
    }
    // The batch text of the last send, decoded from its form field.
    QStringList ultimoLote() const
    {
        // Looks at the NFC-e path alone and gives an empty list when nothing was posted there, so
        // a caller has to check the size before it indexes.
        const auto corpos = postados("/ManagerAPIWeb/nfce/envia");
        if (corpos.empty())
            return {};
        QString corpo = QString::fromStdString(corpos.back());
        // Drops the eight characters of the field's name and then undoes the percent encoding;
        // fromPercentEncoding leaves a "+" as it is.
        corpo.remove(0, QStringLiteral("arquivo=").size());
        return QUrl::fromPercentEncoding(corpo.toUtf8()).split(QStringLiteral("\r\n"));
    }
    // The default motive is not blank, so a contingency mode passes the check for a motive unless
    // a test gives an empty one.
    static TFormaEmissao modo(int codigo, const QString& palavra = QStringLiteral("Normal"),
        const QString& motivo = QStringLiteral("Sem internet na loja"))
    {
        // The cast is needed: within braces an int would not convert to the 16-bit code by itself.
        return { static_cast<std::int16_t>(codigo), palavra, motivo };
    }
};

TEST_F(NFCe, SettingsBuildTheAddressOnThePointOfSaleConnection)
{
    abre();
    EXPECT_EQ(f->manager.ServerURL(), QStringLiteral("http://127.0.0.1:") + QString::number(manager.porta()));
    EXPECT_EQ(f->delimitador, QStringLiteral("|"));
    EXPECT_EQ(pdv.statements("PRG #2601").size(), 1u)
        << "the settings are read on the point-of-sale connection";
    EXPECT_TRUE(modulo.statements("PRG #2601").empty());
    // The login line meant for display must not contain the password.
    EXPECT_FALSE(f->manager.linhaLoginMascarada().contains(QLatin1String("s3nh@")));

    // No row: the address stays, nothing is raised.
    const QString antes = f->manager.ServerURL();
    // The host is emptied together with the missing row, so an address that stays the same shows
    // that the host was not looked at.
    temParametros = false;
    host = QString();
    f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
    EXPECT_EQ(f->manager.ServerURL(), antes);

    // A row with a blank host is refused with its message.
    temParametros = true;
    // Blanks instead of an empty text: a host made of blanks has to count as not configured.
    host = QStringLiteral("  ");
    try {
        f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
        ADD_FAILURE() << "a blank host must be refused";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Atenção! Host não configurado!"));
    }
}

TEST_F(NFCe, LogIsStoredForThePointOfSaleAndMergedOnlyOnGravarForTheManager)
{
    abre(tcDBE, oePDV);
    // The line is shown at once, but the stored copy lags one call behind: it is empty after
    // "Primeira" and holds "Primeira" after "Segunda".
    f->RegistrarLogNFCe(QStringLiteral("Primeira"), fita, cupom.id, ui::clRed, true);
    // The stored copy is the panel as it stood before the line.
    EXPECT_TRUE(fita::leRtf(cupom.log).empty());
    f->RegistrarLogNFCe(QStringLiteral("Segunda"), fita, cupom.id);
    const std::vector<fita::Linha> esperado { { QStringLiteral("   Primeira"), ui::clRed, true } };
    EXPECT_EQ(fita::leRtf(cupom.log), esperado);
    EXPECT_EQ(linhasFita(), QStringList({ QStringLiteral("   Primeira"), QStringLiteral("   Segunda") }));

    // Without a panel the text goes to the send's column; with neither panel nor coupon nothing.
    f->RegistrarLogNFCe(QStringLiteral("Sem fita"), nullptr, cupom.id);
    EXPECT_EQ(cupom.logEnvio, QStringLiteral("Sem fita"));
    pdv.clearLog();
    f->RegistrarLogNFCe(QStringLiteral("Nada"), nullptr, 0);
    EXPECT_TRUE(pdv.statements().empty());

    // The manager's origin: the lines reach only the panel until "Gravar" merges them with the
    // stored log, whose own content stays.
    cupom.log = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red0\\green128\\blue0;}"
                               "{\\stylesheet{\\s1 Normal;}}\\cf1\\b Venda aberta\\par}");
    // Kept as a copy, because the handler behind the form changes cupom.log.
    const QString guardado = cupom.log;
    // The origin is switched on the open form, so from here the same calls take the other way.
    f->fOrigemEnvioNota = oeGerenciadoreDOC;
    fita->Clear();
    f->RegistrarLogNFCe(QStringLiteral("Resolvendo à noite ✓"), fita, cupom.id, ui::clRed, true);
    EXPECT_EQ(cupom.log, guardado);
    // "Gravar" works as a command and not as text: it writes the panel's lines to the store and
    // adds none of its own.
    f->RegistrarLogNFCe(QStringLiteral("Gravar"), fita, cupom.id);
    EXPECT_EQ(fita->LineCount(), 1) << "Gravar appends nothing";
    for (const char* proprio :
        { "{\\fonttbl{\\f0 Arial;}}", "{\\stylesheet{\\s1 Normal;}}", "\\cf1\\b Venda aberta\\par" })
        EXPECT_TRUE(cupom.log.contains(QLatin1String(proprio))) << proprio;
    // The stored line comes first with its own green and bold, and the panel's line follows; the
    // accent and the check mark have to survive the way through RTF.
    const std::vector<fita::Linha> juntas { { QStringLiteral("Venda aberta"), ui::clGreen, true },
        { QStringLiteral("   Resolvendo à noite ✓"), ui::clRed, true } };
    EXPECT_EQ(fita::leRtf(cupom.log), juntas);

    // A failing store carries its text.
    erroLog = QStringLiteral("ORA-01031: privilégios insuficientes");
    // A try block instead of EXPECT_THROW, because the beginning of the text is checked as well.
    try {
        f->RegistrarLogNFCe(QStringLiteral("Gravar"), fita, cupom.id);
        ADD_FAILURE() << "the store's failure must be raised";
    } catch (const core::ModuleError& e) {
        EXPECT_TRUE(e.text().startsWith(
            QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ")));
    }
}

TEST(FitaRtf, WritesAsciiAndReadsBackLinesColoursAndWeight)
{
    // Chosen for what RTF makes difficult: braces and the backslash are its control characters,
    // "ç", "€" and "✗" lie outside ASCII, and the empty last line must not get lost.
    const std::vector<fita::Linha> linhas { { QStringLiteral("Ação {1} \\ ok"), ui::clBlack, false },
        { QStringLiteral("Autorizado €"), ui::clGreen, true }, { QStringLiteral("Falha ✗"), ui::clRed, true },
        { QString(), ui::clBlack, false } };
    const QString rtf = fita::escreveRtf(linhas);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "the stored text is plain ASCII";
    EXPECT_EQ(fita::leRtf(rtf), linhas);
    // A tape as the point of sale's own rich-text control stores it.
    const QString doCaixa
        = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046{\\fonttbl{"
                         "\\f0\\fnil\\fcharset0 Tahoma;}}\r\n"
                         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
                         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                         "\\pard\\cf1\\b\\f0\\fs16 Cart\\'e3o recusado\\par\r\n"
                         "\\cf2 Pago em dinheiro \\u8364?\\par\r\n"
                         "\\cf0\\b0 Troco 5,00\\par\r\n}\r\n");
    const std::vector<fita::Linha> doCaixaLido { { QStringLiteral("Cartão recusado"), ui::clRed, true },
        { QStringLiteral("Pago em dinheiro €"), ui::clGreen, true },
        { QStringLiteral("Troco 5,00"), ui::clBlack, false } };
    EXPECT_EQ(fita::leRtf(doCaixa), doCaixaLido);
    std::vector<fita::Linha> comNovas = doCaixaLido;
    comNovas.push_back({ QStringLiteral("   Autorizado o uso da NFCe"), ui::clGreen, true });
    // Joining keeps the stored lines with their colours and puts the new one after them.
    EXPECT_EQ(fita::leRtf(fita::juntaRtf(doCaixa, { comNovas.back() })), comNovas);

    // A stored plain text becomes black lines, followed by the new ones.
    const std::vector<fita::Linha> juntas { { QStringLiteral("antigo"), ui::clBlack, false },
        { QStringLiteral("novo"), ui::clRed, true } };
    // The line break at the end of the stored text does not produce an empty line between the old
    // and the new one.
    EXPECT_EQ(fita::leRtf(fita::juntaRtf(QStringLiteral("antigo\r\n"), { juntas[1] })), juntas);
}

TEST_F(NFCe, RefusedBeforeAnythingIsSent)
{
    struct Caso {
        const char* nome;
        QString situacao;
        TFormaEmissao forma;
        // The warnings expected, in the order they appear; the third case breaks both rules and
        // gets both, so the first does not end the checks.
        QStringList mensagens;
    };
    const QString emDigitacao = QStringLiteral(
        "Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha NFCe em "
        "Processamento.");
    const QString motivo = QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ");
    const Caso casos[] = {
        { "coupon in processing", QStringLiteral("P"), modo(1), { emDigitacao } },
        { "contingency without a motive", QStringLiteral("D"),
            modo(9, QStringLiteral("OFFLINE"), QStringLiteral("  ")), { motivo } },
        { "both", QStringLiteral("A"), modo(9, QStringLiteral("OFFLINE"), QString()),
            { emDigitacao, motivo } },
    };
    // One form serves all cases, since a refused send must leave nothing behind that could disturb
    // the next.
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom.situacao = c.situacao;
        for (const QString& m : c.mensagens)
            hostUi.expectMessage(m, ui::mrOk, ui::mtWarning);
        const auto antes = manager.pedidos().size();
        EXPECT_FALSE(f->EnviarNFCe(cupom.id, fita, c.forma, teNFCE));
        EXPECT_EQ(manager.pedidos().size(), antes) << "no request";
        EXPECT_EQ(cupom.situacao, c.situacao);
    }
}

TEST_F(NFCe, IgnoreModeLineForAnOfflineKeySentInAnotherMode)
{
    struct Caso {
        TFormaEmissao forma;
        bool ignora;
    };
    for (const Caso& c : { Caso { modo(1), true }, Caso { modo(9, QStringLiteral("OFFLINE")), false } }) {
        SCOPED_TRACE(c.forma.codigo);
        cupom = {};
        // A key with the mark "9", the same code as the offline mode in the second case. Sent in
        // mode 1 the two disagree, and the batch needs the extra line.
        cupom.chave = chaveNFCe(u'9');
        // The consult has to answer with this same key and not with the scenario's usual one.
        consultaResponde(linhaConsulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"),
            QStringLiteral("Autorizado o uso da NF-e"), cupom.chave));
        abre();
        EXPECT_TRUE(f->EnviarNFCe(cupom.id, fita, c.forma, teNFCE));
        const QStringList lote = ultimoLote();
        // Stops the test here if nothing was posted; the list would be empty and the indexing
        // below out of range.
        ASSERT_GE(lote.size(), 3);
        EXPECT_EQ(lote.at(0), QStringLiteral("Formato=tx2"));
        EXPECT_EQ(lote.at(1), QStringLiteral("NumLote=4711"));
        // The extra line is the last of the batch in mode 1 and must be absent in mode 9.
        EXPECT_EQ(lote.last() == u"ignorarmodo=true", c.ignora);
        EXPECT_EQ(cupom.txt2, lote.join(QStringLiteral("\r\n"))) << "the batch is stored as sent";
        EXPECT_EQ(cupom.tipoEmissao, c.forma.codigo);
    }
}

TEST_F(NFCe, SendOutcomes)
{
    struct Caso {
        const char* nome;
        std::string consulta; // empty: the consult fails with HTTP 503 (the last case)
        TFormaEmissao forma;
        bool resposta;
        QString situacao;
        QString linha;
        ui::TColor cor;
        // Whether the key is discarded at the manager, which the table expects for the rejection
        // alone.
        bool descarta;
    };
    // The result says whether the send is settled, not whether it was authorised: the denied
    // coupon gives true with "G", and the offline one gives true while it stays at "D". A
    // rejection returns to "D", so the coupon can be corrected and sent again. With the manager
    // unreachable the outcome is unknown and "P" has to stay.
    const Caso casos[] = {
        { "authorised", linhaConsulta(QStringLiteral("AUTORIZADA")), modo(1), true, QStringLiteral("A"),
            QStringLiteral("      Autorizado o uso da NFCe"), ui::clGreen, false },
        { "denied",
            linhaConsulta(QStringLiteral("DENEGADA"), QStringLiteral("302"), QStringLiteral("Uso Denegado")),
            modo(1), true, QStringLiteral("G"), QStringLiteral("      Uso Denegado"), ui::clRed, false },
        { "rejected",
            linhaConsulta(
                QStringLiteral("REJEITADA"), QStringLiteral("225"), QStringLiteral("Falha no Schema XML")),
            modo(1), false, QStringLiteral("D"), QStringLiteral("      Falha no Schema XML"), ui::clRed,
            true },
        { "offline contingency registered", linhaConsulta(QStringLiteral("REGISTRADA"), QString(), QString()),
            modo(9, QStringLiteral("OFFLINE")), true, QStringLiteral("D"),
            QStringLiteral("      NFCe emitida em Contingência OFFLINE"), ui::clGreen, false },
        { "manager unreachable", std::string(), modo(1), false, QStringLiteral("P"), QString(), ui::clRed,
            false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom = {};
        if (c.consulta.empty()) // the last case
            manager.falha("/ManagerAPIWeb/nfce/consulta", 503);
        consultaResponde(c.consulta);
        abre();
        // Cleared after opening, so the statement counts below belong to the send alone.
        pdv.clearLog();
        const auto descartesAntes = postados("/ManagerAPIWeb/nfce/descarta").size();
        EXPECT_EQ(f->EnviarNFCe(cupom.id, fita, c.forma, teNFCE), c.resposta);
        EXPECT_EQ(cupom.situacao, c.situacao);
        // The unreachable case gives no line, so its wording on the tape is left open.
        if (!c.linha.isEmpty()) {
            EXPECT_TRUE(temLinha(c.linha, c.cor)) << linhasFita().join(u'\n').toStdString();
        }
        EXPECT_EQ(postados("/ManagerAPIWeb/nfce/descarta").size() - descartesAntes, c.descarta ? 1u : 0u);
        // The closing rule must be the last line in every case, the failed consult included.
        EXPECT_EQ(linhasFita().last(), QStringLiteral("   ") + QString(40, u'-'));
        if (c.situacao == u"G") {
            // One update takes the denied coupon with its protocol and date; it is never "A".
            EXPECT_TRUE(pdv.statements("PRG #2610").empty());
            EXPECT_EQ(pdv.statements("PRG #2611").size(), 1u);
            EXPECT_EQ(cupom.protocolo.toString(), QStringLiteral("135260000099999"));
            EXPECT_EQ(cupom.dataAutorizacao.toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(10, 15, 30)));
        }
        if (c.situacao == u"A") {
            EXPECT_EQ(cupom.xml, QStringLiteral("<nfeProc>ok</nfeProc>")) << "the CDATA wrapping is cleaned";
        }
    }
}

TEST_F(NFCe, SendErrorsEndQuietlyOnTheTape)
{
    // The manager numbers NFC-e itself: refused before the coupon goes to processing.
    manager.responde("/ManagerAPIWeb/nfce/modo?GetConfig=1", "NumeroAutomatico=1\r\n");
    abre();
    // The error is caught within the send: the caller gets false, the text goes to the tape, and
    // no exception arrives here.
    EXPECT_FALSE(f->EnviarNFCe(cupom.id, fita, modo(1), teNFCE));
    EXPECT_TRUE(postados("/ManagerAPIWeb/nfce/envia").empty());
    // Still "D", so the check runs before the change to processing, and the second send below can
    // use the same coupon.
    EXPECT_EQ(cupom.situacao, QStringLiteral("D"));
    EXPECT_TRUE(linhasFita().join(u'\n').contains(QStringLiteral("automática ativa no ManagerEdoc.")))
        << linhasFita().join(u'\n').toStdString();
    EXPECT_FALSE(f->exceptionStandBy);

    // The manager in stand-by: the exception of its answer ends the send and is told to the caller.
    manager.responde("/ManagerAPIWeb/nfce/modo?GetConfig=1", "NumeroAutomatico=0\r\n");
    manager.responde(
        "/ManagerAPIWeb/nfce/envia", "EXCEPTION|EfcManNFCeStandByException|Manager em stand-by|");
    // The consult does not know the key either, so it cannot turn the failed send into a settled
    // one.
    consultaResponde("||||||||||||");
    EXPECT_FALSE(f->EnviarNFCe(cupom.id, fita, modo(1), teNFCE));
    // It was false after the first error, so the flag tells a manager in stand-by from other
    // failures.
    EXPECT_TRUE(f->exceptionStandBy);
    // The answer's first field is dropped and the exception's name is joined to its text by a
    // blank; the "|" at the end stays.
    EXPECT_TRUE(temLinha(QStringLiteral("      EfcManNFCeStandByException Manager em stand-by|"), ui::clRed))
        << linhasFita().join(u'\n').toStdString();
}

TEST_F(NFCe, TheNFeOfACouponGoesByTheNFePaths)
{
    manager.responde("/ManagerAPIWeb/nfe/envia", "OK|Lote recebido|");
    manager.responde("/ManagerAPIWeb/nfe/consulta", linhaConsulta(QStringLiteral("AUTORIZADA")));
    abre();
    // A line put there beforehand, so the empty panel below shows that the send cleared it.
    f->RichProgresso.Append(QStringLiteral("de antes"));
    EXPECT_TRUE(f->EnviarNFCe(cupom.id, fita, modo(1), TeNFE));
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));
    EXPECT_EQ(f->RichProgresso.LineCount(), 0) << "the form's progress panel is cleared";
    // The wording follows the document's type: "NFe" here, "NFCe" for a coupon sent the usual way.
    EXPECT_TRUE(temLinha(QStringLiteral("      Autorizado o uso da NFe"), ui::clGreen));
    EXPECT_TRUE(postados("/ManagerAPIWeb/nfce/envia").empty());
    const auto lotes = postados("/ManagerAPIWeb/nfe/envia");
    ASSERT_EQ(lotes.size(), 1u);
    // The whole batch is encoded inside its field, so "=" appears as %3D. The number 815 differs
    // from the 4711 of an NFC-e batch.
    EXPECT_NE(lotes[0].find("NumLote%3D815"), std::string::npos);
    // All targets are searched, because the consult need not be the last request; it has to start
    // with the NF-e path and name that document's view.
    bool consultou = false;
    for (const auto& a : manager.alvos())
        consultou = consultou
            || (a.find("/ManagerAPIWeb/nfe/consulta?&Campos=") == 0
                && a.find("Visao=TfcNFe&") != std::string::npos);
    EXPECT_TRUE(consultou);
    EXPECT_TRUE(linhasFita().contains(QStringLiteral("   Início do Envio da NFe a SEFAZ")));
}

} // namespace
