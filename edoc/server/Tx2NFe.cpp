/*
 * Turns the database rows of one NF-e into TX2 lines and stores them with the invoice. gerarTX2NFe
 * first collects the facts of the note in a Nota, which the later steps read, and then lets each
 * step append to nfe.NFe in text order. The header is read early because the access key, the
 * environment tag and the issue date come from it. Queries are kept by index in m_consultas and
 * reused, so a step asks for its query, binds the parameters and then opens it. varianteNativa
 * switches several steps between two behaviours, among them the references, the instalments and
 * the observations.
 */
#include "edoc/server/Tx2NFe.h"

#include <QCryptographicHash>

#include "edoc/server/ConsultasNFe.h"
#include "edoc/server/Tx2NFeConsultas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/fiscal/Secret.h"
#include "platform/sys/Installation.h"
#include "platform/ui/Clock.h"

namespace tx2 {

namespace sql {

// A parameter the query text does not contain is skipped without an error, so the same bindings
// can serve texts that differ. A misspelt name is skipped just as quietly.
void defineParametro(db::Query& q, const char* nome, const QVariant& valor)
{
    if (db::Param* p = q.Params().FindParam(QString::fromLatin1(nome)))
        p->SetValue(valor);
}

// Expects q to be open and leaves it open at its end; closing is up to the caller. Two rows give
// two complete parts, no rows give none.
void escreveGrupo(QStringList& linhas, db::Query& q, const QString& grupo)
{
    for (q.First(); !q.Eof(); q.Next()) {
        linhas << IncluirParte(grupo);
        adicionarCamposTX2(linhas, q);
        linhas << SalvarParte(grupo);
    }
}

} // namespace sql

using namespace sql;

namespace {

// The environment's first letter, upper-cased; "P" when there is none.
QString letraAmbiente(const QString& ambiente)
{
    // Trimming comes before the test, so a text of blanks counts as none; " homologa" gives "H".
    const QString a = ambiente.trimmed();
    return a.isEmpty() ? QStringLiteral("P") : a.left(1).toUpper();
}

// situacoes goes to the builder of the SQL text and is not bound as a parameter, so callers pass
// constant, already quoted codes such as "'002', '015'". A row whose first column is null counts
// as no match, just like an empty result.
bool existeSituacao(double id_nota, const char* situacoes)
{
    auto q = NovaQuery();
    q->SQL().Assign(sql::ExisteCST(situacoes));
    q->ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(id_nota);
    q->Open();
    return !q->IsEmpty() && !q->Fields(0)->IsNull();
}

} // namespace

// The code comes before the key, and Base64 is taken of the 20 raw digest bytes, not of their
// hexadecimal form, which gives 28 characters. Changing either yields a different hash.
QString hashCSRT(const QString& codigo, const QString& chave)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((codigo + chave).toUtf8(), QCryptographicHash::Sha1).toBase64());
}

// Just "1", with blanks around it allowed, switches this on; a missing or any other value means
// no.
bool faturamentoPorCaixa()
{
    return sys::installationSetting("NORVA_FATURAMENTO_CAIXA", QStringLiteral("FaturamentoPorCaixa"))
               .trimmed()
        == u"1";
}

// Every query slot starts empty and is filled by consulta on first use.
GeradorTX2NFe::GeradorTX2NFe(AmbienteTX2NFe ambiente)
    : m_ambiente(std::move(ambiente))
    , m_consultas(cTotal)
{
}

// Defined where db::Query is a complete type, as destroying the owned queries requires.
GeradorTX2NFe::~GeradorTX2NFe() = default;

// A filled slot returns before sqlTexto is called, so the text is built once. The slot keeps the
// text it first received: an index has to stand for the same text as long as the object lives,
// cObsCont included, whose text depends on varianteNativa. Closing the query readies it for new
// parameters.
db::Query& GeradorTX2NFe::consulta(int indice, TextoConsulta sqlTexto)
{
    if (auto& q = m_consultas[std::size_t(indice)]) {
        q->Close();
        return *q;
    }
    return consulta(indice, sqlTexto());
}

// sqlTexto is ignored here too once the slot is filled. The generator owns the query, and asking
// for the same index again closes it for whoever still holds the reference.
db::Query& GeradorTX2NFe::consulta(int indice, const QStringList& sqlTexto)
{
    auto& q = m_consultas[std::size_t(indice)];
    if (!q) {
        q = NovaQuery();
        q->SQL().Assign(sqlTexto);
    }
    q->Close();
    return *q;
}

void GeradorTX2NFe::gerarTX2NFe(TNFe& nfe)
{
    nfe.NFe.clear();
    nfe.NFe << QString::fromLatin1(kIncluir);

    Nota nota;
    nota.id = nfe.id_nota;
    nota.empresa = consultas_nfe::buscarEmpresaNotaFiscal(nota.id);
    nota.modelo = consultas_nfe::buscarModeloNotaFiscal(nota.id);
    nota.ambiente = letraAmbiente(m_ambiente.ambientePainel);
    // Captures nota by reference and reads model, environment and company at each call, so these
    // have to be filled in before the first use below.
    const auto vigencia = [&nota](const char* codigo, double versao) {
        return consultas_nfe::buscarVigenciaNotaTecnica(
            QString::fromLatin1(codigo), nota.modelo, nota.ambiente, versao, nota.empresa);
    };
    // v is another name for nota.vigencias: what is set here, hoje included, reaches the later
    // steps through nota.
    VigenciasNFe& v = nota.vigencias;
    v.nt2019001v162 = vigencia("2019.001", 1.62);
    v.nt2020005v100 = vigencia("2020.005", 1.00);
    v.nt2020005v120 = vigencia("2020.005", 1.20);
    v.nt2020006v100 = vigencia("2020.006", 1.00);
    v.nt2020006v110 = vigencia("2020.006", 1.10);
    v.nt2020006v120 = vigencia("2020.006", 1.20);
    v.nt2023004v111 = vigencia("2023.004", 1.11);
    // The in-process text compares every date with the database server's, as its queries do.
    v.hoje = m_ambiente.varianteNativa ? RetornaDataHoraServidor().date() : ui::Date();
    if (m_ambiente.varianteNativa)
        nota.creditoPresumido = consultas_nfe::buscarEnviaCreditoPresumido(nota.empresa) == 1;

    // Built once v is complete. The last member, the CSRT hash, starts empty because it needs the
    // access key, which is read further down.
    ContextoCabecalhoNFe contexto { v, existeSituacao(nota.id, "'900'"),
        existeSituacao(nota.id, "'051', '151', '251'"), existeSituacao(nota.id, "'002', '015', '053'"), {} };

    auto parametros = NovaQuery();
    parametros->SQL().Assign(sql::ParametrosVendasTransporte());
    parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(m_ambiente.empresaParametros);
    parametros->Open();
    // A company without a parameter row counts as 0.
    const int naoEnviaTransp = parametros->IsEmpty() ? 0 : parametros->Fields(0)->AsInteger();

    db::Query& cabecalho = consulta(cCabecalho, sql::TagsNFe);
    defineParametro(cabecalho, "ID_NOTA", nota.id);
    defineParametro(cabecalho, "IMPRESSORA_EDOC", m_ambiente.impressora);
    defineParametro(cabecalho, "NAO_ENVIA_TRANSP", naoEnviaTransp);
    cabecalho.Open();
    const db::Field* id = cabecalho.FindField(QStringLiteral("ID_A03"));
    // The identifier carries three characters before the 44 of the key, which mid(3, 44) skips. A
    // missing column or a value of three characters or fewer gives an empty key; the exception
    // then leaves just the opening line in nfe.NFe and nothing stored.
    nfe.chave_acesso = id ? id->AsString().mid(3, 44) : QString();
    if (nfe.chave_acesso.trimmed().isEmpty())
        throw core::ModuleError(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    // The CSRT code is a secret setting: hashed with the note's own key, never shown nor logged.
    const fiscal::Secret codigo(
        sys::installationSetting("NORVA_CSRT", QStringLiteral("CodigoCSRT")).trimmed());
    if (!codigo.isEmpty())
        contexto.hashCSRT = hashCSRT(codigo.reveal(), nfe.chave_acesso);

    // The validator sees the row before any header line is written, so an exception from it leaves
    // no half-written header.
    for (cabecalho.First(); !cabecalho.Eof(); cabecalho.Next()) {
        if (m_ambiente.validarNota)
            m_ambiente.validarNota(cabecalho, nota.id);
        Registro r = Registro::daLinha(cabecalho);
        // Environment and issue date are taken before the header rules get hold of r; the billing
        // step reads both from nota.
        nota.tpAmb = r.texto(QStringLiteral("tpAmb_B24"));
        const QString emissao = r.texto(QStringLiteral("dhEmi_B09"));
        // The date with time is preferred and the plain date is the fallback. The first ten
        // characters are enough: 2024-03-05T10:20:00 gives 2024-03-05. Text that does not parse
        // leaves an invalid date, which the billing step checks for.
        nota.emissao = QDate::fromString(
            (emissao.isEmpty() ? r.texto(QStringLiteral("dEmi_B09")) : emissao).left(10), Qt::ISODate);
        regrasCabecalhoNFe(r, contexto);
        r.escreve(nfe.NFe);
        adicionarReferenciasTX2NFe(nota, nfe.NFe);
        adicionarCobrancaTX2NFe(nota, nfe.NFe);
        adicionarExportacaoTX2NFe(nota, nfe.NFe);
        adicionarObservacoesContribuinteTX2(nota, nfe.NFe);
        adicionarAutorizacaoXMLTX2(nota, nfe.NFe);
    }
    cabecalho.Close();

    gerarItensTX2NFe(nota, nfe.NFe);
    adicionarPagamentosTX2NFe(nota, nfe);
    if (m_ambiente.adicionarEmailTX2NFe)
        m_ambiente.adicionarEmailTX2NFe(nfe);
    // The closing marker follows the form's e-mail lines, which keeps them inside the note, and
    // precedes the store, so the stored text is complete.
    nfe.NFe << QString::fromLatin1(kSalvar);
    gravarTX2NFe(nfe);
}

void GeradorTX2NFe::adicionarReferenciasTX2NFe(const Nota& nota, QStringList& linhas)
{
    // Outside the native variant the queries are written one after another with no list of keys,
    // so nothing here drops a key that two of them return.
    if (!m_ambiente.varianteNativa) {
        for (int i = 0; i < sql::kReferencias; ++i) {
            db::Query& q = consulta(cReferencia0 + i, sql::Referencias(i));
            defineParametro(q, "ID_NOTA", nota.id);
            q.Open();
            escreveGrupo(linhas, q, QStringLiteral("Nref"));
            q.Close();
        }
        return;
    }
    // The list of the keys written is cleared before and after, also when the writing fails.
    const auto limpa = [] {
        auto q = NovaQuery();
        q->SQL().Assign(sql::LimpaReferencias());
        q->ExecSQL();
    };
    limpa();
    // The catch takes every exception, aborts included. The bare throw stands after the inner try
    // has ended, so it raises the original failure again and not one from the cleaning.
    try {
        escreverReferenciasTX2NFe(nota, linhas);
    } catch (...) {
        try {
            limpa();
        } catch (const std::exception&) { // the first failure is the one reported
        }
        throw;
    }
    limpa();
}

void GeradorTX2NFe::escreverReferenciasTX2NFe(const Nota& nota, QStringList& linhas)
{
    // The complemented documents (query 1) are listed but not filtered; the fiscal-printer coupons
    // (query 6) carry no key and take part in neither.
    constexpr int kCuponsFiscais = 5;
    auto lista = NovaQuery();
    lista->SQL().Assign(sql::ListaReferencia());
    for (int i = 0; i < sql::kReferencias; ++i) {
        // i counts from 0, the comment above from 1: i = 0 is query 1 and i = 5 is query 6. The
        // order of the loop matters, since keys listed by one query are there for the filter of
        // the next ones.
        db::Query& q = consulta(cReferencia0 + i,
            i == 0 || i == kCuponsFiscais ? sql::Referencias(i) : sql::ReferenciasNaoListadas(i));
        defineParametro(q, "ID_NOTA", nota.id);
        q.Open();
        const db::Field* chave = i == kCuponsFiscais ? nullptr : q.FindField(QStringLiteral("refNFe_BA02"));
        for (q.First(); !q.Eof(); q.Next()) {
            linhas << IncluirParte(QStringLiteral("Nref"));
            adicionarCamposTX2(linhas, q);
            linhas << SalvarParte(QStringLiteral("Nref"));
            // Blank keys are not listed, and the others are trimmed so that padding does not make
            // equal keys differ.
            if (chave && !chave->AsString().trimmed().isEmpty()) {
                lista->ParamByName(QStringLiteral("CHAVE_NFE"))->SetAsString(chave->AsString().trimmed());
                lista->ExecSQL();
            }
        }
        q.Close();
    }
}

void GeradorTX2NFe::adicionarCobrancaTX2NFe(const Nota& nota, QStringList& linhas)
{
    db::Query& fatura = consulta(cFatura, sql::TagsNFeFatura);
    defineParametro(fatura, "ID_NOTA", nota.id);
    defineParametro(fatura, "AMBIENTE", nota.tpAmb);
    fatura.Open();
    // Without an invoice row the instalments are left out as well. The query stays open on this
    // path; consulta closes it at its next use.
    if (fatura.IsEmpty())
        return;
    Registro r = Registro::daLinha(fatura);
    regrasFaturaNFe(r, nota.tpAmb, nota.vigencias.hoje);
    linhas << QString::fromLatin1(kIncluirCobranca);
    r.escreve(linhas);
    linhas << QString::fromLatin1(kSalvarCobranca);
    fatura.Close();

    db::Query& duplicatas = consulta(cDuplicatas, sql::TagsNFeDuplicatas);
    defineParametro(duplicatas, "ID_NOTA", nota.id);
    duplicatas.Open();
    // The instalments are copied into memory first, because the test below needs their number
    // before any is written.
    std::vector<Registro> parcelas;
    for (duplicatas.First(); !duplicatas.Eof(); duplicatas.Next())
        parcelas.push_back(Registro::daLinha(duplicatas));
    duplicatas.Close();
    // The in-process text leaves out a single instalment due on or before the issue date.
    if (m_ambiente.varianteNativa && parcelas.size() == 1) {
        const QDate vencimento
            = QDate::fromString(parcelas[0].texto(QStringLiteral("dVenc_Y09")).left(10), Qt::ISODate);
        // Issued on 5 March, a single instalment due on 5 March is dropped and one due on 6 March
        // is written. If either date is invalid the instalment stays.
        if (vencimento.isValid() && nota.emissao.isValid() && vencimento <= nota.emissao)
            return;
    }
    int ordem = 0;
    for (Registro& d : parcelas) {
        // Numbers follow the order of the rows and start at 1; they replace whatever the query
        // gave for nDup_Y08.
        d.define(QStringLiteral("nDup_Y08"), numeroDuplicata(++ordem));
        linhas << QString::fromLatin1(kIncluirCobranca);
        d.escreve(linhas);
        linhas << QString::fromLatin1(kSalvarCobranca);
    }
}

// Writes at most the first row, without part markers, so the fields join the header lines before
// them.
void GeradorTX2NFe::adicionarExportacaoTX2NFe(const Nota& nota, QStringList& linhas)
{
    db::Query& q = consulta(cExportacao, sql::TagsNFeExportacao);
    defineParametro(q, "ID_NOTA", nota.id);
    q.Open();
    if (!q.IsEmpty())
        adicionarCamposTX2(linhas, q);
    q.Close();
}

void GeradorTX2NFe::adicionarObservacoesContribuinteTX2(const Nota& nota, QStringList& linhas)
{
    if (m_ambiente.varianteNativa) {
        // Every row, each its own part.
        db::Query& q = consulta(cObsCont, sql::ObsContRCDC);
        defineParametro(q, "ID_NOTA", nota.id);
        q.Open();
        escreveGrupo(linhas, q, QStringLiteral("OBSCONT"));
        q.Close();
        return;
    }
    // Only the first row, without part markers.
    db::Query& q = consulta(cObsCont, sql::ObsCont);
    defineParametro(q, "ID_NOTA", nota.id);
    q.Open();
    if (!q.IsEmpty())
        adicionarCamposTX2(linhas, q);
    q.Close();
}

void GeradorTX2NFe::adicionarAutorizacaoXMLTX2(const Nota& nota, QStringList& linhas)
{
    db::Query& q = consulta(cAutorizaXML, sql::TagsNFeAutorizaXML);
    defineParametro(q, "ID_NOTA", nota.id);
    q.Open();
    escreveGrupo(linhas, q, QStringLiteral("AUTXML"));
    q.Close();
}

// Runs after the text is complete and does not change it. An abort passes through to the caller;
// other standard exceptions are logged if the form gave a logger, and generation still counts as
// done.
void GeradorTX2NFe::gravarTX2NFe(const TNFe& nfe)
{
    try {
        auto q = NovaQuery();
        q->SQL().Assign(sql::GravaTX2());
        q->ParamByName(QStringLiteral("ARQUIVO_TX2"))->SetAsMemo(nfe.NFe.join(QStringLiteral("\r\n")));
        q->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nfe.id_nota);
        q->ExecSQL();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        if (m_ambiente.logErro)
            m_ambiente.logErro(QStringLiteral("Atenção! O TX2 da NF-e %1 não foi gravado: %2")
                                   .arg(nfe.id_nota)
                                   .arg(QString::fromUtf8(e.what())));
    }
}

} // namespace tx2
