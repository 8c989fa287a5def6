// The links of an incoming invoice that are written at once, driven from the detail form as a clerk
// makes them: the invoices that received an order item, cattle purchase orders paid by the invoice,
// fuel supply orders it settles, and the commission or freight settlement it pays.

#include <algorithm>
#include <memory>
#include <optional>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// All dates of the fixture fall in May 2024, so only day and hour vary: em(2, 9) is 2 May 2024 at
// 09:00 and em(3) is 3 May at midnight.
QDateTime em(int dia, int hora = 0)
{
    return QDateTime(QDate(2024, 5, dia), QTime(hora, 0));
}

// A cattle purchase order, with the invoices that already pay it.
struct OrdemGado {
    double id;
    QVariant total;
    QDateTime emissao;
    // An order may be held by several invoices. The look-up leaves it out only when the list
    // contains the invoice bound in the statement, not when some other invoice is in it.
    QList<double> notas;
};

// A fuel supply row of a trip.
struct Abastecimento {
    // The id is unique per row while codigo may repeat across rows. Linking goes by codigo and
    // unlinking by id, so the two fields must not be swapped in the test data.
    double id, codigo, viagem, fornecedor;
    bool cancelado = false;
    // A typed null means that no invoice settles the row. The look-up handler tests it with
    // isNull(), so a 0 here would count as settled.
    QVariant nota = QVariant(QMetaType(QMetaType::Double));
};

// A settlement: agent ("AG") or entity ("CG", "FG"), of the entity of a supplier, with the invoice
// that holds it and whether its species, title and calculation let it be paid by an invoice.
struct Liquidacao {
    double id;
    QString tipo;
    double fornecedor;
    QDateTime criacao;
    // 0 means that no invoice holds the settlement. Any other value is compared with the invoice
    // bound in the statement, so a settlement held by the very invoice being edited is still
    // found.
    double notaQueDetem = 0;
    // Read for entity settlements only, and only when the statement carries the title condition.
    // On an "AG" row it has no effect.
    bool semTituloNemEspecieQueGera = true;
};

// The fixture keeps its data in plain vectors that the database handlers read on each call, so a
// test sees what the form's own statements ask for. The handlers capture this, and the form's
// clicks run against them while altera() holds the detail form open. Expected dialogs have to be
// registered on host before the click that opens them.
class VinculosNota : public ::testing::Test {
protected:
    VinculosNota()
    {
        // A complaint of the dialog host becomes a non-fatal test failure, so the play goes on and
        // the form can still be closed.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // Invoice 1 is the one every test opens. The handlers depend on its key 1 and its supplier
        // 501, and exige() on its category 10, so changing one of these values means changing the
        // vectors below as well.
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 1501.0 }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
            { "SITUACAO_NOTA", QStringLiteral("A") }, { "DATA_ENTRADA", em(8) }, { "DATA_EMISSAO", em(7) },
            { "CODIGO_FORNECEDOR", 501.0 }, { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
            { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
            { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
            { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
            { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 },
            { "NOME_CATEGORIA", QStringLiteral("COMPRA DE GADO") },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") } });
        instalaOrdens();
        instalaLiquidacoes();
    }

    ~VinculosNota() override
    {
        // The list goes first, so that whatever it does while closing is over before the check for
        // dialogs that were expected and never came up. Such a leftover fails the test even when
        // its other checks passed.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Opens invoice 1 from the list; play runs on the shown detail form, which it closes.
    void altera(const ListaNotas::Jogada& play)
    {
        // The list has to be showing before an invoice can be opened from it, and 1.0 is the key
        // given to the invoice in the constructor.
        lista.mostra();
        lista.altera(1.0, [play](TF_Nota_Entrada_Detalhe_Novo& d) {
            play(d);
            // A failed ASSERT inside play returns from play alone, so this clean-up still runs.
            // Dropping the unsaved edits first lets the form close with no change pending on the
            // invoice.
            if (d.Lista.Q_Nota_Entrada.Modified())
                d.Lista.Q_Nota_Entrada.Cancel();
            // A play may have closed the form itself, in which case there is nothing left to
            // close.
            if (d.Visible())
                d.Close();
        });
    }

    // The look-up shows the rows offered; the person picks the one with that value in the column
    // (the first, or the fourth of the settlements), or cancels.
    void escolhe(std::optional<double> escolha, int coluna = 0)
    {
        // This only registers what to do when the look-up appears, so it must be called before the
        // click that opens it. The arguments are captured by value because the callback runs after
        // escolhe() has returned.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this, escolha, coluna](ui::Form& form) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(form);
            // Each look-up starts the list afresh, so a test must compare oferecidos before it
            // opens the next one.
            oferecidos.clear();
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                oferecidos << p.Query.Fields(coluna)->AsFloat();
            // The rows were recorded above before this branch, so a cancelled look-up still tells
            // what it offered. The supply order test uses that to see a freed row come back
            // without linking it.
            if (!escolha) {
                form.SetModalResult(ui::mrCancel);
                return;
            }
            // The search goes by the name of the chosen column. With repeated values, such as the
            // two rows of code 120, it is enough to land on one of them, since the form then works
            // with the code.
            ASSERT_TRUE(p.Query.Locate(p.Query.Fields(coluna)->FieldName(), *escolha));
            ui::person::click(p.B_OK);
        });
    }

    std::vector<db::scripted::LogEntry> enviados(const char* padrao) const
    {
        // The pattern is a regular expression, hence the escaped dots and asterisks in the
        // callers. The log keeps growing through a test unless clearLog() is called, so a second
        // click of the same kind is expected to give a count of 2, not 1.
        return db.server.statements(QString::fromLatin1(padrao));
    }

    // The category 10 asks for cattle orders or supply orders.
    void exige(const char* coluna)
    {
        // The tests that use this call it before altera(), so the requirement is already in the
        // category when the detail form opens.
        db.categoria.categorias.insert(10.0,
            { { "DESCRICAO", QStringLiteral("COMPRA DE GADO") }, { QString::fromLatin1(coluna), 1.0 } });
    }

    // Each row covers one condition for invoice 1: 71 qualifies, 72 has a zero total, 73 has none,
    // 74 is already linked to invoice 1, and 75 is linked to invoice 2 only and so qualifies. 71
    // stands before 75 although it was issued a day earlier, so an unsorted answer would be
    // noticed.
    std::vector<OrdemGado> ordensGado {
        { 71, 5000.0, em(3), {} },
        { 72, 0.0, em(6), {} },
        { 73, QVariant(), em(6), {} },
        { 74, 800.0, em(5), { 1 } },
        { 75, 1250.0, em(4), { 2 } },
    };
    // Rows 1 and 2 share code 120, to show that linking takes both and unlinking frees one. Row 3
    // is cancelled, row 4 is settled by invoice 2 and row 5 belongs to another supplier, so each
    // fails exactly one condition.
    std::vector<Abastecimento> abastecimentos {
        { 1, 120, 31, 501 },
        { 2, 120, 32, 501 },
        { 3, 121, 33, 501, true },
        { 4, 122, 34, 501, false, 2.0 },
        { 5, 123, 35, 777 },
    };
    // The supplier 501 has the entity of representative 61 and of settlements' entity 6100.
    std::vector<Liquidacao> liquidacoes {
        { 801, QStringLiteral("AG"), 501, em(2, 9) },
        { 802, QStringLiteral("AG"), 501, em(1, 18) },
        { 803, QStringLiteral("AG"), 501, em(3), 2 },
        { 804, QStringLiteral("AG"), 777, em(4) },
        { 805, QStringLiteral("AG"), 501, em(4), 1 },
        { 901, QStringLiteral("CG"), 501, em(2, 9) },
        { 902, QStringLiteral("FG"), 501, em(3) },
        { 903, QStringLiteral("CG"), 501, em(3), 0, false },
        { 904, QStringLiteral("CG"), 777, em(3) },
    };
    // Values of the column given to escolhe(), in the order in which the last look-up showed its
    // rows.
    QList<double> oferecidos;

    ServidorDetalhe db;
    ui::ScriptedHost host;
    // An exception that reaches the handler is turned into an error message box, so the scripted
    // host meets it as a dialog instead of the exception ending the test program.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    // The look-up form must be declared before the scoped global that points to it. Members are
    // destroyed in reverse order, so the global gets its former value back while the form still
    // exists.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisa5Global { F_PesquisaGlobal5, pesquisa5.get() };
    // Declared after db, host and the look-up form because the forms it opens use them; being
    // last, it is also the first member to be destroyed.
    ListaNotas lista { host };

private:
    db::scripted::Table& ligacoesGado()
    {
        return db.server.table(QStringLiteral("NOTA_ENTRADA_ORDEM_COMPRA_GADO"));
    }
    db::scripted::Table& abastecimentosDaNota()
    {
        return db.server.table(QStringLiteral("CTE_VIAGEM_ABASTECIMENTO"));
    }

    // The supply rows as the table holds them after the statements so far.
    void guardaAbastecimentos()
    {
        // The table is rebuilt from the vector instead of being patched, so the vector stays the
        // only source and the form's grid cannot disagree with what the look-up offers. Rows put
        // straight into this table by a test would be lost at the next UPDATE.
        auto& t = abastecimentosDaNota();
        t.rows().clear();
        for (const Abastecimento& a : abastecimentos)
            t.insert(QVariantMap { { "ID_CTE_VIAGEM_ABASTECIMENTO", a.id },
                { "CODIGO_ORDEM_ABASTECIMENTO", a.codigo }, { "ID_CTE_VIAGEM", a.viagem },
                { "CODIGO_FORNECEDOR", a.fornecedor },
                { "DATA_CANCELAMENTO", a.cancelado ? QVariant(em(1)) : QVariant() },
                { "SEQUENCIAL_NOTA_ENTRADA", a.nota }, { "DATA_EMISSAO", em(2) } });
    }

    void instalaOrdens()
    {
        db::scripted::Server& s = db.server;
        // The cattle orders offered: with the conditions the statement carries, newest emission first.
        s.addHandler(QStringLiteral("FROM NORVA_PEC\\.ORDEM_COMPRA_GADO OG"), [this](Call& call) {
            // Each condition is applied only if the statement text contains it. Should the form
            // stop sending one, the extra orders would be offered and the list compared in the
            // test would differ. The texts must match to the character, so rewording the SQL means
            // changing them here too.
            const bool comTotal = call.text().contains(QStringLiteral("NVL(OG.VALOR_TOTAL, 0) > 0"));
            const bool naoLigadas = call.text().contains(QStringLiteral("AND L.SEQUENCIAL_NOTA_ENTRADA = :"));
            const double nota = call.value(QStringLiteral("sequencial_nota_entrada")).toDouble();
            std::vector<const OrdemGado*> achadas;
            for (const OrdemGado& o : ordensGado)
                if ((!comTotal || o.total.toDouble() > 0) && (!naoLigadas || !o.notas.contains(nota)))
                    achadas.push_back(&o);
            // Without this clause the orders stay in vector order, 71 before 75. With it, 75 of 4
            // May comes before 71 of 3 May, and the stable sort keeps orders issued at the same
            // time in vector order.
            if (call.text().contains(QStringLiteral("ORDER BY OG.DATA_EMISSAO DESC")))
                std::stable_sort(achadas.begin(), achadas.end(),
                    [](const OrdemGado* a, const OrdemGado* b) { return a->emissao > b->emissao; });
            std::vector<Row> linhas;
            // The total goes out as text because the "Valor" column is declared as a string. The
            // values must follow the order of the columns declared in the answer below.
            for (const OrdemGado* o : achadas)
                linhas.push_back({ o->id, o->total.toString(), 61.0, QStringLiteral("JOÃO PECUARISTA"),
                    QStringLiteral("FAZENDA SANTA RITA") });
            return Answer::result({ { "Número", FieldType::Float }, { "Valor", FieldType::String, 20 },
                                      { "Código", FieldType::Float }, { "Pecuarista", FieldType::String, 60 },
                                      { "Propriedade", FieldType::String, 60 } },
                linhas);
        });
        // The sequence gives the same key, 9001, each time. That is enough while a test adds a
        // single link; a test that adds two needs a counter here, or both links would share a key
        // and one DELETE would remove them together.
        s.addHandler(QStringLiteral("NORVA_MAT\\.SQ_NOTA_ENTRADA_ORD_COMP_GADO\\.NEXTVAL"), [](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { 9001.0 } });
        });
        s.addHandler(
            QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_ORDEM_COMPRA_GADO"), [this](Call& call) {
                // The link is really stored, so the form's grid finds it when it reads the table
                // again. The notas list of the order is left as it was, so a later look-up in the
                // same test still offers that order.
                ligacoesGado().insert(
                    QVariantMap { { "ID_NOTA_ENTRADA_ORD_COMP_GADO",
                                      call.value(QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO")) },
                        { "SEQUENCIAL_NOTA_ENTRADA", call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")) },
                        { "ID_ORDEM_COMPRA_GADO", call.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")) } });
                return Answer::affected(1);
            });
        s.addHandler(
            QStringLiteral("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_ORDEM_COMPRA_GADO"), [this](Call& call) {
                auto& t = ligacoesGado();
                // The answer reports the difference in row count, so a key that matches nothing
                // gives 0 affected rows instead of a made-up 1.
                const auto antes = t.rows().size();
                const QVariant id = call.value(QStringLiteral("OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
                // The key is compared with the table's own comparison rather than directly, as the
                // bound value and the stored one are variants.
                std::erase_if(t.rows(), [&](const Row& r) {
                    return db::scripted::Table::sameValue(
                        r[t.column(QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO"))], id);
                });
                return Answer::affected(int(antes - t.rows().size()));
            });

        // The supply rows offered: with the conditions the statement carries.
        s.addHandler(QStringLiteral("A\\.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\""), [this](Call& call) {
            const QString t = call.text();
            std::vector<Row> linhas;
            for (const Abastecimento& a : abastecimentos) {
                // The cancelled and settled conditions count only when the statement carries them,
                // but the supplier is compared in every case. A statement that did not bind the
                // supplier would therefore not be offered the rows of 501.
                if ((t.contains(QStringLiteral("A.DATA_CANCELAMENTO IS NULL")) && a.cancelado)
                    || (t.contains(QStringLiteral("A.SEQUENCIAL_NOTA_ENTRADA IS NULL")) && !a.nota.isNull())
                    || a.fornecedor != call.value(QStringLiteral("codigo_fornecedor")).toDouble())
                    continue;
                linhas.push_back({ a.codigo, a.viagem, em(2) });
            }
            return Answer::result({ { "Abastecimento", FieldType::Float }, { "Viagem", FieldType::Float },
                                      { "Data Emissão", FieldType::DateTime } },
                linhas);
        });
        s.addHandler(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIS\\.CTE_VIAGEM_ABASTECIMENTO"),
            [this](Call& call) {
                // One handler serves both statements and tells them apart by their parameters:
                // linking binds the order code and may change several rows, unlinking binds the
                // row id and changes one. For code 120 the count is 2, for id 1 it is 1.
                int linhas = 0;
                for (Abastecimento& a : abastecimentos) {
                    const bool porCodigo = call.hasParam(QStringLiteral("codigo_ordem_abastecimento"))
                        && a.codigo == call.value(QStringLiteral("codigo_ordem_abastecimento")).toDouble();
                    // The null test comes before the comparison because a null id would convert to
                    // 0 and be compared as if it were a real key.
                    const bool porId = call.hasParam(QStringLiteral("id_cte_viagem_abastecimento"))
                        && !call.value(QStringLiteral("id_cte_viagem_abastecimento")).isNull()
                        && a.id == call.value(QStringLiteral("id_cte_viagem_abastecimento")).toDouble();
                    if (!porCodigo && !porId)
                        continue;
                    // Found by code, the row takes the invoice bound in the statement; found by
                    // id, it goes back to the typed null that marks it as open.
                    a.nota = porCodigo ? call.value(QStringLiteral("sequencial_nota_entrada"))
                                       : QVariant(QMetaType(QMetaType::Double));
                    ++linhas;
                }
                // The table must follow the vector before the answer returns, since the form reads
                // its grid from the table afterwards.
                guardaAbastecimentos();
                return Answer::affected(linhas);
            });
        // The first filling, so the table already has its rows when a form opens.
        guardaAbastecimentos();
    }

    // The settlements a statement finds: the bound id, type, supplier and start day where it binds
    // them, the invoice that may hold one, and the species, title and calculation conditions.
    void instalaLiquidacoes()
    {
        // The start is set at 14:00 on purpose, later in the day than settlements 801 and 901,
        // created at 09:00. They are found only if the form binds the start of that day rather
        // than the configured moment.
        db.detalhe.configuracao.insert(QStringLiteral("INICIO_FECHAMENTO_COMISSAO"), em(2, 14));
        db.detalhe.configuracao.insert(QStringLiteral("INI_FECHAMENTO_COMISSAO_COMPRA"), em(2, 14));
        // The same code answers the look-up and the check of a typed id, for agents and for
        // entities. Each filter applies only when its parameter is bound, so the form's statement
        // decides how strict the answer is. Both handlers below keep their own copy of this
        // lambda.
        const auto responde = [this](Call& call, bool agente) {
            const QString texto = call.text();
            std::vector<Row> linhas;
            for (const Liquidacao& l : liquidacoes) {
                if ((l.tipo == QLatin1String("AG")) != agente)
                    continue;
                // A bound id marks the check of a single settlement; without it the statement is
                // the look-up, which lists all that pass.
                if (call.hasParam(QStringLiteral("id_conta_corrente"))
                    && l.id != call.value(QStringLiteral("id_conta_corrente")).toDouble())
                    continue;
                if (call.hasParam(QStringLiteral("tipo"))
                    && l.tipo != call.value(QStringLiteral("tipo")).toString())
                    continue;
                if (call.hasParam(QStringLiteral("codigo_fornecedor"))
                    && l.fornecedor != call.value(QStringLiteral("codigo_fornecedor")).toDouble())
                    continue;
                // With no start bound nothing is found at all, so the configuration entries above
                // are needed for any settlement to be accepted. Against 2 May at 00:00, 801 of 2
                // May 09:00 passes and 802 of 1 May 18:00 does not.
                const QVariant inicio = call.value(QStringLiteral("inicio_fechamento"));
                if (inicio.isNull() || l.criacao < inicio.toDateTime())
                    continue;
                // A settlement held by the bound invoice passes, one held by another does not: for
                // invoice 1, 805 is found and 803 is left out.
                if (l.notaQueDetem != 0
                    && l.notaQueDetem != call.value(QStringLiteral("sequencial_nota_entrada")).toDouble())
                    continue;
                if (!agente && texto.contains(QStringLiteral("S.GERAR_TITULO = 0"))
                    && !l.semTituloNemEspecieQueGera)
                    continue;
                // The check returns the settlement's supplier and leaves the comparison to the
                // form. That is how 804 of supplier 777 leads to the message about a different
                // supplier and not to the one about an invalid settlement.
                if (call.hasParam(QStringLiteral("id_conta_corrente")))
                    linhas.push_back({ l.fornecedor });
                else
                    linhas.push_back({ 61.0, QStringLiteral("REPRESENTANTE SUL"), 350.0, l.id });
            }
            if (call.hasParam(QStringLiteral("id_conta_corrente")))
                return Answer::result({ { "CODIGO_FORNECEDOR", FieldType::Float } }, linhas);
            return Answer::result(
                { { "Código", FieldType::Float }, { "Nome Fantasia", FieldType::String, 40 },
                    { "Valor", FieldType::Float }, { "Código Fechamento Comissão", FieldType::Float } },
                linhas);
        };
        db.server.addHandler(QStringLiteral("FROM NORVA_FIN\\.CONTA_CORRENTE_AGENTE C"),
            [responde](Call& call) { return responde(call, true); });
        db.server.addHandler(QStringLiteral("FROM NORVA_VEN\\.CONTA_CORRENTE_ENTIDADE C"),
            [responde](Call& call) { return responde(call, false); });
    }
};

// The first order item of the material gives the order whose invoices are listed, newest number
// first, with the item's values in the header.
TEST_F(VinculosNota, TheHistoryListsTheInvoicesOfTheOrderItemNewestFirst)
{
    // Items 5 and 6 belong to invoice 1. The first material has order items in the handler below
    // and the second has none.
    for (const auto& [item, material] : { std::pair { 5.0, 3101.0 }, std::pair { 6.0, 3202.0 } })
        db.server.table(QStringLiteral("ITEM_ENTRADA"))
            .insert(QVariantMap { { "SEQUENCIAL_ITEM_ENTRADA", item }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
                { "CODIGO_MATERIAL", material } });
    db.server.table(QStringLiteral("ORDEM_COMPRA_ENTREGUE"))
        .insert(QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "ANO_ORDEM_COMPRA", 2024.0 },
            { "NUMERO_ORDEM_COMPRA", 41.0 } });
    // This statement and the next one read the same two tables and are told apart only by the
    // order in which the tables are named, so the patterns must keep that order. This one answers
    // a single row whatever is bound.
    db.server.addResult(
        QStringLiteral("FROM NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE OCE, NORVA_MAT\\.ITEM_COMPRA IC WHERE"),
        { { "1", FieldType::Float } }, { { 1.0 } });
    // Material 3101 has two order items; material 3202 came with no order.
    db.server.addHandler(
        QStringLiteral("FROM NORVA_MAT\\.ITEM_COMPRA IC, NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE OCE"),
        [](Call& call) {
            std::vector<Row> linhas;
            // Order 41 comes first and must be the one used. Taking the second row would show
            // 12,00 and 5,0000 in the header and bind order 46 in the list of invoices.
            if (call.value(QStringLiteral("codigo_material")).toDouble() == 3101)
                linhas = { { 2024.0, 41.0, 3101.0, 12.5, 30.0, QStringLiteral("3101 - SAL MINERAL") },
                    { 2024.0, 46.0, 3101.0, 12.0, 5.0, QStringLiteral("3101 - SAL MINERAL") } };
            return Answer::result(
                { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float },
                    { "CODIGO_MATERIAL", FieldType::Float }, { "VALOR_UNITARIO", FieldType::Float },
                    { "QUANTIDADE", FieldType::Float },
                    { "CODIGO_DESCRICAO_MATERIAL", FieldType::String, 60 } },
                linhas);
        });
    // Three invoices received order 41, stored oldest first; the statement orders them.
    db.server.addHandler(
        QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA N, NORVA_MAT\\.V_ORDEM_COMPRA_ENTREGUE OC"),
        [](Call& call) {
            std::vector<Row> linhas;
            // With no order item found the material is bound as null, and the answer has no rows.
            // This is what makes the dialog of material 3202 empty.
            if (!call.value(QStringLiteral("CODIGO_MATERIAL")).isNull())
                linhas = { { 1501.0, 10.0, 125.0 }, { 1620.0, 12.0, 150.0 }, { 1588.0, 8.0, 100.0 } };
            // Sorted only if the statement ends with this clause, so 1501, 1620, 1588 becomes
            // 1620, 1588, 1501 by the form's request and not by the handler's own choice.
            if (call.text().endsWith(QStringLiteral("ORDER BY N.NOTA_ENTRADA DESC")))
                std::sort(linhas.begin(), linhas.end(),
                    [](const Row& a, const Row& b) { return a[0].toDouble() > b[0].toDouble(); });
            return Answer::result({ { "NOTA_ENTRADA", FieldType::Float }, { "QUANTIDADE", FieldType::Float },
                                      { "VALOR_TOTAL", FieldType::Float } },
                linhas);
        });
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_OC_Novo"), [&](ui::Form& form) {
            auto& h = static_cast<TF_Nota_Entrada_Detalhe_OC_Novo&>(form);
            EXPECT_EQ(h.Caption(), QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
            EXPECT_EQ(h.lblMaterial.Caption(), QStringLiteral("3101 - SAL MINERAL"));
            EXPECT_FALSE(h.B_Novo.Visible());
            EXPECT_FALSE(h.B_Grava.Visible());
            EXPECT_EQ(h.txtValorUnitario.Caption(), QStringLiteral("12,50"));
            EXPECT_EQ(h.txtQuantidade.Caption(), QStringLiteral("30,0000 UN"));
            QList<double> documentos;
            for (h.Q_Notas.First(); !h.Q_Notas.Eof(); h.Q_Notas.Next())
                documentos << h.Q_Notas.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsFloat();
            EXPECT_EQ(documentos, (QList<double> { 1620, 1588, 1501 }));
            // The footers add up the three invoices: 10 + 12 + 8 = 30 and 125 + 150 + 100 = 375.
            // That the quantity equals the 30 of the order item in the header is a coincidence of
            // the data; the two come from different statements.
            EXPECT_EQ(h.view_Notas.FooterSummaryText(0), QStringLiteral("30,0000"));
            EXPECT_EQ(h.view_Notas.FooterSummaryText(1), QStringLiteral("375,00"));
            ui::person::click(h.B_Sair);
        });
        ui::person::click(d.Itens.b_Historico_OC);
        // Read before the dialog is opened a second time, because that opening adds to the same
        // log and the count of 1 would no longer hold.
        const auto notas
            = enviados("FROM NORVA_MAT\\.NOTA_ENTRADA N, NORVA_MAT\\.V_ORDEM_COMPRA_ENTREGUE OC");
        ASSERT_EQ(notas.size(), 1u);
        EXPECT_TRUE(notas[0].line().contains(QStringLiteral(
            "[CODIGO_MATERIAL=Float 3101, ANO_ORDEM_COMPRA=Float 2024, NUMERO_ORDEM_COMPRA=Float 41]")))
            << notas[0].line().toStdString();

        // An item that came with no order opens the dialog empty.
        ASSERT_TRUE(d.Itens.Q_Item_Entrada.Locate(QStringLiteral("CODIGO_MATERIAL"), 3202.0));
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_OC_Novo"), [&](ui::Form& form) {
            auto& h = static_cast<TF_Nota_Entrada_Detalhe_OC_Novo&>(form);
            EXPECT_TRUE(h.Q_Notas.IsEmpty());
            EXPECT_TRUE(h.lblMaterial.Caption().isEmpty());
            ui::person::click(h.B_Sair);
        });
        ui::person::click(d.Itens.b_Historico_OC);
    });
}

// The invoice is saved first without asking for its cattle orders; the look-up binds the invoice's
// key and offers the orders with a total not yet linked to it (one another invoice pays included).
TEST_F(VinculosNota, ACattleOrderIsLinkedFromTheOrdersWithATotalNotYetLinkedToTheInvoice)
{
    exige("EXIGE_ORDEM_COMPRA_ANIMAIS");
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Documentos.groupOrdemCompraAnimais.Visible());
        EXPECT_EQ(d.Documentos.groupOrdemCompraAnimais.Caption(), QStringLiteral("Ordem Compra Animais"));
        // Drops what opening the form sent, so the counts below concern the clicks alone.
        db.server.clearLog();
        escolhe(75);
        ui::person::click(d.Documentos.btnAdicionaOc);
        // 72 and 73 have no positive total and 74 is already linked to invoice 1. 75 is linked to
        // invoice 2 only and is the newer of the two left, so it comes first.
        EXPECT_EQ(oferecidos, (QList<double> { 75, 71 }));
        const auto pesquisa = enviados("FROM NORVA_PEC\\.ORDEM_COMPRA_GADO OG");
        ASSERT_EQ(pesquisa.size(), 1u);
        // Matching the end of the line, from the opening bracket, shows that the invoice key is
        // the only parameter bound.
        EXPECT_TRUE(pesquisa[0].line().endsWith(QStringLiteral("[sequencial_nota_entrada=Float 1]")))
            << pesquisa[0].line().toStdString();
        const auto insert = enviados("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_ORDEM_COMPRA_GADO");
        ASSERT_EQ(insert.size(), 1u);
        EXPECT_TRUE(insert[0].line().endsWith(
            QStringLiteral("[ID_NOTA_ENTRADA_ORD_COMP_GADO=Float 9001, SEQUENCIAL_NOTA_ENTRADA=Float 1, "
                           "ID_ORDEM_COMPRA_GADO=Float 75]")))
            << insert[0].line().toStdString();
        EXPECT_EQ(d.qryOrdCompAnimais.RecordCount(), 1);
        // The flag is read after the link is made, so a click that left the requirement switched
        // off would fail here.
        EXPECT_TRUE(d.valida_ordem_compra_animais);

        // A cancelled look-up adds nothing and shows the grid again.
        escolhe(std::nullopt);
        ui::person::click(d.Documentos.btnAdicionaOc);
        // The log was not cleared in between, so 1 is still the insert of order 75 and the
        // cancelled look-up added none.
        EXPECT_EQ(enviados("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_ORDEM_COMPRA_GADO").size(), 1u);
        EXPECT_EQ(d.qryOrdCompAnimais.RecordCount(), 1);
    });
}

// Unlinking asks first; Yes deletes the link at once by its key.
TEST_F(VinculosNota, UnlinkingACattleOrderAsksAndDeletesTheLinkAtOnce)
{
    exige("EXIGE_ORDEM_COMPRA_ANIMAIS");
    // Stored before the form opens, so the grid shows the link from the start. Key 8800 differs
    // from the 9001 of the sequence, so the DELETE can only have got it from this row.
    db.server.table(QStringLiteral("NOTA_ENTRADA_ORDEM_COMPRA_GADO"))
        .insert(QVariantMap { { "ID_NOTA_ENTRADA_ORD_COMP_GADO", 8800.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "ID_ORDEM_COMPRA_GADO", 74.0 }, { "VALOR_TOTAL", 800.0 } });
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.qryOrdCompAnimais.RecordCount(), 1);
        // No is answered first, on the same row, to show that nothing is sent before the person
        // agrees; the row is then still there for the second click.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        ui::person::click(d.Documentos.btnExcluiOc);
        EXPECT_TRUE(enviados("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_ORDEM_COMPRA_GADO").empty());
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::person::click(d.Documentos.btnExcluiOc);
        const auto apaga = enviados("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_ORDEM_COMPRA_GADO");
        ASSERT_EQ(apaga.size(), 1u);
        EXPECT_TRUE(
            apaga[0].line().endsWith(QStringLiteral("[OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO=Float 8800]")));
        EXPECT_EQ(d.qryOrdCompAnimais.RecordCount(), 0);
    });
}

// Only the supplier's supply rows neither cancelled nor settled are offered; one UPDATE settles
// every row of the chosen code, one UPDATE frees the row of the grid, which is offered again.
TEST_F(VinculosNota, ASupplyOrderIsLinkedAndUnlinkedWithOneUpdateEach)
{
    exige("EXIGE_ORDEM_ABASTECIMENTO");
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Documentos.gbOrdemAbastecimento.Visible());
        escolhe(120);
        ui::person::click(d.Documentos.btnAdicionaOrdemAbastecimento);
        // Rows 1 and 2 share code 120 and both are listed. 121 is cancelled, 122 is settled by
        // invoice 2 and 123 belongs to supplier 777.
        EXPECT_EQ(oferecidos, (QList<double> { 120, 120 }));
        const auto pesquisa = enviados("A\\.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\"");
        ASSERT_EQ(pesquisa.size(), 1u);
        EXPECT_TRUE(pesquisa[0].line().endsWith(QStringLiteral("[codigo_fornecedor=Float 501]")));
        auto vinculos = enviados("^UPDATE /\\*PRG #1753\\*/ NORVA_FIS\\.CTE_VIAGEM_ABASTECIMENTO");
        ASSERT_EQ(vinculos.size(), 1u);
        EXPECT_TRUE(vinculos[0].line().endsWith(
            QStringLiteral("[sequencial_nota_entrada=Float 1, codigo_ordem_abastecimento=Float 120]")))
            << vinculos[0].line().toStdString();
        // A single UPDATE by code reached both rows, so the grid shows two although the person
        // picked one.
        ASSERT_EQ(d.Documentos.Q_OrdemAbastecimento.RecordCount(), 2);
        EXPECT_EQ(d.Documentos.Q_OrdemAbastecimento.FieldByName(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"))
                      ->DisplayText(),
            QStringLiteral("00120"));

        host.expectMessage(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mrYes);
        ui::person::click(d.Documentos.btnExcluiOrdemAbastecimento);
        vinculos = enviados("^UPDATE /\\*PRG #1753\\*/ NORVA_FIS\\.CTE_VIAGEM_ABASTECIMENTO");
        // The first UPDATE is still in the log, so the one that frees the row is the second entry.
        ASSERT_EQ(vinculos.size(), 2u);
        EXPECT_TRUE(vinculos[1].line().contains(QStringLiteral("SET SEQUENCIAL_NOTA_ENTRADA = NULL")));
        EXPECT_TRUE(vinculos[1].line().endsWith(QStringLiteral("[id_cte_viagem_abastecimento=Float 1]")));
        EXPECT_EQ(d.Documentos.Q_OrdemAbastecimento.RecordCount(), 1);

        escolhe(std::nullopt);
        ui::person::click(d.Documentos.btnAdicionaOrdemAbastecimento);
        // Only row 1 was freed, so code 120 is offered once; row 2 is still settled by invoice 1.
        // The look-up is cancelled, yet it has recorded its rows.
        EXPECT_EQ(oferecidos, (QList<double> { 120 }));
    });
}

// The agent settlement created on the start day before its time of day is offered and, chosen,
// accepted; typed ids are checked under the same conditions.
TEST_F(VinculosNota, AnAgentSettlementOfferedIsAcceptedAndATypedOneIsChecked)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The rule is set on the open form instead of in the category, so the panel has to be
        // refreshed by hand with exibeContasCorrentes() before it can be used.
        d.regrasCategoria.valida_comissao = true;
        d.Documentos.exibeContasCorrentes(true);
        ASSERT_TRUE(d.Documentos.PnlContaCorrente.Visible());
        escolhe(801, 3);
        ui::person::click(d.Documentos.SbtContaCorrente);
        // 802 was created before the start day, 803 is held by invoice 2 and 804 is of another
        // supplier. 805 stays because the invoice that holds it is the one being edited.
        EXPECT_EQ(oferecidos, (QList<double> { 801, 805 }));
        EXPECT_EQ(
            d.Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("ID_CONTA_CORRENTE_AGENTE")).toDouble(), 801);
        // The pattern includes the name column so that it matches the look-up and not the check of
        // a single id, which reads the same table.
        const auto pesquisa = enviados("R\\.NOME_FANTASIA .* FROM NORVA_FIN\\.CONTA_CORRENTE_AGENTE");
        ASSERT_EQ(pesquisa.size(), 1u);
        EXPECT_TRUE(pesquisa[0].line().contains(QStringLiteral("codigo_fornecedor=Float 501")));
        EXPECT_TRUE(
            pesquisa[0].line().contains(QStringLiteral("inicio_fechamento=DateTime 2024-05-02T00:00:00")))
            << pesquisa[0].line().toStdString();

        // 804 exists but is of another supplier, 802 is too old and 803 is held by invoice 2, so
        // the last two get the same message. 805 comes at the end to show that a valid id is still
        // accepted after three refusals.
        const struct {
            const char* digitado;
            const char* mensagem;
        } casos[] = {
            { "804",
                "Fornecedor informado na nota diferente do representante informado no fechamento da "
                "comissão!" },
            { "802", "Comissão de Fechamento inválida ou não foi fechada a comissão!" },
            { "803", "Comissão de Fechamento inválida ou não foi fechada a comissão!" },
            { "805", nullptr },
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            if (c.mensagem)
                host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtWarning);
            ui::person::fill(d.Documentos.DBContaCorrente, QString::fromLatin1(c.digitado));
            // The typed id is checked when the focus leaves the field, so without this step
            // neither the message nor the clearing would take place.
            ui::person::focus(d.DBEdit3);
            const QVariant id
                = d.Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("ID_CONTA_CORRENTE_AGENTE"));
            // A refused id must not stay in the invoice. In the first case this also shows that
            // the 801 chosen earlier is gone.
            EXPECT_EQ(id.isNull(), c.mensagem != nullptr) << id.toString().toStdString();
            if (c.mensagem) {
                EXPECT_TRUE(d.Documentos.DBContaCorrente.Focused());
            }
        }
    });
}

// Typing a supplier code lets go of every settlement kind the category asks for; typing the tax
// number, or a change made by code, clears nothing.
TEST_F(VinculosNota, RetypingTheSupplierCodeClearsTheSettlementsTheCategoryAsksFor)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& nota = d.Lista.Q_Nota_Entrada;
        // Fills both settlements again, so each step starts from a state in which a clearing can
        // be seen.
        auto poe = [&nota] {
            nota.FieldByName(QStringLiteral("ID_CONTA_CORRENTE_AGENTE"))->SetAsFloat(801);
            nota.FieldByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"))->SetAsFloat(901);
        };
        auto limpo
            = [&nota](const char* nome) { return nota.FieldValues(QString::fromLatin1(nome)).isNull(); };
        d.regrasCategoria.valida_comissao = true;
        d.regrasCategoria.valida_comissao_compra = true;
        poe();
        ui::person::fill(d.Identificacao.DBEdtCNPJPessoa, QStringLiteral("11222333000144"));
        EXPECT_FALSE(limpo("ID_CONTA_CORRENTE_AGENTE"));
        EXPECT_FALSE(limpo("ID_CONTA_CORRENTE_ENTIDADE"));
        // Setting the text from code stands for a change not made by the person, and must leave
        // the settlements alone.
        d.DBEdit1.SetText(QStringLiteral("502"));
        EXPECT_FALSE(limpo("ID_CONTA_CORRENTE_AGENTE"));
        ui::person::fill(d.DBEdit1, QStringLiteral("501"));
        EXPECT_TRUE(limpo("ID_CONTA_CORRENTE_AGENTE"));
        EXPECT_TRUE(limpo("ID_CONTA_CORRENTE_ENTIDADE"));

        // Only the kinds the category asks for.
        d.regrasCategoria.valida_comissao = false;
        poe();
        // The code typed is the one the invoice already has, so the clearing follows from the
        // typing and not from a different value. The agent settlement stays because its rule was
        // switched off above.
        ui::person::fill(d.DBEdit1, QStringLiteral("501"));
        EXPECT_FALSE(limpo("ID_CONTA_CORRENTE_AGENTE"));
        EXPECT_TRUE(limpo("ID_CONTA_CORRENTE_ENTIDADE"));
        nota.Cancel();
    });
}

// The entity settlement of the type the category asks for, and the messages of each type.
TEST_F(VinculosNota, AnEntitySettlementIsCheckedForTheTypeTheCategoryAsksFor)
{
    // Both types share this text and differ only in the two marked places. The lines are separated
    // by a bare \r, which the comparison with the shown message includes.
    const QString naoLocalizado = QStringLiteral(
        "Código de Fechamento não Localizado!\rVerifique se %1\rSe este fechamento já foi relacionado a um "
        "outra Nota Entrada ou \rSe está setado a Data de Início do Processo de Fechamento de %2 no Config "
        "do "
        "Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
    const QString compra = naoLocalizado.arg(
        QStringLiteral("a Comissão Compra foi fechada ou "), QStringLiteral("Comissão de Compra"));
    const QString frete
        = naoLocalizado.arg(QStringLiteral("o Frete Compra foi fechado ou "), QStringLiteral("Frete Compra"));
    const QString outraEntidade = QStringLiteral(
        "Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
    // With both rules on, purchase commission wins, so 902 of type "FG" is not found. 903 fails
    // the title condition, 904 belongs to another supplier, and 902 and 901 swap roles once only
    // freight is asked for.
    const struct {
        bool comissaoCompra, freteCompra;
        const char* digitado;
        QString mensagem;
    } casos[] = {
        { true, false, "901", {} },
        { true, true, "902", compra },
        { true, false, "903", compra },
        { true, false, "904", outraEntidade },
        { false, true, "902", {} },
        { false, true, "901", frete },
    };
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            d.regrasCategoria.valida_comissao_compra = c.comissaoCompra;
            d.regrasCategoria.valida_fechamento_frete_compra = c.freteCompra;
            // Called again for each case because the caption depends on the rules that were just
            // changed.
            d.Documentos.exibeContasCorrentes(true);
            ASSERT_TRUE(d.Documentos.Pnl_FechamentoComissaEntidade.Visible());
            EXPECT_EQ(d.Documentos.lblFechamentoComissaoEntidade.Caption(),
                c.comissaoCompra ? QStringLiteral("Fechamento Comissão Compra")
                                 : QStringLiteral("Fechamento Frete Compra"));
            if (!c.mensagem.isEmpty())
                host.expectMessage(c.mensagem, ui::mrOk, ui::mtWarning);
            ui::person::fill(d.Documentos.DBE_ComissaoEntidade, QString::fromLatin1(c.digitado));
            ui::person::focus(d.DBEdit3);
            const QVariant id
                = d.Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"));
            EXPECT_EQ(id.isNull(), !c.mensagem.isEmpty()) << id.toString().toStdString();
        }
        // F3 opens the look-up of the type: purchase commission with both flags.
        d.regrasCategoria.valida_comissao_compra = true;
        d.regrasCategoria.valida_fechamento_frete_compra = true;
        escolhe(901, 3);
        ui::person::press(d.Documentos.DBE_ComissaoEntidade, QStringLiteral("F3"));
        // 902 is of the freight type, 903 fails the title condition and 904 is of supplier 777.
        // The last typed case was refused, so the 901 found in the invoice afterwards comes from
        // this look-up.
        EXPECT_EQ(oferecidos, (QList<double> { 901 }));
        EXPECT_EQ(
            d.Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).toDouble(), 901);
    });
}

// Without a supplier the look-ups ask for it and open nothing.
TEST_F(VinculosNota, TheSettlementLookUpsAskForTheSupplierFirst)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.regrasCategoria.valida_comissao = true;
        d.Documentos.exibeContasCorrentes(true);
        // The supplier is taken out only in the open record and never saved; altera() cancels the
        // edit once the play is over.
        d.Lista.Q_Nota_Entrada.Edit();
        d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Clear();
        host.expectMessage(QStringLiteral("Informe o Fornecedor!"), ui::mrOk, ui::mtWarning);
        ui::person::click(d.Documentos.SbtContaCorrente);
        // No form is expected here, only the message. The empty log shows in addition that the
        // supplier is asked for before any settlement statement is sent.
        EXPECT_TRUE(enviados("CONTA_CORRENTE_AGENTE C").empty());
    });
}

} // namespace
