// The dataset rules of a new payable title: its defaults by hand and from an invoice, the checks of
// a post with their texts and dialog kinds, the issue date a hand-entered title may take, and the
// rebate the occurrences give.

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "payables/titles/NotaEntradaTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/tests/NotaEntradaTeste.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

using NotaTeste = titulos_teste::NotaEntradaTeste;

// Drives the rules of Q_TituloPagar through the dataset itself: a test makes the form without
// showing it, inserts or edits a row, posts it and reads the fields back. SQL is answered by a
// scripted server from the data in mundo, and dialogs go to a scripted host that must be told
// beforehand which message to expect. SetUp attaches the database and fills mundo before
// installing it on the server; tests then change mundo to vary a single answer. The clock stands
// at 10 May 2024, 9:00, and every date expected in the tests is reckoned from that day.
class RegrasTituloPagar : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    titulos_teste::ServidorTituloPagar mundo;
    // setClock returns the clock it replaces, which is kept here so that TearDown can put it back.
    // Being a member initialiser, it runs before SetUp and before any form is made.
    ui::Clock relogio = ui::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });

    void SetUp() override
    {
        // Turns what the host reports as a failure into a failed test; without it a dialog problem
        // would not show up in the results.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        mundo.campos = { { "NORVA_FIS.EMPRESA.RAZAO_SOCIAL", QStringLiteral("Frigorífico Filial Sul") },
            { "NORVA_FIS.EMPRESA.CODIGO_INDICE", 1.0 },
            { "NORVA_FIN.INDICE.DESCRICAO", QStringLiteral("Real") },
            { "NORVA_FIN.PARAMETROS.CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 7.0 } };
        // Company 9, used by the refusal cases for both the company and the billing location, is
        // left out of this list on purpose of those cases.
        mundo.empresasPermitidas = { 3, 7 };
        // TIT stands first here while the default expected for a new title is DUP, so a rule that
        // took the first stored species would be caught. NP is in neither entry, which makes it
        // the species refused on post.
        mundo.especies = { { 21, QStringLiteral("TIT"), QStringLiteral("Título") },
            { 12, QStringLiteral("DUP"), QStringLiteral("Duplicata") } };
        mundo.instala(server);
    }
    // The clock outlives the fixture, so leaving the fixed one in place would carry 10 May 2024
    // into the tests that run afterwards.
    void TearDown() override { ui::setClock(relogio); }

    static QVariant valor(const db::Dataset& d, const char* nome)
    {
        return d.FieldByName(QString::fromLatin1(nome))->Value();
    }

    // A new title, by hand, made valid for a post.
    void novo(TF_Titulo_Pagar& lista)
    {
        // The order matters: Insert fills in the defaults, and the fields set after it complete
        // the row. The row is left unposted in Insert state, so a test can still spoil or change a
        // field before it calls Post.
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(1);
        q.Open();
        q.Insert();
        q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(501);
        q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->SetAsString(QStringLiteral("TRANSPORTES"));
        q.FieldByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(QStringLiteral("T-1"));
        // 31 days after the fixed today. The case with a limit of 20 days relies on this distance.
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))
            ->SetAsDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
        q.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(100);
    }
};

TEST_F(RegrasTituloPagar, ANewTitleByHandTakesTheSessionsDefaultsAndTheUsersDuplicateSpecies)
{
    TF_Titulo_Pagar lista(nullptr);
    novo(lista);
    const db::Query& q = lista.Q_TituloPagar;
    EXPECT_EQ(valor(q, "SEQUENCIAL_TITULO_PAGAR").toDouble(), 9001);
    EXPECT_EQ(valor(q, "CODIGO_EMPRESA").toDouble(), 3);
    EXPECT_EQ(valor(q, "RAZAO_SOCIAL_EMPRESA").toString(), QStringLiteral("Frigorífico Filial Sul"));
    // Comes from the parameter CODIGO_EMPRESA_LOCAL_TIT_PAGAR set in SetUp, not from the title's
    // own company, which is 3.
    EXPECT_EQ(valor(q, "CODIGO_EMPRESA_LOCAL").toDouble(), 7);
    EXPECT_EQ(valor(q, "CODIGO_USUARIO").toDouble(), 77);
    EXPECT_EQ(valor(q, "ORIGEM").toString(), QStringLiteral("D"));
    EXPECT_EQ(valor(q, "USUARIO_CRIACAO").toString(), QStringLiteral("ESTOQUE01"));
    EXPECT_EQ(valor(q, "MODALIDADE_PAGAMENTO").toString(), QStringLiteral("00"));
    EXPECT_EQ(valor(q, "DESC_TIPO_DESCONTO").toString(), QStringLiteral("%"));
    for (const char* nome : { "VALOR_PAGO", "MULTA", "DESCONTO", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO" })
        EXPECT_EQ(valor(q, nome), QVariant(0.0)) << nome;
    // "DUP" comes before "TIT", whatever order the user's species are stored in.
    EXPECT_EQ(valor(q, "CODIGO_ESPECIE").toString(), QStringLiteral("DUP"));
    EXPECT_EQ(valor(q, "SEQUENCIAL_ESPECIE_TITULO").toDouble(), 12);
    EXPECT_EQ(valor(q, "CODIGO_INDICE").toDouble(), 1);
    EXPECT_EQ(valor(q, "DESCRICAO_INDICE").toString(), QStringLiteral("Real"));
    // The clock says 9:00 but the issue date is midnight: only the day is taken.
    EXPECT_EQ(valor(q, "DATA_EMISSAO").toDateTime(), QDateTime(QDate(2024, 5, 10), QTime()));
}

TEST_F(RegrasTituloPagar, ANewTitleOfAnOpenInvoiceTakesItsValuesAndTheCategorysSpecies)
{
    // The species tied to the invoice's category. FRT with key 30 is not among the user's species
    // in mundo, so finding it in the title shows that the category wins over the DUP default.
    server.addResult(
        QStringLiteral("FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA C, NORVA_FIN\\.ESPECIE_TITULO E"),
        { { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float }, { "CODIGO_ESPECIE", FieldType::String, 10 },
            { "DESCRICAO", FieldType::String, 60 } },
        { { 30.0, QStringLiteral("FRT"), QStringLiteral("Frete") } });
    NotaTeste nota;
    nota.valores = { { "SEQUENCIAL_NOTA_ENTRADA", 10233.0 }, { "CODIGO_EMPRESA", 3.0 },
        { "CODIGO_CLIENTE", 501.0 }, { "VALOR_TOTAL", 3480.0 }, { "NOTA_ENTRADA", 9120.0 },
        { "SEQUENCIAL_CATEGORIA_ENTRADA", 12.0 } };
    // Nothing uses this variable again. The title finds the open invoice through the registration,
    // so it has to be in place before Insert, and it stays until the form, declared later, is
    // gone.
    const titulos::RegistroNotaEntrada registro(nota);
    TF_Titulo_Pagar lista(nullptr);
    db::Query& q = lista.Q_TituloPagar;
    // novo is not used here: it would write its own supplier and title number over the values the
    // invoice is expected to give.
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(1);
    q.Open();
    q.Insert();
    EXPECT_EQ(valor(q, "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 10233);
    // An invoice of a customer names the customer as the title's supplier.
    EXPECT_EQ(valor(q, "CODIGO_FORNECEDOR").toDouble(), 501);
    EXPECT_EQ(valor(q, "ORIGEM").toString(), QStringLiteral("M"));
    // The invoice number is held as the double 9120.0 and must arrive as plain digits, with no
    // decimals.
    EXPECT_EQ(valor(q, "NUMERO_TITULO").toString(), QStringLiteral("9120"));
    EXPECT_EQ(valor(q, "NUMERO_TITULO_BANCO").toString(), QStringLiteral("9120"));
    EXPECT_EQ(valor(q, "CODIGO_ESPECIE").toString(), QStringLiteral("FRT"));
    EXPECT_EQ(valor(q, "SEQUENCIAL_ESPECIE_TITULO").toDouble(), 30);
    // The invoice's values hold only the code 501, so the name has to be looked up by that code.
    EXPECT_EQ(valor(q, "RAZAO_SOCIAL_FORNECEDOR").toString(), QStringLiteral("TRANSPORTES RIO CLARO LTDA"));
}

// Every case starts from a title that novo has made valid and spoils one condition, in the row or
// in the server's data, so the message can be traced to a single check. The text, the dialog kind
// and the row's state afterwards are all part of what is tested.
TEST_F(RegrasTituloPagar, EachPostCheckRefusesWithItsTextAndKindAndLeavesTheRowAsItWas)
{
    struct Caso {
        const char* nome;
        std::function<void(db::Query&, titulos_teste::ServidorTituloPagar&)> prepara;
        const char* texto;
        ui::MsgDlgType tipo;
    };
    const auto campo
        = [](db::Query& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    const Caso casos[] = {
        { "no supplier name", [&](db::Query& q, auto&) { campo(q, "RAZAO_SOCIAL_FORNECEDOR")->Clear(); },
            "Fornecedor inexistente ou inativo!", ui::mtError },
        { "enrolment of another company",
            [&](db::Query& q, auto&) {
                // With origin C the document is taken as an enrolment number, here one that does
                // not belong to company 3.
                campo(q, "ORIGEM")->SetAsString(QStringLiteral("C"));
                campo(q, "DOCUMENTO")->SetAsString(QStringLiteral("55"));
            },
            "A matrícula informada não pertence a mesma empresa do título!", ui::mtError },
        { "due date too far ahead",
            [&](db::Query&, auto& m) {
                // From 10 May to 10 June there are 31 days, more than the 20 set here, and the
                // text quotes the limit. The other cases leave the parameter out, and the same due
                // date then raises no objection.
                m.campos.insert(QStringLiteral("NORVA_FIN.PARAMETROS.DIAS_VENCIMENTO_FUTURO_PAGAR"), 20.0);
            },
            "Data vencimento maior que 20 dias!", ui::mtInformation },
        { "inactive supplier",
            [&](db::Query&, auto& m) { m.fornecedores[501].situacao = QStringLiteral("I"); },
            "ATENÇÃO: Este fornecedor está inativo !", ui::mtError },
        { "inactive entity",
            [&](db::Query&, auto& m) {
                // The supplier itself stays active and only its linked entity is inactive, which
                // has a message of its own. The id makes the link.
                m.fornecedores[501].idEntidade = 66.0;
                m.fornecedores[501].entidadeAtiva = false;
            },
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            ui::mtError },
        { "contract missing",
            [&](db::Query& q, auto&) { campo(q, "ORIGEM")->SetAsString(QStringLiteral("T")); },
            "É necessário informar o contrato !", ui::mtWarning },
        { "contract of another supplier",
            [&](db::Query& q, auto&) {
                // Same origin as the case before, but with a contract filled in, so the check gets
                // past the missing contract and on to whose contract it is.
                campo(q, "ORIGEM")->SetAsString(QStringLiteral("T"));
                campo(q, "ID_CONTRATO")->SetAsFloat(610);
            },
            "Este contrato não pertence a este fornecedor !", ui::mtWarning },
        { "company not permitted", [&](db::Query& q, auto&) { campo(q, "CODIGO_EMPRESA")->SetAsFloat(9); },
            "Empresa não permitida para este usuário! ", ui::mtError },
        { "billing location not permitted",
            [&](db::Query& q, auto&) { campo(q, "CODIGO_EMPRESA_LOCAL")->SetAsFloat(9); },
            "Local de Cobrança não permitido para este usuário! ", ui::mtError },
        { "discount without date", [&](db::Query& q, auto&) { campo(q, "DESCONTO")->SetAsFloat(5); },
            "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
            "favor, "
            "verifique!",
            ui::mtError },
        { "species not permitted",
            [&](db::Query& q, auto&) { campo(q, "CODIGO_ESPECIE")->SetAsString(QStringLiteral("NP")); },
            "Espécie de título não permitida para o usuário! Por favor, verifique!", ui::mtError },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Some cases change mundo, so it is copied before and assigned back at the end of the
        // round; otherwise an inactive supplier would spoil the cases that follow.
        titulos_teste::ServidorTituloPagar antes = mundo;
        TF_Titulo_Pagar lista(nullptr);
        novo(lista);
        db::Query& q = lista.Q_TituloPagar;
        c.prepara(q, mundo);
        // Has to be announced before Post, which opens the dialog. The texts hold accented letters
        // in UTF-8, so fromLatin1 would garble them.
        host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk, c.tipo);
        EXPECT_THROW(q.Post(), ui::Abort);
        // A refusal must leave the user in the same unposted row, free to correct it, and the
        // expected dialog must really have been shown: nothing may remain pending.
        EXPECT_EQ(q.State(), db::DataSetState::Insert);
        EXPECT_TRUE(host.pending().isEmpty());
        mundo = antes;
    }
}

TEST_F(RegrasTituloPagar, AHandEnteredTitleIsIssuedWithinTheAllowedDaysUpToToday)
{
    mundo.campos.insert(QStringLiteral("NORVA_FIS.PARAMETRO_CONTABIL.VALOR_N"), 10.0);
    // Ten days back from 10 May is 30 April, and both ends are allowed. The day before the first
    // and the day after the last are refused.
    const std::pair<QDate, bool> casos[] = { { QDate(2024, 4, 30), true }, { QDate(2024, 5, 10), true },
        { QDate(2024, 4, 29), false }, { QDate(2024, 5, 11), false } };
    for (const auto& [data, aceita] : casos) {
        SCOPED_TRACE(data.toString().toStdString());
        TF_Titulo_Pagar lista(nullptr);
        novo(lista);
        db::Query& q = lista.Q_TituloPagar;
        q.FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(data.startOfDay());
        if (aceita) {
            q.Post();
            // Once the title is posted its issue date can no longer be edited on the detail form.
            EXPECT_FALSE(lista.detalhe().DBDateEdit1.Enabled());
            // Drops the accepted row again, so the form goes away with no change pending.
            q.CancelUpdates();
            continue;
        }
        host.expectMessage(
            QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre 30/04/2024 e "
                           "10/05/2024"),
            ui::mrOk, ui::mtWarning);
        EXPECT_THROW(q.Post(), ui::Abort);
        // expectMessage is given no caption, so the caption is read from the last dialog shown.
        EXPECT_EQ(host.shown().back().caption, QStringLiteral("Atenção"));
    }
}

TEST_F(RegrasTituloPagar, ThePostTakesTheRebateOfTheOccurrencesAndTheSpeciesKeyOfItsCode)
{
    // The second round matters most: with no occurrences the typed rebate of 12 must become 0, not
    // stay because there was nothing to replace it.
    for (const double ocorrencias : { 30.0, 0.0 }) {
        mundo.abatimentoOcorrencias = ocorrencias;
        TF_Titulo_Pagar lista(nullptr);
        novo(lista);
        db::Query& q = lista.Q_TituloPagar;
        q.FieldByName(QStringLiteral("ABATIMENTO"))->SetAsFloat(12);
        // Only the code is changed; the key still belongs to the default DUP, 12. Post has to look
        // up 21 for TIT.
        q.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->SetAsString(QStringLiteral("TIT"));
        // A new title starts with "%". The sign is what the user sees, and Post turns "$" into the
        // stored type V.
        q.FieldByName(QStringLiteral("DESC_TIPO_DESCONTO"))->SetAsString(QStringLiteral("$"));
        q.Post();
        EXPECT_EQ(valor(q, "ABATIMENTO").toDouble(), ocorrencias);
        EXPECT_EQ(valor(q, "SEQUENCIAL_ESPECIE_TITULO").toDouble(), 21);
        EXPECT_EQ(valor(q, "TIPO_DESCONTO").toString(), QStringLiteral("V"));
        // The row holds just TRANSPORTES as the supplier's name, so the favoured party is looked
        // up and not copied from the row.
        EXPECT_EQ(valor(q, "FAVORECIDO").toString(), QStringLiteral("TRANSPORTES RIO CLARO"));
    }
}

TEST_F(RegrasTituloPagar, TheFavouredPartyOfAnApprovedTitleStaysWhileItIsApproved)
{
    mundo.configuracao.insert(QStringLiteral("APROVACAO_PAGAMENTO"), 1.0);
    // Answers the approval query with an approved title whose species needs approval. Together
    // with APROVACAO_PAGAMENTO set to 1 this puts the lock on the favoured party in force.
    server.addResult(
        QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.SITUACAO_APROVACAO, E\\.NECESSITA_APROVACAO"),
        { { "SITUACAO_APROVACAO", FieldType::String, 1 }, { "NECESSITA_APROVACAO", FieldType::Float } },
        { { QStringLiteral("A"), 1.0 } });
    // No CODIGO_FAVORECIDO is given, so the stored title has no favoured party. Writing 0 over
    // that is no change and posts; writing 502 is one and is refused.
    mundo.titulo
        = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 },
              { "CODIGO_FORNECEDOR", 501.0 }, { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES") },
              { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") } };
    for (const double favorecido : { 0.0, 502.0 }) {
        SCOPED_TRACE(favorecido);
        TF_Titulo_Pagar lista(nullptr);
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
        q.Edit();
        q.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->SetAsFloat(favorecido);
        if (favorecido == 0) {
            q.Post(); // from none to none
            continue;
        }
        host.expectMessage(
            QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                           "necessário desfaça o processo de aprovação!"),
            ui::mrOk, ui::mtError);
        EXPECT_THROW(q.Post(), ui::Abort);
        // The refused row stays in Edit, with the user's change still open.
        EXPECT_EQ(q.State(), db::DataSetState::Edit);
    }
}

} // namespace
