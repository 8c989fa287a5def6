/*
 * Runs the MDF-e text generator against a scripted database and checks the lines it produces, the
 * access key it reports and the text it stores. The constructor fills rows per query group and
 * installs handlers that look those rows up when a query arrives, so a test can change a row or
 * the failure switch between two runs and the next run sees it. A run goes through gera, which
 * returns the filled TMDFe; its line list is then compared with a golden file or searched for
 * single lines.
 */
#include "edoc/server/Tx2MDFe.h"

#include <map>

#include <QFile>

#include "edoc/server/Tx2MDFeConsultas.h"
#include "edoc/server/Tx2NFe.h"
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
using Grupo = tx2::sql::mdfe::Grupo;
using Linha = std::map<QString, QVariant>; // field → value; absent fields are NULL

// The digits agree with the header row of the fixture: state 43, year and month 2412, the CNPJ,
// model 58, series 001, number 000000701, emission type 1, code 00000701 and check digit 6.
// Changing one of those header fields means changing the key as well, or the two contradict each
// other.
const QString kChave = QStringLiteral("43241211222333000181580010000007011000007016");

// Manifest 701 of company 1 over the scripted database: one loading and one unloading
// municipality (Porto Alegre to São Paulo), two CT-e and one NF-e unloaded there, a road modal with
// vehicles 2 and 4 as trailers (vehicle 3 has no code), one driver, an insurance with one of its two
// endorsement numbers blank, a contracting party, a payment with a component and an instalment.
// Each group query answers with its own columns; the documents by the municipality bound.
class Tx2MDFe : public ::testing::Test {
protected:
    // Declaration order matters: the connection is built from the server, and destruction runs in
    // reverse, so the server outlives the connection that refers to it.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // Read at call time by the handlers. A group without an entry, such as Ciot or ValePedagio by
    // default, gets an empty list from operator[], and its query then answers with columns but no
    // rows.
    std::map<Grupo, std::vector<Linha>> grupos;
    // The key is the ID_MDFE_SEGURO that the endorsement query binds. Whole numbers are exact in a
    // double, so looking up 9.0 works; an unknown id yields no rows.
    std::map<double, std::vector<Linha>> averbacoes; // by insurance row
    bool falhaGravacao = false;

    // Refers to the row inside the map, so a test can edit one field in place before its next run.
    Linha& cabecalho() { return grupos[Grupo::Cabecalho][0]; }

    Tx2MDFe()
    {
        database.Attach(connection);
        // Field names must match those that tx2::sql::mdfe::campos gives for the group: resposta
        // walks that list, so a misspelled name here is dropped without notice and its column
        // comes back NULL. Values are text, except the numeric id that goes into the group's last
        // column.
        grupos[Grupo::Cabecalho] = { {
            { "versao_2", "3.00" },
            { "id_3", "MDFe" + kChave },
            { "cUF_5", "43" },
            { "tpAmb_6", "2" },
            { "tpEmit_7", "2" },
            { "tpTransp_20", "1" },
            { "mod_8", "58" },
            { "serie_9", "1" },
            { "nMDF_10", "701" },
            { "cMDF_11", "00000701" },
            { "cDV_12", "6" },
            { "modal_13", "1" },
            { "dhEmi_14", "2024-12-20T10:00:00-03:00" },
            { "tpEmis_15", "1" },
            { "procEmi_16", "0" },
            { "verProc_17", "3.00" },
            { "UFIni_18", "RS" },
            { "UFFim_19", "SP" },
            { "CNPJ_26", "11222333000181" },
            { "IE_27", "0960012345" },
            { "xNome_28", "Frigorífico Boi Gordo Ltda" },
            { "xLgr_31", "Rua das Indústrias" },
            { "nro_32", "100" },
            { "xBairro_34", "Navegantes" },
            { "cMun_35", "4314902" },
            { "xMun_36", "PORTO ALEGRE" },
            { "CEP_37", "90240000" },
            { "UF_38", "RS" },
            { "versaoModal_42", "3.00" },
            { "qCTe_69", "2" },
            { "qNFe_71", "1" },
            { "vCarga_73", "98000.00" },
            { "cUnid_74", "01" },
            { "qCarga_75", "12000.0001" },
            { "infCpl_80", "Carga refrigerada" },
            { "tpCarga_200", "05" },
            { "xProd_201", "CARNE BOVINA" },
            { "NCM_203", "02013000" },
            { "CEP_204", "90240000" },
            { "CEP_207", "01001000" },
            { "CNPJ_179", "01234567000189" },
            { "XCONTATO_180", "Suporte Norva" },
            { "EMAIL_181", "suporte@norva.com.br" },
            { "FONE_182", "5133334444" },
            { "AUX_ENVIA_HASH", "0" },
            { "ID_MDFE", 701.0 },
        } };
        grupos[Grupo::MunicipioCarregamento] = { { { "cMunCarrega_21", "4314902" },
            { "xMunCarrega_22", "PORTO ALEGRE" }, { "CODIGO", 4314902.0 } } };
        grupos[Grupo::Percurso] = { { { "UFPer_24", "SC" }, { "ID_MDFE_UF_PERCURSO", 1.0 } },
            { { "UFPer_24", "PR" }, { "ID_MDFE_UF_PERCURSO", 2.0 } } };
        // The handler for the document groups compares its bound municipality with this same code,
        // 3550308; change both together or the CT-e and NF-e disappear from the text.
        grupos[Grupo::MunicipioDescarga] = { { { "cMunDescarga_46", "3550308" },
            { "xMunDescarga_47", "SAO PAULO" }, { "CODIGO_MUNICIPIO_IBGE", 3550308.0 } } };
        grupos[Grupo::CTe] = {
            { { "chCTe_49", "43241211222333000181570010000003001000003004" }, { "ID_MDFE_DOCUMENTO", 1.0 } },
            { { "chCTe_49", "43241211222333000181570010000003011000003010" }, { "ID_MDFE_DOCUMENTO", 2.0 } }
        };
        grupos[Grupo::NFe] = { { { "chNFe_58", "43241211222333000181550010000044711000044712" },
            { "ID_MDFE_DOCUMENTO", 3.0 } } };
        grupos[Grupo::ModalRodoviario]
            = { { { "RNTRC_rodo_2", "12345678" }, { "cInt_rodo_5", "V1" }, { "placa_rodo_6", "IAB1C23" },
                { "tara_rodo_7", "8000" }, { "capKG_rodo_8", "25000" }, { "tpRod_rodo_34", "03" },
                { "tpCar_rodo_35", "02" }, { "UF_rodo_36", "RS" }, { "ID_MDFE", 701.0 } } };
        grupos[Grupo::Condutor] = { { { "xNome_rodo_13", "JOSE DA SILVA" }, { "CPF_rodo_14", "12345678909" },
            { "ID_MDFE_MOTORISTA", 1.0 } } };
        // The row without a code sits between the two good ones, so the test also shows that
        // skipping it does not end the list: the row with R4 must still be written.
        grupos[Grupo::Reboque]
            = { reboque("R2", "IAB4D56", 2), reboque(nullptr, nullptr, 3), reboque("R4", "IAB7E89", 4) };
        grupos[Grupo::Contratante] = { { { "CNPJ_rodo_173", "55666777000188" },
            { "xNome_210", "Mercado Central Ltda" }, { "ID_MDFE_CONTRATANTE", 1.0 } } };
        // The id 9 links this row to its entry in averbacoes.
        grupos[Grupo::Seguro]
            = { { { "respSeg_153", "1" }, { "CNPJ_154", "11222333000181" }, { "xSeg_156", "Seguradora Sul" },
                { "CNPJ_157", "22333444000155" }, { "nApol_158", "AP-77" }, { "ID_MDFE_SEGURO", 9.0 } } };
        // The second number is three spaces rather than NULL, so a plain null check would not be
        // enough to leave it out of the text.
        averbacoes[9.0] = { { { "nAver_159", "AV-1" }, { "ID_MDFE_SEGURO_AVERBACAO", 1.0 } },
            { { "nAver_159", "   " }, { "ID_MDFE_SEGURO_AVERBACAO", 2.0 } } };
        grupos[Grupo::InfPag] = { { { "xnome_185", "Mercado Central Ltda" }, { "CNPJ_187", "55666777000188" },
            { "vContrato_189", "1500.00" }, { "indPag_190", "1" }, { "codBanco_191", "041" },
            { "codAgencia_192", "12345" }, { "ID_MDFE_PAGAMENTO_FRETE", 1.0 } } };
        // The component, the instalment and the contract value of the payment are all 1500.00,
        // which keeps the payment consistent.
        grupos[Grupo::Comp] = { { { "tpComp_194", "02" }, { "vComp_195", "1500.00" },
            { "xComp_196", "FRETE" }, { "ID_MDFE_COMPONENTES_PAG_FRETE", 1.0 } } };
        grupos[Grupo::InfPrazo] = { { { "nParcela_197", "001" }, { "dVenc_198", "2025-01-20" },
            { "vParcela_199", "1500.00" }, { "ID_MDFE_PAGAMENTO_PRAZO", 1.0 } } };

        for (int g = 0; g < Grupo::kGrupos; ++g) {
            // Captured by value in the handler, since the handler runs long after this loop
            // variable is gone.
            const auto grupo = Grupo(g);
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::mdfe::tag(grupo)),
                [this, grupo](db::scripted::Call& c) {
                    // Endorsements depend on the insurance row being read, so they come from their
                    // own map and not from grupos.
                    if (grupo == Grupo::Averbacao)
                        return resposta(
                            grupo, averbacoes[c.value(QStringLiteral("ID_MDFE_SEGURO")).toDouble()]);
                    const bool documento = grupo == Grupo::CTe || grupo == Grupo::CT || grupo == Grupo::NFe
                        || grupo == Grupo::NF;
                    // A document query bound to another municipality, or to NULL, which converts
                    // to 0, gets the columns with no rows. Without this filter a wrong binding
                    // would still produce the expected documents.
                    if (documento && c.value(QStringLiteral("CODIGO_MUNICIPIO_IBGE")).toDouble() != 3550308.0)
                        return resposta(grupo, {});
                    return resposta(grupo, grupos[grupo]);
                });
        }
        // Stands for the statement that stores the text. The switch is read on each call, so a
        // test can make storing fail after earlier runs succeeded.
        server.addHandler("PRG #2921\\*", [this](db::scripted::Call&) {
            return falhaGravacao ? Answer::failure(QStringLiteral("ORA-01400: não é possível inserir NULL"))
                                 : Answer::affected(1);
        });
    }

    static Linha reboque(const char* codigo, const char* placa, double n)
    {
        Linha l { { "tara_rodo_18", "5000" }, { "capKG_rodo_19", "30000" }, { "tpCar_rodo_43", "02" },
            { "UF_rodo_44", "RS" }, { "N", n } };
        // Without a code neither the code nor the plate is set, so both are NULL, while tare,
        // capacity and state stay filled. The generator has to decide by the missing code, not by
        // an empty row.
        if (codigo) {
            l["cInt_rodo_16"] = codigo;
            l["placa_rodo_17"] = placa;
        }
        return l;
    }

    // Builds the answer in the column order of campos, so a row may list its fields in another
    // order or omit some.
    static Answer resposta(Grupo grupo, const std::vector<Linha>& rows)
    {
        const QStringList nomes = tx2::sql::mdfe::campos(grupo);
        std::vector<db::Column> colunas;
        // The last name of each group is taken as its numeric id and typed Float; the others are
        // String. For three names, indexes 0 and 1 are String and index 2 is Float.
        for (int i = 0; i < nomes.size(); ++i)
            colunas.push_back({ nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
        std::vector<std::vector<QVariant>> valores;
        for (const Linha& l : rows) {
            std::vector<QVariant> v;
            for (const QString& n : nomes) {
                const auto it = l.find(n);
                v.push_back(it == l.end() ? QVariant() : it->second);
            }
            valores.push_back(v);
        }
        return Answer::result(colunas, valores);
    }

    TMDFe gera()
    {
        TMDFe mdfe;
        mdfe.id_mdfe = 701;
        tx2::AmbienteTX2MDFe ambiente;
        // Both technical notes are reported as not in force, which is why the first test expects
        // the NT_ parameters to be bound as 0.
        ambiente.notaTecnicaVigente = [](const QString&, double, double) { return false; };
        ambiente.notaTecnica2021001Vigente = [](double) { return false; };
        tx2::GeradorTX2MDFe(ambiente).gerarTX2MDFe(mdfe, 3001);
        return mdfe;
    }

    // The text compared whole with its golden; NORVA_TX2_GOLDEN=1 writes the golden instead.
    static void confere(const TMDFe& mdfe, const char* golden)
    {
        const QString caminho = QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(golden);
        const QByteArray texto = (mdfe.MDFe.join(u'\n') + u'\n').toUtf8();
        // In writing mode nothing is compared, so a run with the variable set proves nothing about
        // the text; run again without it to check.
        if (qEnvironmentVariableIsSet("NORVA_TX2_GOLDEN")) {
            QFile f(caminho);
            // A failed ASSERT leaves only this helper, not the calling test, whose later checks
            // still run.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
            return;
        }
        QByteArray esperado;
        ASSERT_TRUE(test::readGoldenFile(caminho, esperado));
        EXPECT_EQ(QString::fromUtf8(texto).toStdString(), QString::fromUtf8(esperado).toStdString())
            << golden;
    }

    static int conta(const TMDFe& mdfe, const char* linha)
    {
        // Counts lines equal to the given text as a whole, case included; a line that merely
        // contains it does not count.
        return int(mdfe.MDFe.count(QString::fromLatin1(linha)));
    }
};

// The whole text: the header with the batch number, the groups in their order, one unloading
// municipality holding its two CT-e and then its NF-e, trailers 2 and 4 only, one endorsement group,
// the contracting party (no CIOT, no toll voucher), the bank fields of the payment. The switches go
// to the queries at 0 and the text is stored with the manifest.
TEST_F(Tx2MDFe, ManifestWithDocumentsTrailersAndInsurance)
{
    const TMDFe mdfe = gera();
    // The header's id_3 carries the prefix MDFe, while the reported key is the bare 44 digits.
    EXPECT_EQ(mdfe.chave_acesso, kChave);
    confere(mdfe, "mdfe_300_homologacao.tx2");
    for (const auto& e : server.statements(QStringLiteral("PRG #2918\\*"))) {
        for (const auto& p : e.params) {
            if (p.name.startsWith(u"NT_")) {
                EXPECT_EQ(p.value.toInt(), 0) << p.name.toStdString();
            }
        }
    }
    const auto gravado = server.statements(QStringLiteral("PRG #2921\\*"));
    ASSERT_EQ(gravado.size(), 1u);
    // The stored text is joined with CR LF, unlike the golden file, which uses LF.
    EXPECT_EQ(gravado[0].params[0].value.toString(), mdfe.MDFe.join(QStringLiteral("\r\n")));
}

// A complete CIOT row or any toll voucher names the contracting party: its group is not written.
TEST_F(Tx2MDFe, CiotOrTollVoucherLeavesTheContractingPartyOut)
{
    const struct {
        const char* caso;
        Grupo grupo;
        Linha linha;
    } casos[] = {
        { "CIOT", Grupo::Ciot,
            { { "CIOT_rodo_3", "000000123456" }, { "CNPJ_rodo_161", "11222333000181" },
                { "ID_MDFE_CIOT", 1.0 } } },
        { "vale-pedágio", Grupo::ValePedagio,
            { { "CNPJForn_rodo_25", "12345678000195" }, { "nCompra_rodo_27", "VP-9" },
                { "vValePed_rodo_71", "80.00" }, { "ID_MDFE_VALE_PEDAGIO", 1.0 } } },
    };
    // Baseline with neither group present: the contracting party is written once, so the zeros
    // below come from the added row.
    EXPECT_EQ(conta(gera(), "INCLUIRINFCONTRATANTE"), 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        grupos[c.grupo] = { c.linha };
        const TMDFe mdfe = gera();
        EXPECT_EQ(conta(mdfe, "INCLUIRINFCONTRATANTE"), 0);
        EXPECT_EQ(conta(mdfe, c.grupo == Grupo::Ciot ? "INCLUIRINFCIOT" : "incluirdisp"), 1);
        // Empties the group again; otherwise the toll voucher case would still have the CIOT row
        // and prove nothing by itself.
        grupos[c.grupo].clear();
    }
}

// The technician's hash is the CSRT code (a setting) with this manifest's own key, only when the
// company sends it; the text still goes when storing it fails; a header without a key stops.
TEST_F(Tx2MDFe, HashStoreAndMissingKey)
{
    // Each call runs a whole generation and returns the hash line, or a null string when there is
    // none, which compares equal to QString().
    const auto hash = [this] {
        QStringList h = gera().MDFe.filter(QStringLiteral("hashCSRT_184="));
        return h.isEmpty() ? QString() : h.first();
    };
    const QString codigo = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    qputenv("NORVA_CSRT", codigo.toLatin1());
    // The code is set but the header says 0, so no hash line appears.
    EXPECT_EQ(hash(), QString());
    cabecalho()["AUX_ENVIA_HASH"] = "1";
    EXPECT_EQ(hash(), "hashCSRT_184=" + tx2::hashCSRT(codigo, kChave));
    // Now the header asks for the hash but the code is gone: both conditions are needed. Removing
    // the variable also keeps it from reaching later tests in the same process.
    qunsetenv("NORVA_CSRT");
    EXPECT_EQ(hash(), QString());

    falhaGravacao = true;
    EXPECT_FALSE(gera().MDFe.isEmpty());

    // Only the prefix remains, with no digits after it, so generation must end in an exception
    // instead of returning a text.
    cabecalho()["id_3"] = "MDFe";
    TMDFe mdfe;
    mdfe.id_mdfe = 701;
    try {
        tx2::GeradorTX2MDFe({}).gerarTX2MDFe(mdfe, 3001);
        ADD_FAILURE() << "no error";
    } catch (const core::ModuleError& e) {
        // The message has accents, so the bytes of what() are decoded as UTF-8 before comparing.
        EXPECT_EQ(QString::fromUtf8(e.what()),
            QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
}

} // namespace
