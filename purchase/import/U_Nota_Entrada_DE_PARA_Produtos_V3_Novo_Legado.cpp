// What the two older generations of the mapping form share beyond the current form's classes: the
// category's DE/PARA tables read one cell at a time, the writes of a line's cells, the existence
// checks of the PARA situations, the documents an older CT-e carries and the plainer look-ups.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

// Translates the supplier's DE values into PARA values through the category's mapping tables,
// writes the results into the current row of RxMemoryData and stops the import when a PARA
// situation has no matching row. The cell writers take no row argument, so a caller has to place
// the dataset on the right line first. Refusals leave through an exception raised in
// informaEInterrompe, and code after a failed check does not run. Loading the header empties the
// related documents, so it has to come before insereDocumentosLegados fills them.
db::Field* campoLinha(db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

} // namespace

// Gives the PARA text for one DE value of the category in SeqCategoriaEntrada, or an empty text
// when the table has no row for it. textoLido hands back a slot while texts are being kept and
// null otherwise; a filled slot answers without any query.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::dePara(
    const char* tabela, const char* colunaDe, const char* colunaPara, const QString& de)
{
    const double categoria = SeqCategoriaEntrada.toDouble();
    // While the reference rows are kept, each table's PARA text of a DE value is read once.
    std::optional<QString>* const lido = textoLido(tabela, categoria, de);
    if (lido && *lido)
        return **lido;
    auto q = consultaReferencia(tabela, categoria, de, [&] {
        auto c = NovaQuery();
        c->SQL().Add(QStringLiteral("SELECT /*PRG 1765*/ %1 FROM NORVA_MAT.%2")
                         .arg(QString::fromLatin1(colunaPara), QString::fromLatin1(tabela)));
        // Table and column names cannot be bound, so they go into the text, while the category and
        // the DE value stay parameters. Both %1 marks take the same name: CODIGO_SITUACAO_IPI_DE
        // gives "AND CODIGO_SITUACAO_IPI_DE = :CODIGO_SITUACAO_IPI_DE", which is why the parameter
        // is later looked up under the column's name.
        c->SQL().Add(
            QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND %1 = :%1")
                .arg(QString::fromLatin1(colunaDe)));
        c->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(categoria);
        c->ParamByName(QString::fromLatin1(colunaDe))->SetAsString(de);
        return c;
    });
    QString para = q->IsEmpty() ? QString() : mapeamento::campo(*q, colunaPara)->AsString();
    // An empty answer fills the slot as well, so a DE value without a mapping is not looked up
    // again.
    if (lido)
        *lido = para;
    return para;
}

// The first request for a situation creates a null entry in m_chavesIPI and builds it; later ones
// get the stored text. What comes back is a reference to that entry, not a copy.
const QString& TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::chaveIPI(const QString& situacao)
{
    // A key is never null (it has three characters at least), so a null one is yet to be built.
    QString& chave = m_chavesIPI[situacao];
    if (chave.isNull())
        chave = mapeamento::ChaveIPI(situacao);
    return chave;
}

// An empty value turns the cell into null instead of storing an empty text, so a mapping that
// found nothing also wipes what the cell held before.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::escreve(const char* campo, const QString& valor)
{
    db::Field* f = campoLinha(RxMemoryData, campo);
    if (valor.isEmpty())
        f->Clear();
    else
        f->SetAsString(valor);
}

// A number of the document; an empty text leaves the cell as it is.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::escreveNumero(const char* campo, const QString& textoXML)
{
    // A text of blanks counts as empty too, while "0" is a value and is written.
    if (!QStringView(textoXML).trimmed().isEmpty())
        campoLinha(RxMemoryData, campo)->SetAsDecimal(mapeamento::valorDoXML(textoXML));
}

// The same rule for a number that was already read from the document: when it holds no value the
// cell keeps what it had, and a zero that is present is written.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::escreveNumero(
    const char* campo, const mapeamento::NumeroDocumento& numero)
{
    if (const std::optional<text::Decimal> valor = numero.valorSeHouver())
        campoLinha(RxMemoryData, campo)->SetAsDecimal(*valor);
}

// A situation is accepted when the statement returns at least one row for it. An empty value
// passes, and nothing is checked while Confere is off. The message arrives as a function so that
// its text is built only for a refusal.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaSituacaoPara(const char* sql, const char* parametro,
    const QString& valor, const std::function<QString()>& texto, const QString& titulo)
{
    if (!Confere || valor.isEmpty())
        return;
    // The statement's own text serves as the name under which the row is kept, so two checks with
    // different statements do not share an answer for the same value.
    auto q = consultaReferencia(sql, valor, [&] { return NovaQuery({ sql }, { { parametro, valor } }); });
    if (!q->IsEmpty())
        return;
    informaEInterrompe(texto(), titulo);
}

// Does not return to its caller. While vImportacaoMultiCTe is set no dialog opens and the text
// travels in the ModuleError; otherwise the clerk reads the message first and the Abort then ends
// the operation.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::informaEInterrompe(const QString& texto, const QString& titulo)
{
    if (vImportacaoMultiCTe)
        throw core::ModuleError(texto);
    ui::application().MessageBox(texto, titulo, ui::MB_OK | ui::MB_ICONINFORMATION);
    throw ui::Abort();
}

// Puts the material known for the supplier's product code into the line and tells whether there
// was one. Writing ProdutoPara sets off the completion bound to that field, which fills the cells
// that depend on the material.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::materialDoFornecedor(const QString& cProd)
{
    const std::optional<MaterialFornecedorCarga> m = materialFornecedorCarga(cProd, true);
    if (!m) {
        IdClassificacaoFiscal = 0;
        // Without a material, the cells that describe one are wiped together, so the line cannot
        // show a description or stock room belonging to another code.
        for (const char* c :
            { "ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta" })
            mapeamento::limpa(campoLinha(RxMemoryData, c));
        return false;
    }
    IdClassificacaoFiscal = m->classificacao;
    // The completion posts the line; the build goes on writing it.
    escreve("ProdutoPara", m->codigo);
    editaLinha();
    return true;
}

// Fills the tax cells of a CT-e line from the CFOP and ICMS situation the caller already settled.
// The IPI situation always starts from "053" and is translated by the category's table; the
// PIS/Cofins situations are left null.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::linhaCTeSemParametro(
    const QString& cfopPara, const QString& icmsPara, const mapeamento::ICMSDocumento& icms)
{
    escreve("CfopPara", cfopPara);
    escreve("IcmsPara", icmsPara);
    const QString semIpi = QStringLiteral("053");
    escreve("IpiDe", semIpi);
    escreve("IpiPara",
        dePara(
            "DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", semIpi));
    campoLinha(RxMemoryData, "CofinsDe")->Clear();
    campoLinha(RxMemoryData, "CofinsPara")->Clear();
    // These columns get a real zero, not null. The ICMS columns are not in the list: a figure the
    // document lacks leaves its ICMS cell as it was.
    for (const char* campo :
        { "AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis", "BaseCalculoPIS", "ValorPIS",
            "AliquotaIPI", "BaseCalculoIPI", "ValorIPI", "ValorFrete", "DescontoItem", "DespesasAcessorias" })
        campoLinha(RxMemoryData, campo)->SetAsFloat(0);
    escreveNumero("AliquotaIcms", icms.AliquotaICMS);
    escreveNumero("AliquotaIcmsST", icms.AliquotaICMSST);
    escreveNumero("BaseCalculoIcms", icms.BaseICMS);
    escreveNumero("BaseCalculoIcmsST", icms.BaseICMSST);
    escreveNumero("ValorIcms", icms.ValorICMS);
    escreveNumero("ValorIcmsST", icms.ValorICMSST);
}

// Adds one row per document of the sender. An NF-e brings just its key, species and model here, so
// its date, series and number are taken from the company's own record of that key; other documents
// bring these data and their value themselves.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereDocumentosLegados(
    const std::vector<mapeamento::DocumentoRemetente>& documentos)
{
    db::MemoryDataset& d = RxMemoryDocRelacionados;
    const auto campo = [&d](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    for (const mapeamento::DocumentoRemetente& doc : documentos) {
        d.Append();
        campo("chaveacesso")->SetAsString(doc.chave);
        campo("especie")->SetAsString(doc.especie);
        campo("Mod")->SetAsString(doc.modelo);
        if (doc.nfe) {
            auto q
                = NovaQuery({ "SELECT /*PRG 1765*/ id_nota_fiscal, tipo_documento, sequencial_nota, especie,",
                                "       serie, numero_documento, data_emissao FROM NORVA_NFE.NOTA_FISCAL",
                                " WHERE chave_acesso = :chave_acesso AND codigo_empresa = :codigo_empresa" },
                    { { "chave_acesso", doc.chave }, { "codigo_empresa", CodigoEmpresa } });
            q->Open();
            // A key that is not on record still gets its row, with date, series and number left
            // unset.
            if (!q->IsEmpty()) {
                const db::Field* emissao = q->FieldByName(QStringLiteral("DATA_EMISSAO"));
                if (!emissao->IsNull())
                    campo("DataEmissao")
                        ->SetAsString(emissao->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
                campo("serie")->SetAsString(q->FieldByName(QStringLiteral("SERIE"))->AsString());
                campo("Nota")->SetValue(q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->Value());
            }
        } else {
            campo("DataEmissao")->SetAsString(doc.DataEmissao);
            campo("serie")->SetAsString(doc.serie);
            // A document without a number leaves Nota unset, so it does not appear as number zero.
            if (!doc.numero.isEmpty())
                campo("Nota")->SetAsFloat(ConverteTextoNumero(doc.numero, 0));
            campo("Valor")->SetAsString(doc.valor);
        }
        d.Post();
    }
    // Goes back to the first document, because the inserts leave the last one current.
    d.First();
}

// Answers the search of type 0 when no purchase order is linked, and that of type 1; the rest,
// including type 0 with linked orders, goes to PesquisaPorTipo. The result is empty when nothing
// was chosen.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::pesquisaGeracaoAnterior(int Tipo)
{
    QString sql;
    ValoresPesquisa valores;
    if (Tipo == 0 && Memo_OrdemCompra.isEmpty()) {
        sql = QStringLiteral("SELECT /*PRG 1765*/ M.CODIGO_MATERIAL \"Código\", M.DESCRICAO \"Descrição\"\n"
                             "  FROM NORVA_MAT.V_MATERIAL M\n WHERE M.SITUACAO = 'D'\n"
                             " ORDER BY M.CODIGO_MATERIAL");
    } else if (Tipo == 1) {
        // Has to run before the test below, since it sets both ExisteRegraNFE and the search text
        // for the current line.
        DefineRegraCFOP();
        if (ExisteRegraNFE) {
            sql = SQLRegraCFOPNFE;
        } else {
            sql = QStringLiteral(
                "SELECT /*PRG 1765*/ N.CODIGO_NATUREZA_OPERACAO \"Código\", N.NOME \"Descrição\"\n"
                "  FROM NORVA_MAT.NATUREZA_OPERACAO N\n WHERE N.OPERACAO = 'E'\n"
                "   AND N.TIPO_NATUREZA = :TIPO_NATUREZA\n ORDER BY N.CODIGO_NATUREZA_OPERACAO");
            valores.insert(QStringLiteral("TIPO_NATUREZA"), tipoNaturezaEntrada());
        }
    } else {
        // The qualified name binds to this class's own PesquisaPorTipo, whatever a derived class
        // defines under that name.
        return TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaPorTipo(Tipo);
    }
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), valores);
    return escolha.isNull() ? QString() : escolha.toString();
}

// Prepares the form for a new document: it clears the rows of the previous one, shows the panels
// that suit an NF-e or a CT-e and identifies the partner. The header is stored before leParceiro
// runs, and an unknown partner ends the load before dates, number and total are shown.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaCabecalhoLegado(
    const mapeamento::CabecalhoDocumento& cabecalho)
{
    RxMTitulos.EmptyTable();
    RxMemoryDocRelacionados.EmptyTable();
    Cabecalho = cabecalho;
    btnPreview.SetVisible(m_nfe);
    gbOrdemCompra.SetVisible(m_nfe);
    gbDocRelacionados.SetVisible(!m_nfe);
    // Zeroed first, so that the identity found for an earlier document cannot satisfy the test
    // below.
    IdEntidade = 0;
    leParceiro();
    lblEmitenteSemEntidade.SetVisible(false);
    if (IdEntidade == 0)
        informaEInterrompe(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"));
    mostraDatas();
    L_Documento.SetCaption(Cabecalho.NumeroNota);
    L_Valor.SetCaption(Cabecalho.ValorTotal);
}

// Creates one title for each charge of the NF-e. A charge without a value becomes a title of zero
// instead of being skipped.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereDuplicatasNFe()
{
    for (const mapeamento::Cobranca& c :
        mapeamento::CobrancasNFe(mapeamento::InformacoesDocumento(m_documento, true)))
        insereTitulo(c.valor.value_or(text::Decimal()), c.numero, mapeamento::DataDoTexto(c.vencimento),
            RazaoSocialParceiro, false);
}

// Copies rate, base and value of ICMS, ICMS ST and IPI into the line. A figure the document does
// not carry leaves its cell untouched, so zeros or earlier values have to be set by the caller.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::valoresICMSeIPI(
    const mapeamento::ICMSDocumento& icms, const mapeamento::IPIDocumento& ipi)
{
    escreveNumero("AliquotaIcms", icms.AliquotaICMS);
    escreveNumero("AliquotaIcmsST", icms.AliquotaICMSST);
    escreveNumero("AliquotaIPI", ipi.AliquotaIPI);
    escreveNumero("BaseCalculoIcms", icms.BaseICMS);
    escreveNumero("BaseCalculoIcmsST", icms.BaseICMSST);
    escreveNumero("BaseCalculoIPI", ipi.BaseIPI);
    escreveNumero("ValorIcms", icms.ValorICMS);
    escreveNumero("ValorIcmsST", icms.ValorICMSST);
    escreveNumero("ValorIPI", ipi.ValorIPI);
}
