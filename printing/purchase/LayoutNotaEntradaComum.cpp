/*
 * Builds the SQL of the incoming-invoice forms, turns column values into the texts the forms
 * print, and carries a print job from opening to hand-over or abandonment. A layout opens a built
 * statement through abreConsultaNota, reads its rows with texto and numero, passes the values
 * through the formatters and prints them on the printer held by a TrabalhoNota. The job state
 * lives in that object and in the printer's Tag, which survives from one job to the next. Leaving
 * the scope before the job is handed over abandons it, so marcaImpressa belongs after a conclui
 * that returned true.
 */
#include "printing/purchase/LayoutNotaEntradaComum.h"

#include <QWidget>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/dotmatrix/Extenso.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "printing/purchase/FormularioNotaImpressao.h"

namespace layout_nota {

QString texto(db::Query& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsString();
}

// Makes no null test of its own, unlike numeroDaLista; what an empty column gives is left to
// AsFloat.
double numero(db::Query& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

IFormularioNotaImpressao* listaDe(QObject* owner)
{
    // Two casts are needed because the form interface is not a QObject type: the owner must first
    // be a widget, then the control behind that widget must implement the interface. A null owner
    // or any other widget ends in nullptr, which callers have to expect.
    auto* widget = qobject_cast<QWidget*>(owner);
    return widget ? dynamic_cast<IFormularioNotaImpressao*>(ui::Control::of(widget)) : nullptr;
}

double numeroDaLista(IFormularioNotaImpressao* lista, const char* campo)
{
    // Tested before the invoice is touched, so layouts may pass on the result of listaDe
    // unchecked.
    if (!lista)
        return 0;
    const db::Field* f = lista->notaImpressao().FieldByName(QString::fromLatin1(campo));
    return f->IsNull() ? 0 : f->AsFloat();
}

QString numeroSeisDigitos(double numero)
{
    // Keeps the last digits of a long number: 1234567 becomes "234567". A short one gets no
    // leading zeros, so 42 stays "42", where numeroNota would pad it.
    const QString texto = text::floatToStr(numero);
    return texto.size() > 6 ? texto.right(6) : texto;
}

namespace {

// The blank is added only together with a tag, so an untagged statement begins with a bare
// "SELECT".
QString comTag(const QString& inicio, const QString& tag)
{
    return tag.isEmpty() ? inicio : inicio + QLatin1Char(' ') + tag;
}

} // namespace

QStringList sqlCabecalho(Destinatario destinatario, const QString& tag)
{
    // The two addressees differ in three places: the time column, the table joined, and the join
    // condition. Both bring the entity in under the alias E, which lets all other columns stay the
    // same and keep their ..._FORNECEDOR names for a customer too.
    const bool cliente = destinatario == Destinatario::Cliente;
    QStringList sql { comTag(QStringLiteral("SELECT"), tag),
        QStringLiteral("       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.NOTA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.CODIGO_FORNECEDOR,"),
        QStringLiteral("       NOTA_ENTRADA.CODIGO_EMPRESA,"), QStringLiteral("       NOTA_ENTRADA.ESPECIE,"),
        QStringLiteral("       NOTA_ENTRADA.SERIE,"),
        QStringLiteral("       TO_CHAR(NOTA_ENTRADA.DATA_EMISSAO,'DD/MM/YYYY') DATA_EMISSAO,"),
        QStringLiteral("       TO_CHAR(NOTA_ENTRADA.DATA_ENTRADA,'DD/MM/YYYY') DATA_ENTRADA,") };
    // This is the database's clock at the moment of the query, not a stored time, so a reprint
    // shows a different hour.
    if (cliente)
        sql << QStringLiteral("       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,");
    // The rural property's data goes before the entity's: each NVL falls back to E when the
    // invoice has no property or the property leaves that column null. TRANSLATE drops the dots,
    // dashes and slashes of the supplier's tax number, because cnpjCpf groups the characters
    // purely by position.
    sql << QStringLiteral("       NOTA_ENTRADA.TOTAL_PRODUTOS,")
        << QStringLiteral("       NOTA_ENTRADA.VALOR_TOTAL,") << QStringLiteral("       NOTA_ENTRADA.FRETE,")
        << QStringLiteral("       NOTA_ENTRADA.OBSERVACOES,")
        << QStringLiteral("       NOTA_ENTRADA.DESCONTOS DESCONTO,")
        << QStringLiteral("       NOTA_ENTRADA.DESPESAS_ACESSORIAS,")
        << QStringLiteral("       NOTA_ENTRADA.USO_INTERNO,") << QStringLiteral("       /*FORNECEDOR*/")
        << QStringLiteral("       E.TIPO_ENTIDADE TIPO_PESSOA,") << QStringLiteral("       E.ID_ENTIDADE,")
        << QStringLiteral(
               "       TO_CHAR(E.CODIGO_ENTIDADE, '00000000') ||' - '|| E.NOME RAZAO_SOCIAL_FORNECEDOR,")
        << QStringLiteral("       TRANSLATE(E.CPF_CNPJ,'0123456789.-/','0123456789') CGC_FORNECEDOR,")
        << QStringLiteral("       NVL(PR.INSCRICAO_PRODUTOR, E.RG_INSCRICAO) IE_FORNECEDOR,")
        << QStringLiteral("       NVL(PR.DESCRICAO, E.ENDERECO ||' '|| E.NUMERO) ENDERECO_FORNECEDOR,")
        << QStringLiteral("       NVL(PR.BAIRRO, E.BAIRRO) BAIRRO_FORNECEDOR,")
        << QStringLiteral("       NVL(C.DESCRICAO, E.CIDADE) CIDADE_FORNECEDOR,")
        << QStringLiteral("       NVL(PR.CEP, E.CEP) CEP_FORNECEDOR,")
        << QStringLiteral("       E.FONE FONE_FORNECEDOR,")
        << QStringLiteral("       NVL(C.UF, E.UF) UF_FORNECEDOR,")
        << QStringLiteral("       E.REGIME_ESPECIAL,") << QStringLiteral("       /*EMPRESA*/")
        << QStringLiteral("       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,")
        << QStringLiteral("       SUBSTR(CATEGORIA_NOTA_ENTRADA.DESCRICAO,0,40) NOME_CATEGORIA,")
        << QStringLiteral("       CATEGORIA_NOTA_ENTRADA.FRETE EH_FRETE,")
        << QStringLiteral("       /*TRANSPORTADORA*/")
        << QStringLiteral(
               "       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) "
               "RAZAO_SOCIAL_TRANSPORTADORA,")
        << QStringLiteral("       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,")
        << QStringLiteral("       TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,")
        << QStringLiteral(
               "       TRANSPORTADORA.ENDERECO ||' '||TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,")
        << QStringLiteral("       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,")
        << QStringLiteral("       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,")
        << QStringLiteral("       TRANSPORTADORA.UF UF_TRANSPORTADORA,")
        << QStringLiteral(
               "       (select sum(quantidade_und) from norva_mat.item_entrada where "
               "sequencial_nota_entrada = nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,")
        << QStringLiteral(
               "       "
               "DECODE(TRANSPORTADORA.PLACA_VEICULO,NULL,DECODE(NOTA_ENTRADA.PLACA_VEICULO,NULL,'DVS', "
               "NOTA_ENTRADA.PLACA_VEICULO),TRANSPORTADORA.PLACA_VEICULO) PLACA_CAMINHAO,")
        << QStringLiteral("       NOTA_ENTRADA.ESPECIE_VOLUMES,")
        << QStringLiteral("       NOTA_ENTRADA.PESO_BRUTO,")
        << QStringLiteral("       NOTA_ENTRADA.PESO_LIQUIDO,")
        << QStringLiteral("       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,'PROPRIO', 1, 2) TIPO_FRETE,")
        << QStringLiteral("       NORVA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
                          "CODIGO_NATUREZA_OPERACAO,")
        << QStringLiteral("       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,")
        << QStringLiteral(
               "       NORVA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_CALCULO_ICMS,")
        << QStringLiteral("       NORVA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,")
        << QStringLiteral("       NORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI")
        << QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA,") << QStringLiteral("       NORVA_FIS.EMPRESA,")
        << QStringLiteral("       NORVA_MAT.CATEGORIA_NOTA_ENTRADA,")
        << QStringLiteral("       NORVA_VEN.ENTIDADE E,")
        << QStringLiteral("       NORVA_PEC.PROPRIEDADE_RURAL PR,")
        << QStringLiteral("       NORVA_FIN.CIDADE C,") << QStringLiteral("       NORVA_FIN.CEP,")
        << (cliente ? QStringLiteral("       NORVA_FIN.CLIENTE CL,")
                    : QStringLiteral("       NORVA_MAT.FORNECEDOR F,"))
        << QStringLiteral("       NORVA_VEN.TRANSPORTADORA,")
        << QStringLiteral("       NORVA_MAT.NATUREZA_OPERACAO")
        << QStringLiteral(" WHERE EMPRESA.CODIGO_EMPRESA = NOTA_ENTRADA.CODIGO_EMPRESA")
        << QStringLiteral("   AND CATEGORIA_NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA = "
                          "NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA")
        << QStringLiteral("   AND NOTA_ENTRADA.ID_PROPRIEDADE_RURAL = PR.ID_PROPRIEDADE_RURAL(+)");
    // These are inner joins: an invoice without the matching customer or supplier yields no row at
    // all, which layouts see as an empty query.
    if (cliente)
        sql << QStringLiteral("   AND NOTA_ENTRADA.CODIGO_CLIENTE = CL.CODIGO_CLIENTE")
            << QStringLiteral("   AND CL.ID_ENTIDADE = E.ID_ENTIDADE");
    else
        sql << QStringLiteral("   AND NOTA_ENTRADA.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR")
            << QStringLiteral("   AND F.ID_ENTIDADE = E.ID_ENTIDADE");
    // The city is reached through a chain, property to CEP to city, and each link must stay an
    // outer join. One plain join among them would drop the whole header of an invoice without a
    // rural property. The carrier and the operation nature are optional in the same way.
    sql << QStringLiteral("   AND PR.CEP = CEP.CEP(+)")
        << QStringLiteral("   AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)")
        << QStringLiteral(
               "   AND NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA = TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+)")
        << QStringLiteral("   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
                          "NORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)")
        << QStringLiteral("   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    return sql;
}

QStringList sqlItens(const QString& tag, const QStringList& colunasExtras, const QStringList& colunasFinais)
{
    // The unit-value line is also a search text: Mirvelo's layout replaces "I.VALOR_UNITARIO_ITEM
    // VALOR_UNITARIO," with its own column. If the wording or spacing changes here, that
    // replacement finds nothing and does so silently.
    QStringList sql { comTag(QStringLiteral("SELECT"), tag), QStringLiteral("       I.QUANTIDADE_UND,"),
        QStringLiteral("       I.UNIDADE_ENTRADA,"),
        QStringLiteral("       I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,"),
        QStringLiteral("       I.VALOR_TOTAL,"), QStringLiteral("       M.CODIGO_MATERIAL,"),
        QStringLiteral("       DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES) DESCRICAO,"),
        QStringLiteral("       C.CODIGO_NCM,"), QStringLiteral("       I.CODIGO_SITUACAO_TRIBUTARIA,") };
    // Inserted as given, in the middle of the list, so each extra column must bring its own
    // trailing comma.
    sql << colunasExtras;
    sql << QStringLiteral("       0 DESCONTO,")
        << (colunasFinais.isEmpty() ? QStringLiteral("       I.ICMS ALIQUOTA_ICMS")
                                    : QStringLiteral("       I.ICMS ALIQUOTA_ICMS,"));
    // Final columns come without commas, which are set here. With A and B the list ends "I.ICMS
    // ALIQUOTA_ICMS,", "A,", "B"; with none, the rate is the last column and carries no comma
    // before FROM.
    for (qsizetype i = 0; i < colunasFinais.size(); ++i)
        sql << (i + 1 < colunasFinais.size() ? colunasFinais[i] + QLatin1Char(',') : colunasFinais[i]);
    // The outer join on the fiscal classification keeps the items whose material has none; their
    // CODIGO_NCM is then null.
    sql << QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I,")
        << QStringLiteral("       NORVA_MAT.MATERIAL M,")
        << QStringLiteral("       NORVA_FIS.CLASSIFICACAO_FISCAL C")
        << QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL")
        << QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        << QStringLiteral("   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL")
        << QStringLiteral(" ORDER BY M.NOME");
    return sql;
}

QStringList sqlTitulos(const QString& tag)
{
    // The due date is turned into text by the database, so layouts print it as it comes.
    // ESPECIE_TITULO is joined only to filter by kind and supplies no column.
    return { comTag(QStringLiteral("SELECT"), tag) + QStringLiteral(" TITULO_PAGAR.NUMERO_TITULO,"),
        QStringLiteral("       TO_CHAR(TITULO_PAGAR.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO,"),
        QStringLiteral("       TITULO_PAGAR.VALOR"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR, NORVA_MAT.NOTA_ENTRADA, NORVA_FIN.ESPECIE_TITULO"),
        QStringLiteral(" WHERE TITULO_PAGAR.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(
            "   AND TITULO_PAGAR.SEQUENCIAL_ESPECIE_TITULO = ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("   AND ESPECIE_TITULO.CODIGO_ESPECIE = 'TIT'"),
        QStringLiteral("   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") };
}

QStringList sqlMarcaImpressa(const QString& tag)
{
    // The statement is an anonymous PL/SQL block, so the semicolons after the WHERE line and after
    // END belong to its syntax and must stay.
    return { QStringLiteral("BEGIN"),
        comTag(QStringLiteral(" UPDATE"), tag) + QStringLiteral(" NORVA_MAT.NOTA_ENTRADA "),
        QStringLiteral("    SET USO_INTERNO = 'I' "),
        QStringLiteral("  WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA; "),
        QStringLiteral("END; ") };
}

std::unique_ptr<db::Query> abreConsultaNota(const QStringList& linhas, double notaEntrada)
{
    // Serves only statements that name :SEQUENCIAL_NOTA_ENTRADA, and binds nothing else; one with
    // a further parameter has to be opened by its layout. The parameter is looked up after all
    // lines are added, since it stands near the end of the text. The caller owns the returned
    // query and reads the rows from it.
    auto q = NovaQuery();
    for (const QString& linha : linhas)
        q->SQL().Add(linha);
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(notaEntrada);
    q->Open();
    return q;
}

QString numeroNota(const QVariant& numero)
{
    // An invalid or non-numeric variant converts to 0 and so prints as "000000".
    return text::formatFloat(QStringLiteral("000000"), numero.toDouble());
}

namespace {

const text::NumberMask& mascaraValor()
{
    // Built on the first call and kept for the whole run, so the mask text is parsed once however
    // many values are printed. The free formatters and NumerosItem share it, which keeps their
    // output alike.
    static const text::NumberMask m(QStringLiteral("###,###,##0.00"));
    return m;
}

const text::NumberMask& mascaraQuantidade()
{
    static const text::NumberMask m(QStringLiteral("00#.###"));
    return m;
}

const text::NumberMask& mascaraAliquota()
{
    static const text::NumberMask m(QStringLiteral("#0.0"));
    return m;
}

} // namespace

QString valor(double v)
{
    return mascaraValor().format(v);
}

QString valorDireita(double v)
{
    // For example, 1234.56 gives "1.234,56", eight characters, and gets two blanks in front.
    return AlinhaDireita(valor(v), 10);
}

QString quantidade(double q)
{
    return mascaraQuantidade().format(q);
}

QString aliquota(double a)
{
    return mascaraAliquota().format(a);
}

const QString& NumerosItem::valorDireita(double v)
{
    // The width of 10 repeats the one in the free valorDireita; the two must change together for
    // item lines to align alike.
    return formata(v, mascaraValor(), 10);
}

const QString& NumerosItem::quantidade(double q)
{
    return formata(q, mascaraQuantidade(), 0);
}

const QString& NumerosItem::aliquota(double a)
{
    return formata(a, mascaraAliquota(), 0);
}

const QString& NumerosItem::formata(double v, const text::NumberMask& mascara, int largura)
{
    // Written as a negation so that a NaN also ends as an empty text. The free functions differ
    // here: valor(0) prints "0,00". Shrinking the text instead of assigning a new one lets its
    // buffer be used again for the next number.
    if (!(v > 0)) {
        m_texto.resize(0);
        return m_texto;
    }
    mascara.format(v, m_texto);
    // A formatted number has no blanks: the padding is all AlinhaDireita adds.
    static const QString kBrancos(16, u' ');
    // The padding is cut from 16 blanks, so a width above 16 would not be filled completely; the
    // callers use 10, or 0 for no padding. A text of eight characters takes two blanks for width
    // 10, and a text already wider stays whole.
    if (m_texto.size() < largura)
        m_texto.insert(0, QStringView(kBrancos).left(largura - m_texto.size()));
    return m_texto;
}

QString cnpjCpf(const QString& numero)
{
    // Positions count from 1 here, as in the groups below, while mid counts from 0.
    // "11222333000144" has 14 characters and becomes "11.222.333/0001-44". The input must hold
    // digits only, because punctuation would be counted as characters and shift the groups. An
    // empty number leaves just the separators.
    const auto parte = [&numero](int inicio, int tamanho) { return numero.mid(inicio - 1, tamanho); };
    if (numero.size() > 11)
        return parte(1, 2) + u'.' + parte(3, 3) + u'.' + parte(6, 3) + u'/' + parte(9, 4) + u'-'
            + parte(13, 2);
    return parte(1, 3) + u'.' + parte(4, 3) + u'.' + parte(7, 3) + u'-' + parte(10, 2);
}

QString CompletaBrancosEsquerda(const QString& texto, int largura)
{
    // Zero or negative when the text already fills the width, in which case it is returned
    // unchanged.
    const qsizetype faltam = largura - texto.size();
    return faltam > 0 ? QString(faltam, u' ') + texto : texto;
}

QStringList pedacos(const QString& texto, int largura, int maximo)
{
    QStringList lista;
    // Two bounds end the loop: the number of pieces and the end of the text. With width 80 and at
    // most 3 pieces, 200 characters give 80, 80 and 40, while 300 lose the last 60. An empty text
    // gives an empty list, so callers must not index pieces without checking the size.
    for (int i = 0; i < maximo && i * largura < texto.size(); ++i)
        lista << texto.mid(i * largura, largura);
    return lista;
}

QStringList pedacosObservacao(const QString& observacoes, int largura)
{
    // The lines are joined before cutting, so the pieces follow the form's width and not the
    // breaks the user typed.
    return pedacos(JuntaLinhas(observacoes), largura, 3);
}

QStringList extensoEmPedacos(double valorTotal)
{
    dotmatrix::TExtenso extenso;
    extenso.SetValue(valorTotal);
    const QString texto = extenso.Text().toUpper();
    // The piece count is the length divided by 80, rounded up, so no words are lost: 80 characters
    // make (80 + 79) / 80 = 1 piece and 81 make 2.
    QStringList lista = pedacos(texto, 80, int((texto.size() + 79) / 80));
    for (QString& pedaco : lista)
        pedaco = RetiraAcentos(pedaco);
    return lista;
}

TrabalhoNota::TrabalhoNota(dotmatrix::Printer& impressora, const Geometria& geometria)
    : m_impressora(impressora)
{
    // The geometry goes in before Abrir, so that the job opens with it. These settings are written
    // to the shared printer and are not restored afterwards. If Abrir throws, the object was never
    // completed, so its destructor does not run.
    impressora.TamanhoQteLinhas = geometria.linhas;
    impressora.TamanhoQteColunas = geometria.colunas;
    impressora.TamanhoQteLPP = geometria.lpp;
    impressora.FonteTamanhoPadrao = geometria.fonte;
    impressora.UsaGerenciadorImpr = geometria.gerenciador;
    impressora.Abrir();
}

TrabalhoNota::~TrabalhoNota()
{
    // Covers early returns and exceptions alike, including the abort thrown by recusaCapacidade
    // while a page is half printed.
    if (!m_concluido)
        m_impressora.Abortar();
}

// A cancelled set-up has abandoned the job: the invoice is then not printed, so not marked either.
bool TrabalhoNota::conclui()
{
    // The page is ended before the set-up is offered, so a layout must have printed everything by
    // the time it calls this.
    m_impressora.Novapagina();
    if (m_impressora.Tag == 0) {
        const bool confirmado = m_impressora.Setup();
        // Set before the answer is examined: a cancelled set-up also counts as the first print,
        // and the next job on this printer is not asked here again. On cancellation m_concluido
        // stays false, so the destructor still calls Abortar.
        m_impressora.Tag = 1;
        if (!confirmado)
            return false;
    }
    fecha();
    return true;
}

void TrabalhoNota::fecha()
{
    // The flag follows Fechar, so if closing throws, the destructor still abandons the job.
    m_impressora.Fechar();
    m_concluido = true;
}

void recusaCapacidade()
{
    ui::MessageDlg(QStringLiteral("A nota possui mais itens que o permitido!"), ui::mtInformation, ui::mbOK);
    // Unwinds out of the layout, so the TrabalhoNota on the stack abandons the job and the code
    // that would mark the invoice is not reached.
    throw ui::Abort();
}

void marcaImpressa(double notaEntrada, const QString& tag)
{
    auto marca = NovaQuery();
    for (const QString& linha : sqlMarcaImpressa(tag))
        marca->SQL().Add(linha);
    marca->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(notaEntrada);
    // Opened only once the statement is ready, so the transaction spans just the update. If
    // ExecSQL throws, the commit is skipped.
    db::Transaction transacao(marca->database());
    marca->ExecSQL();
    transacao.commit();
}

int empresaDaNota(double notaEntrada, const QString& tag)
{
    auto q = NovaQuery();
    q->SQL().Add(comTag(QStringLiteral(" SELECT"), tag) + QStringLiteral(" codigo_empresa"));
    q->SQL().Add(QStringLiteral("   FROM norva_mat.nota_entrada"));
    q->SQL().Add(QStringLiteral("  WHERE sequencial_nota_entrada = :nota_entrada"));
    // Despite the parameter's name, the value is the invoice's sequential key, not its printed
    // number.
    q->ParamByName(QStringLiteral("nota_entrada"))->SetAsFloat(notaEntrada);
    q->Open();
    // 0 stands for an invoice that was not found, so callers must not take it for a company code.
    return q->IsEmpty() ? 0 : int(q->FieldByName(QStringLiteral("codigo_empresa"))->AsFloat());
}

} // namespace layout_nota
