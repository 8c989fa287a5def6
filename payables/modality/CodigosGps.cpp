/*
 * Holds two fixed lists, GPS payment codes and CitiBank branches, and builds SQL text that
 * presents them as query rows. Each list entry becomes one SELECT from DUAL, and the SELECTs are
 * joined with UNION ALL, so the rows come from this program and not from a stored table. The
 * branch search wraps the branch list as a subquery and filters it by a bound code. Each statement
 * is built anew on every call; the lists never change at run time. The entries go into the SQL
 * between single quotes as they stand, so a description or name added here must not contain a bare
 * apostrophe.
 */
#include "payables/modality/CodigosGps.h"

#include <array>

#include <QStringList>

namespace modalidade {

namespace {

// Codes whose wording the guide gives are written as it; the others name their identifier.
constexpr CodigoGps kCodigosGps[] = {
    { 1201, "Código de Pagamento 1201 - DEBCAD", '1' },
    { 3204, "Código de Pagamento 3204 - DEBCAD", '1' },
    { 4006, "Código de Pagamento 4006 - DEBCAD", '1' },
    { 6440, "Código de Pagamento 6440 - DEBCAD", '1' },
    { 6009, "Código de Pagamento 6009 - Número de Referência", '2' },
    { 6106, "Código de Pagamento 6106 - Número de Referência", '2' },
    { 6203, "Código de Pagamento 6203 - Número de Referência", '2' },
    { 6300, "Código de Pagamento 6300 - Número de Referência", '2' },
    { 8001, "Código de Pagamento 8001 - Número de Referência", '2' },
    { 8109, "Código de Pagamento 8109 - Número de Referência", '2' },
    { 8133, "Código de Pagamento 8133 - Número de Referência", '2' },
    { 8141, "Código de Pagamento 8141 - Número de Referência", '2' },
    { 8150, "Código de Pagamento 8150 - Número de Referência", '2' },
    { 8168, "Código de Pagamento 8168 - Número de Referência", '2' },
    { 8176, "Código de Pagamento 8176 - Número de Referência", '2' },
    { 8206, "Código de Pagamento 8206 - Número de Referência", '2' },
    { 8257, "Código de Pagamento 8257 - Número de Referência", '2' },
    { 2003, "Simples CNPJ", '3' },
    { 2011, "Simples Reclamatória Trabalhista CNPJ", '3' },
    { 2020, "Código de Pagamento 2020 - CNPJ", '3' },
    { 2100, "Empresas em Geral CNPJ", '3' },
    { 2119, "Empresas em Geral CNPJ - Recolhimento exclusivo para Outras Entidades", '3' },
    { 2305, "Filantrópicas com Isenção CNPJ", '3' },
    { 2402, "Órgãos do Poder Público CNPJ", '3' },
    { 2437, "Órgãos do Poder Público CNPJ - Recolhimento sobre Aquisição de Produto Rural", '3' },
    { 2445, "Código de Pagamento 2445 - CNPJ", '3' },
    { 2500, "Receita Bruta de Espetáculos Desportivos e Contrato de Patrocínio CNPJ", '3' },
    { 2607, "Comercialização da Produção Rural CNPJ", '3' },
    { 2615, "Comercialização da Produção Rural CNPJ - Recolhimento exclusivo para o SENAR", '3' },
    { 2631, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", '3' },
    { 2640, "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço CNPJ - Órgão do Poder Público",
        '3' },
    { 2909, "Reclamatória Trabalhista CNPJ", '3' },
    { 2917, "Reclamatória Trabalhista CNPJ - Recolhimento exclusivo para Outras Entidades", '3' },
    { 3000, "ACAL CNPJ", '3' },
    { 4103, "Código de Pagamento 4103 - CNPJ", '3' },
    { 4316, "Código de Pagamento 4316 - CNPJ", '3' },
    { 5037, "Código de Pagamento 5037 - CNPJ", '3' },
    { 5045, "Código de Pagamento 5045 - CNPJ", '3' },
    { 5053, "Código de Pagamento 5053 - CNPJ", '3' },
    { 5061, "Código de Pagamento 5061 - CNPJ", '3' },
    { 5088, "Código de Pagamento 5088 - CNPJ", '3' },
    { 5096, "Código de Pagamento 5096 - CNPJ", '3' },
    { 5100, "Código de Pagamento 5100 - CNPJ", '3' },
    { 5118, "Código de Pagamento 5118 - CNPJ", '3' },
    { 5126, "Código de Pagamento 5126 - CNPJ", '3' },
    { 5134, "Código de Pagamento 5134 - CNPJ", '3' },
    { 6408, "Código de Pagamento 6408 - CNPJ", '3' },
    { 2208, "Empresas em Geral CEI", '6' },
    { 2216, "Empresas em Geral CEI - Recolhimento exclusivo para Outras Entidades", '6' },
    { 2321, "Filantrópicas com Isenção CEI", '6' },
    { 2429, "Órgãos do Poder Público CEI", '6' },
    { 2658, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CEI", '6' },
    { 2682, "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço CEI - Órgão do Poder Público",
        '6' },
    { 2704, "Comercialização da Produção Rural CEI", '6' },
    { 2712, "Comercialização da Produção Rural CEI - Recolhimento exclusivo para o SENAR", '6' },
    { 2801, "Reclamatória Trabalhista CEI", '6' },
    { 2810, "Reclamatória Trabalhista CEI - Recolhimento exclusivo para Outras Entidades", '6' },
    { 3107, "ACAL CEI", '6' },
    { 6432, "Código de Pagamento 6432 - CEI", '6' },
    { 1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", '7' },
    { 1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", '7' },
    { 1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP", '7' },
    { 1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP", '7' },
    { 1406, "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", '7' },
    { 1457, "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", '7' },
    { 1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", '7' },
    { 1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", '7' },
    { 1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", '7' },
    { 1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", '7' },
    { 1708, "Reclamatória Trabalhista - NIT/PIS/PASEP", '7' },
    { 6467, "Código de Pagamento 6467 - NIT/PIS/PASEP", '7' },
    { 6459, "Código de Pagamento 6459 - NB", '8' },
    { 9008, "Código de Pagamento 9008 - NB", '8' },
    { 9016, "Código de Pagamento 9016 - NB", '8' },
    { 4200,
        "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)",
        '9' },
    { 4308, "Código de Pagamento 4308 - Número do Título de Cobrança", '9' },
};

// The size is written out and must match the rows. A twelfth row does not compile until the 11 is
// raised, while a number too high would leave entries with null pointers, listed as blank
// branches. The codes are text because their leading zeros are part of them.
constexpr std::array<std::pair<const char*, const char*>, 11> kFiliais { {
    { "001", "SÃO PAULO" },
    { "003", "RIO DE JANEIRO" },
    { "004", "CAMPINAS" },
    { "006", "RECIFE" },
    { "007", "SALVADOR" },
    { "008", "BRASILIA" },
    { "009", "BELO HORIZONTE" },
    { "010", "CURITUBA" },
    { "011", "PORTO ALEGRE" },
    { "016", "RIBEIRÃO PRETO" },
    { "021", "CAMPO GRANDE" },
} };

} // namespace

// The span points at the constant table itself: nothing is copied, and it stays valid for the
// whole run. Entries are grouped by identifier type and ascend by code within each group.
std::span<const CodigoGps> codigosGps()
{
    return kCodigosGps;
}

// The payment code is written as a number and the identifier type as quoted text. The first entry
// becomes SELECT 1201 "Código", 'Código de Pagamento 1201 - DEBCAD' "Descrição", '1' "Tipo
// documento" FROM DUAL. Code that reads the result must use these column names with the same
// accents and capitals, since quoted names are matched exactly.
QString sqlTipoDocUnb()
{
    // Constants of the program only: no value of a person or a file reaches this text.
    QStringList linhas;
    // The code fills %1 first, then description and type fill %2 and %3 in a single call. That
    // call does not scan inserted text again, so a percent sign in a description, as in "dedução
    // de 45%", is kept as it is. Descriptions are UTF-8 in the source and are decoded as such to
    // keep their accents.
    for (const CodigoGps& c : kCodigosGps)
        linhas << QStringLiteral(
            "SELECT %1 \"Código\", '%2' \"Descrição\", '%3' \"Tipo documento\" FROM DUAL")
                      .arg(c.codigo)
                      .arg(QString::fromUtf8(c.descricao), QChar::fromLatin1(c.tipoDocumento));
    // The ORDER BY stands after the last SELECT and so sorts the joined result as a whole, by the
    // column name the SELECTs give. Types compare as text, which works because each is one
    // character. Rows of the same type have no order set by the statement.
    return QStringLiteral("/*PRG #6018*/ ") + linhas.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(" ORDER BY \"Tipo documento\"");
}

// Both columns are text, so 001 keeps its zeros in the list. No ORDER BY is added, which also lets
// sqlBuscaFilialCitiBank put the statement in parentheses unchanged.
QString sqlFilialCitiBank()
{
    QStringList linhas;
    for (const auto& [codigo, filial] : kFiliais)
        linhas << QStringLiteral("SELECT '%1' \"Código\", '%2' \"Filial\" FROM DUAL")
                      .arg(QLatin1String(codigo), QString::fromUtf8(filial));
    // The separator goes only between entries: eleven branches give ten UNION ALL. UNION ALL does
    // not remove duplicates, so a branch entered twice would be listed twice.
    return QStringLiteral("/*PRG #6018*/ ") + linhas.join(QStringLiteral(" UNION ALL "));
}

QString sqlBuscaFilialCitiBank()
{
    // The outer filter names the column by the inner statement's alias, so renaming "Código" in
    // one place requires the same change in the other. The searched code is bound as a parameter
    // and never becomes part of the text. It has to be given with its zeros: the text "1" does not
    // equal '001', while "001" finds SÃO PAULO. The inner statement brings its own leading
    // comment, which is valid inside the parentheses.
    return QStringLiteral("select /*PRG #6018 */ * from (") + sqlFilialCitiBank()
        + QStringLiteral(") where \"Código\" = :codigo_filial");
}

} // namespace modalidade
