// The documents a CT-e refers to: their colours in the related-documents grid, their relation rows
// written by the save, and the CT-e import parameter the save remembers per freight description;
// the DANFE of an NF-e, the export of the lines grid and the divergence report.

#include <QDate>

#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/sys/Shell.h"
#include "purchase/import/DanfeMapeamento.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

// Carries the related documents of an imported CT-e from the grid to the database, and holds the
// form's remaining output actions. While the grid is painted, rows whose document is missing or
// not in the expected state are coloured and a notice is shown. During the save, each related
// document is resolved against the stored invoices or producer notes and becomes one relation row
// of the entry note. The save also stores import parameters by category and description, which
// Q_parametros_cte reads back. The button handlers work on the form's current data and change no
// table here.
QString texto(db::Dataset& d, const char* nome)
{
    return d.FieldByName(QString::fromLatin1(nome))->AsString();
}

// The columns of one relation row; a null value leaves its column empty.
struct RelacaoDocumento {
    // QVariant lets each member stay null until the matching branch of gravaDocumentosRelacionados
    // sets it.
    QVariant notaEntrada, notaSaida, chave, notaProdutor, tipo, modelo, numero, serie, dataEmissao;
};

// Inserts one relation row under a fresh sequence number. The other nine placeholders are bound
// one by one below, because each may be null.
void insereRelacao(double notaEntrada, const RelacaoDocumento& r)
{
    auto q = NovaQuery(
        { "BEGIN", "  INSERT INTO NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
            "    (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA,",
            "     NOTA_SAIDA_RELACIONADA, CHAVE_ACESSO, ID_NOTA_FISCAL_PRODUTOR, TIPO, MODELO,",
            "     NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO)",
            "  VALUES (:ID, :SEQUENCIAL_NOTA_ENTRADA, :NOTA_ENTRADA_RELACIONADA,",
            "     :NOTA_SAIDA_RELACIONADA, :CHAVE_ACESSO, :ID_NOTA_FISCAL_PRODUTOR, :TIPO, :MODELO,",
            "     :NUMERO_DOCUMENTO, :SERIE, :DATA_EMISSAO);", "END;" },
        { { "ID", ProximoSequencial(QStringLiteral("norva_mat.sq_nota_entrada_documentos")) },
            { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada } });
    // The type is set before the value so that a cleared parameter still has one; a bare null
    // would not tell the database which type to expect.
    const auto liga = [&q](const char* nome, const QVariant& valor, db::ParamType tipo) {
        db::Param* p = q->ParamByName(QString::fromLatin1(nome));
        p->SetDataType(tipo);
        if (valor.isNull())
            p->Clear();
        else
            p->SetValue(valor);
    };
    using db::ParamType;
    liga("NOTA_ENTRADA_RELACIONADA", r.notaEntrada, ParamType::Float);
    liga("NOTA_SAIDA_RELACIONADA", r.notaSaida, ParamType::Float);
    liga("CHAVE_ACESSO", r.chave, ParamType::String);
    liga("ID_NOTA_FISCAL_PRODUTOR", r.notaProdutor, ParamType::Float);
    liga("TIPO", r.tipo, ParamType::String);
    liga("MODELO", r.modelo, ParamType::String);
    liga("NUMERO_DOCUMENTO", r.numero, ParamType::String);
    liga("SERIE", r.serie, ParamType::String);
    liga("DATA_EMISSAO", r.dataEmissao, ParamType::String);
    q->ExecSQL();
}

} // namespace

// Runs for each cell drawn, so it does no query and uses only values already in the grid. The
// conditions are ordered: a document marked as not found is handled first, whatever its type and
// status. The handler shows the notice panels and does not hide them.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid3DBTableView1CustomDrawCell(
    ui::GridDBTableView*, ui::GridCellDraw& cell)
{
    if (tipoDocumentoXML() != QLatin1String("CTe"))
        return;
    // Reads from the row being painted, which need not be the dataset's current record.
    const auto valor = [this, &cell](const char* campo) {
        return cell.Value(cxGrid3DBTableView1.GetColumnByFieldName(QString::fromLatin1(campo))).toString();
    };
    const QString tipo = valor("tipo_doc");
    const QString situacao = valor("situacao");
    const QString naoEntrada = QStringLiteral(
        "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada");
    if (valor("NotaNaoEncontrada").toInt() == 1) {
        cell.FontColor = ui::clRed;
        pnlDocRefNaoEncontrado.Show();
        // The comparison is with the exact grid text, accent and full stop included. If the text
        // that fills tipo_doc changes, this must change with it, or the general notice appears
        // instead.
        lbDocRefNaoEncontrado.SetCaption(tipo == QStringLiteral("Não Encon.")
                ? QStringLiteral("Documento Referenciado não encontrado")
                : naoEntrada);
    } else if (tipo.startsWith(QLatin1Char('E')) && situacao != QLatin1String("F")) {
        // An entry document must have status F. A type starting with E and a status of A, for
        // example, turns red.
        cell.FontColor = ui::clRed;
        pnlDocRefNaoEncontrado.Show();
        lbDocRefNaoEncontrado.SetCaption(naoEntrada);
    } else if (tipo.startsWith(QLatin1Char('S')) && situacao != QLatin1String("I")) {
        // An outgoing document must have status I; otherwise it turns blue and uses a panel of its
        // own, leaving the entry notice as it was.
        cell.FontColor = ui::clBlue;
        pnlDocRefNaoEncontradoSaida.Show();
    }
}

// Needs the entry note's number, since every relation row refers to it. Does nothing unless the
// entry category asks for related documents. The loop walks the whole dataset and leaves it at the
// end, so a caller cannot count on the former current row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaDocumentosRelacionados(double notaEntrada)
{
    if (q_CategoriaEntrada.FieldByName(QStringLiteral("relacionar_documentos"))->AsInteger() != 1)
        return;
    // Written to the note only if some key is found. Each invoice found overwrites it, so the last
    // one decides: an outgoing one followed by an entry one gives NE.
    QString tipoRelacao = QStringLiteral("NE");
    bool chaveEncontrada = false;
    db::MemoryDataset& d = RxMemoryDocRelacionados;
    for (d.First(); !d.Eof(); d.Next()) {
        // Created anew for each document, so no value of the previous row can slip into this one.
        RelacaoDocumento r;
        const QString chave = texto(d, "chaveacesso");
        const QString modelo = texto(d, "Mod");
        if (!chave.isEmpty()) {
            auto nota = NovaQuery(
                { "SELECT /*PRG 1766*/ SEQUENCIAL_NOTA, TIPO_DOCUMENTO", "  FROM NORVA_NFE.NOTA_FISCAL",
                    " WHERE CHAVE_ACESSO = :CHAVE_ACESSO", "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA" },
                { { "CHAVE_ACESSO", chave }, { "CODIGO_EMPRESA", CodigoEmpresa } });
            nota->Open();
            // A key no invoice carries keeps its key and its model, so the relation still names it.
            r.chave = chave;
            r.tipo = QStringLiteral("I");
            if (modelo == QLatin1String("55") || nota->RecordCount() > 0)
                r.modelo = QStringLiteral("NFE");
            // The invoice number goes into one of two columns and the other is emptied. With
            // TIPO_DOCUMENTO 1 the row gets type S and the number in notaSaida; any other value
            // gives E and notaEntrada. If several rows match, the last one remains.
            for (nota->First(); !nota->Eof(); nota->Next()) {
                const QVariant sequencial = nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value();
                const bool saida = nota->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1;
                r.tipo = saida ? QStringLiteral("S") : QStringLiteral("E");
                r.notaEntrada = saida ? QVariant() : sequencial;
                r.notaSaida = saida ? sequencial : QVariant();
                tipoRelacao = saida ? QStringLiteral("NS") : QStringLiteral("NE");
                chaveEncontrada = true;
            }
        } else if (modelo == QLatin1String("1") || modelo == QLatin1String("01")
            || modelo == QLatin1String("4") || modelo == QLatin1String("04")) {
            // The condition above admits only 1, 01, 4 and 04, so the last digit is enough: 01
            // gives NF and 04 gives NFP.
            r.modelo = modelo.endsWith(QLatin1Char('1')) ? QStringLiteral("NF") : QStringLiteral("NFP");
            // An amount that cannot be read and an amount of zero are treated alike: COM_VALOR
            // becomes 0 and the query ignores the total. With 150.00 it is 1 and VALOR_TOTAL must
            // be equal.
            const auto valor = text::Decimal::fromPlainText(texto(d, "Valor"));
            const bool comValor = valor && !valor->isZero();
            // Paper notes have no key, so they are matched by date, kind, number and series, and
            // only among producer notes without a key. TRUNC drops the time of day, which would
            // otherwise defeat the comparison with a plain date.
            auto produtor = NovaQuery(
                { "SELECT /*PRG 1766*/ ID_NOTA_FISCAL_PRODUTOR", "  FROM NORVA_PEC.NOTA_FISCAL_PRODUTOR",
                    " WHERE TRUNC(DATA_EMISSAO) = TO_DATE(:DATA_EMISSAO, 'DD/MM/YYYY')",
                    "   AND ESPECIE = :ESPECIE", "   AND NUMERO_NOTA_FISCAL_PRODUTOR = :NUMERO",
                    "   AND SERIE = :SERIE", "   AND CHAVE_ACESSO IS NULL",
                    "   AND (:COM_VALOR = 0 OR VALOR_TOTAL = :VALOR_TOTAL)" },
                { { "DATA_EMISSAO", texto(d, "DataEmissao") }, { "ESPECIE", texto(d, "especie") },
                    { "NUMERO", d.FieldByName(QStringLiteral("Nota"))->AsFloat() },
                    { "SERIE", texto(d, "serie") }, { "COM_VALOR", comValor ? 1 : 0 } });
            // Bound even when the amount is not compared, because the placeholder is still in the
            // SQL. It is passed as a decimal to avoid the rounding of a floating-point value.
            produtor->ParamByName(QStringLiteral("VALOR_TOTAL"))
                ->SetAsDecimal(comValor ? *valor : text::Decimal());
            produtor->Open();
            r.tipo = QStringLiteral("I");
            for (produtor->First(); !produtor->Eof(); produtor->Next()) {
                r.notaProdutor = produtor->FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->Value();
                r.tipo = QStringLiteral("R");
            }
            // With no match, number, series and date are the only things that identify the
            // document, so they are copied. With a match the id already leads to them.
            if (r.notaProdutor.isNull()) {
                r.serie = texto(d, "serie");
                r.numero = texto(d, "Nota");
                r.dataEmissao = texto(d, "DataEmissao");
            }
        }
        // Runs for every document. One with no key and none of the four models still gets a row,
        // holding just its own id and the entry note's number.
        insereRelacao(notaEntrada, r);
    }
    // Producer notes alone leave the entry note's relation type untouched.
    if (chaveEncontrada)
        NovaQuery({ "UPDATE NORVA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :TIPO",
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
            { { "TIPO", tipoRelacao }, { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada } })
            ->ExecSQL();
}

// Returns the query already open, and the caller owns it. The outer join keeps a parameter whose
// material is not found, with a null fiscal classification. UPPER on both sides makes the
// description match regardless of case.
std::unique_ptr<db::Query> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Q_parametros_cte(
    const QVariant& categoria, const QString& descricao)
{
    auto q = NovaQuery({ "SELECT /*PRG 1766*/ P.*, M.ID_CLASSIFICACAO_FISCAL",
                           "  FROM NORVA_MAT.PARAMETRO_IMPORT_XML_CTE P, NORVA_MAT.MATERIAL M",
                           " WHERE M.CODIGO_MATERIAL (+) = P.CODIGO_MATERIAL",
                           "   AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
                           "   AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:MATERIAL_DESCRICAO_DE)" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria.toDouble() }, { "MATERIAL_DESCRICAO_DE", descricao } });
    q->Open();
    return q;
}

// Stores the taxes and unit of an item so that the same description in the same category can find
// them later. The description comes from the current row of RxMemoryData, so that row must be the
// one item was built from. An existing parameter is never updated: the first one saved stays.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaParametrosCte(const db::Params& item)
{
    const QString descricao = texto(RxMemoryData, "ProdutoDescricao").toUpper();
    const double categoria = SeqCategoriaEntrada.toDouble();
    // The database is the only memory: within the save it holds what the save wrote, and a save
    // that rolled back leaves the next one free to write the row again.
    if (!Q_parametros_cte(SeqCategoriaEntrada, descricao)->IsEmpty())
        return;
    // Fetches from the item's own parameters, so what is remembered is what those hold. The names
    // asked for below must exist in item, and several differ from the column they fill.
    const auto valor
        = [&item](const char* nome) { return item.ParamByName(QString::fromLatin1(nome))->Value(); };
    // Material and tax values are copied as variants, without conversion. The single PIS/COFINS
    // code is taken from the PIS status.
    NovaQuery(
        { "BEGIN", "  INSERT INTO NORVA_MAT.PARAMETRO_IMPORT_XML_CTE",
            "    (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE,",
            "     CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,",
            "     CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)",
            "  VALUES (NORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE.NEXTVAL, :SEQUENCIAL_CATEGORIA_ENTRADA,",
            "     :MATERIAL_DESCRICAO_DE, :CODIGO_MATERIAL, :UNIDADE_MEDIDA, :CST_ICMS, :ALIQUOTA_ICMS,",
            "     :CST_IPI, :ALIQUOTA_IPI, :CST_PIS_COFINS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS);", "END;" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "MATERIAL_DESCRICAO_DE", descricao },
            { "CODIGO_MATERIAL", valor("CODIGO_MATERIAL") },
            { "UNIDADE_MEDIDA", valor("CODIGO_UNIDADE_MEDIDA") },
            { "CST_ICMS", valor("CODIGO_SITUACAO_TRIBUTARIA") },
            { "ALIQUOTA_ICMS", valor("ALIQUOTA_ICMS_NFE") }, { "CST_IPI", valor("SITUACAO_TRIBUTARIA_IPI") },
            { "ALIQUOTA_IPI", valor("ALIQUOTA_IPI_NFE") },
            { "CST_PIS_COFINS", valor("SITUACAO_TRIBUTARIA_PIS") }, { "ALIQUOTA_PIS", valor("ALIQUOTA_PIS") },
            { "ALIQUOTA_COFINS", valor("ALIQUOTA_COFINS") } })
        ->ExecSQL();
}

// Both the list and its client may be absent, so both are checked before anything is downloaded.
// The DANFE is stored in the temporary directory and opened with the system's viewer; failure to
// open raises an error that names the file.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(ui::Component*)
{
    net::Client* gerenciador = ListaNotas ? ListaNotas->ClienteGerenciador() : nullptr;
    if (!gerenciador)
        throw core::ModuleError(QStringLiteral(
            "O gerenciador de documentos eletrônicos não está configurado para esta empresa."));
    const QString arquivo = mapeamento::BaixaDanfe(*gerenciador, nChaveAcesso, RetornaDiretorioTemp());
    if (!sys::openFile(arquivo))
        throw core::ModuleError(
            QStringLiteral("Não foi possível abrir o DANFE ") + arquivo + QLatin1Char('.'));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btn_ExportaExcelNotaEntradaClick(ui::Component*)
{
    // With no lines nothing happens: no file and no message.
    if (RxMemoryData.RecordCount() > 0)
        ExportaGridExcel(&cxGrid1);
}

// Despite its name, this handler prints the divergences, for the current company and with today's
// date.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(ui::Component*)
{
    Divergencias.Imprime(this, CodigoEmpresa, QDate::currentDate());
}
