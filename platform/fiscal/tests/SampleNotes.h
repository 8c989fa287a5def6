#pragma once

#include <QString>

namespace fiscaltest {

// An NF-e of a meat-packing plant with as many items as asked (cuts in turn, quantities and prices
// varying), its totals the sum of the items, key 35240512345678000195550010000012341876543213.
inline QString largeNote(int items)
{
    static const char* const cuts[] = { "Picanha bovina resfriada", "Contrafilé bovino resfriado",
        "Costela bovina congelada", "Alcatra bovina em peças", "Fraldinha bovina resfriada",
        "Cupim bovino congelado", "Acém bovino desossado", "Maminha bovina resfriada" };
    QString det;
    qint64 totalCents = 0;
    for (int i = 1; i <= items; ++i) {
        const qint64 grams = 10000 + (i * 7919) % 90000; // 10 to 100 kg
        const qint64 unitCents = 1500 + (i * 131) % 5000;
        const qint64 cents = (grams * unitCents + 500) / 1000;
        totalCents += cents;
        det += QStringLiteral(
            "<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>%3 lote %1</xProd><NCM>02013000</NCM>"
            "<CFOP>5101</CFOP><uCom>KG</uCom><qCom>%4.%5</qCom><vUnCom>%6.%7</vUnCom>"
            "<vProd>%8.%9</vProd></prod></det>")
                   .arg(i)
                   .arg(1000 + i)
                   .arg(QString::fromUtf8(cuts[i % 8]))
                   .arg(grams / 1000)
                   .arg(grams % 1000, 3, 10, QLatin1Char('0'))
                   .arg(unitCents / 100)
                   .arg(unitCents % 100, 2, 10, QLatin1Char('0'))
                   .arg(cents / 100)
                   .arg(cents % 100, 2, 10, QLatin1Char('0'));
    }
    const QString total
        = QStringLiteral("%1.%2").arg(totalCents / 100).arg(totalCents % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral(
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe "
        "Id=\"NFe35240512345678000195550010000012341876543213\" "
        "versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda de mercadoria</natOp><mod>55</mod><serie>1</serie>"
        "<nNF>1234</nNF><dhEmi>2024-05-16T14:05:00-03:00</dhEmi><tpNF>1</tpNF></"
        "ide><emit><CNPJ>12345678000195</CNPJ>"
        "<xNome>Frigorífico Boa Esperança Ltda</xNome><enderEmit><xLgr>Rodovia SP-310</xLgr><nro>km 152</nro>"
        "<xBairro>Distrito Industrial</xBairro><xMun>São "
        "Carlos</xMun><UF>SP</UF><CEP>13565000</CEP></enderEmit>"
        "<IE>637123456110</IE></emit><dest><CNPJ>45987321000160</CNPJ><xNome>Açougue e Mercearia Dois "
        "Irmãos</xNome>"
        "<enderDest><xLgr>Rua Episcopal</xLgr><nro>1020</nro><xBairro>Centro</xBairro><xMun>Araraquara</xMun>"
        "<UF>SP</UF><CEP>14801000</CEP></enderDest><IE>181234567119</IE></dest>%1<total><ICMSTot><vBC>%2</"
        "vBC>"
        "<vICMS>0.00</vICMS><vProd>%2</vProd><vFrete>0.00</vFrete><vDesc>0.00</vDesc><vNF>%2</vNF></"
        "ICMSTot></total>"
        "<infAdic><infCpl>Mercadoria inspecionada SIF 1234</infCpl></infAdic></infNFe></NFe>")
        .arg(det, total);
}

} // namespace fiscaltest
