#pragma once

// The world of the layouts that print their own footer: the certificate scene with an item query
// carrying the plant's columns, the order's observation, the company's billing date, the plants'
// inspection numbers as installation settings, and either print component.

#include "platform/ui/TextWrap.h"
#include "printing/sales/tests/CenaCertificado.h"
#include "testing/Golden.h"

namespace teste {

enum class Matricial { Um, Dois };

// A memo that wraps its text at its width, as the host's memo control does.
class MemoLargura : public ICertificadoMemo {
public:
    QString Text() const override { return texto; }
    void SetText(const QString& t) override { texto = t; }
    QStringList Lines() const override { return ui::wrapText(texto, largura); }
    void SetLines(const QStringList& linhas) override { texto = linhas.join(QLatin1Char('\n')); }
    QString texto;
    int largura = 60;
};

class CenaPropria : public Cena {
public:
    CenaPropria()
    {
        qputenv("NORVA_INI", "/nonexistent/norva.ini");
        qputenv("NORVA_SIF_DITREVIA", "4321");
        qputenv("NORVA_SIF_GESSALDO", "2468");
        server.addHandler(QStringLiteral("FROM ITENS_PAGINA"), [this](Call&) {
            std::vector<Row> linhas;
            for (std::size_t n = 0; n < itens.size(); ++n) {
                const Item& i = itens[n];
                linhas.push_back({ i.descricao, i.peso, i.quantidade, double(n + 1), "CAIXA", "CX 20KG",
                    consignatario, "FRIGORIFICO NORVA", "NORVA TRANSPORTES", i.destino, observacao,
                    QStringLiteral("70%1").arg(n + 1, 2, 10, QLatin1Char('0')), "CUIABA - MT", "NORVA MATRIZ",
                    "1234", "4455", "NORVA CARNES", i.placas, "RODOVIARIO", "LACRE 55",
                    QDateTime(QDate(2026, 12, 20), QTime(0, 0)), empresa, cidade });
            }
            return Answer::result(
                { { "DESCRICAO", FieldType::String, 60 }, { "PESO", FieldType::Float },
                    { "QUANTIDADE", FieldType::Float }, { "NUMERO_VOLUMES", FieldType::Float },
                    { "NATUREZA_VOLUME", FieldType::String, 20 }, { "EMBALAGEM", FieldType::String, 20 },
                    { "CONSIGNATARIO", FieldType::String, 60 }, { "REMETENTE", FieldType::String, 60 },
                    { "EMBARCADOR", FieldType::String, 60 }, { "DESTINO", FieldType::String, 60 },
                    { "OBSERVACAO_CERTIFICADO", FieldType::String, 2000 }, { "NOTAS", FieldType::String, 60 },
                    { "PONTO_EMBARQUE", FieldType::String, 60 },
                    { "ESTABELECIMENTO_ORIGEM", FieldType::String, 60 }, { "SIF", FieldType::String, 10 },
                    { "SIF_EMPRESA", FieldType::String, 10 }, { "NOME_FANTASIA", FieldType::String, 60 },
                    { "PLACA_VEICULO", FieldType::String, 30 }, { "MEIO_TRANSPORTE", FieldType::String, 30 },
                    { "NUMERO_LACRE", FieldType::String, 30 }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "CIDADE", FieldType::String, 40 } },
                linhas);
        });
        server.addHandler(QStringLiteral("FROM PEDIDOS_TESTE"), [this](Call&) {
            return Answer::result(
                { { "OBSERVACAO_CERTIFICADO", FieldType::String, 2000 } }, { { observacaoPedido } });
        });
        server.addHandler(QStringLiteral("pkg_nota_saida\\.data_faturamento"), [this](Call&) {
            if (!faturamentoErro.isEmpty())
                return Answer::failure(faturamentoErro);
            std::vector<Row> linhas;
            if (faturamento)
                linhas.push_back(
                    { faturamento->isValid() ? QVariant(QDateTime(*faturamento, QTime(0, 0))) : QVariant() });
            return Answer::result({ { "DATA_FATURAMENTO", FieldType::DateTime } }, linhas);
        });
        form.itens.SQL().Clear();
        form.itens.SQL().Add("SELECT * FROM ITENS_PAGINA");
        form.pedidos.SQL().Add("SELECT OBSERVACAO_CERTIFICADO FROM PEDIDOS_TESTE");
        form.impressora2.setOutput(form.saida);
        // The host's job on the second component: wide enough for the guides.
        form.impressora2.TamanhoQteColunas = 136;
    }
    ~CenaPropria()
    {
        qunsetenv("NORVA_SIF_DITREVIA");
        qunsetenv("NORVA_SIF_GESSALDO");
        qunsetenv("NORVA_INI");
    }

    dotmatrix::Printer& impressora(Matricial m)
    {
        return m == Matricial::Um ? form.impressora1 : form.impressora2;
    }

    // Prints as the host does: the queries open, the job open on the layout's component.
    const std::vector<dotmatrix::Page>& imprime(LayoutCertificado layout, Matricial m)
    {
        form.empresa.Open();
        form.parametros.Open();
        form.pedidos.Open();
        form.itens.Open();
        impressora(m).Abrir();
        ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layout);
        return impressora(m).paginas();
    }
    QString documento(Matricial m)
    {
        impressora(m).Fechar();
        return form.saida->dump();
    }
    std::vector<LogEntry> faturamentos() const
    {
        return server.statements(QStringLiteral("data_faturamento"));
    }

    QString observacaoPedido;
    QString cidade = QStringLiteral("VARZEA GRANDE DO SUL - MT");
    // The billing date the database function gives; none: no row; an invalid date: a null value.
    std::optional<QDate> faturamento = QDate(2026, 12, 22);
    QString faturamentoErro;
};

// The memo lines `n` of the form "observacao do corpo, linha i".
inline QString linhasCorpo(int n)
{
    QStringList memo;
    for (int i = 1; i <= n; ++i)
        memo << QStringLiteral("observacao do corpo, linha %1").arg(i);
    return memo.join(QLatin1Char('\n'));
}

// What each line of a body holds: I an item, * the fill line, O a row after "OBS:", o a memo row
// without it, P an observation piece (of a text in lower case), T the temperature, . nothing.
inline QString corpo(const dotmatrix::Page& p, int primeira, int n)
{
    QString s;
    for (int l = primeira; l < primeira + n; ++l) {
        const QString t = p.text(l).trimmed();
        s += t.startsWith(QLatin1String("ITEM"))     ? u'I'
            : t.startsWith(QLatin1String("*****"))   ? u'*'
            : t.startsWith(QLatin1String("OBS:"))    ? u'O'
            : t.startsWith(QLatin1String("Temp.:"))  ? u'T'
            : t.startsWith(QLatin1String("observa")) ? u'o'
            : t.isEmpty()                            ? u'.'
            : t.at(0).isLower() || t.at(0).isDigit() ? u'P'
                                                     : u'?';
    }
    return s;
}

} // namespace teste
