/*
 * Generates the text of a service invoice in its two layouts, standard and special city, and
 * checks the lines, their order and the copy that is stored. The settings' two city names choose
 * the layout, and each layout has its own tag query, so a test can tell from the recorded
 * statements which one ran. The list of titles drives the print data and the instalments: none,
 * one and several titles give different answers. Tests change the titles, the settings or the
 * failure switch before calling gera, because handlers read them at call time.
 */
#include "edoc/server/Tx2NFSe.h"

#include <QFile>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// One receivable of the invoice. The list's size is answered as QTD, and the last element supplies
// the invoice number in the print data.
struct Titulo {
    double valor;
    int numero;
    QDate vencimento;
};

// One service invoice (7001, RPS 2001) of a company whose stored city is "CUIABA"; the tag queries
// answer as the database does, the print data concatenated with what the form binds.
class Tx2NFSe : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // One title by default, equal to the 1500.00 that the services add up to.
    std::vector<Titulo> titulos { { 1500.0, 77, QDate(2025, 1, 20) } };
    QStringList erros;
    bool falhaGravacao = false;
    // A member rather than a local of gera, so that a test can set the special city before a run.
    tx2::AmbienteTX2NFSe ambiente;

    Tx2NFSe()
    {
        database.Attach(connection);
        ambiente.cidadeEmpresa = QStringLiteral("CUIABA");
        // The callbacks append fixed lines, so the golden texts show at which point the generator
        // calls each of them.
        ambiente.adicionarImpressora = [](TNFe& r) { r.NFe << QStringLiteral("IMPRESSORA=HP Fiscal"); };
        ambiente.adicionarEmail = [](TNFe& r) {
            r.NFe << QStringLiteral("EmailDestinatario=a@tomador.com.br;b@tomador.com.br")
                  << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 2001");
        };
        ambiente.logErro = [this](const QString& t) { erros << t; };

        server.addHandler("PRG #2950", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            // Without titles the query gives no row at all, which is a different case from a row
            // with empty print data.
            if (!titulos.empty())
                r.push_back({ QStringLiteral("NumeroFatura=%1|ValorTotalLiquido=%2|DataVencimentoFatura=%3|"
                                             "PrestacaoServ=xxxxx|ValorExtenso=mil e quinhentos reais|"
                                             "EndCobranca=Rua das Palmeiras, 10")
                                  .arg(titulos.back().numero)
                                  .arg(titulos.size() == 1 ? QStringLiteral("1.500,00")
                                                           : QStringLiteral("3.000,00"))
                                  .arg(titulos.size() == 1
                                          ? titulos[0].vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                                          : QStringLiteral("Parcelado")),
                    static_cast<int>(titulos.size()) });
            return Answer::result(
                { { "DADOS_IMPRESSAO", FieldType::String }, { "QTD", FieldType::Integer } }, r);
        });
        // Standard layout. The bound print data is put in front of the observation, which contains
        // a line break that must not split the generated line.
        server.addHandler("PRG #2951", [](db::scripted::Call& c) {
            // NULL || text is the text in Oracle, as is the blank the form binds for no print data.
            const QString dados = c.value(QStringLiteral("DADOS_IMPRESSAO")).toString()
                + QStringLiteral("|Observacao=Abate e desossa\nsob encomenda");
            return Answer::result(
                { { "NUMERORPS", FieldType::Integer }, { "SERIERPS", FieldType::String },
                    { "DATAEMISSAO", FieldType::String }, { "TIPOTRIBUTACAO", FieldType::Integer },
                    { "CODIGOCIDADEPRESTACAO", FieldType::String },
                    { "RAZAOSOCIALTOMADOR", FieldType::String }, { "CPFCNPJTOMADOR", FieldType::String },
                    { "INSCRICAOMUNICIPALPRESTADOR", FieldType::String },
                    { "INSCRICAOMUNICIPALTOMADOR", FieldType::String }, { "VALORPIS", FieldType::Float },
                    { "VALORCOFINS", FieldType::Float }, { "ALIQUOTAISS", FieldType::Float },
                    { "ISSRETIDO", FieldType::Integer }, { "IDINTEGRACAO", FieldType::Integer },
                    { "DADOSIMPRESSAO", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { 2001, QStringLiteral("1"),
                    QStringLiteral("2024-12-20T09:30:00"), 6, QStringLiteral("5103403"),
                    QStringLiteral("Frigorífico Boi Gordo Ltda"), QStringLiteral("99888777000166"),
                    QStringLiteral("555555"), QVariant(), 9.75, 45.0, 5.0, 2, 7001, dados, 7001 } });
        });
        // Special city layout. The print data comes back just as it was bound, with no observation
        // added, and the issue date is day first instead of the ISO form of the other layout.
        server.addHandler("PRG #2952", [](db::scripted::Call& c) {
            return Answer::result(
                { { "NUMERORT", FieldType::Integer }, { "CODIGOSERIERT", FieldType::String },
                    { "DATAEMISSAORT", FieldType::String }, { "NUMERONFD", FieldType::Integer },
                    { "RAZAOTOMADOR", FieldType::String }, { "ENDERECOTRANSPORTADORA", FieldType::String },
                    { "PIS", FieldType::Float }, { "TOTALDEDUCOESCONSTRUCAO", FieldType::Integer },
                    { "TRIBUTADONOMUNICIPIO", FieldType::String }, { "DADOSIMPRESSAO", FieldType::String },
                    { "IDINTEGRACAO", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer } },
                std::vector<std::vector<QVariant>> {
                    { 2001, QStringLiteral("1"), QStringLiteral("20/12/2024"), 0,
                        QStringLiteral("Frigorífico Boi Gordo Ltda"), QVariant(), 9.75, 0,
                        QStringLiteral("True"), c.value(QStringLiteral("DADOS_IMPRESSAO")), 7001, 7001 } });
        });
        // One row per title, each repeating the number of titles. Two titles give two rows that
        // both say 2.
        server.addHandler("PRG #2953", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const Titulo& t : titulos)
                r.push_back({ t.valor, t.numero, QDateTime(t.vencimento, QTime(0, 0)),
                    static_cast<int>(titulos.size()) });
            return Answer::result(
                { { "VALOR", FieldType::Float }, { "NUMERO_TITULO", FieldType::Integer },
                    { "DATA_VENCIMENTO", FieldType::DateTime }, { "QTD", FieldType::Integer } },
                r);
        });
        // Two units at 500.00 and one at 500.00 make 1500.00. The retention values differ, 2 and
        // 1, so mixing up the rows would change the text.
        server.addResult("PRG #2954",
            { { "QUANTIDADE", FieldType::Float }, { "DESCRICAO", FieldType::String },
                { "CODATIVIDADE", FieldType::String }, { "VALORUNITARIO", FieldType::Float },
                { "ALIQUOTA", FieldType::Float }, { "IMPOSTORETIDO", FieldType::Integer } },
            { { 2.0, QStringLiteral("Abate"), QStringLiteral("0101"), 500.0, 5.0, 2 },
                { 1.0, QStringLiteral("Desossa"), QStringLiteral("0101"), 500.0, 5.0, 1 } });
        // The statement that stores the text; it fails or affects one row according to the switch
        // at the time of the call.
        server.addHandler("PRG #2955", [this](db::scripted::Call&) {
            return falhaGravacao ? Answer::failure(QStringLiteral("ORA-01031: privilégios insuficientes"))
                                 : Answer::affected(1);
        });
    }

    TNFe gera()
    {
        TNFe r;
        // Same id as the one the tag queries return.
        r.id_nota = 7001;
        tx2::gerarNFSe(r, ambiente);
        return r;
    }

    // The text compared whole with its golden; NORVA_TX2_GOLDEN=1 writes the golden instead.
    void confere(const TNFe& r, const char* golden)
    {
        const QString caminho = QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(golden);
        const QByteArray texto = (r.NFe.join(u'\n') + u'\n').toUtf8();
        // With the variable set the file is overwritten and the comparison skipped, so such a run
        // passes whatever the text is.
        if (qEnvironmentVariableIsSet("NORVA_TX2_GOLDEN")) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
            return;
        }
        QByteArray esperado;
        ASSERT_TRUE(test::readGoldenFile(caminho, esperado));
        EXPECT_EQ(QString::fromUtf8(texto).toStdString(), QString::fromUtf8(esperado).toStdString())
            << golden;
    }
};

TEST_F(Tx2NFSe, TheStandardLayoutEndsWithPrinterEmailAndSalvarRps)
{
    // A special city is configured but differs from the company's CUIABA, so the standard layout
    // must be used, and the special layout's query must not run.
    ambiente.cidadeEspecial = QStringLiteral("SINOP");
    const TNFe r = gera();
    confere(r, "nfse_padrao.tx2");
    EXPECT_TRUE(server.statements("PRG #2952").empty());
    // What went out is what is stored with the invoice.
    const auto gravado = server.statements("PRG #2955");
    // Must stop here on a mismatch, because the next line indexes the first statement.
    ASSERT_EQ(gravado.size(), 1u);
    EXPECT_EQ(gravado[0].params.front().value.toString(), r.NFe.join(QStringLiteral("\r\n")));

    // With no title the form binds a single blank. The handler returns that blank followed by
    // |Observacao=, and the expected line has neither the leading blank nor the line break, which
    // has become a space.
    titulos.clear();
    EXPECT_TRUE(
        gera().NFe.contains(QStringLiteral("DADOSIMPRESSAO=|Observacao=Abate e desossa sob encomenda")))
        << "no title: the single blank is trimmed away";
}

TEST_F(Tx2NFSe, TheSpecialCityPutsSalvarRpsBeforeTheInstalmentsAndServices)
{
    // Equals the company's city, which selects the special layout.
    ambiente.cidadeEspecial = QStringLiteral("CUIABA");
    // Two titles are needed here, since a single one gives no instalment group.
    titulos.push_back({ 1500.0, 78, QDate(2025, 2, 20) });
    confere(gera(), "nfse_cidade_especial.tx2");
    // Checked before any further run, so it covers the run compared with the golden text.
    EXPECT_TRUE(server.statements("PRG #2951").empty());

    // Back to title 77 alone: the print data now has to show its own total and its due date,
    // 20/01/2025.
    titulos.pop_back();
    const QStringList um = gera().NFe;
    EXPECT_FALSE(um.contains(QStringLiteral("INCLUIRFATURA"))) << "one title gives no instalment group";
    EXPECT_TRUE(
        um.contains(QStringLiteral("DADOSIMPRESSAO=NumeroFatura=77|ValorTotalLiquido=1.500,00|"
                                   "DataVencimentoFatura=20/01/2025|PrestacaoServ=xxxxx|ValorExtenso=mil e "
                                   "quinhentos reais|EndCobranca=Rua das Palmeiras, 10")));
    titulos.clear();
    // The loop binds to a member of the returned object, which keeps that temporary alive until
    // the loop ends.
    for (const QString& l : gera().NFe)
        EXPECT_FALSE(l.startsWith(QLatin1String("DADOSIMPRESSAO"))) << "no title, no print data";
}

TEST_F(Tx2NFSe, TheCityMustMatchExactlyAndNoSettingMeansStandard)
{
    // Two empty names are equal and still mean the standard layout, so equality alone does not
    // decide. A difference in case or a trailing blank also counts as another city.
    const struct {
        const char* especial;
        const char* empresa;
        bool resultado;
    } casos[] = { { "", "", false }, { "", "CUIABA", false }, { "CUIABA", "CUIABA", true },
        { "CUIABA", "Cuiaba", false }, { "CUIABA", "CUIABA ", false } };
    for (const auto& c : casos) {
        // Only the two names are replaced; the decision is tested directly, with no text
        // generated.
        ambiente.cidadeEspecial = QString::fromLatin1(c.especial);
        ambiente.cidadeEmpresa = QString::fromLatin1(c.empresa);
        EXPECT_EQ(tx2::cidadeEspecialNFSe(ambiente), c.resultado) << c.especial << "/" << c.empresa;
    }
}

TEST_F(Tx2NFSe, AFailedStoreIsARedLineAndTheTextStillGoes)
{
    falhaGravacao = true;
    const TNFe r = gera();
    // The closing line is present, so the text was finished despite the failed store.
    EXPECT_EQ(r.NFe.back(), QStringLiteral("SALVARRPS"));
    // Exactly one message is expected, and the check also protects the index below.
    ASSERT_EQ(erros.size(), 1);
    // The database's own error code must reach the log, not just a general message.
    EXPECT_TRUE(erros[0].contains(QStringLiteral("ORA-01031"))) << erros[0].toStdString();
}

} // namespace
