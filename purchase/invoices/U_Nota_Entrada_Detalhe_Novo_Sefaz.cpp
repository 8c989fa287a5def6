/*
 * Asks the SEFAZ service about the invoice's access key and shows the answer on the identification
 * panel. A query validates the key, prepares the service session, fetches the notes in a date
 * window and lets ConsultaChaveSefaz turn the list into one outcome. Each outcome updates the
 * panel's icons and line, and most also set flags in exibicao. The panel's timer is held off while
 * a query runs.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Sefaz.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/ConsultaChaveSefaz.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"

namespace {

// Starts the result line's timer again when the query ends, answered or not.
class LigaTimerAoSair {
    ui::Timer& m_timer;

public:
    explicit LigaTimerAoSair(ui::Timer& timer)
        : m_timer(timer)
    {
    }
    ~LigaTimerAoSair() { m_timer.SetEnabled(true); }
    LigaTimerAoSair(const LigaTimerAoSair&) = delete;
    LigaTimerAoSair& operator=(const LigaTimerAoSair&) = delete;
};

} // namespace

DetalheNotaSefaz::DetalheNotaSefaz(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
    : ParteDetalheNota(form, dono)
{
    // The button belongs to the identification panel, so that part must exist before this one is
    // constructed.
    m_form.Identificacao.SBConsultaSEFAZ.OnClick = ui::bind(this, &DetalheNotaSefaz::SBConsultaSEFAZClick);
}

// Entry point for the panel itself; unlike the button's handler it leaves the previous result
// showing while the query runs.
void DetalheNotaIdentificacao::ConsultaChaveDocumentoDestinado()
{
    m_form.Sefaz.ConsultaNotaDestinada();
}

void DetalheNotaSefaz::SBConsultaSEFAZClick(ui::Component*)
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    painel.btnSefazOk.SetVisible(false);
    painel.btnSefazErro.SetVisible(false);
    painel.LblResultadoSefaz.SetCaption(QString());
    painel.LblResultadoSefaz.SetVisible(false);
    ConsultaNotaDestinada();
}

// The timer is stopped before the guard is created, and the guard restarts it on each way out,
// early returns and exceptions included. An empty key ends quietly, a malformed one with an error
// line.
void DetalheNotaSefaz::ConsultaNotaDestinada()
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    painel.TimerSefaz.SetEnabled(false);
    const LigaTimerAoSair religa(painel.TimerSefaz);
    const ui::HourGlass ampulheta;

    const QString chave = m_form.textoNota("CHAVE_ACESSO_NFE").trimmed();
    if (chave.isEmpty())
        return;
    if (!ConsultaChaveSefaz::chaveValida(chave)) {
        mostraErro(QStringLiteral("Chave de acesso inválida! Informe os 44 dígitos da chave."));
        return;
    }
    // This must precede both the read of Q_ParametrosEDoc and the service call, which depend on
    // what it sets up.
    m_form.Sincronizacao.ConfiguraCookieEDoc();
    const db::Query& parametros = m_form.Sincronizacao.Q_ParametrosEDoc;
    const QDate entrada = m_form.valorNota("DATA_ENTRADA").toDate();
    const QDate emissao = m_form.valorNota("DATA_EMISSAO").toDate();
    const NFeStructArray lista
        = servico()->ConsultaNotasDestinadas(parametros.FieldValues(QStringLiteral("XML_GRUPO")).toString(),
            parametros.FieldValues(QStringLiteral("CNPJ")).toString(),
            ConsultaChaveSefaz::dataInicial(entrada, emissao), ConsultaChaveSefaz::dataFinal(entrada),
            ConsultaChaveSefaz::kLimite, ConsultaChaveSefaz::filtro(chave));

    const ConsultaChaveSefaz::Resposta resposta = ConsultaChaveSefaz::interpreta(lista, chave);
    switch (resposta.resultado) {
    case ConsultaChaveSefaz::Resultado::Autorizada:
        mostraAutorizada();
        break;
    case ConsultaChaveSefaz::Resultado::Recusada:
        mostraRecusada(resposta.situacao);
        break;
    case ConsultaChaveSefaz::Resultado::Vazia:
        // An empty answer synchronises when SincronizaGerenciador is not 1. When it is 1, the user
        // is told the note was not found and the flag goes back to 0.
        if (m_form.exibicao.SincronizaGerenciador == 1)
            mostraNaoLocalizada();
        else
            m_form.Sincronizacao.SincronizaDFe();
        break;
    // Notes came back, but under other keys, so the panel is left as it stands.
    case ConsultaChaveSefaz::Resultado::OutrasChaves:
        break;
    }
}

void DetalheNotaSefaz::mostraAutorizada()
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    painel.LblResultadoSefaz.SetVisible(false);
    painel.btnSefazErro.SetVisible(false);
    painel.btnSefazOk.SetVisible(true);
    // "N" marks the key as accepted; a refusal stores its situation here, and a note not found
    // stores its own text.
    m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
}

// Writes the red line and swaps the icons. It leaves ErroChaveAcessoSefaz alone, so callers that
// need the flag set it themselves.
void DetalheNotaSefaz::mostraErro(const QString& linha)
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    painel.LblResultadoSefaz.Font().SetColor(ui::clRed);
    painel.LblResultadoSefaz.SetCaption(linha);
    painel.LblResultadoSefaz.SetVisible(true);
    painel.btnSefazErro.SetVisible(true);
    painel.btnSefazOk.SetVisible(false);
}

void DetalheNotaSefaz::mostraRecusada(const QString& situacao)
{
    // Line and flag are set before the dialog, which holds the code until the user closes it.
    mostraErro(ConsultaChaveSefaz::linhaResultado(situacao));
    m_form.exibicao.ErroChaveAcessoSefaz = situacao;
    ui::MessageDlg(ConsultaChaveSefaz::mensagemRecusa(situacao), ui::mtError, ui::mbOK);
}

void DetalheNotaSefaz::mostraNaoLocalizada()
{
    mostraErro(QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"));
    ui::MessageDlg(
        QStringLiteral("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram "
                       "sincronizados!\r\nPor favor, informe a Data de Entrada e Emissão da nota, "
                       "verifique clicando no botão\r\n\"Sincronizar com SEFAZ\" e repita a operação! "),
        ui::mtError, ui::mbOK);
    m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
    m_form.exibicao.SincronizaGerenciador = 0;
}
