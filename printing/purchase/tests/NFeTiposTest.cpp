// The NF-e generation of the note kinds besides the supply entry: each kind's statements and text
// table, its complement (additional information, producer notes, instalments, referenced notes),
// its billing records, and the test numbering of invoices in homologation.

#include <QDir>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/U_NFe.h"
#include "printing/purchase/tests/NFeDados.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using namespace nfe_dados;

// Besides answering the statements, the handlers note what was asked: which note table, which
// property schema, which items and which text table. Tests set the inputs (ambiente, observacoes,
// parcelas, referenciadas, falha), run gera, and then compare both the returned text and these
// notes. The notes on items and information kinds grow with each run until a test clears them,
// while gera clears the stored texts itself.
class TiposNFe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        banco.Attach(conexao);
        server.addResult(QStringLiteral("PKG_NORVA.Get_Empresa"),
            { { QStringLiteral("EMPRESA"), FieldType::Float } }, { { 1.0 } });
        // The user never changes here, so every file name carries NORVA_VENDAS.
        server.addResult(QStringLiteral("^SELECT USER FROM DUAL"),
            { { QStringLiteral("USER"), FieldType::String } }, { { QStringLiteral("NORVA_VENDAS") } });
        server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL"),
            { { QStringLiteral("SYSDATE"), FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(10, 15, 30)) } });
        // Emptying the list before new keys arrive matters when a test runs several kinds in a
        // row, because the header handler answers with one row for every key still in list 1.
        server.addHandler(QStringLiteral("DELETE NORVA.CLAUSULA_IN WHERE CHAVE"), [this](Call& c) {
            clausula[c.value(QStringLiteral("Chave")).toInt()].clear();
            return Answer::affected(1);
        });
        server.addHandler(QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN"), [this](Call& c) {
            clausula[c.param(0).value.toInt()] << c.param(1).value.toDouble();
            return Answer::affected(1);
        });
        // Issuer 2 without the conference print, so every run writes a file and needs no address.
        // Only ambiente differs between runs.
        server.addHandler(QStringLiteral("PRG #8110\\*/ P.PASTA_DESTINO_NFE"), [this](Call&) {
            return Answer::result({ { QStringLiteral("PASTA_DESTINO_NFE"), FieldType::String },
                                      { QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"), FieldType::Float },
                                      { QStringLiteral("IP_NFE"), FieldType::String },
                                      { QStringLiteral("PORTA_NFE"), FieldType::String },
                                      { QStringLiteral("TIPO_EMISSOR"), FieldType::Float },
                                      { QStringLiteral("IMPRIME_DANFE_CONFERENCIA"), FieldType::Float } },
                { { pasta.path(), ambiente, QString(), QString(), 2, 0 } });
        });
        server.addHandler(QStringLiteral("'FM000000000'\\) NOTA"), [](Call& c) {
            const int chave = c.value(QStringLiteral("SEQUENCIAL_NOTA")).toInt();
            return Answer::result({ { QStringLiteral("NOTA"), FieldType::String },
                                      { QStringLiteral("SERIE"), FieldType::String },
                                      { QStringLiteral("DESTINATARIO"), FieldType::String } },
                { { QString::number(chave).rightJustified(9, u'0'), QStringLiteral("001"),
                    QStringLiteral("40 - CASA DE CARNES") } });
        });
        // The pattern accepts the key column of either note table, so one handler serves all
        // kinds. The statement's own text then shows which table and which property schema the
        // kind uses.
        server.addHandler(
            QStringLiteral("\\.SEQUENCIAL_NOTA_(SAIDA|ENTRADA) SEQUENCIAL_NOTA,"), [this](Call& c) {
                cabecalhoLido = c.text().contains(QLatin1String("NORVA_MAT.NOTA_SAIDA NS"))
                    ? QStringLiteral("NS")
                    : QStringLiteral("NE");
                propriedades = c.text().contains(QLatin1String("NORVA_COOP.PROPRIEDADE_RURAL"))
                    ? QStringLiteral("NORVA_COOP")
                    : QStringLiteral("NORVA_PEC");
                // Every requested key gets a header here, so no note is reported as missing and
                // gera needs to expect only the success message.
                std::vector<Valores> linhas;
                for (double chave : clausula[1])
                    linhas.push_back(cabecalho(int(chave)));
                return resposta(linhas);
            });
        // The source is appended and not overwritten, so a statement sent twice for one note would
        // show as a second entry.
        server.addHandler(QStringLiteral("ROW_NUMBER\\(\\) OVER \\(ORDER BY I"), [this](Call& c) {
            itensLidos << (c.text().contains(QLatin1String("ITEM_SAIDA_PRODUTO"))
                    ? QStringLiteral("saida")
                    : QStringLiteral("entrada"));
            return resposta({ item(1, "00", "02", "01", "02", false) });
        });
        // Kinds without additional information must not send this statement at all. TPNF is
        // recorded for that check, and the list stays empty for "EC" and "ES".
        server.addHandler(QStringLiteral("'VALOR DO ICMS DESCONTADO R\\$ '"), [this](Call& c) {
            if (falha == u"informacoes")
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            tiposInformacao << c.value(QStringLiteral("TPNF")).toString();
            std::vector<Valores> linhas;
            for (const QString& o : observacoes)
                linhas.push_back({ { QStringLiteral("OBSERVACAO"), o } });
            // The column is named separately so that an empty observacoes still answers with an
            // OBSERVACAO column and no rows.
            return resposta(linhas, { { QStringLiteral("OBSERVACAO"), QString() } });
        });
        // Keeps the two parameters of the last call, so a test can check that they came from the
        // header row's property and purchase order.
        server.addHandler(QStringLiteral("NFP_VALOR_TOTAL"), [this](Call& c) {
            parametrosNFP = { c.value(QStringLiteral("ID_PROPRIEDADE_RURAL")).toInt(),
                c.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")).toInt() };
            return resposta(
                { { { QStringLiteral("NFP_VALOR_TOTAL"), QStringLiteral("Total NFP.: 1.234,00;") } } });
        });
        // The expectation sits inside the handler, so it is checked each time the statement is
        // sent; 66 is the ID_ACERTO of the header row.
        server.addHandler(QStringLiteral("FROM NORVA_PEC.ACERTO_FORMA_PAGAMENTO AF"), [this](Call& c) {
            EXPECT_EQ(c.value(QStringLiteral("ID_ACERTO")).toInt(), 66);
            std::vector<Valores> linhas;
            for (const QString& p : parcelas)
                linhas.push_back({ { QStringLiteral("NPR"), p } });
            return resposta(linhas, { { QStringLiteral("NPR"), QString() } });
        });
        // The titles echo the number they were asked for. A test number passed on to this stage
        // therefore shows up in the billing records.
        server.addHandler(QStringLiteral("FROM NORVA_FIN.TITULO_RECEBER TR"), [this](Call& c) {
            if (falha == u"titulos")
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            const QString nfat = c.value(QStringLiteral("NFAT")).toString();
            return resposta({ titulo(nfat, "001", "2027-01-27"), titulo(nfat, "002", "2027-02-26") });
        });
        server.addHandler(QStringLiteral("TRIM\\(NF.CHAVE_ACESSO\\) refNFe"), [this](Call&) {
            if (falha == u"referenciadas")
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            return resposta(referenciadas, { { QStringLiteral("refNFe"), QString() } });
        });
        // The optional part of the pattern covers both text tables. The longer name is looked for
        // in the statement, since the shorter one is contained in it and would match both.
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT.ARQUIVO_TEXTO_NFE(_ENTRADA)? WHERE"), [this](Call& c) {
                textos[c.text().contains(QLatin1String("ARQUIVO_TEXTO_NFE_ENTRADA"))
                        ? QStringLiteral("ENTRADA")
                        : QStringLiteral("SAIDA")]
                    << c.value(QStringLiteral("NOTA")).toString();
                return Answer::affected(1);
            });
    }

    // The duplicate number is the invoice number with a suffix, such as "3101-001". Two titles of
    // 750.00 make up the 1500.00 of the invoice.
    static Valores titulo(const QString& nfat, const char* numero, const char* vencimento)
    {
        return { { "NFAT", nfat }, { "VORIG", "1500.00" }, { "VDESC", "0.00" }, { "VLIQ", "1500.00" },
            { "NDUP", nfat + "-" + numero }, { "DVENC", vencimento }, { "VDUP", "750.00" } };
    }

    // Key, note number and invoice id are kept apart: key 4101 has nNF 3101 and ID_NOTA_FISCAL
    // 94101. A mix-up of the three in the text would then be visible.
    Valores cabecalho(int chave) const
    {
        Valores linha = cabecalhoES(QString::number(chave));
        // Every kind gets the same extra fields, so a record that appears for one kind alone comes
        // from the kind and not from the data.
        linha.insert(linha.begin(),
            { { QStringLiteral("SEQUENCIAL_NOTA"), QString::number(chave) },
                { QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1") },
                { QStringLiteral("ID_NOTA_FISCAL"), QString::number(chave + 90000) },
                { QStringLiteral("nNF"), QString::number(chave - 1000) },
                { QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("77") },
                { QStringLiteral("sequencial_local_entrega"), QString() },
                { QStringLiteral("nLacre"), QStringLiteral("L-10") },
                { QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("31") },
                { QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("52") },
                { QStringLiteral("ID_ACERTO"), QStringLiteral("66") } });
        return linha;
    }

    // The stored text of the one note generated.
    QString gera(const QString& tipo, std::vector<int> notas = { 4101 }, double nfini = -1)
    {
        // Without this, the text returned at the end could be that of an earlier run.
        textos.clear();
        // The test number counts only when three things hold together: kind "F", an nfini above
        // -1, and environment 2. In any other case the notes keep their own numbers.
        const bool teste = tipo == u"F" && nfini > -1 && ambiente == 2;
        // Three notes from 500 give "500-502", because the last number is 500 + 3 - 1. Without a
        // test number key 4101 gives 3101. The notes must have consecutive keys for this range to
        // be right.
        const qint64 menor = teste ? qint64(nfini) : notas.front() - 1000;
        const QString nome = QStringLiteral("NFe_%1-%2_NORVA_VENDAS_28122026101530%3.txt")
                                 .arg(menor)
                                 .arg(menor + qint64(notas.size()) - 1)
                                 .arg(tipo == u"F" ? QStringLiteral("(Romaneio_77)") : QString());
        // A new host for each call, so an expectation left over from one run cannot satisfy the
        // next.
        ui::ScriptedHost host;
        host.expectMessage(QStringLiteral("Arquivo ") + nome
                + QStringLiteral(" gerado com sucesso!\rSalvo em: ") + pasta.path(),
            ui::mrOk);
        TF_NFe nfe(nullptr);
        nfe.MostraConferencia = [] { return false; };
        nfe.gerarNFe(notas, int(notas.size()), 1, nfini, tipo);
        host.verify();
        // A run stores to one of the two tables, so the joined list starts with its first text.
        // value(0) gives an empty text when nothing was stored.
        const QStringList todos
            = textos.value(QStringLiteral("SAIDA")) + textos.value(QStringLiteral("ENTRADA"));
        return todos.value(0);
    }

    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files); }

    // Returns the first record with this identifier, without its "\r". The "|" is part of the
    // search, so "B" does not match a "B13" record; an empty result means that there is no such
    // record.
    static QString registro(const QString& texto, const QString& identificador)
    {
        for (const QString& linha : texto.split(u'\r'))
            if (linha.startsWith(identificador + u'|'))
                return linha;
        return {};
    }

    QTemporaryDir pasta;
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    std::map<int, QList<double>> clausula;
    QMap<QString, QStringList> textos;
    // 2 is homologation and 1 is production.
    int ambiente = 2;
    QString cabecalhoLido;
    QString propriedades;
    QStringList itensLidos;
    QStringList tiposInformacao;
    QStringList observacoes { QStringLiteral("ICMS DIFERIDO") };
    QStringList parcelas;
    std::pair<int, int> parametrosNFP;
    std::vector<Valores> referenciadas;
    QString falha;
};

// Each kind reads its own note table and items, keeps its text in its table, and writes the
// records of its extras.
TEST_F(TiposNFe, EachKindReadsItsNotesAndKeepsItsText)
{
    // Each row gives a kind and what its run must show: the note table read, the item source, the
    // table that keeps the text, the property schema, and whether the information and the billing
    // records are present.
    const struct {
        const char* tipo;
        const char* cabecalho;
        const char* itens;
        const char* tabela;
        const char* propriedades;
        bool informacoes;
        bool cobranca;
    } casos[] = {
        { "F", "NS", "saida", "SAIDA", "NORVA_PEC", true, true },
        { "A", "NS", "saida", "SAIDA", "NORVA_PEC", true, true },
        { "DE", "NS", "saida", "SAIDA", "NORVA_PEC", true, false },
        { "DS", "NE", "entrada", "ENTRADA", "NORVA_PEC", true, false },
        { "FE", "NE", "entrada", "ENTRADA", "NORVA_PEC", true, false },
        { "EC", "NE", "entrada", "ENTRADA", "NORVA_COOP", false, false },
        { "ES", "NE", "entrada", "ENTRADA", "NORVA_PEC", false, false },
    };
    for (const auto& caso : casos) {
        const QString tipo = QString::fromLatin1(caso.tipo);
        // gera clears only the stored texts, so these two lists are emptied here to hold this
        // kind's statements alone.
        itensLidos.clear();
        tiposInformacao.clear();
        const QString texto = gera(tipo);
        EXPECT_EQ(cabecalhoLido, QString::fromLatin1(caso.cabecalho)) << caso.tipo;
        EXPECT_EQ(propriedades, QString::fromLatin1(caso.propriedades)) << caso.tipo;
        EXPECT_EQ(itensLidos, QStringList { QString::fromLatin1(caso.itens) }) << caso.tipo;
        EXPECT_EQ(textos[QString::fromLatin1(caso.tabela)].size(), 1) << caso.tipo;
        // The kind itself is passed as TPNF. Kinds with no information must leave the list empty,
        // which shows that the statement was not sent.
        EXPECT_EQ(tiposInformacao, caso.informacoes ? QStringList { tipo } : QStringList {}) << caso.tipo;
        EXPECT_EQ(
            registro(texto, QStringLiteral("Z")).contains(QLatin1String("ICMS DIFERIDO")), caso.informacoes)
            << caso.tipo << ": " << registro(texto, QStringLiteral("Z")).toStdString();
        // The whole run of records is matched in one piece, so their order counts: Y, then the Y02
        // totals, then one Y07 for each title, numbered with the note's 3101.
        EXPECT_EQ(texto.contains(
                      QLatin1String("\rY|\rY02|3101|1500.00|0.00|1500.00|\r"
                                    "Y07|3101-001|2027-01-27|750.00|\rY07|3101-002|2027-02-26|750.00|\r")),
            caso.cobranca)
            << caso.tipo;
        // The header row has a seal number for every kind, but only "F" writes it.
        EXPECT_EQ(texto.contains(QLatin1String("\rX33|L-10|\r")), tipo == u"F") << caso.tipo;
    }
}

// Kind "F" in homologation takes its numbers from nfini; the file names the range and the load.
TEST_F(TiposNFe, InvoicesInHomologationAreNumberedFromTheTestNumber)
{
    // The three notes have their own numbers 3101 to 3103, so 500 can come only from nfini.
    gera(QStringLiteral("F"), { 4101, 4102, 4103 }, 500);
    QStringList numeros;
    // Fields of a record count from 0, where 0 is the identifier itself; field 7 of record B is
    // the note number.
    for (const QString& texto : textos[QStringLiteral("SAIDA")])
        numeros << registro(texto, QStringLiteral("B")).section(u'|', 7, 7);
    EXPECT_EQ(numeros, (QStringList { "500", "501", "502" }));
    EXPECT_EQ(arquivos(),
        QStringList { QStringLiteral("NFe_500-502_NORVA_VENDAS_28122026101530(Romaneio_77).txt") });
    const QByteArray bytes = sys::readFileBytes(pasta.filePath(arquivos().value(0)));
    EXPECT_TRUE(bytes.startsWith("NOTA FISCAL|3|\r"));
    EXPECT_TRUE(bytes.contains("\rY02|500|")); // the titles of the number written

    // In production, or without a test number, the notes keep their own numbers.
    for (auto [amb, inicio] : { std::pair { 1, 500.0 }, std::pair { 2, -1.0 } }) {
        // The first pair has a test number but runs in production, and the second runs in
        // homologation without one. Each breaks one of the conditions, so both must give the same
        // name.
        ambiente = amb;
        // The folder is emptied by removing it, so that only the new file is listed. It must exist
        // again before the run, because the save stage does not create it.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        gera(QStringLiteral("F"), { 4101, 4102 }, inicio);
        EXPECT_EQ(arquivos(),
            QStringList { QStringLiteral("NFe_3101-3102_NORVA_VENDAS_28122026101530(Romaneio_77).txt") })
            << amb;
    }
}

// The complement after infCpl in the Z record, by kind: the producer-note total and instalments of
// a settlement, the referenced notes' heading and observations.
TEST_F(TiposNFe, TheComplementCarriesTheKindsExtras)
{
    // A reference with an electronic key, of type "D" for a return. The observation starts with a
    // blank, which parts it from the heading or from the observation before it.
    const Valores chave { { "refNFe", "52261211222333000181550010000031011000000015" }, { "cUF", "52" },
        { "AAMM", "2612" }, { "CNPJ", "11222333000181" }, { "mod", "01" }, { "serie", "1" },
        { "nNF", "3101" }, { "ID_NOTA_FISCAL", "93101" }, { "TIPO", "D" },
        { "observacao", " Nota fiscal Nro. 3101 emitida em: 20/12/2026" } };
    // A paper note has a blank in place of the key, so it has to be identified by its state,
    // month, CNPJ, model, series and number.
    Valores papel = chave;
    troca(papel, "refNFe", " ");
    troca(papel, "nNF", "880");
    troca(papel, "observacao", " Nota fiscal Nro. 880 emitida em: 02/11/2026");
    // The same note as a complement, type "C", which changes the heading and nothing else in the
    // row.
    Valores complementar = chave;
    troca(complementar, "TIPO", "C");

    // The text is infCpl, then the observation, then the kind's extras. "FE" adds the
    // producer-note total and, if there are any, the instalments. "DS" and "A" add a heading and
    // the observations, and type "C" changes that heading. "DE" writes a heading only for type
    // "C", and without the observations. With no reference "DE" ends in a blank, while with a type
    // "D" reference it does not, so the comparison is exact to the last character.
    const struct {
        const char* tipo;
        std::vector<Valores> referencias;
        QStringList parcelas;
        QString z;
    } casos[] = {
        { "FE", {}, { " Vlr.: 5.000,00 Venc.: 10/01/2027;", " Vlr.: 5.000,00 Venc.: 10/02/2027;" },
            "ENTREGA NA DOCA 2ICMS DIFERIDO Total NFP.: 1.234,00; Desdobramento da(s) NPR(s).: Vlr.: "
            "5.000,00 "
            "Venc.: 10/01/2027; Vlr.: 5.000,00 Venc.: 10/02/2027;" },
        { "FE", {}, {}, "ENTREGA NA DOCA 2ICMS DIFERIDO Total NFP.: 1.234,00;" },
        { "DS", { chave, papel }, {},
            "ENTREGA NA DOCA 2ICMS DIFERIDO Entrada devolucao referente a: Nota fiscal Nro. 3101 emitida em: "
            "20/12/2026 Nota fiscal Nro. 880 emitida em: 02/11/2026" },
        { "A", { chave }, {},
            "ENTREGA NA DOCA 2ICMS DIFERIDO Saida devolucao referente a: Nota fiscal Nro. 3101 emitida em: "
            "20/12/2026" },
        { "A", { complementar }, {},
            "ENTREGA NA DOCA 2ICMS DIFERIDO Nota Complementar referente a: Nota fiscal Nro. 3101 emitida em: "
            "20/12/2026" },
        { "DE", { complementar }, {}, "ENTREGA NA DOCA 2ICMS DIFERIDO Nota Complementar referente a:" },
        { "DE", { chave }, {}, "ENTREGA NA DOCA 2ICMS DIFERIDO" },
        { "DE", {}, {}, "ENTREGA NA DOCA 2ICMS DIFERIDO " },
    };
    for (const auto& caso : casos) {
        referenciadas = caso.referencias;
        parcelas = caso.parcelas;
        const QString texto = gera(QString::fromLatin1(caso.tipo));
        // The blank between the first two bars is infAdFisco, which the header row gives as one
        // space.
        EXPECT_EQ(registro(texto, QStringLiteral("Z")), QStringLiteral("Z| |") + caso.z + u'|') << caso.tipo;
        const int b13
            = int(texto.count(QLatin1String("\rB13|52261211222333000181550010000031011000000015|\r")));
        // A B13 record is expected for each reference with a key. In the "DS" case there are two
        // references but one B13, as the paper note's key is blank.
        EXPECT_EQ(b13,
            int(std::count_if(caso.referencias.begin(), caso.referencias.end(),
                [](const Valores& r) { return r.front().second.trimmed().size() > 0; })))
            << caso.tipo;
        // The only case with two references is the one with the paper note, which is written as
        // B14 with its single fields in place of the key.
        if (caso.referencias.size() == 2) {
            EXPECT_TRUE(texto.contains(QLatin1String("\rB14|52|2612|11222333000181|01|1|880|\r")))
                << caso.tipo;
        }
    }
    // The ids come from the header row, 31 for the property and 52 for the order, and stay
    // recorded from the last "FE" run.
    EXPECT_EQ(parametrosNFP, std::pair(31, 52));

    // The complement is cut to 4344 characters.
    observacoes = { QString(5000, u'X') };
    // Leaves the observation as the only content of the complement, so the length checked below is
    // that of the observation alone.
    referenciadas.clear();
    const QString z = registro(gera(QStringLiteral("F")), QStringLiteral("Z"));
    // Of the 5000 characters 4344 remain. The limit does not include infCpl, whose 17 characters
    // stand in front uncut.
    EXPECT_EQ(z, QStringLiteral("Z| |ENTREGA NA DOCA 2") + QString(4344, u'X') + u'|');
}

// The complement's, the references' and the titles' errors carry their stage's prefix.
TEST_F(TiposNFe, TheExtrasStagesPrefixTheirErrors)
{
    // The kind in each row has to be one that reaches the failing stage: "FE" reads the additional
    // information, "DS" the referenced notes, and "A" the titles.
    const struct {
        const char* falha;
        const char* tipo;
        QString inicio;
    } casos[] = {
        { "informacoes", "FE",
            QStringLiteral(" - Erro ao selecionar as informações adicionais da nota: \rORA-00942") },
        { "referenciadas", "DS",
            QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s) referenciada(s): \rORA-00942") },
        { "titulos", "A",
            QStringLiteral(" - Erro ao selecionar as informações do(s) título(s): \rORA-00942") },
    };
    for (const auto& caso : casos) {
        falha = QString::fromLatin1(caso.falha);
        // Cleared by hand because this test does not go through gera, which expects a success
        // message that a failing run never shows.
        textos.clear();
        try {
            std::vector<int> notas { 4101 };
            TF_NFe nfe(nullptr);
            nfe.gerarNFe(notas, 1, 1, -1, QString::fromLatin1(caso.tipo));
            ADD_FAILURE() << caso.falha << ": no error";
        } catch (const std::exception& erro) {
            EXPECT_TRUE(QString::fromUtf8(erro.what()).startsWith(caso.inicio))
                << caso.falha << ": " << erro.what();
        }
        // The extras are read before the text is kept and the file is written, so a failure in one
        // of them leaves neither behind.
        EXPECT_TRUE(textos.empty()) << caso.falha;
        EXPECT_TRUE(arquivos().isEmpty()) << caso.falha;
    }
}

} // namespace
