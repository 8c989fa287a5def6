#pragma once

// What both correction-letter list forms share: the invoice's header and letters, the text form,
// the opening of the form, the send of a new letter and the e-mail of a letter's XML. The variant
// says how the NF-e's situation is queried, how the event goes to the authority, how one e-mail
// goes out and how a letter is previewed and printed.

#include <memory>

#include <QString>

#include "framework/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "sales/cce/IImplementsCCe.h"

class TF_CartaCorrecaoEletronicaDetalhe;

namespace fiscal {
struct CorrectionLetter;
}

// The outcome of the last send; only the send's own answer fills it.
struct RetornoEnvioCCe {
    QString situacao;
    QString motivo;
    QString protocolo;
    QString cStat;
    QString xml;
};

class TF_CartaCorrecaoEletronicaBase : public TF_EntryGrid5, public IImplementsCCe {
public:
    // The invoice's header.
    ui::Panel pnlCabecalho { this, QStringLiteral("pnlCabecalho") };
    ui::Label lblCodigo { this, QStringLiteral("lblCodigo"), &pnlCabecalho };
    ui::Label lblEspecie { this, QStringLiteral("lblEspecie"), &pnlCabecalho };
    ui::Label lblSerie { this, QStringLiteral("lblSerie"), &pnlCabecalho };
    ui::Label lblNumero { this, QStringLiteral("lblNumero"), &pnlCabecalho };
    ui::Label lblChaveAcesso { this, QStringLiteral("lblChaveAcesso"), &pnlCabecalho };
    ui::Label lblDataEmissao { this, QStringLiteral("lblDataEmissao"), &pnlCabecalho };
    ui::Label lblDataEntradaSaida { this, QStringLiteral("lblDataEntradaSaida"), &pnlCabecalho };
    ui::Label lblCodigoClienteFornecedor { this, QStringLiteral("lblCodigoClienteFornecedor"),
        &pnlCabecalho };
    ui::Label lblCnpjCpf { this, QStringLiteral("lblCnpjCpf"), &pnlCabecalho };
    ui::Label lblRazaoSocial { this, QStringLiteral("lblRazaoSocial"), &pnlCabecalho };
    ui::Label lblValorTotal { this, QStringLiteral("lblValorTotal"), &pnlCabecalho };
    ui::DBEdit edtCodigo { this, QStringLiteral("edtCodigo"), &pnlCabecalho };
    ui::DBEdit edtEspecie { this, QStringLiteral("edtEspecie"), &pnlCabecalho };
    ui::DBEdit edtSerie { this, QStringLiteral("edtSerie"), &pnlCabecalho };
    ui::DBEdit edtNumero { this, QStringLiteral("edtNumero"), &pnlCabecalho };
    ui::DBEdit edtChaveAcesso { this, QStringLiteral("edtChaveAcesso"), &pnlCabecalho };
    ui::DBEdit edtDataEmissao { this, QStringLiteral("edtDataEmissao"), &pnlCabecalho };
    ui::DBEdit edtDataSaidaEntrada { this, QStringLiteral("edtDataSaidaEntrada"), &pnlCabecalho };
    ui::DBEdit edtCodigoEntidade { this, QStringLiteral("edtCodigoEntidade"), &pnlCabecalho };
    ui::DBEdit edtCnpjCpf { this, QStringLiteral("edtCnpjCpf"), &pnlCabecalho };
    ui::DBEdit edtNome { this, QStringLiteral("edtNome"), &pnlCabecalho };
    ui::DBEdit edtValorTotal { this, QStringLiteral("edtValorTotal"), &pnlCabecalho };

    ui::Grid cxGrid1 { this, QStringLiteral("cxGrid1") };
    ui::GridDBTableView cxGrid1DBTableView1 { this, QStringLiteral("cxGrid1DBTableView1"), &cxGrid1 };
    ui::MenuItem ReenviarEmail1 { this, QStringLiteral("ReenviarEmail1"), &PopupMenu1 };

    db::Query Q_NFe { QString::fromLatin1(kDataBase) };
    db::DataSource DS_NFe { &Q_NFe };
    db::Query Q_buscaEvento { QString::fromLatin1(kDataBase) };
    db::Query Q_Parametros { QString::fromLatin1(kDataBase) };
    db::Query Q_UsuarioPreferencias { QString::fromLatin1(kDataBase) };
    db::Query Q_DadosEmail { QString::fromLatin1(kDataBase) };

    // The sequence number for the next letter.
    qint16 idEvento = 0;

    ~TF_CartaCorrecaoEletronicaBase() override;

    // The contract.
    void gerenciarCCE(int id_nota_fiscal, qint16& qtdeCCe) override;
    void enviarCCE(ui::Component* Sender) override;
    void enviarCCE(double, QString&, bool&) override { }
    void EnviarXMLCCeDestinatario(bool reenviandoEmail) override;
    QString getcStat() const override { return m_retorno.cStat; }
    bool getcStatusEmail() const override { return m_emailEnviado; }

    void FormShow(ui::Component* Sender) override;
    void MainTableAfterPost(db::Dataset& DataSet) override;
    void Atualiza_Tela();
    void B_NovoClick(ui::Component* Sender);
    void B_Pesquisa_PrincipalClick(ui::Component* Sender);
    // Appends a line to the text form's log, bold when red, and shows it at once.
    void exibirLog(const QString& texto, ui::TColor cor);

    TF_CartaCorrecaoEletronicaDetalhe& Detalhe() { return *m_detalhe; }
    const RetornoEnvioCCe& Retorno() const { return m_retorno; }

protected:
    // withXmlCce: Q_NFe also carries the XML of the invoice's newest letter.
    TF_CartaCorrecaoEletronicaBase(ui::Component* AOwner, const QString& className, bool comXmlCce);

    // The NF-e's situation at the authority: fills situacaoNFe and motivoNFe.
    virtual void consultarSituacaoNFe() = 0;
    // The situation text that lets a send go on.
    virtual QString situacaoAutorizada() const = 0;
    // Sends the event and fills the outcome; a failure throws.
    virtual void enviarEvento(const fiscal::CorrectionLetter& carta) = 0;
    // Before the e-mails and after them (also on failure): the letter's files.
    virtual void preparaEmail() { }
    virtual void encerraEmail() { }
    // One e-mail of the letter to the current Q_DadosEmail row's address.
    virtual void enviaEmail() = 0;

    // The description of a situation letter (NORVA_NFE.DESCRICAO_SITUACAO).
    QString descricaoSituacao(const QString& situacao);
    // The current MainTable row's letter columns.
    bool linhaComCarta() const;
    // Stores the registered letter; a failure rolls it back.
    virtual void gravaCarta(double idCarta, const QString& textoDigitado);
    // The store's insert, within the caller's transaction; a null protocol or XML stays null.
    void insereCarta(
        double idCarta, const QString& textoDigitado, const QString& xml, const QString& protocolo);

    QString m_situacaoNFe;
    QString m_motivoNFe;
    RetornoEnvioCCe m_retorno;
    bool m_emailEnviado = false;
    int m_idNotaFiscal = 0;

private:
    void montaConsultas(bool comXmlCce);
    void montaTela();
    void leProximoEvento();
    void cxGrid1DBTableView1CustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);

    std::unique_ptr<TF_CartaCorrecaoEletronicaDetalhe> m_detalhe;
};
