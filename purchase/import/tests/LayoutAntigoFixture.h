#pragma once

// A small CT-e 1.04 as the carriers of the older layout wrote it, for the first-generation mapping
// form's tests.

#include "purchase/import/tests/MapeamentoServidor.h"

namespace mapeamento_teste {

struct OpcoesCTe104 {
    QString tomador = QStringLiteral("<toma03><toma>0</toma></toma03>");
    QString componentes; // the Comp elements of vPrest
    QString rem = QStringLiteral(
        "<infNF><mod>01</mod><serie>2</serie><nDoc>345</nDoc><dEmi>2012-03-01</dEmi>"
        "<vNF>800.00</vNF></infNF><infNFe><chave>43120311222333000181550010000099991000099990"
        "</chave></infNFe>");
    QString norm; // extra content of infCTeNorm
    QString cobr = QStringLiteral("<fat><nFat>512</nFat><vOrig>1500.00</vOrig><vLiq>1500.00</vLiq></fat>");
};

inline QString cte104(const OpcoesCTe104& o = {})
{
    return QStringLiteral(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.04\"><CTe><infCte Id=\"CTe%1\" "
        "versao=\"1.04\"><ide><CFOP>6353</CFOP><serie>1</serie><nCT>512</nCT><dhEmi>2012-03-05T10:00:00</"
        "dhEmi>"
        "%2<toma4><CNPJ>44444444000144</CNPJ></toma4></ide>"
        "<emit><CNPJ>%3</CNPJ></emit><rem><CNPJ>00000000000100</CNPJ>%4</rem>"
        "<exped><CNPJ>11111111000111</CNPJ></exped><receb><CNPJ>22222222000122</CNPJ></receb>"
        "<dest><CNPJ>%5</CNPJ></dest>"
        "<vPrest><vTPrest>1500.00</vTPrest><vRec>1500.00</vRec>%6</vPrest>"
        "<imp><ICMS><ICMS00><CST>00</CST><vBC>1500.00</vBC><pICMS>12.00</pICMS><vICMS>180.00</vICMS></ICMS00>"
        "</ICMS></imp><infCTeNorm>%7<cobr>%8</cobr></infCTeNorm></infCte></CTe></cteProc>")
        .arg(kChaveCTe, o.tomador, kCnpjEmitente, o.rem, kCnpjEmpresa, o.componentes, o.norm, o.cobr);
}

} // namespace mapeamento_teste
