/*
 * Checks which document manager a company gets and the small helpers around it. The company's
 * MENSAGEIRO value chooses between two variants, each reachable afterwards through its own global
 * accessor, and the in-process one has its components configured on creation. The other tests
 * cover the time zone lookup, the user's temporary folder and the file path built from a document
 * key. The folder tests redirect TMPDIR, so they leave the real temporary folder alone.
 */
#include "edoc/support/GerenciadorEdoc.h"

#include <optional>
#include <unistd.h>

#include <QFileInfo>

#include "edoc/support/RetornoSefaz.h"
#include "edoc/support/tests/Fixture.h"
#include "platform/core/ModuleError.h"

#include <gtest/gtest.h>

namespace {

// Gives an environment variable a value for the life of the object.
class VariavelAmbiente {
private:
    const char* m_nome;
    // Empty when the variable was not set before, which differs from being set to an empty value:
    // the first is unset again at the end, the second is put back.
    std::optional<QByteArray> m_anterior;

public:
    VariavelAmbiente(const char* nome, const QByteArray& valor)
        : m_nome(nome)
    {
        if (qEnvironmentVariableIsSet(nome))
            m_anterior = qgetenv(nome);
        qputenv(nome, valor);
    }
    ~VariavelAmbiente()
    {
        if (m_anterior)
            qputenv(m_nome, *m_anterior);
        else
            qunsetenv(m_nome);
    }
    // A copy would restore the variable a second time, perhaps after another object had changed
    // it.
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;
};

using GerenciadorEdoc = EdocFixture;

TEST_F(GerenciadorEdoc, OnlyAnExactMSelectsTheServerVariant)
{
    parametrosEmpresa(1, "M", "12345678000195");
    criaArquivo("nfeConfig.ini");

    // The second argument is the company whose parameters decide the variant.
    IImplementsEdoc* gerenciador = CriaGerenciadorEdoc(0, 1);
    ASSERT_NE(gerenciador, nullptr);
    EXPECT_EQ(F_eDoc(), gerenciador);
    EXPECT_EQ(F_eDoc_Nativo(), nullptr);
    // The whole log is checked here, not just sets and operations.
    EXPECT_TRUE(fiscalServer.log().empty());

    // This variant can be created and given an identifier; it is the request for a document that
    // must fail, with a message for the user.
    gerenciador->fncSetIdentificador(kIdentificadorNotaEntrada.toString());
    try {
        gerenciador->gerenciarNFe(10);
        ADD_FAILURE() << "the manager answered";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(),
            "O gerenciador de documentos eletrônicos (servidor de documentos) não está disponível nesta "
            "versão do "
            "módulo.");
    }

    // Lower case, a trailing space and an empty value are near misses of "M", and each must give
    // the in-process variant. The first manager's pointer has to stay unchanged meanwhile, as the
    // variants do not share a variable.
    for (const char* mensageiro : { "m", "M ", "" }) {
        parametrosEmpresa(2, mensageiro, "98765432000110");
        IImplementsEdoc* nativo = CriaGerenciadorEdoc(0, 2);
        EXPECT_EQ(F_eDoc_Nativo(), nativo) << mensageiro;
        EXPECT_EQ(F_eDoc(), gerenciador) << mensageiro;
        EXPECT_THROW(nativo->selecionarNFe(), core::ModuleError);
    }
}

TEST_F(GerenciadorEdoc, InProcessVariantGetsItsComponentsConfiguredForTheCompanyAsked)
{
    parametrosEmpresa(1, "N", "12345678000195");
    parametrosEmpresa(2, "N", "98765432000110");
    for (const char* nome : { "nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini" })
        criaArquivo(nome);

    // Both managers live at once, so the numbers in the log tell them apart: #1 belongs to company
    // 1 and #2 to company 2.
    IImplementsEdoc* primeiro = CriaGerenciadorEdoc(0, 1);
    IImplementsEdoc* segundo = CriaGerenciadorEdoc(0, 2);
    EXPECT_NE(primeiro, segundo);
    // The accessor gives the manager created last, although the first still exists.
    EXPECT_EQ(F_eDoc_Nativo(), segundo);

    const QStringList linhas = chamadas();
    // Comparing the full list also fixes the order NF-e, CT-e, MDF-e within each manager.
    EXPECT_EQ(linhas.filter("LoadConfig"),
        QStringList({ "NFe#1.LoadConfig(" + arquivo("nfeConfig.ini") + ")",
            "CTe#1.LoadConfig(" + arquivo("cteConfig.ini") + ")",
            "MDFe#1.LoadConfig(" + arquivo("mdfeConfig.ini") + ")",
            "NFe#2.LoadConfig(" + arquivo("nfeConfig.ini") + ")",
            "CTe#2.LoadConfig(" + arquivo("cteConfig.ini") + ")",
            "MDFe#2.LoadConfig(" + arquivo("mdfeConfig.ini") + ")" }));
    EXPECT_EQ(linhas.filter(".CNPJ :="),
        QStringList({ "NFe#1.CNPJ := 12345678000195", "CTe#1.CNPJ := 12345678000195",
            "MDFe#1.CNPJ := 12345678000195", "NFe#2.CNPJ := 98765432000110", "CTe#2.CNPJ := 98765432000110",
            "MDFe#2.CNPJ := 98765432000110" }));

    // A form that goes clears its variable.
    ui::application().freeOwned();
    EXPECT_EQ(F_eDoc_Nativo(), nullptr);
}

TEST_F(GerenciadorEdoc, ACompanyWithoutParametersGetsTheInProcessVariantUnconfigured)
{
    // Company 9 has no parameter row, so its MENSAGEIRO reads as empty, and an empty value is not
    // "M".
    IImplementsEdoc* gerenciador = CriaGerenciadorEdoc(0, 9);
    EXPECT_EQ(F_eDoc_Nativo(), gerenciador);
    EXPECT_TRUE(chamadas().isEmpty());
    EXPECT_TRUE(RetornaParametroMensageiro(9).isEmpty());

    parametrosEmpresa(4, "M", "12345678000195");
    EXPECT_EQ(RetornaParametroMensageiro(4), "M");
}

TEST_F(GerenciadorEdoc, FusoHorarioIsReadForTheStateBound)
{
    // The first lookup finds one row and the second finds none, so the second state must give an
    // empty string.
    server.addResult("FROM NORVA_MAT.ESTADO WHERE UF = :pUF", { { "FUSO_HORARIO", db::FieldType::String } },
        { { QString("-04:00") } }, 1);
    server.addResult(
        "FROM NORVA_MAT.ESTADO WHERE UF = :pUF", { { "FUSO_HORARIO", db::FieldType::String } }, {});

    EXPECT_EQ(RetornaFusoHorario("MT"), "-04:00");
    EXPECT_EQ(RetornaFusoHorario("X' OR '1'='1"), "");
    const auto consultas = server.statements("NORVA_MAT.ESTADO");
    ASSERT_EQ(consultas.size(), 2u);
    EXPECT_EQ(consultas[0].params.at(0).value.toString(), "MT");
    // The quotes arrive unchanged inside the bound parameter, which shows that the state is not
    // joined into the SQL text.
    EXPECT_EQ(consultas[1].params.at(0).value.toString(), "X' OR '1'='1");
}

TEST(DiretorioTemp, IsAFolderOnlyTheUserCanEnter)
{
    QTemporaryDir base;
    VariavelAmbiente tmpdir("TMPDIR", base.path().toUtf8());
    // The user's number is part of the name, so users sharing one temporary folder do not meet:
    // user 1000 gets "norva-1000/". The closing slash lets callers append a file name directly.
    const QString esperado = base.path() + QStringLiteral("/norva-%1/").arg(::getuid());
    const QFile::Permissions grupoOutros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

    const QString pasta = RetornaDiretorioTemp();
    EXPECT_EQ(pasta, esperado);
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    // No permission bit for group or others may be set, whatever the process's umask would have
    // left.
    EXPECT_FALSE(QFileInfo(pasta).permissions() & grupoOutros);

    // A folder left open to others is closed again before it is used.
    ASSERT_TRUE(QFile::setPermissions(pasta, QFile::permissions(pasta) | QFile::ReadOther | QFile::ExeOther));
    EXPECT_EQ(RetornaDiretorioTemp(), esperado);
    EXPECT_FALSE(QFileInfo(pasta).permissions() & grupoOutros);
}

TEST(DiretorioTemp, ALinkOrAFileInItsPlaceIsNotUsed)
{
    QTemporaryDir base;
    QTemporaryDir alheia;
    VariavelAmbiente tmpdir("TMPDIR", base.path().toUtf8());
    const QString nome = base.path() + QStringLiteral("/norva-%1").arg(::getuid());

    // The link leads to a real folder, so a check that follows links would accept it. The link
    // itself must be noticed, and the refusal is an empty string rather than an exception.
    ASSERT_TRUE(QFile::link(alheia.path(), nome));
    EXPECT_EQ(RetornaDiretorioTemp(), "");
    // Removes the link alone; the name must be free before a plain file can take its place.
    ASSERT_TRUE(QFile::remove(nome));

    QFile arquivo(nome);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    EXPECT_EQ(RetornaDiretorioTemp(), "");
}

TEST(CaminhoArquivoChave, TakesOnlyKeysOf44Digits)
{
    const QString chave = QStringLiteral("35240512345678000195550010000012341876543210");
    EXPECT_EQ(CaminhoArquivoChave("/tmp/norva-1/", chave, "-nfe.pdf"), "/tmp/norva-1/" + chave + "-nfe.pdf");

    // Wrong lengths come first (43, 45 and 0), then a path. The last three are 44 characters long,
    // so counting is not enough: one holds "/../", one ends in a letter, and one starts with an
    // Arabic digit, which QChar::isDigit() would accept. Only the ASCII digits 0 to 9 may pass.
    const QString recusadas[] = { chave.left(43), chave + u'1', QString(), "../../../../etc/passwd",
        chave.left(40) + "/../", chave.left(43) + u'x', QString(chave).replace(0, 1, QStringLiteral("٣")) };
    for (const QString& recusada : recusadas)
        EXPECT_THROW(CaminhoArquivoChave("/tmp/", recusada, ".xml"), core::ModuleError)
            << recusada.toStdString();
}

} // namespace
