// The items of the NF-e TX2, each with its import declaration, presumed credit, export and
// fuel-origin parts, and the payment and intermediary parts.

#include "edoc/server/ConsultasNFe.h"
#include "edoc/server/Tx2NFe.h"
#include "edoc/server/Tx2NFeConsultas.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace tx2 {

using namespace sql;

// Writes one block per row of the item query, between kIncluirItem and kSalvarItem. The order of
// the calls is the order of the parts in the text: the item's own fields, then DI, I05G, the
// export fields, detExport and LA18. Moving a call moves its part in the output.
void GeradorTX2NFe::gerarItensTX2NFe(const Nota& nota, QStringList& linhas)
{
    db::Query& itens = consulta(cItem, sql::TagsNFeItem);
    defineParametro(itens, "ID_NOTA_FISCAL", nota.id);
    defineParametro(itens, "MODELO_DOC", nota.modelo);
    defineParametro(itens, "AMBIENTE", nota.ambiente);
    defineParametro(itens, "EMPRESA", nota.empresa);
    itens.Open();
    // The item number lives in the context and starts at 0. It is raised before regrasItemNFe
    // runs, so the rules see 1 for the first row, 2 for the second, with no gaps.
    ContextoItemNFe contexto { nota.vigencias, 0, m_ambiente.faturamentoPorCaixa };
    // The key is found by position, as the last column. A column added after it in TagsNFeItem
    // would be taken for the item's id and bound as ID_ITEM_NOTA in every query below. The field
    // is fetched once and read again on each row.
    const db::Field* chave = itens.FieldCount() > 0 ? itens.Fields(itens.FieldCount() - 1) : nullptr;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const double id_item = chave->AsFloat();
        ++contexto.numeroItem;
        linhas << QString::fromLatin1(kIncluirItem);
        Registro r = Registro::daLinha(itens);
        regrasItemNFe(r, contexto);
        r.escreve(linhas);
        adicionarDeclaracaoImportacaoTX2(id_item, linhas);
        adicionarCreditoPresumidoTX2(nota, id_item, linhas);
        // The export fields go straight into the item without part markers, unlike the groups
        // around them.
        db::Query& exportacao = abreItem(cItemExportacao, sql::TagsNFeItemExportacao, id_item);
        if (!exportacao.IsEmpty())
            adicionarCamposTX2(linhas, exportacao);
        exportacao.Close();
        adicionarExportacaoIndiretaTX2(id_item, linhas);
        adicionarOrigemCombustivelTX2(id_item, linhas);
        linhas << QString::fromLatin1(kSalvarItem);
    }
    itens.Close();
}

// Binds the item's id and opens the builder's query held under this index. The reference is to
// that shared query, not to a copy, so the caller must be done with the rows and close it before
// the next item opens the same index. Different indices may be open together, as DI and its
// additions are.
db::Query& GeradorTX2NFe::abreItem(int indice, TextoConsulta sqlTexto, double id_item)
{
    db::Query& q = consulta(indice, sqlTexto);
    defineParametro(q, "ID_ITEM_NOTA", id_item);
    q.Open();
    return q;
}

// The additions are written before the closing marker, so their ADI parts lie inside the DI part.
// An item with no declaration row never runs the additions query.
void GeradorTX2NFe::adicionarDeclaracaoImportacaoTX2(double id_item, QStringList& linhas)
{
    db::Query& di = abreItem(cDI, sql::TagsNFeItemDI, id_item);
    if (!di.IsEmpty()) {
        linhas << IncluirParte(QStringLiteral("DI"));
        adicionarCamposTX2(linhas, di);
        adicionarAdicoesTX2(id_item, linhas);
        linhas << SalvarParte(QStringLiteral("DI"));
    }
    di.Close();
}

void GeradorTX2NFe::adicionarAdicoesTX2(double id_item, QStringList& linhas)
{
    db::Query& adicoes = abreItem(cAdicoes, sql::TagsNFeItemDIAdicoes, id_item);
    escreveGrupo(linhas, adicoes, QStringLiteral("ADI"));
    adicoes.Close();
}

// The query is not even opened unless the invoice is marked for presumed credit and the technical
// note that brought the group is in force.
void GeradorTX2NFe::adicionarCreditoPresumidoTX2(const Nota& nota, double id_item, QStringList& linhas)
{
    if (!nota.creditoPresumido || !nota.vigencias.emVigor(nota.vigencias.nt2019001v162))
        return;
    db::Query& q = abreItem(cCredPresumido, sql::TagsNFeItemCredPresumido, id_item);
    if (!q.IsEmpty()) {
        linhas << IncluirParte(QStringLiteral("I05G"));
        adicionarCamposTX2(linhas, q);
        linhas << SalvarParte(QStringLiteral("I05G"));
    }
    q.Close();
}

// Builds the detExport parts from two sources, the drawback number and the indirect-export rows. A
// number with no rows gives one part holding just nDraw_I51; a number with two rows gives two
// parts, each repeating the number; rows without a number give parts with just ExportInd; neither
// gives nothing.
void GeradorTX2NFe::adicionarExportacaoIndiretaTX2(double id_item, QStringList& linhas)
{
    db::Query& drawback = abreItem(cDrawBack, sql::BuscaDrawBack, id_item);
    const QString numero = drawback.IsEmpty() ? QString() : drawback.Fields(0)->AsString().trimmed();
    drawback.Close();

    db::Query& q = abreItem(cExportIndireta,
        m_ambiente.varianteNativa ? sql::DetExportIndiretaNativo : sql::DetExportIndireta, id_item);
    // The rows are gathered before anything is written because the native rules work on the whole
    // set: rows flagged for apportionment share the item's quantity, and a share cannot be known
    // from one row alone.
    std::vector<Registro> exportacoes;
    for (q.First(); !q.Eof(); q.Next())
        exportacoes.push_back(Registro::daLinha(q));
    q.Close();
    if (m_ambiente.varianteNativa)
        regrasExportacaoIndiretaNativo(exportacoes);
    const QString detExport = QStringLiteral("detExport");
    if (exportacoes.empty() && !numero.isEmpty()) {
        linhas << IncluirParte(detExport) << QStringLiteral("nDraw_I51=") + numero << SalvarParte(detExport);
    }
    for (const Registro& r : exportacoes) {
        linhas << IncluirParte(detExport);
        if (!numero.isEmpty())
            linhas << QStringLiteral("nDraw_I51=") + numero;
        linhas << IncluirParte(QStringLiteral("ExportInd"));
        r.escreve(linhas);
        linhas << SalvarParte(QStringLiteral("ExportInd")) << SalvarParte(detExport);
    }
}

void GeradorTX2NFe::adicionarOrigemCombustivelTX2(double id_item, QStringList& linhas)
{
    // Only the LA18 parts: the import declaration is the item's own DI part.
    db::Query& q = abreItem(cOrigemCombustivel, sql::TagsNFeItemIndicadorOrigemCombustivel, id_item);
    escreveGrupo(linhas, q, QStringLiteral("LA18"));
    q.Close();
}

// Writes a YA part per payment row, then at most one YB part. The header must already be in
// nfe.NFe, since the intermediary indicator is read back from its lines and that line may be
// removed here. Card rows win: the general payment query is opened only when there are none.
void GeradorTX2NFe::adicionarPagamentosTX2NFe(const Nota& nota, TNFe& nfe)
{
    // The intermediary indicator as the header wrote it.
    int linhaIndicador = -1;
    QString indicador = QStringLiteral("0");
    const QString nomeIndicador = QStringLiteral("indIntermed_B25c=");
    // A value other than exactly "1" counts as "0", and so does a missing line, which leaves
    // linhaIndicador at -1 so that nothing is removed later.
    for (int i = 0; i < nfe.NFe.size(); ++i)
        if (nfe.NFe[i].startsWith(nomeIndicador, Qt::CaseInsensitive)) {
            linhaIndicador = i;
            indicador
                = nfe.NFe[i].mid(nomeIndicador.size()) == u"1" ? QStringLiteral("1") : QStringLiteral("0");
            break;
        }

    // The panel's environment comes first, then the manager's, then "P". Only the first letter, in
    // upper case, goes to the validity lookup; the whole text is kept for the refusal message.
    QString ambiente = m_ambiente.ambientePainel.trimmed();
    if (ambiente.isEmpty() && m_ambiente.ambienteManager)
        ambiente = m_ambiente.ambienteManager().trimmed();
    if (ambiente.isEmpty())
        ambiente = QStringLiteral("P");
    const QString letra = ambiente.left(1).toUpper();
    const QDate vigencia = consultas_nfe::buscarVigenciaNotaTecnica(
        QStringLiteral("2020.006"), nota.modelo, letra, 1, nota.empresa);
    const QDate hoje = nota.vigencias.hoje;
    const QString cnpjIntermediador = consultas_nfe::buscarCNPJIntermediadorNFe(nota.id);

    db::Query& cartao = consulta(cCartao, sql::TagsNFePagamentoCartao);
    defineParametro(cartao, "ID_NOTA", nota.id);
    defineParametro(cartao, "EMPRESA", nota.empresa);
    cartao.Open();
    const bool pagoCartao = !cartao.IsEmpty();
    if (!pagoCartao) {
        // Before the intermediary's note applies the header carries no indicator.
        if ((vigencia <= QDate(2021, 1, 1) || hoje < vigencia) && linhaIndicador >= 0) {
            nfe.NFe.removeAt(linhaIndicador);
            // The reset also keeps the YB part out, since both the YB query and the test before
            // that part read this value.
            indicador = QStringLiteral("0");
        }
    }
    db::Query& pagamentos = pagoCartao ? cartao : consulta(cParteNFe, sql::ParteNFe);
    if (!pagoCartao) {
        defineParametro(pagamentos, "ID_NOTA", nota.id);
        pagamentos.Open();
    }
    const ContextoPagamentoNFe contexto { nota.vigencias, indicador, cnpjIntermediador,
        consultas_nfe::buscarPerfilCategoriaNFe(nota.id) };
    // The check of the first row and the writing loop share this choice of rules, so the payment
    // code that is checked is the one that will be written.
    const auto regras = [&](Registro& r) {
        if (pagoCartao && m_ambiente.varianteNativa)
            regrasPagamentoCartaoNativo(r, contexto);
        else if (pagoCartao)
            regrasPagamentoCartaoNFe(r, contexto);
        else
            regrasOutroPagamentoNFe(r, contexto);
    };
    // The check runs before any YA line is added, so a refusal leaves no payment part behind. With
    // validity from 1 April, form "17" is refused on 31 March and accepted on 1 April. The rules
    // change a copy of the row, and the loop below starts again from the first one.
    if (!pagamentos.IsEmpty()) {
        pagamentos.First();
        Registro primeiro = Registro::daLinha(pagamentos);
        regras(primeiro);
        const QString forma = primeiro.texto(QStringLiteral("TPAG_YA02"));
        if ((forma == u"16" || forma == u"17" || forma == u"18" || forma == u"19") && hoje < vigencia)
            recusarMeioPagamento(nota, vigencia, ambiente);
    }

    db::Query& yb = consulta(cParteYB, sql::Parte_YB);
    defineParametro(yb, "ENVIOU_B25C", indicador);
    defineParametro(yb, "CNPJ_INTERMEDIADOR", cnpjIntermediador);
    defineParametro(yb, "PERFIL", contexto.perfilIntermediador);
    yb.Open();
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
        Registro r = Registro::daLinha(pagamentos);
        regras(r);
        nfe.NFe << IncluirParte(QStringLiteral("YA"));
        r.escreve(nfe.NFe);
        nfe.NFe << SalvarParte(QStringLiteral("YA"));
    }
    pagamentos.Close();
    // Card payments need the note in force by date. For the others the date was dealt with above,
    // where a day before validity leaves the indicator at "0".
    const bool emVigor = !pagoCartao || hoje >= vigencia;
    if (indicador == u"1" && emVigor && !yb.IsEmpty()
        && consultas_nfe::buscarTipoDocumentoNFe(nota.id) == 1) {
        nfe.NFe << IncluirParte(QStringLiteral("YB"));
        adicionarCamposTX2(nfe.NFe, yb);
        nfe.NFe << SalvarParte(QStringLiteral("YB"));
    }
    yb.Close();
}

// Never returns: it ends by throwing ui::Abort, which stops the writing of the invoice. The log
// and the change of status are optional callbacks, and the throw does not depend on either being
// set.
void GeradorTX2NFe::recusarMeioPagamento(const Nota& nota, const QDate& vigencia, const QString& ambiente)
{
    if (m_ambiente.logErro)
        m_ambiente.logErro(QStringLiteral(
            "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir "
            "do dia %1 para o ambiente de %2.")
                               .arg(vigencia.toString(QStringLiteral("dd/MM/yyyy")), ambiente));
    if (m_ambiente.setarSituacaoNFeDigitacao)
        m_ambiente.setarSituacaoNFeDigitacao(nota.id);
    throw ui::Abort();
}

} // namespace tx2
