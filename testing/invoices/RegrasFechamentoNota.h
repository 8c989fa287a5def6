/*
 * Answers SQL statements by regular expression on a scripted database server, so that code which
 * closes or reopens an invoice can run against chosen conditions. The constructor registers the
 * handlers, and their lambdas read the public fields when a statement arrives, so a test can
 * change a field between two calls without registering anything again. Divergences are rows of a
 * server table that divergencia fills and several handlers filter in different ways. Item data
 * comes from ITEM_ENTRADA, looked up at call time, while the apportionment's updates are recorded
 * in rateados for the test to inspect.
 */
#pragma once

// Rules of a scripted "Data_Base" for closing and reopening an incoming invoice: what the closing's
// checks read (the console's pending occurrences, the complemented invoice, the returned goods'
// reception, the return note, the return lots, the payable titles and their approval), the server
// blocks it runs, the invoice's divergences kept in a table that the validation leaves as the
// test wrote it, and the apportionment of the header's discount and expenses over the items. By default
// nothing refuses and the invoice has no divergence.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace notas_teste {

// Fields hold the conditions a test chooses, except rateados, which the update handler fills as
// output. The object must stay at one address, because the handlers keep a pointer to it: a copy
// would have its own fields, but the server would go on reading those of the original.
class RegrasFechamentoNota {
public:
    // Registers everything at once; the handlers capture this, so the object has to live for as
    // long as the server may still run a matching statement.
    explicit RegrasFechamentoNota(db::scripted::Server& servidor)
        : server(servidor)
    {
        using db::FieldType;
        using db::scripted::Answer;
        using db::scripted::Call;
        // Starts empty. The column order is a contract with divergencia, which appends its values
        // by position, so a new or moved column needs the same change there.
        server.addTable({ QStringLiteral("NOTA_ENTRADA_DIVERGENCIA"),
            { { "ID_NOTA_ENTRADA_DIVERGENCIA", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "TIPO", FieldType::String, 1 },
                { "SITUACAO", FieldType::String, 1 }, { "TIPO_DIVERGENCIA", FieldType::String, 2 },
                { "OCORRENCIA", FieldType::String, 80 }, { "VALOR_A", FieldType::Float },
                { "VALOR_B", FieldType::Float } },
            {} });
        server.addHandler(QStringLiteral("verifica_ocorrencia_pendente"), [this](Call&) {
            return Answer::result({ { "PENDENCIAS", FieldType::String, 200 } }, { { pendencias } });
        });
        // The pair goes out as one row, key first and count second. Without a value the result has
        // no rows, which is different from a row whose count is zero.
        server.addHandler(QStringLiteral("n\\.sequencial_nota_entrada, \\(SELECT COUNT"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            if (origemComplemento)
                linhas.push_back({ origemComplemento->first, origemComplemento->second });
            return Answer::result(
                { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "DIVERGENCIAS", FieldType::Float } },
                linhas);
        });
        // The row reads as no physical reception (0) with weight loss counted (1). When the flag
        // is off the result is empty rather than a row of zeros.
        server.addHandler(QStringLiteral("B\\.GERA_RECEPCAO_FISICA, M\\.QUEBRA_PESO"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            if (boletimQuebraPeso)
                linhas.push_back({ 0.0, 1.0 });
            return Answer::result(
                { { "GERA_RECEPCAO_FISICA", FieldType::Float }, { "QUEBRA_PESO", FieldType::Float } },
                linhas);
        });
        // An existence query: the presence of a row is the answer, and the 1 in it is just a
        // filler.
        server.addHandler(QStringLiteral("WHERE DIFERENCA_AJUSTE_MANUAL >= 1"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            if (diferencaRecepcao)
                linhas.push_back({ 1.0 });
            return Answer::result({ { "EXISTE", FieldType::Float } }, linhas);
        });
        server.addHandler(QStringLiteral("nfe\\.situacao situacao_devolucao"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            if (situacaoDevolucao)
                linhas.push_back({ *situacaoDevolucao });
            return Answer::result({ { "SITUACAO_DEVOLUCAO", FieldType::String, 1 } }, linhas);
        });
        // One row per entry of lotes, in the vector's order; an empty vector gives an empty
        // result.
        server.addHandler(QStringLiteral("SELECT /\\*PRG #1753\\*/ L\\.ID_LOTE_DEVOLUCAO"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            for (double lote : lotes)
                linhas.push_back({ lote });
            return Answer::result({ { "ID_LOTE_DEVOLUCAO", FieldType::Float } }, linhas);
        });
        server.addAffected(QStringLiteral("NORVA\\.CLAUSULA_IN"), 1);
        // One handler per pattern, all with the same behaviour. The lambda copies the pointer
        // bloco, which stays valid after the loop because it points to a string literal.
        for (const char* bloco : { "vincular_ocorrencia\\(", "desvincular_ocorrencia\\(",
                 "UPDATE NORVA_VEN\\.LOTE_DEVOLUCAO", "APAGAR_ITENS_OBS_TITULO",
                 "UPDATE NORVA_VEN\\.RECEPCAO_PRODUTO", "CONCATENA_ITENS_OBS_TITULO" })
            server.addHandler(QString::fromLatin1(bloco), [this, bloco](Call&) {
                // The comparison is with the pattern text itself, not a match against it. To make
                // a block whose pattern ends in an escaped parenthesis fail, falhaBloco must hold
                // that backslash and parenthesis too; APAGAR_ITENS_OBS_TITULO, which has none, is
                // given as it stands.
                if (falhaBloco == QLatin1String(bloco))
                    return Answer::failure(QStringLiteral("ORA-20001: falha no bloco"));
                return Answer::affected(1);
            });
        // Registered apart from the loop above because its failure is selected by the bare name
        // VALIDAR_NOTA, without the escaped parenthesis of the pattern.
        server.addHandler(QStringLiteral("VALIDAR_NOTA\\("), [this](Call&) {
            if (falhaBloco == QLatin1String("VALIDAR_NOTA"))
                return Answer::failure(QStringLiteral("ORA-20001: falha ao validar a nota"));
            return Answer::affected(1);
        });
        // Counts the invoice's divergences of one TIPO, leaving out those in situation R. With
        // three rows of the same invoice and type in situations P, R and P the total is 2. The
        // answer is one row even when nothing matches, with total 0. comOcorrencia plays no part
        // here, so this count can be higher than the number of rows in the list below.
        server.addHandler(QStringLiteral("COUNT\\(\\*\\) TOTAL FROM NORVA_MAT\\.NOTA_ENTRADA_DIVERGENCIA D"),
            [this](Call& call) {
                const auto& t = server.table(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA"));
                double total = 0;
                for (int i = 0; i < t.rowCount(); ++i)
                    if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                            == call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                        && t.value(i, QStringLiteral("TIPO")) == call.value(QStringLiteral("TIPO"))
                        && t.value(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("R"))
                        ++total;
                return Answer::result({ { "TOTAL", FieldType::Float } }, { { total } });
            });
        // The divergence list: open divergences that no item occurrence refers to.
        server.addHandler(
            QStringLiteral("D\\.TIPO, D\\.DESCRICAO OCORRENCIA, D\\.VALOR_A"), [this](Call& call) {
                // Covers every TIPO of the invoice, unlike the count above. Given ids 1, 2 and 3,
                // with 2 in comOcorrencia and 3 in situation R, just id 1 is listed. Ids are
                // compared as doubles, which is exact for whole numbers of this size.
                auto& t = server.table(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA"));
                std::vector<db::scripted::Row> linhas;
                for (int i = 0; i < t.rowCount(); ++i)
                    if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                            == call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                        && t.value(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("R")
                        && !comOcorrencia.count(
                            t.value(i, QStringLiteral("ID_NOTA_ENTRADA_DIVERGENCIA")).toDouble()))
                        linhas.push_back({ t.value(i, QStringLiteral("TIPO")),
                            t.value(i, QStringLiteral("OCORRENCIA")), t.value(i, QStringLiteral("VALOR_A")),
                            t.value(i, QStringLiteral("VALOR_B")) });
                return Answer::result(
                    { { "TIPO", FieldType::String, 1 }, { "OCORRENCIA", FieldType::String, 80 },
                        { "VALOR_A", FieldType::Float }, { "VALOR_B", FieldType::Float } },
                    linhas);
            });
        // Looks at TIPO_DIVERGENCIA and not at SITUACAO, so an RF divergence in situation R still
        // yields a row. There is one row per match, so callers should test for presence and not
        // read a count from it.
        server.addHandler(QStringLiteral("AND D\\.TIPO_DIVERGENCIA = 'RF'"), [this](Call& call) {
            const auto& t = server.table(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA"));
            std::vector<db::scripted::Row> linhas;
            for (int i = 0; i < t.rowCount(); ++i)
                if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                        == call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                    && t.value(i, QStringLiteral("TIPO_DIVERGENCIA")).toString() == QLatin1String("RF"))
                    linhas.push_back({ 1.0 });
            return Answer::result({ { "EXISTE", FieldType::Float } }, linhas);
        });
        server.addHandler(QStringLiteral("p\\.aprova_titulo_fechamento_nota, p\\.Permite_Aprovacao_Criador"),
            [this](Call&) {
                return Answer::result({ { "APROVA_TITULO_FECHAMENTO_NOTA", FieldType::Float },
                                          { "PERMITE_APROVACAO_CRIADOR", FieldType::Float } },
                    { { aprovaTituloFechamento, permiteAprovacaoCriador } });
            });
        // Each entry of titulos becomes a row, whatever invoice is asked for. The species is fixed
        // at 1 and the boolean becomes 1 or 0, as the column is numeric.
        server.addHandler(
            QStringLiteral("nvl\\(e\\.Necessita_Aprovacao,0\\) Necessita_Aprovacao"), [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                for (const Titulo& t : titulos)
                    linhas.push_back(
                        { t.sequencial, 1.0, t.necessitaAprovacao ? 1.0 : 0.0, t.situacaoAprovacao });
                return Answer::result({ { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                                          { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float },
                                          { "NECESSITA_APROVACAO", FieldType::Float },
                                          { "SITUACAO_APROVACAO", FieldType::String, 1 } },
                    linhas);
            });
        // With aprovador set, a single row of type A stands for the approver; otherwise the empty
        // result means the user was not found as one.
        server.addHandler(QStringLiteral("AND h\\.tipo IN \\('V','A'\\)"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            if (aprovador)
                linhas.push_back({ QStringLiteral("A") });
            return Answer::result({ { "TIPO", FieldType::String, 1 } }, linhas);
        });
        // The bound user is trimmed and put in upper case before the lookup, so "user1 " finds the
        // entry USER1, while an entry stored in lower case would never match. The row returns the
        // user as it was bound, not the normalised form.
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.PARAMETRO_MATERIAIS_USUARIO_CP"), [this](Call& call) {
                std::vector<db::scripted::Row> linhas;
                if (usuariosBaixa.count(call.value(QStringLiteral("USUARIO")).toString().trimmed().toUpper()))
                    linhas.push_back({ call.value(QStringLiteral("USUARIO")) });
                return Answer::result({ { "USUARIO", FieldType::String, 30 } }, linhas);
            });
        instalaRateio();
        server.addAffected(QStringLiteral("INTO NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW"), 1);
        // Both counts travel in a single row, so the defaults give two zeros and not an empty
        // result.
        server.addHandler(QStringLiteral("\\) APURACAO_ICMS_IPI, \\(SELECT COUNT"), [this](Call&) {
            return Answer::result(
                { { "APURACAO_ICMS_IPI", FieldType::Float }, { "APURACAO_PIS_COFINS", FieldType::Float } },
                { { apuracaoIcmsIpi, apuracaoPisCofins } });
        });
        // Checks whether the invoice has a divergence of this TIPO in whatever situation. A lone
        // divergence in situation R therefore exists here although the total above is 0. The test
        // on linhas.empty() keeps the answer to one row, as ROWNUM = 1 does in the statement.
        server.addHandler(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA D WHERE D\\.SEQUENCIAL_NOTA_ENTRADA = "
                                         ":SEQUENCIAL_NOTA_ENTRADA AND D\\.TIPO = :TIPO AND ROWNUM = 1"),
            [this](Call& call) {
                const auto& t = server.table(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA"));
                std::vector<db::scripted::Row> linhas;
                for (int i = 0; i < t.rowCount(); ++i)
                    if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                            == call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                        && t.value(i, QStringLiteral("TIPO")) == call.value(QStringLiteral("TIPO"))
                        && linhas.empty())
                        linhas.push_back({ 1.0 });
                return Answer::result({ { "EXISTE", FieldType::Float } }, linhas);
            });
        // A fixed user and time make results that depend on them repeatable, whatever the
        // machine's clock says. The anchor limits the pattern to statements that begin with this
        // text.
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ user, sysdate FROM DUAL"),
            { { "USER", FieldType::String, 30 }, { "SYSDATE", FieldType::DateTime } },
            { { QStringLiteral("NORVA"), QDateTime(QDate(2024, 5, 9), QTime(10, 30)) } });
    }

    // One payable title as the approval query reports it. The constructor's lambda can use the
    // type before this point because member function bodies are compiled with the whole class
    // known.
    struct Titulo {
        double sequencial = 0;
        bool necessitaAprovacao = false;
        QString situacaoAprovacao;
    };

    // The console's answer for pending occurrences.
    QString pendencias = QStringLiteral("NENHUMA");
    // The complemented invoice (its key and its unapproved occurrence items); none: not found.
    std::optional<std::pair<double, double>> origemComplemento;
    // A return bulletin without reception whose reason counts weight loss, and a reception
    // difference in the conference.
    bool boletimQuebraPeso = false;
    bool diferencaRecepcao = false;
    // The NF-e situation of a linked return note; none: no return note.
    std::optional<QString> situacaoDevolucao;
    // Ids of the return lots that the lot query reports.
    std::vector<double> lotes;
    // The pattern of the block that fails with an ORA error ("VALIDAR_NOTA", "APAGAR_ITENS_OBS_TITULO", ...).
    QString falhaBloco;
    // The financial parameters and the invoice's titles of the reopening's approval check.
    double aprovaTituloFechamento = 0;
    double permiteAprovacaoCriador = 0;
    std::vector<Titulo> titulos;
    // Decides whether the approver query finds a row.
    bool aprovador = false;
    // The users allowed to settle divergences (upper case), and the divergences an item occurrence
    // refers to (by id), which the list leaves out.
    std::set<QString> usuariosBaixa;
    std::set<double> comOcorrencia;

    // Adds a divergence of the invoice.
    void divergencia(double nota, const char* tipo, const char* situacao = "P",
        const char* tipoDivergencia = "NF", double id = 0)
    {
        // An id of 0 means the next row number: the first row of an empty table gets 1. The
        // numbered text follows the row count and not the id, so id 50 in an empty table is still
        // described with number 1. Callers who mix explicit and automatic ids must keep them
        // distinct, since comOcorrencia identifies a divergence by id alone. The two values are
        // fixed at 10 and 12, so they differ.
        auto& t = server.table(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA"));
        t.rows().push_back({ id ? id : double(t.rowCount() + 1), nota, QString::fromLatin1(tipo),
            QString::fromLatin1(situacao), QString::fromLatin1(tipoDivergencia),
            QStringLiteral("Divergência ") + QString::number(t.rowCount() + 1), 10.0, 12.0 });
    }

    // The apportionment over the items of the table "ITEM_ENTRADA": what each item received, and
    // the item whose update fails (0: none).
    struct Rateado {
        // The update handler fills these four by position. They are all doubles, so a change of
        // order here compiles without complaint and would put amounts in the wrong fields.
        double desconto = 0;
        double despesas = 0;
        double base = 0;
        double icms = 0;
    };
    // Keyed by the item's sequential number. An item that was never updated, or whose update
    // failed, has no entry; a second update of the same item replaces the first.
    std::map<double, Rateado> rateados;
    // Since 0 stands for no failure and is compared directly with the bound number, the items of a
    // test need numbers other than 0.
    double falhaItem = 0;
    // Items of the invoice in closed ICMS/IPI and PIS/COFINS assessments.
    double apuracaoIcmsIpi = 0;
    double apuracaoPisCofins = 0;
    // The weights the items add up to.
    double pesoLiquido = 0;
    double pesoBruto = 0;

private:
    // A column of an item row; null when the table has no such column.
    static QVariant coluna(const db::scripted::Table& t, int linha, const char* nome)
    {
        // The name is matched without regard to case, and the value is then read with the table's
        // own spelling of it.
        for (const db::Column& c : t.columns())
            if (c.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return t.value(linha, c.name);
        return {};
    }

    // Returns row indexes in table order, empty when the invoice has no items. They hold only
    // while the table's rows stay as they are, so the handlers use them at once and do not keep
    // them.
    std::vector<int> itensDa(const db::scripted::Table& t, const QVariant& nota) const
    {
        std::vector<int> linhas;
        for (int i = 0; i < t.rowCount(); ++i)
            if (coluna(t, i, "SEQUENCIAL_NOTA_ENTRADA") == nota)
                linhas.push_back(i);
        return linhas;
    }

    // Registers the statements of the apportionment. ITEM_ENTRADA is not created here, so the test
    // has to add it to the server before the statements that read items run.
    void instalaRateio()
    {
        using db::FieldType;
        using db::scripted::Answer;
        using db::scripted::Call;
        // Fetches the table at each call, so it can be added after this object is built. The
        // handlers capture this lambda by value because it is a local that is gone when the
        // function returns.
        const auto itens
            = [this]() -> const db::scripted::Table& { return server.table(QStringLiteral("ITEM_ENTRADA")); };
        // The maximum starts at 0, so an invoice without items answers 0 and 0. Three items
        // flagged 0, 1 and 0 answer 1 and 3.
        server.addHandler(QStringLiteral("MAXIMO, COUNT\\(\\*\\) QTD_ITENS FROM NORVA_MAT\\.ITEM_ENTRADA"),
            [this, itens](Call& call) {
                const auto& t = itens();
                double maximo = 0;
                const auto linhas = itensDa(t, call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
                for (int i : linhas)
                    maximo = std::max(maximo, coluna(t, i, "TRIBUTACAO_ALTERADA_MANUAL").toDouble());
                return Answer::result({ { "MAXIMO", FieldType::Float }, { "QTD_ITENS", FieldType::Float } },
                    { { maximo, double(linhas.size()) } });
            });
        server.addHandler(
            QStringLiteral(
                "I\\.DESTACA_IPI_BASE_CALCULO_ICMS, I\\.CODIGO_TIPO_TRIBUTACAO, I\\.NAO_CONSIDERA_DESCONTO"),
            [this, itens](Call& call) {
                const auto& t = itens();
                // This one list gives both the result's columns and the order of the cells in each
                // row, so the two cannot drift apart. A name that the table lacks still gets its
                // column, with a null cell.
                static const char* const nomes[] = { "SEQUENCIAL_ITEM_ENTRADA", "CODIGO_MATERIAL",
                    "CODIGO_ALMOXARIFADO", "VALOR_MERCADORIA", "VALOR_TOTAL", "VALOR_FRETE", "VALOR_IPI",
                    "DESTACA_IPI_BASE_CALCULO_ICMS", "CODIGO_TIPO_TRIBUTACAO", "NAO_CONSIDERA_DESCONTO",
                    "ICMS", "REDUCAO_ICMS", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "DESCONTO_NOTA",
                    "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST_RETIDO" };
                std::vector<db::Column> colunas;
                for (const char* n : nomes)
                    colunas.push_back({ n, FieldType::Float });
                std::vector<db::scripted::Row> linhas;
                for (int i : itensDa(t, call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")))) {
                    db::scripted::Row r;
                    for (const char* n : nomes)
                        r.push_back(coluna(t, i, n));
                    linhas.push_back(r);
                }
                return Answer::result(colunas, linhas);
            });
        // Adds up the items' own discounts; with no items, or without the column in the table, the
        // answer is one row with 0.
        server.addHandler(QStringLiteral("SUM\\(I\\.VALOR_DESCONTO_ITEM\\), 0\\) DESCONTO_ITENS"),
            [this, itens](Call& call) {
                const auto& t = itens();
                double soma = 0;
                for (int i : itensDa(t, call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))))
                    soma += coluna(t, i, "VALOR_DESCONTO_ITEM").toDouble();
                return Answer::result({ { "DESCONTO_ITENS", FieldType::Float } }, { { soma } });
            });
        server.addHandler(
            QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.ITEM_ENTRADA SET DESPESAS_ACESSORIAS"),
            [this](Call& call) {
                const double item = call.value(QStringLiteral("sequencial_item_entrada")).toDouble();
                // The failure comes before anything is recorded, so the failing item leaves no new
                // entry in rateados, while items updated earlier keep theirs.
                if (item == falhaItem)
                    return Answer::failure(QStringLiteral("ORA-00054: recurso ocupado"));
                // The values are kept here and not written to ITEM_ENTRADA, so a later item query
                // still returns the amounts the test put in the table. An update of item 7 with
                // discount 5, expenses 2, base 100 and ICMS 18 is stored as rateados[7] = {5, 2,
                // 100, 18}.
                rateados[item] = { call.value(QStringLiteral("desconto_nota")).toDouble(),
                    call.value(QStringLiteral("despesas_acessorias")).toDouble(),
                    call.value(QStringLiteral("base_calculo_icms")).toDouble(),
                    call.value(QStringLiteral("valor_icms_nfe")).toDouble() };
                return Answer::affected(1);
            });
        server.addAffected(QStringLiteral("PKG_ITEM_ENTRADA\\.atualizar_distribuicao_financ"), 1);
        // The weights come from the fields and are not summed from ITEM_ENTRADA, so a test that
        // cares about them sets the totals itself.
        server.addHandler(QStringLiteral("PESO_LIQUIDO_NOTA, NVL\\(SUM\\(X\\.PESO_LIQUIDO"), [this](Call&) {
            return Answer::result(
                { { "PESO_LIQUIDO_NOTA", FieldType::Float }, { "PESO_BRUTO_NOTA", FieldType::Float } },
                { { pesoLiquido, pesoBruto } });
        });
        // A null id with value 0 is what an aggregate such as MAX gives when nothing matches: a
        // row is present, but it names no cost object.
        server.addResult(
            QStringLiteral("MAX\\(O\\.ID_OBJETO_CUSTO_ITEM_ENTRADA\\) ID_OBJETO_CUSTO_ITEM_ENTRADA"),
            { { "ID_OBJETO_CUSTO_ITEM_ENTRADA", FieldType::Float }, { "VALOR", FieldType::Float } },
            { { QVariant(), 0.0 } });
        // Has its columns but no rows, so no item gets a corrected unit value.
        server.addResult(QStringLiteral("NORVA_MAT\\.CALCULA_VALOR_UNITARIO\\(I\\.SEQUENCIAL_NOTA_ENTRADA"),
            { { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float },
                { "VALOR_UNITARIO_CORRIGIDO", FieldType::Float } },
            {});
    }

    // Not owned; the server must outlive the use of this object, since divergencia and the
    // handlers reach their tables through it.
    db::scripted::Server& server;
};

} // namespace notas_teste
