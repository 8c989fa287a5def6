// The freight of the incoming-invoice detail form, driven as a clerk does: the carrier's checks
// and what it copies, the modality that shows or hides the plate, the city names, the carrier a
// CT-e takes from its partner and the question of an apportionment across entry dates.

#include "platform/db/Field.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;

// The key of the row seeded below and the one that noCte opens, so the tests share this CT-e.
constexpr double kCte = 3;

// The handlers registered here capture the fixture and read its carrier list when a statement
// runs, so the form sees whatever the list holds at that moment. The tests go through noCte, which
// opens the seeded row, plays the clerk and discards the edit.
class TransporteNota : public CabecalhoNota {
protected:
    TransporteNota()
    {
        // The row starts as a CT-e (model 57) with carrier 40 already copied into it and the plate
        // in use. The tests measure changes against that state: a refused carrier must leave
        // TRANSPORTES PAMPA, and a hidden plate must have been visible before.
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", kCte }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 900.0 }, { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("CTE") },
            { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 6), QTime()) }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "CGC_FORNECEDOR", QStringLiteral("11222333000181") }, { "UF_EMPRESA", QStringLiteral("RS") },
            { "UF_CLIENTE_FORNECEDOR", QStringLiteral("RS") },
            { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("57") }, { "VALOR_TOTAL", 300.0 },
            { "TOTAL_PRODUTOS", 300.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
            { "EH_FRETE", 1.0 }, { "ORIGEM", QStringLiteral("M") },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", kCompra },
            { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") }, { "SEQUENCIAL_TRANSPORTADORA", 40.0 },
            { "RAZAO_SOCIAL", QStringLiteral("TRANSPORTES PAMPA") },
            { "PLACA_VEICULO", QStringLiteral("IAB1234") }, { "UF_PLACA", QStringLiteral("RS") },
            { "UTILIZA_PLACA", 1.0 }, { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") },
            { "RATEIO_MANUAL", 0.0 } });
        // Carriers: key, name, plate, plate state, entity.
        db.server.addHandler(
            QStringLiteral("FROM NORVA_VEN\\.TRANSPORTADORA T\\s+WHERE T\\.SEQUENCIAL_TRANSPORTADORA"),
            [this](Call& call) {
                // The bound key decides the answer, so one handler serves the known, inactive and
                // unknown carriers.
                const double chave = call.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toDouble();
                std::vector<Row> linhas;
                // Columns 1 to 4 of the list go out in the order of the columns declared below;
                // both orders must change together. Key 41 yields RODOSUL CARGAS, while 99 matches
                // nothing and yields a result without rows, which the form reports as not found.
                for (const Row& t : transportadoras)
                    if (t[0].toDouble() == chave)
                        linhas.push_back({ t[1], t[2], t[3], t[4] });
                return Answer::result(
                    { { "RAZAO_SOCIAL", FieldType::String, 60 }, { "PLACA_VEICULO", FieldType::String, 8 },
                        { "UF_PLACA", FieldType::String, 2 }, { "ID_ENTIDADE", FieldType::Float } },
                    linhas);
            });
        db.server.addHandler(
            QStringLiteral("NORVA_VEN\\.ENTIDADE E\\s+WHERE E\\.ID_ENTIDADE = T\\.ID_ENTIDADE"),
            [this](Call& call) {
                // The reverse lookup, from an entity to its carrier: entity 501 gives carrier 44.
                // This is how a partner leads to a carrier.
                const double entidade = call.value(QStringLiteral("ID_ENTIDADE")).toDouble();
                std::vector<Row> linhas;
                // Carrier 43 has a null entity, which converts to 0, so no real entity number
                // reaches it.
                for (const Row& t : transportadoras)
                    if (t[4].toDouble() == entidade)
                        linhas.push_back({ t[0] });
                return Answer::result({ { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float } }, linhas);
            });
        db.server.addHandler(QStringLiteral("FROM NORVA_MAT\\.modalidade_transporte M"), [](Call& call) {
            const QString codigo = call.value(QStringLiteral("codigo_modalidade_transporte")).toString();
            // Two codes are known and differ in the last column: 1 uses a plate, 3 does not. Any
            // other code, such as 8, leaves the list empty and counts as an unknown modality.
            std::vector<Row> linhas;
            if (codigo == QLatin1String("1"))
                linhas.push_back({ QStringLiteral("RODOVIÁRIO"), 11.0, 1.0 });
            else if (codigo == QLatin1String("3"))
                linhas.push_back({ QStringLiteral("DUTOVIÁRIO"), 13.0, 0.0 });
            return Answer::result(
                { { "DESCRICAO", FieldType::String, 60 }, { "ID_MODALIDADE_TRANSPORTE", FieldType::Float },
                    { "UTILIZA_PLACA", FieldType::Float } },
                linhas);
        });
        db.server.addHandler(
            QStringLiteral("FROM NORVA_FIN\\.CIDADE C\\s+WHERE C\\.ID_CIDADE"), [](Call& call) {
                // One city has a name. Another code gets an empty result, not an error, which is
                // what the unknown-city test relies on.
                const double cidade = call.value(QStringLiteral("ID_CIDADE")).toDouble();
                return Answer::result({ { "DESCRICAO", FieldType::String, 60 } },
                    cidade == 4314902 ? std::vector<Row> { { QStringLiteral("PORTO ALEGRE") } }
                                      : std::vector<Row> {});
            });
    }

    // The transport page of the CT-e, where the clerk types.
    void noCte(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        // A failed ASSERT in this lambda leaves the lambda alone: the play, the Cancel and the
        // Close are then skipped, and control goes back to altera.
        altera(kCte, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Transporte.tbsTransporte.TabVisible());
            ui::person::choose(d.PageControl2, d.Transporte.tbsTransporte);
            play(d);
            // Cancelling before the close keeps the typed values out of the stored row. The
            // partner test needs this: it opens the CT-e three times and expects carrier 40 at the
            // start of each, even after a Yes has put 44 there.
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }

    // Each carrier stands for a case: 41 is a plain replacement, 42 becomes inactive in the
    // carrier test, 43 has no entity, and 44 belongs to entity 501, the same number as the
    // supplier of the seeded CT-e. Changing that number on one side breaks the partner test.
    std::vector<Row> transportadoras { { 40.0, QStringLiteral("TRANSPORTES PAMPA"), QStringLiteral("IAB1234"),
                                           QStringLiteral("RS"), 7040.0 },
        { 41.0, QStringLiteral("RODOSUL CARGAS"), QStringLiteral("MJK9A21"), QStringLiteral("SC"), 7041.0 },
        { 42.0, QStringLiteral("EXPRESSO INATIVO"), QStringLiteral("QWE4R56"), QStringLiteral("PR"), 7042.0 },
        { 43.0, QStringLiteral("FRETE AVULSO"), QStringLiteral("ZZZ0000"), QStringLiteral("SP"), QVariant() },
        { 44.0, QStringLiteral("TRANSPORTADORA DO PARCEIRO"), QStringLiteral("PAR0001"), QStringLiteral("RS"),
            501.0 } };
};

// What the carrier exit does with each key typed.
TEST_F(TransporteNota, TheCarrierIsCheckedBeforeItsPlateAndNameAreCopied)
{
    // Inactivity is recorded against the entity, not the carrier: 7042 is the entity of carrier
    // 42.
    db.entidadesInativas.insert(7042.0);
    // Each case gives the typed key, the message expected on leaving the field, and the three
    // values the row must hold afterwards.
    const struct {
        const char* digitado;
        // Null means that the exit must raise no message; otherwise the text has to match whole,
        // including its trailing space.
        const char* mensagem;
        const char* nome;
        const char* placa;
        const char* uf;
    } casos[] = {
        { "41", nullptr, "RODOSUL CARGAS", "MJK9A21", "SC" },
        // A carrier without an entity has nothing to check.
        { "43", nullptr, "FRETE AVULSO", "ZZZ0000", "SP" },
        { "99", "Tranportadora não encontrada ou não cadastrada!", "TRANSPORTES PAMPA", "IAB1234", "RS" },
        // The typed plate stays: the refusal comes before anything is copied.
        { "42",
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            "TRANSPORTES PAMPA", "IAB1234", "RS" },
        { "0", nullptr, "", "IAB1234", "RS" },
        { "", nullptr, "", "IAB1234", "RS" },
    };
    noCte([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaTransporte& t = d.Transporte;
        // The cases run in one open form, so whatever a case leaves behind is still there when the
        // next one starts.
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            // Puts carrier 40's data back before each case. Without it, case 99 would find MJK9A21
            // left by case 41 and could not show that a refusal keeps the old plate.
            poe("SEQUENCIAL_TRANSPORTADORA", 40.0);
            poe("RAZAO_SOCIAL", QStringLiteral("TRANSPORTES PAMPA"));
            poe("PLACA_VEICULO", QStringLiteral("IAB1234"));
            poe("UF_PLACA", QStringLiteral("RS"));
            ui::person::fill(t.DBEdit13, QString::fromLatin1(c.digitado));
            // The answer has to be queued before the focus moves, because the message appears
            // during the exit. An unknown carrier is a warning and an inactive one an error. The
            // string_view makes the comparison one of text, not of pointers.
            if (c.mensagem)
                host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk,
                    c.digitado == std::string_view("99") ? ui::mtWarning : ui::mtError);
            // Typing alone checks nothing; leaving the edit runs the lookup, the refusal and the
            // copy.
            ui::person::focus(t.DBEdit12);
            // An empty queue shows that the expected message really came up.
            EXPECT_TRUE(host.pending().isEmpty());
            // A refusal sends the focus back to the carrier edit, so the clerk cannot move on with
            // a bad key.
            if (c.mensagem) {
                EXPECT_TRUE(t.DBEdit13.Focused());
            }
            EXPECT_EQ(campo("RAZAO_SOCIAL").toString(), QString::fromUtf8(c.nome));
            EXPECT_EQ(campo("PLACA_VEICULO").toString(), QString::fromLatin1(c.placa));
            EXPECT_EQ(campo("UF_PLACA").toString(), QString::fromLatin1(c.uf));
        }
    });
}

// The steps build on one another in a single form: code 3 hides the plate, the emptied field keeps
// it hidden, code 1 brings it back, and code 8 comes last because its refusal holds the focus.
TEST_F(TransporteNota, AModalityWithoutPlateHidesItAndEmptyingItShowsNothingAgain)
{
    noCte([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaTransporte& t = d.Transporte;
        ui::person::fill(t.DBEdit17, QStringLiteral("3"));
        ui::person::focus(t.DBEdit12);
        // Both the description and the internal key come from the lookup: code 3 is stored with
        // key 13, not with the number typed.
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE_TRANSP").toString(), QStringLiteral("DUTOVIÁRIO"));
        EXPECT_EQ(campo("ID_MODALIDADE_TRANSPORTE").toDouble(), 13.0);
        // The casts give the list a single element type, since a label and an edit have different
        // pointer types.
        for (ui::Control* c : { static_cast<ui::Control*>(&t.lblPlaca),
                 static_cast<ui::Control*>(&t.DBEdit14), static_cast<ui::Control*>(&t.DBEdit15) })
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();

        ui::person::fill(t.DBEdit17, QString());
        ui::person::focus(t.DBEdit12);
        EXPECT_TRUE(campo("ID_MODALIDADE_TRANSPORTE").isNull());
        // Emptying the code sets the plate flag to 0 and not to null, which is why the plate stays
        // hidden.
        EXPECT_EQ(campo("UTILIZA_PLACA").toDouble(), 0.0);
        EXPECT_FALSE(t.DBEdit14.Visible());

        // Code 1 answers with a plate flag of 1. The plate is hidden at this point, so seeing it
        // proves that the exit shows it again.
        ui::person::fill(t.DBEdit17, QStringLiteral("1"));
        ui::person::focus(t.DBEdit12);
        EXPECT_TRUE(t.DBEdit14.Visible());
        EXPECT_TRUE(t.lblPlaca.Visible());

        ui::person::fill(t.DBEdit17, QStringLiteral("8"));
        host.expectMessage(
            QStringLiteral("Modalidade de Transporte não encontrada!"), ui::mrOk, ui::mtWarning);
        ui::person::focus(t.DBEdit12);
        EXPECT_TRUE(t.DBEdit17.Focused());
    });
}

TEST_F(TransporteNota, AnUnknownCityIsAcceptedWithoutAName)
{
    noCte([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaTransporte& t = d.Transporte;
        // The origin is the city the handler knows and the destination is one it does not, so a
        // single pass covers both outcomes.
        ui::person::fill(t.DBEdit19, QStringLiteral("4314902"));
        ui::person::fill(t.DBEdit22, QStringLiteral("1"));
        ui::person::focus(t.DBEdit12);
        EXPECT_EQ(campo("CID_ORIG_DESC").toString(), QStringLiteral("PORTO ALEGRE"));
        EXPECT_TRUE(campo("CID_DEST_DESC").isNull());
        // The destination code is kept although no name was found: the exit neither clears the
        // field nor raises a message.
        EXPECT_EQ(campo("DESTINO_FRETE").toDouble(), 1.0);
    });
}

// An existing CT-e whose partner changes to one with another carrier asks before replacing it.
TEST_F(TransporteNota, APartnerChangeOfAnExistingCteAsksBeforeReplacingTheCarrier)
{
    // Both answers are played on a freshly opened row, so the Yes run does not depend on what the
    // No run left.
    for (const int resposta : { ui::mrNo, ui::mrYes }) {
        SCOPED_TRACE(resposta);
        noCte([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The old supplier 700 differs from the 501 in the row, and that difference is what
            // counts as a partner change.
            d.exibicao.v_codigo_fornecedor_old = 700;
            host.expectMessage(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"),
                resposta, ui::mtConfirmation);
            // The method is called directly, without a field exit, so the old partner codes set
            // beforehand are its only sign of a change.
            d.Transportadora.PreencheTransportadoraCTe();
            EXPECT_TRUE(host.pending().isEmpty());
            // On Yes, supplier 501 leads to the carrier of entity 501, which is 44; on No the row
            // keeps 40.
            EXPECT_EQ(campo("SEQUENCIAL_TRANSPORTADORA").toDouble(), resposta == ui::mrYes ? 44.0 : 40.0);
            EXPECT_EQ(campo("RAZAO_SOCIAL").toString(),
                resposta == ui::mrYes ? QStringLiteral("TRANSPORTADORA DO PARCEIRO")
                                      : QStringLiteral("TRANSPORTES PAMPA"));
        });
    }
    // An unchanged partner changes nothing, and a CT-e without carrier takes it without a question.
    noCte([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Old and current supplier are both 501, so nothing is asked and the carrier stays 40.
        d.exibicao.v_codigo_fornecedor_old = 501;
        d.exibicao.v_codigo_cliente_old = 0;
        d.Transportadora.PreencheTransportadoraCTe();
        EXPECT_EQ(campo("SEQUENCIAL_TRANSPORTADORA").toDouble(), 40.0);
        // With the carrier blank there is nothing to replace, so the same change from 700 to 501
        // fills in 44 with no message queued.
        poe("SEQUENCIAL_TRANSPORTADORA", QVariant());
        d.exibicao.v_codigo_fornecedor_old = 700;
        d.Transportadora.PreencheTransportadoraCTe();
        EXPECT_EQ(campo("SEQUENCIAL_TRANSPORTADORA").toDouble(), 44.0);
        // The plate is copied along with the key, as it is when a clerk types the carrier.
        EXPECT_EQ(campo("PLACA_VEICULO").toString(), QStringLiteral("PAR0001"));
    });
}

// A CT-e turned into an NF-e loses its transport page and its freight type and modality; an
// unknown model is refused.
TEST_F(TransporteNota, AModelChangeFromCteToNfeHidesTheTransportPageAndClearsTheFreight)
{
    noCte([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The seeded row has neither value. They are set here so that finding them null later
        // proves the change cleared them.
        poe("TIPO_FRETE", QStringLiteral("F"));
        poe("CODIGO_MODALIDADE_TRANSPORTE", QStringLiteral("1"));
        // Marks the model the row had before, so that typing 55 is seen as a change away from a
        // CT-e.
        d.exibicao.v_codigo_modelo_documento_old = QStringLiteral("57");
        ui::person::fill(d.DBEdtModeloDocumento, QStringLiteral("99"));
        host.expectMessage(
            QStringLiteral("Modelo do Documento inválido ou não cadastrado!"), ui::mrOk, ui::mtWarning);
        ui::person::focus(d.DBEdit3);
        // The refused model must change nothing else: the focus returns and the transport page
        // stays visible.
        EXPECT_TRUE(d.DBEdtModeloDocumento.Focused());
        EXPECT_TRUE(d.Transporte.tbsTransporte.TabVisible());

        ui::person::fill(d.DBEdtModeloDocumento, QStringLiteral("55"));
        ui::person::focus(d.DBEdit3);
        EXPECT_FALSE(d.Transporte.tbsTransporte.TabVisible());
        EXPECT_TRUE(campo("TIPO_FRETE").isNull());
        EXPECT_TRUE(campo("CODIGO_MODALIDADE_TRANSPORTE").isNull());
        EXPECT_EQ(campo("ID_MODELO_DOCUMENTO_EFD").toDouble(), 55.0);
        // The remembered model moves on to 55, so the next change is compared with the accepted
        // model and not with 57.
        EXPECT_EQ(d.exibicao.v_codigo_modelo_documento_old, QStringLiteral("55"));
    });
}

// The question names both entry dates it compared; No keeps the row in edit.
TEST_F(TransporteNota, AnApportionmentAcrossEntryDatesIsConfirmed)
{
    db.server.addResult(QStringLiteral("SQ_FRETE_NOTA_ENTRADA\\.NEXTVAL"),
        { { "SEQUENCIAL", FieldType::Float } }, { { 77.0 } });
    db.server.addHandler(
        QStringLiteral("SELECT /\\*PRG #1753\\*/ N\\.NOTA_ENTRADA, N\\.DATA_ENTRADA"), [](Call& call) {
            // The answer follows the key: note 1 becomes number 1501 with the CT-e's own entry
            // date, 8 May, and note 2 becomes 1502 with 2 May. The first therefore posts without a
            // question and the second raises one.
            const double seq = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble();
            return Answer::result(
                { { "NOTA_ENTRADA", FieldType::Float }, { "DATA_ENTRADA", FieldType::DateTime } },
                { { 1500 + seq, QDateTime(QDate(2024, 5, seq == 1 ? 8 : 2), QTime()) } });
        });
    noCte([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& rateio = d.Frete.Q_Frete_Nota;
        d.reabreComChave(rateio);
        rateio.Append();
        rateio.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(1);
        rateio.Post();
        // Browse state means the post went through; no message was queued, so a question here
        // would not have been expected.
        EXPECT_EQ(rateio.State(), db::DataSetState::Browse);

        rateio.Append();
        rateio.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(2);
        // Queued before the Post because the question comes up from inside it. The text carries
        // number 1502 and the dates 02/05 and 08/05, as the handler and the seeded row give them.
        host.expectMessage(
            QStringLiteral("A nota entrada 1502 a qual irá fazer o rateio possui data entrada "
                           "02/05/2024 diferente da nota do frete 08/05/2024, deseja prosseguir ?"),
            ui::mrNo, ui::mtConfirmation);
        // A No leaves Post as an Abort, and the row stays in insert state for the clerk to
        // correct.
        EXPECT_THROW(rateio.Post(), ui::Abort);
        EXPECT_EQ(rateio.State(), db::DataSetState::Insert);
        // Cancel drops the refused row and CancelUpdates the accepted one that is still pending,
        // so neither is left when noCte closes the form.
        rateio.Cancel();
        rateio.CancelUpdates();
    });
}

} // namespace
