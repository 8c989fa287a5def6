/*
 * Generates the NF-e output for a batch of notes of one kind and runs the progress window and the
 * dialogs that follow. gerarNFe looks up the kind, reads the company's parameters, puts the
 * requested keys under key 1 and opens the header; the header's notes then go under key 2, which
 * the conference print reads. For issuer 2 each header row also becomes a text block, stored in
 * the database and appended to m_corpo, which is written as one file after the loop. The queries
 * are shared members, reopened for the note Q_NF is on, so Q_NF must stay on that row while its
 * block is built.
 */
#include "printing/purchase/U_NFe.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QUrl>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/sys/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "printing/purchase/NFeTipos.h"
#include "printing/purchase/TextoNFe.h"
#include "printing/purchase/U_NFe_Msg.h"

namespace {

// A stage's error: its prefix, a carriage return and the message caught.
[[noreturn]] void relanca(const QString& prefixo, const std::exception& erro)
{
    // The message is decoded from UTF-8 and encoded to it again, so the accents of the prefix and
    // of the cause both survive.
    throw std::runtime_error((prefixo + u'\r' + QString::fromUtf8(erro.what())).toStdString());
}

// Runs one stage and gives its failure a context. No stage runs inside another, so an error gets a
// single prefix: a failure in abreItens reads as kPrefixoItens, a carriage return and the cause.
template<typename Etapa> void etapa(const QString& prefixo, Etapa&& executa)
{
    try {
        executa();
    } catch (const ui::Abort&) {
        // An abort is caught ahead of std::exception so that it passes on unchanged instead of
        // becoming an error message.
        throw;
    } catch (const std::exception& erro) {
        relanca(prefixo, erro);
    }
}

QString texto(const db::Dataset& conjunto, const char* campo)
{
    return conjunto.FieldByName(QString::fromLatin1(campo))->AsString();
}

// UTF-16 literals, converted with fromUtf16 where they are used; each heads the errors of the
// stage that hands it to etapa.
constexpr auto kPrefixoNotas = u" - Erro ao selecionar os dados da(s) nota(s): ";
constexpr auto kPrefixoItens = u" - Erro ao selecionar os dados do(s) item(ns) da nota: ";
constexpr auto kPrefixoLog = u" - Erro ao registro de log: ";
constexpr auto kPrefixoInformacoes = u" - Erro ao selecionar as informações adicionais da nota: ";
constexpr auto kPrefixoReferenciadas = u" - Erro ao selecionar os dados da(s) nota(s) referenciada(s): ";
constexpr auto kPrefixoTitulos = u" - Erro ao selecionar as informações do(s) título(s): ";

// The complement's length in the Z record.
constexpr qsizetype kTamanhoComplemento = 4344;

} // namespace

// Assigns only the SQL that does not depend on the note kind; Q_NF, Q_NFItem and
// Q_NF_Referenciadas get theirs from preparaConjuntos when a generation starts.
TF_NFe::TF_NFe(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("TF_NFe"))
    , Q_NF(QString::fromLatin1(kDataBase))
    , Q_NFItem(QString::fromLatin1(kDataBase))
    , Q_NF_Referenciadas(QString::fromLatin1(kDataBase))
    , Q_infCpl(QString::fromLatin1(kDataBase))
    , Q_TotalNFP(QString::fromLatin1(kDataBase))
    , Q_NPR(QString::fromLatin1(kDataBase))
    , Q_Titulo(QString::fromLatin1(kDataBase))
    , Q_Relatorio(QString::fromLatin1(kDataBase))
    , Q_RelatorioItens(QString::fromLatin1(kDataBase))
    , Q_RelatorioFatura(QString::fromLatin1(kDataBase))
{
    SetCaption(QStringLiteral(" Nota Fiscal Eletrônica"));
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetBounds(0, 0, 360, 130);
    lblBuscandoNFs.SetBounds(16, 12, 320, 16);
    lblMontandoNFe.SetBounds(16, 32, 320, 16);
    lblMontandoNFe.SetCaption(QStringLiteral("Montando estrutura do arquivo NFe"));
    lblGravandoNFe.SetBounds(16, 52, 320, 16);
    lblGravandoNFe.SetCaption(QStringLiteral("Gravando arquivo NFe"));
    GaugeProgressao.SetBounds(16, 76, 320, 18);
    for (ui::Label* rotulo : { &lblBuscandoNFs, &lblMontandoNFe, &lblGravandoNFe })
        rotulo->SetVisible(false);
    // The two hooks are public functions, so a caller can replace these default windows before
    // gerarNFe runs. The lambdas hold this and must not be called after the form is gone.
    MostraNaoGeradas = [this](const std::vector<QStringList>& linhas) {
        TF_NFe_Msg mensagem(this);
        mensagem.preencher_grid(linhas, int(linhas.size()));
        mensagem.ShowModal();
    };
    MostraConferencia = [this] { return ImprimeConferencia(); };
    Q_infCpl.SQL().Assign(nfe_tipos::informacoesAdicionais());
    Q_TotalNFP.SQL().Assign(nfe_tipos::totalNotasProdutor());
    Q_NPR.SQL().Assign(nfe_tipos::parcelasAcerto());
    Q_Titulo.SQL().Assign(nfe_tipos::titulos());
    // The conference layout is built once here; each print reuses it and reopens its queries.
    montaRelatorio();
    DoCreate();
}

TF_NFe::~TF_NFe() = default;

// The order of the steps matters: parameters, requested keys, the kind's SQL, header, notes, file,
// then the dialogs. A failure leaves as an exception and skips the steps after it, the closing of
// the window included.
void TF_NFe::gerarNFe(
    std::vector<int>& nronf, int count, int funcaoEmissor, double nfini, const QString& tpnf)
{
    // An unknown kind is refused before the parameters are read or a key list is touched.
    const nfe_tipos::TipoNota* tipo = nfe_tipos::tipoNota(tpnf);
    if (!tipo)
        throw std::runtime_error(QStringLiteral("A geração de NF-e das notas do tipo %1 não está disponível.")
                                     .arg(tpnf)
                                     .toStdString());
    const bool interativo = funcaoEmissor == 1;
    iniciaProgresso(count);
    leParametros();
    // The requested keys are registered before the header opens, because Q_NF is given no
    // parameter that names them.
    leNotasSolicitadas(nronf, count, *tipo);
    preparaConjuntos(*tipo);
    destacaEtapa(lblBuscandoNFs, true);
    reabreCabecalho();

    if (!Q_NF.IsEmpty()) {
        if (interativo) {
            Show();
            destacaEtapa(lblBuscandoNFs, false);
            destacaEtapa(lblMontandoNFe, true);
        }
        // Earlier entries go first, so that the conference print does not mix them with the notes
        // found now.
        LimpaClausulaIn(2);
        // Issuer 1 needs no text: it only registers the note ids under key 2 and leaves
        // m_processadas alone.
        if (m_parametros.tipoEmissor == 1) {
            for (Q_NF.First(); !Q_NF.Eof(); Q_NF.Next())
                InsereClausulaIn(2, Q_NF.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        } else {
            montaNotas(*tipo, nfini);
        }
        destacaEtapa(lblMontandoNFe, false);
        destacaEtapa(lblGravandoNFe, true);
        // With m_processadas empty no block was built, so no file is made.
        if (m_parametros.tipoEmissor == 2 && !m_processadas.isEmpty())
            gravaArquivo();
        destacaEtapa(lblGravandoNFe, false);
    }

    // Issuer 1 does not fill m_processadas, so there this check would report requested notes that
    // were in fact handled.
    if (m_parametros.tipoEmissor == 2)
        mostraNaoGeradas();
    // The window closes before the conference print and the questions, but the object must live
    // on: its queries and m_parametros are still used below.
    Close();
    bool encontrou = false;
    if (interativo && m_parametros.imprimeConferencia == 1)
        encontrou = MostraConferencia();
    // encontrou stays false when the conference print is switched off or finds no note, and then
    // transmission is not offered.
    if (interativo && m_parametros.tipoEmissor == 1 && m_parametros.imprimeConferencia == 1 && encontrou)
        ofereceTransmissao();
    // Key 2 is kept until this point because the conference print selects its notes by it.
    LimpaClausulaIn(2);
}

void TF_NFe::iniciaProgresso(int count)
{
    // The full length is the number of notes requested, while montaNotas steps once per header
    // row, so the gauge stops short when fewer rows are found.
    GaugeProgressao.SetMax(count);
    GaugeProgressao.SetPosition(0);
    lblBuscandoNFs.SetCaption(count < 2 ? QStringLiteral("Buscando dados da Nota Fiscal")
                                        : QStringLiteral("Buscando dados das Notas Fiscais"));
    for (ui::Label* rotulo : { &lblBuscandoNFs, &lblMontandoNFe, &lblGravandoNFe })
        rotulo->SetVisible(false);
}

// A company without parameters reads as empty texts and zeros.
void TF_NFe::leParametros()
{
    auto parametros = NovaQuery(
        { "SELECT /*PRG #8110*/ P.PASTA_DESTINO_NFE, P.IDENTIFICACAO_AMBIENTE_NFE, TRIM(P.IP_NFE) IP_NFE, "
          "TRIM(TO_CHAR(P.PORTA_NFE)) PORTA_NFE, P.TIPO_EMISSOR, P.IMPRIME_DANFE_CONFERENCIA ",
            "  FROM NORVA_VEN.PARAMETROS P ", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", RetornaEmpresaAtual().toInt() } });
    parametros->Open();
    m_parametros.pastaDestino = texto(*parametros, "PASTA_DESTINO_NFE");
    // The value 2 is what lets montaNotas number kind F from nfini.
    m_parametros.ambiente
        = parametros->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
    m_parametros.ip = texto(*parametros, "IP_NFE");
    m_parametros.porta = texto(*parametros, "PORTA_NFE");
    m_parametros.tipoEmissor = parametros->FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    m_parametros.imprimeConferencia
        = parametros->FieldByName(QStringLiteral("IMPRIME_DANFE_CONFERENCIA"))->AsInteger();
}

void TF_NFe::leNotasSolicitadas(const std::vector<int>& nronf, int count, const nfe_tipos::TipoNota& tipo)
{
    // Key 1 is emptied so that the keys of an earlier request do not join this one.
    LimpaClausulaIn(1);
    db::Query lista(QString::fromLatin1(kDataBase));
    lista.SQL().Assign(tipo.lista);
    // Both limits hold: with count 5 and three entries, three are read, and entries beyond count
    // are ignored.
    for (int i = 0; i < count && i < int(nronf.size()); ++i) {
        // The key is registered even if the list statement then finds no row; such a note gets no
        // entry in m_solicitadas, so mostraNaoGeradas does not mention it.
        InsereClausulaIn(1, nronf[size_t(i)]);
        lista.Close();
        lista.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsInteger(nronf[size_t(i)]);
        lista.Open();
        if (!lista.IsEmpty())
            m_solicitadas.push_back({ QString::number(nronf[size_t(i)]), texto(lista, "NOTA"),
                texto(lista, "SERIE"), texto(lista, "DESTINATARIO") });
    }
}

// Each query is closed before its statement changes. Only the header is opened next; items and
// referenced notes are opened per note, and a kind with an empty referenciadas statement leaves
// that query closed.
void TF_NFe::preparaConjuntos(const nfe_tipos::TipoNota& tipo)
{
    Q_NF.Close();
    Q_NF.SQL().Assign(tipo.cabecalho);
    Q_NFItem.Close();
    Q_NFItem.SQL().Assign(tipo.itens);
    Q_NF_Referenciadas.Close();
    Q_NF_Referenciadas.SQL().Assign(tipo.referenciadas);
}

void TF_NFe::reabreCabecalho()
{
    etapa(QString::fromUtf16(kPrefixoNotas), [this] {
        Q_NF.Close();
        Q_NF.Open();
    });
}

// Walks the header rows and, for issuer 2, builds, stores and collects their blocks. nfini is a
// copy, so the caller's number does not advance.
void TF_NFe::montaNotas(const nfe_tipos::TipoNota& tipo, double nfini)
{
    for (Q_NF.First(); !Q_NF.Eof(); Q_NF.Next()) {
        InsereClausulaIn(2, Q_NF.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        GaugeProgressao.StepBy(1);
        const QString chave = texto(Q_NF, "SEQUENCIAL_NOTA");
        m_processadas << QString::number(Q_NF.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat());
        QString complemento = complementoNota(tipo);

        qint64 numero = 0;
        // With nfini 500 and three notes of kind F in environment 2, the numbers are 500, 501 and
        // 502. In the other cases the number is the header's nNF.
        if (tipo.codigo == u"F" && nfini > -1 && m_parametros.ambiente == 2)
            numero = qint64(nfini++);
        else
            numero = qint64(Q_NF.FieldByName(QStringLiteral("nNF"))->AsFloat());
        // Overwritten at each note, so the file name carries the romaneio of the last one.
        if (tipo.codigo == u"F")
            m_textoCarga = QStringLiteral("(Romaneio_") + texto(Q_NF, "SEQUENCIAL_ROMANEIO") + u')';
        // gerarNFe sends here any issuer other than 1; one that is not 2 either has its notes
        // registered under key 2 and gets no text.
        if (m_parametros.tipoEmissor != 2)
            continue;

        // The limits start at 999999999 and 0, so the first note sets both. Notes 12, 10 and 15
        // end with 10 and 15, which go into the file name.
        m_menorNumero = std::min(m_menorNumero, numero);
        m_maiorNumero = std::max(m_maiorNumero, numero);
        abreItens();
        if (!tipo.referenciadas.isEmpty())
            complemento = complementoReferencias(tipo, complemento);
        if (tipo.cobranca)
            abreTitulos(numero);
        // The initialiser is positional and has to follow the order of FontesNota, titles before
        // referenced notes. A null pointer stands for rows the kind does not have.
        const QString bloco = texto_nfe::blocoNota({ Q_NF, Q_NFItem, tipo.cobranca ? &Q_Titulo : nullptr,
            tipo.referenciadas.isEmpty() ? nullptr : &Q_NF_Referenciadas, tipo.codigo,
            QString::number(numero), complemento });
        // Tested before the text is stored, so a note the file cannot hold is neither saved nor
        // added to m_corpo. The exception ends the batch without a file, while the texts of the
        // earlier notes are already committed.
        const QString fora = texto_nfe::caractereForaDoCodigo(bloco);
        if (!fora.isEmpty())
            throw std::runtime_error(
                QStringLiteral("A nota %1 tem o caractere \"%2\", que o arquivo NF-e não "
                               "comporta. Corrija o cadastro e gere a nota novamente.")
                    .arg(numero)
                    .arg(fora)
                    .toStdString());
        gravaTextoNota(tipo, chave, bloco);
        m_corpo += bloco;
    }
}

void TF_NFe::abreItens()
{
    etapa(QString::fromUtf16(kPrefixoItens), [this] {
        Q_NFItem.Close();
        Q_NFItem.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))
            ->SetAsFloat(Q_NF.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat());
        Q_NFItem.Open();
    });
}

// The kind's additional information, and for a cattle settlement the producer-note total and the
// instalments.
QString TF_NFe::complementoNota(const nfe_tipos::TipoNota& tipo)
{
    QString complemento;
    if (!tipo.complemento)
        return complemento;
    etapa(QString::fromUtf16(kPrefixoInformacoes), [&] {
        const double sequencial = Q_NF.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat();
        Q_infCpl.Close();
        Q_infCpl.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(sequencial);
        Q_infCpl.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsInteger(Q_NF.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
        Q_infCpl.ParamByName(QStringLiteral("TPNF"))->SetAsString(tipo.codigo);
        Q_infCpl.Open();
        for (Q_infCpl.First(); !Q_infCpl.Eof(); Q_infCpl.Next())
            complemento += texto(Q_infCpl, "OBSERVACAO") + u' ';
        // This return leaves only the lambda; the observations gathered so far are still cut to
        // length and returned below.
        if (tipo.codigo != u"FE")
            return;
        Q_TotalNFP.Close();
        Q_TotalNFP.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(sequencial);
        // The parameters have the same names as the header fields that fill them, so one loop
        // serves both.
        for (const char* campo : { "ID_PROPRIEDADE_RURAL", "ID_ORDEM_COMPRA_GADO" })
            Q_TotalNFP.ParamByName(QString::fromLatin1(campo))
                ->SetAsFloat(Q_NF.FieldByName(QString::fromLatin1(campo))->AsFloat());
        Q_TotalNFP.Open();
        complemento += texto(Q_TotalNFP, "NFP_VALOR_TOTAL");
        Q_NPR.Close();
        Q_NPR.ParamByName(QStringLiteral("ID_ACERTO"))
            ->SetAsFloat(Q_NF.FieldByName(QStringLiteral("ID_ACERTO"))->AsFloat());
        Q_NPR.Open();
        if (!Q_NPR.IsEmpty())
            complemento += QStringLiteral(" Desdobramento da(s) NPR(s).:");
        for (Q_NPR.First(); !Q_NPR.Eof(); Q_NPR.Next())
            complemento += texto(Q_NPR, "NPR");
    });
    return complemento.left(kTamanhoComplemento);
}

// Reopens the referenced notes (their B13/B14 records) and appends their heading to the complement.
QString TF_NFe::complementoReferencias(const nfe_tipos::TipoNota& tipo, const QString& complemento)
{
    etapa(QString::fromUtf16(kPrefixoReferenciadas), [this] {
        Q_NF_Referenciadas.Close();
        Q_NF_Referenciadas.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))
            ->SetAsFloat(Q_NF.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat());
        Q_NF_Referenciadas.Open();
    });
    // Without references the complement goes back as it came.
    if (Q_NF_Referenciadas.IsEmpty())
        return complemento;
    Q_NF_Referenciadas.First();
    // The first row's TIPO picks the heading for the whole list. Kind DS has one heading whatever
    // the type, kind A with type D gets the Saída one, and type C otherwise gives Nota
    // Complementar.
    const QString natureza = texto(Q_NF_Referenciadas, "TIPO");
    QString cabecalho;
    if (tipo.codigo == u"DS")
        cabecalho = QStringLiteral("Entrada devolução referente a:");
    else if (tipo.codigo == u"A" && natureza == u"D")
        cabecalho = QStringLiteral("Saída devolução referente a:");
    else if (natureza == u"C")
        cabecalho = QStringLiteral("Nota Complementar referente a:");
    // The loop continues from the first row, where First left the dataset, and ends past the last
    // one; blocoNota receives the dataset in that position.
    if (tipo.codigo == u"DS" || tipo.codigo == u"A")
        for (; !Q_NF_Referenciadas.Eof(); Q_NF_Referenciadas.Next())
            cabecalho += texto(Q_NF_Referenciadas, "observacao");
    // The outer trim drops the joining space when one side is empty. The cut comes last, so a long
    // complement costs the heading its end: 4300 characters leave 43 for it.
    return (complemento.trimmed() + u' ' + cabecalho.trimmed()).trimmed().left(kTamanhoComplemento);
}

// NFAT takes the number chosen by montaNotas, not nNF, so that with test numbering the titles
// agree with the number in the note's B record.
void TF_NFe::abreTitulos(qint64 numero)
{
    etapa(QString::fromUtf16(kPrefixoTitulos), [&] {
        Q_Titulo.Close();
        Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))
            ->SetAsFloat(Q_NF.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat());
        Q_Titulo.ParamByName(QStringLiteral("NFAT"))->SetAsString(QString::number(numero));
        Q_Titulo.Open();
    });
}

// Inserts the note's text or replaces the one kept from an earlier generation; the block commits.
void TF_NFe::gravaTextoNota(const nfe_tipos::TipoNota& tipo, const QString& chave, const QString& bloco)
{
    etapa(QString::fromUtf16(kPrefixoLog), [&] {
        // Table and column names cannot be bound as parameters, so they come from the kind's
        // definition and go in through arg; the key and the text are bound.
        const QString tabela = tipo.tabelaTexto;
        const QString coluna = tipo.chaveTexto;
        db::Query grava(QString::fromLatin1(kDataBase));
        // One anonymous block looks for the row, then inserts or updates it. C_TEXTO%NOTFOUND
        // stands in a line without arg and keeps its percent sign. The COMMIT ends the session's
        // transaction, so a stored note stays even if a later one fails.
        grava.SQL().Assign({
            QStringLiteral("DECLARE"),
            QStringLiteral("  V_EXISTE NUMBER;"),
            QStringLiteral("  CURSOR C_TEXTO IS"),
            QStringLiteral("      SELECT /*PRG #8110*/ 1 FROM %1 WHERE %2 = :SEQUENCIAL_NOTA; ")
                .arg(tabela, coluna),
            QStringLiteral("BEGIN"),
            QStringLiteral("  OPEN C_TEXTO;"),
            QStringLiteral("  FETCH C_TEXTO INTO V_EXISTE;"),
            QStringLiteral("  IF C_TEXTO%NOTFOUND THEN"),
            QStringLiteral("      INSERT INTO %1 (%2, NFE, DATA_CRIACAO, USUARIO_CRIACAO) "
                           "VALUES (:SEQUENCIAL_NOTA, :NOTA, SYSDATE, USER); ")
                .arg(tabela, coluna),
            QStringLiteral("  ELSE"),
            QStringLiteral(
                "      UPDATE /*PRG #8110*/ %1 SET NFE = :NOTA, DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = "
                "USER WHERE %2 = :SEQUENCIAL_NOTA; ")
                .arg(tabela, coluna),
            QStringLiteral("  END IF;"),
            QStringLiteral("  CLOSE C_TEXTO;"),
            QStringLiteral("  COMMIT;"),
            QStringLiteral("END;"),
        });
        grava.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(chave.toDouble());
        grava.ParamByName(QStringLiteral("NOTA"))->SetAsMemo(texto_nfe::textoBanco(bloco));
        grava.ExecSQL();
    });
}

// Notes 10 to 15 of kind F give NFe_10-15_, the user, an underscore, the server's time as
// ddMMyyyyHHmmss, (Romaneio_77) and .txt; for other kinds the romaneio part is empty.
void TF_NFe::gravaArquivo()
{
    const QString carga = semCaracteresProibidos(m_textoCarga);
    const QString nome = QStringLiteral("NFe_") + QString::number(m_menorNumero) + u'-'
        + QString::number(m_maiorNumero) + u'_' + semCaracteresProibidos(RetornaUsuario()) + u'_'
        + RetornaDataHoraServidor().toString(QStringLiteral("ddMMyyyyHHmmss")) + carga
        + QStringLiteral(".txt");
    const QString pasta = m_parametros.pastaDestino;
    // A blank folder is refused here because, with an empty pasta, the path built below would
    // start at the root.
    if (pasta.trimmed().isEmpty())
        throw std::runtime_error(
            "A pasta de destino do arquivo NF-e não está informada nos parâmetros de vendas da empresa.");
    // The name is built from the database's texts: it must stay one file inside the folder.
    if (nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QStringLiteral("..")))
        throw std::runtime_error(
            QStringLiteral("O nome do arquivo NF-e %1 não é válido.").arg(nome).toStdString());

    // Covers the missing folder, the conversion to bytes and the writing, so that a failure in any
    // of them reaches the user with the file's name and the path to check.
    etapa(QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + u'\r'
            + QStringLiteral("Verifique se o caminho ") + pasta + QStringLiteral(" está acessível."),
        [&] {
            if (!sys::folderExists(pasta))
                throw sys::Error(QStringLiteral("A pasta %1 não existe.").arg(pasta));
            const QString caminho = pasta.endsWith(u'/') ? pasta + nome : pasta + u'/' + nome;
            // For three notes the file opens with NOTA FISCAL|3| and a carriage return; the blocks
            // follow and bring their own record ends.
            sys::writeFileBytes(caminho,
                texto_nfe::bytesArquivo(QStringLiteral("NOTA FISCAL|") + QString::number(m_processadas.size())
                    + u'|' + texto_nfe::kFimRegistro + m_corpo));
        });
    ui::MessageDlg(QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!") + u'\r'
            + QStringLiteral("Salvo em: ") + pasta,
        ui::mtInformation, ui::mbOK);
}

void TF_NFe::mostraNaoGeradas()
{
    std::vector<QStringList> linhas;
    for (const NotaSolicitada& nota : m_solicitadas)
        if (!m_processadas.contains(nota.chave))
            linhas.push_back(
                { nota.chave, QStringLiteral("Nota: ") + nota.nota, QStringLiteral("Série: ") + nota.serie,
                    QStringLiteral("Destinatário: ") + nota.destinatario });
    if (!linhas.empty())
        MostraNaoGeradas(linhas);
}

void TF_NFe::ofereceTransmissao()
{
    if (ui::MessageDlg(QStringLiteral("NF-e(s) gerada(s) com sucesso!") + u'\r'
                + QStringLiteral("Deseja transmití-la(s)?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // The address is checked once the user has agreed; an unfit one gives a warning and nothing is
    // opened.
    const QUrl endereco = enderecoAplicacaoNFe(m_parametros.ip, m_parametros.porta);
    if (endereco.isEmpty()) {
        ui::MessageDlg(
            QStringLiteral("O endereço da aplicação NF-e (%1:%2) não é válido. Verifique o IP e a porta "
                           "nos parâmetros de vendas.")
                .arg(m_parametros.ip, m_parametros.porta),
            ui::mtWarning, ui::mbOK);
        return;
    }
    sys::openUrl(endereco);
}

// The label is made visible in both cases, so a finished stage stays on the window in plain type
// while the next one is bold.
void TF_NFe::destacaEtapa(ui::Label& etapa, bool destaque)
{
    etapa.SetVisible(true);
    etapa.Font().SetStyle(destaque ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0));
    repinta();
}

void TF_NFe::repinta()
{
    // Lets the window repaint while this thread is busy. Clicks and keys are held back, not lost:
    // Qt delivers them when events are next processed without this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QUrl enderecoAplicacaoNFe(const QString& ip, const QString& porta)
{
    // At most 253 characters, in labels of 1 to 63 (a first character, up to 61 more and a last
    // one) that neither start nor end with a hyphen; a..b and -a.b fail.
    static const QRegularExpression nomeHost(QStringLiteral(
        R"(^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$)"));
    static const QRegularExpression ipv4(QStringLiteral(R"(^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$)"));
    const QString host = ip.trimmed();
    const auto numeros = ipv4.match(host);
    if (numeros.hasMatch()) {
        for (int i = 1; i <= 4; ++i)
            if (numeros.captured(i).toInt() > 255)
                return {};
    } else if (!nomeHost.match(host).hasMatch()
        || host.contains(QRegularExpression(QStringLiteral("^[0-9.]+$")))) {
        return {};
    }
    // ok turns false for an empty text or one like 80a; 0 and 65536 convert and then fail the
    // range.
    bool ok = false;
    const int numeroPorta = porta.trimmed().toInt(&ok);
    if (!ok || numeroPorta < 1 || numeroPorta > 65535)
        return {};
    // Built part by part, so the scheme and the path stay fixed whatever the parameters hold.
    QUrl endereco;
    endereco.setScheme(QStringLiteral("http"));
    endereco.setHost(host);
    endereco.setPort(numeroPorta);
    endereco.setPath(QStringLiteral("/norva-nfe/"));
    return endereco;
}

// Nothing takes the place of a removed character: a/b:c gives abc. Dots stay, which is why
// gravaArquivo still looks for two in a row in the finished name.
QString semCaracteresProibidos(const QString& texto)
{
    QString limpo = texto;
    limpo.remove(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")));
    return limpo;
}
