// The related documents of an incoming invoice, driven as a clerk does from the detail form's page:
// the record form's row checked before it is posted, a whole load related as one row per outgoing
// invoice, the manual apportionment, the producer invoice's access key and a stored row altered.

#include <memory>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "purchase/invoices/subforms/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;
using Registro = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// The text expected when a share of zero is confirmed under manual apportionment. It is a view
// over a literal, so the test turns it into a QString with toString() before handing it to the
// message expectation.
constexpr QStringView kRateioObrigatorio
    = u"Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é "
      u"obrigatório preencher o Valor de Rateio!";

// An invoice that others relate: key, number, series, species, partner's tax number, situation.
struct NotaConhecida {
    // Answered as CHAVE and later stored in NOTA_ENTRADA_RELACIONADA. Key 1 is the invoice the
    // tests have open, which is how a relation to itself is provoked.
    double chave;
    double numero;
    const char* serie;
    const char* especie;
    const char* cgc;
    const char* situacao;
};

// An outgoing invoice of a load: key, number, its load, the load's master, transshipment, situation.
struct NotaSaida {
    double chave;
    double numero;
    double romaneio;
    // Null means that the load has no master. The load handler then falls back to the invoice's
    // own load, so a null must stay distinguishable from a number.
    QVariant mestre;
    double transbordo;
    const char* situacao;
};

// Fixture that keeps NOTA_ENTRADA_DOCUMENTOS as a table inside the scripted server. What the forms
// insert, alter or delete is therefore seen by the later duplicate counts, sums and lists. The
// invoices known to the server are members read when a statement arrives, so a test may change
// them while a form is open.
class DocumentosRelacionadosNota : public CabecalhoNota {
protected:
    // Registers the table and the answers before a test body runs. Handlers are chosen by a
    // pattern over the statement's text, so a change of wording in the forms' SQL can leave a
    // statement unanswered.
    DocumentosRelacionadosNota()
    {
        db.categoria.categorias[kCompra].insert(QStringLiteral("RELACIONAR_DOCUMENTOS"), 1.0);
        db.detalhe.consultas.insert(
            QStringLiteral("NORVA_MAT.Categoria_Nota_Entrada|PERMITIR_DIGITACAO_MANUAL"),
            QStringLiteral("1"));
        // Column order matters: the row predicates below read r[1] as SEQUENCIAL_NOTA_ENTRADA and
        // r[3] as NOTA_SAIDA_RELACIONADA. A column inserted before these would silently change
        // what they compare.
        std::vector<db::Column> colunas;
        for (const char* c : { "ID_NOTA_ENTRADA_DOCUMENTOS", "SEQUENCIAL_NOTA_ENTRADA",
                 "NOTA_ENTRADA_RELACIONADA", "NOTA_SAIDA_RELACIONADA", "SEQUENCIAL_NOTA_SAIDA",
                 "ID_NOTA_FISCAL_PRODUTOR", "ID_RECEBIMENTO_GADO", "ID_CTE", "SEQUENCIAL_ROMANEIO",
                 "VALOR_RATEIO", "VALOR_FRETE", "VALOR_TOTAL", "NP_MODELO_DOCUMENTO_FISCAL",
                 "CODIGO_ENTIDADE", "NP_ID_ENTIDADE", "NP_ID_PROPRIEDADE_RURAL" })
            colunas.push_back({ c, FieldType::Float });
        // TIPO is wide enough for the list's texts, such as "Inconsistência", as well as for the
        // one-letter kinds, because the tests store both.
        for (const char* c :
            { "TIPO", "CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE",
                "CHAVE_ACESSO", "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA", "DESC_PROPRIEDADE_RURAL" })
            colunas.push_back({ c, FieldType::String, 60 });
        for (const char* c : { "DATA_ENTRADA", "DATA_EMISSAO" })
            colunas.push_back({ c, FieldType::DateTime });
        db.server.addTable({ QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"), colunas, {} });

        // The counter is raised before it is answered, so the first key handed out is 701. The
        // whole-load insert draws on the same counter, and both stay clear of the key 60 used for
        // rows stored beforehand.
        db.server.addHandler(
            QStringLiteral("^SELECT NORVA_MAT\\.SQ_NOTA_ENTRADA_DOCUMENTOS\\.NEXTVAL"), [this](Call&) {
                return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { ++sequencia } });
            });
        // The row the record form saved, and the rows of a whole load.
        db.server.addHandler(
            QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"), [](Call& call) {
                // The pattern is anchored at INSERT, so the rows of a whole load, which start with
                // BEGIN INSERT, do not come here. The tests rely on this to tell the form's own
                // row from the load's rows.
                call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS")).insert(relacao(call));
                return Answer::affected(1);
            });
        db.server.addHandler(
            QStringLiteral("^BEGIN INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"),
            [this](Call& call) {
                QVariantMap linha = relacao(call);
                // The key is assigned here from the shared counter and replaces one that relacao
                // may have copied from the parameters.
                linha.insert(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), ++sequencia);
                call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS")).insert(linha);
                return Answer::affected(1);
            });
        db.server.addHandler(QStringLiteral("^UPDATE NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"), [](Call& call) {
            QVariantMap linha = relacao(call);
            // The kind is left out of the update because the statement keeps the stored one when
            // the parameter is longer than one character. The stored row therefore never shows a
            // change of kind; the rule itself is checked in the statement's text.
            linha.remove(QStringLiteral("TIPO"));
            // The row is located by the key it had before the edit,
            // OLD_ID_NOTA_ENTRADA_DOCUMENTOS, while the new values come from the ordinary
            // parameters.
            return Answer::affected(
                call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"))
                    .update(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"),
                        call.value(QStringLiteral("OLD_ID_NOTA_ENTRADA_DOCUMENTOS")), linha));
        });
        db.server.addHandler(
            QStringLiteral("^BEGIN DELETE /\\*PRG #1753\\*/ FROM NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"),
            [](Call& call) {
                return Answer::affected(call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"))
                                            .remove(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"),
                                                call.value(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))));
            });
        // The record form's clean-up of an outgoing-kind invoice: rows without an outgoing invoice.
        db.server.addHandler(
            QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_MAT\\.nota_entrada_documentos"),
            [](Call& call) {
                // A null key converts to 0, so rows with a null and rows with a zero outgoing
                // invoice are both removed, and only those of the invoice passed as parameter.
                auto& t = call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"));
                const QVariant nota = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                return Answer::affected(t.remove(t.find(
                    [&](const db::scripted::Row& r) { return r[1] == nota && r[3].toDouble() == 0; })));
            });

        // The duplicate check. One handler serves both directions and reads from the statement's
        // text which related key is being counted.
        db.server.addHandler(QStringLiteral("COUNT\\(\\*\\) RELACIONADOS FROM"), [](Call& call) {
            const QString coluna = call.text().contains(QStringLiteral("D.NOTA_ENTRADA_RELACIONADA ="))
                ? QStringLiteral("NOTA_ENTRADA_RELACIONADA")
                : QStringLiteral("NOTA_SAIDA_RELACIONADA");
            const auto& t = call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"));
            double n = 0;
            // The row being saved is excluded by its key, so altering it does not count it as its
            // own duplicate. With row 60 relating invoice 4, a new row for invoice 4 gets 1, while
            // row 60 saved again gets 0.
            for (int r : t.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                     call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))))
                if (t.value(r, coluna).toDouble() == call.value(QStringLiteral("RELACIONADA")).toDouble()
                    && t.value(r, QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
                        != call.value(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS")))
                    ++n;
            return Answer::result({ { "RELACIONADOS", FieldType::Float } }, { { n } });
        });
        // The shares stored: of the other rows, or of all with the invoice's total.
        db.server.addHandler(
            QStringLiteral(
                "^SELECT /\\*PRG #1753\\*/ (N\\.VALOR_TOTAL, )?\\(?(SELECT )?NVL\\(SUM\\(D\\.VALOR_RATEIO"),
            [this](Call& call) {
                const auto& t = call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"));
                double soma = 0;
                // Without a relation key among the parameters all rows of the invoice are added;
                // with one, that row is skipped. A share being edited is thus not counted twice,
                // once as stored and once as typed.
                for (int r : t.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                         call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))))
                    if (!call.hasParam(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
                        || t.value(r, QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
                            != call.value(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS")))
                        soma += t.value(r, QStringLiteral("VALOR_RATEIO")).toDouble();
                // The pattern accepts two statements with different result shapes. The invoice's
                // total is answered as a first column only when the statement selects it.
                if (!call.text().contains(QStringLiteral("N.VALOR_TOTAL")))
                    return Answer::result({ { "VALOR_RATEADO", FieldType::Float } }, { { soma } });
                return Answer::result(
                    { { "VALOR_TOTAL", FieldType::Float }, { "VALOR_RATEADO", FieldType::Float } },
                    { { valorNota, soma } });
            });
        // Finds incoming invoices by number, series and species together. The partner's tax number
        // takes no part, so the two invoices numbered 1504 both match and the form is told that
        // the data are ambiguous.
        db.server.addHandler(
            QStringLiteral("N\\.SITUACAO, N\\.SEQUENCIAL_NOTA_ENTRADA CHAVE"), [this](Call& call) {
                std::vector<db::scripted::Row> linhas;
                for (const NotaConhecida& n : notasEntrada)
                    if (n.numero == call.value(QStringLiteral("NUMERO")).toDouble()
                        && call.value(QStringLiteral("SERIE")).toString() == QLatin1String(n.serie)
                        && call.value(QStringLiteral("ESPECIE")).toString() == QLatin1String(n.especie))
                        linhas.push_back({ n.chave, QString::fromLatin1(n.situacao) });
                // The count can be filled in only after the scan, since each row carries the total
                // of matches. For 1504 both rows get 2, for 1502 the single row gets 1, and for
                // 1509 the result is empty.
                for (auto& l : linhas)
                    l.push_back(double(linhas.size()));
                return Answer::result({ { "CHAVE", FieldType::Float }, { "SITUACAO", FieldType::String, 1 },
                                          { "QUANTIDADE", FieldType::Float } },
                    linhas);
            });
        db.server.addHandler(
            QStringLiteral("S\\.SITUACAO, S\\.SEQUENCIAL_NOTA_SAIDA CHAVE"), [this](Call& call) {
                std::vector<db::scripted::Row> linhas;
                // Matching by number alone is enough here because the numbers in notasSaida are
                // distinct, which is also why the quantity is a fixed 1. A repeated number added
                // to the list would need a real count, as in the incoming lookup.
                for (const NotaSaida& n : notasSaida)
                    if (n.numero == call.value(QStringLiteral("NUMERO")).toDouble())
                        linhas.push_back({ n.chave, QString::fromLatin1(n.situacao), 1.0 });
                return Answer::result({ { "CHAVE", FieldType::Float }, { "SITUACAO", FieldType::String, 1 },
                                          { "QUANTIDADE", FieldType::Float } },
                    linhas);
            });
        // The outgoing invoices of a load and of the loads whose master it is, not cancelled nor
        // related to the invoice yet.
        db.server.addHandler(
            QStringLiteral("R\\.TRANSBORDO_CARGA FROM NORVA_MAT\\.NOTA_SAIDA S"), [this](Call& call) {
                const double romaneio = call.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble();
                // The relations are read when the statement runs, so invoices related earlier in
                // the same test are already left out.
                const auto& t = call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"));
                std::vector<db::scripted::Row> linhas;
                for (const NotaSaida& n : notasSaida) {
                    // An invoice belongs to the load asked for if it is in that load or if that
                    // load is its master. For load 40 this takes 801, 804 and 805 directly and 802
                    // and 803 through their master, but not 806 of load 50.
                    const bool doRomaneio = n.romaneio == romaneio
                        || (n.mestre.isNull() ? n.romaneio : n.mestre.toDouble()) == romaneio;
                    // Only a relation to the same incoming invoice rules an outgoing one out;
                    // being related to a different invoice would not.
                    const bool relacionada
                        = !t.find([&](const db::scripted::Row& r) {
                                return r[1] == call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                                    && r[3].toDouble() == n.chave;
                            }).empty();
                    // For load 40, with 805 already related, 804 falls out as cancelled and 801,
                    // 802 and 803 remain. The load and its master both go back, as the form needs
                    // them to choose the load it stores.
                    if (doRomaneio && !relacionada && QLatin1String(n.situacao) != QLatin1String("C"))
                        linhas.push_back({ n.chave, n.romaneio, n.mestre, n.transbordo });
                }
                return Answer::result({ { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
                                          { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                                          { "SEQUENCIAL_ROMANEIO_MESTRE", FieldType::Float },
                                          { "TRANSBORDO_CARGA", FieldType::Float } },
                    linhas);
            });
        // No rows: the lookup over the relations and their incoming invoices finds no species in
        // these tests.
        db.server.addResult(
            QStringLiteral("NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS D, NORVA_MAT\\.NOTA_ENTRADA N"),
            { { "ESPECIE", FieldType::String, 5 } }, {});
        // The farmer 12 and his property 88, registered under the CNPJ 11222333000181 in RS.
        db.server.addHandler(
            QStringLiteral("FROM NORVA_PEC\\.PROPRIEDADE_RURAL P, NORVA_VEN\\.ENTIDADE E"), [](Call& call) {
                // Both codes must match together. Another pair gets an empty result, as a property
                // that does not belong to that farmer would.
                const bool dele = call.value(QStringLiteral("CODIGO_ENTIDADE")).toDouble() == 12
                    && call.value(QStringLiteral("ID_PROPRIEDADE_RURAL")).toDouble() == 88;
                return Answer::result({ { "ID_PROPRIEDADE_RURAL", FieldType::Float } },
                    dele ? std::vector<db::scripted::Row> { { 88.0 } } : std::vector<db::scripted::Row> {});
            });
        // The property's own CNPJ is null, so the number quoted in the refusal of the access key
        // has to come from CNPJ_PECUARISTA. The 43 agrees with the first two digits of the keys
        // the test builds, leaving the CNPJ as the difference between its two cases.
        db.server.addResult(QStringLiteral("ES\\.CODIGO_ORGAO_SEFAZ, P\\.CNPJ_PROPRIEDADE"),
            { { "CODIGO_ORGAO_SEFAZ", FieldType::Float }, { "CNPJ_PROPRIEDADE", FieldType::String, 14 },
                { "CNPJ_PECUARISTA", FieldType::String, 14 }, { "CPF_CNPJ", FieldType::String, 18 } },
            { { 43.0, QVariant(), QStringLiteral("11222333000181"), QStringLiteral("999.999.999-99") } });
    }

    // The values a relation was written with.
    static QVariantMap relacao(Call& call)
    {
        QVariantMap linha;
        // A parameter the statement does not carry leaves no entry in the map, so an insert or
        // update touches just the columns it was given.
        for (const char* c : { "ID_NOTA_ENTRADA_DOCUMENTOS", "SEQUENCIAL_NOTA_ENTRADA", "TIPO",
                 "SEQUENCIAL_ROMANEIO", "VALOR_RATEIO", "ESPECIE", "SERIE", "NUMERO_DOCUMENTO",
                 "CHAVE_ACESSO", "NP_MODELO_DOCUMENTO_FISCAL" })
            if (call.hasParam(QString::fromLatin1(c)))
                linha.insert(QString::fromLatin1(c), call.value(QString::fromLatin1(c)));
        // A related key of 0 is stored as null, so the tests can ask isNull() for the side that is
        // not related, whichever way the form sends an empty key.
        for (const char* c : { "NOTA_ENTRADA_RELACIONADA", "NOTA_SAIDA_RELACIONADA" }) {
            const QVariant v = call.value(QString::fromLatin1(c));
            linha.insert(QString::fromLatin1(c), v.toDouble() == 0 ? QVariant() : v);
        }
        return linha;
    }

    // Puts a row straight into the table, without a statement. It must run before naPagina to be
    // in the list when the page is shown, and it is not counted among the inserts the tests
    // examine.
    void relacaoGuardada(const QVariantMap& valores)
    {
        db.server.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS")).insert(valores);
    }

    // The invoice 1 of kind `tipo` opened, its related documents page chosen; play runs on the page.
    void naPagina(const QString& tipo, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        // The kind and the manual apportionment are written to the invoice before it is opened. A
        // test that wants rateioManual must set it before calling naPagina; a later change would
        // not reach the stored invoice.
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
            { { QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"), tipo },
                { QStringLiteral("RATEIO_MANUAL"), rateioManual } });
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Relacionados.tsDocumentosRelacionados.TabVisible());
            ui::person::choose(d.PageControl1, d.Relacionados.tsDocumentosRelacionados);
            play(d);
            // Drops whatever edit is pending on the invoice itself before closing, since these
            // tests are about its related documents and not about saving the header.
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }

    // The record form opened by the button; play runs on it.
    void noRegistro(ui::SpeedButton& botao, const std::function<void(Registro&)>& play)
    {
        // The expectation has to stand before the click, because the click is what opens the form.
        // The cast relies on the class name given here being the form that is really opened.
        host.expectForm(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"),
            [play](ui::Form& f) { play(static_cast<Registro&>(f)); });
        ui::person::click(botao);
    }

    static void escreve(Registro& f, const char* campo, const QVariant& valor)
    {
        // Writes to the dataset field directly instead of typing into a control. The load number
        // and the share go through ui::person::fill instead, as they are entered on their
        // controls.
        f.MainTable->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    }

    // Leaves the record form without saving.
    static void sai(Registro& f)
    {
        // The cancel comes first because closing the form saves a pending row. Without it, the
        // data just refused would be posted again on the way out.
        f.MainTable->Cancel();
        ui::person::click(f.B_Sair);
    }

    // Copies the stored relations in table order, keyed by column name. With one row stored
    // beforehand, linhas[0] is that row and linhas[1] the one the form added.
    std::vector<QVariantMap> relacoes()
    {
        const auto& t = db.server.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"));
        std::vector<QVariantMap> linhas;
        for (int r = 0; r < t.rowCount(); ++r) {
            QVariantMap l;
            for (const auto& c : t.columns())
                l.insert(c.name, t.value(r, c.name));
            linhas.push_back(l);
        }
        return linhas;
    }

    double sequencia = 700;
    // The invoice's total as the share handler answers it. The proposed share and the upper limit
    // in the manual apportionment test are both worked out against it.
    double valorNota = 1200;
    double rateioManual = 0;
    // Invoice 1 is the one being edited, 3 is cancelled, and 4 and 5 share number, series and
    // species. Each refusal in the first test depends on one of these entries, while 1502 is the
    // plain valid case.
    std::vector<NotaConhecida> notasEntrada { { 1, 1501, "1", "NFE", "11222333000181", "A" },
        { 2, 1502, "1", "NFE", "11222333000181", "A" }, { 3, 1503, "1", "NFE", "11222333000181", "C" },
        { 4, 1504, "1", "NFE", "11222333000181", "A" }, { 5, 1504, "1", "NFE", "55443322000111", "A" } };
    // Arranged around load 40: two loads have it as master, one with transshipment and one
    // without, and the load itself holds one cancelled invoice. Load 50 is there to show that
    // unrelated loads stay out.
    std::vector<NotaSaida> notasSaida { { 801, 5120, 40, QVariant(), 0, "A" },
        { 802, 5121, 41, 40.0, 1, "A" }, { 803, 5122, 42, 40.0, 0, "A" },
        { 804, 5123, 40, QVariant(), 0, "C" }, { 805, 5124, 40, QVariant(), 0, "A" },
        { 806, 5125, 50, QVariant(), 0, "A" } };
};

// Runs the refusals and then one accepted invoice through a fresh record form each time. Only the
// accepted one may leave a row and an insert behind, which the counts at the end prove.
TEST_F(DocumentosRelacionadosNota, ATypedIncomingInvoiceIsResolvedAndRefusedWhenItIsNoOtherValidOne)
{
    // Invoice 4 is related beforehand so that the last step can meet a duplicate. It does not
    // disturb the 1504 case, which is refused as ambiguous.
    relacaoGuardada({ { QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 60.0 },
        { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0 }, { QStringLiteral("TIPO"), QStringLiteral("E") },
        { QStringLiteral("NOTA_ENTRADA_RELACIONADA"), 4.0 }, { QStringLiteral("VALOR_RATEIO"), 0.0 } });
    const struct {
        double numero;
        const char* mensagem;
    } casos[] = {
        { 1501,
            "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela "
            "mesma!" },
        { 1503, "Operação não permitida! Nota Fiscal Cancelada ou Denegada!" },
        { 1509, "A nota de entrada informada não foi localizada. Por favor, verifique os dados!" },
        { 1504,
            "Existe mais de uma nota de entrada cadastrada com os parametros informados. \nPor favor, "
            "localize a nota desejada pelo botão de pesquisa!" },
        { 1502, nullptr },
    };
    naPagina(QStringLiteral("NE"), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.numero);
            noRegistro(d.Relacionados.b_addDocumentosRelacionados, [&](Registro& f) {
                // QString::number on a double keeps six significant digits, so 1501.0 is written
                // as "1501". A number of seven digits or more would come out in exponent form and
                // match nothing.
                escreve(f, "NUMERO_DOCUMENTO", QString::number(c.numero));
                escreve(f, "SERIE", QStringLiteral("1"));
                escreve(f, "ESPECIE", QStringLiteral("NFE"));
                if (c.mensagem)
                    host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtInformation);
                ui::person::click(f.B_Grava);
                // A refused save leaves the form open, so it has to be left by hand. The accepted
                // case closes with the save itself.
                if (c.mensagem)
                    sai(f);
            });
        }
        // Relating the stored invoice 4 once more is refused as a duplicate.
        notasEntrada[4].numero = 1590;
        noRegistro(d.Relacionados.b_addDocumentosRelacionados, [&](Registro& f) {
            escreve(f, "NUMERO_DOCUMENTO", QStringLiteral("1504"));
            escreve(f, "SERIE", QStringLiteral("1"));
            escreve(f, "ESPECIE", QStringLiteral("NFE"));
            host.expectMessage(QStringLiteral("Documento já relacionado!"), ui::mrOk, ui::mtInformation);
            ui::person::click(f.B_Grava);
            sai(f);
        });
        // The kind cannot be changed while the invoice has relations, since those stored belong to
        // the current kind.
        EXPECT_FALSE(d.Relacionados.dbcomboTipo.Enabled());
    });
    const auto linhas = relacoes();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].value(QStringLiteral("NOTA_ENTRADA_RELACIONADA")).toDouble(), 2.0);
    EXPECT_EQ(linhas[1].value(QStringLiteral("TIPO")).toString(), QStringLiteral("E"));
    EXPECT_TRUE(linhas[1].value(QStringLiteral("NOTA_SAIDA_RELACIONADA")).isNull());
    EXPECT_EQ(
        db.server.statements(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS")).size(), 1u);
}

// Load 99 has no invoices and is refused; load 40 then yields three rows. The test also checks
// that the form writes no row of its own and that the load's rows are committed.
TEST_F(DocumentosRelacionadosNota, AWholeLoadIsRelatedAsOneRowPerAvailableOutgoingInvoiceAndNoRowOfItsOwn)
{
    relacaoGuardada({ { QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 60.0 },
        { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0 }, { QStringLiteral("TIPO"), QStringLiteral("S") },
        { QStringLiteral("NOTA_SAIDA_RELACIONADA"), 805.0 },
        { QStringLiteral("SEQUENCIAL_ROMANEIO"), 40.0 } });
    naPagina(QStringLiteral("NS"), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const char* romaneio : { "99", "40" }) {
            SCOPED_TRACE(romaneio);
            noRegistro(d.Relacionados.b_addDocumentosRelacionados, [&](Registro& f) {
                // The load's own check against the invoice's carrier belongs to the record form.
                f.edt_romaneio_ns.OnExit = nullptr;
                ui::person::fill(f.edt_romaneio_ns, QString::fromLatin1(romaneio));
                // The comparison through string_view looks at the characters. Comparing the two
                // const char pointers would depend on whether the literals share an address.
                if (romaneio == std::string_view("99")) {
                    host.expectMessage(
                        QStringLiteral("Não existem notas disponíveis para o romaneio informado!"), ui::mrOk,
                        ui::mtInformation);
                    ui::person::click(f.B_Grava);
                    sai(f);
                    return;
                }
                // Empties the log so that the inserts and the commit examined below come from this
                // save and not from opening the page or from the refused load.
                db.server.clearLog();
                ui::person::click(f.B_Grava);
            });
        }
        // The row stored beforehand plus the three of the load, which also shows that the list was
        // refreshed after the save.
        EXPECT_EQ(d.Relacionados.q_DocumentosRelacionados.RecordCount(), 4);
        EXPECT_FALSE(d.Relacionados.dbcomboTipo.Enabled());
    });
    // Its own load, a transshipment under its master, another load of the master as itself; the
    // cancelled and the already related invoices are left out.
    const auto insercoes = db.server.statements(QStringLiteral("^BEGIN INSERT"));
    ASSERT_EQ(insercoes.size(), 3u);
    // The transshipped 802 is stored under its master 40 although its own load is 41. Invoice 803
    // has the same master but no transshipment and keeps its load 42. The order is that of
    // notasSaida.
    const std::pair<double, double> esperadas[] = { { 801, 40 }, { 802, 40 }, { 803, 42 } };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parametro(insercoes[i], "NOTA_SAIDA_RELACIONADA").toDouble(), esperadas[i].first);
        EXPECT_EQ(parametro(insercoes[i], "SEQUENCIAL_ROMANEIO").toDouble(), esperadas[i].second);
        EXPECT_EQ(parametro(insercoes[i], "TIPO").toString(), QStringLiteral("S"));
        EXPECT_EQ(parametro(insercoes[i], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1.0);
    }
    EXPECT_TRUE(
        db.server.statements(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS")).empty());
    // Stored in the record form's transaction, which commits.
    const auto& log = db.server.log();
    // Looks for the last insert of the load. The count asserted above guarantees that one exists,
    // so the starting value 0 is not mistaken for a find.
    std::size_t ultima = 0;
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].text.startsWith(QStringLiteral("BEGIN INSERT")))
            ultima = i;
    bool confirmada = false;
    // From that insert on, a commit must come before a rollback. The loop stops at the first
    // commit, so what happens after it does not matter here.
    for (std::size_t i = ultima; i < log.size() && !confirmada; ++i) {
        ASSERT_NE(log[i].kind, db::scripted::LogEntry::Kind::Rollback);
        confirmada = log[i].kind == db::scripted::LogEntry::Kind::Commit;
    }
    EXPECT_TRUE(confirmada);
    for (const QVariantMap& l : relacoes())
        EXPECT_FALSE(l.value(QStringLiteral("NOTA_SAIDA_RELACIONADA")).isNull())
            << "an empty relation was stored";
    EXPECT_EQ(relacoes().size(), 4u);
}

// All three shares are tried on the same open form: a refusal leaves it open with the typed
// invoice intact, and the accepted value closes it.
TEST_F(DocumentosRelacionadosNota, AManualShareIsProposedFromWhatIsLeftAndRefusedWhenZeroOrAboveTheInvoice)
{
    rateioManual = 1;
    relacaoGuardada({ { QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 60.0 },
        { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0 }, { QStringLiteral("TIPO"), QStringLiteral("E") },
        { QStringLiteral("NOTA_ENTRADA_RELACIONADA"), 4.0 }, { QStringLiteral("VALOR_RATEIO"), 1000.0 } });
    naPagina(QStringLiteral("NE"), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        noRegistro(d.Relacionados.b_addDocumentosRelacionados, [&](Registro& f) {
            // The proposal is what the stored shares leave of the invoice: 1200 - 1000 = 200.
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("VALOR_RATEIO"))->AsFloat(), 200.0);
            escreve(f, "NUMERO_DOCUMENTO", QStringLiteral("1502"));
            escreve(f, "SERIE", QStringLiteral("1"));
            escreve(f, "ESPECIE", QStringLiteral("NFE"));
            const struct {
                const char* valor;
                QString mensagem;
            } casos[] = {
                { "0", kRateioObrigatorio.toString() },
                { "250,5",
                    QStringLiteral(
                        "Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 1250,5 "
                        "ultrapassou o valor da nota Fiscal R$ 1200! Por Favor Verifique!") },
                { "200", QString() },
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.valor);
                ui::person::fill(f.DBEditValorRateio, QString::fromLatin1(c.valor));
                if (!c.mensagem.isEmpty())
                    host.expectMessage(c.mensagem, ui::mrOk, ui::mtError);
                ui::person::click(f.B_Grava);
            }
        });
    });
    const auto linhas = relacoes();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].value(QStringLiteral("VALOR_RATEIO")).toDouble(), 200.0);
}

// The two keys differ in the CNPJ and in the check digit that follows from it, so the refusal can
// be put down to the CNPJ.
TEST_F(DocumentosRelacionadosNota, ATypedNfeProducerInvoiceWhoseKeyCarriesAnotherCnpjIsRefused)
{
    // cUF 43, May 2024, the CNPJ, model 55, series 1, number 4431, the form of issue and the code.
    auto chave = [](const char* cnpj) {
        // 6 digits of state, year and month, 14 of CNPJ and 23 for the rest make 43; the check
        // digit completes the 44 of an NF-e access key.
        const QString base = QStringLiteral("432405") + QString::fromLatin1(cnpj)
            + QStringLiteral("55001000004431100004431");
        // The digit is computed for each CNPJ, so the key with the foreign CNPJ is not turned down
        // for a wrong check digit before the CNPJ is compared.
        return base + CalculaModulo11(base, 9, false);
    };
    const struct {
        const char* cnpj;
        const char* mensagem;
    } casos[] = {
        { "99888777000166",
            "O CNPJ 99888777000166 informado na chave de acesso diverge do CNPJ cadastrado na "
            "Propriedade rural ou Entidade 11222333000181 !" },
        { "11222333000181", nullptr },
    };
    naPagina(QStringLiteral("NP"), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cnpj);
            noRegistro(d.Relacionados.b_addDocumentosRelacionados, [&](Registro& f) {
                // The kind P is already set when the form opens from an NP page; the test does not
                // write it.
                EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("P"));
                escreve(f, "NP_MODELO_DOCUMENTO_FISCAL", 5.0);
                escreve(f, "ESPECIE", QStringLiteral("NFe"));
                escreve(f, "CHAVE_ACESSO", chave(c.cnpj));
                escreve(f, "NUMERO_DOCUMENTO", QStringLiteral("4431"));
                escreve(f, "SERIE", QStringLiteral("1"));
                // Entity 12 with property 88 is the one pair the scripted server knows. The number
                // and series agree with those inside the key.
                escreve(f, "CODIGO_ENTIDADE", 12.0);
                escreve(f, "NP_ID_PROPRIEDADE_RURAL", 88.0);
                escreve(f, "DATA_EMISSAO", QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
                if (c.mensagem)
                    host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtError);
                ui::person::click(f.B_Grava);
                if (c.mensagem)
                    sai(f);
            });
        }
    });
    const auto insercoes
        = db.server.statements(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"));
    ASSERT_EQ(insercoes.size(), 1u);
    EXPECT_EQ(parametro(insercoes[0], "TIPO").toString(), QStringLiteral("P"));
    EXPECT_EQ(parametro(insercoes[0], "NP_MODELO_DOCUMENTO_FISCAL").toDouble(), 5.0);
    EXPECT_EQ(parametro(insercoes[0], "NP_ID_PROPRIEDADE_RURAL").toDouble(), 88.0);
    // In Oracle a DECODE without a default gives null, so the access key is stored for kind P and
    // left empty for the others.
    EXPECT_TRUE(insercoes[0].text.contains(QStringLiteral("DECODE(:TIPO, 'P', :CHAVE_ACESSO)")));
}

// Saves a stored row again with its related invoice unchanged. The duplicate count has to leave
// out row 60 itself, otherwise the save would be refused.
TEST_F(DocumentosRelacionadosNota, AStoredOutgoingRelationAlteredIsNoDuplicateOfItself)
{
    relacaoGuardada({ { QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 60.0 },
        { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0 },
        { QStringLiteral("TIPO"), QStringLiteral("Saída") },
        { QStringLiteral("NOTA_SAIDA_RELACIONADA"), 801.0 },
        { QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("5120") },
        { QStringLiteral("SEQUENCIAL_ROMANEIO"), 40.0 } });
    naPagina(QStringLiteral("NS"), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        noRegistro(d.Relacionados.B_modificaRef, [&](Registro& f) {
            EXPECT_EQ(f.pc_Notas.ActivePage(), &f.ts_nota_saida);
            // A stored outgoing relation is shown without its save button: saved as the close does.
            f.Grava();
            ui::person::click(f.B_Sair);
        });
    });
    const auto alteracoes
        = db.server.statements(QStringLiteral("^UPDATE NORVA_MAT\\.NOTA_ENTRADA_DOCUMENTOS"));
    ASSERT_EQ(alteracoes.size(), 1u);
    // The old key shows that the existing row was altered, and the related key that it still
    // points to the same invoice.
    EXPECT_EQ(parametro(alteracoes[0], "OLD_ID_NOTA_ENTRADA_DOCUMENTOS").toDouble(), 60.0);
    EXPECT_EQ(parametro(alteracoes[0], "NOTA_SAIDA_RELACIONADA").toDouble(), 801.0);
    // The list's kind text is not written over the stored kind.
    EXPECT_TRUE(
        alteracoes[0].text.contains(QStringLiteral("D.TIPO = DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO)")));
}

// A relation without a matching document is refused for alteration before a record form opens,
// which is why no form is expected here. Deleting it is the way out, and it unlocks the choice of
// kind.
TEST_F(DocumentosRelacionadosNota, AnImportedInconsistencyCannotBeAlteredButIsDeletedAfterTheQuestion)
{
    relacaoGuardada({ { QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 60.0 },
        { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0 },
        { QStringLiteral("TIPO"), QStringLiteral("Inconsistência") } });
    naPagina(QStringLiteral("NE"), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(
            QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi "
                           "encontrado no sistema após a importação!Por favor, exclua e lance-o "
                           "novamente!"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(d.Relacionados.B_modificaRef);
        // The refusal comes first: the row must survive it, or the second click would have nothing
        // to delete. The single delete counted below confirms that the answer No sent no
        // statement.
        for (const int resposta : { ui::mrNo, ui::mrYes }) {
            host.expectMessage(
                QStringLiteral("Confirma exclusão do registro?"), resposta, ui::mtConfirmation);
            ui::person::click(d.Relacionados.b_delDocumentosRelacionados);
        }
        EXPECT_TRUE(d.Relacionados.q_DocumentosRelacionados.IsEmpty());
        EXPECT_TRUE(d.Relacionados.dbcomboTipo.Enabled());
    });
    const auto exclusoes = db.server.statements(QStringLiteral("^BEGIN DELETE"));
    ASSERT_EQ(exclusoes.size(), 1u);
    EXPECT_EQ(parametro(exclusoes[0], "ID_NOTA_ENTRADA_DOCUMENTOS").toDouble(), 60.0);
    // The deletion carries its own COMMIT inside the block, so it stands even though naPagina
    // cancels the invoice's edit afterwards.
    EXPECT_TRUE(exclusoes[0].text.contains(QStringLiteral("COMMIT;")));
}

} // namespace
