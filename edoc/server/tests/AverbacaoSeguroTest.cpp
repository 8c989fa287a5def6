#include <map>

#include "edoc/server/tests/CenarioCTe.h"

namespace {

using namespace test;
using db::scripted::LogEntry;

TXMLAverbacao resposta(TTipoRetorno tipo, const QString& protocolo = {}, const QString& codigo = {})
{
    TXMLAverbacao r;
    r.tipoRetorno = tipo;
    r.XML = QStringLiteral("<Resposta>%1</Resposta>").arg(protocolo);
    r.NumDoc = QStringLiteral("N%1").arg(protocolo);
    r.ProtocoloAverbacao = protocolo;
    r.DataAverbacao = QStringLiteral("2024-05-20");
    r.HoraAverbacao = QStringLiteral("10:02:00");
    r.CodigoErro = codigo;
    r.DescCompletaErro = codigo.isEmpty() ? QString() : QStringLiteral("Recusado");
    return r;
}

// Company 1's CT-e tab with CT-e 300 and 301 authorised and 302 cancelled, none ticked when listed; the
// insurer answers each CT-e with the reply set for it and keeps the calls. The manifests' insurance
// (by CT-e) and their endorsement rows are small tables the statements read and change.
class AverbacaoSeguro : public CTeGerenciador {
protected:
    std::map<int, TXMLAverbacao> respostas; // by CT-e; no insurer when absent
    std::vector<std::pair<int, bool>> chamadas; // CT-e, cancellation
    std::map<int, std::vector<double>> segurosMDFe; // CT-e -> its manifests' insurance ids
    struct Averbacao {
        double id, seguro;
        QString numero;
    };
    std::vector<Averbacao> averbacoesMDFe;
    int falhaMDFe = 0; // the CT-e whose manifests cannot be read

    AverbacaoSeguro()
    {
        ctes = { { 8101, 1, 300, QStringLiteral("A") }, { 8102, 1, 301, QStringLiteral("A") },
            { 8103, 1, 302, QStringLiteral("C") } };
        f->averbacaoSeguradora = [this](double id, bool cancelamento) {
            chamadas.emplace_back(int(id), cancelamento);
            if (!respostas.count(int(id)))
                return resposta(trNaoPossuiSeguradora);
            return respostas[int(id)];
        };
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 21), QTime(8, 30, 5)) } });
        server.addAffected("PRG #278[2345]\\*", 1);
        server.addHandler("PRG #2789\\*", [this](db::scripted::Call& c) {
            const int cte = c.value(QStringLiteral("ID_CTE")).toInt();
            const QString numero = c.value(QStringLiteral("NUMERO_AVERBACAO")).toString();
            if (cte == falhaMDFe)
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            std::vector<std::vector<QVariant>> r;
            bool cita = false;
            for (const Averbacao& a : averbacoesMDFe)
                for (double s : segurosMDFe[cte])
                    cita = cita || (a.seguro == s && a.numero == numero);
            if (!cita)
                for (double s : segurosMDFe[cte])
                    r.push_back({ s });
            return Answer::result({ { "ID_MDFE_SEGURO", FieldType::Float } }, r);
        });
        server.addHandler("PRG #2786\\*", [this](db::scripted::Call& c) {
            averbacoesMDFe.push_back(
                { 900.0 + double(averbacoesMDFe.size()), c.value(QStringLiteral("ID_MDFE_SEGURO")).toDouble(),
                    c.value(QStringLiteral("NUMERO_AVERBACAO")).toString() });
            return Answer::affected(1);
        });
        server.addHandler("PRG #2787\\*", [this](db::scripted::Call& c) {
            const int cte = c.value(QStringLiteral("ID_CTE")).toInt();
            std::vector<std::vector<QVariant>> r;
            for (const Averbacao& a : averbacoesMDFe)
                for (double s : segurosMDFe[cte])
                    if (a.seguro == s && a.numero == c.value(QStringLiteral("NUMERO_AVERBACAO")).toString())
                        r.push_back({ a.id });
            return Answer::result({ { "ID_MDFE_SEGURO_AVERBACAO", FieldType::Float } }, r);
        });
        server.addHandler("PRG #2788\\*", [this](db::scripted::Call& c) {
            const double id = c.value(QStringLiteral("ID_MDFE_SEGURO_AVERBACAO")).toDouble();
            std::erase_if(averbacoesMDFe, [id](const Averbacao& a) { return a.id == id; });
            return Answer::affected(1);
        });
    }

    QStringList linhas() const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            r << f->RichProgresso.Line(i);
        return r;
    }
    bool linha(const QString& texto, ui::TColor cor) const
    {
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.Line(i) == texto && f->RichProgresso.LineColor(i) == cor)
                return true;
        return false;
    }
    // The storing statements sent, by their tag.
    QStringList gravados() const
    {
        QStringList r;
        for (const LogEntry& e : server.statements("PRG #278[2-9]\\*")) {
            const QString tag = e.text.mid(e.text.indexOf(QLatin1String("PRG #")) + 5, 4);
            if (tag != u"2781")
                r << tag;
        }
        return r;
    }
    int conta(LogEntry::Kind tipo) const
    {
        int n = 0;
        for (const auto& e : server.log())
            n += e.kind == tipo ? 1 : 0;
        return n;
    }
    // The ticked CT-e of the list.
    std::vector<int> marcados()
    {
        std::vector<int> r;
        for (f->Q_Cte.First(); !f->Q_Cte.Eof(); f->Q_Cte.Next())
            if (f->Q_Cte.FieldByName(QStringLiteral("SEL"))->AsInteger() == 1)
                r.push_back(f->Q_Cte.FieldByName(QStringLiteral("ID_CTE"))->AsInteger());
        return r;
    }
    void averba(std::set<int> ids = { 8101 })
    {
        abreAba();
        marca(ids);
        click(f->btnAverbarSeguroManual);
    }
};

// Each kind of reply on one CT-e: what is stored (by statement) and the line logged. A test reply
// stores nothing; error "001" (endorsed before) stores nothing and names the insurer's number.
TEST_F(AverbacaoSeguro, EachReplyKindStoresAndLogsItsOwnWay)
{
    const struct {
        const char* nome;
        TXMLAverbacao r;
        QStringList gravados;
        QString texto;
        ui::TColor cor;
    } casos[] = {
        { "endorsed", resposta(trAverbado, QStringLiteral("0601234")), { "2784", "2785", "2789" },
            QStringLiteral(
                "Averbação Seguro. CTe N0601234 Averbado com Sucesso! Protocolo Averbação: 0601234"),
            ui::clGreen },
        { "test", resposta(trTeste, QStringLiteral("T77")), {},
            QStringLiteral(
                "Averbação Seguro. CTe NT77 em ambiente de Teste da seguradora: Averbado não gravado. "
                "Protocolo Averbação: T77"),
            ui::clGreen },
        { "error", resposta(trErroAverbacao, QString(), QStringLiteral("105")), { "2782" },
            QStringLiteral("Averbação Seguro. CTe 300. Erro: 105 | Recusado"), ui::clRed },
        { "error 001", resposta(trErroAverbacao, QStringLiteral("9"), QStringLiteral("001")), {},
            QStringLiteral("Averbação Seguro. CTe N9. Erro: 001 | Recusado"), ui::clRed },
        { "no web service", resposta(trNaoUtilizaWebService), {}, QString(), ui::clBlack },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        server.clearLog();
        respostas[8101] = c.r;
        averba();
        EXPECT_EQ(gravados(), c.gravados);
        const QStringList l = linhas();
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.first(), QStringLiteral("Iniciando processo de Averbação Seguro CTe..."));
        if (c.texto.isEmpty()) {
            EXPECT_EQ(l.size(), 1) << l.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(l.size(), 3) << l.join(u'\n').toStdString();
            EXPECT_EQ(l[1], QString());
            EXPECT_TRUE(linha(c.texto, c.cor)) << l[2].toStdString();
        }
    }
    EXPECT_TRUE(host.pending().isEmpty());
}

// An endorsement stores the protocol, the reply, the user and the insurer's date on the CT-e's
// insurance rows, the protocol on its trip orders' and, once, on the first insurance of the manifests
// that carry it, all in one transaction; the same number again adds no manifest row.
TEST_F(AverbacaoSeguro, AnEndorsementIsStoredOnTheInsuranceTheTripAndTheFirstManifestOnce)
{
    respostas[8101] = resposta(trAverbado, QStringLiteral("0601234"));
    segurosMDFe[8101] = { 61, 62 };
    averba();

    const auto cte = server.statements("PRG #2784\\*");
    ASSERT_EQ(cte.size(), 1u);
    const QString l = cte[0].line();
    EXPECT_TRUE(l.contains("XML_RETORNO_AVERBACAO=CLOB '<Resposta>0601234</Resposta>'")) << l.toStdString();
    EXPECT_TRUE(l.contains("NUMERO_AVERBACAO=String '0601234'")) << l.toStdString();
    EXPECT_TRUE(l.contains("USUARIO=String 'FATURAMENTO01'")) << l.toStdString();
    EXPECT_TRUE(l.contains("DATA_AVERBACAO=String '20/05/2024 10:02:00'")) << l.toStdString();
    EXPECT_TRUE(l.contains("ID_CTE=Float 8101")) << l.toStdString();
    const auto viagem = server.statements("PRG #2785\\*");
    ASSERT_EQ(viagem.size(), 1u);
    EXPECT_TRUE(viagem[0].line().contains("NUMERO_AVERBACAO=String '0601234'"));
    ASSERT_EQ(averbacoesMDFe.size(), 1u);
    EXPECT_EQ(averbacoesMDFe[0].seguro, 61);
    EXPECT_EQ(averbacoesMDFe[0].numero, QStringLiteral("0601234"));
    EXPECT_EQ(conta(LogEntry::Kind::Commit), 1);
    EXPECT_EQ(conta(LogEntry::Kind::Rollback), 0);

    // Endorsed again with the same number, and with no date: the server's clock.
    respostas[8101].DataAverbacao.clear();
    server.clearLog();
    averba();
    EXPECT_EQ(averbacoesMDFe.size(), 1u);
    EXPECT_EQ(server.statements("PRG #2786\\*").size(), 0u);
    EXPECT_TRUE(
        server.statements("PRG #2784\\*")[0].line().contains("DATA_AVERBACAO=String '21/05/2024 08:30:05'"));
}

// A cancelled CT-e has its endorsement cancelled: the cancellation's columns, and the manifest row
// quoting the number deleted.
TEST_F(AverbacaoSeguro, ACancellationStoresItsColumnsAndDropsTheManifestsEndorsement)
{
    respostas[8103] = resposta(trAverbado, QStringLiteral("0601234"));
    segurosMDFe[8103] = { 61 };
    averbacoesMDFe = { { 950, 61, QStringLiteral("0601234") }, { 951, 61, QStringLiteral("0609999") } };
    averba({ 8103 });

    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0], std::make_pair(8103, true));
    EXPECT_EQ(gravados(), QStringList({ "2783", "2787", "2788" }));
    const QString l = server.statements("PRG #2783\\*")[0].line();
    EXPECT_TRUE(l.contains("XML_RETORNO_CANCELAMENTO=CLOB '<Resposta>0601234</Resposta>'"))
        << l.toStdString();
    EXPECT_TRUE(l.contains("USUARIO=String 'FATURAMENTO01'"));
    EXPECT_TRUE(l.contains("DATA_CANCELAMENTO=String '20/05/2024 10:02:00'"));
    ASSERT_EQ(averbacoesMDFe.size(), 1u);
    EXPECT_EQ(averbacoesMDFe[0].id, 951);
    EXPECT_TRUE(linha(QStringLiteral("Averbação Seguro. CTe N0601234 Cancelamento Averbação com Sucesso! "
                                     "Protocolo Averbação: 0601234"),
        ui::clGreen));
}

// The pending cancellations are endorsed after the selection and then show as the ticked CT-e;
// with none pending the clerk's ticks come back.
TEST_F(AverbacaoSeguro, PendingCancellationsAreRetriedAndShownTicked)
{
    respostas[8101] = resposta(trAverbado, QStringLiteral("A1"));
    respostas[8103] = resposta(trAverbado, QStringLiteral("C1"));
    pendentesAverbacao = { 8103 };
    averba({ 8101 });
    EXPECT_EQ(chamadas, (std::vector<std::pair<int, bool>> { { 8101, false }, { 8103, true } }));
    EXPECT_EQ(marcados(), std::vector<int> { 8103 });

    chamadas.clear();
    pendentesAverbacao.clear();
    averba({ 8101, 8102 });
    EXPECT_EQ(chamadas, (std::vector<std::pair<int, bool>> { { 8101, false }, { 8102, false } }));
    EXPECT_EQ(marcados(), (std::vector<int> { 8101, 8102 }));
}

// A database failure storing the second CT-e rolls that CT-e back and ends the run in red; the first
// stays stored, the pending ones are not tried.
TEST_F(AverbacaoSeguro, AFailureStoringOneCTeRollsBackThatCTeAlone)
{
    respostas[8101] = resposta(trAverbado, QStringLiteral("A1"));
    respostas[8102] = resposta(trAverbado, QStringLiteral("A2"));
    falhaMDFe = 8102;
    pendentesAverbacao = { 8103 };
    averba({ 8101, 8102 });
    EXPECT_EQ(chamadas, (std::vector<std::pair<int, bool>> { { 8101, false }, { 8102, false } }));
    EXPECT_EQ(conta(LogEntry::Kind::Commit), 1);
    EXPECT_EQ(conta(LogEntry::Kind::Rollback), 1);
    const QStringList l = linhas();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.last().contains(QLatin1String("ORA-00942: table or view does not exist")))
        << l.join(u'\n').toStdString();
    EXPECT_EQ(f->RichProgresso.LineColor(int(l.size()) - 1), ui::clRed);
}

// Without the manager the button refuses and nothing reaches the insurer.
TEST_F(AverbacaoSeguro, WithoutTheManagerTheButtonRefuses)
{
    respostas[8101] = resposta(trAverbado, QStringLiteral("A1"));
    abreAba();
    f->FSemControle = true;
    host.expectMessage(
        QStringLiteral(
            "Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."),
        ui::mrOk, ui::mtWarning);
    click(f->btnAverbarSeguroManual);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
