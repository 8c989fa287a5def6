#pragma once

// The traceability service's document: a load of orders, each with the carcass quarters its boxes
// were deboned from (entradas) and the boxes themselves (caixas). Every property is one element of
// the same name, in declaration order; one without a value is an empty element.

#include <optional>

#include <QList>
#include <QString>

namespace safetrace {

using Texto = std::optional<QString>;
using Numero = std::optional<qint64>;

struct loteDesossa {
    Texto inter;
};

struct caixa {
    Numero codigoArquivo;
    Texto numeroPedido;
    Numero codigoProduto;
    Texto nomeProduto;
    Texto pesoLiquidoProduto;
    Texto idCaixa;
    Texto dataDesossa;
    loteDesossa loteDesossa_;
    Texto sifFrigorifico;
    Texto numeroNota;
    Texto palete;
    Numero cnpjDestino;
};

struct entrada {
    Numero codigoArquivo;
    Texto numeroPedido;
    Texto dataAbate;
    Texto loteAbate;
    Texto sequencialAbateLote;
    Texto sexo;
    Texto idBanda;
    Numero qtdeDentes;
    Texto acabamento;
    Texto pesoCarcacaQuente;
    Texto dataDesossa;
    Texto loteDesossa;
    Texto nomeQuarto;
    Texto sifFrigorifico;
    Texto razaosocialFrigorifico;
    Numero cnpjFrigorifico;
    Texto ufFrigorifico;
    Texto municipioFrigorifico;
    Texto nomePropriedade;
    Texto razaoSocialPropriedade;
    Numero cnpjPropriedade;
    Texto ufPropriedade;
    Texto nirfPropriedade;
    Texto municipioPropriedade;
    Texto latitudePropriedade;
    Texto longitudePropriedade;
    Texto CAR;
    Texto codPropriedade;
    Texto nfPropriedade;
    Texto GTA;
    Texto sifDesossa;
};

struct pedido {
    Texto tipoProteina;
    Texto numeroPedido;
    Texto emailRetorno;
    Texto sifFrigorifico;
    Texto siglaWebService;
    QList<entrada> entradas;
    QList<caixa> caixas;
};

struct romaneio {
    QList<pedido> pedidos;
};

// The documents as the service takes them: the declaration, then for a load its "pedidos" element
// and for an order its "pedido" element (the serializer's Envelope and Body wrapper removed).
QString MontaXMLSafeTrace(const romaneio& objeto);
QString MontaXMLSafeTrace(const pedido& objeto);

} // namespace safetrace
