/*
 * Holds the tabs of seven bank layouts as compile-time tables, with the functions that find them.
 * Rows of controls form sub-tabs, and sub-tabs with a header form a tab; each level keeps spans
 * over the arrays below it, so nothing is copied. kAbas adds the seven tabs of the bancos
 * namespace, and its first nine entries repeat kListaFixa, an order on which the split between
 * fixed-list and database-list tabs depends. A caller goes from a tab name to its tab, then by
 * page to a sub-tab, and for a lookup control from its column to the bank's list.
 */
#include "payables/modality/AbasLeiaute.h"

#include <array>
#include <cstring>

#include "payables/modality/AbasLeiauteBancos.h"
#include "payables/modality/ListasLeiaute.h"

namespace modalidade {

namespace {

using T = TipoCampo;
using P = Pagina;

// ---- Bradesco PAGFOR

constexpr CampoAba kCabecalhoPagfor[] = {
    { "DBComboBox1", "DESCRICAO_MODALIDADE", "Modalidade", T::Combo },
    { "DBEdit14", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", T::Maiusculas },
    { "rgPessoaFavorecidoPagfor", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", T::Radio, listas::kPessoa },
    { "DBEdit15", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF" },
};
// Rows fill CampoAba by position and what is left out takes its default, so DBEdit19 is a text
// entry with no list and no panel.
constexpr CampoAba kCreditoPagfor[] = {
    { "DBEdit19", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBText2", "BANCO_CREDITO", "", T::Rotulo },
    { "DBEdit17", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit18", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit20", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit21", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "AdrockDBRadioGroup3", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta1 },
    { "AdrockDBRadioGroup4", "TIPO_DOCUMENTO", "Tipo de Documento", T::Radio, listas::kTipoDocumentoA },
    { "AdrockDBDateTimeEdit1", "HORA_CONSULTA_SALDO", "Hora Consulta Saldo" },
};
// FINALIDADE_DOC appears twice: AdrockRadioGroup3 edits the modality's column, while the closing
// true makes AdrockRadioGroup4 edit the payable title's. The nullptr has to be written, since
// doTitulo comes after painel. CAMPO_LIVRE stores the DOC/TED choice here but is a free text on
// the DDA sub-tab.
constexpr CampoAba kDocPagfor[] = {
    { "DBEdit26", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBEdit22", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit23", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit24", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit25", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "AdrockRadioGroup2", "CAMPO_LIVRE", "Tipo DOC/TED", T::Radio, listas::kTipoDocTed },
    { "AdrockRadioGroup3", "FINALIDADE_DOC", "Finalidade", T::Radio, listas::kFinalidadeP1 },
    { "AdrockRadioGroup4", "FINALIDADE_DOC", "Finalidade", T::Radio, listas::kFinalidadeTitulo, nullptr,
        true },
    { "AdrockDBRadioGroup1", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta2 },
    { "AdrockDBDateTimeEdit4", "HORA_CONSULTA_SALDO", "Hora Consulta Saldo" },
};
constexpr CampoAba kTerceiroPagfor[] = {
    NORVA_BOLETO("Terceiro", "ed_Codigo_Barra", "edBanco", "lbbanco", "dbtTipoCodBar", "lblTipoCodBar",
        "rg_Linha_Barra"),
};
constexpr CampoAba kChequePagfor[] = {
    { "DBEdit40", "INSTRUCAO", "Instrução" },
    { "DBEdit27", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit28", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "AdrockDBDateTimeEdit2", "HORA_CONSULTA_SALDO", "Hora Consulta Saldo" },
};
// The last five rows name Panel14 and must stay together, as controls share a panel only while
// consecutive; a row without it put between them would split the group. The empty braces and false
// are there to reach tamanho by position: 25 characters for CAMPO_LIVRE, 1 for MOEDA. The rows
// above keep 0.
constexpr CampoAba kDdaPagfor[] = {
    { "DBEdit115", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBEdit30", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit31", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit32", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit33", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "cxDBRadioGroup10", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta1 },
    { "AdrockDBRadioGroup9", "TIPO_DOCUMENTO", "Tipo de Documento", T::Radio, listas::kTipoDocumentoA },
    { "DBEdit34", "CODIGO_RASTREAMENTO", "Código Rastreamento" },
    { "DBEdit35", "MOEDA", "Moeda", T::Texto, {}, "Panel14", false, 1 },
    { "DBEdit36", "CAMPO_LIVRE", "Campo Livre", T::Texto, {}, "Panel14", false, 25 },
    { "DBEdit37", "DIGITO_CODIGO_BARRA", "Dígito Código Barras", T::Texto, {}, "Panel14", false, 1 },
    { "DBEdit38", "RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida", T::Texto, {}, "Panel14", false, 2 },
    { "DBEdit39", "CODIGO_MOTIVO_ALEGACAO", "Motivo Alegação", T::Texto, {}, "Panel14", false, 4 },
};
// The slip sub-tab carries Terceiro here and Titulo on the other tabs, so subAbaDa(kPagfor,
// Titulo) finds nothing. Keep each page once per tab, because the search stops at the first match.
constexpr SubAba kSubAbasPagfor[] = {
    { "TabSheet_cc", "Crédito em Conta Corrente", kCreditoPagfor, P::Credito },
    { "TabSheet_doc", "DOC - Documento de Ordem de Crédito", kDocPagfor, P::Doc },
    { "TabSheet_terceiro", "Título de Terceiro", kTerceiroPagfor, P::Terceiro },
    { "TabSheet_ChequeOp", "Cheque OP", kChequePagfor, P::Cheque },
    { "TabDDA", "Rastreamento de Títulos (DDA)", kDdaPagfor, P::Dda },
};

// ---- HSBC

constexpr CampoAba kCabecalhoHsbc[] = {
    { "DBComboBox2", "DESCRICAO_MODALIDADE", "Modalidade", T::Combo },
    { "DBEdit3", "VALOR", "Valor" },
    { "DBEdit4", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", T::Maiusculas },
    { "AdrockDBRadioGroup10", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", T::Radio, listas::kPessoa },
    { "DBEdit5", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF" },
};
constexpr CampoAba kCreditoHsbc[] = {
    { "DBEdit6", "CODIGO_BANCO_FORNECEDOR", "Banco" },
    { "DBText3", "BANCO_CREDITO", "", T::Rotulo },
    { "DBEdit7", "CODIGO_AGENCIA_FORNECEDOR", "Agência" },
    { "DBEdit9", "DIGITO_AGENCIA_FORNECEDOR", "Dígito" },
    { "DBEdit8", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente" },
    { "DBEdit10", "DIGITO_CONTA_FORNECEDOR", "Dígito" },
    { "AdrockDBRadioGroup12", "FINALIDADE_DOC", "Finalidade", T::Radio, listas::kFinalidadeP2 },
    { "AdrockDBRadioGroup13", "CODIGO_COMPENSACAO", "Código Compensação", T::Radio, listas::kCompensacaoC1 },
    { "AdrockDBRadioGroup6", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta1 },
    { "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento INSS" },
    { "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS", "", T::Rotulo },
};
constexpr CampoAba kTituloHsbc[] = {
    NORVA_BOLETO("HSBC", "edtCodBarHSBC", "DBEdit13", "Label21", "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC",
        "rgTipoLayoutHSBC"),
};
constexpr SubAba kSubAbasHsbc[] = {
    { "TabSheet1", "Crédito em Conta Corrente", kCreditoHsbc, P::Credito },
    { "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", kTituloHsbc, P::Titulo },
};

// ---- Banco do Brasil

constexpr CampoAba kCabecalhoBB[] = { NORVA_CABECALHO(
    "BB", "dbFormaLancamento", T::Combo, "DESCRICAO_MODALIDADE", "pnlFavorecidoBB", "pnlDadosFavorecidoBB") };
// The clearing and service radios stand outside the account macro, as their lists vary by bank:
// for FINALIDADE_DOC, BB takes kFinalidadeP3, Real kFinalidadeP5 and Unibanco kFinalidadeP6.
constexpr CampoAba kCreditoBB[] = {
    NORVA_CONTA("BB", 0),
    { "rgCamaraCompensacaoBB", "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio,
        listas::kCompensacaoC1 },
    { "rgTipoServicoBB", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP3,
        "pnlTipoServPagBB" },
};
// FINALIDADE_DOC is one column edited from all three BB sub-tabs, with kFinalidadeP3 under credit
// and kFinalidadeP4 here and under tributes.
constexpr CampoAba kTituloBB[] = {
    NORVA_BOLETO("BB", "edtCodBarBB", "dbtCodBancoFornBB", "lblBancoForn", "dbtTipoCodBarBB",
        "lblTipoCodBarBB", "rgTipoLayoutBB"),
    { "rgTipoServicoDupBB", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP4 },
    { "ckPagFGTSBB", "PAGAMENTO_FGTS", "Pagamento de FGTS", T::Marca },
};
// Braces do not shield commas from the preprocessor, so the radio's row reaches NORVA_TRIBUTO
// split into several arguments. It has to stay last, where the macro's variable tail puts it
// together again.
constexpr CampoAba kTributoBB[] = {
    NORVA_TRIBUTO("BB", listas::kContribuinteT1,
        { "rgTipoServicoTribBB", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP4 }),
    NORVA_TRIBUTO_ESTADUAL("BB"),
};
constexpr SubAba kSubAbasBB[] = {
    { "TabCreditoCCBB", "Crédito em Conta Corrente", kCreditoBB, P::Credito },
    { "TabDupBancariaBB", "Liquidação de Títulos em Carteira de Cobrança", kTituloBB, P::Titulo },
    { "TabTributoBB", "Tributo", kTributoBB, P::Tributo },
};

// ---- Real

constexpr CampoAba kCabecalhoReal[] = { NORVA_CABECALHO("Real", "dbFormaLancamentoReal", T::Combo,
    "DESCRICAO_MODALIDADE", "pnlFavorecidoReal", "pnlDadosFavorecidoReal") };
constexpr CampoAba kCreditoReal[] = {
    NORVA_CONTA("Real", 0),
    { "rgCamaraCompensacaoReal", "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio,
        listas::kCompensacaoC1 },
    { "rgTipoServicoReal", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP5 },
};
constexpr CampoAba kTituloReal[] = {
    NORVA_BOLETO("Real", "edtCodBarReal", "dbtCodBancoFornReal", "lblBancoFornReal", "dbtTipoCodBarReal",
        "lblTipoCodBarReal", "rgTipoLayoutReal"),
    { "rgTipoServicoDupReal", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP4 },
    { "ckPagFGTSReal", "PAGAMENTO_FGTS", "Pagamento de FGTS", T::Marca },
};
constexpr CampoAba kTributoReal[] = {
    NORVA_TRIBUTO("Real", listas::kContribuinteT1,
        { "rgTipoServicoTribReal", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP4 }),
    NORVA_TRIBUTO_ESTADUAL("Real"),
};
// The instalment radio has its own list and panel here; Itaú and Bradesco CNAB 240 take kParcelaN2
// and name no panel for it.
constexpr CampoAba kIpvaReal[] = {
    NORVA_IPVA("Real"),
    { "rgParcelaIpvaReal", "NUMERO_PARCELA_NOTIFICACAO", "Parcela", T::Radio, listas::kParcelaN1,
        "pnlParcelaIpvaReal" },
};
constexpr SubAba kSubAbasReal[] = {
    { "TabCreditoCCReal", "Crédito em Conta Corrente", kCreditoReal, P::Credito },
    { "TabDupBancariaReal", "Liquidação de Títulos em Carteira de Cobrança", kTituloReal, P::Titulo },
    { "TabTributoReal", "Tributo", kTributoReal, P::Tributo },
    { "TabIpvaReal", "Ipva", kIpvaReal, P::Ipva },
};

// ---- Unibanco

constexpr CampoAba kCabecalhoUnb[] = { NORVA_CABECALHO("Unb", "dbFormaLancamentoUnb", T::Combo,
    "DESCRICAO_MODALIDADE", "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb") };
constexpr CampoAba kCreditoUnb[] = {
    NORVA_CONTA("Unb", 0),
    { "rgCamaraCompensacaoUnb", "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio,
        listas::kCompensacaoC2 },
    { "rgTipoServicoUnb", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP6 },
};
constexpr CampoAba kTituloUnb[] = { NORVA_BOLETO("Unb", "edtCodBarUnb", "dbtCodBancoFornUnb",
    "lblBancoFornUnb", "dbtTipoCodBarUnb", "lblTipoCodBarUnb", "rgTipoLayoutUnb") };
// This tribute macro also takes a control name, dbeCodReceitaUnb. TIPO_DOCUMENTO is typed as text
// here, while PAGFOR offers it as a radio list.
constexpr CampoAba kTributoUnb[] = {
    NORVA_TRIBUTO_RECEITA("Unb", "dbeCodReceitaUnb", listas::kContribuinteT2,
        { "rgTipoServicoTribUnb", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP4 }),
    { "dbeTipoDocUnb", "TIPO_DOCUMENTO", "Tipo Identificador", T::Texto, {}, "pnlTipoDocumentoTribUnb" },
    NORVA_TRIBUTO_ESTADUAL("Unb"),
};
constexpr SubAba kSubAbasUnb[] = {
    { "TabCreditoCCUnb", "Crédito em Conta Corrente", kCreditoUnb, P::Credito },
    { "TabDupBancariaUnb", "Liquidação de Títulos em Carteira de Cobrança", kTituloUnb, P::Titulo },
    { "TabTributoUnb", "Tributo", kTributoUnb, P::Tributo },
};

// ---- Citibank

constexpr CampoAba kCabecalhoCtb[] = { NORVA_CABECALHO("Ctb", "dbFormaLancamentoCtb", T::Combo,
    "DESCRICAO_MODALIDADE", "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb") };
// lblFilialCitiBank has neither column nor caption, so this table gives it nothing to show and its
// text must be set elsewhere. It follows the CODIGO_FILIAL entry so that both fall in the same
// panel.
constexpr CampoAba kCreditoCtb[] = {
    NORVA_CONTA("Ctb", 0),
    { "dbeFilialCitiBank", "CODIGO_FILIAL", "Filial", T::Texto, {}, "pnlFilialCCCtb" },
    { "lblFilialCitiBank", "", "", T::Rotulo, {}, "pnlFilialCCCtb" },
};
constexpr CampoAba kTituloCtb[] = { NORVA_BOLETO("Ctb", "edtCodBarCtb", "dbtCodBancoFornCtb",
    "lblBancoFornCtb", "dbtTipoCodBarCtb", "lblTipoCodBarCtb", "rgTipoLayoutCtb") };
constexpr SubAba kSubAbasCtb[] = {
    { "TabCreditoCCCtb", "Crédito em Conta Corrente", kCreditoCtb, P::Credito },
    { "TabDupBancariaCtb", "Liquidação de Títulos em Carteira de Cobrança", kTituloCtb, P::Titulo },
};

// ---- Itaú

constexpr CampoAba kCabecalhoItau[] = {
    NORVA_CABECALHO("Itau", "dbFormaLancamentoItau", T::Combo, "DESCRICAO_MODALIDADE", "pnlFavorecidoItau",
        "pnlDadosFavorecidoItau"),
    { "dbePagadorItau", "RAZAO_SOCIAL_PAGADOR", "Pagador", T::Maiusculas, {}, "pnlPagadorItau" },
    { "rgPessoaPagadorItau", "TIPO_PESSOA_PAGADOR", "Tipo Pessoa Pagador", T::Radio, listas::kPessoa,
        "pnlPagadorItau" },
    { "dbeCnpjPagadorItau", "CNPJ_CPF_PAGADOR", "CNPJ/CPF Pagador", T::Texto, {}, "pnlPagadorItau" },
    { "dbeSacadorItau", "RAZAO_SOCIAL_SACADOR", "Sacador", T::Maiusculas, {}, "pnlSacadorItau" },
    { "rgPessoaSacadorItau", "TIPO_PESSOA_SACADOR", "Tipo Pessoa Sacador", T::Radio, listas::kPessoa,
        "pnlSacadorItau" },
    { "dbeCnpjSacadorItau", "CNPJ_CPF_SACADOR", "CNPJ/CPF Sacador", T::Texto, {}, "pnlSacadorItau" },
};
// No clearing radio is listed, unlike BB, Real and Unibanco. kFinalidadeP7 also serves the Pix
// sub-tab, so an edit to it changes both.
constexpr CampoAba kCreditoItau[] = {
    NORVA_CONTA("Itau", 0),
    { "rgTipoServicoItau", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP7 },
};
constexpr CampoAba kTituloItau[] = {
    NORVA_BOLETO("Itau", "edtCodBarItau", "dbtCodBancoFornItau", "lblBancoFornItau", "dbtTipoCodBarItau",
        "lblTipoCodBarItau", "rgTipoLayoutItau"),
    { "rgTipoServicoDupItau", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP8 },
};
// The fee and the INSS code are additions that BB, Real and Unibanco do not list.
constexpr CampoAba kTributoItau[] = {
    NORVA_TRIBUTO("Itau", listas::kContribuinteT2,
        { "rgTipoServicoTribItau", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP9 }),
    NORVA_TRIBUTO_ESTADUAL("Itau"),
    { "edtHonorarioItau", "VALOR_HONORARIO", "Valor Honorário" },
    NORVA_CODIGO_INSS("dbtCodigoPagamentoItau", "lblCodigoPagamentoItau"),
};
constexpr CampoAba kIpvaItau[] = {
    NORVA_IPVA("Itau"),
    { "rgParcelaIpvaItau", "NUMERO_PARCELA_NOTIFICACAO", "Parcela", T::Radio, listas::kParcelaN2 },
};
// The two memo controls take the default kind, so by this table they are plain text entries,
// whatever their names suggest, with no length limit set here.
constexpr CampoAba kPixItau[] = {
    { "rgTipoConta", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta4 },
    { "cxTipoChave", "TIPO_CHAVE", "Tipo Chave", T::Radio, listas::kTipoChave },
    { "memoChave", "CHAVE_PIX", "Chave PIX" },
    { "memoQRCode", "PIX_QRCODE", "QR Code" },
    { "cxDBRG_itau_pix", "FINALIDADE_DOC", "Tipo do Pagamento", T::Radio, listas::kFinalidadeP7 },
};
constexpr SubAba kSubAbasItau[] = {
    { "TabCreditoCCItau", "Crédito em Conta Corrente", kCreditoItau, P::Credito },
    { "TabDupBancariaItau", "Liquidação de Títulos em Carteira de Cobrança", kTituloItau, P::Titulo },
    { "TabTributoItau", "Tributo", kTributoItau, P::Tributo },
    { "TabIpvaItau", "Ipva", kIpvaItau, P::Ipva },
    { "tbPIX", "Pix", kPixItau, P::Pix },
};

// Filled by position: tab name, page control, header, sub-tabs. The spans point at the arrays
// above, which need static storage for their addresses to be valid in a constexpr object.
constexpr AbaLeiaute kPagfor { "TabBradesco", "PageControl2", kCabecalhoPagfor, kSubAbasPagfor };
constexpr AbaLeiaute kHsbc { "TabHSBC", "PageControl3", kCabecalhoHsbc, kSubAbasHsbc };
constexpr AbaLeiaute kBB { "TabBrasil", "pgFormaLancBB", kCabecalhoBB, kSubAbasBB };
constexpr AbaLeiaute kReal { "TabReal", "pgFormaLancReal", kCabecalhoReal, kSubAbasReal };
constexpr AbaLeiaute kUnb { "TabUnibanco", "pgFormaLancUnb", kCabecalhoUnb, kSubAbasUnb };
constexpr AbaLeiaute kCtb { "TabCitibank", "pgFormaLancCtb", kCabecalhoCtb, kSubAbasCtb };
constexpr AbaLeiaute kItau { "TabItau", "pgFormaLancItau", kCabecalhoItau, kSubAbasItau };

// Holds the same tabs as the first nine entries of kAbas, and abasListaBanco skips as many entries
// as this array has. A fixed-list tab added here must therefore go into kAbas before kSicoob.
// Placed at the end of kAbas instead, it would be returned as a database-list tab while Sicoob, at
// index 9, was skipped.
constexpr std::array<const AbaLeiaute*, 9> kListaFixa { &kPagfor, &kHsbc, &kBB, &kReal, &kUnb, &kCtb, &kItau,
    &bancos::kSantander, &bancos::kCnab240 };
// The size is written out: one tab too many does not compile, while one too few leaves a null
// pointer that abaLeiaute would dereference. Addresses of the bancos tabs are constants, so the
// array does not depend on the order in which source files are initialised.
constexpr std::array<const AbaLeiaute*, 14> kAbas { &kPagfor, &kHsbc, &kBB, &kReal, &kUnb, &kCtb, &kItau,
    &bancos::kSantander, &bancos::kCnab240, &bancos::kSicoob, &bancos::kSofisa, &bancos::kBanrisul,
    &bancos::kSafra, &bancos::kSicredi };

// The first text is the search key and matches the coluna of the Pesquisa controls letter for
// letter: capitals here, lower case for the view's key column. A lookup on a further column needs
// its own row, or listaBancoDa returns null for it.
constexpr ListaBanco kListas[] = {
    { "MODALIDADE_PAGAMENTO", "Q_ModalidadePagFor", "norva_fin.v_descricao_modalidade_pagto",
        "modalidade_pagamento", "descricao_modalidade" },
    { "FINALIDADE_DOC", "Q_FinalidadeDocPagto", "norva_fin.v_finalidade_doc_pagto", "finalidade_doc",
        "descricao_finalidade_doc" },
    { "COMP_TIPO_SERVICO", "Q_CompTipoServicoPagto", "norva_fin.v_comp_tipo_servico_pagto",
        "comp_tipo_servico", "descricao_comp_tipo_servico" },
    { "FINALIDADE_TED", "Q_FinalidadeTedPagto", "norva_fin.v_finalidade_ted_pagto", "finalidade_ted",
        "descricao_finalidade_ted" },
};

} // namespace

// Returns the same object kAbas points to, so its address can be compared with the entries of
// abasLeiaute().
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

std::span<const AbaLeiaute* const> abasListaFixa()
{
    return kListaFixa;
}

// With 14 tabs and 9 fixed ones the span starts at index 9 and gives five: Sicoob, Sofisa,
// Banrisul, Safra and Sicredi.
std::span<const AbaLeiaute* const> abasListaBanco()
{
    return std::span(kAbas).subspan(kListaFixa.size());
}

const AbaLeiaute* abaLeiaute(const char* aba)
{
    // The null test comes before strcmp, which needs a valid string, so a null name falls through
    // to the null result. The match must be exact, because TabBradesco is also the start of
    // TabBradescoCNAB240.
    for (const AbaLeiaute* a : kAbas)
        if (aba && std::strcmp(a->aba, aba) == 0)
            return a;
    return nullptr;
}

// Nenhuma finds nothing, since all the sub-tabs in the tables name a real page. A new sub-tab that
// left pagina out would take that default and be returned for it. The pointer leads into a static
// table and must not be freed.
const SubAba* subAbaDa(const AbaLeiaute& aba, Pagina pagina)
{
    for (const SubAba& s : aba.subAbas)
        if (s.pagina == pagina)
            return &s;
    return nullptr;
}

std::span<const ListaBanco> listasBanco()
{
    return kListas;
}

// coluna must not be null, as it goes straight to strcmp. FINALIDADE_DOC gives the row of
// Q_FinalidadeDocPagto, while TIPO_CONTA gives null. Several tabs edit FINALIDADE_DOC through
// fixed radios, so a hit here does not make a control a lookup: its tipo decides.
const ListaBanco* listaBancoDa(const char* coluna)
{
    for (const ListaBanco& l : kListas)
        if (std::strcmp(l.coluna, coluna) == 0)
            return &l;
    return nullptr;
}

} // namespace modalidade
