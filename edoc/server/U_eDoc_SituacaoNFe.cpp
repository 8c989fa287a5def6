// What the NF-e send and resolve write and ask: the situation setters (each its own committed
// block), the authorised XML, the discard and the consult by key at the manager, the per-note
// checks of the batch, the e-mail lines of the TX2 and the re-ticking of the processed notes.

#include <exception>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Comum_p.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"

namespace {

// Runs one block; a failure becomes the prefix followed by the database's text.
void executa(const QString& prefixo, std::initializer_list<const char*> sql,
    std::initializer_list<ParametroConsulta> params)
{
    // The prefixes passed in end in a carriage return, which puts the database's text on a line of
    // its own. Callers see a ModuleError and not the database's exception.
    try {
        NovaQuery(sql, params)->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(prefixo + TConexaoManager::textoErro(e));
    }
}

} // namespace

// Stores P and the user who transmits. The COMMIT in the block ends the whole transaction of its
// session, so this must not be called amid work that may still need a rollback; the same holds for
// the two setters below.
void TF_eDoc::setarSituacaoNFeProcessamento(double id_nota_fiscal)
{
    executa(QStringLiteral("Problemas ao setar a NFe em processamento\r"),
        { "BEGIN /*PRG #2181*/", "  UPDATE NORVA_NFE.NOTA_FISCAL",
            "     SET SITUACAO = 'P', USUARIO_TRANSMISSAO = :USUARIO",
            "   WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;", "  COMMIT;", "END;" },
        { { "USUARIO", RetornaUsuario().trimmed() }, { "ID_NOTA_FISCAL", id_nota_fiscal } });
}

// Any situation but A is ignored without an error, so the caller may pass every answer. The note
// is found by retorno.id_documento, which must be filled by then, and the date must be text in the
// mask of the TO_DATE or Oracle raises an error.
void TF_eDoc::setarSituacaoNFeAutorizada(const TRetornoManager& retorno)
{
    if (retorno.situacao != u"A")
        return;
    executa(QStringLiteral("Problemas ao setar a NFe para Autorizada\r"),
        { "BEGIN /*PRG #2182*/", "  UPDATE NORVA_NFE.NOTA_FISCAL", "     SET SITUACAO = 'A',",
            "         DATA_AUTORIZACAO = TO_DATE(:DATA_AUTORIZACAO, 'dd/MM/YYYY HH24:MI:ss'),",
            "         NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO", "   WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;",
            "  COMMIT;", "END;" },
        { { "DATA_AUTORIZACAO", retorno.dataAutorizacao }, { "NUMERO_PROTOCOLO", retorno.protocolo },
            { "ID_NOTA_FISCAL", retorno.id_documento } });
}

// The package procedure makes the changes; the block only adds the COMMIT.
void TF_eDoc::setarSituacaoNFeDenegada(double id_nota_fiscal)
{
    executa(QStringLiteral("Problemas ao setar a situação da NFe para Denegada!\r"),
        { "BEGIN /*PRG #2183*/", "  NORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(:ID_NOTA_FISCAL);",
            "  COMMIT;", "END;" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
}

// The cancellation XML is an argument of the call below, so it is fetched before
// gravarSituacaoNFeCancelada opens its transaction: no transaction of that method waits for the
// manager.
void TF_eDoc::setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& chave_acesso,
    const QString& numero_protocolo_cancelamento, const QString& data_cancelamento)
{
    // Q_cancelamento may be closed, empty or still on another note; in each case it is loaded
    // again for this one.
    if (!Q_cancelamento.Active() || Q_cancelamento.IsEmpty()
        || Q_cancelamento.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat() != id_nota_fiscal)
        abreCancelamento(id_nota_fiscal);
    gravarSituacaoNFeCancelada(id_nota_fiscal, numero_protocolo_cancelamento, data_cancelamento,
        buscarXMLCancelamentoNFe(chave_acesso));
}

void TF_eDoc::gravarSituacaoNFeCancelada(double id_nota_fiscal, const QString& numero_protocolo_cancelamento,
    const QString& data_cancelamento, const QString& xml)
{
    // Tested here too because this method can be called directly with an XML already at hand. The
    // cancellation date posted below comes from this row, so it has to be this note's.
    if (!Q_cancelamento.Active() || Q_cancelamento.IsEmpty()
        || Q_cancelamento.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat() != id_nota_fiscal)
        abreCancelamento(id_nota_fiscal);
    // Opened before the posting, so that the posting and the new situation are kept together.
    // vCancelamentoRegistrado holds the id of the note already posted; when it equals this id,
    // only the update below is left to do.
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    // A cancellation through the button has posted the note already in its own transaction.
    if (vCancelamentoRegistrado != id_nota_fiscal)
        registrarCancelamentoNFe(id_nota_fiscal,
            Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
    // Replication mode is switched off on both paths: the inner handler does it and raises again,
    // the normal path does it before the COMMIT. Without the handler a failed UPDATE would leave
    // the session in that mode.
    auto q = NovaQuery(
        { "BEGIN /*PRG #2184*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
            "    UPDATE NORVA_NFE.NOTA_FISCAL", "       SET XML_CANCELAMENTO = :XML_CANCELAMENTO,",
            "           NUMERO_PROTOCOLO_CANCELAMENTO = :NUMERO_PROTOCOLO_CANCELAMENTO, SITUACAO = 'C',",
            "           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss')",
            "     WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;", "  EXCEPTION", "    WHEN OTHERS THEN",
            "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
            "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "  COMMIT;", "END;" },
        { { "NUMERO_PROTOCOLO_CANCELAMENTO", numero_protocolo_cancelamento },
            { "DATA_CANCELAMENTO", data_cancelamento }, { "ID_NOTA_FISCAL", id_nota_fiscal } });
    // Bound as a memo, apart from the list above, because a whole XML can outgrow an ordinary text
    // parameter.
    q->ParamByName(QStringLiteral("XML_CANCELAMENTO"))->SetAsMemo(xml);
    q->ExecSQL();
    transacao.commit();
}

// Only a check, so its block has no COMMIT: a refusal raised by the package comes out as a
// ModuleError with the prefix.
void TF_eDoc::validarRegraTransportadora(double id_nota_fiscal)
{
    executa(QStringLiteral("Problemas na Validação\r"),
        { "BEGIN /*PRG #2185*/", "  NORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:ID_NOTA_FISCAL);",
            "END;" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
}

// Uses the XML that came with the answer and asks the manager by access key only when there is
// none. retorno must therefore carry id_documento and, without an XML, the key as well.
void TF_eDoc::gravarXMLNFe(const TRetornoManager& retorno)
{
    try {
        QString xml = retorno.xmlDestinatario;
        if (xml.isEmpty()) {
            try {
                xml = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfe/xml"),
                    QStringLiteral("ChaveNota=") + chaveRequisicao(retorno.chaveAcesso));
            } catch (const std::exception& e) {
                // The outer catch wraps this error again, so the final message names both the
                // store and the fetch as the step that failed.
                throw core::ModuleError(
                    QStringLiteral(" Falha ao obter o XML da NFe!\r") + TConexaoManager::textoErro(e));
            }
        }
        // A refused fetch keeps what is stored (perhaps a good XML); a later fetch stores it.
        if (validaExceptionSemRetornarExcecao(xml)) {
            // A true result means the text is an error answer and not an XML. The method then logs
            // and returns without raising, so the caller goes on and cannot take a normal return
            // as proof that the XML was stored.
            exibirLog(
                QStringLiteral("Atenção! O XML da NFe não foi obtido do Manager eDoc: ") + xml.trimmed(),
                ui::clRed);
            return;
        }
        // Opened only once the XML is at hand, so the request to the manager does not run inside
        // it.
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        // A plain UPDATE without a COMMIT of its own, unlike the blocks above: the commit below is
        // what keeps it.
        auto q = NovaQuery({ "UPDATE /*PRG #2186*/ NORVA_NFE.NOTA_FISCAL",
            "   SET ARQUIVO_NFE = :ARQUIVO_NFE", " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL" });
        q->ParamByName(QStringLiteral("ARQUIVO_NFE"))->SetAsMemo(xml);
        q->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(retorno.id_documento);
        q->ExecSQL();
        transacao.commit();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar o XML na NFe!\r") + TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::descartarNFe(const QString& chave, double)
{
    try {
        const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfe/descarta"),
            { QStringLiteral("chaveNota=") + QString::fromLatin1(net::urlEncoded(chaveRequisicao(chave))) });
        // Inside the try, so a refusal in the manager's answer gets the same prefix as a failed
        // request.
        validaException(retorno);
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!") + TConexaoManager::textoErro(e));
    }
}

// Errors are raised as they come, without a prefix.
void TF_eDoc::consultarNFePorChave(const QString& chave, TRetornoManager& result, double id)
{
    const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfe/consulta"),
        QStringLiteral("limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
                       "dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=")
            + chaveRequisicao(chave));
    validaException(retorno);
    // Only the first line is read, without its carriage return. It holds the fields asked for in
    // Campos, so that list and what lerRetornoManager reads have to change together.
    lerRetornoManager(retorno.section(u'\n', 0, 0).remove(u'\r'), result, id);
}

// The description stays in nfe, while the code is recorded for the note with the contingency
// motive, which is empty when nothing is chosen in the combo.
void TF_eDoc::registrarFormaEmissaoNFe(TNFe& nfe)
{
    const TFormaEmissao forma = retornaFormaEmissaoNFe();
    nfe.descricaoFormaEmissao = forma.descricao;
    setarFormaEmissaoNFe(nfe.id_nota, retornaFormaEmissaoNFe().codigo, buscarMotivoContingencia());
}

// Applies only to tpNF_B11 equal to 0; other notes return at once and log nothing.
void TF_eDoc::validarCategoriaNotaEntrada(const QString& tpNF_B11, double id_nota_fiscal)
{
    if (tpNF_B11 != u"0")
        return;
    exibirLog(QStringLiteral("Validando Categoria da Nota de Entrada"), ui::clBlack);
    // Looks for the offending case, not the valid one: a note of origin ES whose category does not
    // update stock on entry and has no movement type for cancellation. A note that joins to no
    // category gives no row and passes.
    auto q = NovaQuery(
        { "SELECT /*PRG #2187*/ C.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO",
            "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", "   AND NF.ORIGEM = 'ES'",
            "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = NF.CATEGORIA", "   AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N'",
            "   AND C.TIPO_MOVIMENTACAO_CANCELAMENTO IS NULL" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    // A row is the refusal; its category code and description go into the message so the user
    // knows which one to set up.
    if (!q->IsEmpty())
        throw core::ModuleError(
            QStringLiteral(
                "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                "Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: ")
            + q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsString() + u'-'
            + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    exibirLog(QStringLiteral("Categoria da Nota de Entrada Validada!!"), ui::clBlack);
}

// Both limits are included: 920 and 969 pass, 919 and 970 are refused. For an issuer that is not a
// natural person every series passes.
void TF_eDoc::validarSeriePessoaFisica(int serie, bool pessoaFisica)
{
    if (pessoaFisica && (serie < 920 || serie > 969))
        throw core::ModuleError(QStringLiteral("Atenção! Série ") + QString::number(serie)
            + QStringLiteral(
                " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
                "entre 920 e 969"));
}

// Both address lists are always overwritten, with an empty text when there is nothing.
// numero_documento is set only when a filled address is found, so otherwise the caller's value
// stays.
void TF_eDoc::buscarEmailsNFe(
    double id_nota_fiscal, QString& destinatarios, QString& numero_documento, QString& transportadora)
{
    // The first half reads the recipient's addresses as D, the second the carrier's as T, in both
    // cases only those of TIPO_MAIL FA.
    auto q = NovaQuery(
        { "SELECT /*PRG #2188*/ 'D' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO",
            "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_VEN.ENTIDADE_EMAIL EE",
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", "   AND EE.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
            "   AND EE.TIPO_MAIL = 'FA'", "UNION ALL", "SELECT 'T' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO",
            "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_VEN.TRANSPORTADORA T, NORVA_VEN.ENTIDADE_EMAIL EE",
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
            "   AND T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA",
            "   AND EE.ID_ENTIDADE = T.ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    QStringList d;
    QStringList t;
    for (; !q->Eof(); q->Next()) {
        // Trimmed so that an address of blanks counts as none and leaves no empty entry between
        // the commas.
        const QString email = q->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
        if (email.isEmpty())
            continue;
        (q->FieldByName(QStringLiteral("TIPO"))->AsString() == u"D" ? d : t) << email;
        // Written again for each address, but each row belongs to the same note and brings the
        // same number.
        numero_documento = q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    destinatarios = d.join(u',');
    transportadora = t.join(u',');
}

// With both kinds of address the recipient's go in EmailDestinatario and the carrier's in
// EmailCCo. With the carrier's alone they take the place of the main recipient. With none nothing
// is added, not even the subject.
void TF_eDoc::adicionarEmailTX2NFe(TNFe& nfe)
{
    QString destinatarios;
    QString numero;
    QString transportadora;
    buscarEmailsNFe(nfe.id_nota, destinatarios, numero, transportadora);
    if (!destinatarios.isEmpty()) {
        nfe.NFe << QStringLiteral("EmailDestinatario=") + destinatarios;
        if (!transportadora.isEmpty())
            nfe.NFe << QStringLiteral("EmailCCo=") + transportadora;
    } else if (!transportadora.isEmpty()) {
        nfe.NFe << QStringLiteral("EmailDestinatario=") + transportadora;
    } else {
        return;
    }
    // Reached only when at least one address was found, which is also when buscarEmailsNFe has
    // filled numero.
    nfe.NFe << QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + numero
            << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ")
            << QStringLiteral("AnexaPDF=1");
}

// Only restores the ticks on screen after the notes were processed, so a failure is logged and not
// raised: it must not make the finished work look failed.
void TF_eDoc::remarcarSelecao(db::Query& processados)
{
    try {
        db::Query* documento = obterDataSetDocumento();
        if (!documento)
            return;
        // One walk of the list (a look-up per note walked a long load's list once per note).
        comum::remarcaPorId(*documento, processados, QStringLiteral("ID_NOTA_FISCAL"));
        // The cancellation box follows the row the list is on after the re-ticking, and only the
        // NF-e list has a say; for another list it stays as it was.
        if (documento == &Q_NFe && !Q_NFe.IsEmpty())
            GroupCancelamento.SetVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C");
    } catch (const std::exception& e) {
        exibirLog(TConexaoManager::textoErro(e), ui::clBlack);
    }
}
