// The customer's expedition file: the layout his preferences name, the shipped goods of the invoice
// read through the database's view in one query, the file written by the layout's format in the
// user's private temporary folder, one notification per invoicing address carrying it, and the
// file deleted.

#include "edoc/server/U_eDoc_Expedicao.h"

#include "edoc/server/U_eDoc.h"
#include "frame/Rotinas.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

namespace {

// Ids and codes travel as double; fixed notation keeps 12345678 from becoming 1.23457e+07 in
// messages and keys.
QString numero(double valor)
{
    return QString::number(valor, 'f', 0);
}

// The what() bytes are read as UTF-8 so that accented messages, such as the one about the
// temporary folder, reach the log intact.
QString textoErro(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// Keeps only a reference to the form, which must outlive this object.
TArquivoExpedicao::TArquivoExpedicao(TF_eDoc& form)
    : f(form)
{
}

void notificarEnvioRomaneio(TF_eDoc& form)
{
    if (!form.TabSheetRomaneio.TabVisible())
        return;
    // Each step asks for the selected notes itself and runs on a temporary object, so flags such
    // as arquivoNotificado last for one run only. An exception leaving the carrier's e-mail step
    // keeps the expedition file from being started.
    TEmailTransportadora(form).EnviarEmailTransportadora(*form.selecionarNFe());
    TArquivoExpedicao(form).enviarArquivoExpedicao(*form.selecionarNFe());
}

// Goes through the selected invoices one by one. An invoice whose customer has no usable layout or
// has not asked for the file is skipped with continue, so it does not hold back the others.
void TArquivoExpedicao::enviarArquivoExpedicao(db::Query& query)
{
    for (query.First(); !query.Eof(); query.Next()) {
        FcontrolaExibicaoMSGExpedicao = 0;
        const double entidade = query.FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat();
        // The outer join keeps a customer who has no layout row, with the layout's columns null.
        // Without the (+), that customer would look the same as one who does not exist.
        auto preferencias = NovaQuery(
            { "SELECT /*PRG #3970*/ C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC,",
                "       L.ATIVO, L.EXPEDICAO",
                "  FROM NORVA_FIN.CLIENTE C, NORVA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
                " WHERE C.ID_ENTIDADE = :ID_ENTIDADE",
                "   AND L.ID_LAYOUT_ARQUIVO_EXP_REC(+) = C.ID_LAYOUT_ARQUIVO_EXP_REC" },
            { { "ID_ENTIDADE", entidade } });
        preferencias->Open();
        if (preferencias->IsEmpty())
            continue;
        const db::Field* layout = preferencias->FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"));
        const double id_layout = layout->AsFloat();
        // The active and type checks apply only when a layout is set, and a null flag fails them
        // like any value other than 1. They come before the opt-in test, so a refused layout is
        // logged whatever that preference says.
        if (!layout->IsNull()) {
            const QString recusa = QStringLiteral("Arquivo Expedição não enviado porque o Layout ")
                + numero(id_layout) + QStringLiteral(" parametrizado nas Preferências do Cliente ")
                + numero(entidade);
            if (preferencias->FieldByName(QStringLiteral("ATIVO"))->AsInteger() != 1) {
                f.exibirLog(recusa + QStringLiteral(" não está Ativo."), ui::clRed);
                continue;
            }
            if (preferencias->FieldByName(QStringLiteral("EXPEDICAO"))->AsInteger() != 1) {
                f.exibirLog(recusa + QStringLiteral(" não é do tipo Expedição."), ui::clRed);
                continue;
            }
        }
        if (preferencias->FieldByName(QStringLiteral("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL"))->AsInteger() != 1)
            continue;
        // The flag stays set for the rest of the run, so these two lines are logged once, at the
        // first invoice that gets this far, and not for each invoice.
        if (!m_configurando) {
            m_configurando = true;
            f.exibirLog(
                QStringLiteral("Configurando Layout Da Expedição para envio de email..."), ui::clBlack);
            f.exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        }
        // ORDEM fixes the order of the file's columns and also the position quoted in a field's
        // error message. A layout without fields generates nothing and logs nothing.
        auto Q_LayoutArquivoCampos
            = NovaQuery({ "SELECT /*PRG #3971*/ A.ORDEM, A.CAMPO, A.DESCRICAO, A.FORMATO",
                            "  FROM NORVA_VEN.V_ARQUIVO_EXPEDICAO A",
                            " WHERE A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT", " ORDER BY A.ORDEM" },
                { { "ID_LAYOUT", id_layout } });
        Q_LayoutArquivoCampos->Open();
        if (!Q_LayoutArquivoCampos->IsEmpty())
            gerarArquivoExpedicao(*Q_LayoutArquivoCampos,
                query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                query.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                query.FieldByName(QStringLiteral("NOME_DEST"))->AsString(), id_layout,
                query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), entidade);
    }
    // Written for a run that recorded a file, whatever the last invoice met.
    if (arquivoNotificado)
        f.exibirLog(QStringLiteral("Envio de email com o Layout da Expedição finalizado."), ui::clBlack);
}

namespace {

// The red line of a field the rules cannot write.
QString textoErroCampo(const expedicao::ErroCampo& e)
{
    // The name and message go into one arg call, which fills both places in a single pass. With
    // chained calls, a "%3" inside a field's name would be taken for the message's place.
    return QStringLiteral(
        "Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
        "configurado possui o campo %1 - %2 com problema de formato. Por favor, verifique o "
        "Cadastro de Layout de Arquivo Expedição/Recepção! %3")
        .arg(e.posicao)
        .arg(e.nome, e.mensagem);
}

// The layout's fields as the file's columns, each read from the view's column its CAMPO names.
// A field that names no column of the view is refused: the layout never reaches the statement.
std::vector<expedicao::Coluna> colunasDoLayout(db::Query& campos, db::Query& dados)
{
    // dados must already be open, since the columns are checked against its fields, but it may
    // have no rows. The first bad field stops the whole layout with ErroCampo.
    std::vector<expedicao::Coluna> colunas;
    int posicao = 0;
    for (campos.First(); !campos.Eof(); campos.Next()) {
        // Counts rows from 1 and does not use ORDEM: fields with ORDEM 10, 20 and 30 are reported
        // as positions 1, 2 and 3.
        ++posicao;
        expedicao::Coluna c;
        c.nome = campos.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        c.campo = campos.FieldByName(QStringLiteral("CAMPO"))->AsString().trimmed().toUpper();
        c.mascara = campos.FieldByName(QStringLiteral("FORMATO"))->AsString();
        // An empty CAMPO is treated as an unknown column without a lookup. The name is quoted in
        // the error cut to 60 characters.
        const db::Field* coluna = c.campo.isEmpty() ? nullptr : dados.FindField(c.campo);
        if (!coluna)
            throw expedicao::ErroCampo(posicao, c.nome,
                QStringLiteral("O campo \"%1\" não é uma coluna de NORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC.")
                    .arg(c.campo.left(60)));
        // Whether a column is numeric follows from the view's data type, not from the layout's
        // mask.
        c.numerica = expedicao::colunaNumerica(coluna->DataType());
        colunas.push_back(c);
    }
    return colunas;
}

} // namespace

// Handles one invoice from its addresses to the recorded notifications. Apart from ui::Abort,
// standard exceptions are logged in red and end here, so the caller's loop goes on with the next
// invoice.
void TArquivoExpedicao::gerarArquivoExpedicao(db::Query& Q_LayoutArquivoCampos,
    const QString& numero_documento, double codigo_empresa, const QString&, double id_layout,
    double id_nota_fiscal, double id_entidade_dest)
{
    // The form may also implement VarianteNotificacaoRomaneio and supply the addresses itself.
    // When it does not, the cast gives null and the customer's distinct "FA" addresses are used.
    auto* variante = dynamic_cast<VarianteNotificacaoRomaneio*>(&f);
    auto Q_email = variante
        ? variante->emailsExpedicao(id_entidade_dest, codigo_empresa)
        : NovaQuery({ "SELECT /*PRG #3972*/ DISTINCT EE.EMAIL", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE",
                        " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'" },
            { { "ID_ENTIDADE", id_entidade_dest } });
    // The variant may hand over a query that is already open, so it is opened only when needed.
    if (!Q_email->Active())
        Q_email->Open();
    try {
        // Every column of the view for the invoice: the layout picks and formats its own here.
        auto dados
            = NovaQuery({ "SELECT /*PRG #3973*/ V.*", "  FROM NORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V",
                            " WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL" },
                { { "ID_NOTA_FISCAL", id_nota_fiscal } });
        dados->Open();
        // Comes before the test for rows, so a layout with a bad field is reported even for an
        // invoice that has no data.
        const std::vector<expedicao::Coluna> colunas = colunasDoLayout(Q_LayoutArquivoCampos, *dados);
        if (dados->IsEmpty()) {
            f.exibirLog(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de "
                                       "Expedição por Leitora para envio do Arquivo por E-mail!"),
                ui::clRed);
            FcontrolaExibicaoMSGExpedicao = 0;
            return;
        }
        // Raised once there is data to write; the failures further down set it back to 0.
        FcontrolaExibicaoMSGExpedicao = 1;
        // A second optional interface of the form: when present, it gives the layout's format code
        // and may write the text file itself.
        auto* escritor = dynamic_cast<EscritorExpedicaoTexto*>(&f);
        QString codigo;
        if (escritor)
            codigo = escritor->formatoLayoutExpedicao(id_layout);
        else
            f.buscarFormatoLayout(id_layout, codigo);
        const expedicao::Formato formato = expedicao::formatoPorCodigo(codigo);
        // Without a writer, a code that maps to Nenhum produces no file and no notification. With
        // one, the block runs even for Nenhum, because the writer works from the raw code.
        if (formato != expedicao::Formato::Nenhum || escritor) {
            const QString pasta = sys::privateTempFolder();
            if (pasta.isEmpty())
                throw std::runtime_error("A pasta temporária do usuário não está disponível.");
            // Only the digits of the document number reach the file's path.
            const QString arquivo = pasta + QStringLiteral("EXPEDICAO_NF") + SoNumeros(numero_documento)
                + expedicao::extensaoArquivo(formato);
            // Declared before anything is written, so a half-written file is also removed when an
            // exception leaves the block. It holds arquivo by reference and must therefore stay
            // below that variable.
            const core::ScopeExit apaga([&arquivo] { sys::removeFile(arquivo); });
            // Clears a file of the same name left in the folder before this one is written.
            sys::removeFile(arquivo);
            // Turns false only when the form's writer reports that it wrote nothing; in that case
            // no address is notified.
            bool escrito = true;
            if (formato == expedicao::Formato::J || formato == expedicao::Formato::E)
                sys::writeFileBytes(arquivo, expedicao::conteudoArquivo(formato, *dados, colunas));
            else if (escritor)
                escrito = escritor->escreverTextoExpedicao(*dados, colunas, codigo, id_layout, arquivo);
            if (!escrito)
                FcontrolaExibicaoMSGExpedicao = 0;
            else
                escreverArquivoTextoExpedicao(*dados, colunas, formato, arquivo);
            // The call has to stay on the left of the "or". With arquivoNotificado first, the
            // first success would short-circuit the rest, and the remaining addresses would get no
            // notification.
            for (Q_email->First(); escrito && !Q_email->Eof(); Q_email->Next())
                arquivoNotificado = enviarArquivoExpedicaoEmail(arquivo,
                                        Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed(),
                                        codigo_empresa, numero_documento, numero(id_nota_fiscal))
                    || arquivoNotificado;
        }
        // Checked outside the format block, so a missing address is reported even when the format
        // produced no file.
        if (Q_email->IsEmpty()) {
            f.exibirLog(QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, "
                                       "para o recebimento do documento ")
                    + numero_documento + QStringLiteral("!"),
                ui::clRed);
            FcontrolaExibicaoMSGExpedicao = 0;
        }
    } catch (const ui::Abort&) {
        // An abort is passed on without a log line and ends the whole run, not just this invoice.
        throw;
    } catch (const expedicao::ErroCampo& e) {
        // Has its own handler ahead of the general one because its message names the field's
        // position and points to the layout's register.
        f.exibirLog(textoErroCampo(e), ui::clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
    } catch (const std::exception& e) {
        f.exibirLog(QStringLiteral("Arquivo Layout Da Expedição não foi gerado: ") + textoErro(e), ui::clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
    }
}

void TArquivoExpedicao::escreverArquivoTextoExpedicao(db::Query& dados,
    const std::vector<expedicao::Coluna>& colunas, expedicao::Formato formato, const QString& arquivo)
{
    sys::writeFileBytes(arquivo, expedicao::conteudoArquivo(formato, dados, colunas));
}

// Sends nothing by itself: it records a notification with the file attached for one address. It
// returns true only after the commit; a missing text or a failed insert is logged and returns
// false, so the caller can still try the next address.
bool TArquivoExpedicao::enviarArquivoExpedicaoEmail(const QString& arquivo, const QString& email,
    double codigo_empresa, const QString&, const QString& id_nota_fiscal)
{
    // The subject and message come from the text chosen in the company's parameters, the sender
    // from notification process 7, the same process the insert below records.
    auto autoTexto
        = NovaQuery({ "SELECT /*PRG #3974*/ A.ASSUNTO, A.MENSAGEM, PN.REMETENTE_DEFAULT",
                        "  FROM NORVA_VEN.PARAMETROS P, NORVA.AUTO_TEXTO A, NORVA.PROCESSO_NOTIFICACAO PN",
                        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                        "   AND A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL",
                        "   AND PN.ID_PROCESSO_NOTIFICACAO = 7" },
            { { "CODIGO_EMPRESA", codigo_empresa } });
    autoTexto->Open();
    vExisteAutoTexto = !autoTexto->IsEmpty();
    if (!vExisteAutoTexto) {
        f.exibirLog(
            QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto "
                           "não foi configurado! Por favor, verifique os Parâmetros Comerciais, aba "
                           "Faturamento / Arquivo Expedição!"),
            ui::clRed);
        return false;
    }
    // The order of the invoice's own row of the load tab.
    QString pedido;
    // When the load query is closed or has no NUMERO_PEDIDO column, pedido stays empty and the tag
    // is simply removed from the texts.
    if (f.Q_Romaneio.Active() && f.Q_Romaneio.FindField(QStringLiteral("NUMERO_PEDIDO"))) {
        const QVariant v = f.Q_Romaneio.Lookup(
            QStringLiteral("ID_NOTA_FISCAL"), id_nota_fiscal.toDouble(), QStringLiteral("NUMERO_PEDIDO"));
        pedido = v.isNull() ? f.Q_Romaneio.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()
                            : numero(v.toDouble());
    }
    // Takes the text by value, so the replacement works on a copy. The tag is matched in any
    // letter case: with order 4512, "Pedido <numero_pedido>" becomes "Pedido 4512".
    const auto substitui = [&pedido](QString texto) {
        return texto.replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido, Qt::CaseInsensitive);
    };

    // The notification and its attachment are recorded together or not at all.
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    try {
        // Drawn before the inserts because both need it: the attachment row points to its
        // notification by this id.
        const double id = ProximoSequencial(QStringLiteral("NORVA.SQ_NOTIFICACAO"));
        // ENVIADO starts at 0, and TABELA with CHAVE ties the row to its invoice, CHAVE being the
        // ID_NOTA_FISCAL as text.
        auto notificacao = NovaQuery(
            { "INSERT /*PRG #3975*/ INTO NORVA.NOTIFICACAO",
                "  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,",
                "   DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)", "VALUES",
                "  (:ID_NOTIFICACAO, 7, SYSDATE, TRIM(USER), 'E', :REMETENTE,",
                "   :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'NORVA_NFE.NOTA_FISCAL', :CHAVE, "
                ":CODIGO_EMPRESA)" },
            { { "ID_NOTIFICACAO", id },
                { "REMETENTE", autoTexto->FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString() },
                { "DESTINATARIO", email },
                { "ASSUNTO", substitui(autoTexto->FieldByName(QStringLiteral("ASSUNTO"))->AsString()) },
                { "CHAVE", id_nota_fiscal }, { "CODIGO_EMPRESA", codigo_empresa } });
        // The message is bound apart from the other parameters, as a memo, because its text can be
        // long.
        notificacao->ParamByName(QStringLiteral("MENSAGEM"))
            ->SetAsMemo(substitui(autoTexto->FieldByName(QStringLiteral("MENSAGEM"))->AsString()));
        notificacao->ExecSQL();
        auto anexo = NovaQuery(
            { "INSERT /*PRG #3976*/ INTO NORVA.NOTIFICACAO_ANEXO",
                "  (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)",
                "VALUES (NORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)" },
            { { "ID_NOTIFICACAO", id }, { "NOME_ARQUIVO", arquivo.section(u'/', -1) } });
        // The file's bytes are stored in the database here, while the file still exists;
        // gerarArquivoExpedicao deletes it when its block ends. NOME_ARQUIVO holds just the part
        // after the last slash, so the temporary folder's path is not recorded.
        anexo->ParamByName(QStringLiteral("ANEXO"))->SetAsBlob(sys::readFileBytes(arquivo));
        anexo->ExecSQL();
        transacao.commit();
        return true;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // When the attachment fails after the notification was inserted, this takes the
        // notification back too, so no message is left without its file.
        transacao.rollback();
        f.exibirLog(
            QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição "
                           "Verifique: ")
                + textoErro(e),
            ui::clRed);
        return false;
    }
}
