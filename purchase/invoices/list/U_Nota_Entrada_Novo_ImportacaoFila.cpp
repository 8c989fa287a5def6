// The queue page's import of a queued document: the document's situation asked again at the tax
// authority, the refusals that keep it out of the invoices, and the mapping form prepared with the
// stored XML and shown, which saves the invoice.

#include <functional>
#include <memory>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/xml/Document.h"
#include "purchase/import/RoteamentoLayout.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Fila.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"

using namespace manifestacao_fila;
using nota_entrada::escreveSQL;

namespace {

// Shared by the NF-e branch, the final check and the CT-e check, so a refused layout reads the
// same wherever it is caught.
constexpr QStringView kVersao(u"Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!");
// Starts with a space because it is appended straight to a finished sentence or to the authority's
// reason.
constexpr QStringView kChaveAcesso(u" Chave de acesso: ");

// Picks the readable text of an exception for the log. The program's own error types carry a
// QString and are tried first; any other exception falls back to what(), read as UTF-8.
QString erroDe(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    if (const auto* x = dynamic_cast<const xml::Error*>(&erro))
        return x->text();
    return QString::fromUtf8(erro.what());
}

// True for a last manifest event that forbids an entry. The comparison is exact and
// case-sensitive: "DO" refuses, while "do" or an empty code (no event yet) lets the document
// through.
bool eventoRecusaEntrada(const QString& evento)
{
    for (const char* e : { "3", "4", "DO", "OR", "X" })
        if (evento == QLatin1String(e))
            return true;
    return false;
}

} // namespace

// Defined here, where the mapping form's type is complete, because destroying the unique_ptr
// member has to call that form's destructor.
PaginaFilaDocumentos::~PaginaFilaDocumentos() = default;

// Builds the working copy of a queue row from two sources: the columns by row number, then the
// record found by its key. The Locate moves the queue's current record to that row, so the caller
// must not count on the earlier position.
DocumentoFila PaginaFilaDocumentos::documentoDaLinha(int linha)
{
    DocumentoFila d;
    d.chave = textoLinha(linha, view_ImportacaoXmlChave);
    d.especie = textoLinha(linha, view_ImportacaoXmlEspecie);
    d.situacao = textoLinha(linha, view_ImportacaoXmlSituacao);
    d.xml = textoLinha(linha, view_ImportacaoXmlXML);
    d.evento = textoLinha(linha, view_ImportacaoXmlEvento);
    // The values the grid does not show come from the row's record.
    db::Query& fila = m_pagina.Q_ImportaXML;
    // Without this stop the three fields below would be read from whatever record happened to be
    // current, and the import would pair one document's key with another's id.
    if (!fila.Locate(QStringLiteral("CHAVE"), d.chave))
        throw core::ModuleError(
            QStringLiteral("O documento da chave ") + d.chave + QStringLiteral(" não está na fila."));
    d.id_mdeconsultaretorno = fila.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->Value();
    d.nsu_completo = fila.FieldByName(QStringLiteral("NSU_COMPLETO"))->AsString();
    d.nnf = fila.FieldByName(QStringLiteral("NNF"))->AsString();
    return d;
}

// Imports one document per click. The rows are counted first, then walked to find the single
// match, and the queue is reloaded afterwards. An Abort raised during the import leaves before the
// reload, so the queue and the log stay as they were at the refusal.
void PaginaFilaDocumentos::b_importa_notaClick(ui::Component* Sender)
{
    // Only marked rows that read "AUTORIZADA" count. With three marked rows of which one is
    // authorised the count is 1, the import goes on, and the loop below passes over the other two.
    const int autorizadas = QuantidadeSelecionadaAutorizada();
    if (autorizadas == 0) {
        AdicionaLog(QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"), ui::clRed);
        throw ui::Abort();
    }
    if (autorizadas > 1) {
        const QString texto = QStringLiteral("Não é permitido selecionar mais que 1 nota simultaneamente!");
        AdicionaLog(texto, ui::clRed);
        ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // Work still open on the connection is committed first, so it does not depend on how the
    // import ends.
    db::Database& base = db::Database::byName(QString::fromLatin1(kDataBase));
    if (base.InTransaction())
        base.Commit();
    // Cleared only once the selection is accepted; the two refusals above add their line to the
    // existing log.
    m_pagina.redtResultado.Clear();
    for (int i = 0; i < quantidadeLinhas(); ++i) {
        if (textoLinha(i, view_ImportacaoXmlCheck) != QLatin1String("1")
            || textoLinha(i, view_ImportacaoXmlSituacao) != QLatin1String("AUTORIZADA"))
            continue;
        // A refusal of an earlier document would otherwise make every step of this one be skipped.
        vAborta = false;
        importaDocumento(documentoDaLinha(i));
        // The count above proved there is just one match, and the import may have moved the
        // dataset the loop reads.
        break;
    }
    // A refusal keeps its lines while the queue reloads; a completed import reloads with a clear log.
    struct Religa {
        TF_Nota_Entrada_Novo& form;
        // Runs even when the reload raises, so later searches clear the log again.
        ~Religa() { form.vLimpaMemo = true; }
    } religa { m_form };
    // Example: a cancelled document leaves vAborta true, so vLimpaMemo is false and the red line
    // survives the reload.
    m_form.vLimpaMemo = !vAborta;
    m_form.btnLocalizaClick(Sender);
}

// Runs the checks in a fixed order: the authority's answer, the download of a missing XML, the
// queue's own situation, the manifest event, and then the import. A refusal logs its reason and
// sets vAborta, which each later step tests, so the first refusal wins and the rest are passed
// over.
void PaginaFilaDocumentos::importaDocumento(const DocumentoFila& documento)
{
    // Kept in the member because RetornaVersaoXML receives only the text and needs this row's id
    // to set a transport guide aside.
    m_documento = documento;
    const QString& chave = documento.chave;
    const QString especie = documento.especie.toUpper();
    const bool cte = especie == QLatin1String("CTE");
    const SituacaoSefaz sefaz = consultaSituacao(documento);
    if (sefaz.situacao == Situacao::Cancelada) {
        // The queue row is corrected at once, so the reload after the refusal reads the cancelled
        // situation from the table.
        marcaCancelada(documento);
        AdicionaLog((cte ? QStringLiteral("Esse CTe foi cancelado na SEFAZ! Chave de acesso: ")
                         : QStringLiteral("Essa NFe foi cancelada na SEFAZ! Chave de acesso: "))
                + chave,
            ui::clRed);
        vAborta = true;
    } else if (sefaz.situacao == Situacao::Denegada) {
        // A denied document is no invoice, but it was not cancelled either: its queue row stays.
        AdicionaLog((cte ? QStringLiteral("Esse CTe foi denegado na SEFAZ! Chave de acesso: ")
                         : QStringLiteral("Essa NFe foi denegada na SEFAZ! Chave de acesso: "))
                + chave,
            ui::clRed);
        vAborta = true;
    }

    qryImportaXMLValidaArquivo.Close();
    qryImportaXMLValidaArquivo.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
    qryImportaXMLValidaArquivo.Open();
    // Missing means a row that says "N". A query with no row does not count as missing by itself;
    // the grid's "Não" cell is then what triggers the download.
    const bool semArquivo = !qryImportaXMLValidaArquivo.IsEmpty()
        && qryImportaXMLValidaArquivo.FieldByName(QStringLiteral("TEM_ARQUIVO"))->AsString()
            == QLatin1String("N");
    // Only a document the authority has just reported as authorised is downloaded, whatever the
    // queue's stored situation says.
    if (!vAborta && sefaz.situacao == Situacao::Autorizada
        && (documento.xml == QStringLiteral("Não") || semArquivo)) {
        AdicionaLog(QStringLiteral("Buscando xml pendente de importação."), ui::clBlack);
        BaixaXMLCompleto(documento);
    }
    qryImportaXMLValidaArquivo.Close();
    // An unknown situation also covers a species that was never asked about. The reason is then
    // empty and the line holds just the access key.
    if (!vAborta && sefaz.situacao == Situacao::Desconhecida) {
        AdicionaLog(sefaz.motivo + kChaveAcesso.toString() + chave, ui::clRed);
        vAborta = true;
    }
    if (!vAborta) {
        // This judges the situation stored in the queue row, not the one just received, so a row
        // already marked there is refused even if the authority's answer raised no objection.
        const QString cancelada = VerificaNotaCancelada(documento.situacao);
        if (!cancelada.isEmpty()) {
            AdicionaLog(cancelada + kChaveAcesso.toString() + chave, ui::clRed);
            vAborta = true;
        }
    }
    if (!vAborta && eventoRecusaEntrada(documento.evento)) {
        AdicionaLog(
            QStringLiteral("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento "
                           "da Operação\", \"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de "
                           "acesso: ")
                + chave,
            ui::clRed);
        vAborta = true;
    }
    if (vAborta)
        return;
    ImportaDocumentoFila(m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), chave,
        especie, documento.nnf);
    // Reached only when the import returned normally; the click handler then reloads the queue
    // with a clear log.
    vAborta = false;
}

// Asks the authority by a different route for each species and reduces both answers to one
// SituacaoSefaz. The component is created for the current company and lives only for this call.
SituacaoSefaz PaginaFilaDocumentos::consultaSituacao(const DocumentoFila& documento)
{
    const int empresa = m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const QString especie = documento.especie.toUpper();
    if (especie == QLatin1String("NFE")) {
        const std::unique_ptr<fiscal::NfeComponent> nfe = CriaComponenteNFe(empresa);
        const QString estado = RetornaCodigoOrgaoSefaz(nfe->uf());
        AdicionaLog(QStringLiteral("Consultando situação da NFe na Sefaz."), ui::clBlack);
        fiscal::DistributionClient& distribuicao = nfe->distribution();
        // The NF-e is looked up through the distribution service as the company itself: its state
        // code, its CNPJ and the document's key.
        const QString retorno = distribuicao.byKey(estado, nfe->cnpj(), documento.chave);
        QStringList documentos;
        for (const fila_documentos::DocumentoDistribuido& d :
            fila_documentos::documentosDistribuidos(retorno, especie))
            documentos << distribuicao.unpack(d.conteudo);
        return situacaoNFe(retorno, documentos, documento.chave);
    }
    if (especie == QLatin1String("CTE")) {
        const std::unique_ptr<fiscal::CteComponent> cte = CriaComponenteCTe(empresa, 0);
        // A CT-e is queried at the state that issued it, not at the company's. The first two
        // digits of the key are that state's code: a key starting with 35 gives 35, São Paulo.
        cte->setUf(RetornaUFOrgaoSefaz(documento.chave.left(2).toInt()));
        AdicionaLog(QStringLiteral("Consultando situação do CTe na Sefaz."), ui::clBlack);
        return situacaoCTe(cte->querySituation(documento.chave));
    }
    return { Situacao::Desconhecida, {} };
}

// Changes the situation of this one queue row by its id; the row is not set aside.
void PaginaFilaDocumentos::marcaCancelada(const DocumentoFila& documento)
{
    auto q = NovaQuery({ "update norva_fis.mde_consultaretorno set situacao_nfe = 'CANCELADA' where "
                         "ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO" },
        { { "ID_MDECONSULTARETORNO", documento.id_mdeconsultaretorno.toDouble() } });
    q->ExecSQL();
}

// Creates the mapping form and loads the stored XML into it. The page owns the form; the returned
// reference and the global pointer are valid only until m_mapeamento is reset.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& PaginaFilaDocumentos::criaMapeamento(
    const QString& texto, const QString& especie)
{
    // The previous form is destroyed before the new one is built; assigning directly would leave
    // both alive during the construction.
    m_mapeamento.reset();
    m_mapeamento = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(&m_form);
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = m_mapeamento.get();
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& mapeamento = *m_mapeamento;
    // The document is closed before its text is replaced, and the old lines are removed so that
    // append does not join two XMLs.
    mapeamento.XMLDocument1.SetActive(false);
    mapeamento.XMLDocument1.XML.clear();
    mapeamento.XMLDocument1.XML.append(texto);
    mapeamento.ListaNotas = this;
    mapeamento.ExecutaWS(especie);
    return mapeamento;
}

// The settings are applied again on each call, so a missing one raises here, before any client is
// handed out. The client belongs to the page and the caller must not delete it.
net::Client* PaginaFilaDocumentos::ClienteGerenciador()
{
    ConfiguraAcessoEDoc();
    return &IdHTTP1;
}

void PaginaFilaDocumentos::DefineNumeroTitulo(const QString& numero)
{
    m_form.v_numero_titulo = numero;
}

// Reads the stored XML, has the mapping form built from it, checks it and shows it. A CT-e's form
// is built inside the first guarded step; an NF-e's only after its version is accepted, followed
// by the duplicate and supplier checks. Both meet at the last version check. A refusal leaves by
// Abort.
void PaginaFilaDocumentos::ImportaDocumentoFila(
    double empresa, const QString& chave, const QString& especie, const QString& numero)
{
    Q_UNUSED(numero);
    // The mapping form lives only while its document is imported, refused or not.
    struct Libera {
        PaginaFilaDocumentos& pagina;
        ~Libera()
        {
            // The form goes first and the global pointer after it, so code run by the form's
            // destruction still finds the pointer set.
            pagina.m_mapeamento.reset();
            F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        }
    } libera { *this };
    db::Query& parametros = m_form.Q_ParametrosEDoc;
    // Reopened for each import so that the UF handed to the form below is not left from an earlier
    // one.
    parametros.Close();
    parametros.Open();
    codEmpresa = empresa;
    // Wraps a step that may fail on data or parsing: the error becomes one red line with the
    // access key, and the import stops with Abort instead of letting the original exception out.
    const auto guardado = [&](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const std::exception& erro) {
            AdicionaLog(QStringLiteral("Erro ao importar XML: ") + erroDe(erro)
                    + QStringLiteral(" - Chave de Acesso: ") + chave,
                ui::clRed);
            throw ui::Abort();
        }
    };

    QString texto;
    guardado([&] {
        auto q
            = NovaQuery({ "SELECT /*PRG #1753*/ ARQUIVO_XML FROM NORVA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE" },
                { { "CHAVE", chave.trimmed() } });
        q->Open();
        // Without a stored XML there is nothing to map, so the import ends before a form exists.
        if (q->IsEmpty())
            throw ui::Abort();
        texto = q->FieldByName(QStringLiteral("ARQUIVO_XML"))->AsString();
        if (especie == QLatin1String("CTE"))
            PreparaImportacaoCTe(texto, especie);
    });

    if (especie == QLatin1String("NFE")) {
        QString versao;
        guardado([&] { versao = RetornaVersaoXML(texto, especie); });
        // Checked before the form is created, so an unsupported layout never reaches the form's
        // reading of the XML.
        if (mapeamento::GeracaoDoLayout(especie, versao) != mapeamento::GeracaoMapeamento::Atual) {
            AdicionaLog(kVersao.toString() + QStringLiteral(" Chave de Acesso: ") + chave, ui::clRed);
            throw ui::Abort();
        }
        guardado([&] {
            TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m = criaMapeamento(texto, especie);
            m.CodigoEmpresa = empresa;
            m.UfEmpresa = parametros.FieldByName(QStringLiteral("UF"))->AsString();
            m.nChaveAcesso = chave;
        });

        db::Query& nota = m_form.Q_ConsultaNota;
        // The statement is written on first use only; later imports just bind new values to it.
        if (nota.SQL().Count() == 0)
            escreveSQL(nota.SQL(),
                { "SELECT /*PRG #1753*/ * FROM NORVA_MAT.NOTA_ENTRADA",
                    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CHAVE_ACESSO_NFE = :CHAVE_ACESSO" });
        nota.Close();
        nota.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        nota.ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
        nota.Open();
        // The search covers company and key together, so the same key entered under another
        // company does not stop this import.
        if (!nota.IsEmpty()) {
            AdicionaLog(
                QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema")
                    + QStringLiteral("\r\r") + QStringLiteral("Documento: ")
                    + nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() + QLatin1Char('\r')
                    + QStringLiteral("Data de Entrada: ")
                    + nota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsString() + QLatin1Char('\r')
                    + QStringLiteral("Chave de Acesso: ") + chave,
                ui::clRed);
            nota.Close();
            throw ui::Abort();
        }
        nota.Close();

        // The issuer's CNPJ comes from the mapping form, so this must follow criaMapeamento. The
        // supplier is reached through its entity record, which holds the CPF or CNPJ; if several
        // suppliers share it, the first row is used.
        auto fornecedor = NovaQuery({ "SELECT /*PRG #1753*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF",
                                        "  FROM NORVA_MAT.FORNECEDOR F, NORVA_VEN.ENTIDADE E",
                                        " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND E.CPF_CNPJ = :CPF_CNPJ" },
            { { "CPF_CNPJ", m_mapeamento->CNPJEmitente } });
        fornecedor->Open();
        if (fornecedor->IsEmpty()) {
            AdicionaLog(QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + chave, ui::clRed);
            throw ui::Abort();
        }
        m_mapeamento->codigo_fornecedor
            = fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    }

    QString versao;
    guardado([&] { versao = RetornaVersaoXML(texto, especie); });
    // The queue opens the current layouts' form only.
    const bool aceita = mapeamento::GeracaoDoLayout(especie, versao) == mapeamento::GeracaoMapeamento::Atual;
    // The pointer test covers a species that is neither "NFE" nor "CTE": no branch above built a
    // form for it, and the lines below would dereference null.
    if (!aceita || !m_mapeamento) {
        AdicionaLog(kVersao.toString() + QStringLiteral(" Chave de Acesso: ") + chave, ui::clRed);
        throw ui::Abort();
    }
    // For a CT-e this is where company and key are first set; for an NF-e they repeat the values
    // given above.
    m_mapeamento->CodigoEmpresa = empresa;
    m_mapeamento->nChaveAcesso = chave;
    m_mapeamento->nEspecie = especie;
    // Blocks until the clerk closes the form. Libera then destroys it, so nothing may keep a
    // pointer to it past this call.
    m_mapeamento->ShowModal();
}

// A transport guide does not get as far as the comparison: RetornaVersaoXML sets it aside and
// aborts first.
void PaginaFilaDocumentos::ValidaVersaoCTe(const QString& texto, const QString& especie)
{
    const QString versao = RetornaVersaoXML(texto, especie);
    if (mapeamento::GeracaoDoLayout(especie, versao) != mapeamento::GeracaoMapeamento::Atual) {
        AdicionaLog(kVersao.toString(), ui::clRed);
        throw ui::Abort();
    }
}

void PaginaFilaDocumentos::PreparaImportacaoCTe(const QString& texto, const QString& especie)
{
    // Must come before the form is created, so that a refused layout leaves no form behind.
    ValidaVersaoCTe(texto, especie);
    criaMapeamento(texto, especie);
}

// Besides reading the version, this can change the queue. For a text whose root is GTVeProc it
// updates the row held in m_documento, so that member must already describe the same document,
// through importaDocumento or DefineDocumento.
QString PaginaFilaDocumentos::RetornaVersaoXML(const QString& texto, const QString& especie)
{
    // The version is the document's own attribute: a "2.00" quoted anywhere else in the text (a
    // product's description, an event) says nothing of the layout.
    if (especie == QLatin1String("NFE"))
        return versaoNFe(texto);
    const xml::Document documento = xml::Document::parse(texto.toUtf8());
    if (documento.rootName() == QLatin1String("GTVeProc")) {
        AdicionaLog(QStringLiteral("Erro ao importar XML - Tipo GTVe!"), ui::clRed);
        // Sets the three columns in one update, so the row never shows the GTVe situation without
        // also being ignored.
        auto q = NovaQuery(
            { "UPDATE /*PRG #1753*/ norva_fis.mde_consultaretorno",
                "   SET SITUACAO_NFE = 'GTVe', ARQUIVO_XML_INVALIDO = 'S', IGNORAR_IMPORTACAO = 1",
                " WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO" },
            { { "ID_MDECONSULTARETORNO", m_documento.id_mdeconsultaretorno.toDouble() } });
        q->ExecSQL();
        AdicionaLog(
            QStringLiteral("Chave de Acesso Removida da Listagem, Clique no botão Localizar para atualizar!"),
            ui::clBlack);
        throw ui::Abort();
    }
    // Any other root gives an empty version, left for the caller's layout rule to judge. A cteProc
    // root with versao="4.00" returns "4.00".
    if (documento.rootName() != QLatin1String("cteProc"))
        return {};
    return documento.root().attribute(QStringLiteral("versao"));
}
