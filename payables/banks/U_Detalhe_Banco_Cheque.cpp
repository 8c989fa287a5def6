#include "payables/banks/U_Detalhe_Banco_Cheque.h"

#include "platform/db/Field.h"

namespace banco {

const PosicaoCheque kPosicoesCheque[7] = {
    { "TF_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR" },
    { "TF_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1" },
    { "TF_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2" },
    { "TF_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL" },
    { "TF_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA" },
    { "TF_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO",
        PosicaoCheque::Extra::Ano },
    { "TF_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO",
        PosicaoCheque::Extra::Vencimento },
};

} // namespace banco

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(
    ui::Component* AOwner, const PosicaoCheque& posicao, db::DataSource& banco)
    : TF_Single_Form(AOwner, QString::fromLatin1(posicao.classe))
    , m_posicao(posicao)
{
    SetCaption(QString::fromUtf8(posicao.titulo));
    SetBounds(0, 0, 360, 180);
    Panel1.SetAlign(ui::alClient);
    const std::tuple<ui::Label*, ui::DBSpinEdit*, const char*, const char*> entradas[]
        = { { &Label1, &edtLinha, "Linha", posicao.linha },
              { &Label2, &edtColuna, "Coluna", posicao.coluna } };
    int topo = 12;
    for (const auto& [rotulo, edit, caption, coluna] : entradas) {
        rotulo->SetCaption(QString::fromLatin1(caption));
        rotulo->SetBounds(12, topo + 3, 110, 17);
        edit->SetMinValue(0);
        edit->SetMaxValue(999);
        edit->SetDataSource(&banco);
        edit->SetDataField(QString::fromLatin1(coluna));
        edit->SetBounds(128, topo, 80, 21);
        topo += 28;
    }
    Label3.SetBounds(12, topo + 3, 110, 17);
    cbCasasAno.SetVisible(posicao.extra == PosicaoCheque::Extra::Ano);
    edtDescricao.SetVisible(posicao.extra == PosicaoCheque::Extra::Vencimento);
    Label3.SetVisible(posicao.extra != PosicaoCheque::Extra::Nenhum);
    if (posicao.extra == PosicaoCheque::Extra::Ano) {
        Label3.SetCaption(QStringLiteral("Qtd. Caracteres"));
        Q_CasasAno.AddField(QStringLiteral("CASAS"), db::FieldType::Float);
        Q_CasasAno.AddField(QStringLiteral("DESCRICAO"), db::FieldType::String, 10);
        cbCasasAno.SetListSource(&DS_CasasAno);
        cbCasasAno.SetKeyField(QStringLiteral("CASAS"));
        cbCasasAno.SetListField(QStringLiteral("DESCRICAO"));
        cbCasasAno.SetDataSource(&banco);
        cbCasasAno.SetDataField(QStringLiteral("ANO_QUANTIDADE_CASAS"));
        cbCasasAno.SetBounds(128, topo, 120, 21);
    } else if (posicao.extra == PosicaoCheque::Extra::Vencimento) {
        Label3.SetCaption(QStringLiteral("Descrição"));
        edtDescricao.SetDataSource(&banco);
        edtDescricao.SetDataField(QStringLiteral("DESCRICAO_VENCIMENTO"));
        edtDescricao.SetBounds(128, topo, 200, 21);
    }
    DoCreate();
}

void TF_Detalhe_Banco_Cheque::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    if (m_posicao.extra == PosicaoCheque::Extra::Ano) {
        Q_CasasAno.Close();
        Q_CasasAno.CreateDataSet();
        for (const auto& [casas, texto] : { std::pair { 4, "4 - AAAA" }, std::pair { 2, "2 - AA" } }) {
            Q_CasasAno.Append();
            Q_CasasAno.FieldByName(QStringLiteral("CASAS"))->SetValue(casas);
            Q_CasasAno.FieldByName(QStringLiteral("DESCRICAO"))->SetValue(QString::fromLatin1(texto));
            Q_CasasAno.Post();
        }
    }
    if (m_posicao.extra != PosicaoCheque::Extra::Vencimento && edtLinha.CanFocus())
        edtLinha.SetFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick(ui::Component* Sender)
{
    if (!SetActiveControl(nullptr))
        return;
    TF_Single_Form::B_SairClick(Sender);
}
