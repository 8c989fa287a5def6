#include "payables/banks/U_TipoCodBar.h"

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/banks/TiposCodBar.h"
#include "payables/banks/U_Config_Boleto.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

TF_TipoCodBar::TF_TipoCodBar(ui::Component* AOwner, db::DataSource& tipos)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_TipoCodBar"))
{
    SetName(QStringLiteral("F_TipoCodBar"));
    SetCaption(QStringLiteral("Tipo de CodBar"));
    SetBounds(0, 0, 620, 420);
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(96);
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

    Q_ConfigBoleto.SQL().Assign({ QStringLiteral("SELECT * FROM Norva_Fin.v_Config_Boleto"),
        QStringLiteral(" WHERE ID_TIPO_CODBAR = :id_tipo_codbar ORDER BY Tipo, Ordem") });
    const QString colunas = QStringLiteral(
        "SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO");
    Upd_ConfigBoleto.SetName(QStringLiteral("Upd_ConfigBoleto"));
    Upd_ConfigBoleto.InsertSQL().Assign(
        { QStringLiteral("INSERT INTO Norva_Fin.Config_Boleto (%1)").arg(colunas),
            QStringLiteral(
                "VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :ORDEM, :DESCRICAO, :NOME_CAMPO,"),
            QStringLiteral("        :POSICAO, :TAMANHO, :TIPO)") });
    Upd_ConfigBoleto.ModifySQL().Assign({ QStringLiteral("UPDATE Norva_Fin.Config_Boleto"),
        QStringLiteral("   SET ORDEM = :ORDEM, DESCRICAO = :DESCRICAO, NOME_CAMPO = :NOME_CAMPO,"),
        QStringLiteral("       POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = :TIPO"),
        QStringLiteral(" WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO") });
    Upd_ConfigBoleto.DeleteSQL().Assign({ QStringLiteral("DELETE FROM Norva_Fin.Config_Boleto"),
        QStringLiteral(" WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO") });
    Q_ConfigBoleto.SetUpdateObject(&Upd_ConfigBoleto);
    Q_ConfigBoleto.SetCachedUpdates(true);
    Q_ConfigBoleto.AfterInsert = [this](db::Dataset& d) { Q_ConfigBoletoAfterInsert(d); };
    Q_ConfigBoleto.BeforePost = [this](db::Dataset& d) { Q_ConfigBoletoBeforePost(d); };

    Panel2.SetAlign(ui::alTop);
    Panel2.SetHeight(30);
    int x = 4;
    for (ui::SpeedButton* b : { &b_adiciona, &b_modifica, &b_exclui }) {
        b->SetCaption(b == &b_adiciona ? QStringLiteral("Adiciona")
                : b == &b_modifica     ? QStringLiteral("Modifica")
                                       : QStringLiteral("Exclui"));
        b->SetBounds(x, 3, 90, 24);
        b->OnClick = ui::bind(this, &TF_TipoCodBar::ChamaCadastroConfigBoleto);
        x += 94;
    }
    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_ConfigBoleto);
    DBGrid1.SetReadOnly(true);
    const std::tuple<const char*, const char*, int> grade[] = { { "DESCRICAO_TIPO", "Tipo", 110 },
        { "ORDEM", "Ordem", 50 }, { "NOME_CAMPO", "Campo", 170 }, { "DESCRICAO", "Descrição Campo", 160 },
        { "POSICAO", "Posição", 60 }, { "TAMANHO", "Tamanho", 60 } };
    for (const auto& [coluna, caption, largura] : grade)
        DBGrid1.AddColumn(QString::fromLatin1(coluna), QString::fromUtf8(caption), largura);
    DBGrid1.OnDblClick = [this](ui::Component*) { b_modifica.Click(); };
    F_Config_Boleto = std::make_unique<TF_Config_Boleto>(this, DS_ConfigBoleto);
    OnShow = ui::bind(this, &TF_TipoCodBar::FormShow);
    FirstTabField = &DBEdit1;
    DoCreate();
}

TF_TipoCodBar::~TF_TipoCodBar() = default;

double TF_TipoCodBar::idTipo() const
{
    return MainTable ? MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat() : 0;
}

void TF_TipoCodBar::reabreCampos()
{
    Q_ConfigBoleto.Close();
    Q_ConfigBoleto.ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(idTipo());
    Q_ConfigBoleto.Open();
}

void TF_TipoCodBar::FormShow(ui::Component* Sender)
{
    TF_DetailGridBase::FormShow(Sender);
    reabreCampos();
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(ui::Component* Sender)
{
    if (Sender == &b_exclui) {
        if (Q_ConfigBoleto.Active() && !Q_ConfigBoleto.IsEmpty())
            F_Config_Boleto->ExcluiRegistro(Q_ConfigBoleto);
        if (MainTable && MainTable->State() == db::DataSetState::Browse)
            MainTable->Edit();
        return;
    }
    const QVariant atual = Q_ConfigBoleto.IsEmpty()
        ? QVariant()
        : Q_ConfigBoleto.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->Value();
    // The fields hang on the type: a type being typed is stored before its first field.
    if (MainTable && detailgrid::EmEdicao(*MainTable)) {
        Grava();
        MainTable->Edit();
    }
    if (Sender == &b_adiciona)
        F_Config_Boleto->NovoRegistro(Q_ConfigBoleto);
    else if (!Q_ConfigBoleto.IsEmpty())
        F_Config_Boleto->AlteraRegistro(Q_ConfigBoleto);
    reabreCampos();
    if (!atual.isNull())
        Q_ConfigBoleto.Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), atual);
}

void TF_TipoCodBar::Q_ConfigBoletoAfterInsert(db::Dataset& DataSet)
{
    auto sequencia = NovaQuery({ "SELECT NORVA_FIN.SQ_CONFIG_BOLETO.NEXTVAL FROM DUAL" });
    sequencia->Open();
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))
        ->SetValue(sequencia->Fields(0)->AsFloat());
    DataSet.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(idTipo());
    DataSet.FieldByName(QStringLiteral("TIPO"))->SetValue(0);
    DataSet.FieldByName(QStringLiteral("ORDEM"))
        ->SetValue(banco::proximaOrdem(Q_ConfigBoleto.database(), idTipo()));
}

void TF_TipoCodBar::Q_ConfigBoletoBeforePost(db::Dataset& DataSet)
{
    const QString nome = DataSet.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed();
    if (banco::campoValido(Q_ConfigBoleto.database(), nome))
        return;
    ui::MessageDlg(QString::fromUtf8(banco::kCampoInvalido), ui::mtError, ui::mbOK);
    throw ui::Abort();
}
