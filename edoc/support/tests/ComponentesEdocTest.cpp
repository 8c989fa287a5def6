/*
 * Checks how fiscal components are set up, either from a company's parameters or from a carrier's
 * register row. The rows come from scripted queries and the settings files from a temporary
 * folder. The scripted components log what is done to them, and the tests compare that log. It
 * shows both the order of the steps and that nothing was touched when a file or a register value
 * is missing.
 */
#include "edoc/support/ComponentesEdoc.h"

#include "edoc/support/tests/Fixture.h"
#include "platform/core/ModuleError.h"

#include <gtest/gtest.h>

namespace {

class ComponentesEdoc : public EdocFixture {
protected:
    // Carrier rows by sequence number, filled by transportadora() and read each time the query
    // runs.
    std::map<int, std::vector<QVariant>> transportadoras;

    ComponentesEdoc()
    {
        server.addHandler("FROM NORVA_VEN.TRANSPORTADORA T", [this](db::scripted::Call& call) {
            using db::FieldType;
            const std::vector<db::Column> colunas = { { "SEQUENCIAL_TRANSPORTADORA", FieldType::Integer },
                { "RAZAO_SOCIAL", FieldType::String }, { "CNPJ", FieldType::String },
                { "UF", FieldType::String }, { "CAMINHO_CERTIFICADO", FieldType::String },
                { "SENHA_CERTIFICADO", FieldType::String }, { "CAMINHO_INI_CTE", FieldType::String },
                { "CAMINHO_INI_MDFE", FieldType::String } };
            const auto linha = transportadoras.find(call.value("SEQUENCIAL_TRANSPORTADORA").toInt());
            // An unknown carrier gives the columns with no row, which is how case 25 below reaches
            // the set-up.
            if (linha == transportadoras.end())
                return db::scripted::Answer::result(colunas, {});
            return db::scripted::Answer::result(colunas, { linha->second });
        });
    }

    // The carrier's register row (NORVA_VEN.TRANSPORTADORA).
    void transportadora(int sequencial, const QString& certificado, const QString& senha,
        const QString& iniCte, const QString& iniMdfe)
    {
        // The values must follow the handler's column order. Name, CNPJ and UF are fixed and
        // differ from the company's, so a test can tell whose data was used.
        transportadoras[sequencial] = { sequencial, QString("TRANSPORTES RIO"), QString("11222333000181"),
            QString("PR"), certificado, senha, iniCte, iniMdfe };
    }
};

TEST_F(ComponentesEdoc, CompanySetUpLoadsTheSettingsFileThenTheIssuerThenTheLogo)
{
    parametrosEmpresa(2, "N", "12345678000195");
    criaArquivo("nfeConfig.ini");

    const auto nfe = CriaComponenteNFe(2);

    // The whole list is compared, so an extra call or a changed order fails. The file is loaded
    // before the issuer's values are set, so loading it cannot overwrite them. The log shows the
    // password as "***".
    EXPECT_EQ(chamadas(),
        QStringList({ "NFe#1.AtualizarArquivoServidores := false",
            "NFe#1.LoadConfig(" + arquivo("nfeConfig.ini") + ")", "NFe#1.CNPJ := 12345678000195",
            "NFe#1.UF := SP", "NFe#1.CaminhoCertificado := /srv/cert.pfx", "NFe#1.SenhaCertificado := ***",
            "NFe#1.LogotipoEmitente := /srv/logo.png" }));
    EXPECT_EQ(nfe->cnpj(), "12345678000195");
    const auto consulta = server.statements("FROM NORVA_NFE.PARAMETROS P");
    // One set-up reads the company's parameters just once.
    ASSERT_EQ(consulta.size(), 1u);
    EXPECT_EQ(consulta[0].params.at(0).type, db::ParamType::Float);
}

TEST_F(ComponentesEdoc, AMissingSettingsFileLeavesTheComponentAsItWas)
{
    // The company row is complete but no file is created. An empty log means that not even the
    // CNPJ or the certificate is set without the file.
    parametrosEmpresa(2, "N", "12345678000195");

    const auto nfe = CriaComponenteNFe(2);
    const auto nfce = CriaComponenteNFCe(2);
    const auto cte = CriaComponenteCTe(2, 0);

    EXPECT_TRUE(chamadas().isEmpty()) << chamadas().join('\n').toStdString();
}

TEST_F(ComponentesEdoc, EachKindReadsItsOwnFileAndAnEmptyLogoIsNotSet)
{
    // The empty last argument replaces the default logo path, so no LogotipoEmitente line may
    // appear for the three kinds.
    parametrosEmpresa(3, "N", "98765432000110", "");
    for (const char* nome : { "nfceConfig.ini", "cteConfig.ini", "mdfeConfig.ini" })
        criaArquivo(nome);

    const auto nfce = CriaComponenteNFCe(3);
    const auto cte = CriaComponenteCTe(3, 0);
    auto mdfe = fiscal::factory().createMdfe();
    // Carrier 0 selects the company's own data, as the CNPJ checked below shows.
    ConfiguraComponenteMDFe(*mdfe, 0, CarregaParametrosEdocEmpresa(3));

    const QStringList linhas = chamadas();
    EXPECT_TRUE(linhas.contains("NFCe#1.LoadConfig(" + arquivo("nfceConfig.ini") + ")"));
    EXPECT_TRUE(linhas.contains("CTe#1.LoadConfig(" + arquivo("cteConfig.ini") + ")"));
    EXPECT_TRUE(linhas.contains("MDFe#1.LoadConfig(" + arquivo("mdfeConfig.ini") + ")"));
    EXPECT_TRUE(linhas.contains("MDFe#1.CNPJ := 98765432000110"));
    EXPECT_TRUE(linhas.filter("LogotipoEmitente").isEmpty());
}

TEST_F(ComponentesEdoc, CarrierSetUpUsesTheCarriersCertificateAndFiles)
{
    parametrosEmpresa(2, "N", "12345678000195");
    criaArquivo("transportadora-cte.ini");
    // Both paths are registered but just the CT-e file exists, which lets the second half test a
    // missing MDF-e file.
    transportadora(15, "/srv/transp.pfx", "outra", arquivo("transportadora-cte.ini"),
        arquivo("transportadora-mdfe.ini"));

    auto cte = fiscal::factory().createCte();
    ConfiguraComponenteCTe(*cte, 15, CarregaParametrosEdocEmpresa(2));
    // The company has a logo, yet no logo line is expected: the carrier's set-up leaves it unset.
    EXPECT_EQ(chamadas(),
        QStringList({ "CTe#1.AtualizarArquivoServidores := false",
            "CTe#1.LoadConfig(" + arquivo("transportadora-cte.ini") + ")", "CTe#1.CNPJ := 11222333000181",
            "CTe#1.UF := PR", "CTe#1.CaminhoCertificado := /srv/transp.pfx",
            "CTe#1.SenhaCertificado := ***" }));
    // The carrier number is bound as an integer, while the company code is bound as a float.
    EXPECT_EQ(server.statements("FROM NORVA_VEN.TRANSPORTADORA T").back().params.at(0).type,
        db::ParamType::Integer);

    // The MDF-e settings file is missing: nothing is configured, whatever the CT-e file is.
    auto mdfe = fiscal::factory().createMdfe();
    ConfiguraComponenteMDFe(*mdfe, 15, CarregaParametrosEdocEmpresa(2));
    EXPECT_TRUE(chamadas().filter("MDFe#1").isEmpty());
}

TEST_F(ComponentesEdoc, CarrierRegisterGapsStopTheSetUpInOrder)
{
    struct Caso {
        int sequencial;
        const char* certificado;
        const char* senha;
        const char* iniCte;
        const char* iniMdfe;
        const char* mensagem;
    };
    // Each row fills one more value than the one before, so the message shows which check comes
    // first. Blanks count as missing: "   " in case 21 fails like an empty path. Case 25 has no
    // register row and fails on the certificate as well.
    const Caso casos[] = {
        { 21, "   ", "", "", "", "Atenção! Caminho do Certificado não Informado" },
        { 22, "/c.pfx", " ", "", "", "Atenção! Senha do Certificado não Informada" },
        { 23, "/c.pfx", "s", "", "/m.ini", "Atenção! Caminho INI CT-e  não Informado" },
        { 24, "/c.pfx", "s", "/c.ini", "", "Atenção! Caminho INI MDF-e  não Informado" },
        { 25, nullptr, nullptr, nullptr, nullptr, "Atenção! Caminho do Certificado não Informado" },
    };
    for (const Caso& c : casos) {
        // A null certificate marks the case that must stay out of the register.
        if (c.certificado)
            transportadora(c.sequencial, c.certificado, c.senha, c.iniCte, c.iniMdfe);
    }
    const QString sufixo = QStringLiteral(
        " no Cadastro de Entidades - Transportadora - Aba Documentos Eletrônicos - Configurações");
    for (const Caso& c : casos) {
        // Both kinds must give the same message, so each needs both settings paths: case 23 has an
        // MDF-e path, yet its MDF-e set-up still stops on the missing CT-e one.
        for (const bool cte : { true, false }) {
            try {
                if (cte) {
                    auto componente = fiscal::factory().createCte();
                    ConfiguraComponenteCTe(*componente, c.sequencial, {});
                } else {
                    auto componente = fiscal::factory().createMdfe();
                    ConfiguraComponenteMDFe(*componente, c.sequencial, {});
                }
                ADD_FAILURE() << "no error for carrier " << c.sequencial;
            } catch (const core::ModuleError& e) {
                // The texts are compared exactly, including the double space before "não" in the
                // two INI messages.
                EXPECT_EQ(e.text(), QString::fromUtf8(c.mensagem) + sufixo) << c.sequencial;
            }
        }
    }
    // The register is checked before the component is touched, so a failed set-up leaves nothing
    // half configured.
    EXPECT_TRUE(chamadas().isEmpty());
}

} // namespace
