#pragma once

// The position forms of the cheque tab: where on the sheet one printed element goes, as a line and
// a column bound to the bank list's row. The year form also chooses how many digits it prints, the
// due-date form the text printed before the date.

#include "framework/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

// One printed element of the cheque and the columns that place it.
struct PosicaoCheque {
    const char* classe;
    const char* titulo;
    const char* linha;
    const char* coluna;
    enum class Extra { Nenhum, Ano, Vencimento } extra = Extra::Nenhum;
};

namespace banco {
// The seven elements, in the order of the tab's buttons: value, amount in words 1 and 2, payee,
// city and date, year, due date.
extern const PosicaoCheque kPosicoesCheque[7];
} // namespace banco

class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
public:
    TF_Detalhe_Banco_Cheque(ui::Component* AOwner, const PosicaoCheque& posicao, db::DataSource& banco);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBSpinEdit edtLinha { this, QStringLiteral("edtLinha"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBSpinEdit edtColuna { this, QStringLiteral("edtColuna"), &Panel1 };
    // The year form's digits and the due-date form's text; hidden on the others.
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::DBLookupComboBox cbCasasAno { this, QStringLiteral("cbCasasAno"), &Panel1 };
    ui::DBEdit edtDescricao { this, QStringLiteral("edtDescricao"), &Panel1 };

    // The two choices of the year's digits.
    db::MemoryDataset Q_CasasAno;
    db::DataSource DS_CasasAno { &Q_CasasAno };

    void FormShow(ui::Component* Sender) override;
    // The edit left first writes what was typed, then the form closes.
    void B_SairClick(ui::Component* Sender) override;

private:
    const PosicaoCheque& m_posicao;
};
