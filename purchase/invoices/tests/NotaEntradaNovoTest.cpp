// The incoming-invoice list form, driven as a clerk drives it over a scripted database.

#include <memory>

#include <QDir>
#include <QFileInfo>

#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/tests/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

const QString kMensagemConfiguracao = QStringLiteral(
    "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota de "
    "Entrada Unificada\" nas Configurações do Sistema!\" ");

QDateTime dia(int d, int m = 5)
{
    return QDateTime(QDate(2024, m, d), QTime(0, 0));
}

class ListaNotas : public ::testing::Test {
protected:
    ListaNotas()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        ui::application().OnException = [](const std::exception& error) {
            ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
        };
        const auto linha = [](double seq, double empresa, double numero, const char* situacao, QDateTime entrada,
                               const char* chave, const char* nome) {
            return QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", empresa },
                { "NOTA_ENTRADA", numero }, { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
                { "SITUACAO", QString::fromLatin1(situacao) }, { "DATA_ENTRADA", entrada },
                { "DATA_EMISSAO", entrada }, { "CHAVE_ACESSO_NFE", QString::fromLatin1(chave) },
                { "NOME_CLIENTE_FORNECEDOR", QString::fromUtf8(nome) }, { "CODIGO_CLIENTE_FORNECEDOR", 500.0 + seq },
                { "VALOR_TOTAL", 1000.0 * seq }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 }, { "IMPORTADA_D", QStringLiteral("Não") } };
        };
        db.adiciona(linha(1, 3, 1501, "A", dia(8), "43240511222333000181550010000015011000015010", "AGROPECUÁRIA BOA VISTA"));
        db.adiciona(linha(2, 3, 1502, "D", dia(2), "43240511222333000181550010000015021000015020", "FAZENDA SÃO JOÃO"));
        db.adiciona(linha(3, 3, 1503, "F", dia(3), "43240511222333000181550010000015031000015030", "TRANSPORTES RIO GRANDE"));
        db.adiciona(linha(4, 3, 1504, "C", dia(4), "43240511222333000181550010000015041000015040", "EMBALAGENS PAMPA"));
        db.adiciona(linha(5, 3, 1400, "A", dia(1, 2), "43240211222333000181550010000014001000014000", "AGROPECUÁRIA BOA VISTA"));
        db.adiciona(linha(6, 1, 2001, "V", dia(7), "50240511222333000181550010000020011000020010", "CURTUME CENTRAL"));
    }

    ~ListaNotas() override
    {
        lista.reset();
        ui::application().OnException = tratadorAnterior;
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    TF_Nota_Entrada_Novo& mostra()
    {
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = lista.get();
        lista->Show();
        return *lista;
    }

    // The last invoice list sent, with its parameters.
    db::scripted::LogEntry ultimaLista() const
    {
        const auto listas = db.enviados(QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*"));
        return listas.empty() ? db::scripted::LogEntry {} : listas.back();
    }

    QVariant parametro(const db::scripted::LogEntry& e, const char* nome) const
    {
        for (const db::BoundParam& p : e.params)
            if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return QVariant(QStringLiteral("<ausente>"));
    }

    QList<double> sequenciais() const
    {
        QList<double> out;
        db::Query& q = lista->Q_Nota_Entrada;
        for (int i = 0; i < q.RecordCount(); ++i)
            out << q.RowValue(i, q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Index()).toDouble();
        return out;
    }

    ServidorNotaEntrada db;
    ui::ScriptedHost host;
    ui::Application::ExceptionHandler tratadorAnterior = ui::application().OnException;
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
};

TEST_F(ListaNotas, WithoutTheUnifiedInvoiceParameterTheFormExplainsAndClosesWithoutReadingInvoices)
{
    for (const QVariant& valor : { QVariant(0.0), QVariant() }) {
        db.ativaNotaEntradaUnificada = valor;
        db.server.clearLog();
        host.expectMessage(kMensagemConfiguracao, ui::mrOk);
        auto& f = mostra();
        EXPECT_FALSE(f.Showing());
        EXPECT_FALSE(f.Ativa());
        EXPECT_EQ(f.Detalhe(), nullptr);
        EXPECT_TRUE(db.enviados(QStringLiteral("PRG# 1753")).empty());
        EXPECT_TRUE(db.enviados(QStringLiteral("set_nota_suprimento")).empty());
        lista.reset();
        EXPECT_TRUE(db.enviados(QStringLiteral("set_nota_suprimento")).empty());
    }
}

TEST_F(ListaNotas, FirstListCoversSixtyDaysOfTheSessionCompanyAndTheOpenSituations)
{
    auto& f = mostra();
    ASSERT_TRUE(f.Showing());
    const auto e = ultimaLista();
    EXPECT_EQ(parametro(e, "CODIGO_EMPRESA").toDouble(), 3);
    EXPECT_EQ(parametro(e, "DATA_INICIAL").toDate(), QDate(2024, 3, 11));
    EXPECT_EQ(parametro(e, "DATA_FINAL").toDate(), QDate(2024, 5, 10));
    for (const char* s : { "ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO" })
        EXPECT_EQ(parametro(e, s).toString(), QStringLiteral("S")) << s;
    for (const char* s : { "FECHADA", "CANCELADA", "DENEGADA" })
        EXPECT_EQ(parametro(e, s).toString(), QStringLiteral("N")) << s;
    EXPECT_TRUE(e.text.contains(QLatin1String("/*DATA(I)*/"))) << e.text.toStdString();
    EXPECT_TRUE(parametro(e, "SEQUENCIAL_NOTA_ENTRADA").isNull());
    EXPECT_EQ(sequenciais(), (QList<double> { 1, 2 }));
    EXPECT_EQ(f.DataInicialEd.Text(), QStringLiteral("11/03/2024"));
    EXPECT_EQ(f.Combo_Empresa.KeyValue().toDouble(), 3);
    // The supplies mode of the invoice package while the form lives.
    const auto modo = db.enviados(QStringLiteral("set_nota_suprimento"));
    ASSERT_EQ(modo.size(), 1u);
    EXPECT_TRUE(modo[0].text.contains(QLatin1String("set_nota_suprimento(1)")));
    EXPECT_EQ(f.vFluxoEntrada, QStringLiteral("EN"));
    lista.reset();
    const auto depois = db.enviados(QStringLiteral("set_nota_suprimento"));
    ASSERT_EQ(depois.size(), 2u);
    EXPECT_TRUE(depois[1].text.contains(QLatin1String("set_nota_suprimento(0)")));
}

} // namespace
