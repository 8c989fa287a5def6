/*
 * Runs the host on single notes of one example scenario and checks the text built for the fiscal
 * component, or that none was built. The envia function puts the note's id into a copy of the
 * scenario and returns the transcript. For a note that is sent, the stored text is read from the
 * SQL line that saves it, and textoItens cuts out the part compared line by line. For a note held
 * back, the proof is the absence of those same transcript lines.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExample = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-tx2.json");

// The example on one of its notes; "Envia" is the example's own action.
HostRun envia(const char* id)
{
    QJsonObject scenario = readJsonObject(kExample);
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_ID"] = QString::fromLatin1(id);
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = params;
    // The folder must outlive the process that reads the scenario from it; runHost waits for the
    // process, so the folder is removed after the run.
    QTemporaryDir dir;
    return runHost({ "--batch", "--scenario", writeFile(dir, "s.json", QJsonDocument(scenario).toJson()),
        WORKBENCH_MODULE });
}

// The stored text of the example's note, its lines from the first item on.
QString textoItens(const QString& gravacao)
{
    // The transcript shows each line break of the text as the four characters \r\n, so they become
    // real newlines here and the expected text can be written plainly.
    QString texto = gravacao;
    texto.replace(QLatin1String("\\r\\n"), QLatin1String("\n"));
    const qsizetype inicio = texto.indexOf(QLatin1String("INCLUIRITEM"));
    const qsizetype fim = texto.indexOf(QLatin1String("EmailDestinatario="));
    // One test covers a missing end mark too, since its -1 is below any valid start. The empty
    // result then fails the caller's comparison instead of passing on a partial text.
    return inicio < 0 || fim < inicio ? QString() : texto.mid(inicio, fim - inicio);
}

// Note 5301 carries an exported item with a drawback and three container rows, a fuel item with
// two origins and a card payment: the component is handed them in the stored text, and the
// note is sent.
TEST(GerenciadorNativoTx2Host, TheSentTextCarriesExportFuelAndCardParts)
{
    const HostRun run = envia("5301");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Steps match as prefixes: the space after EnviarNF keeps a longer method name from being
    // taken for it.
    const QStringList found = linesInOrder(run,
        { "SQL: UPDATE /*PRG #2169*/", "FISCAL NFe#1.ConverterLoteParaXml", "FISCAL NFe#1.EnviarNF ",
            "SQL: BEGIN /*PRG #2182*/" });
    ASSERT_EQ(found.size(), 4) << run.out.toStdString();
    const QString texto = found[0];
    // This part is not in the expected item text below, so it is looked for in the raw line, where
    // line breaks are still escaped.
    EXPECT_TRUE(texto.contains(QLatin1String("INCLUIRPARTE=AUTXML\\r\\nCPF_GA03=12345678909\\r\\n")));
    // The amounts agree with each other, and an edit must keep that. The export parts 326.6668 +
    // 326.6666 + 326.6666 give the item's 980.0000; 980 / 3 cut to four decimals is 326.6666, and
    // the first part holds the 0.0002 left over. The fuel origins 60 + 40 make 100, and the card
    // pays 9800.00 + 600.00 = 10400.00.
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
    // Equality over the whole stretch also catches an extra field or a changed order, which
    // separate contains checks would miss.
    EXPECT_EQ(textoItens(texto).toStdString(), esperado.toStdString());
    EXPECT_FALSE(run.out.contains("TF_Erro")) << run.out.toStdString();
}

// Note 5302 pays with code 17 while 2020.006 is not yet in force at the server's date: the note
// goes back to typing and nothing reaches the component.
TEST(GerenciadorNativoTx2Host, PaymentCode17BeforeItsDateStaysInTyping)
{
    const HostRun run = envia("5302");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Not fatal, so the absence checks below still run and show how far the note went when a step
    // is missing.
    EXPECT_EQ(linesInOrder(run,
                  { "SQL: BEGIN /*PRG #2181*/", "SQL: UPDATE /*PRG #2170*/", "FORM TF_eDoc_Nativo closed" })
                  .size(),
        3)
        << run.out.toStdString();
    // The sent note stores its text with this same statement, so its absence places the stop
    // before that point.
    EXPECT_FALSE(run.out.contains("SQL: UPDATE /*PRG #2169*/")) << "no text stored";
    EXPECT_FALSE(run.out.contains("FISCAL NFe#1.ConverterLoteParaXml"));
    EXPECT_FALSE(run.out.contains("FISCAL NFe#1.EnviarNF"));
    EXPECT_FALSE(run.out.contains("TF_Erro")) << run.out.toStdString();
}

} // namespace
