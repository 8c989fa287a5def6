// The checks before a post of an invoice header. Each check reads the row's current values; the
// "previous" values are those the row had when it entered edit state.

#include "purchase/invoices/rules/NotaEntradaVerificacao.h"

#include <initializer_list>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "purchase/invoices/rules/NotaEntradaOrigem.h"

namespace {

// Accepts a null pointer, so the result of FindField can be passed directly. A text of blanks
// counts as empty.
bool vazio(const db::Field* campo)
{
    return !campo || campo->IsNull() || campo->AsString().trimmed().isEmpty();
}

// Delphi's integer conversion of a text: a failure reaches the error form.
int inteiro(const QString& texto)
{
    // An empty text fails the conversion too, so a missing number raises the error instead of
    // passing on as 0.
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw text::ConvertError(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(texto).toStdString());
    return valor;
}

// An empty date counts as the earliest.
QDateTime dataOuInicio(const db::Field* campo)
{
    return campo->IsNull() ? QDateTime(QDate(1, 1, 1), QTime(0, 0)) : campo->AsDateTime();
}

// The situations in which the detail form locks the invoice and offers to reopen it; one awaiting
// analysis is locked but not reopened.
bool situacaoFechada(const QString& situacao)
{
    return situacao == QLatin1String("F") || situacao == QLatin1String("C") || situacao == QLatin1String("R");
}

} // namespace

// The insert state is taken once, here, and the checks rely on it rather than on the dataset's
// state at the time. An object therefore serves the post it was built for.
NotaEntradaVerificacao::NotaEntradaVerificacao(
    db::Dataset& nota, const ParametrosListaNota& lista, TelaVerificacaoNota& tela)
    : m_nota(nota)
    , m_lista(lista)
    , m_tela(tela)
    , m_detalhe(tela.estado())
    , m_inserindo(nota.State() == db::DataSetState::Insert)
{
}

// The callers use the result without testing it, so the name must be a field of the dataset.
// Columns that may be absent are looked up with FindField instead.
db::Field* NotaEntradaVerificacao::campo(const char* nome) const
{
    return m_nota.FieldByName(QString::fromLatin1(nome));
}

// Closed as the invoice was stored: the closing post itself (new situation "F") still runs the
// checks of an open invoice.
bool NotaEntradaVerificacao::fechada() const
{
    // Reopening shows the other side of this: an invoice stored as "F" and now changed to another
    // situation still counts as closed, so executa skips the physical reception and the freight
    // towns for it.
    return situacaoFechada(campo("SITUACAO")->OldValue().toString());
}

// True only for the post that changes the situation to "F". A later save of an invoice already
// stored as "F" gives false, so the checks meant for the moment of closing do not run again.
bool NotaEntradaVerificacao::fechandoAgora() const
{
    return campo("SITUACAO")->AsString() == QLatin1String("F")
        && campo("SITUACAO")->OldValue().toString() != QLatin1String("F");
}

// Throws after the message, so a check that calls this needs no return: the code below the call
// runs only when the rule was met.
void NotaEntradaVerificacao::recusa(const QString& texto, ui::MsgDlgType tipo)
{
    m_tela.mensagem(texto, tipo, ui::mbOK);
    throw ui::Abort();
}

// Ends the post as recusa does, but through the screen's warning instead of its message box.
void NotaEntradaVerificacao::adverte(const QString& texto)
{
    m_tela.advertencia(texto);
    throw ui::Abort();
}

void NotaEntradaVerificacao::leCategoria()
{
    // Cleared before the lookup, so an invoice without a category, or with one that is not found,
    // leaves existe false and the flags at their defaults instead of at the values of an earlier
    // category.
    m_categoria = {};
    const db::Field* sequencial = campo("SEQUENCIAL_CATEGORIA_ENTRADA");
    if (sequencial->IsNull())
        return;
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ C.DEVOLUCAO, C.EXIGE_ORDEM_COMPRA_ANIMAIS, C.ATIVA,",
        "       C.IMPRIME_NOTA_DEVOLUCAO, C.ATUALIZA_ESTOQUE_ENTRADA, C.NOTA_COMPLEMENTO,",
        "       C.SOLICITA_NUMERO_RECEPCAO, NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) UTILIZA_PERMISSAO_USUARIO,",
        "       C.POSSUI_RECEPCAO_FISICA", "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
        " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" });
    q->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AssignField(*sequencial);
    q->Open();
    if (q->IsEmpty())
        return;
    auto n = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->AsInteger(); };
    Categoria& c = m_categoria;
    c.existe = true;
    c.devolucao = n("DEVOLUCAO");
    c.exigeOrdemCompraAnimais = n("EXIGE_ORDEM_COMPRA_ANIMAIS");
    c.ativa = n("ATIVA");
    c.imprimeNotaDevolucao = n("IMPRIME_NOTA_DEVOLUCAO");
    c.atualizaEstoqueEntrada = q->FieldByName(QStringLiteral("ATUALIZA_ESTOQUE_ENTRADA"))->AsString();
    c.notaComplemento = n("NOTA_COMPLEMENTO");
    c.solicitaNumeroRecepcao = n("SOLICITA_NUMERO_RECEPCAO");
    c.utilizaPermissaoUsuario = n("UTILIZA_PERMISSAO_USUARIO");
    c.possuiRecepcaoFisica = n("POSSUI_RECEPCAO_FISICA");
}

// The first check that fails throws, and those after it do not run. Some checks also write to the
// row (origin, situation, number, entry date), and later ones read what they wrote, so the order
// is part of the rules. Fields already changed are not restored here when a later check refuses.
void NotaEntradaVerificacao::executa()
{
    apiContabil();
    chaveRecusadaSefaz();
    serieProdutorRural();
    parceiroInformado();
    possivelDuplicata();
    entidadesAtivas();
    modeloInformado();
    // Fills m_categoria. The return origin, the receptions, the own number, the animal orders and
    // the permission read it, so this has to come before them.
    categoriaEFornecedor();
    chaveAcesso();
    complementoDeSiMesma();
    emissaoOrdensCompra();
    // Sets ORIGEM to "D" for a new return that the company prints, the value that
    // bloqueiaNumeracaoDevolucao tests further down.
    origemDevolucao();
    recepcoes();
    planoContasUnificado();
    origemComplementoDevolvido();
    // The tables must be locked before numeroNFePropria asks for the next number; otherwise two
    // sessions could be given the same one.
    bloqueiaNumeracaoDevolucao();
    nfeCancelada();
    numeroNFePropria();
    ordensCompraAnimais();
    totalNegativo();
    controleTimbrado();
    parcelaContrato();
    permissaoCategoria();
    // Asks about the stored situation, so these two still run in the post that closes the invoice.
    if (!fechada()) {
        recepcaoFisica();
        municipiosFrete();
    }
    equipamentos();
}

void NotaEntradaVerificacao::apiContabil()
{
    // Any value refuses the post, since only null means that the invoice did not come through the
    // API. Being first, this message comes before any other.
    if (!campo("IMPORTACAO_VELMARTO_API")->IsNull())
        recusa(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para "
                              "manutenção utilizar o cadastro de Manutenção Nota Entrada! "));
}

void NotaEntradaVerificacao::chaveRecusadaSefaz()
{
    if (!m_detalhe.existe)
        return;
    // A blank situation passes, as does an invoice without a key. The trimmed text is used only
    // for the test; the message shows the situation as the form holds it.
    const QString situacao = m_detalhe.erroChaveAcessoSefaz.trimmed();
    const QString chave = campo("CHAVE_ACESSO_NFE")->AsString();
    // Only an authorised key ("N": nothing wrong) is saved; cancelled, denied or any other
    // situation the service reports is refused as well as a key it cannot find.
    if (!situacao.isEmpty() && situacao != QLatin1String("N") && !chave.trimmed().isEmpty())
        recusa(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") + chave
            + QStringLiteral(" pois ela se encontra com a situação ") + m_detalhe.erroChaveAcessoSefaz
            + QStringLiteral(", na SEFAZ! Por favor,verifique! "));
}

void NotaEntradaVerificacao::serieProdutorRural()
{
    if (!m_detalhe.existe || m_detalhe.nfeProdutorRural != 1 || vazio(campo("SERIE")))
        return;
    // A series that is no number is outside the range as well.
    bool numero = false;
    // Both ends belong to the range: 920 and 969 pass, 919 and 970 are refused, and so is "92A".
    // An empty series has already left above.
    const int serie = campo("SERIE")->AsString().trimmed().toInt(&numero);
    if (!numero || serie < 920 || serie > 969)
        recusa(
            QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                           "verifique configuração nos Parametros Comerciais, aba Faturamento!"));
}

void NotaEntradaVerificacao::parceiroInformado()
{
    // Invoices generated by an import are exempt. For the others the form says which field holds
    // the partner, supplier or customer, and a name the dataset does not have counts as not
    // informed.
    if (!m_detalhe.existe || m_detalhe.geradaPorImportacao)
        return;
    if (vazio(m_nota.FindField(m_detalhe.campoParceiro)))
        recusa(QStringLiteral("Informe o ") + m_detalhe.rotuloParceiro
            + QStringLiteral(" para prosseguir com o cadastro da Nota de Entrada"));
}

// Counts other invoices of the same company, partner, number, series and origin, comparing the
// species without regard to case. The invoice's own key is excluded, so saving it again does not
// find itself. A match only raises a question, and the clerk may still save.
void NotaEntradaVerificacao::possivelDuplicata()
{
    const bool comFornecedor = !campo("CODIGO_FORNECEDOR")->IsNull();
    const bool comPropriedade = !campo("ID_PROPRIEDADE_RURAL")->IsNull();
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE", "  FROM norva_mat.nota_entrada n",
        " WHERE n.sequencial_nota_entrada <> :SEQUENCIAL_NOTA_ENTRADA",
        "   AND n.codigo_empresa = :CODIGO_EMPRESA" });
    // Supplier and customer codes are separate numberings, so supplier 10 must not match customer
    // 10. This condition keeps the two apart, and the NVL below can then compare a single code.
    q->SQL().Add(comFornecedor ? QStringLiteral("   AND n.codigo_fornecedor IS NOT NULL")
                               : QStringLiteral("   AND n.codigo_fornecedor IS NULL"));
    q->SQL().Add(QStringLiteral("   AND NVL(n.codigo_fornecedor, n.codigo_cliente) = :CODIGO_PARCEIRO"));
    q->SQL().Add(QStringLiteral("   AND n.nota_entrada = NVL(:NOTA_ENTRADA, 0)"));
    // In SQL a comparison with null is not true, so an invoice without a series finds no
    // duplicate. A missing number, in contrast, is compared as 0 through the NVL above.
    q->SQL().Add(QStringLiteral("   AND n.serie = :SERIE"));
    q->SQL().Add(QStringLiteral("   AND UPPER(n.especie) = UPPER(:ESPECIE)"));
    q->SQL().Add(QStringLiteral("   AND n.origem = :ORIGEM"));
    if (comPropriedade)
        q->SQL().Add(QStringLiteral("   AND n.id_propriedade_rural = :ID_PROPRIEDADE_RURAL"));
    // The values are assigned only once the text is complete. The rural property's parameter
    // exists only when its condition was added, so its assignment below repeats the same test.
    for (const char* nome :
        { "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "NOTA_ENTRADA", "SERIE", "ESPECIE", "ORIGEM" })
        q->ParamByName(QString::fromLatin1(nome))->AssignField(*campo(nome));
    // Must follow the same choice as the condition on the supplier code above, or the partner
    // would be compared with the wrong numbering.
    q->ParamByName(QStringLiteral("CODIGO_PARCEIRO"))
        ->AssignField(*campo(comFornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE"));
    if (comPropriedade)
        q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AssignField(*campo("ID_PROPRIEDADE_RURAL"));
    q->Open();
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0)
        return;
    const QString pergunta
        = QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo "
                         "apenas caracteres em maiúsculo ou minúsculo no campo \"Espécie\".")
        + QLatin1Char('\r') + QStringLiteral("Deseja realmente gravar essa Nota Fiscal?");
    if (m_tela.mensagem(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        throw ui::Abort();
}

void NotaEntradaVerificacao::entidadesAtivas()
{
    // One row for each kind of partner. codigo is both the invoice's field and the key column in
    // tabela, so the two names must be the same; nome is the invoice's field with the partner's
    // name.
    struct Entidade {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* erro;
    };
    static const Entidade entidades[] = {
        { "codigo_fornecedor", "RAZAO_SOCIAL_FORNECEDOR", "norva_mat.fornecedor",
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! " },
        { "codigo_cliente", "RAZAO_SOCIAL_CLIENTE", "norva_fin.cliente",
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! " },
        { "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "NORVA_VEN.Transportadora",
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! " },
        { "CODIGO_FUNCIONARIO", "NOME", "NORVA_RH.Funcionario",
            "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! " },
    };
    for (const Entidade& e : entidades) {
        const db::Field* codigo = campo(e.codigo);
        // A partner with no code, a code of 0 or no name on the invoice is treated as not informed
        // and is not looked up.
        if (codigo->IsNull() || codigo->AsFloat() == 0 || vazio(campo(e.nome)))
            continue;
        const QVariant id = BuscaValorCampo(QString::fromLatin1(e.tabela), QStringLiteral("id_entidade"),
            QString::fromLatin1(e.codigo), QString(), codigo->Value());
        // A partner row without an entity is passed on as entity 0, and EntidadeAtiva decides what
        // that means. Only an answer of 0 refuses the post.
        if (EntidadeAtiva(id.isNull() ? 0 : id.toDouble()) == 0)
            recusa(QString::fromUtf8(e.erro));
    }
}

void NotaEntradaVerificacao::modeloInformado()
{
    // An invoice stored as closed may lack the model, so reopening it is not blocked by this
    // check.
    if (fechada() || !vazio(campo("CODIGO_MODELO_DOCUMENTO")))
        return;
    // Does not use recusa, because the form has to turn to the page and the field between the
    // message and the exception.
    m_tela.mensagem(
        QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), ui::mtError, ui::mbOK);
    if (m_detalhe.existe) {
        m_tela.mostraPaginaDados();
        // The page is changed even on a hidden form, but the focus moves only while the form is
        // shown.
        if (m_detalhe.mostrando)
            m_tela.focaModelo();
    }
    throw ui::Abort();
}

// Loads the category for the rest of the run and checks the supplier. A category that is not found
// is not refused here: permissaoCategoria refuses it later.
void NotaEntradaVerificacao::categoriaEFornecedor()
{
    leCategoria();
    if (!m_categoria.existe)
        return;
    // A return's partner is a customer, so the supplier is required only for the other categories.
    // It must exist and have the situation "A"; the two failures share one message.
    if (m_categoria.devolucao != 1) {
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.UF, F.FORMA_CALCULO_DIFAL",
                "  FROM NORVA_MAT.FORNECEDOR F", " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                "   AND F.SITUACAO = 'A'" });
        q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->AssignField(*campo("CODIGO_FORNECEDOR"));
        q->Open();
        if (q->IsEmpty()) {
            m_tela.mensagem(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError, ui::mbOK);
            if (m_detalhe.mostrando)
                m_tela.focaParceiro();
            throw ui::Abort();
        }
        // The supplier's form of calculation replaces the invoice's only when the supplier has
        // one; otherwise the value already on the invoice stays.
        const db::Field* difal = q->FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"));
        if (!vazio(difal))
            campo("FORMA_CALCULO_DIFAL")->SetValue(difal->Value());
    }
    // This refusal applies to new invoices only and comes after the supplier's, so the clerk sees
    // the supplier's problem first.
    if (m_categoria.ativa == 0 && m_inserindo)
        recusa(QStringLiteral("Categoria informada não está ativa!"));
}

// Gives the document that the access key is compared with. Without a rural property it is the
// supplier's or the customer's. With one, the first filled value wins: the property's CNPJ, then
// the rancher's document, then the digits of the entity's. A property that is not found gives an
// empty text.
QString NotaEntradaVerificacao::documentoParceiro()
{
    const db::Field* propriedade = campo("ID_PROPRIEDADE_RURAL");
    if (vazio(propriedade)) {
        const bool fornecedor = !vazio(campo("CODIGO_FORNECEDOR"));
        return campo(fornecedor ? "CGC_FORNECEDOR" : "CGC_CLIENTE")->AsString();
    }
    // The outer join keeps a property whose entity has no rancher row; its rancher columns come
    // back null and the entity's document is used.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ pr.cnpj_propriedade, pe.possui_cnpj, pe.cpf_cnpj cpf_cnpj_pecuarista,",
            "       pe.cnpj cnpj_pecuarista, e.cpf_cnpj",
            "  FROM norva_pec.propriedade_rural pr, norva_pec.pecuarista pe, norva_ven.entidade e",
            " WHERE pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL", "   AND e.id_entidade = pr.id_entidade",
            "   AND pe.id_entidade(+) = pr.id_entidade" });
    q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AssignField(*propriedade);
    q->Open();
    if (q->IsEmpty())
        return {};
    auto texto
        = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); };
    if (!texto("CNPJ_PROPRIEDADE").isEmpty())
        return texto("CNPJ_PROPRIEDADE");
    // POSSUI_CNPJ chooses the column: at 0 the rancher's CPF_CNPJ, otherwise the CNPJ. If the
    // chosen one is empty the other is not tried, and the entity's document follows.
    const QString pecuarista = q->FieldByName(QStringLiteral("POSSUI_CNPJ"))->AsInteger() == 0
        ? texto("CPF_CNPJ_PECUARISTA")
        : texto("CNPJ_PECUARISTA");
    if (!pecuarista.isEmpty())
        return pecuarista;
    return SoNumeros(texto("CPF_CNPJ"));
}

// Both must hold: the form's key edit is enabled and the model is electronic. The first is tested
// first, so a disabled edit costs no query.
bool NotaEntradaVerificacao::ModeloDocumentoEletronico()
{
    return m_detalhe.chaveAcessoHabilitada && modeloEletronico();
}

// Whether the invoice's document model is electronic, whatever the key edit shows.
bool NotaEntradaVerificacao::modeloEletronico()
{
    // An invoice without a model counts as not electronic, and so does a model with no row in the
    // table.
    const db::Field* modelo = campo("ID_MODELO_DOCUMENTO_EFD");
    if (modelo->IsNull())
        return false;
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ M.ELETRONICO", "  FROM NORVA_FIS.MODELO_DOCUMENTO_EFD M",
        " WHERE M.ID_MODELO_DOCUMENTO_EFD = :ID_MODELO_DOCUMENTO_EFD" });
    q->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->AssignField(*modelo);
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("ELETRONICO"))->AsInteger() == 1;
}

// A key that does not apply is taken off the invoice, but never silently and never where the header's
// update keeps the stored key anyway (an imported invoice, a category that prints its own invoice).
// An electronic model's key is only locked, not wrong, and stays as stored; so does a well-formed
// key of an electronic document on an invoice whose model is not known.
void NotaEntradaVerificacao::retiraChaveAcesso(db::Field& chave)
{
    // The text is copied here because the message at the end still needs it after the field is
    // cleared. A key of blanks becomes null without a message, since no key is lost.
    const QString valor = chave.AsString().trimmed();
    if (valor.isEmpty()) {
        if (!chave.IsNull())
            chave.Clear();
        return;
    }
    // These two columns may be absent from the dataset; FindField then gives null and the value
    // counts as 0.
    const auto valor0 = [this](const char* nome) {
        const db::Field* f = m_nota.FindField(QString::fromLatin1(nome));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    // The model comes last because it takes a query; the invoice's own flags usually settle the
    // question before it.
    if (valor0("IMPRIME_NOTA") != 0 || valor0("IMPORTADA") == 1 || modeloEletronico())
        return;
    if (campo("ID_MODELO_DOCUMENTO_EFD")->IsNull() && chaveDocumentoEletronico(valor))
        return;
    chave.Clear();
    m_tela.mensagem(QStringLiteral("A Chave de Acesso ") + valor
            + QStringLiteral(" foi retirada da nota, pois o Modelo de Documento informado não é eletrônico."),
        ui::mtWarning, ui::mbOK);
}

// 44 digits with their check digit, of a model of electronic document (NF-e, CT-e, NFC-e, BP-e, ...).
bool NotaEntradaVerificacao::chaveDocumentoEletronico(const QString& chave)
{
    // Counting from 0, positions 20 and 21 of a key hold the document's model and position 43 the
    // check digit over the 43 digits before it. A key with "55" at position 20 and a matching last
    // digit is accepted; one with a letter or a space fails the digits test.
    static const QStringList modelos { QStringLiteral("55"), QStringLiteral("57"), QStringLiteral("59"),
        QStringLiteral("62"), QStringLiteral("63"), QStringLiteral("65"), QStringLiteral("66"),
        QStringLiteral("67") };
    return chave.size() == 44 && SoNumeros(chave) == chave
        && chave.mid(43, 1) == CalculaModulo11(chave.left(43), 9, false)
        && modelos.contains(chave.mid(20, 2));
}

// The tax authority's code of the partner's state; a state without a row or without a code is
// refused.
int NotaEntradaVerificacao::orgaoSefaz(const QString& uf)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ E.CODIGO_ORGAO_SEFAZ", "  FROM NORVA_MAT.ESTADO E", " WHERE E.UF = :UF" });
    q->ParamByName(QStringLiteral("UF"))->SetAsString(uf);
    q->Open();
    // recusa throws, so the read of the code below is made only when the state has a row. The two
    // messages tell a missing state apart from a state without its code.
    if (q->IsEmpty())
        recusa(QStringLiteral("Estado (") + uf
                + QStringLiteral(
                    ") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por "
                    "Favor Verifique o Cadastro!"),
            ui::mtWarning);
    const int orgao = q->FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"))->AsInteger();
    if (orgao == 0)
        recusa(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf
                + QStringLiteral(", Esse Código deve ser informado no Cadastro de estado!"),
            ui::mtWarning);
    return orgao;
}

void NotaEntradaVerificacao::chaveAcesso()
{
    // Without the detail form there is no key edit to tell whether the key applies: the key is
    // neither checked nor cleared.
    if (!m_detalhe.existe)
        return;
    db::Field* chave = campo("CHAVE_ACESSO_NFE");
    // With the key edit disabled or a model that is not electronic, no key is demanded;
    // retiraChaveAcesso decides whether one that is present is kept.
    if (!ModeloDocumentoEletronico()) {
        retiraChaveAcesso(*chave);
        return;
    }
    if (vazio(chave)) {
        m_tela.mensagem(
            QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
            ui::mtWarning, ui::mbOK);
        m_tela.focaChaveAcesso();
        throw ui::Abort();
    }
    bool serieNumerica = false;
    // The series is compared as a number, so "001" is taken as 1, while "1A" or an empty series is
    // refused here, before the key is examined.
    const int serie = campo("SERIE")->AsString().trimmed().toInt(&serieNumerica);
    if (!serieNumerica) {
        m_tela.mensagem(
            QStringLiteral(
                "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
            ui::mtWarning, ui::mbOK);
        m_tela.focaSerie();
        throw ui::Abort();
    }

    // Looked up before the comparison, so a state without a code is refused with its own message
    // and not as a divergence of the key.
    const int orgao = orgaoSefaz(campo("UF_CLIENTE_FORNECEDOR")->AsString());
    // Compares the key with the invoice's state code, partner document, issue date, model, series
    // and number. An empty answer means that they agree. A model that is not a number makes
    // inteiro throw a conversion error instead of giving a divergence.
    const QString divergencia = ValidaChaveAcesso(chave->AsString().trimmed(), orgao, documentoParceiro(),
        campo("DATA_EMISSAO")->AsDateTime(), inteiro(campo("CODIGO_MODELO_DOCUMENTO")->AsString()), serie,
        campo("NOTA_ENTRADA")->AsInteger(), m_lista.cnpjEmpresaEscolhida);
    if (divergencia.isEmpty())
        return;
    // Nobody sees a dialog of a post made while the detail form is hidden: the divergence is handed
    // on and the post goes on.
    if (!m_detalhe.mostrando) {
        m_tela.divergenciaChaveAceita(divergencia);
        return;
    }
    m_tela.mensagem(divergencia, ui::mtWarning, ui::mbOK);
    m_tela.focaChaveAcesso();
    throw ui::Abort();
}

void NotaEntradaVerificacao::complementoDeSiMesma()
{
    const db::Field* numero = campo("NOTA_ENTRADA");
    const db::Field* complemento = campo("NOTA_COMPLEMENTO");
    const db::Field* serie = campo("SERIE");
    const db::Field* serieComplemento = campo("SERIE_COMPLEMENTO");
    // Number and series must both be equal to refuse: 120/1 complementing 120/1 is refused, 120/1
    // complementing 120/2 passes, and so does an invoice that names no complement.
    if (complemento->IsNull() || complemento->AsFloat() != numero->AsFloat()
        || serie->AsString() != serieComplemento->AsString())
        return;
    adverte(QStringLiteral("O N° da NF(") + numero->AsString() + QLatin1Char('/') + serie->AsString()
        + QLatin1Char(')') + QStringLiteral(" não pode ser igual ao N° da NF Complementar(")
        + complemento->AsString() + QLatin1Char('/') + serieComplemento->AsString() + QLatin1Char(')'));
}

void NotaEntradaVerificacao::emissaoOrdensCompra()
{
    // The screen decides whether this rule applies, and it is asked only when the detail form
    // exists.
    if (!m_detalhe.existe || !m_tela.validarEmissaoCompra())
        return;
    // Looks for orders issued later than the invoice they were delivered on. The comparison is
    // strict, so an order with the same issue date and time passes.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE", "  FROM norva_mat.v_ordem_compra_entregue o",
            " WHERE o.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND o.data_emissao > :DATA_EMISSAO" });
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AssignField(*campo("SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("DATA_EMISSAO"))->AssignField(*campo("DATA_EMISSAO"));
    q->Open();
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0)
        recusa(
            QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
}

void NotaEntradaVerificacao::origemDevolucao()
{
    // A new return gets "D" when its category prints the return invoice and "M" when it does not,
    // replacing whatever origin was typed. Existing invoices keep theirs.
    if (m_inserindo && m_categoria.devolucao == 1)
        campo("ORIGEM")->SetAsString(
            m_categoria.imprimeNotaDevolucao == 1 ? QStringLiteral("D") : QStringLiteral("M"));
}

// Two rules. In the "EN" flow, for categories that are not returns, the reception is searched by
// number, series and supplier and set against the category's stock setting. After that, in any
// flow, a category that asks for a reception requires one on the invoice.
void NotaEntradaVerificacao::recepcoes()
{
    const bool idRecepcaoVazio = campo("ID_RECEPCAO_PRODUTO")->IsNull();
    if (m_lista.fluxoEntrada == QLatin1String("EN") && m_categoria.devolucao != 1) {
        // Starts as this invoice. For a complement category BuscaNFOrigem replaces it with the
        // first invoice of the chain, so the reception is searched under that number and series.
        TRetornoNFOrigem nf;
        nf.codigo_empresa = campo("CODIGO_EMPRESA")->AsFloat();
        nf.sequencial_nota_entrada = campo("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
        nf.Nota_Entrada = campo("NOTA_ENTRADA")->AsFloat();
        nf.Serie = campo("SERIE")->AsString();
        nf.Nota_Complemento = campo("NOTA_COMPLEMENTO")->AsFloat();
        nf.Serie_Complemento = campo("SERIE_COMPLEMENTO")->AsString();
        nf.devolucao = m_categoria.devolucao;
        nf.cod_cli_for = campo("CODIGO_FORNECEDOR")->AsFloat();
        if (m_categoria.notaComplemento == 1)
            nf = BuscaNFOrigem(*m_lista.buscaOrigem, nf);
        auto q
            = NovaQuery({ "SELECT /*PRG #1753*/ r.id_recepcao_produto", "  FROM norva_ven.recepcao_produto r",
                " WHERE r.numero_nota_entrada = :NUMERO_NOTA_ENTRADA", "   AND r.serie = :SERIE",
                "   AND r.id_entidade = (SELECT f.id_entidade FROM norva_mat.fornecedor f",
                "                         WHERE f.codigo_fornecedor = :CODIGO_FORNECEDOR)" });
        // The values come from nf and not from the row, because for a complement they belong to
        // the invoice at the start of the chain.
        q->ParamByName(QStringLiteral("NUMERO_NOTA_ENTRADA"))->SetAsFloat(nf.Nota_Entrada);
        q->ParamByName(QStringLiteral("SERIE"))->SetAsString(nf.Serie);
        q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(nf.cod_cli_for);
        q->Open();
        const bool existe = !q->IsEmpty();
        // Only "S" counts as updating the stock. With any other value, an empty one included, a
        // reception that is found refuses the post.
        if (m_categoria.atualizaEstoqueEntrada == QLatin1String("S")) {
            if (existe && m_categoria.solicitaNumeroRecepcao == 1 && idRecepcaoVazio)
                recusa(QStringLiteral(
                    "Não existe recepção para esta nota. É necessário recepcionar a mercadoria."));
        } else if (existe) {
            recusa(QStringLiteral(
                       "A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção "
                       "para esta nota.")
                + QLatin1Char('\r') + QStringLiteral("Não é possível gravar a nota."));
        }
    }
    if (m_categoria.solicitaNumeroRecepcao == 1 && idRecepcaoVazio)
        recusa(QStringLiteral(
                   "A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para "
                   "esta nota.")
            + QLatin1Char('\r') + QStringLiteral("Informe uma Recepção!"));
}

// Checks the cost object against the ledger account and then the account itself, when the form
// works with the unified chart of accounts. Both use CODIGO_EMPENHO, the account chosen on the
// invoice.
void NotaEntradaVerificacao::planoContasUnificado()
{
    if (!m_detalhe.existe || m_detalhe.planoContasUnificado != 1)
        return;
    const db::Field* empenho = campo("CODIGO_EMPENHO");
    db::Query& conta = m_tela.contaContabil(empenho->Value());
    // The screen owns this query and may leave it closed or empty. daConta then answers 0, which
    // reads as an account without a cost object or a cost centre.
    const bool temConta = conta.Active() && !conta.IsEmpty();
    auto daConta = [&](const char* nome) {
        return temConta ? conta.FieldByName(QString::fromLatin1(nome))->AsInteger() : 0;
    };
    db::Field* objeto = campo("CODIGO_OBJETO_CUSTO");
    if (daConta("POSSUI_OBJETO_CUSTO") >= 1) {
        // The object must be active and linked to this account. An empty object matches no row, so
        // an account that has cost objects also makes the field mandatory.
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE",
            "  FROM NORVA_GER.OBJETO_CUSTO o, norva_fis.conta_contabil_objeto_custo c",
            " WHERE o.codigo_objeto_custo = :CODIGO_OBJETO_CUSTO", "   AND o.ativo = 1",
            "   AND c.codigo_objeto_custo = o.codigo_objeto_custo",
            "   AND c.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL" });
        q->ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AssignField(*objeto);
        q->ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
            ->AssignField(*conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")));
        q->Open();
        if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0)
            recusa(QStringLiteral(
                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    }
    // Clears the field instead of refusing. The 0 also stands for no account found, so without an
    // account the cost object is taken off as well.
    if (daConta("POSSUI_CENTRO_CUSTO") == 0 && !objeto->IsNull())
        objeto->Clear();
    if (vazio(empenho))
        return;
    // The account must be active, of financial type 1, without child accounts, and belong to the
    // invoice's company or to the head company of that branch. A branch can therefore use its head
    // company's accounts.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE",
        "  FROM NORVA_GER.EMPENHO e, NORVA_FIS.CONTA_CONTABIL c", " WHERE e.codigo_empenho = :CODIGO_EMPENHO",
        "   AND e.ativo = 1", "   AND e.tipo_empenho_financeiro = 1", "   AND c.conta = e.codigo_empenho",
        "   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c.codigo_conta_contabil) = 0",
        "   AND (c.codigo_empresa = :CODIGO_EMPRESA",
        "        OR c.codigo_empresa IN (SELECT f.codigo_empresa_matriz FROM NORVA_FIS.FILIAL f",
        "                                 WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA))" });
    q->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->AssignField(*empenho);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->AssignField(*campo("CODIGO_EMPRESA"));
    q->Open();
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0)
        recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                              "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
}

void NotaEntradaVerificacao::origemComplementoDevolvido()
{
    // The origin matters only to an invoice being closed now, so it is looked for only then.
    if (m_categoria.notaComplemento != 1 || m_categoria.devolucao != 1 || !fechandoAgora())
        return;
    // Looks for the complemented invoice by number, series and customer. The NVL prefers the
    // customer code of the stored invoice, so one recorded for a supplier matches when its
    // supplier code equals the customer code here.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ n.sequencial_nota_entrada", "  FROM norva_mat.nota_entrada n",
        " WHERE n.nota_entrada = :NOTA_COMPLEMENTO", "   AND n.serie = :SERIE_COMPLEMENTO",
        "   AND NVL(n.codigo_cliente, n.codigo_fornecedor) = :CODIGO_CLIENTE" });
    for (const char* nome : { "NOTA_COMPLEMENTO", "SERIE_COMPLEMENTO", "CODIGO_CLIENTE" })
        q->ParamByName(QString::fromLatin1(nome))->AssignField(*campo(nome));
    q->Open();
    if (!q->IsEmpty())
        return;
    adverte(QStringLiteral("A categoria Informada (") + campo("NOME_CATEGORIA")->AsString()
        + QStringLiteral(") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. ")
        + QLatin1Char('\r') + QStringLiteral("A NF informada (") + campo("NOTA_COMPLEMENTO")->AsString()
        + QLatin1Char('-') + campo("SERIE_COMPLEMENTO")->AsString() + QStringLiteral(") não existe."));
}

void NotaEntradaVerificacao::bloqueiaNumeracaoDevolucao()
{
    // The lock is heavy, so it is taken only for a new invoice of origin "D" with NF-e in use and
    // the environment set to 1.
    if (m_lista.utilizaNfe != 1 || m_lista.tipoAmbiente != 1 || !m_inserindo
        || campo("ORIGEM")->AsString() != QLatin1String("D"))
        return;
    // Serialises the numbering of own return NF-e until the saving transaction ends.
    auto q = NovaQuery({ "BEGIN /*PRG #1753*/", "  LOCK TABLE norva_mat.nota_saida IN EXCLUSIVE MODE;",
        "  LOCK TABLE norva_mat.nota_entrada IN EXCLUSIVE MODE;", "END;" });
    // An exclusive table lock lets other sessions read but makes their writes to both tables wait
    // until this transaction ends, so the save that follows should be short.
    q->ExecSQL();
}

void NotaEntradaVerificacao::nfeCancelada()
{
    if (!m_detalhe.existe)
        return;
    db::Field* situacao = campo("SITUACAO");
    // Brings the row in line with the NF-e instead of refusing. When this happens while the
    // invoice is being closed, the new "F" becomes "C"; fechandoAgora is then false and
    // equipamentos does nothing.
    if (m_tela.situacaoNfe(campo("SEQUENCIAL_NOTA_ENTRADA")->AsFloat()) == QLatin1String("C")
        && situacao->AsString() != QLatin1String("C"))
        situacao->SetAsString(QStringLiteral("C"));
}

void NotaEntradaVerificacao::numeroNFePropria()
{
    // A number the save took under the numbering lock is the one stored; every other new invoice the
    // company prints takes the server's number.
    if (!m_detalhe.existe || !m_inserindo || campo("IMPRIME_NOTA")->AsFloat() != 1
        || m_detalhe.numeroTomadoSobBloqueio)
        return;
    // The return is tested first, so a return invoice of a rural producer uses "DS" and not "NEP".
    const QString tipo = m_categoria.devolucao == 1 ? QStringLiteral("DS")
        : m_detalhe.nfeProdutorRural == 1           ? QStringLiteral("NEP")
                                                    : QStringLiteral("NE");
    // Replaces any number typed in the field, and runs after the lock that
    // bloqueiaNumeracaoDevolucao takes for own returns.
    campo("NOTA_ENTRADA")->SetValue(m_tela.proximoNumeroNFe(*campo("CODIGO_EMPRESA"), tipo));
}

void NotaEntradaVerificacao::ordensCompraAnimais()
{
    if (!m_detalhe.existe || m_categoria.exigeOrdemCompraAnimais != 1 || !m_detalhe.validaOrdemCompraAnimais)
        return;
    db::Query& ordens = m_tela.ordensCompraAnimais();
    bool semOrdens = false;
    // When the form has already read the orders, its open query answers and the database is not
    // asked again.
    if (ordens.Active()) {
        semOrdens = ordens.IsEmpty();
    } else {
        // The detail form has not read the orders of this invoice: count them.
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE", "  FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO O",
                " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" });
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->AssignField(*campo("SEQUENCIAL_NOTA_ENTRADA"));
        q->Open();
        semOrdens = q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0;
    }
    if (semOrdens)
        recusa(QStringLiteral(
            "A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"));
}

void NotaEntradaVerificacao::totalNegativo()
{
    // Tests the total stored in the row and does not compute it again, so it must be up to date
    // before the post. A total of 0 passes.
    if (campo("VALOR_TOTAL")->AsFloat() < 0)
        recusa(QStringLiteral(
                   "O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor "
                   "total dos Produtos ou dos Serviços ou se o valor do desconto não está deixando o total "
                   "da nota com valor Negativo!"),
            ui::mtWarning);
}

void NotaEntradaVerificacao::controleTimbrado()
{
    db::Query& config = *m_lista.configuracao;
    // The list's configuration query is opened on first use and left open, so later posts find it
    // ready.
    if (!config.Active())
        config.Open();
    // The stamp is checked only for companies whose country code is this one; for the others the
    // fields below are left as they are.
    if (config.IsEmpty() || config.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsFloat() != 5860)
        return;
    const db::Field* timbrado = campo("NUMERO_TIMBRADO");
    if (vazio(timbrado))
        return;
    // The stamp may belong to the invoice's supplier or, for a customer, to a supplier registered
    // under the same entity. UNION merges a record found both ways, and the order by the second
    // column puts the earliest validity first.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ t.id_controle_timbrado, t.data_validade",
        "  FROM norva_fis.controle_timbrado t", " WHERE t.numero_timbrado = :NUMERO_TIMBRADO",
        "   AND t.codigo_fornecedor = :CODIGO_FORNECEDOR", "UNION",
        "SELECT t.id_controle_timbrado, t.data_validade",
        "  FROM norva_fis.controle_timbrado t, norva_mat.fornecedor f, norva_fin.cliente c",
        " WHERE t.numero_timbrado = :NUMERO_TIMBRADO", "   AND f.codigo_fornecedor = t.codigo_fornecedor",
        "   AND f.id_entidade = c.id_entidade", "   AND c.codigo_cliente = :CODIGO_CLIENTE", " ORDER BY 2" });
    for (const char* nome : { "NUMERO_TIMBRADO", "CODIGO_FORNECEDOR", "CODIGO_CLIENTE" })
        q->ParamByName(QString::fromLatin1(nome))->AssignField(*campo(nome));
    q->Open();
    if (q->IsEmpty())
        recusa(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
    // The first row is taken, so among several records of the same stamp the one that expires
    // soonest gives the invoice its identifier and validity.
    campo("ID_CONTROLE_TIMBRADO")->SetValue(q->FieldValues(QStringLiteral("ID_CONTROLE_TIMBRADO")));
    campo("DATA_VALIDADE")->SetValue(q->FieldValues(QStringLiteral("DATA_VALIDADE")));
}

void NotaEntradaVerificacao::parcelaContrato()
{
    if (!m_detalhe.existe || m_detalhe.contratoDespesa != 1 || vazio(campo("ID_CONTRATO")))
        return;
    // Equal dates pass. An instalment without a due date counts as the year 1 and is refused when
    // the invoice has an entry date; with both empty the two are equal and the post goes on.
    if (dataOuInicio(campo("VENCIMENTO_PARCELA")) < dataOuInicio(campo("DATA_ENTRADA")))
        recusa(QStringLiteral(
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
            "parcela do título do contrato!"));
}

void NotaEntradaVerificacao::permissaoCategoria()
{
    // A missing or inactive category is refused without a query, with the same message as a
    // missing permission.
    bool permitida = m_categoria.existe && m_categoria.ativa == 1;
    // Only a category that restricts its users is looked up. USER is the database account of the
    // session, so the permission follows the login and not a name kept by the program.
    if (permitida && m_categoria.utilizaPermissaoUsuario != 0) {
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE", "  FROM NORVA_MAT.CATEGORIA_ENTRADA_USUARIO u",
                " WHERE u.sequencial_categoria_entrada = :SEQUENCIAL_CATEGORIA_ENTRADA",
                "   AND u.usuario = USER" });
        q->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
            ->AssignField(*campo("SEQUENCIAL_CATEGORIA_ENTRADA"));
        q->Open();
        permitida = q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0;
    }
    if (!permitida)
        recusa(
            QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
}

void NotaEntradaVerificacao::recepcaoFisica()
{
    if (m_categoria.possuiRecepcaoFisica != 1)
        return;
    // Finds the physical reception, type "N", by number, series, company and the entity that has
    // the supplier's code. Without one nothing is compared: its absence does not refuse the post.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ r.id_recepcao_produto, r.data_recepcao",
        "  FROM NORVA_VEN.RECEPCAO_PRODUTO r, NORVA_VEN.ENTIDADE e", " WHERE r.tipo = 'N'",
        "   AND r.numero_nota_entrada = :NOTA_ENTRADA", "   AND r.serie = :SERIE",
        "   AND r.codigo_empresa = :CODIGO_EMPRESA", "   AND e.id_entidade = r.id_entidade",
        "   AND e.codigo_entidade = :CODIGO_FORNECEDOR" });
    for (const char* nome : { "NOTA_ENTRADA", "SERIE", "CODIGO_EMPRESA", "CODIGO_FORNECEDOR" })
        q->ParamByName(QString::fromLatin1(nome))->AssignField(*campo(nome));
    q->Open();
    if (q->IsEmpty())
        return;
    const QDateTime recepcao = q->FieldByName(QStringLiteral("DATA_RECEPCAO"))->AsDateTime();
    db::Field* entrada = campo("DATA_ENTRADA");
    // Days are compared: a reception stamped with its hour is still the entry day.
    if (recepcao.date() == entrada->AsDateTime().date())
        return;
    const QString id = q->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsString();
    const QString data = text::dateToStr(recepcao.date());
    // An invoice issued on the 13th and received on the 12th is refused, as changing the entry
    // date could not mend it. Issued on the 10th, received on the 12th and entered on the 13th, it
    // leads to the question below.
    if (campo("DATA_EMISSAO")->AsDateTime().date() > recepcao.date())
        recusa(QStringLiteral(
                   "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota "
                   "está maior que a Data da Recepção Física das mercadorias! Recepção Física no. ")
                + id + QStringLiteral(" feita na data: ") + data + QStringLiteral("! Verifique!"),
            ui::mtWarning);
    const QString pergunta
        = QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física "
                         "das mercadorias! Recepção Física no. ")
        + id + QStringLiteral(" feita na data: ") + data
        + QStringLiteral("! Deseja atualizar a Data Entrada da Nota? (S/N)");
    // Declining the question stops the post; the invoice is not saved with the two dates apart.
    if (m_tela.mensagem(pergunta, ui::mtInformation, ui::mbYesNo) != ui::mrYes)
        throw ui::Abort();
    // The entry date takes the reception's hour as well, which the comparison by days above
    // accepts on the next save.
    entrada->SetAsDateTime(recepcao);
}

void NotaEntradaVerificacao::municipiosFrete()
{
    // The rule concerns these three transport models; the text is trimmed, so a padded code is
    // still recognised.
    const QString modelo = campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
    if (modelo != QLatin1String("57") && modelo != QLatin1String("63") && modelo != QLatin1String("67"))
        return;
    if (!m_inserindo && campo("SITUACAO")->OldValue().toString() == QLatin1String("F"))
        return;
    // Origin and destination are tested apart, so the clerk is told which one is missing, the
    // origin first.
    if (campo("ORIGEM_FRETE")->IsNull())
        recusa(QStringLiteral(
            "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
            "Origem. Por favor, verifique!"));
    if (campo("DESTINO_FRETE")->IsNull())
        recusa(QStringLiteral(
            "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
            "Destino. Por favor, verifique!"));
}

// Runs only in the post that closes the invoice, and only for a category that asks for equipment
// by item. It then requires an asset on every cost-object row, and a fuel quantity and a mileage
// on the rows of fuel items.
void NotaEntradaVerificacao::equipamentos()
{
    if (!fechandoAgora())
        return;
    const db::Field* sequencial = campo("SEQUENCIAL_NOTA_ENTRADA");
    {
        // Reads the setting through the invoice's row in the database and not through m_categoria,
        // which does not load it. The category stored for the invoice is therefore the one that
        // counts.
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ NVL(c.informar_equipamento_item, 0) INFORMAR_EQUIPAMENTO_ITEM",
                "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA c, NORVA_MAT.NOTA_ENTRADA n",
                " WHERE n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA",
                "   AND c.sequencial_categoria_entrada = n.sequencial_categoria_entrada" });
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AssignField(*sequencial);
        q->Open();
        if (q->IsEmpty() || q->FieldByName(QStringLiteral("INFORMAR_EQUIPAMENTO_ITEM"))->AsInteger() != 1)
            return;
    }
    const QString verifique = QStringLiteral("\r\nPor favor, verifique!");
    {
        // A null asset and an asset of 0 both count as not informed, and a single such row is
        // enough to refuse.
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE",
            "  FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA o",
            " WHERE o.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA", "   AND NVL(o.id_bem, 0) = 0" });
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AssignField(*sequencial);
        q->Open();
        if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0)
            recusa(QStringLiteral("Atenção! Na Distribuição Financeira, o Patrimônio não foi informado!")
                + verifique);
    }
    // An item is fuel when its material's group and family are both those set for the company, so
    // a company without these parameters has no fuel items and passes. Either value null or 0
    // refuses: 40 litres with a mileage of 0 does not close.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE",
        "  FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA o, NORVA_MAT.ITEM_ENTRADA i, NORVA_MAT.MATERIAL m,",
        "       NORVA_FRO.PARAMETRO_EMPRESA p", " WHERE o.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA",
        "   AND i.sequencial_item_entrada = o.sequencial_item_entrada",
        "   AND m.codigo_material = i.codigo_material", "   AND p.codigo_empresa = :CODIGO_EMPRESA",
        "   AND m.codigo_grupo = p.codigo_grupo_combustivel",
        "   AND m.codigo_familia = p.codigo_familia_combustivel",
        "   AND (NVL(o.quantidade_combustivel, 0) = 0 OR NVL(o.km_atual, 0) = 0)" });
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AssignField(*sequencial);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->AssignField(*campo("CODIGO_EMPRESA"));
    q->Open();
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0)
        recusa(QStringLiteral(
                   "Atenção! Na Distribuição Financeira, Favor informar em Frotas - Quantidade e KM Atual !")
            + verifique);
}
