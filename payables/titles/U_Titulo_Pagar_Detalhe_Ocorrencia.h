#pragma once

// "Detalhes Ocorrências": the record form of one occurrence of a payable title, over the title
// form's Q_HistoricoOcorrencia, and "Observação", the viewer of an occurrence's observation.

#include <optional>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "framework/TF_Single_Form5.h"
#include "payables/titles/OcorrenciasTitulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe);

    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBDateEdit AdrockDBDateTimeEdit1 { this, QStringLiteral("AdrockDBDateTimeEdit1") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1") };
    ui::SpeedButton b_ocorrencia { this, QStringLiteral("b_ocorrencia") };
    ui::DBText DBText3 { this, QStringLiteral("DBText3") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::MaskEdit AdrockMaskEdit1 { this, QStringLiteral("AdrockMaskEdit1") };
    ui::Label Label4 { this, QStringLiteral("Label4") };
    ui::DBMemo DBMemo1 { this, QStringLiteral("DBMemo1") };

    // An occurrence type of the catalogue with the user's permission on it.
    struct Tipo {
        QString descricao;
        ocorrencias::TipoOcorrencia regras;
        bool atualizaTitulo = false;
        bool permitido = false;
    };
    // The type of the code; none when the catalogue has no such code.
    static std::optional<Tipo> leTipo(double idOcorrenciaPagar);

    void FormShow(ui::Component* Sender);
    void b_ocorrenciaClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void AdrockMaskEdit1Change(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

private:
    TF_Titulo_Pagar_Detalhe& m_detalhe;
    void montaTela();
};

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Ocorrencia(ui::Component* AOwner);
    ui::Memo mObservacao { this, QStringLiteral("mObservacao") };
};
