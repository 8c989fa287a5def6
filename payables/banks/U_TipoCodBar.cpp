#include "payables/banks/U_TipoCodBar.h"

#include "platform/db/DataSource.h"

TF_TipoCodBar::TF_TipoCodBar(ui::Component* AOwner, db::DataSource& tipos)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_TipoCodBar"))
{
    SetName(QStringLiteral("F_TipoCodBar"));
    SetCaption(QStringLiteral("Tipo de CodBar"));
    SetBounds(0, 0, 520, 200);
    Panel1.SetAlign(ui::alClient);
    Label1.SetCaption(QStringLiteral("Código"));
    Label1.SetBounds(8, 11, 80, 17);
    DBText1.SetDataSource(&tipos);
    DBText1.SetDataField(QStringLiteral("ID_TIPO_CODBAR"));
    DBText1.SetBounds(96, 11, 80, 17);
    Label2.SetCaption(QStringLiteral("Descrição"));
    Label2.SetBounds(8, 39, 80, 17);
    DBEdit1.SetDataSource(&tipos);
    DBEdit1.SetDataField(QStringLiteral("DESCRICAO"));
    DBEdit1.SetBounds(96, 36, 380, 21);
    DBCheckBox1.SetCaption(QStringLiteral("Padrão"));
    DBCheckBox1.SetDataSource(&tipos);
    DBCheckBox1.SetDataField(QStringLiteral("CODIGO_BARRA_PADRAO"));
    DBCheckBox1.SetValueChecked(QStringLiteral("1"));
    DBCheckBox1.SetValueUnchecked(QStringLiteral("0"));
    DBCheckBox1.SetBounds(96, 64, 120, 21);
    FirstTabField = &DBEdit1;
    DoCreate();
}
