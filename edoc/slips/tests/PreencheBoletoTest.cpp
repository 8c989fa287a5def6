/*
 * Pins down how a title's row, the account's settings and the invoicing method become the
 * properties of the slip component. The first tests call the text and amount rules directly,
 * without a database. The others change the shared fixture's rows, let it fill a slip and compare
 * the property map it returns, together with the fields left on the form. Filling comes before
 * numbering: a title refused while being filled must not use up a number from the bank's range.
 */
#include "edoc/slips/PreencheBoleto.h"

#include "edoc/slips/tests/FixtureBoleto.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto_teste;
using PreencheBoleto = FixtureBoleto;

TEST(RegrasBoleto, AmountsAreTenThousandthsAndTheGuarantorHasAtLeastFourteenDigits)
{
    // Amounts are whole numbers of ten-thousandths: 1234.56 times 10000 is 12345600. The next
    // value comes to 0.5 and goes up to 1, its negative down to -1.
    EXPECT_EQ(boleto::DecimosMilesimos(dec("1234.56")), 12345600);
    EXPECT_EQ(boleto::DecimosMilesimos(dec("0.00005")), 1); // half away from zero
    EXPECT_EQ(boleto::DecimosMilesimos(dec("-0.00005")), -1);
    EXPECT_EQ(boleto::FormataCNPJAvalista(""), "00000000000000");
    EXPECT_EQ(boleto::FormataCNPJAvalista("12.345.678/0001-95"), "12345678000195");
    // Punctuation is removed first, then zeros go in front up to fourteen: the eleven digits of a
    // person's number get three.
    EXPECT_EQ(boleto::FormataCNPJAvalista("123.456.789-09"), "00012345678909");
    // The QR code lives two days past the due date, counted in whole days from the server's time.
    EXPECT_EQ(boleto::TempoExpiracaoPix(QDateTime(QDate(2027, 1, 28), QTime(10, 0)), QDate(2027, 1, 31)),
        2 * 86400 + 172800);
}

TEST(RegrasBoleto, TheObservationIsCutIntoEightSentencesOfSeventyCharacters)
{
    // The input holds a line break, a full stop followed by a blank, a point inside a number and
    // an overlong rest, one for each way a line can end or must not end.
    const QStringList l = boleto::LinhasInstrucaoObservacao(
        "Não receber após o vencimento.\r\nMulta de R$ 1.234,56 após o vencimento. " + QString(80, u'x'));
    // Stops the test when the count differs, because the entries are read by index below. Unused
    // places are filled with empty lines.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[0], "Não receber após o vencimento.");
    EXPECT_EQ(l[1], "Multa de R$ 1.234,56 após o vencimento."); // the thousands point stays inside
    EXPECT_EQ(l[2], QString(70, u'x')); // the rest after the last full stop, cut
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(boleto::LinhasInstrucaoObservacao("").join(""), "");
}

TEST(RegrasBoleto, ObservationTagsFollowTheAccountsStandardTextSetting)
{
    boleto::ValoresObservacao v;
    v.codigoCliente = "3301";
    v.codigoRepresentante = "17";
    // Amounts come out with two decimals, a decimal comma and a point for thousands: 1500 as
    // 1.500,00, and 0.033 as 0,03.
    v.descontoAbatimento = dec("1500");
    v.valorMulta = dec("24.69");
    v.multa = dec("2");
    v.moraDiaria = dec("1.5");
    v.percentualMoraDiaria = dec("0.033");
    v.valorDesconto = dec("12.35");
    v.desconto = dec("1");
    v.diasProtesto = "5";
    // The two dates arrive in different forms, year first here and day first for the protest; both
    // come out day first.
    v.dataDesconto = "2027-01-20";
    v.dataProtesto = "05/02/2027";
    // The separators make each replacement visible in one comparison. The fine appears under two
    // spellings and its rate under two names, and each of them must be replaced.
    const QString tags
        = "<codigo cliente>/<codigo agente>|<valor abatimento>|<valor_multa>|<dias protesto>|"
          "<valor multa>|<multa>|<percentual multa>|<valor mora diaria>|<percentual mora diaria>|"
          "<valor desconto>|<percentual desconto>|<data desconto>|<data protesto>";
    const struct {
        bool padrao;
        int opcaoValor;
        // With the standard text off, the rebate and the protest days are bare values; with it on,
        // each becomes a sentence. Value option 2 empties the rebate sentence and leaves the
        // others alone.
        const char* esperado;
    } casos[] = {
        { false, 0, "3301/17|1.500,00|24,69|5|24,69|2,00|2,00|1,50|0,03|12,35|1,00|20/01/2027|05/02/2027" },
        { true, 0,
            "3301/17| Conceder Abatimento de R$1.500,00 sobre o Valor do Título|24,69|Sujeito a Protesto "
            "após 5 dias "
            "do Vencimento|24,69|2,00|2,00|1,50|0,03|12,35|1,00|20/01/2027|05/02/2027" },
        { true, 2,
            "3301/17||24,69|Sujeito a Protesto após 5 dias do "
            "Vencimento|24,69|2,00|2,00|1,50|0,03|12,35|1,00|"
            "20/01/2027|05/02/2027" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        v.variaveisPadrao = c.padrao;
        v.opcaoValor = c.opcaoValor;
        const boleto::ObservacaoSubstituida r = boleto::SubstituiTagsObservacao(tags, v);
        EXPECT_EQ(r.texto, c.esperado);
        // Carrying depends on the tag being in the text, not on what replaced it: the flag is set
        // even in the last case, where the rebate became empty.
        EXPECT_TRUE(r.carregaAbatimento);
        EXPECT_TRUE(r.carregaDiasProtesto);
    }
    // Without the tags nothing is carried; a date that does not convert leaves its tag.
    const boleto::ObservacaoSubstituida sem = boleto::SubstituiTagsObservacao("Pague em dia.", v);
    // Uses the values left by the last case, so the flags are false because the tags are missing
    // and not because the amounts are.
    EXPECT_FALSE(sem.carregaAbatimento || sem.carregaDiasProtesto);
    // A date that cannot be read and an empty one are different: the first keeps the tag, the
    // second removes it.
    EXPECT_EQ(boleto::SubstituiDataProtesto("até <data protesto>", "31/02/x"), "até <data protesto>");
    EXPECT_EQ(boleto::SubstituiDataProtesto("até <data protesto>", ""), "até ");
}

// The calls are nested, so the invoice number is already in place when the order query fails. The
// error must not escape, and the text gained so far must survive with the order tag unchanged.
TEST_F(PreencheBoleto, LookUpTagsReadTheTitlesInvoiceAndOrderAndAFailureLeavesTheText)
{
    server.addResult("SELECT NS\\.NOTA_SAIDA", { { "NOTA_SAIDA", FieldType::String } }, { { "1501" } });
    server.addError("SELECT P\\.NUMERO_PEDIDO", "ORA-00942: table or view does not exist");
    EXPECT_EQ(boleto::SubstituiNumeroPedido(
                  boleto::SubstituiNumeroNota("NF <numero nota>, pedido <numero pedido>", 4711), 4711),
        "NF 1501, pedido <numero pedido>");
}

TEST_F(PreencheBoleto, EachBanksRulesReachTheSlipComponent)
{
    // An invalid variant plays a NULL column, which for the place of payment is what triggers the
    // bank's own default text.
    const QVariant nulo;
    // Each case lists just the columns that differ from the fixture's title and the properties
    // worth checking. The issuer's code shows the pattern: 1234567 is padded to nine places as
    // 001234567, but bank 33 takes seven digits as they are, while its eight-digit 12345678
    // becomes 012345678. For bank 399 the printed wallet X1 is kept only with a charge type of 1;
    // otherwise it becomes CSB, or CNR when unregistered.
    const struct Caso {
        const char* nome;
        QVariantMap linha;
        // The invoicing method; an empty one leaves the bank's rules to decide alone, as in nearly
        // every case here.
        const char* metodo;
        // Properties not named here are not compared, so a case may fill more than it lists.
        std::map<QString, QString> esperado;
    } casos[] = {
        { "237 by default", {}, "",
            { { "Banco.Codigo", "237" }, { "Cedente.CodigoCedente", "001234567" },
                { "Cedente.DigitoCodigoCedente", "8" }, { "Cedente.CodigoConvenio", "998877" },
                { "Cedente.Cedente7posicoes", "false" }, { "Carteira", "09" },
                { "Cedente.Nome", "Frigorífico Boa Esperança Ltda" }, { "AceiteDocumento", "adNao" },
                { "Cedente.ContaBancaria.BoletoResponsabilidade", "B" },
                { "Cedente.ContaBancaria.CodigoAgencia", "1234" },
                { "Cedente.ContaBancaria.PostoAgencia", "12" },
                { "EspecieDocumento", "edDuplicataMercantil" }, { "NossoNumero", "4711" },
                { "NumeroDocumento", "1501-1" }, { "Sacado.TipoInscricao", "tiPessoaJuridica" },
                { "Sacado.NumeroCPFCGC", "98765432000110" }, { "ImprimeComprovanteEntrega", "aSim" } } },
        { "33, code of seven", { { "CODIGO_BANCO", 33.0 } }, "", { { "Cedente.CodigoCedente", "1234567" } } },
        { "33, code of eight", { { "CODIGO_BANCO", 33.0 }, { "CODIGO_CEDENTE", "12345678" } }, "",
            { { "Cedente.CodigoCedente", "012345678" }, { "Cedente.CodigoConvenio", "998877" } } },
        { "707 Daycoval",
            { { "CODIGO_BANCO", 707.0 }, { "CODIGO_CEDENTE_DAYCOVAL", "4455" },
                { "DIGITO_CEDENTE_DAYCOVAL", "3" }, { "OPERACAO_DAYCOVAL", "OP9" } },
            "",
            { { "Cedente.CodigoCedente", "000004455" }, { "Cedente.DigitoCodigoCedente", "3" },
                { "Cedente.CodigoConvenio", "OP9" } } },
        { "224", { { "CODIGO_BANCO", 224.0 }, { "OPERACAO_DAYCOVAL", "OP9" } }, "",
            { { "Cedente.CodigoCedente", "001234567" }, { "Cedente.CodigoConvenio", "OP9" } } },
        { "104, code of seven", { { "CODIGO_BANCO", 104.0 } }, "",
            { { "Cedente.Cedente7posicoes", "true" } } },
        { "107 prints as 237", { { "CODIGO_BANCO", 107.0 } }, "", { { "Banco.Codigo", "237" } } },
        { "741", { { "CODIGO_BANCO", 741.0 }, { "CARTEIRA_IMPRESSAO", "X1" } }, "",
            { { "Banco.Codigo", "237" }, { "Carteira", "19" } } },
        { "341 without a place", { { "CODIGO_BANCO", 341.0 }, { "LOCAL_PAGAMENTO", nulo } }, "",
            { { "LocalPagamento", "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ" } } },
        { "other without a place", { { "LOCAL_PAGAMENTO", nulo } }, "",
            { { "LocalPagamento", "Araraquara" } } },
        { "604", { { "CODIGO_BANCO", 604.0 }, { "NOME_CEDENTE", "Cedente" }, { "NOME_BENEFICIARIO", "" } },
            "", { { "Cedente.Nome", "" } } },
        { "594 with a beneficiary", { { "CODIGO_BANCO", 594.0 }, { "NOME_BENEFICIARIO", "Beneficiário SA" } },
            "", { { "Cedente.Nome", "Beneficiário SA" } } },
        { "594 without",
            { { "CODIGO_BANCO", 594.0 }, { "NOME_CEDENTE", "Cedente" }, { "NOME_BENEFICIARIO", "" } }, "",
            { { "Cedente.Nome", "Cedente" } } },
        { "246", { { "CODIGO_BANCO", 246.0 }, { "CODIGO_CONVENIO_PAGAMENTO", "CV77" } }, "",
            { { "Cedente.CodigoConvenio", "CV77" } } },
        { "643", { { "CODIGO_BANCO", 643.0 }, { "CODIGO_CONVENIO_PAGAMENTO", "CV78" } }, "",
            { { "Cedente.CodigoConvenio", "CV78" } } },
        { "453", { { "CODIGO_BANCO", 453.0 } }, "",
            { { "Cedente.TipoContrato", "12" }, { "Cedente.NumeroContrato", "0004567" },
                { "Cedente.DigitoContrato", "8" }, { "Carteira", "CS-46" } } },
        { "422 method H", { { "CODIGO_BANCO", 422.0 } }, "METODO_H", { { "Carteira", "02" } } },
        { "399 unregistered",
            { { "CODIGO_BANCO", 399.0 }, { "COBRANCA_REGISTRADA", "0" },
                { "ENDERECO_CEDENTE", "Rod. SP 215" }, { "COMPLEMENTO_CEDENTE", "13560 São Carlos/SP" } },
            "",
            { { "Carteira", "CNR" }, { "Cedente.Endereco.Rua", "Rod. SP 215" },
                { "Cedente.Endereco.Complemento", "13560 São Carlos/SP" } } },
        { "399 printed wallet", { { "CODIGO_BANCO", 399.0 }, { "CARTEIRA_IMPRESSAO", "X1" } }, "",
            { { "Carteira", "CSB" } } },
        { "399 printed wallet of its own kind",
            { { "CODIGO_BANCO", 399.0 }, { "CARTEIRA_IMPRESSAO", "X1" }, { "TIPO_COBRANCA_CARTEIRA", "1" } },
            "", { { "Carteira", "X1" } } },
        { "correspondent 320",
            { { "BANCO_CORRESPONDENTE", 320.0 }, { "SEQ_CONTA_CORRESPONDENTE", 88.0 },
                { "SACADOR_AVALISTA_CNPJ", "" } },
            "",
            { { "Cedente.ContaBancaria.BancoCorrespondente", "320" },
                { "Cedente.RazaoSocial", "Frigorífico Boa Esperança Ltda" },
                { "Cedente.NumeroCPFCGC", "12345678000195" }, { "Cedente.Endereco.CEP", "13560-97" },
                { "Cedente.Endereco.Cidade", "São Carlos" }, { "Cedente.Endereco.Estado", "SP" },
                { "SacadorAvalista.Nome", "Frigorífico Boa Esperança" },
                { "SacadorAvalista.NumeroCPFCGC", "00000000000000" } } },
        { "guarantor asked for", { { "IMPRIME_SACADOR_AVALISTA", "1" } }, "",
            { { "SacadorAvalista.NumeroCPFCGC", "12345678000195" } } },
        { "acceptance, person, kind",
            { { "ACEITE_COBRANCA", "S" }, { "TIPO_INSCRICAO", "F" }, { "CNPJ_CLIENTE", "123.456.789-09" },
                { "ESPECIE_BOLETO", " DMI" } },
            "",
            { { "AceiteDocumento", "adSim" }, { "Sacado.TipoInscricao", "tiPessoaFisica" },
                { "Sacado.NumeroCPFCGC", "123.456.789-09" },
                { "EspecieDocumento", "edDuplicataMercantialIndicacao" } } },
    };
    // Kept so that each case starts from the fixture's row; otherwise a column such as the
    // correspondent bank would leak into the cases after it.
    const QVariantMap base = titulo;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        titulo = base;
        for (auto it = c.linha.cbegin(); it != c.linha.cend(); ++it)
            titulo[it.key()] = it.value();
        // Set in each case, the empty value included, so that METODO_H from one case does not
        // reach the next.
        form->Metodo_Faturamento = QString::fromLatin1(c.metodo);
        const QMap<QString, QString> p = preenche();
        // The replacement text tells a property that was not set from one set to nothing: bank 604
        // expects an issuer name that is present but empty.
        for (const auto& [nome, valor] : c.esperado)
            EXPECT_EQ(p.value(nome, "<not set>"), valor) << nome.toStdString();
    }
    // No correspondent and no guarantor asked for: the component gets none.
    titulo = base;
    // Absence of the key is the check: an empty guarantor would still be one handed to the
    // component.
    EXPECT_FALSE(preenche().contains("SacadorAvalista.Nome"));
}

TEST_F(PreencheBoleto, AmountsAndInstructionLinesFollowTheInvoicingMethodAndValueOption)
{
    // The same discount of 12.35 travels differently: METODO_A gives it as a discount with its
    // date, while METODO_C and METODO_E give it as a rebate. Bank 453 under METODO_E also gets the
    // date of the rebate. Value option 2 sets these amounts to zero and clears their dates.
    const struct {
        const char* metodo;
        int banco;
        int opcaoValor;
        // Interest follows a setting of its own, not the invoicing method: METODO_E runs here with
        // the interest rule of METODO_A.
        const char* moraMetodo;
        std::map<QString, QString> valores;
        // Compared as a whole, so an empty list demands that the method writes no lines, and the
        // lines of two blanks in METODO_B count as lines.
        QStringList instrucoes;
    } casos[] = {
        { "METODO_A", 237, 0, "METODO_A",
            { { "ValorDocumento", "1234.5600" }, { "ValorDesconto", "12.3500" },
                { "DataDesconto", "2027-01-20" }, { "ValorAbatimento", "0.0000" },
                { "ValorMoraJuros", "1.5000" } },
            {} },
        // Interest as a rate of the value: 1234.56 × 1.5 / 100.
        { "METODO_C", 237, 0, "METODO_C",
            { { "ValorDesconto", "0.0000" }, { "ValorAbatimento", "12.3500" }, { "DataAbatimento", "" },
                { "ValorMoraJuros", "18.5184" } },
            {} },
        { "METODO_E", 453, 0, "METODO_A",
            { { "ValorAbatimento", "12.3500" }, { "DataAbatimento", "2027-01-20" } },
            { "Apos o vencimento cobrar 2%", "Sujeito a protesto apos 05 dias do vencimento" } },
        { "METODO_E", 237, 0, "METODO_A", {},
            { "Apos o vencimento cobrar 2%", "***Ordem de pagamento nao quita o boleto***",
                "Sujeito a protesto apos 03 dias do vencimento" } },
        { "METODO_E", 1, 0, "METODO_A", { { "EspecieDocumento", "edFatura" } }, {} },
        { "METODO_H", 107, 0, "METODO_A", { { "EspecieDocumento", "edFatura" } },
            { "Após o vencimento cobrar R$2.469,12 diários, referentes a mora.",
                "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto." } },
        { "METODO_B", 237, 0, "METODO_A", {},
            { "  ", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", "  ",
                "C.N.P.J./CEDENTE - 12.345.678/0001-95", "  ", "  ", "  ", "(3301/17) (NF: 1501)" } },
        // The updated value: no discount, rebate or interest, and the two lines at the end.
        { "METODO_E", 237, 2, "METODO_A",
            { { "ValorAbatimento", "0.0000" }, { "ValorMoraJuros", "0.0000" }, { "DataAbatimento", "" } },
            { "***Ordem de pagamento nao quita o boleto***", "Sujeito a protesto apos 03 dias do vencimento",
                "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
                "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS." } },
        { "METODO_A", 237, 2, "METODO_A", { { "ValorDesconto", "0.0000" }, { "DataDesconto", "" } },
            { "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
                "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS." } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(
            std::string(c.metodo) + " " + std::to_string(c.banco) + " " + std::to_string(c.opcaoValor));
        // The row is not restored between cases because the bank is the one column they change,
        // and each case sets it.
        titulo["CODIGO_BANCO"] = double(c.banco);
        form->Metodo_Faturamento = c.metodo;
        form->Calculo_Mora = c.moraMetodo;
        form->OpcaoValor = c.opcaoValor;
        const QMap<QString, QString> p = preenche();
        for (const auto& [nome, valor] : c.valores)
            EXPECT_EQ(p.value(nome, "<not set>"), valor) << nome.toStdString();
        // The component gets the lines in full length; cutting concerns the stored copies alone.
        EXPECT_EQ(form->BoletoTitulo.instructions, c.instrucoes);
        // Without an observation the stored lines are the first eight instructions, cut to 70.
        QStringList oito;
        // A missing line reads as empty, so there are eight entries in every case. The closing
        // sentence about exclusive payment is longer than 70 characters and its stored copy ends
        // at "NO CA".
        for (int i = 0; i < 8; ++i)
            oito << c.instrucoes.value(i).left(70);
        EXPECT_EQ(form->LinhasInstrucaoTitulo, oito);
    }
}

TEST_F(PreencheBoleto, TheObservationGivesTheStoredLinesAndTheRebateItCarries)
{
    // The text mixes a line break, tags and a rebate tag right after a full stop, so tag
    // replacement and cutting into sentences are tried together. The second setting turns on the
    // standard sentences.
    observacao = { { "OBSERVACAO_BOLETO",
                       "Cliente <codigo cliente>.\nNão receber após <data desconto>.<valor abatimento>" },
        { "GERAR_OBS_PADRAO_VARIAVEIS", "1" } };
    // The sales parameter asks for the rebate as well, which makes it possible to hand it over
    // twice; the checks below show that it goes out once.
    vendas["DESCONTO_ABATIMENTO_BOLETO"] = "1";
    form->Metodo_Faturamento = "METODO_E";
    const QMap<QString, QString> p = preenche();
    const QString texto = "Cliente 3301.\nNão receber após 20/01/2027. Conceder Abatimento de R$10,00 sobre "
                          "o Valor do Título";
    // The raw text keeps its tags in one field while the replaced text goes to another, so the
    // stored setting can still be told from what was printed.
    EXPECT_EQ(form->V_ObservacaoBoleto, observacao["OBSERVACAO_BOLETO"].toString());
    EXPECT_EQ(form->ObservacaoTitulo, texto);
    // A line of two blanks, then the observation; the method's own lines give way to it.
    EXPECT_EQ(form->BoletoTitulo.instructions, QStringList({ "  ", texto }));
    // The stored lines come from the replaced text, one sentence each. The standard rebate
    // sentence begins with a blank, which is gone after cutting, and the fourth entry is already
    // empty.
    EXPECT_EQ(form->LinhasInstrucaoTitulo.mid(0, 4),
        QStringList({ "Cliente 3301.", "Não receber após 20/01/2027.",
            "Conceder Abatimento de R$10,00 sobre o Valor do Título", "" }));
    EXPECT_EQ(form->ObservacaoValorAbatimento, 1);
    EXPECT_EQ(p["ValorDescontoAbatimento"], "0.0000"); // carried by the observation, not again
    // Without the tag the sales parameter gives the rebate to the component.
    observacao["OBSERVACAO_BOLETO"] = "Pague em dia.";
    // The rebate of 10 now reaches the component because the observation no longer mentions it.
    // This is a new fill, so the checks that follow look at its result.
    EXPECT_EQ(preenche()["ValorDescontoAbatimento"], "10.0000");
    EXPECT_EQ(form->LocalPagamentoTitulo, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    // Account details joined by bars in a fixed order; a missing or moved part would shift the
    // ones behind it.
    EXPECT_EQ(form->V_DadosAgenciaBoleto, "1234|5|0987|1|55443|2");
    EXPECT_FALSE(form->LinhaDigitavelTitulo.isEmpty());
}

TEST_F(PreencheBoleto, ARefusedTitleDrawsNoSlipNumber)
{
    // An exhausted range: the range's message, the refusal, and no number.
    faixaEsgotada = true;
    // Opens the title again so that the row in use reflects the members changed just before.
    abreTitulo();
    const QString recusa = "A faixa de nosso-número acabou! O boleto do título 4711 não foi gerado.";
    // The range's own window comes first and the refusal after it; both answers are prepared
    // before the call that needs them.
    host.expectForm("TF_MensagemNossoNumero", ui::mrOk);
    host.expectMessage(recusa, ui::mrOk, ui::mtError);
    // Abort ends the run after the user has already been told, unlike the error expected further
    // down.
    EXPECT_THROW(form->PreencheTituloBoleto(), ui::Abort);
    // The counter proves that the range is checked before a number is drawn, so a refusal leaves
    // no gap.
    EXPECT_EQ(numerosSorteados, 0);
    // The title screen gets the refusal as an error with its text.
    form->ImpressaoBoletoPelaTelaTituloReceber = true;
    host.expectForm("TF_MensagemNossoNumero", ui::mrOk);
    EXPECT_THROW(form->PreencheTituloBoleto(), core::ModuleError);
    EXPECT_EQ(numerosSorteados, 0);
    // A slip-object account without its image folder.
    faixaEsgotada = false;
    // Both switches return to their first state, so the next refusal can come from the missing
    // image folder alone.
    form->ImpressaoBoletoPelaTelaTituloReceber = false;
    titulo["UTILIZA_COBREBEMX"] = "1";
    // Needed after changing the title's columns, or the form would still work on the row opened
    // before.
    abreTitulo();
    host.expectMessage(
        "É necessário informar o caminho das imagens nos Parâmetros Financeiro! ", ui::mrOk, ui::mtError);
    EXPECT_THROW(form->PreencheTituloBoleto(), ui::Abort);
    EXPECT_EQ(numerosSorteados, 0);
}

TEST_F(PreencheBoleto, ASlipObjectAccountIsFilledWithItsBannerAndNumberRules)
{
    titulo["UTILIZA_COBREBEMX"] = "1";
    titulo["CODIGO_BANCO"] = 104.0;
    // The folder whose absence was refused in the preceding test; the banner's path is built from
    // it.
    financeiro["CAMINHO_IMAGENS_COBREBEMX"] = "/srv/boletos/imagens";
    const QMap<QString, QString> p = preenche();
    EXPECT_EQ(p["ImagemLogo"], "/srv/boletos/imagens/BannerCBX.gif");
    // The drawn number is 4711 here, so 711 is what remains.
    EXPECT_EQ(p["NossoNumero"], "711"); // bank 104 drops the first character
    // One filled slip uses exactly one number.
    EXPECT_EQ(numerosSorteados, 1);
    // A number of zeros is refused after it was drawn: the bank's sequence moved.
    numeroBanco = "00000";
    abreTitulo();
    // Filling succeeds even with the bad number, because the number is drawn and checked in the
    // next step.
    form->PreencheTituloBoleto();
    // The message shows the number after the bank's rule was applied: 00000 loses its first
    // character and 0000 is refused.
    host.expectMessage("Nosso Número em branco ou Inválido (0000)", ui::mrOk, ui::mtError);
    EXPECT_THROW(form->NumeraTituloBoleto(), ui::Abort);
    EXPECT_EQ(numerosSorteados, 2);
}

TEST_F(PreencheBoleto, PixSettingsCarryTheSecretAndExpireTwoDaysAfterTheDueDate)
{
    // Key, client and certificate settings come from the account's charge settings, while
    // receiver, buyer and amount come from the title.
    cobranca = { { "QR_CODE_GERAR", "1" }, { "IMPRIME_BOLETO", "1" },
        { "QR_CODE_CHAVE_PIX", "pix@frigorifico.com.br" }, { "QR_CODE_CLIENT_ID", "cliente-7" },
        { "QR_CODE_CLIENT_SECRET", "s3gr3d0" }, { "QR_CODE_CAMINHO_ARQ_KEY", "/etc/norva/pix.key" },
        { "QR_CODE_CAMINHO_CERTIFICADO", "/etc/norva/pix.crt" } };
    titulo["CEP_CEDENTE"] = "13560970";
    titulo["CIDADE_CEDENTE"] = "São Carlos";
    titulo["UF_CEDENTE"] = "SP";
    titulo["QR_CODE_ID_TX"] = "TX1";
    // The request is built from the title and settings read by the fill, so the fill has to come
    // first.
    preenche();
    // The server's time is passed in, which makes the expiry predictable without touching the
    // clock.
    const std::optional<fiscal::PixRequest> pix
        = form->ConfiguracaoPix(QDateTime(QDate(2027, 1, 28), QTime(10, 0)));
    // Stops here when there is no request, since the lines below read through the optional.
    ASSERT_TRUE(pix);
    // The secret is wrapped and has to be revealed explicitly to be compared.
    EXPECT_EQ(pix->clientSecret.reveal(), "s3gr3d0");
    // Two whole days up to the due date and two after it, 345600 seconds in all.
    EXPECT_EQ(pix->expirySeconds, 2 * 86400 + 172800);
    EXPECT_EQ(pix->receiverZip, "13560970"); // the issuer has no address of its own here
    EXPECT_EQ(pix->receiverCity, "São Carlos");
    EXPECT_EQ(pix->buyerDocument, "98765432000110");
    // The same ten-thousandths as in the amount rule: 1234.56 becomes 12345600.
    EXPECT_EQ(pix->originalAmount, 12345600);
    EXPECT_EQ(pix->bankCode, "237");
    EXPECT_EQ(pix->txid, "TX1");
    EXPECT_EQ(pix->environment, 1);
    EXPECT_EQ(pix->timeoutMs, 90000);
    // The switch alone decides: with the other settings still filled in, no request is built. The
    // fill is repeated so that the form reads the new value.
    cobranca["QR_CODE_GERAR"] = "0";
    preenche();
    EXPECT_FALSE(form->ConfiguracaoPix(QDateTime::currentDateTime()));
}

} // namespace
