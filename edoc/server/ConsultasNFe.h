#pragma once

// Look-ups of an NF-e shared by the manager form and its TX2 builder.

#include <QDate>
#include <QString>

namespace consultas_nfe {

// The invoice's document model; "55" when it has none or is not found.
QString buscarModeloNotaFiscal(double id_nota_fiscal);
// The date from which the version of the technical note applies to the company, model and
// environment (first letter).
QDate buscarVigenciaNotaTecnica(
    const QString& nota, const QString& modelo, const QString& ambiente, double versao, double empresa);
QString buscarCNPJIntermediadorNFe(double id_nota_fiscal);
double buscarEmpresaNotaFiscal(double id_nota_fiscal);
QString buscarPerfilCategoriaNFe(double id_nota_fiscal);
// TIPO_DOCUMENTO of the invoice; 0 when it is not found.
int buscarTipoDocumentoNFe(double id_nota_fiscal);
// The company's envia_grupo_cred_presumido_xml of its book parameters; 0 when empty or missing.
int buscarEnviaCreditoPresumido(double empresa);

} // namespace consultas_nfe
