#pragma once

// The checks a payment modality passes before its row is posted, whichever form posts it: the PIX
// keys of the banks that pay by PIX, the favoured party's CNPJ or CPF, the value against the
// title's, the slip's amount, the same-bank rules of each layout and the bar-code payments'
// required fields. They read and normalise a row of column values, so they need no window.

#include <optional>

#include <QString>
#include <QVariantMap>

#include "platform/text/Decimal.h"

namespace modalidade {

// What the checks read besides the row.
struct ContextoModalidade {
    bool validarCnpjCpf = false;
    // The paying bank's layout name as the modality form last read it.
    QString leiautePagfor;
    bool insercao = true;
    // The row's value before this edit (edit only).
    text::Decimal valorAnterior;
    // The stored modalities of the title: all but the rejected ones, and those already paid.
    text::Decimal valorTotal;
    text::Decimal valorBaixado;
    // The title's values.
    text::Decimal valorLiquido;
    text::Decimal valor;
    text::Decimal valorAberto;
    text::Decimal valorAtualizado;
};

// The stored modalities of a title: all but the rejected ones, and those already paid.
struct TotaisModalidade {
    text::Decimal total;
    text::Decimal baixado;
};

struct Recusa {
    enum Tipo { Aviso, Erro };
    enum Foco { Nenhum, Valor, Boleto };
    QString mensagem;
    Tipo tipo = Aviso;
    Foco foco = Nenhum;
};

// Runs the checks in order on the row, normalising it as they go (account type "01", cleared
// fields, recomputed check digits); the first refusal stops them.
std::optional<Recusa> checaModalidade(QVariantMap& linha, const ContextoModalidade& contexto);

// The check digits of a CNPJ (14 digits) or a CPF (11 digits); other lengths are not valid.
bool cnpjValido(const QString& cnpj);
bool cpfValido(const QString& cpf);

} // namespace modalidade
