/*
 * Builds the TX2 text of one service invoice from database rows and stores it with the invoice.
 * gerarNFSe drives the work: it restarts the line list, reads the print data, picks one of two
 * layouts through cidadeEspecialNFSe and hands the finished list to the store. The two tag queries
 * carry a city test of their own, so a query yields a row just for a company of its layout. All
 * steps share nfe.NFe and append to it, so the order of the calls is the order of the text. An
 * ordinary failure of the store is logged and does not reach the caller.
 */
#include "edoc/server/Tx2NFSe.h"

#include <exception>

#include "edoc/server/Tx2.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

namespace tx2 {

namespace {

// The receivable titles of the invoice in one print text; no row when it has none.
const std::initializer_list<const char*> kDadosImpressao = {
    "SELECT /*PRG #2950*/ 'NumeroFatura=' || MAX(TR.NUMERO_TITULO) ||",
    "       '|ValorTotalLiquido=' || TRIM(TO_CHAR(SUM(TR.VALOR_TITULO), 'FM999G999G990D00',",
    "                                            'NLS_NUMERIC_CHARACTERS='',.''')) ||",
    "       '|DataVencimentoFatura=' ||",
    "       DECODE(COUNT(*), 1, TO_CHAR(MAX(TR.DATA_VENCIMENTO), 'DD/MM/YYYY'), 'Parcelado') ||",
    "       '|PrestacaoServ=xxxxx' ||",
    "       '|ValorExtenso=' || TRIM(NORVA.EXTENSO(SUM(TR.VALOR_TITULO))) ||",
    "       '|EndCobranca=' || MAX(NVL(E.ENDERECO_COBRANCA, E.ENDERECO)) DADOS_IMPRESSAO,",
    "       COUNT(*) QTD",
    "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
    "       NORVA_FIN.TITULO_RECEBER TR, NORVA_VEN.ENTIDADE E",
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    "   AND R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
    "   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
    "   AND E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
    "HAVING COUNT(*) > 0",
};

// The RPS of the standard layout; no row for a company of the special city.
const std::initializer_list<const char*> kTagsNFSe = {
    "SELECT /*PRG #2951*/ NF.NUMERO_DOCUMENTO NumeroRps, NF.SERIE SerieRps,",
    "       TO_CHAR(NF.DATA_EMISSAO, 'YYYY-MM-DD\"T\"HH24:MI:SS') DataEmissao, 6 TipoTributacao,",
    "       (SELECT C.CODIGO_IBGE FROM NORVA_FIN.CIDADE C WHERE C.CEP = EM.CEP AND ROWNUM = 1)",
    "         CodigoCidadePrestacao,",
    "       NF.NOME_DEST RazaoSocialTomador, NF.ENDERECO_DEST EnderecoTomador, NF.NUMERO_DEST NumeroTomador,",
    "       NF.CIDADE_DEST DescricaoCidadeTomador, NF.CODIGO_MUNICIPIO_DEST CodigoCidadeTomador,",
    "       NF.UF_DEST UfTomador, NF.PAIS_DEST PaisTomador, NF.FONE_DEST TelefoneTomador,",
    "       NF.CEP_DEST CepTomador, NF.BAIRRO_DEST BairroTomador, NF.CNPJ_CPF_DEST CpfCnpjTomador,",
    "       NF.IE_DEST InscricaoEstadualTomador,",
    "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFE, 2, '555555', EM.INSCRICAO_MUNICIPAL)",
    "         InscricaoMunicipalPrestador,",
    "       EM.RAZAO_SOCIAL razaoSocialPrestador, NS.CODIGO_ATIVIDADE_SERVICO CodigoTributacaoMunicipio,",
    "       ED.INSCRICAO_MUNICIPAL InscricaoMunicipalTomador,",
    "       S.VALOR_PIS ValorPis, S.VALOR_COFINS ValorCofins, S.VALOR_CSLL ValorCsll, S.VALOR_IR ValorIr,",
    "       S.VALOR_INSS ValorInss, S.QUANTIDADE QuantidadeServicos, S.DESCRICAO DiscriminacaoServico,",
    "       S.VALOR_UNITARIO ValorUnitarioServico, S.ALIQUOTA_ISS AliquotaISS, 2 IssRetido,",
    "       NF.ID_NOTA_FISCAL idIntegracao,",
    "       :DADOS_IMPRESSAO || '|Observacao=' || NS.OBSERVACOES_CORPO dadosimpressao,",
    "       NF.ID_NOTA_FISCAL",
    "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS, NORVA_FIS.EMPRESA EM,",
    "       NORVA_NFE.PARAMETROS P, NORVA_VEN.ENTIDADE ED,",
    "       (SELECT I.SEQUENCIAL_NOTA_SAIDA,",
    "               ROUND(SUM(I.BASE_PIS * I.ALIQUOTA_PIS / 100), 2) VALOR_PIS,",
    "               ROUND(SUM(I.BASE_COFINS * I.ALIQUOTA_COFINS / 100), 2) VALOR_COFINS,",
    "               ROUND(SUM(I.VALOR_TOTAL * I.ALIQUOTA_CSLL / 100), 2) VALOR_CSLL,",
    "               ROUND(SUM(I.VALOR_TOTAL * I.ALIQUOTA_IRRF / 100), 2) VALOR_IR,",
    "               ROUND(SUM(I.VALOR_TOTAL * I.ALIQUOTA_INSS / 100), 2) VALOR_INSS,",
    "               SUM(I.QUANTIDADE) QUANTIDADE, MAX(I.DESCRICAO) DESCRICAO,",
    "               MAX(I.VALOR_UNITARIO) VALOR_UNITARIO, MAX(I.ALIQUOTA_ISSQN) ALIQUOTA_ISS",
    "          FROM NORVA_MAT.ITEM_NOTA_SERVICO I",
    "         GROUP BY I.SEQUENCIAL_NOTA_SAIDA) S",
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    "   AND NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
    "   AND EM.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",
    "   AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",
    "   AND ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
    "   AND S.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
    "   AND NVL(UPPER(EM.CIDADE), ' ') <> NVL(:CIDADE_ESPECIAL, '-')",
};

// The RPS of the special city's layout; no row for any other company.
const std::initializer_list<const char*> kTagsNFSeEspecial = {
    "SELECT /*PRG #2952*/ NF.NUMERO_DOCUMENTO Numerort, NF.SERIE codigoseriert,",
    "       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DataEmissaoRT, 0 NumeroNfd, NF.SERIE CodSerieDocumento,",
    "       S.CODIGO_OPERACAO CodNaturezaOperacao,",
    "       (SELECT C.CODIGO_IBGE FROM NORVA_FIN.CIDADE C WHERE C.CEP = EM.CEP AND ROWNUM = 1) CodigoCidade,",
    "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFE, 2, '555555', EM.INSCRICAO_MUNICIPAL)",
    "         InscricaoMunicipalEmissor,",
    "       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DataEmissao,",
    "       NF.NOME_DEST RazaoTomador, NF.NOME_DEST NomeFantasiaTomador, NF.ENDERECO_DEST EnderecoTomador,",
    "       NF.NUMERO_DEST NumeroEnderecoTomador, NF.CIDADE_DEST CidadeTomador, NF.UF_DEST EstadoTomador,",
    "       NF.PAIS_DEST PaisTomador, NF.FONE_DEST FoneTomador, NF.FONE_DEST FaxTomador,",
    "       NF.CEP_DEST CepTomador, NF.BAIRRO_DEST BairroTomador, FP.EMAIL_FINANCEIRO EmailTomador,",
    "       ED.TIPO_PESSOA tppessoa, NF.CNPJ_CPF_DEST CpfCnpjTomador, NF.IE_DEST InscricaoEstadualTomador,",
    "       ED.INSCRICAO_MUNICIPAL InscricaoMunicipalTomador, NS.OBSERVACOES_CORPO Observacao,",
    "       NF.NOME_TRANSPORTADORA RazaoTransportadora, NF.CNPJ_CPF_TRANSPORTADORA CpfCnpjTransportadora,",
    "       '' EnderecoTransportadora,",
    "       S.VALOR_PIS Pis, S.VALOR_COFINS Cofins, S.VALOR_CSLL Csll, S.VALOR_IR Irrf, S.VALOR_INSS Inss,",
    "       '' DescDeducoesConstrucao, 0 TotalDeducoesConstrucao, 'True' TributadoNoMunicipio,",
    "       :DADOS_IMPRESSAO DADOSIMPRESSAO, NF.ID_NOTA_FISCAL idIntegracao,",
    "       NF.ID_NOTA_FISCAL",
    "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS, NORVA_FIS.EMPRESA EM,",
    "       NORVA_NFE.PARAMETROS P, NORVA_FIN.PARAMETROS FP, NORVA_VEN.ENTIDADE ED,",
    "       (SELECT I.SEQUENCIAL_NOTA_SAIDA, MAX(I.CODIGO_OPERACAO) CODIGO_OPERACAO,",
    "               ROUND(SUM(I.BASE_PIS * I.ALIQUOTA_PIS / 100), 2) VALOR_PIS,",
    "               ROUND(SUM(I.BASE_COFINS * I.ALIQUOTA_COFINS / 100), 2) VALOR_COFINS,",
    "               ROUND(SUM(I.VALOR_TOTAL * I.ALIQUOTA_CSLL / 100), 2) VALOR_CSLL,",
    "               ROUND(SUM(I.VALOR_TOTAL * I.ALIQUOTA_IRRF / 100), 2) VALOR_IR,",
    "               ROUND(SUM(I.VALOR_TOTAL * I.ALIQUOTA_INSS / 100), 2) VALOR_INSS",
    "          FROM NORVA_MAT.ITEM_NOTA_SERVICO I",
    "         GROUP BY I.SEQUENCIAL_NOTA_SAIDA) S",
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    "   AND NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
    "   AND EM.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",
    "   AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",
    "   AND FP.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA",
    "   AND ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
    "   AND S.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
    "   AND UPPER(EM.CIDADE) = :CIDADE_ESPECIAL",
};

// One row for each receivable title of the invoice, earliest due date first and the title number
// as tie-break; this fixes the order of the instalment groups. COUNT(*) OVER () adds the total
// without merging the rows: three titles give three rows, each with QTD 3. gerarNFSe reads the
// columns by name, so a renamed alias has to be changed there too.
const std::initializer_list<const char*> kFaturas = {
    "SELECT /*PRG #2953*/ TR.VALOR_TITULO VALOR, TR.NUMERO_TITULO, TR.DATA_VENCIMENTO,",
    "       COUNT(*) OVER () QTD",
    "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
    "       NORVA_FIN.TITULO_RECEBER TR",
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    "   AND R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
    "   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
    " ORDER BY TR.DATA_VENCIMENTO, TR.NUMERO_TITULO",
};

// One row for each service item, in item sequence. ImpostoRetido comes out as 1 just for a stored
// 1; a null becomes 0 through NVL and then 2, as does every other value. Column order matters
// here: the writer skips the last column, so a new field belongs before ImpostoRetido.
const std::initializer_list<const char*> kItensEspecial = {
    "SELECT /*PRG #2954*/ I.QUANTIDADE Quantidade, I.DESCRICAO Descricao,",
    "       NS.CODIGO_ATIVIDADE_SERVICO Codatividade, I.VALOR_UNITARIO ValorUnitario,",
    "       I.ALIQUOTA_ISSQN Aliquota, DECODE(NVL(I.ISS_RETIDO, 0), 1, 1, 2) ImpostoRetido",
    "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS, NORVA_MAT.ITEM_NOTA_SERVICO I",
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    "   AND NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
    "   AND I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
    " ORDER BY I.SEQUENCIA",
};

// A text parameter; null binds a null text.
void texto(db::Param& p, const QVariant& valor)
{
    // A null QVariant has no text type to pass on, so the type is declared before the value is
    // cleared. The parameter then stays a text one in the SQL, which concatenates it or compares
    // it with text.
    if (valor.isNull()) {
        p.SetDataType(db::ParamType::String);
        p.Clear();
    } else {
        p.SetAsString(valor.toString());
    }
}

// The tag query of the layout, its print data bound as given (null binds a null text).
std::unique_ptr<db::Query> tags(
    std::initializer_list<const char*> sql, double id, const QVariant& dados, const QString& especial)
{
    // The id is bound by NovaQuery; the other two parameters may be null and go through texto. The
    // query is returned open and owned by the caller. In gerarNFSe it is a temporary that lives
    // until the end of the whole statement, so escreve still reads an open query.
    auto q = NovaQuery(sql, { { "ID_NOTA_FISCAL", id } });
    texto(*q->ParamByName(QStringLiteral("DADOS_IMPRESSAO")), dados);
    // An empty city is bound as null. The standard query then compares with '-' through NVL: a
    // company in 'ABC' differs from '-' and keeps its row. Compared with a bare null the condition
    // would be true for no row, and no company would get its RPS fields.
    texto(*q->ParamByName(QStringLiteral("CIDADE_ESPECIAL")),
        especial.isEmpty() ? QVariant() : QVariant(especial));
    q->Open();
    return q;
}

// Writes just the row the query stands on after opening; there is no loop because the tag queries
// select a single invoice. An empty result adds no line, and the markers around it are written by
// gerarNFSe all the same.
void escreve(QStringList& linhas, const db::Dataset& q)
{
    if (!q.IsEmpty())
        adicionarCamposTX2(linhas, q);
}

void gravarTX2NFSe(const TNFe& nfe, const AmbienteTX2NFSe& ambiente)
{
    // Two kinds of failure part here. An abort is rethrown by the first handler, which has to
    // stand before the general one so that it wins even if the abort type derives from
    // std::exception. Other standard exceptions end as a log line, or silently when the form gave
    // no logErro.
    try {
        auto q = NovaQuery({ "UPDATE /*PRG #2955*/ NORVA_NFE.NOTA_FISCAL",
            "   SET ARQUIVO_TX2 = :ARQUIVO_TX2", " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL" });
        // The list is joined with CR LF between the lines and none after the last: INCLUIRRPS and
        // SALVARRPS alone would be stored as two lines with a single break. The text grows with
        // the number of items, hence a memo and not an ordinary string parameter.
        q->ParamByName(QStringLiteral("ARQUIVO_TX2"))->SetAsMemo(nfe.NFe.join(QStringLiteral("\r\n")));
        q->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nfe.id_nota);
        q->ExecSQL();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The send goes on: the text only documents what was sent.
        if (ambiente.logErro)
            ambiente.logErro(QStringLiteral("Atenção! O TX2 da NFS-e %1 não foi gravado: %2")
                                 .arg(nfe.id_nota)
                                 .arg(QString::fromUtf8(e.what())));
    }
}

} // namespace

bool cidadeEspecialNFSe(const AmbienteTX2NFSe& ambiente)
{
    // The test for an empty special city is needed because two empty strings are equal: without
    // it, a company with no stored city would take the special layout in an installation that has
    // none configured.
    return !ambiente.cidadeEspecial.isEmpty() && ambiente.cidadeEmpresa == ambiente.cidadeEspecial;
}

// The query folds all titles into one row. Titles of 1000 and 500.50 give
// ValorTotalLiquido=1.500,50 and DataVencimentoFatura=Parcelado, even when both fall due on the
// same day, since the count decides; a single title gives its own date.
QVariant dadosImpressaoNFSe(double id_nota_fiscal)
{
    auto q = NovaQuery(kDadosImpressao, { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    // An aggregate without GROUP BY would answer with one row even for no titles; HAVING COUNT(*)
    // > 0 removes that row, which is what makes this test work. A null text in an existing row is
    // passed on as null as well.
    if (q->IsEmpty())
        return {};
    const db::Field* f = q->FieldByName(QStringLiteral("DADOS_IMPRESSAO"));
    return f->IsNull() ? QVariant() : QVariant(f->AsString());
}

// nfe.id_nota has to be set before the call. The standard layout runs INCLUIRRPS, fields, printer,
// e-mail, SALVARRPS; the special one closes the RPS after the printer and then adds instalments,
// services and e-mail.
void gerarNFSe(TNFe& nfe, const AmbienteTX2NFSe& ambiente)
{
    // Clearing first makes a repeated call rebuild the text and not append a second RPS to the old
    // one.
    nfe.NFe.clear();
    nfe.NFe << QStringLiteral("INCLUIRRPS");
    const double id = nfe.id_nota;
    const QVariant dados = dadosImpressaoNFSe(id);
    const QString especial = ambiente.cidadeEspecial;
    if (!cidadeEspecialNFSe(ambiente)) {
        // A single blank, which the field writer trims away, stands for no print data.
        escreve(
            nfe.NFe, *tags(kTagsNFSe, id, dados.isNull() ? QVariant(QStringLiteral(" ")) : dados, especial));
        // Both callbacks are optional. Calling an empty std::function throws
        // std::bad_function_call, so each is tested before use.
        if (ambiente.adicionarImpressora)
            ambiente.adicionarImpressora(nfe);
        // In this layout the e-mail lines belong inside the RPS, before its closing marker.
        if (ambiente.adicionarEmail)
            ambiente.adicionarEmail(nfe);
        nfe.NFe << QStringLiteral("SALVARRPS");
    } else {
        // The print data are passed as they are, null included: here they fill a column of their
        // own, whereas the standard query appends the invoice's remarks to them.
        escreve(nfe.NFe, *tags(kTagsNFSeEspecial, id, dados, especial));
        if (ambiente.adicionarImpressora)
            ambiente.adicionarImpressora(nfe);
        // The RPS group ends here; the instalment and service groups follow it as siblings and are
        // not nested in it.
        nfe.NFe << QStringLiteral("SALVARRPS");

        // Instalment groups are written from two titles on. A single title needs none, because its
        // due date is already in the print data as DataVencimentoFatura; with two titles the print
        // data say just Parcelado and the dates come from here.
        auto faturas = NovaQuery(kFaturas, { { "ID_NOTA_FISCAL", id } });
        faturas->Open();
        if (faturas->RecordCount() > 1)
            for (faturas->First(); !faturas->Eof(); faturas->Next()) {
                // Inside the loop this name hides the parameter helper texto above. It reads a
                // column of the current row, so it has to be called before Next moves on.
                const auto texto = [&faturas](const char* campo) {
                    return faturas->FieldByName(QString::fromLatin1(campo))->AsString();
                };
                nfe.NFe << QStringLiteral("INCLUIRFATURA")
                        << QStringLiteral("NumFatura=") + texto("NUMERO_TITULO")
                        << QStringLiteral("VencimentoFatura=") + texto("DATA_VENCIMENTO")
                        << QStringLiteral("ValorFatura=") + texto("VALOR") << QStringLiteral("SALVARFATURA");
            }

        // Each item gets its own INCLUIRSERVICO and SALVARSERVICO pair; an invoice without items
        // adds nothing.
        auto itens = NovaQuery(kItensEspecial, { { "ID_NOTA_FISCAL", id } });
        itens->Open();
        for (itens->First(); !itens->Eof(); itens->Next()) {
            nfe.NFe << QStringLiteral("INCLUIRSERVICO");
            // The last column (ImpostoRetido) is the writer's key column: never written.
            adicionarCamposTX2(nfe.NFe, *itens);
            nfe.NFe << QStringLiteral("SALVARSERVICO");
        }
        if (ambiente.adicionarEmail)
            ambiente.adicionarEmail(nfe);
    }
    // The store comes after the last line and the last callback, so the stored text equals
    // nfe.NFe. When it fails with an ordinary error, the caller still has the complete list.
    gravarTX2NFSe(nfe, ambiente);
}

} // namespace tx2
