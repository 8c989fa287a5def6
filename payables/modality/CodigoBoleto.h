#pragma once

// The codes a payment is keyed by, checked and decoded without a form: a bank slip's bar code (44
// digits) or typed line (47) cut by a bar-code type's field layout into modality columns, and a
// bill's or tax's collection code (44 digits, typed as four blocks of 12) by the banking standard.
// Every routine answers either the whole result or a refusal with its text; nothing is written
// until the caller has a whole result.

#include <optional>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>

namespace boleto {

inline constexpr auto kQuantidadeCodigoBarra = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
inline constexpr auto kCodigoBarraIncorreto
    = "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
inline constexpr auto kQuantidadeLinhaDigitavel
    = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
inline constexpr auto kLinhaDigitavelIncorreta
    = "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
inline constexpr auto kDigitoVerificador = "Atenção! Dígito Verificador não confere!";
inline constexpr auto kBlocoDozeDigitos
    = "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";
inline constexpr auto kBlocoUmPrimeiro
    = "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.";
inline constexpr auto kDigitoBloco = "Atenção! Dígito Verificardo não confere!";

// Why a code was not taken, in the words shown to the clerk.
struct Recusa {
    QString motivo;
    bool operator==(const Recusa&) const = default;
};

// How a slip code is read: as its bar code or as its typed line (the layout's kind, 0 or 1).
enum class Leitura { CodigoBarra = 0, LinhaDigitavel = 1 };

// A printed typed line's blanks and dots dropped; other characters stay (and are refused).
QString semSeparadores(const QString& codigo);

// The checks of a slip code as it is read: its length and check digits. A character other than a
// digit is refused with the check-digit text.
std::optional<Recusa> verifica(const QString& codigo, Leitura leitura);

// A typed line of 47 digits rearranged into its bar code of 44: bank, currency, general digit, due
// factor and amount, then the three pieces of the free field.
QString converteLinhaDigitavelCodigoBarra(const QString& linha);

// One row of a bar-code type's field layout: which piece of the code goes to which column.
struct CampoLeiaute {
    int ordem = 0;
    QString nomeCampo;
    QString descricao;
    int posicao = 1;
    int tamanho = 0;
};

// What a code decodes to: each column named by the layout with its value, in the order the layout
// first names it. Pieces for one column are joined in order; VALOR_DOCUMENTO is the amount (two
// implied decimals) as a decimal, the others are text.
struct ValorCampo {
    QString nomeCampo;
    QString descricao;
    QVariant valor;
};
using Decodificacao = std::variant<std::vector<ValorCampo>, Recusa>;

// A layout's rows prepared once for the codes it decodes: applied by ORDEM, the pieces of each
// column gathered in that order, the columns in the order the layout first names them.
class Leiaute {
public:
    struct Coluna {
        QString nomeCampo;
        QString descricao;
        // VALOR_DOCUMENTO: the amount, two implied decimals.
        bool valor = false;
        // Start (from 0) and length of each piece.
        std::vector<std::pair<int, int>> pecas;
    };
    explicit Leiaute(std::vector<CampoLeiaute> campos);
    const std::vector<Coluna>& colunas() const { return m_colunas; }
    // The last position a row reaches; a shorter code cannot fill the layout.
    int ultimaPosicao() const { return m_ultima; }

private:
    std::vector<Coluna> m_colunas;
    int m_ultima = 0;
};

// Cuts a code by the layout. A code shorter than the layout's last position, or an amount that is
// no number (the reading's check-digit text), is refused whole.
Decodificacao decodifica(const QString& codigo, const Leiaute& leiaute, Leitura leitura);
// The same into `valores`, one value per column of the layout in its order, for a reader that
// decodes many codes by one layout; a refused code leaves `valores` as it was.
std::optional<Recusa> decodifica(
    const QString& codigo, const Leiaute& leiaute, Leitura leitura, std::vector<QVariant>& valores);
// Checked (separators of a typed line dropped first) and decoded into `valores` as above.
std::optional<Recusa> leCodigo(
    const QString& codigo, const Leiaute& leiaute, Leitura leitura, std::vector<QVariant>& valores);
// A slip code as the clerk or a reader gives it: separators of a typed line dropped, checked, then
// decoded by the layout.
Decodificacao leCodigo(const QString& codigo, const Leiaute& leiaute, Leitura leitura);

// A collection code of a bill or tax and what it tells.
struct CodBarFEBRABAN {
    QString codigoBarra;
    // The typed line: four blocks of 12, each the code's next 11 characters and its own digit.
    QString linha;
    // Null when the code carries none, or one before the title's issue date.
    QDate dataVencimento;
    // The amount in cents.
    qint64 valorCentavos = 0;
    const QString& linhaDigitavel() const { return linha; }
    QString bloco(int i) const { return linha.mid(12 * i, 12); }
};
using DecomposicaoFEBRABAN = std::variant<CodBarFEBRABAN, Recusa>;

// The modulus of a collection code's check digits by its value identifier (character 3).
int moduloFEBRABAN(const QString& codigo);
// Decomposes a 44-digit collection code: its amount, its due date (when the free field starts with
// one not before `emissao`), the general check digit and the four typed-line blocks.
DecomposicaoFEBRABAN DecompoeCodBarFEBRABAN(const QString& codigo, const QDate& emissao);
// Whether a 44-character collection code carries a due date not before `emissao`.
bool PossuiVencimentoCodBarFEBRABAN(const QString& codigo, const QDate& emissao);
// The check of one typed block (1 to 4) against block 1's modulus; the collection code is the four
// blocks' first 11 characters once all four are whole.
std::optional<Recusa> verificaBloco(const QString (&blocos)[4], int bloco);

// The lines of a stream of codes, each ended by CR LF, split as the packets arrive (a serial reader
// sends one packet at a time, a file is one packet); lines are numbered from 1.
class LeitorLinhas {
public:
    struct Linha {
        int numero = 0;
        QString texto;
    };
    // Calls `linha` with each line the packet completes, without its CR LF.
    template<class F> void acrescenta(QByteArrayView pacote, F&& linha)
    {
        qsizetype inicio = 0;
        if (!m_resto.isEmpty()) {
            // A line begun in an earlier packet: it ends at the first CR LF of the two together.
            const bool crAntes = m_resto.endsWith('\r') && pacote.startsWith('\n');
            const qsizetype fim = crAntes ? 0 : pacote.indexOf(QByteArrayView("\r\n"));
            if (!crAntes && fim < 0) {
                m_resto.append(pacote);
                return;
            }
            if (crAntes)
                m_resto.chop(1);
            else
                m_resto.append(pacote.first(fim));
            linha(Linha { ++m_numero, QString::fromLatin1(m_resto) });
            // Emptied, its storage kept for the next line that spans two packets.
            m_resto.resize(0);
            inicio = crAntes ? 1 : fim + 2;
        }
        for (qsizetype fim; (fim = pacote.indexOf(QByteArrayView("\r\n"), inicio)) >= 0; inicio = fim + 2)
            linha(Linha { ++m_numero, QString::fromLatin1(pacote.sliced(inicio, fim - inicio)) });
        m_resto.append(pacote.sliced(inicio));
    }
    // The lines the packet completed, without their CR LF.
    std::vector<Linha> acrescenta(QByteArrayView pacote);
    // What follows the last CR LF, as a last line when there is any.
    std::optional<Linha> termina();

private:
    QByteArray m_resto;
    int m_numero = 0;
};

} // namespace boleto
