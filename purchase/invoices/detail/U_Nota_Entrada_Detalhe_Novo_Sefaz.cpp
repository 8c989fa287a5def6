/*
 * Checks the invoice's document model, series and access key from the header fields and shows the
 * outcome in the header panel. Leaving the model field looks the code up, adjusts the transport
 * page and, when the key panel is visible, runs the key check again. The key query and the
 * synchronisation part call each other: a missing key starts a synchronisation, which may repeat
 * the query, and SincronizaGerenciador ends that exchange at the second miss. ErroChaveAcessoSefaz
 * holds the last verdict on the key. monta must run after the other handlers are wired, since it
 * wraps the existing model exit.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Sefaz.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/ConsultaChaveSefaz.h"

using namespace detalhenota;

namespace {

// Starts the result line's timer again when the query ends, answered or not.
class LigaTimerAoSair {
    ui::Timer& m_timer;

public:
    explicit LigaTimerAoSair(ui::Timer& timer)
        : m_timer(timer)
    {
    }
    // Runs on each way out of the query, early returns and exceptions included, so the timer does
    // not stay off.
    ~LigaTimerAoSair() { m_timer.SetEnabled(true); }
    // A copy would switch the timer on when it is destroyed, possibly before the query has ended.
    LigaTimerAoSair(const LigaTimerAoSair&) = delete;
    LigaTimerAoSair& operator=(const LigaTimerAoSair&) = delete;
};

} // namespace

DetalheNotaSefaz::DetalheNotaSefaz(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
    : ParteDetalheNota(form, dono)
{
    m_form.Identificacao.SBConsultaSEFAZ.OnClick = ui::bind(this, &DetalheNotaSefaz::SBConsultaSEFAZClick);
}

void DetalheNotaSefaz::monta()
{
    ui::DBEdit& modelo = m_form.Identificacao.DBEdtModeloDocumento;
    // The handler is copied before OnExit is replaced, and the new one calls it first, so the
    // earlier wiring keeps working. Calling monta twice would run the model exit twice.
    const ui::NotifyEvent anterior = modelo.OnExit;
    modelo.OnExit = [this, anterior](ui::Component* Sender) {
        if (anterior)
            anterior(Sender);
        DBEdtModeloDocumentoExit(Sender);
    };
    modelo.OnKeyDown = [this](ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
        if (Key == ui::VK_F3)
            B_ModeloDocumentoClick(Sender);
    };
    m_form.DBEdit3.OnExit = ui::bind(this, &DetalheNotaSefaz::DBEdit3Exit);
}

// The database converts the series: one that is no number raises its error to the error form.
void DetalheNotaSefaz::DBEdit3Exit(ui::Component*)
{
    const db::Query& padrao = m_form.Q_EspecieSerie;
    // This dataset only tells whether there is a series format at all; the formatting is done by
    // the query below, with the format of the model now on the invoice.
    const db::Field* formato = padrao.Active() ? padrao.FindField(QStringLiteral("FORMATO_SERIE")) : nullptr;
    const QString serie = m_form.DBEdit3.Text();
    if (!formato || padrao.IsEmpty() || formato->IsNull() || serie.trimmed().isEmpty())
        return;
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // LTRIM drops the blank that TO_CHAR puts in the place of the sign: with the format 000 the
    // series 1 comes out as " 001" and is stored as "001".
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ LTRIM(TO_CHAR(TO_NUMBER(:SERIE), E.FORMATO_SERIE)) SERIE_FORMATADA",
            "  FROM NORVA_FIS.MODELO_DOCUMENTO_EFD E", " WHERE E.CODIGO = :CODIGO_MODELO_DOCUMENTO" },
        { { "SERIE", serie },
            { "CODIGO_MODELO_DOCUMENTO", nota.FieldValues(QStringLiteral("CODIGO_MODELO_DOCUMENTO")) } });
    q->Open();
    if (q->IsEmpty())
        return;
    const QVariant formatada = q->FieldValues(QStringLiteral("SERIE_FORMATADA"));
    if (nota.State() == db::DataSetState::Browse)
        nota.Edit();
    nota.FieldByName(QStringLiteral("SERIE"))->SetValue(formatada);
    m_form.DBEdit3.SetText(formatada.toString());
}

void DetalheNotaSefaz::B_ModeloDocumentoClick(ui::Component* Sender)
{
    ui::DBEdit& modelo = m_form.Identificacao.DBEdtModeloDocumento;
    if (modelo.CanFocus())
        modelo.SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1498*/ M.CODIGO \"Código\", M.DESCRICAO \"Descrição\""),
            QStringLiteral("  FROM NORVA_FIS.MODELO_DOCUMENTO_EFD M"),
            QStringLiteral(" WHERE UPPER(M.DESCRICAO) LIKE :wordsearch"),
            QStringLiteral(" ORDER BY M.CODIGO") });
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_MODELO_DOCUMENTO"), escolha);
    // The exit handler is run by hand so that a code picked from the list gets its description, id
    // and transport page just as a typed one does.
    DBEdtModeloDocumentoExit(Sender);
}

namespace {

bool modeloTransporte(const QString& m)
{
    return m == QLatin1String("57") || m == QLatin1String("63") || m == QLatin1String("67");
}

} // namespace

void DetalheNotaSefaz::DBEdtModeloDocumentoExit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    const QString codigo = m_form.textoNota("CODIGO_MODELO_DOCUMENTO").trimmed();
    db::Field* descricao = nota.FindField(QStringLiteral("DESCRICAO_MODELO_DOCUMENTO"));
    db::Field* id = nota.FindField(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"));
    if (!descricao || !id)
        return;
    if (codigo.isEmpty()) {
        descricao->SetAsString(QString());
        id->Clear();
    } else {
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ MD.DESCRICAO, MD.ID_MODELO_DOCUMENTO_EFD",
                               "  FROM NORVA_FIS.MODELO_DOCUMENTO_EFD MD", " WHERE MD.CODIGO = :CODIGO" },
            { { "CODIGO", codigo } });
        q->Open();
        // The old description and id are cleared before the refusal, so that they do not remain
        // beside an unknown code.
        if (q->IsEmpty()) {
            descricao->SetAsString(QString());
            id->Clear();
            recusa(m_form.Identificacao.DBEdtModeloDocumento,
                QStringLiteral("Modelo do Documento inválido ou não cadastrado!"), ui::mtWarning);
        }
        descricao->SetValue(q->FieldValues(QStringLiteral("DESCRICAO")));
        id->SetValue(q->FieldValues(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")));
        const QString anterior = m_form.exibicao.v_codigo_modelo_documento_old;
        ui::TabSheet& pagina = m_form.Transporte.tbsTransporte;
        // The page is rearranged only when the code differs from the last accepted one. Going from
        // 57 to 55 hides it and clears the freight fields; going from 55 to another model outside
        // the transport ones hides it and leaves those fields alone. NFeEstorno 1 keeps the page
        // for every model.
        if (codigo != anterior) {
            if (!modeloTransporte(codigo) && m_form.regrasCategoria.NFeEstorno != 1) {
                pagina.SetTabVisible(false);
                if (modeloTransporte(anterior))
                    for (const char* campo :
                        { "TIPO_FRETE", "CODIGO_MODALIDADE_TRANSPORTE", "DESCRICAO_MODALIDADE_TRANSP" })
                        if (db::Field* f = nota.FindField(QString::fromLatin1(campo)))
                            f->Clear();
            } else {
                if (!pagina.TabVisible())
                    pagina.SetTabVisible(true);
                m_form.Transporte.ConfiguraPainelTransporte();
            }
            m_form.exibePageControlInferior();
        }
        m_form.Transportadora.PreencheTransportadoraCTe();
        // A blank code does not pass here, so the remembered one stays: 57, then blank, then 55
        // still counts as a change from 57 and clears the freight data.
        m_form.exibicao.v_codigo_modelo_documento_old = codigo;
    }
    DetalheNotaIdentificacao& ident = m_form.Identificacao;
    ident.ExibeChaveAcesso();
    ident.ExibeConsultaChaveAcesso();
    if (ident.PnConsultaChaveAcesso.Visible()) {
        // The remembered key and the verdict are dropped before the key's exit handler is run by
        // hand, so the check starts afresh under the model just entered.
        m_form.exibicao.v_ChaveAcessoNfe.clear();
        m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
        ident.DBEdit_ChaveAcessoNFeExit(&ident.DBEdtModeloDocumento);
    }
    // Model 55 alone keeps the verdict that the key check may just have set; with another code an
    // old error must not linger.
    if (codigo != QLatin1String("55"))
        m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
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

void DetalheNotaSefaz::ConsultaNotaDestinada()
{
    DetalheNotaIdentificacao& painel = m_form.Identificacao;
    painel.TimerSefaz.SetEnabled(false);
    // Declared before the first return, so an empty or malformed key also switches the timer on
    // again.
    const LigaTimerAoSair religa(painel.TimerSefaz);
    const ui::HourGlass ampulheta;

    const QString chave = m_form.textoNota("CHAVE_ACESSO_NFE").trimmed();
    if (chave.isEmpty())
        return;
    if (!ConsultaChaveSefaz::chaveValida(chave)) {
        mostraErro(QStringLiteral("Chave de acesso inválida! Informe os 44 dígitos da chave."));
        return;
    }
    // Opens Q_ParametrosEDoc afresh, so the group and the CNPJ read below depend on this call
    // coming first.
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
        // SincronizaGerenciador becomes 1 once a synchronisation request has been answered, so a
        // miss with 1 is reported to the user. Otherwise the synchronisation starts here and may
        // call this method again, one level deeper.
        if (m_form.exibicao.SincronizaGerenciador == 1)
            mostraNaoLocalizada();
        else
            m_form.Sincronizacao.SincronizaDFe();
        break;
    // For this result the panel and the verdict stay as they are.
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
    m_form.exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
}

// Changes the panel alone. A caller that wants the verdict recorded sets ErroChaveAcessoSefaz
// itself, which the malformed-key case does not do.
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
    // Back to 0, so the next query for a missing key can ask for a synchronisation again.
    m_form.exibicao.SincronizaGerenciador = 0;
}
