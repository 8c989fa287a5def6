#pragma once

// The certificate print frame: what every certificate and guide layout shares. A layout runs inside
// one call of the frame, which checks the form it receives, clears the "DIVERSOS" decision of the
// print before, and sends the batch stamps the layout collected in one transaction after the
// layout has placed its last page; a layout that fails stamps nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "printing/sales/CertificadoInspecao.h"

class ChamadaCertificado;

// A layout routine: prints one document through the call's form.
using LayoutCertificado = void (*)(ChamadaCertificado& chamada);

class ChamadaCertificado {
public:
    // The form behind the export's argument, read through the host's variable on every access.
    // The call's class was checked before the layout runs.
    ICertificadoInspecao& form() const;
    ICertificadoInspecaoAvulsa& formAvulsa() const;

    // The stamping block in its two forms, collected for the end of the call: the batches of the
    // printed row's order and product, or those of every order under key 0 of NORVA.CLAUSULA_IN.
    // Each takes the document type and NumeroCertificado as they are when it is collected; a
    // layout that tags its SQL with its program number gives the tags ("/*PRG# 8273*/").
    struct Tags {
        QString select; // in the cursor's select
        QString update; // in the update
    };
    void CarimbaLinha(std::int64_t sequencialPedido, std::int64_t sequencialProduto, const Tags& tags = {});
    void CarimbaImpressao(const Tags& tags = {});

    // Runs the layout over the form behind `ref`, expected of class `classe`: a null reference or
    // a form of the other class is refused with its message before anything is printed.
    static void executa(HostFormRef* ref, ClasseCertificado classe, LayoutCertificado layout);

private:
    struct Carimbo {
        bool porLinha;
        std::int64_t sequencialPedido;
        std::int64_t sequencialProduto;
        QString tipoDocumento;
        std::int32_t numeroDocumento;
        Tags tags;
    };
    explicit ChamadaCertificado(HostFormRef* ref)
        : m_ref(ref)
    {
    }
    void enviaCarimbos() const;

    HostFormRef* m_ref;
    std::vector<Carimbo> m_carimbos;
};

// The texts of the refusals.
QString formularioAusente();
QString formularioOutraClasse(ClasseCertificado esperada);

// TF_CertificadoInspecao.VerificaConsignatarioDestino: after each step of the item query, keeps
// its current consignee and destination and, once a print, decides ImprimeDiversos.
void VerificaConsignatarioDestino(ICertificadoInspecao& form);
// The same over the item query of a layout's own statement, which stands where the host's would.
void VerificaConsignatarioDestino(ICertificadoInspecao& form, db::Query& itens);
// Both forms' RetiraQuebrasLinha: every carriage return and line feed becomes one blank.
QString RetiraQuebrasLinha(const QString& texto);
// "G" for the transit guide item of AdrockRadioGroup1, "C" for either certificate.
QString TipoDocumento(const ICertificadoInspecao& form);

// The edibility selection: true when the first row says edible (1). No row: "Não há produtos
// para imprimir!" and a silent abort. Over the item query's current order, or over key 0.
// A layout that tags its SQL gives the tag.
bool ComestivelPedidoAtual(ICertificadoInspecao& form, const QString& tag = {});
bool ComestivelClausulaIn(const QString& tag = {});
// The same over key 0, edible only when every product is: a load of edible and inedible products
// is inedible, whichever row the database returns first.
bool ComestivelClausulaInTodos(const QString& tag = {});
