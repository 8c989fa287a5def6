#pragma once

// The item's scripted database with the asset register: the item row carries the asset and CIAP
// columns, NORVA_FIS.BEM is a small table the asset packages fill and empty as the database's do,
// and the CIAP instalments and the location rows of the item are tables too.

#include <QRegularExpression>

#include "purchase/items/tests/ServidorItem.h"

namespace itens_teste {

inline std::vector<db::Column> colunasItemBens()
{
    std::vector<db::Column> c = colunasItem();
    for (const char* n :
        { "CODIGO_BEM_INICIAL", "CODIGO_BEM", "ID_BEM", "ID_CATEGORIA_BEM", "CALCULAR_DEPRECIACAO",
            "CODIGO_MARCA_BEM", "ID_MARCA_BEM", "CODIGO_MODELO_BEM", "ID_MODELO_BEM", "TAXA_DEPRECIACAO_BEM",
            "VIDA_UTIL_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_BASE_DEPRECIACAO_BEM", "ID_LOCAL_BEM",
            "CODIGO_AGREGADO", "ID_AGREGADO", "GERAR_CIAP_BEM", "VALOR_BASE_CIAP_BEM",
            "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "ALIQUOTA_PIS", "ALIQUOTA_COFINS" })
        c.push_back({ QString::fromLatin1(n), FieldType::Float });
    for (const char* n : { "DESCRICAO_BEM", "COMPLEMENTO_BEM", "DESC_CATEGORIA", "DESC_MARCA_BEM",
             "DESC_MODELO_BEM", "CODIGO_OBJETO_CUSTO_BEM", "DESC_OBJETO_CUSTO", "DESC_LOCAL",
             "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "DESC_AGREGADO", "NUMERO_SERIE_BEM" })
        c.push_back({ QString::fromLatin1(n), FieldType::String, 255 });
    return c;
}

class ServidorBens : public ServidorItem {
public:
    ServidorBens()
    {
        server.addTable({ QStringLiteral("ITEM_ENTRADA"), colunasItemBens(), {} });
        server.addTable({ QStringLiteral("BEM"),
            { { "ID_BEM", FieldType::Float }, { "CODIGO_BEM", FieldType::Float },
                { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float },
                { "DESCRICAO", FieldType::String, 100 }, { "CODIGO_OBJETO_CUSTO", FieldType::String, 20 } },
            {} });
        server.addTable({ QStringLiteral("ITEM_ENTRADA_BEM_CIAP"),
            { { "ID_ITEM_ENTRADA_BEM_CIAP", FieldType::Float },
                { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float }, { "NUMERO_PARCELA", FieldType::Float },
                { "VALOR", FieldType::Float } },
            {} });
        controlePatrimonial = 1;
        operacaoPatrimonial = QStringLiteral("A");
        instalaBens();
        Q_Item_Entrada.Close();
        Q_Item_Entrada.Open();
    }

    db::scripted::Table& bem() { return server.table(QStringLiteral("BEM")); }
    db::scripted::Table& ciap() { return server.table(QStringLiteral("ITEM_ENTRADA_BEM_CIAP")); }

    void adicionaBem(double id, double codigo, double empresa, const QVariant& item)
    {
        bem().insert(QVariantMap { { "ID_BEM", id }, { "CODIGO_BEM", codigo }, { "CODIGO_EMPRESA", empresa },
            { "SEQUENCIAL_ITEM_ENTRADA", item } });
    }

    void adicionaParcelas(double item, const std::vector<double>& valores)
    {
        for (size_t i = 0; i < valores.size(); ++i)
            ciap().insert(QVariantMap { { "ID_ITEM_ENTRADA_BEM_CIAP", double(ciap().rowCount() + 1) },
                { "SEQUENCIAL_ITEM_ENTRADA", item }, { "NUMERO_PARCELA", double(i + 1) },
                { "VALOR", valores[i] } });
    }

    // The codes of the item's assets, in the register's order.
    std::vector<double> codigosDoItem(double item)
    {
        std::vector<double> codigos;
        for (int r : bem().find(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item))
            codigos.push_back(bem().value(r, QStringLiteral("CODIGO_BEM")).toDouble());
        return codigos;
    }

    // The package calls made, in order, each as its name and its parameters' names and values.
    QStringList chamadasPacote() const
    {
        QStringList chamadas;
        static const QRegularExpression nome(QStringLiteral("BEGIN ([\\w.]+)\\("));
        for (const db::scripted::LogEntry& e : server.statements(QStringLiteral("^BEGIN NORVA_MAT\\.PKG_"))) {
            QStringList valores;
            for (const db::BoundParam& p : e.params)
                valores << p.name + u'=' + p.value.toString();
            chamadas << nome.match(e.text).captured(1) + u'(' + valores.join(u',') + u')';
        }
        return chamadas;
    }

private:
    void instalaBens()
    {
        auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
        server.addHandler(QStringLiteral("NVL\\(MAX\\(B\\.CODIGO_BEM\\), 0\\) \\+ 1"), [this, numero](Call&) {
            double maior = 0;
            for (int r = 0; r < bem().rowCount(); ++r)
                maior = std::max(maior, bem().value(r, QStringLiteral("CODIGO_BEM")).toDouble());
            return Answer::result({ numero("CODIGO_BEM") }, { { maior + 1 } });
        });
        server.addHandler(QStringLiteral("^SELECT COUNT\\(\\*\\) QUANTIDADE FROM NORVA_FIS\\.BEM B"),
            [this, numero](Call& c) {
                const auto achados = bem().find([&](const Row& linha) {
                    const QVariant item = linha[3].isNull() ? QVariant(-1.0) : linha[3];
                    return linha[1].toDouble() == c.value(QStringLiteral("CODIGO_BEM")).toDouble()
                        && linha[2].toDouble() == c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble()
                        && item.toDouble() != c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble();
                });
                return Answer::result({ numero("QUANTIDADE") }, { { double(achados.size()) } });
            });
        server.addHandler(
            QStringLiteral("^SELECT NVL\\(MAX\\(B\\.ID_BEM\\), 0\\) ID_BEM FROM NORVA_FIS\\.BEM"),
            [this, numero](Call& c) {
                double id = 0;
                for (int r : bem().find([&](const Row& l) {
                         return l[1].toDouble() == c.value(QStringLiteral("CODIGO_BEM")).toDouble()
                             && l[2].toDouble() == c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
                     }))
                    id = std::max(id, bem().value(r, QStringLiteral("ID_BEM")).toDouble());
                return Answer::result({ numero("ID_BEM") }, { { id } });
            });
        server.addAffected(QStringLiteral("^LOCK TABLE NORVA_FIS\\.BEM"), 0);
        server.addAffected(QStringLiteral("^BEGIN NORVA_MAT\\.PKG_ITEM_ENTRADA\\.GERA_ITEM_ENTRADA_BEM"), 1);
        server.addHandler(
            QStringLiteral("^BEGIN NORVA_MAT\\.PKG_ITEM_ENTRADA\\.EXCLUIR_BEM"), [this](Call& c) {
                return Answer::affected(bem().remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                    c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))));
            });
        // One asset per unit, numbered on from the initial code.
        server.addHandler(
            QStringLiteral("^BEGIN NORVA_MAT\\.PKG_ITEM_ENTRADA\\.INCLUIR_BEM"), [this](Call& c) {
                const int quantidade = c.value(QStringLiteral("QUANTIDADE")).toInt();
                const double inicial = c.value(QStringLiteral("CODIGO_BEM_INICIAL")).toDouble();
                const double empresa
                    = Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
                for (int i = 0; i < quantidade; ++i)
                    adicionaBem(double(1000 + bem().rowCount()), inicial + i, empresa,
                        c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
                return Answer::affected(quantidade);
            });
        server.addHandler(QStringLiteral("^UPDATE NORVA_FIS\\.BEM /\\*PRG #1757\\*/"), [this](Call& c) {
            int alterados = 0;
            for (int r : bem().find([&](const Row& l) {
                     return l[3].toDouble() == c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble()
                         && l[2].toDouble() == c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
                 })) {
                bem().setValue(r, QStringLiteral("DESCRICAO"), c.value(QStringLiteral("DESCRICAO")));
                if (!c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).isNull())
                    bem().setValue(r, QStringLiteral("CODIGO_OBJETO_CUSTO"),
                        c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")));
                ++alterados;
            }
            return Answer::affected(alterados);
        });
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_BEM_CIAP C WHERE"), [this, numero](Call& c) {
                if (c.text().startsWith(QLatin1String("DELETE")))
                    return Answer::affected(ciap().remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                        c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))));
                text::Decimal total;
                int quantidade = 0;
                for (int r : ciap().find(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                         c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")))) {
                    total += *text::Decimal::fromVariant(ciap().value(r, QStringLiteral("VALOR")));
                    ++quantidade;
                }
                return Answer::result({ numero("QUANTIDADE"), numero("TOTAL_PARCELAS") },
                    { { double(quantidade), total.toVariant() } });
            });
    }
};

} // namespace itens_teste
