/*
 * Turns an invoice's datasets into text made of bar-separated records, and that text into code
 * page 1252 bytes. blocoNota writes one note through an Escritor, reading values through Campos,
 * while helpers for references, items and billing append to the same text. textoArquivo puts a
 * counted header before the blocks, and bytesArquivo encodes the result or throws on a character
 * that does not fit. Values carry no labels, so the order of names in each field list is the
 * layout itself: moving one name shifts the data.
 */
#include "printing/purchase/TextoNFe.h"

#include <initializer_list>
#include <unordered_map>

#include "frame/Rotinas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/Error.h"

namespace texto_nfe {

namespace {

// The fields a note's records read, each found by name once for the dataset's list of fields: a
// look-up by name scans the fields, and an item's records read some sixty of them.
class Campos {
public:
    explicit Campos(const db::Dataset& conjunto)
        : m_conjunto(conjunto)
    {
    }

    // Returns the field, not a copy of its value, so one Campos serves every row: after Next the
    // same entry reads the new record. The reference holds only until the dataset's list of fields
    // changes.
    const db::Field& operator()(const char* nome)
    {
        // A new version means the cached Field pointers may no longer belong to the dataset, so
        // all are dropped and looked up again.
        if (m_versao != m_conjunto.fieldsVersion()) {
            m_campos.clear();
            m_versao = m_conjunto.fieldsVersion();
        }
        auto [posicao, novo] = m_campos.try_emplace(nome, nullptr);
        if (novo)
            posicao->second = m_conjunto.FieldByName(QString::fromLatin1(nome));
        return *posicao->second;
    }

private:
    const db::Dataset& m_conjunto;
    quint64 m_versao = 0;
    // Keyed by the address of the name, not by its text. Names must therefore be string literals
    // or live as long as the map; the same name at two addresses just costs a second look-up.
    std::unordered_map<const char*, const db::Field*> m_campos;
};

// Writes records: the identifier and each value, each followed by "|", then the record's end.
class Escritor {
public:
    explicit Escritor(QString& saida)
        : m_saida(saida)
    {
    }

    // A record without values is the identifier and one bar, as in "M|"; an empty value still
    // writes its bar, so later values keep their position.
    void registro(const QString& identificador, const QStringList& valores = {})
    {
        m_saida += identificador;
        m_saida += u'|';
        for (const QString& valor : valores) {
            m_saida += valor;
            m_saida += u'|';
        }
        m_saida += kFimRegistro;
    }

    // The values of the fields, read straight into the record.
    void registro(const QString& identificador, Campos& conjunto, std::initializer_list<const char*> campos)
    {
        m_saida += identificador;
        m_saida += u'|';
        for (const char* campo : campos) {
            m_saida += conjunto(campo).AsString();
            m_saida += u'|';
        }
        m_saida += kFimRegistro;
    }

private:
    QString& m_saida;
};

QString valor(Campos& conjunto, const char* campo)
{
    return conjunto(campo).AsString();
}

QStringList valores(Campos& conjunto, std::initializer_list<const char*> campos)
{
    QStringList lista;
    lista.reserve(qsizetype(campos.size()));
    for (const char* campo : campos)
        lista << valor(conjunto, campo);
    return lista;
}

// A code compared as a number; a text that is not one compares as none of the codes.
int comoNumero(const QString& codigo)
{
    bool ok = false;
    const int numero = codigo.trimmed().toInt(&ok);
    return ok ? numero : -1;
}

// The ICMS fields after `orig`, by the item's code.
QStringList camposIcms(Campos& item)
{
    const QString cst = valor(item, "CST");
    if (cst == u"00")
        return valores(item, { "CST", "modBC", "vBC", "pICMS", "vICMS" });
    if (cst == u"10")
        return valores(item,
            { "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST",
                "vICMSST" });
    if (cst == u"20" || cst == u"51")
        return valores(item, { "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS" });
    if (cst == u"30")
        return valores(item, { "CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST" });
    if (cst == u"60")
        return valores(item, { "CST", "vBCST", "vICMSST" });
    if (cst == u"70" || cst == u"90")
        return valores(item,
            { "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST",
                "pICMSST", "vICMSST" });
    // 40, 41, 50 and any code the layout does not know: the item dataset gives them group 06,
    // which carries the code alone.
    return valores(item, { "CST" });
}

// Column names that let one function write both contributions. They are looked up in the item
// dataset as spelled here.
struct CamposContribuicao {
    const char* cst;
    const char* base;
    const char* aliquota;
    const char* valor;
    const char* quantidade;
    const char* valorUnidade;
    const char* extra; // the record that carries base and rate after code 99
};

constexpr CamposContribuicao kPis { "CST_PIS", "vBC_PIS", "pPIS", "vPIS", "qBCProd", "vAliqProd", "Q07" };
constexpr CamposContribuicao kCofins { "CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS", "qBCProd_COFINS",
    "vAliqProd_COFINS", "S07" };

// The PIS (or COFINS) record after its group record, and the extra record of code 99.
void contribuicao(
    Escritor& saida, Campos& item, const QString& grupo, const char* tag, const CamposContribuicao& campos)
{
    const int codigo = comoNumero(valor(item, campos.cst));
    saida.registro(grupo);
    const QString identificador = grupo + valor(item, tag);
    switch (codigo) {
    case 1:
    case 2:
        saida.registro(identificador, item, { campos.cst, campos.base, campos.aliquota, campos.valor });
        break;
    case 3:
        saida.registro(
            identificador, item, { campos.cst, campos.quantidade, campos.valorUnidade, campos.valor });
        break;
    case 99:
        saida.registro(identificador, item, { campos.cst, campos.valor });
        saida.registro(QString::fromLatin1(campos.extra), item, { campos.base, campos.aliquota });
        break;
    default:
        // 4, 6 to 9 and the codes the layout does not know: the item dataset gives them group 04,
        // which carries the code alone.
        saida.registro(identificador, item, { campos.cst });
        break;
    }
}

bool ipiTributado(Campos& item)
{
    const int codigo = comoNumero(valor(item, "CST_IPI"));
    return codigo == 0 || codigo == 49 || codigo == 50 || codigo == 99;
}

void registrosItem(Escritor& saida, Campos& item)
{
    saida.registro(QStringLiteral("H"), item, { "nItem", "infAdProd" });
    saida.registro(QStringLiteral("I"), item,
        { "cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom", "vProd",
            "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc" });
    saida.registro(QStringLiteral("M"));
    saida.registro(QStringLiteral("N"));
    saida.registro(
        QStringLiteral("N") + valor(item, "TAG_N"), QStringList { valor(item, "orig") } + camposIcms(item));

    if (valor(item, "CRIA_TAG_O") == u"SIM") {
        // Decides both whether vIPI follows the code and whether O10 is written, so the two cannot
        // disagree. The identifier itself comes from TAG_O07_O08.
        const bool tributado = ipiTributado(item);
        saida.registro(QStringLiteral("O"), item, { "clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq" });
        saida.registro(QStringLiteral("O") + valor(item, "TAG_O07_O08"),
            tributado ? valores(item, { "CST_IPI", "vIPI" }) : valores(item, { "CST_IPI" }));
        if (tributado)
            saida.registro(QStringLiteral("O10"), item, { "vBCIPI", "pIPI" });
    }

    contribuicao(saida, item, QStringLiteral("Q"), "TAG_Q", kPis);
    if (comoNumero(valor(item, "CST_PIS")) != 7) {
        saida.registro(QStringLiteral("R"), item, { "vPIS" });
        saida.registro(QStringLiteral("R02"), item, { "vBC_PIS", "pPIS" });
    }
    contribuicao(saida, item, QStringLiteral("S"), "TAG_S", kCofins);
}

void referencias(Escritor& saida, db::Dataset& notas)
{
    Campos nota(notas);
    for (notas.First(); !notas.Eof(); notas.Next()) {
        // A reference with an access key needs only the key; one without it, or with blanks alone,
        // is identified by its state, month, issuer, model, series and number.
        const QString chave = valor(nota, "refNFe").trimmed();
        if (!chave.isEmpty())
            saida.registro(QStringLiteral("B13"), { chave });
        else
            saida.registro(QStringLiteral("B14"), nota, { "cUF", "AAMM", "CNPJ", "mod", "serie", "nNF" });
    }
}

void cobranca(Escritor& saida, db::Dataset& titulos)
{
    Campos titulo(titulos);
    saida.registro(QStringLiteral("Y"));
    titulos.First();
    // With no titles, Y02 is still written with its four values empty, as "Y02|||||", and no Y07
    // follows. Otherwise its totals come from the first row alone; reading them does not move the
    // cursor, so the loop still starts there. Three titles give one Y02 and three Y07.
    if (titulos.Eof())
        saida.registro(QStringLiteral("Y02"), { QString(), QString(), QString(), QString() });
    else
        saida.registro(QStringLiteral("Y02"), titulo, { "NFAT", "VOrig", "VDesc", "VLiq" });
    for (; !titulos.Eof(); titulos.Next())
        saida.registro(QStringLiteral("Y07"), titulo, { "NDup", "DVenc", "VDup" });
}

} // namespace

// The header dataset is read at its current record and never moved, so the caller must position it
// first. The items are walked from first to last and left at the end.
QString blocoNota(const FontesNota& fontes)
{
    Campos nota(fontes.cabecalho);
    Campos item(fontes.itens);
    const QString& tipo = fontes.tipo;
    QString texto;
    Escritor saida(texto);

    saida.registro(QStringLiteral("A"), nota, { "versao", "id" });
    QStringList b = valores(nota, { "cUF", "cNF", "natOp", "indPag", "mod", "serie" });
    // The number comes from the caller rather than from the header dataset, and must stay the
    // seventh value of B, between serie and dEmi.
    b << fontes.numero;
    b << valores(nota,
        { "dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi",
            "verProc" });
    saida.registro(QStringLiteral("B"), b);
    // Type A is the one type that can have both these references and the billing records further
    // down. Either dataset may be null, which skips its records.
    if ((tipo == u"DE" || tipo == u"DS" || tipo == u"A") && fontes.referencias)
        referencias(saida, *fontes.referencias);

    saida.registro(QStringLiteral("C"), nota, { "xNome", "xFant", "IE", "IEST", "IM", "CNAE" });
    saida.registro(QStringLiteral("C02"), nota, { "CNPJ" });
    saida.registro(QStringLiteral("C05"), nota,
        { "xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone" });
    saida.registro(QStringLiteral("E"), nota, { "xNomedest", "IEdest", "ISUF" });
    saida.registro(QStringLiteral("E") + valor(nota, "TAG_E02_03"), nota, { "CNPJdest" });
    saida.registro(QStringLiteral("E05"), nota,
        { "xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest",
            "cPaisdest", "xPaisdest", "fonedest" });
    if (tipo == u"F" && !valor(nota, "sequencial_local_entrega").isEmpty())
        saida.registro(QStringLiteral("G"), nota,
            { "CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr",
                "UFentr" });

    for (fontes.itens.First(); !fontes.itens.Eof(); fontes.itens.Next())
        registrosItem(saida, item);

    saida.registro(QStringLiteral("W"));
    saida.registro(QStringLiteral("W02"), nota,
        { "vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
            "vCOFINS", "vOutro", "vNF" });
    saida.registro(QStringLiteral("X"), nota, { "modFrete" });
    QStringList transportadora
        = valores(nota, { "xNome_TRANS", "IE_TRANS", "xEnder_TRANS", "UF_TRANS", "xMun_TRANS" });
    // Index 1 is IE_TRANS, by its place in the list above; reordering that list would make this
    // test look at another value.
    if (transportadora[1] == u"ISENTO")
        transportadora[1] = QStringLiteral(" ");
    saida.registro(QStringLiteral("X03"), transportadora);
    // The column carries the record's identifier and bar already ("X04|..." or "X05|...").
    texto += valor(nota, "CPF_CNPJ_TRANS");
    texto += u'|';
    texto += kFimRegistro;
    saida.registro(QStringLiteral("X18"), nota, { "placa", "UF_placa", "RNTC" });
    saida.registro(QStringLiteral("X26"), nota, { "qVol", "esp", "marca", "nVol", "pesoL", "pesoB" });
    if (tipo == u"F")
        saida.registro(QStringLiteral("X33"), nota, { "nLacre" });
    if ((tipo == u"F" || tipo == u"A") && fontes.titulos)
        cobranca(saida, *fontes.titulos);
    // The complement is joined to infCpl with nothing between them, so any separator has to come
    // inside the complement.
    saida.registro(
        QStringLiteral("Z"), { valor(nota, "infAdFisco"), valor(nota, "infCpl") + fontes.complemento });

    // Runs once over the finished block, so the number and complement given by the caller go
    // through it as well as the dataset values.
    return RetiraAcentos(texto);
}

// Each string must be one whole note, since the header counts strings: two blocks give "NOTA
// FISCAL|2|". Blocks already end with a record end, so they are joined with nothing between.
QString textoArquivo(const QStringList& blocos)
{
    QString texto = QStringLiteral("NOTA FISCAL|") + QString::number(blocos.size()) + u'|' + kFimRegistro;
    for (const QString& bloco : blocos)
        texto += bloco;
    return texto;
}

QString textoBanco(const QString& bloco)
{
    return textoArquivo({ bloco });
}

QString caractereForaDoCodigo(const QString& texto)
{
    // Testing the whole text first spares the usual case the character-by-character search below.
    if (sys::cp1252::canEncode(texto))
        return {};
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character beyond U+FFFF takes two units. They are tested together, so that the caller
        // gets the whole character and not half of it.
        const qsizetype tamanho = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString caractere = texto.mid(i, tamanho);
        if (!sys::cp1252::canEncode(caractere))
            return caractere;
        i += tamanho - 1;
    }
    return {};
}

QByteArray bytesArquivo(const QString& texto)
{
    const QString fora = caractereForaDoCodigo(texto);
    // Stops before any bytes are produced, naming the first character that does not fit. Its code
    // is padded to four hex digits: 101 is shown as U+0101, while 1F600 stays as it is.
    if (!fora.isEmpty())
        throw sys::Error(
            QStringLiteral("O caractere \"%1\" (U+%2) não pode ser gravado no arquivo NF-e.")
                .arg(fora)
                .arg(QString::number(fora.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0')));
    return sys::cp1252::encode(texto);
}

} // namespace texto_nfe
