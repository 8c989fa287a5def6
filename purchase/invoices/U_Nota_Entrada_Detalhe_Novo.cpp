#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

bool NotaGeradaPorImportacao = false;
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(TF_Nota_Entrada_Novo* lista)
    : TF_DetailGrid2(lista, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"))
    , Lista(*lista)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    SetWindowState(ui::wsMaximized);

    b_conferir_nota.SetCaption(QStringLiteral("&Fechar Nota"));
    btnProtocolo.SetCaption(QStringLiteral("Protocolo"));
    Label5.SetCaption(QStringLiteral("Empresa"));
    Label1.SetCaption(QStringLiteral("Fornecedor"));
    Label2.SetCaption(QStringLiteral("Entrada"));
    Label28.SetCaption(QStringLiteral("Categoria"));
    Label30.SetCaption(QStringLiteral("Chave de Acesso"));
    imgChaveValidaSefaz.SetCaption(QStringLiteral("✔"));
    imgChaveValidaSefaz.SetHint(QStringLiteral("Chave de acesso validada na SEFAZ"));
    imgChaveValidaSefaz.SetVisible(false);
    Label6.SetCaption(QStringLiteral("Modelo"));
    Label3.SetCaption(QStringLiteral("Espécie"));
    Label4.SetCaption(QStringLiteral("Série"));
    Label7.SetCaption(QStringLiteral("Emissão"));
    Label8.SetCaption(QStringLiteral("Documento"));
    TabSheetItens.SetCaption(QStringLiteral("I&tens"));
    TabSheetImpostos.SetCaption(QStringLiteral("Imp&ostos"));
    TabSheetCusto.SetCaption(QStringLiteral("Fin&anceiro"));
    TabSheetConferencia.SetCaption(QStringLiteral("Conferência"));
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(190);
    PageControl1.SetAlign(ui::alClient);

    ligaCampo(DBEdit5, QStringLiteral("CODIGO_EMPRESA"));
    ligaCampo(DBText2, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    ligaCampo(DBEdit1, QStringLiteral("CODIGO_FORNECEDOR"));
    ligaCampo(DBEdtCNPJPessoa, QStringLiteral("CGC_FORNECEDOR"));
    ligaCampo(DBText1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    ligaCampo(DBDateEdit1, QStringLiteral("DATA_ENTRADA"));
    ligaCampo(DBEdit28, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    ligaCampo(dbcategoria, QStringLiteral("NOME_CATEGORIA"));
    ligaCampo(DBEdit_ChaveAcessoNFe, QStringLiteral("CHAVE_ACESSO_NFE"));
    ligaCampo(DBEdtModeloDocumento, QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    ligaCampo(DBEdit2, QStringLiteral("ESPECIE"));
    ligaCampo(DBEdit3, QStringLiteral("SERIE"));
    ligaCampo(dbDataEmissao, QStringLiteral("DATA_EMISSAO"));
    ligaCampo(DBEdit4, QStringLiteral("NOTA_ENTRADA"));
    ligaCampo(DBText6, QStringLiteral("DESCRICAO_SITUACAO"));
    ligaCampo(DBText7, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    FirstTabField = &DBEdit1;

    qryOrdCompAnimais.SetName(QStringLiteral("qryOrdCompAnimais"));
    qryOrdCompAnimais.SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ O.*"));
    qryOrdCompAnimais.SQL().Add(QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO O"));
    qryOrdCompAnimais.SQL().Add(QStringLiteral(" WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    Q_ContaContabil.SetName(QStringLiteral("Q_ContaContabil"));
    Q_NumeroNFe.SetName(QStringLiteral("Q_NumeroNFe"));
    Q_NumeroNFe.SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ NORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO_NOTA"));
    Q_NumeroNFe.SQL().Add(QStringLiteral("  FROM DUAL"));

    DoCreate();
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    if (F_Nota_Entrada_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::ligaCampo(ui::DataBinding& controle, const QString& campo)
{
    controle.SetDataSource(&Lista.DS_Nota_Entrada);
    controle.SetDataField(campo);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int devolucao)
{
    const bool cliente = devolucao == 1;
    Label1.SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1.SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa.SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1.SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra()
{
    const QVariant categoria = Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    if (categoria.isNull())
        return false;
    const QVariant valida = BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("VALIDAR_EMISSAO_ORDEM_COMPRA"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
        categoria);
    return !valida.isNull() && valida.toDouble() == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const QVariant& codigoEmpenho)
{
    Q_ContaContabil.Close();
    Q_ContaContabil.SQL().Clear();
    Q_ContaContabil.SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_OBJETO_CUSTO, 0) POSSUI_OBJETO_CUSTO,"));
    Q_ContaContabil.SQL().Add(QStringLiteral("       NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO"));
    Q_ContaContabil.SQL().Add(QStringLiteral("  FROM NORVA_FIS.CONTA_CONTABIL C"));
    Q_ContaContabil.SQL().Add(QStringLiteral(" WHERE C.CONTA = :CODIGO_EMPENHO"));
    Q_ContaContabil.SQL().Add(QStringLiteral("   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ContaContabil.ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(codigoEmpenho);
    Q_ContaContabil.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_ContaContabil.Open();
}

QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada)
{
    auto q = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
    q->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ NF.SITUACAO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_NFE.NOTA_FISCAL NF"));
    q->SQL().Add(QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"));
    q->SQL().Add(QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
}
