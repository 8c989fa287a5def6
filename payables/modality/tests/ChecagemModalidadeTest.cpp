// The rules of a payment modality that need no window: the one bank tab its paying bank shows and
// the checks of its post, with what they normalise in the row.

#include "payables/modality/ChecagemModalidade.h"

#include "payables/modality/BancoModalidade.h"

#include <gtest/gtest.h>

namespace {

using modalidade::ContextoModalidade;
using modalidade::Recusa;

// The bank code alone picks the tab except for 237, where the layout decides: PAGFOR gives
// TabBradesco and CNAB 240 gives TabBradescoCNAB240. Banks 104 and 0 have no tab, and the lookup
// must then return nothing.
TEST(BancoModalidade, EachPayingBankShowsExactlyItsTab)
{
    struct Caso {
        int banco;
        const char* leiaute;
        const char* aba; // nullptr: none
    };
    const Caso casos[] = { { 1, "CNAB 240", "TabBrasil" }, { 33, "CNAB 240", "TabSantander" },
        { 41, "CNAB 240", "tabBanrisul" }, { 237, "PAGFOR", "TabBradesco" },
        { 237, "CNAB 240", "TabBradescoCNAB240" }, { 341, "CNAB 240", "TabItau" },
        { 356, "CNAB 240", "TabReal" }, { 399, "CNAB 240", "TabHSBC" }, { 409, "CNAB 240", "TabUnibanco" },
        { 422, "CNAB 240", "tabSafra" }, { 637, "CNAB 240", "tabSofisa" }, { 745, "CNAB 240", "TabCitibank" },
        { 748, "CNAB 240", "TabSicredi" }, { 756, "CNAB 240", "TbSSicoob" }, { 104, "CNAB 240", nullptr },
        { 0, "", nullptr } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        const auto aba = modalidade::abaDoBanco(c.banco, QString::fromLatin1(c.leiaute));
        // A bank without a tab ends its case here, because the checks below dereference the
        // result.
        if (!c.aba) {
            EXPECT_FALSE(aba);
            continue;
        }
        ASSERT_TRUE(aba);
        // The comparison is case-sensitive, and the names do not agree in case: tabBanrisul,
        // tabSafra and tabSofisa start with a small letter, the others with a capital.
        EXPECT_STREQ(aba->aba, c.aba);
    }
    // Fourteen of the cases above name a tab, so a tab added to the table without a case here
    // fails the test.
    EXPECT_EQ(modalidade::abasBanco().size(), 14u);
}

// The row each case starts from. Bank 104 has no tab of its own, so a case about a bank's rule
// names that bank itself, and the value of 100 stays well below the title's 1044.
QVariantMap linhaBase()
{
    return { { "CODIGO_BANCO_MODALIDADE", 104 }, { "MODALIDADE_PAGAMENTO", "01" }, { "VALOR", 100.0 },
        { "CODIGO_BANCO_FORNECEDOR", 104 } };
}

// All four amounts of the title start at 1044, so a case about amounts needs to change only the
// side it is about.
ContextoModalidade contextoBase()
{
    ContextoModalidade c;
    c.valorLiquido = text::Decimal::fromDouble(1044);
    c.valor = c.valorAberto = c.valorAtualizado = c.valorLiquido;
    return c;
}

// Each case lays its own fields over a valid base row, adjusts the context and runs the whole
// check. Since a single refusal comes back, a case must satisfy the checks that run before the one
// it aims at, or it gets another message.
TEST(ChecagemModalidade, EachCheckRefusesWithItsTextAndStopsThePost)
{
    struct Caso {
        const char* nome;
        QVariantMap linha; // over linhaBase
        // Runs on a fresh base context just before the check, so a change made for one case does
        // not reach the next.
        std::function<void(ContextoModalidade&)> contexto;
        const char* mensagem; // empty: passes
        // Compared only when a refusal is expected; in a case that passes, the value has no
        // effect.
        Recusa::Tipo tipo;
    };
    const auto nada = [](ContextoModalidade&) {};
    // The document checks run only with this switch on: a CNPJ of "1" passes in the case that
    // leaves it off.
    const auto validar = [](ContextoModalidade& c) { c.validarCnpjCpf = true; };
    // Amounts are judged against the title's 1044: 45 with 1000 already in other modalities makes
    // 1045 and is refused, while 44.004 makes 1044.004, under half a cent over, and passes. The
    // 12-character key also lacks its account and service types, yet the key's own error must come
    // first. The invalid CNPJ and CPF have the right length and only their last digit is off by
    // one, so a check of length alone would let them through. A favoured party with a name but
    // neither person type nor document is refused as a CPF.
    const Caso casos[] = {
        { "CPF/CNPJ key of 12 characters, before the required fields",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "MODALIDADE_PAGAMENTO", "45" }, { "TIPO_CHAVE", "03" },
                { "CHAVE_PIX", "123456789012" } },
            nada, "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.", Recusa::Erro },
        { "e-mail key without @",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "MODALIDADE_PAGAMENTO", "45" }, { "TIPO_CHAVE", "02" },
                { "CHAVE_PIX", "fornecedor.com.br" } },
            nada, "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.", Recusa::Erro },
        { "key type without key",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "MODALIDADE_PAGAMENTO", "45" }, { "TIPO_CHAVE", "04" } },
            nada, "O tipo de chave está marcado, necessário informar a chave pix.", Recusa::Aviso },
        { "random key without service type",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "MODALIDADE_PAGAMENTO", "45" }, { "TIPO_CHAVE", "04" },
                { "CHAVE_PIX", "x" }, { "TIPO_CONTA", "1" } },
            nada,
            "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
            "modalidade "
            "45.\nFavor Verificar!",
            Recusa::Aviso },
        { "Itaú QR code without the code",
            { { "CODIGO_BANCO_MODALIDADE", 341 }, { "MODALIDADE_PAGAMENTO", "47" },
                { "FINALIDADE_DOC", "01" } },
            nada,
            "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\nFavor "
            "Verificar!",
            Recusa::Aviso },
        { "more than the title", { { "VALOR", 45.0 } },
            [](ContextoModalidade& c) { c.valorTotal = text::Decimal::fromDouble(1000); },
            "O valor a pagar não pode ser maior que o valor do título!", Recusa::Aviso },
        { "less than half a cent above passes", { { "VALOR", 44.004 } },
            [](ContextoModalidade& c) { c.valorTotal = text::Decimal::fromDouble(1000); }, "",
            Recusa::Aviso },
        { "the paid modalities and the row's old value do not count", { { "VALOR", 444.0 } },
            [](ContextoModalidade& c) {
                // With the row being edited, its old value is already inside the total and must
                // come off together with what is paid: 444 + 1000 - 300 - 100 = 1044, exactly the
                // title's value, so nothing is refused.
                c.insercao = false;
                c.valorTotal = text::Decimal::fromDouble(1000);
                c.valorBaixado = text::Decimal::fromDouble(300);
                c.valorAnterior = text::Decimal::fromDouble(100);
            },
            "", Recusa::Aviso },
        { "slip amount unlike the title's", { { "VALOR_DOCUMENTO", 500.0 } }, nada,
            "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
            "Verifique!",
            Recusa::Aviso },
        { "slip amount of a Santander supplier is not checked",
            { { "VALOR_DOCUMENTO", 500.0 }, { "CODIGO_BANCO_FORNECEDOR", 33 } }, nada, "", Recusa::Aviso },
        { "Bradesco account with special characters",
            { { "CODIGO_BANCO_FORNECEDOR", 237 }, { "MODALIDADE_PAGAMENTO", "31" },
                { "CONTA_CORRENTE_FORNECEDOR", "1234-5" } },
            nada,
            "Atenção! A Conta Corrente informada(1234-5) possui caracteres especiais. Verifique o cadastro "
            "de "
            "Entidades!",
            Recusa::Aviso },
        { "no paying bank", { { "CODIGO_BANCO_MODALIDADE", QVariant() } }, nada,
            "É necessário informar o Banco!", Recusa::Erro },
        { "HSBC kind 03 between accounts of HSBC",
            { { "CODIGO_BANCO_MODALIDADE", 399 }, { "MODALIDADE_PAGAMENTO", "03" },
                { "CODIGO_BANCO_FORNECEDOR", 399 } },
            nada, "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes",
            Recusa::Aviso },
        { "HSBC kind 01 to another bank",
            { { "CODIGO_BANCO_MODALIDADE", 399 }, { "MODALIDADE_PAGAMENTO", "01" },
                { "CODIGO_BANCO_FORNECEDOR", 237 } },
            nada, "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco",
            Recusa::Aviso },
        { "Unibanco kind 02 to another bank",
            { { "CODIGO_BANCO_MODALIDADE", 409 }, { "MODALIDADE_PAGAMENTO", "02" },
                { "CODIGO_BANCO_FORNECEDOR", 1 } },
            nada, "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.",
            Recusa::Aviso },
        { "Bradesco CNAB 240 slip without bar code",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "MODALIDADE_PAGAMENTO", "11" } },
            [](ContextoModalidade& c) { c.leiautePagfor = QStringLiteral("CNAB 240"); },
            "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.", Recusa::Erro },
        { "Sicoob slip without due date",
            { { "CODIGO_BANCO_MODALIDADE", 756 }, { "MODALIDADE_PAGAMENTO", "11" },
                { "CODIGO_BARRA_BOLETO", "2379" } },
            nada, "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.",
            Recusa::Erro },
        { "invalid CNPJ of a legal person",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "TIPO_PESSOA_FAVORECIDO", "J" },
                { "CNPJ_CPF_FAVORECIDO", "11222333000182" } },
            validar, "CNPJ do Favorecido inválido !", Recusa::Erro },
        { "invalid CPF of a natural person",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "TIPO_PESSOA_FAVORECIDO", "F" },
                { "CNPJ_CPF_FAVORECIDO", "52998224726" } },
            validar, "CPF do Favorecido inválido !", Recusa::Erro },
        { "valid CNPJ",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "TIPO_PESSOA_FAVORECIDO", "J" },
                { "CNPJ_CPF_FAVORECIDO", "11.222.333/0001-81" } },
            validar, "", Recusa::Aviso },
        { "name only and no document",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "RAZAO_SOCIAL_FAVORECIDO", "Fulano" } }, validar,
            "CPF do Favorecido inválido !", Recusa::Erro },
        { "no check without the parameter",
            { { "CODIGO_BANCO_MODALIDADE", 237 }, { "TIPO_PESSOA_FAVORECIDO", "J" },
                { "CNPJ_CPF_FAVORECIDO", "1" } },
            nada, "", Recusa::Aviso },
        { "blank name and document are not checked", { { "CODIGO_BANCO_MODALIDADE", 237 } }, validar, "",
            Recusa::Aviso },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The row is rebuilt for each case because the check may write to it, and a field
        // normalised in one case would otherwise leak into the next.
        QVariantMap linha = linhaBase();
        // Inserting replaces the value of a key already present. This is how the case without a
        // paying bank works: its empty QVariant takes the place of the base row's 104.
        for (auto it = caso.linha.cbegin(); it != caso.linha.cend(); ++it)
            linha.insert(it.key(), it.value());
        ContextoModalidade c = contextoBase();
        caso.contexto(c);
        const auto recusa = modalidade::checaModalidade(linha, c);
        // An empty expected message means the row must pass, and the case ends here because there
        // is no refusal to compare.
        if (QString::fromUtf8(caso.mensagem).isEmpty()) {
            // The streamed text is evaluated only when the expectation fails, that is, when there
            // is a refusal to read, so the dereference never meets an empty result.
            EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
            continue;
        }
        // A missing refusal ends the whole test, not just this case, so the cases after it do not
        // run.
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(caso.mensagem));
        // The kind is checked apart from the text, so a warning turned into an error fails even if
        // its wording stays the same.
        EXPECT_EQ(recusa->tipo, caso.tipo);
    }
}

// The check also changes the row it is given, so a caller must go on with that same row
// afterwards. Each row here must first pass, and then the fields the check filled, cleared or
// rewrote are read back from it.
TEST(ChecagemModalidade, ThePostNormalisesTheRow)
{
    // One context serves all four rows; each pays 10, far below the title's 1044, so the amount
    // does not refuse them.
    ContextoModalidade c = contextoBase();
    // The row carries all the fields a PIX by key requires, service type included, so it passes,
    // and the one-digit account type "1" comes back padded as "01". The phone key without +55 is
    // not refused at this point.
    QVariantMap pix { { "CODIGO_BANCO_MODALIDADE", 341 }, { "MODALIDADE_PAGAMENTO", "45" },
        { "TIPO_CHAVE", "01" }, { "CHAVE_PIX", "11999990000" }, { "FINALIDADE_DOC", "01" },
        { "TIPO_CONTA", "1" }, { "VALOR", 10.0 } };
    EXPECT_FALSE(modalidade::checaModalidade(pix, c));
    EXPECT_EQ(pix.value("TIPO_CONTA").toString(), QStringLiteral("01"));

    // Branch and account come without check digits, and the check fills both in. The account has
    // to be plain digits: "1234-5" is refused in the cases above.
    QVariantMap bradesco { { "CODIGO_BANCO_MODALIDADE", 237 }, { "MODALIDADE_PAGAMENTO", "31" },
        { "CODIGO_BANCO_FORNECEDOR", 237 }, { "CODIGO_AGENCIA_FORNECEDOR", "1234" },
        { "CONTA_CORRENTE_FORNECEDOR", "56789" }, { "VALOR", 10.0 } };
    EXPECT_FALSE(modalidade::checaModalidade(bradesco, c));
    // Only the presence of the two digits is tested, not their values, so an error in the
    // calculation would not show here.
    EXPECT_FALSE(bradesco.value("DIGITO_AGENCIA_FORNECEDOR").toString().isEmpty());
    EXPECT_FALSE(bradesco.value("DIGITO_CONTA_FORNECEDOR").toString().isEmpty());

    // Kind 01 at Santander does not keep a bar code: the one left in the row is emptied and the
    // post goes on without a refusal.
    QVariantMap santander { { "CODIGO_BANCO_MODALIDADE", 33 }, { "MODALIDADE_PAGAMENTO", "01" },
        { "CODIGO_BARRA_BOLETO", "0339" }, { "VALOR", 10.0 } };
    EXPECT_FALSE(modalidade::checaModalidade(santander, c));
    // A key absent from the map also reads as null, so this holds whether the check empties the
    // field or removes it.
    EXPECT_TRUE(santander.value("CODIGO_BARRA_BOLETO").isNull());

    // Kind 01 at Sicoob drops the tax reference number left in the row, and the row also gains a
    // field it did not have: CODIGO_BANCO, with the paying bank's code, 756.
    QVariantMap sicoob { { "CODIGO_BANCO_MODALIDADE", 756 }, { "MODALIDADE_PAGAMENTO", "01" },
        { "NUMERO_REFERENCIA_TRIBUTO", "77" }, { "VALOR", 10.0 } };
    EXPECT_FALSE(modalidade::checaModalidade(sicoob, c));
    EXPECT_TRUE(sicoob.value("NUMERO_REFERENCIA_TRIBUTO").isNull());
    EXPECT_EQ(sicoob.value("CODIGO_BANCO").toInt(), 756);
}

} // namespace
