#pragma once

// The invoice server with the detail form's rules and what the header checks before a post read,
// so that a test can open the detail form from the list and save its header.

#include "testing/invoices/RegrasCategoriaNota.h"
#include "testing/invoices/RegrasDetalheNota.h"
#include "testing/invoices/RegrasFechamentoNota.h"
#include "testing/invoices/ServidorNotaEntrada.h"

namespace notas_teste {

class ServidorDetalhe : public ServidorNotaEntrada {
public:
    ServidorDetalhe()
        : ServidorNotaEntrada(QStringLiteral("Data_Base"))
    {
        // The header checks before a post: the partner is active and nothing of what is counted
        // (invoices with the same number, orders, receptions) exists.
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ COUNT\\(\\*\\) QUANTIDADE FROM"),
            { { "QUANTIDADE", FieldType::Float } }, { { 0.0 } });
        server.addResult(QStringLiteral("^SELECT ATIVA FROM NORVA_VEN\\.ENTIDADE"),
            { { "ATIVA", FieldType::Float } }, { { 1.0 } });
        server.addHandler(
            QStringLiteral("F\\.CODIGO_FORNECEDOR, F\\.RAZAO_SOCIAL, F\\.UF, F\\.FORMA_CALCULO_DIFAL"),
            [this](Call&) {
                const std::vector<db::Column> colunas { { "CODIGO_FORNECEDOR", FieldType::Float },
                    { "RAZAO_SOCIAL", FieldType::String, 60 }, { "UF", FieldType::String, 2 },
                    { "FORMA_CALCULO_DIFAL", FieldType::String, 1 } };
                if (!fornecedorAtivo)
                    return Answer::result(colunas, {});
                return Answer::result(colunas,
                    { { 501.0, QStringLiteral("AGROPECUÁRIA BOA VISTA"), QStringLiteral("RS"),
                        QVariant() } });
            });
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ r\\.id_recepcao_produto"),
            { { "ID_RECEPCAO_PRODUTO", FieldType::Float }, { "DATA_RECEPCAO", FieldType::DateTime } }, {});
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ n\\.sequencial_nota_entrada"),
            { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float } }, {});
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ t\\.id_controle_timbrado"),
            { { "ID_CONTROLE_TIMBRADO", FieldType::Float }, { "DATA_VALIDADE", FieldType::DateTime } }, {});
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ M\\.ELETRONICO"),
            { { "ELETRONICO", FieldType::Float } }, { { 0.0 } });
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ E\\.CODIGO_ORGAO_SEFAZ"),
            { { "CODIGO_ORGAO_SEFAZ", FieldType::Float } }, { { 43.0 } });
        server.addResult(QStringLiteral("informar_equipamento_item"),
            { { "INFORMAR_EQUIPAMENTO_ITEM", FieldType::Float } }, { { 0.0 } });
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ NF\\.SITUACAO"),
            { { "SITUACAO", FieldType::String, 1 } }, {});
        server.addResult(QStringLiteral("C\\.DEVOLUCAO, C\\.EXIGE_ORDEM_COMPRA_ANIMAIS"),
            { { "DEVOLUCAO", FieldType::Float }, { "EXIGE_ORDEM_COMPRA_ANIMAIS", FieldType::Float },
                { "ATIVA", FieldType::Float }, { "IMPRIME_NOTA_DEVOLUCAO", FieldType::Float },
                { "ATUALIZA_ESTOQUE_ENTRADA", FieldType::String, 1 },
                { "NOTA_COMPLEMENTO", FieldType::Float }, { "SOLICITA_NUMERO_RECEPCAO", FieldType::Float },
                { "UTILIZA_PERMISSAO_USUARIO", FieldType::Float },
                { "POSSUI_RECEPCAO_FISICA", FieldType::Float } },
            { { 0.0, 0.0, 1.0, 0.0, QStringLiteral("N"), 0.0, 0.0, 0.0, 0.0 } });
        // The advances left to reimburse when the invoice's divergences are checked: none unless a
        // test gives some.
        server.addHandler(QStringLiteral("SUM\\(X\\.SALDO_COMPENSAR\\) OVER"), [this](Call&) {
            return Answer::result(
                { { "SALDO_ADIANTAMENTO", FieldType::Float }, { "SALDO_COMPENSAR", FieldType::Float },
                    { "TOTAL_SALDO_COMPENSAR", FieldType::Float } },
                adiantamentos);
        });
        // The invoices here keep no partner state: the partner check leaves it so.
        detalhe.fornecedores[501].uf.clear();
    }

    RegrasCategoriaNota categoria { server };
    // Before the detail form's rules, whose broader patterns would answer the closing's statements.
    RegrasFechamentoNota fechamento { server };
    RegrasDetalheNota detalhe { server };
    bool fornecedorAtivo = true;
    std::vector<Row> adiantamentos;
};

} // namespace notas_teste
