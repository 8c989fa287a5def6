/*
 * Builds rows of name and text pairs and turns a list of such rows into the answer a scripted
 * statement gives back. The pairs keep their order, because that order becomes the order of the
 * columns. A test takes the header or item row, swaps or adds pairs where its case differs, and
 * passes the rows on as one answer. The functions hold no state, so every call gives a fresh row
 * that a test may change freely.
 */
#pragma once

// The rows of two own-issue invoices as the NF-e statements give them, shared by the text and the
// generation tests.

#include <utility>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace nfe_dados {

using Valores = std::vector<std::pair<QString, QString>>;

// Writes through the reference into the first pair with this name and stops there. A name that is
// not found is appended, which adds a column at the end of the row, so a misspelt name gives an
// extra column instead of an error.
inline void troca(Valores& valores, const QString& nome, const QString& valor)
{
    for (auto& [n, v] : valores)
        if (n == nome) {
            v = valor;
            return;
        }
    valores.emplace_back(nome, valor);
}

// Rows of text columns as a statement's answer; `colunasVazias` names the columns when there is no row.
inline db::scripted::Answer resposta(const std::vector<Valores>& linhas, const Valores& colunasVazias = {})
{
    // The first row names the columns for all rows, so every row must list the same names in the
    // same order. With no rows and no colunasVazias the answer has no columns at all.
    const Valores& nomes = linhas.empty() ? colunasVazias : linhas.front();
    std::vector<db::Column> colunas;
    // Every column is text, including amounts and dates. In colunasVazias only the names count and
    // the values are ignored.
    for (const auto& [nome, valor] : nomes)
        colunas.push_back({ nome, db::FieldType::String, 300 });
    std::vector<std::vector<QVariant>> valores;
    for (const Valores& linha : linhas) {
        valores.emplace_back();
        // Values go in by position and their names are not compared with the columns, so a pair
        // out of place would land under another column's name.
        for (const auto& [nome, valor] : linha)
            valores.back().push_back(valor);
    }
    return db::scripted::Answer::result(colunas, valores);
}

// The header row of an "ES" invoice of company 1 (a city with a tilde) from a supplier.
inline Valores cabecalhoES(const QString& chave)
{
    // The key is padded to nine digits and used twice: "1501" gives cNF "000001501" and the same
    // nine digits inside id, which is "NFe" followed by 25 + 9 + 10 = 44 digits. A field without
    // content holds one blank, not an empty text.
    return {
        { "versao", "2.00" },
        { "id", "NFe5224121122233300018155001" + chave.rightJustified(9, u'0') + "1000000015" },
        { "cUF", "52" },
        { "cNF", chave.rightJustified(9, u'0') },
        { "natOp", "1101 - COMPRA PARA INDUSTRIALIZAÇÃO" },
        { "indPag", "0" },
        { "mod", "55" },
        { "serie", "1" },
        { "dEmi", "2026-12-20" },
        { "dSaiEnt", "2026-12-21" },
        { "tpNF", "0" },
        { "cMunFG", "5208707" },
        { "tpImp", "1" },
        { "tpEmis", "1" },
        { "cDV", "5" },
        { "tpAmb", "2" },
        { "finNFe", "1" },
        { "procEmi", "3" },
        { "verProc", "2.0.4" },
        { "xNome", "FRIGORÍFICO SÃO JOÃO LTDA" },
        { "xFant", "SÃO JOÃO" },
        { "IE", "101234567" },
        { "IEST", " " },
        { "IM", " " },
        { "CNAE", " " },
        { "CNPJ", "11222333000181" },
        { "xLgr", "RODOVIA GO-060" },
        { "nro", "SN" },
        { "xCpl", " " },
        { "xBairro", "ZONA RURAL" },
        { "cMun", "5208707" },
        { "xMun", "Goiânia" },
        { "UF", "GO" },
        { "CEP", "74000000" },
        { "cPais", "1058" },
        { "xPais", "BRASIL" },
        { "fone", "6232101000" },
        { "xNomedest", "JOSÉ D'ÁVILA" },
        { "IEdest", "ISENTO" },
        { "ISUF", " " },
        { "TAG_E02_03", "03" },
        { "CNPJdest", "01234567890" },
        { "xLgrdest", "FAZENDA BOA VISTA" },
        { "nrodest", "SN" },
        { "xCpldest", " " },
        { "xBairrodest", "ZONA RURAL" },
        { "cMundest", "5200050" },
        { "xMundest", "Abadia De Goiás" },
        { "UFdest", "GO" },
        { "CEPdest", "75345000" },
        { "cPaisdest", "1058" },
        { "xPaisdest", "BRASIL" },
        { "fonedest", "6235551234" },
        { "vBC_ICMS", "1000.00" },
        { "vICMS", "120.00" },
        { "vBCST_ICMS", "0.00" },
        { "vST", "0.00" },
        { "vProd", "1500.00" },
        { "vFrete", "0.00" },
        { "vSeg", " " },
        { "vDesc", "0.00" },
        { "vII", " " },
        { "vIPI", "0.00" },
        { "vPIS", "9.90" },
        { "vCOFINS", "45.60" },
        { "vOutro", "0.00" },
        { "vNF", "1500.00" },
        { "modFrete", "1" },
        { "xNome_TRANS", "TRANSPORTES ARAGUAIA LTDA" },
        { "IE_TRANS", "ISENTO" },
        { "xEnder_TRANS", "AV. ANHANGUERA 1200" },
        { "UF_TRANS", "GO" },
        { "xMun_TRANS", "GOIÂNIA" },
        { "CPF_CNPJ_TRANS", "X04|44555666000172" },
        { "placa", "ABC1D23" },
        { "UF_placa", "GO" },
        { "RNTC", " " },
        { "qVol", "30" },
        { "esp", "CAIXAS" },
        { "marca", " " },
        { "nVol", " " },
        { "pesoL", "600.000" },
        { "pesoB", "630.000" },
        { "infAdFisco", " " },
        { "infCpl", "ENTREGA NA DOCA 2" },
    };
}

// One item row; the fields its codes need are filled, the rest left as the item statement gives them.
inline Valores item(int numero, const QString& cst, const QString& tagN, const QString& cstPis,
    const QString& tagQ, bool criaTagO)
{
    const QString n = QString::number(numero);
    // The amounts agree with their rates: 10 x 150.00 = 1500.00, 12% of 1000.00 = 120.00, 17% of
    // 200.00 = 34.00, 0.65% of 1500.00 = 9.75. The parity of the number picks the IPI group, so
    // item 1 gets "07" with "50" and item 2 gets "08" with "52". tagQ and cstPis serve both the
    // PIS and the COFINS fields.
    return {
        { "nItem", n },
        { "infAdProd", " " },
        { "cProd", "10" + n },
        { "cEAN", " " },
        { "xProd", "BOVINO MACHO " + n },
        { "NCM", "01022990" },
        { "EX_TIPI", " " },
        { "genero", " " },
        { "CFOP", "1101" },
        { "uCom", "CB" },
        { "qCom", "10.0000" },
        { "vUnCom", "150.0000" },
        { "vProd", "1500.00" },
        { "cEANtrib", " " },
        { "uTrib", "CB" },
        { "qTrib", "10.0000" },
        { "vUnTrib", "150.0000" },
        { "vFrete", " " },
        { "vSeg", " " },
        { "vDesc", " " },
        { "TAG_N", tagN },
        { "orig", "0" },
        { "CST", cst },
        { "modBC", "3" },
        { "pRedBC", "10.00" },
        { "vBC", "1000.00" },
        { "pICMS", "12.00" },
        { "vICMS", "120.00" },
        { "modBCST", "3" },
        { "pMVast", " " },
        { "pRedBCST", "5.00" },
        { "vBCST", "200.00" },
        { "pICMSST", "17.00" },
        { "vICMSST", "34.00" },
        { "CRIA_TAG_O", criaTagO ? "SIM" : "NAO" },
        { "clEnq", " " },
        { "CNPJProd", " " },
        { "cSelo", " " },
        { "qSelo", " " },
        { "cEnq", "999" },
        { "TAG_O07_O08", n.toInt() % 2 ? "07" : "08" },
        { "CST_IPI", n.toInt() % 2 ? "50" : "52" },
        { "vIPI", "15.00" },
        { "vBCIPI", "1500.00" },
        { "pIPI", "1.00" },
        { "TAG_Q", tagQ },
        { "CST_PIS", cstPis },
        { "vBC_PIS", "1500.00" },
        { "pPIS", "0.65" },
        { "vPIS", "9.75" },
        { "qBCProd", "10.0000" },
        { "vAliqProd", "9.7500" },
        { "TAG_S", tagQ },
        { "CST_CONFINS", cstPis },
        { "vBC_COFINS", "1500.00" },
        { "pCOFINS", "3.00" },
        { "vCOFINS", "45.00" },
        { "qBCProd_COFINS", "10.0000" },
        { "vAliqProd_COFINS", "45.0000" },
    };
}

} // namespace nfe_dados
