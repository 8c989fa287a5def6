// The cattle-reception, producer-invoice and CT-e tabs of the related-document record form.

#include <initializer_list>
#include <memory>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "purchase/invoices/subforms/SubformularioNota.h"
#include "purchase/invoices/subforms/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

using namespace subformulario;

// ---- "Recebimento de Gado"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_FORNClick(ui::Component* Sender)
{
    if (edtforn.CanFocus())
        edtforn.SetFocus();
    b_pesquisaClick(edtforn,
        QStringLiteral(
            "SELECT /*PRG #1753*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
            "       F.FANTASIA \"Fantasia\"\n"
            "  FROM NORVA_MAT.FORNECEDOR F\n"
            "UNION ALL\n"
            "SELECT 0, '<Todos>', ' ' FROM DUAL\n"
            " ORDER BY 1"),
        1, Sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtfornExit(ui::Component*)
{
    const QString codigo = valor(*MainTable, "CODIGO_FORNECEDOR").toString().trimmed();
    // The test is on the trimmed text, so an empty field, blanks and "0" all count as every
    // supplier.
    if (!codigo.isEmpty() && codigo != QLatin1String("0")) {
        grava(*MainTable, "DESCRICAO_FORNECEDOR",
            BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo));
    } else {
        grava(*MainTable, "CODIGO_FORNECEDOR", QStringLiteral("0"));
        grava(*MainTable, "DESCRICAO_FORNECEDOR", QStringLiteral("<Todos>"));
    }
}

// Builds the producer invoice search in steps: a fixed base, then one condition for each filter
// filled in on the record, then the order. Each optional condition brings its own bound value, so
// the text and the parameters have to be extended together.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::BT_NFPClick(ui::Component* Sender)
{
    if (EDTnfp.CanFocus())
        EDTnfp.SetFocus();
    // The base takes notes whose cattle order has a reception and freight type 'C', and leaves out
    // those already referenced by this entry invoice. The NVL to -1 matters: a single null in the
    // list of a NOT IN makes the condition true for no row, and documents without a producer
    // invoice would empty the search.
    QString sql = QStringLiteral(
        "SELECT /*PRG #1753*/ NFP.ID_NOTA_FISCAL_PRODUTOR \"Código\", NFP.NUMERO \"Número\",\n"
        "       TRUNC(NFP.DATA_EMISSAO) \"Data\", NFP.ESPECIE \"Espécie\"\n"
        "  FROM norva_pec.nota_fiscal_produtor NFP, norva_pec.recebimento_gado RG, "
        "norva_pec.ordem_compra_gado OC\n"
        " WHERE RG.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO\n"
        "   AND OC.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO\n"
        "   AND OC.TIPO_FRETE = 'C'\n"
        "   AND NFP.ID_NOTA_FISCAL_PRODUTOR NOT IN (SELECT NVL(D.ID_NOTA_FISCAL_PRODUTOR, -1)\n"
        "                                             FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                                            WHERE D.SEQUENCIAL_NOTA_ENTRADA = :pNota)\n");
    ValoresPesquisa valores { { QStringLiteral("pNota"), chaveNota() } };
    // "<Todos>" (0) and an empty supplier list the notes of every supplier.
    const double fornecedor = numeroDigitado(valor(*MainTable, "CODIGO_FORNECEDOR").toString()).value_or(0);
    if (fornecedor > 0) {
        // The record holds a supplier code while the note holds an entity id, so the subquery
        // translates one into the other.
        sql += QStringLiteral("   AND NFP.ID_ENTIDADE = (SELECT X.ID_ENTIDADE FROM NORVA_MAT.FORNECEDOR X\n"
                              "                           WHERE X.CODIGO_FORNECEDOR = :pFornecedor)\n");
        valores.insert(QStringLiteral("pFornecedor"), fornecedor);
    }
    // An empty or non-numeric reception gives no number and adds no condition. With supplier 0 and
    // reception 12, for example, the search binds pNota and pRecebimento and has no supplier
    // condition.
    if (const auto recebimento = numeroDigitado(valor(*MainTable, "ID_RECEBIMENTO_GADO").toString())) {
        sql += QStringLiteral("   AND RG.ID_RECEBIMENTO_GADO = :pRecebimento\n");
        valores.insert(QStringLiteral("pRecebimento"), *recebimento);
    }
    sql += QStringLiteral(" ORDER BY NFP.DATA_EMISSAO DESC");
    // Keeps the finished text, order included. It holds parameter names and not their values, so
    // it can't be run without binding them again.
    sql_busca = sql;
    b_pesquisaClick(EDTnfp, sql, 1, Sender, valores);
}

// Completes the record from the producer invoice whose id was typed or picked: description,
// series, total, freight and, if still empty, the reception. Without a numeric id, or when no note
// has it, the method returns before the first write and leaves the record and the controls as they
// were.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::EDTnfpExit(ui::Component*)
{
    const auto id = numeroDigitado(valor(*MainTable, "ID_NOTA_FISCAL_PRODUTOR").toString());
    if (!id)
        return;
    // The outer join keeps a note whose order has no reception yet. Its freight then comes as 0
    // through the NVL, and its reception id as null.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NFP.ID_NOTA_FISCAL_PRODUTOR, NFP.NUMERO, TRUNC(NFP.DATA_EMISSAO) DATA,",
            "       NVL(RG.VALOR_FRETE, 0) VALOR_FRETE, NFP.SERIE, RG.ID_RECEBIMENTO_GADO,",
            "       NVL(NFP.VALOR_TOTAL, 0) VALOR_TOTAL",
            "  FROM norva_pec.nota_fiscal_produtor NFP, norva_pec.recebimento_gado RG",
            " WHERE RG.ID_ORDEM_COMPRA_GADO(+) = NFP.ID_ORDEM_COMPRA_GADO",
            "   AND NFP.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR" },
        { { "ID_NOTA_FISCAL_PRODUTOR", *id } });
    q->Open();
    if (q->IsEmpty())
        return;
    grava(*MainTable, "ID_NOTA_FISCAL_PRODUTOR",
        q->FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->Value());
    // Number and issue date make the description: note 1234 issued on 8 May 2024 reads "1234 -
    // 08/05/2024".
    grava(*MainTable, "DESCRICAO_NOTA",
        q->FieldByName(QStringLiteral("NUMERO"))->AsString() + QStringLiteral(" - ")
            + q->FieldByName(QStringLiteral("DATA"))
                  ->AsDateTime()
                  .date()
                  .toString(QStringLiteral("dd/MM/yyyy")));
    grava(*MainTable, "SERIE", q->FieldByName(QStringLiteral("SERIE"))->Value());
    // The series now comes from the note, so it can't be typed over. The value edit and the
    // reception button are disabled below for the same reason, and nothing in this method enables
    // them again.
    edtSerie.SetEnabled(false);
    grava(*MainTable, "VALOR_TOTAL", q->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
    grava(*MainTable, "VALOR_FRETE", q->FieldByName(QStringLiteral("VALOR_FRETE"))->Value());
    Editvalor.SetEnabled(false);
    // A reception chosen before the note is kept; the one found through the note's order fills an
    // empty field.
    if (!temValor(valor(*MainTable, "ID_RECEBIMENTO_GADO")))
        grava(*MainTable, "ID_RECEBIMENTO_GADO",
            q->FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->Value());
    b_recebimento.SetEnabled(false);
}

// The counterpart of BT_NFPClick, searching from the other side: it lists receptions with freight
// type 'C', narrowed by the producer invoice when one is already on the record. Either of the two
// can therefore be chosen first.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_recebimentoClick(ui::Component* Sender)
{
    if (edtRecebimento.CanFocus())
        edtRecebimento.SetFocus();
    QString sql = QStringLiteral(
        "SELECT /*PRG #1753*/ RG.ID_RECEBIMENTO_GADO \"Código\", RG.DATA_EMISSAO \"Data Emissão\",\n"
        "       RG.VALOR_FRETE \"Valor\"\n"
        "  FROM norva_pec.recebimento_gado RG, norva_pec.ordem_compra_gado OC\n"
        " WHERE OC.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO\n"
        "   AND OC.TIPO_FRETE = 'C'\n");
    ValoresPesquisa valores;
    if (const auto nota = numeroDigitado(valor(*MainTable, "ID_NOTA_FISCAL_PRODUTOR").toString())) {
        // Note and reception have no direct link; they meet in the cattle order, so the note is
        // turned into its order id and the receptions of that order are listed.
        sql += QStringLiteral(
            "   AND RG.ID_ORDEM_COMPRA_GADO = (SELECT NFP.ID_ORDEM_COMPRA_GADO\n"
            "                                   FROM norva_pec.nota_fiscal_produtor NFP\n"
            "                                  WHERE NFP.ID_NOTA_FISCAL_PRODUTOR = :pNotaProdutor)\n");
        // Bound in this branch alone, because the other branch's text has no :pNotaProdutor.
        valores.insert(QStringLiteral("pNotaProdutor"), *nota);
    } else
        sql += QStringLiteral("   AND EXISTS (SELECT 1 FROM norva_pec.nota_fiscal_produtor NFP\n"
                              "                WHERE NFP.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO)\n");
    sql += QStringLiteral(" ORDER BY RG.ID_RECEBIMENTO_GADO DESC");
    b_pesquisaClick(edtRecebimento, sql, 1, Sender, valores);
}

// Takes the freight from the reception on the record, replacing the value there. With no reception
// the freight is left untouched.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtRecebimentoExit(ui::Component*)
{
    const QVariant recebimento = valor(*MainTable, "ID_RECEBIMENTO_GADO");
    if (!temValor(recebimento))
        return;
    grava(*MainTable, "VALOR_FRETE",
        BuscaValorCampo(QStringLiteral("NORVA_PEC.RECEBIMENTO_GADO"), QStringLiteral("VALOR_FRETE"),
            QStringLiteral("ID_RECEBIMENTO_GADO"), QString(), recebimento));
}

// ---- "Nota Fiscal Produtor"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::preparaNotaProdutor()
{
    Q_modeloDocumentoFiscal.First();
    // With 0 as the remembered code, the first producer entered on a new record counts as a change
    // in DBEdit2Exit, which then proposes a rural property.
    vPecuaristaOld = 0;
    // A new record starts as model 4 with the species "NFP" and the access key disabled, the same
    // state aplicaModelo gives for that model. The three have to agree, since aplicaModelo does
    // not run here.
    if (detailgrid::RegistroNovo(*MainTable)) {
        // The date is the database server's, not the workstation's, and its time is cut to
        // midnight.
        grava(*MainTable, "DATA_EMISSAO", QDateTime(RetornaDataHoraServidor().date(), QTime(0, 0)));
        DBLookupComboBox1.SetKeyValue(4.0);
        habilita(DBEdit10ChaveAcesso, false);
        grava(*MainTable, "ESPECIE", QStringLiteral("NFP"));
        grava(*MainTable, "NP_MODELO_DOCUMENTO_FISCAL", 4.0);
    } else {
        // An existing record keeps its model and species; the stored species decides whether the
        // access key can be edited.
        habilita(DBEdit10ChaveAcesso, valor(*MainTable, "ESPECIE").toString() == QLatin1String("NFe"));
        if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert)
            MainTable->Edit();
    }
}

// Derives the species and the state of the access key from the chosen model. It depends on the
// model alone, so running it twice for one choice, on closing the list and on leaving the combo,
// gives the same result.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::aplicaModelo()
{
    const double modelo = numeroDe(*MainTable, "NP_MODELO_DOCUMENTO_FISCAL");
    if (modelo == 5) {
        habilita(DBEdit10ChaveAcesso, true);
        grava(*MainTable, "ESPECIE", QStringLiteral("NFe"));
        if (DBEdit10ChaveAcesso.CanFocus())
            DBEdit10ChaveAcesso.SetFocus();
        // Returning here spares the access key, which the code below clears for the other models.
        return;
    }
    // Models other than 5 carry no access key. Going from 5 to 6 and back to 5 therefore means
    // typing the key again.
    grava(*MainTable, "CHAVE_ACESSO", QVariant());
    habilita(DBEdit10ChaveAcesso, false);
    // Model 6 gives "NF" and 7 gives "GTA"; whatever remains, such as 4 or an empty model read as
    // 0, falls to "NFP".
    grava(*MainTable, "ESPECIE",
        modelo == 6       ? QStringLiteral("NF")
            : modelo == 7 ? QStringLiteral("GTA")
                          : QStringLiteral("NFP"));
}

// Applies the model as soon as the list closes, so the access key is enabled or cleared before the
// user moves on.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBLookupComboBox1CloseUp(ui::Component*)
{
    aplicaModelo();
}

// Covers a model changed without opening the list, for example from the keyboard.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBLookupComboBox1Exit(ui::Component*)
{
    aplicaModelo();
}

// Lets the user search for a producer and then runs the same validation as typing the code by
// hand.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton3Click(ui::Component*)
{
    // The focus moves before the search opens because entering DBEdit2 is what stores the old code
    // in vPecuaristaOld. Once the choice is written, the old code could no longer be read from the
    // record.
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    // The entity type condition is the one DBEdit2Exit checks, so a code picked here is also
    // accepted there.
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT /*PRG #1753*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF/CNPJ\"\n"
            "  FROM norva_ven.entidade E, norva_ven.relacionamento_entidade RE, norva_ven.tipo_entidade T\n"
            " WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE\n"
            "   AND T.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE\n"
            "   AND T.CODIGO_TIPO_ENTIDADE = 5"),
        1, 2, 3, pgWordSearch);
    // A null choice means nothing was picked, and the producer on the record stays.
    if (escolha.isNull())
        return;
    grava(*MainTable, "CODIGO_ENTIDADE", escolha);
    // Writing the field from code does not leave the edit, so its exit handler is called directly
    // to fetch the name, the entity id and the property.
    DBEdit2Exit(&SpeedButton3);
}

// Remembers the producer on entry so that DBEdit2Exit can tell a changed code from a visit to the
// edit that changed nothing.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Enter(ui::Component*)
{
    vPecuaristaOld = numeroDe(*MainTable, "CODIGO_ENTIDADE");
}

// Works in two stages. The code must first belong to an entity of type 5, which gives the name and
// the entity id; then, on a new record whose code changed, a rural property of that entity is
// proposed. The property tab's look-ups depend on the NP_ID_ENTIDADE written here.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Exit(ui::Component*)
{
    const double codigo = numeroDe(*MainTable, "CODIGO_ENTIDADE");
    if (codigo == 0) {
        grava(*MainTable, "CLIENTE_FORNECEDOR", QString());
        return;
    }
    auto pecuarista = NovaQuery(
        { "SELECT /*PRG #1753*/ E.NOME, E.ID_ENTIDADE",
            "  FROM norva_ven.entidade E, norva_ven.relacionamento_entidade RE, norva_ven.tipo_entidade T",
            " WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE", "   AND T.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE",
            "   AND T.CODIGO_TIPO_ENTIDADE = 5", "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE" },
        { { "CODIGO_ENTIDADE", codigo } });
    pecuarista->Open();
    // A code that exists as an entity but lacks the type 5 relationship also ends here, since the
    // joins demand both. The user is sent back to the edit and the name is cleared.
    if (pecuarista->IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("O Código selecionado não é um pecuarista válido! "), ui::mtInformation, ui::mbOK);
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        grava(*MainTable, "CLIENTE_FORNECEDOR", QString());
        return;
    }
    grava(*MainTable, "CLIENTE_FORNECEDOR", pecuarista->FieldByName(QStringLiteral("NOME"))->Value());
    const QVariant entidade = pecuarista->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    grava(*MainTable, "NP_ID_ENTIDADE", entidade);
    // Keeps a property already chosen. On a new record, entering with 120 and leaving with 120
    // stops here, while changing 120 to 135 goes on to look for the property of 135. A record that
    // already exists stops here in both cases.
    if (!detailgrid::RegistroNovo(*MainTable) || codigo == vPecuaristaOld)
        return;
    // The query has no order, and the first row returned is taken when the producer has several
    // properties. SpeedButton12Click lets the user pick another one.
    auto propriedade
        = NovaQuery({ "SELECT /*PRG #1753*/ P.ID_PROPRIEDADE_RURAL, P.DESCRICAO",
                        "  FROM norva_pec.propriedade_rural P", " WHERE P.ID_ENTIDADE = :ID_ENTIDADE" },
            { { "ID_ENTIDADE", entidade.toDouble() } });
    propriedade->Open();
    if (propriedade->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não existe Propriedade Rural cadastrada para o Pecuarista! "),
            ui::mtInformation, ui::mbOK);
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        // A producer without a property is not accepted on a new record, so the name written a few
        // lines above is taken back together with the property fields.
        limpa({ "CLIENTE_FORNECEDOR", "DESC_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL" });
        return;
    }
    grava(*MainTable, "NP_ID_PROPRIEDADE_RURAL",
        propriedade->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Value());
    grava(
        *MainTable, "DESC_PROPRIEDADE_RURAL", propriedade->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// Searches the properties of the producer on the record, found by NP_ID_ENTIDADE. DBEdit2Exit
// writes that id, so the producer has to be entered before the property.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton12Click(ui::Component*)
{
    if (DBEdit3.CanFocus())
        DBEdit3.SetFocus();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1753*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\",\n"
                       "       P.INSCRICAO_PRODUTOR \"Inscrição Produtor\", P.CEP \"Cep\", P.CNPJ \"CNPJ\",\n"
                       "       P.ENDERECO || ' ' || P.NUMERO \"Endereço\", P.TELEFONE \"Telefone\"\n"
                       "  FROM norva_pec.propriedade_rural P\n"
                       " WHERE P.ID_ENTIDADE = :pEntidade"),
        1, 2, 3, pgWordSearch, { { QStringLiteral("pEntidade"), numeroDe(*MainTable, "NP_ID_ENTIDADE") } });
    if (escolha.isNull())
        return;
    grava(*MainTable, "NP_ID_PROPRIEDADE_RURAL", escolha);
    // As with the producer search, the field was written from code, so the exit handler is called
    // to bring the description.
    DBEdit3Exit(&SpeedButton12);
}

// Looks the property up by its id and by the producer's entity id together. A property of another
// producer finds no row and gets a null description instead of a misleading one.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit3Exit(ui::Component*)
{
    const double id = numeroDe(*MainTable, "NP_ID_PROPRIEDADE_RURAL");
    if (id == 0)
        return;
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ P.DESCRICAO FROM norva_pec.propriedade_rural P",
            " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL", "   AND P.ID_ENTIDADE = :ID_ENTIDADE" },
        { { "ID_PROPRIEDADE_RURAL", id }, { "ID_ENTIDADE", numeroDe(*MainTable, "NP_ID_ENTIDADE") } });
    q->Open();
    grava(*MainTable, "DESC_PROPRIEDADE_RURAL", q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
}

// ---- "CT-e"

namespace {

// The authorised CT-es in which the entity, bound as :pEntidade, is issuer, sender, recipient,
// taker or dispatcher.
QString ctesDaEntidade(double entidade, ValoresPesquisa& valores)
{
    // The parameter is named twice in the text but is one entry in valores. The function returns
    // just the FROM and WHERE parts: the caller puts its SELECT list in front and may add
    // conditions that start with AND.
    valores.insert(QStringLiteral("pEntidade"), entidade);
    // The alias E is the bound entity itself, a single row, so E.NOME is that entity's name
    // whichever role it plays in the CT-e.
    return QStringLiteral(
        "  FROM norva_fis.cte C, norva_ven.entidade E\n"
        " WHERE E.ID_ENTIDADE = :pEntidade\n"
        "   AND :pEntidade IN (C.EMITENTE_ID_ENTIDADE, C.REMETENTE_ID_ENTIDADE, C.DESTINATARIO_ID_ENTIDADE,\n"
        "              C.TOMADOR_ID_ENTIDADE, C.EXPEDIDOR_ID_ENTIDADE)\n"
        "   AND C.SITUACAO = 'A'\n");
}

} // namespace

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::spbBuscaCTeClick(ui::Component* Sender)
{
    if (edtNumeroCTe.CanFocus())
        edtNumeroCTe.SetFocus();
    ValoresPesquisa valores { { QStringLiteral("pNota"), chaveNota() } };
    // The last condition hides a CT-e referenced by another entry invoice. For invoice 900, one
    // already linked to 901 is left out, while one linked to 900 itself is still offered.
    b_pesquisaClick(edtNumeroCTe,
        QStringLiteral(
            "SELECT /*PRG #1753*/ C.ID_CTE \"CTE\", C.NUMERO_CTE \"Número Documento\", C.SERIE \"Série\",\n"
            "       C.ESPECIE \"Espécie\", E.NOME \"Fornecedor/Cliente\", C.DATA_EMISSAO \"Data Emissão\",\n"
            "       C.CHAVE_ACESSO \"Chave Acesso\"\n")
            + ctesDaEntidade(entidadeNota(), valores)
            + QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
                             "                    WHERE D.ID_CTE = C.ID_CTE\n"
                             "                      AND D.SEQUENCIAL_NOTA_ENTRADA <> :pNota)"),
        1, Sender, valores);
}

// Keeps the text as it was on entry; edtNumeroCTeExit compares the field with it to find out
// whether anything changed.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeEnter(ui::Component*)
{
    seq_anterior = edtNumeroCTe.Text();
}

// Fills the record from the CT-e entered. An unchanged code stops at once, so passing through the
// edit neither queries nor overwrites anything; an emptied code clears the CT-e data, and a new
// one is looked up among the invoice entity's CT-es.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeExit(ui::Component*)
{
    seq_atual = valor(*MainTable, "ID_CTE").toString();
    if (seq_atual == seq_anterior)
        return;
    if (seq_atual.trimmed().isEmpty()) {
        limpa({ "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO" });
        return;
    }
    // Text that is not a number ends here, before a query is opened, with the record unchanged.
    const auto id = numeroDigitado(seq_atual);
    if (!id)
        return;
    db::Query q { QString::fromLatin1(kDataBase) };
    ValoresPesquisa valores;
    q.SQL().SetText(
        QStringLiteral(
            "SELECT /*PRG #1753*/ E.NOME, C.NUMERO_CTE, C.SERIE, C.ESPECIE, C.CHAVE_ACESSO, C.DATA_EMISSAO\n")
        + ctesDaEntidade(entidadeNota(), valores)
        + QStringLiteral(
            "   AND C.ID_CTE = :ID_CTE\n"
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
            "                    WHERE D.ID_CTE = C.ID_CTE\n"
            "                      AND NVL(C.SEQUENCIAL_NOTA_ENTRADA, -1) <> :SEQUENCIAL_NOTA_ENTRADA)"));
    // Binding comes after the text is set, because the parameters are found by the names in it.
    // The entity's value was put into valores by ctesDaEntidade while the text was being built.
    LigaValores(q, valores);
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(*id);
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chaveNota());
    q.Open();
    // A CT-e that does not exist, is not authorised or doesn't involve the invoice's entity gives
    // no row, and the record is left as it is without a message.
    if (q.IsEmpty())
        return;
    // The name is that of the invoice's entity, not necessarily the issuer of the CT-e.
    grava(*MainTable, "CLIENTE_FORNECEDOR", q.FieldByName(QStringLiteral("NOME"))->Value());
    grava(*MainTable, "NUMERO_DOCUMENTO", q.FieldByName(QStringLiteral("NUMERO_CTE"))->Value());
    grava(*MainTable, "SERIE", q.FieldByName(QStringLiteral("SERIE"))->Value());
    grava(*MainTable, "ESPECIE", q.FieldByName(QStringLiteral("ESPECIE"))->Value());
    grava(*MainTable, "CHAVE_ACESSO", q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value());
    grava(*MainTable, "DATA_EMISSAO", q.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
    // Written once a CT-e has been found; emptying the code clears it again with the other fields.
    grava(*MainTable, "TIPO", QStringLiteral("C"));
}
