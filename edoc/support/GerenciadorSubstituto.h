#pragma once

// The manager forms of this build: each variant keeps what the dialogs and workers hand it (its log
// lines, the cancellation values) and disables NF-e ranges through its NF-e component; its form
// operations are not available yet and say so. While one exists the module's variable of its
// variant (F_eDoc, F_eDoc_Nativo) holds it.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QString>

#include "edoc/support/EdocTipos.h"
#include "edoc/support/ManagerCallbacks.h"
#include "platform/fiscal/Component.h"
#include "platform/ui/Component.h"

// A manager form as the module holds it: the operations its callers drive and the call-backs of the
// dialogs it opens.
class IGerenciadorEdoc : public IImplementsEdoc, public IManagerCallbacks {
protected:
    ~IGerenciadorEdoc() = default;
};

class TGerenciadorSubstituto : public ui::Component, public IGerenciadorEdoc {
public:
    enum class Variante { Servidor, Nativo };
    struct LinhaLog {
        QString texto;
        ui::TColor cor = ui::clBlack;
        bool negrito = false;
    };

    // The in-process variant's components (null for the server variant), configured by the
    // factory; a component the fiscal set-up cannot make is null too.
    std::unique_ptr<fiscal::NfeComponent> fcNFe;
    std::unique_ptr<fiscal::CteComponent> fcCTe;
    std::unique_ptr<fiscal::MdfeComponent> fcMDFe;
    // Shows each log line as it comes, when the form is on the screen.
    std::function<void(const LinhaLog&)> OnExibirLog;

private:
    Variante m_variante;
    std::vector<LinhaLog> m_log;
    TDadosCancelamento m_cancelamento;
    bool m_showing = false;
    bool m_abaRomaneio = false;
    bool m_abaNFe = false;
    bool m_abaNFSe = false;
    // The documents the manager's tab has ticked, when something (the sandbox's workbench) stands in
    // for that tab; without them the selection is not available.
    std::optional<std::vector<double>> m_documentos;
    std::unique_ptr<db::Query> m_qNFeSelecionada;
    std::unique_ptr<db::Query> m_qParametrosVendas;
    std::unique_ptr<db::Query> m_qCTeSelecionado;
    QString m_identificador;
    double m_emitenteCTe = 0;
    int m_parametroDataFaturamento = 0;
    QString m_dataFaturamento;
    int m_codigoEmpresa = 0;

public:
    // Owned by `owner` (the application object unless given), as the forms are.
    explicit TGerenciadorSubstituto(Variante variante, ui::Component* owner = nullptr);
    ~TGerenciadorSubstituto() override;

    Variante variante() const { return m_variante; }
    const std::vector<LinhaLog>& linhasLog() const { return m_log; }
    const TDadosCancelamento& cancelamento() const { return m_cancelamento; }
    void SetShowing(bool showing) { m_showing = showing; }
    void SetAbasVisiveis(bool romaneio, bool nfe, bool nfse);
    // The NF-e (or CT-e) ids the tab has ticked, in the tab's order.
    void SetDocumentosSelecionados(std::vector<double> ids) { m_documentos = std::move(ids); }

    // IImplementsEdoc: the setters keep their values; the rest is not available.
    void parametroControleDataFaturamento(
        int pParametroDataFaturamento, const QString& pDataFaturamento, int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetIdentificador(const QString& pIdentificador) override { m_identificador = pIdentificador; }
    void fncSetEmitenteCTe(double pEmitente) override { m_emitenteCTe = pEmitente; }
    // As the manager forms select: keys 1 and 10 of NORVA.CLAUSULA_IN cleared, the ticked ids put
    // under key 1, the selection query reopened and returned.
    db::Query* selecionarNFe() override;
    db::Query* selecionarCTe() override;

    // IManagerCallbacks
    void exibirLog(const QString& texto, ui::TColor cor) override;
    // The lines one under the other, in the last line's colour and style.
    TLogGerenciador logGerenciador() const override;
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
        int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) override;
    void InformacoesDoCancelamento(ui::Component* sender) override;
    // In-process only; the server variant refuses it with its reason.
    void InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, TRetornoManager& result,
        const QString& aJustificativa, const QString& aNFFin, const QString& aNFIni, const QString& aSerie,
        const QString& aModelo) override;
    void resolverNFeFacade(db::Query& Q_Notas) override;
    void imprimeCartaFrete(bool p_imprimir) override;
    void previewAbastecimentoViagem(bool p_imprimir) override;
    db::Query& Q_NFeSelecionada() override;
    db::Query& Q_ParametrosVendas() override;
    bool Showing() const override { return m_showing; }
    bool TabSheetRomaneioVisivel() const override { return m_abaRomaneio; }
    bool TabSheetNFeVisivel() const override { return m_abaNFe; }
    bool TabSheetNFSeVisivel() const override { return m_abaNFSe; }
    TDefinicaoQuery Q_NotaFiscal() const override;
    TDefinicaoQuery Q_ItemNota() const override;

private:
    [[noreturn]] void indisponivel() const;
    db::Query& selecao(std::unique_ptr<db::Query>& query, std::span<const char* const> sql);
};

namespace edoc::detail {
// The module's variables of the two variants.
IGerenciadorEdoc*& variavelServidor();
IGerenciadorEdoc*& variavelNativo();
} // namespace edoc::detail
