#pragma once

// The taxes of one line of a supplier's document as it prints them: each reader takes the first
// group whose situation is filled and leaves empty what that group does not carry.

#include <QString>

#include "platform/xml/Document.h"
#include "purchase/import/DocumentoMapeamento.h"

namespace mapeamento {

// The numbers are read from the document's elements when asked: a line's taxes are used while the
// document is.
struct ICMSDocumento {
    QString situacao; // orig followed by CST, or CSOSN alone
    NumeroDocumento AliquotaICMS, BaseICMS, ValorICMS, AliquotaICMSReducao;
    NumeroDocumento AliquotaICMSST, BaseICMSST, ValorICMSST, AliquotaICMSReducaoST;
    NumeroDocumento BaseCalculoFCPST, AliquotaCalculoFCPST, ValorFCPST;
    NumeroDocumento BaseCalculoFCPSTRet, AliquotaCalculooFCPSTRet, ValoroFCPSTRet;
};

struct IPIDocumento {
    QString situacao;
    NumeroDocumento AliquotaIPI, BaseIPI, ValorIPI;
};

// PIS or COFINS alike.
struct ContribuicaoDocumento {
    QString situacao;
    NumeroDocumento aliquota, valor, base;
};

// imposto/ICMS of an NF-e item.
ICMSDocumento LeICMSNFe(xml::ElementView icms);
// infCte/imp of a CT-e.
ICMSDocumento LeICMSCTe(const xml::Node& imp);
// imposto/IPI of an NF-e item.
IPIDocumento LeIPINFe(xml::ElementView ipi);
// imposto/COFINS and imposto/PIS of an NF-e item.
ContribuicaoDocumento LeCOFINSNFe(xml::ElementView cofins);
ContribuicaoDocumento LePISNFe(xml::ElementView pis);

} // namespace mapeamento
