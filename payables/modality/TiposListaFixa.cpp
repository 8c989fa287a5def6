/*
 * Holds the payment kinds that each bank layout offers, as constant tables, and finds the right
 * table for a layout or for a form tab. Each kind joins a display text, a bank code, the page it
 * uses and a preset string; a final table ties every list to its layout, its tab name and a preset
 * of its own. The presets are stored here as plain text and not interpreted, so a misspelt column
 * name in one still compiles. The lookups return pointers into this static data, which callers can
 * keep for the whole run but must not free.
 */
#include <array>
#include <cstring>

#include "payables/modality/TiposModalidade.h"

namespace modalidade {

namespace {

using P = Pagina;

// Presets are written as the grammar of TiposModalidade.h says.
#define NORVA_TIPO(texto, codigo, pagina, ...)                                                               \
    {                                                                                                        \
        texto, codigo, nullptr, nullptr, pagina, __VA_ARGS__ ""                                              \
    }

// Codes are text, so the leading zero counts: "01" is not "1". A code has meaning just within its
// own list; "05" is a savings credit here but DARF Simples in the Unibanco table. The entries do
// not follow code order (10, 30, 31, 11, 16), so a search must not rely on sorting. The title and
// tax kinds set purpose 98, against the 20 in the list's own preset, and DARF Simples adds revenue
// code 6106 and a gross revenue of 0.
constexpr TipoPagamento kBB[] = {
    NORVA_TIPO("Crédito em Conta Corrente", "01", P::Credito, "CODIGO_BANCO_FORNECEDOR=1 @contribuinte"),
    NORVA_TIPO("Crédito Administrativo", "02", P::Credito,
        "CONTA_CORRENTE_FORNECEDOR= DIGITO_CONTA_FORNECEDOR= @contribuinte"),
    NORVA_TIPO("DOC/TED - Documento de Crédito", "03", P::Credito, "@contribuinte"),
    NORVA_TIPO("Cartão Salário", "04", P::Credito, "FINALIDADE_DOC=30 @contribuinte"),
    NORVA_TIPO("Crédito em Conta Poupança", "05", P::Credito, "+FINALIDADE_DOC=20"),
    NORVA_TIPO("OP à disposição", "10", P::Credito, "@banco @conta"),
    NORVA_TIPO("Liquidação de Títulos do próprio Banco", "30", P::Titulo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Pagamento de Títulos de outros Bancos", "31", P::Titulo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Pagamento de Contas e Tributos com Código de Barras", "11", P::Titulo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Tributo - DARF Normal", "16", P::Tributo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Tributo - GPS (Guia da Previdência Social)", "17", P::Tributo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Tributo - DARF Simples", "18", P::Tributo,
        "+FINALIDADE_DOC=98 +CODIGO_RECEITA_TRIBUTO=6106 +VALOR_RECEITA_BRUTA_ACUMULADA=0"),
    NORVA_TIPO("Tributo - DARJ", "21", P::Tributo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Tributo - GARE-SP ICMS", "22", P::Tributo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Tributo - GARE-SP DR", "23", P::Tributo, "+FINALIDADE_DOC=98"),
    NORVA_TIPO("Tributo - GARE-SP ITCMD", "24", P::Tributo, "+FINALIDADE_DOC=98"),
};

// The bank's own number, 356, is preset on the account credit and on the receipt order, not on DOC
// / TED or the TED kinds, which may go to other banks. A leading + belongs to the preset: kinds 16
// to 25 carry it on purpose 22, while 26 and 27 do not, so copying an entry copies that choice
// too. Kind 20 names no preset; the macro then supplies an empty string, not a null pointer.
constexpr TipoPagamento kReal[] = {
    NORVA_TIPO("Crédito em Conta Corrente", "01", P::Credito, "CODIGO_BANCO_FORNECEDOR=356 @contribuinte"),
    NORVA_TIPO("Cheque Pagamento / Administrativo", "02", P::Credito,
        "CONTA_CORRENTE_FORNECEDOR= DIGITO_CONTA_FORNECEDOR= @contribuinte"),
    NORVA_TIPO("DOC / TED", "03", P::Credito, "@contribuinte"),
    NORVA_TIPO("Recibo (OP à Disposição)", "10", P::Credito,
        "CODIGO_BANCO_FORNECEDOR=356 CONTA_CORRENTE_FORNECEDOR= DIGITO_CONTA_FORNECEDOR= @contribuinte"),
    // The purpose follows the FGTS switch (see the form's Real handler).
    NORVA_TIPO("Pagamento de Contas e Tributos com Código de Barras", "11", P::Titulo),
    NORVA_TIPO("Tributo - DARF Normal", "16", P::Tributo, "+FINALIDADE_DOC=22"),
    NORVA_TIPO("Tributo - GPS (Guia da Previdência Social)", "17", P::Tributo, "+FINALIDADE_DOC=22"),
    NORVA_TIPO("Tributo - DARF Simples", "18", P::Tributo,
        "+FINALIDADE_DOC=22 CODIGO_RECEITA_TRIBUTO=6106 VALOR_RECEITA_BRUTA_ACUMULADA=0"),
    NORVA_TIPO("Pagamento com Autenticação", "20", P::Credito),
    NORVA_TIPO("Tributo - GARE SP ICMS", "22", P::Tributo, "+FINALIDADE_DOC=22"),
    NORVA_TIPO("Tributo - GARE SP DR", "23", P::Tributo, "+FINALIDADE_DOC=22"),
    NORVA_TIPO("Tributo - GARE SP ITCMD", "24", P::Tributo, "+FINALIDADE_DOC=22"),
    NORVA_TIPO("Tributo - IPVA SP", "25", P::Ipva, "+FINALIDADE_DOC=22"),
    NORVA_TIPO("Tributo - Licenciamento SP", "26", P::Ipva, "FINALIDADE_DOC=22"),
    NORVA_TIPO("Tributo - DPVAT SP", "27", P::Ipva, "FINALIDADE_DOC=22 NUMERO_PARCELA_NOTIFICACAO=5"),
    NORVA_TIPO("Liquidação de Títulos do Próprio Banco", "30", P::Titulo, "FINALIDADE_DOC=98"),
    NORVA_TIPO("Pagamento de Títulos de Outros Bancos", "31", P::Titulo, "FINALIDADE_DOC=98 @contribuinte"),
    NORVA_TIPO("TED - Outra Titularidade", "41", P::Credito, "@contribuinte"),
    NORVA_TIPO("TED - Mesma Titularidade", "43", P::Credito, "@contribuinte"),
};

// Purposes are numbered differently here: 2 for account credits, 7 for orders and cheques, 9 for
// titles of other banks and 6 for taxes, where other lists use values such as 20 or 98. They stand
// on the single kinds because this list's own preset names no purpose. Bank 409 is set on 02, 03
// and 04 but not on 01, which pays into other banks. Taxes take codes 05 to 07, and these also set
// the contributor type to 1.
constexpr TipoPagamento kUnibanco[] = {
    NORVA_TIPO("Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", P::Credito,
        "@contribuinte +FINALIDADE_DOC=2"),
    NORVA_TIPO("Crédito em Conta Corrente do Unibanco", "02", P::Credito,
        "@contribuinte +FINALIDADE_DOC=2 +CODIGO_COMPENSACAO=5 CODIGO_BANCO_FORNECEDOR=409"),
    NORVA_TIPO("OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03", P::Credito,
        "@contribuinte FINALIDADE_DOC= CODIGO_BANCO_FORNECEDOR=409"),
    NORVA_TIPO("Ordem Pagamento/Cheque Administrativo", "04", P::Credito,
        "@contribuinte CODIGO_BANCO_FORNECEDOR=409 +FINALIDADE_DOC=7"),
    NORVA_TIPO("Liquidação de Títulos do Próprio Banco", "30", P::Titulo, "@contribuinte"),
    NORVA_TIPO("Pagamento de Títulos de Outros Bancos", "31", P::Titulo, "@contribuinte FINALIDADE_DOC=9"),
    NORVA_TIPO("Tributo - DARF Simples", "05", P::Tributo,
        "TIPO_CONTRIBUINTE=1 FINALIDADE_DOC=6 +CODIGO_RECEITA_TRIBUTO=6106"),
    NORVA_TIPO("Tributo - DARF Normal", "06", P::Tributo, "TIPO_CONTRIBUINTE=1 FINALIDADE_DOC=6"),
    NORVA_TIPO("Tributo - GPS (Guia da Previdência Social)", "07", P::Tributo,
        "TIPO_CONTRIBUINTE=1 FINALIDADE_DOC=6"),
};

// Codes have three digits here, so any storage or comparison of a code must allow for more than
// two characters. The administrative cheque, 073, is the one kind without the !CODIGO_FILIAL
// preset. Purpose and compensation code are handled in the list's own preset, and so are not
// repeated on the kinds.
constexpr TipoPagamento kCitibank[] = {
    NORVA_TIPO("DOC COMPE", "071", P::Credito, "!CODIGO_FILIAL"),
    NORVA_TIPO("Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", P::Credito,
        "!CODIGO_FILIAL"),
    NORVA_TIPO("Cheque administrativo", "073", P::Credito),
    NORVA_TIPO("Pagamento de título bancário (Ficha de Compensação)", "081", P::Titulo, "!CODIGO_FILIAL"),
    NORVA_TIPO("TED (novo)", "083", P::Credito, "!CODIGO_FILIAL"),
};

// Few kinds need a preset of their own; the rest rely on the list's, which sets person type,
// contributor type and purpose. The two PIX kinds mirror each other: the transfer names PIX_QRCODE
// with the ! mark, and the QR code kind names TIPO_CHAVE and CHAVE_PIX, so each marks the fields
// that belong to the other. IPTU and the bar-coded GR-PR use the title page although they are
// taxes, so the page cannot be derived from the text.
constexpr TipoPagamento kItau[] = {
    NORVA_TIPO("CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", P::Credito),
    NORVA_TIPO("CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", P::Credito, "@conta"),
    NORVA_TIPO("DOC \"C\"", "03", P::Credito),
    NORVA_TIPO("CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", P::Credito),
    NORVA_TIPO("CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", P::Credito),
    NORVA_TIPO("DOC \"D\"", "07", P::Credito),
    NORVA_TIPO("ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", P::Credito, "@conta"),
    NORVA_TIPO("PAGAMENTO DE CONCESSIONÁRIAS", "13", P::Titulo),
    NORVA_TIPO("DARF NORMAL", "16", P::Tributo),
    NORVA_TIPO("GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", P::Tributo),
    NORVA_TIPO("DARF SIMPLES", "18", P::Tributo),
    NORVA_TIPO("IPTU", "19", P::Titulo),
    NORVA_TIPO("GARE - SP ICMS", "22", P::Tributo),
    NORVA_TIPO("IPVA", "25", P::Ipva),
    NORVA_TIPO("DPVAT", "27", P::Ipva),
    NORVA_TIPO("GR-PR - COM CÓDIGO DE BARRAS", "28", P::Titulo),
    NORVA_TIPO("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", P::Titulo),
    NORVA_TIPO("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", P::Titulo),
    NORVA_TIPO("TED - OUTRO TITULAR", "41", P::Credito),
    NORVA_TIPO("TED - MESMO TITULAR", "43", P::Credito),
    NORVA_TIPO("CARTÃO SALÁRIO", "60", P::Credito),
    // The supplier's key comes in where the modality has none (see the form's PIX handling).
    NORVA_TIPO("PIX TRANSFERÊNCIA", "45", P::Pix, "@banco @conta !PIX_QRCODE FINALIDADE_DOC=20"),
    NORVA_TIPO("PIX QR-CODE", "47", P::Pix, "@banco @conta !TIPO_CHAVE !CHAVE_PIX FINALIDADE_DOC=20"),
};

// The compensation code separates the two transfer kinds: 000 for a credit within the bank, 700
// for transfers to other banks. It is kept as text, since a number would lose the zeros of 000.
// Bar-coded bills, code 11, open the CodigoBarras page here, as in the CNAB 240 list, whereas
// Banco do Brasil and Real send the same code to Titulo.
constexpr TipoPagamento kSantander[] = {
    // A payee bank other than 33 is told and replaced (see the form's Santander handling).
    NORVA_TIPO("Crédito em Conta Corrente", "01", P::Credito, "CODIGO_COMPENSACAO=000"),
    NORVA_TIPO("Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", P::Credito,
        "CODIGO_COMPENSACAO=700"),
    NORVA_TIPO("Crédito em Conta Poupança", "05", P::Credito),
    NORVA_TIPO("Ordem de Pagamento/Recibo", "10", P::Credito, "@conta"),
    NORVA_TIPO("Pagamento de Contas e Tributos com Código de Barras", "11", P::CodigoBarras),
    NORVA_TIPO("Tributo - DARF Normal", "16", P::Tributo),
    NORVA_TIPO("Tributo - GPS (Guia da Previdência Social)", "17", P::Tributo),
    NORVA_TIPO("Tributo - DARF Simples", "18", P::Tributo),
    NORVA_TIPO("Caixa \"Autenticação\"", "20", P::Credito),
    NORVA_TIPO("Tributo - GARE SP ICMS", "22", P::Tributo),
    NORVA_TIPO("Tributo - GARE SP DR", "23", P::Tributo),
    NORVA_TIPO("Tributo - GARE SP ITCMD", "24", P::Tributo),
    NORVA_TIPO("Tributo - IPVA SP, RS e MG", "25", P::Ipva),
    NORVA_TIPO("Tributo - LICENCIAMENTO SP, RS e MG", "26", P::Ipva),
    NORVA_TIPO("Tributo - DPVAT SP, RS e MG", "27", P::Ipva),
    NORVA_TIPO("Liquidação de Títulos do Próprio Banco", "30", P::Titulo),
    NORVA_TIPO("Liquidação de Títulos outros Bancos", "31", P::Titulo),
    NORVA_TIPO("Ordem de Crédito por Teleprocessamento - OCT", "35", P::Credito),
};

// Sorted as the list shows them; the texts are stored without the tabs that ended them.
constexpr TipoPagamento kCnab240[] = {
    NORVA_TIPO("Cadastro de favorecidos", "99", P::Nenhuma),
    NORVA_TIPO("Cartão Salário", "04", P::Credito),
    NORVA_TIPO("Cheque Pagamento / Administrativo", "02", P::Credito, "@conta"),
    NORVA_TIPO("Crédito em Conta Corrente", "01", P::Credito),
    NORVA_TIPO("Crédito em Conta Poupança", "05", P::Credito),
    NORVA_TIPO("Débito em Conta Corrente", "50", P::Nenhuma),
    NORVA_TIPO("Depósito Judicial em Conta Corrente", "71", P::Nenhuma),
    NORVA_TIPO("Depósito Judicial em Poupança", "72", P::Nenhuma),
    NORVA_TIPO("DOC/TED", "03", P::Credito),
    NORVA_TIPO("Extrato de Conta Corrente", "40", P::Nenhuma),
    NORVA_TIPO("Extrato de Conta Investimento", "73", P::Nenhuma),
    NORVA_TIPO("Extrato para Gestão de Caixa", "70", P::Nenhuma),
    NORVA_TIPO("Liquidação de Títulos do Próprio Banco", "30", P::Titulo),
    NORVA_TIPO("OP à Disposição", "10", P::Credito),
    NORVA_TIPO("Pagamento com Autenticação", "20", P::Nenhuma),
    NORVA_TIPO("Pagamento de Contas e Tributos com Código de Barras", "11", P::CodigoBarras),
    NORVA_TIPO("Pagamento de Títulos de Outros Bancos", "31", P::Titulo),
    NORVA_TIPO("Pix QR-CODE", "47", P::Pix, "@banco @conta !TIPO_CHAVE !CHAVE_PIX"),
    NORVA_TIPO("Pix Transferência", "45", P::Pix, "@banco @conta !PIX_QRCODE"),
    NORVA_TIPO("TED - Mesma Titularidade", "43", P::Credito),
    NORVA_TIPO("TED - Outra Titularidade", "41", P::Credito),
    NORVA_TIPO("TED para Transferência de Conta Investimento", "44", P::Nenhuma),
    NORVA_TIPO("Tributo - DARF Normal", "16", P::Tributo),
    NORVA_TIPO("Tributo - DARF Simples", "18", P::Tributo),
    NORVA_TIPO("Tributo - DARJ", "21", P::Nenhuma),
    NORVA_TIPO("Tributo - DPVAT", "27", P::Ipva),
    NORVA_TIPO("Tributo - GARE-SP DR", "23", P::Nenhuma),
    NORVA_TIPO("Tributo - GARE-SP ICMS", "22", P::Tributo),
    NORVA_TIPO("Tributo - GARE-SP ITCMD", "24", P::Nenhuma),
    NORVA_TIPO("Tributo - GPS (Guia da Previdência Social)", "17", P::Tributo),
    NORVA_TIPO("Tributo - IPTU - Prefeituras", "19", P::Titulo),
    NORVA_TIPO("Tributo - IPVA", "25", P::Ipva),
    NORVA_TIPO("Tributo - Licenciamento", "26", P::Nenhuma),
};

#undef NORVA_TIPO

// Each layout and each tab name occurs once, which the lookups depend on: they stop at the first
// match, so a second entry for the same layout would never be found by it. The tab names are
// search keys and must equal the form's names letter by letter. The list presets differ on
// purpose-sized details: Santander's sets no person type, Unibanco's no purpose, and the CNAB 240
// one uses purpose 01 instead of 20. The two lists whose last field is true are also the two
// without @inss. P::Nenhuma occurs just in the CNAB 240 kinds, so code handling pages must accept
// it.
constexpr ListaFixa kListas[] = {
    { Leiaute::BancoDoBrasil, "TabBrasil", kBB, "@inss +TIPO_PESSOA_FAVORECIDO=F +FINALIDADE_DOC=20", false },
    { Leiaute::Real, "TabReal", kReal,
        "@inss +TIPO_PESSOA_FAVORECIDO=F +TIPO_CONTRIBUINTE=2 +FINALIDADE_DOC=20", false },
    { Leiaute::Unibanco, "TabUnibanco", kUnibanco, "@inss +TIPO_PESSOA_FAVORECIDO=F +CODIGO_COMPENSACAO=5",
        false },
    { Leiaute::Citibank, "TabCitibank", kCitibank,
        "@inss !FINALIDADE_DOC !CODIGO_COMPENSACAO +TIPO_PESSOA_FAVORECIDO=F", false },
    { Leiaute::Itau, "TabItau", kItau, "+TIPO_PESSOA_FAVORECIDO=F +TIPO_CONTRIBUINTE=2 +FINALIDADE_DOC=20",
        true },
    { Leiaute::Santander, "TabSantander", kSantander, "@inss +FINALIDADE_DOC=20", false },
    { Leiaute::BradescoCnab240, "TabBradescoCNAB240", kCnab240,
        "+TIPO_PESSOA_FAVORECIDO=F +TIPO_CONTRIBUINTE=2 +FINALIDADE_DOC=01", true },
};

} // namespace

// The span covers the constant table without copying it, in the order written above, so a caller
// that walks it meets Banco do Brasil first and the CNAB 240 list last.
std::span<const ListaFixa> listasFixas()
{
    return kListas;
}

// Null means that the layout has no fixed list, so the result must be tested before use. With
// seven entries a plain scan is enough and leaves their order free.
const ListaFixa* listaFixa(Leiaute leiaute)
{
    for (const ListaFixa& l : kListas)
        if (l.leiaute == leiaute)
            return &l;
    return nullptr;
}

// The counterpart of the lookup by layout, for callers that know just the tab. "TabItau" fails
// against four names and returns the fifth entry; "tabitau" returns null, because the comparison
// is case sensitive.
const ListaFixa* listaFixaDaAba(const char* aba)
{
    // strcmp reads its argument at once, so aba must be a valid, terminated string; a null pointer
    // is not a way to ask for no list.
    for (const ListaFixa& l : kListas)
        if (std::strcmp(l.aba, aba) == 0)
            return &l;
    return nullptr;
}

} // namespace modalidade
