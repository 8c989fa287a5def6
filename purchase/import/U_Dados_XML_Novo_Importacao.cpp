// The supplier-XML import dialog's import: the document brought by one of the three ways in, its
// key checked before any use, its generation's mapping form made, then the duplicate, recipient and
// supplier checks, and the form shown. Every failure is told once, and the form made is released
// on every stop.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/net/Error.h"
#include "platform/sys/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/xml/Error.h"
#include "purchase/import/RoteamentoLayout.h"
#include "purchase/import/U_Dados_XML_Novo.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

namespace {

// The two error texts serve as box titles for interrompe; kChaveInvalida is the message for a
// refused key, whether typed for an NF-e or for the folder search.
constexpr QStringView kErroNFe(u"Erro ao importar XML");
constexpr QStringView kErroCTe(u"Erro ao Recuperar XML do Cte! ");
constexpr QStringView kChaveInvalida(u"Informe uma chave válida! Por favor Verifique!");

// The handlers catch std::exception, so the concrete type is probed here to reach the text() of
// the platform's own errors. Anything else falls back to what(), read as UTF-8.
QString textoDe(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    if (const auto* n = dynamic_cast<const net::Error*>(&erro))
        return n->text();
    if (const auto* x = dynamic_cast<const xml::Error*>(&erro))
        return x->text();
    if (const auto* s = dynamic_cast<const sys::Error*>(&erro))
        return s->text();
    return QString::fromUtf8(erro.what());
}

} // namespace

// Control never returns to the caller: the box is shown, then ui::Abort unwinds to whoever started
// the import. Callers therefore need no return or else after it.
void TF_Dados_XML_Novo::interrompe(const QString& texto, const QString& titulo, unsigned icone)
{
    ui::application().MessageBox(texto, titulo, icone);
    throw ui::Abort();
}

void TF_Dados_XML_Novo::avisa(const QString& texto, ui::Control* foco)
{
    // The message is closed before the focus moves, so the user lands on the field to correct.
    // Without foco, or when the control cannot take focus, only the message is shown.
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    if (foco && foco->CanFocus())
        foco->SetFocus();
    throw ui::Abort();
}

// Runs one import from start to end: the main edit is checked, one road reads the document and
// makes the form, the three checks run, and the form is shown. Any step stops the rest by
// throwing, so mostraMapeamento is reached only when all of them returned.
void TF_Dados_XML_Novo::B_ImportaClick(ui::Component*)
{
    // The form made for this click lives only as long as it.
    struct Libera {
        TF_Dados_XML_Novo& dialogo;
        // Runs on the normal end and also while an Abort unwinds, so no stop has to release the
        // form itself.
        ~Libera()
        {
            dialogo.m_mapeamento.reset();
            // The three globals do not own anything; criaMapeamento points one of them at the form
            // m_mapeamento owns. They are cleared with it so that none is left pointing at a
            // destroyed form.
            F_Nota_Entrada_DE_PARA_Produtos = nullptr;
            F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
            F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        }
    } libera { *this };
    m_mapeamento.reset();

    // The main edit means something different in each mode: a key for an NF-e, a folder for a CT-e
    // search, a file name otherwise. The message follows the mode, and since avisa throws, the
    // last call is reached only for a single file.
    if (edt_ChaveAcesso.Text().trimmed().isEmpty()) {
        if (nfeEscolhida())
            avisa(QStringLiteral("É necessário informar uma chave de acesso! Por favor Verifique!"));
        if (pastaEscolhida())
            avisa(QStringLiteral("É necessário informar o caminho! Por favor Verifique!"));
        avisa(QStringLiteral("É necessário informar um arquivo XML CTe válido! Por favor Verifique!"));
    }
    if (nfeEscolhida())
        importaNFe();
    else if (pastaEscolhida())
        importaCTePasta();
    else
        importaCTeArquivo();

    // The checks come after the form is made because they use what it read: the recipient kept in
    // CNPJDestinatario and the issuer in m_mapeamento->CNPJEmitente.
    confereDuplicidade(m_documento.chave);
    confereDestinatario();
    confereFornecedor();
    mostraMapeamento();
}

void TF_Dados_XML_Novo::importaNFe()
{
    // Stays empty in developer mode, where the edit holds a file name. preparaMapeamento then
    // skips the comparison with a requested key but still checks the document against its own
    // protocol key.
    QString chave;
    if (!vAtivaModoDesenvolvedor) {
        chave = edt_ChaveAcesso.Text().trimmed();
        if (!importacao_xml::chaveAcessoValida(chave))
            avisa(kChaveInvalida.toString(), &edt_ChaveAcesso);
    }
    QString texto;
    try {
        texto = textoNFe(chave);
    } catch (const ui::Abort&) {
        // The user has already been told by whoever threw the Abort; passing it on ahead of the
        // general handler avoids a second box.
        throw;
    } catch (const std::exception& erro) {
        interrompe(textoDe(erro), kErroNFe.toString(), ui::MB_ICONERROR);
    }
    // The manager can answer with an error text in place of a document, so the reply is tested
    // before it is parsed as XML. A document not found gives a plain warning; any other error
    // gives the error box.
    if (const auto erro = importacao_xml::erroRetorno(texto, delimitador)) {
        if (erro->naoEncontrada)
            avisa(erro->mensagem);
        interrompe(erro->mensagem, kErroNFe.toString(), ui::MB_ICONERROR);
    }
    try {
        preparaMapeamento(texto, true, chave);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& erro) {
        interrompe(textoDe(erro), kErroNFe.toString(), ui::MB_ICONERROR);
    }
}

// Gives the raw text only, from the local file or from a GET whose path is built from the key, the
// group and the company's CNPJ. Failures leave as exceptions, which importaNFe turns into one
// message.
QString TF_Dados_XML_Novo::textoNFe(const QString& chave)
{
    if (vAtivaModoDesenvolvedor)
        return sys::readTextFile(importacao_xml::comExtensaoXML(edt_ChaveAcesso.Text().trimmed()));
    const net::Response resposta
        = IdHTTP1.send(net::Request::get(importacao_xml::caminhoXMLNFe(chave, m_grupo, m_cnpjEmpresa)));
    return resposta.text();
}

void TF_Dados_XML_Novo::importaCTeArquivo()
{
    const QString arquivo = importacao_xml::comExtensaoXML(edt_ChaveAcesso.Text().trimmed());
    // The completed name is written back, so the edit shows exactly the file being looked for,
    // also when it does not exist.
    edt_ChaveAcesso.SetText(arquivo);
    if (!sys::fileExists(arquivo)) {
        ui::MessageDlg(QStringLiteral("Arquivo Inexistente !"), ui::mtError, ui::mbOK);
        if (edt_ChaveAcesso.CanFocus())
            edt_ChaveAcesso.SetFocus();
        throw ui::Abort();
    }
    // A key left by an earlier folder import would make preparaMapeamento refuse this file: after
    // a search for key A, a chosen file carrying key B would fail the comparison.
    m_chavePedida.clear();
    try {
        inicializaDePara(QStringList { sys::readTextFile(arquivo) }, QStringLiteral("CTE"));
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& erro) {
        interrompe(textoDe(erro), kErroCTe.toString(), ui::MB_ICONERROR);
    }
}

// Validates the backup folder and the key, scans the folder for a file name containing that key,
// then reads the match as a CT-e. The source folder, backup folder and file name are kept in
// members because the file is moved only later, after the invoice is saved.
void TF_Dados_XML_Novo::importaCTePasta()
{
    if (edtCaminhoBackup.Text().trimmed().isEmpty())
        avisa(QStringLiteral("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!"),
            &edtCaminhoBackup);
    const QString chave = edtChaveAcesso.Text();
    if (chave.isEmpty())
        avisa(QStringLiteral("É necessário informar a chave a ser localizada! Por favor Verifique!"),
            &edtChaveAcesso);
    // The key names the file: 44 digits with their check digit before it is used.
    if (!importacao_xml::chaveAcessoValida(chave))
        avisa(kChaveInvalida.toString(), &edtChaveAcesso);

    const QString pasta = edt_ChaveAcesso.Text().trimmed();
    const QString backup = edtCaminhoBackup.Text().trimmed();
    // Cleared before the scan, because an empty name afterwards is the sign that no file matched;
    // a name from an earlier import would hide that.
    ArquivoEncontrado.clear();
    sXML.clear();
    try {
        // In name order, a later match replaces an earlier one.
        for (const QString& nome : sys::filesInFolder(pasta, { QStringLiteral("*.xml") })) {
            const QString caminho = pasta + QLatin1Char('/') + nome;
            // The key may stand anywhere in the name, so a file with a prefix or suffix around the
            // 44 digits also matches. Names no longer on disk since the listing are skipped.
            if (!nome.contains(chave) || !sys::fileExists(caminho))
                continue;
            sXML = QStringList { sys::readTextFile(caminho) };
            // The backup folder is made before the import goes on, so one that cannot be created
            // stops it here and not after the invoice has been saved.
            if (!sys::makeFolders(backup))
                throw core::ModuleError(
                    QStringLiteral("Não foi possível criar a pasta ") + backup + QLatin1Char('.'));
            CaminhoChaveAcesso = pasta;
            CaminhoChaveAcessoBackup = backup;
            ArquivoEncontrado = nome;
        }
        if (ArquivoEncontrado.isEmpty())
            avisa(QStringLiteral("Arquivo xml não encontrado!"));
        // A matching file name says nothing about the content, so the key is handed on for
        // preparaMapeamento to compare with the one inside the document.
        m_chavePedida = chave;
        inicializaDePara(sXML, QStringLiteral("CTE"));
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& erro) {
        interrompe(textoDe(erro), kErroCTe.toString(), ui::MB_ICONERROR);
    }
}

// An NF-e is read from retorno, a CT-e from the joined lines of sfile. A ModuleError while reading
// gives an empty version; other exceptions reach the caller.
QString TF_Dados_XML_Novo::retornaVersao(const QStringList& sfile, const QString& retorno)
{
    const bool nfe = nfeEscolhida();
    try {
        return importacao_xml::leDocumento(nfe ? retorno : sfile.join(QLatin1Char('\n')), nfe).versao;
    } catch (const core::ModuleError&) {
        return {};
    }
}

// Always reads the text as a CT-e. The key to compare comes from m_chavePedida, so a caller must
// set or clear that member first.
void TF_Dados_XML_Novo::inicializaDePara(const QStringList& sXML, const QString& sEspecie)
{
    preparaMapeamento(sXML.join(QLatin1Char('\n')), false, m_chavePedida);
    Q_UNUSED(sEspecie);
}

void TF_Dados_XML_Novo::preparaMapeamento(const QString& texto, bool nfe, const QString& chavePedida)
{
    // Stored before the checks, since later steps take the key and the CNPJ of the taker from it.
    // A refused document stays here until the next read, but the exception keeps the click from
    // using it.
    m_documento = importacao_xml::leDocumento(texto, nfe);
    // The document is taken only under its own key, and by key or folder only as the key asked.
    if (!m_documento.chaveConfere())
        throw core::ModuleError(QStringLiteral("A chave de acesso do documento (") + m_documento.chave
            + QStringLiteral(") não confere com a do seu protocolo de autorização (")
            + m_documento.chaveProtocolo + QStringLiteral("), ou o seu dígito verificador não confere."));
    // An empty chavePedida means that no particular key was asked for, as with a CT-e chosen by
    // file.
    if (!chavePedida.isEmpty() && m_documento.chave != chavePedida)
        throw core::ModuleError(QStringLiteral("O documento recebido é da chave de acesso ")
            + m_documento.chave + QStringLiteral(", e não da chave informada ") + chavePedida
            + QLatin1Char('.'));
    const QString especie = nfe ? QStringLiteral("NFE") : QStringLiteral("CTE");
    const mapeamento::GeracaoMapeamento geracao = mapeamento::GeracaoDoLayout(especie, m_documento.versao);
    // An unsupported version is refused before any form exists. It goes through avisa, so the
    // Abort passes the callers' handlers and the user sees only this warning.
    if (geracao == mapeamento::GeracaoMapeamento::Nenhuma)
        avisa(nfe ? QStringLiteral(
                  "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!")
                  : QStringLiteral(
                      "Versão de XML não suportada! Apenas permitida versão 1.04, 2.00, 3.00 e 4.00 "
                      "do layout do CTe!"));
    criaMapeamento(geracao, texto, especie, m_documento.chave);
}

void TF_Dados_XML_Novo::criaMapeamento(
    mapeamento::GeracaoMapeamento geracao, const QString& texto, const QString& especie, const QString& chave)
{
    const bool nfe = especie == QLatin1String("NFE");
    const double empresa = codEmpresa.toDouble();
    // Takes the V3 type because the other generations' forms are passed as it too. It must run
    // before ExecutaWS, which reads the document and the species set here.
    const auto preenche = [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        f.ListaNotas = &m_lista;
        f.CodigoEmpresa = empresa;
        // Without an open settings query holding a row, the form gets an empty UF.
        f.UfEmpresa = Q_ParametrosEDoc.Active() && !Q_ParametrosEDoc.IsEmpty()
            ? Q_ParametrosEDoc.FieldByName(QStringLiteral("UF"))->AsString()
            : QString();
        f.nEspecie = especie;
        f.nChaveAcesso = chave;
        f.XMLDocument1.SetActive(false);
        f.XMLDocument1.XML.clear();
        f.XMLDocument1.XML.append(texto);
    };
    switch (geracao) {
    case mapeamento::GeracaoMapeamento::Primeira: {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos>(this, nfe, empresa);
        F_Nota_Entrada_DE_PARA_Produtos = f.get();
        preenche(*f);
        // This reference is taken before the move, which leaves f null. It keeps the derived type,
        // whose ExecutaWS without arguments also reads the taker of a CT-e; m_mapeamento knows
        // only the V3 type.
        TF_Nota_Entrada_DE_PARA_Produtos& primeira = *f;
        m_mapeamento = std::move(f);
        primeira.ExecutaWS();
        break;
    }
    case mapeamento::GeracaoMapeamento::Segunda: {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(this);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f.get();
        preenche(*f);
        // Ownership passes to the member before the document is read, so if ExecutaWS throws, the
        // click's cleanup releases the form.
        m_mapeamento = std::move(f);
        m_mapeamento->ExecutaWS(especie);
        break;
    }
    // Covers the latest generation; Nenhuma does not get here, as preparaMapeamento has already
    // refused it.
    default: {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f.get();
        preenche(*f);
        m_mapeamento = std::move(f);
        m_mapeamento->ExecutaWS(especie);
        break;
    }
    }
    // An NF-e's recipient is its dest; a CT-e is the company's when the company takes the service.
    CNPJDestinatario
        = nfe || m_documento.cnpjTomador.isEmpty() ? m_mapeamento->CNPJDestinatario : m_documento.cnpjTomador;
}

// Looks for an invoice of this company with the same access key. No row lets the import go on; a
// row stops it and names the existing document and its entry date.
void TF_Dados_XML_Novo::confereDuplicidade(const QString& chave)
{
    db::Query& q = Q_ConsultaNota;
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codEmpresa.toDouble());
    q.ParamByName(QStringLiteral("CHAVE_ACESSO_NFE"))->SetAsString(chave);
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return;
    }
    // The text is built while the query is still open, because its fields come from the row found;
    // the query is then closed before the box waits for the user.
    const QString texto
        = QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r")
        + QStringLiteral("Documento: ") + q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString()
        + QLatin1Char('\r') + QStringLiteral("Data de Entrada: ")
        + q.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsString();
    q.Close();
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    throw ui::Abort();
}

void TF_Dados_XML_Novo::confereDestinatario()
{
    db::Query& q = Q_CNPJDestinatario;
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codEmpresa.toDouble());
    q.Open();
    const QString empresa
        = q.IsEmpty() ? QString() : SoNumeros(q.FieldByName(QStringLiteral("CGC"))->AsString());
    q.Close();
    // Both sides pass through SoNumeros, so punctuation does not decide the comparison. The empty
    // test matters: a company without a row or CNPJ would otherwise match a document whose
    // recipient is also empty.
    if (empresa.isEmpty() || empresa != SoNumeros(CNPJDestinatario))
        interrompe(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."),
            QStringLiteral("Erro"), ui::MB_ICONERROR);
}

// Finds the supplier through the entity whose CPF_CNPJ equals the issuer the form read, and gives
// its code to the form before it is shown.
void TF_Dados_XML_Novo::confereFornecedor()
{
    auto q = NovaQuery(
        { "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF", "  FROM NORVA_MAT.FORNECEDOR F",
            "  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE", " WHERE E.CPF_CNPJ = :CGC" },
        { { "CGC", m_mapeamento->CNPJEmitente } });
    q->Open();
    if (q->IsEmpty())
        interrompe(QStringLiteral("Fornecedor não cadastrado"), QStringLiteral("Importação XML"),
            ui::MB_ICONINFORMATION);
    m_mapeamento->codigo_fornecedor = q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
}

void TF_Dados_XML_Novo::mostraMapeamento()
{
    // Blocks until the form closes, so NotaGravada afterwards tells whether an invoice was saved.
    // If none was, the file stays in its folder and can be imported again.
    m_mapeamento->ShowModal();
    // A document taken from a folder leaves it once its invoice is saved.
    if (m_mapeamento->NotaGravada() > 0 && !nfeEscolhida() && pastaEscolhida()) {
        try {
            moverXML();
        } catch (const std::exception& erro) {
            // The invoice is already saved at this point, so a failed move is only a warning and
            // does not end the click as a failed import.
            ui::MessageDlg(QStringLiteral("A nota foi gravada, mas o arquivo ") + ArquivoEncontrado
                    + QStringLiteral(" não pôde ser movido para ") + CaminhoChaveAcessoBackup
                    + QStringLiteral(": ") + textoDe(erro),
                ui::mtWarning, ui::mbOK);
        }
    }
    if (edt_ChaveAcesso.CanFocus())
        edt_ChaveAcesso.SetFocus();
}

// The list form's side, when the list form gave one.
void TF_Dados_XML_Novo::ListaDoDialogo::DefineNumeroTitulo(const QString& numero)
{
    // The list pointer is read at each call, not when the dialog is built, so the list form may
    // set it later. While it is null, the forwarded calls do nothing and the mapping form still
    // works.
    if (m_dialogo.ListaNotas)
        m_dialogo.ListaNotas->DefineNumeroTitulo(numero);
}

void TF_Dados_XML_Novo::ListaDoDialogo::MostraNotaImportada(double nota, double empresa)
{
    if (m_dialogo.ListaNotas)
        m_dialogo.ListaNotas->MostraNotaImportada(nota, empresa);
}

void TF_Dados_XML_Novo::ListaDoDialogo::FechaNotaImportada(ui::Component* Sender)
{
    if (m_dialogo.ListaNotas)
        m_dialogo.ListaNotas->FechaNotaImportada(Sender);
}

void TF_Dados_XML_Novo::ListaDoDialogo::AbreNotaImportada()
{
    if (m_dialogo.ListaNotas)
        m_dialogo.ListaNotas->AbreNotaImportada();
}

void TF_Dados_XML_Novo::ListaDoDialogo::AtualizaCustoMedioItens(double nota)
{
    if (m_dialogo.ListaNotas)
        m_dialogo.ListaNotas->AtualizaCustoMedioItens(nota);
}

void TF_Dados_XML_Novo::ListaDoDialogo::AtualizaCustoUnitarioItens(double nota, const CustoItem& custo)
{
    if (m_dialogo.ListaNotas)
        m_dialogo.ListaNotas->AtualizaCustoUnitarioItens(nota, custo);
}

// By key or file the main edit holds the key or file name; in folder mode it holds the folder, which
// stays for the next document, and the key looked for is cleared.
void TF_Dados_XML_Novo::ListaDoDialogo::LimpaChaveAcesso()
{
    // The NF-e choice is tested first because the import-type group may still stand on the folder
    // option while an NF-e is being imported.
    if (!m_dialogo.nfeEscolhida() && m_dialogo.pastaEscolhida())
        m_dialogo.edtChaveAcesso.SetText(QString());
    else
        m_dialogo.edt_ChaveAcesso.SetText(QString());
}
