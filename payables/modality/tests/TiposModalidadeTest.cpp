// The layout the modality form's set-up runs for each paying bank, and the two fixed kind lists
// against the sub-tabs the layout tabs are built with.

#include "payables/modality/TiposModalidade.h"

#include <set>

#include "payables/modality/AbasLeiaute.h"

#include <gtest/gtest.h>

namespace {

using modalidade::Leiaute;

TEST(TiposModalidade, TheSetUpPicksTheLayoutByTheBankInItsOrderAndBradescoByTheExactLayoutName)
{
    struct Caso {
        int banco;
        const char* leiaute;
        std::optional<Leiaute> esperado;
    };
    const Caso casos[] = {
        { 1, "", Leiaute::BancoDoBrasil },
        { 33, "", Leiaute::Santander },
        { 341, "CNAB 240", Leiaute::Itau },
        { 356, "", Leiaute::Real },
        { 409, "", Leiaute::Unibanco },
        { 237, "PAGFOR", Leiaute::BradescoPagfor },
        { 237, "", Leiaute::BradescoPagfor },
        { 237, "cnab 240", Leiaute::BradescoPagfor },
        { 237, "CNAB 240", Leiaute::BradescoCnab240 },
        { 41, "", Leiaute::Banrisul },
        { 422, "", Leiaute::Safra },
        { 637, "", Leiaute::Sofisa },
        { 745, "", Leiaute::Citibank },
        { 756, "", Leiaute::Sicoob },
        { 748, "", Leiaute::Sicredi },
        { 399, "", std::nullopt },
        { 0, "", std::nullopt },
        { 104, "CNAB 240", std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(modalidade::leiauteDaConfiguracao(c.banco, QString::fromLatin1(c.leiaute)), c.esperado);
    }
    EXPECT_EQ(modalidade::leiauteDoBanco(399, QString()), Leiaute::Hsbc);
}

TEST(TiposModalidade, EveryKindHasOneCodeOneTextAndASubTabOfItsLayout)
{
    const std::pair<std::span<const modalidade::TipoPagamento>, const modalidade::AbaLeiaute*> listas[]
        = { { modalidade::tiposPagfor(), &modalidade::abaPagfor() },
              { modalidade::tiposHsbc(), &modalidade::abaHsbc() } };
    for (const auto& [tipos, aba] : listas) {
        SCOPED_TRACE(aba->aba);
        EXPECT_EQ(tipos.size(), 8u);
        std::set<std::string> codigos, textos;
        for (const modalidade::TipoPagamento& t : tipos) {
            codigos.insert(t.codigo);
            textos.insert(t.texto);
            EXPECT_EQ(modalidade::tipoPorCodigo(tipos, QString::fromLatin1(t.codigo)), &t);
            bool temSubAba = false;
            for (const modalidade::SubAba& s : aba->subAbas)
                temSubAba = temSubAba || qstrcmp(s.nome, t.subAba) == 0;
            EXPECT_TRUE(temSubAba) << t.subAba;
        }
        EXPECT_EQ(codigos.size(), tipos.size());
        EXPECT_EQ(textos.size(), tipos.size());
        EXPECT_EQ(modalidade::tipoPorCodigo(tipos, QStringLiteral("99")), nullptr);
    }
}

} // namespace
