#include "payables/banks/U_Config_Boleto.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "payables/banks/TiposCodBar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

TF_Config_Boleto::TF_Config_Boleto(ui::Component* AOwner, db::DataSource& campos)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Config_Boleto"))
{
    SetName(QStringLiteral("F_Config_Boleto"));
    SetCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    SetBounds(0, 0, 520, 260);
    Panel1.SetAlign(ui::alClient);
    const std::tuple<ui::DBEdit*, const char*, const char*> entradas[] = { { &edtOrdem, "ORDEM", "Ordem" },
        { &edtCampo, "NOME_CAMPO", "Campo" }, { &edtDescricao, "DESCRICAO", "Descrição" },
        { &edtPosicao, "POSICAO", "Posição" }, { &edtTamanho, "TAMANHO", "Tamanho" } };
    int topo = 8;
    for (const auto& [edit, coluna, caption] : entradas) {
        auto* rotulo = new ui::Label(this, QStringLiteral("Label_") + edit->Name(), &Panel1);
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(8, topo + 3, 90, 17);
        edit->SetDataSource(&campos);
        edit->SetDataField(QString::fromLatin1(coluna));
        edit->SetBounds(104, topo, 300, 21);
        topo += 26;
    }
    rgTipo.SetCaption(QStringLiteral(" Tipo "));
    rgTipo.SetItems({ QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável") });
    rgTipo.SetValues({ QStringLiteral("0"), QStringLiteral("1") });
    rgTipo.SetColumns(2);
    rgTipo.SetDataSource(&campos);
    rgTipo.SetDataField(QStringLiteral("TIPO"));
    rgTipo.SetBounds(8, topo, 396, 44);
    btCampo.SetCaption(QStringLiteral("..."));
    btCampo.SetBounds(408, 34, 24, 21);
    edtCampo.OnExit = ui::bind(this, &TF_Config_Boleto::edtCampoExit);
    edtCampo.OnKeyDown = ui::bind(this, &TF_Config_Boleto::edtCampoKeyDown);
    btCampo.OnClick = ui::bind(this, &TF_Config_Boleto::btCampoClick);
    FirstTabField = &edtCampo;
    DoCreate();
}

void TF_Config_Boleto::edtCampoExit(ui::Component*)
{
    if (!MainTable)
        return;
    const QString nome = MainTable->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed();
    if (nome.isEmpty())
        return;
    if (!banco::campoValido(MainTable->database(), nome)) {
        ui::MessageDlg(QString::fromUtf8(banco::kCampoInvalido), ui::mtError, ui::mbOK);
        return;
    }
    db::Field* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO"));
    if (MainTable->State() == db::DataSetState::Insert && descricao->AsString().trimmed().isEmpty())
        descricao->SetValue(nome);
}

void TF_Config_Boleto::btCampoClick(ui::Component*)
{
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(banco::sqlPesquisaCampos());
    F_PesquisaGlobal->SetCaption(QStringLiteral("Nome do Campo"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull() || !MainTable)
        return;
    if (!detailgrid::EmEdicao(*MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_CAMPO"))->SetValue(escolha);
}

void TF_Config_Boleto::edtCampoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3)
        btCampo.Click();
}
