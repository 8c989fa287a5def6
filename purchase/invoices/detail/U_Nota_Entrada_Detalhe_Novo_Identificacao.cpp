/*
 * Handles the identification part of the incoming-invoice form: partner, company, access key,
 * currency, origin invoice, rural property and document number. The look-up buttons for partner,
 * company, currency, origin invoice and property store the choice in the invoice dataset and then
 * call the matching exit handler, so chosen and typed values share one path. Partner edits meet in
 * buscaParceiro, which reads the customer or supplier, stages the resulting fields in
 * EscritaParceiro and writes the differences. The data field bound to the form's DBEdit1 is the
 * shared switch between customer and supplier. The codes and CNPJ remembered on entering a field
 * decide on exit whether a new supplier look-up is needed.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Identificacao.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include <QMap>
#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

namespace {

// The customer or supplier mode is not kept in a flag: HabilitaFornecedorOuCliente rebinds the
// partner edit, and this test reads the mode back from the bound field name.
bool ehCliente(const ui::DBEdit& codigo)
{
    return codigo.DataField().compare(QLatin1String("CODIGO_CLIENTE"), Qt::CaseInsensitive) == 0;
}

// The description and the state (of its postal code) of a rural property.
std::unique_ptr<db::Query> lePropriedade(const QVariant& id)
{
    // The outer joins keep the property row when its postal code or city is not registered; the
    // state then comes back null while the description is still usable.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ P.DESCRICAO, C.UF",
        "  FROM norva_ven.v_propriedade_rural P, norva_fin.cep CP, norva_fin.cidade C",
        " WHERE CP.CEP(+) = P.CEP", "   AND C.ID_CIDADE(+) = CP.ID_CIDADE",
        "   AND P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL" });
    q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetValue(id);
    q->Open();
    return q;
}

// The company's incoming invoices that an invoice may complement or return, with their partner.
// The company and, when there is one, the partner are bound values. The read of the chosen invoice
// also takes its own customer and supplier codes.
QStringList sqlNotaOrigem(bool cliente, bool comParceiro, bool escolhida)
{
    // The column aliases and their order are part of the contract with b_NF_OrigemClick: it reads
    // "N° NF" and "Série" by name and asks the look-up for column 5, the invoice key. Renaming or
    // moving a column here means changing that method too.
    QStringList sql;
    if (cliente)
        sql << QStringLiteral("SELECT /*PRG #1753*/ N.NOTA_ENTRADA \"N° NF\", N.SERIE \"Série\", "
                              "NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) \"Cliente\",")
            << QStringLiteral("       NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) \"Razão Social\", "
                              "N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\"");
    else
        sql << QStringLiteral("SELECT /*PRG #1753*/ N.NOTA_ENTRADA \"N° NF\", N.SERIE \"Série\", "
                              "NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) \"Fornecedor\",")
            << QStringLiteral("       NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Razão Social\", "
                              "N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\", NVL(F.CGC, C.CGC) \"CGC\"");
    // These columns extend the select list with a leading comma, so they have to be added before
    // the FROM line.
    if (escolhida)
        sql << QStringLiteral("     , N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR");
    sql << QStringLiteral("  FROM norva_mat.nota_entrada N, norva_mat.categoria_nota_entrada CT,")
        << QStringLiteral("       norva_mat.fornecedor F, norva_fin.cliente C")
        << QStringLiteral(" WHERE CT.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA")
        << QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR")
        << QStringLiteral("   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE")
        << QStringLiteral("   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The CODIGO_PARCEIRO parameter exists in the text only in this case, so the caller may bind
    // it only when it asked for the partner filter. Without a partner, the invoices of the whole
    // company are listed.
    if (comParceiro)
        sql << (cliente ? QStringLiteral("   AND N.CODIGO_CLIENTE = :CODIGO_PARCEIRO")
                        : QStringLiteral("   AND N.CODIGO_FORNECEDOR = :CODIGO_PARCEIRO"));
    return sql;
}

} // namespace

DetalheNotaIdentificacao::DetalheNotaIdentificacao(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::Panel* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// Resets the result of the last key check and decides whether the consultation panel is offered.
// It reads the Enabled state of the access key edit, which ExibeChaveAcesso sets, so that method
// has to run first when both are needed.
void DetalheNotaIdentificacao::ExibeConsultaChaveAcesso()
{
    LblResultadoSefaz.SetVisible(false);
    LblResultadoSefaz.SetCaption(QString());
    TimerSefaz.SetEnabled(false);
    const db::Field* importada = m_form.campo(QStringLiteral("IMPORTADA"));
    // The tests on the form's state come first and the parameter query last, so the database is
    // read only when the other conditions already hold. A missing IMPORTADA field counts as not
    // imported.
    const bool consulta = m_form.DBEdit_ChaveAcessoNFe.Enabled() && m_form.exibicao.auxT == 0
        && !(importada && importada->AsFloat() == 1) && ConsultaChaveSefazAtiva();
    PnConsultaChaveAcesso.SetVisible(consulta);
    TimerSefaz.SetEnabled(consulta);
}

// An NF-e of a company that checks typed access keys at the tax authority.
bool DetalheNotaIdentificacao::ConsultaChaveSefazAtiva()
{
    const db::Field* modelo = m_form.campo(QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    if (!modelo || modelo->AsString().trimmed() != QLatin1String("55"))
        return false;
    // A company without a parameter row yields an empty result, which the return below treats the
    // same as a parameter of 0: no consultation.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(P.consulta_chave_acesso_sefaz, 0) CONSULTA_CHAVE_ACESSO_SEFAZ",
            "  FROM norva_mat.nota_entrada_parametros P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", m_form.campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() } });
    q->Open();
    const db::Field* f = q->FindField(QStringLiteral("CONSULTA_CHAVE_ACESSO_SEFAZ"));
    return !q->IsEmpty() && f && f->AsFloat() > 0;
}

// Wipes a displayed result at the next tick and puts the font back to the normal text colour, so
// that the colour of one result does not carry over to the next message. With no result showing,
// the tick does nothing.
void DetalheNotaIdentificacao::TimerSefazTimer(ui::Component*)
{
    if (!LblResultadoSefaz.Visible())
        return;
    LblResultadoSefaz.SetCaption(QString());
    LblResultadoSefaz.SetVisible(false);
    LblResultadoSefaz.Font().SetColor(ui::clWindowText);
}

// Once the invoice has items or payable titles its identification can no longer change; removing
// the last of both opens it again (the number only while the category may still change).
void DetalheNotaIdentificacao::habilitaDesabilitaCampos()
{
    // Both queries must be open before their emptiness is tested, because that test decides
    // whether the identification is locked.
    if (!m_form.Itens.Q_Item_Entrada.Active())
        m_form.reabreComChave(m_form.Itens.Q_Item_Entrada);
    if (!m_form.Financeiro.Q_Titulo_Pagar.Active())
        m_form.reabreComChave(m_form.Financeiro.Q_Titulo_Pagar);
    const bool livre = m_form.Itens.Q_Item_Entrada.IsEmpty() && m_form.Financeiro.Q_Titulo_Pagar.IsEmpty();
    // Only this routine makes the dates read-only: an invoice free of items and titles has them
    // editable whatever invoice was shown before.
    for (ui::DBDateEdit* data : { &m_form.DBDateEdit1, &m_form.dbDataEmissao })
        data->SetReadOnly(!livre);
    // Fields this routine did not lock keep what the showing of the invoice gave them.
    if (livre && notaTravada != m_form.chaveNota())
        return;
    // Remembers which invoice this routine locked, with -1 for none. For example, after locking
    // invoice 812, showing an empty invoice 900 returns above and leaves its fields as they are;
    // once 812 loses its last item and title, the keys match and its fields are opened again.
    notaTravada = livre ? -1 : m_form.chaveNota();
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &DBEdit25, &DBEdit30, &m_form.DBEdit1, &DBEdtCNPJPessoa, &DBEdit31, &DBEdit2, &m_form.DBEdit3 })
        c->SetEnabled(livre);
    // The number follows DBEdit28 as well, so an invoice without items whose category edit is
    // disabled keeps its number locked.
    DBEdit4.SetEnabled(livre && DBEdit28.Enabled());
    for (ui::DBDateEdit* data : { &m_form.DBDateEdit1, &m_form.dbDataEmissao })
        data->SetEnabled(livre);
}

// Offers customers or suppliers according to the current mode, stores the chosen code and entity,
// and then runs the normal exit look-up. A cancelled choice leaves the partner untouched.
void DetalheNotaIdentificacao::b_fornecedorClick(ui::Component*)
{
    if (!m_form.DBEdit1.CanFocus())
        return;
    m_form.DBEdit1.SetFocus();
    // BuscaFornecedor skips its look-up when this remembered code equals the current non-zero one;
    // "0" cannot match such a code, so the choice is looked up even if it is the same supplier.
    // DBEdit1Enter writes the same variable, hence the assignment after the focus has moved.
    m_form.exibicao.vCGCFornecedorold = QStringLiteral("0");
    // The panel height is set on each way out, including a cancelled choice or an exception. The
    // visibility of the contract group is read at that moment, not now, because the partner
    // look-up may run in between.
    const core::ScopeExit altura(
        [this] { m_form.Panel1.SetHeight(m_form.Documentos.grbContratoDespesas.Visible() ? 320 : 220); });
    const bool cliente = ehCliente(m_form.DBEdit1);
    // The code is the second column in both texts, matching the 2 passed to Open below. The
    // customer and supplier variants must keep the same column order.
    const QString sql = cliente
        ? QStringLiteral("SELECT /*PRG #1753*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", "
                         "C.CGC \"CGC\", C.NOME_FANTAZIA \"Fantasia\"\n"
                         "  FROM NORVA_FIN.CLIENTE C")
        : QStringLiteral("SELECT /*PRG #1753*/ E.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR "
                         "\"Código\", F.CGC \"CGC\", E.NOME_FANTASIA \"Fantasia\"\n"
                         "  FROM NORVA_MAT.FORNECEDOR F, NORVA_VEN.V_ENTIDADE E\n"
                         " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE");
    F_PesquisaGlobal5->Query.Close();
    // The partner shown before the choice: an origin invoice typed for it no longer fits another.
    const QString anterior = m_form.DBEdit1.Text().trimmed();
    const QVariant escolha
        = F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch, QStringLiteral("Razão Social"));
    if (escolha.isNull())
        return;
    m_form.exibicao.codigo_fornecedor_pesquisa_lupa = escolha.toDouble();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QString codigo = cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR");
    gravaEscolha(nota, codigo, escolha);
    // The entity is taken from the table of the same partner kind as the code. A dataset without
    // the ID_ENTIDADE field skips this step.
    if (db::Field* entidade = nota.FindField(QStringLiteral("ID_ENTIDADE")))
        entidade->SetValue(BuscaValorCampo(
            cliente ? QStringLiteral("norva_fin.cliente") : QStringLiteral("norva_mat.fornecedor"),
            QStringLiteral("id_entidade"), codigo.toLower(), QString(), escolha));
    // Compared as text: with "120" shown before and 345 chosen, the origin invoice typed for 120
    // is reported and cleared, while choosing 120 again keeps it. An invoice that had no partner
    // gives no warning.
    if (dbNFOrigem.Visible() && !anterior.isEmpty() && anterior != escolha.toString()) {
        ui::MessageDlg(QStringLiteral("A Nota Fiscal de origem informada não pertence a esse fornecedor!"),
            ui::mtWarning, ui::mbYes);
        // The exit handler is called directly so that the chosen code passes through the same
        // look-up and inactivity check as a typed one. The new partner stays; the origin number
        // and series are what get cleared.
        DBEdit1Exit(&b_fornecedor);
        nota.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->Clear();
        nota.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->Clear();
    } else {
        DBEdit1Exit(&b_fornecedor);
    }
}

namespace {

// The invoice fields a partner change writes, gathered first and written once: only a value that
// differs is written, so that leaving a partner edit alters no unchanged invoice.
class EscritaParceiro {
public:
    explicit EscritaParceiro(db::Dataset& nota)
        : m_nota(nota)
    {
    }
    // Stages a null for the named fields without touching the dataset. A later poe for the same
    // field replaces that null, so callers can clear a whole group first and then fill in what
    // they found.
    EscritaParceiro& limpa(std::initializer_list<const char*> campos)
    {
        for (const char* c : campos)
            m_valores.insert(QString::fromLatin1(c), QVariant());
        return *this;
    }
    EscritaParceiro& poe(const char* campo, const QVariant& valor)
    {
        m_valores.insert(QString::fromLatin1(campo), valor);
        return *this;
    }
    // Applies the staged values to the dataset, which must already accept changes. Nothing is
    // written before this call, so look-ups in between still read the old field values.
    void grava()
    {
        for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it) {
            // A field that the current dataset does not carry is skipped, which lets callers name
            // the full set of partner fields.
            db::Field* f = m_nota.FindField(it.key());
            if (!f)
                continue;
            const QVariant& v = it.value();
            // An empty text is treated as null, so an empty value does not count as a change to a
            // null field.
            const bool nulo = v.isNull() || v.toString().isEmpty();
            // The comparison is made on text: a field holding "120" is left alone when 120 is
            // staged, a null field given 345 is written, and a filled field given null is cleared.
            if (nulo ? !f->IsNull() : (f->IsNull() || f->AsString() != v.toString()))
                f->SetValue(nulo ? QVariant() : v);
        }
        // Emptied so that the object can be reused: a second grava applies just what was staged
        // after the first.
        m_valores.clear();
    }

private:
    // Held by reference, so the dataset must outlive this object; the callers here use it within
    // one method.
    db::Dataset& m_nota;
    // One entry per field name, with the last staged value winning. Writing follows the
    // alphabetical order of the names, not the order of the calls, so no field may depend on
    // another being written before it.
    QMap<QString, QVariant> m_valores;
};

// The three fields with the CLIENTE_FORNECEDOR suffix hold whichever partner is in force, customer
// or supplier. That is why BuscaCliente also starts from this list and then fills those three
// again.
constexpr const char* kCamposFornecedor[] = { "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR",
    "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR" };

// Stages the clears and returns the same object for chaining; the caller still has to call grava.
// CGC_FORNECEDOR is not in the list, and BuscaFornecedor adds it itself.
EscritaParceiro& limpaFornecedor(EscritaParceiro& e)
{
    for (const char* c : kCamposFornecedor)
        e.limpa({ c });
    return e;
}

// The suppliers, resp. customers, of a code or of a CNPJ.
std::unique_ptr<db::Query> leParceiros(bool cliente, const QVariant& codigo, const QVariant& cgc)
{
    // Both parameters appear in the OR, so both are bound each time. Callers search by one key and
    // pass 0.0 as the code or an empty string as the CNPJ for the other. One CNPJ may return
    // several partners, so callers check RecordCount.
    auto q = cliente
        ? NovaQuery({ "SELECT /*PRG #1753*/ codigo_cliente, Razao_Social, UF, cgc, id_entidade",
            "  FROM NORVA_FIN.CLIENTE", " WHERE CODIGO_CLIENTE = :codigo_cliente",
            "    OR CGC = :CGC_CLIENTE" })
        : NovaQuery({ "SELECT /*PRG #1753*/ codigo_fornecedor, Razao_Social, CGC, UF, ID_ENTIDADE",
            "  FROM NORVA_MAT.FORNECEDOR", " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
            "    OR CGC = :CGC_FORNECEDOR" });
    q->ParamByName(cliente ? QStringLiteral("codigo_cliente") : QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(codigo);
    q->ParamByName(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"))->SetValue(cgc);
    q->Open();
    return q;
}

// The entity of the current row is not active.
bool inativo(const db::Dataset& parceiros)
{
    // A partner without an entity is not treated as inactive; the refusal needs a filled entity
    // for which EntidadeAtiva returns exactly 0.
    const db::Field* entidade = parceiros.FindField(QStringLiteral("ID_ENTIDADE"));
    return entidade && !entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0;
}

QString mensagemInativo(bool cliente)
{
    return cliente ? QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                                    "Cadastro de Entidades! ")
                   : QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                    "Cadastro de Entidades! ");
}

// The supplier's country code, entity type and highest rural property.
std::unique_ptr<db::Query> leEntidadeFornecedor(const QVariant& fornecedor)
{
    // The outer joins keep suppliers without a country or a property. Grouping folds several
    // properties into one row, so properties 14 and 32 give 32, and a null maximum means there is
    // none, which is what the callers test.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ PA.CODIGO_PAIS, E.TIPO_ENTIDADE, MAX(P.ID_PROPRIEDADE_RURAL) "
                         "ID_PROPRIEDADE_RURAL",
        "  FROM NORVA_MAT.FORNECEDOR F, NORVA_VEN.ENTIDADE E, NORVA_FIS.PAIS PA, "
        "NORVA_VEN.V_PROPRIEDADE_RURAL P",
        " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE", "   AND PA.ID_PAIS(+) = E.ID_PAIS",
        "   AND P.ID_ENTIDADE(+) = E.ID_ENTIDADE", "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
        " GROUP BY PA.CODIGO_PAIS, E.TIPO_ENTIDADE" });
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(fornecedor);
    q->Open();
    return q;
}

} // namespace

// The value 1 selects the customer and any other value the supplier. Code, CNPJ and name must be
// rebound together, because ehCliente and VerificaPropriedadeRural judge the mode by the code edit
// alone.
void DetalheNotaIdentificacao::HabilitaFornecedorOuCliente(int devolucao)
{
    const bool cliente = devolucao == 1;
    m_form.Label1.SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    m_form.DBEdit1.SetDataField(
        cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa.SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1.SetDataField(
        cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

// The hint edit is hidden before the focus moves on, because it lies in front of the data edit
// that has to receive the typing.
void DetalheNotaIdentificacao::edtCodTransparenteEnter(ui::Component*)
{
    edtCodTransparente.SetVisible(false);
    if (m_form.DBEdit1.CanFocus())
        m_form.DBEdit1.SetFocus();
}

void DetalheNotaIdentificacao::edtCNPJTransparenteEnter(ui::Component*)
{
    edtCNPJTransparente.SetVisible(false);
    if (DBEdtCNPJPessoa.CanFocus())
        DBEdtCNPJPessoa.SetFocus();
}

void DetalheNotaIdentificacao::edtCodTransparenteExit(ui::Component*)
{
    AlternaCamposTransparentes();
}

// The hint edits lie over the data edits: shown, they are in front; hidden, the data edits are.
void DetalheNotaIdentificacao::AlternaCamposTransparentes()
{
    // No edit is being left in this case, so a focused code or CNPJ edit keeps both hints hidden.
    alternaCampos(nullptr);
}

// The edit being left no longer counts as focused.
void DetalheNotaIdentificacao::alternaCampos(const ui::Control* saindo)
{
    // The hints appear as a pair, when both fields are empty and neither has the focus. During an
    // exit handler the edit may still report itself as focused, so the one passed as saindo is
    // left out of the test.
    const bool vazios = vazio(m_form.DBEdit1.Field()) && vazio(DBEdtCNPJPessoa.Field());
    const bool focado = (m_form.DBEdit1.Focused() && saindo != &m_form.DBEdit1)
        || (DBEdtCNPJPessoa.Focused() && saindo != &DBEdtCNPJPessoa);
    edtCodTransparente.SetVisible(vazios && !focado);
    edtCNPJTransparente.SetVisible(vazios && !focado);
    // This reads the database on each call and, while the invoice is being edited, may also clear
    // its property fields.
    VerificaPropriedadeRural();
}

// Takes the snapshot against which BuscaFornecedor measures a change: the supplier code and the
// CNPJ as they were before typing.
void DetalheNotaIdentificacao::DBEdit1Enter(ui::Component*)
{
    m_form.exibicao.vCGCFornecedorold = m_form.textoNota("CODIGO_FORNECEDOR");
    m_cnpjAoEntrar = m_form.textoNota("CGC_FORNECEDOR");
    AlternaCamposTransparentes();
}

// Both partner exits share one routine and swap the roles of the two edits; the first argument is
// the one just left, the second its counterpart.
void DetalheNotaIdentificacao::DBEdit1Exit(ui::Component*)
{
    buscaParceiro(m_form.DBEdit1, DBEdtCNPJPessoa);
}

void DetalheNotaIdentificacao::DBEdtCNPJPessoaExit(ui::Component*)
{
    buscaParceiro(DBEdtCNPJPessoa, m_form.DBEdit1);
}

// The remembered codes are taken and the hint edits set also when a step refuses the partner.
void DetalheNotaIdentificacao::buscaParceiro(ui::DBEdit& editado, ui::DBEdit& outro)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // Runs on success and on failure alike. The supplier code now on the invoice becomes the new
    // reference, so a refused partner is not compared with an outdated code at the next exit.
    auto conclui = [this] {
        m_form.exibicao.vCGCFornecedorold = m_form.textoNota("CODIGO_FORNECEDOR");
        m_form.exibicao.codigo_fornecedor_pesquisa_lupa = 0;
    };
    try {
        // Outside an edit or insert, leaving the field changes no partner data; the snapshot and
        // the hints are still brought up to date.
        if (editando(nota)) {
            // Emptying one key empties the other, otherwise the look-up that follows would leave a
            // code beside a blank CNPJ, or the reverse.
            if (vazio(editado.Field()))
                if (db::Field* f = outro.Field(); f && !f->IsNull())
                    f->Clear();
            // Has to be set before the look-up: buscaPorCNPJ uses it to choose the search key, and
            // a refusal is attached to this edit.
            m_form.ctrl = &editado;
            if (ehCliente(m_form.DBEdit1))
                BuscaCliente();
            else
                BuscaFornecedor();
            // The state of the property takes precedence over the partner's. A supplier in SP with
            // a property in MG leaves MG on the invoice, so this step comes after the look-up that
            // wrote the partner's state.
            const db::Field* propriedade = nota.FindField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
            if (!vazio(propriedade)) {
                auto q = lePropriedade(propriedade->Value());
                if (!q->IsEmpty())
                    EscritaParceiro(nota)
                        .poe("UF_CLIENTE_FORNECEDOR", q->FieldValues(QStringLiteral("UF")))
                        .grava();
            }
            const double cliente = valorDe(nota, "CODIGO_CLIENTE");
            const double fornecedor = valorDe(nota, "CODIGO_FORNECEDOR");
            // The CT-e carrier is derived again only when a partner code really changed. The old
            // codes are updated afterwards, so if this call throws, the next exit still sees the
            // difference and tries again.
            if (cliente != m_form.exibicao.v_codigo_cliente_old
                || fornecedor != m_form.exibicao.v_codigo_fornecedor_old)
                m_form.Transportadora.PreencheTransportadoraCTe();
            m_form.exibicao.v_codigo_cliente_old = cliente;
            m_form.exibicao.v_codigo_fornecedor_old = fornecedor;
        }
        conclui();
    } catch (...) {
        // The same closing steps as on success, then the exception goes on, so the caller still
        // learns of the refusal.
        conclui();
        alternaCampos(&editado);
        throw;
    }
    alternaCampos(&editado);
}

bool DetalheNotaIdentificacao::buscaPorCNPJ() const
{
    return m_form.ctrl == &DBEdtCNPJPessoa || m_form.ctrl == &edtCNPJTransparente;
}

// Looks up the supplier by the edit just left and rewrites the partner fields from the result. The
// customer side is cleared in the process, since an invoice handled here belongs to a supplier.
void DetalheNotaIdentificacao::BuscaFornecedor()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    const bool porCNPJ = buscaPorCNPJ();
    // A CNPJ typed over an unchanged code names another supplier: it is looked up too.
    const bool cnpjMudou = porCNPJ && m_form.textoNota("CGC_FORNECEDOR") != m_cnpjAoEntrar;
    // Leaving the field without a change costs no query: code 120 on entry and on exit with the
    // same CNPJ returns here. A blank or zero code goes on, as does a changed CNPJ.
    if (m_form.exibicao.vCGCFornecedorold == m_form.textoNota("CODIGO_FORNECEDOR")
        && valorDe(nota, "CODIGO_FORNECEDOR") != 0 && !cnpjMudou)
        return;
    // The customer fields and the contract and title data belong to the former partner and are
    // written as null at once. The supplier code and CNPJ must not be in this list, because the
    // query below still reads them from the invoice.
    EscritaParceiro(nota)
        .limpa({ "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR",
            "NOME_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO",
            "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA" })
        .grava();
    const auto q = porCNPJ
        ? leParceiros(false, 0.0, nota.FieldValues(QStringLiteral("CGC_FORNECEDOR")))
        : leParceiros(false, nota.FieldValues(QStringLiteral("CODIGO_FORNECEDOR")), QString());
    // The clears are staged first and the found values are put over them later. Each way out below
    // calls grava, so an unknown or refused supplier leaves no remains of the earlier one.
    EscritaParceiro escrita(nota);
    limpaFornecedor(escrita).limpa({ "CGC_FORNECEDOR" });
    if (q->IsEmpty()) {
        escrita.grava();
        return;
    }
    QVariant codigo = q->FieldValues(QStringLiteral("CODIGO_FORNECEDOR"));
    QVariant nome = q->FieldValues(QStringLiteral("RAZAO_SOCIAL"));
    QVariant uf = q->FieldValues(QStringLiteral("UF"));
    const QVariant cgc = q->FieldValues(QStringLiteral("CGC"));
    // When the choice is cancelled, code, name and state come back null and are written as null,
    // while the shared CNPJ stays on the invoice. With a choice, the row is repositioned because
    // inativo reads the entity of the current row.
    if (q->RecordCount() > 1) {
        SelecionaFornecedorPorCNPJ(cgc, codigo, uf, nome);
        // The chosen supplier is checked as a single one would be.
        if (!codigo.isNull())
            q->Locate(QStringLiteral("CODIGO_FORNECEDOR"), codigo);
    }
    if (!codigo.isNull() && inativo(*q)) {
        // The clears are written before the refusal, so the inactive supplier does not stay on the
        // invoice.
        escrita.grava();
        recusa(m_form.ctrl ? *m_form.ctrl : m_form.DBEdit1, mensagemInativo(false));
    }
    // The code and the name go both to the supplier fields and to the fields shared by the two
    // partner kinds. CGC comes from the record read, so a search by code also completes the CNPJ.
    escrita.poe("CODIGO_FORNECEDOR", codigo)
        .poe("CODIGO_CLIENTE_FORNECEDOR", codigo)
        .poe("RAZAO_SOCIAL_FORNECEDOR", nome)
        .poe("NOME_CLIENTE_FORNECEDOR", nome)
        .poe("UF_CLIENTE_FORNECEDOR", uf)
        .poe("CGC_FORNECEDOR", cgc)
        .grava();
    // Must follow the write, because it reads the supplier code back from the invoice.
    aplicaEntidadeFornecedor();
}

// The plate of a Brazilian supplier takes the Mercosur mask; the invoice number of a supplier that is
// not of entity type 'E' takes the company's document mask.
void DetalheNotaIdentificacao::aplicaEntidadeFornecedor()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const auto q = leEntidadeFornecedor(nota.FieldValues(QStringLiteral("CODIGO_FORNECEDOR")));
    const bool existe = !q->IsEmpty();
    HabilitaPropriedadeRural(existe && !q->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->IsNull());
    const bool brasil = existe && q->FieldByName(QStringLiteral("CODIGO_PAIS"))->AsFloat() == 55;
    // In the mask, L asks for a letter, 0 for a digit and A for a letter or digit, so both ABC
    // 1D23 and ABC 1234 fit. Another country sets an empty mask, which removes the one left by a
    // previous supplier.
    if (db::Field* placa = nota.FindField(QStringLiteral("PLACA_VEICULO")))
        placa->SetEditMask(brasil ? QStringLiteral("LLL 0A00") : QString());
    // A supplier that was not found has an empty type, differs from 'E' and therefore takes the
    // company's mask as well.
    const QString tipo = existe ? q->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() : QString();
    QString mascara;
    if (tipo != QLatin1String("E")) {
        const db::Query& parametros = m_form.Lista.Q_NotaEntradaParametro;
        if (const db::Field* f = parametros.Active() && !parametros.IsEmpty()
                ? parametros.FindField(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))
                : nullptr)
            mascara = f->AsString();
    }
    // Both formats are set even when the mask is empty, so that the number does not keep the mask
    // of the supplier shown before.
    if (db::Field* numero = nota.FindField(QStringLiteral("NOTA_ENTRADA"))) {
        numero->SetDisplayFormat(mascara);
        numero->SetEditMask(mascara);
    }
}

// The customer counterpart of BuscaFornecedor. It has no unchanged-code shortcut, so the customer
// is read again at each exit, unless V_Carrega_CPF_CNPJ is off, in which case nothing is read or
// cleared.
void DetalheNotaIdentificacao::BuscaCliente()
{
    if (!m_form.exibicao.V_Carrega_CPF_CNPJ)
        return;
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    EscritaParceiro escrita(nota);
    // Staged, not written: the query below still finds the code and CNPJ of the invoice as typed.
    limpaFornecedor(escrita);
    const auto q = buscaPorCNPJ()
        ? leParceiros(true, 0.0, nota.FieldValues(QStringLiteral("CGC_CLIENTE")))
        : leParceiros(true, nota.FieldValues(QStringLiteral("CODIGO_CLIENTE")), QString());
    escrita.limpa({ "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CGC_CLIENTE" });
    // With no customer found, this block is skipped and the staged clears alone are written below.
    if (!q->IsEmpty()) {
        QVariant codigo = q->FieldValues(QStringLiteral("CODIGO_CLIENTE"));
        QVariant nome = q->FieldValues(QStringLiteral("RAZAO_SOCIAL"));
        QVariant uf = q->FieldValues(QStringLiteral("UF"));
        const QVariant cgc = q->FieldValues(QStringLiteral("CGC"));
        // Customers sharing one CNPJ are offered for a choice, as suppliers are.
        if (q->RecordCount() > 1) {
            SelecionaClientePorCNPJ(cgc, codigo, uf, nome);
            if (!codigo.isNull())
                q->Locate(QStringLiteral("CODIGO_CLIENTE"), codigo);
        }
        if (!codigo.isNull() && inativo(*q)) {
            // As with suppliers, the fields are emptied before the refusal is raised.
            escrita.grava();
            recusa(m_form.ctrl ? *m_form.ctrl : m_form.DBEdit1, mensagemInativo(true));
        }
        escrita.poe("CODIGO_CLIENTE", codigo)
            .poe("CODIGO_CLIENTE_FORNECEDOR", codigo)
            .poe("RAZAO_SOCIAL_CLIENTE", nome)
            .poe("NOME_CLIENTE_FORNECEDOR", nome)
            .poe("UF_CLIENTE_FORNECEDOR", uf)
            .poe("CGC_CLIENTE", cgc);
    }
    escrita.grava();
    VerificaPropriedadeRuralCliente();
}

// The order is code, state, name, unlike the order in which the callers declare their variables.
// The three have the same type, so the compiler does not notice a swap.
void DetalheNotaIdentificacao::SelecionaFornecedorPorCNPJ(
    const QVariant& cgc, QVariant& codigo, QVariant& uf, QVariant& nome)
{
    selecionaPorCNPJ(false, cgc, codigo, uf, nome);
}

void DetalheNotaIdentificacao::SelecionaClientePorCNPJ(
    const QVariant& cgc, QVariant& codigo, QVariant& uf, QVariant& nome)
{
    selecionaPorCNPJ(true, cgc, codigo, uf, nome);
}

// The CNPJ is a bound value of the look-up.
void DetalheNotaIdentificacao::selecionaPorCNPJ(
    bool cliente, const QVariant& cgc, QVariant& codigo, QVariant& uf, QVariant& nome)
{
    // The code is the first column in both texts, because it is the column that Open is asked to
    // return.
    const QString sql = cliente
        ? QStringLiteral("SELECT /*PRG #1753*/ C.codigo_cliente \"Código\", C.RAZAO_SOCIAL \"Razão Social\", "
                         "C.ENDERECO \"Endereço\", C.UF \"UF\"\n"
                         "  FROM NORVA_FIN.CLIENTE C\n"
                         " WHERE C.CGC = :CGC")
        : QStringLiteral(
            "SELECT /*PRG #1753*/ F.codigo_fornecedor \"Código\", F.RAZAO_SOCIAL \"Razão Social\", "
            "F.ENDERECO \"Endereço\", F.UF \"UF\"\n"
            "  FROM NORVA_MAT.FORNECEDOR F\n"
            " WHERE F.CGC = :CGC");
    F_PesquisaGlobal5->Query.Close();
    codigo
        = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), { { QStringLiteral("CGC"), cgc } });
    // Callers pass in the state and name of the first row found. They are reset here so that a
    // cancelled choice does not leave that row's data beside a null code.
    uf = QVariant();
    nome = QVariant();
    if (codigo.isNull())
        return;
    // The look-up returns just the code, so the name and state are read again for the partner that
    // was chosen.
    auto q = cliente ? NovaQuery({ "SELECT /*PRG #1753*/ C.RAZAO_SOCIAL, C.UF", "  FROM NORVA_FIN.CLIENTE C",
                 " WHERE C.CODIGO_CLIENTE = :CODIGO" })
                     : NovaQuery({ "SELECT /*PRG #1753*/ F.RAZAO_SOCIAL, F.UF",
                         "  FROM NORVA_MAT.FORNECEDOR F", " WHERE F.CODIGO_FORNECEDOR = :CODIGO" });
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo);
    q->Open();
    if (q->IsEmpty())
        return;
    nome = q->FieldValues(QStringLiteral("RAZAO_SOCIAL"));
    uf = q->FieldValues(QStringLiteral("UF"));
}

// Without a property the invoice's property is cleared, where the invoice can take the change.
void DetalheNotaIdentificacao::HabilitaPropriedadeRural(bool valor)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // While merely browsing, the panel is hidden but the stored property is left alone.
    if (!valor && editando(nota))
        EscritaParceiro(nota).limpa({ "ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL" }).grava();
    panel_propriedade.SetVisible(valor);
    DBEdit32.SetEnabled(valor);
    DBEdit32.SetReadOnly(!valor);
    b_propriedade.SetEnabled(valor);
}

// Follows the bound field name, so the mode must already have been set by
// HabilitaFornecedorOuCliente.
void DetalheNotaIdentificacao::VerificaPropriedadeRural()
{
    if (m_form.DBEdit1.DataField().toUpper() == QLatin1String("CODIGO_FORNECEDOR"))
        VerificaPropriedadeRuralFornecedor();
    else
        VerificaPropriedadeRuralCliente();
}

void DetalheNotaIdentificacao::VerificaPropriedadeRuralFornecedor()
{
    // Without a supplier code there is nothing to look up, and the property is disabled without a
    // query.
    const QVariant fornecedor = m_form.valorNota("CODIGO_FORNECEDOR");
    if (fornecedor.isNull()) {
        HabilitaPropriedadeRural(false);
        return;
    }
    const auto q = leEntidadeFornecedor(fornecedor);
    HabilitaPropriedadeRural(
        !q->IsEmpty() && !q->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->IsNull());
}

void DetalheNotaIdentificacao::VerificaPropriedadeRuralCliente()
{
    const QVariant cliente = m_form.valorNota("CODIGO_CLIENTE");
    bool possui = false;
    if (!cliente.isNull()) {
        // One row is enough to know that the customer's entity has a property, hence the ROWNUM
        // limit. Which property it is does not matter here; the user picks it with b_propriedade.
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ P.ID_PROPRIEDADE_RURAL",
            "  FROM NORVA_VEN.V_PROPRIEDADE_RURAL P, NORVA_FIN.CLIENTE C",
            " WHERE P.ID_ENTIDADE = C.ID_ENTIDADE", "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
            "   AND ROWNUM = 1" });
        q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
        q->Open();
        possui = !q->IsEmpty();
    }
    HabilitaPropriedadeRural(possui);
}

// An import that closes the invoice counts the missing rule as a divergence.
void DetalheNotaIdentificacao::VerificaRegraFinanceira()
{
    const DetalheNotaDocumentos& documentos = m_form.Documentos;
    // The rule is demanded only when the rules are loaded, there is at least one, their group is
    // visible and none is selected, which the combo reports as index -1.
    if (!documentos.Q_BO.Active() || documentos.Q_BO.IsEmpty() || !documentos.GRB_RegraFinanceira.Visible()
        || documentos.cxDB_RegraFinanceira.ItemIndex() != -1)
        return;
    // Set before the abort below, because nothing after the throw runs.
    if (NotaGeradaPorImportacao)
        m_form.exibicao.encontrouDivergencia = true;
    ui::MessageDlg(QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"),
        ui::mtWarning, ui::mbOK);
    // Aborting also stops the caller, so the operation that asked for this check does not continue
    // without a rule.
    throw ui::Abort();
}

void DetalheNotaIdentificacao::b_empresaClick(ui::Component*)
{
    if (m_form.DBEdit5.CanFocus())
        m_form.DBEdit5.SetFocus();
    F_PesquisaGlobal->Query.Close();
    // The list shows only companies the user may access, and DBEdit5Exit applies the same
    // permission test, so a typed code gets no wider access than a chosen one.
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ E.CODIGO_EMPRESA \"Código Empresa\", "
                         "E.RAZAO_SOCIAL \"Razão Social\""),
            QStringLiteral("  FROM NORVA_FIS.EMPRESA E"),
            QStringLiteral(" WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1") });
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_EMPRESA"), escolha);
    DBEdit5Exit(&m_form.b_empresa);
}

void DetalheNotaIdentificacao::DBEdit5Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    // An unknown company and a forbidden one both give an empty result and share one message. The
    // outer join keeps a company whose country is not filled in.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS",
        "  FROM NORVA_FIS.EMPRESA E, NORVA_FIS.PAIS P", " WHERE P.ID_PAIS(+) = E.ID_PAIS",
        "   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1" });
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    q->Open();
    if (q->IsEmpty()) {
        // Cleared before the refusal, so the rejected code does not remain on the invoice.
        nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Clear();
        recusa(m_form.DBEdit5, QStringLiteral("Empresa não permitida ou não cadastrada!"));
    }
    nota.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        ->SetValue(q->FieldValues(QStringLiteral("RAZAO_SOCIAL")));
    nota.FieldByName(QStringLiteral("UF_EMPRESA"))->SetValue(q->FieldValues(QStringLiteral("UF")));
    nota.FieldByName(QStringLiteral("CODIGO_PAIS"))->SetValue(q->FieldValues(QStringLiteral("CODIGO_PAIS")));
    // Whether keys are checked is a parameter of the company, so the panel is decided again after
    // a company change.
    ExibeConsultaChaveAcesso();
    if (!vazio(nota.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))) {
        // Forgetting the last key makes the handler below see the present one as new. Without
        // this, a key already checked under the former company would not be consulted again.
        m_form.exibicao.v_ChaveAcessoNfe.clear();
        m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(&m_form.DBEdit5);
    }
}

// Checked in any state; the key's check digit and its agreement with the typed data are checked
// before the post.
void DetalheNotaIdentificacao::DBEdit_ChaveAcessoNFeExit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const db::Field* chave = nota.FindField(QStringLiteral("CHAVE_ACESSO_NFE"));
    const db::Field* importada = nota.FindField(QStringLiteral("IMPORTADA"));
    // With no key, or on an imported invoice, there is nothing to consult, and an error mark from
    // an earlier key is reset to "N".
    if (vazio(chave) || (importada && importada->AsFloat() == 1)) {
        m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    SBSinconizaSEFAZ.SetEnabled(true);
    SBConsultaSEFAZ.SetEnabled(true);
    ExibeConsultaChaveAcesso();
    const QString texto = chave->AsString();
    // Leaving the field twice with the same key consults once; typing a different key consults
    // again. The panel's visibility carries the conditions worked out by ExibeConsultaChaveAcesso,
    // so that call has to come first.
    if (PnConsultaChaveAcesso.Visible() && texto != m_form.exibicao.v_ChaveAcessoNfe) {
        m_form.exibicao.SincronizaGerenciador = 0;
        m_form.Sefaz.ConsultaNotaDestinada();
    }
    // Remembered after the consultation, so if that throws, the same key is tried again at the
    // next exit.
    m_form.exibicao.v_ChaveAcessoNfe = texto;
}

void DetalheNotaIdentificacao::b_moedaClick(ui::Component*)
{
    if (DBEdit31.CanFocus())
        DBEdit31.SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ I.DESCRICAO \"Descrição\", "
                                                          "I.CODIGO_INDICE \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.INDICE I") });
    // The code is the second column of this list; the description comes first.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_INDICE"), escolha);
    DBEdit31Exit(&b_moeda);
}

void DetalheNotaIdentificacao::DBEdit31Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    const QVariant codigo = nota.FieldValues(QStringLiteral("CODIGO_INDICE"));
    // A cleared currency skips the query, and the null value turns into an empty text, so the old
    // description does not stay behind.
    const QVariant descricao = codigo.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("norva_fin.indice"), QStringLiteral("descricao"),
            QStringLiteral("codigo_indice"), QString(), codigo);
    nota.FieldByName(QStringLiteral("DESCRICAO_INDICE"))->SetAsString(descricao.toString());
}

void DetalheNotaIdentificacao::b_NF_OrigemClick(ui::Component*)
{
    if (dbNFOrigem.CanFocus())
        dbNFOrigem.SetFocus();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const bool cliente = ehCliente(m_form.DBEdit1);
    const QVariant parceiro
        = nota.FieldValues(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    const bool comParceiro = !parceiro.isNull() && !parceiro.toString().trimmed().isEmpty();
    const QVariant empresa = nota.FieldValues(QStringLiteral("CODIGO_EMPRESA"));
    // Binds the list and the later single read in the same way. The partner is bound under the
    // same condition that put its parameter into the SQL.
    auto liga = [&](db::Query& q) {
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
        if (comParceiro)
            q.ParamByName(QStringLiteral("CODIGO_PARCEIRO"))->SetValue(parceiro);
    };
    const QStringList sql = sqlNotaOrigem(cliente, comParceiro, false);
    F_PesquisaGlobal5->Query.Close();
    F_PesquisaGlobal5->Query.SQL().Assign(sql);
    liga(F_PesquisaGlobal5->Query);
    // Column 5 is the invoice key. Number and series alone could repeat between partners, so the
    // key is what identifies the chosen row.
    const QVariant escolha
        = F_PesquisaGlobal5->Open(sql.join(QLatin1Char('\n')), 5, 1, 1, pgWordSearch, QString());
    if (escolha.isNull())
        return;
    auto q = NovaQuery();
    // The same company and partner filters apply to the second read, which adds the separate
    // customer and supplier codes that the list merges with NVL.
    q->SQL().Assign(sqlNotaOrigem(cliente, comParceiro, true));
    q->SQL().Add(QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    liga(*q);
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(escolha);
    q->Open();
    if (q->IsEmpty())
        return;
    // The invoice enters editing only once an origin has been chosen and read, so a cancelled
    // look-up leaves it unedited.
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->SetValue(q->FieldValues(QStringLiteral("N° NF")));
    nota.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->SetValue(q->FieldValues(QStringLiteral("Série")));
    // The partner of the kind the invoice takes; an origin invoice of the other kind leaves it.
    const QString codigo = cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR");
    if (!q->FieldByName(codigo)->IsNull())
        nota.FieldByName(codigo)->SetValue(q->FieldValues(codigo));
    // The partner code may have just changed, so its name, CNPJ, state and the rest are completed
    // by the normal partner look-up.
    DBEdit1Exit(&b_NF_Origem);
}

void DetalheNotaIdentificacao::b_propriedadeClick(ui::Component*)
{
    if (DBEdit32.CanFocus())
        DBEdit32.SetFocus();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const bool cliente = ehCliente(m_form.DBEdit1);
    const QString sql
        = QStringLiteral("SELECT /*PRG #1753*/ P.id_propriedade_rural \"Código\", P.Inscricao_Produtor "
                         "\"Inscrição\", P.NOME \"Nome\", P.ENDERECO \"Endereço\"\n"
                         "  FROM norva_ven.v_propriedade_rural P\n")
        + (cliente ? QStringLiteral(" WHERE P.CODIGO_CLIENTE = :CODIGO_PARCEIRO")
                   : QStringLiteral(" WHERE P.CODIGO_FORNECEDOR = :CODIGO_PARCEIRO"));
    F_PesquisaGlobal5->Query.Close();
    F_PesquisaGlobal5->Query.SQL().Assign(sql.split(QLatin1Char('\n')));
    // Limits the list to properties of the invoice's partner. The SQL has to be assigned first,
    // since the parameter comes from its text.
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("CODIGO_PARCEIRO"))
        ->SetValue(nota.FieldValues(
            cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR")));
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 4, 1, pgWordSearch, QString());
    if (escolha.isNull())
        return;
    gravaEscolha(nota, QStringLiteral("ID_PROPRIEDADE_RURAL"), escolha);
    DBEdit32Exit(&b_propriedade);
}

void DetalheNotaIdentificacao::DBEdit32Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    db::Field* propriedade = nota.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    // Removing the property also removes its description, which would otherwise still name the old
    // one.
    if (vazio(propriedade)) {
        nota.FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))->Clear();
        return;
    }
    auto q = lePropriedade(propriedade->Value());
    if (q->IsEmpty())
        return;
    // As in buscaParceiro, the state of the property replaces the partner's state on the invoice.
    nota.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->SetValue(q->FieldValues(QStringLiteral("UF")));
    nota.FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))
        ->SetValue(q->FieldValues(QStringLiteral("DESCRICAO")));
}

// Opens the access key for typing only on electronic document models. Without a model the document
// counts as not electronic and the key stays closed.
void DetalheNotaIdentificacao::ExibeChaveAcesso()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const db::Field* imprime = nota.FindField(QStringLiteral("IMPRIME_NOTA"));
    bool eletronico = false;
    if (const db::Field* modelo = nota.FindField(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")); !vazio(modelo)) {
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ M.ELETRONICO", "  FROM NORVA_FIS.MODELO_DOCUMENTO_EFD M",
            " WHERE M.ID_MODELO_DOCUMENTO_EFD = :ID_MODELO_DOCUMENTO_EFD" });
        q->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->SetValue(modelo->Value());
        q->Open();
        eletronico = !q->IsEmpty() && q->FieldByName(QStringLiteral("ELETRONICO"))->AsInteger() == 1;
    }
    // A model with ELETRONICO = 1 and IMPRIME_NOTA = 0 gives an editable key; IMPRIME_NOTA = 1
    // closes it whatever the model. The colour follows the same result, so a closed field also
    // looks closed.
    const bool editavel = (!imprime || imprime->AsFloat() == 0) && eletronico;
    m_form.DBEdit_ChaveAcessoNFe.SetEnabled(editavel);
    m_form.DBEdit_ChaveAcessoNFe.SetColor(editavel ? ui::clWindow : ui::clMenu);
}

void DetalheNotaIdentificacao::focaPrimeiroAposCategoria()
{
    // The list order is the order of preference. Hidden or disabled edits are passed over, and if
    // none can take the focus it stays where it was.
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &DBEdtCNPJPessoa, &DBEdit4, &DBEdit25, &DBEdit30, &dbNFOrigem, &dbSerieOrigem })
        if (c->CanFocus()) {
            c->SetFocus();
            break;
        }
}

void DetalheNotaIdentificacao::aplicaComplemento()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const bool complemento = nota.FieldByName(QStringLiteral("CATEGORIA_NOTA_COMPLEMENTO"))->AsFloat() == 1;
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &LblNFOrigem, &dbNFOrigem, &b_NF_Origem, &LblSerieComplemento, &dbSerieOrigem })
        c->SetVisible(complemento);
    // The origin number and series are cleared along with being hidden, so values typed under a
    // complement category do not stay on an invoice of another category.
    if (!complemento) {
        nota.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->Clear();
        nota.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->Clear();
    }
}

// The number, document and complement fields the system parameters show.
void DetalheNotaIdentificacao::exibeNumeroDocumento()
{
    const bool complemento = BuscaConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    DBEdit30.SetVisible(complemento);
    Label29.SetVisible(complemento);
    // Positions 240 and 316 are two slots on the row. With the document shown, DBEdit25 takes the
    // first and DBEdit30 the second; without it, DBEdit30 moves up to 240 so that no gap is left.
    // The tab order is swapped together with the positions.
    if (BuscaConfiguracao(QStringLiteral("Documento_Nota_Entrada")).toInt() == 1) {
        DBEdit25.SetVisible(true);
        Label29.SetVisible(DBEdit30.Visible());
        DBEdit25.SetLeft(240);
        DBEdit30.SetLeft(316);
        DBEdit25.SetTabOrder(3);
        DBEdit30.SetTabOrder(4);
    } else {
        DBEdit25.SetVisible(false);
        Label29.SetVisible(false);
        DBEdit30.SetLeft(240);
        DBEdit25.SetLeft(316);
        DBEdit30.SetTabOrder(3);
        DBEdit25.SetTabOrder(4);
    }
    m_form.Contabil.tbsContabil.SetTabVisible(
        BuscaConfiguracao(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toInt() == 1);
}
