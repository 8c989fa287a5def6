#include "payables/modality/CodigoBoleto.h"

#include <algorithm>

#include "frame/Rotinas.h"
#include "platform/text/Decimal.h"

namespace boleto {

namespace {

bool soDigitos(QStringView texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int digito(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

} // namespace

QString semSeparadores(const QString& codigo)
{
    QString r;
    r.reserve(codigo.size());
    for (QChar c : codigo)
        if (c != u' ' && c != u'.')
            r.append(c);
    return r;
}

std::optional<Recusa> verifica(const QString& codigo, Leitura leitura)
{
    if (leitura == Leitura::CodigoBarra) {
        if (codigo.size() > 44)
            return Recusa { QString::fromUtf8(kQuantidadeCodigoBarra) };
        if (!soDigitos(codigo) || !ValidaCodigoBarras(codigo))
            return Recusa { QString::fromUtf8(kCodigoBarraIncorreto) };
        return std::nullopt;
    }
    if (codigo.size() > 47)
        return Recusa { QString::fromUtf8(kQuantidadeLinhaDigitavel) };
    if (!soDigitos(codigo) || !ValidaLinhaDigitavel(codigo))
        return Recusa { QString::fromUtf8(kLinhaDigitavelIncorreta) };
    return std::nullopt;
}

QString converteLinhaDigitavelCodigoBarra(const QString& linha)
{
    return linha.mid(0, 3) + linha.mid(3, 1) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5)
        + linha.mid(10, 10) + linha.mid(21, 10);
}

Decodificacao decodifica(const QString& codigo, std::vector<CampoLeiaute> leiaute, Leitura leitura)
{
    std::stable_sort(leiaute.begin(), leiaute.end(),
        [](const CampoLeiaute& a, const CampoLeiaute& b) { return a.ordem < b.ordem; });
    int ultima = 0;
    for (const CampoLeiaute& c : leiaute)
        ultima = std::max(ultima, c.posicao + c.tamanho - 1);
    if (codigo.size() < ultima)
        return Recusa { QStringLiteral(
            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
            "parametrização desse banco!\rExistem campos parametrizados que vão até a "
            "posição %1 e o código de barras informado possui apenas %2 posições.")
                            .arg(ultima)
                            .arg(codigo.size()) };
    // Every piece is cut and converted before anything is answered: a code either decodes whole
    // or not at all.
    std::vector<ValorCampo> campos;
    for (const CampoLeiaute& c : leiaute) {
        const QString peca = codigo.mid(std::max(c.posicao, 1) - 1, std::max(c.tamanho, 0));
        auto it = std::find_if(
            campos.begin(), campos.end(), [&](const ValorCampo& v) { return v.nomeCampo == c.nomeCampo; });
        if (it == campos.end())
            campos.push_back({ c.nomeCampo, c.descricao, peca });
        else
            it->valor = it->valor.toString() + peca;
    }
    for (ValorCampo& v : campos) {
        if (v.nomeCampo.compare(QLatin1String("VALOR_DOCUMENTO"), Qt::CaseInsensitive) != 0)
            continue;
        const QString digitos = v.valor.toString();
        if (digitos.isEmpty() || digitos.size() > 18 || !soDigitos(digitos))
            return Recusa { QString::fromUtf8(
                leitura == Leitura::CodigoBarra ? kCodigoBarraIncorreto : kLinhaDigitavelIncorreta) };
        v.valor = text::Decimal::fromCoefficient(digitos.toLongLong(), 2).toVariant();
    }
    return campos;
}

Decodificacao leCodigo(const QString& codigo, const std::vector<CampoLeiaute>& leiaute, Leitura leitura)
{
    const QString limpo = leitura == Leitura::LinhaDigitavel ? semSeparadores(codigo) : codigo;
    if (auto recusa = verifica(limpo, leitura))
        return *recusa;
    return decodifica(limpo, leiaute, leitura);
}

int moduloFEBRABAN(const QString& codigo)
{
    const QChar c = codigo.size() > 2 ? codigo[2] : QChar();
    return c == u'6' || c == u'7' ? 10 : 11;
}

namespace {

QDate vencimento(const QString& codigo, const QDate& emissao)
{
    const int inicio = codigo.size() > 1 && codigo[1] == u'6' ? 24 : 20;
    const QString campo = codigo.mid(inicio - 1, 8);
    if (campo.size() != 8 || !soDigitos(campo))
        return {};
    const QDate data(campo.left(4).toInt(), campo.mid(4, 2).toInt(), campo.mid(6, 2).toInt());
    if (!data.isValid() || (emissao.isValid() && emissao > data))
        return {};
    return data;
}

} // namespace

DecomposicaoFEBRABAN DecompoeCodBarFEBRABAN(const QString& codigo, const QDate& emissao)
{
    if (codigo.size() != 44)
        return Recusa { QString::fromUtf8(kQuantidadeCodigoBarra) };
    if (!soDigitos(codigo))
        return Recusa { QString::fromUtf8(kDigitoVerificador) };
    const int modulo = moduloFEBRABAN(codigo);
    if (CalculaDigitoVerificador(codigo.left(3) + codigo.mid(4), modulo) != digito(codigo[3]))
        return Recusa { QString::fromUtf8(kDigitoVerificador) };
    CodBarFEBRABAN r;
    r.codigoBarra = codigo;
    r.valorCentavos = codigo.mid(4, 11).toLongLong();
    r.dataVencimento = vencimento(codigo, emissao);
    for (int i = 0; i < 4; ++i) {
        const QString bloco = codigo.mid(11 * i, 11);
        r.blocos[i] = bloco + QString::number(CalculaDigitoVerificador(bloco, modulo));
    }
    return r;
}

bool PossuiVencimentoCodBarFEBRABAN(const QString& codigo, const QDate& emissao)
{
    return codigo.size() == 44 && vencimento(codigo, emissao).isValid();
}

std::optional<Recusa> verificaBloco(const QString (&blocos)[4], int bloco)
{
    const QString& b = blocos[bloco - 1];
    if (b.isEmpty())
        return std::nullopt;
    if (b.size() != 12)
        return Recusa { QString::fromUtf8(kBlocoDozeDigitos) };
    if (blocos[0].size() < 12)
        return Recusa { QString::fromUtf8(kBlocoUmPrimeiro) };
    if (CalculaDigitoVerificador(b.left(11), moduloFEBRABAN(blocos[0])) != digito(b[11]))
        return Recusa { QString::fromUtf8(kDigitoBloco) };
    return std::nullopt;
}

std::vector<LeitorLinhas::Linha> LeitorLinhas::acrescenta(QByteArrayView pacote)
{
    std::vector<Linha> linhas;
    m_resto.append(pacote);
    qsizetype inicio = 0;
    for (qsizetype fim; (fim = m_resto.indexOf("\r\n", inicio)) >= 0; inicio = fim + 2)
        linhas.push_back({ ++m_numero, QString::fromLatin1(m_resto.constData() + inicio, fim - inicio) });
    m_resto.remove(0, inicio);
    return linhas;
}

std::optional<LeitorLinhas::Linha> LeitorLinhas::termina()
{
    if (m_resto.isEmpty())
        return std::nullopt;
    Linha l { ++m_numero, QString::fromLatin1(m_resto) };
    m_resto.clear();
    return l;
}

} // namespace boleto
