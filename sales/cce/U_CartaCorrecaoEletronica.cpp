/*
 * Carries out the steps of a correction letter as requests to the manager server. Each request
 * first reloads the company's parameters into m_conexao, then sends, then checks the reply for an
 * exception before reading or using it. The outcome of a send goes into m_retorno and the raw
 * reply into m_resposta, and gravaCarta relies on both, so it must follow enviarEvento. Preview
 * makes two trips, one for the PDF's address and one for the file, while print hands this form to
 * a dialog.
 */
#include "sales/cce/U_CartaCorrecaoEletronica.h"

#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "sales/cce/U_CartaCorrecaoEletronicaImpressao.h"

TF_CartaCorrecaoEletronica::TF_CartaCorrecaoEletronica(ui::Component* AOwner)
    : TF_CartaCorrecaoEletronicaBase(AOwner, QStringLiteral("TF_CartaCorrecaoEletronica"), false)
{
    SetName(QStringLiteral("F_CartaCorrecaoEletronica"));
    // The recipients' query is complete before DoCreate runs.
    for (const char* linha : { "SELECT /*PRG# 8994*/ EE.EMAIL", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE",
             " WHERE EE.ID_ENTIDADE = :id_entidade", "   AND EE.TIPO_MAIL = 'FA'" })
        Q_DadosEmail.SQL().Add(QString::fromUtf8(linha));
    DoCreate();
}

// FormDestroy is called here and not left to the base destructor: at this point the members of
// this class still exist and virtual calls still reach its overrides.
TF_CartaCorrecaoEletronica::~TF_CartaCorrecaoEletronica()
{
    FormDestroy(this);
}

// Every request calls this first, so a parameter changed while the form is open counts from the
// next request on. It needs Q_NFe on the invoice, whose company selects the row. The delimiter
// changes along with the address, which is why callers ask m_conexao for it only afterwards.
void TF_CartaCorrecaoEletronica::setarParametrosCookie()
{
    auto q = NovaQuery(
        { "SELECT /*PRG# 8994*/ P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,",
            "       P.EDOC_SENHA, P.EDOC_DELIMITADOR, NORVA.SO_NUMERO(E.CNPJ) CNPJ",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E",
            " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA", "   AND P.CODIGO_EMPRESA = :codigo_empresa" },
        { { "codigo_empresa", Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() } });
    q->Open();
    cce::ParametrosManager p;
    // A company without parameters gets an address and a login of empty values.
    if (!q->IsEmpty()) {
        const auto texto
            = [&](const char* campo) { return q->FieldByName(QString::fromLatin1(campo))->AsString(); };
        p.host = texto("EDOC_HOST");
        p.porta = texto("EDOC_PORTA");
        p.grupo = texto("EDOC_GRUPO");
        p.usuario = texto("EDOC_USUARIO");
        p.senha = fiscal::Secret(texto("EDOC_SENHA"));
        p.delimitador = texto("EDOC_DELIMITADOR");
        p.cnpj = texto("CNPJ");
    }
    q->Close();
    m_conexao.configura(p);
}

QString TF_CartaCorrecaoEletronica::chaveNota() const
{
    return Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
}

// When the server does not hold the key, the situation is stored as read and the motive is kept in
// m_motivoNFe, with nothing logged. When it does, the motive goes to the log and m_motivoNFe is
// emptied. A reply that is an exception throws before either field changes, so both keep their
// former values.
void TF_CartaCorrecaoEletronica::consultarSituacaoNFe()
{
    setarParametrosCookie();
    const QString resposta
        = m_conexao.consulta(QString(cce::kCaminhoConsulta), cce::consultaSituacao(chaveNota()));
    cce::validaException(resposta, m_conexao.delimitador());
    const cce::RetornoSituacao lido = cce::leSituacao(resposta, m_conexao.delimitador());
    m_situacaoNFe = lido.situacao;
    if (!lido.encontrado) {
        m_motivoNFe = lido.motivo;
        return;
    }
    // The motive stands in the log; the refusal of another situation says nothing more.
    exibirLog(lido.motivo, ui::clBlack);
    m_motivoNFe.clear();
}

void TF_CartaCorrecaoEletronica::enviarEvento(const fiscal::CorrectionLetter& carta)
{
    setarParametrosCookie();
    // Kept whole in a member because gravaCarta logs it after storing the letter.
    m_resposta = m_conexao.posta(QString(cce::kCaminhoEnvio), cce::corpoEvento(carta));
    cce::validaException(m_resposta, m_conexao.delimitador());
    const cce::RetornoEvento lido = cce::leEvento(m_resposta, m_conexao.delimitador());
    // Set ahead of the test below, so the code and the text are there for a reply without a
    // registration too.
    m_retorno.cStat = lido.cStat;
    m_retorno.motivo = lido.resto;
    if (!lido.encontrado)
        return;
    if (lido.registrado()) {
        m_retorno.situacao = lido.situacaoServidor;
        m_retorno.protocolo = lido.protocolo;
        exibirLog(lido.cStat, ui::clBlack);
        exibirLog(lido.resto, ui::clBlack);
    } else {
        // A refusal has no protocol, and the situation becomes the status code itself instead of
        // the server's word; m_retorno.protocolo is left untouched.
        m_retorno.situacao = lido.cStat;
        exibirLog(lido.resto, ui::clRed);
    }
}

// Inserts the row first and then adds the protocol by the row's id, so that a failing update costs
// the protocol and not the letter. Needs the m_retorno and m_resposta of the send that registered
// it.
void TF_CartaCorrecaoEletronica::gravaCarta(double idCarta, const QString& textoDigitado)
{
    db::Transaction transacao(Q_NFe.database());
    insereCarta(idCarta, textoDigitado, QString(), QString());
    const auto gravaProtocolo = [&] {
        auto q = NovaQuery({ "begin /*PRG# 8994*/", "  update NORVA_NFE.NOTA_FISCAL_CCE",
                               "     set NUMERO_PROTOCOLO = :numero_protocolo",
                               "   where ID_NOTA_FISCAL_CCE = :id_nota_fiscal_cce;", "end;" },
            { { "numero_protocolo", m_retorno.protocolo }, { "id_nota_fiscal_cce", idCarta } });
        q->ExecSQL();
    };
    QString erro;
    // The letter is registered at the authority either way: a failed update is tried once more, and
    // the row is kept even when the protocol cannot be stored.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            gravaProtocolo();
            // A success on the second try wipes the first try's error, so only two failures in a
            // row leave text in erro.
            erro.clear();
            break;
        } catch (const std::exception& e) {
            const auto* m = dynamic_cast<const core::ModuleError*>(&e);
            erro = m ? m->text() : QString::fromUtf8(e.what());
        }
    }
    if (!erro.isEmpty())
        exibirLog(QStringLiteral("Evento registrado porém houve erro ao recuperar número do protocolo! Erro ")
                + erro,
            ui::clRed);
    // The commit precedes the throw below: thrown earlier, the error would leave this function
    // with the transaction uncommitted.
    transacao.commit();
    exibirLog(m_resposta, ui::clBlack);
    if (!erro.isEmpty()) {
        // Not the success message: the stored letter lacks its protocol.
        m_retorno.cStat.clear();
        throw core::ModuleError(QStringLiteral("A CCe foi registrada com o protocolo ") + m_retorno.protocolo
            + QStringLiteral(", mas o protocolo não foi gravado na carta."));
    }
}

// Only the address and the key are posted, with no attachment. The address is that of the row
// Q_DadosEmail stands on, and the reply is checked for an exception but otherwise ignored.
void TF_CartaCorrecaoEletronica::enviaEmail()
{
    setarParametrosCookie();
    const QString resposta = m_conexao.posta(QString(cce::kCaminhoEmail),
        cce::corpoEmail(Q_DadosEmail.FieldByName(QStringLiteral("EMAIL"))->AsString(), chaveNota()));
    cce::validaException(resposta, m_conexao.delimitador());
}

QString TF_CartaCorrecaoEletronica::baixaPdf(const QString& pasta)
{
    const QString arquivo = CaminhoArquivoChave(pasta, chaveNota(), QStringLiteral(".pdf"));
    setarParametrosCookie();
    const QString endereco
        = m_conexao.consulta(QString(cce::kCaminhoImpressao), cce::consultaPdf(chaveNota()));
    // The reply is itself the address to fetch, so an exception text has to be caught here before
    // it is used as one.
    cce::validaException(endereco, m_conexao.delimitador());
    m_conexao.baixaPdf(endereco, arquivo);
    return arquivo;
}

void TF_CartaCorrecaoEletronica::B_FiltroClick(ui::Component*)
{
    if (!linhaComCarta())
        return;
    // The viewer reads the file after this returns: the folder stays while the form lives.
    m_pastaPreview = std::make_unique<sys::ScopedFolder>(RetornaDiretorioTemp());
    if (m_pastaPreview->path().isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
    sys::openFile(baixaPdf(m_pastaPreview->path()));
}

void TF_CartaCorrecaoEletronica::B_PrintClick(ui::Component*)
{
    if (!linhaComCarta())
        return;
    // The dialog gets a reference to this form and is destroyed when this handler ends, so it
    // cannot outlive the form; the company is set before it shows.
    auto impressao = std::make_unique<TF_CartaCorrecaoEletronicaImpressao>(&ui::application(), *this);
    impressao->vEmpresa = Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    impressao->ShowModal();
}
