// The manager form's consumer-invoice sends for a point-of-sale front end: the settings of the
// coupon path, the coupon's log, the send entry and the NFC-e and NF-e sends.

#include "edoc/server/FitaRtf.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/server/NFCeCupom_p.h"
#include "edoc/server/Tx2NFCe.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using nfce::comando;

QString TF_eDoc::conexaoCupom() const
{
    // Coupons are reached through the point-of-sale connection when one is registered, otherwise
    // through the module's own database. The lookup is made on every call, so nothing here has to
    // be told when that connection appears.
    return db::Database::find(QString::fromLatin1(kConexaoPDV)) ? QString::fromLatin1(kConexaoPDV)
                                                                : QString::fromLatin1(kDataBase);
}

namespace {

QVariant valorCampo(const db::Query& q, const char* nome)
{
    // A missing column and a null value both give an invalid QVariant. The two settings queries
    // can therefore be read by the same code even where one of them lacks a column.
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->Value() : QVariant();
}

// A setting trimmed; blank counts as missing.
QVariant ajusteLogin(const db::Query& q, const char* nome)
{
    // "  8080 " becomes "8080", while "   " becomes an invalid QVariant, just like a null field.
    const QString texto = valorCampo(q, nome).toString().trimmed();
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

// Prepares the form for coupon sends and has to run before them: it gives the manager its login
// and sets the origin that RegistrarLogNFCe uses to decide whether to write to the database. For
// tcDBE the settings come from a query built here on the coupon connection; otherwise Q_Parametros
// is reopened for the company with the text it already has.
void TF_eDoc::setarParametrosEDocNFCe(
    int empresa, TTipoConexao tipoConexao, double Sequencial_PDV, TOrigemEnvio_Log Origem_Envio_log)
{
    FtipoConexao = tipoConexao;
    db::Query* q = &Q_Parametros;
    if (tipoConexao == tcDBE) {
        q = &Q_Parametros_NFCe_DBE;
        Q_Parametros_NFCe_DBE.Close();
        Q_Parametros_NFCe_DBE.SetDatabaseName(conexaoCupom());
        // SEQUENCIAL_PDV 0 accepts any point of sale of the company, and the ordering makes the
        // lowest number the first row, the one read below. With 0, a company that has no point of
        // sale still returns a row, thanks to the outer join; with a number the company does not
        // have, there is no row at all. An emission type of null or 0 for contingency is read as
        // 9.
        Q_Parametros_NFCe_DBE.SQL().Assign({
            QStringLiteral("SELECT /*PRG #2601*/ P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, "
                           "P.EDOC_SENHA,"),
            QStringLiteral("       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,"),
            QStringLiteral("       P.VERSAO_XML_NFCE, P.VERSAO_XML, NORVA_PDV.SO_NUMERO(E.CGC) CNPJ, "
                           "P.IMPRESSORAS_EDOC,"),
            QStringLiteral(
                "       PDV.NFCE_IMPRESSORA, PDV.FORMA_IMPRESSAO, PDV.SERIE_NOTA, PDV.CONTINGENCIA_FORMA,"),
            QStringLiteral(
                "       DECODE(NVL(PDV.TIPO_EMISSAO_CONTINGENCIA, 0), 0, 9, PDV.TIPO_EMISSAO_CONTINGENCIA)"),
            QStringLiteral("         TIPO_EMISSAO_CONTINGENCIA,"),
            QStringLiteral("       NVL(PDV.CONTINGENCIA_MOTIVO,"),
            QStringLiteral("           'Contingência OFFLINE configurada automaticamente pelo sistema') "
                           "CONTINGENCIA_MOTIVO,"),
            QStringLiteral("       PV.SERIE_NFE, PDV.SEQUENCIAL_PDV"),
            QStringLiteral("  FROM NORVA_PDV.PARAMETROS P, NORVA_PDV.EMPRESA E, NORVA_PDV.PDV PDV,"),
            QStringLiteral("       NORVA_PDV.PARAMETROS_VENDA PV"),
            QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
            QStringLiteral("   AND PDV.CODIGO_EMPRESA (+) = P.CODIGO_EMPRESA"),
            QStringLiteral("   AND (PDV.SEQUENCIAL_PDV = :SEQUENCIAL_PDV OR :SEQUENCIAL_PDV = 0)"),
            QStringLiteral("   AND PV.CODIGO_EMPRESA (+) = P.CODIGO_EMPRESA"),
            QStringLiteral(" ORDER BY PDV.SEQUENCIAL_PDV"),
        });
        Q_Parametros_NFCe_DBE.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        Q_Parametros_NFCe_DBE.ParamByName(QStringLiteral("SEQUENCIAL_PDV"))->SetAsFloat(Sequencial_PDV);
        Q_Parametros_NFCe_DBE.Open();
    } else {
        Q_Parametros.Close();
        Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        Q_Parametros.Open();
    }
    // Without a settings row the manager is not configured again, and delimitador, cnpjNFCe,
    // grupoNFCe and fOrigemEnvioNota keep the values they had.
    if (q->IsEmpty())
        return;
    q->First();
    // One login routine for every path: the values checked in order, the password a secret.
    TLoginManager login;
    login.host = ajusteLogin(*q, "EDOC_HOST");
    login.porta = ajusteLogin(*q, "EDOC_PORTA");
    login.grupo = ajusteLogin(*q, "EDOC_GRUPO");
    login.usuario = ajusteLogin(*q, "EDOC_USUARIO");
    const db::Field* senha = q->FindField(QStringLiteral("EDOC_SENHA"));
    // An absent column, a null and a password of blanks all count as no password. Trimming serves
    // this test alone: a password that exists is handed over exactly as stored, since blanks at
    // its ends may belong to it.
    login.senhaNula = !senha || senha->IsNull() || senha->AsString().trimmed().isEmpty();
    if (!login.senhaNula)
        login.senha = fiscal::Secret(senha->AsString());
    login.delimitador = ajusteLogin(*q, "EDOC_DELIMITADOR");
    login.cnpj = valorCampo(*q, "CNPJ").toString();
    manager.configura(login);
    // Read back from the manager after configura, so the form uses the delimiter the manager
    // settled on and not the raw setting, which may be missing.
    delimitador = manager.delimitador();
    cnpjNFCe = login.cnpj;
    grupoNFCe = login.grupo.toString();
    fOrigemEnvioNota = Origem_Envio_log;
}

// Writes to the database and to the tape. The database part needs a coupon id above zero and
// either a send from oePDV or oeThreadEnvio or the word "Gravar", which is a command and not a
// line of log. With a tape, its whole content goes to LOG_OPERACAO_VENDA; without one, the text
// alone replaces LOG_OPERACAO_ENVIO. The tape is stored before the new line is appended, so that
// line enters the stored log with the next call, and "Gravar" stores the tape as it stands.
void TF_eDoc::RegistrarLogNFCe(
    const QString& Ocorrencia, ui::RichEdit* mmFita, double idCupom, ui::TColor cor, bool negrito)
{
    const bool gravar = Ocorrencia == u"Gravar";
    if ((fOrigemEnvioNota == oePDV || fOrigemEnvioNota == oeThreadEnvio || gravar) && idCupom > 0) {
        try {
            const QString base = conexaoCupom();
            if (mmFita) {
                QString conteudo = fita::escreveRtf(fita::linhas(*mmFita));
                // From the manager form the tape shows just this session, so an explicit "Gravar"
                // joins it to the log already stored on the coupon. In the other cases the tape
                // replaces what was there.
                if (fOrigemEnvioNota == oeGerenciadoreDOC && gravar) {
                    auto lido = comando(base,
                        { "SELECT /*PRG #2602*/ C.LOG_OPERACAO_VENDA", "  FROM NORVA_PDV.CUPOM C",
                            " WHERE C.ID_CUPOM = :ID_CUPOM" },
                        { { "ID_CUPOM", idCupom } });
                    lido->Open();
                    const QString guardado = lido->IsEmpty()
                        ? QString()
                        : lido->FieldByName(QStringLiteral("LOG_OPERACAO_VENDA"))->AsString();
                    conteudo = fita::juntaRtf(guardado, fita::linhas(*mmFita));
                }
                auto q = comando(base,
                    { "UPDATE /*PRG #2603*/ NORVA_PDV.CUPOM C", "   SET C.LOG_OPERACAO_VENDA = :LOG",
                        " WHERE C.ID_CUPOM = :ID_CUPOM" },
                    { { "ID_CUPOM", idCupom } });
                // The log is bound as a memo, apart from the parameters given to comando, because
                // a formatted tape can be long.
                q->ParamByName(QStringLiteral("LOG"))->SetAsMemo(conteudo);
                q->ExecSQL();
            } else {
                auto q = comando(base,
                    { "UPDATE /*PRG #2604*/ NORVA_PDV.CUPOM C", "   SET C.LOG_OPERACAO_ENVIO = :LOG",
                        " WHERE C.ID_CUPOM = :ID_CUPOM" },
                    { { "LOG", Ocorrencia }, { "ID_CUPOM", idCupom } });
                q->ExecSQL();
            }
        } catch (const std::exception& e) {
            // The database error is raised again as a module error with its context. A caller that
            // logs from inside a catch block has to expect this, as enviarNFeCupomManager does.
            throw core::ModuleError(
                QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ")
                + TConexaoManager::textoErro(e));
        }
    }
    // "Gravar" is kept off the tape because it is an instruction to store, not something for the
    // clerk to read.
    if (mmFita && !gravar)
        mmFita->Append(QStringLiteral("   ") + Ocorrencia, cor, negrito);
}

// Q_NFCe stays open after this: verificarSituacaoEnvioNFCe tests its status and the sends take the
// access key from it. It shows the coupon as it was when opened, and later updates do not appear
// until it is opened again.
void TF_eDoc::abrirCupom(double idCupom)
{
    Q_NFCe.Close();
    Q_NFCe.SetDatabaseName(conexaoCupom());
    Q_NFCe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2605*/ C.SITUACAO, C.CHAVE_ACESSO, C.NUMERO_CUPOM, C.CRIACAO_USER,"),
        QStringLiteral("       C.TIPO_EMISSAO_NFCE, C.SITUACAO_CUPOM_IGNORADO, C.ID_CUPOM"),
        QStringLiteral("  FROM NORVA_PDV.CUPOM C"),
        QStringLiteral(" WHERE C.ID_CUPOM = :P_ID_CUPOM"),
    });
    Q_NFCe.ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsFloat(idCupom);
    Q_NFCe.Open();
}

// Sends one coupon and tells whether it counts as accepted. The order matters: the coupon is
// opened, its emission mode and date are brought up to date, the checks are made, and then the
// text is generated from the database and sent. The final answer comes from the status stored on
// the coupon, not from the service's reply.
bool TF_eDoc::EnviarNFCe(double idCupom, ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
    TTipoEnvioNFCe TipoEnvio)
{
    abrirCupom(idCupom);
    const QString base = conexaoCupom();
    // Compared as text, so a coupon without a mode gives an empty string, which differs from any
    // code and gets the selected mode.
    if (Q_NFCe.FieldByName(QStringLiteral("TIPO_EMISSAO_NFCE"))->AsString()
        != QString::number(FormaEmissaoSelecionada.codigo)) {
        // A transmitted coupon keeps its mode.
        auto q = comando(base,
            { "UPDATE /*PRG #2606*/ NORVA_PDV.CUPOM C", "   SET C.TIPO_EMISSAO_NFCE = :TIPO_EMISSAO",
                " WHERE C.ID_CUPOM = :ID_CUPOM", "   AND NVL(C.ID_TRANSMITIDO, 0) = 0" },
            { { "TIPO_EMISSAO", static_cast<int>(FormaEmissaoSelecionada.codigo) },
                { "ID_CUPOM", idCupom } });
        q->ExecSQL();
    }
    atualizarDataEmissaoNFCe(idCupom);
    if (!verificarSituacaoEnvioNFCe(Q_NFCe, FormaEmissaoSelecionada))
        return false;

    TRetornoManager result;
    if (TipoEnvio == teNFCE)
        enviarNFCeManager(mmFita, FormaEmissaoSelecionada, result, TipoEnvio, idCupom);
    else if (TipoEnvio == TeNFE)
        enviarNFePDV(mmFita, FormaEmissaoSelecionada, result, TipoEnvio, idCupom);
    // The sends do not let ordinary errors out; they leave the text in descricaoRetorno, and this
    // search recognises those that carry an exception's name. Other error texts go on to the
    // status check below.
    if (result.descricaoRetorno.contains(QLatin1String("Exception")))
        return false;

    // Asked again because Q_NFCe still holds the row read before the send.
    auto q = comando(base,
        { "SELECT /*PRG #2607*/ C.SITUACAO", "  FROM NORVA_PDV.CUPOM C", " WHERE C.ID_CUPOM = :ID_CUPOM" },
        { { "ID_CUPOM", idCupom } });
    q->Open();
    const QString situacao
        = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    // With emission code 1, a coupon ending in any other status returns false. With code 9 the
    // same status returns true through the last line.
    if (situacao == u"A" || situacao == u"G")
        return true;
    // A contingency send counts as accepted.
    return FormaEmissaoSelecionada.codigo != 1;
}

// Moves the issue date to now, but only inside the same month and while the coupon has no
// authorisation date. A coupon of 5 March sent on 20 March becomes 20 March; sent on 1 April it
// keeps 5 March. The access key of an NFC-e includes the year and month of issue, so a date in
// another month would no longer agree with a key already formed. The block commits by itself, so
// the change stays even if the send fails afterwards.
void TF_eDoc::atualizarDataEmissaoNFCe(double idCupom)
{
    auto q = comando(conexaoCupom(),
        { "BEGIN /*PRG #2608*/", "  UPDATE NORVA_PDV.CUPOM C", "     SET C.DATA_EMISSAO = SYSDATE",
            "   WHERE C.ID_CUPOM = :ID_CUPOM",
            "     AND TO_CHAR(C.DATA_EMISSAO, 'MMYYYY') = TO_CHAR(SYSDATE, 'MMYYYY')",
            "     AND C.DATA_AUTORIZACAO IS NULL;", "  COMMIT;", "END;" },
        { { "ID_CUPOM", idCupom } });
    q->ExecSQL();
}

// Both tests run before the answer, so a coupon that fails both shows two messages. The status has
// to be exactly "D"; a null one reads as an empty string and is refused. The contingency reason is
// demanded for any code other than 1, and blanks do not count as a reason.
bool TF_eDoc::verificarSituacaoEnvioNFCe(db::Query& cupom, const TFormaEmissao& forma)
{
    bool ok = true;
    if (cupom.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"D") {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\r"
                                      "Utilize o botão resolver caso tenha NFCe em Processamento."),
            ui::mtWarning, ui::mbOK);
        ok = false;
    }
    if (forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "),
            ui::mtWarning, ui::mbOK);
        ok = false;
    }
    return ok;
}

namespace {

// The emission-type digit of a stored key: its 35th character, "0" when there is none.
QString digitoTipoEmissao(const QString& chave)
{
    // Positions count from 0, so 34 is the 35th character. Without the size test a key of 34
    // characters or fewer would give an empty string instead of "0".
    return chave.size() >= 35 ? chave.mid(34, 1) : QStringLiteral("0");
}

// The send stops without a word of its own.
struct ParadaSilenciosa { };

bool contemStandBy(const QString& mensagem)
{
    // The error arrives as text, so it is recognised by the name inside the message, whatever its
    // case.
    return mensagem.contains(QLatin1String("EfcManNFCeStandByException"), Qt::CaseInsensitive);
}

} // namespace

// Sends the coupon as an NFC-e: it builds the lot text, posts it, asks the manager for the outcome
// by access key, stores the answer and prints when accepted. Apart from an abort, errors end on
// the tape and in result.descricaoRetorno instead of leaving the method, so EnviarNFCe has to look
// there.
void TF_eDoc::enviarNFCeManager(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
    TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    const auto log = [&](const QString& texto, ui::TColor cor = ui::clBlack, bool negrito = false) {
        RegistrarLogNFCe(texto, mmFita, idCupom, cor, negrito);
    };
    try {
        // Tested first, so a refusal comes before a lot number is taken or the coupon's status is
        // touched.
        if (consultarNumeracaoAutomatica(QStringLiteral("NFCE")) == u"1")
            throw core::ModuleError(QStringLiteral("Atenção! Operação não permitida!\r"
                                                   "    O ducumento NFC-e está com numeração\r"
                                                   "      automática ativa no ManagerEdoc."));
        TNFCe nfce;
        nfce.id_NFCe = idCupom;
        nfce.TipoEnvio = TipoEnvio;
        // Format 'f' with no decimals writes the number out in full: 1234567 stays "1234567",
        // where the default format for a double would give "1.23457e+06".
        QStringList lote { QStringLiteral("Formato=tx2"),
            QStringLiteral("NumLote=") + QString::number(GerarNFCeNumeroLote(teNFCE), 'f', 0) };
        log(QString());
        log(nfce::linha());
        log(QStringLiteral("Início do Envio da NFCe a SEFAZ"));
        log(QStringLiteral(" "));
        setarSituacaoNFCeProcessamento(idCupom);
        // A false answer leaves through an exception without a message, so the tape gets no second
        // error, the closing lines are still written and result stays empty.
        if (!gerarTX2NFCe(nfce))
            throw ParadaSilenciosa {}; // the payment codes' stop: its message is on the tape
        // The header lines of the lot must come before the coupon's own lines, so these are added
        // to the list already started.
        lote += nfce.NFCe;
        const QString chave = Q_NFCe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        if (!chave.isEmpty()) {
            const QString digito = digitoTipoEmissao(chave);
            // A key formed with digit 9 and now sent with code 1 gets the extra line
            // "ignorarmodo=true". With code 9 the digit and the mode agree and nothing is added,
            // and a key with another digit is left alone too.
            if (digito == u"9" && digito != QString::number(forma.codigo))
                lote << QStringLiteral("ignorarmodo=true");
        }
        // Put back into nfce so that gravarTX2NFCe receives the same lines that are posted, header
        // included.
        nfce.NFCe = lote;
        gravarTX2NFCe(nfce);
        log(QStringLiteral("   Enviando arquivo..."));
        log(QStringLiteral("   Aguardando retorno da SEFAZ..."));
        // The lines are joined with CR LF and encoded as one value, because line breaks and signs
        // such as "&" would otherwise break the form argument.
        const QString envio = manager.posta(QStringLiteral("/ManagerAPIWeb/nfce/envia"),
            { QStringLiteral("arquivo=")
                + QString::fromLatin1(net::urlEncoded(lote.join(QStringLiteral("\r\n")))) });
        // The outcome is read with a separate query by access key, ordered by descending handle.
        // The answer to the post is kept in envio for the error check below.
        const QString consulta = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfce/consulta"),
            QStringLiteral("&") + QString::fromLatin1(nfce::kCamposConsulta)
                + QStringLiteral("&Visao=TfcNFCe&Filtro=chave=") + chaveRequisicao(chave)
                + QStringLiteral("&Ordem=handle%20desc"));
        log(QStringLiteral("   Processando retorno da SEFAZ..."));
        tratarRetornoContingenciaNFCe(chave, consulta, result, forma.descricao, TipoEnvio, idCupom);
        GravarXMLRetornoSefaz(result.xmlDestinatario, consulta, idCupom);
        aplicarSituacaoNFCe(result, mmFita, TipoEnvio);
        // An authorised coupon skips this check of the post's answer. For the others, an exception
        // raised here goes to the handler below, so the printing and the result line are not
        // reached.
        if (result.situacao != u"A")
            validaException(envio);
        if (result.eMailEnviado.trimmed() == u"Sim")
            log(QStringLiteral("   E-mail enviado para: ") + result.destinatariosEmail);
        const QString s = result.situacao;
        const auto imprime = [&] {
            ImprimirNFe_NFCeManagerEdoc(QString(), result.chaveAcesso, teNFCE, QStringLiteral("I"));
        };
        // Authorisation prints in any mode. In contingency, "R", "ENVIADA" and "REGISTRADA" are
        // also shown in green and printed; with code 1 an "R" gives just the red line.
        if (s == u"A") {
            log(QStringLiteral("   Autorizado o uso da NFCe"), ui::clGreen, true);
            imprime();
        } else if (forma.codigo != 1 && (s == u"R" || s == u"ENVIADA" || s == u"REGISTRADA")) {
            log(QStringLiteral("   ") + result.descricaoRetorno, ui::clGreen, true);
            imprime();
        } else
            log(QStringLiteral("   ") + result.descricaoRetorno, ui::clRed, true);
    } catch (const ParadaSilenciosa&) {
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = TConexaoManager::textoErro(e);
        log(QStringLiteral("   ") + mensagem, ui::clRed, true);
        // Set on every error caught here, so a later error of another kind turns the flag off
        // again.
        exceptionStandBy = contemStandBy(mensagem);
        result.descricaoRetorno = mensagem;
    }
    // Reached after success, refusal, silent stop or error; only an exception that leaves the
    // method, such as an abort, skips these closing lines.
    log(QStringLiteral(" "));
    log(QStringLiteral("Término do Envio da NFCe a SEFAZ"));
    log(nfce::linha());
}

void TF_eDoc::enviarNFePDV(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
    TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    // With false, the manager's reply stays inside the called method and result receives just the
    // text of a caught error. EnviarNFCe then relies on the stored status for the rest.
    enviarNFeCupomManager(mmFita, forma, result, TipoEnvio, idCupom, false);
}

// The NF-e counterpart of enviarNFCeManager, with the same sequence but other addresses, view and
// lot number. It adds no "ignorarmodo" line and works on a local reply that is copied to result
// only when devolveRetorno is true. A change to the common steps usually has to be made in both
// methods.
void TF_eDoc::enviarNFeCupomManager(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
    TTipoEnvioNFCe TipoEnvio, double idCupom, bool devolveRetorno)
{
    const auto log = [&](const QString& texto, ui::TColor cor = ui::clBlack, bool negrito = false) {
        RegistrarLogNFCe(texto, mmFita, idCupom, cor, negrito);
    };
    RichProgresso.Clear();
    try {
        if (consultarNumeracaoAutomatica(QStringLiteral("NFE")) == u"1")
            throw core::ModuleError(QStringLiteral("Atenção! Operação não permitida!\r"
                                                   "    O ducumento NF-e está com numeração\r"
                                                   "      automática ativa no ManagerEdoc."));
        TNFCe nfce;
        nfce.id_NFCe = idCupom;
        nfce.TipoEnvio = TipoEnvio;
        QStringList lote { QStringLiteral("Formato=tx2"),
            QStringLiteral("NumLote=") + QString::number(GerarNFCeNumeroLote(TeNFE), 'f', 0) };
        log(nfce::linha());
        log(QStringLiteral("Início do Envio da NFe a SEFAZ"));
        log(QStringLiteral(" "));
        setarSituacaoNFCeProcessamento(idCupom);
        if (!gerarTX2NFCe(nfce))
            throw ParadaSilenciosa {};
        lote += nfce.NFCe;
        nfce.NFCe = lote;
        gravarTX2NFCe(nfce);
        const QString chave = Q_NFCe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        log(QStringLiteral("   Enviando arquivo..."));
        log(QStringLiteral("   Aguardando retorno da SEFAZ..."));
        const QString envio = manager.posta(QStringLiteral("/ManagerAPIWeb/nfe/envia"),
            { QStringLiteral("arquivo=")
                + QString::fromLatin1(net::urlEncoded(lote.join(QStringLiteral("\r\n")))) });
        const QString consulta = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfe/consulta"),
            QStringLiteral("&") + QString::fromLatin1(nfce::kCamposConsulta)
                + QStringLiteral("&Visao=TfcNFe&Filtro=chave=") + chaveRequisicao(chave)
                + QStringLiteral("&Ordem=handle%20desc"));
        log(QStringLiteral("   Processando retorno da SEFAZ..."));
        TRetornoManager r;
        tratarRetornoContingenciaNFCe(chave, consulta, r, forma.descricao, TipoEnvio, idCupom);
        // Copied before the steps that may still fail, so the caller that asked for the reply has
        // it even then; a later error overwrites just descricaoRetorno.
        if (devolveRetorno)
            result = r;
        GravarXMLRetornoSefaz(r.xmlDestinatario, consulta, idCupom);
        aplicarSituacaoNFCe(r, mmFita, TipoEnvio);
        // The description in the reply is checked before the answer to the post, so if both carry
        // an error the first is the one reported.
        if (r.situacao != u"A") {
            validaException(r.descricaoRetorno);
            validaException(envio);
        }
        if (r.eMailEnviado.trimmed() == u"Sim")
            log(QStringLiteral("   E-mail enviado para: ") + r.destinatariosEmail);
        const auto imprime
            = [&] { ImprimirNFe_NFCeManagerEdoc(QString(), r.chaveAcesso, TeNFE, QStringLiteral("I")); };
        if (r.situacao == u"A") {
            log(QStringLiteral("   Autorizado o uso da NFe"), ui::clGreen, true);
            imprime();
        } else if (forma.codigo != 1
            && (r.situacao == u"R" || r.situacao == u"ENVIADA" || r.situacao == u"REGISTRADA")) {
            log(QStringLiteral("   ") + r.descricaoRetorno, ui::clGreen, true);
            imprime();
        } else
            log(QStringLiteral("   ") + r.descricaoRetorno, ui::clRed, true);
    } catch (const ParadaSilenciosa&) {
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = TConexaoManager::textoErro(e);
        // Logging may itself raise an error when the database write fails. It is swallowed here so
        // that the original message still reaches result.descricaoRetorno.
        try {
            log(QStringLiteral("   ") + mensagem, ui::clRed, true);
        } catch (const std::exception&) {
        }
        result.descricaoRetorno = mensagem;
    }
    log(QStringLiteral(" "));
    log(QStringLiteral("Término do Envio da NFe a SEFAZ"));
    log(nfce::linha());
}

// Collects what the generator needs from the form and the settings and lets it fill nfce. Both
// sends rely on nfce.NFCe holding the document's lines afterwards, and on false meaning that they
// must stop.
bool TF_eDoc::gerarTX2NFCe(TNFCe& nfce)
{
    // Follows the choice made in setarParametrosEDocNFCe: the coupon settings when that query is
    // open, otherwise those of the module. In an open query without rows or columns the values
    // come out empty.
    const db::Query& ajustes = Q_Parametros_NFCe_DBE.Active() ? Q_Parametros_NFCe_DBE : Q_Parametros;
    const auto ajuste
        = [&ajustes](const char* nome) { return valorCampo(ajustes, nome).toString().trimmed(); };
    tx2::AmbienteTX2NFCe ambiente;
    ambiente.base = conexaoCupom();
    ambiente.baseModulo = QString::fromLatin1(kDataBase);
    ambiente.versaoXmlNFCe = ajuste("VERSAO_XML_NFCE");
    ambiente.versaoXml = ajuste("VERSAO_XML");
    ambiente.formaImpressao = ajuste("FORMA_IMPRESSAO");
    ambiente.impressora = ajuste("NFCE_IMPRESSORA");
    // Given as a function so the manager is asked only if the generator needs the environment. A
    // caption already on the form answers at once; a blank one costs a status request to the
    // manager.
    ambiente.ambiente = [this] {
        if (!lblAmbiente.Caption().trimmed().isEmpty())
            return lblAmbiente.Caption();
        return ValidarStatusNFeParametros(manager.consulta(QStringLiteral("/ManagerAPIWeb/nfce/status")))
            .Ambiente;
    };
    ambiente.dataServidor = [] { return RetornaDataHoraServidor(); };
    ambiente.hoje = [] { return QDate::currentDate(); };
    // The generator's errors go to the form's progress log through exibirLog, not through
    // RegistrarLogNFCe.
    ambiente.logErro = [this](const QString& texto) { exibirLog(texto, ui::clRed); };
    ambiente.pagamentosNotaTecnica2023004 = pagamentosNotaTecnica2023004();
    // The environment is moved into a temporary generator that ends with this statement, so the
    // functions holding this form do not outlive the call.
    return tx2::GeradorTX2NFCe(std::move(ambiente)).gerarTX2NFCe(nfce);
}
