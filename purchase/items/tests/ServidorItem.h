/*
 * Answers the SQL that the item form sends by matching the statement text against regular
 * expressions and building rows from public fields and in-memory tables. A test sets fields such
 * as materiais, estoques or configuracao, lets the form run, and reads what was sent back through
 * enviados. Most rules look at the fields when the statement arrives, so a change made after
 * construction still counts. The invoice header is a dataset held in memory, while the items come
 * through a real query on the scripted server, with edits held as cached updates. The same object
 * serves as the form's context, so a flag like ordemCompra can drive both an override and a query.
 */
#pragma once

// A scripted module database with the materials, stock rooms and units the item form reads, an
// invoice header and its item dataset with cached updates, and a ContextoItemNota over them: what
// the invoice detail form hands to the item form.

#include <map>
#include <memory>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/DbControls.h"
#include "purchase/items/ContextoItemNota.h"
#include "purchase/items/tests/ImpressaoDecimal.h"
#include "purchase/items/tests/ServidorDistribuicao.h"
#include "purchase/items/tests/ServidorImpostos.h"
#include "purchase/items/tests/ServidorTributacao.h"

namespace itens_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// The code is not stored here: it is the key of the entry in materiais. The defaults describe a
// material the queries find; a code absent from the map yields no row, or a count of 0.
struct Material {
    QString nome;
    QString situacao = QStringLiteral("D");
    QString tipo = QStringLiteral("M");
    double almoxarifado = 0; // the material's own stock room; 0 for none
    double aplicacaoDireta = 0;
    QString lote = QStringLiteral("N");
};

// An invoice of a purchase's chain: the one it complements is told by number and series.
struct NotaCadeia {
    // Key by which the chain queries look an invoice up. The value 1 stands for the edited invoice
    // and replaces the entry that todasNotas would build from the header.
    double sequencial;
    double nota;
    QString serie;
    double fornecedor;
    // A link needs both the number and the series to agree with the other invoice. The defaults, 0
    // and an empty series, therefore link to nothing as long as no invoice is numbered 0 with an
    // empty series.
    double notaComplemento = 0;
    QString serieComplemento;
    double empresa = 3;
};

// One material in one stock room. A room that holds several materials takes several rows, and the
// room's name and company are repeated in each.
struct LinhaEstoque {
    double almoxarifado;
    double material;
    QVariant empresa; // of the stock room; null for none
    QString nome;
    // The search for the lowest room accepts only 1 here, while the lookup of a given room returns
    // the row whatever its value and passes the value on.
    double ativo = 1;
};

// Text columns of the item tables, created with width 255. A column exists in those tables only if
// one of the lists joined by colunasItem names it.
inline QStringList colunasItemTexto()
{
    return { "NOME_MATERIAL", "NOME_ALMOXARIFADO", "UTILIZACAO", "DETALHES", "UNIDADE_ENTRADA",
        "DESC_UNIDADE_ENTRADA", "CODIGO_UNIDADE_MEDIDA", "UTILIZA_LOTE_VALIDADE", "TIPO_MATERIAL", "NCM",
        "CODIGO_NCM", "CODIGO_PRODUTO_ANP", "CODIGO_MATERIAL_FORNECEDOR", "NOTA_REMESSA",
        "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS" };
}

// Numeric columns of the item tables. Flags and codes are Float as well, so the rules compare them
// as doubles.
inline QStringList colunasItemNumero()
{
    return { "SEQUENCIAL_ITEM_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO",
        "APLICACAO_DIRETA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "QUANTIDADE_CAIXA",
        "VALOR_UNITARIO_ITEM", "VALOR_DESCONTO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_MERCADORIA",
        "VALOR_IPI", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "DESCONTO_NOTA", "VALOR_UNITARIO", "CREDITA_ICMS",
        "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS", "CREDITA_ICMS_ST", "CREDITA_DIFERENCIAL_ALIQUOTA",
        "TRIBUTACAO_ALTERADA_MANUAL", "LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_IPI_NFE1",
        "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_ISS1", "CODIGO_EMPRESA",
        "ID_CLASSIFICACAO_FISCAL", "DESTACA_IPI_BASE_CALCULO_ICMS", "POSSUI_COMPOSICAO",
        "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESCONTO", "PREV_POSSUI_CONTRIBUICAO", "CODIGO_TIPO_IMPOSTO",
        "CODIGO_TIPO_SERVICO", "ALIQUOTA_ICMS_INTERNO", "ALIQUOTA_ICMS_ST", "BASE_CALCULO_ISS",
        // The values and the cost.
        "TOTAL_PRODUTOS_NOTA", "DESCONTOS_NOTA", "DESPESAS_ACESSORIAS_NOTA", "FRETE_NOTA", "VALOR_TOTAL",
        "VALOR_ICMS_ST", "VALOR_ICMS_ST_RETIDO", "ICMS", "REDUCAO_ICMS", "IPI", "VALOR_PIS_NFE",
        "VALOR_COFINS_NFE", "VALOR_DIFERENCIAL_ALIQUOTA", "BASE_CALCULO_ICMS", "LIBERA_VALOR_DESONERACAO1",
        "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "NAO_CONSIDERA_DESCONTO" };
}

// Joins the item's own columns with those of the taxation and tax helpers, in a fixed order.
// Nothing removes repeats, so a name put in two lists would be added as two columns.
inline std::vector<db::Column> colunasItem()
{
    std::vector<db::Column> c;
    for (const QString& n : colunasItemNumero())
        c.push_back({ n, FieldType::Float });
    for (const QString& n : colunasItemTexto())
        c.push_back({ n, FieldType::String, 255 });
    for (const QString& n : colunasTributacaoNumero())
        c.push_back({ n, FieldType::Float });
    for (const QString& n : colunasTributacaoTexto())
        c.push_back({ n, FieldType::String, 255 });
    for (const QString& n : colunasImpostosNumero())
        c.push_back({ n, FieldType::Float });
    for (const QString& n : colunasImpostosTexto())
        c.push_back({ n, FieldType::String, 255 });
    return c;
}

// The installed rules capture this object's address, so it has to stay where it was built for as
// long as the server may answer; copying or moving it would leave them reading the first object.
class ServidorItem : public ContextoItemNota {
public:
    // The order matters: the connection is attached, then the tables and rules are set up, and
    // montaItens comes last because it opens Q_Item_Entrada, which at once needs the attached
    // database, the ITEM_ENTRADA table and the rule that reads it.
    ServidorItem()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        server.addTable({ QStringLiteral("ITEM_ENTRADA"), colunasItem(), {} });
        // Stored items of the other invoices of a purchase.
        server.addTable({ QStringLiteral("ITEM_OUTRA_NOTA"), colunasItem(), {} });
        instalaRegras();
        impostos.instala(server);
        tributacao.instala(server);
        montaCabecalho();
        montaItens();
    }

    // The invoice header and the flags of the detail form.
    int paisEmpresa = 55;
    int estoque = 1;
    int informarQtdeAux = 0;
    int notaRemessa = 0;
    int solicitaBoletim = 0;
    bool ordemCompra = false;
    bool boletim = false;
    bool rateioConfere = true;
    // The entry category.
    double objetoCustoItem = 0;
    double controlePatrimonial = 0;
    QString operacaoPatrimonial;
    double importacao = 0;
    // Further numeric columns of the category, by name.
    std::map<QString, double> categoriaExtra;
    // Further text columns of the category, by name.
    std::map<QString, QString> categoriaTexto;
    // Materials, stock rows, conversion factors, asset locations (cost object, quantity) and assets.
    std::map<double, Material> materiais;
    // A linear list searched in full by the stock room queries, so rows may come in any order.
    std::vector<LinhaEstoque> estoques;
    std::map<QString, double> fatores { { QStringLiteral("UN"), 1 }, { QStringLiteral("CX"), 12 } };
    // The queries on these and on bens ignore their parameters: whichever item is asked about gets
    // the same list.
    std::vector<std::pair<QString, double>> locais;
    std::vector<double> bens;
    // Answers the lot total query by itself. It is not summed from a LOTE_VALIDADE table, so a
    // test that has such a table sets both.
    double totalLote = 0;
    // The category's cost credits, and the invoices of the purchase besides the edited one (1).
    double creditaICMS = 0;
    double creditaIPI = 0;
    // Order counts when several invoices match: the chain queries return the first match, and the
    // header's entry, when added, comes last.
    std::vector<NotaCadeia> notas;
    // System configuration columns other than 0, by upper-case name.
    std::map<QString, double> configuracao;
    // The start of the automatic entry taxes (null: off) and the category's return flag.
    QVariant inicioImpostoEntradaAuto;
    double devolucao = 0;
    TributacaoTeste tributacao;
    ImpostosTeste impostos;
    // System configuration columns of text, by upper-case name.
    std::map<QString, QString> configuracaoTexto;
    // The items' distribution rows and the trip expenses.
    RegrasDistribuicao distribuicao;

    // Members are built from top to bottom and destroyed in reverse. The server comes after the
    // fields its rules read, so it goes before they do, and ahead of connection, whose constructor
    // takes it.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    db::MemoryDataset Q_Nota_Entrada;
    // Carries the same database name as the member above, which is how the query finds the
    // scripted connection.
    db::Query Q_Item_Entrada { QString::fromLatin1(kDataBase) };
    db::UpdateSQL UPD_Item_Entrada;
    db::DataSource DS_Item_Entrada { &Q_Item_Entrada };
    // The invoice's discount edit of the detail form.
    db::DataSource DS_Nota_Entrada { &Q_Nota_Entrada };
    // Null until mostraDescontoNota is called, and DescontoNota then returns null too. Being
    // declared last, the edit is destroyed before the data source it points to.
    std::unique_ptr<ui::DBEdit> DBEdit8;

    // Changes one field of the single header row and posts it. The field must be one that
    // montaCabecalho adds. Since todasNotas reads the header at each query, a new number, series
    // or supplier also reaches the chain of invoices.
    void cabecalho(const char* campo, const QVariant& valor)
    {
        Q_Nota_Entrada.Edit();
        Q_Nota_Entrada.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
        Q_Nota_Entrada.Post();
    }

    // Stores the row first and then reopens the query, because an open dataset does not show rows
    // added to the table behind it. The values should include SEQUENCIAL_NOTA_ENTRADA: reading the
    // items does not filter by it, but the sum of discounts does.
    void adicionaItem(const QVariantMap& valores)
    {
        server.table(QStringLiteral("ITEM_ENTRADA")).insert(valores);
        Q_Item_Entrada.Close();
        Q_Item_Entrada.Open();
    }

    std::vector<db::scripted::LogEntry> enviados(const QString& padrao) const
    {
        // Returns the logged statements that fit the pattern. This is where a test sees inserts
        // and updates of items, as their rule only reports a row count.
        return server.statements(padrao);
    }

    db::Dataset& Cabecalho() override { return Q_Nota_Entrada; }
    int CodigoPaisEmpresa() const override { return paisEmpresa; }
    int Estoque() const override { return estoque; }
    int InformarQtdeAuxMovEstoque() const override { return informarQtdeAux; }
    int RealizaApontamentoRetornoNotaRemessa() const override { return notaRemessa; }
    int SolicitaBoletimOcorrencia() const override { return solicitaBoletim; }
    bool PossuiOrdemCompraEntregue() override { return ordemCompra; }
    bool PossuiBoletimOcorrencia() override { return boletim; }
    // Fixed, with no field behind it; a test that needs true has to override it in a subclass.
    bool PossuiItemBoletimEmbarqueSolto() override { return false; }
    bool VerificaRateioItem() override { return rateioConfere; }
    ui::DBEdit* DescontoNota() override { return DBEdit8.get(); }

    // The discount edit of the invoice shown, over its DESCONTOS.
    void mostraDescontoNota()
    {
        // The edit has no parent and belongs to the unique_ptr. A second call replaces it, after
        // which a pointer obtained earlier from DescontoNota is no longer valid.
        DBEdit8 = std::make_unique<ui::DBEdit>(nullptr, QStringLiteral("DBEdit8"));
        DBEdit8->SetDataSource(&DS_Nota_Entrada);
        DBEdit8->SetDataField(QStringLiteral("DESCONTOS"));
    }

private:
    const Material* material(const QVariant& codigo) const
    {
        // A null code converts to 0, so it finds nothing unless a material is stored under 0. The
        // pointer returned stays valid until that map entry is erased.
        const auto it = materiais.find(codigo.toDouble());
        return it == materiais.end() ? nullptr : &it->second;
    }

    // The fields have to be declared before CreateDataSet, and the dataset must exist before the
    // row is appended. Fields without a value in the list, DESCONTOS among them, start out null.
    void montaCabecalho()
    {
        for (const char* n : { "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_ENTRADA",
                 "CODIGO_FORNECEDOR", "NOTA_ENTRADA", "IMPORTADA", "TRANSFERENCIA", "CODIGO_PAIS",
                 "CODIGO_CLIENTE", "TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "FRETE", "EH_FRETE",
                 "NATUREZA_ESTABELECIMENTO", "ENQUADRAMENTO", "ORGAO_PUBLICO" })
            Q_Nota_Entrada.AddField(QString::fromLatin1(n), FieldType::Float);
        for (const char* n :
            { "SERIE", "SITUACAO", "ORIGEM", "UF_EMPRESA", "UF_CLIENTE_FORNECEDOR", "SUFRAMA" })
            Q_Nota_Entrada.AddField(QString::fromLatin1(n), FieldType::String, 10);
        Q_Nota_Entrada.AddField(QStringLiteral("DATA_ENTRADA"), FieldType::DateTime);
        Q_Nota_Entrada.AddField(QStringLiteral("DATA_VALIDADE_SUFRAMA"), FieldType::DateTime);
        Q_Nota_Entrada.CreateDataSet();
        Q_Nota_Entrada.Append();
        // These values agree with defaults elsewhere: invoice 1 is the one the item query and
        // AfterInsert use, and company 3 is the default company of NotaCadeia.
        const std::pair<const char*, QVariant> valores[] = { { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_EMPRESA", 3.0 }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
            { "CODIGO_FORNECEDOR", 501.0 }, { "NOTA_ENTRADA", 1501.0 }, { "IMPORTADA", 0.0 },
            { "TRANSFERENCIA", 0.0 }, { "CODIGO_PAIS", 55.0 }, { "SERIE", QStringLiteral("1") },
            { "SITUACAO", QStringLiteral("A") }, { "ORIGEM", QStringLiteral("M") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) } };
        for (const auto& [n, v] : valores)
            Q_Nota_Entrada.FieldByName(QString::fromLatin1(n))->SetValue(v);
        Q_Nota_Entrada.Post();
    }

    void montaItens()
    {
        Q_Item_Entrada.SQL().Assign({ QStringLiteral("SELECT I.* FROM NORVA_MAT.ITEM_ENTRADA I"),
            QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
        // The parameter is bound before Open sends the statement. The rule that answers it returns
        // all rows of ITEM_ENTRADA, which is why items of other invoices live in ITEM_OUTRA_NOTA.
        Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(1);
        UPD_Item_Entrada.InsertSQL().Assign(
            { QStringLiteral("INSERT INTO NORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL)"),
                QStringLiteral(" VALUES (:SEQUENCIAL_ITEM_ENTRADA, :CODIGO_MATERIAL)") });
        // The OLD_ prefix takes the key as it was before the edit, so the row is still found if
        // the key itself was changed.
        UPD_Item_Entrada.ModifySQL().Assign(
            { QStringLiteral("UPDATE NORVA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = :CODIGO_MATERIAL"),
                QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA") });
        Q_Item_Entrada.SetUpdateObject(&UPD_Item_Entrada);
        // With cached updates, posting an item sends nothing; the insert or update statement goes
        // out when the updates are applied.
        Q_Item_Entrada.SetCachedUpdates(true);
        // The detail form's defaults of a new item.
        Q_Item_Entrada.AfterInsert = [](db::Dataset& d) {
            // Every new item gets the key 12. A stored item should use another key, otherwise the
            // discount sum would leave it out along with the new one.
            d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(12);
            d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(1);
        };
        Q_Item_Entrada.Open();
    }

    void instalaRegras();
    void instalaRegrasValores();
    std::vector<NotaCadeia> todasNotas() const;
};

// The edited invoice is the header's unless the chain gives it a complement of its own.
inline std::vector<NotaCadeia> ServidorItem::todasNotas() const
{
    // Works on a copy, so the header's entry never enters notas and is built afresh from the
    // current header on each call.
    std::vector<NotaCadeia> todas = notas;
    bool editada = false;
    for (const NotaCadeia& n : notas)
        editada = editada || n.sequencial == 1;
    // The added entry carries no link of its own, yet others can point to it: with the initial
    // header it is number 1501, series 1, supplier 501.
    if (!editada)
        todas.push_back({ 1, Q_Nota_Entrada.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsFloat(),
            Q_Nota_Entrada.FieldByName(QStringLiteral("SERIE"))->AsString(),
            Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat(), 0, QString() });
    return todas;
}

// The credits of the category, the chain of complementary invoices with their stored items, and the
// sum of the stored item discounts.
inline void ServidorItem::instalaRegrasValores()
{
    // Helpers like this one are captured by copy in the rules, because the rules outlive this
    // function and its locals.
    auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
    // Reads the two fields when the query arrives, whatever category is asked for.
    server.addHandler(QStringLiteral("NVL\\(CREDITA_ICMS, 0\\) CREDITA_ICMS"), [this, numero](Call&) {
        return Answer::result(
            { numero("CREDITA_ICMS"), numero("CREDITA_IPI") }, { { creditaICMS, creditaIPI } });
    });
    server.addHandler(QStringLiteral("^SELECT DEVOLUCAO FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"),
        [this, numero](Call&) { return Answer::result({ numero("DEVOLUCAO") }, { { devolucao } }); });
    // The invoice that complements the given one, or the one it complements, of the counterparty.
    auto cadeia = [this, numero](Call& c, bool complementar) {
        // The outer loop finds the invoice asked for and the inner one looks for its partner. For
        // example, let invoice 2 complement number 1501, series 1, both from supplier 501. Asked
        // about 1 with complementar true, the answer is invoice 2; asked about 2 with false, it is
        // invoice 1. An unknown invoice gives no rows.
        const std::vector<NotaCadeia> todas = todasNotas();
        const double sequencial = c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble();
        std::vector<Row> linhas;
        for (const NotaCadeia& dada : todas) {
            if (dada.sequencial != sequencial)
                continue;
            for (const NotaCadeia& n : todas) {
                // Only the roles swap between the two directions: n is always the candidate
                // returned, and it is either the complement or the origin.
                const NotaCadeia& complemento = complementar ? n : dada;
                const NotaCadeia& origem = complementar ? dada : n;
                // The empty check keeps the first match only, so the answer has at most one row.
                // The supplier is checked on the candidate, and the row's DEVOLUCAO is a constant
                // 0, unrelated to the devolucao field.
                if (linhas.empty() && complemento.notaComplemento == origem.nota
                    && complemento.serieComplemento == origem.serie
                    && n.fornecedor == c.value(QStringLiteral("CLI_FOR")).toDouble())
                    linhas.push_back({ n.sequencial, n.empresa, n.fornecedor, 0.0 });
            }
        }
        return Answer::result({ numero("SEQUENCIAL_NOTA_ENTRADA"), numero("CODIGO_EMPRESA"),
                                  numero("COD_CLI_FOR"), numero("DEVOLUCAO") },
            linhas);
    };
    // The two directions differ in the statement only by the order of the aliases NE and NE2. The
    // comma right after NE in this pattern keeps it from matching the other statement.
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA NE, NORVA_MAT\\.NOTA_ENTRADA NE2"),
        [cadeia](Call& c) { return cadeia(c, true); });
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA NE2, NORVA_MAT\\.NOTA_ENTRADA NE"),
        [cadeia](Call& c) { return cadeia(c, false); });
    // Other invoices' items are read from ITEM_OUTRA_NOTA, so a test can store them without their
    // showing up in the edited invoice's dataset. Both the invoice and the material must match.
    server.addHandler(
        QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA I, NORVA_MAT\\.NOTA_ENTRADA N"), [](Call& c) {
            db::scripted::Table& t = c.table(QStringLiteral("ITEM_OUTRA_NOTA"));
            const QVariant nota = c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
            const QVariant material = c.value(QStringLiteral("CODIGO_MATERIAL"));
            return t.select(t.find([&](const Row& r) {
                return db::scripted::Table::sameValue(
                           r[t.column(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))], nota)
                    && db::scripted::Table::sameValue(
                        r[t.column(QStringLiteral("CODIGO_MATERIAL"))], material);
            }));
        });
    // Adds up the stored discounts of the invoice except that of the item given. With items 5 and
    // 6 discounted by 10 and 2.5, asking for item 5 gives 2.5. Edits still in the dataset's cache
    // do not count, and with no other item the sum is 0.
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA IE"), [numero](Call& c) {
        db::scripted::Table& t = c.table(QStringLiteral("ITEM_ENTRADA"));
        double soma = 0;
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble()
                    == c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble()
                && t.value(i, QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble()
                    != c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble())
                soma += t.value(i, QStringLiteral("VALOR_DESCONTO_ITEM")).toDouble();
        return Answer::result({ numero("DESCONTO") }, { { soma } });
    });
}

inline void ServidorItem::instalaRegras()
{
    auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
    auto texto = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::String, 60 }; };
    server.addResult(QStringLiteral("get_NO_INSERT"),
        { numero("NO_INSERT"), numero("NO_UPDATE"), numero("NO_DELETE") }, { { 0.0, 0.0, 0.0 } });
    // One rule serves all single-column reads of the configuration, taking the column from the
    // regular expression's capture. The name is put in upper case before the lookup, so map keys
    // must be upper case too.
    server.addHandler(QStringLiteral("^SELECT (\\w+) FROM NORVA\\.CONFIG_NORVA"), [this, numero](Call& c) {
        const QString coluna = c.match().captured(1).toUpper();
        if (coluna == QLatin1String("INICIO_IMPOSTO_ENTRADA_AUTO"))
            return Answer::result({ { coluna, FieldType::DateTime } }, { { inicioImpostoEntradaAuto } });
        // Text is tried before numbers, so a name present in both maps is answered as text.
        if (const auto it = configuracaoTexto.find(coluna); it != configuracaoTexto.end())
            return Answer::result({ { coluna, FieldType::String, 30 } }, { { it->second } });
        const QByteArray nome = coluna.toLatin1();
        // A column that no test has set reads as 0; operator[] adds it to the map with that value.
        return Answer::result({ numero(nome.constData()) }, { { configuracao[coluna] } });
    });
    // The WHERE straight after the alias sets this apart from the chain's item query, where a
    // comma follows I, and from the discount sum, whose alias is IE.
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA I WHERE"),
        [](Call& c) { return c.table(QStringLiteral("ITEM_ENTRADA")).selectAll(); });
    // Reports one affected row, as applying a cached update expects, but does not write to the
    // ITEM_ENTRADA table. Reopening the query after a save shows the rows as they were stored
    // before.
    server.addAffected(QStringLiteral("^(INSERT INTO|UPDATE) NORVA_MAT\\.ITEM_ENTRADA"), 1);
    server.addHandler(QStringLiteral("^SELECT ROUND\\(:valor"), [numero](Call& c) {
        // Oracle's ROUND: halves away from zero.
        const std::optional<text::Decimal> v = text::Decimal::fromVariant(c.value(QStringLiteral("valor")));
        // The number of decimals comes from the statement: 0.125 with 2 places gives 0.13. A value
        // that cannot be read as a decimal, such as null, is returned unchanged.
        const int casas = c.value(QStringLiteral("casas_decimais")).toInt();
        return Answer::result({ numero("VALOR") },
            { { v ? v->roundDatabase(casas).toVariant() : c.value(QStringLiteral("valor")) } });
    });
    server.addHandler(
        QStringLiteral("FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA C"), [this, numero, texto](Call&) {
            // Built anew on each call, so the extra columns below do not pile up from one query to
            // the next.
            Answer categoria = Answer::result(
                { numero("OBJETO_CUSTO_ITEM_NOTA_ENTRADA"), numero("CONTROLE_PATRIMONIAL"),
                    texto("OPERACAO_CONTROLE_PATRIMONIAL"), numero("IMPORTACAO"),
                    numero("UTILIZA_QUANTIDADE_CAIXA"), numero("SOLICITAR_BOLETIM_OCORRENCIA") },
                { { objetoCustoItem, controlePatrimonial, operacaoPatrimonial, importacao, 0.0, 0.0 } });
            // The column and its value are appended together, which keeps the single row as long
            // as the column list. An extra name should differ from the six fixed ones, or the
            // answer would hold that column twice.
            for (const auto& [coluna, valor] : categoriaExtra) {
                categoria.columns.push_back({ coluna, FieldType::Float });
                categoria.rows.front().push_back(valor);
            }
            for (const auto& [coluna, valor] : categoriaTexto) {
                categoria.columns.push_back({ coluna, FieldType::String, 10 });
                categoria.rows.front().push_back(valor);
            }
            return categoria;
        });
    distribuicao.instala(server);
    server.addResult(QStringLiteral("FROM NORVA_MAT\\.UNIDADE_MEDIDA U WHERE EXISTS"),
        { texto("CODIGO_UNIDADE_MEDIDA"), texto("DESCRICAO") },
        { { QStringLiteral("CX"), QStringLiteral("CAIXA") },
            { QStringLiteral("UN"), QStringLiteral("UNIDADE") } });
    server.addHandler(
        QStringLiteral("COUNT\\(\\*\\) QUANTIDADE FROM NORVA_MAT\\.MATERIAL M"), [this, numero](Call& c) {
            return Answer::result({ numero("QUANTIDADE") },
                { { material(c.value(QStringLiteral("CODIGO_MATERIAL"))) ? 1.0 : 0.0 } });
        });
    server.addHandler(QStringLiteral("^SELECT M\\.SITUACAO FROM"), [this, texto](Call& c) {
        const Material* m = material(c.value(QStringLiteral("CODIGO_MATERIAL")));
        // An unknown material gives an empty result rather than a null SITUACAO, so the caller can
        // tell the two cases apart.
        return Answer::result(
            { texto("SITUACAO") }, m ? std::vector<Row> { { m->situacao } } : std::vector<Row> {});
    });
    server.addHandler(
        QStringLiteral("^SELECT M\\.NOME, M\\.CODIGO_UNIDADE_MEDIDA"), [this, numero, texto](Call& c) {
            const Material* m = material(c.value(QStringLiteral("CODIGO_MATERIAL")));
            // Only the name comes from the Material; units, classification and composition are the
            // same for every material found.
            return Answer::result(
                { texto("NOME"), texto("CODIGO_UNIDADE_MEDIDA"), texto("DESC_UNIDADE_ENTRADA"),
                    numero("DESTACA_IPI_BASE_CALCULO_ICMS"), numero("ID_CLASSIFICACAO_FISCAL"),
                    texto("CODIGO_NCM"), texto("NCM"), texto("CODIGO_PRODUTO_ANP"), numero("COMPOSICOES"),
                    numero("INDICE_MISTURA") },
                m ? std::vector<Row> { { m->nome, QStringLiteral("UN"), QStringLiteral("UNIDADE"), 0.0, 40.0,
                    QStringLiteral("0201.30.00"), QStringLiteral("02013000"), QVariant(), 0.0, QVariant() } }
                  : std::vector<Row> {});
        });
    server.addResult(QStringLiteral("F_UNIDADE_COMPRA"), { texto("UNIDADE") }, { { QStringLiteral("UN") } });
    server.addHandler(
        QStringLiteral("^SELECT M\\.CODIGO_ALMOXARIFADO, \\(SELECT COUNT"), [this, numero](Call& c) {
            const Material* m = material(c.value(QStringLiteral("CODIGO_MATERIAL")));
            // Columns without rows: the material does not exist. This differs from a material
            // without a stock room, which gives one row with a null room.
            if (!m)
                return Answer::result({ numero("CODIGO_ALMOXARIFADO"), numero("DA_EMPRESA") });
            double daEmpresa = 0;
            // Looks only at the room and its company, not at the material or ATIVO. A material
            // whose room is 7 and a stock row of room 7 for company 3 give 7 and 1 when company 3
            // asks, and 7 and 0 for company 4.
            for (const LinhaEstoque& e : estoques)
                if (e.almoxarifado == m->almoxarifado
                    && e.empresa == c.value(QStringLiteral("CODIGO_EMPRESA")))
                    daEmpresa = 1;
            return Answer::result({ numero("CODIGO_ALMOXARIFADO"), numero("DA_EMPRESA") },
                { { m->almoxarifado == 0 ? QVariant() : QVariant(m->almoxarifado), daEmpresa } });
        });
    server.addHandler(QStringLiteral("MIN\\(E\\.CODIGO_ALMOXARIFADO\\)"), [this, numero](Call& c) {
        // Stays null until a row fits, and the answer always has one row, as SQL's MIN does over
        // an empty set. Take active rooms 9 without a company and 7 of company 3, and an inactive
        // 5 of company 3: company 3 gets 7, and company 4 gets 9.
        QVariant menor;
        for (const LinhaEstoque& e : estoques)
            if (e.material == c.value(QStringLiteral("CODIGO_MATERIAL")).toDouble() && e.ativo == 1
                && (e.empresa.isNull() || e.empresa == c.value(QStringLiteral("CODIGO_EMPRESA")))
                && (menor.isNull() || e.almoxarifado < menor.toDouble()))
                menor = e.almoxarifado;
        return Answer::result({ numero("CODIGO_ALMOXARIFADO") }, { { menor } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.V_ALMOXARIFADO A, NORVA_MAT\\.ESTOQUE E"),
        [this, numero, texto](Call& c) {
            std::vector<Row> linhas;
            // Stricter on the company than the search for the lowest room, as a room without one
            // does not serve them all, but inactive rows are returned with their ATIVO for the
            // caller to judge.
            for (const LinhaEstoque& e : estoques)
                if (e.almoxarifado == c.value(QStringLiteral("CODIGO_ALMOXARIFADO")).toDouble()
                    && e.material == c.value(QStringLiteral("CODIGO_MATERIAL")).toDouble()
                    && e.empresa == c.value(QStringLiteral("CODIGO_EMPRESA")))
                    linhas.push_back({ e.nome, e.almoxarifado, e.ativo });
            return Answer::result({ texto("NOME"), numero("CODIGO_ALMOXARIFADO"), numero("ATIVO") }, linhas);
        });
    // The column is present but there is no row, so the caller takes its path for nothing found.
    server.addResult(
        QStringLiteral("DESCONTO_AUTOMATICO_CUSTO"), { numero("DESCONTO_AUTOMATICO_CUSTO") }, {});
    server.addHandler(QStringLiteral("M\\.UTILIZA_LOTE_VALIDADE, M\\.TIPO_MATERIAL"), [this, texto](Call& c) {
        const Material* m = material(c.value(QStringLiteral("CODIGO_MATERIAL")));
        return Answer::result({ texto("UTILIZA_LOTE_VALIDADE"), texto("TIPO_MATERIAL") },
            m ? std::vector<Row> { { m->lote, m->tipo } } : std::vector<Row> {});
    });
    server.addHandler(QStringLiteral("NVL\\(M\\.APLICACAO_DIRETA, 0\\)"), [this, numero, texto](Call& c) {
        const Material* m = material(c.value(QStringLiteral("CODIGO_MATERIAL")));
        return Answer::result({ numero("APLICACAO_DIRETA"), texto("TIPO_MATERIAL") },
            m ? std::vector<Row> { { m->aplicacaoDireta, m->tipo } } : std::vector<Row> {});
    });
    server.addHandler(QStringLiteral("NORVA_MAT\\.V_ORDEM_COMPRA_ENTREGUE O"), [this, numero](Call&) {
        // Uses the same field as PossuiOrdemCompraEntregue, so the query and the context cannot
        // disagree.
        return Answer::result({ numero("QUANTIDADE") }, { { ordemCompra ? 1.0 : 0.0 } });
    });
    server.addHandler(QStringLiteral("F_FATOR_CONVERSAO_COMPRA"), [this, numero](Call& c) {
        // A unit missing from fatores gives one row with a null factor, not an empty result. By
        // default CX gives 12 and UN gives 1.
        const auto it = fatores.find(c.value(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).toString());
        return Answer::result(
            { numero("FATOR") }, { { it == fatores.end() ? QVariant() : QVariant(it->second) } });
    });
    server.addHandler(
        QStringLiteral("SUM\\(L\\.QUANTIDADE\\), 0\\) QUANTIDADE FROM NORVA_FIS\\.LOCALIZACAO_BEM"),
        [this, numero](Call&) {
            // Totals the same list that the next rule returns row by row, so the sum and the
            // detail agree; an empty list gives 0.
            double soma = 0;
            for (const auto& l : locais)
                soma += l.second;
            return Answer::result({ numero("QUANTIDADE") }, { { soma } });
        });
    server.addHandler(
        QStringLiteral("^SELECT L\\.CODIGO_OBJETO_CUSTO, L\\.QUANTIDADE"), [this, numero, texto](Call&) {
            std::vector<Row> linhas;
            for (const auto& [objeto, quantidade] : locais)
                linhas.push_back({ objeto, quantidade });
            return Answer::result({ texto("CODIGO_OBJETO_CUSTO"), numero("QUANTIDADE") }, linhas);
        });
    server.addHandler(QStringLiteral("^SELECT B\\.ID_BEM FROM NORVA_FIS\\.BEM"), [this, numero](Call&) {
        std::vector<Row> linhas;
        for (double b : bens)
            linhas.push_back({ b });
        return Answer::result({ numero("ID_BEM") }, linhas);
    });
    // Reports one asset changed without altering bens or locais, so later reads return the same
    // lists.
    server.addAffected(QStringLiteral("^UPDATE NORVA_FIS\\.BEM SET CODIGO_OBJETO_CUSTO"), 1);
    // The close deletes the item's lots of quantity 0 from the lots table, where a test has one.
    server.addHandler(
        QStringLiteral("^DELETE /\\*PRG #1757\\*/ FROM NORVA_MAT\\.LOTE_VALIDADE"), [](Call& c) {
            // The constructor does not create this table, so its absence is checked before it is
            // fetched; the delete then simply reports 0 rows.
            if (!c.server().hasTable(QStringLiteral("LOTE_VALIDADE")))
                return Answer::affected(0);
            db::scripted::Table& t = c.table(QStringLiteral("LOTE_VALIDADE"));
            const QVariant item = c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
            // Removes the rows found and reports how many there were. Both conditions must hold,
            // so lots of other items and lots of this item with a quantity are kept.
            return Answer::affected(t.remove(t.find([&t, &item](const db::scripted::Row& r) {
                return r[std::size_t(t.column(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")))].toDouble()
                    == item.toDouble()
                    && r[std::size_t(t.column(QStringLiteral("QUANTIDADE")))].toDouble() == 0;
            })));
        });
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.LOTE_VALIDADE L"),
        [this, numero](Call&) { return Answer::result({ numero("QUANTIDADE") }, { { totalLote } }); });
    instalaRegrasValores();
}

} // namespace itens_teste
