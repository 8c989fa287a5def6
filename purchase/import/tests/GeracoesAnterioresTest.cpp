// What both older generations of the mapping form share around a CT-e's lines: the titles of the
// carrier's instalment plan on the category, and the titles' supplier rule with each generation's
// text.

#include "platform/db/Field.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"

namespace {

using namespace mapeamento_teste;
using Primeira = TF_Nota_Entrada_DE_PARA_Produtos;
using Segunda = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

// How a test opens each generation on a CT-e of 1500.00 issued on the 5th of March.
template<class Form> struct Geracao;
template<> struct Geracao<Primeira> {
    static QDate emissao() { return QDate(2012, 3, 5); }
    static QString prefixo() { return {}; }
    static std::unique_ptr<Primeira> abre()
    {
        auto f = std::make_unique<Primeira>(nullptr, false, 3);
        f->XMLDocument1.XML.append(cte104());
        f->ExecutaWS();
        f->CarregaDadosNotaFiscal();
        return f;
    }
};
template<> struct Geracao<Segunda> {
    static QDate emissao() { return QDate(2014, 3, 5); }
    static QString prefixo() { return QStringLiteral(" - "); }
    static std::unique_ptr<Segunda> abre()
    {
        auto f = std::make_unique<Segunda>(nullptr);
        f->CodigoEmpresa = 3;
        f->UfEmpresa = QStringLiteral("RS");
        f->nEspecie = QStringLiteral("CTE");
        f->XMLDocument1.XML.append(cte200());
        f->ExecutaWS(f->nEspecie);
        f->FormShow(nullptr);
        return f;
    }
};

template<class Form> class GeracoesAnteriores : public GeracaoAnteriorTeste<Form> {
};
using Formas = ::testing::Types<Primeira, Segunda>;
TYPED_TEST_SUITE(GeracoesAnteriores, Formas);

TYPED_TEST(GeracoesAnteriores, TheCarriersPlanGivesTheTitlesOnTheCategoryAndApprovesTheFirstOfSeveral)
{
    const struct {
        const char* nome;
        std::vector<ParcelaFrete> parcelas;
        std::vector<const char*> valores;
    } casos[] = {
        // Each share at the cent halves away from zero; the last takes the remainder.
        { "thirds", { { 1, 33.33, 10 }, { 2, 33.33, 20 }, { 3, 33.34, 30 } },
            { "499,95", "499,95", "500,10" } },
        { "50 and 40", { { 1, 50, 10 }, { 2, 40, 20 } }, { "750,00", "750,00" } },
        { "one", { { 1, 100, 10 } }, { "1500,00" } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        this->db.geraFreteAuto = 1;
        // The carrier's own criterion would approve nothing: these forms do not read it.
        this->db.criterio = QStringLiteral("T");
        this->db.parcelas = c.parcelas;
        auto f = Geracao<TypeParam>::abre();
        this->categoria(*f, "30");
        db::MemoryDataset& t = f->RxMTitulos;
        ASSERT_EQ(t.RecordCount(), static_cast<int>(c.valores.size()));
        t.First();
        for (std::size_t i = 0; i < c.valores.size(); ++i, t.Next()) {
            EXPECT_EQ(t.FieldByName(QStringLiteral("Valor"))->AsDecimal(),
                text::Decimal::parse(QString::fromLatin1(c.valores[i])))
                << i;
            EXPECT_EQ(t.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date(),
                Geracao<TypeParam>::emissao().addDays(static_cast<int>(c.parcelas[i].dias)));
            EXPECT_EQ(t.FieldByName(QStringLiteral("Aprovado"))->AsInteger(), i == 0 && c.parcelas.size() > 1)
                << i;
            EXPECT_EQ(
                t.FieldByName(QStringLiteral("RazaoSocial"))->AsString(), QStringLiteral("TRANSPORTES SUL"));
        }
        // The plan's titles are the form's: the clerk adds and removes none.
        EXPECT_FALSE(f->sbInserirTitulo.Enabled());
        EXPECT_FALSE(f->sbExcluirTitulo.Enabled());
    }
    // Without a plan the document's charge stays the title, and the clerk may edit the titles.
    this->db.geraFreteAuto = 0;
    this->db.parcelas.clear();
    auto f = Geracao<TypeParam>::abre();
    this->categoria(*f, "30");
    ASSERT_EQ(f->RxMTitulos.RecordCount(), 1);
    f->RxMTitulos.First();
    EXPECT_EQ(
        f->RxMTitulos.FieldByName(QStringLiteral("Valor"))->AsDecimal(), text::Decimal::parse(u"1500,00"));
    EXPECT_TRUE(f->sbInserirTitulo.Enabled());
}

TYPED_TEST(GeracoesAnteriores, ATitlesUnknownSupplierIsRefusedWithTheGenerationsText)
{
    this->db.server.addResult(QStringLiteral("^SELECT RAZAO_SOCIAL FROM NORVA_MAT\\.FORNECEDOR"),
        { { "RAZAO_SOCIAL", FieldType::String, 60 } }, {});
    auto f = Geracao<TypeParam>::abre();
    this->categoria(*f, "30");
    f->sbInserirTituloClick(&f->sbInserirTitulo);
    db::MemoryDataset& t = f->RxMTitulos;
    t.Edit();
    this->host.expectMessage(
        Geracao<TypeParam>::prefixo() + QStringLiteral("Fornecedor não existe!"), ui::mrOk);
    EXPECT_THROW(t.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(999), ui::Abort);
    EXPECT_EQ(this->host.shown().back().caption, QStringLiteral("Títulos"));
}

} // namespace
