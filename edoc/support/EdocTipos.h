#pragma once

// The vocabulary every electronic-document caller shares: the manager interface through which the
// list forms and the dialogs drive either manager variant, the record its NF-e entry point returns,
// and the working records and enumerations of the two variants. The result records of the
// tax-authority operations (TRetornoManager, TArrayRetornoSefaz, TRetornoRecibo) are declared with
// the shared routines in frame/U_NORVA.h.

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

#include "frame/U_NORVA.h"

namespace db {
class Query;
}

namespace ui {
class Component;
}

// The document record of the NF-e entry point.
struct TNFe {
    std::int32_t id_nota = 0;
    QStringList NFe; // the document's TX2 lines
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao; // one letter (ConverteCStatSituacao)
    QString descricao_situacao;
};

enum TTipoConexao { tcBDE, tcDBE };
enum TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };
enum TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

// One consumer invoice or CF-e being sent.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe; // TX2
    QString chave_acesso;
    QString situacao;
    QString descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = teNFCE;
};

struct TCTe {
    std::int32_t id_cte = 0;
    QStringList CTe; // TX2
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

struct TMDFe {
    std::int32_t id_mdfe = 0;
    QStringList MDFe; // TX2
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

// A service-status answer.
struct TStatusNFCe {
    QString Ambiente;
    QString SitScan;
    QString SitSefaz;
    std::int32_t Modo = 0; // the current emission mode
};

// The emission mode chosen for a send.
struct TFormaEmissao {
    std::int16_t codigo = 0;
    QString descricao;
    QString MotivoContingencia;
};

// The CT-e disablement routine of the in-process manager, as the CT-e disablement dialog holds it:
// two-digit year, tax number, model, series, first and last number, motive; the result in retorno.
using TEventoInutilizacao = std::function<void(ui::Component* Sender, const QString& pAno,
    const QString& pCnpj, const QString& pModeloDoc, const QString& pSerie, const QString& pFaixa_inicial,
    const QString& pFaixa_final, const QString& pMotivo, TRetornoManager& retorno)>;

// What both manager forms offer their callers. A reference never owns the form: the in-process
// manager frees itself when closed, the server manager stays hidden with the application object, so
// the interface cannot be deleted through.
class IImplementsEdoc {
public:
    // Stored on the form for its later sends.
    virtual void parametroControleDataFaturamento(
        int pParametroDataFaturamento, const QString& pDataFaturamento, int pCodigoEmpresa)
        = 0;
    virtual void gerenciarRomaneio() = 0;
    virtual void gerenciarCTe() = 0;
    virtual void gerenciarMDFe() = 0;
    virtual void gerenciarViagem() = 0;
    virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    // Shows the manager modally on the NF-e (or, for the identifier "Ex_F_Nota_Entrada_Novo", on the
    // supplier document imported for the invoice); returns its id and situation once closed.
    virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
    // The caller's identifier; must be set before gerenciarNFe to have effect.
    virtual void fncSetIdentificador(const QString& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    // The open dataset of the selected NF-e or CT-e.
    virtual db::Query* selecionarNFe() = 0;
    virtual db::Query* selecionarCTe() = 0;
    // The selected manifests; none where the manager has no MDF-e tab.
    virtual db::Query* selecionarMDFe() { return nullptr; }

protected:
    ~IImplementsEdoc() = default;
};

// The identifier the incoming-invoice list form hands the manager.
inline constexpr QStringView kIdentificadorNotaEntrada = u"Ex_F_Nota_Entrada_Novo";
