#include "payables/banks/U_Banco_Detalhe.h"

#include "frame/U_NORVA.h"
#include "payables/banks/RegistroBanco.h"
#include "payables/banks/U_Banco.h"
#include "platform/db/Field.h"

namespace {

// A caption and its data-aware edit on one line of a tab.
struct Campo {
    ui::DBEdit* edit;
    const char* coluna;
    const char* rotulo;
    int tamanho;
};

} // namespace

TF_Banco_Detalhe::TF_Banco_Detalhe(ui::Component* AOwner, TF_Banco& lista)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Banco_Detalhe"))
    , m_lista(lista)
{
    SetName(QStringLiteral("F_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Banco"));
    SetBounds(0, 0, 620, 420);
    using Self = TF_Banco_Detalhe;
    db::DataSource* fonte = &lista.DS_Banco;
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(92);
    const std::tuple<ui::Label*, ui::DBEdit*, const char*, const char*, int> cabecalho[]
        = { { &Label1, &DBEdit1, "CODIGO_BANCO", "Banco", 80 }, { &Label2, &DBEdit2, "NOME", "Nome", 360 },
              { &Label3, &DBEdit3, "HOME_PAGE", "Página Web", 360 } };
    int topo = 8;
    for (const auto& [rotulo, edit, coluna, caption, largura] : cabecalho) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(8, topo + 3, 90, 17);
        edit->SetDataSource(fonte);
        edit->SetDataField(QString::fromLatin1(coluna));
        edit->SetBounds(104, topo, largura, 21);
        topo += 26;
    }
    DBCheckBox1.SetCaption(QStringLiteral("Banco Correspondente"));
    DBCheckBox1.SetDataSource(fonte);
    DBCheckBox1.SetDataField(QStringLiteral("BANCO_CORRESPONDENTE"));
    DBCheckBox1.SetValueChecked(QStringLiteral("1"));
    DBCheckBox1.SetValueUnchecked(QStringLiteral("0"));
    DBCheckBox1.SetBounds(200, 8, 180, 21);

    PageControl1.SetAlign(ui::alClient);
    TabPagamentoEletronico.SetCaption(QStringLiteral("Pagamento Eletrônico"));
    const Campo campos[] = { { &edtGeraRemessa, "REMESSA_PAGAMENTO_ELETRONICO", "Gera Remessa", 0 },
        { &edtProcessaRetorno, "RETORNO_PAGAMENTO_ELETRONICO", "Processa Retorno", 0 },
        { &edtCodigoISPB, "CODIGO_ISPB", "Codigo ISPB", 8 },
        { &edtVersaoArquivo, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "Versão Layout Arquivo", 3 },
        { &edtDensidade, "DENSIDADE_GRAVACAO_PAGFOR", "Densidade Gravação Remessa", 5 },
        { &edtNumeroInicial, "NUMERO_INICIAL_REMESSA_PAGFOR", "Número Inícial Remessa", 5 },
        { &edtVersaoLote, "VERSAO_LEIAUTE_LOTE_PAGFOR", "Versão Layout Lote", 3 } };
    topo = 8;
    for (const Campo& c : campos) {
        auto* rotulo
            = new ui::Label(this, QStringLiteral("Label_") + c.edit->Name(), &TabPagamentoEletronico);
        rotulo->SetCaption(QString::fromUtf8(c.rotulo));
        rotulo->SetBounds(8, topo + 3, 180, 17);
        c.edit->SetDataSource(fonte);
        c.edit->SetDataField(QString::fromLatin1(c.coluna));
        c.edit->SetBounds(196, topo, 300, 21);
        if (c.tamanho > 0)
            c.edit->SetMaxLength(c.tamanho);
        topo += 26;
    }
    // The remittance routines are named as the database knows them.
    edtGeraRemessa.SetCharCase(ui::ecLowerCase);
    edtProcessaRetorno.SetCharCase(ui::ecLowerCase);
    edtNumeroInicial.SetCharCase(ui::ecUpperCase);
    auto* rotuloLeiaute = new ui::Label(this, QStringLiteral("Label_cbLeiaute"), &TabPagamentoEletronico);
    rotuloLeiaute->SetCaption(QStringLiteral("Leiaute"));
    rotuloLeiaute->SetBounds(8, topo + 3, 180, 17);
    cbLeiaute.SetDataSource(fonte);
    cbLeiaute.SetDataField(QStringLiteral("LEIAUTE_PAGFOR"));
    cbLeiaute.SetItems({ QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
        QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600") });
    cbLeiaute.SetBounds(196, topo, 120, 21);

    OnShow = ui::bind(this, &Self::FormShow);
    DBEdit1.OnExit = ui::bind(this, &Self::DBEdit1Exit);
    edtCodigoISPB.OnKeyPress = ui::bind(this, &Self::edtCodigoISPBKeyPress);
    FirstTabField = &DBEdit1;
    DoCreate();
}

void TF_Banco_Detalhe::FormShow(ui::Component* Sender)
{
    TF_DetailGridBase::FormShow(Sender);
    if (!MainTable)
        return;
    if (MainTable->State() == db::DataSetState::Insert) {
        HabilitaDadosBanco(true, true);
        return;
    }
    // The number names the bank everywhere: it stays once stored.
    HabilitaDadosBanco(false, !BancoPossuiHomologacaoBoleto());
}

void TF_Banco_Detalhe::HabilitaDadosBanco(bool numero, bool dados)
{
    const auto trava = [](ui::Control& c, bool livre) {
        if (auto* e = dynamic_cast<ui::DBEdit*>(&c)) {
            e->SetReadOnly(!livre);
            e->SetColor(livre ? ui::clWindow : ui::clMenu);
        } else {
            c.SetEnabled(livre);
        }
    };
    trava(DBEdit1, numero);
    trava(DBEdit2, dados);
    trava(DBCheckBox1, dados);
}

bool TF_Banco_Detalhe::BancoPossuiHomologacaoBoleto()
{
    auto q = NovaQuery();
    q->SQL().Assign(banco::sqlPossuiHomologacaoBoleto());
    q->ParamByName(QStringLiteral("codigo_banco"))
        ->SetAsFloat(m_lista.Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    q->Open();
    return !q->IsEmpty();
}

void TF_Banco_Detalhe::DBEdit1Exit(ui::Component*)
{
    db::Query& q = m_lista.Q_Banco;
    if (q.State() != db::DataSetState::Insert)
        return;
    const QVariant numero = q.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value();
    for (const char* coluna : { "NOME", "HOME_PAGE" }) {
        const QVariant v = numero.isNull()
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QString::fromLatin1(coluna),
                QStringLiteral("CODIGO_BANCO"), QString(), numero);
        q.FieldByName(QString::fromLatin1(coluna))->SetValue(v);
    }
}

void TF_Banco_Detalhe::edtCodigoISPBKeyPress(ui::Component*, QChar& Key)
{
    if (Key != QChar(8) && !(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')))
        Key = QChar();
}
