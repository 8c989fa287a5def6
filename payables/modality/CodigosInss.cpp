#include "payables/modality/CodigosInss.h"

namespace modalidade {

namespace {

constexpr CodigoInss kCodigos[] = {
    { "TabItau", "dbtCodigoPagamentoItau", "lblCodigoPagamentoItau", "psqCodigoPagamentoItau" },
    { "TabBradescoCNAB240", "dbtCodigoPagamentoBradesco", "DBText22", "psqCodigoPagamentoBradesco" },
    { "TbSSicoob", "Edt_CodigoPagamentoSicoob", "DBText25", "SpBCodigoPagamentoSicoob" },
    { "tabSofisa", "edtSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento",
        "btnSofisaTributoCodPagamento" },
    { "tabBanrisul", "edtBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento",
        "btnBanrisulTributoCodPagamento" },
    { "TabSicredi", "EdtSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento",
        "SpbSicrediTributoCodPagamento" },
};

} // namespace

std::span<const CodigoInss> codigosInss()
{
    return kCodigos;
}

const CodigoInss* codigoInssDaAba(const char* aba)
{
    for (const CodigoInss& c : kCodigos)
        if (qstrcmp(c.aba, aba) == 0)
            return &c;
    return nullptr;
}

const CodigoInss* codigoInssDoComponente(const QString& nome)
{
    for (const CodigoInss& c : kCodigos)
        if (nome == QLatin1String(c.entrada) || nome == QLatin1String(c.pesquisa))
            return &c;
    return nullptr;
}

} // namespace modalidade

namespace modalidade {

namespace {

constexpr BancoFornecedor kBancosFornecedor[] = {
    { "dbeCodBancoFornBB", "psqBancoBB1", FormaBancoFornecedor::Leniente, true },
    { "dbeCodBancoFornReal", "psqBancoReal1", FormaBancoFornecedor::Leniente, false, true },
    { "dbeCodBancoFornUnb", "psqBancoUnb1" },
    { "dbeCodBancoFornCtb", "psqBancoCtb1" },
    { "dbeCodBancoFornItau", "psqBancoItau1" },
    { "dbeCodBancoFornSantander", "psqBancoSantander1" },
    { "dbeCodBancoFornBradesco", "psqBancoBradesco", FormaBancoFornecedor::Aviso },
};

} // namespace

std::span<const BancoFornecedor> bancosFornecedor()
{
    return kBancosFornecedor;
}

const BancoFornecedor* bancoFornecedorDoComponente(const QString& nome)
{
    for (const BancoFornecedor& b : kBancosFornecedor)
        if (nome == QLatin1String(b.entrada) || nome == QLatin1String(b.pesquisa))
            return &b;
    return nullptr;
}

} // namespace modalidade
