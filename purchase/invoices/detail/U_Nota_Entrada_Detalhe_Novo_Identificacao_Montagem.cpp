// The captions, look-ups and handlers of the invoice's identification, and the positions of its
// controls in the header.

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Identificacao.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

// Prepares the controls once and leaves their geometry to posiciona. Fields are attached by name,
// so each string must match a column of the invoice's dataset. Nothing is opened here: Q_UF only
// receives its text, and whoever opens it must do so after this method has run.
void DetalheNotaIdentificacao::monta()
{
    Label1.SetCaption(QStringLiteral("Fornecedor"));
    // The check mark is a caption, not a picture. It starts hidden so that the header does not
    // claim a validated access key before a validation has taken place.
    imgChaveValidaSefaz.SetCaption(QStringLiteral("✔"));
    imgChaveValidaSefaz.SetHint(QStringLiteral("Chave de acesso validada na SEFAZ"));
    imgChaveValidaSefaz.SetVisible(false);
    ligaCampo(DBEdit5, QStringLiteral("CODIGO_EMPRESA"));
    ligaCampo(DBEdit1, QStringLiteral("CODIGO_FORNECEDOR"));
    ligaCampo(DBEdit28, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    ligaCampo(DBEdit_ChaveAcessoNFe, QStringLiteral("CHAVE_ACESSO_NFE"));
    ligaCampo(DBEdtModeloDocumento, QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    ligaCampo(DBEdit3, QStringLiteral("SERIE"));
    ligaCampo(DBDateEdit1, QStringLiteral("DATA_ENTRADA"));
    ligaCampo(dbDataEmissao, QStringLiteral("DATA_EMISSAO"));
    DBEdit1.OnExit = ui::bind(this, &DetalheNotaIdentificacao::DBEdit1Exit);
    DBEdtCNPJPessoa.OnExit = ui::bind(this, &DetalheNotaIdentificacao::DBEdtCNPJPessoaExit);
    // The supplier code and the CNPJ share one enter handler but keep separate exit handlers,
    // because either of them can identify the supplier. A change to DBEdit1Enter therefore affects
    // both fields.
    DBEdit1.OnEnter = ui::bind(this, &DetalheNotaIdentificacao::DBEdit1Enter);
    DBEdtCNPJPessoa.OnEnter = ui::bind(this, &DetalheNotaIdentificacao::DBEdit1Enter);
    edtCodTransparente.OnEnter = ui::bind(this, &DetalheNotaIdentificacao::edtCodTransparenteEnter);
    edtCNPJTransparente.OnEnter = ui::bind(this, &DetalheNotaIdentificacao::edtCNPJTransparenteEnter);
    // The two overlay edits do the reverse: each has its own enter handler, and both leave through
    // edtCodTransparenteExit.
    edtCodTransparente.OnExit = ui::bind(this, &DetalheNotaIdentificacao::edtCodTransparenteExit);
    edtCNPJTransparente.OnExit = ui::bind(this, &DetalheNotaIdentificacao::edtCodTransparenteExit);
    DBEdit_ChaveAcessoNFe.OnExit = ui::bind(this, &DetalheNotaIdentificacao::DBEdit_ChaveAcessoNFeExit);
    b_empresa.OnClick = ui::bind(this, &DetalheNotaIdentificacao::b_empresaClick);
    DBEdit5.OnExit = ui::bind(this, &DetalheNotaIdentificacao::DBEdit5Exit);
    pnTopoEsquerdo.SetAlign(ui::alLeft);
    // The rows in posiciona are measured against this width. The longest texts end at 628, for
    // example 158 + 470 for the company name, which leaves a margin of 12.
    pnTopoEsquerdo.SetWidth(640);
    Label5.SetCaption(QStringLiteral("Empresa"));
    // The overlay edits hold fixed words and occupy the same place as the real supplier fields.
    // Being read-only keeps those words from being typed over, and leaving the tab order keeps the
    // keyboard from stopping twice at one position.
    edtCodTransparente.SetText(QStringLiteral("Código"));
    edtCodTransparente.SetReadOnly(true);
    edtCodTransparente.SetTabStop(false);
    edtCNPJTransparente.SetText(QStringLiteral("CNPJ"));
    edtCNPJTransparente.SetReadOnly(true);
    edtCNPJTransparente.SetTabStop(false);
    Label2.SetCaption(QStringLiteral("Entrada"));
    Label28.SetCaption(QStringLiteral("Categoria"));
    Label30.SetCaption(QStringLiteral("Chave de Acesso"));
    botao(SBConsultaSEFAZ, QStringLiteral("Consultar situação da Nota na SEFAZ."), "pesquisa");
    botao(SBSinconizaSEFAZ, QStringLiteral("Sincronizar com SEFAZ."), "atualiza");
    botao(btnSefazOk, QString(), "ok");
    botao(btnSefazErro, QString(), "cancela");
    for (ui::SpeedButton* b :
        { &b_empresa, &b_fornecedor, &b_categoria, &b_moeda, &b_propriedade, &b_NF_Origem })
        botao(*b, QString(), "pesquisa");
    // The result controls are hidden one by one as well as through their panel, so that showing
    // PnConsultaChaveAcesso later does not by itself bring up an outcome, either good or bad.
    btnSefazOk.SetVisible(false);
    btnSefazErro.SetVisible(false);
    LblResultadoSefaz.SetVisible(false);
    PnConsultaChaveAcesso.SetVisible(false);
    Label9.SetCaption(QStringLiteral("Moeda"));
    Label63.SetCaption(QStringLiteral("UF Destino"));
    Label6.SetCaption(QStringLiteral("Modelo"));
    Label3.SetCaption(QStringLiteral("Espécie"));
    Label4.SetCaption(QStringLiteral("Série"));
    Label7.SetCaption(QStringLiteral("Emissão"));
    Label11.SetCaption(QStringLiteral("Propriedade Rural"));
    panel_propriedade.SetVisible(false);
    Label8.SetCaption(QStringLiteral("Número"));
    Label29.SetCaption(QStringLiteral("Complemento"));
    LblNFOrigem.SetCaption(QStringLiteral("NF Origem"));
    LblSerieComplemento.SetCaption(QStringLiteral("Série"));
    // The timer is kept off during set-up, and its handler is attached further down. It does not
    // run until other code enables it.
    TimerSefaz.SetEnabled(false);
    TimerSefaz.SetInterval(6000);
    ligaCampo(DBText2, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    ligaCampo(DBEdtCNPJPessoa, QStringLiteral("CGC_FORNECEDOR"));
    ligaCampo(DBText1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    ligaCampo(dbcategoria, QStringLiteral("NOME_CATEGORIA"));
    ligaCampo(DBEdit31, QStringLiteral("CODIGO_INDICE"));
    ligaCampo(DBText10, QStringLiteral("DESCRICAO_INDICE"));
    ligaCampo(DBLookupComboBox1, QStringLiteral("UF_DESTINO"));
    DBLookupComboBox1.SetListSource(&DS_UF);
    // Key and list field are the same column, so the state code that is stored is also the text
    // shown in the list.
    DBLookupComboBox1.SetKeyField(QStringLiteral("UF"));
    DBLookupComboBox1.SetListField(QStringLiteral("UF"));
    ligaCampo(DBEdit2, QStringLiteral("ESPECIE"));
    ligaCampo(DBEdit32, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    ligaCampo(DBText15, QStringLiteral("DESC_PROPRIEDADE_RURAL"));
    ligaCampo(DBEdit4, QStringLiteral("NOTA_ENTRADA"));
    ligaCampo(DBEdit25, QStringLiteral("DOCUMENTO"));
    ligaCampo(DBEdit30, QStringLiteral("NUMERO_COMPLEMENTO"));
    ligaCampo(dbNFOrigem, QStringLiteral("NOTA_COMPLEMENTO"));
    ligaCampo(dbSerieOrigem, QStringLiteral("SERIE_COMPLEMENTO"));
    // The first SELECT adds a row holding a single space, which lets the user choose no state.
    // ORDER BY 1 puts it ahead of the letters, and UNION drops duplicate codes.
    Q_UF.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ ' ' UF FROM DUAL"), QStringLiteral("UNION"),
        QStringLiteral("SELECT E.UF FROM NORVA_MAT.ESTADO E"), QStringLiteral(" ORDER BY 1") });
    TimerSefaz.OnTimer = ui::bind(this, &DetalheNotaIdentificacao::TimerSefazTimer);
    b_fornecedor.OnClick = ui::bind(this, &DetalheNotaIdentificacao::b_fornecedorClick);
    b_NF_Origem.OnClick = ui::bind(this, &DetalheNotaIdentificacao::b_NF_OrigemClick);
    b_moeda.OnClick = ui::bind(this, &DetalheNotaIdentificacao::b_moedaClick);
    DBEdit31.OnExit = ui::bind(this, &DetalheNotaIdentificacao::DBEdit31Exit);
    DBEdit32.OnExit = ui::bind(this, &DetalheNotaIdentificacao::DBEdit32Exit);
    b_propriedade.OnClick = ui::bind(this, &DetalheNotaIdentificacao::b_propriedadeClick);
}

// Lays the header out in rows, with y as the top of the current row. It starts at 4 and grows by
// 26, so the eight rows begin at 4, 30, 56, 82, 108, 134, 160 and 186. Labels and read-only texts
// sit 3 lower than the edits beside them, to line up with the typed text. A new row needs its own
// step of y, and everything below it then moves down.
void DetalheNotaIdentificacao::posiciona()
{
    int y = 4;
    em(Label5, 4, y + 3, 72, kAltura - 4);
    em(DBEdit5, 80, y, 50);
    em(b_empresa, 132, y, 22);
    em(DBText2, 158, y + 3, 470, kAltura - 4);
    y += 26;
    em(Label1, 4, y + 3, 72, kAltura - 4);
    em(DBEdit1, 80, y, 70);
    // This must repeat the rectangle of DBEdit1, and edtCNPJTransparente that of DBEdtCNPJPessoa.
    // If one of a pair is moved alone, the overlay no longer covers its field.
    em(edtCodTransparente, 80, y, 70);
    em(b_fornecedor, 152, y, 22);
    em(DBEdtCNPJPessoa, 178, y, 120);
    em(edtCNPJTransparente, 178, y, 120);
    em(DBText1, 304, y + 3, 324, kAltura - 4);
    y += 26;
    em(Label2, 4, y + 3, 72, kAltura - 4);
    em(DBDateEdit1, 80, y, 100);
    em(Label28, 190, y + 3, 58, kAltura - 4);
    em(DBEdit28, 250, y, 50);
    em(b_categoria, 302, y, 22);
    em(dbcategoria, 328, y + 3, 300, kAltura - 4);
    y += 26;
    em(Label30, 4, y + 3, 92, kAltura - 4);
    em(DBEdit_ChaveAcessoNFe, 100, y, 330);
    em(imgChaveValidaSefaz, 434, y + 3, 18, kAltura - 4);
    em(PnConsultaChaveAcesso, 456, y, 180, kAltura + 2);
    // From here to the result label the coordinates count from the corner of
    // PnConsultaChaveAcesso, not from the header, so y is not used. The buttons are 22 wide and 24
    // apart, and the label ends at 98 + 80 = 178, inside the panel's 180.
    em(SBConsultaSEFAZ, 0, 0, 22);
    em(SBSinconizaSEFAZ, 24, 0, 22);
    em(btnSefazOk, 48, 0, 22);
    em(btnSefazErro, 72, 0, 22);
    em(LblResultadoSefaz, 98, 3, 80, kAltura - 4);
    y += 26;
    em(Label9, 4, y + 3, 72, kAltura - 4);
    em(DBEdit31, 80, y, 40);
    em(b_moeda, 122, y, 22);
    em(DBText10, 148, y + 3, 150, kAltura - 4);
    em(Label63, 310, y + 3, 66, kAltura - 4);
    em(DBLookupComboBox1, 380, y, 60);
    y += 26;
    em(Label6, 4, y + 3, 72, kAltura - 4);
    em(DBEdtModeloDocumento, 80, y, 40);
    em(Label3, 130, y + 3, 48, kAltura - 4);
    em(DBEdit2, 180, y, 50);
    em(Label4, 240, y + 3, 36, kAltura - 4);
    em(DBEdit3, 280, y, 40);
    em(Label7, 330, y + 3, 56, kAltura - 4);
    em(dbDataEmissao, 390, y, 100);
    y += 26;
    em(Label8, 4, y + 3, 72, kAltura - 4);
    em(DBEdit4, 80, y, 150);
    em(DBEdit25, 240, y, 70);
    em(DBEdit30, 316, y, 70);
    // This caption stands to the right of its field, unlike the other captions of the header:
    // DBEdit30 ends at 386 and the label starts at 392.
    em(Label29, 392, y + 3, 90, kAltura - 4);
    y += 26;
    em(LblNFOrigem, 4, y + 3, 72, kAltura - 4);
    em(dbNFOrigem, 80, y, 80);
    em(b_NF_Origem, 162, y, 22);
    em(LblSerieComplemento, 188, y + 3, 34, kAltura - 4);
    em(dbSerieOrigem, 224, y, 40);
    em(panel_propriedade, 268, y, 404, kAltura + 2);
    // The coordinates again start at zero, inside panel_propriedade, so the rural property
    // controls move and hide together with that panel.
    em(Label11, 0, 3, 108, kAltura - 4);
    em(DBEdit32, 110, 0, 60);
    em(b_propriedade, 172, 0, 22);
    em(DBText15, 198, 3, 226, kAltura - 4);
}
