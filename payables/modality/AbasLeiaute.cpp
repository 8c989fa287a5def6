#include "payables/modality/AbasLeiaute.h"

#include <array>

namespace modalidade {

namespace {

using T = TipoCampo;

constexpr ValorLista kPessoa[] = { { "F", "Física" }, { "J", "Jurídica" } };
constexpr ValorLista kTipoConta1[] = { { "1", "1 - Conta Corrente" }, { "2", "2 - Poupança" } };
constexpr ValorLista kTipoConta2[] = { { "01", "Conta Corrente Individual" },
    { "02", "Conta Poupança Individual" }, { "03", "Cota Depósito judicial/Dep. consignação Individual" },
    { "11", "Conta Corrente Conjunta" }, { "12", "Conta Poupança Conjunta" },
    { "13", "Conta depósito judicial/Dep. consignação conjunta" } };
constexpr ValorLista kTipoDocumentoA[] = { { "01", "01- Nota Fiscal / Fatura" }, { "02", "02 - Fatura" },
    { "03", "03 - Nota Fiscal" }, { "04", "04 - Duplicata" }, { "05", "05 - Outros" } };
constexpr ValorLista kCompensacaoC1[] = { { "700", "DOC" }, { "018", "TED" } };
constexpr ValorLista kTipoDocTed[] = { { "C", "C (Outra Titularidade)" }, { "D", "D (Mesma Titularidade)" } };
constexpr ValorLista kFinalidadeP1[]
    = { { "1", "Crédito em Conta Corrente" }, { "2", "Pagamento de Aluguel/Condomínios" },
          { "3", "Pagamento de Duplicatas/Títulos" }, { "4", "Pagamento de Dividendos" },
          { "5", "Pagamento de Mensalidades Escolares" }, { "6", "Pagamento de Salários" },
          { "7", "Pagamento de Fornec/Honor." }, { "8", "Operações de Câmbio/Fundos/Bolsa Valores" },
          { "9", "Repasse Arrec./Pagto Tributos" }, { "10", "Transferência Internac. em Reais" },
          { "11", "DOC/TED para Poupança" }, { "12", "DOC/TED para Depósito Judicial" },
          { "13", "Pensão Alimentícia" }, { "14", "Restituição de Imposto de Renda" }, { "99", "Outros" } };
constexpr ValorLista kFinalidadeP2[] = { { "10", "Pagamento de Dividendos" },
    { "20", "Pagamento de Fornecedores" }, { "22", "Paramento de Tributos de Impostos" },
    { "34", "Pagamento de Empréstimos" }, { "36", "Pagamento de Comissões" },
    { "40", "Pagamento de Lojistas " }, { "60", "Pagamento Despesas Viajante em Trânsito" },
    { "61", "Pag. Adiantamento/Acerto despesa de Viagens" }, { "62", "Reembolso de Despesas" },
    { "70", "Reembolso Autorizado" }, { "90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)" },
    { "91", "Pagamento Assistência Médica/Odontológica" }, { "92", "Pagamento PIS/PASEP" },
    { "95", "Pagamento da Guia da Previdência Social" }, { "30", "Pagamento Salário" },
    { "31", "Pagamento Adiantamento Salário" }, { "32", "Pagamento Décimo Terceiro" },
    { "33", "Pagamento de Férias" }, { "39", "Pagamento Aposentadoria/Outras" } };

// The slip block's bound columns: the slip's bank and its bar-code type.
#define NORVA_BLOCO_BOLETO(banco, tipo)                                                                      \
    { banco, "CODIGO_BANCO_FORNECEDOR", "Banco" },                                                           \
    {                                                                                                        \
        tipo, "ID_TIPO_CODBAR", "Tipo Código Barras"                                                        \
    }

// ---- Bradesco PAGFOR

constexpr CampoAba kCabecalhoPagfor[] = {
    { "DBComboBox1", "DESCRICAO_MODALIDADE", "Modalidade", T::Combo },
    { "DBEdit14", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", T::Maiusculas },
    { "AdrockDBRadioGroup1", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", T::Radio, kPessoa },
    { "DBEdit15", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF" },
};
constexpr CampoAba kCreditoPagfor[] = {
    { "DBEdit16", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBText2", "BANCO_CREDITO", "", T::Rotulo },
    { "DBEdit17", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit18", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit20", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit21", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "AdrockDBRadioGroup3", "TIPO_CONTA", "Tipo Conta", T::Radio, kTipoConta1 },
    { "AdrockDBRadioGroup4", "TIPO_DOCUMENTO", "Tipo de Documento", T::Radio, kTipoDocumentoA },
    { "AdrockDBDateTimeEdit1", "HORA_CONSULTA_SALDO", "Hora Consulta Saldo" },
};
constexpr CampoAba kDocPagfor[] = {
    { "DBEdit19", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBEdit22", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit23", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit24", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit25", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "AdrockDBRadioGroup5", "FINALIDADE_DOC", "Finalidade", T::Radio, kFinalidadeP1 },
    { "AdrockRadioGroup2", "CAMPO_LIVRE", "Tipo DOC/TED", T::Radio, kTipoDocTed },
    { "AdrockDBRadioGroup7", "TIPO_CONTA", "Tipo Conta", T::Radio, kTipoConta2 },
    { "AdrockDBDateTimeEdit4", "HORA_CONSULTA_SALDO", "Hora Consulta Saldo" },
};
constexpr CampoAba kTerceiroPagfor[] = { NORVA_BLOCO_BOLETO("edBanco", "dbtTipoCodBarBradesco") };
constexpr CampoAba kChequePagfor[] = {
    { "DBEdit26", "INSTRUCAO", "Instrução" },
    { "DBEdit27", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit28", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "AdrockDBDateTimeEdit2", "HORA_CONSULTA_SALDO", "Hora Consulta Saldo" },
};
constexpr CampoAba kDdaPagfor[] = {
    { "DBEdit29", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBEdit30", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit31", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit32", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit33", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "AdrockDBRadioGroup8", "TIPO_CONTA", "Tipo Conta", T::Radio, kTipoConta1 },
    { "AdrockDBRadioGroup9", "TIPO_DOCUMENTO", "Tipo de Documento", T::Radio, kTipoDocumentoA },
    { "DBEdit34", "CODIGO_RASTREAMENTO", "Código Rastreamento" },
    { "DBEdit35", "MOEDA", "Moeda" },
    { "DBEdit36", "CAMPO_LIVRE", "Campo Livre" },
    { "DBEdit37", "DIGITO_CODIGO_BARRA", "Dígito Código Barras" },
    { "DBEdit38", "RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida" },
    { "DBEdit39", "CODIGO_MOTIVO_ALEGACAO", "Motivo Alegação" },
};
constexpr SubAba kSubAbasPagfor[] = {
    { "TabSheet_cc", "Crédito em Conta Corrente", kCreditoPagfor },
    { "TabSheet_doc", "DOC - Documento de Ordem de Crédito", kDocPagfor },
    { "TabSheet_terceiro", "Título de Terceiro", kTerceiroPagfor },
    { "TabSheet_ChequeOp", "Cheque OP", kChequePagfor },
    { "TabDDA", "Rastreamento de Títulos (DDA)", kDdaPagfor },
};

// ---- HSBC

constexpr CampoAba kCabecalhoHsbc[] = {
    { "DBComboBox2", "DESCRICAO_MODALIDADE", "Modalidade", T::Combo },
    { "DBEdit3", "VALOR", "Valor" },
    { "DBEdit4", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", T::Maiusculas },
    { "AdrockDBRadioGroup10", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", T::Radio, kPessoa },
    { "DBEdit5", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF" },
};
constexpr CampoAba kCreditoHsbc[] = {
    { "DBEdit6", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBText3", "BANCO_CREDITO", "", T::Rotulo },
    { "DBEdit7", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit9", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit8", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit10", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "AdrockDBRadioGroup12", "FINALIDADE_DOC", "Finalidade", T::Radio, kFinalidadeP2 },
    { "AdrockDBRadioGroup13", "CODIGO_COMPENSACAO", "Código Compensação", T::Radio, kCompensacaoC1 },
    { "AdrockDBRadioGroup14", "TIPO_CONTA", "Tipo Conta", T::Radio, kTipoConta1 },
    { "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento INSS" },
    { "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS", "", T::Rotulo },
};
constexpr CampoAba kTituloHsbc[] = { NORVA_BLOCO_BOLETO("DBEdit13", "dbtTipoCodBarHSBC") };
constexpr SubAba kSubAbasHsbc[] = {
    { "TabSheet1", "Crédito em Conta Corrente", kCreditoHsbc },
    { "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", kTituloHsbc },
};

#undef NORVA_BLOCO_BOLETO

constexpr AbaLeiaute kPagfor { "TabBradesco", "PageControl2", kCabecalhoPagfor, kSubAbasPagfor };
constexpr AbaLeiaute kHsbc { "TabHSBC", "PageControl3", kCabecalhoHsbc, kSubAbasHsbc };
constexpr std::array<const AbaLeiaute*, 2> kAbas { &kPagfor, &kHsbc };

} // namespace

const AbaLeiaute& abaPagfor()
{
    return kPagfor;
}

const AbaLeiaute& abaHsbc()
{
    return kHsbc;
}

std::span<const AbaLeiaute* const> abasLeiaute()
{
    return kAbas;
}

} // namespace modalidade
