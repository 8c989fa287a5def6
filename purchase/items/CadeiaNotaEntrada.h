#pragma once

// The chain of an incoming invoice and its complementary invoices (those whose NOTA_COMPLEMENTO and
// SERIE_COMPLEMENTO name it, of the same supplier, or customer on a return), and an item of the
// chain's invoices: what the unit cost of an item is averaged over.

#include <memory>
#include <optional>

#include "platform/db/Query.h"

// One invoice of a purchase's chain and how its counterparty is told.
struct NotaCadeia {
    double sequencial = 0;
    double empresa = 0;
    double cliFor = 0;
    double devolucao = 0;
};

// Q_NF_Complementar: the invoice that complements the given one.
std::optional<NotaCadeia> NotaComplementar(const NotaCadeia& n);
// Q_NF_Origem: the invoice the given one complements.
std::optional<NotaCadeia> NotaOrigem(const NotaCadeia& n);
// Q_NF_Item: the stored item of the material on an invoice, with the invoice's totals as
// TOTAL_PRODUTOS_NOTA, DESCONTOS_NOTA, DESPESAS_ACESSORIAS_NOTA and FRETE_NOTA; opened.
std::unique_ptr<db::Query> ItemDaNota(double sequencialNota, double material);
