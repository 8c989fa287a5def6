#pragma once

// Which controls of the payable-title form may be changed on a show: the rules by the title's
// state, approval, origin, payments and invoice, each overriding the earlier ones. They are
// computed as an ordered list of steps over the controls' names, so the outcome can be read without
// a window and the form applies them in the same order.

#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "platform/ui/Graphics.h"

namespace titulos {

struct EntradaTravas {
    enum Estado { Insercao, Edicao, Consulta };
    Estado estado = Consulta;
    bool ativaOuDesativa = false;
    bool notaEntradaFechado = false;
    bool alteraDistribuicao = false;
    QString origem;
    QString situacaoAprovacao;
    bool tributacaoEntrada = false;
    // The stored title came from the legacy integration (NUMERO_RECNO_DATAFLEX).
    bool recnoDataflex = false;
    // Whole days from today to the original due date.
    int diasVencimento = 0;
    int aprovacaoPagamento = 0;
    bool replicacaoDados = false;
    bool metodoC = false;
    // ALTERAR_DISTRIBUICAO of the user's employee row; none without a row.
    std::optional<int> alterarDistribuicao;
    bool comPagamentos = false;
};

struct PassoTrava {
    // CorPorEstado: the window colour when the control is enabled, the button face otherwise.
    enum Propriedade {
        Habilitado,
        SomenteLeitura,
        Visivel,
        Cor,
        CorPorEstado,
        ItemHabilitado,
        TravaContainer
    };
    QString controle;
    Propriedade propriedade;
    bool valor = false;
    ui::TColor cor = 0;
    // The radio group's item (ItemHabilitado).
    QString item;
};

struct Travas {
    // The rules before the collection place's own set-up, and after it.
    std::vector<PassoTrava> antes;
    std::vector<PassoTrava> depois;
    bool alteraDistribuicao = false;
};

Travas calculaTravas(const EntradaTravas& entrada);

// The outcome of the steps over controls that start enabled, writable and visible. A container's
// lock makes its listed edits read-only and its other listed controls disabled.
struct EstadoControle {
    bool habilitado = true;
    bool somenteLeitura = false;
    bool visivel = true;
    std::optional<ui::TColor> cor;
};
struct MembroContainer {
    QString controle;
    bool edit;
};
using TabelaTravas = std::map<QString, EstadoControle>;
TabelaTravas resultadoTravas(const std::vector<PassoTrava>& passos,
    const std::map<QString, std::vector<MembroContainer>>& containers = {}, TabelaTravas inicial = {});

} // namespace titulos
