// The e-mail of a title's slip: a notification row for the client's financial addresses with the
// slip attached, written by the notification composer.

#include <QFileInfo>

#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "framework/U_Notify.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// A missing column, a null and an empty text all read as empty. A mistyped column name therefore
// raises no error here.
QString campo(const db::Query& q, const char* nome)
{
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

// Joins the client's addresses of type 'FI' with ";". Blank ones are skipped, so a client with
// none gives an empty text, which the sender tests for. The query sets no order and duplicates
// stay in the list.
QString TF_eDocImpressaoBoleto::BuscaEmailsFinanceiroEntidade(double entidade)
{
    auto q = NovaQuery({ "SELECT E.CODIGO_ENTIDADE, E.NOME, M.EMAIL, M.TIPO_MAIL",
                           "  FROM NORVA_VEN.ENTIDADE E, NORVA_VEN.ENTIDADE_EMAIL M",
                           " WHERE E.ID_ENTIDADE = :ID_ENTIDADE AND M.ID_ENTIDADE = E.ID_ENTIDADE",
                           "   AND M.TIPO_MAIL = 'FI'" },
        { { "ID_ENTIDADE", entidade } });
    q->Open();
    QStringList emails;
    for (q->First(); !q->Eof(); q->Next())
        if (!campo(*q, "EMAIL").trimmed().isEmpty())
            emails << campo(*q, "EMAIL").trimmed();
    return emails.join(u';');
}

// With a manager attached the text goes to its log and no dialog opens; otherwise the user has to
// answer a dialog for each call.
void TF_eDocImpressaoBoleto::LogGerenciador(const QString& texto) const
{
    if (Gerenciador)
        Gerenciador->exibirLog(texto, ui::clRed);
    else
        ui::MessageDlg(QStringLiteral("ATENÇÃO! ") + texto, ui::mtWarning, ui::mbOK);
}

// The empty path makes the full overload load the slip itself.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar)
{
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

// True does not prove that a message went out: it is also returned when sending is not requested,
// when the company has it switched off and when the title's data is not found. False means a
// missing address or comes from the composer.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(
    double SequencialTitulo, const QString& Caminho, bool Enviar)
{
    if (!Enviar)
        return true;
    // Asks first whether the title's company sends slips by e-mail, so that a company with this
    // switched off ends without any message.
    auto envia = NovaQuery({ "SELECT 1 FROM NORVA_FIN.TITULO_RECEBER T, NORVA_FIN.PARAMETROS P",
                               " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
                               "   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1" },
        { { "SEQUENCIAL_TITULO_RECEBER", SequencialTitulo } });
    envia->Open();
    if (envia->IsEmpty())
        return true;
    // Text, notification process and invoice are outer joins, so a title without them still gives
    // a row and their columns read as empty. Without a process there is no sender, which stops the
    // sending below. Several related invoices would give several rows; only the first is used.
    auto dados = NovaQuery(
        { "SELECT P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, A.ASSUNTO, A.MENSAGEM, PN.REMETENTE_DEFAULT,",
            "       PN.ID_PROCESSO_NOTIFICACAO, C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ, "
            "T.CODIGO_EMPRESA,",
            "       T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, E.CGC EMPRESA_CNPJ,",
            "       E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP,",
            "       E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE, NS.NOTA_SAIDA",
            "  FROM NORVA_FIN.TITULO_RECEBER T",
            "  JOIN NORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO "
            "= 1",
            "  LEFT JOIN NORVA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO",
            "  LEFT JOIN NORVA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = "
            "A.ID_PROCESSO_NOTIFICACAO",
            "  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
            "  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
            "  LEFT JOIN NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
            "         ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
            "  LEFT JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
            " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
        { { "SEQUENCIAL_TITULO_RECEBER", SequencialTitulo } });
    dados->Open();
    if (dados->IsEmpty()) {
        LogGerenciador(QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados."));
        return true;
    }
    const db::Query& d = *dados;
    const QString destinatarios
        = BuscaEmailsFinanceiroEntidade(d.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    const QString remetente = campo(d, "REMETENTE_DEFAULT");
    // Both conditions are passed on separately, because sender and recipients can be missing at
    // the same time and each has its own message.
    if (destinatarios.trimmed().isEmpty() || remetente.trimmed().isEmpty()) {
        // Every title without addresses is told and counts as not sent.
        ReportaEnderecosAusentes(
            SequencialTitulo, remetente.trimmed().isEmpty(), destinatarios.trimmed().isEmpty());
        return false;
    }

    TNotificacoes n;
    n.chave = SequencialTitulo;
    n.tabela = QStringLiteral("NORVA_FIN.TITULO_RECEBER");
    n.remetente = remetente;
    n.destinatario = destinatarios;
    n.assunto = campo(d, "ASSUNTO");
    n.mensagem = campo(d, "MENSAGEM");
    n.nome = campo(d, "RAZAO_SOCIAL");
    n.codigoEmpresa = d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // Not null at this point: a sender that is not blank can only come from a process row joined
    // on this id.
    n.idProcesso = d.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->AsFloat();
    // Must be set before the attachment is built, which copies this id.
    n.Entidade->idEntidade = d.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    // The column alias doubles as the tag name, EMPRESA_UF filling <EMPRESA_UF>, so an alias
    // renamed in the query has to be renamed here too.
    for (const char* c : { "EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP",
             "EMPRESA_UF", "EMPRESA_CIDADE", "CLIENTE_CNPJ" })
        n.Entidade->adicionarTag(QStringLiteral("<%1>").arg(QLatin1String(c)), campo(d, c));
    // Set apart from the loop because the client's name has no alias equal to its tag.
    n.Entidade->adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), campo(d, "RAZAO_SOCIAL"));
    // No column of the query supplies these tags; they are registered with an empty text.
    for (const char* c : { "CLIENTE_LISTA_ATRASADOS", "CLIENTE_TOTAL_ATRASADOS", "CLIENTE_LISTA_VENCER",
             "CLIENTE_TOTAL_VENCER", "CLIENTE_LISTA_ABERTOS", "CLIENTE_TOTAL_ABERTOS",
             "CLIENTE_LIMITE_CREDITO", "CLIENTE_SALDO_LIMITE_CREDITO" })
        n.Entidade->adicionarTag(QStringLiteral("<%1>").arg(QLatin1String(c)), QString());
    const db::Field* vencimento = d.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    n.Entidade->adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
        vencimento->IsNull() ? QString()
                             : vencimento->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    n.Entidade->adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), campo(d, "NOTA_SAIDA"));
    // A path given by the caller is used as it is. If loading gives no path either, the
    // notification still goes on, without an attachment and without the <LISTA_ANEXO> tag.
    const QString caminho = Caminho.isEmpty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!caminho.isEmpty()) {
        const QString nome = QFileInfo(caminho).fileName();
        n.ListaAnexos.push_back(
            TAnexo { nome, caminho, TF_Notify::getTamanhoArquivoFormatado(caminho), n.Entidade->idEntidade });
        n.Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nome);
    }
    auto notify = std::make_unique<TF_Notify>(this);
    // n is moved from here, so every field, tag and attachment has to be set above.
    TListaNotificacoes lista { std::move(n) };
    return notify->notificar(lista);
}

// Can report twice for one title, once per missing side. The invoice serves only to name the title
// in the text: when none matches both status filters, the message still appears, with number and
// series blank.
void TF_eDocImpressaoBoleto::ReportaEnderecosAusentes(double titulo, bool semRemetente, bool semDestinatario)
{
    auto q = NovaQuery(
        { "SELECT NF.NUMERO_NOTA, NF.SERIE", "  FROM NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
            "   AND NS.SITUACAO = 'I'",
            "  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
            "   AND NF.SITUACAO = 'A'", " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
        { { "SEQUENCIAL_TITULO_RECEBER", titulo } });
    q->Open();
    const QString nota = q->IsEmpty() ? QString() : campo(*q, "NUMERO_NOTA");
    const QString serie = q->IsEmpty() ? QString() : campo(*q, "SERIE");
    if (semRemetente)
        LogGerenciador(
            QStringLiteral("É necessário informar o email do remetente(Processo Notificação 1) para a NFe ")
            + nota + QStringLiteral(" série ") + serie);
    if (semDestinatario)
        LogGerenciador(
            QStringLiteral("É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                           "Entidade) para a NFe ")
            + nota + QStringLiteral(" série ") + serie);
}
