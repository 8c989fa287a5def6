#pragma once

// The multi-CT-e page's import: the current freight document of the carrier integration becomes
// an incoming invoice through the mapping form, driven without a person. Refusals and errors go
// into the row's error log, which the page's "Erro" column shows.

#include <exception>
#include <functional>
#include <memory>

#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_Nota_Entrada_Novo;
class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class ImportacaoMultiCte {
private:
    TF_Nota_Entrada_Novo& m_form;

public:
    ui::Button btnImportarMultiCTE;
    ui::Panel pnlGerandoNota;

    // The company's multi-CT-e category, account and cost object (one row, none without an account).
    db::Query Q_ParametroMultiCte { QString::fromLatin1(kDataBase) };
    // The entry category of the current import.
    double id_categoria_MultiCTe = 0;

    // Creates the mapping form that the import drives (the form for current layouts).
    std::function<std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(ui::Component* dono)>
        NovoMapeamento;

    explicit ImportacaoMultiCte(TF_Nota_Entrada_Novo& form);
    ~ImportacaoMultiCte();

    void btnImportarMultiCTEClick(ui::Component* Sender);
    void view_MultiCTEDblClick(ui::Component* Sender);
    void ImportaMultiCTe(double empresa, const QString& chave, const QString& numero);
    // Writes the text into the error log of the multi-CT-e row of the protocol, in the table of the
    // current row's kind; an empty text clears it.
    void GravaLogErroMultiCTE(int FProtocoloIntegracao, const QString& FMessage);
    // The exception handler while the mapping form is driven: the error goes into the current row's
    // log.
    void NotificarErroMultiCTE(const std::exception& E);

private:
    int protocoloAtual() const;
    // A CT-e of the older layout (1.04) goes through the first-generation mapping form, told the
    // document's kind and the company.
    void importaLayoutAntigo(double empresa, const QString& texto);
    // A CT-e 2.00: the second-generation form, driven as the current one is.
    void importaSegundaGeracao(double empresa, const QString& chave, const QString& texto);
    // The document's text placed in the driven form, and the row's issue date and the category
    // applied to it.
    static void colocaTexto(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m, const QString& texto);
    void aplicaDataECategoria(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m);
    // Logs a refusal of the checks before the import.
    bool recusa(const QString& texto);
};
