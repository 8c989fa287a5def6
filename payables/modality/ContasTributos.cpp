/*
 * Describes, bank by bank, the controls of the sub-tabs where a bill or tax is entered by its
 * collection code, and finds a row by bank, by tab name or by the name of one of its controls. The
 * control lookup also reports which block of the typed line was meant, so that one handler can
 * serve the four block entries of each tab. The searches scan the same constant table and return a
 * pointer into it, or null.
 */
#include "payables/modality/ContasTributos.h"

namespace modalidade {

namespace {

// Each bank and each tab occurs once, so the lookups have a single possible answer. The names mix
// "edt" and "Edt" and are compared with case, so they must be spelled exactly as the controls are.
// Designated initialisers have to follow the declaration order of ContaTributo; a member left out
// keeps its default, as valorDocumento does in every row but that of bank 33.
constexpr ContaTributo kContas[] = {
    { .banco = 237,
        .aba = "TabBradescoCNAB240",
        .tipoLeiaute = "rgTipoLayoutBradescoCtaTriComCodigoBarra",
        .entrada = "edtCodBarraBradescoCtaTriComCodigoBarra",
        .blocos = { "edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
            "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra" },
        .vencimento = "edtDataVencimentoCtaTriComCodigoBarra",
        .valor = "edtValorCtaTriComCodigoBarra",
        .limpaCodigo = "SpeedButton27",
        .limpaBlocos = "SpeedButton13" },
    { .banco = 33,
        .aba = "TabSantander",
        .tipoLeiaute = "rgTipoLayoutSantanderCtaTriComCodigoBarra",
        .entrada = "edtCodBarraSantanderCtaTriComCodigoBarra",
        .blocos = { "edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
            "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra" },
        .vencimento = "edtDataVencimentoSantanderCtaTriComCodigoBarra",
        .valor = "edtValorSantanderCtaTriComCodigoBarra",
        .valorDocumento = true,
        .limpaCodigo = "SpeedButton24",
        .limpaBlocos = "SpeedButton28" },
    { .banco = 756,
        .aba = "TbSSicoob",
        .tipoLeiaute = "RdGTipoLayoutTributosSicoob",
        .entrada = "EdtCodBarraSicoobCtaTriComCodigoBarra",
        .blocos = { "EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
            "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra" },
        .vencimento = "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
        .valor = "edtValorSicoobCtaTriComCodigoBarra",
        .limpaCodigo = "SpeedButton30",
        .limpaBlocos = "SpeedButton32" },
    { .banco = 748,
        .aba = "TabSicredi",
        .tipoLeiaute = "RdGTipoLayoutTributosSicredi",
        .entrada = "EdtCodBarraSicrediCtaTriComCodigoBarra",
        .blocos = { "EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra",
            "EdtLinDig3SicrediCtaTriComCodigoBarra", "EdtLinDig4SicrediCtaTriComCodigoBarra" },
        .vencimento = "EdtDataVencimentoSicrediCtaTriComCodigoBarra",
        .valor = "edtValorSicrediCtaTriComCodigoBarra",
        .limpaCodigo = "Spb_CodBarraSicrediCtaTriComCodigoBarra",
        .limpaBlocos = "Spb_SicrediCodBrrasLimpaLinhaDigitavel" },
    { .banco = 41,
        .aba = "tabBanrisul",
        .tipoLeiaute = "RdGTipoLayoutTributosBanrisul",
        .entrada = "EdtCodBarraBanrisulCtaTriComCodigoBarra",
        .blocos = { "EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
            "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra" },
        .vencimento = "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
        .valor = "edtValorBanrisulCtaTriComCodigoBarra",
        .focoPrimeiro = true,
        .limpaCodigo = "SpeedButton39",
        .limpaBlocos = "btnBanrisulCodBrrasLimpaLinhaDigitavel" },
    { .banco = 637,
        .aba = "tabSofisa",
        .tipoLeiaute = "RdGTipoLayoutTributosSofisa",
        .entrada = "EdtCodBarraSofisaCtaTriComCodigoBarra",
        .blocos = { "EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
            "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra" },
        .vencimento = "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
        .valor = "edtValorSofisaCtaTriComCodigoBarra",
        .focoPrimeiro = true,
        .limpaCodigo = "btnCodBarraSofisaCtaTriComCodigoBarra",
        .limpaBlocos = "btnSofisaCodBrrasLimpaLinhaDigitavel" },
};

// A null table name matches nothing, not even an empty component name, so a row may leave a button
// unset.
bool eh(const char* nome, const QString& componente)
{
    return nome && componente == QLatin1String(nome);
}

} // namespace

std::span<const ContaTributo> contasTributos()
{
    return kContas;
}

// For bank 237 the row is the one on the CNAB 240 tab; the function takes no layout, so a caller
// that cares about the layout settles it beforehand.
const ContaTributo* contaTributoDoBanco(int banco)
{
    for (const ContaTributo& c : kContas)
        if (c.banco == banco)
            return &c;
    return nullptr;
}

const ContaTributo* contaTributoDaAba(const char* aba)
{
    // The text is compared, not the pointers, so the caller's string need not come from this
    // table. qstrcmp accepts null, and a null aba matches no row.
    for (const ContaTributo& c : kContas)
        if (qstrcmp(c.aba, aba) == 0)
            return &c;
    return nullptr;
}

// For "edtLinDig3SantanderCtaTriComCodigoBarra" this returns the row of bank 33 and sets bloco to
// 3; for "SpeedButton28", the same row's clear button, it sets 0. The due-date and amount entries
// are not compared, so their names give null.
const ContaTributo* contaTributoDoComponente(const QString& nome, int* bloco)
{
    for (const ContaTributo& c : kContas) {
        for (int i = 0; i < 4; ++i)
            if (eh(c.blocos[i], nome)) {
                // The caller may pass no bloco when it only wants the row.
                if (bloco)
                    *bloco = i + 1;
                // The array index runs from 0 to 3 while callers count blocks from 1 to 4, which
                // leaves 0 free to mean a control that is not a block.
                return &c;
            }
        if (eh(c.entrada, nome) || eh(c.tipoLeiaute, nome) || eh(c.limpaCodigo, nome)
            || eh(c.limpaBlocos, nome)) {
            if (bloco)
                *bloco = 0;
            return &c;
        }
    }
    // On a miss bloco is left untouched, so its value means something only when the result is not
    // null.
    return nullptr;
}

} // namespace modalidade
