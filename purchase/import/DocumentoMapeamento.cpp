#include "purchase/import/DocumentoMapeamento.h"

#include <cstdint>

#include "platform/core/ModuleError.h"

namespace mapeamento {

QString DataDoXML(const QString& dataHora)
{
    return dataHora.mid(8, 2) + QLatin1Char('/') + dataHora.mid(5, 2) + QLatin1Char('/') + dataHora.left(4);
}

QDate DataDoTexto(const QString& ddmmyyyy)
{
    return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
}

namespace {

// The form documents write their numbers in ("1234.56", "-0.50", "18.00"): a sign, digits and at
// most one point, up to 18 significant digits, read in one pass into the value and scale that the
// general reading gives. None for any other text, which the general reading takes.
template<class Caractere> std::optional<text::Decimal> valorSimples(const Caractere* t, qsizetype n)
{
    qsizetype i = 0;
    bool negativo = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        negativo = t[i++] == '-';
    std::int64_t coeficiente = 0;
    int significativos = 0;
    int escala = 0;
    bool digito = false;
    bool aposPonto = false;
    for (; i < n; ++i) {
        const auto c = t[i];
        if (c == '.' && !aposPonto) {
            aposPonto = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digito = true;
        // Leading zeros count only as places after the point.
        if (significativos == 0 && c == '0') {
            escala += aposPonto;
            continue;
        }
        if (significativos == 18)
            return std::nullopt;
        coeficiente = coeficiente * 10 + (c - '0');
        ++significativos;
        escala += aposPonto;
    }
    if (!digito || escala > text::Decimal::kMaxScale)
        return std::nullopt;
    if (coeficiente == 0)
        return text::Decimal();
    return text::Decimal::fromCoefficient(negativo ? -coeficiente : coeficiente, escala);
}

bool espacoASCII(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The bytes without the ASCII white space around them (other white space is not ASCII: the text
// is then read as text).
QByteArrayView aparaASCII(QByteArrayView bytes)
{
    qsizetype inicio = 0;
    qsizetype fim = bytes.size();
    while (inicio < fim && espacoASCII(bytes[inicio]))
        ++inicio;
    while (fim > inicio && espacoASCII(bytes[fim - 1]))
        --fim;
    return bytes.sliced(inicio, fim - inicio);
}

// What aparaASCII and valorSimples give of NUL-terminated bytes, in one pass: `vazio` for nothing but
// ASCII white space; a value for the plain form; neither for any other text, which the general
// reading takes.
struct LeituraSimples {
    bool vazio = false;
    std::optional<text::Decimal> valor;
};

// The digits of up to 18 places with at most one point between them, the usual number: its
// coefficient read in one pass with the places after the point counted, as valorDosBytes reads it.
// False for any other text.
bool valorCurto(const char* t, bool negativo, LeituraSimples& lido)
{
    const auto digito = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    std::int64_t coeficiente = 0;
    const char* const inicio = t;
    while (digito(*t))
        coeficiente = coeficiente * 10 + (*t++ - '0');
    qsizetype digitos = t - inicio;
    int escala = 0;
    if (*t == '.') {
        const char* const fracao = ++t;
        while (digito(*t))
            coeficiente = coeficiente * 10 + (*t++ - '0');
        escala = static_cast<int>(t - fracao);
        digitos += escala;
    }
    // More places may still be a number of up to 18 significant digits: the general pass reads it.
    if (digitos == 0 || digitos > 18)
        return false;
    while (espacoASCII(*t))
        ++t;
    if (*t || escala > text::Decimal::kMaxScale)
        return false;
    lido.valor = coeficiente == 0
        ? text::Decimal()
        : text::Decimal::fromCoefficient(negativo ? -coeficiente : coeficiente, escala);
    return true;
}

LeituraSimples valorDosBytes(const char* t)
{
    while (espacoASCII(*t))
        ++t;
    if (!*t)
        return { true, std::nullopt };
    bool negativo = false;
    if (*t == '+' || *t == '-')
        negativo = *t++ == '-';
    if (LeituraSimples curto; valorCurto(t, negativo, curto))
        return curto;
    std::int64_t coeficiente = 0;
    int significativos = 0;
    int escala = 0;
    bool digito = false;
    bool aposPonto = false;
    for (;; ++t) {
        const char c = *t;
        if (c >= '0' && c <= '9') {
            digito = true;
            // Leading zeros count only as places after the point.
            if (significativos == 0 && c == '0') {
                escala += aposPonto;
                continue;
            }
            if (significativos == 18)
                return {};
            coeficiente = coeficiente * 10 + (c - '0');
            ++significativos;
            escala += aposPonto;
        } else if (c == '.' && !aposPonto) {
            aposPonto = true;
        } else {
            break;
        }
    }
    while (espacoASCII(*t))
        ++t;
    if (*t || !digito || escala > text::Decimal::kMaxScale)
        return {};
    if (coeficiente == 0)
        return { false, text::Decimal() };
    return { false, text::Decimal::fromCoefficient(negativo ? -coeficiente : coeficiente, escala) };
}

text::Decimal valorDoTexto(QStringView texto)
{
    const QStringView limpo = texto.trimmed();
    if (limpo.isEmpty())
        return {};
    if (const std::optional<text::Decimal> simples = valorSimples(limpo.utf16(), limpo.size()))
        return *simples;
    const std::optional<text::Decimal> valor = text::Decimal::fromPlainText(limpo);
    if (!valor)
        throw core::ModuleError(QStringLiteral("'%1' não é um valor válido.").arg(texto));
    return *valor;
}

} // namespace

text::Decimal valorDoXML(const QString& texto)
{
    return valorDoTexto(texto);
}

NumeroDocumento NumeroDocumento::doElemento(xml::ElementView elemento)
{
    NumeroDocumento n;
    n.m_elemento = elemento;
    return n;
}

QString NumeroDocumento::texto() const
{
    return m_elemento.isNull() ? m_texto : m_elemento.text();
}

bool NumeroDocumento::vazio() const
{
    if (m_elemento.isNull())
        return QStringView(m_texto).trimmed().isEmpty();
    if (const QByteArrayView bytes = m_elemento.textBytes(); !bytes.isNull()) {
        // Past the ASCII white space, an ASCII byte is text; another may be white space still.
        const QByteArrayView aparado = aparaASCII(bytes);
        if (aparado.isEmpty() || static_cast<unsigned char>(aparado.front()) < 0x80)
            return aparado.isEmpty();
    }
    return texto().trimmed().isEmpty();
}

text::Decimal NumeroDocumento::valor() const
{
    return valorSeHouver().value_or(text::Decimal());
}

std::optional<text::Decimal> NumeroDocumento::valorSeHouver() const
{
    // A missing element is the usual number of the groups a line does not carry: nothing to read.
    if (m_elemento.isNull() && m_texto.isEmpty())
        return std::nullopt;
    // The usual number is one ASCII text: it is read from the document's bytes, with no copy of
    // its own (the plain form holds no byte outside ASCII).
    if (!m_elemento.isNull()) {
        if (const char* bytes = m_elemento.textData()) {
            LeituraSimples lido = valorDosBytes(bytes);
            if (lido.vazio)
                return std::nullopt;
            if (lido.valor)
                return lido.valor;
        }
    }
    if (vazio())
        return std::nullopt;
    return valorDoTexto(texto());
}

xml::Node InformacoesDocumento(const xml::Document& documento, bool nfe)
{
    if (documento.isNull())
        return {};
    return documento.root().child(nfe ? QStringLiteral("NFe/infNFe") : QStringLiteral("CTe/infCte"));
}

namespace {

void leTotaisNFe(const xml::Node& info, CabecalhoDocumento& c)
{
    const xml::Node t = info.child(QStringLiteral("total/ICMSTot"));
    const auto v = [&t](const char* nome) { return t.childText(QString::fromLatin1(nome)); };
    c.DespesasAcessorias = v("vOutro");
    c.ValorTotal = v("vNF");
    c.Descontos = v("vDesc");
    c.TotalProdutos = v("vProd");
    c.ValorIPINota = v("vIPI");
    c.ValorFrete = v("vFrete");
    c.SubstituicaoICMS = v("vST");
    c.Valor_FCP_ST = v("vFCPST");
    c.Valor_FCP_ST_RET = v("vFCPSTRet");
}

void leTransporteNFe(const xml::Node& info, CabecalhoDocumento& c)
{
    const xml::Node transp = info.child(QStringLiteral("transp"));
    // Every volume overwrites the one before: the last one's weights and kind stay.
    for (const xml::Node& vol : transp.children(QStringLiteral("vol"))) {
        c.PesoBruto = vol.childText(QStringLiteral("pesoB"));
        c.EspVol = vol.childText(QStringLiteral("esp"));
        c.PesoLiquido = vol.childText(QStringLiteral("pesoL"));
    }
    c.PlacaTransporte = transp.childText(QStringLiteral("veicTransp/placa"));
    c.UFTransportadora = transp.childText(QStringLiteral("transporta/UF"));
}

void leCTe(const xml::Node& info, CabecalhoDocumento& c)
{
    const xml::Node ide = info.child(QStringLiteral("ide"));
    c.NumeroNota = ide.childText(QStringLiteral("nCT"));
    c.Especie = QStringLiteral("57");
    const QString zero = QStringLiteral("0");
    c.DespesasAcessorias = c.Descontos = c.TotalProdutos = c.ValorIPINota = c.ValorIPI = zero;
    c.ValorFrete = c.SubstituicaoICMS = c.Valor_FCP_ST = c.Valor_FCP_ST_RET = zero;
    c.ValorTotal = c.valorServico = info.childText(QStringLiteral("vPrest/vTPrest"));
    c.cMunicipioOrigem = ide.childText(QStringLiteral("cMunIni"));
    c.cMunicipioDestino = ide.childText(QStringLiteral("cMunFim"));
    c.UFIni = ide.childText(QStringLiteral("UFIni"));
    c.UFFim = ide.childText(QStringLiteral("UFFim"));
    c.PesoBruto = c.EspVol = c.PesoLiquido = zero;
}

std::optional<text::Decimal> valorOpcional(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return valorDoXML(texto);
}

} // namespace

CabecalhoDocumento LeCabecalho(const xml::Node& info, bool nfe)
{
    CabecalhoDocumento c;
    c.ChaveAcessoNFe = info.attribute(QStringLiteral("Id"));
    // A CT-e Id is "CTe" and the 44 digits of the key.
    if (!nfe && c.ChaveAcessoNFe.size() == 47)
        c.ChaveAcessoNFe = c.ChaveAcessoNFe.mid(3);
    const xml::Node ide = info.child(QStringLiteral("ide"));
    c.DataEmissao = DataDoXML(ide.childText(QStringLiteral("dhEmi")));
    c.Serie = ide.childText(QStringLiteral("serie"));
    if (nfe) {
        c.NumeroNota = ide.childText(QStringLiteral("nNF"));
        c.Especie = ide.childText(QStringLiteral("mod"));
        leTotaisNFe(info, c);
        leTransporteNFe(info, c);
    } else {
        leCTe(info, c);
    }
    return c;
}

std::vector<Cobranca> CobrancasNFe(const xml::Node& infNFe)
{
    std::vector<Cobranca> cobrancas;
    for (const xml::Node& dup : infNFe.child(QStringLiteral("cobr")).children(QStringLiteral("dup")))
        cobrancas.push_back(
            { dup.childText(QStringLiteral("nDup")), DataDoXML(dup.childText(QStringLiteral("dVenc"))),
                valorOpcional(dup.childText(QStringLiteral("vDup"))) });
    return cobrancas;
}

std::vector<Cobranca> CobrancasCTe(const xml::Node& infCte)
{
    const xml::Node cobr = infCte.child(QStringLiteral("infCTeNorm/cobr"));
    const QList<xml::Node> entradas = cobr.children();
    std::vector<Cobranca> cobrancas;
    qsizetype fat = 0;
    while (fat < entradas.size() && entradas[fat].name() != QLatin1String("fat"))
        ++fat;
    if (fat == entradas.size())
        return cobrancas;
    for (qsizetype i = fat + 1; i < entradas.size(); ++i)
        if (entradas[i].name() == QLatin1String("dup"))
            cobrancas.push_back({ {}, {}, valorOpcional(entradas[i].childText(QStringLiteral("vDup"))) });
    if (!cobrancas.empty())
        return cobrancas;
    const xml::Node& fatura = entradas[fat];
    std::optional<text::Decimal> valor = valorOpcional(fatura.childText(QStringLiteral("vOrig")));
    if (!valor)
        valor = valorOpcional(infCte.childText(QStringLiteral("vPrest/Comp/vComp")));
    cobrancas.push_back({ {}, {}, valor });
    return cobrancas;
}

QStringList ChavesNFeRelacionadas(const xml::Node& infCte)
{
    QStringList chaves;
    for (const xml::Node& nfe :
        infCte.child(QStringLiteral("infCTeNorm/infDoc")).children(QStringLiteral("infNFe")))
        chaves.append(nfe.childText(QStringLiteral("chave")));
    return chaves;
}

QString ChaveCTeComplementado(const xml::Node& infCte)
{
    return infCte.childText(QStringLiteral("infCteComp/chCTe"));
}

} // namespace mapeamento
