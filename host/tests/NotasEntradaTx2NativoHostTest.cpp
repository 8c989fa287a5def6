#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// One run of the main sandbox serves both notes: "Envia" on company 3's own NF-e 5301, then on 5302.
class NotasEntradaTx2Nativo : public MainSandboxRun { };

const QString kChave5301 = QStringLiteral("35240511222333000343550010000053011000053013");
const QString kChave5302 = QStringLiteral("35240511222333000343550010000053021000053029");

// The stored text of the example's note, its lines from the first item on.
QString textoItens(const QString& gravacao)
{
    QString texto = gravacao;
    texto.replace(QLatin1String("\\r\\n"), QLatin1String("\n"));
    const qsizetype inicio = texto.indexOf(QLatin1String("INCLUIRITEM"));
    const qsizetype fim = texto.indexOf(QLatin1String("EmailDestinatario="));
    return inicio < 0 || fim < inicio ? QString() : texto.mid(inicio, fim - inicio);
}

// Note 5301 carries an exported item with a drawback and three container rows, a fuel item with
// two origins and a card payment: the component is handed them in the stored text, and the
// note is sent. Its load then goes to trip monitoring: company 3 monitors through Trafegus, and
// load 7001 is put under key 14 and handed to the monitoring form, whose show and send handlers
// run for it.
TEST_F(NotasEntradaTx2Nativo, TheSentTextCarriesExportFuelAndCardParts)
{
    ASSERT_EQ(run->exitCode, 0) << run->err.toStdString() << run->out.toStdString();
    const QStringList found = linesInOrder(*run,
        { "SQL: UPDATE /*PRG #2169*/", "FISCAL NFe#", "FISCAL NFe#", "SQL: BEGIN /*PRG #2182*/",
            "SQL: SELECT /*PRG #2752*/", "START TRANSACTION", "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE",
            "SQL: INSERT /*PRG #2753*/", "COMMIT", "SQL: SELECT /*PRG #2751*/",
            "SQL: SELECT LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND",
            "SQL: SELECT NVL(STATUS_MONITORAMENTO, 0)", "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 14) << run->out.toStdString();
    EXPECT_TRUE(found[0].contains(QStringLiteral("ID_NOTA_FISCAL=Float 5301"))) << found[0].toStdString();
    EXPECT_TRUE(found[1].contains(QStringLiteral("ConverterLoteParaXml key=") + kChave5301))
        << found[1].toStdString();
    EXPECT_TRUE(found[2].contains(QStringLiteral("AssinarNota key=") + kChave5301)) << found[2].toStdString();
    EXPECT_TRUE(found[3].contains(QStringLiteral("ID_NOTA_FISCAL=Float 5301"))) << found[3].toStdString();
    EXPECT_TRUE(found[6].endsWith(QStringLiteral("[Chave=Integer 14]"))) << found[6].toStdString();
    EXPECT_TRUE(found[10].endsWith(QStringLiteral("[CODIGO_EMPRESA=Integer 3]"))) << found[10].toStdString();
    EXPECT_TRUE(found[11].endsWith(QStringLiteral("[SEQUENCIAL_ROMANEIO=Float 7001]")))
        << found[11].toStdString();
    EXPECT_TRUE(found[12].endsWith(QStringLiteral("[Chave=Integer 14]"))) << found[12].toStdString();
    EXPECT_TRUE(run->out.contains(QStringLiteral(".EnviarNF key=") + kChave5301));
    const QString texto = found[0];
    EXPECT_TRUE(texto.contains(QLatin1String("INCLUIRPARTE=AUTXML\\r\\nCPF_GA03=12345678909\\r\\n")));
    const QString esperado = QStringLiteral(
        "INCLUIRITEM\nnItem_H02=1\ncProd_I02=1050\ncEAN_I03=SEM GTIN\nxProd_I04=CONTRAFILE BOVINO CONGELADO\n"
        "NCM_I05=02023000\nCFOP_I08=7101\nuCom_I09=KG\nqCom_I10=980.0000\nvUnCom_I10a=10.0000000000\n"
        "vProd_I11=9800.00\ncEANTrib_I12=SEM GTIN\nuTrib_I13=KG\nqTrib_I14=980.0000\n"
        "vUnTrib_I14a=10.0000000000\nindTot_I17b=1\norig_N11=0\nCST_N12=41\nCST_Q06=07\nCST_S06=07\n"
        "nItemPed_I61=000001\nnDraw_I51=20240000123\n"
        "INCLUIRPARTE=detExport\nnDraw_I51=20240000123\nINCLUIRPARTE=ExportInd\nnRE_I53=240512345678\n"
        "chNFe_I54=35240511222333000343550010000047101000047105\nqExport_I55=326.6668\n"
        "SALVARPARTE=ExportInd\nSALVARPARTE=detExport\n"
        "INCLUIRPARTE=detExport\nnDraw_I51=20240000123\nINCLUIRPARTE=ExportInd\nnRE_I53=024051234567\n"
        "chNFe_I54=35240511222333000343550010000047111000047110\nqExport_I55=326.6666\n"
        "SALVARPARTE=ExportInd\nSALVARPARTE=detExport\n"
        "INCLUIRPARTE=detExport\nnDraw_I51=20240000123\nINCLUIRPARTE=ExportInd\nnRE_I53=240512345680\n"
        "chNFe_I54=35240511222333000343550010000047121000047116\nqExport_I55=326.6666\n"
        "SALVARPARTE=ExportInd\nSALVARPARTE=detExport\nSALVARITEM\n"
        "INCLUIRITEM\nnItem_H02=2\ncProd_I02=9020\ncEAN_I03=SEM GTIN\nxProd_I04=OLEO DIESEL S10\n"
        "NCM_I05=27101921\nCFOP_I08=5667\nuCom_I09=L\nqCom_I10=100.0000\nvUnCom_I10a=6.0000000000\n"
        "vProd_I11=600.00\ncEANTrib_I12=SEM GTIN\nuTrib_I13=L\nqTrib_I14=100.0000\n"
        "vUnTrib_I14a=6.0000000000\nindTot_I17b=1\norig_N11=0\nCST_N12=41\nCST_Q06=07\nCST_S06=07\n"
        "nItemPed_I61=000002\n"
        "INCLUIRPARTE=LA18\nindImport_LA19=0\ncUFOrig_LA20=35\npOrig_LA21=60.0000\nSALVARPARTE=LA18\n"
        "INCLUIRPARTE=LA18\nindImport_LA19=1\ncUFOrig_LA20=33\npOrig_LA21=40.0000\nSALVARPARTE=LA18\n"
        "SALVARITEM\n"
        "INCLUIRPARTE=YA\nTPAG_YA02=03\nVPAG_YA03=10400.00\nTPINTEGRA_YA04A=1\nCNPJ_YA05=01027058000191\n"
        "TBAND_YA06=01\nCAUT_YA07=A1B2C3\nVTROCO_YA09=0.00\nCNPJPag_YA03c=01027058000191\nUFPag_YA03d=SP\n"
        "CNPJReceb_YA07a=11222333000343\nSALVARPARTE=YA\n");
    EXPECT_EQ(textoItens(texto).toStdString(), esperado.toStdString());
    const qsizetype de = run->out.indexOf(found[0]);
    const QString envio = run->out.mid(de, run->out.indexOf(found[13], de) - de);
    EXPECT_FALSE(envio.contains("TF_Erro")) << envio.toStdString();
}

// Note 5302 pays with code 17 while 2020.006 is not yet in force at the server's date (01/06/2024
// against 10/05/2024): the note goes back to typing and nothing reaches the component.
TEST_F(NotasEntradaTx2Nativo, PaymentCode17BeforeItsDateStaysInTyping)
{
    ASSERT_EQ(run->exitCode, 0) << run->err.toStdString() << run->out.toStdString();
    const QStringList found = linesInOrder(*run,
        { "SQL: BEGIN /*PRG #2181*/", "SQL: BEGIN /*PRG #2181*/", "SQL: UPDATE /*PRG #2170*/",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 4) << run->out.toStdString();
    EXPECT_TRUE(found[1].contains(QStringLiteral("ID_NOTA_FISCAL=Float 5302"))) << found[1].toStdString();
    EXPECT_TRUE(found[2].contains(QStringLiteral("ID_NOTA_FISCAL=Float 5302"))) << found[2].toStdString();
    for (const QString& l : lines(run->out)) {
        EXPECT_FALSE(l.startsWith(QStringLiteral("SQL: UPDATE /*PRG #2169*/"))
            && l.contains(QStringLiteral("Float 5302")))
            << "no text stored";
        EXPECT_FALSE(l.startsWith(QStringLiteral("FISCAL NFe#")) && l.contains(kChave5302))
            << l.toStdString();
    }
}

} // namespace
