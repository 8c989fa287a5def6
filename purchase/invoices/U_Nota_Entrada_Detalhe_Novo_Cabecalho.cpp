// The header fields of the incoming-invoice detail form that look values up and check them: the
// company, currency, ledger account, cost object, rural property, requester, the nature of
// operation of the taxes page and the apportionment table, with F3 on the coded fields.

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

namespace {

// The field bound to the partner edit tells whether the invoice takes a customer or a supplier.
// The look-ups below ask this instead of keeping a flag, so rebinding DBEdit1 switches them all.
bool ehCliente(const ui::DBEdit& codigo)
{
    return codigo.DataField().compare(QLatin1String("CODIGO_CLIENTE"), Qt::CaseInsensitive) == 0;
}

// The description and the state (of its postal code) of a rural property.
std::unique_ptr<db::Query> lePropriedade(const QVariant& id)
{
    // The outer joins keep a property whose postal code is missing or unknown: it still gives one
    // row, with a null UF. An empty result therefore means that the property itself was not found.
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
    // Both variants keep the invoice's key as the fifth column, the position that b_NF_OrigemClick
    // asks the search for. The aliases of the number and series columns are also read back by name
    // there, so renaming one here breaks that read.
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
    // The plain codes are needed because the partner column shown mixes both kinds through NVL: in
    // the customer variant, an invoice with no customer and supplier 50 shows 50 as its "Cliente".
    if (escolhida)
        sql << QStringLiteral("     , N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR");
    // The outer joins keep invoices that have no category or that carry just one kind of partner.
    sql << QStringLiteral("  FROM norva_mat.nota_entrada N, norva_mat.categoria_nota_entrada CT,")
        << QStringLiteral("       norva_mat.fornecedor F, norva_fin.cliente C")
        << QStringLiteral(" WHERE CT.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA")
        << QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR")
        << QStringLiteral("   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE")
        << QStringLiteral("   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The parameter exists in the text only in this case, so the caller must bind it under the
    // same condition. With a partner, invoices of the other kind drop out; without one, all of the
    // company's invoices are offered.
    if (comParceiro)
        sql << (cliente ? QStringLiteral("   AND N.CODIGO_CLIENTE = :CODIGO_PARCEIRO")
                        : QStringLiteral("   AND N.CODIGO_FORNECEDOR = :CODIGO_PARCEIRO"));
    return sql;
}

// Runs its action when the scope ends, also when a check aborts.
class AoSair {
public:
    // The action runs in a destructor, perhaps while an abort unwinds the stack, so an exception
    // leaving it would end the program. What it captures by reference must be declared before the
    // guard.
    explicit AoSair(std::function<void()> acao)
        : m_acao(std::move(acao))
    {
    }
    ~AoSair() { m_acao(); }
    // A copy would run the action a second time.
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    std::function<void()> m_acao;
};

} // namespace

// F3 in a coded field clicks the look-up button beside it, so keyboard and mouse take the same
// path. The partner's code and its CNPJ share one button. A disabled button also disables F3, and
// a sender not listed here is ignored.
void TF_Nota_Entrada_Detalhe_Novo::HeaderKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_F3)
        return;
    ui::SpeedButton* botao = nullptr;
    if (Sender == &DBEdit1 || Sender == &DBEdtCNPJPessoa)
        botao = &b_fornecedor;
    else if (Sender == &DBEdit5)
        botao = &b_empresa;
    else if (Sender == &DBEdit31)
        botao = &b_indice;
    else if (Sender == &Financeiro.Edit2)
        botao = &Financeiro.SpeedButton2;
    else if (Sender == &DBEdit32)
        botao = &b_propriedade;
    else if (Sender == &DBEdit28)
        botao = &b_categoria;
    else if (Sender == &DBEdit11)
        botao = &b_solicitante;
    else if (Sender == &dbNFOrigem)
        botao = &b_NF_Origem;
    if (botao && botao->Enabled())
        botao->Click();
}

// Lets the user pick the partner, writes its code and entity, then runs the exit check of the edit
// just as if the code had been typed. Cancelling the search leaves the invoice unchanged.
void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(ui::Component*)
{
    // An edit that cannot take the focus means the partner is not open to change, so no search is
    // offered.
    if (!DBEdit1.CanFocus())
        return;
    DBEdit1.SetFocus();
    exibicao.vCGCFornecedorold = QStringLiteral("0");
    // The header panel gets its height on every way out from here on, cancelling and refusals
    // included: 320 with the contract expense box visible, 220 without it.
    AoSair altura([this] { Panel1.SetHeight(grbContratoDespesas.Visible() ? 320 : 220); });
    const bool cliente = ehCliente(DBEdit1);
    // Both statements return the code in the second column, so one call below serves customers and
    // suppliers. A supplier's names come from its entity, a customer's from its own table.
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
    const QString anterior = DBEdit1.Text().trimmed();
    const QVariant escolha
        = F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch, QStringLiteral("Razão Social"));
    if (escolha.isNull())
        return;
    exibicao.codigo_fornecedor_pesquisa_lupa = escolha.toDouble();
    db::Query& nota = Lista.Q_Nota_Entrada;
    const QString codigo = cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR");
    gravaEscolha(nota, codigo, escolha);
    if (db::Field* entidade = nota.FindField(QStringLiteral("ID_ENTIDADE")))
        entidade->SetValue(BuscaValorCampo(
            cliente ? QStringLiteral("norva_fin.cliente") : QStringLiteral("norva_mat.fornecedor"),
            QStringLiteral("id_entidade"), codigo.toLower(), QString(), escolha));
    // Codes are compared as text. Going from "120" to "345" warns and clears the origin invoice;
    // choosing "120" again, or filling a blank partner, keeps it.
    if (dbNFOrigem.Visible() && !anterior.isEmpty() && anterior != escolha.toString()) {
        ui::MessageDlg(QStringLiteral("A Nota Fiscal de origem informada não pertence a esse fornecedor!"),
            ui::mtWarning, ui::mbYes);
        // The partner is checked first: if it is refused, the origin number and series are not
        // cleared.
        DBEdit1Exit(&b_fornecedor);
        nota.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->Clear();
        nota.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->Clear();
    } else {
        DBEdit1Exit(&b_fornecedor);
    }
}

// Checks the partner, copies its data into the header and then lets the rural property's state
// prevail. The look-ups of the partner and of the origin invoice call it directly after writing a
// code.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    // A field that the dataset does not have counts as 0.
    auto valor = [&nota](const char* nome) {
        const db::Field* f = nota.FindField(QString::fromLatin1(nome));
        return f ? f->AsFloat() : 0.0;
    };
    // Declared before the first return, so the remembered supplier and the field display are
    // brought up to date also when the invoice is not being edited or the partner is refused.
    AoSair fim([this, &nota] {
        const db::Field* fornecedor = nota.FindField(QStringLiteral("CODIGO_FORNECEDOR"));
        exibicao.vCGCFornecedorold = fornecedor ? fornecedor->AsString() : QString();
        ExibeCamposTransparentes();
    });
    if (!editando(nota)) {
        exibicao.codigo_fornecedor_pesquisa_lupa = 0;
        return;
    }
    // An emptied code must not leave the former partner's CNPJ on the screen.
    if (vazio(DBEdit1.Field()))
        if (db::Field* cnpj = DBEdtCNPJPessoa.Field())
            cnpj->Clear();
    // Set before the check, because validaParceiro refuses on whatever edit this points to.
    ctrl = &DBEdit1;
    if (ehCliente(DBEdit1))
        ValidaClienteNota();
    else
        ValidaFornecedorNota();
    // This must follow the partner check, which writes the partner's own state into the same
    // field. With a partner in SP and a property in MG, the invoice ends with MG.
    const db::Field* propriedade = nota.FindField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    if (!vazio(propriedade)) {
        auto q = lePropriedade(propriedade->Value());
        if (!q->IsEmpty())
            nota.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))
                ->SetValue(q->FieldValues(QStringLiteral("UF")));
    }
    if (valor("CODIGO_CLIENTE") != exibicao.v_codigo_cliente_old
        || valor("CODIGO_FORNECEDOR") != exibicao.v_codigo_fornecedor_old)
        AtualizaTransportadoraParceiro();
    // Remembered only after the checks pass: a refused partner leaves the earlier codes here, so
    // the next exit still sees a difference.
    exibicao.v_codigo_cliente_old = valor("CODIGO_CLIENTE");
    exibicao.v_codigo_fornecedor_old = valor("CODIGO_FORNECEDOR");
}

void TF_Nota_Entrada_Detalhe_Novo::ValidaFornecedorNota()
{
    validaParceiro(false);
}

void TF_Nota_Entrada_Detalhe_Novo::ValidaClienteNota()
{
    validaParceiro(true);
}

// The shared check of both kinds of partner. The suffix picks the field names, such as
// CODIGO_CLIENTE or CGC_FORNECEDOR. A blank code runs no query and is then treated like an unknown
// one: the copied fields are emptied and nothing is refused.
void TF_Nota_Entrada_Detalhe_Novo::validaParceiro(bool cliente)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    const QString sufixo = cliente ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    const db::Field* codigo = nota.FindField(QStringLiteral("CODIGO_") + sufixo);
    std::unique_ptr<db::Query> q;
    if (!vazio(codigo)) {
        q = NovaQuery({ "SELECT /*PRG #1753*/ P.ID_ENTIDADE, P.CGC, P.RAZAO_SOCIAL, P.UF" });
        q->SQL().Add(cliente
                ? QStringLiteral("  FROM NORVA_FIN.CLIENTE P WHERE P.CODIGO_CLIENTE = :CODIGO")
                : QStringLiteral("  FROM NORVA_MAT.FORNECEDOR P WHERE P.CODIGO_FORNECEDOR = :CODIGO"));
        q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo->Value());
        q->Open();
    }
    const bool existe = q && !q->IsEmpty();
    if (existe) {
        const db::Field* entidade = q->FieldByName(QStringLiteral("ID_ENTIDADE"));
        // A partner without an entity skips this check. The refusal comes before the copying, so
        // an inactive partner's name and CNPJ do not reach the header.
        if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) != 1)
            recusa(ctrl ? *ctrl : DBEdit1,
                cliente
                    ? QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                                     "Cadastro de Entidades! ")
                    : QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar "
                                     "o Cadastro de Entidades! "));
    }
    // Only a value that differs is written, so that leaving the field alters no unchanged invoice.
    auto copia = [&](const QString& destino, const char* origem) {
        db::Field* f = nota.FindField(destino);
        if (!f)
            return;
        // With no partner found every source value is null, which makes the same copy clear the
        // fields.
        const QVariant v = existe ? q->FieldValues(QString::fromLatin1(origem)) : QVariant();
        const QString texto = v.isNull() ? QString() : v.toString();
        // A blank field is written only when there is text to put in; a filled one only when the
        // text differs. So "SP" over "SP" writes nothing, "MG" over "SP" writes MG, and an empty
        // source over "SP" writes null.
        if (vazio(f) ? !texto.trimmed().isEmpty() : f->AsString() != texto)
            f->SetValue(texto.isEmpty() ? QVariant() : v);
    };
    copia(QStringLiteral("CGC_") + sufixo, "CGC");
    copia(QStringLiteral("RAZAO_SOCIAL_") + sufixo, "RAZAO_SOCIAL");
    copia(QStringLiteral("UF_CLIENTE_FORNECEDOR"), "UF");
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaTransportadoraParceiro()
{
}

// Offers the companies that the database's permission function grants to the user. The choice is
// then put through DBEdit5Exit, which fills the dependent fields.
void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(ui::Component*)
{
    if (DBEdit5.CanFocus())
        DBEdit5.SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ E.CODIGO_EMPRESA \"Código Empresa\", "
                         "E.RAZAO_SOCIAL \"Razão Social\""),
            QStringLiteral("  FROM NORVA_FIS.EMPRESA E"),
            QStringLiteral(" WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1") });
    // The code is the first column of this search.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_EMPRESA"), escolha);
    DBEdit5Exit(&b_empresa);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    // The permission is tested again because a typed code has not gone through the search. The
    // outer join keeps a company that has no country, which then gives a null CODIGO_PAIS.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS",
        "  FROM NORVA_FIS.EMPRESA E, NORVA_FIS.PAIS P", " WHERE P.ID_PAIS(+) = E.ID_PAIS",
        "   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1" });
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    q->Open();
    if (q->IsEmpty()) {
        // Cleared before the refusal, so that the rejected code does not stay in the invoice.
        nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Clear();
        recusa(DBEdit5, QStringLiteral("Empresa não permitida ou não cadastrada!"));
    }
    nota.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        ->SetValue(q->FieldValues(QStringLiteral("RAZAO_SOCIAL")));
    nota.FieldByName(QStringLiteral("UF_EMPRESA"))->SetValue(q->FieldValues(QStringLiteral("UF")));
    nota.FieldByName(QStringLiteral("CODIGO_PAIS"))->SetValue(q->FieldValues(QStringLiteral("CODIGO_PAIS")));
    atualizaConsultaChaveAcesso();
    if (!vazio(nota.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))) {
        // Forgetting the last key makes the exit handler below treat the present one as new, since
        // the key must be looked at again for the other company.
        exibicao.v_ChaveAcessoNfe.clear();
        exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(&DBEdit5);
    }
}

// Checked in any state; the key's check digit and its agreement with the typed data are checked
// before the post.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    const db::Field* chave = nota.FindField(QStringLiteral("CHAVE_ACESSO_NFE"));
    const db::Field* importada = nota.FindField(QStringLiteral("IMPORTADA"));
    // With no key, or on an imported invoice, an earlier error mark is reset to "N" and the SEFAZ
    // buttons are left as they are.
    if (vazio(chave) || (importada && importada->AsFloat() == 1)) {
        exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    SBSinconizaSEFAZ.SetEnabled(true);
    SBConsultaSEFAZ.SetEnabled(true);
    // Must come before the test below, which depends on whether the query panel is visible.
    atualizaConsultaChaveAcesso();
    const QString texto = chave->AsString();
    // Leaving the field twice with the same key enters here once. DBEdit5Exit empties the
    // remembered key to enter again.
    if (PnConsultaChaveAcesso.Visible() && texto != exibicao.v_ChaveAcessoNfe) {
        exibicao.SincronizaTecnoSpeed = 0;
        ConsultaChaveDocumentoDestinado();
    }
    // Remembered also while the panel is hidden, so showing the panel later does not by itself
    // make the key count as new.
    exibicao.v_ChaveAcessoNfe = texto;
}

void TF_Nota_Entrada_Detalhe_Novo::ConsultaChaveDocumentoDestinado()
{
}

void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(ui::Component*)
{
    if (DBEdit31.CanFocus())
        DBEdit31.SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ I.DESCRICAO \"Descrição\", "
                                                          "I.CODIGO_INDICE \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.INDICE I") });
    // The description is listed first, so the code to store is the second column.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_INDICE"), escolha);
    DBEdit31Exit(&b_indice);
}

// Refreshes the description shown beside the currency code. A null code gives an empty
// description, and no code is refused here.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    const QVariant codigo = nota.FieldValues(QStringLiteral("CODIGO_INDICE"));
    const QVariant descricao = codigo.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("norva_fin.indice"), QStringLiteral("descricao"),
            QStringLiteral("codigo_indice"), QString(), codigo);
    nota.FieldByName(QStringLiteral("DESCRICAO_INDICE"))->SetAsString(descricao.toString());
}

// Works in two steps: the search returns just the key of the chosen invoice, then a second query
// reads that invoice's number, series and partner codes. The partner written here is checked at
// the end like a typed one.
void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(ui::Component*)
{
    if (dbNFOrigem.CanFocus())
        dbNFOrigem.SetFocus();
    db::Query& nota = Lista.Q_Nota_Entrada;
    const bool cliente = ehCliente(DBEdit1);
    const QVariant parceiro
        = nota.FieldValues(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    // Decides both the shape of the statement and the binding in liga; the two must agree, or a
    // parameter would be missing or left unbound.
    const bool comParceiro = !parceiro.isNull() && !parceiro.toString().trimmed().isEmpty();
    const QVariant empresa = nota.FieldValues(QStringLiteral("CODIGO_EMPRESA"));
    auto liga = [&](db::Query& q) {
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
        if (comParceiro)
            q.ParamByName(QStringLiteral("CODIGO_PARCEIRO"))->SetValue(parceiro);
    };
    const QStringList sql = sqlNotaOrigem(cliente, comParceiro, false);
    F_PesquisaGlobal5->Query.Close();
    // The text goes in before liga binds, because the parameters belong to the statement. The same
    // text is handed to Open.
    F_PesquisaGlobal5->Query.SQL().Assign(sql);
    liga(F_PesquisaGlobal5->Query);
    const QVariant escolha
        = F_PesquisaGlobal5->Open(sql.join(QLatin1Char('\n')), 5, 1, 1, pgWordSearch, QString());
    if (escolha.isNull())
        return;
    auto q = NovaQuery();
    q->SQL().Assign(sqlNotaOrigem(cliente, comParceiro, true));
    // Works as a plain addition because the statement ends inside its WHERE clause. Company and
    // partner still apply, so the row read meets the same conditions as the list.
    q->SQL().Add(QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    liga(*q);
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(escolha);
    q->Open();
    if (q->IsEmpty())
        return;
    // Editing starts only once the chosen invoice has been read, so cancelling does not put an
    // unchanged invoice into edit state.
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->SetValue(q->FieldValues(QStringLiteral("N° NF")));
    nota.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->SetValue(q->FieldValues(QStringLiteral("Série")));
    // The partner of the kind the invoice takes; an origin invoice of the other kind leaves it.
    const QString codigo = cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR");
    // On an invoice that takes a supplier, an origin with customer 80 and no supplier leaves the
    // supplier as it was; an origin with supplier 50 writes 50.
    if (!q->FieldByName(codigo)->IsNull())
        nota.FieldByName(codigo)->SetValue(q->FieldValues(codigo));
    DBEdit1Exit(&b_NF_Origem);
}

// Lists the rural properties of the invoice's partner. While the partner code is null the
// comparison matches no row, so the partner has to be chosen first.
void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(ui::Component*)
{
    if (DBEdit32.CanFocus())
        DBEdit32.SetFocus();
    db::Query& nota = Lista.Q_Nota_Entrada;
    const bool cliente = ehCliente(DBEdit1);
    const QString sql
        = QStringLiteral("SELECT /*PRG #1753*/ P.id_propriedade_rural \"Código\", P.Inscricao_Produtor "
                         "\"Inscrição\", P.NOME \"Nome\", P.ENDERECO \"Endereço\"\n"
                         "  FROM norva_ven.v_propriedade_rural P\n")
        + (cliente ? QStringLiteral(" WHERE P.CODIGO_CLIENTE = :CODIGO_PARCEIRO")
                   : QStringLiteral(" WHERE P.CODIGO_FORNECEDOR = :CODIGO_PARCEIRO"));
    F_PesquisaGlobal5->Query.Close();
    F_PesquisaGlobal5->Query.SQL().Assign(sql.split(QLatin1Char('\n')));
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("CODIGO_PARCEIRO"))
        ->SetValue(nota.FieldValues(
            cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR")));
    // The property's key is the first column here.
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 4, 1, pgWordSearch, QString());
    if (escolha.isNull())
        return;
    gravaEscolha(nota, QStringLiteral("ID_PROPRIEDADE_RURAL"), escolha);
    DBEdit32Exit(&b_propriedade);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    db::Field* propriedade = nota.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    // Removing the property clears its description but leaves the state as it stands; the
    // partner's own state returns when the partner field is next checked.
    if (vazio(propriedade)) {
        nota.FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))->Clear();
        return;
    }
    auto q = lePropriedade(propriedade->Value());
    // An unknown property changes nothing in the header and is not refused.
    if (q->IsEmpty())
        return;
    // The property's state replaces the partner's, as in DBEdit1Exit, so the result is the same
    // whichever of the two fields is left last.
    nota.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->SetValue(q->FieldValues(QStringLiteral("UF")));
    nota.FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))
        ->SetValue(q->FieldValues(QStringLiteral("DESCRICAO")));
}

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(ui::Component*)
{
    F_PesquisaGlobal->Query.Close();
    // Names are compared in upper case, so the search word must arrive in upper case to match.
    // This is the one look-up here that filters by the typed word in its own SQL, hence WordSearch
    // is true.
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ E.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\""),
            QStringLiteral("  FROM norva_rh.funcionario F, norva_ven.v_entidade E"),
            QStringLiteral(" WHERE E.ID_ENTIDADE = F.ID_ENTIDADE"),
            QStringLiteral("   AND UPPER(E.NOME) LIKE :wordsearch"), QStringLiteral(" ORDER BY E.NOME") });
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_FUNCIONARIO"), escolha);
    DBEdit11Exit(&b_solicitante);
}

// Checked in any state: the requester's name is read again whenever the field is left.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    const QVariant codigo = nota.FieldValues(QStringLiteral("CODIGO_FUNCIONARIO"));
    // The arguments are the table, the column to read, the key column and, last, the key's value.
    // A null code skips the read and leaves the name null.
    const QVariant nome = codigo.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("norva_rh.funcionario"), QStringLiteral("nome"),
            QStringLiteral("codigo_funcionario"), QString(), codigo);
    // A locked invoice is put into edit state only when the stored name is out of date; leaving
    // the field on an unchanged one does not touch it.
    if (!editando(nota) && nota.FieldValues(QStringLiteral("NOME")) != nome)
        nota.Edit();
    if (editando(nota))
        nota.FieldByName(QStringLiteral("NOME"))->SetValue(nome);
    // Without a name there is no requester to test, so a blank code passes.
    if (nome.toString().isEmpty())
        return;
    // Whether the requester is active is kept on the entity, so the employee's entity is read
    // first; 1 means active, as for the partners.
    const QVariant entidade = BuscaValorCampo(QStringLiteral("norva_rh.funcionario"),
        QStringLiteral("id_entidade"), QStringLiteral("codigo_funcionario"), QString(), codigo);
    if (EntidadeAtiva(entidade.toDouble()) != 1)
        recusa(DBEdit11,
            QStringLiteral(
                "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! "));
}

void TF_Nota_Entrada_Detalhe_Novo::ligaCabecalhoNota()
{
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // The same controls as in HeaderKeyDown: a new coded field needs an entry in both places, or
    // F3 does nothing in it.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit1, &DBEdtCNPJPessoa, &DBEdit5,
             &DBEdit31, &Financeiro.Edit2, &DBEdit32, &DBEdit28, &DBEdit11, &dbNFOrigem })
        c->OnKeyDown = ui::bind(this, &Self::HeaderKeyDown);
    // The look-up handlers call the exit handlers themselves after writing a choice, so a picked
    // value and a typed one get the same checks.
    b_fornecedor.OnClick = ui::bind(this, &Self::b_fornecedorClick);
    DBEdit1.OnExit = ui::bind(this, &Self::DBEdit1Exit);
    // DBEdit5Exit also calls this handler, because a change of company affects the access key.
    DBEdit_ChaveAcessoNFe.OnExit = ui::bind(this, &Self::DBEdit_ChaveAcessoNFeExit);
    b_solicitante.OnClick = ui::bind(this, &Self::b_solicitanteClick);
    b_NF_Origem.OnClick = ui::bind(this, &Self::b_NF_OrigemClick);
    b_empresa.OnClick = ui::bind(this, &Self::b_empresaClick);
    DBEdit5.OnExit = ui::bind(this, &Self::DBEdit5Exit);
    b_indice.OnClick = ui::bind(this, &Self::b_moedaClick);
    DBEdit31.OnExit = ui::bind(this, &Self::DBEdit31Exit);
    DBEdit32.OnExit = ui::bind(this, &Self::DBEdit32Exit);
    b_propriedade.OnClick = ui::bind(this, &Self::b_propriedadeClick);
    DBEdit11.OnExit = ui::bind(this, &Self::DBEdit11Exit);
    b_categoria.OnClick = ui::bind(this, &Self::b_categoriaClick);
    B_Grava.OnClick = ui::bind(this, &Self::B_GravaClick);
    B_Novo.OnClick = ui::bind(this, &Self::B_NovoClick);

    // The model's default species and series, the series rendered with the model's format.
    Q_EspecieSerie.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ M.ESPECIE_PADRAO, M.SERIE_PADRAO, M.FORMATO_SERIE,"),
            QStringLiteral("       LTRIM(TO_CHAR(M.SERIE_PADRAO, M.FORMATO_SERIE)) SERIE_FORMATADA"),
            QStringLiteral("  FROM NORVA_FIS.MODELO_DOCUMENTO_EFD M"),
            QStringLiteral(" WHERE M.CODIGO = :CODIGO_MODELO_DOCUMENTO") });
}
