// The in-process form's modes and service status: the lists by the components' state, the
// components' operation modes, and each status asked in the mode set just before it, the mode the
// component had set again afterwards on every path.

#include <exception>

#include "edoc/native/ModosNativo.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Dialogs.h"

namespace {

QString emOperacao()
{
    return QStringLiteral("Serviço em operação");
}

QString naoVerificado()
{
    return QStringLiteral("Não foi possível verificar o status do serviço");
}

// One status request into its label: "107" in operation, another code its motive, a failure the
// could-not-check text. Returns the status code (empty after a failure).
QString leStatus(const std::function<QString()>& pedido, ui::Label& rotulo)
{
    try {
        const TRetornoManager r = LeRetornoStatusServico(pedido());
        rotulo.SetCaption(r.situacao == u"107" ? emOperacao() : r.descricaoRetorno);
        return r.situacao;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        rotulo.SetCaption(naoVerificado());
        return {};
    }
}

} // namespace

void TF_eDoc_Nativo::carregarModosNFe()
{
    comboModo.Clear();
    const modos_nativo::ListaModos lista = modos_nativo::ModosNFe(fcNFe->uf());
    for (const QString& m : lista.itens)
        comboModo.AddItem(m);
    if (!lista.legenda.isEmpty())
        lblTituloScan.SetCaption(lista.legenda);
}

void TF_eDoc_Nativo::carregarModosCTe()
{
    comboModo.Clear();
    const modos_nativo::ListaModos lista = modos_nativo::ModosCTe(fcCTe->uf());
    for (const QString& m : lista.itens)
        comboModo.AddItem(m);
    if (!lista.legenda.isEmpty())
        lblTituloScan.SetCaption(lista.legenda);
    if (!vPermiteContigenciaFSDA)
        desabilitarItemCombo(&comboModo, 1, true);
}

void TF_eDoc_Nativo::posicionarImpressao(int esquerda)
{
    LblDanfeDacte.SetLeft(esquerda);
    btnPreview.SetLeft(esquerda);
    btnImprime.SetLeft(btnPreview.Visible() ? btnPreview.Left() + btnPreview.Width() + 5 : esquerda);
}

void TF_eDoc_Nativo::prepararAbaDocumentos(AbaDocumentos aba, const QVariant& cnpj)
{
    reabrirParametrosEdoc(cnpj);
    bool normal = true;
    switch (aba) {
    case AbaDocumentos::Viagem:
        carregarModosCTe();
        normal = fcCTe->mode() == fiscal::CteMode::Normal;
        break;
    case AbaDocumentos::MDFe:
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        abaMDFe.carregarModosMDFe();
        normal = fcMDFe->mode() == fiscal::MdfeMode::Normal;
        break;
    case AbaDocumentos::Romaneio:
        carregarModosNFe();
        normal = fcNFe->mode() == fiscal::NfeMode::Normal;
        break;
    }
    comboModo.SetItemIndex(comboModo.Items().indexOf(QStringLiteral("Normal")));
    GroupBoxMotivoContingencia.SetVisible(!normal);
}

void TF_eDoc_Nativo::carregarModosNFCe()
{
    comboModo.Clear();
    comboModo.AddItem(QStringLiteral("Normal"));
}

void TF_eDoc_Nativo::desabilitarItemCombo(ui::ComboBox* combo, int, bool flag)
{
    if (!combo)
        return;
    const QStringList itens = combo->Items();
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i) == u"FS-DA")
            TF_eDoc::desabilitarItemCombo(combo, i, flag);
}

TFormaEmissao TF_eDoc_Nativo::retornaFormaEmissaoNFe() const
{
    TFormaEmissao f = modos_nativo::FormaEmissaoNFe(comboModo.Text());
    f.MotivoContingencia = ComboBoxMotivoContingencia.Text();
    return f;
}

TFormaEmissao TF_eDoc_Nativo::retornaFormaEmissaoCTe(TFormaEmissao anterior) const
{
    if (comboModo.ItemIndex() < 0)
        return anterior;
    return modos_nativo::FormaEmissaoCTe(comboModo.Text(), anterior);
}

void TF_eDoc_Nativo::consultarStatusSefazNFe()
{
    const fiscal::NfeMode anterior = fcNFe->mode();
    try {
        fcNFe->setMode(fiscal::NfeMode::Normal);
        if (leStatus([this] { return fcNFe->serviceStatus(); }, lblSefaz) == u"107") {
            lblScan.SetCaption(QStringLiteral("Status do serviço não consultado - SEFAZ em Operação"));
        } else {
            fcNFe->setMode(modos_nativo::ModoContingenciaNFe(fcNFe->uf()));
            leStatus([this] { return fcNFe->serviceStatus(); }, lblScan);
        }
    } catch (...) {
        fcNFe->setMode(anterior);
        throw;
    }
    fcNFe->setMode(anterior);
}

void TF_eDoc_Nativo::consultarStatusSefazCTe()
{
    const fiscal::CteMode anterior = fcCTe->mode();
    try {
        fcCTe->setMode(fiscal::CteMode::Normal);
        leStatus([this] { return fcCTe->serviceStatus(); }, lblSefaz);
        const QString uf = fcCTe->uf();
        if (!modos_nativo::UfEmLista(uf, QString::fromLatin1(modos_nativo::kCTeComContingencia))) {
            lblScan.SetCaption(QStringLiteral("UF não possui servidor de SCAN"));
        } else {
            fcCTe->setMode(modos_nativo::UfEmLista(uf, QString::fromLatin1(modos_nativo::kCTeSvcSp))
                    ? fiscal::CteMode::SvcSp
                    : fiscal::CteMode::SvcRs);
            leStatus([this] { return fcCTe->serviceStatus(); }, lblScan);
        }
    } catch (...) {
        fcCTe->setMode(anterior);
        throw;
    }
    fcCTe->setMode(anterior);
}

void TF_eDoc_Nativo::consultarStatusSefazMDFe()
{
    const fiscal::MdfeMode anterior = fcMDFe->mode();
    try {
        fcMDFe->setMode(fiscal::MdfeMode::Normal);
        leStatus([this] { return fcMDFe->serviceStatus(); }, lblSefaz);
        fcMDFe->setMode(fiscal::MdfeMode::Contingency);
        leStatus([this] { return fcMDFe->serviceStatus(); }, lblScan);
    } catch (...) {
        fcMDFe->setMode(anterior);
        throw;
    }
    fcMDFe->setMode(anterior);
}

void TF_eDoc_Nativo::consultarStatusSefazNFCe()
{
    if (fcNFCe)
        leStatus([this] { return fcNFCe->serviceStatus(); }, lblSefaz);
    else
        lblSefaz.SetCaption(naoVerificado());
}

void TF_eDoc_Nativo::alterarModoNFe(const QString& modo)
{
    try {
        const QString palavra = modos::Maiusculas(modo);
        if (palavra == u"NORMAL") {
            fcNFe->setMode(fiscal::NfeMode::Normal);
            ComboBoxMotivoContingencia.SetItemIndex(-1);
        } else if (palavra == u"EPEC") {
            fcNFe->setMode(fiscal::NfeMode::Epec);
        } else if (palavra == u"SVC-AN") {
            fcNFe->setMode(fiscal::NfeMode::SvcAn);
        } else if (palavra == u"SVC-RS") {
            fcNFe->setMode(fiscal::NfeMode::SvcRs);
        }
        const bool normal = fcNFe->mode() == fiscal::NfeMode::Normal;
        GroupBoxMotivoContingencia.SetVisible(!normal);
        if (!normal)
            avisaModoContingencia(palavra);
        else
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                ui::mtInformation, ui::mbOK);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        avisaFalhaModo(textoErroNativo(e));
    }
}

void TF_eDoc_Nativo::atualizarStatusNFe()
{
    if (paisEmpresa() == 5860 || !btnAtualizaStatus.Enabled())
        return;
    const QString atual = retornaFormaEmissaoNFe().descricao;
    if (atual == u"FS-DA" || atual == u"EPEC")
        return;
    try {
        btnAtualizaStatus.SetEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        consultarStatusSefazNFe();
        // An expired certificate leaves the button off and the log line as it is.
        if (RetornaDataHoraServidor() <= fcNFe->certificateExpiry()) {
            TimerAtualizaStatus.SetEnabled(fcNFe->mode() != fiscal::NfeMode::Epec);
            RichProgresso.Clear();
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(textoErroNativo(e));
    }
}
