#include "payables/banks/U_Copia_Config_Boleto.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "payables/banks/TiposCodBar.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(ui::Component* AOwner)
    : TF_Single_Form(
        AOwner, QStringLiteral("TF_Copia_Config_Boleto"), QStringLiteral("F_Copia_Config_Boleto"))
{
    SetCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    SetBounds(0, 0, 560, 200);
    Panel1.SetAlign(ui::alClient);
    const std::pair<ui::Label*, const char*> rotulos[]
        = { { &Label1, "Banco Origem" }, { &Label2, "Tipo CodBar" }, { &Label3, "Banco Destino" } };
    int topo = 12;
    for (const auto& [rotulo, caption] : rotulos) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(8, topo, 100, 17);
        topo += 28;
    }
    lblBancoOrigem.SetBounds(116, 12, 420, 17);
    lblTipoCodBar.SetBounds(116, 40, 420, 17);
    edtBanco.SetBounds(116, 65, 70, 21);
    btBanco.SetCaption(QStringLiteral("..."));
    btBanco.SetBounds(190, 65, 24, 21);
    lblNomeBanco.SetBounds(222, 68, 314, 17);
    B_OK.SetCaption(QStringLiteral("OK"));
    B_OK.SetBounds(356, 110, 86, 26);
    B_Cancela.SetCaption(QStringLiteral("Cancela"));
    B_Cancela.SetBounds(450, 110, 86, 26);
    B_Cancela.SetModalResult(ui::mrCancel);
    using Self = TF_Copia_Config_Boleto;
    edtBanco.OnExit = ui::bind(this, &Self::edtBancoExit);
    edtBanco.OnKeyDown = ui::bind(this, &Self::edtBancoKeyDown);
    btBanco.OnClick = ui::bind(this, &Self::btBancoClick);
    B_OK.OnClick = ui::bind(this, &Self::B_OKClick);
}

void TF_Copia_Config_Boleto::edtBancoExit(ui::Component*)
{
    const double banco = edtBanco.Text().trimmed().toDouble();
    lblNomeBanco.SetCaption(banco == 0
            ? QString()
            : BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
                QStringLiteral("CODIGO_BANCO"), QString(), banco)
                  .toString());
}

void TF_Copia_Config_Boleto::B_OKClick(ui::Component*)
{
    const QString digitado = edtBanco.Text().trimmed();
    const double destino = digitado.toDouble();
    db::Database& base = db::Database::byName(QString::fromLatin1(kDataBase));
    if (destino == 0 || !banco::bancoExiste(base, destino)) {
        ui::application().MessageBox(
            QStringLiteral("Banco Destino informado (%1) não encontrado !\r\nInforme um Banco válido!")
                .arg(digitado),
            QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        edtBanco.SetFocus();
        return;
    }
    if (const auto erro = banco::copiaTipo(base, idTipoCodBarOrigem, destino))
        ui::application().MessageBox(
            QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + *erro,
            QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    SetModalResult(ui::mrOk);
}

void TF_Copia_Config_Boleto::btBancoClick(ui::Component*)
{
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.Banco WHERE NOME LIKE :WordSearch ORDER BY NOME") });
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    edtBanco.SetText(QString::number(escolha.toDouble()));
    edtBancoExit(&edtBanco);
}

void TF_Copia_Config_Boleto::edtBancoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3)
        btBanco.Click();
}
