// The carrier's e-mail after a load is sent: every outgoing invoice of the loads that hold an
// authorised invoice of the selection, listed in groups of at most ten per load, one notification
// per group and carrier address, written from the carrier's auto text. A variant of the form may
// attach the group's documents to each notification recorded; their failure keeps the notification.

#include <optional>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Expedicao.h"
#include "framework/U_Notify.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

namespace {

// Collects the authorised invoices of a selection, finds the loads they travel in and records
// notifications for the carriers of those loads. EnviarEmailTransportadora passes the selection to
// the database through NORVA.CLAUSULA_IN under this key, then reads one ordered result and cuts it
// into groups. Each GrupoEmail is started from its first row, gathers invoice text and access keys
// row by row, and is written out when the load changes or the group is full. Nothing is mailed
// here: the outcome is rows in NORVA.NOTIFICACAO, each committed on its own.
constexpr int kSelecaoAutorizadas = 15;
// A load of 23 invoices gives three groups, of 10, 10 and 3.
constexpr int kNotasPorEmail = 10;

// Writes a key held in a double as plain digits. The default format of QString::number keeps six
// significant digits and would turn 1234567 into 1.23457e+06.
QString numero(double valor)
{
    return QString::number(valor, 'f', 0);
}

// One group: a load's invoices (at most ten) for one notification per carrier address.
struct GrupoEmail {
    double romaneio = 0;
    QString transportadora; // the carrier's key, as the log names it
    QString razaoTransportadora;
    // False when the carrier has no auto text. Subject, message and process then stay unset and
    // the group is only logged, never recorded.
    bool autoTexto = false;
    QString assunto;
    // Still contains the <lista_dados_notas> placeholder until the group is closed, because the
    // list is not known before then.
    QString mensagem;
    double processo = 0;
    std::vector<std::pair<QString, QString>> enderecos; // recipient, sender
    // Grows by one block per invoice and is put into the message in one go when the group closes.
    QString lista;
    QStringList chaves; // the access keys of the group's invoices
    double chave = 0; // the group's first invoice: the notification's key and company
    double empresa = 0;
};

// The group's auto text and the carrier's addresses, with the placeholders replaced.
GrupoEmail iniciaGrupo(db::Query& q)
{
    // Reads the row q stands on, so the call must come on the group's first invoice, before q
    // moves. That row also decides the company whose sender address and name are used for the
    // whole group.
    GrupoEmail g;
    g.romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    g.transportadora = numero(q.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsFloat());
    g.razaoTransportadora = q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    g.chave = q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    g.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    auto qryAutoTexto
        = NovaQuery({ "SELECT /*PRG #3978*/ A.ASSUNTO, A.MENSAGEM, A.ID_PROCESSO_NOTIFICACAO",
                        "  FROM NORVA.AUTO_TEXTO A", " WHERE A.ID_AUTO_TEXTO = :ID_AUTO_TEXTO" },
            { { "ID_AUTO_TEXTO", q.FieldByName(QStringLiteral("ID_AUTO_TEXTO"))->AsFloat() } });
    qryAutoTexto->Open();
    // Gives one row per address of the carrier's entity, each with the sender set up for the
    // invoice's company. An empty result means either no address or no parameters for that
    // company.
    auto Q_DadosEmailTransp = NovaQuery(
        { "SELECT /*PRG #3979*/ EE.EMAIL DESTINO, P.MAIL_FATURAMENTO_SAIDA REMETENTE, E.RAZAO_SOCIAL",
            "  FROM NORVA_VEN.TRANSPORTADORA T, NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_VEN.PARAMETROS P,",
            "       NORVA_FIS.EMPRESA E", " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
            "   AND EE.ID_ENTIDADE = T.ID_ENTIDADE", "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", g.empresa },
            { "SEQUENCIAL_TRANSPORTADORA",
                q.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsFloat() } });
    Q_DadosEmailTransp->Open();
    QString empresa;
    for (; !Q_DadosEmailTransp->Eof(); Q_DadosEmailTransp->Next()) {
        // The company name comes with the address rows and stays empty when there are none. That
        // does no harm, as a group without addresses is never recorded.
        empresa = Q_DadosEmailTransp->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        g.enderecos.emplace_back(
            Q_DadosEmailTransp->FieldByName(QStringLiteral("DESTINO"))->AsString().trimmed(),
            Q_DadosEmailTransp->FieldByName(QStringLiteral("REMETENTE"))->AsString());
    }
    g.autoTexto = !qryAutoTexto->IsEmpty();
    if (g.autoTexto) {
        // The invoice list is not among these tags: at this point the group has no invoices yet.
        const std::vector<TTag> tags {
            { QStringLiteral("<placa_veiculo>"), q.FieldByName(QStringLiteral("PLACA_VEICULO"))->AsString() },
            { QStringLiteral("<sequencial_romaneio>"), numero(g.romaneio) },
            { QStringLiteral("<razao_social_empresa>"), empresa },
            { QStringLiteral("<razao_social_transportadora>"), g.razaoTransportadora },
        };
        g.assunto = SubstituiVariavelMensagem(
            tags, qryAutoTexto->FieldByName(QStringLiteral("ASSUNTO"))->AsString());
        g.mensagem = SubstituiVariavelMensagem(
            tags, qryAutoTexto->FieldByName(QStringLiteral("MENSAGEM"))->AsString());
        g.processo = qryAutoTexto->FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->AsFloat();
    }
    return g;
}

// The invoice's seven lines of the list.
QString linhasNota(db::Query& q)
{
    const QString fim = QStringLiteral("\r\n");
    const auto texto
        = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo))->AsString(); };
    // The double line end closes the block with a blank line, which separates it from the next
    // invoice or from the CONTINUE mark.
    return QStringLiteral("     Pedido: ") + texto("SEQUENCIAL_PEDIDO") + fim + QStringLiteral("     Nota: ")
        + texto("NOTA_SAIDA") + fim + QStringLiteral("     Data: ")
        + text::formatDateTime(
            QStringLiteral("dd/mm/yyyy"), q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime())
        + fim + QStringLiteral("     Chave de Acesso: ") + texto("CHAVE_ACESSO") + fim
        + QStringLiteral("     Peso Bruto: ") + texto("PESO_BRUTO") + QStringLiteral(" Kg ") + fim
        + QStringLiteral("     Valor Total: R$ ") + texto("VALOR_TOTAL") + fim + fim;
}

// One notification: its id, none when the insert failed (rolled back).
std::optional<double> insereNotificacao(const GrupoEmail& g, const QString& destino, const QString& remetente)
{
    // Each notification has its own transaction, so a failure for one address undoes neither those
    // recorded before it nor the attempts that follow.
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    try {
        // Drawn inside the try, so a failing sequence is treated like a failing insert and gives
        // no id.
        const double id = ProximoSequencial(QStringLiteral("NORVA.SQ_NOTIFICACAO"));
        auto Q_InserirNotificacao = NovaQuery(
            { "INSERT /*PRG #3980*/ INTO NORVA.NOTIFICACAO",
                "  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,",
                "   DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)", "VALUES",
                "  (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE,",
                "   :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'NORVA_NFE.NOTA_FISCAL', :CHAVE, "
                ":CODIGO_EMPRESA)" },
            { { "ID_NOTIFICACAO", id }, { "ID_PROCESSO_NOTIFICACAO", g.processo }, { "REMETENTE", remetente },
                { "DESTINATARIO", destino }, { "ASSUNTO", g.assunto }, { "CHAVE", numero(g.chave) },
                { "CODIGO_EMPRESA", g.empresa } });
        // Bound apart from the other parameters as a memo, since the text with up to ten invoices
        // in it can be long.
        Q_InserirNotificacao->ParamByName(QStringLiteral("MENSAGEM"))->SetAsMemo(g.mensagem);
        Q_InserirNotificacao->ExecSQL();
        transacao.commit();
        return id;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        transacao.rollback();
        return std::nullopt;
    }
}

// The variant's attachments of a recorded notification: false when they failed.
bool anexaDocumentos(
    VarianteNotificacaoRomaneio& variante, double id, const GrupoEmail& g, db::Query& selecao)
{
    // Runs after the notification has been committed. An error is therefore turned into false for
    // the caller to log, and cannot take the notification back.
    try {
        variante.anexarDocumentosTransportadora(id, g.chaves, selecao);
        return true;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TEmailTransportadora::TEmailTransportadora(TF_eDoc& form)
    : f(form)
{
}

void TEmailTransportadora::EnviarEmailTransportadora(db::Query& query)
{
    // Rows left under this key by an earlier run would add their loads to this one, so the key is
    // emptied before it is filled.
    LimpaClausulaIn(kSelecaoAutorizadas);
    for (query.First(); !query.Eof(); query.Next())
        if (query.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"A")
            InsereClausulaIn(
                kSelecaoAutorizadas, query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    // The inner select goes from the selected invoices to their loads; the outer one then returns
    // all type 1 invoices of those loads, whether selected or not and whatever their situation.
    // Carriers without ENVIAR_EMAIL_TRANSPORTADORA = 1 drop out in the join. The ordering by load
    // is essential: the loop detects the end of a load by comparing neighbouring rows.
    auto Q_Transportadora = NovaQuery(
        { "SELECT /*PRG #3977*/ R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO,",
            "       PR.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, NF.DATA_EMISSAO, NF.CHAVE_ACESSO, NS.PESO_BRUTO,",
            "       NS.VALOR_TOTAL, R.PLACA_VEICULO, T.RAZAO_SOCIAL, NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA",
            "  FROM NORVA_VEN.ROMANEIO R",
            "  JOIN NORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
            "                                 AND T.ENVIAR_EMAIL_TRANSPORTADORA = 1",
            "  JOIN NORVA_VEN.PEDIDO_ROMANEIO PR ON PR.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
            "  JOIN NORVA_VEN.PEDIDO_NOTA_SAIDA PNS ON PNS.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO",
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = PNS.SEQUENCIAL_NOTA_SAIDA",
            "  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA",
            "                               AND NF.TIPO_DOCUMENTO = 1",
            " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT PR2.SEQUENCIAL_ROMANEIO",
            "                                   FROM NORVA_VEN.PEDIDO_ROMANEIO PR2, "
            "NORVA_VEN.PEDIDO_NOTA_SAIDA PNS2,",
            "                                        NORVA_NFE.NOTA_FISCAL NF2",
            "                                  WHERE PNS2.SEQUENCIAL_PEDIDO = PR2.SEQUENCIAL_PEDIDO",
            "                                    AND NF2.SEQUENCIAL_NOTA = PNS2.SEQUENCIAL_NOTA_SAIDA",
            "                                    AND NF2.TIPO_DOCUMENTO = 1",
            "                                    AND NF2.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM "
            "NORVA.CLAUSULA_IN C",
            "                                                                WHERE C.CHAVE = :CHAVE))",
            " ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA" },
        { { "CHAVE", kSelecaoAutorizadas } });
    Q_Transportadora->Open();
    // Also the quiet way out when nothing in the selection is authorised: the key then holds no
    // rows and no load matches.
    if (Q_Transportadora->IsEmpty())
        return;
    f.exibirLog(QStringLiteral("Enviando e-mail para Transportadora ..."), ui::clBlack);
    // Null when the form does not implement the variant interface; attachments are then skipped.
    auto* variante = dynamic_cast<VarianteNotificacaoRomaneio*>(&f);
    db::Query& q = *Q_Transportadora;
    std::optional<GrupoEmail> grupo;
    int notas = 0;
    // There is no step in the loop header, because the body moves to the next row itself to see
    // whether the group goes on.
    for (q.First(); !q.Eof();) {
        if (!grupo)
            grupo = iniciaGrupo(q);
        grupo->lista += linhasNota(q);
        grupo->chaves << q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
        ++notas;
        q.Next();
        // Eof is tested first, so no field is read past the last row. At this point q already
        // stands on the following invoice, and only the group still knows the load being closed.
        const bool mesmoRomaneio
            = !q.Eof() && q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() == grupo->romaneio;
        if (mesmoRomaneio && notas < kNotasPorEmail)
            continue;
        // Reached with the same load only when the group is full. With 12 invoices the first
        // message lists ten and ends in CONTINUE..., the second lists two without it; with exactly
        // ten there is one message and no mark.
        if (mesmoRomaneio)
            grupo->lista += QStringLiteral("CONTINUE...");
        grupo->mensagem.replace(QStringLiteral("<lista_dados_notas>"), grupo->lista, Qt::CaseInsensitive);
        notas = 0;
        // A missing text is reported ahead of missing addresses, so a group logs at most one of
        // the two.
        if (!grupo->autoTexto) {
            f.exibirLog(QStringLiteral("Texto de E-mail da Transportadora (") + grupo->transportadora
                    + QStringLiteral(") não configurado!"),
                ui::clBlack);
        } else if (grupo->enderecos.empty()) {
            f.exibirLog(QStringLiteral("Nenhum e-mail da Transportadora (") + grupo->transportadora
                    + QStringLiteral(") configurado!"),
                ui::clBlack);
        } else {
            const QString erro
                = QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário");
            bool enviado = false;
            // A failed address is logged and the others are still tried.
            for (const auto& [destino, remetente] : grupo->enderecos) {
                const std::optional<double> id = insereNotificacao(*grupo, destino, remetente);
                if (!id) {
                    f.exibirLog(erro, ui::clBlack);
                    continue;
                }
                // Set as soon as one notification is recorded. A later attachment error adds its
                // own line but does not withdraw the success line for the load.
                enviado = true;
                if (variante && !anexaDocumentos(*variante, *id, *grupo, query))
                    f.exibirLog(erro, ui::clBlack);
            }
            if (enviado)
                f.exibirLog(QStringLiteral("E-mail do Romaneio (") + numero(grupo->romaneio)
                        + QStringLiteral(") enviado para Transportadora (") + grupo->transportadora
                        + QStringLiteral(")."),
                    ui::clBlack);
        }
        // Forces the next row to start a new group. The second group of a load thus reads the auto
        // text afresh, with its list placeholder in place again.
        grupo.reset();
    }
    f.exibirLog(QStringLiteral("Envio de email para Transportadora finalizado."), ui::clBlack);
}
