#pragma once

// "Impressão de Documentos": the documents that go with the selected CT-e (their ids under key 16
// of NORVA.CLAUSULA_IN): the service contract with a subcontracted carrier and the carrier's
// declaration, both templates of NORVA.MODELO_DOCUMENTO, and the freight letter and the trip's
// fuel-supply statement, which the opening manager prints.

#include <memory>

#include "edoc/documents/ModeloDocumento.h"
#include "frame/U_NORVA.h"
#include "framework/C_Print_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class IManagerCallbacks;

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
public:
    ui::CheckBox chkCartaFrete { this, QStringLiteral("chkCartaFrete") };
    ui::CheckBox chkAbastecimento { this, QStringLiteral("chkAbastecimento") };
    ui::CheckBox chkContrato { this, QStringLiteral("chkContrato") };
    ui::CheckBox chkDeclaracao { this, QStringLiteral("chkDeclaracao") };
    db::Query ppQ_Reports { QString::fromLatin1(kDataBase) };
    db::DataSource ppDS_Reports { &ppQ_Reports };

    // "OPENOFFICE" or "NENHUM" (the office program found on showing).
    QString Software;
    // Contract and declaration templates processed in the current run.
    int cont = 0;

    // The opener is the manager form that prints the freight letter and the fuel supply.
    TF_eDocImpressaoDocumentos(ui::Component* AOwner, IManagerCallbacks* gerenciador);
    ~TF_eDocImpressaoDocumentos() override;

    void FormShow(ui::Component* Sender) override;
    void B_VisualizaClick(ui::Component* Sender) override;
    void B_ImprimeClick(ui::Component* Sender) override;

    TMotorModelo& motor() { return m_motor; }

private:
    void executa(bool visualiza);
    bool confereSituacao();
    void imprimeModelos(bool visualiza);
    void imprimeModelo(const TModeloDocumento& modelo, const QString& nomeArquivo, bool visualiza);
    void imprimePeloGerenciador(bool visualiza);

    IManagerCallbacks* m_gerenciador;
    TMotorModelo m_motor { TMotorModelo::Geracao::Documentos };
};
