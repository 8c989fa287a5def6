/*
 * Builds a dialog that lists the notes for which no NF-e file came out and lets the user open a
 * hint below the list. The caller supplies the rows through preencher_grid, and the handlers set
 * in the constructor do the rest. The hint is opened and closed only in mostraDica, which keeps
 * panel, button caption and form height in step: showing the form closes it, and the button
 * toggles it.
 */
#include "printing/purchase/U_NFe_Msg.h"

#include "platform/ui/Dialogs.h"

namespace {

// The hint panel ends at 200 + 134 = 334, so only the taller height has room for it; the buttons
// end at 168 + 25 = 193 and fit in both.
constexpr int kAlturaSemDica = 233;
constexpr int kAlturaComDica = 370;
constexpr int kLargura = 520;

} // namespace

TF_NFe_Msg::TF_NFe_Msg(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("TF_NFe_Msg"))
{
    SetCaption(QStringLiteral("Atenção"));
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poDesktopCenter);
    SetBounds(0, 0, kLargura, kAlturaSemDica);

    Panel_Topo.SetBounds(0, 0, kLargura, 44);
    Image1.SetBounds(8, 6, 32, 32);
    Image1.SetPicture(ui::standardGlyph(QStringLiteral("Atenção")).pixmap(32, 32).toImage());
    Label1.SetBounds(48, 14, 440, 16);
    Label1.SetCaption(QStringLiteral("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"));

    StringGrid1.SetBounds(8, 50, 496, 110);
    StringGrid1.SetRowSelect(true);
    StringGrid1.SetReadOnly(true);

    BitBtn_Dica.SetBounds(8, 168, 90, 25);
    BitBtn_Dica.SetCaption(QStringLiteral("Dica >>"));
    BitBtn_Ok.SetBounds(414, 168, 90, 25);
    BitBtn_Ok.SetCaption(QStringLiteral("OK"));

    Panel_Dica.SetBounds(0, 200, kLargura, 134);
    GroupBox1.SetBounds(8, 0, 496, 130);
    GroupBox1.SetCaption(QStringLiteral("Dica"));
    Memo1.SetBounds(8, 18, 480, 104);
    Memo1.SetReadOnly(true);
    Memo1.SetLines({
        QStringLiteral(
            "Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a "
            "Nota Fiscal "),
        QStringLiteral("Eletrônica, por favor, verifique as seguintes situações:"),
        QString(),
        QStringLiteral(
            "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um "
            "CEP "),
        QStringLiteral("cadastrado no sistema;"),
        QString(),
        QStringLiteral("- No cadastro de CEP verifique se o campo Cidade está preenchido;"),
    });

    OnShow = [this](ui::Component* s) { FormShow(s); };
    BitBtn_Dica.OnClick = [this](ui::Component* s) { BitBtn_DicaClick(s); };
    BitBtn_Ok.OnClick = [this](ui::Component* s) { BitBtn_OkClick(s); };
    DoCreate();
}

void TF_NFe_Msg::preencher_grid(const std::vector<QStringList>& linhas, int quantidade)
{
    StringGrid1.Clear();
    // Columns are added only until there are three, so filling the list again does not add more.
    // The current count is also the index into larguras, giving 100, 60 and 326 in turn.
    while (StringGrid1.ColumnCount() < 3) {
        static const int larguras[] = { 100, 60, 326 };
        StringGrid1.AddColumn(QString(), larguras[StringGrid1.ColumnCount()]);
    }
    // The smaller count wins: quantidade 5 with 3 rows adds 3, and zero or less adds none. value()
    // gives an empty text where a row has fewer than four entries.
    for (int i = 0; i < quantidade && i < int(linhas.size()); ++i) {
        const QStringList& linha = linhas[size_t(i)];
        ui::ListItem* item = StringGrid1.AddItem(linha.value(1));
        item->SetSubItems({ linha.value(2), linha.value(3) });
        item->SetData(linha.value(0));
    }
}

void TF_NFe_Msg::FormShow(ui::Component*)
{
    BitBtn_Dica.SetFocus();
    mostraDica(false);
}

void TF_NFe_Msg::BitBtn_DicaClick(ui::Component*)
{
    mostraDica(!Panel_Dica.Visible());
}

void TF_NFe_Msg::BitBtn_OkClick(ui::Component*)
{
    Close();
}

void TF_NFe_Msg::mostraDica(bool mostra)
{
    Panel_Dica.SetVisible(mostra);
    BitBtn_Dica.SetCaption(mostra ? QStringLiteral("Dica <<") : QStringLiteral("Dica >>"));
    SetHeight(mostra ? kAlturaComDica : kAlturaSemDica);
}
