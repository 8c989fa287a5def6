/*
 * Exercises the EPEC contingency dialog by calling its event handlers directly, without showing
 * the form. FormShow loads the notes from scripted rows, MarcaNotas changes their SEL marks, and
 * the b_Resolver and B_Grava handlers pass the list to the manager, whose log ends up in the
 * dialog's RichProgresso. The fixture records writes to the selection list in chaves, so the tests
 * can compare their order as well as their content.
 */
#include "edoc/dialogs/ContingenciaEPEC.h"

#include "edoc/support/GerenciadorSubstituto.h"
#include "framework/ModuleContext.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// A manager whose resolution logs the documents it was handed, as the manager forms do.
class GerenciadorQueResolve : public TGerenciadorSubstituto {
public:
    GerenciadorQueResolve()
        : TGerenciadorSubstituto(Variante::Servidor)
    {
        SetDocumentosSelecionados({});
    }
    // Walks the whole list and logs the rows with SEL 1, leaving the query at its end. With the
    // fixture's rows it writes lines for 1011 and 1012 and skips 1013.
    void resolverNFeFacade(db::Query& Q_Notas) override
    {
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
            if (Q_Notas.FieldByName(QStringLiteral("SEL"))->AsInteger() == 1)
                exibirLog(QStringLiteral("NF-e %1 autorizada")
                              .arg(Q_Notas.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger()),
                    ui::clGreen);
    }
};

class ContingenciaEPEC : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    ModuleContext contexto;
    ui::ScriptedHost host;
    GerenciadorQueResolve gerenciador;
    QStringList chaves; // the selection list's writes, "key:id" or "key:-" for a clearing

    ContingenciaEPEC()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        contexto.database().Attach(connection);
        server.addHandler("^DELETE NORVA\\.CLAUSULA_IN WHERE CHAVE = :Chave", [this](Call& call) {
            chaves << QStringLiteral("%1:-").arg(call.value("Chave").toInt());
            return Answer::affected(0);
        });
        server.addHandler("^INSERT INTO NORVA\\.CLAUSULA_IN", [this](Call& call) {
            chaves << QStringLiteral("%1:%2")
                          .arg(call.value("CHAVE").toInt())
                          .arg(call.value("DADOS").toDouble());
            return Answer::affected(1);
        });
        std::vector<db::Column> colunas;
        // The columns are 11 texts, 9 numbers and SITUACAO; linha builds its rows in that same
        // order, so a column added here needs a value at the same place there.
        for (const char* c : { "MODELO", "ESPECIE", "SERIE", "MODO", "SITUACAO_NOTA", "RAZAO", "CATEGORIA",
                 "CRIACAO", "CHAVE_ACESSO", "DATA_EMISSAO", "DATA_SAIDA_ENTRADA" })
            colunas.push_back({ c, FieldType::String, 100 });
        for (const char* c : { "SEL", "ID_NOTA_FISCAL", "NUMERO_DOCUMENTO", "ID_ENTIDADE_DEST", "VALOR_TOTAL",
                 "CODIGO_EMPRESA", "QTD_ERROS", "QTD_AUTORIZADOS", "QTD_TOTAL" })
            colunas.push_back({ c, FieldType::Float });
        colunas.push_back({ "SITUACAO", FieldType::String, 1 });
        // linha(1, 11, "P") gives a ticked note with id 11 and number 1011; the closing 2, 1 and 3
        // are its errors, authorised and total, which the counters show.
        const auto linha = [](double sel, double id, const char* situacao) {
            db::scripted::Row r(11, QString());
            for (double v : { sel, id, id + 1000, 7.0, 150.0, 1.0, 2.0, 1.0, 3.0 })
                r.push_back(v);
            r.push_back(QString::fromLatin1(situacao));
            return r;
        };
        // The answer is fixed, so a new read brings back the marks 1, 1, 0 whatever the dialog had
        // set.
        server.addResult("FROM NORVA_NFE\\.NOTA_FISCAL NF, NORVA_VEN\\.ENTIDADE ENT", colunas,
            { linha(1, 11, "P"), linha(1, 12, "R"), linha(0, 13, "A") });
        server.addResult("FROM NORVA_NFE\\.PARAMETROS P",
            { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
            { { "RS", "11222333000181", QString(), QString(), "M", QString() } });
        server.addResult("FROM NORVA_NFE\\.NOTA_FISCAL NF, NORVA_FIS\\.EMPRESA E",
            { { "ID_NOTA_FISCAL", FieldType::Float } }, {});
    }

    static QList<int> marcas(TF_eDocContingenciaEPEC& f)
    {
        QList<int> r;
        for (f.Q_Nota.First(); !f.Q_Nota.Eof(); f.Q_Nota.Next())
            r << f.Q_Nota.FieldByName(QStringLiteral("SEL"))->AsInteger();
        return r;
    }
};

TEST_F(ContingenciaEPEC, ListsItsCountersAndMarksInTheGridsOrder)
{
    TF_eDocContingenciaEPEC f(&gerenciador);
    // The constructor alone clears key 2; the rows come with FormShow.
    EXPECT_EQ(chaves, QStringList { "2:-" });
    f.FormShow(&f);
    EXPECT_EQ(f.lblTransmQTD.Caption(), "0 / 3");
    EXPECT_EQ(f.lblAutorizadosQTD.Caption(), "1");
    EXPECT_EQ(f.lblErrosQTD.Caption(), "2");
    EXPECT_EQ(marcas(f), (QList<int> { 1, 1, 0 }));
    f.MarcaNotas(1);
    EXPECT_EQ(marcas(f), (QList<int> { 1, 1, 1 }));
    f.MarcaNotas(0);
    EXPECT_EQ(marcas(f), (QList<int> { 0, 0, 0 }));
    // The list is read again first: the inversion is of the rows as they come.
    f.MarcaNotas(2);
    // The marks were all 0 just before, so inverting them in place would give 1, 1, 1; the fresh
    // 1, 1, 0 gives 0, 0, 1.
    EXPECT_EQ(marcas(f), (QList<int> { 0, 0, 1 }));
}

TEST_F(ContingenciaEPEC, ResolvingGeneratesTheTickedNotesAgainAndShowsTheManagersLog)
{
    QStringList blocos;
    server.addHandler("NORVA_NFE\\.PKG_NOTA_FISCAL\\.GERAR_NFE", [&blocos](Call& call) {
        blocos << QString::number(call.value("P_ID_NOTA_FISCAL").toDouble());
        return Answer::affected(0);
    });
    TF_eDocContingenciaEPEC f(&gerenciador);
    f.FormShow(&f);
    // Drops the clearing recorded so far, so that the list below holds just what the click writes.
    chaves.clear();
    f.b_ResolverClick(&f.b_Resolver);
    EXPECT_EQ(blocos, (QStringList { "11", "12" }));
    // Keys 1 and 10 are cleared first, then each ticked note is written under key 1 and key 2
    // before the next note follows. Note 13 is not ticked and appears in neither list.
    EXPECT_EQ(chaves, (QStringList { "1:-", "10:-", "1:11", "2:11", "1:12", "2:12" }));
    ASSERT_EQ(f.RichProgresso.LineCount(), 3);
    EXPECT_EQ(f.RichProgresso.Line(0), "NF-e 1011 autorizada");
    EXPECT_EQ(f.RichProgresso.LineColor(0), ui::clGreen);
    EXPECT_EQ(f.RichProgresso.Line(2), "Processo Concluído");
    EXPECT_EQ(f.RichProgresso.LineColor(2), ui::clBlack);
    EXPECT_TRUE(f.B_Grava.Enabled() && f.b_Resolver.Enabled());
    EXPECT_FALSE(f.vEnviandoSefaz);

    // Transmitting sends nothing to be generated again.
    blocos.clear();
    f.B_GravaClick(&f.B_Grava);
    EXPECT_EQ(blocos, QStringList());
}

TEST_F(ContingenciaEPEC, AnErrorOrAManagerWithoutResolutionLeavesTheDialogUsable)
{
    server.addError("NORVA_NFE\\.PKG_NOTA_FISCAL\\.GERAR_NFE", "ORA-20010: nota sem itens");
    TF_eDocContingenciaEPEC f(&gerenciador);
    f.FormShow(&f);
    // The database error leaves the handler as an exception, so the buttons, the editable SEL
    // column and vEnviandoSefaz must be restored on that way out too.
    EXPECT_ANY_THROW(f.b_ResolverClick(&f.b_Resolver));
    EXPECT_TRUE(f.B_Grava.Enabled() && f.b_Resolver.Enabled());
    EXPECT_TRUE(f.cxGridNFeDBTableView1.GetColumnByFieldName(QStringLiteral("SEL"))->Editing());
    EXPECT_FALSE(f.vEnviandoSefaz);

    // The manager of this build answers that its resolution is not available yet.
    TGerenciadorSubstituto servidor(TGerenciadorSubstituto::Variante::Servidor);
    servidor.SetDocumentosSelecionados({});
    TF_eDocContingenciaEPEC g(&servidor);
    g.FormShow(&g);
    // The exception is caught by hand so that its text can be checked; ADD_FAILURE reports a click
    // that did not throw.
    try {
        // B_Grava is used because it generates nothing: b_Resolver could run into the GERAR_NFE
        // error still registered above instead of the manager's own answer.
        g.B_GravaClick(&g.B_Grava);
        ADD_FAILURE() << "resolved";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não está disponível"))) << e.what();
    }
    EXPECT_TRUE(g.B_Grava.Enabled() && g.b_Resolver.Enabled());

    // Opened by something that is no manager, it says so instead of failing.
    TF_eDocContingenciaEPEC h(nullptr);
    EXPECT_THROW(h.B_GravaClick(&h.B_Grava), core::ModuleError);
}

} // namespace
