// The queries and reports of the documents buttons: the invoices whose duplicates or bank slips are
// printed, the duplicate listings a customer routine reads, the slip accounts' certification, the
// return voucher, the pending delivery stubs and the pallet voucher.

#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"

namespace {

// One column of a relatorioLista report. The same esquerda and largura place both the caption and
// the value, so the two stay in line. In the voucher list, { "NOTA_ENTRADA", "NF Entrada", 27, 30
// } covers 27 to 57 and leaves 2 free before the next column at 59.
struct Coluna {
    // Must equal a column alias of the query behind the report. It also becomes part of the
    // element names and is converted as Latin-1, so it has to stay plain ASCII.
    const char* campo;
    // Converted as UTF-8, unlike campo, so accented captions such as "Série" come out right.
    const char* legenda;
    double esquerda;
    double largura;
};

// A title over column captions, one detail line per row.
std::unique_ptr<report::Report> relatorioLista(const QString& nome, const QString& pipeline,
    const QString& titulo, std::initializer_list<Coluna> colunas, report::Orientation orientacao)
{
    auto relatorio = std::make_unique<report::Report>(nome);
    report::Report& r = *relatorio;
    r.pipelineName = pipeline;
    // A query without rows is meant to yield no page, so an invoice without a voucher does not
    // print an empty heading.
    r.printIfEmpty = false;
    r.page.orientation = orientacao;
    // The band names are nome plus a fixed suffix, and montaDocumentos looks two of them up again
    // as "ppRelatorioTitulo" and "ppRelatorioDetalhe". Changing a suffix here would make those
    // lookups fail, and the listing would lose its logo and barcode without an error.
    auto& cabecalho = r.addBand(report::BandKind::Title, nome + QStringLiteral("Titulo"), 12);
    auto& t = cabecalho.add(report::ElementKind::Label, nome + QStringLiteral("LblTitulo"), 0, 2, 190, 8);
    t.caption = titulo;
    t.alignment = report::Alignment::Center;
    t.font.size = 14;
    t.font.bold = true;
    auto& legendas = r.addBand(report::BandKind::ColumnHeader, nome + QStringLiteral("Colunas"), 6);
    auto& detalhe = r.addBand(report::BandKind::Detail, nome + QStringLiteral("Detalhe"), 6);
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        // Names are derived from the field, so listing one field twice in a report would give two
        // elements the same name.
        auto& l = legendas.add(
            report::ElementKind::Label, QStringLiteral("ppLbl") + campo, c.esquerda, 0, c.largura, 5);
        l.caption = QString::fromUtf8(c.legenda);
        l.font.bold = true;
        l.font.size = 8;
        auto& e = detalhe.add(
            report::ElementKind::DataText, QStringLiteral("ppDB") + campo, c.esquerda, 0, c.largura, 5);
        e.field = campo;
        e.font.size = 8;
        // Money columns are recognised by the field's name, not by its type: VALOR_TOTAL and
        // VALOR_NOTA_ENTRADA match, while a money alias with another beginning would print as a
        // plain left-aligned value.
        if (campo.startsWith(QLatin1String("VALOR"))) {
            e.displayFormat = QStringLiteral("#,0.00");
            // Caption and value are both moved to the right edge, otherwise the heading would
            // stand at the opposite side of the figures.
            e.alignment = l.alignment = report::Alignment::Right;
        }
    }
    return relatorio;
}

// One voucher per row: the copy's label, the customer, the carrier, the quantity and the two
// declarations to be signed.
std::unique_ptr<report::Report> relatorioValePallet()
{
    auto relatorio = std::make_unique<report::Report>(QStringLiteral("ValePallet"));
    report::Report& r = *relatorio;
    r.pipelineName = QStringLiteral("ppValePallet");
    r.printIfEmpty = false;
    // The whole voucher is a single detail band, so each row of Q_ValePallet gives one complete
    // voucher. The height must hold the lowest element, which is the logo montaDocumentos adds
    // later: it starts at 116 and is 12 high, ending at 128 of 130.
    auto& d = r.addBand(report::BandKind::Detail, QStringLiteral("ValePalletDetalhe"), 130);
    // Places a value bound to a field and returns a reference to the new element, so that a call
    // can go on to set bold or wordWrap on it. The field names must match the aliases selected by
    // Q_ValePallet.
    const auto texto
        = [&d](const char* nome, const char* campo, double esq, double topo, double larg, double alt = 5,
              report::ElementKind tipo = report::ElementKind::DataText) -> report::Element& {
        auto& e = d.add(tipo, QString::fromLatin1(nome), esq, topo, larg, alt);
        e.field = QString::fromLatin1(campo);
        e.font.size = 9;
        return e;
    };
    // Fixed captions need no further setup, so this helper returns nothing and keeps the height of
    // 5 that texto uses by default.
    const auto rotulo = [&d](const char* nome, const char* legenda, double esq, double topo, double larg) {
        auto& e = d.add(report::ElementKind::Label, QString::fromLatin1(nome), esq, topo, larg, 5);
        e.caption = QString::fromUtf8(legenda);
        e.font.size = 9;
        e.font.bold = true;
    };
    auto& titulo = d.add(report::ElementKind::Label, QStringLiteral("LblValePallet"), 0, 0, 120, 8);
    titulo.caption = QStringLiteral("VALE PALETE");
    titulo.font.size = 14;
    titulo.font.bold = true;
    // The text telling the copies apart comes from the query, which returns four rows for one
    // pallet record: two copies for the customer and two for the carrier.
    texto("DBVia", "VIA", 130, 0, 60).font.bold = true;
    rotulo("LblEmpresa", "Fornecedor:", 0, 10, 25);
    texto("DBEmpresa", "NOME_EMPRESA", 26, 10, 110);
    texto("DBCidadeEmpresa", "CIDADE_EMPRESA", 140, 10, 50);
    rotulo("LblCliente", "Cliente:", 0, 17, 25);
    texto("DBCnpjCliente", "CNPJ_CLIENTE", 26, 17, 40);
    texto("DBCliente", "NOME_CLIENTE", 68, 17, 122);
    texto("DBCidadeCliente", "CIDADE_CLIENTE", 26, 23, 80);
    texto("DBFoneCliente", "FONE_CLIENTE", 110, 23, 80);
    rotulo("LblTransportadora", "Transportadora:", 0, 30, 30);
    texto("DBTransportadora", "NOME_TRANSPORTADORA", 31, 30, 159);
    rotulo("LblRomaneio", "Romaneio:", 0, 37, 25);
    texto("DBRomaneio", "SEQUENCIAL_ROMANEIO", 26, 37, 30);
    rotulo("LblNota", "NF-e:", 60, 37, 15);
    texto("DBNota", "NUMERO_DOCUMENTO", 76, 37, 30);
    rotulo("LblEmbarque", "Embarque:", 110, 37, 22);
    texto("DBEmbarque", "DATA_EMBARQUE", 133, 37, 30);
    rotulo("LblQuantidade", "Quantidade de paletes:", 0, 44, 45);
    texto("DBQuantidade", "QUANTIDADE_PALLET", 46, 44, 30).font.bold = true;
    // The declarations are long sentences and need the memo kind with word wrap. This one spans 52
    // to 82 and the next starts at 84, so a larger height here means moving everything below it.
    texto("DBTextoCliente", "TEXTO_CLIENTE", 0, 52, 190, 30, report::ElementKind::FieldMemo).wordWrap = true;
    texto("DBTextoFornecedor", "TEXTO_FORNECEDOR", 0, 84, 190, 30, report::ElementKind::FieldMemo).wordWrap
        = true;
    auto& codigo = d.add(report::ElementKind::Barcode, QStringLiteral("DBCodigoBarra"), 0, 116, 60, 10);
    codigo.field = QStringLiteral("CODBARRA");
    texto("DBUsuario", "USUARIO", 130, 120, 60);
    return relatorio;
}

// The company logo into the report's image the first time the report prints in this form; a
// company without a logo prints without one.
void carregaLogotipo(report::Report& relatorio, report::Element& imagem)
{
    // The handler keeps a reference to the image, so the element has to live as long as the report
    // holding the handler. Loading waits until the report prints, and assigning beforePrint
    // replaces any handler the report had before.
    relatorio.beforePrint = [&imagem](report::Report&) { CarregaLogotipoRelatorio(imagem); };
}

} // namespace

void TF_eDoc::montaDocumentos()
{
    // The rows come from the ids stored in NORVA.CLAUSULA_IN under key 7, so that key has to be
    // filled before the query is opened. The ids are ID_NOTA_FISCAL values, not the invoice
    // sequence numbers that keys 8 and 9 hold.
    Q_Documentos_Financeiros.SetName(QStringLiteral("Q_Documentos_Financeiros"));
    // The joins to orders and loads repeat an invoice once per order and load, and GROUP BY with
    // MAX folds them back into one row per company, invoice and origin. MARCHANT counts only
    // within the highest load number. The left joins keep an invoice without an order: its load is
    // null, MARCHANT is 0 and the invoice's own charge kind decides DUPLICATA. With several orders
    // the alphabetically last kind wins, so 'CA' and 'CO' together give 'CO' and therefore 'N'.
    Q_Documentos_Financeiros.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4611*/ NS.CODIGO_EMPRESA, MAX(R.DISTRIBUIR) DISTRIBUIR,"),
        QStringLiteral("       MAX(R.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,"),
        QStringLiteral("       (SELECT COUNT(*) FROM NORVA_VEN.PEDIDO_ROMANEIO PR2, NORVA_VEN.PEDIDO P2,"),
        QStringLiteral("               NORVA_VEN.TIPO_COMISSAO TC"),
        QStringLiteral("         WHERE PR2.SEQUENCIAL_ROMANEIO = MAX(R.SEQUENCIAL_ROMANEIO)"),
        QStringLiteral("           AND P2.SEQUENCIAL_PEDIDO = PR2.SEQUENCIAL_PEDIDO"),
        QStringLiteral("           AND P2.ID_REPRESENTANTE = P2.ID_ENTIDADE"),
        QStringLiteral("           AND TC.ID_TIPO_COMISSAO = P2.ID_TIPO_COMISSAO"),
        QStringLiteral("           AND TC.COMPOSICAO = 'R') MARCHANT,"),
        // The order's charge kind decides, else the invoice's.
        QStringLiteral(
            "       CASE WHEN MAX(NVL(ECP.TIPO, ECN.TIPO)) = 'CA' THEN 'S' ELSE 'N' END DUPLICATA,"),
        QStringLiteral("       NS.SEQUENCIAL_NOTA_SAIDA, NF.ORIGEM"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.PEDIDO_NOTA_SAIDA PNS ON PNS.SEQUENCIAL_NOTA_SAIDA = "
                       "NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.PEDIDO_ROMANEIO PR ON PR.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = PR.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.ESPECIE_COBRANCA ECP"),
        QStringLiteral("    ON ECP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.ESPECIE_COBRANCA ECN"),
        QStringLiteral("    ON ECN.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 7)"),
        QStringLiteral(" GROUP BY NS.CODIGO_EMPRESA, NS.SEQUENCIAL_NOTA_SAIDA, NF.ORIGEM"),
        QStringLiteral(" ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"),
    });

    // Answers for one load whether it holds orders of representatives with commission type 3. This
    // is a different test from the MARCHANT column above, which compares the order's
    // representative with its customer and reads the order's own commission type.
    Q_VerificaMarchant.SetName(QStringLiteral("Q_VerificaMarchant"));
    // COUNT without GROUP BY returns one row even when nothing matches, so the result to test is
    // QUANTIDADE = 0, not an empty query.
    Q_VerificaMarchant.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4612*/ COUNT(*) QUANTIDADE"),
        QStringLiteral("  FROM NORVA_VEN.PEDIDO_ROMANEIO PR, NORVA_VEN.PEDIDO P, NORVA_VEN.REPRESENTANTE RP"),
        QStringLiteral(" WHERE PR.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND RP.ID_ENTIDADE = P.ID_REPRESENTANTE"),
        QStringLiteral("   AND RP.TIPO_COMISSAO = 3"),
    });
    // The type is set after the text is assigned, because the parameter takes its name from the
    // placeholder in that text.
    Q_VerificaMarchant.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetDataType(db::ParamType::Float);

    // The duplicate listings a customer duplicate routine reads from sql_impressao_duplicata: the
    // titles of charge kind "CA" by the invoice's customer or by the title's, the marchant loads,
    // and the payment condition's instalments of an invoice without titles.
    const QString titulos = QStringLiteral(
        "  FROM NORVA_FIN.TITULO_RECEBER TR, NORVA_FIN.ESPECIE_COBRANCA EC, NORVA_MAT.NOTA_SAIDA NS,"
        " NORVA_VEN.ENTIDADE C"
        " WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
        "   AND EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CA'"
        "   AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 8)");
    // The three title listings share this column list and the conditions in titulos, which names
    // ENTIDADE C without joining it. Each listing must therefore append its own condition on
    // C.ID_ENTIDADE; without one, every title would be paired with every entity. Key 8 of
    // CLAUSULA_IN holds invoice sequence numbers here.
    const QString colunas = QStringLiteral(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.DATA_VENCIMENTO, TR.VALOR_TITULO,"
        " NS.NOTA_SAIDA, NS.DATA_EMISSAO, C.RAZAO_SOCIAL, C.CGC, C.ENDERECO, C.CEP");
    // Prints the name and address of the invoice's customer, even where the title is in another
    // entity's name.
    Q_Impressao_Duplicata = colunas + titulos + QStringLiteral("   AND C.ID_ENTIDADE = NS.ID_ENTIDADE");
    // The same titles, but with the name and address of the entity the title itself is booked to.
    Q_Impressao_Duplicata_MetodoC
        = colunas + titulos + QStringLiteral("   AND C.ID_ENTIDADE = TR.ID_ENTIDADE");
    // An order counts as marchant when its representative is the customer itself. EXISTS only
    // tests for such an order, so an invoice with several of them still yields one row per title,
    // where a join would repeat the title.
    Q_Duplicata_Marchant = colunas + titulos
        + QStringLiteral("   AND C.ID_ENTIDADE = TR.ID_ENTIDADE"
                         "   AND EXISTS (SELECT 1 FROM NORVA_VEN.PEDIDO_NOTA_SAIDA PNS, NORVA_VEN.PEDIDO P"
                         "                WHERE PNS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                         "                  AND P.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"
                         "                  AND P.ID_REPRESENTANTE = P.ID_ENTIDADE)");
    // Works the instalments out of the payment condition of the invoice's order. An invoice of
    // 1,000.00 issued on 1 March, with an item of 30 days and 50 percent, gives a due date of 31
    // March and a value of 500.00. NOT EXISTS leaves out an invoice that has a title of any charge
    // kind, so a calculated instalment never stands beside a real title.
    Q_DuplicataSemTitulo = QStringLiteral(
        "SELECT NS.NOTA_SAIDA, NS.DATA_EMISSAO, IC.NUMERO_PARCELA, NS.DATA_EMISSAO + IC.DIAS DATA_VENCIMENTO,"
        " NS.VALOR_TOTAL * IC.PERCENTUAL / 100 VALOR_TITULO, C.RAZAO_SOCIAL, C.CGC, C.ENDERECO, C.CEP"
        "  FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.PEDIDO_NOTA_SAIDA PNS, NORVA_VEN.PEDIDO P,"
        " NORVA_VEN.ITEM_CONDICAO_PAGAMENTO IC, NORVA_VEN.ENTIDADE C"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 8)"
        "   AND PNS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PEDIDO = "
        "PNS.SEQUENCIAL_PEDIDO"
        "   AND IC.ID_CONDICAO_PAGAMENTO = P.ID_CONDICAO_PAGAMENTO AND C.ID_ENTIDADE = NS.ID_ENTIDADE"
        "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TITULO_RECEBER TR"
        "                    WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)");

    // One row per charge kind, account and card authorisation of the titles of the NF-e in key 7.
    Q_ContasBoleto.SetName(QStringLiteral("Q_ContasBoleto"));
    // The account falls back in three steps: the correspondent account, the title's own, then the
    // default of the title's bank. With no correspondent, own account 12 and default 5, the result
    // is 12. DISTINCT runs after this choice, so titles ending at the same kind, account and
    // authorisation share a row. The left joins keep a title without an account; its CONTA is then
    // just '-', since Oracle joins nulls as empty text. Titles are reached through
    // RELACIONAMENTO_TITULO_RECEBER, not through their own invoice column.
    Q_ContasBoleto.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4613*/ T.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral(
            "       T.SUPPLIER_CODIGO_AUTORIZACAO, CC.NUMERO_CONTA || '-' || CC.DIGITO_CONTA CONTA"),
        QStringLiteral("  FROM (SELECT DISTINCT TR.ID_ESPECIE_COBRANCA, TR.SUPPLIER_CODIGO_AUTORIZACAO,"),
        QStringLiteral("               NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral("                   B.SEQ_CONTA_CORRENTE_DEFAULT)) SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral("          JOIN NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"),
        QStringLiteral("            ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"),
        QStringLiteral(
            "          JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = RT.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("          LEFT JOIN NORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO"),
        QStringLiteral("         WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C"),
        QStringLiteral("                                      WHERE C.CHAVE = 7)) T"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.CONTA_CORRENTE CC"),
        QStringLiteral("    ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"),
    });

    Q_TitulosAbertos.SetName(QStringLiteral("Q_TitulosAbertos"));
    // Key 9 is compared with SEQUENCIAL_NOTA_SAIDA, so it must be filled with invoice sequence
    // numbers and not with NF-e ids. An ABERTOS of 0 means either that the titles are all settled
    // or that there are none.
    Q_TitulosAbertos.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4614*/ COUNT(*) ABERTOS FROM NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral(" WHERE TR.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE "
                       "C.CHAVE = 9)"),
        QStringLiteral("   AND TR.DATA_BAIXA IS NULL"),
    });

    // The account of the first open slip title of the selection: "PG" when it is bound to the
    // bank-slip web API, else its remittance type.
    Q_TipoRemessa.SetName(QStringLiteral("Q_TipoRemessa"));
    // Only the first row matters, which is why the order by title number has to stay: with titles
    // of different accounts, the lowest number decides. Unlike Q_ContasBoleto, the correspondent
    // account plays no part in the choice. The result is empty when key 1 selects no open title of
    // kind 'CO', and TIPO_REMESSA is null when the title has no account, because the account is
    // left joined.
    Q_TipoRemessa.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #4615*/ NVL2(CC.ID_CONTA_PLUGBOLETO, 'PG', CC.TIPO_REMESSA) TIPO_REMESSA"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral("  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = TR.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(
            "  JOIN NORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("       = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQ_CONTA_CORRENTE_DEFAULT)"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)"),
        QStringLiteral("   AND TR.DATA_BAIXA IS NULL AND EC.TIPO = 'CO'"),
        QStringLiteral(" ORDER BY TR.SEQUENCIAL_TITULO_RECEBER"),
    });

    QVoucher.SetName(QStringLiteral("QVoucher"));
    // SEQUENCIAL_NOTA points to incoming notes here and to outgoing ones in the other queries, so
    // TIPO_DOCUMENTO = 0 is needed to keep an outgoing note whose number happens to match from
    // being read as a return. A null VOUCHER_UTILIZADO counts as not used; once it is set to
    // another value than 0, the query has no rows and nothing prints. The left join keeps a return
    // that has no outgoing invoice, with those two columns blank.
    QVoucher.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4616*/ BO.ID_BOLETIM_OCORRENCIA_DEV BOLETIM, NE.NOTA_ENTRADA,"),
        QStringLiteral("       NE.SERIE SERIE_ENTRADA, NS.NOTA_SAIDA, NS.SERIE SERIE_SAIDA,"),
        QStringLiteral("       NE.VALOR_TOTAL VALOR_NOTA_ENTRADA"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("  JOIN NORVA_VEN.BOLETIM_OCORRENCIA_DEV BO"),
        QStringLiteral("    ON BO.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(
            "  LEFT JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = BO.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :ID_NOTAFISCAL"),
        QStringLiteral("   AND NF.TIPO_DOCUMENTO = 0"),
        QStringLiteral("   AND BO.OPCAO_DEVOLUCAO = 'C'"),
        QStringLiteral("   AND NVL(NE.VOUCHER_UTILIZADO, 0) = 0"),
        QStringLiteral(" ORDER BY BO.ID_BOLETIM_OCORRENCIA_DEV"),
    });
    QVoucher.ParamByName(QStringLiteral("ID_NOTAFISCAL"))->SetDataType(db::ParamType::Float);
    // The fields are the aliases of QVoucher. VALOR_NOTA_ENTRADA gets the money format through its
    // name, and the last column ends at 140 + 50 = 190, the width of the title.
    ppVoucher = relatorioLista(QStringLiteral("ppVoucher"), QStringLiteral("ppQVoucher"),
        QStringLiteral("Voucher de Devolução"),
        { { "BOLETIM", "Boletim", 0, 25 }, { "NOTA_ENTRADA", "NF Entrada", 27, 30 },
            { "SERIE_ENTRADA", "Série", 59, 12 }, { "NOTA_SAIDA", "NF Saída", 73, 30 },
            { "SERIE_SAIDA", "Série", 105, 12 }, { "VALOR_NOTA_ENTRADA", "Valor NF Entrada", 140, 50 } },
        report::Orientation::Portrait);

    // Invoices with an order (and its representative) united with those of origin other than "A".
    const QString canhoto = QStringLiteral(
        "   AND NS.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS EP)"
        "   AND NC.SEQUENCIAL_NOTA_SAIDA(+) = NS.SEQUENCIAL_NOTA_SAIDA AND NC.SEQUENCIAL_NOTA_SAIDA IS NULL"
        "   AND NS.DATA_SAIDA <= TRUNC(SYSDATE) - NVL(PV.CANHOTO_PENDENTE_DIAS, 0)"
        "   AND PV.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND NVL(PV.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1"
        "   AND NS.ID_ENTIDADE IN (SELECT P2.ID_ENTIDADE FROM NORVA_VEN.PEDIDO_ROMANEIO PR2, "
        "NORVA_VEN.PEDIDO P2"
        "                           WHERE P2.SEQUENCIAL_PEDIDO = PR2.SEQUENCIAL_PEDIDO"
        "                             AND PR2.SEQUENCIAL_ROMANEIO IN (SELECT CI.NUMERO FROM "
        "NORVA.CLAUSULA_IN CI"
        "                                                              WHERE CI.CHAVE = 14))");
    // Both halves of the UNION start with these columns, which keeps their number and order equal.
    // The text ends in a comma because each half adds its own last columns. ORDER BY refers to
    // positions in this list, so a column inserted among the first five changes the sorting.
    const QString colunasCanhoto = QStringLiteral(
        " C.CGC CNPJ_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, NS.NOTA_SAIDA, NS.SERIE, NS.DATA_EMISSAO,"
        " NS.VALOR_TOTAL, NS.PLACA_VEICULO, NS.SEQUENCIAL_ROMANEIO, NF.SITUACAO, NF.CHAVE_ACESSO,"
        " E.RAZAO_SOCIAL NOME_EMPRESA,");
    // Ends without a comma or condition, so the first half can add its order and representative
    // tables before the WHERE that junta brings.
    const QString origem = QStringLiteral(
        "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.ENTIDADE C, NORVA_FIS.EMPRESA E,"
        " NORVA_VEN.PARAMETROS PV, NORVA_MAT.NOTA_SAIDA_CANHOTO NC");
    // Supplies the WHERE of each half; the texts added after it begin with AND and must stay
    // behind it. Only outgoing notes that are not cancelled pass.
    const QString junta
        = QStringLiteral(" WHERE NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA AND NF.TIPO_DOCUMENTO = 1 AND "
                         "NF.SITUACAO <> 'C'"
                         "   AND C.ID_ENTIDADE = NS.ID_ENTIDADE AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA");
    // The conditions in canhoto keep an invoice when the outer join to NOTA_SAIDA_CANHOTO finds no
    // stub. They also ask for a company that has this printing switched on and a customer with an
    // order in a load of key 14; the invoice itself may belong to another load. With
    // CANHOTO_PENDENTE_DIAS at 5, a run on the 20th takes departures up to the 15th, and a null
    // setting means no waiting days.
    Q_Relatorio.SetName(QStringLiteral("Q_Relatorio"));
    // UNION, unlike UNION ALL, also removes repeated rows, so an invoice with two orders of the
    // same representative is listed once. The second half has no representative and fills the two
    // columns with typed nulls, because both halves need matching column types. The positions 2, 5
    // and 3 sort by customer name, issue date and invoice number.
    Q_Relatorio.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4617*/") + colunasCanhoto
            + QStringLiteral(" RP.CODIGO_REPRESENTANTE, RP.NOME_FANTASIA NOME_REPRESENTANTE, USER USUARIO"),
        origem
            + QStringLiteral(
                ", NORVA_VEN.PEDIDO_NOTA_SAIDA PNS, NORVA_VEN.PEDIDO P, NORVA_VEN.REPRESENTANTE RP"),
        junta
            + QStringLiteral("   AND PNS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                             "   AND P.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"
                             "   AND RP.ID_ENTIDADE(+) = P.ID_REPRESENTANTE"),
        canhoto,
        QStringLiteral("UNION"),
        QStringLiteral("SELECT") + colunasCanhoto
            + QStringLiteral(" CAST(NULL AS NUMBER) CODIGO_REPRESENTANTE, CAST(NULL AS VARCHAR2(60)) "
                             "NOME_REPRESENTANTE, USER USUARIO"),
        origem,
        junta + QStringLiteral("   AND NS.ORIGEM <> 'A'"),
        canhoto,
        QStringLiteral(" ORDER BY 2, 5, 3"),
    });
    // Landscape is needed because the columns run up to 214 + 8 = 222, past the 190 that the
    // portrait voucher list uses.
    ppRelatorio = relatorioLista(QStringLiteral("ppRelatorio"), QStringLiteral("ppQRelatorio"),
        QStringLiteral("Canhotos Pendentes"),
        { { "NOME_CLIENTE", "Cliente", 0, 55 }, { "NOTA_SAIDA", "Nota", 56, 18 },
            { "SERIE", "Série", 75, 10 }, { "DATA_EMISSAO", "Emissão", 86, 22 },
            { "VALOR_TOTAL", "Valor", 109, 24 }, { "PLACA_VEICULO", "Placa", 135, 18 },
            { "SEQUENCIAL_ROMANEIO", "Romaneio", 154, 18 },
            { "NOME_REPRESENTANTE", "Representante", 173, 40 }, { "SITUACAO", "Sit.", 214, 8 } },
        report::Orientation::Landscape);
    // The band is found by the name relatorioLista gave it, and the listing goes without a logo if
    // the name no longer matches. The image is 12 high, exactly the height of the title band.
    if (report::Band* t = ppRelatorio->band(QStringLiteral("ppRelatorioTitulo")))
        carregaLogotipo(
            *ppRelatorio, t->add(report::ElementKind::Image, QStringLiteral("ppImage3"), 0, 0, 30, 12));
    if (report::Band* d = ppRelatorio->band(QStringLiteral("ppRelatorioDetalhe"))) {
        // The list's default height of 6 holds only the text line. The access key's barcode goes
        // below it, from 6 to 15, so the band has to grow before there is room for it.
        d->height = 16;
        auto& codigo = d->add(report::ElementKind::Barcode, QStringLiteral("ppBarChave"), 0, 6, 120, 9);
        codigo.field = QStringLiteral("CHAVE_ACESSO");
    }

    Q_ValePallet.SetName(QStringLiteral("Q_ValePallet"));
    // The inline view V has no join condition, so each pallet record of the note is multiplied by
    // its four rows: one record gives four vouchers, kept in sequence by ORDEM. The joins to the
    // order and to CONTROLE_PALLET are inner, so a note without pallet control prints nothing,
    // while a missing city or carrier only leaves its text blank or ' - '. The declaration quotes
    // the first word of the company name: 'ABC LTDA' gives 'ABC '. The space appended inside INSTR
    // lets a one-word name be found too; without it the position would be 0 and the name would
    // vanish.
    Q_ValePallet.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4618*/ V.VIA, C.CGC CNPJ_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE,"),
        QStringLiteral("       CID.NOME_CIDADE || ' - ' || CID.UF CIDADE_CLIENTE, C.TELEFONE FONE_CLIENTE,"),
        QStringLiteral(
            "       NS.SEQUENCIAL_ROMANEIO, '123' CODBARRA, E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA,"),
        QStringLiteral("       E.CIDADE CIDADE_EMPRESA, T.RAZAO_SOCIAL NOME_TRANSPORTADORA,"),
        QStringLiteral("       TO_CHAR(NS.DATA_SAIDA, 'DD/MM/YYYY') DATA_EMBARQUE, NF.NUMERO_DOCUMENTO,"),
        QStringLiteral("       CP.QUANTIDADE_PALLET, USER USUARIO,"),
        QStringLiteral("       'Declaro que recebi do fornecedor '"),
        QStringLiteral("       || SUBSTR(E.RAZAO_SOCIAL, 1, INSTR(E.RAZAO_SOCIAL || ' ', ' '))"),
        QStringLiteral(
            "       || ' a quantidade de paletes aqui informada e que me comprometo a devolvê-los mediante"
            " a apresentação deste Vale Pelete assinado e carimbado por nós.** E que somente"
            " assinarei este documento no caso de receber e ficar em posse dos paletes aqui"
            " descarregados na data da descarga. Caso tenhamos Vale Palete próprio, este não perde a"
            " validade desde que assinado e carimbado por nós.' TEXTO_CLIENTE,"),
        QStringLiteral(
            "       'É dever do transportador entregar este VALE PELETE devidamente assinado e carimbado"
            " pelo responsável do Recebimento do Cliente ficando este ciente que, caso os mesmo não"
            " devolva, devolva faltando assinatura, carimbo do cliente ou o vale próprio do cliente"
            " anexado a este, que a quantidade de paletes descritas aqui será cobrada a indenização no"
            " valor de Paletes Novos. O prazo máximo para Devolução do VALE PALETE é de 35 dias após o"
            " embarque.' TEXTO_FORNECEDOR"),
        QStringLiteral("  FROM (SELECT 1 ORDEM, '1º Via: Cliente' VIA FROM DUAL"),
        QStringLiteral("        UNION ALL SELECT 2, '2º Via: Cliente' FROM DUAL"),
        QStringLiteral("        UNION ALL SELECT 3, '1º Via: Transportadora' FROM DUAL"),
        QStringLiteral("        UNION ALL SELECT 4, '2º Via: Transportadora' FROM DUAL) V,"),
        QStringLiteral(
            "       NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.PEDIDO_NOTA_SAIDA PNS,"),
        QStringLiteral("       NORVA_VEN.CONTROLE_PALLET CP, NORVA_VEN.ENTIDADE C, NORVA_VEN.CIDADE CID,"),
        QStringLiteral("       NORVA_FIS.EMPRESA E, NORVA_VEN.TRANSPORTADORA T"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL AND NF.SITUACAO <> 'C'"),
        QStringLiteral("   AND NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("   AND PNS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND CP.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND C.ID_ENTIDADE = NS.ID_ENTIDADE AND CID.ID_CIDADE(+) = C.ID_CIDADE"),
        QStringLiteral(
            "   AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND T.ID_ENTIDADE(+) = NS.ID_TRANSPORTADORA"),
        QStringLiteral(" ORDER BY NF.NUMERO_DOCUMENTO, V.ORDEM"),
    });
    Q_ValePallet.ParamByName(QStringLiteral("P_ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);
    ValePallet = relatorioValePallet();
    // The band name must be the one relatorioValePallet uses, since the result is used directly.
    // The logo goes in here because the builder has no part in loading images; it sits at the
    // lower right, level with the barcode.
    carregaLogotipo(*ValePallet,
        ValePallet->band(QStringLiteral("ValePalletDetalhe"))
            ->add(report::ElementKind::Image, QStringLiteral("ppImage9"), 160, 116, 30, 12));

    Q_TermoCompromisso.SetName(QStringLiteral("Q_TermoCompromisso"));
    // Reads the commitment term's document id from the parameters of one company, so
    // CODIGO_EMPRESA must be set before each opening.
    Q_TermoCompromisso.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4619*/ PV.ID_DOCUMENTO_TERMO_COMPROMISSO FROM NORVA_VEN.PARAMETROS PV"),
        QStringLiteral(" WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    Q_TermoCompromisso.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetDataType(db::ParamType::Float);
    Q_RomaneiosTermo.SetName(QStringLiteral("Q_RomaneiosTermo"));
    // Several selected notes, or several orders of one note, can lead to the same load; DISTINCT
    // makes it appear once. The notes are those of key 1, and a note whose orders are in no load
    // contributes nothing.
    Q_RomaneiosTermo.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4620*/ DISTINCT PR.SEQUENCIAL_ROMANEIO"),
        QStringLiteral(
            "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_VEN.PEDIDO_NOTA_SAIDA PNS, NORVA_VEN.PEDIDO_ROMANEIO PR"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)"),
        QStringLiteral("   AND PNS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("   AND PR.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral(" ORDER BY PR.SEQUENCIAL_ROMANEIO"),
    });

    // Comes after the queries and reports above are set up, so that whatever the buttons use
    // already exists.
    montaBotoesDocumentos();
    // The form owns this object and hands it a reference to itself, so it must not be used once
    // the form is gone.
    impressaoFormulario = std::make_unique<TImpressaoFormulario>(*this);
}
