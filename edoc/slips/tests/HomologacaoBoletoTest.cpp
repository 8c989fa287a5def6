/*
 * Checks the key that records an account's slip configuration: how its values are joined and
 * split, when it is stored and how a changed configuration is reported. The tables live in the
 * scripted server, and the handlers find and change rows by the bound parameters, so one check
 * sees what an earlier one wrote. A test puts a homologation row in place, changes titulo or the
 * form's fields and calls verifica; it then reads the tables and ContaDivergenciasHomologacao,
 * which answers for the latest check. An account in homologation gets a new key and a history row,
 * while a homologated one is only compared.
 */
#include "edoc/slips/HomologacaoBoleto.h"

#include <QDateTime>

#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "frame/U_NORVA_Criptografia.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;
using db::scripted::Table;

// The texts the checks show. An account in homologation gives the first at each check; a
// homologated one gives the second when the stored key has another number of values.
const QString kEmHomologacao = QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!");
const QString kQuantidade
    = QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!");

// The selection columns the snapshot reads, besides the title's keys.
const char* const kColunasSelecao[] = { "NUMERO_DOCUMENTO_BOLETO", "IMPRESSAO_VENCIMENTO_FAT",
    "COMPLEMENTO_CEDENTE", "VALOR_MINIMO_BOLETO", "NAO_EMITE_BOLETO_FATURAMENTO", "TAXA_ADICIONAL",
    "PERCENTUAL_MORA_DIARIA", "LOCAL_PAGAMENTO", "CARTEIRA", "CARTEIRA_IMPRESSAO", "ESPECIE_BOLETO",
    "NOME_CEDENTE", "IMPRIME_ENDERECO_CEDENTE", "ENDERECO_CEDENTE", "IMPRIME_SACADOR_AVALISTA",
    "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR", "NOSSO_NUMERO_REGRA_PADRAO", "ACEITE_COBRANCA",
    "CODIGO_CEDENTE_FORMATADO", "CODIGO_CEDENTE", "DIGITO_CEDENTE", "CODIGO_EMPRESA_BANCO",
    "IDENTIFICACAO_EMPRESA_COBRANCA", "CONTA_CORRENTE_DEFAULT", "DIGITO_CONTA_CORRENTE_DEFAULT", "TIPO_CONTA",
    "MULTA", "TIPO_IDENTIFICADOR_BOLETO", "COBRANCA_REGISTRADA", "TIPO_COBRANCA_CARTEIRA", "CIP",
    "BOLETO_RESPONSABILIDADE", "DIAS_PROTESTO", "CODIGO_CONVENIO_PAGAMENTO", "LINHA_DIGITAVEL_RECIB_PAGADOR",
    "OPERACAO_DAYCOVAL", "CODIGO_CEDENTE_DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL", "NOME_BENEFICIARIO",
    "BANCO_CORRESPONDENTE", "NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO", "QUANTIDADE_RESTA_MSG",
    "FLAG_MENSAGEM" };

// The slip form over a scripted server whose homologation, history and divergence tables are
// in-memory tables the handlers read and write by the bound keys.
struct HomologacaoBoleto : ::testing::Test {
    // The installation's scrambler key, put back as it was afterwards.
    struct ChaveEmbaralhador {
        // Both values are read before the constructor body replaces the variable. havia tells an
        // unset variable from one set to empty, so the destructor can remove it instead of leaving
        // it empty. The member comes first in the fixture, so the key stays in place until the
        // form and the server are gone.
        QByteArray anterior = qgetenv("NORVA_SCRAMBLER_KEY");
        bool havia = qEnvironmentVariableIsSet("NORVA_SCRAMBLER_KEY");
        ChaveEmbaralhador()
        {
            qputenv("NORVA_SCRAMBLER_KEY", "Abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ!");
        }
        ~ChaveEmbaralhador()
        {
            if (havia)
                qputenv("NORVA_SCRAMBLER_KEY", anterior);
            else
                qunsetenv("NORVA_SCRAMBLER_KEY");
        }
    } chave;
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto;
    ui::ScriptedHost host;
    // The handler reads this map each time the selection opens, so a change made between two
    // checks counts in the next one.
    QVariantMap titulo; // the selection row by column
    std::unique_ptr<TF_eDocImpressaoBoleto> form;

    Table& homologacao() { return server.table("HOMOLOGACAO_BOLETO"); }
    Table& divergencias() { return server.table("DIVERGENCIA_HOMOLOGACAO_BOLETO"); }
    Table& historico() { return server.table("HISTORICO_HOMOLOGACAO"); }

    HomologacaoBoleto()
    {
        contexto.database().Attach(sessao);
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { "CLARA" } });
        // The order of columns matters here: the handlers address cells by position, with r[4] the
        // ID_ESPECIE_COBRANCA and r[5] the SEQUENCIAL_CONTA_CORRENTE. A new column belongs at the
        // end.
        server.addTable(Table("HOMOLOGACAO_BOLETO",
            { { "ID_HOMOLOGACAO_BOLETO", FieldType::Float }, { "HOMOLOGADO", FieldType::String },
                { "CHAVE_BOLETO", FieldType::String }, { "VERSAO_CHAVE_BOLETO", FieldType::String },
                { "ID_ESPECIE_COBRANCA", FieldType::Float },
                { "SEQUENCIAL_CONTA_CORRENTE", FieldType::Float },
                { "DATA_CHAVE_BOLETO", FieldType::DateTime },
                { "USUARIO_CHAVE_BOLETO", FieldType::String } }));
        // The first three columns form the key of a finding (account, species, title), and daChave
        // reads them as r[0] to r[2], so they have to stay in front.
        server.addTable(Table("DIVERGENCIA_HOMOLOGACAO_BOLETO",
            { { "SEQUENCIAL_CONTA_CORRENTE", FieldType::Float }, { "ID_ESPECIE_COBRANCA", FieldType::Float },
                { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float }, { "CAMPO_ALTERADO", FieldType::String },
                { "VALOR_ANTIGO", FieldType::String }, { "VALOR_NOVO", FieldType::String } }));
        server.addTable(Table("HISTORICO_HOMOLOGACAO",
            { { "ID_HISTORICO_HOMOLOGACAO", FieldType::Float },
                { "SEQUENCIAL_CONTA_CORRENTE", FieldType::Float },
                { "ID_ESPECIE_COBRANCA", FieldType::Float }, { "TIPO", FieldType::String },
                { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float }, { "USUARIO", FieldType::String },
                { "DATA", FieldType::DateTime } }));
        respondeTabelas();
        server.addResult("FROM NORVA.CONFIG_NORVA", { { "VALOR", FieldType::String } }, {});
        // The "S" here and the "N" of the sales parameters occur nowhere else among the values,
        // which lets the tests recognise them at positions 41 and 52 of the key.
        server.addResult("FROM NORVA_FIN.PARAMETROS",
            { { "IMPRIME_COMPROVANTE_ENTREGA", FieldType::String },
                { "CAMINHO_IMAGENS_COBREBEMX", FieldType::String } },
            { { "S", "/img" } });
        server.addResult("FROM NORVA_VEN.PARAMETROS",
            { { "VALOR_MINIMO_BOLETO", FieldType::String }, { "TAXA_ADICIONAL", FieldType::String },
                { "DESCONTO_ABATIMENTO_BOLETO", FieldType::String } },
            { { "5", "1", "N" } });
        // Only doubles become Float columns, so the key numbers below are written as 4711.0 and
        // not as 4711.
        server.addHandler("FROM TITULO_SELECIONADO", [this](Call&) {
            std::vector<db::Column> colunas;
            Row linha;
            for (auto it = titulo.cbegin(); it != titulo.cend(); ++it) {
                colunas.push_back({ it.key(),
                    it.value().typeId() == QMetaType::Double ? FieldType::Float : FieldType::String });
                linha.push_back(it.value());
            }
            return Answer::result(colunas, { linha });
        });
        // Each column holds its own name behind "v-", for example "v-CARTEIRA". A value that ends
        // up at a wrong position in the key therefore shows which column it came from.
        for (const char* c : kColunasSelecao)
            titulo[QString::fromLatin1(c)] = QStringLiteral("v-") + QString::fromLatin1(c);
        titulo["SEQUENCIAL_TITULO_RECEBER"] = 4711.0;
        titulo["ID_ESPECIE_COBRANCA"] = 3.0;
        titulo["SEQ_CONTA_CORRENTE_DEFAULT"] = 77.0;
        // A null correspondent account makes the check use the default account, 77; a test sets a
        // number here to switch accounts.
        titulo["SEQ_CONTA_CORRESPONDENTE"] = QVariant(QMetaType(QMetaType::Double));
        form = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
        // The form's own fields are part of the key too, and a test changes them directly. The
        // agency data is one text with separators: "1234|5|0|0||" gives six values, the last two
        // empty, at positions 46 to 51.
        form->V_ObservacaoBoleto = "Não receber após o vencimento.";
        form->V_PostoAgencia = "Posto 12";
        form->V_DadosAgenciaBoleto = "1234|5|0|0||";
    }

    void respondeTabelas()
    {
        // A homologation row is found by species and account together. When none matches, the
        // result is empty and the check has nothing to store or compare.
        server.addHandler("^SELECT .* FROM NORVA_FIN\\.HOMOLOGACAO_BOLETO", [](Call& c) {
            const Table& t = c.table("HOMOLOGACAO_BOLETO");
            return t.select(t.find([&](const Row& r) {
                return Table::sameValue(r[4], c.value("ID_ESPECIE_COBRANCA"))
                    && Table::sameValue(r[5], c.value("SEQUENCIAL_CONTA_CORRENTE"));
            }),
                { "ID_HOMOLOGACAO_BOLETO", "HOMOLOGADO", "CHAVE_BOLETO", "VERSAO_CHAVE_BOLETO" });
        });
        // The state is not a bound parameter, so the handler looks for it in the statement's text
        // and leaves HOMOLOGADO alone when "HOMOLOGADO = 0" is not there. The version is turned
        // into text because its column is a String and the tests compare it as one.
        server.addHandler("^UPDATE NORVA_FIN\\.HOMOLOGACAO_BOLETO", [](Call& c) {
            QVariantMap mudancas { { "CHAVE_BOLETO", c.value("CHAVE_BOLETO") },
                { "DATA_CHAVE_BOLETO", c.value("DATA_CHAVE_BOLETO") },
                { "USUARIO_CHAVE_BOLETO", c.value("USUARIO_CHAVE_BOLETO") },
                { "VERSAO_CHAVE_BOLETO", c.value("VERSAO_CHAVE_BOLETO").toString() } };
            if (c.text().contains("HOMOLOGADO = 0"))
                mudancas["HOMOLOGADO"] = "0";
            return Answer::affected(
                c.table("HOMOLOGACAO_BOLETO")
                    .update("ID_HOMOLOGACAO_BOLETO", c.value("ID_HOMOLOGACAO_BOLETO"), mudancas));
        });
        server.addResult(
            "SQ_HISTORICO_HOMOLOGACAO\\.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 900.0 } });
        server.addResult("SYSDATE", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(9, 30)) } });
        // Builds an insert handler for one table: each bound parameter becomes the column of the
        // same name. TIPO is filled in here for the history table. The inner lambda keeps only the
        // pointer, which is fine for the string literals passed below.
        const auto insere = [](const char* tabela) {
            return [tabela](Call& c) {
                QVariantMap valores;
                for (const auto& p : c.params())
                    valores[p.name] = p.value;
                if (QString::fromLatin1(tabela) == u"HISTORICO_HOMOLOGACAO")
                    valores["TIPO"] = "B";
                c.table(tabela).insert(valores);
                return Answer::affected(1);
            };
        };
        server.addHandler("^INSERT INTO NORVA_FIN\\.HISTORICO_HOMOLOGACAO", insere("HISTORICO_HOMOLOGACAO"));
        server.addHandler("^INSERT INTO NORVA_FIN\\.DIVERGENCIA", insere("DIVERGENCIA_HOMOLOGACAO_BOLETO"));
        // Shared by the DELETE and the COUNT, so a check removes and counts exactly the same rows:
        // those of its own account, species and title. Both handlers capture it by copy, because
        // this local is gone when they run.
        const auto daChave = [](Call& c) {
            return c.table("DIVERGENCIA_HOMOLOGACAO_BOLETO").find([&](const Row& r) {
                return Table::sameValue(r[0], c.value("SEQUENCIAL_CONTA_CORRENTE"))
                    && Table::sameValue(r[1], c.value("ID_ESPECIE_COBRANCA"))
                    && Table::sameValue(r[2], c.value("SEQUENCIAL_TITULO_RECEBER"));
            });
        };
        server.addHandler("^DELETE FROM NORVA_FIN\\.DIVERGENCIA", [daChave](Call& c) {
            return Answer::affected(c.table("DIVERGENCIA_HOMOLOGACAO_BOLETO").remove(daChave(c)));
        });
        server.addHandler("COUNT\\(1\\) QUANTIDADE FROM NORVA_FIN\\.DIVERGENCIA", [daChave](Call& c) {
            return Answer::result({ { "QUANTIDADE", FieldType::Float } }, { { double(daChave(c).size()) } });
        });
    }

    // The species is fixed at 3, the same as the title's, so only the account decides whether the
    // row is found. homologado "1" makes a check compare; "0" or an empty text makes it store a
    // new key.
    void contaEmHomologacao(
        double id, double conta, const QString& homologado, const QString& chaveBoleto, const QString& versao)
    {
        homologacao().insert({ { "ID_HOMOLOGACAO_BOLETO", id }, { "HOMOLOGADO", homologado },
            { "CHAVE_BOLETO", chaveBoleto }, { "VERSAO_CHAVE_BOLETO", versao },
            { "ID_ESPECIE_COBRANCA", 3.0 }, { "SEQUENCIAL_CONTA_CORRENTE", conta } });
    }

    // Opens the selection and parameter rows as the generation run has them for a title, and checks it.
    void verifica()
    {
        // The queries may still be open from an earlier check in the same test. Closing them first
        // lets Open fetch the rows again, so changes to titulo are seen.
        for (db::Query* q :
            { &form->Q_Impressao_Boleto_Laser, &form->Q_Parametros, &form->Q_ParametrosFinanceiro })
            q->Close();
        form->Q_Impressao_Boleto_Laser.SQL().Clear();
        form->Q_Impressao_Boleto_Laser.SQL().Add("SELECT * FROM TITULO_SELECIONADO");
        form->Q_Impressao_Boleto_Laser.Open();
        for (db::Query* q : { &form->Q_Parametros, &form->Q_ParametrosFinanceiro }) {
            // The parameters have to be bound before Open. The selection needs none, since its
            // handler answers whatever titulo holds.
            q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(1);
            q->Open();
        }
        VerificaHomologacaoBoleto(*form);
    }

    // The snapshot the key of an account in homologation holds after a check of the current title.
    QString chaveAtual()
    {
        // The table is emptied before and after, so the row used to take the key does not stay
        // behind. The check's history row does stay, and a test that counts history has to allow
        // for it. The key is returned as stored, still scrambled.
        homologacao().rows().clear();
        contaEmHomologacao(1, 77, "0", "", "1");
        host.expectMessage(kEmHomologacao, ui::mrOk, ui::mtWarning);
        verifica();
        const QString k = homologacao().value(0, "CHAVE_BOLETO").toString();
        homologacao().rows().clear();
        return k;
    }

    std::vector<std::pair<QString, QString>> divergenciasDe(double conta)
    {
        // Gathers by account only, in table order and over any title, with each change written as
        // "old -> new". An empty old value gives a text that begins with a blank, such as " ->
        // 998".
        std::vector<std::pair<QString, QString>> r;
        const Table& t = divergencias();
        for (int i : t.find("SEQUENCIAL_CONTA_CORRENTE", conta))
            r.emplace_back(t.value(i, "CAMPO_ALTERADO").toString(),
                t.value(i, "VALOR_ANTIGO").toString() + " -> " + t.value(i, "VALOR_NOVO").toString());
        return r;
    }
};

using Pares = std::vector<std::pair<QString, QString>>;

TEST(ChaveHomologacao, SeparatorsInsideValuesKeepTheLaterValuesInPlace)
{
    // The values cover a separator, a backslash right before a separator, an empty value, a
    // backslash before a letter and one at the very end. If one of them split wrongly, the later
    // values would shift and be compared with the wrong label.
    const QStringList valores { "a|b", "c\\|d", "", "e\\f", "g\\" };
    const QString junta = JuntaChaveHomologacao(valores);
    EXPECT_EQ(DivideChaveHomologacao(junta), valores);
    // A key written without escapes reads as it always did.
    EXPECT_EQ(DivideChaveHomologacao("1|x\\y||z"), QStringList({ "1", "x\\y", "", "z" }));
    // An empty key gives no values at all, not one empty value; this is where the -1 in the row
    // for a differing count comes from.
    EXPECT_TRUE(DivideChaveHomologacao("").isEmpty());
    // The labels run parallel to the values, so this number must match the size of the snapshot.
    // Positions 44 and 50 have the same label, so a label alone does not tell which position
    // changed.
    EXPECT_EQ(RotulosChaveHomologacao().size(), 58);
    EXPECT_EQ(RotulosChaveHomologacao()[44], RotulosChaveHomologacao()[50]);
}

TEST_F(HomologacaoBoleto, InHomologationEachCheckStoresTheKeyAndItsHistory)
{
    // The version written and the decision to take a snapshot are separate. "0" counts as version
    // 1 and gets a key, while "abc" is also written as 1 but leaves the key empty.
    const struct {
        const char* homologado;
        const char* versao;
        const char* versaoGravada;
        bool chaveVazia;
        const char* homologadoDepois;
    } casos[] = {
        { "", "", "1", false, "0" }, // empty state becomes 0, empty version 1
        { "0", "0", "1", false, "0" }, { "0", "2", "2", true, "0" }, // another version stores an empty key
        { "", "abc", "1", true, "0" }, // not "1": no snapshot, stored as version 1
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        homologacao().rows().clear();
        historico().rows().clear();
        // The old key "velha" is there to be replaced: it must be gone after the check even when
        // the new key is empty.
        contaEmHomologacao(1, 77, c.homologado, "velha", c.versao);
        host.expectMessage(kEmHomologacao, ui::mrOk, ui::mtWarning);
        verifica();
        EXPECT_EQ(host.shown().back().caption, ".:: Advertência ::.");
        const QString k = homologacao().value(0, "CHAVE_BOLETO").toString();
        EXPECT_EQ(k.isEmpty(), c.chaveVazia);
        if (!k.isEmpty()) {
            // CriptografaTexto with "D" turns the stored key back into the joined text, and with
            // "E" it does the reverse. Splitting comes after unscrambling, since the separators
            // are part of the scrambled text.
            const QStringList valores = DivideChaveHomologacao(CriptografaTexto("D", k, ""));
            ASSERT_EQ(valores.size(), 58);
            EXPECT_EQ(valores[0], "v-NUMERO_DOCUMENTO_BOLETO");
            // The account is the double 77.0 in the selection and has to enter the key as "77",
            // without decimals, or the same account would compare as different.
            EXPECT_EQ(valores[24], "77");
            EXPECT_EQ(valores[41], "S");
            EXPECT_EQ(valores[42], form->V_ObservacaoBoleto);
            EXPECT_EQ(valores[43], "Posto 12");
            // The agency text is spread over six positions, and both empty values at its end keep
            // their place; losing them would move the sales parameter away from position 52.
            EXPECT_EQ(valores.mid(46, 6), QStringList({ "1234", "5", "0", "0", "", "" }));
            EXPECT_EQ(valores[52], "N");
        }
        EXPECT_EQ(homologacao().value(0, "VERSAO_CHAVE_BOLETO").toString(), c.versaoGravada);
        EXPECT_EQ(homologacao().value(0, "HOMOLOGADO").toString(), c.homologadoDepois);
        EXPECT_EQ(homologacao().value(0, "USUARIO_CHAVE_BOLETO").toString(), "CLARA");
        ASSERT_EQ(historico().rowCount(), 1);
        EXPECT_EQ(historico().value(0, "TIPO").toString(), "B");
        EXPECT_EQ(historico().value(0, "SEQUENCIAL_TITULO_RECEBER").toDouble(), 4711.0);
        // The key and its history row carry the same time, so the two can be matched.
        EXPECT_EQ(historico().value(0, "DATA").toDateTime(),
            homologacao().value(0, "DATA_CHAVE_BOLETO").toDateTime());
        EXPECT_FALSE(ContaDivergenciasHomologacao());
    }
}

TEST_F(HomologacaoBoleto, HomologatedAccountGetsOneRowPerChangedValue)
{
    // Set before the key is taken, so the stored key holds an observation with the separator in
    // it. The unchanged case then shows that the text comes back as one value.
    form->V_ObservacaoBoleto = "Juros | multa após 5 dias";
    const QString armazenada = chaveAtual();

    const struct {
        const char* nome;
        std::function<void()> muda;
        Pares esperado;
    } casos[] = {
        { "unchanged, an observation holding the separator included", [] {}, {} },
        { "observation and carteira",
            [this] {
                // Two changes give two rows. The expected pairs are in alphabetical order because
                // the found ones are sorted before the comparison, so the order in which the check
                // writes them is free.
                form->V_ObservacaoBoleto = "Juros | multa após 10 dias";
                titulo["CARTEIRA"] = "17";
            },
            { { "Carteira", "v-CARTEIRA -> 17" },
                { "Observação", "Juros | multa após 5 dias -> Juros | multa após 10 dias" } } },
        { "correspondent account number, labelled as the correspondent account",
            [this] { form->V_DadosAgenciaBoleto = "1234|5|0|0|998|"; },
            { { "Conta Correspondente", " -> 998" } } },
        { "blanks and case matter", [this] { titulo["ACEITE_COBRANCA"] = "V-ACEITE_COBRANCA "; },
            { { "Aceite", "v-ACEITE_COBRANCA -> V-ACEITE_COBRANCA " } } },
    };
    // Copied after the key was taken, so each round starts from exactly the configuration the key
    // describes and differs from it only by what muda changes.
    const QVariantMap original = titulo;
    const QString observacao = form->V_ObservacaoBoleto;
    const QString agencia = form->V_DadosAgenciaBoleto;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        titulo = original;
        form->V_ObservacaoBoleto = observacao;
        form->V_DadosAgenciaBoleto = agencia;
        homologacao().rows().clear();
        // The divergence table is not emptied between rounds: the check itself has to remove the
        // rows the previous case left for this title.
        contaEmHomologacao(1, 77, "1", armazenada, "1");
        c.muda();
        verifica();
        Pares achadas = divergenciasDe(77);
        std::sort(achadas.begin(), achadas.end());
        EXPECT_EQ(achadas, c.esperado);
        EXPECT_EQ(ContaDivergenciasHomologacao(), !c.esperado.empty());
        // The one row comes from chaveAtual, which ran a check in homologation; the comparisons
        // add none and leave the stored key as it was.
        EXPECT_EQ(historico().rowCount(), 1) << "a comparison writes no history";
        EXPECT_EQ(homologacao().value(0, "CHAVE_BOLETO").toString(), armazenada);
    }
}

TEST_F(HomologacaoBoleto, ADifferentNumberOfValuesIsOneRowAndAnError)
{
    // chaveAtual gives a scrambled key, so it is unscrambled here to obtain the 58 values from
    // which the shortened key is made.
    const QString armazenada = CriptografaTexto("D", chaveAtual(), "");
    const QStringList valores = DivideChaveHomologacao(armazenada);
    const struct {
        const char* nome;
        QString chave;
        const char* antigo;
    } casos[] = {
        { "empty stored key", "", "-1" },
        { "one value fewer", CriptografaTexto("E", JuntaChaveHomologacao(valores.mid(0, 57)), ""), "56" },
        { "a key that does not unscramble", "ZZ", "-1" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        homologacao().rows().clear();
        contaEmHomologacao(1, 77, "1", c.chave, "1");
        host.expectMessage(kQuantidade, ui::mrOk, ui::mtWarning);
        verifica();
        // The message type is a warning, as in homologation, so the caption is what tells the two
        // apart.
        EXPECT_EQ(host.shown().back().caption, ".:: Erro ::.");
        EXPECT_EQ(divergenciasDe(77),
            Pares({ { "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE",
                QString(c.antigo) + " -> 57" } }));
    }

    // Version "2" on a homologated account compares nothing.
    homologacao().rows().clear();
    contaEmHomologacao(1, 77, "1", "", "2");
    verifica();
    // The case before left a row for this title, so an empty table shows that the check removes
    // old findings even when it compares nothing.
    EXPECT_TRUE(divergenciasDe(77).empty());
    EXPECT_FALSE(ContaDivergenciasHomologacao());
}

TEST_F(HomologacaoBoleto, ChecksReplaceOnlyTheirOwnAccountsFindings)
{
    // Another account's findings, left by someone else's check.
    divergencias().insert({ { "SEQUENCIAL_CONTA_CORRENTE", 55.0 }, { "ID_ESPECIE_COBRANCA", 3.0 },
        { "SEQUENCIAL_TITULO_RECEBER", 10.0 }, { "CAMPO_ALTERADO", "Carteira" }, { "VALOR_ANTIGO", "1" },
        { "VALOR_NOVO", "2" } });

    // The correspondent account's homologation row is the one checked: account 77 has a key that
    // would differ, account 88 none at all.
    contaEmHomologacao(1, 77, "1", "", "1");
    // A correspondent account takes precedence over the default one. Had account 77 been checked,
    // its empty key would have produced a row and a message.
    titulo["SEQ_CONTA_CORRESPONDENTE"] = 88.0;
    verifica();
    EXPECT_TRUE(divergenciasDe(77).empty());
    // The latest check is remembered even though account 88 has no homologation row, so the count
    // below looks for account 88 and title 4711 and does not pick up the row of account 55.
    EXPECT_EQ(UltimaVerificacaoHomologacao().conta, 88.0);
    EXPECT_FALSE(ContaDivergenciasHomologacao()) << "another account's rows are not this title's";

    // Now account 88 has a row with an empty key, so the same title gives one finding for the
    // differing count.
    contaEmHomologacao(2, 88, "1", "", "1");
    host.expectMessage(kQuantidade, ui::mrOk, ui::mtWarning);
    verifica();
    EXPECT_EQ(divergenciasDe(88).size(), 1u);
    EXPECT_TRUE(ContaDivergenciasHomologacao());
    host.expectMessage(kQuantidade, ui::mrOk, ui::mtWarning);
    verifica();
    EXPECT_EQ(divergenciasDe(88).size(), 1u) << "a new check of the title replaces its rows";
    // Deleting goes by account, species and title, so the finding of account 55 outlives the three
    // checks.
    EXPECT_EQ(divergenciasDe(55).size(), 1u);
    EXPECT_EQ(historico().rowCount(), 0);
}

} // namespace

namespace {

TEST_F(HomologacaoBoleto, AKeyIsNeverStoredWithoutItsHistory)
{
    contaEmHomologacao(1, 77, "0", "velha", "1");
    // The connection is lost exactly at the history insert, the step that has to succeed together
    // with the key. The key must then still read "velha", whichever of the two statements comes
    // first.
    server.dropConnectionAt("INSERT INTO NORVA_FIN.HISTORICO_HOMOLOGACAO");
    EXPECT_ANY_THROW(verifica());
    EXPECT_EQ(homologacao().value(0, "CHAVE_BOLETO").toString(), "velha");
    // No dialog is scripted here because the homologation warning must not appear before the key
    // and its history are both stored.
    EXPECT_TRUE(host.shown().empty()) << "no message for a check that failed";
}

} // namespace
