/*
 * Answers the item's asset statements from in-memory tables, so a test can run the module's code
 * and then look at the rows it left behind. Construction adds the tables, registers the statement
 * handlers and reopens the item query last. A handler matches the SQL text by pattern, takes the
 * bound parameters and works on the same tables that the accessors hand to the test. The maps and
 * lists a test fills are read when a statement arrives, so they may change between two statements.
 * The handlers hold the object's address, so it must stay in place while its server is in use.
 */
#pragma once

// The item's scripted database with the asset register: the item row carries the asset and CIAP
// columns, NORVA_FIS.BEM is a small table the asset packages fill and empty as the database's do,
// and the CIAP instalments and the location rows of the item are tables too.

#include <QRegularExpression>

#include "purchase/items/tests/ServidorItem.h"

namespace itens_teste {

// Appends to the column list of the base fixture, so the base columns keep their positions and the
// asset columns follow them. Names in the first loop become numbers, those in the second become
// texts of size 255.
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
    // CODIGO_OBJETO_CUSTO_BEM stands among the texts although it is a code, because cost object
    // codes here contain letters, as in OC-1.
    for (const char* n : { "DESCRICAO_BEM", "COMPLEMENTO_BEM", "DESC_CATEGORIA", "DESC_MARCA_BEM",
             "DESC_MODELO_BEM", "CODIGO_OBJETO_CUSTO_BEM", "DESC_OBJETO_CUSTO", "DESC_LOCAL",
             "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "DESC_AGREGADO", "NUMERO_SERIE_BEM" })
        c.push_back({ QString::fromLatin1(n), FieldType::String, 255 });
    return c;
}

// Adds the asset state to the item fixture. The state is of two kinds: tables that the statements
// themselves change, and plain maps and lists that a test sets and the handlers only read.
class ServidorBens : public ServidorItem {
public:
    ServidorBens()
    {
        server.addTable({ QStringLiteral("ITEM_ENTRADA"), colunasItemBens(), {} });
        // The column order is part of the contract: handlers read these rows by position, with 1
        // for the code, 2 for the company and 3 for the item. Moving a column without changing
        // those indexes would compare the wrong values and raise no error.
        server.addTable({ QStringLiteral("BEM"),
            { { "ID_BEM", FieldType::Float }, { "CODIGO_BEM", FieldType::Float },
                { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float },
                { "DESCRICAO", FieldType::String, 100 }, { "CODIGO_OBJETO_CUSTO", FieldType::String, 20 } },
            {} });
        // One row for each instalment. VALOR must hold something that converts to a decimal,
        // because the handler that totals the instalments dereferences the conversion without
        // testing it.
        server.addTable({ QStringLiteral("ITEM_ENTRADA_BEM_CIAP"),
            { { "ID_ITEM_ENTRADA_BEM_CIAP", FieldType::Float },
                { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float }, { "NUMERO_PARCELA", FieldType::Float },
                { "VALOR", FieldType::Float } },
            {} });
        controlePatrimonial = 1;
        operacaoPatrimonial = QStringLiteral("A");
        instalaBens();
        // Closing and opening again comes after the tables, the settings and the handlers, so that
        // the item query builds its result with the asset columns in place. Opened earlier, it
        // would not have them.
        Q_Item_Entrada.Close();
        Q_Item_Entrada.Open();
    }

    // Gives a reference to the live table, not a copy: a row the test adds here is seen by the
    // next statement, and a statement's changes are seen here.
    db::scripted::Table& bem() { return server.table(QStringLiteral("BEM")); }
    db::scripted::Table& ciap() { return server.table(QStringLiteral("ITEM_ENTRADA_BEM_CIAP")); }
    db::scripted::Table& localizacao() { return server.table(QStringLiteral("LOCALIZACAO_BEM")); }

    // Asset categories by key: depreciation switch and annual rate.
    std::map<double, std::pair<double, double>> categorias;
    // Cost objects by code: description and whether it is active.
    std::map<QString, std::pair<QString, bool>> objetosCusto { { QStringLiteral("OC-1"),
                                                                   { QStringLiteral("FRIGORÍFICO"), true } },
        { QStringLiteral("OC-2"), { QStringLiteral("DESOSSA"), true } },
        { QStringLiteral("OC-9"), { QStringLiteral("ANTIGO"), false } } };
    // The last key handed out for a location row. It is raised before it is returned, so the first
    // key a test sees is 501.
    double sequenciaLocalizacao = 500;
    // The units (ID_ITEM_ENTRADA_BEM) of each item.
    std::vector<std::pair<double, double>> unidades;

    // Puts an asset straight into the register, without a package call. The item is a QVariant so
    // that a null can be given, which stands for an asset tied to no item. The description and the
    // cost object are not filled here; the register's UPDATE handler sets them.
    void adicionaBem(double id, double codigo, double empresa, const QVariant& item)
    {
        bem().insert(QVariantMap { { "ID_BEM", id }, { "CODIGO_BEM", codigo }, { "CODIGO_EMPRESA", empresa },
            { "SEQUENCIAL_ITEM_ENTRADA", item } });
    }

    // Adds the item's instalments in the order given, numbered from 1 on each call, while the key
    // goes on from the table's row count. With two rows already present, the values 10 and 20 get
    // the keys 3 and 4 but the numbers 1 and 2. Earlier instalments of the item are not removed,
    // so a caller that wants to replace them must do that first.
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
        // An item without assets gives an empty list, so a test can use this to check a deletion
        // as well as the codes handed out.
        for (int r : bem().find(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item))
            codigos.push_back(bem().value(r, QStringLiteral("CODIGO_BEM")).toDouble());
        return codigos;
    }

    // The package calls made, in order, each as its name and its parameters' names and values.
    QStringList chamadasPacote() const
    {
        QStringList chamadas;
        // Captures the whole dotted name up to the opening parenthesis, so schema, package and
        // procedure all appear in the result.
        static const QRegularExpression nome(QStringLiteral("BEGIN ([\\w.]+)\\("));
        for (const db::scripted::LogEntry& e : server.statements(QStringLiteral("^BEGIN NORVA_MAT\\.PKG_"))) {
            QStringList valores;
            // Parameters are written in the order the log holds them, as in
            // NORVA_MAT.PKG_X.Y(A=1,B=2). A null value leaves nothing after the equals sign, so it
            // looks the same as an empty text.
            for (const db::BoundParam& p : e.params)
                valores << p.name + u'=' + p.value.toString();
            chamadas << nome.match(e.text).captured(1) + u'(' + valores.join(u',') + u')';
        }
        return chamadas;
    }

private:
    // Registers the handlers that replace the database's statements and packages. Most of them
    // share the tables, so the effect of one statement shows in the next: INCLUIR_BEM adds rows
    // that the counting query finds and EXCLUIR_BEM takes away again.
    void instalaBens()
    {
        auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
        // The next free code is one above the highest of the whole register, whatever the company.
        // Codes 7 and 12 give 13, and an empty register gives 1 because the search starts from
        // zero.
        server.addHandler(QStringLiteral("NVL\\(MAX\\(B\\.CODIGO_BEM\\), 0\\) \\+ 1"), [this, numero](Call&) {
            double maior = 0;
            for (int r = 0; r < bem().rowCount(); ++r)
                maior = std::max(maior, bem().value(r, QStringLiteral("CODIGO_BEM")).toDouble());
            return Answer::result({ numero("CODIGO_BEM") }, { { maior + 1 } });
        });
        // Counts the assets that hold the same code in the same company but belong to another
        // item. The item's own assets are left out, so saving an item again does not make its own
        // codes look taken.
        server.addHandler(QStringLiteral("^SELECT COUNT\\(\\*\\) QUANTIDADE FROM NORVA_FIS\\.BEM B"),
            [this, numero](Call& c) {
                const auto achados = bem().find([&](const Row& linha) {
                    // An asset without an item is given -1 in place of null. A null would
                    // otherwise convert to 0 and be taken for the asset of an item whose key is 0
                    // or not bound, and so drop out of the count.
                    const QVariant item = linha[3].isNull() ? QVariant(-1.0) : linha[3];
                    return linha[1].toDouble() == c.value(QStringLiteral("CODIGO_BEM")).toDouble()
                        && linha[2].toDouble() == c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble()
                        && item.toDouble() != c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble();
                });
                return Answer::result({ numero("QUANTIDADE") }, { { double(achados.size()) } });
            });
        // The highest key among the assets with this code and company. With no match the answer is
        // still one row, holding 0, as the NVL around the MAX gives.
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
        // The call is accepted and logged but changes nothing here. A test that needs units after
        // it must fill `unidades` itself.
        server.addAffected(QStringLiteral("^BEGIN NORVA_MAT\\.PKG_ITEM_ENTRADA\\.GERA_ITEM_ENTRADA_BEM"), 1);
        server.addHandler(
            QStringLiteral("^BEGIN NORVA_MAT\\.PKG_ITEM_ENTRADA\\.EXCLUIR_BEM"), [this](Call& c) {
                return Answer::affected(bem().remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                    c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))));
            });
        // One asset per unit, numbered on from the initial code.
        server.addHandler(
            QStringLiteral("^BEGIN NORVA_MAT\\.PKG_ITEM_ENTRADA\\.INCLUIR_BEM"), [this](Call& c) {
                // With quantity 3 and initial code 50 on an empty register, the assets get the
                // keys 1000, 1001 and 1002 and the codes 50, 51 and 52. A quantity of zero adds
                // nothing and reports zero rows.
                const int quantidade = c.value(QStringLiteral("QUANTIDADE")).toInt();
                const double inicial = c.value(QStringLiteral("CODIGO_BEM_INICIAL")).toDouble();
                // The company is taken from the open invoice query and not from a parameter, so
                // that query must stand on the right invoice when the package is called.
                const double empresa
                    = Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
                for (int i = 0; i < quantidade; ++i)
                    adicionaBem(double(1000 + bem().rowCount()), inicial + i, empresa,
                        c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
                return Answer::affected(quantidade);
            });
        // Changes the assets of one item within one company and reports how many rows were
        // touched, so a test can tell an update that found nothing from one that worked.
        server.addHandler(QStringLiteral("^UPDATE NORVA_FIS\\.BEM /\\*PRG #1757\\*/"), [this](Call& c) {
            int alterados = 0;
            for (int r : bem().find([&](const Row& l) {
                     return l[3].toDouble() == c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble()
                         && l[2].toDouble() == c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
                 })) {
                bem().setValue(r, QStringLiteral("DESCRICAO"), c.value(QStringLiteral("DESCRICAO")));
                // A null cost object leaves the former code in place, whereas the description is
                // overwritten even by a null.
                if (!c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).isNull())
                    bem().setValue(r, QStringLiteral("CODIGO_OBJETO_CUSTO"),
                        c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")));
                ++alterados;
            }
            return Answer::affected(alterados);
        });
        server.addHandler(QStringLiteral("^DELETE FROM NORVA_MAT\\.ITEM_ENTRADA_BEM_CIAP"), [this](Call& c) {
            return Answer::affected(ciap().remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))));
        });
        server.addHandler(QStringLiteral("^SELECT COUNT\\(\\*\\) QUANTIDADE, NVL\\(SUM\\(C\\.VALOR\\), 0\\)"),
            [this, numero](Call& c) {
                // The sum is kept in decimals, so that cents add up exactly: 0.10 and 0.20 give
                // 0.30, where binary fractions would leave a small remainder. An item without
                // instalments answers one row with a count of 0 and a total of 0.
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
        // The instalments with the month of each, counted from the acquisition date.
        server.addHandler(QStringLiteral("^SELECT /\\*PRG #1757\\*/ C\\.ID_ITEM_ENTRADA_BEM_CIAP"),
            [this, numero](Call& c) {
                const QDate aquisicao = c.value(QStringLiteral("DATA_AQUISICAO")).toDateTime().date();
                std::vector<Row> linhas;
                int posicao = 0;
                for (int r : ciap().find(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                         c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")))) {
                    // Each month is counted from the acquisition date itself and not from the
                    // month before, so the shorter months do not shift the later ones. The first
                    // instalment falls in the acquisition month: 15 November 2023 gives 2023/11,
                    // 2023/12 and 2024/01. The place in the table decides the month, not
                    // NUMERO_PARCELA.
                    const QDate mes = aquisicao.addMonths(posicao++);
                    linhas.push_back({ ciap().value(r, QStringLiteral("ID_ITEM_ENTRADA_BEM_CIAP")),
                        ciap().value(r, QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")),
                        ciap().value(r, QStringLiteral("NUMERO_PARCELA")),
                        ciap().value(r, QStringLiteral("VALOR")), mes.toString(QStringLiteral("yyyy")),
                        mes.toString(QStringLiteral("MM")), QVariant() });
                }
                // ANO and MES are texts with leading zeros, so January is 01. TOTAL_PARCELAS is
                // part of the result's shape but is left null in the rows.
                return Answer::result(
                    { numero("ID_ITEM_ENTRADA_BEM_CIAP"), numero("SEQUENCIAL_ITEM_ENTRADA"),
                        numero("NUMERO_PARCELA"), numero("VALOR"),
                        { QStringLiteral("ANO"), FieldType::String, 4 },
                        { QStringLiteral("MES"), FieldType::String, 2 }, numero("TOTAL_PARCELAS") },
                    linhas);
            });
        // The row is found by the key's old value and only VALOR is written. The other instalments
        // are not adjusted, so the total can differ from the credit after this.
        server.addHandler(
            QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA_BEM_CIAP SET VALOR"), [this](Call& c) {
                return Answer::affected(ciap().update(QStringLiteral("ID_ITEM_ENTRADA_BEM_CIAP"),
                    c.value(QStringLiteral("OLD_ID_ITEM_ENTRADA_BEM_CIAP")),
                    { { QStringLiteral("VALOR"), c.value(QStringLiteral("VALOR")) } }));
            });
        // The package splits the credit into instalments of the value given, the last one taking the rest.
        server.addHandler(QStringLiteral("GERAR_PARCELA_ITEM_ENTRADA"), [this](Call& c) {
            const double item = c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble();
            // The item's earlier instalments go first, so calling the package twice leaves one set
            // and not two. With zero instalments asked for, the item ends with none.
            ciap().remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item);
            const int n = c.value(QStringLiteral("NUMERO_PARCELAS")).toInt();
            const text::Decimal parcela
                = *text::Decimal::fromVariant(c.value(QStringLiteral("VALOR_PARCELA")));
            text::Decimal resto = *text::Decimal::fromVariant(c.value(QStringLiteral("VALOR_CREDITO")));
            std::vector<double> valores;
            for (int i = 1; i <= n; ++i) {
                // A credit of 100.00 in 3 instalments of 33.33 gives 33.33, 33.33 and 33.34.
                // Taking what is left for the last one keeps the sum equal to the credit, whatever
                // value was given for the others. With a single instalment the given value is
                // ignored and the whole credit is used.
                const text::Decimal v = i == n ? resto : parcela;
                valores.push_back(v.toDouble());
                resto -= v;
            }
            adicionaParcelas(item, valores);
            return Answer::affected(n);
        });
        server.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.CATEGORIA C WHERE C\\.ID_CATEGORIA"), [this, numero](Call& c) {
                std::vector<Row> linhas;
                // An unknown category answers no row at all, which differs from a category whose
                // switch and rate are zero. The description is the same for each category found.
                const auto it = categorias.find(c.value(QStringLiteral("ID_CATEGORIA")).toDouble());
                if (it != categorias.end())
                    linhas.push_back({ it->second.first, it->second.second, QStringLiteral("MÁQUINAS") });
                return Answer::result({ numero("CALCULAR_DEPRECIACAO"), numero("TAXA_DEPRECIACAO"),
                                          { QStringLiteral("DESCRICAO"), FieldType::String, 60 } },
                    linhas);
            });
        server.addHandler(
            QStringLiteral("^SELECT O\\.DESCRICAO FROM NORVA_GER\\.OBJETO_CUSTO O"), [this](Call& c) {
                const auto it = objetosCusto.find(c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).toString());
                std::vector<Row> linhas;
                // An inactive cost object answers as if it did not exist: OC-1 returns its
                // description, OC-9 returns no row.
                if (it != objetosCusto.end() && it->second.second)
                    linhas.push_back({ it->second.first });
                return Answer::result({ { QStringLiteral("DESCRICAO"), FieldType::String, 60 } }, linhas);
            });
        instalaLocalizacao(numero);
        // The units of an item: key and series number of each, numbered in the key's order.
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_BEM S, NORVA_FIS\\.BEM B"),
            [this, numero](Call& c) {
                std::vector<Row> linhas;
                double seq = 0;
                // The rows follow the order of `unidades`, whose pairs hold the item first and the
                // unit second, so a test must add the units in key order. SEQ counts only the
                // units of the item asked for: with (7, 31), (8, 32) and (7, 33), item 7 gets 1
                // for unit 31 and 2 for unit 33.
                for (const auto& [item, unidade] : unidades)
                    if (item == c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble())
                        linhas.push_back({ unidade, item, QVariant(), QStringLiteral("SN-%1").arg(unidade),
                            QVariant(), ++seq, QVariant() });
                return Answer::result(
                    { numero("ID_ITEM_ENTRADA_BEM"), numero("SEQUENCIAL_ITEM_ENTRADA"), numero("ID_BEM"),
                        { QStringLiteral("NUMERO_SERIE"), FieldType::String, 30 },
                        { QStringLiteral("NUMERO_PLACA_REGISTRO"), FieldType::String, 30 }, numero("SEQ"),
                        numero("CODIGO_BEM") },
                    linhas);
            });
        // The statements on this helper table are accepted with one row affected, and nothing is
        // stored.
        server.addAffected(QStringLiteral("^(DELETE|INSERT INTO) NORVA\\.CLAUSULA_IN"), 1);
    }

    // The item's location rows as a table; the sum and the hand-out of ServidorItem read `locais`,
    // kept equal to it.
    template<class Numero> void instalaLocalizacao(Numero numero)
    {
        // Handlers read these rows by position too: 0 is the key, 1 the item, 2 the cost object
        // and 3 the quantity.
        server.addTable({ QStringLiteral("LOCALIZACAO_BEM"),
            { numero("ID_LOCALIZACAO_BEM"), numero("SEQUENCIAL_ITEM_ENTRADA"),
                { QStringLiteral("CODIGO_OBJETO_CUSTO"), FieldType::String, 20 }, numero("QUANTIDADE") },
            {} });
        server.addHandler(QStringLiteral("SQ_LOCALIZACAO_BEM\\.NEXTVAL"), [this, numero](Call&) {
            return Answer::result({ numero("SEQUENCIAL") }, { { ++sequenciaLocalizacao } });
        });
        server.addHandler(QStringLiteral("FROM NORVA_FIS\\.LOCALIZACAO_BEM L, NORVA_GER\\.OBJETO_CUSTO O"),
            [this, numero](Call& c) {
                std::vector<Row> linhas;
                for (int r : localizacao().find(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                         c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")))) {
                    const Row& l = localizacao().rows()[size_t(r)];
                    const auto it = objetosCusto.find(l[2].toString());
                    // Imitates the join: a location whose cost object is unknown is not listed.
                    // The active flag is not looked at, so a location on OC-9 still appears with
                    // its description, although the lookup of OC-9 by code finds nothing.
                    if (it != objetosCusto.end())
                        linhas.push_back({ l[0], l[1], l[2], l[3], it->second.first });
                }
                return Answer::result(
                    { numero("ID_LOCALIZACAO_BEM"), numero("SEQUENCIAL_ITEM_ENTRADA"),
                        { QStringLiteral("CODIGO_OBJETO_CUSTO"), FieldType::String, 20 },
                        numero("QUANTIDADE"), { QStringLiteral("DESCRICAO"), FieldType::String, 60 } },
                    linhas);
            });
        server.addHandler(
            QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM) NORVA_FIS\\.LOCALIZACAO_BEM"), [this](Call& c) {
                // An insert reports one row. Update and delete replace this with what the table
                // reports, so a key that is not found can be noticed.
                int n = 1;
                if (c.text().startsWith(QLatin1String("INSERT")))
                    localizacao().insert(
                        QVariantMap { { "ID_LOCALIZACAO_BEM", c.value(QStringLiteral("ID_LOCALIZACAO_BEM")) },
                            { "SEQUENCIAL_ITEM_ENTRADA", c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")) },
                            { "CODIGO_OBJETO_CUSTO", c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")) },
                            { "QUANTIDADE", c.value(QStringLiteral("QUANTIDADE")) } });
                else if (c.text().startsWith(QLatin1String("UPDATE")))
                    n = localizacao().update(QStringLiteral("ID_LOCALIZACAO_BEM"),
                        c.value(QStringLiteral("OLD_ID_LOCALIZACAO_BEM")),
                        { { QStringLiteral("CODIGO_OBJETO_CUSTO"),
                              c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")) },
                            { QStringLiteral("QUANTIDADE"), c.value(QStringLiteral("QUANTIDADE")) } });
                else
                    n = localizacao().remove(QStringLiteral("ID_LOCALIZACAO_BEM"),
                        c.value(QStringLiteral("OLD_ID_LOCALIZACAO_BEM")));
                // Rebuilds the whole list after each change, so an updated or deleted row leaves
                // no stale entry behind. A row that a test puts directly into localizacao()
                // reaches `locais` only when the next of these statements runs.
                locais.clear();
                for (const Row& l : localizacao().rows())
                    locais.emplace_back(l[2].toString(), l[3].toDouble());
                return Answer::affected(n);
            });
    }
};

} // namespace itens_teste
