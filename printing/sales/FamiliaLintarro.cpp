#include "printing/sales/FamiliaLintarro.h"

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/sys/Installation.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"
#include "sales/RotinasVendas.h"

using namespace layout;

LinhaLintarro LinhaLintarro::de(const db::Query& itens)
{
    LinhaLintarro linha;
    for (int i = 0; i < itens.FieldCount(); ++i) {
        const db::Field* f = itens.Fields(i);
        linha.m_valores.insert(f->FieldName().toUpper(), f->AsString());
    }
    return linha;
}

QString LinhaLintarro::valor(const char* coluna) const
{
    const auto i = m_valores.constFind(QString::fromLatin1(coluna));
    if (i == m_valores.constEnd())
        throw core::ModuleError(
            QStringLiteral("Campo não encontrado na consulta dos itens: ") + QLatin1String(coluna));
    return *i;
}

namespace {

void imp(const BlocoLintarro& b, int linha, int coluna, const QString& texto, TFonte fonte = kComp17)
{
    b.form.ImpressoraMatricial2().ImpF(linha, coluna, texto, fonte);
}

QString temperatura(const ICertificadoInspecao& form)
{
    return form.edGrau1() + QLatin1Char(' ') + form.edGrau2();
}

QString origemOuSif(const BlocoLintarro& b)
{
    const QString origem = b.linha.valor("ESTABELECIMENTO_ORIGEM");
    return origem.isEmpty() ? QStringLiteral("S.I.F ") + b.linha.valor("SIF") : origem;
}

// What the blocks of lines 24 to 34 differ in.
struct OpcoesCurto {
    bool diversos; // consignee and destination give way to "DIVERSOS" when the print's check found several
    bool transferencia; // the transfer edits replace the sender and shipper when CheckBox2 is checked
    bool norte; // the row's sender, the company's name as shipper, the quantity from column 96
};

// Lines 24 to 34 of the certificates and of the Ostravel guide's block at an invoice change.
void blocoCurto(const BlocoLintarro& b, OpcoesCurto o)
{
    ICertificadoInspecao& f = b.form;
    const bool varios = o.diversos && f.ImprimeDiversos;
    const bool transferencia = o.transferencia && f.CheckBox2_Checked();
    const QString empresa
        = o.norte ? f.Q_Empresa().FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString() : QString();
    imp(b, 24, 22, b.linha.valor("NOTAS"));
    imp(b, 24, 52, f.edSerie());
    imp(b, 24, 76, Peso(b.peso, 15));
    imp(b, 24, o.norte ? 96 : 97, Quantidade(b.quantidade, 10));
    imp(b, 24, 116, temperatura(f));
    imp(b, 26, 86, o.norte ? b.linha.valor("REMETENTE") : transferencia ? f.edtRemetente() : b.remetente);
    imp(b, 27, 86, varios ? QStringLiteral("DIVERSOS") : b.consignatario);
    if (o.norte && b.quebra == QuebraLintarro::AposItens)
        imp(b, 28, 30, empresa);
    imp(b, 28, 86, o.norte ? empresa : transferencia ? f.edtEmbarcador() : b.embarcador);
    imp(b, 29, 29, b.linha.valor("MEIO_TRANSPORTE"));
    imp(b, 29, 86, varios ? QStringLiteral("DIVERSOS") : b.linha.valor("DESTINO"));
    imp(b, 30, 30, HoraSempre(f.AdrockDateTimeEdit3()));
    imp(b, 30, 86, b.linha.valor("NUMERO_LACRE"));
    imp(b, 31, 61, Contagem(double(f.edVias())));
    const PartesData data = DecompoeData(b.data);
    imp(b, 34, 76, data.dia, kNormal);
    imp(b, 34, 86, data.mes, kNormal);
    imp(b, 34, 126, data.anoCurto, kNormal);
}

// Lines 24 to 34 of the Lintarro Norte guide; the origin moves left in the block of a page that
// the products filled.
void blocoGuiaNorte(const BlocoLintarro& b)
{
    ICertificadoInspecao& f = b.form;
    imp(b, 24, 22, b.linha.valor("NOTAS"));
    imp(b, 24, 52, f.edSerie());
    imp(b, 24, 76, Peso(b.peso, 15));
    imp(b, 24, 96, Quantidade(b.quantidade, 10));
    imp(b, 24, 116, temperatura(f));
    imp(b, 26, 86, b.linha.valor("REMETENTE"));
    imp(b, 27, 86, b.consignatario);
    const QString origem = b.linha.valor("ESTABELECIMENTO_ORIGEM");
    if (!origem.isEmpty())
        imp(b, 28, b.quebra == QuebraLintarro::Itens ? 24 : 30, origem);
    imp(b, 28, 86, b.linha.valor("EMBARCADOR"));
    imp(b, 29, 28, b.linha.valor("MEIO_TRANSPORTE"));
    imp(b, 29, 86, b.linha.valor("DESTINO"));
    imp(b, 30, 30, HoraSempre(f.AdrockDateTimeEdit3()));
    imp(b, 30, 86, b.linha.valor("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + b.linha.valor("SIF"));
    imp(b, 31, 61, Contagem(double(f.edVias())));
    const PartesData data = DecompoeData(b.data);
    imp(b, 34, 78, data.dia, kNormal);
    imp(b, 34, 88, data.mes, kNormal);
    imp(b, 34, 128, data.anoCurto, kNormal);
}

// Lines 27 to 39 of the guides. `lintarro`: the transfer edits replace the boarding point, sender,
// origin and shipper when CheckBox2 is checked, the copies print only when positive and the
// company's city stands before the date.
void blocoGuia(const BlocoLintarro& b, bool lintarro)
{
    ICertificadoInspecao& f = b.form;
    const bool transferencia = lintarro && f.CheckBox2_Checked();
    imp(b, 27, 18, b.linha.valor("NOTAS"));
    imp(b, 27, 58, f.edSerie());
    imp(b, 27, 76, Peso(b.peso, 15));
    imp(b, 27, 96, Quantidade(b.quantidade, 9));
    imp(b, 27, 122, temperatura(f));
    imp(b, 29, 28, transferencia ? f.edtPontoEmbarque() : b.linha.valor("PONTO_EMBARQUE"));
    imp(b, 29, 84, transferencia ? f.edtRemetente() : b.remetente);
    imp(b, 31, 28, QStringLiteral("CARIMBO OFICIAL"));
    imp(b, 31, 84, b.consignatario);
    imp(b, 32, 35, transferencia ? f.edtEstabelecimentoOrigem() : origemOuSif(b));
    imp(b, 32, 86, transferencia ? f.edtEmbarcador() : b.embarcador);
    imp(b, 34, 33, b.linha.valor("MEIO_TRANSPORTE"));
    imp(b, 34, 84, b.linha.valor("DESTINO"));
    imp(b, 35, 35, HoraSempre(f.AdrockDateTimeEdit3()));
    imp(b, 35, 84, b.linha.valor("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + b.linha.valor("SIF"));
    if (!lintarro || f.edVias() > 0)
        imp(b, 37, 74, Contagem(double(f.edVias())));
    if (lintarro)
        imp(b, 39, 72, b.linha.valor("CIDADE"));
    const PartesData data = DecompoeData(b.data);
    imp(b, 39, 98, data.dia, kNormal);
    imp(b, 39, 110, data.mes, kNormal);
    imp(b, 39, 128, data.ano, kNormal);
}

} // namespace

namespace {

constexpr PaginaLintarro kPaginaGuia { 12, 15, { 5, 76, 96, 115 }, 9 };
constexpr PaginaLintarro kPaginaCertificado { 11, 12, { 9, 76, 97, 110 }, 10 };
constexpr CidadePlanta kCidadeLintarro { "NORVA_LINTARRO_CIDADE_PLANTA", "LintarroCidadePlanta", 3,
    "FRIGORIFICO LINTARRO LTDA" };
constexpr CidadePlanta kCidadeOstravel { "NORVA_OSTRAVEL_CIDADE_PLANTA", "OstravelCidadePlanta", 3,
    "FRIGORIFICO LINTARRO LTDA" };

void blocoCertificado(const BlocoLintarro& b)
{
    blocoCurto(b, { true, false, false });
}
void blocoCertificadoNorte(const BlocoLintarro& b)
{
    blocoCurto(b, { true, false, true });
}

} // namespace

const LayoutLintarro kGuiaLintarro {
    .itens = ItensLayout::Agrupado,
    .pagina = kPaginaGuia,
    .colunaObservacao = 5,
    .estrelas = { 74, 5, true },
    .observacao = ObservacaoLintarro::BlocoNasPaginas,
    .remetente = RemetenteLintarro::EditsOuLinha,
    .consignatarioDigitado = true,
    .data = DataLintarro::DigitadaOuHoje,
    .cidade = kCidadeLintarro,
    .bloco = [](const BlocoLintarro& b) { blocoGuia(b, true); },
};

const LayoutLintarro kGuiaOstravel {
    .itens = ItensLayout::AgrupadoPorNota,
    .selecionaPedidos = true,
    .porNota = true,
    .pagina = kPaginaGuia,
    .estrelas = { 74, 5, true },
    .observacao = ObservacaoLintarro::LinhasMemo,
    .cidade = kCidadeOstravel,
    .bloco = [](const BlocoLintarro& b) { blocoGuia(b, false); },
    .blocoNota =
        [](const BlocoLintarro& b) {
            blocoCurto(b, { false, false, false });
        },
};

const LayoutLintarro kCertificadoOstravel {
    .itens = ItensLayout::CertificadoPorNota,
    .porNota = true,
    .pagina = kPaginaCertificado,
    .colunaContinua = 124,
    .estrelas = { 126, 9, false },
    .observacao = ObservacaoLintarro::BlocoPorNota,
    .remetente = RemetenteLintarro::EditsOuLinha,
    .consignatarioDigitado = true,
    .data = DataLintarro::DigitadaOuServidor,
    .cidade = kCidadeOstravel,
    .bloco = blocoCertificado,
    .blocoNota = blocoCertificado,
};

const LayoutLintarro kCertificadoLintarro {
    .pagina = kPaginaCertificado,
    .colunaContinua = 124,
    .continuaNaUltimaLinha = true,
    .estrelas = { 73, 9, true },
    .observacao = ObservacaoLintarro::Fatias,
    .cidade = kCidadeLintarro,
    .bloco =
        [](const BlocoLintarro& b) {
            blocoCurto(b, { true, true, false });
        },
};

// The sender is always the row's: the plant's city rule plays no part.
const LayoutLintarro kCertificadoLintarroNorte {
    .itens = ItensLayout::AgrupadoPorNota,
    .selecionaPedidos = true,
    .porNota = true,
    .pagina = kPaginaCertificado,
    .colunaContinua = 124,
    .continuaNaUltimaLinha = true,
    .estrelas = { 73, 9, true },
    .observacao = ObservacaoLintarro::Fatias,
    .bloco = blocoCertificadoNorte,
    .blocoNota = blocoCertificadoNorte,
};

const LayoutLintarro kGuiaLintarroNorte {
    .pagina = { 11, 12, { 9, 76, 97, 110 }, 9 },
    .estrelas = { 74, 9, true },
    .observacao = ObservacaoLintarro::LinhasJustificadas,
    .bloco = blocoGuiaNorte,
};

namespace {

constexpr int kLargura = 126;

// The opening of an observation block: a row of "*" and the label.
QString blocoObservacao(const QString& texto)
{
    return ReplicaTexto(QStringLiteral("*"), kLargura) + QStringLiteral("Obs:") + texto;
}

// Lines of `kLargura` a text takes, rounded up.
int linhasDe(const QString& texto)
{
    return int((texto.size() + kLargura - 1) / kLargura);
}

class Documento {
public:
    Documento(ChamadaCertificado& chamada, const LayoutLintarro& layout)
        : m_form(chamada.form())
        , m_layout(layout)
    {
    }

    void imprime()
    {
        if (m_layout.selecionaPedidos)
            SelecionaPedidosGrade(m_form);
        m_proprios = AbreItensProprios(m_layout.itens);
        itens().First();
        leFixos();
        preparaObservacao();
        m_linha = m_layout.pagina.primeiraLinha;
        m_nota = itens().FieldByName(QStringLiteral("NOTAS"))->AsString();
        while (!itens().Eof()) {
            if (m_layout.porNota && nota() != m_nota)
                trocaNota();
            if (usadas() == m_layout.pagina.linhasPagina)
                quebra(QuebraLintarro::Itens);
            imprimeItem();
            aposItem();
            itens().Next();
            VerificaConsignatarioDestino(m_form, itens());
        }
        fecha();
        bloco(m_layout.bloco, LinhaLintarro::de(itens()), QuebraLintarro::Final);
    }

private:
    db::Query& itens() { return m_proprios ? *m_proprios : m_form.Q_RelatorioFrig(); }
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    QString nota() { return coluna("NOTAS"); }
    int usadas() const { return m_linha - m_layout.pagina.primeiraLinha; }
    bool cheia() const { return usadas() >= m_layout.pagina.linhasPagina; }
    void imp(int linha, int coluna, const QString& texto, TFonte fonte = kComp17)
    {
        m_form.ImpressoraMatricial2().ImpF(linha, coluna, texto, fonte);
    }

    void leFixos()
    {
        const QString primeiro = coluna("CONSIGNATARIO");
        m_consignatario
            = m_layout.consignatarioDigitado ? EditOuA(m_form.edit_consignatario(), primeiro) : primeiro;
        const QString remetente = coluna("REMETENTE");
        const QString cidade = *m_layout.cidade.variavel
            ? sys::installationSetting(m_layout.cidade.variavel, QString::fromLatin1(m_layout.cidade.chave))
            : QString();
        if (!cidade.isEmpty() && remetente == cidade) {
            m_remetente = razaoSocialEmpresa(m_layout.cidade.empresa);
            m_embarcador = QString::fromUtf8(m_layout.cidade.embarcador);
        } else if (m_layout.remetente == RemetenteLintarro::EditsOuLinha) {
            m_remetente = EditOuA(m_form.edit_remetente(), remetente);
            m_embarcador = EditOuA(m_form.edit_embarcador(), coluna("EMBARCADOR"));
        } else {
            m_remetente = remetente;
            m_embarcador = coluna("EMBARCADOR");
        }
        switch (m_layout.data) {
        case DataLintarro::Hoje:
            m_data = ui::Date();
            break;
        case DataLintarro::DigitadaOuHoje:
            m_data = DataEmissao(m_form);
            break;
        case DataLintarro::DigitadaOuServidor:
            m_data = m_form.edit_data_emissao().isValid() ? m_form.edit_data_emissao()
                                                          : RetornaDataHoraServidor().date();
            break;
        }
    }

    static QString razaoSocialEmpresa(int empresa)
    {
        auto q = NovaQuery(
            { "Select Razao_Social", "  from norva_fis.empresa", " where codigo_empresa = :EMPRESA" },
            { { "EMPRESA", empresa } });
        q->Open();
        return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
    }

    void bloco(void (*imprimeBloco)(const BlocoLintarro&), const LinhaLintarro& linha, QuebraLintarro quebra)
    {
        imprimeBloco({ m_form, linha, m_peso, m_quantidade, m_consignatario, m_remetente, m_embarcador,
            m_data, quebra });
    }

    void novaPagina()
    {
        m_form.ImpressoraMatricial2().Novapagina();
        m_linha = m_layout.pagina.primeiraLinha;
        m_peso = 0;
        m_quantidade = 0;
        m_blocoNaPagina = false;
    }

    // A full page: its block over the row printed next, the mark, and the next page.
    void quebra(QuebraLintarro motivo)
    {
        bloco(m_layout.bloco, LinhaLintarro::de(itens()), motivo);
        if (m_layout.colunaContinua > 0)
            imp(m_layout.continuaNaUltimaLinha ? m_ultimaLinhaItem : m_linha, m_layout.colunaContinua,
                QStringLiteral("CONTINUA..."));
        novaPagina();
    }

    // The finished invoice's block prints the values of its own last row, not of the next
    // invoice's first one; the next invoice's observation block is its own order's.
    void trocaNota()
    {
        bloco(m_layout.blocoNota, m_ultima, QuebraLintarro::Nota);
        novaPagina();
        m_itensNota = 0;
        m_nota = nota();
        if (m_layout.observacao == ObservacaoLintarro::BlocoPorNota)
            m_bloco = blocoObservacao(observacaoDaLinha());
    }

    void imprimeItem()
    {
        db::Query& q = itens();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        imp(m_linha, m_layout.pagina.coluna.descricao, coluna("DESCRICAO"));
        imp(m_linha, m_layout.pagina.coluna.peso, Peso(peso, 15));
        imp(m_linha, m_layout.pagina.coluna.quantidade,
            Quantidade(quantidade, m_layout.pagina.larguraQuantidade));
        imp(m_linha, m_layout.pagina.coluna.natureza, coluna("NATUREZA_VOLUME"));
        m_peso += peso;
        m_quantidade += quantidade;
        m_ultimaLinhaItem = m_linha++;
        ++m_itensNota;
        if (m_layout.porNota)
            m_ultima = LinhaLintarro::de(q);
    }

    void linhaEstrelas()
    {
        const LinhaEstrelas& e = m_layout.estrelas;
        imp(m_linha++, e.coluna, ReplicaCaractere(u'*', e.asteriscos), e.normal ? kNormal : kComp17);
    }

    // One line of the observation text: its first 126 characters, padded with "X" when shorter.
    void linhaObservacao(QString& texto)
    {
        if (texto.size() < kLargura)
            texto += ReplicaTexto(QStringLiteral("X"), int(kLargura - texto.size()));
        imp(m_linha++, m_layout.colunaObservacao, RetiraQuebrasLinha(Apara(texto.left(kLargura))));
        texto.remove(0, kLargura);
    }

    // The block's lines while its text lasts and then lines of "X" to the end of the area; a text
    // longer than the area goes on to the next page, so that every character is printed.
    void blocoAteFimDaArea(QString texto)
    {
        while (!texto.isEmpty() || !cheia()) {
            if (cheia())
                quebra(QuebraLintarro::Observacao);
            linhaObservacao(texto);
        }
    }

    QString observacaoDaLinha()
    {
        return Apara(Apara(m_form.Memo1().Text()) + QLatin1Char(' ') + coluna("OBSERVACAO_CERTIFICADO"));
    }

    void preparaObservacao()
    {
        switch (m_layout.observacao) {
        case ObservacaoLintarro::BlocoNasPaginas:
            m_memo = Apara(m_form.Memo1().Text());
            m_bloco = blocoObservacao(m_memo);
            m_linhasBloco = m_memo.isEmpty() ? 0 : linhasDe(m_bloco);
            break;
        case ObservacaoLintarro::BlocoPorNota: {
            const QString texto = observacaoDaLinha();
            m_bloco = blocoObservacao(texto);
            m_linhasBloco = texto.isEmpty() ? 0 : linhasDe(m_bloco);
            break;
        }
        case ObservacaoLintarro::LinhasMemo:
        case ObservacaoLintarro::LinhasJustificadas:
        case ObservacaoLintarro::Fatias:
            break;
        }
    }

    void aposItem()
    {
        if (m_linhasBloco == 0)
            return;
        switch (m_layout.observacao) {
        case ObservacaoLintarro::BlocoNasPaginas:
            // The block of every line it takes, at the foot of a page that reaches its count.
            if (usadas() == m_layout.pagina.linhasPagina - m_linhasBloco) {
                for (QString texto = m_bloco; !texto.isEmpty();)
                    linhaObservacao(texto);
                m_blocoNaPagina = true;
            }
            break;
        case ObservacaoLintarro::BlocoPorNota:
            if (usadas() == m_layout.pagina.linhasPagina - m_linhasBloco
                || m_itensNota == itens().FieldByName(QStringLiteral("QTDE_ITEM_NOTA"))->AsInteger()) {
                blocoAteFimDaArea(m_bloco);
                m_bloco = blocoObservacao(observacaoDaLinha());
            }
            break;
        case ObservacaoLintarro::LinhasMemo:
        case ObservacaoLintarro::LinhasJustificadas:
        case ObservacaoLintarro::Fatias:
            break;
        }
    }

    void fecha()
    {
        switch (m_layout.observacao) {
        case ObservacaoLintarro::BlocoNasPaginas:
            fechaBlocoNasPaginas();
            break;
        case ObservacaoLintarro::BlocoPorNota:
            if (observacaoDaLinha().isEmpty() && !cheia() && usadas() > 0)
                linhaEstrelas();
            break;
        case ObservacaoLintarro::LinhasMemo:
            fechaItens();
            imprimeLinhasMemo();
            break;
        case ObservacaoLintarro::LinhasJustificadas:
            fechaItens();
            imprimeLinhasJustificadas();
            break;
        case ObservacaoLintarro::Fatias:
            fechaItens();
            imprimeFatias();
            break;
        }
    }

    // With a memo or a page not full: a page the products filled breaks, and a page with products
    // gets the closing row.
    void fechaItens()
    {
        if (m_form.Memo1().Lines().isEmpty() && cheia())
            return;
        if (cheia())
            quebra(QuebraLintarro::AposItens);
        if (usadas() > 0)
            linhaEstrelas();
    }

    // The closing row without a memo; with one, unless the last page ended with the block, the
    // block and lines of "X" in its free lines, going on to a further page for what does not fit.
    void fechaBlocoNasPaginas()
    {
        if (m_memo.isEmpty()) {
            if (!cheia() && usadas() > 0)
                linhaEstrelas();
            return;
        }
        if (!m_blocoNaPagina)
            blocoAteFimDaArea(m_bloco);
    }

    // The memo's first ten lines once its text got the fill: "OBS:" on the first and on a page's
    // first line, the first five with a slice of 126 characters of the filled text.
    void imprimeLinhasMemo()
    {
        ICertificadoMemo& memo = m_form.Memo1();
        if (memo.Text().isEmpty())
            return;
        const TextoMemo preenchido
            = LinhasDoTexto(memo, Apara(memo.Text()) + ReplicaTexto(QStringLiteral(" X"), 2016), 10);
        for (qsizetype i = 0; i < preenchido.linhas.size(); ++i) {
            if (cheia())
                quebra(QuebraLintarro::Observacao);
            if (i == 0 || usadas() == 0)
                imp(m_linha, 5, QStringLiteral("OBS:"));
            if (i < 5)
                imp(m_linha, m_layout.colunaObservacao,
                    RetiraQuebrasLinha(Apara(preenchido.texto.mid(i * kLargura, kLargura))), kNormal);
            ++m_linha;
        }
    }

    // The memo's first eight lines once its text got the fill, also an empty memo's: "OBS:" on the
    // first and on a page's first line, each line justified to 74 after a blank.
    void imprimeLinhasJustificadas()
    {
        ICertificadoMemo& memo = m_form.Memo1();
        const TextoMemo preenchido
            = LinhasDoTexto(memo, Apara(memo.Text()) + ReplicaTexto(QStringLiteral(" X"), 584), 8);
        for (qsizetype i = 0; i < preenchido.linhas.size(); ++i) {
            if (cheia())
                quebra(QuebraLintarro::Observacao);
            if (i == 0 || usadas() == 0)
                imp(m_linha, m_layout.colunaObservacao, QStringLiteral("OBS:"), kNormal);
            imp(m_linha++, m_layout.colunaObservacao,
                QLatin1Char(' ') + JustificaTexto(preenchido.linhas.at(i), 74), kNormal);
        }
    }

    // Up to three slices of 126 of the memo's trimmed text: every character of the first 378
    // prints, also a text of one character.
    void imprimeFatias()
    {
        const QString texto = Apara(m_form.Memo1().Text());
        for (int i = 0; i < 3 && texto.size() > i * kLargura; ++i) {
            if (cheia())
                quebra(QuebraLintarro::Observacao);
            imp(m_linha++, m_layout.colunaObservacao,
                RetiraQuebrasLinha(Apara(texto.mid(i * kLargura, kLargura))));
        }
    }

    ICertificadoInspecao& m_form;
    const LayoutLintarro& m_layout;
    std::unique_ptr<db::Query> m_proprios;
    QString m_consignatario;
    QString m_remetente;
    QString m_embarcador;
    QDate m_data;
    QString m_memo; // the memo trimmed
    QString m_bloco; // the observation block's text
    int m_linhasBloco = 0;
    bool m_blocoNaPagina = false; // the current page ended with the block
    int m_linha = 0;
    int m_ultimaLinhaItem = 0;
    int m_itensNota = 0;
    QString m_nota;
    LinhaLintarro m_ultima;
    double m_peso = 0;
    double m_quantidade = 0;
};

} // namespace

void ImprimeLintarro(ChamadaCertificado& chamada, const LayoutLintarro& layout)
{
    Documento(chamada, layout).imprime();
}
