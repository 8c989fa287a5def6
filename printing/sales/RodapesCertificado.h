#pragma once

// The host form's five data blocks of a guide or certificate page: each prints the lower block of
// the page being closed at fixed places, every column shifted by the form's ColunaBase, on the form
// it is called on. Under the "METODO_C" billing method the Mirvelo, Mendraxa and Mendraxa
// certificate blocks first take the totals from the form's running totals.

#include "printing/sales/CertificadoInspecao.h"

void ImprimeRodapeGuiaMirvelo(ICertificadoInspecao& form);
void ImprimeRodapeGuiaMendraxa(ICertificadoInspecao& form);
void ImprimeRodapeCertificadoMendraxa(ICertificadoInspecao& form);
void ImprimeRodapeGuiaSimples(ICertificadoInspecao& form);
void ImprimeRodapeGuiaDravo(ICertificadoInspecao& form);

// The certificate observation of the current item as the blocks print it: at most two lines of 82
// characters, each trimmed and without line breaks; the rest of the text is left out.
QStringList ObservacaoRodape(const QString& observacao);
