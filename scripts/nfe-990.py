#!/usr/bin/env python3
"""Writes the NF-e 4.00 of the import benchmark: 990 items with distinct product codes P-0001..P-0990,
three CFOPs, ICMS 00/20/40, IPI 50 (taxed) or 53 (not taxed), PIS/COFINS 01. The output is the same
on every run. Usage: nfe-990.py OUTPUT"""

import sys

ITENS = 990
CHAVE = "43240512345678000190550010000047111000047110"
CFOPS = ("6102", "6101", "5102")


def cents(valor):
    return "%d.%02d" % divmod(valor, 100)


def item(n):
    cfop = CFOPS[n % len(CFOPS)]
    qtd = 1 + n % 7
    unit = 500 + (n * 37) % 4000  # cents
    vprod = qtd * unit
    cst = ("00", "20", "40")[n % 3]
    if cst == "40":
        icms = "<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"
    else:
        base = vprod if cst == "00" else vprod * 6 // 10
        tag = "ICMS" + cst
        red = "<pRedBC>40.00</pRedBC>" if cst == "20" else ""
        icms = ("<%s><orig>0</orig><CST>%s</CST><modBC>3</modBC>%s<vBC>%s</vBC><pICMS>12.00</pICMS>"
                "<vICMS>%s</vICMS></%s>" % (tag, cst, red, cents(base), cents(base * 12 // 100), tag))
    ipi_taxed = n % 2 == 0
    vipi = vprod * 5 // 100 if ipi_taxed else 0
    if ipi_taxed:
        ipi = ("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%s</vBC><pIPI>5.00</pIPI>"
               "<vIPI>%s</vIPI></IPITrib></IPI>" % (cents(vprod), cents(vipi)))
    else:
        ipi = "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"
    pis = ("<PIS><PISAliq><CST>01</CST><vBC>%s</vBC><pPIS>1.65</pPIS><vPIS>%s</vPIS></PISAliq></PIS>"
           % (cents(vprod), cents(vprod * 165 // 10000)))
    cofins = ("<COFINS><COFINSAliq><CST>01</CST><vBC>%s</vBC><pCOFINS>7.60</pCOFINS>"
              "<vCOFINS>%s</vCOFINS></COFINSAliq></COFINS>" % (cents(vprod), cents(vprod * 76 // 1000)))
    det = ('<det nItem="%d"><prod><cProd>P-%04d</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO %04d</xProd>'
           "<NCM>02013000</NCM><CFOP>%s</CFOP><uCom>KG</uCom><qCom>%d.0000</qCom><vUnCom>%s</vUnCom>"
           "<vProd>%s</vProd><uTrib>KG</uTrib><qTrib>%d.0000</qTrib><vUnTrib>%s</vUnTrib><indTot>1</indTot>"
           "</prod><imposto><ICMS>%s</ICMS>%s%s%s</imposto></det>"
           % (n, n, n, cfop, qtd, cents(unit), cents(vprod), qtd, cents(unit), icms, ipi, pis, cofins))
    return det, vprod, vipi


def main():
    dets, vprod, vipi = [], 0, 0
    for n in range(1, ITENS + 1):
        d, p, i = item(n)
        dets.append(d)
        vprod += p
        vipi += i
    vnf = vprod + vipi
    doc = ('<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe>'
           '<infNFe Id="NFe%s" versao="4.00"><ide><mod>55</mod><serie>1</serie><nNF>4711</nNF>'
           "<dhEmi>2024-05-09T14:30:00-03:00</dhEmi></ide>"
           "<emit><CNPJ>12345678000190</CNPJ><xNome>Fazenda Boa Vista Ltda</xNome></emit>"
           "<dest><CNPJ>11222333000343</CNPJ></dest>%s"
           "<total><ICMSTot><vProd>%s</vProd><vFrete>0.00</vFrete><vDesc>0.00</vDesc><vIPI>%s</vIPI>"
           "<vST>0.00</vST><vOutro>0.00</vOutro><vNF>%s</vNF></ICMSTot></total>"
           "<transp><modFrete>0</modFrete></transp>"
           "<cobr><fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-06-09</dVenc><vDup>%s</vDup>"
           "</dup></cobr></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>%s</chNFe></infProt>"
           "</protNFe></nfeProc>\n"
           % (CHAVE, "".join(dets), cents(vprod), cents(vipi), cents(vnf), cents(vnf), CHAVE))
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(doc)


if __name__ == "__main__":
    main()
