// The conference print of the NF-e generation: one page group per registry key with its invoices and
// items, nothing for a key without registry row, the logo read once, and the printed PDF.

#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Output.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/U_NFe.h"
#include "testing/Golden.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// Records what is printed instead of sending it to a queue; a file job writes its PDF.
class ImpressoraGravada : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob& job, int) override
    {
        job.outputFile = arquivo;
        return true;
    }
    void print(const report::Document& document, const report::PrintJob& job) override
    {
        ++impressos;
        if (!job.outputFile.isEmpty())
            report::writePdf(document, job.outputFile);
    }
    QString arquivo;
    int impressos = 0;
};

class Conferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& falha) { ADD_FAILURE() << falha.toStdString(); };
        server.addHandler(QStringLiteral("FROM NORVA_NFE.VW_NFE2 N"), [this](Call&) { return notas(); });
        server.addHandler(QStringLiteral("from norva_nfe.vw_item_nfe2 i"), [](Call& c) {
            const int nota = c.value(QStringLiteral("nota")).toInt();
            std::vector<std::vector<QVariant>> linhas;
            for (int i = 1; i <= (nota == 700 ? 2 : 3); ++i)
                linhas.push_back({ nota, QStringLiteral("10%1").arg(i),
                    QStringLiteral("BOVINO %1 DA NOTA %2").arg(i).arg(nota), QStringLiteral("01022990"),
                    QStringLiteral("000"), QStringLiteral("1101"), QStringLiteral("CB"), 10.0 * i, 150.0,
                    1500.0 * i, 1000.0, 120.0, 0.0, 12.0, 0.0 });
            return Answer::result({ { QStringLiteral("ID_NOTA_FISCAL"), FieldType::Float },
                                      { QStringLiteral("CODIGO_PRODUTO"), FieldType::String },
                                      { QStringLiteral("DESCRICAO"), FieldType::String },
                                      { QStringLiteral("NCM"), FieldType::String },
                                      { QStringLiteral("CST_ICMS"), FieldType::String },
                                      { QStringLiteral("CFOP"), FieldType::String },
                                      { QStringLiteral("UNIDADE_MEDIDA"), FieldType::String },
                                      { QStringLiteral("QUANTIDADE"), FieldType::Float },
                                      { QStringLiteral("VALOR_UNITARIO_NUMERICO"), FieldType::Float },
                                      { QStringLiteral("TOTAL_ITEM"), FieldType::Float },
                                      { QStringLiteral("BASE_CALCULO_ICMS"), FieldType::Float },
                                      { QStringLiteral("VALOR_ICMS"), FieldType::Float },
                                      { QStringLiteral("VALOR_IPI"), FieldType::Float },
                                      { QStringLiteral("ALIQUOTA_ICMS"), FieldType::Float },
                                      { QStringLiteral("ALIQUOTA_IPI"), FieldType::Float } },
                linhas);
        });
        server.addHandler(QStringLiteral("from norva_nfe.vw_fatura2 f"), [](Call& c) {
            const int nota = c.value(QStringLiteral("nota")).toInt();
            std::vector<std::vector<QVariant>> linhas;
            for (int i = 1; i <= (nota == 700 ? 1 : 2); ++i)
                linhas.push_back(
                    { nota, QStringLiteral("%1/%2").arg(nota).arg(i), QDate(2027, i, 20), 750.0 });
            return Answer::result({ { QStringLiteral("ID_NOTA_FISCAL"), FieldType::Float },
                                      { QStringLiteral("NDUP"), FieldType::String },
                                      { QStringLiteral("DATA_VENCIMENTO"), FieldType::DateTime },
                                      { QStringLiteral("VDUP"), FieldType::Float } },
                linhas);
        });
        server.addResult(QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
            { { QStringLiteral("LOGOTIPO"), FieldType::Blob } }, std::vector<db::scripted::Row> {});
    }

    // The registry rows of the keys under key 2 that have one (700 and 701).
    Answer notas() const
    {
        std::vector<std::vector<QVariant>> linhas;
        for (double chave : chaves)
            if (chave == 700 || chave == 701) {
                const int n = int(chave);
                linhas.push_back({ n, n, QStringLiteral("%1").arg(n + 800), QStringLiteral("1"), 2,
                    QStringLiteral("SÃO JOÃO"), QStringLiteral("RODOVIA GO-060 SN  ZONA RURAL"),
                    QStringLiteral("Goiânia"), QStringLiteral("FONE: 6232101000"),
                    QStringLiteral("PRODUTOR %1").arg(n), QStringLiteral("012.345.678-90"),
                    QDate(2026, 12, 20), QStringLiteral("FAZENDA BOA VISTA,SN"), QStringLiteral("ZONA RURAL"),
                    QDate(2026, 12, 21), QStringLiteral("75345000"), QStringLiteral("Abadia De Goiás"),
                    QStringLiteral("6235551234"), QStringLiteral("10:15"), QStringLiteral("ISENTO"),
                    QStringLiteral("GO"), QStringLiteral("PAGAMENTO A PRAZO"), QString(), 1000.0, 120.0, 0.0,
                    0.0, 1500.0 * n / 700, 0.0, 0.0, 0.0, 0.0, 0.0, 1500.0 * n / 700,
                    QStringLiteral("TRANSPORTES ARAGUAIA"), 2, QStringLiteral("ABC1D23"),
                    QStringLiteral("GO"), QStringLiteral("012.345.678-90"),
                    QStringLiteral("AV. ANHANGUERA 1200"), QStringLiteral("GOIÂNIA"), QStringLiteral("GO"),
                    QString(), 30.0, QStringLiteral("CAIXAS"), QString(), 630.0, 600.0,
                    QStringLiteral("ENTREGA NA DOCA 2"), QString() });
            }
        std::vector<db::Column> colunas;
        for (const char* nome : { "ID_NOTA", "ID_NOTA_FISCAL", "NUMERO_DOCUMENTO", "SERIE", "TIPO_NOTA",
                 "FANTASIA_EMIT", "ENDERECO_REMETENTE", "MUNICIPIO_EMIT", "FONE_EMITENTE", "NOME_DEST",
                 "CNPJ_CPF_DESTINATARIO", "DATA_EMISSAO_NOTA", "ENDERECO_DESTINATARIO", "BAIRRO_DEST",
                 "DATA_SAIDA_ENTRADA_NOTA", "CEP_DEST", "MUNICIPIO_DEST", "TELEFONE_DEST", "HORA_SAIDA",
                 "INSCRICAO_ESTADUAL_DEST", "UF_DEST", "DESCRICAO_FATURAMENTO", "IEST", "BASE_CALCULO_ICMS",
                 "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "TOTAL_PRODUTOS", "VALOR_FRETE",
                 "VALOR_SEGURO", "VALOR_DESCONTO", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_TOTAL",
                 "XNOME_TRANS", "MODALIDADE_FRETES", "PLACA", "UF_PLACA", "CPF_CNPJ_TRANSPORTADORA",
                 "XENDER_TRANS", "XMUN_TRANS", "UF", "IE_TRANS", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES",
                 "MARCA", "PESO_BRUTO", "PESO_LIQUIDO", "INFORMACOES_COMPLEMENTARES",
                 "INFORMACOES_ADICIONAIS_FISCO" }) {
            const QString n = QString::fromLatin1(nome);
            const bool data = n.startsWith(u"DATA_");
            const bool numero = n.startsWith(u"ID_") || n.startsWith(u"VALOR_") || n.startsWith(u"BASE_")
                || n == u"TOTAL_PRODUTOS" || n == u"DESPESAS_ACESSORIAS" || n == u"TIPO_NOTA"
                || n == u"MODALIDADE_FRETES" || n.startsWith(u"PESO_") || n == u"QUANTIDADE_VOLUMES";
            colunas.push_back({ n,
                data         ? FieldType::DateTime
                    : numero ? FieldType::Float
                             : FieldType::String });
        }
        return Answer::result(colunas, linhas);
    }

    // Previews the conference print; the page dump of what the preview laid out.
    QString previa(TF_NFe& nfe, bool& achou, const std::function<void(TF_Preview&)>& joga = {})
    {
        QString dump;
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
            auto& p = static_cast<TF_Preview&>(form);
            p.SetBounds(0, 0, 900, 700);
            p.layoutAll();
            dump = p.ppViewer1.document().dump();
            if (joga)
                joga(p);
            else
                p.Close();
        });
        achou = nfe.ImprimeConferencia();
        host.verify();
        return dump;
    }

    std::size_t logos() const { return server.statements(QStringLiteral("SELECT LOGOTIPO FROM")).size(); }

    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    QList<double> chaves { 700, 0, 701 };
};

TEST_F(Conferencia, TwoNotesPrintTwoGroupsEachOnItsPage)
{
    TF_NFe nfe(nullptr);
    bool achou = false;
    const QString dump = previa(nfe, achou);
    EXPECT_TRUE(achou);
    EXPECT_TRUE(test::matchesDumpGolden(dump, NORVA_GOLDEN("conferencia-duas-notas.txt")));
    EXPECT_TRUE(dump.contains(QStringLiteral("page 2 of 2")));
    // Each group read its own invoices and items.
    EXPECT_EQ(server.statements(QStringLiteral("from norva_nfe.vw_fatura2 f")).size(), 2u);
    EXPECT_EQ(server.statements(QStringLiteral("from norva_nfe.vw_item_nfe2 i")).size(), 2u);

    // The logo is read for the first print only.
    EXPECT_EQ(logos(), 1u);
    previa(nfe, achou);
    EXPECT_EQ(logos(), 1u);
}

TEST_F(Conferencia, AKeyWithoutRegistryRowMakesNoGroup)
{
    chaves = { 0 };
    TF_NFe nfe(nullptr);
    bool achou = true;
    const QString dump = previa(nfe, achou);
    EXPECT_FALSE(achou);
    EXPECT_FALSE(dump.contains(QStringLiteral("Destinatário/Remetente")));
}

TEST_F(Conferencia, PrintedToAFileGivesAPdfWithBothNotes)
{
    QTemporaryDir pasta;
    ImpressoraGravada impressora;
    impressora.arquivo = pasta.filePath(QStringLiteral("conferencia.pdf"));
    report::ScopedPrintHost instalada(impressora);
    TF_NFe nfe(nullptr);
    bool achou = false;
    previa(nfe, achou, [](TF_Preview& p) {
        ui::person::click(p.B_Imprime);
        if (p.Showing())
            p.Close();
    });
    EXPECT_EQ(impressora.impressos, 1);
    const QString texto = test::pdfText(impressora.arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("1500"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1501"))) << texto.toStdString();
}

} // namespace
