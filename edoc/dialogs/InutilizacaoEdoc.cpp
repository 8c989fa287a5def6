/*
 * Takes one numbering range from the entry row through confirmation, checks and sending, and
 * writes it to the database once it has been accepted. The checks and reply parsing at the top are
 * free functions that keep no state. The dialog works on two queries: a cached one holding the
 * single new row and a read-only list of recorded ranges. Showing the form loads the list and
 * appends the blank row; a successful send saves that row, then does both again. The service-note
 * flag steers both the list filter and the sending route, so it has to be set before the form is
 * shown.
 */
#include "edoc/dialogs/InutilizacaoEdoc.h"

#include "edoc/support/ManagerCallbacks.h"
#include "edoc/support/SAT.h"
#include "framework/DetailGridComum.h"
#include "framework/U_Erro.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Settings.h"
#include "platform/ui/Dialogs.h"

namespace inutilizacao {

namespace {

// The text after the n-th occurrence of `separador` (the whole text when there are fewer).
QString aposOcorrencia(const QString& texto, QChar separador, int n)
{
    // Moves past one separator per turn. With "a,b,c" and n = 2 the start goes 0, 2, 4 and "c" is
    // returned.
    qsizetype inicio = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype p = texto.indexOf(separador, inicio);
        // Running out of separators returns what follows the last one found: "a,b" with n = 2
        // gives "b", and the text comes back whole just when it holds no separator.
        if (p < 0)
            return texto.mid(inicio);
        inicio = p + 1;
    }
    return texto.mid(inicio);
}

} // namespace

bool RespostaAceita(const QString& resposta)
{
    // The bars are part of the match, so a 102 inside a longer number such as 51027 does not count
    // as acceptance. The rejection words are tested as well because a reply may carry the code and
    // still report a refusal.
    return resposta.contains(QLatin1StringView("|102|")) && !resposta.contains(QLatin1StringView("EXCEPTION"))
        && !resposta.contains(QLatin1StringView("REJEICAO"), Qt::CaseInsensitive)
        && !resposta.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive);
}

QString TextoRecusa(const QString& resposta)
{
    // Commas inside the reason survive, since the cut is made at the second one alone: "X,1,serie,
    // numero" gives "serie, numero".
    return aposOcorrencia(resposta, u',', 2);
}

// Meant for a reply that RespostaAceita has passed: it takes the first word of any text as the
// protocol, even that of a refusal.
Protocolo LeResposta(const QString& resposta)
{
    // For "123|102|ok, Homologado" the text becomes "123 102 ok, Homologado", the number "123" and
    // the message "Homologado". Trimming comes first so that leading white space does not leave
    // the number empty.
    QString texto = resposta.trimmed();
    texto.replace(u'|', u' ').replace(u';', u' ');
    const qsizetype branco = texto.indexOf(u' ');
    Protocolo p;
    // Without a blank the whole text is the number and the message stays empty.
    p.numero = branco < 0 ? texto : texto.left(branco);
    // The comma is looked for after the number; when there is none, the whole remainder becomes
    // the message.
    p.mensagem = aposOcorrencia(texto.mid(p.numero.size()), u',', 1).trimmed();
    return p;
}

// Stops at the first failing check, so the clerk sees one message at a time. Nothing in the record
// is changed.
bool ConfereFaixa(const db::Dataset& q, bool exigeEmitente)
{
    const auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    const auto recusa = [](const char* texto, ui::MsgDlgType tipo = ui::mtError) {
        ui::MessageDlg(QString::fromUtf8(texto), tipo, ui::mbOK);
        return false;
    };
    // The null checks precede the comparison further down, which reads both numbers as floats and
    // could not tell an empty field from a real value.
    if (campo("NUMERO_INICIAL")->IsNull())
        return recusa("O Campo faixa inicial deve ser preenchido!");
    if (campo("NUMERO_FINAL")->IsNull())
        return recusa("O Campo faixa final deve ser preenchido!");
    if (campo("SERIE")->AsString().isEmpty())
        return recusa("O Campo Série deve ser preenchido!");
    // `exigeEmitente` is tested first, so a record without the column ID_ENTIDADE_EMIT, as in this
    // dialog, never has it looked up. An id of 0 counts as not filled in.
    if (exigeEmitente && (campo("ID_ENTIDADE_EMIT")->IsNull() || campo("ID_ENTIDADE_EMIT")->AsFloat() == 0))
        return recusa("O Emitente deve ser preenchido!");
    // Equal numbers pass, so a single number is disabled by entering it twice: 50 to 50 is
    // accepted, 50 to 49 is refused.
    if (campo("NUMERO_FINAL")->AsFloat() < campo("NUMERO_INICIAL")->AsFloat())
        return recusa("O campo faixa inicial não pode ser maior que o campo faixa final!", ui::mtWarning);
    // The rule accepts fifteen characters although the message says "more than 15".
    if (campo("MOTIVO")->AsString().size() < 15)
        return recusa("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
    return true;
}

QString TextoDaFalha(const std::exception& e)
{
    // The pointer form of the cast yields null for other exception types instead of throwing, and
    // those fall through to the general text.
    if (const auto* n = dynamic_cast<const net::Error*>(&e))
        return n->text();
    return TextoErro(e);
}

void AbreLinhaNova(db::Query& registro, const QString& parametroId)
{
    // The query is closed first so that the null id takes effect on the next opening. The type is
    // set explicitly because a null value carries none of its own.
    registro.Close();
    db::Param* id = registro.ParamByName(parametroId);
    id->SetDataType(db::ParamType::Float);
    id->Clear();
    registro.Open();
    registro.Append();
}

bool ConfirmaInutilizacao()
{
    // Any result other than Yes, such as closing the box, counts as a refusal.
    return ui::MessageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"),
               ui::mtConfirmation, ui::mbYesNo)
        == ui::mrYes;
}

} // namespace inutilizacao

namespace {

// The fields are filled by position in LeParametrosManager. They all have the same type, so
// changing the order here without changing it there still compiles and mixes up the values.
struct ParametrosManager {
    QString ano, usuario, host, porta, grupo, senha, cnpj, mensageiro;
};

// The year is the database server's, in two digits (2031 gives "31"), so the workstation's clock
// plays no part. The join needs the company in both tables; otherwise the result is empty and an
// error is raised.
ParametrosManager LeParametrosManager(double empresa)
{
    auto q = NovaQuery(
        {
            "SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,",
            "       P.EDOC_SENHA, NORVA.SO_NUMERO(E.CGC) CNPJ, P.MENSAGEIRO",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E",
            " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        },
        { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    if (q->IsEmpty())
        throw core::ModuleError(
            QStringLiteral("A empresa %1 não tem parâmetros de documentos eletrônicos.").arg(empresa));
    const auto campo
        = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->AsString(); };
    return { campo("ANO"), campo("EDOC_USUARIO"), campo("EDOC_HOST"), campo("EDOC_PORTA"),
        campo("EDOC_GRUPO"), campo("EDOC_SENHA"), campo("CNPJ"), campo("MENSAGEIRO") };
}

} // namespace

// `gerenciador` is kept as a plain pointer and not deleted here, so it must outlive the dialog's
// sends. It may be null: that matters only when a range has to go through it.
TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(ui::Component* AOwner, IManagerCallbacks* gerenciador)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_Inutilizacao_eDoc"))
    , m_gerenciador(gerenciador)
{
    SetName(QStringLiteral("F_Inutilizacao_eDoc"));
    Q_inutilizacaoEdoc.SetName(QStringLiteral("Q_inutilizacaoEdoc"));
    Q_inutilizacaoEdoc.SQL().Assign({
        QStringLiteral("SELECT I.NUMERO_INICIAL, I.NUMERO_FINAL, I.MOTIVO, I.SERIE, I.DATA_CRIACAO,"),
        QStringLiteral(
            "       I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.ID_INUTILIZACAO_NFE, I.CODIGO_EMPRESA,"),
        QStringLiteral("       I.INDICADOR_OPERACAO"),
        QStringLiteral("  FROM NORVA_MAT.INUTILIZACAO_NFE I"),
        QStringLiteral(" WHERE I.ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE"),
    });
    // With cached updates a posted row stays in memory until it is applied, so nothing reaches the
    // table before the range has been accepted.
    Q_inutilizacaoEdoc.SetCachedUpdates(true);
    Up_inutilizacaoEdoc.SetName(QStringLiteral("Up_inutilizacaoEdoc"));
    // Creation date and user come from the database session, not from the row. The XML column is
    // absent here and is filled by GravaXMLInutilizacao afterwards.
    Up_inutilizacaoEdoc.InsertSQL().Assign({
        QStringLiteral("INSERT INTO NORVA_MAT.INUTILIZACAO_NFE"),
        QStringLiteral(
            "  (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO,"),
        QStringLiteral("   MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)"),
        QStringLiteral("VALUES"),
        QStringLiteral("  (:ID_INUTILIZACAO_NFE, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER,"),
        QStringLiteral("   :MOTIVO, :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO)"),
    });
    Q_inutilizacaoEdoc.SetUpdateObject(&Up_inutilizacaoEdoc);
    // Runs for each appended row. The id is drawn at once, so it is known before the insert and
    // can serve the XML update too; a row that is never sent leaves a gap in the sequence.
    Q_inutilizacaoEdoc.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_INUTILIZACAO_NFE"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("norva_mat.sq_inutilizacao_nfe")));
        d.FieldByName(QStringLiteral("INDICADOR_OPERACAO"))->SetAsFloat(cmbOperacao.ItemIndex());
    };

    Q_Inutilizacoes.SetName(QStringLiteral("Q_Inutilizacoes"));
    // The outer join keeps ranges of a company that has no parameter row. With NOTA_SERVICO = 0
    // the series condition is always true and no series is filtered out; with 1 only the company's
    // service-note series remains.
    Q_Inutilizacoes.SQL().Assign({
        QStringLiteral(
            "SELECT I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO,"),
        QStringLiteral("       I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.INDICADOR_OPERACAO,"),
        QStringLiteral("       DECODE(:NOTA_SERVICO, 0, P.MENSAGEIRO, 'M') MENSAGEIRO"),
        QStringLiteral("  FROM NORVA_MAT.INUTILIZACAO_NFE I, NORVA_NFE.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA(+) = I.CODIGO_EMPRESA"),
        QStringLiteral("   AND I.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND I.NUMERO_PROTOCOLO IS NOT NULL"),
        QStringLiteral(
            "   AND (:NOTA_SERVICO = 0 OR I.SERIE = (SELECT V.SERIE_NFSE FROM NORVA_VEN.PARAMETROS V"),
        QStringLiteral("                                        WHERE V.CODIGO_EMPRESA = I.CODIGO_EMPRESA))"),
        QStringLiteral(" ORDER BY I.DATA_CRIACAO DESC"),
    });
    montaTela();
    OnShow = ui::bind(this, &TF_Inutilizacao_eDoc::FormShow);
    // The button and the menu item share one handler, so both ask for confirmation.
    B_Grava.OnClick = ui::bind(this, &TF_Inutilizacao_eDoc::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_Inutilizacao_eDoc::B_GravaClick);
    DoCreate();
}

// The buttons for a new record are hidden because novaLinha supplies the blank row itself.
void TF_Inutilizacao_eDoc::montaTela()
{
    SetCaption(QStringLiteral("Inutilização"));
    SetBounds(0, 0, 860, 460);
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption(QStringLiteral("&Inutilizar"));

    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(96);
    // Places a label and, 18 pixels lower, the edit bound to its column. A row at y = 4 puts its
    // edits at 22, the top also given to the operation box.
    const auto campo = [this](ui::Label& rotulo, const char* texto, ui::DBEdit& edit, const char* coluna,
                           int x, int y, int largura) {
        rotulo.SetCaption(QString::fromUtf8(texto));
        rotulo.SetBounds(x, y, largura, 16);
        rotulo.SetFocusControl(&edit);
        edit.SetBounds(x, y + 18, largura, 24);
        edit.SetDataSource(&DS_inutilizacaoEdoc);
        edit.SetDataField(QString::fromLatin1(coluna));
    };
    campo(Label1, "Série", E_Serie, "SERIE", 8, 4, 60);
    campo(Label2, "Faixa Inicial", E_NumeroInicial, "NUMERO_INICIAL", 76, 4, 110);
    campo(Label3, "Faixa Final", E_NumeroFinal, "NUMERO_FINAL", 194, 4, 110);
    campo(Label4, "Motivo", E_Motivo, "MOTIVO", 8, 48, 640);
    Label5.SetCaption(QStringLiteral("Operação"));
    Label5.SetBounds(312, 4, 120, 16);
    Label5.SetFocusControl(&cmbOperacao);
    cmbOperacao.SetBounds(312, 22, 120, 24);
    cmbOperacao.SetStyle(ui::csDropDownList);
    // The position in this list is the value stored in INDICADOR_OPERACAO, so reordering the items
    // would change the meaning of saved rows.
    cmbOperacao.SetItems({ QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saída") });
    cmbOperacao.SetItemIndex(1);
    // Chosen with the mouse only: typing never changes the operation.
    cmbOperacao.OnKeyDown = [](ui::Component*, ui::Word& Key, ui::ShiftState) { Key = 0; };
    cmbOperacao.OnKeyPress = [](ui::Component*, QChar& Key) { Key = QChar(); };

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
    DBGrid1.AddColumn(QStringLiteral("INDICADOR_OPERACAO"), QStringLiteral("Operação"));
}

void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica)
{
    // Nothing is reloaded here: a change made while the form is open reaches the list at its next
    // opening, but a send at once.
    m_notaServico = pnota_servico_eletronica;
}

void TF_Inutilizacao_eDoc::FormShow(ui::Component* Sender)
{
    // The base class prepares the form before the queries are opened. Each showing starts with a
    // fresh list and a blank row.
    TF_DetailGrid5::FormShow(Sender);
    abreLista();
    novaLinha();
}

void TF_Inutilizacao_eDoc::abreLista()
{
    Q_Inutilizacoes.Close();
    Q_Inutilizacoes.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(RetornaEmpresaAtual().toDouble());
    // Reduced to 0 or 1 because the SQL compares the parameter with 0 and a double flag could hold
    // any other value.
    Q_Inutilizacoes.ParamByName(QStringLiteral("NOTA_SERVICO"))->SetAsInteger(m_notaServico != 0 ? 1 : 0);
    Q_Inutilizacoes.Open();
}

void TF_Inutilizacao_eDoc::novaLinha()
{
    inutilizacao::AbreLinhaNova(Q_inutilizacaoEdoc, QStringLiteral("ID_INUTILIZACAO_NFE"));
}

void TF_Inutilizacao_eDoc::B_GravaClick(ui::Component*)
{
    // The question comes before the checks, so a clerk may confirm a range that ConfereFaixa then
    // refuses.
    if (inutilizacao::ConfirmaInutilizacao())
        inutiliza();
}

void TF_Inutilizacao_eDoc::inutiliza()
{
    // Comes before the checks because they read the row's fields, not the edit boxes.
    detailgrid::EscrevePendente(*this);
    db::Query& q = Q_inutilizacaoEdoc;
    const auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    if (!inutilizacao::ConfereFaixa(q, false))
        return;

    // Fields can be assigned only in an editing state. A row still being inserted is left as it
    // is.
    if (q.State() == db::DataSetState::Browse)
        q.Edit();
    const double empresa = RetornaEmpresaAtual().toDouble();
    campo("CODIGO_EMPRESA")->SetAsFloat(empresa);
    // Written again here because the box may have been changed after OnNewRecord set the first
    // value.
    campo("INDICADOR_OPERACAO")->SetAsFloat(cmbOperacao.ItemIndex());
    try {
        EnviaInutilizacao(campo("NUMERO_INICIAL")->AsString(), campo("NUMERO_FINAL")->AsString(), empresa,
            campo("SERIE")->AsString(), campo("MOTIVO")->AsString());
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao Inutilizar numeração!\r") + inutilizacao::TextoDaFalha(e));
    }
}

// Sends by one of two routes and saves the row after acceptance. Errors end in a message here and
// are not passed on; the new blank row is opened only on success, so a refused range stays on
// screen for correction.
void TF_Inutilizacao_eDoc::EnviaInutilizacao(const QString& numeroInicial, const QString& numeroFinal,
    double empresa, const QString& serie, const QString& motivo)
{
    try {
        const ParametrosManager p = LeParametrosManager(empresa);
        // Service notes go to the server whatever the company's own setting is; for the rest, "M"
        // selects the server and any other value the opener's component.
        const QString mensageiro = m_notaServico != 0 ? QStringLiteral("M") : p.mensageiro;
        if (mensageiro != u"M") {
            // The opener's NF-e component; a manager of the server variant refuses with its reason.
            if (!m_gerenciador)
                throw core::ModuleError(
                    QStringLiteral("A inutilização de NF-e desta empresa é feita pelo gerenciador de "
                                   "documentos local, que não está aberto."));
            TRetornoManager r;
            m_gerenciador->InutilizarNFe(
                p.ano, p.cnpj, r, motivo, numeroFinal, numeroInicial, serie, QStringLiteral("55"));
            // Shown for acceptance and refusal alike. Only code 102 goes on to save the row.
            ui::MessageDlg(
                r.codigoRetorno + QStringLiteral(" - ") + r.descricaoRetorno, ui::mtInformation, ui::mbOK);
            if (r.codigoRetorno != u"102")
                return;
            gravaLinha(r.protocolo, &r.XML);
        } else {
            net::Client cliente(QStringLiteral("http://") + p.host + u':' + p.porta);
            net::applyOutsideSettings(cliente);
            net::Request pedido
                = net::Request::post(m_notaServico != 0 ? QStringLiteral("/ManagerAPIWeb/nfse/inutiliza")
                                                        : QStringLiteral("/ManagerAPIWeb/nfe/inutiliza"));
            pedido.setHeaderLine(sat::LinhaCookie(p.cnpj, p.grupo, p.usuario, p.senha));
            if (!p.senha.isEmpty())
                pedido.addSecret(p.senha);
            pedido.addFormField(QStringLiteral("Grupo"), p.grupo)
                .addFormField(QStringLiteral("CNPJ"), p.cnpj)
                .addFormField(QStringLiteral("Ano"), p.ano)
                .addFormField(QStringLiteral("Serie"), serie)
                .addFormField(QStringLiteral("NFIni"), numeroInicial)
                .addFormField(QStringLiteral("NFFin"), numeroFinal)
                .addFormField(QStringLiteral("Justificativa"), motivo);
            const QString resposta = cliente.send(pedido).text();
            // Has to precede LeResposta, which would turn the first word of a refusal into a
            // protocol.
            if (!inutilizacao::RespostaAceita(resposta))
                throw core::ModuleError(inutilizacao::TextoRecusa(resposta));
            const inutilizacao::Protocolo protocolo = inutilizacao::LeResposta(resposta);
            ui::MessageDlg(protocolo.mensagem, ui::mtInformation, ui::mbOK);
            // This route passes no XML, so the XML update is skipped.
            gravaLinha(protocolo.numero, nullptr);
        }
        // Reached on both routes after the save, so the reloaded list can include the range just
        // recorded.
        abreLista();
        novaLinha();
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + inutilizacao::TextoDaFalha(e),
            ui::mtError, ui::mbOK);
    }
}

// The row and its XML in one transaction.
void TF_Inutilizacao_eDoc::gravaLinha(const QString& protocolo, const QStringList* xml)
{
    db::Query& q = Q_inutilizacaoEdoc;
    // Needs the row in an editing state, which inutiliza has ensured.
    q.FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->SetAsString(protocolo);
    const double id = q.FieldByName(QStringLiteral("ID_INUTILIZACAO_NFE"))->AsFloat();
    detailgrid::GravaEmTransacao(
        q,
        [&](bool) {
            // The update finds its row by id, so the row must have been inserted by then. The
            // lines are joined with CR LF into one text.
            if (xml)
                GravaXMLInutilizacao(id, xml->join(QStringLiteral("\r\n")));
        },
        [&q] {
            // Makes the row editable again when it was left in browse state, so that its fields
            // can be assigned once more.
            if (q.State() == db::DataSetState::Browse)
                q.Edit();
        });
}

void TF_Inutilizacao_eDoc::GravaXMLInutilizacao(double id, const QString& xml)
{
    try {
        auto q = NovaQuery({
            "UPDATE NORVA_MAT.INUTILIZACAO_NFE",
            "   SET XML = :XML",
            " WHERE ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE",
        });
        // Bound as a memo because an XML document can exceed the length of an ordinary string
        // parameter.
        q->ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
        q->ParamByName(QStringLiteral("ID_INUTILIZACAO_NFE"))->SetAsFloat(id);
        q->ExecSQL();
    } catch (const std::exception& e) {
        // Raised again with its context rather than shown, so the caller learns that the XML was
        // not stored.
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar o XML da inutilizacao!\r") + inutilizacao::TextoDaFalha(e));
    }
}
