// The detail form's synchronisation with the electronic-document manager and its reclassification
// notice: the settings read, the request sent and its answer shown in the access-key panel; the
// notice posted by the commit hook and the save that reports a commit lost after it.

#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Sincronizacao.h"

#include <QEventLoop>
#include <QTimer>

#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/rules/SincronizacaoDFe.h"

namespace {

// Enables the timer again when the request has ended, answered or not, so that the next tick
// clears the result line.
class ReligaTimer {
    ui::Timer& m_timer;

public:
    explicit ReligaTimer(ui::Timer& timer)
        : m_timer(timer)
    {
    }
    ~ReligaTimer() { m_timer.SetEnabled(true); }
    ReligaTimer(const ReligaTimer&) = delete;
    ReligaTimer& operator=(const ReligaTimer&) = delete;
};

} // namespace

DetalheNotaSincronizacao::DetalheNotaSincronizacao(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
    : ParteDetalheNota(form, dono)
{
    Q_ParametrosEDoc.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #1753*/ P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA,"),
        QStringLiteral("       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,"),
        QStringLiteral("       NORVA.SO_NUMERO(E.CGC) CNPJ, P.IDENTIFICACAO_AMBIENTE_NFE, UF.FUSO_HORARIO"),
        QStringLiteral("  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO UF"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral("   AND UF.UF = E.UF"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"),
    });
    IdHTTP1.setHttpVersion(net::HttpVersion::Http10);
    m_form.Identificacao.SBSinconizaSEFAZ.OnClick
        = ui::bind(this, &DetalheNotaSincronizacao::SBSinconizaSEFAZClick);
}

void DetalheNotaSincronizacao::ConfiguraCookieEDoc()
{
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.Open();
    const ParametrosManager parametros = ParametrosManager::de(Q_ParametrosEDoc);
    ui::Label& resultado = m_form.Identificacao.LblResultadoSefaz;
    if (parametros.semDelimitador()) {
        resultado.SetCaption(QStringLiteral("Atenção! Delimitador não configurado!"));
        resultado.SetColor(ui::clRed);
    } else {
        resultado.SetCaption(QString());
        resultado.SetColor(ui::clBtnFace);
    }
    const AcessoManager acesso = SincronizacaoDFe::acesso(parametros);
    IdHTTP1.setBaseUrl(acesso.ServerURL);
    IdHTTP1.clearHeaders();
    IdHTTP1.setHeaderLine(acesso.cookie);
    m_form.exibicao.ServerURL = acesso.ServerURL;
}

void DetalheNotaSincronizacao::SincronizaDFe()
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    ui::Label& resultado = painel.LblResultadoSefaz;
    painel.btnSefazErro.SetVisible(false);
    painel.btnSefazOk.SetVisible(false);
    painel.TimerSefaz.SetEnabled(false);
    resultado.SetVisible(true);
    ConfiguraCookieEDoc();

    m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
    resultado.Font().SetColor(ui::clBlack);
    resultado.SetCaption(QStringLiteral("Enviando solicitação a Sefaz...(esse processo demora um pouco)"));
    resultado.Repaint();

    const ReligaTimer religa(painel.TimerSefaz);
    const QString resposta = IdHTTP1.send(SincronizacaoDFe::pedido()).text();
    m_form.exibicao.SincronizaGerenciador = 1;
    const RespostaSincronizacao lida = SincronizacaoDFe::interpreta(
        resposta, Q_ParametrosEDoc.FieldValues(QStringLiteral("EDOC_DELIMITADOR")).toString());
    mostraResultado(lida);
    if (lida.consultaChave())
        m_form.Sefaz.ConsultaNotaDestinada();
}

void DetalheNotaSincronizacao::mostraResultado(const RespostaSincronizacao& resposta)
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    ui::Label& resultado = painel.LblResultadoSefaz;
    resultado.SetCaption(QString());
    pausa();
    resultado.Repaint();
    resultado.Font().SetColor(resposta.cor);
    resultado.SetCaption(resposta.texto);
    if (resposta.falha()) {
        resultado.Repaint();
        painel.btnSefazErro.SetVisible(true);
        painel.btnSefazOk.SetVisible(false);
    }
}

// Windows keep painting during the pause; a click waits until it ends.
void DetalheNotaSincronizacao::pausa()
{
    if (pausaResultadoMs <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(pausaResultadoMs, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

void DetalheNotaSincronizacao::SBSinconizaSEFAZClick(ui::Component*)
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    painel.btnSefazOk.SetVisible(false);
    painel.btnSefazErro.SetVisible(false);
    painel.LblResultadoSefaz.SetCaption(QString());
    painel.LblResultadoSefaz.SetVisible(false);
    SincronizaDFe();
}

void DetalheNotaSincronizacao::EnviaReclassificacao(bool exclusao)
{
    if (Reclassificacao.envia(
            exclusao, m_form.exibicao.Tipo_Operacao, m_form.exibicao.EnviaWebHooks, m_form.chaveNota()))
        m_notificada = true;
}

// The notice goes out before the commit, so that a refusal still rolls the save back; a commit that
// fails after it was accepted leaves the webhook told of a change the database does not keep. The
// clerk is told so, and the notice stays due for the next save.
void DetalheNotaSincronizacao::gravaNotificando(const std::function<void()>& grava)
{
    m_notificada = false;
    try {
        grava();
    } catch (const ui::Abort&) {
        m_notificada = false;
        throw;
    } catch (const std::exception& erro) {
        if (!m_notificada)
            throw;
        m_notificada = false;
        m_form.exibicao.EnviaWebHooks = QStringLiteral("S");
        throw core::ModuleError(
            NotificacaoReclassificacao::falhaAposNotificacao(QString::fromUtf8(erro.what())));
    }
    m_notificada = false;
}
