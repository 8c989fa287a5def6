/*
 * Works out which controls of the payable-title form are open for change, as ordered steps in
 * which a later step on the same control and property overrides an earlier one. calculaTravas
 * calls the rule functions in a fixed order, and each appends its steps through a Plano to one of
 * the two lists in Travas. resultadoTravas folds a list into a table of control states, and
 * calculaTravas itself uses it once, because the moeda rule depends on the state reached so far.
 * The order of the calls is therefore part of the rules: moving one changes which rule wins.
 */
#include "payables/titles/TravasTituloPagar.h"

#include <initializer_list>

namespace titulos {

namespace {

using P = PassoTrava;

PassoTrava passo(const QString& controle, P::Propriedade propriedade, bool valor = false, ui::TColor cor = 0,
    const QString& item = {})
{
    return PassoTrava { controle, propriedade, valor, cor, item };
}

// Appends to a vector it does not own, so the vector must outlive it. Several names in one call
// become one step each, in the order given. Names are not checked here: a misspelt one simply
// becomes a step for a control of that name.
class Plano {
public:
    explicit Plano(std::vector<PassoTrava>& passos)
        : m_passos(passos)
    {
    }
    void habilita(std::initializer_list<const char*> nomes, bool valor)
    {
        for (const char* n : nomes)
            m_passos.push_back(passo(QString::fromLatin1(n), P::Habilitado, valor));
    }
    void somenteLeitura(std::initializer_list<const char*> nomes, bool valor)
    {
        for (const char* n : nomes)
            m_passos.push_back(passo(QString::fromLatin1(n), P::SomenteLeitura, valor));
    }
    void visivel(std::initializer_list<const char*> nomes, bool valor)
    {
        for (const char* n : nomes)
            m_passos.push_back(passo(QString::fromLatin1(n), P::Visivel, valor));
    }
    void cor(std::initializer_list<const char*> nomes, ui::TColor c)
    {
        for (const char* n : nomes)
            m_passos.push_back(passo(QString::fromLatin1(n), P::Cor, false, c));
    }
    void item(const char* grupo, const QString& item, bool valor)
    {
        m_passos.push_back(passo(QString::fromLatin1(grupo), P::ItemHabilitado, valor, 0, item));
    }
    void trava(const char* container)
    {
        m_passos.push_back(passo(QString::fromLatin1(container), P::TravaContainer));
    }

private:
    std::vector<PassoTrava>& m_passos;
};

// An initializer_list only refers to its array. At namespace scope that array lasts as long as the
// program, so the list can be passed by value to Plano's methods.
constexpr auto kMemos = { "edmObservacao", "edmObservacaoPagEletronico" };

bool origemComNota(const QString& o)
{
    return o == QLatin1String("M") || o == QLatin1String("T") || o == QLatin1String("A");
}

// Sets both properties in either case, so a call also undoes what earlier steps left on DBEdit20
// and b_Empresa.
void replicacao(Plano& p, const EntradaTravas& e)
{
    p.habilita({ "DBEdit20", "b_Empresa" }, !e.replicacaoDados);
    p.somenteLeitura({ "DBEdit20" }, e.replicacaoDados);
}

// Without a value the caller's altera stays as it was and no step is added. With one, 0 gives
// false and any other number true, and that result goes on to ativaDesativaControle and into the
// returned Travas.
void distribuicao(Plano& p, const EntradaTravas& e, bool& altera)
{
    if (!e.alterarDistribuicao)
        return;
    altera = *e.alterarDistribuicao != 0;
    p.habilita({ "b_adiciona", "b_modifica", "b_exclui" }, altera);
}

// Insertion returns first, so the approval rules and distribuicao do not touch a new title. Other
// states add steps only when aprovacaoPagamento is 1.
void insercaoOuAprovacao(Plano& p, const EntradaTravas& e, bool& altera)
{
    if (e.estado == EntradaTravas::Insercao) {
        p.habilita({ "DBEdit20", "DBEdit15", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7",
                       "DBEdit2", "b_Empresa", "B_Especie", "b_indice", "b_Fornecedor" },
            true);
        p.visivel({ "TabSheet6", "Label32" }, origemComNota(e.origem));
        return;
    }
    if (e.aprovacaoPagamento != 1)
        return;
    const bool aprovado
        = e.situacaoAprovacao == QLatin1String("A") || e.situacaoAprovacao == QLatin1String("V");
    const bool previsao = e.origem == QLatin1String("P");
    // An approved title of origin other than P is closed except for DBEdit1 and the memos, while
    // an approved one of origin P stays open for the listed fields. For example, situation V with
    // origin M takes this branch, and V with origin P takes the next.
    if (aprovado && !previsao) {
        p.habilita({ "DBEdit13", "B_Local", "DBEdit15", "B_Especie", "DBDateEdit1", "DBDateEdit2",
                       "DBDateEdit3", "DBEdit4", "b_indice", "DBEdit7", "DBEdit2", "b_Fornecedor",
                       "AdrockDBCalcEdit4", "DBComboBox1", "DBDateEdit4" },
            false);
        p.cor({ "DBComboBox1" }, ui::clMenu);
        p.habilita({ "DBEdit1" }, true);
        p.visivel({ "TabSheet6" }, true);
        p.somenteLeitura(kMemos, false);
        replicacao(p, e);
    } else if (aprovado) {
        p.habilita({ "DBEdit15", "B_Especie", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "b_indice",
                       "DBEdit7" },
            true);
        p.visivel({ "TabSheet6" }, false);
        replicacao(p, e);
    }
    if (aprovado) {
        distribuicao(p, e, altera);
        return;
    }
    p.habilita({ "DBEdit15", "B_Especie", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "b_indice",
                   "DBEdit7", "DBEdit2", "b_Fornecedor", "AdrockDBCalcEdit4", "DBComboBox1", "DBDateEdit4" },
        true);
    p.cor({ "DBComboBox1" }, ui::clWindow);
    p.visivel({ "TabSheet6", "Label32" }, origemComNota(e.origem));
    replicacao(p, e);
}

constexpr auto kEncargos = { "DBEdit4", "dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9",
    "DBEdit16", "DBEdit10", "DBEdit11", "DBEdit14", "b_indice", "b_Banco", "dbEdtTaxaBoleto" };

// Runs after the approval rules and so wins over them. The active branch leaves DBEdit15 or
// DBEdit2, for instance, as approval set them, but reopens DBEdit13 and DBEdit4. The inactive
// branch closes those fields as well and lets altera decide the three distribution buttons.
void ativaDesativaControle(Plano& p, const EntradaTravas& e, bool altera)
{
    if (e.ativaOuDesativa) {
        replicacao(p, e);
        p.habilita({ "DBEdit13", "B_Local", "b_parcela", "b_adiciona", "b_modifica", "b_exclui", "Adiciona2",
                       "Modifica2", "Exclui2", "DBEdit1", "b_Matricula" },
            true);
        p.habilita(kEncargos, true);
        p.somenteLeitura(kMemos, false);
        return;
    }
    p.habilita({ "DBEdit13", "B_Local" }, false);
    p.habilita({ "b_parcela" }, true);
    p.habilita({ "b_adiciona", "b_modifica", "b_exclui" }, altera);
    p.habilita({ "Novo1", "Adiciona2", "Modifica2", "Exclui2", "B_Novo" }, false);
    p.habilita(kEncargos, false);
    replicacao(p, e);
    p.habilita(
        { "DBEdit15", "B_Especie", "DBEdit2", "b_Fornecedor", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3",
            "DBEdit7", "AdrockDBCalcEdit4", "DBComboBox1", "DBDateEdit4", "DBEdit1", "b_Matricula" },
        false);
    p.cor({ "DBComboBox1" }, ui::clMenu);
    p.somenteLeitura(kMemos, true);
}

// Applies only with metodoC. A title with recnoDataflex gets its four controls enabled even in
// consultation, and the remaining rules need insertion or edition.
void metodoFaturamento(Plano& p, const EntradaTravas& e)
{
    if (!e.metodoC)
        return;
    if (e.recnoDataflex) {
        p.habilita({ "DBEdit13", "B_Local", "DBEdit2", "b_Fornecedor" }, true);
        p.cor({ "DBEdit2" }, ui::clWindow);
    }
    if (e.estado == EntradaTravas::Consulta)
        return;
    if (e.recnoDataflex)
        p.habilita({ "DBEdit13", "B_Local" }, true);
    else if (e.estado == EntradaTravas::Edicao)
        p.habilita({ "DBEdit13", "B_Local" }, e.diasVencimento > 1);
    // Comes after the due-date rule so that situation N reopens both controls however near the
    // date is.
    if (e.estado == EntradaTravas::Edicao && e.situacaoAprovacao == QLatin1String("N"))
        p.habilita({ "DBEdit13", "B_Local" }, true);
}

// Acts only on a field that is still enabled, so it can close DBEdit4 because of payments but
// never reopen one closed earlier.
void moeda(Plano& p, const EntradaTravas& e, bool moedaHabilitada)
{
    if (!moedaHabilitada)
        return;
    p.habilita({ "DBEdit4", "b_indice" }, !e.comPagamentos);
    p.cor({ "DBEdit4" }, e.comPagamentos ? ui::clBtnFace : ui::clWindow);
}

// Origin O disables the whole group. Otherwise only the item O is barred, so the user cannot
// switch a title to it. Item L is barred in the same way outside consultation.
void origem(Plano& p, const EntradaTravas& e)
{
    if (e.origem == QLatin1String("O"))
        p.habilita({ "RG_Origem" }, false);
    else
        p.item("RG_Origem", QStringLiteral("O"), false);
    if (e.estado != EntradaTravas::Consulta)
        p.item("RG_Origem", QStringLiteral("L"), false);
}

// Closes the form's fields for origin L whatever the earlier list allowed, as it belongs to the
// later one.
void folha(Plano& p, const EntradaTravas& e)
{
    if (e.origem != QLatin1String("L"))
        return;
    p.habilita(
        { "DBEdit1", "DBEdit2", "DBEdit13", "DBEdit15", "DBEdit18", "DBEdit20", "DBEdit4", "DBEdit7",
            "dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9", "DBEdit14", "DBEdit11", "DBEdit16",
            "DBEdit10", "dbEdtTaxaBoleto", "dbdtDocumento", "B_Local", "b_Empresa", "B_Especie",
            "b_Fornecedor", "B_Contrato", "b_Matricula", "b_indice", "b_Banco", "DBDateEdit1", "DBDateEdit2",
            "DBDateEdit3", "DBDateEdit4", "edmObservacao", "DBComboBox1", "AdrockDBCalcEdit4", "RG_Origem" },
        false);
}

void adiantamento(Plano& p, const EntradaTravas& e)
{
    p.item("RG_Origem", QStringLiteral("A"), false);
    if (e.origem == QLatin1String("A"))
        p.habilita({ "RG_Origem", "DBEdit2", "b_Fornecedor", "b_parcela" }, false);
}

void notaEntrada(Plano& p, const EntradaTravas& e)
{
    if (!e.notaEntradaFechado && !e.tributacaoEntrada)
        return;
    // The containers are locked first and single controls are reopened afterwards. In the reverse
    // order the lock would close b_modifica and SpeedButton2 again.
    p.trava("Panel1");
    p.trava("PageControl1");
    p.habilita({ "b_modifica", "SpeedButton2" }, true);
    p.habilita({ "b_adiciona", "b_exclui", "b_parcela", "SpeedButton3" }, false);
    // When both flags are set the closed invoice decides: it returns here, before the memos are
    // made writable.
    if (e.notaEntradaFechado) {
        p.habilita({ "AdrockDBCalcEdit4", "DBComboBox1" }, false);
        return;
    }
    p.somenteLeitura(kMemos, false);
    p.habilita({ "edmObservacao", "edmObservacaoPagEletronico", "SpeedButton3", "TabSheet5" }, true);
}

void origemNota(Plano& p, const EntradaTravas& e)
{
    if (e.origem == QLatin1String("M"))
        p.habilita({ "DBEdit20", "b_Empresa", "DBEdit2", "b_Fornecedor" }, false);
}

} // namespace

Travas calculaTravas(const EntradaTravas& e)
{
    Travas t;
    t.alteraDistribuicao = e.alteraDistribuicao;
    Plano antes(t.antes);
    insercaoOuAprovacao(antes, e, t.alteraDistribuicao);
    ativaDesativaControle(antes, e, t.alteraDistribuicao);
    metodoFaturamento(antes, e);
    // The table is built from the steps so far, before moeda adds its own. ativaDesativaControle
    // is the last rule to touch DBEdit4, so the value read here equals ativaOuDesativa.
    moeda(antes, e, resultadoTravas(t.antes)[QStringLiteral("DBEdit4")].habilitado);
    // Repeated for insertion because ativaDesativaControle has just run replicacao, which disables
    // both controls when replicacaoDados is true.
    if (e.estado == EntradaTravas::Insercao) {
        antes.habilita({ "DBEdit20", "b_Empresa" }, true);
        antes.somenteLeitura({ "DBEdit20" }, false);
    }
    Plano depois(t.depois);
    origem(depois, e);
    folha(depois, e);
    adiantamento(depois, e);
    notaEntrada(depois, e);
    origemNota(depois, e);
    // These steps must stay last, since the colour follows the enabled state at the moment the
    // step runs. They also replace colours set earlier, such as the one moeda gives DBEdit4.
    for (const char* n : { "DBEdit20", "DBEdit15", "DBEdit1", "DBEdit2", "DBEdit4", "DBEdit7", "DBDateEdit1",
             "DBDateEdit2", "DBDateEdit3" })
        t.depois.push_back(passo(QString::fromLatin1(n), P::CorPorEstado));
    return t;
}

// Starts from the given table, so passing the result of antes as the initial table for depois
// continues the same sequence. A control first named by a step gets the default state before the
// step changes it.
TabelaTravas resultadoTravas(const std::vector<PassoTrava>& passos,
    const std::map<QString, std::vector<MembroContainer>>& containers, TabelaTravas tabela)
{
    for (const PassoTrava& p : passos) {
        switch (p.propriedade) {
        case P::Habilitado:
            tabela[p.controle].habilitado = p.valor;
            break;
        case P::SomenteLeitura:
            tabela[p.controle].somenteLeitura = p.valor;
            break;
        case P::Visivel:
            tabela[p.controle].visivel = p.valor;
            break;
        case P::Cor:
            tabela[p.controle].cor = p.cor;
            break;
        case P::CorPorEstado: {
            EstadoControle& c = tabela[p.controle];
            // Only the enabled flag counts here: an edit made read-only by a container lock keeps
            // the window colour.
            c.cor = c.habilitado ? ui::clWindow : ui::clBtnFace;
            break;
        }
        case P::ItemHabilitado:
            // An item has its own key, such as RG_Origem:O, so its state stays separate from that
            // of the group RG_Origem.
            tabela[p.controle + QLatin1Char(':') + p.item].habilitado = p.valor;
            break;
        case P::TravaContainer:
            // A container absent from the map has no effect, and members are not searched for
            // further containers, so nested controls must be listed under the locked container
            // itself.
            if (const auto it = containers.find(p.controle); it != containers.end())
                for (const MembroContainer& m : it->second) {
                    if (m.edit)
                        tabela[m.controle].somenteLeitura = true;
                    else
                        tabela[m.controle].habilitado = false;
                }
            break;
        }
    }
    return tabela;
}

} // namespace titulos
