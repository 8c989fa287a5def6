/*
 * Plays the database side of the distribution of an item's value over cost objects, together with
 * the trip expenses that can be tied to a distribution row. One call installs two empty tables and
 * the handlers that read and change them, and the public fields steer the answers that do not come
 * from rows. An expense is tied by writing the row's key into it and released by setting that key
 * to null, which puts it back in the list of free expenses. The fields are read through the
 * object's address at each statement, so the object must outlive the server's use.
 */
#pragma once

// The distribution rows of the items and the trip expenses as small tables of the scripted server,
// with the statements of the distribution tab answered over them.

#include <QString>
#include <QStringList>

#include "platform/db/scripted/Server.h"

namespace itens_teste {

// Holds the settings a test may change and no rows of its own; the rows live in the server's
// tables.
class RegrasDistribuicao {
public:
    // The material is of the company's fuel group.
    double combustivel = 0;
    // The next value of the rows' sequence.
    double proximaChave = 900;
    // The insert of a row that fails (counted from 1); 0: none.
    int insercaoComFalha = 0;

    // The names are in capitals because the insert and update handlers turn parameter names into
    // capitals before using them as column names. A name in another form here might no longer be
    // matched by them.
    static QStringList colunasLinha()
    {
        return { "ID_OBJETO_CUSTO_ITEM_ENTRADA", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO",
            "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "VALOR", "ID_BEM",
            "QUANTIDADE_COMBUSTIVEL", "KM_ATUAL", "NUM_OS_MANUTENCAO_INDUSTRIAL", "QUANTIDADE_OS_MANUTENCAO",
            "NUM_OS_FROTAS", "ID_VIAGEM", "VIAGEM_DESCONTAR_ADIANTAMENTO", "VIAGEM_DESCONTAR_COMISSAO",
            "CODIGO_BEM", "NUM_OS_SERVICO" };
    }
    // Kept apart from the other names so that instala can give these the text type.
    static QStringList colunasLinhaTexto()
    {
        return { "DESCRICAO_BEM", "DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO", "DESC_ORDEM_SERVICO" };
    }
    // These are the numeric columns of an expense; instala appends the three descriptions as
    // texts. codigo_fornecedor is there for filtering and is not among the columns that the list
    // of free expenses returns.
    static QStringList colunasDespesa()
    {
        return { "id_cte_viagem", "id_cte_viagem_despesa", "id_objeto_custo_item_entrada", "quantidade",
            "despesa_valor", "id_bem", "codigo_conta_contabil", "conta_contabil", "codigo_objeto_custo",
            "selecionado", "codigo_fornecedor" };
    }

    // Call this once per server before the first statement of the distribution runs, and then fill
    // the tables through the server.
    void instala(db::scripted::Server& server)
    {
        using db::FieldType;
        using db::scripted::Answer;
        using db::scripted::Call;
        using db::scripted::Row;
        using db::scripted::Table;
        std::vector<db::Column> linha;
        for (const QString& c : colunasLinha())
            linha.push_back({ c, FieldType::Float });
        for (const QString& c : colunasLinhaTexto())
            linha.push_back({ c, FieldType::String, 255 });
        server.addTable({ QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"), linha, {} });
        std::vector<db::Column> despesa;
        for (const QString& c : colunasDespesa())
            despesa.push_back({ c, FieldType::Float });
        despesa.push_back({ QStringLiteral("descricao_bem"), FieldType::String, 60 });
        despesa.push_back({ QStringLiteral("descricao_conta"), FieldType::String, 60 });
        despesa.push_back({ QStringLiteral("descricao_obj_custo"), FieldType::String, 60 });
        server.addTable({ QStringLiteral("CTE_VIAGEM_DESPESA"), despesa, {} });

        // The rows of one item (material, stock room, invoice).
        auto doItem = [](Call& c, const char* material, const char* almoxarifado, const char* nota) {
            // The same three-part key is bound under different names by different statements,
            // MATERIAL in one and CODIGO_MATERIAL in another, so the caller passes the parameter
            // names to read. The lambda captures nothing, which lets the handlers keep their own
            // copy after instala has returned.
            Table& t = c.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"));
            return t.find([&](const Row& r) {
                return Table::sameValue(r[t.column(QStringLiteral("CODIGO_MATERIAL"))],
                           c.value(QString::fromLatin1(material)))
                    && Table::sameValue(r[t.column(QStringLiteral("CODIGO_ALMOXARIFADO"))],
                        c.value(QString::fromLatin1(almoxarifado)))
                    && Table::sameValue(r[t.column(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))],
                        c.value(QString::fromLatin1(nota)));
            });
        };
        server.addHandler(
            QStringLiteral("FROM NORVA_GER\\.EMPENHO E, NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA O"),
            [doItem](Call& c) {
                // The commitment is joined: a row without one is not listed.
                Table& t = c.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"));
                // A row with a null CODIGO_EMPENHO stays in the table and still counts in the sum
                // of the item's values, although it is missing from this list.
                std::vector<int> listadas;
                for (int i : doItem(c, "MATERIAL", "ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"))
                    if (!t.value(i, QStringLiteral("CODIGO_EMPENHO")).isNull())
                        listadas.push_back(i);
                return t.select(listadas);
            });
        server.addHandler(QStringLiteral("^SELECT NVL\\(SUM\\(X\\.VALOR\\), 0\\) VALOR"), [doItem](Call& c) {
            Table& t = c.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"));
            double soma = 0;
            // Adds up the item's other rows, leaving out the one being edited, so its old value is
            // not counted next to the new one. With row 900 at 60 and row 901 at 40, asking for
            // 901 gives 60. A key that matches no row, as for one not yet stored, gives the full
            // 100.
            for (int i : doItem(c, "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"))
                if (t.value(i, QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA")).toDouble()
                    != c.value(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA")).toDouble())
                    soma += t.value(i, QStringLiteral("VALOR")).toDouble();
            return Answer::result({ { QStringLiteral("VALOR"), FieldType::Float } }, { { soma } });
        });
        server.addHandler(
            QStringLiteral("^INSERT INTO NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA"), [this](Call& c) {
                // Counts down once per insert and fails when it reaches zero. Set to 2, the first
                // insert is stored, the second fails without storing anything, and the third works
                // again because the counter stays at 0. A test that wants another failure must set
                // it again.
                if (insercaoComFalha > 0 && --insercaoComFalha == 0)
                    return Answer::failure(QStringLiteral("ORA-02291: integrity constraint violated"));
                QVariantMap valores;
                // Each bound parameter becomes a column value, so the statement's parameter names
                // must equal the column names apart from their case.
                for (const db::BoundParam& p : c.params())
                    valores.insert(p.name.toUpper(), p.value);
                c.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA")).insert(valores);
                return Answer::affected(1);
            });
        server.addHandler(QStringLiteral("^UPDATE NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA SET"), [](Call& c) {
            QVariantMap valores;
            // Parameters starting with OLD_ carry the values before the change and serve to find
            // the row. They are no columns of the table, so they are kept out of the new values.
            for (const db::BoundParam& p : c.params())
                if (!p.name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
                    valores.insert(p.name.toUpper(), p.value);
            return Answer::affected(
                c.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"))
                    .update(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"),
                        c.value(QStringLiteral("OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA")), valores));
        });
        server.addHandler(QStringLiteral("^DELETE FROM NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA"), [](Call& c) {
            return Answer::affected(c.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"))
                                        .remove(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"),
                                            c.value(QStringLiteral("OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA"))));
        });
        // Clears the rows of the whole item in one block, where the plain DELETE takes a single
        // row by its key. The answer is 1 even when no row was there, so the result does not tell
        // how many were removed.
        server.addHandler(
            QStringLiteral("^BEGIN DELETE FROM NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA"), [doItem](Call& c) {
                c.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"))
                    .remove(doItem(c, "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"));
                return Answer::affected(1);
            });
        // The value is handed out before it is raised, so the first key is the starting value 900
        // and the next 901.
        server.addHandler(QStringLiteral("SQ_OBJETO_CUSTO_ITEM_ENTRADA\\.NEXTVAL"), [this](Call&) {
            return Answer::result(
                { { QStringLiteral("SEQUENCIAL"), FieldType::Float } }, { { proximaChave++ } });
        });
        // Returns just the two keys of the expenses tied to a distribution row, enough to release
        // them one by one.
        server.addHandler(
            QStringLiteral("FROM norva_fis\\.cte_viagem_despesa D WHERE D\\.ID_OBJETO_CUSTO_ITEM_ENTRADA"),
            [](Call& c) {
                return c.table(QStringLiteral("CTE_VIAGEM_DESPESA"))
                    .select(QStringLiteral("id_objeto_custo_item_entrada"),
                        c.value(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA")),
                        { QStringLiteral("id_cte_viagem"), QStringLiteral("id_cte_viagem_despesa") });
            });
        // Releases one expense by clearing its link; the expense row itself stays. The answer is 1
        // whether or not the key was found.
        server.addHandler(QStringLiteral("^BEGIN UPDATE norva_fis\\.cte_viagem_despesa"), [](Call& c) {
            c.table(QStringLiteral("CTE_VIAGEM_DESPESA"))
                .update(QStringLiteral("id_cte_viagem_despesa"),
                    c.value(QStringLiteral("id_cte_viagem_despesa")),
                    { { QStringLiteral("id_objeto_custo_item_entrada"), QVariant() } });
            return Answer::affected(1);
        });
        server.addHandler(QStringLiteral("^SELECT \\* FROM \\( SELECT D\\.id_cte_viagem"), [](Call& c) {
            Table& t = c.table(QStringLiteral("CTE_VIAGEM_DESPESA"));
            // An expense is offered while it is tied to no distribution row and belongs to the
            // supplier asked for. Once the UPDATE below has tied it, the next run of this list
            // leaves it out.
            return t.select(t.find([&](const Row& r) {
                return r[t.column(QStringLiteral("id_objeto_custo_item_entrada"))].isNull()
                    && Table::sameValue(r[t.column(QStringLiteral("codigo_fornecedor"))],
                        c.value(QStringLiteral("codigo_fornecedor")));
            }),
                { QStringLiteral("id_cte_viagem"), QStringLiteral("id_cte_viagem_despesa"),
                    QStringLiteral("id_objeto_custo_item_entrada"), QStringLiteral("quantidade"),
                    QStringLiteral("despesa_valor"), QStringLiteral("id_bem"),
                    QStringLiteral("descricao_bem"), QStringLiteral("codigo_conta_contabil"),
                    QStringLiteral("conta_contabil"), QStringLiteral("descricao_conta"),
                    QStringLiteral("codigo_objeto_custo"), QStringLiteral("descricao_obj_custo"),
                    QStringLiteral("selecionado") });
        });
        // Ties the expense to the row whose key is bound, finding it by its old key. Binding a
        // null here would release it instead. Unlike the block that releases, it reports the
        // table's own count.
        server.addHandler(
            QStringLiteral("^UPDATE norva_fis\\.cte_viagem_despesa SET id_objeto"), [](Call& c) {
                return Answer::affected(
                    c.table(QStringLiteral("CTE_VIAGEM_DESPESA"))
                        .update(QStringLiteral("id_cte_viagem_despesa"),
                            c.value(QStringLiteral("OLD_id_cte_viagem_despesa")),
                            { { QStringLiteral("id_objeto_custo_item_entrada"),
                                c.value(QStringLiteral("id_objeto_custo_item_entrada")) } }));
            });
        // No service order is ever found for the purchase order, but the column is declared so
        // that the empty result still has its shape.
        server.addResult(QStringLiteral("NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE OCE"),
            { { QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), FieldType::Float } }, {});
        // The parameters are not looked at: the switch holds for whatever material is asked about
        // until the test changes it.
        server.addHandler(QStringLiteral("COUNT\\(1\\) COMBUSTIVEL"), [this](Call&) {
            return Answer::result(
                { { QStringLiteral("COMBUSTIVEL"), FieldType::Float } }, { { combustivel } });
        });
    }
};

} // namespace itens_teste
