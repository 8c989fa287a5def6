#include <QApplication>
#include <QFile>
#include <QTimer>

#include "edoc/native/tests/CenarioNativo.h"
#include "frame/U_NORVA.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;
using fiscal::DocumentKind;

class CriacaoNativo : public ::testing::Test, public CenarioNativo {
protected:
    QString nfeConfig() const { return pasta.filePath(QStringLiteral("nfeConfig.ini")); }

    void gravaNfeConfig(const QByteArray& texto) const
    {
        QFile arquivo(nfeConfig());
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(texto);
    }

    QByteArray leNfeConfig() const
    {
        QFile arquivo(nfeConfig());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // The billing-date row of the company and date, when the test gives one.
    std::optional<QVariant> situacaoFaturamento;

    CriacaoNativo()
    {
        server.addHandler("PRG #2113", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            if (situacaoFaturamento)
                linhas.push_back({ *situacaoFaturamento });
            return Answer::result({ { "SITUACAO", FieldType::String } }, linhas);
        });
    }
};

// The polling settings: a file without the section gets both defaults written and used; a value
// that is no whole number falls back to the default with a warning and leaves the file as it was.
TEST_F(CriacaoNativo, PollingSettingsTakeTheirDefaults)
{
    gravaNfeConfig("[Outra]\nChave=1\n");
    f = new FormNativo();
    EXPECT_EQ(f->FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(f->FNumeroTentativas, 2);
    const sys::IniFile ini(nfeConfig());
    EXPECT_EQ(
        ini.readString(QStringLiteral("NFe"), QStringLiteral("IntervaloConsulta")), QStringLiteral("5000"));
    EXPECT_EQ(ini.readString(QStringLiteral("NFe"), QStringLiteral("NumeroTentativas")), QStringLiteral("2"));
    EXPECT_TRUE(linhas(ui::clRed).isEmpty());

    const QByteArray invalido = "[NFe]\nIntervaloConsulta=abc\nNumeroTentativas=4\n";
    gravaNfeConfig(invalido);
    f = new FormNativo();
    EXPECT_EQ(f->FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(f->FNumeroTentativas, 4);
    EXPECT_EQ(linhas(ui::clRed),
        (QStringList { QStringLiteral("Atenção! O valor \"abc\" de IntervaloConsulta em nfeConfig.ini não é "
                                      "um número inteiro; será usado 5000.") }));
    EXPECT_EQ(leNfeConfig(), invalido);
}

// The creation's state: the slip dataset's design text kept (what its openings restore), the
// billing-date fields and flags cleared, the DFe tab hidden; the parameters' logo and template.
TEST_F(CriacaoNativo, CreationKeepsTheSlipTextAndParametersGiveTheTemplate)
{
    f = new FormNativo();
    const QString desenho = f->Q_ParametrosPlugBoleto.SQL().Text();
    EXPECT_EQ(f->FSQLPlugBoleto, desenho);
    EXPECT_TRUE(desenho.contains(QStringLiteral("/*CRITERIO-00(I)*/")));
    AtivaBlocosSQL(f->Q_ParametrosPlugBoleto, { QStringLiteral("CRITERIO-00") }, false);
    f->Q_ParametrosPlugBoleto.SQL().Add(QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER "));
    f->Q_ParametrosPlugBoleto.SQL().SetText(f->FSQLPlugBoleto);
    EXPECT_EQ(f->Q_ParametrosPlugBoleto.SQL().Text(), desenho);
    EXPECT_EQ(f->vParametroDataFaturamento, 0);
    EXPECT_TRUE(f->vDataFaturamento.isEmpty());
    EXPECT_FALSE(f->V_ExistGuiaRecolhimento);
    EXPECT_FALSE(f->V_ValidaSigSifApuracaoFechamentoAbate);
    EXPECT_FALSE(f->TabSheetDFe.TabVisible());
    f->parametroControleCTe(4321);
    EXPECT_EQ(f->FEmitente_CTe, 4321);

    fiscal.state.templatesFolder = QStringLiteral("/opt/nfe/templates/");
    arquivoLogo = QStringLiteral("/srv/logos/empresa1.bmp");
    abreForm();
    EXPECT_EQ(f->Caminho_Logo, arquivoLogo);
    EXPECT_EQ(f->Caminho_RTM, QStringLiteral("/opt/nfe/templates/Danfe/retrato.rtm"));
    arquivoRtm = QStringLiteral("/srv/danfe/paisagem.rtm");
    f->reabrirParametrosEdoc();
    EXPECT_EQ(f->Caminho_RTM, arquivoRtm);
}

// One note against the chosen billing date: each refusal an error box and then the silent abort.
TEST_F(CriacaoNativo, BillingDateRefusesAllButAnOpenDateEqualToTheExit)
{
    const QString aberta = QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    const struct {
        std::optional<QVariant> situacao;
        const char* saida;
        QString erro;
    } casos[] = {
        { std::nullopt, "10/05/2024", aberta },
        { QStringLiteral("P"), "10/05/2024", aberta },
        { QVariant(), "10/05/2024", aberta },
        { QStringLiteral("F"), "10/05/2024",
            QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ") },
        { QStringLiteral("A"), "09/05/2024",
            QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                           "escolhida na tela principal! (Data Saída Nota: 09/05/2024 Data de Faturamento: "
                           "10/05/2024)") },
        { QStringLiteral("A"), "11/05/2024",
            QStringLiteral("A Data Movimento 11/05/2024 maior que a Data do Faturamento 10/05/2024") },
        { QStringLiteral("A"), "10/05/2024", QString() },
    };
    f = new FormNativo();
    for (const auto& c : casos) {
        SCOPED_TRACE((c.saida + (c.situacao ? u' ' + c.situacao->toString() : QStringLiteral(" sem linha")))
                         .toStdString());
        situacaoFaturamento = c.situacao;
        const std::size_t antes = server.statements(QStringLiteral("PRG #2113")).size();
        const auto valida = [&] {
            f->validaDataFaturamento(QStringLiteral("10/05/2024"), QString::fromLatin1(c.saida), 3);
        };
        if (c.erro.isEmpty()) {
            EXPECT_NO_THROW(valida());
        } else {
            host.expectMessage(c.erro, ui::mrOk, ui::mtError);
            EXPECT_THROW(valida(), ui::Abort);
        }
        host.verify();
        const auto consulta = server.statements(QStringLiteral("PRG #2113"));
        ASSERT_EQ(consulta.size(), antes + 1);
        EXPECT_EQ(consulta.back().params.at(0).value.toDate(), QDate(2024, 5, 10));
        EXPECT_EQ(consulta.back().params.at(1).value.toInt(), 3);
    }
}
}
