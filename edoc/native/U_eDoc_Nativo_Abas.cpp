// The load and trip tabs of the in-process form: the server form's lists, with the components'
// modes and status in place of the manager's login.

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc_AbasEntrada.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"

namespace {

constexpr int kChaveRomaneios = 14;

} // namespace

void TF_eDoc_Nativo::exibirAmbiente(fiscal::Environment ambiente)
{
    lblAmbiente.SetCaption(ambiente == fiscal::Environment::Production ? QStringLiteral("Produção")
                                                                       : QStringLiteral("Homologação"));
}

void TF_eDoc_Nativo::prepararModosComponente(fiscal::DocumentKind tipo)
{
    const bool cte = tipo == fiscal::DocumentKind::Cte;
    if (cte)
        carregarModosCTe();
    else
        carregarModosNFe();
    comboModo.SetItemIndex(0);
    if (cte) {
        consultarStatusSefazCTe();
        GroupBoxMotivoContingencia.SetVisible(fcCTe->mode() != fiscal::CteMode::Normal);
        exibirAmbiente(fcCTe->environment());
    } else {
        consultarStatusSefazNFe();
        GroupBoxMotivoContingencia.SetVisible(fcNFe->mode() != fiscal::NfeMode::Normal);
        exibirAmbiente(fcNFe->environment());
    }
}

void TF_eDoc_Nativo::gerenciarRomaneio()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        TF_eDoc_Nativo& f;
        ~Libera() { f.Release(); }
    } libera { *this };
    // Only the hand-over list goes on the way out; the form's queries stay as they are.
    const core::ScopeExit limpa([] { LimpaClausulaIn(kChaveRomaneios); });

    if (!abas_edoc::abreListaRomaneios(*this))
        return;
    reabrirParametrosEdoc();
    lerParametrosVendasNFe();
    if (!abas_edoc::utilizaNFeRomaneio(*this)) {
        exibirPainelImpressao();
    } else {
        pnlVerificaCertificado.SetVisible(true);
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        prepararModosComponente(fiscal::DocumentKind::Nfe);
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(600);
    }
    const int romaneio = Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger();
    verificarViagemRomaneio(romaneio);
    verificaMDFeRomaneioViagem(romaneio, 0);
    ShowModal();
    carregarModosNFe();
}

void TF_eDoc_Nativo::gerenciarViagem()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        TF_eDoc_Nativo& f;
        ~Libera() { f.Release(); }
    } libera { *this };

    if (!abas_edoc::abreListaViagens(*this))
        return;
    // The CT-e issuer's CNPJ plays no part: the components were configured for the company.
    reabrirParametrosEdoc();
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia(
        Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    prepararModosComponente(fiscal::DocumentKind::Cte);
    verificaMDFeRomaneioViagem(0, Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsInteger());
    ShowModal();
}
