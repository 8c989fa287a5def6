// The bank slips of the in-process form through the slip web API: the remittance type of the
// selection's slip account, the slip titles prepared for the visible tab, their bank numbers, the
// inclusion at the API, the PDFs fetched and printed, and the question about the pending slips
// asked before slips are generated.

#include <exception>
#include <memory>
#include <vector>

#include <QDate>
#include <QStringList>

#include "edoc/dialogs/MensagemBoleto.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

namespace {

// The slip run's key lists: the invoices, the titles, the titles asked for and the loads.
constexpr int kChavesBoletos[] = { 9, 10, 12, 13 };
// The time the API takes to render the slips it has just processed.
constexpr int kEsperaRenderizacao = 3500;

} // namespace

void TF_eDoc_Nativo::montaBoletosPlugBoleto()
{
    Q_ParametrosPlugBoleto.BeforeOpen = [this](db::Dataset& d) { Visi(d); };
    integracoes.boletosWebApiVariante = [this] { processaPlugBoleto(); };

    Q_TituloSemBoleto.SetName(QStringLiteral("Q_TituloSemBoleto"));
    Q_TituloSemBoleto.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2693*/ COUNT(*) PENDENTES"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral(" WHERE TR.SEQUENCIAL_NOTA_SAIDA IN"),
        QStringLiteral("       (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 9)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TITULO_RECEBER_BOLETO TRB"),
        QStringLiteral(
            "                    WHERE TRB.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)"),
    });
}

QString TF_eDoc_Nativo::retornaTipoRemessaConta()
{
    return integracoes.obterTipoRemessaBoleto();
}

void TF_eDoc_Nativo::Visi(db::Dataset&)
{
    integracoes.prepararParametrosPlugBoleto();
}

void TF_eDoc_Nativo::atualizaNotasPlugBoleto()
{
    integracoes.reabrirNotasPlugBoleto();
}

bool TF_eDoc_Nativo::geraNossoNumero(int sequencialTituloReceber)
{
    return integracoes.gerarNossoNumeroTitulo(sequencialTituloReceber);
}

void TF_eDoc_Nativo::processaPlugBoleto()
{
    const core::ScopeExit limpa([this] {
        for (const int chave : kChavesBoletos)
            LimpaClausulaIn(chave);
        fecharConsultasPlugBoleto();
    });
    atualizaNotasPlugBoleto();
    reabrirParametrosPlugBoleto();
    db::Query& titulos = Q_ParametrosPlugBoleto;
    const QString nossoNumero = titulos.IsEmpty()
        ? QString()
        : titulos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString().trimmed();
    if (!titulos.IsEmpty() && (nossoNumero.isEmpty() || nossoNumero == u".")) {
        QStringList recusados;
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            const int titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger();
            if (!geraNossoNumero(titulo))
                recusados << QStringLiteral("SEQUENCIAL_TITULO_RECEBER <> %1").arg(titulo);
        }
        reabrirParametrosPlugBoleto();
        // A title the database gave no bank number stays out of the inclusion.
        if (!recusados.isEmpty()) {
            titulos.SetFilter(recusados.join(QStringLiteral(" and ")));
            titulos.SetFiltered(true);
        }
    }
    if (!titulos.IsEmpty()) {
        exibirLog(QStringLiteral("Integração PlugBoleto. Incluindo boletos, Aguarde..."), ui::clBlack);
        {
            const ui::HourGlass ampulheta;
            integracoes.servicos.incluiBoletos(titulos, Q_Obs_Bancos, &RichProgresso);
        }
        if (RichProgresso.LineCount() != 1) {
            exibirLog(QStringLiteral("Integração PlugBoleto. Processando boletos..."), ui::clBlack);
            ui::application().ProcessMessages();
            ui::Wait(kEsperaRenderizacao);
        }
    }
    imprimeBoletosPlugBoleto(this);
}

void TF_eDoc_Nativo::imprimeBoletosPlugBoleto(ui::Component* form)
{
    const auto boleto = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
    const core::ScopeExit fecha([&boleto] { FechaQueries(boleto.get()); });
    db::Query& selecionada = Q_NFeSelecionadaQ;
    boleto->Empresa = selecionada.Active() && !selecionada.IsEmpty()
        ? selecionada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
        : 0;
    boleto->SetEnviaBoletoApenasSeNaoExistir(0);
    boleto->Gerenciador = this;

    db::Query& solicitados = Q_SolicitaPlugBoleto;
    solicitados.Close();
    solicitados.Open();
    if (solicitados.IsEmpty())
        return;
    integracoes.servicos.processaBoletos(form, solicitados, &RichProgresso);
    QStringList arquivos;
    for (solicitados.First(); !solicitados.Eof(); solicitados.Next())
        if (const QString arquivo = boleto->carregarBoleto(
                solicitados.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
            !arquivo.isEmpty())
            arquivos << arquivo;
    if (!arquivos.isEmpty())
        boleto->ImprimeBoletosGerados(arquivos);
}

bool TF_eDoc_Nativo::existemBoletosPendentes()
{
    db::Query& q = Q_TituloSemBoleto;
    q.Close();
    q.Open();
    const bool pendentes = !q.IsEmpty() && q.FieldByName(QStringLiteral("PENDENTES"))->AsInteger() > 0;
    q.Close();
    return pendentes;
}

bool TF_eDoc_Nativo::confirmaGeracaoBoleto(int& resposta)
{
    resposta = 6;
    if (!existemBoletosPendentes())
        return true;
    try {
        TF_eDoc_MensagemBoleto alerta(this);
        alerta.ShowModal();
        resposta = alerta.RespostaTela;
        return resposta != 2;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        // The question is a courtesy: when it cannot be asked the slips are generated.
        return true;
    }
}
