#pragma once

// The invoice list's queue of supplier documents as a clerk works it: the grid's marks and colours, the
// legend, the log panel every queue operation writes to, setting a document aside, and filling the queue from
// XML files and from the tax authority's distribution service.

#include <memory>
#include <optional>

#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/fiscal/Component.h"
#include "platform/net/Client.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridView.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_ImportacaoXML.h"
#include "purchase/invoices/rules/FilaDocumentosFornecedor.h"
#include "purchase/invoices/rules/ManifestacaoFila.h"

class TF_Nota_Entrada_Novo;
class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// The queue row a download works on.
struct DocumentoFila {
    QString chave;
    QString especie; // "NFE" or "CTE"
    QVariant id_mdeconsultaretorno;
    QString nsu_completo;
    QString nnf {};
    QString situacao {};
    QString xml {}; // the "XML" cell: "Sim" or "Não"
    QString evento {}; // the code of the last manifest event
};

class PaginaFilaDocumentos : public ListaNotasMapeamento {
private:
    TF_Nota_Entrada_Novo& m_form;
    PaginaImportacaoXML& m_pagina;

public:
    // The columns of the queue grid that its rules read, found by their fields.
    ui::GridDBColumn& view_ImportacaoXmlCheck;
    ui::GridDBColumn& view_ImportacaoXmlChave;
    ui::GridDBColumn& view_ImportacaoXmlEspecie;
    ui::GridDBColumn& view_ImportacaoXmlSituacao;
    ui::GridDBColumn& view_ImportacaoXmlValorTotal;
    ui::GridDBColumn& view_ImportacaoXmlNomeEmitente;
    ui::GridDBColumn& view_ImportacaoXmlMdeDescricao;
    ui::GridDBColumn& view_ImportacaoXmlXML;
    ui::GridDBColumn& view_ImportacaoXmlMDe;
    ui::GridDBColumn& view_ImportacaoXmlCadastrado;
    ui::GridDBColumn& view_ImportacaoXmlEvento;
    ui::GridDBColumn& view_ImportacaoXmlCiencia;
    ui::GridDBColumn& view_ImportacaoXmlOrigem;

    ui::Panel pnlBotoesFila;
    ui::Button b_importa_nota;
    ui::Button b_mde;
    ui::Button btnImportarManual;
    ui::Button btnArquivoRTM;
    ui::Button btnExportarXML;
    ui::Button btnForcarDownloadXML;
    ui::Panel pnlLegendaFila;
    ui::Button b_SelecionarTodos;
    ui::Button b_DesmarcarTodos;
    ui::Button b_InverterSelecao;
    ui::Label lblPendente;
    ui::Label lblManifestado;
    ui::Label lblManifestadoConfirmado;
    ui::Label lblManifestadoDesconhecimento;
    ui::Label lblXMLBaixadoAutomatico;
    ui::Label lblXMLBaixadoManual;
    ui::ProgressBar ProgressBar1;
    ui::FileDialogOptions dlgOpenXML;

    // The checks of the manual import and of the download, each with one parameter.
    db::Query qryImportaXMLValidaNota { QString::fromLatin1(kDataBase) };
    db::Query qryImportaXMLValidaMatriz { QString::fromLatin1(kDataBase) };
    db::Query qryImportaXMLValidaRetorno { QString::fromLatin1(kDataBase) };
    db::Query qryImportaXMLValidaDownload { QString::fromLatin1(kDataBase) };
    db::Query qryImportaXMLValidaArquivo { QString::fromLatin1(kDataBase) };
    db::Query Q_VerificaXML { QString::fromLatin1(kDataBase) };

    // The current queue operation has given up on the current document.
    bool vAborta = false;

    // The electronic-document manager server, prepared by ConfiguraAcessoEDoc.
    QString ServerURL;
    QString e_delimitador;
    net::Client IdHTTP1;
    // The company of the document being imported.
    double codEmpresa = 0;

    PaginaFilaDocumentos(TF_Nota_Entrada_Novo& form, PaginaImportacaoXML& pagina);
    ~PaginaFilaDocumentos();

    // Log lines: black progress, blue information, green success, red refusals and errors.
    void AdicionaLog(const QString& texto, ui::TColor cor, ui::FontStyles estilo = 0);
    void MarcaDesmarcaTodos(int marca);
    void InverteSelecao();
    // Marked rows, and marked rows whose situation reads "AUTORIZADA", as the grid shows them.
    int QuantidadeSelecionada() const;
    int QuantidadeSelecionadaAutorizada() const;
    // Stops silently, undoing the current record's mark, when a marked row is of another kind.
    void ValidaEspecieSelecionada(const QString& especie);
    // The tax authority's code of a state, and the state of a code.
    QString RetornaCodigoOrgaoSefaz(const QString& uf);
    QString RetornaUFOrgaoSefaz(int codigo);
    // "SELECT <name>.nextval ID FROM DUAL"; the name is one of the code's sequences.
    QString ProximoValorSequence(const QString& sequencia);

    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void view_ImportacaoXmlCheckPropertiesEditValueChanged(ui::Component* Sender);
    void view_ImportacaoXmlCustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
    void cbExibiDocumentosImportacaoXmllgnoradaClick(ui::Component* Sender);
    void Q_ImportaXMLBeforeOpen(db::Dataset& DataSet);
    void btnIgnorarImportacaoClick(ui::Component* Sender);
    void btnDesfazerIgnorarImportacaoClick(ui::Component* Sender);

    // Filling the queue: XML files chosen by the clerk, and a document's complete XML from the
    // distribution service.
    void btnImportarManualClick(ui::Component* Sender);
    // The file's document; empty (after the message) when it has no document structure.
    std::optional<fila_documentos::ArquivoXML> LeXMLArquivo(const QString& arquivo);
    void InsereXMLManual(const fila_documentos::ArquivoXML& arquivo);
    // For the current queue row.
    void btnForcarDownloadXMLClick(ui::Component* Sender);
    void BaixaXMLCompleto(const DocumentoFila& documento);

    // The recipient's manifestation events of the marked documents, chosen in the manifestation
    // dialog; each event the authority registers is kept in the manifest history.
    void b_mdeClick(ui::Component* Sender);
    // Checks and applies the company's manager settings: one red line and one error line per
    // missing setting.
    void ConfiguraAcessoEDoc();
    // Sends the dialog's event for each of its keys ("NFE" or "CTE").
    void EnviaManifestacao(const QString& especie);

    // Turns the one marked, authorised queue document into an incoming invoice through the mapping
    // form, after the tax authority confirmed its situation.
    void b_importa_notaClick(ui::Component* Sender);
    void ImportaDocumentoFila(
        double empresa, const QString& chave, const QString& especie, const QString& numero);
    void PreparaImportacaoCTe(const QString& texto, const QString& especie);
    // Refuses, with its red line and a silent stop, a CT-e of a version other than 3.00 and 4.00.
    void ValidaVersaoCTe(const QString& texto, const QString& especie);
    // The queue row a version check sets aside when its document is a transport guide.
    void DefineDocumento(const DocumentoFila& documento) { m_documento = documento; }
    // The document's layout version; a transport guide (GTVe) is set aside and stops silently.
    QString RetornaVersaoXML(const QString& texto, const QString& especie);

    // The DANFE/DACTE of the marked documents with a stored XML: one is written into the chosen
    // folder, merged and opened; several go into one zip archive there, named after the export's
    // time.
    void btnArquivoRTMClick(ui::Component* Sender);
    void ExportaDanfeDacte();
    // The company's NF-e parameters (its DANFE template).
    db::Query Q_ParametrosNFe { QString::fromLatin1(kDataBase) };

private:
    void montaTela();
    void montaConsultas();
    void ligaEventos();
    void marca(int (*regra)(int marca));
    void ignora(const QString& pergunta, int valor);
    // The queue's rows as its dataset holds them, whatever the grid shows (a filter row, a
    // collapsed group), so that the marks the buttons set, the counts and the actions on the marked
    // rows all read the same rows; a row's value of a column's field, by the dataset's row.
    int quantidadeLinhas() const;
    QString textoLinha(int linha, const ui::GridDBColumn& coluna) const;
    void insereXML(const fila_documentos::ArquivoXML& arquivo, const QVariant& id);
    void marcaXMLBaixado(const QVariant& id);
    // The blank XML row an earlier attempt left, removed in the transaction that stores the new one.
    void apagaXMLVazio();
    enum class FimDownload { Recarrega, Localiza };
    FimDownload baixaNFe(const DocumentoFila& documento);
    FimDownload baixaCTe(const DocumentoFila& documento);
    FimDownload guardaDistribuido(
        const DocumentoFila& documento, const QString& retorno, fiscal::DistributionClient& distribuicao);
    void localizaChave(const QString& chave, bool recarrega);

    void registraManifesto(const QString& especie, const QString& chave, const QString& evento,
        const QString& justificativa, const QString& retorno, const TRetornoManager& lido);
    QDateTime dataHoraServidorUTC();
    DocumentoFila documentoDaLinha(int linha);
    void importaDocumento(const DocumentoFila& documento);
    manifestacao_fila::SituacaoSefaz consultaSituacao(const DocumentoFila& documento);
    void marcaCancelada(const DocumentoFila& documento);
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& criaMapeamento(const QString& texto, const QString& especie);
    void DefineNumeroTitulo(const QString& numero) override;
    // The manager client, prepared for the company's manager server (raises when a setting is missing).
    net::Client* ClienteGerenciador() override;
    // The hand-back of an invoice a mapping form has just saved.
    void MostraNotaImportada(double nota, double empresa) override;
    void FechaNotaImportada(ui::Component* Sender) override;
    void AbreNotaImportada() override;
    void AtualizaCustoMedioItens(double nota) override;
    void AtualizaCustoUnitarioItens(double nota, const CustoItem& custo) override;
    void exportaDocumentos(const QString& pasta);

    // The document being imported, and its mapping form while the import runs.
    DocumentoFila m_documento;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> m_mapeamento;
};
