#pragma once

// "Dados XML": the supplier-XML import dialog of the incoming-invoice list. It brings one supplier
// document (an NF-e by its access key from the electronic-document manager, a CT-e from a file or
// found by its key in a folder), checks it against the database and hands it to the mapping form of
// its layout generation, which saves the invoice. One instance lives with the list form.

#include <memory>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA_Controles.h"
#include "framework/TF_Single_Form5.h"
#include "platform/net/Client.h"
#include "platform/ui/Controls.h"
#include "purchase/import/ImportacaoXMLFornecedor.h"
#include "purchase/import/RoteamentoLayout.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

class TF_Dados_XML_Novo : public TF_Single_Form5 {
public:
    // The company documents are imported for; set by ImportaXML.
    QVariant codEmpresa;
    // Set by a caller before ImportaXML: the dialog takes CT-e only.
    bool FNotaEntradaNovo = false;
    // The recipient's CNPJ or CPF of the document being imported (the taker's, for a CT-e).
    QString CNPJDestinatario;
    // The list form's side of an invoice the mapping form saves (not owned); the list form sets it.
    ListaNotasMapeamento* ListaNotas = nullptr;

    ui::RadioGroup RGPTIPO { this, QStringLiteral("RGPTIPO") };
    ui::RadioGroup RGTipoImportacao { this, QStringLiteral("RGTipoImportacao") };
    ui::Label lblComando { this, QStringLiteral("lblComando") };
    ui::Edit edt_ChaveAcesso { this, QStringLiteral("edt_ChaveAcesso") };
    ui::SpeedButton b_arquivo { this, QStringLiteral("b_arquivo") };
    ui::SpeedButton btnImportacaoPasta { this, QStringLiteral("btnImportacaoPasta") };
    ui::Label lblChaveAcesso { this, QStringLiteral("lblChaveAcesso") };
    ui::Edit edtChaveAcesso { this, QStringLiteral("edtChaveAcesso") };
    ui::Label lblCaminhoBackup { this, QStringLiteral("lblCaminhoBackup") };
    ui::Edit edtCaminhoBackup { this, QStringLiteral("edtCaminhoBackup") };
    ui::SpeedButton btnCaminhoBackup { this, QStringLiteral("btnCaminhoBackup") };
    ui::Button B_Importa { this, QStringLiteral("B_Importa") };

    OwnedQuery Q_ParametrosEDoc { this, QStringLiteral("Q_ParametrosEDoc") };
    OwnedQuery Q_ConsultaNota { this, QStringLiteral("Q_ConsultaNota") };
    OwnedQuery Q_CNPJDestinatario { this, QStringLiteral("Q_CNPJDestinatario") };
    // The manager server, prepared by ImportaXML with its address, header lines and login.
    net::Client IdHTTP1;

    explicit TF_Dados_XML_Novo(ui::Component* AOwner);
    ~TF_Dados_XML_Novo() override;

    // Prepares the dialog for the company (its manager settings; a missing one raises its message)
    // and shows it modally.
    void ImportaXML(ui::Component* Sender, const QVariant& CodigoEmpresa);
    void B_ImportaClick(ui::Component* Sender);
    // The layout version of the document: the CT-e's cteProc version, the NF-e's infNFe version.
    QString retornaVersao(const QStringList& sfile, const QString& retorno);
    // Creates the mapping form of a CT-e's generation and reads the document into it; raises for a
    // version no form reads.
    void inicializaDePara(const QStringList& sXML, const QString& sEspecie);
    // The file last taken from a folder written to the backup folder under its name, then deleted.
    void moverXML();
    void salvarRegistro(const QString& dir, const QString& campo);
    // Empty when the key or the value is missing or cannot be read.
    QString carregarRegistro(const QString& campo);
    static QString retiraCaracteres(const QString& retorno)
    {
        return importacao_xml::retiraCaracteres(retorno);
    }

    // The developer mode (an NF-e read from a local file in place of the manager's reply) may be
    // switched on only where the installation allows it.
    static bool modoDesenvolvedorPermitido();
    bool ModoDesenvolvedor() const { return vAtivaModoDesenvolvedor; }

    void FormShow(ui::Component* Sender) override;
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void RGPTIPOClick(ui::Component* Sender);
    void RGTipoImportacaoClick(ui::Component* Sender);
    void b_arquivoClick(ui::Component* Sender);
    void btnImportacaoPastaClick(ui::Component* Sender);
    void btnCaminhoBackupClick(ui::Component* Sender);
    void edt_ChaveAcessoExit(ui::Component* Sender);
    void edtCaminhoBackupExit(ui::Component* Sender);
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    // The folder and file of the last document taken from a folder, and its text.
    QString CaminhoChaveAcesso;
    QString CaminhoChaveAcessoBackup;
    QString ArquivoEncontrado;
    QStringList sXML;

private:
    bool nfeEscolhida() const { return RGPTIPO.ItemIndex() == 0; }
    bool pastaEscolhida() const { return RGTipoImportacao.ItemIndex() == 1; }
    void montaTela();
    void montaConsultas();
    void ligaEventos();
    void mostraModoDesenvolvedor();
    // The import's roads; each ends with the mapping form made, or stops after its one message.
    void importaNFe();
    void importaCTeArquivo();
    void importaCTePasta();
    QString textoNFe(const QString& chave);
    // The document read, its key checked (by key: the key asked), the form of its generation made.
    void preparaMapeamento(const QString& texto, bool nfe, const QString& chavePedida);
    void criaMapeamento(mapeamento::GeracaoMapeamento geracao, const QString& texto, const QString& especie,
        const QString& chave);
    // The checks every document passes before its form is shown.
    void confereDuplicidade(const QString& chave);
    void confereDestinatario();
    void confereFornecedor();
    void mostraMapeamento();
    // Tells the text in a box of the caption and ends the import.
    [[noreturn]] void interrompe(const QString& texto, const QString& titulo, unsigned icone);
    [[noreturn]] void avisa(const QString& texto, ui::Control* foco = nullptr);

    // The list's side for the form, with this dialog's manager client.
    class ListaDoDialogo : public ListaNotasMapeamento {
    public:
        explicit ListaDoDialogo(TF_Dados_XML_Novo& dialogo)
            : m_dialogo(dialogo)
        {
        }
        void DefineNumeroTitulo(const QString& numero) override;
        net::Client* ClienteGerenciador() override { return &m_dialogo.IdHTTP1; }
        void MostraNotaImportada(double nota, double empresa) override;
        void FechaNotaImportada(ui::Component* Sender) override;
        void AbreNotaImportada() override;
        void AtualizaCustoMedioItens(double nota) override;
        void AtualizaCustoUnitarioItens(double nota, const CustoItem& custo) override;
        void LimpaChaveAcesso() override;

    private:
        TF_Dados_XML_Novo& m_dialogo;
    };
    ListaDoDialogo m_lista { *this };

    QString ServerURL;
    QString delimitador;
    QString m_grupo;
    QString m_cnpjEmpresa;
    QString m_ambienteNFe;
    bool vAtivaModoDesenvolvedor = false;
    // The key a folder import looks for, which its document must carry.
    QString m_chavePedida;
    // The document read for the form made last.
    importacao_xml::DocumentoFornecedor m_documento;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> m_mapeamento;
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
