#pragma once

// The data blocks of the fixed-body certificates and guides, each placed from the current line of
// the print, which it may move; the item query's columns are read from the row it stands on.

#include "printing/sales/CorpoFixo.h"

void ImprimeRodapeCertificadoCeltrine(EstadoCorpo& e);
void ImprimeRodapeGuiaCeltrine(EstadoCorpo& e);
void ImprimeRodapeCertificadoSkeldavor(EstadoCorpo& e);
void ImprimeRodapeCertificadoPimborAlimentos(EstadoCorpo& e);
void ImprimeRodapeGuiaMirveloBrumeira(EstadoCorpo& e);
void ImprimeRodapeGuiaOrquendo(EstadoCorpo& e);
void ImprimeRodapeCertificadoOrquendo(EstadoCorpo& e);
// The Skeldavor guide's block of the page model the print took.
void ImprimeRodapeGuiaSkeldavorModelo(EstadoCorpo& e);
void ImprimeRodapeGuiaSkeldavor(EstadoCorpo& e);
void ImprimeRodapeGuiaSkeldavorLinhaExtra(EstadoCorpo& e);
void ImprimeRodapeGuiaPimbor(EstadoCorpo& e);
