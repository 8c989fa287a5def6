// The edit locks of the payable title form as the rules leave them, read as a table of the
// controls' states with no window.

#include "payables/titles/TravasTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using titulos::EntradaTravas;

// Turns the facts about a title into a table of control states and compares it with what each kind
// of title should allow. calculaTravas gives two lists of steps, and resultado joins them in their
// order, antes before depois, and plays them over two small containers that stand for the form. A
// test sets only the facts that matter in an EntradaTravas and looks up controls by name. The last
// two tests check the distribution right and the colours in the same way.
titulos::TabelaTravas resultado(const EntradaTravas& e)
{
    const titulos::Travas t = titulos::calculaTravas(e);
    std::vector<titulos::PassoTrava> passos = t.antes;
    passos.insert(passos.end(), t.depois.begin(), t.depois.end());
    // A header and a page control of a few controls each: edits become read-only, the rest disabled.
    const std::map<QString, std::vector<titulos::MembroContainer>> containers {
        { QStringLiteral("Panel1"),
            { { QStringLiteral("DBEdit1"), true }, { QStringLiteral("b_Fornecedor"), false } } },
        { QStringLiteral("PageControl1"),
            { { QStringLiteral("DBEdit7"), true }, { QStringLiteral("b_modifica"), false },
                { QStringLiteral("SpeedButton2"), false }, { QStringLiteral("edmObservacao"), false } } }
    };
    return titulos::resultadoTravas(passos, containers);
}

TEST(TravasTituloPagar, TheRulesLeaveEachKindOfTitleWithItsControls)
{
    struct Esperado {
        const char* controle;
        bool habilitado;
        // Disabled and read-only are separate states: an edit can be enabled and still read-only,
        // as in the closed invoice. A row that leaves this out expects an editable or plainly
        // disabled control.
        bool somenteLeitura = false;
    };
    struct Caso {
        const char* nome;
        std::function<void(EntradaTravas&)> entrada;
        std::vector<Esperado> esperado;
        std::vector<const char*> ocultos = {};
    };
    // Shared by the first two cases, which then differ only in aprovacaoPagamento: what changes
    // between their results is due to that setting alone.
    const auto aprovado = [](EntradaTravas& e) {
        e.estado = EntradaTravas::Edicao;
        e.ativaOuDesativa = true;
        e.origem = QStringLiteral("M");
        e.situacaoAprovacao = QStringLiteral("A");
    };
    const Caso casos[] = {
        { "approved invoice title under approval: the number only",
            [&](EntradaTravas& e) {
                // With approval in force the dates and the value are locked and the title number
                // stays open. In the next case, with 0, the dates and the value open again, but
                // the supplier, DBEdit2, stays locked.
                aprovado(e);
                e.aprovacaoPagamento = 1;
            },
            { { "DBEdit1", true }, { "DBDateEdit2", false }, { "DBDateEdit3", false }, { "DBEdit7", false },
                { "DBEdit2", false }, { "b_Fornecedor", false }, { "DBEdit20", false } } },
        { "the same title without approval keeps its dates and value",
            [&](EntradaTravas& e) {
                aprovado(e);
                e.aprovacaoPagamento = 0;
            },
            { { "DBEdit1", true }, { "DBDateEdit2", true }, { "DBEdit7", true }, { "DBEdit2", false } } },
        { "forecast with a visa",
            [](EntradaTravas& e) {
                // A visa V on a forecast does not lock as the approval A does on an invoice title:
                // dates and value stay open although approval is in force. TabSheet6 is expected
                // to be hidden.
                e.estado = EntradaTravas::Edicao;
                e.ativaOuDesativa = true;
                e.aprovacaoPagamento = 1;
                e.origem = QStringLiteral("P");
                e.situacaoAprovacao = QStringLiteral("V");
            },
            { { "DBDateEdit2", true }, { "DBDateEdit3", true }, { "DBEdit7", true }, { "DBEdit4", true },
                { "DBEdit15", true } },
            { "TabSheet6" } },
        { "payroll title: only the electronic-payment observation",
            [](EntradaTravas& e) {
                // Even the ordinary observation is locked here; edmObservacaoPagEletronico is the
                // one field checked that can still be written.
                e.estado = EntradaTravas::Edicao;
                e.ativaOuDesativa = true;
                e.origem = QStringLiteral("L");
            },
            { { "DBEdit1", false }, { "DBEdit7", false }, { "DBDateEdit3", false },
                { "edmObservacao", false }, { "edmObservacaoPagEletronico", true, false },
                { "RG_Origem", false } } },
        { "closed invoice: the two Modifica buttons",
            [](EntradaTravas& e) {
                // The edits end up enabled but read-only and the buttons disabled, except
                // b_modifica and SpeedButton2. Both belong to PageControl1, so locking the
                // container must not have the last word on them.
                e.estado = EntradaTravas::Edicao;
                e.ativaOuDesativa = true;
                e.origem = QStringLiteral("D");
                e.notaEntradaFechado = true;
            },
            { { "DBEdit1", true, true }, { "DBEdit7", true, true }, { "b_Fornecedor", false },
                { "b_modifica", true }, { "SpeedButton2", true }, { "b_adiciona", false },
                { "b_exclui", false }, { "b_parcela", false }, { "SpeedButton3", false },
                { "AdrockDBCalcEdit4", false }, { "DBComboBox1", false }, { "edmObservacao", false } } },
        { "the invoice's taxation frees the observations and the modality delete",
            [](EntradaTravas& e) {
                // Taxation opens less than an ordinary edit: the observation can be written and
                // SpeedButton3 works, but b_adiciona stays off.
                e.estado = EntradaTravas::Edicao;
                e.ativaOuDesativa = true;
                e.origem = QStringLiteral("D");
                e.tributacaoEntrada = true;
            },
            { { "edmObservacao", true, false }, { "SpeedButton3", true }, { "b_adiciona", false } } },
        { "read-only title keeps the instalment button",
            [](EntradaTravas& e) { e.origem = QStringLiteral("D"); },
            { { "b_parcela", true }, { "DBEdit1", false }, { "DBEdit4", false },
                { "edmObservacao", true, true } } },
        { "a title with payments keeps its currency",
            [](EntradaTravas& e) {
                // Only the currency is held, in DBEdit4 and its button b_indice; the value in
                // DBEdit7 can still be changed.
                e.estado = EntradaTravas::Edicao;
                e.ativaOuDesativa = true;
                e.origem = QStringLiteral("D");
                e.comPagamentos = true;
            },
            { { "DBEdit4", false }, { "b_indice", false }, { "DBEdit7", true } } },
        { "an advance keeps its supplier and instalments",
            [](EntradaTravas& e) {
                e.estado = EntradaTravas::Edicao;
                e.ativaOuDesativa = true;
                e.origem = QStringLiteral("A");
            },
            { { "DBEdit2", false }, { "b_parcela", false }, { "RG_Origem", false },
                { "RG_Origem:A", false } } },
        { "data replication locks the company",
            [](EntradaTravas& e) {
                // The company edit is both disabled and read-only, and its search button is
                // disabled too, so neither typing nor searching can change the company.
                e.estado = EntradaTravas::Edicao;
                e.ativaOuDesativa = true;
                e.origem = QStringLiteral("D");
                e.replicacaoDados = true;
            },
            { { "DBEdit20", false, true }, { "b_Empresa", false }, { "RG_Origem:O", false },
                { "RG_Origem:L", false } } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new object for every case, so facts set by one case do not reach the next. Facts a
        // case leaves out keep their defaults; the read-only title depends on this and sets
        // nothing but the origin.
        EntradaTravas e;
        caso.entrada(e);
        const titulos::TabelaTravas t = resultado(e);
        for (const Esperado& x : caso.esperado) {
            SCOPED_TRACE(x.controle);
            const auto it = t.find(QString::fromLatin1(x.controle));
            // A control that no step touched has no entry in the table and is judged by the
            // default state.
            const titulos::EstadoControle estado = it == t.end() ? titulos::EstadoControle {} : it->second;
            EXPECT_EQ(estado.habilitado, x.habilitado);
            EXPECT_EQ(estado.somenteLeitura, x.somenteLeitura);
        }
        // Uses at() and not the default state: a control that should be hidden must have been
        // named by some step, or the lookup throws and the test fails.
        for (const char* oculto : caso.ocultos)
            EXPECT_FALSE(t.at(QString::fromLatin1(oculto)).visivel) << oculto;
    }
}

TEST(TravasTituloPagar, TheEmployeesRightDecidesTheDistributionOfAnApprovedTitle)
{
    // The right has three values: 1 allows, 0 forbids, and no right recorded allows as well. Only
    // an explicit 0 takes the distribution away.
    for (const auto& [direito, altera] : std::vector<std::pair<std::optional<int>, bool>> {
             { 1, true }, { 0, false }, { std::nullopt, true } }) {
        EntradaTravas e;
        e.estado = EntradaTravas::Edicao;
        e.aprovacaoPagamento = 1;
        e.origem = QStringLiteral("M");
        e.situacaoAprovacao = QStringLiteral("A");
        // Two fields with nearly the same name: this one is the state asked for, the next one the
        // employee's right, which may overrule it.
        e.alteraDistribuicao = true;
        e.alterarDistribuicao = direito;
        // Of the result, the flag is checked first and then the antes steps alone, played without
        // any container, so the state of b_adiciona comes from a step that names it and not from a
        // locked panel.
        const titulos::Travas t = titulos::calculaTravas(e);
        EXPECT_EQ(t.alteraDistribuicao, altera);
        // Read-only: the distribution buttons follow the right.
        EXPECT_EQ(titulos::resultadoTravas(t.antes)[QStringLiteral("b_adiciona")].habilitado, altera);
    }
}

TEST(TravasTituloPagar, TheHeadEditsTakeTheColourOfTheirState)
{
    EntradaTravas e;
    e.estado = EntradaTravas::Edicao;
    e.ativaOuDesativa = true;
    e.origem = QStringLiteral("M");
    titulos::TabelaTravas t = resultado(e);
    // The supplier is locked on an invoice title and takes the grey of a button face, while the
    // title number stays open with the window colour. The colour therefore has to change together
    // with the lock.
    EXPECT_EQ(t[QStringLiteral("DBEdit2")].cor, ui::clBtnFace);
    EXPECT_EQ(t[QStringLiteral("DBEdit1")].cor, ui::clWindow);
}

} // namespace
