/*
 * Writes the TX2 text of an MDF-e into its record, header first and then the groups in a set
 * order, and stores a copy in the database. Each group has one query, created on first use and
 * reused for later manifests; the methods open it, copy each row into a Registro and write that
 * between an opening and a closing line. Because the queries and the technical-note flags are
 * shared by all methods of the object, the flags must be set before a group that uses them is
 * opened. A failure to store the copy does not stop the text from being used.
 */
#include "edoc/server/Tx2MDFe.h"

#include "edoc/server/ConexaoManager.h"
#include "edoc/server/Tx2.h"
#include "edoc/server/Tx2NFe.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/fiscal/Secret.h"
#include "platform/sys/Installation.h"

namespace tx2 {

using namespace sql::mdfe;

namespace {

// The opening and closing lines are written even when the record has no field to write, so callers
// skip unwanted rows beforehand.
void bloco(QStringList& linhas, const QString& inicio, const QString& fim, const Registro& r)
{
    linhas << inicio;
    r.escreve(linhas);
    linhas << fim;
}

} // namespace

// One empty slot per group, indexed by the enum value; consulta fills a slot when its group is
// first asked for.
GeradorTX2MDFe::GeradorTX2MDFe(AmbienteTX2MDFe ambiente)
    : m_ambiente(std::move(ambiente))
    , m_consultas(kGrupos)
{
}

GeradorTX2MDFe::~GeradorTX2MDFe() = default;

// Returns the same query object each time for a group, with its text assigned once. The generator
// keeps ownership, and a group cannot be walked twice at the same time because both walks would
// share one cursor.
db::Query& GeradorTX2MDFe::consulta(Grupo grupo)
{
    auto& q = m_consultas[std::size_t(grupo)];
    if (!q) {
        q = NovaQuery();
        q->SQL().Assign(texto(grupo));
    }
    return *q;
}

// Leaves the query closed with the common parameters set, so the caller can bind further ones
// before opening it. Closing first matters because the query may still hold the rows of its last
// use.
db::Query& GeradorTX2MDFe::abre(Grupo grupo, double id_mdfe)
{
    db::Query& q = consulta(grupo);
    q.Close();
    // Each query takes only the values it names.
    const auto define = [&q](const char* nome, double valor) {
        if (db::Param* p = q.Params().FindParam(QString::fromLatin1(nome)))
            p->SetAsFloat(valor);
    };
    define("ID_MDFE", id_mdfe);
    define("NT_2021_001", m_notas.nt2021001);
    define("NT_2021_002", m_notas.nt2021002);
    define("NT_2022_001", m_notas.nt2022001);
    return q;
}

// Returns the number of blocks written, not of rows read. A row whose obrigatorio field is empty
// is skipped and not counted: three rows with one blank return 2. An empty obrigatorio name
// accepts all rows.
int GeradorTX2MDFe::escreveGrupo(QStringList& linhas, Grupo grupo, double id_mdfe, const QString& inicio,
    const QString& fim, const QString& obrigatorio)
{
    db::Query& q = abre(grupo, id_mdfe);
    q.Open();
    int escritos = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const Registro r = Registro::daLinha(q);
        if (!obrigatorio.isEmpty() && r.texto(obrigatorio).isEmpty())
            continue;
        bloco(linhas, inicio, fim, r);
        ++escritos;
    }
    q.Close();
    return escritos;
}

// One block per unloading municipality, holding its CT-e, paper CT, NF-e and paper NF in that order.
void GeradorTX2MDFe::escreveDescargas(QStringList& linhas, double id_mdfe)
{
    // This cursor stays open while the document queries run inside the loop; that works because
    // each group has its own query object.
    db::Query& municipios = abre(MunicipioDescarga, id_mdfe);
    municipios.Open();
    const struct {
        Grupo grupo;
        const char* nome;
    } documentos[] = { { CTe, "infCTe" }, { CT, "infCT" }, { NFe, "infNFe" }, { NF, "infNF" } };
    for (municipios.First(); !municipios.Eof(); municipios.Next()) {
        linhas << QStringLiteral("incluirinfMunDescarga");
        Registro::daLinha(municipios).escreve(linhas);
        const double codigo = municipios.FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->AsFloat();
        for (const auto& d : documentos) {
            db::Query& q = abre(d.grupo, id_mdfe);
            // Bound after abre and before Open, since abre knows only the manifest's id and the
            // note flags. Without it the query would keep the previous municipality's code.
            q.ParamByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->SetAsFloat(codigo);
            q.Open();
            const QString nome = QString::fromLatin1(d.nome);
            for (q.First(); !q.Eof(); q.Next())
                bloco(linhas, QStringLiteral("incluir") + nome, QStringLiteral("salvar") + nome,
                    Registro::daLinha(q));
            q.Close();
        }
        linhas << QStringLiteral("salvarinfMunDescarga");
    }
    municipios.Close();
}

void GeradorTX2MDFe::escreveSeguros(QStringList& linhas, double id_mdfe)
{
    db::Query& seguros = abre(Seguro, id_mdfe);
    seguros.Open();
    for (seguros.First(); !seguros.Eof(); seguros.Next()) {
        linhas << QStringLiteral("incluirseg");
        Registro::daLinha(seguros).escreve(linhas);
        // Taken through consulta rather than abre because its parameter is the insurance row's id,
        // not the manifest's; the closing that abre would do is therefore done here.
        db::Query& averbacoes = consulta(Averbacao);
        averbacoes.Close();
        averbacoes.ParamByName(QStringLiteral("ID_MDFE_SEGURO"))
            ->SetAsFloat(seguros.FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->AsFloat());
        averbacoes.Open();
        for (averbacoes.First(); !averbacoes.Eof(); averbacoes.Next()) {
            // The query leaves blank numbers out; a blank that came through still writes no group.
            if (averbacoes.Fields(0)->AsString().trimmed().isEmpty())
                continue;
            bloco(linhas, QStringLiteral("INCLUIRNAVER"), QStringLiteral("SALVARNAVER"),
                Registro::daLinha(averbacoes));
        }
        averbacoes.Close();
        linhas << QStringLiteral("salvarseg");
    }
    seguros.Close();
}

void GeradorTX2MDFe::fechaTodas()
{
    // Closes the result sets but keeps the query objects, so the next manifest reuses them. Slots
    // never used are still null and are passed over.
    for (auto& q : m_consultas)
        if (q)
            q->Close();
}

void GeradorTX2MDFe::gerarTX2MDFe(TMDFe& mdfe, double lote)
{
    // Runs on each way out, including the exception for a missing key, so no cursor stays open.
    const core::ScopeExit fecha([this] { fechaTodas(); });
    mdfe.MDFe.clear();
    // A reference to the record's own list: each line added below goes straight into the record,
    // and an exception leaves there whatever was written so far.
    QStringList& linhas = mdfe.MDFe;
    const double id = mdfe.id_mdfe;

    db::Query& cabecalho = abre(Cabecalho, id);
    cabecalho.Open();
    const db::Field* campoId = cabecalho.FindField(QStringLiteral("id_3"));
    // Skips the four-letter prefix of the id and takes the 44 digits of the key. A missing row or
    // field, or an id of four characters or fewer, gives an empty key and stops the work below
    // before any line is written.
    mdfe.chave_acesso = campoId && !cabecalho.IsEmpty() ? campoId->AsString().mid(4, 44) : QString();
    if (mdfe.chave_acesso.trimmed().isEmpty())
        throw core::ModuleError(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    Registro r = Registro::daLinha(cabecalho);
    cabecalho.Close();
    // The technician's hash as the layout defines it: the CSRT code (a secret setting) followed by
    // this manifest's own key; left out when the company sends none or no code is configured.
    const bool enviaHash = r.retira(QStringLiteral("AUX_ENVIA_HASH")).toString().trimmed() == u"1";
    const fiscal::Secret codigo(
        sys::installationSetting("NORVA_CSRT", QStringLiteral("CodigoCSRT")).trimmed());
    if (enviaHash && !codigo.isEmpty())
        r.define(QStringLiteral("hashCSRT_184"), hashCSRT(codigo.reveal(), mdfe.chave_acesso));
    else
        r.anula(QStringLiteral("hashCSRT_184"));

    // A check that was not supplied counts as a note not in force. The answers are kept as 1 or 0
    // because abre binds them as numbers.
    m_notas.nt2021001
        = m_ambiente.notaTecnica2021001Vigente && m_ambiente.notaTecnica2021001Vigente(id) ? 1 : 0;
    m_notas.nt2021002
        = m_ambiente.notaTecnicaVigente && m_ambiente.notaTecnicaVigente(QStringLiteral("2021.002"), 1.02, id)
        ? 1
        : 0;
    m_notas.nt2022001
        = m_ambiente.notaTecnicaVigente && m_ambiente.notaTecnicaVigente(QStringLiteral("2022.001"), 1, id)
        ? 1
        : 0;

    // The 'f' format with no decimals keeps the batch number whole; the default format would turn
    // 1234567 into 1.23457e+06.
    linhas << QStringLiteral("incluirenviMDFe") << QStringLiteral("idLote=") + QString::number(lote, 'f', 0)
           << QStringLiteral("versao=3.00");
    r.escreve(linhas);
    linhas << QStringLiteral("salvarenviMDFe");

    escreveGrupo(linhas, MunicipioCarregamento, id, QStringLiteral("incluirinfMunCarrega"),
        QStringLiteral("salvarinfMunCarrega"));
    escreveGrupo(
        linhas, Percurso, id, QStringLiteral("incluirinfPercurso"), QStringLiteral("salvarinfPercurso"));
    escreveDescargas(linhas, id);
    escreveGrupo(linhas, Lacre, id, QStringLiteral("incluirlacres"), QStringLiteral("salvarlacres"));
    escreveGrupo(linhas, ModalRodoviario, id, QStringLiteral("incluirRodo"), QStringLiteral("salvarRodo"));
    // The count decides further down whether the contracting party is written. A row without
    // CIOT_rodo_3 does not count, so on its own it leaves that group in place.
    const int ciots = escreveGrupo(linhas, Ciot, id, QStringLiteral("INCLUIRINFCIOT"),
        QStringLiteral("SALVARINFCIOT"), QStringLiteral("CIOT_rodo_3"));
    escreveGrupo(linhas, Condutor, id, QStringLiteral("incluircondutor"), QStringLiteral("salvarcondutor"));
    // Vehicles 2 to 4 are trailers only when their code is filled.
    escreveGrupo(linhas, Reboque, id, QStringLiteral("incluirveicReboque"),
        QStringLiteral("salvarveicReboque"), QStringLiteral("cInt_rodo_16"));
    const int vales
        = escreveGrupo(linhas, ValePedagio, id, QStringLiteral("incluirdisp"), QStringLiteral("salvardisp"));
    // A complete CIOT row or a toll voucher names the contracting party already.
    if (ciots == 0 && vales == 0)
        escreveGrupo(linhas, Contratante, id, QStringLiteral("INCLUIRINFCONTRATANTE"),
            QStringLiteral("SALVARINFCONTRATANTE"));
    escreveSeguros(linhas, id);
    escreveGrupo(linhas, InfPag, id, QStringLiteral("incluirinfPag"), QStringLiteral("salvarinfPag"));
    escreveGrupo(linhas, Comp, id, QStringLiteral("incluirComp"), QStringLiteral("salvarComp"));
    escreveGrupo(linhas, InfPrazo, id, QStringLiteral("incluirinfPrazo"), QStringLiteral("salvarinfPrazo"));

    try {
        gravaTextoTX2MDFe(mdfe);
    } catch (const std::exception& e) {
        // The stored copy is for reference only: the batch carries the text whatever happens here.
        if (m_ambiente.falhaGravacao)
            m_ambiente.falhaGravacao(mdfe, TConexaoManager::textoErro(e));
    }
}

// Stores the text already in the record without building it again. Unlike gerarTX2MDFe, it drops a
// failure without calling falhaGravacao.
void GeradorTX2MDFe::gravarTX2MDFe(const TMDFe& mdfe)
{
    try {
        gravaTextoTX2MDFe(mdfe);
    } catch (const std::exception&) {
        // The stored copy is for reference only: the batch carries the text whatever happens here.
    }
}

// The shared step of both storing paths. It lets exceptions through, and each caller decides
// whether to report them. The lines are joined with CRLF into one text, and the query is a local
// one, apart from the group queries.
void GeradorTX2MDFe::gravaTextoTX2MDFe(const TMDFe& mdfe)
{
    auto q = NovaQuery();
    q->SQL().Assign(GravaTX2MDFe());
    q->ParamByName(QStringLiteral("ARQUIVO_TX2"))->SetAsMemo(mdfe.MDFe.join(QStringLiteral("\r\n")));
    q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(mdfe.id_mdfe);
    q->ExecSQL();
}

} // namespace tx2
