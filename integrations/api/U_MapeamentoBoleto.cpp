#include "integrations/api/U_MapeamentoBoleto.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"

namespace {

using enum TJSONTipoCampo;

// Plain character pointers keep the table constexpr; they become QString only when the lists are
// built.
struct Linha {
    const char* campo;
    const char* coluna; // empty: the field goes with its empty value
    TJSONTipoCampo tipo;
};

// The order here is the order in which the fields enter the JSON object. Some rows name a column
// equal to the API field, so the query must supply it under that alias or the field goes out with
// its empty value. The date columns are mapped as tpString, so they go out as the field's own text
// and not through the date formats below.
constexpr Linha kBoleto[] = {
    { "TituloLocalPagamento", "LOCAL_PAGAMENTO", tpString },
    { "CedenteContaNumero", "CONTA_CORRENTE_DEFAULT", tpString },
    { "CedenteContaNumeroDV", "DIGITO_CONTA_CORRENTE_DEFAULT", tpString },
    { "CedenteConvenioNumero", "ID_ESPECIE_COBRANCA", tpString },
    { "CedenteContaCodigoBanco", "CODIGO_BANCO", tpString },
    { "SacadoCPFCNPJ", "CNPJ_CLIENTE", tpString },
    { "SacadoEmail", "EMAIL_FINANCEIRO", tpString },
    { "SacadoEnderecoNumero", "ENDERECO_NUMERO_PLUGBOLETO", tpString },
    { "SacadoEnderecoBairro", "BAIRRO", tpString },
    { "SacadoEnderecoCep", "CEP", tpString },
    { "SacadoEnderecoCidade", "CIDADE", tpString },
    { "SacadoEnderecoComplemento", "COMPLEMENTO_CEDENTE", tpString },
    { "SacadoEnderecoLogradouro", "ENDERECO", tpString },
    { "SacadoEnderecoPais", "SacadoEnderecoPais", tpString },
    { "SacadoEnderecoUf", "UF", tpString },
    { "SacadoNome", "NOME_CLIENTE", tpString },
    { "SacadoTelefone", "SacadoTelefone", tpString },
    { "SacadoCelular", "SacadoCelular", tpString },
    { "TituloDataEmissao", "DATA_EMISSAO", tpString },
    { "TituloDataVencimento", "DATA_VENCIMENTO", tpString },
    { "TituloNossoNumero", "NUMERO_TITULO_BANCO", tpString },
    { "TituloNumeroDocumento", "NUMERO_TITULO", tpString },
    { "TituloValor", "VALOR", tpMoney },
    { "TituloAceite", "ACEITE_COBRANCA", tpString },
    { "TituloDocEspecie", "TituloDocEspecie", tpString },
    { "TituloCodDesconto", "", tpString },
    { "TituloDataDesconto", "DATA_DESCONTO", tpString },
    { "TituloValorDescontoTaxa", "DESCONTO", tpString },
    { "TituloCodDesconto2", "", tpString },
    { "TituloDataDesconto2", "", tpString },
    { "TituloValorDescontoTaxa2", "", tpString },
    { "TituloCodigoJuros", "", tpString },
    { "TituloDataJuros", "", tpString },
    { "TituloValorJuros", "", tpString },
    { "TituloCodigoMulta", "TituloCodigoMulta", tpString },
    { "TituloDataMulta", "TituloDataMulta", tpString },
    { "TituloValorMultaTaxa", "MULTA", tpString },
    { "titulocodprotesto", "CODIGO_PROTESTO", tpString },
    { "TituloPrazoProtesto", "DIAS_PROTESTO", tpString },
    { "TituloCodBaixaDevolucao", "", tpString },
    { "TituloPrazoBaixa", "", tpString },
    { "TituloSacadorAvalista", "", tpString },
    { "TituloSacadorAvalistaEndereco", "", tpString },
    { "TituloSacadorAvalistaCidade", "", tpString },
    { "TituloSacadorAvalistaCEP", "", tpString },
    { "TituloSacadorAvalistaUF", "", tpString },
    { "TituloInscricaoSacadorAvalista", "", tpString },
    { "TituloEmissaoBoleto", "", tpString },
    { "TituloCategoria", "", tpString },
    { "TituloPostagemBoleto", "", tpString },
    { "TituloCodEmissaoBloqueto", "", tpString },
    { "TituloOutrosAcrescimos", "", tpString },
    { "TituloInformacoesAdicionais", "", tpString },
    { "TituloInstrucoes", "", tpString },
    { "TituloParcela", "", tpString },
    { "TituloVariacaoCarteira", "", tpString },
    { "TituloCodigoReferencia", "", tpString },
    { "TituloTipoCobranca", "", tpString },
    { "hibrido", "hibrido", tpBoolean },
};

// The beneficiary, account and agreement lists: keyed by the API's field, with no column and no
// field in the mapping.
struct Chave {
    // Becomes the key of the list entry, the only place where the name is kept.
    const char* campo;
    TJSONTipoCampo tipo;
};

constexpr Chave kCedente[] = {
    { "CedenteRazaoSocial", tpString },
    { "CedenteNomeFantasia", tpString },
    { "CedenteCPFCNPJ", tpString },
    { "CedenteEnderecoLogradouro", tpString },
    { "CedenteEnderecoNumero", tpString },
    { "CedenteEnderecoComplemento", tpString },
    { "CedenteEnderecoBairro", tpString },
    { "CedenteEnderecoCEP", tpString },
    { "CedenteEnderecoCidadeIBGE", tpString },
    { "CedenteTelefone", tpString },
    { "CedenteEmail", tpString },
};

constexpr Chave kConta[] = {
    { "ContaCodigoBanco", tpString },
    { "ContaAgencia", tpString },
    { "ContaAgenciaDV", tpString },
    { "ContaNumero", tpString },
    { "ContaNumeroDV", tpString },
    { "ContaTipo", tpString },
    { "ContaCodigoBeneficiario", tpString },
    { "ContaCodigoEmpresa", tpString },
    { "ContaValidacaoAtiva", tpBoolean },
    { "ContaImpressaoAtualizada", tpBoolean },
};

constexpr Chave kConvenio[] = {
    { "ConvenioNumero", tpString },
    { "ConvenioDescricao", tpString },
    { "ConvenioCarteira", tpString },
    { "ConvenioEspecie", tpString },
    { "ConvenioPadraoCNAB", tpString },
    { "ConvenioReiniciarDiariamente", tpBoolean },
    { "ConvenioNumeroRemessa", tpString },
    { "ConvenioUtilizaVan", tpBoolean },
    { "Conta", tpInteger },
    { "ConvenioDensidaDeRemessa", tpInteger },
    { "ConvenioApiId", tpString },
    { "ConvenioApiKey", tpString },
    { "ConvenioApiSecret", tpString },
    { "ConvenioEstacao", tpString },
    { "ConvenioNossoNumeroBanco", tpBoolean },
};

// The five lists live and die together: one delete frees them, and references handed out by the
// accessors end with it.
struct Mapeamentos {
    TListaMapeamento boleto;
    TListaMapeamento impressao;
    TListaMapeamento cedente;
    TListaMapeamento conta;
    TListaMapeamento convenio;
};

// A plain pointer, so that loading the module runs nothing: the lists are built on first use.
Mapeamentos* g_mapeamentos = nullptr;

// N is deduced from the array, so a row added to a table is picked up without a count to maintain.
template<size_t N> void preencheChaves(TListaMapeamento& lista, const Chave (&chaves)[N])
{
    // Column and field stay empty in the mapping. For example { "Conta", tpInteger } gives the key
    // "Conta" with a mapping that holds only the kind.
    for (const Chave& c : chaves)
        lista.Add(QLatin1String(c.campo), std::make_unique<TDeDadosParaJSON>(QString(), QString(), c.tipo));
}

// Returns the lists, building them when the pointer is null, which is the case before the first
// use and again after LiberaMapeamentosBoleto.
Mapeamentos& mapeamentos()
{
    if (g_mapeamentos)
        return *g_mapeamentos;
    // Filled through a local owner and published only when complete: if an allocation throws
    // halfway, the partial lists are freed and the pointer stays null, so the next call starts
    // afresh.
    auto m = std::make_unique<Mapeamentos>();
    // Keyed by column, not by API field. The rows without a column share the empty key, so IndexOf
    // finds only the first of them; the conversions walk by index and reach each one.
    for (const Linha& l : kBoleto)
        m->boleto.Add(QLatin1String(l.coluna),
            std::make_unique<TDeDadosParaJSON>(QLatin1String(l.coluna), QLatin1String(l.campo), l.tipo));
    m->impressao.Add(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
        std::make_unique<TDeDadosParaJSON>(
            QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), QStringLiteral("TipoImpressao"), tpInteger));
    preencheChaves(m->cedente, kCedente);
    preencheChaves(m->conta, kConta);
    preencheChaves(m->convenio, kConvenio);
    // Ownership passes to the plain pointer here; from now on only LiberaMapeamentosBoleto frees
    // the lists.
    g_mapeamentos = m.release();
    return *g_mapeamentos;
}

// Tells the types that may carry a fraction. For the inclusion they decide whether a tpNumeric
// goes as text and whether a tpMoney goes at all.
bool ehPontoFlutuante(const db::Field& f)
{
    using db::FieldType;
    return f.DataType() == FieldType::Float || f.DataType() == FieldType::Currency
        || f.DataType() == FieldType::BCD;
}

bool ehInteiro(const db::Field& f)
{
    using db::FieldType;
    return f.DataType() == FieldType::Integer || f.DataType() == FieldType::SmallInt
        || f.DataType() == FieldType::LargeInt;
}

// Expects an integer or fractional field; valor checks that before calling.
net::json::Value numero(const db::Field& f)
{
    // Whole numbers skip the double, which could not hold each 64-bit value exactly.
    if (ehInteiro(f))
        return net::json::Value(f.AsLargeInt());
    // Fifteen significant digits drop the binary noise of a double: 0.30000000000000004 is written
    // as 0.3. QString::number uses a point whatever the locale, as JSON requires.
    return net::json::Value::number(QString::number(f.AsFloat(), 'g', 15));
}

// Default-constructed settings supply the separators; the static is built on the first call and
// shared afterwards.
const text::FormatSettings& separadoresBrasileiros()
{
    static const text::FormatSettings brasil {};
    return brasil;
}

// The value a field takes when its column is absent or the mapping names none.
net::json::Value valorAusente(TJSONTipoCampo tipo)
{
    // An absent tpString becomes "", a tpBoolean false and the two date kinds null; tpNumeric,
    // tpInteger and tpMoney fall to the default and become 0. So an inclusion without the VALOR
    // column still carries TituloValor, as the number 0 and not as formatted text.
    switch (tipo) {
    case tpString:
        return QString();
    case tpBoolean:
        return false;
    case tpDate:
    case tpDateTime:
        return nullptr;
    default:
        return 0;
    }
}

enum class Destino { Inclusao, Impressao };

// The field's pair, or nothing when the kind takes none for this column.
std::optional<net::json::Value> valor(const db::Field& f, TJSONTipoCampo tipo, Destino destino)
{
    // The destination matters only to tpString, tpNumeric, tpDateTime and tpMoney; the other kinds
    // come out alike for both.
    const bool inclusao = destino == Destino::Inclusao;
    switch (tipo) {
    case tpString: {
        QString texto = f.AsString();
        // Only the capital letter with the acute accent is folded; other accented letters, "á"
        // included, pass unchanged.
        if (inclusao)
            texto.replace(QChar(u'Á'), QLatin1Char('A'));
        return texto;
    }
    case tpNumeric:
        // The inclusion sends a fractional column as the field's text, the PDF request as a JSON
        // number; whole numbers are numbers in both.
        if (inclusao && ehPontoFlutuante(f))
            return f.AsString();
        if (ehInteiro(f) || ehPontoFlutuante(f))
            return numero(f);
        // A tpNumeric over a column of another type, such as a text, yields nothing, and converte
        // then leaves the field out.
        return std::nullopt;
    case tpInteger:
        return net::json::Value(qint64(f.AsInteger()));
    case tpBoolean:
        return f.AsBoolean();
    case tpDate:
        // A null date is sent as JSON null; without this test an empty date would be formatted.
        if (f.IsNull())
            return nullptr;
        return f.AsDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    case tpDateTime:
        if (f.IsNull())
            return nullptr;
        // The T is quoted so that Qt copies it as a letter. Half past two with 120 ms ends in
        // "T14:30:00.120" for the inclusion and "T14:30:00:120" for the PDF request.
        return f.AsDateTime().toString(inclusao ? QStringLiteral("dd-MM-yyyy'T'hh:mm:ss.zzz")
                                                : QStringLiteral("dd-MM-yyyy'T'hh:mm:ss:zzz"));
    case tpMoney:
        // An amount goes only to the inclusion and only from a fractional column; an integer
        // column leaves the field out rather than sending an unformatted number.
        if (!inclusao || !ehPontoFlutuante(f))
            return std::nullopt;
        // The mask fixes two decimals and groups the thousands, so 1234.5 becomes the text
        // "1.234,50".
        return text::Decimal::fromDouble(f.AsFloat())
            .format(QStringLiteral("#,##0.00"), separadoresBrasileiros());
    }
    // Each kind returns inside the switch; this is reached only by a value outside the
    // enumeration.
    return std::nullopt;
}

// Reads the current row without moving the dataset, so the caller must have it open and
// positioned.
net::json::Value converte(const db::Dataset& q, const TListaMapeamento& mapeamento, Destino destino)
{
    net::json::Value objeto = net::json::Value::object();
    for (qsizetype i = 0; i < mapeamento.Count(); ++i) {
        const TDeDadosParaJSON& m = mapeamento.Objects(i);
        // An empty column name is never looked up; it is handled like a column that the query does
        // not have.
        const db::Field* f = m.NomeColunaDataSet().isEmpty() ? nullptr : q.FindField(m.NomeColunaDataSet());
        if (!f) {
            // Keeps the PDF request free of amounts when the column is absent, as valor does when
            // it is present; otherwise a 0 would be sent.
            if (destino == Destino::Impressao && m.TipoDoCampoJSON() == tpMoney)
                continue;
            objeto.add(m.NomeColunaAPI(), valorAusente(m.TipoDoCampoJSON()));
            continue;
        }
        // No value means no field at all, unlike a null date, which is added as JSON null.
        if (std::optional<net::json::Value> v = valor(*f, m.TipoDoCampoJSON(), destino))
            objeto.add(m.NomeColunaAPI(), std::move(*v));
    }
    return objeto;
}

} // namespace

// Takes ownership and appends without looking for an equal key. The mapping must not be null,
// because Objects dereferences it unchecked.
void TListaMapeamento::Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> mapeamento)
{
    m_itens.emplace_back(chave, std::move(mapeamento));
}

// A linear search from the front, so with repeated keys the earliest entry wins.
qsizetype TListaMapeamento::IndexOf(const QString& chave) const
{
    for (qsizetype i = 0; i < Count(); ++i) {
        if (m_itens[size_t(i)].first.compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Destroys the mappings too, so references obtained from Objects or Strings end here.
void TListaMapeamento::Clear()
{
    m_itens.clear();
}

// The reference is valid until LiberaMapeamentosBoleto; fetch it again after that instead of
// keeping it.
const TListaMapeamento& MapeamentoBoleto()
{
    return mapeamentos().boleto;
}

// A list with a single entry, the print type sent as an integer.
const TListaMapeamento& MapeamentoImpressao()
{
    return mapeamentos().impressao;
}

// Like the account and agreement lists, its entries have an empty column and field: take the API
// name from Strings and the kind from Objects.
const TListaMapeamento& MapeamentoCedente()
{
    return mapeamentos().cedente;
}

const TListaMapeamento& MapeamentoConta()
{
    return mapeamentos().conta;
}

const TListaMapeamento& MapeamentoConvenio()
{
    return mapeamentos().convenio;
}

// The pointer is cleared before the delete, so a second call deletes null, which does nothing, and
// a later accessor builds new lists.
void LiberaMapeamentosBoleto()
{
    delete std::exchange(g_mapeamentos, nullptr);
}

net::json::Value ConverteLinhaInclusao(const db::Dataset& q, const TListaMapeamento& mapeamento)
{
    return converte(q, mapeamento, Destino::Inclusao);
}

net::json::Value ConverteLinhaImpressao(const db::Dataset& q, const TListaMapeamento& mapeamento)
{
    return converte(q, mapeamento, Destino::Impressao);
}
