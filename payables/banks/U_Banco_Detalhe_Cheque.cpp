// The cheque tab of the bank detail form: the picture's elements and their position forms.

#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"

// Places the picture's labels and element buttons, adds the sheet fields below them and ties each
// button to its handler. The sheet fields edit the bank's own record, through the data source of
// the list form.
void TF_Banco_Detalhe::montaCheque()
{
    using Self = TF_Banco_Detalhe;
    TabCheque.SetCaption(QStringLiteral("Cheque"));
    pnlCheque.SetBounds(8, 8, 580, 170);
    pnlCheque.SetColor(ui::clWindow);
    const std::tuple<ui::Label*, const char*, int, int> rotulos[]
        = { { &lblPague, "Pague por este cheque", 12, 44 }, { &lblNominal, "Nominal a", 12, 96 },
              { &lblAssinatura, "Assinatura", 420, 146 } };
    for (const auto& [rotulo, caption, x, y] : rotulos) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(x, y, 150, 17);
    }
    // The elements in the order of the position forms, where each prints on the cheque.
    const std::tuple<ui::SpeedButton*, const char*, int, int, int> elementos[] = { { &b_valor, "&R$ 1.234,78",
                                                                                       440, 8, 120 },
        { &b_extenso1, "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ", 160, 40, 400 },
        { &b_extenso2, "&Oito Centavos)***************************************", 12, 66, 548 },
        { &b_nominal, "No&me da Empresa", 90, 92, 300 }, { &b_cidade, "C&idade, Dia de Mês ", 240, 118, 200 },
        { &b_ano, "&Ano", 448, 118, 60 }, { &btVencimento, "&Vencimento", 12, 8, 120 } };
    // The last number is the width; the height is 24 for each. The amount and both lines in words
    // end at the same right edge, 440 + 120 = 160 + 400 = 12 + 548 = 560, inside the 580 of the
    // panel.
    for (const auto& [botao, caption, x, y, largura] : elementos) {
        botao->SetCaption(QString::fromUtf8(caption));
        botao->SetBounds(x, y, largura, 24);
    }
    const std::tuple<ui::DBEdit*, const char*, const char*> folha[]
        = { { &edtQuantidadeLinhas, "QUANTIDADE_LINHAS", "Quantidade Linhas" },
              { &edtLargura, "LARGURA", "Largura" },
              { &edtDigitoImpressora, "DIGITO_IMPRESSORA_CHEQUE", "Digito Impressora" },
              { &edtQuantidadeCheques, "QUANTIDADE_CHEQUES", "Quantidade Cheques" } };
    // Each field takes a step of 146, so labels and edits start at 8, 154, 300 and 446; a label
    // 140 wide leaves a gap of 6 before the next.
    int x = 8;
    for (const auto& [edit, coluna, caption] : folha) {
        // These labels have no member of their own: the form is their owner, and the edit's name
        // makes each label's name distinct.
        auto* rotulo = new ui::Label(this, QStringLiteral("Label_") + edit->Name(), &TabCheque);
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(x, 188, 140, 17);
        edit->SetDataSource(&m_lista.DS_Banco);
        edit->SetDataField(QString::fromLatin1(coluna));
        edit->SetBounds(x, 208, 100, 21);
        x += 146;
    }
    b_valor.OnClick = ui::bind(this, &Self::b_valorClick);
    b_extenso1.OnClick = ui::bind(this, &Self::b_extenso1Click);
    b_extenso2.OnClick = ui::bind(this, &Self::b_extenso2Click);
    b_nominal.OnClick = ui::bind(this, &Self::b_nominalClick);
    b_cidade.OnClick = ui::bind(this, &Self::b_cidadeClick);
    b_ano.OnClick = ui::bind(this, &Self::b_anoClick);
    btVencimento.OnClick = ui::bind(this, &Self::btVencimentoClick);
}

// Opens the position form of one element over the bank's data source and waits until it is closed.
// elemento indexes banco::kPosicoesCheque directly, so it must be a valid position there; the
// click handlers pass 0 to 6.
void TF_Banco_Detalhe::abrePosicao(int elemento)
{
    // Released also when showing it fails.
    const auto posicao
        = std::make_unique<TF_Detalhe_Banco_Cheque>(this, banco::kPosicoesCheque[elemento], m_lista.DS_Banco);
    posicao->ShowModal();
}

// The handlers differ just in this index, which must follow the order of banco::kPosicoesCheque: a
// new element put in the middle of that table shifts the numbers of those after it.
void TF_Banco_Detalhe::b_valorClick(ui::Component*)
{
    abrePosicao(0);
}

void TF_Banco_Detalhe::b_extenso1Click(ui::Component*)
{
    abrePosicao(1);
}

void TF_Banco_Detalhe::b_extenso2Click(ui::Component*)
{
    abrePosicao(2);
}

void TF_Banco_Detalhe::b_nominalClick(ui::Component*)
{
    abrePosicao(3);
}

void TF_Banco_Detalhe::b_cidadeClick(ui::Component*)
{
    abrePosicao(4);
}

void TF_Banco_Detalhe::b_anoClick(ui::Component*)
{
    abrePosicao(5);
}

// The due date has the last index, 6, although its button stands at the top left of the picture.
void TF_Banco_Detalhe::btVencimentoClick(ui::Component*)
{
    abrePosicao(6);
}
