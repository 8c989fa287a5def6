/*
 * Defines the tabs of seven further bank layouts as compile-time tables and exposes them through
 * the bancos namespace, from which the form's list of tabs takes their addresses. The rows come
 * partly from macros shared with the other layout source and partly from two local ones, undefined
 * once they have served. Santander and Bradesco CNAB 240 choose the payment kind from the fixed
 * list, while the other five look it up among the bank's database lists. The row arrays stay
 * private here and are reached through the spans of the tab objects.
 */
#include "payables/modality/AbasLeiauteBancos.h"

#include "payables/modality/ListasLeiaute.h"

namespace modalidade {

namespace {

using T = TipoCampo;
using P = Pagina;

// A lookup of one of the bank's lists, by the column it stores.
#define NORVA_PESQUISA(nome, coluna, rotulo)                                                                 \
    {                                                                                                        \
        nome, coluna, rotulo, T::Pesquisa                                                                    \
    }

// ---- Santander

constexpr CampoAba kCabecalhoSantander[] = {
    NORVA_CABECALHO("Santander", "dbFormaLancamentoSantander", T::Combo, "DESCRICAO_MODALIDADE",
        "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"),
    { "dbtObservacaoSantander", "OBSERVACAO_PAGFOR", "Obs. Pag. Eletrônico", T::Rotulo, {}, "pnlObservacao",
        true },
};
// The three radios sit in three panels of their own. kFinalidadeP10 serves this sub-tab and the
// slips, so a change to it shows on both.
constexpr CampoAba kCreditoSantander[] = {
    NORVA_CONTA("Santander", 0),
    { "rgTipoContaSantander", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta3,
        "pnlTipoContaSantander" },
    { "rgCamaraCompensacaoSantander", "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio,
        listas::kCompensacaoC3, "pnlCamaraCompensacaoSantander" },
    { "rgTipoServicoSantander", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento", T::Radio,
        listas::kFinalidadeP10, "pnlTipoServicoSantander" },
};
constexpr CampoAba kTituloSantander[] = {
    NORVA_BOLETO("Santander", "edtCodBarSantander", "dbtCodBancoFornSantander", "lblBancoFornSantander",
        "dbtTipoCodBarSantander", "lblTipoCodBarSantander", "rgTipoLayoutSantander"),
    { "rgTipoServicoDupSantander", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP10 },
};
constexpr CampoAba kTributoSantander[] = {
    NORVA_TRIBUTO("Santander", listas::kContribuinteT2,
        { "rgTipoServicoTribSantander", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio,
            listas::kFinalidadeP4 }),
    NORVA_TRIBUTO_ESTADUAL("Santander"),
};
// Santander adds NOVO_RENAVAM where Real, Itaú and Bradesco CNAB 240 add an instalment radio.
constexpr CampoAba kIpvaSantander[] = {
    NORVA_IPVA("Santander"),
    { "edtNovoRenavamSantander", "NOVO_RENAVAM", "Novo Renavam" },
};
// The names go by position: layout radio, bar code, the four parts of the typed line, due date and
// amount. Two swapped names would compile unnoticed, since all are strings. The reader's light has
// an empty column because it shows a state and stores nothing.
constexpr CampoAba kCodigoBarrasSantander[] = {
    NORVA_CODIGO_BARRAS("Santander", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
        "edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig1SantanderCtaTriComCodigoBarra",
        "edtLinDig2SantanderCtaTriComCodigoBarra", "edtLinDig3SantanderCtaTriComCodigoBarra",
        "edtLinDig4SantanderCtaTriComCodigoBarra", "edtDataVencimentoSantanderCtaTriComCodigoBarra",
        "edtValorSantanderCtaTriComCodigoBarra"),
    { "imgLeitorCTSantander", "", "Leitor", T::Indicador },
};
// Titulo and CodigoBarras both take bar codes but serve different kinds: bank slips on the first,
// bills and taxes on the second. A kind mapped to the wrong one would open the wrong entries.
constexpr SubAba kSubAbasSantander[] = {
    { "TabCreditoCCSantander", "Crédito em Conta Corrente", kCreditoSantander, P::Credito },
    { "TabDupBancariaSantander", "Liquidação de Títulos em Carteira de Cobrança", kTituloSantander,
        P::Titulo },
    { "TabTributoSantander", "Tributo", kTributoSantander, P::Tributo },
    { "TabIpvaSantander", "Ipva", kIpvaSantander, P::Ipva },
    { "TabContasTributosComCodigoBarrasSantander", "Contas e Tributos com Código de Barras",
        kCodigoBarrasSantander, P::CodigoBarras },
};

// ---- Bradesco CNAB 240

constexpr CampoAba kCabecalhoCnab240[] = { NORVA_CABECALHO("Bradesco", "DBCBFormaLancamentoBradesco",
    T::Combo, "DESCRICAO_MODALIDADE", "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco") };
// Control names end in Bradesco although the table is called Cnab240; the PAGFOR tab is the other
// Bradesco one and has separate controls. kFinalidadeP11 also feeds the Pix sub-tab.
constexpr CampoAba kCreditoCnab240[] = {
    NORVA_CONTA("Bradesco", 0),
    { "rgTipoServicoBradesco", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP11 },
};
constexpr CampoAba kTituloCnab240[] = {
    NORVA_BOLETO("Bradesco", "edtCodBarBradesco", "dbtCodBancoFornBradesco", "lblBancoFornBradesco",
        "dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "rgTipoLayoutBradesco"),
    { "rgTipoServicoDupBradesco", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio, listas::kFinalidadeP8 },
};
// Has the same extras as Itaú, the fee and the INSS code, and the same kFinalidadeP9, but the
// taxpayer list is kContribuinteT1 where Itaú has kContribuinteT2.
constexpr CampoAba kTributoCnab240[] = {
    NORVA_TRIBUTO("Bradesco", listas::kContribuinteT1,
        { "rgTipoServicoTribBradesco", "FINALIDADE_DOC", "Tipo do Serviço", T::Radio,
            listas::kFinalidadeP9 }),
    NORVA_TRIBUTO_ESTADUAL("Bradesco"),
    { "edtHonorarioBradesco", "VALOR_HONORARIO", "Valor Honorário" },
    NORVA_CODIGO_INSS("dbtCodigoPagamentoBradesco", "DBText22"),
};
constexpr CampoAba kIpvaCnab240[] = {
    NORVA_IPVA("Bradesco"),
    { "rgParcelaIpvaBradesco", "NUMERO_PARCELA_NOTIFICACAO", "Parcela", T::Radio, listas::kParcelaN2 },
};
// The due-date and amount controls carry no bank in their names, unlike the six before them, so a
// control name cannot be worked out from the suffix and must be given whole.
constexpr CampoAba kCodigoBarrasCnab240[] = {
    NORVA_CODIGO_BARRAS("Bradesco", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
        "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig1BradescoCtaTriComCodigoBarra",
        "edtLinDig2BradescoCtaTriComCodigoBarra", "edtLinDig3BradescoCtaTriComCodigoBarra",
        "edtLinDig4BradescoCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra",
        "edtValorCtaTriComCodigoBarra"),
    { "imgLeitorCTBradesco", "", "Leitor", T::Indicador },
};
// These columns are not Pix's alone: FINALIDADE_DOC is also edited on the credit, slip and tribute
// sub-tabs, each with its own control, so a choice made here replaces the one made there.
constexpr CampoAba kPixCnab240[] = {
    { "cxDBRG_tipo_do_pagamento", "FINALIDADE_DOC", "Tipo do Pagamento", T::Radio, listas::kFinalidadeP11 },
    { "cxDBRG_tipo_conta", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta4 },
    { "cxDBRG_tipo_chave_pix", "TIPO_CHAVE", "Tipo Chave", T::Radio, listas::kTipoChave },
    { "DBM_chave_pix", "CHAVE_PIX", "Chave PIX" },
    { "DBM_pix_qrcode", "PIX_QRCODE", "QR Code" },
};
// Six pages, the most of the tabs. Doc, Terceiro, Cheque and Dda are absent, as PAGFOR alone has
// them.
constexpr SubAba kSubAbasCnab240[] = {
    { "TabCreditoCCBradesco", "Crédito em Conta Corrente", kCreditoCnab240, P::Credito },
    { "TabDupBancariaBradesco", "Liquidação de Títulos em Carteira de Cobrança", kTituloCnab240, P::Titulo },
    { "TabTributoBradesco", "Tributo", kTributoCnab240, P::Tributo },
    { "TabIpvaBradeco", "Ipva", kIpvaCnab240, P::Ipva },
    { "TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras", kCodigoBarrasCnab240,
        P::CodigoBarras },
    { "TabPix", "Pix", kPixCnab240, P::Pix },
};

// ---- Sicoob

constexpr CampoAba kCabecalhoSicoob[] = { NORVA_CABECALHO("Sicoob", "DBLkC_ModalidadeSicoob", T::Pesquisa,
    "MODALIDADE_PAGAMENTO", "pnlFavorecidoSicoob", "PnlFavorecidoCPF_CNPJSicoob") };
// The credit sub-tab of Sicoob and Sofisa; `s` ends the names, `compensacao` is the clearing radio.
#define NORVA_CREDITO_COOPERATIVA(s, banco, compensacao)                                                     \
    NORVA_CONTA_BANCO(banco, s, 0),                                                                          \
        { compensacao, "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio, listas::kCompensacaoC1 },    \
        NORVA_PESQUISA("lkFinalidadeDoc" s, "FINALIDADE_DOC", "Finalidade DOC"),                             \
        NORVA_PESQUISA("lkCompTipoServico" s, "COMP_TIPO_SERVICO", "Complemento Tipo Serviço"),              \
        NORVA_PESQUISA("lkFinalidadeTed" s, "FINALIDADE_TED", "Finalidade TED"),                             \
    {                                                                                                        \
        "rgFormaPagamento" s, "INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento", T::Radio,                  \
            listas::kFormaPagamentoI1                                                                        \
    }
// The suffix must be a string literal, since the macro joins it to its prefixes by literal
// concatenation: "lkFinalidadeDoc" "Sicoob" becomes lkFinalidadeDocSicoob. The result is the
// account rows, the clearing radio, three lookups and the payment-form radio, in that order. The
// bank and clearing controls follow no such pattern and come as arguments.
constexpr CampoAba kCreditoSicoob[]
    = { NORVA_CREDITO_COOPERATIVA("Sicoob", "DBEdit156", "cxDBRadioGroup28") };
// The lookup carries no list of its own: its column leads listaBancoDa to Q_FinalidadeDocPagto, so
// the choices come from the database and not from a table in the program. Tit keeps the name apart
// from lkFinalidadeDocSicoob under credit and lkFinalidadeDocTribSicoob under tributes.
constexpr CampoAba kTituloSicoob[] = {
    NORVA_BOLETO("Sicoob", "EdtCodBarraSicoob", "DBEdtCodBancoFornSicoob", "LblBancoFornSicoob",
        "DBEdTipoCodBarSicoob", "LblTipoCodigoBarraSicoob", "RdGTipoLayoutSicoob"),
    NORVA_PESQUISA("lkFinalidadeDocTitSicoob", "FINALIDADE_DOC", "Finalidade"),
};
// Sicoob and Sicredi add both the reader's light and the FGTS row; Santander and Bradesco CNAB 240
// add the light alone, Sofisa and Banrisul the FGTS row alone.
constexpr CampoAba kCodigoBarrasSicoob[] = {
    NORVA_CODIGO_BARRAS("Sicoob", "RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
        "EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
        "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra",
        "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra"),
    { "imgLeitorCTSicoob", "", "Leitor", T::Indicador },
    NORVA_FGTS("Sicoob", "CkBPgtoFGTSSicoob"),
};
// NORVA_PESQUISA passes as a single argument, since its parentheses shield the commas, and is
// expanded within NORVA_TRIBUTO; it must therefore still be defined at this point. Santander's
// NORVA_TRIBUTO_ESTADUAL rows are not listed here.
constexpr CampoAba kTributoSicoob[] = {
    NORVA_TRIBUTO("Sicoob", listas::kContribuinteT2,
        NORVA_PESQUISA("lkFinalidadeDocTribSicoob", "FINALIDADE_DOC", "Finalidade")),
    NORVA_CODIGO_INSS("Edt_CodigoPagamentoSicoob", "DBText25"),
};
constexpr SubAba kSubAbasSicoob[] = {
    { "TbSCreditoCCSicoob", "Crédito em Conta Corrente", kCreditoSicoob, P::Credito },
    { "TbSDupBancariaSicoob", "Liquidação de Títulos em Carteira de Cobrança", kTituloSicoob, P::Titulo },
    { "TbSContasTributosComCodigoBarrasSicoob", "Contas e Tributos com Código de Barras", kCodigoBarrasSicoob,
        P::CodigoBarras },
    { "TbSTributoSicoob", "Tributo", kTributoSicoob, P::Tributo },
};

// ---- Sofisa

constexpr CampoAba kCabecalhoSofisa[] = { NORVA_CABECALHO("Sofisa", "cmbSofisaModalidade", T::Pesquisa,
    "MODALIDADE_PAGAMENTO", "pnlSofisaFavorecido", "pnlSofisaFavorecido") };
// Gives the same rows as Sicoob with names ending in Sofisa, such as rgFormaPagamentoSofisa. A
// change to the macro alters both banks; a row for one of them has to go beside the macro call, in
// that bank's own array.
constexpr CampoAba kCreditoSofisa[]
    = { NORVA_CREDITO_COOPERATIVA("Sofisa", "edtSofisaBancoFornecedor", "rgpSofisaCamaraCompensacao") };
constexpr CampoAba kTituloSofisa[] = {
    NORVA_BOLETO("Sofisa", "edtSofisaCodBarraTT", "edtSofisaBancoFornecedorTT", "LblBancoFornSofisa",
        "edtSofisaTipoCodBarraTT", "LblTipoCodigoBarraSofisa", "rgpSofisaTipoLayout"),
    NORVA_PESQUISA("lkFinalidadeDocTitSofisa", "FINALIDADE_DOC", "Finalidade"),
};
constexpr CampoAba kCodigoBarrasSofisa[] = {
    NORVA_CODIGO_BARRAS("Sofisa", "RdGTipoLayoutTributosSofisa", "EdtCodBarraSofisaCtaTriComCodigoBarra",
        "EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
        "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra",
        "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra"),
    NORVA_FGTS("Sofisa", "CkBPgtoFGTSSofisa"),
};
constexpr CampoAba kTributoSofisa[] = {
    NORVA_TRIBUTO("Sofisa", listas::kContribuinteT2,
        NORVA_PESQUISA("lkFinalidadeDocTribSofisa", "FINALIDADE_DOC", "Finalidade")),
    NORVA_CODIGO_INSS("edtSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"),
};
// FINALIDADE_DOC is a radio over the fixed kFinalidadeP11 here, though Sofisa's credit, slip and
// tribute sub-tabs look it up in the database. Belonging to the database-list tabs does not settle
// how a column is edited; the row's tipo does.
constexpr CampoAba kPixSofisa[] = {
    { "ckb_sofisa_tipo_do_pagamento", "FINALIDADE_DOC", "Tipo do Pagamento", T::Radio,
        listas::kFinalidadeP11 },
    { "cxDBRadioGroup34", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta4 },
    { "ckb_Sofisa_tipo_chave_pix", "TIPO_CHAVE", "Tipo Chave", T::Radio, listas::kTipoChave },
    { "edt_Sofisa_chave_pix", "CHAVE_PIX", "Chave PIX" },
    { "edt_sofisa_pix_qrcode", "PIX_QRCODE", "QR Code" },
};
// Of the five database-list banks this one alone has a Pix page; Banrisul keeps its Pix entries
// under credit.
constexpr SubAba kSubAbasSofisa[] = {
    { "tabSofisaContaCorrente", "Crédito em Conta Corrente", kCreditoSofisa, P::Credito },
    { "tabSofisaTT", "Liquidação de Títulos em Carteira de Cobrança", kTituloSofisa, P::Titulo },
    { "tabSofisaContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras", kCodigoBarrasSofisa,
        P::CodigoBarras },
    { "tabSofisaTributo", "Tributo", kTributoSofisa, P::Tributo },
    { "tabSofisaPIX", "PIX", kPixSofisa, P::Pix },
};
#undef NORVA_CREDITO_COOPERATIVA

// ---- Banrisul

constexpr CampoAba kCabecalhoBanrisul[] = { NORVA_CABECALHO("Banrisul", "cmbBanrisulModalidade", T::Pesquisa,
    "MODALIDADE_PAGAMENTO", "PnlBanrisulFavorecido", "PnlBanrisulFavorecido") };
// Pix is entered on the credit sub-tab: three consecutive rows share pnlBanrisulPix and must stay
// together to remain one group. Their key list is kTipoChaveBanrisul, not the kTipoChave of Itaú,
// Bradesco CNAB 240 and Sofisa, and there is no QR code row. The lookups are written out, as the
// credit macro of Sicoob and Sofisa would also add a payment-form radio.
constexpr CampoAba kCreditoBanrisul[] = {
    NORVA_CONTA_BANCO("edtBanrisulBancoFornecedor", "Banrisul", 5),
    { "rgpBanrisulCamaraCompensacao", "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio,
        listas::kCompensacaoC4 },
    { "ckb_Banrisul_tipo_chave_pix", "TIPO_CHAVE", "Tipo Chave", T::Radio, listas::kTipoChaveBanrisul,
        "pnlBanrisulPix" },
    { "edt_Banrisul_chave_pix", "CHAVE_PIX", "Chave PIX", T::Texto, {}, "pnlBanrisulPix" },
    { "ckb_Banrisul_tipo_conta_pix", "TIPO_CONTA", "Tipo Conta", T::Radio, listas::kTipoConta4,
        "pnlBanrisulPix" },
    NORVA_PESQUISA("lkFinalidadeDocBanrisul", "FINALIDADE_DOC", "Finalidade DOC"),
    NORVA_PESQUISA("lkCompTipoServicoBanrisul", "COMP_TIPO_SERVICO", "Complemento Tipo Serviço"),
    NORVA_PESQUISA("lkFinalidadeTedBanrisul", "FINALIDADE_TED", "Finalidade TED"),
};
constexpr CampoAba kTituloBanrisul[] = {
    NORVA_BOLETO("Banrisul", "edtBanrisulCodBarraTT", "edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul",
        "edtBanrisulTipoCodBarraTT", "LblTipoCodigoBarraBanrisul", "rgpBanrisulTipoLayout"),
    NORVA_PESQUISA("lkFinalidadeDocTitBanrisul", "FINALIDADE_DOC", "Finalidade"),
};
constexpr CampoAba kCodigoBarrasBanrisul[] = {
    NORVA_CODIGO_BARRAS("Banrisul", "RdGTipoLayoutTributosBanrisul",
        "EdtCodBarraBanrisulCtaTriComCodigoBarra", "EdtLinDig1BanrisulCtaTriComCodigoBarra",
        "edtLinDig2BanrisulCtaTriComCodigoBarra", "edtLinDig3BanrisulCtaTriComCodigoBarra",
        "edtLinDig4BanrisulCtaTriComCodigoBarra", "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
        "edtValorBanrisulCtaTriComCodigoBarra"),
    NORVA_FGTS("Banrisul", "CkBPgtoFGTSBanrisul"),
};
// The INSS macro takes two control names that differ by one letter, edt and ett; swapping them
// would compile unnoticed.
constexpr CampoAba kTributoBanrisul[] = {
    NORVA_TRIBUTO("Banrisul", listas::kContribuinteT2,
        NORVA_PESQUISA("lkFinalidadeDocTribBanrisul", "FINALIDADE_DOC", "Finalidade")),
    NORVA_CODIGO_INSS("edtBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"),
};
// subAbaDa returns null for Pix on this tab, although it takes Pix keys: they belong to the
// Credito page.
constexpr SubAba kSubAbasBanrisul[] = {
    { "tabBanrisulContaCorrente", "Crédito em Conta Corrente", kCreditoBanrisul, P::Credito },
    { "tabBanrisulTT", "Liquidação de Títulos em Carteira de Cobrança", kTituloBanrisul, P::Titulo },
    { "tabBanrisulContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras",
        kCodigoBarrasBanrisul, P::CodigoBarras },
    { "tabBanrisulTributo", "Tributo", kTributoBanrisul, P::Tributo },
};

// ---- Safra

constexpr CampoAba kCabecalhoSafra[] = { NORVA_CABECALHO("Safra", "cmbSafraModalidade", T::Pesquisa,
    "MODALIDADE_PAGAMENTO", "PnlSafraFavorecido", "PnlSafraFavorecido") };
// INDICATIVO_FORMA_PAGAMENTO is captioned Ocorrência and takes kOcorrenciaI2, while Sicoob and
// Sofisa fill the same column from kFormaPagamentoI1, so a stored value has to be read with the
// bank's own list.
constexpr CampoAba kCreditoSafra[] = {
    { "rgpSafraCamaraCompensacao", "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio,
        listas::kCompensacaoC5, "pnlSafraCompensacao" },
    NORVA_CONTA_BANCO("edtSafraBancoFornecedor", "Safra", 5),
    { "rgpSafraOcorrencia", "INDICATIVO_FORMA_PAGAMENTO", "Ocorrência", T::Radio, listas::kOcorrenciaI2 },
    { "rgpSafraTipoDocumento", "TIPO_DOCUMENTO", "Tipo de Documento", T::Radio, listas::kTipoDocumentoB },
};
// Edits the same two columns as the credit sub-tab, with the same lists, through controls ending
// in TT: control names differ between sub-tabs while the columns repeat.
constexpr CampoAba kTituloSafra[] = {
    NORVA_BOLETO("Safra", "edtSafraCodBarraTT", "edtSafraBancoFornecedorTT", "LblBancoFornSafra",
        "edtSafraTipoCodBarraTT", "LblTipoCodigoBarraSafra", "rgpSafraTipoLayout"),
    { "rgpSafraTipoDocumentoTT", "TIPO_DOCUMENTO", "Tipo de Documento", T::Radio, listas::kTipoDocumentoB },
    { "rgpSafraOcorrenciaTT", "INDICATIVO_FORMA_PAGAMENTO", "Ocorrência", T::Radio, listas::kOcorrenciaI2 },
};
// Safra is the one database-list tab with neither a Tributo nor a CodigoBarras page, so subAbaDa
// returns null for both.
constexpr SubAba kSubAbasSafra[] = {
    { "tabSafraContaCorrente", "Crédito em Conta Corrente", kCreditoSafra, P::Credito },
    { "tabSafraTitulo", "Liquidação de Títulos em Carteira de Cobrança", kTituloSafra, P::Titulo },
};

// ---- Sicredi

constexpr CampoAba kCabecalhoSicredi[] = { NORVA_CABECALHO("Sicredi", "LkCSicrediModalidade", T::Pesquisa,
    "MODALIDADE_PAGAMENTO", "pnlFavorecidoSicredi", "Pnl_FavorecidoCPF_CNPJSicredi") };
constexpr CampoAba kCreditoSicredi[] = {
    NORVA_CONTA_BANCO("Edt_CredioBancoFornecedorSicredi", "Sicredi", 0),
    { "RGCompensacaoSicredi", "CODIGO_COMPENSACAO", "Câmara de Compensação", T::Radio,
        listas::kCompensacaoC1 },
    NORVA_PESQUISA("lkFinalidadeDocSicredi", "FINALIDADE_DOC", "Finalidade DOC"),
    NORVA_PESQUISA("lkCompTipoServicoSicredi", "COMP_TIPO_SERVICO", "Complemento Tipo Serviço"),
    NORVA_PESQUISA("lkFinalidadeTedSicredi", "FINALIDADE_TED", "Finalidade TED"),
};
constexpr CampoAba kTituloSicredi[] = {
    NORVA_BOLETO("Sicredi", "Edt_CodBarraSicredi", "DBEdt_CodBancoFornSicredi", "LblBancoFornSicredi",
        "DBEd_TipoCodBarSicredi", "LblTipoCodigoBarraSicredi", "RdGTipoLayoutSicredi"),
    NORVA_PESQUISA("lkFinalidadeDocTitSicredi", "FINALIDADE_DOC", "Finalidade"),
};
constexpr CampoAba kCodigoBarrasSicredi[] = {
    NORVA_CODIGO_BARRAS("Sicredi", "RdGTipoLayoutTributosSicredi", "EdtCodBarraSicrediCtaTriComCodigoBarra",
        "EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra",
        "EdtLinDig3SicrediCtaTriComCodigoBarra", "EdtLinDig4SicrediCtaTriComCodigoBarra",
        "EdtDataVencimentoSicrediCtaTriComCodigoBarra", "edtValorSicrediCtaTriComCodigoBarra"),
    { "imgLeitorCTSicredi", "", "Leitor", T::Indicador },
    NORVA_FGTS("Sicredi", "CkBPgtoFGTSSicredi"),
};
constexpr CampoAba kTributoSicredi[] = {
    NORVA_TRIBUTO("Sicredi", listas::kContribuinteT2,
        NORVA_PESQUISA("lkFinalidadeDocTribSicredi", "FINALIDADE_DOC", "Finalidade")),
    NORVA_CODIGO_INSS("EdtSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento"),
};
// The slip sub-tab has a caption unlike the other banks', so its page, not its caption, is what
// identifies it across tabs.
constexpr SubAba kSubAbasSicredi[] = {
    { "TbSCreditoCCSicredi", "Crédito em Conta Corrente", kCreditoSicredi, P::Credito },
    { "TbSDupBancariaSicredi", "Liquidação de Títulos Sicredi", kTituloSicredi, P::Titulo },
    { "TbSContasTributosComCodigoBarrasSicredi", "Contas e Tributos com Código de Barras",
        kCodigoBarrasSicredi, P::CodigoBarras },
    { "TbSTributoSicredi", "Tributo", kTributoSicredi, P::Tributo },
};

#undef NORVA_PESQUISA

} // namespace

namespace bancos {

// A constexpr object at namespace scope is private to its source unless an extern declaration
// comes first. The list of tabs takes these addresses from another source, so the header must be
// included above and the definitions must stay out of the unnamed namespace.
constexpr AbaLeiaute kSantander { "TabSantander", "pgFormaLancSantander", kCabecalhoSantander,
    kSubAbasSantander };
constexpr AbaLeiaute kCnab240 { "TabBradescoCNAB240", "pgFormaLancBradesco", kCabecalhoCnab240,
    kSubAbasCnab240 };
// From here on come the five tabs that abasListaBanco returns. Defining another is not enough: it
// must also be added to the end of kAbas, with the written-out size raised, or abaLeiaute will not
// find it.
constexpr AbaLeiaute kSicoob { "TbSSicoob", "PgCSicoob", kCabecalhoSicoob, kSubAbasSicoob };
constexpr AbaLeiaute kSofisa { "tabSofisa", "pgcSofisaTipoDocumentos", kCabecalhoSofisa, kSubAbasSofisa };
constexpr AbaLeiaute kBanrisul { "tabBanrisul", "pgcBanrisul", kCabecalhoBanrisul, kSubAbasBanrisul };
constexpr AbaLeiaute kSafra { "tabSafra", "pgcSafra", kCabecalhoSafra, kSubAbasSafra };
constexpr AbaLeiaute kSicredi { "TabSicredi", "PgCSicredi", kCabecalhoSicredi, kSubAbasSicredi };

} // namespace bancos

} // namespace modalidade
