/*
 * Prints the papers that accompany the selected CT-e. One query returns rows by CT-e and kind of
 * document; FormShow opens it and ticks the boxes of the kinds it finds, and both buttons lead to
 * executa. From there confereSituacao reads the rows to check the CT-e, imprimeModelos reads them
 * again to fill contract and declaration templates through m_motor, and imprimePeloGerenciador
 * hands the other two kinds to the manager form. The steps that read the open result share its
 * cursor and rewind it first, so FormShow must have run before them.
 */
#include "edoc/documents/ImpressaoDocumentos.h"

#include <QFileInfo>

#include "edoc/documents/SaidaModelo.h"
#include "edoc/support/ManagerCallbacks.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Error.h"
#include "platform/sys/Programs.h"
#include "platform/ui/Application.h"

namespace {

// The subcontracted carrier of the CT-e's trip that is none of the companies.
const char* const kSubcontratada
    = "   AND EXISTS (SELECT 1 FROM NORVA_FIS.CTE_VIAGEM_PEDIDO VP, NORVA_FIS.CTE_VIAGEM V,\n"
      "                             NORVA_VEN.TRANSPORTADORA T, NORVA_VEN.ENTIDADE E\n"
      "                WHERE VP.ID_CTE = C.ID_CTE\n"
      "                  AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
      "                  AND V.SUBCONTRATACAO = 1\n"
      "                  AND T.ID_ENTIDADE = V.SUBCONTRATADO_ID_ENTIDADE\n"
      "                  AND E.ID_ENTIDADE = T.ID_ENTIDADE\n"
      "                  AND NOT EXISTS (SELECT 1 FROM NORVA_FIS.EMPRESA EMP WHERE EMP.CGC = E.CPF_CNPJ))\n";

// Joins four selects whose columns must agree in number and order; the two kinds without a
// template fill its columns with 0 and NULL. The four-argument arg() replaces the marks in one
// pass, so a percent sign inside an inserted text is not taken for a mark.
QString sqlReports()
{
    const QString ctes
        = QStringLiteral("C.ID_CTE IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 16)");
    const QString colunas = QStringLiteral("C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO");
    const QString subcontratada = QString::fromLatin1(kSubcontratada);
    // The contract and the freight letter carry %3, so both need a trip with an outside
    // subcontracted carrier. The declaration goes by the party that TOMADOR_PAPEL points to: with
    // 3, the DOCUMENTOS_TRANSPORTADORA row must belong to DESTINATARIO_ID_ENTIDADE. It is also
    // left out when another CT-e replaces this one. The fuel branch alone does not filter
    // TIPO_CTE.
    return QStringLiteral(
        "SELECT /*PRG #7730*/ X.* FROM (\n"
        "SELECT M.ID_MODELO_DOCUMENTO, 'CO' TIPO, M.NOME_ARQUIVO, M.MODELO, M.TIPO TIPO_DOCUMENTO, "
        "M.DESCRICAO, %1\n"
        "  FROM NORVA_FIS.CTE C, NORVA_VEN.PARAMETROS P, NORVA.MODELO_DOCUMENTO M\n"
        " WHERE %2\n"
        "   AND C.TIPO_CTE IN (0, 3)\n"
        "   AND P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        "   AND M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO_CONTRATO\n"
        "%3"
        "   AND %4\n"
        "UNION ALL\n"
        "SELECT M.ID_MODELO_DOCUMENTO, 'DE' TIPO, M.NOME_ARQUIVO, M.MODELO, M.TIPO TIPO_DOCUMENTO, "
        "M.DESCRICAO, %1\n"
        "  FROM NORVA_FIS.CTE C, NORVA_VEN.DOCUMENTOS_TRANSPORTADORA D, NORVA.MODELO_DOCUMENTO M\n"
        " WHERE %2\n"
        "   AND C.TIPO_CTE IN (0, 3)\n"
        "   AND D.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        "   AND D.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, "
        "C.EXPEDIDOR_ID_ENTIDADE,\n"
        "                              2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE,\n"
        "                              4, C.TOMADOR_ID_ENTIDADE)\n"
        "   AND M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO\n"
        "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIS.CTE S WHERE S.ID_CTE_SUBSTITUIDO = C.ID_CTE)\n"
        "   AND %4\n"
        "UNION ALL\n"
        "SELECT 0, 'CA', NULL, NULL, NULL, NULL, %1\n"
        "  FROM NORVA_FIS.CTE C, NORVA_FIS.CTE_CARTA_FRETE CF\n"
        " WHERE %2\n"
        "   AND C.TIPO_CTE IN (0, 3)\n"
        "   AND CF.ID_CTE = C.ID_CTE\n"
        "%3"
        "UNION ALL\n"
        "SELECT 0, 'AB', NULL, NULL, NULL, NULL, %1\n"
        "  FROM NORVA_FIS.CTE C, NORVA_FIS.CTE_VIAGEM_PEDIDO VP, NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
        " WHERE %2\n"
        "   AND VP.ID_CTE = C.ID_CTE\n"
        "   AND A.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
        ") X\n"
        " ORDER BY X.ID_CTE, X.TIPO")
        .arg(colunas, ctes, subcontratada, AcessoModeloDocumento());
}

} // namespace

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(ui::Component* AOwner, IManagerCallbacks* gerenciador)
    : TF_Print_Form5(
        AOwner, QStringLiteral("TF_eDocImpressaoDocumentos"), QStringLiteral("F_eDocImpressaoDocumentos"))
    , m_gerenciador(gerenciador)
{
    SetCaption(QStringLiteral("Impressão de Documentos"));
    SetBounds(0, 0, 360, 190);
    SetPosition(ui::poScreenCenter);
    B_Imprime.SetCaption(QStringLiteral("Im&prime"));
    const struct {
        ui::CheckBox& caixa;
        const char* legenda;
    } caixas[] = { { chkCartaFrete, "Carta Frete" }, { chkAbastecimento, "Abastecimento Viagem" },
        { chkContrato, "Contrato Prestação Serviço" }, { chkDeclaracao, "Declaração" } };
    int topo = 52;
    for (const auto& c : caixas) {
        c.caixa.SetCaption(QString::fromUtf8(c.legenda));
        c.caixa.SetBounds(24, topo, 300, 20);
        topo += 26;
    }
    ppQ_Reports.SQL().Add(sqlReports());
    DoCreate();
}

TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() = default;

void TF_eDocImpressaoDocumentos::FormShow(ui::Component* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    // Closing first makes a second showing run the query again, with the ids then under key 16.
    ppQ_Reports.Close();
    ppQ_Reports.Open();
    // The two arrays are paired by index: a kind added to one needs its box at the same place in
    // the other, and the loop bound of 4 raised.
    ui::CheckBox* caixas[] = { &chkContrato, &chkDeclaracao, &chkCartaFrete, &chkAbastecimento };
    const char* tipos[] = { "CO", "DE", "CA", "AB" };
    for (ui::CheckBox* c : caixas)
        c->SetEnabled(false);
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
        const QString tipo = ppQ_Reports.FieldByName(QStringLiteral("TIPO"))->AsString();
        for (int i = 0; i < 4; ++i)
            if (tipo == QLatin1StringView(tipos[i])) {
                caixas[i]->SetEnabled(true);
                caixas[i]->SetChecked(true);
            }
    }
    ppQ_Reports.First();
    // Looked up anew on each showing, which also undoes the NENHUM that imprimeModelos sets when
    // OpenOffice does not start.
    Software = sys::officeSoftware();
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(ui::Component*)
{
    executa(true);
}

void TF_eDocImpressaoDocumentos::B_ImprimeClick(ui::Component*)
{
    executa(false);
}

void TF_eDocImpressaoDocumentos::executa(bool visualiza)
{
    if (!chkContrato.Checked() && !chkDeclaracao.Checked() && !chkCartaFrete.Checked()
        && !chkAbastecimento.Checked()) {
        ui::MessageDlg(
            QStringLiteral("É Necessário Informar um Tipo de Documento!"), ui::mtWarning, ui::mbOK);
        return;
    }
    // Runs before the first print and over the rows of unticked kinds too, so one refused CT-e
    // stops the whole run with nothing printed.
    if (!confereSituacao())
        return;
    // Skipped when only the manager's prints are ticked, so that OpenOffice is not started for
    // them.
    if (chkContrato.Checked() || chkDeclaracao.Checked())
        imprimeModelos(visualiza);
    imprimePeloGerenciador(visualiza);
    saida_modelo::concluido();
}

// A CT-e of normal emission must be authorised; one issued in contingency passes.
bool TF_eDocImpressaoDocumentos::confereSituacao()
{
    // A SITUACAO other than "A" with FORMA_EMISSAO 1 is refused with a message; the same status
    // with FORMA_EMISSAO 2 passes. The first refused row ends the search.
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next())
        if (ppQ_Reports.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A"
            && ppQ_Reports.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsFloat() == 1) {
            ui::MessageDlg(QStringLiteral("O CT-e %1 Não esta com situação Autorizada! Por favor Verifique.")
                               .arg(ppQ_Reports.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()),
                ui::mtWarning, ui::mbOK);
            return false;
        }
    return true;
}

void TF_eDocImpressaoDocumentos::imprimeModelos(bool visualiza)
{
    cont = 0;
    // A failed start is remembered in Software, so the next run does not try again until the form
    // is shown anew. Report templates still print, as imprimeModelo tests Software only after
    // them.
    if (Software != u"NENHUM" && !saida_modelo::iniciaOpenOffice())
        Software = QStringLiteral("NENHUM");
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
        const QString tipo = ppQ_Reports.FieldByName(QStringLiteral("TIPO"))->AsString();
        if (!((tipo == u"CO" && chkContrato.Checked()) || (tipo == u"DE" && chkDeclaracao.Checked())))
            continue;
        TModeloDocumento modelo;
        const double cte = ppQ_Reports.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        try {
            // The template's queries read the CT-e from key 17.
            auto limpa = NovaQuery({ "DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 17" });
            // Emptying the key first leaves exactly one CT-e under 17, so a template's queries do
            // not pick up the CT-e of the row before.
            limpa->ExecSQL();
            auto insere = NovaQuery({ "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (17, :NUMERO)" },
                { { "NUMERO", cte } });
            insere->ExecSQL();
            ++cont;
            modelo = ModeloDaLinha(ppQ_Reports);
            // The row's TIPO is the document's kind; the template's own lies in TIPO_DOCUMENTO.
            modelo.tipo = ppQ_Reports.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsString();
        } catch (const std::exception&) {
            saida_modelo::advertencia(
                QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"),
                ui::MB_ICONERROR);
        }
        // The copy's name: the template's file name and the CT-e.
        const QFileInfo arquivo(NomeArquivoSeguro(modelo.nomeArquivo));
        // For CT-e 1234567 a file contrato.odt gives contrato-1234567.odt: the CT-e keeps copies
        // of one template apart, and the 'f' format with no decimals keeps a large id from turning
        // into 1.23457e+06.
        const QString nome = QStringLiteral("%1-%2.%3")
                                 .arg(arquivo.completeBaseName())
                                 .arg(cte, 0, 'f', 0)
                                 .arg(arquivo.suffix());
        // The engine serves row after row, so its components must go before the next template
        // creates its own, after a failure as well.
        try {
            imprimeModelo(modelo, nome, visualiza);
        } catch (...) {
            m_motor.DestroiComponentesModelo();
            throw;
        }
        m_motor.DestroiComponentesModelo();
    }
}

void TF_eDocImpressaoDocumentos::imprimeModelo(
    const TModeloDocumento& modelo, const QString& nome, bool visualiza)
{
    if (modelo.relatorio()) {
        m_motor.CriaComponentesModelo(modelo.id, 'R');
        saida_modelo::relatorio(this, m_motor, modelo, visualiza);
        return;
    }
    if (Software == u"NENHUM") {
        saida_modelo::semSoftware();
        return;
    }
    QStringList arquivos;
    // A sys::Error ends only this template: the message is shown and the loop goes on to the next
    // row. Other exceptions leave the loop.
    try {
        m_motor.CriaComponentesModelo(modelo.id, 'D');
        arquivos = m_motor.PreencheDocumento(modelo, nome, true, false);
    } catch (const sys::Error&) {
        saida_modelo::semAcessoAoModelo();
        return;
    }
    if (visualiza)
        saida_modelo::visualizaArquivos(arquivos);
    else
        saida_modelo::imprimeArquivos(arquivos, QString(), 1);
}

// The freight letter and the fuel supply are the opening manager's prints.
void TF_eDocImpressaoDocumentos::imprimePeloGerenciador(bool visualiza)
{
    // A missing manager throws outside the try, so the error goes up to the caller; a ModuleError
    // from the print itself becomes a warning, and the other ticked print still gets its turn.
    const auto pede = [this](const std::function<void(IManagerCallbacks&)>& impressao) {
        if (!m_gerenciador)
            throw core::ModuleError(
                QStringLiteral("A impressão não está disponível: o formulário não foi aberto "
                               "por um gerenciador."));
        try {
            impressao(*m_gerenciador);
        } catch (const core::ModuleError& e) {
            ui::MessageDlg(e.text(), ui::mtWarning, ui::mbOK);
        }
    };
    // The callbacks take the opposite flag, true for printing: the preview button sends false.
    if (chkCartaFrete.Checked())
        pede([visualiza](IManagerCallbacks& g) { g.imprimeCartaFrete(!visualiza); });
    if (chkAbastecimento.Checked())
        pede([visualiza](IManagerCallbacks& g) { g.previewAbastecimentoViagem(!visualiza); });
}
