/*
 * Finds the row that describes a bank's title sub-tab, from the bank and its layout or from the
 * name of a control, and tests a payment kind against that row's checked kinds. One constant table
 * backs it all; the searches run from the top and return the first match, or null when no row
 * fits. The pointers and the span refer to static storage, so callers never free them and they
 * stay valid for the whole run.
 */
#include "payables/modality/ColetaBoleto.h"

#include <QStringList>

namespace modalidade {

namespace {

// Bank 237 is the one bank with two rows, told apart by cnab240. Payment kinds are kept as text,
// not numbers: "081" has a leading zero and "CAB COB" are letters.
constexpr ColetaBoleto kColetas[] = {
    { 237, false, "TabBradesco", "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "DBCtrlGrid1",
        "dbeCampoBoletoBrd", "31" },
    { 399, false, "TabHSBC", "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "DBCtrlGrid2",
        "dbeCampoBoletoHSBC", "31" },
    { 1, false, "TabBrasil", "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "DBCtrlGrid3",
        "dbeCampoBoletoBB", "30 31", nullptr, false, false, "btnApagaCodBarBB" },
    { 356, false, "TabReal", "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "DBCtrlGrid4",
        "dbeCampoBoletoReal", "30 31" },
    { 409, false, "TabUnibanco", "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "dbCtrlGrdUnb",
        "dbeCampoBoletoUnb", "30 31" },
    { 745, false, "TabCitibank", "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "dbCtrlGrdCtb",
        "dbeCampoBoletouCtb", "081", nullptr, false, true },
    { 341, false, "TabItau", "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "DBCtrlGrid5",
        "dbeCampoBoletoItau", "13 19 28 30 31" },
    { 33, false, "TabSantander", "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander",
        "DBCtrlGrid6", "dbeCampoBoletoSantander", "11 30 31", nullptr, true },
    { 237, true, "TabBradescoCNAB240", "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco",
        "DBCtrlGrid7", "DBEdit157", "19 30 31" },
    { 756, false, "TbSSicoob", "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob",
        "DBCtrlGrid8", "DBEdit184", "30 31", "dbeBancoTitSicoob", false, false, "SpBCodigoBarraSicoob" },
    { 637, false, "tabSofisa", "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "DBCtrlGrid9",
        "edtSofisaCampoCodBarraTT", "30 31", "edtSofisaBancoTT", false, false, "btnSofisaCodBarraLimpa" },
    { 41, false, "tabBanrisul", "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout",
        "DBCtrlGrid10", "edtBanrisulCampoCodBarraTT", "30 31", "edtBanrisulBancoTT", false, false,
        "btnBanrisulCodBarraLimpa" },
    { 422, false, "tabSafra", "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout",
        "grdSafraCodigoBarras", "edtSafraCampoCodBarraTT", "CAB COB", "edtSafraBancoTT", false, false,
        "btnSafraCodBarraLimpa" },
    { 748, false, "TabSicredi", "TbSDupBancariaSicredi", "Edt_CodBarraSicredi", "RdGTipoLayoutSicredi",
        "DBCtrlGrid11", "DBEdit210", "30 31", "dbeBancoTitSicredi", false, false, "SpB_CodigoBarraSicredi" },
};

} // namespace

std::span<const ColetaBoleto> coletasBoleto()
{
    return kColetas;
}

const ColetaBoleto* coletaDoBanco(double banco, const QString& leiautePagfor)
{
    // The match is exact, so any other text, an empty one included, selects the PAGFOR row of bank
    // 237.
    const bool cnab240 = leiautePagfor == QLatin1String("CNAB 240");
    // The layout counts for bank 237 alone; without that test its first row would answer for both
    // layouts. Bank 756 under "CNAB 240" still finds its row, although cnab240 is false there.
    for (const ColetaBoleto& c : kColetas)
        if (c.banco == banco && (banco != 237 || c.cnab240 == cnab240))
            return &c;
    return nullptr;
}

const ColetaBoleto* coletaDoComponente(const QString& nome)
{
    // Only the code entry, the grid's value entry and the clear button are compared, so the name
    // of a tab or a grid gives null. The test on limpa keeps an empty name from matching a row
    // without a clear button.
    for (const ColetaBoleto& c : kColetas)
        if (nome == QLatin1String(c.entrada) || nome == QLatin1String(c.valorCampo)
            || (c.limpa && nome == QLatin1String(c.limpa)))
            return &c;
    return nullptr;
}

bool tipoVerificado(const ColetaBoleto& coleta, const QString& tipo)
{
    // Trimming lets a padded kind such as "30 " match.
    const QString t = tipo.trimmed();
    // Splitting compares whole codes: "31" is in "30 31", while "3" and "30 31" itself are not.
    return !t.isEmpty()
        && QString::fromLatin1(coleta.tiposVerificados)
               .split(QLatin1Char(' '), Qt::SkipEmptyParts)
               .contains(t);
}

} // namespace modalidade
