/*
 * Writes the TX2 text of one consumer or ordinary invoice by running a series of queries and
 * appending their rows as field lines. The coupon's basic data is read first, because its values
 * are the parameters of nearly all later queries. Header and totals come next, then items,
 * payments, printer and e-mail lines, and the save command. The payment step reads and may delete
 * a line that the header wrote, so it cannot run earlier. The lines are gathered locally and reach
 * the record only on success.
 */
#include "edoc/server/Tx2NFCe.h"

#include <memory>

#include "edoc/server/Tx2.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace tx2 {

namespace {

// Returns the query loaded but not open, so parameters can still be set. The caller owns it, and
// it is destroyed when the pointer leaves scope.
std::unique_ptr<db::Query> consulta(const QString& base, const QStringList& sql)
{
    auto q = std::make_unique<db::Query>(base);
    q->SQL().Assign(sql);
    return q;
}

// Binds the value to the parameter when the statement has it.
void define(db::Query& q, const char* nome, const QVariant& valor)
{
    // A name the statement lacks is skipped without error, which lets one set of bindings serve
    // several statements. The price is that a parameter renamed in the SQL goes unnoticed here.
    db::Param* p = q.Params().FindParam(QString::fromLatin1(nome));
    if (p)
        p->SetValue(valor);
}

// A missing column and a null value both give an empty string, so callers need only one test for
// absence.
QString texto(const db::Query& q, const char* nome)
{
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

GeradorTX2NFCe::GeradorTX2NFCe(AmbienteTX2NFCe ambiente)
    : m_amb(std::move(ambiente))
{
}

// When the coupon is not found the company becomes 0 and no error is raised. Any sending type
// other than teNFCE is treated as NFE.
GeradorTX2NFCe::Cupom GeradorTX2NFCe::lerCupom(const TNFCe& nfce)
{
    Cupom c;
    c.id = nfce.id_NFCe;
    c.tipoEnvio = nfce.TipoEnvio == teNFCE ? QStringLiteral("NFCE") : QStringLiteral("NFE");
    auto q = consulta(m_amb.base, nfce::sqlCupom());
    define(*q, "P_ID_CUPOM", c.id);
    q->Open();
    c.empresa = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    c.modelo = texto(*q, "MODELO_DOC");
    c.email = texto(*q, "EMAIL");
    c.cnpjIntermediador = texto(*q, "CNPJ_INTERMEDIADOR");
    c.perfil = texto(*q, "IDENTIFICACAO_PERFIL");
    // Without the label's text nor the status's, the environment is taken as production.
    const QString ambiente = m_amb.ambiente ? m_amb.ambiente().trimmed() : QString();
    // Queries expect a single letter, so a longer label is cut to its first: Homologação gives H.
    c.ambiente = ambiente.isEmpty() ? QStringLiteral("P") : ambiente.left(1);
    return c;
}

// Returns false only when the payment step refuses; the record then keeps the text it had before
// the call.
bool GeradorTX2NFCe::gerarTX2NFCe(TNFCe& nfce)
{
    const Cupom cupom = lerCupom(nfce);
    QStringList linhas { QString::fromLatin1(kIncluir) };

    auto cst900 = consulta(m_amb.base, nfce::sqlExisteCST900());
    define(*cst900, "P_ID_CUPOM", cupom.id);
    cst900->Open();
    // The flag needs a row whose first column is not null, so a query that returns one row holding
    // null still counts as none.
    const int existeCST900 = !cst900->IsEmpty() && !cst900->Fields(0)->IsNull() ? 1 : 0;

    // The environment is a parameter of its own because the item query does not receive the
    // coupon's.
    const auto parametros = [&](db::Query& q, const QString& ambiente) {
        define(q, "P_ID_CUPOM", cupom.id);
        define(q, "PTIPO_ENVIO", cupom.tipoEnvio);
        define(q, "PVERSAO_XML", m_amb.versaoXmlNFCe);
        define(q, "PVERSAO_XML_NFE", m_amb.versaoXml);
        define(q, "EMPRESA", cupom.empresa);
        define(q, "MODELO_DOC", cupom.modelo);
        define(q, "AMBIENTE", ambiente);
        define(q, "PEXISTECST900", existeCST900);
    };
    // Only the first row of each query is written, header before totals.
    for (const QStringList& sql : { nfce::sqlCabecalho(), nfce::sqlTotais() }) {
        auto q = consulta(m_amb.base, sql);
        parametros(*q, cupom.ambiente);
        q->Open();
        if (!q->IsEmpty())
            adicionarCamposTX2(linhas, *q);
    }
    // Items are always queried with environment P, whatever the coupon's own environment is.
    auto itens = consulta(m_amb.base, nfce::sqlItens());
    parametros(*itens, QStringLiteral("P"));
    for (itens->Open(); !itens->Eof(); itens->Next()) {
        linhas << QString::fromLatin1(kIncluirItem);
        adicionarCamposTX2(linhas, *itens);
        linhas << QString::fromLatin1(kSalvarItem);
    }
    // The consumer invoice always carries payments; the ordinary one only under layout 4.00.
    const bool pagamentos
        = nfce.TipoEnvio == teNFCE || (nfce.TipoEnvio == TeNFE && m_amb.versaoXml == u"4.00");
    if (pagamentos && !gerarPagamentosTX2NFCe(linhas, cupom))
        return false;
    if (nfce.TipoEnvio == teNFCE && m_amb.formaImpressao == u"E" && !m_amb.impressora.isEmpty())
        linhas << QStringLiteral("Impressora=") + m_amb.impressora;
    adicionarEmailTX2NFCe(linhas, cupom, nfce.TipoEnvio);
    linhas << QString::fromLatin1(kSalvar);
    // These fields follow the save command, so their place after it has to be kept. The test reads
    // the ordinary invoice's layout version, not the consumer invoice's.
    if (m_amb.versaoXml == u"3.10") {
        auto extra = consulta(m_amb.base, nfce::sqlExtra());
        define(*extra, "P_ID_CUPOM", cupom.id);
        extra->Open();
        if (!extra->IsEmpty())
            adicionarCamposTX2(linhas, *extra);
    }
    nfce.NFCe = linhas;
    return true;
}

// Settles whether the intermediary indicator may be sent before querying payments, since both the
// payment and intermediary queries take that flag.
bool GeradorTX2NFCe::gerarPagamentosTX2NFCe(QStringList& linhas, const Cupom& cupom)
{
    QString enviouB25c = QStringLiteral("0");
    int linhaIntermed = -1;
    // Looks for the header's line by the name before the equals sign, ignoring case. A line ending
    // in =1 sets the flag to 1; another number or a non-numeric text leaves it 0.
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).section(u'=', 0, 0).compare(QLatin1String("indIntermed_B25c"), Qt::CaseInsensitive)
            == 0) {
            linhaIntermed = i;
            bool numero = false;
            const double valor = linhas.at(i).section(u'=', 1).trimmed().toDouble(&numero);
            enviouB25c = numero && valor == 1 ? QStringLiteral("1") : QStringLiteral("0");
            break;
        }

    auto vigencia = abreVigencia(cupom, QStringLiteral("2020.006"), 1.00);
    const QDate dataNota = vigencia->IsEmpty()
        ? QDate()
        : vigencia->FieldByName(QStringLiteral("VIGENCIA"))->AsDateTime().date();

    const QDateTime agora = m_amb.dataServidor();
    // The note must have a date later than 1 January 2021 that the server's day has reached. With
    // 5 April 2021, a server date of 4 April removes the line and 5 April keeps it; no date also
    // removes it.
    if (!(dataNota.isValid() && dataNota > QDate(2021, 1, 1) && agora.date() >= dataNota)) {
        // Index 0 holds the opening command and -1 means not found, so a position above 0 is a
        // real field line.
        if (linhaIntermed > 0)
            linhas.removeAt(linhaIntermed);
        enviouB25c = QStringLiteral("0");
    }

    auto partes = consulta(m_amb.base, nfce::sqlPagamentos(m_amb.pagamentosNotaTecnica2023004));
    // Only the statement built for the 2023.004 note is given this switch, so the validity query
    // is spared otherwise.
    if (m_amb.pagamentosNotaTecnica2023004)
        define(*partes, "NT_2023004",
            notaTecnica2023004Vigente(cupom) ? QStringLiteral("1") : QStringLiteral("0"));
    define(*partes, "P_ID_CUPOM", cupom.id);
    define(*partes, "PVERSAO_XML", m_amb.versaoXmlNFCe);
    define(*partes, "ENVIOU_B25C", enviouB25c);
    define(*partes, "CNPJ_INTERMED", cupom.cnpjIntermediador);
    define(*partes, "EMPRESA", cupom.empresa);
    define(*partes, "MODELO_DOC", cupom.modelo);
    define(*partes, "AMBIENTE", cupom.ambiente);
    partes->Open();

    if (!partes->IsEmpty()) {
        bool numero = false;
        const int codigo
            = partes->FieldByName(QStringLiteral("tPag_YA02"))->AsString().trimmed().toInt(&numero);
        // Looks at the first payment row. Code 17 with the note due on 5 April is refused on 1
        // April and accepted from the 5th on; without a registered date nothing is refused. The
        // refusal abandons the whole text, with a message when a log callback is set.
        if (numero && codigo >= 16 && codigo <= 19 && dataNota.isValid() && m_amb.hoje() < dataNota) {
            if (m_amb.logErro)
                m_amb.logErro(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só "
                                             "estarão válidos a partir do dia ")
                    + QDateTime(dataNota, QTime(0, 0)).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                    + QStringLiteral(" para o ambiente de ") + cupom.ambiente + u'.');
            return false;
        }
    }

    // Runs on the module's base, unlike the other queries. Its block is written once, after the
    // payments, and only when the flag is 1 and a row exists.
    auto yb = consulta(m_amb.baseModulo, nfce::sqlIntermediador());
    define(*yb, "ENVIOU_B25C", enviouB25c);
    define(*yb, "CNPJ_INTERMED", cupom.cnpjIntermediador);
    define(*yb, "ID_PERFIL", cupom.perfil);
    yb->Open();

    for (partes->First(); !partes->Eof(); partes->Next()) {
        linhas << IncluirParte(QStringLiteral("YA"));
        adicionarCamposTX2(linhas, *partes);
        linhas << SalvarParte(QStringLiteral("YA"));
    }
    if (enviouB25c == u"1" && !yb->IsEmpty()) {
        linhas << IncluirParte(QStringLiteral("YB"));
        adicionarCamposTX2(linhas, *yb);
        linhas << SalvarParte(QStringLiteral("YB"));
    }
    return true;
}

// Returns the query already open and possibly empty, which means no date is registered for this
// note, company, model and environment.
std::unique_ptr<db::Query> GeradorTX2NFCe::abreVigencia(
    const Cupom& cupom, const QString& nota, double versao)
{
    auto vigencia = consulta(m_amb.base, nfce::sqlVigencia());
    define(*vigencia, "NOTA", nota);
    define(*vigencia, "EMPRESA", cupom.empresa);
    define(*vigencia, "MODELO_DOC", cupom.modelo);
    define(*vigencia, "VERSAO", versao);
    define(*vigencia, "AMBIENTE", cupom.ambiente);
    vigencia->Open();
    return vigencia;
}

// Compares date and time, with the current moment taken from the same row, so the note starts at
// its exact hour. No row or a null on either side counts as not in force.
bool GeradorTX2NFCe::notaTecnica2023004Vigente(const Cupom& cupom)
{
    auto vigencia = abreVigencia(cupom, QStringLiteral("2023.004"), 1.11);
    if (vigencia->IsEmpty())
        return false;
    const db::Field* data = vigencia->FieldByName(QStringLiteral("VIGENCIA"));
    const db::Field* agora = vigencia->FieldByName(QStringLiteral("AGORA"));
    return !data->IsNull() && !agora->IsNull() && agora->AsDateTime() >= data->AsDateTime();
}

// Adds nothing when the coupon has no address. The lines belong before the save command, so the
// call must precede it.
void GeradorTX2NFCe::adicionarEmailTX2NFCe(QStringList& linhas, const Cupom& cupom, TTipoEnvioNFCe tipo) const
{
    if (cupom.email.isEmpty())
        return;
    linhas << QStringLiteral("EmailDestinatario=") + cupom.email;
    if (tipo == teNFCE)
        linhas << QStringLiteral("Assunto= Você recebeu uma NFC-e!")
               << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e");
    else
        linhas << QStringLiteral("Assunto= Você recebeu uma NF-e!")
               << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e");
    linhas << QStringLiteral("AnexaPDF=1");
}

} // namespace tx2
