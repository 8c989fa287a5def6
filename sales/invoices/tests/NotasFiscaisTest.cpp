// The outgoing-invoice list driven as a clerk drives it, against a scripted server holding invoices
// of two companies and the scripted fiscal components.

#include <QDir>
#include <QTemporaryDir>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/cce/U_Consultar_Eventos_NFe.h"
#include "sales/invoices/U_HistoricoAlteracaoNFSaida.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "testing/ZipReader.h"
#include "testing/sales/ServidorNotaSaida.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_saida_teste;
using ui::mrOk;
namespace person = ui::person;

const QDate kHoje(2026, 12, 10);
const QString kNenhuma = QStringLiteral("Selecione ao menos uma nota para continuar.");

QString chave(int n)
{
    return QStringLiteral("3526121122233300018155001%1").arg(n, 19, 10, QLatin1Char('0'));
}

// The module's database on a scripted server, the scripted fiscal components and the folder where
// their settings files are looked up; the company's electronic-document parameters hold a password.
class ListaNotasSaida : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    QTemporaryDir pasta;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::ScriptedHost host;
    ui::FixedClock relogio { QDateTime(kHoje, QTime(10, 0)) };
    QTemporaryDir destino;
    QStringList erros;
    ui::ScopedExceptionHandler tratador { [this](const std::exception& e) {
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        erros << (m ? m->text() : QString::fromUtf8(e.what()));
    } };
    std::unique_ptr<TF_NotasFiscais> form;

    ListaNotasSaida()
    {
        database.Attach(connection);
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        instalaRegras(server);
        server.addResult(QStringLiteral("FROM NORVA_NFE.PARAMETROS P"),
            { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
            { { QStringLiteral("MS"), QStringLiteral("11222333000181"), QStringLiteral("/srv/cert.pfx"),
                QStringLiteral("segredo"), QStringLiteral("C"), QString() } });
        auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
        const Nota lista[] = {
            { 1, 101, 1, 5001, kHoje, "I", "Faturamento", "55", "Autorizada", "Açougue Bom Corte" },
            { 2, 102, 1, 5002, kHoje, "I", "Avulsa", "65", "Autorizada", "Consumidor" },
            { 3, 103, 1, 5003, kHoje.addDays(-1), "C", "Faturamento", "55", "Cancelada", "Mercado Sul" },
            { 4, QVariant(), 1, 5004, kHoje, "G", "Devolução", "55", "Em Emissão", "Fazenda Boa Vista" },
            { 5, 105, 1, 5005, kHoje, "D", "Faturamento", "55", "Divergente", "Nunca listada" },
            { 6, 106, 2, 6001, kHoje, "I", "Faturamento", "55", "Autorizada", "Outra empresa" },
        };
        for (const Nota& n : lista)
            notas.insert(linha(n));
        auto& nfe = server.table(QStringLiteral("NFE"));
        nfe.insert(Row { 101.0, chave(1),
            QStringLiteral("<nfeProc>\n<NFe Id=\"NFe%1\"/>\n</nfeProc>").arg(chave(1)), 0.0 });
        nfe.insert(Row { 102.0, chave(2), QStringLiteral("<CFe Id=\"NFe%1\"/>").arg(chave(2)), 1.0 });
        nfe.insert(Row { 103.0, chave(3), QStringLiteral("<cteProc Id=\"CTe%1\"/>").arg(chave(3)), 2.0 });
        server.table(QStringLiteral("HISTORICO"))
            .insert(
                Row { 1.0, QDateTime(kHoje, QTime(9, 0)), QStringLiteral("ANA"), QStringLiteral("NOTA_SAIDA"),
                    QStringLiteral("VALOR_TOTAL"), QStringLiteral("90,00"), QStringLiteral("100,00") });
        form = std::make_unique<TF_NotasFiscais>(nullptr);
        form->Show();
    }
    ~ListaNotasSaida() override
    {
        form.reset();
        ui::application().freeOwned();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Ticks the boxes and searches over the period.
    void localiza(
        std::initializer_list<ui::CheckBox*> caixas, QDate inicio = kHoje.addDays(-5), QDate fim = kHoje)
    {
        for (ui::CheckBox* c : caixas)
            person::click(*c);
        form->AdrockDateTimeEdit1.SetDate(inicio);
        form->AdrockDateTimeEdit2.SetDate(fim);
        person::click(form->B_Localiza);
    }
    QStringList documentos() const
    {
        QStringList linhas;
        for (int i = 0; i < form->cxDBTNotas.RowCount(); ++i)
            linhas << form->cxDBTNotas.DisplayText(
                i, form->cxDBTNotas.GetColumnByFieldName(QStringLiteral("NOTA_SAIDA")));
        return linhas;
    }
    // A person's click on a row's selection box.
    void marcaLinha(int linha)
    {
        form->cxDBTNotas.SetFocusedRowIndex(linha);
        form->cxDBTNotas.SetFocusedColumn(
            form->cxDBTNotas.GetColumnByFieldName(QStringLiteral("SELECAO_EDOC")));
        person::press(form->cxGridNotas, QStringLiteral("Space"));
    }
    QStringList clausula(double chave)
    {
        QStringList valores;
        const auto& t = server.table(QStringLiteral("CLAUSULA_IN"));
        for (int i : t.find(QStringLiteral("CHAVE"), chave))
            valores
                << t.value(i, chave == 0 ? QStringLiteral("CARACTER") : QStringLiteral("NUMERO")).toString();
        return valores;
    }
};

TEST_F(ListaNotasSaida, ShowsTheCaptionsColoursAndAnEmptyListOfToday)
{
    EXPECT_EQ(form->Caption(), "Notas Fiscais");
    const std::pair<ui::CheckBox*, const char*> caixas[]
        = { { &form->CkbEmEmissao, "Em Emissão" }, { &form->CkbEmitidas, "Autorizadas" },
              { &form->CkbCanceladas, "Canceladas" }, { &form->CkbDenegadas, "Denegadas" } };
    for (const auto& [caixa, legenda] : caixas) {
        EXPECT_EQ(caixa->Caption(), QString::fromUtf8(legenda));
        EXPECT_FALSE(caixa->Checked());
    }
    EXPECT_EQ(form->CkbEmitidas.Font().Color(), ui::StringToColor(QStringLiteral("clGreen")));
    EXPECT_EQ(form->CkbCanceladas.Font().Color(), ui::StringToColor(QStringLiteral("clRed")));
    EXPECT_EQ(form->combo_empresas.KeyValue().toInt(), 1);
    EXPECT_EQ(form->AdrockDateTimeEdit1.Date(), kHoje);
    EXPECT_EQ(form->AdrockDateTimeEdit2.Date(), kHoje);
    EXPECT_FALSE(form->B_Novo.Visible());
    EXPECT_FALSE(form->B_Exclui.Visible());
    EXPECT_FALSE(form->B_Print.Visible());
    EXPECT_TRUE(form->MainTable.IsEmpty());
    EXPECT_FALSE(form->btnCartaCorrecao.Enabled());
    EXPECT_TRUE(form->cxDBTNotas.GridMode());
}

// Key 0 holds the ticked situations in the boxes' order; an invoice whose situation is null never
// shows; the other company's invoices neither.
TEST_F(ListaNotasSaida, SearchesTheTickedSituationsOfTheCompanyAndPeriod)
{
    localiza({ &form->CkbDenegadas, &form->CkbEmEmissao, &form->CkbEmitidas, &form->CkbCanceladas });
    EXPECT_EQ(clausula(0), (QStringList { "G", "I", "C", "R" }));
    // Read newest first (5002 before 5001), then sorted by the view by situation and model.
    EXPECT_EQ(documentos(), (QStringList { "5001", "5002", "5003", "5004" }));
    EXPECT_TRUE(form->btnCartaCorrecao.Enabled());
    EXPECT_FALSE(form->cxDBTNotas.GridMode());
    EXPECT_TRUE(form->cxDBTNotas.ColumnFiltering());

    person::click(form->CkbEmEmissao);
    person::click(form->CkbCanceladas);
    person::click(form->B_Localiza);
    EXPECT_EQ(clausula(0), (QStringList { "I", "R" }));
    EXPECT_EQ(documentos(), (QStringList { "5001", "5002" }));
}

// 365 days keep the column filters; 366 switch to grid mode with the message.
TEST_F(ListaNotasSaida, APeriodOverAYearSwitchesToGridMode)
{
    localiza({ &form->CkbEmitidas }, kHoje.addDays(-365));
    EXPECT_FALSE(form->cxDBTNotas.GridMode());
    EXPECT_TRUE(form->cxDBTNotas.ColumnFiltering());
    ui::GridDBColumn* modelo = form->cxDBTNotas.GetColumnByFieldName(QStringLiteral("MODELO_DOCUMENTO"));
    EXPECT_EQ(form->cxDBTNotas.ColumnFilterValues(modelo), (QStringList { "55", "65" }));
    modelo->SetFilterValues({ QStringLiteral("65") });
    EXPECT_EQ(documentos(), (QStringList { "5002" }));

    host.expectMessage(
        QStringLiteral("Os filtros do Grid serão desabilitados pois o período selecionado é maior que "
                       "365 dias. Neste caso utilize o botão de filtro da barra de botões superior."),
        mrOk, ui::mtInformation);
    form->AdrockDateTimeEdit1.SetDate(kHoje.addDays(-366));
    person::click(form->B_Localiza);
    EXPECT_TRUE(form->cxDBTNotas.GridMode());
    EXPECT_FALSE(form->cxDBTNotas.ColumnFiltering());
    EXPECT_TRUE(modelo->FilterValues().isEmpty());
    EXPECT_EQ(documentos(), (QStringList { "5002", "5001" }));
}

// The buttons walk the rows in view order; the marks live outside MainTable's cache.
TEST_F(ListaNotasSaida, SelectionFollowsTheViewAndLeavesTheCacheAlone)
{
    localiza({ &form->CkbEmitidas, &form->CkbCanceladas });
    ui::GridDBColumn* documento = form->cxDBTNotas.GetColumnByFieldName(QStringLiteral("NOTA_SAIDA"));
    documento->SetSortOrder(ui::soDescending);
    ASSERT_EQ(documentos(), (QStringList { "5003", "5002", "5001" }));
    ui::GridDBColumn* marca = form->cxDBTNotas.GetColumnByFieldName(QStringLiteral("SELECAO_EDOC"));
    const auto marcas = [&] {
        QStringList m;
        for (int i = 0; i < form->cxDBTNotas.RowCount(); ++i)
            m << form->cxDBTNotas.Value(i, marca).toString();
        return m;
    };
    person::click(form->btnSelecionarTodos);
    EXPECT_EQ(marcas(), (QStringList { "1", "1", "1" }));
    EXPECT_EQ(form->QuantidadeSelecionada(), 3);
    // A person's click on the middle row's box, then the inversion: 1 0 1 becomes 0 1 0.
    EXPECT_EQ(documentos(), (QStringList { "5003", "5002", "5001" }));
    marcaLinha(1);
    EXPECT_EQ(marcas(), (QStringList { "1", "0", "1" }));
    person::click(form->btnInverterSelecao);
    EXPECT_EQ(marcas(), (QStringList { "0", "1", "0" }));
    EXPECT_TRUE(form->Selecionada(102));
    person::click(form->btnDesmarcarTodos);
    EXPECT_EQ(form->QuantidadeSelecionada(), 0);
    EXPECT_FALSE(form->MainTable.UpdatesPending());
    EXPECT_EQ(form->MainTable.State(), db::DataSetState::Browse);
}

TEST_F(ListaNotasSaida, ExportWithNothingSelectedOnlyWarns)
{
    localiza({ &form->CkbEmitidas });
    host.expectMessage(kNenhuma, mrOk, ui::mtWarning);
    person::click(form->btnXML);
    EXPECT_TRUE(fiscalServer.log().empty());
}

// One invoice: its key's file straight into the folder, no archive; the XML in UTF-8 with its mark
// and CR LF line ends.
TEST_F(ListaNotasSaida, OneSelectedInvoiceExportsItsXmlFile)
{
    localiza({ &form->CkbEmitidas });
    marcaLinha(int(documentos().indexOf(QStringLiteral("5001"))));
    host.expectFolder(destino.path());
    host.expectMessage(QStringLiteral("XML(s) exportado(s) com sucesso!"), mrOk, ui::mtInformation);
    person::click(form->btnXML);
    EXPECT_EQ(clausula(22), (QStringList { "101" }));
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), (QStringList { chave(1) + ".xml" }));
    const QByteArray bytes = sys::readFileBytes(destino.path() + u'/' + chave(1) + ".xml");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<nfeProc>\r\n<NFe Id="));
    EXPECT_TRUE(bytes.endsWith("</nfeProc>\r\n"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Several invoices: only the archive in the folder, each component for its kind, nothing left in a
// shared folder, no password of the components in the log.
TEST_F(ListaNotasSaida, SeveralInvoicesExportTheirDanfesIntoOneArchive)
{
    localiza({ &form->CkbEmitidas, &form->CkbCanceladas });
    for (const char* operacao : { "NFe.ExportarDanfe", "NFCe.ExportarDanfce", "CTe.ExportarDACTEParaPDF" })
        fiscalServer.expect(QString::fromLatin1(operacao)).handle([](const fiscal::scripted::Call& call) {
            sys::writeFileBytes(call.field(QStringLiteral("outputFile")),
                "%PDF-1.4 " + call.field(QStringLiteral("key")).toUtf8());
            return QString();
        });
    person::click(form->btnSelecionarTodos);
    host.expectFolder(destino.path());
    host.expectMessage(QStringLiteral("Danfe(s) exportado(s) com sucesso!"), mrOk, ui::mtInformation);
    person::click(form->btnDanfe);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    const QString arquivo = destino.path() + QStringLiteral("/ArquivosCompactados - Danfe.zip");
    EXPECT_EQ(
        QDir(destino.path()).entryList(QDir::Files), (QStringList { "ArquivosCompactados - Danfe.zip" }));
    const auto entradas = test::readZip(arquivo);
    ASSERT_EQ(entradas.size(), 3u);
    for (int n : { 1, 2, 3 })
        EXPECT_EQ(entradas.at(chave(n) + ".pdf").data, "%PDF-1.4 " + chave(n).toUtf8());
    const QStringList operacoes = fiscalServer.operations();
    EXPECT_EQ(operacoes.filter(QStringLiteral("ExportarDanfe(")).size(), 1);
    EXPECT_TRUE(operacoes.filter(QStringLiteral("ExportarDanfe("))
                    .front()
                    .contains(QStringLiteral("Danfe/retrato.rtm")));
    EXPECT_TRUE(operacoes.filter(QStringLiteral("ExportarDanfce("))
                    .front()
                    .contains(QStringLiteral("Danfce/retrato.rtm")));
    EXPECT_EQ(operacoes.filter(QStringLiteral("ExportarDACTEParaPDF(")).size(), 1);
    // The extracts went into a folder of this export, gone now.
    const QString temporario = RetornaDiretorioTemp();
    for (const fiscal::scripted::Call& c : fiscalServer.log())
        if (!c.field(QStringLiteral("outputFile")).isEmpty()) {
            EXPECT_TRUE(c.field(QStringLiteral("outputFile")).startsWith(temporario));
            EXPECT_FALSE(QFile::exists(c.field(QStringLiteral("outputFile"))));
        }
    EXPECT_FALSE(fiscalServer.logLines().join(u'\n').contains(QStringLiteral("segredo")));
    const auto parametros = server.statements(QStringLiteral("NORVA_NFE.PARAMETROS NP"));
    ASSERT_EQ(parametros.size(), 1u);
    EXPECT_TRUE(parametros[0].sql.startsWith(QStringLiteral("SELECT /*PRG #6751*/ NP.ARQUIVO_RTM\n")));
}

// A failing extract: its own text after the list's, no success message; the archive holds what came
// before.
TEST_F(ListaNotasSaida, AFailingExtractReportsItsTextAndNoSuccess)
{
    localiza({ &form->CkbEmitidas, &form->CkbCanceladas });
    fiscalServer.expect(QStringLiteral("NFe.ExportarDanfe"))
        .fail(QStringLiteral("Modelo de DANFE não encontrado"));
    fiscalServer.expect(QStringLiteral("NFCe.ExportarDanfce")).handle([](const fiscal::scripted::Call& call) {
        sys::writeFileBytes(call.field(QStringLiteral("outputFile")), "%PDF");
        return QString();
    });
    person::click(form->btnSelecionarTodos);
    host.expectFolder(destino.path());
    person::click(form->btnDanfe);
    EXPECT_EQ(erros, (QStringList { " Falha ao obter a DANFE da NFe!\rModelo de DANFE não encontrado" }));
    EXPECT_TRUE(fiscalServer.operations().filter(QStringLiteral("ExportarDACTEParaPDF")).isEmpty());
}

// A key that is not 44 digits never becomes a path: the export stops with the refusal.
TEST_F(ListaNotasSaida, AKeyThatIsNoAccessKeyWritesNothing)
{
    server.table(QStringLiteral("NFE"))
        .setValue(0, QStringLiteral("CHAVE_ACESSO"), QStringLiteral("../../fora"));
    localiza({ &form->CkbEmitidas });
    marcaLinha(int(documentos().indexOf(QStringLiteral("5001"))));
    host.expectFolder(destino.path());
    person::click(form->btnXML);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFile::exists(destino.path() + QStringLiteral("/../../fora.xml")));
}

// "e&Doc": refused on a row without NF-e; otherwise the manager on the row's NF-e, and the list back
// on its row afterwards.
TEST_F(ListaNotasSaida, EdocNeedsAnNfeAndComesBackToTheRow)
{
    localiza({ &form->CkbEmitidas, &form->CkbEmEmissao });
    ASSERT_TRUE(form->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5004.0));
    host.expectMessage(
        QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"), mrOk,
        ui::mtInformation);
    person::click(form->Btn_Edoc);

    ASSERT_TRUE(form->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5002.0));
    person::click(form->Btn_Edoc);
    // Until the managers land, the manager says it is not available; the list stays on its row.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("disponível"))) << erros.front().toStdString();
    EXPECT_EQ(form->MainTable.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat(), 5002.0);
}

TEST_F(ListaNotasSaida, HistoryShowsTheInvoicesChangesOrSaysThereAreNone)
{
    localiza({ &form->CkbEmitidas, &form->CkbCanceladas });
    ASSERT_TRUE(form->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5003.0));
    host.expectMessage(QStringLiteral("Este documento não possui histórico de alteração para ser exibido."),
        mrOk, ui::mtInformation);
    person::click(form->btnHistorico);

    ASSERT_TRUE(form->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5001.0));
    host.expectForm(QStringLiteral("TF_HistoricoAlteracaoNFSaida"), [](ui::Form& f) {
        auto& historico = static_cast<TF_HistoricoAlteracaoNFSaida&>(f);
        EXPECT_EQ(historico.Caption(), QStringLiteral("Histórico de alterações Efetuadas..."));
        EXPECT_EQ(historico.Q_Historico.RecordCount(), 1);
        for (int c = 0; c < historico.DBGrid1.ColumnCount(); ++c)
            EXPECT_EQ(historico.DBGrid1.Columns(c)->TitleAlignment(), ui::taCenter) << c;
        EXPECT_EQ(historico.Q_Historico.FieldByName(QStringLiteral("VALOR_NOVO"))->AsString(), "100,00");
        historico.DBGrid1.OnTitleClick(historico.DBGrid1.Columns(1));
        EXPECT_TRUE(historico.Q_Historico.SQL().Text().contains(
            QStringLiteral(") V\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"USUARIO\"")))
            << historico.Q_Historico.SQL().Text().toStdString();
        f.Close();
    });
    person::click(form->btnHistorico);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// A changed observation is written cut to its column's size, with no commit of its own: the
// caller's transaction takes it.
TEST_F(ListaNotasSaida, ChangedObservationsAreWrittenCutAndUncommitted)
{
    server.addAffected(QStringLiteral("^UPDATE /\\*PRG #6751\\*/ NORVA_MAT.NOTA_SAIDA NS"), 1);
    localiza({ &form->CkbEmitidas });
    server.clearLog();
    form->MainTable.Edit();
    form->MainTable.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->SetAsString(QString(4000, u'x'));
    form->MainTable.Post();
    const auto escritas = server.statements(QStringLiteral("NORVA_MAT.NOTA_SAIDA NS"));
    ASSERT_EQ(escritas.size(), 1u);
    EXPECT_TRUE(escritas[0].sql.contains(QStringLiteral("SET NS.OBSERVACOES_CORPO = :OBS_CORPO")));
    EXPECT_EQ(escritas[0].params[0].value.toString().size(), 3900);
    EXPECT_TRUE(server.statements(QStringLiteral("COMMIT")).empty());
    for (const QString& linha : server.transcript())
        EXPECT_FALSE(linha.startsWith(QStringLiteral("COMMIT"))) << linha.toStdString();
}

// "E&ventos" opens the event query of the row's NF-e.
TEST_F(ListaNotasSaida, TheEventsButtonOpensTheEventQueryOfTheRow)
{
    server.addResult(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL N, NORVA_NFE\\.VW_NFE2 V"),
        { { "ID_NOTA_FISCAL", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float } },
        { { 101.0, 1.0 } });
    server.addResult(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL_EVENTOS E WHERE E\\.ID_NOTA_FISCAL"),
        { { "CHECK", FieldType::Float }, { "ID_NOTA_FISCAL_EVENTOS", FieldType::Float } }, {});
    localiza({ &form->CkbEmitidas });
    double id = 0;
    host.expectForm(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& f) {
        id = static_cast<TF_Consultar_Eventos_NFe&>(f)
                 .Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))
                 ->AsFloat();
        EXPECT_EQ(f.Caption(), QStringLiteral("Consultar Eventos NF-e"));
        f.Close();
    });
    person::click(form->btnEventos);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(id, 101.0);
    const auto lidas
        = server.statements(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL N, NORVA_NFE\\.VW_NFE2 V"));
    ASSERT_FALSE(lidas.empty());
    EXPECT_EQ(lidas[0].params[0].value.toDouble(),
        form->MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
}

// "&Carta Correção" opens the letters of the row's NF-e; one not authorised is refused with its
// message and the row's count stays as it was.
TEST_F(ListaNotasSaida, TheCorrectionLettersOfAnNfeNotAuthorisedAreRefused)
{
    server.addResult(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL N, NORVA_MAT\\.ESTADO UF"),
        { { "ID_NOTA_FISCAL", FieldType::Float }, { "SITUACAO", FieldType::String, 1 } },
        { { 101.0, QStringLiteral("C") } });
    localiza({ &form->CkbEmitidas });
    const int antes = form->QuantidadeCCe(0);
    host.expectMessage(
        QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"), mrOk,
        ui::mtWarning);
    person::click(form->btnCartaCorrecao);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(form->QuantidadeCCe(0), antes);
    // The list of letters is never read.
    EXPECT_TRUE(
        server.statements(QStringLiteral("C\\.ID_NOTA_FISCAL\\(\\+\\) = N\\.ID_NOTA_FISCAL")).empty());
}

} // namespace
