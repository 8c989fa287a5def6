// The manager's reply lines read by the form: the tab that reads decides the closing fields and
// the XML cut, the situation's description comes from the database.

#include "edoc/server/RetornoManager.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

// Decides which document kind the form is working on from the tabs' visibility and the active
// page, and turns the manager's reply lines into TRetornoManager records accordingly.
// lerRetornoManager gives the parser the three tab answers and a callback that looks up the
// situation's text, so the same line can be read differently after a change of tab. The NFC-e
// reading takes no tab answer and looks its text up through another package and connection.
bool TF_eDoc::verificarAbaMDFeAtiva() const
{
    return TabSheetMDFe.TabVisible() && PageControl1.ActivePage() == &TabSheetMDFe;
}

// The CT-e tab counts as soon as it is visible, whichever page is active; the trip tab must also
// be the active page. With the CT-e tab visible and the MDF-e page active, both tests answer true,
// so the order of the tests matters: resolverFacade asks for MDF-e first.
bool TF_eDoc::verificarAbaCTeAtiva() const
{
    return TabSheetCTe.TabVisible()
        || (TabSheetViagem.TabVisible() && PageControl1.ActivePage() == &TabSheetViagem);
}

bool TF_eDoc::verificarAbaNFSeAtiva() const
{
    return TabSheetNFSe.TabVisible() && PageControl1.ActivePage() == &TabSheetNFSe;
}

QString TF_eDoc::buscarDescricaoSituacao(const QString& situacao)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2130*/ SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(:SITUACAO), 1, 100) DESCRICAO",
            "  FROM DUAL" },
        { { "SITUACAO", situacao } });
    q->Open();
    return q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
}

QString TF_eDoc::buscarDescricaoSituacaoNFCe(const QString& situacao)
{
    // A failed lookup is shown and gives an empty description, so the reply is still read;
    // buscarDescricaoSituacao lets its error through instead.
    try {
        auto q = NovaQuery(
            { "SELECT /*PRG #2131*/ SUBSTR(NORVA_PDV.DESCRICAO_SITUACAO(:SITUACAO), 1, 100) DESCRICAO",
                "  FROM DUAL" },
            { { "SITUACAO", situacao } });
        q->SetDatabaseName(conexaoCupom());
        q->Open();
        return q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Ocorreu o seguinte erro ao buscar a situação da NFCe:")
                + TConexaoManager::textoErro(e),
            ui::mtWarning, ui::mbOK);
        return {};
    }
}

void TF_eDoc::lerRetornoManager(const QString& linha, TRetornoManager& result, double id)
{
    result = {};
    retorno::lerRetornoManager(linha, result, id, manager.delimitador(),
        { verificarAbaMDFeAtiva(), verificarAbaCTeAtiva(), verificarAbaNFSeAtiva() },
        [this](const QString& s) { return buscarDescricaoSituacao(s); });
}

void TF_eDoc::lerRetornoManagerNFCe(const QString& linha, TRetornoManager& result, double id)
{
    result = {};
    retorno::lerRetornoManagerNFCe(linha, result, id, manager.delimitador(),
        [this](const QString& s) { return buscarDescricaoSituacaoNFCe(s); });
}

QString TF_eDoc::extrairXmlProcessado(const QString& texto) const
{
    return retorno::extrairXmlProcessado(texto, verificarAbaCTeAtiva());
}

QString TF_eDoc::extrairXmlEventoCTe(const QString& texto) const
{
    return retorno::extrairXmlEventoCTe(texto);
}

bool TF_eDoc::notaTecnicaVigente(const QString& nota, double versao, double id_mdfe)
{
    return retorno::notaTecnicaEmVigor(
        buscarVigenciaNotaTecnicaMDFe(nota, versao, id_mdfe), RetornaDataHoraServidor());
}

bool TF_eDoc::notaTecnica2021001Vigente(double id_mdfe)
{
    return notaTecnicaVigente(QStringLiteral("2021.001"), 1.01, id_mdfe);
}
