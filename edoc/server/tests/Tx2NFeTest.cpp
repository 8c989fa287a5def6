/*
 * Runs the builder of the NF-e text against a scripted database and checks the lines it writes,
 * the statements it sends and the messages it logs. The fixture keeps its answers as tables keyed
 * by the number in a statement's PRG mark. A typical test edits those tables or the switches
 * beside them, calls gera, then reads the returned text, log and the server's statement list. The
 * handlers look at the fixture when a statement arrives, so an edit counts from the next run on. A
 * derived fixture does the same for the native variant, whose date comes from the database.
 */
#include "edoc/server/Tx2NFe.h"

#include <algorithm>
#include <map>
#include <set>

#include <QFile>

#include "edoc/server/Tx2RegrasNFe.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "testing/Golden.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// Rows of one field query: the names in column order, the key last.
struct Tabela {
    QStringList nomes;
    // The values follow the order of nomes, one for each name. Tests change them by bare position,
    // so a column added in the middle moves each index after it.
    std::vector<std::vector<QVariant>> linhas;

    // The last column is typed Float and the others String, whatever they hold. Amounts and dates
    // therefore reach the builder as text such as "1000.00" or "2027-01-27", and a table must end
    // with its numeric key.
    Answer resposta() const
    {
        std::vector<db::Column> colunas;
        for (int i = 0; i < nomes.size(); ++i)
            colunas.push_back({ nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
        return Answer::result(colunas, linhas);
    }
};

const QVariant N; // NULL

// NF-e 5101 of company 1 over the scripted database: a plain sale of one item, billed in two
// instalments, paid by bank slip. Each test changes what its case needs.
class Tx2NFe : public ::testing::Test {
protected:
    // The order of these members matters: the connection is built on the server, and C++ builds
    // members in the order of declaration and destroys them in reverse.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // The workstation's date, fixed so that the checks of effective dates don't depend on the day
    // the tests run. The native fixture has a date of its own for the server.
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 28), QTime(9, 0)) };
    std::map<int, Tabela> tabelas; // by program tag
    std::map<QString, QDate> vigencias; // "2020.006 1.1" → date
    // Answers for note "2020.006 1" alone. An entry for that same key in vigencias would be
    // ignored, because the handler looks at this field first.
    QDate vigenciaPagamento { 2021, 4, 5 };
    // The outer key is the last column of the item's row in table 2155, such as 9001. Whole
    // numbers of this size are exact in a double, so the lookup by equality holds.
    std::map<double, std::map<int, Tabela>> porItem; // an item's own rows, by tag
    QStringList log;
    QString ambientePainel = QStringLiteral("Produção");

    Tx2NFe()
    {
        database.Attach(connection);
        // Positions used by the tests, counted from 0: 1 is the access key with its "NFe" prefix,
        // 8 finNFe_B25, 41 AUX_UTILIZA_INTERMEDIADOR and 44 AUX_ENVIA_HASH. The native fixture
        // inserts a column at 6, which moves the last three up by one.
        tabelas[2140] = {
            { "versao_A02", "ID_A03", "cUF_B02", "natOp_B04", "mod_B06", "nNF_B08", "tpNF_B11", "tpAmb_B24",
                "finNFe_B25", "indFinal_B25a", "indPres_B25b", "indIntermed_b25c", "CNPJ_C02", "CPF_C02a",
                "UF_C12", "CNPJ_E02", "CPF_E03", "idEstrangeiro_E03a", "xNome_E04", "indIEDest_E16a",
                "UF_E12", "IE_E17", "email_E19", "vBC_W03", "vICMS_W04", "qBCMono_W06b1", "vICMSMono_W06c",
                "vProd_W07", "vDesc_W10", "vNF_W16", "infCpl_Z03", "impressora", "idDest_B11a",
                "vFCPUFDest_W04c", "vFCP_W04h", "idCSRT_ZD08", "hashCSRT_ZD09", "AUX_CONSUMIDOR_FINAL",
                "AUX_ICMS_UF_DEST", "AUX_UF_EMITENTE", "AUX_DOCUMENTO_DEST", "AUX_UTILIZA_INTERMEDIADOR",
                "AUX_REGIME_TRIBUTARIO", "AUX_TIPO_PESSOA", "AUX_ENVIA_HASH", "id_nota" },
            { { "4.00", "NFe35261211222333000181550010000044711000044712", "35", "VENDA", N, "4471", "1", "1",
                "1", N, N, N, "11222333000181", N, "SP", N, N, N, "Frigorífico Boi Gordo Ltda", "1", "SP",
                "123456789", "  compras@boigordo.com.br ", "1000.00", "120.00", "0.00", "0.00", "1000.00", N,
                "1000.00", "Pedido 12\r\nentrega Rua A", N, N, "0.00", "0.00", "01", N, "0", "0", "SP",
                "44555666000172", N, "3", "J", "0", 5101.0 } }
        };
        tabelas[2150] = { { "nFat_Y03", "vOrig_Y04", "vDesc_Y05", "vLiq_Y06", "chave" },
            { { "4471", "1000.00", N, "1000.00", 5101.0 } } };
        tabelas[2151] = { { "nDup_Y08", "dVenc_Y09", "vDup_Y10", "chave" },
            { { N, "2027-01-27", "500.00", 1.0 }, { N, "2027-02-26", "500.00", 2.0 } } };
        tabelas[2155]
            = { { "nItem_H02", "cProd_I02", "cEAN_I03", "cBarra_I03a", "xProd_I04", "NCM_I05", "CFOP_I08",
                    "uCom_I09", "qCom_I10", "vUnCom_I10a", "vProd_I11", "cEANTrib_I12", "orig_N11", "CST_N12",
                    "vBC_N15", "pICMS_N16", "vICMS_N17", "nItemPed_I61", "AUX_UNIDADES_CAIXA",
                    "AUX_GTIN_CAIXA", "AUX_QUANTIDADE", "AUX_VALOR_UNITARIO", "id_item_nota" },
                  { { "1", "1050", N, "7891234567895", "CONTRAFILE BOVINO", "02013000", "5101", "KG",
                      "100.0000", "10.0000000000", "1000.00", " ", "0", "00", "1000.00", "12.00", "120.00", N,
                      N, N, "100", "10", 9001.0 } } };
        tabelas[2164] = { { "TPAG_YA02", "XPAG_YA02A", "VPAG_YA03", "TPINTEGRA_YA04a", "CNPJ_YA05",
                              "CNPJPag_YA03c", "UFPag_YA03d", "CNPJReceb_YA07a", "AUX_TPNF", "AUX_FINNFE",
                              "AUX_TIPO_COBRANCA", "AUX_CNPJ_AGENCIA", "AUX_UF_AGENCIA", "ID_NOTA_FISCAL" },
            { { N, "Boleto", "1000.00", N, N, N, N, N, "1", "1", "CO", "1234567000199", "SP", 5101.0 } } };

        // One handler serves the tags 2100 to 2199. The order of its steps is the order of
        // precedence: forced failure, fixed answers, references already listed, the item's own
        // rows, the shared table, and last an empty result.
        server.addHandler(QStringLiteral("PRG #(21\\d\\d)"), [this](db::scripted::Call& c) {
            const int tag = c.match().captured(1).toInt();
            // Tested before the switch so that a test can break any tag of this range, even one
            // with a fixed answer. The default of 0 can't match, since the pattern captures only
            // numbers from 2100 up.
            if (tag == tagComFalha)
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            switch (tag) {
            case 2122:
                return Answer::result(
                    { { "MODELO", FieldType::String } }, std::vector<std::vector<QVariant>> { { "55" } });
            case 2123: {
                // The version is bound as a number and printed in its shortest form, so 1.10 gives
                // "2020.006 1.1". Keys in vigencias must be written that way, without trailing
                // zeros.
                const QString chave = c.value(QStringLiteral("CODTECNICO")).toString() + u' '
                    + QString::number(c.value(QStringLiteral("VERSAO")).toDouble());
                // A note that no test mentions took effect in 2020, well before the fixed clock. A
                // test only has to name the notes it wants delayed.
                QDate data = QDate(2020, 1, 1);
                if (chave == u"2020.006 1")
                    data = vigenciaPagamento;
                else if (vigencias.count(chave))
                    data = vigencias[chave];
                return Answer::result({ { "DATA_VIGENCIA", FieldType::DateTime } },
                    std::vector<std::vector<QVariant>> {
                        { data.isValid() ? QVariant(QDateTime(data, QTime())) : N } });
            }
            case 2125:
                return Answer::result({ { "CNPJ_INTERMEDIADOR", FieldType::String } },
                    std::vector<std::vector<QVariant>> { { cnpjIntermediador } });
            case 2128:
                return Answer::result({ { "CODIGO_EMPRESA", FieldType::Float } },
                    std::vector<std::vector<QVariant>> { { 1.0 } });
            case 2119:
                return Answer::result({ { "IDENTIFICACAO_PERFIL", FieldType::String } },
                    std::vector<std::vector<QVariant>> { { "MKT-77" } });
            case 2168:
                return Answer::result({ { "TIPO_DOCUMENTO", FieldType::Integer } },
                    std::vector<std::vector<QVariant>> { { 1 } });
            case 2165:
                // The row exists only when the builder says it sent the header's indicator and an
                // intermediary is set. It echoes the bound CNPJ and profile, so a wrong parameter
                // would show up in the YB part of the text.
                if (c.value(QStringLiteral("ENVIOU_B25C")).toString() == u"1" && !cnpjIntermediador.isNull())
                    return Tabela {
                        { "CNPJ_YB02", "idCadIntTran_YB03", "CHAVE" },
                        { { c.value(QStringLiteral("CNPJ_INTERMEDIADOR")), c.value(QStringLiteral("PERFIL")),
                            1.0 } }
                    }.resposta();
                return Tabela { { "CNPJ_YB02", "idCadIntTran_YB03", "CHAVE" }, {} }.resposta();
            case 2166:
                return Answer::result({ { "ID_NOTA_FISCAL", FieldType::Float } },
                    std::vector<std::vector<QVariant>> {
                        { c.sql().contains(situacoes) ? QVariant(5101.0) : N } });
            case 2169:
                // Simulates the failed store of the text. It is separate from tagComFalha, so the
                // tests can name the case without knowing the tag.
                return falhaGravacao ? Answer::failure(QStringLiteral("ORA-01031: insufficient privileges"))
                                     : Answer::affected(1);
            case 2170:
                return Answer::affected(1);
            default:
                break;
            }
            // Only statements that carry the exclusion by "CHAVE = 33" are filtered; the others
            // get the table whole, repeated keys included.
            if (tag >= 2142 && tag <= 2149 && c.sql().contains(QStringLiteral("CHAVE = 33"))
                && tabelas.count(tag)) {
                // The keys already listed are left out, as the statement asks.
                Tabela t = tabelas[tag];
                // A table set under tags 2142 to 2149 needs a refNFe_BA02 column when the filter
                // applies, as the position found here is used as an index without a check.
                const auto coluna = t.nomes.indexOf(QStringLiteral("refNFe_BA02"));
                std::erase_if(t.linhas, [&](const std::vector<QVariant>& l) {
                    return listadas.count(l[std::size_t(coluna)].toString()) > 0;
                });
                return t.resposta();
            }
            // An item with no rows of its own for this tag falls through to the shared table. That
            // is how one 2155 table lists the items while 2156 to 2162 differ from item to item.
            if (c.hasParam(QStringLiteral("ID_ITEM_NOTA"))) {
                const auto item = porItem.find(c.value(QStringLiteral("ID_ITEM_NOTA")).toDouble());
                if (item != porItem.end() && item->second.count(tag))
                    return item->second[tag].resposta();
            }
            const auto t = tabelas.find(tag);
            // A tag without a table is a query that finds nothing, not an error. Erasing an entry
            // from tabelas is therefore enough to remove a bill or a payment from the note.
            return t == tabelas.end() ? Answer::result({ { "CHAVE", FieldType::Float } })
                                      : t->second.resposta();
        });
        // The in-process text's list of referenced keys and the company's presumed-credit switch.
        server.addHandler(QStringLiteral("PRG #(287\\d)"), [this](db::scripted::Call& c) {
            switch (c.match().captured(1).toInt()) {
            case 2871:
                // Acts as the database's list of keys: what is inserted here is what the filter on
                // tags 2142 to 2149 leaves out afterwards. A set makes a second insert of the same
                // key harmless.
                listadas.insert(c.value(QStringLiteral("CHAVE_NFE")).toString());
                return Answer::affected(1);
            case 2872:
                listadas.clear();
                return Answer::affected(0);
            default:
                return Answer::result({ { "ENVIA", FieldType::Integer } },
                    std::vector<std::vector<QVariant>> { { enviaCreditoPresumido } });
            }
        });
    }

    // These switches stand below the constructor, yet their initialisers run before its body. The
    // handlers reach them through this, so a test may set them at any time before a run.
    bool nativo = false;
    int tagComFalha = 0;
    std::set<QString> listadas;
    int enviaCreditoPresumido = 0;
    QVariant cnpjIntermediador;
    bool falhaGravacao = false;
    // A piece of SQL text to look for, not a situation code to compare: the handler of tag 2166
    // searches for it in the statement.
    QString situacoes = QStringLiteral("no-such-situation");

    TNFe gera()
    {
        // The environment is built again for each run, so changes to nativo or ambientePainel
        // between two calls take effect. log is reached through this and keeps growing: a test
        // that runs twice sees the messages of both runs.
        tx2::AmbienteTX2NFe a;
        a.ambientePainel = ambientePainel;
        // Differs from the panel's environment on purpose of contrast: the refusal message tested
        // below names Produção, which shows that the panel's value is the one used there.
        a.ambienteManager = [] { return QStringLiteral("Homologação"); };
        a.empresaParametros = 1;
        a.varianteNativa = nativo;
        a.logErro = [this](const QString& t) { log << t; };
        a.setarSituacaoNFeDigitacao = [this](double id) {
            // The PRG mark inside the SQL comment is what routes this update to the handler of tag
            // 2170. Without it the scripted answer would not be found by that pattern.
            auto q = NovaQuery({ "UPDATE /*PRG #2170*/ NORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE "
                                 "ID_NOTA_FISCAL = :ID" },
                { { "ID", id } });
            q->ExecSQL();
        };
        TNFe nfe;
        nfe.id_nota = 5101;
        tx2::GeradorTX2NFe(std::move(a)).gerarTX2NFe(nfe);
        return nfe;
    }

    // The text compared whole with its golden; NORVA_TX2_GOLDEN=1 writes the golden instead.
    void confere(const TNFe& nfe, const char* golden)
    {
        const QString caminho = QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(golden);
        // Lines are joined by a bare line feed plus a final one, to suit a text file on disk. The
        // stored text is another form, joined by CR LF, and is checked apart from the golden.
        const QByteArray texto = (nfe.NFe.join(u'\n') + u'\n').toUtf8();
        if (qEnvironmentVariableIsSet("NORVA_TX2_GOLDEN")) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
            // Returns before any comparison, so a run with the variable set passes whatever the
            // text is. The written files have to be read before they are kept.
            return;
        }
        QByteArray esperado;
        // A fatal assertion leaves only this helper, and GoogleTest allows it only in functions
        // that return void. The test that called goes on with its next line.
        ASSERT_TRUE(test::readGoldenFile(caminho, esperado));
        EXPECT_EQ(QString::fromUtf8(texto).toStdString(), QString::fromUtf8(esperado).toStdString())
            << golden;
    }

    std::vector<db::scripted::LogEntry> gravacoes() const
    {
        return server.statements(QStringLiteral("ARQUIVO_TX2"));
    }
};

TEST_F(Tx2NFe, PlainSaleIsWrittenWholeAndStored)
{
    const TNFe nfe = gera();
    // The header holds the key as "NFe" followed by 44 digits; the note gets the digits alone.
    EXPECT_EQ(nfe.chave_acesso, QStringLiteral("35261211222333000181550010000044711000044712"));
    confere(nfe, "venda_simples.tx2");
    const auto g = gravacoes();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].params[0].value.toString(), nfe.NFe.join(QStringLiteral("\r\n")));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Tx2NFe, ReturnWritesEveryReferenceRowAsAPart)
{
    tabelas[2140].linhas[0][8] = QStringLiteral("4"); // finNFe: a return
    tabelas[2141] = { { "refNFe_B13", "refNFe_BA02", "chave" },
        { { N, "35240511222333000181550010000040011000040015", 1.0 } } };
    // The same key referenced twice stays twice.
    tabelas[2143] = { { "refNFe_B13", "refNFe_BA02", "chave" },
        { { N, "35240544555666000172550010000123451000123458", 1.0 },
            { N, "35240544555666000172550010000123451000123458", 2.0 } } };
    // With no row for tag 2150 the return carries no bill.
    tabelas.erase(2150);
    confere(gera(), "devolucao_referencias.tx2");
}

TEST_F(Tx2NFe, ItemPartsNestAsTheLayoutAsks)
{
    // Item 9001: an import declaration with two additions and a fuel origin; 9002: an indirect
    // export row with a drawback number; 9003: a drawback number and no export row.
    auto& itens = tabelas[2155].linhas;
    // Copies are taken before any edit, so the three items differ just in number and key. The key
    // in the last column is what ties each one to its entry in porItem.
    itens.push_back(itens[0]);
    itens.push_back(itens[0]);
    itens[1][0] = QStringLiteral("2");
    itens[1].back() = 9002.0;
    itens[2][0] = QStringLiteral("3");
    itens[2].back() = 9003.0;
    porItem[9001][2156] = { { "nDI_I19", "dDI_I20", "UFDesemb_I22", "cExportador_I24", "id_item_nota" },
        { { "2612345678", "2026-11-30", "SP", "EXP-01", 9001.0 } } };
    porItem[9001][2157] = { { "nAdicao_I26", "nSeqAdic_I27", "cFabricante_I28", "vDescDI_I29", "chave" },
        { { "1", "1", "FAB-9", N, 1.0 }, { "1", "2", "FAB-9", "15.00", 2.0 } } };
    porItem[9001][2162] = { { "indImport_LA19", "cUFOrig_LA20", "pOrig_LA21", "id_item_nota" },
        { { "1", "35", "100.0000", 9001.0 } } };
    porItem[9002][2161] = { { "NUMERO_DRAWNBACK", "CHAVE" }, { { "20269999991", 1.0 } } };
    porItem[9002][2160] = { { "nRE_I53", "chNFe_I54", "qExport_I55", "chave" },
        { { "261234567890", "35261299888777000166550010000000011000000010", "100.0000", 1.0 } } };
    porItem[9003][2161] = { { "NUMERO_DRAWNBACK", "CHAVE" }, { { "20268888881", 1.0 } } };
    const TNFe nfe = gera();
    confere(nfe, "itens_partes.tx2");
    // The fuel origin brings no import declaration of its own.
    EXPECT_EQ(nfe.NFe.count(QStringLiteral("INCLUIRPARTE=DI")), 1);
}

TEST_F(Tx2NFe, CardPaymentWithIntermediaryWritesBrandAndYB)
{
    tabelas[2140].linhas[0][41] = QStringLiteral("1"); // the sale used an intermediary
    cnpjIntermediador = QStringLiteral("99888777000166");
    tabelas[2163]
        = { { "TPAG_YA02", "xPag_YA02a", "VPAG_YA03", "TPINTEGRA_YA04A", "CNPJ_YA05", "TBAND_YA06",
                "CAUT_YA07", "VTROCO_YA09", "CNPJ_YB02", "idCadIntTran_YB02", "CNPJPag_YA03c", "UFPag_YA03d",
                "CNPJReceb_YA07a", "AUX_TPNF", "AUX_BANDEIRA", "AUX_CNPJ_CREDENCIADORA", "AUX_CNPJ_EMPRESA",
                "AUX_TIPO_PESSOA", "AUX_PAIS", "chave" },
              { { N, N, "1000.00", N, N, N, "A1B2C3", "0.00", N, N, N, N, N, "1", "vIsA", "1027058000191",
                  "11222333000181", "J", "1058", 1.0 } } };
    tabelas.erase(2150);
    confere(gera(), "pagamento_cartao.tx2");
}

TEST_F(Tx2NFe, PaymentCodeBeforeItsNoteGoesBackToTyping)
{
    // The note takes effect after the fixed date of 28/12/2026, so code 17 is refused. The run
    // must leave exactly three traces: one message, one update of the situation and no stored
    // text.
    vigenciaPagamento = QDate(2027, 3, 1);
    tabelas[2164].linhas[0][0] = QStringLiteral("17");
    EXPECT_THROW(gera(), ui::Abort);
    EXPECT_EQ(log,
        QStringList {
            QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos "
                           "a partir do dia 01/03/2027 para o ambiente de Produção.") });
    EXPECT_EQ(server.statements(QStringLiteral("SITUACAO = 'D'")).size(), 1u);
    EXPECT_TRUE(gravacoes().empty());
}

TEST_F(Tx2NFe, BeforeTheIntermediaryNoteTheIndicatorIsDropped)
{
    // No card payment: the header's indicator goes, the payment stays, no YB part.
    vigenciaPagamento = QDate(2027, 3, 1);
    tabelas[2140].linhas[0][41] = QStringLiteral("1");
    // With the CNPJ set, tag 2165 would give a YB row if the builder still claimed to have sent
    // the indicator. The count of zero thus tests that claim as well as the header.
    cnpjIntermediador = QStringLiteral("99888777000166");
    const TNFe nfe = gera();
    EXPECT_FALSE(nfe.NFe.join(u'\n').contains(QStringLiteral("indIntermed"), Qt::CaseInsensitive));
    EXPECT_EQ(nfe.NFe.count(QStringLiteral("INCLUIRPARTE=YA")), 1);
    EXPECT_EQ(nfe.NFe.count(QStringLiteral("INCLUIRPARTE=YB")), 0);
}

TEST_F(Tx2NFe, BlankKeyFailsAndAFailedStoreIsLogged)
{
    tabelas[2140].linhas[0][1] = QStringLiteral("NFe");
    // A try block instead of EXPECT_THROW, because the message has to be compared too. "NFe" with
    // no digits after it counts as a blank key.
    try {
        gera();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }
    tabelas[2140].linhas[0][1] = QStringLiteral("NFe35261211222333000181550010000044711000044712");
    falhaGravacao = true;
    const TNFe nfe = gera();
    EXPECT_EQ(nfe.NFe.last(), QStringLiteral("SALVAR"));
    // The size of 1 covers both runs: the blank key is reported by the exception alone, while a
    // failed store is only logged and still returns the finished text.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Atenção! O TX2 da NF-e 5101 não foi gravado: ORA-01031")))
        << log[0].toStdString();
}

TEST_F(Tx2NFe, CsrtHashNeedsItsSwitchItsNoteAndACode)
{
    tabelas[2140].linhas[0][44] = QStringLiteral("1"); // envia_hash_resp_tecnico
    // Generates the text again at each call, so the lines below can change one condition at a time
    // and read the result.
    const auto linhaHash = [this] {
        const QStringList l = gera().NFe.filter(QStringLiteral("hashCSRT_ZD09="));
        return l.isEmpty() ? QString() : l[0];
    };
    qunsetenv("NORVA_CSRT");
    EXPECT_EQ(linhaHash(), QString());
    qputenv("NORVA_CSRT", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    EXPECT_EQ(linhaHash(),
        QStringLiteral("hashCSRT_ZD09=")
            + tx2::hashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                QStringLiteral("35261211222333000181550010000044711000044712")));
    // The switch and the code are still in place here; only the date of the note moves past the
    // clock, and the line disappears again.
    vigencias[QStringLiteral("2020.005 1.2")] = QDate(2027, 6, 1);
    EXPECT_EQ(linhaHash(), QString());
    // The environment belongs to the whole process, so a code left behind would reach the tests
    // that run after this one.
    qunsetenv("NORVA_CSRT");
}

// The form lends the builder the environment its status panel shows and its log panel; the note
// refused for its payment code is put back into typing by the form's own statement.
TEST_F(Tx2NFe, TheFormGivesItsEnvironmentAndLog)
{
    ui::ensureQt();
    vigenciaPagamento = QDate(2027, 3, 1);
    tabelas[2164].linhas[0][0] = QStringLiteral("16");
    server.addResult(QStringLiteral("CODIGO_PAIS_EMPRESA"),
        { { QStringLiteral("CODIGO_PAIS_EMPRESA"), FieldType::Integer } }, { { 1058 } });
    auto* f = new TF_eDoc();
    f->lblAmbiente.SetCaption(QStringLiteral("Homologação"));
    TNFe nfe;
    nfe.id_nota = 5101;
    EXPECT_THROW(f->gerarTX2NFe(nfe), ui::Abort);
    // The refusal has to be the last line of the panel; lines the form wrote earlier are allowed.
    const int n = f->RichProgresso.LineCount();
    ASSERT_GE(n, 1);
    EXPECT_EQ(f->RichProgresso.Line(n - 1),
        QStringLiteral(
            "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
            "dia 01/03/2027 para o ambiente de Homologação."));
    EXPECT_EQ(f->RichProgresso.LineColor(n - 1), ui::clRed);
    // This local hides the fixture's map of the same name. The last parameter of these statements
    // is the environment, and "H" must follow from the caption set on the form.
    const auto vigencias = server.statements(QStringLiteral("DATAVIGENCIANOTATECNICA"));
    ASSERT_FALSE(vigencias.empty());
    for (const auto& v : vigencias)
        EXPECT_EQ(v.params.back().value.toString(), QStringLiteral("H")) << v.line().toStdString();
    const auto digitacao = server.statements(QStringLiteral("PRG #2170"));
    ASSERT_EQ(digitacao.size(), 1u);
    EXPECT_TRUE(digitacao[0].text.contains(QStringLiteral("SITUACAO = 'D'")));
    const auto& l = server.log();
    EXPECT_TRUE(std::any_of(l.begin(), l.end(),
        [](const db::scripted::LogEntry& e) { return e.kind == db::scripted::LogEntry::Kind::Commit; }));
    ui::application().freeOwned();
}

// The in-process form's variant of the text over the same note.
class Tx2NFeNativo : public Tx2NFe {
protected:
    // What SELECT SYSDATE answers. It is read at each query, so a test can move the server's day
    // apart from relogio between two runs.
    QDateTime agoraServidor { QDate(2026, 12, 28), QTime(9, 0) };

    Tx2NFeNativo()
    {
        nativo = true;
        server.addHandler(QStringLiteral("SELECT SYSDATE FROM DUAL"), [this](db::scripted::Call&) {
            return Answer::result({ { "SYSDATE", FieldType::DateTime } },
                std::vector<std::vector<QVariant>> { { agoraServidor } });
        });
        // The header carries its issue date; the note is billed in one instalment.
        auto& cabecalho = tabelas[2140];
        // The name and the value must go in at the same position, or the columns after it would be
        // read under the wrong names. From here on finNFe_B25 is at 9 instead of 8.
        cabecalho.nomes.insert(6, QStringLiteral("dhEmi_B09"));
        cabecalho.linhas[0].insert(
            cabecalho.linhas[0].begin() + 6, QStringLiteral("2026-12-28T09:00:00-03:00"));
        // Due on the very day of issue, the case in which the native text leaves the instalment
        // out.
        tabelas[2151].linhas = { { N, "2026-12-28", "1000.00", 1.0 } };
        porItem[9001][2158]
            = { { "cCredPresumido_I05h", "pCredPresumido_I05i", "vCredPresumido_I05j", "chave" },
                  { { "SP000001", "2.0000", "20.00", 1.0 } } };
    }

    // Counts by prefix, for lines whose value doesn't matter, where QStringList::count would need
    // the whole line.
    int linhasCom(const TNFe& nfe, const QString& inicio) const
    {
        return int(std::count_if(
            nfe.NFe.begin(), nfe.NFe.end(), [&](const QString& l) { return l.startsWith(inicio); }));
    }
};

TEST_F(Tx2NFeNativo, ObservationsAsPartsKeysOnceNoCreditNoSingleInstalmentDueAtIssue)
{
    tabelas[2140].linhas[0][9] = QStringLiteral("4"); // finNFe: a return
    // The same key as a returned invoice and as a document of the incoming invoice.
    const QString chave = QStringLiteral("35240544555666000172550010000123451000123458");
    tabelas[2143] = { { "refNFe_B13", "refNFe_BA02", "chave" }, { { N, chave, 1.0 } } };
    // The first key is already listed by the 2143 row when 2144 is read, so only the second key is
    // new. The native text then holds the first key once.
    tabelas[2144] = { { "refNFe_BA02", "chave" },
        { { chave, 1.0 }, { QStringLiteral("35240611222333000181550010000050011000050013"), 2.0 } } };
    tabelas[2153] = { { "xCampo_Z05", "xTexto_Z06", "id_nota" },
        { { "Filial", "Matriz SP", 5101.0 }, { "ValorContainer", "1250.00", 5101.0 },
            { "RCDC", "S", 5101.0 } } };
    const TNFe nfe = gera();
    confere(nfe, "nativo_devolucao.tx2");
    EXPECT_EQ(nfe.NFe.count(QStringLiteral("refNFe_BA02=") + chave), 1);
    // Checked before the second run, since the server's log keeps the statements of both.
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2872")).size(), 2u); // cleared before and after
    EXPECT_TRUE(listadas.empty());
    // The server form's text keeps its own rules over the same rows.
    nativo = false;
    const TNFe servidor = gera();
    EXPECT_EQ(servidor.NFe.count(QStringLiteral("refNFe_BA02=") + chave), 2);
    EXPECT_EQ(linhasCom(servidor, QStringLiteral("INCLUIRPARTE=OBSCONT")), 0);
    // Written although enviaCreditoPresumido is 0: the switch of the company governs the native
    // text only.
    EXPECT_EQ(linhasCom(servidor, QStringLiteral("INCLUIRPARTE=I05G")), 1);
}

TEST_F(Tx2NFeNativo, InstalmentsOnlyWhenOneIsDueAfterTheIssueOrThereAreMore)
{
    struct Caso {
        std::vector<std::vector<QVariant>> parcelas;
        int escritas;
    } casos[] = {
        { { { N, "2026-12-28", "1000.00", 1.0 } }, 0 },
        { { { N, "2026-12-20", "1000.00", 1.0 } }, 0 },
        { { { N, "2026-12-29", "1000.00", 1.0 } }, 1 },
        { { { N, "2026-12-28", "500.00", 1.0 }, { N, "2026-12-28", "500.00", 2.0 } }, 2 },
    };
    for (const Caso& c : casos) {
        tabelas[2151].linhas = c.parcelas;
        const TNFe nfe = gera();
        EXPECT_EQ(linhasCom(nfe, QStringLiteral("dVenc_Y09=")), c.escritas)
            << c.parcelas[0][1].toString().toStdString();
        EXPECT_EQ(linhasCom(nfe, QStringLiteral("nFat_Y03=")), 1); // the bill itself stays
    }
}

TEST_F(Tx2NFeNativo, PresumedCreditOnlyWhenTheCompanySendsIt)
{
    EXPECT_EQ(linhasCom(gera(), QStringLiteral("INCLUIRPARTE=I05G")), 0);
    enviaCreditoPresumido = 1;
    EXPECT_EQ(linhasCom(gera(), QStringLiteral("INCLUIRPARTE=I05G")), 1);
}

TEST_F(Tx2NFeNativo, AFailedReferenceStillClearsTheListedKeys)
{
    // A reference read before the failing tag, so that there is a key that could stay listed. The
    // second clearing must happen although 2145 raises an error, or the key would be left out of
    // the next note.
    tabelas[2142]
        = { { "refNFe_BA02", "chave" }, { { "35240511222333000181550010000040011000040015", 1.0 } } };
    tagComFalha = 2145;
    EXPECT_ANY_THROW(gera());
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2872")).size(), 2u);
    EXPECT_TRUE(listadas.empty());
    EXPECT_TRUE(gravacoes().empty());
}

TEST_F(Tx2NFeNativo, ContainerRowsShareTheItemsQuantity)
{
    using text::Decimal;
    struct Caso {
        const char* quantidade;
        int linhas;
        std::vector<const char*> partes;
    } casos[] = {
        { "10", 3, { "3.3334", "3.3333", "3.3333" } },
        { "0.0005", 2, { "0.0003", "0.0002" } },
        { "7.5", 2, { "3.75", "3.75" } },
        { "1", 0, {} },
    };
    for (const Caso& c : casos) {
        const auto partes
            = tx2::ratearQuantidade(*Decimal::fromPlainText(QString::fromLatin1(c.quantidade)), c.linhas);
        ASSERT_EQ(partes.size(), c.partes.size()) << c.quantidade;
        for (std::size_t i = 0; i < partes.size(); ++i)
            EXPECT_EQ(partes[i].toPlainString(), QString::fromLatin1(c.partes[i]))
                << c.quantidade << " row " << i;
    }

    // In the text: the three container rows of an item of 10 units, their registrations cut and
    // padded to 12; a row of another source keeps its own quantity.
    const QStringList nomes { "nRE_I53", "chNFe_I54", "qExport_I55", "AUX_RATEIO", "AUX_QUANTIDADE_ITEM",
        "chave" };
    // AUX_RATEIO tells the sources apart: the row with "0" keeps its 4.0000, and the three with
    // "1" share the item's 10 among themselves without subtracting that 4.
    porItem[9001][2160] = { nomes,
        { { "261234567890", "35261299888777000166550010000000011000000010", "4.0000", "0", "10", 1.0 },
            { "1234567", "35261299888777000166550010000000021000000029", N, "1", "10", 2.0 },
            { "2612345678901234", "35261299888777000166550010000000031000000038", N, "1", "10", 3.0 },
            { "99", "35261299888777000166550010000000041000000047", N, "1", "10", 4.0 } } };
    const QStringList quantidades = gera().NFe.filter(QStringLiteral("qExport_I55="));
    EXPECT_EQ(quantidades,
        (QStringList {
            "qExport_I55=4.0000", "qExport_I55=3.3334", "qExport_I55=3.3333", "qExport_I55=3.3333" }));
    const QStringList registros = gera().NFe.filter(QStringLiteral("nRE_I53="));
    // Registrations of 7 and 2 digits are filled with zeros on the left, and the one of 16 digits
    // keeps its first 12.
    EXPECT_EQ(registros,
        (QStringList { "nRE_I53=261234567890", "nRE_I53=000001234567", "nRE_I53=261234567890",
            "nRE_I53=000000000099" }));
    // The rows come from the six selects of the five sources, for the item alone.
    const auto lidas = server.statements(QStringLiteral("PRG #2160"));
    ASSERT_FALSE(lidas.empty());
    // Six selects need five joins. The single parameter checked below means that the item's key is
    // bound once for the whole union.
    EXPECT_EQ(lidas[0].text.count(QLatin1String("UNION ALL")), 5) << lidas[0].text.toStdString();
    ASSERT_EQ(lidas[0].params.size(), 1u) << lidas[0].line().toStdString();
    EXPECT_EQ(lidas[0].params[0].value.toDouble(), 9001.0);
}

TEST_F(Tx2NFeNativo, CardPaymentNamesTheAcquirerAndItsState)
{
    tabelas.erase(2150);
    tabelas[2163]
        = { { "TPAG_YA02", "xPag_YA02a", "VPAG_YA03", "TPINTEGRA_YA04A", "CNPJ_YA05", "TBAND_YA06",
                "CAUT_YA07", "VTROCO_YA09", "CNPJ_YB02", "idCadIntTran_YB02", "CNPJPag_YA03c", "UFPag_YA03d",
                "CNPJReceb_YA07a", "AUX_TPNF", "AUX_BANDEIRA", "AUX_CNPJ_CREDENCIADORA", "AUX_CNPJ_EMPRESA",
                "AUX_TIPO_PESSOA", "AUX_PAIS", "AUX_UF_CREDENCIADORA", "chave" },
              { { N, N, "1000.00", N, N, N, "A1B2C3", "0.00", N, N, N, N, N, "1", "ELO", "1027058000191",
                  "11222333000181", "J", "1058", "RJ", 1.0 } } };
    vigencias[QStringLiteral("2023.004 1.11")] = QDate(2024, 1, 1);
    vigencias[QStringLiteral("2020.006 1.1")] = QDate(2027, 6, 1); // not yet
    const TNFe nfe = gera();
    EXPECT_EQ(nfe.NFe.filter(QStringLiteral("UFPag_YA03d=")), QStringList { "UFPag_YA03d=RJ" });
    // The same 13 digits are written in two ways: the payer's CNPJ is filled to 14 with a leading
    // zero, while CNPJ_YA05 keeps the value as stored.
    EXPECT_EQ(
        nfe.NFe.filter(QStringLiteral("CNPJPag_YA03c=")), QStringList { "CNPJPag_YA03c=01027058000191" });
    EXPECT_EQ(nfe.NFe.filter(QStringLiteral("CNPJ_YA05=")), QStringList { "CNPJ_YA05=1027058000191" });
    // An acquirer with a CPF names no payer.
    tabelas[2163].linhas[0][15] = QStringLiteral("12345678901");
    EXPECT_TRUE(gera().NFe.filter(QStringLiteral("UFPag_YA03d=")).isEmpty());
}

TEST_F(Tx2NFeNativo, TheServersDateDecidesThePaymentCodeGate)
{
    tabelas[2164].linhas[0][0] = QStringLiteral("17");
    vigenciaPagamento = QDate(2026, 12, 29);
    // By this clock, on the 30th, the note of the 29th would be in force. The server is still on
    // the 28th, so the code must be refused.
    relogio.set(QDateTime(QDate(2026, 12, 30), QTime(9, 0))); // the workstation a day ahead
    EXPECT_THROW(gera(), ui::Abort);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("a partir do dia 29/12/2026"))) << log[0].toStdString();
    EXPECT_EQ(server.statements(QStringLiteral("SITUACAO = 'D'")).size(), 1u);
    EXPECT_TRUE(gravacoes().empty());

    // Five minutes into the 29th is enough: the effective day itself counts, whatever the hour,
    // and the workstation on the 27th must not hold the code back.
    agoraServidor = QDateTime(QDate(2026, 12, 29), QTime(0, 5));
    relogio.set(QDateTime(QDate(2026, 12, 27), QTime(9, 0))); // and now a day behind
    const TNFe nfe = gera();
    EXPECT_EQ(nfe.NFe.filter(QStringLiteral("TPAG_YA02=")), QStringList { "TPAG_YA02=17" });
    EXPECT_EQ(gravacoes().size(), 1u);
}

} // namespace
