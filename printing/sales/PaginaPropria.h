#pragma once

// The certificates and guides that print their whole page themselves: item rows from a fixed line,
// a fill line of "*", the observation and, on the certificates that have one, a temperature row,
// then their own footer block at fixed lines on every page. One routine driven by an entry per
// layout; each entry gives its page, columns, observation kind, first-row values and footer.

#include <optional>

#include <QDate>
#include <QString>

#include "platform/dotmatrix/Fonts.h"
#include "printing/sales/ChamadaCertificado.h"

namespace db {
class Query;
}

namespace pagina {

// The form's print component a layout prints on.
enum class Componente { Matricial1, Matricial2 };

// What a layout sets on its component before it prints; a count of 0 and no pitch leave the
// component's own value. It stays set after the call.
struct Configuracao {
    std::optional<dotmatrix::TTamanhoFonte> fonte = std::nullopt;
    int linhas = 0;
    int colunas = 0;
    std::optional<dotmatrix::TLpp> lpp = std::nullopt;
};

// An item cell: its column, printed in comp17 or, with `padrao`, in the component's default font.
struct Celula {
    int coluna = 0;
    bool padrao = false;
};

// A text in the default font or in a font set.
struct Fonte {
    bool padrao = false;
    dotmatrix::TFonte fonte {};
};

enum class Observacao {
    // Memo1 and the order's OBSERVACAO_CERTIFICADO (Q_Pedidos) in pieces of `largura`, all of them,
    // for a text of at least two characters; the fill line when Memo1 has lines.
    Pedacos,
    // The same text in at most three slices past the thresholds; the fill line when it is not empty.
    Fatias,
    // The lines of the memo holding the first record's OBSERVACAO_CERTIFICADO appended, under "OBS:";
    // the fill line when there is one.
    LinhasMemo,
};

// The issue date without a typed one, or always.
enum class Emissao {
    DigitadaOuPrimeiraLinha, // edit_data_emissao, else DATA_EMISSAO of the first record
    DigitadaOuFaturamento, // edit_data_emissao, else the company's billing date
    Faturamento, // the company's billing date, the edit not read
};

// Why a footer block is printed: a page break before an item, before the fill line, before an
// observation row or before the temperature row, or the last page.
enum class Motivo { Item, Fecho, Observacao, Temperatura, Ultima };

// The values a layout takes once, from the first record and the edits.
struct Fixos {
    QString remetente;
    QString consignatario;
    bool consignatarioDigitado = false; // an edit gave it: "DIVERSOS" never replaces it
    QString embarcador;
    QString sifEmpresa;
    QString sifPlanta; // the plant's inspection number of the layouts that print one
    QDate emissao;
};

// What a footer block reads and where it prints.
class Rodape {
public:
    Rodape(ICertificadoInspecao& form, dotmatrix::Printer& impressora, const Fixos& fixos)
        : form(form)
        , impressora(impressora)
        , fixos(fixos)
    {
    }

    // A column of the item query's current record: at a break before an item the record that
    // opens the next page, at any later point the last one.
    QString coluna(const char* nome) const;
    void imp(int linha, int coluna, const QString& texto, dotmatrix::TFonte fonte);
    void imp(int linha, int coluna, const QString& texto); // in comp17
    void padrao(int linha, int coluna, const QString& texto); // in the default font (Imp)
    bool ultima() const { return motivo == Motivo::Ultima; }
    // CheckBox2 checked: the transfer tab's edits replace their columns.
    bool transferencia() const;
    // The consignee, or "DIVERSOS" when the form's check found several and no edit gave it.
    QString consignatario() const;
    // DESTINO, or "DIVERSOS" when the form's check found several.
    QString destino() const;
    QString temperatura() const; // "Temp.: ", edGrau1, one blank, edGrau2
    QString vias() const; // the copies as the edit shows them

    ICertificadoInspecao& form;
    dotmatrix::Printer& impressora;
    const Fixos& fixos;
    double peso = 0;
    double quantidade = 0;
    Motivo motivo = Motivo::Item;
};

struct Layout {
    Componente componente;
    Configuracao configuracao;
    int primeiraLinha;
    int linhasPagina; // item rows, and body rows, a page
    struct {
        Celula descricao, peso, quantidade, natureza;
    } item;
    int larguraDescricao; // 0: whole
    int larguraPeso;
    int larguraQuantidade;
    const char* campoQuantidade = "QUANTIDADE";
    const char* campoNatureza = "NATUREZA_VOLUME";
    // "CONTINUA..." after the footer of a broken page, on `linha` (0: the last item line); none
    // without a column.
    struct {
        int linha = 0;
        int coluna = 0;
        Fonte fonte {};
    } continua {};
    struct {
        int coluna;
        int asteriscos;
        Fonte fonte;
    } fecho;
    Observacao observacao;
    // Pieces and slices: their width, the slices' thresholds, the column and font of a row.
    int larguraObservacao = 126;
    int limiares[3] = { 1, 126, 252 };
    // Memo lines: "OBS:" at `rotulo`, one blank and the line at `texto`; the line widened to
    // `larguraObservacao` by JustificaTexto, or cut to it.
    struct {
        int rotulo = 0;
        int texto = 0;
        Fonte fonte {};
        bool justifica = false;
    } linhasMemo {};
    int colunaObservacao = 0; // pieces and slices
    Fonte fonteObservacao {};
    // The order's observation trimmed on its own before it is appended (else only the whole).
    bool aparaMemo = true;
    int colunaTemperatura = 0; // 0: no temperature row
    Emissao emissao;
    Fixos (*fixos)(db::Query& itens, ICertificadoInspecao& form);
    void (*rodape)(Rodape& rodape);
    // The consignee and destination check cleared after the last footer.
    bool limpaVerificacao = false;
};

void Imprime(ChamadaCertificado& chamada, const Layout& layout);

// The company's billing date (Norva_ven.pkg_nota_saida.data_faturamento) for CODIGO_EMPRESA of the
// item query's current record; today when the statement returns no row or no date. An error of
// the statement reaches the caller.
QDate DataFaturamento(db::Query& itens);

// The plant's inspection number kept in an installation setting; refused with a message naming
// the setting when it is missing or not `digitos` digits (0: any count up to six).
QString SifPlanta(const char* variavel, const char* chave, const char* planta, int digitos);

} // namespace pagina

extern const pagina::Layout kCertificadoCalunde;
extern const pagina::Layout kCertificadoCalundePara;
extern const pagina::Layout kGuiaCalunde;
extern const pagina::Layout kGuiaCalundePara;
extern const pagina::Layout kGuiaDitrevia;
extern const pagina::Layout kGuiaGessaldo;
extern const pagina::Layout kCertificadoZantorel;
