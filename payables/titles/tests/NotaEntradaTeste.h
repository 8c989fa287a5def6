#pragma once

// An open incoming invoice as the payable-title forms see it, for their tests.

#include <QVariantMap>

#include "payables/titles/NotaEntradaTitulo.h"

namespace titulos_teste {

class NotaEntradaTeste : public titulos::NotaEntradaTitulo {
public:
    QVariantMap valores;
    QString acao = QStringLiteral("Adiciona");
    QString insereData;
    QVariant valorNota(const QString& coluna) const override { return valores.value(coluna); }
    QString flag() const override { return acao; }
    QString InsereDataVencimentoTitulo() const override { return insereData; }
};

} // namespace titulos_teste
