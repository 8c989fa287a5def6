/*
 * Checks the generator that turns the database rows of a CT-e into TX2 text, along with its batch
 * header, its check before sending and two small header rules. The fixture keeps the rows of each
 * query group in maps, and the scripted server reads those maps when a query arrives, so a test
 * edits the maps first and generates afterwards. The resulting text is compared with a stored
 * golden file or searched for single lines, while messages gather in a shared log. Storing the
 * text goes through the same scripted server and can be made to fail.
 */
#include "edoc/server/Tx2CTe.h"

#include <map>

#include <QFile>

#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/server/Tx2NFe.h"
#include "edoc/server/Tx2RegrasCTe.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "testing/Golden.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using Grupo = tx2::sql::cte::Grupo;
using Linha = std::map<QString, QVariant>; // field → value; absent fields are NULL

// The 44 digits agree with the header row below: state 43, 2405 for May 2024, the issuer's CNPJ,
// model 57, series 001, number 000000300, emission type 1, code 00000300 and check digit 4.
// Changing one of those header fields leaves this key behind.
const QString kChave = QStringLiteral("43240511222333000181570010000003001000003004");

// CT-e 8101 of company 1 over the scripted database: a normal road CT-e of layout 4.00 in production,
// taken by its sender, one NF-e carried. Each test changes what its case needs; every group query
// answers with its own columns, in the query's order.
class Tx2CTe : public ::testing::Test {
protected:
    // Declaration order matters: connection is built on server, and members are destroyed in
    // reverse, so server outlives both connection and database.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // A group with no entry gets an empty list from operator[], so its query answers with columns
    // and no rows.
    std::map<Grupo, std::vector<Linha>> grupos;
    std::map<double, std::vector<Linha>> componentes; // by complement row
    QStringList log;
    // Read by the store handler at each call, so a test can switch it on after the fixture is
    // built.
    bool falhaGravacao = false;

    // Refers into the stored row, so edits reach the next query directly. The header group must
    // keep its one row, as the index is not checked.
    Linha& cabecalho() { return grupos[Grupo::Cabecalho][0]; }

    Tx2CTe()
    {
        database.Attach(connection);
        // Fields for several tax situations (00, 20, 60, 90) are filled side by side. The tests
        // pick between them through AUX_ICMS_CST, and in the same way change layout, environment
        // and CT-e type through the other AUX_ columns.
        grupos[Grupo::Cabecalho] = { {
            { "versao_2", "4.00" },
            { "id_3", "CTe" + kChave },
            { "cUF_5", "43" },
            { "cCT_6", "00000300" },
            { "CFOP_7", "5353" },
            { "natOp_8", "PRESTACAO DE SERVICO DE TRANSPORTE" },
            { "forpag_9", "0" },
            { "mod_10", "57" },
            { "serie_11", "1" },
            { "nCT_12", "300" },
            { "dhEmi_13", "2024-05-20T10:00:00" },
            { "tpImp_14", "1" },
            { "tpEmis_15", "1" },
            { "cDV_16", "4" },
            { "tpAmb_17", "1" },
            { "tpCTE_18", "0" },
            { "procEmi_19", "0" },
            { "verProc_20", "NORVA 1.0" },
            { "RefCTE_21", "43240511222333000181570010000002991000002990" },
            { "cMunEnv_672", "4314902" },
            { "xMunEnv_673", "PORTO ALEGRE" },
            { "UFEnv_674", "RS" },
            { "modal_25", "01" },
            { "tpServ_26", "0" },
            { "cMunIni_27", "4314902" },
            { "xMunIni_28", "PORTO ALEGRE" },
            { "UFini_29", "RS" },
            { "cMunFim_30", "3550308" },
            { "xMunFim_31", "SAO PAULO" },
            { "UFFim_32", "SP" },
            { "retira_33", "1" },
            { "toma_36", "0" },
            { "cnpj_39", "55666777000188" },
            { "xNome_42", "Tomador Avulso Ltda" },
            { "cnpj_95", "11222333000181" },
            { "ie_96", "0960012345" },
            { "xNome_97", "Frigorífico Boi Gordo Ltda" },
            { "uf_107", "RS" },
            { "CRT_1573", "3" },
            { "cnpj_112", "11222333000181" },
            { "ie_114", "0960012345" },
            { "xNome_115", "Frigorífico Boi Gordo Ltda" },
            { "xNome_168", "Expedidor sem documento" },
            { "cnpj_182", "33444555000166" },
            { "xNome_185", "Recebedor Carnes SA" },
            { "cnpj_199", "44555666000172" },
            { "xNome_202", "Mercado Central Ltda" },
            { "cnpj_217", "77888999000155" },
            { "xNome_219", "Pátio Norte" },
            { "vTPrest_228", "1500.00" },
            { "vRec_229", "1500.00" },
            { "cst_609", "00" },
            { "vBC_610", "1500.00" },
            { "pICMS_611", "12.00" },
            { "vICMS_612", "180.00" },
            { "cst_613", "20" },
            { "pRedBC_614", "10.00" },
            { "vBC_615", "1350.00" },
            { "pICMS_616", "12.00" },
            { "vICMS_617", "162.00" },
            { "vICMSDeson_522", "0.00" },
            { "cst_619", "60" },
            { "cst_630", "90" },
            { "indSN_635", "1" },
            { "vCarga_671", "98000.00" },
            { "proPred_271", "CARNE BOVINA" },
            { "versaoModal_636", "4.00" },
            { "nfat_637", "300" },
            { "vOrig_638", "1500.00" },
            { "vLiq_640", "1500.00" },
            { "chcte_452", "43240511222333000181570010000002001000002005" },
            { "refCTe_463", "REF" },
            { "chCTe_509", "ANULADO" },
            { "rntrc_305", "12345678" },
            { "dPrev_306", "2024-05-22" },
            { "xNome_354", "JOSE DA SILVA" },
            { "cpf_355", "12345678909" },
            { "vBCUFFim_676", "1500.00" },
            { "pICMSUFFim_677", "18.00" },
            { "CNPJ_471", "01234567000189" },
            { "xContato_472", "Suporte Norva" },
            { "email_473", "suporte@norva.com.br" },
            { "fone_474", "5133334444" },
            { "idCSRT_475", "01" },
            { "AUX_VERSAO_MODAL", "4.00" },
            { "AUX_TIPO_CTE", "0" },
            { "AUX_TIPO_SERVICO", "0" },
            { "AUX_TIPO_AMBIENTE", "1" },
            { "AUX_RETIRADA_DIFERENTE", "1" },
            { "AUX_TOMADOR_PAPEL", "0" },
            { "AUX_TOMADOR_NAOCONTRIBUINTE_ICMS", "0" },
            { "AUX_TOMADOR_ENTIDADE", "701" },
            { "AUX_REMETENTE_RAZAO_SOCIAL", "Frigorífico Boi Gordo Ltda" },
            { "AUX_ICMS_SIMPLES_NACIONAL", "0" },
            { "AUX_ICMS_CST", "00" },
            { "AUX_FUSO_HORARIO", "-03:00" },
            { "AUX_DIFA_ALIQUOTA_UF_DESTINO", "0" },
            { "AUX_ENVIA_HASH", "0" },
            { "ID_CTE", 8101.0 },
        } };
        grupos[Grupo::InfNFe] = {
            { { "chave_156", "43240511222333000181550010000044711000044712" }, { "pin_157", "123456" },
                { "serie_132", "1" }, { "nDoc_133", "4471" }, { "AUX_MODELO", "55" },
                { "ID_CTE_DOCUMENTO", 1.0 } },
        };
        grupos[Grupo::CompPrest] = { { { "xNome_231", "FRETE PESO" }, { "vComp_232", "1500.00" },
            { "ID_CTE_SERVICO_COMPONENTE", 1.0 } } };
        grupos[Grupo::Carga] = { { { "cUnid_274", "01" }, { "tpMed_275", "PESO BRUTO" },
            { "qCarga_276", "12000.0000" }, { "ID_CTE_CARGA", 1.0 } } };
        grupos[Grupo::Seguro]
            = { { { "respSeg_299", "4" }, { "xSeg_300", "Seguradora Sul" }, { "nApol_301", "AP-77" },
                { "nAver_302", "AV-1" }, { "vCarga_675", "0.00" }, { "ID_CTE_SEGURO", 1.0 } } };
        grupos[Grupo::DocAnteriorEmissor] = { { { "CNPJ_284", "22333444000155" }, { "IE_286", "1234567" },
            { "UF_287", "SC" }, { "xNome_288", "Transportadora Anterior" }, { "ID_CTE", 8101.0 } } };
        // Two documents for the one issuer above. The issuer is a group of its own, so a test can
        // remove it and leave these rows in place.
        grupos[Grupo::DocAnterior] = { { { "chCTe_1410", "42240522333444000155570010000000111000000110" },
                                           { "ID_CTE", 8101.0 } },
            { { "chCTe_1410", "42240522333444000155570010000000121000000126" }, { "ID_CTE", 8101.0 } } };
        // These CNPJs carry punctuation, unlike the bare digits in the header.
        grupos[Grupo::ValePedagio]
            = { { { "CNPJForn_1002", "12.345.678/0001-95" }, { "nCompra_1003", "VP-9" },
                { "CNPJPg_1004", "11.222.333/0001-81" }, { "ID_CTE_VALE_PEDAGIO", 1.0 } } };
        // The third argument is the row id, which also becomes cInt_332; only the first vehicle
        // has wheel type 01.
        grupos[Grupo::Veiculos]
            = { veiculo("IAB1C23", "01", 1), veiculo("IAB4D56", "00", 2), veiculo("IAB7E89", "00", 3) };
        grupos[Grupo::Motoristas]
            = { motorista("JOSE DA SILVA", "12345678909", 1), motorista("ANA SOUZA", "987654321", 2) };
        // Two addresses for the same entity, 701, which is also the header's AUX_TOMADOR_ENTIDADE.
        // The second has a space on either side.
        grupos[Grupo::EnvEmail] = { { { "PAPEL", "Remetente" }, { "ID_ENTIDADE", 701.0 },
                                        { "NOME", "Frigorífico Boi Gordo Ltda" },
                                        { "EMAIL", "fiscal@boigordo.com.br" }, { "ID_CTE", 8101.0 } },
            { { "PAPEL", "Remetente" }, { "ID_ENTIDADE", 701.0 }, { "NOME", "Frigorífico Boi Gordo Ltda" },
                { "EMAIL", " fretes@boigordo.com.br " }, { "ID_CTE", 8101.0 } } };

        for (int g = 0; g < Grupo::kGrupos; ++g) {
            const auto grupo = Grupo(g);
            // The escaped asterisk matches a literal one and closes the number, so a shorter tag
            // cannot match the start of a longer one. The group is captured by value because it is
            // local to the loop, while the rows are looked up through this when the query arrives.
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::cte::tag(grupo)),
                [this, grupo](db::scripted::Call& c) {
                    // Component rows depend on the bound complement id: 11 gives the rows of
                    // componentes[11]. Every other group ignores the parameters, so its rows come
                    // back whatever CT-e id is asked for.
                    const std::vector<Linha>& rows = grupo == Grupo::ComplementoCompPrest
                        ? componentes[c.value(QStringLiteral("ID_CTE_COMPLEMENTO")).toDouble()]
                        : grupos[grupo];
                    return resposta(grupo, rows);
                });
        }
        // The handler covers the statement that stores the text; it answers one affected row or a
        // database error, depending on falhaGravacao.
        server.addHandler("PRG #2645\\*", [this](db::scripted::Call&) {
            return falhaGravacao ? Answer::failure(QStringLiteral("ORA-01400: não é possível inserir NULL"))
                                 : Answer::affected(1);
        });
        // The next batch number, which the batch test expects back as 3001.
        server.addResult("sq_cte_numero_lote", { { "SEQUENCIAL", FieldType::Float } }, { { 3001.0 } });
    }

    // Builds a vehicle owned by the company itself (P) and stamped with layout 4.00. Tests for
    // another layout have to restamp the row, either with leiaute() or by hand.
    static Linha veiculo(const char* placa, const char* rodado, double id)
    {
        return { { "cInt_332", QString::number(id) }, { "renavam_333", "1234567" }, { "placa_334", placa },
            { "capKG_336", "15000" }, { "tpProp_338", "P" }, { "tpRod_340", rodado }, { "uf_342", "RS" },
            { "AUX_VERSAO_MODAL", "4.00" }, { "AUX_TIPO_PROPRIEDADE", "P" }, { "id_cte_veiculo", id } };
    }
    // As with vehicles, the row starts at layout 4.00. Its CPF is taken as given, so the
    // nine-digit one of the second driver stays nine digits long.
    static Linha motorista(const char* nome, const char* cpf, double id)
    {
        return { { "xNome_354", nome }, { "CPF_355", cpf }, { "AUX_VERSAO_MODAL", "4.00" },
            { "id_cte_motorista", id } };
    }

    // Shapes the rows as the real query would: the column names and their order come from
    // campos(), not from the map, whose keys are sorted.
    static Answer resposta(Grupo grupo, const std::vector<Linha>& rows)
    {
        const QStringList nomes = tx2::sql::cte::campos(grupo);
        std::vector<db::Column> colunas;
        // The last column of each group is declared Float and all others String, whatever value
        // the map holds for them.
        for (int i = 0; i < nomes.size(); ++i)
            colunas.push_back({ nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
        std::vector<std::vector<QVariant>> valores;
        for (const Linha& l : rows) {
            std::vector<QVariant> v;
            for (const QString& n : nomes) {
                const auto it = l.find(n);
                // A column without an entry becomes NULL. The reverse is silent: a key that
                // campos() does not list is never looked at, so a misspelt field name shows up
                // only as a NULL in the answer.
                v.push_back(it == l.end() ? QVariant() : it->second);
            }
            valores.push_back(v);
        }
        return Answer::result(colunas, valores);
    }

    // The layout on the header and on the vehicle and driver rows.
    void leiaute(const char* versao)
    {
        // Two columns carry the layout, and both are changed so that the header does not
        // contradict itself.
        cabecalho()["AUX_VERSAO_MODAL"] = versao;
        cabecalho()["versao_2"] = versao;
        // Only rows present at this moment are stamped; vehicles or drivers added later still say
        // 4.00 until this is called again.
        for (Grupo g : { Grupo::Veiculos, Grupo::Motoristas })
            for (Linha& l : grupos[g])
                l["AUX_VERSAO_MODAL"] = versao;
    }

    // The log callback keeps a pointer to the fixture, so the environment must not outlive the
    // test.
    tx2::AmbienteTX2CTe ambiente()
    {
        tx2::AmbienteTX2CTe a;
        a.log = [this](const QString& texto, ui::TColor cor) {
            // The colour becomes a prefix so that text and severity are compared at once. Every
            // colour other than clRed is recorded as black.
            log << (cor == ui::clRed ? QStringLiteral("red: ") : QStringLiteral("black: ")) + texto;
        };
        // Accepts RS, SP, SC and an empty state only, which is why XX fails in the checks before
        // sending.
        a.validarUF
            = [](const QString& uf) { return uf.isEmpty() || uf == u"RS" || uf == u"SP" || uf == u"SC"; };
        return a;
    }

    // Builds a new generator and environment at each call, so consecutive calls in one test each
    // see the current rows.
    TCTe gera()
    {
        TCTe cte;
        cte.id_cte = 8101;
        tx2::GeradorTX2CTe(ambiente()).gerarTX2CTe(cte);
        return cte;
    }

    // The text compared whole with its golden; NORVA_TX2_GOLDEN=1 writes the golden instead.
    void confere(const TCTe& cte, const char* golden)
    {
        const QString caminho = QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(golden);
        // Lines are joined by a line feed and the last one gets its own, so the golden has to end
        // with a line break as well.
        const QByteArray texto = (cte.CTe.join(u'\n') + u'\n').toUtf8();
        // This branch returns before any comparison; only the writing of the file is checked then.
        if (qEnvironmentVariableIsSet("NORVA_TX2_GOLDEN")) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
            return;
        }
        QByteArray esperado;
        // A failed ASSERT leaves only this function; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(test::readGoldenFile(caminho, esperado));
        EXPECT_EQ(QString::fromUtf8(texto).toStdString(), QString::fromUtf8(esperado).toStdString())
            << golden;
    }

    bool valida()
    {
        // Each call starts from an empty log, so a test running several cases compares only the
        // lines of the latest one.
        log.clear();
        // 300 is the number shown in the messages, as in "ERRO TAG CTe 300", and 8101 is the id
        // used to find the rows.
        return tx2::GeradorTX2CTe(ambiente()).validarTagsCTe(QStringLiteral("300"), 8101);
    }
};

// Layout 4.00 in homologation: the five party names are the sender's, the vehicles and drivers are
// observations (three plates, two drivers), the NF-e carried is written by its key only, the previous
// documents under their issuer; the text is stored with the CT-e.
TEST_F(Tx2CTe, Layout400InHomologation)
{
    // The environment is held twice, in the AUX_ column and in the written field tpAmb_17;
    // changing one alone would make the row disagree with itself.
    cabecalho()["AUX_TIPO_AMBIENTE"] = "2";
    cabecalho()["tpAmb_17"] = "2";
    cabecalho()["cpf_166"] = "12345678909";
    // A second carried document, of model 1 and not 55. It brings its own number, date, value and
    // CNPJ, and also a chave_156 that is not a key.
    grupos[Grupo::InfNFe].push_back(
        { { "mod_605", "01" }, { "serie_132", "2" }, { "nDoc_133", "991" }, { "dEmi_134", "2024-05-19" },
            { "vNF_140", "5000.00" }, { "nCFOP_141", "5101" }, { "cnpj_145", "77888999000155" },
            { "chave_156", "ignorada" }, { "AUX_MODELO", "1" }, { "ID_CTE_DOCUMENTO", 2.0 } });
    const TCTe cte = gera();
    EXPECT_EQ(cte.chave_acesso, kChave);
    confere(cte, "cte_400_homologacao.tx2");
    const auto gravado = server.statements("PRG #2645");
    // ASSERT and not EXPECT, because the next line reads the first statement.
    ASSERT_EQ(gravado.size(), 1u);
    EXPECT_NE(gravado[0].line().indexOf(QLatin1String("ID_CTE=Float 8101")), -1);
    // Three vehicles and two drivers from the fixture give five observation groups.
    EXPECT_EQ(cte.CTe.filter(QStringLiteral("incluirObsCont")).size(), 5);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
}

// Layout 3.00 in homologation: the fixed homologation name, five vehicles of which four are written,
// no previous-document issuer (so no previous document either), a taker without an invoicing
// address (the line stays, empty, and three red lines name the party).
// The in-process form's text of the CT-e in homologation: the fixed names in place of the sender's
// and no e-mail line.
TEST_F(Tx2CTe, InProcessTextFixesTheHomologationNamesAndHasNoEmailLine)
{
    cabecalho()["AUX_TIPO_AMBIENTE"] = "2";
    cabecalho()["tpAmb_17"] = "2";
    cabecalho()["cpf_166"] = "12345678909";
    TCTe cte;
    cte.id_cte = 8101;
    // gera() always uses the plain environment, so this test builds its own and switches nativo on
    // before generating.
    tx2::AmbienteTX2CTe a = ambiente();
    a.nativo = true;
    tx2::GeradorTX2CTe(a).gerarTX2CTe(cte);
    QStringList obtido = cte.CTe;
    EXPECT_EQ(obtido.filter(QStringLiteral("emaildestinatario")).size(), 0);
    // Comparing with a list of one line also proves that each field is written exactly once. The
    // equals sign keeps the filter on this field and off longer names that merely begin alike.
    for (const char* nome : { "xNome_97=", "xNome_115=" })
        EXPECT_EQ(obtido.filter(QString::fromLatin1(nome)),
            QStringList { QString::fromLatin1(nome)
                + QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") });
}

TEST_F(Tx2CTe, Layout300InHomologationWithoutIssuerNorAddress)
{
    leiaute("3.00");
    cabecalho()["AUX_TIPO_AMBIENTE"] = "2";
    cabecalho()["tpAmb_17"] = "2";
    cabecalho()["AUX_ICMS_CST"] = "20";
    cabecalho()["AUX_TOMADOR_NAOCONTRIBUINTE_ICMS"] = "1";
    // Adds ids 4 and 5 to the three vehicles of the fixture, making five, one more than the text
    // may hold.
    for (double id = 4; id <= 5; ++id)
        grupos[Grupo::Veiculos].push_back(veiculo(id == 4 ? "IAC1111" : "IAC2222", "02", id));
    // Needed a second time: veiculo() has just stamped the two new rows with 4.00.
    leiaute("3.00");
    // The DocAnterior rows stay in place, so their absence from the text comes from the missing
    // issuer alone.
    grupos[Grupo::DocAnteriorEmissor].clear();
    // The row has no EMAIL entry and therefore answers NULL, which leads to the empty last line
    // and the three messages checked below.
    grupos[Grupo::EnvEmail] = { { { "PAPEL", "Remetente" }, { "ID_ENTIDADE", 701.0 },
        { "NOME", "Frigorífico Boi Gordo Ltda" }, { "ID_CTE", 8101.0 } } };
    const TCTe cte = gera();
    confere(cte, "cte_300_homologacao.tx2");
    EXPECT_EQ(cte.CTe.filter(QStringLiteral("xCampo_89=PLACA")).size(), 4);
    EXPECT_EQ(cte.CTe.last(), QStringLiteral("emaildestinatario="));
    EXPECT_EQ(log,
        QStringList({ "red: Email não enviado ao Remetente",
            "red: Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"",
            "red: Remetente: 701 - Frigorífico Boi Gordo Ltda" }));
}

// The older layout: version "2.00" without time zone, the pickup place, vehicles and drivers as their
// own groups (a third party's truck with its owner), insurance and toll vouchers, ICMS 90 of another
// start state without relief fields.
TEST_F(Tx2CTe, OlderLayoutWritesItsOwnGroups)
{
    leiaute("2.00");
    cabecalho()["AUX_TIPO_AMBIENTE"] = "2";
    cabecalho()["tpAmb_17"] = "2";
    cabecalho()["AUX_ICMS_CST"] = "90";
    // The issuer's own state is RS, so starting in SC makes this transport begin in another state;
    // the OutraUF columns below belong to that case.
    cabecalho()["UFini_29"] = "SC";
    cabecalho()["pRedBCOutraUF_631"] = "0.00";
    cabecalho()["vBCOutraUF_632"] = "1500.00";
    // A relief value is present in the row, so its absence from the text is not simply due to an
    // empty column.
    cabecalho()["vICMSDeson_530"] = "1.00";
    // A reference into the vector: adding vehicles while it is in use could leave it dangling. The
    // other two vehicles remain the company's own.
    Linha& terceiro = grupos[Grupo::Veiculos][1];
    terceiro["AUX_TIPO_PROPRIEDADE"] = "T";
    terceiro["AUX_TIPO_PESSOA_PROPRIETARIO"] = "J";
    // Has thirteen digits besides the punctuation, one fewer than a full CNPJ. The same value is
    // put into the CPF column, so the person type J is what tells which of the two applies.
    terceiro["CNPJ_345"] = "8.777.666/0001-55";
    terceiro["CPF_344"] = "8.777.666/0001-55";
    terceiro["RNTRC_346"] = "4455";
    terceiro["xNome_347"] = "Agregado Transportes";
    terceiro["IE_348"] = "ISENTO";
    terceiro["UF_349"] = "SC";
    const TCTe cte = gera();
    confere(cte, "cte_antigo_homologacao.tx2");
}

// A complement of layout 4.00: one block per complement row, each followed by its components, and
// one more for the CT-e's own complemented key; no carried documents, cargo, vehicles nor drivers.
TEST_F(Tx2CTe, ComplementOfLayout400)
{
    cabecalho()["AUX_TIPO_CTE"] = "1";
    // The same key as the first complement row below. It still gets a block of its own, so equal
    // keys are not merged.
    cabecalho()["AUX_CHAVE_COMPLEMENTO"] = "43240511222333000181570010000002501000002508";
    grupos[Grupo::Complemento] = { { { "chave_467", "43240511222333000181570010000002501000002508" },
                                       { "id_cte_complemento", 11.0 } },
        { { "chave_467", "43240511222333000181570010000002511000002513" }, { "id_cte_complemento", 12.0 } } };
    // The map keys match the id_cte_complemento values above; a different number would leave that
    // complement without components.
    componentes[11] = { { { "xNome_471", "PEDAGIO" }, { "vComp_472", "35.00" }, { "ID", 1.0 } },
        { { "xNome_471", "ESTADIA" }, { "vComp_472", "120.00" }, { "ID", 2.0 } } };
    componentes[12] = { { { "xNome_471", "DESCARGA" }, { "vComp_472", "80.00" }, { "ID", 3.0 } } };
    const TCTe cte = gera();
    confere(cte, "cte_400_complemento.tx2");
    // Two complement rows plus the header's own complemented key.
    EXPECT_EQ(cte.CTe.filter(QStringLiteral("incluirinfCTeComp")).size(), 3);
    // The fixture's vehicles are still in grupos, so it is the CT-e type that keeps them out.
    EXPECT_TRUE(cte.CTe.filter(QStringLiteral("incluirveic")).isEmpty());
    // Goes further than looking at the text: this query must not be sent at all.
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2642\\*")).empty());
}

// The technician's hash: the CSRT code followed by this CT-e's own key, only with the flag and a
// configured code; the CSRT's id only with the flag.
TEST_F(Tx2CTe, TechnicianHashFromTheConfiguredCodeAndTheOwnKey)
{
    // Generates anew at each call, so it picks up changes to the flag and the environment
    // variable. The filter text is shared by idCSRT_475 and hashCSRT_476, so both lines are
    // caught.
    const auto campos = [this] {
        QStringList l = gera().CTe.filter(QStringLiteral("CSRT_47"));
        return l;
    };
    const QString codigo = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    qputenv("NORVA_CSRT", codigo.toLatin1());
    // The code is configured but the flag is still 0, so neither line appears.
    EXPECT_EQ(campos(), QStringList());
    cabecalho()["AUX_ENVIA_HASH"] = "1";
    // The expected hash comes from hashCSRT itself, so this proves which code and key go in and
    // their order as arguments, not the hash calculation.
    EXPECT_EQ(campos(), QStringList({ "idCSRT_475=01", "hashCSRT_476=" + tx2::hashCSRT(codigo, kChave) }));
    // The variable belongs to the whole process and would carry over into later tests. The checks
    // above are EXPECTs, which do not return early, so this line is reached even if one fails.
    qunsetenv("NORVA_CSRT");
    EXPECT_EQ(campos(), QStringList({ "idCSRT_475=01" }));
}

TEST_F(Tx2CTe, KeyMissingStopsTheText)
{
    // Only the prefix is left, with no digits of the key after it.
    cabecalho()["id_3"] = "CTe";
    TCTe cte;
    cte.id_cte = 8101;
    try {
        tx2::GeradorTX2CTe(ambiente()).gerarTX2CTe(cte);
        // Reached only if generation returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    // The error comes before the store, so a CT-e without a key leaves nothing written in the
    // database.
    EXPECT_TRUE(server.statements("PRG #2645").empty());
}

// A failed store is a red line naming the CT-e; nothing raises.
TEST_F(Tx2CTe, FailedStoreIsReportedAndTheWorkGoesOn)
{
    falhaGravacao = true;
    const TCTe cte = gera();
    // The caller still receives the text, although it was not stored.
    EXPECT_EQ(cte.CTe.first(), QStringLiteral("incluirCTe"));
    // Stops the test here if the count differs, as log[0] and log[1] are read next.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("red: "));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("red: Atenção! O TX2 do CT-e 8101 não foi gravado: ")))
        << log[1].toStdString();
    // The database's own error text is passed on within the message.
    EXPECT_TRUE(log[1].contains(QLatin1String("ORA-01400")));
}

TEST_F(Tx2CTe, BatchGroupOnlyBeforeLayout400)
{
    // Layout 4.00 yields no lines even with spaces around it, so the version is compared trimmed.
    const struct {
        const char* versao;
        QStringList linhas;
    } casos[] = {
        { "3.00", { "incluirenviCTe", "idLote=3001", "versao=3.00", "salvarenviCTe" } },
        { " 4.00 ", {} },
        { "4.00", {} },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        QStringList lote;
        // The batch number is returned in every case, including those where no line is written.
        EXPECT_EQ(tx2::GeradorTX2CTe(ambiente()).gerarLoteCTe(lote, QString::fromLatin1(c.versao)), 3001.0);
        EXPECT_EQ(lote, c.linhas);
    }
}

// The check before sending: vehicle capacity and states in the older layout only, the ICMS fields
// by tax situation; no vehicle is only a warning.
TEST_F(Tx2CTe, ChecksBeforeSending)
{
    // Six characters of capacity pass and seven fail, but only in layout 2.00; under 4.00 the same
    // seven characters and the state XX go through. For CST 20 a reduction of 0.00 counts as not
    // filled in. The case without a vehicle succeeds and still leaves one black line.
    const struct {
        const char* nome;
        const char* versao;
        const char* capacidade;
        const char* uf;
        const char* cst;
        const char* reducao;
        bool veiculo;
        bool ok;
        QStringList linhas;
    } casos[] = {
        { "capacity 7", "2.00", "1234567", "RS", "00", "", true, false,
            { "red: ",
                "red: ERRO TAG CTe 300.O campo Capacidade (KG) do Veículo IAB1C23 ultrapassou 6 "
                "caracteres." } },
        { "capacity 6", "2.00", "123456", "RS", "00", "", true, true, {} },
        { "plate state", "2.00", "1", "XX", "00", "", true, false,
            { "red: ", "red: ERRO TAG CTe 300.O campo UF Placa do Veículo IAB1C23 está incorreto." } },
        { "4.00 any vehicle", "4.00", "1234567", "XX", "00", "", true, true, {} },
        { "CST 20 without reduction", "4.00", "1", "RS", "20", "0.00", true, false,
            { "red: ", "red: ERRO TAG CTe 300.O campo Alíquota Redução ICMS deverá ser preenchido." } },
        { "CST 20 with reduction", "4.00", "1", "RS", "20", "10.00", true, true, {} },
        { "no vehicle", "4.00", "1", "RS", "00", "", false, true,
            { "black: ERRO CTE: 300. É necessário informar um veículo." } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        leiaute(c.versao);
        // Replaces the whole list each round, so neither the fixture's vehicles nor the previous
        // case's changes play a part.
        grupos[Grupo::Veiculos] = { veiculo("IAB1C23", "01", 1) };
        if (!c.veiculo)
            grupos[Grupo::Veiculos].clear();
        for (Linha& v : grupos[Grupo::Veiculos]) {
            // The row was rebuilt after leiaute() ran and says 4.00 again, so the layout is set
            // once more.
            v["AUX_VERSAO_MODAL"] = c.versao;
            v["capKG_336"] = c.capacidade;
            v["uf_342"] = c.uf;
        }
        cabecalho()["AUX_ICMS_CST"] = c.cst;
        cabecalho()["cst_613"] = "20";
        // An empty reducao becomes NULL, which differs from the explicit "0.00" of the failing
        // case.
        cabecalho()["pRedBC_614"] = *c.reducao ? QVariant(c.reducao) : QVariant();
        cabecalho()["pICMS_616"] = "12.00";
        cabecalho()["vICMS_617"] = "162.00";
        // Must come before the log comparison, because valida() clears and refills the log.
        EXPECT_EQ(valida(), c.ok);
        EXPECT_EQ(log, c.linhas);
    }
}

// The header's deciding rules over plain columns.
TEST(Tx2RegrasCTe, TakerIndicatorAndDifalRate)
{
    // The flag is looked at first: with 1 the result is 9 even when a registration number is
    // given. With 0 the registration decides, and ISENTO is recognised despite the spaces around
    // it.
    const struct {
        const char* flag;
        const char* ie;
        const char* indicador;
    } indicadores[] = {
        { "1", "", "9" },
        { "1", "123", "9" },
        { "0", " ISENTO ", "2" },
        { "0", "0960012345", "1" },
        { "0", "", "" },
        { "", "0960012345", "" },
    };
    for (const auto& c : indicadores)
        EXPECT_EQ(tx2::indicadorIETomador(QString::fromLatin1(c.flag), QString::fromLatin1(c.ie)),
            QString::fromLatin1(c.indicador))
            << c.flag << "/" << c.ie;
    // Text that is not a plain number, such as "abc" or "1,234.5" with its thousands separator,
    // counts as not positive and raises no error.
    const struct {
        const char* aliquota;
        bool positiva;
    } difal[] = { { "12.5", true }, { "0.00", false }, { "0", false }, { "", false }, { "-1", false },
        { "abc", false }, { "1,234.5", false } };
    for (const auto& c : difal)
        EXPECT_EQ(tx2::aliquotaDifalPositiva(QString::fromLatin1(c.aliquota)), c.positiva) << c.aliquota;
}

} // namespace
