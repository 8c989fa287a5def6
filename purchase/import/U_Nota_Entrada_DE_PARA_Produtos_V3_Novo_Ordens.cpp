// The purchase orders, cattle purchase orders and return bulletins linked to the imported document
// before it is saved. Every key taken from the form or a look-up is bound.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

// The order-key list's scratch keys of the consolidation.
constexpr int kChaveOrdens = 98;
// The two keys tag rows of NORVA.CLAUSULA_IN: 98 marks year/number order keys, 99 marks document
// numbers. Their relative size matters, because consolidaOrdensCompra sorts by the lowest key and
// so puts the order keys ahead of the document numbers.
constexpr int kChaveDocumentos = 99;

QString confirmaExclusaoTexto()
{
    return QStringLiteral("Confirma exclusão do registro selecionado?");
}

// Joins the SQL pieces with a newline, which also keeps the last word of one piece from running
// into the first word of the next. The text is decoded as UTF-8 because the column aliases carry
// accents.
QString linhas(std::initializer_list<const char*> texto)
{
    QStringList l;
    for (const char* t : texto)
        l.append(QString::fromUtf8(t));
    return l.join(QLatin1Char('\n'));
}

// True only when the table has rows and the user answers yes, so the callers can delete the
// current row without any check of their own. An empty table returns false without showing a
// question.
bool confirmaExclusao(db::MemoryDataset& tabela)
{
    if (tabela.IsEmpty())
        return false;
    return ui::MessageDlg(confirmaExclusaoTexto(), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
}

// True, with a warning, when a row of the table already holds the key.
bool jaAdicionado(
    db::MemoryDataset& tabela, const QString& campos, const QVariant& chave, const QString& texto)
{
    // The empty table is tested first, so Locate runs only when there are rows to search. A key
    // that is not found returns silently, and the warning appears only for a duplicate.
    if (tabela.IsEmpty() || !tabela.Locate(campos, chave))
        return false;
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    return true;
}

} // namespace

// Builds the columns of the three link grids from short field/title lists and ties each view to
// its data source. The field names must match those of the memory tables that the add buttons
// fill.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaGradesVinculos()
{
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    // One routine serves the three grids, so a change to the bounds, the naming or the read-only
    // setting here affects all of them.
    const auto monta = [](ui::Grid& grade, ui::GridDBTableView& v, db::DataSource& fonte,
                           std::initializer_list<Coluna> colunas) {
        grade.SetBounds(4, 44, 272, 150);
        v.SetDataSource(&fonte);
        // The guard lives until the lambda returns, so all columns of the view are created within
        // a single update.
        const ui::GridUpdate montagem(v);
        for (const Coluna& c : colunas) {
            // The column name is the view's name followed by the field name, which keeps the names
            // apart when two views show the same field.
            ui::GridDBColumn* coluna = v.CreateColumn(v.Name() + QString::fromLatin1(c.campo));
            coluna->SetFieldName(QString::fromLatin1(c.campo));
            coluna->SetCaption(QString::fromUtf8(c.titulo));
            coluna->SetEditing(false);
        }
    };
    monta(cxGridOC, view_OC, DS_OrdemCompra,
        { { "ANO_ORDEM_COMPRA", "Ano" }, { "NUMERO_ORDEM_COMPRA", "Número" },
            { "CODIGO_EMPENHO", "Conta Contábil" }, { "PRAZO_PAGAMENTO", "Prazo Pagamento" } });
    monta(cxGridOcAnimais, view_OrdCompAnimais, DS_OcAnimais,
        { { "ID_ORDEM_COMPRA_GADO", "Número" }, { "PECUARISTA", "Pecuarista" },
            { "PROPRIEDADE", "Propriedade" }, { "VALOR_TOTAL", "Valor Total" } });
    monta(cxGridBO, view_BoletimOcorrencia, DS_BO,
        { { "ID_BOLETIM_OCORRENCIA_DEV", "B.O." }, { "DATA", "Data" }, { "SEQUENCIAL_PEDIDO", "Pedido" },
            { "NF", "N.F." }, { "TIPO_DEVOLUCAO", "Tipo Devolução" } });
    // The format is set on the dataset's field, not on the grid column. The stored value stays
    // numeric.
    RxMemoryOcAnimais.FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetDisplayFormat(QStringLiteral("###,###,###,##0.00"));
    // The order grid shares the titles grid's menu, whose entries act on the titles.
    Modifica1.SetVisible(false);
    cxGrid2.SetPopupMenu(&PopupMenu2);
    cxGridOC.SetPopupMenu(&PopupMenu2);
}

// The material items are reloaded only when the choice went through. A cancelled search or a
// repeated order leaves them as they are.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(ui::Component*)
{
    if (escolheOrdemCompra())
        BuscaDadosMaterialItens();
}

// Works in two steps: the search window lists the open orders of the note's supplier, then a
// second query reads the chosen order's grid fields. Returns false when the search is cancelled or
// the order is already listed, which tells the caller not to reload the items.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::escolheOrdemCompra()
{
    db::Query& busca = F_PesquisaGlobal->Query;
    busca.Close();
    busca.SQL().Clear();
    // Lists sent and approved orders of the company, not yet closed, with at least one approved
    // item still to receive. The join to the items would repeat an order, hence the GROUP BY. The
    // pending value multiplies what is left by the unit price and the index rate, with a null or
    // zero rate counting as 1: 10 ordered, 4 received at 5.00 gives 30.00, or 60.00 at a rate of
    // 2. The supplier matches by its own CGC, as a branch of the issuer, as a branch of the same
    // head office, or as the issuer's head office.
    busca.SQL().Add(linhas({ "SELECT /*PRG 1766*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || "
                             "O.NUMERO_ORDEM_COMPRA, 1, "
                             "12) \"Ordem Compra\",",
        "       O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\",",
        "       SUBSTR(DECODE(P.ANO_PROCESSO_COMPRA, NULL, NULL, P.ANO_PROCESSO_COMPRA || '/' || "
        "P.NUMERO_PROCESSO_COMPRA), 1, 12) \"Processo Compra\",",
        "       O.PREVISAO_ENTREGA \"Previsão Entrega\", TRUNC(SYSDATE) - TRUNC(O.PREVISAO_ENTREGA) "
        "\"Atraso\",",
        "       TO_CHAR(O.VALOR_TOTAL * NVL(NULLIF(NORVA_FIN.VALOR_INDICE(O.ID_INDICE, :DATA_ENTRADA), 0), "
        "1),",
        "               '999G999G999G999D99') \"Valor\",",
        "       TO_CHAR(SUM((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.PRECO_UNITARIO)",
        "               * NVL(NULLIF(NORVA_FIN.VALOR_INDICE(O.ID_INDICE, :DATA_ENTRADA), 0), 1),",
        "               '999G999G999G999D99') \"Vr.Pendente\",",
        "       X.DESCRICAO \"Índice\", TO_CHAR(O.VALOR_TOTAL, '999G999G999G999D99') \"Valor Índice\"",
        "  FROM NORVA_FIN.INDICE X, NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.ORDEM_COMPRA O,",
        "       NORVA_MAT.PROCESSO_COMPRA P, NORVA_MAT.MATERIAL M, NORVA_MAT.GRUPO G",
        " WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
        "   AND X.ID_INDICE(+) = O.ID_INDICE", "   AND P.ANO_PROCESSO_COMPRA(+) = O.ANO_PROCESSO_COMPRA",
        "   AND P.NUMERO_PROCESSO_COMPRA(+) = O.NUMERO_PROCESSO_COMPRA",
        "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
        "   AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE", "   AND O.ENVIADA = 1 AND I.APROVADO = 1",
        "   AND O.DATA_BAIXA IS NULL AND O.APROVADO = 'S'", "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND O.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR F",
        "        WHERE F.CGC = :CNPJ OR F.CGC_MATRIZ = :CNPJ",
        "           OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM NORVA_MAT.FORNECEDOR F2 WHERE F2.CGC = "
        ":CNPJ)",
        "           OR F.CGC IN (SELECT F2.CGC_MATRIZ FROM NORVA_MAT.FORNECEDOR F2 WHERE F2.CGC = :CNPJ))",
        " GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.NUMERO_ORDEM, O.DATA_EMISSAO,",
        "          P.ANO_PROCESSO_COMPRA, P.NUMERO_PROCESSO_COMPRA, O.PREVISAO_ENTREGA, O.VALOR_TOTAL,",
        "          O.ID_INDICE, X.DESCRICAO" }));
    // The entry date on the form selects the index rate, so changing it can change the values
    // shown in the search. Each parameter is assigned once by name, although DATA_ENTRADA occurs
    // twice in the SQL and CNPJ four times.
    busca.ParamByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(edt_Data.DateTime());
    busca.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    busca.ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJEmitente);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->SetWidth(750);
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return false;
    // Reads the order again by its year/number text, such as 2024/15. The payment term is the
    // description of the condition quoted by the order's supplier. When there is none, the package
    // function supplies the text, and either one is cut to 40 characters. The outer joins keep
    // orders that have no purchase process or quotation.
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO,",
            "       SUBSTR(NVL(C.DESCRICAO, norva_mat.pkg_ordem_compra.concatena_forma_pagamento(",
            "              O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO",
            "  FROM NORVA_MAT.ORDEM_COMPRA O, NORVA_MAT.COTACAO_COMPRA CC,",
            "       NORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF, NORVA_MAT.CONDICAO_PAGAMENTO_COMPRA C",
            " WHERE O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA = :ORDEM",
            "   AND CC.ANO_PROCESSO_COMPRA(+) = O.ANO_PROCESSO_COMPRA",
            "   AND CC.NUMERO_PROCESSO_COMPRA(+) = O.NUMERO_PROCESSO_COMPRA",
            "   AND CF.ID_COTACAO_COMPRA(+) = CC.ID_COTACAO_COMPRA",
            "   AND (CF.CODIGO_FORNECEDOR IS NULL OR CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR)",
            "   AND C.ID_CONDICAO_PAGAMENTO_COMPRA(+) = CF.ID_CONDICAO_PAGAMENTO_COMPRA" },
        { { "ORDEM", escolha.toString() } });
    q->Open();
    if (!q->IsEmpty()) {
        const QString ano = q->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsString();
        const QString numero = q->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString();
        // The duplicate test looks at the list, not at the table, so the list has to be rebuilt
        // after each change to the table. The comparison is on the whole entry: 2024/1 does not
        // match 2024/15.
        if (Memo_OrdemCompra.contains(ano + QLatin1Char('/') + numero)) {
            ui::MessageDlg(QStringLiteral("Ordem de compra já adicionada!"), ui::mtWarning, ui::mbOK);
            return false;
        }
        RxMemoryOrdemCompra.Append();
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetAsString(ano);
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(numero);
        for (const char* campo : { "CODIGO_EMPENHO", "PRAZO_PAGAMENTO" })
            RxMemoryOrdemCompra.FieldByName(QString::fromLatin1(campo))
                ->SetValue(q->FieldByName(QString::fromLatin1(campo))->Value());
        RxMemoryOrdemCompra.Post();
        // Must follow Post, so that the new row is part of the rebuilt list.
        atualizaListaOrdemCompra();
    }
    return true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick(ui::Component*)
{
    if (!confirmaExclusao(RxMemoryOrdemCompra))
        return;
    RxMemoryOrdemCompra.Delete();
    // Without this the deleted order would stay in the list, and adding it again would be refused
    // as a duplicate.
    atualizaListaOrdemCompra();
}

// Rebuilds the key list from the order table, one year/number entry per row, for example 2024/15.
// The list is cleared before the empty test, so deleting the last order leaves it empty. The loop
// leaves the table positioned past its last row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaListaOrdemCompra()
{
    Memo_OrdemCompra.clear();
    if (RxMemoryOrdemCompra.IsEmpty())
        return;
    for (RxMemoryOrdemCompra.First(); !RxMemoryOrdemCompra.Eof(); RxMemoryOrdemCompra.Next())
        Memo_OrdemCompra.append(
            RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsString() + QLatin1Char('/')
            + RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
}

// Extends the key list with the document number of each order, using the scratch table to merge
// and sort both kinds. If order 2024/15 has document 8801, the list becomes 2024/15, 8801. With no
// orders in the table it does nothing, not even the reload of the items.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::consolidaOrdensCompra()
{
    if (RxMemoryOrdemCompra.IsEmpty())
        return;
    // Both scratch keys are emptied first, otherwise rows left from an earlier run would be read
    // back into the list.
    LimpaClausulaIn(kChaveDocumentos);
    LimpaClausulaIn(kChaveOrdens);
    // std::as_const keeps the range loop from detaching the shared Qt list. Blank entries are
    // skipped and the rest are trimmed before they are stored.
    for (const QString& chave : std::as_const(Memo_OrdemCompra))
        if (!chave.trimmed().isEmpty())
            InsereClausulaIn(kChaveOrdens, chave.trimmed());
    // Each order is asked by its whole key, so that its document number joins the list.
    const QStringList chaves = Memo_OrdemCompra;
    // The copy in chaves has to be taken before this clear, because the loop below still needs the
    // original keys while the list waits to be refilled from the scratch table.
    Memo_OrdemCompra.clear();
    for (const QString& chave : chaves) {
        const QString documento = buscaNumeroOrdem(chave);
        if (!documento.isEmpty())
            InsereClausulaIn(kChaveDocumentos, documento);
    }
    // The grouping drops repeated values, including one stored under both keys. Sorting by the
    // lowest key puts the order keys (98) first and the document numbers (99) after them.
    auto q = NovaQuery({ "SELECT /*PRG 1766*/ C.CARACTER FROM NORVA.CLAUSULA_IN C",
                           " WHERE C.CHAVE IN (:ORDENS, :DOCUMENTOS) AND C.CARACTER IS NOT NULL",
                           " GROUP BY C.CARACTER", " ORDER BY MIN(C.CHAVE), C.CARACTER" },
        { { "ORDENS", kChaveOrdens }, { "DOCUMENTOS", kChaveDocumentos } });
    q->Open();
    for (; !q->Eof(); q->Next())
        Memo_OrdemCompra.append(q->FieldByName(QStringLiteral("CARACTER"))->AsString());
    // Runs last, once the list holds both the order keys and the document numbers.
    BuscaDadosMaterialItens();
}

// Splits the key by position: from 2024/15, left(4) gives 2024 and mid(5) skips the slash and
// gives 15. This relies on a four-digit year. Returns an empty string when no order matches, which
// the caller takes as nothing to add.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaNumeroOrdem(const QString& chave)
{
    auto q = NovaQuery({ "SELECT /*PRG 1766*/ NUMERO_ORDEM FROM NORVA_MAT.ORDEM_COMPRA",
                           " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO" },
        { { "ANO", ConverteTextoNumero(chave.left(4), 0) },
            { "NUMERO", ConverteTextoNumero(chave.mid(5), 0) } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("NUMERO_ORDEM"))->AsString();
}

// True only when the category exists and its flag is 1. A null flag is read as 0 and an unknown
// category returns false, so neither makes the order mandatory.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::categoriaExigeOrdemCompra(double categoria)
{
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ NVL(OBRIGATORIO_ORDEM_COMPRA, 0) OBRIGATORIO",
            "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA", " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA" },
        { { "CATEGORIA", categoria } });
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("OBRIGATORIO"))->AsInteger() == 1;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaOcAnimaisClick(ui::Component*)
{
    // The same SELECT serves the search and the reading of the chosen order, so both apply the
    // same filters. It ends inside the WHERE clause with a newline, which lets either an ORDER BY
    // or a further AND be appended. Orders with a null or zero total are left out. VALOR_TOTAL
    // comes twice: as formatted text for display and as a number for the grid.
    const char* consulta
        = "SELECT /*PRG 1766*/ O.ID_ORDEM_COMPRA_GADO \"Número\",\n"
          "       TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90') \"Valor\",\n"
          "       P.CODIGO_PECUARISTA \"Código\", E.NOME \"Pecuarista\", R.DESCRICAO "
          "\"Propriedade\", O.VALOR_TOTAL\n"
          "  FROM NORVA_PEC.ORDEM_COMPRA_GADO O, NORVA_PEC.PROPRIEDADE_RURAL R,\n"
          "       NORVA_PEC.PECUARISTA P, NORVA_VEN.ENTIDADE E\n"
          " WHERE R.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
          "   AND P.CODIGO_PECUARISTA = O.CODIGO_PECUARISTA AND E.ID_ENTIDADE = P.ID_ENTIDADE\n"
          "   AND NVL(O.VALOR_TOTAL, 0) > 0\n";
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QString::fromUtf8(consulta) + QStringLiteral(" ORDER BY O.DATA_EMISSAO DESC"), 1, 4, 3, pgWordSearch,
        QString());
    if (escolha.isNull())
        return;
    auto q = NovaQuery();
    q->SQL().Add(QString::fromUtf8(consulta) + QStringLiteral("   AND O.ID_ORDEM_COMPRA_GADO = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(escolha.toDouble());
    q->Open();
    // The order of the tests matters: the duplicate warning can appear only for an order that was
    // found. An order no longer returned by the query ends the click without a message.
    if (q->IsEmpty()
        || jaAdicionado(RxMemoryOcAnimais, QStringLiteral("ID_ORDEM_COMPRA_GADO"), escolha.toDouble(),
            QStringLiteral("Ordem de compra de animais já adicionada!")))
        return;
    RxMemoryOcAnimais.Append();
    RxMemoryOcAnimais.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsFloat(escolha.toDouble());
    // The fields are read by the quoted aliases of the SELECT, so renaming a search column there
    // also requires a change here.
    RxMemoryOcAnimais.FieldByName(QStringLiteral("PECUARISTA"))
        ->SetAsString(q->FieldByName(QStringLiteral("Pecuarista"))->AsString());
    RxMemoryOcAnimais.FieldByName(QStringLiteral("PROPRIEDADE"))
        ->SetAsString(q->FieldByName(QStringLiteral("Propriedade"))->AsString());
    RxMemoryOcAnimais.FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetAsFloat(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
    RxMemoryOcAnimais.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiOcAnimaisClick(ui::Component*)
{
    if (confirmaExclusao(RxMemoryOcAnimais))
        RxMemoryOcAnimais.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiBOClick(ui::Component*)
{
    if (confirmaExclusao(RxMemoryBO))
        RxMemoryBO.Delete();
}

// Finds the customer behind the note's entity, offers that customer's open bulletins in the search
// window, then reads the chosen one with its items and adds it to the table. The customer's code
// and CNPJ stay in members after the click.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaBOClick(ui::Component*)
{
    auto cliente = NovaQuery({ "SELECT /*PRG 1766*/ CODIGO_CLIENTE, CGC FROM NORVA_FIN.CLIENTE",
                                 " WHERE ID_ENTIDADE = :ID_ENTIDADE" },
        { { "ID_ENTIDADE", IdEntidade } });
    cliente->Open();
    if (cliente->IsEmpty()) {
        // Both members are reset so that a customer found by an earlier click does not remain.
        ClienteBOCodigo = 0;
        ClienteBOCnpj.clear();
        ui::MessageDlg(QStringLiteral("Cliente não encontrado! "), ui::mtWarning, ui::mbOK);
        return;
    }
    ClienteBOCodigo = cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
    ClienteBOCnpj = cliente->FieldByName(QStringLiteral("CGC"))->AsString();
    // Offers bulletins of the company that have no entry note yet (null counts as 0) and whose
    // operation is not R. They may belong to the customer itself or to customers whose head office
    // has its CNPJ.
    const QString consulta = linhas({ "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA "
                                      "\"Data\",",
        "       B.SEQUENCIAL_PEDIDO \"Pedido\",",
        "       DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') \"Efetuar Devolução Física\",",
        "       C.CODIGO_CLIENTE \"Código\", C.NOME \"Cliente\"",
        "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_FIN.CLIENTE C",
        " WHERE C.CODIGO_CLIENTE = B.CODIGO_CLIENTE AND NVL(B.NOTA_ENTRADA, 0) = 0",
        "   AND B.OPERACAO <> 'R' AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND (B.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CNPJ)" });
    const QVariant escolha = F_PesquisaGlobal5->Open(consulta, 1, 1, 3, pgWordSearch, QString(),
        { { QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa },
            { QStringLiteral("CODIGO_CLIENTE"), ClienteBOCodigo },
            { QStringLiteral("CNPJ"), ClienteBOCnpj } });
    if (escolha.isNull())
        return;
    // The inner join to the items makes a bulletin without items return no row, which leads to the
    // warning below. The outer join to the outgoing note keeps bulletins whose order has none,
    // leaving NOTA_SAIDA null. Several items give several rows, but only the first is read, as the
    // fields used belong to the bulletin and the note.
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,",
            "       NVL(B.GERA_RECEPCAO_FISICA, 0) GERA_RECEPCAO_FISICA, S.NOTA_SAIDA, B.OPERACAO",
            "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I,",
            "       NORVA_MAT.NOTA_SAIDA S", " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID",
            "   AND I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
            "   AND S.SEQUENCIAL_PEDIDO(+) = B.SEQUENCIAL_PEDIDO AND B.OPERACAO <> 'R'" },
        { { "ID", escolha.toDouble() } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar "
                           "este B.O. "),
            ui::mtWarning, ui::mbOK);
        return;
    }
    if (jaAdicionado(RxMemoryBO, QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), escolha.toDouble(),
            QStringLiteral("Boletim de ocorrência já adicionado!")))
        return;
    RxMemoryBO.Append();
    for (const char* campo : { "ID_BOLETIM_OCORRENCIA_DEV", "DATA", "SEQUENCIAL_PEDIDO" })
        RxMemoryBO.FieldByName(QString::fromLatin1(campo))
            ->SetValue(q->FieldByName(QString::fromLatin1(campo))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("DESC_RECEPCAO_FISICA"))
        ->SetAsString(q->FieldByName(QStringLiteral("GERA_RECEPCAO_FISICA"))->AsInteger() == 1
                ? QStringLiteral("Sim")
                : QStringLiteral("Não"));
    RxMemoryBO.FieldByName(QStringLiteral("NF"))
        ->SetValue(q->FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))
        ->SetAsString(q->FieldByName(QStringLiteral("OPERACAO"))->AsString() == QLatin1String("I")
                ? QStringLiteral("Integral")
                : QStringLiteral("Parcial"));
    RxMemoryBO.Post();
}

// Checks the links that the category demands and stops at the first one missing, so the user sees
// one message at a time. True means that no rule refused the note.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::VinculosObrigatoriosInformados()
{
    // Shows the message and returns false, so each check can refuse in a single return statement.
    const auto recusa = [](const char* texto) {
        ui::MessageDlg(QString::fromUtf8(texto), ui::mtInformation, ui::mbOK);
        return false;
    };
    // The tests go from cheap to costly: the category is looked up in the database only when the
    // order group is visible and no order was added.
    if (gbOrdemCompra.Visible() && RxMemoryOrdemCompra.IsEmpty()
        && categoriaExigeOrdemCompra(SeqCategoriaEntrada.toDouble()))
        return recusa("Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria "
                      "Informada é Obrigatório.");
    bool inteiro = false;
    // The conversion runs before inteiro is read, because || evaluates its left side first. Blank
    // text, 0 and text such as 12a are all refused.
    if (contrato_despesa == 1 && (edtContrato.Text().trimmed().toLongLong(&inteiro) == 0 || !inteiro))
        return recusa("Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria "
                      "Informada é Obrigatório.");
    // Compares dates without the time, so a note entered on the due date itself passes: entry on
    // the 10th with due date on the 10th is accepted, entry on the 11th is refused.
    if (contrato_despesa == 1 && edt_Data.Date() > edtDataVencimento.Date())
        return recusa("Operação não realizada! A data de entrada da nota não pode ser maior que a data de "
                      "vencimento da parcela do título do contrato");
    if (ordem_compra_animais == 1 && RxMemoryOcAnimais.IsEmpty())
        return recusa("Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na "
                      "Categoria Informada é Obrigatório.");
    if (solicita_boletim_ocorrencia == 1 && RxMemoryBO.IsEmpty())
        return recusa("Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na "
                      "Categoria Informada é Obrigatório.");
    return true;
}

// Tells whether any bulletin linked to the entry note comes from an order whose collection type
// has TIPO CT. It searches by the note number stored in the bulletin, so it finds nothing until
// that link has been written.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::boletimPedidoCartao(double notaEntrada)
{
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ COUNT(*) QTDE",
            "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.PEDIDO P, NORVA_FIN.ESPECIE_COBRANCA E",
            " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO",
            "   AND E.CODIGO_ESPECIE_COBRANCA = P.CODIGO_ESPECIE_COBRANCA AND E.TIPO = 'CT'" },
        { { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada } });
    q->Open();
    // COUNT without GROUP BY always returns one row, so no empty test is needed before reading it.
    return q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}
