/*
 * Turns the selected row of Q_MultiCTE into an incoming invoice by filling in and posting a
 * mapping form from code. The button handler checks the tax rules and the company's parameters,
 * then ImportaMultiCTe reads the row's XML, works out its layout generation and drives the form
 * that belongs to it. The checks leave two results behind for the import, the open
 * Q_ParametroMultiCte and id_categoria_MultiCTe, so they have to run first. Refusals and failures
 * end up as text in the row's error log instead of a dialog, and the log table depends on the
 * row's TIPO.
 */
#include "purchase/invoices/list/U_Nota_Entrada_Novo_ImportacaoMultiCte.h"

#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/xml/Error.h"
#include "purchase/import/RoteamentoLayout.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"
#include "purchase/invoices/rules/VerificacaoItemEntrada.h"
#include "purchase/items/RegrasTributacaoAutomatica.h"

using nota_entrada::escreveSQL;

namespace {

// The module's and the XML reader's exceptions carry their own QString text, so they are tried
// first; for the rest, what() is read as UTF-8.
QString mensagemDe(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    if (const auto* x = dynamic_cast<const xml::Error*>(&erro))
        return x->text();
    return QString::fromUtf8(erro.what());
}

bool semValor(const db::Field* campo)
{
    // The parameter query turns missing numbers into 0 while its outer-joined columns can be null,
    // so both count as not configured.
    return campo->IsNull() || campo->AsFloat() == 0;
}

} // namespace

ImportacaoMultiCte::ImportacaoMultiCte(TF_Nota_Entrada_Novo& form)
    : m_form(form)
    , btnImportarMultiCTE(&form, QStringLiteral("btnImportarMultiCTE"), &form.MultiCte.pnlMultiCte)
    , pnlGerandoNota(&form, QStringLiteral("pnlGerandoNota"), &form)
{
    btnImportarMultiCTE.SetCaption(QStringLiteral("Importar Multi CTe"));
    btnImportarMultiCTE.SetBounds(520, 10, 150, 25);
    btnImportarMultiCTE.OnClick = ui::bind(this, &ImportacaoMultiCte::btnImportarMultiCTEClick);
    form.MultiCte.view_MultiCTE.OnDblClick = ui::bind(this, &ImportacaoMultiCte::view_MultiCTEDblClick);
    pnlGerandoNota.SetCaption(QStringLiteral("Aguarde, criando nota!"));
    pnlGerandoNota.SetBounds(0, 0, 300, 60);
    pnlGerandoNota.SetVisible(false);
    // Only the form for current layouts is created through this function object.
    // importaLayoutAntigo and importaSegundaGeracao construct their forms directly, so replacing
    // it has no effect on them.
    NovoMapeamento = [](ui::Component* dono) {
        return std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(dono);
    };
    Q_ParametroMultiCte.SetName(QStringLiteral("Q_ParametroMultiCte"));
    // The account is an inner join: parameters without a matching account give no row at all. The
    // cost object is an outer join, so its absence leaves the row with a null description. Both
    // the parameters and the account may belong to the company itself or to a company that lists
    // it as a branch in FILIAL.
    escreveSQL(Q_ParametroMultiCte.SQL(),
        { "SELECT /*PRG #1753*/ P.CODIGO_EMPRESA, NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA,",
            "       NVL(P.MULTICTE_COMP_CATEGORIA, 0) MULTICTE_COMP_CATEGORIA,",
            "       NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL,",
            "       NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO, C.DESCRICAO "
            "DESCR_CONTA_CONTABIL_MC,",
            "       NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, C.CONTA, O.DESCRICAO "
            "DESCR_OBJETO_CUSTO_MC",
            "  FROM NORVA_VEN.PARAMETROS P",
            "  JOIN NORVA_FIS.CONTA_CONTABIL C ON C.CONTA = P.MULTICTE_CONTA_CONTABIL",
            "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN",
            "        (SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = "
            ":CODIGO_EMPRESA))",
            "  LEFT JOIN NORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = P.MULTICTE_OBJETO_CUSTO",
            " WHERE (P.CODIGO_EMPRESA = :CODIGO_EMPRESA OR P.CODIGO_EMPRESA IN",
            "        (SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = "
            ":CODIGO_EMPRESA))" });
}

ImportacaoMultiCte::~ImportacaoMultiCte() = default;

int ImportacaoMultiCte::protocoloAtual() const
{
    return m_form.Q_MultiCTE.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
}

void ImportacaoMultiCte::GravaLogErroMultiCTE(int FProtocoloIntegracao, const QString& FMessage)
{
    // Without an open, non-empty list there is no TIPO to read, and the update goes to
    // ITEM_MULTICTE. The comparison ignores case, so "MultiCTe Complementar" selects
    // MULTICTE_COMPLEMENTAR.
    const bool complementar = m_form.Q_MultiCTE.Active() && !m_form.Q_MultiCTE.IsEmpty()
        && m_form.Q_MultiCTE.FieldByName(QStringLiteral("TIPO"))->AsString().toUpper()
            == QLatin1String("MULTICTE COMPLEMENTAR");
    auto q = NovaQuery(
        { complementar ? "UPDATE /*PRG #1753*/ NORVA_VEN.MULTICTE_COMPLEMENTAR"
                       : "UPDATE /*PRG #1753*/ NORVA_VEN.ITEM_MULTICTE",
            "   SET CTE_LOG_ERROS = :CTE_LOG_ERROS", " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO" },
        { { "PROTOCOLO_INTEGRACAO", FProtocoloIntegracao } });
    db::Param* log = q->ParamByName(QStringLiteral("CTE_LOG_ERROS"));
    // The type is set before the value so that a long message is bound as a CLOB. An empty message
    // is bound as null.
    log->SetDataType(db::ParamType::Clob);
    if (FMessage.isEmpty())
        log->Clear();
    else
        log->SetAsMemo(FMessage);
    q->ExecSQL();
}

void ImportacaoMultiCte::NotificarErroMultiCTE(const std::exception& E)
{
    // An Abort is a silent cancellation with no message for the user, so it leaves the log as it
    // is.
    if (dynamic_cast<const ui::Abort*>(&E))
        return;
    GravaLogErroMultiCTE(protocoloAtual(), mensagemDe(E));
}

bool ImportacaoMultiCte::recusa(const QString& texto)
{
    // The constant false lets a check log its reason and stop in one return statement.
    GravaLogErroMultiCTE(protocoloAtual(), texto);
    return false;
}

// A double click goes to the row's inconsistency as the page's button does.
void ImportacaoMultiCte::view_MultiCTEDblClick(ui::Component*)
{
    m_form.Acoes.btnPosicinarInconcistencia.Click();
}

void ImportacaoMultiCte::btnImportarMultiCTEClick(ui::Component* Sender)
{
    db::Query& multi = m_form.Q_MultiCTE;
    if (!multi.Active() || multi.IsEmpty())
        return;
    // The protocol is read once, before anything runs, so that the first clearing of the log and
    // the final catch address the same row number.
    const int protocolo = protocoloAtual();
    // The checks run from general to specific and stop at the first refusal, so the log holds one
    // reason at a time. They also load the parameters and the category that the import uses later.
    const auto verifica = [&]() -> bool {
        // The message of an earlier attempt is cleared first; otherwise a successful import would
        // still show the old error.
        GravaLogErroMultiCTE(protocolo, QString());
        if (!RegrasTributacaoAutomatica::ImpostoEntradaAutomaticoAtivo())
            return recusa(QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar "
                                         "a importação do Multi Cte"));
        // Only the dates are compared. With rules active from 10 March 14:00, a document issued on
        // 10 March 08:00 passes, while one of 9 March 23:00 is refused.
        const QDate emissao = multi.FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date();
        if (emissao < RegrasTributacaoAutomatica::RetornaInicioImpostoEntradaAutomatico().toDateTime().date())
            return recusa(QStringLiteral(
                "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"));
        // Closing and reopening makes each attempt read the parameters again, so a setting
        // corrected after a refusal takes effect on the next click.
        Q_ParametroMultiCte.Close();
        Q_ParametroMultiCte.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        Q_ParametroMultiCte.Open();
        const bool complementar = multi.FieldByName(QStringLiteral("TIPO"))->AsString().toUpper()
            == QLatin1String("MULTICTE COMPLEMENTAR");
        const auto valor = [&](const char* coluna) {
            return Q_ParametroMultiCte.IsEmpty()
                ? 0.0
                : Q_ParametroMultiCte.FieldByName(QString::fromLatin1(coluna))->AsFloat();
        };
        // With no parameter row valor gives 0, and the import is refused right here. The checks
        // below can therefore read fields of Q_ParametroMultiCte directly, since a row is certain
        // by then. The value is kept in the member because aplicaDataECategoria writes it into the
        // form.
        id_categoria_MultiCTe = valor(complementar ? "MULTICTE_COMP_CATEGORIA" : "MULTICTE_CATEGORIA");
        if (id_categoria_MultiCTe == 0)
            return recusa(
                QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do "
                               "Multi Cte!\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi "
                               "CTe\" -> \"Categoria CTe\"."));
        if (semValor(Q_ParametroMultiCte.FieldByName(QStringLiteral("MULTICTE_CONTA_CONTABIL"))))
            return recusa(
                QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi "
                               "Cte!\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> "
                               "Distribuição Financeira -> \"Conta Contábil\"."));
        // A cost object is required only when the account is flagged as having cost centres; for
        // other accounts it may stay 0.
        if (valor("POSSUI_CENTRO_CUSTO") == 1
            && semValor(Q_ParametroMultiCte.FieldByName(QStringLiteral("MULTICTE_OBJETO_CUSTO"))))
            return recusa(
                QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi "
                               "Cte!\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> "
                               "Distribuição Financeira -> \"Objeto de Custo\"."));
        return true;
    };
    // The checks are inside the try as well, so a failing parameter query is logged in the row
    // just like a failing import.
    try {
        if (verifica()) {
            // Centres the panel at its present size: on a form 1000 by 600, the 300 by 60 panel
            // goes to left 350, top 270.
            pnlGerandoNota.SetBounds((m_form.Width() - pnlGerandoNota.Width()) / 2,
                (m_form.Height() - pnlGerandoNota.Height()) / 2, pnlGerandoNota.Width(),
                pnlGerandoNota.Height());
            pnlGerandoNota.SetVisible(true);
            // The import runs inside this same click handler, so the panel is painted now instead
            // of waiting for the next paint message.
            pnlGerandoNota.Repaint();
            // The destructor hides the panel on the normal path and also when ImportaMultiCTe
            // throws, before the catch below writes the log.
            struct Esconde {
                ui::Panel& painel;
                ~Esconde() { painel.SetVisible(false); }
            } esconde { pnlGerandoNota };
            ImportaMultiCTe(m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                multi.FieldByName(QStringLiteral("CTE_CHAVE_ACESSO"))->AsString(),
                multi.FieldByName(QStringLiteral("NNF"))->AsString());
        }
    } catch (const std::exception& erro) {
        GravaLogErroMultiCTE(protocolo, mensagemDe(erro));
    }
    // Runs after success, refusal and error alike, and only once the log has been written, so that
    // a search started here can pick up the new state.
    m_form.btnLocalizaClick(Sender);
}

// Expects what the button's checks prepare: a current row in Q_MultiCTE, an open
// Q_ParametroMultiCte with a row, and id_categoria_MultiCTe set. A caller that skips those checks
// has to provide all three.
void ImportacaoMultiCte::ImportaMultiCTe(double empresa, const QString& chave, const QString& numero)
{
    Q_UNUSED(numero);
    db::Query& multi = m_form.Q_MultiCTE;
    const int protocolo = protocoloAtual();
    db::Query& parametros = m_form.Q_ParametrosEDoc;
    // Reopened to get current values; the UF read from it is handed to the second-generation form
    // and to the current one.
    parametros.Close();
    parametros.Open();
    m_form.Fila.codEmpresa = empresa;
    const db::Field* xml = multi.FieldByName(QStringLiteral("CTE_XML"));
    QString texto;
    mapeamento::GeracaoMapeamento geracao = mapeamento::GeracaoMapeamento::Nenhuma;
    // This try covers only reading the text and finding its layout. Its errors are logged with the
    // access key and end here, so the caller sees a normal return. Errors from driving a form take
    // other paths.
    try {
        if (xml->IsNull()) {
            GravaLogErroMultiCTE(protocolo,
                QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave
                    + QStringLiteral(" não encontrada!"));
            return;
        }
        texto = xml->AsString();
        DocumentoFila documento;
        documento.chave = chave;
        documento.especie = QStringLiteral("CTE");
        documento.id_mdeconsultaretorno = multi.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->Value();
        m_form.Fila.DefineDocumento(documento);
        const QString versao = m_form.Fila.RetornaVersaoXML(texto, QStringLiteral("CTE"));
        geracao = mapeamento::GeracaoDoLayout(QStringLiteral("CTE"), versao);
        // The two older generations skip this validation and go to their own forms below; every
        // other result, including Nenhuma, has to pass it.
        if (geracao != mapeamento::GeracaoMapeamento::Primeira
            && geracao != mapeamento::GeracaoMapeamento::Segunda)
            m_form.Fila.ValidaVersaoCTe(texto, QStringLiteral("CTE"));
    } catch (const std::exception& erro) {
        GravaLogErroMultiCTE(protocolo,
            QStringLiteral("Erro ao importar XML: ") + mensagemDe(erro)
                + QStringLiteral(" - Chave de Acesso: ") + chave);
        return;
    }
    if (geracao == mapeamento::GeracaoMapeamento::Primeira) {
        importaLayoutAntigo(empresa, texto);
        return;
    }
    if (geracao == mapeamento::GeracaoMapeamento::Segunda) {
        importaSegundaGeracao(empresa, chave, texto);
        return;
    }

    // The current layouts' form reads CT-e 3.00 and 4.00 alike. The import's refusals and
    // divergences go into the row's log only while the form is driven: a person's later post is
    // checked as usual.
    const ui::ScopedExceptionHandler tratador([this](const std::exception& e) { NotificarErroMultiCTE(e); });
    // The sink holds the protocol by value, so its messages stay with the row the import began
    // with, whereas NotificarErroMultiCTE looks up the current row each time.
    const EscopoImportacaoMultiCTe escopo(
        [this, protocolo](const QString& t) { GravaLogErroMultiCTE(protocolo, t); });
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> mapeamento = NovoMapeamento(&m_form);
    // Declared after the form's owner and therefore destroyed before it: the global pointer is
    // null by the time the form is deleted, even when an exception unwinds. Keep this order of
    // declarations.
    struct Libera {
        ~Libera() { F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr; }
    } libera;
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = mapeamento.get();
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m = *mapeamento;
    const core::ScopedValue conduzido(vImportacaoMultiCTe, true);
    // The form gets its queue, company, state, key, kind and text before ExecutaWS, because from
    // there on it works with what it has been given.
    m.ListaNotas = &m_form.Fila;
    m.CodigoEmpresa = empresa;
    m.UfEmpresa = parametros.FieldByName(QStringLiteral("UF"))->AsString();
    m.nChaveAcesso = chave;
    m.nEspecie = QStringLiteral("CTE");
    colocaTexto(m, texto);
    m.ExecutaWS(QStringLiteral("CTE"));
    m.HabilitaDesabilitaImpostoEntradaAutomatico();
    m.CarregaDadosNotaFiscal();
    // Applied after the document's data is loaded, so that the row's issue date and the configured
    // category are the last values written before posting.
    aplicaDataECategoria(m);
    // Unlike the helper in the checks, this one has no fallback for an empty query; it relies on
    // the row those checks found.
    const auto valor
        = [&](const char* coluna) { return Q_ParametroMultiCte.FieldByName(QString::fromLatin1(coluna)); };
    m.MultiCte_CONTA = valor("CONTA")->AsFloat();
    m.MultiCte_OBJETO_CUSTO = valor("MULTICTE_OBJETO_CUSTO")->AsFloat();
    m.MultiCte_DESCR_CONTA_CONTABIL_MC = valor("DESCR_CONTA_CONTABIL_MC")->AsString();
    m.MultiCte_DESCR_OBJETO_CUSTO_MC = valor("DESCR_OBJETO_CUSTO_MC")->AsString();
    m.B_GravaClick(nullptr);
}

// The first- and second-generation forms are passed here too, so both must remain usable as a V3
// form, with XMLDocument1 shared between them.
void ImportacaoMultiCte::colocaTexto(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m, const QString& texto)
{
    // The document is deactivated before its source changes, and the old lines are cleared so that
    // append leaves this text alone. Activating it again is left to the steps that follow.
    m.XMLDocument1.SetActive(false);
    m.XMLDocument1.XML.clear();
    m.XMLDocument1.XML.append(texto);
}

void ImportacaoMultiCte::aplicaDataECategoria(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m)
{
    const QDateTime emissao = m_form.Q_MultiCTE.FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime();
    m.edt_DataEmi.SetDateTime(emissao);
    m.edt_Data.SetChecked(true);
    m.edt_Data.SetDateTime(emissao);
    // Format 'f' with no decimals keeps the code a plain integer: 1234567 stays "1234567", where
    // the default format would give "1.23457e+06".
    m.edt_CategoriaEntrada.SetText(QString::number(id_categoria_MultiCTe, 'f', 0));
    // Setting the text from code does not move the focus, so the exit handler is called by hand to
    // process the category as if it had been typed.
    m.edt_CategoriaEntradaExit(nullptr);
}

// The company goes in through the constructor here, and ExecutaWS takes no kind. The accounting
// fields set for current layouts are not set on this form.
void ImportacaoMultiCte::importaLayoutAntigo(double empresa, const QString& texto)
{
    const int protocolo = protocoloAtual();
    const ui::ScopedExceptionHandler tratador([this](const std::exception& e) { NotificarErroMultiCTE(e); });
    const EscopoImportacaoMultiCTe escopo(
        [this, protocolo](const QString& t) { GravaLogErroMultiCTE(protocolo, t); });
    auto mapeamento = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos>(&m_form, false, empresa);
    struct Libera {
        ~Libera() { F_Nota_Entrada_DE_PARA_Produtos = nullptr; }
    } libera;
    F_Nota_Entrada_DE_PARA_Produtos = mapeamento.get();
    TF_Nota_Entrada_DE_PARA_Produtos& m = *mapeamento;
    const core::ScopedValue conduzido(vImportacaoMultiCTe, true);
    m.ListaNotas = &m_form.Fila;
    colocaTexto(m, texto);
    m.ExecutaWS();
    // The form is driven without being shown here, so its show handler is called explicitly,
    // before the date and category are written.
    m.FormShow(nullptr);
    aplicaDataECategoria(m);
    m.B_GravaClick(nullptr);
}

void ImportacaoMultiCte::importaSegundaGeracao(double empresa, const QString& chave, const QString& texto)
{
    const int protocolo = protocoloAtual();
    const ui::ScopedExceptionHandler tratador([this](const std::exception& e) { NotificarErroMultiCTE(e); });
    const EscopoImportacaoMultiCTe escopo(
        [this, protocolo](const QString& t) { GravaLogErroMultiCTE(protocolo, t); });
    auto mapeamento = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(&m_form);
    struct Libera {
        ~Libera() { F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr; }
    } libera;
    F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = mapeamento.get();
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& m = *mapeamento;
    const core::ScopedValue conduzido(vImportacaoMultiCTe, true);
    m.ListaNotas = &m_form.Fila;
    m.CodigoEmpresa = empresa;
    // Relies on ImportaMultiCTe having reopened Q_ParametrosEDoc just before this call.
    m.UfEmpresa = m_form.Q_ParametrosEDoc.FieldByName(QStringLiteral("UF"))->AsString();
    m.nChaveAcesso = chave;
    m.nEspecie = QStringLiteral("CTE");
    colocaTexto(m, texto);
    m.ExecutaWS(QStringLiteral("CTE"));
    m.FormShow(nullptr);
    aplicaDataECategoria(m);
    m.B_GravaClick(nullptr);
}
