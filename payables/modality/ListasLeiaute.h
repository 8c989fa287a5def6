/*
 * Gives the tables of the layout tabs their shared parts at compile time: arrays that pair a
 * stored text with its caption, and macros that expand to runs of field initialisers inside a
 * larger array. The stored texts are codes specific to a list, so the same code can mean different
 * things in two lists, and leading zeros are part of the value. The macros name T and listas
 * without full qualification, so they work only where both names resolve. Their name suffix is
 * joined by literal concatenation and therefore has to be a string literal.
 */
#pragma once

// The value lists of the layout tabs' radio groups (stored value, caption) and the blocks of
// controls that recur on many sub-tabs. Only the tables of the layout tabs include this.

#include "payables/modality/AbasLeiaute.h"

namespace modalidade::listas {

// NORVA_CABECALHO uses this list for TIPO_PESSOA_FAVORECIDO, so "F" and "J" are what that column
// holds.
inline constexpr ValorLista kPessoa[] = { { "F", "Física" }, { "J", "Jurídica" } };
// The values have one digit; "1" here and "01" in kTipoConta2 are different stored texts, so the
// lists cannot be exchanged on existing records.
inline constexpr ValorLista kTipoConta1[] = { { "1", "1 - Conta Corrente" }, { "2", "2 - Poupança" } };
// The first digit separates individual from joint accounts and the second gives the type: "02" is
// an individual savings account and "12" a joint one.
inline constexpr ValorLista kTipoConta2[] = { { "01", "Conta Corrente Individual" },
    { "02", "Conta Poupança Individual" }, { "03", "Cota Depósito judicial/Dep. consignação Individual" },
    { "11", "Conta Corrente Conjunta" }, { "12", "Conta Poupança Conjunta" },
    { "13", "Conta depósito judicial/Dep. consignação conjunta" } };
// The captions are numbered but the record holds the letters: choosing "2 - Poupança" stores "PP".
// Never derive the value from the caption.
inline constexpr ValorLista kTipoConta3[] = { { "CC", "1 - Conta Corrente" }, { "PP", "2 - Poupança" } };
// Savings is "03" in this list, while in kTipoConta2 it is "02", a code that stands for a payment
// account here.
inline constexpr ValorLista kTipoConta4[]
    = { { "01", "Conta Corrente" }, { "02", "Conta Pagamento" }, { "03", "Conta Poupança" } };
// Numeric document types; kTipoDocumentoB holds letter codes for a similar choice, so a value from
// one list finds no entry in the other.
inline constexpr ValorLista kTipoDocumentoA[]
    = { { "01", "01- Nota Fiscal / Fatura" }, { "02", "02 - Fatura" }, { "03", "03 - Nota Fiscal" },
          { "04", "04 - Duplicata" }, { "05", "05 - Outros" } };
inline constexpr ValorLista kTipoDocumentoB[]
    = { { "DUP", "Duplicata" }, { "NF", "Nota Fiscal" }, { "REC", "Recibo" }, { "NFF", "NFF" },
          { "BLQ", "Bloqueto" }, { "OUT", "Outros" }, { "NP", "Nota Promissória" } };
// The leading zero of "018" is part of the code; passing it through a number would give 18 and
// match no entry.
inline constexpr ValorLista kCompensacaoC1[] = { { "700", "DOC" }, { "018", "TED" } };
// This list has its own single-digit codes: TED is "7" here, "018" in kCompensacaoC1 and "02" in
// kCompensacaoC5.
inline constexpr ValorLista kCompensacaoC2[] = { { "5", "DOC" }, { "7", "TED" }, { "8", "TED Especial" } };
// Splits TED by clearing route: "018" is CIP, "810" is STR and "888" accepts either. "018" is
// captioned plain TED in kCompensacaoC1 and kCompensacaoC4.
inline constexpr ValorLista kCompensacaoC3[]
    = { { "018", "TED CIP" }, { "810", "TED STR" }, { "700", "DOC" }, { "888", "TED CIP ou STR" } };
// The two entries of kCompensacaoC1 with PIX added as "009".
inline constexpr ValorLista kCompensacaoC4[] = { { "700", "DOC" }, { "018", "TED" }, { "009", "PIX" } };
// The one compensation list with an entry "CC", stored as "03".
inline constexpr ValorLista kCompensacaoC5[] = { { "01", "DOC" }, { "02", "TED" }, { "03", "CC" } };
// There is no value "5"; the codes go from "4" to "6", so an entry's position does not give its
// code. NORVA_IPVA always uses this list, while NORVA_TRIBUTO takes its list as an argument.
inline constexpr ValorLista kContribuinteT1[]
    = { { "1", "CNPJ" }, { "2", "CPF" }, { "3", "NIT / PIS / PASEP" }, { "4", "CEI" }, { "6", "NB" },
          { "7", "Nº do Título" }, { "8", "DEBCAD" }, { "9", "REFERÊNCIA" } };
// As T1 with the first two values swapped: "1" is a CPF here.
inline constexpr ValorLista kContribuinteT2[]
    = { { "2", "CNPJ" }, { "1", "CPF" }, { "3", "NIT / PIS / PASEP" }, { "4", "CEI" }, { "6", "NB" },
          { "7", "Nº do Título" }, { "8", "DEBCAD" }, { "9", "REFERÊNCIA" } };
// Eight entries without outer braces or a trailing comma, so that an array can use them alone or
// after entries of its own. Instalment n is stored as n + 2, since "1" and "2" are the two
// single-payment choices: "Parcela Nº 4" is stored as "6".
#define NORVA_PARCELAS_N1                                                                                    \
    { "1", "Parcela Única com Desconto" }, { "2", "Parcela Única sem Desconto" }, { "3", "Parcela Nº 1" },   \
        { "4", "Parcela Nº 2" }, { "5", "Parcela Nº 3" }, { "6", "Parcela Nº 4" }, { "7", "Parcela Nº 5" },  \
    {                                                                                                        \
        "8", "Parcela Nº 6"                                                                                 \
    }
inline constexpr ValorLista kParcelaN1[] = { NORVA_PARCELAS_N1 };
// The same eight entries after a "0" for DPVAT, nine in all. Sharing the macro keeps the common
// codes equal in both lists.
inline constexpr ValorLista kParcelaN2[] = { { "0", "Pagamento de DPVAT" }, NORVA_PARCELAS_N1 };
#undef NORVA_PARCELAS_N1
// All three choices are debits; they differ in what is debited: the account, a loan or a credit
// card.
inline constexpr ValorLista kFormaPagamentoI1[] = { { "01", "Débito em Conta Corrente" },
    { "02", "Débito Empréstimo/Financiamento" }, { "03", "Débito Cartão de Crédito" } };
// The codes pair opposite actions in places: "05" blocks and "06" unblocks.
inline constexpr ValorLista kOcorrenciaI2[] = { { "01", "Inclusão" }, { "02", "Alteração" },
    { "03", "Exclusão" }, { "04", "Autorização" }, { "05", "Bloqueio" }, { "06", "Desbloqueio" } };
// The letter tells whether the credited account has another holder ("C") or the same one ("D").
inline constexpr ValorLista kTipoDocTed[]
    = { { "C", "C (Outra Titularidade)" }, { "D", "D (Mesma Titularidade)" } };
// Two purposes under the same unpadded codes as in kFinalidadeP1, where "12" covers DOC and TED;
// here its caption names DOC alone.
inline constexpr ValorLista kFinalidadeTitulo[]
    = { { "1", "Crédito em Conta Corrente" }, { "12", "DOC para Depósito Judicial" } };
// Bar code comes first and typed line second, the order behind the 0 and 1 that ColetaBoleto and
// ContaTributo document for their layout radios, so the entries must not be swapped. NORVA_BOLETO
// and NORVA_CODIGO_BARRAS attach it to a radio with an empty column name, so the choice is tied to
// no record column.
inline constexpr ValorLista kTipoLeiaute[] = { { "B", "Código de Barra" }, { "L", "Linha Digitável" } };
inline constexpr ValorLista kTipoChave[]
    = { { "01", "Telefone" }, { "02", "E-mail" }, { "03", "CPF/CNPJ" }, { "04", "Chave Aleatória" } };
// The four key types of kTipoChave with the same codes, plus "05" for paying by bank details
// instead of a key.
inline constexpr ValorLista kTipoChaveBanrisul[] = { { "01", "Telefone" }, { "02", "E-mail" },
    { "03", "CPF/CNPJ" }, { "04", "Chave Aleatória" }, { "05", "Dados Bancários" } };

// Codes are not padded: "1" here corresponds to "01" in kFinalidadeP11. The two lists also part
// ways at "13", which is alimony here and "Outros" there; here "Outros" is "99".
inline constexpr ValorLista kFinalidadeP1[]
    = { { "1", "Crédito em Conta Corrente" }, { "2", "Pagamento de Aluguel/Condomínios" },
          { "3", "Pagamento de Duplicatas/Títulos" }, { "4", "Pagamento de Dividendos" },
          { "5", "Pagamento de Mensalidades Escolares" }, { "6", "Pagamento de Salários" },
          { "7", "Pagamento de Fornec/Honor." }, { "8", "Operações de Câmbio/Fundos/Bolsa Valores" },
          { "9", "Repasse Arrec./Pagto Tributos" }, { "10", "Transferência Internac. em Reais" },
          { "11", "DOC/TED para Poupança" }, { "12", "DOC/TED para Depósito Judicial" },
          { "13", "Pensão Alimentícia" }, { "14", "Restituição de Imposto de Renda" }, { "99", "Outros" } };
// The entries are not in code order: the salary codes "30" to "33" and "39" come after "95". A
// search must scan the list and cannot rely on sorting.
inline constexpr ValorLista kFinalidadeP2[] = { { "10", "Pagamento de Dividendos" },
    { "20", "Pagamento de Fornecedores" }, { "22", "Paramento de Tributos de Impostos" },
    { "34", "Pagamento de Empréstimos" }, { "36", "Pagamento de Comissões" },
    { "40", "Pagamento de Lojistas " }, { "60", "Pagamento Despesas Viajante em Trânsito" },
    { "61", "Pag. Adiantamento/Acerto despesa de Viagens" }, { "62", "Reembolso de Despesas" },
    { "70", "Reembolso Autorizado" }, { "90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)" },
    { "91", "Pagamento Assistência Médica/Odontológica" }, { "92", "Pagamento PIS/PASEP" },
    { "95", "Pagamento da Guia da Previdência Social" }, { "30", "Pagamento Salário" },
    { "31", "Pagamento Adiantamento Salário" }, { "32", "Pagamento Décimo Terceiro" },
    { "33", "Pagamento de Férias" }, { "39", "Pagamento Aposentadoria/Outras" } };
// "22" for bills and taxes stands last, after "98". Code "70" is an authorised payment here but an
// authorised refund in kFinalidadeP2.
inline constexpr ValorLista kFinalidadeP3[]
    = { { "20", "Pagamento Fornecedor" }, { "30", "Pagamento Salários" },
          { "50", "Pagamento Sinistros Segurados" }, { "60", "Pagamento Despesas Viajante em Trânsito" },
          { "70", "Pagamento Autorizado" }, { "75", "Pagamento Credenciados" },
          { "80", "Pagto Representantes/Vendedores Autorizados" }, { "90", "Pagamento Benefícios" },
          { "98", "Pagamento Diversos" }, { "22", "Pagamento de Contas, Tributos e Impostos" } };
// A short choice for taxes, benefits and sundry payments; kFinalidadeP9 is the same set without
// "14", the query of taxes due.
inline constexpr ValorLista kFinalidadeP4[]
    = { { "14", "Consulta de Tributos a pagar" }, { "22", "Pagamento de Contas, Tributos e Impostos" },
          { "90", "Pagamento Benefícios" }, { "98", "Pagamentos Diversos" } };
// The longest list of this family of codes; kFinalidadeP10 has the same codes except "30",
// salaries, so a change to one usually concerns the other.
inline constexpr ValorLista kFinalidadeP5[] = { { "03", "Bloqueto Eletrônico" },
    { "10", "Pagamento Dividendos" }, { "14", "Consulta de Tributos a pagar" },
    { "20", "Pagamento Fornecedor" }, { "22", "Pagamento de Contas, Tributos e Impostos" },
    { "29", "Alegação do Sacado" }, { "30", "Pagamento Salários" }, { "50", "Pagamento Sinistros Segurados" },
    { "60", "Pagamento Despesas Viajante em Trânsito" }, { "70", "Pagamento Autorizado" },
    { "75", "Pagamento Credenciados" }, { "80", "Pagamento Representantes/Vendedores Autorizados" },
    { "90", "Pagamento Benefícios" }, { "98", "Pagamentos Diversos" } };
// Codes "5" and "6" do not exist here. Single digits clash with kFinalidadeP1: "1" is salaries in
// this list and a credit to a current account in that one, where salaries are "6".
inline constexpr ValorLista kFinalidadeP6[] = { { "1", "Pagamento Salários" },
    { "2", "Pagamento de Fornecedores" }, { "3", "Pagamento de Terceiros" }, { "4", "Seviços" },
    { "7", "Ordem de Pagamento" }, { "8", "Cheque Administrativo" } };
// "40" means investment funds here and payments to shopkeepers in kFinalidadeP2, so a stored code
// can be read only with its own list.
inline constexpr ValorLista kFinalidadeP7[] = { { "10", "Dividendos" }, { "15", "Debêntures " },
    { "20", "Fornecedores" }, { "22", "Tributos" }, { "30", "Salários" }, { "40", "Fundos De Investimentos" },
    { "50", "Sinistros De Seguros" }, { "60", "Despesas Viajante Em Trânsito" },
    { "80", "Representantes Autorizados" }, { "90", "Benefícios" }, { "98", "Diversos" } };
// Suppliers, sundry and taxes only; "22" stands after "98", so the order is not numeric.
inline constexpr ValorLista kFinalidadeP8[]
    = { { "20", "Pagamento Fornecedores" }, { "98", "Pagamentos Diversos" }, { "22", "Tributos" } };
// The values of kFinalidadeP4 less "14".
inline constexpr ValorLista kFinalidadeP9[] = { { "22", "Pagamento de Tributos" },
    { "90", "Pagamento Benefícios" }, { "98", "Pagamentos Diversos" } };
// kFinalidadeP5 without salaries: a record holding "30" has no matching choice in this list.
inline constexpr ValorLista kFinalidadeP10[] = { { "03", "Bloqueto Eletrônico" },
    { "10", "Pagamento Dividendos" }, { "14", "Consulta de Tributos a Pagar" },
    { "20", "Pagamento Fornecedor" }, { "22", "Pagamento de Contas, Tributos e Impostos" },
    { "29", "Alegação do Sacado" }, { "50", "Pagamento Sinistros Segurados" },
    { "60", "Pagamento Despesas Viajante em Trânsito" }, { "70", "Pagamento Autorizado" },
    { "75", "Pagamento Credenciados" }, { "80", "Pagamento Representantes/Vendedores " },
    { "90", "Pagamento Benefícios" }, { "98", "Pagamentos Diversos" } };
// Codes are padded to two digits and jump from "13" to "16". "07" and "7" are different texts, so
// a value saved through kFinalidadeP1 would not be found here.
inline constexpr ValorLista kFinalidadeP11[]
    = { { "01", " Crédito em Conta" }, { "02", "Pagamento de Aluguel/Condomínio" },
          { "03", "Pagamento de Duplicata/Títulos" }, { "04", "Pagamento de Dividendos" },
          { "05", "Pagamento de Mensalidade Escolar" }, { "06", "Pagamento de Salários" },
          { "07", "Pagamento a Fornecedores" }, { "08", "Operações de Câmbios/Fundos/Bolsa de Valores" },
          { "09", "Repasse de Arrecadação/Pagamento de Tributos" },
          { "10", "Transferência Internacional em Real" }, { "11", "DOC para Poupança" },
          { "12", "DOC para Depósito Judicial" }, { "13", "Outros" }, { "16", "Pagamento de bolsa auxílio" },
          { "17", "Remuneração à cooperado" }, { "18", "Pagamento de honorários" },
          { "19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)" } };

} // namespace modalidade::listas

// The blocks that recur on many sub-tabs, as runs of CampoAba initialisers; `s` is the string that
// ends their control names on one tab.

// The header of a tab: its kind choice, the amount and the favoured party in its two panels.
#define NORVA_CABECALHO(s, escolha, tipo, coluna, painelNome, painelDocumento)                               \
    { escolha, coluna, "Forma de Lançamento", tipo }, { "dbeValor" s, "VALOR", "Valor" },                    \
        { "dbeFavorecido" s, "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", T::Maiusculas, {}, painelNome },       \
        { "rgPessoaFavorecido" s, "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", T::Radio, listas::kPessoa,        \
            painelDocumento },                                                                               \
    {                                                                                                        \
        "dbeCnpjFavorecido" s, "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF", T::Texto, {}, painelDocumento              \
    }

// The favoured bank with its name, agency and account with their digits; `banco` names the bank's
// entry where the tab does not call it "dbeCodBancoForn" s.
#define NORVA_CONTA(s, agencia) NORVA_CONTA_BANCO("dbeCodBancoForn" s, s, agencia)
// `banco` is a complete control name, while the other names are built from `s`: with "X" the
// account entry becomes dbCcFornX. `agencia` fills the last slot of the agency's initialiser, the
// slot that holds 12 for the typed-line blocks in NORVA_CODIGO_BARRAS. The run ends without a
// comma, so the caller writes one before the next field.
#define NORVA_CONTA_BANCO(banco, s, agencia)                                                                 \
    { banco, "CODIGO_BANCO_FORNECEDOR", "Banco" }, { "dbtBancoForn" s, "BANCO_CREDITO", "", T::Rotulo },     \
        { "dbAgForn" s, "CODIGO_AGENCIA_FORNECEDOR", "Agência", T::Texto, {}, nullptr, false, agencia },     \
        { "dbDigAgForn" s, "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },                                          \
        { "dbCcForn" s, "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },                                     \
    {                                                                                                        \
        "dbDigCcForn" s, "DIGITO_CONTA_FORNECEDOR", "Dígito"                                                \
    }

// The settlement of a collection title: the slip's bank and bar-code type, the bar code or typed
// line (kept by the form, not the record), which of the two is typed, and the reader's light.
#define NORVA_BOLETO(s, entrada, banco, rotuloBanco, tipoCodBar, rotuloTipo, tipoLeiaute)                    \
    { banco, "CODIGO_BANCO_FORNECEDOR", "Banco" }, { rotuloBanco, "", "", T::Rotulo },                       \
        { tipoCodBar, "ID_TIPO_CODBAR", "Tipo Código Barras" }, { rotuloTipo, "", "", T::Rotulo },           \
        { entrada, "", "Código de Barra", T::Livre, {}, nullptr, false, 47 },                                \
        { tipoLeiaute, "", " Tipo Lay-Out ", T::RadioLivre, listas::kTipoLeiaute },                          \
    {                                                                                                        \
        "imgLeitor" s, "", "Leitor", T::Indicador                                                            \
    }

// A bill or tax paid by its bar code or typed line: `s` ends the payment date's name, then the
// layout radio, the bar-code entry, the four blocks, the due date and the amount.
#define NORVA_CODIGO_BARRAS(s, tipoLeiaute, entrada, b1, b2, b3, b4, vencimento, valorDoc)                   \
    { entrada, "CODIGO_BARRA_BOLETO", "Código de Barras" },                                                  \
        { b1, "LINHA_DIGITAVEL_BLOCO1", "Linha Digitável", T::Texto, {}, nullptr, false, 12 },               \
        { b2, "LINHA_DIGITAVEL_BLOCO2", "", T::Texto, {}, nullptr, false, 12 },                              \
        { b3, "LINHA_DIGITAVEL_BLOCO3", "", T::Texto, {}, nullptr, false, 12 },                              \
        { b4, "LINHA_DIGITAVEL_BLOCO4", "", T::Texto, {}, nullptr, false, 12 },                              \
        { vencimento, "DATA_VENCIMENTO_BOLETO", "Vencimento", T::Data },                                     \
        { "dtPagamentoCT" s, "DATA_PAGAMENTO_BOLETO", "Pagamento", T::Data },                                \
        { valorDoc, "VALOR", "Valor" },                                                                      \
    {                                                                                                        \
        tipoLeiaute, "", " Tipo Lay-Out ", T::RadioLivre, listas::kTipoLeiaute                               \
    }

// `marca` is the full name of the check box; the other names and the panel share the suffix, so
// "X" puts edtIdFgtsX in pnlFgtsX. The identifier, seal and digit columns are the three that
// kPaineisTributo files under "fgts". PAGAMENTO_FGTS is not among them, so painelTributoMostra
// gives nullopt for the check box.
#define NORVA_FGTS(s, marca)                                                                                 \
    { marca, "PAGAMENTO_FGTS", "Pagamento de FGTS", T::Marca, {}, "pnlFgts" s },                             \
        { "edtIdFgts" s, "ID_FGTS", "Identificador FGTS", T::Texto, {}, "pnlFgts" s },                       \
        { "edtLacre" s, "NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social", T::Texto, {},            \
            "pnlFgts" s },                                                                                   \
    {                                                                                                        \
        "edtDigitoLacre" s, "DIGITO_LACRE_CONECT_SOCIAL", "Dígito Lacre", T::Texto, {}, "pnlFgts" s          \
    }

// A tax paid without a bar code; the purpose entry is the tab's own; `receita` names the revenue
// code's entry where the tab does not call it "edtReceita" s.
#define NORVA_TRIBUTO(s, contribuinte, ...)                                                                  \
    NORVA_TRIBUTO_RECEITA(s, "edtReceita" s, contribuinte, __VA_ARGS__)
// The trailing arguments are the tab's own fields, and at least one is needed because a comma
// already precedes them. They are variadic since the preprocessor splits a braced initialiser at
// its commas; __VA_ARGS__ joins the pieces again. The FGTS columns recur here under edtTrib names,
// so they do not collide with the controls of NORVA_FGTS. The exercise caption is a starting text
// that a LinhaTributo row may replace.
#define NORVA_TRIBUTO_RECEITA(s, receita, contribuinte, ...)                                                 \
    { "rgContribuinte" s, "TIPO_CONTRIBUINTE", "Tipo Contribuinte", T::Radio, contribuinte },                \
        { "edtIdContribuinte" s, "ID_CONTRIBUINTE", "Contribuinte" },                                        \
        { "edtNomeContribuinte" s, "NOME_CONTRIBUINTE", "Nome Contribuinte", T::Maiusculas },                \
        { receita, "CODIGO_RECEITA_TRIBUTO", "Código Receita", T::Maiusculas },                              \
        { "dbeReferenciaTributo" s, "NUMERO_REFERENCIA_TRIBUTO", "Nº Referência (Tributo)", T::Maiusculas }, \
        { "edtExercicio" s, "EXERCICIO", "Exercício (MMAAAA)", T::Texto, {}, nullptr, false, 6 },            \
        { "edtOutrasEntidades" s, "VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades" },                      \
        { "edtTribIdFgts" s, "ID_FGTS", "Identificador FGTS" },                                              \
        { "edtTribLacre" s, "NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social" },                    \
        { "edtTribDigitoLacre" s, "DIGITO_LACRE_CONECT_SOCIAL", "Dígito Lacre" }, __VA_ARGS__

// The state tax, duty or notice of a vehicle.
#define NORVA_IPVA(s)                                                                                        \
    { "rgContribuinteIpva" s, "TIPO_CONTRIBUINTE", "Tipo Contribuinte", T::Radio, listas::kContribuinteT1 }, \
        { "edtIdContribuinteIpva" s, "ID_CONTRIBUINTE", "Contribuinte" },                                    \
        { "edtNomeContribuinteIpva" s, "NOME_CONTRIBUINTE", "Nome Contribuinte", T::Maiusculas },            \
        { "edtReceitaIpva" s, "CODIGO_RECEITA_TRIBUTO", "Código Receita", T::Maiusculas },                   \
        { "edtExercicioIpva" s, "EXERCICIO", "Exercício" }, { "edtRenavam" s, "RENAVAM", "Renavam" },        \
        { "edtUf" s, "UNIDADE_FEDERATIVA", "UF", T::Maiusculas },                                            \
        { "edtMunicipio" s, "CODIGO_MUNICIPIO", "Município" },                                               \
    {                                                                                                        \
        "edtPlaca" s, "PLACA", "Placa", T::Maiusculas                                                        \
    }

// The fields of a tax sub-tab that only some taxes carry.
#define NORVA_TRIBUTO_ESTADUAL(s)                                                                            \
    { "edtInscricao" s, "INSCRICAO_ESTADUAL", "Inscrição Estadual", T::Maiusculas },                         \
        { "edtDividaAtiva" s, "CODIGO_DIVIDA_ATIVA", "Dívida Ativa", T::Maiusculas },                        \
        { "edtParcelaNotificacao" s, "NUMERO_PARCELA_NOTIFICACAO", "Parcela / Notificação" },                \
    {                                                                                                        \
        "edtReceitaBruta" s, "VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada"                      \
    }

// The INSS payment code and its description.
#define NORVA_CODIGO_INSS(entrada, descricao)                                                                \
    { entrada, "CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento" },                                            \
    {                                                                                                        \
        descricao, "DESCRICAO_PARAMETRO_PAG_INSS", "", T::Rotulo                                             \
    }
