/*
 * Disables a range of CT-e numbers for one emitter: the row typed in Q_inutilizacaoCTe is checked,
 * sent to the manager over HTTP and, once accepted, stored with its protocol. Control runs from
 * B_GravaClick through inutiliza and EnviaInutilizacaoCTe to gravaLinha, which opens the next row.
 * Company choice, search and typing all end in edtEmitenteExit, which turns the code in the edit
 * into the row's ID_ENTIDADE_EMIT and reopens the list. The row must therefore be open before an
 * emitter is set. m_emitenteEmpresa, looked up with the company, decides whether the row keeps a
 * company code.
 */
#include "edoc/dialogs/InutilizacaoCTe.h"

#include "edoc/dialogs/InutilizacaoEdoc.h"
#include "edoc/support/SAT.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Erro.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace inutilizacao {

// Splits the manager's answer into protocol number and message. Both separators become blanks
// first, so "123|X|Texto livre" turns into "123 X Texto livre": the number is "123", the second
// field "X" is skipped and the message is "Texto livre", inner blanks kept.
Protocolo LeRespostaCTe(const QString& resposta)
{
    QString texto = resposta.trimmed();
    texto.replace(u'|', u' ').replace(u';', u' ');
    Protocolo p;
    const qsizetype branco = texto.indexOf(u' ');
    // An answer of a single word is all protocol number, and the message stays empty.
    if (branco < 0) {
        p.numero = texto;
        return p;
    }
    p.numero = texto.left(branco);
    const qsizetype depois = texto.indexOf(u' ', branco + 1);
    // Without a second blank there is no third field: "123|X" gives the number "123" and an empty
    // message, and the "X" is dropped.
    p.mensagem = depois < 0 ? QString() : texto.mid(depois + 1).trimmed();
    return p;
}

// Writes the pairs as name=value lines in list order, each ended by CR LF, the last one included,
// and encodes the whole text with sat::CodificaCorpo. A pair such as Serie and 1 becomes the line
// "Serie=1".
QString CampoArquivo(const QList<std::pair<QString, QString>>& campos)
{
    QString linhas;
    for (const auto& [nome, valor] : campos)
        linhas += nome + u'=' + valor + QStringLiteral("\r\n");
    return QString::fromLatin1(sat::CodificaCorpo(linhas));
}

} // namespace inutilizacao

namespace {

// The CT-e carriers: entities with a carrier row that issues CT-e.
constexpr const char* kTransportadoraCTe = "   AND EXISTS (SELECT 1 FROM NORVA_VEN.TRANSPORTADORA T"
                                           "                WHERE T.ID_ENTIDADE = E.ID_ENTIDADE"
                                           "                  AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)";

// The CT-e carrier of an entity code or id (`coluna` is one of two fixed names); empty when none.
inutilizacao::Emitente BuscaTransportadora(const char* coluna, const QVariant& valor)
{
    auto q = NovaQuery({ "SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.NOME", "  FROM NORVA_VEN.ENTIDADE E" });
    // The column name goes into the SQL text, because a bind parameter cannot stand for a column;
    // that is why it has to be one of the fixed names, while the value itself is bound.
    q->SQL().Add(QStringLiteral(" WHERE E.%1 = :VALOR").arg(QString::fromLatin1(coluna)));
    q->SQL().Add(QString::fromLatin1(kTransportadoraCTe));
    q->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor.toDouble());
    q->Open();
    if (q->IsEmpty())
        return {};
    return { q->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value(),
        q->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value(),
        q->FieldByName(QStringLiteral("NOME"))->AsString() };
}

// Everything is kept as text because the values go straight into the address, the cookie and the
// form fields. The year has two digits and comes from the database clock, so 2031 would be "31".
struct ParametrosManager {
    QString ano, usuario, host, porta, grupo, senha, cnpj, mensageiro;
};

// The company's manager settings with the emitter's tax digits; nothing when the company has none.
std::optional<ParametrosManager> LeParametrosManager(double empresa, double emitente)
{
    // The emitter's entity is tied to the company only by the two bound values. The result is
    // therefore also empty when the entity id matches nobody, as with the 0 of a row without
    // emitter, even if the company has its settings.
    auto q = NovaQuery(
        {
            "SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,",
            "       P.EDOC_SENHA, NORVA.SO_NUMERO(ENT.CPF_CNPJ) CNPJ, P.MENSAGEIRO",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_VEN.ENTIDADE ENT",
            " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND ENT.ID_ENTIDADE = :ID_ENTIDADE",
        },
        { { "CODIGO_EMPRESA", empresa }, { "ID_ENTIDADE", emitente } });
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    const auto campo
        = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->AsString(); };
    return ParametrosManager { campo("ANO"), campo("EDOC_USUARIO"), campo("EDOC_HOST"), campo("EDOC_PORTA"),
        campo("EDOC_GRUPO"), campo("EDOC_SENHA"), campo("CNPJ"), campo("MENSAGEIRO") };
}

} // namespace

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_Inutilizacao_CTe"))
{
    SetName(QStringLiteral("F_Inutilizacao_CTe"));
    Q_inutilizacaoCTe.SetName(QStringLiteral("Q_inutilizacaoCTe"));
    // The outer joins keep the row when its company code or emitter is null, which BeforePost and
    // an unknown emitter code can both bring about. NOME, RAZAO_SOCIAL and CNPJ come from the
    // joined tables and are not part of the insert.
    Q_inutilizacaoCTe.SQL().Assign({
        QStringLiteral("SELECT I.NUMERO_INICIAL, I.NUMERO_FINAL, I.MOTIVO, I.SERIE, I.DATA_CRIACAO,"),
        QStringLiteral(
            "       I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.ID_CTE_INUTILIZACAO, I.CODIGO_EMPRESA,"),
        QStringLiteral(
            "       E.RAZAO_SOCIAL, I.ID_ENTIDADE_EMIT, ENT.NOME, NORVA.SO_NUMERO(ENT.CPF_CNPJ) CNPJ"),
        QStringLiteral("  FROM NORVA_FIS.CTE_INUTILIZACAO I, NORVA_FIS.EMPRESA E, NORVA_VEN.ENTIDADE ENT"),
        QStringLiteral(" WHERE E.CODIGO_EMPRESA(+) = I.CODIGO_EMPRESA"),
        QStringLiteral("   AND ENT.ID_ENTIDADE(+) = I.ID_ENTIDADE_EMIT"),
        QStringLiteral("   AND I.ID_CTE_INUTILIZACAO = :ID_CTE_INUTILIZACAO"),
    });
    // Posted rows wait in the cache until they are applied; the statement below then writes them,
    // since a query over three tables needs its insert spelled out.
    Q_inutilizacaoCTe.SetCachedUpdates(true);
    Up_inutilizacaoCTe.SetName(QStringLiteral("Up_inutilizacaoCTe"));
    // Creation date and user are taken from SYSDATE and USER at the insert, so values in those two
    // fields of the row are ignored.
    Up_inutilizacaoCTe.InsertSQL().Assign({
        QStringLiteral("INSERT INTO NORVA_FIS.CTE_INUTILIZACAO"),
        QStringLiteral(
            "  (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO,"),
        QStringLiteral("   MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)"),
        QStringLiteral("VALUES"),
        QStringLiteral("  (:ID_CTE_INUTILIZACAO, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER,"),
        QStringLiteral("   :MOTIVO, :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :ID_ENTIDADE_EMIT)"),
    });
    Q_inutilizacaoCTe.SetUpdateObject(&Up_inutilizacaoCTe);
    // The key is drawn from the sequence when the row is created, not when it is saved, so an
    // abandoned row leaves a gap in the numbering.
    Q_inutilizacaoCTe.OnNewRecord = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_CTE_INUTILIZACAO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("norva_fis.sq_cte_inutilizacao")));
    };
    // A company without a carrier entity of its own keeps its disablements without company code.
    Q_inutilizacaoCTe.BeforePost = [this](db::Dataset& d) {
        // Done at the post so that it has the last word over the company code that inutiliza puts
        // into the row.
        if (m_emitenteEmpresa == 0)
            d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Clear();
    };

    Q_Inutilizacoes.SetName(QStringLiteral("Q_Inutilizacoes"));
    // Only rows with a protocol are listed, newest first; the motive is cut to its first 250
    // characters for the grid.
    Q_Inutilizacoes.SQL().Assign({
        QStringLiteral("SELECT I.*, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO"),
        QStringLiteral("  FROM NORVA_FIS.CTE_INUTILIZACAO I"),
        QStringLiteral(" WHERE I.ID_ENTIDADE_EMIT = :ID_ENTIDADE_EMIT"),
        QStringLiteral("   AND I.NUMERO_PROTOCOLO IS NOT NULL"),
        QStringLiteral(" ORDER BY I.DATA_CRIACAO DESC"),
    });
    Q_Empresa.SetName(QStringLiteral("Q_Empresa"));
    // The quoted aliases are the key and list fields that montaTela gives the combo, so they must
    // change together. The code is padded to two places, making company 3 "(03) ...", and since
    // the order follows this text, 3 sorts ahead of 12.
    Q_Empresa.SQL().Assign({
        QStringLiteral("SELECT E.CODIGO_EMPRESA \"Empresa\","),
        QStringLiteral(
            "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL \"Razão Social\""),
        QStringLiteral("  FROM NORVA_FIS.EMPRESA E"),
        QStringLiteral(" WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)"),
        QStringLiteral(" ORDER BY 2"),
    });
    Q_BuscaEntidade.SetName(QStringLiteral("Q_BuscaEntidade"));
    Q_BuscaEntidade.SQL().Assign({
        QStringLiteral("SELECT NORVA.SO_NUMERO(E.CPF_CNPJ) CNPJ, E.NOME"),
        QStringLiteral("  FROM NORVA_VEN.ENTIDADE E"),
        QStringLiteral(" WHERE E.ID_ENTIDADE = :ID_ENTIDADE"),
    });

    montaTela();
    OnShow = ui::bind(this, &TF_Inutilizacao_CTe::FormShow);
    DBLookupComboBox1.OnSelect = ui::bind(this, &TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp);
    btnPesquisaEmitente.OnClick = ui::bind(this, &TF_Inutilizacao_CTe::btnPesquisaEmitenteClick);
    edtEmitente.OnKeyDown = ui::bind(this, &TF_Inutilizacao_CTe::edtEmitenteKeyDown);
    edtEmitente.OnExit = ui::bind(this, &TF_Inutilizacao_CTe::edtEmitenteExit);
    B_Grava.OnClick = ui::bind(this, &TF_Inutilizacao_CTe::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_Inutilizacao_CTe::B_GravaClick);
    DoCreate();
}

void TF_Inutilizacao_CTe::montaTela()
{
    SetCaption(QStringLiteral("Inutilização CTe"));
    SetBounds(0, 0, 860, 480);
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption(QStringLiteral("&Inutilizar"));

    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(140);
    // Puts the control 18 below the top of its label, with the same left edge and width: a label
    // at y 4 gives an edit at y 22. The focus control lets the label lead to its edit.
    const auto rotulo = [](ui::Label& l, const char* texto, ui::Control& c, int x, int y, int largura) {
        l.SetCaption(QString::fromUtf8(texto));
        l.SetBounds(x, y, largura, 16);
        l.SetFocusControl(&c);
        c.SetBounds(x, y + 18, largura, 24);
    };
    rotulo(Label6, "Empresa", DBLookupComboBox1, 8, 4, 360);
    DBLookupComboBox1.SetListSource(&DS_Empresa);
    DBLookupComboBox1.SetKeyField(QStringLiteral("Empresa"));
    DBLookupComboBox1.SetListField(QStringLiteral("Razão Social"));

    rotulo(Label7, "Emitente", edtEmitente, 376, 4, 90);
    edtEmitente.SetDecimals(0);
    edtEmitente.SetShowSeparator(false);
    btnPesquisaEmitente.SetCaption(QStringLiteral("..."));
    btnPesquisaEmitente.SetHint(QStringLiteral("Pesquisa o emitente (F3)"));
    // Placed by hand to sit beside the emitter edit: 376 + 90 ends at 466, two more give 468, and
    // 22 is the top that rotulo gave the edit.
    btnPesquisaEmitente.SetBounds(468, 22, 24, 24);
    rotulo(Label8, "Razão Social", E_NomeEmitente, 496, 4, 340);
    E_NomeEmitente.SetDataSource(&DS_inutilizacaoCTe);
    // The name is shown from the row's NOME field, which edtEmitenteExit fills; it is read-only
    // because the code alone determines the emitter.
    E_NomeEmitente.SetDataField(QStringLiteral("NOME"));
    E_NomeEmitente.SetReadOnly(true);
    E_NomeEmitente.SetTabStop(false);

    const auto campo = [this, &rotulo](ui::Label& l, const char* texto, ui::DBEdit& edit, const char* coluna,
                           int x, int y, int largura) {
        rotulo(l, texto, edit, x, y, largura);
        edit.SetDataSource(&DS_inutilizacaoCTe);
        edit.SetDataField(QString::fromLatin1(coluna));
    };
    campo(Label1, "Série", E_Serie, "SERIE", 8, 50, 60);
    campo(Label2, "Faixa Inicial", E_NumeroInicial, "NUMERO_INICIAL", 76, 50, 110);
    campo(Label3, "Faixa Final", E_NumeroFinal, "NUMERO_FINAL", 194, 50, 110);
    campo(Label4, "Motivo", E_Motivo, "MOTIVO", 8, 94, 640);

    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetDataSource(&DS_Inutilizacoes);
    DBGrid1.AddColumn(QStringLiteral("SERIE"), QStringLiteral("Série"));
    DBGrid1.AddColumn(QStringLiteral("NUMERO_INICIAL"), QStringLiteral("Faixa Inicial"));
    DBGrid1.AddColumn(QStringLiteral("NUMERO_FINAL"), QStringLiteral("Faixa Final"));
    DBGrid1.AddColumn(QStringLiteral("MOTIVO_FORMATADO"), QStringLiteral("Motivo"), 300);
    DBGrid1.AddColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data"));
    DBGrid1.AddColumn(QStringLiteral("NUMERO_PROTOCOLO"), QStringLiteral("Protocolo"));
    DBGrid1.AddColumn(QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário"));
}

// Gives 0 while no company is chosen, as the null key converts to 0.
double TF_Inutilizacao_CTe::empresaEscolhida() const
{
    return DBLookupComboBox1.KeyValue().toDouble();
}

// Prepares the form in a fixed order: the company first, because the carrier lookup reads it from
// the combo, then the new row, because the emitter is written into its fields. An emitter id
// handed over in vEmitente wins over the company's own carrier.
void TF_Inutilizacao_CTe::FormShow(ui::Component* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    Q_Empresa.Close();
    Q_Empresa.Open();
    DBLookupComboBox1.SetKeyValue(RetornaEmpresaAtual());
    novaLinha();
    if (vEmitente <= 0) {
        BuscaEmitentePadrao(false);
        return;
    }
    // Whether the company has a carrier of its own decides the row's company code, also when the
    // opener chose the emitter.
    m_emitenteEmpresa = TransportadoraDaEmpresa().id.toDouble();
    // The opener hands over an entity id; the edit works with codes.
    const inutilizacao::Emitente e = BuscaTransportadora("ID_ENTIDADE", vEmitente);
    // An id that is no CT-e carrier comes back empty and puts 0 in the edit; the exit handler then
    // leaves the row without emitter. Calling the handler directly is what carries the code into
    // the row and the list.
    edtEmitente.SetValue(e.codigo.toDouble());
    edtEmitenteExit(&edtEmitente);
    E_Serie.SetFocus();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp(ui::Component*)
{
    abreLista();
    // The new company's carrier replaces whatever emitter was there, and the list is opened again
    // at the end of this call, now for that emitter.
    BuscaEmitentePadrao(true);
}

// Finds the company's own carrier by comparing the tax numbers of entity and company, both passed
// through NORVA.SO_NUMERO, as no key joins the two tables here. The first row found is taken;
// without one the result is empty.
inutilizacao::Emitente TF_Inutilizacao_CTe::TransportadoraDaEmpresa() const
{
    auto q = NovaQuery(
        {
            "SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.NOME",
            "  FROM NORVA_VEN.ENTIDADE E, NORVA_FIS.EMPRESA EMP",
            " WHERE EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND NORVA.SO_NUMERO(E.CPF_CNPJ) = NORVA.SO_NUMERO(EMP.CGC)",
            kTransportadoraCTe,
        },
        { { "CODIGO_EMPRESA", empresaEscolhida() } });
    q->Open();
    if (q->IsEmpty())
        return {};
    return { q->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value(),
        q->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value(),
        q->FieldByName(QStringLiteral("NOME"))->AsString() };
}

// Proposes the company's own carrier as emitter. With substitui true the edit always changes, to
// the carrier's code or to 0 when there is none; with false a code already in the edit stays and
// only an empty edit is filled.
void TF_Inutilizacao_CTe::BuscaEmitentePadrao(bool substitui)
{
    const inutilizacao::Emitente propria = TransportadoraDaEmpresa();
    // Stored on both paths, because BeforePost needs to know whether the company has a carrier
    // even when another emitter is kept.
    m_emitenteEmpresa = propria.id.toDouble();
    if (m_emitenteEmpresa != 0) {
        Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetAsFloat(m_emitenteEmpresa);
        if (substitui || edtEmitente.Value() == 0)
            edtEmitente.SetValue(propria.codigo.toDouble());
    } else if (substitui) {
        edtEmitente.SetValue(0);
    }
    // The edit has the final say: this resolves its code again and overwrites the id set above, so
    // a kept code brings back its own id.
    edtEmitenteExit(&edtEmitente);
}

void TF_Inutilizacao_CTe::btnPesquisaEmitenteClick(ui::Component*)
{
    edtEmitente.SetFocus();
    // The WHERE 1 = 1 lets the carrier condition, which begins with AND, follow directly. Using
    // the same condition as BuscaTransportadora means the search offers just those entities that
    // the exit handler will also accept.
    const QString sql = QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE \"Emitente\", E.RAZAO_SOCIAL \"Razão Social\", E.ID_ENTIDADE\n"
        "  FROM NORVA_VEN.ENTIDADE E\n"
        " WHERE 1 = 1\n%1\n"
        " ORDER BY E.RAZAO_SOCIAL")
                            .arg(QString::fromLatin1(kTransportadoraCTe));
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 3, 2, 1, pgWordSearch, QString());
    // A null answer means nothing was picked, and the code already in the edit is kept. Otherwise
    // the answer is an entity id, which has to be turned into the code the edit shows.
    if (!escolha.isNull()) {
        const inutilizacao::Emitente e = BuscaTransportadora("ID_ENTIDADE", escolha);
        Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetValue(e.id);
        edtEmitente.SetValue(e.codigo.toDouble());
    }
    edtEmitenteExit(&edtEmitente);
}

void TF_Inutilizacao_CTe::edtEmitenteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3) {
        // Zeroing the key marks it as handled, so F3 gets no further treatment after the search.
        Key = 0;
        btnPesquisaEmitenteClick(Sender);
    }
}

// The one place where the emitter code becomes row data. It looks the code up among the CT-e
// carriers, writes id and name together so they cannot disagree, and reopens the list. Other
// methods set the edit and then call it, since a value set in code causes no exit event.
void TF_Inutilizacao_CTe::edtEmitenteExit(ui::Component*)
{
    db::Query& q = Q_inutilizacaoCTe;
    // Fields can be written only in an insert or edit state; a new row is already in one, a posted
    // row has to be reopened.
    if (q.State() == db::DataSetState::Browse)
        q.Edit();
    const double codigo = static_cast<double>(edtEmitente.Value());
    // Code 0 means no emitter and saves the query. An unknown code ends the same way, with a null
    // id and a cleared name.
    const inutilizacao::Emitente e
        = codigo != 0 ? BuscaTransportadora("CODIGO_ENTIDADE", codigo) : inutilizacao::Emitente {};
    q.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetValue(e.id);
    if (e.nome.isEmpty())
        q.FieldByName(QStringLiteral("NOME"))->Clear();
    else
        q.FieldByName(QStringLiteral("NOME"))->SetAsString(e.nome);
    abreLista();
}

// Reopens the list of earlier disablements for the row's emitter. With the row's query closed or
// no emitter in it the parameter is null, and as an SQL comparison with null matches nothing, the
// list comes up empty.
void TF_Inutilizacao_CTe::abreLista()
{
    Q_Inutilizacoes.Close();
    Q_Inutilizacoes.ParamByName(QStringLiteral("ID_ENTIDADE_EMIT"))
        ->SetValue(Q_inutilizacaoCTe.Active()
                ? Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->Value()
                : QVariant());
    // The type is stated after the value because a null carries no type of its own.
    Q_Inutilizacoes.ParamByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetDataType(db::ParamType::Float);
    Q_Inutilizacoes.Open();
}

void TF_Inutilizacao_CTe::novaLinha()
{
    inutilizacao::AbreLinhaNova(Q_inutilizacaoCTe, QStringLiteral("ID_CTE_INUTILIZACAO"));
}

void TF_Inutilizacao_CTe::B_GravaClick(ui::Component*)
{
    if (inutilizacao::ConfirmaInutilizacao())
        inutiliza();
}

// Checks the row and hands its values to EnviaInutilizacaoCTe. Pending input is written first, so
// that the check and the request see what is on the screen; a range that fails ConfereFaixa ends
// here with nothing sent.
void TF_Inutilizacao_CTe::inutiliza()
{
    detailgrid::EscrevePendente(*this);
    db::Query& q = Q_inutilizacaoCTe;
    const auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    if (!inutilizacao::ConfereFaixa(q, true))
        return;

    if (q.State() == db::DataSetState::Browse)
        q.Edit();
    const double empresa = empresaEscolhida();
    // The company code may be cleared again at the post, so the request gets the local value and
    // not the field.
    campo("CODIGO_EMPRESA")->SetAsFloat(empresa);
    try {
        // Refusals and connection failures are already reported inside the call, by its own
        // handler; the handler here also covers the reading of the fields passed as arguments.
        EnviaInutilizacaoCTe(campo("NUMERO_INICIAL")->AsString(), campo("NUMERO_FINAL")->AsString(), empresa,
            campo("SERIE")->AsString(), campo("MOTIVO")->AsString());
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao Inutilizar numeração!\r") + inutilizacao::TextoDaFalha(e));
    }
}

// Sends the request and stores the row only after the manager has accepted it. Missing settings
// and the messenger test end with a message and a plain return, while a refusal is thrown and
// shown by the handler at the end; in all these cases the typed row stays as it was for another
// attempt.
void TF_Inutilizacao_CTe::EnviaInutilizacaoCTe(const QString& numeroInicial, const QString& numeroFinal,
    double empresa, const QString& serie, const QString& motivo)
{
    try {
        const double emitente = Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->AsFloat();
        const std::optional<ParametrosManager> p = LeParametrosManager(empresa, emitente);
        if (!p) {
            ui::MessageDlg(QStringLiteral("Parâmetros não cadastrados para empresa %1! Por Favor verifique!")
                               .arg(empresa),
                ui::mtError, ui::mbOK);
            return;
        }
        // Closed first so that it runs again for the present emitter; its CNPJ serves both the
        // login cookie and the form field.
        Q_BuscaEntidade.Close();
        Q_BuscaEntidade.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(emitente);
        Q_BuscaEntidade.Open();
        const QString cnpj = Q_BuscaEntidade.FieldByName(QStringLiteral("CNPJ"))->AsString();
        // The company's messenger decides, as for NF-e: the emitter's earlier rows carry none.
        if (p->mensageiro != u"M") {
            ui::MessageDlg(
                QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para "
                               "ambientes de produção o serviço de Inutilização de CT-e será "
                               "desativado pela SEFAZ conforme Norma Técnica 2023.001"),
                ui::mtError, ui::mbOK);
            return;
        }
        ServerURL = QStringLiteral("http://") + p->host + u':' + p->porta;
        net::Client cliente(ServerURL);
        net::applyOutsideSettings(cliente);
        net::Request pedido = net::Request::post(QStringLiteral("/ManagerAPIWeb/cte/inutiliza"));
        pedido.setHeaderLine(sat::LinhaCookie(cnpj, p->grupo, p->usuario, p->senha));
        if (!p->senha.isEmpty())
            pedido.addSecret(p->senha);
        // This list is the single source for two forms of the same data: a form field for each
        // pair and, encoded together, the "arquivo" field. A field added or renamed here changes
        // both alike.
        const QList<std::pair<QString, QString>> campos = {
            { QStringLiteral("Ano"), p->ano },
            { QStringLiteral("cnpj"), cnpj },
            { QStringLiteral("Serie"), serie },
            { QStringLiteral("CTIni"), numeroInicial },
            { QStringLiteral("CTFin"), numeroFinal },
            { QStringLiteral("Justificativa"), motivo },
        };
        for (const auto& [nome, valor] : campos)
            pedido.addFormField(nome, valor);
        pedido.addFormField(QStringLiteral("arquivo"), inutilizacao::CampoArquivo(campos));

        const QString resposta = cliente.send(pedido).text();
        // The acceptance test comes before the parsing, because LeRespostaCTe takes the first word
        // of whatever it gets as the protocol number.
        if (!inutilizacao::RespostaAceita(resposta))
            throw core::ModuleError(inutilizacao::TextoRecusa(resposta));
        const inutilizacao::Protocolo protocolo = inutilizacao::LeRespostaCTe(resposta);
        ui::MessageDlg(protocolo.mensagem, ui::mtInformation, ui::mbOK);
        gravaLinha(protocolo.numero);
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + inutilizacao::TextoDaFalha(e),
            ui::mtError, ui::mbOK);
    }
}

// The row written, then a new one for the same emitter with series, numbers and motive empty.
void TF_Inutilizacao_CTe::gravaLinha(const QString& protocolo)
{
    db::Query& q = Q_inutilizacaoCTe;
    // Needs the row in an insert or edit state, which inutiliza saw to before sending. The
    // protocol is also what makes the row appear in the list, as that skips rows without one.
    q.FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->SetAsString(protocolo);
    // Id and name are copied now because novaLinha replaces the current row, and its fields with
    // it.
    const QVariant emitente = q.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->Value();
    const QVariant nome = q.FieldByName(QStringLiteral("NOME"))->Value();
    detailgrid::GravaEmTransacao(
        q, [](bool) {},
        [&q] {
            if (q.State() == db::DataSetState::Browse)
                q.Edit();
        });
    novaLinha();
    // The edit still shows the emitter's code, so restoring id and name is enough to keep all
    // three in step without another lookup. The list is reopened last, as it takes its emitter
    // from this new row and should include the one just written.
    q.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetValue(emitente);
    q.FieldByName(QStringLiteral("NOME"))->SetValue(nome);
    abreLista();
}
