/*
 * Turns the rows of an open query into an expedition text file. The shorter geraArquivoLayoutTexto
 * builds the columns from the query and the layout's masks and hands them to the longer one, which
 * checks the format letter, has the shared expedicao code append the rows to one string and then
 * writes that string out. Nothing reaches the disk until the rows are done or a field fails. The
 * only state that changes between calls is m_campoAtual, the field that stopped the last file.
 */
#include "edoc/native/ExpedicaoNativo.h"

#include "frame/U_NORVA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"

TExpedicaoNativo::TExpedicaoNativo(Aviso aviso)
    : m_aviso(std::move(aviso))
{
}

QString TExpedicaoNativo::retornaFormatoLayoutArquivo(double idLayout)
{
    auto q = NovaQuery({ "SELECT /*PRG #4090*/ L.FORMATO", "  FROM NORVA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
                           " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT" },
        { { "ID_LAYOUT", idLayout } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("FORMATO"))->AsString();
}

std::vector<expedicao::Coluna> TExpedicaoNativo::colunasDaConsulta(db::Dataset& consulta, double idLayout)
{
    // The p-th column's mask is the FORMATO of the layout's p-th field: one look-up per column.
    auto Q_LocalizaFormatoCampo
        = NovaQuery({ "SELECT /*PRG #4091*/ C.CAMPO, C.FORMATO, C.ORDEM, D.DESCRICAO, D.PERMITE_EDICAO",
                        "  FROM (SELECT LC.CAMPO, LC.FORMATO, LC.ORDEM,",
                        "               ROW_NUMBER() OVER (ORDER BY LC.ORDEM) AS POSICAO",
                        "          FROM NORVA_VEN.LAYOUT_EXP_REC_CAMPOS LC",
                        "         WHERE LC.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT) C,",
                        "       NORVA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D", " WHERE C.POSICAO = :VALOR",
                        "   AND D.CAMPO(+) = C.CAMPO" },
            { { "ID_LAYOUT", idLayout }, { "VALOR", 0 } });
    std::vector<expedicao::Coluna> colunas;
    for (int i = 0; i < consulta.FieldCount(); ++i) {
        const db::Field* campo = consulta.Fields(i);
        Q_LocalizaFormatoCampo->Close();
        // ROW_NUMBER counts from 1 and i from 0. With ORDEM values 10, 20 and 40, the third query
        // column (i = 2) asks for position 3 and gets the mask of ORDEM 40. Names are not
        // compared, so a query in another order would get the wrong masks.
        Q_LocalizaFormatoCampo->ParamByName(QStringLiteral("VALOR"))->SetAsInteger(i + 1);
        Q_LocalizaFormatoCampo->Open();
        expedicao::Coluna c;
        c.nome = campo->FieldName();
        c.campo = campo->FieldName();
        // A query with more columns than the layout has fields finds no row for the extra ones,
        // which keep an empty mask.
        c.mascara = Q_LocalizaFormatoCampo->IsEmpty()
            ? QString()
            : Q_LocalizaFormatoCampo->FieldByName(QStringLiteral("FORMATO"))->AsString();
        c.numerica = expedicao::colunaNumerica(campo->DataType());
        colunas.push_back(c);
    }
    return colunas;
}

bool TExpedicaoNativo::geraArquivoLayoutTexto(
    db::Dataset& consulta, const QString& formato, double idLayout, const QString& arquivo)
{
    const expedicao::Formato f = expedicao::formatoPorCodigo(formato);
    // Any other letter goes on without columns, so its refusal costs no mask look-up.
    if (f == expedicao::Formato::P || f == expedicao::Formato::T || f == expedicao::Formato::F
        || f == expedicao::Formato::I)
        return geraArquivoLayoutTexto(
            consulta, formato, idLayout, colunasDaConsulta(consulta, idLayout), arquivo);
    return geraArquivoLayoutTexto(consulta, formato, idLayout, {}, arquivo);
}

bool TExpedicaoNativo::geraArquivoLayoutTexto(db::Dataset& consulta, const QString& formato, double idLayout,
    std::vector<expedicao::Coluna> colunas, const QString& arquivo)
{
    // Cleared first, so that a field left by an earlier failure is not taken for one of this run.
    m_campoAtual.clear();
    const expedicao::Formato f = expedicao::formatoPorCodigo(formato);
    if (f != expedicao::Formato::P && f != expedicao::Formato::T && f != expedicao::Formato::F
        && f != expedicao::Formato::I) {
        // An empty file would still be e-mailed: the letter is refused and nothing is written.
        m_aviso(QStringLiteral("Arquivo Expedição não gerado: o formato \"%1\" do Layout %2 não é um "
                               "formato de texto conhecido.")
                    .arg(formato.left(10), QString::number(idLayout, 'f', 0)));
        return false;
    }
    for (expedicao::Coluna& c : colunas)
        c.horaEmQualquerCaixa = true;
    QString texto;
    try {
        expedicao::acrescentaLinhasTexto(f, consulta, colunas, texto);
    } catch (const expedicao::ErroCampo& e) {
        // Position 3 and name PESO give "3 - PESO". Only ErroCampo leaves a partial file: another
        // exception from the rows passes by with nothing written and this text empty.
        m_campoAtual = QStringLiteral("%1 - %2").arg(e.posicao).arg(e.nome);
        sys::writeFileBytes(arquivo, sys::encodeText(texto, sys::TextEncoding::Windows1252));
        throw;
    }
    sys::writeFileBytes(arquivo, sys::encodeText(texto, sys::TextEncoding::Windows1252));
    return true;
}

QString TExpedicaoNativo::completaTextoRPAD(const QString& mascara, const QVariant& valor)
{
    return expedicao::completarTextoExpedicao(mascara, valor.isNull() ? QString() : valor.toString());
}
