/*
 * Describes, in two constant tables, which form controls belong together and how each entry
 * behaves: one for INSS payment codes, one for supplier banks. The look-ups scan a table from the
 * top and return a pointer to the matching row, or null when no row matches. Those pointers refer
 * to static data, so they stay valid for the whole run and must not be deleted.
 */
#include "payables/modality/CodigosInss.h"

namespace modalidade {

namespace {

// The values follow the field order of CodigoInss, so a field inserted in the struct shifts them.
// Rows that stop after the button take the defaults; Sicredi sets only mostraErro apart from them,
// and HSBC sets F3 to Sempre and semMensagem to true.
constexpr CodigoInss kCodigos[] = {
    { "TabItau", "dbtCodigoPagamentoItau", "lblCodigoPagamentoItau", "psqCodigoPagamentoItau" },
    { "TabBradescoCNAB240", "dbtCodigoPagamentoBradesco", "DBText22", "psqCodigoPagamentoBradesco" },
    { "TbSSicoob", "Edt_CodigoPagamentoSicoob", "DBText25", "SpBCodigoPagamentoSicoob" },
    { "tabSofisa", "edtSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento",
        "btnSofisaTributoCodPagamento" },
    { "tabBanrisul", "edtBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento",
        "btnBanrisulTributoCodPagamento" },
    { "TabSicredi", "EdtSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento",
        "SpbSicrediTributoCodPagamento", CondicaoF3::BotaoAtivo, false, true },
    { "TabHSBC", "DBEdit11", "DBText4", "SpeedButton9", CondicaoF3::Sempre, true },
};

} // namespace

std::span<const CodigoInss> codigosInss()
{
    return kCodigos;
}

const CodigoInss* codigoInssDaAba(const char* aba)
{
    // Compares the characters with case: "TabSofisa" does not find "tabSofisa". A null name
    // matches no row.
    for (const CodigoInss& c : kCodigos)
        if (qstrcmp(c.aba, aba) == 0)
            return &c;
    return nullptr;
}

const CodigoInss* codigoInssDoComponente(const QString& nome)
{
    // Either control leads to the same row: "DBEdit11" and "SpeedButton9" both give the HSBC
    // entry. The description control is not searched.
    for (const CodigoInss& c : kCodigos)
        if (nome == QLatin1String(c.entrada) || nome == QLatin1String(c.pesquisa))
            return &c;
    return nullptr;
}

} // namespace modalidade

namespace modalidade {

namespace {

using F = FormaBancoFornecedor;

constexpr const char* kNaoLocalizado = "Banco do Fornecedor não Localizado! Por favor, verifique!";

// Named initialisers must keep the declaration order of the struct. Each row with F::Estrita also
// sets its message, since the field is null by default. F3 defaults to Sempre here, unlike in the
// INSS table.
constexpr BancoFornecedor kBancosFornecedor[] = {
    { .entrada = "DBEdit19", .pesquisa = "SpeedButton2", .ignoraErro = true },
    { .entrada = "DBEdit26", .pesquisa = "SpeedButton3", .forma = F::Nenhuma, .saidaDe = "DBEdit19" },
    { .entrada = "DBEdit115", .pesquisa = "SpeedButton4", .ignoraErro = true, .painelDda = true },
    { .entrada = "DBEdit6", .pesquisa = "SpeedButton8", .ignoraErro = true, .somenteComBanco = true },
    { .entrada = "dbeCodBancoFornBB", .pesquisa = "psqBancoBB1", .bancoDoBrasil = true },
    { .entrada = "dbeCodBancoFornReal", .pesquisa = "psqBancoReal1", .f3 = CondicaoF3::BotaoHabilitado },
    { .entrada = "dbeCodBancoFornUnb", .pesquisa = "psqBancoUnb1" },
    { .entrada = "dbeCodBancoFornCtb", .pesquisa = "psqBancoCtb1" },
    { .entrada = "dbeCodBancoFornItau", .pesquisa = "psqBancoItau1" },
    { .entrada = "dbeCodBancoFornSantander", .pesquisa = "psqBancoSantander1" },
    { .entrada = "dbeCodBancoFornBradesco", .pesquisa = "psqBancoBradesco", .forma = F::Aviso },
    { .entrada = "DBEdit156", .pesquisa = "SpeedButton29", .forma = F::Estrita, .mensagem = kNaoLocalizado },
    { .entrada = "edtSofisaBancoFornecedor",
        .pesquisa = "btnSofisaBancoFornecedor",
        .forma = F::Estrita,
        .mensagem = kNaoLocalizado },
    { .entrada = "edtBanrisulBancoFornecedor",
        .pesquisa = "btnBanrisulBancoFornecedor",
        .forma = F::Estrita,
        .mensagem = kNaoLocalizado },
    { .entrada = "edtSafraBancoFornecedor",
        .pesquisa = "btnSafraBancoFornecedor",
        .forma = F::Estrita,
        .mensagem = kNaoLocalizado },
    { .entrada = "Edt_CredioBancoFornecedorSicredi",
        .pesquisa = "SpB_CredioBancoFornecedorSicredi",
        .forma = F::Estrita,
        .f3 = CondicaoF3::BotaoAtivo,
        .mensagem = "Banco do fornecedor não localizado! Por favor, verifique." },
};

} // namespace

std::span<const BancoFornecedor> bancosFornecedor()
{
    return kBancosFornecedor;
}

const BancoFornecedor* bancoFornecedorDoComponente(const QString& nome)
{
    // The first match wins, so a control name must occur in one row only. The saidaDe names are
    // not searched: "DBEdit19" finds its own row, not that of "DBEdit26".
    for (const BancoFornecedor& b : kBancosFornecedor)
        if (nome == QLatin1String(b.entrada) || nome == QLatin1String(b.pesquisa))
            return &b;
    return nullptr;
}

} // namespace modalidade
